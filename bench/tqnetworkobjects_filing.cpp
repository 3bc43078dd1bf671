// The DWG filing of networks of 1e3 to 1e5 vertices, every fourth node a
// well and every span a pipe run, written out and read back. Both ways walk
// the vertices once, so the time per vertex (the "per vertex" figure, and
// the fitted complexity) is meant to stay flat, and a network of 1e5
// vertices to take under 100 ms each way. Every run checks its result: the
// stream read back holds every vertex and well and writes the same bytes.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "networkbench.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/rx.h"

namespace {

// A network of 1e5 vertices holds some 110 MB of nodes and runs. Between
// iterations the allocator would hand that memory back to the system and
// the next read would pay for fresh pages (in a virtual machine far more
// than the reading itself); a host's heap stays warm, so this one does too.
// The first read of a drawing does pay for its pages: that cost is the
// system's, not the filing's.
const bool kFilingHeapKept = [] {
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    return true;
}();

struct NetworkFilingBench {
    int wells = 0;
    TqDbNet net;
    std::vector<std::uint8_t> bytes;

    // Vertices every 10 along X, zigzagging by 3; nodes 1, 5, 9, … wells;
    // runs falling 0.01 a span with a pipe type.
    explicit NetworkFilingBench(int n) {
        net.setUniqueName(L"К1-1");
        net.setTypeNet(L"К1");
        for (int i = 0; i < n; ++i) {
            const bool well = i % 4 == 1;
            if (net.addVertexAt(i, ZcGePoint2d(10.0 * i, (i % 2) * 3.0),
                                well ? TqDbVertex::kShaft : TqDbVertex::kVertex, i) &&
                well)
                ++wells;
        }
        for (int i = 0; i < n; ++i) net.setZInVertex(i, 100.0 - 0.01 * i);
        for (int i = 0; i + 1 < n; ++i) net.segmentInfo(i)->setTypePipe(L"ПЭ");
        ZcDbDwgFiler filer;
        net.dwgOutFields(&filer);
        bytes = filer.bytes();
    }
};

void perVertex(benchmark::State& state, int n) {
    state.SetComplexityN(n);
    state.counters["per vertex"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FileOut(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    NetworkFilingBench& bench = networkbench::fixtureOf<NetworkFilingBench>(n);
    if (bench.net.numVerts() != n || bench.wells != (n + 2) / 4) {
        state.SkipWithError("the network was not built whole");
        return;
    }
    // One stream for every write, as a drawing's records share one: its
    // storage is the stream's, not the network's, and is made before.
    ZcDbDwgFiler filer;
    bench.net.dwgOutFields(&filer);
    for (auto _ : state) {
        filer.clear();
        bench.net.dwgOutFields(&filer);
        state.PauseTiming();
        const bool same = filer.bytes() == bench.bytes;
        state.ResumeTiming();
        if (!same) {
            state.SkipWithError("a second write gave other bytes");
            break;
        }
    }
    perVertex(state, n);
}

// The network the stream reads into is whole: every vertex and well, and
// (checked once, it costs a write) the same bytes when written again.
bool readWhole(const NetworkFilingBench& bench, TqDbNet& net, Zcad::ErrorStatus es, int n,
               bool rewrite) {
    if (es != Zcad::eOk || net.numVerts() != n || net.numShafts() != bench.wells) return false;
    if (!rewrite) return true;
    ZcDbDwgFiler again;
    net.dwgOutFields(&again);
    return again.bytes() == bench.bytes;
}

void BM_FileIn(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    NetworkFilingBench& bench = networkbench::fixtureOf<NetworkFilingBench>(n);
    ZcDbDwgFiler filer;
    filer.setBytes(bench.bytes);
    bool first = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto net = std::make_unique<TqDbNet>();
        filer.rewind();
        state.ResumeTiming();
        const Zcad::ErrorStatus es = net->dwgInFields(&filer);
        state.PauseTiming();
        const bool whole = readWhole(bench, *net, es, n, first);
        first = false;
        net.reset();
        state.ResumeTiming();
        if (!whole) {
            state.SkipWithError("the network read back is not the one written");
            break;
        }
    }
    perVertex(state, n);
}

}  // namespace

BENCHMARK(BM_FileOut)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_FileIn)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();
