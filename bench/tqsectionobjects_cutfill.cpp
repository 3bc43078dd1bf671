// Cut and fill between a design and a ground section of 1e2 to 1e4 points
// each that cross at almost every segment. The crossings are found by a
// sweep along the offsets, so the time grows about linearly; each run checks
// that fill minus cut is the signed area between the sections.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>

#include "crosssectionbench.h"

namespace {

// Design: a zigzag 100 +- 1 over offsets 0..n-1; ground: flat 100.2. The
// signed area is the zigzag's mean offset times the width.
struct Pair {
    TqDbCrossSection design, ground;
    double signedArea = 0.0;
    explicit Pair(int n) {
        crosssectionbench::registerClasses();
        for (int i = 0; i < n; ++i) design.pointAppend(i, 100.0 + (i % 2 == 0 ? 1.0 : -1.0));
        for (int i = 0; i < n; i += 7) ground.pointAppend(i, 100.2);
        ground.pointAppend(n - 1, 100.2);
        // Each segment's mean elevation is 100, 0.2 below the ground.
        signedArea = -0.2 * (n - 1);
    }
};

Pair& pairOf(int n) {
    static std::map<int, std::unique_ptr<Pair>> pairs;
    auto& pair = pairs[n];
    if (!pair) pair = std::make_unique<Pair>(n);
    return *pair;
}

void BM_VolumeArea(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Pair& pair = pairOf(n);
    for (auto _ : state) {
        double fill = 0, cut = 0;
        if (!pair.design.getVolumeArea(&pair.ground, fill, cut, nullptr, nullptr))
            state.SkipWithError("no areas");
        if (std::fabs(fill - cut - pair.signedArea) > 1e-6 * n)
            state.SkipWithError("fill minus cut is not the signed area");
    }
    state.SetComplexityN(n);
}

BENCHMARK(BM_VolumeArea)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
