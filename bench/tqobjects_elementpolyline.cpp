// Curve questions of the element polyline: each builds the host polyline of
// the chain again. The figures are the time of getDistAtParam per element on
// chains of 1e2 to 1e4 tangents stored in reverse chain order, the rebuild
// alone (getAcPoly, which finds each next element through a map built once
// per call and should stay flat per element), and the host polyline's own
// getDistAtParam on a polyline of as many vertices, for comparison. The
// whole question is meant to stay below 5 ms per call at 1e4; what the
// rebuild adds to the host's own answer is the part this module owns.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>

#include "tqobjects/tqdbpolyline.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgecontext.h"

namespace {

// One chain per size, built once: building links each new tangent by a
// search of the list, which is not what is measured.
TqDbPolyline& chainOf(int n) {
    static std::map<int, std::unique_ptr<TqDbPolyline>> chains;
    auto& pl = chains[n];
    if (!pl) {
        pl = std::make_unique<TqDbPolyline>();
        // Added from the far end, so that list order is the reverse of chain order.
        for (int i = n - 1; i >= 0; --i)
            pl->addFixedLine1(ZcGePoint3d(i, (i % 2) * 0.5, 0),
                              ZcGePoint3d(i + 1, ((i + 1) % 2) * 0.5, 0));
    }
    return *pl;
}

// Every segment of the zigzag is as long: a rise of 0.5 over a run of 1.
bool halfTheZigzag(int n, double dist) {
    return std::fabs(dist - n / 2.0 * std::sqrt(1.25)) <= 1e-9 * n;
}

void BM_DistAtParam(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TqDbPolyline& pl = chainOf(n);
    double dist = 0.0;
    for (auto _ : state) {
        if (pl.getDistAtParam(n / 2.0, dist) != Zcad::eOk || !halfTheZigzag(n, dist))
            return state.SkipWithError("the distance is not half the chain's length");
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// The rebuild alone, to tell it from the host polyline's own answer.
void BM_Rebuild(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TqDbPolyline& pl = chainOf(n);
    for (auto _ : state) {
        ZcDbPolyline host;
        pl.getAcPoly(host);
        if (host.numVerts() != unsigned(n + 1))
            return state.SkipWithError("the rebuilt polyline lacks vertices of the chain");
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// The host polyline's own answer on a polyline of as many vertices, for
// comparison: what the element polyline adds is the rebuild above.
void BM_HostPolylineOnly(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ZcDbPolyline host;
    for (int i = 0; i <= n; ++i) host.addVertexAt(i, ZcGePoint2d(i, (i % 2) * 0.5));
    double dist = 0.0;
    for (auto _ : state) {
        if (host.getDistAtParam(n / 2.0, dist) != Zcad::eOk || !halfTheZigzag(n, dist))
            return state.SkipWithError("the distance is not half the polyline's length");
    }
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_DistAtParam)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Rebuild)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HostPolylineOnly)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
