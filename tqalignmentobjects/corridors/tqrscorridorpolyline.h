#pragma once
// One coded string of a plan corridor region: its points (which give its
// extents) and the 3D polylines it is drawn as, looked up by its code (the
// name) in the region's style set. The region owns it and sets itself as
// its owner region; access checks go to the owning corridor.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "wincore/cstring.h"
#include "zrx/ge/zcgearrays.h"
#include "zrx/ge/zcgepolyline3d.h"
#include "zrx/rx/zcarray.h"
#include "zrx/rx/zrxerrorstatus.h"

class TqDbCorridor;
class TqRsCorridorRegion;
class ZcDbDwgFiler;
class ZcDbExtents;
class ZcGiWorldDraw;

class TqRsCorridorPolyline : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    explicit TqRsCorridorPolyline(ZcDbObject* owner = nullptr);
    // Neither the owner nor the owner region is taken.
    TqRsCorridorPolyline(const TqRsCorridorPolyline& other);
    TqRsCorridorPolyline& operator=(const TqRsCorridorPolyline& other);
    ~TqRsCorridorPolyline() override;

    int number() const;
    void setNumber(int number);
    CString name() const;
    // Stores only a text that differs (with regard to case).
    virtual void setName(const CString& name);
    CString description() const;
    void setDescription(const CString& description);
    TqDbCorridor* ownerCorridor() const;
    TqRsCorridorRegion* ownerRegion() const;

    void getPolyline(ZcGePoint3dArray& points) const;
    void setPolyline(const ZcGePoint3dArray& points);
    // New copies the caller owns, appended to the list.
    void getSegments(ZcArray<ZcGePolyline3d*>& segments) const;
    // The record keeps copies; null entries are left out.
    void setSegments(const ZcArray<ZcGePolyline3d*>& segments);
    int segmentCount() const;

    // The segments by the style of its code; nothing without an owner region.
    void draw(ZcGiWorldDraw* draw) const;
    // The box of its points; eInvalidExtents without points.
    Zcad::ErrorStatus getGeomExtents(ZcDbExtents& extents) const;

    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    // A record that does not read whole keeps what it held.
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    friend class TqRsCorridorRegion;
    void deleteSegments();

    std::int32_t m_number = -1;
    CString m_name;
    CString m_description;
    ZcGePoint3dArray m_points;
    ZcArray<ZcGePolyline3d*> m_segments;
    TqRsCorridorRegion* m_ownerRegion = nullptr;
};
