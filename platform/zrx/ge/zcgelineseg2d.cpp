/*
 * Builds, reverses, splits and offsets a segment stored as its start point and the vector to its
 * end. The end point is computed from these two, so changing either one moves it. Split pieces and
 * offsets are new heap objects handed out as raw pointers.
 */
#include "zrx/ge/zcgelineseg2d.h"

#include <algorithm>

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
    // The base must move first, while endPoint() still sees the old vector: (0, 0) with (4, 0)
    // becomes (4, 0) with (-4, 0).
    mPoint = endPoint();
    mVector = -mVector;
    return *this;
}

void ZcGeLineSeg2d::getSplitCurves(double param, ZcGeCurve2d*& piece1, ZcGeCurve2d*& piece2) const {
    piece1 = nullptr;
    piece2 = nullptr;
    constexpr double kEndSlack = 1e-12;
    // The cut is held on the segment, so a param of 1.5 yields the whole segment as piece1 and
    // null as piece2. A param within kEndSlack of an end leaves the piece on that side null.
    const ZcGePoint2d cut = evalPoint(std::clamp(param, 0.0, 1.0));
    if (param > kEndSlack) piece1 = new ZcGeLineSeg2d(startPoint(), cut);
    if (param < 1.0 - kEndSlack) piece2 = new ZcGeLineSeg2d(cut, endPoint());
}

void ZcGeLineSeg2d::getTrimmedOffset(double distance, ZcGeVoidPointerArray& offsetCurveList,
                                     ZcGe::OffsetCrvExtType, const ZcGeTol& tol) const {
    if (mVector.isZeroLength(tol)) return;
    const ZcGeVector2d shift = -direction().perpVector() * distance;
    offsetCurveList.append(new ZcGeLineSeg2d(mPoint + shift, mVector));
}
