// The host's BOREHOLE one borehole at a time, 300 and 1000 of them on one
// geology site, each of three layers (loam, sand, clay) of varying power:
// the host program runs in this process and the boreholes' commands alone
// are timed (the module loaded and the drawing made before). After each
// borehole the site's model takes it in, and its library stays open from
// one command to the next. The figures are the seconds and the
// microseconds per borehole; each run checks with BOREHOLES that the site
// holds every borehole and that its model has every contact point.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "host/hostsession.h"
#include "hostrun.h"

namespace {

namespace fs = std::filesystem;

void BM_BoreholesOneByOne(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    static const fs::path scratch = hostrun::scratch("geology-boreholes");
    const wchar_t* soils[] = {L"Суглинок", L"Песок", L"Глина"};
    double seconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path out = scratch / std::to_string(n);
        fs::remove_all(out);
        dozuv::HostSession session(out);
        if (!session.runLine(L"LOAD TqGeologyObjects23.zrx") || !session.runLine(L"NEW")) {
            state.SkipWithError("the geology module or the drawing did not come");
            return;
        }
        wchar_t line[256];
        bool made = true;
        const auto start = std::chrono::steady_clock::now();
        state.ResumeTiming();
        for (int i = 0; i < n && made; ++i) {
            std::swprintf(line, 256, L"BOREHOLE B-%d %.1f,%.1f %.2f %ls %.1f %ls %.1f %ls %.1f",
                          i + 1, 10.0 * (i % 40), 10.0 * (i / 40), 150 + 2 * std::sin(i / 7.0),
                          soils[0], 1.5 + (i % 4) * 0.5, soils[1], 2.0 + (i % 5) * 0.5, soils[2],
                          2.0 + (i % 3) * 0.7);
            made = session.runLine(line);
        }
        state.PauseTiming();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Three layers a borehole: its mouth and three feet in the model.
        const std::wstring expected = L"site \"Площадка 1\": " + std::to_wstring(n) +
                                      L" borehole(s), 3 element(s); model built, " +
                                      std::to_wstring(4 * n) + L" contact point(s)";
        if (!made || !session.runLine(L"BOREHOLES") ||
            session.transcript().find(expected) == std::wstring::npos) {
            state.SkipWithError("a borehole is missing from the site or from its model");
            return;
        }
        session.finish();
        state.ResumeTiming();
    }
    state.counters["us per borehole"] = seconds / double(state.iterations()) / n * 1e6;
}

BENCHMARK(BM_BoreholesOneByOne)
    ->Arg(300)
    ->Arg(1000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
