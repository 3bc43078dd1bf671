// The aquifer, probe and sounding-graph columns of borehole views: their
// levels, signs, graphs, grids and labels, the markers and points they leave
// with the view, their filing, and a picture of a view with all five columns.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "geologytesting.h"
#include "support/drawingtesting.h"
#include "headless/png.h"
#include "headless/recordingworlddraw.h"
#include "headless/svg.h"
#include "tqgeologyobjects/tqdbgeologyaquifer.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyboreholeview.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnset.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyleaquifer.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyleconsistency.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyleelement.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstylegraph.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyleprobe.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewstyle.h"
#include "tqgeologyobjects/tqdbgeologyclassgeoindex.h"
#include "tqgeologyobjects/tqdbgeologyclassground.h"
#include "tqgeologyobjects/tqdbgeologyelement.h"
#include "tqgeologyobjects/tqdbgeologyelementstyle.h"
#include "tqgeologyobjects/tqrsgeologyboreholeviewcolumn.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "com/colevariant.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using View = TqDbGeologyBoreholeView;
using Column = TqRsGeologyBoreholeViewColumn;
using AquiferStyle = TqDbGeologyBoreholeViewColumnStyleAquifer;
using ProbeStyle = TqDbGeologyBoreholeViewColumnStyleProbe;
using GraphStyle = TqDbGeologyBoreholeViewColumnStyleGraph;
using MarksKind = tqheadless::RecordedPrimitive::Kind;
using MarksPrimitives = std::vector<tqheadless::RecordedPrimitive>;
// Elevation the test boreholes start from. Depths are subtracted from it to get absolute
// elevations, so a probe 2.5 deep stands at 117.5.
constexpr double kMarksMouth = 120.0;
// The answer of transResistanceToAcad when the sounding values give no usable range. It is
// compared exactly, so it has to stay the same number the style returns.
constexpr double kMarksNoValue = -1e20;

// The using-declarations make the callbacks public names of this struct, so that a test can call
// them without drawing. They are called without an object and take their input from the static
// AquiferStyle::layout_data, which a test has to fill first.
struct MarksAquiferCallbacks : AquiferStyle {
    using AquiferStyle::layout_FeatureGetLocation;
    using AquiferStyle::layout_FeatureGetValue;
};
// Same arrangement for the probe style. The record in ProbeStyle::layout_data must be set before
// the callback is asked for a value.
struct MarksProbeCallbacks : ProbeStyle {
    using ProbeStyle::layout_FeatureGetValue;
};

// Gives a path in a "pictures" folder under the working directory. The folder is made on demand
// and an existing one is no error; the file itself is left for the caller to write.
std::filesystem::path marksPicture(const char* name) {
    std::filesystem::path dir = std::filesystem::current_path() / "pictures";
    std::filesystem::create_directories(dir);
    return dir / name;
}

MarksPrimitives marksOfKind(const MarksPrimitives& all, Kind kind) {
    MarksPrimitives out;
    // The order of drawing is kept, and tests rely on it when they index the result: shells[0] is
    // the sign of the first probe that draws a shell. Primitives with a depth other than 0 are
    // left out.
    for (const auto& p : all)
        if (p.kind == kind && p.depth == 0) out.push_back(p);
    return out;
}

// Every primitive drawn under a marker is the segment the view recorded for it.
void marksExpectPoints(const MarksPrimitives& all, const View& view) {
    // The two arrays run in parallel and markers count from 1, so marker n belongs to index n - 1
    // in both. A failed ASSERT here leaves only this helper; the calling test goes on.
    const ZcGePoint2dArray& starts = view.segmentStarts();
    const ZcGePoint2dArray& ends = view.segmentEnds();
    ASSERT_EQ(starts.length(), ends.length());
    // The highest marker met must equal the number of recorded segments. With ten segments, marker
    // 10 has to appear among the primitives, so a segment recorded at the end without being drawn
    // is noticed.
    std::int64_t highest = 0;
    for (const auto& p : all) {
        // Primitives with marker 0 or less belong to no recorded segment and take no part in the
        // comparison.
        if (p.marker <= 0) continue;
        highest = std::max(highest, p.marker);
        // Has to be a fatal check: the second loop uses the marker as an index into the arrays and
        // into the list of seen markers.
        ASSERT_LE(p.marker, starts.length());
    }
    EXPECT_EQ(highest, starts.length());
    // The first polyline of each marker lies on its recorded segment.
    std::vector<bool> seen(starts.length() + 1, false);
    for (const auto& p : all) {
        // Several polylines may share a marker, as the lines of the sounding grid do. Only the
        // first of them is held against the segment, since the others lie elsewhere.
        if (p.marker <= 0 || p.kind != MarksKind::kPolyline || seen[p.marker]) continue;
        seen[p.marker] = true;
        // Segments are flat, so the recorded points are compared at z = 0, first point with the
        // start and last point with the end. A polyline drawn in the opposite direction would
        // fail.
        const ZcGePoint2d a = starts[int(p.marker) - 1], b = ends[int(p.marker) - 1];
        EXPECT_TRUE(p.points.front().isEqualTo(ZcGePoint3d(a.x, a.y, 0))) << p.marker;
        EXPECT_TRUE(p.points.back().isEqualTo(ZcGePoint3d(b.x, b.y, 0))) << p.marker;
    }
}

