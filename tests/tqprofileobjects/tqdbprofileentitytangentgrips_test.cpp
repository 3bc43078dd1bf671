/*
 * Tests the grips of a profile tangent in a drawing: where they stand, how they drag, what their
 * dimensions show and how long the data behind them lives. A test places a tangent in a view,
 * which fills the list of grips, then hovers, drags or applies a typed value. Tangent points are
 * compared in stations and elevations, grip and dimension points in drawing units. The records
 * behind the grips belong to the tangent, which keeps them until it is told to drop them or is
 * destroyed, so the order of the release calls matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "elementgriptesting.h"
#include "profiletesting.h"
#include "support/drawingtesting.h"
#include "headless/recordingworlddraw.h"
#include "tqprofileobjects/tqdbprofileentitytangent.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zdbdimdata.h"
#include "zrx/ed/zdbdimension.h"

namespace {

using GrP2 = ZcGePoint2d;
using GrP3 = ZcGePoint3d;
using GrTangent = TqDbProfileEntityTangent;

// For points in stations and elevations.
void expectNearGr(const ZcGePoint2d& p, double x, double y, double tol = 1e-9) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

// For points in drawing units; z is left out of the comparison.
void expectNearGr3(const ZcGePoint3d& p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

// The default view: station s at drawing x s / 2, elevation e at y 5 e, so
// a drawing move of (0.5, 5) is one station and one elevation unit.
struct ProfileTangentGrips : proftest::ElementGripTest<GrTangent> {
    // Asks now() at each call, so a check after a drag sees the moved tangent.
    GrP2 start() { return now().startStationElevation(); }
    GrP2 end() { return now().endStationElevation(); }
};

TEST_F(ProfileTangentGrips, StartEndAndMiddleWithTheirTooltips) {
    ASSERT_EQ(place(new GrTangent(GrP2(100, 10), GrP2(300, 20)), addView()), Zcad::eOk);
    // The numbers passed to drag() and hover() in the other tests rest on this order: start, end,
    // middle.
    ASSERT_EQ(grips.length(), 3);
    // Station 100 and elevation 10 become (100 / 2, 5 * 10) = (50, 50), and the middle (200, 15)
    // becomes (100, 75).
    expectNearGr3(grips[0]->gripPoint(), 50, 50);
    expectNearGr3(grips[1]->gripPoint(), 150, 100);
    expectNearGr3(grips[2]->gripPoint(), 100, 75);
    EXPECT_STREQ(grips[0]->toolTipFunc()(grips[0]), L"Изменить положение начальной точки дуги");
    EXPECT_STREQ(grips[1]->toolTipFunc()(grips[1]), L"Изменить положение конечной точки дуги");
    EXPECT_STREQ(grips[2]->toolTipFunc()(grips[2]), L"Переместить прямую");
    const int kinds[] = {GrTangent::kGripStart, GrTangent::kGripEnd, GrTangent::kGripMove};
    tqheadless::RecordingWorldDraw wd;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(static_cast<GrTangent::GripAppData*>(grips[i]->appData())->kind, kinds[i]);
        EXPECT_TRUE(
            grips[i]->worldDraw()(grips[i], &wd, id, ZcDbGripOperations::kWarmGrip, nullptr, 1.0));
    }
    // The callbacks answered true, meaning that the tangent drew the glyphs itself, so something
    // must have been recorded.
    EXPECT_FALSE(wd.primitives().empty());
    // A record of another kind leaves the glyph to the host.
    GrTangent::GripAppData other;
    // other is declared before foreign, which points at it, and therefore outlives it.
    other.kind = 7;
    ZcDbGripData foreign(GrP3(0, 0, 0), &other);
    EXPECT_FALSE(
        GrTangent::grip_worldDraw(&foreign, &wd, id, ZcDbGripOperations::kWarmGrip, nullptr, 1.0));
}

TEST_F(ProfileTangentGrips, NoGripsInAViewWithFaultsOrWithoutAView) {
    // A view with faults has to give this very status, and the grip list has to stay empty.
    EXPECT_EQ(place(new GrTangent(GrP2(0, 0), GrP2(10, 1)), addView(true)),
              Zcad::eNotImplementedYet);
    EXPECT_TRUE(grips.isEmpty());
    release();
    // With a null view id only a failure is required, not a particular status.
    EXPECT_NE(place(new GrTangent(GrP2(0, 0), GrP2(10, 1)), ZcDbObjectId()), Zcad::eOk);
    EXPECT_TRUE(grips.isEmpty());
}

// A pair of locks to set on the tangent before it is placed.
struct GripLocks {
    GrTangent::BlockType line;
    GrTangent::BlockGradeType grade;
};

// The locks hold for edits by value; a grip drags whatever they say.
TEST_F(ProfileTangentGrips, DragsIgnoreTheLocks) {
    // The pairs cover each grade lock once and each line lock at least once.
    const GripLocks locks[] = {{GrTangent::kBlockMiddlePoint, GrTangent::kBlockStation},
                               {GrTangent::kBlockStartPoint, GrTangent::kBlockElevation},
                               {GrTangent::kBlockEndPoint, GrTangent::kBlockLength},
                               {GrTangent::kBlockStartPoint, GrTangent::kBlockGrade}};
    for (const GripLocks& l : locks) {
        // Names the lock pair in failure messages, as the loop repeats the same checks.
        SCOPED_TRACE(testing::Message() << int(l.line) << "/" << int(l.grade));
        auto* t = new GrTangent(GrP2(100, 10), GrP2(300, 20));
        t->setBlockType(l.line);
        t->setBlockGradeType(l.grade);
        ASSERT_EQ(place(t, addView()), Zcad::eOk);
        // The drags add up: (0.5, 5) is +1 station and +1 elevation for both ends, (-1, 10) is -2
        // and +2 for the start alone, and (1, -5) is +2 and -1 for the end alone.
        ASSERT_EQ(drag({2}, ZcGeVector3d(0.5, 5, 0)), Zcad::eOk);
        expectNearGr(start(), 101, 11);
        expectNearGr(end(), 301, 21);
        ASSERT_EQ(drag({0}, ZcGeVector3d(-1, 10, 0)), Zcad::eOk);
        expectNearGr(start(), 99, 13);
        expectNearGr(end(), 301, 21);
        ASSERT_EQ(drag({1}, ZcGeVector3d(1, -5, 0)), Zcad::eOk);
        expectNearGr(start(), 99, 13);
        expectNearGr(end(), 303, 20);
        // Lets go of this tangent before the next pair is placed in the same fixture.
        release();
    }
}

TEST_F(ProfileTangentGrips, DimensionsShowTheLengthAndFollowTheDrag) {
    ASSERT_EQ(place(new GrTangent(GrP2(100, 10), GrP2(300, 10)), addView()), Zcad::eOk);
    ZcArray<ZcDbDimData*> dims = hover(1);
    ASSERT_EQ(dims.length(), 1);
    EXPECT_EQ(dims[0]->bitFlags(), ZcDbDimData::kDimEditable | ZcDbDimData::kDimFocal);
    EXPECT_EQ(dims[0]->ownerId(), id);
    // This pointer is used again after the drags, because a drag updates the same dimension in
    // place.
    auto* dim = ZcDbAlignedDimension::cast(dims[0]->dimension());
    ASSERT_NE(dim, nullptr);
    EXPECT_TRUE(dim->isDynamicDimension());
    expectNearGr3(dim->xLine1Point(), 50, 50);
    expectNearGr3(dim->xLine2Point(), 150, 50);
    expectNearGr3(dim->dimLinePoint(), 150, 50);
    // The text gives the length in stations, 300 - 100 = 200, and not the 100 drawing units
    // between the two points.
    EXPECT_NE(CString(dim->dimensionText()).Find(L"200"), -1);
    // Dragging the end one station further: the dimension runs from the new
    // end to the start and says 201.
    ASSERT_EQ(drag({1}, ZcGeVector3d(0.5, 0, 0)), Zcad::eOk);
    expectNearGr3(dim->xLine1Point(), 150.5, 50);
    expectNearGr3(dim->xLine2Point(), 50, 50);
    expectNearGr3(dim->dimLinePoint(), 150.5, 50);
    EXPECT_NE(CString(dim->dimensionText()).Find(L"201"), -1);
    // Two grips at once hide the dimension.
    ASSERT_EQ(drag({1, 0}, ZcGeVector3d(0.5, 0, 0)), Zcad::eOk);
    // Both ends have moved one more station by now, to 101 and 302.
    EXPECT_TRUE(dims[0]->isDimInvisible());
    // The middle grip's dimension measures the move from where it was.
    ZcArray<ZcDbDimData*> middle = hover(2);
    ASSERT_EQ(middle.length(), 1);
    auto* moved = ZcDbAlignedDimension::cast(middle[0]->dimension());
    ASSERT_NE(moved, nullptr);
    // The fixed point is where the grip stood when the tangent was placed, station 200 drawn at
    // 100. The other is the middle now, (101 + 302) / 2 = 201.5, drawn at 100.75.
    expectNearGr3(moved->xLine2Point(), 100, 50);
    expectNearGr3(moved->xLine1Point(), 100.75, 50);
}

TEST_F(ProfileTangentGrips, TypedValuesSetTheLengthOrTheMove) {
    ASSERT_EQ(place(new GrTangent(GrP2(0, 0), GrP2(100, 0)), addView()), Zcad::eOk);
    ZcArray<ZcDbDimData*> endDims = hover(1);
    ASSERT_EQ(endDims.length(), 1);
    {
        // Dragged up by one elevation unit, 25 typed: 25 long toward the drag.
        ZcDbObjectPointer<GrTangent> t(id, ZcDb::kForWrite);
        // Leaving this block closes the tangent, so it is no longer open for write when hover()
        // runs again.
        ZcGeVector3d result;
        ASSERT_EQ(endDims[0]->applyValue(t.object(), 25.0, ZcGeVector3d(0, 5, 0), result),
                  Zcad::eOk);
        expectNearGr(t->startStationElevation(), 0, 0);
        EXPECT_NEAR(t->lengthFull(), 25, 1e-9);
        const ZcGePoint2d e = t->endStationElevation();
        // 5 drawing units up are one elevation unit, so the drag points from (0, 0) to (100, 1);
        // the typed length shortens the tangent along that line and keeps the slope of 1 / 100.
        EXPECT_NEAR(e.y / e.x, 1.0 / 100.0, 1e-12);
        EXPECT_GT(e.x, 0);
    }
    ZcArray<ZcDbDimData*> middle = hover(2);
    ASSERT_EQ(middle.length(), 1);
    ZcDbObjectPointer<GrTangent> t(id, ZcDb::kForWrite);
    // Read afresh, since the typed length has already moved the end.
    const ZcGePoint2d s0 = t->startStationElevation();
    const ZcGePoint2d e0 = t->endStationElevation();
    ZcGeVector3d result;
    // No drag yet: no direction, nothing moves.
    ASSERT_EQ(middle[0]->applyValue(t.object(), 7.0, ZcGeVector3d(0, 0, 0), result), Zcad::eOk);
    expectNearGr(t->startStationElevation(), s0.x, s0.y);
    // A drag along the stations: 7 typed moves both ends 7 stations.
    ASSERT_EQ(middle[0]->applyValue(t.object(), 7.0, ZcGeVector3d(3, 0, 0), result), Zcad::eOk);
    // The drag gives only the direction: 3 drawing units would be 6 stations, but the typed 7
    // decides and counts in stations.
    expectNearGr(t->startStationElevation(), s0.x + 7, s0.y);
    expectNearGr(t->endStationElevation(), e0.x + 7, e0.y);
}

TEST_F(ProfileTangentGrips, RecordsAndDimensionsAreReleased) {
    ASSERT_EQ(place(new GrTangent(GrP2(0, 0), GrP2(100, 0)), addView()), Zcad::eOk);
    hover(0);
    hover(0);
    auto* record = static_cast<GrTangent::GripAppData*>(grips[0]->appData());
    // The second hover replaced the dimension on show, while the earlier one stays in made until
    // it is released, hence 1 here and 2 there.
    EXPECT_EQ(record->dimensions.length(), 1);
    EXPECT_EQ(record->made.length(), 2);
    ZcDbObjectPointer<GrTangent> t(id, ZcDb::kForWrite);
    EXPECT_EQ(t->gripRecordCount(), 3);
    // Releases the dimensions but leaves the records, so record may still be read after it.
    t->gripStatus(ZcDb::kDimDataToBeDeleted);
    EXPECT_EQ(record->made.length(), 0);
    EXPECT_EQ(t->gripRecordCount(), 3);
    // Drops the records themselves; record must not be dereferenced from here on.
    t->gripStatus(ZcDb::kGripsToBeDeleted);
    EXPECT_EQ(t->gripRecordCount(), 0);
    // A record handed back after that is not the tangent's: nothing moves.
    ZcDbVoidPtrArray stale;
    stale.append(grips[2]->appData());
    // The stale pointer is passed over with eOk and not reported as an error. Applied, the drag
    // would have shown as 10 stations and 1 elevation.
    ASSERT_EQ(t->moveGripPointsAt(stale, ZcGeVector3d(5, 5, 0), 0), Zcad::eOk);
    expectNearGr(t->startStationElevation(), 0, 0);
}

TEST_F(ProfileTangentGrips, RecordsStillHeldGoWithTheTangent) {
    auto* t = new GrTangent(GrP2(0, 0), GrP2(100, 0));
    // The view has to be set before grips are asked for, since a tangent without one gives none.
    t->setOwnerView(addView());
    id = tqtest::addToModelSpace(&database, t);
    {
        ZcDbObjectPointer<GrTangent> open(id, ZcDb::kForRead);
        ASSERT_EQ(open->getGripPoints(grips, 1.0, 5, ZcGeVector3d::kZAxis, 0), Zcad::eOk);
    }
    hover(1);
    // A copy takes no records; the drawing's tangent frees its own when it
    // goes (the leak checker of the sanitizer builds watches this).
    ZcDbObjectPointer<GrTangent> open(id, ZcDb::kForRead);
    // If the copy shared the records, both tangents would free the same ones when destroyed.
    GrTangent copy(*open.object());
    EXPECT_EQ(copy.gripRecordCount(), 0);
    EXPECT_EQ(open->gripRecordCount(), 3);
    // Only the grip objects are deleted here; the three records remain for the tangent to free.
    // Emptying the list keeps the deleted pointers from being used again.
    for (ZcDbGripData* g : grips) delete g;
    grips.removeAll();
    id = ZcDbObjectId();
}

}  // namespace
