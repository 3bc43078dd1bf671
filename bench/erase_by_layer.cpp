// Erasing every entity of one layer. The drawing holds n lines spread over
// 100 layers; each run erases the lines of one layer (n / 100 of them) after
// the selection has looked at all n. Its figure is the time per entity of the
// drawing, at 1e4 and 1e5 entities to show that it grows linearly; the whole
// run at 1e5 is to stay under 0.5 s.
#include <benchmark/benchmark.h>

#include <string>

#include "tqutilities/tqutentities.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/ap.h"
#include "zrx/db.h"

namespace {

constexpr int kLayers = 100;

std::wstring layerName(int i) {
    return L"L" + std::to_wstring(i);
}

void fill(ZcDbDatabase* db, int n) {
    for (int i = 0; i < kLayers; ++i) {
        ZcDbObjectId id;
        tqdbAddLayer(layerName(i).c_str(), id, 7, ZcDb::kLnWtByLwDefault);
    }
    ZcDbBlockTableRecord* model = nullptr;
    zcdbOpenObject(model, db->modelSpaceId(), ZcDb::kForWrite);
    for (int i = 0; i < n; ++i) {
        auto* line = new ZcDbLine(ZcGePoint3d(i, 0, 0), ZcGePoint3d(i, 1, 0));
        line->setLayer(layerName(i % kLayers).c_str());
        model->appendZcDbEntity(line);
        line->close();
    }
    model->close();
}

void BM_EraseAllEntitiesByLayer(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        ZcApDocument* doc = nullptr;
        zcDocManager->newDocument(doc);
        fill(doc->database(), n);
        state.ResumeTiming();
        const int found = tqutEraseAllEntitiesByLayer(L"L7");
        benchmark::DoNotOptimize(found);
        state.PauseTiming();
        if (found != n / kLayers) state.SkipWithError("wrong count");
        zcDocManager->closeDocument(doc);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_EraseAllEntitiesByLayer)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
