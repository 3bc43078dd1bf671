// The hatch: loops with bulges, removing loops and evaluating again, solid
// fill drawn as filled polygons, transforms and filing.
#include <cmath>
#include <memory>

#include "testing/recordingworlddraw.h"
#include "zrx/db.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

ZcGePoint2dArray square(double x0, double y0, double size) {
    return {ZcGePoint2d(x0, y0), ZcGePoint2d(x0 + size, y0), ZcGePoint2d(x0 + size, y0 + size),
            ZcGePoint2d(x0, y0 + size)};
}

TEST(ZcDbHatch, KeepsLoopsAndRefusesBadOnes) {
    ZcDbHatch hatch;
    EXPECT_TRUE(hatch.isSolidFill());
    EXPECT_EQ(hatch.evaluateHatch(), Zcad::eInvalidInput);
    EXPECT_EQ(hatch.appendLoop(ZcDbHatch::kPolyline, {ZcGePoint2d(0, 0)}, {}), Zcad::eInvalidInput);
    EXPECT_EQ(hatch.appendLoop(ZcDbHatch::kPolyline,
                               {ZcGePoint2d(0, 0), ZcGePoint2d(std::nan(""), 0)}, {}),
              Zcad::eInvalidInput);
    // A closing vertex equal to the first is dropped.
    ZcGePoint2dArray closed = square(0, 0, 2);
    closed.append(ZcGePoint2d(0, 0));
    ASSERT_EQ(hatch.appendLoop(ZcDbHatch::kPolyline, closed, {0.5}), Zcad::eOk);
    ASSERT_EQ(hatch.appendLoop(ZcDbHatch::kPolyline, square(5, 5, 1), {}), Zcad::eOk);
    ASSERT_EQ(hatch.numLoops(), 2);
    std::int32_t type = 0;
    ZcGePoint2dArray v;
    ZcGeDoubleArray b;
    ASSERT_EQ(hatch.getLoopAt(0, type, v, b), Zcad::eOk);
    EXPECT_EQ(v.length(), 4);
    const ZcGeDoubleArray bulges{0.5, 0, 0, 0};
    EXPECT_EQ(b, bulges);
    EXPECT_EQ(hatch.getLoopAt(2, type, v, b), Zcad::eInvalidIndex);
    EXPECT_EQ(hatch.setPattern(ZcDbHatch::kPreDefined, L""), Zcad::eInvalidInput);
    EXPECT_EQ(hatch.setPattern(ZcDbHatch::kPreDefined, L"solid"), Zcad::eOk);
    EXPECT_TRUE(hatch.isSolidFill());
    EXPECT_EQ(hatch.setPattern(ZcDbHatch::kPreDefined, L"ANSI31"), Zcad::eOk);
    EXPECT_FALSE(hatch.isSolidFill());
}

TEST(ZcDbHatch, RemovingALoopAndEvaluatingAgain) {
    ZcDbHatch hatch;
    hatch.appendLoop(ZcDbHatch::kPolyline, square(0, 0, 2), {});
    hatch.appendLoop(ZcDbHatch::kPolyline, square(5, 5, 1), {});
    ASSERT_EQ(hatch.evaluateHatch(), Zcad::eOk);
    EXPECT_EQ(hatch.evaluatedLoops().size(), 2u);
    EXPECT_EQ(hatch.removeLoopAt(5), Zcad::eInvalidIndex);
    ASSERT_EQ(hatch.removeLoopAt(0), Zcad::eOk);
    ASSERT_EQ(hatch.evaluateHatch(), Zcad::eOk);
    ASSERT_EQ(hatch.evaluatedLoops().size(), 1u);
    EXPECT_TRUE(hatch.evaluatedLoops()[0][0].isEqualTo(ZcGePoint3d(5, 5, 0)));
}

TEST(ZcDbHatch, ABulgedLoopIsEvaluatedAlongItsArc) {
    ZcDbHatch hatch;
    // A disc of radius 1 about (1,0) as two half circles.
    hatch.appendLoop(ZcDbHatch::kPolyline, {ZcGePoint2d(0, 0), ZcGePoint2d(2, 0)}, {1.0, 1.0});
    hatch.setElevation(3.0);
    ASSERT_EQ(hatch.evaluateHatch(), Zcad::eOk);
    const ZcGePoint3dArray& outline = hatch.evaluatedLoops()[0];
    ASSERT_GT(outline.length(), 8);
    bool below = false, above = false;
    for (const ZcGePoint3d& p : outline) {
        EXPECT_NEAR(p.distanceTo(ZcGePoint3d(1, 0, 3)), 1.0, 1e-9);
        below = below || p.y < -0.5;
        above = above || p.y > 0.5;
    }
    EXPECT_TRUE(below && above);
}

TEST(ZcDbHatch, SolidFillIsDrawnAsFilledPolygons) {
    ZcDbHatch hatch;
    hatch.appendLoop(ZcDbHatch::kPolyline, square(0, 0, 2), {});
    hatch.evaluateHatch();
    tqtesting::RecordingWorldDraw draw;
    draw.drawEntity(&hatch);
    auto polygons = draw.ofKind(tqtesting::RecordedPrimitive::Kind::kPolygon);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].traits.fillType, kZcGiFillAlways);
}

TEST(ZcDbHatch, MovesWithATransformAndFiles) {
    ZcDbHatch hatch;
    hatch.appendLoop(ZcDbHatch::kPolyline, square(0, 0, 2), {0.25});
    ASSERT_EQ(hatch.transformBy(ZcGeMatrix3d::translation(ZcGeVector3d(10, 0, 4))), Zcad::eOk);
    EXPECT_EQ(hatch.elevation(), 4.0);
    std::int32_t type = 0;
    ZcGePoint2dArray v;
    ZcGeDoubleArray b;
    hatch.getLoopAt(0, type, v, b);
    EXPECT_TRUE(v[0].isEqualTo(ZcGePoint2d(10, 0)));
    hatch.transformBy(
        ZcGeMatrix3d::mirroring(ZcGePlane(ZcGePoint3d(0, 0, 0), ZcGeVector3d::kXAxis)));
    hatch.getLoopAt(0, type, v, b);
    EXPECT_EQ(b[0], -0.25);

    ZcDbDwgFiler filer(ZcDb::kFileFiler);
    ASSERT_EQ(hatch.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    ZcDbHatch back;
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    ZcGePoint2dArray v2;
    ZcGeDoubleArray b2;
    back.getLoopAt(0, type, v2, b2);
    EXPECT_EQ(v2, v);
    EXPECT_EQ(b2, b);
    EXPECT_EQ(back.elevation(), hatch.elevation());

    std::vector<std::uint8_t> cut = filer.bytes();
    cut.pop_back();
    ZcDbDwgFiler damaged(ZcDb::kFileFiler);
    damaged.setBytes(cut);
    ZcDbHatch none;
    EXPECT_NE(none.dwgInFields(&damaged), Zcad::eOk);
    EXPECT_EQ(none.numLoops(), 0);
}

}  // namespace
