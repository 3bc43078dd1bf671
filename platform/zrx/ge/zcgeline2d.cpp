/*
 * Resets, reverses and offsets an infinite line held as a base point and a vector.
 */
#include "zrx/ge/zcgeline2d.h"

const ZcGeLine2d ZcGeLine2d::kXAxis(ZcGePoint2d::kOrigin, ZcGeVector2d::kXAxis);
const ZcGeLine2d ZcGeLine2d::kYAxis(ZcGePoint2d::kOrigin, ZcGeVector2d::kYAxis);

ZcGeLine2d& ZcGeLine2d::set(const ZcGePoint2d& point, const ZcGeVector2d& vector) {
    mPoint = point;
    mVector = vector;
    return *this;
}

ZcGeCurve2d& ZcGeLine2d::reverseParam() {
    // The base point stays put, so the point that was at t is now at -t.
    mVector = -mVector;
    return *this;
}

void ZcGeLine2d::getTrimmedOffset(double distance, ZcGeVoidPointerArray& offsetCurveList,
                                  ZcGe::OffsetCrvExtType, const ZcGeTol& tol) const {
    if (mVector.isZeroLength(tol)) return;
    // Right of travel is -perp.
    const ZcGeVector2d shift = -direction().perpVector() * distance;
    // Passing the full vector, not the unit one, keeps equal parameters side by side on both
    // lines. The list receives a raw pointer to a new object.
    offsetCurveList.append(new ZcGeLine2d(mPoint + shift, mVector));
}
