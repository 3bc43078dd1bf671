// A point measured against a 3D street's axis, and the small conversions
// between its 3D results and the plan.
//
// Segment k of the centre line ends at vertex entry k; unlike the plan
// street a borrowed start vertex is counted, and a borrowed end vertex is
// left out of the walk.
#include <algorithm>
#include <cmath>

#include "../internal/tqcvstreetplan.h"
#include "tqsiteplanobjects/tqdbstreet3d.h"
#include "zrx/db/zdbline.h"

using tqcvstreet::isPointArc;
using tqcvstreet::leftNormal;
using tqcvstreet::meet;
using tqcvstreet::plan;

int TqDbStreet3D::getWidthNum() const {
    assertReadEnabled();
    if (m_f->vertices.empty() || !m_f->vertices.front()) return 0;
    const TqRsStreetSection& sections = m_f->streetSections;
    if (sections.numSections() == 0) return m_f->addedWidthCount;
    // The largest band count over both sides of all sections, so that one index range serves the
    // whole street even where a section has fewer bands.
    std::size_t most = 0;
    for (int i = 0; i < sections.numSections(); ++i) {
        const TqRsStreetSection::COneSection* section = sections.sectionAt(i);
        most = std::max({most, section->leftBands.size(), section->rightBands.size()});
    }
    return m_f->addedWidthCount + 1 + static_cast<int>(most);
}

int TqDbStreet3D::GetClosestVertex(const ZcGePoint2d& point) const {
    assertReadEnabled();
    const int count = static_cast<int>(m_f->vertices.size());
    // Borrowed vertices at either end belong to the street continued and are not candidates.
    const int first = m_f->start.continued ? 1 : 0;
    const int last = count - 1 - (m_f->end.continued ? 1 : 0);
    if (first > last) return 0;
    int closest = 0;
    double best = point.distanceTo(plan(m_f->vertices[first]->getVertex()));
    for (int i = first + 1; i <= last; ++i) {
        const double d = point.distanceTo(plan(m_f->vertices[i]->getVertex()));
        // A later vertex must be strictly nearer to replace an earlier one.
        if (d < best) {
            best = d;
            closest = i;
        }
    }
    return closest;
}

// Measures the point against each leg and corner arc of the axis and keeps the smallest value of
// measure(plan distance). On entry segment names the last entry to skip, on return the entry of
// the nearest piece. The result is -1 when no piece is left to measure and 0.0 when a corner arc
// cannot be fitted. The measure must not return a negative value, because that marks "nothing
// measured yet".
template <class Measure>
double TqDbStreet3D::walkAxis(const ZcGePoint2d& point, int& segment, Measure&& measure) const {
    assertReadEnabled();
    const int count = static_cast<int>(m_f->vertices.size());
    if (segment >= count) segment = count - 1;
    // Segment 0 or less starts with the first piece; segment 2 starts with entry 3, whose leg
    // begins at vertex 2. A caller can thus pass back a found segment to search beyond it.
    const int first = segment >= 1 ? segment + 1 : 1;
    const int end = count - (m_f->end.continued ? 1 : 0);
    const double tol = ZcGeContext::gTol.equalPoint();
    double result = -1.0;
    if (first >= end) return result;
    ZcGePoint2d previous = plan(m_f->vertices[first - 1]->getVertex());
    auto take = [&](double planDistance, int i) {
        const double d = measure(planDistance);
        if (result < 0.0 || d < result) {
            result = d;
            segment = i;
        }
    };
    const int offsets = getWidthNum();
    for (int i = first; i < end; ++i) {
        const TqRsStreetVertex* v = m_f->vertices[i].get();
        const ZcGePoint2d at = plan(v->getVertex());
        // The last entry has no following vertex to turn towards, so it is never rounded. With a
        // borrowed end the walk stops one entry earlier, and that entry is still rounded towards
        // the borrowed vertex.
        if (v->getJoinType() == kTqJoinRounded && i != count - 1) {
            const double radius = v->getRadius() + v->getWidth(offsets - 1, 1);
            ZcGeCircArc2d arc;
            if (!tqcvstreet::axisCorner(previous, at, plan(m_f->vertices[i + 1]->getVertex()),
                                        radius, arc))
                return 0.0;
            // An arc shrunk to a point is measured by its centre. The arc and the leg leading to
            // it are both reported as entry i.
            take(isPointArc(arc) ? point.distanceTo(arc.center()) : arc.distanceTo(point), i);
            take(ZcGeLineSeg2d(previous, arc.startPoint()).distanceTo(point), i);
            previous = arc.endPoint();
        } else {
            take(ZcGeLineSeg2d(previous, at).distanceTo(point), i);
            previous = at;
        }
        // A hit within the tolerance ends the walk, so where pieces touch the first one is
        // reported, even if a later one would be nearer by less than the tolerance.
        if (result >= 0.0 && result < tol) return result;
    }
    return result;
}

