/*
 * Models a circular arc as centre, radius, unit reference vector, sense and a start and end angle,
 * and builds, measures, intersects, splits and offsets it. Angles run from the reference vector in
 * the arc's own sense, so the parameter grows along the travel whether the arc is clockwise or
 * not. Two helpers carry this convention: one turns an angle into a direction, the other a
 * direction into an angle, and the sense and reference vector must be set before the latter is
 * used. Angle arithmetic that does not depend on the dimension is delegated to the shared
 * arc-angle functions.
 */
#include "zrx/ge/zcgecircarc2d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "zrx/ge/zcgearcangles.h"
#include "zrx/ge/zcgecurvecommon.h"
#include "zrx/ge/zcgeline2d.h"
#include "zrx/ge/zcgelinearent2d.h"

using zcge::arcangles::kTwoPi;
using zcge::arcangles::wrapAngle;

ZcGeCircArc2d::ZcGeCircArc2d(const ZcGePoint2d& center, double radius) {
    set(center, radius);
}

ZcGeCircArc2d::ZcGeCircArc2d(const ZcGePoint2d& center, double radius, double startAngle,
                             double endAngle, const ZcGeVector2d& refVec, bool isClockWise) {
    set(center, radius, startAngle, endAngle, refVec, isClockWise);
}

ZcGeCircArc2d::ZcGeCircArc2d(const ZcGePoint2d& startPoint, const ZcGePoint2d& point,
                             const ZcGePoint2d& endPoint) {
    set(startPoint, point, endPoint);
}

ZcGeCircArc2d::ZcGeCircArc2d(const ZcGePoint2d& startPoint, const ZcGePoint2d& endPoint,
                             double bulge, bool bulgeFlag) {
    set(startPoint, endPoint, bulge, bulgeFlag);
}

ZcGeCircArc2d& ZcGeCircArc2d::set(const ZcGePoint2d& center, double radius) {
    return set(center, radius, 0.0, kTwoPi, ZcGeVector2d::kXAxis, false);
}

ZcGeCircArc2d& ZcGeCircArc2d::set(const ZcGePoint2d& center, double radius, double startAngle,
                                  double endAngle, const ZcGeVector2d& refVec, bool isClockWise) {
    mCenter = center;
    // A negative radius is taken by its size, and a zero reference vector falls back to the X axis
    // so that the angles still have an origin.
    mRadius = std::fabs(radius);
    mRefVec = refVec.isZeroLength() ? ZcGeVector2d::kXAxis : refVec.normal();
    mClockWise = isClockWise;
    // An end below the start is raised by full turns: 350 to 10 degrees is stored as 350 to 370.
    return setAngles(startAngle, endAngle);
}

ZcGeCircArc2d& ZcGeCircArc2d::set(const ZcGePoint2d& startPoint, const ZcGePoint2d& point,
                                  const ZcGePoint2d& endPoint) {
    bool ok = false;
    return set(startPoint, point, endPoint, ok);
}

ZcGeCircArc2d& ZcGeCircArc2d::set(const ZcGePoint2d& startPoint, const ZcGePoint2d& point,
                                  const ZcGePoint2d& endPoint, bool& ok) {
    // Until the points prove usable, ok stays false and the arc keeps its former values.
    ok = false;
    const ZcGeVector2d a = point - startPoint, b = endPoint - startPoint;
    const double cross = a.crossProduct(b);
    // Collinear when the triangle's height over its longest side is within equalPoint.
    const double longest = std::max({a.length(), b.length(), (endPoint - point).length()});
    if (longest <= ZcGeContext::gTol.equalPoint() ||
        std::fabs(cross) <= ZcGeContext::gTol.equalPoint() * longest)
        return *this;
    // Circumcentre relative to startPoint.
    const double a2 = a.lengthSqrd(), b2 = b.lengthSqrd();
    // For (0,0), (1,1), (2,0) the cross product is -2 and the squared lengths are 2 and 4, giving
    // an offset of (1,0): centre (1,0), radius 1, clockwise.
    const ZcGeVector2d rel((b.y * a2 - a.y * b2) / (2.0 * cross),
                           (a.x * b2 - b.x * a2) / (2.0 * cross));
    mCenter = startPoint + rel;
    mRadius = rel.length();
    mRefVec = ZcGeVector2d::kXAxis;
    // Counter-clockwise when the middle point is to the left of start -> end.
    mClockWise = cross < 0.0;
    // Both angles depend on the reference vector and sense assigned just above. They come back in
    // [0, 2pi), so an end not beyond the start is moved one turn on to keep the sweep positive.
    const double s = directedAngle(startPoint - mCenter);
    double e = directedAngle(endPoint - mCenter);
    if (e <= s) e += kTwoPi;
    mStartAng = s;
    mEndAng = e;
    ok = true;
    return *this;
}

