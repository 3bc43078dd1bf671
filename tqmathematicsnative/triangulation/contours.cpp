// Contour routines: pieces per triangle, the tracing preparation and the
// level tracers that follow neighbour links (each triangle visited once per
// level, so tracing is linear in the number of triangles).
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "tqmathematicsnative/tqnativesurface.h"
#include "tqmathematicsnative/tqnativesurfacebuffer.h"
#include "internal/triangulation.h"

namespace {

// More levels than this in one triangle cannot be a sensible request.
constexpr double kMaxLevelsPerTriangle = 1e8;
// Contour points closer than this share of the data extent are merged.
constexpr double kMergeShare = 1e-9;

struct V3 {
    double x, y, z;
};

// The point where the level crosses the side p-q; computed from the end with
// the smaller key so both triangles sharing the side get the same point.
V3 crossing(V3 p, V3 q, long keyP, long keyQ, double level) {
    if (keyQ < keyP) std::swap(p, q);
    double t = (level - p.z) / (q.z - p.z);
    t = std::clamp(t, 0.0, 1.0);
    return {p.x + t * (q.x - p.x), p.y + t * (q.y - p.y), level};
}

int traceLevel(double* buf, int* stride, int* xc, int* yc, int* zc, double* level, double* merge,
               int* tris, int* nbrs, int* triCount, double* recs, int* recCap,
               bool onLevelIsAbove) {
    if (!buf || !stride || !xc || !yc || !zc || !level || !tris || !nbrs || !triCount || !recs ||
        !recCap)
        return -1;
    if (!tqn::validLayout(*stride, *xc, *yc, *zc) || *zc == 0 || *triCount < 0 || *recCap < 0 ||
        !std::isfinite(*level))
        return -1;
    tqn::Layout l{buf, *stride, *xc, *yc, *zc};
    const int m = *triCount;
    const double L = *level;
    const double mergeLen = merge && std::isfinite(*merge) && *merge > 0 ? *merge : 0.0;
    auto above = [&](int v) {
        double z = l.z(v);
        return z > L || (onLevelIsAbove && z == L);
    };
    // Side k of a triangle runs from vertex k to vertex k+1; the contour
    // enters through the side that goes from above to below and leaves
    // through the one that goes from below to above, so higher ground is on
    // its left.
    // Each vertex classified once per level, in point order.
    int maxVertex = 0;
    for (int i = 0; i < 3 * m; ++i) {
        if (tris[i] < 1) return -1;
        maxVertex = std::max(maxVertex, tris[i]);
    }
    // The flag arrays are kept for the next level: tracing runs level after
    // level over one triangulation, and fresh memory costs more than a level.
    struct KeptFlags {
        tqn::WorkArray<uint8_t> v;
        ~KeptFlags() { tqn::keep(v); }
    } upFlags{tqn::spare<uint8_t>(maxVertex)}, seenFlags{tqn::spare<uint8_t>(m)};
    tqn::WorkArray<uint8_t>& up = upFlags.v;
    up.resize(maxVertex);
    for (int v = 0; v < maxVertex; ++v) up[v] = above(v);
    auto sides = [&](int t, int& entry, int& exit) {
        bool s[3];
        for (int k = 0; k < 3; ++k) s[k] = up[tris[3 * t + k] - 1];
        entry = exit = -1;
        for (int k = 0; k < 3; ++k) {
            if (s[k] && !s[(k + 1) % 3]) entry = k;
            if (!s[k] && s[(k + 1) % 3]) exit = k;
        }
        return entry >= 0;
    };
    auto pointOn = [&](int t, int k) {
        int a = tris[3 * t + k] - 1, b = tris[3 * t + (k + 1) % 3] - 1;
        return crossing({l.x(a), l.y(a), l.z(a)}, {l.x(b), l.y(b), l.z(b)}, a, b, L);
    };
    // The triangle across side k and its slot for that side, -1 on the border.
    auto across = [&](int t, int k, int& slot) {
        int nb = nbrs[3 * t + k] - 1;
        if (nb < 0 || nb >= m) return -1;
        int a = tris[3 * t + k], b = tris[3 * t + (k + 1) % 3];
        for (int j = 0; j < 3; ++j)
            if (tris[3 * nb + j] == b && tris[3 * nb + (j + 1) % 3] == a) {
                slot = j;
                return nb;
            }
        return -1;
    };
    tqn::WorkArray<uint8_t>& seen = seenFlags.v;
    seen.assign(m, 0);
    int written = 0;
    std::vector<V3> pts;
    auto add = [&](V3 p) {
        if (!pts.empty()) {
            double dx = p.x - pts.back().x, dy = p.y - pts.back().y;
            if (std::sqrt(dx * dx + dy * dy) <= mergeLen) return;
        }
        pts.push_back(p);
    };
    auto emit = [&](bool closed) -> bool {
        if (closed && pts.size() > 1) {
            double dx = pts.front().x - pts.back().x, dy = pts.front().y - pts.back().y;
            if (std::sqrt(dx * dx + dy * dy) <= mergeLen) pts.pop_back();
        }
        size_t need = closed ? 3 : 2;
        if (pts.size() < need) return true;  // collapsed onto a vertex
        if (written + 1 + int(pts.size()) > *recCap) return false;
        recs[2 * written] = closed ? -999998.0 : -999997.0;
        recs[2 * written + 1] = double(pts.size());
        ++written;
        for (const V3& p : pts) {
            recs[2 * written] = p.x;
            recs[2 * written + 1] = p.y;
            ++written;
        }
        return true;
    };
    // Follows the contour from side `entry` of t until it leaves the surface
    // or comes back to `stop`.
    auto follow = [&](int t, int entry, int stop) {
        add(pointOn(t, entry));
        for (int guard = 0; guard <= m; ++guard) {
            seen[t] = 1;
            int en, ex;
            sides(t, en, ex);
            add(pointOn(t, ex));
            int slot = -1;
            int nb = across(t, ex, slot);
            if (nb < 0 || nb == stop || seen[nb]) return;
            t = nb;
        }
    };
    // The triangles the level crosses, in order: both passes below look at
    // those only, and a level crosses few of the triangles.
    struct KeptList {
        tqn::WorkArray<int> v;
        ~KeptList() { tqn::keep(v); }
    } crossedList{tqn::spare<int>(0)};
    tqn::WorkArray<int>& crossed = crossedList.v;
    for (int t = 0; t < m; ++t) {
        int en, ex;
        if (sides(t, en, ex)) crossed.push_back(t);
    }
    // Open contours start on a border side.
    for (int t : crossed) {
        int en, ex, slot;
        if (seen[t] || !sides(t, en, ex) || across(t, en, slot) >= 0) continue;
        pts.clear();
        follow(t, en, -1);
        if (!emit(false)) return -1;
    }
    for (int t : crossed) {
        int en, ex;
        if (seen[t] || !sides(t, en, ex)) continue;
        pts.clear();
        follow(t, en, t);
        if (!emit(true)) return -1;
    }
    return written;
}

}  // namespace

