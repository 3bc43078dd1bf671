// The profile elevation statement of a straight alignment of 10 and 100 km
// at the default step of 20 m, against a ground profile and a design of
// PVIs every 100 m (parabolic curves of 40 m at the design's inner PVIs).
// Building the rows finds each station's elevations by a walk over the
// PVIs: the time per row is meant to stay flat. Every run checks its answer:
// the rows numbered in ascending station order with every 20 m station from
// 0 to the end among them, and the design's elevation at a middle station as
// the profile gives it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>

#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbtabledataprofileelevation.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/rx.h"

namespace {

constexpr double kElevationsStep = 20.0;
constexpr double kElevationsPVIStep = 100.0;

// The building steps the host's table base calls.
struct ElevationsTable : TqDbTableDataProfileElevation {
    using TqDbTableDataProfileElevation::finishCreateTable;
    using TqDbTableDataProfileElevation::itemCount;
    using TqDbTableDataProfileElevation::startCreateTable;
};

struct ElevationsBench {
    struct Road {
        ZcDbObjectId alignment, black, red;
    };
    ZcApDocument* doc = nullptr;
    std::map<int, Road> roads;

    ElevationsBench() {
        static const bool loaded = zcrxLoadModule(L"TqProfileObjects23.zrx", false);
        (void)loaded;
        zcDocManager->newDocument(doc);
        ZcDbDatabase* db = doc->database();
        zcdbHostApplicationServices()->setWorkingDatabase(db);
        db->disableUndoRecording(true);
    }
    ~ElevationsBench() { zcDocManager->closeAll(); }

    ZcDbObjectId append(ZcDbEntity* entity) {
        ZcDbBlockTableRecord* ms = nullptr;
        zcdbOpenObject(ms, doc->database()->modelSpaceId(), ZcDb::kForWrite);
        ZcDbObjectId id;
        ms->appendZcDbEntity(id, entity);
        entity->close();
        ms->close();
        return id;
    }
    ZcDbObjectId profile(const ZcDbObjectId& alignment, double length, bool design) {
        auto* p = new TqDbProfile();
        const int n = static_cast<int>(length / kElevationsPVIStep) + 1;
        for (int i = 0; i < n; ++i) {
            const double up = design ? (i % 2 ? 2.0 : 0.0) : 0.5 * std::sin(i * 0.7);
            p->pviAppend(kElevationsPVIStep * i, 100.0 + up);
        }
        for (int i = 1; design && i + 1 < n; ++i)
            p->pviAt(i)->setCurve(TqRsProfilePVI::kCurveParabolic,
                                  TqRsProfilePVI::kConditionLengthProjection, 40.0, 0.0, 0.0);
        p->setAlignmentId(alignment);
        p->calculate();
        return append(p);
    }
    const Road& road(int kilometres) {
        Road& r = roads[kilometres];
        if (!r.alignment.isNull()) return r;
        const double length = 1000.0 * kilometres;
        auto* alignment = new TqDbAlignment();
        alignment->plan().append(new TqRsPlanEntityTangent(0, 0, length, 0));
        r.alignment = append(alignment);
        r.black = profile(r.alignment, length, false);
        r.red = profile(r.alignment, length, true);
        return r;
    }
};

ElevationsBench& bench() {
    static ElevationsBench b;
    return b;
}

void BM_ElevationTable(benchmark::State& state) {
    const int kilometres = static_cast<int>(state.range(0));
    const ElevationsBench::Road& road = bench().road(kilometres);
    ElevationsTable table;
    table.setAlignmentId(road.alignment);
    table.setProfileBlackId(road.black);
    table.setProfileRedId(road.red);
    const int rows = static_cast<int>(1000.0 * kilometres / kElevationsStep) + 1;
    const double middle = 500.0 * kilometres + 10.0 * kElevationsStep;
    double expected = 0.0;
    {
        TqDbProfile* red = nullptr;
        if (zcdbOpenObject(red, road.red, ZcDb::kForRead) != Zcad::eOk)
            return state.SkipWithError("the design did not open");
        expected = red->elevationAt(middle);
        red->close();
    }
    for (auto _ : state) {
        if (!table.startCreateTable(nullptr))
            return state.SkipWithError("the alignment did not open");
        const int count = table.itemCount();
        // Numbered in ascending station order, every 20 m station among them
        // (a curve's end may add a station within a rounding of one).
        bool ordered = count >= rows;
        int step = 0;
        double found = -1e20, before = -1e20;
        for (int i = 0; ordered && i < count; ++i) {
            const auto* row = TqDbTableDataProfileElevation::feature_table_data.at(i);
            ordered = row->number == i + 1 && row->station > before;
            before = row->station;
            if (row->station == kElevationsStep * step) ++step;
            if (row->station == middle) found = row->designElevation;
        }
        ordered = ordered && step == rows;
        table.finishCreateTable(nullptr);
        if (!ordered) return state.SkipWithError("the rows are not every 20 m in order");
        if (std::fabs(found - expected) > 1e-9)
            return state.SkipWithError("a design elevation is not the profile's");
        benchmark::DoNotOptimize(count);
    }
    state.SetComplexityN(rows);
    state.counters["per row"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * rows,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ElevationTable)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
