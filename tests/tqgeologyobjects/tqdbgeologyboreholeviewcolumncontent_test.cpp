// The contents of borehole view columns: the element column (layer
// rectangles, backgrounds, soil hatches, borders and labels, its label
// features and filing) and the consistency column (runs of equal
// consistency, their hatches and borders), how a column hands its content to
// the style of its kind, and a picture of a view with both.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "geologytesting.h"
#include "support/drawingtesting.h"
#include "headless/png.h"
#include "headless/recordingworlddraw.h"
#include "headless/svg.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyboreholeview.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnset.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyleconsistency.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyleelement.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewstyle.h"
#include "tqgeologyobjects/tqdbgeologyclassgeoindex.h"
#include "tqgeologyobjects/tqdbgeologyclassground.h"
#include "tqgeologyobjects/tqdbgeologyelement.h"
#include "tqgeologyobjects/tqdbgeologyelementstyle.h"
#include "tqgeologyobjects/tqrsgeologyboreholeviewcolumn.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "com/colevariant.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhatch.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using View = TqDbGeologyBoreholeView;
using Column = TqRsGeologyBoreholeViewColumn;
using ElementStyle = TqDbGeologyBoreholeViewColumnStyleElement;
using ConsistencyStyle = TqDbGeologyBoreholeViewColumnStyleConsistency;
using ContentKind = tqheadless::RecordedPrimitive::Kind;
using ContentPrimitives = std::vector<tqheadless::RecordedPrimitive>;
// Elevation of the borehole mouth. It shows up in the absolute elevations of layer features (150 -
// 5 = 145 for a layer whose top is 5 deep) but not in the drawing, where the first layer starts at
// the y of the view's position whatever the mouth is.
constexpr double kContentMouth = 150.0;
constexpr double kContentPi = 3.14159265358979323846;

// The label callbacks of the element column, reachable from the tests.
struct ContentElementCallbacks : ElementStyle {
    using ElementStyle::layout_FeatureGetLocation;
    using ElementStyle::layout_FeatureGetValue;
};

// An element column style with the background component of newer drawings
// taken away, as older drawings stored it.
struct ContentOlderElementStyle : ElementStyle {
    // The array holds raw pointers, so the last component is deleted before its slot goes;
    // removeLast is relied on only to drop the pointer. The background is the last of the seven
    // components (index 6), so six remain, which the filing test checks before it writes them.
    ContentOlderElementStyle() {
        delete m_arrDisplayStyles2d.last();
        m_arrDisplayStyles2d.removeLast();
    }
};

// Pictures go below the working directory of the test run. The folder is created on demand, and
// create_directories accepts one that already exists, so repeated runs overwrite their earlier
// pictures.
std::filesystem::path contentPicture(const char* name) {
    std::filesystem::path dir = std::filesystem::current_path() / "pictures";
    std::filesystem::create_directories(dir);
    return dir / name;
}

// The formatted field of a value of the kind and name, as label contents hold it.
CString contentField(int kind, const wchar_t* name) {
    // The value is owned here and freed on return; only its formatted string leaves. When no value
    // comes back for the kind and name, the result is an empty string, so a comparison with label
    // contents fails instead of crashing. The label test uses kind 1 for names and kind 3 for the
    // thickness.
    std::unique_ptr<TqStValue> value(tqstDefaultValue(kind, name));
    return value ? value->formatString() : CString();
}

// The cast keeps only the low 16 bits, so the index must not be negative or above 65535. The tests
// compare the recorded colorIndex with the same numbers they pass here.
ZcCmColor contentIndexed(int index) {
    ZcCmColor color;
    color.setColorIndex(static_cast<std::uint16_t>(index));
    return color;
}

// The primitives a hatch drew: those nested below the column view itself.
ContentPrimitives contentNested(const ContentPrimitives& all) {
    // Depth 0 is what the column view draws itself: frame, borders and background shells. A hatch
    // is drawn as an entity within the view and its primitives are recorded deeper, which is how
    // the tests tell hatches from everything else.
    ContentPrimitives out;
    for (const auto& p : all)
        if (p.depth > 0) out.push_back(p);
    return out;
}

// The selection markers taken: primitives drawn after a segment keep its
// marker in the traits, so markers are counted, not primitives.
std::size_t contentMarkerCount(const ContentPrimitives& all) {
    // A set keeps each marker once however many primitives carry it, and markers of 0 or less
    // count as unmarked. A column's frame and title give 8 and a bordered layer or run gives 4, so
    // three bordered layers in one column come to 8 + 3 * 4 = 20.
    std::set<std::int64_t> markers;
    for (const auto& p : all)
        if (p.marker > 0) markers.insert(p.marker);
    return markers.size();
}

