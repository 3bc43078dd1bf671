// A plan point measured against a street's axis or one of its offset
// lines, and the search for where an offset of a joining street meets an
// offset of this one.
//
// Segment k of the centre line ends at vertex k. A borrowed start vertex
// (startContinued) is not counted in the segments reported; a borrowed end
// vertex (endContinued) is left out of the walks along the axis.
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "../internal/tqcvstreetplan.h"
#include "tqmathematics/tqgefillet.h"
#include "tqsiteplanobjects/tqdbstreet.h"

using tqcvstreet::angleBetween;
using tqcvstreet::isPointArc;
using tqcvstreet::kSameDirection;
using tqcvstreet::leftNormal;
using tqcvstreet::plan;
using tqcvstreet::pointArc;

namespace {

// The corner arc of the axis at `corner` between the previous point and the
// next vertex; a point arc at the corner when the axis turns back on itself.
bool axisArc(const ZcGePoint2d& previous, const ZcGePoint2d& corner, const ZcGePoint2d& next,
             double radius, ZcGeCircArc2d& arc) {
    const ZcGeVector2d back = previous - corner, ahead = next - corner;
    if (!back.isZeroLength() && !ahead.isZeroLength() &&
        angleBetween(back, ahead) < kSameDirection) {
        arc = ZcGeCircArc2d(corner, 0.0);
        return true;
    }
    return tqcvstreet::filletTT(previous, corner, next, radius, arc) == 1;
}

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

// Restores the end join of a street on every path out of a search.
class FreeEnd {
public:
    FreeEnd(std::uint8_t& join, bool active) : m_join(join), m_kept(join), m_active(active) {
        if (m_active) m_join = 0;
    }
    FreeEnd(const FreeEnd&) = delete;
    FreeEnd& operator=(const FreeEnd&) = delete;
    ~FreeEnd() {
        if (m_active) m_join = m_kept;
    }

private:
    std::uint8_t& m_join;
    std::uint8_t m_kept;
    bool m_active;
};

}  // namespace

int TqDbStreet::getWidthNum() const {
    assertReadEnabled();
    if (m_f.vertices.empty() || !m_f.vertices.front()) return 0;
    return m_f.vertices.front()->WidthNum();
}

