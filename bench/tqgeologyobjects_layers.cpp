// The host program with a borehole of N layers, each of an element of its
// own: `dozuv` makes the site's N elements and the borehole (the site is
// analysed again as each element comes), lists the boreholes with the site's
// model rebuilt from the layers, and draws the drawing. The figures are the
// program's whole run in real seconds and in processor seconds (the program
// alone, its own and the system's). Each run checks that every step
// succeeded and that the borehole, its layers and the site's elements are
// all there.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path layersScratch() {
    static const fs::path folder = [] {
        fs::path f =
            fs::temp_directory_path() / ("tq-borehole-layers-" + std::to_string(::getpid()));
        fs::create_directories(f);
        return f;
    }();
    return folder;
}

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct HostRun {
    int status = -1;
    double cpuSeconds = 0.0;
};

// Runs dozuv on the script, its standard output and error thrown away.
HostRun runHost(const fs::path& script, const fs::path& out) {
    HostRun run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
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
    run.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return run;
}

void BM_BoreholeOfDistinctLayers(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const fs::path folder = layersScratch() / std::to_string(n);
    fs::create_directories(folder);
    {
        std::ofstream script(folder / "layers.scr");
        script << "LOAD TqGeologyObjects23.zrx\nNEW\nBOREHOLE B1 0,0 100";
        for (int i = 1; i <= n; ++i) script << " E" << i << " 0.1";
        script << "\nBOREHOLES\nSVG layers.svg\nCLOSE\n";
    }
    HostRun run;
    double cpu = 0.0;
    for (auto _ : state) {
        run = runHost(folder / "layers.scr", folder / "out");
        if (run.status != 0) return state.SkipWithError("dozuv failed on the borehole script");
        cpu += run.cpuSeconds;
    }
    const std::string transcript = readText(folder / "out" / "transcript.txt");
    const std::string layers = std::to_string(n) + " layer(s), depth ";
    const std::string site = "1 borehole(s), " + std::to_string(n) + " element(s)";
    const std::string last = "element \"E" + std::to_string(n) + "\" made";
    if (transcript.find(layers) == std::string::npos ||
        transcript.find(site) == std::string::npos || transcript.find(last) == std::string::npos ||
        transcript.find(std::to_string(n) + ": E" + std::to_string(n) + " (") ==
            std::string::npos ||
        !fs::exists(folder / "out" / "layers.svg"))
        return state.SkipWithError("the borehole, its layers or the site's elements are missing");
    state.counters["cpu_s"] = cpu / double(state.iterations());
    state.counters["cpu_us_per_layer"] = cpu / double(state.iterations()) / n * 1e6;
}

}  // namespace

// The number of layers, each of an element of its own.
BENCHMARK(BM_BoreholeOfDistinctLayers)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
