// Filing alignments of 1e3 to 1e5 plan elements (tangents and curves
// alternating, the shape of a long road), written and read back through a
// DWG filer. Both run through the elements once, so the time per element
// (the "per element" figure) is meant to stay flat from 1e3 to 1e5. Each run
// checks that the alignment read back holds every element and files to the
// same bytes. No complexity is fitted: the benchmark library crashes fitting
// a family whose every size failed its check, where the failure should be
// reported.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqrsalignmentgenerator.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

// Tangents of 20 between curves of radius 100 bending 0.2 rad left, then
// right, so the chain runs east.
TqDbAlignment& alignmentOf(int n) {
    static std::map<int, std::unique_ptr<TqDbAlignment>> alignments;
    auto& alignment = alignments[n];
    if (alignment) return *alignment;
    alignment = std::make_unique<TqDbAlignment>();
    TqRsAlignmentPlan& plan = alignment->plan();
    ZcGePoint2d at(0, 0);
    double heading = 0;
    bool left = true;
    for (int i = 0; i < n; ++i) {
        if (i % 2 == 0) {
            const ZcGePoint2d end = at + 20 * ZcGeVector2d(std::cos(heading), std::sin(heading));
            plan.append(new TqRsPlanEntityTangent(at, end));
            at = end;
        } else {
            const ZcGeVector2d side = left ? ZcGeVector2d(-std::sin(heading), std::cos(heading))
                                           : ZcGeVector2d(std::sin(heading), -std::cos(heading));
            const ZcGePoint2d centre = at + 100 * side;
            ZcGeVector2d radial = at - centre;
            radial.rotateBy(left ? 0.2 : -0.2);
            const ZcGePoint2d end = centre + radial;
            plan.append(new TqRsPlanEntityCurve(at, centre, end, left ? 0 : 1));
            heading += left ? 0.2 : -0.2;
            at = end;
            left = !left;
        }
    }
    alignment->setStartInternalStation(1000.0);
    alignment->labelSet().append(TqRsAlignmentGenerator::kStationMajor, ZcDbObjectId());
    alignment->labelSet().append(TqRsAlignmentGenerator::kStationMinor, ZcDbObjectId());
    alignment->projectionSourceSetAppend(L"Источники", L"");
    return *alignment;
}

std::vector<std::uint8_t> filedAlignment(const TqDbAlignment& alignment) {
    ZcDbDwgFiler filer;
    alignment.dwgOutFields(&filer);
    return filer.takeBytes();
}

void BM_WriteAlignment(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const TqDbAlignment& alignment = alignmentOf(n);
    if (alignment.plan().count() != n) state.SkipWithError("the plan was not built whole");
    std::size_t bytes = 0;
    for (auto _ : state) {
        ZcDbDwgFiler filer;
        if (alignment.dwgOutFields(&filer) != Zcad::eOk) state.SkipWithError("writing failed");
        bytes = filer.bytes().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["per element"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_ReadAlignment(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<std::uint8_t> bytes = filedAlignment(alignmentOf(n));
    for (auto _ : state) {
        ZcDbDwgFiler filer;
        filer.setBytes(bytes);
        TqDbAlignment read;
        if (read.dwgInFields(&filer) != Zcad::eOk || !filer.atEnd()) {
            state.SkipWithError("reading failed");
            break;
        }
        if (read.plan().count() != n || read.labelSet().count() != 2 ||
            read.projectionSourceSetCount() != 1) {
            state.SkipWithError("the alignment read back is not the one written");
            break;
        }
        benchmark::DoNotOptimize(read.plan().length());
    }
    // Once outside the timing: the read alignment files to the same bytes.
    ZcDbDwgFiler filer;
    filer.setBytes(bytes);
    TqDbAlignment again;
    again.dwgInFields(&filer);
    if (filedAlignment(again) != bytes) state.SkipWithError("a read alignment files otherwise");
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["per element"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_WriteAlignment)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAlignment)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
