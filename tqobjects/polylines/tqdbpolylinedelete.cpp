// Splines and deletion: a spline element between two elements, and the
// removal of an element with the release of the neighbours that hung on it.
#include <cmath>

#include "../internal/tqplangeom.h"
#include "tqobjects/tqdbpolyline.h"
#include "tqobjects/tqrspolyentitycurve.h"
#include "tqobjects/tqrspolyentityspline.h"
#include "tqobjects/tqrspolyentitytangent.h"

namespace {

bool followsNeighbour(const TqRsPolyEntity* e) {
    // A null element maps to -1, which matches no case and gives false, so callers need not test
    // for it. Splines always count as following, because they keep no flag of their own for it.
    switch (e ? e->type() : -1) {
        case TqRsPolyEntity::kTangent:
            return static_cast<const TqRsPolyEntityTangent*>(e)->isAfterNeighbour();
        case TqRsPolyEntity::kCurve:
            return static_cast<const TqRsPolyEntityCurve*>(e)->isAfterNeighbour();
        case TqRsPolyEntity::kSpline:
            return true;
        default:
            return false;
    }
}

// Only tangents and curves carry this flag. For a spline or null the answer is false, so
// deleteSegment is not held back by it.
bool elementModified(const TqRsPolyEntity* e) {
    switch (e ? e->type() : -1) {
        case TqRsPolyEntity::kTangent:
            return static_cast<const TqRsPolyEntityTangent*>(e)->isModified();
        case TqRsPolyEntity::kCurve:
            return static_cast<const TqRsPolyEntityCurve*>(e)->isModified();
        default:
            return false;
    }
}

}  // namespace

// deleteSegment asks this of both neighbours when a fixed element goes: a following predecessor
// may stay as it is, while a following successor that is not fixed blocks the removal.
bool TqDbPolyline::addToEnd(const TqRsPolyEntity* element) const {
    return followsNeighbour(element);
}

bool TqDbPolyline::isModified(const TqRsPolyEntity* element) const {
    return elementModified(element);
}

// Identifiers below 1 mean no neighbour on that side. The spline is filled and linked first and
// joins the element list only at the end.
bool TqDbPolyline::addSpline(int prevId, int followerId, const ZcGePoint3dArray& points, int order,
                             const ZcGeVector3d& startDirection, const ZcGeVector3d& endDirection,
                             double angleAtStart, double angleAtEnd) {
    assertWriteEnabled();
    auto* s = new TqRsPolyEntitySpline(this);
    ZcGeVector3d startDir(0, 0, 0), endDir(0, 0, 0);
    TqRsPolyEntity* prev = find(prevId);
    TqRsPolyEntity* next = find(followerId);
    // Where a neighbour exists, its tangent at the joint decides and the caller's direction is not
    // used. The zero vector marks a direction that could not be found and is filtered out further
    // down.
    if (prev) {
        if (!prev->getFirstDeriv(prev->endPoint(), startDir)) startDir = ZcGeVector3d(0, 0, 0);
    } else {
        s->setVecDirAtStart(startDirection);
    }
    if (next) {
        if (!next->getFirstDeriv(next->startPoint(), endDir)) endDir = ZcGeVector3d(0, 0, 0);
    } else {
        s->setVecDirAtEnd(endDirection);
    }
    s->m_constraint = TqRsPolyEntity::kFloating;
    // The identifier has to be drawn before the linking, as the neighbours store it. Links are
    // written on both sides because the chain is followed by entityAfter and by entityBefore.
    s->m_id = nextId();
    if (prevId >= 1) {
        s->m_entityBefore = static_cast<unsigned>(prevId);
        if (prev) prev->m_entityAfter = s->m_id;
    }
    if (followerId >= 1) {
        s->m_entityAfter = static_cast<unsigned>(followerId);
        if (next) next->m_entityBefore = s->m_id;
    }
    s->setOrder(order);
    s->setAngleAtStart(angleAtStart);
    s->setAngleAtEnd(angleAtEnd);
    // The angle turns the neighbour's tangent, with opposite sign at the two ends: 0.5 at both
    // turns the start direction by 0.5 and the end direction by -0.5. Angles within the tolerance
    // leave the direction as it is and do not set the blocked flag.
    if (std::fabs(angleAtStart) > tqplan::tol()) {
        startDir = tqplan::rotated(startDir, angleAtStart);
        s->setIsBlockedStartVecDir(true);
    }
    if (std::fabs(angleAtEnd) > tqplan::tol()) {
        endDir = tqplan::rotated(endDir, -angleAtEnd);
        s->setIsBlockedEndVecDir(true);
    }
    // Without a neighbour startDir is still zero here, even after a rotation, so this test keeps
    // the caller's direction set above from being overwritten.
    if (!startDir.isZeroLength()) s->setVecDirAtStart(startDir);
    if (!endDir.isZeroLength()) s->setVecDirAtEnd(endDir);
    for (const ZcGePoint3d& p : points) s->appendPoint(p);
    append(s);
    return true;
}

