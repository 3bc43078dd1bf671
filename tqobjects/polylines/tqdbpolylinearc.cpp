// Circular elements of the element polyline: the fixed curves, the solvers
// of floating curves (each hangs on one neighbour and is tangent to it) and
// the operations that add floating curves and trim or cut their neighbour.
#include <cmath>
#include <numbers>

#include "../internal/tqplangeom.h"
#include "tqobjects/tqdbpolyline.h"
#include "tqobjects/tqrspolyentitycurve.h"
#include "tqobjects/tqrspolyentityspline.h"
#include "tqobjects/tqrspolyentitytangent.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbpolyline.h"

namespace {

constexpr double kPolylineArcPi = std::numbers::pi;

// Packs a solution in the order the callers rely on: start, middle, end along the travel. The
// floating adders take an array of any other length as no solution.
ZcGePoint3dArray three(const ZcGePoint3d& a, const ZcGePoint3d& b, const ZcGePoint3d& c) {
    ZcGePoint3dArray out;
    out.append(a);
    out.append(b);
    out.append(c);
    return out;
}

// Tells whether a bulge b fits the wanted size of arc. The bulge is the tangent of a quarter of
// the sweep, so a half circle has 1: a quarter circle gives about 0.414 and fits greatArc false,
// three quarters give about 2.414 and fit greatArc true. An exact half circle fits neither, with
// or without the tolerance.
bool halfTurnOk(double b, bool greatArc, bool withTol = true) {
    const double t = withTol ? tqplan::tol() : 0.0;
    return greatArc ? std::fabs(b) - 1.0 > t : 1.0 - std::fabs(b) > t;
}

// The middle of the arc from a to b tangent to dir at a (atStart) or b; false
// when that arc does not exist.
bool arcMiddle(const TqDbPolyline& pl, const ZcGePoint3d& a, const ZcGePoint3d& b,
               const ZcGeVector3d& dir, bool atStart, ZcGePoint3d& middle) {
    ZcDbArc arc;
    pl.getDbArc(arc, a, b, dir, atStart);
    // Written as a negated test so that a radius that is not a number is refused along with zero.
    if (!(arc.radius() > 0.0)) return false;
    middle = TqDbPolyline::midPoint(arc);
    // The solvers work in plan, so the height that the host arc gives is dropped.
    middle.z = 0.0;
    return true;
}

// The direction of travel at a point of the arc through three points.
ZcGeVector3d travelAt(const ZcGePoint3d& s, const ZcGePoint3d& m, const ZcGePoint3d& e,
                      const ZcGePoint3d& at) {
    ZcGePoint3d c;
    double r = 0.0;
    // Three points on one line have no circle; the chord is then the direction of travel.
    if (!tqplan::circleThrough(s, m, e, c, r)) return tqplan::unit(e - s);
    // The radius to the point, turned a quarter to the left, is the counter-clockwise tangent; a
    // positive bulge keeps it and any other reverses it. On the arc (10,0), (0,10), (-10,0) the
    // travel at (10,0) is (0,1).
    const ZcGeVector3d ccw = tqplan::left(tqplan::unit(at - c));
    return tqplan::bulge(s, m, e) > 0.0 ? ccw : -ccw;
}

// Fills both sets alike, so a new arc starts with its present geometry equal to its defining
// points. Slots 0 to 2 hold start, middle and end; circles use slot 3 for the centre and slot 4
// for a point on the circle.
void storeThree(TqRsPolyEntityCurve* c, const ZcGePoint3d& s, const ZcGePoint3d& m,
                const ZcGePoint3d& e) {
    for (auto* set : {&c->editGeometrySet(), &c->editPassThroughSet()}) {
        set->pt[0] = s;
        set->pt[1] = m;
        set->pt[2] = e;
    }
}

}  // namespace

// ---- fixed curves ---------------------------------------------------------

bool TqDbPolyline::addFixedCurve1(int beforeId, const ZcGePoint3d& start, const ZcGePoint3d& middle,
                                  const ZcGePoint3d& end) {
    assertWriteEnabled();
    auto* c = new TqRsPolyEntityCurve(this);
    c->m_id = nextId();
    storeThree(c, start, middle, end);
    // A beforeId of 0 or less means that the arc follows nothing.
    c->m_entityBefore = beforeId > 0 ? static_cast<unsigned>(beforeId) : 0u;
    if (TqRsPolyEntity* prev = find(beforeId)) prev->m_entityAfter = c->m_id;
    // When an element is found on the side after the arc, both links are written; a link held on
    // one side alone would break the chain for code walking the other way.
    const int after = checkEntityBefore(c, false);
    if (after > 0) {
        c->m_entityAfter = static_cast<unsigned>(after);
        find(after)->m_entityBefore = c->m_id;
    }
    const double b = tqplan::bulge(start, middle, end);
    // The arc (0,0), (5,5), (10,0) has bulge -1, so it counts as clockwise but not as great: a
    // half circle stays below the limit.
    c->setIsGreatePI(std::fabs(b) - 1.0 > tqplan::tol());
    c->setIsClockWise(b < -tqplan::tol());
    append(c);
    return true;
}

