#pragma once
// TqRsSectionViewProjectionSet: the projection marks of a section view,
// owned by the set and named uniquely within it (letter case aside). Every
// mark's owner is the view.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "tqsectionobjects/tqrssectionviewprojection.h"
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

class TqRsSectionViewProjectionSet : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    // What the label functions read while the set draws: the view and the
    // mark being labelled; none outside drawing.
    struct LayoutData {
        TqDbSectionView* view = nullptr;
        const TqRsSectionViewProjection* mark = nullptr;
    };
    static LayoutData layout_data;

    explicit TqRsSectionViewProjectionSet(ZcDbObject* owner = nullptr);
    TqRsSectionViewProjectionSet(const TqRsSectionViewProjectionSet& other);
    // Copies of the other set's marks, owned by this set's owner.
    TqRsSectionViewProjectionSet& operator=(const TqRsSectionViewProjectionSet& other);
    ~TqRsSectionViewProjectionSet() override;

    void setOwnerDbObject(ZcDbObject* owner) override;

    int count() const;
    // Null outside the list.
    TqRsSectionViewProjection* at(int index) const;
    // Whether a mark has the name, letter case aside; false for "".
    bool contains(const CString& name) const;
    // The name itself while free, else the first free "name (n)".
    CString nextName(const CString& name) const;
    // Takes the mark over, renamed by nextName when its name is taken.
    void append(TqRsSectionViewProjection* mark);
    // False outside the list.
    bool removeAt(int index);
    void removeAll();

    // The owner as a section view; null without one.
    TqDbSectionView* ownerView() const;
    // Every mark's updateProjection in order.
    void updateProjections(const TqDbSampleLine* line);
    // The labels of the visible marks with a position inside the owning
    // view's window whose label style is shown.
    void generateProjections(ZcGiWorldDraw* draw);

    // The ten values, the three anchors and the expression storage of the
    // projection label styles of section views.
    static void connectToLabelStyleDataProjection(TqStFeatureData& featureData);
    static void disconnectFromLabelStyle(TqDbLabelStyle* style);

    // Version 1: the count and every mark. Reading appends each mark as
    // append does, stops at the first mark that fails and answers its
    // status; a newer version answers eMakeMeProxy, the set unchanged.
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

protected:
    static int layout_FeatureGetLocation(unsigned int code, ZcGePoint2d& point,
                                         const TqRsLabelEntity* component);
    // "Тип объекта" shows the kind's label text, "Пользовательский" for a
    // kind outside the fourteen.
    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* format);
    static int layout_FeatureGetDirection(ZcGeVector2d& direction);

private:
    tqsc::RecordList<TqRsSectionViewProjection> m_marks;
};
