// Free curves of the element polyline: an arc tangent to the element before
// and the element after it, of a given radius or through a given point.
#include <cmath>
#include <numbers>

#include "../internal/tqplangeom.h"
#include "tqobjects/tqdbpolyline.h"
#include "tqobjects/tqrspolyentitycurve.h"
#include "tqobjects/tqrspolyentitytangent.h"
#include "zrx/db/zdbarc.h"

namespace {

constexpr double kPolylineFreePi = std::numbers::pi;

ZcGePoint3dArray freeCurveThree(const ZcGePoint3d& a, const ZcGePoint3d& b, const ZcGePoint3d& c) {
    ZcGePoint3dArray out;
    out.append(a);
    out.append(b);
    out.append(c);
    return out;
}

// A bulge of magnitude 1 is a half turn. 0.5 passes for a small arc and 1.5 for a great one, while
// exactly 1 passes for neither, because both comparisons are strict.
bool freeHalfTurnOk(double b, bool greatArc) {
    return greatArc ? std::fabs(b) - 1.0 > tqplan::tol() : 1.0 - std::fabs(b) > tqplan::tol();
}

// The direction of travel at a point of the arc through three points.
ZcGeVector3d freeCurveTravelAt(const ZcGePoint3d& s, const ZcGePoint3d& m, const ZcGePoint3d& e,
                               const ZcGePoint3d& at) {
    ZcGePoint3d c;
    double r = 0.0;
    // Without a circle the three points are treated as a straight run, and the travel is that of
    // the chord.
    if (!tqplan::circleThrough(s, m, e, c, r)) return tqplan::unit(e - s);
    // The left normal of the outward radius is the counterclockwise tangent: at (1,0) on a circle
    // around (0,0) it is (0,1). A positive bulge means counterclockwise travel, and otherwise the
    // vector is reversed.
    const ZcGeVector3d ccw = tqplan::left(tqplan::unit(at - c));
    return tqplan::bulge(s, m, e) > 0.0 ? ccw : -ccw;
}

// The arc from a tangent to b along dir at a; false when it does not exist.
bool tangentArc(const TqDbPolyline& pl, const ZcGePoint3d& a, const ZcGePoint3d& b,
                const ZcGeVector3d& dir, ZcGePoint3d& middle, double& radius) {
    ZcDbArc arc;
    pl.getDbArc(arc, a, b, dir, true);
    // Written as a negated comparison so that a radius that is not a number is rejected along with
    // zero. Neither output has been assigned at this point.
    if (!(arc.radius() > 0.0)) return false;
    radius = arc.radius();
    middle = TqDbPolyline::midPoint(arc);
    middle.z = 0.0;
    return true;
}

}  // namespace

