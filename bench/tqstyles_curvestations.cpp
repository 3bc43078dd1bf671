// General labels convert a station and offset along a long polyline, each
// call building a plan of the curve. The figures: tqgeConvertCurveStationOffset
// both ways on lightweight polylines of 1e2 to 1e4 vertices (every tenth
// segment bulged), meant to grow linearly and stay under 5 ms at 1e4.
#include <benchmark/benchmark.h>

#include <cmath>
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

// The conversions both ways land where they started: a station on the
// polyline itself, and a point beside a segment.
bool stationRoundTrips(ZcDbPolyline& pl, double station) {
    ZcGePoint2d point;
    double offset = 0, back = 0, backOffset = 0;
    if (!tqgeConvertCurveStationOffset(&pl, station, offset, point, true) ||
        !tqgeConvertCurveStationOffset(&pl, back, backOffset, point, false))
        return false;
    return std::fabs(back - station) < 1e-6 && std::fabs(backOffset) < 1e-6;
}

bool pointRoundTrips(ZcDbPolyline& pl, ZcGePoint2d point) {
    double station = 0, offset = 0;
    ZcGePoint2d back;
    if (!tqgeConvertCurveStationOffset(&pl, station, offset, point, false) ||
        !tqgeConvertCurveStationOffset(&pl, station, offset, back, true))
        return false;
    return back.distanceTo(point) < 1e-6;
}

void BM_StationOffsetToPoint(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ZcDbPolyline& pl = polylineOf(n);
    double station = 5.0 * n, offset = 1.5;
    ZcGePoint2d point;
    for (auto _ : state) {
        if (!tqgeConvertCurveStationOffset(&pl, station, offset, point, true))
            return state.SkipWithError("the station is not on the polyline");
    }
    if (!stationRoundTrips(pl, station))
        return state.SkipWithError("the point does not convert back to its station");
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_PointToStationOffset(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ZcDbPolyline& pl = polylineOf(n);
    double station = 0, offset = 0;
    ZcGePoint2d point(10.0 * n / 3 + 3, 4);
    for (auto _ : state) {
        if (!tqgeConvertCurveStationOffset(&pl, station, offset, point, false))
            return state.SkipWithError("the point has no station on the polyline");
    }
    if (!pointRoundTrips(pl, point))
        return state.SkipWithError("the station does not convert back to its point");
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
