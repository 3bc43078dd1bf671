/*
 * Draws the profile view's vertical geometry band into a recording draw context and compares the
 * recorded lines, arcs and texts with stations and levels worked out by hand. Most tests go one
 * way: build a profile from PVIs, narrow the style to a few components, replace the label layouts
 * with marker texts, draw, then read the recording. The callback tests skip drawing and fill the
 * static VgStyle::layout_data themselves, since the layout callbacks take their context from
 * there. That static is shared by the whole process, so the fixture resets it before and after a
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "com/colevariant.h"
#include "profiletesting.h"
#include "support/drawingtesting.h"
#include "headless/recordingworlddraw.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandstylevg.h"
#include "tqprofileobjects/tqdbprofileviewstyle.h"
#include "tqprofileobjects/tqrsprofilepvi.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "zrx/db/zdbhostapplicationservices.h"

namespace {

using tqheadless::RecordedPrimitive;
using tqheadless::RecordingWorldDraw;
using VgStyle = TqDbProfileViewBandStyleVG;

// drawBand is handed only the bottom level. The top at -10 follows from the default band height of
// 10, on which the expected levels below also rest, such as kVgBottom + 7 for a crest symbol.
constexpr double kVgBottom = -20.0;
constexpr double kVgTop = -10.0;

// Gives a test its own database, view and recorder. The view is a plain member and not a database
// object; only a view style, where one is needed, goes into the database.
struct VgBandDraw : proftest::ProfileTest {
    void SetUp() override {
        proftest::ProfileTest::SetUp();
        // Remembered so that TearDown can put it back; otherwise the services would go on pointing
        // at a database that dies with the fixture.
        previous = zcdbHostApplicationServices()->workingDatabase();
        zcdbHostApplicationServices()->setWorkingDatabase(&database);
        VgStyle::layout_data = VgStyle::LayoutData();
        // With a horizontal scale of 1 and the view's start at x 0, a station from 0 to 400 equals
        // its x, so the tests compare x values with stations directly.
        view.setStationElevation(0, 90, 400, 120);
        EXPECT_TRUE(view.setScale(1, 5, 1));
    }
    void TearDown() override {
        // Callback tests leave pointers to their own local style and profile in this static. Those
        // locals are gone by now, so the pointers must not reach the next test.
        VgStyle::layout_data = VgStyle::LayoutData();
        zcdbHostApplicationServices()->setWorkingDatabase(previous);
    }
    // Turns the graph right to left. The direction belongs to the view style, which the view
    // refers to by id, so the style has to be in the database first.
    void reverse() {
        auto* style = new TqDbProfileViewStyle();
        style->setGraphDirection(TqPf::kGraphRightToLeft);
        view.setStyleId(tqtest::addObject(&database, style));
    }
    // Clears the recording first, so lines(), arcs() and the texts describe the latest draw alone.
    // The band range is the view's whole station range; a test that needs a narrower one calls
    // drawBand itself. Returns drawBand's own result.
    int draw(VgStyle& style, TqDbProfile* profile) {
        wd.clear();
        return style.drawBand(&wd, kVgBottom, &view, profile, view.startStation(),
                              view.endStation(), nullptr);
    }
    // Two-point lines drawn.
    std::vector<RecordedPrimitive> lines() const {
        // The split by point count works because a straight piece is recorded with exactly two
        // points. The result is a new vector in drawing order, so an index into it depends on the
        // order in which the style draws.
        std::vector<RecordedPrimitive> out;
        for (const RecordedPrimitive& p : wd.ofKind(RecordedPrimitive::Kind::kPolyline))
            if (p.points.size() == 2) out.push_back(p);
        return out;
    }
    // Sampled arcs (elliptical arcs come as many-point polylines).
    std::vector<RecordedPrimitive> arcs() const {
        std::vector<RecordedPrimitive> out;
        for (const RecordedPrimitive& p : wd.ofKind(RecordedPrimitive::Kind::kPolyline))
            if (p.points.size() > 2) out.push_back(p);
        return out;
    }

    // Declared ahead of the view and the recorder, so it is destroyed after them.
    ZcDbDatabase database;
    ZcDbDatabase* previous = nullptr;
    TqDbProfileView view;
    RecordingWorldDraw wd;
};

// Shows only the listed components of the band's own 3 to 26.
void vgShowOnly(VgStyle& style, std::initializer_list<int> shown) {
    // Starts at 3 and so leaves components 0 to 2 as the style has them. Components not listed are
    // switched off explicitly, whatever their default.
    for (int i = 3; i < VgStyle::kComponentCount; ++i)
        style.displayStyle2dAt(i)->setVisible(std::find(shown.begin(), shown.end(), i) !=
                                              shown.end());
}

// A layout of one plain text, so that the drawing shows which layout drew.
void vgMark(TqRsLabelLayout& layout, const wchar_t* text, unsigned anchor = 84) {
    // Without this the layout's default components would add texts of their own, and the tests
    // count on one text per layout.
    layout.removeAll();
    auto* component = new TqRsLabelEntityText(nullptr);
    component->setName(L"Метка");
    component->contents() = CString(text);
    component->anchorEntity() = CString(L"<ОБЪЕКТ>");
    component->anchorPoint() = anchor;
    // In a helper, a failed ASSERT returns from the helper alone; the calling test carries on and
    // only ends up marked as failed.
    ASSERT_TRUE(layout.append(component));
}

// Writes each layout's index as its text, so a recorded "3" says that layout 3 did the drawing.
void vgMarkAll(VgStyle& style) {
    for (int i = 0; i < VgStyle::kLayoutCount; ++i)
        vgMark(*style.layoutAt(i), std::to_wstring(i).c_str());
}

// Puts a parabola of the given projected length on one PVI, half of it to each side: length 40 at
// station 100 covers 80 to 120. calculate() comes after setCurve so that the profile's geometry
// takes the curve in. The checks are EXPECT because ASSERT does not compile in a function that
// returns a value.
std::unique_ptr<TqDbProfile> vgWithCurve(std::initializer_list<ZcGePoint2d> points, int pvi,
                                         double length) {
    auto profile = proftest::profileOf(points);
    EXPECT_TRUE(profile->pviAt(pvi)->setCurve(
        TqRsProfilePVI::kCurveParabolic, TqRsProfilePVI::kConditionLengthProjection, length, 0, 0));
    EXPECT_TRUE(profile->calculate());
    return profile;
}

// Reads the first two points unchecked, so pass only primitives from lines(). Both ends must lie
// at x; passing the line's own first x asks simply whether it is vertical.
bool vgVertical(const RecordedPrimitive& p, double x) {
    return std::fabs(p.points[0].x - x) < 1e-9 && std::fabs(p.points[1].x - x) < 1e-9;
}

TEST_F(VgBandDraw, ASuperimposedProfileDrawsNothing) {
    VgStyle style;
    auto profile = proftest::profileOf({{0, 100}, {200, 104}});
    // Two PVIs would otherwise give one tangent cell, so the type alone accounts for the 0 and the
    // empty recording.
    profile->setProfileType(TqPf::kProfileSuperimposed);
    EXPECT_EQ(draw(style, profile.get()), 0);
    EXPECT_TRUE(wd.primitives().empty());
}

TEST_F(VgBandDraw, TwoPVIsDrawOneTangentCellAndFewerNothing) {
    VgStyle style;
    vgMarkAll(style);
    // One cell from 50 to 250 that rises 4 over 200. Being uphill, its diagonal goes from the
    // lower left to the upper right corner.
    auto profile = proftest::profileOf({{50, 100}, {250, 104}});
    ASSERT_EQ(draw(style, profile.get()), 1);
    const auto drawn = lines();
    ASSERT_EQ(drawn.size(), 3u) << "two borders and the diagonal";
    // The indices rely on the drawing order: start border, end border, then diagonal.
    EXPECT_TRUE(vgVertical(drawn[0], 50));
    EXPECT_TRUE(vgVertical(drawn[1], 250));
    EXPECT_EQ(drawn[2].points[0], ZcGePoint3d(50, kVgBottom, 0));
    EXPECT_EQ(drawn[2].points[1], ZcGePoint3d(250, kVgTop, 0));
    // Layout 0 labels a rising tangent.
    EXPECT_EQ(wd.texts(), (std::vector<std::wstring>{L"0"}));
    EXPECT_EQ(VgStyle::layout_data.profile, nullptr) << "no borrowed profile after drawing";
    EXPECT_EQ(VgStyle::layout_data.view, nullptr);

    // One PVI makes no cell, yet the result is still 1: an empty band counts as drawn, unlike the
    // superimposed profile, which gives 0.
    auto single = proftest::profileOf({{50, 100}});
    ASSERT_EQ(draw(style, single.get()), 1);
    EXPECT_TRUE(wd.primitives().empty());
}

TEST_F(VgBandDraw, AGradeIsRoundedToThePrecisionBeforeItIsClassified) {
    VgStyle style;
    vgShowOnly(style, {4, 5, 6});
    // The grade is 0.004 / 100 = 0.00004. At the default precision it rounds to zero, so the cell
    // gets a level line instead of a diagonal.
    auto profile = proftest::profileOf({{0, 100}, {100, 100.004}});
    draw(style, profile.get());
    ASSERT_EQ(lines().size(), 1u);
    // The shift is a fraction of the band height, hence the factor 10.
    const double level = kVgBottom + 10.0 * style.graphTangentShift();
    EXPECT_EQ(lines()[0].points[0], ZcGePoint3d(0, level, 0));
    EXPECT_EQ(lines()[0].points[1], ZcGePoint3d(100, level, 0));
    // A precision of -1 switches rounding off. The same 0.00004 now counts as uphill, and the line
    // ends at the band's top.
    style.setGradePrecision(-1);
    draw(style, profile.get());
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0].points[1], ZcGePoint3d(100, kVgTop, 0)) << "unrounded it rises";
}

TEST_F(VgBandDraw, CurvesHiddenLetTangentsRunFromPVIToPVI) {
    VgStyle style;
    // Borders and curve symbols only; with the tangent diagonals hidden, a vertical line can only
    // be a border.
    vgShowOnly(style, {3, 7, 8});
    auto profile = vgWithCurve({{0, 100}, {100, 104}, {200, 100}}, 1, 40);
    draw(style, profile.get());
    // Cells 0-80 and 120-200 and the curve 80-120, each with its borders.
    std::vector<double> borders;
    for (const auto& p : lines())
        if (vgVertical(p, p.points[0].x)) borders.push_back(p.points[0].x);
    std::sort(borders.begin(), borders.end());
    // 80 and 120 come twice because neighbouring elements each draw their own border there.
    // Sorting makes the check independent of the drawing order.
    EXPECT_EQ(borders, (std::vector<double>{0, 80, 80, 120, 120, 200}));
    const std::size_t withCurves = lines().size() + arcs().size();

    style.setCurveVisibility(false);
    draw(style, profile.get());
    borders.clear();
    // No filter for vertical lines here: with the curves off and the diagonals hidden, the borders
    // are the only lines left.
    for (const auto& p : lines()) borders.push_back(p.points[0].x);
    std::sort(borders.begin(), borders.end());
    // The cells now meet at the PVI itself, 0-100 and 100-200, instead of stopping at the curve's
    // ends.
    EXPECT_EQ(borders, (std::vector<double>{0, 100, 100, 200}));
    EXPECT_TRUE(arcs().empty());
    EXPECT_LT(lines().size(), withCurves);
}

// A cell or a curve is drawn, and labelled, only where the view and the
// band's range hold both its ends; one that either cuts is left out whole.
// The crest of 80 to 120 between the cells 0-80 and 120-200.
TEST_F(VgBandDraw, AnElementWithAnEndOutsideTheViewOrRangeIsLeftOut) {
    struct Case {
        double viewFrom, viewTo, bandFrom, bandTo;
        std::vector<double> borders;
    };
    // For view and band 0-100, the cell 0-80 fits, but the curve ends at 120 and the next cell at
    // 200, so {0, 80} remains. The range 90-110 lies wholly inside the curve and holds no
    // element's two ends, so nothing is drawn. The last three rows keep the view whole and narrow
    // the band alone.
    const Case cases[] = {
        {0, 200, 0, 200, {0, 80, 80, 120, 120, 200}},
        {0, 120, 0, 120, {0, 80, 80, 120}},
        {0, 100, 0, 100, {0, 80}},
        {100, 200, 100, 200, {120, 200}},
        {50, 150, 50, 150, {80, 120}},
        {85, 200, 85, 200, {120, 200}},
        {90, 110, 90, 110, {}},
        {0, 200, 0, 100, {0, 80}},
        {0, 200, 60, 200, {80, 120, 120, 200}},
        {0, 200, 100, 200, {120, 200}},
    };
    VgStyle style;
    // The borders and every label; no diagonal or symbol.
    vgShowOnly(style, {3, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23});
    vgMarkAll(style);
    auto profile = vgWithCurve({{0, 100}, {100, 104}, {200, 100}}, 1, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.viewFrom << "-" << c.viewTo << ", band "
                                        << c.bandFrom << "-" << c.bandTo);
        view.setStationElevation(c.viewFrom, 90, c.viewTo, 120);
        // Cleared by hand, since the fixture's draw() would pass the view's full range instead of
        // the case's band range.
        wd.clear();
        ASSERT_EQ(
            style.drawBand(&wd, kVgBottom, &view, profile.get(), c.bandFrom, c.bandTo, nullptr), 1);
        // The borders' stations (the view starts at x 0, a unit a metre).
        std::vector<double> borders;
        // Adding viewFrom turns x back into a station: in the view 100-200 the border of station
        // 120 is drawn at x 20.
        for (const auto& p : lines())
            if (vgVertical(p, p.points[0].x)) borders.push_back(p.points[0].x + c.viewFrom);
        std::sort(borders.begin(), borders.end());
        EXPECT_EQ(borders, c.borders);
        // One label per element drawn, none for those left out.
        EXPECT_EQ(wd.texts().size(), c.borders.size() / 2);
        for (const auto& t : wd.ofKind(RecordedPrimitive::Kind::kText)) {
            // Guards front() and back() below, which are undefined on an empty vector.
            ASSERT_FALSE(c.borders.empty());
            EXPECT_GE(t.center.x + c.viewFrom, c.borders.front() - 1e-9);
            EXPECT_LE(t.center.x + c.viewFrom, c.borders.back() + 1e-9);
        }
    }
}

TEST_F(VgBandDraw, InAReversedViewAnUphillDiagonalRunsFromLowerRightToUpperLeft) {
    reverse();
    VgStyle style;
    vgShowOnly(style, {4});
    // Station 100 now has the larger x. The line still starts at the lower station, so it starts
    // at the right, and at the bottom because the grade rises.
    auto profile = proftest::profileOf({{100, 100}, {300, 104}});
    draw(style, profile.get());
    ASSERT_EQ(lines().size(), 1u);
    const RecordedPrimitive diagonal = lines()[0];
    EXPECT_GT(diagonal.points[0].x, diagonal.points[1].x);
    EXPECT_EQ(diagonal.points[0].y, kVgBottom);
    EXPECT_EQ(diagonal.points[1].y, kVgTop);
}

TEST_F(VgBandDraw, TheDrawLabelModeChoosesTheCurveLayout) {
    VgStyle style;
    vgShowOnly(style, {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23});
    vgMarkAll(style);
    // Grades 0.00001 and -0.00001: a crest whose grades round to zero.
    auto flat = vgWithCurve({{0, 100}, {100, 100.001}, {200, 100}}, 1, 50);
    auto sharp = vgWithCurve({{0, 100}, {100, 103}, {200, 100}}, 1, 50);
    // The grades are -0.03 and then 0.02, so the profile bends upwards and the curve is a sag.
    auto sag = vgWithCurve({{0, 100}, {100, 97}, {200, 99}}, 1, 50);
    draw(style, flat.get());
    // In the default mode only crest or sag counts: both crests take layout 3 whatever their
    // grades, and the sag takes 4.
    EXPECT_EQ(wd.texts(), (std::vector<std::wstring>{L"3"}));
    draw(style, sharp.get());
    EXPECT_EQ(wd.texts(), (std::vector<std::wstring>{L"3"}));
    draw(style, sag.get());
    EXPECT_EQ(wd.texts(), (std::vector<std::wstring>{L"4"}));
    // This mode chooses by the signs of the two grades as well, so the two crests that shared
    // layout 3 now part into 8 and 5.
    style.setDrawLabelMode(TqPf::kBandDrawLabelMode1);
    draw(style, flat.get());
    EXPECT_EQ(wd.texts(), (std::vector<std::wstring>{L"8"})) << "crest ( 0 - )";
    draw(style, sharp.get());
    EXPECT_EQ(wd.texts(), (std::vector<std::wstring>{L"5"})) << "crest ( + - )";
    draw(style, sag.get());
    EXPECT_EQ(wd.texts(), (std::vector<std::wstring>{L"10"})) << "sag ( - + )";
}

TEST_F(VgBandDraw, ANarrowCrestIsAHalfEllipseAndAWideOneItsPolyline) {
    VgStyle style;
    vgShowOnly(style, {7});
    // The curve covers 95 to 105. Two sloping sides of about 8.34 each would need some 16.7 units,
    // more than the 10 there are, so the small form is drawn.
    auto narrow = vgWithCurve({{0, 100}, {100, 102}, {200, 100}}, 1, 10);
    draw(style, narrow.get());
    ASSERT_EQ(arcs().size(), 1u);
    EXPECT_TRUE(lines().empty());
    // Seeds far outside the drawing, so the first point replaces all three.
    double lo = 1e9, hi = -1e9, top = -1e9;
    // Copied on purpose: arcs() returns a temporary, and a loop straight over arcs()[0].points
    // would read a vector already destroyed.
    const auto symbol = arcs()[0].points;
    for (const ZcGePoint3d& p : symbol) {
        lo = std::min(lo, p.x);
        hi = std::max(hi, p.x);
        top = std::max(top, p.y);
    }
    EXPECT_NEAR(lo, 95.0, 1e-9);
    EXPECT_NEAR(hi, 105.0, 1e-9);
    EXPECT_NEAR(top, kVgBottom + 7.0, 1e-6);

    // 60 wide: E-A-B-F with A dx = 7 / tan 40° inwards.
    auto wide = vgWithCurve({{0, 100}, {100, 102}, {200, 100}}, 1, 60);
    draw(style, wide.get());
    // Up, across and down: from (70, bottom) to 7 above the bottom at about 78.34, level to the
    // far side, then down to (130, bottom).
    ASSERT_EQ(lines().size(), 3u);
    EXPECT_TRUE(arcs().empty());
    const double dx = 7.0 / std::tan(40.0 * 3.14159265358979323846 / 180.0);
    EXPECT_NEAR(dx, 8.34, 0.005);
    EXPECT_NEAR(lines()[0].points[0].x, 70.0, 1e-9);
    EXPECT_NEAR(lines()[0].points[1].x, 70.0 + dx, 1e-9);
    EXPECT_NEAR(lines()[0].points[1].y, kVgBottom + 7.0, 1e-9);
    EXPECT_NEAR(lines()[2].points[1].x, 130.0, 1e-9);
    EXPECT_NEAR(lines()[2].points[1].y, kVgBottom, 1e-9);
}

TEST_F(VgBandDraw, ADegenerateSymbolAngleDrawsNothingInfinite) {
    auto wide = vgWithCurve({{0, 100}, {100, 102}, {200, 100}}, 1, 60);
    // The side's run is 7 / tan(angle). At 0 that divides by zero, at a right angle the run
    // shrinks to almost nothing, and at 2.0 the tangent is negative and the run would point
    // outwards. Each of the three must fall back to the small form.
    for (double angle : {0.0, 1.5707963267948966, 2.0}) {
        VgStyle style;
        vgShowOnly(style, {7});
        style.setGraphCurveAngle(angle);
        draw(style, wide.get());
        for (const RecordedPrimitive& p : wd.primitives())
            for (const ZcGePoint3d& q : p.points)
                EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y)) << angle;
        EXPECT_EQ(arcs().size(), 1u) << "the small form: " << angle;
    }
}

TEST_F(VgBandDraw, TheSplitFormEndsAtTheFarLevel) {
    VgStyle style;
    vgShowOnly(style, {7});
    style.setGraphCurveSplitSameSign(true);
    // Both grades falling: G-A-B-F, G on the sag's top level.
    auto falling = vgWithCurve({{0, 110}, {100, 108}, {200, 100}}, 1, 80);
    draw(style, falling.get());
    // Split, the symbol starts at the band's top at station 60 and has three pieces.
    ASSERT_EQ(lines().size(), 3u);
    EXPECT_NEAR(lines()[0].points[0].y, kVgTop, 1e-9);
    EXPECT_NEAR(lines()[0].points[0].x, 60.0, 1e-9);
    style.setGraphCurveSplitSameSign(false);
    draw(style, falling.get());
    // Without the split it has one piece fewer and starts at the crest's own level, 7 above the
    // bottom.
    ASSERT_EQ(lines().size(), 2u) << "K-B-F";
    EXPECT_NEAR(lines()[0].points[0].y, kVgBottom + 7.0, 1e-9);
}

TEST_F(VgBandDraw, TheCallbacksAnswerFromTheElementBeingDrawn) {
    VgStyle style;
    auto profile = vgWithCurve({{0, 100}, {100, 104}, {200, 100}}, 1, 40);
    // Filled by hand with what the callbacks read. They take no element argument, so the profile,
    // pviIndex and elementKind set here decide what they answer for.
    VgStyle::LayoutData& d = VgStyle::layout_data;
    d.view = &view;
    d.style = &style;
    d.profile = profile.get();
    d.pviIndex = 1;
    d.bandBottomY = kVgBottom;
    d.bandTopY = kVgTop;
    d.elementKind = VgStyle::kElementCrest;
    ZcGePoint2d at;
    // The result 1 means answered and 0 means there is no such point. Location 1091 of this crest
    // lies over the PVI, at the symbol's upper level.
    ASSERT_EQ(VgStyle::layout_FeatureGetLocation(1091, at, nullptr), 1);
    EXPECT_NEAR(at.x, 100.0, 1e-9);
    EXPECT_NEAR(at.y, kVgBottom + 7.0, 1e-9);
    // The first 80 is a location code, the 80.0 below a station: the curve's start, 100 - 40 / 2.
    // That the numbers match is chance.
    ASSERT_EQ(VgStyle::layout_FeatureGetLocation(80, at, nullptr), 1);
    EXPECT_NEAR(at.x, 80.0, 1e-9);
    EXPECT_EQ(at.y, kVgTop);
    // Grades of 0.04 and -0.04 put the highest point at station 100, inside the curve.
    ASSERT_EQ(VgStyle::layout_FeatureGetLocation(89, at, nullptr), 1) << "the crest's top";
    EXPECT_EQ(VgStyle::layout_FeatureGetLocation(79, at, nullptr), 0);
    ZcGeVector2d direction;
    EXPECT_EQ(VgStyle::layout_FeatureGetDirectionOnLocation(direction, 1091), 0);

    COleVariant value;
    // Values are looked up by their Russian names, so these strings must match the style's
    // exactly.
    ASSERT_EQ(VgStyle::layout_FeatureGetValue(L"Тип кривой", value, nullptr), 1);
    EXPECT_EQ(CString(value.bstrVal), L"Парабола");
    ASSERT_EQ(VgStyle::layout_FeatureGetValue(L"Входной уклон", value, nullptr), 1);
    EXPECT_NEAR(value.dblVal, 0.04, 1e-9);
    ASSERT_EQ(VgStyle::layout_FeatureGetValue(L"Выходной уклон", value, nullptr), 1);
    EXPECT_NEAR(value.dblVal, -0.04, 1e-9) << "signed";
    // The number counts from one, so pviIndex 1 answers 2.
    ASSERT_EQ(VgStyle::layout_FeatureGetValue(L"Номер точки перелома", value, nullptr), 1);
    EXPECT_EQ(value.intVal, 2);
    EXPECT_EQ(VgStyle::layout_FeatureGetValue(L"Тангенс", value, nullptr), 0)
        << "a parabola has no circular tangent";

    // The same profile, now asked about the cell after PVI 1, which falls at -0.04. The tangent's
    // grade comes without its sign, unlike the curve's grades above.
    d.elementKind = VgStyle::kElementTangentAfter;
    ASSERT_EQ(VgStyle::layout_FeatureGetValue(L"Уклон", value, nullptr), 1);
    EXPECT_NEAR(value.dblVal, 0.04, 1e-9) << "a falling grade as its magnitude";
    EXPECT_EQ(VgStyle::layout_FeatureGetLocation(89, at, nullptr), 0) << "tangents have none";

    // Without a curve the curve values fail.
    auto plain = proftest::profileOf({{0, 100}, {100, 104}, {200, 100}});
    d.profile = plain.get();
    d.elementKind = VgStyle::kElementCrest;
    EXPECT_EQ(VgStyle::layout_FeatureGetValue(L"Радиус кривой", value, nullptr), 0);
    ASSERT_EQ(VgStyle::layout_FeatureGetValue(L"Тип кривой", value, nullptr), 1);
    EXPECT_EQ(CString(value.bstrVal), L"Нет кривой");
    // With no profile set the callbacks must return 0 instead of following the null pointer.
    d.profile = nullptr;
    EXPECT_EQ(VgStyle::layout_FeatureGetValue(L"Уклон", value, nullptr), 0);
    EXPECT_EQ(VgStyle::layout_FeatureGetLocation(80, at, nullptr), 0);
}

TEST_F(VgBandDraw, ACurveWithoutItsExtremumHasNoLocation89) {
    VgStyle style;
    VgStyle::LayoutData& d = VgStyle::layout_data;
    d.view = &view;
    d.style = &style;
    d.pviIndex = 1;
    d.bandBottomY = kVgBottom;
    d.bandTopY = kVgTop;
    d.elementKind = VgStyle::kElementSag;
    // Both grades rising: the curve's lowest point lies outside it.
    auto rising = vgWithCurve({{0, 100}, {100, 103}, {200, 110}}, 1, 40);
    d.profile = rising.get();
    ZcGePoint2d at;
    EXPECT_EQ(VgStyle::layout_FeatureGetLocation(89, at, nullptr), 0);
    // The start point does not need the extremum and is still answered.
    EXPECT_EQ(VgStyle::layout_FeatureGetLocation(1090, at, nullptr), 1);
    EXPECT_NEAR(at.y, kVgBottom + 10 * style.graphCurveSagShiftMiddle(), 1e-9)
        << "a sag between rising grades starts at its middle level";
}

TEST_F(VgBandDraw, InAReversedViewATangentStartsAtTheRightOfItsCell) {
    reverse();
    VgStyle style;
    auto profile = proftest::profileOf({{0, 100}, {100, 104}, {200, 100}});
    VgStyle::LayoutData& d = VgStyle::layout_data;
    d.view = &view;
    d.style = &style;
    d.profile = profile.get();
    d.pviIndex = 1;
    d.bandBottomY = kVgBottom;
    d.bandTopY = kVgTop;
    // Set by hand as well: no band is drawn here, so nothing derives it from the view's style.
    d.graphReversed = true;
    d.elementKind = VgStyle::kElementTangentBefore;
    ZcGePoint2d start, middle, end;
    // 80, 81 and 82 are the start, middle and end of the cell before PVI 1, stations 0 to 100.
    // They follow the stations and not the x axis, so the start has the larger x.
    ASSERT_EQ(VgStyle::layout_FeatureGetLocation(80, start, nullptr), 1);
    ASSERT_EQ(VgStyle::layout_FeatureGetLocation(81, middle, nullptr), 1);
    ASSERT_EQ(VgStyle::layout_FeatureGetLocation(82, end, nullptr), 1);
    EXPECT_GT(start.x, end.x) << "station 0 lies at the right";
    EXPECT_NEAR(middle.x, (start.x + end.x) / 2.0, 1e-9);
    bool mirrored = false;
    d.useNegateOffset = true;
    EXPECT_EQ(VgStyle::layout_FeatureGetIsGraphReversed(mirrored), 1);
    EXPECT_TRUE(mirrored);
}

TEST_F(VgBandDraw, TheProjectFormDrawsTheEndLineOnlyAfterTheLastPVI) {
    VgStyle style;
    style.setUseProjectGraphic(true);
    auto profile = proftest::profileOf({{0, 100}, {100, 104}, {200, 100}});
    ASSERT_EQ(draw(style, profile.get()), 1);
    std::vector<double> verticals;
    for (const auto& p : lines())
        if (vgVertical(p, p.points[0].x)) verticals.push_back(p.points[0].x);
    // Each tangent draws the line at its start and the last one also draws its end, so 100 comes
    // once; the ordinary form would give 0, 100, 100, 200.
    EXPECT_EQ(verticals, (std::vector<double>{0, 100, 200}));
    // The three project components are hidden in the editor, not in drawing.
    const auto texts = wd.texts();
    // Two tangents with three texts each. The components' visibility is left at its defaults on
    // purpose, to show that it does not hold these texts back.
    EXPECT_EQ(texts.size(), 6u) << "grade, length and station per tangent";
}

TEST_F(VgBandDraw, TheProjectFormMarksACurveBetweenItsEnds) {
    VgStyle style;
    style.setUseProjectGraphic(true);
    vgShowOnly(style, {26});
    auto profile = vgWithCurve({{0, 100}, {100, 104}, {200, 100}}, 1, 40);
    ASSERT_EQ(draw(style, profile.get()), 1);
    // Curve 80-120: its start line, M0-M1 at mid-height 4 in from each end,
    // and, for a summit inside, lines from the lower corners.
    bool middle = false, fromLower = false;
    // Flags instead of indices, so the check does not depend on the order of the lines.
    for (const auto& p : lines()) {
        // The middle line runs from 80 + 4 = 84 to 120 - 4 = 116 at y -20 + 5 = -15.
        if (std::fabs(p.points[0].x - 84) < 1e-9 && std::fabs(p.points[1].x - 116) < 1e-9 &&
            std::fabs(p.points[0].y - (kVgBottom + 5)) < 1e-9)
            middle = true;
        if (p.points[0] == ZcGePoint3d(80, kVgBottom, 0) && std::fabs(p.points[1].x - 84) < 1e-9)
            fromLower = true;
    }
    EXPECT_TRUE(middle);
    EXPECT_TRUE(fromLower);
    // Only the curve texts (component 26): radius and length.
    EXPECT_EQ(wd.texts().size(), 2u);
}

}  // namespace
