#pragma once
// The host's hatch: loops of 2D vertices with bulges in the plane through
// the elevation with the normal, filled by a pattern. This stand-in knows
// the predefined solid fill; other patterns keep their name and draw their
// loops. `evaluateHatch` builds what is drawn from the loops.
#include <string>
#include <vector>

#include "zrx/db/zdbentity.h"
#include "zrx/ge/zcgearrays.h"

class ZcDbHatch : public ZcDbEntity {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbHatch);
    enum HatchPatternType { kUserDefined = 0, kPreDefined = 1, kCustomDefined = 2 };
    enum HatchLoopType {
        kDefault = 0,
        kExternal = 1,
        kPolyline = 2,
        kDerived = 4,
        kTextbox = 8,
        kOutermost = 0x10,
    };

    ZcDbHatch();
    ~ZcDbHatch() override;

    bool associative() const;
    Zcad::ErrorStatus setAssociative(bool associative);
    HatchPatternType patternType() const;
    const ZCHAR* patternName() const;
    Zcad::ErrorStatus setPattern(HatchPatternType type, const ZCHAR* name);
    // The predefined pattern "SOLID" (in any case).
    bool isSolidFill() const;
    double elevation() const;
    Zcad::ErrorStatus setElevation(double elevation);
    ZcGeVector3d normal() const;
    Zcad::ErrorStatus setNormal(const ZcGeVector3d& normal);

    int numLoops() const;
    // A polyline loop: at least two vertices, one bulge per vertex or none
    // (all straight); a closing vertex equal to the first is dropped.
    Zcad::ErrorStatus appendLoop(std::int32_t loopType, const ZcGePoint2dArray& vertices,
                                 const ZcGeDoubleArray& bulges);
    Zcad::ErrorStatus getLoopAt(int index, std::int32_t& loopType, ZcGePoint2dArray& vertices,
                                ZcGeDoubleArray& bulges) const;
    Zcad::ErrorStatus removeLoopAt(int index);
    // Rebuilds the drawn outlines from the loops; eInvalidInput without loops.
    Zcad::ErrorStatus evaluateHatch(bool underEstimateNumLines = false);
    // The evaluated outlines in world coordinates (arcs sampled), one per loop.
    const std::vector<ZcGePoint3dArray>& evaluatedLoops() const;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    bool subWorldDraw(ZcGiWorldDraw* mode) override;
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;

private:
    struct Loop {
        std::int32_t type = kPolyline;
        ZcGePoint2dArray vertices;
        ZcGeDoubleArray bulges;
    };
    ZcGeMatrix3d planeToWorld() const;

    bool m_associative = false;
    HatchPatternType m_patternType = kPreDefined;
    std::wstring m_patternName = L"SOLID";
    double m_elevation = 0.0;
    ZcGeVector3d m_normal = ZcGeVector3d::kZAxis;
    std::vector<Loop> m_loops;
    std::vector<ZcGePoint3dArray> m_evaluated;
};
