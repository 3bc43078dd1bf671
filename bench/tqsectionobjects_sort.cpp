// Sorting a sections container's lists for display, 1e2 to 1e4 entries: its
// sample lines by station (sortLines) and its groups by name with the group
// of all lines first (groupGetObjectIdArray), the names all different or
// ten names shared by all the groups. Each key is read once per entry and
// the sort runs on the keys held, so the time is the sort's comparisons of
// numbers or texts plus one open per entry; the "per entry" figure shows
// how much of it grows with n. Each run checks that the list came out in
// order.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqsectionobjects/tqscglobals.h"
#include "zrx/db.h"

namespace {

void registerSortClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    TqDbEntity::rxInit();
    TqDbStyleEntity::rxInit();
    TqDbSampleLine::rxInit();
    TqDbSections::rxInit();
    zcrxBuildClassHierarchy();
}

// A drawing whose container lists n lines at stations in a scrambled order,
// and n groups (sample lines stand for them: a group is sorted by its name)
// with the group of all lines in the middle, their names all different or
// of `names` kinds.
struct SortDrawing {
    ZcDbDatabase db;
    ZcDbObjectId sectionsId;
    ZcDbObjectIdArray scrambled;
    explicit SortDrawing(int n, int names = 0) {
        registerSortClasses();
        db.disableUndoRecording(true);
        auto* sections = new TqDbSections();
        for (int i = 0; i < n; ++i) {
            auto* line = new TqDbSampleLine();
            line->setStation(std::fmod(i * 7919.0, n * 1.0));
            ZcDbObjectId id;
            db.addZcDbObject(id, line);
            line->close();
            sections->lineAppend(id);
            scrambled.append(id);
            auto* group = new TqDbSampleLine();
            const int name = (i * 7919) % n % (names > 0 ? names : n);
            group->setName(i == n / 2 ? CString(TqSc::kAllLinesGroupName)
                                      : CString(std::to_wstring(name).c_str()));
            db.addZcDbObject(id, group);
            group->close();
            sections->groupAppend(id, false);
        }
        db.addZcDbObject(sectionsId, sections);
        sections->close();
    }
};

SortDrawing& drawingOf(int n, int names = 0) {
    static std::map<std::pair<int, int>, std::unique_ptr<SortDrawing>> drawings;
    auto& drawing = drawings[{n, names}];
    if (!drawing) drawing = std::make_unique<SortDrawing>(n, names);
    return *drawing;
}

void perEntry(benchmark::State& state, int n) {
    state.SetComplexityN(n);
    state.counters["per entry"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SortLines(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    SortDrawing& drawing = drawingOf(n);
    ZcDbObjectIdArray sorted;
    for (auto _ : state) {
        ZcDbObjectPointer<TqDbSections> sections(drawing.sectionsId, ZcDb::kForWrite);
        sections->sortLines();
        state.PauseTiming();
        sections->lineGetObjectIdArray(sorted, false);
        double last = -1;
        for (int i = 0; i < n; ++i) {
            ZcDbObjectPointer<TqDbSampleLine> line(sorted[i], ZcDb::kForRead);
            if (line->station() < last) state.SkipWithError("the lines are out of order");
            last = line->station();
        }
        // The scrambled order back for the next run.
        sections->lineRemoveAll();
        for (int i = 0; i < n; ++i) sections->lineAppend(drawing.scrambled[i]);
        state.ResumeTiming();
    }
    perEntry(state, n);
}

void sortGroups(benchmark::State& state, int names) {
    const int n = static_cast<int>(state.range(0));
    SortDrawing& drawing = drawingOf(n, names);
    ZcDbObjectIdArray sorted;
    for (auto _ : state) {
        ZcDbObjectPointer<TqDbSections> sections(drawing.sectionsId, ZcDb::kForRead);
        sections->groupGetObjectIdArray(sorted, true);
        benchmark::DoNotOptimize(sorted.length());
        state.PauseTiming();
        ZcDbObjectPointer<TqDbSampleLine> first(sorted[0], ZcDb::kForRead);
        if (first->name() != TqSc::kAllLinesGroupName)
            state.SkipWithError("the group of all lines is not first");
        first.close();
        for (int i = 2; i < n; ++i) {
            ZcDbObjectPointer<TqDbSampleLine> a(sorted[i - 1], ZcDb::kForRead);
            ZcDbObjectPointer<TqDbSampleLine> b(sorted[i], ZcDb::kForRead);
            if (a->name().CollateNoCase(b->name()) > 0) state.SkipWithError("out of order");
        }
        state.ResumeTiming();
    }
    perEntry(state, n);
}

void BM_SortGroups(benchmark::State& state) {
    sortGroups(state, 0);
}

void BM_SortGroupsOfTenNames(benchmark::State& state) {
    sortGroups(state, 10);
}

BENCHMARK(BM_SortLines)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortGroups)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortGroupsOfTenNames)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
