// The network's lookup of nodes by id while the nodes are renumbered one by
// one, each found by its new id at once (as a renumbering command asks
// where each node stands), in networks of 1e3 to 1e5 nodes. The lookup
// follows each new id, so the time per node (the "per node" figure, and the
// fitted complexity) is meant to stay flat; made anew after every change it
// grew with the network. Every run checks its result: each node is found
// at its own index by its new id, and by its old id no more.
#include <benchmark/benchmark.h>

#include "networkbench.h"
#include "tqnetworkobjects/tqdbnet.h"

namespace {

struct RenumberBench {
    TqDbNet net;

    // Nodes every 10 along X, zigzagging by 3, ids 1 to n.
    explicit RenumberBench(int n) {
        for (int i = 0; i < n; ++i)
            net.addVertexAt(i, ZcGePoint2d(10.0 * i, (i % 2) * 3.0), TqDbVertex::kVertex, i + 1);
    }
};

void BM_RenumberNodesOneByOne(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    RenumberBench& bench = networkbench::fixtureOf<RenumberBench>(n);
    TqDbNet& net = bench.net;
    if (net.numVerts() != n) {
        state.SkipWithError("the network was not built whole");
        return;
    }
    // Each run moves every id up by n: the ids of a run are new to it.
    int base = 0;
    for (auto _ : state) {
        const int from = base + 1, to = base + n + 1;
        bool found = true;
        for (int i = 0; i < n && found; ++i) {
            net.setVertexId(i, to + i);
            int index = -1;
            found = net.getVertexIndex(to + i, index) == 1 && index == i;
        }
        state.PauseTiming();
        int index = -1;
        for (int i = 0; i < n && found; i += 97) found = net.getVertexIndex(from + i, index) == 0;
        state.ResumeTiming();
        if (!found) {
            state.SkipWithError("a node renumbered was not found at its place by its new id");
            break;
        }
        base += n;
    }
    state.SetComplexityN(n);
    state.counters["per node"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_RenumberNodesOneByOne)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_MAIN();
