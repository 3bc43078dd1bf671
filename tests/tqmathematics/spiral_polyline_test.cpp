// Conversion of TqGeSpiral to a host polyline of arc segments.
#include <climits>
#include <cmath>
#include <memory>

#include "spiral_testing.h"
#include "zrx/db/zdbpolyline.h"

namespace {

using namespace spiraltest;

TEST(SpiralPolyline, ArcSegmentsFollowTheSpiral) {
    for (double off : {0.0, 2.0}) {
        const TqGeSpiral s = transition(off);
        std::unique_ptr<ZcDbPolyline> pl(s.getDbPolyline(10));
        ASSERT_TRUE(pl);
        ASSERT_EQ(pl->numVerts(), 11u);
        for (unsigned int i = 0; i < 11; ++i) {
            ZcGePoint2d p;
            ASSERT_EQ(pl->getPointAt(i, p), Zcad::eOk);
            expectNear(p, s.evalPoint(i / 10.0), 1e-8);
            double bulge = 1;
            ASSERT_EQ(pl->getBulgeAt(i, bulge), Zcad::eOk);
            double w0 = 0, w1 = 0;
            ASSERT_EQ(pl->getWidthsAt(i, w0, w1), Zcad::eOk);
            EXPECT_EQ(w0, -1.0);
            if (i == 10) {
                EXPECT_EQ(bulge, 0.0);
                continue;
            }
            EXPECT_LT(bulge, 0.0);  // a right turn: clockwise arcs
            // The arc's middle lies on the spiral to within the arc's
            // approximation of a piece of 12 (far below a millimetre).
            ZcGeCircArc2d arc;
            ASSERT_EQ(pl->getArcSegAt(i, arc), Zcad::eOk);
            const ZcGePoint2d mid = arc.evalPoint(0.5 * (arc.startAng() + arc.endAng()));
            EXPECT_LT(s.distanceTo(mid), 1e-5);
        }
    }
}

TEST(SpiralPolyline, NoCountOrNoSpiralGivesAnEmptyPolyline) {
    const TqGeSpiral s = transition();
    for (int n : {0, -3}) {
        std::unique_ptr<ZcDbPolyline> pl(s.getDbPolyline(n));
        ASSERT_TRUE(pl);
        EXPECT_EQ(pl->numVerts(), 0u);
    }
    const TqGeSpiral bad(ZcGePoint2d(0, 0), ZcGeVector2d(1, 0), 0.0, 5.0, 10.0, 1.0);
    std::unique_ptr<ZcDbPolyline> pl(bad.getDbPolyline(5));
    EXPECT_EQ(pl->numVerts(), 0u);
    // A left turn gives counter-clockwise arcs.
    const TqGeSpiral left(ZcGePoint2d(0, 0), ZcGeVector2d(1, 0), -kInf, 100.0, 50.0, 0.0);
    std::unique_ptr<ZcDbPolyline> lp(left.getDbPolyline(4));
    ASSERT_EQ(lp->numVerts(), 5u);
    double bulge = 0;
    lp->getBulgeAt(2, bulge);
    EXPECT_GT(bulge, 0.0);
}

// Length of a host polyline from its vertices and bulges: an arc of bulge b
// on chord c turns by 4 atan|b| and is c (theta / 2) / sin(theta / 2) long.
double polylineLength(const ZcDbPolyline& pl) {
    double total = 0;
    for (unsigned int i = 0; i + 1 < pl.numVerts(); ++i) {
        ZcGePoint2d p, q;
        double b = 0;
        pl.getPointAt(i, p);
        pl.getPointAt(i + 1, q);
        pl.getBulgeAt(i, b);
        const double c = p.distanceTo(q);
        const double half = 2 * std::atan(std::fabs(b));
        total += half == 0 ? c : c * half / std::sin(half);
    }
    return total;
}

// The bulge from chord and radius, also where the arc's height over the chord
// is far below the coordinates' resolution.
TEST(SpiralPolyline, BulgeFromChordAndRadius) {
    const ZcGePoint2d o(0, 0), ten(10, 0), far(6000123.25, 5999922.5);
    const struct {
        const char* what;
        ZcGePoint2d a, b;
        double radius, bulge, tolerance;
    } cases[] = {
        {"straight", o, ten, kInf, 0.0, 0.0},
        {"straight turning left", o, ten, -kInf, 0.0, 0.0},
        {"radius 1e20", o, ten, 1e20, 0.0, 0.0},
        {"half circle", o, ten, 5.0, 1.0, 1e-15},
        {"half circle, long side", o, ten, -5.0, 1.0, 1e-15},
        {"radius 1e12 on 10 m", o, ten, 1e12, 10.0 / 4e12, 1e-28},
        // The chord itself is known to the coordinates' resolution only.
        {"radius 1e12 at grid coordinates", far, far + ZcGeVector2d(0.6, 0.8), 1e12, 1.0 / 4e12,
         1e-20},
        {"radius 5e8 on 10 m", o, ten, 5e8, std::tan(std::asin(10.0 / 1e9) / 2), 1e-24},
        {"radius 200 on 0.01 m", o, ZcGePoint2d(0.01, 0), 200, std::tan(std::asin(0.01 / 400) / 2),
         1e-20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const double b = TqGeSpiral::bulgeFromRadius(c.a, c.b, c.radius);
        EXPECT_NEAR(b, c.bulge, c.tolerance);
        EXPECT_GE(b, 0.0);
    }
    // The long arc's bulge is the reciprocal of the short one's.
    EXPECT_NEAR(TqGeSpiral::bulgeFromRadius(o, ten, -1e6), 4e5, 1e-4);
}

// The polyline of arcs is as long as the spiral, whatever the radii and the
// count: an ordinary transition into a straight and a very flat spiral. Ten
// arcs of constant radius stand for an ordinary transition only to within
// their approximation of the changing curvature.
TEST(SpiralPolyline, LengthEqualsTheSpiralsForLargeRadii) {
    const TqGeSpiral ordinary(ZcGePoint2d(1000, 2000), ZcGeVector2d(0.6, 0.8), 200.0, kInf, 100.0,
                              0.0);
    const TqGeSpiral flat(ZcGePoint2d(0, 0), ZcGeVector2d(1, 0), 1e9, 5e8, 100.0, 0.0);
    const TqGeSpiral flatLeft(ZcGePoint2d(0, 0), ZcGeVector2d(1, 0), -1e9, 5e8, 100.0, 0.0);
    const struct {
        const char* what;
        const TqGeSpiral& spiral;
        int n;
        double tolerance;
    } cases[] = {
        {"R 200 to straight, L 100", ordinary, 10000, 1e-9},
        {"R 200 to straight, L 100", ordinary, 10, 1e-6},
        {"R 1e9 to 5e8, L 100", flat, 10, 1e-9},
        {"R 1e9 to 5e8, L 100", flat, 10000, 1e-9},
        {"left, R 1e9 to 5e8, L 100", flatLeft, 10, 1e-9},
        {"left, R 1e9 to 5e8, L 100", flatLeft, 10000, 1e-9},
    };
    for (const auto& c : cases) {
        {
            const int n = c.n;
            SCOPED_TRACE(testing::Message() << c.what << ", " << n << " steps");
            const double length = c.spiral.length();
            ASSERT_GT(length, 0);
            std::unique_ptr<ZcDbPolyline> pl(c.spiral.getDbPolyline(n));
            ASSERT_TRUE(pl);
            ASSERT_GE(pl->numVerts(), unsigned(n));
            for (unsigned int i = 0; i < pl->numVerts(); ++i) {
                double b = 0;
                pl->getBulgeAt(i, b);
                EXPECT_LE(std::fabs(b), 1.0) << i;
            }
            EXPECT_NEAR(polylineLength(*pl) / length, 1.0, c.tolerance);
        }
    }
}

// A million steps (ten million records of room) were refused before; now a
// count works when its buffers can be allocated, and one that cannot be held
// is refused with a code the caller sees.
TEST(SpiralPolyline, LargeCountsWorkOrAreRefusedVisibly) {
    const TqGeSpiral s(ZcGePoint2d(0, 0), ZcGeVector2d(1, 0), 200.0, kInf, 100.0, 0.0);
    int code = 12345;
    std::unique_ptr<ZcDbPolyline> big(s.getDbPolyline(1000000, &code));
    ASSERT_TRUE(big);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(big->numVerts(), 1000001u);
    ZcGePoint2d last;
    big->getPointAt(big->numVerts() - 1, last);
    expectNear(last, s.evalPoint(1), 1e-8);
    big.reset();
    code = 0;
    std::unique_ptr<ZcDbPolyline> huge(s.getDbPolyline(INT_MAX, &code));
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->numVerts(), 0u);
    EXPECT_EQ(code, -10);
    code = 0;
    std::unique_ptr<ZcDbPolyline> none(s.getDbPolyline(0, &code));
    EXPECT_EQ(none->numVerts(), 0u);
    EXPECT_NE(code, 0);
}

}  // namespace