// Common ground for the column tests: one view style per test, helpers that put a borehole and its
// view into the database, and helpers that draw the view or a single column and return what was
// recorded.
struct ColumnMarks : gotest::LoadedGeology {
    void SetUp() override {
        gotest::LoadedGeology::SetUp();
        // addView gives this style to each view it makes, so it has to exist before the first view
        // is added.
        viewStyleId = tqtest::addObject(db(), new TqDbGeologyBoreholeViewStyle());
    }
    // The layout data are static and outlive a test. They are cleared before the base class takes
    // its turn, because a record set by a test belongs to a borehole of that test's database and
    // must not be seen by the next test.
    void TearDown() override {
        AquiferStyle::layout_data = AquiferStyle::LayoutData{};
        ProbeStyle::layout_data = ProbeStyle::LayoutData{};
        GraphStyle::layout_data = GraphStyle::LayoutData{};
        gotest::LoadedGeology::TearDown();
    }
    // A borehole 10 deep below kMarksMouth, its layers without elements.
    TqDbGeologyBorehole* newBorehole(double depth = 10.0) {
        auto* borehole = new TqDbGeologyBorehole();
        borehole->setDatabaseDefaults(db());
        borehole->setPosition(ZcGePoint3d(0, 0, kMarksMouth));
        // A single layer with a null element id is enough to give the borehole its depth. That
        // depth decides which aquifer levels and probes have a place in the column.
        borehole->elementAppend(ZcDbObjectId(), depth);
        return borehole;
    }
    template <class Style>
    ZcDbObjectId style(Style* made) {
        // Defaults are filled in while the style is still outside the database, so it needs no
        // opening for write. Tests that want other values either set them before adding the style
        // themselves or open it for write afterwards.
        made->createDefault();
        return tqtest::addObject(db(), made);
    }
    // Puts the borehole into the database first, since the view refers to it by id. With the
    // default scale of 5, a depth of 2 lies 10 drawing units below the view's position. An empty
    // list of columns is allowed and serves tests that only need a stored borehole.
    ZcDbObjectId addView(TqDbGeologyBorehole* borehole, const ZcGePoint3d& at,
                         std::initializer_list<std::pair<Column::ColumnType, ZcDbObjectId>> columns,
                         double scale = 5.0) {
        // Overwritten by each call: after a second addView, boreholeId names the second borehole.
        // Tests that build several views count on this when they open the borehole again.
        boreholeId = tqtest::addToModelSpace(db(), borehole);
        auto* view = new View();
        view->setDatabaseDefaults(db());
        EXPECT_EQ(view->setPosition(at), Zcad::eOk);
        view->setBoreholeId(boreholeId);
        EXPECT_EQ(view->setScaleVertical(scale), Zcad::eOk);
        view->setStyleId(viewStyleId);
        for (const auto& [type, styleId] : columns) {
            // The column is handed to the view's set and is not deleted here. The columns follow
            // the order of the list, so columnSet().at(0) is the first pair given.
            auto* column = new Column(type);
            column->setStyle(styleId);
            view->columnSet().append(column);
        }
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), view);
        // Comes last, when the view, its borehole and its styles all have ids to refer to. The
        // temporary pointer closes the view at the end of the statement, before a test opens it
        // again.
        ZcDbObjectPointer<View>(id, ZcDb::kForWrite)->updateReferences();
        return id;
    }
    // Draws the whole view through a fresh recorder and returns the primitives. Tests read the
    // view's segment arrays after this call. With plan set to false the regeneration type is hide
    // or shade, which the styles treat as no plan view.
    MarksPrimitives drawn(const ZcDbObjectId& view, bool plan = true) {
        tqheadless::RecordingWorldDraw draw;
        if (!plan) draw.setRegenType(kZcGiHideOrShadeCommand);
        ZcDbObjectPointer<View> open(view, ZcDb::kForRead);
        draw.drawEntity(open.object());
        return draw.primitives();
    }
    // What a style's drawColumn answers and draws for the view's first column.
    template <class Style>
    int drawFirst(const ZcDbObjectId& viewId, bool plan, MarksPrimitives& out, int& marker) {
        // Calls the style directly instead of through the view, so the result holds only what the
        // style itself draws. Style has to be the class of the first column's style, or the typed
        // pointer cannot open it.
        ZcDbObjectPointer<View> view(viewId, ZcDb::kForRead);
        ZcDbObjectPointer<TqDbGeologyBorehole> borehole(view->boreholeId(), ZcDb::kForRead);
        ZcDbObjectPointer<Style> style(view->columnSet().at(0)->style(), ZcDb::kForRead);
        tqheadless::RecordingWorldDraw draw;
        if (!plan) draw.setRegenType(kZcGiHideOrShadeCommand);
        // The segments go into local arrays and are dropped, so the view's own arrays are not
        // touched by this call. The marker is passed on by the caller and shows afterwards whether
        // the style used any.
        ZcGePoint2dArray starts, ends;
        const int answer = style->drawColumn(&draw, view.object(), borehole.object(),
                                             view->columnSet().at(0), marker, starts, ends);
        out = draw.primitives();
        return answer;
    }
    ZcDbObjectId viewStyleId, boreholeId;
};

// ---- Aquifer column

