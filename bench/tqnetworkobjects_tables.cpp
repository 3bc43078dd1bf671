// The rows of the network element table over one network of 1e3 to 1e4
// vertices in a drawing, every fourth node a well and every span a pipe run:
// `startCreateTable` gathers one row per vertex with its distance from the
// network's start, then `finishCreateTable` empties the rows. The distances
// come from one walk along the network, so the time per row (the "per row"
// figure, and the fitted complexity) is meant to stay flat and under 20 µs.
// Every run checks its rows: one per vertex, numbered in order, each
// vertex's distance the plan length of the zigzag up to it, the wells'
// diameters and the spans' pipes present.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>

#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnetworkobjects/tqdbtabledatanetworkentity.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/rx.h"

namespace {

using Table = TqDbTableDataNetworkEntity;

// The build steps the table machinery calls, reached from here.
struct Steps : Table {
    static bool start(const Table& t) { return (t.*(&Steps::startCreateTable))(nullptr); }
    static void finish(const Table& t) { (t.*(&Steps::finishCreateTable))(nullptr); }
};

// The networks module loaded as the host loads it, and one drawing.
ZcDbDatabase* benchDrawing() {
    static ZcDbDatabase* const db = []() -> ZcDbDatabase* {
        ZcApDocument* doc = nullptr;
        if (!zcrxLoadModule(L"TqNetworkObjects23.zrx", false) ||
            zcDocManager->newDocument(doc) != Zcad::eOk)
            return nullptr;
        zcdbHostApplicationServices()->setWorkingDatabase(doc->database());
        return doc->database();
    }();
    return db;
}

ZcDbObjectId addToModelSpace(ZcDbDatabase* db, ZcDbEntity* entity) {
    ZcDbObjectId id;
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
    if (ms.openStatus() != Zcad::eOk || ms->appendZcDbEntity(id, entity) != Zcad::eOk) {
        delete entity;
        return ZcDbObjectId();
    }
    entity->close();
    return id;
}

const double kStep = std::sqrt(10.0 * 10.0 + 3.0 * 3.0);

// A network named after its size (so that each table lists only its own),
// vertices every 10 along X zigzagging by 3; nodes 1, 5, 9, ... wells of
// diameter 1; runs falling 0.01 a span with a pipe type. A table of it.
struct TablesBench {
    ZcDbObjectId tableId;

    explicit TablesBench(int n) {
        ZcDbDatabase* db = benchDrawing();
        if (!db) return;
        CString name;
        name.Format(L"К1-%d", n);
        auto* net = new TqDbNet();
        net->setUniqueName(name);
        net->setTypeNet(L"К1");
        for (int i = 0; i < n; ++i)
            net->addVertexAt(i, ZcGePoint2d(10.0 * i, (i % 2) * 3.0),
                             i % 4 == 1 ? TqDbVertex::kShaft : TqDbVertex::kVertex, i);
        for (int i = 0; i < n; ++i) net->setZInVertex(i, 100.0 - 0.01 * i);
        for (int i = 0; i + 1 < n; ++i) {
            net->segmentInfo(i)->setTypePipe(L"ПЭ");
            net->segmentInfo(i)->setPipeName(L"Труба ПЭ");
        }
        if (addToModelSpace(db, net).isNull()) return;
        auto* table = new Table();
        table->setNetType(L"К1");
        ZcArray<CString> selected;
        selected.append(name);
        table->setSelectedNets(selected);
        tableId = addToModelSpace(db, table);
    }
};

bool rowsRight(int n) {
    const auto& rows = Table::feature_table_data;
    if (static_cast<int>(rows.size()) != n) return false;
    for (int i = 0; i < n; ++i) {
        const Table::TableItem& row = rows[static_cast<std::size_t>(i)];
        if (row.rowNumber != i + 1 || row.vertexId != i ||
            std::fabs(row.distanceFromStart - kStep * i) > 1e-6 * (1 + i))
            return false;
        if ((i % 4 == 1) != (row.wellDiameter != -1e20)) return false;
        if ((i + 1 < n) != (row.pipeMark == L"ПЭ")) return false;
    }
    return true;
}

void BM_ElementTableRows(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    static std::map<int, std::unique_ptr<TablesBench>> made;
    auto& bench = made[n];
    if (!bench) bench = std::make_unique<TablesBench>(n);
    ZcDbObjectPointer<Table> table(bench->tableId, ZcDb::kForRead);
    if (table.openStatus() != Zcad::eOk) {
        state.SkipWithError("the drawing did not take the network and its table");
        return;
    }
    for (auto _ : state) {
        if (!Steps::start(*table.object()) || !rowsRight(n)) {
            state.SkipWithError("the rows are not the network's vertices");
            return;
        }
        Steps::finish(*table.object());
    }
    state.SetComplexityN(n);
    state.counters["per row"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

BENCHMARK(BM_ElementTableRows)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
