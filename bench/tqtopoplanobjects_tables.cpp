// Building the general tables of point and linear objects over drawings of
// 1e3, 1e4 and 1e5 objects on one layer, gathered by that layer, with their
// default table styles: the rows, then every column's text of every row, as
// a host table, a workbook or a list takes them. Each object is measured
// once and its cells are read from its record, so the time per row ("per
// row", and the fitted complexity) is meant to stay flat. Each run checks
// the row count and the first and last rows' numbers and coordinates.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "tqstyles/tqdbtablestyle.h"
#include "tqtopoplanobjects/tqdbtabledatacommonentityline.h"
#include "tqtopoplanobjects/tqdbtabledatacommonentitypoint.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/rx.h"

namespace {

// A drawing of n objects on layer "0", made by `make(i)`.
struct TablesBench {
    ZcApDocument* doc = nullptr;

    template <class Make>
    TablesBench(int n, Make make) {
        static const bool loaded = zcrxLoadModule(L"TqTopoPlanObjects23.zrx", false);
        (void)loaded;
        zcDocManager->newDocument(doc);
        ZcDbDatabase* db = doc->database();
        zcdbHostApplicationServices()->setWorkingDatabase(db);
        db->disableUndoRecording(true);
        ZcDbBlockTableRecord* ms = nullptr;
        zcdbOpenObject(ms, db->modelSpaceId(), ZcDb::kForWrite);
        for (int i = 0; i < n; ++i) {
            ZcDbEntity* entity = make(i);
            entity->setDatabaseDefaults(db);
            ZcDbObjectId id;
            ms->appendZcDbEntity(id, entity);
            entity->close();
        }
        ms->close();
    }
    ~TablesBench() { zcDocManager->closeAll(); }
};

template <class Table>
void runTableBench(benchmark::State& state, int n, const wchar_t* firstX, const wchar_t* lastX,
                   int xColumn) {
    auto* style = new TqDbTableStyle();
    const std::unique_ptr<TqDbTableStyle> owned(style);
    Table::makeDefaultTableStyle(style);
    Table table;
    ZcArray<CString> layers;
    layers.append(L"0");
    table.setSourceObjectLayerArray(layers);
    std::vector<TqDbTableData::Row> rows;
    for (auto _ : state) {
        if (!table.collectRows(style, rows)) return state.SkipWithError("the table was not built");
        benchmark::DoNotOptimize(rows.data());
    }
    if (rows.size() != std::size_t(n)) return state.SkipWithError("rows are missing");
    if (rows.front().at(0) != CString(L"1") || rows.front().at(xColumn) != CString(firstX) ||
        rows.back().at(xColumn) != CString(lastX))
        return state.SkipWithError("the rows' values are wrong");
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["per row"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PointTable(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TablesBench bench(n, [](int i) { return new ZcDbPoint(ZcGePoint3d(i % 1000, i / 1000, 1)); });
    CString last;
    last.Format(L"%d.00", (n - 1) % 1000);
    runTableBench<TqDbTableDataCommonEntityPoint>(state, n, L"0.00", last.GetString(), 3);
}

void BM_LineTable(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TablesBench bench(n, [](int i) {
        auto* polyline = new ZcDbPolyline();
        polyline->addVertexAt(0, ZcGePoint2d(i, 0));
        polyline->addVertexAt(1, ZcGePoint2d(i, 10));
        polyline->addVertexAt(2, ZcGePoint2d(i + 5, 10));
        return polyline;
    });
    CString last;
    last.Format(L"%d.00", n - 1);
    runTableBench<TqDbTableDataCommonEntityLine>(state, n, L"0.00", last.GetString(), 8);
}

// A second of runs a size, so that the larger ones are timed warm, not once.
void tablesBenchSizes(benchmark::internal::Benchmark* bench) {
    bench->Arg(1000)->Arg(10000)->Arg(100000)->MinTime(1.0)->Unit(benchmark::kMillisecond);
    bench->Complexity();
}
BENCHMARK(BM_PointTable)->Apply(tablesBenchSizes);
BENCHMARK(BM_LineTable)->Apply(tablesBenchSizes);

}  // namespace

BENCHMARK_MAIN();
