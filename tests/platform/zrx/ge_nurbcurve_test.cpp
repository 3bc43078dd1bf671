// The spline curve made through fit points: it meets them at their chord
// parameters, keeps its shape when its degree is raised, follows given end
// tangents, and closes and runs on periodically.
#include <gtest/gtest.h>

#include <cmath>

#include "zrx/ge/zcgenurbcurve3d.h"

namespace {

// Repeated points are kept, so that the curve itself has to deal with them.
ZcGePoint3dArray nurbFitPoints(std::initializer_list<ZcGePoint3d> points) {
    ZcGePoint3dArray array;
    for (const ZcGePoint3d& p : points) array.append(p);
    return array;
}

TEST(ZcGeNurbCurve3d, MeetsItsFitPointsAtTheirChordParameters) {
    const ZcGeNurbCurve3d curve(
        nurbFitPoints({{0, 0, 0}, {3, 4, 0}, {3, 4, 0}, {6, 0, 0}, {10, 0, 0}}));
    EXPECT_EQ(curve.numFitPoints(), 4);  // the repeated point counts once
    ZcGeInterval interval;
    curve.getInterval(interval);
    EXPECT_EQ(interval.lowerBound(), 0.0);
    // The parameter is the summed chord length: 5 to (3,4), nothing for the repeated point, 5 more
    // to (6,0) and 4 to (10,0), which gives 0, 5, 10 and 14.
    EXPECT_DOUBLE_EQ(interval.upperBound(), 14.0);
    struct Case {
        ZcGePoint3d point;
        double param;
    };
    for (const Case& c : {Case{{0, 0, 0}, 0.0}, Case{{3, 4, 0}, 5.0}, Case{{6, 0, 0}, 10.0},
                          Case{{10, 0, 0}, 14.0}}) {
        EXPECT_TRUE(curve.evalPoint(c.param).isEqualTo(c.point)) << c.param;
        EXPECT_DOUBLE_EQ(curve.paramOf(c.point), c.param);
    }
    // A point beside the curve: the parameter of its nearest point.
    const double t = curve.paramOf(ZcGePoint3d(8, 1, 0));
    const ZcGePoint3d near = curve.evalPoint(t);
    ZcGeVector3dArray d;
    curve.evalPoint(t, 1, d);
    // At the nearest point the offset is perpendicular to the tangent, so its dot product with the
    // first derivative d[0] vanishes.
    EXPECT_NEAR((ZcGePoint3d(8, 1, 0) - near).dotProduct(d[0]), 0.0, 1e-6);
    EXPECT_NEAR(curve.length(0.0, 14.0), curve.length(), 1e-9);
    // A curve through the fit points cannot be shorter than the chords between them, which add up
    // to 14.
    EXPECT_GT(curve.length(), 14.0 - 1e-9);
    // paramAtLength has to undo length(), so measuring up to the parameter it finds gives 7 again.
    EXPECT_NEAR(curve.length(0.0, curve.paramAtLength(0.0, 7.0)), 7.0, 1e-6);
}

TEST(ZcGeNurbCurve3d, RaisingTheDegreeKeepsShapeAndParameter) {
    ZcGeNurbCurve3d curve(nurbFitPoints({{0, 0, 0}, {4, 3, 0}, {8, 0, 0}}));
    const ZcGeNurbCurve3d before = curve;
    EXPECT_EQ(curve.degree(), 3);
    // The argument is the number of degrees to add, not the new degree: 3 + 3 = 6.
    curve.elevateDegree(3);
    EXPECT_EQ(curve.degree(), 6);
    // The chords of 5 and 5 give the range 0 to 10; the samples include the inner fit point at
    // 5.0.
    for (double t : {0.0, 1.3, 5.0, 9.9})
        EXPECT_TRUE(curve.evalPoint(t).isEqualTo(before.evalPoint(t))) << t;
}

TEST(ZcGeNurbCurve3d, GivenEndTangentsSetTheDirectionAtTheEnds) {
    // The points lie on the X axis and the tangents given below stand across it, so the end
    // directions cannot come from the points alone.
    ZcGeNurbCurve3d curve(nurbFitPoints({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}));
    EXPECT_TRUE(curve.setFitTangents(ZcGeVector3d(0, 1, 0), ZcGeVector3d(0, -1, 0)));
    ZcGeVector3d start, end;
    EXPECT_TRUE(curve.getFitTangents(start, end));
    ZcGeVector3dArray d;
    curve.evalPoint(0.0, 1, d);
    // Only the direction is compared, since the length of the derivative is not fixed by the
    // tangent here.
    EXPECT_TRUE(d[0].normal().isEqualTo(ZcGeVector3d(0, 1, 0)));
    curve.evalPoint(10.0, 1, d);
    EXPECT_TRUE(d[0].normal().isEqualTo(ZcGeVector3d(0, -1, 0)));
    // The tangents must not pull the curve off its inner fit point.
    EXPECT_TRUE(curve.evalPoint(5.0).isEqualTo(ZcGePoint3d(5, 0, 0)));
}

TEST(ZcGeNurbCurve3d, AClosedCurveRunsOnPeriodically) {
    ZcGeNurbCurve3d open(nurbFitPoints({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}));
    double period = 0.0;
    // An open curve cannot be made periodic; it has to be closed first, and the refusal leaves it
    // unperiodic.
    EXPECT_FALSE(open.makePeriodic());
    EXPECT_FALSE(open.isPeriodic(period));
    EXPECT_TRUE(open.makeClosed());
    EXPECT_TRUE(open.isClosed());
    // Closing adds the start point again as a fifth fit point, so the range grows by the last side
    // to 4 * 10 = 40.
    EXPECT_EQ(open.numFitPoints(), 5);
    // The same tangent at both ends lets the curve pass through the join without a corner.
    EXPECT_TRUE(open.setFitTangents(ZcGeVector3d(1, -1, 0), ZcGeVector3d(1, -1, 0)));
    EXPECT_TRUE(open.makePeriodic());
    EXPECT_TRUE(open.isPeriodic(period));
    EXPECT_DOUBLE_EQ(period, 40.0);
    // The closing fit point answers the first parameter.
    EXPECT_EQ(open.paramOf(ZcGePoint3d(0, 0, 0)), 0.0);
    // Parameters past the end wrap around, so 43 gives the same point as 3.
    for (double t : {3.0, 17.5, 33.0})
        EXPECT_TRUE(open.evalPoint(t + period).isEqualTo(open.evalPoint(t))) << t;
    ZcGeVector3dArray a, b;
    open.evalPoint(0.0, 1, a);
    open.evalPoint(period, 1, b);
    // The whole derivative is compared, not just its direction, so the speed has to match across
    // the join too.
    EXPECT_TRUE(a[0].isEqualTo(b[0]));
}

}  // namespace