// The bulge is the tangent of a quarter of the sweep, positive for counter-clockwise. From (0,0)
// to (2,0) with bulge 1 the sweep is pi, the radius 1 and the centre (1,0). With bulgeFlag the
// value is the arc's height instead, here also 1. Too short a chord, or a zero or non-finite
// bulge, leaves the arc unchanged.
ZcGeCircArc2d& ZcGeCircArc2d::set(const ZcGePoint2d& startPoint, const ZcGePoint2d& endPoint,
                                  double bulge, bool bulgeFlag) {
    const ZcGeVector2d chord = endPoint - startPoint;
    const double c = chord.length();
    if (c <= ZcGeContext::gTol.equalPoint()) return *this;
    if (bulgeFlag) bulge = 2.0 * bulge / c;  // tan(theta/4) = 2 h / c
    if (bulge == 0.0 || !std::isfinite(bulge)) return *this;
    const double theta = 4.0 * std::atan(std::fabs(bulge));
    const double r = c / (2.0 * std::sin(theta / 2.0));
    const ZcGeVector2d u = chord / c;
    const ZcGeVector2d left = u.perpVector();
    // Signed on purpose: past half a turn the cosine is negative, which puts the centre on the
    // other side of the chord.
    const double d = r * std::cos(theta / 2.0);
    const bool ccw = bulge > 0.0;
    mCenter = startPoint + chord * 0.5 + left * (ccw ? d : -d);
    mRadius = r;
    mRefVec = ZcGeVector2d::kXAxis;
    mClockWise = !ccw;
    mStartAng = directedAngle(startPoint - mCenter);
    // Adding the sweep, rather than measuring the end point's angle, keeps the end above the start
    // without wrapping.
    mEndAng = mStartAng + theta;
    return *this;
}

ZcGeCircArc2d& ZcGeCircArc2d::setCenter(const ZcGePoint2d& center) {
    mCenter = center;
    return *this;
}

ZcGeCircArc2d& ZcGeCircArc2d::setRadius(double radius) {
    mRadius = radius;
    return *this;
}

ZcGeCircArc2d& ZcGeCircArc2d::setAngles(double startAngle, double endAngle) {
    zcge::arcangles::setAngles(startAngle, endAngle, mStartAng, mEndAng);
    return *this;
}

// The angles are kept, so changing the reference vector turns the arc about its centre.
ZcGeCircArc2d& ZcGeCircArc2d::setRefVec(const ZcGeVector2d& refVec) {
    if (!refVec.isZeroLength()) mRefVec = refVec.normal();
    return *this;
}

// A quarter from 0 to pi/2 becomes the three quarters from pi/2 to 2pi, with the same sense.
ZcGeCircArc2d& ZcGeCircArc2d::setToComplement() {
    zcge::arcangles::setToComplement(mStartAng, mEndAng);
    return *this;
}

ZcGeVector2d ZcGeCircArc2d::radial(double t) const {
    // The axis a quarter turn ahead of the reference vector in the direction of travel; negating
    // it for clockwise arcs lets the same cosine and sine serve both senses.
    const ZcGeVector2d q = mClockWise ? -mRefVec.perpVector() : mRefVec.perpVector();
    return mRefVec * std::cos(t) + q * std::sin(t);
}

// The inverse of radial(): projects onto the same two axes, so the length of the vector does not
// matter and the result lies in [0, 2pi).
double ZcGeCircArc2d::directedAngle(const ZcGeVector2d& v) const {
    const ZcGeVector2d q = mClockWise ? -mRefVec.perpVector() : mRefVec.perpVector();
    return wrapAngle(std::atan2(v.dotProduct(q), v.dotProduct(mRefVec)));
}

// Tests against the full circle, whatever the sweep. Points within the tolerance of the
// circumference do not count as inside.
bool ZcGeCircArc2d::isInside(const ZcGePoint2d& point, const ZcGeTol& tol) const {
    return point.distanceTo(mCenter) < mRadius - tol.equalPoint();
}

bool ZcGeCircArc2d::tangent(const ZcGePoint2d& point, ZcGeLine2d& line, const ZcGeTol& tol) const {
    if (!isOn(point, tol)) return false;
    ZcGeVector2dArray d;
    evalPoint(paramOf(point, tol), 1, d);
    // The first derivative is at index 0 and points along the travel, which gives the line its
    // direction.
    line.set(point, d[0].normal());
    return true;
}

