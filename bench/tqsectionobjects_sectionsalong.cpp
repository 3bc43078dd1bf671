// The host's SECTIONSALONG on the sample road (its surface, alignment and
// profiles from host/samples) with 200 and 2000 sample lines: the host
// program runs in this process, the road is made before (not measured),
// then the command makes the lines and their ground sections. The figures
// are the heap the drawing holds more after the command, in all and per
// line, and the command's seconds. Each run checks the number of lines
// made and that a line holds at most 10 KB.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "heappeak.h"
#include "host/hostsession.h"
#include "hostrun.h"

namespace {

namespace fs = std::filesystem;

// The most heap a sample line may hold.
constexpr double kMostPerLine = 10 * 1024;

void BM_SectionsAlongTheSampleRoad(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    static const fs::path scratch = hostrun::scratch("sections-along");
    const std::string samples = TQ_SAMPLES_DIR;
    // The road is some 149 m long: a step of a 150th of the lines' number
    // gives them (and no more than the command's 2000).
    const double step = 150.0 / lines;
    double perLine = 0.0, heldMB = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path out = scratch / std::to_string(lines);
        fs::remove_all(out);
        {
            dozuv::HostSession session(out);
            bool made = true;
            for (const char* module : {"TqMathematics23", "TqBase23", "TqObjects23", "TqStyles23",
                                       "TqAlignmentObjects23", "TqSurfaceObjects23",
                                       "TqProfileObjects23", "TqSectionObjects23"})
                made = made &&
                       session.runLine(dozuv::fromUtf8(std::string("LOAD ") + module + ".zrx"));
            for (const std::string& line :
                 {std::string("NEW"), "SURFACE " + samples + "/surface.txt 1 5",
                  "ALIGNMENTPI Дорога " + samples + "/road-pi.txt",
                  "PROFILEPVI Дорога Проект " + samples + "/road-pvi.txt",
                  std::string("GROUNDPROFILE Дорога Земля")})
                made = made && session.runLine(dozuv::fromUtf8(line));
            if (!made) {
                state.SkipWithError("the sample road was not made");
                return;
            }
            char command[128];
            std::snprintf(command, sizeof command, "SECTIONSALONG Дорога %.4f 15 15", step);
            const long long before = heappeak::held();
            state.ResumeTiming();
            made = session.runLine(dozuv::fromUtf8(command));
            state.PauseTiming();
            const long long held = heappeak::held() - before;
            const std::wstring& transcript = session.transcript();
            const std::size_t at = transcript.rfind(L" sample line(s) added");
            const std::size_t from = at == std::wstring::npos ? at : transcript.rfind(L' ', at - 1);
            const int added = from == std::wstring::npos
                                  ? 0
                                  : std::stoi(transcript.substr(from + 1, at - from - 1));
            if (!made || added < lines * 9 / 10) {
                state.SkipWithError("the sample lines were not made");
                return;
            }
            perLine = static_cast<double>(held) / added;
            heldMB = static_cast<double>(held) / 1e6;
            if (perLine > kMostPerLine) {
                state.SkipWithError("a sample line holds more than 10 KB");
                return;
            }
        }
        state.ResumeTiming();
    }
    state.counters["held MB"] = heldMB;
    state.counters["bytes per line"] = perLine;
}

BENCHMARK(BM_SectionsAlongTheSampleRoad)
    ->Arg(200)
    ->Arg(2000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
