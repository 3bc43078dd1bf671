#include <gtest/gtest.h>

#include "profiletesting.h"
#include "tqprofileobjects/tqdbprofileentity.h"
#include "tqprofileobjects/tqdbprofilestyle.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "zrx/ge/zcgepolyline2d.h"

namespace {

using proftest::profileOf;
using Pvi = TqRsProfilePVI;

// Takes the elements and deletes them with the test.
struct Elements {
    ~Elements() {
        for (int i = 0; i < list.length(); ++i) delete static_cast<TqDbProfileEntity*>(list[i]);
    }
    TqDbProfileEntity* at(int i) const { return static_cast<TqDbProfileEntity*>(list[i]); }
    ZcArray<void*> list;
};

using ProfileGeometry = proftest::ProfileTest;

TEST_F(ProfileGeometry, TwoPVIsMakeOneTangent) {
    auto p = profileOf({{0, 100}, {100, 102}});
    Elements e;
    p->getProfileDbEntities(e.list, ZcDbObjectId());
    ASSERT_EQ(e.list.length(), 1);
    EXPECT_EQ(e.at(0)->profileEntityType(), TqDbProfileEntity::kTangent);
    EXPECT_EQ(e.at(0)->indexPVI(), 0);
    EXPECT_EQ(e.at(0)->indexSegment(), 0);
    EXPECT_EQ(e.at(0)->endStationElevation(), ZcGePoint2d(100, 102));
}

TEST_F(ProfileGeometry, CurvesThatMeetHaveNoTangentBetween) {
    auto p = profileOf({{0, 100}, {100, 101}, {200, 99}, {300, 100}});
    ASSERT_TRUE(
        p->pviAt(1)->setCurve(Pvi::kCurveParabolic, Pvi::kConditionLengthProjection, 100, 0, 0));
    ASSERT_TRUE(
        p->pviAt(2)->setCurve(Pvi::kCurveParabolic, Pvi::kConditionLengthProjection, 100, 0, 0));
    Elements e;
    p->getProfileDbEntities(e.list, ZcDbObjectId());
    ASSERT_EQ(e.list.length(), 4);
    const int kinds[] = {TqDbProfileEntity::kTangent, TqDbProfileEntity::kCurveParabolic,
                         TqDbProfileEntity::kCurveParabolic, TqDbProfileEntity::kTangent};
    const int pvis[] = {0, 1, 2, 2};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(e.at(i)->profileEntityType(), kinds[i]) << i;
        EXPECT_EQ(e.at(i)->indexSegment(), i);
        EXPECT_EQ(e.at(i)->indexPVI(), pvis[i]) << i;
    }
    // A range touching the middle of the first curve gives it whole.
    Elements part;
    p->getProfileDbEntities(part.list, ZcDbObjectId(), 95, 105);
    ASSERT_EQ(part.list.length(), 1);
    EXPECT_NEAR(part.at(0)->startStation(), 50.0, 1e-9);
    EXPECT_NEAR(part.at(0)->endStation(), 150.0, 1e-9);
}

TEST_F(ProfileGeometry, AnAsymmetricCurveIsOneElementAndTwoParabolas) {
    auto p = profileOf({{0, 100}, {100, 101}, {200, 99}});
    ASSERT_TRUE(
        p->pviAt(1)->setCurve(Pvi::kCurveAsymmetric, Pvi::kConditionLengthProjection, 40, 80, 0));
    Elements e;
    p->getProfileDbEntities(e.list, ZcDbObjectId());
    ASSERT_EQ(e.list.length(), 3);
    EXPECT_EQ(e.at(1)->profileEntityType(), TqDbProfileEntity::kCurveAsymmetric);
    EXPECT_NEAR(e.at(1)->endStation(), 180.0, 1e-9);
    ZcArray<void*> pieces;
    ZcArray<int> kinds;
    p->getProfileGeEntities(pieces, kinds, 0, 200);
    ASSERT_EQ(kinds.length(), 4);
    EXPECT_EQ(kinds[0], 0);
    EXPECT_EQ(kinds[1], 2);
    EXPECT_EQ(kinds[2], 2);
    EXPECT_EQ(kinds[3], 0);
    TqDbProfile::deleteGeEntities(pieces, kinds);
    EXPECT_EQ(pieces.length(), 0);
}

