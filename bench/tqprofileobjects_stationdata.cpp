// Station-data tables of 1e3 to 1e5 rows of five columns, filed out and
// read back, and their rows resolved on a profile of 100 PVIs: every row is
// a point row given by a plain station or a PVI reference, or a range of
// both. Each pass touches every row once, so the time per row (the "per
// row" figure and the fitted complexity) is meant to stay flat. Every run
// checks its answers: the table read back files to the same bytes, and the
// resolved stations against the PVIs' stations. Each size runs for a second
// so that the first pass over fresh memory does not stand for the size.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqrsprofilepvi.h"
#include "tqprofileobjects/tqrsprofilestationdata.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

constexpr int kPVIs = 100;
constexpr double kPVISpacing = 100.0;

const TqDbProfile& profile() {
    static const std::unique_ptr<TqDbProfile> made = [] {
        auto p = std::make_unique<TqDbProfile>();
        for (int i = 0; i < kPVIs; ++i) p->pviAppend(kPVISpacing * i, 100.0 + (i % 2));
        return p;
    }();
    return *made;
}

// Row i: at station i mod 9900 (inside the profile) when i is even, at PVI
// i mod 100 when odd; its range from PVI (i mod 100) back to the plain
// station 50. Five columns: integer, text, distance, elevation, station.
const TqRsProfileStationData& tableOf(int n) {
    static std::map<int, std::unique_ptr<TqRsProfileStationData>> tables;
    auto& table = tables[n];
    if (table) return *table;
    table = std::make_unique<TqRsProfileStationData>();
    table->setName(L"Данные");
    table->columnAppend(L"Номер", 0, L"n");
    table->columnAppend(L"Описание", 1, L"t");
    table->columnAppend(L"Длина", 3, L"d");
    table->columnAppend(L"Отметка", 5, L"e");
    table->columnAppend(L"Пикет", 11, L"s");
    for (int i = 0; i < n; ++i) {
        TqRsProfileStationDataValue* row = table->newValue();
        row->setStation(static_cast<double>(i % 9900));
        if (i % 2) row->setStationPVI(i % kPVIs);
        row->setStartStationPVI(i % kPVIs);
        row->setEndStation(50.0);
        row->setValue(0, i);
        row->setValue(1, CString(L"строка"));
        row->setValue(2, 0.5 * i);
        row->setValue(3, 100.0 + i % 7);
        row->setValue(4, 10.0 * i);
    }
    return *table;
}

void perRow(benchmark::State& state, int n) {
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["per row"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

std::vector<std::uint8_t> filed(const TqRsProfileStationData& table) {
    ZcDbDwgFiler filer;
    table.dwgOutFields(&filer);
    return filer.takeBytes();
}

void BM_WriteTable(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const TqRsProfileStationData& table = tableOf(n);
    for (auto _ : state) {
        ZcDbDwgFiler filer;
        if (table.dwgOutFields(&filer) != Zcad::eOk) {
            state.SkipWithError("writing failed");
            break;
        }
        benchmark::DoNotOptimize(filer.bytes().size());
    }
    perRow(state, n);
}

void BM_ReadTable(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<std::uint8_t> bytes = filed(tableOf(n));
    for (auto _ : state) {
        ZcDbDwgFiler filer;
        filer.setBytes(bytes);
        TqRsProfileStationData read;
        if (read.dwgInFields(&filer) != Zcad::eOk || read.count() != n || read.columnCount() != 5) {
            state.SkipWithError("reading failed");
            break;
        }
        state.PauseTiming();
        const bool same = filed(read) == bytes;
        state.ResumeTiming();
        if (!same) {
            state.SkipWithError("the table read back files differently");
            break;
        }
    }
    perRow(state, n);
}

void BM_ResolveRows(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const TqRsProfileStationData& table = tableOf(n);
    const TqDbProfile& p = profile();
    for (auto _ : state) {
        double sum = 0.0;
        for (int i = 0; i < n; ++i) {
            const TqRsProfileStationDataValue* row = table.at(i);
            const double station = row->realStation(&p);
            const double pviStation = kPVISpacing * (i % kPVIs);
            if ((i % 2 && station != pviStation) ||
                row->realEndStation(&p) != (pviStation > 50.0 ? pviStation : 50.0) ||
                row->realMiddleStation(&p) < 0.0) {
                state.SkipWithError("a row resolved off its PVI");
                return;
            }
            sum += station + row->valueForExpression(2);
        }
        benchmark::DoNotOptimize(sum);
    }
    perRow(state, n);
}

}  // namespace

BENCHMARK(BM_WriteTable)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_ReadTable)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_ResolveRows)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();
