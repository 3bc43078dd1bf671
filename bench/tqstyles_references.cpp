// Attaching N objects to one property set (a style's list of referencing
// objects) and to its storage, 1e3 to 1e6, with undo recording off, on with
// all attachments in one command, and on with a command for each. The
// figures are the time and the heap per attached object, flat across the
// sizes when attaching stays linear.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "tqstyles/tqdbdatapropertyset.h"
#include "tqstyles/tqdbdatastorage.h"
#include "tqstyles/tqdbstorage.h"
#include "tqstyles/tqrsdatapropertykinds.h"
#include "zrx/db.h"

namespace {

// The heap in use, the large blocks the allocator maps apart included.
std::size_t heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

void registerReferenceClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    TqDbStyleObject::rxInit();
    TqDbStorage::rxInit();
    TqDbDataPropertySet::rxInit();
    TqDbDataStorage::rxInit();
    zcrxBuildClassHierarchy();
}

enum UndoMode { kUndoOff, kUndoOneCommand, kUndoCommandEach };

ZcDbObjectId attachedId(int i) {
    ZcDbObjectId id;
    id.setFromOldId(2000000 + i);
    return id;
}

struct AttachDrawing {
    ZcDbDatabase db;
    ZcDbObjectId setId, storageId;
    explicit AttachDrawing(UndoMode mode) {
        registerReferenceClasses();
        db.disableUndoRecording(mode == kUndoOff);
        auto* set = new TqDbDataPropertySet();
        db.addZcDbObject(setId, set);
        set->append(new TqRsDataPropertyInteger(L"Номер"));
        set->createStorage();
        storageId = set->storageId();
        set->close();
        db.clearUndoHistory();
    }
    int references() {
        ZcDbObjectPointer<TqDbDataPropertySet> set(setId, ZcDb::kForRead);
        return set.openStatus() == Zcad::eOk ? set->referenceEntityCount() : -1;
    }
};

// The work of one attachment; `mode` says where the commands begin and end.
template <class Attach>
void attachAll(benchmark::State& state, Attach attach) {
    const int n = static_cast<int>(state.range(0));
    const auto mode = static_cast<UndoMode>(state.range(1));
    double heapPerObject = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto drawing = std::make_unique<AttachDrawing>(mode);
        const std::size_t heapBefore = heapInUse();
        state.ResumeTiming();
        if (mode == kUndoOneCommand) drawing->db.startUndoGroup(L"ATTACH");
        for (int i = 0; i < n; ++i) {
            if (mode == kUndoCommandEach) drawing->db.startUndoGroup(L"ATTACH");
            if (!attach(*drawing, i)) return state.SkipWithError("an attachment failed");
            if (mode == kUndoCommandEach) drawing->db.endUndoGroup();
        }
        if (mode == kUndoOneCommand) drawing->db.endUndoGroup();
        state.PauseTiming();
        heapPerObject = (double(heapInUse()) - double(heapBefore)) / n;
        if (drawing->references() != n)
            return state.SkipWithError("the set does not list every attached object");
        if (mode != kUndoOff) {
            // Undoing every command leaves the set as it was.
            while (drawing->db.numUndoGroups() > 0)
                if (drawing->db.undoLastGroup() != Zcad::eOk)
                    return state.SkipWithError("the attachments were not undone");
            if (drawing->references() != 0)
                return state.SkipWithError("undo left attached objects on the set");
        }
        drawing.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["heap_per_object"] = heapPerObject;
}

// As a styled entity or a label enters itself: the set opened for each.
void BM_AttachToPropertySet(benchmark::State& state) {
    attachAll(state, [](AttachDrawing& d, int i) {
        ZcDbObjectPointer<TqDbDataPropertySet> set(d.setId, ZcDb::kForWrite);
        if (set.openStatus() != Zcad::eOk) return false;
        set->referenceEntityAppend(attachedId(i));
        return true;
    });
}

// One command attaching every object with the set opened once, as a batch
// command does; then undone.
void BM_AttachToOpenSet(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto mode = static_cast<UndoMode>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        auto drawing = std::make_unique<AttachDrawing>(mode);
        state.ResumeTiming();
        if (mode != kUndoOff) drawing->db.startUndoGroup(L"ATTACH");
        {
            ZcDbObjectPointer<TqDbDataPropertySet> set(drawing->setId, ZcDb::kForWrite);
            if (set.openStatus() != Zcad::eOk) return state.SkipWithError("the set did not open");
            for (int i = 0; i < n; ++i) set->referenceEntityAppend(attachedId(i));
        }
        if (mode != kUndoOff) drawing->db.endUndoGroup();
        state.PauseTiming();
        if (drawing->references() != n)
            return state.SkipWithError("the set does not list every attached object");
        if (mode != kUndoOff &&
            (drawing->db.undoLastGroup() != Zcad::eOk || drawing->references() != 0))
            return state.SkipWithError("undo left attached objects on the set");
        drawing.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// A record in the storage for each object, the storage opened for each.
void BM_AttachToStorage(benchmark::State& state) {
    attachAll(state, [](AttachDrawing& d, int i) {
        ZcDbObjectPointer<TqDbDataStorage> storage(d.storageId, ZcDb::kForWrite);
        return storage.openStatus() == Zcad::eOk && storage->appendObject(attachedId(i));
    });
}

// The batch: a thousand objects in one write of the storage and the set.
void BM_AttachToStorageInBatches(benchmark::State& state) {
    constexpr int kBatch = 1000;
    attachAll(state, [](AttachDrawing& d, int i) {
        if (i % kBatch != 0) return true;
        ZcDbObjectIdArray ids;
        for (int k = i; k < i + kBatch; ++k) ids.append(attachedId(k));
        ZcDbObjectPointer<TqDbDataStorage> storage(d.storageId, ZcDb::kForWrite);
        return storage.openStatus() == Zcad::eOk && storage->appendObjects(ids) == kBatch;
    });
}

void attachSizes(benchmark::internal::Benchmark* b) {
    b->ArgsProduct({{1000, 10000, 100000, 1000000}, {kUndoOff, kUndoOneCommand, kUndoCommandEach}});
    b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_AttachToPropertySet)->Apply(attachSizes);
BENCHMARK(BM_AttachToOpenSet)
    ->ArgsProduct({{1000, 10000, 100000, 1000000}, {kUndoOff, kUndoOneCommand}});
BENCHMARK(BM_AttachToStorage)->Apply(attachSizes);
BENCHMARK(BM_AttachToStorageInBatches)->Apply(attachSizes);

BENCHMARK_MAIN();
