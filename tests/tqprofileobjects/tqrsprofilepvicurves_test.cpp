#include <gtest/gtest.h>

#include <cmath>

#include "profiletesting.h"
#include "tqprofileobjects/tqdbprofilestyle.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqrsprofilepvi.h"
#include "tqstyles/tqrsplanentitycurve.h"

namespace {

using proftest::profileOf;
using Pvi = TqRsProfilePVI;

// Grades 0.01 up to the crest at 100 and 0.02 down from it.
std::unique_ptr<TqDbProfile> crestProfile() {
    return profileOf({{0, 100}, {100, 101}, {200, 99}});
}

using PviCurves = proftest::ProfileTest;

TEST_F(PviCurves, ACircularCurveByRadiusFitsAtTheCrest) {
    auto profile = crestProfile();
    Pvi* pvi = profile->pviAt(1);
    EXPECT_EQ(pvi->curveSide(), Pvi::kSideCrest);
    ASSERT_TRUE(pvi->setCurve(Pvi::kCurveCircular, Pvi::kConditionRadius, 2000, 0, 0));
    EXPECT_NEAR(pvi->curveRadius(), 2000.0, 1e-6);
    EXPECT_TRUE(profile->isRecalculated());
    // The arc touches both grade lines.
    const ZcGePoint2d start = pvi->curveStartPoint();
    const ZcGePoint2d end = pvi->curveEndPoint();
    EXPECT_NEAR(start.y, 100 + 0.01 * start.x, 1e-6);
    EXPECT_NEAR(end.y, 101 - 0.02 * (end.x - 100), 1e-6);
    EXPECT_LT(start.x, 100.0);
    EXPECT_GT(end.x, 100.0);
    // The crest's top lies on the arc's circle above its centre.
    const ZcGePoint2d top = pvi->curveExtremumPoint();
    EXPECT_NEAR(top.y - pvi->curveCenter().y, 2000.0, 1e-6);
    EXPECT_TRUE(pvi->curveIsExtremumPointExist());
    double elevation = 0, grade = 0, radius = 0;
    ASSERT_TRUE(profile->getProfileDataAtStation(top.x, elevation, grade, &radius));
    EXPECT_NEAR(elevation, top.y, 1e-6);
    EXPECT_NEAR(grade, 0.0, 1e-9);
    EXPECT_NEAR(radius, 2000.0, 1e-6);
    ZcGeCircArc2d arc;
    EXPECT_TRUE(pvi->getCurveCircular(arc));
    TqRsPlanEntityCurve plan(arc);
    EXPECT_TRUE(pvi->getCurveCircular(plan));
    EXPECT_NEAR(std::fabs(plan.radius()), 2000.0, 1e-6);
}

TEST_F(PviCurves, ACircularCurveByProjectionTakesItsRadiusFromTheGrades) {
    auto profile = crestProfile();
    Pvi* pvi = profile->pviAt(1);
    ASSERT_TRUE(pvi->setCurve(Pvi::kCurveCircular, Pvi::kConditionLengthProjection, 60, 0, 0));
    const double expected = 60 / std::fabs(0.01 / std::sqrt(1.0001) - (-0.02) / std::sqrt(1.0004));
    EXPECT_NEAR(pvi->curveRadius(), expected, 1e-6);
    EXPECT_NEAR(pvi->lengthProjection(), 60.0, 1e-6);
}

TEST_F(PviCurves, AParabolicCurveByRadius) {
    auto profile = crestProfile();
    Pvi* pvi = profile->pviAt(1);
    ASSERT_TRUE(pvi->setCurve(Pvi::kCurveParabolic, Pvi::kConditionRadius, 2000, 0, 0));
    EXPECT_NEAR(pvi->lengthProjection(), 60.0, 1e-9);
    EXPECT_NEAR(pvi->curveRadius(), 2000.0, 1e-6);
    EXPECT_NEAR(pvi->curveStartPoint().x, 70.0, 1e-9);
    EXPECT_NEAR(pvi->curveExtremumPoint().x - pvi->curveStartPoint().x, 20.0, 1e-9);
    EXPECT_EQ(pvi->curveHighPoint(), pvi->curveExtremumPoint());
    EXPECT_EQ(pvi->curveLowPoint(), pvi->curveEndPoint());
    // Measures of the fitted curve.
    EXPECT_NEAR(pvi->curveTangent(), pvi->curveStartPoint().distanceTo(pvi->position()), 1e-12);
    EXPECT_NEAR(pvi->curveChord(), pvi->curveStartPoint().distanceTo(pvi->curveEndPoint()), 1e-12);
    EXPECT_GT(pvi->lengthFull(), 60.0);
    EXPECT_NEAR(pvi->curveDomer(), 2 * pvi->curveTangent() - pvi->lengthFull(), 1e-12);
    const ZcGeLineSeg2d dim = pvi->curveDimension();
    EXPECT_EQ(dim.startPoint().y, pvi->curveHighPoint().y);
    EXPECT_EQ(dim.endPoint().y, pvi->curveHighPoint().y);
}

TEST_F(PviCurves, ARadiusTooLargeIsRefusedAndTheOldOneStays) {
    auto profile = crestProfile();
    Pvi* pvi = profile->pviAt(1);
    ASSERT_TRUE(pvi->setCurve(Pvi::kCurveParabolic, Pvi::kConditionRadius, 2000, 0, 0));
    const ZcGePoint2d start = pvi->curveStartPoint();
    EXPECT_FALSE(pvi->setCurveConditionalRadius(100000));
    EXPECT_EQ(pvi->curveConditionalRadius(), 2000.0);
    EXPECT_EQ(pvi->curveStartPoint(), start);
    EXPECT_FALSE(pvi->setCurve(Pvi::kCurveParabolic, Pvi::kConditionRadius, 100000, 0, 0));
    EXPECT_EQ(pvi->curveStartPoint(), start);
}

TEST_F(PviCurves, CollinearPVIsRefuseEveryKind) {
    auto profile = profileOf({{0, 100}, {100, 101}, {200, 102}});
    Pvi* pvi = profile->pviAt(1);
    EXPECT_FALSE(pvi->setCurve(Pvi::kCurveCircular, Pvi::kConditionRadius, 2000, 0, 0));
    EXPECT_FALSE(pvi->setCurve(Pvi::kCurveParabolic, Pvi::kConditionRadius, 2000, 0, 0));
    EXPECT_FALSE(pvi->setCurve(Pvi::kCurveAsymmetric, Pvi::kConditionLengthProjection, 40, 40, 0));
    EXPECT_EQ(pvi->curveType(), Pvi::kCurveNone);
    // An end PVI cannot carry a curve either.
    EXPECT_FALSE(profile->pviAt(0)->setCurve(Pvi::kCurveParabolic, Pvi::kConditionLengthProjection,
                                             10, 0, 0));
}

TEST_F(PviCurves, AnAsymmetricCurveTakesOnlyItsLengths) {
    auto profile = crestProfile();
    Pvi* pvi = profile->pviAt(1);
    EXPECT_FALSE(pvi->setCurve(Pvi::kCurveAsymmetric, Pvi::kConditionRadius, 2000, 0, 0));
    ASSERT_TRUE(pvi->setCurve(Pvi::kCurveAsymmetric, Pvi::kConditionLengthProjection, 40, 80, 0));
    EXPECT_FALSE(pvi->setCurveConditionalRadius(2000));
    EXPECT_NEAR(pvi->lengthProjection(), 120.0, 1e-9);
    EXPECT_NEAR(pvi->curveStartPoint().x, 60.0, 1e-9);
    EXPECT_NEAR(pvi->curveEndPoint().x, 180.0, 1e-9);
    // The mid point lies on the second part, 20 past the junction.
    const TqGeParabola second = pvi->curveAsymmetric2();
    const ZcGePoint2d mid = pvi->curveMidPoint();
    EXPECT_NEAR(mid.x - second.basePoint().x, 20.0, 1e-9);
    EXPECT_NEAR(mid.y, second.pointAtLengthProj(20.0).y, 1e-9);
    EXPECT_TRUE(pvi->setCurveConditionalAsymmetricLengthProjection2(60));
    EXPECT_NEAR(pvi->curveEndPoint().x, 160.0, 1e-9);
    EXPECT_FALSE(pvi->setCurveConditionalAsymmetricLengthProjection1(500));
    EXPECT_NEAR(pvi->lengthProjectionAsymmetric1(), 40.0, 1e-9);
}

TEST_F(PviCurves, ACrestWithoutSummitHasItsVertexBeyondTheEnd) {
    // Grades 0.03 then 0.01.
    auto profile = profileOf({{0, 100}, {100, 103}, {200, 104}});
    Pvi* pvi = profile->pviAt(1);
    ASSERT_TRUE(pvi->setCurve(Pvi::kCurveParabolic, Pvi::kConditionLengthProjection, 60, 0, 0));
    EXPECT_FALSE(pvi->curveIsExtremumPointExist());
    const ZcGePoint2d high = pvi->curveHighPoint();
    EXPECT_GT(high.x, pvi->curveEndPoint().x);
    // t* = g1·L/(g1 − g2) = 0.03·60/0.02 = 90.
    EXPECT_NEAR(high.x - pvi->curveStartPoint().x, 90.0, 1e-9);
}

TEST_F(PviCurves, AResetCurveStartsAtThePVI) {
    auto profile = crestProfile();
    Pvi* pvi = profile->pviAt(1);
    ASSERT_TRUE(pvi->setCurve(Pvi::kCurveParabolic, Pvi::kConditionLengthProjection, 60, 0, 0));
    pvi->resetCurve();
    EXPECT_EQ(pvi->curveType(), Pvi::kCurveParabolic);
    EXPECT_EQ(pvi->curveStartPoint(), pvi->position());
    EXPECT_EQ(pvi->curveConditionalLengthProjection(), 60.0);
    ASSERT_TRUE(pvi->setCurve(Pvi::kCurveNone, Pvi::kConditionLengthProjection, 0, 0, 0));
    EXPECT_EQ(pvi->curveType(), Pvi::kCurveNone);
}

TEST_F(PviCurves, ThroughPointsAndDraggedPoints) {
    auto profile = crestProfile();
    Pvi* pvi = profile->pviAt(1);
    ASSERT_TRUE(pvi->setCurve(Pvi::kCurveParabolic, Pvi::kConditionLengthProjection, 60, 0, 0));
    // Dragging the start to station 80 on the grade line makes a curve of 40.
    ASSERT_TRUE(pvi->setCurveStartPoint(ZcGePoint2d(80, 100.8)));
    EXPECT_NEAR(pvi->curveConditionalLengthProjection(), 40.0, 1e-6);
    ASSERT_TRUE(profile->calculate());
    EXPECT_NEAR(pvi->curveStartPoint().x, 80.0, 1e-6);
    // A circular curve through a point keeps the radius it found.
    const ZcGePoint2d through(100, 100.9);
    ASSERT_TRUE(
        pvi->setCurve(Pvi::kCurveCircular, Pvi::kConditionThroughPoint, through.x, through.y, 0));
    EXPECT_GT(pvi->curveConditionalRadius(), 0.0);
    EXPECT_EQ(pvi->curveMidPoint(), through);
    EXPECT_NEAR(profile->elevationAt(100), 100.9, 1e-6);
    // Copying a definition onto itself fits the same curve.
    EXPECT_TRUE(pvi->setCurve(pvi));
    EXPECT_EQ(pvi->curveMidPoint(), through);
}

TEST_F(PviCurves, CurvesThroughAPointFitBetweenGradesOfOneSign) {
    // Grades 0.02 and 0.03: (90, 1.85625) lies on the curve of 80.
    auto profile = profileOf({{0, 0}, {100, 2}, {200, 5}});
    Pvi* pvi = profile->pviAt(1);
    ASSERT_TRUE(pvi->setCurve(Pvi::kCurveParabolic, Pvi::kConditionThroughPoint, 90, 1.85625, 0));
    // The point is met to 1e-8 in height, which moves by about 1.2e-3 per
    // unit of length here.
    EXPECT_NEAR(pvi->lengthProjection(), 80.0, 2e-5);
    EXPECT_NEAR(pvi->curveStartPoint().x, 60.0, 1e-5);
    EXPECT_NEAR(pvi->curveEndPoint().x, 140.0, 1e-5);
    EXPECT_NEAR(profile->elevationAt(90), 1.85625, 1e-8);
    // Dragging the middle of a curve defined by its length to that point
    // gives the same length.
    ASSERT_TRUE(pvi->setCurve(Pvi::kCurveParabolic, Pvi::kConditionLengthProjection, 40, 0, 0));
    ASSERT_TRUE(pvi->setCurveMidPoint(ZcGePoint2d(90, 1.85625)));
    EXPECT_NEAR(pvi->curveConditionalLengthProjection(), 80.0, 2e-5);
    // An arc through the same point fits as well.
    ASSERT_TRUE(pvi->setCurve(Pvi::kCurveCircular, Pvi::kConditionThroughPoint, 90, 1.85625, 0));
    EXPECT_NEAR(profile->elevationAt(90), 1.85625, 1e-8);
}

TEST_F(PviCurves, TheLargestRadiusCountsOnlyFittedCurves) {
    auto profile = crestProfile();
    Pvi* pvi = profile->pviAt(1);
    const double circular = pvi->curveMaxRadius(Pvi::kCurveCircular);
    const double parabolic = pvi->curveMaxRadius(Pvi::kCurveParabolic);
    EXPECT_GT(circular, 0.0);
    // Both parabolas run the whole way from one neighbour to the other:
    // L = 200, so the radius is 200 / 0.03.
    EXPECT_NEAR(parabolic, 200 / 0.03, 1e-6);
    EXPECT_GT(parabolic, 0.0);
    EXPECT_TRUE(
        pvi->setCurve(Pvi::kCurveParabolic, Pvi::kConditionRadius, parabolic * 0.999, 0, 0));
    EXPECT_FALSE(
        pvi->setCurve(Pvi::kCurveParabolic, Pvi::kConditionRadius, parabolic * 1.01, 0, 0));
    // An end PVI has nothing to fit between: 0, not a failed curve's radius.
    EXPECT_EQ(profile->pviAt(0)->curveMaxRadius(Pvi::kCurveParabolic), 0.0);
    EXPECT_EQ(pvi->curveMaxRadius(Pvi::kCurveAsymmetric), 0.0);
}

TEST_F(PviCurves, OverlappingCurvesAreInvalid) {
    auto profile = profileOf({{0, 100}, {100, 101}, {200, 99}, {300, 100}});
    Pvi* second = profile->pviAt(1);
    ASSERT_TRUE(profile->pviAt(2)->setCurve(Pvi::kCurveCircular, Pvi::kConditionLengthProjection,
                                            120, 0, 0));
    // The first curve would run past the second one's start: either its
    // construction refuses it, or it is fitted and the profile is invalid.
    if (second->setCurve(Pvi::kCurveCircular, Pvi::kConditionLengthProjection, 120, 0, 0)) {
        EXPECT_FALSE(second->isValid(1));
        EXPECT_FALSE(profile->calculate());
    } else {
        EXPECT_EQ(second->curveType(), Pvi::kCurveNone);
        EXPECT_TRUE(profile->calculate());
    }
}

TEST_F(PviCurves, AreaUnderACurveAndItsTangent) {
    auto profile = crestProfile();
    Pvi* pvi = profile->pviAt(1);
    ASSERT_TRUE(pvi->setCurve(Pvi::kCurveParabolic, Pvi::kConditionLengthProjection, 60, 0, 0));
    EXPECT_EQ(pvi->areaAt(50, 50, 0), -1e20);
    EXPECT_EQ(pvi->areaAt(0, 60, 0), 0.0);
    // From the curve start to the end of its tangent: the parabola's area
    // under it plus the trapezoid of the tangent from 130 to 200.
    const TqGeParabola c = pvi->curveParabolic();
    const ZcGePoint2d s = c.basePoint();
    const double g1 = c.gradeIn(), g2 = c.gradeOut(), L = c.lengthProj();
    const double curveArea = s.y * L + g1 * L * L / 2 + (g2 - g1) * L * L / 6;
    const double tangentArea = (c.endPoint().y + 99.0) / 2 * (200 - c.endPoint().x);
    EXPECT_NEAR(pvi->areaAt(70, 200, 0), curveArea + tangentArea, 1e-6);
    EXPECT_NEAR(pvi->areaAt(200, 70, 0), pvi->areaAt(70, 200, 0), 1e-12);
    // Raised by a shift, every metre of run adds the shift.
    EXPECT_NEAR(pvi->areaAt(70, 200, 1), curveArea + tangentArea + 130, 1e-6);
}

TEST_F(PviCurves, PolylinesFollowTheStyle) {
    auto profile = crestProfile();
    Pvi* pvi = profile->pviAt(1);
    ASSERT_TRUE(pvi->setCurve(Pvi::kCurveCircular, Pvi::kConditionRadius, 2000, 0, 0));
    TqDbProfileStyle style;
    style.setCurveFixingType(TqDbProfileStyle::kFixingCount);
    EXPECT_EQ(style.setCurveSegmentCount(3), Zcad::eOk);
    ZcGePoint2dArray points;
    pvi->getPolyline(&style, points);
    ASSERT_EQ(points.length(), 4);
    EXPECT_EQ(points[0], pvi->curveStartPoint());
    EXPECT_EQ(points[2], pvi->curveEndPoint());
    EXPECT_EQ(points[3], ZcGePoint2d(200, 99));
    profile->pviAt(2)->getPolyline(&style, points);
    ASSERT_EQ(points.length(), 1);
    EXPECT_EQ(points[0], ZcGePoint2d(200, 99));
    // By step: a point at least every step along the arc.
    style.setCurveFixingType(TqDbProfileStyle::kFixingStep);
    EXPECT_EQ(style.setCurveSegmentStep(5.0), Zcad::eOk);
    pvi->getPolyline(&style, points);
    EXPECT_GE(points.length(), static_cast<int>(pvi->lengthFull() / 5.0) + 2);
    for (int i = 0; i + 2 < points.length(); ++i)
        EXPECT_LE(points[i].distanceTo(points[i + 1]), 5.0 + 1e-9);

    // Clipped into a view that shows stations 0 to 150 only.
    TqDbProfileView view;
    view.setStationElevation(0, 90, 150, 110);
    EXPECT_TRUE(view.setScale(1, 10, 1));
    ZcGePoint3dArray drawn;
    EXPECT_TRUE(pvi->getPointsForClip(drawn, &view, &style));
    ASSERT_GE(drawn.length(), 2);
    EXPECT_NEAR(drawn.last().x, 150.0, 1e-9);
    EXPECT_NEAR(drawn.first().y, (pvi->curveStartPoint().y - 90) * 10, 1e-9);
    ZcGePoint3dArray none;
    EXPECT_FALSE(profile->pviAt(2)->getPointsForClip(none, &view, &style));
}

}  // namespace
