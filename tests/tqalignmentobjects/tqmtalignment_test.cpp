// The vertex fillets and re-fits of the alignment mathematics: which
// records build what, the refusals, and the geometry of what they build
// (tangent to both legs, curvature continuous through the group).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "tqalignmentobjects/tqmtalignment.h"
#include "tqmathematics/tqgespiral.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgeline2d.h"

namespace {

// One tolerance serves lengths, angles in radians and curvatures alike.
constexpr double kMtTol = 1e-8;

// The three pieces a fillet hands out, owned by the test.
struct MtPieces {
    // The three pointers start null and are passed by reference to filletVertex, which sets those
    // it builds. A null pointer means that the group has no such piece.
    TqRsPlanEntitySpiral* in = nullptr;
    TqRsPlanEntityCurve* curve = nullptr;
    TqRsPlanEntitySpiral* out = nullptr;
    // Deleting null does nothing, so a group may lack any piece. Pass this struct by reference,
    // since a copy would delete the same pieces again.
    ~MtPieces() {
        delete in;
        delete curve;
        delete out;
    }
    int count() const { return (in ? 1 : 0) + (curve ? 1 : 0) + (out ? 1 : 0); }
};

// A leg of 1000 into (0, 0) from the west and one out of it turned by
// `deflection` degrees (positive to the left).
ZcGeLineSeg2d mtLegIn() {
    return ZcGeLineSeg2d(ZcGePoint2d(-1000, 0), ZcGePoint2d(0, 0));
}
ZcGeLineSeg2d mtLegOut(double deflection) {
    // A deflection of 90 ends the leg at (0, 1000), and -45 ends it near (707.1, -707.1).
    const double a = deflection * std::numbers::pi / 180;
    return ZcGeLineSeg2d(ZcGePoint2d(0, 0), ZcGePoint2d(1000 * std::cos(a), 1000 * std::sin(a)));
}

ZcGeLineSeg2d mtSeg(double x0, double y0, double x1, double y1) {
    return ZcGeLineSeg2d(ZcGePoint2d(x0, y0), ZcGePoint2d(x1, y1));
}

// The segment is extended to an endless line, so a point beyond its ends still counts as lying on
// it. Only the sideways distance is measured.
double mtDistanceToLine(const ZcGeLineSeg2d& seg, const ZcGePoint2d& p) {
    return ZcGeLine2d(seg.startPoint(), seg.endPoint()).closestPointTo(p).distanceTo(p);
}

double mtAngleDiff(double a, double b) {
    // The remainder folds the difference into -π to π, so two directions on either side of a full
    // turn compare as close. For example 6.2831 against 0 gives about -0.000085 and not 6.2831.
    return std::remainder(a - b, 2 * std::numbers::pi);
}

double mtCurvature(double radius) {
    // A radius of 1e19 or more in size stands for a straight and gives curvature 0. Radius 40
    // gives 0.025. The sign is dropped, so this compares how sharp a bend is and not which way it
    // turns.
    return std::fabs(radius) >= 1e19 ? 0.0 : 1.0 / std::fabs(radius);
}

// The pieces in order make one smooth chain from the incoming line to the
// outgoing one: tangent to both, joined end to start with matching
// direction and curvature.
void expectSmoothGroup(const ZcGeLineSeg2d& in, const ZcGeLineSeg2d& out, const MtPieces& p) {
    std::vector<TqRsPlanEntity*> chain;
    for (TqRsPlanEntity* e :
         {static_cast<TqRsPlanEntity*>(p.in), static_cast<TqRsPlanEntity*>(p.curve),
          static_cast<TqRsPlanEntity*>(p.out)})
        if (e) chain.push_back(e);
    // front() and back() below need at least one piece. The assertion leaves only this helper, not
    // the test that called it.
    ASSERT_FALSE(chain.empty());
    const double inDir = (in.endPoint() - in.startPoint()).angle();
    const double outDir = (out.endPoint() - out.startPoint()).angle();
    EXPECT_LT(mtDistanceToLine(in, chain.front()->startPoint(0)), kMtTol);
    EXPECT_NEAR(mtAngleDiff(chain.front()->startDirection(0), inDir), 0, kMtTol);
    EXPECT_LT(mtDistanceToLine(out, chain.back()->endPoint(0)), kMtTol);
    EXPECT_NEAR(mtAngleDiff(chain.back()->endDirection(0), outDir), 0, kMtTol);
    // A spiral answers with its radius at the end asked for, a curve with its one radius. The
    // chain holds only these two kinds, so whatever is not a spiral is taken as a curve.
    auto startCurvature = [](TqRsPlanEntity* e) {
        if (auto* s = e->asSpiral()) return mtCurvature(s->startRadius());
        return mtCurvature(e->asCurve()->radius());
    };
    auto endCurvature = [](TqRsPlanEntity* e) {
        if (auto* s = e->asSpiral()) return mtCurvature(s->endRadius());
        return mtCurvature(e->asCurve()->radius());
    };
    // Out of and into a straight the curvature is 0 unless the group is a
    // lone curve.
    if (chain.front()->asSpiral()) EXPECT_NEAR(startCurvature(chain.front()), 0, kMtTol);
    if (chain.back()->asSpiral()) EXPECT_NEAR(endCurvature(chain.back()), 0, kMtTol);
    // Written as i + 1 < size() so that a lone piece has no joints to check. At each joint,
    // position, direction and curvature must agree, so a spiral has to reach exactly the radius of
    // the curve or spiral that follows it.
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        EXPECT_LT(chain[i]->endPoint(0).distanceTo(chain[i + 1]->startPoint(0)), kMtTol);
        EXPECT_NEAR(mtAngleDiff(chain[i]->endDirection(0), chain[i + 1]->startDirection(0)), 0,
                    kMtTol);
        EXPECT_NEAR(endCurvature(chain[i]), startCurvature(chain[i + 1]), kMtTol);
    }
}

