// The host program at survey sizes: `dozuv` triangulates N points (a rough
// site: heights at random; or a smooth terrain, as surveys mostly are), draws
// the triangles and their contours every metre, saves the drawing,
// closes it and opens it again. The figures are the program's peak resident
// memory per drawn object (the whole process: modules, triangulation and the
// drawing) and the seconds of the save and of the open, read from what the
// program says on standard error. Each run checks that every step succeeded,
// that the drawing reopened, and how many objects were drawn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "hostrun.h"

namespace {

namespace fs = std::filesystem;

fs::path surfaceScratch() {
    static const fs::path folder = hostrun::scratch("surface-memory");
    return folder;
}

// N points spread evenly over a square. Rough: a square kilometre, heights 0
// to 20 m at random, whose 1 m contours wander through most triangles.
// Smooth: two kilometres square of rolling ground about 40 m high, measured
// to 5 cm.
bool writeSurveyPoints(const fs::path& file, int n, bool rough) {
    std::ofstream out(file);
    std::mt19937_64 random(20261214);
    std::uniform_real_distribution<double> xy(0.0, rough ? 1000.0 : 2000.0), z(0.0, 20.0),
        noise(-0.05, 0.05);
    char line[80];
    for (int i = 0; i < n && out; ++i) {
        const double x = xy(random), y = xy(random);
        const double h = rough ? z(random)
                               : 100.0 + 12.0 * std::sin(x / 170.0) * std::cos(y / 230.0) +
                                     0.01 * x + noise(random);
        std::snprintf(line, sizeof line, "%.3f %.3f %.3f\n", x, y, h);
        out << line;
    }
    return bool(out);
}

using hostrun::readText;
using HostRun = hostrun::Run;

// The objects the transcript says were drawn, summed over the layers.
long drawnObjects(const std::string& transcript) {
    static const std::regex perLayer(R"((\d+) object\(s\) on layer)");
    long total = 0;
    for (std::sregex_iterator it(transcript.begin(), transcript.end(), perLayer), end; it != end;
         ++it)
        total += std::stol((*it)[1].str());
    return total;
}

// The seconds the program reported for a command ("<command>: done in 12.3 s").
double reportedSeconds(const std::string& errors, const std::string& command) {
    const std::regex done(command + R"(: done in ([0-9.]+) s)");
    std::smatch m;
    return std::regex_search(errors, m, done) ? std::stod(m[1].str()) : 0.0;
}

void BM_SurfaceSaveOpenPeak(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool rough = state.range(1) != 0;
    const fs::path folder = surfaceScratch() / (std::to_string(n) + (rough ? "-rough" : "-smooth"));
    fs::create_directories(folder);
    if (!writeSurveyPoints(folder / "points.txt", n, rough))
        return state.SkipWithError("the points file was not written");
    {
        std::ofstream script(folder / "surface.scr");
        script << "LOAD TqMathematics23.zrx\nNEW\nSURFACE points.txt 1 5\nSAVE surface.tqdwg\n"
                  "CLOSE\nOPEN surface.tqdwg\nCLOSE\n";
    }
    HostRun run;
    for (auto _ : state) {
        run = hostrun::run(DOZUV_PROGRAM, folder / "surface.scr", folder / "out",
                           folder / "errors.txt");
        if (run.status != 0) return state.SkipWithError("dozuv failed on the surface script");
    }
    const std::string transcript = readText(folder / "out" / "transcript.txt");
    const std::string errors = readText(folder / "errors.txt");
    const long objects = drawnObjects(transcript);
    // Twice as many triangles as points, less the hull's, and contours.
    if (objects < 2L * n - 1000 || transcript.find("Opened surface.tqdwg") == std::string::npos ||
        transcript.find(std::to_string(n) + " points, 0 structure line(s)") == std::string::npos)
        return state.SkipWithError("the surface, its save or its opening is not as expected");
    state.counters["objects"] = double(objects);
    state.counters["peak_MB"] = double(run.peakKb) / 1024.0;
    state.counters["peak_bytes_per_object"] = double(run.peakKb) * 1024.0 / double(objects);
    // Commands shorter than the program's progress interval report no time.
    state.counters["save_s"] = reportedSeconds(errors, "SAVE surface.tqdwg");
    state.counters["open_s"] = reportedSeconds(errors, "OPEN surface.tqdwg");
    state.counters["file_MB"] = double(fs::file_size(folder / "out" / "surface.tqdwg")) / 1e6;
}

// The seconds since the command began at which it said it moved on to the
// phase ("<command>: contouring 1999957 triangles (6.1 s)"), or -1 when it
// did not say so (a command announces its phases once it has run two seconds).
double phaseStart(const std::string& errors, const std::string& command, const std::string& phase) {
    const std::regex said(command + ": " + phase + R"([^(\n]*\(([0-9.]+) s\))");
    std::smatch m;
    return std::regex_search(errors, m, said) ? std::stod(m[1].str()) : -1.0;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]);
}

