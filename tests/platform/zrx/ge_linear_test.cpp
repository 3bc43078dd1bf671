/*
 * Checks how lines, rays and segments intersect, and how they measure parameters, closest points
 * and lengths, in 2D and 3D. The kinds are mixed through their common base class, so the bounds of
 * each kind decide whether a crossing of the carrier lines counts as a hit. Segments run from 0 to
 * 1 and clamp to their ends, while lines and rays measure along their direction.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "zrx/ge.h"

namespace {
using P2 = ZcGePoint2d;
using V2 = ZcGeVector2d;
}  // namespace

TEST(ZcGeLinearEnt2d, IntersectionsOfLinesRaysAndSegments) {
    struct Case {
        const ZcGeLinearEnt2d* a;
        const ZcGeLinearEnt2d* b;
        bool hit;
        ZcGePoint2d at;
    };
    const ZcGeLineSeg2d s1(P2(0, 0), P2(10, 10)), s2(P2(0, 10), P2(10, 0)),
        s3(P2(20, 0), P2(30, 10)), s4(P2(0, 1), P2(10, 11));
    // This lies on the same carrier line as s2 but stops at (4,6), short of the crossing at (5,5),
    // so it must miss s1.
    const ZcGeLineSeg2d shortSeg(P2(0, 10), P2(4, 6));
    const ZcGeLine2d l1(P2(0, 10), P2(10, 0));
    // Both rays start at (20,0). r1 runs back along the X axis and meets s1 at its start point
    // (0,0); r2 runs away from it.
    const ZcGeRay2d r1(P2(20, 0), V2(-1, 0)), r2(P2(20, 0), V2(1, 0));
    const ZcGeLineSeg2d touching(P2(10, 10), P2(20, 0));  // meets s1 at its end
    const Case cases[] = {
        {&s1, &s2, true, {5, 5}}, {&s1, &shortSeg, false, {}}, {&s1, &l1, true, {5, 5}},
        {&s1, &s4, false, {}},  // parallel
        {&s1, &s3, false, {}},  // parallel, apart
        {&s1, &r1, true, {0, 0}}, {&s1, &r2, false, {}},       {&s1, &touching, true, {10, 10}},
    };
    for (const auto& c : cases) {
        ZcGePoint2d p;
        EXPECT_EQ(c.a->intersectWith(*c.b, p), c.hit);
        // The point is looked at only after a hit; nothing is expected of it after a miss.
        if (c.hit) {
            EXPECT_TRUE(p.isEqualTo(c.at, ZcGeTol(1e-9, 1e-9)));
        }
    }
}

TEST(ZcGeLinearEnt2d, ParametersAndClosestPoints) {
    const ZcGeLineSeg2d seg(P2(0, 0), P2(30, 40));
    EXPECT_DOUBLE_EQ(seg.length(), 50);
    EXPECT_NEAR(seg.paramOf({15, 20}), 0.5, 1e-15);
    // The projection of (100,100) would be 7000 / 2500 = 2.8, beyond the end at 1.
    EXPECT_NEAR(seg.paramOf({100, 100}), 1.0, 1e-15);  // clamped to the end
    EXPECT_TRUE(seg.closestPointTo({-5, -5}).isEqualTo({0, 0}));
    EXPECT_TRUE(seg.midPoint().isEqualTo({15, 20}));
    const ZcGeLine2d line(P2(0, 0), V2(1, 0));
    // A line is not clamped, so the parameter may be negative, and the offset of 3 to the side
    // does not count.
    EXPECT_NEAR(line.paramOf({-7, 3}), -7, 1e-15);
    EXPECT_TRUE(line.isColinearTo(ZcGeLineSeg2d(P2(5, 0), P2(9, 0))));
    ZcGeLine2d perp;
    seg.getPerpLine({0, 0}, perp);
    EXPECT_TRUE(perp.isPerpendicularTo(seg));
    ZcGeInterval iv;
    ZcGeRay2d(P2(0, 0), V2(1, 1)).getInterval(iv);
    EXPECT_TRUE(iv.isBoundedBelow());
    EXPECT_FALSE(iv.isBoundedAbove());
}

TEST(ZcGeLinearEnt3d, SkewLinesDoNotMeetCrossingOnesDo) {
    const ZcGeLine3d a(ZcGePoint3d(0, 0, 0), ZcGeVector3d(1, 0, 0));
    // Seen from above the two lines cross at the origin, but they stay 1 apart in Z.
    const ZcGeLine3d skew(ZcGePoint3d(0, 0, 1), ZcGeVector3d(0, 1, 0));
    const ZcGeLineSeg3d crossing(ZcGePoint3d(3, -1, -1), ZcGePoint3d(3, 1, 1));
    ZcGePoint3d p;
    EXPECT_FALSE(a.intersectWith(skew, p));
    ASSERT_TRUE(a.intersectWith(crossing, p));
    EXPECT_TRUE(p.isEqualTo({3, 0, 0}));
    ASSERT_TRUE(crossing.intersectWith(ZcGePlane::kXYPlane, p));
    EXPECT_TRUE(p.isEqualTo({3, 0, 0}));
    // A line (0,0,5)-(30,40,7) runs 0 to 1 as a segment, its length is the 3D distance.
    const ZcGeLineSeg3d s(ZcGePoint3d(0, 0, 5), ZcGePoint3d(30, 40, 7));
    EXPECT_NEAR(s.length(), std::sqrt(2504.0), 1e-12);
    EXPECT_NEAR(s.paramOf(ZcGePoint3d(15, 20, 6)), 0.5, 1e-15);
}
