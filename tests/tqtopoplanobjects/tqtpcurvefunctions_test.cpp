// Bulges and arcs, and the thinning of segment runs.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "tqtopoplanobjects/tqtpcurvefunctions.h"

namespace {

constexpr double kCurveTol = 1e-9;

void expectPoint(const ZcGePoint3d& p, double x, double y) {
    EXPECT_NEAR(p.x, x, kCurveTol);
    EXPECT_NEAR(p.y, y, kCurveTol);
    EXPECT_NEAR(p.z, 0.0, kCurveTol);
}

TEST(BulgeArcs, AHalfCircleBulgeTurnsAboutTheChordsMiddle) {
    const ZcGeLineSeg3d chord(ZcGePoint3d(0, 0, 0), ZcGePoint3d(2, 0, 0));
    // A bulge is the tangent of a quarter of the included angle, so 1 means 4 * atan(1) = 180°. A
    // half circle on a chord of 2 has radius 1 and its centre at (1, 0), whichever way it turns.
    for (double bulge : {1.0, -1.0}) {
        SCOPED_TRACE(bulge);
        ZcGeCircArc3d arc;
        ASSERT_TRUE(makeArcFromBulge(arc, chord, bulge));
        expectPoint(arc.center(), 1, 0);
        EXPECT_NEAR(arc.radius(), 1.0, kCurveTol);
        // The normal's sign carries the direction of the arc; its z equals the bulge here only
        // because the bulge is 1 or -1.
        EXPECT_NEAR(arc.normal().z, bulge, kCurveTol);
        expectPoint(arc.startPoint(), 0, 0);
        expectPoint(arc.endPoint(), 2, 0);
        // Counter-clockwise (normal +Z) from (0, 0) to (2, 0) runs below the
        // chord, clockwise above it.
        expectPoint(arc.evalPoint((arc.startAng() + arc.endAng()) / 2), 1, -bulge);
    }
}

TEST(BulgeArcs, EveryBulgeGivesAnArcFromStartToEndWithItsIncludedAngle) {
    const ZcGeLineSeg3d chord(ZcGePoint3d(1, 2, 0), ZcGePoint3d(4, -2, 0));
    // The sizes run from 0.1, an arc of about 23°, to 20, one of about 349°. Past 1 the arc is
    // more than a half circle and its centre changes to the other side of the chord.
    for (double bulge : {0.1, -0.1, std::tan(std::numbers::pi / 8), -0.7, 1.5, -1.5, 3.0, -20.0}) {
        SCOPED_TRACE(bulge);
        ZcGeCircArc3d arc;
        ASSERT_TRUE(makeArcFromBulge(arc, chord, bulge));
        expectPoint(arc.startPoint(), 1, 2);
        expectPoint(arc.endPoint(), 4, -2);
        // The end angle lies above the start angle for clockwise arcs too, as the direction is in
        // the normal.
        EXPECT_NEAR(arc.endAng() - arc.startAng(), 4 * std::atan(std::fabs(bulge)), kCurveTol);
        double back = 0.0;
        ASSERT_TRUE(bulgeOfArc(arc, back));
        EXPECT_NEAR(back, bulge, 1e-9 * std::max(1.0, std::fabs(bulge)));
        // A positive bulge puts the arc on the right of the chord's direction.
        const ZcGePoint3d middle = arc.evalPoint((arc.startAng() + arc.endAng()) / 2);
        const ZcGeVector3d along = chord.endPoint() - chord.startPoint();
        // For bulge 1.5 the arc's middle is 1.5 * 2.5 = 3.75 to the right of this chord of length
        // 5, so `side` is -5 * 3.75 = -18.75.
        const double side = along.crossProduct(middle - chord.startPoint()).z;
        EXPECT_LT(side * bulge, 0.0);
    }
}

TEST(BulgeArcs, NoArcForAZeroChordOrAZeroBulge) {
    // A refused call must leave the caller's arc as it was, so the arc starts with a centre and
    // radius of its own and is compared exactly afterwards.
    const ZcGeCircArc3d untouched(ZcGePoint3d(5, 5, 0), ZcGeVector3d::kZAxis, 2.0);
    ZcGeCircArc3d arc = untouched;
    EXPECT_FALSE(
        makeArcFromBulge(arc, ZcGeLineSeg3d(ZcGePoint3d(1, 1, 0), ZcGePoint3d(1, 1, 0)), 0.5));
    EXPECT_FALSE(
        makeArcFromBulge(arc, ZcGeLineSeg3d(ZcGePoint3d(0, 0, 0), ZcGePoint3d(2, 0, 0)), 0.0));
    EXPECT_EQ(arc.center(), untouched.center());
    EXPECT_EQ(arc.radius(), untouched.radius());
}

TEST(BulgeArcs, TheBulgeOfAQuarterCircleAndOfASegment) {
    // None of the expected values is -1, so a call that returns true without writing its result is
    // noticed.
    double bulge = -1.0;
    const ZcGeCircArc3d up(ZcGePoint3d(0, 0, 0), ZcGeVector3d::kZAxis, ZcGeVector3d::kXAxis, 1.0,
                           0.0, std::numbers::pi / 2);
    EXPECT_TRUE(bulgeOfArc(up, bulge));
    EXPECT_NEAR(bulge, std::tan(std::numbers::pi / 8), 1e-15);
    // The same angles counted about -Z: seen from above the quarter runs clockwise, so the bulge
    // is negative.
    const ZcGeCircArc3d down(ZcGePoint3d(0, 0, 0), -ZcGeVector3d::kZAxis, ZcGeVector3d::kXAxis, 1.0,
                             0.0, std::numbers::pi / 2);
    EXPECT_TRUE(bulgeOfArc(down, bulge));
    EXPECT_NEAR(bulge, -std::tan(std::numbers::pi / 8), 1e-15);
    EXPECT_TRUE(bulgeOfArc(ZcGeLineSeg3d(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 1, 0)), bulge));
    EXPECT_EQ(bulge, 0.0);
}

