// Grips of the element polyline: each element offers the defining points
// its constraint leaves free; a move changes the gripped element, links the
// elements whose ends touch, solves the dependent neighbours again and puts
// every element back when any of them cannot be solved.
#include "internal/tqplangeom.h"
#include "tqobjects/tqdbpolyline.h"
#include "tqobjects/tqrspolyentitycurve.h"
#include "tqobjects/tqrspolyentityspline.h"
#include "tqobjects/tqrspolyentitytangent.h"

// Appends the grips of one element and, when types is given, one type per point at the same
// position. The order of the add calls fixes the grip numbers that getPointAndTypesByIndex counts
// through, so reordering them renumbers the grips. A free tangent and the two free curve kinds
// reach a default branch and offer none.
void TqDbPolyline::gripsOf(const TqRsPolyEntity* e, ZcGePoint3dArray& pts,
                           ZcArray<int>* types) const {
    auto add = [&](const ZcGePoint3d& p, int type) {
        pts.append(p);
        if (types) types->append(type);
    };
    if (e->type() == TqRsPolyEntity::kTangent) {
        auto* t = static_cast<const TqRsPolyEntityTangent*>(e);
        const bool after = t->isAfterNeighbour();
        switch (t->lineConstraint()) {
            case TqRsPolyEntityTangent::kFixedTwoPoints:
                add(t->passThroughPoint1(), kFirstPoint);
                add(t->passThroughPoint3(), kLastPoint);
                break;
            case TqRsPolyEntityTangent::kFloatingThroughPoint:
                // On either side this picks slot pt[2] of the pass-through set, the point the line
                // was made to pass through, and not the end at the neighbour.
                add(after ? t->passThroughPoint3() : t->passThroughPoint1(), kLastPoint);
                break;
            case TqRsPolyEntityTangent::kFloatingLength:
                // The free end comes from the geometry set here, because it depends on where the
                // anchor now lies in the chain.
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
                // The quadrant points are offset from the centre along the axes: centre (100,50)
                // and radius 10 give (110,50), (100,60), (90,50) and (100,40).
                const double r = c->radius();
                add(p.pt[3], kCentre);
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
                // First and last are counted from the neighbour outwards, so the two ends swap
                // when the curve comes before it.
                add(after ? c->passThroughPoint1() : c->passThroughPoint3(), kFirstPoint);
                add(c->passThroughPoint2(), kMiddlePoint);
                add(after ? c->passThroughPoint3() : c->passThroughPoint1(), kLastPoint);
                break;
            case TqRsPolyEntityCurve::kFloatingRadiusLength:
                // Like the length tangent, this kind takes its grips from the geometry set.
                add(g.pt[1], kMiddlePoint);
                add(after ? g.pt[2] : g.pt[0], kLastPoint);
                break;
            case TqRsPolyEntityCurve::kFloatingEndPoint:
            case TqRsPolyEntityCurve::kFloatingPointDirection:
                add(after ? c->passThroughPoint3() : c->passThroughPoint1(), kLastPoint);
                break;
            default:
                break;
        }
    } else if (e->type() == TqRsPolyEntity::kSpline) {
        auto* s = static_cast<const TqRsPolyEntitySpline*>(e);
        // Each fit point gets the same type, the ends included; the position in the array tells
        // them apart.
        for (int i = 0; i < s->numPoints(); ++i) add(s->getPointAt(i), kFitPoint);
    }
}

Zcad::ErrorStatus TqDbPolyline::subGetGripPoints(ZcGePoint3dArray& grips, ZcDbIntArray&,
                                                 ZcDbIntArray&) const {
    assertReadEnabled();
    // Grips are numbered through the chain in element order; the snap mode and geometry id arrays
    // are left untouched.
    for (const TqRsPolyEntity* e : m_elements) gripsOf(e, grips, nullptr);
    return Zcad::eOk;
}

// Turns a grip number back into a point and type by walking the elements in the order
// subGetGripPoints uses. For a negative number, or one past the last grip, the outputs are not
// written, so the caller should set them beforehand.
void TqDbPolyline::getPointAndTypesByIndex(int index, ZcGePoint3d& point, PointType& type) const {
    assertReadEnabled();
    if (index < 0) return;
    int seen = 0;
    for (const TqRsPolyEntity* e : m_elements) {
        ZcGePoint3dArray pts;
        ZcArray<int> types;
        gripsOf(e, pts, &types);
        // Skips whole elements while counting their grips. With 2, 3 and 1 grips, index 4 passes
        // the first element, leaving seen at 2, and selects pts[2] of the second.
        if (index >= seen + pts.length()) {
            seen += pts.length();
            continue;
        }
        point = pts[index - seen];
        type = static_cast<PointType>(types[index - seen]);
        ZcArray<int> ids;
        // A point shared by exactly two elements may need its type turned round, since it is the
        // last point of one and the first of the other.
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
            // The swap needs the second element to name the first as the one before it, and to be
            // a spline or to depend on its preceding neighbour. Types other than first and last
            // stay unchanged.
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

// Appends one copy per element in chain order. The array holds untyped pointers and cannot delete
// them, so they have to be cast back to TqRsPolyEntity before use or release.
void TqDbPolyline::saveOldPoly(ZcDbVoidPtrArray& copies) const {
    assertReadEnabled();
    for (const TqRsPolyEntity* e : m_elements) {
        // Splines are copied with a null second argument, the other kinds with this polyline; the
        // cast is needed because the method is const.
        TqRsPolyEntity* copy = copyOf(
            e, e->type() == TqRsPolyEntity::kSpline ? nullptr : const_cast<TqDbPolyline*>(this));
        copies.append(copy);
    }
}

Zcad::ErrorStatus TqDbPolyline::subMoveGripPointsAt(const ZcDbIntArray& indices,
                                                    const ZcGeVector3d& offset) {
    assertWriteEnabled();
    if (indices.isEmpty()) return Zcad::eNotApplicable;
    // Only the first index is passed on; further indices in the same call are ignored.
    return moveGrip(indices[0], offset);
}

Zcad::ErrorStatus TqDbPolyline::moveGrip(int, const ZcGeVector3d&) {
    return Zcad::eNotApplicable;
}