namespace {
// Keeps the candidates lying on both entities, in order.
void keepCommon(const ZcGeCurve2d& a, const ZcGeCurve2d& b, const ZcGePoint2d* candidates,
                int count, int& intn, ZcGePoint2d& p1, ZcGePoint2d& p2, const ZcGeTol& tol) {
    // The candidates are computed for full circles and an unbounded line; asking both entities
    // drops those outside an arc's sweep or a bounded line's extent. With one survivor only p1 is
    // written.
    intn = 0;
    for (int i = 0; i < count; ++i) {
        if (!a.isOn(candidates[i], tol) || !b.isOn(candidates[i], tol)) continue;
        (intn == 0 ? p1 : p2) = candidates[i];
        ++intn;
    }
}
}  // namespace

bool ZcGeCircArc2d::intersectWith(const ZcGeLinearEnt2d& line, int& intn, ZcGePoint2d& p1,
                                  ZcGePoint2d& p2, const ZcGeTol& tol) const {
    intn = 0;
    const ZcGeVector2d u = line.direction();
    if (u.isZeroLength(tol)) return false;
    const ZcGePoint2d base = line.pointOnLine();
    const ZcGeVector2d w = mCenter - base;
    // The projection takes the direction as a unit vector; the foot is then the point of the line
    // nearest the centre.
    const double along = w.dotProduct(u);
    const ZcGePoint2d foot = base + u * along;
    const double h = foot.distanceTo(mCenter);
    ZcGePoint2d candidates[2];
    int count = 0;
    // Tangency is tested before crossing, so a line within the tolerance of touching gives one
    // point instead of two nearly equal ones.
    if (std::fabs(h - mRadius) <= tol.equalPoint()) {
        candidates[count++] = foot;  // tangent contact
    } else if (h < mRadius) {
        const double half = std::sqrt(mRadius * mRadius - h * h);
        candidates[count++] = foot - u * half;
        candidates[count++] = foot + u * half;
    }
    keepCommon(*this, line, candidates, count, intn, p1, p2, tol);
    return intn > 0;
}

bool ZcGeCircArc2d::intersectWith(const ZcGeCircArc2d& arc, int& intn, ZcGePoint2d& p1,
                                  ZcGePoint2d& p2, const ZcGeTol& tol) const {
    intn = 0;
    const ZcGeVector2d cc = arc.mCenter - mCenter;
    const double d = cc.length();
    const double r1 = mRadius, r2 = arc.mRadius;
    const double eps = tol.equalPoint();
    if (d <= eps) return false;  // concentric: coincident or apart, never discrete
    const ZcGeVector2d u = cc / d;
    ZcGePoint2d candidates[2];
    int count = 0;
    if (std::fabs(d - (r1 + r2)) <= eps) {
        candidates[count++] = mCenter + u * r1;  // outer tangency
    } else if (std::fabs(d - std::fabs(r1 - r2)) <= eps) {
        // The contact lies on the side of the smaller circle. With radii 1 and 3 and centres 2
        // apart, this circle is the smaller, so the contact is 1 from its centre, away from the
        // other one.
        candidates[count++] = r1 >= r2 ? mCenter + u * r1 : mCenter - u * r1;  // inner tangency
    } else if (d < r1 + r2 && d > std::fabs(r1 - r2)) {
        // Distance from this centre to the common chord. Two radii of 5 with centres 6 apart give
        // a = 3 and half chord h = 4. Clamping at zero keeps rounding from passing a negative
        // value to the square root.
        const double a = (d * d + r1 * r1 - r2 * r2) / (2.0 * d);
        const double h = std::sqrt(std::max(r1 * r1 - a * a, 0.0));
        const ZcGePoint2d m = mCenter + u * a;
        candidates[count++] = m - u.perpVector() * h;
        candidates[count++] = m + u.perpVector() * h;
    }
    keepCommon(*this, arc, candidates, count, intn, p1, p2, tol);
    return intn > 0;
}

ZcGePoint2d ZcGeCircArc2d::evalPoint(double param) const {
    return mCenter + radial(param) * mRadius;
}

ZcGePoint2d ZcGeCircArc2d::evalPoint(double param, int numDeriv,
                                     ZcGeVector2dArray& derivatives) const {
    // Earlier contents are dropped, so the k-th derivative always stands at index k - 1.
    derivatives.removeAll();
    // d/dt radial(t) = radial(t + pi/2) in the arc's own sense.
    for (int k = 1; k <= numDeriv; ++k)
        derivatives.append(radial(param + k * std::numbers::pi / 2) * mRadius);
    return evalPoint(param);
}