// Gives a plan box that encloses the axis but need not fit it tightly. It must follow the same
// vertices, corner radius and legs as walkAxis, or the box could miss a piece that walkAxis
// measures. On false the two corners hold no usable box.
bool TqDbStreet3D::axisPlanBox(ZcGePoint2d& low, ZcGePoint2d& high) const {
    assertReadEnabled();
    // The pieces of walkAxis from its first segment on.
    const int count = static_cast<int>(m_f->vertices.size());
    const int end = count - (m_f->end.continued ? 1 : 0);
    if (end < 2) return false;
    // Inverted infinite limits let the first point set all four bounds.
    low.set(INFINITY, INFINITY);
    high.set(-INFINITY, -INFINITY);
    auto take = [&](const ZcGePoint2d& p, double reach) {
        low.set(std::min(low.x, p.x - reach), std::min(low.y, p.y - reach));
        high.set(std::max(high.x, p.x + reach), std::max(high.y, p.y + reach));
    };
    ZcGePoint2d previous = plan(m_f->vertices[0]->getVertex());
    take(previous, 0.0);
    const int offsets = getWidthNum();
    for (int i = 1; i < end; ++i) {
        const TqRsStreetVertex* v = m_f->vertices[i].get();
        const ZcGePoint2d at = plan(v->getVertex());
        take(at, 0.0);
        if (v->getJoinType() == kTqJoinRounded && i != count - 1) {
            const double radius = v->getRadius() + v->getWidth(offsets - 1, 1);
            ZcGeCircArc2d arc;
            if (!tqcvstreet::axisCorner(previous, at, plan(m_f->vertices[i + 1]->getVertex()),
                                        radius, arc))
                return false;
            // The full circle is taken instead of the arc's own extent: a quarter arc of radius
            // 8.5 about (0,0) widens the box to -8.5..8.5 both ways.
            take(arc.center(), std::fabs(arc.radius()));
            take(arc.startPoint(), 0.0);
            previous = arc.endPoint();
            take(previous, 0.0);
        } else {
            previous = at;
        }
    }
    // A coordinate that is infinite would make a box without limits, which is reported as no box.
    return std::isfinite(low.x) && std::isfinite(low.y) && std::isfinite(high.x) &&
           std::isfinite(high.y);
}

double TqDbStreet3D::distanceTo(const ZcGePoint2d& point, int& segment) const {
    return walkAxis(point, segment, [](double d) { return d; });
}

double TqDbStreet3D::distanceTo(const ZcGePoint2d& point) const {
    // Segment 0 makes the walk cover the whole axis; the entry found is dropped.
    int segment = 0;
    return distanceTo(point, segment);
}

double TqDbStreet3D::distanceTo(const ZcGePoint3d& point, int& segment) const {
    // The axis lies in the plane of elevation 0: the nearest point of a
    // piece to the point is the nearest to its plan position, and the
    // distance in space adds the elevation across.
    const double height = point.z;
    // A point 3 away in the plan and at elevation 4 is 5 away in space. The value grows with the
    // plan distance, so the nearest piece is the same as in the plan, but the early stop of
    // walkAxis needs the elevation to be near 0 as well.
    return walkAxis(plan(point), segment, [height](double d) { return std::hypot(d, height); });
}

double TqDbStreet3D::distanceTo(const ZcGePoint3d& point) const {
    int segment = 0;
    return distanceTo(point, segment);
}

