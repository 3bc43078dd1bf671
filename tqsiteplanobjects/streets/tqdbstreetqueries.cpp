// A plan point measured against a street's axis or one of its offset
// lines, and the search for where an offset of a joining street meets an
// offset of this one.
//
// Segment k of the centre line ends at vertex k. A borrowed start vertex
// (startContinued) is not counted in the segments reported; a borrowed end
// vertex (endContinued) is left out of the walks along the axis.
//
// The pieces these queries walk are kept between them while the street
// stays as it is (tqcvstreetpieces.h): a question then measures the pieces
// near its point through their tree of boxes, and a junction search tries
// the pieces near the joining offset line, nearest the junction's segment
// first (a piece far from the line offers no junction). Either way the
// answer is the plain walk's: the same pieces, measured alike, taken by the
// same rules.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

#include "../internal/tqcvstreetpieces.h"
#include "../internal/tqcvstreetplan.h"
#include "tqmathematics/tqgefillet.h"
#include "tqsiteplanobjects/tqdbstreet.h"

using tqcvstreet::isPointArc;
using tqcvstreet::leftNormal;
using tqcvstreet::plan;
using tqcvstreet::pointArc;

namespace {

bool meet(const ZcGeLineSeg2d& a, const ZcGeLineSeg2d& b, ZcGePoint2d& at) {
    return tqcvstreet::meet(a.startPoint(), a.endPoint(), b.startPoint(), b.endPoint(), at);
}

// Where the joining offset line (extended) first meets a piece of this
// street's offset line, its straight part or its corner arc, counted from
// the joining line's start; false when it meets neither.
bool sharpMeeting(const ZcGePoint2d& start, const ZcGeLineSeg2d& joining, const ZcGeLineSeg2d& line,
                  const ZcGeCircArc2d& arc, ZcGePoint2d& at) {
    const double tol = ZcGeContext::gTol.equalPoint();
    bool found = false;
    auto take = [&](const ZcGePoint2d& x) {
        if (!found || start.distanceTo(x) < start.distanceTo(at)) at = x;
        found = true;
    };
    ZcGePoint2d x;
    if (meet(line, joining, x) && line.distanceTo(x) <= tol) take(x);
    if (!tqcvstreet::isPointArc(arc) && !joining.startPoint().isEqualTo(joining.endPoint())) {
        int count = 0;
        ZcGePoint2d p1, p2;
        const ZcGeLine2d through(joining.startPoint(), joining.endPoint());
        if (arc.intersectWith(through, count, p1, p2)) {
            if (count > 0) take(p1);
            if (count > 1) take(p2);
        }
    }
    return found;
}

// What the distance to the axis measures of a kept piece, as the walk does.
double streetAxisItemDistance(const tqcvstreet::AxisPieces::Item& item, const ZcGePoint2d& point) {
    if (!item.isArc) return item.line.distanceTo(point);
    return isPointArc(item.arc) ? point.distanceTo(item.arc.center()) : item.arc.distanceTo(point);
}

TqGeBoxTree::Box streetLineBox(const ZcGeLineSeg2d& line) {
    const ZcGePoint2d a = line.startPoint(), b = line.endPoint();
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// A corner arc by its whole circle; a point arc by its centre, which is
// what the walks measure of it.
TqGeBoxTree::Box streetArcBox(const ZcGeCircArc2d& arc) {
    const ZcGePoint2d c = arc.center();
    const double r = isPointArc(arc) ? 0.0 : std::fabs(arc.radius());
    return TqGeBoxTree::Box{c.x, c.y, c.x, c.y}.grown(r);
}

// The pieces (numbered from 1, ascending) that may offer a junction to the
// joining offset segment with the radius: those with a part (the straight
// part, or the arc by its whole circle) within twice the radius of the line
// through it, a margin for the tolerance and the rounding added. A
// junction arc touches the joining line and the piece (a fillet of the
// radius from the joining line to a piece's straight part or corner arc),
// and a sharp meeting lies on the line: a piece farther off offers
// nothing. False when the line gives no bound (no direction, or numbers
// that are not finite): every piece is to be tried.
bool piecesNearLine(const tqcvstreet::OffsetPieces& kept, const ZcGeLineSeg2d& joining,
                    double radius, std::vector<int>& near) {
    const ZcGePoint2d a = joining.startPoint(), b = joining.endPoint();
    const double dx = b.x - a.x, dy = b.y - a.y;
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(dx) || !std::isfinite(dy) ||
        !std::isfinite(radius) || (dx == 0.0 && dy == 0.0))
        return false;
    const double tol = ZcGeContext::gTol.equalPoint();
    const double scale = std::max(
        {1.0, std::fabs(a.x), std::fabs(a.y), std::fabs(b.x), std::fabs(b.y), std::fabs(radius)});
    const double margin = 2.0 * std::max(radius, 0.0) * (1.0 + 1e-6) + 4.0 * tol + 1e-7 * scale;
    const double inf = std::numeric_limits<double>::infinity();
    auto meets = [&](const TqGeBoxTree::Box& box) {
        return tqgeboxtree::boxTreeLineMeets(box.grown(margin), a.x, a.y, dx, dy, -inf, inf);
    };
    // A piece with a part near the line, or with a part whose box is no
    // number, whatever its place, is tried.
    const TqGeBoxTree& tree = kept.tree;
    const std::vector<int> items = tree.itemsWhere(meets, [&](int item) {
        const TqGeBoxTree::Box& box = tree.box(item);
        return !tqgeboxtree::boxTreeFinite(box) || meets(box);
    });
    near.clear();
    for (const int item : items)
        if (near.empty() || near.back() != kept.itemPiece[item])
            near.push_back(kept.itemPiece[item]);
    return true;
}

}  // namespace

