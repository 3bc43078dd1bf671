#include "internal/triangulation.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <numeric>

#include "internal/triangulation_core.h"

// Points within the duplicate tolerance of one another that insertion left
// to settle: each group's first given is kept, vertices moved onto it or
// taken out for it.
namespace tqn {
using namespace cdt;

// Why the points to look at are few: of two points within the tolerance
// that both stood for themselves, the later one inserted would have met the
// earlier as the nearest corner of its cavity and been merged; so every
// near pair holds a merged point. And a vertex within the tolerance of a
// merged point is a corner of that point's cavity: no other vertex lies in
// the circle over the two as diameter (each would be within the tolerance of
// the vertex, as no two vertices are), so they are Delaunay neighbours.
bool Cdt::keepFirstOfNear(bool plain, std::vector<int>& merged) {
    const int n = vertexCount();
    auto near = [this](int v, const double* p) {
        const double dx = pt(v)[0] - p[0], dy = pt(v)[1] - p[1];
        return dx * dx + dy * dy <= tol2_;
    };
    // Each is found a step or two from the vertex it was merged with. All
    // is done along the curve (internal numbers), so that the walks are
    // short and the memory touched stays close together: taken in input
    // order, every point was a cache miss or several at a million points.
    std::sort(merged.begin(), merged.end());
    std::vector<int> involved(merged);
    for (int m : merged) {
        const double* p = pt(m);
        const int t = locate(p, vtri_[canon_[m]]);
        if (t < 0) return false;
        findCavity(p, t, -1);
        for (const Boundary& e : boundary_)
            if (e.a >= 0 && near(e.a, p)) involved.push_back(e.a);
    }
    std::sort(involved.begin(), involved.end());
    involved.erase(std::unique(involved.begin(), involved.end()), involved.end());
    // A grid over them of cells twice the tolerance wide (cells that share
    // a key only hold more points to measure): the points near p lie in the
    // two by two cells nearest it, each point's near ones asked for once.
    const size_t count = involved.size();
    std::vector<int> nextInCell(count, -1);
    SideMap cells;
    cells.reserve(count);
    const double side = 2 * (tol2_ > 0 ? std::sqrt(tol2_) : 1.0);
    auto cell = [side](double v) { return std::clamp(std::floor(v / side), -4e18, 4e18); };
    auto key = [](int64_t cx, int64_t cy) {
        return (uint64_t(cx) * 0x9E3779B97F4A7C15ull ^ uint64_t(cy)) >> 1;
    };
    for (size_t i = 0; i < count; ++i) {
        const double* p = pt(involved[i]);
        const uint64_t k = key(int64_t(cell(p[0])), int64_t(cell(p[1])));
        nextInCell[i] = cells.find(k);
        cells.set(k, int(i));
    }
    // The points near p (itself included) into `out`.
    auto nearOf = [&](const double* p, std::vector<int>& out) {
        const double fx = cell(p[0]), fy = cell(p[1]);
        // The neighbouring column and row on p's side of its cell's middle;
        // both where p is at the middle within the quotient's rounding.
        auto span = [](double at, double whole, int64_t& from, int64_t& to) {
            const double f = at - whole;
            const double slack = std::max(1e-6, 4 * std::fabs(at) * DBL_EPSILON);
            from = int64_t(whole) - (f < 0.5 + slack ? 1 : 0);
            to = int64_t(whole) + (f > 0.5 - slack ? 1 : 0);
        };
        int64_t x0, x1, y0, y1;
        span(p[0] / side, fx, x0, x1);
        span(p[1] / side, fy, y0, y1);
        for (int64_t x = x0; x <= x1; ++x)
            for (int64_t y = y0; y <= y1; ++y)
                for (int j = cells.find(key(x, y)); j >= 0; j = nextInCell[size_t(j)])
                    if (near(involved[size_t(j)], p)) out.push_back(j);
    };
    // The points near one another fall into groups no point of which is
    // near a point of another: each group is settled on its own, in input
    // order, each point giving way to the lowest-numbered earlier one kept
    // within the tolerance (as the input taken as a whole would have it).
    // keptAt: the point given way to (itself when kept); kUngrouped, or
    // kUnsettled while its group is settled.
    constexpr int kUngrouped = -2, kUnsettled = -1;
    std::vector<int> keptAt(count, kUngrouped), group, order, nearIn;
    // Of each member of the group, where its near ones begin in nearIn.
    std::vector<size_t> nearFrom;
    // A vertex that gives way does so to a point that is not one (no two
    // vertices are near), and moves there: nearly always within its own
    // triangles. Where it cannot (another vertex gave way to the point
    // already, or the hull would change), the point goes in beside it and
    // it comes out. A point kept that no vertex gave way to goes in as any
    // other. Should any of it fail (the points kept lie on one line), the
    // points kept are triangulated afresh, every group still settled.
    bool local = true;
    for (size_t s = 0; s < count; ++s) {
        if (keptAt[s] != kUngrouped) continue;
        group.assign(1, int(s));
        keptAt[s] = kUnsettled;
        nearIn.clear();
        nearFrom.clear();
        for (size_t g = 0; g < group.size(); ++g) {
            nearFrom.push_back(nearIn.size());
            nearOf(pt(involved[size_t(group[g])]), nearIn);
            for (size_t k = nearFrom.back(); k < nearIn.size(); ++k) {
                const int j = nearIn[k];
                if (keptAt[size_t(j)] != kUngrouped) continue;
                keptAt[size_t(j)] = kUnsettled;
                group.push_back(j);
            }
        }
        nearFrom.push_back(nearIn.size());
        // The members by input number (their places in the group).
        order.resize(group.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            return ex(involved[size_t(group[size_t(a)])]) < ex(involved[size_t(group[size_t(b)])]);
        });
        for (int m : order) {
            int first = -1;
            for (size_t k = nearFrom[size_t(m)]; k < nearFrom[size_t(m) + 1]; ++k) {
                const int j = nearIn[k];
                if (keptAt[size_t(j)] == j &&
                    (first < 0 || ex(involved[size_t(j)]) < ex(involved[size_t(first)])))
                    first = j;
            }
            const int i = group[size_t(m)];
            keptAt[size_t(i)] = first < 0 ? i : first;
        }
        for (int& m : order) m = group[size_t(m)];
        for (size_t k = 0; k < order.size() && local; ++k) {
            const int i = order[k];
            const int r = involved[size_t(i)], a = involved[size_t(keptAt[size_t(i)])];
            if (a == r || vtri_[r] < 0 || moveVertex(r, a)) continue;
            if (vtri_[a] < 0) {
                const int t = locate(pt(a), last_);
                local = t >= 0 && insertVertex(a, t, -1);
            }
            local = local && removeVertex(r);
        }
        for (size_t k = 0; k < order.size() && local; ++k) {
            const int i = order[k];
            const int v = involved[size_t(i)];
            if (keptAt[size_t(i)] != i || vtri_[v] >= 0) continue;
            const int t = locate(pt(v), last_);
            int dup = -1;
            local = t >= 0 && insertVertex(v, t, -1, &dup) && dup < 0;
        }
        // Each point, and the points given with exactly its place (the
        // curve's order put them right after it), stand for the point kept.
        for (int i : group) {
            const int v = involved[size_t(i)], kept = involved[size_t(keptAt[size_t(i)])];
            for (int e = v + 1;
                 e < n && canon_[e] == v && pt(e)[0] == pt(v)[0] && pt(e)[1] == pt(v)[1]; ++e)
                canon_[e] = kept;
            canon_[v] = kept;
        }
    }
    if (local) return true;
    tv_.clear();
    tn_.clear();
    cons_.clear();
    free_.clear();
    std::fill(vtri_.begin(), vtri_.end(), -1);
    merged.clear();
    return insertPoints(plain, merged);
}

