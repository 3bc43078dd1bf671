// Grips of the element polyline: each element offers the defining points
// its constraint leaves free; a move changes the gripped element, links the
// elements whose ends touch, solves the dependent neighbours again and puts
// every element back when any of them cannot be solved.
#include <cmath>

#include "../internal/tqplangeom.h"
#include "tqobjects/tqdbpolyline.h"
#include "tqobjects/tqrspolyentitycurve.h"
#include "tqobjects/tqrspolyentityspline.h"
#include "tqobjects/tqrspolyentitytangent.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbspline.h"

// Lists an element's grips with a type for each when types is given. The order is a contract:
// getPointAndTypesByIndex turns a grip index back into a point by calling this again, so the
// sequence must depend on nothing but the element's state.
void TqDbPolyline::gripsOf(const TqRsPolyEntity* e, ZcGePoint3dArray& pts,
                           ZcArray<int>* types) const {
    auto add = [&](const ZcGePoint3d& p, int type) {
        pts.append(p);
        if (types) types->append(type);
    };
    if (e->type() == TqRsPolyEntity::kTangent) {
        auto* t = static_cast<const TqRsPolyEntityTangent*>(e);
        // An element that hangs on the one before it has its free end at the third point; one that
        // hangs on the element after it has it at the first point.
        const bool after = t->isAfterNeighbour();
        switch (t->lineConstraint()) {
            case TqRsPolyEntityTangent::kFixedTwoPoints:
                add(t->passThroughPoint1(), kFirstPoint);
                add(t->passThroughPoint3(), kLastPoint);
                break;
            case TqRsPolyEntityTangent::kFloatingThroughPoint:
                add(after ? t->passThroughPoint3() : t->passThroughPoint1(), kLastPoint);
                break;
            case TqRsPolyEntityTangent::kFloatingLength:
                // This line is governed by its length, so the grip sits on its actual end and not
                // on a pass-through point.
                add(after ? t->endPoint() : t->startPoint(), kLastPoint);
                break;
            default:
                break;
        }
    } else if (e->type() == TqRsPolyEntity::kCurve) {
        auto* c = static_cast<const TqRsPolyEntityCurve*>(e);
        const bool after = c->isAfterNeighbour();
        const auto& p = c->passThroughSet();
        const auto& g = c->geometrySet();
        switch (c->curveConstraint()) {
            case TqRsPolyEntityCurve::kThreePoints:
                add(c->passThroughPoint1(), kFirstPoint);
                add(c->passThroughPoint2(), kSecondPassPoint);
                add(c->passThroughPoint3(), kLastPoint);
                break;
            case TqRsPolyEntityCurve::kCircleCentreRadius: {
                const double r = c->radius();
                add(p.pt[3], kCentre);
                // The quadrant grips are computed, not stored. For centre (10,5) and radius 3 they
                // are (13,5), (10,8), (7,5) and (10,2).
                add(p.pt[3] + ZcGeVector3d(r, 0, 0), kQuadrant0);
                add(p.pt[3] + ZcGeVector3d(0, r, 0), kQuadrant90);
                add(p.pt[3] + ZcGeVector3d(-r, 0, 0), kQuadrant180);
                add(p.pt[3] + ZcGeVector3d(0, -r, 0), kQuadrant270);
                break;
            }
            case TqRsPolyEntityCurve::kCircleCentrePoint:
                add(p.pt[3], kCentre);
                add(p.pt[4], kCirclePoint);
                break;
            case TqRsPolyEntityCurve::kFloatingPointRadius:
                // Here the first point is the junction with the neighbour and the last point is
                // the free end, whichever way the curve hangs. moveGrip relies on this to tell
                // sliding the junction from moving the end.
                add(after ? c->passThroughPoint1() : c->passThroughPoint3(), kFirstPoint);
                add(c->passThroughPoint2(), kMiddlePoint);
                add(after ? c->passThroughPoint3() : c->passThroughPoint1(), kLastPoint);
                break;
            case TqRsPolyEntityCurve::kFloatingRadiusLength:
                add(g.pt[1], kMiddlePoint);
                add(after ? g.pt[2] : g.pt[0], kLastPoint);
                break;
            case TqRsPolyEntityCurve::kFloatingEndPoint:
            case TqRsPolyEntityCurve::kFloatingPointDirection:
                add(after ? c->passThroughPoint3() : c->passThroughPoint1(), kLastPoint);
                break;
            // Free curves come here and offer no grips, since their shape follows from the
            // elements on both sides.
            default:
                break;
        }
    } else if (e->type() == TqRsPolyEntity::kSpline) {
        auto* s = static_cast<const TqRsPolyEntitySpline*>(e);
        for (int i = 0; i < s->numPoints(); ++i) add(s->getPointAt(i), kFitPoint);
    }
}

