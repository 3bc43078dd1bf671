/*
 * The same corner arithmetic with a third axis: set() sorts the coordinates of two opposite
 * corners, and the other methods keep or rely on that order.
 */
#include "zrx/ge/zcgeboundblock3d.h"

#include <algorithm>

ZcGeBoundBlock3d& ZcGeBoundBlock3d::set(const ZcGePoint3d& point1, const ZcGePoint3d& point2) {
    mMin.set(std::min(point1.x, point2.x), std::min(point1.y, point2.y),
             std::min(point1.z, point2.z));
    mMax.set(std::max(point1.x, point2.x), std::max(point1.y, point2.y),
             std::max(point1.z, point2.z));
    return *this;
}

ZcGeBoundBlock3d& ZcGeBoundBlock3d::extend(const ZcGePoint3d& point) {
    mMin.set(std::min(mMin.x, point.x), std::min(mMin.y, point.y), std::min(mMin.z, point.z));
    mMax.set(std::max(mMax.x, point.x), std::max(mMax.y, point.y), std::max(mMax.z, point.z));
    return *this;
}

// The centre must be computed before mMin changes, as both corners are limited by it. A box
// spanning 0..10 in x and 0..2 in z, swelled by -3, becomes 3..7 in x but collapses to 1 in z.
ZcGeBoundBlock3d& ZcGeBoundBlock3d::swell(double distance) {
    const ZcGePoint3d c = mMin + (mMax - mMin) * 0.5;
    mMin.set(std::min(mMin.x - distance, c.x), std::min(mMin.y - distance, c.y),
             std::min(mMin.z - distance, c.z));
    mMax.set(std::max(mMax.x + distance, c.x), std::max(mMax.y + distance, c.y),
             std::max(mMax.z + distance, c.z));
    return *this;
}

bool ZcGeBoundBlock3d::contains(const ZcGePoint3d& point, const ZcGeTol& tol) const {
    const double e = tol.equalPoint();
    return point.x >= mMin.x - e && point.x <= mMax.x + e && point.y >= mMin.y - e &&
           point.y <= mMax.y + e && point.z >= mMin.z - e && point.z <= mMax.z + e;
}

// One separating axis decides: boxes overlapping in x and y are still disjoint when their z ranges
// lie further apart than the tolerance.
bool ZcGeBoundBlock3d::isDisjoint(const ZcGeBoundBlock3d& block, const ZcGeTol& tol) const {
    const double e = tol.equalPoint();
    return block.mMin.x > mMax.x + e || block.mMax.x < mMin.x - e || block.mMin.y > mMax.y + e ||
           block.mMax.y < mMin.y - e || block.mMin.z > mMax.z + e || block.mMax.z < mMin.z - e;
}
