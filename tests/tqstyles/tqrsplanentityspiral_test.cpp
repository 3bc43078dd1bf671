/*
 * Checks a plan spiral first on its own and then between its neighbours in an alignment plan. Most
 * tests take the same spiral from entry(), so their expected numbers can be compared with each
 * other. Chain builds a five-element road for the full-length mode, in which the spirals give
 * their length to the tangents and the curve. Other tests write the spiral to a stream and read it
 * back, or convert it to the host entity and back.
 */
#include "tqstyles/tqrsplanentityspiral.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "headless/recordingworlddraw.h"
#include "tqobjects/tqdbspiral.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "tqstylestesting.h"
#include "zrx/db/zdbrecordingfiler.h"

namespace {

constexpr double kPiPlanentityspiral = std::numbers::pi;
using Tag = ZcDbDwgFiler::Tag;
using P2 = ZcGePoint2d;

// Also serves for station and offset pairs, which stationOffset returns as the x and y of a point.
void expectPointPlanentityspiral(const P2& actual, const P2& expected, double tol = 1e-6) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}

// From a straight heading east, turning right to radius 100 over 50.
TqRsPlanEntitySpiral entry(P2 base = P2(0, 0)) {
    // A start radius of 1e20 stands for the straight, and the positive end radius gives the
    // right-hand turn.
    return TqRsPlanEntitySpiral(base, 1e20, 0, 100, 50, 0);
}

TEST(PlanSpiral, NewSpiralIsFree) {
    TqRsPlanEntitySpiral s;
    EXPECT_EQ(s.number(), -1);
    EXPECT_EQ(s.plan(), nullptr);
    EXPECT_EQ(s.type(), TqSt::kPlanEntitySpiral);
    EXPECT_EQ(s.asSpiral(), &s);
    EXPECT_EQ(s.asCurve(), nullptr);
    EXPECT_TRUE(s.blockLength());
    EXPECT_TRUE(s.addToPrevPI());
    EXPECT_EQ(s.drawSegmentCount(), 10);
    // Without a plan there is no station to report, so the unset value -1e20 comes back.
    EXPECT_EQ(entry().startStation(), -1e20);
}

TEST(PlanSpiral, GeometryOfAnEntrySpiral) {
    const TqRsPlanEntitySpiral s = entry();
    EXPECT_NEAR(s.length(), 50, 1e-6);
    expectPointPlanentityspiral(s.startPoint(), P2(0, 0));
    EXPECT_NEAR(s.startDirection(), 0, 1e-9);
    // A clothoid from a straight turns by L / 2R: clockwise here.
    EXPECT_NEAR(s.endDirection(), 2 * kPiPlanentityspiral - 0.25, 1e-6);
    // The angle is the size of the turn, 50 / (2 * 100) = 0.25, while the end direction is wrapped
    // into one positive turn and so reads 2 pi - 0.25 instead of -0.25.
    EXPECT_NEAR(s.angle(), 0.25, 1e-6);
    EXPECT_EQ(s.isClockWise(), 1);
    const P2 end = s.endPoint();
    // By the clothoid series the end lies near (49.69, -4.15): slightly short of 50 in x, and
    // south because the turn is to the right.
    EXPECT_LT(end.y, 0);
    EXPECT_GT(end.x, 49);
    EXPECT_LT(end.x, 50);
    // The degree is the curvature, 1 / 100 = 0.01 at the end and 0 at the straight start.
    EXPECT_NEAR(std::fabs(s.degree(50.0)), 0.01, 1e-6);
    EXPECT_NEAR(s.degree(0.0), 0, 1e-9);
    // Stations beyond 50 are answered with unset values and not with the nearest end, even half a
    // unit past it as at 50.5 below.
    EXPECT_EQ(s.degree(60.0), -1e20);
    EXPECT_EQ(s.direction(60.0).x, -1e20);
    EXPECT_TRUE(TqRsPlanEntity::isUnset(s.pointLocation(50.5, 0)));
    // The tangents at the ends meet on the straight, ahead of the start.
    const P2 pi = s.intersection();
    EXPECT_NEAR(pi.y, 0, 1e-6);
    // Going back from the end along its tangent covers 4.15 / tan(0.25), about 16.2 in x, so the
    // tangents meet near x = 33.4.
    EXPECT_GT(pi.x, 0);
    EXPECT_LT(pi.x, end.x);
}