// Finds an arc of the given radius that touches both neighbours and returns its start, middle and
// end, or an empty array. The kinds of the neighbours choose one of three constructions: two
// lines, a line and a curve, or two curves. Each one lists candidate contact points, has
// tangentArc build the arc, and returns the first that passes the size and direction checks, so
// the order of the loops decides between several valid arcs.
ZcGePoint3dArray TqDbPolyline::pntOfArc(int prevId, int nextId, int, double radius, bool greatArc,
                                        int turn) const {
    assertReadEnabled();
    const TqRsPolyEntity* prev = find(prevId);
    const TqRsPolyEntity* next = find(nextId);
    if (!prev || !next || !(radius > 0.0)) return {};
    const int pk = prev->type(), nk = next->type();
    if (pk == TqRsPolyEntity::kSpline || nk == TqRsPolyEntity::kSpline) return {};
    // Directions of the neighbours along the chain.
    auto dirOf = [&](const TqRsPolyEntity* e, const ZcGePoint3d& at, bool isPrev) {
        // A line has one direction along its whole length, from its first to its third
        // pass-through point, so the position does not matter; a curve needs the derivative at the
        // contact point.
        if (e->type() == TqRsPolyEntity::kTangent)
            return tqplan::unit(e->passThroughPoint3() - e->passThroughPoint1());
        ZcGeVector3d d(0, 0, 0);
        // Whatever a failed derivAt left in d is replaced by a zero vector.
        if (!derivAt(e, at, isPrev, d)) d = ZcGeVector3d(0, 0, 0);
        return tqplan::unit(d);
    };
    // The arc must leave the previous element and enter the next one in their own directions of
    // travel. An arc that touches both but runs against one of them would make the chain double
    // back at the junction.
    auto ownOk = [&](const ZcGePoint3d& ts, const ZcGePoint3d& m, const ZcGePoint3d& te,
                     const ZcGeVector3d& ds, const ZcGeVector3d& de) {
        return tqplan::codirectional(freeCurveTravelAt(ts, m, te, ts), ds) &&
               tqplan::codirectional(freeCurveTravelAt(ts, m, te, te), de);
    };
    if (pk == TqRsPolyEntity::kTangent && nk == TqRsPolyEntity::kTangent) {
        const ZcGePoint3d p1 = tqplan::flat(prev->passThroughPoint1());
        const ZcGePoint3d n1 = tqplan::flat(next->passThroughPoint1());
        const ZcGePoint3d n3 = tqplan::flat(next->passThroughPoint3());
        const ZcGeVector3d dp = dirOf(prev, p1, true), dn = dirOf(next, n1, false);
        ZcGePoint3d x;
        // Parallel lines have no crossing to measure from, so this construction gives up.
        if (!tqplan::lineLine(p1, dp, n1, dn, x)) return {};
        const ZcGeVector3d a = x - p1, b = x - n1;
        // A defining point on the crossing leaves the angle undefined.
        if (tqplan::unit(a).isZeroLength() || tqplan::unit(b).isZeroLength()) return {};
        // The lines form two wedges at their crossing, z and its supplement, and the arc may sit
        // in either. From the crossing to a contact point the distance is radius / tan(half the
        // wedge): with radius 10 and z = 60 degrees it is 17.32 for the first wedge and 5.77 for
        // the second.
        const double z = tqplan::unit(a).angleTo(tqplan::unit(b));
        for (double half : {z / 2.0, (kPolylineFreePi - z) / 2.0}) {
            const double t = std::tan(half);
            if (!(std::fabs(t) > 0.0)) continue;
            const double k = std::fabs(radius / t);
            // The circle around the crossing cuts each line on both sides of it, so up to four
            // pairs of contact points are tried for one distance.
            const auto ps = tqplan::lineCircle(p1, dp, x, k);
            const auto qs = tqplan::lineCircle(n1, dn, x, k);
            if (ps.empty() || qs.empty()) return {};
            for (const ZcGePoint3d& pj : ps)
                for (const ZcGePoint3d& qi : qs)
                    for (const ZcGeVector3d& dir : {dp, -dp}) {
                        ZcGePoint3d m;
                        double r = 0.0;
                        if (!tangentArc(*this, pj, qi, dir, m, r)) continue;
                        // A pair from the other wedge also yields a tangent arc, but of another
                        // size. At z = 60 degrees and distance 17.32, the points that span the 120
                        // degree wedge give 17.32 * tan(60) = 30 instead of 10 and are dropped
                        // here.
                        if (std::fabs(r - radius) >= tqplan::touchTol(radius)) continue;
                        if (!freeHalfTurnOk(tqplan::bulge(pj, m, qi), greatArc)) continue;
                        if (!ownOk(pj, m, qi, dp, dn)) continue;
                        // The start must lie ahead of the previous line's first point and the end
                        // must lie before the next line's third point. Otherwise trimming to the
                        // contact points would reverse a line.
                        if (!tqplan::codirectional(pj - p1, dp) ||
                            !tqplan::codirectional(n3 - qi, dn))
                            continue;
                        return freeCurveThree(pj, m, qi);
                    }
        }
        return {};
    }
    if (pk == TqRsPolyEntity::kTangent || nk == TqRsPolyEntity::kTangent) {
        const bool prevTangent = pk == TqRsPolyEntity::kTangent;
        const TqRsPolyEntity* line = prevTangent ? prev : next;
        auto* c = static_cast<const TqRsPolyEntityCurve*>(prevTangent ? next : prev);
        const ZcGePoint3d a = tqplan::flat(line->passThroughPoint1());
        const ZcGeVector3d ld = tqplan::flat(line->passThroughPoint3() - line->passThroughPoint1());
        const ZcGePoint3d nc = c->center();
        const double r = c->radius();
        // u points from the line to the circle's centre and picks the side on which the arc is
        // sought. With the centre on the line there is no such side, and the result is empty.
        const ZcGeVector3d u = tqplan::unit(nc - tqplan::footOnLine(a, ld, nc));
        if (u.x == 0.0 && u.y == 0.0) return {};
        // Centres of arcs that touch the line lie on this parallel at distance radius. They must
        // also lie r + radius from the circle's centre for outer contact, or |r - radius| for
        // inner contact: with r = 30 and radius 10 that is 40 or 20.
        const ZcGePoint3d a2 = a + u * radius;
        for (double rr : {r + radius, std::fabs(r - radius)}) {
            for (const ZcGePoint3d& o : tqplan::lineCircle(a2, ld, nc, rr)) {
                // Touching means exactly one common point. Any other count ends the whole search
                // with an empty result, not just this candidate.
                const auto tc = tqplan::circleCircle(o, radius, nc, r);
                const auto tl = tqplan::lineCircle(a, ld, o, radius);
                if (tc.size() != 1 || tl.size() != 1) return {};
                // The start belongs to the previous element and the end to the next, whichever of
                // them is the line; the direction checks below depend on this order.
                const ZcGePoint3d ts = prevTangent ? tl[0] : tc[0];
                const ZcGePoint3d te = prevTangent ? tc[0] : tl[0];
                const ZcGeVector3d ds = dirOf(prev, ts, true), de = dirOf(next, te, false);
                ZcGePoint3d m;
                double rad = 0.0;
                if (!tangentArc(*this, ts, te, ds, m, rad)) continue;
                if (!freeHalfTurnOk(tqplan::bulge(ts, m, te), greatArc)) continue;
                if (!ownOk(ts, m, te, ds, de)) continue;
                return freeCurveThree(ts, m, te);
            }
        }
        return {};
    }
    auto* cp = static_cast<const TqRsPolyEntityCurve*>(prev);
    auto* cn = static_cast<const TqRsPolyEntityCurve*>(next);
    const ZcGePoint3d np = cp->center(), nn = cn->center();
    const double rp = cp->radius(), rn = cn->radius();
    const double bp =
        tqplan::bulge(cp->passThroughPoint1(), cp->passThroughPoint2(), cp->passThroughPoint3());
    // Distances of the arc's centre from the two neighbours' centres: outer contact with both,
    // inner with both, then the two mixed cases. For rp = 20, rn = 30 and radius 10 they are
    // (30,40), (10,20), (10,40) and (30,20). The first fitting arc wins, so reordering the rows
    // can change the result.
    const double pairs[4][2] = {{rp + radius, rn + radius},
                                {std::fabs(rp - radius), std::fabs(rn - radius)},
                                {std::fabs(rp - radius), rn + radius},
                                {rp + radius, std::fabs(rn - radius)}};
    for (const auto& pr : pairs) {
        for (const ZcGePoint3d& o : tqplan::circleCircle(np, pr[0], nn, pr[1])) {
            const auto ts = tqplan::circleCircle(o, radius, np, rp);
            const auto te = tqplan::circleCircle(o, radius, nn, rn);
            if (ts.size() != 1 || te.size() != 1) return {};
            const ZcGeVector3d ds = dirOf(prev, ts[0], true), de = dirOf(next, te[0], false);
            ZcGePoint3d m;
            double rad = 0.0;
            if (!tangentArc(*this, ts[0], te[0], ds, m, rad)) continue;
            const double b = tqplan::bulge(ts[0], m, te[0]);
            if (!freeHalfTurnOk(b, greatArc) || !ownOk(ts[0], m, te[0], ds, de)) continue;
            // The product of the bulges is positive when the arc turns the same way as the
            // previous curve. A turn of 1 demands that, -1 demands the opposite, and other values
            // accept both: bulges 0.4 and 0.5 give 0.2, which passes for 1 and fails for -1.
            if (turn == 1    ? !(bp * b > tqplan::tol())
                : turn == -1 ? !(bp * b < -tqplan::tol())
                             : true)
                continue;
            return freeCurveThree(ts[0], m, te[0]);
        }
    }
    return {};
}

