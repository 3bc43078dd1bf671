// The host program at survey sizes: `dozuv` triangulates N points (a rough
// site: heights at random; or a smooth terrain, as surveys mostly are), draws
// the triangles and their contours every metre, saves the drawing,
// closes it and opens it again. The figures are the program's peak resident
// memory per drawn object (the whole process: modules, triangulation and the
// drawing) and the seconds of the save and of the open, read from what the
// program says on standard error. Each run checks that every step succeeded,
// that the drawing reopened, and how many objects were drawn.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path surfaceScratch() {
    static const fs::path folder = [] {
        fs::path f =
            fs::temp_directory_path() / ("tq-surface-memory-" + std::to_string(::getpid()));
        fs::create_directories(f);
        return f;
    }();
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

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct HostRun {
    int status = -1;
    long peakKb = 0;
};

// Runs dozuv on the script with standard error into `errors`.
HostRun runHost(const fs::path& script, const fs::path& out, const fs::path& errors) {
    HostRun run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    const std::string program = DOZUV_PROGRAM, outArg = out.string(), scriptArg = script.string();
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>("--out"),
                               const_cast<char*>(outArg.c_str()),
                               const_cast<char*>(scriptArg.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid) return run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakKb = usage.ru_maxrss;
    return run;
}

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
        run = runHost(folder / "surface.scr", folder / "out", folder / "errors.txt");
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

}  // namespace

// Arguments: the number of points, 1 for the rough site and 0 for the terrain.
BENCHMARK(BM_SurfaceSaveOpenPeak)
    ->Args({100000, 1})
    ->Args({100000, 0})
    ->Args({1000000, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