// A full circle keeps a centre and a radius in place of three points and is marked as more than a
// half turn. It gets no links here; cutCircle gives it a start, middle and end once a floating arc
// touches it.
bool TqDbPolyline::addFixedCurve2(const ZcGePoint3d& centre, double radius, bool clockwise) {
    assertWriteEnabled();
    // Infinity passes the first comparison, so it needs its own check.
    if (!(radius > 0.0) || !std::isfinite(radius)) return false;
    auto* c = new TqRsPolyEntityCurve(this);
    c->m_id = nextId();
    c->setCurveConstraint(TqRsPolyEntityCurve::kCircleCentreRadius);
    for (auto* set : {&c->editGeometrySet(), &c->editPassThroughSet()}) {
        set->pt[3] = centre;
        set->num[0] = radius;
    }
    c->setIsClockWise(clockwise);
    c->setIsGreatePI(true);
    append(c);
    return true;
}

// The radius is not stored as a number here: the constraint marks the circle as defined by its
// centre and a point on it.
bool TqDbPolyline::addFixedCurve3(const ZcGePoint3d& centre, const ZcGePoint3d& point,
                                  bool clockwise) {
    assertWriteEnabled();
    auto* c = new TqRsPolyEntityCurve(this);
    c->m_id = nextId();
    c->setCurveConstraint(TqRsPolyEntityCurve::kCircleCentrePoint);
    for (auto* set : {&c->editGeometrySet(), &c->editPassThroughSet()}) {
        set->pt[3] = centre;
        set->pt[4] = point;
    }
    c->setIsClockWise(clockwise);
    c->setIsGreatePI(true);
    append(c);
    return true;
}

bool TqDbPolyline::addFixedCurve4(const ZcGePoint3d& start, const ZcGeVector3d& direction,
                                  const ZcGePoint3d& end) {
    assertWriteEnabled();
    ZcGePoint3d middle;
    // Solved before the element is created, so a refusal leaves nothing to delete.
    if (!arcMiddle(*this, start, end, direction, true, middle)) return false;
    auto* c = new TqRsPolyEntityCurve(this);
    c->m_id = nextId();
    storeThree(c, start, middle, end);
    linkByTouchingEnds(c);
    const double b = tqplan::bulge(start, middle, end);
    c->setIsGreatePI(std::fabs(b) - 1.0 > tqplan::tol());
    c->setIsClockWise(b < -tqplan::tol());
    append(c);
    return true;
}

// Mirror of addFixedCurve4: the false passed to arcMiddle says that the direction belongs to the
// second point.
bool TqDbPolyline::addFixedCurve5(const ZcGePoint3d& start, const ZcGePoint3d& end,
                                  const ZcGeVector3d& direction) {
    assertWriteEnabled();
    ZcGePoint3d middle;
    if (!arcMiddle(*this, start, end, direction, false, middle)) return false;
    auto* c = new TqRsPolyEntityCurve(this);
    c->m_id = nextId();
    storeThree(c, start, middle, end);
    linkByTouchingEnds(c);
    const double b = tqplan::bulge(start, middle, end);
    c->setIsGreatePI(std::fabs(b) - 1.0 > tqplan::tol());
    c->setIsClockWise(b < -tqplan::tol());
    append(c);
    return true;
}

bool TqDbPolyline::addFixedCurve6(const ZcGePoint3d& start, const ZcGePoint3d& end, double radius,
                                  bool clockwise) {
    assertWriteEnabled();
    const double chord = tqplan::planDist(start, end);
    // Points closer than the tolerance give no usable chord direction, and a chord longer than the
    // diameter cannot be spanned. The added tolerance lets through a chord that exceeds the
    // diameter by rounding.
    if (!(radius > 0.0) || !std::isfinite(radius) || chord <= tqplan::tol() ||
        chord > 2.0 * radius + tqplan::tol())
        return false;
    // alpha is half the sweep. The ratio is held at 1 because asin has no result above that, which
    // a chord slightly over the diameter would ask for.
    const double alpha = std::asin(std::fmin(chord / (2.0 * radius), 1.0));
    // s is the height of the arc over its chord: the radius less the distance from the centre to
    // the chord. Radius 5 and chord 6 give 3 / 0.75 = 4 for that distance, so s is 1.
    const double s = radius - (chord / 2.0) / std::tan(alpha);
    const ZcGeVector3d n = tqplan::left(tqplan::unit(end - start));
    ZcGePoint3d middle((start.x + end.x) / 2, (start.y + end.y) / 2, (start.z + end.z) / 2);
    // A clockwise arc bulges to the left of its chord. From (0,0) to (6,0) with s = 1 the middle
    // is (3,1) when clockwise and (3,-1) otherwise.
    middle += clockwise ? n * s : -n * s;
    auto* c = new TqRsPolyEntityCurve(this);
    c->m_id = nextId();
    storeThree(c, start, middle, end);
    c->editGeometrySet().num[0] = c->editPassThroughSet().num[0] = radius;
    c->setIsClockWise(clockwise);
    // asin gives at most a quarter turn for alpha, so the sweep cannot pass a half turn.
    c->setIsGreatePI(false);
    linkByTouchingEnds(c);
    append(c);
    return true;
}

