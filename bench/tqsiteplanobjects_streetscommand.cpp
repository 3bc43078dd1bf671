// The host program's STREETS on a file of a zigzag main street of N
// vertices (legs of 40 along x rising and falling by 10, corners rounded
// with radius 5) and 300 side streets square to its legs, half ending on it
// and half starting there, from either side, each landing between 0.4 and
// 0.6 of a leg: `dozuv` reads the file, makes the streets, finds their
// junctions, reports every band's area and draws the streets in plan (SVG
// and PNG). The figures are the program's whole run in processor seconds
// and per vertex and side street (meant to stay flat as the main street
// grows). Each run checks that the command succeeded, that every side
// street joined the main street and that both pictures were written.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "hostrun.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSideStreets = 300;

fs::path streetsScratch() {
    static const fs::path folder = hostrun::scratch("streets-command");
    return folder;
}

void writeStreetsFile(const fs::path& file, int vertices) {
    std::ofstream out(file);
    out << "STREET\nWIDTHS 3.5 2.0\nRADIUS 6\n";
    for (int i = 0; i < vertices; ++i) {
        out << 40 * i << ' ' << 10 * (i % 2);
        if (i > 0 && i < vertices - 1) out << " 5";
        out << '\n';
    }
    for (int j = 0; j < kSideStreets; ++j) {
        const long long k = 1 + (j * 7919LL) % (vertices - 3);
        const int t = 8 + (j * 31) % 5;  // twentieths of the leg
        const double x = 40.0 * k + 2.0 * t, y = k % 2 ? 10.0 - t / 2.0 : t / 2.0;
        double ax = k % 2 ? 10.0 : -10.0, ay = 40.0;
        if ((j / 2) % 2) {
            ax = -ax;
            ay = -ay;
        }
        out << "STREET\nWIDTHS 3.5 2.0\nRADIUS 6\n";
        const std::string on = std::to_string(x) + ' ' + std::to_string(y);
        const std::string off = std::to_string(x + ax) + ' ' + std::to_string(y + ay);
        out << (j % 2 == 0 ? off : on) << '\n' << (j % 2 == 0 ? on : off) << '\n';
    }
}

std::size_t countOf(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

void BM_StreetsCommand(benchmark::State& state) {
    const int vertices = static_cast<int>(state.range(0));
    const fs::path folder = streetsScratch() / std::to_string(vertices);
    fs::create_directories(folder);
    writeStreetsFile(folder / "streets.txt", vertices);
    {
        std::ofstream script(folder / "streets.scr");
        script << "LOAD TqSitePlanObjects23.zrx\nNEW\n"
                  "STREETS streets.txt streets-plan.svg streets-plan.png\nCLOSE\n";
    }
    double cpu = 0.0;
    for (auto _ : state) {
        const hostrun::Run run =
            hostrun::run(DOZUV_PROGRAM, folder / "streets.scr", folder / "out");
        if (run.status != 0) return state.SkipWithError("dozuv failed on the streets script");
        cpu += run.cpuSeconds;
    }
    const std::string transcript = hostrun::readText(folder / "out" / "transcript.txt");
    if (countOf(transcript, "on street 1") != static_cast<std::size_t>(kSideStreets) ||
        !fs::exists(folder / "out" / "streets-plan.svg") ||
        !fs::exists(folder / "out" / "streets-plan.png"))
        return state.SkipWithError("a side street did not join, or a picture is missing");
    state.counters["cpu_s"] = cpu / double(state.iterations());
    state.counters["cpu_us_per_item"] =
        cpu / double(state.iterations()) / (vertices + kSideStreets) * 1e6;
}

}  // namespace

// The vertices of the main street.
BENCHMARK(BM_StreetsCommand)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
