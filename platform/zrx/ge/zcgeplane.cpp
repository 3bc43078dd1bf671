/*
 * Keeps a plane as an origin and two perpendicular unit axes, and derives the normal from those
 * axes whenever it is asked for. The set overloads rebuild the frame for the constructors and for
 * transformBy, and leave the axes as they were when the input spans no plane. Distance, closest
 * point and on-plane queries all rest on the signed distance along the normal.
 */
#include "zrx/ge/zcgeplane.h"

#include <cmath>

#include "zrx/ge/zcgelinearent3d.h"
#include "zrx/ge/zcgematrix3d.h"

// Each axis pair is ordered so that first x second is a positive axis: the ZX plane takes Z before
// X because Z x X = +Y.
constinit const ZcGePlane ZcGePlane::kXYPlane(Frame{}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
constinit const ZcGePlane ZcGePlane::kYZPlane(Frame{}, {0, 0, 0}, {0, 1, 0}, {0, 0, 1});
constinit const ZcGePlane ZcGePlane::kZXPlane(Frame{}, {0, 0, 0}, {0, 0, 1}, {1, 0, 0});

ZcGePlane::ZcGePlane(const ZcGePoint3d& origin, const ZcGeVector3d& normal) {
    set(origin, normal);
}

ZcGePlane::ZcGePlane(const ZcGePoint3d& origin, const ZcGeVector3d& uAxis,
                     const ZcGeVector3d& vAxis) {
    set(origin, uAxis, vAxis);
}

ZcGePlane::ZcGePlane(const ZcGePoint3d& pntU, const ZcGePoint3d& org, const ZcGePoint3d& pntV) {
    set(org, pntU - org, pntV - org);
}

// The normal need not be unit: 0, 0, 2, -10 has len2 = 4, so the origin is (0, 0, 2) * 10/4 = (0,
// 0, 5). A zero normal leaves the default XY plane.
ZcGePlane::ZcGePlane(double a, double b, double c, double d) {
    const ZcGeVector3d n(a, b, c);
    const double len2 = n.lengthSqrd();
    if (len2 == 0.0) return;
    set(ZcGePoint3d::kOrigin + n * (-d / len2), n);
}

ZcGePlane& ZcGePlane::set(const ZcGePoint3d& origin, const ZcGeVector3d& normal) {
    mOrigin = origin;
    const ZcGeVector3d n = normal.normal();
    if (n.isZeroLength()) return *this;
    mU = n.perpVector().normal();
    // n x u, not u x n, so that normal() gives n back.
    mV = n.crossProduct(mU).normal();
    return *this;
}

ZcGePlane& ZcGePlane::set(const ZcGePoint3d& origin, const ZcGeVector3d& uAxis,
                          const ZcGeVector3d& vAxis) {
    mOrigin = origin;
    const ZcGeVector3d u = uAxis.normal();
    // Crossing n with u keeps only the part of vAxis perpendicular to u: axes (2, 0, 0) and (1, 1,
    // 0) give n = Z and a second axis of (0, 1, 0).
    const ZcGeVector3d n = uAxis.crossProduct(vAxis).normal();
    if (u.isZeroLength() || n.isZeroLength()) return *this;
    mU = u;
    mV = n.crossProduct(u).normal();
    return *this;
}

void ZcGePlane::getCoordSystem(ZcGePoint3d& origin, ZcGeVector3d& axis1,
                               ZcGeVector3d& axis2) const {
    origin = mOrigin;
    axis1 = mU;
    axis2 = mV;
}

void ZcGePlane::get(double& a, double& b, double& c, double& d) const {
    const ZcGeVector3d n = normal();
    a = n.x;
    b = n.y;
    c = n.z;
    d = -n.dotProduct(mOrigin.asVector());
}

ZcGePoint2d ZcGePlane::paramOf(const ZcGePoint3d& point) const {
    const ZcGeVector3d d = point - mOrigin;
    return {d.dotProduct(mU), d.dotProduct(mV)};
}

double ZcGePlane::distanceTo(const ZcGePoint3d& point) const {
    return std::fabs(signedDistanceTo(point));
}

ZcGePoint3d ZcGePlane::closestPointTo(const ZcGePoint3d& point) const {
    return point - normal() * signedDistanceTo(point);
}

bool ZcGePlane::isOn(const ZcGePoint3d& point, const ZcGeTol& tol) const {
    return distanceTo(point) <= tol.equalPoint();
}

bool ZcGePlane::isParallelTo(const ZcGePlane& other, const ZcGeTol& tol) const {
    return normal().isParallelTo(other.normal(), tol);
}

bool ZcGePlane::isCoplanarTo(const ZcGePlane& other, const ZcGeTol& tol) const {
    // Once the planes are parallel, one point of the other decides for all of it.
    return isParallelTo(other, tol) && isOn(other.pointOnPlane(), tol);
}

bool ZcGePlane::intersectWith(const ZcGeLinearEnt3d& line, ZcGePoint3d& point,
                              const ZcGeTol& tol) const {
    const ZcGeVector3d n = normal();
    const ZcGeVector3d dir = line.direction();
    const double denom = n.dotProduct(dir);
    if (std::fabs(denom) <= tol.equalVector()) return false;
    const ZcGePoint3d base = line.pointOnLine();
    // With the plane z = 0, base (0, 0, 5) and direction (0, 0, -1), t = -5 / -1 = 5 and the
    // candidate is the origin.
    const double t = n.dotProduct(mOrigin - base) / denom;
    const ZcGePoint3d candidate = base + dir * t;
    // The candidate lies on the unbounded line; this rejects it beyond the end of a bounded
    // entity. The output point is written only on success.
    if (!line.isOn(candidate, tol)) return false;
    point = candidate;
    return true;
}

ZcGePlane& ZcGePlane::transformBy(const ZcGeMatrix3d& m) {
    const ZcGePoint3d o = m * mOrigin;
    // The normal follows from the mapped axes and is not mapped itself: mirroring the XY plane in
    // z leaves its normal at +Z.
    return set(o, m * mU, m * mV);
}
