// The road commands along a generated road of 1, 3 and 10 km, as dozuv runs
// them (the host program in this process): a site of survey points in a
// band along a road of gentle bends (1700 points a kilometre, 3400
// triangles), its alignment and design profile, then GROUNDPROFILE,
// SECTIONSALONG every 20 m, the assembly of the user's road (lanes and side
// slopes to the site), ROADCORRIDOR sampled every 10 m, CORRIDORPLAN,
// CORRIDORSURFACE and MATERIALVOLUMES between the site and the corridor's
// top. Each benchmark times one command, the ones before it made first (not
// measured), and checks what it reports: the ground profile covers the
// road, a line every 20 m, a design section on each, an outline point every
// 10 m, triangles in the corridor's surface, a total of each material.
// The seconds per kilometre should stay level from 1 to 10 km; the
// pictures (PNG of the corridor and its surface, up to 16384 pixels wide)
// take much of CORRIDORPLAN and CORRIDORSURFACE.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "host/hostsession.h"
#include "hostrun.h"

namespace {

namespace fs = std::filesystem;

constexpr double kSiteX = 453100.0, kSiteY = 1283400.0;
// Survey points a kilometre, and how far either side of the road they lie.
constexpr double kPointsPerKm = 1700.0, kBand = 160.0;
// The road bends every this many metres, this far to either side.
constexpr double kLeg = 500.0, kSway = 120.0;

double roadGround(double x, double y) {
    const double u = x - kSiteX, v = y - kSiteY;
    return 150.0 + 9.0 * std::sin(u / 310.0) + 6.0 * std::cos(v / 230.0) +
           3.0 * std::sin((u + v) / 120.0);
}

// The points of intersection, the survey points and the files the user's
// road takes, written into the folder; the PVI file needs the alignment's
// length and is written later.
void writeRoadSite(const fs::path& folder, double km) {
    const double length = km * 1000.0;
    const int legs = std::max(2, static_cast<int>(std::lround(length / kLeg)));
    std::vector<std::pair<double, double>> pis;
    for (int i = 0; i <= legs; ++i)
        pis.emplace_back(kSiteX + length * i / legs, kSiteY + (i == 0 || i == legs ? 0.0
                                                               : i % 2             ? kSway
                                                                                   : -kSway));
    {
        std::ofstream pi(folder / "pi.txt");
        char line[128];
        for (int i = 0; i <= legs; ++i) {
            std::snprintf(line, sizeof line, "%.2f %.2f%s\n", pis[i].first, pis[i].second,
                          i == 0 || i == legs ? "" : " 300 40 40");
            pi << line;
        }
    }
    std::vector<double> legLengths;
    double total = 0.0;
    for (int i = 0; i < legs; ++i) {
        legLengths.push_back(
            std::hypot(pis[i + 1].first - pis[i].first, pis[i + 1].second - pis[i].second));
        total += legLengths.back();
    }
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> along(-60.0, total + 60.0), across(-kBand, kBand);
    std::ofstream points(folder / "points.txt");
    char line[128];
    for (int n = 0; n < static_cast<int>(kPointsPerKm * km); ++n) {
        double s = along(random);
        int k = 0;
        while (k < legs - 1 && s > legLengths[k]) s -= legLengths[k++];
        const double dx = (pis[k + 1].first - pis[k].first) / legLengths[k];
        const double dy = (pis[k + 1].second - pis[k].second) / legLengths[k];
        const double o = across(random);
        const double x = pis[k].first + dx * s - dy * o, y = pis[k].second + dy * s + dx * o;
        std::snprintf(line, sizeof line, "%.2f %.2f %.2f\n", x, y, roadGround(x, y));
        points << line;
    }
    std::ofstream(folder / "assembly.txt") << "LEFT  LANE     3.5 2 0.5\n"
                                              "LEFT  DAYLIGHT 1.5 2\n"
                                              "RIGHT LANE     3.5 2 0.5\n"
                                              "RIGHT DAYLIGHT 1.5 2\n";
    std::ofstream(folder / "corridor.txt") << "START END Дорога 10\n";
    std::ofstream(folder / "earthworks.txt") << "Насыпь SURFACES Треугольники Дорога_Верх 1.05\n"
                                                "Выемка SURFACES Дорога_Верх Треугольники\n";
}

void writeRoadProfile(const fs::path& folder, double length) {
    std::ofstream pvi(folder / "pvi.txt");
    const int pieces = std::max(2, static_cast<int>(length / 400.0));
    char line[128];
    for (int i = 0; i <= pieces; ++i) {
        const double s = length * i / pieces;
        std::snprintf(line, sizeof line, "%.3f %.2f%s\n", s, 150.0 + 5.0 * std::sin(s / 700.0),
                      i == 0 || i == pieces ? "" : " 200");
        pvi << line;
    }
}

// The numbers after each match of the pattern's one group in the text.
std::vector<double> roadNumbers(const std::wstring& text, const wchar_t* pattern) {
    std::vector<double> found;
    const std::wregex re(pattern);
    for (auto it = std::wsregex_iterator(text.begin(), text.end(), re);
         it != std::wsregex_iterator(); ++it)
        found.push_back(std::stod((*it)[1].str()));
    return found;
}

// The commands in the order the user runs them; those from GROUNDPROFILE
// on are timed.
enum RoadCommand {
    kGroundProfile,
    kSectionsAlong,
    kRoadCorridor,
    kCorridorPlan,
    kCorridorSurface,
    kMaterialVolumes,
    kRoadCommands
};

std::wstring roadLine(int command, const fs::path& folder) {
    const std::wstring at = dozuv::fromUtf8(folder.string()) + L"/";
    switch (command) {
        case kGroundProfile:
            return L"GROUNDPROFILE Дорога Земля";
        case kSectionsAlong:
            return L"SECTIONSALONG Дорога 20 25 25";
        case kRoadCorridor:
            return L"ROADCORRIDOR Дорога Проект " + at + L"corridor.txt";
        case kCorridorPlan:
            return L"CORRIDORPLAN Дорога corridor.svg corridor.png";
        case kCorridorSurface:
            return L"CORRIDORSURFACE Дорога Верх 0.5 top.svg top.png";
        default:
            return L"MATERIALVOLUMES Дорога " + at + L"earthworks.txt";
    }
}

// What the command reported holds up; empty when it does, else why not.
std::string roadCheck(int command, const std::wstring& said, double length) {
    switch (command) {
        case kGroundProfile: {
            const auto over = roadNumbers(said, L"over the surface for ([0-9.]+) of");
            return !over.empty() && over[0] > 0.95 * length ? "" : "the ground profile is short";
        }
        case kSectionsAlong: {
            const auto lines = roadNumbers(said, L"  ([0-9]+) sample line\\(s\\) added");
            return !lines.empty() && lines[0] >= length / 20.0 ? "" : "too few sample lines";
        }
        case kRoadCorridor: {
            const auto sections = roadNumbers(said, L"m along\\) design ([0-9.]+)");
            return sections.size() >= length / 20.0 ? "" : "too few design sections";
        }
        case kCorridorPlan: {
            const auto outline = roadNumbers(said, L"outline of ([0-9]+) point");
            const auto strokes = roadNumbers(said, L"edge\\(s\\) and ([0-9]+) stroke");
            return !outline.empty() && outline[0] >= length / 10.0 && strokes.size() == 2 &&
                           strokes[0] > 0 && strokes[1] > 0
                       ? ""
                       : "the plan lacks its outline or side slopes";
        }
        case kCorridorSurface: {
            const auto triangles = roadNumbers(said, L"([0-9]+) triangles");
            return !triangles.empty() && triangles[0] >= length / 2.0 ? ""
                                                                      : "the surface is too small";
        }
        default: {
            const auto totals = roadNumbers(said, L"total ([0-9.]+) m3");
            return totals.size() == 2 && totals[0] + totals[1] > 0 ? "" : "the volumes are missing";
        }
    }
}

// Standard output thrown away while one lives: the session prints its
// transcript there, megabytes for the longest road.
struct RoadQuiet {
    struct Nowhere : std::streambuf {
        int overflow(int c) override { return c; }
    } nowhere;
    std::streambuf* was = std::cout.rdbuf(&nowhere);
    ~RoadQuiet() { std::cout.rdbuf(was); }
};

void BM_RoadCommand(benchmark::State& state) {
    const int command = static_cast<int>(state.range(0));
    const double km = static_cast<double>(state.range(1));
    const fs::path folder =
        hostrun::scratch("roadcommands") / (std::to_string(state.range(1)) + "km");
    static std::vector<fs::path> written;
    if (std::find(written.begin(), written.end(), folder) == written.end()) {
        fs::create_directories(folder);
        writeRoadSite(folder, km);
        written.push_back(folder);
    }
    const std::wstring at = dozuv::fromUtf8(folder.string()) + L"/";
    double length = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path out = folder / "out";
        fs::remove_all(out);
        {
            const RoadQuiet quiet;
            dozuv::HostSession session(out);
            bool made = true;
            for (const char* module : {"TqProfileObjects23", "TqSectionObjects23",
                                       "TqCorridorObjects23", "TqVolumeObjects23"})
                made = made &&
                       session.runLine(dozuv::fromUtf8(std::string("LOAD ") + module + ".zrx"));
            made = made && session.runLine(L"NEW") &&
                   session.runLine(L"SURFACE " + at + L"points.txt 1 5") &&
                   session.runLine(L"ALIGNMENTPI Дорога " + at + L"pi.txt");
            const auto lengths =
                roadNumbers(session.transcript(), L"Alignment \"Дорога\": length ([0-9.]+)");
            if (!made || lengths.empty()) {
                state.SkipWithError("the road was not made");
                return;
            }
            length = lengths[0];
            writeRoadProfile(folder, length);
            made = session.runLine(L"PROFILEPVI Дорога Проект " + at + L"pvi.txt") &&
                   session.runLine(L"ASSEMBLY Дорога " + at + L"assembly.txt 453000,1283000");
            for (int before = 0; made && before < command; ++before)
                made = session.runLine(roadLine(before, folder));
            if (!made) {
                state.SkipWithError("the commands before were refused");
                return;
            }
            const std::size_t shown = session.transcript().size();
            state.ResumeTiming();
            made = session.runLine(roadLine(command, folder));
            state.PauseTiming();
            const std::wstring said = session.transcript().substr(shown);
            const std::string wrong = made ? roadCheck(command, said, length) : "it was refused";
            if (!wrong.empty()) {
                state.SkipWithError(wrong.c_str());
                return;
            }
        }
        state.ResumeTiming();
    }
    state.counters["road km"] = length / 1000.0;
    state.SetLabel(
        dozuv::toUtf8(roadLine(command, folder).substr(0, roadLine(command, folder).find(L' '))));
}

void roadCommandArgs(benchmark::internal::Benchmark* b) {
    for (int command = 0; command < kRoadCommands; ++command)
        for (int km : {1, 3, 10}) b->Args({command, km});
}

BENCHMARK(BM_RoadCommand)
    ->Apply(roadCommandArgs)
    ->ArgNames({"command", "km"})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
