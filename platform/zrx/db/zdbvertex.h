#pragma once
// The host's vertex entities: the common base, the 2D polyline's vertex (a
// position in its polyline's plane, bulge and widths) and the 3D polyline's
// vertex (a world position).
#include "zrx/db/zdbentity.h"

namespace ZcDb {
enum Vertex2dType : int {
    k2dVertex = 0,
    k2dSplineCtlVertex = 1,
    k2dSplineFitVertex = 2,
    k2dCurveFitVertex = 3
};
enum Vertex3dType : int { k3dSimpleVertex = 0, k3dControlVertex = 1, k3dFitVertex = 2 };
enum Poly2dType : int {
    k2dSimplePoly = 0,
    k2dFitCurvePoly = 1,
    k2dQuadSplinePoly = 2,
    k2dCubicSplinePoly = 3
};
enum Poly3dType : int { k3dSimplePoly = 0, k3dQuadSplinePoly = 1, k3dCubicSplinePoly = 2 };
}  // namespace ZcDb

class ZcDbVertex : public ZcDbEntity {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbVertex);
    ZcDbVertex();
    ~ZcDbVertex() override;
};
