/*
 * Builds, measures, intersects and transforms a circular arc in space. Points come from radial(),
 * a unit direction turned by an angle inside the arc's plane, and angleOf() goes the other way;
 * evalPoint(), paramOf(), tangent() and the three-point set() rest on this pair. Both need mNormal
 * and mRefVec to be perpendicular unit vectors, which setAxes(), the three-point set() and
 * transformBy() maintain. Intersections first find candidate points on the full circle, then
 * keepCommon() drops those that are not on both curves. Angle arithmetic is left to
 * zcge::arcangles.
 */
#include "zrx/ge/zcgecircarc3d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "zrx/ge/zcgearcangles.h"
#include "zrx/ge/zcgecurvecommon.h"
#include "zrx/ge/zcgeline2d.h"
#include "zrx/ge/zcgeline3d.h"
#include "zrx/ge/zcgelinearent3d.h"

using zcge::arcangles::kTwoPi;
using zcge::arcangles::wrapAngle;

ZcGeCircArc3d::ZcGeCircArc3d(const ZcGePoint3d& center, const ZcGeVector3d& normal, double radius) {
    set(center, normal, radius);
}

ZcGeCircArc3d::ZcGeCircArc3d(const ZcGePoint3d& center, const ZcGeVector3d& normal,
                             const ZcGeVector3d& refVec, double radius, double startAngle,
                             double endAngle) {
    set(center, normal, refVec, radius, startAngle, endAngle);
}

ZcGeCircArc3d::ZcGeCircArc3d(const ZcGePoint3d& startPoint, const ZcGePoint3d& point,
                             const ZcGePoint3d& endPoint) {
    set(startPoint, point, endPoint);
}

ZcGeCircArc3d& ZcGeCircArc3d::set(const ZcGePoint3d& center, const ZcGeVector3d& normal,
                                  double radius) {
    // perpVector() picks the reference direction, so the caller has no say in where angle 0 falls
    // on the circle.
    return set(center, normal, normal.perpVector(), radius, 0.0, kTwoPi);
}

ZcGeCircArc3d& ZcGeCircArc3d::set(const ZcGePoint3d& center, const ZcGeVector3d& normal,
                                  const ZcGeVector3d& refVec, double radius, double startAngle,
                                  double endAngle) {
    mCenter = center;
    mRadius = std::fabs(radius);
    setAxes(normal, refVec);
    return setAngles(startAngle, endAngle);
}

ZcGeCircArc3d& ZcGeCircArc3d::set(const ZcGePoint3d& startPoint, const ZcGePoint3d& point,
                                  const ZcGePoint3d& endPoint) {
    bool ok = false;
    // The outcome is dropped here; a caller that must know whether the points defined an arc needs
    // the overload with ok.
    return set(startPoint, point, endPoint, ok);
}

ZcGeCircArc3d& ZcGeCircArc3d::set(const ZcGePoint3d& startPoint, const ZcGePoint3d& point,
                                  const ZcGePoint3d& endPoint, bool& ok) {
    ok = false;
    const ZcGeVector3d a = point - startPoint, b = endPoint - startPoint;
    const ZcGeVector3d n = a.crossProduct(b);
    // n.length() is twice the triangle's area, so divided by the longest side it is the triangle's
    // height over that side. The test rejects points whose height is within the point tolerance,
    // whatever the size of the triangle.
    const double longest = std::max({a.length(), b.length(), (endPoint - point).length()});
    if (longest <= ZcGeContext::gTol.equalPoint() ||
        n.length() <= ZcGeContext::gTol.equalPoint() * longest)
        return *this;
    // Circumcentre: ((|a|^2 b - |b|^2 a) x n) / (2 |n|^2) from startPoint.
    const ZcGeVector3d rel =
        (b * a.lengthSqrd() - a * b.lengthSqrd()).crossProduct(n) / (2.0 * n.lengthSqrd());
    // For the points (1,0,0), (0,1,0), (-1,0,0): a = (-1,1,0), b = (-2,0,0), n = (0,0,2) and rel =
    // (-1,0,0), which gives centre (0,0,0) and radius 1.
    const double radius = rel.length();
    // The negated comparison refuses a NaN radius as well as zero.
    if (!(radius > 0.0) || !std::isfinite(radius)) return *this;
    // Fields are written only from here on, after the checks, so a rejected call leaves the old
    // arc whole.
    mCenter = startPoint + rel;
    mRadius = radius;
    // n is an area, not a direction: a nearly flat arc's is far shorter than
    // the vector tolerance that normal() keeps a short vector by, and kept
    // as it is the arc would have no sweep. Measured about startPoint, the
    // directions lose nothing to the size of site coordinates either.
    mNormal = n / n.length();
    // The reference runs from the centre to startPoint, which puts the start at angle 0. Since n
    // is a x b, going counter-clockwise from there meets point before endPoint; in the example
    // above the end angle is pi.
    mRefVec = -rel / radius;
    mStartAng = 0.0;
    mEndAng = angleOf(b - rel);
    // An end angle of zero would leave an empty sweep, so it becomes a full turn.
    if (mEndAng <= 0.0) mEndAng = kTwoPi;
    ok = true;
    return *this;
}

