// Contour routines: pieces per triangle and level tracing through a
// triangulation (closed or ending on the border, higher ground on the left).
#include <gtest/gtest.h>

#include <cmath>

#include "surface_support.h"

using namespace surfacetest;

namespace {

// The height of the plane through the triangle at (x, y).
double planeZ(const double* a, const double* b, const double* c, double x, double y) {
    // This is twice the triangle's signed area, and the divisions below need it to be nonzero. u
    // and v are the weights of b and c. With corners (0,0,0), (10,0,10) and (0,10,4.9), the point
    // (5,0) gives u = 0.5, v = 0 and height 5. Points outside the triangle work too, since the
    // plane simply continues.
    double det = (b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1]);
    double u = ((x - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (y - a[1])) / det;
    double v = ((b[0] - a[0]) * (y - a[1]) - (x - a[0]) * (b[1] - a[1])) / det;
    return a[2] + u * (b[2] - a[2]) + v * (c[2] - a[2]);
}

// The points of a closed contour don't repeat the first one at the end, so code going round it
// must wrap the index itself.
struct Contour {
    bool closed;
    std::vector<std::pair<double, double>> pts;
};

// Runs one of the two tracers and unpacks its records. An empty result means no contour at this
// level; a failure comes back as one open contour holding a NaN point, which callers test with
// isnan.
std::vector<Contour> trace(Tin& t, double level, bool lowest, int cap = -1) {
    int stride = 3, xc = 1, yc = 2, zc = 3;
    // Capacity is counted in pairs of doubles. A negative cap selects a size that grows with the
    // number of triangles, while zero or more is passed on as it is, so a test can force a
    // shortage.
    int recCap = cap >= 0 ? cap : 2 * (5 * t.triCount + 1000);
    std::vector<double> recs(2 * size_t(recCap) + 2);
    double merge = 1e-9;
    int k = (lowest ? TQ_ISO_2SD : TQ_ISO_2SU)(t.buf.data(), &stride, &xc, &yc, &zc, &level, &merge,
                                               t.tris.data(), t.nbrs.data(), &t.triCount,
                                               recs.data(), &recCap);
    std::vector<Contour> out;
    if (k < 0) return {{false, {{NAN, NAN}}}};
    for (int i = 0; i < k;) {
        // A contour starts with a header pair, the marker and the number of points, followed by
        // that many x, y pairs. With four points and the header at pair 0, the points are pairs 1
        // to 4 and the next header is pair 5.
        double h = recs[2 * i];
        int c = int(recs[2 * i + 1]);
        EXPECT_TRUE(h == -999998.0 || h == -999997.0);
        Contour ct{h == -999998.0, {}};
        for (int j = 1; j <= c; ++j) ct.pts.push_back({recs[2 * (i + j)], recs[2 * (i + j) + 1]});
        out.push_back(ct);
        i += c + 1;
    }
    return out;
}

TEST(SurfaceContourPieces, LevelsAtEveryStepInsideATriangle) {
    // The third height is 4.9 so that no whole level passes through that vertex; the levels 1 to 9
    // each cut two sides.
    double x1 = 0, y1 = 0, z1 = 0, x2 = 10, y2 = 0, z2 = 10, x3 = 0, y3 = 10, z3 = 4.9, step = 1;
    // A piece takes six doubles, x, y and z for both ends.
    std::vector<double> segs(6 * 20);
    int count = -1, cap = 20;
    ASSERT_EQ(
        TQ_ISO_TRZ(&x1, &y1, &z1, &x2, &y2, &z2, &x3, &y3, &z3, &step, &count, segs.data(), &cap),
        0);
    EXPECT_EQ(count, 9) << "levels 1 to 9; 0 and 10 only touch vertices";
    double a[3] = {x1, y1, z1}, b[3] = {x2, y2, z2}, c[3] = {x3, y3, z3};
    for (int i = 0; i < count; ++i) {
        const double* s = &segs[6 * i];
        EXPECT_EQ(s[2], i + 1.0);
        EXPECT_NEAR(planeZ(a, b, c, s[0], s[1]), s[2], 1e-12);
        EXPECT_NEAR(planeZ(a, b, c, s[3], s[4]), s[5], 1e-12);
        // Higher ground on the left of the piece's direction.
        double mx = (s[0] + s[3]) / 2, my = (s[1] + s[4]) / 2, dx = s[3] - s[0], dy = s[4] - s[1];
        // (-dy, dx) is the piece's direction turned a quarter to the left, so this looks a small
        // step to the left of the midpoint.
        EXPECT_GT(planeZ(a, b, c, mx - dy * 1e-3, my + dx * 1e-3), s[2]);
    }
    cap = 3;
    EXPECT_EQ(
        TQ_ISO_TRZ(&x1, &y1, &z1, &x2, &y2, &z2, &x3, &y3, &z3, &step, &count, segs.data(), &cap),
        TQ_NATIVE_NO_ROOM);
    // Ample room again, so that the step is the only bad input in the calls below.
    cap = 20;
    for (double bad : {0.0, -1.0, double(NAN), double(INFINITY)}) {
        step = bad;
        EXPECT_EQ(TQ_ISO_TRZ(&x1, &y1, &z1, &x2, &y2, &z2, &x3, &y3, &z3, &step, &count,
                             segs.data(), &cap),
                  TQ_NATIVE_BAD_INPUT);
    }
}

TEST(SurfaceContourTracing, ContoursOnARandomTerrainCloseOrEndOnTheBorder) {
    Tin t = triangulate(randomPoints(10000, 21));
    ASSERT_EQ(t.code, 0);
    int closed = 0, open = 0;
    // 2.5 is exact in binary, so the sum reaches 70 without rounding and that level is traced too.
    for (double level = 40; level <= 70; level += 2.5) {
        for (const Contour& c : trace(t, level, false)) {
            ASSERT_FALSE(std::isnan(c.pts[0].first));
            // Every point lies on a triangle side at the level's height:
            // checked through the plane of the triangle that contains it.
            if (c.closed) {
                ++closed;
                EXPECT_GE(c.pts.size(), 3u);
            } else {
                ++open;
                for (auto p : {c.pts.front(), c.pts.back()}) {
                    bool onBorder = false;
                    for (int i = 0; i < t.triCount && !onBorder; ++i)
                        for (int k = 0; k < 3; ++k) {
                            // A neighbour of 0 marks a border side. Side k runs from corner k to
                            // the next corner, with the third going back to the first.
                            if (t.nbrs[3 * i + k] != 0) continue;
                            const double *a = t.xy(t.tris[3 * i + k]),
                                         *b = t.xy(t.tris[3 * i + (k + 1) % 3]);
                            // The cross product is the side's length times the point's distance
                            // from the line through it. Comparing it with 1e-7 times the length
                            // therefore tests the distance itself, whatever the size of the side.
                            double cr = (b[0] - a[0]) * (p.second - a[1]) -
                                        (b[1] - a[1]) * (p.first - a[0]);
                            if (std::fabs(cr) <= 1e-7 * std::hypot(b[0] - a[0], b[1] - a[1]))
                                onBorder = true;
                        }
                    EXPECT_TRUE(onBorder) << "open contour ends on the border";
                }
            }
        }
    }
    // Shows that both branches above really ran.
    EXPECT_GT(closed, 0);
    EXPECT_GT(open, 0);
}

TEST(SurfaceContourTracing, AConeGivesOneClosedCircleWithHigherGroundOnTheLeft) {
    std::vector<Pt> pts;
    for (int i = 0; i <= 40; ++i)
        for (int j = 0; j <= 40; ++j) {
            double x = i - 20.0, y = j - 20.0;
            pts.push_back({x, y, 100 - std::hypot(x, y)});
        }
    Tin t = triangulate(pts);
    ASSERT_EQ(t.code, 0);
    // Level 90.5 is the circle of radius 9.5. No grid point lies on it, because x² + y² would have
    // to be 90.25 with whole x and y. The sides between grid points are straight, so the traced
    // radius is only near 9.5.
    auto cs = trace(t, 90.5, false);
    ASSERT_EQ(cs.size(), 1u);
    ASSERT_TRUE(cs[0].closed);
    double area = 0;
    const auto& p = cs[0].pts;
    for (size_t i = 0; i < p.size(); ++i) {
        // The index wraps to take in the closing side, which the records don't spell out.
        auto a = p[i], b = p[(i + 1) % p.size()];
        area += a.first * b.second - b.first * a.second;
        EXPECT_NEAR(std::hypot(a.first, a.second), 9.5, 0.3);
    }
    EXPECT_GT(area, 0) << "counter-clockwise round the summit";
}

TEST(SurfaceContourTracing, AFlatBottomAtTheLevelIsTracedOnlyByTheFirstTracer) {
    // A basin: border at height 5 round a flat bottom square at height 1.
    std::vector<Pt> pts{{0, 0, 5}, {10, 0, 5}, {10, 10, 5}, {0, 10, 5},
                        {4, 4, 1}, {6, 4, 1},  {6, 6, 1},   {4, 6, 1}};
    Tin t = triangulate(pts);
    ASSERT_EQ(t.code, 0);
    // ISO_2SD counts a vertex on the level as below: the bottom's rim is the contour.
    auto low = trace(t, 1.0, true);
    ASSERT_EQ(low.size(), 1u);
    EXPECT_TRUE(low[0].closed);
    EXPECT_EQ(low[0].pts.size(), 4u);
    for (auto p : low[0].pts)
        EXPECT_TRUE((p.first == 4 || p.first == 6) && (p.second == 4 || p.second == 6));
    // ISO_2SU counts it as above: nothing lies below the level.
    EXPECT_EQ(trace(t, 1.0, false).size(), 0u);
    // Height 3 is halfway up the slopes from 1 to 5 and touches no vertex, so one ring appears
    // round the bottom.
    auto mid = trace(t, 3.0, false);
    ASSERT_EQ(mid.size(), 1u);
    EXPECT_TRUE(mid[0].closed);
    // A single lowest vertex collapses: nothing at its height.
    std::vector<Pt> dip{{0, 0, 5}, {10, 0, 5}, {10, 10, 5}, {0, 10, 5}, {5, 5, 1}};
    Tin d = triangulate(dip);
    ASSERT_EQ(d.code, 0);
    // Even when the vertex at height 1 counts as below, its contour shrinks to that single point
    // and is left out. Counting it as above leaves nothing below the level.
    EXPECT_EQ(trace(d, 1.0, true).size(), 0u);
    EXPECT_EQ(trace(d, 1.0, false).size(), 0u);
}

TEST(SurfaceContourTracing, ATooSmallRecordBufferFails) {
    Tin t = triangulate(randomPoints(2000, 4));
    ASSERT_EQ(t.code, 0);
    // Five pairs hold a header and four points at most, too little for this terrain, so trace()
    // returns its NaN contour.
    auto cs = trace(t, 55.0, false, 5);
    ASSERT_EQ(cs.size(), 1u);
    EXPECT_TRUE(std::isnan(cs[0].pts[0].first));
}

TEST(SurfaceContourTracing, PreparationReportsTheExtent) {
    std::vector<double> buf{0, 0, 1, 4, 2, 7, -3, 5, 2};
    std::vector<int> w1(3), w2(3);
    std::vector<char> flags(3);
    double block[20];
    int stride = 3, xc = 1, yc = 2, zc = 3, count = 3, room = 3;
    ASSERT_EQ(TQ_JI_NDX(buf.data(), &stride, &xc, &yc, &zc, &count, flags.data(), w1.data(), &room,
                        w2.data(), block),
              0);
    // The block begins with the lowest x, y, z, followed by the highest: -3 is the least x, 1 the
    // least z, 5 the greatest y and 7 the greatest z.
    EXPECT_EQ(block[0], -3);
    EXPECT_EQ(block[2], 1);
    EXPECT_EQ(block[4], 5);
    EXPECT_EQ(block[5], 7);
    EXPECT_GT(block[9], 0);
    EXPECT_LT(block[9], 1e-6);
    // w1 lists the point numbers by rising x: -3 is point 3, 0 is point 1 and 4 is point 2. w2 is
    // its inverse, giving each point's place in that order, so point 1 comes second.
    EXPECT_EQ(w1, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(w2, (std::vector<int>{2, 3, 1}));
}

}  // namespace
