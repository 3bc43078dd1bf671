// Splitting and offsetting alignments of about 1e3 and 1e4 plan elements:
// a zigzag route of straights with a curve of radius 20 at every inner
// point of intersection. A split copies every element once into its piece
// and an offset makes one parallel element per element, so the time per
// element ("per element", and the fitted complexity) is meant to stay flat.
// Each run checks the pieces' count and total length, and that the offset
// has one element per element and stays 10 from the source.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "alignmentbench.h"

namespace {

struct SplitBench {
    ZcApDocument* doc = nullptr;
    std::unique_ptr<alignmentbench::Alignment> alignment;
    bool built = false;

    // About `elements` elements: a straight and a curve per corner.
    explicit SplitBench(int elements) {
        const ZcDbObjectId styleId = alignmentbench::openDocument(doc);
        alignment = std::make_unique<alignmentbench::Alignment>();
        alignment->setStyleId(styleId);
        ZcArray<TqRsAlignmentPlan::PIInfo> records;
        built = alignmentbench::buildZigzag(*alignment, elements / 2, records);
    }
    ~SplitBench() {
        alignment.reset();
        zcDocManager->closeAll();
    }
};

void setPerElement(benchmark::State& state, int elements) {
    state.SetComplexityN(elements);
    state.SetItemsProcessed(state.iterations() * elements);
    state.counters["per element"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * elements,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SplitAlignment(benchmark::State& state) {
    SplitBench bench(static_cast<int>(state.range(0)));
    if (!bench.built) return state.SkipWithError("the curves could not be filleted");
    const TqRsAlignmentPlan& plan = bench.alignment->plan();
    const int n = plan.count();
    // Ten cuts, each inside an element.
    ZcArray<double> params;
    for (int k = 1; k <= 10; ++k) params.append(std::floor(n * k / 11.0) + 0.5);
    ZcArray<TqDbAlignment*> pieces;
    for (auto _ : state) {
        if (bench.alignment->getAlignmentSplitCurves(params, pieces) != Zcad::eOk)
            return state.SkipWithError("the split failed");
        double length = 0;
        int elements = 0;
        for (int i = 0; i < pieces.length(); ++i) {
            length += pieces[i]->plan().length();
            elements += pieces[i]->plan().count();
            delete pieces[i];
        }
        if (pieces.length() != 11 || elements != n + 10 ||
            std::fabs(length - plan.length()) > 1e-6 * plan.length())
            return state.SkipWithError("the pieces do not make up the alignment");
    }
    setPerElement(state, n);
}

void BM_OffsetAlignment(benchmark::State& state) {
    SplitBench bench(static_cast<int>(state.range(0)));
    if (!bench.built) return state.SkipWithError("the curves could not be filleted");
    const TqRsAlignmentPlan& plan = bench.alignment->plan();
    const int n = plan.count();
    for (auto _ : state) {
        TqDbAlignment* offset = nullptr;
        if (bench.alignment->getAlignmentOffsetCurves(10.0, offset) != Zcad::eOk || !offset)
            return state.SkipWithError("the offset failed");
        const std::unique_ptr<TqDbAlignment> owned(offset);
        if (offset->plan().count() != n) return state.SkipWithError("the offset lost elements");
        // A point in the middle of the offset lies 10 to the right.
        const ZcGePoint2d middle = offset->plan().pointLocation(offset->plan().length() / 2, 0);
        double station = 0, side = 0;
        plan.stationOffset(middle, station, side);
        if (std::fabs(side - 10.0) > 1e-6) return state.SkipWithError("the offset is not at 10");
    }
    setPerElement(state, n);
}

BENCHMARK(BM_SplitAlignment)
    ->Arg(1000)
    ->Arg(10000)
    ->MinTime(0.5)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_OffsetAlignment)
    ->Arg(1000)
    ->Arg(10000)
    ->MinTime(0.5)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
