// The plan drawing of networks of 1e2 to 1e4 vertices: every fourth node a
// well, the name written on every twentieth span and a break on every
// tenth. One drawing builds one working polyline and one map of its
// network vertices, so the time per vertex (the "per vertex" figure, and
// the fitted complexity) is meant to stay flat and under 20 µs. Every run
// checks what it drew: one circle a well, one text an inscription, and one
// piece of line a span, a break and an inscription each.
#include <benchmark/benchmark.h>

#include "headless/recordingworlddraw.h"
#include "networkbench.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbshaft.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/rx.h"

namespace {

struct NetworkDrawBench {
    int wells = 0;
    int inscriptions = 0;
    int breaks = 0;
    TqDbNet net;

    // Vertices every 10 along X, zigzagging by 3; nodes 1, 5, 9, … wells.
    explicit NetworkDrawBench(int n) {
        net.setTypeNet(L"К1");
        for (int i = 0; i < n; ++i)
            net.addVertexAt(i, ZcGePoint2d(10.0 * i, (i % 2) * 3.0), TqDbVertex::kVertex, i);
        for (int i = 0; i < n; ++i) {
            net.setZInVertex(i, 100.0 - 0.01 * i);
            if (i % 4 == 1 && net.addShaft(i, TqDbVertex::kShaft)) ++wells;
        }
        // Names in the middle of spans 2, 22, 42 … (between plain nodes),
        // breaks on spans 3, 13, 23 ….
        for (int k = 2; k + 1 < n; k += 20) {
            ZcGePoint3d middle;
            if (net.getPointAtParam(k + 0.5, middle) == Zcad::eOk && net.addInscription(middle))
                ++inscriptions;
        }
        for (int k = 3; k + 1 < n; k += 10)
            if (net.addBreakOfNet(k + 0.4, k + 0.6)) ++breaks;
    }
};

// What a drawing must show; false with the reason set on the state.
bool drewAll(benchmark::State& state, const tqheadless::RecordingWorldDraw& draw,
             const NetworkDrawBench& bench, int n) {
    std::size_t circles = 0, pieces = 0;
    for (const auto& p : draw.ofKind(tqheadless::RecordedPrimitive::Kind::kPline)) {
        if (p.closed)
            ++circles;
        else
            ++pieces;
    }
    const std::size_t texts = draw.count(tqheadless::RecordedPrimitive::Kind::kText);
    if (circles != static_cast<std::size_t>(bench.wells) ||
        texts != static_cast<std::size_t>(bench.inscriptions) ||
        pieces != static_cast<std::size_t>(n - 1 + bench.breaks + bench.inscriptions)) {
        state.SkipWithError("the drawing lacks a well, a name or a piece of line");
        return false;
    }
    return true;
}

void BM_DrawPlan(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    NetworkDrawBench& bench = networkbench::fixtureOf<NetworkDrawBench>(n);
    if (bench.net.numVerts() != n || bench.wells != (n + 2) / 4) {
        state.SkipWithError("the network was not built whole");
        return;
    }
    for (auto _ : state) {
        tqheadless::RecordingWorldDraw draw;
        bench.net.draw2d(&draw);
        state.PauseTiming();
        const bool ok = drewAll(state, draw, bench, n);
        state.ResumeTiming();
        if (!ok) break;
    }
    state.SetComplexityN(n);
    state.counters["per vertex"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_DrawPlan)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();
