// What the host's entity answers of itself when a class says nothing more:
// no plane, the world as its coordinate system, no sub-entity object, and
// the crossings of the outlines in plan of two entities' extents; and the
// lightweight polyline's own coordinate system from its normal.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "zrx/db/zdbline.h"
#include "zrx/db/zdbpolyline.h"

namespace {

using P = ZcGePoint3d;

bool holds(const ZcGePoint3dArray& points, const P& point) {
    for (const P& p : points)
        if (p.distanceTo(point) < 1e-9) return true;
    return false;
}

// An entity that says nothing of its geometry beyond its extents.
struct Box : ZcDbEntity {
    Box(P low, P high) : low(low), high(high) {}
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override {
        extents.set(low, high);
        return Zcad::eOk;
    }
    P low, high;
};

TEST(ZcDbEntityProtocol, AnEntityWithoutGeometryHasNoPlaneNoSubEntityAndTheWorldAsItsSystem) {
    ZcDbEntity plain;
    ZcGePlane plane;
    ZcDb::Planarity planarity = ZcDb::kPlanar;
    EXPECT_EQ(plain.getPlane(plane, planarity), Zcad::eNotApplicable);
    ZcGeMatrix3d ecs = ZcGeMatrix3d::translation(ZcGeVector3d(1, 2, 3));
    ASSERT_EQ(plain.getEcs(ecs), Zcad::eOk);
    EXPECT_TRUE(ecs.isEqualTo(ZcGeMatrix3d::kIdentity));
    EXPECT_EQ(plain.subentPtr(ZcDbFullSubentPath()), nullptr);
    // Without extents there are no boxes to cross.
    ZcGePoint3dArray points;
    EXPECT_NE(plain.boundingBoxIntersectWith(&plain, ZcDb::kOnBothOperands, points, 0, 0),
              Zcad::eOk);
    EXPECT_EQ(plain.boundingBoxIntersectWith(nullptr, ZcDb::kOnBothOperands, points, 0, 0),
              Zcad::eInvalidInput);
}

TEST(ZcDbEntityProtocol, ExtentsBoxesCrossWhereTheirOutlinesMeet) {
    const struct {
        P low, high;
        int count;
    } cases[] = {
        {P(5, 5, 0), P(15, 15, 0), 2},    // overlapping corners: two crossings
        {P(2, -5, 0), P(8, 15, 0), 4},    // a band across: four
        {P(2, 2, 0), P(8, 8, 0), 0},      // inside: none
        {P(20, 20, 0), P(30, 30, 0), 0},  // apart: none
    };
    const Box square(P(0, 0, 0), P(10, 10, 0));
    for (const auto& c : cases) {
        const Box other(c.low, c.high);
        ZcGePoint3dArray points;
        ASSERT_EQ(square.boundingBoxIntersectWith(&other, ZcDb::kOnBothOperands, points, 0, 0),
                  Zcad::eOk);
        EXPECT_EQ(points.length(), c.count) << c.low.x;
    }
    const Box corner(P(5, 5, 0), P(15, 15, 0));
    ZcGePoint3dArray points;
    square.boundingBoxIntersectWith(&corner, ZcDb::kOnBothOperands, points, 0, 0);
    EXPECT_TRUE(holds(points, P(10, 5, 0)));
    EXPECT_TRUE(holds(points, P(5, 10, 0)));
    // Put onto a raised plane along its normal.
    ZcGePoint3dArray raised;
    const ZcGePlane high(P(0, 0, 4), ZcGeVector3d::kZAxis);
    ASSERT_EQ(square.boundingBoxIntersectWith(&corner, ZcDb::kOnBothOperands, high, raised, 0, 0),
              Zcad::eOk);
    EXPECT_TRUE(holds(raised, P(10, 5, 4)));
}

TEST(ZcDbEntityProtocol, APolylinesSystemStandsOnItsNormal) {
    ZcDbPolyline polyline;
    polyline.addVertexAt(0, ZcGePoint2d(0, 0));
    polyline.addVertexAt(1, ZcGePoint2d(10, 0));
    ZcGeMatrix3d ecs;
    ASSERT_EQ(polyline.getEcs(ecs), Zcad::eOk);
    EXPECT_TRUE(ecs.isEqualTo(ZcGeMatrix3d::kIdentity));
    ASSERT_EQ(polyline.setNormal(ZcGeVector3d(1, 1, 1).normal()), Zcad::eOk);
    ASSERT_EQ(polyline.getEcs(ecs), Zcad::eOk);
    const ZcGeVector3d z = ecs * ZcGeVector3d::kZAxis;
    EXPECT_TRUE(z.isCodirectionalTo(ZcGeVector3d(1, 1, 1)));
    // Its axes stay square to each other.
    const ZcGeVector3d x = ecs * ZcGeVector3d::kXAxis, y = ecs * ZcGeVector3d::kYAxis;
    EXPECT_NEAR(x.dotProduct(y), 0.0, 1e-12);
    EXPECT_NEAR(x.dotProduct(z), 0.0, 1e-12);
    // A line keeps world coordinates.
    const ZcDbLine line(P(0, 0, 0), P(1, 1, 1));
    ASSERT_EQ(line.getEcs(ecs), Zcad::eOk);
    EXPECT_TRUE(ecs.isEqualTo(ZcGeMatrix3d::kIdentity));
}

}  // namespace
