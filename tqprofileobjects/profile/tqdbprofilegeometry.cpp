/*
 * Turns a profile's PVI list into geometry: drawable elements, plain curves for calculation, a
 * polyline cut to a station range, and an outline for clipping. One walk, profileWalk, picks the
 * curve and tangent pieces that reach into a range, and the element and plain-curve getters turn
 * each piece into heap objects that the caller must free. The polyline and the outline bypass the
 * walk: they ask each PVI for its own points and drop the point that neighbours share. Crossing
 * two profiles takes the plain curves of both, tests them pair by pair and frees them before
 * returning.
 */
#include <algorithm>
#include <functional>

#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileentitycurveasymmetric.h"
#include "tqprofileobjects/tqdbprofileentitycurvecircular.h"
#include "tqprofileobjects/tqdbprofileentitycurveparabolic.h"
#include "tqprofileobjects/tqdbprofileentitytangent.h"
#include "tqprofileobjects/tqdbprofilestyle.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "zrx/ge/zcgepolyline2d.h"

namespace {

// A curve or tangent no longer than this is left out, so that where one curve ends at the start of
// the next no zero-length tangent is made.
constexpr double kProfilePieceGap = 1e-10;

// One piece of the line: PVI i's curve, or the tangent after it.
struct ProfilePiece {
    const TqRsProfilePVI* pvi;
    bool tangent;
    ZcGePoint2d start, end;
    // The PVI's place in the list, known to the walk (asking the PVI walks
    // its links back to the first, once per piece).
    int index;
};

// The pieces that reach into [from, to], in station order; each whole.
void profileWalk(const ZcArray<TqRsProfilePVI*>& pvis, double from, double to,
                 const std::function<void(const ProfilePiece&)>& make) {
    // For each PVI its curve comes first, then the tangent to the next PVI. With a curve from 90
    // to 110, the next curve starting at 200 and a range of 120 to 150, the curve is skipped (120
    // > 110) and the tangent is made whole, from 110 to 200. The tests include equality, so a
    // piece that only touches the range counts.
    for (int i = 0; i < pvis.length(); ++i) {
        const TqRsProfilePVI* pvi = pvis[i];
        // Leaving here rather than skipping on relies on the PVIs being in station order.
        if (to < pvi->curveStartPoint().x) break;
        const ZcGePoint2d curveEnd = pvi->curveEndPoint();
        if (from <= curveEnd.x && pvi->curveType() != TqRsProfilePVI::kCurveNone &&
            pvi->curveStartPoint().distanceTo(curveEnd) > kProfilePieceGap)
            make({pvi, false, pvi->curveStartPoint(), curveEnd, i});
        // The last PVI has no tangent after it. A PVI without a curve still gets this far, so its
        // tangent is made.
        const TqRsProfilePVI* next = pvi->nextPVI();
        if (!next) continue;
        const ZcGePoint2d nextStart = next->curveStartPoint();
        if (to >= curveEnd.x && from <= nextStart.x &&
            curveEnd.distanceTo(nextStart) > kProfilePieceGap)
            make({pvi, true, curveEnd, nextStart, i});
    }
}

}  // namespace

void TqDbProfile::getProfileDbEntities(ZcArray<void*>& elements, const ZcDbObjectId& viewId) const {
    getProfileDbEntities(elements, viewId, startStation(), endStation());
}

