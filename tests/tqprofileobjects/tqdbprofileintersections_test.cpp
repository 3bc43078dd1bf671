/*
 * Checks what a profile answers through the profile views it is drawn in: the fill and cut between
 * two profiles, its crossings with another entity, and the element closest to a point. The fixture
 * puts two views into a drawing, and each test appends their ids to its profiles. The views share
 * their stations and elevations and differ in height by 1000, so a y coordinate tells which view
 * gave an answer.
 */
#include <gtest/gtest.h>

#include <memory>

#include "profiletesting.h"
#include "support/drawingtesting.h"
#include "tqprofileobjects/tqdbprofileentity.h"
#include "tqprofileobjects/tqdbprofilestyle.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbline.h"
#include "zrx/ge/zcgepolyline2d.h"

namespace {

using proftest::profileOf;

// A drawing with two profile views of stations 0 to 200 and elevations 90
// to 110 (ten times exaggerated): the first at the origin, the second 1000
// higher.
struct ProfileIntersections : proftest::ProfileTest {
    void SetUp() override {
        proftest::ProfileTest::SetUp();
        previous = zcdbHostApplicationServices()->workingDatabase();
        // The drawing is a member of the fixture, so TearDown has to put the previous working
        // database back before the member is destroyed.
        zcdbHostApplicationServices()->setWorkingDatabase(&database);
        first = addView(ZcGePoint3d(0, 0, 0));
        second = addView(ZcGePoint3d(0, 1000, 0));
    }
    void TearDown() override { zcdbHostApplicationServices()->setWorkingDatabase(previous); }

    ZcDbObjectId addView(const ZcGePoint3d& position) {
        auto* view = new TqDbProfileView();
        // One drawing unit per station, ten per metre of elevation.
        view->setStationElevation(0, 90, 200, 110);
        // A fatal assertion needs a function returning void, so this one reports a failure and
        // carries on.
        EXPECT_TRUE(view->setScale(1, 10, 1));
        view->setPosition(position);
        return tqtest::addToModelSpace(&database, view);
    }

    ZcDbDatabase database;
    ZcDbDatabase* previous = nullptr;
    ZcDbObjectId first, second;
};

TEST_F(ProfileIntersections, TwoProfilesCrossingOnceMakeOneFillAndOneCut) {
    auto rising = profileOf({{0, 100}, {200, 102}});
    auto falling = profileOf({{0, 102}, {200, 100}});
    // The second view is the one both profiles share, which is enough for the areas to be
    // measured.
    rising->viewAppend(second);
    falling->viewAppend(first);
    falling->viewAppend(second);
    TqDbProfileStyle style;
    double fill = -1, cut = -1;
    ZcArray<void*> fills, cuts;
    ASSERT_TRUE(rising->getVolumeArea(&style, falling.get(), &style, fill, cut, &fills, &cuts));
    // The lines cross at station 100. On either side lies a triangle 100 long and 2 high, so each
    // area is 0.5 * 100 * 2 = 100, in true elevations without the view's exaggeration.
    EXPECT_NEAR(fill, 100.0, 1e-6);
    EXPECT_NEAR(cut, 100.0, 1e-6);
    ASSERT_EQ(fills.length(), 1);
    ASSERT_EQ(cuts.length(), 1);
    // The first interval (cut): along the rising profile, closed by the
    // falling one's first point.
    const auto* first = static_cast<ZcGePolyline2d*>(cuts[0]);
    ASSERT_EQ(first->numFitPoints(), 3);
    EXPECT_EQ(first->fitPointAt(0), ZcGePoint2d(0, 100));
    EXPECT_NEAR(first->fitPointAt(1).x, 100.0, 1e-6);
    EXPECT_EQ(first->fitPointAt(2), ZcGePoint2d(0, 102));
    const auto* last = static_cast<ZcGePolyline2d*>(fills[0]);
    ASSERT_EQ(last->numFitPoints(), 3);
    EXPECT_EQ(last->fitPointAt(2), ZcGePoint2d(200, 100));
    // The polylines belong to the caller and come as void pointers, so they need their real type
    // back before delete.
    for (void* p : {cuts[0], fills[0]}) delete static_cast<ZcGePolyline2d*>(p);
    // Without a common view nothing is measured and nothing is touched.
    auto alone = profileOf({{0, 101}, {200, 101}});
    fill = cut = -1;
    EXPECT_FALSE(alone->getVolumeArea(&style, falling.get(), &style, fill, cut, nullptr, nullptr));
    EXPECT_EQ(fill, -1.0);
}

TEST_F(ProfileIntersections, AMarkerChoosesTheView) {
    auto p = profileOf({{0, 100}, {200, 102}});
    p->viewAppend(first);
    p->viewAppend(second);
    // A vertical line at station 50 across the second view only.
    ZcDbLine line(ZcGePoint3d(50, 1000, 0), ZcGePoint3d(50, 1200, 0));
    ZcGePoint3dArray points;
    // Marker 2 picks the second view, 1 the first, and 0 tries them all.
    EXPECT_EQ(p->intersectWith(&line, ZcDb::kOnBothOperands, points, 2, 0), Zcad::eOk);
    ASSERT_EQ(points.length(), 1);
    // At station 50 the profile is at 100.5, drawn at 1000 + 10.5 * 10 = 1105. In the first view
    // the same place is at 105, below the line's start.
    EXPECT_NEAR(points[0].y, 1000 + (100.5 - 90) * 10, 1e-6);
    points.removeAll();
    EXPECT_EQ(p->intersectWith(&line, ZcDb::kOnBothOperands, points, 1, 0), Zcad::eOk);
    EXPECT_EQ(points.length(), 0);
    EXPECT_EQ(p->intersectWith(&line, ZcDb::kOnBothOperands, points, 0, 0), Zcad::eOk);
    EXPECT_EQ(points.length(), 1);
    EXPECT_EQ(p->intersectWith(nullptr, ZcDb::kOnBothOperands, points, 0, 0),
              Zcad::eNullEntityPointer);
}

TEST_F(ProfileIntersections, TheClosestElementKeepsTheViewItWonIn) {
    auto p = profileOf({{0, 100}, {100, 101}, {200, 99}});
    // A profile without views has no drawn element to offer.
    EXPECT_EQ(p->getClosestEntityTo(ZcGePoint3d(0, 0, 0)), nullptr);
    p->viewAppend(first);
    p->viewAppend(second);
    // Near station 150 in the first view.
    std::unique_ptr<TqDbProfileEntity> element(
        p->getClosestEntityTo(ZcGePoint3d(150, (100 - 90) * 10 + 3, 0)));
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->ownerView(), first);
    EXPECT_NEAR(element->startStation(), 100.0, 1e-9);
    // At station 20 the profile is drawn at 102 and at 1102, so y = 1100 is nearest to the second
    // view's first tangent.
    std::unique_ptr<TqDbProfileEntity> upper(p->getClosestEntityTo(ZcGePoint3d(20, 1000 + 100, 0)));
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(upper->ownerView(), second);
    EXPECT_NEAR(upper->endStation(), 100.0, 1e-9);
}

}  // namespace
