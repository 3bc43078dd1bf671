/*
 * Checks the plane geometry and conversion helpers against values that can be worked out by hand.
 * The arc tests rest on the bulge being the tangent of a quarter of the sweep, and on a normal's
 * foot lying on the line through the arc's centre. Other tests cover clipping, the closest point
 * on a polyline, tolerant search and text comparison, and conversion between point arrays and
 * polylines. The tests need no drawing and share no state. Several also pin down what an output
 * argument holds when a helper finds nothing, which differs from one helper to another.
 */
#include "tqstyles/tqstgeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "zrx/db/zdb3dpolyline.h"

namespace {

constexpr double kPiGeometry = std::numbers::pi;

// The bulge is the tangent of a quarter of the sweep, negative when clockwise. A quarter circle
// gives tan(π/8) = 0.4142, a half circle exactly 1, and anything longer more than 1, here
// tan(3π/8) = 2.414. Centre and radius have no influence.
TEST(GeometryHelpers, ArcBulgesAreSignedByTheSense) {
    struct Case {
        double start, end;
        bool clockwise;
        double bulge;
    };
    const Case cases[] = {{0, kPiGeometry / 2, false, std::tan(kPiGeometry / 8)},
                          {0, kPiGeometry / 2, true, -std::tan(kPiGeometry / 8)},
                          {0, kPiGeometry, false, 1.0},
                          {0, kPiGeometry, true, -1.0},
                          {0.3, 0.3 + 1.5 * kPiGeometry, false, std::tan(1.5 * kPiGeometry / 4)}};
    for (const Case& c : cases) {
        ZcGeCircArc2d arc(ZcGePoint2d(5, 5), 2.0, c.start, c.end, ZcGeVector2d::kXAxis,
                          c.clockwise);
        EXPECT_NEAR(tqstBulgeAcGeCircArc2d(arc), c.bulge, 1e-12) << c.end;
    }
    EXPECT_NEAR(std::tan(kPiGeometry / 8), 0.4142, 1e-4);
}

// Half the chord over the radius is the sine of half the sweep. With chord 2 and radius 2 the
// sweep is π/3 and the bulge tan(π/12) = 0.2679. A negative radius asks for the long way round,
// 5π/3, which gives 3.732; it does not make the bulge negative.
TEST(GeometryHelpers, BulgeFromRadius) {
    struct Case {
        ZcGePoint2d a, b;
        double radius;
        double bulge;
    };
    // At radius 1 the chord is the diameter, so both signs give the same half circle. Radius 0.9
    // cannot span a chord of 2, and coinciding ends have no chord: both give 0.
    const Case cases[] = {
        {{0, 0}, {2, 0}, 1.0, 1.0},
        {{0, 0}, {2, 0}, -1.0, 1.0},
        {{0, 0}, {2, 0}, 2.0, std::tan(kPiGeometry / 12)},
        {{0, 0}, {2, 0}, -2.0, std::tan(5 * kPiGeometry / 12)},
        {{0, 0}, {2, 0}, 0.9, 0.0},
        {{1, 1}, {1, 1}, 5.0, 0.0},
        // The same arcs anywhere and in any direction.
        {{1000, 2000}, {1000, 2002}, 2.0, std::tan(kPiGeometry / 12)},
        {{3, 4}, {3 + std::sqrt(2.0), 4 + std::sqrt(2.0)}, -2.0, std::tan(5 * kPiGeometry / 12)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(tqgeBulgeFromRadius(c.a, c.b, c.radius), c.bulge, 1e-9) << c.radius;
    EXPECT_NEAR(tqgeBulgeFromRadius({0, 0}, {2, 0}, 2.0), 0.2679, 1e-4);
    EXPECT_NEAR(tqgeBulgeFromRadius({0, 0}, {2, 0}, -2.0), 3.732, 1e-3);
}

// The ends are clipped in place. Their heights are kept and not interpolated to the new position,
// so z stays 7 and 9 although x moves from -5 to 0 and from 15 to 10. A segment that misses the
// box is left as it was.
TEST(GeometryHelpers, ClippingMovesOnlyXAndY) {
    const ZcGeBoundBlock2d box(ZcGePoint2d(0, 0), ZcGePoint2d(10, 10));
    ZcGePoint3d a(-5, 5, 7), b(15, 5, 9);
    ASSERT_TRUE(tqstClipLine(box, a, b));
    EXPECT_NEAR(a.x, 0, 1e-12);
    EXPECT_NEAR(b.x, 10, 1e-12);
    EXPECT_EQ(a.z, 7);
    EXPECT_EQ(b.z, 9);
    ZcGePoint3d c(-5, 20, 1), d(15, 20, 1);
    EXPECT_FALSE(tqstClipLine(box, c, d));
    EXPECT_EQ(c, ZcGePoint3d(-5, 20, 1));
    EXPECT_TRUE(tqstIsPointInside(box, ZcGePoint2d(3, 3)));
    EXPECT_FALSE(tqstIsPointInside(box, ZcGePoint2d(-3, 3)));
}

TEST(GeometryHelpers, ClosestPointOnAPolyline) {
    ZcGePoint2dArray pts;
    pts.append(ZcGePoint2d(0, 0));
    pts.append(ZcGePoint2d(10, 0));
    pts.append(ZcGePoint2d(10, 10));
    ZcGePoint2d closest(-1, -1);
    ASSERT_EQ(tqgeGetClosestPoint(ZcGePolyline2d(pts), ZcGePoint2d(4, 3), closest), 1);
    EXPECT_NEAR(closest.x, 4, 1e-9);
    EXPECT_NEAR(closest.y, 0, 1e-9);
    ASSERT_EQ(tqgeGetClosestPoint(ZcGePolyline2d(pts), ZcGePoint2d(13, 6), closest), 1);
    EXPECT_NEAR(closest.x, 10, 1e-9);
    EXPECT_NEAR(closest.y, 6, 1e-9);
    // Not extended beyond its ends.
    ASSERT_EQ(tqgeGetClosestPoint(ZcGePolyline2d(pts), ZcGePoint2d(-5, 0), closest), 1);
    EXPECT_NEAR(closest.x, 0, 1e-9);
    // With no segments to search the helper returns 0 and does not write the output, so the
    // caller's old point remains.
    ZcGePoint2d untouched(7, 7);
    EXPECT_EQ(tqgeGetClosestPoint(ZcGePolyline2d(), ZcGePoint2d(1, 1), untouched), 0);
    EXPECT_EQ(untouched, ZcGePoint2d(7, 7));
}

// The line through the centre and the point meets the circle twice, and only hits on the arc
// count. From (0, -2) the near hit (0, -1) lies off the upper half, so the far one (0, 1) is
// taken.
TEST(GeometryHelpers, NormalPointsOnTheUpperHalfCircle) {
    const ZcGeCircArc2d upper(ZcGePoint2d(0, 0), 1.0, 0.0, kPiGeometry, ZcGeVector2d::kXAxis,
                              false);
    ZcGePoint2d foot;
    ASSERT_TRUE(tqgeGetNormalPoint(upper, ZcGePoint2d(0, 2), foot));
    EXPECT_NEAR(foot.x, 0, 1e-12);
    EXPECT_NEAR(foot.y, 1, 1e-12);
    ASSERT_TRUE(tqgeGetNormalPoint(upper, ZcGePoint2d(0, -2), foot));
    EXPECT_NEAR(foot.y, 1, 1e-12);
    // At the centre every direction is normal, so there is no single foot. Unlike the closest
    // point search, a failure here overwrites the output with -1e20.
    EXPECT_FALSE(tqgeGetNormalPoint(upper, ZcGePoint2d(0, 0), foot));
    EXPECT_EQ(foot, ZcGePoint2d(-1e20, -1e20));
    // Both candidates on a full-ish arc: the nearer.
    const ZcGeCircArc2d most(ZcGePoint2d(0, 0), 1.0, 0.1, 2 * kPiGeometry - 0.1,
                             ZcGeVector2d::kXAxis, false);
    // Both (0, -1) and (0, 1) lie on this arc, and the one nearer to the point wins.
    ASSERT_TRUE(tqgeGetNormalPoint(most, ZcGePoint2d(0, -3), foot));
    EXPECT_NEAR(foot.y, -1, 1e-12);
}

// Arcs whose sweep passes the +X direction from their centre, in both
// senses and at survey coordinates: the foot is found on either side.
TEST(GeometryHelpers, NormalPointsOnAnArcCrossingPlusX) {
    struct Case {
        ZcGePoint2d centre;
        double start, end;
        bool clockwise;
        double pointAngle;
        bool found;
    };
    // Coordinates this large leave fewer digits for the fraction, which is why the distances below
    // are compared to 1e-6 and not 1e-12.
    const ZcGePoint2d far(512345.5, 6712345.25);
    // The far arc runs from -π/2 through +X to π/4, about 0.785, so 0.7 is on it and 1.0 is not.
    // For the angles marked false the opposite hit, half a turn away, misses the arc as well;
    // otherwise a foot would still be found.
    const Case cases[] = {
        {{0, 0}, -kPiGeometry / 4, kPiGeometry / 4, false, -0.5, true},
        {{0, 0}, -kPiGeometry / 4, kPiGeometry / 4, false, 0.5, true},
        {{0, 0}, -kPiGeometry / 4, kPiGeometry / 4, false, 0.0, true},
        {{0, 0}, -kPiGeometry / 4, kPiGeometry / 4, false, kPiGeometry / 2, false},
        {far, 1.5 * kPiGeometry, 2.25 * kPiGeometry, false, -0.2, true},
        {far, 1.5 * kPiGeometry, 2.25 * kPiGeometry, false, 0.7, true},
        {far, 1.5 * kPiGeometry, 2.25 * kPiGeometry, false, 1.0, false},
    };
    for (const Case& c : cases) {
        const double r = 3.0;
        // The test point is placed 1.5 outside the circle, so a correct foot is exactly r from the
        // centre and 1.5 from the point.
        const ZcGeCircArc2d arc(c.centre, r, c.start, c.end, ZcGeVector2d::kXAxis, c.clockwise);
        const ZcGePoint2d beside =
            c.centre + ZcGeVector2d(std::cos(c.pointAngle), std::sin(c.pointAngle)) * (r + 1.5);
        ZcGePoint2d foot;
        EXPECT_EQ(tqgeGetNormalPoint(arc, beside, foot), c.found) << c.pointAngle;
        if (!c.found) continue;
        EXPECT_NEAR(foot.distanceTo(c.centre), r, 1e-6);
        EXPECT_NEAR(foot.distanceTo(beside), 1.5, 1e-6);
    }
}

TEST(GeometryHelpers, TolerantSearchAndTexts) {
    ZcArray<double> numbers;
    for (double v : {1.0, 2.0, 2.0}) numbers.append(v);
    // The difference of 1e-7 is within the tolerance of 1e-6. Of the two equal entries the first
    // index is returned, and -1 means not found.
    EXPECT_EQ(tqgeFindDoubleInArray(numbers, 2.0000001, ZcGeTol(1e-6, 1e-6)), 1);
    EXPECT_EQ(tqgeFindDoubleInArray(numbers, 2.1, ZcGeTol(1e-6, 1e-6)), -1);
    EXPECT_EQ(tqgeFindDoubleInArray(ZcArray<double>(), 1.0, ZcGeTol(1e-6, 1e-6)), -1);
    // The result is 1 for equal, not 0 as with strcmp. A last argument of 1 ignores case, for
    // Cyrillic letters too.
    EXPECT_EQ(isStringEqual(L"Road", L"ROAD", 0), 0);
    EXPECT_EQ(isStringEqual(L"Road", L"ROAD", 1), 1);
    EXPECT_EQ(isStringEqual(L"Дорога", L"ДОРОГА", 1), 1);
    EXPECT_EQ(isStringEqual(L"Road", L"Road", 0), 1);
}

// Going up to 3D sets z to 0 and going down drops it, so a height does not survive a round trip
// through 2D.
TEST(GeometryHelpers, ConversionsKeepThePointsInOrder) {
    ZcGePoint2dArray flat;
    flat.append(ZcGePoint2d(1, 2));
    flat.append(ZcGePoint2d(3, 4));
    const ZcGePolyline3d raised = asPolyline3d(ZcGePolyline2d(flat));
    ASSERT_EQ(raised.numFitPoints(), 2);
    EXPECT_EQ(raised.fitPointAt(1), ZcGePoint3d(3, 4, 0));
    EXPECT_EQ(asPolyline2d(raised).fitPointAt(0), ZcGePoint2d(1, 2));
    EXPECT_EQ(asPoint2dArrayGe(ZcGePolyline2d(flat)).length(), 2);
    EXPECT_EQ(asPoint3dArrayGe(raised).length(), 2);
    ZcArray<ZcGePoint3d> high;
    high.append(ZcGePoint3d(5, 6, 7));
    EXPECT_EQ(asPoint2dArray3d(high)[0], ZcGePoint2d(5, 6));
    EXPECT_TRUE(asPoint3dArray2d(ZcArray<ZcGePoint2d>()).isEmpty());
    // This polyline is in no database, and its vertices must still be read in the order they were
    // appended: the last, with i = 2, is (2, 4, 6).
    ZcDb3dPolyline poly;
    for (int i = 0; i < 3; ++i)
        poly.appendVertex(new ZcDb3dPolylineVertex(ZcGePoint3d(i, 2 * i, 3 * i)));
    const ZcArray<ZcGePoint3d> vertices = asPoint3dArrayDb(poly);
    ASSERT_EQ(vertices.length(), 3);
    EXPECT_EQ(vertices[2], ZcGePoint3d(2, 4, 6));
}

}  // namespace
