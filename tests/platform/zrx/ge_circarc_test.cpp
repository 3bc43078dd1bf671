#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "zrx/ge.h"

using std::numbers::pi;

namespace {
const ZcGeTol kTight(1e-9, 1e-9);

void expectPoint(const ZcGePoint2d& actual, const ZcGePoint2d& expected, double eps = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}
void expectPoint(const ZcGePoint3d& actual, const ZcGePoint3d& expected, double eps = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}
}  // namespace

TEST(ZcGeCircArc2d, BulgeOfTanPiOverEightIsAQuarterCircle) {
    struct Case {
        ZcGePoint2d start, end;
        double bulge;
        ZcGePoint2d center;
        bool clockWise;
    } cases[] = {
        {{1, 0}, {0, 1}, std::tan(pi / 8), {0, 0}, false},
        {{1, 0}, {0, 1}, -std::tan(pi / 8), {1, 1}, true},
        {{0, 0}, {2, 0}, 1.0, {1, 0}, false},                   // semicircle below the chord
        {{0, 0}, {2, 0}, -1.0, {1, 0}, true},                   // semicircle above
        {{0, 0}, {0, 2}, std::tan(3 * pi / 8), {1, 1}, false},  // three quarters of a turn
    };
    for (const auto& c : cases) {
        ZcGeCircArc2d arc;
        arc.set(c.start, c.end, c.bulge, false);
        expectPoint(arc.center(), c.center);
        EXPECT_EQ(arc.isClockWise(), c.clockWise);
        EXPECT_NEAR(arc.sweep(), 4 * std::atan(std::fabs(c.bulge)), 1e-12);
        EXPECT_NEAR(std::tan(arc.sweep() / 4), std::fabs(c.bulge), 1e-12);
        expectPoint(arc.startPoint(), c.start);
        expectPoint(arc.endPoint(), c.end);
        // The middle of the arc is on the side the bulge's sign says:
        // positive bulges turn counter-clockwise, so the middle is to the right of the chord.
        const ZcGePoint2d mid = arc.evalPoint(0.5 * (arc.startAng() + arc.endAng()));
        const double side = (c.end - c.start).crossProduct(mid - c.start);
        EXPECT_EQ(side<0, c.bulge> 0);
        EXPECT_NEAR(arc.length(), arc.radius() * arc.sweep(), 1e-12);
    }
}

TEST(ZcGeCircArc2d, BulgeFlagReadsTheValueAsTheArcHeight) {
    ZcGeCircArc2d arc;
    arc.set({-1, 0}, {1, 0}, 1.0, true);  // height 1 over a chord of 2: a semicircle
    expectPoint(arc.center(), {0, 0});
    EXPECT_NEAR(arc.radius(), 1.0, 1e-12);
    // Degenerate inputs leave the arc as it was.
    const ZcGeCircArc2d before = arc;
    arc.set({5, 5}, {5, 5}, 1.0);
    arc.set({0, 0}, {3, 0}, 0.0);
    expectPoint(arc.center(), before.center());
    EXPECT_EQ(arc.radius(), before.radius());
}

TEST(ZcGeCircArc2d, ThreePointsGiveTheDirectionOfTheirOrder) {
    ZcGeCircArc2d ccw(ZcGePoint2d(1, 0), ZcGePoint2d(0, 1), ZcGePoint2d(-1, 0));
    expectPoint(ccw.center(), {0, 0});
    EXPECT_NEAR(ccw.radius(), 1, 1e-12);
    EXPECT_FALSE(ccw.isClockWise());
    EXPECT_NEAR(ccw.sweep(), pi, 1e-12);
    ZcGeCircArc2d cw(ZcGePoint2d(-1, 0), ZcGePoint2d(0, 1), ZcGePoint2d(1, 0));
    EXPECT_TRUE(cw.isClockWise());
    expectPoint(cw.startPoint(), {-1, 0});
    expectPoint(cw.evalPoint(0.5 * (cw.startAng() + cw.endAng())), {0, 1});
    bool ok = true;
    ZcGeCircArc2d line;
    line.set({0, 0}, {1, 1}, {2, 2}, ok);
    EXPECT_FALSE(ok);
}

