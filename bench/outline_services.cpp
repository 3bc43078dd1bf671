// Outline services of the utility module: a 10^4-vertex outline triangulated
// into faces (target 100 ms), a grid of 10^5 candidates inside a 10^3-vertex
// outline (target 200 ms) and 10^6 points weeded by distance and turn
// (target 0.3 s, linear).
#include <benchmark/benchmark.h>

#include <cmath>

#include "tqutilities/tquttriangulation.h"
#include "zrx/ap.h"

namespace {

void BM_TriangByPolyline(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ZcDbPolyline poly;
    // A star: alternately on two radii, so the outline is far from convex.
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n, r = i % 2 ? 800 : 1000;
        poly.addVertexAt(static_cast<unsigned>(i), ZcGePoint2d(r * std::cos(a), r * std::sin(a)));
    }
    poly.setClosed(true);
    for (auto _ : state) {
        ZcArray<ZcDbFace*> faces;
        if (!tqutTriangByPolyline(&poly, faces, true)) state.SkipWithError("no faces");
        state.PauseTiming();
        for (int i = 0; i < faces.length(); ++i) delete faces[i];
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TriangByPolyline)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_GridPoints(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ZcApDocument* doc = nullptr;  // the current UCS comes from a drawing
    zcDocManager->newDocument(doc);
    ZcDbPolyline poly;
    // A wavy circle of radius about 1000 over a frame of 2000 × 2000: steps
    // of 6.32 make about 10^5 candidates.
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n, r = 1000 - 20 * (i % 2);
        poly.addVertexAt(static_cast<unsigned>(i), ZcGePoint2d(r * std::cos(a), r * std::sin(a)));
    }
    poly.setClosed(true);
    const double step = 2000 / std::sqrt(1e5);
    for (auto _ : state) {
        ZcGePoint3dArray points;
        if (!tqutGridPoints(&poly, step, step, 0, 0, points, 0, 0, 0, nullptr, 0, 100))
            state.SkipWithError("no grid");
        benchmark::DoNotOptimize(points.length());
    }
    if (doc) zcDocManager->closeDocument(doc);
}
BENCHMARK(BM_GridPoints)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_WeedPoints(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ZcGePoint3dArray in;
    in.setPhysicalLength(n);
    for (int i = 0; i < n; ++i)
        in.append(ZcGePoint3d(i * 0.5, std::sin(i * 0.01) * 10 + (i % 7) * 0.01, 0));
    ZcGePoint3dArray out;
    for (auto _ : state) {
        if (tqutWeedPointsByLineSeg(in, out, 0.2, 0.001) != 1)
            return state.SkipWithError("nothing weeded");
        benchmark::DoNotOptimize(out.length());
    }
    // The open list keeps its ends and some of the points between, in order.
    bool kept = out.length() > 2 && out.length() < n && out[0] == in[0] &&
                out[out.length() - 1] == in[n - 1];
    for (int i = 0, k = 0; kept && i < out.length(); ++i, ++k) {
        while (k < n && !(in[k] == out[i])) ++k;
        kept = k < n;
    }
    if (!kept) state.SkipWithError("the weeded points are not the input's, in order");
    state.SetComplexityN(n);
}
BENCHMARK(BM_WeedPoints)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