TEST_F(ColumnMarks, AquiferLevelsDrawALineASignAndALabelEach) {
    // One aquifer object serves several levels: the borehole's records refer to it by id and each
    // carries its own depth.
    auto* aquifer = new TqDbGeologyAquifer();
    aquifer->setName(L"Верхний");
    const ZcDbObjectId aquiferId = tqtest::addObject(db(), aquifer);
    TqDbGeologyBorehole* borehole = newBorehole();
    borehole->aquiferAppend(aquiferId, 2.0);
    borehole->aquiferAppend(aquiferId, 4.0);
    // Below the bottom: no place in the column.
    borehole->aquiferAppend(aquiferId, 12.0);
    const ZcDbObjectId viewId =
        addView(borehole, ZcGePoint3d(10, 100, 0), {{Column::kAquifer, style(new AquiferStyle())}});
    const MarksPrimitives all = drawn(viewId);
    ZcDbObjectPointer<View> view(viewId, ZcDb::kForRead);
    // The column's eight, one per level within the borehole.
    ASSERT_EQ(view->segmentStarts().length(), 10);
    marksExpectPoints(all, *view.object());
    // The view stands at y = 100 with 5 units per depth unit, which puts the levels at 90 and 80.
    // The lines run across the column from x = 10 to x = 25, a width of 15.
    const double levels[] = {100.0 - 2.0 * 5.0, 100.0 - 4.0 * 5.0};
    for (int k = 0; k < 2; ++k) {
        // Indexes 0 to 7 belong to the column's own eight segments, so the first level is at index
        // 8 and the second at 9.
        EXPECT_EQ(view->segmentStarts()[8 + k], ZcGePoint2d(10.0, levels[k]));
        EXPECT_EQ(view->segmentEnds()[8 + k], ZcGePoint2d(25.0, levels[k]));
    }
    // Each sign is a triangle standing on its tip. For the level at 90 the tip is at (11.5, 90.5),
    // which is 1.5 right of the column's edge and 0.5 above the line, and the upper corners are at
    // y = 92.
    const MarksPrimitives signs = marksOfKind(all, MarksKind::kShell);
    ASSERT_EQ(signs.size(), 2u);
    for (int k = 0; k < 2; ++k) {
        const double y = levels[k];
        ASSERT_EQ(signs[k].points.size(), 3u);
        EXPECT_TRUE(signs[k].points[0].isEqualTo(ZcGePoint3d(11.5, y + 0.5, 0)));
        EXPECT_TRUE(signs[k].points[1].isEqualTo(ZcGePoint3d(10.5, y + 2.0, 0)));
        EXPECT_TRUE(signs[k].points[2].isEqualTo(ZcGePoint3d(12.5, y + 2.0, 0)));
        EXPECT_EQ(signs[k].traits.fillType, kZcGiFillAlways);
    }
}

// Separates two ways of drawing nothing. A plan view without aquifer records is answered with 1,
// any other kind of view with 0; in both cases no primitive appears and the marker is not used up.
TEST_F(ColumnMarks, AquiferColumnsAnswerOneWithoutRecordsAndZeroOutsidePlanViews) {
    const ZcDbObjectId viewId = addView(newBorehole(), ZcGePoint3d(0, 0, 0),
                                        {{Column::kAquifer, style(new AquiferStyle())}});
    for (bool plan : {true, false}) {
        MarksPrimitives out;
        int marker = 1;
        EXPECT_EQ(drawFirst<AquiferStyle>(viewId, plan, out, marker), plan ? 1 : 0);
        EXPECT_TRUE(out.empty());
        EXPECT_EQ(marker, 1);
    }
}

TEST_F(ColumnMarks, AMissingAquiferLeavesNameAndDescriptionWithoutValue) {
    TqDbGeologyBorehole* borehole = newBorehole();
    // The record has a depth but a null aquifer id. What depends on the depth must still be
    // answered, while what comes from the aquifer object cannot be.
    borehole->aquiferAppend(ZcDbObjectId(), 3.0);
    addView(borehole, ZcGePoint3d(0, 0, 0), {});
    ZcDbObjectPointer<TqDbGeologyBorehole> open(boreholeId, ZcDb::kForRead);
    // The callbacks find the level through this static record, not through an argument. The
    // borehole stays open for the rest of the test, so the record remains valid while they use it.
    AquiferStyle::layout_data.record = open->aquiferAt(0);
    // An answer of 0 means no value was given, 1 means the variant was filled. Name and
    // description are read from the aquifer, so both answer 0 here.
    for (const wchar_t* name : {L"Название", L"Описание"}) {
        COleVariant v;
        EXPECT_EQ(MarksAquiferCallbacks::layout_FeatureGetValue(name, v, nullptr), 0) << name;
    }
    COleVariant absolute, relative;
    EXPECT_EQ(
        MarksAquiferCallbacks::layout_FeatureGetValue(L"Отметка абсолютная", absolute, nullptr), 1);
    // The absolute elevation is the mouth less the depth, 120 - 3 = 117. The relative one counts
    // from the mouth and is therefore negative.
    EXPECT_EQ(absolute.dblVal, kMarksMouth - 3.0);
    EXPECT_EQ(
        MarksAquiferCallbacks::layout_FeatureGetValue(L"Отметка относительная", relative, nullptr),
        1);
    EXPECT_EQ(relative.dblVal, -3.0);
    AquiferStyle::layout_data.leftX = 1.0;
    AquiferStyle::layout_data.rightX = 9.0;
    AquiferStyle::layout_data.levelY = 4.0;
    ZcGePoint2d right;
    // Location code 22 gives the right end of the level, put together from rightX and levelY: (9,
    // 4). Code 23 is not one the style knows and is answered with 0.
    EXPECT_EQ(MarksAquiferCallbacks::layout_FeatureGetLocation(22, right, nullptr), 1);
    EXPECT_EQ(right, ZcGePoint2d(9.0, 4.0));
    EXPECT_EQ(MarksAquiferCallbacks::layout_FeatureGetLocation(23, right, nullptr), 0);
}

