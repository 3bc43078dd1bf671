#include <gtest/gtest.h>

#include <memory>

#include "profiletesting.h"
#include "tqprofileobjects/tqdbprofileentitycurveparabolic.h"
#include "tqprofileobjects/tqdbprofileentitytangent.h"
#include "tqprofileobjects/tqdbprofileview.h"

namespace {

using proftest::profileOf;
using proftest::tolerance;
using Pvi = TqRsProfilePVI;

using ProfileQueries = proftest::ProfileTest;

TEST_F(ProfileQueries, CoverageRunsFromTheFirstToTheLastPVIWithinTheTolerance) {
    auto p = profileOf({{0, 100}, {100, 102}});
    EXPECT_DOUBLE_EQ(p->elevationAt(50), 101.0);
    EXPECT_DOUBLE_EQ(p->elevationAt(0), 100.0);
    EXPECT_DOUBLE_EQ(p->elevationAt(100), 102.0);
    // One tolerance past the end is covered, while the station is not valid
    // even 1e-12 past it.
    EXPECT_DOUBLE_EQ(p->elevationAt(100 + tolerance()), 102.0);
    EXPECT_FALSE(p->isStationValid(100 + 1e-12));
    EXPECT_TRUE(p->isStationValid(100));
    EXPECT_EQ(p->elevationAt(101), -1e20);
    EXPECT_EQ(p->gradeAt(-1), -1e20);
    auto single = profileOf({{10, 100}});
    EXPECT_EQ(single->elevationAt(10), -1e20);
    TqDbProfile empty;
    EXPECT_EQ(empty.elevationAt(0), -1e20);
    EXPECT_FALSE(empty.isStationValid(0));
    EXPECT_EQ(empty.length(), 0.0);
    EXPECT_EQ(empty.getEntityOnStation(0), nullptr);
}

TEST_F(ProfileQueries, GradeIgnoresItsPrecision) {
    auto p = profileOf({{0, 100}, {100, 101}, {200, 99}});
    for (int precision : {0, -1, 3}) {
        EXPECT_DOUBLE_EQ(p->gradeAt(50, precision), 0.01) << precision;
        EXPECT_DOUBLE_EQ(p->gradeAt(150, precision), -0.02) << precision;
    }
}

TEST_F(ProfileQueries, TheEarlierPVIAnswersWhereACurveBegins) {
    auto p = profileOf({{0, 100}, {100, 101}, {200, 99}});
    ASSERT_TRUE(p->pviAt(1)->setCurve(Pvi::kCurveParabolic, Pvi::kConditionRadius, 2000, 0, 0));
    double elevation = 0, grade = 0, radius = 0;
    ASSERT_TRUE(p->getProfileDataAtStation(70, elevation, grade, &radius));
    EXPECT_DOUBLE_EQ(elevation, 100.7);
    EXPECT_EQ(radius, -1e20);
    ASSERT_TRUE(p->getProfileDataAtStation(90, elevation, grade, &radius));
    EXPECT_NEAR(radius, 2000.0, 1e-6);
    EXPECT_NEAR(grade, 0.01 - 0.03 * 20 / 60, 1e-12);
    ASSERT_TRUE(p->getProfileDataAtStation(90, elevation, grade, nullptr));
    EXPECT_TRUE(p->isCurveExist());
}

TEST_F(ProfileQueries, AreaIsTheSameEitherWay) {
    auto p = profileOf({{0, 100}, {100, 102}});
    EXPECT_DOUBLE_EQ(p->areaAt(0, 100, 0), 10100.0);
    EXPECT_DOUBLE_EQ(p->areaAt(100, 0, 0), p->areaAt(0, 100, 0));
    EXPECT_DOUBLE_EQ(p->areaAt(25, 75, 0), 50 * 101.0);
    EXPECT_EQ(p->areaAt(30, 30, 0), -1e20);
    // Raised by −101 the line crosses 0 at the middle: two triangles of 25.
    EXPECT_DOUBLE_EQ(p->areaAt(0, 100, -101), 50.0);
}

TEST_F(ProfileQueries, DirectionFollowsTheViewsScale) {
    auto p = profileOf({{0, 100}, {100, 102}});
    TqDbProfileView view;
    view.setScale(1, 10, 1);
    const ZcGeVector2d atStart = p->directionAt(0, &view);
    EXPECT_NEAR(atStart.x, 0.001, 1e-12);
    EXPECT_NEAR(atStart.y, 0.001 * 0.02 * 10, 1e-12);
    const ZcGeVector2d atEnd = p->directionAt(100, &view);
    EXPECT_NEAR(atEnd.x, 0.001, 1e-12);
    const ZcGeVector2d inside = p->directionAt(50, &view);
    EXPECT_NEAR(inside.x, 0.002, 1e-12);
    EXPECT_EQ(p->directionAt(150, &view), ZcGeVector2d(1, 0));
    auto shortProfile = profileOf({{0, 100}, {0.0015, 100}});
    EXPECT_EQ(shortProfile->directionAt(0.001, &view), ZcGeVector2d(1, 0));
}

TEST_F(ProfileQueries, LengthAddsCurvesAndTangents) {
    auto p = profileOf({{0, 0}, {3, 4}, {6, 0}});
    EXPECT_DOUBLE_EQ(p->length(), 10.0);
    EXPECT_FALSE(p->isCurveExist());
}

TEST_F(ProfileQueries, VerticalGeometryPoints) {
    auto p = profileOf({{0, 100}, {100, 101}, {200, 99}});
    ZcGePoint2dArray points;
    p->getVGPoints(points);
    EXPECT_EQ(points.length(), 3);
    ASSERT_TRUE(
        p->pviAt(1)->setCurve(Pvi::kCurveParabolic, Pvi::kConditionLengthProjection, 60, 0, 0));
    points.removeAll();
    p->getVGPoints(points);
    ASSERT_EQ(points.length(), 4);
    EXPECT_NEAR(points[1].x, 70.0, 1e-9);
    EXPECT_NEAR(points[2].x, 130.0, 1e-9);
    // Appending leaves what the caller held, and a held equal point counts.
    ZcGePoint2dArray held;
    held.append(ZcGePoint2d(0, 100));
    p->getVGPoints(held);
    EXPECT_EQ(held.length(), 4);
    p->getPVIPoints(held);
    EXPECT_EQ(held.length(), 7);
}

TEST_F(ProfileQueries, StationListsThinAndSkipHiddenPVIs) {
    auto p = profileOf({{0, 100}, {3, 101}, {7, 102}, {12, 101}});
    ZcGeDoubleArray stations;
    p->getPVIStation(stations, 5, true);
    ASSERT_EQ(stations.length(), 3);
    EXPECT_EQ(stations[0], 0.0);
    EXPECT_EQ(stations[1], 7.0);
    EXPECT_EQ(stations[2], 12.0);
    p->getPVIStation(stations, 0, true);
    EXPECT_EQ(stations.length(), 7);
    p->pviAt(0)->setVisibility(false);
    p->pviAt(2)->setVisibility(false);
    ZcGeDoubleArray visible;
    p->getPVIStation(visible, 0, false);
    ASSERT_EQ(visible.length(), 2);
    EXPECT_EQ(visible[0], 3.0);
    // The vertical-geometry list keeps its first and last station even when
    // the first PVI is hidden.
    ZcGeDoubleArray vg;
    p->getVGPStation(vg, 0, false);
    ASSERT_EQ(vg.length(), 3);
    EXPECT_EQ(vg[0], 0.0);
    EXPECT_EQ(vg[1], 3.0);
    EXPECT_EQ(vg[2], 12.0);
}

TEST_F(ProfileQueries, CrestsAndSagsNeedStrictSigns) {
    // +0.02 then 0: neither; then 0 and -0.02 at the next: neither.
    auto flat = profileOf({{0, 100}, {100, 102}, {200, 102}, {300, 100}});
    ASSERT_TRUE(
        flat->pviAt(1)->setCurve(Pvi::kCurveParabolic, Pvi::kConditionLengthProjection, 40, 0, 0));
    ZcGePoint2dArray points;
    flat->getExtremumPoints(points);
    flat->getExtremumHighPoints(points);
    flat->getExtremumLowPoints(points);
    EXPECT_EQ(points.length(), 0);
    // A crest and a sag.
    auto p = profileOf({{0, 100}, {100, 101}, {200, 99}, {300, 101}});
    ASSERT_TRUE(
        p->pviAt(1)->setCurve(Pvi::kCurveParabolic, Pvi::kConditionLengthProjection, 60, 0, 0));
    ASSERT_TRUE(
        p->pviAt(2)->setCurve(Pvi::kCurveParabolic, Pvi::kConditionLengthProjection, 60, 0, 0));
    p->getExtremumPoints(points);
    ASSERT_EQ(points.length(), 2);
    EXPECT_NEAR(points[0].x, 90.0, 1e-9);
    EXPECT_NEAR(points[1].x, 200.0, 1e-9);
    ZcGePoint2dArray high, low;
    p->getExtremumHighPoints(high);
    p->getExtremumLowPoints(low);
    ASSERT_EQ(high.length(), 1);
    ASSERT_EQ(low.length(), 1);
    EXPECT_NEAR(high[0].y, p->pviAt(1)->curveExtremumPoint().y, 1e-12);
    EXPECT_NEAR(low[0].y, p->pviAt(2)->curveExtremumPoint().y, 1e-12);
}

TEST_F(ProfileQueries, TheElementOnAStationIsACopy) {
    auto p = profileOf({{0, 100}, {100, 101}, {200, 99}});
    ASSERT_TRUE(
        p->pviAt(1)->setCurve(Pvi::kCurveParabolic, Pvi::kConditionLengthProjection, 60, 0, 0));
    std::unique_ptr<TqDbProfileEntity> tangent(p->getEntityOnStation(30));
    ASSERT_NE(tangent, nullptr);
    EXPECT_EQ(tangent->profileEntityType(), TqDbProfileEntity::kTangent);
    EXPECT_NEAR(tangent->endStation(), 70.0, 1e-9);
    // The walk gives each PVI's curve, then its tangent: at 70 the first
    // PVI's tangent comes first, at 130 the curve before the tangent after it.
    std::unique_ptr<TqDbProfileEntity> atStart(p->getEntityOnStation(70));
    ASSERT_NE(atStart, nullptr);
    EXPECT_EQ(atStart->profileEntityType(), TqDbProfileEntity::kTangent);
    std::unique_ptr<TqDbProfileEntity> curve(p->getEntityOnStation(100));
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->profileEntityType(), TqDbProfileEntity::kCurveParabolic);
    std::unique_ptr<TqDbProfileEntity> shared(p->getEntityOnStation(130));
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->profileEntityType(), TqDbProfileEntity::kCurveParabolic);
    EXPECT_EQ(p->getEntityOnStation(250), nullptr);
}

}  // namespace
