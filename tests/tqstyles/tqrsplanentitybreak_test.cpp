/*
 * Checks a plan element that is a single point with a start and an end angle. The turning angle
 * and its sense aren't given but follow from the two angles, so most cases set angles and read the
 * turn back. Having no length, it gives no samples and can't be cut in two, and its direction
 * comes from its neighbours once it stands in a plan. The last tests take it through the stored
 * form and through a host entity.
 */
#include "tqstyles/tqrsplanentitybreak.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "tqobjects/tqdbbreak.h"
#include "tqobjects/tqdbline.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "tqstylestesting.h"
#include "zrx/db/zdbrecordingfiler.h"

namespace {

constexpr double kBreakPi = std::numbers::pi;
using BreakTag = ZcDbDwgFiler::Tag;

TEST(PlanBreak, TurningAngleAndSense) {
    struct Case {
        double start, end, angle;
        bool clockwise;
    };
    // The turn is taken the short way round: from 0.1 to 6.183 is 6.083 counter-clockwise but 2 pi
    // - 6.083 = 0.2 clockwise. The tolerance of 1e-3 allows for the rounded 6.183. At the limits,
    // equal angles count as clockwise and exactly pi as counter-clockwise.
    const Case cases[] = {{0.1, 6.183, 0.2, true},
                          {0.1, 0.3, 0.2, false},
                          {0.3, 0.1, 0.2, true},
                          {1.0, 1.0, 0.0, true},
                          {0.0, kBreakPi, kBreakPi, false}};
    for (const Case& c : cases) {
        TqRsPlanEntityBreak b(ZcGePoint2d(1, 1), c.start, c.end);
        EXPECT_NEAR(b.angle(), c.angle, 1e-3) << c.start << " " << c.end;
        EXPECT_EQ(b.isClockWise(), c.clockwise) << c.start << " " << c.end;
    }
    TqRsPlanEntityBreak b(ZcGePoint2d(0, 0), 1.0, 2.0);
    // The start stays at 1.0 and the end moves from 2.0 to 0.5, so the turn changes from
    // counter-clockwise to clockwise.
    b.setAngle(0.5);
    EXPECT_DOUBLE_EQ(b.endAngle(), 0.5);
    EXPECT_TRUE(b.isClockWise());
}

TEST(PlanBreak, IsAPointWithoutLength) {
    TqRsPlanEntityBreak b(ZcGePoint2d(3, 4), 0.2, 0.7);
    EXPECT_EQ(b.number(), -1);
    EXPECT_EQ(b.type(), TqSt::kPlanEntityBreak);
    EXPECT_EQ(b.asBreak(), &b);
    EXPECT_EQ(b.asTangent(), nullptr);
    EXPECT_TRUE(b.blockAngle());
    EXPECT_EQ(b.length(1), 0);
    EXPECT_EQ(b.startPoint(1), ZcGePoint2d(3, 4));
    EXPECT_EQ(b.endNorthing(), 4);
    EXPECT_EQ(b.pointAtParam(0.7), ZcGePoint2d(3, 4));
    // With just one point there is nothing to search, so even a point far away gets parameter 0
    // and not the unset value a tangent would give.
    EXPECT_EQ(b.paramAtPoint(ZcGePoint2d(9, 9)), 0);
    EXPECT_EQ(b.startStation(), -1e20);
    EXPECT_DOUBLE_EQ(b.startDirection(), 0.2);
    EXPECT_DOUBLE_EQ(b.endDirection(1), 0.7);
    EXPECT_NEAR(b.startAzimuth(), kBreakPi / 2 - 0.2, 1e-12);
    EXPECT_NEAR(b.endAzimuth(1), kBreakPi / 2 - 0.7, 1e-12);
    ZcGePoint2dArray points;
    EXPECT_EQ(b.getSamplePoints(points, TqSt::kFixingEnds, 0, 0, 0), 0);
    EXPECT_EQ(points.length(), 0);
}

TEST(PlanBreak, RotateMoveAndFlip) {
    TqRsPlanEntityBreak b(ZcGePoint2d(1, 0), 0, 0.3);
    b.rotateBy(kBreakPi / 2, ZcGePoint2d(0, 0));
    EXPECT_NEAR(b.startAngle(), kBreakPi / 2, 1e-12);
    EXPECT_NEAR(b.endAngle(), kBreakPi / 2 + 0.3, 1e-12);
    EXPECT_NEAR(b.position().x, 0, 1e-12);
    EXPECT_NEAR(b.position().y, 1, 1e-12);
    b.rotateBy(kBreakPi, ZcGePoint2d(0, 0));
    EXPECT_NEAR(b.startAngle(), 1.5 * kBreakPi, 1e-12);
    EXPECT_NEAR(b.endAngle(), 1.5 * kBreakPi + 0.3, 1e-12);
    b.move(ZcGeVector2d(2, 2));
    EXPECT_NEAR(b.position().y, 1, 1e-12);
    // Flipping adds pi to the start angle and doesn't bring it back below 2 pi: 1.5 pi becomes 2.5
    // pi. Code comparing angles has to allow for that.
    b.flip();
    EXPECT_NEAR(b.startAngle(), 2.5 * kBreakPi, 1e-12);
}

TEST(PlanBreak, SplittingGivesOnlyACopyAtItsPosition) {
    TqRsPlanEntityBreak b(ZcGePoint2d(2, 2), 0, 1);
    // The pointer starts out non-null on purpose, to show that the call clears it when there is no
    // piece. Otherwise a caller could delete something it doesn't own.
    TqRsPlanEntity* piece = reinterpret_cast<TqRsPlanEntity*>(&b);
    EXPECT_EQ(b.getObjectSplitCurve(ZcGePoint2d(2, 2), ZcGePoint2d(3, 3), piece), 1);
    EXPECT_EQ(piece, nullptr);
    EXPECT_EQ(b.getObjectSplitCurve(ZcGePoint2d(2, 2), ZcGePoint2d(2, 2), piece), 1);
    std::unique_ptr<TqRsPlanEntity> copy(piece);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->type(), TqSt::kPlanEntityBreak);
    TqRsPlanEntity* before = nullptr;
    TqRsPlanEntity* after = nullptr;
    // Splitting at the element's own position leaves nothing on either side, while the unset point
    // gives a whole copy as the piece before. Both calls return 1.
    EXPECT_EQ(b.getObjectSplitCurves(ZcGePoint2d(2, 2), before, after), 1);
    EXPECT_EQ(before, nullptr);
    EXPECT_EQ(after, nullptr);
    EXPECT_EQ(b.getObjectSplitCurves(TqRsPlanEntity::unsetPoint(), before, after), 1);
    std::unique_ptr<TqRsPlanEntity> whole(before);
    EXPECT_NE(whole, nullptr);
    EXPECT_EQ(after, nullptr);
}