int TqDbStreet::getWidthNum() const {
    assertReadEnabled();
    if (m_f->vertices.empty() || !m_f->vertices.front()) return 0;
    return m_f->vertices.front()->WidthNum();
}

int TqDbStreet::GetClosestVertex(const ZcGePoint2d& point) const {
    assertReadEnabled();
    const int count = static_cast<int>(m_f->vertices.size());
    const int first = m_f->start.continued ? 1 : 0;
    const int last = count - 1 - (m_f->end.continued ? 1 : 0);
    if (first > last) return 0;
    int closest = 0;
    double best = point.distanceTo(plan(m_f->vertices[first]->getVertex()));
    for (int i = first + 1; i <= last; ++i) {
        const double d = point.distanceTo(plan(m_f->vertices[i]->getVertex()));
        if (d < best) {
            best = d;
            closest = i;
        }
    }
    return closest;
}

double TqDbStreet::distanceTo(const ZcGePoint2d& point) const {
    int segment = 0;
    return distanceTo(point, segment);
}

double TqDbStreet::distanceTo(const ZcGePoint2d& point, int& segment) const {
    assertReadEnabled();
    const int count = static_cast<int>(m_f->vertices.size());
    if (segment >= count) segment = count - 1;
    const int shift = m_f->start.continued ? 1 : 0;
    const int first = (segment >= 1 ? segment + 1 : 1) + shift;
    const int end = count - (m_f->end.continued ? 1 : 0);
    if (first < 1 || first >= end) return -1.0;
    const tqcvstreet::AxisPieces* kept = axisPieces();
    if (!kept || !kept->startsAt(first, plan(m_f->vertices[first - 1]->getVertex())))
        return distanceToAxisWalked(point, segment, first);
    // The walk stops at the first vertex where a piece lies within the
    // tolerance and answers the nearest piece up to there; else it answers
    // the nearest of all (0 when it gave up at an arc it could not fit).
    const double tol = ZcGeContext::gTol.equalPoint();
    auto measure = [&](int k) { return streetAxisItemDistance(kept->items[k], point); };
    const int from = kept->startOf(first), to = kept->startOf(kept->stop);
    double best = -1.0;
    const int close = kept->tree.firstBelow(point.x, point.y, from, to, tol, measure);
    const int last = close >= 0 ? kept->startOf(kept->items[close].entry + 1) : to;
    const int nearest = kept->tree.nearest(point.x, point.y, from, last, measure, best);
    if (nearest >= 0) segment = kept->items[nearest].entry - shift;
    if (close < 0 && kept->failed) return 0.0;
    return nearest >= 0 ? best : -1.0;
}

