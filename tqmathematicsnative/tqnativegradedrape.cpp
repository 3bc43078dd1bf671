// Draping a polyline on a triangulated surface: each segment is clipped
// against the triangles in plan (Cyrus-Beck), the clip ends are the points
// where it crosses triangle sides, and z comes from the triangle's plane.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tqmathematicsnative/tqnativegrade.h"
#include "tqmathematicsnative/tqnativesurface.h"
#include "tqmathematicsnative/tqnativesurfacebuffer.h"

namespace {

using tqn::Layout;

// Relative size of the plan extent below which two cut points on one
// segment are one point: a few units of rounding of the clip parameters.
constexpr double kMergeRelative = 1e-12;
// Cells of the bucket grid per triangle (about one triangle per cell).
constexpr double kCellsPerTriangle = 1.0;
// Caps the grid at 2048 x 2048 cells, so the offset table stays near 4.2 million entries however
// many triangles come in. Beyond that number of triangles the cells simply hold more than one each
// on average.
constexpr int kMaxGridSide = 2048;

struct Tri {
    double x[3], y[3], z[3];
    // False for a triangle whose plan area is zero or not finite. Such a triangle never enters the
    // grid, so clip is not run on it and planeZ never divides by its zero determinant.
    bool ok;
};

// Parameter interval [lo, hi] of p + t (q - p), t in [0, 1], inside the
// triangle (closed); false when empty.
bool clip(const Tri& t, double px, double py, double dx, double dy, double& lo, double& hi) {
    // Start from the whole segment and let each side cut a piece off. lo and hi are overwritten
    // even when the result is false, so callers must not read them then.
    lo = 0.0;
    hi = 1.0;
    double area = (t.x[1] - t.x[0]) * (t.y[2] - t.y[0]) - (t.x[2] - t.x[0]) * (t.y[1] - t.y[0]);
    // Turns the side tests so that positive means inside for both windings; the input triangles
    // need no common orientation.
    double sgn = area > 0 ? 1.0 : -1.0;
    for (int k = 0; k < 3; ++k) {
        int j = (k + 1) % 3;
        double ex = t.x[j] - t.x[k], ey = t.y[j] - t.y[k];
        // Inside: sgn * cross(e, point - vertex k) >= 0, linear in t.
        double f0 = sgn * (ex * (py - t.y[k]) - ey * (px - t.x[k]));
        double df = sgn * (ex * dy - ey * dx);
        // The segment runs parallel to this side: it is either wholly outside, or this side sets
        // no limit. The branch also keeps the division below away from zero.
        if (df == 0.0) {
            if (f0 < 0.0) return false;
            continue;
        }
        // Growing f0 + t * df means the segment enters over this side, falling means it leaves.
        // For corners (0,0), (4,0), (0,4) and a segment from (-1,1) to (7,1), the slanted side
        // gives hi = 16/32 = 0.5 and the side x = 0 gives lo = 4/32 = 0.125.
        double r = -f0 / df;
        if (df > 0)
            lo = std::max(lo, r);
        else
            hi = std::min(hi, r);
        // Equality passes, so a segment that only touches a corner still yields a span of a single
        // point.
        if (lo > hi) return false;
    }
    return true;
}

// Solves for the weights u and v of corners 1 and 2 by Cramer's rule. With corners (0,0), (4,0),
// (0,4) at heights 10, 14, 18, the point (1,1) gives u = v = 0.25 and z = 10 + 1 + 2 = 13. A point
// slightly outside is extrapolated on the same plane, which the slack in the cut search relies on.
double planeZ(const Tri& t, double x, double y) {
    double det = (t.x[1] - t.x[0]) * (t.y[2] - t.y[0]) - (t.x[2] - t.x[0]) * (t.y[1] - t.y[0]);
    double u = ((x - t.x[0]) * (t.y[2] - t.y[0]) - (t.x[2] - t.x[0]) * (y - t.y[0])) / det;
    double v = ((t.x[1] - t.x[0]) * (y - t.y[0]) - (x - t.x[0]) * (t.y[1] - t.y[0])) / det;
    return t.z[0] + u * (t.z[1] - t.z[0]) + v * (t.z[2] - t.z[0]);
}

// Triangles by the cells their plan boxes touch.
struct Grid {
    double x0 = 0, y0 = 0, cw = 1, ch = 1;
    int nx = 1, ny = 1;
    // Triangles of cell c are items[start[c]] up to, but not including, items[start[c + 1]]; start
    // therefore has one entry more than there are cells.
    std::vector<int> start, items;
    void build(const std::vector<Tri>& tris) {
        double lx = HUGE_VAL, ly = HUGE_VAL, hx = -HUGE_VAL, hy = -HUGE_VAL;
        for (const Tri& t : tris)
            for (int k = 0; k < 3; ++k) {
                lx = std::min(lx, t.x[k]), hx = std::max(hx, t.x[k]);
                ly = std::min(ly, t.y[k]), hy = std::max(hy, t.y[k]);
            }
        // The root of the triangle count gives the cells per side: 10 triangles give 4, hence a 4
        // x 4 grid.
        int side = int(std::ceil(std::sqrt(kCellsPerTriangle * double(tris.size()))));
        nx = ny = std::clamp(side, 1, kMaxGridSide);
        x0 = lx, y0 = ly;
        cw = (hx - lx) / nx, ch = (hy - ly) / ny;
        // An extent of zero width, or the reversed infinite extent left by an empty triangle list,
        // would otherwise spoil the division in range.
        if (!(cw > 0)) cw = 1;
        if (!(ch > 0)) ch = 1;
        // Counts are stored one slot ahead, so that after the running sum count[c] is the first
        // position of cell c instead of its end.
        std::vector<int> count(size_t(nx) * ny + 1, 0);
        auto each = [&](const Tri& t, auto&& f) {
            int i0, i1, j0, j1;
            range(std::min({t.x[0], t.x[1], t.x[2]}), std::max({t.x[0], t.x[1], t.x[2]}),
                  std::min({t.y[0], t.y[1], t.y[2]}), std::max({t.y[0], t.y[1], t.y[2]}), i0, i1,
                  j0, j1);
            for (int j = j0; j <= j1; ++j)
                for (int i = i0; i <= i1; ++i) f(size_t(j) * nx + i);
        };
        for (const Tri& t : tris)
            if (t.ok) each(t, [&](size_t c) { ++count[c + 1]; });
        for (size_t c = 1; c < count.size(); ++c) count[c] += count[c - 1];
        // Keep the offsets before the fill below, which uses count as write cursors and moves each
        // one to the end of its cell.
        start = count;
        items.assign(size_t(count.back()), 0);
        for (size_t k = 0; k < tris.size(); ++k)
            if (tris[k].ok) each(tris[k], [&](size_t c) { items[size_t(count[c]++)] = int(k); });
    }
    void range(double lx, double hx, double ly, double hy, int& i0, int& i1, int& j0,
               int& j1) const {
        // Clamping happens in double, before the conversion to int, so a polyline far off the
        // surface cannot overflow the index. Points outside the extent land in border cells, as
        // does the upper border itself, which would otherwise fall into cell n.
        auto cell = [](double v, double o, double w, int n) {
            double c = std::floor((v - o) / w);
            return int(std::clamp(c, 0.0, double(n - 1)));
        };
        i0 = cell(lx, x0, cw, nx), i1 = cell(hx, x0, cw, nx);
        j0 = cell(ly, y0, ch, ny), j1 = cell(hy, y0, ch, ny);
    }
};

struct Cut {
    double t;
    int tri;  // 0-based triangle holding the point, -1 when outside
};

// One draped point. tri and seg are 1-based for the caller, t runs from 0 to 1 along segment seg,
// and vertex marks a point at a segment's end as opposed to a crossing of a triangle side.
struct Out {
    double x, y, z;
    int tri, seg;
    double t;
    bool vertex;
};

}  // namespace

