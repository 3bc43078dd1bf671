/*
 * Draws profile view styles into recorders and checks the geometry that comes out: ticks, texts,
 * titles, grids, hatches and their clipping. A typical test adds a style to the fixture's drawing,
 * shows just the components it is about, gives a view a station and elevation range, draws, and
 * compares the recorded primitives with positions converted by that view. Counted lines share one
 * running marker with the lists of start and end points, so all three have to stay in step. The
 * last test covers the values offered to text formats, which depend on static data naming the view
 * being drawn.
 */
#include "tqprofileobjects/tqdbprofileviewstyle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "profiletesting.h"
#include "support/drawingtesting.h"
#include "tqbase/tqgsviewer.h"
#include "headless/recordingworlddraw.h"
#include "headless/scriptedsession.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqmtprofile.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbmtext.h"
#include "zrx/ge/zcgepolyline2d.h"

namespace {

using tqheadless::RecordedPrimitive;
using tqheadless::RecordingWorldDraw;
using PvsdP2 = ZcGePoint2d;
using PvsdStyle = TqDbProfileViewStyle;

// Positions of the left axis's components; the other axes follow in blocks of 8.
constexpr int kPvsdLeftLine = 2;
// An axis has one component for each word of the enum below, so the block size and the enum have
// to change together.
constexpr int kPvsdAxisBlock = 8;
// The order is that of the components within an axis block; pvsdAt adds these values to a
// position.
enum PvsdWord {
    kLine,
    kTitle,
    kMajorText,
    kMinorText,
    kMajorTick,
    kMinorTick,
    kMajorGrid,
    kMinorGrid
};
// Left, right, top, bottom is the order of the axis blocks in the component list, and pvsdAt
// multiplies by these values.
enum PvsdSide { kLeftAxis, kRightAxis, kTopAxis, kBottomAxis };

// A drawing for views that open their styles and alignments by id.
struct ProfileViewStyleDraw : proftest::ProfileTest {
    // The test's own database becomes the working one, and the former is remembered for TearDown.
    // Ids of styles and alignments added by a test then belong to the drawing in use.
    void SetUp() override {
        proftest::ProfileTest::SetUp();
        previous = zcdbHostApplicationServices()->workingDatabase();
        zcdbHostApplicationServices()->setWorkingDatabase(&database);
    }
    void TearDown() override {
        // The counter is static and the preview test leaves it at 1, which would switch off grid
        // clipping in later tests.
        TqGsViewer::sm_nDrawPreviewCount = 0;
        // Done before the fixture's members are destroyed, so the host never keeps a pointer to a
        // destroyed database.
        zcdbHostApplicationServices()->setWorkingDatabase(previous);
    }

    // The view's style, added to the drawing and open for write while the
    // test draws with it.
    PvsdStyle* addStyle(bool reversed = false) {
        auto* style = new PvsdStyle();
        // Set before the style enters the drawing, so a view that opens it by id finds the
        // direction in place.
        if (reversed) style->setGraphDirection(TqPf::kGraphRightToLeft);
        styleId = tqtest::addObject(&database, style);
        // Opens the stored object again by its id. Each caller closes it at the end, and a test
        // that adds a style per case does so in every round; styleId always means the latest one.
        EXPECT_EQ(zcdbOpenObject(style, styleId, ZcDb::kForWrite), Zcad::eOk);
        return style;
    }
    ZcDbObjectId addAlignment() {
        auto* alignment = new TqDbAlignment();
        // The tangent covers stations 0 to 100 along the x axis.
        alignment->plan().append(new TqRsPlanEntityTangent(0, 0, 100, 0));
        // A left curve of radius 50 going on from the tangent's end.
        ZcDbArc arc(ZcGePoint3d(100, 50, 0), 50.0, -std::numbers::pi / 2, 0.0);
        alignment->plan().append(new TqRsPlanEntityCurve(&arc));
        return tqtest::addToModelSpace(&database, alignment);
    }

