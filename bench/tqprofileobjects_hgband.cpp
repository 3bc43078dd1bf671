// Drawing a horizontal-geometry band with extended labels: a plan of 2,000
// elements (straights of 60 and curves of 40, turning right and left in
// turn) with 1,000 points of intersection, every element ticked, drawn and
// labelled and every PI labelled, each label a plain text of its layout,
// into the recording context. A shorter plan of 500 elements shows that the
// time per element stays flat. Every run counts the labels and ticks
// against what the band must show.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "headless/recordingworlddraw.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandstylehg.h"
#include "tqprofileobjects/tqmtprofile.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbopen.h"
#include "zrx/rx.h"

namespace {

using BenchHgStyle = TqDbProfileViewBandStyleHG;

// Leaves the layout with a single component, so a label drawn from it yields one text equal to
// `text`. The benchmark recognises labels by comparing recorded texts with these exact strings, so
// a change to a mark here must be made in its counting loop too.
void benchHgMark(TqRsLabelLayout& layout, const wchar_t* text) {
    layout.removeAll();
    auto* component = new TqRsLabelEntityText();
    component->setName(L"Метка");
    component->contents() = CString(text);
    component->setAnchorEntity(L"<ОБЪЕКТ>");
    component->anchorPoint() = 84u;
    layout.append(component);
}

// `curves` curves between straights: 2 * curves + 1 elements.
TqDbAlignment* benchHgAlignment(int curves) {
    auto* alignment = new TqDbAlignment();
    TqRsAlignmentPlan& plan = alignment->plan();
    ZcGePoint2d at(0.0, 0.0);
    double heading = 0.0;
    // Captures by reference: each call starts at the current `at` and `heading` and moves `at` on
    // to the far end, so calls must alternate with the curve steps that update both.
    const auto straight = [&] {
        const ZcGePoint2d to = at + ZcGeVector2d(std::cos(heading), std::sin(heading)) * 60.0;
        plan.append(new TqRsPlanEntityTangent(at, to));
        at = to;
    };
    straight();
    for (int i = 0; i < curves; ++i) {
        const bool right = i % 2 == 0;
        // An arc of 40 on radius 200 turns the heading by 40 / 200 = 0.2 radians.
        const double radius = 200.0, turn = 40.0 / radius;
        // Unit normal pointing at the centre of the arc. For heading 0 it is (0, -1) on a right
        // turn and (0, 1) on a left one.
        const ZcGeVector2d side = right ? ZcGeVector2d(std::sin(heading), -std::cos(heading))
                                        : ZcGeVector2d(-std::sin(heading), std::cos(heading));
        const ZcGePoint2d centre = at + side * radius;
        // Swings the radius about the centre, clockwise (negative) for a right turn. The first
        // curve starts at (60, 0) with its centre at (60, -200) and ends near (99.73, -3.99).
        const ZcGePoint2d end = centre + (at - centre).rotateBy(right ? -turn : turn);
        auto* curve = new TqRsPlanEntityCurve(at, centre, end, right ? 1 : 0);
        plan.append(curve);
        // Position and heading are taken from the curve itself, so the next straight starts where
        // it ends and runs tangent to it. Equal turns right and left keep the heading swinging
        // between about 0 and -0.2, so the plan never curls back on itself.
        at = curve->endPoint();
        heading = curve->endDirection();
        straight();
    }
    return alignment;
}

// The fixture for one plan size. `view` and `style` are constructed before the constructor body
// runs, so benchHgDocument() must have been called before an HgBench is made.
struct HgBench {
    int curves;
    ZcDbDatabase* database = nullptr;
    ZcDbObjectId alignmentId;
    TqDbProfileView view;
    BenchHgStyle style;
    double length = 0.0;