// One program's figures of one round, in seconds and megabytes.
struct Steps {
    double prepare = 0, contours = 0, adding = 0, surface = 0, save = 0, open = 0;
    double surfacePeakMB = 0, openPeakMB = 0;
};

// The modules a drawing of the whole system is opened with.
constexpr const char* kAllModules[] = {"TqMathematics23",    "TqBase23",
                                       "TqUtilities23",      "TqObjects23",
                                       "TqStyles23",         "TqTopoPlanObjects23",
                                       "TqSurfaceObjects23", "TqAlignmentObjects23",
                                       "TqProfileObjects23", "TqNetworkObjects23",
                                       "TqSectionObjects23", "TqGeologyObjects23"};

// Runs the surface script and the opening script of `folder` with `program`
// into `out`; false with the reason in `why`.
bool runSteps(const std::string& program, const fs::path& folder, const fs::path& out, int n,
              Steps& steps, std::string& why) {
    fs::remove_all(out);
    HostRun run = hostrun::run(program, folder / "steps.scr", out, folder / "steps-errors.txt");
    const std::string errors = readText(folder / "steps-errors.txt");
    const std::string transcript = readText(out / "transcript.txt");
    if (run.status != 0 || drawnObjects(transcript) < 2L * n - 1000 ||
        transcript.find(std::to_string(n) + " points, 0 structure line(s)") == std::string::npos) {
        why = program + ": the surface or its save is not as expected";
        return false;
    }
    const std::string surface = "SURFACE points.txt 1 5";
    const double contourAt = phaseStart(errors, surface, "contouring"),
                 addingAt = phaseStart(errors, surface, "adding");
    steps.surface = reportedSeconds(errors, surface);
    steps.save = reportedSeconds(errors, "SAVE surface.tqdwg");
    if (contourAt < 0 || addingAt < contourAt || steps.surface < addingAt || steps.save <= 0) {
        why = program + ": the steps' times were not all reported (too small a case?)";
        return false;
    }
    steps.prepare = contourAt;
    steps.contours = addingAt - contourAt;
    steps.adding = steps.surface - addingAt;
    steps.surfacePeakMB = double(run.peakKb) / 1024.0;
    // A fresh process opens the drawing with every module loaded.
    HostRun opened = hostrun::run(program, folder / "open.scr", out, folder / "open-errors.txt");
    const std::string openErrors = readText(folder / "open-errors.txt");
    if (opened.status != 0 ||
        readText(out / "transcript.txt").find("Opened surface.tqdwg") == std::string::npos) {
        why = program + ": the drawing did not open with every module loaded";
        return false;
    }
    steps.open = reportedSeconds(openErrors, "OPEN surface.tqdwg");
    steps.openPeakMB = double(opened.peakKb) / 1024.0;
    return true;
}

