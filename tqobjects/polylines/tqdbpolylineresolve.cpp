// Neighbour re-solving of the element polyline: after an element moved, the
// floating elements that hang on it keep their tangency, free elements are
// solved again between their neighbours and trimmed curves follow.
#include <cmath>

#include "../internal/tqplangeom.h"
#include "tqobjects/tqdbpolyline.h"
#include "tqobjects/tqrspolyentitycurve.h"
#include "tqobjects/tqrspolyentityspline.h"
#include "tqobjects/tqrspolyentitytangent.h"

namespace {

// Accepts null and answers false. changeNeighbour branches on it, because the free end of a full
// circle is rebuilt from the centre and a stored direction instead of a pass-through point.
bool isFullCircle(const TqRsPolyEntity* e) {
    return e && e->type() == TqRsPolyEntity::kCurve &&
           static_cast<const TqRsPolyEntityCurve*>(e)->isCircle();
}

// True when the element hangs on the one before it, false when it hangs on the one after it.
// Splines carry no such flag here and count as following.
bool flagOf(const TqRsPolyEntity* e) {
    if (e->type() == TqRsPolyEntity::kTangent)
        return static_cast<const TqRsPolyEntityTangent*>(e)->isAfterNeighbour();
    if (e->type() == TqRsPolyEntity::kCurve)
        return static_cast<const TqRsPolyEntityCurve*>(e)->isAfterNeighbour();
    return true;
}

// Tells whether a neighbour has trimmed the element, in which case resolveStep keeps its drawn
// ends apart from the newly solved points. Splines report false.
bool modifiedOf(const TqRsPolyEntity* e) {
    if (e->type() == TqRsPolyEntity::kTangent)
        return static_cast<const TqRsPolyEntityTangent*>(e)->isModified();
    if (e->type() == TqRsPolyEntity::kCurve)
        return static_cast<const TqRsPolyEntityCurve*>(e)->isModified();
    return false;
}

// The defining point at the end away from the neighbour the element hangs on. It stays put while
// the tangent end is solved again. The element must not be null.
ZcGePoint3d farPoint(const TqRsPolyEntity* e) {
    return flagOf(e) ? e->passThroughPoint3() : e->passThroughPoint1();
}

// The sign tells which way the untrimmed arc turns and the size how far: 1 is a half circle, and a
// three-quarter circle gives about 2.41. Callers take it before and after a change to see whether
// the arc has turned over.
double passBulge(const TqRsPolyEntityCurve* c) {
    return tqplan::bulge(c->passThroughPoint1(), c->passThroughPoint2(), c->passThroughPoint3());
}

}  // namespace

