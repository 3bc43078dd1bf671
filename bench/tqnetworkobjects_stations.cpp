// Station questions on networks of 1e2 to 1e4 vertices: the station of a
// point, the station at a distance and the distance at a station. The
// network keeps its working polyline and its measures between queries, so
// a query is meant to cost a few microseconds whatever the size. The
// "Rebuilt" runs answer the station of a point the way every query did
// before, building the working polyline afresh, for the figure to compare.
// Every run checks its station against the plan length of the zigzag.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>

#include "tqnetworkobjects/tqdbnet.h"
#include "tqobjects/tqdb3dpolyline.h"

namespace {

constexpr double kStart = 500.0;

// Vertices every 10 along X, zigzagging by 3: every span is sqrt(109) long.
TqDbNet& networkOf(int n) {
    static std::map<int, std::unique_ptr<TqDbNet>> networks;
    auto& net = networks[n];
    if (net) return *net;
    net = std::make_unique<TqDbNet>();
    for (int i = 0; i < n; ++i)
        net->addVertexAt(i, ZcGePoint2d(10.0 * i, (i % 2) * 3.0), TqDbVertex::kVertex, i);
    net->setStartStation(kStart);
    net->setStationOrder(0);
    return *net;
}

// A point on span k at the fraction, and its plan distance from the start.
ZcGePoint3d pointOnSpan(int k, double fraction) {
    const double y0 = (k % 2) * 3.0, y1 = ((k + 1) % 2) * 3.0;
    return ZcGePoint3d(10.0 * k + 10.0 * fraction, y0 + (y1 - y0) * fraction, 0.0);
}
double distOnSpan(int k, double fraction) {
    return (k + fraction) * std::sqrt(109.0);
}

// Spans spread over the whole network, visited in turn.
template <typename Query>
void onSpans(benchmark::State& state, Query&& query, const char* failure) {
    const int n = static_cast<int>(state.range(0));
    const TqDbNet& net = networkOf(n);
    if (net.numVerts() != n) {
        state.SkipWithError("the network was not built whole");
        return;
    }
    int k = 0;
    for (auto _ : state) {
        const int span = static_cast<int>((k * 7919LL) % (n - 1));
        const double fraction = 0.1 + 0.1 * (k % 8);
        ++k;
        if (!query(net, span, fraction)) {
            state.SkipWithError(failure);
            break;
        }
    }
    state.SetComplexityN(n);
}

bool near(double a, double b) {
    return std::fabs(a - b) <= 1e-7 * (1 + std::fabs(b));
}

void BM_StationOfPoint(benchmark::State& state) {
    onSpans(
        state,
        [](const TqDbNet& net, int span, double fraction) {
            const double s = net.station(pointOnSpan(span, fraction));
            benchmark::DoNotOptimize(s);
            return near(s, kStart + distOnSpan(span, fraction));
        },
        "a station off the plan length");
}

void BM_StationAtDist(benchmark::State& state) {
    onSpans(
        state,
        [](const TqDbNet& net, int span, double fraction) {
            double s = 0.0;
            const bool ok = net.getStationAtDist(distOnSpan(span, fraction), s) == 1;
            benchmark::DoNotOptimize(s);
            return ok && near(s, kStart + distOnSpan(span, fraction));
        },
        "a station off its distance");
}

void BM_DistAtStation(benchmark::State& state) {
    onSpans(
        state,
        [](const TqDbNet& net, int span, double fraction) {
            double d = 0.0;
            const bool ok = net.getDistAtStation(kStart + distOnSpan(span, fraction), d) == 1;
            benchmark::DoNotOptimize(d);
            return ok && near(d, distOnSpan(span, fraction));
        },
        "a distance off its station");
}

// The former cost: the working polyline built and measured for the query.
void BM_StationOfPointRebuilt(benchmark::State& state) {
    onSpans(
        state,
        [](const TqDbNet& net, int span, double fraction) {
            TqDb3dPolyline working;
            double dist = 0.0;
            const bool ok = net.get3dPolyline(working, nullptr, nullptr) == 1 &&
                            working.getDistAtPoint(pointOnSpan(span, fraction), dist) == Zcad::eOk;
            benchmark::DoNotOptimize(dist);
            return ok && near(dist, distOnSpan(span, fraction));
        },
        "a distance off the plan length");
}

// The network built vertex by vertex at its end, as a drawing's sewer is
// drawn: the cost per vertex should not grow with the network. Every build
// is checked whole and of the zigzag's plan length.
void BM_BuildByVertex(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TqDbNet net;
        for (int i = 0; i < n; ++i)
            net.addVertexAt(i, ZcGePoint2d(10.0 * i, (i % 2) * 3.0), TqDbVertex::kVertex, i);
        double length = 0.0;
        if (net.numVerts() != n || net.getDistAtParam(n - 1, length) != Zcad::eOk ||
            !near(length, distOnSpan(n - 1, 0.0))) {
            state.SkipWithError("the network was not built whole");
            break;
        }
    }
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_BuildByVertex)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_StationOfPoint)->RangeMultiplier(10)->Range(100, 10000)->Complexity();
BENCHMARK(BM_StationAtDist)->RangeMultiplier(10)->Range(100, 10000)->Complexity();
BENCHMARK(BM_DistAtStation)->RangeMultiplier(10)->Range(100, 10000)->Complexity();
BENCHMARK(BM_StationOfPointRebuilt)->RangeMultiplier(10)->Range(100, 10000)->Complexity();

BENCHMARK_MAIN();