ZcGeCircArc3d& ZcGeCircArc3d::setCenter(const ZcGePoint3d& center) {
    mCenter = center;
    return *this;
}

ZcGeCircArc3d& ZcGeCircArc3d::setAxes(const ZcGeVector3d& normal, const ZcGeVector3d& refVec) {
    const ZcGeVector3d n = normal.normal();
    // A zero normal gives no plane to work in, so both axes stay as they were.
    if (n.isZeroLength()) return *this;
    mNormal = n;
    // The reference vector is made perpendicular to the normal.
    ZcGeVector3d r = refVec.orthoProject(n);
    // A reference that is zero or parallel to the normal projects to nothing; a perpendicular
    // chosen from the normal stands in for it.
    if (r.isZeroLength()) r = n.perpVector();
    mRefVec = r.normal();
    return *this;
}

ZcGeCircArc3d& ZcGeCircArc3d::setRadius(double radius) {
    mRadius = radius;
    return *this;
}

ZcGeCircArc3d& ZcGeCircArc3d::setAngles(double startAngle, double endAngle) {
    zcge::arcangles::setAngles(startAngle, endAngle, mStartAng, mEndAng);
    return *this;
}

ZcGeCircArc3d& ZcGeCircArc3d::setToComplement() {
    zcge::arcangles::setToComplement(mStartAng, mEndAng);
    return *this;
}

// Counter-clockwise about mNormal: with normal Z and reference X, t = pi/2 gives Y. The result has
// unit length only while the two axes are perpendicular unit vectors.
ZcGeVector3d ZcGeCircArc3d::radial(double t) const {
    return mRefVec * std::cos(t) + mNormal.crossProduct(mRefVec) * std::sin(t);
}

// Inverse of radial(). The length of v and its part along the normal do not affect the angle,
// because both axes lie in the arc's plane.
double ZcGeCircArc3d::angleOf(const ZcGeVector3d& v) const {
    return wrapAngle(
        std::atan2(v.dotProduct(mNormal.crossProduct(mRefVec)), v.dotProduct(mRefVec)));
}

// The start and end angles play no part: this tests the whole disc, less a rim one tolerance wide.
bool ZcGeCircArc3d::isInside(const ZcGePoint3d& point, const ZcGeTol& tol) const {
    return getPlane().isOn(point, tol) && point.distanceTo(mCenter) < mRadius - tol.equalPoint();
}

bool ZcGeCircArc3d::tangent(const ZcGePoint3d& point, ZcGeLine3d& line, const ZcGeTol& tol) const {
    if (!isOn(point, tol)) return false;
    // A quarter turn past the radial direction is the direction in which the parameter grows.
    line.set(point, radial(paramOf(point, tol) + std::numbers::pi / 2));
    return true;
}

// Radius and angles are carried over unchanged, so the plane has to be parallel to the arc's own;
// in a tilted plane the true projection would be an ellipse.
ZcGeCircArc2d ZcGeCircArc3d::toPlane(const ZcGePlane& plane) const {
    ZcGePoint3d o;
    ZcGeVector3d u, v;
    plane.getCoordSystem(o, u, v);
    const ZcGeVector2d ref(mRefVec.dotProduct(u), mRefVec.dotProduct(v));
    // Counter-clockwise about our normal is clockwise in a plane whose normal is opposite.
    const bool clockWise = mNormal.dotProduct(plane.normal()) < 0.0;
    return ZcGeCircArc2d(plane.paramOf(mCenter), mRadius, mStartAng, mEndAng, ref, clockWise);
}

