// Offsets of polylines and networks and the network's plan operations.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnttesting.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbline.h"

namespace {

using NetworkOffset = nttest::NetworkDrawing;

// Lays an L that turns left at (10, 0); closing it adds the diagonal from (10, 10) back to (0, 0)
// as a third side.
void corner(ZcDbPolyline& pl, bool closed) {
    pl.addVertexAt(0, ZcGePoint2d(0, 0));
    pl.addVertexAt(1, ZcGePoint2d(10, 0));
    pl.addVertexAt(2, ZcGePoint2d(10, 10));
    pl.setClosed(closed);
}

// Compares in vertex order, so the right points in another order fail. A failed assertion leaves
// this helper but not the calling test.
void expectVertices(const ZcDbPolyline& pl, std::initializer_list<ZcGePoint2d> points) {
    ASSERT_EQ(pl.numVerts(), points.size());
    unsigned i = 0;
    for (const ZcGePoint2d& expected : points) {
        ZcGePoint2d p;
        pl.getPointAt(i, p);
        EXPECT_NEAR(p.distanceTo(expected), 0.0, 1e-9) << i << ": " << p.x << ", " << p.y;
        ++i;
    }
}

TEST_F(NetworkOffset, CornersLieWhereTheOffsetSegmentsCross) {
    TqDbNet net;
    ZcDbPolyline open;
    corner(open, false);
    // A negative distance is to the left of travel.
    std::unique_ptr<ZcDbEntity> left(net.tqobGetOffsetPoly(&open, -1.0));
    const ZcDbPolyline* result = ZcDbPolyline::cast(left.get());
    ASSERT_NE(result, nullptr);
    // The left sides of the two spans are y = 1 and x = 9, which cross at (9, 1). The free ends
    // have one span to follow and move square to it, from (0, 0) to (0, 1) and from (10, 10) to
    // (9, 10).
    expectVertices(*result, {{0, 1}, {9, 1}, {9, 10}});
    EXPECT_FALSE(result->isClosed());

    ZcDbPolyline closed;
    corner(closed, true);
    std::unique_ptr<ZcDbEntity> inside(net.tqobGetOffsetPoly(&closed, -1.0));
    result = ZcDbPolyline::cast(inside.get());
    ASSERT_NE(result, nullptr);
    const double r2 = std::numbers::sqrt2;
    // The closing side runs down the line y = x, and one unit to its left is y = x - √2. It meets
    // y = 1 at x = 1 + √2 and x = 9 at y = 9 - √2, so no vertex keeps the square end of the open
    // case.
    expectVertices(*result, {{1 + r2, 1}, {9, 1}, {9, 9 - r2}});
    EXPECT_TRUE(result->isClosed());
}

TEST_F(NetworkOffset, OnlyPolylinesOfTwoVerticesOrMoreAreOffset) {
    TqDbNet net;
    ZcDbPolyline single;
    single.addVertexAt(0, ZcGePoint2d(1, 1));
    EXPECT_EQ(net.tqobGetOffsetPoly(&single, 1.0), nullptr);
    ZcDbLine line(ZcGePoint3d(0, 0, 0), ZcGePoint3d(5, 0, 0));
    EXPECT_EQ(net.tqobGetOffsetPoly(&line, 1.0), nullptr);
    EXPECT_EQ(net.tqobGetOffsetPoly(nullptr, 1.0), nullptr);

    TqDb3dPolyline path;
    path.addVertexAt(0, ZcGePoint3d(0, 0, 5));
    path.addVertexAt(1, ZcGePoint3d(10, 0, 6));
    path.addVertexAt(2, ZcGePoint3d(10, 10, 7));
    std::unique_ptr<ZcDbEntity> made(net.tqobGetOffsetPoly(&path, -1.0));
    const TqDb3dPolyline* moved = TqDb3dPolyline::cast(made.get());
    ASSERT_NE(moved, nullptr);
    // The offset works in plan: (10, 0) goes to (9, 1) as in the flat corner, while the vertex
    // keeps its own elevation of 6.
    EXPECT_EQ(moved->positionAt(1), ZcGePoint3d(9, 1, 6));
    EXPECT_EQ(moved->positionAt(2), ZcGePoint3d(9, 10, 7));
    EXPECT_EQ(path.positionAt(1), ZcGePoint3d(10, 0, 6)) << "the input stays";
}

TEST_F(NetworkOffset, OffsetCurvesAreMovedCopiesOfTheNetwork) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}, {10, 10}});
    ZcDbVoidPtrArray curves;
    // Offset zero counts as success with nothing made, so a caller must not take eOk to mean that
    // the list holds a curve.
    EXPECT_EQ(net.getOffsetCurves(0.0, curves), Zcad::eOk);
    EXPECT_TRUE(curves.isEmpty());
    EXPECT_EQ(net.getOffsetCurvesGivenPlaneNormal(ZcGeVector3d(1, 0, 0), 0.0, curves), Zcad::eOk);
    EXPECT_TRUE(curves.isEmpty());

    TqDbNet single;
    nttest::buildNet(single, {{0, 0}});
    EXPECT_EQ(single.getOffsetCurves(1.0, curves), Zcad::eInvalidInput);
    EXPECT_TRUE(curves.isEmpty());
}

