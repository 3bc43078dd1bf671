// The host's GEOLOGYSECTION over 1e2 to 1e3 boreholes 10 apart along a line,
// each of three layers (loam, sand, clay) of varying power: the host program
// runs in this process, makes the boreholes and their extended data along a
// new alignment (not measured), then computes the section, draws it inside
// its view and writes the pictures. The figures are the most heap the
// command held above what was held before it, in all and per borehole, and
// its seconds. Each run checks that the command drew a stratum outline for
// every borehole and wrote both pictures.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "heappeak.h"
#include "host/hostsession.h"
#include "hostrun.h"

namespace {

namespace fs = std::filesystem;

// The drawing's boreholes and the extended data of an alignment along them.
bool makeBoreholes(dozuv::HostSession& session, int n) {
    const wchar_t* soils[] = {L"Суглинок", L"Песок", L"Глина"};
    bool made = session.runLine(L"LOAD TqGeologyObjects23.zrx") && session.runLine(L"NEW");
    wchar_t line[256];
    for (int i = 0; i < n && made; ++i) {
        std::swprintf(line, 256, L"BOREHOLE B-%d %.1f,%.1f %.2f %ls %.1f %ls %.1f %ls %.1f", i + 1,
                      10.0 * i, 1.5 * (i % 3 - 1), 150 + 2 * std::sin(i / 7.0), soils[0],
                      1.5 + (i % 4) * 0.5, soils[1], 2.0 + (i % 5) * 0.5, soils[2],
                      2.0 + (i % 3) * 0.7);
        made = session.runLine(line);
    }
    std::wstring data = L"GEOLOGYDATA data.svg data.png";
    for (int s = 0; s <= n; s += n / 20) {
        std::swprintf(line, 256, L" %.1f,%.2f", 10.0 * s, 150.3 + 2 * std::sin(s / 7.0));
        data += line;
    }
    return made && session.runLine(data);
}

void BM_GeologySectionCommand(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    static const fs::path scratch = hostrun::scratch("geology-section");
    double peakMB = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path out = scratch / std::to_string(n);
        fs::remove_all(out);
        {
            dozuv::HostSession session(out);
            if (!makeBoreholes(session, n)) {
                state.SkipWithError("the boreholes or their extended data were not made");
                return;
            }
            const long long before = heappeak::reset();
            state.ResumeTiming();
            const bool drawn = session.runLine(L"GEOLOGYSECTION section.svg section.png");
            state.PauseTiming();
            peakMB = std::max(peakMB, static_cast<double>(heappeak::peak() - before) / 1e6);
            const std::wstring& transcript = session.transcript();
            int outlines = 0;
            const std::size_t at = transcript.find(L"stratum outline(s)");
            if (at != std::wstring::npos) {
                std::size_t from = transcript.rfind(L", ", at);
                outlines = from == std::wstring::npos ? 0 : std::stoi(transcript.substr(from + 2));
            }
            if (!drawn || outlines < n || !fs::exists(out / "section.svg") ||
                !fs::exists(out / "section.png"))
                state.SkipWithError("the section was not drawn whole");
        }
        state.ResumeTiming();
    }
    state.counters["peak MB"] = peakMB;
    state.counters["peak kB per borehole"] = peakMB * 1e3 / n;
}

BENCHMARK(BM_GeologySectionCommand)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