double TqDbStreet::distanceToAxisWalked(const ZcGePoint2d& point, int& segment, int first) const {
    const int count = static_cast<int>(m_f->vertices.size());
    const int shift = m_f->start.continued ? 1 : 0;
    const int end = count - (m_f->end.continued ? 1 : 0);
    const double tol = ZcGeContext::gTol.equalPoint();
    double result = -1.0;
    ZcGePoint2d previous = plan(m_f->vertices[first - 1]->getVertex());
    auto measure = [&](double d, int i) {
        if (result < 0.0 || d < result) {
            result = d;
            segment = i - shift;
        }
    };
    for (int i = first; i < end; ++i) {
        const TqRsStreetVertex* v = m_f->vertices[i].get();
        const ZcGePoint2d at = plan(v->getVertex());
        if (v->getJoinType() == kTqJoinRounded && i != count - 1) {
            const double radius = v->getRadius() + v->getWidth(getWidthNum() - 1, 1);
            ZcGeCircArc2d arc;
            if (!tqcvstreet::axisCorner(previous, at, plan(m_f->vertices[i + 1]->getVertex()),
                                        radius, arc))
                return 0.0;
            measure(isPointArc(arc) ? point.distanceTo(arc.center()) : arc.distanceTo(point), i);
            measure(ZcGeLineSeg2d(previous, arc.startPoint()).distanceTo(point), i);
            previous = arc.endPoint();
        } else {
            measure(ZcGeLineSeg2d(previous, at).distanceTo(point), i);
            previous = at;
        }
        if (result >= 0.0 && result < tol) return result;
    }
    return result;
}

bool TqDbStreet::axisPlanBox(ZcGePoint2d& low, ZcGePoint2d& high) const {
    assertReadEnabled();
    const tqcvstreet::AxisPieces* kept = axisPieces();
    // Not kept (a record the street does not own): walked for the question.
    std::unique_ptr<tqcvstreet::AxisPieces> walked;
    if (!kept) {
        walked = walkAxisPieces();
        kept = walked.get();
    }
    if (!kept || kept->failed || kept->items.empty()) return false;
    low.set(kept->reach.minX, kept->reach.minY);
    high.set(kept->reach.maxX, kept->reach.maxY);
    return true;
}

int TqDbStreet::getOffsetLineTo(const ZcGePoint2d& point, int offset, ZcGeLineSeg2d& line,
                                int side) const {
    assertReadEnabled();
    if (distanceTo(point) > 0.0) return 0;
    if (offset > getWidthNum() - 1) offset = getWidthNum() - 1;
    const int count = static_cast<int>(m_f->vertices.size());
    // The point is on the axis; the pieces of this walk end at fitted
    // tangent points, so it is looked for within the equal-point tolerance:
    // a point not found would give no line yet report success.
    const double onAxis = ZcGeContext::gTol.equalPoint();
    int found = -1;
    if (count >= 2) {
        ZcGePoint2d previous = plan(m_f->vertices[0]->getVertex());
        for (int i = 1; i < count && found < 0; ++i) {
            const TqRsStreetVertex* v = m_f->vertices[i].get();
            const ZcGePoint2d at = plan(v->getVertex());
            if (v->getJoinType() == kTqJoinRounded && i != count - 1) {
                ZcGeCircArc2d arc;
                if (!tqcvstreet::axisCorner(previous, at, plan(m_f->vertices[i + 1]->getVertex()),
                                            v->getRadius(), arc))
                    return 0;
                const double toArc =
                    isPointArc(arc) ? point.distanceTo(arc.center()) : arc.distanceTo(point);
                if (toArc < onAxis ||
                    ZcGeLineSeg2d(previous, arc.startPoint()).distanceTo(point) < onAxis)
                    found = i;
                previous = arc.endPoint();
            } else {
                if (ZcGeLineSeg2d(previous, at).distanceTo(point) < onAxis) found = i;
                previous = at;
            }
        }
    }
    if (count < 2) return 1;
    const int s = side > 0 ? 1 : -1;
    ZcGePoint3d running = offsetPoint(
        0, leftNormal(plan(m_f->vertices[0]->getVertex()), plan(m_f->vertices[1]->getVertex())),
        std::abs(offset), s);
    for (int i = 1; i <= found; ++i) {
        int index = i, pieceSide = side;
        if (localCalcStreet(index, running, offset, pieceSide, nullptr, &line, nullptr) != 1)
            return 0;
    }
    return 1;
}