// Fixture that builds a drawing bottom up: soils and a geo-index, elements that refer to them, a
// borehole that stacks elements as layers, a column style, and a view that ties borehole and
// columns together. Each helper returns an id, so objects are closed between steps and a test
// opens them again in the mode it needs. drawn() then records the view's primitives, and drawing
// also leaves the view's segment lists and the element column's static layout data filled for
// later checks.
struct ColumnContent : gotest::LoadedGeology {
    void SetUp() override {
        // The base class comes first because the lines after it add objects to db(). The geo-index
        // and the element style must exist before any addElement call, which reads both members.
        gotest::LoadedGeology::SetUp();
        viewStyleId = tqtest::addObject(db(), new TqDbGeologyBoreholeViewStyle());
        geoindexId = addGeoindex(L"Q4");
        // Hatches take the soil's colour and backgrounds the element's own. This is why the tests
        // expect a soil index such as 2 on hatches but 30, addElement's default colour, on
        // background shells. Do not confuse this id, a style of elements, with the column styles
        // made by elementStyle().
        elementStyleId = addElementColours(TqDbGeologyElementStyle::kColorGround,
                                           TqDbGeologyElementStyle::kColorElement);
    }
    void TearDown() override {
        // The layout data is static and outlives the test, and its record may still point at a
        // layer of a borehole in this test's database. It is cleared before the base class tears
        // down, so the next test starts without a stale pointer or rectangle.
        ElementStyle::layout_data = ElementStyle::LayoutData{};
        gotest::LoadedGeology::TearDown();
    }
    ZcDbObjectId addGround(const wchar_t* name, int mainColour, int includeColour,
                           const wchar_t* pattern = L"SOLID") {
        // A soil has two colours because its role decides which one is used: the main colour when
        // it is an element's main soil, the include colour when it is the inclusion. With the
        // default SOLID pattern a hatch is recorded as one filled area, so hatches can simply be
        // counted.
        auto* ground = new TqDbGeologyClassGround();
        ground->setName(name);
        ground->setHatchMainName(pattern);
        ground->setColorMain(contentIndexed(mainColour));
        ground->setColorInclude(contentIndexed(includeColour));
        return tqtest::addObject(db(), ground);
    }
    ZcDbObjectId addGeoindex(const wchar_t* name) {
        auto* index = new TqDbGeologyClassGeoindex();
        index->setName(name);
        return tqtest::addObject(db(), index);
    }
    ZcDbObjectId addElementColours(TqDbGeologyElementStyle::ColorSourceType hatch,
                                   TqDbGeologyElementStyle::ColorSourceType background) {
        auto* style = new TqDbGeologyElementStyle();
        style->setColor2dHatch(hatch);
        style->setColor2dBackground(background);
        return tqtest::addObject(db(), style);
    }
    ZcDbObjectId addElement(const wchar_t* name, const ZcDbObjectId& main,
                            const ZcDbObjectId& include, int consistency, int colour = 30) {
        // Either soil id may be null: a null include means no inclusion, while a null main soil is
        // used by the feature test to make an element that answers nothing. The geo-index is
        // always the fixture's, so a test that wants none has to clear it afterwards.
        auto* element = new TqDbGeologyElement();
        element->setName(name);
        element->setGroundMain(main);
        element->setGroundInclude(include);
        element->setGeoindex(geoindexId);
        // The code is stored as one unsigned byte, so -1 becomes 255. The cases for \"none\" and
        // \"255\" in the run test therefore reach the column as the same value.
        element->setConsistency(static_cast<std::uint8_t>(consistency));
        element->setColor(contentIndexed(colour));
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), element);
        // The style is set once the element is in the database, through a temporary pointer that
        // lives to the end of this statement. The element is thus closed again before its id is
        // returned and can be opened by the caller in any mode.
        ZcDbObjectPointer<TqDbGeologyElement>(id, ZcDb::kForWrite)->setStyleId(elementStyleId);
        return id;
    }
    // A borehole whose mouth is at kContentMouth with the layers, top first.
    ZcDbObjectId addBorehole(std::initializer_list<std::pair<ZcDbObjectId, double>> layers) {
        // Each pair is an element id and a thickness in borehole units, not drawing units. The
        // same element may appear in several layers, and a null id makes a layer without element;
        // an empty list gives a borehole with no layers at all.
        auto* borehole = new TqDbGeologyBorehole();
        borehole->setDatabaseDefaults(db());
        borehole->setPosition(ZcGePoint3d(0, 0, kContentMouth));
        for (const auto& [element, power] : layers) borehole->elementAppend(element, power);
        return tqtest::addToModelSpace(db(), borehole);
    }
    Column* column(Column::ColumnType type, const ZcDbObjectId& style, double gap = 0.0) {
        // The column is returned as a bare pointer and is meant to go straight into addView, which
        // appends it to the view's column set. The gap adds to the width that comes from the
        // style: 60 for an element column with a gap of 2 gives a rectangle 62 wide.
        auto* made = new Column(type);
        made->setStyle(style);
        made->setGap(gap);
        return made;
    }
    ZcDbObjectId addView(const ZcDbObjectId& borehole, const ZcGePoint3d& at,
                         std::initializer_list<Column*> columns, double scale = 5.0) {
        // The checks in this helper are EXPECT and not ASSERT because ASSERT returns without a
        // value and so does not compile in a function that returns an id. Columns stand in the
        // order given, and that order is also their index in columnSet().
        auto* view = new View();
        view->setDatabaseDefaults(db());
        EXPECT_EQ(view->setPosition(at), Zcad::eOk);
        view->setBoreholeId(borehole);
        EXPECT_EQ(view->setScaleVertical(scale), Zcad::eOk);
        view->setStyleId(viewStyleId);
        for (Column* c : columns) view->columnSet().append(c);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), view);
        // References are updated last, when the view is in the database and has its borehole,
        // style and columns. The default scale of 5 turns a layer 2.0 thick into 10 drawing units,
        // the basis of most expected coordinates below.
        ZcDbObjectPointer<View>(id, ZcDb::kForWrite)->updateReferences();
        return id;
    }
    ContentPrimitives drawn(const ZcDbObjectId& view) {
        // Opening for read is enough to draw. Besides the returned primitives, drawing refreshes
        // the view's segmentStarts and segmentEnds and the static layout data, so some tests call
        // this only for those effects and drop the result.
        tqheadless::RecordingWorldDraw draw;
        ZcDbObjectPointer<View> open(view, ZcDb::kForRead);
        draw.drawEntity(open.object());
        return draw.primitives();
    }
    // An element column style with the components shown as asked.
    ZcDbObjectId elementStyle(bool border, bool label, bool hatch, bool background,
                              bool useClassColour = true) {
        auto* style = new ElementStyle();
        // The label is empty until createDefault fills it, so without this call a visible label
        // component would have nothing to show.
        style->createDefault();
        style->displayBorder()->setVisible(border);
        style->displayLabel()->setVisible(label);
        style->displayHatch()->setVisible(hatch);
        style->displayBackground()->setVisible(background);
        style->setUseClassGroundColor(useClassColour);
        return tqtest::addObject(db(), style);
    }
    // A consistency column style whose hatches are lines at 10 degrees times
    // their index, so that a hatch tells its component by its direction.
    ZcDbObjectId consistencyStyle(bool border = true, bool hatch = true) {
        auto* style = new ConsistencyStyle();
        // The index of a hatch component is also the consistency code it stands for, so code 2
        // draws lines at 20 degrees and code 6 at 60. All seven directions stay below 180 and
        // differ, hence a measured line direction identifies one component.
        for (int i = 0; i < ConsistencyStyle::kHatchCount; ++i) {
            TqRsDisplayHatchStyle* h = style->displayHatchStyle2dAt(i);
            h->setVisible(ZcDbHatch::kCustomDefined);
            h->setHatchName(linesPattern());
            // The angle is set in radians: for i = 4 it is 40 * pi / 180. The pattern itself runs
            // at 0 degrees, so this angle alone gives the direction of the drawn lines.
            h->setAngle(i * 10.0 * kContentPi / 180.0);
        }
        style->displayBorder()->setVisible(border);
        style->displayHatch()->setVisible(hatch);
        return tqtest::addObject(db(), style);
    }
    // A pattern of horizontal lines one unit apart, in a file of its own.
    CString linesPattern() {
        // The string returned is the full path of the file without its extension, and the same
        // string heads the pattern inside the file; the two have to stay equal for a lookup by
        // name to match. The file is rewritten with the same text at each call, so calling it once
        // per component does no harm.
        const std::filesystem::path dir = std::filesystem::current_path() / "patterns";
        std::filesystem::create_directories(dir);
        const std::filesystem::path file = dir / "LINESH.pat";
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before anything reads it. The numbers are the line angle 0, the origin 0,0 and
        // the offset 0,1 from one line to the next.
        std::ofstream(file) << "*" << (dir / "LINESH").string() << ", lines\n0, 0,0, 0,1\n";
        return CString((dir / "LINESH").wstring().c_str());
    }
    ZcDbObjectId viewStyleId, geoindexId, elementStyleId;
};

// The direction of a hatch line in degrees, 0 to 180.
double contentLineDegrees(const tqheadless::RecordedPrimitive& p) {
    // Only the first and last points count, so the primitive must have at least one point, and for
    // a meaningful angle the two must differ.
    const ZcGeVector3d d = p.points.back() - p.points.front();
    double a = std::atan2(d.y, d.x) * 180.0 / kContentPi;
    // A line has no sense of direction, so opposite vectors must give one result: a line at 20
    // degrees drawn backwards measures -160 and becomes 20.
    if (a < 0) a += 180.0;
    // A horizontal line drawn right to left measures 180, and one with a tiny rounding error may
    // give 179.9999999. Both are brought back next to 0 so that a comparison with 0 degrees holds;
    // the result can therefore be a hair below zero.
    if (a >= 179.999) a -= 180.0;
    return a;
}

// ---- How a column hands its content over

