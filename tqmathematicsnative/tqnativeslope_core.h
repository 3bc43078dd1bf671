#pragma once
// Plan chains of line and arc segments for the slope routines: arc length,
// points at an arc length, nearest points (through a uniform grid so that a
// query costs about the segments near the point), and splitting.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace tqn::slope {

// A bulge this small is a straight segment: the arc's sagitta is then below
// 1e-10 of its chord, far under any drawing tolerance.
inline constexpr double kStraightBulge = 1e-10;
// The least side of the segment grid's box, so that a chain along one axis
// still gets cells of finite size.
inline constexpr double kLeastGridSide = 1e-9;

struct Seg {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0, bulge = 0;
    double length = 0;
    bool arc = false;
    double cx = 0, cy = 0, r = 0, a0 = 0,
           sweep = 0;  // arc: centre, radius, start angle, signed sweep

    static Seg make(double x0, double y0, double x1, double y1, double bulge) {
        Seg s;
        s.x0 = x0, s.y0 = y0, s.x1 = x1, s.y1 = y1, s.bulge = bulge;
        double dx = x1 - x0, dy = y1 - y0, chord = std::hypot(dx, dy);
        if (std::fabs(bulge) <= kStraightBulge || chord == 0.0) {
            s.length = chord;
            return s;
        }
        s.arc = true;
        s.sweep = 4.0 * std::atan(bulge);
        // Centre on the chord's left normal (counter-clockwise arcs), at
        // chord * (1 - b^2) / (4 b) from the chord's middle.
        double off = (1.0 - bulge * bulge) / (4.0 * bulge);
        s.cx = 0.5 * (x0 + x1) - dy * off;
        s.cy = 0.5 * (y0 + y1) + dx * off;
        s.r = std::hypot(x0 - s.cx, y0 - s.cy);
        s.a0 = std::atan2(y0 - s.cy, x0 - s.cx);
        s.length = s.r * std::fabs(s.sweep);
        return s;
    }

    void pointAt(double d, double& x, double& y) const {
        if (length <= 0.0) {
            x = x0, y = y0;
            return;
        }
        d = std::clamp(d, 0.0, length);
        if (!arc) {
            double f = d / length;
            x = x0 + (x1 - x0) * f;
            y = y0 + (y1 - y0) * f;
            return;
        }
        double a = a0 + (sweep > 0 ? 1.0 : -1.0) * d / r;
        x = cx + r * std::cos(a);
        y = cy + r * std::sin(a);
    }

    // Arc length of the point nearest to (px, py) and its squared distance.
    void nearest(double px, double py, double& d, double& dist2) const {
        if (!arc) {
            double dx = x1 - x0, dy = y1 - y0, l2 = dx * dx + dy * dy;
            double f = l2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / l2, 0.0, 1.0) : 0.0;
            double qx = x0 + dx * f - px, qy = y0 + dy * f - py;
            d = f * length;
            dist2 = qx * qx + qy * qy;
            return;
        }
        double sgn = sweep > 0 ? 1.0 : -1.0;
        double rel = sgn * (std::atan2(py - cy, px - cx) - a0);
        rel = std::fmod(rel, 2.0 * M_PI);
        if (rel < 0) rel += 2.0 * M_PI;
        if (rel <= std::fabs(sweep)) {
            double rr = std::hypot(px - cx, py - cy) - r;
            d = rel * r;
            dist2 = rr * rr;
            return;
        }
        double e0 = (px - x0) * (px - x0) + (py - y0) * (py - y0);
        double e1 = (px - x1) * (px - x1) + (py - y1) * (py - y1);
        if (e0 <= e1)
            d = 0.0, dist2 = e0;
        else
            d = length, dist2 = e1;
    }

    void bounds(double& minx, double& miny, double& maxx, double& maxy) const {
        minx = std::min(x0, x1), maxx = std::max(x0, x1);
        miny = std::min(y0, y1), maxy = std::max(y0, y1);
        if (!arc) return;
        // Axis extremes the sweep passes.
        double sgn = sweep > 0 ? 1.0 : -1.0;
        for (int k = 0; k < 4; ++k) {
            double rel = sgn * (k * M_PI / 2 - a0);
            rel = std::fmod(rel, 2.0 * M_PI);
            if (rel < 0) rel += 2.0 * M_PI;
            if (rel > std::fabs(sweep)) continue;
            double ex = cx + r * std::cos(k * M_PI / 2), ey = cy + r * std::sin(k * M_PI / 2);
            minx = std::min(minx, ex), maxx = std::max(maxx, ex);
            miny = std::min(miny, ey), maxy = std::max(maxy, ey);
        }
    }

    // Bulges of the two parts when split at arc length d.
    void splitBulges(double d, double& first, double& second) const {
        if (!arc || length <= 0) {
            first = second = 0.0;
            return;
        }
        double f = std::clamp(d / length, 0.0, 1.0);
        first = std::tan(sweep * f / 4.0);
        second = std::tan(sweep * (1.0 - f) / 4.0);
    }
};

struct Vertex {
    double x = 0, y = 0, bulge = 0;
};

