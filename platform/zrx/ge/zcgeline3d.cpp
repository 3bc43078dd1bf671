/*
 * Resets and reverses an infinite line in space and defines the three axis lines through the
 * origin.
 */
#include "zrx/ge/zcgeline3d.h"

const ZcGeLine3d ZcGeLine3d::kXAxis(ZcGePoint3d::kOrigin, ZcGeVector3d::kXAxis);
const ZcGeLine3d ZcGeLine3d::kYAxis(ZcGePoint3d::kOrigin, ZcGeVector3d::kYAxis);
const ZcGeLine3d ZcGeLine3d::kZAxis(ZcGePoint3d::kOrigin, ZcGeVector3d::kZAxis);

ZcGeLine3d& ZcGeLine3d::set(const ZcGePoint3d& point, const ZcGeVector3d& vector) {
    mPoint = point;
    mVector = vector;
    return *this;
}

ZcGeCurve3d& ZcGeLine3d::reverseParam() {
    // The base point stays, so parameter t becomes -t.
    mVector = -mVector;
    return *this;
}