// Carries a move of element id over to the element after it. Ends of that neighbour lying at the
// old position are shifted by the offset first; a floating neighbour is then also solved again to
// stay tangent. Fixed and free neighbours are done after the shift. False means there is no
// neighbour or it could not be solved.
bool TqDbPolyline::reBuildRightSegment(int id, const ZcGePoint3d& point,
                                       const ZcGeVector3d& offset) {
    assertWriteEnabled();
    TqRsPolyEntity* m = find(id);
    TqRsPolyEntity* n = m ? find(static_cast<int>(m->entityAfter())) : nullptr;
    if (!m || !n) return false;
    auto* nc = n->type() == TqRsPolyEntity::kCurve ? static_cast<TqRsPolyEntityCurve*>(n) : nullptr;
    // Taken before any point moves, because the checks below compare the new bulge with it.
    const double b0 = nc ? passBulge(nc) : 0.0;
    if (n->passThroughPoint1().isEqualTo(point)) {
        n->setPassThroughPoint1(point + offset);
        n->setStartPoint(point + offset);
    }
    if (n->passThroughPoint3().isEqualTo(point)) {
        n->setPassThroughPoint3(point + offset);
        n->setEndPoint(point + offset);
    }
    if (nc && n->constraint() == TqRsPolyEntity::kFixed) {
        // A negative product means the bulge changed sign: 0.4 before and -0.5 after gives -0.2,
        // so the arc now bends to the other side and its direction flag has to follow. The
        // tolerance keeps nearly straight arcs from flipping on rounding.
        if (passBulge(nc) * b0 < -tqplan::tol()) nc->setIsClockWise(!nc->isClockWise());
    }
    if (n->constraint() != TqRsPolyEntity::kFloating) return true;
    if (n->type() == TqRsPolyEntity::kTangent) {
        const ZcGePoint3d j = m->endPoint();
        ZcGeVector3d d;
        if (!derivAt(m, j, true, d) || d.isZeroLength()) return false;
        d = d.normal();
        // The length is read before the ends are written, so the setters below cannot affect it.
        // With the junction at (4, 0), direction (0, 1) and length 3, the line then ends at (4,
        // 3).
        const double len = n->length();
        n->setStartPoint(j);
        n->setPassThroughPoint1(j);
        n->setEndPoint(j + d * len);
        n->setPassThroughPoint3(j + d * len);
        return true;
    }
    if (nc) {
        if (nc->curveConstraint() == TqRsPolyEntityCurve::kFloatingRadiusLength) {
            // Radius, length and turning direction are kept and the three points are computed anew
            // from the neighbour. Anything but three points means no solution, and the curve's
            // points are then not overwritten.
            const ZcGePoint3dArray pts = pntOfArc(id, nc->radius(), nc->geometrySet().num[2],
                                                  nc->isClockWise(), nc->isAfterNeighbour());
            if (pts.length() != 3) return false;
            for (auto* set : {&nc->editGeometrySet(), &nc->editPassThroughSet()})
                for (int i = 0; i < 3; ++i) set->pt[i] = pts[i];
            return true;
        }
        if (nc->curveConstraint() == TqRsPolyEntityCurve::kFloatingEndPoint) {
            ZcGePoint3d middle;
            // The far point is kept and the middle is solved so that the arc leaves the neighbour
            // tangentially. The near end is then taken from the pass-through point of the moved
            // element.
            if (!isOkAddFloatingCurve2(id, middle, farPoint(nc), nc->isAfterNeighbour()))
                return false;
            nc->editGeometrySet().pt[1] = nc->editPassThroughSet().pt[1] = middle;
            if (nc->isAfterNeighbour()) {
                nc->setPassThroughPoint1(m->passThroughPoint3());
                nc->setStartPoint(m->passThroughPoint3());
            } else {
                nc->setPassThroughPoint3(m->passThroughPoint1());
                nc->setEndPoint(m->passThroughPoint1());
            }
            const double b = passBulge(nc);
            if (b * b0 < -tqplan::tol()) nc->setIsClockWise(!nc->isClockWise());
            // A size above 1 means the arc covers more than a half circle. The flag is left alone
            // on a trimmed curve.
            if (!nc->isModified()) nc->setIsGreatePI(std::fabs(b) - 1.0 > tqplan::tol());
            return true;
        }
        return false;
    }
    // Lines and curves have returned by now, so the neighbour is taken to be a spline, as the cast
    // requires. Its first point goes to the junction and its start direction follows the moved
    // element.
    auto* s = static_cast<TqRsPolyEntitySpline*>(n);
    const ZcGePoint3d j = m->passThroughPoint3();
    s->setPointAt(0, j);
    ZcGeVector3d d;
    if (!derivAt(m, j, true, d) || d.isZeroLength()) return false;
    // A blocked direction keeps a set angle to the neighbour instead of running on tangentially,
    // so the derivative is turned by that angle first.
    if (s->isBlockedStartVecDir()) d = tqplan::rotated(d, s->angleAtStart());
    s->setVecDirAtStart(d);
    return true;
}