// Finds the arc that touches two lines and whose circle passes through the point. Its centre lies
// on one of the two bisectors at the crossing, so the radius is solved from the point's position
// relative to the previous line: t along it from the crossing and w away from it. An empty result
// means that a neighbour is not a line or that no arc fits.
ZcGePoint3dArray TqDbPolyline::pntOfArc(int prevId, int nextId, const ZcGePoint3d& point) const {
    assertReadEnabled();
    const TqRsPolyEntity* prev = find(prevId);
    const TqRsPolyEntity* next = find(nextId);
    if (!prev || !next || prev->type() != TqRsPolyEntity::kTangent ||
        next->type() != TqRsPolyEntity::kTangent)
        return {};
    const ZcGePoint3d p = tqplan::flat(point);
    const ZcGePoint3d p1 = tqplan::flat(prev->passThroughPoint1());
    const ZcGePoint3d n1 = tqplan::flat(next->passThroughPoint1());
    const ZcGeVector3d dp = tqplan::unit(prev->passThroughPoint3() - prev->passThroughPoint1());
    const ZcGeVector3d dn = tqplan::unit(next->passThroughPoint3() - next->passThroughPoint1());
    ZcGePoint3d x;
    if (!tqplan::lineLine(p1, dp, n1, dn, x)) return {};
    const ZcGePoint3d fp = tqplan::footOnLine(p1, dp, p);
    const double t = tqplan::planDist(x, fp), w = tqplan::planDist(p, fp);
    const ZcGeVector3d ep = tqplan::unit(x - p1), en = tqplan::unit(x - n1);
    if (ep.isZeroLength() || en.isZeroLength()) return {};
    const double h = ep.angleTo(en);
    const ZcGeVector3d m0 = tqplan::unit(ep + en);
    if (m0.isZeroLength()) return {};
    // The second bisector is perpendicular to the first and belongs to the supplementary wedge, so
    // axes and angles must stay paired by index.
    const ZcGeVector3d axes[2] = {m0, tqplan::left(m0)};
    const double angles[2] = {h, kPolylineFreePi - h};
    for (int k = 0; k < 2; ++k) {
        const double tt = std::tan(angles[k] / 2.0);
        // The formula divides by tt, so a wedge without a usable tangent is skipped.
        if (!(std::fabs(tt) > 0.0) || !std::isfinite(tt)) continue;
        // For perpendicular lines tt is 1. A point with t = 2 and w = 1 gives d = 4 and a first
        // radius of 2 + 2 + 1 = 5; the circle around (5,5) does pass through (2,1), as 3 and 4 are
        // the legs of 5.
        const double d = (1.0 - 1.0 / (tt * tt)) * w * w + 2.0 * t * w / tt;
        if (d < 0.0) continue;
        for (double rho :
             {tt * tt * (std::sqrt(d) + t / tt + w), tt * tt * (std::sqrt(d) + t / tt - w)}) {
            if (!(rho > 0.0)) continue;
            // The radii are just candidates. The centre must lie on the bisector at distance rho
            // from the point, and the circle must then touch each line once. In the example above
            // the second radius, 3, fails that test.
            for (const ZcGePoint3d& o : tqplan::lineCircle(x, axes[k], p, rho)) {
                const auto t1 = tqplan::lineCircle(p1, dp, o, rho);
                const auto t2 = tqplan::lineCircle(n1, dn, o, rho);
                if (t1.size() != 1 || t2.size() != 1) continue;
                ZcGePoint3d m;
                double r = 0.0;
                if (!tangentArc(*this, t1[0], t2[0], dp, m, r)) continue;
                if (!tqplan::codirectional(freeCurveTravelAt(t1[0], m, t2[0], t1[0]), dp) ||
                    !tqplan::codirectional(freeCurveTravelAt(t1[0], m, t2[0], t2[0]), dn))
                    continue;
                return freeCurveThree(t1[0], m, t2[0]);
            }
        }
    }
    return {};
}

