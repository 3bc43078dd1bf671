// The undo history under a script that adds boreholes to one geology site
// one command at a time, as a user's script of a survey does: dozuv runs it
// as a program of its own, so that its peak memory and processor time are
// the run's alone. Each borehole is one step of the history unless the
// script turns recording off first (UNDO _C _N) or makes them one step
// (UNDO _BE ... UNDO _E, then UNDO 1 takes them all back).
//
// What to read: with recording on, the processor time against the same
// script with recording off ("x recording off") and the peak memory (about
// 150 MB at most for 3,000 boreholes, 400 MB for 10,000); between _BE and
// _E the microseconds per borehole, which should stay level from 3,000 to
// 30,000. Each run checks its transcript: every borehole made, the history's
// steps counted, and after UNDO 1 of a group none left. Last, the history
// the sample's and the user's road's commands add, command by command.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/hostsession.h"
#include "hostrun.h"
#include "zrx/ap.h"
#include "zrx/db.h"

namespace {

namespace fs = std::filesystem;

enum Mode { kSteps, kRecordingOff, kOneGroup };

const char* modeName(int mode) {
    return mode == kSteps ? "steps" : mode == kRecordingOff ? "recording off" : "one group";
}

// The script of n boreholes of three layers over a 5 km square, and what
// its transcript must say.
fs::path writeScript(const fs::path& folder, int n, int mode, std::string& expected) {
    const fs::path script =
        folder / ("boreholes-" + std::to_string(n) + "-" + std::to_string(mode) + ".scr");
    std::ofstream out(script);
    out << "LOAD TqGeologyObjects23.zrx\nNEW\n";
    if (mode == kRecordingOff) out << "UNDO _C _N\n";
    if (mode == kOneGroup) out << "UNDO _BE\n";
    std::mt19937 random(1);
    std::uniform_real_distribution<double> xy(0.0, 5000.0), z(100.0, 150.0), power(0.5, 3.0);
    char line[256];
    for (int i = 0; i < n; ++i) {
        std::snprintf(line, sizeof line,
                      "BOREHOLE B-%d %.2f,%.2f %.2f Суглинок %.2f Песок %.2f Глина 2\n", i + 1,
                      xy(random), xy(random), z(random), power(random), power(random));
        out << line;
    }
    if (mode == kOneGroup) {
        // One step holds them all; UNDO 1 takes every one back, and a
        // borehole added after it is the site's only one.
        out << "UNDO _E\nHISTORY\nUNDO 1\nBOREHOLE C-1 0,0 150 Песок 2\nHISTORY\n";
        expected = "Undo groups: 1, recording on\nCommand: UNDO 1\nCommand: BOREHOLE C-1";
    } else {
        out << "HISTORY\n";
        expected = mode == kSteps ? "Undo groups: " + std::to_string(n) + ", recording on"
                                  : "Undo groups: 0, recording off";
    }
    return script;
}

hostrun::Run runScript(benchmark::State& state, int n, int mode) {
    static const fs::path scratch = hostrun::scratch("undohistory");
    std::string expected;
    const fs::path script = writeScript(scratch, n, mode, expected);
    const fs::path out = scratch / ("out-" + std::to_string(n) + "-" + std::to_string(mode));
    const hostrun::Run run = hostrun::run(DOZUV_PROGRAM, script, out);
    const std::string transcript = hostrun::readText(out / "transcript.txt");
    const std::string made = "borehole \"B-" + std::to_string(n) + "\"";
    if (run.status != 0 || transcript.find(made) == std::string::npos ||
        transcript.find(expected) == std::string::npos) {
        state.SkipWithError((std::string(modeName(mode)) + ": the run failed or its transcript " +
                             "lacks \"" + expected + "\"")
                                .c_str());
        return {};
    }
    if (mode == kOneGroup && transcript.rfind("Undo groups: 1, recording on") ==
                                 transcript.find("Undo groups: 1, recording on")) {
        state.SkipWithError("UNDO 1 did not take the group back whole");
        return {};
    }
    return run;
}

// n boreholes a step each, beside the same script with recording off.
void BM_BoreholesAStepEach(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    hostrun::Run on, off;
    for (auto _ : state) {
        on = runScript(state, n, kSteps);
        off = runScript(state, n, kRecordingOff);
    }
    state.counters["peak MB"] = double(on.peakKb) / 1024.0;
    state.counters["peak MB recording off"] = double(off.peakKb) / 1024.0;
    state.counters["cpu s"] = on.cpuSeconds;
    state.counters["x recording off"] = off.cpuSeconds > 0 ? on.cpuSeconds / off.cpuSeconds : 0.0;
}

// n boreholes between UNDO _BE and UNDO _E, taken back by UNDO 1.
void BM_BoreholesInOneGroup(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    hostrun::Run run;
    for (auto _ : state) run = runScript(state, n, kOneGroup);
    state.counters["peak MB"] = double(run.peakKb) / 1024.0;
    state.counters["cpu s"] = run.cpuSeconds;
    state.counters["us per borehole"] = run.cpuSeconds / n * 1e6;
}

// The history each command of a script adds, the sample's and the user's
// road: the script runs in this process with a measure after each command
// (and after its answers). Printed on standard error, the commands that
// added most, with what the history held after them; the counters are the
// history's size at the end and the most a command added.
void BM_HistoryOfAScript(benchmark::State& state) {
    const fs::path root = TQ_SOURCE_DIR;
    const fs::path script = state.range(0) == 0 ? root / "host/samples/sample.scr"
                                                : root / "tests/data/host/userroad/road.scr";
    static const fs::path scratch = hostrun::scratch("undohistory-scripts");
    std::vector<std::string> lines;
    {
        std::ifstream in(script);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    struct Added {
        std::size_t bytes, after;
        std::string line;
    };
    std::vector<Added> added;
    std::size_t end = 0;
    for (auto _ : state) {
        added.clear();
        const fs::path out = scratch / std::to_string(state.range(0));
        fs::remove_all(out);
        dozuv::HostSession session(out);
        session.setScriptFolder(script.parent_path());
        // The commands HELP lists; a line that starts with none is an answer.
        std::set<std::string> commands;
        session.runLine(L"HELP");
        {
            std::istringstream help(dozuv::toUtf8(session.transcript()));
            for (std::string line; std::getline(help, line);)
                if (line.size() > 2 && line[0] == ' ' && line[1] == ' ' && line[2] != ' ')
                    commands.insert(line.substr(2, line.find(' ', 2) - 2));
        }
        std::size_t before = 0;
        // The measure names the script line of the command it follows.
        session.addHostCommand(L"TQMEASURE", L"", [&](dozuv::HostSession&, const auto& a) {
            ZcApDocument* doc = zcDocManager->curDocument();
            const std::size_t now = doc ? doc->database()->undoHistorySize() : 0;
            if (now > before)
                added.push_back({now - before, now, lines[std::stoul(a.at(1))].substr(0, 60)});
            before = now;
            end = now;
            return true;
        });
        std::string text;
        auto commandOf = [&](const std::string& line) {
            std::istringstream words(line);
            std::string first;
            words >> first;
            std::transform(first.begin(), first.end(), first.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            return commands.count(first) ? first : std::string();
        };
        std::size_t running = lines.size();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            text += lines[i] + "\n";
            const bool command = !commandOf(lines[i]).empty();
            if (command) running = i;
            const bool nextIsAnswer = i + 1 < lines.size() && !lines[i + 1].empty() &&
                                      lines[i + 1][0] != ';' && commandOf(lines[i + 1]).empty();
            if (running < lines.size() && !nextIsAnswer && (command || lines[i][0] != ';'))
                text += "TQMEASURE " + std::to_string(running) + "\n";
        }
        std::istringstream in(text);
        if (session.runScript(in) != 0) {
            state.SkipWithError("the script failed");
            return;
        }
        session.finish();
    }
    std::sort(added.begin(), added.end(),
              [](const Added& a, const Added& b) { return a.bytes > b.bytes; });
    std::fprintf(stderr, "%s: the commands that added most to the history\n",
                 script.filename().string().c_str());
    for (std::size_t i = 0; i < added.size() && i < 15; ++i)
        std::fprintf(stderr, "  %10zu bytes (history %zu)  %s\n", added[i].bytes, added[i].after,
                     added[i].line.c_str());
    state.counters["history at end kB"] = double(end) / 1024.0;
    state.counters["most a command added kB"] = added.empty() ? 0.0 : added[0].bytes / 1024.0;
}

BENCHMARK(BM_BoreholesAStepEach)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_BoreholesInOneGroup)
    ->Arg(3000)
    ->Arg(30000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
// Last: a program started from a process of a large heap is counted that
// heap among its peak memory.
BENCHMARK(BM_HistoryOfAScript)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