TEST(ZcGeCircArc2d, ComplementAndReverse) {
    ZcGeCircArc2d arc(ZcGePoint2d(1, 0), ZcGePoint2d(0, 1), std::tan(pi / 8));
    ZcGeCircArc2d comp = arc;
    comp.setToComplement();
    EXPECT_NEAR(comp.sweep(), 1.5 * pi, 1e-12);
    expectPoint(comp.startPoint(), arc.endPoint());
    expectPoint(comp.endPoint(), arc.startPoint());
    EXPECT_NEAR(arc.length() + comp.length(), 2 * pi, 1e-12);
    ZcGeCircArc2d rev = arc;
    rev.reverseParam();
    expectPoint(rev.startPoint(), arc.endPoint());
    expectPoint(rev.endPoint(), arc.startPoint());
    EXPECT_TRUE(rev.isClockWise());
    expectPoint(rev.center(), arc.center());
}

TEST(ZcGeCircArc2d, TangentDerivativesAndClosestPoint) {
    const ZcGeCircArc2d arc({0, 0}, 2.0, 0.0, pi / 2);
    ZcGeLine2d tan;
    ASSERT_TRUE(arc.tangent({std::sqrt(2.0), std::sqrt(2.0)}, tan));
    EXPECT_TRUE(tan.direction().isCodirectionalTo({-1, 1}, kTight));
    EXPECT_FALSE(arc.tangent({3, 3}, tan));
    ZcGeVector2dArray d;
    const ZcGePoint2d p = arc.evalPoint(0.3, 2, d);
    ASSERT_EQ(d.length(), 2);
    EXPECT_NEAR(d[0].length(), 2.0, 1e-12);
    EXPECT_NEAR(d[0].dotProduct(p - arc.center()), 0.0, 1e-12);
    // The second derivative points to the centre with magnitude r.
    EXPECT_TRUE(d[1].isCodirectionalTo(arc.center() - p, kTight));
    // Beyond the sweep the nearer end is closest.
    expectPoint(arc.closestPointTo({5, -1}), {2, 0});
    expectPoint(arc.closestPointTo({-1, 5}), {0, 2});
    expectPoint(arc.closestPointTo({3, 3}), {std::sqrt(2.0), std::sqrt(2.0)});
    EXPECT_NEAR(arc.distanceTo({3, 3}), std::sqrt(18.0) - 2.0, 1e-12);
    EXPECT_TRUE(arc.isOn({0, 2}));
    EXPECT_FALSE(arc.isOn({0, -2}));
}

TEST(ZcGeCircArc2d, SamplesOfThreeAreStartMiddleEnd) {
    const ZcGeCircArc2d arc(ZcGePoint2d(0, 0), ZcGePoint2d(1, 1), ZcGePoint2d(2, 0));
    ZcGePoint2dArray pts;
    arc.getSamplePoints(3, pts);
    ASSERT_EQ(pts.length(), 3);
    expectPoint(pts[0], {0, 0});
    expectPoint(pts[1], {1, 1});
    expectPoint(pts[2], {2, 0});
    // Sampling by deviation keeps every chord within it.
    ZcGePoint2dArray fine;
    ZcGeDoubleArray params;
    arc.getSamplePoints(arc.startAng(), arc.endAng(), 1e-3, fine, params);
    ASSERT_GE(fine.length(), 3);
    for (int i = 0; i + 1 < fine.length(); ++i) {
        const ZcGePoint2d mid = fine[i] + (fine[i + 1] - fine[i]) * 0.5;
        EXPECT_LE(arc.radius() - mid.distanceTo(arc.center()), 1e-3 + 1e-12);
    }
}

TEST(ZcGeCircArc2d, IntersectionsWithLines) {
    const ZcGeCircArc2d circle({0, 0}, 5.0);
    struct Case {
        ZcGePoint2d a, b;
        bool segment;
        int count;
        ZcGePoint2d p1, p2;
    } cases[] = {
        {{-10, 3}, {10, 3}, false, 2, {-4, 3}, {4, 3}},
        {{-10, 5}, {10, 5}, false, 1, {0, 5}, {0, 5}},  // tangent
        {{-10, 6}, {10, 6}, false, 0, {}, {}},
        {{0, 3}, {10, 3}, true, 1, {4, 3}, {}},  // the segment holds one of them
        {{-1, 0}, {1, 0}, true, 0, {}, {}},      // inside, short of the circle
    };
    for (const auto& c : cases) {
        int n = -1;
        ZcGePoint2d p1, p2;
        if (c.segment)
            circle.intersectWith(ZcGeLineSeg2d(c.a, c.b), n, p1, p2);
        else
            circle.intersectWith(ZcGeLine2d(c.a, c.b), n, p1, p2);
        ASSERT_EQ(n, c.count);
        if (n >= 1) expectPoint(p1, c.p1);
        if (n >= 2) expectPoint(p2, c.p2);
    }
    // An arc keeps only the crossings on its sweep.
    const ZcGeCircArc2d upper({0, 0}, 5.0, 0.0, pi);
    int n = 0;
    ZcGePoint2d p1, p2;
    upper.intersectWith(ZcGeLine2d(ZcGePoint2d(0, 0), ZcGeVector2d(1, 1)), n, p1, p2);
    ASSERT_EQ(n, 1);
    expectPoint(p1, {5 / std::sqrt(2.0), 5 / std::sqrt(2.0)});
}

