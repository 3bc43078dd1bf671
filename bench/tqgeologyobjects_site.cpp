// A geology site's analysis over 1e2 to 1e4 boreholes of ten layers each:
// gathering the layers (analysisInput: every borehole opened once, each
// layer's element numbered through a map of the site's element list), and
// the whole analysis with the geology mathematics building the model. The
// "per borehole" figure shows how much of the time grows with n, and "peak
// MB" the most heap the analysis held above what was held before it. Each
// run checks what it gathered or built: every borehole's column of points.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>

#include "heappeak.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyelement.h"
#include "tqgeologyobjects/tqdbgeologysite.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

constexpr int kSiteLayers = 10;
constexpr int kSiteElements = 6;

void registerSiteClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    TqDbEntity::rxInit();
    TqDbStyleEntity::rxInit();
    TqDbStyleObject::rxInit();
    TqDbGeologySite::rxInit();
    TqDbGeologyElement::rxInit();
    TqDbGeologyBorehole::rxInit();
    zcrxBuildClassHierarchy();
}

// A site of n boreholes on a square grid 25 apart, each with ten layers of
// the site's six elements in a varying order and power.
struct SiteDrawing {
    ZcDbDatabase db;
    ZcDbObjectId siteId;
    explicit SiteDrawing(int n) {
        registerSiteClasses();
        db.disableUndoRecording(true);
        auto* site = new TqDbGeologySite();
        ZcDbObjectIdArray elements;
        for (int e = 0; e < kSiteElements; ++e) {
            auto* element = new TqDbGeologyElement();
            ZcDbObjectId id;
            db.addZcDbObject(id, element);
            element->close();
            site->elementAppend(id);
            elements.append(id);
        }
        int side = 1;
        while (side * side < n) ++side;
        for (int i = 0; i < n; ++i) {
            auto* borehole = new TqDbGeologyBorehole();
            borehole->setPosition(
                ZcGePoint3d(25.0 * (i % side), 25.0 * (i / side), 150.0 + (i % 7) * 0.3));
            for (int l = 0; l < kSiteLayers; ++l)
                borehole->elementAppend(elements[(l + i % 2) % kSiteElements],
                                        0.5 + ((i + l) % 5) * 0.25);
            ZcDbObjectId id;
            db.addZcDbObject(id, borehole);
            borehole->close();
            site->boreholeAppend(id);
        }
        db.addZcDbObject(siteId, site);
        site->close();
    }
};

SiteDrawing& drawingOf(int n) {
    static std::map<int, std::unique_ptr<SiteDrawing>> drawings;
    auto& drawing = drawings[n];
    if (!drawing) drawing = std::make_unique<SiteDrawing>(n);
    return *drawing;
}

void perBorehole(benchmark::State& state, int n) {
    state.SetComplexityN(n);
    state.counters["per borehole"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_AnalysisInput(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    SiteDrawing& drawing = drawingOf(n);
    ZcArray<BoreholeElementInfo> layers;
    ZcArray<int> numbers;
    ZcArray<ZcGePoint3d> points;
    for (auto _ : state) {
        ZcDbObjectPointer<TqDbGeologySite> site(drawing.siteId, ZcDb::kForRead);
        if (!site->analysisInput(layers, numbers, points))
            state.SkipWithError("a borehole did not open");
        benchmark::DoNotOptimize(layers.length());
    }
    if (layers.length() != n * kSiteLayers || numbers.length() != n ||
        layers[layers.length() - 1].boreholeNumber != n || layers[0].elementNumber < 1)
        state.SkipWithError("the layers were not gathered");
    perBorehole(state, n);
}

void BM_Analysis(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    SiteDrawing& drawing = drawingOf(n);
    double peakMB = 0.0;
    // The check's lists are kept from run to run: fresh ones would have the
    // check fault in new pages between the timed runs.
    ZcArray<DescriptiveAdjectives> adjectives;
    ZcArray<ZcGePoint3d> points;
    ZcArray<ContentsList> contents;
    for (auto _ : state) {
        ZcDbObjectPointer<TqDbGeologySite> site(drawing.siteId, ZcDb::kForWrite);
        const long long before = heappeak::reset();
        if (!site->analysis()) state.SkipWithError("no model was built");
        peakMB = std::max(peakMB, static_cast<double>(heappeak::peak() - before) / 1e6);
        state.PauseTiming();
        adjectives.setLogicalLength(0);
        points.setLogicalLength(0);
        contents.setLogicalLength(0);
        site->getDescriptiveAdjectives(adjectives, points, contents);
        // A mouth and ten layer feet per borehole, in borehole order.
        bool whole = adjectives.length() == n * (kSiteLayers + 1) &&
                     points.length() == adjectives.length() && contents.length() == n;
        for (int i = 0; whole && i < n; ++i)
            whole = contents[i].content == i + 1 &&
                    contents[i].first == i * (kSiteLayers + 1) + 1 &&
                    adjectives[contents[i].last - 1].attribute2 == kSiteLayers;
        if (!whole) state.SkipWithError("the model lacks a borehole's column");
        state.ResumeTiming();
    }
    state.counters["peak MB"] = peakMB;
    perBorehole(state, n);
}

BENCHMARK(BM_AnalysisInput)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
// The whole analysis too runs to 10000 boreholes: its buffers are sized to
// the layers and boreholes it handles, so time and heap grow with them.
BENCHMARK(BM_Analysis)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
