// The undo history under scripts a user runs, each beside the same script
// with recording off (UNDO _C _N first): dozuv runs each as a program of its
// own, so that its peak memory and processor time are the run's alone.
//
// Boreholes added to one geology site one command at a time, as a user's
// script of a survey does: each is one step of the history unless the
// script turns recording off first or makes them one step (UNDO _BE ...
// UNDO _E, then UNDO 1 takes them all back). What to read: with recording
// on, the processor time against the same script with recording off ("x
// recording off") and the peak memory (about 150 MB at most for 3,000
// boreholes, 400 MB for 10,000); between _BE and _E the microseconds per
// borehole, which should stay level from 5,000 to 50,000 ("x per tenfold"
// at most 1.2).
//
// Commands that each add an entry to a growing container: STYLEADD (the
// style tree's "Styles" node), LAYER (the layer table) among lines, circles
// and texts, NETWORKPOINTS (model space, whose networks' names it checks).
// Each run's "x recording off" (STYLEADD at most 1.5 at 3,000, the small
// edits 1.10 at 20,000) and its processor time per command beyond the
// drawing's start, with "x per tenfold" against the run a tenth the size
// (STYLEADD at most 1.3 from 1,000 to 10,000).
//
// Commands that each add to a table or a list of the drawing, one at a
// time: LAYER (the layer table), SMALLFORMS and PLANTINGS (a statement's
// rows in a settings section), PAVEMENTS (hatches whose positions the next
// file is checked against), ALIGNMENTPI and ASSEMBLY (objects found by
// their names). 1,000 commands against 10,000 in one drawing; the rows 400
// drawings of 50 against 40 of 500, the most a statement holds. The time per
// command beyond the start, with recording on and off, at most 1.3 "x per
// tenfold". The other commands that each add an object (LINE, CIRCLE,
// MTEXT, BOREHOLE, PROFILEPVI, FENCE, BUILDING, STAIRS) the same way,
// 1,000 against 10,000.
//
// Each run checks its transcript: every borehole, style, layer or network
// made, the history's steps counted, and after UNDO 1 of a group none left.
// Last, the history the sample's and the user's road's commands add,
// command by command.
//
// TQ_BENCH_DOZUV, when set, names the dozuv program the scripts run (another
// build's, for the figures before a change).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <map>
#include <fstream>
#include <functional>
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

const std::string& dozuvProgram() {
    static const std::string program = hostrun::program(DOZUV_PROGRAM);
    return program;
}

hostrun::Run leastOfThree(const fs::path& script, const fs::path& out) {
    return hostrun::leastOfThree(dozuvProgram(), script, out);
}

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
        // UNDO may say what it took back between the two.
        expected = "Command: BOREHOLE C-1";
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
    const hostrun::Run run = leastOfThree(script, out);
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

// The processor time of each script run, by its name: the time per command
// of a run is taken beyond that of the same start without commands, and
// compared with the run a tenth its size.
std::map<std::string, double>& secondsOf() {
    static std::map<std::string, double> seconds;
    return seconds;
}

// Runs the script and checks that its transcript holds each expected text.
hostrun::Run runText(benchmark::State& state, const std::string& stem, const std::string& text,
                     const std::vector<std::string>& expected) {
    static const fs::path scratch = hostrun::scratch("undohistory-lines");
    const fs::path script = scratch / (stem + ".scr");
    std::ofstream(script) << text;
    const fs::path out = scratch / ("out-" + stem);
    const hostrun::Run run = leastOfThree(script, out);
    const std::string transcript = hostrun::readText(out / "transcript.txt");
    if (run.status != 0) {
        state.SkipWithError((stem + ": the run failed").c_str());
        return {};
    }
    for (const std::string& said : expected)
        if (transcript.find(said) == std::string::npos) {
            state.SkipWithError((stem + ": its transcript lacks \"" + said + "\"").c_str());
            return {};
        }
    fs::remove_all(out);
    return run;
}

// Runs the script (its lines after the loads and NEW, with recording off
// when asked) and checks that its transcript holds each expected text.
hostrun::Run runLines(benchmark::State& state, const std::string& name, const std::string& loads,
                      const std::string& lines, bool recordingOff,
                      const std::vector<std::string>& expected) {
    return runText(state, name + (recordingOff ? "-off" : "-on"),
                   loads + "NEW\n" + (recordingOff ? "UNDO _C _N\n" : "") + lines + "HISTORY\n",
                   expected);
}

