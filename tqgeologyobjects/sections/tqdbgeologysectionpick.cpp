// How commands pick nodes and edges of a geological section's network.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tqgeologyobjects/tqdbgeologysection.h"
#include "tqgeologyobjects/tqrsgeologysectionpoint.h"

namespace {

// Has to name the same set as the grips do, because the grip code asks sectionPointLocation()
// about its own points, and that method looks at the edges of this set.
constexpr TqGo::SectionDrawMode kPickSet = TqGo::kSectionDrawMode0;

// The point of the segment nearest to the given one; the start for a
// segment without length.
ZcGePoint2d pickClosestOnSegment(const ZcGePoint2d& from, const ZcGePoint2d& to,
                                 const ZcGePoint2d& point) {
    const ZcGeVector2d along = to - from;
    const double length2 = along.dotProduct(along);
    if (length2 <= 0.0) return from;
    // For a segment from (0, 0) to (10, 0) and the point (13, 4), t is 1.3. The clamp below brings
    // it to 1, which gives the end (10, 0) and not a place beyond it.
    double t = (point - from).dotProduct(along) / length2;
    t = std::min(1.0, std::max(0.0, t));
    return from + along * t;
}

}  // namespace

TqRsGeologySectionPoint* TqDbGeologySection::findClosestNode(double x, double y,
                                                             double maxDistance) const {
    assertReadEnabled();
    const int count = pointCount(kPickSet);
    if (count == 0) return nullptr;
    // A lone node is returned whatever its distance.
    if (count == 1) return pointAt(0, kPickSet);
    const ZcGePoint2d at(x, y);
    // A limit of 0 means practically no limit. The comparison below is strict, so a node exactly
    // at the limit is not taken, and of two equally near nodes the first wins.
    double best = maxDistance == 0.0 ? 1e10 : maxDistance;
    TqRsGeologySectionPoint* found = nullptr;
    for (int i = 0; i < count; ++i) {
        TqRsGeologySectionPoint* point = pointAt(i, kPickSet);
        if (!point) continue;
        const double distance = point->position().distanceTo(at);
        if (distance < best) {
            best = distance;
            found = point;
        }
    }
    return found;
}

bool TqDbGeologySection::findClosestBoundaryLine(double x, double y, int& edgeIndex,
                                                 ZcGePoint2d& closestPoint,
                                                 const ZcArray<int>* edgeSubset,
                                                 double maxDistance) const {
    assertReadEnabled();
    ZcArray<int> starts, ends;
    getEdges(starts, ends, kPickSet);
    const ZcGePoint2d at(x, y);
    // Unlike in findClosestNode(), a limit of 0 finds nothing here, since no distance is below it.
    // Both output arguments keep their old values when no edge is found.
    double best = maxDistance;
    bool found = false;
    const int count = edgeSubset ? edgeSubset->length() : starts.length();
    for (int k = 0; k < count; ++k) {
        // The subset holds edge indices counted from 0, and edgeIndex reports such an index, not a
        // place in the subset. Indices outside the network are skipped.
        const int edge = edgeSubset ? (*edgeSubset)[k] : k;
        if (edge < 0 || edge >= starts.length() || edge >= ends.length()) continue;
        const TqRsGeologySectionPoint* from = pointAt(std::abs(starts[edge]) - 1, kPickSet);
        const TqRsGeologySectionPoint* to = pointAt(ends[edge] - 1, kPickSet);
        if (!from || !to) continue;
        const ZcGePoint2d closest = pickClosestOnSegment(from->position(), to->position(), at);
        const double distance = closest.distanceTo(at);
        if (distance < best) {
            best = distance;
            edgeIndex = edge;
            closestPoint = closest;
            found = true;
        }
    }
    return found;
}

bool TqDbGeologySection::findClosestPoint(double x, double y, ZcGePoint2d& closestPoint,
                                          double maxDistance) const {
    int edgeIndex = -1;
    return findClosestBoundaryLine(x, y, edgeIndex, closestPoint, nullptr, maxDistance);
}

// Adds to the caller's array without emptying it first. The result is 1 even when no edge touches
// the point.
int TqDbGeologySection::boundaryLineByNode(const ZcGePoint2d& point,
                                           ZcArray<int>& edgeIndices) const {
    assertReadEnabled();
    ZcArray<int> starts, ends;
    getEdges(starts, ends, kPickSet);
    for (int edge = 0; edge < starts.length() && edge < ends.length(); ++edge) {
        const TqRsGeologySectionPoint* from = pointAt(std::abs(starts[edge]) - 1, kPickSet);
        const TqRsGeologySectionPoint* to = pointAt(ends[edge] - 1, kPickSet);
        if ((from && from->position().isEqualTo(point)) || (to && to->position().isEqualTo(point)))
            edgeIndices.append(edge);
    }
    return 1;
}

TqDbGeologySection::SectionPointLocation TqDbGeologySection::sectionPointLocation(
    const TqRsGeologySectionPoint* point, int& layerBoundary) const {
    assertReadEnabled();
    layerBoundary = -1;
    if (!point) return kSectionPointLens;
    if (point->boreholeId().isNull()) {
        ZcArray<int> starts, ends;
        getEdges(starts, ends, kPickSet);
        const ZcGePoint2d at = point->position();
        // Counts the edges that pass through the node or end at it, by checking whether the
        // nearest point of each edge is the node itself. Two edges make a lens node; three or more
        // make a pinch-out.
        int through = 0;
        for (int edge = 0; edge < starts.length() && edge < ends.length(); ++edge) {
            const TqRsGeologySectionPoint* from = pointAt(std::abs(starts[edge]) - 1, kPickSet);
            const TqRsGeologySectionPoint* to = pointAt(ends[edge] - 1, kPickSet);
            if (!from || !to) continue;
            const ZcGePoint2d closest = pickClosestOnSegment(from->position(), to->position(), at);
            if (closest.isEqualTo(at)) ++through;
        }
        return through < 3 ? kSectionPointLens : kSectionPointPinchOut;
    }
    const int number = point->number();
    // For a run with first 5 and last 8, number 4 gives boundary 0, the collar, and numbers 5 to 7
    // give 1 to 3. Number 8 lies outside and leaves -1. If several runs match, the last one
    // decides.
    for (const ContentsList& run : m_contentsList)
        if (number + 1 >= run.first && number < run.last) layerBoundary = number - run.first + 1;
    return kSectionPointBorehole;
}
