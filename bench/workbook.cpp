// The workbook client and server: a report of 10,000 rows × 10 columns
// written cell by cell and saved as .xlsx (target 1 s), and the exchange
// sort of 10,000 rows (target 0.5 s).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "com/com.h"
#include "tqutilities/tqutexceldocument.h"
#include "wincore/winpath.h"

namespace {

constexpr int kRows = 10000;
constexpr int kColumns = 10;

struct Folder {
    Folder() {
        std::string t = (std::filesystem::temp_directory_path() / "workbookbench-XXXXXX").string();
        if (!mkdtemp(t.data())) std::abort();
        path = t;
        wc::setDriveRoot(L'B', wc::pathText(path));
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

Folder& folder() {
    static Folder f;
    return f;
}

CString cellText(int r, int c, unsigned& seed) {
    seed = seed * 1103515245u + 12345u;
    if (c == 0) return CString(std::to_wstring(seed % 100000).c_str());
    if (c % 3 == 1) return CString((L"Пикет " + std::to_wstring(seed % 997)).c_str());
    return CString((std::to_wstring(seed % 1000) + L"." + std::to_wstring(r % 100)).c_str());
}

void fill(TqUtExcelDocument& doc) {
    unsigned seed = 4242;
    doc.setTextString(0, 0, L"Ведомость", 0);
    doc.mergeCells(0, 0, 0, kColumns - 1);
    doc.formatAsTitle(-1, -1, -1, -1);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            doc.setTextString(r + 1, c, cellText(r, c, seed), r == 0 ? 1 : 0);
}

void BM_WriteAndSaveReport(benchmark::State& state) {
    folder();
    for (auto _ : state) {
        TqUtExcelDocument doc;
        doc.init(0, L"B:\\report.xlsx", L"Report", L"");
        fill(doc);
        doc.autoFit();
        if (doc.save(L"", 1) != 1) state.SkipWithError("not saved");
        doc.quit();
        doc.unInitialize();
    }
}
BENCHMARK(BM_WriteAndSaveReport)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SortRows(benchmark::State& state) {
    folder();
    for (auto _ : state) {
        state.PauseTiming();
        TqUtExcelDocument doc;
        doc.init(0, L"", L"Report", L"");
        fill(doc);
        state.ResumeTiming();
        doc.sort(1, 1, kRows, kColumns, 0, 1, 1, 0);
        state.PauseTiming();
        doc.quit();
        doc.unInitialize();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SortRows)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
