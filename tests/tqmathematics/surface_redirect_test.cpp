// TqMtRedirect: members reach their routines and hand back the answers the
// utility library relies on.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tqmathematics/tqmtredirect.h"

namespace {

// Each test passes every argument by address, as the routines ask, so inputs and expected answers
// live in local variables and results are read back from them. The conversions, box test and
// affine map are checked against values worked out independently. Duplicate removal and
// triangulation use flat buffers of x, y, value records, where stride, columns and point numbers
// travel as separate arguments and columns and points count from 1.
TEST(SurfaceRedirect, DegreeMinuteSecondConversionsRoundTrip) {
    struct Case {
        // The first row is 30 + 15/60 + 36/3600 = 30.26. The sign sits on the first part that is
        // not zero: -10 30' is -10.5, while with zero degrees the minutes carry it, so 0 -30' is
        // -0.5.
        int d, m;
        double s, decimal;
    } cases[] = {{30, 15, 36, 30.26},
                 {0, 0, 0, 0},
                 {359, 59, 59.9, 359 + 59 / 60.0 + 59.9 / 3600},
                 {-10, 30, 0, -10.5},
                 {0, -30, 0, -0.5}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.decimal);
        // Copies are passed because the pointers are not const; the table row stays intact for the
        // comparisons after the second call.
        int d = c.d, m = c.m;
        double s = c.s;
        EXPECT_NEAR(TqMtRedirect::FM_GRD(&d, &m, &s), c.decimal, 1e-12);
        double a = c.decimal;
        // No row expects 99, so an output that is left unwritten fails even in the all-zero row.
        int od = 99, om = 99;
        double os = 99;
        TqMtRedirect::JM_GRMS(&a, &od, &om, &os);
        EXPECT_EQ(od, c.d);
        EXPECT_EQ(om, c.m);
        // Near 360 degrees neighbouring doubles are about 5.7e-14 apart, which is 2e-10 in
        // seconds, so the 1e-12 used for degrees would be too strict here.
        EXPECT_NEAR(os, c.s, 1e-8);
    }
    double deg = 180, rad = std::numbers::pi / 2;
    EXPECT_DOUBLE_EQ(TqMtRedirect::FM_GRRD(&deg), std::numbers::pi);
    EXPECT_DOUBLE_EQ(TqMtRedirect::FM_RDGR(&rad), 90);
}

TEST(SurfaceRedirect, ApertureTestOfAPointAndABox) {
    struct Case {
        double px, py;
        // 1 is strictly inside, 2 is on an edge or a corner, 0 is outside. (5, -1) has its x
        // within the box and still gives 0, so both coordinates count.
        int result;
    } cases[] = {{5, 5, 1}, {0, 5, 2}, {10, 10, 2}, {11, 5, 0}, {5, -1, 0}};
    for (auto& c : cases) {
        double px = c.px, py = c.py, ax = 10, ay = 10, bx = 0, by = 0;  // corners in either order
        EXPECT_EQ(TqMtRedirect::MM_KA4(&px, &py, &ax, &ay, &bx, &by), c.result)
            << c.px << "," << c.py;
    }
}

TEST(SurfaceRedirect, AffineMapTakesTheSourcePointsToTheTargets) {
    // Target = rotation by 30 degrees, scale 2, shift (5, -3) of the source.
    auto map = [](double x, double y) {
        // The matrix entries are 2 cos 30 = 1.732 and 2 sin 30 = 1, so (3.5, -7.25) should land
        // near (18.312, -12.057).
        double c = std::cos(std::numbers::pi / 6) * 2, s = std::sin(std::numbers::pi / 6) * 2;
        return std::pair{c * x - s * y + 5, s * x + c * y - 3};
    };
    // Three point pairs give six equations for the six numbers of an affine map, provided the
    // source points are not on one line.
    double s[6] = {0, 0, 10, 0, 0, 10}, t[6];
    for (int i = 0; i < 3; ++i) std::tie(t[2 * i], t[2 * i + 1]) = map(s[2 * i], s[2 * i + 1]);
    double px = 3.5, py = -7.25, rx = 0, ry = 0;
    ASSERT_NE(TqMtRedirect::J_AFFTR(&s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &px, &py, &t[0],
                                    &t[1], &t[2], &t[3], &t[4], &t[5], &rx, &ry),
              0);
    auto [ex, ey] = map(px, py);
    EXPECT_NEAR(rx, ex, 1e-12);
    EXPECT_NEAR(ry, ey, 1e-12);
    // All three points lie on y = x, so the determinant 1*2 - 1*2 is 0 and no single map exists.
    double c[6] = {0, 0, 1, 1, 2, 2};
    // The marker 77 shows below that a refused call leaves the result alone.
    rx = ry = 77;
    EXPECT_EQ(TqMtRedirect::J_AFFTR(&c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &px, &py, &t[0],
                                    &t[1], &t[2], &t[3], &t[4], &t[5], &rx, &ry),
              0)
        << "collinear source points";
    EXPECT_EQ(rx, 77);
}

