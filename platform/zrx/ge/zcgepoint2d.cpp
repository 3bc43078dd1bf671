/*
 * Implements the measuring and in-place editing of 2D points. Rotation, scaling and mirroring
 * share one pattern: take the vector from a fixed point, change it, and add it back to that point.
 */
#include "zrx/ge/zcgepoint2d.h"

#include <cmath>

#include "zrx/ge/zcgelinearent2d.h"
#include "zrx/ge/zcgematrix2d.h"

constinit const ZcGePoint2d ZcGePoint2d::kOrigin(0.0, 0.0);

double ZcGePoint2d::distanceTo(const ZcGePoint2d& p) const {
    return std::hypot(x - p.x, y - p.y);
}

bool ZcGePoint2d::isEqualTo(const ZcGePoint2d& p, const ZcGeTol& tol) const {
    return distanceTo(p) <= tol.equalPoint();
}

ZcGePoint2d& ZcGePoint2d::rotateBy(double angle, const ZcGePoint2d& wrtPoint) {
    ZcGeVector2d v = *this - wrtPoint;
    return *this = wrtPoint + v.rotateBy(angle);
}

ZcGePoint2d& ZcGePoint2d::scaleBy(double factor, const ZcGePoint2d& wrtPoint) {
    // Scaling (3, 1) by 2 about (1, 1) doubles the offset (2, 0) and gives (5, 1).
    return *this = wrtPoint + (*this - wrtPoint) * factor;
}

ZcGePoint2d& ZcGePoint2d::mirror(const ZcGeLinearEnt2d& line) {
    const ZcGePoint2d base = line.pointOnLine();
    ZcGeVector2d v = *this - base;
    return *this = base + v.mirror(line.direction());
}

ZcGePoint2d& ZcGePoint2d::transformBy(const ZcGeMatrix2d& m) {
    return *this = m * *this;
}
