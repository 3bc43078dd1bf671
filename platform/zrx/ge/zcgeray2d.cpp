/*
 * Sets, turns and offsets a 2D ray.
 */
#include "zrx/ge/zcgeray2d.h"

ZcGeRay2d& ZcGeRay2d::set(const ZcGePoint2d& point, const ZcGeVector2d& vector) {
    mPoint = point;
    mVector = vector;
    return *this;
}

ZcGeCurve2d& ZcGeRay2d::reverseParam() {
    mVector = -mVector;
    return *this;
}

void ZcGeRay2d::getTrimmedOffset(double distance, ZcGeVoidPointerArray& offsetCurveList,
                                 ZcGe::OffsetCrvExtType, const ZcGeTol& tol) const {
    if (mVector.isZeroLength(tol)) return;
    // Only the base moves sideways; the vector is kept, so the offset runs parallel. The caller
    // must delete the appended ray.
    const ZcGeVector2d shift = -direction().perpVector() * distance;
    offsetCurveList.append(new ZcGeRay2d(mPoint + shift, mVector));
}
