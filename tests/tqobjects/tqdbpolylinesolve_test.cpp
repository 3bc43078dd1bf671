// Line elements, fixed curves and floating curves of the element polyline,
// checked against worked points and against tangency and radius facts.
#include <cmath>
#include <numbers>

#include "tqobjects/tqdbpolyline.h"
#include "tqobjects/tqrspolyentitycurve.h"
#include "tqobjects/tqrspolyentitytangent.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/ge/zcgecircarc3d.h"
#include "zrx/ge/zcgecontext.h"
#include <gtest/gtest.h>

namespace {

constexpr double kPiPolylinesolve = std::numbers::pi;
using P = ZcGePoint3d;
using V = ZcGeVector3d;

// The tolerance is global state, so it is saved when the fixture is built, tightened to 1e-8 for
// the test and restored afterwards to keep it from leaking into other tests.
struct SolveTest : ::testing::Test {
    ZcGeTol saved = ZcGeContext::gTol;
    void SetUp() override { ZcGeContext::gTol.setEqualPoint(1e-8); }
    void TearDown() override { ZcGeContext::gTol = saved; }
};

// Checks x and y but not z. The default of 1e-4 fits the worked points, which are rounded to four
// decimals or more.
void nearPolylinesolve(const P& a, const P& b, double tol = 1e-4) {
    EXPECT_NEAR(a.x, b.x, tol) << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y
                               << ")";
    EXPECT_NEAR(a.y, b.y, tol) << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y
                               << ")";
}

// Used as a before and after snapshot: equal bytes mean that a refused or purely computing call
// left every filed value alone.
std::vector<std::uint8_t> filedPolylinesolve(const TqDbPolyline& pl) {
    ZcDbDwgFiler out;
    pl.dwgOutFields(&out);
    return out.bytes();
}

TqRsPolyEntity* byIdPolylinesolve(const TqDbPolyline& pl, int id) {
    TqRsPolyEntity* e = nullptr;
    pl.getSegmentById(e, id);
    return e;
}

// Unchecked cast: the id must belong to a curve that exists, since the lookup status is not looked
// at.
TqRsPolyEntityCurve* curvePolylinesolve(const TqDbPolyline& pl, int id) {
    return static_cast<TqRsPolyEntityCurve*>(byIdPolylinesolve(pl, id));
}

// The direction of travel along the arc through three points at one of them.
V travel(const P& s, const P& m, const P& e, const P& at) {
    // The radius turned left by 90 degrees is the counterclockwise direction, and the sign of the
    // cross product tells which way the arc runs. For (0,0), (5,5), (10,0) it is 5·0 - 5·10 = -50,
    // so clockwise: at (10,0) the radial (5,0) gives (0,5), which is flipped to (0,-1).
    ZcGeCircArc3d arc(s, m, e);
    const V radial = at - arc.center();
    V ccw(-radial.y, radial.x, 0);
    const double cross = (m.x - s.x) * (e.y - s.y) - (m.y - s.y) * (e.x - s.x);
    return (cross > 0 ? ccw : -ccw).normal();
}

TEST_F(SolveTest, FixedCurvesWorkedPoints) {
    for (bool cw : {true, false}) {
        TqDbPolyline pl;
        // The chord is 10 and the radius 10, so the centre lies √75 = 8.6603 from the chord and
        // the middle 10 - 8.6603 = 1.3397 from it. Travelling along +x, a clockwise arc bulges
        // upwards.
        ASSERT_TRUE(pl.addFixedCurve6(P(0, 0, 0), P(10, 0, 0), 10, cw));
        nearPolylinesolve(curvePolylinesolve(pl, 1)->midPoint(),
                          P(5, cw ? 1.339746 : -1.339746, 0));
        EXPECT_EQ(curvePolylinesolve(pl, 1)->isClockWise(), cw);
        EXPECT_NEAR(curvePolylinesolve(pl, 1)->radius(), 10.0, 1e-9);
    }
    TqDbPolyline pl;
    pl.addFixedLine1(P(0, 0, 0), P(10, 0, 0));
    // The arc leaves (10,0) in the line's direction and ends at (20,10), which puts the centre at
    // (10,10) with radius 10. The middle is 10 + 7.0711 across and 10 - 7.0711 up.
    ASSERT_TRUE(pl.addFixedCurve8(1, P(20, 10, 0)));
    nearPolylinesolve(curvePolylinesolve(pl, 2)->midPoint(), P(17.0711, 2.9289, 0));
    EXPECT_FALSE(curvePolylinesolve(pl, 2)->isClockWise());
    EXPECT_EQ(byIdPolylinesolve(pl, 1)->entityAfter(), 2u);
    for (bool cw : {true, false}) {
        TqDbPolyline c;
        ASSERT_TRUE(c.addFixedCurve7(P(0, 0, 0), V(1, 0, 0), 5, cw));
        // A clockwise arc has its centre to the right of travel, which is below the point when
        // heading along +x.
        nearPolylinesolve(curvePolylinesolve(c, 1)->center(), P(0, cw ? -5 : 5, 0), 1e-9);
    }
}

TEST_F(SolveTest, ImpossibleFixedCurvesAddNothing) {
    TqDbPolyline pl;
    pl.addFixedLine1(P(0, 0, 0), P(10, 0, 0));
    const auto before = filedPolylinesolve(pl);
    // A chord of 30 cannot fit in a circle of diameter 20. The calls after it cover a zero or
    // negative radius, an unknown neighbour id and a zero direction. The single comparison at the
    // end covers them all.
    EXPECT_FALSE(pl.addFixedCurve6(P(0, 0, 0), P(30, 0, 0), 10, true));
    EXPECT_FALSE(pl.addFixedCurve6(P(0, 0, 0), P(10, 0, 0), 0, true));
    EXPECT_FALSE(pl.addFixedCurve8(1, P(20, 0, 0)));  // on the tangent's line
    EXPECT_FALSE(pl.addFixedCurve8(9, P(20, 5, 0)));
    EXPECT_FALSE(pl.addFixedCurve2(P(0, 0, 0), -1, true));
    EXPECT_FALSE(pl.addFixedCurve7(P(0, 0, 0), V(1, 0, 0), 0, true));
    EXPECT_FALSE(pl.addFixedCurve7(P(0, 0, 0), V(0, 0, 0), 5, true));
    EXPECT_EQ(filedPolylinesolve(pl), before);
}

TEST_F(SolveTest, LinksOfFixedCurves) {
    TqDbPolyline empty;
    // The given id 7 is stored as it stands, although no such element exists in the empty
    // polyline.
    ASSERT_TRUE(empty.addFixedCurve1(7, P(0, 0, 0), P(5, 5, 0), P(10, 0, 0)));
    EXPECT_EQ(empty.segmentAt(0)->id(), 1u);
    EXPECT_EQ(empty.segmentAt(0)->entityBefore(), 7u);

    TqDbPolyline pl;
    pl.addFixedLine1(P(10, 0, 0), P(20, 0, 0));
    pl.addFixedLine1(P(10, 0, 0), P(10, 10, 0));
    ASSERT_TRUE(pl.addFixedCurve1(0, P(0, 0, 0), P(5, 5, 0), P(10, 0, 0)));
    EXPECT_EQ(byIdPolylinesolve(pl, 3)->entityAfter(), 1u);
    EXPECT_EQ(byIdPolylinesolve(pl, 1)->entityBefore(), 3u);
    EXPECT_EQ(byIdPolylinesolve(pl, 2)->entityBefore(), 0u);
    ASSERT_TRUE(pl.addFixedCurve2(P(20, 5, 0), 5, false));  // through (20,0)
    EXPECT_EQ(byIdPolylinesolve(pl, 4)->entityBefore(), 0u);
    EXPECT_EQ(byIdPolylinesolve(pl, 4)->entityAfter(), 0u);
}

TEST_F(SolveTest, FloatingSolversWorkedPoints) {
    TqDbPolyline pl;
    pl.addFixedLine1(P(0, 0, 0), P(100, 0, 0));
    const auto before = filedPolylinesolve(pl);
    // Two circles of radius 50 touch the x axis and pass through (150,20): centres (110,50) and
    // (190,50). The small arc leaves the line at x = 110; the great one leaves at x = 190 and
    // sweeps more than half a turn. The line is extended to reach either start.
    auto small = pl.pntOfArc(1, P(150, 20, 0), 50, false, false, true);
    ASSERT_EQ(small.length(), 3);
    nearPolylinesolve(small[0], P(110, 0, 0));
    nearPolylinesolve(small[1], P(132.3607, 5.2786, 0));
    nearPolylinesolve(small[2], P(150, 20, 0));
    auto great = pl.pntOfArc(1, P(150, 20, 0), 50, true, false, true);
    ASSERT_EQ(great.length(), 3);
    nearPolylinesolve(great[0], P(190, 0, 0));
    nearPolylinesolve(great[1], P(212.3607, 94.7214, 0));
    for (bool cw : {false, true}) {
        // The angle is length over radius: 25π / 50 = π/2. A quarter turn from (100,0) ends 50
        // further on and 50 to the left, or to the right when clockwise.
        auto q = pl.pntOfArc(1, 50, 25 * kPiPolylinesolve, cw, true);
        ASSERT_EQ(q.length(), 3);
        nearPolylinesolve(q[0], P(100, 0, 0));
        nearPolylinesolve(q[1], P(135.3553, cw ? -14.6447 : 14.6447, 0));
        nearPolylinesolve(q[2], P(150, cw ? -50 : 50, 0));
    }
    // A half circle and three quarters: the far end and the sweep.
    auto half = pl.pntOfArc(1, 10, 10 * kPiPolylinesolve, false, true);
    ASSERT_EQ(half.length(), 3);
    nearPolylinesolve(half[2], P(100, 20, 0));
    // 15π / 10 is 270 degrees about the centre (100,10), which ends level with the centre at
    // (90,10). This shows that sweeps above half a turn are not folded back.
    auto threeQuarters = pl.pntOfArc(1, 10, 15 * kPiPolylinesolve, false, true);
    ASSERT_EQ(threeQuarters.length(), 3);
    nearPolylinesolve(threeQuarters[2], P(90, 10, 0));
    // With the last flag false the arc comes before the line, so its third point, not its first,
    // is the joint at the line's start (0,0).
    auto before1 = pl.pntOfArc(1, 50, 25 * kPiPolylinesolve, false, false);
    ASSERT_EQ(before1.length(), 3);
    nearPolylinesolve(before1[2], P(0, 0, 0));

    TqDbPolyline short1;
    short1.addFixedLine1(P(0, 0, 0), P(10, 0, 0));
    P middle;
    ASSERT_TRUE(short1.isOkAddFloatingCurve2(1, middle, P(20, 10, 0), true));
    nearPolylinesolve(middle, P(17.0711, 2.9289, 0));
    // A direction parallel to the tangent neighbour gives nothing.
    EXPECT_EQ(pl.pntOfArc(1, P(150, 20, 0), V(1, 0, 0), true).length(), 0);
    // The solvers only compute points; none of the calls above may alter the polyline they are
    // asked about.
    EXPECT_EQ(filedPolylinesolve(pl), before);
}

TEST_F(SolveTest, DirectionSolverIsTangentToBoth) {
    TqDbPolyline pl;
    pl.addFixedLine1(P(0, 0, 0), P(100, 0, 0));
    auto r = pl.pntOfArc(1, P(150, 40, 0), V(0, 1, 0), true);
    ASSERT_EQ(r.length(), 3);
    EXPECT_NEAR(r[0].y, 0.0, 1e-9);
    nearPolylinesolve(r[2], P(150, 40, 0), 1e-9);
    // Codirectional is stricter than parallel: an arc that touches correctly but runs backwards at
    // either end would fail. The tolerance is passed explicitly, so the check does not depend on
    // the global one.
    EXPECT_TRUE(travel(r[0], r[1], r[2], r[0]).isCodirectionalTo(V(1, 0, 0), ZcGeTol(1e-8, 1e-8)));
    EXPECT_TRUE(travel(r[0], r[1], r[2], r[2]).isCodirectionalTo(V(0, 1, 0), ZcGeTol(1e-8, 1e-8)));
}

TEST_F(SolveTest, CurveNeighbourWithThroughPointInsideGivesNothing) {
    TqDbPolyline pl;
    pl.addFixedCurve1(0, P(0, 0, 0), P(50, 50, 0), P(100, 0, 0));  // centre (50,0), r 50
    // The point is only 10 from the centre of a neighbour with radius 50. A circle touching that
    // neighbour from outside cannot reach it, so an empty array is expected.
    EXPECT_EQ(pl.pntOfArc(1, P(50, 10, 0), 20, false, false, true).length(), 0);
    // Outside, same sense: tangent to the neighbour and of the radius asked.
    auto r = pl.pntOfArc(1, P(150, -30, 0), 30, false, false, true);
    ASSERT_EQ(r.length(), 3);
    ZcGeCircArc3d arc(r[0], r[1], r[2]);
    EXPECT_NEAR(arc.radius(), 30, 1e-6);
    // 80 = 50 + 30, so the circles touch from outside; an inner touch would put the centres 20
    // apart.
    EXPECT_NEAR(arc.center().distanceTo(P(50, 0, 0)), 80, 1e-6);
}

TEST_F(SolveTest, AddFloatingCurve1TrimsTheTangent) {
    TqDbPolyline pl;
    pl.addFixedLine1(P(0, 0, 0), P(100, 0, 0));
    ASSERT_TRUE(pl.AddFloatingCurve1(1, P(150, 20, 0), 50, false, false, true));
    auto* t = static_cast<TqRsPolyEntityTangent*>(byIdPolylinesolve(pl, 1));
    // The line is lengthened from 100 to the touch point at 110. The given end stays in the
    // pass-through set, so it can be restored when the curve goes.
    nearPolylinesolve(t->endPoint(), P(110, 0, 0), 1e-9);
    EXPECT_TRUE(t->isModified());
    EXPECT_EQ(t->passThroughPoint3(), P(100, 0, 0));
    auto* c = curvePolylinesolve(pl, 2);
    EXPECT_FALSE(c->isClockWise());
    EXPECT_FALSE(c->isGreatPI());
    EXPECT_EQ(c->entityBefore(), 1u);
    EXPECT_EQ(t->entityAfter(), 2u);
    EXPECT_EQ(c->constraint(), TqRsPolyEntity::kFloating);
    // The link is taken now: any further add at that end fails and changes nothing.
    const auto before = filedPolylinesolve(pl);
    EXPECT_FALSE(pl.AddFloatingCurve1(1, P(150, 20, 0), 50, false, false, true));
    EXPECT_FALSE(pl.AddFloatingCurve3(1, 10, 10, false, true));
    EXPECT_FALSE(pl.AddFloatingCurve3(2, 0, 10, false, true));
    EXPECT_FALSE(pl.AddFloatingCurve3(2, 10, -1, false, true));
    EXPECT_FALSE(pl.AddFloatingCurve4(9, P(1, 1, 0), V(1, 0, 0), true));
    EXPECT_EQ(filedPolylinesolve(pl), before);
}

TEST_F(SolveTest, FloatingAddsStoreTheirValues) {
    TqDbPolyline pl;
    pl.addFixedLine1(P(0, 0, 0), P(10, 0, 0));
    P end(20, 10, 0);
    // This arc starts at the line's own end point, so the line needs no trimming and keeps (10,0).
    ASSERT_TRUE(pl.AddFloatingCurve2(1, end, true));
    EXPECT_EQ(byIdPolylinesolve(pl, 1)->endPoint(), P(10, 0, 0));
    EXPECT_EQ(byIdPolylinesolve(pl, 2)->startPoint(), P(10, 0, 0));
    TqDbPolyline pl4;
    pl4.addFixedLine1(P(0, 0, 0), P(100, 0, 0));
    ASSERT_TRUE(pl4.AddFloatingCurve4(1, P(150, 40, 0), V(0, 3, 0), true));
    // The direction is kept as given, with its length of 3, and not normalised.
    EXPECT_EQ(curvePolylinesolve(pl4, 2)->geometrySet().vec, V(0, 3, 0));
    EXPECT_EQ(curvePolylinesolve(pl4, 2)->curveConstraint(),
              TqRsPolyEntityCurve::kFloatingPointDirection);
}

TEST_F(SolveTest, FloatingCurveBeforeAFullCircleCutsIt) {
    // A clockwise circle: the curvePolylinesolve arriving from the left meets it going its way.
    TqDbPolyline cut;
    cut.addFixedCurve2(P(0, 0, 0), 10, true);
    // The circle must become an arc that starts where the curve arrives. It is cut to half a turn:
    // the end lies opposite the touch point and the middle at right angles to both. The
    // pass-through vector is the unit direction from the centre to that end, so 10 times it gives
    // the end point.
    ASSERT_TRUE(cut.AddFloatingCurve4(1, P(-30, -10, 0), V(1, 0, 0), false));
    auto* c = curvePolylinesolve(cut, 1);
    EXPECT_TRUE(c->isModified());
    const P t = c->startPoint();
    EXPECT_NEAR(t.distanceTo(P(0, 0, 0)), 10, 1e-9);
    nearPolylinesolve(c->endPoint(), P(-t.x, -t.y, 0), 1e-9);
    EXPECT_NEAR(c->midPoint().distanceTo(P(0, 0, 0)), 10, 1e-9);
    EXPECT_NEAR((c->midPoint() - P(0, 0, 0)).dotProduct(t - P(0, 0, 0)), 0.0, 1e-6);
    nearPolylinesolve(P(0, 0, 0) + c->passThroughSet().vec * 10, c->endPoint(), 1e-9);
}

TEST_F(SolveTest, LineElements) {
    TqDbPolyline pl;
    pl.addFixedLine1(P(0, 0, 0), P(10, 0, 0));
    // Refused while the neighbour is a line. After curve 2 is added the same kind of call works:
    // the curve ends at (20,10) heading along +y, so a length of 5 leads to (20,15).
    EXPECT_FALSE(pl.addFixedLine2(1, 5));
    pl.addFixedCurve8(1, P(20, 10, 0));
    ASSERT_TRUE(pl.addFixedLine2(2, 5));
    nearPolylinesolve(byIdPolylinesolve(pl, 3)->endPoint(), P(20, 15, 0), 1e-9);

    // A floating line from outside a full circle turns it into an arc.
    TqDbPolyline c;
    c.addFixedCurve2(P(0, 0, 0), 10, false);
    ASSERT_TRUE(c.addFloatingLine1(1, P(30, 0, 0), true));
    auto* circle = curvePolylinesolve(c, 1);
    EXPECT_TRUE(circle->isModified());
    const P x = circle->endPoint();
    EXPECT_NEAR(x.distanceTo(P(0, 0, 0)), 10, 1e-9);
    EXPECT_NEAR((x - P(0, 0, 0)).dotProduct(P(30, 0, 0) - x), 0.0, 1e-6);  // tangent at X
    nearPolylinesolve(circle->startPoint(), P(-x.x, -x.y, 0), 1e-9);
    P tp;
    // (3,0) lies inside the circle of radius 10, and no tangent can be drawn from there.
    EXPECT_FALSE(c.isOkAddFloatingLine1(1, tp, P(3, 0, 0), true));

    // Free line between circles: an outer tangent when circles overlap.
    TqDbPolyline two;
    two.addFixedCurve2(P(0, 0, 0), 10, false);
    two.addFixedCurve2(P(12, 0, 0), 5, false);
    // The centres are 12 apart with radii 10 and 5. As 12 is less than 15, the circles overlap and
    // have no crossing tangent; as it is more than 5, an outer one exists. Both radii must be
    // perpendicular to it.
    auto ab = two.pntOfLine(1, 2);
    ASSERT_EQ(ab.length(), 2);
    const V dir = (ab[1] - ab[0]).normal();
    EXPECT_NEAR((ab[0] - P(0, 0, 0)).dotProduct(dir), 0.0, 1e-6);
    EXPECT_NEAR((ab[1] - P(12, 0, 0)).dotProduct(dir), 0.0, 1e-6);
    EXPECT_NEAR(ab[0].distanceTo(P(0, 0, 0)), 10, 1e-9);
    EXPECT_NEAR(ab[1].distanceTo(P(12, 0, 0)), 5, 1e-9);

    // Nested circles admit no common tangent: nothing changes.
    TqDbPolyline nested;
    nested.addFixedCurve2(P(0, 0, 0), 10, false);
    nested.addFixedCurve2(P(1, 0, 0), 2, false);
    const auto before = filedPolylinesolve(nested);
    EXPECT_FALSE(nested.addFreeLine(1, 2));
    EXPECT_EQ(filedPolylinesolve(nested), before);

    TqDbPolyline apart;
    apart.addFixedCurve2(P(0, 0, 0), 10, true);
    apart.addFixedCurve2(P(50, 0, 0), 10, true);
    // With equal radii and the same sense of rotation the outer tangent runs parallel to the line
    // of centres, so its length equals their distance of 50.
    ASSERT_TRUE(apart.addFreeLine(1, 2));
    EXPECT_EQ(apart.segmentAt(2)->entityBefore(), 1u);
    EXPECT_EQ(apart.segmentAt(2)->entityAfter(), 2u);
    EXPECT_NEAR(apart.segmentAt(2)->length(), 50, 1e-6);
}

TEST_F(SolveTest, FloatingLineByLength) {
    TqDbPolyline pl;
    pl.addFixedCurve1(0, P(0, 0, 0), P(5, 5, 0), P(10, 0, 0));
    // The half circle runs clockwise over the top and heads straight down at (10,0), so a line of
    // length 7 ends at (10,-7).
    ASSERT_TRUE(pl.addFloatingLine2(1, 7, true));
    auto* t = static_cast<TqRsPolyEntityTangent*>(byIdPolylinesolve(pl, 2));
    nearPolylinesolve(t->startPoint(), P(10, 0, 0), 1e-9);
    nearPolylinesolve(t->endPoint(), P(10, -7, 0), 1e-9);
    EXPECT_NEAR(t->length(), 7, 1e-9);
}

}  // namespace
