// The DWG filing and the calculation of trenches of 1e2 to 1e3 runs of
// three pipes each and as many pits, and one section outline over 2 to 50
// pipes (the time "per pipe" is meant to stay about flat: a candidate point
// is tested only against the trapezoids whose extents it meets). Filing and
// calculation walk the records once; the "per element"
// figure shows the time per run and pit. Every run checks its result: the
// trench read back holds every run, pipe and pit in order, the runs' and
// pits' volumes are those of the prisms computed by hand, and the outline
// over pipes side by side is one trapezoid.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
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

// The filing fixture's trench with ground and clearances, calculated apart
// from it so that the filed bytes stay those of the uncalculated trench.
struct TrenchCalculateBench : TrenchBench {
    // Pipes 1 apart, D 0.3 with clearance 0.35: one bottom 3 wide; ground
    // at 100.
    explicit TrenchCalculateBench(int n) : TrenchBench(n) {
        for (int i = 0; i < n; ++i) {
            TqRsNetTrenchSegment* run = trench.segmentAt(i);
            for (int k = 0; k < 3; ++k) {
                auto* pipe = run->params(k);
                pipe->setWorkZone(0.35);
                pipe->setStartElevation(100);
                pipe->setEndElevation(100);
            }
        }
    }
};

void BM_TrenchCalculate(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TrenchCalculateBench& bench = networkbench::fixtureOf<TrenchCalculateBench>(n);
    // Sections 2 and 2.1 deep at slope 2: (3 + 5) / 2 · 2 and (3 + 5.1) / 2
    // · 2.1, over 10.
    const double runVolume = (8.0 + 8.505) / 2 * 10;
    for (auto _ : state) {
        bench.trench.calculate();
        // (2 + 12 + 6·4) · 1 / 6 for every pit.
        if (std::fabs(bench.trench.ditchAt(n - 1)->ditchVolume() - 38.0 / 6) > 1e-9 ||
            std::fabs(bench.trench.segmentAt(n - 1)->trenchVolume() - runVolume) > 1e-9) {
            state.SkipWithError("a pit's or a run's excavation volume is wrong");
            return;
        }
    }
    state.counters["per element"] = benchmark::Counter(
        n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_TrenchSections(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    networkbench::openDrawing();
    TqDbNetTrench trench;
    const TqRsNetTrenchSegment* run = trench.createNewSegment();
    // Pipes 1 apart at one level, each bottom 1 wide: one bottom n wide.
    ZcArray<double> ground, diameters, clearances;
    ZcGePoint2dArray points;
    for (int i = 0; i < n; ++i) {
        ground.append(100);
        points.append(ZcGePoint2d(i, 98));
        diameters.append(0.3);
        clearances.append(0.35);
    }
    for (auto _ : state) {
        std::unique_ptr<ZcDbPolyline> outline(
            run->calculateSections(ground, points, diameters, clearances));
        ZcGePoint2d left, right;
        if (outline->numVerts() != 5 || outline->getPointAt(1, left) != Zcad::eOk ||
            outline->getPointAt(2, right) != Zcad::eOk || std::fabs(right.x - left.x - n) > 1e-9) {
            state.SkipWithError("the outline is not one trapezoid");
            return;
        }
    }
    state.counters["per pipe"] = benchmark::Counter(
        n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_TrenchFilingOut)->RangeMultiplier(10)->Range(100, 1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrenchFilingIn)->RangeMultiplier(10)->Range(100, 1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrenchCalculate)->RangeMultiplier(10)->Range(100, 1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrenchSections)->Arg(2)->Arg(5)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
