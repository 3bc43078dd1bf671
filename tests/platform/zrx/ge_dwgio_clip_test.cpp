/*
 * Checks that geometry values survive being written to a drawing filer and read back, and that
 * clipping and arc splitting give the expected pieces. The round-trip tests write into one filer,
 * rewind it, and read into fresh objects in the order of writing. Other tests feed short or
 * mismatched streams and look at both the returned status and what is left in the target. The clip
 * tests use a square box from (0,0) to (10,10) and judge a result by its points, its condition
 * and, where asked for, its labels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbdxffiler.h"
#include "zrx/ge.h"

using std::numbers::pi;

namespace {
using P2 = ZcGePoint2d;
}

TEST(ZcGeDwgIO, ArraysAndCurvesRoundTrip) {
    ZcDbDwgFiler filer(ZcDb::kFileFiler);
    ZcGeDoubleArray stations{0.0, 12.5, 1e300};
    ZcGeIntArray steps{3, -1, 7};
    ZcGePoint3dArray pts{ZcGePoint3d(1, 2, 3), ZcGePoint3d(4, 5, 6)};
    // The third argument is the bulge, the tangent of a quarter of the swept angle, so tan(pi/8)
    // gives a sweep of pi/2 from (1,0) to (0,1).
    const ZcGeCircArc2d arc(P2(1, 0), P2(0, 1), std::tan(pi / 8));
    ASSERT_EQ(ZcGeDwgIO::outFields(&filer, stations), Zcad::eOk);
    ASSERT_EQ(ZcGeDwgIO::outFields(&filer, steps), Zcad::eOk);
    ASSERT_EQ(ZcGeDwgIO::outFields(&filer, pts), Zcad::eOk);
    ASSERT_EQ(ZcGeDwgIO::outFields(&filer, arc), Zcad::eOk);
    // Reading starts again at the first item, and the reads below must keep the order of the
    // writes because the values lie one after another in a single stream.
    filer.rewind();
    ZcGeDoubleArray s2;
    ZcGeIntArray i2;
    ZcGePoint3dArray p2;
    ZcGeCircArc2d a2;
    ASSERT_EQ(ZcGeDwgIO::inFields(&filer, s2), Zcad::eOk);
    ASSERT_EQ(ZcGeDwgIO::inFields(&filer, i2), Zcad::eOk);
    ASSERT_EQ(ZcGeDwgIO::inFields(&filer, p2), Zcad::eOk);
    ASSERT_EQ(ZcGeDwgIO::inFields(&filer, a2), Zcad::eOk);
    // The arrays are compared exactly, so even 1e300 has to come back without rounding; the arc's
    // points are compared within tolerance.
    EXPECT_EQ(s2, stations);
    EXPECT_EQ(i2, steps);
    EXPECT_EQ(p2, pts);
    EXPECT_TRUE(a2.center().isEqualTo(arc.center()));
    EXPECT_TRUE(a2.endPoint().isEqualTo(P2(0, 1)));
    EXPECT_EQ(a2.isClockWise(), arc.isClockWise());
}

TEST(ZcGeDwgIO, MatricesSegmentsBoxesAndPolylinesRoundTrip) {
    ZcDbDwgFiler filer(ZcDb::kFileFiler);
    ZcGeMatrix3d m3;
    // The entries are not symmetric, so swapped rows and columns would show: (0,1) is -0.25 but
    // (1,0) is 1.5. The bottom row is not 0 0 0 1 either, so a filer that kept just the affine
    // part would fail. The values are exact in binary, which allows the exact comparison below.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m3(r, c) = 1.5 * r - 0.25 * c + (r == c ? 2 : 0);
    ZcGeMatrix2d m2;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) m2(r, c) = r * 3 + c - 4.5;
    const ZcGeLineSeg2d seg2(P2(1, 2), P2(-3, 7.5));
    const ZcGeLineSeg3d seg3(ZcGePoint3d(1, 2, 3), ZcGePoint3d(4, -5, 6));
    // The corners are given out of order on purpose; the block sorts them per axis into (-2,-1)
    // and (5,8), which the checks on boxb expect.
    const ZcGeBoundBlock2d box(P2(5, -1), P2(-2, 8));
    const ZcGePolyline2d line2(ZcGePoint2dArray{P2(0, 0), P2(10, 0), P2(10, 5)});
    const ZcGePolyline3d line3(
        ZcGePoint3dArray{ZcGePoint3d(0, 0, 1), ZcGePoint3d(3, 4, 2), ZcGePoint3d(6, 0, 3)});
    ASSERT_EQ(ZcGeDwgIO::outFields(&filer, m3), Zcad::eOk);
    ASSERT_EQ(ZcGeDwgIO::outFields(&filer, m2), Zcad::eOk);
    ASSERT_EQ(ZcGeDwgIO::outFields(&filer, seg2), Zcad::eOk);
    ASSERT_EQ(ZcGeDwgIO::outFields(&filer, seg3), Zcad::eOk);
    ASSERT_EQ(ZcGeDwgIO::outFields(&filer, box), Zcad::eOk);
    ASSERT_EQ(ZcGeDwgIO::outFields(&filer, line2), Zcad::eOk);
    ASSERT_EQ(ZcGeDwgIO::outFields(&filer, line3), Zcad::eOk);
    filer.rewind();
    ZcGeMatrix3d m3b;
    ZcGeMatrix2d m2b;
    ZcGeLineSeg2d seg2b;
    ZcGeLineSeg3d seg3b;
    ZcGeBoundBlock2d boxb;
    ZcGePolyline2d line2b;
    ZcGePolyline3d line3b;
    ASSERT_EQ(ZcGeDwgIO::inFields(&filer, m3b), Zcad::eOk);
    ASSERT_EQ(ZcGeDwgIO::inFields(&filer, m2b), Zcad::eOk);
    ASSERT_EQ(ZcGeDwgIO::inFields(&filer, seg2b), Zcad::eOk);
    ASSERT_EQ(ZcGeDwgIO::inFields(&filer, seg3b), Zcad::eOk);
    ASSERT_EQ(ZcGeDwgIO::inFields(&filer, boxb), Zcad::eOk);
    ASSERT_EQ(ZcGeDwgIO::inFields(&filer, line2b), Zcad::eOk);
    ASSERT_EQ(ZcGeDwgIO::inFields(&filer, line3b), Zcad::eOk);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(m3b(r, c), m3(r, c)) << r << c;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(m2b(r, c), m2(r, c)) << r << c;
    EXPECT_TRUE(seg2b.startPoint().isEqualTo(seg2.startPoint()));
    EXPECT_TRUE(seg2b.endPoint().isEqualTo(seg2.endPoint()));
    EXPECT_TRUE(seg3b.startPoint().isEqualTo(seg3.startPoint()));
    EXPECT_TRUE(seg3b.endPoint().isEqualTo(seg3.endPoint()));
    EXPECT_TRUE(boxb.minPoint().isEqualTo(P2(-2, -1)));
    EXPECT_TRUE(boxb.maxPoint().isEqualTo(P2(5, 8)));
    // The count is asserted first because fitPointAt(2) needs three points to be there.
    ASSERT_EQ(line2b.numFitPoints(), 3);
    EXPECT_TRUE(line2b.fitPointAt(2).isEqualTo(P2(10, 5)));
    ASSERT_EQ(line3b.numFitPoints(), 3);
    EXPECT_TRUE(line3b.fitPointAt(1).isEqualTo(ZcGePoint3d(3, 4, 2)));
}

// For fixed-size values a failed read must change nothing, so a reader has to collect all parts
// before it assigns any of them. Arrays follow another rule, shown in the next test.
TEST(ZcGeDwgIO, ACutStreamLeavesTheValueAsItWas) {
    // Five of the sixteen matrix entries, one of the two segment ends.
    ZcDbDwgFiler filer(ZcDb::kFileFiler);
    for (int k = 0; k < 5; ++k) filer.writeDouble(9.0);
    filer.rewind();
    // The starting value is neither identity nor filled with 9.0, so both a reset and a partial
    // overwrite would be noticed.
    const ZcGeMatrix3d before = ZcGeMatrix3d::translation(ZcGeVector3d(1, 2, 3));
    ZcGeMatrix3d m = before;
    EXPECT_NE(ZcGeDwgIO::inFields(&filer, m), Zcad::eOk);
    EXPECT_EQ(m, before);

    ZcDbDwgFiler half(ZcDb::kFileFiler);
    // Only the start point is in the stream; if it were stored at once, read would begin at
    // (7,7,7) instead of (0,0,0).
    half.writePoint3d(ZcGePoint3d(7, 7, 7));
    half.rewind();
    const ZcGeLineSeg3d seg(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 1, 1));
    ZcGeLineSeg3d read = seg;
    EXPECT_NE(ZcGeDwgIO::inFields(&half, read), Zcad::eOk);
    EXPECT_TRUE(read.startPoint().isEqualTo(seg.startPoint()));
    EXPECT_TRUE(read.endPoint().isEqualTo(seg.endPoint()));

    ZcGePolyline2d line(ZcGePoint2dArray{P2(1, 1), P2(2, 2)});
    // A null filer has its own status, and the two points already in the line must remain.
    EXPECT_EQ(ZcGeDwgIO::inFields(nullptr, line), Zcad::eNullObjectPointer);
    EXPECT_EQ(line.numFitPoints(), 2);
}

// A failed array read leaves the target empty, not at its old content. The count comes first in
// the stream and has to be checked against what follows it.
TEST(ZcGeDwgIO, ACountLargerThanTheStreamIsRefused) {
    ZcDbDwgFiler filer(ZcDb::kFileFiler);
    filer.writeInt32(1000000);  // a count with nothing behind it
    filer.writeDouble(1.0);
    filer.rewind();
    // The array starts with one element so that isEmpty() below proves it was cleared.
    ZcGeDoubleArray out{5.0};
    EXPECT_NE(ZcGeDwgIO::inFields(&filer, out), Zcad::eOk);
    EXPECT_TRUE(out.isEmpty());
    ZcDbDwgFiler negative(ZcDb::kFileFiler);
    // A negative count must be refused as well, before it is used as a size.
    negative.writeInt32(-3);
    negative.rewind();
    EXPECT_NE(ZcGeDwgIO::inFields(&negative, out), Zcad::eOk);
    // A mismatched item stops the reader.
    ZcDbDwgFiler wrong(ZcDb::kFileFiler);
    // The count of 1 is plausible here, so the failure has to come from the kind of the item that
    // follows.
    wrong.writeInt32(1);
    wrong.writeInt32(7);  // an int where a point is expected
    wrong.rewind();
    ZcGePoint2dArray pts;
    EXPECT_NE(ZcGeDwgIO::inFields(&wrong, pts), Zcad::eOk);
    EXPECT_TRUE(pts.isEmpty());
}

TEST(ZcGeClipBoundary2d, PolylineRunsAndLabels) {
    const ZcGeClipBoundary2d box(P2(0, 0), P2(10, 10));
    // In, out and back in: two runs.
    const ZcGePoint2dArray raw{P2(5, 5), P2(15, 5), P2(15, 8), P2(5, 8)};
    ZcGePoint2dArray clipped;
    ZcGe::ClipCondition cond = ZcGe::kInvalid;
    ZcGeIntArray labels;
    ASSERT_EQ(box.clipPolyline(raw, clipped, cond, &labels), ZcGe::eOk);
    EXPECT_EQ(cond, ZcGe::kSegmentsIntersect);
    // The path crosses x = 10 at y = 5 on the way out and at y = 8 on the way back. Both runs lie
    // in one flat array, so (10,5) to (10,8) is a gap and not a piece of the path; only the labels
    // tell the two apart.
    const ZcGePoint2dArray expected{P2(5, 5), P2(10, 5), P2(10, 8), P2(5, 8)};
    ASSERT_EQ(clipped.length(), expected.length());
    for (int i = 0; i < expected.length(); ++i) EXPECT_TRUE(clipped[i].isEqualTo(expected[i])) << i;
    // Runs start where a label is set; the second run enters through edge 1 (x = 10).
    ASSERT_EQ(labels.length(), 4);
    // The first run begins inside the box and not on an edge, so any non-negative label is
    // accepted as its start mark.
    EXPECT_GE(labels[0], 0);
    EXPECT_EQ(labels[1], -1);
    EXPECT_EQ(labels[2], 1);
    EXPECT_EQ(labels[3], -1);
}

TEST(ZcGeClipBoundary2d, ConditionsForInsideOutsideAndInvalid) {
    const ZcGeClipBoundary2d box(P2(0, 0), P2(10, 10));
    ZcGePoint2dArray clipped;
    ZcGe::ClipCondition cond;
    box.clipPolyline(ZcGePoint2dArray{P2(1, 1), P2(9, 9)}, clipped, cond);
    EXPECT_EQ(cond, ZcGe::kAllSegmentsInside);
    box.clipPolyline(ZcGePoint2dArray{P2(20, 20), P2(30, 20)}, clipped, cond);
    EXPECT_EQ(cond, ZcGe::kAllSegmentsOutsideZeroWinds);
    EXPECT_TRUE(clipped.isEmpty());
    // A closed loop around the box winds once.
    box.clipPolyline(ZcGePoint2dArray{P2(-5, -5), P2(15, -5), P2(15, 15), P2(-5, 15), P2(-5, -5)},
                     clipped, cond);
    // No segment touches the box here either, as with the line before; the winding of the loop
    // around the box is what separates the two outside conditions.
    EXPECT_EQ(cond, ZcGe::kAllSegmentsOutsideOddWinds);
    // The boundary turns the wrong way at (5,2), so it is not convex and the clip is refused.
    ZcGeClipBoundary2d concave(ZcGePoint2dArray{P2(0, 0), P2(10, 0), P2(5, 2), P2(5, 10)});
    EXPECT_EQ(concave.clipPolyline(ZcGePoint2dArray{P2(1, 1), P2(2, 2)}, clipped, cond),
              ZcGe::eInvalidClipBoundary);
    // cond still held the result of the previous call, so this also shows that a refused clip
    // overwrites it.
    EXPECT_EQ(cond, ZcGe::kInvalid);
}

TEST(ZcGeClipBoundary2d, PolygonClipKeepsTheOverlap) {
    const ZcGeClipBoundary2d box(P2(0, 0), P2(10, 10));
    ZcGePoint2dArray clipped;
    ZcGe::ClipCondition cond;
    ZcGeIntArray labels;
    box.clipPolygon(ZcGePoint2dArray{P2(5, 5), P2(15, 5), P2(15, 15), P2(5, 15)}, clipped, cond,
                    &labels);
    EXPECT_EQ(cond, ZcGe::kSegmentsIntersect);
    // Shoelace sum, twice the signed area. It does not depend on which vertex comes first, and the
    // modulo joins the last vertex to the first. The overlap runs from (5,5) to (10,10), so its
    // area is 25, positive only if the result runs counterclockwise.
    double area2 = 0;
    for (int i = 0; i < clipped.length(); ++i)
        area2 += clipped[i].asVector().crossProduct(clipped[(i + 1) % clipped.length()].asVector());
    EXPECT_NEAR(area2 / 2, 25.0, 1e-9);
}

TEST(ZcGeCircArc2d, SplitCurvesOnEitherSideOfAParameter) {
    const ZcGeCircArc2d arc(P2(0, 0), 2.0, 0.0, pi);
    ZcGeCurve2d *a = nullptr, *b = nullptr;
    arc.getSplitCurves(pi / 3, a, b);
    ASSERT_TRUE(a && b);
    // The half circle of radius 2 is 2*pi long; the cut at pi/3 gives 2*pi/3 and 4*pi/3.
    EXPECT_NEAR(a->length() + b->length(), 2 * pi, 1e-12);
    EXPECT_TRUE(static_cast<ZcGeCircArc2d*>(a)->endPoint().isEqualTo(
        static_cast<ZcGeCircArc2d*>(b)->startPoint()));
    // The pieces belong to the caller, who has to delete them.
    delete a;
    delete b;
    // Nothing lies before the start parameter, so the first piece comes back null and only b is
    // left to delete.
    arc.getSplitCurves(0.0, a, b);
    EXPECT_EQ(a, nullptr);
    ASSERT_NE(b, nullptr);
    delete b;
}

TEST(ZcGeDxfIO, DoubleArraysRoundTripAndBadGroupsStopTheReader) {
    ZcDbDxfFiler filer(ZcDb::kFileFiler);
    const ZcGeDoubleArray stations{1.5, -2.25, 100.0};
    ASSERT_EQ(ZcGeDxfIO::outFields(&filer, stations), Zcad::eOk);
    // Four items for three values: the count under group 90, then one group 40 for each value.
    ASSERT_EQ(filer.items().size(), 4u);
    EXPECT_EQ(filer.items()[0].code, 90);
    EXPECT_EQ(filer.items()[1].code, 40);
    filer.rewind();
    ZcGeDoubleArray back;
    ASSERT_EQ(ZcGeDxfIO::inFields(&filer, back), Zcad::eOk);
    EXPECT_EQ(back, stations);
    // The count promises two doubles but a string follows the first. back still holds three values
    // from the good read, so finding it empty proves the clearing.
    ZcDbDxfFiler bad(ZcDb::kFileFiler);
    bad.writeInt32(90, 2);
    bad.writeDouble(40, 1.0);
    bad.writeString(1, L"not a number");
    bad.rewind();
    EXPECT_NE(ZcGeDxfIO::inFields(&bad, back), Zcad::eOk);
    EXPECT_TRUE(back.isEmpty());
    EXPECT_NE(bad.errorMessage().find(L"40"), std::wstring::npos);
    ZcDbDxfFiler tooMany(ZcDb::kFileFiler);
    tooMany.writeInt32(90, 1000);
    tooMany.rewind();
    EXPECT_NE(ZcGeDxfIO::inFields(&tooMany, back), Zcad::eOk);
}