double ZcGeCircArc2d::paramOf(const ZcGePoint2d& point, const ZcGeTol&) const {
    const ZcGeVector2d v = point - mCenter;
    if (v.lengthSqrd() == 0.0) return mStartAng;  // the centre: every point is nearest
    // Shifts the angle into the turn that begins at the start, as nearestInSweep requires. On an
    // arc from 350 to 370 degrees, a point at 5 degrees becomes 365 and is found within the sweep.
    return zcge::arcangles::nearestInSweep(*this, point,
                                           mStartAng + wrapAngle(directedAngle(v) - mStartAng));
}

ZcGePoint2d ZcGeCircArc2d::closestPointTo(const ZcGePoint2d& point, const ZcGeTol& tol) const {
    return evalPoint(paramOf(point, tol));
}

double ZcGeCircArc2d::length(double fromParam, double toParam, double) const {
    return zcge::arcangles::length(mRadius, fromParam, toParam);
}

double ZcGeCircArc2d::paramAtLength(double datumParam, double length, bool posParamDir,
                                    double) const {
    return zcge::arcangles::paramAtLength(mRadius, datumParam, length, posParamDir);
}

bool ZcGeCircArc2d::isClosed(const ZcGeTol&) const {
    return zcge::arcangles::isFullTurn(mStartAng, mEndAng);
}

// The same points are run through backwards: a counter-clockwise arc from 0 to 90 degrees becomes
// a clockwise one from 270 to 360, whose start is the former end.
ZcGeCurve2d& ZcGeCircArc2d::reverseParam() {
    mClockWise = !mClockWise;
    zcge::arcangles::reverse(mStartAng, mEndAng);
    return *this;
}

ZcGeEntity2d& ZcGeCircArc2d::transformBy(const ZcGeMatrix2d& m) {
    // Taken before the reference vector is replaced, since both axes must be transformed from the
    // old frame. The angles stay, so parameters still name the corresponding points.
    const ZcGeVector2d q = mClockWise ? -mRefVec.perpVector() : mRefVec.perpVector();
    const ZcGeVector2d r2 = m * mRefVec, q2 = m * q;
    mCenter = m * mCenter;
    // The determinant scales areas, hence the root: doubling both axes gives 4 and doubles the
    // radius. The absolute value covers mirroring, which shows up in the sense below.
    mRadius *= std::sqrt(std::fabs(m.det()));
    if (!r2.isZeroLength()) mRefVec = r2.normal();
    // The sense follows where the quarter-turn axis went.
    mClockWise = r2.crossProduct(q2) < 0.0;
    return *this;
}

void ZcGeCircArc2d::getSamplePoints(double fromParam, double toParam, double approxEps,
                                    ZcGePoint2dArray& points, ZcGeDoubleArray& params) const {
    // Half a turn at radius 1 with a tolerance of 0.5 allows steps of 2pi/3, so two steps are
    // taken.
    const int n = zcge::arcangles::sampleSteps(mRadius, fromParam, toParam, approxEps);
    zcge::curvecommon::appendEvenSamples(*this, fromParam, toParam, n, points, params);
}

// The pieces are new arcs that the caller must delete. They share the reference vector and sense,
// so a parameter means the same point on a piece as on the whole. A parameter before the start
// gives no first piece and a second one equal to the whole arc.
void ZcGeCircArc2d::getSplitCurves(double param, ZcGeCurve2d*& piece1, ZcGeCurve2d*& piece2) const {
    piece1 = nullptr;
    piece2 = nullptr;
    // A parameter within the interval's tolerance of an end leaves that side empty.
    constexpr double kEndSlack = 1e-12;
    if (param > mStartAng + kEndSlack) {
        auto* a = new ZcGeCircArc2d(*this);
        a->mEndAng = std::min(param, mEndAng);
        piece1 = a;
    }
    if (param < mEndAng - kEndSlack) {
        auto* b = new ZcGeCircArc2d(*this);
        b->mStartAng = std::max(param, mStartAng);
        piece2 = b;
    }
}

void ZcGeCircArc2d::getTrimmedOffset(double distance, ZcGeVoidPointerArray& offsetCurveList,
                                     ZcGe::OffsetCrvExtType, const ZcGeTol& tol) const {
    // Right of travel is outward for a counter-clockwise arc.
    const double r = mClockWise ? mRadius - distance : mRadius + distance;
    // An inward offset that uses up the radius adds nothing to the list. A clockwise arc of radius
    // 5 offset by 2 gets radius 3, while offset by 5 it vanishes.
    if (r <= tol.equalPoint()) return;
    auto* arc = new ZcGeCircArc2d(*this);
    arc->mRadius = r;
    // The list holds untyped pointers, so whoever empties it must delete the arc through its curve
    // type.
    offsetCurveList.append(arc);
}