// The caller owns the new elements. Clearing the array frees nothing, so elements left from an
// earlier call must be deleted before it is passed in again.
void TqDbProfile::getProfileDbEntities(ZcArray<void*>& elements, const ZcDbObjectId& viewId,
                                       double from, double to) const {
    assertReadEnabled();
    elements.removeAll();
    profileWalk(m_pvis, from, to, [&](const ProfilePiece& piece) {
        TqDbProfileEntity* element = nullptr;
        if (piece.tangent) {
            element = new TqDbProfileEntityTangent(piece.start, piece.end);
        } else {
            switch (piece.pvi->curveType()) {
                case TqRsProfilePVI::kCurveCircular:
                    element = new TqDbProfileEntityCurveCircular(piece.pvi->curveCircular());
                    break;
                case TqRsProfilePVI::kCurveParabolic:
                    element = new TqDbProfileEntityCurveParabolic(piece.pvi->curveParabolic());
                    break;
                case TqRsProfilePVI::kCurveAsymmetric: {
                    auto* asymmetric = new TqDbProfileEntityCurveAsymmetric();
                    // Both halves of an asymmetric curve go into one element: the first parabola
                    // whole, and the end point of the second.
                    asymmetric->set(piece.pvi->curveAsymmetric1(),
                                    piece.pvi->curveAsymmetric2().endPoint());
                    element = asymmetric;
                    break;
                }
                default:
                    // Leaves the lambda only: this piece is dropped before the null element is
                    // used, and the walk goes on.
                    return;
            }
        }
        element->setOwnerView(viewId);
        element->setIndexPVI(piece.index);
        // The position the element is about to take in the array, so it counts from 0 within the
        // requested range, not from the start of the profile.
        element->setIndexSegment(elements.length());
        element->setIdProfile(objectId());
        // Stored as a base pointer, so whoever takes it out of the void* must cast it to
        // TqDbProfileEntity and to nothing else.
        elements.append(element);
    });
}

// The two arrays run in parallel: kinds[i] is 0 for a segment, 1 for an arc and 2 for a parabola,
// and it is the only record of the type behind pieces[i]. Each append to one needs an append to
// the other, and the results go back through deleteGeEntities.
void TqDbProfile::getProfileGeEntities(ZcArray<void*>& pieces, ZcArray<int>& kinds, double from,
                                       double to) const {
    assertReadEnabled();
    pieces.removeAll();
    kinds.removeAll();
    profileWalk(m_pvis, from, to, [&](const ProfilePiece& piece) {
        if (piece.tangent) {
            pieces.append(new ZcGeLineSeg2d(piece.start, piece.end));
            kinds.append(0);
            return;
        }
        switch (piece.pvi->curveType()) {
            case TqRsProfilePVI::kCurveCircular:
                pieces.append(new ZcGeCircArc2d(piece.pvi->curveCircular()));
                kinds.append(1);
                break;
            case TqRsProfilePVI::kCurveParabolic:
                pieces.append(new TqGeParabola(piece.pvi->curveParabolic()));
                kinds.append(2);
                break;
            // An asymmetric curve gives two parabolas here, so a piece's place in the array is not
            // a count of PVIs or walk pieces.
            case TqRsProfilePVI::kCurveAsymmetric:
                pieces.append(new TqGeParabola(piece.pvi->curveAsymmetric1()));
                kinds.append(2);
                pieces.append(new TqGeParabola(piece.pvi->curveAsymmetric2()));
                kinds.append(2);
                break;
            default:
                break;
        }
    });
}

// The kind selects the type to delete, since a void* cannot be deleted as such. Both arrays are
// emptied at the end, so a second call with them does nothing.
void TqDbProfile::deleteGeEntities(ZcArray<void*>& pieces, ZcArray<int>& kinds) {
    for (int i = 0; i < pieces.length(); ++i) {
        switch (kinds[i]) {
            case 0:
                delete static_cast<ZcGeLineSeg2d*>(pieces[i]);
                break;
            case 1:
                delete static_cast<ZcGeCircArc2d*>(pieces[i]);
                break;
            default:
                delete static_cast<TqGeParabola*>(pieces[i]);
                break;
        }
    }
    pieces.removeAll();
    kinds.removeAll();
}

namespace {

// Where the segment from a to b crosses the vertical line at the station.
bool profileCrossAt(const ZcGePoint2d& a, const ZcGePoint2d& b, double station,
                    ZcGePoint2d& point) {
    const ZcGeLineSeg2d segment(a, b);
    const ZcGeLine2d vertical(ZcGePoint2d(station, 0.0), ZcGeVector2d(0.0, 1.0));
    return segment.intersectWith(vertical, point);
}

}  // namespace

