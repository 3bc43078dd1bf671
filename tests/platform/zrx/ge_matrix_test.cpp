/*
 * Checks the 3D and 2D transforms, scale extraction and parameter intervals against results worked
 * out by hand. Matrices act on column vectors, so in a product the right factor is applied first,
 * and points take up the translation while vectors do not. Frames are tested by sending known
 * points and axes through the matrix, and inverses by multiplying back to the identity.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "zrx/ge.h"

using std::numbers::pi;

namespace {
// Used mainly for results of a rotation, where the cosine of pi/2 is not exactly zero in floating
// point and exact equality would fail.
const ZcGeTol kTightMatrix(1e-12, 1e-12);
}

TEST(ZcGeMatrix3d, RotationTranslationScalingMirroring) {
    const ZcGePoint3d p(2, 0, 1);
    // Relative to the centre (1,0,0) the point is (1,0,1); the quarter turn makes it (0,1,1), and
    // adding the centre back gives (1,1,1).
    EXPECT_TRUE((ZcGeMatrix3d::rotation(pi / 2, ZcGeVector3d::kZAxis, {1, 0, 0}) * p)
                    .isEqualTo({1, 1, 1}, kTightMatrix));
    EXPECT_TRUE((ZcGeMatrix3d::translation({1, 2, 3}) * p).isEqualTo({3, 2, 4}));
    // Scaling keeps its centre fixed: 1 + 2 * (2 - 1) = 3, 1 + 2 * (0 - 1) = -1, and Z already
    // equals the centre's 1.
    EXPECT_TRUE((ZcGeMatrix3d::scaling(2.0, {1, 1, 1}) * p).isEqualTo({3, -1, 1}));
    EXPECT_TRUE((ZcGeMatrix3d::mirroring(ZcGePlane::kXYPlane) * p).isEqualTo({2, 0, -1}));
    // Mirroring in a point gives twice the centre minus the point: (2-2, 2-0, 2-1).
    EXPECT_TRUE((ZcGeMatrix3d::mirroring(ZcGePoint3d(1, 1, 1)) * p).isEqualTo({0, 2, 1}));
    EXPECT_TRUE((ZcGeMatrix3d::scaling(ZcGeScale3d(2, 3, 4)) * p).isEqualTo({4, 0, 4}));
    // Vectors ignore translation.
    EXPECT_TRUE(
        (ZcGeMatrix3d::translation({5, 5, 5}) * ZcGeVector3d(1, 0, 0)).isEqualTo({1, 0, 0}));
}

TEST(ZcGeMatrix3d, ProductAppliesTheRightFactorFirst) {
    const ZcGeMatrix3d t = ZcGeMatrix3d::translation({1, 0, 0});
    const ZcGeMatrix3d r = ZcGeMatrix3d::rotation(pi / 2, ZcGeVector3d::kZAxis);
    // With r * t the origin first moves to (1,0,0) and is then turned to (0,1,0). With t * r the
    // turn leaves the origin in place and only the shift shows.
    EXPECT_TRUE(((r * t) * ZcGePoint3d::kOrigin).isEqualTo({0, 1, 0}, kTightMatrix));
    EXPECT_TRUE(((t * r) * ZcGePoint3d::kOrigin).isEqualTo({1, 0, 0}, kTightMatrix));
    ZcGeMatrix3d m = t;
    // preMultBy puts its argument on the left, so r is applied after what m already did.
    m.preMultBy(r);
    EXPECT_TRUE(m.isEqualTo(r * t));
}

TEST(ZcGeMatrix3d, InverseUndoesAndSingularIsReported) {
    const ZcGeMatrix3d m = ZcGeMatrix3d::rotation(0.7, {1, 2, 3}, {4, 5, 6}) *
                           ZcGeMatrix3d::scaling(2.5) * ZcGeMatrix3d::translation({-3, 1, 8});
    EXPECT_TRUE((m * m.inverse()).isEqualTo(ZcGeMatrix3d::kIdentity));
    // Rotation and translation have determinant 1, so only the scaling counts: 2.5 cubed is
    // 15.625.
    EXPECT_NEAR(m.det(), 2.5 * 2.5 * 2.5, 1e-9);
    // Starts as true, so the false below must come from inverse(). The matrix flattens Z to zero
    // and cannot be undone.
    bool ok = true;
    const ZcGeMatrix3d flat = ZcGeMatrix3d::scaling(ZcGeScale3d(1, 1, 0));
    flat.inverse(ZcGeContext::gTol, ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(flat.isSingular());
    EXPECT_FALSE(m.isSingular());
}

TEST(ZcGeMatrix3d, UniScaledOrthoAndScale) {
    // A mirror image still counts as uniformly scaled and orthogonal, although its determinant is
    // negative. With the uneven factors 1, 2, 1 the scale is the largest, 2.
    struct Case {
        ZcGeMatrix3d m;
        bool uniScaledOrtho;
        double scale;
    } cases[] = {
        {ZcGeMatrix3d::rotation(1.0, {1, 1, 0}), true, 1.0},
        {ZcGeMatrix3d::scaling(3.0) * ZcGeMatrix3d::mirroring(ZcGePlane::kYZPlane), true, 3.0},
        {ZcGeMatrix3d::scaling(ZcGeScale3d(1, 2, 1)), false, 2.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.m.isUniScaledOrtho(), c.uniScaledOrtho);
        EXPECT_NEAR(c.m.scale(), c.scale, 1e-12);
    }
}

TEST(ZcGeMatrix3d, CoordSystemsAndAlignment) {
    ZcGeMatrix3d m;
    m.setCoordSystem({1, 2, 3}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
    ZcGePoint3d o;
    ZcGeVector3d x, y, z;
    m.getCoordSystem(o, x, y, z);
    EXPECT_TRUE(o.isEqualTo({1, 2, 3}));
    EXPECT_TRUE(x.isEqualTo({0, 1, 0}));
    // The matrix maps frame coordinates to world: the origin (1,2,3) plus one step along the
    // frame's X axis (0,1,0).
    EXPECT_TRUE((m * ZcGePoint3d(1, 0, 0)).isEqualTo({1, 3, 3}));
    // Aligning the world frame with a frame and back is the identity; the
    // frame's origin and axes map where they should.
    const ZcGePoint3d org(10, 0, 0);
    const ZcGeVector3d ax(0, 0, 1), ay(0, 1, 0), az(-1, 0, 0);
    const ZcGeMatrix3d a =
        ZcGeMatrix3d::alignCoordSys(ZcGePoint3d::kOrigin, ZcGeVector3d::kXAxis,
                                    ZcGeVector3d::kYAxis, ZcGeVector3d::kZAxis, org, ax, ay, az);
    // The unit point on X lands at (10,0,1), the target origin plus ax; the vector below takes
    // only the rotation and ignores the origin.
    EXPECT_TRUE((a * ZcGePoint3d(1, 0, 0)).isEqualTo(org + ax, kTightMatrix));
    EXPECT_TRUE((a * ZcGeVector3d::kZAxis).isEqualTo(az, kTightMatrix));
}

TEST(ZcGeMatrix3d, WorldToPlaneUsesTheArbitraryAxisFrame) {
    // For the Z normal the plane frame is the world frame.
    EXPECT_TRUE(
        ZcGeMatrix3d::worldToPlane(ZcGeVector3d::kZAxis).isEqualTo(ZcGeMatrix3d::kIdentity));
    const ZcGeVector3d n(1, 1, 1);
    const ZcGeMatrix3d w2p = ZcGeMatrix3d::worldToPlane(n);
    const ZcGeMatrix3d p2w = ZcGeMatrix3d::planeToWorld(n);
    EXPECT_TRUE((w2p * p2w).isEqualTo(ZcGeMatrix3d::kIdentity));
    EXPECT_TRUE((w2p * n.normal()).isEqualTo(ZcGeVector3d::kZAxis, kTightMatrix));
    // Ties the plane's X axis to perpVector(); both must choose the same direction, or coordinates
    // in the plane would be turned against each other.
    EXPECT_TRUE((p2w * ZcGeVector3d::kXAxis).isEqualTo(n.perpVector().normal(), kTightMatrix));
    // A plane with an origin moves its origin to the plane frame's origin.
    const ZcGePlane plane(ZcGePoint3d(0, 0, 5), ZcGeVector3d::kZAxis);
    EXPECT_TRUE((ZcGeMatrix3d::worldToPlane(plane) * ZcGePoint3d(1, 2, 5)).isEqualTo({1, 2, 0}));
}

TEST(ZcGeMatrix2d, TransformsAndInverse) {
    const ZcGePoint2d p(2, 0);
    EXPECT_TRUE((ZcGeMatrix2d::rotation(pi / 2, {1, 0}) * p).isEqualTo({1, 1}, kTightMatrix));
    // The mirror line passes through (0,1) along X, so y = 5 becomes 2 * 1 - 5 = -3.
    EXPECT_TRUE((ZcGeMatrix2d::mirroring({0, 1}, {1, 0}) * ZcGePoint2d(3, 5)).isEqualTo({3, -3}));
    const ZcGeMatrix2d m = ZcGeMatrix2d::rotation(0.3, {2, 2}) * ZcGeMatrix2d::scaling(4.0);
    EXPECT_TRUE((m * m.inverse()).isEqualTo(ZcGeMatrix2d::kIdentity));
    EXPECT_TRUE(m.isUniScaledOrtho());
    EXPECT_NEAR(m.scale(), 4.0, 1e-12);
}

TEST(ZcGeScale3d, ExtractFromAMatrix) {
    ZcGeScale3d s;
    // The scaling is the right factor, so the columns of the product keep the lengths 2, 3 and 4
    // whatever the rotation on the left.
    s.extractScale(ZcGeMatrix3d::rotation(0.4, ZcGeVector3d::kZAxis) *
                   ZcGeMatrix3d::scaling(ZcGeScale3d(2, 3, 4)));
    EXPECT_TRUE(s.isEqualTo({2, 3, 4}, ZcGeTol(1e-9, 1e-9)));
    EXPECT_FALSE(s.isProportional());
}

TEST(ZcGeInterval, BoundsAndContainment) {
    // The bounds are given in reverse and have to be sorted.
    const ZcGeInterval i(2.0, 1.0);
    EXPECT_EQ(i.lowerBound(), 1.0);
    EXPECT_EQ(i.upperBound(), 2.0);
    EXPECT_DOUBLE_EQ(i.length(), 1.0);
    // The interval's tolerance lies between these two offsets: 1e-13 outside still counts as
    // contained, 1e-11 does not.
    EXPECT_TRUE(i.contains(1.0 - 1e-13));
    EXPECT_FALSE(i.contains(1.0 - 1e-11));
    // The flag true makes 0.0 the lower bound and leaves the top open, whatever the variable's
    // name suggests.
    const ZcGeInterval below(true, 0.0);
    EXPECT_TRUE(below.isBoundedBelow());
    EXPECT_FALSE(below.isBoundedAbove());
    EXPECT_TRUE(below.contains(1e30));
    EXPECT_TRUE(ZcGeInterval().isUnBounded());
    EXPECT_TRUE(below.contains(i));
}
