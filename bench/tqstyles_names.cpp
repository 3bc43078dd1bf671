// Natural sorting of names as the style and object lists show them:
// Cyrillic names with station-like numbers, plain numbers, numbers with
// letters and Roman numerals, 1e3 to 1e5 of them, each run sorting a fresh
// copy of the same shuffled list (with object ids carried along). It should
// grow as n log n and stay under half a second at 1e5.
#include <benchmark/benchmark.h>

#include <random>

#include "tqstyles/tqstnames.h"

namespace {

ZcArray<CString> generatedNames(int n) {
    static const wchar_t* const kRoman[] = {L"I",  L"II",  L"III",  L"IV", L"V",
                                            L"VI", L"VII", L"VIII", L"IX", L"X"};
    static const wchar_t* const kWords[] = {L"Участок",  L"Трасса", L"ПК",
                                            L"Скважина", L"Ёлка",   L"road"};
    std::mt19937 random(20261214);
    ZcArray<CString> names;
    names.setPhysicalLength(n);
    for (int i = 0; i < n; ++i) {
        CString name;
        switch (random() % 5) {
            case 0:
                name = kRoman[random() % 10];
                break;
            case 1:
                name.Format(L"%u", static_cast<unsigned>(random() % 100000));
                break;
            case 2:
                name.Format(L"%uа", static_cast<unsigned>(random() % 1000));
                break;
            case 3:
                name.Format(L"%s %u+%u", kWords[random() % 6],
                            static_cast<unsigned>(random() % 500),
                            static_cast<unsigned>(random() % 100));
                break;
            default:
                name.Format(L"  %s без номера %c ", kWords[random() % 6],
                            static_cast<wchar_t>(L'А' + random() % 32));
                break;
        }
        names.append(name);
    }
    return names;
}

void BM_SmartSort(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const ZcArray<CString> source = generatedNames(n);
    ZcDbObjectIdArray sourceIds;
    for (int i = 0; i < n; ++i) sourceIds.append(ZcDbObjectId().setFromOldId(i + 1));
    ZcArray<CString> names;
    ZcDbObjectIdArray ids;
    for (auto _ : state) {
        state.PauseTiming();
        names = source;
        ids = sourceIds;
        state.ResumeTiming();
        tqstSmartSort(names, &ids);
    }
    // A permutation: each name kept its id, and every id is there once.
    std::vector<bool> seen(std::size_t(n), false);
    for (int i = 0; i < n; ++i) {
        const std::int64_t at = ids[i].asOldId() - 1;
        if (at < 0 || at >= n || seen[std::size_t(at)] || names[i] != source[int(at)])
            return state.SkipWithError("the sort lost a name or parted it from its id");
        seen[std::size_t(at)] = true;
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_SmartSort)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

}  // namespace

BENCHMARK_MAIN();
