// Drawing a section data band over a long section: 10^3 to 3*10^4 points
// one offset unit apart (a cross section takes its points one by one, each
// append a pass over the list, so longer sections take minutes to build), every point labelled and
// every span between points a distance item, each item a plain text drawn into the recording
// context. The time per point should stay flat from the shortest section to the longest: the
// bounding offsets are gathered through a hash set and weeded and merged in one pass after their
// sort. Every run counts the labels.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "headless/recordingworlddraw.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqdbsectionviewbandstylesection.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/rx.h"

namespace {

using BandStyle = TqDbSectionViewBandStyleSection;

void bandMark(TqRsLabelLayout& layout, const wchar_t* text) {
    layout.removeAll();
    auto* component = new TqRsLabelEntityText();
    component->setName(L"Метка");
    component->contents() = CString(text);
    component->anchorEntity() = CString(L"<ОБЪЕКТ>");
    component->anchorPoint() = 54u;
    layout.append(component);
}

struct SectionBand {
    TqDbCrossSection section;
    TqDbSectionView view;
    BandStyle style;

    explicit SectionBand(int points) {
        for (int i = 0; i < points; ++i) section.pointAppend(i, 100.0 + (i % 7) * 0.25);
        view.setOffsetElevation(-1.0, points, 90.0, 120.0);
        view.setScale(1.0, 1.0);
        for (int i = 3; i < BandStyle::kComponentCount; ++i)
            style.displayStyle2dAt(i)->setVisible(false);
        style.displaySurface1Point()->setVisible(true);
        style.displayDistance()->setVisible(true);
        bandMark(style.layoutSurface1Point(), L"т");
        bandMark(style.layoutDistance(), L"р");
    }
};

SectionBand& sectionBand(int points) {
    static ZcApDocument* doc = nullptr;
    if (!doc) {
        zcDocManager->newDocument(doc);
        zcDocManager->setCurDocument(doc);
        zcdbHostApplicationServices()->setWorkingDatabase(doc->database());
    }
    static std::map<int, std::unique_ptr<SectionBand>> bands;
    auto& band = bands[points];
    if (!band) band = std::make_unique<SectionBand>(points);
    return *band;
}

void BM_SectionDataBand(benchmark::State& state) {
    static const bool loaded = zcrxLoadModule(L"TqSectionObjects23.zrx", false);
    if (!loaded) {
        state.SkipWithError("the sections module did not load");
        return;
    }
    const int points = static_cast<int>(state.range(0));
    SectionBand& band = sectionBand(points);
    tqheadless::RecordingWorldDraw wd;
    for (auto _ : state) {
        wd.clear();
        if (band.style.drawBand(&wd, -20.0, &band.view, &band.section, nullptr, 0.0, nullptr) !=
            1) {
            state.SkipWithError("the band was not drawn");
            break;
        }
        benchmark::DoNotOptimize(wd.primitives().size());
    }
    std::map<std::wstring, int> counts;
    for (const std::wstring& text : wd.texts()) ++counts[text];
    if (counts[L"т"] != points || counts[L"р"] != points - 1)
        state.SkipWithError("the band did not label every point and span");
    state.SetComplexityN(points);
    state.counters["per point"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * points,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SectionDataBand)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond)
    // Enough runs that the first, which touches fresh memory, does not decide.
    ->MinTime(1.0)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
