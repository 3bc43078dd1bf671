// Drawing alignments of 1e3 and 1e4 plan elements (straights and curves
// bending left and right in turn) by their style into the recording
// context: the solid line, every element with its arrow, the extensions and
// crosses of the points of intersection. The drawing walks the plan once,
// so the time per element ("per element", and the fitted complexity) is
// meant to stay flat. Each run checks that every element drew under its
// marker and that a cross stands at every point of intersection.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <set>

#include "alignmentbenchplan.h"
#include "headless/recordingworlddraw.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqdbalignmentstyle.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/rx.h"

namespace {

struct AlignmentDrawingBench {
    ZcApDocument* doc = nullptr;
    ZcDbObjectId alignmentId;

    explicit AlignmentDrawingBench(int n) {
        static const bool loaded = zcrxLoadModule(L"TqAlignmentObjects23.zrx", false);
        (void)loaded;
        zcDocManager->newDocument(doc);
        ZcDbDatabase* db = doc->database();
        zcdbHostApplicationServices()->setWorkingDatabase(db);
        db->disableUndoRecording(true);
        auto* style = new TqDbAlignmentStyle();
        style->display2dPI()->setVisible(true);
        style->display2dSolidLine()->setVisible(true);
        ZcDbObjectId styleId;
        db->addZcDbObject(styleId, style);
        style->close();
        auto* alignment = new TqDbAlignment();
        benchAlternatingPlan(alignment->plan(), n);
        alignment->setStyleId(styleId);
        ZcDbBlockTableRecord* ms = nullptr;
        zcdbOpenObject(ms, db->modelSpaceId(), ZcDb::kForWrite);
        ms->appendZcDbEntity(alignmentId, alignment);
        alignment->close();
        ms->close();
    }
    ~AlignmentDrawingBench() { zcDocManager->closeAll(); }
};

void BM_DrawAlignment(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    AlignmentDrawingBench bench(n);
    tqheadless::RecordingWorldDraw draw;
    auto drawOnce = [&]() {
        draw.clear();
        TqDbAlignment* alignment = nullptr;
        if (zcdbOpenObject(alignment, bench.alignmentId, ZcDb::kForRead) != Zcad::eOk) return false;
        const bool drawn = alignment->worldDraw(&draw);
        alignment->close();
        return drawn;
    };
    // The recording's memory is first touched outside the timing: a single
    // cold run of the larger alignment would otherwise time the page faults.
    if (!drawOnce()) return state.SkipWithError("the alignment did not draw");
    std::size_t primitives = 0;
    for (auto _ : state) {
        if (!drawOnce()) return state.SkipWithError("the alignment did not draw");
        primitives = draw.primitives().size();
    }
    // Every element under its own marker; at least a cross (two strokes) and
    // two extensions at each curve between straights, and crosses at the ends.
    std::set<std::int64_t> markers;
    std::size_t crossStrokes = 0;
    for (const auto& p : draw.primitives()) {
        if (p.marker >= 1 && p.marker <= n) markers.insert(p.marker);
        if (p.marker == TqDbAlignment::kMarkerAfterElements) ++crossStrokes;
    }
    if (markers.size() != std::size_t(n)) return state.SkipWithError("an element was not drawn");
    const std::size_t innerCurves = std::size_t(n - 1) / 2;
    if (crossStrokes < 4 * innerCurves + 4)
        return state.SkipWithError("the points of intersection were not all drawn");
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["primitives"] = static_cast<double>(primitives);
    state.counters["per element"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A second of runs a size, so that the larger one is timed warm, not once.
BENCHMARK(BM_DrawAlignment)
    ->Arg(1000)
    ->Arg(10000)
    ->MinTime(1.0)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