namespace {
// Keeps the candidates that lie on both curves and packs them from p1 on, in candidate order. If
// the first fails and the second passes, the second lands in p1. Outputs beyond intn are not
// written.
void keepCommon(const ZcGeCurve3d& a, const ZcGeCurve3d& b, const ZcGePoint3d* candidates,
                int count, int& intn, ZcGePoint3d& p1, ZcGePoint3d& p2, const ZcGeTol& tol) {
    intn = 0;
    for (int i = 0; i < count; ++i) {
        if (!a.isOn(candidates[i], tol) || !b.isOn(candidates[i], tol)) continue;
        // Two candidates that coincide within tolerance count as one contact.
        if (intn == 1 && candidates[i].isEqualTo(p1, tol)) continue;
        (intn == 0 ? p1 : p2) = candidates[i];
        ++intn;
    }
}

// The crossings of the unbounded line base + t dir with the full circle, in
// the circle's plane (the line is known to lie in it).
int circleLineInPlane(const ZcGePoint3d& center, double radius, const ZcGePoint3d& base,
                      const ZcGeVector3d& dir, ZcGePoint3d out[2], const ZcGeTol& tol) {
    const ZcGeVector3d u = dir.normal();
    // The foot of the perpendicular from the centre onto the line; the crossings lie at equal
    // distances either side of it.
    const ZcGePoint3d foot = base + u * (center - base).dotProduct(u);
    const double h = foot.distanceTo(center);
    // A near tangent, from inside or outside, yields the foot alone, which also keeps two almost
    // equal points from being reported.
    if (std::fabs(h - radius) <= tol.equalPoint()) {
        out[0] = foot;
        return 1;
    }
    if (h > radius) return 0;
    // Half the chord by Pythagoras: radius 5 and h = 3 give 4. The points come out in the order of
    // dir.
    const double half = std::sqrt(radius * radius - h * h);
    out[0] = foot - u * half;
    out[1] = foot + u * half;
    return 2;
}
}  // namespace

bool ZcGeCircArc3d::intersectWith(const ZcGeLinearEnt3d& line, int& intn, ZcGePoint3d& p1,
                                  ZcGePoint3d& p2, const ZcGeTol& tol) const {
    intn = 0;
    const ZcGeVector3d dir = line.direction();
    if (dir.isZeroLength(tol)) return false;
    const ZcGePlane plane = getPlane();
    ZcGePoint3d candidates[2];
    int count = 0;
    // A line parallel to the arc's plane either lies in it and may cross the circle twice, or
    // misses it altogether.
    if (std::fabs(dir.dotProduct(mNormal)) <= tol.equalVector()) {
        if (!plane.isOn(line.pointOnLine(), tol)) return false;  // parallel to the plane, off it
        count = circleLineInPlane(mCenter, mRadius, line.pointOnLine(), dir, candidates, tol);
    } else {
        const ZcGePoint3d base = line.pointOnLine();
        // Solves for the one point where the line pierces the plane. With centre (0,0,0), normal
        // Z, base (3,4,10) and dir (0,0,-1), t = -10 / -1 = 10 and the point is (3,4,0). Whether
        // it is on the arc is left to keepCommon().
        const double t = mNormal.dotProduct(mCenter - base) / mNormal.dotProduct(dir);
        candidates[0] = base + dir * t;
        count = 1;
    }
    keepCommon(*this, line, candidates, count, intn, p1, p2, tol);
    return intn > 0;
}

bool ZcGeCircArc3d::intersectWith(const ZcGeCircArc3d& arc, int& intn, ZcGePoint3d& p1,
                                  ZcGePoint3d& p2, const ZcGeTol& tol) const {
    intn = 0;
    const ZcGePlane plane = getPlane();
    ZcGePoint3d candidates[2];
    int count = 0;
    if (mNormal.isParallelTo(arc.mNormal, tol)) {
        if (!plane.isOn(arc.mCenter, tol)) return false;
        const ZcGeCircArc2d a = toPlane(plane), b = arc.toPlane(plane);
        // Full circles are crossed here and the sweeps are applied later in space, so the
        // clockwise flag and angles from toPlane() do not matter.
        ZcGeCircArc2d fullA(a.center(), a.radius()), fullB(b.center(), b.radius());
        ZcGePoint2d q1, q2;
        int n2 = 0;
        fullA.intersectWith(fullB, n2, q1, q2, tol);
        if (n2 >= 1) candidates[count++] = plane.evalPoint(q1);
        if (n2 >= 2) candidates[count++] = plane.evalPoint(q2);
    } else {
        // The planes meet in a line; its crossings with our circle are the
        // candidates, kept when they lie on the other arc too.
        const ZcGeVector3d dir = mNormal.crossProduct(arc.mNormal);
        const double d1 = mNormal.dotProduct(mCenter.asVector()),
                     d2 = arc.mNormal.dotProduct(arc.mCenter.asVector());
        const double n12 = mNormal.dotProduct(arc.mNormal);
        // base is sought as c1 times one normal plus c2 times the other, satisfying both plane
        // equations. det is not zero because parallel normals took the other branch. Planes z = 2
        // and x = 3 have n12 = 0, so c1 = 2, c2 = 3 and base = (3,0,2).
        const double det = 1.0 - n12 * n12;
        const double c1 = (d1 - d2 * n12) / det, c2 = (d2 - d1 * n12) / det;
        const ZcGePoint3d base = ZcGePoint3d::kOrigin + mNormal * c1 + arc.mNormal * c2;
        count = circleLineInPlane(mCenter, mRadius, base, dir, candidates, tol);
    }
    keepCommon(*this, arc, candidates, count, intn, p1, p2, tol);
    return intn > 0;
}

