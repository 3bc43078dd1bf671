// Grading routines as their inputs grow tenfold: the slope triangulation of
// a closed footprint and its daylight ring (n points each), and the draping
// of a polyline over a grid surface of n triangles. The time per point (per
// triangle crossed) should stay nearly flat.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "tqmathematicsnative/tqnativegrade.h"

namespace {

// A wavy ring: radius r with a ripple, so no four points share a circle.
void ring(std::vector<double>& out, int n, double r, double z) {
    for (int i = 0; i < n; ++i) {
        double a = 2 * M_PI * i / n,
               rr = r * (1 + 0.05 * std::sin(7 * a) + 0.01 * std::sin(31 * a));
        out.insert(out.end(), {rr * std::cos(a), rr * std::sin(a), z});
    }
    out.insert(out.end(),
               {out[out.size() - 3 * size_t(n)], out[out.size() - 3 * size_t(n) + 1], z});
    out.insert(out.end(), {-999999.0, -999999.0, -999999.0});
}

void slopeRing(benchmark::State& state) {
    const int n = int(state.range(0));
    std::vector<double> g1, g2;
    ring(g1, n, 100.0, 10.0);
    ring(g2, n, 140.0, 0.0);
    int c = 10 * (2 * n + 2) + 2000;
    int n1 = int(g1.size() / 3), n2 = int(g2.size() / 3), n3 = 0;
    g1.resize(3 * size_t(c)), g2.resize(3 * size_t(c));
    std::vector<double> g3(3 * size_t(c)), res(3 * size_t(c));
    std::vector<int> w(static_cast<size_t>(c)), tris(3 * size_t(c)), nbrs(3 * size_t(c));
    int s = 3, x = 1, y = 2, z = 3;
    double tol = 1e-5;
    for (auto _ : state) {
        int count = 0, k = 0, m = 0;
        int code = TQ_J_TRS4T(g1.data(), &n1, g2.data(), &n2, g3.data(), &n3, &tol, res.data(), &s,
                              &x, &y, &z, &count, &c, w.data(), &k, &c, w.data(), &k, &c, w.data(),
                              &k, &c, tris.data(), nbrs.data(), &m, &c, w.data(), &k, &c, w.data());
        if (code != 0) state.SkipWithError("triangulation failed");
        benchmark::DoNotOptimize(m);
    }
    state.SetItemsProcessed(state.iterations() * 2 * n);
}
BENCHMARK(slopeRing)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void drapeGrid(benchmark::State& state) {
    // cells x cells squares (2 cells^2 triangles); the polyline zigzags
    // across the whole grid, crossing about 6 sides per cell it passes.
    const int cells = int(std::sqrt(double(state.range(0)) / 2));
    std::vector<double> pts;
    std::vector<int> tris;
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i)
            pts.insert(pts.end(), {double(i), double(j), std::sin(0.1 * i) * std::cos(0.07 * j)});
    auto id = [&](int i, int j) { return j * (cells + 1) + i + 1; };
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i)
            tris.insert(tris.end(), {id(i, j), id(i + 1, j), id(i + 1, j + 1), id(i, j),
                                     id(i + 1, j + 1), id(i, j + 1)});
    std::vector<double> q;
    for (int k = 0; k <= 20; ++k)
        q.insert(q.end(), {0.3 + (cells - 0.6) * (k % 2), 0.2 + (cells - 0.4) * k / 20.0, 0.0});
    q.insert(q.end(), {-999999.0, -999999.0, -999999.0});
    int f = int(tris.size() / 3), n = int(pts.size() / 3), qn = int(q.size() / 3);
    int room = 60 * cells + 1000, s = 3, x = 1, y = 2, z = 3, bn = 0;
    std::vector<int> nb(tris.size()), b(1), i1(1), i2(1);
    std::vector<double> d(10), ra(3 * size_t(room)), rb(3 * size_t(room)), rc(3 * size_t(room));
    for (auto _ : state) {
        int na = 0, nrb = 0, nc = 0;
        int code = TQ_JV_PRZZ(tris.data(), nb.data(), &f, pts.data(), &s, &x, &y, &z, &n, &room,
                              b.data(), &bn, q.data(), &qn, i1.data(), i2.data(), d.data(),
                              ra.data(), &na, &room, rb.data(), &nrb, &room, rc.data(), &nc, &room);
        if (code != 0) state.SkipWithError("draping failed");
        benchmark::DoNotOptimize(na);
    }
    state.SetItemsProcessed(state.iterations() * f);
}
BENCHMARK(drapeGrid)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