double TqDbStreet::distanceToOffset(const ZcGePoint2d& point, int side, int offset) const {
    int segment = 0;
    return distanceToOffset(point, side, offset, segment);
}

double TqDbStreet::distanceToOffset(const ZcGePoint2d& point, int side, int offset,
                                    int& segment) const {
    assertReadEnabled();
    const int count = static_cast<int>(m_f->vertices.size());
    if (count < 2) return -1.0;
    const tqcvstreet::OffsetPieces* kept = offsetPieces(offset, side);
    if (!kept) return distanceToOffsetWalked(point, side, offset, segment);
    // The pieces before the last as the walk measures them (see
    // distanceTo); the last is made as the street's end is, joined or free.
    const double tol = ZcGeContext::gTol.equalPoint();
    const int lowest = segment;
    double result = -1.0;
    const int first = std::max(lowest, 1);
    if (first <= count - 2) {
        auto measure = [&](int k) {
            const int piece = kept->itemPiece[k];
            return k == kept->startOf(piece) ? kept->line(piece).distanceTo(point)
                                             : kept->arc(piece).distanceTo(point);
        };
        const int from = kept->startOf(first), to = kept->startOf(count - 1);
        const int close = kept->tree.firstBelow(point.x, point.y, from, to, tol, measure);
        const int last = close >= 0 ? kept->startOf(kept->itemPiece[close] + 1) : to;
        double best = -1.0;
        const int nearest = kept->tree.nearest(point.x, point.y, from, last, measure, best);
        if (nearest >= 0) {
            result = best;
            segment = kept->itemPiece[nearest];
        }
        if (close >= 0) return result;
    }
    ZcGePoint3d running = kept->beforeLast;
    ZcGeLineSeg2d line;
    ZcGeCircArc2d arc;
    if (calcStreet(count - 1, running, offset, side, nullptr, &line, &arc) != 1) return 1e20;
    if (count - 1 >= lowest) {
        for (const double d :
             {line.distanceTo(point), isPointArc(arc) ? -1.0 : arc.distanceTo(point)}) {
            if (d < 0.0) continue;
            if (result < 0.0 || d < result) {
                result = d;
                segment = count - 1;
            }
        }
    }
    return result;
}

double TqDbStreet::distanceToOffsetWalked(const ZcGePoint2d& point, int side, int offset,
                                          int& segment) const {
    const int count = static_cast<int>(m_f->vertices.size());
    const int s = side > 0 ? 1 : -1;
    ZcGePoint3d running = offsetPoint(
        0, leftNormal(plan(m_f->vertices[0]->getVertex()), plan(m_f->vertices[1]->getVertex())),
        std::abs(offset), s);
    const double tol = ZcGeContext::gTol.equalPoint();
    const int lowest = segment;
    double result = -1.0;
    for (int i = 1; i < count; ++i) {
        ZcGeLineSeg2d line;
        ZcGeCircArc2d arc;
        if (calcStreet(i, running, offset, side, nullptr, &line, &arc) != 1) return 1e20;
        if (i >= lowest) {
            for (const double d :
                 {line.distanceTo(point), isPointArc(arc) ? -1.0 : arc.distanceTo(point)}) {
                if (d < 0.0) continue;
                if (result < 0.0 || d < result) {
                    result = d;
                    segment = i;
                }
            }
        }
        if (result >= 0.0 && result < tol) break;
    }
    return result;
}

