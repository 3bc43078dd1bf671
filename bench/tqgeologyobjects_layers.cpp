// The host program with a borehole of N layers, each of an element of its
// own: `dozuv` makes the site's N elements and the borehole (the site is
// analysed again as each element comes), lists the boreholes with the site's
// model rebuilt from the layers, and draws the drawing. The figures are the
// program's whole run in real seconds and in processor seconds (the program
// alone, its own and the system's). Each run checks that every step
// succeeded and that the borehole, its layers and the site's elements are
// all there.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hostrun.h"

namespace {

namespace fs = std::filesystem;

fs::path layersScratch() {
    static const fs::path folder = hostrun::scratch("borehole-layers");
    return folder;
}

using hostrun::readText;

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
    hostrun::Run run;
    double cpu = 0.0;
    for (auto _ : state) {
        run = hostrun::run(DOZUV_PROGRAM, folder / "layers.scr", folder / "out");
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