TEST_F(NetworkOffset, ANonZeroOffsetIsAMovedCopyOfTheWholeNetwork) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}, {10, 10}});
    nttest::setRunElevations(net, 0, 100, 99);
    nttest::setRunElevations(net, 1, 99, 98);
    net.setUniqueName(L"Сеть");
    ASSERT_NE(net.addShaft(1, TqDbVertex::kShaft), nullptr);
    for (const double offset : {1.0, -1.0}) {
        ZcDbVoidPtrArray curves;
        ASSERT_EQ(net.getOffsetCurves(offset, curves), Zcad::eOk) << offset;
        ASSERT_EQ(curves.length(), 1);
        // The list holds bare pointers and the caller owns what they point to; the unique_ptr
        // deletes the copy at the end of each pass.
        std::unique_ptr<TqDbNet> copy(TqDbNet::cast(static_cast<ZcRxObject*>(curves[0])));
        ASSERT_NE(copy, nullptr);
        ASSERT_EQ(copy->numVerts(), 3);
        // Every vertex moved by the offset at right angles to its spans (a
        // negative offset to the left), the corner to where the two offset
        // spans meet.
        const double d = std::fabs(offset);
        // With offset -1, s is 1 and the points are (0, 1), (9, 1), (9, 10); with offset 1, s is
        // -1 and they are (0, -1), (11, -1), (11, 10), the outer side of the turn.
        const double s = offset < 0 ? 1.0 : -1.0;
        const ZcGePoint2d expected[] = {{0, s * d}, {10 - s * d, s * d}, {10 - s * d, 10}};
        for (int i = 0; i < 3; ++i) {
            ZcGePoint2d p;
            copy->getPointAt(i, p);
            EXPECT_NEAR(p.x, expected[i].x, 1e-9) << offset << " vertex " << i;
            EXPECT_NEAR(p.y, expected[i].y, 1e-9) << offset << " vertex " << i;
        }
        // The rest is the source's: names, nodes with their ids, run levels.
        EXPECT_EQ(copy->uniqueName(), CString(L"Сеть"));
        EXPECT_TRUE(copy->vertex(1)->isKindOf(TqDbVertex::kShaft));
        EXPECT_EQ(copy->vertex(2)->id(), net.vertex(2)->id());
        EXPECT_EQ(copy->segmentInfo(1)->zInEndOfSegment(), 98.0);
    }
}

TEST_F(NetworkOffset, APointWithinThreeUnitsIsOnTheLine) {
    TqDbNet net;
    const ZcGePoint2d a(0, 0), b(10, 0);
    // The limit is exclusive: 2.9 units off counts as on the line, exactly 3.0 does not.
    EXPECT_EQ(net.isPointOnLine(a, b, ZcGePoint2d(5, 2.9)), 1);
    EXPECT_EQ(net.isPointOnLine(a, b, ZcGePoint2d(5, 3.0)), 0);
    EXPECT_EQ(net.isPointOnLine(a, b, ZcGePoint2d(50, -2.9)), 1) << "the line is unbounded";
}