extern "C" int TQ_ISO_TRZ(double* x1, double* y1, double* z1, double* x2, double* y2, double* z2,
                          double* x3, double* y3, double* z3, double* step, int* segCount,
                          double* segs, int* segCap) {
    return tqn::guardRoutine([&]() -> int {
        if (!x1 || !y1 || !z1 || !x2 || !y2 || !z2 || !x3 || !y3 || !z3 || !step || !segCount ||
            !segs || !segCap)
            return TQ_NATIVE_BAD_INPUT;
        *segCount = 0;
        double h = *step;
        if (!(h > 0) || !std::isfinite(h)) return TQ_NATIVE_BAD_INPUT;
        V3 v[3] = {{*x1, *y1, *z1}, {*x2, *y2, *z2}, {*x3, *y3, *z3}};
        for (const V3& p : v)
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
                return TQ_NATIVE_BAD_INPUT;
        double zmin = std::min({v[0].z, v[1].z, v[2].z}), zmax = std::max({v[0].z, v[1].z, v[2].z});
        double kmin = std::ceil(zmin / h), kmax = std::floor(zmax / h);
        if (kmax - kmin > kMaxLevelsPerTriangle) return TQ_NATIVE_NO_ROOM;
        // Counter-clockwise order keeps the orientation rule of the tracers.
        double area = (v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[1].y - v[0].y) * (v[2].x - v[0].x);
        if (area < 0) std::swap(v[1], v[2]);
        for (double k = kmin; k <= kmax; k += 1) {
            double L = k * h;
            bool s[3];
            for (int i = 0; i < 3; ++i) s[i] = v[i].z >= L;
            int entry = -1, exit = -1;
            for (int i = 0; i < 3; ++i) {
                if (s[i] && !s[(i + 1) % 3]) entry = i;
                if (!s[i] && s[(i + 1) % 3]) exit = i;
            }
            if (entry < 0) continue;
            V3 a = crossing(v[entry], v[(entry + 1) % 3], entry, (entry + 1) % 3, L);
            V3 b = crossing(v[exit], v[(exit + 1) % 3], exit, (exit + 1) % 3, L);
            if (a.x == b.x && a.y == b.y) continue;  // the level only touches a vertex
            if (*segCount >= *segCap) return TQ_NATIVE_NO_ROOM;
            double* o = segs + 6 * size_t(*segCount);
            o[0] = a.x, o[1] = a.y, o[2] = L, o[3] = b.x, o[4] = b.y, o[5] = L;
            ++*segCount;
        }
        return 0;
    });
}

