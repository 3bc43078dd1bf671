// The undo history under one command that opens one large object for write
// many times: one borehole of thousands of layers of distinct soils (the
// geology site opened for each element made) and STREETS of a long main
// street that every side street ending on it opens to list itself. dozuv
// runs each script as a program of its own, with recording on and, beside
// it, with recording off (UNDO _C _N first).
//
// What to read: "x recording off", the processor time with recording on
// against off (each the least of three runs; TQ_BENCH_DOZUV names another
// build's program, for the figures before a change); an object that a command opens thousands of
// times is filed for undo once, so it stays near 1 (at most 1.5 for the borehole, 1.15 for the
// streets). Each run checks its transcript: the borehole with all its layers, every side street on
// the main street, and the history's one step.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "hostrun.h"

namespace {

namespace fs = std::filesystem;

struct Script {
    fs::path file;
    std::string expected;  // what its transcript must say
};

fs::path scratch() {
    static const fs::path folder = hostrun::scratch("undoopens");
    return folder;
}

void begin(std::ofstream& out, const char* module, bool recording) {
    out << "LOAD " << module << "\nNEW\n";
    if (!recording) out << "UNDO _C _N\n";
}

std::string historyLine(bool recording) {
    return recording ? "Undo groups: 1, recording on" : "Undo groups: 0, recording off";
}

// One borehole of `layers` layers, each of a soil of its own.
Script boreholeScript(int layers, bool recording) {
    Script s{
        scratch() / ("borehole-" + std::to_string(layers) + (recording ? "-on" : "-off") + ".scr"),
        {}};
    std::ofstream out(s.file);
    begin(out, "TqGeologyObjects23.zrx", recording);
    out << "BOREHOLE B-1 0,0 150";
    for (int i = 0; i < layers; ++i) out << " Грунт" << i << " 0.01";
    out << "\nHISTORY\n";
    s.expected = "borehole \"B-1\": " + std::to_string(layers) + " layer(s)";
    return s;
}

// A main street of `vertices` vertices, zigzagging a little, and `sides`
// streets each ending on its axis halfway along one of its legs.
Script streetsScript(int vertices, int sides, bool recording) {
    const std::string name =
        "streets-" + std::to_string(vertices) + "-" + std::to_string(sides) + ".txt";
    {
        std::ofstream file(scratch() / name);
        file << "STREET\nWIDTHS 3.5\nRADIUS 6\n";
        for (int i = 0; i < vertices; ++i) file << i * 5 << ' ' << 0.5 * (i % 2) << '\n';
        for (int k = 0; k < sides; ++k) {
            const int leg = 5 + k * (vertices - 10) / sides;
            const double x = leg * 5 + 2.5;
            file << "STREET\nWIDTHS 3.5\nRADIUS 6\n" << x << " 40.25\n" << x << " 0.25\n";
        }
    }
    Script s{
        scratch() / ("streets-" + std::to_string(vertices) + (recording ? "-on" : "-off") + ".scr"),
        {}};
    std::ofstream out(s.file);
    begin(out, "TqSitePlanObjects23.zrx", recording);
    out << "STREETS " << (scratch() / name).string() << " plan.svg plan.png\nHISTORY\n";
    s.expected = "end on street 1";
    return s;
}

hostrun::Run runScript(benchmark::State& state, const Script& s, bool recording,
                       std::size_t expectedTimes) {
    const fs::path out = s.file.parent_path() / (s.file.stem().string() + "-out");
    const hostrun::Run run = hostrun::leastOfThree(hostrun::program(DOZUV_PROGRAM), s.file, out);
    const std::string transcript = hostrun::readText(out / "transcript.txt");
    std::size_t times = 0;
    for (std::size_t at = transcript.find(s.expected); at != std::string::npos;
         at = transcript.find(s.expected, at + 1))
        ++times;
    if (run.status != 0 || times != expectedTimes ||
        transcript.find(historyLine(recording)) == std::string::npos) {
        state.SkipWithError(("the run failed, or its transcript lacks \"" + s.expected + "\" (" +
                             std::to_string(expectedTimes) + " times) or \"" +
                             historyLine(recording) + "\"")
                                .c_str());
        return {};
    }
    return run;
}

void report(benchmark::State& state, const hostrun::Run& on, const hostrun::Run& off) {
    state.counters["cpu s"] = on.cpuSeconds;
    state.counters["cpu s recording off"] = off.cpuSeconds;
    state.counters["x recording off"] = off.cpuSeconds > 0 ? on.cpuSeconds / off.cpuSeconds : 0.0;
    state.counters["peak MB"] = double(on.peakKb) / 1024.0;
}

void BM_OneBoreholeOfManyLayers(benchmark::State& state) {
    const int layers = static_cast<int>(state.range(0));
    hostrun::Run on, off;
    for (auto _ : state) {
        on = runScript(state, boreholeScript(layers, true), true, 1);
        off = runScript(state, boreholeScript(layers, false), false, 1);
    }
    report(state, on, off);
}

void BM_StreetsOnALongMainStreet(benchmark::State& state) {
    const int vertices = static_cast<int>(state.range(0));
    const int sides = static_cast<int>(state.range(1));
    hostrun::Run on, off;
    for (auto _ : state) {
        on = runScript(state, streetsScript(vertices, sides, true), true, sides);
        off = runScript(state, streetsScript(vertices, sides, false), false, sides);
    }
    report(state, on, off);
}

}  // namespace

BENCHMARK(BM_OneBoreholeOfManyLayers)
    ->Arg(10000)
    ->Arg(30000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_StreetsOnALongMainStreet)
    ->Args({1000, 300})
    ->Args({10000, 300})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