// The spiral lengths keep their defaults, which makes this a plain arc until a test sets them.
TqMtAlignment::VertexSmooth mtArcRecord(double radius) {
    TqMtAlignment::VertexSmooth v;
    v.vertex = 1;
    v.curveRadius = radius;
    v.useCurve = 1;
    return v;
}

TEST(TqMtAlignmentTest, DefaultRecordsAndListsAreEmpty) {
    TqMtAlignment::VertexSmooth v;
    // An index of -1 says that no vertex or entity is assigned yet, which 0 could not say because
    // it is a valid index.
    EXPECT_EQ(v.vertex, -1);
    EXPECT_EQ(v.curveRadius, 0.0);
    EXPECT_EQ(v.useCurve, 0);
    EXPECT_EQ(v.indexInSpiral, -1);
    EXPECT_EQ(v.indexCurve, -1);
    EXPECT_EQ(v.indexOutSpiral, -1);
    EXPECT_EQ(v.bBreak, 0);
    TqMtAlignment mt;
    EXPECT_EQ(mt.getVertexes().length(), 0);
    EXPECT_EQ(mt.getSpirals().length(), 0);
    EXPECT_EQ(mt.plan().count(), 0);
}

TEST(TqMtAlignmentTest, PlanLoadsSavesAndCopiesWithTheLists) {
    TqRsAlignmentPlan plan;
    ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(0, 0, 100, 0)), 1);
    TqMtAlignment mt(plan);
    mt.getVertexes().append(mtArcRecord(50));
    // The copy is taken after the record was added, so it has to carry both the plan and the
    // lists. The assignment further down is held to the same rule.
    TqMtAlignment copy(mt);
    EXPECT_EQ(copy.plan().count(), 1);
    EXPECT_EQ(copy.getVertexes().length(), 1);
    TqRsAlignmentPlan saved;
    // The plan is written into one supplied by the caller. Its single tangent from (0, 0) to (100,
    // 0) gives the length of 100.
    copy.savePlan(saved);
    EXPECT_DOUBLE_EQ(saved.length(), 100);
    TqMtAlignment assigned;
    assigned = copy;
    EXPECT_EQ(assigned.getVertexes()[0].curveRadius, 50);
}

struct MtRefusal {
    const char* name;
    ZcGeLineSeg2d in, out;
    double radius;
};