TEST_F(ProfileGeometry, APolylineRunsExactlyBetweenItsStations) {
    auto p = profileOf({{0, 100}, {100, 101}, {200, 99}});
    ASSERT_TRUE(
        p->pviAt(1)->setCurve(Pvi::kCurveParabolic, Pvi::kConditionLengthProjection, 60, 0, 0));
    TqDbProfileStyle style;
    ZcGePoint2dArray points;
    p->getPolyline(25, 180, &style, points);
    ASSERT_GE(points.length(), 3);
    EXPECT_DOUBLE_EQ(points.first().x, 25.0);
    EXPECT_DOUBLE_EQ(points.first().y, 100.25);
    EXPECT_DOUBLE_EQ(points.last().x, 180.0);
    EXPECT_NEAR(points.last().y, p->elevationAt(180), 1e-9);
    for (int i = 1; i < points.length(); ++i) EXPECT_GT(points[i].x, points[i - 1].x);
    p->getPolyline(300, 400, &style, points);
    EXPECT_EQ(points.length(), 0);
}

TEST_F(ProfileGeometry, CoincidingProfilesGiveEachPointOnce) {
    auto a = profileOf({{0, 100}, {100, 101}, {200, 99}});
    auto b = profileOf({{0, 100}, {100, 101}, {200, 99}});
    ZcGePoint2dArray points;
    a->intersectWithOtherProfile(b.get(), points);
    for (int i = 0; i < points.length(); ++i)
        for (int k = i + 1; k < points.length(); ++k)
            EXPECT_FALSE(points[i].isEqualTo(points[k])) << i << " " << k;
    // Two profiles crossing once.
    auto c = profileOf({{0, 99}, {200, 101}});
    ASSERT_TRUE(c->intersectWithOtherProfile(a.get(), points));
    ASSERT_EQ(points.length(), 1);
    EXPECT_NEAR(c->elevationAt(points[0].x), points[0].y, 1e-9);
    EXPECT_NEAR(a->elevationAt(points[0].x), points[0].y, 1e-9);
    // A crossing on a parabolic curve.
    ASSERT_TRUE(
        a->pviAt(1)->setCurve(Pvi::kCurveParabolic, Pvi::kConditionLengthProjection, 100, 0, 0));
    auto level = profileOf({{0, 100.5}, {200, 100.5}});
    ASSERT_TRUE(level->intersectWithOtherProfile(a.get(), points));
    for (int i = 0; i < points.length(); ++i) EXPECT_NEAR(a->elevationAt(points[i].x), 100.5, 1e-6);
}

TEST_F(ProfileGeometry, TheClipBoundaryClosesDownToTheView) {
    auto p = profileOf({{0, 100}, {100, 102}});
    TqDbProfileView view;
    view.setStationElevation(0, 95, 100, 105);
    view.setScale(1, 10, 1);
    TqDbProfileStyle style;
    ZcGePolyline2d boundary;
    ASSERT_TRUE(p->getBoundaryForClip(boundary, &view, &style));
    ASSERT_EQ(boundary.numFitPoints(), 4);
    EXPECT_EQ(boundary.fitPointAt(0), ZcGePoint2d(0, 0));
    EXPECT_EQ(boundary.fitPointAt(1), ZcGePoint2d(0, 50));
    EXPECT_EQ(boundary.fitPointAt(2), ZcGePoint2d(100, 70));
    EXPECT_EQ(boundary.fitPointAt(3), ZcGePoint2d(100, 0));
    ZcGePolyline2d untouched;
    EXPECT_FALSE(profileOf({{0, 100}})->getBoundaryForClip(untouched, &view, &style));
    EXPECT_EQ(untouched.numFitPoints(), 0);
}

}  // namespace