// Links a finished curve between its neighbours, trims them to its ends and appends it. The caller
// must have set the id, the points and the flags already, because the links copy the id and the
// trimming reads the start and end points. Neither neighbour may be null.
bool TqDbPolyline::addFree(TqRsPolyEntityCurve* c, TqRsPolyEntity* prev, TqRsPolyEntity* next,
                           bool cutCircles) {
    c->m_constraint = TqRsPolyEntity::kFree;
    c->m_entityBefore = prev->m_id;
    c->m_entityAfter = next->m_id;
    prev->m_entityAfter = c->m_id;
    next->m_entityBefore = c->m_id;
    // Marked before the ends are cut: from then on a modified circle is drawn as an arc over its
    // construction circle, and moveGrip keeps the trimmed geometry of most kinds apart from the
    // defining points.
    for (TqRsPolyEntity* n : {prev, next}) {
        if (n->type() == TqRsPolyEntity::kTangent)
            static_cast<TqRsPolyEntityTangent*>(n)->setModified(true);
        else if (n->type() == TqRsPolyEntity::kCurve)
            static_cast<TqRsPolyEntityCurve*>(n)->setModified(true);
    }
    const ZcGePoint3d ts = c->startPoint(), te = c->endPoint();
    auto isCircle = [](TqRsPolyEntity* e) {
        return e->type() == TqRsPolyEntity::kCurve &&
               static_cast<TqRsPolyEntityCurve*>(e)->isCircle();
    };
    // A full circle has no end to trim, so it is opened at the contact point, using the new
    // curve's direction there. Callers that pass false have circles handled like other elements.
    if (cutCircles && isCircle(prev)) {
        ZcGeVector3d d;
        c->getFirstDeriv(ts, d);
        cutCircle(static_cast<TqRsPolyEntityCurve*>(prev), ts, d, true, false);
    } else {
        trimOtherCurveToStart(prev, ts);
    }
    if (cutCircles && isCircle(next)) {
        ZcGeVector3d d;
        c->getFirstDeriv(te, d);
        cutCircle(static_cast<TqRsPolyEntityCurve*>(next), te, d, false, false);
    } else {
        trimOtherCurveToEnd(next, te);
    }
    append(c);
    return true;
}

