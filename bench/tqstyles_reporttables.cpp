// Report tables as the builders make them: the rows of 10^3 to 10^5 items
// by 10 columns, each cell a field filled through the module's value
// callback, then sorted by a numeric column and filtered. The time per cell
// should stay flat (within 2x) over the sizes; 10^4 items in under 1 s.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "tqstyles/tqdbtabledata.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqstvaluestring.h"
#include "zrx/db.h"

namespace {

constexpr int kBenchReportColumns = 10;
int g_benchReportItems = 0;

int benchReportValue(const CString& name, COleVariant& value, const TqStValue*) {
    const int item = TqDbTableData::currentItem();
    const int column = name.GetAt(1) - L'0';
    // Scrambled numbers so that the sort has work to do.
    const long long n = (static_cast<long long>(item) * 7919 + column * 104729) % 100003;
    value = COleVariant(CString(std::to_wstring(n).c_str()));
    return 1;
}

class BenchReport : public TqDbTableData {
protected:
    int itemCount() const override { return g_benchReportItems; }
    bool startCreateTable(TqDbTableStyle*) const override { return true; }
    void connectToTableStyle(TqDbTableStyle* style) const override {
        TqStFeatureData& data = style->featureData();
        data.clearData();
        data.setFeatureGetValueFunc(&benchReportValue);
        for (int c = 0; c < kBenchReportColumns; ++c) {
            auto* value = new TqStValueString();
            value->setName(CString(L"C") + wchar_t(L'0' + c));
            data.valueAppend(value, 1, 0, 0);
        }
    }
};

void BM_ReportTableRows(benchmark::State& state) {
    g_benchReportItems = static_cast<int>(state.range(0));
    TqDbTableStyle style;
    for (int c = 0; c < kBenchReportColumns; ++c) {
        const CString name = CString(L"C") + wchar_t(L'0' + c);
        style.append(new TqRsTableStyleColumn(name, L"<[" + name + L"]> м", false, 0.0));
    }
    style.setCanBeSorted(true);
    style.setSortData(true);
    style.setSortColumnIndex(3);
    BenchReport report;
    report.setFilterData(true);
    report.setFilterColumnIndex(5);
    report.setFilterType(TqSt::kTableFilterContains);
    report.setFilterValue(L"1");
    std::vector<TqDbTableData::Row> rows;
    for (auto _ : state) {
        report.collectRows(&style, rows);
        TqDbTableData::sortRows(&style, rows);
        report.filterRows(rows);
    }
    // The rows kept are the items whose filtered column shows a "1".
    std::size_t expected = 0;
    for (int item = 0; item < g_benchReportItems; ++item) {
        const long long n = (static_cast<long long>(item) * 7919 + 5 * 104729) % 100003;
        if (std::to_wstring(n).find(L'1') != std::wstring::npos) ++expected;
    }
    if (rows.size() != expected) return state.SkipWithError("the filter kept other rows");
    state.counters["per_cell"] = benchmark::Counter(
        static_cast<double>(state.range(0)) * kBenchReportColumns,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReportTableRows)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
