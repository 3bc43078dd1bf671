// Survey points come in thousands: saving and loading drawings of 1e3 to
// 1e5 points. The figure is the time per point each way, flat across the
// sizes when the work grows linearly (the drawing file alone takes about
// 1.5 µs an entity). The memory figure is the heap a drawing holds for each
// survey point, its slot and handle included.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <map>
#include <memory>

#include "tqobjects/tqdbpoint.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/rx.h"

namespace {

bool surveyModuleLoaded() {
    static const bool loaded = zcrxLoadModule(L"TqObjects23.zrx", false);
    return loaded;
}

std::unique_ptr<ZcDbDatabase> surveyDrawing(int n) {
    auto db = std::make_unique<ZcDbDatabase>();
    db->disableUndoRecording(true);
    ZcDbBlockTableRecord* ms = nullptr;
    zcdbOpenObject(ms, db->modelSpaceId(), ZcDb::kForWrite);
    for (int i = 0; i < n; ++i) {
        auto* p = new TqDbPoint();
        p->SetMarkerPosition(ZcGePoint3d(i * 1.5, (i % 100) * 2.0, 0.0));
        p->SetDescNumber(i);
        p->SetDescElevation(100.0 + (i % 37) * 0.25);
        p->SetDescText(L"пикет");
        ms->appendZcDbEntity(p);
        p->close();
    }
    ms->close();
    return db;
}

// Whether a saved drawing loads with the `n` points surveyDrawing made, in
// their order, each with its position, number, elevation and text.
bool loadsAsBuilt(const std::vector<std::uint8_t>& bytes, int n) {
    ZcDbDatabase db(false);
    if (db.readDrawing(bytes) != Zcad::eOk) return false;
    ZcDbBlockTableRecord* ms = nullptr;
    if (zcdbOpenObject(ms, db.modelSpaceId(), ZcDb::kForRead) != Zcad::eOk) return false;
    ZcDbBlockTableRecordIterator* it = nullptr;
    ms->newIterator(it);
    int i = 0;
    bool same = it != nullptr;
    for (; same && !it->done(); it->step(), ++i) {
        ZcDbEntity* e = nullptr;
        if (it->getEntity(e, ZcDb::kForRead) != Zcad::eOk) return false;
        const TqDbPoint* p = TqDbPoint::cast(e);
        same = p && p->GetMarkerPosition() == ZcGePoint3d(i * 1.5, (i % 100) * 2.0, 0.0) &&
               p->GetDescNumber() == i && p->GetDescElevation() == 100.0 + (i % 37) * 0.25 &&
               p->GetDescText() == L"пикет";
        e->close();
    }
    delete it;
    ms->close();
    return same && i == n;
}

void BM_SaveSurveyPoints(benchmark::State& state) {
    if (!surveyModuleLoaded()) {
        state.SkipWithError("the objects module does not load");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    auto db = surveyDrawing(n);
    std::vector<std::uint8_t> bytes;
    for (auto _ : state) {
        if (db->writeDrawing(bytes) != Zcad::eOk) return state.SkipWithError("not saved");
        benchmark::DoNotOptimize(bytes.data());
    }
    if (!loadsAsBuilt(bytes, n)) state.SkipWithError("the saved points do not load as built");
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}

void BM_LoadSurveyPoints(benchmark::State& state) {
    if (!surveyModuleLoaded()) {
        state.SkipWithError("the objects module does not load");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    std::vector<std::uint8_t> bytes;
    surveyDrawing(n)->writeDrawing(bytes);
    for (auto _ : state) {
        ZcDbDatabase db(false);
        if (db.readDrawing(bytes) != Zcad::eOk) state.SkipWithError("the drawing did not load");
        benchmark::DoNotOptimize(db.numObjects());
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}

// The point's own fields, without the drawing file around them.
void BM_SurveyPointFields(benchmark::State& state) {
    if (!surveyModuleLoaded()) {
        state.SkipWithError("the objects module does not load");
        return;
    }
    TqDbPoint point;
    point.SetDescText(L"пикет");
    for (auto _ : state) {
        ZcDbDwgFiler filer;
        point.dwgOutFields(&filer);
        filer.rewind();
        point.dwgInFields(&filer);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_SurveyPointMemory(benchmark::State& state) {
    if (!surveyModuleLoaded()) return state.SkipWithError("the objects module does not load");
    constexpr int kPoints = 100000;
    double bytes = 0;
    for (auto _ : state) {
        const std::size_t heapBefore = mallinfo2().uordblks;
        auto db = surveyDrawing(kPoints);
        const std::size_t heapAfter = mallinfo2().uordblks;
        const std::size_t emptyObjects = ZcDbDatabase().numObjects();
        if (db->numObjects() != emptyObjects + kPoints)
            return state.SkipWithError("the survey points were not all appended");
        // The drawing's own tables are a few objects: their share is noise.
        bytes = double(heapAfter - heapBefore) / kPoints;
    }
    state.counters["bytes_per_entity"] = bytes;
}

}  // namespace

BENCHMARK(BM_SurveyPointMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveSurveyPoints)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_LoadSurveyPoints)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

BENCHMARK(BM_SurveyPointFields);

BENCHMARK_MAIN();
