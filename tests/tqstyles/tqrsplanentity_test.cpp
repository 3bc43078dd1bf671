/*
 * Checks a straight plan element against segments whose stations, offsets, directions and pieces
 * can be worked out by hand. A free element takes stations from its own start; once appended to a
 * plan it gets a number, neighbours and stations that continue from the element before. Questions
 * without an answer give -1e20 or the unset point, not an error. The filing tests write, rewind
 * and read into a second element, and the host test goes out to an entity and back.
 */
#include "tqstyles/tqrsplanentity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "tqobjects/tqdbline.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "tqstylestesting.h"
#include "zrx/db/zdbrecordingfiler.h"

namespace {

constexpr double kPiPlanentity = std::numbers::pi;
using Tag = ZcDbDwgFiler::Tag;
using P2 = ZcGePoint2d;

void expectPointPlanentity(const P2& actual, const P2& expected, double tol = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}

TEST(PlanTangent, NewElementIsFreeAndAnswersItsKindOnly) {
    TqRsPlanEntityTangent tangent(0, 0, 10, 0);
    EXPECT_EQ(tangent.number(), -1);
    EXPECT_EQ(tangent.plan(), nullptr);
    EXPECT_EQ(tangent.prevEntity(), nullptr);
    EXPECT_EQ(tangent.nextEntity(), nullptr);
    EXPECT_EQ(tangent.type(), TqSt::kPlanEntityTangent);
    EXPECT_EQ(tangent.asTangent(), &tangent);
    EXPECT_EQ(tangent.asCurve(), nullptr);
    EXPECT_EQ(tangent.asSpiral(), nullptr);
    EXPECT_TRUE(tangent.blockLength());
    EXPECT_TRUE(tangent.blockDirection());
    // Without a plan stations are unset.
    EXPECT_EQ(tangent.startStation(), -1e20);
    EXPECT_EQ(tangent.endStation(1), -1e20);
}

TEST(PlanTangent, ParamOfAPointOffTheElementIsUnset) {
    TqRsPlanEntityTangent tangent(0, 0, 10, 0);
    // (30, 4) projects to x = 30, parameter 3 on a length of 10 and so outside 0 to 1. For (2.5,
    // 4) the distance from the line plays no part: 2.5 / 10 = 0.25.
    EXPECT_EQ(tangent.paramAtPoint(P2(30, 4)), -1e20);
    EXPECT_NEAR(tangent.paramAtPoint(P2(2.5, 4)), 0.25, 1e-12);
    TqRsPlanEntityTangent empty(P2(3, 3), P2(3, 3));
    EXPECT_EQ(empty.paramAtPoint(P2(3, 3)), -1e20);
    EXPECT_TRUE(TqRsPlanEntity::isUnset(empty.pointAtParam(0.5)));
}

TEST(PlanTangent, StationsOffsetsAndPoints) {
    TqRsPlanEntityTangent tangent(0, 0, 10, 0);
    expectPointPlanentity(tangent.pointLocation(-5, 0), P2(5, 0));
    EXPECT_TRUE(TqRsPlanEntity::isUnset(tangent.pointLocation(12, 0)));
    // Positive offsets lie to the right of travel.
    expectPointPlanentity(tangent.pointLocation(5, 2), P2(5, -2));
    expectPointPlanentity(tangent.pointLocation(5, -2), P2(5, 2));
    // Travel is along +x, so right is -y and a point 3 below the line has offset 3. The result
    // carries the station in x and the offset in y.
    expectPointPlanentity(tangent.stationOffset(P2(4, -3)), P2(4, 3));
    expectPointPlanentity(tangent.stationOffset(P2(4, 3)), P2(4, -3));
    // A point and its station and offset are one another's answers.
    TqRsPlanEntityTangent slanted(1, 2, 7, 10);
    // The segment is 6 across and 8 up, so its length is exactly 10 and all three stations lie on
    // it.
    for (double s : {0.5, 2.5, 9.5})
        for (double o : {-3.0, 0.0, 1.5}) {
            const P2 so = slanted.stationOffset(slanted.pointLocation(s, o));
            expectPointPlanentity(so, P2(s, o));
        }
    // Without length there is no direction to measure along, yet sampling still gives two points.
    // Two samples therefore don't prove that an element has a length.
    TqRsPlanEntityTangent zero(P2(3, 3), P2(3, 3));
    EXPECT_TRUE(TqRsPlanEntity::isUnset(zero.stationOffset(P2(3, 4))));
    ZcGePoint2dArray ends;
    zero.getSamplePoints(ends, TqSt::kFixingEnds, 0, 0, 0);
    ASSERT_EQ(ends.length(), 2);
    EXPECT_EQ(ends[0], P2(3, 3));
    EXPECT_EQ(ends[1], P2(3, 3));
}

TEST(PlanTangent, DirectionsAzimuthsAndLength) {
    struct Case {
        P2 start, end;
        double direction;
    };
    // Angles are expected from 0 up to 2 pi: (-3, -3) gives 1.25 pi where atan2 alone gives -0.75
    // pi. The last case dips by only 1e-14 and must give 0, not a value just under 2 pi.
    const Case cases[] = {{P2(0, 0), P2(10, 0), 0},
                          {P2(0, 0), P2(0, 10), kPiPlanentity / 2},
                          {P2(0, 0), P2(-3, -3), 1.25 * kPiPlanentity},
                          {P2(0, 0), P2(10, -1e-14), 0}};
    for (const Case& c : cases) {
        TqRsPlanEntityTangent t(c.start, c.end);
        EXPECT_NEAR(t.direction(), c.direction, 1e-12);
        // Azimuth runs clockwise from +y, direction counter-clockwise from +x. Adding 2 pi keeps
        // the argument of fmod from going negative: for 1.25 pi it is 0.5 - 1.25 + 2 = 1.25 pi.
        double azimuth = std::fmod(kPiPlanentity / 2 - c.direction + 2 * kPiPlanentity, 2 * kPiPlanentity);
        EXPECT_NEAR(t.azimuth(), azimuth, 1e-12);
        EXPECT_NEAR(t.length(), c.start.distanceTo(c.end), 1e-12);
        const ZcGeVector2d d = t.direction(0.0);
        EXPECT_NEAR(std::atan2(d.y, d.x) - std::atan2(c.end.y - c.start.y, c.end.x - c.start.x), 0,
                    1e-12);
    }
    TqRsPlanEntityTangent t(0, 0, 10, 0);
    EXPECT_EQ(t.direction(11.0).x, -1e20);
}

TEST(PlanTangent, SetLengthKeepsThePointTheModeNames) {
    struct Case {
        int mode;
        P2 start, end;
    };
    // Mode 0 holds the start, 2 the end, and 1 the middle at x = 5, adding 5 on each side. Mode 7
    // is none of these and behaves like mode 1.
    const Case cases[] = {{0, P2(0, 0), P2(20, 0)},
                          {2, P2(-10, 0), P2(10, 0)},
                          {1, P2(-5, 0), P2(15, 0)},
                          {7, P2(-5, 0), P2(15, 0)}};
    for (const Case& c : cases) {
        TqRsPlanEntityTangent t(0, 0, 10, 0);
        t.setBlockLength(0);
        t.setLength(20, c.mode);
        expectPointPlanentity(t.startPoint(), c.start);
        expectPointPlanentity(t.endPoint(), c.end);
        EXPECT_FALSE(t.blockLength());
    }
}

TEST(PlanTangent, SamplingModes) {
    TqRsPlanEntityTangent t(0, 0, 25, 0);
    auto xs = [&](TqSt::FixingType mode, double step, int count) {
        ZcGePoint2dArray points;
        EXPECT_EQ(t.getSamplePoints(points, mode, step, count, 0), 1);
        std::vector<double> out;
        for (int i = 0; i < points.length(); ++i) {
            EXPECT_NEAR(points[i].y, 0, 1e-12);
            out.push_back(points[i].x);
        }
        return out;
    };
    EXPECT_EQ(xs(TqSt::kFixingExactStep, 10, 0), (std::vector<double>{0, 10, 20, 25}));
    // So small an exact step gives the two ends, not 51 points. Steps of zero or below fall back
    // to the ends as well.
    EXPECT_EQ(xs(TqSt::kFixingExactStep, 0.5, 0), (std::vector<double>{0, 25}));
    EXPECT_EQ(xs(TqSt::kFixingStep, 0, 0), (std::vector<double>{0, 25}));
    EXPECT_EQ(xs(TqSt::kFixingStep, -3, 0), (std::vector<double>{0, 25}));
    EXPECT_EQ(xs(TqSt::kFixingEnds, 0, 0), (std::vector<double>{0, 25}));
    const std::vector<double> counted = xs(TqSt::kFixingCount, 0, 6);
    ASSERT_EQ(counted.size(), 6u);
    for (std::size_t i = 0; i < counted.size(); ++i) EXPECT_NEAR(counted[i], 5.0 * i, 1e-9);
    // This mode doesn't put a point at each multiple of the step: 5 on a length of 25 gives five
    // points, not six.
    EXPECT_EQ(xs(TqSt::kFixingStep, 5, 0).size(), 5u);
}

TEST(PlanTangent, MoveRotateFlipAndIntersect) {
    TqRsPlanEntityTangent t(0, 0, 10, 0);
    t.move(ZcGeVector2d(1, 1));
    expectPointPlanentity(t.startPoint(), P2(1, 1));
    t.rotateBy(kPiPlanentity / 2, P2(1, 1));
    expectPointPlanentity(t.endPoint(), P2(1, 11));
    t.flip();
    expectPointPlanentity(t.startPoint(), P2(1, 11));
    EXPECT_NEAR(t.direction(), 1.5 * kPiPlanentity, 1e-12);
    ZcGePoint2dArray points;
    EXPECT_EQ(t.intersectWith(ZcGeLine2d(P2(0, 5), ZcGeVector2d(1, 0)), points), 1);
    ASSERT_EQ(points.length(), 1);
    expectPointPlanentity(points[0], P2(1, 5));
    // Found points are appended and a miss leaves the array alone, so the point from the earlier
    // call is still there. A caller reusing the array has to go by the return value.
    EXPECT_EQ(t.intersectWith(ZcGeLine2d(P2(0, 50), ZcGeVector2d(1, 0)), points), 0);
    EXPECT_EQ(points.length(), 1);
}

TEST(PlanTangent, SplittingSettlesTheEndsFirst) {
    TqRsPlanEntityTangent t(0, 0, 10, 0);
    t.setNumber(4);
    struct Case {
        P2 at;
        bool before, after;
    };
    // A split at the start gives only the piece after, one at the end only the piece before. The
    // unset point counts as the end, and (4, 0) gives 4 and 6, so the lengths add up to 10 each
    // time.
    const Case cases[] = {{P2(0, 0), false, true},
                          {P2(10, 0), true, false},
                          {TqRsPlanEntity::unsetPoint(), true, false},
                          {P2(4, 0), true, true}};
    for (const Case& c : cases) {
        TqRsPlanEntity* before = nullptr;
        TqRsPlanEntity* after = nullptr;
        EXPECT_EQ(t.getObjectSplitCurves(c.at, before, after), 1);
        std::unique_ptr<TqRsPlanEntity> b(before), a(after);
        EXPECT_EQ(b != nullptr, c.before) << c.at.x;
        EXPECT_EQ(a != nullptr, c.after) << c.at.x;
        double total = (b ? b->length() : 0) + (a ? a->length() : 0);
        EXPECT_NEAR(total, 10, 1e-12);
        if (b) EXPECT_EQ(b->number(), 4);
    }
    // The call returns 1 even when there is no piece to give, so callers have to test the pointers
    // and not the result.
    TqRsPlanEntityTangent empty(P2(2, 2), P2(2, 2));
    TqRsPlanEntity* before = nullptr;
    TqRsPlanEntity* after = nullptr;
    EXPECT_EQ(empty.getObjectSplitCurves(P2(5, 5), before, after), 1);
    EXPECT_EQ(before, nullptr);
    EXPECT_EQ(after, nullptr);
}

TEST(PlanTangent, FilingOrderAndRoundTrip) {
    TqRsPlanEntityTangent t(1, 2, 3, 4);
    t.setNumber(9);
    t.setBlockDirection(0);
    ZcDbRecordingFiler filer;
    ASSERT_EQ(t.dwgOutFields(&filer), Zcad::eOk);
    // This order is the stored format: common version, number, own version, both points, both
    // flags. Versions are written unsigned, but the recording filer tags them kInt32 like the
    // number.
    const std::vector<Tag> expected = {Tag::kInt32,   Tag::kInt32, Tag::kInt32, Tag::kPoint2d,
                                       Tag::kPoint2d, Tag::kBool,  Tag::kBool};
    ASSERT_EQ(filer.items().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(filer.items()[i].tag, expected[i]) << i;

    ZcDbDwgFiler stream;
    t.dwgOutFields(&stream);
    stream.rewind();
    TqRsPlanEntityTangent back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.number(), 9);
    EXPECT_EQ(back.startPoint(), P2(1, 2));
    EXPECT_EQ(back.endPoint(), P2(3, 4));
    EXPECT_TRUE(back.blockLength());
    EXPECT_FALSE(back.blockDirection());
}

TEST(PlanTangent, NewerVersionsAreRefusedAndKeepTheNumber) {
    TqRsPlanEntityTangent t(1, 2, 3, 4);
    t.setNumber(5);
    {
        // The refusal has to come before the number is taken over, so 77 must not replace 5. In
        // the second stream the common part passes and the tangent's own version is refused,
        // before the points.
        ZcDbDwgFiler base;
        base.writeUInt32(2);
        base.writeInt32(77);
        base.rewind();
        EXPECT_EQ(t.dwgInFields(&base), Zcad::eMakeMeProxy);
        EXPECT_EQ(t.number(), 5);
    }
    ZcDbDwgFiler own;
    own.writeUInt32(1);
    own.writeInt32(6);
    own.writeUInt32(2);
    own.rewind();
    EXPECT_EQ(t.dwgInFields(&own), Zcad::eMakeMeProxy);
    EXPECT_EQ(t.startPoint(), P2(1, 2));
}

TEST(PlanTangent, FullLengthReachesIntoANeighbouringSpiralOnlyInAPlan) {
    // Two tangents in a plan: no spiral, so full-length geometry is their own.
    TqRsAlignmentPlan plan;
    // The elements are handed to the plan and not deleted here. A free element has number -1 and
    // gets the next number on appending, which lastNumber then holds.
    auto* first = new TqRsPlanEntityTangent(0, 0, 10, 0);
    auto* second = new TqRsPlanEntityTangent(10, 0, 10, 10);
    plan.append(first);
    plan.append(second);
    plan.setUseFullLength(true);
    EXPECT_EQ(first->number(), 1);
    EXPECT_EQ(second->number(), 2);
    EXPECT_EQ(plan.lastNumber(), 3);
    // A numbered element keeps its number and leaves the next free one alone.
    auto* numbered = new TqRsPlanEntityTangent(10, 10, 10, 20);
    numbered->setNumber(7);
    EXPECT_EQ(plan.append(numbered), 1);
    EXPECT_EQ(numbered->number(), 7);
    EXPECT_EQ(plan.lastNumber(), 3);
    EXPECT_EQ(second->prevEntity(), first);
    EXPECT_EQ(first->nextEntity(), second);
    EXPECT_EQ(second->plan(), &plan);
    EXPECT_NEAR(first->length(1), 10, 1e-12);
    EXPECT_NEAR(second->startStation(), 10, 1e-9);
    EXPECT_NEAR(second->endStation(1), 20, 1e-9);
    EXPECT_NEAR(second->startDirection(1), kPiPlanentity / 2, 1e-12);
    EXPECT_NEAR(second->startAzimuth(1), 0, 1e-12);
    // Measured on the second element, which climbs from (10, 0), the point is 5 along and 2 to the
    // right. The first element's 10 is added, giving station 15.
    expectPointPlanentity(plan.stationOffset(P2(12, 5)), P2(15, 2));
}

using PlanTangentHost = tqstylestest::Drawing;

TEST_F(PlanTangentHost, HostEntityIsAPlanStraightOfTheSameSegment) {
    TqRsPlanEntityTangent t(1, 2, 3, 4);
    std::unique_ptr<ZcDbEntity> entity(t.acadEntity());
    const TqDbLine* line = TqDbLine::cast(entity.get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->startPoint(), ZcGePoint3d(1, 2, 0));
    EXPECT_EQ(line->endPoint(), ZcGePoint3d(3, 4, 0));
    TqRsPlanEntityTangent fromLine(line);
    EXPECT_EQ(fromLine.endPoint(), P2(3, 4));
    TqRsPlanEntityTangent other;
    other.set(entity.get());
    EXPECT_EQ(other.startPoint(), P2(1, 2));
    TqRsPlanEntityTangent fromCurve(static_cast<const ZcDbCurve*>(line));
    EXPECT_EQ(fromCurve.startPoint(), P2(1, 2));
}

}  // namespace
