#include "tqcrslopecrossings.h"

#include <algorithm>
#include <cmath>

namespace {

// A leaf of the tree holds at most this many segments.
constexpr std::uint32_t kSlopeLeafSegments = 8;
// A segment whose extent lies farther from the origin than the reach asked
// by more than this part of it (and a micrometre) gives no point within the
// reach: the point's arithmetic errs by some 1e-16 of the coordinates.
constexpr double kSlopeReachSlack = 1e-6;

}  // namespace

TqCrSlopeCrossings::TqCrSlopeCrossings(const ZcArray<ZcGePoint3d>* const* lines, int lineCount)
    : m_lines(lines) {
    for (int l = 0; l < lineCount; ++l) {
        const ZcArray<ZcGePoint3d>& line = *lines[l];
        for (int i = 0; i + 1 < line.length(); ++i) {
            const ZcGePoint3d &p = line[i], &q = line[i + 1];
            Segment s{l,
                      i,
                      std::min(p.x, q.x),
                      std::max(p.x, q.x),
                      std::min(p.y, q.y),
                      std::max(p.y, q.y)};
            if (!std::isfinite(s.west) || !std::isfinite(s.east) || !std::isfinite(s.south) ||
                !std::isfinite(s.north))
                m_finite = false;
            m_segments.push_back(s);
        }
    }
    if (!m_finite || m_segments.empty()) return;
    m_order.resize(m_segments.size());
    for (std::uint32_t i = 0; i < m_order.size(); ++i) m_order[i] = i;
    m_nodes.reserve(2 * m_segments.size() / kSlopeLeafSegments + 2);
    build(0, static_cast<std::uint32_t>(m_order.size()));
}

std::uint32_t TqCrSlopeCrossings::build(std::uint32_t first, std::uint32_t count) {
    const auto index = static_cast<std::uint32_t>(m_nodes.size());
    Node node;
    node.west = node.south = HUGE_VAL;
    node.east = node.north = -HUGE_VAL;
    double cw = HUGE_VAL, ce = -HUGE_VAL, cs = HUGE_VAL, cn = -HUGE_VAL;  // the centres' extent
    for (std::uint32_t k = first; k < first + count; ++k) {
        const Segment& s = m_segments[m_order[k]];
        node.west = std::min(node.west, s.west);
        node.east = std::max(node.east, s.east);
        node.south = std::min(node.south, s.south);
        node.north = std::max(node.north, s.north);
        cw = std::min(cw, s.west + s.east);
        ce = std::max(ce, s.west + s.east);
        cs = std::min(cs, s.south + s.north);
        cn = std::max(cn, s.south + s.north);
    }
    m_nodes.push_back(node);
    if (count <= kSlopeLeafSegments) {
        m_nodes[index].first = first;
        m_nodes[index].count = count;
        return index;
    }
    // Halved at the median of the centres across the longer side.
    const bool alongX = ce - cw >= cn - cs;
    const std::uint32_t half = count / 2;
    std::nth_element(m_order.begin() + first, m_order.begin() + first + half,
                     m_order.begin() + first + count, [&](std::uint32_t a, std::uint32_t b) {
                         const Segment &p = m_segments[a], &q = m_segments[b];
                         return alongX ? p.west + p.east < q.west + q.east
                                       : p.south + p.north < q.south + q.north;
                     });
    build(first, half);
    const std::uint32_t second = build(first + half, count - half);
    m_nodes[index].second = second;
    return index;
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
    if (m_nodes.empty() || !std::isfinite(reach) || !std::isfinite(origin.x) ||
        !std::isfinite(origin.y))
        return scanNearest(origin, across, found);
    const double within = std::max(reach, 0.0) * (1.0 + kSlopeReachSlack) + kSlopeReachSlack;
    const double withinSquared = within * within;
    auto near = [&](double west, double east, double south, double north) {
        const double x = std::max({west - origin.x, 0.0, origin.x - east});
        const double y = std::max({south - origin.y, 0.0, origin.y - north});
        return x * x + y * y <= withinSquared;
    };
    // The segments near enough, in the lines' order: the scan's order, so
    // that among equally near points the same one stays.
    std::vector<std::uint32_t> candidates;
    std::vector<std::uint32_t> stack{0};
    while (!stack.empty()) {
        const std::uint32_t at = stack.back();
        stack.pop_back();
        const Node& node = m_nodes[at];
        if (!near(node.west, node.east, node.south, node.north)) continue;
        if (node.second != 0) {
            stack.push_back(node.second);
            stack.push_back(at + 1);
            continue;
        }
        for (std::uint32_t k = node.first; k < node.first + node.count; ++k) {
            const Segment& s = m_segments[m_order[k]];
            if (near(s.west, s.east, s.south, s.north)) candidates.push_back(m_order[k]);
        }
    }
    std::sort(candidates.begin(), candidates.end());
    bool any = false;
    double best = 0.0;
    for (std::uint32_t i : candidates) tryHit(m_segments[i], origin, across, any, best, found);
    return any;
}