// The 10^6-point terrain step by step: reading and triangulating, contours,
// adding the objects, saving, and opening the drawing in a fresh process with
// every module loaded; each step's median over the rounds and the peaks.
// With TQ_BASELINE_DOZUV naming another build's program, each round runs it
// beside this one (in turns, first one then the other), the figures of both
// are given with this build's share of the baseline's, and the two drawings
// must be the same bytes. TQ_SURFACE_ROUNDS chooses the rounds (3).
void BM_SurfaceSteps(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const fs::path folder = surfaceScratch() / ("steps-" + std::to_string(n));
    fs::create_directories(folder);
    if (!writeSurveyPoints(folder / "points.txt", n, false))
        return state.SkipWithError("the points file was not written");
    {
        std::ofstream script(folder / "steps.scr");
        script << "LOAD TqMathematics23.zrx\nNEW\nSURFACE points.txt 1 5\nSAVE surface.tqdwg\n"
                  "CLOSE\n";
        std::ofstream open(folder / "open.scr");
        for (const char* module : kAllModules) open << "LOAD " << module << ".zrx\n";
        open << "OPEN surface.tqdwg\nCLOSE\n";
    }
    // Every phase said with its time, however short (a program that does not
    // know the setting says those after its first two seconds).
    ::setenv("DOZUV_TIMINGS", "1", 1);
    const char* baselineProgram = std::getenv("TQ_BASELINE_DOZUV");
    const char* roundsText = std::getenv("TQ_SURFACE_ROUNDS");
    const int rounds = std::max(1, roundsText ? std::atoi(roundsText) : 3);
    std::vector<std::string> programs = {DOZUV_PROGRAM};
    if (baselineProgram && *baselineProgram) programs.push_back(baselineProgram);
    std::vector<std::vector<Steps>> figures(programs.size());
    for (auto _ : state) {
        for (int r = 0; r < rounds; ++r)
            for (std::size_t k = 0; k < programs.size(); ++k) {
                const std::size_t p = (k + std::size_t(r)) % programs.size();
                Steps steps;
                std::string why;
                if (!runSteps(programs[p], folder, folder / ("out-" + std::to_string(p)), n, steps,
                              why))
                    return state.SkipWithError(why.c_str());
                figures[p].push_back(steps);
            }
    }
    if (programs.size() > 1 && readText(folder / "out-0" / "surface.tqdwg") !=
                                   readText(folder / "out-1" / "surface.tqdwg"))
        return state.SkipWithError("the two programs drew different drawings");
    const char* names[] = {"", "base_"};
    for (std::size_t p = 0; p < programs.size(); ++p) {
        auto med = [&](double Steps::*field) {
            std::vector<double> v;
            for (const Steps& s : figures[p]) v.push_back(s.*field);
            return median(v);
        };
        const std::string pre = names[p];
        state.counters[pre + "read_triangulate_s"] = med(&Steps::prepare);
        state.counters[pre + "contours_s"] = med(&Steps::contours);
        state.counters[pre + "adding_s"] = med(&Steps::adding);
        state.counters[pre + "surface_s"] = med(&Steps::surface);
        state.counters[pre + "save_s"] = med(&Steps::save);
        state.counters[pre + "open_s"] = med(&Steps::open);
        state.counters[pre + "surface_peak_MB"] = med(&Steps::surfacePeakMB);
        state.counters[pre + "open_peak_MB"] = med(&Steps::openPeakMB);
        state.counters[pre + "open_per_save"] = med(&Steps::open) / med(&Steps::save);
    }
    if (programs.size() > 1)
        for (const char* step : {"surface_s", "save_s", "open_s"})
            state.counters[std::string("ratio_") + step] =
                state.counters[step] / state.counters[std::string("base_") + step];
    double load[3] = {0, 0, 0};
    if (::getloadavg(load, 3) > 0) state.counters["load_average"] = load[0];
}

}  // namespace

// Arguments: the number of points, 1 for the rough site and 0 for the terrain.
BENCHMARK(BM_SurfaceSaveOpenPeak)
    ->Args({100000, 1})
    ->Args({100000, 0})
    ->Args({1000000, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_SurfaceSteps)->Arg(1000000)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
