#pragma once
// Fixtures of the surface routine tests: a triangulation called the way the
// mathematics module calls it, and the geometric checks on its answer.
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "tqmathematicsnative/predicates.h"
#include "tqmathematicsnative/tqmathematicsnative.h"

namespace surfacetest {

struct Pt {
    double x, y, z;
};

struct Tin {
    int code = -1;
    std::vector<double> buf;  // stride 3
    int count = 0;
    std::vector<int> tris, nbrs, chain;
    std::vector<char> flags;
    int triCount = 0, chainCount = 0;
    double block[20] = {};

    const double* xy(int number) const { return &buf[3 * size_t(number - 1)]; }
};

inline std::vector<double> records(const std::vector<std::vector<Pt>>& lines, double end) {
    std::vector<double> r;
    for (const auto& line : lines) {
        for (const Pt& p : line) r.insert(r.end(), {p.x, p.y, p.z});
        r.insert(r.end(), {end, end, end});
    }
    return r;
}

// Triangulation as the surface service runs it: free points, then boundary
// points appended to the points, then TQ_JZ_TRI; structure lines (their points
// appended first) through TQ_IV_STR.
inline Tin triangulate(const std::vector<Pt>& pts,
                       const std::vector<std::vector<Pt>>& boundaries = {},
                       const std::vector<std::vector<Pt>>& structure = {}, int triCapOverride = -1,
                       int pointCapOverride = -1) {
    Tin t;
    int n = int(pts.size());
    for (const auto& b : boundaries) n += int(b.size());
    for (const auto& s : structure) n += int(s.size());
    int cap = pointCapOverride >= 0 ? pointCapOverride : n * 10 + 2000;
    int triCap = triCapOverride >= 0 ? triCapOverride : 10 * cap;
    t.buf.assign(3 * size_t(cap), 0.0);
    auto store = [&](const Pt& p) {
        t.buf[3 * t.count] = p.x;
        t.buf[3 * t.count + 1] = p.y;
        t.buf[3 * t.count + 2] = p.z;
        ++t.count;
    };
    for (const Pt& p : pts) store(p);
    for (const auto& b : boundaries)
        for (const Pt& p : b) store(p);
    for (const auto& s : structure)
        for (const Pt& p : s) store(p);
    std::vector<double> bnd = records(boundaries, -999998.0);
    int bndCount = int(bnd.size() / 3);
    int bcap = int(bnd.size()) + 2000;
    bnd.resize(3 * size_t(bcap));
    t.flags.assign(cap, 0);
    t.tris.assign(3 * size_t(triCap), 0);
    t.nbrs.assign(3 * size_t(triCap), 0);
    t.chain.assign(bcap * 4 + 4 * size_t(n) + 2000, 0);
    int chainCap = int(t.chain.size());
    std::vector<int> w1(cap), w2(cap), w3(2 * size_t(bcap));
    int stride = 3, xc = 1, yc = 2, zc = 3;
    double tol = 0.00001, control = -1.0;
    t.code = TQ_JZ_TRI(t.buf.data(), &stride, &xc, &yc, &zc, &t.count, &cap, t.flags.data(),
                       bnd.data(), &bndCount, t.chain.data(), &t.chainCount, &chainCap, w1.data(),
                       &cap, w2.data(), t.block, &tol, &control, t.tris.data(), t.nbrs.data(),
                       &t.triCount, &triCap, w3.data());
    if (t.code != 0 || structure.empty()) return t;
    std::vector<double> lines = records(structure, -999999.0);
    int lineCount = int(lines.size() / 3);
    std::vector<int> w4(lines.size() + 2000), w5(triCap);
    int w4count = 0, w4cap = int(w4.size());
    double tol2 = 0.001;
    t.code =
        TQ_IV_STR(t.tris.data(), t.nbrs.data(), &t.triCount, &triCap, t.buf.data(), &stride, &xc,
                  &yc, &zc, &t.count, &cap, t.chain.data(), &t.chainCount, &chainCap, &tol2,
                  t.flags.data(), lines.data(), &lineCount, w4.data(), &w4count, &w4cap, w5.data());
    return t;
}

// Structure lines into the triangulation `t` holds, as open lines with
// the surface service's tolerance; the routine's code.
inline int insertLines(Tin& t, const std::vector<std::vector<Pt>>& lines) {
    std::vector<double> recs = records(lines, -999999.0);
    int lineCount = int(recs.size() / 3), cap = int(t.buf.size() / 3),
        triCap = int(t.tris.size() / 3), chainCap = int(t.chain.size());
    int stride = 3, xc = 1, yc = 2, zc = 3, wc = 0, wcap = 1, w = 0;
    double tol = 0.001;
    return TQ_IV_STR(t.tris.data(), t.nbrs.data(), &t.triCount, &triCap, t.buf.data(), &stride, &xc,
                     &yc, &zc, &t.count, &cap, t.chain.data(), &t.chainCount, &chainCap, &tol,
                     t.flags.data(), recs.data(), &lineCount, &w, &wc, &wcap, &w);
}

// The same triangulation with one inner triangle listed clockwise: it
// cannot be taken over, so every point is triangulated again inside the
// same border (its sides without neighbour) before the lines go in.
inline Tin retriangulated(Tin t) {
    for (int i = 0; i < t.triCount; ++i) {
        int* v = &t.tris[3 * size_t(i)];
        int* n = &t.nbrs[3 * size_t(i)];
        if (n[0] == 0 || n[1] == 0 || n[2] == 0) continue;
        // (a, b, c) becomes (a, c, b): slot 0 now faces c-a, slot 2 b-a.
        std::swap(v[1], v[2]);
        std::swap(n[0], n[2]);
        break;
    }
    return t;
}

inline std::vector<Pt> randomPoints(int n, unsigned seed, double size = 1000.0) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> u(0.0, size);
    std::vector<Pt> p(n);
    for (auto& q : p) q = {u(rng), u(rng), 0.0};
    for (auto& q : p) q.z = 50 + 20 * std::sin(q.x / 97.0) * std::cos(q.y / 131.0) + q.x * 0.01;
    return p;
}