TEST(PlanSpiral, StationsAndOffsetsAreOneAnothersAnswers) {
    const TqRsPlanEntitySpiral s = entry();
    for (double station : {2.0, 25.0, 48.0})
        for (double offset : {-3.0, 0.0, 2.0}) {
            // The point goes out by station and offset and must come back as the same pair, on
            // both sides of the spiral and on it.
            const P2 p = s.pointLocation(station, offset);
            expectPointPlanentityspiral(s.stationOffset(p), P2(station, offset));
        }
    // Right of travel on an eastward start is south.
    expectPointPlanentityspiral(s.pointLocation(0.0, 2), P2(0, -2));
    // A spiral without length has no stations.
    const TqRsPlanEntitySpiral none(P2(0, 0), 1e20, 0, 100, 0, 0);
    EXPECT_TRUE(TqRsPlanEntity::isUnset(none.stationOffset(P2(1, 1))));
}

TEST(PlanSpiral, DegreesOfTheEnds) {
    struct Case {
        double startRadius, endRadius, startDegree;
    };
    // The start degree carries the sign of its radius, 1 / 200 = 0.005 or -0.005, while the end
    // degree is expected as 0.01 for both 100 and -100. A straight of either sign counts as 0.
    const Case cases[] = {
        {1e20, 100, 0}, {-1e20, -100, 0}, {200, 100, 0.005}, {-200, -100, -0.005}};
    for (const Case& c : cases) {
        const TqRsPlanEntitySpiral s(P2(0, 0), c.startRadius, 0, c.endRadius, 50, 0);
        EXPECT_NEAR(s.startDegree(), c.startDegree, 1e-15);
        EXPECT_NEAR(s.endDegree(), 0.01, 1e-15);
    }
}

TEST(PlanSpiral, FarBasePointsAreComputedAtTheOrigin) {
    for (P2 base : {P2(250000.5, 10), P2(-3, -180000.25)}) {
        const TqRsPlanEntitySpiral far = entry(base);
        // The expected end is worked out at the origin and only then shifted. It is compared with
        // == and not with the 1e-6 helper, so precision lost to large coordinates can show.
        const P2 expected = entry().endPoint() + base.asVector();
        EXPECT_EQ(far.endPoint(), expected);
    }
}

TEST(PlanSpiral, FlipRunsFromTheOtherEnd) {
    TqRsPlanEntitySpiral s = entry();
    const double before = s.length();
    // Length and end are read before flip, because flip changes the spiral in place.
    const P2 end = s.endPoint();
    s.flip();
    EXPECT_NEAR(s.baseLength(), before, 1e-9);
    expectPointPlanentityspiral(s.startPoint(), end, 1e-5);
    expectPointPlanentityspiral(s.endPoint(), P2(0, 0), 1e-5);
    // The flipped spiral arrives at the old start against the old eastward heading, hence pi.
    EXPECT_NEAR(s.endDirection(), kPiPlanentityspiral, 1e-6);
}

TEST(PlanSpiral, MoveAndRotate) {
    TqRsPlanEntitySpiral s = entry();
    s.move(ZcGeVector2d(5, 5));
    expectPointPlanentityspiral(s.startPoint(), P2(5, 5));
    // A quarter turn clockwise takes (5, 5) to (5, -5), and the start angle 0 - pi / 2 is wrapped
    // to 1.5 pi.
    s.rotateBy(-kPiPlanentityspiral / 2, P2(0, 0));
    expectPointPlanentityspiral(s.startPoint(), P2(5, -5));
    EXPECT_NEAR(s.startAngle(), 1.5 * kPiPlanentityspiral, 1e-12);
    EXPECT_NEAR(s.startDirection(), 1.5 * kPiPlanentityspiral, 1e-9);
}

