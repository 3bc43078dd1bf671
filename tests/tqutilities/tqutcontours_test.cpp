#include "tqutilities/tqutcontours.h"

#include <cmath>
#include <set>

#include "testing/scriptedsession.h"
#include "tqutilities/tqutentities.h"
#include "zrx/ed.h"

namespace {

std::vector<ZcGePoint2d> corners(const ZcDbPolyline& poly) {
    std::vector<ZcGePoint2d> out;
    for (unsigned i = 0; i < poly.numVerts(); ++i) {
        ZcGePoint2d p;
        poly.getPointAt(i, p);
        out.push_back(p);
    }
    return out;
}

TEST(FindExtOfEntityUCS, WithTheWcsItIsThePlainExtents) {
    tqtesting::ScopedDocument doc;
    ZcDbCircle circle(ZcGePoint3d(5, 6, 0), ZcGeVector3d::kZAxis, 2);
    ZcDbPolyline poly;
    poly.addVertexAt(0, ZcGePoint2d(100, 100));  // replaced
    ASSERT_EQ(tqutFindExtOfEntityUCS(&circle, &poly, 0, 0, 0), Zcad::eOk);
    EXPECT_TRUE(poly.isClosed());
    const std::vector<ZcGePoint2d> got = corners(poly);
    const ZcGePoint2d expected[4] = {{3, 4}, {3, 8}, {7, 8}, {7, 4}};
    ASSERT_EQ(got.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(got[i].isEqualTo(expected[i])) << i;
    ASSERT_EQ(tqutFindExtOfEntityUCS(&circle, &poly, 0, 1, 0.5), Zcad::eOk);
    EXPECT_TRUE(corners(poly)[0].isEqualTo(ZcGePoint2d(2, 3.5)));
    EXPECT_TRUE(corners(poly)[2].isEqualTo(ZcGePoint2d(8, 8.5)));
}

// A square turned 30° fits its own frame exactly when the UCS is turned the
// same way, or when the angle is given instead.
TEST(FindExtOfEntityUCS, ATurnedFrameFollowsTheUcsAndTheAngle) {
    tqtesting::ScopedDocument doc;
    const double t = M_PI / 6;
    ZcDbPolyline square;
    const ZcGeVector2d u(std::cos(t), std::sin(t)), v(-std::sin(t), std::cos(t));
    const ZcGePoint2d base(10, 20);
    const ZcGePoint2d pts[4] = {base, base + 4 * u, base + 4 * u + 4 * v, base + 4 * v};
    for (unsigned i = 0; i < 4; ++i) square.addVertexAt(i, pts[i]);
    square.setClosed(true);
    auto check = [&](const ZcDbPolyline& poly) {
        const std::vector<ZcGePoint2d> got = corners(poly);
        ASSERT_EQ(got.size(), 4u);
        for (const ZcGePoint2d& p : pts) {
            bool found = false;
            for (const ZcGePoint2d& g : got) found = found || g.isEqualTo(p, ZcGeTol(1e-9, 1e-9));
            EXPECT_TRUE(found) << p.x << "," << p.y;
        }
    };
    ZcDbPolyline byAngle;
    ASSERT_EQ(tqutFindExtOfEntityUCS(&square, &byAngle, 30, 0, 0), Zcad::eOk);
    check(byAngle);
    ZcGeMatrix3d m;
    m.setCoordSystem(ZcGePoint3d(7, 7, 0), ZcGeVector3d(u.x, u.y, 0), ZcGeVector3d(v.x, v.y, 0),
                     ZcGeVector3d::kZAxis);
    ASSERT_EQ(zcedSetCurrentUCS(m), Zcad::eOk);
    ZcDbPolyline byUcs;
    ASSERT_EQ(tqutFindExtOfEntityUCS(&square, &byUcs, 0, 0, 0), Zcad::eOk);
    check(byUcs);
    EXPECT_EQ(tqutFindExtOfEntityUCS(nullptr, &byUcs, 0, 0, 0), Zcad::eNullObjectPointer);
}

// A lightweight polyline of the points, in model space, closed again.
ZcDbObjectId addPolyline(std::initializer_list<ZcGePoint2d> points, bool closed = false) {
    auto* poly = new ZcDbPolyline();
    unsigned i = 0;
    for (const ZcGePoint2d& p : points) poly->addVertexAt(i++, p);
    poly->setClosed(closed);
    ZcDbObjectId id;
    EXPECT_EQ(tqdbAppendEntityWithID(poly, id, 1), Zcad::eOk);
    poly->close();
    return id;
}

// Opens the polyline for write, asks for the closing point and checks that
// the polyline was released.
bool closeContour(ZcDbObjectId id, ZcGePoint3d& point) {
    ZcDbPolyline* poly = nullptr;
    EXPECT_EQ(zcdbOpenObject(poly, id, ZcDb::kForWrite), Zcad::eOk);
    const bool found = tqutCloseContour(poly, point);
    ZcDbPolyline* again = nullptr;
    EXPECT_EQ(zcdbOpenObject(again, id, ZcDb::kForWrite), Zcad::eOk) << "still open";
    if (again) again->close();
    return found;
}

TEST(CloseContour, TheLShapeClosesAtItsMissingCorner) {
    tqtesting::ScopedDocument doc;
    ZcGePoint3d point(-1, -1, -1);
    ASSERT_TRUE(closeContour(addPolyline({{0, 10}, {0, 0}, {10, 0}}), point));
    EXPECT_TRUE(point.isEqualTo(ZcGePoint3d(10, 10, 0))) << point.x << "," << point.y;
    // Walked the other way round it is the same corner.
    ASSERT_TRUE(closeContour(addPolyline({{10, 0}, {0, 0}, {0, 10}}), point));
    EXPECT_TRUE(point.isEqualTo(ZcGePoint3d(10, 10, 0))) << point.x << "," << point.y;
}

// The corner found keeps both closing legs off the polyline.
TEST(CloseContour, TheClosingLegsDoNotCrossThePolyline) {
    tqtesting::ScopedDocument doc;
    const ZcDbObjectId id = addPolyline({{0, 10}, {0, 0}, {10, 0}, {10, 4}, {4, 4}});
    ZcGePoint3d point;
    ASSERT_TRUE(closeContour(id, point));
    EXPECT_TRUE(point.isEqualTo(ZcGePoint3d(4, 10, 0))) << point.x << "," << point.y;
    {
        ZcDbPolyline* poly = nullptr;
        ASSERT_EQ(zcdbOpenObject(poly, id, ZcDb::kForRead), Zcad::eOk);
        for (const ZcGePoint3d& start : {ZcGePoint3d(0, 10, 0), ZcGePoint3d(4, 4, 0)}) {
            ZcDbLine leg(start, point);
            ZcGePoint3dArray hits;
            leg.intersectWith(poly, ZcDb::kOnBothOperands, hits);
            for (int i = 0; i < hits.length(); ++i)
                EXPECT_TRUE(hits[i].isEqualTo(start)) << hits[i].x << "," << hits[i].y;
        }
        poly->close();
    }
}

TEST(CloseContour, ClosedShortAndDegeneratePolylinesAreRefusedAndReleased) {
    tqtesting::ScopedDocument doc;
    ZcGePoint3d point(7, 7, 7);
    EXPECT_FALSE(closeContour(addPolyline({{0, 10}, {0, 0}, {10, 0}}, true), point));
    EXPECT_FALSE(closeContour(addPolyline({{0, 0}, {10, 0}}), point));
    EXPECT_FALSE(closeContour(addPolyline({{0, 0}, {10, 0}, {10, 10}, {0, 0}}), point));
    EXPECT_TRUE(point.isEqualTo(ZcGePoint3d(7, 7, 7)));
    EXPECT_FALSE(tqutCloseContour(nullptr, point));
}

}  // namespace
