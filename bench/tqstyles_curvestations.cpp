// General labels convert a station and offset along a long polyline, each
// call building a plan of the curve. The figures: tqgeConvertCurveStationOffset
// both ways on lightweight polylines of 1e2 to 1e4 vertices (every tenth
// segment bulged), meant to grow linearly and stay under 5 ms at 1e4.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "tqstyles/tqstcurvestations.h"
#include "zrx/db/zdbpolyline.h"

namespace {

ZcDbPolyline& polylineOf(int n) {
    static std::map<int, std::unique_ptr<ZcDbPolyline>> polylines;
    auto& pl = polylines[n];
    if (!pl) {
        pl = std::make_unique<ZcDbPolyline>();
        for (int i = 0; i < n; ++i)
            pl->addVertexAt(static_cast<unsigned>(i), ZcGePoint2d(10.0 * i, (i % 2) * 2.0),
                            i % 10 == 5 ? 0.1 : 0.0);
    }
    return *pl;
}

void BM_StationOffsetToPoint(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ZcDbPolyline& pl = polylineOf(n);
    double station = 5.0 * n, offset = 1.5;
    ZcGePoint2d point;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tqgeConvertCurveStationOffset(&pl, station, offset, point, true));
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_PointToStationOffset(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ZcDbPolyline& pl = polylineOf(n);
    double station = 0, offset = 0;
    ZcGePoint2d point(10.0 * n / 3 + 3, 4);
    for (auto _ : state) {
        benchmark::DoNotOptimize(tqgeConvertCurveStationOffset(&pl, station, offset, point, false));
    }
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_StationOffsetToPoint)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointToStationOffset)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