// Mirror of reBuildRightSegment for the element before id. The neighbour now ends at the start of
// the moved element, so directions are taken there and the neighbour is laid out backwards from
// it.
bool TqDbPolyline::reBuildLeftSegment(int id, const ZcGePoint3d& point,
                                      const ZcGeVector3d& offset) {
    assertWriteEnabled();
    TqRsPolyEntity* m = find(id);
    TqRsPolyEntity* n = m ? find(static_cast<int>(m->entityBefore())) : nullptr;
    if (!m || !n) return false;
    auto* nc = n->type() == TqRsPolyEntity::kCurve ? static_cast<TqRsPolyEntityCurve*>(n) : nullptr;
    const double b0 = nc ? passBulge(nc) : 0.0;
    // Splines are left out of the shift, since their last point is set directly further down.
    if (n->type() != TqRsPolyEntity::kSpline) {
        if (n->passThroughPoint1().isEqualTo(point)) {
            n->setPassThroughPoint1(point + offset);
            n->setStartPoint(point + offset);
        }
        if (n->passThroughPoint3().isEqualTo(point)) {
            n->setPassThroughPoint3(point + offset);
            n->setEndPoint(point + offset);
        }
    }
    if (nc && n->constraint() == TqRsPolyEntity::kFixed) {
        if (passBulge(nc) * b0 < -tqplan::tol()) nc->setIsClockWise(!nc->isClockWise());
    }
    if (n->constraint() != TqRsPolyEntity::kFloating) return true;
    if (n->type() == TqRsPolyEntity::kTangent) {
        const ZcGePoint3d j = m->startPoint();
        ZcGeVector3d d;
        if (!derivAt(m, j, false, d) || d.isZeroLength()) return false;
        d = d.normal();
        const double len = n->length();
        n->setEndPoint(j);
        n->setPassThroughPoint3(j);
        // The line ends at the junction, so its start lies against the direction of travel: with
        // the junction at (4, 0), direction (1, 0) and length 3 it starts at (1, 0).
        n->setStartPoint(j - d * len);
        n->setPassThroughPoint1(j - d * len);
        return true;
    }
    if (nc) {
        if (nc->curveConstraint() == TqRsPolyEntityCurve::kFloatingRadiusLength) {
            const ZcGePoint3dArray pts = pntOfArc(id, nc->radius(), nc->geometrySet().num[2],
                                                  nc->isClockWise(), nc->isAfterNeighbour());
            if (pts.length() != 3) return false;
            for (auto* set : {&nc->editGeometrySet(), &nc->editPassThroughSet()})
                for (int i = 0; i < 3; ++i) set->pt[i] = pts[i];
            return true;
        }
        if (nc->curveConstraint() == TqRsPolyEntityCurve::kFloatingEndPoint) {
            ZcGePoint3d middle;
            // As on the right side, the far point stays and the middle is solved for tangency with
            // the moved element, after which the turning direction is checked against the old
            // bulge.
            if (!isOkAddFloatingCurve2(id, middle, farPoint(nc), nc->isAfterNeighbour()))
                return false;
            nc->editGeometrySet().pt[1] = nc->editPassThroughSet().pt[1] = middle;
            const double b = passBulge(nc);
            if (b * b0 < -tqplan::tol()) nc->setIsClockWise(!nc->isClockWise());
            if (!nc->isModified()) nc->setIsGreatePI(std::fabs(b) - 1.0 > tqplan::tol());
            return true;
        }
        return false;
    }
    auto* s = static_cast<TqRsPolyEntitySpline*>(n);
    const ZcGePoint3d j = m->passThroughPoint1();
    s->setPointAt(s->numPoints() - 1, j);
    ZcGeVector3d d;
    if (!derivAt(m, j, false, d) || d.isZeroLength()) return false;
    // At the end of a spline the blocked angle is applied with the opposite sign to that at its
    // start.
    if (s->isBlockedEndVecDir()) d = tqplan::rotated(d, -s->angleAtEnd());
    s->setVecDirAtEnd(d);
    return true;
}