TEST(ZcGeCircArc2d, IntersectionsWithArcsIncludingDegenerateCases) {
    const ZcGeCircArc2d a({0, 0}, 5.0);
    int n = -1;
    ZcGePoint2d p1, p2;
    EXPECT_TRUE(a.intersectWith(ZcGeCircArc2d({6, 0}, 5.0), n, p1, p2));
    ASSERT_EQ(n, 2);
    expectPoint(p1, {3, -4});
    expectPoint(p2, {3, 4});
    a.intersectWith(ZcGeCircArc2d({10, 0}, 5.0), n, p1, p2);
    ASSERT_EQ(n, 1);  // touching from outside
    expectPoint(p1, {5, 0});
    a.intersectWith(ZcGeCircArc2d({2, 0}, 3.0), n, p1, p2);
    ASSERT_EQ(n, 1);  // touching from inside
    expectPoint(p1, {5, 0});
    EXPECT_FALSE(a.intersectWith(ZcGeCircArc2d({0, 0}, 5.0, 0, 1), n, p1, p2));  // coincident
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(a.intersectWith(ZcGeCircArc2d({20, 0}, 5.0), n, p1, p2));
    EXPECT_EQ(n, 0);
}

TEST(ZcGeCircArc2d, OffsetMovesToTheRightOfTravel) {
    const ZcGeCircArc2d ccw({0, 0}, 5.0, 0, pi);
    ZcGeVoidPointerArray out;
    ccw.getTrimmedOffset(1.0, out);
    ccw.getTrimmedOffset(-1.0, out);
    ccw.getTrimmedOffset(-6.0, out);  // shrinks through the centre: no offset
    ASSERT_EQ(out.length(), 2);
    EXPECT_NEAR(static_cast<ZcGeCircArc2d*>(out[0])->radius(), 6.0, 1e-12);
    EXPECT_NEAR(static_cast<ZcGeCircArc2d*>(out[1])->radius(), 4.0, 1e-12);
    for (void* p : out) delete static_cast<ZcGeCircArc2d*>(p);
    out.removeAll();
    ZcGeLineSeg2d seg(ZcGePoint2d(0, 0), ZcGePoint2d(10, 0));
    seg.getTrimmedOffset(2.0, out);
    ASSERT_EQ(out.length(), 1);
    expectPoint(static_cast<ZcGeLineSeg2d*>(out[0])->startPoint(), {0, -2});
    delete static_cast<ZcGeLineSeg2d*>(out[0]);
}

TEST(ZcGeCircArc2d, MirrorTurnsTheSense) {
    ZcGeCircArc2d arc(ZcGePoint2d(1, 0), ZcGePoint2d(0, 1), std::tan(pi / 8));
    arc.mirror(ZcGeLine2d::kXAxis);
    EXPECT_TRUE(arc.isClockWise());
    expectPoint(arc.startPoint(), {1, 0});
    expectPoint(arc.endPoint(), {0, -1});
}

TEST(ZcGeCircArc3d, ThreePointsInATiltedPlane) {
    // A circle of radius 5 about (1, 2, 3) in the plane x = 1.
    const ZcGePoint3d c(1, 2, 3);
    const ZcGeCircArc3d arc(c + ZcGeVector3d(0, 5, 0), c + ZcGeVector3d(0, 0, 5),
                            c + ZcGeVector3d(0, -5, 0));
    expectPoint(arc.center(), c);
    EXPECT_NEAR(arc.radius(), 5, 1e-12);
    EXPECT_TRUE(arc.normal().isParallelTo(ZcGeVector3d::kXAxis, kTight));
    EXPECT_NEAR(arc.endAng() - arc.startAng(), pi, 1e-12);
    expectPoint(arc.evalPoint(0.5 * (arc.startAng() + arc.endAng())), c + ZcGeVector3d(0, 0, 5));
    ZcGePlane plane;
    ASSERT_TRUE(arc.isPlanar(plane));
    EXPECT_TRUE(plane.isOn(c + ZcGeVector3d(0, 7, -1)));
}