// Writes the draped parts three ways: ra holds all points, rb only the polyline's vertices and the
// ends of parts, and rc, record for record beside ra, holds triangle, segment and parameter. All
// results are collected first, so nothing is written when the input is bad or a buffer is too
// small.
extern "C" int TQ_JV_PRZZ(int* tris, int*, int* triCount, double* p, int* stride, int* xc, int* yc,
                          int* zc, int* n, int*, int*, int*, double* q, int* qCount, int*, int*,
                          double*, double* ra, int* raCount, int* raCap, double* rb, int* rbCount,
                          int* rbCap, double* rc, int* rcCount, int* rcCap) {
    return tqn::guardRoutine([&]() -> int {
        if (!tris || !triCount || !p || !stride || !xc || !yc || !zc || !n || !q || !qCount ||
            !ra || !raCount || !raCap || !rb || !rbCount || !rbCap || !rc || !rcCount || !rcCap)
            return TQ_NATIVE_BAD_INPUT;
        // The z column is optional in a layout but required here, since without it the surface has
        // no heights. Surface points and polyline share the one layout.
        if (!tqn::validLayout(*stride, *xc, *yc, *zc) || *zc == 0 || *triCount < 0 || *n < 0 ||
            *qCount < 0)
            return TQ_NATIVE_BAD_INPUT;
        const Layout lp{p, *stride, *xc, *yc, *zc}, lq{q, *stride, *xc, *yc, *zc};
        const int f = *triCount;
        std::vector<Tri> tri(static_cast<size_t>(f));
        for (int k = 0; k < f; ++k) {
            Tri& t = tri[size_t(k)];
            for (int c = 0; c < 3; ++c) {
                int v = tris[3 * size_t(k) + c];
                // Corner numbers are 1-based; checking them here keeps every later read inside the
                // *n points.
                if (v < 1 || v > *n) return TQ_NATIVE_BAD_INPUT;
                t.x[c] = lp.x(v - 1), t.y[c] = lp.y(v - 1), t.z[c] = lp.z(v - 1);
            }
            double area =
                (t.x[1] - t.x[0]) * (t.y[2] - t.y[0]) - (t.x[2] - t.x[0]) * (t.y[1] - t.y[0]);
            t.ok = std::isfinite(area) && area != 0.0;
        }
        // The polyline's vertices and its end record.
        std::vector<double> vx, vy;
        bool closed = false;
        for (int i = 0; i < *qCount; ++i) {
            double x = lq.x(i), y = lq.y(i), z = lq.z(i);
            // The line ends at the first record whose three coordinates all equal one of the two
            // end marks, and records after it are ignored. Without such a record all *qCount
            // points are used and the line is open. The z read here serves this test only; the
            // draped z comes from the surface.
            if (x == y && y == z && (x == tqn::kClosedLineEnd || x == tqn::kOpenLineEnd)) {
                closed = x == tqn::kClosedLineEnd;
                break;
            }
            if (!std::isfinite(x) || !std::isfinite(y)) return TQ_NATIVE_BAD_INPUT;
            vx.push_back(x), vy.push_back(y);
        }
        const int nv = int(vx.size());
        // A closing segment needs three vertices; with two it would just run back over the first.
        // With no vertices or one there are no segments and the result is empty.
        const int segs = closed && nv >= 3 ? nv : nv - 1;
        Grid grid;
        grid.build(tri);
        double scale = 1.0;
        for (const Tri& t : tri)
            for (int c = 0; c < 3; ++c)
                scale = std::max({scale, std::fabs(t.x[c]), std::fabs(t.y[c])});
        // Scaled by the largest coordinate because rounding grows with it: at coordinates of
        // 5,000,000 cuts within 0.000005 are merged.
        const double mergeLength = kMergeRelative * scale;

        std::vector<std::vector<Out>> lines;
        std::vector<Out> cur;
        auto flush = [&] {
            // A part of one point is a mere touch of the surface and is dropped.
            if (cur.size() >= 2) lines.push_back(cur);
            cur.clear();
        };
        bool startsOnSurface = false, endsOnSurface = false;
        // Holds the last segment that tested each triangle. A triangle lies in several cells, and
        // without the stamp it would be clipped and listed once per cell.
        std::vector<int> stamp(size_t(f), -1);
        for (int s = 0; s < segs; ++s) {
            const int a = s, b = (s + 1) % nv;
            const double px = vx[a], py = vy[a], dx = vx[b] - px, dy = vy[b] - py;
            const double len = std::hypot(dx, dy);
            if (!(len > 0)) continue;
            struct Span {
                double lo, hi;
                int tri;
            };
            std::vector<Span> spans;
            // The cells the segment passes, row by row (one cell of margin
            // against rounding at cell borders).
            auto visit = [&](size_t c) {
                for (int k = grid.start[c]; k < grid.start[c + 1]; ++k) {
                    int t = grid.items[size_t(k)];
                    if (stamp[size_t(t)] == s) continue;
                    stamp[size_t(t)] = s;
                    double lo, hi;
                    if (clip(tri[size_t(t)], px, py, dx, dy, lo, hi)) spans.push_back({lo, hi, t});
                }
            };
            int i0, i1, j0, j1;
            grid.range(std::min(px, px + dx), std::max(px, px + dx), std::min(py, py + dy),
                       std::max(py, py + dy), i0, i1, j0, j1);
            for (int j = std::max(j0 - 1, 0); j <= std::min(j1 + 1, grid.ny - 1); ++j) {
                double ta = 0.0, tb = 1.0;
                if (dy != 0.0) {
                    // The band reaches from the bottom of the row below to the top of the row
                    // above. Only the share [ta, tb] of the segment inside it decides the columns,
                    // so a long diagonal visits cells along its path and not its whole bounding
                    // box.
                    double ya = grid.y0 + (j - 1) * grid.ch, yb = grid.y0 + (j + 2) * grid.ch;
                    double u = (ya - py) / dy, w = (yb - py) / dy;
                    ta = std::max(0.0, std::min(u, w)), tb = std::min(1.0, std::max(u, w));
                    if (ta > tb) continue;
                }
                double xa = px + ta * dx, xb = px + tb * dx;
                int c0, c1, r0, r1;
                grid.range(std::min(xa, xb), std::max(xa, xb), py, py, c0, c1, r0, r1);
                for (int i = std::max(c0 - 1, 0); i <= std::min(c1 + 1, grid.nx - 1); ++i)
                    visit(size_t(j) * grid.nx + i);
            }
            // Cut points: the segment's ends and every span end, merged.
            std::vector<double> ts{0.0, 1.0};
            for (const Span& sp : spans) ts.push_back(sp.lo), ts.push_back(sp.hi);
            std::sort(ts.begin(), ts.end());
            // Turns the merge length into a step of the segment parameter, which is what the cuts
            // are compared in.
            const double eps = mergeLength / len;
            std::vector<Cut> cuts;
            for (double t : ts) {
                t = std::clamp(t, 0.0, 1.0);
                // Neighbouring triangles report their shared side twice: spans [0, 0.4] and [0.4,
                // 1] give 0, 0, 0.4, 0.4, 1, 1 and leave the cuts 0, 0.4, 1.
                if (!cuts.empty() && t - cuts.back().t <= eps) continue;
                cuts.push_back({t, -1});
            }
            if (cuts.back().t < 1.0) cuts.back().t = 1.0;  // the end stays exact
            // Returns the first span that covers t, so a point on a shared side is credited to one
            // triangle only. Cuts are looked up with slack because merging may have moved them
            // just past a span's end; midpoints are looked up without, so that a gap is noticed.
            auto holder = [&](double t, double slack) {
                for (const Span& sp : spans)
                    if (t >= sp.lo - slack && t <= sp.hi + slack) return sp.tri;
                return -1;
            };
            for (Cut& c : cuts) c.tri = holder(c.t, eps);
            for (size_t k = 0; k < cuts.size(); ++k) {
                const Cut& c = cuts[k];
                if (c.tri < 0) {
                    flush();
                    continue;
                }
                const bool vertex = c.t == 0.0 || c.t == 1.0;
                // At t = 1 the stored vertex is used instead of px + dx, which may round
                // differently. The next segment starts from the same stored values, and the joint
                // test below compares them exactly.
                const double x = c.t == 1.0 ? vx[b] : px + c.t * dx;
                const double y = c.t == 1.0 ? vy[b] : py + c.t * dy;
                // The joint of two segments is met twice; keep it once.
                if (!(k == 0 && !cur.empty() && cur.back().vertex && cur.back().x == x &&
                      cur.back().y == y))
                    cur.push_back(
                        {x, y, planeZ(tri[size_t(c.tri)], x, y), c.tri + 1, s + 1, c.t, vertex});
                if (s == 0 && k == 0) startsOnSurface = true;
                if (s == segs - 1 && k + 1 == cuts.size()) endsOnSurface = true;
                // Both cuts may lie on the surface while the stretch between them crosses a hole,
                // so its midpoint is tested. Off the surface, the part ends here and the next cut
                // starts a new one.
                if (k + 1 < cuts.size() && holder(0.5 * (c.t + cuts[k + 1].t), 0.0) < 0) flush();
            }
        }
        flush();
        // A closed polyline that leaves the surface: its last part runs on
        // into its first through the start vertex.
        if (closed && lines.size() >= 2 && startsOnSurface && endsOnSurface &&
            lines.front().front().seg == 1 && lines.front().front().t == 0.0 &&
            lines.back().back().seg == segs && lines.back().back().t == 1.0) {
            // The start vertex ends the last part and begins the first, so the first part is
            // appended without its first point.
            std::vector<Out> joined = lines.back();
            joined.insert(joined.end(), lines.front().begin() + 1, lines.front().end());
            lines.front() = std::move(joined);
            lines.pop_back();
        }
        size_t needA = 0, needB = 0;
        std::vector<std::vector<Out>> coarse;
        for (const auto& l : lines) {
            std::vector<Out> c;
            for (size_t k = 0; k < l.size(); ++k)
                if (l[k].vertex || k == 0 || k + 1 == l.size()) c.push_back(l[k]);
            // The extra one is the end record behind each part: parts of 5 and 3 points need 6 + 4
            // = 10 records.
            needA += l.size() + 1;
            needB += c.size() + 1;
            coarse.push_back(std::move(c));
        }
        // A negative capacity is raised to 0 first; cast to size_t directly it would turn into a
        // huge one and pass.
        if (needA > size_t(std::max(*raCap, 0)) || needA > size_t(std::max(*rcCap, 0)) ||
            needB > size_t(std::max(*rbCap, 0)))
            return TQ_NATIVE_NO_ROOM;
        const double sep = tqn::kOpenLineEnd;
        auto put = [&](double* buf, int i, double x, double y, double z) {
            tqn::storePoint(buf, *stride, *xc, *yc, *zc, i, x, y, z);
        };
        int ia = 0, ib = 0;
        for (size_t li = 0; li < lines.size(); ++li) {
            for (const Out& o : lines[li]) {
                put(ra, ia, o.x, o.y, o.z);
                rc[3 * size_t(ia)] = o.tri;
                rc[3 * size_t(ia) + 1] = o.seg;
                rc[3 * size_t(ia) + 2] = o.t;
                ++ia;
            }
            put(ra, ia, sep, sep, sep);
            // The end record is repeated here to keep rc in step with ra, so both share the count
            // ia.
            rc[3 * size_t(ia)] = rc[3 * size_t(ia) + 1] = rc[3 * size_t(ia) + 2] = sep;
            ++ia;
            for (const Out& o : coarse[li]) put(rb, ib++, o.x, o.y, o.z);
            put(rb, ib++, sep, sep, sep);
        }
        *raCount = ia;
        *rcCount = ia;
        *rbCount = ib;
        return 0;
    });
}