TEST(TqMtAlignmentTest, CornersThatCannotBeFilletedGiveZeroAndKeepTheSegments) {
    // The first two pairs of lines have no single crossing point and the third has no direction
    // for its first leg. In the last, a right angle with radius 500 needs 500 * tan(45°) = 500 on
    // each leg, but the legs are only 100 long.
    const MtRefusal cases[] = {
        {"collinear", mtSeg(-100, 0, 0, 0), mtSeg(0, 0, 100, 0), 50},
        {"parallel", mtSeg(-100, 0, 0, 0), mtSeg(0, 10, 100, 10), 50},
        {"zero length", mtSeg(0, 0, 0, 0), mtSeg(0, 0, 100, 100), 50},
        {"radius 0", mtLegIn(), mtLegOut(60), 0},
        {"radius too large", mtSeg(-100, 0, 0, 0), mtSeg(0, 0, 0, 100), 500},
    };
    for (const MtRefusal& c : cases) {
        SCOPED_TRACE(c.name);
        // filletVertex trims the segments it is given, so it works on copies and the case keeps
        // the originals for comparison.
        ZcGeLineSeg2d in = c.in, out = c.out;
        MtPieces p;
        EXPECT_EQ(
            TqMtAlignment().filletVertex(in, out, mtArcRecord(c.radius), p.in, p.curve, p.out), 0);
        EXPECT_EQ(p.count(), 0);
        EXPECT_TRUE(in.startPoint().isEqualTo(c.in.startPoint()));
        EXPECT_TRUE(out.endPoint().isEqualTo(c.out.endPoint()));
    }
}

TEST(TqMtAlignmentTest, RadiusFiftyGivesOneCurveAndTrimsTheSegmentsToItsTangentPoints) {
    ZcGeLineSeg2d in = mtLegIn(), out = mtLegOut(90);
    MtPieces p;
    ASSERT_EQ(TqMtAlignment().filletVertex(in, out, mtArcRecord(50), p.in, p.curve, p.out), 1);
    ASSERT_NE(p.curve, nullptr);
    EXPECT_EQ(p.in, nullptr);
    EXPECT_EQ(p.out, nullptr);
    EXPECT_NEAR(std::fabs(p.curve->radius()), 50, kMtTol);
    // A quarter turn: the tangent points lie 50 from the vertex.
    EXPECT_TRUE(in.endPoint().isEqualTo(p.curve->startPoint(0), ZcGeTol(kMtTol, kMtTol)));
    EXPECT_TRUE(out.startPoint().isEqualTo(p.curve->endPoint(0), ZcGeTol(kMtTol, kMtTol)));
    EXPECT_NEAR(in.endPoint().x, -50, kMtTol);
    EXPECT_NEAR(out.startPoint().y, 50, kMtTol);
    // Only the end at the corner is trimmed; the far end of the leg stays where it was.
    EXPECT_TRUE(in.startPoint().isEqualTo(ZcGePoint2d(-1000, 0)));
    // New legs are passed because in and out have been shortened by now.
    expectSmoothGroup(mtLegIn(), mtLegOut(90), p);
}

TqRsAlignmentPlan::PIInfo mtPI(TqSt::PIType kind, double radius, double in, double out,
                               int first = 1, int last = 1) {
    // The default indexes describe a group of one entity at plan index 1, between tangents at 0
    // and 2. Wider groups pass their own first and last index.
    TqRsAlignmentPlan::PIInfo pi;
    pi.type = kind;
    pi.radius = radius;
    pi.spiralInLength = in;
    pi.spiralOutLength = out;
    pi.startIndex = first;
    pi.endIndex = last;
    return pi;
}

TEST(TqMtAlignmentTest, StaticSpiralCurveSpiralWithoutEntrySpiralLeavesItOut) {
    ZcGeLineSeg2d in = mtLegIn(), out = mtLegOut(60);
    // With no entry spiral the group has two entities, the curve and the exit spiral, hence
    // indexes 1 to 2.
    TqRsAlignmentPlan::PIInfo pi = mtPI(TqSt::kPISpiralCurve, 100, 0, 40, 1, 2);
    MtPieces p;
    // The result 1 means success and is not a count, since two pieces are built here.
    ASSERT_EQ(TqMtAlignment::filletVertex(in, out, pi, p.in, p.curve, p.out), 1);
    EXPECT_EQ(p.in, nullptr);
    ASSERT_NE(p.curve, nullptr);
    ASSERT_NE(p.out, nullptr);
    EXPECT_NEAR(p.out->spiral().baseLength(), 40, 1e-6);
    EXPECT_TRUE(in.endPoint().isEqualTo(p.curve->startPoint(0), ZcGeTol(kMtTol, kMtTol)));
    expectSmoothGroup(mtLegIn(), mtLegOut(60), p);
}