TEST(PlanBreak, DirectionBetweenTwoTangentsPointsOutward) {
    TqRsAlignmentPlan plan;
    plan.append(new TqRsPlanEntityTangent(0, 0, 10, 0));
    auto* b = new TqRsPlanEntityBreak(ZcGePoint2d(10, 0), 0, kBreakPi / 2);
    plan.append(b);
    plan.append(new TqRsPlanEntityTangent(10, 0, 10, 10));
    // The expected vector is the incoming direction less the outgoing one, (1, 0) - (0, 1) = (1,
    // -1). It points to the outer side of the left turn and isn't of unit length.
    const ZcGeVector2d d = b->directionAtParam(0.3);
    EXPECT_NEAR(d.x, 1, 1e-12);
    EXPECT_NEAR(d.y, -1, 1e-12);
    EXPECT_NEAR(b->startStation(), 10, 1e-9);
    TqRsPlanEntityBreak alone(ZcGePoint2d(0, 0), 0, 1);
    EXPECT_EQ(alone.directionAtParam(0), ZcGeVector2d(1, 0));
}

TEST(PlanBreak, FilingOrderRoundTripAndVersions) {
    TqRsPlanEntityBreak b(ZcGePoint2d(5, 6), 0.25, 1.75);
    b.setNumber(3);
    // The flag is set on a new element, so clearing it here shows that the value read back came
    // from the stream.
    b.setBlockAngle(0);
    ZcDbRecordingFiler filer;
    ASSERT_EQ(b.dwgOutFields(&filer), Zcad::eOk);
    const std::vector<BreakTag> expected = {
        BreakTag::kInt32,  BreakTag::kInt32,  BreakTag::kInt32, BreakTag::kPoint2d,
        BreakTag::kDouble, BreakTag::kDouble, BreakTag::kBool};
    ASSERT_EQ(filer.items().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(filer.items()[i].tag, expected[i]) << i;
    ZcDbDwgFiler stream;
    b.dwgOutFields(&stream);
    stream.rewind();
    TqRsPlanEntityBreak back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.number(), 3);
    EXPECT_EQ(back.position(), ZcGePoint2d(5, 6));
    EXPECT_EQ(back.startAngle(), 0.25);
    EXPECT_EQ(back.endAngle(), 1.75);
    EXPECT_FALSE(back.blockAngle());
    ZcDbDwgFiler newer;
    newer.writeUInt32(1);
    newer.writeInt32(8);
    newer.writeUInt32(2);
    newer.rewind();
    EXPECT_EQ(back.dwgInFields(&newer), Zcad::eMakeMeProxy);
    EXPECT_EQ(back.position(), ZcGePoint2d(5, 6));
}