TEST_F(ColumnContent, EveryDrawColumnAnswersZeroOutsidePlanViewsAndTakesNoMarker) {
    const ZcDbObjectId sand = addGround(L"Песок", 2, 3);
    const ZcDbObjectId element = addElement(L"ИГЭ-1", sand, ZcDbObjectId(), 2);
    const ZcDbObjectId borehole = addBorehole({{element, 3.0}});
    const ZcDbObjectId elementId = elementStyle(true, true, true, true);
    const ZcDbObjectId consistencyId = consistencyStyle();
    // Both columns look at the same single layer, so each one should add the same four border
    // segments.
    const ZcDbObjectId viewId =
        addView(borehole, ZcGePoint3d(0, 0, 0),
                {column(Column::kElement, elementId), column(Column::kConsistency, consistencyId)});
    ZcDbObjectPointer<View> view(viewId, ZcDb::kForRead);
    ZcDbObjectPointer<TqDbGeologyBorehole> hole(borehole, ZcDb::kForRead);
    ZcDbObjectPointer<ElementStyle> elements(elementId, ZcDb::kForRead);
    ZcDbObjectPointer<ConsistencyStyle> consistency(consistencyId, ZcDb::kForRead);
    for (bool plan : {false, true}) {
        tqheadless::RecordingWorldDraw draw;
        // The hide-or-shade regeneration type stands for a view that is not a plan view. In the
        // other pass the recorder keeps its default type, which the columns accept as plan.
        if (!plan) draw.setRegenType(kZcGiHideOrShadeCommand);
        // Marker and lists are passed by reference through both calls, so the second column
        // continues where the first stopped: 1 + 4 + 4 = 9, with 4 + 4 = 8 segments. The styles
        // are called directly, without the view's drawing, so the eight frame markers do not
        // appear.
        int marker = 1;
        ZcGePoint2dArray starts, ends;
        EXPECT_EQ(elements->drawColumn(&draw, view.object(), hole.object(), view->columnSet().at(0),
                                       marker, starts, ends),
                  plan ? 1 : 0);
        EXPECT_EQ(consistency->drawColumn(&draw, view.object(), hole.object(),
                                          view->columnSet().at(1), marker, starts, ends),
                  plan ? 1 : 0);
        // One layer bordered in each column.
        EXPECT_EQ(marker, plan ? 9 : 1);
        EXPECT_EQ(starts.length(), plan ? 8 : 0);
        // Checks both directions at once: something was drawn in plan and nothing at all
        // otherwise.
        EXPECT_EQ(draw.primitives().empty(), !plan);
    }
}

TEST_F(ColumnContent, AVisibleElementColumnDrawsItsLayersAndAHiddenOrBoreholelessOneItsFrame) {
    const ZcDbObjectId sand = addGround(L"Песок", 2, 3);
    const ZcDbObjectId one = addElement(L"ИГЭ-1", sand, ZcDbObjectId(), 2);
    const ZcDbObjectId two = addElement(L"ИГЭ-2", sand, ZcDbObjectId(), 4);
    // The first element returns as the third layer, which makes the marker count depend on layers
    // and not on distinct elements.
    const ZcDbObjectId borehole = addBorehole({{one, 3.0}, {two, 2.0}, {one, 1.5}});
    const ZcDbObjectId style = elementStyle(true, true, true, true);
    const ZcDbObjectId viewId =
        addView(borehole, ZcGePoint3d(0, 0, 0), {column(Column::kElement, style)});
    const ContentPrimitives shown = drawn(viewId);
    // Frame and title take eight markers, every layer four.
    EXPECT_EQ(contentMarkerCount(shown), 8u + 3 * 4);
    std::size_t shells = 0;
    for (const auto& p : shown) shells += p.kind == ContentKind::kShell;
    EXPECT_EQ(shells, 3u);
    EXPECT_FALSE(contentNested(shown).empty());

    {
        // The view is opened for write in a block of its own so that it is closed before drawn()
        // opens it again for read.
        ZcDbObjectPointer<View> view(viewId, ZcDb::kForWrite);
        view->columnSet().at(0)->setVisibility(false);
    }
    const ContentPrimitives hidden = drawn(viewId);
    EXPECT_EQ(contentMarkerCount(hidden), 8u);
    for (const auto& p : hidden) EXPECT_NE(p.kind, ContentKind::kShell);
    EXPECT_TRUE(contentNested(hidden).empty());

    {
        ZcDbObjectPointer<View> view(viewId, ZcDb::kForWrite);
        // The column is made visible again first; otherwise the missing content below could still
        // come from the hidden column and not from the null borehole id.
        view->columnSet().at(0)->setVisibility(true);
        view->setBoreholeId(ZcDbObjectId());
    }
    const ContentPrimitives orphan = drawn(viewId);
    EXPECT_EQ(contentMarkerCount(orphan), 8u);
    for (const auto& p : orphan) EXPECT_NE(p.kind, ContentKind::kShell);
}

TEST_F(ColumnContent, AColumnWhoseStyleIsOfAnotherKindDrawsItsFrameOnly) {
    const ZcDbObjectId sand = addGround(L"Песок", 2, 3);
    const ZcDbObjectId one = addElement(L"ИГЭ-1", sand, ZcDbObjectId(), 2);
    const ZcDbObjectId borehole = addBorehole({{one, 3.0}});
    // An element style is not of these columns' kinds.
    const ZcDbObjectId style = elementStyle(true, true, true, true);
    // Each column has a borehole with a layer and a style with everything shown, so only the
    // mismatch between column type and style class can keep the content away. The four frames
    // still give 4 * 8 markers.
    const ZcDbObjectId viewId =
        addView(borehole, ZcGePoint3d(0, 0, 0),
                {column(Column::kProbe, style), column(Column::kAquifer, style),
                 column(Column::kGraph, style), column(Column::kConsistency, style)});
    const ContentPrimitives all = drawn(viewId);
    EXPECT_EQ(contentMarkerCount(all), 4u * 8);
    EXPECT_TRUE(contentNested(all).empty());
}

// ---- Element column

TEST_F(ColumnContent, ALayerAtTheMouthSpansFromThePositionDownItsThicknessTimesTheScale) {
    const ZcDbObjectId sand = addGround(L"Песок", 2, 3);
    const ZcDbObjectId one = addElement(L"ИГЭ-1", sand, ZcDbObjectId(), 2);
    const ZcDbObjectId borehole = addBorehole({{one, 3.0}, {one, 2.0}});
    const ZcDbObjectId style = elementStyle(true, false, false, true);
    const ZcDbObjectId viewId =
        addView(borehole, ZcGePoint3d(10, 200, 0), {column(Column::kElement, style, 2.0)}, 4.0);
    const ContentPrimitives all = drawn(viewId);
    // With a position of (10, 200), a width of 60 plus a gap of 2 and a scale of 4, the first
    // layer covers x from 10 to 72 and y from 200 down to 188. The mouth at 150 plays no part.
    const double x0 = 10.0, x1 = 10.0 + 60.0 + 2.0, top = 200.0, bottom = 200.0 - 3.0 * 4.0;
    // The first layer's border, after the column's eight: bottom, left, right, top.
    const ZcGePoint3d expected[4][2] = {
        {{x0, bottom, 0}, {x1, bottom, 0}},
        {{x0, bottom, 0}, {x0, top, 0}},
        {{x1, bottom, 0}, {x1, top, 0}},
        {{x0, top, 0}, {x1, top, 0}},
    };
    // Markers 1 to 8 belong to the column's frame and title, so the first layer's sides are
    // markers 9 to 12. The filter on kind and depth drops shells and hatch primitives that were
    // drawn later under a marker still in force, and only the first match is compared.
    for (int k = 0; k < 4; ++k) {
        const ContentPrimitives segment = [&] {
            ContentPrimitives out;
            for (const auto& p : all)
                if (p.marker == 9 + k && p.kind == ContentKind::kPolyline && p.depth == 0)
                    out.push_back(p);
            return out;
        }();
        ASSERT_FALSE(segment.empty()) << k;
        ASSERT_EQ(segment[0].points.size(), 2u);
        EXPECT_TRUE(segment[0].points[0].isEqualTo(expected[k][0])) << k;
        EXPECT_TRUE(segment[0].points[1].isEqualTo(expected[k][1])) << k;
    }
    // The second layer continues below it.
    ZcDbObjectPointer<View> view(viewId, ZcDb::kForRead);
    // Eight column segments and four for each of two layers. Index 12 is the second layer's
    // bottom, 188 - 2 * 4 = 180, and index 15 its top, which must coincide with the first layer's
    // bottom at 188.
    ASSERT_EQ(view->segmentStarts().length(), 16);
    EXPECT_DOUBLE_EQ(view->segmentStarts()[12].y, bottom - 2.0 * 4.0);
    EXPECT_DOUBLE_EQ(view->segmentEnds()[15].y, bottom);
    // The background is a filled shell on the same corners.
    const tqheadless::RecordedPrimitive* shell = nullptr;
    // Shells come in layer order, so the first one found is the first layer's background.
    for (const auto& p : all)
        if (p.kind == ContentKind::kShell && !shell) shell = &p;
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->traits.fillType, kZcGiFillAlways);
    ASSERT_EQ(shell->points.size(), 4u);
    EXPECT_TRUE(shell->points[0].isEqualTo(ZcGePoint3d(x0, bottom, 0)));
    EXPECT_TRUE(shell->points[2].isEqualTo(ZcGePoint3d(x1, top, 0)));
    // A face list gives a vertex count followed by that many point indices: here one face of four
    // corners, taken in the order they are stored. Points 0 and 2 above are opposite corners, so
    // they fix the rectangle.
    EXPECT_EQ(shell->faces, (std::vector<std::int32_t>{4, 0, 1, 2, 3}));
    // The element's own colour, as its style asks.
    EXPECT_EQ(shell->traits.colorIndex, 30);
}