// Works in two passes: the first finds the entry of the axis piece that carries the point, the
// second walks the outline from the start up to that entry. The second cannot jump ahead, because
// every piece begins at the running point left by the one before. The line returned is the
// straight piece, without its corner arc.
int TqDbStreet3D::getOffsetLineTo(const ZcGePoint2d& point, int offset, ZcGeLineSeg3d& line,
                                  int side) const {
    assertReadEnabled();
    if (distanceTo(point) > 0.0) return 0;
    // An index past the outermost line is taken as the outermost line.
    if (offset > getWidthNum() - 1) offset = getWidthNum() - 1;
    const int count = static_cast<int>(m_f->vertices.size());
    // The pieces of this walk end at fitted tangent points: the point is
    // looked for within the equal-point tolerance, so that a point on the
    // axis is not missed while success is reported.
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
                // Both the arc and the leg running into it count as entry i, as in walkAxis.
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
    const ZcGeVector2d n =
        leftNormal(plan(m_f->vertices[0]->getVertex()), plan(m_f->vertices[1]->getVertex()));
    ZcGePoint3d running = m_f->vertices[0]->getVertexOffset(ZcGeVector3d(n.x * s, n.y * s, 0.0),
                                                            m_f->vertices[0]->getWidth(offset, s));
    for (int i = 1; i <= found; ++i) {
        // Fresh copies on each round, because localCalcStreet overwrites the index and the side it
        // is given. The line is overwritten too, so the last round leaves the piece of the entry
        // found.
        int index = i, pieceSide = side;
        if (localCalcStreet(index, running, offset, pieceSide, nullptr, &line, nullptr) != 1)
            return 0;
    }
    return 1;
}

// Measures the straight pieces of one offset line; corner arcs are not measured. As in walkAxis,
// segment gives the last entry to skip and receives the nearest one. The result is -1 when there
// is nothing to measure and 0.0 when a piece cannot be made.
double TqDbStreet3D::distanceToOffset(const ZcGePoint2d& point, int side, int offset,
                                      int& segment) const {
    assertReadEnabled();
    const int count = static_cast<int>(m_f->vertices.size());
    if (count < 2) return -1.0;
    const int s = side > 0 ? 1 : -1;
    const ZcGeVector2d n =
        leftNormal(plan(m_f->vertices[0]->getVertex()), plan(m_f->vertices[1]->getVertex()));
    ZcGePoint3d running = offsetPoint3d(0, n, std::abs(offset), s, 0, 0, 0);
    const double tol = ZcGeContext::gTol.equalPoint();
    // Skipped pieces are still calculated, since each one moves the running point on to the next.
    // With segment 2 and 5 vertices, pieces 1 and 2 are only walked, 3 and 4 are measured.
    const int after = segment;
    double result = -1.0;
    for (int i = 1; i < count; ++i) {
        ZcGeLineSeg3d line;
        // Unlike localCalcStreet, calcStreet takes the index and the side by value, so the loop
        // counter and the side survive the call.
        if (calcStreet(i, running, offset, side, nullptr, &line, nullptr) != 1) return 0.0;
        if (i > after) {
            const double d = asLine2d(line).distanceTo(point);
            if (result < 0.0 || d < result) {
                result = d;
                segment = i;
            }
        }
        if (result >= 0.0 && result < tol) break;
    }
    return result;
}

double TqDbStreet3D::distanceToOffset(const ZcGePoint2d& point, int side, int offset) const {
    int segment = 0;
    return distanceToOffset(point, side, offset, segment);
}

// The elevation of the point is dropped and the distance is the one in the plan, whereas
// distanceTo for a 3D point measures in space.
double TqDbStreet3D::distanceToOffset(const ZcGePoint3d& point, int side, int offset,
                                      int& segment) const {
    return distanceToOffset(plan(point), side, offset, segment);
}

double TqDbStreet3D::distanceToOffset(const ZcGePoint3d& point, int side, int offset) const {
    int segment = 0;
    return distanceToOffset(plan(point), side, offset, segment);
}