Zcad::ErrorStatus TqDbPolyline::subGetGripPoints(ZcGePoint3dArray& grips, ZcDbIntArray&,
                                                 ZcDbIntArray&) const {
    assertReadEnabled();
    for (const TqRsPolyEntity* e : m_elements) gripsOf(e, grips, nullptr);
    return Zcad::eOk;
}

// Maps a grip index to its point and type by counting through the elements in the order of
// subGetGripPoints. With elements of 2 and 3 grips, index 3 is entry 1 of the second. For an index
// out of range both outputs stay untouched, so the caller has to preset the type to recognise that
// case.
void TqDbPolyline::getPointAndTypesByIndex(int index, ZcGePoint3d& point, PointType& type) const {
    assertReadEnabled();
    if (index < 0) return;
    int seen = 0;
    for (const TqRsPolyEntity* e : m_elements) {
        ZcGePoint3dArray pts;
        ZcArray<int> types;
        gripsOf(e, pts, &types);
        if (index >= seen + pts.length()) {
            seen += pts.length();
            continue;
        }
        point = pts[index - seen];
        type = static_cast<PointType>(types[index - seen]);
        ZcArray<int> ids;
        // At a junction the end of one element is the start of the other. When the second element
        // found precedes the first in the chain and hangs on its own predecessor, the first and
        // last labels are exchanged.
        if (idOfSegments(ids, point) && ids.length() == 2) {
            const TqRsPolyEntity* first = find(ids[0]);
            const TqRsPolyEntity* second = find(ids[1]);
            const bool secondFollows =
                second &&
                (second->type() == TqRsPolyEntity::kSpline ||
                 (second->type() == TqRsPolyEntity::kTangent &&
                  static_cast<const TqRsPolyEntityTangent*>(second)->isAfterNeighbour()) ||
                 (second->type() == TqRsPolyEntity::kCurve &&
                  static_cast<const TqRsPolyEntityCurve*>(second)->isAfterNeighbour()));
            if (first && second && second->entityAfter() == first->id() && secondFollows) {
                if (type == kFirstPoint)
                    type = kLastPoint;
                else if (type == kLastPoint)
                    type = kFirstPoint;
            }
        }
        return;
    }
}

// Copies the elements in their order, which restoring depends on because it pairs copies and
// elements by index. The copies belong to the caller, which must delete them or put them back into
// the polyline. Spline copies are requested without an owner.
void TqDbPolyline::saveOldPoly(ZcDbVoidPtrArray& copies) const {
    assertReadEnabled();
    for (const TqRsPolyEntity* e : m_elements) {
        TqRsPolyEntity* copy = copyOf(
            e, e->type() == TqRsPolyEntity::kSpline ? nullptr : const_cast<TqDbPolyline*>(this));
        copies.append(copy);
    }
}

// Just the first index takes part in the move; an empty list is refused before anything changes.
Zcad::ErrorStatus TqDbPolyline::subMoveGripPointsAt(const ZcDbIntArray& indices,
                                                    const ZcGeVector3d& offset) {
    assertWriteEnabled();
    if (indices.isEmpty()) return Zcad::eNotApplicable;
    return moveGrip(indices[0], offset);
}