TEST_F(ColumnContent, TheInclusionSoilsMainHatchLiesOverTheMainSoilsHatch) {
    const ZcDbObjectId sand = addGround(L"Песок", 2, 3);
    const ZcDbObjectId clay = addGround(L"Глина", 4, 5);
    const ZcDbObjectId plain = addElement(L"ИГЭ-1", sand, ZcDbObjectId(), 2);
    const ZcDbObjectId mixed = addElement(L"ИГЭ-2", sand, clay, 2);
    const ZcDbObjectId borehole = addBorehole({{plain, 3.0}, {mixed, 2.0}});
    const ZcDbObjectId viewId =
        addView(borehole, ZcGePoint3d(0, 0, 0),
                {column(Column::kElement, elementStyle(false, false, true, false))});
    // The plain layer yields one hatch and the mixed one two, with the inclusion after the main
    // soil. That order matters, as the hatch drawn later lies on top.
    const ContentPrimitives hatches = contentNested(drawn(viewId));
    // Solid hatches: one filled area per hatch, each across its layer.
    ASSERT_EQ(hatches.size(), 3u);
    for (const auto& h : hatches) EXPECT_EQ(h.traits.fillType, kZcGiFillAlways);
    // The main soil's main colour; the inclusion in its soil's inclusion colour.
    EXPECT_EQ(hatches[0].traits.colorIndex, 2);
    EXPECT_EQ(hatches[1].traits.colorIndex, 2);
    // Clay was made with main colour 4 and include colour 5. Getting 5 shows that the inclusion's
    // pattern is taken with its include colour, not with its main one.
    EXPECT_EQ(hatches[2].traits.colorIndex, 5);
    const auto lowest = [](const tqheadless::RecordedPrimitive& p) {
        double y = p.points[0].y;
        for (const auto& q : p.points) y = std::min(y, q.y);
        return y;
    };
    // At the default scale of 5 the first layer ends at -3 * 5 = -15 and the second at -15 - 2 * 5
    // = -25. The last two hatches share the bottom because both fill the whole mixed layer.
    EXPECT_DOUBLE_EQ(lowest(hatches[0]), -15.0);
    EXPECT_DOUBLE_EQ(lowest(hatches[1]), -25.0);
    EXPECT_DOUBLE_EQ(lowest(hatches[2]), -25.0);
}

TEST_F(ColumnContent, WithoutTheElementsColoursTheHatchAndBackgroundComponentsColour) {
    const ZcDbObjectId sand = addGround(L"Песок", 2, 3);
    const ZcDbObjectId clay = addGround(L"Глина", 4, 5);
    const ZcDbObjectId mixed = addElement(L"ИГЭ-2", sand, clay, 2);
    const ZcDbObjectId borehole = addBorehole({{mixed, 2.0}});
    // The last argument turns the class colours off. The component colours 140 and 150 set below
    // differ from every soil and element colour used here, so a colour from the wrong source
    // cannot pass unnoticed.
    const ZcDbObjectId styleId = elementStyle(false, false, true, true, false);
    {
        ZcDbObjectPointer<ElementStyle> style(styleId, ZcDb::kForWrite);
        style->displayHatch()->setColor(contentIndexed(140));
        style->displayBackground()->setColor(contentIndexed(150));
    }
    const ZcDbObjectId viewId =
        addView(borehole, ZcGePoint3d(0, 0, 0), {column(Column::kElement, styleId)});
    const ContentPrimitives all = drawn(viewId);
    const ContentPrimitives hatches = contentNested(all);
    ASSERT_EQ(hatches.size(), 2u);
    // Both the main and the inclusion hatch take the one component colour, so in this mode colour
    // no longer tells the two soils apart.
    for (const auto& h : hatches) EXPECT_EQ(h.traits.colorIndex, 140);
    std::size_t shells = 0;
    for (const auto& p : all)
        if (p.kind == ContentKind::kShell) {
            ++shells;
            EXPECT_EQ(p.traits.colorIndex, 150);
        }
    EXPECT_EQ(shells, 1u);
}

TEST_F(ColumnContent, ABoreholeWithoutLayersAnswersOneAndLayersWithoutElementsDrawNothing) {
    const ZcDbObjectId sand = addGround(L"Песок", 2, 3);
    const ZcDbObjectId one = addElement(L"ИГЭ-1", sand, ZcDbObjectId(), 2);
    const ZcDbObjectId empty = addBorehole({});
    const ZcDbObjectId partly = addBorehole({{ZcDbObjectId(), 1.0}, {one, 2.0}});
    const ZcDbObjectId styleId = elementStyle(true, true, true, true);
    const ZcDbObjectId viewId =
        addView(empty, ZcGePoint3d(0, 0, 0), {column(Column::kElement, styleId)});
    ZcDbObjectPointer<View> view(viewId, ZcDb::kForRead);
    ZcDbObjectPointer<ElementStyle> style(styleId, ZcDb::kForRead);
    {
        ZcDbObjectPointer<TqDbGeologyBorehole> hole(empty, ZcDb::kForRead);
        tqheadless::RecordingWorldDraw draw;
        int marker = 1;
        ZcGePoint2dArray starts, ends;
        // The answer is 1 although nothing was drawn: the return value tells whether the column
        // could be handled in this kind of view, not whether it had content. The marker stays at 1
        // because it moves only with border segments.
        EXPECT_EQ(style->drawColumn(&draw, view.object(), hole.object(), view->columnSet().at(0),
                                    marker, starts, ends),
                  1);
        EXPECT_TRUE(draw.primitives().empty());
        EXPECT_EQ(marker, 1);
    }
    // The borehole is an argument of its own, so the view made for the empty borehole can serve
    // for this one as well. Its first layer has a null element id and is skipped without ending
    // the loop over the layers.
    ZcDbObjectPointer<TqDbGeologyBorehole> hole(partly, ZcDb::kForRead);
    tqheadless::RecordingWorldDraw draw;
    int marker = 1;
    ZcGePoint2dArray starts, ends;
    EXPECT_EQ(style->drawColumn(&draw, view.object(), hole.object(), view->columnSet().at(0),
                                marker, starts, ends),
              1);
    // Only the second layer: four border markers.
    EXPECT_EQ(marker, 5);
}