TEST_F(ColumnMarks, AquiferStylesFileTheirSignAndLabelAndCopyTheirOwnLayout) {
    AquiferStyle stored;
    stored.createDefault();
    stored.setSignSize(2.5);
    stored.setSignOffsetY(0.75);
    ZcDbDwgFiler stream;
    ASSERT_EQ(stored.dwgOutFields(&stream), Zcad::eOk);
    // The same stream is written and then read, so it has to go back to its beginning first.
    stream.rewind();
    AquiferStyle back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.signSize(), 2.5);
    // This offset was not set above: 1.5 is the default, and it has to survive filing just like
    // the two changed values.
    EXPECT_EQ(back.signOffsetX(), 1.5);
    EXPECT_EQ(back.signOffsetY(), 0.75);
    ASSERT_EQ(back.layoutLabel().count(), 1);
    EXPECT_EQ(back.layoutLabel().at(0)->name(), CString(L"Отметка"));
    AquiferStyle copy(stored);
    ASSERT_EQ(copy.layoutCount(), 1);
    // A copy must hand out its own label layout. If it kept the pointer of the source, editing the
    // copy would change the source, and the pointer would dangle once the source is gone.
    EXPECT_EQ(copy.layoutObjectAt(0), &copy.layoutLabel());
    EXPECT_EQ(copy.layoutNameAt(0), CString(L"Подпись горизонта"));
    ProbeStyle other;
    // Copying from a style of another class is refused with code 46 and must leave the values as
    // they were, which the next check confirms on the sign size.
    EXPECT_EQ(static_cast<int>(copy.copyFrom(&other)), 46);
    EXPECT_EQ(copy.signSize(), 2.5);

    ZcDbDwgFiler newer;
    // The qualified call writes only the base class's fields. The number written next stands where
    // the style expects its own version, so reading gets past the base part and then stops at
    // version 2 with code 301.
    stored.TqDbGeologyBoreholeViewColumnStyle::dwgOutFields(&newer);
    newer.writeUInt32(2);
    newer.rewind();
    EXPECT_EQ(static_cast<int>(back.dwgInFields(&newer)), 301);
}

// ---- Probe column