TEST(TqMtAlignmentTest, StaticKindsWithoutFilletBuildNothingAndSucceed) {
    // These kinds carry -1e20 where they have no radius or length. The compound record has a
    // radius, but it spans entities 1 to 3, and only a compound of a single entity is filleted.
    const TqRsAlignmentPlan::PIInfo kinds[] = {
        mtPI(TqSt::kPITangents, -1e20, -1e20, -1e20),
        mtPI(TqSt::kPIPlanEnd, -1e20, -1e20, -1e20),
        mtPI(TqSt::kPIBreak, -1e20, -1e20, -1e20),
        mtPI(TqSt::kPICurveJoint, -1e20, -1e20, -1e20),
        mtPI(TqSt::kPICompound, 100, -1e20, -1e20, 1, 3),
    };
    for (TqRsAlignmentPlan::PIInfo pi : kinds) {
        SCOPED_TRACE(static_cast<int>(pi.type));
        ZcGeLineSeg2d in = mtLegIn(), out = mtLegOut(45);
        MtPieces p;
        // Nothing to build still counts as success, unlike the 0 of a refused corner, and the legs
        // keep their shared end at the vertex.
        EXPECT_EQ(TqMtAlignment::filletVertex(in, out, pi, p.in, p.curve, p.out), 1);
        EXPECT_EQ(p.count(), 0);
        EXPECT_TRUE(in.endPoint().isEqualTo(ZcGePoint2d(0, 0)));
    }
}

TEST(TqMtAlignmentTest, StaticLoneCompoundCurveIsFilletedWithItsRadius) {
    ZcGeLineSeg2d in = mtLegIn(), out = mtLegOut(-45);
    // Equal start and end indexes mark a compound of one curve, which is built like a plain arc.
    // The corner turns right and the record's radius is negative, so the check below compares
    // sizes only.
    TqRsAlignmentPlan::PIInfo pi = mtPI(TqSt::kPICompound, -80, -1e20, -1e20, 2, 2);
    MtPieces p;
    ASSERT_EQ(TqMtAlignment::filletVertex(in, out, pi, p.in, p.curve, p.out), 1);
    ASSERT_NE(p.curve, nullptr);
    EXPECT_NEAR(std::fabs(p.curve->radius()), 80, kMtTol);
}

// Every construction touches both tangents with continuous curvature on
// corners from 10° to 170°, turning either way.
TEST(TqMtAlignmentTest, BuiltGroupsAreSmoothOnEveryCorner) {
    for (double degrees : {10.0, 45.0, 90.0, 135.0, 170.0}) {
        for (double side : {1.0, -1.0}) {
            const double deflection = side * degrees;
            SCOPED_TRACE(deflection);
            const double delta = degrees * std::numbers::pi / 180;
            const double radius = 40;
            // Spirals that take a quarter of the turn between them.
            const double spiral = 0.25 * radius * delta;
            TqMtAlignment::VertexSmooth arc = mtArcRecord(radius);
            // A radius without spirals must give a curve even when useCurve is 0.
            arc.useCurve = 0;
            TqMtAlignment::VertexSmooth scs = mtArcRecord(radius);
            // A spiral of length L running into radius R turns by L / (2R). The entry spiral thus
            // takes 1/8 of the corner and the exit spiral 3/16, leaving 11/16 to the curve. At 90°
            // the lengths are about 15.7 and 23.6 and the turns 11.25°, 16.875° and 61.875°.
            scs.inSpiralLength = spiral;
            scs.outSpiralLength = 1.5 * spiral;
            // No radius is given, because the two lengths settle it. The spirals meet at one
            // radius R with (30 + 45) / (2R) equal to the turn, so at 90° R is about 23.9 and at
            // 10° about 214.9.
            TqMtAlignment::VertexSmooth pair;
            pair.inSpiralLength = 30;
            pair.outSpiralLength = 45;
            for (const TqMtAlignment::VertexSmooth& v : {arc, scs, pair}) {
                // Each record starts from fresh legs, since the fillet before it trimmed its own.
                ZcGeLineSeg2d in = mtLegIn(), out = mtLegOut(deflection);
                MtPieces p;
                ASSERT_EQ(TqMtAlignment().filletVertex(in, out, v, p.in, p.curve, p.out), 1);
                // The arc has no spirals and gives 1 piece, the full group gives 3, and the pair,
                // whose useCurve is 0, gives 2.
                EXPECT_EQ(p.count(), v.inSpiralLength == 0 ? 1 : (v.useCurve ? 3 : 2));
                expectSmoothGroup(mtLegIn(), mtLegOut(deflection), p);
                // The trimmed legs end where the group begins and ends.
                EXPECT_LT(in.endPoint().distanceTo(
                              (p.in ? static_cast<TqRsPlanEntity*>(p.in) : p.curve)->startPoint(0)),
                          kMtTol);
            }
        }
    }
}