TEST(PlanSpiral, SamplingModes) {
    const TqRsPlanEntitySpiral s = entry();
    auto count = [&](TqSt::FixingType mode, double step, int n) {
        ZcGePoint2dArray points;
        EXPECT_EQ(s.getSamplePoints(points, mode, step, n, 0), 1);
        return points.length();
    };
    EXPECT_EQ(count(TqSt::kFixingEnds, 0, 0), 2);
    // Exact steps of 10 over a length of 50 give stations 0, 10, 20, 30, 40 and 50, which is six
    // points.
    EXPECT_EQ(count(TqSt::kFixingExactStep, 10, 0), 6);
    // A step of 0.5 would give 101 points, yet the two ends alone are expected; zero and negative
    // steps in the next mode also fall back to the ends.
    EXPECT_EQ(count(TqSt::kFixingExactStep, 0.5, 0), 2);
    EXPECT_EQ(count(TqSt::kFixingStep, 0, 0), 2);
    EXPECT_EQ(count(TqSt::kFixingStep, -1, 0), 2);
    EXPECT_GE(count(TqSt::kFixingStep, 5, 0), 10);
    EXPECT_GE(count(TqSt::kFixingCount, 0, 8), 8);
    ZcGePoint2dArray exact;
    s.getSamplePoints(exact, TqSt::kFixingExactStep, 20, 0, 0);
    // Steps of 20 give 0, 20 and 40, and the end at 50 is added although the last piece is only 10
    // long.
    ASSERT_EQ(exact.length(), 4);
    EXPECT_NEAR(s.stationOffset(exact[1]).x, 20, 1e-6);
    expectPointPlanentityspiral(exact[3], s.endPoint());
}

TEST(PlanSpiral, SplittingWithoutAPlanKeepsTheLength) {
    TqRsPlanEntitySpiral s = entry();
    s.setNumber(6);
    const P2 at = s.pointLocation(20, 0);
    TqRsPlanEntity* before = nullptr;
    TqRsPlanEntity* after = nullptr;
    ASSERT_EQ(s.getObjectSplitCurves(at, before, after), 1);
    // The pieces are new objects that the caller has to delete, so they go into smart pointers
    // before anything else is checked.
    std::unique_ptr<TqRsPlanEntity> b(before), a(after);
    ASSERT_TRUE(b && a);
    EXPECT_NEAR(b->length() + a->length(), s.length(), 1e-6);
    EXPECT_NEAR(b->length(), 20, 1e-6);
    expectPointPlanentityspiral(a->startPoint(), at);
    // The later piece carries on the number of the spiral that was split.
    EXPECT_EQ(a->number(), 6);

    TqRsPlanEntity* piece = nullptr;
    ASSERT_EQ(s.getObjectSplitCurve(s.pointLocation(10, 0), s.pointLocation(30, 0), piece), 1);
    std::unique_ptr<TqRsPlanEntity> owned(piece);
    EXPECT_NEAR(piece->length(), 20, 1e-6);
    expectPointPlanentityspiral(piece->startPoint(), s.pointLocation(10, 0));

    // The ends need no geometry.
    TqRsPlanEntity* none = nullptr;
    TqRsPlanEntity* whole = nullptr;
    // A split at the start leaves nothing before it: the first pointer stays null and the second
    // receives a piece.
    s.getObjectSplitCurves(s.startPoint(), none, whole);
    std::unique_ptr<TqRsPlanEntity> w(whole);
    EXPECT_EQ(none, nullptr);
    EXPECT_NE(whole, nullptr);
}