namespace {

// Tells on which side an element hangs: true for the one before it, false for the one after.
// Splines count as following.
bool gripFollowsNeighbour(const TqRsPolyEntity* e) {
    if (e->type() == TqRsPolyEntity::kTangent)
        return static_cast<const TqRsPolyEntityTangent*>(e)->isAfterNeighbour();
    if (e->type() == TqRsPolyEntity::kCurve)
        return static_cast<const TqRsPolyEntityCurve*>(e)->isAfterNeighbour();
    return true;
}

bool isCurveKind(const TqRsPolyEntity* e, std::initializer_list<int> kinds) {
    if (!e || e->type() != TqRsPolyEntity::kCurve) return false;
    const int k = static_cast<const TqRsPolyEntityCurve*>(e)->curveConstraint();
    for (int x : kinds)
        if (x == k) return true;
    return false;
}

}  // namespace

// Moves one grip and brings the neighbours into line. Refusals before the copies are made leave
// the polyline unchanged; after that point each way out must call either discard or restore, since
// one frees the copies and the other hands them to the polyline.
Zcad::ErrorStatus TqDbPolyline::moveGrip(int index, const ZcGeVector3d& offset) {
    const double tol = tqplan::tol();
    ZcGePoint3d p;
    PointType type = kNoPoint;
    getPointAndTypesByIndex(index, p, type);
    if (type == kNoPoint) return Zcad::eNotApplicable;

    // 1-2: the moved element and the other one at the point.
    ZcArray<TqRsPolyEntity*> at;
    // A centre lies off the curve itself, so the element cannot be found by its ends and is looked
    // up by centre instead.
    if (type == kCentre) {
        TqRsPolyEntityCurve* c = nullptr;
        if (getSegmentByCenter(c, p)) at.append(c);
    } else {
        ZcArray<int> ids;
        idOfSegments(ids, p);
        for (int id : ids) at.append(find(id));
    }
    if (at.isEmpty()) return Zcad::eNotApplicable;
    // Puts the element that is to move first. The second one takes that place when it directly
    // precedes the first and is fixed, or floats on its own predecessor.
    if (at.length() == 2 && at[1]->entityAfter() == at[0]->id() &&
        (at[1]->constraint() == TqRsPolyEntity::kFixed ||
         (at[1]->constraint() == TqRsPolyEntity::kFloating && gripFollowsNeighbour(at[1]))))
        std::swap(at[0], at[1]);
    TqRsPolyEntity* m = at[0];
    TqRsPolyEntity* o = at.length() >= 2 ? at[1] : nullptr;
    if (at.length() >= 2 && !o) return Zcad::eNotApplicable;

    // 3: which neighbours to solve again.
    enum Mode { kNone, kRight, kLeft, kBoth } mode = kNone;
    if (o) {
        const bool mQualifies = (m->type() == TqRsPolyEntity::kTangent &&
                                 static_cast<TqRsPolyEntityTangent*>(m)->lineConstraint() !=
                                     TqRsPolyEntityTangent::kFloatingLength) ||
                                (m->type() == TqRsPolyEntity::kCurve &&
                                 !isCurveKind(m, {TqRsPolyEntityCurve::kFloatingRadiusLength}));
        // A floating curve held by a radius or a direction takes over as the gripped element,
        // because its own solution decides where the junction lies. The mode chosen here therefore
        // counts from that curve and not from the element it touches.
        if (isCurveKind(o, {TqRsPolyEntityCurve::kFloatingPointRadius,
                            TqRsPolyEntityCurve::kFloatingPointDirection}) &&
            mQualifies) {
            if (m->type() == TqRsPolyEntity::kTangent)
                mode = (m->passThroughPoint3().isEqualTo(o->passThroughPoint1()) ||
                        m->passThroughPoint3().isEqualTo(o->passThroughPoint3()))
                           ? kLeft
                           : kBoth;
            else
                mode = (!m->passThroughPoint1().isEqualTo(o->passThroughPoint1()) &&
                        !m->passThroughPoint1().isEqualTo(o->passThroughPoint3()))
                           ? kBoth
                           : kRight;
            // Exchanged last, because the comparisons above need both elements in their former
            // roles.
            m = o;
            o = nullptr;
        } else if (o->type() == TqRsPolyEntity::kCurve && m->type() != TqRsPolyEntity::kSpline) {
            mode = kRight;
        } else if (m->passThroughPoint1().isEqualTo(o->passThroughPoint1()) ||
                   m->passThroughPoint1().isEqualTo(o->passThroughPoint3())) {
            mode = kLeft;
        } else if (m->passThroughPoint3().isEqualTo(o->passThroughPoint1()) ||
                   m->passThroughPoint3().isEqualTo(o->passThroughPoint3())) {
            mode = kRight;
        }
    }

    // 5 checks what it needs first, so that a refusal changes nothing.
    const bool flag = gripFollowsNeighbour(m);
    // Looked up after m may have been replaced above. It can be null; the cases below that need a
    // neighbour test for that themselves, and fixed elements do not use it.
    TqRsPolyEntity* hangsOn = find(static_cast<int>(flag ? m->entityBefore() : m->entityAfter()));

    // 4: the saved state.
    ZcDbVoidPtrArray saved;
    saveOldPoly(saved);
    auto discard = [&]() {
        for (void* c : saved) delete static_cast<TqRsPolyEntity*>(c);
    };
    // Replaces each element by its copy and thereby takes ownership of the copies, so discard must
    // not follow. The old elements are deleted: m, o and hangsOn dangle afterwards and must not be
    // used. The owner is set again because spline copies were made without one.
    auto restore = [&]() {
        for (int i = 0; i < m_elements.length() && i < saved.length(); ++i) {
            delete m_elements[i];
            m_elements[i] = static_cast<TqRsPolyEntity*>(saved[i]);
            m_elements[i]->setOwnerDbObject(this);
        }
    };

    // 5: the move of the gripped element.
    Zcad::ErrorStatus moved = Zcad::eOk;
    const ZcGePoint3d q = p + offset;
    if (m->type() == TqRsPolyEntity::kTangent) {
        auto* t = static_cast<TqRsPolyEntityTangent*>(m);
        // The ends of a modified element were cut by its neighbours. A drag then changes its
        // defining points but leaves the trimmed geometry alone in the cases that test this flag.
        const bool mod = t->isModified();
        switch (t->lineConstraint()) {
            case TqRsPolyEntityTangent::kFixedTwoPoints:
                if (p.isEqualTo(t->passThroughPoint1())) {
                    t->editPassThroughSet().pt[0] += offset;
                    if (!mod) t->editGeometrySet().pt[0] += offset;
                }
                if (p.isEqualTo(t->passThroughPoint3())) {
                    t->editPassThroughSet().pt[1] += offset;
                    if (!mod) t->editGeometrySet().pt[1] += offset;
                }
                break;
            case TqRsPolyEntityTangent::kFloatingThroughPoint: {
                if (!hangsOn) {
                    moved = Zcad::eNotApplicable;
                    break;
                }
                const ZcGePoint3d through =
                    (flag ? t->passThroughPoint3() : t->passThroughPoint1()) + offset;
                ZcGePoint3d tp;
                // A position without a tangent line leaves the element as it was. This is no
                // refusal: moved stays eOk and the later steps still run.
                if (!isOkAddFloatingLine1(static_cast<int>(hangsOn->id()), tp, through, flag))
                    break;
                auto& ps = t->editPassThroughSet();
                ps.pt[2] = through;
                ps.pt[3] = tp;
                if (!mod) {
                    t->editGeometrySet().pt[2] = through;
                    t->editGeometrySet().pt[3] = tp;
                }
                changeNeighbour(t);
                break;
            }
            case TqRsPolyEntityTangent::kFloatingLength: {
                if (!hangsOn) {
                    moved = Zcad::eNotApplicable;
                    break;
                }
                const ZcGePoint3d nearEnd = flag ? t->startPoint() : t->endPoint();
                const ZcGePoint3d freeEnd = flag ? t->endPoint() : t->startPoint();
                // The dragged end is dropped back onto the line, so just the length changes. From
                // (0,0) to (10,0), an offset of (5,3) gives the new end (15,0).
                const ZcGePoint3d proj =
                    tqplan::footOnLine(nearEnd, freeEnd - nearEnd, freeEnd + offset);
                ZcGeVector3d d;
                ZcGeVector3d dir = proj - tqplan::flat(nearEnd);
                if (!flag) dir = -dir;
                // Keeps the line from being pulled through its junction. In the same example an
                // offset of (-12,0) lands at (-2,0), against the neighbour's direction, and the
                // old end stays. For a line that precedes its neighbour, dir was reversed above so
                // that both vectors point along the chain.
                if (derivAt(hangsOn, nearEnd, flag, d) && tqplan::codirectional(dir, d)) {
                    if (flag) {
                        t->setEndPoint(proj);
                        if (!mod) t->setPassThroughPoint3(proj);
                    } else {
                        t->setStartPoint(proj);
                        if (!mod) t->setPassThroughPoint1(proj);
                    }
                }
                break;
            }
            default:
                break;
        }
    } else if (m->type() == TqRsPolyEntity::kCurve) {
        auto* c = static_cast<TqRsPolyEntityCurve*>(m);
        const bool mod = c->isModified();
        auto& ps = c->editPassThroughSet();
        auto& gs = c->editGeometrySet();
        // Brings the flags up to date after the points have moved, so b0 must be the bulge from
        // before the move. A change from 0.4 to -0.3 gives a product of -0.12 and toggles the
        // clockwise flag. The great-arc flag of a modified curve is kept.
        auto flagsFrom = [&](double b0) {
            const double b1 = tqplan::bulge(ps.pt[0], ps.pt[1], ps.pt[2]);
            if (b1 * b0 < -tol) c->setIsClockWise(!c->isClockWise());
            if (!mod) c->setIsGreatePI(std::fabs(b1) - 1.0 > tol);
        };
        switch (c->curveConstraint()) {
            case TqRsPolyEntityCurve::kThreePoints: {
                const double b0 = tqplan::bulge(ps.pt[0], ps.pt[1], ps.pt[2]);
                // The middle point is recognised by the grip's type, the ends by position. With -1
                // no point moves.
                const int slot = type == kSecondPassPoint              ? 1
                                 : p.isEqualTo(c->passThroughPoint1()) ? 0
                                 : p.isEqualTo(c->passThroughPoint3()) ? 2
                                                                       : -1;
                if (slot >= 0) {
                    ps.pt[slot] += offset;
                    gs.pt[slot] += offset;
                }
                flagsFrom(b0);
                break;
            }
            case TqRsPolyEntityCurve::kCircleCentreRadius:
                if (type == kCentre) {
                    ps.pt[3] += offset;
                    gs.pt[3] += offset;
                } else if (type >= kQuadrant0 && type <= kQuadrant270) {
                    // The radius becomes the distance from the centre to the dragged position, the
                    // same way for all four quadrants. With centre (0,0) and radius 5, moving
                    // (5,0) by (3,4) gives (8,4) and a radius of about 8.94.
                    ps.num[0] = gs.num[0] = tqplan::planDist(ps.pt[3], q);
                    ps.pt[4] += offset;
                }
                break;
            case TqRsPolyEntityCurve::kCircleCentrePoint:
                if (type == kCirclePoint) {
                    ps.pt[4] += offset;
                    gs.pt[4] += offset;
                } else if (type == kCentre) {
                    // The centre takes the circle point along, which keeps the distance between
                    // them and so the radius; the branch above moves the circle point alone.
                    for (auto* s : {&ps, &gs}) {
                        s->pt[3] += offset;
                        s->pt[4] += offset;
                    }
                }
                break;
            case TqRsPolyEntityCurve::kFloatingPointRadius: {
                if (!hangsOn) {
                    moved = Zcad::eNotApplicable;
                    break;
                }
                if (type == kLastPoint) {
                    const double b0 = tqplan::bulge(ps.pt[0], ps.pt[1], ps.pt[2]);
                    // The arc is solved anew from the neighbour through the moved end, with the
                    // radius and size class kept. If there is no such arc the move is refused and
                    // step 5 ends in a restore.
                    const ZcGePoint3dArray pts =
                        pntOfArc(static_cast<int>(hangsOn->id()),
                                 (flag ? c->passThroughPoint3() : c->passThroughPoint1()) + offset,
                                 c->radius(), c->isGreatPI(), gs.num[2] == 1.0, flag);
                    if (pts.length() != 3) {
                        moved = Zcad::eNotApplicable;
                        break;
                    }
                    for (int i = 0; i < 3; ++i) ps.pt[i] = pts[i];
                    if (!mod) {
                        for (int i = 0; i < 3; ++i) gs.pt[i] = pts[i];
                        c->setIsGreatePI(std::fabs(tqplan::bulge(pts[0], pts[1], pts[2])) - 1.0 >
                                         tol);
                    }
                    if (tqplan::bulge(pts[0], pts[1], pts[2]) * b0 < tol)
                        c->setIsClockWise(!c->isClockWise());
                    changeNeighbour(c);
                } else if (type == kMiddlePoint) {
                    changeNeighbour(c);
                } else if (type == kFirstPoint) {
                    // The junction slides along the neighbour.
                    ZcGePoint3d junction;
                    ZcGeVector3d dir;
                    // The dragged junction is put back onto the neighbour: at the foot on a line,
                    // or radially onto a circle. For centre (0,0) and radius 5 a drag to (6,8)
                    // lands on (3,4). The far end stays where it is, so the radius has to change.
                    const ZcGePoint3d nearMoved =
                        (flag ? c->passThroughPoint1() : c->passThroughPoint3()) + offset;
                    if (hangsOn->type() == TqRsPolyEntity::kTangent) {
                        const ZcGePoint3d a = hangsOn->passThroughPoint1(),
                                          b = hangsOn->passThroughPoint3();
                        junction = tqplan::footOnLine(a, b - a, nearMoved);
                        dir = tqplan::unit(b - a);
                    } else if (hangsOn->type() == TqRsPolyEntity::kCurve) {
                        auto* hc = static_cast<TqRsPolyEntityCurve*>(hangsOn);
                        const ZcGePoint3d k = hc->center();
                        junction = k + tqplan::unit(nearMoved - k) * hc->radius();
                        if (!derivAt(hc, junction, flag, dir)) break;
                    } else {
                        break;
                    }
                    // This negation and the one in the second getDbArc call cancel out, so both
                    // calls get the direction found at the junction. The last argument tells
                    // whether it belongs to the arc's first or second point.
                    if (!flag) dir = -dir;
                    const ZcGePoint3d far = flag ? c->passThroughPoint3() : c->passThroughPoint1();
                    ZcDbArc arc;
                    if (flag)
                        getDbArc(arc, junction, far, dir, true);
                    else
                        getDbArc(arc, far, junction, -dir, false);
                    if (!(arc.radius() > 0.0)) break;
                    const ZcGePoint3d mid = midPoint(arc);
                    const double b = flag ? tqplan::bulge(junction, mid, far)
                                          : tqplan::bulge(far, mid, junction);
                    // Sliding must not turn a small arc into a great one or the reverse. Such a
                    // drag is ignored, with the curve unchanged and moved still eOk.
                    const bool fits =
                        c->isGreatPI() ? std::fabs(b) > 1.0 + tol : std::fabs(b) < 1.0 - tol;
                    if (!fits) break;
                    const int nearSlot = flag ? 0 : 2;
                    ps.pt[nearSlot] = junction;
                    ps.pt[1] = mid;
                    if (!mod) {
                        gs.pt[nearSlot] = junction;
                        gs.pt[1] = mid;
                    }
                    // The radius follows from the new junction, so the stored value must be
                    // renewed in both sets, even for a modified curve.
                    ps.num[0] = gs.num[0] = arc.radius();
                    changeNeighbour(c);
                }
                break;
            }
            case TqRsPolyEntityCurve::kFloatingRadiusLength: {
                if (type != kLastPoint) break;
                const ZcGePoint3d k = c->center();
                const double r = c->radius();
                const ZcGePoint3d nearEnd = flag ? c->startPoint() : c->endPoint();
                // The free end is projected radially onto the curve's own circle, so the radius
                // stays and the drag changes the length.
                const ZcGePoint3d onCircle =
                    k + tqplan::unit((flag ? gs.pt[2] : gs.pt[0]) + offset - k) * r;
                // An end that meets the junction would leave no arc to build.
                if (onCircle.isEqualTo(nearEnd)) break;
                ZcGeVector3d d;
                if (!derivAt(c, nearEnd, !flag, d) || d.isZeroLength()) break;
                ZcDbArc arc;
                if (flag)
                    getDbArc(arc, nearEnd, onCircle, d, true);
                else
                    getDbArc(arc, onCircle, nearEnd, d, false);
                if (!(arc.radius() > 0.0)) break;
                (flag ? gs.pt[2] : gs.pt[0]) = onCircle;
                gs.pt[1] = midPoint(arc);
                // For this kind slot 2 of num holds the arc length, whereas AddFreeCurve1 keeps
                // the turn in the same slot; its meaning depends on the constraint.
                ps.num[2] = gs.num[2] = arc.length();
                break;
            }
            case TqRsPolyEntityCurve::kFloatingEndPoint: {
                const double b0 = tqplan::bulge(ps.pt[0], ps.pt[1], ps.pt[2]);
                const ZcGePoint3d nearPt = flag ? c->passThroughPoint1() : c->passThroughPoint3();
                ZcGeVector3d d;
                // The tangent at the junction is taken from the curve itself before its points
                // change, so the arc through the moved end keeps that direction and no neighbour
                // is needed.
                if (!c->getFirstDeriv(nearPt, d) || d.isZeroLength()) {
                    moved = Zcad::eNotApplicable;
                    break;
                }
                const ZcGePoint3d far =
                    (flag ? c->passThroughPoint3() : c->passThroughPoint1()) + offset;
                ZcDbArc arc;
                if (flag)
                    getDbArc(arc, nearPt, far, d, true);
                else
                    getDbArc(arc, far, nearPt, -d, false);
                if (!(arc.radius() > 0.0)) break;
                const int farSlot = flag ? 2 : 0;
                ps.pt[1] = midPoint(arc);
                ps.pt[farSlot] = far;
                if (!mod) {
                    gs.pt[1] = ps.pt[1];
                    gs.pt[farSlot] = far;
                }
                flagsFrom(b0);
                break;
            }
            case TqRsPolyEntityCurve::kFloatingPointDirection: {
                if (!hangsOn) {
                    moved = Zcad::eNotApplicable;
                    break;
                }
                const double b0 = tqplan::bulge(ps.pt[0], ps.pt[1], ps.pt[2]);
                const ZcGePoint3dArray pts =
                    pntOfArc(static_cast<int>(hangsOn->id()),
                             (flag ? c->passThroughPoint3() : c->passThroughPoint1()) + offset,
                             gs.vec, flag);
                if (pts.length() != 3) {
                    moved = Zcad::eNotApplicable;
                    break;
                }
                // A start on the neighbour's first defining point would leave nothing of the
                // neighbour between that point and the junction, so the drag is ignored.
                if (flag && pts[0].isEqualTo(hangsOn->passThroughPoint1())) break;
                for (int i = 0; i < 3; ++i) ps.pt[i] = pts[i];
                if (!mod)
                    for (int i = 0; i < 3; ++i) gs.pt[i] = pts[i];
                flagsFrom(b0);
                changeNeighbour(c);
                break;
            }
            default:
                break;
        }
    } else if (m->type() == TqRsPolyEntity::kSpline) {
        auto* s = static_cast<TqRsPolyEntitySpline*>(m);
        // The edit is done on a temporary host spline, and its fit points are then copied back. If
        // they cannot be read, the element keeps its old points although the move counts as done.
        ZcDbSpline host;
        s->fillHostSpline(host);
        ZcDbIntArray indices;
        const int at = s->indexByPoint(p);
        if (at >= 0) indices.append(at);
        moved = host.moveGripPointsAt(indices, offset);
        if (moved == Zcad::eOk) {
            ZcGePoint3dArray fit;
            int degree = 0;
            double fitTol = 0;
            bool tangents = false;
            ZcGeVector3d a, b;
            if (host.getFitData(fit, degree, fitTol, tangents, a, b) == Zcad::eOk)
                s->setPointsOfSpline(fit);
        }
    }
    if (moved != Zcad::eOk) {
        restore();
        return moved;
    }

    // 6: links to the elements whose ends touch now.
    const int before = checkEntityBefore(m, true);
    if (before > 0) {
        find(before)->m_entityAfter = m->m_id;
        m->m_entityBefore = static_cast<unsigned>(before);
    }
    const int after = checkEntityBefore(m, false);
    if (after > 0) {
        find(after)->m_entityBefore = m->m_id;
        m->m_entityAfter = static_cast<unsigned>(after);
    }

    // 7: the dependent neighbours.
    bool ok = true;
    bool missing = false;
    // Fixed elements are not solved again, and a missing one gives false here, so step 7 looks for
    // missing neighbours separately.
    auto notFixed = [&](unsigned id) {
        const TqRsPolyEntity* e = find(static_cast<int>(id));
        return e && e->constraint() != TqRsPolyEntity::kFixed;
    };
    const int mid = static_cast<int>(m->id());
    bool rightDone = false, leftDone = false;
    if (mode == kRight) {
        rightDone = true;
        TqRsPolyEntity* n = find(static_cast<int>(m->entityAfter()));
        if (n) {
            // The call stands before "&& ok" so that it runs even after an earlier failure; with
            // the operands exchanged, a failed side would skip the solving of the next.
            ok = reBuildRightSegment(mid, p, offset) && ok;
            if (m->type() == TqRsPolyEntity::kSpline) {
                auto* s = static_cast<TqRsPolyEntitySpline*>(m);
                ZcGeVector3d d;
                // The neighbour's starting direction is turned back by the spline's end angle
                // before it is stored, so that turning it forward by that angle gives the
                // neighbour's direction again.
                if (derivAt(n, n->passThroughPoint1(), false, d))
                    s->setVecDirAtEnd(tqplan::rotated(d, -s->angleAtEnd()));
            }
        } else {
            // Without a linked successor, the other element found at the grip stands in for it. It
            // may be null, which the next test allows for.
            n = o;
        }
        // The direct neighbour has just been rebuilt, so the update goes on from it and not from
        // m, and stops at a fixed element.
        if (n && notFixed(n->entityAfter()))
            ok = updateTangents(static_cast<int>(n->id()), false) && ok;
    } else if (mode == kLeft) {
        // The mirror image of the right side, except that no other element stands in when the
        // predecessor is missing.
        leftDone = true;
        TqRsPolyEntity* n = find(static_cast<int>(m->entityBefore()));
        if (n) {
            ok = reBuildLeftSegment(mid, p, offset) && ok;
            if (notFixed(n->entityBefore()))
                ok = updateTangents(static_cast<int>(n->id()), true) && ok;
        }
    } else if (mode == kBoth) {
        // Both sides count as done even if a fixed neighbour was passed over, which keeps the
        // checks below from visiting them again.
        rightDone = leftDone = true;
        if (notFixed(m->entityAfter())) ok = updateTangents(mid, false) && ok;
        if (notFixed(m->entityBefore())) ok = updateTangents(mid, true) && ok;
    }
    // Covers the side that the mode did not. An id of 0 means that there is no neighbour, while an
    // id that finds no element marks a broken link and has the whole edit undone.
    if (!rightDone && m->entityAfter() != 0) {
        if (!find(static_cast<int>(m->entityAfter())))
            missing = true;
        else if (notFixed(m->entityAfter()))
            ok = updateTangents(mid, false) && ok;
    }
    if (!leftDone && m->entityBefore() != 0) {
        if (!find(static_cast<int>(m->entityBefore())))
            missing = true;
        else if (notFixed(m->entityBefore()))
            ok = updateTangents(mid, true) && ok;
    }

    // 8: kept, or everything put back. A missing neighbour undoes the edit
    // too, so that no half-done edit stays.
    if (ok && !missing) {
        discard();
    } else {
        restore();
    }
    // The status reports a missing neighbour only. When a dependent element could not be solved,
    // the old state is back and the result is still eOk, so callers cannot conclude from eOk that
    // the grip has moved.
    return missing ? Zcad::eNotApplicable : Zcad::eOk;
}