bool TqDbPolyline::addFixedCurve7(const ZcGePoint3d& point, const ZcGeVector3d& direction,
                                  double radius, bool clockwise) {
    assertWriteEnabled();
    if (!(radius > 0.0) || !std::isfinite(radius)) return false;
    const ZcGeVector3d d = tqplan::unit(direction);
    if (d.x == 0.0 && d.y == 0.0) return false;
    const ZcGePoint3d p = tqplan::flat(point);
    // A circle through p along d has its centre on the normal at p, one radius away, which leaves
    // one candidate on each side.
    for (const ZcGePoint3d& m : tqplan::lineCircle(p, tqplan::left(d), p, radius)) {
        const ZcGeVector3d u = tqplan::unit(m - p);
        // Leaving p along d, the circle reaches quarter after a quarter turn and far after a half
        // turn, so the sign of their bulge tells the sense. For p (0,0), d (1,0) and radius 5, the
        // centre (0,5) gives quarter (5,5) and far (0,10), which is counter-clockwise; the centre
        // (0,-5) gives the clockwise circle.
        const ZcGePoint3d far = p + u * (2.0 * radius);
        const ZcGePoint3d quarter = m + d * radius;
        const double b = tqplan::bulge(p, quarter, far);
        if ((clockwise && b < tqplan::tol()) || (!clockwise && b >= tqplan::tol())) {
            auto* c = new TqRsPolyEntityCurve(this);
            c->m_id = nextId();
            // Kept as centre and radius, so the point and direction that found the circle are not
            // part of the element afterwards.
            c->setCurveConstraint(TqRsPolyEntityCurve::kCircleCentreRadius);
            for (auto* set : {&c->editGeometrySet(), &c->editPassThroughSet()}) {
                set->pt[3] = m;
                set->num[0] = radius;
            }
            c->setIsClockWise(clockwise);
            c->setIsGreatePI(true);
            append(c);
            return true;
        }
    }
    return false;
}

bool TqDbPolyline::addFixedCurve8(int beforeId, const ZcGePoint3d& end) {
    assertWriteEnabled();
    TqRsPolyEntity* prev = find(beforeId);
    if (!prev) return false;
    const ZcGePoint3d s = prev->endPoint();
    ZcGeVector3d t;
    if (!prev->getFirstDeriv(s, t) || t.isZeroLength()) return false;
    const ZcGeVector3d v = tqplan::flat(end - s);
    // The turn from the chord to the tangent. Negative values beyond the tolerance are lifted by a
    // full turn, so that one formula below serves both sides of the chord.
    double a = std::atan2(t.y, t.x) - std::atan2(v.y, v.x);
    if (a < -tqplan::tol()) a += 2.0 * kPolylineArcPi;
    const double sa = std::sin(a);
    // The end on the line of the tangent gives no arc.
    if (std::fabs(sa) <= 1e-12 || v.length() <= tqplan::tol()) return false;
    // Equals half the chord times the tangent of a/2, and is negative past a half turn, which puts
    // the middle to the right of the chord. From (0,0) to (10,0) with tangent (0,1), sag is 5 and
    // the middle is (5,5); with tangent (0,-1), sag is -5 and the middle is (5,-5). The check
    // above keeps sa from being zero here.
    const double sag = v.length() * 0.5 * (1.0 - std::cos(a)) / sa;
    ZcGePoint3d middle((s.x + end.x) / 2, (s.y + end.y) / 2, (s.z + end.z) / 2);
    middle += tqplan::left(tqplan::unit(v)) * sag;
    auto* c = new TqRsPolyEntityCurve(this);
    c->m_id = nextId();
    storeThree(c, s, middle, end);
    c->m_entityBefore = static_cast<unsigned>(beforeId);
    prev->m_entityAfter = c->m_id;
    const int after = checkEntityBefore(c, false);
    if (after > 0) {
        c->m_entityAfter = static_cast<unsigned>(after);
        find(after)->m_entityBefore = c->m_id;
    }
    const double b = c->bulge();
    c->setIsClockWise(b < -tqplan::tol());
    c->setIsGreatePI(std::fabs(b) - 1.0 > tqplan::tol());
    append(c);
    return true;
}

// ---- floating-curve solvers -----------------------------------------------

