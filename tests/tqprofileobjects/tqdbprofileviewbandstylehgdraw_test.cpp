/*
 * Draws a profile view's alignment band into a recording sink and checks the recorded lines, arcs,
 * polylines and texts against positions worked out from the plan's geometry. A test builds an
 * alignment element by element, has it cached as the band's alignment, sets the style and then
 * draws; the later helpers sort the recorded primitives by shape. The first group covers the
 * projected graphic, the second the diagram, where two tests skip the whole-band draw and fill the
 * static layout data by hand before calling single steps. The cached alignment, the layout data
 * and the working database outlive a test, so the fixture sets them up and clears them around each
 * one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "profiletesting.h"
#include "support/drawingtesting.h"
#include "headless/recordingworlddraw.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqmathematics/tqgespiral.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandstylehg.h"
#include "tqprofileobjects/tqdbprofileviewstyle.h"
#include "tqprofileobjects/tqmtprofile.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbopen.h"

namespace {

using tqheadless::RecordedPrimitive;
using tqheadless::RecordingWorldDraw;
using HgStyle = TqDbProfileViewBandStyleHG;
using HgP2 = ZcGePoint2d;

// With the band height of 25 that the tests count on, the band runs from y -40 to -15 and its
// middle line lies at -27.5.
constexpr double kHgBottom = -40.0;

// Reaches the diagram steps the class keeps protected.
struct HgDrawOpen : TqDbProfileViewBandStyleHG {
    using TqDbProfileViewBandStyleHG::calculateGrahpSegment;
    using TqDbProfileViewBandStyleHG::drawFullBandGrahp;
};

// Builds a plan element by element from the origin heading east.
struct HgPlanBuilder {
    // Entities are still read through their pointers after being appended, so append has to leave
    // the object alive.
    TqRsAlignmentPlan* plan;
    HgP2 at{0.0, 0.0};
    double heading = 0.0;

    // The heading is in radians, counterclockwise from the x axis: 0 gives (1, 0).
    ZcGeVector2d direction() const { return {std::cos(heading), std::sin(heading)}; }
    void straight(double length) {
        const HgP2 to = at + direction() * length;
        plan->append(new TqRsPlanEntityTangent(at, to));
        at = to;
    }
    // A right-hand curve of radius 100 between two spirals of 50.
    void spiralCurveSpiral(double turn) {
        // The radius of 1e20 stands for the straight end, so the curvature grows from practically
        // nothing to that of radius 100. The way out swaps the two radii.
        auto* in = new TqRsPlanEntitySpiral(at, 1e20, heading, 100.0, 50.0, 0);
        plan->append(in);
        // The end of a spiral has no simple closed form, so position and heading are read back
        // from the entity. The next element then starts exactly where this one stops, in the same
        // direction.
        at = in->endPoint();
        heading = in->endDirection();
        // The centre lies to the right of the heading: at heading 0 the offset is (0, -1) * 100,
        // straight below the start.
        const HgP2 centre = at + ZcGeVector2d(std::sin(heading), -std::cos(heading)) * 100.0;
        // Rotating the radius vector by a negative angle runs clockwise, which makes the turn
        // right-handed. The length is 100 * turn, so a turn of 0.5 gives a curve of 50.
        auto* curve =
            new TqRsPlanEntityCurve(at, centre, centre + (at - centre).rotateBy(-turn), 1);
        plan->append(curve);
        at = curve->endPoint();
        heading = curve->endDirection();
        auto* out = new TqRsPlanEntitySpiral(TqGeSpiral(at, direction(), 100.0, 1e20, 50.0, 0));
        plan->append(out);
        at = out->endPoint();
        heading = out->endDirection();
    }
    // A left-hand curve of the radius and length.
    void leftCurve(double radius, double length) {
        // Here the centre is on the left: at heading 0 the offset is (0, 1) * radius.
        const HgP2 c = at + ZcGeVector2d(-std::sin(heading), std::cos(heading)) * radius;
        // A quarter turn back from the heading is the direction from the centre to the start
        // point. The sweep is length / radius, so 60 on a radius of 100 runs 0.6 radians
        // counterclockwise.
        const double from = heading - std::numbers::pi / 2.0, to = from + length / radius;
        ZcDbArc arc(ZcGePoint3d(c.x, c.y, 0.0), radius, from, to);
        plan->append(new TqRsPlanEntityCurve(&arc));
        at = c + ZcGeVector2d(std::cos(to), std::sin(to)) * radius;
        heading += length / radius;
    }
    // An angle point: the next straight turns by the angle.
    void turn(double angle) { heading += angle; }
};

// The fixture for all the tests here. A test calls useAlignment before draw or plan, since both
// work from the cached alignment.
struct HgBandDraw : proftest::ProfileTest {
    void SetUp() override {
        proftest::ProfileTest::SetUp();
        previous = zcdbHostApplicationServices()->workingDatabase();
        zcdbHostApplicationServices()->setWorkingDatabase(&database);
        // The layout data is static, so values left by an earlier test in the same process would
        // otherwise leak into this one.
        HgStyle::layout_data = HgStyle::LayoutData();
        // The tests compare x with plain stations, 100 for station 100, so the range starting at 0
        // and the scale below must keep the two equal.
        view.setStationElevation(0, 90, 500, 120);
        EXPECT_TRUE(view.setScale(1, 5, 1));
    }
    void TearDown() override {
        // The cached alignment is an object of this fixture's database, so it is let go here,
        // before the members are destroyed.
        TqMtProfile::closeAlignmentBandHG();
        HgStyle::layout_data = HgStyle::LayoutData();
        zcdbHostApplicationServices()->setWorkingDatabase(previous);
    }
    void reverse() {
        auto* style = new TqDbProfileViewStyle();
        style->setGraphDirection(TqPf::kGraphRightToLeft);
        view.setStyleId(tqtest::addObject(&database, style));
    }
    // The alignment of the builder's plan, cached as the band's.
    template <class Build>
    void useAlignment(Build&& build) {
        // The plan is filled before the alignment joins the database, then the alignment is
        // reopened by its id for reading. A second call within a test is meant to replace the
        // first alignment, which the curve text test counts on.
        auto* alignment = new TqDbAlignment();
        HgPlanBuilder builder{&alignment->plan()};
        build(builder);
        const ZcDbObjectId id = tqtest::addToModelSpace(&database, alignment);
        TqDbAlignment* open = nullptr;
        // A failed ASSERT leaves only this helper, not the calling test, which would then go on
        // without the new alignment.
        ASSERT_EQ(zcdbOpenObject(open, id, ZcDb::kForRead), Zcad::eOk);
        // The opened pointer is handed over and not closed here; closeAlignmentBandHG in TearDown
        // ends its use.
        TqMtProfile::openAlignmentBandHG(open);
    }
    // Dereferences the cached alignment without a check, so useAlignment must have succeeded
    // first.
    const TqRsAlignmentPlan& plan() const { return TqMtProfile::alignmentBandHG()->plan(); }
    // Clears the recorder first, so what is read afterwards comes from this draw alone. Results a
    // test wants to compare across draws have to be copied before the next call.
    int draw(HgStyle& style, double from = 0, double to = 500) {
        wd.clear();
        return style.drawBand(&wd, kHgBottom, &view, nullptr, nullptr, from, to, nullptr);
    }
    // A polyline of exactly two points counts as a straight line. The order of drawing is kept,
    // and some tests index by it.
    std::vector<RecordedPrimitive> lines() const {
        std::vector<RecordedPrimitive> out;
        for (const RecordedPrimitive& p : wd.ofKind(RecordedPrimitive::Kind::kPolyline))
            if (p.points.size() == 2) out.push_back(p);
        return out;
    }
    // Polylines of more than two points are the curved shapes, such as ellipse parts, that reach
    // the recorder as point lists.
    std::vector<RecordedPrimitive> sampled() const {
        std::vector<RecordedPrimitive> out;
        for (const RecordedPrimitive& p : wd.ofKind(RecordedPrimitive::Kind::kPolyline))
            if (p.points.size() > 2) out.push_back(p);
        return out;
    }
    // The x of vertical lines spanning the whole band.
    std::vector<double> ticks(const HgStyle& style) const {
        // The height is compared as an absolute value, so a tick may be drawn up or down.
        // Duplicates stay: two elements that meet at 150 give 150 twice, and the tests count on
        // that.
        std::vector<double> xs;
        for (const RecordedPrimitive& p : lines())
            if (p.points[0].x == p.points[1].x &&
                std::fabs(std::fabs(p.points[1].y - p.points[0].y) - style.height()) < 1e-9)
                xs.push_back(p.points[0].x);
        std::sort(xs.begin(), xs.end());
        return xs;
    }

    // Declared first and so destroyed last, after the view and the recorder that are declared
    // below it.
    ZcDbDatabase database;
    ZcDbDatabase* previous = nullptr;
    TqDbProfileView view;
    RecordingWorldDraw wd;
};

// Sets each component from 3 on to visible or hidden, so a call fully replaces the choice of the
// previous one. Components 0 to 2 are left as they are.
void hgShowOnly(HgStyle& style, std::initializer_list<int> shown) {
    for (int i = 3; i < HgStyle::kComponentCount; ++i)
        style.displayStyle2dAt(i)->setVisible(std::find(shown.begin(), shown.end(), i) !=
                                              shown.end());
}

// Replaces whatever the layout held with one fixed text, so that a recorded text tells which
// layout produced it.
void hgMark(TqRsLabelLayout& layout, const wchar_t* text) {
    layout.removeAll();
    auto* component = new TqRsLabelEntityText(nullptr);
    component->setName(L"Метка");
    component->contents() = CString(text);
    component->anchorEntity() = CString(L"<ОБЪЕКТ>");
    component->anchorPoint() = 84u;
    ASSERT_TRUE(layout.append(component));
}

// Each layout's text is its own index: a drawn "9" means that layout 9 was used.
void hgMarkAll(HgStyle& style) {
    for (int i = 0; i < HgStyle::kLayoutCount; ++i) {
        hgMark(*style.layoutAt(i), std::to_wstring(i).c_str());
        // The combinations anchor to their parts: the first spiral's middle.
        if (i >= 9 && i <= 12)
            static_cast<TqRsLabelEntityText*>(style.layoutAt(i)->at(0))->anchorPoint() = 111u;
    }
}

// Counts whole-string matches only, so "1" does not match "13".
int hgCount(const std::vector<std::wstring>& texts, const std::wstring& text) {
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}

// Searching backwards from position 0 can only match at the very start. The callers check the lead
// of a label this way and leave the figures after it open.
bool hgStartsWith(const std::vector<std::wstring>& texts, const std::wstring& prefix) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::wstring& t) { return t.rfind(prefix, 0) == 0; });
}

// Tangent 100, spiral 50, curve 50, spiral 50, tangent 100.
void hgTSCST(HgPlanBuilder& b) {
    b.straight(100);
    // The turn of 0.5 on radius 100 gives the curve its 50, so the elements meet at 100, 150, 200
    // and 250 and the plan ends at 350.
    b.spiralCurveSpiral(0.5);
    b.straight(100);
}

// ---- Projection

TEST_F(HgBandDraw, TheProjectionBumpsOverTheCurveAndBracketsTheSpirals) {
    useAlignment(hgTSCST);
    HgStyle style;
    style.setUseProjectGraphic(true);
    ASSERT_EQ(draw(style), 1);
    // Half the band height of 25 above the bottom, which is -27.5.
    const double yMid = kHgBottom + 12.5;
    // Mid-height lines: the tangents and both spirals.
    std::vector<std::pair<double, double>> mid;
    for (const auto& p : lines())
        if (p.points[0].y == yMid && p.points[1].y == yMid)
            mid.emplace_back(p.points[0].x, p.points[1].x);
    // The four come in drawing order: tangent, first spiral, last spiral, tangent. The curve adds
    // none, because its bump leaves the middle line.
    ASSERT_EQ(mid.size(), 4u);
    EXPECT_NEAR(mid[0].second, 100, 1e-6);
    EXPECT_NEAR(mid[1].first, 100, 1e-6);
    EXPECT_NEAR(mid[1].second, 150, 1e-6);
    EXPECT_NEAR(mid[2].first, 200, 1e-6);
    // The bump: two quarter circles of H/4 and a top over the curve only.
    const auto arcs = wd.ofKind(RecordedPrimitive::Kind::kArc);
    // A quarter of the height is 25 / 4 = 6.25, so the centres stand that far inside the curve's
    // ends, at 156.25 and 193.75, and the flat top joins them.
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_NEAR(arcs[0].center.x, 150 + 6.25, 1e-6);
    EXPECT_NEAR(arcs[1].center.x, 200 - 6.25, 1e-6);
    EXPECT_NEAR(arcs[0].radius, 6.25, 1e-9);
    // The curve turns right, so the top lies above the middle line, at -27.5 + 6.25 = -21.25.
    bool top = false;
    for (const auto& p : lines())
        if (std::fabs(p.points[0].y - (yMid + 6.25)) < 1e-9 &&
            std::fabs(p.points[0].x - 156.25) < 1e-6 && std::fabs(p.points[1].x - 193.75) < 1e-6)
            top = true;
    EXPECT_TRUE(top);
    // The bracket under the spiral zone from 100 to 250.
    const double y3 = yMid - 3 * 25.0 / 8;
    bool bracket = false;
    for (const auto& p : lines())
        if (p.points[0].y == y3 && p.points[1].y == y3 && std::fabs(p.points[0].x - 100) < 1e-6 &&
            std::fabs(p.points[1].x - 250) < 1e-6)
            bracket = true;
    EXPECT_TRUE(bracket);
    const auto texts = wd.texts();
    EXPECT_TRUE(hgStartsWith(texts, L" L1- ")) << "the first spiral's length";
    EXPECT_TRUE(hgStartsWith(texts, L" L2- ")) << "the last spiral's length";
    EXPECT_TRUE(hgStartsWith(texts, L" 100")) << "the first spiral's start";
    EXPECT_TRUE(hgStartsWith(texts, L" 250")) << "the last spiral's end";
    EXPECT_TRUE(hgStartsWith(texts, L" У- ")) << "the curve data on one line";
}

TEST_F(HgBandDraw, ASpiralBetweenTwoCurvesIsSharedAndLabelledAtItsMiddle) {
    useAlignment([](HgPlanBuilder& b) {
        b.straight(100);
        // A right-hand curve of radius 100 over 50, a spiral of 40 on to
        // radius 200, a right-hand curve of radius 200 over 60.
        const HgP2 c1 = b.at + ZcGeVector2d(std::sin(b.heading), -std::cos(b.heading)) * 100.0;
        // Half a radian on radius 100 is 50 long, so after the straight of 100 the spiral begins
        // at station 150.
        auto* first = new TqRsPlanEntityCurve(b.at, c1, c1 + (b.at - c1).rotateBy(-0.5), 1);
        b.plan->append(first);
        b.at = first->endPoint();
        b.heading = first->endDirection();
        auto* spiral =
            new TqRsPlanEntitySpiral(TqGeSpiral(b.at, b.direction(), 100.0, 200.0, 40.0, 0));
        b.plan->append(spiral);
        b.at = spiral->endPoint();
        b.heading = spiral->endDirection();
        const HgP2 c2 = b.at + ZcGeVector2d(std::sin(b.heading), -std::cos(b.heading)) * 200.0;
        auto* second = new TqRsPlanEntityCurve(b.at, c2, c2 + (b.at - c2).rotateBy(-0.3), 1);
        b.plan->append(second);
        b.at = second->endPoint();
        b.heading = second->endDirection();
        b.straight(100);
    });
    ASSERT_EQ(plan().count(), 5);
    ASSERT_EQ(plan().at(2)->type(), TqSt::kPlanEntitySpiral);
    // The length is read back from the plan, so the expected middle follows the entity itself.
    // With a length of 40 it falls at 170.
    const double spiralLength = plan().at(2)->length();
    HgStyle style;
    style.setUseProjectGraphic(true);
    hgShowOnly(style, {27, 28, 31});
    ASSERT_EQ(draw(style), 1);
    // No mid-height line over the spiral: only the two tangents'.
    const double yMid = kHgBottom + 12.5;
    int midLines = 0;
    for (const auto& p : lines())
        if (p.points[0].y == yMid && p.points[1].y == yMid) ++midLines;
    EXPECT_EQ(midLines, 2);
    // Each bump takes half the spiral: the first ends, the second starts, at
    // its middle.
    const auto arcs = wd.ofKind(RecordedPrimitive::Kind::kArc);
    // Two arcs for each curve, in drawing order: 0 and 1 belong to the first bump, 2 and 3 to the
    // second.
    ASSERT_EQ(arcs.size(), 4u);
    const double middle = 150 + spiralLength / 2;
    // A closing arc has its centre one radius before the bump's end and an opening arc one radius
    // after its start, hence +6.25 and -6.25 to get back to the shared point.
    EXPECT_NEAR(arcs[1].center.x + 6.25, middle, 1e-6);
    EXPECT_NEAR(arcs[2].center.x - 6.25, middle, 1e-6);
    EXPECT_TRUE(hgStartsWith(wd.texts(), L"L- ")) << "its own length text";
}

// Two quarter circles of 6.25 need a width of 12.5. This curve is only 10 wide, so a single
// sampled shape takes the place of arcs and top.
TEST_F(HgBandDraw, ANarrowBumpIsAHalfEllipse) {
    useAlignment([](HgPlanBuilder& b) {
        b.straight(100);
        b.leftCurve(100, 10);
        b.straight(100);
    });
    HgStyle style;
    style.setUseProjectGraphic(true);
    hgShowOnly(style, {28});
    ASSERT_EQ(draw(style), 1);
    EXPECT_TRUE(wd.ofKind(RecordedPrimitive::Kind::kArc).empty());
    const auto bumps = sampled();
    ASSERT_EQ(bumps.size(), 1u);
    // The bounds start reversed, so the first point replaces them whatever its value.
    double lo = 1e9, hi = -1e9, top = -1e9;
    const auto bump = bumps[0].points;
    for (const auto& q : bump) {
        lo = std::min(lo, q.x);
        hi = std::max(hi, q.x);
        top = std::max(top, q.y);
    }
    EXPECT_NEAR(lo, 100, 1e-6);
    EXPECT_NEAR(hi, 110, 1e-6);
    double low = 1e9;
    for (const auto& q : bump) low = std::min(low, q.y);
    // A left turn goes down, so the highest points are the ends on the middle line at -27.5 and
    // the lowest is at -33.75.
    EXPECT_NEAR(top, kHgBottom + 12.5, 1e-6);
    EXPECT_NEAR(low, kHgBottom + 12.5 - 6.25, 1e-6) << "a left turn bumps down by H/4";
}

// Takes one text through each fallback in turn: full height, reduced on one line, split into four
// lines, left out. Each stage uses the height measured in the one before, so their order matters.
TEST_F(HgBandDraw, ACurveTextShrinksThenBreaksThenGoes) {
    useAlignment([](HgPlanBuilder& b) {
        b.straight(100);
        b.leftCurve(100, 60);
        b.straight(100);
    });
    HgStyle style;
    style.setUseProjectGraphic(true);
    hgShowOnly(style, {30});
    draw(style);
    ASSERT_EQ(wd.ofKind(RecordedPrimitive::Kind::kText).size(), 1u);
    const double full = wd.ofKind(RecordedPrimitive::Kind::kText)[0].height;
    EXPECT_EQ(full, style.projCurveTextHeight()) << "it fits 60 wide";
    // Narrower: reduced in one line.
    style.setProjMinTextHeight(0.01);
    useAlignment([](HgPlanBuilder& b) {
        b.straight(100);
        b.leftCurve(100, 12);
        b.straight(100);
    });
    draw(style);
    // Kept as a copy, because the next draw clears the recorder and the later stages still need
    // this height.
    const auto reduced = wd.ofKind(RecordedPrimitive::Kind::kText);
    ASSERT_EQ(reduced.size(), 1u);
    EXPECT_LT(reduced[0].height, full);
    EXPECT_TRUE(hgStartsWith(wd.texts(), L" У- ")) << "still on one line";
    // With a floor above the reduced one-line height: four lines, each
    // without its leading blanks.
    style.setProjMinTextHeight(reduced[0].height * 1.01);
    draw(style);
    ASSERT_FALSE(wd.texts().empty());
    // The lead here has no blank before it, unlike the one-line form checked above, and that is
    // how the two are told apart.
    EXPECT_EQ(wd.texts()[0].rfind(L"У- ", 0), 0u) << "set in four lines";
    EXPECT_GT(wd.ofKind(RecordedPrimitive::Kind::kText)[0].height, reduced[0].height);
    // With a floor no fit reaches: nothing.
    style.setProjMinTextHeight(5.0);
    draw(style);
    EXPECT_TRUE(wd.ofKind(RecordedPrimitive::Kind::kText).empty());
}

TEST_F(HgBandDraw, NothingBeyondStationToIsDrawn) {
    useAlignment(hgTSCST);
    HgStyle style;
    style.setUseProjectGraphic(true);
    hgShowOnly(style, {27, 28});
    // Station 120 lies inside the first spiral, which runs from 100 to 150, so the spiral is cut
    // and the curve from 150 on is not reached. That is why no arcs may appear.
    ASSERT_EQ(draw(style, 0, 120), 1);
    for (const auto& p : wd.primitives())
        for (const auto& q : p.points) EXPECT_LE(q.x, 120 + 1e-6);
    EXPECT_TRUE(wd.ofKind(RecordedPrimitive::Kind::kArc).empty());
    HgStyle empty;
    empty.setUseProjectGraphic(true);
    const TqRsAlignmentPlan none;
    // drawBandProj is called directly with a plan of no elements, so the recorder has to be
    // cleared by hand. The result 0 reports that nothing was drawn.
    wd.clear();
    EXPECT_EQ(empty.drawBandProj(&wd, kHgBottom, &view, none, 0, 500), 0);
}

// ---- Diagram

TEST_F(HgBandDraw, ZeroWidthTangentsAreLeftOutButSpiralsKeepTheirTicks) {
    useAlignment(hgTSCST);
    HgStyle style;
    style.setDrawLabelMode(TqPf::kBandDrawLabelMode1);
    hgShowOnly(style, {3, 4, 5, 6});
    ASSERT_EQ(draw(style, 100, 500), 1);
    // The first tangent ends at 100: clamped to nothing, it is skipped.
    EXPECT_EQ(ticks(style), (std::vector<double>{100, 150, 150, 200, 200, 250, 250, 350}));
    ASSERT_EQ(draw(style, 150, 500), 1);
    // The entry spiral ends at 150: of no width, it still gets its ticks.
    EXPECT_EQ(ticks(style), (std::vector<double>{150, 150, 150, 200, 200, 250, 250, 350}));
    ASSERT_EQ(draw(style, 50, 500), 1);
    EXPECT_EQ(ticks(style).front(), 50) << "drawn from X(stationFrom)";
}

// Every element's label stands where its layout puts it, at the middle of
// the element's part in the view, also where it crosses the view's side,
// where the view's end cuts the element short or where it meets the label
// beside it: none is moved or left out.
TEST_F(HgBandDraw, EveryLabelStandsWhereItsLayoutPutsIt) {
    // The straights and curves are laid out from station 0. The first case ends exactly at the
    // view's end, 490 + 5 + 5 = 500, the second runs on to 550.
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> legs;  // a straight, then a left curve of (R, L)
        double last;                                  // the closing straight
    };
    const Case cases[] = {
        // A curve and a straight of 5 before the view's end, their wide
        // labels over each other and across the side.
        {"short ones at the side", {{490, 5}}, 5},
        // A curve of 50 from 480, which the view's end at 500 cuts.
        {"a curve the view cuts", {{480, 50}}, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useAlignment([&](HgPlanBuilder& b) {
            for (const auto& [straight, curve] : c.legs) {
                b.straight(straight);
                b.leftCurve(100, curve);
            }
            b.straight(c.last);
        });
        HgStyle style;
        hgShowOnly(style, {7, 9, 12});
        // The markers are long on purpose: the cut curve's label is centred at 490, so its text
        // has to be wider than 20 to pass x 500.
        for (int i = 0; i < HgStyle::kLayoutCount; ++i)
            hgMark(*style.layoutAt(i), (std::to_wstring(i) + L" wide label text").c_str());
        ASSERT_EQ(draw(style), 1);
        // The middles of the elements' parts in the view.
        std::vector<double> wanted;
        const TqRsAlignmentPlan& p = plan();
        double at = 0.0;
        for (int i = 0; i < p.count(); ++i) {
            const double from = at, to = at + p.at(i)->length();
            // Moved on before the skip below, so that an element outside the view still counts
            // towards the stations after it.
            at = to;
            // In the first case the wanted middles are 245, 492.5 and 497.5. In the second the
            // curve from 480 to 530 is cut at 500 and gives 490, and the straight from 530 on is
            // skipped.
            if (from > 500.0 || to < 0.0) continue;
            wanted.push_back((view.transToAcad(std::max(from, 0.0), 0, false).x +
                              view.transToAcad(std::min(to, 500.0), 0, false).x) /
                             2.0);
        }
        const std::vector<RecordedPrimitive> texts = wd.ofKind(RecordedPrimitive::Kind::kText);
        std::vector<double> middles;
        for (const RecordedPrimitive& t : texts)
            middles.push_back(t.center.x + t.direction.x * t.width / 2.0);
        // Labels need not be drawn in station order, while the wanted middles already ascend, so
        // sorting lets the two be compared pair by pair.
        std::sort(middles.begin(), middles.end());
        ASSERT_EQ(middles.size(), wanted.size());
        for (std::size_t i = 0; i < wanted.size(); ++i) EXPECT_NEAR(middles[i], wanted[i], 1e-6);
        // The labels run past the view's right side.
        const RecordedPrimitive& last = texts.back();
        EXPECT_GT(last.center.x + last.width, view.transToAcad(500, 0, false).x);
    }
}

// The component a style names for an element's kind is the one that draws
// that element's label, in either label mode, and its graph component the
// one that draws its line: each element of a tangent, spiral, curve,
// spiral, tangent is labelled, and its line drawn, with that component
// alone shown.
TEST_F(HgBandDraw, EachElementKindIsDrawnByTheComponentsTheStyleNames) {
    useAlignment(hgTSCST);
    // Parallel arrays: entry i of each describes the same element, with its start and end given as
    // stations.
    ZcArray<int> kinds, indexes;
    ZcArray<double> starts, ends;
    ASSERT_TRUE(TqMtProfile::getAlignmentBandHG_Elements(kinds, starts, ends, indexes));
    ASSERT_EQ(kinds.length(), 5);
    for (const auto mode : {TqPf::kBandDrawLabelMode0, TqPf::kBandDrawLabelMode1}) {
        SCOPED_TRACE(static_cast<int>(mode));
        HgStyle style;
        style.setDrawLabelMode(mode);
        hgMarkAll(style);
        for (int i = 0; i < kinds.length(); ++i) {
            SCOPED_TRACE(i);
            const double left = view.transToAcad(starts[i], 0, false).x;
            const double right = view.transToAcad(ends[i], 0, false).x;
            // Asked of the style after its mode is set, since the answer may depend on the mode.
            // graphComponent below is static and cannot.
            const int label = style.labelComponent(kinds[i]);
            ASSERT_GE(label, 0);
            hgShowOnly(style, {label});
            ASSERT_EQ(draw(style), 1);
            int inside = 0;
            for (const RecordedPrimitive& t : wd.ofKind(RecordedPrimitive::Kind::kText)) {
                const double middle = t.center.x + t.direction.x * t.width / 2.0;
                // Only a middle strictly between the element's ends counts, so a label that the
                // same component draws on another element does not pass for this one.
                inside += middle > left && middle < right;
            }
            EXPECT_GE(inside, 1) << "the label of kind " << kinds[i];
            hgShowOnly(style, {HgStyle::graphComponent(kinds[i])});
            ASSERT_EQ(draw(style), 1);
            // A line along most of the element.
            bool drawn = false;
            for (const RecordedPrimitive& p : wd.ofKind(RecordedPrimitive::Kind::kPolyline)) {
                double low = 1e300, high = -1e300;
                for (const ZcGePoint3d& q : p.points)
                    low = std::min(low, q.x), high = std::max(high, q.x);
                // Measures how far the polyline and the element overlap in x. For the first
                // tangent, 0 to 100, more than 50 is needed; a vertical tick has no width and so
                // never passes.
                drawn = drawn || std::min(high, right) - std::max(low, left) > (right - left) / 2;
            }
            EXPECT_TRUE(drawn) << "the line of kind " << kinds[i];
        }
    }
    // A kind that the style does not know gives -1 instead of a component index.
    EXPECT_EQ(HgStyle().labelComponent(9), -1);
    EXPECT_EQ(HgStyle::graphComponent(-1), -1);
}

// The plan has one curve and one kink, the turn of -0.3 between two straights. Switching off the
// curve's label must leave the kink's alone.
TEST_F(HgBandDraw, PILabelsFollowTheCurveSwitch) {
    useAlignment([](HgPlanBuilder& b) {
        b.straight(100);
        b.leftCurve(100, 50);
        b.straight(100);
        b.turn(-0.3);
        b.straight(100);
    });
    HgStyle style;
    style.setDrawLabelMode(TqPf::kBandDrawLabelMode1);
    hgShowOnly(style, {25, 26});
    hgMarkAll(style);
    ASSERT_EQ(draw(style), 1);
    const auto all = wd.texts();
    EXPECT_EQ(all.size(), 2u) << "the curve's PI and the angle point";
    style.setCurvePIVisibility(false);
    ASSERT_EQ(draw(style), 1);
    EXPECT_EQ(wd.texts(), (std::vector<std::wstring>{L"20"})) << "the right-hand angle point";
}

TEST_F(HgBandDraw, CombinationsHideTheirElementsWhenAskedAndCountWithoutElements) {
    useAlignment(hgTSCST);
    HgStyle style;
    style.setDrawLabelMode(TqPf::kBandDrawLabelMode1);
    hgShowOnly(style, {3, 16, 17});
    hgMarkAll(style);
    ASSERT_EQ(draw(style), 1);
    // The marker is the layout's index, so a single "9" shows that layout 9 was used, and used
    // once.
    EXPECT_EQ(hgCount(wd.texts(), L"9"), 1) << "the right-hand spiral-curve-spiral";
    // The elements 4 to 15 all hidden: the labels still come, and 1.
    EXPECT_EQ(ticks(style).size(), 0u);
    hgShowOnly(style, {3, 4, 16, 17});
    // Stays set for the rest of the test, so the draws below differ only in which components are
    // shown.
    style.setDrawComboOnly(true);
    ASSERT_EQ(draw(style), 1);
    // The spirals and the curve between 100 and 250 belong to the combination and give way to it,
    // leaving two ticks for each tangent.
    EXPECT_EQ(ticks(style), (std::vector<double>{0, 100, 250, 350})) << "only the tangents";
    hgShowOnly(style, {3, 4});
    ASSERT_EQ(draw(style), 1);
    // Five elements with two ticks each.
    EXPECT_EQ(ticks(style).size(), 10u) << "its combination hidden, the elements come back";
    hgShowOnly(style, {3, 4, 20});
    ASSERT_EQ(draw(style), 1);
    EXPECT_EQ(hgCount(wd.texts(), L"13"), 0) << "no compound curve here";
}

// Works on one segment with the layout data filled in by hand, so no alignment is needed. The
// band's top and bottom and the segment's ends must be set before each step is called.
TEST_F(HgBandDraw, RoundedCurvesTakeQuarterCirclesOrQuarterEllipses) {
    HgDrawOpen style;
    style.setGraphRoundCurve(true);
    HgStyle::LayoutData& d = HgStyle::layout_data;
    d.bandBottomY = kHgBottom;
    d.bandTopY = kHgBottom + 25;
    d.segmentStartX = 100;
    d.segmentEndX = 150;
    wd.clear();
    style.drawFullBandGrahp(&wd, TqMtProfile::kElementCurveRight, 0, 0);
    const auto arcs = wd.ofKind(RecordedPrimitive::Kind::kArc);
    ASSERT_EQ(arcs.size(), 2u);
    // The corners have a radius of 5, so the straight part runs from 105 to 145 at 5 above the
    // middle line.
    EXPECT_NEAR(arcs[0].radius, 5.0, 1e-9);
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_NEAR(lines()[0].points[0].x, 105, 1e-9);
    EXPECT_NEAR(lines()[0].points[1].x, 145, 1e-9);
    EXPECT_NEAR(lines()[0].points[0].y, kHgBottom + 12.5 + 5, 1e-9);
    // Works out the same straight part without a drawing sink and leaves it in the static layout
    // data, where d reads it.
    style.calculateGrahpSegment(TqMtProfile::kElementCurveRight, 0, 0);
    EXPECT_TRUE(d.graphSegmentValid);
    EXPECT_NEAR(d.graphSegment.startPoint().x, 105, 1e-9);

    // The segment is now 8 wide, less than the 10 that two corners of radius 5 need. Each corner
    // becomes a quarter ellipse 4 wide and 5 high, and they meet at 104.
    d.segmentEndX = 108;
    wd.clear();
    style.drawFullBandGrahp(&wd, TqMtProfile::kElementCurveLeft, -1, 9);
    EXPECT_TRUE(wd.ofKind(RecordedPrimitive::Kind::kArc).empty());
    EXPECT_TRUE(lines().empty()) << "no straight part";
    ASSERT_EQ(sampled().size(), 2u);
    // The two quarter ellipses meet at the middle, 5 below the middle line.
    const auto first = sampled()[0].points;
    EXPECT_NEAR(first.front().x, 100, 1e-9);
    EXPECT_NEAR(first.front().y, kHgBottom + 12.5, 1e-9);
    EXPECT_NEAR(first.back().x, 104, 1e-9);
    EXPECT_NEAR(first.back().y, kHgBottom + 12.5 - 5, 1e-9);
    const auto second = sampled()[1].points;
    EXPECT_NEAR(second.front().x, 104, 1e-9);
    EXPECT_NEAR(second.back().x, 108, 1e-9);

    // Reversed: the corners mirrored, the first arc now right of the start.
    d.graphReversed = true;
    // In a reversed view the segment starts at the larger x, so the first corner is centred at 150
    // - 5 = 145 and the second at 105.
    d.segmentStartX = 150;
    d.segmentEndX = 100;
    wd.clear();
    style.drawFullBandGrahp(&wd, TqMtProfile::kElementCurveRight, 0, 0);
    const auto mirrored = wd.ofKind(RecordedPrimitive::Kind::kArc);
    ASSERT_EQ(mirrored.size(), 2u);
    EXPECT_NEAR(mirrored[0].center.x, 145, 1e-9);
    EXPECT_NEAR(mirrored[1].center.x, 105, 1e-9);
}

// Like the rounded curves, this fills the layout data by hand and runs the steps on a single
// segment, first left to right and then reversed.
TEST_F(HgBandDraw, RoundSpiralsAreEllipticalArcsMirroredInReversedViews) {
    HgDrawOpen style;
    style.setGraphRoundSpiral(true);
    HgStyle::LayoutData& d = HgStyle::layout_data;
    d.bandBottomY = kHgBottom;
    d.bandTopY = kHgBottom + 25;
    d.segmentStartX = 100;
    d.segmentEndX = 150;
    wd.clear();
    style.drawFullBandGrahp(&wd, TqMtProfile::kElementSpiralInRight, 0, 2);
    ASSERT_EQ(sampled().size(), 1u);
    // From the top over the end to the middle line at the start.
    EXPECT_NEAR(sampled()[0].points.front().x, 150, 1e-9);
    EXPECT_NEAR(sampled()[0].points.back().x, 100, 1e-9);
    style.calculateGrahpSegment(TqMtProfile::kElementSpiralInRight, 0, 2);
    // The segment kept for a rounded spiral is the straight chord, not the arc. It ends 5 above
    // the middle line: 12.5 + 5 = 17.5 over the bottom.
    EXPECT_EQ(d.graphSegment.endPoint(), HgP2(150, kHgBottom + 17.5)) << "the chord";
    d.graphReversed = true;
    d.segmentStartX = 150;
    d.segmentEndX = 100;
    wd.clear();
    style.drawFullBandGrahp(&wd, TqMtProfile::kElementSpiralInRight, 0, 2);
    ASSERT_EQ(sampled().size(), 1u);
    double lo = 1e9, hi = -1e9;
    const auto arc = sampled()[0].points;
    for (const auto& q : arc) {
        lo = std::min(lo, q.x);
        hi = std::max(hi, q.x);
    }
    // Only the extent is checked here: mirrored, the arc must still fill 100 to 150 and not spill
    // past either end.
    EXPECT_NEAR(lo, 100, 1e-9);
    EXPECT_NEAR(hi, 150, 1e-9);
}

// The layout data is static while p1 dies with this test, so a profile pointer left there after
// the draw would dangle.
TEST_F(HgBandDraw, TheFullModesLeaveNoBorrowedProfiles) {
    useAlignment(hgTSCST);
    HgStyle style;
    auto p1 = proftest::profileOf({{0, 100}, {500, 110}});
    wd.clear();
    EXPECT_EQ(style.drawBand(&wd, kHgBottom, &view, p1.get(), nullptr, 0, 500, nullptr), 1);
    EXPECT_EQ(HgStyle::layout_data.profile1, nullptr);
    // Without the cached alignment the same draw must give 0. TearDown closes once more, so a
    // repeated close has to be harmless.
    TqMtProfile::closeAlignmentBandHG();
    wd.clear();
    EXPECT_EQ(style.drawBand(&wd, kHgBottom, &view, nullptr, nullptr, 0, 500, nullptr), 0)
        << "without the band's alignment lists";
}

}  // namespace
