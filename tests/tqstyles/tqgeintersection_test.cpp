// Crossings of a point list with host lines, arcs, circles and polylines.
#include "tqstyles/tqgeintersection.h"

#include <gtest/gtest.h>

#include <cmath>

#include "zrx/db/zdb2dpolyline.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbpolyline.h"

namespace {

// Keeps the given order, since each pair of neighbouring points is one segment of the list that
// the tests cross.
ZcGePoint3dArray pointList(std::initializer_list<ZcGePoint3d> points) {
    ZcGePoint3dArray list;
    for (const ZcGePoint3d& p : points) list.append(p);
    return list;
}

// Fits crossings worked out between straight pieces. The tests on bulged arcs and splines use
// wider tolerances of 1e-7 and 1e-3.
const ZcGeTol kNear(1e-9, 1e-9);

// One point or none makes no segment, and even extending both operands does not turn a single
// point into a line. The answer is still eOk with nothing added, so a caller can't tell a short
// list from a plain miss by the status.
TEST(Intersections, TooFewPointsFindNothing) {
    ZcGePoint3dArray result;
    const ZcDbLine line(ZcGePoint3d(0, -5, 0), ZcGePoint3d(0, 5, 0));
    EXPECT_EQ(TqGeIntersection::intLine(pointList({ZcGePoint3d(0, 0, 0)}), &line, ZcDb::kExtendBoth,
                                        nullptr, result),
              Zcad::eOk);
    EXPECT_EQ(TqGeIntersection::intLine(ZcGePoint3dArray(), &line, ZcDb::kOnBothOperands, nullptr,
                                        result),
              Zcad::eOk);
    EXPECT_TRUE(result.isEmpty());
}

TEST(Intersections, LinesBySegmentOrExtendedAndInProjection) {
    const ZcGePoint3dArray list = pointList({ZcGePoint3d(-10, 0, 0), ZcGePoint3d(10, 0, 0)});
    // The line stops at y = 1, one unit above the list. It misses on its own length and meets the
    // list at (3, 0) once it is extended as the argument.
    const ZcDbLine shortLine(ZcGePoint3d(3, 1, 0), ZcGePoint3d(3, 5, 0));
    ZcGePoint3dArray result;
    TqGeIntersection::intLine(list, &shortLine, ZcDb::kOnBothOperands, nullptr, result);
    EXPECT_TRUE(result.isEmpty());
    TqGeIntersection::intLine(list, &shortLine, ZcDb::kExtendArg, nullptr, result);
    ASSERT_EQ(result.length(), 1);
    EXPECT_TRUE(result[0].isEqualTo(ZcGePoint3d(3, 0, 0), kNear));
    // A line above the list crosses it only in plan.
    result.setLogicalLength(0);
    // At z = 7 the line shares no point with the list in space. Projected along the plane's normal
    // the two cross at x = -2, and the point reported has z = 0, the list's height rather than the
    // line's.
    const ZcDbLine above(ZcGePoint3d(-2, -5, 7), ZcGePoint3d(-2, 5, 7));
    TqGeIntersection::intLine(list, &above, ZcDb::kOnBothOperands, nullptr, result);
    EXPECT_TRUE(result.isEmpty());
    const ZcGePlane ground(ZcGePoint3d(0, 0, 0), ZcGeVector3d::kZAxis);
    TqGeIntersection::intLine(list, &above, ZcDb::kOnBothOperands, &ground, result);
    ASSERT_EQ(result.length(), 1);
    EXPECT_TRUE(result[0].isEqualTo(ZcGePoint3d(-2, 0, 0), kNear)) << "on the list's segment";
    // An infinite line.
    result.setLogicalLength(0);
    // This form takes no extend mode: the line has no ends, so it reaches y = 0 although its base
    // point lies 100 above. The list still limits the result to its own segment.
    TqGeIntersection::intLine(list, ZcGeLine3d(ZcGePoint3d(5, 100, 0), ZcGeVector3d(0, 1, 0)),
                              result);
    ASSERT_EQ(result.length(), 1);
    EXPECT_TRUE(result[0].isEqualTo(ZcGePoint3d(5, 0, 0), kNear));
}

TEST(Intersections, ArcsAndCircles) {
    const ZcGePoint3dArray list = pointList({ZcGePoint3d(-10, 0, 0), ZcGePoint3d(10, 0, 0)});
    // The upper half of a circle of radius 5: it touches the list only at its ends.
    const ZcDbArc upper(ZcGePoint3d(0, 1, 0), 5, 0.5, 2.6);
    ZcGePoint3dArray result;
    // The arc's ends lie at y = 1 + 5·sin 0.5 ≈ 3.4 and 1 + 5·sin 2.6 ≈ 3.6, so no part of it
    // comes down to y = 0. Extending it completes the circle, which does.
    TqGeIntersection::intArc(list, &upper, ZcDb::kOnBothOperands, nullptr, result);
    EXPECT_TRUE(result.isEmpty());
    TqGeIntersection::intArc(list, &upper, ZcDb::kExtendArg, nullptr, result);
    ASSERT_EQ(result.length(), 2);
    // On y = 0 the distance to the centre (0, 1) gives x² + 1 = 25, so x = ±√24. The absolute
    // value leaves the order of the two points open.
    for (const ZcGePoint3d& p : result) {
        EXPECT_NEAR(p.y, 0, 1e-9);
        EXPECT_NEAR(std::fabs(p.x), std::sqrt(24.0), 1e-9);
    }
    result.setLogicalLength(0);
    const ZcDbCircle circle(ZcGePoint3d(0, 1, 0), ZcGeVector3d::kZAxis, 5);
    // A circle has no ends to extend, so the mode for unextended operands already gives both
    // crossings.
    TqGeIntersection::intCircle(list, &circle, ZcDb::kOnBothOperands, nullptr, result);
    EXPECT_EQ(result.length(), 2) << "the mode plays no part";
}

TEST(Intersections, APolylinesLastSegmentIsExtendedByMode) {
    // (0,0) to (10,0), then up to (20,10): the last segment lies on y = x - 10.
    ZcGePoint3dArray vertices;
    for (const ZcGePoint3d& p :
         {ZcGePoint3d(0, 0, 0), ZcGePoint3d(10, 0, 0), ZcGePoint3d(20, 10, 0)})
        vertices.append(p);
    ZcDb2dPolyline polyline(ZcDb::k2dSimplePoly, vertices);
    // At x = 25 the extended last segment is at y = 25 - 10 = 15, the middle of this list. The
    // polyline itself stops at x = 20.
    const ZcGePoint3dArray beyondEnd = pointList({ZcGePoint3d(25, 10, 0), ZcGePoint3d(25, 20, 0)});
    // This list would be crossed at (-5, 0) if the first segment were drawn backwards along y = 0,
    // so an empty result proves that it isn't.
    const ZcGePoint3dArray beforeStart = pointList({ZcGePoint3d(-5, -1, 0), ZcGePoint3d(-5, 1, 0)});
    ZcGePoint3dArray result;
    EXPECT_EQ(
        TqGeIntersection::intPline(beyondEnd, &polyline, ZcDb::kOnBothOperands, nullptr, result),
        Zcad::eOk);
    EXPECT_TRUE(result.isEmpty());
    EXPECT_EQ(TqGeIntersection::intPline(beyondEnd, &polyline, ZcDb::kExtendArg, nullptr, result),
              Zcad::eOk);
    ASSERT_EQ(result.length(), 1);
    EXPECT_TRUE(result[0].isEqualTo(ZcGePoint3d(25, 15, 0), kNear));
    result.setLogicalLength(0);
    TqGeIntersection::intPline(beforeStart, &polyline, ZcDb::kExtendArg, nullptr, result);
    EXPECT_TRUE(result.isEmpty()) << "an earlier segment is never extended";
}

TEST(Intersections, ANegativeBulgeIsMetOnItsArc) {
    // A half circle from (0,0) to (10,0) with bulge -1: clockwise, through (5,5).
    ZcGePoint3dArray vertices;
    vertices.append(ZcGePoint3d(0, 0, 0));
    vertices.append(ZcGePoint3d(10, 0, 0));
    // One bulge per vertex, each shaping the segment that starts there. The second has no segment
    // to shape, because the polyline is open.
    ZcGeDoubleArray bulges;
    bulges.append(-1.0);
    bulges.append(0.0);
    ZcDb2dPolyline polyline(ZcDb::k2dSimplePoly, vertices, 0.0, false, 0.0, 0.0, &bulges);
    const ZcGePoint3dArray list = pointList({ZcGePoint3d(5, -10, 0), ZcGePoint3d(5, 10, 0)});
    ZcGePoint3dArray result;
    ASSERT_EQ(TqGeIntersection::intPline(list, &polyline, ZcDb::kOnBothOperands, nullptr, result),
              Zcad::eOk);
    // The list runs through the whole circle and would also meet its lower half at (5, -5). A
    // single point shows that crossings off the arc's own half are dropped.
    ASSERT_EQ(result.length(), 1);
    EXPECT_TRUE(result[0].isEqualTo(ZcGePoint3d(5, 5, 0), ZcGeTol(1e-7, 1e-7)))
        << result[0].x << " " << result[0].y;
}

TEST(Intersections, SplinePolylinesAreMetOnTheirSpline) {
    // One quadratic span through (5,5) and one cubic span through (5,7.5,3).
    ZcGePoint3dArray quad;
    for (const ZcGePoint3d& p :
         {ZcGePoint3d(0, 0, 0), ZcGePoint3d(5, 10, 0), ZcGePoint3d(10, 0, 0)})
        quad.append(p);
    // At the middle of the span y = 0.5·10 = 5, while the control polygon peaks at (5, 10). The
    // crossing therefore tells the spline apart from the straight lines between its vertices.
    ZcDb2dPolyline quadratic(ZcDb::k2dQuadSplinePoly, quad);
    const ZcGePoint3dArray across = pointList({ZcGePoint3d(5, -10, 0), ZcGePoint3d(5, 10, 0)});
    ZcGePoint3dArray result;
    ASSERT_EQ(
        TqGeIntersection::intPline(across, &quadratic, ZcDb::kOnBothOperands, nullptr, result),
        Zcad::eOk);
    ASSERT_EQ(result.length(), 1);
    EXPECT_TRUE(result[0].isEqualTo(ZcGePoint3d(5, 5, 0), ZcGeTol(1e-3, 1e-3)))
        << result[0].x << " " << result[0].y;

    result.setLogicalLength(0);
    // This list stops at y = 4, one unit below the spline. Extending the argument affects the
    // polyline alone, so the gap stays open.
    const ZcGePoint3dArray shortOfIt = pointList({ZcGePoint3d(5, -10, 0), ZcGePoint3d(5, 4, 0)});
    ASSERT_EQ(TqGeIntersection::intPline(shortOfIt, &quadratic, ZcDb::kExtendArg, nullptr, result),
              Zcad::eOk);
    EXPECT_TRUE(result.isEmpty()) << "the point list is never extended";

    ZcGePoint3dArray cubic;
    for (const ZcGePoint3d& p : {ZcGePoint3d(0, 0, 0), ZcGePoint3d(0, 10, 3),
                                 ZcGePoint3d(10, 10, 3), ZcGePoint3d(10, 0, 6)})
        cubic.append(p);
    // The middle of the cubic span weighs its points 1/8, 3/8, 3/8, 1/8: y = (3·10 + 3·10)/8 = 7.5
    // and z = (3·3 + 3·3 + 6)/8 = 3. The crossing found in plan is reported at the spline's height
    // of 3, not at the list's 0.
    ZcDb3dPolyline raised(ZcDb::k3dCubicSplinePoly, cubic);
    const ZcGePlane ground(ZcGePoint3d(0, 0, 0), ZcGeVector3d::kZAxis);
    ASSERT_EQ(TqGeIntersection::intPline(across, &raised, ZcDb::kOnBothOperands, &ground, result),
              Zcad::eOk);
    ASSERT_EQ(result.length(), 1);
    EXPECT_TRUE(result[0].isEqualTo(ZcGePoint3d(5, 7.5, 3), ZcGeTol(1e-3, 1e-3)))
        << result[0].x << " " << result[0].y << " " << result[0].z;

    ZcDb3dPolyline lone(ZcDb::k3dCubicSplinePoly, pointList({ZcGePoint3d(1, 1, 1)}));
    EXPECT_EQ(TqGeIntersection::intPline(across, &lone, ZcDb::kOnBothOperands, nullptr, result),
              Zcad::eNotApplicable)
        << "a polyline the host gives no spline of answers the host's status";
}

TEST(Intersections, ASimple3dPolylineGivesEachCrossingOnce) {
    ZcGePoint3dArray vertices;
    for (const ZcGePoint3d& p : {ZcGePoint3d(0, 0, 0), ZcGePoint3d(10, 0, 1),
                                 ZcGePoint3d(10, 10, 2), ZcGePoint3d(0, 10, 3)})
        vertices.append(p);
    ZcDb3dPolyline polyline(ZcDb::k3dSimplePoly, vertices);
    // A list in the plane z = 0 crossing the three segments in plan.
    const ZcGePoint3dArray list = pointList({ZcGePoint3d(5, -5, 0), ZcGePoint3d(5, 15, 0)});
    const ZcGePlane ground(ZcGePoint3d(0, 0, 0), ZcGeVector3d::kZAxis);
    ZcGePoint3dArray result;
    ASSERT_EQ(TqGeIntersection::intPline(list, &polyline, ZcDb::kOnBothOperands, &ground, result),
              Zcad::eOk);
    // The middle segment lies at x = 10, parallel to the list, so two of the three segments are
    // crossed. The polyline is at heights 0.5 and 2.5 there, yet both points are given at z = 0,
    // on the list.
    ASSERT_EQ(result.length(), 2);
    EXPECT_TRUE(result[0].isEqualTo(ZcGePoint3d(5, 0, 0), kNear));
    EXPECT_TRUE(result[1].isEqualTo(ZcGePoint3d(5, 10, 0), kNear));
}

// Checks the two forms for lightweight polylines: one against another polyline and one against a
// plain segment.
TEST(Intersections, LightweightPolylines) {
    ZcDbPolyline a, b, far;
    a.addVertexAt(0, ZcGePoint2d(0, 0));
    a.addVertexAt(1, ZcGePoint2d(10, 0));
    b.addVertexAt(0, ZcGePoint2d(5, -5));
    // The bulge belongs to the segment that starts at this vertex. A value of 1 makes a half
    // circle, centred on (5, 10) with radius 5.
    b.addVertexAt(1, ZcGePoint2d(5, 5), 1.0);
    b.addVertexAt(2, ZcGePoint2d(5, 15));
    far.addVertexAt(0, ZcGePoint2d(100, 100));
    far.addVertexAt(1, ZcGePoint2d(110, 100));
    ZcGePoint3dArray result;
    // Polylines that don't meet give a status other than eOk. A caller must not take it for a
    // failure of the inputs.
    EXPECT_EQ(TqGeIntersection::intPline(&a, &far, result), Zcad::eNotImplementedYet);
    EXPECT_TRUE(result.isEmpty());
    EXPECT_EQ(TqGeIntersection::intPline(&a, &b, result), Zcad::eOk);
    ASSERT_EQ(result.length(), 1);
    EXPECT_TRUE(result[0].isEqualTo(ZcGePoint3d(5, 0, 0), kNear));
    result.setLogicalLength(0);
    // The half circle of b (from (5,5) to (5,15), bulging to the right) met twice.
    EXPECT_EQ(TqGeIntersection::intPline(&b, ZcGeLineSeg2d(ZcGePoint2d(8, 0), ZcGePoint2d(8, 20)),
                                         result),
              Zcad::eOk);
    // On x = 8 the circle gives 3² + (y - 10)² = 25, so y = 6 and y = 14. Both lie within the
    // segment.
    ASSERT_EQ(result.length(), 2);
}

}  // namespace