TEST(TqMtAlignmentTest, MemberRefitsThroughAPointChangeOnlyTheRecord) {
    const ZcGeLineSeg2d in = mtLegIn(), out = mtLegOut(90);
    TqMtAlignment mt;
    // A plain arc through a point of the quarter turn's bisector.
    TqMtAlignment::VertexSmooth arc = mtArcRecord(50);
    // On a right angle the middle of an arc of radius R lies R * (√2 - 1) from the vertex. The
    // point (-20, 20) is 28.28 away, so an arc with its middle there has a radius of about 68.3.
    ASSERT_EQ(mt.filletVertexByPoint(in, out, arc, ZcGePoint2d(-20, 20)), 1);
    ZcGeLineSeg2d a = in, b = out;
    MtPieces p;
    // The refit only rewrites the record. The curve is built from it here to prove that the point
    // lies at one radius from the centre.
    ASSERT_EQ(mt.filletVertex(a, b, arc, p.in, p.curve, p.out), 1);
    EXPECT_NEAR(p.curve->curve().center().distanceTo(ZcGePoint2d(-20, 20)), arc.curveRadius,
                kMtTol);
    // By its start point: the arc starts at (-70, 0), so its radius is 70.
    TqMtAlignment::VertexSmooth byStart = mtArcRecord(50);
    ASSERT_EQ(mt.filletVertexByStartPoint(in, out, byStart, ZcGePoint2d(-70, 0)), 1);
    EXPECT_NEAR(byStart.curveRadius, 70, kMtTol);
    TqMtAlignment::VertexSmooth byEnd = mtArcRecord(50);
    // The arc ends 30 along the outgoing leg, and at a right angle that distance equals the
    // radius.
    ASSERT_EQ(mt.filletVertexByEndPoint(in, out, byEnd, ZcGePoint2d(0, 30)), 1);
    EXPECT_NEAR(byEnd.curveRadius, 30, kMtTol);
}

TEST(TqMtAlignmentTest, MemberPointRefitOfASpiralPairLeavesItUnchanged) {
    TqMtAlignment::VertexSmooth pair;
    pair.inSpiralLength = 30;
    pair.outSpiralLength = 45;
    // The value 17 plays no part in the shape of a spiral pair. It is there so that a refit
    // writing to the radius would show up.
    pair.curveRadius = 17;
    const TqMtAlignment::VertexSmooth before = pair;
    // The two lengths already fix the pair, so there is no radius to fit to the point. The call
    // still reports success.
    EXPECT_EQ(
        TqMtAlignment().filletVertexByPoint(mtLegIn(), mtLegOut(90), pair, ZcGePoint2d(-10, 10)),
        1);
    EXPECT_EQ(pair.inSpiralLength, before.inSpiralLength);
    EXPECT_EQ(pair.outSpiralLength, before.outSpiralLength);
    EXPECT_EQ(pair.curveRadius, before.curveRadius);
}

TEST(TqMtAlignmentTest, DraggedPointOnTheCornerFitsNothing) {
    TqMtAlignment mt;
    // One point is the vertex itself, the other the far end of the incoming leg, 1000 away. Both
    // refits must return 0 and leave the radius at 50.
    for (const ZcGePoint2d& q : {ZcGePoint2d(0, 0), ZcGePoint2d(-1000, 0)}) {
        TqMtAlignment::VertexSmooth v = mtArcRecord(50);
        EXPECT_EQ(mt.filletVertexByPoint(mtLegIn(), mtLegOut(90), v, q), 0);
        EXPECT_EQ(mt.filletVertexByStartPoint(mtLegIn(), mtLegOut(90), v, q), 0);
        EXPECT_EQ(v.curveRadius, 50);
    }
}