// Trims the elements that a solved element touches: for a floating one the neighbour it hangs on,
// for a free one both neighbours. The element's own points must be up to date, because the trimmed
// ends are copied from them. A fixed element trims nothing and gives true.
bool TqDbPolyline::changeNeighbour(TqRsPolyEntity* e) {
    assertWriteEnabled();
    if (!e) return false;
    if (e->constraint() == TqRsPolyEntity::kFloating) {
        const bool follows = flagOf(e);
        TqRsPolyEntity* h = find(static_cast<int>(follows ? e->entityBefore() : e->entityAfter()));
        if (!h) return false;
        if (isFullCircle(h)) {
            auto* c = static_cast<TqRsPolyEntityCurve*>(h);
            const ZcGePoint3d nc = c->center();
            const double r = c->radius();
            auto& g = c->editGeometrySet();
            if (follows) {
                const TqRsPolyEntity* before = find(static_cast<int>(c->entityBefore()));
                // The start goes to the element before the circle or, without one, to the
                // direction that trimCircleForLine stored, measured from the present centre with
                // the present radius. So the opening follows a circle that was moved or resized.
                g.pt[0] = before ? before->passThroughPoint3() : nc + g.vec * r;
                g.pt[2] = e->passThroughPoint1();
            } else {
                const TqRsPolyEntity* after = find(static_cast<int>(c->entityAfter()));
                g.pt[2] = after ? after->passThroughPoint1() : nc + c->passThroughSet().vec * r;
                g.pt[0] = e->passThroughPoint3();
            }
            ZcGeVector3d d;
            if (c->getFirstDeriv(g.pt[0], d)) updateSecondPoint(h, d, true);
            return true;
        }
        ZcGePoint3d reset;
        // The far end of the neighbour is restored first: from the element beyond it, unless that
        // is missing or fixed, otherwise from the neighbour's own defining point.
        if (follows) {
            const TqRsPolyEntity* before = find(static_cast<int>(h->entityBefore()));
            reset = before && before->constraint() != TqRsPolyEntity::kFixed
                        ? before->endPoint()
                        : h->passThroughPoint1();
            h->setStartPoint(reset);
        } else {
            const TqRsPolyEntity* after = find(static_cast<int>(h->entityAfter()));
            reset = after && after->constraint() != TqRsPolyEntity::kFixed ? after->startPoint()
                                                                           : h->passThroughPoint3();
            h->setEndPoint(reset);
        }
        ZcGeVector3d d;
        // The direction is read at the restored end while the near end is still in place. The near
        // end is written only after this succeeds, so a failure leaves it where it was.
        if (!derivAt(h, reset, !follows, d) || d.isZeroLength()) return false;
        if (follows) {
            h->setEndPoint(e->passThroughPoint1());
            updateSecondPoint(h, d, true);
        } else {
            h->setStartPoint(e->passThroughPoint3());
            updateSecondPoint(h, -d, false);
        }
        if (h->type() == TqRsPolyEntity::kCurve) {
            auto* c = static_cast<TqRsPolyEntityCurve*>(h);
            if (c->curveConstraint() == TqRsPolyEntityCurve::kFloatingRadiusLength) {
                auto& g = c->editGeometrySet();
                // The stored length has to match the arc after trimming, because resolveStep and
                // the rebuild methods solve this constraint from it. A quarter circle of radius 10
                // has bulge 0.414 and gives 10 * 0.3927 * 4 = 15.7.
                g.num[2] = c->radius() *
                           std::fabs(std::atan(tqplan::bulge(g.pt[0], g.pt[1], g.pt[2]))) * 4.0;
            }
        }
        return true;
    }
    if (e->constraint() == TqRsPolyEntity::kFree) {
        TqRsPolyEntity* b = find(static_cast<int>(e->entityBefore()));
        TqRsPolyEntity* a = find(static_cast<int>(e->entityAfter()));
        // A free element needs both neighbours, and neither is touched when one is missing.
        if (!b || !a) return false;
        if (isFullCircle(b)) {
            auto* c = static_cast<TqRsPolyEntityCurve*>(b);
            auto& g = c->editGeometrySet();
            const TqRsPolyEntity* before = find(static_cast<int>(c->entityBefore()));
            // Works as for a floating element: the side away from the free element comes from the
            // next link or the stored direction, and the near side is the end of the free element.
            g.pt[0] = before ? before->passThroughPoint3() : c->center() + g.vec * c->radius();
            g.pt[2] = e->startPoint();
            ZcGeVector3d d;
            if (c->getFirstDeriv(g.pt[0], d)) updateSecondPoint(b, d, true);
        } else {
            trimOtherCurveToStart(b, e->startPoint());
        }
        if (isFullCircle(a)) {
            auto* c = static_cast<TqRsPolyEntityCurve*>(a);
            auto& g = c->editGeometrySet();
            const TqRsPolyEntity* after = find(static_cast<int>(c->entityAfter()));
            g.pt[0] = e->endPoint();
            g.pt[2] = after ? after->passThroughPoint1()
                            : c->center() + c->passThroughSet().vec * c->radius();
            ZcGeVector3d d;
            if (c->getFirstDeriv(g.pt[0], d)) updateSecondPoint(a, d, true);
        } else {
            trimOtherCurveToEnd(a, e->endPoint());
        }
    }
    return true;
}