ZcGePoint3dArray TqDbPolyline::pntOfArc(int neighbourId, const ZcGePoint3d& point, double radius,
                                        bool greatArc, bool sameSense, bool atEnd) const {
    assertReadEnabled();
    const TqRsPolyEntity* n = find(neighbourId);
    const ZcGePoint3d p = tqplan::flat(point);
    if (!n || !(radius > 0.0)) return {};
    // Completes a solution from a touch point t and the neighbour's direction there. With atEnd
    // the arc runs from t to p and starts along dir; otherwise it runs from p to t and dir is
    // passed reversed for its end. out is written only when the arc has the wanted size.
    auto build = [&](const ZcGePoint3d& t, const ZcGeVector3d& dir, bool withTol,
                     ZcGePoint3dArray& out) {
        ZcGePoint3d m;
        const bool ok =
            atEnd ? arcMiddle(*this, t, p, dir, true, m) : arcMiddle(*this, p, t, -dir, false, m);
        if (!ok) return false;
        const double b = atEnd ? tqplan::bulge(t, m, p) : tqplan::bulge(p, m, t);
        if (!halfTurnOk(b, greatArc, withTol)) return false;
        out = atEnd ? three(t, m, p) : three(p, m, t);
        return true;
    };
    ZcGePoint3dArray out;
    if (n->type() == TqRsPolyEntity::kTangent) {
        const ZcGePoint3d a = tqplan::flat(n->passThroughPoint1()),
                          b = tqplan::flat(n->passThroughPoint3());
        // The neighbour counts as an endless line here, so the touch point may fall outside its
        // present ends.
        const ZcGeVector3d d = tqplan::unit(b - a);
        if (d.x == 0.0 && d.y == 0.0) return {};
        // u points from the line towards p, because the arc has to lie on that side. A point on
        // the line has no side and gives no arc.
        const ZcGeVector3d u = tqplan::unit(p - tqplan::footOnLine(a, d, p));
        if (u.x == 0.0 && u.y == 0.0) return {};
        // The centre is one radius away from both the line and p. With the line on the x axis, p
        // (6,2) and radius 10, the centres are (0,10) and (12,10), touching at (0,0) and (12,0).
        // For an arc that follows a neighbour running in +x, the first is less than a half turn
        // and the second more, so greatArc decides between them.
        for (const ZcGePoint3d& q : tqplan::lineCircle(a + u * radius, d, p, radius)) {
            const auto touch = tqplan::lineCircle(a, d, q, radius);
            // A tangent circle meets the line once; another count leaves no definite touch point.
            if (touch.size() != 1) continue;
            if (build(touch[0], d, true, out)) return out;
        }
        return {};
    }
    if (n->type() != TqRsPolyEntity::kCurve) return {};
    auto* c = static_cast<const TqRsPolyEntityCurve*>(n);
    const ZcGePoint3d nc = c->center();
    const double r = c->radius();
    if (sameSense) {
        // Two circles that touch and turn the same way lie one inside the other, so their centres
        // are the difference of the radii apart: with radii 10 and 4 the new centre is 6 from the
        // old one.
        for (const ZcGePoint3d& q : tqplan::circleCircle(p, radius, nc, std::fabs(radius - r))) {
            const auto touch = tqplan::circleCircle(q, radius, nc, r);
            if (touch.size() != 1) return {};
            ZcGeVector3d t;
            // The touch may lie off the neighbour's present arc, hence derivAt, which can also
            // answer beyond the defining arc.
            if (!derivAt(c, touch[0], atEnd, t) || t.isZeroLength()) continue;
            if (build(touch[0], t, true, out)) return out;
        }
        return {};
    }
    // Turning the opposite way, the circles touch from outside, so no such arc reaches a point
    // inside the neighbour's circle. The centres are the sum of the radii apart, 14 for radii 10
    // and 4.
    if (tqplan::planDist(p, nc) < r) return {};
    for (const ZcGePoint3d& q : tqplan::circleCircle(nc, r + radius, p, radius)) {
        const auto touch = tqplan::circleCircle(q, radius, nc, r);
        if (touch.size() != 1) continue;
        ZcGeVector3d t;
        if (!derivAt(c, touch[0], atEnd, t) || t.isZeroLength()) continue;
        // On this branch the half-turn test runs without the tolerance, so an arc very close to a
        // half circle can still be accepted.
        if (build(touch[0], t, false, out)) return out;
    }
    return {};
}

// Needs nothing but an end point and a direction from the neighbour, so it does not test the
// neighbour's type as the solvers that search for a touch point do.
bool TqDbPolyline::isOkAddFloatingCurve2(int neighbourId, ZcGePoint3d& middle,
                                         const ZcGePoint3d& end, bool atEnd) const {
    assertReadEnabled();
    const TqRsPolyEntity* n = find(neighbourId);
    if (!n) return false;
    const ZcGePoint3d s = atEnd ? n->passThroughPoint3() : n->passThroughPoint1();
    ZcGeVector3d t;
    if (!n->getFirstDeriv(s, t) || t.isZeroLength()) return false;
    ZcGePoint3d m;
    // An end on the neighbour's line gives no arc: refused, nothing written.
    if (atEnd ? !arcMiddle(*this, s, end, t, true, m) : !arcMiddle(*this, end, s, -t, false, m))
        return false;
    middle = m;
    return true;
}

