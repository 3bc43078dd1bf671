// Converting custom entities into anonymous blocks. Each test entity draws
// 20 two-point polylines; the figure is the time per converted entity, at
// 1e3 and 1e4 entities to show that it grows linearly. The whole run at 1e4
// is to stay under 2 s.
#include <benchmark/benchmark.h>

#include "tqobjects/tqdbentity.h"
#include "tqobjects/tqobfunctions.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/gi.h"
#include "zrx/rx.h"

namespace {

class TwentyLines : public TqDbEntity {
protected:
    bool subWorldDraw(ZcGiWorldDraw* mode) override {
        for (int i = 0; i < 20; ++i) {
            const ZcGePoint3d pts[2] = {ZcGePoint3d(i, 0, 0), ZcGePoint3d(i, 1, 0)};
            mode->geometry().polyline(2, pts);
        }
        return true;
    }
};

void BM_ConvertTqEntityToBlock(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    if (!zcrxLoadModule(L"TqObjects23.zrx", false)) {
        state.SkipWithError("the objects module does not load");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        ZcApDocument* doc = nullptr;
        zcDocManager->newDocument(doc);
        ZcArray<ZcDbObjectId> ids;
        {
            ZcDbObjectPointer<ZcDbBlockTableRecord> model(doc->database()->modelSpaceId(),
                                                          ZcDb::kForWrite);
            for (int i = 0; i < n; ++i) {
                auto* e = new TwentyLines();
                ZcDbObjectId id;
                model->appendZcDbEntity(id, e);
                e->close();
                ids.append(id);
            }
        }
        state.ResumeTiming();
        tqobConvertTqEntityToBlock(ids, 0, nullptr, nullptr, nullptr, true, false, false);
        state.PauseTiming();
        if (ids.length() != n) state.SkipWithError("entities were skipped");
        zcDocManager->closeDocument(doc);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ConvertTqEntityToBlock)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
