// The grading calculation on footprints of 1e2 to 1e4 samples: a crest of
// straight legs every 10 units, sampled every unit, cut 2 wide to a distance.
// The time per sample (the "per sample" figure, and the fitted complexity) is
// meant to stay near flat. Every run checks its answer: one cut daylight of a
// point per sample, each 2 out and 2 / 1.5 up from the crest.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "tqsurfaceobjects/tqdbgradenew.h"
#include "zrx/ge/zcgepolyline3d.h"

namespace {

std::unique_ptr<TqDbGradeNew> gradingOf(int samples) {
    auto grade = std::make_unique<TqDbGradeNew>();
    TqDb3dPolyline* footprint = grade->footprint();
    const int legs = samples / 10;
    for (int i = 0; i <= legs; ++i) footprint->addVertexAt(i, ZcGePoint3d(10.0 * i, 0.0, 100.0));
    grade->resetInternalArrays();
    grade->updateCornerType();
    grade->setStepLine(1.0);
    grade->setGradeTarget(TqDbGradeNew::kTargetDistance);
    grade->setTargetDistanceType(TqDbGradeNew::kDistanceCut);
    grade->setTargetDistance(2.0);
    return grade;
}

void BM_Calculate(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto grade = gradingOf(n);
    const int expected = (n / 10) * 11;
    for (auto _ : state) {
        grade->calculate();
        if (grade->cutDaylights().length() != 1 ||
            grade->cutDaylights()[0]->numFitPoints() < expected - n / 10) {
            state.SkipWithError("the daylight line is not whole");
            break;
        }
        const ZcGePolyline3d& daylight = *grade->cutDaylights()[0];
        const ZcGePoint3d last = daylight.fitPointAt(daylight.numFitPoints() - 1);
        if (std::fabs(last.y + 2.0) > 1e-9 || std::fabs(last.z - (100.0 + 2.0 / 1.5)) > 1e-9) {
            state.SkipWithError("a daylight point off its place");
            break;
        }
        benchmark::DoNotOptimize(grade->cutProjections().length());
    }
    state.SetComplexityN(n);
    state.counters["per sample"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_Calculate)->RangeMultiplier(10)->Range(100, 10000)->Complexity();

}  // namespace

BENCHMARK_MAIN();
