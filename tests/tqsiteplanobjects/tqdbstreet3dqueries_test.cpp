// The 3D street's queries: its number of offsets, the distance of plan and
// 3D points to its axis, and elevations read off a line.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "cvtesting.h"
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

// Straight along x through 0, 10, 20; every vertex takes a section of a
// left band 2 wide at slope 0.1 and a right band 3 wide, flat.
void street3dQueryStraight(TqDbStreet3D& street) {
    TqRsStreetSection set;
    TqRsStreetSection::COneSection section;
    section.name = L"s";
    section.leftBands.resize(1);
    section.leftBands[0].width = 2.0;
    section.leftBands[0].slope = 0.1;
    section.rightBands.resize(1);
    section.rightBands[0].width = 3.0;
    set.appendSection(section);
    street.setSection(set);
    for (int i = 0; i < 3; ++i) {
        auto v = std::make_unique<TqRsStreetVertex>();
        v->setVertex(ZcGePoint3d(10.0 * i, 0, 0));
        v->setSectionIndex(0);
        street.appendVertex(std::move(v));
    }
}

void street3dQueryExpect(const ZcGePoint3d& a, double x, double y, double z) {
    EXPECT_NEAR(a.x, x, 1e-9);
    EXPECT_NEAR(a.y, y, 1e-9);
    EXPECT_NEAR(a.z, z, 1e-9);
}

// The vertices find their street's sections only while the module is
// loaded (the 3D street's class is registered).
struct Street3DOffsetQueries : cvtest::LoadedSitePlan {};

TEST_F(Street3DOffsetQueries, TheOffsetPieceAtAnAxisPointIsThe3DPieceEndingAtTheNextVertex) {
    TqDbStreet3D street;
    street3dQueryStraight(street);
    const double drop = -std::tan(0.1) * 2.0;
    ZcGeLineSeg3d line;
    ASSERT_EQ(street.getOffsetLineTo(ZcGePoint2d(15, 0), 1, line, 1), 1);
    street3dQueryExpect(line.startPoint(), 10, 2, drop);
    street3dQueryExpect(line.endPoint(), 20, 2, drop);
    // A point a little off the axis has no piece.
    const ZcGeLineSeg3d kept = line;
    EXPECT_EQ(street.getOffsetLineTo(ZcGePoint2d(15, 0.001), 1, line, 1), 0);
    EXPECT_EQ(line.startPoint(), kept.startPoint());
}

TEST_F(Street3DOffsetQueries, OffsetDistancesCountOnlyThePiecesAfterTheSegmentGiven) {
    TqDbStreet3D street;
    street3dQueryStraight(street);
    struct Case {
        double x, y;
        int side, after;
        double distance;
        int segment;
    } cases[] = {
        {15, 5, 1, 0, 3.0, 2},
        {5, 5, 1, 0, 3.0, 1},
        // Only piece 2 is after segment 1.
        {5, 5, 1, 1, std::hypot(5.0, 3.0), 2},
        {5, -7, -1, 0, 4.0, 1},
        // Nothing after the last segment.
        {5, 5, 1, 5, -1.0, 5},
    };
    for (const Case& c : cases) {
        int segment = c.after;
        EXPECT_DOUBLE_EQ(street.distanceToOffset(ZcGePoint2d(c.x, c.y), c.side, 1, segment),
                         c.distance)
            << c.x << "," << c.y << " after " << c.after;
        EXPECT_EQ(segment, c.segment) << c.x << "," << c.y << " after " << c.after;
        // A 3D point is measured by its plan position.
        segment = c.after;
        EXPECT_DOUBLE_EQ(street.distanceToOffset(ZcGePoint3d(c.x, c.y, 9), c.side, 1, segment),
                         c.distance);
    }
}

TEST_F(Street3DOffsetQueries, AJoiningOffsetFindsThePieceItCrosses) {
    TqDbStreet3D street;
    street3dQueryStraight(street);
    const ZcGeLineSeg2d joining(ZcGePoint2d(15, 10), ZcGePoint2d(15, 5));
    int found = 0;
    ZcGeLineSeg3d piece;
    ASSERT_EQ(street.closestOffsetTo(ZcGePoint2d(15, 0), joining, 1, found, piece, 1, 0), 1);
    EXPECT_EQ(found, 2);
    street3dQueryExpect(piece.endPoint(), 20, 2, -std::tan(0.1) * 2.0);
    // The offset number is clamped to the street's last offset.
    found = 0;
    ASSERT_EQ(street.closestOffsetTo(ZcGePoint2d(15, 0), joining, 7, found, piece, 1, 0), 1);
    EXPECT_EQ(found, 2);
    // A junction point off the axis.
    found = 0;
    EXPECT_EQ(street.closestOffsetTo(ZcGePoint2d(15, 1), joining, 1, found, piece, 1, 0), 0);
}

TEST(Street3DQueries, TheClosestVertexKeepsTheEarlierOnATie) {
    TqDbStreet3D street;
    EXPECT_EQ(street.GetClosestVertex(ZcGePoint2d(1, 1)), 0);
    street3dQueryAxis(street, {{0, 0}, {10, 0}, {20, 0}});
    EXPECT_EQ(street.GetClosestVertex(ZcGePoint2d(12, 1)), 1);
    EXPECT_EQ(street.GetClosestVertex(ZcGePoint2d(5, 3)), 0);
    EXPECT_EQ(street.GetClosestVertex(ZcGePoint2d(40, -3)), 2);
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
