// Filling a cross section point by point as the corridors module does
// (1e3, 1e4 and 1e5 pointAppend, offsets in a scrambled order) and asking its
// elevation on a 1e4-point section. Each read sees the points in ascending
// offset (the first read after the appends is timed with them); each run
// checks the order and the answers.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cmath>

#include "crosssectionbench.h"

namespace {

// A 1e4-point section's list and work arrays pass the allocator's trim
// threshold: between iterations it would hand them back to the system and
// the next fill would pay for fresh pages (in a virtual machine far more than
// the appends themselves). A host's heap stays warm, so this one does too.
const bool kSectionHeapKept = [] {
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    return true;
}();

// The scrambled offset of the i-th append: i * 7919 mod n. Taken as an
// integer remainder: the library's floating remainder of the same numbers
// costs 12 ns at n = 1e3 and 48 ns at n = 1e4 (its long division depends on
// the divisor's bits), which would be counted as the section's growth.
double scrambledOffset(int i, int n) {
    return static_cast<double>(static_cast<long long>(i) * 7919 % n);
}

void BM_PointAppend(benchmark::State& state) {
    crosssectionbench::registerClasses();
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TqDbCrossSection section;
        for (int i = 0; i < n; ++i) section.pointAppend(scrambledOffset(i, n), i);
        // The first read places what the appends left waiting: it is timed.
        benchmark::DoNotOptimize(section.pointAt(0));
        state.PauseTiming();
        // 7919 is a prime: the offsets are 0 .. n - 1, each once.
        if (section.pointCount() != n) state.SkipWithError("points were lost");
        for (int i = 0; i < n; ++i)
            if (section.pointAt(i)->offset() != i)
                state.SkipWithError("the points are out of order");
        state.ResumeTiming();
    }
    state.counters["per append"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Offsets rising, ties among them, as a section is filled from left to
// right: each append passes over nothing, so the time per append should not
// grow with the section.
void BM_PointAppendRising(benchmark::State& state) {
    crosssectionbench::registerClasses();
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TqDbCrossSection section;
        for (int i = 0; i < n; ++i) section.pointAppend(std::floor(i / 3.0), i);
        state.PauseTiming();
        if (section.pointCount() != n) state.SkipWithError("points were lost");
        for (int i = 0; i < n; ++i)
            if (section.pointAt(i)->elevation() != i)
                state.SkipWithError("the points are not in their order");
        state.ResumeTiming();
    }
    state.counters["per append"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ElevationAt(benchmark::State& state) {
    crosssectionbench::registerClasses();
    const int n = 10000;
    TqDbCrossSection section;
    // Elevation 2x + 1: every answer is known.
    for (int i = 0; i < n; ++i) section.pointAppend(i, 2.0 * i + 1.0);
    double offset = 0.37;
    for (auto _ : state) {
        const double elevation = section.elevationAt(offset);
        if (std::fabs(elevation - (2.0 * offset + 1.0)) > 1e-9)
            state.SkipWithError("a wrong elevation");
        offset = std::fmod(offset + 1234.567, n - 1.0);
    }
}

BENCHMARK(BM_PointAppend)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointAppendRising)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElevationAt)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
