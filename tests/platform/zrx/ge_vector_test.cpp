/*
 * Pins down the arithmetic of vectors and points: the range and sign of angles, perpendiculars,
 * mirrors, projections, and lengths near the ends of the double range. Many tests run a table of
 * cases through one loop. Rotated results are compared within an explicit 1e-12, because pi / 2 is
 * itself rounded; comparisons without a tolerance depend on the global default being in place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "zrx/ge.h"

using std::numbers::pi;

namespace {
constexpr double kEps = 1e-12;
}

TEST(ZcGeVector2d, AngleIsCounterClockwiseFromXInZeroToTwoPi) {
    // The {1, -1e-300} row guards the wrap at zero. Adding 2 pi to its tiny negative angle would
    // round to 2 pi itself, which lies outside the range, so the answer has to be 0.
    struct Case {
        ZcGeVector2d v;
        double angle;
    } cases[] = {{{1, 0}, 0},       {{0, 1}, pi / 2}, {{-1, 0}, pi},         {{0, -1}, 3 * pi / 2},
                 {{1, -1e-300}, 0}, {{1, 1}, pi / 4}, {{-1, -1}, 5 * pi / 4}};
    for (const auto& c : cases) EXPECT_NEAR(c.v.angle(), c.angle, kEps) << c.v.x << "," << c.v.y;
}

TEST(ZcGeVector2d, AngleToIsSignedCounterClockwise) {
    // Swapping the operands flips the sign, as the first two rows show. Opposite vectors sit on
    // the seam of the range and give +pi, not -pi.
    struct Case {
        ZcGeVector2d a, b;
        double angle;
    } cases[] = {{{1, 0}, {0, 1}, pi / 2},
                 {{0, 1}, {1, 0}, -pi / 2},
                 {{1, 0}, {-1, 0}, pi},
                 {{1, 1}, {2, 2}, 0}};
    for (const auto& c : cases) EXPECT_NEAR(c.a.angleTo(c.b), c.angle, kEps);
}

TEST(ZcGeVector2d, NormalPerpRotateMirror) {
    const ZcGeVector2d v(3, 4);
    EXPECT_DOUBLE_EQ(v.length(), 5);
    EXPECT_DOUBLE_EQ(v.lengthSqrd(), 25);
    EXPECT_TRUE(v.normal().isUnitLength());
    EXPECT_TRUE(v.normal().isCodirectionalTo(v));
    // A zero dot product leaves two directions, and the positive cross product picks the left one,
    // (-4, 3): 3 * 3 - 4 * (-4) = 25. The rotation below then fixes the length, which stays 5.
    EXPECT_NEAR(v.perpVector().dotProduct(v), 0.0, kEps);
    EXPECT_GT(v.crossProduct(v.perpVector()), 0.0);  // a quarter turn to the left
    ZcGeVector2d r = v;
    r.rotateBy(pi / 2);
    EXPECT_TRUE(r.isEqualTo(v.perpVector(), ZcGeTol(1e-12, 1e-12)));
    ZcGeVector2d m = v;
    // In 2D the argument is the direction of the mirror line, so mirroring in the x axis flips y.
    m.mirror(ZcGeVector2d::kXAxis);
    EXPECT_TRUE(m.isEqualTo({3, -4}));
    // A zero vector is left alone by normalisation and relates to nothing.
    EXPECT_TRUE(ZcGeVector2d::kIdentity.normal().isZeroLength());
    EXPECT_FALSE(ZcGeVector2d::kIdentity.isParallelTo(v));
}

TEST(ZcGeVector2d, DirectionRelations) {
    // The row {1, 1}, {1, 1.0001} is off by an angle of about 5e-5, far above the default 1e-10,
    // so it is not parallel. The zero vector answers false to all three questions, although its
    // dot and cross products are zero.
    struct Case {
        ZcGeVector2d a, b;
        bool parallel, codirectional, perpendicular;
    } cases[] = {
        {{1, 0}, {5, 0}, true, true, false},   {{1, 0}, {-2, 0}, true, false, false},
        {{1, 0}, {0, 3}, false, false, true},  {{1, 1}, {1, 1.0001}, false, false, false},
        {{0, 0}, {1, 0}, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.isParallelTo(c.b), c.parallel);
        EXPECT_EQ(c.a.isCodirectionalTo(c.b), c.codirectional);
        EXPECT_EQ(c.a.isPerpendicularTo(c.b), c.perpendicular);
    }
}

TEST(ZcGeVector3d, AnglesWithAndWithoutReference) {
    const ZcGeVector3d x = ZcGeVector3d::kXAxis, y = ZcGeVector3d::kYAxis, z = ZcGeVector3d::kZAxis;
    EXPECT_NEAR(x.angleTo(y), pi / 2, kEps);
    EXPECT_NEAR(y.angleTo(x), pi / 2, kEps);  // unsigned without reference
    EXPECT_NEAR(x.angleTo(y, z), pi / 2, kEps);
    // With a reference vector the angle runs counter-clockwise around it up to 2 pi instead of
    // turning negative, so going from y back to x takes three quarters of a turn.
    EXPECT_NEAR(y.angleTo(x, z), 3 * pi / 2, kEps);
    EXPECT_NEAR(x.angleTo(-x), pi, kEps);
    // Tiny angles keep their precision.
    EXPECT_NEAR(x.angleTo(ZcGeVector3d(1, 1e-9, 0)), 1e-9, 1e-20);
}

TEST(ZcGeVector3d, AngleOnPlaneMeasuresTheProjectionFromThePlaneXAxis) {
    // The projection drops the z part of 5 and leaves (0, 1), a quarter turn from the x axis.
    EXPECT_NEAR(ZcGeVector3d(0, 1, 5).angleOnPlane(ZcGePlane::kXYPlane), pi / 2, kEps);
    EXPECT_NEAR(ZcGeVector3d(1, -1, 0).angleOnPlane(ZcGePlane::kXYPlane), 7 * pi / 4, kEps);
    // A plane with normal -Z measures the other way round.
    const ZcGePlane flipped(ZcGePoint3d::kOrigin, -ZcGeVector3d::kZAxis);
    // No assumption is made about which axes the flipped plane chooses. Turning its own x axis by
    // the measured angle about its own normal must lead back to the measured vector, which proves
    // the sense of the angle.
    const double a = ZcGeVector3d(0, 1, 0).angleOnPlane(flipped);
    ZcGePoint3d o;
    ZcGeVector3d u, v;
    flipped.getCoordSystem(o, u, v);
    ZcGeVector3d back = u;
    back.rotateBy(a, flipped.normal());
    EXPECT_TRUE(back.isCodirectionalTo({0, 1, 0}, ZcGeTol(1e-12, 1e-12)));
}

TEST(ZcGeVector3d, PerpVectorFollowsTheArbitraryAxisRule) {
    // The rows along Z match the cross product Y x v, the others Z x v. For example Z x (3, 4, 0)
    // = (-4, 3, 0), so the result keeps the length 5 and is not normalised.
    struct Case {
        ZcGeVector3d v, perp;
    } cases[] = {
        {{0, 0, 1}, {1, 0, 0}},  {{0, 0, -1}, {-1, 0, 0}}, {{1, 0, 0}, {0, 1, 0}},
        {{3, 4, 0}, {-4, 3, 0}}, {{0, 1, 0}, {-1, 0, 0}},
    };
    for (const auto& c : cases) {
        const ZcGeVector3d p = c.v.perpVector();
        EXPECT_TRUE(p.isEqualTo(c.perp)) << p.x << "," << p.y << "," << p.z;
        EXPECT_NEAR(p.dotProduct(c.v), 0.0, kEps);
    }
    // Any direction gives a perpendicular.
    const ZcGeVector3d odd(0.01, -0.005, 2);
    // Scaled to unit length, x and y are about 0.005 and -0.0025, both below the rule's limit of
    // 1/64, so this direction is treated like one along Z.
    EXPECT_TRUE(odd.perpVector().isPerpendicularTo(odd));
}

TEST(ZcGeVector3d, CrossRotateMirror) {
    EXPECT_TRUE(
        ZcGeVector3d::kXAxis.crossProduct(ZcGeVector3d::kYAxis).isEqualTo(ZcGeVector3d::kZAxis));
    ZcGeVector3d v(1, 0, 0);
    v.rotateBy(pi / 2, ZcGeVector3d::kZAxis);
    EXPECT_TRUE(v.isEqualTo({0, 1, 0}, ZcGeTol(1e-12, 1e-12)));
    ZcGeVector3d m(1, 2, 3);
    // In 3D the argument is the normal of the mirror plane, unlike the line direction in 2D, so
    // only z changes sign.
    m.mirror(ZcGeVector3d::kZAxis);
    EXPECT_TRUE(m.isEqualTo({1, 2, -3}));
}

TEST(ZcGePoint3d, ArithmeticDistanceAndConversion) {
    const ZcGePoint3d a(0, 0, 5), b(30, 40, 7);
    EXPECT_NEAR(a.distanceTo(b), std::sqrt(2500.0 + 4.0), kEps);
    EXPECT_TRUE((a + (b - a)).isEqualTo(b));
    EXPECT_TRUE(((a + b.asVector()) / 2.0).isEqualTo({15, 20, 6}));
    EXPECT_TRUE(b.convert2d().isEqualTo({30, 40}));
    const ZcGePlane raised(ZcGePoint3d(0, 0, 10), ZcGeVector3d::kZAxis);
    // Converting with a plane gives coordinates within that plane; the height of 7 against the
    // plane's 10 plays no part.
    EXPECT_TRUE(b.convert2d(raised).isEqualTo({30, 40}));
    EXPECT_TRUE(b.orthoProject(raised).isEqualTo({30, 40, 10}));
    // Projection along a slanted direction.
    EXPECT_TRUE(ZcGePoint3d(0, 0, 0).project(raised, {1, 0, 1}).isEqualTo({10, 0, 10}));
    ZcGePoint3d r(1, 0, 0);
    // Half a turn about the axis through x = 2 takes x = 1 to 2 * 2 - 1 = 3.
    r.rotateBy(pi, ZcGeVector3d::kZAxis, ZcGePoint3d(2, 0, 0));
    EXPECT_TRUE(r.isEqualTo({3, 0, 0}, ZcGeTol(1e-12, 1e-12)));
    ZcGePoint3d mp(1, 2, 3);
    // Mirroring in the plane z = 10 takes z = 3 to 2 * 10 - 3 = 17.
    mp.mirror(raised);
    EXPECT_TRUE(mp.isEqualTo({1, 2, 17}));
}

TEST(ZcGePoint2d, MirrorInALine) {
    ZcGePoint2d p(2, 1);
    p.mirror(ZcGeLine2d(ZcGePoint2d(0, 0), ZcGePoint2d(1, 1)));
    EXPECT_TRUE(p.isEqualTo({1, 2}, ZcGeTol(1e-12, 1e-12)));
    ZcGePoint2d q(3, 7);
    // The point is 7 above the centre, so a quarter turn to the left puts it 7 to the left: 3 - 7
    // = -4.
    q.rotateBy(pi / 2, ZcGePoint2d(3, 0));
    EXPECT_TRUE(q.isEqualTo({-4, 0}, ZcGeTol(1e-12, 1e-12)));
}

TEST(ZcGeVector, LengthsAndUnitVectorsHoldAtExtremeMagnitudes) {
    // Squaring 1e155 overflows and squaring 3e-200 underflows to zero, so a plain root of summed
    // squares would fail on these rows. In the last row even the true length is too large for a
    // double, yet the unit vector must still come out finite.
    const double big = 1e300, huge = std::numeric_limits<double>::max();
    struct Case {
        ZcGeVector3d v;
        double length;  // relative check; infinity where the length itself overflows
        ZcGeVector3d unit;
    } cases[] = {
        {{3, 4, 0}, 5, {0.6, 0.8, 0}},
        {{1e155, 1e155, 1e155}, std::sqrt(3.0) * 1e155, ZcGeVector3d(1, 1, 1) / std::sqrt(3.0)},
        {{big, 0, -big}, std::sqrt(2.0) * big, ZcGeVector3d(1, 0, -1) / std::sqrt(2.0)},
        {{3e-200, 4e-200, 0}, 5e-200, {0.6, 0.8, 0}},
        {{huge, huge, 0},
         std::numeric_limits<double>::infinity(),
         ZcGeVector3d(1, 1, 0) / std::sqrt(2.0)},
    };
    for (const Case& c : cases) {
        // Infinity divided by infinity is NaN, which would fail the ratio check, so that row is
        // tested apart. The ratio keeps the check relative, since an absolute 1e-15 means nothing
        // at 1e300.
        if (std::isinf(c.length))
            EXPECT_TRUE(std::isinf(c.v.length()));
        else
            EXPECT_NEAR(c.v.length() / c.length, 1.0, 1e-15) << c.v.x;
        // The vector tolerance of zero lets the 3e-200 row be normalised; under the default it
        // would count as too short and come back unchanged.
        const ZcGeVector3d u = c.v.normal(ZcGeTol(1e-10, 0.0));
        EXPECT_NEAR(u.x, c.unit.x, 1e-15) << c.v.x;
        EXPECT_NEAR(u.y, c.unit.y, 1e-15) << c.v.x;
        EXPECT_NEAR(u.z, c.unit.z, 1e-15) << c.v.x;
        const ZcGeVector2d u2 = ZcGeVector2d(c.v.x, c.v.y).normal(ZcGeTol(1e-10, 0.0));
        EXPECT_NEAR(u2.length(), 1.0, 1e-15) << c.v.x;
    }
    // What is too short for the tolerance stays as it is.
    EXPECT_EQ(ZcGeVector3d(1e-20, 0, 0).normal(), ZcGeVector3d(1e-20, 0, 0));
}
