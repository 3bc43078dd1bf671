#include "zrx/ge/zcgelineseg2d.h"

#include "zrx/ge/zcgeline2d.h"

ZcGeLineSeg2d& ZcGeLineSeg2d::set(const ZcGePoint2d& start, const ZcGePoint2d& end) {
    return set(start, end - start);
}

ZcGeLineSeg2d& ZcGeLineSeg2d::set(const ZcGePoint2d& start, const ZcGeVector2d& vector) {
    mPoint = start;
    mVector = vector;
    return *this;
}

void ZcGeLineSeg2d::getBisector(ZcGeLine2d& line) const {
    line.set(midPoint(), mVector.perpVector());
}

ZcGeCurve2d& ZcGeLineSeg2d::reverseParam() {
    mPoint = endPoint();
    mVector = -mVector;
    return *this;
}

void ZcGeLineSeg2d::getTrimmedOffset(double distance, ZcGeVoidPointerArray& offsetCurveList,
                                     ZcGe::OffsetCrvExtType, const ZcGeTol& tol) const {
    if (mVector.isZeroLength(tol)) return;
    const ZcGeVector2d shift = -direction().perpVector() * distance;
    offsetCurveList.append(new ZcGeLineSeg2d(mPoint + shift, mVector));
}
