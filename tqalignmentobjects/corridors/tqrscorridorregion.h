#pragma once
// One numbered region of a plan corridor: its coded strings and surface
// strips, the copy of the alignment plan it was built along (which places
// its slope strokes) and its own code-to-style set. The region owns all of
// them; its strings and strips check access through the region's owner,
// the corridor.
#include <cstdint>

#include "tqalignmentobjects/tqrscorridorpolyline.h"
#include "tqalignmentobjects/tqrscorridorsurface.h"
#include "tqobjects/tqrsobject.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "wincore/cstring.h"
#include "zrx/rx/zcarray.h"
#include "zrx/rx/zrxerrorstatus.h"

class TqDbCorridor;
class TqDbCorridorStyleSet;
class ZcDbDwgFiler;
class ZcDbExtents;
class ZcGiWorldDraw;

class TqRsCorridorRegion : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    // The style set is made bound to the owner and filled with the working
    // drawing's standard corridor styles.
    explicit TqRsCorridorRegion(ZcDbObject* owner = nullptr);
    // Without owner; the style set without owner too.
    TqRsCorridorRegion(const TqRsCorridorRegion& other);
    // Strings and strips are copied anew, bound to this region and its
    // owner; the plan and the style set are assigned.
    TqRsCorridorRegion& operator=(const TqRsCorridorRegion& other);
    ~TqRsCorridorRegion() override;

    int number() const;
    void setNumber(int number);
    CString name() const;
    // Stores only a text that differs (with regard to case).
    virtual void setName(const CString& name);
    CString description() const;
    void setDescription(const CString& description);
    bool visibility() const;
    void setVisibility(bool visible);

    // ---- Strings. An index outside the list gives null or does nothing.
    int polylineCount() const;
    // Takes the record, binds it to this region; its index.
    int polylineAppend(TqRsCorridorPolyline* polyline);
    TqRsCorridorPolyline* polylineAt(int index) const;
    void polylineRemoveAt(int index);
    void polylineRemoveAll();
    // 1 when a string has the name (without regard to case), else 0.
    int polylineContains(const CString& name) const;

    // ---- Surface strips, the same.
    int surfaceCount() const;
    int surfaceAppend(TqRsCorridorSurface* surface);
    TqRsCorridorSurface* surfaceAt(int index) const;
    void surfaceRemoveAt(int index);
    void surfaceRemoveAll();
    int surfaceContains(const CString& name) const;

    TqRsAlignmentPlan& alignPlan();
    const TqRsAlignmentPlan& alignPlan() const;
    TqDbCorridorStyleSet& styleSet();
    const TqDbCorridorStyleSet& styleSet() const;
    TqDbCorridor* ownerCorridor() const;

    // The owner of the region and of its strings and strips; the plan and
    // the style set keep theirs.
    void setOwnerDbObject(ZcDbObject* owner) override;

    // Nothing when hidden; else each string with the marker j + 1, then
    // each strip with the marker 2147483647.
    void draw(ZcGiWorldDraw* draw) const;
    // The union of the boxes of its strings and strips that have one,
    // hidden or not.
    Zcad::ErrorStatus getGeomExtents(ZcDbExtents& extents) const;

    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    // A string, strip, plan or style set that does not read stops the
    // reading with eMakeMeProxy (301).
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    std::int32_t m_number = -1;
    CString m_name;
    CString m_description;
    bool m_visibility = true;
    ZcArray<TqRsCorridorPolyline*> m_polylines;
    ZcArray<TqRsCorridorSurface*> m_surfaces;
    TqRsAlignmentPlan m_plan;
    TqDbCorridorStyleSet* m_styleSet = nullptr;
};
