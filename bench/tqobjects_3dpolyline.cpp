// The 3D polyline with arcs as the breaklines and contours of other modules
// use it: sampling into a chain of 3D points and DWG filing out and in, for
// polylines of 1e3 to 1e5 vertices whose every third segment is an arc. The
// figures are the time per produced point (sampling) and per vertex (filing):
// flat across the sizes when the work grows linearly.
#include <benchmark/benchmark.h>

#include <memory>

#include "tqobjects/tqdb3dpolyline.h"
#include "zrx/db.h"

namespace {

std::unique_ptr<TqDb3dPolyline> wavy(int n) {
    // Arcs of about 10 units cut into pieces of 2.5, straight segments into 5.
    auto pl = std::make_unique<TqDb3dPolyline>(2.5, 5.0);
    for (int i = 0; i < n; ++i)
        pl->addVertexAt(i, ZcGePoint3d(i * 10.0, (i % 2) * 0.5, i * 0.01), i % 3 == 0 ? 0.3 : 0.0);
    return pl;
}

void BM_Sample(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto pl = wavy(n);
    std::int64_t produced = 0;
    for (auto _ : state) {
        ZcGePoint3dArray points;
        pl->getSamplePoints(points);
        // Every vertex is a sample, and the pieces add more between them.
        if (points.length() < n || !points[0].isEqualTo(ZcGePoint3d(0, 0, 0)))
            return state.SkipWithError("the samples miss the polyline's vertices");
        produced += points.length();
        benchmark::DoNotOptimize(points.asArrayPtr());
    }
    state.SetItemsProcessed(produced);
}
BENCHMARK(BM_Sample)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_FileOut(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto pl = wavy(n);
    for (auto _ : state) {
        ZcDbDwgFiler filer;
        if (pl->dwgOutFields(&filer) != Zcad::eOk || filer.bytes().size() < std::size_t(n) * 24)
            return state.SkipWithError("the vertices were not filed");
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FileOut)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_FileIn(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto pl = wavy(n);
    ZcDbDwgFiler filer;
    pl->dwgOutFields(&filer);
    for (auto _ : state) {
        filer.rewind();
        TqDb3dPolyline back;
        if (back.dwgInFields(&filer) != Zcad::eOk || back.numVerts() != unsigned(n))
            return state.SkipWithError("the vertices did not read back");
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FileIn)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
