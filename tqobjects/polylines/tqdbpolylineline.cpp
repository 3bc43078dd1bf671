// Straight elements of the element polyline: fixed by two points or by a
// length along an arc, floating through a point tangent to a curve or
// continuing a neighbour, and free as a common tangent of two curves.
#include <cmath>

#include "../internal/tqplangeom.h"
#include "tqobjects/tqdbpolyline.h"
#include "tqobjects/tqrspolyentitycurve.h"
#include "tqobjects/tqrspolyentityspline.h"
#include "tqobjects/tqrspolyentitytangent.h"
#include "zrx/db/zdbpolyline.h"

// Asks the element itself first, and only when it gives no direction at the point moves one end of
// a copy there and asks again. Callers pass endSide true when the point is or becomes the end of
// the element, false for its start, because that picks the pass-through point moved on the copy. A
// null element or a failed copy gives false.
bool TqDbPolyline::derivAt(const TqRsPolyEntity* e, const ZcGePoint3d& at, bool endSide,
                           ZcGeVector3d& deriv) const {
    if (!e) return false;
    if (e->getFirstDeriv(at, deriv)) return true;
    // Evaluated on a copy: the element itself is left as it is.
    TqRsPolyEntity* copy = copyOf(e, nullptr);
    if (!copy) return false;
    if (endSide)
        copy->setPassThroughPoint3(at);
    else
        copy->setPassThroughPoint1(at);
    const bool ok = copy->getFirstDeriv(at, deriv);
    delete copy;
    return ok;
}

// Looks for a neighbour at the start of the element, then at its end, and ties each one found in
// both directions. The element must already carry its id, since the neighbours store it. A result
// of zero or less means nothing touches there, and the link stays as it was.
void TqDbPolyline::linkByTouchingEnds(TqRsPolyEntity* element) {
    const int before = checkEntityBefore(element, true);
    if (before > 0) {
        element->m_entityBefore = static_cast<unsigned>(before);
        find(before)->m_entityAfter = element->m_id;
    }
    const int after = checkEntityBefore(element, false);
    if (after > 0) {
        element->m_entityAfter = static_cast<unsigned>(after);
        find(after)->m_entityBefore = element->m_id;
    }
}

// The same two points go into both sets: the geometry set holds the element as drawn, which
// neighbours may trim, while the pass-through set keeps the defining points from which
// changeNeighbour and the trim helpers bring an end back.
bool TqDbPolyline::addFixedLine1(const ZcGePoint3d& start, const ZcGePoint3d& end) {
    assertWriteEnabled();
    auto* line = new TqRsPolyEntityTangent(this);
    line->m_id = nextId();
    for (auto* s : {&line->editGeometrySet(), &line->editPassThroughSet()}) {
        s->pt[0] = start;
        s->pt[1] = end;
    }
    linkByTouchingEnds(line);
    append(line);
    return true;
}

// Continues the element in the direction it has at its end. With an end at (10, 0), a derivative
// of (0, 3) and a length of 5, the derivative is scaled to (0, 1) and the line ends at (10, 5). A
// straight neighbour is refused, as is one that gives no direction there.
bool TqDbPolyline::addFixedLine2(int id, double length) {
    assertWriteEnabled();
    TqRsPolyEntity* prev = find(id);
    if (!prev || prev->type() == TqRsPolyEntity::kTangent) return false;
    const ZcGePoint3d j = prev->endPoint();
    ZcGeVector3d d;
    if (!prev->getFirstDeriv(j, d) || d.isZeroLength()) return false;
    auto* line = new TqRsPolyEntityTangent(this);
    line->m_id = nextId();
    const ZcGePoint3d end = j + d.normal() * length;
    for (auto* s : {&line->editGeometrySet(), &line->editPassThroughSet()}) {
        s->pt[0] = j;
        s->pt[1] = end;
    }
    // The start is linked straight to the given element, not searched for by position, so another
    // element touching the same point cannot take its place. Just the end is looked up.
    line->m_entityBefore = static_cast<unsigned>(id);
    prev->m_entityAfter = line->m_id;
    const int after = checkEntityBefore(line, false);
    if (after > 0) {
        line->m_entityAfter = static_cast<unsigned>(after);
        find(after)->m_entityBefore = line->m_id;
    }
    append(line);
    return true;
}

