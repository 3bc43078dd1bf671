/*
 * Tests a decorator that presents a curve by its projection on the plan, with a parameter from 0
 * to 1 and distances measured along the projection. Lines, a circle, an arc and a 3D polyline are
 * checked against lengths worked out by hand, then the answers without a curve and the
 * independence of copies. The decorator refers to the caller's curve, while each copy holds its
 * own projection.
 */
#include "tqstyles/tqdbcurvedecorator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "tqstylestesting.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbline.h"

namespace {

constexpr double kPi = std::numbers::pi;
using P2 = ZcGePoint2d;
using P3 = ZcGePoint3d;
using CurveDecorator = tqstylestest::Drawing;

// Copies into a standard vector so that a whole list can be compared in one expectation.
std::vector<double> values(const ZcArray<double>& a) {
    return std::vector<double>(a.asArrayPtr(), a.asArrayPtr() + a.length());
}

TEST_F(CurveDecorator, ALineHasAPlanParameterFromZeroToOne) {
    // The plan length is sqrt(30² + 40²) = 50; the rise of 10 adds 100 under the root, giving
    // sqrt(2600) in space.
    ZcDbLine line(P3(0, 0, 0), P3(30, 40, 10));
    TqDbCurveDecorator d(&line);
    EXPECT_EQ(d.curve3d(), &line);
    ASSERT_NE(d.curve2d(), nullptr);
    EXPECT_NEAR(d.length2d(), 50, 1e-12);
    EXPECT_NEAR(d.length3d(), std::sqrt(2600.0), 1e-12);
    double p = -1;
    ASSERT_EQ(d.getStartParam(p), Zcad::eOk);
    EXPECT_EQ(p, 0);
    ASSERT_EQ(d.getEndParam(p), Zcad::eOk);
    EXPECT_EQ(p, 1);
    P3 point;
    ASSERT_EQ(d.getPointAtParam(0.5, point), Zcad::eOk);
    EXPECT_NEAR(point.distanceTo(P3(15, 20, 5)), 0, 1e-9);
    double dist = 0;
    ASSERT_EQ(d.getDistAtParam(0.5, dist), Zcad::eOk);
    EXPECT_NEAR(dist, 25, 1e-12);
    // A parameter a rounding error past the end is brought back to it, so the distance is exactly
    // 50 and, below, x is exactly 30.
    ASSERT_EQ(d.getDistAtParam(1 + 1e-12, dist), Zcad::eOk);
    EXPECT_EQ(dist, 50);
    ASSERT_EQ(d.getPointAtParam(1 + 1e-12, point), Zcad::eOk);
    EXPECT_EQ(point.x, 30);
    // The elevation 99 is far off the line, yet the parameter is 0.5: only the plan position
    // counts.
    ASSERT_EQ(d.getParamAtPoint(P3(15, 20, 99), p), Zcad::eOk);
    EXPECT_NEAR(p, 0.5, 1e-12);
    ASSERT_EQ(d.getParamAtDist(10, p), Zcad::eOk);
    EXPECT_NEAR(p, 0.2, 1e-12);
    // The line's own parameter need not end at 1, so the expected value is half of whatever end
    // the line reports.
    double end = 0;
    line.getEndParam(end);
    EXPECT_NEAR(d.curveParam(0.5), end / 2, 1e-12);
    EXPECT_NEAR(d.station(P2(15, 20)), 25, 1e-9);
    // The plan length gives the projection's end point itself.
    EXPECT_EQ(d.pointLocation(d.length2d()), P2(30, 40));
    EXPECT_NEAR(d.param3dAtStation(25), 0.5, 1e-9);
    EXPECT_EQ(d.param3dAtStation(50), 1);
    EXPECT_NEAR(d.startDirection(), std::atan2(40, 30), 1e-12);
    EXPECT_EQ(d.endPosition(), P3(30, 40, 10));
}

TEST_F(CurveDecorator, StationsAtAStep) {
    struct Case {
        double length, step, start;
        std::vector<double> expected;
    };
    // The end is added when the step misses it (25 after 20) but not twice when the step lands on
    // it (20). A start of 30, beyond a length of 25, leaves the end alone.
    const Case cases[] = {
        {25, 10, 0, {0, 10, 20, 25}}, {20, 10, 0, {0, 10, 20}}, {25, 10, 30, {25}}};
    for (const Case& c : cases) {
        ZcDbLine line(P3(0, 0, 0), P3(c.length, 0, 0));
        TqDbCurveDecorator d(&line);
        ZcArray<double> dists;
        ASSERT_TRUE(d.getPointDistArray(c.step, dists, c.start));
        EXPECT_EQ(values(dists), c.expected) << c.length;
    }
    ZcDbLine line(P3(0, 0, 0), P3(25, 0, 0));
    TqDbCurveDecorator d(&line);
    ZcArray<double> none;
    // A zero or negative step is refused, and the array stays empty.
    EXPECT_FALSE(d.getPointDistArray(0, none));
    EXPECT_FALSE(d.getPointDistArray(-1, none));
    EXPECT_EQ(none.length(), 0);
    ZcArray<double> vertices;
    ASSERT_TRUE(d.getVertexDistArray(vertices));
    EXPECT_EQ(values(vertices), (std::vector<double>{0, 25}));
}

TEST_F(CurveDecorator, ACircleRunsClockwiseFromItsEastPoint) {
    ZcDbCircle circle(P3(5, 5, 3), ZcGeVector3d::kZAxis, 2);
    TqDbCurveDecorator d(&circle);
    ZcGeCurve3d* geometry = nullptr;
    ASSERT_EQ(d.getZcGeCurve(geometry), Zcad::eOk);
    // The geometry is handed over to the caller, so it is held here to be freed even if a later
    // assertion leaves the test.
    std::unique_ptr<ZcGeCurve3d> owned(geometry);
    ZcGeInterval interval;
    geometry->getInterval(interval);
    const P3 start = geometry->evalPoint(interval.lowerBound());
    // The centre's x of 5 plus the radius 2 gives 7; z is 0 and not 3 because the projection drops
    // the elevation.
    EXPECT_NEAR(start.distanceTo(P3(7, 5, 0)), 0, 1e-9);
    // One hundredth of the way round, y is already below the centre's 5, which shows the clockwise
    // direction.
    const P3 soon = geometry->evalPoint(interval.lowerBound() + 0.01 * interval.length());
    EXPECT_LT(soon.y, 5);
    EXPECT_NEAR(soon.z, 0, 1e-12);
    EXPECT_TRUE(geometry->isClosed());

    // A quarter of a circle of radius 10 is 5π long, so the half parameter lies at 2.5π and at an
    // angle of π/4.
    ZcDbArc arc(P3(0, 0, 0), 10, 0, kPi / 2);
    TqDbCurveDecorator onArc(&arc);
    double dist = 0;
    ASSERT_EQ(onArc.getDistAtParam(0.5, dist), Zcad::eOk);
    EXPECT_NEAR(dist, 2.5 * kPi, 1e-9);
    P3 mid;
    ASSERT_EQ(onArc.getPointAtParam(0.5, mid), Zcad::eOk);
    EXPECT_NEAR(std::atan2(mid.y, mid.x), kPi / 4, 1e-9);
}

TEST_F(CurveDecorator, ARising3dPolylineIsLongerThanItsPlan) {
    ZcGePoint3dArray points;
    points.append(P3(0, 0, 0));
    points.append(P3(30, 40, 20));
    points.append(P3(60, 80, 50));
    ZcDb3dPolyline rising(ZcDb::k3dSimplePoly, points);
    TqDbCurveDecorator d(&rising);
    EXPECT_NEAR(d.length2d(), 100, 1e-9);
    EXPECT_GT(d.length3d(), d.length2d());
    ZcArray<double> vertices;
    ASSERT_TRUE(d.getVertexDistArray(vertices));
    ASSERT_EQ(vertices.length(), 3);
    // The second vertex is 50 away in plan but sqrt(30² + 40² + 20²), about 53.85, in space. A
    // value above 50 therefore shows that this list is not measured in plan.
    EXPECT_GT(vertices[1], 50);
}

TEST_F(CurveDecorator, WithoutACurveEverythingIsUnset) {
    TqDbCurveDecorator d(nullptr);
    EXPECT_EQ(d.startStation(), 0);
    // The end lies far below the start of 0, so a missing curve gives an empty range of stations.
    EXPECT_EQ(d.endStation(), -1e20);
    EXPECT_EQ(d.pointLocation(3), P2(-1e20, -1e20));
    // The 7 shows that a failing call leaves its output argument alone.
    double p = 7;
    EXPECT_EQ(d.getStartParam(p), Zcad::eNotApplicable);
    EXPECT_EQ(p, 7);
    ZcArray<double> dists;
    EXPECT_FALSE(d.getPointDistArray(10, dists));
    EXPECT_FALSE(d.getVertexDistArray(dists));
    EXPECT_FALSE(d.getSamplePointsDist(0, 1, 0.1, dists));
    EXPECT_EQ(d.startPosition(), P3(-1e20, -1e20, -1e20));
    EXPECT_EQ(d.startDirection(), -1e20);
}

TEST_F(CurveDecorator, CopiesAndRepointingKeepTheirOwnProjections) {
    ZcDbLine first(P3(0, 0, 0), P3(10, 0, 0));
    ZcDbLine second(P3(0, 0, 0), P3(0, 20, 0));
    TqDbCurveDecorator d(&first);
    {
        // The copy is destroyed at the end of this block while d is still in use, so a shared
        // projection would be left dangling or be freed twice.
        TqDbCurveDecorator copy(d);
        EXPECT_EQ(copy.curve3d(), &first);
        EXPECT_NE(copy.curve2d(), d.curve2d());
        EXPECT_NEAR(copy.length2d(), 10, 1e-12);
    }
    d = &second;
    EXPECT_NEAR(d.length2d(), 20, 1e-12);
    // The typed null goes through assignment from a curve pointer, as the line above does, and
    // drops the projection.
    d = static_cast<ZcDbCurve*>(nullptr);
    EXPECT_EQ(d.curve2d(), nullptr);
}

}  // namespace
