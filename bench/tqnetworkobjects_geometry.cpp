// Networks of 1e2 to 1e4 vertices, every fourth node a well whose pipes
// attach a unit away from its centre, asked for a point, a stored elevation
// and a parameter conversion on their last span. Each query builds the
// working polyline once and walks it, so the time per vertex (the "per
// vertex" figure, and the fitted complexity) is meant to stay flat and
// under a microsecond. Every run checks its answers against the last span's
// straight course and its linear elevations.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>

#include "internal/tqntnetaccess.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbshaft.h"

namespace {

// A well whose pipes attach one unit before and after its centre along X.
class BenchWell : public TqDbShaft {
public:
    using TqDbShaft::TqDbShaft;
    ZcGePoint3d pointConnectSegment(int side) override {
        ZcGePoint3d p = coordinate3d();
        p.x += side ? 1.0 : -1.0;
        return p;
    }
};

// Vertices every 10 along X, zigzagging by 3; the pipe falls 0.01 per
// vertex. Nodes 1, 5, 9, ... are wells; the last span (n - 2 to n - 1) is
// between plain nodes when n is a multiple of 4.
TqDbNet& networkOf(int n) {
    static std::map<int, std::unique_ptr<TqDbNet>> networks;
    auto& net = networks[n];
    if (net) return *net;
    net = std::make_unique<TqDbNet>();
    for (int i = 0; i < n; ++i)
        net->addVertexAt(i, ZcGePoint2d(10.0 * i, (i % 2) * 3.0), TqDbVertex::kVertex, i);
    for (int i = 0; i < n; ++i) {
        net->setZInVertex(i, 100.0 - 0.01 * i);
        if (i % 4 == 1) {
            auto* well = new BenchWell(net.get());
            well->setId(i);
            TqNtNetAccess::replaceVertex(*net, i, well);
        }
    }
    return *net;
}

void perVertex(benchmark::State& state, int n) {
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["per vertex"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The plan point and stored elevation on the last span at the fraction.
ZcGePoint3d expectedOnLastSpan(int n, double fraction) {
    const double y0 = ((n - 2) % 2) * 3.0, y1 = ((n - 1) % 2) * 3.0;
    const double z0 = 100.0 - 0.01 * (n - 2), z1 = 100.0 - 0.01 * (n - 1);
    return ZcGePoint3d(10.0 * (n - 2) + 10.0 * fraction, y0 + (y1 - y0) * fraction,
                       z0 + (z1 - z0) * fraction);
}

bool builtWhole(benchmark::State& state, const TqDbNet& net, int n) {
    TqDb3dPolyline working;
    // Every well but one at an end adds its two connection points.
    const int wells = (n + 2) / 4;
    if (net.numVerts() != n || net.get3dPolyline(working, nullptr, nullptr) != 0 ||
        static_cast<int>(working.numVerts()) != n + 2 * wells) {
        state.SkipWithError("the network was not built whole");
        return false;
    }
    return true;
}

// Runs the query at eight places of the last span; it answers whether its
// result matches the expected point there.
template <typename Query>
void onLastSpan(benchmark::State& state, Query&& query, const char* failure) {
    const int n = static_cast<int>(state.range(0));
    const TqDbNet& net = networkOf(n);
    if (!builtWhole(state, net, n)) return;
    int k = 0;
    for (auto _ : state) {
        const double fraction = 0.1 + 0.1 * (k++ % 8);
        if (!query(net, n - 2 + fraction, expectedOnLastSpan(n, fraction))) {
            state.SkipWithError(failure);
            break;
        }
    }
    perVertex(state, n);
}

void BM_PointAtParam(benchmark::State& state) {
    onLastSpan(
        state,
        [](const TqDbNet& net, double param, const ZcGePoint3d& expected) {
            ZcGePoint3d point;
            const bool ok = net.getPointAtParam(param, point) == Zcad::eOk &&
                            point.distanceTo(expected) <= 1e-9;
            benchmark::DoNotOptimize(point);
            return ok;
        },
        "a point off the last span");
}

void BM_ZInParam(benchmark::State& state) {
    onLastSpan(
        state,
        [](const TqDbNet& net, double param, const ZcGePoint3d& expected) {
            double z = 0.0;
            const bool ok = net.getZInParam(param, z) && std::fabs(z - expected.z) <= 1e-9;
            benchmark::DoNotOptimize(z);
            return ok;
        },
        "an elevation off the last pipe");
}

void BM_ConvertParamToGlobal(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const TqDbNet& net = networkOf(n);
    if (!builtWhole(state, net, n)) return;
    double local[8];
    for (int i = 0; i < 8; ++i) local[i] = net.convertParamToLocal(n - 2 + 0.1 + 0.1 * i);
    int k = 0;
    for (auto _ : state) {
        const int i = k++ % 8;
        const double global = net.convertParamToGlobal(local[i]);
        if (std::fabs(global - (n - 2 + 0.1 + 0.1 * i)) > 1e-9) {
            state.SkipWithError("a parameter that does not come back");
            break;
        }
        benchmark::DoNotOptimize(global);
    }
    perVertex(state, n);
}

}  // namespace

BENCHMARK(BM_PointAtParam)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN);
BENCHMARK(BM_ZInParam)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN);
BENCHMARK(BM_ConvertParamToGlobal)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();