TEST(TqMtAlignmentTest, RatioRefitsWithAZeroRadiusOrLengthAreRefused) {
    TqMtAlignment mt;
    // These refits scale the group in proportion, and a radius of 0 offers nothing to scale from,
    // even with both spirals given.
    TqMtAlignment::VertexSmooth scs = mtArcRecord(0);
    scs.inSpiralLength = 20;
    scs.outSpiralLength = 20;
    EXPECT_EQ(mt.filletVertexByStartPoint(mtLegIn(), mtLegOut(90), scs, ZcGePoint2d(-80, 0)), 0);
    EXPECT_EQ(mt.filletVertexByEndPoint(mtLegIn(), mtLegOut(90), scs, ZcGePoint2d(0, 80)), 0);
    // In a pair both lengths must be nonzero, so the missing exit spiral is enough to refuse. The
    // entry length has to survive the refusal.
    TqMtAlignment::VertexSmooth pair;
    pair.inSpiralLength = 20;
    pair.outSpiralLength = 0;
    EXPECT_EQ(mt.filletVertexByStartPoint(mtLegIn(), mtLegOut(90), pair, ZcGePoint2d(-80, 0)), 0);
    EXPECT_EQ(pair.inSpiralLength, 20);
}

// A plan of a straight, a curve of radius 100 through a quarter turn and a
// straight, with its PI record.
struct MtPlanCorner {
    TqRsAlignmentPlan plan;
    TqRsAlignmentPlan::PIInfo pi;
    MtPlanCorner() {
        plan.append(new TqRsPlanEntityTangent(-300, 0, -100, 0));
        // The middle point is 100 from both others, so it is the centre: the curve runs from
        // (-100, 0) to (0, 100) and turns left by a quarter.
        plan.append(new TqRsPlanEntityCurve(ZcGePoint2d(-100, 0), ZcGePoint2d(-100, 100),
                                            ZcGePoint2d(0, 100), 0));
        plan.append(new TqRsPlanEntityTangent(0, 100, 0, 300));
        ZcArray<TqRsAlignmentPlan::PIInfo> records;
        plan.getTangentIntersectionPoints(records, 0, 1, 1);
        // Record 1 is the corner between the two straights. The test below confirms its kind and
        // that its vertex is (0, 0), where the extended straights cross.
        pi = records[1];
    }
};

TEST(TqMtAlignmentTest, StaticRefitsUseTheTangentsAroundTheGroup) {
    MtPlanCorner c;
    ASSERT_EQ(c.pi.type, TqSt::kPICurve);
    ASSERT_TRUE(c.pi.piPoint.isEqualTo(ZcGePoint2d(0, 0), ZcGeTol(1e-9, 1e-9)));
    // Each refit writes its result into the record, so every case starts again from the untouched
    // one.
    TqRsAlignmentPlan::PIInfo pi = c.pi;
    // The point (-60, 0) lies past the end of the first straight, on its extension towards the
    // vertex. It is accepted, and its distance of 60 becomes the radius.
    ASSERT_EQ(TqMtAlignment::filletVertexByStartPoint(c.plan, pi, ZcGePoint2d(-60, 0)), 1);
    EXPECT_NEAR(pi.radius, 60, kMtTol);
    pi = c.pi;
    EXPECT_EQ(TqMtAlignment::filletVertexByPoint(c.plan, pi, ZcGePoint2d(0, 0)), 0);
    EXPECT_EQ(pi.radius, c.pi.radius);
    // A group at the plan's start has no tangent before it.
    pi = c.pi;
    // The group is moved to index 0, where no entity comes before it. Without the incoming tangent
    // there is no corner to fit, so the result is 0.
    pi.startIndex = pi.endIndex = 0;
    EXPECT_EQ(TqMtAlignment::filletVertexByEndPoint(c.plan, pi, ZcGePoint2d(0, 50)), 0);
}

TEST(TqMtAlignmentTest, StaticPointRefitOfSpiralCurveSpiralChangesOnlyTheRadius) {
    MtPlanCorner c;
    TqRsAlignmentPlan::PIInfo pi = c.pi;
    // Only the record becomes a spiral group; the plan still holds the plain curve at index 1.
    // That is enough, because the refit takes just the tangents on either side from the plan.
    pi.type = TqSt::kPISpiralCurve;
    pi.spiralInLength = 20;
    pi.spiralOutLength = 30;
    // Both spiral lengths are held fixed and the radius alone is solved for, so that the group
    // passes through the point.
    ASSERT_EQ(TqMtAlignment::filletVertexByPoint(c.plan, pi, ZcGePoint2d(-30, 30)), 1);
    EXPECT_EQ(pi.spiralInLength, 20);
    EXPECT_EQ(pi.spiralOutLength, 30);
    EXPECT_NE(pi.radius, c.pi.radius);
}

}  // namespace
