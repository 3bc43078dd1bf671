// The surface triangulation beside CGAL's Delaunay triangulation on the same
// random points at 10^5 and 10^6, each driven as its own documentation
// recommends: CGAL with exact predicates and inexact constructions, the
// plain points inserted as one range (which it sorts spatially before
// inserting), and nothing else asked of it; our routine as the surface
// calls it, with the point and output buffers it is handed made afresh in
// every run as CGAL's triangulation is. Neither run counts freeing what it
// made. Before timing, the two triangulations of each size are compared
// triangle by triangle (random points are in general position, so the
// Delaunay triangulation is unique);
// every timed run checks its triangle count against that agreed count, and a
// sample of its triangles for the empty-circle property with CGAL's exact
// test.
//
// The same beside points of which one in ten is a near twin of another
// (6e-6 away, within the surface's tolerance, its own height), the pairs in
// random places of the input: our routine keeps the first given of each
// pair, so its triangulation must be CGAL's of the points kept, and it
// should cost no more than as many distinct points; CGAL, which merges
// only equal points, triangulates every one of them.
#include <benchmark/benchmark.h>

#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

#include <malloc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "tqmathematicsnative/tqmathematicsnative.h"

namespace {

// Both run on a warm heap, as in a host session: otherwise the allocator's
// trim and mapping thresholds, which it raises to the largest block freed so
// far, make each routine's figures depend on which ran before it (the one
// run first would pay for fresh pages the other finds ready).
const bool kHeapKept = [] {
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    return true;
}();

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Point = Kernel::Point_2;
// What is timed: the plain triangulation of points. Vertices carrying their
// point's number (which costs CGAL an indirect spatial sort) serve only to
// compare the two triangulations, untimed.
using Dt = CGAL::Delaunay_triangulation_2<Kernel>;
using VertexBase = CGAL::Triangulation_vertex_base_with_info_2<int, Kernel>;
using NumberedDt =
    CGAL::Delaunay_triangulation_2<Kernel, CGAL::Triangulation_data_structure_2<VertexBase>>;

// n random points over a square whose side grows with sqrt(n), with heights
// (our routine carries them; CGAL's is given the plan only).
struct Points {
    std::vector<double> buf;  // x, y, z per point
    std::vector<Point> cgal;
    std::vector<std::pair<Point, int>> numbered;
    int count = 0, cap = 0;
};

const Points& points(int n) {
    static std::map<int, Points> made;
    auto [it, fresh] = made.try_emplace(n);
    Points& p = it->second;
    if (!fresh) return p;
    p.count = n;
    p.cap = n + 16;
    p.buf.assign(3 * size_t(p.cap), 0.0);
    std::mt19937_64 rng(42);
    const double side = 10.0 * std::sqrt(double(n));
    std::uniform_real_distribution<double> u(0, side);
    for (int i = 0; i < n; ++i) {
        const double x = u(rng), y = u(rng);
        p.buf[3 * size_t(i)] = x;
        p.buf[3 * size_t(i) + 1] = y;
        p.buf[3 * size_t(i) + 2] = 100 + 30 * std::sin(x / 1200) * std::cos(y / 900);
        p.cgal.emplace_back(x, y);
        p.numbered.emplace_back(Point(x, y), i);
    }
    return p;
}

// n points of which n/10 are near twins of others: distinct random points
// as points(n) makes them, each tenth one's twin put in at a random place.
// `kept` marks the first given of each pair and the points without a twin
// (what the surface keeps), `keptNumbered` gives those with their numbers
// for the comparison.
struct TwinPoints : Points {
    std::vector<char> kept;  // per input point: 1 when the surface keeps it
    std::vector<std::pair<Point, int>> keptNumbered;
};

constexpr double kTwinDistance = 6e-6;

const TwinPoints& twinPoints(int n) {
    static std::map<int, TwinPoints> made;
    auto [it, fresh] = made.try_emplace(n);
    TwinPoints& p = it->second;
    if (!fresh) return p;
    const int twins = n / 10, distinct = n - twins;
    const double side = 10.0 * std::sqrt(double(n));
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> u(0, side), turn(0, 2 * M_PI);
    struct Given {
        double x, y, z;
        int pair;  // the pair's number, or -1
    };
    std::vector<Given> given;
    given.reserve(size_t(n));
    for (int i = 0; i < distinct; ++i) {
        const double x = u(rng), y = u(rng);
        given.push_back({x, y, 100 + 30 * std::sin(x / 1200) * std::cos(y / 900), -1});
    }
    for (int k = 0; k < twins; ++k) {
        Given& original = given[size_t(k) * 9];
        original.pair = k;
        const double a = turn(rng);
        given.push_back({original.x + kTwinDistance * std::cos(a),
                         original.y + kTwinDistance * std::sin(a), original.z + 1, k});
    }
    std::shuffle(given.begin(), given.end(), rng);
    p.count = n;
    p.cap = n + 16;
    p.buf.assign(3 * size_t(p.cap), 0.0);
    p.kept.assign(size_t(n), 0);
    std::vector<char> pairSeen(size_t(twins), 0);
    for (int i = 0; i < n; ++i) {
        const Given& g = given[size_t(i)];
        p.buf[3 * size_t(i)] = g.x;
        p.buf[3 * size_t(i) + 1] = g.y;
        p.buf[3 * size_t(i) + 2] = g.z;
        p.cgal.emplace_back(g.x, g.y);
        if (g.pair >= 0 && pairSeen[size_t(g.pair)]) continue;
        if (g.pair >= 0) pairSeen[size_t(g.pair)] = 1;
        p.kept[size_t(i)] = 1;
        p.keptNumbered.emplace_back(Point(g.x, g.y), i);
    }
    return p;
}

// A triangle as its three point numbers (0-based), turned so that the
// lowest comes first and the turn kept: equal triangles compare equal.
using Triangle = std::array<int, 3>;

Triangle canonical(int a, int b, int c) {
    if (b < a && b < c) return {b, c, a};
    if (c < a && c < b) return {c, a, b};
    return {a, b, c};
}

// Our routine's point buffer (which it leaves as it is when no lines are
// given) and output arrays.
struct Ours {
    explicit Ours(const Points& p)
        : buf(p.buf),
          triCap(2 * p.cap + 16),
          tris(3 * size_t(triCap)),
          nbrs(3 * size_t(triCap)),
          flags(size_t(p.cap)) {}
    std::vector<double> buf;
    int triCap;
    std::vector<int> tris, nbrs;
    std::vector<char> flags;
    int triCount = 0;
};

bool triangulateOurs(const Points& p, Ours& r) {
    int stride = 3, xc = 1, yc = 2, zc = 3, count = p.count, cap = p.cap, bndCount = 0,
        chainCount = 0, chainCap = 0;
    std::vector<int> w(1);
    double bnd[3] = {0, 0, 0}, block[20] = {}, tol = 0.00001, control = -1.0;
    const int code =
        TQ_JZ_TRI(r.buf.data(), &stride, &xc, &yc, &zc, &count, &cap, r.flags.data(), bnd,
                  &bndCount, nullptr, &chainCount, &chainCap, w.data(), &cap, w.data(), block, &tol,
                  &control, r.tris.data(), r.nbrs.data(), &r.triCount, &r.triCap, w.data());
    return code == 0 && count == p.count;
}

std::vector<Triangle> trianglesOf(const Ours& r) {
    std::vector<Triangle> out;
    out.reserve(size_t(r.triCount));
    for (int t = 0; t < r.triCount; ++t)
        out.push_back(canonical(r.tris[3 * t] - 1, r.tris[3 * t + 1] - 1, r.tris[3 * t + 2] - 1));
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<Triangle> trianglesOf(const NumberedDt& dt) {
    std::vector<Triangle> out;
    out.reserve(dt.number_of_faces());
    for (auto f = dt.finite_faces_begin(); f != dt.finite_faces_end(); ++f)
        out.push_back(canonical(f->vertex(0)->info(), f->vertex(1)->info(), f->vertex(2)->info()));
    std::sort(out.begin(), out.end());
    return out;
}

// Whether d lies strictly inside the circle through a, b, c (exact).
bool insideCircle(const Points& p, int a, int b, int c, int d) {
    auto at = [&p](int v) { return Point(p.buf[3 * size_t(v)], p.buf[3 * size_t(v) + 1]); };
    return CGAL::side_of_oriented_circle(at(a), at(b), at(c), at(d)) == CGAL::ON_POSITIVE_SIDE;
}

// Our neighbour lists give, across each side of a sampled triangle, the
// vertex of the neighbour opposite that side: none may lie inside the
// sampled triangle's circumcircle.
bool spotCheckOurs(const Points& p, const Ours& r) {
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> pick(0, r.triCount - 1);
    for (int s = 0; s < 1000; ++s) {
        const int t = pick(rng);
        const int* v = &r.tris[3 * t];
        for (int k = 0; k < 3; ++k) {
            const int u = r.nbrs[3 * t + k] - 1;
            if (u < 0) continue;
            for (int j = 0; j < 3; ++j) {
                const int d = r.tris[3 * u + j];
                if (d != v[0] && d != v[1] && d != v[2] &&
                    insideCircle(p, v[0] - 1, v[1] - 1, v[2] - 1, d - 1))
                    return false;
            }
        }
    }
    return true;
}

bool spotCheckCgal(const Dt& dt) {
    std::vector<Dt::Face_handle> faces;
    faces.reserve(dt.number_of_faces());
    for (auto f = dt.finite_faces_begin(); f != dt.finite_faces_end(); ++f) faces.push_back(f);
    std::mt19937 rng(3);
    std::uniform_int_distribution<size_t> pick(0, faces.size() - 1);
    for (int s = 0; s < 1000; ++s) {
        const Dt::Face_handle f = faces[pick(rng)];
        for (int k = 0; k < 3; ++k) {
            const Dt::Face_handle g = f->neighbor(k);
            if (dt.is_infinite(g)) continue;
            const Point& d = g->vertex(g->index(f))->point();
            if (CGAL::side_of_oriented_circle(f->vertex(0)->point(), f->vertex(1)->point(),
                                              f->vertex(2)->point(), d) == CGAL::ON_POSITIVE_SIDE)
                return false;
        }
    }
    return true;
}

// The triangle count both agree on for n points, or -1 when their
// triangulations differ (found once per size, outside the timing).
long agreedCount(int n) {
    static std::map<int, long> agreed;
    if (auto it = agreed.find(n); it != agreed.end()) return it->second;
    const Points& p = points(n);
    Ours r(p);
    long count = -1;
    if (triangulateOurs(p, r)) {
        NumberedDt dt;
        dt.insert(p.numbered.begin(), p.numbered.end());
        if (trianglesOf(r) == trianglesOf(dt)) count = r.triCount;
    }
    agreed[n] = count;
    return count;
}

// For the twins: the triangle count of CGAL's triangulation of the points
// the surface keeps, when ours is that triangulation and keeps exactly
// those points; else -1 (found once per size, outside the timing).
long agreedTwinCount(int n) {
    static std::map<int, long> agreed;
    if (auto it = agreed.find(n); it != agreed.end()) return it->second;
    const TwinPoints& p = twinPoints(n);
    Ours r(p);
    long count = -1;
    if (triangulateOurs(p, r) &&
        std::equal(p.kept.begin(), p.kept.end(), r.flags.begin(),
                   [](char kept, char used) { return (kept != 0) == (used == 1); })) {
        NumberedDt dt;
        dt.insert(p.keptNumbered.begin(), p.keptNumbered.end());
        if (trianglesOf(r) == trianglesOf(dt)) count = r.triCount;
    }
    agreed[n] = count;
    return count;
}

void perPoint(benchmark::State& state, int n) {
    state.counters["points"] = n;
    state.counters["time_per_point"] = benchmark::Counter(
        double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Our triangulation of the points timed run after run, each giving the
// expected count; the last run's result, its sample of triangles checked.
// The buffers a caller hands over are made in every run, as CGAL makes its
// triangulation in every run.
std::unique_ptr<Ours> timeOurs(benchmark::State& state, const Points& p, long expected) {
    std::unique_ptr<Ours> last;
    for (auto _ : state) {
        auto r = std::make_unique<Ours>(p);
        const bool counted = triangulateOurs(p, *r) && r->triCount == expected;
        benchmark::DoNotOptimize(r->tris.data());
        state.PauseTiming();
        last = std::move(r);
        state.ResumeTiming();
        if (!counted) {
            state.SkipWithError("wrong triangle count");
            return nullptr;
        }
    }
    if (!last || !spotCheckOurs(p, *last)) {
        state.SkipWithError("a sampled triangle is not Delaunay");
        return nullptr;
    }
    return last;
}

void BM_TriangulateOurs(benchmark::State& state) {
    const int n = int(state.range(0));
    const long expected = agreedCount(n);
    if (expected < 0) {
        state.SkipWithError("the two triangulations differ");
        return;
    }
    const Points& p = points(n);
    const std::unique_ptr<Ours> last = timeOurs(state, p, expected);
    state.counters["triangles"] = last ? double(last->triCount) : 0.0;
    perPoint(state, n);
}

void BM_TriangulateCgal(benchmark::State& state) {
    const int n = int(state.range(0));
    const long expected = agreedCount(n);
    if (expected < 0) {
        state.SkipWithError("the two triangulations differ");
        return;
    }
    const Points& p = points(n);
    long faces = 0;
    bool delaunay = true;
    for (auto _ : state) {
        auto dt = std::make_unique<Dt>();
        dt->insert(p.cgal.begin(), p.cgal.end());
        faces = long(dt->number_of_faces());
        state.PauseTiming();
        const bool counted = faces == expected;
        delaunay = delaunay && counted && spotCheckCgal(*dt);
        dt.reset();
        state.ResumeTiming();
        if (!counted) {
            state.SkipWithError("wrong triangle count");
            break;
        }
    }
    if (!delaunay) state.SkipWithError("a sampled triangle is not Delaunay");
    state.counters["triangles"] = double(faces);
    perPoint(state, n);
}

// Ours on the points with twins: every run gives the agreed count, and the
// last keeps exactly the first of each pair and passes the spot check.
void BM_TriangulateOursNearTwins(benchmark::State& state) {
    const int n = int(state.range(0));
    const long expected = agreedTwinCount(n);
    if (expected < 0) {
        state.SkipWithError("not CGAL's triangulation of the points kept");
        return;
    }
    const TwinPoints& p = twinPoints(n);
    const std::unique_ptr<Ours> last = timeOurs(state, p, expected);
    if (last && !std::equal(p.kept.begin(), p.kept.end(), last->flags.begin(),
                            [](char kept, char used) { return (kept != 0) == (used == 1); }))
        state.SkipWithError("not the first of every pair kept");
    state.counters["triangles"] = last ? double(last->triCount) : 0.0;
    perPoint(state, n);
}

// CGAL on the points with twins, every one of them a vertex: 2n - 2 - h
// triangles for h on the hull, and a sample of them Delaunay.
void BM_TriangulateCgalNearTwins(benchmark::State& state) {
    const int n = int(state.range(0));
    const TwinPoints& p = twinPoints(n);
    long faces = 0;
    bool sound = true;
    for (auto _ : state) {
        auto dt = std::make_unique<Dt>();
        dt->insert(p.cgal.begin(), p.cgal.end());
        faces = long(dt->number_of_faces());
        state.PauseTiming();
        const long hull = long(dt->degree(dt->infinite_vertex()));
        sound = sound && long(dt->number_of_vertices()) == n && faces == 2L * n - 2 - hull &&
                spotCheckCgal(*dt);
        dt.reset();
        state.ResumeTiming();
    }
    if (!sound) state.SkipWithError("not a Delaunay triangulation of every point");
    state.counters["triangles"] = double(faces);
    perPoint(state, n);
}

}  // namespace

BENCHMARK(BM_TriangulateOurs)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TriangulateOursNearTwins)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TriangulateCgal)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TriangulateCgalNearTwins)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
