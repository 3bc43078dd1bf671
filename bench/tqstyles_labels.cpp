// Creating 1e3 to 1e6 labels (undo off, on in one command, on with a
// command each), and drawing the labels of a drawing: 1e2, 1e3 and 1e4
// labels of one style with three components (two texts filled from the
// labelled object's values and a fixed text), each drawn the way the host
// draws it, into the recording context: the label opens its style, the
// module fills the feature data, the components draw and the style is
// disconnected again. Half of the labels are dragged (stacked texts, frame,
// shelf and leader). The time per label should stay flat in the count and
// under 100 us.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <vector>

#include "headless/recordingworlddraw.h"
#include "tqstyles/tqdblabel.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstvaluestring.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/rx.h"

namespace {

// The heap in use, the large blocks the allocator maps apart included.
std::size_t heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

ZcGePoint2d g_benchLabelLocation;

int benchLabelLocation(unsigned int number, ZcGePoint2d& point, const TqRsLabelEntity*) {
    if (number != 1) return 0;
    point = g_benchLabelLocation;
    return 1;
}

int benchLabelValue(const CString& name, COleVariant& value, const TqStValue*) {
    if (name == L"Имя")
        value = COleVariant(L"ВК-12");
    else if (name == L"Отметка")
        value = COleVariant(L"154.25");
    else
        return 0;
    return 1;
}

// A module's label: it fills the style's feature data before each drawing.
class BenchLabel : public TqDbLabel {
public:
    using TqDbLabel::TqDbLabel;

protected:
    void initLabelDraw(TqDbLabelStyle*, ZcDbEntity* labelled) override {
        g_benchLabelLocation = placement().locationFromPlacement(labelled);
    }
    void connectToLabelStyle(TqDbLabelStyle* style) override {
        TqStFeatureData& data = style->featureData();
        data.locationAppend(L"Точка", 1, true);
        data.setFeatureGetLocationFunc(&benchLabelLocation);
        data.setFeatureGetValueFunc(&benchLabelValue);
        for (const wchar_t* name : {L"Имя", L"Отметка"}) {
            auto* value = new TqStValueString();
            value->setName(name);
            data.valueAppend(value, 1, 0, 0);
        }
    }
};

void benchAddText(TqRsLabelLayout& layout, const wchar_t* contents, double dy) {
    auto* text = new TqRsLabelEntityText();
    layout.append(text);
    text->setAnchorEntity(L"<ОБЪЕКТ>");
    text->anchorPoint() = 1u;
    text->contents() = CString(contents);
    text->offsetY() = dy;
    text->draggedVisibility() = true;
}

struct LabelBench {
    ZcApDocument* doc = nullptr;
    ZcDbObjectId styleId;
    std::vector<ZcDbObjectId> labels;

    explicit LabelBench(int n, bool undo = false) {
        static const bool loaded = zcrxLoadModule(L"TqStyles23.zrx", false);
        (void)loaded;
        zcDocManager->newDocument(doc);
        ZcDbDatabase* db = doc->database();
        zcdbHostApplicationServices()->setWorkingDatabase(db);
        db->disableUndoRecording(!undo);
        auto* style = new TqDbLabelStyle();
        style->setName(L"Колодец");
        style->layout().useScale() = false;
        benchAddText(style->layout(), L"<[Имя]>", 2.0);
        benchAddText(style->layout(), L"Отм. <[Отметка]>", -2.0);
        benchAddText(style->layout(), L"колодец", -6.0);
        style->draggedState().borderVisibility() = true;
        db->addZcDbObject(styleId, style);
        style->close();
        add(n);
    }
    // n more labels, each appended to model space as a command does.
    void add(int n) {
        ZcDbDatabase* db = doc->database();
        ZcDbBlockTableRecord* ms = nullptr;
        zcdbOpenObject(ms, db->modelSpaceId(), ZcDb::kForWrite);
        for (int k = 0; k < n; ++k) {
            const int i = static_cast<int>(labels.size());
            auto* label = new BenchLabel(styleId, ZcDbObjectId());
            label->placement().initCoordinate(ZcGePoint2d(i * 20.0, (i % 50) * 10.0));
            if (i % 2) label->setOffset(ZcGeVector2d(8.0, 5.0));
            ZcDbObjectId id;
            ms->appendZcDbEntity(id, label);
            label->close();
            labels.push_back(id);
        }
        ms->close();
    }
    ~LabelBench() { zcDocManager->closeAll(); }
};

void BM_DrawLabels(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    LabelBench bench(n);
    tqheadless::RecordingWorldDraw draw;
    std::size_t primitives = 0;
    for (auto _ : state) {
        primitives = 0;
        for (const ZcDbObjectId& id : bench.labels) {
            ZcDbEntity* label = nullptr;
            if (zcdbOpenObject(label, id, ZcDb::kForRead) != Zcad::eOk)
                return state.SkipWithError("a label did not open");
            draw.drawEntity(label);
            label->close();
            // The recording is emptied per label: its growth is not the labels' cost.
            primitives += draw.primitives().size();
            draw.clear();
        }
    }
    // Each label draws its three texts at least.
    if (primitives < 3 * std::size_t(n)) return state.SkipWithError("labels drew too little");
    state.counters["primitives"] = static_cast<double>(primitives);
    state.SetItemsProcessed(state.iterations() * n);
}

enum UndoMode { kUndoOff, kUndoOneCommand, kUndoCommandEach };

// Creating the labels with undo off, on in one command, and on with a
// command for each: each label enters itself into its style's list of
// referencing objects. The time and the heap per label stay flat in the
// count when recording stays linear.
void BM_CreateLabels(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto mode = static_cast<UndoMode>(state.range(1));
    double heapPerLabel = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto bench = std::make_unique<LabelBench>(0, mode != kUndoOff);
        ZcDbDatabase* db = bench->doc->database();
        bench->labels.reserve(n);
        const std::size_t heapBefore = heapInUse();
        state.ResumeTiming();
        if (mode == kUndoOneCommand) db->startUndoGroup(L"LABEL");
        for (int i = 0; i < n; ++i) {
            if (mode == kUndoCommandEach) db->startUndoGroup(L"LABEL");
            bench->add(1);
            if (mode == kUndoCommandEach) db->endUndoGroup();
        }
        if (mode == kUndoOneCommand) db->endUndoGroup();
        state.PauseTiming();
        heapPerLabel = (double(heapInUse()) - double(heapBefore)) / n;
        TqDbLabelStyle* style = nullptr;
        if (zcdbOpenObject(style, bench->styleId, ZcDb::kForRead) != Zcad::eOk)
            return state.SkipWithError("the style did not open");
        const int listed = style->referenceEntityCount();
        style->close();
        if (listed != n || static_cast<int>(bench->labels.size()) != n)
            return state.SkipWithError("the style does not list every label");
        if (mode == kUndoOneCommand) {
            // Undoing the command leaves the style without labels.
            if (db->undoLastGroup() != Zcad::eOk)
                return state.SkipWithError("the labels were not undone");
            if (zcdbOpenObject(style, bench->styleId, ZcDb::kForRead) != Zcad::eOk)
                return state.SkipWithError("the style did not open");
            const int left = style->referenceEntityCount();
            style->close();
            if (left != 0) return state.SkipWithError("undo left labels on the style");
        }
        bench.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["heap_per_label"] = heapPerLabel;
}

BENCHMARK(BM_CreateLabels)
    ->ArgsProduct({{1000, 10000, 100000, 1000000}, {kUndoOff, kUndoOneCommand, kUndoCommandEach}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawLabels)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
