#pragma once
// TqRsSectionViewAlignmentSet: the marks of the alignments that cross a
// section view's sample line, owned by the set and numbered by it from 1.
// Every mark's owner is the view.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "tqsectionobjects/tqrssectionviewalignment.h"
#include "tqsectionobjects/tqscrecordlist.h"
#include "wincore/cstring.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgevector2d.h"

class COleVariant;
class TqDbLabelStyle;
class TqDbSampleLine;
class TqDbSectionView;
class TqRsLabelEntity;
class TqStFeatureData;
class TqStValue;
class ZcGiWorldDraw;

class TqRsSectionViewAlignmentSet : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    // What the label functions read while the marks draw: the view, the
    // mark and the elevation its label is drawn up to; null and 0 outside
    // generateAlignments.
    struct LayoutData {
        TqDbSectionView* view = nullptr;
        const TqRsSectionViewAlignment* alignment = nullptr;
        double elevation = 0.0;
    };
    static LayoutData layout_data;

    explicit TqRsSectionViewAlignmentSet(ZcDbObject* owner = nullptr);
    TqRsSectionViewAlignmentSet(const TqRsSectionViewAlignmentSet& other);
    // The other set's next number and copies of its marks, numbers kept,
    // owned by this set's owner.
    TqRsSectionViewAlignmentSet& operator=(const TqRsSectionViewAlignmentSet& other);
    ~TqRsSectionViewAlignmentSet() override;

    void setOwnerDbObject(ZcDbObject* owner) override;

    int count() const;
    // Null outside the list.
    TqRsSectionViewAlignment* at(int index) const;
    // The first mark of the number; null when none.
    TqRsSectionViewAlignment* atNumber(int number) const;
    // The first mark at the offset within the host's global tolerance.
    TqRsSectionViewAlignment* atOffset(double offset) const;
    // The number the next appended mark gets; it only grows.
    int nextNumber() const;
    // Takes the mark over: gives it the next number and the set's owner.
    void append(TqRsSectionViewAlignment* mark);
    // False outside the list.
    bool removeAt(int index);
    // The first mark of the number; false when none.
    bool removeAtNumber(int number);
    // Deletes every mark; the next number stays.
    void removeAll();

    // Whether a mark bears the name, letter case aside; false for "".
    bool contains(const CString& name) const;
    // The name itself while free, else the first free "name (n)".
    CString nextName(const CString& name) const;

    // Recomputes every mark from its alignment and profiles over the line.
    void updateAlignments(const TqDbSampleLine* line);
    // Draws the label of every shown mark with a known place inside the
    // owner view's window whose label style opens and is shown; the marks
    // are not selectable on their own.
    void generateAlignments(ZcGiWorldDraw* draw);
    // The owner object as a section view; null for another owner.
    TqDbSectionView* ownerSectionView() const;

    // The values and points a mark offers to its label style.
    static void connectToLabelStyleDataAlignment(TqStFeatureData& data);
    static void disconnectFromLabelStyle(TqDbLabelStyle* style);

    // Version 1: the next number, the count and every mark. Reading keeps
    // the stored numbers, stops at the first mark that fails and answers its
    // status; a newer version answers eMakeMeProxy, the set unchanged.
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

protected:
    static int layout_FeatureGetLocation(unsigned int code, ZcGePoint2d& point,
                                         const TqRsLabelEntity* entity);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* format);
    static int layout_FeatureGetDirection(ZcGeVector2d& direction);

private:
    std::int32_t m_nextNumber = 1;
    tqsc::RecordList<TqRsSectionViewAlignment> m_marks;
};
