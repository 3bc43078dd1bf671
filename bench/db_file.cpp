// Saving and loading drawings of growing size: the time should grow
// linearly with the number of entities.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "zrx/db.h"
#include "zrx/ge/zcgepoint3d.h"

namespace {

// A small entity with a centre and a radius, as a circle would file them.
class BenchEntity : public ZcDbEntity {
public:
    ZCRX_DECLARE_MEMBERS(BenchEntity);
    ZcGePoint3d centre;
    double radius = 1.0;
    // The base class files its part first, and a failure there ends the filing at once. The order
    // after it, a version number, the centre and then the radius, is the format itself:
    // dwgInFields reads the same items in the same order and with the same types, so a change here
    // needs the same change there.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override {
        Zcad::ErrorStatus es = ZcDbEntity::dwgOutFields(filer);
        if (es != Zcad::eOk) return es;
        filer->writeUInt32(1);
        filer->writePoint3d(centre);
        filer->writeDouble(radius);
        return filer->filerStatus();
    }
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override {
        Zcad::ErrorStatus es = ZcDbEntity::dwgInFields(filer);
        if (es != Zcad::eOk) return es;
        // The version has to be read even though no branch depends on it, since it stands before
        // the centre in the stream.
        std::uint32_t version = 0;
        filer->readUInt32(&version);
        filer->readPoint3d(&centre);
        filer->readDouble(&radius);
        return filer->filerStatus();
    }
};

}  // namespace

ZCRX_DXF_DEFINE_MEMBERS(BenchEntity, ZcDbEntity, 33, 55, 0, BENCHENTITY, "Bench")

namespace {

// The values follow from the index alone, so two drawings of one size hold the same entities:
// number 8 lies at (12, 4, 0) with radius 1 + 8 % 7 = 2.
std::unique_ptr<ZcDbDatabase> makeDrawing(int n) {
    auto db = std::make_unique<ZcDbDatabase>();
    db->disableUndoRecording(true);
    ZcDbBlockTableRecord* ms = nullptr;
    zcdbOpenObject(ms, db->modelSpaceId(), ZcDb::kForWrite);
    for (int i = 0; i < n; ++i) {
        auto* e = new BenchEntity();
        e->centre.set(i * 1.5, i * 0.5, 0.0);
        e->radius = 1.0 + i % 7;
        ms->appendZcDbEntity(e);
        e->close();
    }
    ms->close();
    return db;
}

// Whether the model space of `b` holds the `n` entities of `a`, in order.
bool sameEntities(ZcDbDatabase& a, ZcDbDatabase& b, int n) {
    // Flattens each entity to three numbers, x, y and radius, in iteration order. A model space
    // that does not open leaves the list empty.
    auto centres = [](ZcDbDatabase& db, std::vector<double>& out) {
        ZcDbBlockTableRecord* ms = nullptr;
        if (zcdbOpenObject(ms, db.modelSpaceId(), ZcDb::kForRead) != Zcad::eOk) return;
        ZcDbBlockTableRecordIterator* it = nullptr;
        ms->newIterator(it);
        for (; it && !it->done(); it->step()) {
            ZcDbEntity* e = nullptr;
            if (it->getEntity(e, ZcDb::kForRead) != Zcad::eOk) continue;
            // Entities of another class give null here and add nothing, but are still closed
            // below.
            if (auto* bench = BenchEntity::cast(e))
                out.insert(out.end(), {bench->centre.x, bench->centre.y, bench->radius});
            e->close();
        }
        delete it;
        ms->close();
    };
    std::vector<double> before, after;
    centres(a, before);
    centres(b, after);
    // The size test keeps two empty or equally short lists from passing as equal: 1000 entities
    // must give 3000 numbers. The numbers are compared without tolerance.
    return before.size() == std::size_t(n) * 3 && before == after;
}

// The library may call a benchmark several times for one size while it settles the iteration
// count, so the bytes are built once per size. References into a std::map stay valid when later
// sizes are added.
const std::vector<std::uint8_t>& drawingBytes(int n) {
    static std::map<int, std::vector<std::uint8_t>> cache;
    auto it = cache.find(n);
    if (it == cache.end()) {
        std::vector<std::uint8_t> bytes;
        makeDrawing(n)->writeDrawing(bytes);
        it = cache.emplace(n, std::move(bytes)).first;
    }
    return it->second;
}

void BM_SaveDrawing(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    auto db = makeDrawing(n);
    std::vector<std::uint8_t> bytes;
    for (auto _ : state) {
        if (db->writeDrawing(bytes) != Zcad::eOk) return state.SkipWithError("not saved");
        benchmark::DoNotOptimize(bytes.data());
    }
    // What was saved loads again with every object, and the entities as drawn.
    ZcDbDatabase read(false);
    // Runs after the timed loop, so it costs the figure nothing. The load must come first in the
    // condition, as the other two tests look at what it filled in.
    if (read.readDrawing(bytes) != Zcad::eOk || read.numObjects() != db->numObjects() ||
        !sameEntities(*db, read, n))
        state.SkipWithError("the saved drawing does not load as it was");
    state.SetComplexityN(n);
    state.counters["bytes"] = double(bytes.size());
}

void BM_LoadDrawing(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    const auto& bytes = drawingBytes(n);
    for (auto _ : state) {
        // Constructed and destroyed inside the loop, so the time covers tearing the drawing down
        // as well as reading it.
        ZcDbDatabase db(false);
        if (db.readDrawing(bytes) != Zcad::eOk) state.SkipWithError("the drawing did not load");
        benchmark::DoNotOptimize(db.numObjects());
    }
    state.SetComplexityN(n);
}

}  // namespace

// Gives the sizes 1000, 10000 and 100000, to which Complexity fits the growth using the value
// passed to SetComplexityN.
BENCHMARK(BM_SaveDrawing)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_LoadDrawing)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

BENCHMARK_MAIN();
