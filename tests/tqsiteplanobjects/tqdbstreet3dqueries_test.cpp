// The 3D street's queries: its number of offsets, the distance of plan and
// 3D points to its axis, and elevations read off a line.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "streettesting.h"
#include "tqsiteplanobjects/tqdbstreet3d.h"
#include "zrx/db/zdbline.h"

namespace {

// A street through the points, every vertex with own widths 0, 2 and the
// join type; vertex `rounded` rounded with radius 5.
void street3dQueryAxis(TqDbStreet3D& street, const std::vector<ZcGePoint2d>& points,
                       int rounded = -1) {
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        auto v = std::make_unique<TqRsStreetVertex>(
            streettest::vertex(points[i].x, points[i].y, {0, 2}, {0, 2}));
        if (i == rounded) {
            v->setJoinType(kTqJoinRounded);
            v->setRadius(5.0);
        }
        street.appendVertex(std::move(v));
    }
}

TqRsStreetSection::COneSection street3dQuerySection(int left, int right) {
    TqRsStreetSection::COneSection s;
    s.name = std::to_wstring(left * 10 + right).c_str();
    s.leftBands.resize(left);
    s.rightBands.resize(right);
    return s;
}

TEST(Street3DQueries, TheOffsetsCountTheAddedWidthsTheAxisAndTheWidestSection) {
    TqDbStreet3D street;
    EXPECT_EQ(street.getWidthNum(), 0);
    street3dQueryAxis(street, {{0, 0}, {10, 0}});
    // Without sections only the added widths count.
    EXPECT_EQ(street.getWidthNum(), 0);
    street.setEndJunction({ZcGePoint3d()}, {0}, {ZcGePoint3d()}, {0});
    street.setStartJunction({ZcGePoint3d()}, {0}, {ZcGePoint3d()}, {0});
    street.AddWidth(2);
    EXPECT_EQ(street.getWidthNum(), 2);
    TqRsStreetSection sections;
    sections.appendSection(street3dQuerySection(1, 2));
    sections.appendSection(street3dQuerySection(3, 0));
    street.setSection(sections);
    EXPECT_EQ(street.getWidthNum(), 2 + 1 + 3);
    street.ClearAddedWidth();
    EXPECT_EQ(street.getWidthNum(), 1 + 3);
}

TEST(Street3DQueries, AStraightRoundedVertexGetsADegenerateArc) {
    TqDbStreet3D street;
    street3dQueryAxis(street, {{0, 0}, {10, 0}, {20, 0}}, 1);
    struct Case {
        ZcGePoint2d point;
        double distance;
        int segment;
    } cases[] = {
        {{10, 3}, 3.0, 1},
        {{5, -2}, 2.0, 1},
        {{15, 4}, 4.0, 2},
        {{25, 0}, 5.0, 2},
    };
    for (const Case& c : cases) {
        int segment = 0;
        EXPECT_DOUBLE_EQ(street.distanceTo(c.point, segment), c.distance) << c.point.x;
        EXPECT_EQ(segment, c.segment) << c.point.x;
    }
    // From a later segment on, the earlier ones are not measured.
    int from = 1;
    EXPECT_DOUBLE_EQ(street.distanceTo(ZcGePoint2d(0, 1), from), std::hypot(10.0, 1.0));
    EXPECT_EQ(from, 2);
}

TEST(Street3DQueries, APointAboveTheAxisIsItsHeightAway) {
    TqDbStreet3D street;
    street3dQueryAxis(street, {{0, 0}, {10, 0}, {10, 10}});
    EXPECT_DOUBLE_EQ(street.distanceTo(ZcGePoint3d(4, 0, 2.5)), 2.5);
    EXPECT_DOUBLE_EQ(street.distanceTo(ZcGePoint3d(10, 6, -3)), 3.0);
    // Beside and above: both across.
    EXPECT_DOUBLE_EQ(street.distanceTo(ZcGePoint3d(4, 3, 4)), 5.0);
    // The plan measure of the same point.
    EXPECT_DOUBLE_EQ(street.distanceTo(ZcGePoint2d(4, 3)), 3.0);
    // Nothing to measure on a street of one vertex.
    TqDbStreet3D lone;
    street3dQueryAxis(lone, {{0, 0}});
    EXPECT_EQ(lone.distanceTo(ZcGePoint3d(1, 1, 1)), -1.0);
}

TEST(Street3DQueries, ElevationsAreReadAlongTheLineExtended) {
    const ZcDbLine line(ZcGePoint3d(0, 0, 0), ZcGePoint3d(4, 4, 2));
    struct Case {
        ZcGePoint2d point;
        double elevation;
    } cases[] = {
        {{2, 2}, 1.0},
        // A quarter of its length beyond the end.
        {{5, 5}, 2.5},
        {{-4, -4}, -2.0},
        // Off the line's trace: the upright segment misses it.
        {{2, 3}, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(TqDbStreet3D::localGetElevation(line, c.point), c.elevation)
            << c.point.x << "," << c.point.y;
    const ZcDbLine upright(ZcGePoint3d(1, 1, 0), ZcGePoint3d(1, 1, 5));
    EXPECT_EQ(TqDbStreet3D::localGetElevation(upright, ZcGePoint2d(1, 1)), 0.0);
}

TEST(Street3DQueries, PlanFormsDropTheElevation) {
    const TqDbStreet3D street;
    EXPECT_EQ(street.asPoint2d(ZcGePoint3d(1, 2, 3)), ZcGePoint2d(1, 2));
    const ZcGeLineSeg2d line =
        street.asLine2d(ZcGeLineSeg3d(ZcGePoint3d(1, 2, 3), ZcGePoint3d(4, 5, 6)));
    EXPECT_EQ(line.startPoint(), ZcGePoint2d(1, 2));
    EXPECT_EQ(line.endPoint(), ZcGePoint2d(4, 5));
}

}  // namespace
