// Windows added to one building, 1e2 to 1e4 of them.
//
// BuildingApertures: a closed rectangle of 40 vertices (ten a side, the
// sides straight through the vertices between the corners) whose walls are
// long enough for N windows of 1.0 every 2.5 along the wall axis; one run
// makes the building and adds the N windows in a scattered order, each one
// checked against the windows near its ends rather than measured against
// every window already in the wall. Some windows span a vertex where the
// wall runs straight, none a corner. The figure is the time per window
// added: it is meant to stay flat as the windows grow. Every run checks
// that each window was taken and that a window put on one already there,
// or over a corner, is refused.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "tqsiteplanobjects/tqdbbuilding.h"
#include "zrx/db/zdbpolyline.h"

namespace {

constexpr double kSpacing = 2.5;
constexpr double kWindow = 1.0;
constexpr int kVerticesPerSide = 10;

// The rectangle for n windows: its sides take n/4 places each.
void makeOutline(ZcDbPolyline& outline, int windows) {
    const double side = kSpacing * windows / 4.0;
    const ZcGePoint2d corners[5] = {{0, 0}, {side, 0}, {side, side}, {0, side}, {0, 0}};
    unsigned v = 0;
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < kVerticesPerSide; ++k) {
            const double t = static_cast<double>(k) / kVerticesPerSide;
            outline.addVertexAt(v++,
                                ZcGePoint2d(corners[s].x + (corners[s + 1].x - corners[s].x) * t,
                                            corners[s].y + (corners[s + 1].y - corners[s].y) * t));
        }
    outline.setClosed(true);
}

ZcCmColor byLayer() {
    ZcCmColor c;
    c.setColorIndex(256);
    return c;
}

int addWindow(TqDbBuilding& b, const ZcGePoint3d& at) {
    return b.addAperture(at, at, kWindow, TqDbBuilding::kApertureCenter, 0.4, 0.05, 2.0, byLayer(),
                         byLayer(), 1.5, 0.0, 0.0, 0.3, 0, 0, 0);
}

// The places of the windows, in the order they are added: place k lies
// (k + 1/2) spacings along the wall; they are visited with a stride prime
// to their number.
std::vector<ZcGePoint3d> placesFor(const ZcDbPolyline& outline, int windows) {
    std::vector<ZcGePoint3d> places(static_cast<std::size_t>(windows));
    for (int i = 0; i < windows; ++i) {
        const long long k = (static_cast<long long>(i) * 7919) % windows;
        outline.getPointAtDist((k + 0.5) * kSpacing, places[static_cast<std::size_t>(i)]);
    }
    return places;
}

void BM_BuildingApertures(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ZcDbPolyline outline;
    makeOutline(outline, n);
    const std::vector<ZcGePoint3d> places = placesFor(outline, n);
    const double side = kSpacing * n / 4.0;
    for (auto _ : state) {
        TqDbBuilding b;
        b.setPolyline(outline);
        b.setJustLine(TqDbBuilding::kJustLineAxis);
        b.setHouseWidth(0.3);
        int taken = 0;
        for (const ZcGePoint3d& at : places) taken += addWindow(b, at);
        // On a window already there, beside one so that they overlap, over a corner.
        const int refused =
            addWindow(b, places[0]) + addWindow(b, places[n / 2] + ZcGeVector3d(0.4, 0, 0)) +
            addWindow(b, ZcGePoint3d(side, 0, 0)) + addWindow(b, ZcGePoint3d(0, side, 0));
        benchmark::DoNotOptimize(taken);
        if (taken != n || refused != 0 || b.apertureCount() != n) {
            state.SkipWithError("a window in a free place was refused, or a clashing one taken");
            break;
        }
    }
    state.counters["per_window"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
    state.SetComplexityN(n);
}

}  // namespace

BENCHMARK(BM_BuildingApertures)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
