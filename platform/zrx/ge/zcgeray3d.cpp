/*
 * Sets a 3D ray, or turns it by negating its vector.
 */
#include "zrx/ge/zcgeray3d.h"

ZcGeRay3d& ZcGeRay3d::set(const ZcGePoint3d& point, const ZcGeVector3d& vector) {
    mPoint = point;
    mVector = vector;
    return *this;
}

ZcGeCurve3d& ZcGeRay3d::reverseParam() {
    mVector = -mVector;
    return *this;
}
