/*
 * Resets and reverses a segment in space and builds its bisecting plane.
 */
#include "zrx/ge/zcgelineseg3d.h"

#include "zrx/ge/zcgeline3d.h"

ZcGeLineSeg3d& ZcGeLineSeg3d::set(const ZcGePoint3d& start, const ZcGePoint3d& end) {
    return set(start, end - start);
}

ZcGeLineSeg3d& ZcGeLineSeg3d::set(const ZcGePoint3d& start, const ZcGeVector3d& vector) {
    mPoint = start;
    mVector = vector;
    return *this;
}

void ZcGeLineSeg3d::getBisector(ZcGePlane& plane) const {
    plane.set(midPoint(), mVector);
}

ZcGeCurve3d& ZcGeLineSeg3d::reverseParam() {
    // endPoint() reads the vector, so this line has to run before the vector is negated.
    mPoint = endPoint();
    mVector = -mVector;
    return *this;
}
