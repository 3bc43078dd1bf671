// Polyline conversion and the recording drawing context. The conversion
// thins, densifies and replaces the arcs of a polyline whose every third
// segment is an arc; its figure is the time per source vertex, at 1e5 and
// 1e6 vertices to show that it grows linearly. The recorder captures
// two-point polylines; its figure is the time per captured polyline.
#include <benchmark/benchmark.h>

#include <memory>

#include "tqobjects/tqgiworlddraw.h"
#include "tqutilities/tqutpolyline.h"
#include "zrx/db.h"

namespace {

std::unique_ptr<ZcDbPolyline> wavyPolyline(int n) {
    auto pl = std::make_unique<ZcDbPolyline>(static_cast<unsigned>(n));
    for (int i = 0; i < n; ++i)
        pl->addVertexAt(static_cast<unsigned>(i), ZcGePoint2d(i * 10.0, (i % 2) * 0.5),
                        i % 3 == 0 ? 0.3 : 0.0);
    return pl;
}

void BM_ConvertPoly(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto pl = wavyPolyline(n);
    for (auto _ : state) {
        ZcGePoint3dArray points;
        ZcArray<double> bulges;
        int read = 0, removed = 0, added = 0;
        tqutConvertPoly(pl.get(), points, bulges, 0.5, 1.0, 4.0, 2.0, &read, &removed, &added, 1, 1,
                        1, 1);
        // Every source vertex is read; what is kept and added makes the result.
        if (read != n || points.length() != n - removed + added || points.length() < 2)
            return state.SkipWithError("the conversion lost count of its vertices");
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ConvertPoly)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_CaptureTwoPointPolylines(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TqGiWorldDraw draw;
        for (int i = 0; i < n; ++i) {
            const ZcGePoint3d points[2] = {ZcGePoint3d(i, 0, 0), ZcGePoint3d(i, 1, 0)};
            draw.geometry().polyline(2, points);
        }
        state.PauseTiming();
        ZcDbVoidPtrArray captured;
        draw.entityArray(captured);
        const bool complete = captured.length() == n;
        for (void* p : captured) delete static_cast<ZcDbEntity*>(p);
        if (!complete) return state.SkipWithError("the recorder lost polylines");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CaptureTwoPointPolylines)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