// The literal rule for near points, point after point in the input: one
// within the tolerance of an earlier one that is kept gives way to the
// lowest-numbered such; -1 for a point that is kept.
inline std::vector<int> keptInPlaceOf(const std::vector<Pt>& p, double tol) {
    std::vector<int> kept(p.size(), -1);
    for (size_t i = 0; i < p.size(); ++i)
        for (size_t j = 0; j < i && kept[i] < 0; ++j) {
            const double dx = p[j].x - p[i].x, dy = p[j].y - p[i].y;
            if (kept[j] < 0 && dx * dx + dy * dy <= tol * tol) kept[i] = int(j);
        }
    return kept;
}

inline std::pair<int, int> edge(int a, int b) {
    return a < b ? std::pair{a, b} : std::pair{b, a};
}

// Constraint edges: consecutive non-zero entries of the edge chain.
inline std::set<std::pair<int, int>> chainEdges(const Tin& t) {
    std::set<std::pair<int, int>> s;
    for (int i = 0; i + 1 < t.chainCount; ++i)
        if (t.chain[i] > 0 && t.chain[i + 1] > 0 && t.chain[i] != t.chain[i + 1])
            s.insert(edge(t.chain[i], t.chain[i + 1]));
    return s;
}

struct Check {
    int notCounterClockwise = 0, brokenLinks = 0, notDelaunay = 0;
};

// Orientation, neighbour symmetry (slot k faces the side from vertex k to
// vertex k+1) and the local Delaunay criterion on every side that is not a
// constraint.
inline Check check(const Tin& t, const std::set<std::pair<int, int>>& constraints) {
    Check c;
    for (int i = 0; i < t.triCount; ++i) {
        const int* v = &t.tris[3 * i];
        if (tqn::orient2d(t.xy(v[0]), t.xy(v[1]), t.xy(v[2])) <= 0) ++c.notCounterClockwise;
        for (int k = 0; k < 3; ++k) {
            int nb = t.nbrs[3 * i + k];
            if (nb == 0) continue;
            const int* w = &t.tris[3 * (nb - 1)];
            int a = v[k], b = v[(k + 1) % 3], j = -1;
            for (int m = 0; m < 3; ++m)
                if (w[m] == b && w[(m + 1) % 3] == a) j = m;
            if (j < 0 || t.nbrs[3 * (nb - 1) + j] != i + 1) {
                ++c.brokenLinks;
                continue;
            }
            if (constraints.count(edge(a, b))) continue;
            int opposite = w[(j + 2) % 3];
            if (tqn::incircle(t.xy(v[0]), t.xy(v[1]), t.xy(v[2]), t.xy(opposite)) > 0)
                ++c.notDelaunay;
        }
    }
    return c;
}

inline bool hasEdge(const Tin& t, int a, int b) {
    for (int i = 0; i < t.triCount; ++i)
        for (int k = 0; k < 3; ++k)
            if (edge(t.tris[3 * i + k], t.tris[3 * i + (k + 1) % 3]) == edge(a, b)) return true;
    return false;
}

}  // namespace surfacetest