TEST_F(ColumnContent, TheLayerAnchorsAreTheRectanglesGridOfNinePoints) {
    const ZcDbObjectId sand = addGround(L"Песок", 2, 3);
    const ZcDbObjectId one = addElement(L"ИГЭ-1", sand, ZcDbObjectId(), 2);
    const ZcDbObjectId borehole = addBorehole({{one, 4.0}});
    const ZcDbObjectId viewId =
        addView(borehole, ZcGePoint3d(100, 50, 0),
                {column(Column::kElement, elementStyle(false, true, false, false))});
    // Drawn for its side effect only: it leaves the rectangle of the last layer in the static
    // layout data, from which the location callback below computes its points.
    drawn(viewId);
    // The rectangle of the one layer: 100..160 across, 30..50 down.
    const struct {
        unsigned int number;
        double x, y;
    } cases[] = {{10, 100, 50}, {11, 130, 50}, {12, 160, 50}, {13, 100, 40}, {14, 130, 40},
                 {15, 160, 40}, {16, 100, 30}, {17, 130, 30}, {18, 160, 30}};
    // Numbers run row by row from the top left: 10 to 12 along the top, 13 to 15 through the
    // middle, 16 to 18 along the bottom. A thickness of 4 at scale 5 gives a height of 20, so the
    // middle row lies at 40.
    for (const auto& c : cases) {
        ZcGePoint2d p(-1, -1);
        EXPECT_EQ(ContentElementCallbacks::layout_FeatureGetLocation(c.number, p, nullptr), 1);
        EXPECT_EQ(p, ZcGePoint2d(c.x, c.y)) << c.number;
    }
    // The neighbours just outside 10 to 18 are answered with 0 and must leave the caller's point
    // as it was, which the starting value (-1, -1) makes visible.
    for (unsigned int other : {9u, 19u, 20u}) {
        ZcGePoint2d p(-1, -1);
        EXPECT_EQ(ContentElementCallbacks::layout_FeatureGetLocation(other, p, nullptr), 0);
        EXPECT_EQ(p, ZcGePoint2d(-1, -1));
    }
}

TEST_F(ColumnContent, LayerFeaturesComeFromTheLayerItsElementAndItsClasses) {
    const ZcDbObjectId sand = addGround(L"Песок", 2, 3);
    const ZcDbObjectId clay = addGround(L"Глина", 4, 5);
    const ZcDbObjectId plain = addElement(L"ИГЭ-1", sand, ZcDbObjectId(), 2);
    const ZcDbObjectId mixed = addElement(L"ИГЭ-2", sand, clay, 4);
    const ZcDbObjectId borehole = addBorehole({{plain, 3.0}, {mixed, 2.0}, {plain, 1.5}});
    ZcDbObjectPointer<TqDbGeologyBorehole> hole(borehole, ZcDb::kForRead);
    // The callbacks have no parameter for the layer; they read it from this static data. Setting
    // record by hand replaces the drawing that would normally set it, and the borehole must stay
    // open as long as a record of it is in use.
    auto& data = ElementStyle::layout_data;
    const auto text = [](const wchar_t* name) {
        COleVariant v;
        EXPECT_EQ(ContentElementCallbacks::layout_FeatureGetValue(name, v, nullptr), 1) << name;
        // A value of any type other than a string gives \"?\", so a wrong type fails the
        // comparison instead of being read as text.
        return v.vt == VT_BSTR ? CString(v.bstrVal) : CString(L"?");
    };
    const auto number = [](const wchar_t* name) {
        COleVariant v;
        EXPECT_EQ(ContentElementCallbacks::layout_FeatureGetValue(name, v, nullptr), 1) << name;
        return v.dblVal;
    };
    const auto order = [] {
        COleVariant v;
        EXPECT_EQ(ContentElementCallbacks::layout_FeatureGetValue(L"Порядковый номер", v, nullptr),
                  1);
        return v.vt == VT_I4 ? static_cast<int>(v.lVal) : -1;
    };
    // The third layer uses the same element as the first, so its number, thickness and elevations
    // can only come from the layer itself. Above it lie 3 + 2 = 5, which puts its top at 150 - 5 =
    // 145 and its bottom at 143.5, or -6.5 relative to the mouth. The order number counts from 1,
    // so index 2 answers 3.
    data.record = hole->elementAt(2);
    EXPECT_EQ(order(), 3);
    EXPECT_EQ(text(L"Название"), CString(L"ИГЭ-1"));
    EXPECT_EQ(text(L"Грунт основной - Название"), CString(L"Песок"));
    EXPECT_EQ(text(L"Геоиндекс - Название"), CString(L"Q4"));
    EXPECT_EQ(text(L"Консистенция"), CString(L"Тугопластичная"));
    EXPECT_DOUBLE_EQ(number(L"Мощность"), 1.5);
    EXPECT_DOUBLE_EQ(number(L"Отметка кровли абсолютная"), kContentMouth - 5.0);
    EXPECT_DOUBLE_EQ(number(L"Отметка подошвы абсолютная"), kContentMouth - 6.5);
    EXPECT_DOUBLE_EQ(number(L"Отметка подошвы относительная"), -6.5);
    // Without inclusion soil those two features have no value; the others still do.
    for (const wchar_t* name : {L"Грунт-включение - Название", L"Грунт-включение - Описание"}) {
        COleVariant v;
        EXPECT_EQ(ContentElementCallbacks::layout_FeatureGetValue(name, v, nullptr), 0) << name;
    }
    data.record = hole->elementAt(1);
    EXPECT_EQ(order(), 2);
    EXPECT_EQ(text(L"Грунт-включение - Название"), CString(L"Глина"));
    EXPECT_EQ(text(L"Консистенция"), CString(L"Мягкопластичная"));
    // An unknown name is answered and leaves the value alone.
    COleVariant untouched(7.0);
    // Names are compared with their case: the lower-case spelling of a known feature counts as
    // unknown. The answer is still 1, so a return of 1 alone does not prove that the value was
    // set.
    EXPECT_EQ(ContentElementCallbacks::layout_FeatureGetValue(L"название", untouched, nullptr), 1);
    EXPECT_EQ(untouched.dblVal, 7.0);

    // A main soil or geo-index that does not open leaves every feature without value.
    const ZcDbObjectId noIndex = addElement(L"ИГЭ-3", sand, ZcDbObjectId(), 2);
    // addElement always assigns the fixture's geo-index, so it is cleared afterwards. The main
    // soil can be left out directly through a null id.
    ZcDbObjectPointer<TqDbGeologyElement>(noIndex, ZcDb::kForWrite)->setGeoindex(ZcDbObjectId());
    const ZcDbObjectId noMain = addElement(L"ИГЭ-4", ZcDbObjectId(), ZcDbObjectId(), 2);
    // Even the thickness and the order number, which need neither class, get no value here. The
    // element's classes are thus a condition for all features asked, not only for their own names.
    for (const ZcDbObjectId& broken : {noIndex, noMain}) {
        const ZcDbObjectId other = addBorehole({{broken, 1.0}});
        ZcDbObjectPointer<TqDbGeologyBorehole> open(other, ZcDb::kForRead);
        data.record = open->elementAt(0);
        for (const wchar_t* name : {L"Название", L"Мощность", L"Порядковый номер"}) {
            COleVariant v;
            EXPECT_EQ(ContentElementCallbacks::layout_FeatureGetValue(name, v, nullptr), 0) << name;
        }
    }
    // The data outlives this test body while the layer it points to does not belong to it, so the
    // pointer is dropped as soon as the checks end.
    data.record = nullptr;
}

