#pragma once
// The breakline (structure line) of a terrain surface: a 3D polyline with
// arcs that carries its number within the surface, a description, the
// surface's name and a breakline type. Types 3 and 4 are faults: the vertex
// elevations are the foot of the step and one upper elevation per vertex its
// top, the upper line lying beside the breakline on the side of a negative
// (3) or positive (4) offset. A fault shows a side line in plan and a wall in
// other views; every line writes its elevations beside its vertices.
#include <cstdint>

#include "tqobjects/tqdb3dpolyline.h"

class TqDbBreakline : public TqDb3dPolyline {
public:
    TQBS_DECLARE_RX_CLASS(TqDbBreakline, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    // The type is the low 8 bits of the argument; 0 for the host's
    // pseudo-constructor.
    explicit TqDbBreakline(int type);
    // Geometry, properties, type, upper elevations and description; detached
    // from the surface (no name, number -1).
    TqDbBreakline(const TqDbBreakline& source);
    TqDbBreakline& operator=(const TqDbBreakline&) = delete;
    ~TqDbBreakline() override;

    using TqDb3dPolyline::loadData;
    // Everything of the other line, number and surface name included.
    void loadData(const TqDbBreakline& other);
    ZcRxObject* clone() const override;

    virtual int number() const;
    virtual Zcad::ErrorStatus setNumber(int number);
    virtual CString description() const;
    virtual Zcad::ErrorStatus setDescription(const wchar_t* text);
    virtual CString surfaceName() const;
    virtual Zcad::ErrorStatus setSurfaceName(const wchar_t* name);
    virtual unsigned char breaklineType() const;
    // 0 and 2 drop the upper elevations; 1, 5 and 6 also put every vertex at
    // 0; entering 3 or 4 from another type gives each vertex an upper
    // elevation 0.5 above it; above 6 only the type changes.
    virtual Zcad::ErrorStatus setBreaklineType(unsigned char type);
    bool isFault() const;

    CString typeString() const override;
    TqSt::EntityType entityType() const override;

    // Vertex editing that keeps one upper elevation per vertex on a fault.
    Zcad::ErrorStatus addVertexAt(int index, const ZcGePoint3d& point, double bulge, double upper);
    virtual Zcad::ErrorStatus removeVertexAt(int index);
    void reset(int count) override;
    using TqDb3dPolyline::setPolyline;
    // A fault whose vertex count changes gets every upper elevation at the
    // plan's elevation.
    void setPolyline(ZcDbPolyline* source) override;
    // A fault whose vertex count changes gets each upper elevation at its
    // vertex's elevation.
    void setPolyline(ZcDb3dPolyline* source) override;

    // Upper elevations. Off a fault, and for an index or parameter outside
    // the stored values, the readers answer -1e20 (no value).
    Zcad::ErrorStatus setElevationUpAt(int index, double value);
    double elevationUpAt(int index) const;
    double elevationDeltaAt(int index) const;
    double elevationUpAtParam(double param) const override;
    // 0 when the point is not on the plan.
    double elevationUpAtPoint(const ZcGePoint3d& point) const;
    // One upper elevation per sample point, interpolated as the sample
    // elevations are; nothing is appended off a fault.
    void getSapmleElevationsUp(ZcGeDoubleArray& values) const;
    // No vertex above its upper elevation.
    bool isValidFaultElevation() const;
    // The sample points as a polyline of straight segments with this line's
    // properties.
    bool getDownPolyline(TqDb3dPolyline& line) const;
    // The upper line of a fault at the given offset beside the sampled plan
    // (0: straight above it); false off a fault, without samples, or when
    // the host offset gives other than one curve.
    bool getUpPolyline(TqDb3dPolyline& line, double offset) const;

    // Open pieces on this surface and layer with interpolated elevations;
    // the first keeps the number, the others get the no-value integer.
    Zcad::ErrorStatus getSplitCurves(const ZcGeDoubleArray& params,
                                     ZcDbVoidPtrArray& curves) const override;
    Zcad::ErrorStatus getSplitCurves(const ZcGePoint3dArray& points,
                                     ZcDbVoidPtrArray& curves) const override;
    Zcad::ErrorStatus getOffsetCurves(double distance, ZcDbVoidPtrArray& curves) const override;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;
    Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;

protected:
    bool subWorldDraw(ZcGiWorldDraw* wd) override;
    Zcad::ErrorStatus subDeepClone(ZcDbObject* owner, ZcDbObject*& clone, ZcDbIdMapping& idMap,
                                   bool isPrimary) const override;
    Zcad::ErrorStatus subWblockClone(ZcRxObject* owner, ZcDbObject*& clone, ZcDbIdMapping& idMap,
                                     bool isPrimary) const override;
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker gsSelectionMark,
                                        const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                        const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                                        ZcDbIntArray& geomIds) const override;
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entities) const override;

private:
    // a + (param - i)(b - a) between upper[i] and the next (upper[0] after
    // the last vertex); -1e20 outside the stored values.
    double interpolateUp(double param) const;
    // The upper list sized to the vertex count, missing values as `fill`.
    void fitUpper(double fill);
    Zcad::ErrorStatus makePieces(int first, ZcDbVoidPtrArray& curves) const;
    TqDbBreakline* offsetCopy(ZcDbPolyline* plan, bool rederive) const;
    void drawFault(ZcGiWorldDraw* wd) const;
    void drawTexts(ZcGiWorldDraw* wd) const;

    unsigned char m_type = 0;
    ZcGeDoubleArray m_upper;
    std::int32_t m_number = -1;
    CString m_description;
    CString m_surfaceName;
};
