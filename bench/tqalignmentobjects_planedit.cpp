// Rebuilding alignment plans of 1e2, 1e3 and 1e4 points of intersection
// from their PI records: a zigzag route with a curve of radius 20 filleted
// anew at every inner PI. The rebuild walks the records once and fillets
// each corner once, so the time per PI ("per PI", and the fitted
// complexity) is meant to stay flat. Each run checks that the rebuilt plan
// has a tangent and a curve per corner and the length it had before.
#include <benchmark/benchmark.h>

#include <cmath>

#include "alignmentbench.h"

namespace {

struct PlanEditBench {
    ZcApDocument* doc = nullptr;
    alignmentbench::Alignment* alignment = nullptr;
    // The records of the curved plan, rebuilt into the same plan.
    ZcArray<TqRsAlignmentPlan::PIInfo> records;
    bool built = false;

    explicit PlanEditBench(int pis) {
        const ZcDbObjectId styleId = alignmentbench::openDocument(doc);
        alignment = new alignmentbench::Alignment();
        alignment->setStyleId(styleId);
        built = alignmentbench::buildZigzag(*alignment, pis, records);
    }
    ~PlanEditBench() {
        delete alignment;
        zcDocManager->closeAll();
    }
};

void BM_RebuildPlanFromPIs(benchmark::State& state) {
    const int pis = static_cast<int>(state.range(0));
    PlanEditBench bench(pis);
    if (!bench.built) return state.SkipWithError("the curves could not be filleted");
    const double length = bench.alignment->plan().length();
    for (auto _ : state) {
        if (!bench.alignment->calculatePlan(bench.records))
            return state.SkipWithError("the plan was not rebuilt");
    }
    const TqRsAlignmentPlan& plan = bench.alignment->plan();
    if (plan.count() != 2 * pis + 1) return state.SkipWithError("a corner lost its curve");
    for (int i = 0; i < plan.count(); ++i)
        if (plan.at(i)->type() != (i % 2 ? TqSt::kPlanEntityCurve : TqSt::kPlanEntityTangent))
            return state.SkipWithError("the elements do not alternate");
    if (std::fabs(plan.length() - length) > 1e-6 * length)
        return state.SkipWithError("the rebuilt plan's length changed");
    state.SetComplexityN(pis);
    state.SetItemsProcessed(state.iterations() * pis);
    state.counters["per PI"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * pis,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_RebuildPlanFromPIs)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->MinTime(0.5)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
