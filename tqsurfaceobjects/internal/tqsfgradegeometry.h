#pragma once
// Small geometry the grading object's sources share: curve pieces deleted
// with their holder, and the plan projection of a point onto a 3D polyline.
#include "tqobjects/tqdb3dpolyline.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbpolyline.h"

namespace tqsfgrade {

// The pieces a split or an offset hands over, deleted with the holder.
struct CurvePieces {
    ZcDbVoidPtrArray curves;
    CurvePieces() = default;
    CurvePieces(const CurvePieces&) = delete;
    CurvePieces& operator=(const CurvePieces&) = delete;
    ~CurvePieces() {
        for (int i = 0; i < curves.length(); ++i) delete static_cast<ZcDbEntity*>(curves[i]);
    }
    int count() const { return curves.length(); }
    TqDb3dPolyline* at(int i) const {
        return TqDb3dPolyline::cast(static_cast<ZcRxObject*>(curves[i]));
    }
};

// The plan point of the curve closest to the point (at the curve's plan
// elevation) and its parameter; false for an empty curve or a failed query.
inline bool projectOnPlan(const TqDb3dPolyline& curve, const ZcGePoint3d& point,
                          ZcGePoint3d& closest, double& param) {
    const ZcDbPolyline* plan = curve.polyline();
    if (plan->numVerts() == 0) return false;
    const ZcGePoint3d onPlane(point.x, point.y, plan->elevation());
    if (plan->getClosestPointTo(onPlane, closest, false) != Zcad::eOk) return false;
    return plan->getParamAtPoint(closest, param) == Zcad::eOk;
}

}  // namespace tqsfgrade
