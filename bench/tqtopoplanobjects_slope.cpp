// The strokes of a 2D slope along long wavy crests, built by step through
// the slope mathematics and from the crest vertices: the time per crest
// vertex from 10^2 to 10^4 vertices. The results are checked: strokes all
// along the crest, every long one from the crest towards the toe, and, on the
// smaller crests, the same strokes as the plain scans without the box tree.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "internal/tqtpboxtree.h"
#include "tqtopoplanobjects/tqdbslope2d.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/rx.h"

namespace {

// The thinned crest leaves out vertices where it turns by less than a
// thousandth of a radian: this near counts as on the line.
constexpr double kSlopeBenchNear = 0.05;

// A gently waving crest of `count` vertices 2 apart and the toe 6 above it.
std::unique_ptr<ZcDbPolyline> slopeBenchLine(int count, double lift) {
    auto line = std::make_unique<ZcDbPolyline>();
    for (int i = 0; i < count; ++i) {
        const double x = 2.0 * i;
        line->addVertexAt(static_cast<unsigned>(i),
                          ZcGePoint2d(x, lift + 0.8 * std::sin(0.05 * x)));
    }
    return line;
}

// The strokes' end points in order.
std::vector<double> slopeBenchStrokes(const TqDbSlope2d& slope) {
    std::vector<double> numbers;
    const TqDbSlope2d::ModelShade& shade = slope.modelShade();
    for (const auto* touches : {&shade.longTouches, &shade.shortTouches})
        for (const auto& t : *touches)
            numbers.insert(numbers.end(), {t->startPoint().x, t->startPoint().y, t->endPoint().x,
                                           t->endPoint().y});
    return numbers;
}

void SlopeStrokes(benchmark::State& state, TqDbSlope2d::BuildMethod method) {
    const int count = static_cast<int>(state.range(0));
    TqDbSlope2d slope;
    const auto crest = slopeBenchLine(count, 0.0);
    const auto toe = slopeBenchLine(count, 6.0);
    slope.SetPolyline(crest.get(), true);
    slope.SetPolyline(toe.get(), false);
    if (slope.setBuildMethod(method) != Zcad::eOk ||
        slope.setSlopeType(TqDbSlope2d::kDesign) != Zcad::eOk)
        return state.SkipWithError("the slope refused its method or type");
    int valid = 0;
    for (auto _ : state) {
        valid = slope.evaluateSlope();
        benchmark::DoNotOptimize(valid);
    }
    // Every run gives strokes all along the crest, about one a step, each
    // with one end on the (thinned) crest and the other on or before the toe.
    const TqDbSlope2d::ModelShade& shade = slope.modelShade();
    if (valid != 1 || shade.longTouches.size() < static_cast<std::size_t>(count) / 2) {
        state.SkipWithError("the slope's strokes were not computed");
        return;
    }
    auto lineY = [](double x, double lift) { return lift + 0.8 * std::sin(0.05 * x); };
    for (const auto& touch : shade.longTouches) {
        ZcGePoint3d low = touch->startPoint(), high = touch->endPoint();
        if (low.y > high.y) std::swap(low, high);
        if (std::fabs(low.y - lineY(low.x, 0.0)) > kSlopeBenchNear ||
            high.y > lineY(high.x, 6.0) + kSlopeBenchNear) {
            state.SkipWithError("a stroke leaves the slope");
            return;
        }
    }
    if (count <= 1000) {
        const std::vector<double> pruned = slopeBenchStrokes(slope);
        tqtp::TqTpBoxTree::pruning() = false;
        slope.evaluateSlope();
        tqtp::TqTpBoxTree::pruning() = true;
        if (slopeBenchStrokes(slope) != pruned)
            state.SkipWithError("the box tree changed the strokes");
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void SlopeStrokesByStep(benchmark::State& state) {
    SlopeStrokes(state, TqDbSlope2d::kBuildByStep);
}
void SlopeStrokesByVertices(benchmark::State& state) {
    SlopeStrokes(state, TqDbSlope2d::kBuildByVertices);
}
BENCHMARK(SlopeStrokesByStep)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SlopeStrokesByVertices)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
