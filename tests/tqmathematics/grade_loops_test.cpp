// Loop removal: a figure-eight loses its loop, chains without crossings keep
// their points, and the closed forms keep the part turning the wanted way.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "internal/tqmt3dgradeframe.h"
#include "tqmathematics/tqmt3dgrade.h"

namespace {

ZcGePolyline3d make(std::initializer_list<std::array<double, 3>> pts) {
    ZcGePoint3dArray a;
    for (const auto& p : pts) a.append(ZcGePoint3d(p[0], p[1], p[2]));
    return ZcGePolyline3d(a);
}

// True when two segments of the polyline cross properly.
bool selfCrossing(const ZcGePolyline3d& pl) {
    int n = pl.numFitPoints();
    auto orient = [](const ZcGePoint3d& a, const ZcGePoint3d& b, const ZcGePoint3d& c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    for (int i = 0; i + 1 < n; ++i)
        for (int j = i + 2; j + 1 < n; ++j) {
            ZcGePoint3d a = pl.fitPointAt(i), b = pl.fitPointAt(i + 1);
            ZcGePoint3d c = pl.fitPointAt(j), d = pl.fitPointAt(j + 1);
            double o1 = orient(a, b, c), o2 = orient(a, b, d), o3 = orient(c, d, a),
                   o4 = orient(c, d, b);
            if (o1 * o2 < -1e-18 && o3 * o4 < -1e-18) return true;
        }
    return false;
}

TEST(GradeLoops, OpenChainLosesItsLoop) {
    // Runs right, loops back over itself and leaves to the right.
    ZcGePolyline3d pl =
        make({{0, 0, 0}, {4, 0, 4}, {4, 2, 6}, {2, 2, 8}, {2, -2, 12}, {6, -2, 16}});
    ASSERT_TRUE(selfCrossing(pl));
    ASSERT_EQ(TqMt3dGrade::tqutRemoveLoops(pl, 0), 1);
    EXPECT_FALSE(selfCrossing(pl));
    // Start, crossing at (2, 0), then the way out: the loop points are gone.
    ASSERT_EQ(pl.numFitPoints(), 4);
    EXPECT_TRUE(pl.fitPointAt(0).isEqualTo(ZcGePoint3d(0, 0, 0)));
    EXPECT_NEAR(pl.fitPointAt(1).x, 2.0, 1e-12);
    EXPECT_NEAR(pl.fitPointAt(1).y, 0.0, 1e-12);
    EXPECT_TRUE(pl.fitPointAt(2).isEqualTo(ZcGePoint3d(2, -2, 12)));
    EXPECT_TRUE(pl.fitPointAt(3).isEqualTo(ZcGePoint3d(6, -2, 16)));
}

TEST(GradeLoops, FigureEightKeepsTheLobeTurningTheWantedWay) {
    // A closed bow-tie crossing itself at (2, 2): the left lobe turns
    // counter-clockwise, the right lobe clockwise.
    auto eight = [] { return make({{0, 0, 0}, {4, 4, 0}, {4, 0, 0}, {0, 4, 0}, {0, 0, 0}}); };
    struct Case {
        int clockwise;
        double sign;  // of the kept part's area
        double side;  // of its x against the crossing's
    } cases[] = {{0, 1.0, -1.0}, {1, -1.0, 1.0}};
    for (const Case& c : cases) {
        ZcGePolyline3d pl = eight();
        ASSERT_TRUE(selfCrossing(pl));
        ASSERT_EQ(TqMt3dGrade::tqutRemoveLoops(pl, c.clockwise), 1);
        EXPECT_FALSE(selfCrossing(pl));
        ASSERT_EQ(pl.numFitPoints(), 4);  // a closed triangle
        EXPECT_TRUE(pl.fitPointAt(0).isEqualTo(pl.fitPointAt(3)));
        double area = 0;
        for (int i = 0; i + 1 < pl.numFitPoints(); ++i)
            area += pl.fitPointAt(i).x * pl.fitPointAt(i + 1).y -
                    pl.fitPointAt(i + 1).x * pl.fitPointAt(i).y;
        EXPECT_NEAR(area * c.sign, 8.0, 1e-9);
        for (int i = 0; i < pl.numFitPoints(); ++i)
            EXPECT_GE((pl.fitPointAt(i).x - 2.0) * c.side, -1e-12);
    }
}

TEST(GradeLoops, ChainsWithoutCrossingsKeepTheirPoints) {
    ZcGePolyline3d open = make({{0, 0, 0}, {1, 0, 1}, {2, 1, 2}, {3, 1, 3}});
    ASSERT_EQ(TqMt3dGrade::tqutRemoveLoops(open, 0), 1);
    ASSERT_EQ(open.numFitPoints(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(open.fitPointAt(i).z, double(i));
}

TEST(GradeLoops, ShortPolylinesAreLeftAlone) {
    ZcGePolyline3d one = make({{1, 2, 3}});
    EXPECT_EQ(TqMt3dGrade::tqutRemoveLoops(one, 0), 0);
    EXPECT_EQ(one.numFitPoints(), 1);
    EXPECT_EQ(tqgrade::loopCapacity(5), 2100);
}

}  // namespace