bool TqDbPolyline::AddFreeCurve1(int prevId, int nextId, int unused, double radius, bool greatArc,
                                 int turn) {
    assertWriteEnabled();
    TqRsPolyEntity* prev = find(prevId);
    TqRsPolyEntity* next = find(nextId);
    if (!prev || !next) return false;
    // The arc is solved before anything is allocated or linked, so a failed search leaves the
    // polyline as it was.
    const ZcGePoint3dArray pts = pntOfArc(prevId, nextId, unused, radius, greatArc, turn);
    if (pts.length() != 3) return false;
    auto* c = new TqRsPolyEntityCurve(this);
    c->m_id = this->nextId();
    c->setCurveConstraint(TqRsPolyEntityCurve::kFreeRadius);
    // Defining and drawn geometry start out equal; later edits may let them differ. Slot 0 of num
    // keeps the radius and slot 2 the requested turn.
    for (auto* set : {&c->editGeometrySet(), &c->editPassThroughSet()}) {
        set->pt[0] = pts[0];
        set->pt[1] = pts[1];
        set->pt[2] = pts[2];
        set->num[0] = radius;
        set->num[2] = static_cast<double>(turn);
    }
    c->setIsGreatePI(greatArc);
    // Bulges below the tolerance count as clockwise, so a nearly straight arc does too.
    c->setIsClockWise(tqplan::bulge(pts[0], pts[1], pts[2]) < tqplan::tol());
    return addFree(c, prev, next, true);
}

bool TqDbPolyline::AddFreeCurve2(int prevId, int nextId, const ZcGePoint3d& point) {
    assertWriteEnabled();
    TqRsPolyEntity* prev = find(prevId);
    TqRsPolyEntity* next = find(nextId);
    if (!prev || !next) return false;
    const ZcGePoint3dArray pts = pntOfArc(prevId, nextId, point);
    if (pts.length() != 3) return false;
    auto* c = new TqRsPolyEntityCurve(this);
    c->m_id = this->nextId();
    c->setCurveConstraint(TqRsPolyEntityCurve::kFreePoint);
    for (auto* set : {&c->editGeometrySet(), &c->editPassThroughSet()}) {
        set->pt[0] = pts[0];
        // The given point takes the place of the computed middle, so the bulge below, and both
        // flags taken from it, describe the path through that point.
        set->pt[1] = point;
        set->pt[2] = pts[2];
    }
    const double b = tqplan::bulge(pts[0], pts[1], pts[2]);
    c->setIsClockWise(b < tqplan::tol());
    // The search by point does not filter by arc size, so the flag is read from the result here,
    // whereas AddFreeCurve1 gets it from its caller.
    c->setIsGreatePI(std::fabs(b) - 1.0 > tqplan::tol());
    return addFree(c, prev, next, false);
}
