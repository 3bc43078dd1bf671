/*
 * Tests how a profile's PVIs draw themselves in a view, meet lines, measure distances and build
 * their names. The drawing tests build a small profile, let one PVI draw into a recorder through
 * the fixture's view, and compare the recorded lines with drawing points worked out by hand from
 * stations and elevations. The crossing test passes the same view's id, so its results are in
 * drawing units too, while the distance test stays in station and elevation. The naming tests use
 * no drawing but share static layout data, which has to be back in its idle state when a name is
 * finished.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "com/colevariant.h"
#include "profiledrawtesting.h"
#include "headless/recordingworlddraw.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqrsprofilepvi.h"
#include "tqstyles/tqstfeaturedata.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using proftest::profileOf;
using tqheadless::RecordedPrimitive;
using tqheadless::RecordingWorldDraw;
using Pvi = TqRsProfilePVI;
namespace pc = proftest;

// A default view: station s at drawing x s / 2, elevation e at y 5 e.
struct PviDraw : proftest::ProfileDrawTest {
    // Overriding replaces the base set-up, so it is called explicitly before the view is added.
    void SetUp() override {
        ProfileDrawTest::SetUp();
        viewId = addView();
    }
    // The PVI drawn in the view with a style showing the components.
    std::vector<RecordedPrimitive> draw(const Pvi* pvi, std::initializer_list<int> shown,
                                        std::uint32_t tangentPieces = 10,
                                        std::uint32_t curveSamples = 20) {
        // A fresh style on each call keeps one call's visible components and counts from leaking
        // into the next.
        TqDbProfileStyle style;
        pc::showOnly(style, shown);
        style.setTangentSegmentCount(tangentPieces);
        style.setCurveFixingType(TqDbProfileStyle::kFixingCount);
        // The count is of sample points, not of pieces: 3 samples give 2 lines. The check is
        // EXPECT because ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(style.setCurveSegmentCount(curveSamples), Zcad::eOk);
        // The smart pointer closes the view when it leaves scope, so a test can call draw()
        // repeatedly.
        ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForRead);
        RecordingWorldDraw wd;
        pvi->worldDraw(&wd, view.object(), &style);
        return wd.primitives();
    }
    ZcDbObjectId viewId;
};

// Compares in drawing units and ignores z; callers convert first, for example station 200 at
// elevation 30 becomes (100, 150).
void expectNearDr(const ZcGePoint3d& p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

TEST_F(PviDraw, TheFirstPVIDrawsOnlyItsCross) {
    auto profile = profileOf({{100, 20}, {300, 30}, {500, 20}});
    const std::initializer_list<int> all = {pc::kTangent,   pc::kCurve,   pc::kParabola, pc::kArrow,
                                            pc::kExtension, pc::kThrough, pc::kPVI};
    const auto first = draw(profile->pviAt(0), all);
    // With every component switched on, two primitives mean the cross alone: no grade line leads
    // into the first PVI.
    ASSERT_EQ(first.size(), 2u);
    // Two diagonals through the PVI's drawing point (50, 100).
    for (const RecordedPrimitive& line : first) {
        ASSERT_EQ(line.points.size(), 2u);
        // Checking the middle of each diagonal fixes the cross's place without depending on its
        // size.
        const ZcGePoint3d middle = line.points[0] + (line.points[1] - line.points[0]) * 0.5;
        expectNearDr(middle, 50, 100);
    }
    // The second PVI adds its grade line and arrow to its cross.
    EXPECT_GT(draw(profile->pviAt(1), all).size(), 2u);
}

TEST_F(PviDraw, AForeignProfileDrawsItsGradeLineInPiecesWithOneArrow) {
    struct Case {
        int number;
        std::uint32_t pieces;
        std::size_t tangents;
    };
    // The view's number is -1; a profile of another number is foreign.
    const Case cases[] = {{7, 4, 4}, {7, 1, 1}, {-1, 4, 1}};
    // Only the foreign number splits the line by the style's count; number -1 asks for 4 pieces
    // and still gets 1.
    for (const Case& c : cases) {
        auto profile = profileOf({{100, 10}, {300, 20}});
        profile->setNumber(c.number);
        const auto tangent = draw(profile->pviAt(1), {pc::kTangent}, c.pieces);
        ASSERT_EQ(tangent.size(), c.tangents) << c.number << " " << c.pieces;
        // The pieces run on from (50, 50) to (150, 100) in equal parts.
        for (std::size_t k = 0; k < tangent.size(); ++k) {
            // The cast keeps the division in floating point. For k = 1 of 4 the piece runs from
            // (75, 62.5) to (100, 75).
            const double t0 = double(k) / c.tangents, t1 = double(k + 1) / c.tangents;
            expectNearDr(tangent[k].points[0], 50 + 100 * t0, 50 + 50 * t0);
            expectNearDr(tangent[k].points[1], 50 + 100 * t1, 50 + 50 * t1);
        }
        // One arrowhead on the whole line, 8.5 % of it long from its middle.
        const auto arrow = draw(profile->pviAt(1), {pc::kArrow}, c.pieces);
        ASSERT_FALSE(arrow.empty());
        // The line is about 111.80 long, so the tip lies about 4.75 from its middle, half of the
        // arrowhead's length. The length is taken from the whole line even when that is drawn in 4
        // pieces.
        const double whole = std::hypot(100.0, 50.0);
        ASSERT_EQ(arrow.size(), 3u);
        const ZcGePoint3d tip = arrow[0].points[1];
        EXPECT_NEAR(tip.distanceTo(ZcGePoint3d(100, 75, 0)), whole * 0.085 / 2, 1e-6);
        // Showing both components neither drops nor repeats anything: 4 + 3 = 7 primitives in the
        // first case, 1 + 3 = 4 in the others.
        const auto both = draw(profile->pviAt(1), {pc::kTangent, pc::kArrow}, c.pieces);
        EXPECT_EQ(both.size(), tangent.size() + arrow.size());
    }
}

TEST_F(PviDraw, ACircularCurveOfThreeSamplesIsTwoLines) {
    auto profile = profileOf({{0, 20}, {200, 30}, {400, 20}});
    // The grades are 0.05 and -0.05, so a radius of 2000 gives a curve roughly 200 long, which
    // fits between neighbours 200 away on either side.
    ASSERT_TRUE(
        profile->pviAt(1)->setCurve(Pvi::kCurveCircular, Pvi::kConditionRadius, 2000, 0, 0));
    const Pvi* pvi = profile->pviAt(1);
    const auto lines = draw(pvi, {pc::kCurve}, 10, 3);
    ASSERT_EQ(lines.size(), 2u);
    const ZcGePoint2d start = pvi->curveStartPoint(), end = pvi->curveEndPoint();
    // Only the outer ends are compared; they show that sampling includes both the start and the
    // end of the curve.
    expectNearDr(lines[0].points[0], start.x / 2, start.y * 5);
    expectNearDr(lines[1].points[1], end.x / 2, end.y * 5);
    // Parabola components do not draw a circular curve; the extensions run
    // from each end to the PVI.
    EXPECT_TRUE(draw(pvi, {pc::kParabola}, 10, 3).empty());
    const auto extensions = draw(pvi, {pc::kExtension});
    ASSERT_EQ(extensions.size(), 2u);
    expectNearDr(extensions[0].points[1], 100, 150);
    expectNearDr(extensions[1].points[1], 100, 150);
}

TEST_F(PviDraw, ThroughCrossesOnlyWhereTheCurveHasOne) {
    auto profile = profileOf({{0, 20}, {200, 30}, {400, 20}});
    Pvi* pvi = profile->pviAt(1);
    // A symmetric parabola defined by its length has neither a given point nor a junction, so
    // there is nothing to mark.
    ASSERT_TRUE(pvi->setCurve(Pvi::kCurveParabolic, Pvi::kConditionLengthProjection, 100, 0, 0));
    EXPECT_TRUE(draw(pvi, {pc::kThrough}).empty());
    ASSERT_TRUE(pvi->setCurve(Pvi::kCurveAsymmetric, Pvi::kConditionLengthProjection, 40, 80, 0));
    // The junction of the two parts.
    const auto junction = draw(pvi, {pc::kThrough});
    ASSERT_EQ(junction.size(), 2u);
    const ZcGePoint2d at = pvi->curveAsymmetric1().endPoint();
    const ZcGePoint3d middle =
        junction[0].points[0] + (junction[0].points[1] - junction[0].points[0]) * 0.5;
    expectNearDr(middle, at.x / 2, at.y * 5);
}

TEST_F(PviDraw, ALineCrossingTheSecondPartOnceGivesOnePoint) {
    auto profile = profileOf({{100, 20}, {200, 30}, {300, 20}});
    Pvi* pvi = profile->pviAt(1);
    ASSERT_TRUE(pvi->setCurve(Pvi::kCurveAsymmetric, Pvi::kConditionLengthProjection, 40, 60, 0));
    // Station 230 lies in the second part (200 to 260).
    ZcDbLine line(ZcGePoint3d(115, 0, 0), ZcGePoint3d(115, 250, 0));
    ZcGePoint3dArray points;
    EXPECT_EQ(pvi->intersectWith(&line, ZcDb::kOnBothOperands, points, 0, 0, viewId), Zcad::eOk);
    // One point means that the first part and the tangents add no crossing of their own.
    ASSERT_EQ(points.length(), 1);
    double elevation = 0, grade = 0;
    ASSERT_TRUE(profile->getProfileDataAtStation(230, elevation, grade, nullptr));
    expectNearDr(points[0], 115, elevation * 5);
    // Nothing crossed leaves the list alone.
    ZcDbLine away(ZcGePoint3d(900, 0, 0), ZcGePoint3d(900, 1, 0));
    // A miss still returns eOk, so a caller has to look at the list's length, not the status, to
    // learn whether anything was crossed.
    EXPECT_EQ(pvi->intersectWith(&away, ZcDb::kOnBothOperands, points, 0, 0, viewId), Zcad::eOk);
    EXPECT_EQ(points.length(), 1);
}

TEST_F(PviDraw, TheNearestPointTakesTheCurveOnlyWhenStrictlyNearer) {
    auto profile = profileOf({{0, 20}, {200, 30}, {400, 20}});
    Pvi* pvi = profile->pviAt(1);
    // The curve covers stations 150 to 250. Its top is 0.1 * 100 / 8 = 1.25 below the PVI, at
    // 28.75, so the distance from (200, 40) is 11.25.
    ASSERT_TRUE(pvi->setCurve(Pvi::kCurveParabolic, Pvi::kConditionLengthProjection, 100, 0, 0));
    // Above the top the curve is nearer than the tangent after.
    const ZcGePoint2d top(200, 40);
    const ZcGePoint2d onCurve = pvi->closestPointTo(top);
    EXPECT_NEAR(onCurve.x, 200, 1e-6);
    EXPECT_NEAR(pvi->distanceTo(top), 40 - pvi->curveParabolic().closestPointTo(top).y, 1e-6);
    // Beyond the curve the following tangent answers.
    const ZcGePoint2d far(350, 22.5);
    // The grade line after the PVI is at 30 - 0.05 * 150 = 22.5 at station 350, so the point lies
    // on it and the distance is zero.
    EXPECT_NEAR(pvi->distanceTo(far), 0.0, 1e-9);
}

TEST_F(PviDraw, DefaultNamesCountTheMiddlePVIs) {
    auto profile = profileOf({{0, 10}, {100, 12}, {200, 11}, {300, 13}, {400, 12}});
    // The bracketed field is replaced by the running number; the two end PVIs do not use this
    // template.
    profile->setMidPVIDescription(L"ВУ <[Следующий счетчик(Sn)]>");
    const wchar_t* plain[] = {L"НП", L"ВУ 1", L"ВУ 2", L"ВУ 3", L"КП"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(profile->pviAt(i)->description(), CString(plain[i])) << i;
    // Building a name uses static data, which must be idle again afterwards: no current PVI and -1
    // for no running number.
    EXPECT_EQ(Pvi::layout_data.currentPVI, nullptr);
    EXPECT_EQ(Pvi::layout_data.nextCounter, -1);
    profile->pviAt(1)->setDescription(L"Мост");
    EXPECT_EQ(profile->pviAt(1)->description(), CString(L"Мост"));
    profile->setSkipUserPVIDescription(true);
    // With skipping on, the PVI named by the user no longer uses up a number, so the later ones
    // move down by one; with it off they keep their own position's number.
    EXPECT_EQ(profile->pviAt(2)->description(), CString(L"ВУ 1"));
    EXPECT_EQ(profile->pviAt(3)->description(), CString(L"ВУ 2"));
    profile->setSkipUserPVIDescription(false);
    EXPECT_EQ(profile->pviAt(2)->description(), CString(L"ВУ 2"));
    EXPECT_EQ(profile->pviAt(3)->description(), CString(L"ВУ 3"));
    profile->pviAt(1)->setNullDescription();
    EXPECT_EQ(profile->pviAt(1)->description(), CString(L"ВУ 1"));
}

TEST_F(PviDraw, TheDefaultMarkerInAnyCaseIsNoUserText) {
    // This PVI belongs to no profile, so its default name carries no number.
    Pvi pvi(10, 20);
    EXPECT_FALSE(pvi.isUserDescription());
    EXPECT_EQ(pvi.description(), CString(L"ВУ"));
    pvi.setDescription(L"%DEF%");
    EXPECT_FALSE(pvi.isUserDescription());
    EXPECT_EQ(pvi.description(), CString(L"ВУ"));
    // Without the closing percent sign the text is not the marker and is kept as the user's own.
    pvi.setDescription(L"%def");
    EXPECT_TRUE(pvi.isUserDescription());
    EXPECT_EQ(pvi.description(), CString(L"%def"));
}

TEST_F(PviDraw, NameFieldsAnswerOnlyWhileANameIsFormatted) {
    TqStFeatureData data;
    Pvi::connectToPVINameData(data, 1);
    COleVariant value;
    // The result is 0 as long as no PVI is current, even for a known field name.
    EXPECT_EQ(Pvi::layout_FeatureGetValue(L"Отметка точки перелома", value, nullptr), 0);
    Pvi pvi(10, 20.5);
    // This static pointer now refers to a local object, so it must be cleared before the test
    // ends.
    Pvi::layout_data.currentPVI = &pvi;
    EXPECT_EQ(Pvi::layout_FeatureGetValue(L"Отметка точки перелома", value, nullptr), 1);
    EXPECT_DOUBLE_EQ(value.dblVal, 20.5);
    // The counter without a running number has no value.
    EXPECT_EQ(Pvi::layout_FeatureGetValue(L"Следующий счетчик", value, nullptr), 0);
    Pvi::layout_data.nextCounter = 4;
    EXPECT_EQ(Pvi::layout_FeatureGetValue(L"Следующий счетчик", value, nullptr), 1);
    EXPECT_EQ(value.intVal, 4);
    // An unknown name also returns 1 while a PVI is current, so 1 alone does not show that the
    // field exists.
    EXPECT_EQ(Pvi::layout_FeatureGetValue(L"Иное", value, nullptr), 1);
    // A user's text replaces the default name, so the fields stop answering although this PVI is
    // still current.
    pvi.setDescription(L"Своё");
    EXPECT_EQ(Pvi::layout_FeatureGetValue(L"Отметка точки перелома", value, nullptr), 0);
    // Without this reset a later test would find a pointer to a destroyed PVI. The checks above
    // are all EXPECT, so a failed one does not skip it.
    Pvi::layout_data = Pvi::LayoutData();
}

}  // namespace
