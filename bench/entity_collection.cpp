// The entity collection filing its members inline: collections of 1e3 to
// 1e5 points, texts and circles filed out and read back in. The figure is
// the time per member each way, flat across the sizes when the work grows
// linearly.
#include <benchmark/benchmark.h>

#include <memory>

#include "tqobjects/tqdbentities.h"
#include "zrx/db.h"
#include "zrx/rx.h"

namespace {

// The module is asked for once and the answer is kept, a failure included. Both benchmarks check
// it before they make a collection.
bool collectionModuleLoaded() {
    static const bool loaded = zcrxLoadModule(L"TqObjects23.zrx", false);
    return loaded;
}

std::unique_ptr<TqDbEntities> collectionOf(int n) {
    auto c = std::make_unique<TqDbEntities>();
    for (int i = 0; i < n; ++i) {
        const ZcGePoint3d at(i * 2.0, (i % 50) * 3.0, 0.0);
        // Cycles through the three kinds, so each size has nearly the same mix: 1000 members are
        // 334 points, 333 texts and 333 circles. This keeps the bytes per member comparable
        // between sizes.
        switch (i % 3) {
            case 0:
                c->append(new ZcDbPoint(at));
                break;
            case 1:
                c->append(new ZcDbText(at, L"ПК 12+40"));
                break;
            default:
                c->append(new ZcDbCircle(at, ZcGeVector3d::kZAxis, 1.5));
                break;
        }
    }
    return c;
}

void BM_CollectionOut(benchmark::State& state) {
    if (!collectionModuleLoaded()) {
        state.SkipWithError("the objects module does not load");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    auto c = collectionOf(n);
    std::size_t bytes = 0;
    for (auto _ : state) {
        // A new filer for each iteration starts with no bytes, so the size read below is that of
        // one filing, and growing the buffer is part of the time.
        ZcDbDwgFiler filer;
        c->dwgOutFields(&filer);
        bytes = filer.bytes().size();
        benchmark::DoNotOptimize(filer.bytes().data());
    }
    state.counters["bytes/member"] = double(bytes) / n;
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}

void BM_CollectionIn(benchmark::State& state) {
    if (!collectionModuleLoaded()) {
        state.SkipWithError("the objects module does not load");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    ZcDbDwgFiler filer;
    // The source collection is a temporary, gone after this statement; the loop works from the
    // filer's bytes alone.
    collectionOf(n)->dwgOutFields(&filer);
    TqDbEntities back;
    for (auto _ : state) {
        // Reading moves the filer's position, so each iteration has to return to the start to read
        // the same members again.
        filer.rewind();
        if (back.dwgInFields(&filer) != Zcad::eOk)
            state.SkipWithError("the collection did not read");
        benchmark::DoNotOptimize(back.count());
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}

}  // namespace

// Complexity() fits the times at 1000, 10000 and 100000 members to a growth curve, using the n
// each run passes to SetComplexityN.
BENCHMARK(BM_CollectionOut)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_CollectionIn)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

BENCHMARK_MAIN();
