// The region: made from closed polylines and circles, its area and
// perimeter with arcs exact, its drawing and its filing.
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <vector>

#include "headless/recordingworlddraw.h"
#include "zrx/db.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

constexpr double kRegionPi = 3.14159265358979323846;

// Owns what createFromCurves made.
struct MadeRegions {
    ZcDbVoidPtrArray items;
    ~MadeRegions() {
        // Deleting through void* is undefined behaviour, so each element gets its type back first;
        // the array must therefore hold nothing but regions.
        for (void* r : items) delete static_cast<ZcDbRegion*>(r);
    }
    ZcDbRegion* at(int i) { return static_cast<ZcDbRegion*>(items[i]); }
};

TEST(ZcDbRegion, OneRegionForEachClosedPolylineOrCircle) {
    ZcDbPolyline closed;
    closed.addVertexAt(0, ZcGePoint2d(0, 0));
    closed.addVertexAt(1, ZcGePoint2d(4, 0), 1.0);  // half circle of radius 1.5 out
    closed.addVertexAt(2, ZcGePoint2d(4, 3));
    closed.addVertexAt(3, ZcGePoint2d(0, 3));
    closed.setClosed(true);
    // The polyline's elevation of 2 differs from the circle's 1, so each region's elevation shows
    // which curve it came from.
    closed.setElevation(2);
    ZcDbPolyline open;
    open.addVertexAt(0, ZcGePoint2d(0, 0));
    open.addVertexAt(1, ZcGePoint2d(5, 0));
    open.addVertexAt(2, ZcGePoint2d(5, 5));
    ZcDbCircle circle(ZcGePoint3d(10, 10, 1), ZcGeVector3d::kZAxis, 2);
    ZcDbLine line(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 1, 0));

    // Closed and open curves alternate on purpose: the open polyline and the line are passed over
    // without failing the call, and the two regions keep the order of their curves, polyline at 0
    // and circle at 1.
    ZcDbVoidPtrArray curves;
    curves.append(&closed);
    curves.append(&open);
    curves.append(&circle);
    curves.append(&line);
    MadeRegions made;
    ASSERT_EQ(ZcDbRegion::createFromCurves(curves, made.items), Zcad::eOk);
    ASSERT_EQ(made.items.length(), 2);

    ZcDbRegion* first = made.at(0);
    EXPECT_EQ(first->isA(), ZcDbRegion::desc());
    EXPECT_EQ(first->numLoops(), 1);
    EXPECT_EQ(first->elevation(), 2);
    double area = 0, perimeter = 0;
    ASSERT_EQ(first->getArea(area), Zcad::eOk);
    ASSERT_EQ(first->getPerimeter(perimeter), Zcad::eOk);
    // The 4 by 3 rectangle gives 12 and the half disc on its right side adds about 3.534, so
    // 15.534 in all.
    EXPECT_NEAR(area, 12 + kRegionPi * 1.5 * 1.5 / 2, 1e-9);
    // Three straight sides give 11; the arc of about 4.712 replaces the fourth side, whose chord
    // of 3 is not counted.
    EXPECT_NEAR(perimeter, 4 + 3 + 4 + kRegionPi * 1.5, 1e-9);

    ZcDbRegion* disc = made.at(1);
    ASSERT_EQ(disc->getArea(area), Zcad::eOk);
    ASSERT_EQ(disc->getPerimeter(perimeter), Zcad::eOk);
    EXPECT_NEAR(area, kRegionPi * 4, 1e-9);
    EXPECT_NEAR(perimeter, kRegionPi * 4, 1e-9);
    EXPECT_EQ(disc->elevation(), 1);

    // Nothing closed makes nothing.
    ZcDbVoidPtrArray openOnly;
    openOnly.append(&open);
    openOnly.append(&line);
    MadeRegions none;
    EXPECT_EQ(ZcDbRegion::createFromCurves(openOnly, none.items), Zcad::eInvalidInput);
    EXPECT_EQ(none.items.length(), 0);
}

TEST(ZcDbRegion, DrawsItsOutlineAndFiles) {
    ZcDbCircle circle(ZcGePoint3d(0, 0, 3), ZcGeVector3d::kZAxis, 1);
    ZcDbVoidPtrArray curves;
    curves.append(&circle);
    MadeRegions made;
    ASSERT_EQ(ZcDbRegion::createFromCurves(curves, made.items), Zcad::eOk);
    tqheadless::RecordingWorldDraw draw;
    draw.drawEntity(made.at(0));
    auto outlines = draw.ofKind(tqheadless::RecordedPrimitive::Kind::kPolyline);
    ASSERT_EQ(outlines.size(), 1u);
    // The distance is taken in space from the centre at z = 3, so an outline drawn at z = 0 would
    // fail with about 3.162 instead of 1.
    for (const ZcGePoint3d& p : outlines[0].points)
        EXPECT_NEAR(p.distanceTo(ZcGePoint3d(0, 0, 3)), 1.0, 1e-9);

    ZcDbDwgFiler filer(ZcDb::kFileFiler);
    ASSERT_EQ(made.at(0)->dwgOutFields(&filer), Zcad::eOk);
    // One filer both writes and reads here, so it has to go back to its start before the read.
    filer.rewind();
    ZcDbRegion back;
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    double area = 0;
    back.getArea(area);
    EXPECT_NEAR(area, kRegionPi, 1e-9);
    EXPECT_EQ(back.elevation(), 3);

    std::vector<std::uint8_t> cut = filer.bytes();
    // One missing byte is enough to make the read fail, and the region must then still be empty
    // rather than half filled.
    cut.pop_back();
    ZcDbDwgFiler damaged(ZcDb::kFileFiler);
    damaged.setBytes(cut);
    ZcDbRegion untouched;
    EXPECT_NE(untouched.dwgInFields(&damaged), Zcad::eOk);
    EXPECT_EQ(untouched.numLoops(), 0);
}

}  // namespace
