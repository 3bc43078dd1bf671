/*
 * Does the geometry that lines and segments in space share, working on base + t vector. As in the
 * plane, projection on the unbounded line comes first and clamping to the interval second.
 * Intersection differs, because two lines in space may pass without touching: it finds the closest
 * points and then checks the gap. Work that involves a plane is built on the plane's normal.
 */
#include "zrx/ge/zcgelinearent3d.h"

#include <cmath>

#include "zrx/ge/zcgecurvecommon.h"
#include "zrx/ge/zcgeline3d.h"

void ZcGeLinearEnt3d::getLine(ZcGeLine3d& line) const {
    line.set(mPoint, mVector);
}

void ZcGeLinearEnt3d::getPerpPlane(const ZcGePoint3d& point, ZcGePlane& perpPlane) const {
    // The vector serves as the plane's normal, which is what makes the plane perpendicular to the
    // entity.
    perpPlane.set(point, mVector);
}

bool ZcGeLinearEnt3d::projectOnto(const ZcGePlane& plane, ZcGePoint3d& base,
                                  ZcGeVector3d& vector) const {
    const ZcGeVector3d v = mVector.orthoProject(plane.normal());
    // A vector along the normal projects to nothing and has no direction on the plane. The outputs
    // are written after this test, so they keep their values on failure.
    if (v.isZeroLength()) return false;
    base = mPoint.orthoProject(plane);
    vector = v;
    return true;
}

bool ZcGeLinearEnt3d::isParallelTo(const ZcGeLinearEnt3d& other, const ZcGeTol& tol) const {
    return mVector.isParallelTo(other.mVector, tol);
}

bool ZcGeLinearEnt3d::isPerpendicularTo(const ZcGeLinearEnt3d& other, const ZcGeTol& tol) const {
    return mVector.isPerpendicularTo(other.mVector, tol);
}

bool ZcGeLinearEnt3d::isColinearTo(const ZcGeLinearEnt3d& other, const ZcGeTol& tol) const {
    if (!isParallelTo(other, tol)) return false;
    // An unbounded copy is needed here, because a segment's own interval would shut out colinear
    // points beyond its ends.
    ZcGeLine3d line;
    getLine(line);
    return line.isOn(other.mPoint, tol);
}

bool ZcGeLinearEnt3d::intersectWith(const ZcGeLinearEnt3d& other, ZcGePoint3d& point,
                                    const ZcGeTol& tol) const {
    // These guards must precede the division: denom equals the squared length of a x b, which is
    // zero for parallel or zero vectors.
    if (mVector.isZeroLength(tol) || other.mVector.isZeroLength(tol) || isParallelTo(other, tol))
        return false;
    // Closest approach of mPoint + s a and other.mPoint + t b: the normal
    // equations of |P(s) - Q(t)|^2.
    const ZcGeVector3d a = mVector, b = other.mVector, w = mPoint - other.mPoint;
    const double aa = a.dotProduct(a), ab = a.dotProduct(b), bb = b.dotProduct(b);
    const double aw = a.dotProduct(w), bw = b.dotProduct(w);
    // With a = (2, 0, 0) from the origin and b = (0, 1, 0) from (1, -1, 0), w is (-1, 1, 0), aw is
    // -2 and bw is 1. Then denom = 4, s = 2 / 4 = 0.5 and t = 4 / 4 = 1, and both sides give (1,
    // 0, 0).
    const double denom = aa * bb - ab * ab;
    const double s = (ab * bw - bb * aw) / denom;
    const double t = (aa * bw - ab * aw) / denom;
    const ZcGePoint3d candidate = evalPoint(s);
    // Skew lines also have a closest approach, so the gap decides. Raising b in the example above
    // to z = 3 leaves s and t as they are but opens a gap of 3.
    if (candidate.distanceTo(other.evalPoint(t)) > tol.equalPoint()) return false;
    // Membership by distance, so that a crossing at a segment's end within
    // equalPoint counts whatever the segment's length.
    if (!isOn(candidate, tol) || !other.isOn(candidate, tol)) return false;
    point = candidate;
    return true;
}

ZcGePoint3d ZcGeLinearEnt3d::evalPoint(double param, int numDeriv,
                                       ZcGeVector3dArray& derivatives) const {
    zcge::curvecommon::straightDerivatives(numDeriv, mVector, ZcGeVector3d::kIdentity, derivatives);
    return evalPoint(param);
}

double ZcGeLinearEnt3d::unboundedParamOf(const ZcGePoint3d& point) const {
    const double len2 = mVector.lengthSqrd();
    // A zero vector projects every point to parameter 0, which avoids a division by zero.
    return len2 == 0.0 ? 0.0 : (point - mPoint).dotProduct(mVector) / len2;
}

double ZcGeLinearEnt3d::clampToInterval(double param) const {
    return zcge::curvecommon::clampToInterval(*this, param);
}

double ZcGeLinearEnt3d::paramOf(const ZcGePoint3d& point, const ZcGeTol&) const {
    // Clamping makes closestPointTo return an end of a segment when the projection falls beyond
    // it.
    return clampToInterval(unboundedParamOf(point));
}

ZcGePoint3d ZcGeLinearEnt3d::closestPointTo(const ZcGePoint3d& point, const ZcGeTol& tol) const {
    return evalPoint(paramOf(point, tol));
}

double ZcGeLinearEnt3d::length(double fromParam, double toParam, double) const {
    return std::fabs(toParam - fromParam) * mVector.length();
}

double ZcGeLinearEnt3d::paramAtLength(double datumParam, double length, bool posParamDir,
                                      double) const {
    const double len = mVector.length();
    if (len == 0.0) return datumParam;
    // Distance divided by the vector's length gives parameter steps; the sum may leave the
    // interval.
    return datumParam + (posParamDir ? length : -length) / len;
}

ZcGeEntity3d& ZcGeLinearEnt3d::transformBy(const ZcGeMatrix3d& m) {
    mPoint = m * mPoint;
    // Keeping the transformed length preserves parameters: m applied to base + t vector equals the
    // new base + t times the new vector.
    mVector = m * mVector;
    return *this;
}

void ZcGeLinearEnt3d::getSamplePoints(double fromParam, double toParam, double,
                                      ZcGePoint3dArray& points, ZcGeDoubleArray& params) const {
    points.append(evalPoint(fromParam));
    params.append(fromParam);
    points.append(evalPoint(toParam));
    params.append(toParam);
}
