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

// Whether a point located at (station, offset) projects back onto them.
bool locatesBack(const TqRsAlignmentPlan& plan, double station, double offset,
                 const ZcGePoint2d& point) {
    const ZcGePoint2d so = plan.stationOffset(point);
    return std::fabs(so.x - station) < 1e-6 && std::fabs(so.y - offset) < 1e-6;
}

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
    ZcGePoint2d point;
    for (auto _ : state) {
        station += 0.37 * end / 997;
        if (station > end) station -= end;
        point = plan.pointLocation(station, 1.5);
        benchmark::DoNotOptimize(point);
    }
    // The last point found lies 1.5 to the left of its station.
    if (!locatesBack(plan, station, 1.5, point))
        state.SkipWithError("pointLocation gave a point off its station");
}

void BM_FindEntity(benchmark::State& state) {
    const TqRsAlignmentPlan& plan = planOf(static_cast<int>(state.range(0)));
    const double end = plan.endStation();
    double station = 0;
    double fraction = 0;
    for (auto _ : state) {
        station += 0.37 * end / 997;
        if (station > end) station -= end;
        const int found = plan.findEntity(station, &fraction);
        // The element holds the station at the fraction given.
        const TqRsPlanEntity* element = found >= 0 ? plan.at(found) : nullptr;
        if (!element || fraction < 0 || fraction > 1 ||
            std::fabs(element->startStation(0) + fraction * element->length(0) - station) > 1e-6) {
            state.SkipWithError("findEntity gave an element that does not hold the station");
            break;
        }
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
    const double endAt20 = plan.endStation();
    double end = endAt20;
    for (auto _ : state) {
        length = length == 20 ? 21 : 20;
        first->setLength(length, 0);
        // The first tangent runs east from the origin.
        const ZcGePoint2d point = plan.pointLocation(10, 0);
        if (std::fabs(point.x - 10) > 1e-9 || std::fabs(point.y) > 1e-9) {
            state.SkipWithError("pointLocation after a change is off the first tangent");
            break;
        }
        end = plan.endStation();
    }
    // The change of length moved the end station by as much.
    if (std::fabs(end - (endAt20 + length - 20)) > 1e-6)
        state.SkipWithError("the end station did not follow the change");
    first->setLength(20, 0);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The whole plan sampled into a polyline between two stations: linear.
void BM_GetPolyline(benchmark::State& state) {
    const TqRsAlignmentPlan& plan = planOf(static_cast<int>(state.range(0)));
    ZcGePolyline2d result;
    int sampled = 0;
    for (auto _ : state) {
        sampled = plan.getPolyline(result, 1, plan.endStation() - 1, TqSt::kFixingEnds, 0, 0,
                                   TqSt::kFixingExactStep, 5, 0, TqSt::kFixingEnds, 0, 0);
        benchmark::DoNotOptimize(result.numFitPoints());
    }
    // The polyline runs from the first station to the last, through points
    // of the plan; a curve of 20 gives three points or more inside, one every 5.
    const int points = result.numFitPoints();
    const int curves = static_cast<int>(state.range(0)) / 2;
    bool onPlan =
        sampled == 1 && points >= curves * 3 &&
        result.fitPointAt(0).distanceTo(plan.pointLocation(1, 0)) < 1e-6 &&
        result.fitPointAt(points - 1).distanceTo(plan.pointLocation(plan.endStation() - 1, 0)) <
            1e-6;
    for (int i = 0; onPlan && i < points; i += std::max(1, points / 64))
        onPlan = std::fabs(plan.stationOffset(result.fitPointAt(i)).y) < 1e-6;
    if (!onPlan) state.SkipWithError("the polyline does not follow the plan");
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
    // The plan's ends come first and last; every curve between two tangents
    // has its point of intersection, R tan(a / 2) from the curve's start.
    const int n = static_cast<int>(state.range(0));
    const double apex = 100 * std::tan(0.1);
    int curves = 0;
    bool right = pis.length() >= 2 && pis[0].type == TqSt::kPIPlanEnd &&
                 pis[pis.length() - 1].type == TqSt::kPIPlanEnd &&
                 pis[0].piPoint.distanceTo(plan.startPoint()) < 1e-9 &&
                 pis[pis.length() - 1].piPoint.distanceTo(plan.endPoint()) < 1e-9;
    for (int i = 0; right && i < pis.length(); ++i) {
        if (pis[i].type != TqSt::kPICurve) continue;
        ++curves;
        const TqRsPlanEntity* curve = plan.at(pis[i].startIndex);
        right = curve && std::fabs(pis[i].piPoint.distanceTo(curve->startPoint(0)) - apex) < 1e-6;
    }
    if (!right || curves != (n - 1) / 2)
        state.SkipWithError("the points of intersection are not the plan's");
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