int TqDbStreet::pieceWithFreeEnd(int vertexIndex, ZcGePoint3d& running, int offset, int side,
                                 ZcGeLineSeg2d* line, ZcGeCircArc2d* arc) const {
    // The search reads the street as it is: its last piece is made as
    // though the end were free, the end join left as it stands.
    return outlinePiece(vertexIndex, running, offset, side, nullptr, line, arc, true);
}

int TqDbStreet::closestOffsetTo(const ZcGePoint2d& junction, const ZcGeLineSeg2d& offsetSegment,
                                int offset, int& found, ZcGeLineSeg2d& piece, int side,
                                int segmentCount) const {
    assertReadEnabled();
    const int count = static_cast<int>(m_f->vertices.size());
    if (count < 2) return 0;
    if (found >= count) found = count - 1;
    if (offset > getWidthNum() - 1) offset = getWidthNum() - 1;
    const double tol = ZcGeContext::gTol.equalPoint();
    int h = found > 0 ? found : 0;
    if (distanceTo(junction, h) > tol) return 0;
    const int s = side > 0 ? 1 : -1;
    const int lowerBound = found - 1;
    found = -1;
    const int lastUsable = segmentCount > 0 ? segmentCount : count - 1;
    auto qualifies = [&](int i, const ZcGeLineSeg2d& line) {
        ZcGePoint2d x;
        if (!meet(line, offsetSegment, x)) return false;
        return line.distanceTo(x) < tol ||
               (i == 1 && junction.distanceTo(plan(m_f->vertices[0]->getVertex())) < tol) ||
               (i == lastUsable && junction.distanceTo(plan(m_f->vertices[i]->getVertex())) < tol);
    };

    if (const tqcvstreet::OffsetPieces* kept = offsetPieces(std::abs(offset), s)) {
        // The walk takes every qualifying piece below h, each nearer than
        // the one before, and then the first at or above h only when it is
        // strictly nearer: the nearest on each side of h decide, found by
        // looking outward from h.
        const int low = std::max(1, lowerBound + 1), last = count - 1;
        const int far = std::max(last - h, h - low);
        int below = -1, above = -1;
        for (int d = 0; d <= far && below < 0 && above < 0; ++d) {
            const int up = h + d, down = h - d;
            if (up >= low && up <= last && qualifies(up, kept->line(up))) above = up;
            if (d > 0 && down >= low && down <= last && qualifies(down, kept->line(down)))
                below = down;
        }
        const int taken = above >= 0 && (below < 0 || above - h < h - below) ? above : below;
        if (taken >= 0) {
            piece = kept->line(taken);
            found = taken;
        }
        return 1;
    }

    ZcGePoint3d running = offsetPoint(
        0, leftNormal(plan(m_f->vertices[0]->getVertex()), plan(m_f->vertices[1]->getVertex())),
        std::abs(offset), s);
    int best = 2 * count;
    for (int i = 1; i < count; ++i) {
        ZcGeLineSeg2d line;
        if (pieceWithFreeEnd(i, running, std::abs(offset), side, &line, nullptr) != 1) return 0;
        if (!qualifies(i, line)) continue;
        if (std::abs(i - h) < std::abs(best - h) && i > lowerBound) {
            best = i;
            piece = line;
            found = i;
            if (std::abs(h - best) <= i - h) break;
        }
    }
    return 1;
}