extern "C" int TQ_JI_NDX(double* buf, int* stride, int* xc, int* yc, int* zc, int* count, char*,
                         int* work1, int* room, int* work2, double* block) {
    return tqn::guardRoutine([&]() -> int {
        if (!buf || !stride || !xc || !yc || !zc || !count || !block || *count < 0 ||
            !tqn::validLayout(*stride, *xc, *yc, *zc))
            return TQ_NATIVE_BAD_INPUT;
        tqn::Layout l{buf, *stride, *xc, *yc, *zc};
        int n = *count;
        double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
        for (int i = 0; i < n; ++i) {
            double c[3] = {l.x(i), l.y(i), l.z(i)};
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], c[k]);
                hi[k] = std::max(hi[k], c[k]);
            }
        }
        for (int k = 0; k < 20; ++k) block[k] = 0;
        if (n > 0) {
            for (int k = 0; k < 3; ++k) {
                block[k] = lo[k];
                block[3 + k] = hi[k];
            }
            double diag = std::hypot(hi[0] - lo[0], hi[1] - lo[1]);
            block[6] = diag;
            double scale = std::max(
                {diag, std::fabs(lo[0]), std::fabs(hi[0]), std::fabs(lo[1]), std::fabs(hi[1])});
            block[9] = kMergeShare * scale;
        }
        if (work1 && work2 && room && *room >= n) {
            std::vector<int> order(n);
            std::iota(order.begin(), order.end(), 0);
            std::stable_sort(order.begin(), order.end(),
                             [&](int a, int b) { return l.x(a) < l.x(b); });
            for (int i = 0; i < n; ++i) {
                work1[i] = order[i] + 1;
                work2[order[i]] = i + 1;
            }
        }
        return 0;
    });
}

extern "C" int TQ_ISO_2SD(double* buf, int* stride, int* xc, int* yc, int* zc, double* level,
                          double* merge, int* tris, int* nbrs, int* triCount, double* recs,
                          int* recCap) {
    try {
        return traceLevel(buf, stride, xc, yc, zc, level, merge, tris, nbrs, triCount, recs, recCap,
                          false);
    } catch (...) {
        return -1;
    }
}

extern "C" int TQ_ISO_2SU(double* buf, int* stride, int* xc, int* yc, int* zc, double* level,
                          double* merge, int* tris, int* nbrs, int* triCount, double* recs,
                          int* recCap) {
    try {
        return traceLevel(buf, stride, xc, yc, zc, level, merge, tris, nbrs, triCount, recs, recCap,
                          true);
    } catch (...) {
        return -1;
    }
}
