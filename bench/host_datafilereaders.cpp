// The data-file commands on a file of one line of 30 million fields (60 MB,
// under the readers' limit of 64 MB): SURFACE and ALIGNMENTPI refuse it with
// a short message, the host program running in this process. The figures
// are the command's heap peak over what the session held before, in all and
// as a multiple of the file, and its seconds; each run checks the refusal,
// that the message stays short and that the peak is at most six times the
// file (a string or a view for each field would be twenty).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "heappeak.h"
#include "host/hostsession.h"
#include "hostrun.h"

namespace {

namespace fs = std::filesystem;

constexpr long long kFields = 30000000;
// The most heap a command may take over the file's size, as a multiple.
constexpr double kMostPerFileByte = 6.0;

// "0 0 0 ... 0", the line the benchmark reads, written once.
const fs::path& hugeLine() {
    static const fs::path file = [] {
        const fs::path f = hostrun::scratch("datafilereaders") / "line.txt";
        std::string text;
        text.reserve(2 * kFields);
        for (long long i = 0; i < kFields; ++i) text += "0 ";
        text.back() = '\n';
        std::ofstream(f, std::ios::binary) << text;
        return f;
    }();
    return file;
}

void readHugeLine(benchmark::State& state, const char* module, const std::string& command,
                  const std::string& after, const std::wstring& refusal) {
    const fs::path& file = hugeLine();
    const double bytes = static_cast<double>(fs::file_size(file));
    double peakMB = 0.0, perByte = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path out = hostrun::scratch("datafilereaders") / "out";
        fs::remove_all(out);
        {
            dozuv::HostSession session(out);
            if (!session.runLine(dozuv::fromUtf8(std::string("LOAD ") + module)) ||
                !session.runLine(L"NEW")) {
                state.SkipWithError("the drawing was not made");
                return;
            }
            const std::size_t shown = session.transcript().size();
            const long long before = heappeak::reset();
            state.ResumeTiming();
            const bool ran =
                session.runLine(dozuv::fromUtf8(command + " " + file.string() + after));
            state.PauseTiming();
            const long long peak = heappeak::peak() - before;
            const std::wstring said = session.transcript().substr(shown);
            if (ran || said.find(refusal) == std::wstring::npos) {
                state.SkipWithError("the line was not refused as expected");
                return;
            }
            if (said.size() > 2000) {
                state.SkipWithError("the message is not short");
                return;
            }
            peakMB = static_cast<double>(peak) / 1e6;
            perByte = static_cast<double>(peak) / bytes;
            if (perByte > kMostPerFileByte) {
                state.SkipWithError("the command took more than six times the file");
                return;
            }
        }
        state.ResumeTiming();
    }
    state.counters["peak MB"] = peakMB;
    state.counters["peak per file byte"] = perByte;
}

void BM_SurfaceOfOneHugeLine(benchmark::State& state) {
    readHugeLine(state, "TqMathematics23.zrx", "SURFACE", " 1",
                 L"line.txt:1: expected three numbers x y z (a decimal point, at most 1e8 in "
                 L"size), found \"0 0 0");
}

void BM_AlignmentPIOfOneHugeLine(benchmark::State& state) {
    readHugeLine(state, "TqProfileObjects23.zrx", "ALIGNMENTPI Дорога", "",
                 L"line.txt:1: expected x y [radius [clothoid in [clothoid out]]]");
}

BENCHMARK(BM_SurfaceOfOneHugeLine)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_AlignmentPIOfOneHugeLine)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