int TqDbStreet::closestArcOffsetTo(const ZcGeLineSeg2d& axisSegment, const ZcGePoint2d& junction,
                                   const ZcGeLineSeg2d& offsetSegment, int joiningSide,
                                   double radius, int offset, int& found, ZcGeLineSeg2d& piece,
                                   ZcGeCircArc2d& arc, int side, int) const {
    assertReadEnabled();
    const int count = static_cast<int>(m_f->vertices.size());
    if (count < 2) return 0;
    const double tol = ZcGeContext::gTol.equalPoint();
    int segment = found > 0 ? found : 0;
    if (distanceTo(junction, segment) > tol) return 0;
    const int j = segment + (m_f->start.continued ? 1 : 0);
    int best = 2 * count;
    const int s = side > 0 ? 1 : -1;
    // The side of the joining axis its offset lies on.
    const ZcGePoint2d start = offsetSegment.startPoint();
    const ZcGePoint2d foot =
        ZcGeLine2d(axisSegment.startPoint(), axisSegment.endPoint()).closestPointTo(start);
    const ZcGeVector2d preferred = (start - foot).normal();

    // What piece i offers: a junction that is taken only when strictly
    // nearer the junction's segment than the one held (an arc fillet), or
    // also when as near (a fillet through the lines' meeting point, or a
    // sharp meeting).
    enum class Offer { kNone, kNearer, kAsNear };
    ZcGeLineSeg2d offeredPiece;
    ZcGeCircArc2d offeredArc;
    auto offer = [&](const ZcGeLineSeg2d& line, const ZcGeCircArc2d& pieceArc) {
        ZcGeCircArc2d fillet;
        if (radius <= tol) {
            // No radius: the joining offset runs straight on to where it
            // meets this offset, as a corner of radius 0 is sharp.
            ZcGePoint2d x;
            if (!sharpMeeting(start, offsetSegment, line, pieceArc, x)) return Offer::kNone;
            offeredPiece.set(start, x);
            offeredArc = pointArc(x);
            return Offer::kAsNear;
        }
        if (!isPointArc(pieceArc) &&
            filletTC(offsetSegment, pieceArc, preferred, radius, fillet) == 1) {
            offeredPiece.set(start, fillet.startPoint());
            offeredArc = fillet;
            return Offer::kNearer;
        }
        ZcGePoint2d x;
        if (!meet(line, offsetSegment, x)) return Offer::kNone;
        const ZcGePoint2d third =
            (joiningSide > 0 ? 1 : -1) == s ? line.endPoint() : line.startPoint();
        if (tqcvstreet::filletTT(start, x, third, radius, fillet) != 1) return Offer::kNone;
        if (line.distanceTo(fillet.endPoint()) >= tol) return Offer::kNone;
        // A junction arc turns away from the joining street's axis: one
        // fitted toward a third point the offset never reaches turns back.
        const ZcGeVector2d out = fillet.center() - start;
        if (out.x * preferred.x + out.y * preferred.y <= 0.0) return Offer::kNone;
        offeredPiece.set(start, fillet.startPoint());
        offeredArc = fillet;
        return Offer::kAsNear;
    };
    auto consider = [&](int i, const ZcGeLineSeg2d& line, const ZcGeCircArc2d& pieceArc) {
        const Offer offered = offer(line, pieceArc);
        if (offered == Offer::kNone) return;
        const bool take = offered == Offer::kNearer ? std::abs(i - j) < std::abs(best - j)
                                                    : std::abs(i - j) <= std::abs(best - j);
        if (!take) return;
        best = i;
        piece = offeredPiece;
        arc = offeredArc;
        found = i;
    };

    if (const tqcvstreet::OffsetPieces* kept = offsetPieces(std::abs(offset), s)) {
        // Taken in the walk's order, a piece farther from j than one that
        // offers something is never kept: the pieces are tried outward from
        // j, the one below before the one above at each distance, and the
        // first distance that offers something decides.
        const int last = count - 1;
        std::vector<int> near;
        if (!piecesNearLine(*kept, offsetSegment, radius, near)) {
            for (int d = 0; best == 2 * count; ++d) {
                const int down = j - d, up = j + d;
                if (down < 1 && up > last) break;
                if (d > 0 && down >= 1 && down <= last)
                    consider(down, kept->line(down), kept->arc(down));
                if (up >= 1 && up <= last) consider(up, kept->line(up), kept->arc(up));
            }
            return 1;
        }
        // A piece far from the joining offset line offers nothing: only
        // those near it are tried, in the same order.
        std::sort(near.begin(), near.end(), [j](int a, int b) {
            const int da = std::abs(a - j), db = std::abs(b - j);
            return da < db || (da == db && a < b);
        });
        for (const int i : near) {
            if (best != 2 * count && std::abs(i - j) > std::abs(best - j)) break;
            consider(i, kept->line(i), kept->arc(i));
        }
        return 1;
    }

    ZcGePoint3d running = offsetPoint(
        0, leftNormal(plan(m_f->vertices[0]->getVertex()), plan(m_f->vertices[1]->getVertex())),
        std::abs(offset), s);
    for (int i = 1; i < count; ++i) {
        ZcGeLineSeg2d line;
        ZcGeCircArc2d pieceArc;
        if (pieceWithFreeEnd(i, running, std::abs(offset), s, &line, &pieceArc) != 1) return 0;
        consider(i, line, pieceArc);
    }
    return 1;
}