// Puts the freed end back on the element's own pass-through point, the third for the end and the
// first for the start, and clears the modified flag. Splines are left unchanged.
void TqDbPolyline::releaseSide(TqRsPolyEntity* e, bool endSide) {
    if (e->type() == TqRsPolyEntity::kTangent) {
        auto* t = static_cast<TqRsPolyEntityTangent*>(e);
        t->setModified(false);
        if (endSide)
            t->setEndPoint(t->passThroughPoint3());
        else
            t->setStartPoint(t->passThroughPoint1());
    } else if (e->type() == TqRsPolyEntity::kCurve) {
        auto* c = static_cast<TqRsPolyEntityCurve*>(e);
        // A circle has no end to put back, so only its flag is at stake. With endSide set, the
        // predecessor is looked up; if one is still there, the circle stays marked as modified.
        if (c->isCircle()) {
            // Whole again only when nothing cuts it on the other side.
            if (!find(static_cast<int>(endSide ? c->entityBefore() : c->entityAfter())))
                c->setModified(false);
            return;
        }
        c->setModified(false);
        if (endSide)
            c->setEndPoint(c->passThroughPoint3());
        else
            c->setStartPoint(c->passThroughPoint1());
    }
}

void TqDbPolyline::reLoadData(TqRsPolyEntity*& element, bool endSide) {
    assertWriteEnabled();
    if (element) releaseSide(element, endSide);
}

// All refusals come before the first change, so false means the chain is as it was. An unknown
// identifier also gives false.
bool TqDbPolyline::deleteSegment(int id) {
    assertWriteEnabled();
    TqRsPolyEntity* e = find(id);
    if (!e) return false;
    TqRsPolyEntity* p = e->entityBefore() ? find(static_cast<int>(e->entityBefore())) : nullptr;
    TqRsPolyEntity* n = e->entityAfter() ? find(static_cast<int>(e->entityAfter())) : nullptr;
    bool releaseP = false, releaseN = false;
    switch (e->constraint()) {
        case TqRsPolyEntity::kFixed:
            // A predecessor that follows its neighbour is accepted and not released. Any other
            // must be fixed, and its end is then put back; if it is not fixed, the removal is
            // refused.
            if (p && !addToEnd(p)) {
                if (p->constraint() != TqRsPolyEntity::kFixed) return false;
                releaseP = true;
            }
            if (n) {
                // Fixed is tested before following, so a fixed successor is released even if it
                // follows a neighbour.
                if (n->constraint() == TqRsPolyEntity::kFixed)
                    releaseN = true;
                else if (addToEnd(n))
                    return false;
                else
                    releaseN = true;
            }
            break;
        case TqRsPolyEntity::kFloating:
            // The modified test concerns the element being removed, not x, but it runs only for a
            // neighbour that exists. A modified floating element that stands alone can therefore
            // be deleted.
            for (TqRsPolyEntity* x : {p, n})
                if (x && (x->constraint() == TqRsPolyEntity::kFree || isModified(e))) return false;
            releaseP = p != nullptr;
            releaseN = n != nullptr;
            break;
        default:
            releaseP = p != nullptr;
            releaseN = n != nullptr;
            break;
    }
    // Out of the list before the delete, since the index is looked up by identifier and
    // releaseSide may search the list again for a circle.
    m_elements.removeAt(indexInArrayById(id));
    delete e;
    if (p) {
        // The link is cut even when the neighbour is not released, as no element may point to the
        // removed identifier. It is cut first, so that releaseSide sees the new state.
        p->m_entityAfter = 0;
        if (releaseP) releaseSide(p, true);
    }
    if (n) {
        n->m_entityBefore = 0;
        if (releaseN) releaseSide(n, false);
    }
    return true;
}
