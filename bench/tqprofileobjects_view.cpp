// A profile view of stations 0 to 100,000 with a minor tick every 10 units
// of station, broken by two faults into three pieces, drawn whole (title,
// each piece's axes, ticks and grid); and 10,000 fault-aware station and
// elevation to drawing point conversions on it. Each run checks its
// answers: the drawing's marked lines against the ticks of the three pieces,
// the conversions against the piece each station falls in.
#include <benchmark/benchmark.h>

#include <cmath>

#include "headless/recordingworlddraw.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewstyle.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/rx.h"

namespace {

constexpr double kViewBenchEnd = 100000.0;
constexpr double kViewBenchFaults[2] = {30000.0, 70000.0};
constexpr double kViewBenchDrops[2] = {-20.0, 15.0};

struct ProfileViewBench {
    ZcApDocument* doc = nullptr;
    ZcDbObjectId viewId;

    ProfileViewBench() {
        static const bool loaded = zcrxLoadModule(L"TqProfileObjects23.zrx", false);
        (void)loaded;
        zcDocManager->newDocument(doc);
        ZcDbDatabase* db = doc->database();
        zcdbHostApplicationServices()->setWorkingDatabase(db);
        db->disableUndoRecording(true);
        auto* style = new TqDbProfileViewStyle();
        // Stations: a major tick every 1000, a minor one every 10, with the
        // minor ticks drawn.
        style->axeBottom().majorInterval = 1000.0;
        style->axeBottom().minorInterval = 10.0;
        style->displayBottomAxeMinorTick()->setVisible(true);
        style->displayBottomAxeMajorTick()->setVisible(true);
        ZcDbObjectId styleId;
        db->addZcDbObject(styleId, style);
        style->close();
        auto* view = new TqDbProfileView();
        view->setStyleId(styleId);
        view->setStationElevation(0, 100, kViewBenchEnd, 150);
        // Positive scales, which the view takes.
        static_cast<void>(view->setScale(0.1, 2.0, 1.0));
        for (int i = 0; i < 2; ++i)
            view->faultNew(kViewBenchFaults[i], 100 + kViewBenchDrops[i], styleId, styleId);
        view->setUseFaults(true);
        ZcDbBlockTableRecord* ms = nullptr;
        zcdbOpenObject(ms, db->modelSpaceId(), ZcDb::kForWrite);
        ms->appendZcDbEntity(viewId, view);
        view->close();
        ms->close();
    }
    ~ProfileViewBench() { zcDocManager->closeAll(); }
};

void BM_DrawFaultedView(benchmark::State& state) {
    ProfileViewBench bench;
    tqheadless::RecordingWorldDraw draw;
    int lines = 0;
    auto drawOnce = [&]() {
        draw.clear();
        TqDbProfileView* view = nullptr;
        if (zcdbOpenObject(view, bench.viewId, ZcDb::kForRead) != Zcad::eOk) return false;
        view->worldDraw(&draw);
        lines = view->lineCount();
        view->close();
        return true;
    };
    if (!drawOnce()) return state.SkipWithError("the view did not open");
    // A tick every 10 units of station in one of the three pieces: at least
    // 9,900 marked lines even where minor ticks give way to major ones.
    if (lines < 9900) return state.SkipWithError("the minor ticks were not all drawn");
    for (auto _ : state) {
        if (!drawOnce()) return state.SkipWithError("the view did not open");
        benchmark::DoNotOptimize(draw.primitives().size());
    }
    state.counters["marked lines"] = lines;
    state.counters["primitives"] = static_cast<double>(draw.primitives().size());
}
BENCHMARK(BM_DrawFaultedView)->Unit(benchmark::kMillisecond);

void BM_FaultAwareTransToAcad(benchmark::State& state) {
    ProfileViewBench bench;
    TqDbProfileView* view = nullptr;
    if (zcdbOpenObject(view, bench.viewId, ZcDb::kForRead) != Zcad::eOk)
        return state.SkipWithError("the view did not open");
    constexpr int kCalls = 10000;
    bool right = true;
    for (auto _ : state) {
        for (int i = 0; i < kCalls && right; ++i) {
            const double station = kViewBenchEnd * (i + 0.5) / kCalls;
            const ZcGePoint3d p = view->transToAcad(station, 120.0, true);
            // The piece restarts its grid at its fault's elevation.
            const double restart = station < kViewBenchFaults[0]   ? 100.0
                                   : station < kViewBenchFaults[1] ? 100.0 + kViewBenchDrops[0]
                                                                   : 100.0 + kViewBenchDrops[1];
            right = std::fabs(p.x - station * 0.1) < 1e-6 &&
                    std::fabs(p.y - (120.0 - restart) * 2.0) < 1e-6;
            benchmark::DoNotOptimize(p);
        }
        if (!right) {
            state.SkipWithError("a point off its piece");
            break;
        }
    }
    view->close();
    state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_FaultAwareTransToAcad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