ZcGePoint3d ZcGeCircArc3d::evalPoint(double param) const {
    return mCenter + radial(param) * mRadius;
}

ZcGePoint3d ZcGeCircArc3d::evalPoint(double param, int numDeriv,
                                     ZcGeVector3dArray& derivatives) const {
    derivatives.removeAll();
    for (int k = 1; k <= numDeriv; ++k)
        derivatives.append(radial(param + k * std::numbers::pi / 2) * mRadius);
    return evalPoint(param);
}

double ZcGeCircArc3d::paramOf(const ZcGePoint3d& point, const ZcGeTol&) const {
    const ZcGeVector3d v = (point - mCenter).orthoProject(mNormal);
    // A point on the arc's axis is equally far from the whole arc, so the start is as good an
    // answer as any.
    if (v.lengthSqrd() == 0.0) return mStartAng;
    // The angle is first expressed as start plus a forward turn, since the sweep may run past 2pi.
    // With a start of 270 degrees, a direction at 45 degrees becomes 270 + 135 = 405.
    return zcge::arcangles::nearestInSweep(*this, point,
                                           mStartAng + wrapAngle(angleOf(v) - mStartAng));
}

ZcGePoint3d ZcGeCircArc3d::closestPointTo(const ZcGePoint3d& point, const ZcGeTol& tol) const {
    return evalPoint(paramOf(point, tol));
}

double ZcGeCircArc3d::length(double fromParam, double toParam, double) const {
    return zcge::arcangles::length(mRadius, fromParam, toParam);
}

double ZcGeCircArc3d::paramAtLength(double datumParam, double length, bool posParamDir,
                                    double) const {
    return zcge::arcangles::paramAtLength(mRadius, datumParam, length, posParamDir);
}

bool ZcGeCircArc3d::isClosed(const ZcGeTol&) const {
    return zcge::arcangles::isFullTurn(mStartAng, mEndAng);
}

bool ZcGeCircArc3d::isPlanar(ZcGePlane& plane, const ZcGeTol&) const {
    plane = getPlane();
    return true;
}

ZcGeCurve3d& ZcGeCircArc3d::reverseParam() {
    // Flipping the normal turns the sense; an angle t becomes -t.
    mNormal = -mNormal;
    zcge::arcangles::reverse(mStartAng, mEndAng);
    return *this;
}

ZcGeEntity3d& ZcGeCircArc3d::transformBy(const ZcGeMatrix3d& m) {
    // Both in-plane axes are mapped before any field is overwritten.
    const ZcGeVector3d r2 = m * mRefVec, q2 = m * mNormal.crossProduct(mRefVec);
    mCenter = m * mCenter;
    // The scale is read from the reference direction alone, so m must scale the arc's plane evenly
    // for the result to be a true circle.
    mRadius *= r2.length();
    // Rebuilding the normal from the mapped axes lets the angles stand even for a mirror: x to -x
    // turns X, Y into -X, Y and the normal Z into -Z.
    const ZcGeVector3d n2 = r2.crossProduct(q2);
    if (!n2.isZeroLength() && !r2.isZeroLength()) {
        mNormal = n2.normal();
        mRefVec = r2.normal();
    }
    return *this;
}

void ZcGeCircArc3d::getSamplePoints(double fromParam, double toParam, double approxEps,
                                    ZcGePoint3dArray& points, ZcGeDoubleArray& params) const {
    // approxEps affects only the number of steps; the samples are then spaced evenly in angle.
    const int n = zcge::arcangles::sampleSteps(mRadius, fromParam, toParam, approxEps);
    zcge::curvecommon::appendEvenSamples(*this, fromParam, toParam, n, points, params);
}
