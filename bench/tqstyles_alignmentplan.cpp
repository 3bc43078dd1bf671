// Station questions of the alignment plan on chains of 1e2 to 1e4 elements
// (tangents and curves alternating, the shape of a long road). The figures:
// pointLocation and findEntity, which search the stations summed once per
// change of the chain (meant to stay below 20 µs at 1e4 and nearly flat),
// stationOffset of a point, which asks only the elements whose boxes come
// near it (meant to stay below 2 µs at 500 and to grow little), getPolyline and the
// point-of-intersection records (both linear), and the first query after a change, which sums the
// lengths once again (linear; what every station question cost before the sums were kept).
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentitytangent.h"

namespace {

// Tangents of 20 joined by quarter-turn-free curves: each curve bends left
// then the next right by 0.2 rad, radius 100, so the chain runs east.
TqRsAlignmentPlan& planOf(int n) {
    static std::map<int, std::unique_ptr<TqRsAlignmentPlan>> plans;
    auto& plan = plans[n];
    if (!plan) {
        plan = std::make_unique<TqRsAlignmentPlan>();
        ZcGePoint2d at(0, 0);
        double heading = 0;
        bool left = true;
        for (int i = 0; i < n; ++i) {
            if (i % 2 == 0) {
                const ZcGePoint2d end =
                    at + 20 * ZcGeVector2d(std::cos(heading), std::sin(heading));
                plan->append(new TqRsPlanEntityTangent(at, end));
                at = end;
            } else {
                const ZcGeVector2d side = left
                                              ? ZcGeVector2d(-std::sin(heading), std::cos(heading))
                                              : ZcGeVector2d(std::sin(heading), -std::cos(heading));
                const ZcGePoint2d centre = at + 100 * side;
                ZcGeVector2d radial = at - centre;
                radial.rotateBy(left ? 0.2 : -0.2);
                const ZcGePoint2d end = centre + radial;
                plan->append(new TqRsPlanEntityCurve(at, centre, end, left ? 0 : 1));
                heading += left ? 0.2 : -0.2;
                at = end;
                left = !left;
            }
        }
    }
    return *plan;
}

void BM_PointLocation(benchmark::State& state) {
    const TqRsAlignmentPlan& plan = planOf(static_cast<int>(state.range(0)));
    const double end = plan.endStation();
    double station = 0;
    for (auto _ : state) {
        station += 0.37 * end / 997;
        if (station > end) station -= end;
        benchmark::DoNotOptimize(plan.pointLocation(station, 1.5));
    }
}

void BM_FindEntity(benchmark::State& state) {
    const TqRsAlignmentPlan& plan = planOf(static_cast<int>(state.range(0)));
    const double end = plan.endStation();
    double station = 0;
    double fraction = 0;
    for (auto _ : state) {
        station += 0.37 * end / 997;
        if (station > end) station -= end;
        benchmark::DoNotOptimize(plan.findEntity(station, &fraction));
    }
}

void BM_StationOffset(benchmark::State& state) {
    const TqRsAlignmentPlan& plan = planOf(static_cast<int>(state.range(0)));
    const double end = plan.endStation();
    // Points all along the chain, each 2 to the right of it.
    std::vector<double> stations;
    std::vector<ZcGePoint2d> points;
    for (int k = 0; k < 64; ++k) {
        stations.push_back(end * (k + 0.5) / 64);
        points.push_back(plan.pointLocation(stations.back(), 2.0));
    }
    std::size_t k = 0;
    for (auto _ : state) {
        const ZcGePoint2d so = plan.stationOffset(points[k]);
        if (std::fabs(so.x - stations[k]) > 1e-6 || std::fabs(so.y - 2.0) > 1e-6) {
            state.SkipWithError("stationOffset gave another foot");
            break;
        }
        k = (k + 1) % points.size();
    }
}

// A change of one element and the next station question: the sums again.
void BM_QueryAfterChange(benchmark::State& state) {
    TqRsAlignmentPlan& plan = planOf(static_cast<int>(state.range(0)));
    // The first element is a tangent; changing its length changes every station.
    TqRsPlanEntityTangent* first = plan.at(0)->asTangent();
    double length = 20;
    for (auto _ : state) {
        length = length == 20 ? 21 : 20;
        first->setLength(length, 0);
        benchmark::DoNotOptimize(plan.pointLocation(10, 0));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The whole plan sampled into a polyline between two stations: linear.
void BM_GetPolyline(benchmark::State& state) {
    const TqRsAlignmentPlan& plan = planOf(static_cast<int>(state.range(0)));
    ZcGePolyline2d result;
    for (auto _ : state) {
        plan.getPolyline(result, 1, plan.endStation() - 1, TqSt::kFixingEnds, 0, 0,
                         TqSt::kFixingExactStep, 5, 0, TqSt::kFixingEnds, 0, 0);
        benchmark::DoNotOptimize(result.numFitPoints());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Every point of intersection with the ends, breaks and joints: linear.
void BM_PIRecords(benchmark::State& state) {
    const TqRsAlignmentPlan& plan = planOf(static_cast<int>(state.range(0)));
    ZcArray<TqRsAlignmentPlan::PIInfo> pis;
    for (auto _ : state) {
        plan.getTangentIntersectionPoints(pis, 1, 1, 1);
        benchmark::DoNotOptimize(pis.length());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_GetPolyline)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PIRecords)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PointLocation)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindEntity)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StationOffset)->Arg(5)->Arg(50)->Arg(500)->Arg(5000)->Arg(50000);
BENCHMARK(BM_QueryAfterChange)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
