#pragma once
// The host's region: closed loops of 2D vertices with bulges in the plane
// through the elevation with the normal, the area they bound (a loop inside
// another is a hole). Regions are made from closed curves: each closed
// lightweight polyline or circle makes one region of one loop.
#include <cstdint>
#include <vector>

#include "zrx/db/zdbentity.h"
#include "zrx/ge/zcgearrays.h"

class ZcDbRegion : public ZcDbEntity {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbRegion);

    ZcDbRegion();
    ~ZcDbRegion() override;

    // One new region (not in any drawing, the caller owns it) for each
    // closed lightweight polyline or circle among the curves; anything else
    // is passed over. eInvalidInput when no region comes of them.
    static Zcad::ErrorStatus createFromCurves(const ZcDbVoidPtrArray& curveSegments,
                                              ZcDbVoidPtrArray& regions);

    int numLoops() const;
    double elevation() const;
    ZcGeVector3d normal() const;
    // The bounded area, arcs exact, nested loops by the even-odd rule.
    Zcad::ErrorStatus getArea(double& area) const;
    // The length of every loop, holes included.
    Zcad::ErrorStatus getPerimeter(double& perimeter) const;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    bool subWorldDraw(ZcGiWorldDraw* mode) override;

private:
    struct Loop {
        ZcGePoint2dArray vertices;
        ZcGeDoubleArray bulges;
    };
    double m_elevation = 0.0;
    ZcGeVector3d m_normal = ZcGeVector3d::kZAxis;
    std::vector<Loop> m_loops;
};