TEST(PlanSpiral, FilingOrderVersionsAndTheDrawingSetting) {
    TqRsPlanEntitySpiral s = entry(P2(3, 4));
    s.setNumber(2);
    // These values differ from those of a new spiral, so a field that is not filed would show
    // after reading.
    s.setAddToPrevPI(false);
    s.setDrawSegmentCount(3);
    ZcDbRecordingFiler filer;
    ASSERT_EQ(s.dwgOutFields(&filer), Zcad::eOk);
    // Three 32-bit integers come first, then the base point, five doubles and two flags. The
    // segment count has no place in this list, as it is not filed.
    const std::vector<Tag> expected = {Tag::kInt32,  Tag::kInt32,  Tag::kInt32,  Tag::kPoint2d,
                                       Tag::kDouble, Tag::kDouble, Tag::kDouble, Tag::kDouble,
                                       Tag::kDouble, Tag::kBool,   Tag::kBool};
    // The size has to match before the loop, which indexes the recorded items by the expected
    // positions.
    ASSERT_EQ(filer.items().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(filer.items()[i].tag, expected[i]) << i;

    ZcDbDwgFiler stream;
    s.dwgOutFields(&stream);
    stream.rewind();
    TqRsPlanEntitySpiral back;
    // The reader starts with 4 and the writer had 3, so the 10 found afterwards can come only from
    // the read resetting the count to its default.
    back.setDrawSegmentCount(4);
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.number(), 2);
    EXPECT_EQ(back.basePoint(), P2(3, 4));
    EXPECT_EQ(back.endRadius(), 100);
    EXPECT_EQ(back.baseLength(), 50);
    EXPECT_FALSE(back.addToPrevPI());
    EXPECT_EQ(back.drawSegmentCount(), 10);

    // A read spiral draws as one drawn with ten pieces, not with three.
    auto drawnPoints = [](const TqRsPlanEntitySpiral& spiral) {
        tqheadless::RecordingWorldDraw draw;
        spiral.draw(&draw);
        EXPECT_EQ(draw.primitives().size(), 1u);
        return draw.primitives().empty() ? 0u : draw.primitives()[0].points.size();
    };
    TqRsPlanEntitySpiral ten = entry(P2(3, 4));
    EXPECT_EQ(drawnPoints(back), drawnPoints(ten));
    // Three pieces must draw differently from ten, or the equality above would prove nothing.
    EXPECT_NE(drawnPoints(back), drawnPoints(s));

    // The third integer is the version that decides the layout. Version 1 ends after one flag, so
    // addToPrevPI has to take its default of true.
    ZcDbDwgFiler v1;
    v1.writeUInt32(1);
    v1.writeInt32(1);
    v1.writeUInt32(1);
    v1.writePoint2d(P2(0, 0));
    for (double v : {0.0, 1e20, 100.0, 50.0, 0.0}) v1.writeDouble(v);
    v1.writeBool(false);
    // A marker after the record: reading 777 next shows that the old layout was consumed exactly,
    // without taking a second flag.
    v1.writeInt32(777);
    v1.rewind();
    TqRsPlanEntitySpiral old;
    ASSERT_EQ(old.dwgInFields(&v1), Zcad::eOk);
    EXPECT_TRUE(old.addToPrevPI());
    EXPECT_FALSE(old.blockLength());
    std::int32_t next = 0;
    v1.readInt32(&next);
    EXPECT_EQ(next, 777);

    // Version 3 is refused before any value is taken, so the length of 50 survives.
    ZcDbDwgFiler v3;
    v3.writeUInt32(1);
    v3.writeInt32(1);
    v3.writeUInt32(3);
    v3.rewind();
    TqRsPlanEntitySpiral refused = entry();
    EXPECT_EQ(refused.dwgInFields(&v3), Zcad::eMakeMeProxy);
    EXPECT_EQ(refused.baseLength(), 50);
}

// Tangent, spiral, curve, spiral, tangent of one road: a right-hand curve of
// radius 100 between two 50-long transitions.
struct Chain {
    // The entities are handed to the plan through append, and the pointers below only give the
    // tests direct access to them.
    TqRsAlignmentPlan plan;
    TqRsPlanEntityTangent* first;
    TqRsPlanEntitySpiral* in;
    TqRsPlanEntityCurve* curve;
    TqRsPlanEntitySpiral* out;
    TqRsPlanEntityTangent* last;

    // Each element starts from the end point and direction of the one before, so the joints are
    // tangent and the order of construction cannot be changed.
    Chain() {
        first = new TqRsPlanEntityTangent(P2(-100, 0), P2(0, 0));
        in = new TqRsPlanEntitySpiral(entry());
        const P2 inEnd = in->endPoint();
        const double inDir = in->endDirection();
        // The curve's centre lies right of travel at the spiral's end.
        const ZcGeVector2d right(std::sin(inDir), -std::cos(inDir));
        // For a heading d the vector (sin d, -cos d) points right of travel: d = 0 gives (0, -1),
        // which is south. The factor 100 is the radius.
        const P2 centre = inEnd + 100 * right;
        const double turn = 0.5;
        // Turning the radius vector by -0.5 goes clockwise and makes an arc of 100 * 0.5 = 50.
        const ZcGeVector2d back = (inEnd - centre).rotateBy(-turn);
        curve = new TqRsPlanEntityCurve(inEnd, centre, centre + back, 1);
        const P2 curveEnd = curve->endPoint();
        // The mirror of the entry spiral: it starts at radius 100 and ends straight.
        TqGeSpiral exit(
            curveEnd,
            ZcGeVector2d(std::cos(curve->endDirection()), std::sin(curve->endDirection())), 100,
            1e20, 50, 0);
        out = new TqRsPlanEntitySpiral(exit);
        const P2 outEnd = out->endPoint();
        const double outDir = out->endDirection();
        last = new TqRsPlanEntityTangent(
            outEnd, outEnd + 100 * ZcGeVector2d(std::cos(outDir), std::sin(outDir)));
        for (TqRsPlanEntity* e : std::vector<TqRsPlanEntity*>{first, in, curve, out, last})
            plan.append(e);
        plan.setUseFullLength(true);
    }
};