// Finds where a line through the given point touches the circle of the curve and runs the way the
// curve runs. The tangent length is the root of dk² - r²; a circle of that radius about the
// through point cuts the curve's circle at the candidates. For centre (0, 0), radius 3 and point
// (5, 0), q is 16, the length 4 and the candidates are (1.8, 2.4) and (1.8, -2.4). If none fits,
// tangentPoint is left unset.
bool TqDbPolyline::isOkAddFloatingLine1(int id, ZcGePoint3d& tangentPoint,
                                        const ZcGePoint3d& throughPoint, bool after) const {
    assertReadEnabled();
    const TqRsPolyEntity* e = find(id);
    if (!e || e->type() != TqRsPolyEntity::kCurve) return false;
    auto* c = static_cast<const TqRsPolyEntityCurve*>(e);
    const ZcGePoint3d k = c->center();
    const double r = c->radius();
    const ZcGePoint3d t = tqplan::flat(throughPoint);
    const double dk = tqplan::planDist(t, k);
    double q = dk * dk - r * r;
    // Since q is a difference of two squares, its tolerance is taken from the size of those
    // squares. Below the negative tolerance the point lies inside the circle and no tangent
    // exists.
    const double tq = tqplan::touchTol(dk * dk + r * r);
    if (q < -tq) return false;
    std::vector<ZcGePoint3d> candidates;
    if (q <= tq) {
        // A through point on the circle is its own tangent point.
        q = 0.0;
        candidates.push_back(t);
    } else {
        candidates = tqplan::circleCircle(t, std::sqrt(q), k, r);
    }
    bool found = false;
    for (const ZcGePoint3d& x : candidates) {
        ZcGeVector3d d;
        if (!derivAt(c, x, after, d) || d.isZeroLength()) continue;
        // Here the through point and the tangent point coincide, so the line has no direction to
        // compare and the point is accepted as soon as the curve has a direction there.
        if (q == 0.0) {
            tangentPoint = x;
            found = true;
            continue;
        }
        // The vector is taken in travel order: from the curve to the through point when the line
        // follows, from the through point to the curve when it precedes. In the example above, a
        // counter-clockwise curve followed by the line runs along (0.8, 0.6) at (1.8, -2.4), which
        // matches; at (1.8, 2.4) it runs against the line.
        const ZcGeVector3d line = after ? t - x : x - t;
        if (tqplan::codirectional(d, line)) {
            tangentPoint = x;
            found = true;
        }
    }
    return found;
}

// Opens a full circle into an arc between X and the opposite point O, with a middle point a
// quarter turn away. For centre (0, 0), radius 2, X at (2, 0) and a counter-clockwise circle that
// precedes the line, O is (-2, 0) and the middle is (0, -2), so the arc runs O, (0, -2), X.
void TqDbPolyline::trimCircleForLine(TqRsPolyEntityCurve* circle, const ZcGePoint3d& x,
                                     const ZcGeVector3d& lineDir, bool circlePrecedes) {
    const ZcGePoint3d k = circle->center();
    const double r = circle->radius();
    const bool w = circle->isClockWise();
    const ZcGeVector3d u = tqplan::unit(x - k);
    const ZcGePoint3d o = k - u * r;
    const bool plus = circlePrecedes ? w : !w;
    const ZcGePoint3d q = k + (plus ? tqplan::left(u) : -tqplan::left(u)) * r;
    // The direction at X of the circle as it turns, from a half circle O to X.
    ZcDbPolyline half;
    // A bulge is the tangent of a quarter of the swept angle, so a half circle has size 1; it is
    // positive counter-clockwise and negative clockwise.
    half.addVertexAt(0, tqplan::xy(o), w ? -1.0 : 1.0);
    half.addVertexAt(1, tqplan::xy(x));
    ZcGeVector3d test;
    half.getFirstDeriv(tqplan::flat(x), test);
    auto& g = circle->editGeometrySet();
    g.pt[1] = tqplan::codirectional(test, lineDir) ? q : o;
    if (circlePrecedes) {
        g.pt[2] = x;
        // An end shared with another neighbour is kept; a free one goes to O. The unit direction
        // from the centre to that end is stored, because changeNeighbour rebuilds a free end from
        // it when the circle moves or changes its radius: the start from the geometry set's vec,
        // the end from the pass-through set's vec.
        if (circle->entityBefore() == 0) g.pt[0] = o;
        g.vec = tqplan::unit(g.pt[0] - k);
    } else {
        g.pt[0] = x;
        if (circle->entityAfter() == 0) g.pt[2] = o;
        circle->editPassThroughSet().vec = tqplan::unit(g.pt[2] - k);
    }
}

