#pragma once
// One coded surface strip of a plan corridor region: a triangle mesh
// (vertices and three lists of vertex indices, one entry per face) between
// two boundary lines, drawn by the style of its code (the name) in the
// region's style set as a shell, a hatch between the boundaries, slope
// strokes across the strip and its border. The region owns it and sets
// itself as its owner region; access checks go to the owning corridor.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "wincore/cstring.h"
#include "zrx/ge/zcgearrays.h"
#include "zrx/ge/zcgepolyline3d.h"
#include "zrx/rx/zrxerrorstatus.h"

class TqDbCorridor;
class TqDbCorridorStyleSurface;
class TqRsCorridorRegion;
class TqRsDisplayStyle;
class ZcDbDwgFiler;
class ZcDbEntity;
class ZcDbExtents;
class ZcGiWorldDraw;

class TqRsCorridorSurface : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    explicit TqRsCorridorSurface(ZcDbObject* owner = nullptr);
    // Neither the owner nor the owner region is taken.
    TqRsCorridorSurface(const TqRsCorridorSurface& other);
    TqRsCorridorSurface& operator=(const TqRsCorridorSurface& other);
    ~TqRsCorridorSurface() override;

    int number() const;
    void setNumber(int number);
    CString name() const;
    // Stores only a text that differs (with regard to case).
    virtual void setName(const CString& name);
    CString description() const;
    void setDescription(const CString& description);
    TqDbCorridor* ownerCorridor() const;
    TqRsCorridorRegion* ownerRegion() const;

    void getCoordinate(ZcGePoint3dArray& points) const;
    void setCoordinate(const ZcGePoint3dArray& points);
    // Face k is the triangle of the vertices first[k], second[k], third[k].
    void getFaceIndex(ZcGeIntArray& first, ZcGeIntArray& second, ZcGeIntArray& third) const;
    void setFaceIndex(const ZcGeIntArray& first, const ZcGeIntArray& second,
                      const ZcGeIntArray& third);
    // Kept and filed; drawing does not read it.
    bool drawSlope() const;
    void setDrawSlope(bool draw);
    ZcGePolyline3d startBoundary() const;
    void setStartBoundary(const ZcGePolyline3d& boundary);
    ZcGePolyline3d endBoundary() const;
    void setEndBoundary(const ZcGePolyline3d& boundary);

    // Shell, hatch, slope strokes and border by the style of its code;
    // nothing without an owner region. Faces whose indices are not all in
    // the vertex list, and faces past the shortest index list, are left out.
    void draw(ZcGiWorldDraw* draw) const;
    // The box of its vertices; eInvalidExtents without vertices.
    Zcad::ErrorStatus getGeomExtents(ZcDbExtents& extents) const;

    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    // A record that does not read whole keeps what it held.
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    friend class TqRsCorridorRegion;
    struct DrawParts;
    void drawShell(ZcGiWorldDraw* draw, const DrawParts& parts) const;
    void drawHatch(ZcGiWorldDraw* draw, const DrawParts& parts) const;
    void drawSlopes(ZcGiWorldDraw* draw, const DrawParts& parts) const;
    void drawBorder(ZcGiWorldDraw* draw, const DrawParts& parts) const;

    std::int32_t m_number = -1;
    CString m_name;
    CString m_description;
    ZcGePoint3dArray m_coordinates;
    ZcGeIntArray m_first, m_second, m_third;
    bool m_drawSlope = false;
    ZcGePolyline3d m_startBoundary;
    ZcGePolyline3d m_endBoundary;
    TqRsCorridorRegion* m_ownerRegion = nullptr;
};