TEST(PlanSpiralChain, FullLengthHandsTheSpiralsOver) {
    Chain c;
    // In full-length mode each spiral is cut at its middle parameter, and the neighbours meet
    // there while the spiral itself shrinks to that point.
    const P2 inMiddle = c.in->pointAtParam(0.5);
    const P2 outMiddle = c.out->pointAtParam(0.5);
    expectPointPlanentityspiral(c.first->endPoint(1), inMiddle);
    expectPointPlanentityspiral(c.curve->startPoint(1), inMiddle);
    expectPointPlanentityspiral(c.curve->endPoint(1), outMiddle);
    expectPointPlanentityspiral(c.last->startPoint(1), outMiddle);
    expectPointPlanentityspiral(c.in->startPoint(1), inMiddle);
    expectPointPlanentityspiral(c.in->endPoint(1), inMiddle);
    EXPECT_EQ(c.in->length(1), 0);
    EXPECT_EQ(c.out->length(1), 0);
    double full = 0;
    for (int i = 0; i < c.plan.count(); ++i) full += c.plan.at(i)->length(1);
    // The total stays 350: 125 for each tangent and 25 + 50 + 25 = 100 for the curve, with nothing
    // left for the spirals.
    EXPECT_NEAR(full, c.plan.endStation(), 1e-6);
    EXPECT_NEAR(c.first->length(1), 125, 1e-6);

    // In this mode the curve takes both spirals whole, 50 + 50 + 50 = 150, and the first tangent
    // keeps its own 100.
    c.plan.setUseFullLengthExcludeLast(true);
    expectPointPlanentityspiral(c.curve->startPoint(1), c.in->startPoint());
    expectPointPlanentityspiral(c.curve->endPoint(1), c.out->endPoint());
    EXPECT_NEAR(c.curve->startDirection(1), c.in->startDirection(), 1e-9);
    EXPECT_NEAR(c.curve->length(1), c.curve->length() + 100, 1e-6);
    EXPECT_NEAR(c.first->length(1), 100, 1e-9);
    expectPointPlanentityspiral(c.first->endPoint(1), P2(0, 0));
    EXPECT_EQ(c.in->length(1), 0);
    expectPointPlanentityspiral(c.in->startPoint(1), c.in->startPoint());

    // Inside a plan the spiral's stations are the plan's.
    c.plan.setUseFullLength(false);
    // The spiral begins where the 100-long tangent ends and runs on for its own 50.
    EXPECT_NEAR(c.in->startStation(), 100, 1e-6);
    EXPECT_NEAR(c.in->endStation(), 150, 1e-5);
}

using PlanSpiralHost = tqstylestest::Drawing;

TEST_F(PlanSpiralHost, HostEntityIsAPlanSpiralOfTheSameValues) {
    const TqRsPlanEntitySpiral s(P2(1, 2), -300, 0.5, 150, 40, 0);
    std::unique_ptr<ZcDbEntity> entity(s.acadEntity());
    const TqDbSpiral* spiral = TqDbSpiral::cast(entity.get());
    ASSERT_NE(spiral, nullptr);
    EXPECT_EQ(spiral->basePoint(), P2(1, 2));
    // The host entity keeps the start direction as a vector where the plan spiral keeps an angle,
    // so 0.5 is compared through its cosine.
    EXPECT_NEAR(spiral->startDirection().x, std::cos(0.5), 1e-15);
    EXPECT_EQ(spiral->startRadius(), -300);
    EXPECT_EQ(spiral->baseLength(), 40);
    EXPECT_EQ(spiral->segmentCount(), 10);
    const TqRsPlanEntitySpiral fromEntity(spiral);
    EXPECT_NEAR(fromEntity.startAngle(), 0.5, 1e-12);
    EXPECT_EQ(fromEntity.endRadius(), 150);
    TqRsPlanEntitySpiral other;
    // The second way in from a host entity: set refills an existing spiral, and the matching end
    // point covers all the values that shape it.
    other.set(entity.get());
    expectPointPlanentityspiral(other.endPoint(), s.endPoint(), 1e-9);
}

}  // namespace
