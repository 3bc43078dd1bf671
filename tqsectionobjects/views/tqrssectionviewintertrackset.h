#pragma once
// TqRsSectionViewIntertrackSet: the intertrack dimensions of a section
// view, owned by the set, numbered by it from 1 and named uniquely within
// it (letter case aside). Every dimension's owner is the view.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "tqsectionobjects/tqrssectionviewintertrack.h"
#include "tqsectionobjects/tqscrecordlist.h"
#include "wincore/cstring.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgevector2d.h"
#include "zrx/rx/zcarray.h"

class COleVariant;
class TqDbLabelStyle;
class TqDbSectionView;
class TqRsLabelEntity;
class TqRsSectionViewAlignment;
class TqStFeatureData;
class TqStValue;
class ZcGiWorldDraw;

class TqRsSectionViewIntertrackSet : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    // What the label functions read while the dimensions draw: the view,
    // the dimension, the pair of marks and the dimension's elevation; null
    // and 0 outside generateIntertracks.
    struct LayoutData {
        TqDbSectionView* view = nullptr;
        const TqRsSectionViewIntertrack* intertrack = nullptr;
        const TqRsSectionViewAlignment* left = nullptr;
        const TqRsSectionViewAlignment* right = nullptr;
        double elevation = 0.0;
    };
    static LayoutData layout_data;

    explicit TqRsSectionViewIntertrackSet(ZcDbObject* owner = nullptr);
    TqRsSectionViewIntertrackSet(const TqRsSectionViewIntertrackSet& other);
    // The other set's next number and copies of its dimensions, numbers
    // kept, owned by this set's owner.
    TqRsSectionViewIntertrackSet& operator=(const TqRsSectionViewIntertrackSet& other);
    ~TqRsSectionViewIntertrackSet() override;

    void setOwnerDbObject(ZcDbObject* owner) override;

    int count() const;
    // Null outside the list.
    TqRsSectionViewIntertrack* at(int index) const;
    TqRsSectionViewIntertrack* atNumber(int number) const;
    // Whether a dimension has the name, letter case aside; false for "".
    bool contains(const CString& name) const;
    // The name itself while free, else the first free "name (n)".
    CString nextName(const CString& name) const;
    int nextNumber() const;
    // Takes the dimension over: gives it the next number and the owner.
    void append(TqRsSectionViewIntertrack* intertrack);
    // Frees the marks whose labels sit at the dimension, then deletes it;
    // false outside the list.
    bool removeAt(int index);
    // The first dimension of the number; false when none.
    bool removeAtNumber(int number);
    // Deletes every dimension; the marks keep their numbers.
    void removeAll();

    // Draws the dimensions at the indexes (all of them for null): a label
    // per pair of neighbouring marks inside the owner view's window, a mark
    // outside it bridged; dimension i is sub-entity -(i + 1 + n) of the
    // view, n its number of labels.
    void generateIntertracks(ZcGiWorldDraw* draw, const ZcArray<int>* indexes = nullptr);
    TqDbSectionView* ownerSectionView() const;

    // The value and points a pair of marks offers to its label style.
    static void connectToLabelStyleDataIntertrack(TqStFeatureData& data);
    static void disconnectFromLabelStyle(TqDbLabelStyle* style);

    // Version 1: the next number, the count and every dimension. Reading
    // keeps the stored numbers, stops at the first dimension that fails and
    // answers its status; a newer version answers eMakeMeProxy.
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

protected:
    static int layout_FeatureGetLocation(unsigned int code, ZcGePoint2d& point,
                                         const TqRsLabelEntity* entity);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* format);
    static int layout_FeatureGetDirection(ZcGeVector2d& direction);

private:
    void adopt(TqRsSectionViewIntertrack* intertrack);

    std::int32_t m_nextNumber = 1;
    tqsc::RecordList<TqRsSectionViewIntertrack> m_intertracks;
};