TEST_F(ColumnMarks, ProbeSignsStandOnTheirLinesByKind) {
    TqDbGeologyBorehole* borehole = newBorehole();
    // Three probes share depth 0, so their signs stand on the same line at y = 100 and differ only
    // by kind. The fourth, at 11, lies below the borehole's bottom at 10.
    borehole->probeAppend(0.0, TqGo::kProbeDisturbed);
    borehole->probeAppend(0.0, TqGo::kProbeUndisturbed);
    borehole->probeAppend(0.0, TqGo::kProbeWater);
    borehole->probeAppend(11.0, TqGo::kProbeWater);
    const ZcDbObjectId viewId =
        addView(borehole, ZcGePoint3d(10, 100, 0), {{Column::kProbe, style(new ProbeStyle())}});
    const MarksPrimitives all = drawn(viewId);
    ZcDbObjectPointer<View> view(viewId, ZcDb::kForRead);
    // Three lines at the mouth; the deeper probe has none.
    ASSERT_EQ(view->segmentStarts().length(), 8 + 3);
    marksExpectPoints(all, *view.object());
    const MarksPrimitives shells = marksOfKind(all, MarksKind::kShell);
    ASSERT_EQ(shells.size(), 2u);
    // The signs are one unit wide, centred 2 units right of the column's edge at x = 12, with
    // their lowest edge 0.5 above the probe's line. The point order matters, since the corners are
    // compared one by one.
    const std::vector<ZcGePoint3d> triangle = {{11.5, 100.5, 0}, {12, 101.5, 0}, {12.5, 100.5, 0}};
    const std::vector<ZcGePoint3d> square = {
        {11.5, 100.5, 0}, {11.5, 101.5, 0}, {12.5, 101.5, 0}, {12.5, 100.5, 0}};
    ASSERT_EQ(shells[0].points.size(), 3u);
    ASSERT_EQ(shells[1].points.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(shells[0].points[i].isEqualTo(triangle[i]));
    for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(shells[1].points[i].isEqualTo(square[i]));
    // The water sign is a circle and not a shell. Its centre at y = 101 and radius of 0.5 bring
    // its lowest point to 100.5, level with the base of the other two signs.
    const MarksPrimitives circles = marksOfKind(all, MarksKind::kCircle);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_TRUE(circles[0].center.isEqualTo(ZcGePoint3d(12, 101, 0)));
    EXPECT_DOUBLE_EQ(circles[0].radius, 0.5);
    for (const auto& sign : {shells[0], shells[1], circles[0]}) {
        EXPECT_EQ(sign.traits.fillType, kZcGiFillAlways);
        EXPECT_EQ(sign.traits.colorIndex, 1);
    }
}

TEST_F(ColumnMarks, AHiddenProbeLineTakesNoMarkerWhileSignsAndLabelsStay) {
    TqDbGeologyBorehole* borehole = newBorehole();
    borehole->probeAppend(1.0, TqGo::kProbeDisturbed);
    borehole->probeAppend(2.0, TqGo::kProbeWater);
    const ZcDbObjectId styleId = style(new ProbeStyle());
    // The style is already in the database, so it is opened for write. The temporary pointer
    // closes it at the end of the statement, before the view is added and drawn.
    ZcDbObjectPointer<ProbeStyle>(styleId, ZcDb::kForWrite)->displayLine()->setVisible(false);
    const ZcDbObjectId viewId =
        addView(borehole, ZcGePoint3d(0, 0, 0), {{Column::kProbe, styleId}});
    const MarksPrimitives all = drawn(viewId);
    ZcDbObjectPointer<View> view(viewId, ZcDb::kForRead);
    // Only the column's own eight are left. A hidden line must not leave a segment behind, or
    // markers and segments would no longer match.
    EXPECT_EQ(view->segmentStarts().length(), 8);
    EXPECT_EQ(marksOfKind(all, MarksKind::kShell).size(), 1u);
    EXPECT_EQ(marksOfKind(all, MarksKind::kCircle).size(), 1u);
    std::size_t texts = 0;
    // Counts texts at any depth, unlike marksOfKind. The check that follows is a lower bound and
    // leaves open how many texts a label is made of.
    for (const auto& p : all) texts += p.kind == MarksKind::kText;
    EXPECT_GE(texts, 2u + 1);
    MarksPrimitives out;
    int marker = 1;
    // Outside plan views nothing may be drawn even though the borehole has probes, so signs and
    // labels disappear there together with the lines.
    EXPECT_EQ(drawFirst<ProbeStyle>(viewId, false, out, marker), 0);
    EXPECT_TRUE(out.empty());
}

TEST_F(ColumnMarks, AProbeLabelGivesItsNumberAndElevations) {
    TqDbGeologyBorehole* borehole = newBorehole();
    // Builds the probe by hand because its number has to be known. The borehole takes it through
    // the overload for a finished record, and the test does not delete it.
    auto* probe = new TqRsGeologyBoreholeProbe();
    probe->setNumber(7);
    EXPECT_EQ(probe->setDepth(2.5), Zcad::eOk);
    probe->setProbeType(TqGo::kProbeUndisturbed);
    borehole->probeAppend(probe);
    addView(borehole, ZcGePoint3d(0, 0, 0), {});
    ZcDbObjectPointer<TqDbGeologyBorehole> open(boreholeId, ZcDb::kForRead);
    ProbeStyle::layout_data.record = open->probeAt(0);
    COleVariant number, absolute, relative;
    EXPECT_EQ(MarksProbeCallbacks::layout_FeatureGetValue(L"Номер", number, nullptr), 1);
    EXPECT_EQ(MarksProbeCallbacks::layout_FeatureGetValue(L"Отметка абсолютная", absolute, nullptr),
              1);
    EXPECT_EQ(
        MarksProbeCallbacks::layout_FeatureGetValue(L"Отметка относительная", relative, nullptr),
        1);
    // The number comes back as a long and the elevations as doubles. A variant is a union, so each
    // value has to be read through the member that matches its type.
    EXPECT_EQ(number.lVal, 7);
    EXPECT_DOUBLE_EQ(absolute.dblVal, 117.5);
    EXPECT_DOUBLE_EQ(relative.dblVal, -2.5);
}

TEST_F(ColumnMarks, ProbeStylesKeepThreeLayoutsAndFileThem) {
    ProbeStyle stored;
    stored.createDefault();
    EXPECT_EQ(stored.width(), 15.0);
    EXPECT_EQ(stored.titleTextContent(), CString(L"Пробы"));
    ASSERT_EQ(stored.layoutCount(), 3);
    EXPECT_EQ(stored.layoutObjectAt(1), &stored.layoutGroundNormal());
    EXPECT_EQ(stored.layoutObjectAt(2), &stored.layoutWater());
    EXPECT_EQ(stored.layoutNameAt(2), CString(L"Проба воды"));
    // Emptying one layout must not touch the others. The emptied state is then filed, to show
    // further down that reading does not fill in the default label again.
    stored.layoutWater().removeAll();
    EXPECT_EQ(stored.layoutGroundNormal().count(), 1);
    stored.setSignWaterSize(3.0);
    ZcDbDwgFiler stream;
    ASSERT_EQ(stored.dwgOutFields(&stream), Zcad::eOk);
    stream.rewind();
    ProbeStyle back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.signWaterSize(), 3.0);
    // This style was never given its defaults before reading, so the one label here comes from the
    // stream, as does the empty water layout.
    EXPECT_EQ(back.layoutGroundBroken().count(), 1);
    EXPECT_EQ(back.layoutWater().count(), 0);
    ProbeStyle copy(stored);
    EXPECT_EQ(copy.layoutCount(), 3);
    EXPECT_EQ(copy.layoutObjectAt(0), &copy.layoutGroundBroken());

    ZcDbDwgFiler newer;
    stored.TqDbGeologyBoreholeViewColumnStyle::dwgOutFields(&newer);
    newer.writeUInt32(2);
    newer.rewind();
    // The style already holds values from the first reading. A version that is too new is refused
    // with 301, and the sign size of 3.0 must come through that refusal unchanged.
    EXPECT_EQ(static_cast<int>(back.dwgInFields(&newer)), 301);
    EXPECT_EQ(back.signWaterSize(), 3.0);
}

// ---- Sounding-graph column

struct MarksGraphLines {
    // The x of each full-height line and the y of each full-width line, in the order they were
    // drawn.
    std::vector<double> verticalX, horizontalY;
};

// Picks the grid lines out of the drawing by their geometry: verticals must run from top to bottom
// and horizontals from left to right, with end points that match exactly. Graph segments fail
// these conditions and are passed over.
MarksGraphLines marksGridOf(const MarksPrimitives& all, double top, double bottom, double left,
                            double right) {
    MarksGraphLines out;
    for (const auto& p : all) {
        // The column's own frame takes the first eight markers.
        if (p.kind != MarksKind::kPolyline || p.depth != 0 || p.points.size() != 2 || p.marker <= 8)
            continue;
        const ZcGePoint3d a = p.points[0], b = p.points[1];
        // A line on the left edge or at the top does not count, while one on the right edge or at
        // the bottom does. The margin of 1e-9 keeps a last line that rounding has pushed slightly
        // past the border.
        if (a.x == b.x && a.y == top && b.y == bottom && a.x > left && a.x < right + 1e-9)
            out.verticalX.push_back(a.x);
        if (a.y == b.y && a.x == left && b.x == right && a.y < top && a.y > bottom - 1e-9)
            out.horizontalY.push_back(a.y);
    }
    return out;
}

