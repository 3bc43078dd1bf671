// The host's NETWORKPOINTS on a user's file of 1,000 to 100,000 wells: the
// host program runs in this process, the file is written before (not
// measured), then the command reads it and builds the network as a user's
// script does, without its pictures. Each run checks the network the
// command reports: every well in it, one span fewer, and its length the
// sum of the distances between the wells one after another.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/hostsession.h"
#include "hostrun.h"

namespace {

namespace fs = std::filesystem;

// The wells along a winding sewer, 10 m or so apart, falling a tenth of a millimetre a well; their
// length in plan, summed well by well.
double writeNetworkWells(const fs::path& file, int wells) {
    std::ofstream out(file);
    out << "# x y ground invert name\n";
    double length = 0.0, lastX = 0.0, lastY = 0.0;
    char line[160];
    for (int i = 0; i < wells; ++i) {
        const double x = 453000.0 + 10.0 * i + 0.5 * std::sin(i * 0.3);
        const double y = 1283000.0 + 30.0 * std::sin(i / 50.0);
        std::snprintf(line, sizeof line, "%.3f %.3f %.3f %.3f КК-%d\n", x, y, 160.0,
                      157.0 - 0.0001 * i, i + 1);
        out << line;
        // The file's three decimals are what the network is made of.
        const double fx = std::round(x * 1000.0) / 1000.0, fy = std::round(y * 1000.0) / 1000.0;
        if (i > 0) length += std::hypot(fx - lastX, fy - lastY);
        lastX = fx;
        lastY = fy;
    }
    return length;
}

void BM_NetworkPointsOfAFileOfWells(benchmark::State& state) {
    const int wells = static_cast<int>(state.range(0));
    static const fs::path scratch = hostrun::scratch("network-points");
    const fs::path file = scratch / ("wells-" + std::to_string(wells) + ".txt");
    const double length = writeNetworkWells(file, wells);
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path out = scratch / std::to_string(wells);
        fs::remove_all(out);
        {
            dozuv::HostSession session(out);
            bool made = true;
            for (const char* module :
                 {"TqMathematics23", "TqBase23", "TqObjects23", "TqStyles23", "TqNetworkObjects23"})
                made = made &&
                       session.runLine(dozuv::fromUtf8(std::string("LOAD ") + module + ".zrx"));
            made = made && session.runLine(L"NEW");
            if (!made) {
                state.SkipWithError("the drawing was not made");
                return;
            }
            const std::wstring command = L"NETWORKPOINTS SEWER К1 " + file.wstring();
            state.ResumeTiming();
            made = session.runLine(command);
            state.PauseTiming();
            char expected[160];
            std::snprintf(expected, sizeof expected, "%d wells, %d spans, length %.3f", wells,
                          wells - 1, length);
            if (!made ||
                session.transcript().find(dozuv::fromUtf8(expected)) == std::wstring::npos) {
                state.SkipWithError(("the network is not " + std::string(expected)).c_str());
                return;
            }
        }
        state.ResumeTiming();
    }
    state.counters["wells"] = wells;
}

BENCHMARK(BM_NetworkPointsOfAFileOfWells)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Arg(100000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
