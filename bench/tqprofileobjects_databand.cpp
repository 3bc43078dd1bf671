// Drawing a profile-data band in its full form: bands of 100 km and 200 km
// with an intermediate point every 20 m, two profiles of a PVI every 100 m
// (1,000 and 2,000 PVIs each, a curve at every inner PVI) and the distance
// row between the stations and both profiles' curve points, each label a
// plain text of its row drawn into the recording context. The time per
// kilometre should stay flat from the shorter band to the longer one. Every
// run counts the labels of each row against what the band must show.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "headless/recordingworlddraw.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandstyleprofile.h"
#include "tqprofileobjects/tqrsprofilepvi.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/rx.h"

namespace {

using BenchBandStyle = TqDbProfileViewBandStyleProfile;

void benchBandMark(TqRsLabelLayout& layout, const wchar_t* text) {
    layout.removeAll();
    auto* component = new TqRsLabelEntityText();
    component->setName(L"Метка");
    component->contents() = CString(text);
    component->setAnchorEntity(L"<ОБЪЕКТ>");
    component->anchorPoint() = 84u;
    layout.append(component);
}

std::unique_ptr<TqDbProfile> benchBandProfile(double length, double lift) {
    auto profile = std::make_unique<TqDbProfile>();
    const int n = static_cast<int>(length / 100.0) + 1;
    for (int i = 0; i < n; ++i) profile->pviAppend(100.0 * i, 100.0 + lift + (i % 2 ? 1.0 : 0.0));
    for (int i = 1; i + 1 < n; ++i)
        profile->pviAt(i)->setCurve(TqRsProfilePVI::kCurveParabolic,
                                    TqRsProfilePVI::kConditionLengthProjection, 40.0, 0.0, 0.0);
    profile->calculate();
    return profile;
}

struct BandBench {
    double length;
    std::unique_ptr<TqDbProfile> profile1, profile2;
    TqDbProfileView view;
    BenchBandStyle style;
    int divisions = 0;

    explicit BandBench(double l) : length(l) {
        profile1 = benchBandProfile(length, 0.0);
        profile2 = benchBandProfile(length, 0.5);
        view.setStationElevation(0, 90, length, 120);
        // Positive scales, which the view takes.
        static_cast<void>(view.setScale(1, 5, 1));
        for (int i = 3; i < BenchBandStyle::kComponentCount; ++i)
            style.displayStyle2dAt(i)->setVisible(false);
        for (TqRsDisplayStyle* row : {style.displayKilometre(), style.displayStation(),
                                      style.displayPoint(), style.displayDistance()})
            row->setVisible(true);
        style.setPointInterval(20.0);
        benchBandMark(style.layoutKilometre(), L"км");
        benchBandMark(style.layoutStation(), L"пк");
        benchBandMark(style.layoutPoint(), L"т");
        benchBandMark(style.layoutDistance(), L"р");
        // The division points: every 100 m and both profiles' curve points.
        std::vector<double> points;
        for (double s = 0.0; s <= length; s += 100.0) points.push_back(s);
        for (TqDbProfile* p : {profile1.get(), profile2.get()}) {
            ZcGeDoubleArray stations;
            p->getVGPStation(stations, 0.0, false);
            for (int i = 0; i < stations.length(); ++i) points.push_back(stations[i]);
        }
        std::sort(points.begin(), points.end());
        points.erase(std::unique(points.begin(), points.end(),
                                 [](double a, double b) { return std::fabs(a - b) <= 1e-4; }),
                     points.end());
        divisions = static_cast<int>(points.size());
    }
};

// A drawing of its own, current and working: the labels take its text
// style.
void benchBandDocument() {
    static ZcApDocument* doc = nullptr;
    if (doc) return;
    zcDocManager->newDocument(doc);
    zcDocManager->setCurDocument(doc);
    zcdbHostApplicationServices()->setWorkingDatabase(doc->database());
}

BandBench& benchBand(double length) {
    benchBandDocument();
    static std::map<double, std::unique_ptr<BandBench>> benches;
    auto& bench = benches[length];
    if (!bench) bench = std::make_unique<BandBench>(length);
    return *bench;
}

void BM_FullBand(benchmark::State& state) {
    static const bool loaded = zcrxLoadModule(L"TqProfileObjects23.zrx", false);
    if (!loaded) {
        state.SkipWithError("the profiles module did not load");
        return;
    }
    const double length = static_cast<double>(state.range(0));
    BandBench& bench = benchBand(length);
    const int kilometres = static_cast<int>(length / 1000.0) - 1;
    const int stations = static_cast<int>(length / 100.0) - 1 - kilometres;
    const int points = static_cast<int>(length / 20.0) - static_cast<int>(length / 100.0);
    tqheadless::RecordingWorldDraw wd;
    for (auto _ : state) {
        wd.clear();
        if (bench.style.drawBand(&wd, -20.0, &bench.view, bench.profile1.get(),
                                 bench.profile2.get(), 0.0, length, 0.0, nullptr, nullptr) != 1) {
            state.SkipWithError("the band was not drawn");
            break;
        }
        benchmark::DoNotOptimize(wd.primitives().size());
    }
    std::map<std::wstring, int> counts;
    for (const std::wstring& text : wd.texts()) ++counts[text];
    if (counts[L"км"] != kilometres || counts[L"пк"] != stations || counts[L"т"] != points ||
        counts[L"р"] != bench.divisions - 1)
        state.SkipWithError("a row did not show what it must");
    state.SetComplexityN(static_cast<int64_t>(length));
    state.counters["per km"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * length / 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["labels"] = static_cast<double>(wd.texts().size());
}
BENCHMARK(BM_FullBand)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