// The counters of a run of `commands` commands against the same with
// recording off and the same start without commands; `size` is what the
// commands grow to (layers, rows), compared with the run a tenth its size.
void setFigures(benchmark::State& state, const std::string& name, int size, int commands,
                const hostrun::Run& on, const hostrun::Run& off, const hostrun::Run& start) {
    const double perCommand = (on.cpuSeconds - start.cpuSeconds) / commands;
    const double perCommandOff = (off.cpuSeconds - start.cpuSeconds) / commands;
    secondsOf()[name + std::to_string(size)] = perCommand;
    secondsOf()[name + "-off" + std::to_string(size)] = perCommandOff;
    state.counters["cpu s"] = on.cpuSeconds;
    state.counters["cpu s recording off"] = off.cpuSeconds;
    state.counters["x recording off"] = off.cpuSeconds > 0 ? on.cpuSeconds / off.cpuSeconds : 0.0;
    state.counters["us per command"] = perCommand * 1e6;
    state.counters["us per command recording off"] = perCommandOff * 1e6;
    state.counters["peak MB"] = double(on.peakKb) / 1024.0;
    const auto tenth = secondsOf().find(name + std::to_string(size / 10));
    if (tenth != secondsOf().end() && tenth->second > 0)
        state.counters["x per tenfold"] = perCommand / tenth->second;
    const auto tenthOff = secondsOf().find(name + "-off" + std::to_string(size / 10));
    if (tenthOff != secondsOf().end() && tenthOff->second > 0)
        state.counters["x per tenfold recording off"] = perCommandOff / tenthOff->second;
}

// A script of n commands against the same with recording off, and the
// same start without commands: the counters every such figure has. The
// lines may hold `setup` steps more, made first.
void commandFigures(benchmark::State& state, const std::string& name, const std::string& loads,
                    int n, const std::string& lines, const std::vector<std::string>& expected,
                    int setup = 0) {
    hostrun::Run on, off, start;
    std::vector<std::string> onExpected = expected, offExpected = expected;
    onExpected.push_back("Undo groups: " + std::to_string(n + setup) + ", recording on");
    offExpected.push_back("Undo groups: 0, recording off");
    for (auto _ : state) {
        start = runLines(state, name + "-start", loads, "", false, {});
        on = runLines(state, name + "-" + std::to_string(n), loads, lines, false, onExpected);
        off = runLines(state, name + "-" + std::to_string(n), loads, lines, true, offExpected);
    }
    setFigures(state, name, n, n, on, off, start);
}

// A file of the user's, written once into the run's scratch folder.
std::string dataFile(const std::string& name, const std::string& text) {
    static const fs::path scratch = hostrun::scratch("undohistory-files");
    const fs::path file = scratch / name;
    if (!fs::exists(file)) std::ofstream(file) << text;
    return file.string();
}

// Rows of a statement one command each: as many drawings as make 20,000
// commands, each filled to `rows` rows (50 against 500, the most a
// statement holds) and closed but the last, the time per command beyond
// the same drawings made and closed without rows.
void rowFigures(benchmark::State& state, const std::string& name, const std::string& command,
                const std::string& what, int rows, const std::function<std::string(int)>& entry) {
    constexpr int kCommands = 20000;
    const int drawings = std::max(1, kCommands / rows);
    const std::string loads = "LOAD TqSitePlanObjects23.zrx\n";
    std::string lines;
    for (int i = 1; i <= rows; ++i)
        lines += command + " " + dataFile(name + "-" + std::to_string(i) + ".txt", entry(i)) + "\n";
    const auto script = [&](bool recordingOff, bool withRows) {
        std::string text = loads;
        for (int d = 0; d < drawings; ++d)
            text += std::string("NEW\n") + (recordingOff ? "UNDO _C _N\n" : "") +
                    (withRows ? lines : "") + (d + 1 < drawings ? "CLOSE\n" : "");
        return text + "HISTORY\n";
    };
    const std::string listed = "the drawing lists " + std::to_string(rows) + " row(s) of " + what;
    hostrun::Run on, off, start;
    for (auto _ : state) {
        const std::string stem = name + "-" + std::to_string(rows);
        start = runText(state, stem + "-start", script(false, false), {});
        on = runText(state, stem + "-on", script(false, true),
                     {listed, "Undo groups: " + std::to_string(rows) + ", recording on"});
        off = runText(state, stem + "-off", script(true, true),
                      {listed, "Undo groups: 0, recording off"});
    }
    setFigures(state, name, rows, drawings * rows, on, off, start);
    state.counters["drawings"] = drawings;
}

