/*
 * Checks what a tangent draws and how it answers moves, block-write cloning and requests for
 * models. The drawing cases let worldDraw fill a recorder, whose primitives come in a fixed order:
 * the segment first, then the arrow's sides, less whatever clipping removes. The recorder keeps
 * adding, so it is cleared before a drawing that is to be counted afresh. Positions are drawing
 * coordinates obtained through the owner view, and without a view worldDraw still returns true but
 * records nothing.
 */
#include <gtest/gtest.h>

#include "profiletesting.h"
#include "viewdrawingtesting.h"
#include "support/drawingtesting.h"
#include "headless/recordingworlddraw.h"
#include "tqprofileobjects/tqdbprofileentitytangent.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbidmapping.h"

namespace {

using DrP2 = ZcGePoint2d;
using tqheadless::RecordingWorldDraw;

// A default view: station s at drawing x s / 2, elevation e at y 5 e, the
// bound from (0, 0) to (1000, 250).
struct ProfileTangentDraw : proftest::ViewDrawingTest {};

void expectNearDr(const ZcGePoint3d& p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

TEST_F(ProfileTangentDraw, MovesByTheViewsScalesAndIgnoresTurns) {
    TqDbProfileEntityTangent t(DrP2(100, 10), DrP2(200, 12));
    t.setOwnerView(addView());
    // One station unit is 0.5 drawing units, one elevation unit 5.
    ASSERT_EQ(t.transformBy(ZcGeMatrix3d::translation(ZcGeVector3d(0.5, 5, 0))), Zcad::eOk);
    // The shift is divided by the view's scales, 0.5 / 0.5 = 1 station and 5 / 5 = 1 elevation,
    // and added to both ends.
    EXPECT_NEAR(t.startStation(), 101, 1e-9);
    EXPECT_NEAR(t.startElevation(), 11, 1e-9);
    EXPECT_NEAR(t.endStation(), 201, 1e-9);
    EXPECT_NEAR(t.endElevation(), 13, 1e-9);
    // The turn is about (7, 7), so its matrix carries a shift too. The call succeeds, yet neither
    // the turn nor that shift may reach the points.
    ASSERT_EQ(
        t.transformBy(ZcGeMatrix3d::rotation(0.3, ZcGeVector3d::kZAxis, ZcGePoint3d(7, 7, 0))),
        Zcad::eOk);
    EXPECT_NEAR(t.startStation(), 101, 1e-9);
    EXPECT_NEAR(t.endElevation(), 13, 1e-9);
    ZcDbEntity* copy = nullptr;
    // The copy moves by -0.5 / 0.5 = -1 station while the source stays at 101. The copy belongs to
    // the caller, hence the delete below.
    ASSERT_EQ(t.getTransformedCopy(ZcGeMatrix3d::translation(ZcGeVector3d(-0.5, 0, 0)), copy),
              Zcad::eOk);
    ASSERT_NE(copy, nullptr);
    auto* moved = TqDbProfileEntityTangent::cast(copy);
    ASSERT_NE(moved, nullptr);
    EXPECT_NEAR(moved->startStation(), 100, 1e-9);
    EXPECT_NEAR(t.startStation(), 101, 1e-9);
    delete copy;
}

TEST_F(ProfileTangentDraw, NoBlockWriteClone) {
    TqDbProfileEntityTangent t(DrP2(0, 0), DrP2(10, 1));
    // Starts as a non-null value, so that null afterwards proves the call has set it. The pointer
    // is never followed here.
    ZcDbObject* clone = reinterpret_cast<ZcDbObject*>(&t);
    ZcDbIdMapping map;
    EXPECT_EQ(t.wblockClone(nullptr, clone, map, true), Zcad::eOk);
    EXPECT_EQ(clone, nullptr);
}

TEST_F(ProfileTangentDraw, DrawsTheSegmentAndItsArrow) {
    TqDbProfileEntityTangent t(DrP2(0, 10), DrP2(1000, 10));
    t.setOwnerView(addView());
    RecordingWorldDraw wd;
    EXPECT_TRUE(t.worldDraw(&wd));
    ASSERT_EQ(wd.primitives().size(), 4u);
    expectNearDr(wd.primitives()[0].points[0], 0, 50);
    expectNearDr(wd.primitives()[0].points[1], 500, 50);
    // Arrow 8.5 % of 500 long, 1.2 % of it to either side, about the middle.
    expectNearDr(wd.primitives()[1].points[0], 250 + 21.25, 50);
    // The arrow is 500 * 0.085 = 42.5 long, so tip and base lie 21.25 from the middle; 500 * 0.012
    // = 6 puts the corners at y 56 and 44. The sides run from the tip to the upper corner, to the
    // lower corner and back to the tip.
    expectNearDr(wd.primitives()[1].points[1], 250 - 21.25, 56);
    expectNearDr(wd.primitives()[2].points[1], 250 - 21.25, 44);
    expectNearDr(wd.primitives()[3].points[1], 250 + 21.25, 50);
}

TEST_F(ProfileTangentDraw, FaultsOrNoViewDrawNothing) {
    TqDbProfileEntityTangent t(DrP2(0, 10), DrP2(1000, 10));
    RecordingWorldDraw wd;
    EXPECT_TRUE(t.worldDraw(&wd));
    EXPECT_TRUE(wd.primitives().empty());
    t.setOwnerView(addView(true));
    EXPECT_TRUE(t.worldDraw(&wd));
    EXPECT_TRUE(wd.primitives().empty());
}

TEST_F(ProfileTangentDraw, EqualEndsDrawAPointWithoutArrow) {
    TqDbProfileEntityTangent t(DrP2(100, 10), DrP2(100, 10));
    t.setOwnerView(addView());
    RecordingWorldDraw wd;
    EXPECT_TRUE(t.worldDraw(&wd));
    // Without length there is no direction for an arrow to show, so one primitive is left.
    ASSERT_EQ(wd.primitives().size(), 1u);
    expectNearDr(wd.primitives()[0].points[0], 50, 50);
}

TEST_F(ProfileTangentDraw, ClipsToTheBoundSideBySide) {
    // From inside to far outside on the right: the middle (and the arrow)
    // at drawing x 1000, right on the bound's edge.
    TqDbProfileEntityTangent t(DrP2(0, 10), DrP2(4000, 10));
    // Drawn, the line runs from x 0 to 2000. Its arrow is 170 long, with the tip at 1085, the base
    // at 915 and the corners 24 to either side.
    t.setOwnerView(addView());
    RecordingWorldDraw wd;
    EXPECT_TRUE(t.worldDraw(&wd));
    ASSERT_FALSE(wd.primitives().empty());
    expectNearDr(wd.primitives()[0].points[1], 1000, 50);
    // The tip lies outside: the two sides to it are cut, the base inside.
    ASSERT_EQ(wd.primitives().size(), 4u);
    EXPECT_NEAR(wd.primitives()[1].points[0].x, 1000, 1e-9);
    expectNearDr(wd.primitives()[2].points[0], 1000 - 85, 74);
    // Run the other way, the tip lies inside and the arrow's base side
    // outside: that side is left out whole, the other two are cut.
    TqDbProfileEntityTangent back(DrP2(4000, 10), DrP2(0, 10));
    // Now the tip is at 915 and the base at 1085. The first arrow side runs from the tip out to
    // the bound, the last one from the bound back to the tip.
    back.setOwnerView(t.ownerView());
    wd.clear();
    EXPECT_TRUE(back.worldDraw(&wd));
    ASSERT_EQ(wd.primitives().size(), 3u);
    expectNearDr(wd.primitives()[0].points[0], 1000, 50);
    expectNearDr(wd.primitives()[0].points[1], 0, 50);
    expectNearDr(wd.primitives()[1].points[0], 1000 - 85, 50);
    EXPECT_NEAR(wd.primitives()[1].points[1].x, 1000, 1e-9);
    EXPECT_NEAR(wd.primitives()[2].points[0].x, 1000, 1e-9);
    expectNearDr(wd.primitives()[2].points[1], 1000 - 85, 50);
    // The tolerance lets cut points sit on the bound's edge itself.
    for (const auto& p : wd.primitives())
        for (const ZcGePoint3d& q : p.points) EXPECT_LE(q.x, 1000 + 1e-9);
    // Far outside: nothing at all.
    TqDbProfileEntityTangent away(DrP2(5000, 10), DrP2(6000, 10));
    away.setOwnerView(t.ownerView());
    wd.clear();
    EXPECT_TRUE(away.worldDraw(&wd));
    EXPECT_TRUE(wd.primitives().empty());
}

}  // namespace

namespace {

TEST_F(ProfileTangentDraw, ModelsAndEndsInTheDrawing) {
    TqDbProfileEntityTangent t(DrP2(100, 10), DrP2(200, 20));
    ZcDbVoidPtrArray made;
    EXPECT_FALSE(t.model2d(made));
    EXPECT_FALSE(t.model3d(made));
    EXPECT_FALSE(t.isPlanar());
    // The failed calls must add nothing, because the same array is used again below and its
    // positions tell the two models apart.
    EXPECT_EQ(made.length(), 0);
    t.setOwnerView(addView());
    EXPECT_TRUE(t.isPlanar());
    EXPECT_FALSE(t.isClosed());
    EXPECT_FALSE(t.isPeriodic());
    ZcGePoint3d p;
    ASSERT_EQ(t.getStartPoint(p), Zcad::eOk);
    expectNearDr(p, 50, 50);
    ASSERT_EQ(t.getEndPoint(p), Zcad::eOk);
    expectNearDr(p, 100, 100);
    ASSERT_TRUE(t.model2d(made));
    ASSERT_TRUE(t.model3d(made));
    ASSERT_EQ(made.length(), 2);
    auto* pl = ZcDbPolyline::cast(static_cast<ZcRxObject*>(made[0]));
    ASSERT_NE(pl, nullptr);
    ZcGePoint2d v;
    pl->getPointAt(1, v);
    // Vertex 1 is the tangent's end: 200 / 2 and 20 * 5 both give 100.
    EXPECT_NEAR(v.x, 100, 1e-9);
    EXPECT_NEAR(v.y, 100, 1e-9);
    auto* pl3 = ZcDb3dPolyline::cast(static_cast<ZcRxObject*>(made[1]));
    EXPECT_NE(pl3, nullptr);
    // The models belong to the caller. The array holds untyped pointers, so each is cast back to
    // an entity for its destructor to run.
    for (int i = 0; i < made.length(); ++i) delete static_cast<ZcDbEntity*>(made[i]);
}

}  // namespace