// Everything that can fail is checked before the line is created and the links are written, so a
// false return leaves the polyline unchanged. After that the line is linked, the neighbour is
// trimmed to the tangent point and the line is appended.
bool TqDbPolyline::addFloatingLine1(int id, const ZcGePoint3d& throughPoint, bool after) {
    assertWriteEnabled();
    TqRsPolyEntity* h = find(id);
    ZcGePoint3d x;
    if (!h || !isOkAddFloatingLine1(id, x, throughPoint, after)) return false;
    auto* c = static_cast<TqRsPolyEntityCurve*>(h);
    // The neighbour's far end must give a direction before anything changes.
    ZcGeVector3d farDir;
    const bool circle = c->isCircle();
    // A full circle has no far end to hold on to; trimCircleForLine gives it one later.
    if (!circle) {
        const ZcGePoint3d far = after ? c->startPoint() : c->endPoint();
        if (!derivAt(c, far, !after, farDir) || farDir.isZeroLength()) return false;
    }
    auto* line = new TqRsPolyEntityTangent(this);
    line->m_id = nextId();
    line->m_constraint = TqRsPolyEntity::kFloating;
    line->setLineConstraint(TqRsPolyEntityTangent::kFloatingThroughPoint);
    line->setAfterNeighbour(after);
    // For this constraint slot 2 holds the fixed through point and slot 3 the tangent point,
    // unlike the fixed and free lines, which use slots 0 and 1 for start and end.
    for (auto* s : {&line->editGeometrySet(), &line->editPassThroughSet()}) {
        s->pt[2] = throughPoint;
        s->pt[3] = x;
    }
    if (after) {
        line->m_entityBefore = static_cast<unsigned>(id);
        h->m_entityAfter = line->m_id;
        const int other = checkEntityBefore(line, false);
        // The side away from the neighbour may touch a further element. The neighbour itself is
        // excluded there, or it would be linked at both ends of the line.
        if (other > 0 && other != id) {
            line->m_entityAfter = static_cast<unsigned>(other);
            find(other)->m_entityBefore = line->m_id;
        }
    } else {
        line->m_entityAfter = static_cast<unsigned>(id);
        h->m_entityBefore = line->m_id;
        const int other = checkEntityBefore(line, true);
        if (other > 0 && other != id) {
            line->m_entityBefore = static_cast<unsigned>(other);
            find(other)->m_entityAfter = line->m_id;
        }
    }
    // resolveStep reads this flag on floating elements: when it is set, the newly solved points go
    // to the pass-through set and the trimmed ends of the geometry set are kept.
    c->setModified(true);
    if (circle) {
        const ZcGePoint3d t = tqplan::flat(throughPoint);
        trimCircleForLine(c, x, after ? t - x : x - t, after);
        const bool hasOther = after ? c->entityBefore() != 0 : c->entityAfter() != 0;
        ZcGeVector3d d;
        if (hasOther && c->getFirstDeriv(c->startPoint(), d)) {
            TqRsPolyEntity* hh = c;
            updateSecondPoint(hh, d, true);
        }
    } else {
        TqRsPolyEntity* hh = c;
        if (after) {
            c->setEndPoint(x);
            // The far end stays and the near end has moved, so the middle point is worked out
            // again from the direction taken at the far end beforehand. When the end of the curve
            // is the one kept, that direction is passed reversed, with false.
            updateSecondPoint(hh, farDir, true);
        } else {
            c->setStartPoint(x);
            updateSecondPoint(hh, -farDir, false);
        }
        if (c->curveConstraint() == TqRsPolyEntityCurve::kFloatingRadiusLength) {
            auto& g = c->editGeometrySet();
            // For this constraint num[2] is the arc length, which the trim has changed. The swept
            // angle is four times the arctangent of the bulge: a quarter circle of radius 2 has
            // bulge 0.414, whose arctangent is 0.3927, giving 2 * 0.3927 * 4 = 3.14.
            g.num[2] =
                c->radius() * std::fabs(std::atan(tqplan::bulge(g.pt[0], g.pt[1], g.pt[2]))) * 4.0;
        }
    }
    append(line);
    return true;
}

// Gives the junction and the direction leading away from the neighbour, so the derivative is
// reversed for a line that precedes it. Only a missing element fails; when no direction can be
// had, a zero vector is returned and the caller has to test for it.
bool TqDbPolyline::isOkAddFloatingLine2(int id, double, ZcGePoint3d& junction,
                                        ZcGeVector3d& direction, bool after) const {
    assertReadEnabled();
    const TqRsPolyEntity* e = find(id);
    if (!e) return false;
    junction = after ? e->endPoint() : e->startPoint();
    ZcGeVector3d d(0, 0, 0);
    if (!derivAt(e, junction, after, d)) d = ZcGeVector3d(0, 0, 0);
    direction = after ? d : -d;
    return true;
}

