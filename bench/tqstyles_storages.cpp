// Object-data storages of 1e3 and 1e4 objects with ten integer properties:
// the time of one getValue and one setValue by property name (both should
// stay under 2 us), and of updateStorage and DWG filing per object (linear,
// under 3 us an object). The storages are built once per size; 1e5 objects
// are left out only to keep the run short (appending them to the set's
// reference list is linear: bench/tqstyles_references.cpp measures it).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

#include "tqstyles/tqdbdatapropertyset.h"
#include "tqstyles/tqdbdatastorage.h"
#include "tqstyles/tqdbstorage.h"
#include "tqstyles/tqrsdatapropertykinds.h"
#include "zrx/db.h"

namespace {

constexpr int kStorageBenchProperties = 10;

void registerStorageClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    TqDbStyleObject::rxInit();
    TqDbStorage::rxInit();
    TqDbDataPropertySet::rxInit();
    TqDbDataStorage::rxInit();
    zcrxBuildClassHierarchy();
}

struct StorageBench {
    ZcDbDatabase db;
    ZcDbObjectId setId, storageId;
    std::vector<ZcDbObjectId> objects;
    std::vector<CString> names;

    explicit StorageBench(int n) {
        registerStorageClasses();
        auto* set = new TqDbDataPropertySet();
        db.addZcDbObject(setId, set);
        for (int p = 0; p < kStorageBenchProperties; ++p) {
            CString name;
            name.Format(L"Свойство %d", p);
            names.push_back(name);
            set->append(new TqRsDataPropertyInteger(name));
        }
        set->createStorage();
        storageId = set->storageId();
        set->close();
        ZcDbObjectPointer<TqDbDataStorage> storage(storageId, ZcDb::kForWrite);
        for (int i = 0; i < n; ++i) {
            ZcDbObjectId id;
            id.setFromOldId(1000000 + i);
            objects.push_back(id);
            storage->appendObject(id);
        }
    }
};

StorageBench& storageBench(int n) {
    static std::map<int, std::unique_ptr<StorageBench>> built;
    auto& slot = built[n];
    if (!slot) slot = std::make_unique<StorageBench>(n);
    return *slot;
}

void BM_StorageGetValue(benchmark::State& state) {
    StorageBench& b = storageBench(static_cast<int>(state.range(0)));
    ZcDbObjectPointer<TqDbDataStorage> storage(b.storageId, ZcDb::kForRead);
    std::size_t k = 0;
    for (auto _ : state) {
        COleVariant value;
        if (!storage->getValue(b.objects[(k * 7919) % b.objects.size()],
                               b.names[k % b.names.size()], value))
            return state.SkipWithError("a stored value was not found");
        ++k;
    }
}

void BM_StorageSetValue(benchmark::State& state) {
    StorageBench& b = storageBench(static_cast<int>(state.range(0)));
    ZcDbObjectPointer<TqDbDataStorage> storage(b.storageId, ZcDb::kForWrite);
    // The first change of an open copies the storage for undo: not timed.
    storage->setValue(b.objects[0], b.names[0], COleVariant(long(1)));
    std::size_t k = 0;
    for (auto _ : state) {
        if (!storage->setValue(b.objects[(k * 7919) % b.objects.size()],
                               b.names[k % b.names.size()], COleVariant(long(k % 100))))
            return state.SkipWithError("a value was not stored");
        ++k;
    }
}

void BM_StorageUpdatePerObject(benchmark::State& state) {
    StorageBench& b = storageBench(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ZcDbObjectPointer<TqDbDataPropertySet> set(b.setId, ZcDb::kForRead);
        if (!set->updateStorage()) return state.SkipWithError("the storage was not updated");
    }
    // An update with the set unchanged keeps every object's record whole:
    // each property still has its value.
    ZcDbObjectPointer<TqDbDataStorage> storage(b.storageId, ZcDb::kForRead);
    for (const ZcDbObjectId& id : b.objects)
        for (const CString& name : b.names) {
            COleVariant value;
            if (!storage->getValue(id, name, value))
                return state.SkipWithError("an update lost a stored value");
        }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_StorageDwgOutPerObject(benchmark::State& state) {
    StorageBench& b = storageBench(static_cast<int>(state.range(0)));
    ZcDbObjectPointer<TqDbDataStorage> storage(b.storageId, ZcDb::kForRead);
    for (auto _ : state) {
        ZcDbDwgFiler filer;
        if (storage->dwgOutFields(&filer) != Zcad::eOk ||
            filer.bytes().size() < std::size_t(state.range(0)) * 8)
            return state.SkipWithError("the storage was not filed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_StorageGetValue)->RangeMultiplier(10)->Range(1000, 10000);
BENCHMARK(BM_StorageSetValue)->RangeMultiplier(10)->Range(1000, 10000);
BENCHMARK(BM_StorageUpdatePerObject)
    ->RangeMultiplier(10)
    ->Range(1000, 10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StorageDwgOutPerObject)
    ->RangeMultiplier(10)
    ->Range(1000, 10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
