// Triangulation of slope polylines: the region between a crest and the slope
// lines, with every chain as edges of the triangles.
#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "tqmathematicsnative/tqnativegrade.h"
#include "tqmathematicsnative/tqnativesurface.h"
#include "tqmathematicsnative/tqnativesurfacebuffer.h"
#include "triangulation/internal/triangulation.h"

namespace {

using tqn::Cdt;
using tqn::Layout;

// Negative code of a complete answer whose chains crossed.
constexpr int kCrossingsAdded = -5;

struct Chain {
    std::vector<int> v;  // 0-based numbers in the point store
    bool closed = false;
};

// All points of one call, in input order, with the chains over them.
struct Store {
    std::vector<double> xy, z;
    int add(double x, double y, double zz) {
        xy.push_back(x);
        xy.push_back(y);
        z.push_back(zz);
        return int(z.size()) - 1;
    }
    double x(int i) const { return xy[2 * size_t(i)]; }
    double y(int i) const { return xy[2 * size_t(i) + 1]; }
};

bool isEnd(const Layout& l, int i, double marker) {
    return l.x(i) == marker && l.y(i) == marker && (l.zc == 0 || l.z(i) == marker);
}

// Reads `count` records into chains; false on a non-finite coordinate.
bool readChains(const Layout& l, int count, double tol, Store& st, std::vector<Chain>& out,
                bool endless) {
    Chain cur;
    auto finish = [&](bool closedMark) {
        if (cur.v.empty()) return;
        const int f = cur.v.front(), b = cur.v.back();
        cur.closed = closedMark ||
                     (cur.v.size() >= 3 && std::hypot(st.x(f) - st.x(b), st.y(f) - st.y(b)) <= tol);
        out.push_back(cur);
        cur = Chain{};
    };
    for (int i = 0; i < count; ++i) {
        if (!endless && isEnd(l, i, tqn::kOpenLineEnd)) {
            finish(false);
            continue;
        }
        if (!endless && isEnd(l, i, tqn::kClosedLineEnd)) {
            finish(true);
            continue;
        }
        double x = l.x(i), y = l.y(i), z = l.z(i);
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return false;
        cur.v.push_back(st.add(x, y, z));
    }
    finish(false);
    return true;
}

// A closed chain without its repeated last point.
std::vector<int> ring(const Chain& c, const Store& st, double tol) {
    std::vector<int> v = c.v;
    while (v.size() > 1 &&
           std::hypot(st.x(v.front()) - st.x(v.back()), st.y(v.front()) - st.y(v.back())) <= tol)
        v.pop_back();
    return v;
}

// A region border with its edges sorted into horizontal bands, so that a
// point test reads only the edges of the point's band: a ray test costs the
// few edges a band holds instead of the whole border.
struct Polygon {
    std::vector<double> xy;  // closed implicitly
    double lo[2], hi[2];
    double bandHeight = 1.0;
    std::vector<int> bandStart, bandEdges;
    int band(double y) const {
        double b = std::floor((y - lo[1]) / bandHeight);
        return int(std::clamp(b, 0.0, double(bandStart.size() - 2)));
    }
};

// Bands per border vertex: about one edge crossing each band.
constexpr int kMaxBands = 1 << 16;

Polygon makePolygon(const std::vector<int>& v, const Store& st) {
    Polygon p;
    p.lo[0] = p.lo[1] = HUGE_VAL;
    p.hi[0] = p.hi[1] = -HUGE_VAL;
    for (int i : v) {
        p.xy.push_back(st.x(i));
        p.xy.push_back(st.y(i));
        p.lo[0] = std::min(p.lo[0], st.x(i));
        p.lo[1] = std::min(p.lo[1], st.y(i));
        p.hi[0] = std::max(p.hi[0], st.x(i));
        p.hi[1] = std::max(p.hi[1], st.y(i));
    }
    const size_t n = v.size();
    const int bands = std::clamp(int(n), 1, kMaxBands);
    p.bandHeight = (p.hi[1] - p.lo[1]) / bands;
    if (!(p.bandHeight > 0)) p.bandHeight = 1.0;
    p.bandStart.assign(size_t(bands) + 1, 0);
    auto span = [&](size_t i, int& b0, int& b1) {
        size_t j = (i + 1) % n;
        b0 = p.band(std::min(p.xy[2 * i + 1], p.xy[2 * j + 1]));
        b1 = p.band(std::max(p.xy[2 * i + 1], p.xy[2 * j + 1]));
    };
    for (size_t i = 0; i < n; ++i) {
        int b0, b1;
        span(i, b0, b1);
        for (int b = b0; b <= b1; ++b) ++p.bandStart[size_t(b) + 1];
    }
    for (size_t b = 1; b < p.bandStart.size(); ++b) p.bandStart[b] += p.bandStart[b - 1];
    std::vector<int> fill(p.bandStart.begin(), p.bandStart.end() - 1);
    p.bandEdges.assign(size_t(p.bandStart.back()), 0);
    for (size_t i = 0; i < n; ++i) {
        int b0, b1;
        span(i, b0, b1);
        for (int b = b0; b <= b1; ++b) p.bandEdges[size_t(fill[size_t(b)]++)] = int(i);
    }
    return p;
}

// Odd-even rule; the points tested are triangle centroids, never on an edge
// of a region, since every region edge is an edge of the triangulation. An
// edge that the horizontal ray through y can meet spans y, so it lies in
// y's band.
bool inside(const Polygon& p, double x, double y) {
    if (x < p.lo[0] || x > p.hi[0] || y < p.lo[1] || y > p.hi[1]) return false;
    const size_t n = p.xy.size() / 2;
    const int b = p.band(y);
    bool in = false;
    for (int k = p.bandStart[size_t(b)]; k < p.bandStart[size_t(b) + 1]; ++k) {
        size_t i = size_t(p.bandEdges[size_t(k)]), j = (i + 1) % n;
        double xi = p.xy[2 * i], yi = p.xy[2 * i + 1], xj = p.xy[2 * j], yj = p.xy[2 * j + 1];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

// The crest as a polyline in plan, for nearest points and stretches.
struct Crest {
    std::vector<int> v;  // vertices (a closed crest without its repeat)
    bool closed = false;
    int segments() const { return closed ? int(v.size()) : int(v.size()) - 1; }
};

// Nearest point of the crest: its parameter (segment + fraction).
double nearestParam(const Crest& c, const Store& st, double x, double y) {
    double best = HUGE_VAL, param = 0.0;
    for (int s = 0; s < c.segments(); ++s) {
        int a = c.v[s], b = c.v[(s + 1) % c.v.size()];
        double dx = st.x(b) - st.x(a), dy = st.y(b) - st.y(a), l2 = dx * dx + dy * dy;
        double t = l2 > 0 ? ((x - st.x(a)) * dx + (y - st.y(a)) * dy) / l2 : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        double px = st.x(a) + t * dx, py = st.y(a) + t * dy;
        double d = std::hypot(x - px, y - py);
        if (d < best) best = d, param = s + t;
    }
    return param;
}

// The store number of the crest point at a parameter: a vertex within tol,
// else a new point with z interpolated.
int crestPoint(const Crest& c, Store& st, double param, double tol) {
    int s = std::min(int(param), c.segments() - 1);
    double t = param - s;
    int a = c.v[s], b = c.v[(s + 1) % c.v.size()];
    double x = st.x(a) + t * (st.x(b) - st.x(a)), y = st.y(a) + t * (st.y(b) - st.y(a));
    if (std::hypot(x - st.x(a), y - st.y(a)) <= tol) return a;
    if (std::hypot(x - st.x(b), y - st.y(b)) <= tol) return b;
    return st.add(x, y, st.z[a] + t * (st.z[b] - st.z[a]));
}

// Crest vertices strictly between two parameters, walking from `from` to
// `to` (forward when `forward`, wrapping on a closed crest).
void crestBetween(const Crest& c, double from, double to, bool forward, std::vector<int>& out) {
    int n = int(c.v.size());
    if (!c.closed) {
        if (forward)
            for (int i = int(std::floor(from)) + 1; i < to; ++i) out.push_back(c.v[i]);
        else
            for (int i = int(std::ceil(from)) - 1; i > to; --i) out.push_back(c.v[i]);
        return;
    }
    // Parameters on a closed crest live in [0, n); walk vertex by vertex.
    double span = forward ? to - from : from - to;
    if (span <= 0) span += n;
    if (forward) {
        int i = int(std::floor(from)) + 1;
        for (double at = i; at < from + span; ++i, at += 1.0) out.push_back(c.v[i % n]);
    } else {
        int i = int(std::ceil(from)) - 1;
        for (double at = i; at > from - span; --i, at -= 1.0) out.push_back(c.v[((i % n) + n) % n]);
    }
}

// True when the parameter m lies on the forward walk from a to b.
bool onForwardArc(double a, double b, double m, int n) {
    auto fwd = [n](double from, double to) {
        double d = to - from;
        return d < 0 ? d + n : d;
    };
    return fwd(a, m) <= fwd(a, b);
}

// Plan positions where a point within tol of an earlier one that keeps its
// place is given that one's position, so that of equal points the
// triangulation keeps the first (and its z), whatever order it inserts them
// in.
tqn::WorkArray<double> planOfFirsts(const Store& st, double tol) {
    tqn::WorkArray<double> xy(st.xy.begin(), st.xy.end());
    const std::vector<int> kept =
        tqn::earlierKeptWithin({st.xy.data(), 2, 1, 2, 0}, int(st.z.size()), tol);
    for (size_t i = 0; i < kept.size(); ++i)
        if (kept[i] >= 0) {
            xy[2 * i] = st.x(kept[i]);
            xy[2 * i + 1] = st.y(kept[i]);
        }
    return xy;
}

struct Engine {
    Store st;
    Crest crest;
    std::vector<Chain> slopes, structure;
    double tol = 0;
    int crossings = 0;
    // Output.
    std::vector<int> used;   // store number -> result number (0-based) or -1
    std::vector<int> order;  // result number -> store number
    std::vector<int> tris, nbrs;
    std::vector<int> outline;
    std::vector<double> points;  // result records x, y, z

    int run(int cap, int triCap) {
        std::vector<Polygon> pieces, rings;
        std::vector<std::vector<int>> edges;  // chains to constrain (open paths)
        bool crestClosed = crest.closed && crest.v.size() >= 3;
        if (crest.v.size() >= 2) {
            std::vector<int> e = crest.v;
            if (crestClosed) e.push_back(e.front());
            edges.push_back(e);
        }
        for (const Chain& c : slopes) {
            if (c.closed) {
                std::vector<int> r = ring(c, st, tol);
                if (r.size() < 3) continue;
                rings.push_back(makePolygon(r, st));
                r.push_back(r.front());
                edges.push_back(r);
                continue;
            }
            if (c.v.size() < 2) continue;
            edges.push_back(c.v);
            if (crest.v.size() < 2) continue;
            // The slope polygon: the line, then the crest back to its start.
            const int l0 = c.v.front(), lk = c.v.back();
            double ua = nearestParam(crest, st, st.x(l0), st.y(l0));
            double ub = nearestParam(crest, st, st.x(lk), st.y(lk));
            double mx, my;
            if (c.v.size() >= 3) {
                int m = c.v[(c.v.size() - 1) / 2];
                mx = st.x(m), my = st.y(m);
            } else {
                mx = 0.5 * (st.x(l0) + st.x(lk)), my = 0.5 * (st.y(l0) + st.y(lk));
            }
            double um = nearestParam(crest, st, mx, my);
            int pa = crestPoint(crest, st, ua, tol), pb = crestPoint(crest, st, ub, tol);
            std::vector<int> back;
            if (std::fabs(ua - ub) <= 0.0) {
                // Both ends meet the crest at one place: nothing of it faces the line.
            } else if (!crestClosed) {
                crestBetween(crest, ub, ua, ua > ub, back);
            } else {
                int n = int(crest.v.size());
                // The stretch that faces the line holds the middle's nearest point.
                bool forwardHolds = onForwardArc(ua, ub, um, n);
                crestBetween(crest, ub, ua, !forwardHolds, back);
            }
            std::vector<int> poly = c.v;
            poly.push_back(pb);
            poly.insert(poly.end(), back.begin(), back.end());
            poly.push_back(pa);
            pieces.push_back(makePolygon(poly, st));
            edges.push_back({lk, pb});
            edges.push_back({pa, l0});
        }
        if (!rings.empty() && crestClosed) rings.push_back(makePolygon(crest.v, st));
        for (const Chain& c : structure) {
            std::vector<int> e = c.closed ? ring(c, st, tol) : c.v;
            if (c.closed && e.size() >= 2) e.push_back(e.front());
            if (e.size() >= 2) edges.push_back(e);
        }
        Polygon crestArea;
        bool hullOnly = pieces.empty() && rings.empty() && !crestClosed;
        if (pieces.empty() && rings.empty() && crestClosed) crestArea = makePolygon(crest.v, st);

        auto made = std::make_unique<Cdt>(tqn::WorkArray<double>(st.xy.begin(), st.xy.end()),
                                          tqn::WorkArray<double>(st.z.begin(), st.z.end()), tol);
        if (!made->triangulate()) return TQ_NATIVE_DEGENERATE;
        // A point merged into a later one (the order of insertion is the
        // triangulation's own): made again with the first of each group
        // standing for it, which is rare enough to pay twice for.
        bool laterKept = false;
        for (int v = 0; v < int(st.z.size()) && !laterKept; ++v) laterKept = made->canonical(v) > v;
        if (laterKept) {
            made = std::make_unique<Cdt>(planOfFirsts(st, tol),
                                         tqn::WorkArray<double>(st.z.begin(), st.z.end()), tol);
            if (!made->triangulate()) return TQ_NATIVE_DEGENERATE;
        }
        Cdt& cdt = *made;
        const int maxVertices = int(std::min<long long>(INT_MAX, (long long)st.z.size() + cap));
        for (const auto& e : edges)
            for (size_t i = 0; i + 1 < e.size(); ++i) {
                if (cdt.canonical(e[i]) == cdt.canonical(e[i + 1])) continue;
                if (!cdt.insertSegment(e[i], e[i + 1], Cdt::kStructure, maxVertices))
                    return cdt.noRoom() ? TQ_NATIVE_NO_ROOM : TQ_NATIVE_FAILED;
            }
        cdt.legalize();
        cdt.classify(false);
        crossings = cdt.crossingsAdded();

        // Triangles of the region.
        const int slots = cdt.triangleSlots();
        std::vector<int> number(slots, 0);
        int m = 0;
        for (int t = 0; t < slots; ++t) {
            if (!cdt.isInside(t)) continue;
            const int* iv = cdt.tri(t);
            const double* a = cdt.point(cdt.external(iv[0]));
            const double* b = cdt.point(cdt.external(iv[1]));
            const double* c = cdt.point(cdt.external(iv[2]));
            double cx = (a[0] + b[0] + c[0]) / 3.0, cy = (a[1] + b[1] + c[1]) / 3.0;
            bool keep;
            if (hullOnly) {
                keep = true;
            } else if (!crestArea.xy.empty()) {
                keep = inside(crestArea, cx, cy);
            } else {
                int odd = 0;
                for (const Polygon& r : rings) odd ^= inside(r, cx, cy) ? 1 : 0;
                keep = odd != 0;
                for (size_t i = 0; !keep && i < pieces.size(); ++i)
                    keep = inside(pieces[i], cx, cy);
            }
            if (keep) number[t] = ++m;
        }
        if (m == 0) return TQ_NATIVE_DEGENERATE;
        if (m > triCap) return TQ_NATIVE_NO_ROOM;

        // Result points: those used, in store order (added points last).
        const int nv = cdt.vertexCount();
        used.assign(nv, -1);
        for (int t = 0; t < slots; ++t)
            if (number[t])
                for (int k = 0; k < 3; ++k) used[cdt.external(cdt.tri(t)[k])] = 0;
        order.clear();
        for (int v = 0; v < nv; ++v)
            if (used[v] == 0) {
                used[v] = int(order.size());
                order.push_back(v);
            }
        if (int(order.size()) > cap) return TQ_NATIVE_NO_ROOM;
        points.clear();
        for (int v : order) {
            const double* p = cdt.point(v);
            points.insert(points.end(), {p[0], p[1], cdt.z(v)});
        }

        tris.assign(3 * size_t(m), 0);
        nbrs.assign(3 * size_t(m), 0);
        for (int t = 0; t < slots; ++t) {
            if (!number[t]) continue;
            size_t o = 3 * size_t(number[t] - 1);
            const int* iv = cdt.tri(t);
            const int* nb = cdt.nbr(t);
            for (int k = 0; k < 3; ++k) {
                tris[o + k] = used[cdt.external(iv[k])] + 1;
                // The neighbour across the side k -> k+1 sits opposite corner k+2.
                int other = nb[(k + 2) % 3];
                nbrs[o + k] = other >= 0 && other < slots ? number[other] : 0;
            }
        }
        return 0;
    }

    // Border loops of the kept triangles, counter-clockwise, closed, 0 after each.
    void outlines() {
        outline.clear();
        std::unordered_multimap<int, size_t> from;
        std::vector<std::pair<int, int>> sides;
        for (size_t t = 0; t < tris.size() / 3; ++t)
            for (int k = 0; k < 3; ++k)
                if (nbrs[3 * t + k] == 0) {
                    from.emplace(tris[3 * t + k], sides.size());
                    sides.push_back({tris[3 * t + k], tris[3 * t + (k + 1) % 3]});
                }
        std::vector<char> done(sides.size(), 0);
        for (size_t s = 0; s < sides.size(); ++s) {
            if (done[s]) continue;
            int first = sides[s].first;
            outline.push_back(first);
            size_t cur = s;
            while (true) {
                done[cur] = 1;
                int next = sides[cur].second;
                outline.push_back(next);
                if (next == first) break;
                auto range = from.equal_range(next);
                size_t found = sides.size();
                for (auto it = range.first; it != range.second; ++it)
                    if (!done[it->second]) found = it->second;
                if (found == sides.size()) break;
                cur = found;
            }
            outline.push_back(0);
        }
    }

    int write(double* res, const Layout& l, int* resCount, int* tOut, int* nOut,
              int* triCount) const {
        for (size_t i = 0; i < points.size() / 3; ++i)
            tqn::storePoint(res, l.stride, l.xc, l.yc, l.zc, int(i), points[3 * i],
                            points[3 * i + 1], points[3 * i + 2]);
        std::copy(tris.begin(), tris.end(), tOut);
        std::copy(nbrs.begin(), nbrs.end(), nOut);
        *resCount = int(points.size() / 3);
        *triCount = int(tris.size() / 3);
        return crossings > 0 ? kCrossingsAdded : 0;
    }
};

bool layoutOk(const int* stride, const int* xc, const int* yc, const int* zc) {
    return stride && xc && yc && zc && tqn::validLayout(*stride, *xc, *yc, *zc);
}

}  // namespace

namespace {

double tolerance(const double* tol) {
    return tol && std::isfinite(*tol) && *tol > 0 ? *tol : 0.0;
}

void setCrest(Engine& e, const Chain& c) {
    e.crest.closed = c.closed;
    e.crest.v = c.closed ? ring(c, e.st, e.tol) : c.v;
    if (e.crest.v.size() < 3) e.crest.closed = false;
}

}  // namespace

extern "C" int TQ_J_TRS4T(double* group1, int* count1, double* group2, int* count2, double* group3,
                          int* count3, double* tol, double* res, int* stride, int* xc, int* yc,
                          int* zc, int* resCount, int* cap, int*, int*, int*, int*, int*, int*,
                          int*, int*, int*, int* tris, int* nbrs, int* triCount, int* triCap, int*,
                          int*, int*, int*) {
    return tqn::guardRoutine([&]() -> int {
        if (!count1 || !count2 || !count3 || !res || !resCount || !cap || !tris || !nbrs ||
            !triCount || !triCap || !layoutOk(stride, xc, yc, zc))
            return TQ_NATIVE_BAD_INPUT;
        if (*count1 < 0 || *count2 < 0 || *count3 < 0 || *cap < 0 || *triCap < 0 ||
            (*count1 > 0 && !group1) || (*count2 > 0 && !group2) || (*count3 > 0 && !group3))
            return TQ_NATIVE_BAD_INPUT;
        Engine e;
        e.tol = tolerance(tol);
        std::vector<Chain> g1, g2, g3;
        if (!readChains({group1, *stride, *xc, *yc, *zc}, *count1, e.tol, e.st, g1, false) ||
            !readChains({group2, *stride, *xc, *yc, *zc}, *count2, e.tol, e.st, g2, false) ||
            !readChains({group3, *stride, *xc, *yc, *zc}, *count3, e.tol, e.st, g3, false))
            return TQ_NATIVE_BAD_INPUT;
        if (!g1.empty()) setCrest(e, g1.front());
        for (size_t i = 1; i < g1.size(); ++i) e.structure.push_back(g1[i]);
        e.slopes = std::move(g2);
        for (Chain& c : g3) e.structure.push_back(std::move(c));
        if (e.st.z.size() < 3) return TQ_NATIVE_DEGENERATE;
        int code = e.run(*cap, *triCap);
        if (code > 0) return code;
        return e.write(res, {res, *stride, *xc, *yc, *zc}, resCount, tris, nbrs, triCount);
    });
}

extern "C" int TQ_J_TRS5T(double* boundary, int* boundaryCount, double* lines, int* lineCount,
                          double* tol, double* res, int* stride, int* xc, int* yc, int* zc,
                          int* resCount, int* cap, int*, int*, int*, int*, int*, int*, int* tris,
                          int* nbrs, int* triCount, int* triCap, int* list, int* listCount,
                          int* listCap, int*) {
    return tqn::guardRoutine([&]() -> int {
        if (!boundaryCount || !lineCount || !res || !resCount || !cap || !tris || !nbrs ||
            !triCount || !triCap || !list || !listCount || !listCap ||
            !layoutOk(stride, xc, yc, zc))
            return TQ_NATIVE_BAD_INPUT;
        if (*boundaryCount < 0 || *lineCount < 0 || *cap < 0 || *triCap < 0 || *listCap < 0 ||
            (*boundaryCount > 0 && !boundary) || (*lineCount > 0 && !lines))
            return TQ_NATIVE_BAD_INPUT;
        Engine e;
        e.tol = tolerance(tol);
        std::vector<Chain> crest;
        if (!readChains({boundary, *stride, *xc, *yc, *zc}, *boundaryCount, e.tol, e.st, crest,
                        true) ||
            !readChains({lines, *stride, *xc, *yc, *zc}, *lineCount, e.tol, e.st, e.slopes, false))
            return TQ_NATIVE_BAD_INPUT;
        if (!crest.empty()) setCrest(e, crest.front());
        if (e.st.z.size() < 3) return TQ_NATIVE_DEGENERATE;
        int code = e.run(*cap, *triCap);
        if (code > 0) return code;
        e.outlines();
        if (int(e.outline.size()) > *listCap) return TQ_NATIVE_NO_ROOM;
        std::copy(e.outline.begin(), e.outline.end(), list);
        *listCount = int(e.outline.size());
        return e.write(res, {res, *stride, *xc, *yc, *zc}, resCount, tris, nbrs, triCount);
    });
}