// A chain of vertices; segment i runs from vertex i to vertex i + 1.
struct Chain {
    std::vector<Vertex> v;
    std::vector<Seg> seg;
    std::vector<double> at;  // arc length at each vertex

    void build() {
        seg.clear();
        seg.reserve(v.size());
        at.assign(v.size(), 0.0);
        for (size_t i = 0; i + 1 < v.size(); ++i) {
            seg.push_back(Seg::make(v[i].x, v[i].y, v[i + 1].x, v[i + 1].y, v[i].bulge));
            at[i + 1] = at[i] + seg.back().length;
        }
    }
    double length() const { return at.empty() ? 0.0 : at.back(); }

    // Segment holding arc length d (the last one at the very end).
    size_t segmentAt(double d) const {
        if (seg.empty()) return 0;
        auto it = std::upper_bound(at.begin(), at.end(), d);
        size_t i = it == at.begin() ? 0 : size_t(it - at.begin()) - 1;
        return std::min(i, seg.size() - 1);
    }
    void pointAt(double d, double& x, double& y) const {
        if (seg.empty()) {
            x = v.empty() ? 0.0 : v[0].x, y = v.empty() ? 0.0 : v[0].y;
            return;
        }
        size_t i = segmentAt(d);
        seg[i].pointAt(d - at[i], x, y);
    }
};

// Nearest points on a chain through a uniform grid over its segments' boxes.
class NearestIndex {
public:
    explicit NearestIndex(const Chain& chain) : m_chain(chain) {
        const auto& segs = chain.seg;
        if (segs.empty()) return;
        double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
        std::vector<double> box(4 * segs.size());
        for (size_t i = 0; i < segs.size(); ++i) {
            segs[i].bounds(box[4 * i], box[4 * i + 1], box[4 * i + 2], box[4 * i + 3]);
            x0 = std::min(x0, box[4 * i]), y0 = std::min(y0, box[4 * i + 1]);
            x1 = std::max(x1, box[4 * i + 2]), y1 = std::max(y1, box[4 * i + 3]);
        }
        // About one cell per segment over the chain's box.
        double w = std::max(x1 - x0, kLeastGridSide), h = std::max(y1 - y0, kLeastGridSide);
        double cell = std::sqrt(w * h / double(segs.size()));
        cell = std::max({cell, w / 4096.0, h / 4096.0});
        m_x0 = x0, m_y0 = y0, m_cell = cell;
        m_nx = int(w / cell) + 1, m_ny = int(h / cell) + 1;
        m_cells.assign(size_t(m_nx) * m_ny, {});
        for (size_t i = 0; i < segs.size(); ++i) {
            int ia = cx(box[4 * i]), ib = cx(box[4 * i + 2]);
            int ja = cy(box[4 * i + 1]), jb = cy(box[4 * i + 3]);
            for (int j = ja; j <= jb; ++j)
                for (int k = ia; k <= ib; ++k) m_cells[size_t(j) * m_nx + k].push_back(int(i));
        }
        m_seen.assign(segs.size(), 0);
    }

    // Arc length along the chain of the point nearest to (px, py).
    double nearest(double px, double py) {
        const auto& segs = m_chain.seg;
        if (segs.empty()) return 0.0;
        ++m_stamp;
        int ci = cx(px), cj = cy(py);
        double best = 1e300, bestAt = 0.0;
        int maxRing = std::max(m_nx, m_ny);
        for (int ring = 0; ring <= maxRing; ++ring) {
            // Cells of this ring lie at least (ring - 1) cells away from the
            // point's clamped cell, and so from the point itself.
            double lb = std::max(0, ring - 1) * m_cell;
            if (lb * lb > best) break;
            for (int j = cj - ring; j <= cj + ring; ++j) {
                if (j < 0 || j >= m_ny) continue;
                bool edgeRow = j == cj - ring || j == cj + ring;
                for (int k = ci - ring; k <= ci + ring; k += edgeRow ? 1 : 2 * std::max(ring, 1)) {
                    if (k < 0 || k >= m_nx) continue;
                    for (int s : m_cells[size_t(j) * m_nx + k]) {
                        if (m_seen[size_t(s)] == m_stamp) continue;
                        m_seen[size_t(s)] = m_stamp;
                        double d, d2;
                        segs[size_t(s)].nearest(px, py, d, d2);
                        double a = m_chain.at[size_t(s)] + d;
                        if (d2 < best || (d2 == best && a < bestAt)) best = d2, bestAt = a;
                    }
                    if (ring == 0) break;
                }
            }
        }
        return bestAt;
    }

private:
    int cx(double x) const { return std::clamp(int(std::floor((x - m_x0) / m_cell)), 0, m_nx - 1); }
    int cy(double y) const { return std::clamp(int(std::floor((y - m_y0) / m_cell)), 0, m_ny - 1); }

    const Chain& m_chain;
    double m_x0 = 0, m_y0 = 0, m_cell = 1;
    int m_nx = 1, m_ny = 1;
    std::vector<std::vector<int>> m_cells;
    std::vector<unsigned> m_seen;
    unsigned m_stamp = 0;
};

}  // namespace tqn::slope
