/*
 * Implements 3D point measuring, editing and projection, leaving the plane geometry to ZcGePlane.
 * Mirroring goes through the orthogonal projection, while the projection along a direction solves
 * for the plane itself.
 */
#include "zrx/ge/zcgepoint3d.h"

#include <cmath>

#include "zrx/ge/zcgematrix3d.h"
#include "zrx/ge/zcgeplane.h"

constinit const ZcGePoint3d ZcGePoint3d::kOrigin(0.0, 0.0, 0.0);

ZcGePoint3d::ZcGePoint3d(const ZcGePlane& plane, const ZcGePoint2d& pnt2d) {
    *this = plane.evalPoint(pnt2d);
}

double ZcGePoint3d::distanceTo(const ZcGePoint3d& p) const {
    return (*this - p).length();
}

bool ZcGePoint3d::isEqualTo(const ZcGePoint3d& p, const ZcGeTol& tol) const {
    return distanceTo(p) <= tol.equalPoint();
}

ZcGePoint3d& ZcGePoint3d::rotateBy(double angle, const ZcGeVector3d& axis,
                                   const ZcGePoint3d& wrtPoint) {
    ZcGeVector3d v = *this - wrtPoint;
    return *this = wrtPoint + v.rotateBy(angle, axis);
}

ZcGePoint3d& ZcGePoint3d::scaleBy(double factor, const ZcGePoint3d& wrtPoint) {
    return *this = wrtPoint + (*this - wrtPoint) * factor;
}

ZcGePoint3d& ZcGePoint3d::mirror(const ZcGePlane& plane) {
    const ZcGePoint3d foot = orthoProject(plane);
    // Goes as far past the foot as the point was before it: z = 3 mirrored in the XY plane becomes
    // -3.
    return *this = foot + (foot - *this);
}

ZcGePoint3d& ZcGePoint3d::transformBy(const ZcGeMatrix3d& m) {
    return *this = m * *this;
}

ZcGePoint3d ZcGePoint3d::orthoProject(const ZcGePlane& plane) const {
    return plane.closestPointTo(*this);
}

ZcGePoint3d ZcGePoint3d::project(const ZcGePlane& plane,
                                 const ZcGeVector3d& projectDirection) const {
    const ZcGeVector3d n = plane.normal();
    const double denom = n.dotProduct(projectDirection);
    // The limit grows with the direction's length, so scaling the direction does not change the
    // outcome. A zero direction gives 0 <= 0 and also returns the point.
    if (std::fabs(denom) <= ZcGeContext::gTol.equalVector() * projectDirection.length())
        return *this;
    // From (0, 0, 4) along (1, 0, -2) onto z = 0, t = -4 / -2 = 2 and the result is (2, 0, 0).
    const double t = n.dotProduct(plane.pointOnPlane() - *this) / denom;
    return *this + projectDirection * t;
}

ZcGePoint2d ZcGePoint3d::convert2d(const ZcGePlane& plane) const {
    return plane.paramOf(*this);
}