ZcGePoint3dArray TqDbPolyline::pntOfArc(int neighbourId, double radius, double length,
                                        bool clockwise, bool atEnd) const {
    assertReadEnabled();
    const TqRsPolyEntity* n = find(neighbourId);
    if (!n || !(radius > 0.0) || !(length > 0.0)) return {};
    const ZcGePoint3d s = tqplan::flat(atEnd ? n->endPoint() : n->startPoint());
    ZcGeVector3d t;
    if (!n->getFirstDeriv(s, t) || t.isZeroLength()) return {};
    const ZcGeVector3d th = tqplan::unit(t);
    // The arc is solved outward from s, so d points away from the neighbour. A solution in front
    // of the neighbour is turned round when it is packed, to run from g to s.
    const ZcGeVector3d d = atEnd ? th : -th;
    const ZcGeVector3d nn = tqplan::left(th);
    const ZcGePoint3d q1 = s + nn * radius, q2 = s - nn * radius;
    const double theta = length / radius;
    auto accept = [&](const ZcGePoint3d& g, ZcGePoint3dArray& out) {
        ZcGePoint3d m;
        if (!arcMiddle(*this, s, g, d, true, m)) return false;
        // The sense is judged along the travel of the chain and not along d, so clockwise means
        // the same on either side of the neighbour.
        const double b = atEnd ? tqplan::bulge(s, m, g) : tqplan::bulge(g, m, s);
        if (clockwise ? !(b < -tqplan::tol()) : !(b > tqplan::tol())) return false;
        out = atEnd ? three(s, m, g) : three(g, m, s);
        return true;
    };
    ZcGePoint3dArray out;
    // At a half turn the end tangents are parallel and the tangent length used further down has no
    // finite value, so this case is solved on its own. From s (0,0) along +x with radius 10, the
    // counter-clockwise arc behind a neighbour ends at (0,20) with its middle at (10,10).
    if (std::fabs(kPolylineArcPi - theta) < tqplan::tol()) {
        // A half circle: the far end lies across either circle.
        // The tangent at S is parallel to the bisector of the chord, so the
        // middle is taken directly: a quarter turn from S along D.
        for (const ZcGePoint3d& g : {s + nn * (2.0 * radius), s - nn * (2.0 * radius)}) {
            const ZcGePoint3d m = s + (g - s) * 0.5 + d * radius;
            const double b = atEnd ? tqplan::bulge(s, m, g) : tqplan::bulge(g, m, s);
            if (clockwise ? b < -tqplan::tol() : b > tqplan::tol())
                return atEnd ? three(s, m, g) : three(g, m, s);
        }
        return {};
    }
    double k = 0.0;
    ZcGePoint3d v;
    // v is where the two end tangents cross and k is the distance from there to either end of the
    // arc. Radius 10 and length 15.708 make a quarter turn: from s (0,0) along +x, k is 10, v is
    // (10,0) and the far ends are (10,10) and (10,-10), one for each centre.
    if (theta < kPolylineArcPi) {
        k = radius * std::tan(theta / 2.0);
        v = atEnd ? s + th * k : s - th * k;
    } else {
        // Past a half turn the tangents cross behind s. For three quarters of a turn in the same
        // example v is (-10,0), and the far ends are (-10,10) and (-10,-10).
        k = radius * std::tan(kPolylineArcPi - theta / 2.0);
        v = atEnd ? s - th * k : s + th * k;
    }
    k = std::fabs(k);
    for (const ZcGePoint3d& q : {q1, q2})
        for (const ZcGePoint3d& g : tqplan::circleCircle(v, k, q, radius)) {
            // Both circles also pass through s itself, which would be an arc of no length.
            if (g.isEqualTo(s) || tqplan::planDist(g, s) <= tqplan::touchTol(radius)) continue;
            if (accept(g, out)) return out;
        }
    return {};
}