// One element solved again from its neighbour P in the walk: 1 solved,
// 0 failed (the walk goes on), -1 the walk ends with failure.
int TqDbPolyline::resolveStep(TqRsPolyEntity* p, TqRsPolyEntity* b, bool towardsStart) {
    const double tol = tqplan::tol();
    if (b->constraint() == TqRsPolyEntity::kFloating) {
        const bool flag = flagOf(b);
        const bool mod = modifiedOf(b);
        // The neighbour the element hangs on need not be the one the walk came from: walking
        // towards the end, an element may hang on the one still ahead.
        TqRsPolyEntity* h = find(static_cast<int>(flag ? b->entityBefore() : b->entityAfter()));
        if (b->type() == TqRsPolyEntity::kTangent) {
            auto* t = static_cast<TqRsPolyEntityTangent*>(b);
            if (t->lineConstraint() == TqRsPolyEntityTangent::kFloatingThroughPoint) {
                const ZcGePoint3d far = farPoint(t);
                ZcGePoint3d tp;
                if (towardsStart) {
                    // Going towards the start, the walk comes from the element after this line. A
                    // line that hangs on the element before it has its tangent point there, so
                    // there is nothing to solve.
                    if (flag) return 1;
                    if (!isOkAddFloatingLine1(static_cast<int>(p->id()), tp, far, false)) return 0;
                    if (!mod) t->setStartPoint(far);
                    t->setPassThroughPoint3(tp);
                    t->setEndPoint(tp);
                    // Once the tangent point has moved, the curve has to be trimmed to it again;
                    // the order matters because changeNeighbour copies the point from the line.
                    changeNeighbour(t);
                    return 1;
                }
                if (!h || !isOkAddFloatingLine1(static_cast<int>(h->id()), tp, far, flag))
                    return -1;
                if (flag) {
                    t->setStartPoint(tp);
                    t->setPassThroughPoint1(tp);
                } else {
                    t->setEndPoint(tp);
                    t->setPassThroughPoint3(tp);
                }
                changeNeighbour(t);
                return 1;
            }
            if (t->lineConstraint() == TqRsPolyEntityTangent::kFloatingLength) {
                const ZcGePoint3d j = towardsStart ? p->startPoint() : p->endPoint();
                ZcGeVector3d d;
                if (!derivAt(p, j, !towardsStart, d) || d.isZeroLength()) return 0;
                // Towards the start the line extends backwards from the junction, so the direction
                // is reversed. With the previous element starting at (10, 0) along (1, 0) and a
                // length of 4, the far end is (6, 0).
                d = towardsStart ? -d.normal() : d.normal();
                const double len = t->length();
                if (towardsStart) {
                    t->setPassThroughPoint3(j);
                    t->setPassThroughPoint1(j + d * len);
                    // The pass-through points are written in either case; the drawn ends follow
                    // only if no neighbour has trimmed them.
                    if (!mod) {
                        t->setEndPoint(j);
                        t->setStartPoint(j + d * len);
                    }
                } else {
                    t->setPassThroughPoint1(j);
                    t->setPassThroughPoint3(j + d * len);
                    if (!mod) {
                        t->setStartPoint(j);
                        t->setEndPoint(j + d * len);
                    }
                }
                return 1;
            }
            return 0;
        }
        if (b->type() == TqRsPolyEntity::kCurve) {
            auto* c = static_cast<TqRsPolyEntityCurve*>(b);
            const double b0 = passBulge(c);
            // Writes a solved arc to the pass-through set, and to the geometry set as well only
            // while the curve is untrimmed. Both helpers rely on b0 having been taken before any
            // point changed.
            auto store = [&](const ZcGePoint3dArray& pts) {
                for (int i = 0; i < 3; ++i) c->editPassThroughSet().pt[i] = pts[i];
                if (!mod)
                    for (int i = 0; i < 3; ++i) c->editGeometrySet().pt[i] = pts[i];
            };
            auto flags = [&]() {
                const double nb = passBulge(c);
                if (nb * b0 < -tol) c->setIsClockWise(!c->isClockWise());
                if (!mod) c->setIsGreatePI(std::fabs(nb) - 1.0 > tol);
            };
            switch (c->curveConstraint()) {
                case TqRsPolyEntityCurve::kFloatingPointRadius: {
                    if (!h) return -1;
                    // What num[2] holds depends on the constraint: here it is compared with 1.0 as
                    // a yes or no, for a radius and length it is the arc length, and for a free
                    // radius it is passed on as an integer.
                    const ZcGePoint3dArray pts =
                        pntOfArc(static_cast<int>(h->id()), farPoint(c), c->radius(),
                                 c->isGreatPI(), c->geometrySet().num[2] == 1.0, flag);
                    if (pts.length() != 3) return -1;
                    store(pts);
                    flags();
                    changeNeighbour(c);
                    return 1;
                }
                case TqRsPolyEntityCurve::kFloatingRadiusLength: {
                    if (!h) return -1;
                    // The turning direction is an input to this solution, so it is not checked
                    // afterwards as in the cases that may turn the arc over.
                    const ZcGePoint3dArray pts =
                        pntOfArc(static_cast<int>(h->id()), c->radius(), c->geometrySet().num[2],
                                 c->isClockWise(), flag);
                    if (pts.length() != 3) return -1;
                    store(pts);
                    return 1;
                }
                case TqRsPolyEntityCurve::kFloatingEndPoint: {
                    if (!h) return -1;
                    // The curve hangs on the element the walk came from, so its end is brought to
                    // that element's start before the middle is solved.
                    if (towardsStart && !flag) {
                        c->setPassThroughPoint3(p->passThroughPoint1());
                        c->setEndPoint(p->passThroughPoint1());
                    }
                    if (!towardsStart) {
                        // An element of given length has no fixed far point, so its end shifts
                        // when it is solved again and this curve has to start from the new place.
                        // For other kinds of previous element the start is left as it is.
                        const bool pushes =
                            (p->type() == TqRsPolyEntity::kCurve &&
                             static_cast<TqRsPolyEntityCurve*>(p)->curveConstraint() ==
                                 TqRsPolyEntityCurve::kFloatingRadiusLength) ||
                            (p->type() == TqRsPolyEntity::kTangent &&
                             static_cast<TqRsPolyEntityTangent*>(p)->lineConstraint() ==
                                 TqRsPolyEntityTangent::kFloatingLength);
                        if (pushes) {
                            c->setPassThroughPoint1(p->passThroughPoint3());
                            c->setStartPoint(p->passThroughPoint3());
                        }
                    }
                    ZcGePoint3d middle;
                    if (!isOkAddFloatingCurve2(static_cast<int>(h->id()), middle, farPoint(c),
                                               flag))
                        return -1;
                    c->editGeometrySet().pt[1] = c->editPassThroughSet().pt[1] = middle;
                    flags();
                    return 1;
                }
                case TqRsPolyEntityCurve::kFloatingPointDirection: {
                    if (!h) return -1;
                    // Solved from the far point and the stored direction. The turning direction is
                    // corrected here without the helper, so the flag for more than a half circle
                    // keeps its value.
                    const ZcGePoint3dArray pts = pntOfArc(static_cast<int>(h->id()), farPoint(c),
                                                          c->geometrySet().vec, flag);
                    if (pts.length() != 3) return -1;
                    store(pts);
                    const double nb = passBulge(c);
                    if (nb * b0 < -tol) c->setIsClockWise(!c->isClockWise());
                    changeNeighbour(c);
                    return 1;
                }
                default:
                    return 0;
            }
        }
        // For a spline the walk renews only the direction at the end facing the previous element,
        // turned by the blocked angle where one is set; its points are not moved.
        auto* s = static_cast<TqRsPolyEntitySpline*>(b);
        ZcGeVector3d d;
        if (towardsStart) {
            if (!derivAt(p, p->startPoint(), false, d)) return 0;
            if (s->isBlockedEndVecDir()) d = tqplan::rotated(d, -s->angleAtEnd());
            s->setVecDirAtEnd(d);
        } else {
            if (!derivAt(p, p->endPoint(), true, d)) return 0;
            if (s->isBlockedStartVecDir()) d = tqplan::rotated(d, s->angleAtStart());
            s->setVecDirAtStart(d);
        }
        return 1;
    }
    if (b->constraint() == TqRsPolyEntity::kFree) {
        const int before = static_cast<int>(b->entityBefore()),
                  after = static_cast<int>(b->entityAfter());
        // A free element is defined by both neighbours, so the walk cannot go on without either of
        // them.
        if (!find(before) || !find(after)) return -1;
        if (b->type() == TqRsPolyEntity::kTangent) {
            const ZcGePoint3dArray ab = pntOfLine(before, after);
            if (ab.length() != 2) return -1;
            b->setStartPoint(ab[0]);
            b->setPassThroughPoint1(ab[0]);
            b->setEndPoint(ab[1]);
            b->setPassThroughPoint3(ab[1]);
            // Both curves are trimmed to the new tangent points, including the one the walk has
            // yet to reach.
            changeNeighbour(b);
            return 1;
        }
        if (b->type() == TqRsPolyEntity::kCurve) {
            auto* c = static_cast<TqRsPolyEntityCurve*>(b);
            ZcGePoint3dArray pts;
            if (c->curveConstraint() == TqRsPolyEntityCurve::kFreeRadius)
                pts = pntOfArc(before, after, 0, c->radius(), c->isGreatPI(),
                               static_cast<int>(c->geometrySet().num[2]));
            else if (c->curveConstraint() == TqRsPolyEntityCurve::kFreePoint)
                pts = pntOfArc(before, after, c->passThroughSet().pt[1]);
            else
                return 0;
            if (pts.length() != 3) return -1;
            const double old = passBulge(c);
            for (auto* set : {&c->editGeometrySet(), &c->editPassThroughSet()})
                for (int i = 0; i < 3; ++i) set->pt[i] = pts[i];
            if (passBulge(c) * old < tol) c->setIsClockWise(!c->isClockWise());
            changeNeighbour(c);
            return 1;
        }
        return 0;
    }
    // Neither floating nor free: nothing depends on a neighbour, so the element counts as solved.
    return 1;
}

