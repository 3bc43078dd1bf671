// The site plan's statement of small architectural forms over sections of
// 1e3 to 1e5 rows, as another program may write them: the drawing's
// settings section holds the count and five keys a row (position,
// designation, name, quantity, note), a position shared by eight rows on
// average and every tenth row without one. One run builds the statement's
// rows with its default table style and reads every column's text of every
// row, as a host table, a workbook or a list takes them. The section's
// pairs are read once and looked up, and the rows are put in the order of
// the statement's exchange sort without its quadratic passes, so the time
// per row ("per row", and the fitted complexity) is meant to stay flat.
// Each run checks the row count, that the positions rise down the rows and
// that the rows without a position come first.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "benchkit.h"
#include "tqbase/tqbssettingsdictionary.h"
#include "tqsiteplanobjects/tqdbtabledatacivilcommonarchitectural.h"
#include "tqstyles/tqdbtablestyle.h"
#include "wincore/crt.h"
#include "zrx/db/zdbxrecord.h"

namespace {

// The section written in one go: the settings dictionary writes a key
// through the whole section, which would take longer than the statement.
bool writeFormsSection(ZcDbDatabase* db, int rows) {
    TqBsSettingsDictionary dictionary(db);
    if (dictionary.setSection(L"\\VELMORA\\Genplan\\Blagoystroistvo\\Vedom_MAF", true) != Zcad::eOk)
        return false;
    resbuf head{};
    resbuf* last = &head;
    const auto append = [&last](resbuf* pair) {
        last->rbnext = pair;
        while (last->rbnext) last = last->rbnext;
    };
    append(zcutBuildList(1, L"Count_MAF", 90, rows, 0));
    const int positions = rows / 8 + 1;
    for (int i = 0; i < rows; ++i) {
        const std::wstring at = std::to_wstring(i);
        if (i % 10 != 0)
            append(zcutBuildList(1, (L"NumberMAF_" + at).c_str(), 1,
                                 std::to_wstring(1 + (i * 7919LL) % positions).c_str(), 0));
        append(zcutBuildList(1, (L"MarkMAF_" + at).c_str(), 1, L"МАФ-1", 0));
        append(zcutBuildList(1, (L"NameMAF_" + at).c_str(), 1, (L"Скамья " + at).c_str(), 0));
        append(zcutBuildList(1, (L"CountMAF_" + at).c_str(), 1, L"2", 0));
        append(zcutBuildList(1, (L"CntnsMAF_" + at).c_str(), 1, L"у входа", 0));
    }
    ZcDbObjectPointer<ZcDbXrecord> record(dictionary.keyId(), ZcDb::kForWrite);
    const bool written =
        record.openStatus() == Zcad::eOk && record->setFromRbChain(head.rbnext) == Zcad::eOk;
    zcutRelRb(head.rbnext);
    return written;
}

// The rows as built: as many as written, positions rising, the rows
// without a position (shown as -1) first.
bool rowsHold(const std::vector<TqDbTableData::Row>& rows, int n) {
    if (rows.size() != static_cast<std::size_t>(n)) return false;
    int before = -1;
    for (const TqDbTableData::Row& row : rows) {
        const int position = _wtoi(row.at(0).GetString());
        if (position < before) return false;
        before = position;
    }
    return _wtoi(rows.front().at(0).GetString()) == -1;
}

void BM_FormsStatement(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    static const bool loaded = benchkit::loadModules({L"TqSitePlanObjects23.zrx"});
    if (!loaded) return state.SkipWithError("the site plan module did not load");
    ZcApDocument* doc = nullptr;
    ZcDbDatabase* db = benchkit::newDrawing(doc);
    if (!writeFormsSection(db, n)) return state.SkipWithError("the section was not written");
    auto style = std::make_unique<TqDbTableStyle>();
    TqDbTableDataCivilCommonArchitectural::makeDefaultTableStyle(style.get());
    TqDbTableDataCivilCommonArchitectural table;
    std::vector<TqDbTableData::Row> rows;
    for (auto _ : state) {
        if (!table.collectRows(style.get(), rows))
            return state.SkipWithError("the statement was not built");
        benchmark::DoNotOptimize(rows.data());
    }
    if (!rowsHold(rows, n)) return state.SkipWithError("the rows are wrong");
    zcDocManager->closeAll();
    state.SetComplexityN(n);
    state.counters["per row"] = benchkit::perItem(state, n);
}

// A second of runs a size, so that the larger ones are timed warm, not once.
BENCHMARK(BM_FormsStatement)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->MinTime(1.0)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