ZcGePoint3dArray TqDbPolyline::pntOfArc(int neighbourId, const ZcGePoint3d& point,
                                        const ZcGeVector3d& direction, bool atEnd) const {
    assertReadEnabled();
    const TqRsPolyEntity* n = find(neighbourId);
    const ZcGePoint3d p = tqplan::flat(point);
    const ZcGeVector3d v = tqplan::unit(direction);
    if (!n || (v.x == 0.0 && v.y == 0.0)) return {};
    auto tryTouch = [&](const ZcGePoint3d& t, ZcGePoint3dArray& out) {
        ZcGePoint3d m;
        if (atEnd ? !arcMiddle(*this, t, p, -v, false, m) : !arcMiddle(*this, p, t, v, true, m))
            return false;
        const ZcGeVector3d own = atEnd ? travelAt(t, m, p, t) : travelAt(p, m, t, t);
        ZcGeVector3d nd;
        if (!derivAt(n, t, atEnd, nd) || nd.isZeroLength()) return false;
        // Being parallel at the touch is not enough: both have to run the same way there, or the
        // path would turn back on itself.
        if (!tqplan::codirectional(own, nd)) return false;
        out = atEnd ? three(t, m, p) : three(p, m, t);
        return true;
    };
    ZcGePoint3dArray out;
    if (n->type() == TqRsPolyEntity::kTangent) {
        const ZcGePoint3d a = tqplan::flat(n->passThroughPoint1()),
                          b = tqplan::flat(n->passThroughPoint3());
        ZcGePoint3d x;
        // When the neighbour is parallel to the direction at p, the two tangents do not cross and
        // this construction has no answer.
        if (!tqplan::lineLine(a, b - a, p, v, x)) return {};
        // Both tangents from one point to a circle are equally long, so the touch is as far from x
        // as p is. With the neighbour running in +x on the x axis, p (10,10) and v (0,1) at the
        // arc's end, x is (10,0) and the candidates are (0,0) and (20,0). The arc from (0,0) fits;
        // the one from (20,0) would set out in -x, and tryTouch refuses it.
        for (const ZcGePoint3d& t : tqplan::lineCircle(a, b - a, x, tqplan::planDist(x, p)))
            if (tryTouch(t, out)) return out;
        return {};
    }
    if (n->type() != TqRsPolyEntity::kCurve) return {};
    auto* c = static_cast<const TqRsPolyEntityCurve*>(n);
    const ZcGePoint3d nc = c->center();
    const double r = c->radius();
    const ZcGeVector3d nv = tqplan::left(v);
    // The centre o lies on the normal at p. h is p shifted along that normal by the neighbour's
    // radius, and a centre as far from h as from nc makes the two circles touch; one h is tried on
    // each side. With nc (0,0), r 5, p (10,5) and v (1,0), h (10,10) gives o (10,0): 5 from p, 10
    // from nc, touching at (5,0).
    for (const ZcGePoint3d& h : tqplan::lineCircle(p, nv, p, r)) {
        const ZcGePoint3d mid = h + (nc - h) * 0.5;
        ZcGePoint3d o;
        // When the bisector is parallel to the normal there is no centre for this h, but the other
        // one may still have one.
        if (!tqplan::lineLine(mid, tqplan::left(nc - h), p, nv, o)) continue;
        const auto touch = tqplan::circleCircle(o, tqplan::planDist(o, p), nc, r);
        if (touch.size() != 1) continue;
        if (tryTouch(touch[0], out)) return out;
    }
    return {};
}

// ---- floating curves ------------------------------------------------------

void TqDbPolyline::cutCircle(TqRsPolyEntityCurve* circle, const ZcGePoint3d& touch,
                             const ZcGeVector3d& newDir, bool atEnd, bool recomputeKept) {
    const ZcGePoint3d nc = circle->center();
    const double r = circle->radius();
    const bool cw = circle->isClockWise();
    const ZcGePoint3d t = tqplan::flat(touch);
    const ZcGeVector3d u = tqplan::unit(t - nc);
    const ZcGePoint3d b = nc - u * r;
    // q points to the middle of the half circle that the circle's own sense runs through: from b
    // to t with atEnd, from t to b otherwise.
    const ZcGeVector3d q = (atEnd == cw) ? tqplan::left(u) : -tqplan::left(u);
    // Laid out as a host polyline just to read the travel direction at the touch; a bulge of 1 or
    // -1 is a half circle.
    ZcDbPolyline half;
    if (atEnd) {
        half.addVertexAt(0, tqplan::xy(b), cw ? -1.0 : 1.0);
        half.addVertexAt(1, tqplan::xy(t));
    } else {
        half.addVertexAt(0, tqplan::xy(t), cw ? -1.0 : 1.0);
        half.addVertexAt(1, tqplan::xy(b));
    }
    ZcGeVector3d d1;
    half.getFirstDeriv(t, d1);
    auto& g = circle->editGeometrySet();
    // If the new curve runs against that direction, the middle goes to the other half, so that the
    // path does not turn back at the touch. For centre (0,0), radius 10, touch (10,0) and a
    // counter-clockwise circle cut at its end, the middle is (0,-10) when the new curve leaves in
    // +y and (0,10) when it leaves in -y.
    g.pt[1] = tqplan::codirectional(newDir, d1) ? nc + q * r : nc - q * r;
    // updateSecondPoint takes a reference to a base-class pointer, which cannot bind to the
    // derived pointer, so a variable of that type is needed.
    TqRsPolyEntity* self = circle;
    if (atEnd) {
        g.pt[2] = t;
        // With nothing before it, the circle becomes the half from b to the touch. Otherwise its
        // start stays, the piece is in general no half circle, and the middle just set has to be
        // worked out again from the direction at the start.
        if (circle->entityBefore() == 0) {
            g.pt[0] = b;
        } else if (recomputeKept) {
            ZcGeVector3d d;
            if (circle->getFirstDeriv(g.pt[0], d)) updateSecondPoint(self, d, true);
        }
        circle->editGeometrySet().vec = tqplan::unit(circle->geometrySet().pt[0] - nc);
    } else {
        g.pt[0] = t;
        if (circle->entityAfter() == 0) {
            g.pt[2] = b;
        } else if (recomputeKept) {
            ZcGeVector3d d;
            if (circle->getFirstDeriv(g.pt[0], d)) updateSecondPoint(self, d, true);
        }
        circle->editPassThroughSet().vec = tqplan::unit(circle->geometrySet().pt[2] - nc);
    }
}