    ZcDbDatabase database;
    ZcDbDatabase* previous = nullptr;
    ZcDbObjectId styleId;
};

// Hides every plain component but those listed.
void pvsdShowOnly(PvsdStyle& style, std::initializer_list<int> positions) {
    for (int i = 0; i < style.displayStyle2dCount(); ++i)
        style.displayStyle2dAt(i)->setVisible(std::find(positions.begin(), positions.end(), i) !=
                                              positions.end());
}

// For example, the major tick of the top axis is 2 + 8 * 2 + 4 = 22, and the line of the bottom
// axis is 2 + 8 * 3 + 0 = 26.
int pvsdAt(PvsdSide side, PvsdWord word) {
    return kPvsdLeftLine + kPvsdAxisBlock * side + word;
}

// What the drawing methods carry from call to call. The marker starts at 1, so marker - 1 is the
// number of lines counted so far and also the length of both lists.
struct PvsdDrawn {
    int marker = 1;
    ZcGePoint2dArray starts, ends;
};

// Passing the same PvsdDrawn for several axes continues the numbering instead of starting it
// again.
void pvsdDrawAxis(PvsdStyle& style, PvsdSide side, ZcGiWorldDraw& wd, TqDbProfileView& view,
                  PvsdDrawn& drawn, ZcGiClipBoundary* clip = nullptr) {
    switch (side) {
        case kLeftAxis:
            style.drawAxeLeft(&wd, &view, drawn.marker, drawn.starts, drawn.ends, clip);
            break;
        case kRightAxis:
            style.drawAxeRight(&wd, &view, drawn.marker, drawn.starts, drawn.ends, clip);
            break;
        case kTopAxis:
            style.drawAxeTop(&wd, &view, drawn.marker, drawn.starts, drawn.ends, clip);
            break;
        case kBottomAxis:
            style.drawAxeBottom(&wd, &view, drawn.marker, drawn.starts, drawn.ends, clip);
            break;
    }
}

// The values at which the recorded tick segments of an axis stand, read
// back through the view: elevations on the left and right, stations on the
// top and bottom.
std::vector<double> pvsdTickValues(const RecordingWorldDraw& wd, TqDbProfileView& view,
                                   bool elevations) {
    std::vector<double> values;
    for (const RecordedPrimitive& p : wd.ofKind(RecordedPrimitive::Kind::kPolyline)) {
        // A tick is centred on its axis, so its middle point gives the value whatever the tick's
        // length.
        const ZcGePoint3d mid = p.points[0] + (p.points[1] - p.points[0]) / 2.0;
        const ZcGePoint2d at = view.transToStEl(mid, false);
        // Rounding to six decimals removes the noise of the conversion there and back, which lets
        // the tests compare whole vectors for equality.
        values.push_back(std::round((elevations ? at.y : at.x) * 1e6) / 1e6);
    }
    return values;
}

// One elevation range with the skip flag, and the tick elevations it should give.
struct PvsdFirstTickCase {
    double start, end;
    bool skip;
    std::vector<double> ticks;
};

TEST_F(ProfileViewStyleDraw, LeftAxisTicksFallOnWholeIntervals) {
    tqheadless::ScopedDocument doc;
    // Ticks fall on multiples of 10, not on steps from the lower end: 103.2 starts at 110.
    // Skipping drops only a tick that stands on the lower end itself, so 100 is dropped but the 0
    // above -7 is kept. The last row shows that both ends belong to the range.
    const PvsdFirstTickCase cases[] = {
        {103.2, 131.0, true, {110, 120, 130}},
        {100.0, 131.0, true, {110, 120, 130}},
        {100.0, 131.0, false, {100, 110, 120, 130}},
        {-7.0, 21.0, true, {0, 10, 20}},
        {-7.0, 21.0, false, {0, 10, 20}},
        {-20.0, 0.0, false, {-20, -10, 0}},
    };
    for (const PvsdFirstTickCase& c : cases) {
        PvsdStyle* style = addStyle();
        pvsdShowOnly(*style, {pvsdAt(kLeftAxis, kMajorTick)});
        style->axeLeft().skipFirstTick = c.skip;
        TqDbProfileView view;
        view.setStyleId(styleId);
        view.setStationElevation(0, c.start, 400, c.end);
        RecordingWorldDraw wd;
        PvsdDrawn drawn;
        style->drawAxeLeft(&wd, &view, drawn.marker, drawn.starts, drawn.ends, nullptr);
        EXPECT_EQ(pvsdTickValues(wd, view, true), c.ticks) << c.start << " skip " << c.skip;
        style->close();
    }
}

// Unlike elevations, stations are stepped from the view's start: 1234.5 and then every 100, not
// 1300 and 1400. Skipping therefore always has a tick to drop, the one at the start.
TEST_F(ProfileViewStyleDraw, StationTicksCountFromTheViewStart) {
    tqheadless::ScopedDocument doc;
    for (bool skip : {false, true}) {
        PvsdStyle* style = addStyle();
        pvsdShowOnly(*style, {pvsdAt(kTopAxis, kMajorTick)});
        style->axeTop().skipFirstTick = skip;
        TqDbProfileView view;
        view.setStyleId(styleId);
        // The length of 300 is a whole number of intervals, so the end station gets a tick too.
        view.setStationElevation(1234.5, 0, 1534.5, 50);
        RecordingWorldDraw wd;
        PvsdDrawn drawn;
        style->drawAxeTop(&wd, &view, drawn.marker, drawn.starts, drawn.ends, nullptr);
        const std::vector<double> expected =
            skip ? std::vector<double>{1334.5, 1434.5, 1534.5}
                 : std::vector<double>{1234.5, 1334.5, 1434.5, 1534.5};
        EXPECT_EQ(pvsdTickValues(wd, view, false), expected) << skip;
        style->close();
    }
}

TEST_F(ProfileViewStyleDraw, MinorTicksLeaveTheMajorPositionsToTheMajors) {
    tqheadless::ScopedDocument doc;
    struct Case {
        bool majorsShown;
        int minorTicks, minorTexts, minorGrids;
    };
    // 100 to 130 by 2.5: 13 minor values, 4 of them on majors (no skip).
    for (const Case& c : {Case{true, 9, 9, 9}, Case{false, 13, 13, 13}}) {
        PvsdStyle* style = addStyle();
        std::initializer_list<int> minors = {pvsdAt(kLeftAxis, kMinorTick),
                                             pvsdAt(kLeftAxis, kMinorText),
                                             pvsdAt(kLeftAxis, kMinorGrid)};
        if (c.majorsShown)
            pvsdShowOnly(*style, {pvsdAt(kLeftAxis, kMinorTick), pvsdAt(kLeftAxis, kMinorText),
                                  pvsdAt(kLeftAxis, kMinorGrid), pvsdAt(kLeftAxis, kMajorTick)});
        else
            pvsdShowOnly(*style, minors);
        style->axeLeft().skipFirstTick = false;
        // The default minor format is empty, so a text is set here for the minor labels to have
        // something to show.
        style->axeLeft().minorTextFormat = L"м";
        TqDbProfileView view;
        view.setStyleId(styleId);
        view.setStationElevation(0, 100, 400, 130);
        RecordingWorldDraw wd;
        PvsdDrawn drawn;
        style->drawAxeLeft(&wd, &view, drawn.marker, drawn.starts, drawn.ends, nullptr);
        int shortTicks = 0, longTicks = 0, grids = 0;
        for (const RecordedPrimitive& p : wd.ofKind(RecordedPrimitive::Kind::kPolyline)) {
            const double length = p.points[0].distanceTo(p.points[1]);
            // The length tells the kinds apart: 1.6 is a minor tick, 2.5 a major one, and a grid
            // line crosses the whole view.
            if (std::fabs(length - 1.6) < 1e-9)
                ++shortTicks;
            else if (std::fabs(length - 2.5) < 1e-9)
                ++longTicks;
            else
                ++grids;
        }
        EXPECT_EQ(shortTicks, c.minorTicks);
        EXPECT_EQ(longTicks, c.majorsShown ? 4 : 0);
        EXPECT_EQ(grids, c.minorGrids);
        // Major texts are hidden in both cases, so every recorded text belongs to a minor value.
        EXPECT_EQ(static_cast<int>(wd.texts().size()), c.minorTexts);
        style->close();
    }
}

// The multiline texts an axis draws, as the system's recorder keeps them.
std::vector<ZcDbMText*> pvsdTexts(TqGiWorldDraw& recorder) {
    ZcDbVoidPtrArray entities;
    recorder.entityArray(entities);
    std::vector<ZcDbMText*> texts;
    for (void* p : entities)
        if (auto* text = ZcDbMText::cast(static_cast<ZcDbEntity*>(p))) texts.push_back(text);
    return texts;
}

// The captured entities belong to no database, so the test deletes them. Run once per recorder,
// after the last look at the texts.
void pvsdDeleteCaptured(TqGiWorldDraw& recorder) {
    ZcDbVoidPtrArray entities;
    recorder.entityArray(entities);
    for (void* p : entities) delete static_cast<ZcDbEntity*>(p);
}

TEST_F(ProfileViewStyleDraw, TickTextsStandHalfATickAndOneOffTheAxis) {
    tqheadless::ScopedDocument doc;
    PvsdStyle* style = addStyle();
    pvsdShowOnly(*style, {pvsdAt(kLeftAxis, kMajorText), pvsdAt(kBottomAxis, kMajorText)});
    // A size other than the default 2.5 shows that the distance follows the tick: 4 / 2 + 1 = 3 on
    // the left, against 2.5 / 2 + 1 = 2.25 at the bottom.
    style->axeLeft().majorTickSize = 4.0;
    TqDbProfileView view;
    view.setStyleId(styleId);
    view.setStationElevation(0, 100, 200, 130);
    TqGiWorldDraw recorder;
    PvsdDrawn drawn;
    pvsdDrawAxis(*style, kLeftAxis, recorder, view, drawn);
    pvsdDrawAxis(*style, kBottomAxis, recorder, view, drawn);
    const std::vector<ZcDbMText*> texts = pvsdTexts(recorder);
    // Left: 110, 120, 130 (the first skipped); bottom: 0, 100, 200.
    ASSERT_EQ(texts.size(), 6u);
    const double leftX = view.acadLeftAxe().startPoint().x;
    for (int i = 0; i < 3; ++i) {
        const ZcGePoint3d at = texts[i]->location();
        EXPECT_NEAR(at.x, leftX - 3.0, 1e-9);
        EXPECT_NEAR(at.y, view.transToAcad(0, 110 + 10 * i, false).y, 1e-9);
        EXPECT_EQ(texts[i]->attachment(), ZcDbMText::kMiddleRight);
    }
    const double bottomY = view.acadBottomAxe().startPoint().y;
    for (int i = 3; i < 6; ++i) {
        const ZcGePoint3d at = texts[i]->location();
        EXPECT_NEAR(at.y, bottomY - 2.25, 1e-9);
        EXPECT_NEAR(at.x, view.transToAcad(100 * (i - 3), 0, false).x, 1e-9);
        EXPECT_EQ(texts[i]->attachment(), ZcDbMText::kTopCenter);
    }
    // Texts are not counted lines, so the marker has not moved.
    EXPECT_EQ(drawn.marker, 1);
    pvsdDeleteCaptured(recorder);
    style->close();
}

TEST_F(ProfileViewStyleDraw, AReversedViewKeepsTheEndStationOnTheLeft) {
    tqheadless::ScopedDocument doc;
    PvsdStyle* style = addStyle(true);
    pvsdShowOnly(*style, {pvsdAt(kLeftAxis, kMajorTick), pvsdAt(kLeftAxis, kLine)});
    // The view opens its style for read to learn the direction.
    style->close();
    ASSERT_EQ(zcdbOpenObject(style, styleId, ZcDb::kForRead), Zcad::eOk);
    TqDbProfileView view;
    view.setStyleId(styleId);
    view.setStationElevation(0, 100, 400, 130);
    ASSERT_TRUE(view.isGraphReversed());
    RecordingWorldDraw wd;
    PvsdDrawn drawn;
    style->drawAxeLeft(&wd, &view, drawn.marker, drawn.starts, drawn.ends, nullptr);
    const std::vector<RecordedPrimitive> lines = wd.ofKind(RecordedPrimitive::Kind::kPolyline);
    // One axis line and the ticks at 110, 120 and 130; the tick at 100 is skipped by default.
    ASSERT_EQ(lines.size(), 4u);
    const double leftX = view.transToAcad(400, 100, false).x;
    EXPECT_NEAR(leftX, view.acadLeftAxe().startPoint().x, 1e-9);
    EXPECT_LT(leftX, view.transToAcad(0, 100, false).x);
    // The axis line is vertical and the ticks are centred on it, so the middle in x is the same
    // for both kinds.
    for (const RecordedPrimitive& p : lines)
        EXPECT_NEAR((p.points[0].x + p.points[1].x) / 2.0, leftX, 1e-9);
    style->close();
}

TEST_F(ProfileViewStyleDraw, AxisTitlesStandWhereTheirPositionSays) {
    tqheadless::ScopedDocument doc;
    PvsdStyle* style = addStyle();
    pvsdShowOnly(*style, {pvsdAt(kLeftAxis, kTitle)});
    TqDbProfileView view;
    view.setStyleId(styleId);
    // Moves the axis away from the drawing's origin. Without this, an anchor at the axis and one
    // at (0, 0) could not be told apart so clearly.
    view.setPosition(ZcGePoint3d(50, 20, 0));
    view.setStationElevation(0, 100, 200, 130);
    const ZcGeLineSeg2d axis = view.acadLeftAxe();
    struct Case {
        std::uint8_t position;
        PvsdP2 anchor;
    };
    // Position 0 is the lower end of the axis, 1 its middle and 2 its upper end. A value outside
    // these, like 3, leaves the anchor at the origin, and the offsets are still added.
    const Case cases[] = {{0, axis.startPoint()},
                          {1, axis.startPoint() + (axis.endPoint() - axis.startPoint()) / 2.0},
                          {2, axis.endPoint()},
                          {3, PvsdP2(0, 0)}};
    for (const Case& c : cases) {
        style->axeLeft().titlePosition = c.position;
        style->axeLeft().titleOffsetX = -15.0;
        style->axeLeft().titleOffsetY = 4.0;
        TqGiWorldDraw recorder;
        PvsdDrawn drawn;
        pvsdDrawAxis(*style, kLeftAxis, recorder, view, drawn);
        const std::vector<ZcDbMText*> texts = pvsdTexts(recorder);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NEAR(texts[0]->location().x, c.anchor.x - 15.0, 1e-9) << int(c.position);
        EXPECT_NEAR(texts[0]->location().y, c.anchor.y + 4.0, 1e-9) << int(c.position);
        // The title of a vertical axis runs upwards along it.
        EXPECT_TRUE(texts[0]->direction().isEqualTo(ZcGeVector3d::kYAxis));
        EXPECT_EQ(texts[0]->attachment(), ZcDbMText::kBottomCenter);
        pvsdDeleteCaptured(recorder);
    }
    style->close();
}

// Every component shown, an alignment open for the points: the counter, the
// lists and the marked lines agree, and only lines are counted.
TEST_F(ProfileViewStyleDraw, CountedLinesNumberTheListsOneToOne) {
    // The alignment is opened before drawView and closed after it, because the point lines need
    // its plan while they are drawn.
    tqheadless::ScopedDocument doc;
    PvsdStyle* style = addStyle();
    for (int i = 0; i < style->displayStyle2dCount(); ++i)
        style->displayStyle2dAt(i)->setVisible(true);
    style->axeLeft().minorTextFormat = L"м";
    TqDbProfileView view;
    view.setStyleId(styleId);
    view.setAlignmentId(addAlignment());
    view.setStationElevation(0, 100, 200, 130);
    ASSERT_EQ(TqMtProfile::openAlignmentView(&view), 1);
    RecordingWorldDraw wd;
    PvsdDrawn drawn;
    style->drawViewTitle(&wd, &view, drawn.marker);
    // The title comes first and draws a border of four lines, yet the count stays at 1: its lines
    // are not among the numbered ones.
    EXPECT_EQ(drawn.marker, 1);
    style->drawView(&wd, &view, drawn.marker, drawn.starts, drawn.ends, nullptr);
    TqMtProfile::closeAlignmentView();

    // Numbering starts at 1, so the last marker given out is marker - 1.
    const int counted = drawn.marker - 1;
    ASSERT_EQ(drawn.starts.length(), counted);
    ASSERT_EQ(drawn.ends.length(), counted);
    int marked = 0, pointLines = 0;
    for (const RecordedPrimitive& p : wd.ofKind(RecordedPrimitive::Kind::kPolyline)) {
        // Leaves out lines without a number from this run, such as the title's border.
        if (p.marker < 1 || p.marker >= drawn.marker) continue;
        ++marked;
        // Marker 1 belongs to index 0 of both lists, and the direction of each line has to agree
        // as well.
        const int at = static_cast<int>(p.marker) - 1;
        EXPECT_EQ(PvsdP2(p.points[0].x, p.points[0].y), drawn.starts[at]);
        EXPECT_EQ(PvsdP2(p.points[1].x, p.points[1].y), drawn.ends[at]);
        // The curve's end (station 100 + 25 pi) is a joint of the plan and
        // no tick station: a full-height line there is its point line.
        const ZcGePoint2d a = view.transToStEl(p.points[0], false);
        const ZcGePoint2d b = view.transToStEl(p.points[1], false);
        if (std::fabs(a.x - (100.0 + 25.0 * std::numbers::pi)) < 1e-6 &&
            std::fabs(b.x - a.x) < 1e-9 && std::fabs(a.y - 100.0) < 1e-9 &&
            std::fabs(b.y - 130.0) < 1e-9)
            ++pointLines;
    }
    EXPECT_EQ(marked, counted);
    EXPECT_EQ(pointLines, 1);
    // Four axis lines, the ticks and grids of four axes and the point lines.
    EXPECT_GT(counted, 4 + 2 * 3);
    EXPECT_FALSE(wd.texts().empty());
    // The tangent and the curve of the alignment give one hatched region each.
    EXPECT_GE(wd.count(RecordedPrimitive::Kind::kPolygon), 2u);
    style->close();
}

TEST_F(ProfileViewStyleDraw, DraggingDrawsTheAxisLinesAndTheTitleOnly) {
    tqheadless::ScopedDocument doc;
    PvsdStyle* style = addStyle();
    // With everything visible, whatever is left out below is left out because of the dragging.
    for (int i = 0; i < style->displayStyle2dCount(); ++i)
        style->displayStyle2dAt(i)->setVisible(true);
    TqDbProfileView view;
    view.setStyleId(styleId);
    view.setStationElevation(0, 100, 200, 130);
    RecordingWorldDraw wd;
    wd.setDragging(true);
    PvsdDrawn drawn;
    style->drawViewTitle(&wd, &view, drawn.marker);
    const size_t titleParts = wd.primitives().size();
    // Four border lines and at least one part for the text.
    EXPECT_GE(titleParts, 5u);
    style->drawView(&wd, &view, drawn.marker, drawn.starts, drawn.ends, nullptr);
    // Four counted lines, one per axis, bring the marker from 1 to 5, and nothing else is added.
    EXPECT_EQ(drawn.marker, 5);
    EXPECT_EQ(wd.primitives().size(), titleParts + 4);
    // Not a plan view: the view draws nothing, its title still does.
    RecordingWorldDraw shaded;
    // This kind of regeneration makes drawView return with the marker and the lists untouched.
    shaded.setRegenType(kZcGiHideOrShadeCommand);
    PvsdDrawn none;
    style->drawView(&shaded, &view, none.marker, none.starts, none.ends, nullptr);
    EXPECT_TRUE(shaded.primitives().empty());
    EXPECT_EQ(none.marker, 1);
    style->drawViewTitle(&shaded, &view, none.marker);
    EXPECT_FALSE(shaded.primitives().empty());
    style->close();
}

TEST_F(ProfileViewStyleDraw, GridLinesAreClippedByTheOutlineExceptInAPreview) {
    tqheadless::ScopedDocument doc;
    PvsdStyle* style = addStyle();
    pvsdShowOnly(*style, {pvsdAt(kLeftAxis, kMajorGrid), pvsdAt(kLeftAxis, kLine),
                          pvsdAt(kTopAxis, kMajorGrid)});
    // Only the horizontal setting is turned on. The grid of the top axis, whose lines are
    // vertical, thereby serves as the control.
    style->setClipHorizontalGrid(true);
    TqDbProfileView view;
    view.setStyleId(styleId);
    view.setStationElevation(0, 100, 200, 130);
    ZcGePoint2dArray outline;
    // A triangle rather than a rectangle, so the clip found on a line cannot be confused with the
    // view's frame.
    for (const PvsdP2& p : {PvsdP2(0, 0), PvsdP2(80, 30), PvsdP2(200, 10)}) outline.append(p);
    ZcGePolyline2d clipOutline(outline);
    for (bool preview : {false, true}) {
        TqGsViewer::sm_nDrawPreviewCount = preview ? 1 : 0;
        RecordingWorldDraw wd;
        PvsdDrawn drawn;
        style->drawView(&wd, &view, drawn.marker, drawn.starts, drawn.ends, &clipOutline);
        int clipped = 0, plain = 0;
        for (const RecordedPrimitive& p : wd.ofKind(RecordedPrimitive::Kind::kPolyline)) {
            // The length above 10 keeps short horizontal marks from passing as grid lines.
            const bool horizontal = std::fabs(p.points[0].y - p.points[1].y) < 1e-9 &&
                                    p.points[0].distanceTo(p.points[1]) > 10.0;
            if (p.clip.empty()) {
                ++plain;
                continue;
            }
            ++clipped;
            // Only the left axis's grid (constant elevation) clips, by the outline.
            EXPECT_TRUE(horizontal);
            ASSERT_EQ(p.clip.size(), 3u);
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(PvsdP2(p.clip[i].x, p.clip[i].y), outline[i]) << i;
        }
        // Grid at 110, 120, 130; the top axis's grid at 100 and 200 stays whole.
        EXPECT_EQ(clipped, preview ? 0 : 3) << preview;
        // The 1 is the axis line, followed by three vertical grid lines of the top axis. In a
        // preview the three horizontal ones join them unclipped, which gives 7 instead of 4.
        EXPECT_EQ(plain, preview ? 1 + 3 + 3 : 1 + 3) << preview;
    }
    style->close();
}

TEST_F(ProfileViewStyleDraw, RegionsAreHatchedInsideTheFrame) {
    tqheadless::ScopedDocument doc;
    PvsdStyle* style = addStyle();
    // Positions 35 and 36 are the tangent and the curve region.
    pvsdShowOnly(*style, {35, 36});
    TqDbProfileView view;
    view.setStyleId(styleId);
    // Starts at station 50, in the middle of the tangent, so that its region has to begin outside
    // the view.
    view.setStationElevation(50, 100, 400, 130);
    // The round without an alignment comes second, so it also shows that nothing of the first
    // one's plan is drawn again.
    for (bool withAlignment : {true, false}) {
        if (withAlignment)
            view.setAlignmentId(addAlignment());
        else
            view.setAlignmentId(ZcDbObjectId());
        RecordingWorldDraw wd;
        PvsdDrawn drawn;
        style->drawView(&wd, &view, drawn.marker, drawn.starts, drawn.ends, nullptr);
        // Hatches, like texts, take no number.
        EXPECT_EQ(drawn.marker, 1);
        const std::vector<RecordedPrimitive> hatches = wd.ofKind(RecordedPrimitive::Kind::kPolygon);
        if (!withAlignment) {
            EXPECT_TRUE(hatches.empty());
            continue;
        }
        ASSERT_EQ(hatches.size(), 2u);
        const ZcGeLineSeg2d left = view.acadLeftAxe(), right = view.acadRightAxe();
        // The corners go up the left axis and down the right one. The hatches keep their full
        // length and rely on this clip to end at the frame.
        const PvsdP2 frame[4] = {left.startPoint(), left.endPoint(), right.endPoint(),
                                 right.startPoint()};
        for (const RecordedPrimitive& h : hatches) {
            ASSERT_EQ(h.clip.size(), 4u);
            for (int i = 0; i < 4; ++i) EXPECT_EQ(PvsdP2(h.clip[i].x, h.clip[i].y), frame[i]);
        }
        // The tangent's region starts before the view: it reaches back to station 0.
        double minX = 1e300;
        for (const ZcGePoint3d& p : hatches[0].points) minX = std::min(minX, p.x);
        EXPECT_NEAR(minX, view.transToAcad(0, 100, false).x, 1e-9);
    }
    style->close();
}

TEST_F(ProfileViewStyleDraw, TheTitleBorderWidensTheTextExtentsByTheGap) {
    tqheadless::ScopedDocument doc;
    PvsdStyle* style = addStyle();
    // Position 1 is the border alone. Its size still comes from the text, although the text itself
    // is hidden.
    pvsdShowOnly(*style, {1});
    TqDbProfileView view;
    view.setStyleId(styleId);
    view.setStationElevation(0, 100, 200, 130);
    RecordingWorldDraw wd;
    // An arbitrary start other than 1, to show that the caller's count is passed through and not
    // reset.
    int marker = 3;
    style->drawViewTitle(&wd, &view, marker);
    EXPECT_EQ(marker, 3);
    const std::vector<RecordedPrimitive> sides = wd.ofKind(RecordedPrimitive::Kind::kPolyline);
    ASSERT_EQ(sides.size(), 4u);
    EXPECT_TRUE(wd.texts().empty());

    // Builds the title a second time from the style's defaults: height 5, bottom centre
    // attachment, 25 above the top centre of the view. If those defaults change, these numbers
    // must follow.
    ZcDbMText text;
    text.setTextStyle(style->titleTextStyle());
    text.setTextHeight(5.0);
    text.setAttachment(ZcDbMText::kBottomCenter);
    const PvsdP2 anchor = view.acadLocationPoint(TqSt::kAnchorTopCenter);
    text.setLocation(ZcGePoint3d(anchor.x, anchor.y + 25.0, 0));
    text.setContents(L"Окно профиля");
    ZcDbExtents extents;
    ASSERT_EQ(text.getGeomExtents(extents), Zcad::eOk);
    const double x0 = extents.minPoint().x - 3.75, x1 = extents.maxPoint().x + 3.75;
    const double y0 = extents.minPoint().y - 3.75, y1 = extents.maxPoint().y + 3.75;
    // The first corner is repeated at the end, so side i runs from corner i to corner i + 1
    // without a special case for the last one.
    const PvsdP2 corners[5] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(sides[i].points[0].x, corners[i].x, 1e-9) << i;
        EXPECT_NEAR(sides[i].points[0].y, corners[i].y, 1e-9) << i;
        EXPECT_NEAR(sides[i].points[1].x, corners[i + 1].x, 1e-9) << i;
        EXPECT_NEAR(sides[i].points[1].y, corners[i + 1].y, 1e-9) << i;
    }
    style->close();
}

