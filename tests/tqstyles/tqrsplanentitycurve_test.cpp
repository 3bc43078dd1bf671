/*
 * Checks an arc element, using a quarter circle of radius 10 about the origin as the common
 * example because its measures are easy to work out. Sign carries the turning sense: a
 * counter-clockwise curve has a negative radius, and several setters read the sign of their
 * argument the same way. Setters taking one measure keep the angle and change the radius, while
 * setLength with a mode keeps the radius and changes the angle. Input that allows no arc leaves
 * the curve as it was. Sampling, splitting, filing, drawing and host entities follow.
 */
#include "tqstyles/tqrsplanentitycurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "headless/recordingworlddraw.h"
#include "tqobjects/tqdbarc.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "tqstylestesting.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbrecordingfiler.h"

namespace {

constexpr double kCurvePi = std::numbers::pi;
using Tag = ZcDbDwgFiler::Tag;
using P2 = ZcGePoint2d;

void expectCurvePoint(const P2& actual, const P2& expected, double tol = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}

// Radius 10 about the origin from (10, 0) to (0, 10), counter-clockwise.
TqRsPlanEntityCurve quarter() {
    return TqRsPlanEntityCurve(P2(10, 0), P2(0, 0), P2(0, 10), 0);
}

// Centre, ends and sense settle the arc, so radius and length needn't be compared. Number and
// flags are left out. A tolerance of 0 demands that nothing was recomputed to a slightly different
// value.
void expectSameGeometry(const TqRsPlanEntityCurve& a, const TqRsPlanEntityCurve& b,
                        double tol = 1e-9) {
    expectCurvePoint(a.centerPoint(), b.centerPoint(), tol);
    expectCurvePoint(a.startPoint(), b.startPoint(), tol);
    expectCurvePoint(a.endPoint(), b.endPoint(), tol);
    EXPECT_EQ(a.isClockWise(), b.isClockWise());
}

TEST(PlanCurve, NewCurveIsFreeWithEveryFlagSet) {
    TqRsPlanEntityCurve curve;
    EXPECT_EQ(curve.number(), -1);
    EXPECT_EQ(curve.plan(), nullptr);
    EXPECT_EQ(curve.type(), TqSt::kPlanEntityCurve);
    EXPECT_EQ(curve.asCurve(), &curve);
    EXPECT_EQ(curve.asTangent(), nullptr);
    EXPECT_EQ(curve.asSpiral(), nullptr);
    EXPECT_TRUE(curve.addToPrevPI());
    EXPECT_TRUE(curve.blockLength());
    EXPECT_TRUE(curve.blockRadius());
    EXPECT_TRUE(curve.blockAngle());
    EXPECT_EQ(quarter().startStation(), -1e20);
}

TEST(PlanCurve, MeasuresOfACounterClockwiseQuarterCircle) {
    const TqRsPlanEntityCurve c = quarter();
    // Radius, tangent, chord, bisectrix and degree are negative on a left turn, while angle and
    // length stay positive. By size the tangent is 10 * tan(pi/4) = 10, the chord 2 * 10 *
    // sin(pi/4) = 14.14 and the bisectrix 10 / cos(pi/4) - 10 = 4.14.
    EXPECT_NEAR(c.radius(), -10, 1e-12);
    EXPECT_NEAR(c.angle(), kCurvePi / 2, 1e-12);
    EXPECT_NEAR(c.length(), 5 * kCurvePi, 1e-12);
    EXPECT_NEAR(c.tangent(), -10, 1e-9);
    EXPECT_NEAR(c.chord(), -10 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(c.bisectrix(), -10 * (std::sqrt(2.0) - 1), 1e-9);
    // The value expected here is the two tangents less the arc, 10 + 10 - 15.708 = 4.292. It is
    // positive although the radius is negative, which matters for the setter.
    EXPECT_NEAR(c.middleOrdinate(), 20 - 5 * kCurvePi, 1e-9);
    // The degree is 1 / radius, the same at each station of a circle.
    EXPECT_NEAR(c.degree(), -0.1, 1e-12);
    EXPECT_NEAR(c.degree(3.0), -0.1, 1e-12);
    EXPECT_NEAR(c.startDegree(), -0.1, 1e-12);
    // The bulge is the tangent of a quarter of the angle, here pi/8, and is positive for
    // counter-clockwise, opposite to the sign of the radius.
    EXPECT_NEAR(c.bulge(), std::tan(kCurvePi / 8), 1e-12);
    EXPECT_NEAR(c.startDirection(), kCurvePi / 2, 1e-12);
    EXPECT_NEAR(c.endDirection(), kCurvePi, 1e-12);
    EXPECT_NEAR(c.startAzimuth(), 0, 1e-12);
    EXPECT_NEAR(c.endAzimuth(), 1.5 * kCurvePi, 1e-12);
    EXPECT_NEAR(c.angleChange(), kCurvePi / 2, 1e-12);
    expectCurvePoint(c.intersection(0), P2(10, 10));
    EXPECT_EQ(c.isClockWise(), 0);
}

TEST(PlanCurve, StationsOffsetsAndDirections) {
    const TqRsPlanEntityCurve c = quarter();
    // Right of travel is outwards on a left turn.
    const P2 p = c.pointLocation(2.5 * kCurvePi, 1);
    // Station 2.5 pi on radius 10 is an angle of 2.5 pi / 10 = pi/4. Offset 1 goes outwards to 11,
    // and -1 goes inwards to 9.
    EXPECT_NEAR(p.distanceTo(P2(0, 0)), 11, 1e-9);
    EXPECT_NEAR(std::atan2(p.y, p.x), kCurvePi / 4, 1e-9);
    expectCurvePoint(c.pointLocation(-2.5 * kCurvePi, -1),
                     P2(9 / std::sqrt(2.0), 9 / std::sqrt(2.0)));
    EXPECT_TRUE(TqRsPlanEntity::isUnset(c.pointLocation(5 * kCurvePi + 0.01, 0)));
    for (double s : {0.5, 3.0, 7.5, 15.0})
        for (double o : {-2.0, 0.0, 4.0})
            expectCurvePoint(c.stationOffset(c.pointLocation(s, o)), P2(s, o));
    const ZcGeVector2d d = c.direction(2.5 * kCurvePi);
    EXPECT_NEAR(d.x, -std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(d.y, std::sqrt(0.5), 1e-12);
    EXPECT_EQ(c.direction(20.0).x, -1e20);
    // A clockwise curve has the right side inwards.
    TqRsPlanEntityCurve right = quarter();
    right.flip();
    const P2 q = right.pointLocation(2.5 * kCurvePi, 1);
    EXPECT_NEAR(q.distanceTo(P2(0, 0)), 9, 1e-9);
    expectCurvePoint(right.stationOffset(q), P2(2.5 * kCurvePi, 1));
    // A curve without length has no stations.
    const TqRsPlanEntityCurve point(P2(10, 0), P2(0, 0), P2(10, 0), 0);
    EXPECT_TRUE(TqRsPlanEntity::isUnset(point.stationOffset(P2(5, 5))));
}

TEST(PlanCurve, StationsFarFromTheOrigin) {
    TqRsPlanEntityCurve far = quarter();
    // Coordinates this large leave less precision for the small differences between point and
    // centre, hence the tolerance of 1e-6 in place of 1e-9.
    far.move(ZcGeVector2d(134116.25, 13454.5));
    for (double s : {0.5, 7.5, 15.0}) {
        const P2 p = far.pointLocation(s, 0.25);
        expectCurvePoint(far.stationOffset(p), P2(s, 0.25), 1e-6);
    }
}

TEST(PlanCurve, FlipMoveAndRotate) {
    TqRsPlanEntityCurve c = quarter();
    c.flip();
    EXPECT_NEAR(c.radius(), 10, 1e-12);
    expectCurvePoint(c.startPoint(), P2(0, 10));
    expectCurvePoint(c.endPoint(), P2(10, 0));
    EXPECT_NEAR(c.length(), 5 * kCurvePi, 1e-12);
    EXPECT_NEAR(c.startDirection(), 0, 1e-12);
    c.move(ZcGeVector2d(1, 2));
    expectCurvePoint(c.centerPoint(), P2(1, 2));
    // After the move the start is (1, 12), 10 above the centre. A quarter turn about the centre
    // takes it 10 to the left, to (-9, 2).
    c.rotateBy(kCurvePi / 2, P2(1, 2));
    expectCurvePoint(c.startPoint(), P2(-9, 2));
    EXPECT_NEAR(c.radius(), 10, 1e-12);
}

TEST(PlanCurve, RadiusSettersKeepTheTangentLinesOrTheCentre) {
    TqRsPlanEntityCurve c = quarter();
    // With 0 as second argument the tangent lines and their intersection (10, 10) stay. The ends
    // slide along them to 20 * tan(pi/4) = 20 away, to (10, -10) and (-10, 10). With 0 as third
    // argument the sign of the new radius is ignored, so 20 becomes -20.
    c.setRadius(20, 0, 0);
    EXPECT_NEAR(c.radius(), -20, 1e-6);
    EXPECT_NEAR(c.angle(), kCurvePi / 2, 1e-9);
    expectCurvePoint(c.intersection(0), P2(10, 10), 1e-6);
    expectCurvePoint(c.startPoint(), P2(10, -10), 1e-6);
    expectCurvePoint(c.endPoint(), P2(-10, 10), 1e-6);

    TqRsPlanEntityCurve centred = quarter();
    // With 1 as second argument the centre stays and the ends move along their own radii.
    centred.setRadius(-4, 1, 0);
    expectCurvePoint(centred.centerPoint(), P2(0, 0));
    expectCurvePoint(centred.startPoint(), P2(4, 0));
    expectCurvePoint(centred.endPoint(), P2(0, 4));

    // A radius of the other sign turns the curve round when allowed.
    TqRsPlanEntityCurve flipped = quarter();
    flipped.setRadius(10, 1, 1);
    EXPECT_NEAR(flipped.radius(), 10, 1e-12);
    expectCurvePoint(flipped.startPoint(), P2(0, 10));

    // A half circle has parallel tangents: nothing to refit.
    TqRsPlanEntityCurve half(P2(10, 0), P2(0, 0), P2(-10, 0), 0);
    const TqRsPlanEntityCurve halfBefore = half;
    // The call allows a change of sense, but with no tangent intersection to hold on to, the curve
    // isn't reversed either.
    half.setRadius(5, 0, 1);
    expectSameGeometry(half, halfBefore);
}

TEST(PlanCurve, MeasureSettersKeepTheAngle) {
    TqRsPlanEntityCurve c = quarter();
    c.setChord(10 * std::sqrt(2.0));
    // A positive chord asks for a clockwise curve: the same arc reversed.
    EXPECT_NEAR(c.radius(), 10, 1e-6);
    expectCurvePoint(c.startPoint(), P2(0, 10), 1e-6);
    expectCurvePoint(c.endPoint(), P2(10, 0), 1e-6);

    TqRsPlanEntityCurve same = quarter();
    // This measure is positive on a counter-clockwise curve, so setting it to its own value must
    // not reverse the curve as a positive chord does.
    same.setMiddleOrdinate(same.middleOrdinate());
    expectSameGeometry(same, quarter(), 1e-6);

    TqRsPlanEntityCurve longer = quarter();
    // The angle stays pi/2, so a length of 10 pi needs a radius of 20, and the minus sign keeps
    // the left turn. The three setters after this one also double the radius to -20.
    longer.setLength(-10 * kCurvePi);
    EXPECT_NEAR(longer.radius(), -20, 1e-6);
    TqRsPlanEntityCurve degree = quarter();
    degree.setDegree(-0.05);
    EXPECT_NEAR(degree.radius(), -20, 1e-6);
    TqRsPlanEntityCurve bisectrix = quarter();
    bisectrix.setBisectrix(-2 * 10 * (std::sqrt(2.0) - 1));
    EXPECT_NEAR(bisectrix.radius(), -20, 1e-6);
    TqRsPlanEntityCurve tangent = quarter();
    tangent.setTangent(20);
    // A positive tangent doesn't reverse the curve, unlike a positive chord: the radius grows to
    // 20 and keeps its minus sign.
    EXPECT_NEAR(tangent.radius(), -20, 1e-6);
    expectCurvePoint(tangent.intersection(0), P2(10, 10), 1e-6);
}

TEST(PlanCurve, AZeroAngleCurveIgnoresTheMeasureSetters) {
    // Start and end coincide, so the angle is 0 and no radius can be worked out from a length or a
    // chord.
    const TqRsPlanEntityCurve flat(P2(10, 0), P2(0, 0), P2(10, 0), 0);
    EXPECT_EQ(flat.angle(), 0);
    using Setter = void (*)(TqRsPlanEntityCurve&);
    // Lambdas without captures convert to plain function pointers, so one loop can run each setter
    // on a fresh copy.
    const Setter setters[] = {
        [](TqRsPlanEntityCurve& c) { c.setLength(5.0); },
        [](TqRsPlanEntityCurve& c) { c.setDegree(0.0); },
        [](TqRsPlanEntityCurve& c) { c.setChord(3.0); },
        [](TqRsPlanEntityCurve& c) { c.setBisectrix(2.0); },
        [](TqRsPlanEntityCurve& c) { c.setMiddleOrdinate(1.0); },
    };
    for (Setter setter : setters) {
        TqRsPlanEntityCurve c = flat;
        setter(c);
        expectSameGeometry(c, flat, 0);
    }
    // A degree of 0 on a real curve has no radius either.
    TqRsPlanEntityCurve c = quarter();
    // The radius would be 1 / 0, so the call has to leave the curve alone.
    c.setDegree(0);
    expectSameGeometry(c, quarter(), 0);
}

TEST(PlanCurve, SetLengthByModeKeepsTheNamedPoint) {
    struct Case {
        int mode;
        P2 kept;
        bool start, middle;
    };
    const P2 middle(10 / std::sqrt(2.0), 10 / std::sqrt(2.0));
    const Case cases[] = {
        {0, P2(10, 0), true, false}, {2, P2(0, 10), false, false}, {1, middle, false, true}};
    for (const Case& k : cases) {
        TqRsPlanEntityCurve c = quarter();
        // The radius stays 10, so a length of 2 pi shrinks the angle to 0.2 pi. Mode 0 holds the
        // start, 2 the end and 1 the middle, which then lies at station pi, half the new length.
        c.setLength(2 * kCurvePi, k.mode);
        EXPECT_NEAR(c.length(), 2 * kCurvePi, 1e-9) << k.mode;
        EXPECT_NEAR(c.radius(), -10, 1e-9);
        if (k.middle)
            expectCurvePoint(c.pointLocation(kCurvePi, 0), k.kept);
        else
            expectCurvePoint(k.start ? c.startPoint() : c.endPoint(), k.kept);
    }
    // A negative length or an unknown mode changes nothing.
    for (auto [length, mode] : {std::pair{-3.0, 0}, std::pair{3.0, 5}}) {
        // This differs from the setters above and from the tangent: a minus sign doesn't stand for
        // a left turn here, and an unknown mode isn't taken as the middle.
        TqRsPlanEntityCurve c = quarter();
        c.setLength(length, mode);
        expectSameGeometry(c, quarter(), 0);
    }
}

TEST(PlanCurve, SamplingModes) {
    const TqRsPlanEntityCurve c = quarter();
    auto sample = [&](TqSt::FixingType mode, double step, int count) {
        ZcGePoint2dArray points;
        EXPECT_EQ(c.getSamplePoints(points, mode, step, count, 0), 1);
        for (int i = 0; i < points.length(); ++i)
            EXPECT_NEAR(points[i].distanceTo(P2(0, 0)), 10, 1e-9);
        return points;
    };
    // Longer than half the arc: a single piece, so the two ends.
    ZcGePoint2dArray ends = sample(TqSt::kFixingStep, 10, 0);
    ASSERT_EQ(ends.length(), 2);
    expectCurvePoint(ends[0], P2(10, 0));
    expectCurvePoint(ends[1], P2(0, 10));
    EXPECT_EQ(sample(TqSt::kFixingStep, 0, 0).length(), 2);
    EXPECT_EQ(sample(TqSt::kFixingEnds, 0, 0).length(), 2);
    EXPECT_EQ(sample(TqSt::kFixingCount, 0, 5).length(), 5);
    // A count below 2 is raised to 2, so both ends are present.
    EXPECT_EQ(sample(TqSt::kFixingCount, 0, 1).length(), 2);
    // Exact steps: 0, 5, 10, 15 and the end (15.708).
    const ZcGePoint2dArray exact = sample(TqSt::kFixingExactStep, 5, 0);
    ASSERT_EQ(exact.length(), 5);
    // Turning the samples back into stations shows that the steps are measured along the arc and
    // not along chords. The end is checked apart because 15.708 is no multiple of 5.
    for (int i = 0; i < 4; ++i) expectCurvePoint(c.stationOffset(exact[i]), P2(5.0 * i, 0));
    expectCurvePoint(exact[4], P2(0, 10));
    EXPECT_EQ(sample(TqSt::kFixingExactStep, 0.5, 0).length(), 2);
}

TEST(PlanCurve, IntersectionWithALine) {
    const TqRsPlanEntityCurve c = quarter();
    ZcGePoint2dArray points;
    EXPECT_EQ(c.intersectWith(ZcGeLine2d(P2(0, 5), ZcGeVector2d(1, 0)), points), 1);
    ASSERT_EQ(points.length(), 1);
    // At y = 5 the full circle is met at x = 8.66 and x = -8.66, as 100 - 25 = 75. The second
    // point lies outside the quarter and must not be reported.
    expectCurvePoint(points[0], P2(std::sqrt(75.0), 5));
    EXPECT_EQ(c.intersectWith(ZcGeLine2d(P2(0, 50), ZcGeVector2d(1, 0)), points), 0);
    EXPECT_EQ(points.length(), 1);
}

TEST(PlanCurve, SplittingGivesPiecesOfTheSameCircle) {
    TqRsPlanEntityCurve c = quarter();
    c.setNumber(3);
    // Station 4 cuts the arc of 15.708 into 4 and 11.708. Both pieces are new objects for the
    // caller to delete, and the first keeps number 3.
    const P2 at = c.pointLocation(4, 0);
    TqRsPlanEntity* before = nullptr;
    TqRsPlanEntity* after = nullptr;
    EXPECT_EQ(c.getObjectSplitCurves(at, before, after), 1);
    std::unique_ptr<TqRsPlanEntity> b(before), a(after);
    ASSERT_TRUE(b && a);
    EXPECT_NEAR(b->length(), 4, 1e-9);
    EXPECT_NEAR(a->length(), 5 * kCurvePi - 4, 1e-9);
    expectCurvePoint(b->endPoint(), at);
    expectCurvePoint(a->startPoint(), at);
    EXPECT_EQ(b->number(), 3);
    EXPECT_NEAR(b->asCurve()->radius(), -10, 1e-9);

    TqRsPlanEntity* atStart = nullptr;
    TqRsPlanEntity* none = nullptr;
    // A split at the start gives no piece before and the whole curve as the piece after.
    c.getObjectSplitCurves(P2(10, 0), none, atStart);
    std::unique_ptr<TqRsPlanEntity> whole(atStart);
    EXPECT_EQ(none, nullptr);
    ASSERT_NE(whole, nullptr);

    TqRsPlanEntityCurve first, second;
    c.split(first, second);
    expectCurvePoint(first.endPoint(), P2(10 / std::sqrt(2.0), 10 / std::sqrt(2.0)));
    EXPECT_NEAR(first.length() + second.length(), c.length(), 1e-9);

    TqRsPlanEntity* piece = nullptr;
    EXPECT_EQ(c.getObjectSplitCurve(P2(10, 0), at, piece), 1);
    std::unique_ptr<TqRsPlanEntity> owned(piece);
    EXPECT_NEAR(piece->length(), 4, 1e-9);
}

TEST(PlanCurve, ConstructionFromTheHostForms) {
    // (centre, radius, angles, clockwise): the clockwise form runs between the same points.
    const TqRsPlanEntityCurve ccw(P2(0, 0), 10, 0, kCurvePi / 2, 0);
    expectSameGeometry(ccw, quarter());
    // Going clockwise from angle 0 to pi/2 is the long way round, 1.5 pi, hence a length of 15 pi
    // with the same two ends.
    const TqRsPlanEntityCurve cw(P2(0, 0), 10, 0, kCurvePi / 2, 1);
    EXPECT_NEAR(cw.length(), 15 * kCurvePi, 1e-9);
    EXPECT_NEAR(cw.radius(), 10, 1e-12);
    const TqRsPlanEntityCurve through(P2(10, 0), P2(10 / std::sqrt(2.0), 10 / std::sqrt(2.0)),
                                      P2(0, 10));
    expectSameGeometry(through, quarter());
    // Three points on a line give no arc and change nothing.
    const TqRsPlanEntityCurve straight(P2(0, 0), P2(1, 0), P2(2, 0));
    EXPECT_EQ(straight.length(), 0);
    // The normal points down, so an arc that is counter-clockwise about it appears clockwise in
    // plan. The height of 3 is dropped.
    const ZcGeCircArc3d down(ZcGePoint3d(0, 0, 3), -ZcGeVector3d::kZAxis, ZcGeVector3d::kXAxis, 10,
                             0, kCurvePi / 2);
    const TqRsPlanEntityCurve fromDown(down);
    EXPECT_EQ(fromDown.isClockWise(), 1);
    EXPECT_NEAR(fromDown.length(), 5 * kCurvePi, 1e-9);
    const TqRsPlanEntityCurve fromArc2d(quarter().curve());
    expectSameGeometry(fromArc2d, quarter());
}

TEST(PlanCurve, FilingOrderVersionsAndRoundTrip) {
    TqRsPlanEntityCurve c = quarter();
    c.setNumber(12);
    c.setBlockRadius(0);
    c.setAddToPrevPI(false);
    ZcDbRecordingFiler filer;
    ASSERT_EQ(c.dwgOutFields(&filer), Zcad::eOk);
    // The stored order is common version, number, own version, three points and five flags. The
    // add-to-previous-PI flag comes last because older data ends before it.
    const std::vector<Tag> expected = {Tag::kInt32,   Tag::kInt32,   Tag::kInt32, Tag::kPoint2d,
                                       Tag::kPoint2d, Tag::kPoint2d, Tag::kBool,  Tag::kBool,
                                       Tag::kBool,    Tag::kBool,    Tag::kBool};
    ASSERT_EQ(filer.items().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(filer.items()[i].tag, expected[i]) << i;

    ZcDbDwgFiler stream;
    c.dwgOutFields(&stream);
    stream.rewind();
    TqRsPlanEntityCurve back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    expectSameGeometry(back, c, 0);
    EXPECT_EQ(back.number(), 12);
    EXPECT_FALSE(back.blockRadius());
    EXPECT_TRUE(back.blockAngle());
    EXPECT_FALSE(back.addToPrevPI());

    // Version 1 has no add-to-previous-PI flag: what follows is not read.
    ZcDbDwgFiler v1;
    v1.writeUInt32(1);
    v1.writeInt32(4);
    v1.writeUInt32(1);
    v1.writePoint2d(P2(0, 0));
    v1.writePoint2d(P2(10, 0));
    v1.writePoint2d(P2(0, 10));
    v1.writeBool(true);
    v1.writeBool(false);
    v1.writeBool(false);
    v1.writeBool(false);
    // This marker stands right behind the version 1 data. If the reader took a fifth flag, 4242
    // would not be the next value and whatever follows in a real stream would be misread.
    v1.writeInt32(4242);
    v1.rewind();
    TqRsPlanEntityCurve old;
    ASSERT_EQ(old.dwgInFields(&v1), Zcad::eOk);
    EXPECT_TRUE(old.addToPrevPI());
    EXPECT_EQ(old.isClockWise(), 1);
    EXPECT_FALSE(old.blockLength());
    std::int32_t next = 0;
    v1.readInt32(&next);
    EXPECT_EQ(next, 4242);

    ZcDbDwgFiler v3;
    v3.writeUInt32(1);
    v3.writeInt32(4);
    v3.writeUInt32(3);
    v3.rewind();
    TqRsPlanEntityCurve refused = quarter();
    // The own version is refused before the points behind it are read, so the curve keeps its
    // geometry exactly.
    EXPECT_EQ(refused.dwgInFields(&v3), Zcad::eMakeMeProxy);
    expectSameGeometry(refused, quarter(), 0);
}

TEST(PlanCurve, DrawsOneArcThroughItsMiddle) {
    tqheadless::RecordingWorldDraw draw;
    quarter().draw(&draw);
    ASSERT_EQ(draw.primitives().size(), 1u);
    const auto& arc = draw.primitives()[0];
    EXPECT_EQ(arc.kind, tqheadless::RecordedPrimitive::Kind::kArc);
    EXPECT_NEAR(arc.radius, 10, 1e-9);
    // The size of the sweep is compared without its sign, so the test doesn't depend on the sense
    // in which the arc was drawn.
    EXPECT_NEAR(std::fabs(arc.sweep), kCurvePi / 2, 1e-9);
}

using PlanCurveHost = tqstylestest::Drawing;

TEST_F(PlanCurveHost, HostEntityIsAPlanArcOfTheSameGeometry) {
    for (int clockwise : {0, 1}) {
        TqRsPlanEntityCurve c = quarter();
        // Both senses are tried because the host arc has to keep the clockwise flag; the ends
        // alone would not tell the short arc from the long one.
        if (clockwise) c.flip();
        std::unique_ptr<ZcDbEntity> entity(c.acadEntity());
        const TqDbArc* arc = TqDbArc::cast(entity.get());
        ASSERT_NE(arc, nullptr);
        EXPECT_EQ(arc->isClockWise(), clockwise != 0);
        EXPECT_EQ(arc->startPoint(), ZcGePoint3d(c.startPoint().x, c.startPoint().y, 0));
        EXPECT_EQ(arc->endPoint(), ZcGePoint3d(c.endPoint().x, c.endPoint().y, 0));
        const TqRsPlanEntityCurve fromArc(arc);
        expectSameGeometry(fromArc, c);
        const TqRsPlanEntityCurve fromCurve(static_cast<const ZcDbCurve*>(arc));
        expectSameGeometry(fromCurve, c);
        TqRsPlanEntityCurve other;
        other.set(entity.get());
        expectSameGeometry(other, c);
    }
    // A plain host arc runs counter-clockwise about its normal, so it matches the quarter circle
    // once its height of 5 is dropped.
    ZcDbArc hostArc(ZcGePoint3d(0, 0, 5), 10, 0, kCurvePi / 2);
    const TqRsPlanEntityCurve fromHost(&hostArc);
    expectSameGeometry(fromHost, quarter());
    TqRsPlanEntityCurve untouched = quarter();
    // A tangent serves as the source of a host entity of another kind. Passing that line to set
    // must leave the curve exactly as it was.
    TqRsPlanEntityTangent notAnEntity;
    std::unique_ptr<ZcDbEntity> line(notAnEntity.acadEntity());
    untouched.set(line.get());
    expectSameGeometry(untouched, quarter(), 0);
}

}  // namespace