bool TqDbPolyline::addFloatingLine2(int id, double length, bool after) {
    assertWriteEnabled();
    TqRsPolyEntity* e = find(id);
    ZcGePoint3d j;
    ZcGeVector3d d;
    if (!e || e->type() == TqRsPolyEntity::kTangent ||
        !isOkAddFloatingLine2(id, length, j, d, after))
        return false;
    auto* line = new TqRsPolyEntityTangent(this);
    line->m_id = nextId();
    line->m_constraint = TqRsPolyEntity::kFloating;
    line->setLineConstraint(TqRsPolyEntityTangent::kFloatingLength);
    line->setAfterNeighbour(after);
    // Slot 3 holds the junction and vec the way from there to the free end. A line of length 5
    // that precedes an element starting along (1, 0) gets (-5, 0). A zero direction is not
    // normalized.
    const ZcGeVector3d v = d.isZeroLength() ? ZcGeVector3d(0, 0, 0) : d.normal() * length;
    for (auto* s : {&line->editGeometrySet(), &line->editPassThroughSet()}) {
        s->pt[3] = j;
        s->vec = v;
    }
    if (after) {
        line->m_entityBefore = static_cast<unsigned>(id);
        e->m_entityAfter = line->m_id;
    } else {
        line->m_entityAfter = static_cast<unsigned>(id);
        e->m_entityBefore = line->m_id;
    }
    append(line);
    return true;
}

// Returns the tangent point on the first curve, then the one on the second, or an empty array. The
// crossing tangents are tried before the outer ones, and the first pair that both curves run along
// wins.
ZcGePoint3dArray TqDbPolyline::pntOfLine(int idBefore, int idAfter) const {
    assertReadEnabled();
    ZcGePoint3dArray result;
    const TqRsPolyEntity* pe = find(idBefore);
    const TqRsPolyEntity* qe = find(idAfter);
    if (!pe || !qe || pe->type() != TqRsPolyEntity::kCurve || qe->type() != TqRsPolyEntity::kCurve)
        return result;
    auto* p = static_cast<const TqRsPolyEntityCurve*>(pe);
    auto* q = static_cast<const TqRsPolyEntityCurve*>(qe);
    const ZcGePoint3d c1 = p->center(), c2 = q->center();
    const double r1 = p->radius(), r2 = q->radius();
    const double w = tqplan::planDist(c1, c2);
    auto accept = [&](const ZcGePoint3d& a, const ZcGePoint3d& b) {
        // Where the circles touch, both points fall together and no line is left between them.
        // Otherwise the line must agree with the first curve at its end and with the second at its
        // start.
        if (tqplan::planDist(a, b) <= tqplan::tol()) return false;
        const ZcGeVector3d v = tqplan::unit(b - a);
        ZcGeVector3d d1, d2;
        if (!derivAt(p, a, true, d1) || !derivAt(q, b, false, d2)) return false;
        return tqplan::codirectional(d1, v) && tqplan::codirectional(d2, v);
    };
    // Tangent points on a circle seen from an outside point: the through
    // point itself when it lies on the circle.
    auto touching = [](const ZcGePoint3d& f, const ZcGePoint3d& c, double r) {
        const double df = tqplan::planDist(f, c);
        const double q2 = df * df - r * r;
        const double tq = tqplan::touchTol(df * df + r * r);
        if (q2 < -tq) return std::vector<ZcGePoint3d>();
        if (q2 <= tq) return std::vector<ZcGePoint3d>{f};
        return tqplan::circleCircle(f, std::sqrt(q2), c, r);
    };
    if (r1 + r2 > 0.0 && w > tqplan::tol()) {
        // Crossing tangents meet on the line of centres, at the point that divides it in the ratio
        // of the radii. With radii 1 and 3 and centres 8 apart, that is 2 from the first centre.
        const ZcGePoint3d f = c1 + (c2 - c1) * (r1 / (r1 + r2));
        for (const ZcGePoint3d& a : touching(f, c1, r1))
            for (const ZcGePoint3d& b : touching(f, c2, r2))
                if (accept(a, b)) {
                    result.append(a);
                    result.append(b);
                    return result;
                }
    }
    if (w <= tqplan::tol()) return result;
    const double m = std::fabs(r2 - r1);
    std::vector<ZcGeVector3d> dirs;
    if (m <= tqplan::touchTol(w)) {
        // Equal circles: the outer tangents are parallel to the line of centres.
        const ZcGeVector3d n = tqplan::left(tqplan::unit(c2 - c1));
        dirs = {n, -n};
    } else {
        // With the smaller circle inside the larger one, or touching it from within, there is no
        // outer tangent.
        if (m >= w) return result;
        // Shrinking both circles by the smaller radius leaves a tangent from a point to a circle
        // of radius m. For radius 5 at (0, 0) and radius 2 at (5, 0), m is 3, n is 4 and the
        // directions are (0.6, ±0.8), which give (3, 4) and (6.2, 1.6) as one pair.
        const double n = std::sqrt(w * w - m * m);
        const bool first = r1 - r2 > tqplan::tol();
        const ZcGePoint3d centre = first ? c1 : c2;
        for (const ZcGePoint3d& d :
             first ? tqplan::circleCircle(c1, m, c2, n) : tqplan::circleCircle(c2, m, c1, n))
            dirs.push_back(tqplan::unit(d - centre));
    }
    for (const ZcGeVector3d& u : dirs) {
        const ZcGePoint3d a = c1 + u * r1, b = c2 + u * r2;
        if (accept(a, b)) {
            result.append(a);
            result.append(b);
            return result;
        }
    }
    return result;
}

