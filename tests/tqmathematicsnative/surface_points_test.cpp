// Point-set helpers, element feet, the affine map and angle conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "tqmathematicsnative/tqmathematicsnative.h"

namespace {

TEST(SurfacePointRoutines, DuplicatesKeepTheEarliestOfEachGroup) {
    // A chain of points 0.6 apart with tolerance 1: each joins the kept one
    // before it only when within the tolerance of a kept point.
    std::vector<double> buf{0, 0, 0.6, 0, 1.2, 0, 1.8, 0, 5, 5, 5, 5.5};
    std::vector<char> marks(6, 0);
    std::vector<int> work(6);
    int stride = 2, xc = 1, yc = 2, count = 6;
    double tol = 1.0;
    EXPECT_EQ(TQ_II_DENT(buf.data(), &stride, &xc, &yc, &count, &tol, marks.data(), work.data()),
              3);
    EXPECT_EQ((std::vector<int>(marks.begin(), marks.end())),
              (std::vector<int>{0, -9, 0, -9, 0, -9}));
    int value = -9;
    ASSERT_EQ(TQ_J_CLNT(buf.data(), &stride, &count, &value, marks.data()), 0);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(buf[2], 1.2);
    EXPECT_EQ(buf[4], 5);
}

TEST(SurfacePointRoutines, SearchFindsTheLowestNumberWithinTheTolerances) {
    std::vector<double> buf{3, 3, 0, 1, 1, 5, 1, 1, 1, 1.0001, 1, 1, 9, 9, 9};
    std::vector<int> work(5);
    int stride = 3, xc = 1, yc = 2, zc = 3, count = 5;
    double tol = 0.001, tol2 = 0.5;
    TQ_MM_XSHT(buf.data(), &stride, &xc, &yc, &zc, &count, &tol, work.data());
    double x = 1, y = 1, z = 1.2;
    EXPECT_EQ(TQ_JJ_XSHT(buf.data(), &stride, &xc, &yc, &zc, &count, &tol, &tol2, work.data(), &x,
                         &y, &z),
              3);
    z = 5;
    EXPECT_EQ(TQ_JJ_XSHT(buf.data(), &stride, &xc, &yc, &zc, &count, &tol, &tol2, work.data(), &x,
                         &y, &z),
              2);
    x = 7;
    EXPECT_EQ(TQ_JJ_XSHT(buf.data(), &stride, &xc, &yc, &zc, &count, &tol, &tol2, work.data(), &x,
                         &y, &z),
              0);
}

TEST(SurfacePointRoutines, CentreOfMassOfATriangleAndOfADegenerateOne) {
    std::vector<double> tri{0, 0, 6, 0, 0, 3};
    int n = 3;
    double x = 0, y = 0;
    TQ_MM_CMS(tri.data(), &n, &x, &y);
    EXPECT_DOUBLE_EQ(x, 2);
    EXPECT_DOUBLE_EQ(y, 1);
    std::vector<double> line{0, 0, 2, 2, 4, 4};
    TQ_MM_CMS(line.data(), &n, &x, &y);
    EXPECT_DOUBLE_EQ(x, 2);
    EXPECT_DOUBLE_EQ(y, 2);
}

TEST(SurfacePointRoutines, ArcFootFromEndsAndBulge) {
    // A half circle of radius 5 about (5, 0) from (0, 0) to (10, 0),
    // counter-clockwise (below the chord): bulge 1.
    double sx = 0, sy = 0, ex = 10, ey = 0, b = 1, px = 5, py = -8, fx = 0, fy = 0, off = 0;
    ASSERT_EQ(TQ_JCL_F46(&sx, &sy, &ex, &ey, &b, &px, &py, &fx, &fy, &off), 1);
    EXPECT_NEAR(fx, 5, 1e-12);
    EXPECT_NEAR(fy, -5, 1e-12);
    EXPECT_NEAR(off, 3, 1e-12);
    py = 8;  // above the chord: the other half, not on this arc
    EXPECT_EQ(TQ_JCL_F46(&sx, &sy, &ex, &ey, &b, &px, &py, &fx, &fy, &off), 0);
    b = -1;  // clockwise: the upper half, centre on the right
    ASSERT_EQ(TQ_JCL_F46(&sx, &sy, &ex, &ey, &b, &px, &py, &fx, &fy, &off), 1);
    EXPECT_NEAR(fy, 5, 1e-12);
    EXPECT_NEAR(off, -3, 1e-12);
    // A quarter arc: the foot lies on the circle through both ends.
    b = std::tan(std::numbers::pi / 8);
    px = 9;
    py = -9;
    ASSERT_EQ(TQ_JCL_F46(&sx, &sy, &ex, &ey, &b, &px, &py, &fx, &fy, &off), 1);
    double r = 5 / std::sin(std::numbers::pi / 4), cy = 5;  // centre (5, 5)
    EXPECT_NEAR(std::hypot(fx - 5, fy - cy), r, 1e-12);
}

TEST(SurfacePointRoutines, AnArcsOwnEndsLieOnItAndPointsBeyondDoNot) {
    // Radius 100 about (120, 100) from (120, 0), turning left through 0.8:
    // the end point's angle comes back a few ulps past the sweep.
    const double sweep = 0.8;
    double sx = 120, sy = 0, ex = 120 + 100 * std::sin(sweep), ey = 100 - 100 * std::cos(sweep);
    double b = std::tan(sweep / 4), fx = 0, fy = 0, off = 0;
    struct Case {
        double angle;  // from the start, about the centre
        int on;
    };
    for (const Case& c : {Case{0, 1}, Case{sweep, 1}, Case{-1e-6, 0}, Case{sweep + 1e-6, 0}}) {
        double px = 120 + 90 * std::sin(c.angle), py = 100 - 90 * std::cos(c.angle);
        if (c.angle == 0 || c.angle == sweep)
            px = c.angle == 0 ? sx : ex, py = c.angle == 0 ? sy : ey;
        EXPECT_EQ(TQ_JCL_F46(&sx, &sy, &ex, &ey, &b, &px, &py, &fx, &fy, &off), c.on) << c.angle;
    }
}

TEST(SurfacePointRoutines, AngleConversions) {
    int d = 45, m = 30;
    double s = 36;
    EXPECT_DOUBLE_EQ(TQ_FM_GRD(&d, &m, &s), 45.51);
    double a = 45.51;
    int od, om;
    double os;
    TQ_JM_GRMS(&a, &od, &om, &os);
    EXPECT_EQ(od, 45);
    EXPECT_EQ(om, 30);
    EXPECT_NEAR(os, 36, 1e-9);
    double deg = 90;
    double rad = TQ_FM_GRRD(&deg);
    EXPECT_DOUBLE_EQ(rad, std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(TQ_FM_RDGR(&rad), 90);
}

TEST(SurfacePointRoutines, SortingByDistanceCarriesTheValues) {
    std::vector<double> recs{3, 4, 0, 1, 0, 0, 0, 2, 0};
    std::vector<int> vals{30, 10, 20};
    int n = 3;
    double bx = 0, by = 0, gap = 0;
    ASSERT_EQ(TQ_NJ_SRTL(recs.data(), vals.data(), &n, &bx, &by, &gap), 0);
    EXPECT_EQ(vals, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(recs[8], 5);
}

TEST(SurfacePointRoutines, RoutinesWithoutADefinedBehaviourSayNoAnswer) {
    std::vector<double> d(20, 0);
    std::vector<int> i(40, 0);
    EXPECT_EQ(TQ_J_DLOO(&i[0], &i[1]), TQ_NATIVE_NOT_PROVIDED);
    EXPECT_TRUE(
        std::isnan(TQ_ZJ_TR(&i[0], &i[1], &d[0], &i[2], &i[3], &i[4], &i[5], &d[1], &d[2])));
}

}  // namespace