TEST_F(ColumnMarks, WithoutSoundingTheGridDividesTheWidthByEleven) {
    const ZcDbObjectId styleId = style(new GraphStyle());
    const ZcDbObjectId viewId =
        addView(newBorehole(3.0), ZcGePoint3d(0, 0, 0), {{Column::kGraph, styleId}});
    {
        ZcDbObjectPointer<GraphStyle> graph(styleId, ZcDb::kForRead);
        ZcDbObjectPointer<TqDbGeologyBorehole> borehole(boreholeId, ZcDb::kForRead);
        // Without sounding values 11 units of resistance span the width, so 11 maps to 15.0 and
        // one unit to 15 / 11, about 1.36.
        EXPECT_DOUBLE_EQ(graph->transResistanceToAcad(11.0, borehole.object()), 15.0);
    }
    const MarksPrimitives all = drawn(viewId);
    const MarksGraphLines grid = marksGridOf(all, 0.0, -15.0, 0.0, 15.0);
    // Resistance 1 to 11 fit the width; depths 1, 2 and 3 (the bottom).
    ASSERT_EQ(grid.verticalX.size(), 11u);
    for (int k = 0; k < 11; ++k) EXPECT_DOUBLE_EQ(grid.verticalX[k], 15.0 * (k + 1) / 11.0);
    // The borehole is 3 deep at 5 units per depth unit, so the lines lie at -5, -10 and -15. The
    // last one coincides with the bottom and still belongs to the grid.
    ASSERT_EQ(grid.horizontalY.size(), 3u);
    EXPECT_DOUBLE_EQ(grid.horizontalY[0], -5.0);
    EXPECT_DOUBLE_EQ(grid.horizontalY[2], -15.0);
    ZcDbObjectPointer<View> view(viewId, ZcDb::kForRead);
    // The grid is one part with one marker.
    EXPECT_EQ(view->segmentStarts().length(), 9);
    marksExpectPoints(all, *view.object());
}

TEST_F(ColumnMarks, SoundingValuesDrawTheirGraphsOnTheRangesScale) {
    TqDbGeologyBorehole* borehole = newBorehole(4.0);
    // The arguments are the depth, the lateral and the frontal value. Both graphs share one scale,
    // so the range is taken over all six values and runs from 5 to 10.
    borehole->addResistancelData(1.0, 5.0, 7.0);
    borehole->addResistancelData(2.0, 6.0, 10.0);
    borehole->addResistancelData(3.0, 5.5, 8.0);
    const ZcDbObjectId styleId = style(new GraphStyle());
    const ZcDbObjectId viewId =
        addView(borehole, ZcGePoint3d(0, 0, 0), {{Column::kGraph, styleId}});
    ZcDbObjectPointer<GraphStyle> graph(styleId, ZcDb::kForRead);
    {
        ZcDbObjectPointer<TqDbGeologyBorehole> open(boreholeId, ZcDb::kForRead);
        // 5 to 10: upper 11, lower 4, divisor 7.
        EXPECT_DOUBLE_EQ(graph->transResistanceToAcad(10.0, open.object()), 15.0 * 10.0 / 7.0);
    }
    const MarksPrimitives all = drawn(viewId);
    ZcDbObjectPointer<View> view(viewId, ZcDb::kForRead);
    // Two pairs, two graphs each, and the grid.
    EXPECT_EQ(view->segmentStarts().length(), 8 + 4 + 1);
    marksExpectPoints(all, *view.object());
    // The frontal graph's second segment ends at value 8, 15 below the top.
    EXPECT_EQ(view->segmentEnds()[10], ZcGePoint2d(15.0 * 8.0 / 7.0, -15.0));
    graph.close();
    // A single point draws no graph.
    TqDbGeologyBorehole* single = newBorehole(4.0);
    single->addResistancelData(1.0, 5.0, 7.0);
    const ZcDbObjectId singleView =
        addView(single, ZcGePoint3d(0, 0, 0), {{Column::kGraph, styleId}});
    drawn(singleView);
    EXPECT_EQ(ZcDbObjectPointer<View>(singleView, ZcDb::kForRead)->segmentStarts().length(), 9);
}

// The k-th depth line stands at k times the step: with a step of 0.1 the
// twentieth falls on the bottom of a borehole 2 deep and is drawn, where
// adding 0.1 twenty times would stop just short of it.
TEST_F(ColumnMarks, ADecimalDepthStepReachesTheBottomOfTheBorehole) {
    auto* made = new GraphStyle();
    made->createDefault();
    made->setGridElevationStep(0.1);
    const ZcDbObjectId styleId = tqtest::addObject(db(), made);
    const ZcDbObjectId viewId =
        addView(newBorehole(2.0), ZcGePoint3d(0, 0, 0), {{Column::kGraph, styleId}});
    const MarksGraphLines grid = marksGridOf(drawn(viewId), 0.0, -10.0, 0.0, 15.0);
    ASSERT_EQ(grid.horizontalY.size(), 20u);
    for (std::size_t k = 0; k < grid.horizontalY.size(); ++k)
        EXPECT_NEAR(grid.horizontalY[k], -0.5 * static_cast<double>(k + 1), 1e-9) << k;
}

