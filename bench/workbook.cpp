// The workbook client and server: a report of 10,000 rows × 10 columns
// written cell by cell and saved as .xlsx (target 1 s), the sort of 10,000
// rows and of 100,000 rows (target 0.5 s for either), and the
// application's sort (sortEx) of 100,000 rows × 10 columns, a million cells,
// which must sort or say it failed. Each sort's result is checked.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cwchar>
#include <filesystem>
#include <string>

#include "com/com.h"
#include "tqutilities/tqutexceldocument.h"
#include "wincore/textcase.h"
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

// With `typed`, every cell is typed as the report export types it.
void fill(TqUtExcelDocument& doc, int rows = kRows, bool typed = false) {
    unsigned seed = 4242;
    doc.setTextString(0, 0, L"Ведомость", 0);
    doc.mergeCells(0, 0, 0, kColumns - 1);
    doc.formatAsTitle(-1, -1, -1, -1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kColumns; ++c)
            doc.setTextString(r + 1, c, cellText(r, c, seed), typed || r == 0 ? 1 : 0);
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

// Whether the rows stand in ascending order of their first column (numbers)
// and, within one number, descending order of the second (texts).
bool sortedByKeys(TqUtExcelDocument& doc, int rows) {
    double last = -1;
    std::wstring lastText;
    for (int r = 1; r <= rows; ++r) {
        const double key = std::wcstod(doc.getTextString(r, 0).GetString(), nullptr);
        const std::wstring text = doc.getTextString(r, 1).GetString();
        if (key < last || (key == last && wc::compareNoCase(text, lastText) > 0)) return false;
        last = key;
        lastText = text;
    }
    return true;
}

void BM_SortRows(benchmark::State& state) {
    folder();
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        TqUtExcelDocument doc;
        doc.init(0, L"", L"Report", L"");
        fill(doc, rows);
        state.ResumeTiming();
        const int done = doc.sort(1, 1, rows, kColumns, 0, 1, 1, 0);
        state.PauseTiming();
        const bool sorted = done == 1 && sortedByKeys(doc, rows);
        doc.quit();
        doc.unInitialize();
        if (!sorted) {
            state.SkipWithError("not sorted");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SortRows)->Arg(kRows)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SortExMillionCells(benchmark::State& state) {
    folder();
    constexpr int rows = 100000;
    for (auto _ : state) {
        state.PauseTiming();
        TqUtExcelDocument doc;
        doc.init(0, L"", L"Report", L"");
        fill(doc, rows, true);
        state.ResumeTiming();
        const int done = doc.sortEx(1, 1, rows, 0, 1, 1, 0);
        state.PauseTiming();
        const bool sorted = done == 1 && sortedByKeys(doc, rows);
        doc.quit();
        doc.unInitialize();
        if (!sorted) {
            state.SkipWithError(done != 1 ? "the application refused to sort (and said so)"
                                          : "said sorted, but is not");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SortExMillionCells)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
