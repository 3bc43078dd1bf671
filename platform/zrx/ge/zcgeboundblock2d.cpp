/*
 * Box arithmetic on two corners, which set() sorts per axis so that the containment and overlap
 * tests can compare against the minimum and maximum directly.
 */
#include "zrx/ge/zcgeboundblock2d.h"

#include <algorithm>

ZcGeBoundBlock2d& ZcGeBoundBlock2d::set(const ZcGePoint2d& point1, const ZcGePoint2d& point2) {
    mMin.set(std::min(point1.x, point2.x), std::min(point1.y, point2.y));
    mMax.set(std::max(point1.x, point2.x), std::max(point1.y, point2.y));
    return *this;
}

ZcGeBoundBlock2d& ZcGeBoundBlock2d::extend(const ZcGePoint2d& point) {
    mMin.set(std::min(mMin.x, point.x), std::min(mMin.y, point.y));
    mMax.set(std::max(mMax.x, point.x), std::max(mMax.y, point.y));
    return *this;
}

// The centre is taken before either corner moves and limits both. Swelling the span 0..4 by -3
// would cross the sides over at 3 and 1; the limit makes both 2.
ZcGeBoundBlock2d& ZcGeBoundBlock2d::swell(double distance) {
    const double cx = 0.5 * (mMin.x + mMax.x), cy = 0.5 * (mMin.y + mMax.y);
    mMin.set(std::min(mMin.x - distance, cx), std::min(mMin.y - distance, cy));
    mMax.set(std::max(mMax.x + distance, cx), std::max(mMax.y + distance, cy));
    return *this;
}

bool ZcGeBoundBlock2d::contains(const ZcGePoint2d& point, const ZcGeTol& tol) const {
    const double e = tol.equalPoint();
    return point.x >= mMin.x - e && point.x <= mMax.x + e && point.y >= mMin.y - e &&
           point.y <= mMax.y + e;
}

// A gap wider than the tolerance on one axis is enough, so touching boxes are not disjoint.
bool ZcGeBoundBlock2d::isDisjoint(const ZcGeBoundBlock2d& block, const ZcGeTol& tol) const {
    const double e = tol.equalPoint();
    return block.mMin.x > mMax.x + e || block.mMax.x < mMin.x - e || block.mMin.y > mMax.y + e ||
           block.mMax.y < mMin.y - e;
}
