// The duplicate marks of a point set (what removing the duplicates of a
// survey runs) at 10^4 to 10^6 points: a surveyed grid, a thousand points to
// each x at a million, and random points in random order, each with one
// point in a hundred read a second time within the tolerance, and the random
// ones with a few blanking points far out. The time per point should stay
// nearly flat as the point count grows a hundredfold.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

#include "tqmathematicsnative/tqmathematicsnative.h"

namespace {

constexpr double kTolerance = 0.001;

struct Survey {
    std::vector<double> buf;  // x, y, z
    int first = 0;            // points before this one are the first readings
};

void addPoint(Survey& s, double x, double y) {
    s.buf.insert(s.buf.end(), {x, y, 100 + 0.01 * (x - 500000)});
}

// A second reading of every hundredth point, 0.6 of the tolerance away, after
// all the others.
void readAgain(Survey& s) {
    s.first = int(s.buf.size() / 3);
    for (int i = 0; i < s.first; i += 100) {
        const double a = 0.37 * i;
        addPoint(s, s.buf[3 * size_t(i)] + 0.6 * kTolerance * std::cos(a),
                 s.buf[3 * size_t(i) + 1] + 0.6 * kTolerance * std::sin(a));
    }
}

// A side-by-side grid 1 m apart in map coordinates, row by row.
Survey grid(int n) {
    Survey s;
    const int side = int(std::lround(std::sqrt(double(n))));
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j) addPoint(s, 500000.0 + i, 6000000.0 + j);
    readAgain(s);
    return s;
}

// One point at random within each 1 m cell of the grid's square (so no two
// are within the tolerance), in random order.
Survey scatteredFirst(int n) {
    Survey s;
    const int side = int(std::lround(std::sqrt(double(n))));
    std::vector<int> cells(size_t(side) * side);
    std::iota(cells.begin(), cells.end(), 0);
    std::mt19937_64 rng(17);
    std::shuffle(cells.begin(), cells.end(), rng);
    std::uniform_real_distribution<double> u(0.1, 0.9);
    for (int c : cells) addPoint(s, 500000.0 + c / side + u(rng), 6000000.0 + c % side + u(rng));
    return s;
}

Survey scattered(int n) {
    Survey s = scatteredFirst(n);
    readAgain(s);
    return s;
}

// The scattered points with a few blanking (1.70141e38) and "no data" (-1e30)
// points among them, none repeated.
Survey blanked(int n) {
    Survey s = scatteredFirst(n);
    const double far[][2] = {{1.70141e38, 1.70141e38}, {-1e30, -1e30}, {1.70141e38, 6e6}};
    for (int k = 0; k < 3; ++k) {
        // One past a quarter: every hundredth point is read again.
        const size_t at = 3 * (size_t(k + 1) * s.buf.size() / 3 / 4 + 1);
        s.buf[at] = far[k][0];
        s.buf[at + 1] = far[k][1];
    }
    readAgain(s);
    return s;
}

void markDuplicates(benchmark::State& state, Survey (*make)(int)) {
    Survey s = make(int(state.range(0)));
    int count = int(s.buf.size() / 3), stride = 3, xc = 1, yc = 2, marked = 0;
    double tol = kTolerance;
    std::vector<char> marks(static_cast<size_t>(count));
    std::vector<int> work(static_cast<size_t>(count));
    for (auto _ : state) {
        std::fill(marks.begin(), marks.end(), 0);
        marked =
            TQ_II_DENT(s.buf.data(), &stride, &xc, &yc, &count, &tol, marks.data(), work.data());
        benchmark::DoNotOptimize(marks.data());
    }
    // Exactly the second readings are marked.
    bool right = marked == count - s.first;
    for (int i = 0; i < count && right; ++i) right = (marks[size_t(i)] == -9) == (i >= s.first);
    if (!right) state.SkipWithError("not the second readings marked");
    state.counters["points"] = count;
    state.counters["time_per_point"] = benchmark::Counter(
        double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_MarkDuplicatesGrid(benchmark::State& state) {
    markDuplicates(state, grid);
}

void BM_MarkDuplicatesScattered(benchmark::State& state) {
    markDuplicates(state, scattered);
}

void BM_MarkDuplicatesBlanked(benchmark::State& state) {
    markDuplicates(state, blanked);
}

BENCHMARK(BM_MarkDuplicatesGrid)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkDuplicatesScattered)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkDuplicatesBlanked)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