TEST_F(ColumnContent, TheDefaultLabelNamesElementSoilAndThicknessAtTheTopLeft) {
    ElementStyle style;
    EXPECT_EQ(style.width(), 60.0);
    EXPECT_EQ(style.titleTextContent(), CString(L"ИГЭ"));
    EXPECT_TRUE(style.useClassGroundColor());
    ASSERT_EQ(style.displayStyle2dCount(), 7);
    const wchar_t* names[] = {L"Границы элемента", L"Подпись элемента", L"Штриховка элемента",
                              L"Подложка элемента"};
    // The first three components come from the common part of column styles, and the element
    // column's own four follow from index 3. The consistency style is built the same way with two
    // of its own, which makes five.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(style.displayStyle2dAt(3 + i)->name(), CString(names[i]));
    ASSERT_EQ(style.layoutCount(), 1);
    EXPECT_EQ(style.layoutNameAt(0), CString(L"Подпись элемента"));
    EXPECT_EQ(style.layoutLabel().count(), 0);
    // Called twice on purpose: the second call must not add a second label text, as the count of 1
    // below shows.
    style.createDefault();
    style.createDefault();
    ASSERT_EQ(style.layoutLabel().count(), 1);
    auto* text = dynamic_cast<TqRsLabelEntityText*>(style.layoutLabel().at(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->name(), CString(L"ИГЭ (Текст)"));
    // The expected contents are three lines: the element's name, the main soil's name and the
    // thickness after a literal caption. The fields are built by the same formatter as in the
    // style, so the test does not depend on how a field is written out.
    EXPECT_EQ(text->contents().value(), contentField(1, L"Название") + L"\n" +
                                            contentField(1, L"Грунт основной - Название") +
                                            L"\nМощность: " + contentField(3, L"Мощность"));
    EXPECT_EQ(text->anchorEntity().value(), CString(L"<ОБЪЕКТ>"));
    // Point 10 is the top left corner of the layer rectangle. The offsets below move the text 2 to
    // the right and, being negative in y, 2 down, so it starts inside the layer.
    EXPECT_EQ(text->anchorPoint().value(), 10u);
    EXPECT_EQ(text->height().value(), 2.0);
    EXPECT_EQ(text->offsetX().value(), 2.0);
    EXPECT_EQ(text->offsetY().value(), -2.0);
    EXPECT_EQ(text->attachment().value(), 0u);
    EXPECT_EQ(text->color().value().colorIndex(), 7);
    EXPECT_TRUE(text->maskVisibility().value());
    EXPECT_TRUE(text->borderVisibility().value());
    EXPECT_EQ(text->borderGap().value(), 1.0);
}

TEST_F(ColumnContent, ACopiedElementStyleRegistersItsOwnLayoutOnce) {
    ElementStyle style;
    style.createDefault();
    style.setUseClassGroundColor(false);
    ElementStyle copy(style);
    ASSERT_EQ(copy.layoutCount(), 1);
    // The address is compared, not the contents: a copy that took over the registered pointer
    // would have the right count but refer to the label of the object it was copied from, and
    // would dangle once that object is gone.
    EXPECT_EQ(copy.layoutObjectAt(0), &copy.layoutLabel());
    EXPECT_EQ(copy.layoutLabel().count(), 1);
    EXPECT_FALSE(copy.useClassGroundColor());
    EXPECT_EQ(copy.displayStyle2dCount(), 7);

    ElementStyle assigned;
    assigned = style;
    // Assigning a second time shows that the layout is not registered again with every assignment.
    assigned = style;
    EXPECT_EQ(assigned.layoutCount(), 1);
    std::unique_ptr<ZcRxObject> cloned(style.clone());
    auto* clone = ElementStyle::cast(cloned.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->layoutCount(), 1);
    EXPECT_EQ(clone->layoutObjectAt(0), &clone->layoutLabel());

    // Any id stands for a text style here: the property keeps what it is given.
    const ZcDbObjectId textStyle = geoindexId;
    // Changing the copy's text style must not reach the source. The two labels are separate
    // objects, and the last check would fail if they shared their properties.
    copy.setTextStyle(textStyle);
    EXPECT_EQ(copy.layoutLabel().textStyle().value(), textStyle);
    EXPECT_NE(style.layoutLabel().textStyle().value(), textStyle);
}

TEST_F(ColumnContent, CopyingFromAnotherClassIsRefusedAndChangesNothing) {
    ElementStyle element;
    element.createDefault();
    // A width other than the default 60 makes an unwanted reset visible as well as an unwanted
    // copy. The component counts of 7 and 5 would change if part of the other class had been taken
    // before the refusal.
    element.setWidth(33.0);
    ConsistencyStyle consistency;
    EXPECT_EQ(static_cast<int>(element.copyFrom(&consistency)), 46);
    EXPECT_EQ(element.width(), 33.0);
    EXPECT_EQ(element.displayStyle2dCount(), 7);
    EXPECT_EQ(element.layoutLabel().count(), 1);
    EXPECT_EQ(static_cast<int>(consistency.copyFrom(&element)), 46);
    EXPECT_EQ(consistency.displayStyle2dCount(), 5);
    EXPECT_EQ(consistency.displayHatchStyle2dCount(), 7);
    EXPECT_EQ(element.copyFrom(nullptr), Zcad::eNullObjectPointer);

    // The same calls with a matching class succeed, which shows that the refusals above come from
    // the class check. The layout count remains 1, so copying does not register the label twice.
    ElementStyle source;
    source.setWidth(44.0);
    ASSERT_EQ(element.copyFrom(&source), Zcad::eOk);
    EXPECT_EQ(element.width(), 44.0);
    EXPECT_EQ(element.layoutCount(), 1);
    ConsistencyStyle wider;
    wider.setWidth(21.0);
    ASSERT_EQ(consistency.copyFrom(&wider), Zcad::eOk);
    EXPECT_EQ(consistency.width(), 21.0);
    std::unique_ptr<ZcRxObject> cloned(wider.clone());
    auto* clone = ConsistencyStyle::cast(cloned.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->width(), 21.0);
    EXPECT_EQ(clone->displayHatchStyle2dCount(), 7);
}

TEST_F(ColumnContent, ElementStylesFileTheirFlagAndLabelAndGainTheBackgroundComponent) {
    ElementStyle stored;
    stored.createDefault();
    // Flag and visibility are set to the opposite of what a new style has. The reading object
    // starts with the defaults, so false can come back only if it was really filed and read.
    stored.setUseClassGroundColor(false);
    stored.displayBackground()->setVisible(false);
    ZcDbDwgFiler stream;
    ASSERT_EQ(stored.dwgOutFields(&stream), Zcad::eOk);
    stream.rewind();
    ElementStyle back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_FALSE(back.useClassGroundColor());
    EXPECT_EQ(back.displayStyle2dCount(), 7);
    EXPECT_FALSE(back.displayBackground()->visible());
    ASSERT_EQ(back.layoutLabel().count(), 1);
    EXPECT_EQ(back.layoutLabel().at(0)->name(), CString(L"ИГЭ (Текст)"));
    EXPECT_EQ(back.layoutCount(), 1);
    // The label still answers from the column.
    ElementStyle::layout_data.leftX = 5.0;
    ElementStyle::layout_data.topY = 6.0;
    ZcGePoint2d corner;
    ASSERT_EQ(back.layoutLabel().featureData().getLocation(10, corner, nullptr), 1);
    EXPECT_EQ(corner, ZcGePoint2d(5.0, 6.0));

    // The stream written here has six components. Reading it has to leave a style with seven, the
    // added background carrying its usual name and being visible, because accessors and drawing
    // count on the component being there.
    ContentOlderElementStyle older;
    ASSERT_EQ(older.displayStyle2dCount(), 6);
    ZcDbDwgFiler six;
    ASSERT_EQ(older.dwgOutFields(&six), Zcad::eOk);
    six.rewind();
    ElementStyle grown;
    ASSERT_EQ(grown.dwgInFields(&six), Zcad::eOk);
    ASSERT_EQ(grown.displayStyle2dCount(), 7);
    EXPECT_EQ(grown.displayBackground()->name(), CString(L"Подложка элемента"));
    EXPECT_TRUE(grown.displayBackground()->visible());

    ZcDbDwgFiler newer;
    // The qualified call writes the common part only, bypassing the element style's own override.
    // The rest is then put together by hand: 2 as the version and true as the flag.
    stored.TqDbGeologyBoreholeViewColumnStyle::dwgOutFields(&newer);
    newer.writeUInt32(2);
    newer.writeBool(true);
    newer.rewind();
    EXPECT_EQ(static_cast<int>(back.dwgInFields(&newer)), 301);
    // The object still holds false from the first read, while the stream says true. Staying false
    // shows that reading stopped at the version, before any of the class's own fields were taken.
    EXPECT_FALSE(back.useClassGroundColor());
    EXPECT_EQ(back.layoutLabel().count(), 1);
}

// ---- Consistency column

struct ContentConsistencyCase {
    const char* what;
    // One code per layer, top first. -1 is stored as 255; codes 0 to 6 have a hatch component and
    // others have none.
    std::vector<int> codes;
    // Per run: the hatch's direction in degrees (-1: no hatch) and the
    // number of layers it spans.
    std::vector<std::pair<int, int>> runs;
};

TEST_F(ColumnContent, RunsOfEqualConsistencyAreHatchedByTheirCodesComponent) {
    // Equal neighbours merge, as in the first case, where two layers of code 2 make one run of 20
    // units. Equal codes that are separated do not: the layer between them makes a run of its own,
    // which is bordered even though it has no hatch.
    const ContentConsistencyCase cases[] = {
        {"2 2 4", {2, 2, 4}, {{20, 2}, {40, 1}}},
        {"2 none 2", {2, -1, 2}, {{20, 1}, {-1, 1}, {20, 1}}},
        {"2 255 2", {2, 255, 2}, {{20, 1}, {-1, 1}, {20, 1}}},
        {"2 9 2", {2, 9, 2}, {{20, 1}, {-1, 1}, {20, 1}}},
        {"0 6", {0, 6}, {{0, 1}, {60, 1}}},
    };
    const ZcDbObjectId sand = addGround(L"Песок", 2, 3);
    const ZcDbObjectId styleId = consistencyStyle();
    for (const ContentConsistencyCase& c : cases) {
        SCOPED_TRACE(c.what);
        ZcDbObjectIdArray elements;
        // A new element is made for every layer, so layers join into a run because their codes are
        // equal and not because they share an element.
        for (int code : c.codes) elements.append(addElement(L"ИГЭ", sand, ZcDbObjectId(), code));
        // The borehole is built here since addBorehole takes an initializer list, whose length is
        // fixed in the source and cannot follow the case's codes.
        auto* borehole = new TqDbGeologyBorehole();
        borehole->setDatabaseDefaults(db());
        borehole->setPosition(ZcGePoint3d(0, 0, kContentMouth));
        // Every layer 2.0 thick: 10 drawing units at scale 5.
        for (const ZcDbObjectId& e : elements) borehole->elementAppend(e, 2.0);
        const ZcDbObjectId boreholeId = tqtest::addToModelSpace(db(), borehole);
        const ZcDbObjectId viewId =
            addView(boreholeId, ZcGePoint3d(0, 0, 0), {column(Column::kConsistency, styleId)});
        const ContentPrimitives all = drawn(viewId);
        ZcDbObjectPointer<View> view(viewId, ZcDb::kForRead);
        // Eight for the column, four for every run.
        ASSERT_EQ(view->segmentStarts().length(), static_cast<int>(8 + 4 * c.runs.size()));
        // The view stands at y = 0, so the first run starts there, and k = 8 skips the column's
        // own segments. For the case 2 2 4 the first run ends at -20 with segments 8 to 11, and
        // the second runs from -20 to -30 with segments 12 to 15.
        double top = 0.0;
        int k = 8;
        const ContentPrimitives lines = contentNested(all);
        for (const auto& [degrees, layers] : c.runs) {
            const double bottom = top - layers * 10.0;
            // Bottom, left, right and top of the run.
            EXPECT_DOUBLE_EQ(view->segmentStarts()[k].y, bottom);
            EXPECT_DOUBLE_EQ(view->segmentEnds()[k].y, bottom);
            EXPECT_DOUBLE_EQ(view->segmentEnds()[k + 1].y, top);
            EXPECT_DOUBLE_EQ(view->segmentStarts()[k + 3].y, top);
            EXPECT_DOUBLE_EQ(view->segmentEnds()[k + 3].x, 15.0);
            std::size_t within = 0;
            for (const auto& p : lines) {
                // Lines along a shared edge belong to neither run for this count.
                const double y = (p.points.front().y + p.points.back().y) / 2.0;
                if (!(y > bottom + 1e-9 && y < top - 1e-9)) continue;
                ++within;
                if (degrees >= 0) EXPECT_NEAR(contentLineDegrees(p), degrees, 1e-6);
            }
            // Counting the lines matters in both cases: without it a run that should be hatched
            // but has no lines would pass, because the direction check above would never be
            // reached.
            if (degrees < 0)
                EXPECT_EQ(within, 0u);
            else
                EXPECT_GT(within, 0u);
            // Both cursors move on together: the next run begins at this one's bottom, and its
            // four segments follow directly.
            top = bottom;
            k += 4;
        }
    }
}

TEST_F(ColumnContent, AHiddenHatchComponentSwitchesTheWholeConsistencyColumnOff) {
    const ZcDbObjectId sand = addGround(L"Песок", 2, 3);
    const ZcDbObjectId one = addElement(L"ИГЭ-1", sand, ZcDbObjectId(), 2);
    const ZcDbObjectId borehole = addBorehole({{one, 2.0}});
    const ZcDbObjectId viewId =
        addView(borehole, ZcGePoint3d(0, 0, 0),
                {column(Column::kConsistency, consistencyStyle(true, false))});
    // The border component is visible in this style, yet no border markers appear beyond the
    // frame's eight. The hatch component decides for the whole content, unlike in the element
    // column, where borders are drawn with the hatch off.
    const ContentPrimitives all = drawn(viewId);
    EXPECT_EQ(contentMarkerCount(all), 8u);
    EXPECT_TRUE(contentNested(all).empty());
    // Borders hidden, hatch shown: the hatch alone.
    const ZcDbObjectId second =
        addView(borehole, ZcGePoint3d(0, 0, 0),
                {column(Column::kConsistency, consistencyStyle(false, true))});
    const ContentPrimitives hatched = drawn(second);
    // The marker count stays at the frame's eight although hatch lines were drawn, since hatches
    // take no markers of their own.
    EXPECT_EQ(contentMarkerCount(hatched), 8u);
    EXPECT_FALSE(contentNested(hatched).empty());
}

TEST_F(ColumnContent, AnErasedFirstElementStartsTheRunsAtTheNextLayer) {
    const ZcDbObjectId sand = addGround(L"Песок", 2, 3);
    const ZcDbObjectId gone = addElement(L"ИГЭ-1", sand, ZcDbObjectId(), 2);
    const ZcDbObjectId kept = addElement(L"ИГЭ-2", sand, ZcDbObjectId(), 4);
    auto* made = new TqDbGeologyBorehole();
    made->setDatabaseDefaults(db());
    made->setPosition(ZcGePoint3d(0, 0, kContentMouth));
    made->elementAppend(gone, 2.0);
    made->elementAppend(kept, 3.0);
    made->elementAppend(kept, 1.0);
    const ZcDbObjectId borehole = tqtest::addToModelSpace(db(), made);
    // Erased by hand the element would take its layers along; a layer that
    // lost its element is what a damaged or partly copied drawing holds.
    {
        ZcDbObjectPointer<TqDbGeologyBorehole> open(borehole, ZcDb::kForWrite);
        open->elementAt(0)->setElementId(ZcDbObjectId());
    }
    const ZcDbObjectId viewId =
        addView(borehole, ZcGePoint3d(0, 0, 0), {column(Column::kConsistency, consistencyStyle())});
    drawn(viewId);
    ZcDbObjectPointer<View> view(viewId, ZcDb::kForRead);
    // Eight column segments and a single run. A leading layer without an element forms no run and
    // gets no border, which differs from a layer whose element merely has a code without hatch.
    ASSERT_EQ(view->segmentStarts().length(), 12);
    // One run from the second layer's top (10 below the mouth) to the bottom.
    EXPECT_DOUBLE_EQ(view->segmentEnds()[9].y, -10.0);
    EXPECT_DOUBLE_EQ(view->segmentStarts()[8].y, -30.0);
}

TEST_F(ColumnContent, ConsistencyStylesHaveTheirComponentsAndFileOnlyAVersion) {
    ConsistencyStyle style;
    EXPECT_EQ(style.width(), 15.0);
    EXPECT_EQ(style.titleTextContent(), CString(L"Консистенция"));
    ASSERT_EQ(style.displayStyle2dCount(), 5);
    EXPECT_EQ(style.displayBorder()->name(), CString(L"Границы штриховки"));
    EXPECT_EQ(style.displayHatch()->name(), CString(L"Штриховка"));
    EXPECT_EQ(style.layoutCount(), 0);
    // The order of this list is the order of the codes: accessor i must return the component at
    // index i, because a layer's code is used as that index. Inserting or reordering components
    // would change the meaning of codes already stored in elements.
    const TqRsDisplayHatchStyle* hatches[] = {
        style.displayHatchSolid(),       style.displayHatchHalfsolid(),
        style.displayHatchHardplastic(), style.displayHatchPlastic(),
        style.displayHatchSoftplastic(), style.displayHatchRunplastic(),
        style.displayHatchRun()};
    const wchar_t* names[] = {L"Твердая (маловлажная)",     L"Полутвердая",     L"Тугопластичная",
                              L"Пластичная (влажная)",      L"Мягкопластичная", L"Текучепластичная",
                              L"Текучая (насыщенная водой)"};
    for (int i = 0; i < 7; ++i) {
        ASSERT_NE(hatches[i], nullptr);
        EXPECT_EQ(hatches[i]->name(), CString(names[i]));
        EXPECT_EQ(hatches[i], style.displayHatchStyle2dAt(i));
    }
    // An angle is changed and must survive the round trip, although the class itself files only a
    // version. The hatch components are therefore written and read by the common part.
    style.displayHatchPlastic()->setAngle(0.5);
    ZcDbDwgFiler stream;
    ASSERT_EQ(style.dwgOutFields(&stream), Zcad::eOk);
    stream.rewind();
    ConsistencyStyle back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.displayHatchPlastic()->angle(), 0.5);

    ZcDbDwgFiler newer;
    // The common part is written through a qualified call and followed by 2 as the version. The
    // reader has to answer 301 for it, as the element style does.
    style.TqDbGeologyBoreholeViewColumnStyle::dwgOutFields(&newer);
    newer.writeUInt32(2);
    newer.rewind();
    EXPECT_EQ(static_cast<int>(back.dwgInFields(&newer)), 301);
}

