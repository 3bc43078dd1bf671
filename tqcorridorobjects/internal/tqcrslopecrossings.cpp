#include "tqcrslopecrossings.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A leaf of the tree holds at most this many segments.
constexpr int kSlopeLeafSegments = 8;
// A segment whose extent lies farther from the origin than the reach asked
// by more than this part of it (and a micrometre) gives no point within the
// reach: the point's arithmetic errs by some 1e-16 of the coordinates.
constexpr double kSlopeReachSlack = 1e-6;

}  // namespace

TqCrSlopeCrossings::TqCrSlopeCrossings(const ZcArray<ZcGePoint3d>* const* lines, int lineCount)
    : m_lines(lines) {
    std::vector<TqGeBoxTree::Box> boxes;
    for (int l = 0; l < lineCount; ++l) {
        const ZcArray<ZcGePoint3d>& line = *lines[l];
        for (int i = 0; i + 1 < line.length(); ++i) {
            const ZcGePoint3d &p = line[i], &q = line[i + 1];
            const TqGeBoxTree::Box b{std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x),
                                     std::max(p.y, q.y)};
            if (!std::isfinite(b.minX) || !std::isfinite(b.maxX) || !std::isfinite(b.minY) ||
                !std::isfinite(b.maxY))
                m_finite = false;
            m_segments.push_back({l, i});
            boxes.push_back(b);
        }
    }
    if (!m_finite || m_segments.empty()) return;
    m_tree = TqGeBoxTree(std::move(boxes), kSlopeLeafSegments);
}

void TqCrSlopeCrossings::tryHit(const Segment& segment, const ZcGePoint2d& origin,
                                const ZcGeVector2d& across, bool& any, double& best,
                                ZcGePoint3d& found) const {
    const ZcArray<ZcGePoint3d>& line = *m_lines[segment.line];
    const ZcGePoint3d& p = line[segment.index];
    const ZcGePoint3d& q = line[segment.index + 1];
    const double dx = q.x - p.x, dy = q.y - p.y;
    // across x segment; parallel lines do not cross.
    const double denominator = dx * across.y - dy * across.x;
    if (std::fabs(denominator) <= 1e-12 * std::hypot(dx, dy) * across.length()) return;
    const double ox = origin.x - p.x, oy = origin.y - p.y;
    const double t = (ox * across.y - oy * across.x) / denominator;
    if (t < -1e-12 || t > 1.0 + 1e-12) return;
    const double tt = std::clamp(t, 0.0, 1.0);
    const ZcGePoint3d hit(p.x + tt * dx, p.y + tt * dy, p.z + tt * (q.z - p.z));
    const double distance = std::hypot(hit.x - origin.x, hit.y - origin.y);
    // A segment with a point that is no number meets nothing: taken, its
    // distance would hide every later crossing.
    if (std::isnan(distance)) return;
    if (any && !(distance < best)) return;
    any = true;
    best = distance;
    found = hit;
}

bool TqCrSlopeCrossings::scanNearest(const ZcGePoint2d& origin, const ZcGeVector2d& across,
                                     ZcGePoint3d& found) const {
    bool any = false;
    double best = 0.0;
    for (const Segment& segment : m_segments) tryHit(segment, origin, across, any, best, found);
    return any;
}

bool TqCrSlopeCrossings::nearest(const ZcGePoint2d& origin, const ZcGeVector2d& across,
                                 double reach, ZcGePoint3d& found) const {
    if (m_tree.size() == 0 || !std::isfinite(reach) || !std::isfinite(origin.x) ||
        !std::isfinite(origin.y))
        return scanNearest(origin, across, found);
    const double within = std::max(reach, 0.0) * (1.0 + kSlopeReachSlack) + kSlopeReachSlack;
    const double withinSquared = within * within;
    auto near = [&](const TqGeBoxTree::Box& b) {
        const double x = std::max({b.minX - origin.x, 0.0, origin.x - b.maxX});
        const double y = std::max({b.minY - origin.y, 0.0, origin.y - b.maxY});
        return x * x + y * y <= withinSquared;
    };
    // The segments near enough, in the lines' order: the scan's order, so
    // that among equally near points the same one stays.
    const std::vector<int> candidates =
        m_tree.itemsWhere(near, [&](int i) { return near(m_tree.box(i)); });
    bool any = false;
    double best = 0.0;
    for (int i : candidates)
        tryHit(m_segments[static_cast<std::size_t>(i)], origin, across, any, best, found);
    return any;
}