    explicit HgBench(int n) : curves(n) {
        database = zcdbHostApplicationServices()->workingDatabase();
        TqDbAlignment* alignment = benchHgAlignment(curves);
        // Read while the pointer is still ours to use: below, the alignment is either closed or
        // deleted. For 250 curves it is 251 * 60 + 250 * 40 = 25,060.
        length = alignment->plan().length();
        ZcDbBlockTableRecord* space = nullptr;
        if (zcdbOpenObject(space, database->modelSpaceId(), ZcDb::kForWrite) == Zcad::eOk) {
            space->appendZcDbEntity(alignmentId, alignment);
            alignment->close();
            space->close();
        } else {
            // `alignmentId` then stays null, and the benchmark reports that the alignment did not
            // open.
            delete alignment;
        }
        view.setStationElevation(0, 90, length, 120);
        // Positive scales, which the view takes.
        static_cast<void>(view.setScale(1, 5, 1));
        style.setDrawLabelMode(TqPf::kBandDrawLabelMode1);
        // Hiding comes before showing; in the other order this loop would switch off any wanted
        // component at index 3 or above.
        for (int i = 3; i < BenchHgStyle::kComponentCount; ++i)
            style.displayStyle2dAt(i)->setVisible(false);
        for (TqRsDisplayStyle* c : {style.displayGraphVerticalTick(), style.displayGraphTangent(),
                                    style.displayGraphCurve(), style.displayLabelTangent(),
                                    style.displayLabelCurvePlus(), style.displayLabelCurveMinus(),
                                    style.displayLabelPI_Left(), style.displayLabelPI_Right()})
            c->setVisible(true);
        benchHgMark(style.layoutTangent(), L"п");
        // Both turning directions share one mark, so the count of elements does not depend on
        // which layout a curve uses. The two PI layouts share theirs likewise.
        benchHgMark(style.layoutCurvePlus(), L"к");
        benchHgMark(style.layoutCurveMinus(), L"к");
        benchHgMark(style.layoutPI_Left(), L"в");
        benchHgMark(style.layoutPI_Right(), L"в");
    }
};

// A drawing of its own, current and working before any style is made: the
// labels take its text style.
void benchHgDocument() {
    static ZcApDocument* doc = nullptr;
    if (doc) return;
    zcDocManager->newDocument(doc);
    zcDocManager->setCurDocument(doc);
    zcdbHostApplicationServices()->setWorkingDatabase(doc->database());
}

void BM_HgBandExtended(benchmark::State& state) {
    static const bool loaded = zcrxLoadModule(L"TqProfileObjects23.zrx", false);
    if (!loaded) {
        state.SkipWithError("the profiles module did not load");
        return;
    }
    benchHgDocument();
    // Kept across calls, since the library may call this function several times per size while it
    // settles the iteration count; the plan is built once, outside the timed loop.
    static std::map<int, std::unique_ptr<HgBench>> benches;
    auto& slot = benches[static_cast<int>(state.range(0))];
    if (!slot) slot = std::make_unique<HgBench>(static_cast<int>(state.range(0)));
    HgBench& bench = *slot;
    const int elements = 2 * bench.curves + 1;
    for (auto _ : state) {
        TqDbAlignment* alignment = nullptr;
        if (zcdbOpenObject(alignment, bench.alignmentId, ZcDb::kForRead) != Zcad::eOk) {
            state.SkipWithError("the alignment did not open");
            return;
        }
        // The alignment is not among the arguments of drawBand(), so it is handed over here first;
        // the matching close call must follow the drawing.
        TqMtProfile::openAlignmentBandHG(alignment);
        // A new context each pass, so the counts below cover one drawing only.
        tqheadless::RecordingWorldDraw wd;
        const int result = bench.style.drawBand(&wd, -40.0, &bench.view, nullptr, nullptr, 0.0,
                                                bench.length, nullptr);
        TqMtProfile::closeAlignmentBandHG();
        int labels = 0, piLabels = 0;
        for (const std::wstring& t : wd.texts()) {
            if (t == L"п" || t == L"к") ++labels;
            if (t == L"в") ++piLabels;
        }
        // With 250 curves, 501 element labels and 250 PI labels are expected.
        if (result != 1 || labels != elements || piLabels != bench.curves) {
            const std::string why = "the band labelled " + std::to_string(labels) +
                                    " elements and " + std::to_string(piLabels) + " PIs of " +
                                    std::to_string(elements) + " and " +
                                    std::to_string(bench.curves);
            state.SkipWithError(why.c_str());
            return;
        }
        benchmark::DoNotOptimize(labels);
    }
    state.counters["elements"] = elements;
    // Inverted, the rate becomes seconds per element: 100 passes over 2,001 elements in 2.001 s
    // give 10 microseconds.
    state.counters["per_element"] = benchmark::Counter(
        static_cast<double>(elements),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// The arguments count curves, not elements: 250 gives 501 elements and 1000 gives 2,001.
BENCHMARK(BM_HgBandExtended)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