// Used for the curve before a free element. updateSecondPoint then fits the middle point to the
// new ends from the direction at the start.
bool TqDbPolyline::trimOtherCurveToStart(TqRsPolyEntity* e, const ZcGePoint3d& newEnd) {
    // The curve ends at the new point; its start comes back from the element
    // before it (when that one moves with the chain) or from its own defining point.
    e->setEndPoint(newEnd);
    const TqRsPolyEntity* before = find(static_cast<int>(e->entityBefore()));
    e->setStartPoint(before && before->constraint() != TqRsPolyEntity::kFixed
                         ? before->endPoint()
                         : e->passThroughPoint1());
    ZcGeVector3d d;
    if (!derivAt(e, e->startPoint(), false, d) || d.isZeroLength()) return false;
    updateSecondPoint(e, d, true);
    return true;
}

// Counterpart for the curve after a free element: the end is restored and the start is given. The
// direction is again the one at the start, here the new point.
bool TqDbPolyline::trimOtherCurveToEnd(TqRsPolyEntity* e, const ZcGePoint3d& newStart) {
    e->setStartPoint(newStart);
    const TqRsPolyEntity* after = find(static_cast<int>(e->entityAfter()));
    e->setEndPoint(after && after->constraint() != TqRsPolyEntity::kFixed ? after->startPoint()
                                                                          : e->passThroughPoint3());
    ZcGeVector3d d;
    if (!derivAt(e, e->startPoint(), false, d) || d.isZeroLength()) return false;
    updateSecondPoint(e, d, true);
    return true;
}

bool TqDbPolyline::addFreeLine(int idBefore, int idAfter) {
    assertWriteEnabled();
    TqRsPolyEntity* pe = find(idBefore);
    TqRsPolyEntity* qe = find(idAfter);
    if (!pe || !qe || pe->type() != TqRsPolyEntity::kCurve || qe->type() != TqRsPolyEntity::kCurve)
        return false;
    const ZcGePoint3dArray ab = pntOfLine(idBefore, idAfter);
    // The pair is solved before the line is made, so curves without a fitting tangent leave the
    // polyline unchanged.
    if (ab.length() != 2) return false;
    const ZcGePoint3d a = ab[0], b = ab[1];
    auto* line = new TqRsPolyEntityTangent(this);
    line->m_id = nextId();
    line->m_constraint = TqRsPolyEntity::kFree;
    line->setLineConstraint(TqRsPolyEntityTangent::kFreeBetween);
    for (auto* s : {&line->editGeometrySet(), &line->editPassThroughSet()}) {
        s->pt[0] = a;
        s->pt[1] = b;
    }
    line->m_entityBefore = static_cast<unsigned>(idBefore);
    line->m_entityAfter = static_cast<unsigned>(idAfter);
    pe->m_entityAfter = line->m_id;
    qe->m_entityBefore = line->m_id;
    auto* p = static_cast<TqRsPolyEntityCurve*>(pe);
    auto* q = static_cast<TqRsPolyEntityCurve*>(qe);
    p->setModified(true);
    q->setModified(true);
    // A full circle has no ends to restore and is opened at the tangent point; an arc just has its
    // near end moved.
    if (p->isCircle())
        trimCircleForLine(p, a, b - a, true);
    else
        trimOtherCurveToStart(p, a);
    if (q->isCircle())
        trimCircleForLine(q, b, b - a, false);
    else
        trimOtherCurveToEnd(q, b);
    append(line);
    return true;
}