// LAYER n times, each a new layer made current.
void BM_Layers(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::string lines;
    for (int i = 1; i <= n; ++i) lines += "LAYER Слой-" + std::to_string(i) + "\n";
    commandFigures(state, "layer", "LOAD TqObjects23.zrx\n", n, lines,
                   {"Current layer \"Слой-" + std::to_string(n) + "\""});
}

// SMALLFORMS, a form a command.
void BM_SmallForms(benchmark::State& state) {
    rowFigures(state, "smallforms", "SMALLFORMS", "small forms", static_cast<int>(state.range(0)),
               [](int i) {
                   return "FORM " + std::to_string(i) + "\nMARK МАФ-" + std::to_string(i) +
                          "\nNAME Скамья парковая " + std::to_string(i) +
                          "\nCOUNT 2\nNOTE у входа\n";
               });
}

// PLANTINGS, a row a command, of the three kinds in turn.
void BM_Plantings(benchmark::State& state) {
    rowFigures(state, "plantings", "PLANTINGS", "plantings", static_cast<int>(state.range(0)),
               [](int i) {
                   const std::string at = std::to_string(i);
                   switch (i % 3) {
                       case 0:
                           return "TREES " + at + "\nNAME Липа " + at + "\nAGE 10\nCOUNT 5\n";
                       case 1:
                           return "LAWN " + at + "\nNAME Газон " + at + "\nAREA 450\nNOTE у дома\n";
                       default:
                           return "FLOWERBED " + at + "\nNAME Цветник " + at + "\nAREA 24\n";
                   }
               });
}

// PAVEMENTS n times, each a square pavement of a position of its own.
void BM_Pavements(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::string lines;
    for (int i = 1; i <= n; ++i) {
        const int x = (i % 100) * 10, y = (i / 100) * 10;
        const std::string at = std::to_string(i);
        char outline[160];
        std::snprintf(outline, sizeof outline, "%d %d\n%d %d\n%d %d\n%d %d\n", x, y, x + 8, y,
                      x + 8, y + 8, x, y + 8);
        lines += "PAVEMENTS " +
                 dataFile("pavement-" + at + ".txt",
                          "PAVEMENT " + at + "\nTYPE 1\nNAME Площадка " + at + "\n" + outline) +
                 "\n";
    }
    commandFigures(state, "pavements", "LOAD TqSitePlanObjects23.zrx\n", n, lines,
                   {"pavement " + std::to_string(n) + ": type \"1\""});
}

// ALIGNMENTPI n times, each an alignment of a name of its own.
void BM_AlignmentPIs(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string pis = dataFile("pi.txt", "0 0\n100 20 50\n200 0\n");
    std::string lines;
    for (int i = 1; i <= n; ++i)
        lines += "ALIGNMENTPI Трасса-" + std::to_string(i) + " " + pis + "\n";
    commandFigures(state, "alignmentpi", "LOAD TqProfileObjects23.zrx\n", n, lines,
                   {"Alignment \"Трасса-" + std::to_string(n) + "\": length"});
}

// ASSEMBLY n times, each an assembly of a name of its own.
void BM_Assemblies(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string parts = dataFile(
        "assembly.txt",
        "LEFT LANE 3.5 2 0.5\nLEFT DAYLIGHT 1.5 2\nRIGHT LANE 3.5 2 0.5\nRIGHT DAYLIGHT 1.5 2\n");
    std::string lines;
    for (int i = 1; i <= n; ++i)
        lines += "ASSEMBLY Сборка-" + std::to_string(i) + " " + parts + " " +
                 std::to_string(i % 100 * 30) + "," + std::to_string(i / 100 * 30) + "\n";
    commandFigures(state, "assembly", "LOAD TqCorridorObjects23.zrx\n", n, lines,
                   {"Assembly \"Сборка-" + std::to_string(n) + "\" at"});
}