ZcGePoint3dArray pointsOf(std::initializer_list<std::pair<double, double>> xy) {
    ZcGePoint3dArray points;
    for (const auto& [x, y] : xy) points.append(ZcGePoint3d(x, y, 0));
    return points;
}

TEST(Thinning, ByAngleKeepsTheEndsAndTheTurnsOfAtLeastTheAngle) {
    // The line turns by about 0.01 at (1, 0) and 0.02 at (2, 0.01). Both are under 0.1, so only
    // the ends stay, and both are over 0.001, so all four points stay.
    ZcGePoint3dArray coarse = pointsOf({{0, 0}, {1, 0}, {2, 0.01}, {3, 0}});
    weedPointsByAngle(coarse, 0.1);
    ASSERT_EQ(coarse.length(), 2);
    expectPoint(coarse[0], 0, 0);
    expectPoint(coarse[1], 3, 0);
    ZcGePoint3dArray fine = pointsOf({{0, 0}, {1, 0}, {2, 0.01}, {3, 0}});
    weedPointsByAngle(fine, 0.001);
    EXPECT_EQ(fine.length(), 4);
    for (auto* points : {new ZcGePoint3dArray(), new ZcGePoint3dArray(pointsOf({{1, 1}}))}) {
        const int before = points->length();
        weedPointsByAngle(*points, 0.1);
        EXPECT_EQ(points->length(), before);
        delete points;
    }
}

TEST(Thinning, ByDistanceDropsPointsOnShortWays) {
    // The way from neighbour to neighbour over (0.5, 0) is 1 long, under the limit of 1.5; over
    // (1, 0) it is at least 2.5. So only the first of the two goes.
    ZcGePoint3dArray points = pointsOf({{0, 0}, {0.5, 0}, {1, 0}, {3, 0}});
    weedPointsByDistance(points, 1.5);
    ASSERT_EQ(points.length(), 3);
    expectPoint(points[0], 0, 0);
    expectPoint(points[1], 1, 0);
    expectPoint(points[2], 3, 0);
}

// Takes over the pieces: callers pass them straight from `new`, and they are deleted here, but
// only once the curve has been built from them.
ZcGeCompositeCurve3d chainOf(const std::vector<ZcGeCurve3d*>& pieces) {
    ZcGeVoidPointerArray list;
    for (ZcGeCurve3d* piece : pieces) list.append(piece);
    ZcGeCompositeCurve3d curve(list);
    for (ZcGeCurve3d* piece : pieces) delete piece;
    return curve;
}

std::vector<ZcGe::EntityId> kindsOf(const ZcGeCompositeCurve3d& curve) {
    ZcGeVoidPointerArray list;
    curve.getCurveList(list);
    std::vector<ZcGe::EntityId> kinds;
    for (void* p : list) {
        kinds.push_back(static_cast<ZcGeCurve3d*>(p)->type());
        delete static_cast<ZcGeCurve3d*>(p);
    }
    return kinds;
}

TEST(Thinning, CollinearSegmentsBeforeAnArcBecomeOneSegment) {
    // The arc runs from (3, 0), where the segments end, to (4, 1). Each call makes a new one
    // because chainOf deletes what it is given.
    const auto arc = [] {
        return new ZcGeCircArc3d(ZcGePoint3d(3, 1, 0), ZcGeVector3d::kZAxis, -ZcGeVector3d::kYAxis,
                                 1.0, 0.0, std::numbers::pi / 2);
    };
    for (bool byAngle : {true, false}) {
        ZcGeCompositeCurve3d curve =
            chainOf({new ZcGeLineSeg3d(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 0, 0)),
                     new ZcGeLineSeg3d(ZcGePoint3d(1, 0, 0), ZcGePoint3d(2, 0, 0)),
                     new ZcGeLineSeg3d(ZcGePoint3d(2, 0, 0), ZcGePoint3d(3, 0, 0)), arc()});
        // The segments do not turn at all, which is under 1e-6, and their whole run is 3 long,
        // under 3.5, so either way both inner points go.
        if (byAngle)
            simplifyByAngle(curve, 1e-6);
        else
            simplifyByDistance(curve, 3.5);
        EXPECT_EQ(kindsOf(curve),
                  (std::vector<ZcGe::EntityId>{ZcGe::kLineSeg3d, ZcGe::kCircArc3d}));
        ZcGeInterval range;
        ZcGePoint3d start, end;
        curve.getInterval(range, start, end);
        expectPoint(start, 0, 0);
        expectPoint(end, 4, 1);
    }
    // A chain without segments has nothing to thin, even though the arc's own sweep of about 1.57
    // is above the limit.
    ZcGeCompositeCurve3d lone = chainOf({arc()});
    simplifyByAngle(lone, 0.5);
    EXPECT_EQ(kindsOf(lone), std::vector<ZcGe::EntityId>{ZcGe::kCircArc3d});
}

}  // namespace