// ---- Kept pieces

tqcvstreet::StreetPieces* TqDbStreet::keptPieces() const {
    const double equalPoint = ZcGeContext::gTol.equalPoint();
    const double equalVector = ZcGeContext::gTol.equalVector();
    if (m_pieces && m_pieces->holds(m_f.changes(), equalPoint, equalVector)) return m_pieces.get();
    m_pieces.reset();
    if (!m_f.recordsOwned()) return nullptr;
    m_pieces = std::make_unique<tqcvstreet::StreetPieces>(m_f.changes(), equalPoint, equalVector);
    return m_pieces.get();
}

std::unique_ptr<tqcvstreet::AxisPieces> TqDbStreet::walkAxisPieces() const {
    auto made = std::make_unique<tqcvstreet::AxisPieces>();
    const int count = static_cast<int>(m_f->vertices.size());
    const int end = count - (m_f->end.continued ? 1 : 0);
    made->first = 1 + (m_f->start.continued ? 1 : 0);
    made->stop = made->first;
    if (made->first - 1 >= count) return made;
    std::vector<TqGeBoxTree::Box> boxes;
    ZcGePoint2d previous = plan(m_f->vertices[made->first - 1]->getVertex());
    auto add = [&](int entry, bool isArc, const ZcGeLineSeg2d& line, const ZcGeCircArc2d& arc) {
        tqcvstreet::AxisPieces::Item item;
        item.entry = entry;
        item.isArc = isArc;
        if (isArc)
            item.arc = arc;
        else
            item.line = line;
        boxes.push_back(isArc ? streetArcBox(arc) : streetLineBox(line));
        made->items.push_back(item);
    };
    int i = made->first;
    for (; i < end; ++i) {
        made->entering.push_back(previous);
        made->itemStart.push_back(static_cast<int>(made->items.size()));
        const TqRsStreetVertex* v = m_f->vertices[i].get();
        const ZcGePoint2d at = plan(v->getVertex());
        if (v->getJoinType() == kTqJoinRounded && i != count - 1) {
            const double radius = v->getRadius() + v->getWidth(getWidthNum() - 1, 1);
            ZcGeCircArc2d arc;
            if (!tqcvstreet::axisCorner(previous, at, plan(m_f->vertices[i + 1]->getVertex()),
                                        radius, arc)) {
                made->failed = true;
                break;
            }
            add(i, true, ZcGeLineSeg2d(), arc);
            add(i, false, ZcGeLineSeg2d(previous, arc.startPoint()), arc);
            previous = arc.endPoint();
        } else {
            add(i, false, ZcGeLineSeg2d(previous, at), ZcGeCircArc2d());
            previous = at;
        }
    }
    made->stop = i;
    if (!made->failed) {
        made->entering.push_back(previous);
        made->itemStart.push_back(static_cast<int>(made->items.size()));
    }
    const ZcGePoint2d origin = plan(m_f->vertices.front()->getVertex());
    TqGeBoxTree::Box reach{origin.x, origin.y, origin.x, origin.y};
    for (const TqGeBoxTree::Box& box : boxes) reach = reach.joined(box);
    for (const auto& vertex : m_f->vertices) {
        const ZcGePoint2d p = plan(vertex->getVertex());
        reach = reach.joined({p.x, p.y, p.x, p.y});
    }
    made->reach = reach;
    if (!tqgeboxtree::boxTreeFinite(reach)) return nullptr;
    made->tree = tqcvstreet::pieceTree(std::move(boxes));
    return made;
}