TEST(SurfaceRedirect, DuplicateRemovalAsTheUtilityLibraryCallsIt) {
    std::vector<double> buf{0, 0, 1, 5, 5, 2, 0, 0, 3, 5, 5, 4, 7, 7, 5};
    std::vector<char> marks(5, 0);
    std::vector<int> work(5);
    int stride = 3, xc = 1, yc = 2, count = 5, value = -9;
    double tol = 1e-19;
    // The two calls work as a pair: this one marks the repeated points, and the next reads the
    // marks and closes the gaps in the buffer, so their order matters.
    TqMtRedirect::II_DENT(buf.data(), &stride, &xc, &yc, &count, &tol, marks.data(), work.data());
    TqMtRedirect::J_CLNT(buf.data(), &stride, &count, &value, marks.data());
    // Of the values 1 to 5, 3 and 4 repeat the positions of 1 and 2. The first of each position
    // survives in its old order, leaving 1, 2, 5 at the front of the buffer.
    ASSERT_EQ(count, 3);
    EXPECT_EQ(buf[2], 1);
    EXPECT_EQ(buf[5], 2);
    EXPECT_EQ(buf[8], 5);
}

TEST(SurfaceRedirect, PolylineTriangulationAsTheUtilityLibraryCallsIt) {
    // An L-shaped outline, passed as points and again as one closed boundary.
    double outline[6][2] = {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};
    // The buffers are much larger than six points need, and the same capacity is passed along with
    // them.
    const int n = 6, cap = n * 10 + 2000;
    std::vector<double> buf(3 * cap, 0.0), bnd;
    for (int i = 0; i < n; ++i) {
        buf[3 * i] = outline[i][0];
        buf[3 * i + 1] = outline[i][1];
        bnd.insert(bnd.end(), {outline[i][0], outline[i][1], 0});
    }
    // The closing row is part of the boundary's length, which is why bcount is n + 1.
    bnd.insert(bnd.end(), {-999998.0, -999998.0, -999998.0});
    std::vector<char> flags(cap);
    // Three corners for each of up to 2 * cap triangles make 6 * cap, which has to agree with
    // triCap.
    std::vector<int> chain(cap), w1(cap), w2(cap), tris(6 * cap), nbrs(6 * cap), w3(2 * cap);
    std::vector<double> block(20);
    int stride = 3, xc = 1, yc = 2, zc = 3, count = n, pcap = cap, bcount = n + 1, chainCount = 0,
        chainCap = cap, triCount = 0, triCap = 2 * cap;
    double tol = 0.00001, mode = -10.0;
    ASSERT_EQ(TqMtRedirect::JZ_TRI(buf.data(), &stride, &xc, &yc, &zc, &count, &pcap, flags.data(),
                                   bnd.data(), &bcount, chain.data(), &chainCount, &chainCap,
                                   w1.data(), &pcap, w2.data(), block.data(), &tol, &mode,
                                   tris.data(), nbrs.data(), &triCount, &triCap, w3.data()),
              0);
    // A polygon of n corners splits into n - 2 triangles, here 4. Filling the convex hull instead
    // would give 5, the extra one being (20,10), (10,10), (10,20).
    EXPECT_EQ(triCount, 4) << "a hexagon needs four triangles; none in the notch";
    EXPECT_EQ(count, n) << "the boundary points are the given points";
    // Consecutive chain entries are exactly the outline's sides.
    int sides = 0;
    // Chain entries are point numbers from 1; a pair containing an entry of 0 or less joins no two
    // points and is skipped.
    for (int i = 0; i + 1 < chainCount; ++i)
        if (chain[i] > 0 && chain[i + 1] > 0) {
            int a = chain[i] - 1, b = chain[i + 1] - 1;
            // Either direction is accepted. Adding n keeps the remainder from going negative on
            // the closing side: from 5 to 0 it is (0 - 5 + 6) % 6 = 1.
            EXPECT_TRUE((b - a + n) % n == 1 || (a - b + n) % n == 1);
            ++sides;
        }
    EXPECT_EQ(sides, 6);
}

}  // namespace