// ---- Picture

TEST_F(ColumnContent, APictureShowsElementAndConsistencyColumns) {
    // The soils' predefined patterns, from a pattern file of the test's own.
    const std::filesystem::path folder = std::filesystem::current_path() / "patterns";
    std::filesystem::create_directories(folder);
    // LINES45 has one family of lines, GRID two at right angles, all 1.5 apart. The temporary
    // stream closes here, so the file is on disk before the support folders point to it.
    std::ofstream(folder / "zwcadiso.pat") << "*LINES45, lines\n45, 0,0, 0,1.5\n"
                                              "*GRID, grid\n0, 0,0, 0,1.5\n90, 0,0, 0,1.5\n";
    const std::vector<std::wstring> saved = zcdbHostApplicationServices()->supportFolders();
    // The support folders are global to the process, so they are replaced only for this drawing
    // and put back at once after it. Use no ASSERT between here and the restoring call: it would
    // leave the test early and let later tests run with this folder.
    zcdbHostApplicationServices()->setSupportFolders({folder.wstring()});
    const ZcDbObjectId sand = addGround(L"Песок", 2, 42, L"LINES45");
    const ZcDbObjectId clay = addGround(L"Глина", 34, 5, L"GRID");
    const ZcDbObjectId loam = addGround(L"Суглинок", 6, 7, L"LINES45");
    // The fourth argument is the consistency code. The codes 1, 3, 3 and 1 of the four layers make
    // three runs, the middle one covering two layers with different elements.
    const ZcDbObjectId one = addElement(L"ИГЭ-1", sand, ZcDbObjectId(), 1, 51);
    const ZcDbObjectId two = addElement(L"ИГЭ-2", clay, ZcDbObjectId(), 3, 31);
    const ZcDbObjectId three = addElement(L"ИГЭ-3", loam, clay, 3, 71);
    const ZcDbObjectId borehole = addBorehole({{one, 2.5}, {two, 3.0}, {three, 2.0}, {one, 1.5}});
    const ZcDbObjectId elementId = elementStyle(true, true, true, true);
    const ZcDbObjectId consistencyId = consistencyStyle();
    const ZcDbObjectId viewId = addView(
        borehole, ZcGePoint3d(0, 0, 0),
        {column(Column::kElement, elementId), column(Column::kConsistency, consistencyId, 2.0)});
    // Drawn as for plotting: the label masks take the paper's white.
    tqheadless::RecordingWorldDraw draw;
    draw.recordingContext().setPlotGeneration(true);
    draw.recordingContext().setDatabase(db());
    // The temporary pointer lives until the end of the statement, so the view stays open for the
    // whole drawing.
    draw.drawEntity(ZcDbObjectPointer<View>(viewId, ZcDb::kForRead).object());
    zcdbHostApplicationServices()->setSupportFolders(saved);
    const ContentPrimitives recorded = draw.primitives();
    // Two columns' frames, four layers and three runs (1, 3 3, 1).
    EXPECT_EQ(contentMarkerCount(recorded), 16u + 4 * 4 + 3 * 4);
    // The segment list must agree with the markers: 16 for two frames, 16 for four layers and 12
    // for three runs make 44.
    EXPECT_EQ(ZcDbObjectPointer<View>(viewId, ZcDb::kForRead)->segmentStarts().length(), 44);
    std::size_t texts = 0;
    for (const auto& p : recorded) texts += p.kind == ContentKind::kText;
    // Each of the four layers has a label of three lines, which gives at least 12 texts; the
    // column titles push the count above that.
    EXPECT_GT(texts, 4u * 3);
    ASSERT_TRUE(tqheadless::writeSvg(contentPicture("borehole_view_contents.svg"),
                                     tqheadless::renderSvg(recorded)));
    std::string error;
    const std::string png = tqheadless::renderPng(recorded, 700, error);
    // An empty result means that rendering failed, and the error text then explains why. The
    // picture is checked only for being produced, not for its pixels.
    ASSERT_FALSE(png.empty()) << error;
    // Binary mode matters: in text mode some platforms change newline bytes, which would spoil the
    // PNG data.
    std::ofstream(contentPicture("borehole_view_contents.png"), std::ios::binary) << png;
}

}  // namespace