const tqcvstreet::AxisPieces* TqDbStreet::axisPieces() const {
    tqcvstreet::StreetPieces* kept = keptPieces();
    if (!kept) return nullptr;
    std::unique_ptr<tqcvstreet::AxisPieces>& axis = kept->axis();
    if (!axis) {
        axis = walkAxisPieces();
        // A walk whose pieces are no numbers is not kept; an empty record
        // says so.
        if (!axis) {
            axis = std::make_unique<tqcvstreet::AxisPieces>();
            axis->usable = false;
        }
    }
    return axis->usable ? axis.get() : nullptr;
}

const tqcvstreet::OffsetPieces* TqDbStreet::offsetPieces(int offset, int side) const {
    tqcvstreet::StreetPieces* kept = keptPieces();
    if (!kept) return nullptr;
    const int s = side > 0 ? 1 : -1;
    std::unique_ptr<tqcvstreet::OffsetPieces>& pieces = kept->offset(offset, s);
    if (pieces) return pieces->complete ? pieces.get() : nullptr;
    pieces = std::make_unique<tqcvstreet::OffsetPieces>();
    tqcvstreet::OffsetPieces& made = *pieces;
    const int count = static_cast<int>(m_f->vertices.size());
    if (count < 2) return nullptr;
    ZcGePoint3d running = offsetPoint(
        0, leftNormal(plan(m_f->vertices[0]->getVertex()), plan(m_f->vertices[1]->getVertex())),
        std::abs(offset), s);
    made.lines.reserve(count - 1);
    made.arcs.reserve(count - 1);
    for (int i = 1; i < count; ++i) {
        if (i == count - 1) made.beforeLast = running;
        ZcGeLineSeg2d line;
        ZcGeCircArc2d arc;
        if (pieceWithFreeEnd(i, running, offset, s, &line, &arc) != 1) return nullptr;
        made.lines.push_back(line);
        made.arcs.push_back(arc);
    }
    // Each piece's straight part and, unless it is a point, its arc: the
    // items of the pieces before the last are what the distance to the
    // offset measures, and all of them what a junction search does.
    std::vector<TqGeBoxTree::Box> boxes;
    for (int i = 1; i < count; ++i) {
        made.itemStart.push_back(static_cast<int>(made.itemPiece.size()));
        boxes.push_back(streetLineBox(made.line(i)));
        made.itemPiece.push_back(i);
        if (!isPointArc(made.arc(i))) {
            boxes.push_back(streetArcBox(made.arc(i)));
            made.itemPiece.push_back(i);
        }
    }
    made.itemStart.push_back(static_cast<int>(made.itemPiece.size()));
    // Kept only when what the distance measures and every straight part lie
    // within finite numbers.
    TqGeBoxTree::Box all = streetLineBox(made.lines.front());
    for (int k = 0; k < made.startOf(count - 1); ++k) all = all.joined(boxes[k]);
    for (int i = 1; i < count; ++i) all = all.joined(streetLineBox(made.line(i)));
    if (!tqgeboxtree::boxTreeFinite(all)) return nullptr;
    made.tree = tqcvstreet::pieceTree(std::move(boxes));
    made.complete = true;
    return pieces.get();
}