int TqDbStreet::GetClosestVertex(const ZcGePoint2d& point) const {
    assertReadEnabled();
    const int count = static_cast<int>(m_f.vertices.size());
    const int first = m_f.startContinued ? 1 : 0;
    const int last = count - 1 - (m_f.endContinued ? 1 : 0);
    if (first > last) return 0;
    int closest = 0;
    double best = point.distanceTo(plan(m_f.vertices[first]->getVertex()));
    for (int i = first + 1; i <= last; ++i) {
        const double d = point.distanceTo(plan(m_f.vertices[i]->getVertex()));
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
    const int count = static_cast<int>(m_f.vertices.size());
    if (segment >= count) segment = count - 1;
    const int shift = m_f.startContinued ? 1 : 0;
    const int first = (segment >= 1 ? segment + 1 : 1) + shift;
    const int end = count - (m_f.endContinued ? 1 : 0);
    const double tol = ZcGeContext::gTol.equalPoint();
    double result = -1.0;
    if (first < 1 || first >= end) return result;
    ZcGePoint2d previous = plan(m_f.vertices[first - 1]->getVertex());
    auto measure = [&](double d, int i) {
        if (result < 0.0 || d < result) {
            result = d;
            segment = i - shift;
        }
    };
    for (int i = first; i < end; ++i) {
        const TqRsStreetVertex* v = m_f.vertices[i].get();
        const ZcGePoint2d at = plan(v->getVertex());
        if (v->getJoinType() == kTqJoinRounded && i != count - 1) {
            const double radius = v->getRadius() + v->getWidth(getWidthNum() - 1, 1);
            ZcGeCircArc2d arc;
            if (!axisArc(previous, at, plan(m_f.vertices[i + 1]->getVertex()), radius, arc))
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

int TqDbStreet::getOffsetLineTo(const ZcGePoint2d& point, int offset, ZcGeLineSeg2d& line,
                                int side) const {
    assertReadEnabled();
    if (distanceTo(point) > 0.0) return 0;
    if (offset > getWidthNum() - 1) offset = getWidthNum() - 1;
    const int count = static_cast<int>(m_f.vertices.size());
    // The point is on the axis; the pieces of this walk end at fitted
    // tangent points, so it is looked for within the equal-point tolerance:
    // a point not found would give no line yet report success.
    const double onAxis = ZcGeContext::gTol.equalPoint();
    int found = -1;
    if (count >= 2) {
        ZcGePoint2d previous = plan(m_f.vertices[0]->getVertex());
        for (int i = 1; i < count && found < 0; ++i) {
            const TqRsStreetVertex* v = m_f.vertices[i].get();
            const ZcGePoint2d at = plan(v->getVertex());
            if (v->getJoinType() == kTqJoinRounded && i != count - 1) {
                ZcGeCircArc2d arc;
                if (!axisArc(previous, at, plan(m_f.vertices[i + 1]->getVertex()), v->getRadius(),
                             arc))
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
        0, leftNormal(plan(m_f.vertices[0]->getVertex()), plan(m_f.vertices[1]->getVertex())),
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
    const int count = static_cast<int>(m_f.vertices.size());
    if (count < 2) return -1.0;
    const int s = side > 0 ? 1 : -1;
    ZcGePoint3d running = offsetPoint(
        0, leftNormal(plan(m_f.vertices[0]->getVertex()), plan(m_f.vertices[1]->getVertex())),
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
    const int count = static_cast<int>(m_f.vertices.size());
    // The search is read-only for the street; the end join is cleared for
    // the last piece only and restored before the call returns.
    const FreeEnd freeEnd(const_cast<std::uint8_t&>(m_f.endJoin), vertexIndex == count - 1);
    return calcStreet(vertexIndex, running, offset, side, nullptr, line, arc);
}

int TqDbStreet::closestOffsetTo(const ZcGePoint2d& junction, const ZcGeLineSeg2d& offsetSegment,
                                int offset, int& found, ZcGeLineSeg2d& piece, int side,
                                int segmentCount) const {
    assertReadEnabled();
    const int count = static_cast<int>(m_f.vertices.size());
    if (count < 2) return 0;
    if (found >= count) found = count - 1;
    if (offset > getWidthNum() - 1) offset = getWidthNum() - 1;
    const double tol = ZcGeContext::gTol.equalPoint();
    int h = found > 0 ? found : 0;
    if (distanceTo(junction, h) > tol) return 0;
    const int s = side > 0 ? 1 : -1;
    ZcGePoint3d running = offsetPoint(
        0, leftNormal(plan(m_f.vertices[0]->getVertex()), plan(m_f.vertices[1]->getVertex())),
        std::abs(offset), s);
    int best = 2 * count;
    const int lowerBound = found - 1;
    found = -1;
    const int lastUsable = segmentCount > 0 ? segmentCount : count - 1;
    for (int i = 1; i < count; ++i) {
        ZcGeLineSeg2d line;
        if (pieceWithFreeEnd(i, running, std::abs(offset), side, &line, nullptr) != 1) return 0;
        ZcGePoint2d x;
        if (!meet(line, offsetSegment, x)) continue;
        const bool qualifies =
            line.distanceTo(x) < tol ||
            (i == 1 && junction.distanceTo(plan(m_f.vertices[0]->getVertex())) < tol) ||
            (i == lastUsable && junction.distanceTo(plan(m_f.vertices[i]->getVertex())) < tol);
        if (!qualifies) continue;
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
    const int count = static_cast<int>(m_f.vertices.size());
    if (count < 2) return 0;
    const double tol = ZcGeContext::gTol.equalPoint();
    int segment = found > 0 ? found : 0;
    if (distanceTo(junction, segment) > tol) return 0;
    const int j = segment + (m_f.startContinued ? 1 : 0);
    int best = 2 * count;
    const int s = side > 0 ? 1 : -1;
    ZcGePoint3d running = offsetPoint(
        0, leftNormal(plan(m_f.vertices[0]->getVertex()), plan(m_f.vertices[1]->getVertex())),
        std::abs(offset), s);
    // The side of the joining axis its offset lies on.
    const ZcGePoint2d start = offsetSegment.startPoint();
    const ZcGePoint2d foot =
        ZcGeLine2d(axisSegment.startPoint(), axisSegment.endPoint()).closestPointTo(start);
    const ZcGeVector2d preferred = (start - foot).normal();
    for (int i = 1; i < count; ++i) {
        ZcGeLineSeg2d line;
        ZcGeCircArc2d pieceArc;
        if (pieceWithFreeEnd(i, running, std::abs(offset), s, &line, &pieceArc) != 1) return 0;
        ZcGeCircArc2d fillet;
        if (radius <= tol) {
            // No radius: the joining offset runs straight on to where it
            // meets this offset, as a corner of radius 0 is sharp.
            ZcGePoint2d x;
            if (!sharpMeeting(start, offsetSegment, line, pieceArc, x)) continue;
            if (std::abs(i - j) <= std::abs(best - j)) {
                best = i;
                piece.set(start, x);
                arc = pointArc(x);
                found = i;
            }
            continue;
        }
        if (!isPointArc(pieceArc) &&
            filletTC(offsetSegment, pieceArc, preferred, radius, fillet) == 1) {
            if (std::abs(i - j) < std::abs(best - j)) {
                best = i;
                piece.set(start, fillet.startPoint());
                arc = fillet;
                found = i;
            }
            continue;
        }
        ZcGePoint2d x;
        if (!meet(line, offsetSegment, x)) continue;
        const ZcGePoint2d third =
            (joiningSide > 0 ? 1 : -1) == s ? line.endPoint() : line.startPoint();
        if (tqcvstreet::filletTT(start, x, third, radius, fillet) != 1) continue;
        if (line.distanceTo(fillet.endPoint()) >= tol) continue;
        // A junction arc turns away from the joining street's axis: one
        // fitted toward a third point the offset never reaches turns back.
        const ZcGeVector2d out = fillet.center() - start;
        if (out.x * preferred.x + out.y * preferred.y <= 0.0) continue;
        if (std::abs(i - j) <= std::abs(best - j)) {
            best = i;
            piece.set(start, fillet.startPoint());
            arc = fillet;
            found = i;
        }
    }
    return 1;
}
