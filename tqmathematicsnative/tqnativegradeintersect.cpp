// Lines where two triangulated surfaces meet.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <unordered_map>
#include <vector>

#include "tqmathematicsnative/tqnativegrade.h"
#include "tqmathematicsnative/tqnativesurface.h"
#include "tqmathematicsnative/tqnativesurfacebuffer.h"

namespace {

using V3 = std::array<double, 3>;

// Component helpers for the triangle tests below; the order of the operands matters here and in
// cross, since swapping them flips the sign.
V3 sub(const V3& a, const V3& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
V3 cross(const V3& a, const V3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double dot(const V3& a, const V3& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Relative size below which a signed distance to a plane counts as zero: a
// few units of rounding of the plane's evaluation.
constexpr double kPlaneEps = 1e-12;
// Planes whose normals' cross product is shorter than this (squared) are
// parallel; segment ends closer than the merge tolerance are one node, and
// the node hash never uses cells finer than its least cell.
constexpr double kParallelNormals = 1e-24;
constexpr double kDefaultMergeTol = 1e-9;
constexpr double kLeastHashCell = 1e-12;

// A triangle with what the pair test needs: corners, unit normal and the axis-aligned box from lo
// to hi. The box is filled in for every triangle, the normal only when ok is true. A triangle
// without area, or whose normal has no finite length, keeps ok false and is passed over in the
// pair search.
struct Tri {
    V3 v[3];
    V3 n;  // unit normal
    double lo[3], hi[3];
    bool ok;
};

Tri makeTri(const V3& a, const V3& b, const V3& c) {
    Tri t{{a, b, c}, {}, {}, {}, false};
    V3 n = cross(sub(b, a), sub(c, a));
    double len = std::sqrt(dot(n, n));
    if (len > 0.0 && std::isfinite(len)) {
        t.n = {n[0] / len, n[1] / len, n[2] / len};
        t.ok = true;
    }
    for (int k = 0; k < 3; ++k) {
        t.lo[k] = std::min({a[k], b[k], c[k]});
        t.hi[k] = std::max({a[k], b[k], c[k]});
    }
    return t;
}

// Points where triangle t meets the plane of o: vertices on it and edge
// crossings. Returns their count (0..3).
int planeCut(const Tri& t, const Tri& o, V3 out[3], double scale) {
    double d[3];
    for (int k = 0; k < 3; ++k) {
        d[k] = dot(o.n, sub(t.v[k], o.v[0]));
        // Snapping to exact zero lets the sign tests below agree: a corner this near the plane is
        // itself the cut point, and its edges then add no second, nearly equal crossing. With
        // coordinates up to 500000 the band reaches 5e-7 to each side.
        if (std::fabs(d[k]) <= kPlaneEps * scale) d[k] = 0.0;
    }
    if ((d[0] > 0 && d[1] > 0 && d[2] > 0) || (d[0] < 0 && d[1] < 0 && d[2] < 0)) return 0;
    if (d[0] == 0 && d[1] == 0 && d[2] == 0) return 0;  // coplanar: no line
    int m = 0;
    for (int k = 0; k < 3; ++k) {
        if (d[k] == 0) out[m++] = t.v[k];
        int j = (k + 1) % 3;
        if ((d[k] < 0 && d[j] > 0) || (d[k] > 0 && d[j] < 0)) {
            // The signs differ, so the divisor cannot be zero and s lies between 0 and 1.
            // Distances 3 and -1 give s = 3 / 4: the crossing is three quarters of the way from
            // corner k to corner j.
            double s = d[k] / (d[k] - d[j]);
            out[m++] = {t.v[k][0] + s * (t.v[j][0] - t.v[k][0]),
                        t.v[k][1] + s * (t.v[j][1] - t.v[k][1]),
                        t.v[k][2] + s * (t.v[j][2] - t.v[k][2])};
        }
        if (m == 3) break;
    }
    return m;
}

// Common segment of two triangles on the line where their planes meet.
bool triTri(const Tri& a, const Tri& b, double scale, V3& s, V3& e) {
    V3 pa[3], pb[3];
    int na = planeCut(a, b, pa, scale);
    if (na == 0) return false;
    int nb = planeCut(b, a, pb, scale);
    if (nb == 0) return false;
    V3 dir = cross(a.n, b.n);
    // For unit normals this squared length is the squared sine of the angle between the planes, so
    // planes within about 1e-12 radians of each other are rejected; their common line has no
    // dependable direction.
    if (dot(dir, dir) < kParallelNormals) return false;  // parallel planes
    // Positions along the line are scaled by the length of dir, which does no harm because they
    // are only compared with one another. The point is carried along with its position, so an end
    // is never rebuilt from a parameter.
    auto range = [&](V3* p, int n, double& lo, double& hi, V3& plo, V3& phi) {
        lo = hi = dot(dir, p[0]);
        plo = phi = p[0];
        for (int i = 1; i < n; ++i) {
            double t = dot(dir, p[i]);
            if (t < lo) lo = t, plo = p[i];
            if (t > hi) hi = t, phi = p[i];
        }
    };
    double alo, ahi, blo, bhi;
    V3 palo, pahi, pblo, pbhi;
    range(pa, na, alo, ahi, palo, pahi);
    range(pb, nb, blo, bhi, pblo, pbhi);
    double lo = std::max(alo, blo), hi = std::min(ahi, bhi);
    if (!(lo < hi)) return false;  // a single touching point makes no line
    // The ends are cut points of one triangle inside the other, so both lie
    // on the two triangles.
    s = alo >= blo ? palo : pblo;
    e = ahi <= bhi ? pahi : pbhi;
    return true;
}

}  // namespace

// Intersects the triangles of both surfaces pair by pair, merges the segment ends into nodes and
// chains the segments into lines. Nodes used by a line are appended to the first surface's points,
// and lines receives their 1-based numbers with a 0 after each line. Coplanar triangles contribute
// nothing.
extern "C" int TQ_J_CRTR4(double* p1, int* stride1, int* xc1, int* yc1, int* zc1, int* p, int* cap,
                          int* t1, int* f, double* p2, int* stride2, int* xc2, int* yc2, int* zc2,
                          int* t2, int* g, int* lines, int* lineCount, int* linesCap, int*,
                          double* tol) {
    return tqn::guardRoutine([&]() -> int {
        if (!p1 || !stride1 || !xc1 || !yc1 || !zc1 || !p || !cap || !t1 || !f || !p2 || !stride2 ||
            !xc2 || !yc2 || !zc2 || !t2 || !g || !lines || !lineCount || !linesCap || *p < 0 ||
            *f < 0 || *g < 0 || *cap < *p || *zc1 < 1 || *zc2 < 1 || *stride1 < 3 || *stride2 < 3)
            return TQ_NATIVE_BAD_INPUT;
        int s1 = *stride1, s2 = *stride2;
        auto pt1 = [&](int i) {
            return V3{p1[i * s1 + *xc1 - 1], p1[i * s1 + *yc1 - 1], p1[i * s1 + *zc1 - 1]};
        };
        auto pt2 = [&](int i) {
            return V3{p2[i * s2 + *xc2 - 1], p2[i * s2 + *yc2 - 1], p2[i * s2 + *zc2 - 1]};
        };
        std::vector<Tri> A, B;
        // Largest absolute coordinate of both surfaces, at least 1. The plane tolerance is
        // multiplied by it because rounding grows with the size of the coordinates.
        double scale = 1.0;
        for (int i = 0; i < *f; ++i) {
            int a = t1[3 * i], b = t1[3 * i + 1], c = t1[3 * i + 2];
            if (a < 1 || b < 1 || c < 1 || a > *p || b > *p || c > *p) return TQ_NATIVE_BAD_INPUT;
            A.push_back(makeTri(pt1(a - 1), pt1(b - 1), pt1(c - 1)));
        }
        for (int i = 0; i < *g; ++i) {
            int a = t2[3 * i], b = t2[3 * i + 1], c = t2[3 * i + 2];
            if (a < 1 || b < 1 || c < 1) return TQ_NATIVE_BAD_INPUT;
            B.push_back(makeTri(pt2(a - 1), pt2(b - 1), pt2(c - 1)));
        }
        for (const auto* set : {&A, &B})
            for (const Tri& t : *set)
                for (int k = 0; k < 3; ++k)
                    scale = std::max({scale, std::fabs(t.lo[k]), std::fabs(t.hi[k])});
        // A null, zero or negative tolerance selects the default.
        double mergeTol = (tol && *tol > 0.0) ? *tol : kDefaultMergeTol;

        // Plan grid over the second surface's triangles keeps the pair search
        // near linear for surfaces of similar extent.
        double gx0 = 1e300, gy0 = 1e300, gx1 = -1e300, gy1 = -1e300;
        for (const Tri& t : B) {
            gx0 = std::min(gx0, t.lo[0]), gy0 = std::min(gy0, t.lo[1]);
            gx1 = std::max(gx1, t.hi[0]), gy1 = std::max(gy1, t.hi[1]);
        }
        // About as many cells as triangles: 400 triangles give a grid of 20 by 20. An empty second
        // surface still gets one cell, and its inverted extent makes the box test below skip every
        // triangle of the first.
        int cells = std::max(1, int(std::sqrt(double(B.size()))));
        double cw = std::max((gx1 - gx0) / cells, 1e-300),
               ch = std::max((gy1 - gy0) / cells, 1e-300);
        // The far edge of the extent would fall into cell number `cells`; clamping puts it in the
        // last one. It also sends the parts of a first-surface triangle that stick out to the
        // border cells.
        auto cellOf = [&](double v, double o, double w) {
            return std::clamp(int((v - o) / w), 0, cells - 1);
        };
        std::vector<std::vector<int>> grid(size_t(cells) * cells);
        // A triangle is entered in every cell its plan box touches, so one pair can come up in
        // several cells; mark deals with the repeats.
        for (int j = 0; j < int(B.size()); ++j)
            for (int cy = cellOf(B[j].lo[1], gy0, ch); cy <= cellOf(B[j].hi[1], gy0, ch); ++cy)
                for (int cx = cellOf(B[j].lo[0], gx0, cw); cx <= cellOf(B[j].hi[0], gx0, cw); ++cx)
                    grid[size_t(cy) * cells + cx].push_back(j);

        // Segment ends merged into nodes by a hash of rounded coordinates.
        std::vector<V3> nodes;
        std::unordered_map<long long, std::vector<int>> hash;
        // A cell is at least four tolerances wide, so two points within the tolerance lie in the
        // same or in neighbouring cells, and a search of 3 by 3 cells finds them.
        double cell = std::max(mergeTol * 4, kLeastHashCell);
        // Different cells may share a key. That costs only extra comparisons, because nodeOf
        // decides by the real distance.
        auto key = [&](long long ix, long long iy) { return ix * 73856093LL ^ iy * 19349663LL; };
        // Returns the first node found within the tolerance of q, or makes a new one. A node keeps
        // the coordinates of the end that created it. The cells ignore z, so points above one
        // another meet in the same bucket and are told apart by the full 3D distance.
        auto nodeOf = [&](const V3& q) {
            long long ix = std::llround(std::floor(q[0] / cell)),
                      iy = std::llround(std::floor(q[1] / cell));
            for (long long dx = -1; dx <= 1; ++dx)
                for (long long dy = -1; dy <= 1; ++dy) {
                    auto it = hash.find(key(ix + dx, iy + dy));
                    if (it == hash.end()) continue;
                    for (int n : it->second) {
                        V3 d = sub(nodes[n], q);
                        if (std::sqrt(dot(d, d)) <= mergeTol) return n;
                    }
                }
            nodes.push_back(q);
            hash[key(ix, iy)].push_back(int(nodes.size()) - 1);
            return int(nodes.size()) - 1;
        };
        // An edge lying in the other surface is reported by both triangles that share it; with the
        // smaller node first, the two reports become one key.
        std::map<std::pair<int, int>, int> edges;  // undirected, deduplicated
        // Number of the last first-surface triangle tried against each second-surface triangle.
        // Storing i instead of a flag saves clearing the list between triangles.
        std::vector<int> mark(B.size(), -1);
        for (int i = 0; i < int(A.size()); ++i) {
            const Tri& a = A[i];
            if (!a.ok || a.hi[0] < gx0 || a.lo[0] > gx1 || a.hi[1] < gy0 || a.lo[1] > gy1) continue;
            for (int cy = cellOf(a.lo[1], gy0, ch); cy <= cellOf(a.hi[1], gy0, ch); ++cy)
                for (int cx = cellOf(a.lo[0], gx0, cw); cx <= cellOf(a.hi[0], gx0, cw); ++cx)
                    for (int j : grid[size_t(cy) * cells + cx]) {
                        if (mark[j] == i) continue;
                        mark[j] = i;
                        const Tri& b = B[j];
                        if (!b.ok) continue;
                        bool apart = false;
                        // The boxes are compared in z as well, which the plan grid does not do.
                        // Boxes that merely touch are kept, since the segment may lie on the
                        // shared face.
                        for (int k = 0; k < 3; ++k)
                            apart = apart || a.hi[k] < b.lo[k] || b.hi[k] < a.lo[k];
                        V3 s, e;
                        if (apart || !triTri(a, b, scale, s, e)) continue;
                        int ns = nodeOf(s), ne = nodeOf(e);
                        // A segment whose two ends merged into one node has no length left and
                        // would become an edge from a node to itself.
                        if (ns != ne) edges[{std::min(ns, ne), std::max(ns, ne)}] = 1;
                    }
        }
        // Chain the segments: open lines from the ends (nodes not of degree
        // 2) first, then the closed ones.
        std::vector<std::vector<int>> adj(nodes.size());
        for (const auto& [k, unused] : edges) {
            adj[k.first].push_back(k.second);
            adj[k.second].push_back(k.first);
        }
        // Edges already put in a line, keyed like `edges`, so that each edge is walked once from
        // whichever end comes first.
        std::map<std::pair<int, int>, bool> used;
        auto isUsed = [&](int a, int b) {
            return used.count({std::min(a, b), std::max(a, b)}) > 0;
        };
        std::vector<int> out;
        std::vector<int> number(nodes.size(), 0);
        int points = *p;
        // Gives a node its point number at first use and appends the point then; later uses return
        // the same number, so lines meeting at a junction share one point. Only the x, y and z
        // columns of the new record are written. The answer is -1 when the buffer is full.
        auto numberOf = [&](int n) -> int {
            if (number[n] == 0) {
                if (points >= *cap) return -1;
                double* r = p1 + size_t(points) * s1;
                r[*xc1 - 1] = nodes[n][0];
                r[*yc1 - 1] = nodes[n][1];
                r[*zc1 - 1] = nodes[n][2];
                number[n] = ++points;
            }
            return number[n];
        };
        // Starts one line along each unused edge of the node and follows it through nodes of
        // degree 2. It answers false when the point buffer is full.
        auto walk = [&](int start) -> bool {
            for (int next0 : adj[start]) {
                if (isUsed(start, next0)) continue;
                std::vector<int> chain{start};
                int cur = start, nxt = next0;
                while (true) {
                    used[{std::min(cur, nxt), std::max(cur, nxt)}] = true;
                    chain.push_back(nxt);
                    cur = nxt;
                    nxt = -1;
                    // A line ends at a free end or a junction. Back at its start it goes on only
                    // if an unused edge leaves there; on a plain ring none does, so nodes 0, 1, 2
                    // give the chain 0, 1, 2, 0 with the first node repeated.
                    if (adj[cur].size() != 2 && cur != start) break;
                    for (int c : adj[cur])
                        if (!isUsed(cur, c)) {
                            nxt = c;
                            break;
                        }
                    if (nxt < 0) break;
                }
                for (int n : chain) {
                    int num = numberOf(n);
                    if (num < 0) return false;
                    out.push_back(num);
                }
                out.push_back(0);
            }
            return true;
        };
        bool room = true;
        // Starting an open line at an inner node would split it: for nodes 0-1-2-3, a start at 1
        // gives 1-0 and 1-2-3. Once this pass is done, the unused edges belong to rings of
        // degree-2 nodes, where any start will do.
        for (int n = 0; n < int(nodes.size()) && room; ++n)
            if (adj[n].size() != 2) room = walk(n);
        for (int n = 0; n < int(nodes.size()) && room; ++n) room = walk(n);
        *p = points;
        *lineCount = 0;
        for (int v : out) {
            if (*lineCount >= *linesCap) return TQ_NATIVE_NO_ROOM;
            // The count is of list entries, zeros included: two lines of three points each take
            // eight.
            lines[(*lineCount)++] = v;
        }
        return room ? 0 : TQ_NATIVE_NO_ROOM;
    });
}
