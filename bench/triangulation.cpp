// Triangulation and contour tracing at 10^5 and 10^6 points, over a square
// site (also with points read twice) and along a road's corridor: the time
// per point should stay nearly flat as the point count grows tenfold.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "tqmathematicsnative/tqmathematicsnative.h"

namespace {

struct Terrain {
    std::vector<double> buf;
    int count = 0, cap = 0;
};

double height(double x, double y) {
    return 100 + 30 * std::sin(x / 1200) * std::cos(y / 900) + 0.002 * x;
}

// n random points over a square whose side grows with sqrt(n), so the point
// density (and the breakline length in points) is the same at every size.
Terrain terrain(int n, int extra) {
    Terrain t;
    t.cap = (n + extra) * 10 + 2000;
    t.buf.assign(3 * size_t(t.cap), 0.0);
    std::mt19937_64 rng(42);
    double side = 10.0 * std::sqrt(double(n));
    std::uniform_real_distribution<double> u(0, side);
    for (int i = 0; i < n; ++i) {
        double x = u(rng), y = u(rng);
        t.buf[3 * i] = x, t.buf[3 * i + 1] = y, t.buf[3 * i + 2] = height(x, y);
    }
    t.count = n;
    return t;
}

// n random points along a road's corridor 40 m wide, as dense as the
// terrain: its length grows with n, 250 km at a million points.
Terrain corridor(int n) {
    Terrain t;
    t.cap = n * 10 + 2000;
    t.buf.assign(3 * size_t(t.cap), 0.0);
    std::mt19937_64 rng(43);
    std::uniform_real_distribution<double> along(0, 2.5 * n), across(0, 40);
    for (int i = 0; i < n; ++i) {
        double x = along(rng), y = across(rng);
        t.buf[3 * i] = x, t.buf[3 * i + 1] = y, t.buf[3 * i + 2] = height(x, y);
    }
    t.count = n;
    return t;
}

// Breaklines of 5 vertices (one per 1000 points unless `lines` is given),
// each segment about five point spacings long, in random directions (so some
// of them cross).
std::vector<double> breaklines(Terrain& t, int n, int lines = -1) {
    std::mt19937_64 rng(7);
    double side = 10.0 * std::sqrt(double(n));
    std::uniform_real_distribution<double> u(100, side - 100), a(0, 6.283185307179586);
    std::vector<double> recs;
    if (lines < 0) lines = n / 1000;
    for (int l = 0; l < lines; ++l) {
        double x = u(rng), y = u(rng);
        for (int k = 0; k < 5; ++k) {
            double z = height(x, y) + 1;
            recs.insert(recs.end(), {x, y, z});
            t.buf[3 * size_t(t.count)] = x, t.buf[3 * size_t(t.count) + 1] = y,
                      t.buf[3 * size_t(t.count) + 2] = z;
            ++t.count;
            double d = a(rng);
            x = std::clamp(x + 50 * std::cos(d), 0.0, side);
            y = std::clamp(y + 50 * std::sin(d), 0.0, side);
        }
        recs.insert(recs.end(), {-999999.0, -999999.0, -999999.0});
    }
    return recs;
}

// Output buffers allocated once; the routines overwrite what they report.
struct Tin {
    explicit Tin(int pointCap)
        : triCap(2 * pointCap),
          tris(3 * size_t(triCap)),
          nbrs(3 * size_t(triCap)),
          flags(pointCap),
          chain(pointCap) {}
    int triCap;
    std::vector<int> tris, nbrs;
    std::vector<char> flags;
    std::vector<int> chain;
    int triCount = 0, chainCount = 0;
};

// Triangulates the first `count` points (points appended by an earlier run
// are dropped by resetting the count).
bool triangulate(Terrain& t, int count, Tin& r, std::vector<double>* lines) {
    t.count = count;
    std::vector<int> w(1);
    std::vector<double> bnd(3), block(20);
    int stride = 3, xc = 1, yc = 2, zc = 3, bndCount = 0, chainCap = int(r.chain.size());
    r.chainCount = 0;
    double tol = 0.00001, control = -1.0;
    int code = TQ_JZ_TRI(t.buf.data(), &stride, &xc, &yc, &zc, &t.count, &t.cap, r.flags.data(),
                         bnd.data(), &bndCount, r.chain.data(), &r.chainCount, &chainCap, w.data(),
                         &t.cap, w.data(), block.data(), &tol, &control, r.tris.data(),
                         r.nbrs.data(), &r.triCount, &r.triCap, w.data());
    if (code == 0 && lines) {
        int lineCount = int(lines->size() / 3), wc = 0, wcap = 1;
        double tol2 = 0.001;
        code = TQ_IV_STR(r.tris.data(), r.nbrs.data(), &r.triCount, &r.triCap, t.buf.data(),
                         &stride, &xc, &yc, &zc, &t.count, &t.cap, r.chain.data(), &r.chainCount,
                         &chainCap, &tol2, r.flags.data(), lines->data(), &lineCount, w.data(), &wc,
                         &wcap, w.data());
    }
    return code == 0 && r.triCount > 0;
}

// More lines into the triangulation r holds, handed its edge chain.
bool addLines(Terrain& t, Tin& r, std::vector<double>& lines) {
    std::vector<int> w(1);
    int stride = 3, xc = 1, yc = 2, zc = 3, chainCap = int(r.chain.size()),
        lineCount = int(lines.size() / 3), wc = 0, wcap = 1;
    double tol = 0.001;
    return TQ_IV_STR(r.tris.data(), r.nbrs.data(), &r.triCount, &r.triCap, t.buf.data(), &stride,
                     &xc, &yc, &zc, &t.count, &t.cap, r.chain.data(), &r.chainCount, &chainCap,
                     &tol, r.flags.data(), lines.data(), &lineCount, w.data(), &wc, &wcap,
                     w.data()) == 0;
}

// Whether every pair of consecutive entries of the edge chain is a side of
// the triangles.
bool chainSidesPresent(const Tin& r) {
    auto key = [](int a, int b) {
        return a < b ? uint64_t(uint32_t(a)) << 32 | uint32_t(b)
                     : uint64_t(uint32_t(b)) << 32 | uint32_t(a);
    };
    std::unordered_set<uint64_t> sides;
    sides.reserve(3 * size_t(r.triCount));
    for (size_t i = 0; i < 3 * size_t(r.triCount); ++i)
        sides.insert(key(r.tris[i], r.tris[i % 3 == 2 ? i - 2 : i + 1]));
    for (int i = 1; i < r.chainCount; ++i) {
        const int a = r.chain[size_t(i) - 1], b = r.chain[size_t(i)];
        if (a > 0 && b > 0 && a != b && !sides.count(key(a, b))) return false;
    }
    return r.chainCount > 0;
}

// A field of /proc/self/smaps_rollup in bytes ("Rss:", "LazyFree:").
double rollup(const char* field) {
    std::ifstream in("/proc/self/smaps_rollup");
    std::string name;
    double kb = 0;
    while (in >> name) {
        if (name == field && in >> kb) return kb * 1024;
        in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return 0;
}

// What the program holds: from the allocator, and resident pages the system
// could not take back without asking (those given back lazily it can).
struct Held {
    double allocated, resident, lazy;
};

Held held() {
    struct mallinfo2 m = mallinfo2();
    return {double(m.uordblks + m.hblkhd), rollup("Rss:") - rollup("LazyFree:"),
            rollup("LazyFree:")};
}

// What the calls keep beyond the result (the buffers were allocated and
// filled before `before` was taken): a host session lives on after a large
// triangulation.
constexpr double kHeldLimitMB = 10.0;

void checkHeld(benchmark::State& state, const Held& before) {
    const Held after = held();
    const double allocated = (after.allocated - before.allocated) / 1e6,
                 resident = (after.resident - before.resident) / 1e6;
    state.counters["held_MB_after"] = allocated;
    state.counters["resident_MB_after"] = resident;
    state.counters["lazily_freed_MB"] = after.lazy / 1e6;
    if (allocated >= kHeldLimitMB || resident >= kHeldLimitMB)
        state.SkipWithError("work memory kept after the call");
}

void perPoint(benchmark::State& state, int n) {
    state.counters["points"] = n;
    state.counters["time_per_point"] = benchmark::Counter(
        double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Triangulate(benchmark::State& state) {
    const int n = int(state.range(0));
    Terrain t = terrain(n, 0);
    Tin r(t.cap);
    const Held before = held();
    for (auto _ : state) {
        if (!triangulate(t, n, r, nullptr)) state.SkipWithError("triangulation failed");
        benchmark::DoNotOptimize(r.triCount);
    }
    checkHeld(state, before);
    perPoint(state, n);
}

// A long narrow site: every point is used and, the points being in general
// position, the triangles are 2n - 2 - h for h sides on the hull.
void BM_TriangulateCorridor(benchmark::State& state) {
    const int n = int(state.range(0));
    Terrain t = corridor(n);
    Tin r(t.cap);
    for (auto _ : state) {
        if (!triangulate(t, n, r, nullptr)) state.SkipWithError("triangulation failed");
        benchmark::DoNotOptimize(r.triCount);
    }
    const long hull = std::count(r.nbrs.begin(), r.nbrs.begin() + 3 * size_t(r.triCount), 0);
    if (r.triCount != 2 * long(n) - 2 - hull ||
        std::count(r.flags.begin(), r.flags.begin() + n, 1) != n)
        state.SkipWithError("not a triangulation of every point");
    perPoint(state, n);
}

// The terrain with one point in a hundred read twice, the second reading
// 6e-6 away (within the surface's tolerance) and 1 m higher, after all the
// others: the triangulation inserts either reading first, and keeps the first
// given, with its height, whichever.
void BM_TriangulateDoubledPoints(benchmark::State& state) {
    const int n = int(state.range(0)), twice = n / 100;
    Terrain t = terrain(n, twice);
    for (int i = 0; i < twice; ++i) {
        const double* p = &t.buf[3 * size_t(i) * 100];
        double* q = &t.buf[3 * size_t(n + i)];
        q[0] = p[0] + 6e-6 * std::cos(i), q[1] = p[1] + 6e-6 * std::sin(i), q[2] = p[2] + 1;
    }
    const int given = n + twice;
    Tin r(t.cap);
    for (auto _ : state) {
        if (!triangulate(t, given, r, nullptr)) state.SkipWithError("triangulation failed");
        benchmark::DoNotOptimize(r.triCount);
    }
    if (std::count(r.flags.begin(), r.flags.begin() + n, 1) != n ||
        std::count(r.flags.begin() + n, r.flags.begin() + given, 1) != 0)
        state.SkipWithError("not the first reading of every point");
    perPoint(state, n);
}

void BM_TriangulateWithBreaklines(benchmark::State& state) {
    const int n = int(state.range(0));
    Terrain t = terrain(n, n / 1000 * 5);
    std::vector<double> lines = breaklines(t, n);
    const int given = t.count;
    Tin r(t.cap);
    const Held before = held();
    for (auto _ : state) {
        if (!triangulate(t, given, r, &lines)) state.SkipWithError("triangulation failed");
        benchmark::DoNotOptimize(r.triCount);
    }
    checkHeld(state, before);
    perPoint(state, n);
}

// 1,000 structure segments (250 lines of four) among n random points,
// against the plain triangulation of the same points: the lines should cost
// little beside the triangulation itself.
constexpr int kSegmentLines = 250;

void BM_TriangulateSamePoints(benchmark::State& state) {
    const int n = int(state.range(0));
    Terrain t = terrain(n, 5 * kSegmentLines);
    breaklines(t, n, kSegmentLines);
    const int given = t.count;
    Tin r(t.cap);
    const Held before = held();
    for (auto _ : state) {
        if (!triangulate(t, given, r, nullptr)) state.SkipWithError("triangulation failed");
        benchmark::DoNotOptimize(r.triCount);
    }
    checkHeld(state, before);
    perPoint(state, n);
}

void BM_TriangulateWith1000Segments(benchmark::State& state) {
    const int n = int(state.range(0));
    Terrain t = terrain(n, 5 * kSegmentLines);
    std::vector<double> lines = breaklines(t, n, kSegmentLines);
    const int given = t.count;
    Tin r(t.cap);
    const Held before = held();
    for (auto _ : state) {
        if (!triangulate(t, given, r, &lines)) state.SkipWithError("triangulation failed");
        benchmark::DoNotOptimize(r.triCount);
    }
    checkHeld(state, before);
    perPoint(state, n);
}

// The breaklines in two calls, the second handed the triangles and the edge
// chain the first returned: the first call's lines stay sides wherever the
// second call's cross or meet them.
void BM_TriangulateBreaklinesInTwoCalls(benchmark::State& state) {
    const int n = int(state.range(0));
    Terrain t = terrain(n, n / 1000 * 5);
    std::vector<double> lines = breaklines(t, n);
    // Each line is five records and its end.
    const size_t half = 3 * 6 * size_t(n / 1000 / 2);
    std::vector<double> first(lines.begin(), lines.begin() + long(half)),
        second(lines.begin() + long(half), lines.end());
    const int given = t.count;
    Tin r(t.cap);
    const Held before = held();
    for (auto _ : state) {
        if (!triangulate(t, given, r, &first) || !addLines(t, r, second))
            state.SkipWithError("triangulation failed");
        benchmark::DoNotOptimize(r.triCount);
    }
    checkHeld(state, before);
    if (!chainSidesPresent(r)) state.SkipWithError("a side of the lines lost");
    perPoint(state, n);
}

// Twenty levels spread over the height range, each traced through the
// whole triangulation.
void BM_TraceContours(benchmark::State& state) {
    const int n = int(state.range(0));
    Terrain t = terrain(n, 0);
    Tin r(t.cap);
    if (!triangulate(t, n, r, nullptr)) {
        state.SkipWithError("triangulation failed");
        return;
    }
    int stride = 3, xc = 1, yc = 2, zc = 3, cap = 2 * (5 * r.triCount + 1000);
    std::vector<double> recs(2 * size_t(cap));
    double merge = 0;
    long records = 0;
    for (auto _ : state) {
        for (int k = 0; k < 20; ++k) {
            double level = 75 + 50.0 * k / 19;
            int got = TQ_ISO_2SU(t.buf.data(), &stride, &xc, &yc, &zc, &level, &merge,
                                 r.tris.data(), r.nbrs.data(), &r.triCount, recs.data(), &cap);
            if (got < 0) state.SkipWithError("tracing failed");
            records += got;
        }
    }
    benchmark::DoNotOptimize(records);
    perPoint(state, n);
}

}  // namespace

BENCHMARK(BM_Triangulate)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TriangulateCorridor)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TriangulateDoubledPoints)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TriangulateWithBreaklines)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TriangulateSamePoints)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TriangulateWith1000Segments)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TriangulateBreaklinesInTwoCalls)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TraceContours)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
