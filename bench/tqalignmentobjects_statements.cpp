// Building the setting-out statement of alignments of 1e3 and 1e4 plan
// elements (straights and curves bending left and right in turn) with its
// default table style: the rows, then every column's text of every row, as
// a host table, a workbook or a list takes them. The statement walks the
// plan once and each row's values are read from its record, so the time
// per row ("per row", and the fitted complexity) is meant to stay flat.
// Each run checks the row count and the point types of the first and last
// rows.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "alignmentbenchplan.h"
#include "tqalignmentobjects/tqagstylemanager.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqdbtabledataalignmententity.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqststylesapp.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/rx.h"

namespace {

struct SettingOutBench {
    ZcApDocument* doc = nullptr;
    ZcDbObjectId alignmentId;

    explicit SettingOutBench(int n) {
        static const bool loaded = zcrxLoadModule(L"TqAlignmentObjects23.zrx", false);
        (void)loaded;
        zcDocManager->newDocument(doc);
        ZcDbDatabase* db = doc->database();
        zcdbHostApplicationServices()->setWorkingDatabase(db);
        db->disableUndoRecording(true);
        // The statement's captions come from the drawing's alignment settings.
        if (TqAgStyleManager::alignmentRoot(db).isNull()) {
            TqStStylesApp::prepareDatabase(db);
            TqAgStyleManager::createDatabase(db);
        }
        auto* alignment = new TqDbAlignment();
        benchAlternatingPlan(alignment->plan(), n);
        ZcDbBlockTableRecord* ms = nullptr;
        zcdbOpenObject(ms, db->modelSpaceId(), ZcDb::kForWrite);
        ms->appendZcDbEntity(alignmentId, alignment);
        alignment->close();
        ms->close();
    }
    ~SettingOutBench() { zcDocManager->closeAll(); }
};

void BM_SettingOutStatement(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    SettingOutBench bench(n);
    const std::unique_ptr<TqDbTableStyle> style(
        TqAgStyleManager::createDefaultTableStyle(TqAg::kStyleTableEntity, L"Разбивочная"));
    TqDbTableDataAlignmentEntity table;
    table.setAlignmentId(bench.alignmentId);
    std::vector<TqDbTableData::Row> rows;
    if (!style || !table.collectRows(style.get(), rows))
        return state.SkipWithError("the statement was not built");
    for (auto _ : state) {
        if (!table.collectRows(style.get(), rows))
            return state.SkipWithError("the statement was not built");
        benchmark::DoNotOptimize(rows.data());
    }
    // A row at every element's start and one at the plan's end (a curve's).
    if (rows.size() != std::size_t(n) + 1) return state.SkipWithError("rows are missing");
    if (rows.front().at(1) != CString(L"НП") || rows.back().at(1) != CString(L"ККК") ||
        rows[1].at(1) != CString(L"КП (НКК)"))
        return state.SkipWithError("the point types are wrong");
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * (n + 1));
    state.counters["per row"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * (n + 1),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A second of runs a size, so that the larger one is timed warm, not once.
BENCHMARK(BM_SettingOutStatement)
    ->Arg(1000)
    ->Arg(10000)
    ->MinTime(1.0)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