// Joins the points of the PVIs around the range, then cuts the chain at both ends. `points` stays
// empty when nothing falls inside, because it is filled only by the last line.
void TqDbProfile::getPolyline(double from, double to, const TqDbProfileStyle* style,
                              ZcGePoint2dArray& points) const {
    assertReadEnabled();
    points.removeAll();
    ZcGePoint2dArray all;
    for (int i = 0; i < m_pvis.length(); ++i) {
        const TqRsProfilePVI* pvi = m_pvis[i];
        if (pvi->curveStartPoint().x > to) break;
        if (from > pvi->tangentAfter(false).endPoint().x) continue;
        ZcGePoint2dArray own;
        pvi->getPolyline(style, own);
        // The end of one PVI's points may coincide with the start of the next one's; the repeat is
        // dropped so that the chain has no zero-length step.
        for (int k = 0; k < own.length(); ++k)
            if (all.isEmpty() || !all.last().isEqualTo(own[k], ZcGeContext::gTol))
                all.append(own[k]);
    }
    if (all.isEmpty()) return;
    // The front, cut at `from`.
    int first = 0;
    while (first < all.length() && all[first].x < from) ++first;
    if (first == all.length()) return;
    // Points at x = 0, 50 and 120 with from = 20 give first = 1: the point at 0 is removed and the
    // crossing at 20 goes in before 50. The crossing is sought only when `before` lies short of
    // the station and the next point beyond it, so the segment is never vertical.
    if (first > 0) {
        const ZcGePoint2d before = all[first - 1];
        all.removeSubArray(0, first - 1);
        ZcGePoint2d cross;
        if (all.first().x != from && profileCrossAt(before, all.first(), from, cross))
            all.insertAt(0, cross);
    }
    // The back, cut at `to`.
    int last = all.length() - 1;
    while (last >= 0 && all[last].x > to) --last;
    if (last < 0) return;
    // The same cut at the other end: 20, 50, 120 with to = 100 loses the point at 120 and gains
    // the crossing at 100. `after` is copied first because the removal takes it out of the array.
    if (last < all.length() - 1) {
        const ZcGePoint2d after = all[last + 1];
        all.removeSubArray(last + 1, all.length() - 1);
        ZcGePoint2d cross;
        if (all.last().x != to && profileCrossAt(all.last(), after, to, cross)) all.append(cross);
    }
    points = all;
}

// Builds the outline in drawing coordinates: down at the view's start elevation, along the
// profile, and down again at the last station. `boundary` is left untouched whenever false is
// returned.
bool TqDbProfile::getBoundaryForClip(ZcGePolyline2d& boundary, TqDbProfileView* view,
                                     TqDbProfileStyle* style) const {
    assertReadEnabled();
    if (m_pvis.length() < 2 || !view) return false;
    ZcGePoint3dArray collected;
    for (int i = 0; i < m_pvis.length(); ++i) {
        ZcGePoint3dArray own;
        // A PVI is passed over only if it both fails and gives no points; points that come with a
        // failure are still used.
        if (!m_pvis[i]->getPointsForClip(own, view, style) && own.isEmpty()) continue;
        int k = 0;
        if (!collected.isEmpty() && !own.isEmpty() &&
            collected.last().isEqualTo(own.first(), ZcGeContext::gTol))
            k = 1;
        for (; k < own.length(); ++k) collected.append(own[k]);
    }
    if (collected.length() < 2) return false;
    const double bottom = view->startElevation();
    // The end stations are read back from the collected points, not from the profile, so the two
    // lower corners stand at the stations where the collected points begin and end.
    const double firstStation = view->transToStEl(collected.first(), false).x;
    const double lastStation = view->transToStEl(collected.last(), false).x;
    ZcGePoint2dArray outline;
    const ZcGePoint3d start = view->transToAcad(firstStation, bottom, false);
    outline.append(ZcGePoint2d(start.x, start.y));
    // Three collected points make an outline of five vertices; the first corner is not repeated at
    // the end.
    for (int i = 0; i < collected.length(); ++i)
        outline.append(ZcGePoint2d(collected[i].x, collected[i].y));
    const ZcGePoint3d end = view->transToAcad(lastStation, bottom, false);
    outline.append(ZcGePoint2d(end.x, end.y));
    boundary.set(outline);
    return true;
}