TEST_F(ColumnMarks, GridStepsOfZeroOrLessAndAnEmptyRangeDrawNoRunOfLines) {
    auto* made = new GraphStyle();
    // Read before createDefault, so these are the values the constructor gives.
    EXPECT_EQ(made->gridResistanceStep(), 1.0);
    EXPECT_EQ(made->gridElevationStep(), 1.0);
    made->createDefault();
    // Zero and a negative step would never reach the end of a run of lines. Each has to leave out
    // its own set of lines, and with both sets gone the grid takes no marker either, so the count
    // stays at eight.
    made->setGridResistanceStep(0.0);
    made->setGridElevationStep(-1.0);
    const ZcDbObjectId styleId = tqtest::addObject(db(), made);
    const ZcDbObjectId viewId =
        addView(newBorehole(3.0), ZcGePoint3d(0, 0, 0), {{Column::kGraph, styleId}});
    const MarksPrimitives all = drawn(viewId);
    const MarksGraphLines grid = marksGridOf(all, 0.0, -15.0, 0.0, 15.0);
    EXPECT_TRUE(grid.verticalX.empty());
    EXPECT_TRUE(grid.horizontalY.empty());
    EXPECT_EQ(ZcDbObjectPointer<View>(viewId, ZcDb::kForRead)->segmentStarts().length(), 8);

    // Values that round to a range of no width (upper = lower = 0) or less
    // have no scale: no graph, no grid texts, only the depth lines.
    const ZcDbObjectId plainStyle = style(new GraphStyle());
    const struct { double a, b; } ranges[] = {{-0.5, -0.8}, {-3.0, -4.0}};
    for (const auto& r : ranges) {
        TqDbGeologyBorehole* flat = newBorehole(3.0);
        // The second point swaps the two values, so both graphs cover the same range and neither
        // could draw alone.
        flat->addResistancelData(1.0, r.a, r.b);
        flat->addResistancelData(2.0, r.b, r.a);
        const ZcDbObjectId flatView =
            addView(flat, ZcGePoint3d(0, 0, 0), {{Column::kGraph, plainStyle}});
        // A marker value: drawing a label writes the label's position into this static record. If
        // 12345 is still there afterwards, no label was drawn.
        GraphStyle::layout_data.y = 12345.0;
        const MarksPrimitives none = drawn(flatView);
        // No label was drawn: the labels' record is as it was.
        EXPECT_EQ(GraphStyle::layout_data.y, 12345.0) << r.a;
        const MarksGraphLines depthsOnly = marksGridOf(none, 0.0, -15.0, 0.0, 15.0);
        // Resistance lines need the scale and vanish with it. Depth lines depend only on the depth
        // and the step, so a borehole 3 deep still gets its three.
        EXPECT_TRUE(depthsOnly.verticalX.empty()) << r.a;
        EXPECT_EQ(depthsOnly.horizontalY.size(), 3u) << r.a;
        // The column's eight and the grid's one.
        EXPECT_EQ(ZcDbObjectPointer<View>(flatView, ZcDb::kForRead)->segmentStarts().length(), 9);
        ZcDbObjectPointer<TqDbGeologyBorehole> open(boreholeId, ZcDb::kForRead);
        ZcDbObjectPointer<GraphStyle> graph(plainStyle, ZcDb::kForRead);
        // The borehole opened here is the one from the current pass, because addView has just
        // renewed boreholeId.
        EXPECT_EQ(graph->transResistanceToAcad(1.0, open.object()), kMarksNoValue) << r.a;
    }
}

TEST_F(ColumnMarks, GraphStylesFileVersionZeroAndCopyTheirOneLayout) {
    GraphStyle stored;
    stored.createDefault();
    stored.setGridElevationStep(2.0);
    stored.setShowGridText(false);
    // Latin and Cyrillic have letters that look alike but are different characters. Retyping this
    // name with another keyboard layout can make it differ from the stored one, which the check of
    // the first character brings to light.
    EXPECT_EQ(stored.displayGrid()->name(), CString(L"Cетка"));
    EXPECT_EQ(stored.displayGrid()->name()[0], L'C');
    ZcDbDwgFiler stream;
    ASSERT_EQ(stored.dwgOutFields(&stream), Zcad::eOk);
    stream.rewind();
    GraphStyle back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.gridElevationStep(), 2.0);
    EXPECT_FALSE(back.showGridText());
    EXPECT_EQ(back.layoutLabel().count(), 2);
    GraphStyle copy;
    // Goes through assignment where the other style tests use the copy constructor. The copy must
    // again list its own layout and not that of the source.
    copy = stored;
    ASSERT_EQ(copy.layoutCount(), 1);
    EXPECT_EQ(copy.layoutNameAt(0), CString(L"Данные зондирования"));
    EXPECT_EQ(copy.layoutObjectAt(0), &copy.layoutLabel());

    ZcDbDwgFiler newer;
    stored.TqDbGeologyBoreholeViewColumnStyle::dwgOutFields(&newer);
    // This style already refuses version 1, whereas the aquifer and probe tests write 2 to be
    // refused. Raising the filed version of a style means raising the number in its test as well.
    newer.writeUInt32(1);
    newer.rewind();
    EXPECT_EQ(static_cast<int>(back.dwgInFields(&newer)), 301);
    EXPECT_EQ(back.gridElevationStep(), 2.0);
}

// ---- Picture