bool Cdt::moveVertex(int r, int a) {
    std::vector<int> star;
    if (vtri_[a] >= 0 || !starOf(r, star)) return false;
    const double* p = pt(a);
    auto at = [this, r, p](int v) { return v == r ? p : pt(v); };
    // The finite vertex of ghost g other than s.
    auto otherEnd = [this](int g, int s) {
        const int* v = &tv_[3 * g];
        return v[0] >= 0 && v[0] != s ? v[0] : v[1] >= 0 && v[1] != s ? v[1] : v[2];
    };
    for (int t : star) {
        const int* v = &tv_[3 * t];
        if (isReal(t)) {
            if (orientationSign(at(v[0]), at(v[1]), at(v[2])) <= 0) return false;
            continue;
        }
        // Ghost (x, y, inf): the hull runs from x to y with the triangles on
        // its right, and turns right (or runs straight on) at x and at y.
        const int k = v[0] < 0 ? 0 : v[1] < 0 ? 1 : 2;
        const int x = v[(k + 1) % 3], y = v[(k + 2) % 3];
        const int before = otherEnd(tn_[3 * t + (k + 2) % 3], x);
        const int after = otherEnd(tn_[3 * t + (k + 1) % 3], y);
        if (orientationSign(at(before), at(x), at(y)) > 0 ||
            orientationSign(at(x), at(y), at(after)) > 0)
            return false;
    }
    for (int t : star) {
        int* v = &tv_[3 * t];
        for (int k = 0; k < 3; ++k)
            if (v[k] == r) v[k] = a;
    }
    vtri_[a] = star[0];
    vtri_[r] = -1;
    // Moved so little, the triangles are nearly always Delaunay still: only
    // the sides that are not go to the flips.
    std::vector<std::pair<int, int>> sides;
    for (int t : star) {
        const int* v = &tv_[3 * t];
        for (int k = 0; k < 3 && isReal(t); ++k) {
            const int o = tn_[3 * t + k];
            const int* w = &tv_[3 * o];
            const int far = w[0] != v[(k + 1) % 3] && w[0] != v[(k + 2) % 3]   ? w[0]
                            : w[1] != v[(k + 1) % 3] && w[1] != v[(k + 2) % 3] ? w[1]
                                                                               : w[2];
            if (isReal(o) && insideCircle(pt(v[0]), pt(v[1]), pt(v[2]), pt(far)))
                sides.push_back({v[(k + 1) % 3], v[(k + 2) % 3]});
        }
    }
    lawson(sides);
    return true;
}

