#pragma once
// What many benchmarks share: an entity put into model space, the sizes a
// scaling benchmark runs at, and runs that each time their work on a
// fresh drawing built without the clock.
#include <benchmark/benchmark.h>

#include <initializer_list>

#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/rx.h"

namespace benchkit {

// Whether every module named loads.
inline bool loadModules(std::initializer_list<const wchar_t*> modules) {
    bool all = true;
    for (const wchar_t* module : modules) all = zcrxLoadModule(module, false) && all;
    return all;
}

// A new drawing, current and the working one, with undo off: what is built
// in it is not recorded.
inline ZcDbDatabase* newDrawing(ZcApDocument*& doc) {
    zcDocManager->newDocument(doc);
    ZcDbDatabase* db = doc->database();
    zcDocManager->setCurDocument(doc);
    zcdbHostApplicationServices()->setWorkingDatabase(db);
    db->disableUndoRecording(true);
    return db;
}

// The entity appended to the model space and closed (deleted when it was
// refused); its id, null when refused.
inline ZcDbObjectId addEntity(ZcDbDatabase* db, ZcDbEntity* entity) {
    ZcDbObjectPointer<ZcDbBlockTableRecord> space(db->modelSpaceId(), ZcDb::kForWrite);
    ZcDbObjectId id;
    if (space->appendZcDbEntity(id, entity) == Zcad::eOk)
        entity->close();
    else
        delete entity;
    return id;
}

// Sizes 100, 1000 and 10000, the growth of the time with them fitted,
// shown in milliseconds.
inline void hundredToTenThousand(benchmark::internal::Benchmark* b) {
    b->RangeMultiplier(10)->Range(100, 10000)->Complexity()->Unit(benchmark::kMillisecond);
}

// Every run builds `make(n)` for the size n without the clock, times
// `work(fixture)`, and asks `check(fixture)` without the clock, stopping
// with `error` when it fails.
template <class Make, class Work, class Check>
void timeOnFresh(benchmark::State& state, const char* error, Make make, Work work, Check check) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        bool held = false;
        {
            auto fixture = make(n);
            state.ResumeTiming();
            work(fixture);
            state.PauseTiming();
            held = check(fixture);
        }
        // The clock stays stopped after an error: restarting it then is a
        // fault of its own.
        if (!held) {
            state.SkipWithError(error);
            break;
        }
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}

// The counter of the time per item, n items a run.
inline benchmark::Counter perItem(const benchmark::State& state, int n) {
    return benchmark::Counter(static_cast<double>(state.iterations()) * n,
                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace benchkit