bool TqDbPolyline::AddFloatingCurve1(int neighbourId, const ZcGePoint3d& point, double radius,
                                     bool greatArc, bool sameSense, bool atEnd) {
    assertWriteEnabled();
    TqRsPolyEntity* n = find(neighbourId);
    if (!n || (atEnd ? n->entityAfter() : n->entityBefore()) != 0) return false;
    const ZcGePoint3dArray pts = pntOfArc(neighbourId, point, radius, greatArc, sameSense, atEnd);
    if (pts.length() != 3) return false;
    auto* c = new TqRsPolyEntityCurve(this);
    c->m_id = nextId();
    c->m_constraint = TqRsPolyEntity::kFloating;
    c->setCurveConstraint(TqRsPolyEntityCurve::kFloatingPointRadius);
    c->setAfterNeighbour(atEnd);
    storeThree(c, pts[0], pts[1], pts[2]);
    const double b = tqplan::bulge(pts[0], pts[1], pts[2]);
    // What num[2] holds depends on the curve constraint: here it is the sense, 1 or -1, while
    // AddFloatingCurve3 keeps the length in it.
    for (auto* set : {&c->editGeometrySet(), &c->editPassThroughSet()}) {
        set->num[0] = radius;
        set->num[1] = b;
        set->num[2] = sameSense ? 1.0 : -1.0;
    }
    c->setIsGreatePI(std::fabs(b) - 1.0 > tqplan::tol());
    if (n->type() == TqRsPolyEntity::kCurve) {
        const bool ncw = static_cast<TqRsPolyEntityCurve*>(n)->isClockWise();
        // Beside a curve the sense follows from the neighbour and sameSense; a straight neighbour
        // has none, so the sign of the bulge decides below.
        c->setIsClockWise(sameSense ? ncw : !ncw);
    } else {
        c->setIsClockWise(b < -tqplan::tol());
    }
    // The neighbour's staying end must give a direction before anything changes.
    ZcGeVector3d stay;
    auto* nc = n->type() == TqRsPolyEntity::kCurve ? static_cast<TqRsPolyEntityCurve*>(n) : nullptr;
    // A full circle has no staying end to read; cutCircle works out its new ends.
    if (nc && !nc->isCircle()) {
        if (!n->getFirstDeriv(atEnd ? n->startPoint() : n->endPoint(), stay) ||
            stay.isZeroLength()) {
            // The arc is neither linked nor in the list yet, so deleting it undoes the whole
            // attempt.
            delete c;
            return false;
        }
    }
    finishFloating(c, n, atEnd, true, stay);
    return true;
}

bool TqDbPolyline::AddFloatingCurve2(int neighbourId, ZcGePoint3d& end, bool atEnd) {
    assertWriteEnabled();
    TqRsPolyEntity* n = find(neighbourId);
    if (!n || (atEnd ? n->entityAfter() : n->entityBefore()) != 0) return false;
    ZcGePoint3d middle;
    if (!isOkAddFloatingCurve2(neighbourId, middle, end, atEnd)) return false;
    const ZcGePoint3d s = atEnd ? n->endPoint() : n->startPoint();
    auto* c = new TqRsPolyEntityCurve(this);
    c->m_id = nextId();
    c->m_constraint = TqRsPolyEntity::kFloating;
    c->setCurveConstraint(TqRsPolyEntityCurve::kFloatingEndPoint);
    c->setAfterNeighbour(atEnd);
    if (atEnd)
        storeThree(c, s, middle, end);
    else
        storeThree(c, end, middle, s);
    const double b = c->bulge();
    c->setIsGreatePI(std::fabs(b) - 1.0 > tqplan::tol());
    c->setIsClockWise(b < -tqplan::tol());
    // The arc begins at the neighbour's own end, so the neighbour is not trimmed and the empty
    // direction is not read.
    finishFloating(c, n, atEnd, false, ZcGeVector3d());
    return true;
}

bool TqDbPolyline::AddFloatingCurve3(int neighbourId, double radius, double length, bool clockwise,
                                     bool atEnd) {
    assertWriteEnabled();
    if (!(radius > 0.0) || !(length > 0.0)) return false;
    TqRsPolyEntity* n = find(neighbourId);
    if (!n || (atEnd ? n->entityAfter() : n->entityBefore()) != 0) return false;
    const ZcGePoint3dArray pts = pntOfArc(neighbourId, radius, length, clockwise, atEnd);
    if (pts.length() != 3) return false;
    auto* c = new TqRsPolyEntityCurve(this);
    c->m_id = nextId();
    c->m_constraint = TqRsPolyEntity::kFloating;
    c->setCurveConstraint(TqRsPolyEntityCurve::kFloatingRadiusLength);
    c->setAfterNeighbour(atEnd);
    storeThree(c, pts[0], pts[1], pts[2]);
    for (auto* set : {&c->editGeometrySet(), &c->editPassThroughSet()}) {
        set->num[0] = radius;
        set->num[2] = length;
    }
    const double b = tqplan::bulge(pts[0], pts[1], pts[2]);
    c->setIsGreatePI(std::fabs(b) - 1.0 > tqplan::tol());
    c->setIsClockWise(clockwise);
    // Links just the neighbour that carries the arc; unlike finishFloating, it does not look for
    // an element at the far end. The neighbour's points stay, since the arc was solved from its
    // present end.
    if (atEnd) {
        c->m_entityBefore = static_cast<unsigned>(neighbourId);
        n->m_entityAfter = c->m_id;
    } else {
        c->m_entityAfter = static_cast<unsigned>(neighbourId);
        n->m_entityBefore = c->m_id;
    }
    append(c);
    return true;
}

