#pragma once
// The projections a sample line carries: objects of the drawing brought onto
// the vertical plane of the line. Every sample line owns one set, files it
// after its own fields and copies it with the line; the records are owned by
// the set and named uniquely within it (letter case aside). The set draws
// the labels of the projected points inside a section view of the line.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "tqsectionobjects/tqrsprojectionsection.h"
#include "tqsectionobjects/tqscrecordlist.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgevector2d.h"

class COleVariant;
class TqDbLabelStyle;
class TqDbSampleLine;
class TqDbSectionView;
class TqRsLabelEntity;
class TqStValue;
class ZcGiWorldDraw;

class TqRsProjectionSectionSet : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    // What the label functions read while the set draws: the view, the
    // record and its point being labelled; none outside drawing.
    struct LayoutData {
        TqDbSectionView* view = nullptr;
        const TqRsProjectionSection* record = nullptr;
        ZcGePoint2d point{-1e20, -1e20};
    };
    static LayoutData layout_data;

    explicit TqRsProjectionSectionSet(ZcDbObject* owner = nullptr);
    TqRsProjectionSectionSet(const TqRsProjectionSectionSet& other);
    // Copies of the other set's records in order, owned by this set's owner.
    TqRsProjectionSectionSet& operator=(const TqRsProjectionSectionSet& other);
    ~TqRsProjectionSectionSet() override;

    void setOwnerDbObject(ZcDbObject* owner) override;

    int count() const;
    // Null outside the list.
    TqRsProjectionSection* at(int index) const;
    // Whether a record has the name, letter case aside; false for "".
    bool contains(const CString& name) const;
    // Takes the record over with the set's owner; its name stays as it is.
    void append(TqRsProjectionSection* record);
    // False outside the list.
    bool removeAt(int index);
    void removeAll();
    // The name itself while free, else the first free "name (n)".
    CString nextName(const CString& name) const;

    // Every record's updateProjection in order; the arguments are not used.
    void updateProjections(TqDbSampleLine* line, const ZcDbObjectId& section);
    // The point labels of the visible records inside the view's window.
    void generateProjections(ZcGiWorldDraw* draw, TqDbSectionView* view);

    static void connectToLabelStyleProjection(TqDbLabelStyle* style);
    static void disconnectFromLabelStyle(TqDbLabelStyle* style);

    // Version 1: the count and every record. Reading replaces the records,
    // stops at the first that fails and answers its status; a newer version
    // answers eMakeMeProxy, the set unchanged.
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

protected:
    static int layout_FeatureGetLocation(unsigned int code, ZcGePoint2d& point,
                                         const TqRsLabelEntity* component);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* format);
    static int layout_FeatureGetDirection(ZcGeVector2d& direction);

private:
    tqsc::RecordList<TqRsProjectionSection> m_records;
};