// Three points of a circle, nearly flat ones and ones at site coordinates
// among them: the arc through them runs from the first through the second
// to the third with the sweep those very points have (measured from their
// differences, which the rounding of site coordinates leaves exact), or,
// for points on a line within the host's tolerance, the set fails and
// leaves the arc as it was, so that the caller draws the chord. A band of
// nearly flat arcs (sagitta about 1e-8) answered success with a normal
// too short to turn the radius: their end was their start.
TEST(ZcGeCircArc3d, ThreePointsGiveTheArcThroughThemOrFail) {
    enum Outcome { kArc, kFails, kEither };
    struct Case {
        ZcGePoint3d center;
        ZcGeVector3d normal;  // of the circle's plane
        double radius, sweep, turn;
        Outcome outcome;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 1}, 10, 1e-4, 0.3, kArc},  // sagitta 1.25e-8
        {{0, 0, 0}, {0, 0, 1}, 10, 3e-4, 2.0, kArc},
        {{0, 0, 0}, {0, 0, 1}, 100, 1e-4, 5.1, kArc},  // sagitta 1.25e-7
        {{0, 0, 0}, {1, -2, 3}, 10, 1e-4, 1.0, kArc},  // a tilted plane
        {{0, 0, 0}, {0, 0, 1}, 10, 1.5, 0.7, kArc},
        {{0, 0, 0}, {0, 0, 1}, 10, 1e-7, 0.3, kFails},  // sagitta 1.25e-14
        {{0, 0, 0}, {0, 0, 1}, 1, 1e-6, 4.0, kFails},   // sagitta 1.25e-13
        {{4e5, 6e6, 0}, {0, 0, 1}, 10, 1e-4, 0.3, kArc},
        {{4e5, 6e6, 150}, {0, 0, 1}, 10, 2e-4, 3.9, kArc},
        {{4e5, 6e6, 150}, {0, 1, 1}, 10, 1e-4, 2.5, kArc},
        {{4e5, 6e6, 0}, {0, 0, 1}, 500, 1e-3, 1.1, kArc},  // sagitta 6.25e-5
        {{4e5, 6e6, 0}, {0, 0, 1}, 10, 1e-1, 0.3, kArc},
        // Rounding of coordinates this size (1e-9) outweighs these sagittas:
        // the points may make any arc of their own or none.
        {{4e5, 6e6, 0}, {0, 0, 1}, 10, 1e-6, 0.3, kEither},
        {{4e5, 6e6, 0}, {0, 0, 1}, 10, 1e-5, 1.3, kEither},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "centre " << c.center.x << "," << c.center.y << "," << c.center.z
                     << " radius " << c.radius << " sweep " << c.sweep);
        const ZcGeVector3d n = c.normal.normal();
        const ZcGeVector3d u = n.perpVector().normal(), v = n.crossProduct(u);
        const auto on = [&](double angle) {
            return c.center + (u * std::cos(angle) + v * std::sin(angle)) * c.radius;
        };
        const ZcGePoint3d p1 = on(c.turn), p2 = on(c.turn + c.sweep / 2), p3 = on(c.turn + c.sweep);
        // What the points themselves hold: the circle through them from
        // their differences, its sweep (below a half turn) and how far the
        // middle point lies off the chord.
        const ZcGeVector3d a = p2 - p1, b = p3 - p1, d = p3 - p2;
        const double twiceArea = a.crossProduct(b).length();
        const double radius = a.length() * b.length() * d.length() / (2 * twiceArea);
        const double sweep = 2 * std::asin(b.length() / (2 * radius));
        const double offChord = twiceArea / b.length();
        // Points are kept to the last digit of their coordinates.
        const double size = std::max({std::fabs(p1.x), std::fabs(p1.y), std::fabs(p1.z), 1.0});
        const double eps = 1e-12 + 4 * (std::nextafter(size, 2 * size) - size);

        const ZcGeCircArc3d before(ZcGePoint3d(7, 8, 9), ZcGeVector3d::kZAxis, ZcGeVector3d::kXAxis,
                                   3.0, 0.5, 1.5);
        ZcGeCircArc3d arc = before;
        bool ok = true;
        arc.set(p1, p2, p3, ok);
        if (c.outcome != kEither) EXPECT_EQ(ok, c.outcome == kArc);
        if (!ok) {
            EXPECT_LE(offChord, 2 * ZcGeContext::gTol.equalPoint());
            EXPECT_EQ(arc.center(), before.center());
            EXPECT_EQ(arc.radius(), before.radius());
            EXPECT_EQ(arc.startAng(), before.startAng());
            EXPECT_EQ(arc.endAng(), before.endAng());
            continue;
        }
        EXPECT_NEAR(arc.normal().length(), 1.0, 1e-12);
        EXPECT_NEAR(arc.endAng() - arc.startAng(), sweep, 1e-6 * sweep);
        EXPECT_NEAR(arc.radius(), radius, 1e-6 * radius);
        expectPoint(arc.startPoint(), p1, eps);
        expectPoint(arc.endPoint(), p3, eps);
        // The middle point on the circle, between the ends.
        const ZcGeVector3d toMiddle = p2 - arc.center();
        EXPECT_NEAR(toMiddle.length(), arc.radius(), eps);
        const ZcGeVector3d ref = arc.refVec(), side = arc.normal().crossProduct(ref);
        const double at = std::atan2(toMiddle.dotProduct(side), toMiddle.dotProduct(ref));
        EXPECT_GT(at, arc.startAng());
        EXPECT_LT(at, arc.endAng());
    }
}