bool TqDbPolyline::AddFloatingCurve4(int neighbourId, const ZcGePoint3d& point,
                                     const ZcGeVector3d& direction, bool atEnd) {
    assertWriteEnabled();
    TqRsPolyEntity* n = find(neighbourId);
    if (!n || (atEnd ? n->entityAfter() : n->entityBefore()) != 0) return false;
    const ZcGePoint3dArray pts = pntOfArc(neighbourId, point, direction, atEnd);
    if (pts.length() != 3) return false;
    auto* c = new TqRsPolyEntityCurve(this);
    c->m_id = nextId();
    c->m_constraint = TqRsPolyEntity::kFloating;
    c->setCurveConstraint(TqRsPolyEntityCurve::kFloatingPointDirection);
    c->setAfterNeighbour(atEnd);
    storeThree(c, pts[0], pts[1], pts[2]);
    c->editGeometrySet().vec = c->editPassThroughSet().vec = direction;
    const double b = tqplan::bulge(pts[0], pts[1], pts[2]);
    c->setIsGreatePI(std::fabs(b) - 1.0 > tqplan::tol());
    c->setIsClockWise(b < -tqplan::tol());
    ZcGeVector3d stay;
    auto* nc = n->type() == TqRsPolyEntity::kCurve ? static_cast<TqRsPolyEntityCurve*>(n) : nullptr;
    if (nc && !nc->isCircle() &&
        (!n->getFirstDeriv(atEnd ? n->startPoint() : n->endPoint(), stay) || stay.isZeroLength()))
        stay = ZcGeVector3d(0, 0, 0);
    finishFloating(c, n, atEnd, true, stay);
    return true;
}

void TqDbPolyline::finishFloating(TqRsPolyEntityCurve* c, TqRsPolyEntity* n, bool atEnd,
                                  bool trimNeighbour, const ZcGeVector3d& stay) {
    if (atEnd) {
        c->m_entityBefore = n->m_id;
        n->m_entityAfter = c->m_id;
        const int far = checkEntityBefore(c, false);
        // The neighbour may also be what is found at the arc's far end; it is not linked a second
        // time on that side.
        if (far > 0 && far != static_cast<int>(n->m_id)) {
            c->m_entityAfter = static_cast<unsigned>(far);
            find(far)->m_entityBefore = c->m_id;
        }
    } else {
        c->m_entityAfter = n->m_id;
        n->m_entityBefore = c->m_id;
        const int far = checkEntityBefore(c, true);
        if (far > 0 && far != static_cast<int>(n->m_id)) {
            c->m_entityBefore = static_cast<unsigned>(far);
            find(far)->m_entityAfter = c->m_id;
        }
    }
    if (trimNeighbour) {
        const ZcGePoint3d newStart = c->startPoint(), newEnd = c->endPoint();
        if (n->type() == TqRsPolyEntity::kTangent) {
            auto* t = static_cast<TqRsPolyEntityTangent*>(n);
            // The touch lies on the neighbour's line, so moving this one end lengthens or shortens
            // the line without turning it.
            if (atEnd)
                t->setEndPoint(newStart);
            else
                t->setStartPoint(newEnd);
            t->setModified(true);
        } else if (n->type() == TqRsPolyEntity::kCurve) {
            auto* nc = static_cast<TqRsPolyEntityCurve*>(n);
            nc->setModified(true);
            if (nc->isCircle()) {
                const ZcGePoint3d touch = atEnd ? newStart : newEnd;
                ZcGeVector3d d2;
                c->getFirstDeriv(touch, d2);
                cutCircle(nc, touch, d2, atEnd, true);
            } else if (!stay.isZeroLength()) {
                TqRsPolyEntity* self = nc;
                if (atEnd) {
                    // The touch lies on the neighbour's circle, but the old middle may now fall
                    // beyond the new end. It is worked out again from the direction at the staying
                    // end, which was read before this move.
                    nc->setEndPoint(newStart);
                    updateSecondPoint(self, stay, true);
                } else {
                    nc->setStartPoint(newEnd);
                    updateSecondPoint(self, -stay, false);
                }
                // An arc defined by radius and length needs its stored length renewed after
                // trimming. Four times the arc tangent of the bulge is the sweep: radius 10 and a
                // bulge of 0.414 give 10 * 1.571, about 15.71.
                if (nc->curveConstraint() == TqRsPolyEntityCurve::kFloatingRadiusLength) {
                    auto& g = nc->editGeometrySet();
                    g.num[2] = nc->radius() *
                               std::fabs(std::atan(tqplan::bulge(g.pt[0], g.pt[1], g.pt[2]))) * 4.0;
                }
            }
        }
    }
    append(c);
}
