// Profiles of 1e2 to 1e4 PVIs labelled in a profile view as wide as they
// are, into the recording context: a PVI generator (one label per PVI) and
// a work-elevation generator against a level profile at both profiles' PVIs
// (one label per PVI and one at each end of the other). Each label is one
// text, so the time per label (the "per label" figure and the fitted
// complexity) is meant to stay flat. Every run checks the count of texts.
#include <benchmark/benchmark.h>

#include <memory>

#include "headless/recordingworlddraw.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqrsprofilegenerator.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/rx.h"

namespace {

using Gen = TqRsProfileGenerator;

constexpr double kLabelsBenchSpacing = 100.0;

ZcDbObjectId labelsBenchAdd(ZcDbDatabase* db, ZcDbEntity* entity) {
    ZcDbBlockTableRecord* ms = nullptr;
    ZcDbObjectId id;
    zcdbOpenObject(ms, db->modelSpaceId(), ZcDb::kForWrite);
    ms->appendZcDbEntity(id, entity);
    entity->close();
    ms->close();
    return id;
}

// A drawing per size: the profile of n PVIs up and down by 1, a level other
// profile, a view over them and label styles of one elevation text.
struct LabelsBench {
    ZcApDocument* doc = nullptr;
    ZcDbObjectId profileId, otherId, viewId;
    // A text at the PVI (location 10) and one on the profile (location 50).
    ZcDbObjectId pviStyleId, workStyleId;
    int pvis = 0;

    explicit LabelsBench(int n) : pvis(n) {
        static const bool loaded = zcrxLoadModule(L"TqProfileObjects23.zrx", false);
        (void)loaded;
        zcDocManager->newDocument(doc);
        ZcDbDatabase* db = doc->database();
        zcdbHostApplicationServices()->setWorkingDatabase(db);
        db->disableUndoRecording(true);
        const double end = kLabelsBenchSpacing * (n - 1);
        auto* profile = new TqDbProfile();
        for (int i = 0; i < n; ++i) profile->pviAppend(kLabelsBenchSpacing * i, 100.0 + i % 2);
        profile->calculate();
        profileId = labelsBenchAdd(db, profile);
        auto* other = new TqDbProfile();
        other->pviAppend(0.0, 99.0);
        other->pviAppend(end, 99.0);
        other->calculate();
        otherId = labelsBenchAdd(db, other);
        auto* view = new TqDbProfileView();
        view->setStationElevation(0, 90, end, 110);
        // Positive scales, which the view takes.
        static_cast<void>(view->setScale(1, 5, 1));
        viewId = labelsBenchAdd(db, view);
        pviStyleId = addStyle(db, 10);
        workStyleId = addStyle(db, 50);
    }
    static ZcDbObjectId addStyle(ZcDbDatabase* db, unsigned location) {
        auto* style = new TqDbLabelStyle();
        auto* text = new TqRsLabelEntityText(nullptr);
        const std::unique_ptr<TqStValue> field(tqstDefaultValue(5, L"Отметка этого профиля"));
        text->contents() = field->formatString();
        text->anchorEntity() = CString(TqSt::kLabelAnchorObject);
        text->anchorPoint() = location;
        text->height() = 2.5;
        style->layout().append(text);
        ZcDbObjectId id;
        db->addZcDbObject(id, style);
        style->close();
        return id;
    }
    ~LabelsBench() { zcDocManager->closeAll(); }
};

void perLabel(benchmark::State& state, std::size_t labels) {
    state.SetComplexityN(state.range(0));
    state.counters["labels"] = static_cast<double>(labels);
    state.counters["per label"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(labels),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void runLabels(benchmark::State& state, Gen& generator, std::size_t expected) {
    const int n = static_cast<int>(state.range(0));
    // A drawing of its own per run: the documents close before the host
    // goes at exit.
    LabelsBench bench(n);
    zcdbHostApplicationServices()->setWorkingDatabase(bench.doc->database());
    generator.setStyleId(generator.generatorType() == Gen::kPVI ? bench.pviStyleId
                                                                : bench.workStyleId);
    generator.setProfile(bench.otherId);
    TqDbProfile* profile = nullptr;
    TqDbProfileView* view = nullptr;
    if (zcdbOpenObject(profile, bench.profileId, ZcDb::kForRead) != Zcad::eOk ||
        zcdbOpenObject(view, bench.viewId, ZcDb::kForRead) != Zcad::eOk)
        return state.SkipWithError("the drawing did not open");
    tqheadless::RecordingWorldDraw draw;
    std::size_t texts = 0;
    for (auto _ : state) {
        draw.clear();
        generator.generateLabels(&draw, profile, view);
        texts = draw.count(tqheadless::RecordedPrimitive::Kind::kText);
        if (texts != expected) {
            state.SkipWithError("a label is missing or extra");
            break;
        }
    }
    view->close();
    profile->close();
    perLabel(state, texts);
}

void BM_PVILabels(benchmark::State& state) {
    Gen generator;
    generator.setGeneratorType(Gen::kPVI);
    runLabels(state, generator, static_cast<std::size_t>(state.range(0)));
}

void BM_WorkElevationLabels(benchmark::State& state) {
    Gen generator;
    generator.setGeneratorType(Gen::kWorkElevation);
    for (auto off : {&Gen::setWorkPointStart, &Gen::setWorkPointEnd, &Gen::setWorkPointKilometre,
                     &Gen::setWorkPointStationMajor, &Gen::setWorkPointStationMinor,
                     &Gen::setWorkPointVGProfile1, &Gen::setWorkPointVGProfile2,
                     &Gen::setWorkPointStationData, &Gen::setWorkPointIntersect,
                     &Gen::setWorkPointExtremumProfile1, &Gen::setWorkPointExtremumProfile2})
        (generator.*off)(false);
    runLabels(state, generator, static_cast<std::size_t>(state.range(0)) + 2);
}

}  // namespace

BENCHMARK(BM_PVILabels)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_WorkElevationLabels)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();