TEST(ZcGeCircArc3d, IntersectionsWithLinesAndArcs) {
    const ZcGeCircArc3d circle(ZcGePoint3d(0, 0, 1), ZcGeVector3d::kZAxis, 5.0);
    int n = 0;
    ZcGePoint3d p1, p2;
    // A line piercing the plane on the circle.
    circle.intersectWith(ZcGeLine3d(ZcGePoint3d(3, 4, 0), ZcGePoint3d(3, 4, 2)), n, p1, p2);
    ASSERT_EQ(n, 1);
    expectPoint(p1, {3, 4, 1});
    // A line in the plane.
    circle.intersectWith(ZcGeLine3d(ZcGePoint3d(-9, 3, 1), ZcGePoint3d(9, 3, 1)), n, p1, p2);
    ASSERT_EQ(n, 2);
    expectPoint(p1, {-4, 3, 1});
    // A parallel line off the plane.
    EXPECT_FALSE(
        circle.intersectWith(ZcGeLine3d(ZcGePoint3d(-9, 3, 2), ZcGePoint3d(9, 3, 2)), n, p1, p2));
    // Two circles in perpendicular planes sharing two points.
    const ZcGeCircArc3d other(ZcGePoint3d(0, 0, 1), ZcGeVector3d::kYAxis, 5.0);
    circle.intersectWith(other, n, p1, p2);
    ASSERT_EQ(n, 2);
    EXPECT_NEAR(std::fabs(p1.x), 5, 1e-9);
    EXPECT_NEAR(p1.y, 0, 1e-9);
    EXPECT_NEAR(p1.z, 1, 1e-9);
    EXPECT_NEAR(p1.x + p2.x, 0, 1e-9);
    // Coplanar circles.
    circle.intersectWith(ZcGeCircArc3d(ZcGePoint3d(6, 0, 1), -ZcGeVector3d::kZAxis, 5.0), n, p1,
                         p2);
    ASSERT_EQ(n, 2);
    EXPECT_NEAR(p1.x, 3, 1e-9);
    EXPECT_NEAR(std::fabs(p1.y), 4, 1e-9);
}

TEST(ZcGeCircArc3d, TwoCrossingsComeInAFixedOrder) {
    int n = 0;
    ZcGePoint3d p1, p2;
    // Along the line's direction.
    const ZcGeCircArc3d circle(ZcGePoint3d(0, 0, 0), ZcGeVector3d::kZAxis, 5.0);
    circle.intersectWith(ZcGeLine3d(ZcGePoint3d(9, 3, 0), ZcGePoint3d(-9, 3, 0)), n, p1, p2);
    ASSERT_EQ(n, 2);
    expectPoint(p1, {4, 3, 0});
    expectPoint(p2, {-4, 3, 0});
    // Of two circles, first the crossing right of the way between the
    // centres, seen along the first circle's normal.
    circle.intersectWith(ZcGeCircArc3d(ZcGePoint3d(6, 0, 0), ZcGeVector3d::kZAxis, 5.0), n, p1, p2);
    ASSERT_EQ(n, 2);
    expectPoint(p1, {3, -4, 0});
    expectPoint(p2, {3, 4, 0});
    const ZcGeCircArc3d below(ZcGePoint3d(0, 0, 0), -ZcGeVector3d::kZAxis, 5.0);
    below.intersectWith(ZcGeCircArc3d(ZcGePoint3d(6, 0, 0), ZcGeVector3d::kZAxis, 5.0), n, p1, p2);
    ASSERT_EQ(n, 2);
    expectPoint(p1, {3, 4, 0});
}