using PlanBreakHost = tqstylestest::Drawing;

TEST_F(PlanBreakHost, HostEntityIsABreakAtThePositionWithTheAngles) {
    TqRsPlanEntityBreak b(ZcGePoint2d(3, -4), 0.1, 6.183);
    std::unique_ptr<ZcDbEntity> entity(b.acadEntity());
    const TqDbBreak* host = TqDbBreak::cast(entity.get());
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->isA(), TqDbBreak::desc());
    EXPECT_EQ(host->position(), ZcGePoint3d(3, -4, 0));
    EXPECT_DOUBLE_EQ(host->startAngle(), 0.1);
    EXPECT_DOUBLE_EQ(host->endAngle(), 6.183);
    EXPECT_DOUBLE_EQ(host->displayRadius(), 0.2);
    EXPECT_EQ(host->normal(), ZcGeVector3d::kZAxis);
    // The entity belongs to no database, so the caller owns it and the unique_ptr may delete it.
    EXPECT_EQ(entity->database(), nullptr);

    // Back from the host entity: by the constructor and by set.
    TqRsPlanEntityBreak fromHost(host);
    EXPECT_EQ(fromHost.position(), ZcGePoint2d(3, -4));
    EXPECT_DOUBLE_EQ(fromHost.startAngle(), 0.1);
    EXPECT_DOUBLE_EQ(fromHost.endAngle(), 6.183);
    EXPECT_NEAR(fromHost.angle(), 0.2, 1e-3);
    EXPECT_TRUE(fromHost.isClockWise());
    EXPECT_EQ(fromHost.number(), -1);

    TqRsPlanEntityBreak other(ZcGePoint2d(9, 9), 1, 2);
    other.set(entity.get());
    EXPECT_EQ(other.position(), ZcGePoint2d(3, -4));
    EXPECT_DOUBLE_EQ(other.startAngle(), 0.1);
    EXPECT_DOUBLE_EQ(other.endAngle(), 6.183);
}

TEST_F(PlanBreakHost, SetFromAnotherKindOfEntityChangesNothing) {
    TqRsPlanEntityBreak b(ZcGePoint2d(1, 1), 0.5, 0.7);
    TqDbLine line(ZcGePoint3d(0, 0, 0), ZcGePoint3d(5, 5, 0));
    b.set(&line);
    b.set(nullptr);
    EXPECT_EQ(b.position(), ZcGePoint2d(1, 1));
    EXPECT_DOUBLE_EQ(b.startAngle(), 0.5);
    EXPECT_DOUBLE_EQ(b.endAngle(), 0.7);
    // A bare nullptr would fit more than one pointer constructor, so the cast names the one meant.
    // It accepts null and leaves the defaults.
    TqRsPlanEntityBreak none(static_cast<const TqDbBreak*>(nullptr));
    EXPECT_EQ(none.position(), ZcGePoint2d(0, 0));
    EXPECT_TRUE(none.blockAngle());
}

}  // namespace