// The other commands that each add an object to the drawing, n times in
// one drawing: lines, circles and texts, boreholes, profiles of one
// alignment, and the site plan's fences, buildings and stairs (each with
// its pictures, some tens of milliseconds a command: the 10,000 take
// minutes a run).
struct Repeated {
    const char* name;
    const char* loads;
    // The command line of the i-th (from 1), and what the n-th says.
    std::string (*line)(int i);
    std::string (*said)(int n);
    int setup = 0;  // the steps the first line's set-up adds
};

std::string place(int i, int step) {
    return std::to_string(i % 100 * step) + "," + std::to_string(i / 100 * step);
}

const Repeated kRepeated[] = {
    {"line", "LOAD TqObjects23.zrx\n",
     [](int i) { return "LINE " + place(i, 10) + " " + place(i + 1, 10) + "\n"; },
     [](int n) { return "Command: LINE " + place(n, 10); }},
    {"circle", "LOAD TqObjects23.zrx\n", [](int i) { return "CIRCLE " + place(i, 10) + " 2.5\n"; },
     [](int n) { return "Command: CIRCLE " + place(n, 10); }},
    {"mtext", "LOAD TqObjects23.zrx\n",
     [](int i) { return "MTEXT " + place(i, 10) + " 1.5 20 Текст" + std::to_string(i) + "\n"; },
     [](int n) { return "Command: MTEXT " + place(n, 10); }},
    {"borehole", "LOAD TqGeologyObjects23.zrx\n",
     [](int i) {
         return "BOREHOLE С-" + std::to_string(i) + " " + place(i, 10) +
                " 150 Суглинок 1.5 Песок 2\n";
     },
     [](int n) { return "borehole \"С-" + std::to_string(n) + "\""; }},
    {"profilepvi", "LOAD TqProfileObjects23.zrx\n",
     [](int i) {
         return (i == 1
                     ? "ALIGNMENTPI Трасса " + dataFile("pi.txt", "0 0\n100 20 50\n200 0\n") + "\n"
                     : std::string()) +
                "PROFILEPVI Трасса П-" + std::to_string(i) + " " +
                dataFile("pvi.txt", "0 100\n100 102 40\n203.7 101\n") + "\n";
     },
     [](int n) { return "Command: PROFILEPVI Трасса П-" + std::to_string(n); }, 1},
    {"fence", "LOAD TqSitePlanObjects23.zrx\n",
     [](int i) {
         const std::string at = std::to_string(i);
         return "FENCE " + dataFile("fence.txt", "0 0 100\n30 0 100.6\n30 20 101.2\nHEIGHT 2\n") +
                " f" + at + ".svg f" + at + ".png v" + at + ".svg v" + at + ".png\n";
     },
     [](int n) {
         return "Command: FENCE " + dataFile("fence.txt", "") + " f" + std::to_string(n);
     }},
    {"building", "LOAD TqSitePlanObjects23.zrx\n",
     [](int i) {
         const std::string at = std::to_string(i);
         return "BUILDING " +
                dataFile("building.txt",
                         "0 0\n16 0\n16 10\n0 10\nCLOSED\nWALL 0.5\nELEVATION 100\n"
                         "FLOORS 2 3\n") +
                " b" + at + ".svg b" + at + ".png\n";
     },
     [](int n) {
         return "Command: BUILDING " + dataFile("building.txt", "") + " b" + std::to_string(n);
     }},
    {"stairs", "LOAD TqSitePlanObjects23.zrx\n",
     [](int i) {
         const std::string at = std::to_string(i);
         return "STAIRS " +
                dataFile("stairs.txt",
                         "START 0 0 102\nDIRECTION 60\nWIDTH 2\nSTEP 0.35 0.15\nDOWN\n"
                         "FLIGHT 6\nLANDING 1.5\nFLIGHT 6\n") +
                " s" + at + ".svg s" + at + ".png\n";
     },
     [](int n) {
         return "Command: STAIRS " + dataFile("stairs.txt", "") + " s" + std::to_string(n);
     }},
};

void BM_RepeatedCommand(benchmark::State& state) {
    const Repeated& c = kRepeated[state.range(0)];
    const int n = static_cast<int>(state.range(1));
    std::string lines;
    for (int i = 1; i <= n; ++i) lines += c.line(i);
    commandFigures(state, c.name, c.loads, n, lines, {c.said(n)}, c.setup);
    state.SetLabel(c.name);
}