namespace {

// A crossing at the joint of two pieces is found once on each of them; this keeps one copy within
// the tolerance.
void profileAddPoint(ZcGePoint2dArray& points, const ZcGePoint2d& point) {
    for (int i = 0; i < points.length(); ++i)
        if (points[i].isEqualTo(point, ZcGeContext::gTol)) return;
    points.append(point);
}

// Whether a point lies on a piece within the host's point tolerance.
bool profilePieceHolds(const void* piece, int kind, const ZcGePoint2d& point) {
    const ZcGeTol& tol = ZcGeContext::gTol;
    if (kind == 0) return static_cast<const ZcGeLineSeg2d*>(piece)->isOn(point, tol);
    if (kind == 1) return static_cast<const ZcGeCircArc2d*>(piece)->isOn(point, tol);
    return static_cast<const TqGeParabola*>(piece)->isOn(point, false, tol);
}

// The crossings of two pieces by the table of kinds: segments and arcs
// within both, a parabola with both pieces extended. An extension is not the
// profile, so only the points within both pieces count; the extended search
// keeps a crossing at a piece's very end that rounding would put a hair
// beyond it.
void profileCrossPieces(const void* a, int kindA, const void* b, int kindB,
                        ZcGePoint2dArray& points) {
    ZcGePoint2dArray found;
    if (kindA == 2) {
        const auto* parabola = static_cast<const TqGeParabola*>(a);
        if (kindB == 0)
            parabola->intersectWith(*static_cast<const ZcGeLineSeg2d*>(b), found,
                                    ZcDb::kExtendBoth);
        else if (kindB == 1)
            parabola->intersectWith(*static_cast<const ZcGeCircArc2d*>(b), found,
                                    ZcDb::kExtendBoth);
        else
            parabola->intersectWith(*static_cast<const TqGeParabola*>(b), found, ZcDb::kExtendBoth);
    } else if (kindB == 2) {
        // The swapped call has the parabola first and takes the branch above, so the recursion is
        // one level deep.
        profileCrossPieces(b, kindB, a, kindA, found);
    } else if (kindA == 0 && kindB == 0) {
        ZcGePoint2d point;
        if (static_cast<const ZcGeLineSeg2d*>(a)->intersectWith(
                *static_cast<const ZcGeLineSeg2d*>(b), point))
            found.append(point);
    } else {
        // At least one piece is an arc here, since parabolas and segment pairs are already dealt
        // with. For kinds 0 and 1 the arc is b and the other is a; for two arcs the arc is a.
        const auto* arc = static_cast<const ZcGeCircArc2d*>(kindA == 1 ? a : b);
        const void* other = kindA == 1 ? b : a;
        const int otherKind = kindA == 1 ? kindB : kindA;
        int count = 0;
        ZcGePoint2d p1, p2;
        const bool met =
            otherKind == 0
                ? arc->intersectWith(*static_cast<const ZcGeLineSeg2d*>(other), count, p1, p2)
                : arc->intersectWith(*static_cast<const ZcGeCircArc2d*>(other), count, p1, p2);
        if (met && count > 0) found.append(p1);
        if (met && count > 1) found.append(p2);
    }
    for (int i = 0; i < found.length(); ++i)
        if (profilePieceHolds(a, kindA, found[i]) && profilePieceHolds(b, kindB, found[i]))
            profileAddPoint(points, found[i]);
}

}  // namespace

// Compares the two profiles by their own stations and elevations, each over its full length; no
// view takes part. Returns whether a crossing was found.
bool TqDbProfile::intersectWithOtherProfile(const TqDbProfile* other,
                                            ZcGePoint2dArray& points) const {
    assertReadEnabled();
    points.removeAll();
    if (!other) return false;
    ZcArray<void*> mine, theirs;
    ZcArray<int> myKinds, theirKinds;
    getProfileGeEntities(mine, myKinds, startStation(), endStation());
    other->getProfileGeEntities(theirs, theirKinds, other->startStation(), other->endStation());
    // Each piece is tried against each of the other profile's, so 5 pieces against 7 make 35
    // tests.
    for (int i = 0; i < mine.length(); ++i)
        for (int k = 0; k < theirs.length(); ++k)
            profileCrossPieces(mine[i], myKinds[i], theirs[k], theirKinds[k], points);
    // The arrays hold bare pointers, so any return added above must free both of them as well.
    deleteGeEntities(mine, myKinds);
    deleteGeEntities(theirs, theirKinds);
    return !points.isEmpty();
}