bool Cdt::starOf(int r, std::vector<int>& star) const {
    star.clear();
    const int start = vtri_[r];
    if (start < 0) return false;
    int cur = start;
    do {
        star.push_back(cur);
        const int* v = &tv_[3 * cur];
        cur = tn_[3 * cur + (v[0] == r ? 1 : v[1] == r ? 2 : 0)];
    } while (cur != start && star.size() <= size_t(triangleSlots()));
    return cur == start;
}

bool Cdt::removeVertex(int r) {
    std::vector<int> star;
    if (!starOf(r, star)) return false;
    const size_t d = star.size();
    // The vertices round r, and across each side between two of them the
    // triangle outside r's with its slot facing in.
    std::vector<int> ring(d), outer(d), outerSlot(d);
    size_t infAt = d;
    for (size_t j = 0; j < d; ++j) {
        const int t = star[j];
        const int* v = &tv_[3 * t];
        const int i = v[0] == r ? 0 : v[1] == r ? 1 : 2;
        ring[j] = v[(i + 1) % 3];
        if (ring[j] == kInf) infAt = j;
        outer[j] = tn_[3 * t + i];
        const int* back = &tn_[3 * outer[j]];
        outerSlot[j] = back[0] == t ? 0 : back[1] == t ? 1 : 2;
    }
    auto ringSide = [&](int x, int y) {
        for (size_t j = 0; j < d; ++j)
            if (ring[j] == x && ring[(j + 1) % d] == y) return j;
        return d;
    };
    // The hole, counter-clockwise: the ring; round a vertex of the hull, its
    // finite run from b to a, which leaves the hull's new sides between b
    // and a: those of the run's convex hull that face r (the run goes round
    // r in order, so a scan that drops every left turn finds them). Each
    // stretch of the run between two of them is a hole of its own, closed
    // by that side (without a triangle for a single side).
    std::vector<int> poly;
    for (size_t j = 1; j <= d; ++j)
        if (ring[(infAt + j) % d] != kInf) poly.push_back(ring[(infAt + j) % d]);
    const bool hull = infAt < d;
    if (poly.size() < (hull ? 2u : 3u)) return false;
    std::vector<std::pair<size_t, size_t>> stretches;
    if (hull) {
        std::vector<size_t> onHull{0};
        for (size_t j = 1; j < poly.size(); ++j) {
            while (onHull.size() >= 2 && orientationSign(pt(poly[onHull[onHull.size() - 2]]),
                                                         pt(poly[onHull.back()]), pt(poly[j])) > 0)
                onHull.pop_back();
            onHull.push_back(j);
        }
        for (size_t j = 0; j + 1 < onHull.size(); ++j)
            stretches.push_back({onHull[j], onHull[j + 1]});
    }
    // Ears: a convex corner whose triangle holds no other vertex of its hole.
    std::vector<std::array<int, 3>> made;
    auto clip = [&](std::vector<int> left) {
        while (left.size() >= 3) {
            const size_t m = left.size();
            size_t ear = m;
            for (size_t j = 0; j < m && ear == m; ++j) {
                const int a = left[(j + m - 1) % m], b = left[j], c = left[(j + 1) % m];
                if (orientationSign(pt(a), pt(b), pt(c)) <= 0) continue;
                bool empty = true;
                for (int q : left)
                    empty = empty && (q == a || q == b || q == c ||
                                      orientationSign(pt(a), pt(b), pt(q)) < 0 ||
                                      orientationSign(pt(b), pt(c), pt(q)) < 0 ||
                                      orientationSign(pt(c), pt(a), pt(q)) < 0);
                if (empty) ear = j;
            }
            if (ear == m) return false;
            made.push_back({left[(ear + m - 1) % m], left[ear], left[(ear + 1) % m]});
            left.erase(left.begin() + long(ear));
        }
        return true;
    };
    if (!hull && !clip(poly)) return false;
    for (const auto& [from, to] : stretches)
        if (!clip(std::vector<int>(poly.begin() + long(from), poly.begin() + long(to) + 1)))
            return false;
    // The new triangles, then a ghost for each new side of the hull, take
    // r's slots; the two left over are released.
    const size_t real = made.size();
    if (real + stretches.size() + 2 != d) return false;
    // Nothing but ghosts would be left of a triangulation of points on a line.
    bool anyReal = real > 0;
    for (size_t j = 0; j < d; ++j) anyReal = anyReal || isReal(outer[j]);
    if (!anyReal) return false;
    for (size_t j = 0; j < real; ++j) setTri(star[j], made[j][0], made[j][1], made[j][2]);
    for (size_t j = 0; j < stretches.size(); ++j)
        setTri(star[real + j], poly[stretches[j].first], poly[stretches[j].second], kInf);
    for (size_t j = d - 2; j < d; ++j) {
        tv_[3 * size_t(star[j])] = kDead;
        free_.push_back(star[j]);
    }
    vtri_[r] = -1;
    auto link = [this](int t, int k, int u, int slot) {
        tn_[3 * t + k] = u;
        tn_[3 * u + slot] = t;
    };
    std::vector<std::pair<int, int>> sides;
    for (size_t j = 0; j < real; ++j) {
        const int t = star[j];
        cons_[t] = 0;
        for (int k = 0; k < 3; ++k) {
            // Slot k faces the side from vertex k+1 to k+2: a side of the
            // ring, a new side of the hull, or a side of another new triangle.
            const int x = made[j][(k + 1) % 3], y = made[j][(k + 2) % 3];
            sides.push_back({x, y});
            const size_t s = ringSide(x, y);
            if (s < d) link(t, k, outer[s], outerSlot[s]);
            for (size_t i = 0; i < stretches.size(); ++i)
                if (x == poly[stretches[i].second] && y == poly[stretches[i].first])
                    link(t, k, star[real + i], 2);
            for (size_t i = 0; i < real; ++i)
                for (int e = 0; e < 3; ++e)
                    if (made[i][(e + 1) % 3] == y && made[i][(e + 2) % 3] == x)
                        link(t, k, star[i], e);
        }
    }
    // Ghost (x, y, inf): slot 0 faces the ghost sharing y, slot 1 the one
    // sharing x, slot 2 the triangle inside (across a single side of the
    // ring, the triangle outside r's).
    for (size_t j = 0; j < stretches.size(); ++j) {
        const int g = star[real + j];
        cons_[g] = 0;
        const auto [from, to] = stretches[j];
        if (to == from + 1) {
            const size_t s = ringSide(poly[from], poly[to]);
            link(g, 2, outer[s], outerSlot[s]);
        }
        if (j + 1 < stretches.size())
            link(g, 0, star[real + j + 1], 1);
        else
            link(g, 0, outer[(infAt + d - 1) % d], outerSlot[(infAt + d - 1) % d]);
        if (j == 0) link(g, 1, outer[infAt], outerSlot[infAt]);
    }
    last_ = star[0];
    lawson(sides);
    return true;
}

}  // namespace tqn