void repeatedArgs(benchmark::internal::Benchmark* b) {
    for (std::size_t c = 0; c < std::size(kRepeated); ++c)
        for (int n : {1000, 10000}) b->Args({static_cast<std::int64_t>(c), n});
}

// STYLEADD n times, each a marker style under a new key of "Styles".
void BM_StyleAdds(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::string lines;
    for (int i = 1; i <= n; ++i)
        lines += "STYLEADD K" + std::to_string(i) + " Style" + std::to_string(i) + "\n";
    commandFigures(state, "styleadd", "LOAD TqStyles23.zrx\n", n, lines,
                   {"marker style \"Style" + std::to_string(n) + "\""});
}

// n small edits: a line, a circle, a text, and a new layer each fourth.
void BM_SmallEdits(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::string lines;
    char line[160];
    for (int i = 0; i < n; ++i) {
        const double x = (i % 200) * 10.0, y = (i / 200) * 10.0;
        switch (i % 4) {
            case 0:
                std::snprintf(line, sizeof line, "LINE %.1f,%.1f %.1f,%.1f\n", x, y, x + 8, y + 3);
                break;
            case 1:
                std::snprintf(line, sizeof line, "CIRCLE %.1f,%.1f 2.5\n", x, y);
                break;
            case 2:
                std::snprintf(line, sizeof line, "MTEXT %.1f,%.1f 1.5 20 Text%d\n", x, y, i);
                break;
            default:
                std::snprintf(line, sizeof line, "LAYER L%d\n", i / 4 + 1);
                break;
        }
        lines += line;
    }
    commandFigures(state, "smalledits", "LOAD TqObjects23.zrx\n", n, lines,
                   {"Command: LAYER L" + std::to_string(n / 4)});
}

// NETWORKPOINTS n times, each a sewer of three wells under a new name.
void BM_NetworkPoints(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    static const fs::path scratch = hostrun::scratch("undohistory-wells");
    const fs::path wells = scratch / "wells.txt";
    {
        std::ofstream out(wells);
        out << "0 0 160 157\n10 2 160 156.9\n20 0 160 156.8\n";
    }
    std::string lines;
    for (int i = 1; i <= n; ++i)
        lines += "NETWORKPOINTS SEWER N" + std::to_string(i) + " " + wells.string() + "\n";
    commandFigures(state, "networkpoints", "LOAD TqNetworkObjects23.zrx\n", n, lines,
                   {"SEWER \"N" + std::to_string(n) + "\" (", "3 well(s) in the network"});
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

// n boreholes between UNDO _BE and UNDO _E, taken back by UNDO 1, beside
// the same boreholes with recording off; the time per borehole is taken
// beyond that of the same start without boreholes.
void BM_BoreholesInOneGroup(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    hostrun::Run run, off, start;
    for (auto _ : state) {
        start = runLines(state, "boreholes-start", "LOAD TqGeologyObjects23.zrx\n", "", false, {});
        run = runScript(state, n, kOneGroup);
        off = runScript(state, n, kRecordingOff);
    }
    const double perBorehole = (run.cpuSeconds - start.cpuSeconds) / n;
    secondsOf()["group" + std::to_string(n)] = perBorehole;
    state.counters["peak MB"] = double(run.peakKb) / 1024.0;
    state.counters["cpu s"] = run.cpuSeconds;
    state.counters["x recording off"] = off.cpuSeconds > 0 ? run.cpuSeconds / off.cpuSeconds : 0.0;
    state.counters["us per borehole"] = perBorehole * 1e6;
    const auto tenth = secondsOf().find("group" + std::to_string(n / 10));
    if (tenth != secondsOf().end() && tenth->second > 0)
        state.counters["x per tenfold"] = perBorehole / tenth->second;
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
    ->Arg(5000)
    ->Arg(50000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_Layers)->Arg(1000)->Arg(10000)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_SmallForms)->Arg(50)->Arg(500)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_Plantings)->Arg(50)->Arg(500)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_Pavements)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_AlignmentPIs)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_Assemblies)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_RepeatedCommand)
    ->Apply(repeatedArgs)
    ->ArgNames({"command", "n"})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_StyleAdds)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_SmallEdits)->Arg(20000)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_NetworkPoints)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
// Last: a program started from a process of a large heap is counted that
// heap among its peak memory.
BENCHMARK(BM_HistoryOfAScript)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