TEST(ZcGeCircArc3d, TransformAndTangent) {
    ZcGeCircArc3d arc(ZcGePoint3d::kOrigin, ZcGeVector3d::kZAxis, ZcGeVector3d::kXAxis, 2.0, 0,
                      pi / 2);
    arc.transformBy(ZcGeMatrix3d::mirroring(ZcGePlane::kZXPlane));
    expectPoint(arc.startPoint(), {2, 0, 0});
    expectPoint(arc.endPoint(), {0, -2, 0});
    ZcGeLine3d tan;
    ASSERT_TRUE(arc.tangent(ZcGePoint3d(2, 0, 0), tan));
    EXPECT_TRUE(tan.direction().isCodirectionalTo({0, -1, 0}, kTight));
    arc.transformBy(ZcGeMatrix3d::scaling(3.0));
    EXPECT_NEAR(arc.radius(), 6.0, 1e-12);
}

TEST(ZcGePolyline2d, ParameterIsTheFitPointIndex) {
    ZcGePoint2dArray pts;
    pts.append({0, 0});
    pts.append({10, 0});
    pts.append({10, 5});
    const ZcGePolyline2d pl(pts);
    EXPECT_EQ(pl.numFitPoints(), 3);
    expectPoint(pl.evalPoint(1.5), {10, 2.5});
    EXPECT_NEAR(pl.length(), 15, 1e-12);
    EXPECT_NEAR(pl.length(0.5, 1.5), 7.5, 1e-12);
    EXPECT_NEAR(pl.paramOf({12, 4}), 1.8, 1e-12);
    EXPECT_NEAR(pl.paramAtLength(0, 12.5), 1.5, 1e-12);
    EXPECT_NEAR(pl.paramAtLength(2, 12.5, false), 0.25, 1e-12);
    EXPECT_FALSE(pl.isClosed());
    ZcGePoint2dArray s;
    pl.getSamplePoints(3, s);
    expectPoint(s[1], {10, 0});
}

TEST(ZcGeCompositeCurve3d, LineAndHalfCircleGiveTenPlusFivePi) {
    ZcGeLineSeg3d seg(ZcGePoint3d(0, 0, 0), ZcGePoint3d(10, 0, 0));
    ZcGeCircArc3d half(ZcGePoint3d(10, 0, 0), ZcGePoint3d(15, 5, 0), ZcGePoint3d(10, 10, 0));
    ZcGeVoidPointerArray list;
    list.append(&seg);
    list.append(&half);
    const ZcGeCompositeCurve3d comp(list);
    EXPECT_EQ(comp.numCurves(), 2);
    EXPECT_NEAR(comp.length(), 10 + 5 * pi, 1e-9);
    ZcGePoint3d end;
    ASSERT_TRUE(comp.hasEndPoint(end));
    expectPoint(end, {10, 10, 0});
    const double p = comp.paramAtLength(0, 10 + 2.5 * pi);
    expectPoint(comp.evalPoint(p), {15, 5, 0}, 1e-7);
    ZcGeVoidPointerArray copies;
    comp.getCurveList(copies);
    ASSERT_EQ(copies.length(), 2);
    for (void* c : copies) delete static_cast<ZcGeCurve3d*>(c);  // the composite keeps its own
    EXPECT_NEAR(comp.length(), 10 + 5 * pi, 1e-9);
}

TEST(ZcGeBoundBlock2d, ContainsSwellsAndDisjoint) {
    ZcGeBoundBlock2d box(ZcGePoint2d(5, 5), ZcGePoint2d(0, 0));
    EXPECT_TRUE(box.contains({0, 5}));
    EXPECT_FALSE(box.contains({5.1, 1}));
    box.swell(1);
    EXPECT_TRUE(box.contains({5.9, -0.9}));
    EXPECT_TRUE(box.isDisjoint(ZcGeBoundBlock2d(ZcGePoint2d(7, 7), ZcGePoint2d(8, 8))));
    EXPECT_FALSE(box.isDisjoint(ZcGeBoundBlock2d(ZcGePoint2d(6, 6), ZcGePoint2d(8, 8))));
    ZcGePoint2d lo, hi;
    box.getMinMaxPoints(lo, hi);
    expectPoint(lo, {-1, -1});
    expectPoint(hi, {6, 6});
}