TEST_F(NetworkOffset, TheBulgeThroughThreePointsHasTheTurnsSign) {
    TqDbNet net;
    struct Case {
        ZcGePoint3d a, b, c;
        double bulge;
    };
    // A bulge is the tangent of a quarter of the arc's angle, positive when counter-clockwise. The
    // half circles here give tan(180° / 4) = 1; passing over (1, 1) on the way to (2, 0) is
    // clockwise, hence -1. Points in a line give 0.
    const Case cases[] = {
        {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, -1.0},
        {{0, 0, 0}, {1, -1, 0}, {2, 0, 0}, 1.0},
        {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, 0.0},
        {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, 1.0},
    };
    for (const Case& c : cases) {
        // Starts at a value no case expects, so a call that leaves its output unset fails, the
        // straight case too.
        double bulge = 7;
        net.tqobGetBulgeFrom3Point(c.a, c.b, c.c, bulge);
        EXPECT_NEAR(bulge, c.bulge, 1e-12) << c.b.x << ", " << c.b.y;
    }
}

TEST_F(NetworkOffset, AnArcSplitsIntoItsTwoParts) {
    // A quarter circle from angle π/2 to π, split in its middle: two arcs of
    // π/4 each, counter-clockwise.
    TqDbNet net;
    const double pi = std::numbers::pi;
    const ZcGeCircArc2d arc(ZcGePoint2d(0, 0), 1.0, pi / 2, pi);
    const ZcGePoint2d middle(std::cos(3 * pi / 4), std::sin(3 * pi / 4));
    double first = 0, second = 0;
    net.tqobSplitArc(arc, middle, first, second);
    EXPECT_NEAR(first, std::tan(pi / 16), 1e-12);
    EXPECT_NEAR(second, std::tan(pi / 16), 1e-12);
    // 5π/8 lies π/8 past the start, leaving 3π/8 to the end. The unequal parts show which output
    // is which: first runs from the start to the split, second from the split to the end.
    const ZcGePoint2d early(std::cos(5 * pi / 8), std::sin(5 * pi / 8));
    net.tqobSplitArc(arc, early, first, second);
    EXPECT_NEAR(first, std::tan(pi / 32), 1e-12);
    EXPECT_NEAR(second, std::tan(3 * pi / 32), 1e-12);
}

TEST_F(NetworkOffset, ProjectionFlattensCopies) {
    TqDbNet net;
    ZcDbLine line(ZcGePoint3d(0, 0, 5), ZcGePoint3d(4, 0, 9));
    ZcDbCircle circle(ZcGePoint3d(1, 2, 3), ZcGeVector3d::kZAxis, 2.0);
    ZcDbPolyline pl;
    pl.addVertexAt(0, ZcGePoint2d(0, 0));
    pl.addVertexAt(1, ZcGePoint2d(1, 0));
    pl.setElevation(12);
    ZcArray<ZcDbEntity*> in;
    in.append(&line);
    in.append(&circle);
    in.append(&pl);
    ZcArray<ZcDbEntity*> out;
    // The output receives new entities, which the test must delete; the inputs live on the stack.
    net.projection(in, out);
    ASSERT_EQ(out.length(), 3);
    std::unique_ptr<ZcDbEntity> a(out[0]), b(out[1]), c(out[2]);
    const ZcDbLine* flatLine = ZcDbLine::cast(a.get());
    ASSERT_NE(flatLine, nullptr);
    EXPECT_EQ(flatLine->startPoint(), ZcGePoint3d(0, 0, 0));
    EXPECT_EQ(flatLine->endPoint(), ZcGePoint3d(4, 0, 0));
    const ZcDbCircle* flatCircle = ZcDbCircle::cast(b.get());
    ASSERT_NE(flatCircle, nullptr);
    EXPECT_EQ(flatCircle->center(), ZcGePoint3d(1, 2, 0));
    ASSERT_NE(ZcDbPolyline::cast(c.get()), nullptr);
    EXPECT_EQ(ZcDbPolyline::cast(c.get())->elevation(), 0.0);
    EXPECT_EQ(line.startPoint().z, 5.0) << "the inputs stay";
}

}  // namespace