TEST_F(ColumnMarks, APictureShowsAViewWithAllFiveColumns) {
    // The soils' and consistencies' patterns, from a pattern file of the test's own.
    const std::filesystem::path folder = std::filesystem::current_path() / "patterns";
    std::filesystem::create_directories(folder);
    // The stream is a temporary and closes at the end of the statement, so the pattern file is
    // complete on disk before any hatch asks for it.
    std::ofstream(folder / "zwcadiso.pat") << "*LINES45, lines\n45, 0,0, 0,1.5\n"
                                              "*GRID, grid\n0, 0,0, 0,1.5\n90, 0,0, 0,1.5\n";
    // The support folders belong to the host application and not to this test, so they are kept
    // here and put back once the view is drawn. No fatal check of this test stands in between; one
    // placed there could leave later tests with the wrong folders.
    const std::vector<std::wstring> saved = zcdbHostApplicationServices()->supportFolders();
    zcdbHostApplicationServices()->setSupportFolders({folder.wstring()});
    const auto ground = [&](const wchar_t* name, const wchar_t* pattern, int colour) {
        auto* made = new TqDbGeologyClassGround();
        made->setName(name);
        made->setHatchMainName(pattern);
        ZcCmColor c;
        c.setColorIndex(static_cast<std::uint16_t>(colour));
        made->setColorMain(c);
        return tqtest::addObject(db(), made);
    };
    const ZcDbObjectId sand = ground(L"Песок", L"LINES45", 40);
    const ZcDbObjectId clay = ground(L"Глина", L"GRID", 150);
    const ZcDbObjectId index = tqtest::addObject(db(), new TqDbGeologyClassGeoindex());
    auto* colours = new TqDbGeologyElementStyle();
    // Hatch and background take their colours from different sources, the soil and the element.
    // That is why the soils and the elements below are given different colour numbers.
    colours->setColor2dHatch(TqDbGeologyElementStyle::kColorGround);
    colours->setColor2dBackground(TqDbGeologyElementStyle::kColorElement);
    const ZcDbObjectId coloursId = tqtest::addObject(db(), colours);
    const auto element = [&](const wchar_t* name, const ZcDbObjectId& soil, int consistency,
                             int colour) {
        auto* made = new TqDbGeologyElement();
        made->setName(name);
        made->setGroundMain(soil);
        made->setGeoindex(index);
        made->setConsistency(static_cast<std::uint8_t>(consistency));
        ZcCmColor c;
        c.setColorIndex(static_cast<std::uint16_t>(colour));
        made->setColor(c);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), made);
        // The element is in the database by now, so it is opened again for write. The temporary
        // pointer closes it before the id is returned and put into a borehole layer.
        ZcDbObjectPointer<TqDbGeologyElement>(id, ZcDb::kForWrite)->setStyleId(coloursId);
        return id;
    };
    auto* aquifer = new TqDbGeologyAquifer();
    aquifer->setName(L"Грунтовые воды");
    const ZcDbObjectId aquiferId = tqtest::addObject(db(), aquifer);
    auto* borehole = new TqDbGeologyBorehole();
    borehole->setDatabaseDefaults(db());
    borehole->setPosition(ZcGePoint3d(0, 0, kMarksMouth));
    // The numbers are layer thicknesses: 3 and 4 make the borehole 7 deep. The probe at 5 and the
    // soundings down to 6 therefore still fall within it.
    borehole->elementAppend(element(L"ИГЭ-1", sand, 1, 51), 3.0);
    borehole->elementAppend(element(L"ИГЭ-2", clay, 3, 31), 4.0);
    borehole->aquiferAppend(aquiferId, 2.5);
    borehole->probeAppend(1.0, TqGo::kProbeDisturbed);
    borehole->probeAppend(3.5, TqGo::kProbeUndisturbed);
    borehole->probeAppend(5.0, TqGo::kProbeWater);
    const double lateral[] = {2.0, 3.5, 3.0, 1.5, 2.5, 4.0, 3.0};
    // Seven points at depths 0 to 6 give six pairs. The frontal values rise evenly from 5.0 to 8.0
    // and stay above the lateral ones, so the two graphs do not cross.
    for (int k = 0; k <= 6; ++k) borehole->addResistancelData(k, lateral[k], 5.0 + k * 0.5);
    auto* consistency = new TqDbGeologyBoreholeViewColumnStyleConsistency();
    // Even numbers get GRID and odd ones LINES45, with scales growing from 0.5 to 2.0, so that
    // neighbouring consistencies can be told apart. Both names must exist in the pattern file
    // written above.
    for (int i = 0; i < 7; ++i) {
        consistency->displayHatchStyle2dAt(i)->setHatchName(i % 2 ? L"LINES45" : L"GRID");
        consistency->displayHatchStyle2dAt(i)->setScale(0.5 + i * 0.25);
    }
    const ZcDbObjectId viewId =
        addView(borehole, ZcGePoint3d(0, 0, 0),
                {{Column::kElement, style(new TqDbGeologyBoreholeViewColumnStyleElement())},
                 {Column::kConsistency, style(consistency)},
                 {Column::kProbe, style(new ProbeStyle())},
                 {Column::kAquifer, style(new AquiferStyle())},
                 {Column::kGraph, style(new GraphStyle())}});
    // Drawn as for plotting: the label masks take the paper's white.
    tqheadless::RecordingWorldDraw draw;
    // The helper drawn() is not used here, because it makes its own recorder and gives no access
    // to these settings. They have to be in place before the view is drawn.
    draw.recordingContext().setPlotGeneration(true);
    draw.recordingContext().setDatabase(db());
    ZcDbObjectPointer<View> view(viewId, ZcDb::kForRead);
    draw.drawEntity(view.object());
    zcdbHostApplicationServices()->setSupportFolders(saved);
    const MarksPrimitives recorded = draw.primitives();
    // Frames 5 × 8; layers 2 × 4; one consistency run per layer 2 × 4;
    // probes 3; aquifer 1; graph 6 pairs × 2 and the grid.
    EXPECT_EQ(view->segmentStarts().length(), 40 + 8 + 8 + 3 + 1 + 12 + 1);
    marksExpectPoints(recorded, *view.object());
    ASSERT_TRUE(tqheadless::writeSvg(marksPicture("borehole_view_all_columns.svg"),
                                     tqheadless::renderSvg(recorded)));
    std::string error;
    // An empty result means the rendering failed, and the reason is then in error. Otherwise the
    // string holds the bytes of the picture.
    const std::string png = tqheadless::renderPng(recorded, 800, error);
    ASSERT_FALSE(png.empty()) << error;
    // Opened as binary because the string holds raw bytes; in text mode some platforms would
    // rewrite line ends and spoil the picture.
    std::ofstream(marksPicture("borehole_view_all_columns.png"), std::ios::binary) << png;
}

}  // namespace