// Walks from the given element in one direction and has each element solved from the one before it
// in the walk, so a change is passed along the chain. A fixed element ends the walk with success,
// since it does not give way.
bool TqDbPolyline::updateTangents(int id, bool towardsStart) {
    assertWriteEnabled();
    TqRsPolyEntity* p = find(id);
    if (!p) return false;
    // Bounded by the number of elements, so that a ring of links ends.
    for (int steps = 0; steps <= m_elements.length(); ++steps) {
        TqRsPolyEntity* b =
            find(static_cast<int>(towardsStart ? p->entityBefore() : p->entityAfter()));
        // A missing neighbour shows up here only at the first step, since the link ahead is
        // checked before the walk moves on.
        if (!b) return false;
        if (b->constraint() == TqRsPolyEntity::kFixed) return true;
        const int step = resolveStep(p, b, towardsStart);
        if (step < 0) return false;
        const unsigned further = towardsStart ? b->entityBefore() : b->entityAfter();
        // At the end of the chain the last step decides the result: steps of 1, 0, 1 give true,
        // while 1, 1, 0 gives false.
        if (further == 0 || !find(static_cast<int>(further))) return step > 0;
        p = b;
    }
    // Reached when the step limit runs out without a fixed element or an open end, as in a closed
    // ring of floating elements.
    return false;
}
