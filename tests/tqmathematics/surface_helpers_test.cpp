// TqUtMathematics: finding points, duplicates, feet of perpendiculars,
// ordering and centres of mass.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tqmathematics/tqutmathematics.h"

namespace {

TEST(SurfaceHelpers, RemovingDuplicatesJudgesCoincidenceInPlan) {
    // The first two points are 5 apart in height but share x and y, so the second goes and the
    // earlier one stays. The count is the number removed, 1, not the number left, 2.
    ZcArray<ZcGePoint3d> pts{{0, 0, 0}, {0, 0, 5}, {1, 0, 0}};
    int count = -1;
    ASSERT_EQ(TqUtMathematics::removeDuplicatesPoints3D(pts, count, 0.001), 1);
    ASSERT_EQ(pts.length(), 2);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(pts[0], ZcGePoint3d(0, 0, 0));
    EXPECT_EQ(pts[1], ZcGePoint3d(1, 0, 0));
    // The equal points are not neighbours here, so comparing each point with just the one before
    // it would not be enough. The third lies 0.0005 from the first, inside the tolerance of 0.001.
    ZcArray<ZcGePoint2d> flat{{0, 0}, {3, 3}, {0, 0.0005}, {3, 3}};
    ASSERT_EQ(TqUtMathematics::removeDuplicatesPoints2D(flat, count, 0.001), 1);
    EXPECT_EQ(flat.length(), 2);
}

TEST(SurfaceHelpers, MarksNameTheLaterPointOfAGroup) {
    ZcArray<ZcGePoint2d> pts{{0, 0}, {5, 5}, {0, 0}};
    // The array starts empty; the call gives it one entry per point, 0 for those that stay.
    ZcArray<int> marks;
    int count = -1;
    ASSERT_EQ(TqUtMathematics::markDuplicatesPoints2D(pts, marks, count, 1, 1e-9), 1);
    ASSERT_EQ(marks.length(), 3);
    EXPECT_EQ(marks[0], 0);
    EXPECT_EQ(marks[1], 0);
    EXPECT_EQ(marks[2], 1);
    EXPECT_EQ(count, 1);
    // The mark is the caller's choice, here 7, and the marks of the call before are overwritten.
    // The removing overload must be given the same number, as it drops the points that carry it.
    ZcArray<ZcGePoint3d> p3{{0, 0, 0}, {0, 0, 9}, {1, 1, 1}};
    ASSERT_EQ(TqUtMathematics::markDuplicatesPoints3D(p3, marks, count, 7, 1e-9), 1);
    EXPECT_EQ(marks[1], 7);
    ASSERT_EQ(TqUtMathematics::removeDuplicatesPoints3D(p3, marks, 7), 1);
    EXPECT_EQ(p3.length(), 2);
}

TEST(SurfaceHelpers, ASinglePointIsLeftAlone) {
    ZcArray<ZcGePoint3d> one{{1, 2, 3}};
    // The lone point even carries the mark asked for below, yet it is kept: with fewer than two
    // points the routines answer 0 and leave their outputs as they were.
    ZcArray<int> marks{4};
    int count = 42;
    EXPECT_EQ(TqUtMathematics::removeDuplicatesPoints3D(one, count, 1.0), 0);
    EXPECT_EQ(TqUtMathematics::markDuplicatesPoints3D(one, marks, count, 1, 1.0), 0);
    EXPECT_EQ(TqUtMathematics::removeDuplicatesPoints3D(one, marks, 4), 0);
    EXPECT_EQ(one.length(), 1);
    EXPECT_EQ(marks.length(), 1);
    EXPECT_EQ(count, 42);
}

TEST(SurfaceHelpers, FindPointGivesTheNumberOfTheMatch) {
    // Points 2 and 3 share x and y, so height decides. For a height of 9, point 2 is 8 away,
    // beyond the height tolerance of 0.5, and point 3 matches.
    ZcArray<ZcGePoint3d> pts{{5, 5, 0}, {1, 1, 1}, {1, 1, 9}, {7, 2, 0}};
    int index = -5;
    ASSERT_EQ(TqUtMathematics::findPoint(pts, ZcGePoint3d(1.00001, 1, 9), index, 0.001, 0.5), 1);
    EXPECT_EQ(index, 3);  // 1-based, the point whose z matches too
    // Finding nothing still answers 1, with index 0. An empty array answers 0 and leaves the index
    // alone, so callers must check both.
    ASSERT_EQ(TqUtMathematics::findPoint(pts, ZcGePoint3d(3, 3, 0), index, 0.001, 0.5), 1);
    EXPECT_EQ(index, 0);  // none
    ZcArray<ZcGePoint2d> p2{{0, 0}, {2, 2}};
    ASSERT_EQ(TqUtMathematics::findPoint(p2, ZcGePoint2d(2, 2.0001), index, 0.001), 1);
    EXPECT_EQ(index, 2);
    ZcArray<ZcGePoint2d> empty;
    index = 99;
    EXPECT_EQ(TqUtMathematics::findPoint(empty, ZcGePoint2d(0, 0), index, 1.0), 0);
    EXPECT_EQ(index, 99);
}

TEST(SurfaceHelpers, NormalPointOnASegmentHasItsSide) {
    ZcGeLineSeg2d seg(ZcGePoint2d(0, 0), ZcGePoint2d(10, 0));
    ZcGePoint2d foot(-1, -1);
    double offset = 0;
    ASSERT_EQ(TqUtMathematics::getNormalPoint(seg, ZcGePoint2d(3, -4), foot, offset), 1);
    EXPECT_EQ(foot, ZcGePoint2d(3, 0));
    EXPECT_DOUBLE_EQ(offset, 4) << "right of the direction is positive";
    ASSERT_EQ(TqUtMathematics::getNormalPoint(seg, ZcGePoint2d(3, 4), foot, offset), 1);
    EXPECT_DOUBLE_EQ(offset, -4);
    ZcGePoint2d kept(-1, -1);
    // The tests ask for anything but 1, so no particular failure code is fixed here.
    EXPECT_NE(TqUtMathematics::getNormalPoint(seg, ZcGePoint2d(12, 1), kept, offset), 1);
    EXPECT_EQ(kept, ZcGePoint2d(-1, -1)) << "no foot beyond the end";
    EXPECT_NE(TqUtMathematics::getNormalPoint(seg, ZcGePoint2d(-0.001, 1), kept, offset), 1)
        << "nor a millimetre before the start";
}

// A point square to an end of the segment, a metre to its side, whose
// place along it comes out a rounding before the start (-8e-18 of its
// length): its foot is the start, as it is for the points 2 and 3.5 m out,
// whose roundings fall the other way.
TEST(SurfaceHelpers, NormalPointSquareToAnEndIsOnTheSegment) {
    // The slack at the ends has two bounds: -8e-18 of the length must pass here, while the test
    // above refuses 0.001 before the start of a segment of 10, which is 1e-4 of its length.
    const ZcGeLineSeg2d seg(ZcGePoint2d(-10, 20), ZcGePoint2d(55, 55));
    const ZcGeVector2d along = (seg.endPoint() - seg.startPoint()).normal();
    // The direction turned a quarter clockwise: (1, 0) gives (0, -1). A positive step therefore
    // lies on the side where the offset is positive.
    const ZcGeVector2d right(along.y, -along.x);
    for (double out : {1.0, 2.0, 3.5, -1.0}) {
        SCOPED_TRACE(out);
        ZcGePoint2d foot(0, 0);
        double offset = 0;
        ASSERT_EQ(
            TqUtMathematics::getNormalPoint(seg, seg.startPoint() + right * out, foot, offset), 1);
        EXPECT_LT(foot.distanceTo(seg.startPoint()), 1e-9);
        EXPECT_NEAR(offset, out, 1e-9);
        ASSERT_EQ(TqUtMathematics::getNormalPoint(seg, seg.endPoint() + right * out, foot, offset),
                  1);
        EXPECT_LT(foot.distanceTo(seg.endPoint()), 1e-9);
    }
}

TEST(SurfaceHelpers, NormalPointOnArcsOfBothTurnings) {
    // A quarter circle of radius 10 about the origin, from (10,0) to (0,10).
    ZcGeCircArc2d ccw(ZcGePoint2d(0, 0), 10, 0, std::numbers::pi / 2);
    ZcGePoint2d foot;
    double offset = 0;
    // The point lies at 45 degrees, 16.97 from the centre, so the offset is about 6.97.
    ASSERT_EQ(TqUtMathematics::getNormalPoint(ccw, ZcGePoint2d(12, 12), foot, offset), 1);
    EXPECT_NEAR(foot.x, 10 / std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(foot.y, 10 / std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(offset, std::hypot(12, 12) - 10, 1e-12)
        << "outside is right of a counter-clockwise arc";
    // The same circle travelled clockwise: the centre is on the right.
    ZcGeCircArc2d cw(ZcGePoint2d(0, 0), 10, 0, std::numbers::pi / 2, ZcGeVector2d::kXAxis, true);
    // Scaling about the origin, which is the centre, puts the point at 12, 2 outside the circle.
    // Outside is left of a clockwise arc, hence -2. Starting from the arc's own midpoint keeps the
    // foot within its sweep.
    ASSERT_EQ(TqUtMathematics::getNormalPoint(cw, cw.evalPoint(0.5) * 1.2, foot, offset), 1);
    EXPECT_NEAR(foot.distanceTo(ZcGePoint2d(0, 0)), 10, 1e-12);
    EXPECT_NEAR(offset, -2, 1e-12);
    EXPECT_TRUE(cw.isOn(foot));
    // This point's direction, 225 degrees, is outside the quarter from 0 to 90, so there is no
    // foot.
    ZcGePoint2d off(-3, -3);
    EXPECT_NE(TqUtMathematics::getNormalPoint(ccw, ZcGePoint2d(-5, -5), off, offset), 1);
}

TEST(SurfaceHelpers, SortPolylineOrdersByDistanceFromTheBase) {
    // The last two points are 0.0001 apart, within the tolerance of 0.01, so four points become
    // three and the distance kept is 3.
    ZcArray<ZcGePoint2d> pts{{5, 0}, {1, 0}, {3, 0}, {3.0001, 0}};
    ZcArray<int> values{50, 10, 30, 31};
    ZcArray<ZcGePoint2d> out;
    ZcArray<double> dist;
    ASSERT_EQ(TqUtMathematics::sortPolyline(pts, values, ZcGePoint3d(0, 0, 0), out, dist, 0.01), 1);
    ASSERT_EQ(out.length(), 3);
    EXPECT_EQ(out[0], ZcGePoint2d(1, 0));
    EXPECT_EQ(out[2], ZcGePoint2d(5, 0));
    EXPECT_DOUBLE_EQ(dist[1], 3);
    ZcArray<ZcGePoint2d> none;
    EXPECT_EQ(TqUtMathematics::sortPolyline(none, values, ZcGePoint3d(0, 0, 0), out, dist, 0), 0);
    EXPECT_EQ(out.length(), 3) << "outputs untouched";
    // Each point needs its own value; one value for four points is refused.
    ZcArray<int> tooFew{1};
    EXPECT_EQ(TqUtMathematics::sortPolyline(pts, tooFew, ZcGePoint3d(0, 0, 0), out, dist, 0), 0);
}

TEST(SurfaceHelpers, CentreOfMassIgnoresTheClosingPoint) {
    // Counting the repeated corner in a plain mean would pull the centre to 8 / 5 = 1.6.
    ZcArray<ZcGePoint2d> open{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    ZcArray<ZcGePoint2d> closed = open;
    closed.append(ZcGePoint2d(0, 0));
    EXPECT_EQ(TqUtMathematics::getCoordinatesCentreMass(open), ZcGePoint2d(2, 2));
    EXPECT_EQ(TqUtMathematics::getCoordinatesCentreMass(closed), ZcGePoint2d(2, 2));
    // An L shape: the centre of mass is not the mean of the vertices.
    ZcArray<ZcGePoint3d> ell{{0, 0, 1}, {2, 0, 1}, {2, 1, 1}, {1, 1, 1}, {1, 2, 1}, {0, 2, 1}};
    ZcGePoint2d c = TqUtMathematics::getCoordinatesCentreMass(ell);
    EXPECT_NEAR(c.x, 5.0 / 6, 1e-12);
    EXPECT_NEAR(c.y, 5.0 / 6, 1e-12);
    ZcArray<ZcGePoint2d> one{{1, 1}};
    EXPECT_EQ(TqUtMathematics::getCoordinatesCentreMass(one), ZcGePoint2d(-1e20, -1e20));
}

}  // namespace
