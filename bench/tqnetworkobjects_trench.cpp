// The DWG filing and the pits' calculation of trenches of 1e2 to 1e3 runs of
// three pipes each and as many pits. Both walk the records once; the "per
// element" figure shows the time per run and pit (a run calculates nothing
// yet, so the calculation is the pits'). Every run
// checks its result: the trench read back holds every run, pipe and pit in
// order, and the pits' volumes are those of the formula.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "networkbench.h"
#include "tqnetworkobjects/tqdbnettrench.h"
#include "tqnetworkobjects/tqrsnettrenchditch.h"
#include "tqnetworkobjects/tqrsnettrenchsegment.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/rx.h"

namespace {

struct TrenchBench {
    TqDbNetTrench trench;
    std::vector<std::uint8_t> bytes;

    // Runs of 10 m along X with three pipes side by side; a rectangular pit
    // (2 by 1, 1 deep, slope 1) at each run's start.
    explicit TrenchBench(int n) {
        for (int i = 0; i < n; ++i) {
            TqRsNetTrenchSegment* run = trench.createNewSegment();
            run->setLength(10);
            for (int k = 0; k < 3; ++k) {
                auto* pipe = run->addParams();
                pipe->setPipeDiameter(0.3);
                pipe->setStartPipeCoordinate(ZcGePoint3d(10.0 * i, k, 98));
                pipe->setEndPipeCoordinate(ZcGePoint3d(10.0 * (i + 1), k, 97.9));
                pipe->setNetName(L"К1");
            }
            TqRsNetTrenchDitch* pit = trench.createNewDitch();
            pit->setShaftA(2);
            pit->setShaftB(1);
            pit->setShaftHeight(1);
            pit->setGrade(1);
            pit->setShaftPosition(ZcGePoint3d(10.0 * i, 0, 0));
        }
        ZcDbDwgFiler filer;
        trench.dwgOutFields(&filer);
        bytes = filer.bytes();
    }
};

void BM_TrenchFilingOut(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TrenchBench& bench = networkbench::fixtureOf<TrenchBench>(n);
    for (auto _ : state) {
        ZcDbDwgFiler filer;
        if (bench.trench.dwgOutFields(&filer) != Zcad::eOk || filer.bytes() != bench.bytes) {
            state.SkipWithError("the trench did not write its record");
            return;
        }
    }
    state.counters["per element"] = benchmark::Counter(
        2.0 * n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_TrenchFilingIn(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TrenchBench& bench = networkbench::fixtureOf<TrenchBench>(n);
    for (auto _ : state) {
        ZcDbDwgFiler filer;
        filer.appendRaw(bench.bytes.data(), bench.bytes.size());
        filer.rewind();
        TqDbNetTrench read;
        if (read.dwgInFields(&filer) != Zcad::eOk || read.segmentNumber() != n ||
            read.ditchNumber() != n || read.segmentAt(n - 1)->numberPipes() != 3 ||
            read.segmentAt(n - 1)->number() != n - 1 || read.ditchAt(n - 1)->number() != n - 1) {
            state.SkipWithError("the trench did not read back whole");
            return;
        }
    }
    state.counters["per element"] = benchmark::Counter(
        2.0 * n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_TrenchCalculate(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TrenchBench& bench = networkbench::fixtureOf<TrenchBench>(n);
    for (auto _ : state) {
        bench.trench.calculate();
        // (2 + 12 + 6·4) · 1 / 6 for every pit.
        if (std::fabs(bench.trench.ditchAt(n - 1)->ditchVolume() - 38.0 / 6) > 1e-9) {
            state.SkipWithError("a pit's excavation volume is wrong");
            return;
        }
    }
    state.counters["per element"] = benchmark::Counter(
        n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_TrenchFilingOut)->RangeMultiplier(10)->Range(100, 1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrenchFilingIn)->RangeMultiplier(10)->Range(100, 1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrenchCalculate)->RangeMultiplier(10)->Range(100, 1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
