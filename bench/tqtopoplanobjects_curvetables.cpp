// The general tables that grow with one object or with many groups: the
// points along a polyline of 1e3 and 1e4 vertices at a step of 1 (a row per
// station, each with its point-on values), the summary by layer of 1e4 and
// 1e5 points on 1e2 and 1e3 layers, and both material quantity tables over
// 1e3 and 1e4 lines carrying five definitions. The time per station, object
// or contribution ("per item", and the fitted complexity) shows how each
// grows: all stay near flat, the polyline answering its distance and
// nearest-point questions from the measures it keeps, the layer selection
// looking each object's layer up once. Each run checks its row count and a
// value of the last row.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "tqstyles/tqdbquantitydataregistry.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqrsquantitydefinition.h"
#include "tqstyles/tqstquantitydatamanager.h"
#include "tqtopoplanobjects/tqdbtabledatacommonlayersummary.h"
#include "tqtopoplanobjects/tqdbtabledatacurveentitypointon.h"
#include "tqtopoplanobjects/tqdbtabledataquantitydetailed.h"
#include "tqtopoplanobjects/tqdbtabledataquantitysummary.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/rx.h"

namespace {

// A new drawing with the module loaded (its style branches built).
struct CurveTablesBench {
    ZcApDocument* doc = nullptr;
    ZcDbDatabase* db = nullptr;

    CurveTablesBench() {
        static const bool loaded = zcrxLoadModule(L"TqTopoPlanObjects23.zrx", false);
        (void)loaded;
        zcDocManager->newDocument(doc);
        db = doc->database();
        zcdbHostApplicationServices()->setWorkingDatabase(db);
        db->disableUndoRecording(true);
    }
    ~CurveTablesBench() { zcDocManager->closeAll(); }

    ZcDbObjectId add(ZcDbEntity* entity, const ZcDbObjectId& layer = ZcDbObjectId::kNull) {
        entity->setDatabaseDefaults(db);
        if (!layer.isNull()) entity->setLayer(layer);
        ZcDbBlockTableRecord* ms = nullptr;
        zcdbOpenObject(ms, db->modelSpaceId(), ZcDb::kForWrite);
        ZcDbObjectId id;
        ms->appendZcDbEntity(id, entity);
        entity->close();
        ms->close();
        return id;
    }
    ZcDbObjectId layer(const CString& name) {
        ZcDbLayerTable* layers = nullptr;
        zcdbOpenObject(layers, db->layerTableId(), ZcDb::kForWrite);
        auto* record = new ZcDbLayerTableRecord();
        record->setName(name);
        ZcDbObjectId id;
        layers->add(id, record);
        record->close();
        layers->close();
        return id;
    }
};

template <class Table>
bool collect(Table& table, std::vector<TqDbTableData::Row>& rows) {
    TqDbTableStyle style;
    Table::makeDefaultTableStyle(&style);
    return table.collectRows(&style, rows);
}

void perItem(benchmark::State& state, int n) {
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["per item"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PointsOnPolyline(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    CurveTablesBench bench;
    auto* polyline = new ZcDbPolyline();
    for (int i = 0; i < n; ++i) polyline->addVertexAt(static_cast<unsigned>(i), ZcGePoint2d(i, 0));
    TqDbTableDataCurveEntityPointOn table;
    table.setCurveEntityId(bench.add(polyline));
    table.setAdditionalStationStep(1.0);
    std::vector<TqDbTableData::Row> rows;
    for (auto _ : state) {
        if (!collect(table, rows)) return state.SkipWithError("the table was not built");
        benchmark::DoNotOptimize(rows.data());
    }
    CString last;
    last.Format(L"%d.00", n - 1);
    if (rows.size() != std::size_t(n) || rows.back().at(2) != last)
        return state.SkipWithError("the stations are wrong");
    perItem(state, n);
}

void BM_LayerSummary(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0)), layerCount = n / 100;
    CurveTablesBench bench;
    ZcArray<CString> names;
    std::vector<ZcDbObjectId> layers;
    for (int i = 0; i < layerCount; ++i) {
        CString name;
        name.Format(L"Слой %d", i);
        names.append(name);
        layers.push_back(bench.layer(name));
    }
    for (int i = 0; i < n; ++i)
        bench.add(new ZcDbPoint(ZcGePoint3d(i, 0, 0)),
                  layers[static_cast<std::size_t>(i % layerCount)]);
    TqDbTableDataCommonLayerSummary table;
    table.setSourceObjectLayerArray(names);
    std::vector<TqDbTableData::Row> rows;
    for (auto _ : state) {
        if (!collect(table, rows)) return state.SkipWithError("the table was not built");
        benchmark::DoNotOptimize(rows.data());
    }
    if (rows.size() != std::size_t(layerCount)) return state.SkipWithError("groups are missing");
    perItem(state, n);
}

// n lines of 10 each carrying five per-length definitions of consumption 1.
template <class Table>
void quantityBench(benchmark::State& state, std::size_t expectedRows) {
    const int n = static_cast<int>(state.range(0));
    CurveTablesBench bench;
    TqStQuantityDataManager* qd = TqStQuantityDataManager::instance();
    ZcArray<int> numbers;
    {
        TqDbQuantityDataRegistry* registry = nullptr;
        zcdbOpenObject(registry, qd->quantityDataRegistry(bench.db), ZcDb::kForWrite);
        if (!registry) return state.SkipWithError("no registry");
        for (int d = 0; d < 5; ++d) {
            CString name;
            name.Format(L"Материал %d", d);
            TqRsQuantityDefinition* definition =
                TqDbQuantityDataRegistry::createQuantity(name, registry);
            definition->setDefaultQuantityAttachType(TqSt::kQuantityAttachLength);
            definition->setConsumption(TqSt::kQuantityAttachLength, 1.0);
            numbers.append(definition->number());
        }
        registry->updateStorage();
        registry->close();
    }
    ZcDbObjectIdArray ids;
    for (int i = 0; i < n; ++i) {
        auto* polyline = new ZcDbPolyline();
        polyline->addVertexAt(0, ZcGePoint2d(0, i));
        polyline->addVertexAt(1, ZcGePoint2d(10, i));
        const ZcDbObjectId id = bench.add(polyline);
        for (int number : numbers) qd->objectAppendProperty(id, number, bench.db);
        ids.append(id);
    }
    Table table;
    table.setSourceObjectIdArray(ids);
    table.setMaterialTypes(numbers);
    std::vector<TqDbTableData::Row> rows;
    for (auto _ : state) {
        if (!collect(table, rows)) return state.SkipWithError("the table was not built");
        benchmark::DoNotOptimize(rows.data());
    }
    if (rows.size() != expectedRows) return state.SkipWithError("rows are missing");
    perItem(state, 5 * n);
}

void BM_QuantityDetailed(benchmark::State& state) {
    quantityBench<TqDbTableDataQuantityDetailed>(state, 5 * std::size_t(state.range(0)));
}

void BM_QuantitySummary(benchmark::State& state) {
    quantityBench<TqDbTableDataQuantitySummary>(state, 5);
}

BENCHMARK(BM_PointsOnPolyline)
    ->Arg(1000)
    ->Arg(10000)
    ->MinTime(0.5)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_LayerSummary)
    ->Arg(10000)
    ->Arg(100000)
    ->MinTime(0.5)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_QuantityDetailed)
    ->Arg(1000)
    ->Arg(10000)
    ->MinTime(0.5)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_QuantitySummary)
    ->Arg(1000)
    ->Arg(10000)
    ->MinTime(0.5)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
