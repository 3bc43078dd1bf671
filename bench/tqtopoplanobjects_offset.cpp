// The offset of long chains of segments and arcs: evaluation, then the
// translation of every piece as a rule-drawn line asks for them. The time
// per piece should stay flat from 10^3 to 10^5 pieces: a translation finds
// its piece without a walk over the whole curve.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "tqtopoplanobjects/tqgeoffsetcurve3d.h"
#include "tqtopoplanobjects/tqtpcurvefunctions.h"

namespace {

// A wavy chain: segments turning left and right, every third piece an arc.
std::vector<std::unique_ptr<ZcGeCurve3d>> wavyChain(int count) {
    std::vector<std::unique_ptr<ZcGeCurve3d>> pieces;
    ZcGePoint3d at(0, 0, 0);
    for (int i = 0; i < count; ++i) {
        const double heading = 0.6 * std::sin(i * 0.7);
        const ZcGePoint3d next = at + ZcGeVector3d(std::cos(heading), std::sin(heading), 0) * 4.0;
        ZcGeCircArc3d arc;
        if (i % 3 == 2 && makeArcFromBulge(arc, ZcGeLineSeg3d(at, next), i % 2 ? 0.2 : -0.2))
            pieces.push_back(std::make_unique<ZcGeCircArc3d>(arc));
        else
            pieces.push_back(std::make_unique<ZcGeLineSeg3d>(at, next));
        at = next;
    }
    return pieces;
}

void OffsetEvaluateAndTranslate(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto pieces = wavyChain(count);
    ZcGeVoidPointerArray list;
    for (const auto& piece : pieces) list.append(piece.get());
    const ZcGeCompositeCurve3d base(list);
    int translated = 0;
    for (auto _ : state) {
        const TqGeOffsetCurve3d offset(base, 0.75);
        translated = 0;
        for (const auto& piece : pieces) {
            ZcGeCurve3d* out = nullptr;
            if (offset.shift_translate(*piece, out)) ++translated;
            delete out;
        }
        benchmark::DoNotOptimize(translated);
    }
    // Every piece of a gentle chain keeps an offset.
    if (translated != count) state.SkipWithError("a piece of the chain was not translated");
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(OffsetEvaluateAndTranslate)->RangeMultiplier(10)->Range(1000, 100000);

}  // namespace

BENCHMARK_MAIN();