// Looks for the piece of an offset line that meets the given segment, choosing the one whose index
// is closest to the axis entry under the junction. On entry found is the first entry allowed; on
// return it is the piece's entry, or -1 if none qualified. The result is 1 in that case too, with
// piece left untouched, so callers have to test found.
int TqDbStreet3D::closestOffsetTo(const ZcGePoint2d& junction, const ZcGeLineSeg2d& offsetSegment,
                                  int offset, int& found, ZcGeLineSeg3d& piece, int side,
                                  int segmentCount) const {
    assertReadEnabled();
    const int count = static_cast<int>(m_f->vertices.size());
    if (count < 2) return 0;
    if (found >= count) found = count - 1;
    if (offset > getWidthNum() - 1) offset = getWidthNum() - 1;
    const double tol = ZcGeContext::gTol.equalPoint();
    int h = found > 0 ? found : 0;
    // Besides checking that the junction is on the axis, this call moves h to the axis entry it
    // lies on, searching only behind the entry passed in.
    if (distanceTo(junction, h) > tol) return 0;
    const int s = side > 0 ? 1 : -1;
    const ZcGeVector2d n =
        leftNormal(plan(m_f->vertices[0]->getVertex()), plan(m_f->vertices[1]->getVertex()));
    ZcGePoint3d running = offsetPoint3d(0, n, std::abs(offset), s, 0, 0, 0);
    // Further from h than a real entry can be: with 5 vertices and h = 4 the distance is 6, while
    // entry 1 is only 3 away. The first qualifying piece is therefore accepted.
    int best = 2 * count;
    // Read before found is reset. With found = 3 on entry, pieces 3 and later may be chosen; the
    // earlier ones are only walked for the running point.
    const int lowerBound = found - 1;
    found = -1;
    const int lastUsable = segmentCount > 0 ? segmentCount : count - 1;
    for (int i = 1; i < count; ++i) {
        ZcGeLineSeg3d line;
        if (calcStreet(i, running, std::abs(offset), side, nullptr, &line, nullptr) != 1) return 0;
        const ZcGeLineSeg2d planned = asLine2d(line);
        ZcGePoint2d x;
        if (!meet(planned.startPoint(), planned.endPoint(), offsetSegment.startPoint(),
                  offsetSegment.endPoint(), x))
            continue;
        const auto at = [&](int entry) { return plan(m_f->vertices[entry]->getVertex()); };
        // The meeting point has to lie on the piece itself. It may lie off the piece only when the
        // junction sits at an end of the street: at vertex 0 for the first piece, at the last
        // usable vertex for its piece, or at vertex 1 for piece 2 when vertex 0 is borrowed.
        const bool qualifies = planned.distanceTo(x) < tol ||
                               (i == 1 && junction.distanceTo(at(0)) < tol) ||
                               (i == lastUsable && junction.distanceTo(at(i)) < tol) ||
                               (m_f->start.continued && i == 2 && junction.distanceTo(at(1)) < tol);
        if (!qualifies) continue;
        // On a tie the earlier piece stays: with h = 3, piece 4 does not replace piece 2, but
        // piece 3 does.
        if (std::abs(i - h) < std::abs(best - h) && i > lowerBound) {
            best = i;
            piece = line;
            found = i;
            // As best has just become i, this holds once i has reached h. Later pieces would only
            // be further away.
            if (std::abs(h - best) <= i - h) break;
        }
    }
    return 1;
}

// Example: on the line from (0,0,0) to (10,0,-2) the point (5,0) gives -1. The result 0.0 for a
// point beside the line cannot be told from a true elevation of 0, so callers should pass points
// that lie on the plan trace.
double TqDbStreet3D::localGetElevation(const ZcDbLine& line, const ZcGePoint2d& point) {
    const ZcGePoint3d start = line.startPoint(), end = line.endPoint();
    const ZcGeVector2d along(end.x - start.x, end.y - start.y);
    const double lengthSquared = along.x * along.x + along.y * along.y;
    // An upright line meets an upright segment in no single point.
    if (lengthSquared <= 0.0 || !std::isfinite(lengthSquared)) return 0.0;
    const ZcGeVector2d to(point.x - start.x, point.y - start.y);
    // Off the line's plan trace the upright segment misses the line.
    const double across = std::fabs(along.x * to.y - along.y * to.x) / std::sqrt(lengthSquared);
    if (across > ZcGeContext::gTol.equalPoint()) return 0.0;
    // The ratio is not clamped: past an end the line is extended, so (15,0) on that line gives -3.
    const double t = (to.x * along.x + to.y * along.y) / lengthSquared;
    return start.z + t * (end.z - start.z);
}

ZcGePoint2d TqDbStreet3D::asPoint2d(ZcGePoint3d point) const {
    return ZcGePoint2d(point.x, point.y);
}

// An upright segment becomes one of no length in the plan.
ZcGeLineSeg2d TqDbStreet3D::asLine2d(ZcGeLineSeg3d line) const {
    const ZcGePoint3d start = line.startPoint(), end = line.endPoint();
    return ZcGeLineSeg2d(ZcGePoint2d(start.x, start.y), ZcGePoint2d(end.x, end.y));
}