TEST_F(ProfileViewStyleDraw, BadIntervalsDrawNoTicksOfTheirKind) {
    tqheadless::ScopedDocument doc;
    // Besides zero, negative and non-finite values, an interval far too small for the range is
    // refused: 1e-6 over 30 units would mean 30 million ticks.
    const double bad[] = {0.0, -10.0, std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity(), 1e-6};
    for (double interval : bad) {
        PvsdStyle* style = addStyle();
        pvsdShowOnly(*style, {pvsdAt(kLeftAxis, kMajorTick), pvsdAt(kLeftAxis, kMinorTick)});
        style->axeLeft().majorInterval = interval;
        TqDbProfileView view;
        view.setStyleId(styleId);
        view.setStationElevation(0, 100, 200, 130);
        RecordingWorldDraw wd;
        PvsdDrawn drawn;
        style->drawAxeLeft(&wd, &view, drawn.marker, drawn.starts, drawn.ends, nullptr);
        // The minors (2.5 from 102.5) are drawn all: no major took their places.
        EXPECT_EQ(drawn.marker - 1, 12) << interval;
        style->close();
    }
}

TEST_F(ProfileViewStyleDraw, FeaturesAnswerForTheViewBeingDrawnOnly) {
    TqStFeatureData data;
    PvsdStyle::connectToTitleData(data);
    ASSERT_EQ(data.valueCount(), 10);
    EXPECT_EQ(data.valueAt(0)->name(), L"Название окна профиля");
    EXPECT_EQ(data.valueAt(9)->name(), L"Верхняя отметка");
    EXPECT_EQ(data.featureGetValueFunc(), &PvsdStyle::layout_FeatureGetValue);
    // The same object is used again without clearing it. The count of 9 after 10 shows that each
    // connect call replaces the earlier values.
    PvsdStyle::connectToAxeTitleData(data);
    ASSERT_EQ(data.valueCount(), 9);
    EXPECT_EQ(data.valueAt(0)->name(), L"Диапазон пикетов");
    EXPECT_EQ(data.valueAt(3)->name(), L"Масштаб горизонтальный");
    PvsdStyle::connectToTickHorizontalData(data);
    ASSERT_EQ(data.valueCount(), 2);
    EXPECT_EQ(data.valueAt(0)->name(), L"Значение пикета");
    EXPECT_EQ(data.valueAt(1)->name(), L"Значение по оси абсцисс");
    PvsdStyle::connectToTickVerticalData(data);
    ASSERT_EQ(data.valueCount(), 2);
    EXPECT_EQ(data.valueAt(0)->name(), L"Значение отметки");

    TqDbProfileView view;
    // Scales are given in millimetres per metre here and reported as denominators: 1000 / 0.3
    // gives 3333 as a whole number, 1000 / 5 gives 200 and 1000 / 1 gives 1000.
    EXPECT_TRUE(view.setScale(0.3, 5.0, 1.0));
    view.setStationElevation(10, 100, 250, 130);
    // The data is static and shared by all styles, so the test fills in by hand what a drawing
    // call would otherwise provide.
    PvsdStyle::layout_data.view = &view;
    PvsdStyle::layout_data.tickValue = 120.0;
    PvsdStyle::layout_data.tickDistance = 10.0;
    struct Case {
        const wchar_t* name;
        VARTYPE type;
        double value;
    };
    const Case cases[] = {
        {L"Масштаб горизонтальный", VT_I4, 3333},
        {L"Масштаб вертикальный", VT_I4, 200},
        {L"Масштаб вертикальный грунтов", VT_I4, 1000},
        {L"Диапазон пикетов", VT_R8, 240},
        {L"Диапазон отметок", VT_R8, 30},
        {L"Нижняя отметка", VT_R8, 100},
        {L"Верхняя отметка", VT_R8, 130},
        {L"Значение отметки", VT_R8, 120},
        {L"Значение по оси ординат", VT_R8, 10},
    };
    for (const Case& c : cases) {
        COleVariant value;
        EXPECT_EQ(PvsdStyle::layout_FeatureGetValue(c.name, value, nullptr), 1);
        // The type is asserted before the value, since the next line reads a different member of
        // the variant for each type.
        ASSERT_EQ(value.vt, c.type) << c.name;
        EXPECT_EQ(c.type == VT_I4 ? double(value.lVal) : value.dblVal, c.value) << c.name;
    }
    COleVariant unknown;
    // Names are compared with regard to case. An unknown one still returns 1, and only the variant
    // left empty shows that there was no answer.
    EXPECT_EQ(PvsdStyle::layout_FeatureGetValue(L"масштаб горизонтальный", unknown, nullptr), 1);
    EXPECT_EQ(unknown.vt, VT_EMPTY);
    // The view is local to this test, so the static pointer is cleared before the part below
    // checks that drawing leaves none behind.
    PvsdStyle::layout_data.view = nullptr;

    // After drawing no view is kept: a later question sets nothing.
    {
        tqheadless::ScopedDocument doc;
        PvsdStyle style;
        RecordingWorldDraw wd;
        PvsdDrawn drawn;
        style.drawAxeLeft(&wd, &view, drawn.marker, drawn.starts, drawn.ends, nullptr);
        EXPECT_EQ(PvsdStyle::layout_data.view, nullptr);
        COleVariant later;
        // The same name gave 100 above while a view was set, so the empty result comes from the
        // cleared pointer and not from the name.
        EXPECT_EQ(PvsdStyle::layout_FeatureGetValue(L"Нижняя отметка", later, nullptr), 1);
        EXPECT_EQ(later.vt, VT_EMPTY);
    }
}

}  // namespace
