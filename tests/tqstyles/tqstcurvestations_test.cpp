/*
 * Checks measurements along curves as seen in plan: counting segments and telling lines from arcs,
 * converting between a point and its station and offset, and finding direction and elevation. A
 * station is the plan distance from the start of the curve; heights are returned separately and
 * don't lengthen it. Lines and several kinds of polyline are measured, while a circle, a
 * spline-fitted 3D polyline and a null curve have no segments to offer.
 */
#include "tqstyles/tqstcurvestations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tqobjects/tqdb3dpolyline.h"
#include "tqstylestesting.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbpolyline.h"

namespace {

constexpr double kPiCurvestations = std::numbers::pi;
using P2 = ZcGePoint2d;
using CurveStations = tqstylestest::Drawing;

// A 10 by 10 square from the origin, its last side (back to the origin) a
// half circle bulging outwards when closed.
void square(ZcDbPolyline& pl, bool closed) {
    pl.addVertexAt(0, P2(0, 0));
    pl.addVertexAt(1, P2(10, 0));
    pl.addVertexAt(2, P2(10, 10));
    // A bulge is the tangent of a quarter of the arc's angle, so 1.0 means 180 degrees. It belongs
    // to the segment that starts at this vertex, which exists only when the polyline is closed.
    pl.addVertexAt(3, P2(0, 10), closed ? 1.0 : 0.0);
    pl.setClosed(closed);
}

TEST_F(CurveStations, ALineIsOneStraightSegment) {
    ZcDbLine line(ZcGePoint3d(0, 0, 5), ZcGePoint3d(30, 40, 7));
    // Starting from -1 shows that the zero for arcs is really written.
    int lines = -1, arcs = -1;
    EXPECT_EQ(tqgeGetCurveSegCount(&line, &lines, &arcs), 1);
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(arcs, 0);
    int type = -1;
    ZcGeLineSeg2d seg;
    ZcGeCircArc2d arc;
    double s0 = -1, s1 = -1, z0 = -1, z1 = -1;
    ASSERT_TRUE(tqgeGetCurveSegType(&line, 0.5, type, seg, arc, s0, s1, z0, z1));
    EXPECT_EQ(type, 0);
    EXPECT_EQ(s0, 0);
    // The plan length of 30 by 40 is 50; with the rise of 2 it would be about 50.04.
    EXPECT_NEAR(s1, 50, 1e-12);
    EXPECT_EQ(z0, 5);
    EXPECT_EQ(z1, 7);
    EXPECT_EQ(seg.endPoint(), P2(30, 40));
}

TEST_F(CurveStations, PolylineSegmentsAndTheirKinds) {
    ZcDbPolyline closed;
    square(closed, true);
    int lines = 0, arcs = 0;
    EXPECT_EQ(tqgeGetCurveSegCount(&closed, &lines, &arcs), 4);
    EXPECT_EQ(lines, 3);
    EXPECT_EQ(arcs, 1);
    ZcDbPolyline open;
    square(open, false);
    // Without the closing side three segments are left. Both counters may be omitted.
    EXPECT_EQ(tqgeGetCurveSegCount(&open), 3);

    ZcDbPolyline five;
    for (unsigned i = 0; i < 5; ++i) five.addVertexAt(i, P2(10.0 * i, 0));
    struct Case {
        double param;
        double start;
    };
    // Five vertices make segments 0 to 3. Parameter 4.0 is the end of the curve and must fall into
    // the last segment, from 30 to 40, since no segment starts there; 2.5 lies in segment 2, from
    // 20 to 30.
    for (const Case& c : {Case{4.0, 30}, Case{2.5, 20}, Case{0.0, 0}}) {
        int type = -1;
        ZcGeLineSeg2d seg;
        ZcGeCircArc2d arc;
        double s0 = -1, s1 = -1, z0 = 0, z1 = 0;
        ASSERT_TRUE(tqgeGetCurveSegType(&five, c.param, type, seg, arc, s0, s1, z0, z1));
        EXPECT_EQ(type, 0);
        EXPECT_NEAR(s0, c.start, 1e-12) << c.param;
        EXPECT_NEAR(s1, c.start + 10, 1e-12) << c.param;
    }
    int type = -1;
    ZcGeLineSeg2d seg;
    ZcGeCircArc2d arc;
    double s0 = 0, s1 = 0, z0 = 0, z1 = 0;
    // 3.5 is the middle of the closing half circle. Its chord of 10 gives a radius of 5 and a
    // length of 5 pi.
    ASSERT_TRUE(tqgeGetCurveSegType(&closed, 3.5, type, seg, arc, s0, s1, z0, z1));
    EXPECT_EQ(type, 1);
    EXPECT_NEAR(arc.radius(), 5, 1e-9);
    EXPECT_NEAR(s1 - s0, 5 * kPiCurvestations, 1e-9);
}

TEST_F(CurveStations, TheSystems3dPolylineAndTheHostsKinds) {
    TqDb3dPolyline system;
    // The 0.5 makes the first segment an arc; the next vertex has none, so its segment is
    // straight.
    system.addVertexAt(0, ZcGePoint3d(0, 0, 1), 0.5);
    system.addVertexAt(1, ZcGePoint3d(10, 0, 2));
    system.addVertexAt(2, ZcGePoint3d(20, 5, 3));
    int lines = 0, arcs = 0;
    EXPECT_EQ(tqgeGetCurveSegCount(&system, &lines, &arcs), 2);
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(arcs, 1);

    ZcGePoint3dArray points;
    points.append(ZcGePoint3d(0, 0, 0));
    points.append(ZcGePoint3d(3, 4, 10));
    points.append(ZcGePoint3d(3, 10, 20));
    ZcDb3dPolyline simple(ZcDb::k3dSimplePoly, points);
    EXPECT_EQ(tqgeGetCurveSegCount(&simple), 2);
    int type = -1;
    ZcGeLineSeg2d seg;
    ZcGeCircArc2d arc;
    double s0 = 0, s1 = 0, z0 = 0, z1 = 0;
    // 2.0 is the end parameter, so the last segment is meant. It starts after 5, the plan length
    // from (0, 0) to (3, 4), and adds 6.
    ASSERT_TRUE(tqgeGetCurveSegType(&simple, 2.0, type, seg, arc, s0, s1, z0, z1));
    // Plan stations, not 3D distances.
    EXPECT_NEAR(s0, 5, 1e-12);
    EXPECT_NEAR(s1, 11, 1e-12);
    EXPECT_EQ(z0, 10);
    EXPECT_EQ(z1, 20);
    ZcDb3dPolyline fitted(ZcDb::k3dCubicSplinePoly, points);
    EXPECT_EQ(tqgeGetCurveSegCount(&fitted), 0);
    EXPECT_FALSE(tqgeGetCurveSegType(&fitted, 0.5, type, seg, arc, s0, s1, z0, z1));
    ZcDbCircle circle(ZcGePoint3d(0, 0, 0), ZcGeVector3d::kZAxis, 5);
    // For an unsupported curve the counters are not written, so a caller must set them beforehand
    // or go by the returned 0.
    int untouched = 42;
    EXPECT_EQ(tqgeGetCurveSegCount(&circle, &untouched), 0);
    EXPECT_EQ(untouched, 42);
    EXPECT_FALSE(tqgeGetCurveSegType(&circle, 0.5, type, seg, arc, s0, s1, z0, z1));
    EXPECT_EQ(tqgeGetCurveSegCount(nullptr), 0);
}

TEST_F(CurveStations, StationAndOffsetOfAPointAndBack) {
    ZcDbLine line(ZcGePoint3d(0, 0, 0), ZcGePoint3d(30, 0, 0));
    double station = 0, offset = 0;
    P2 point(10, 3);
    ASSERT_TRUE(tqgeConvertCurveStationOffset(&line, station, offset, point, false));
    EXPECT_NEAR(station, 10, 1e-12);
    // The sign of the side is left open here, but the way back uses the signed offset, so it must
    // return to the same side of the line.
    EXPECT_NEAR(std::fabs(offset), 3, 1e-12);
    P2 back(0, 0);
    ASSERT_TRUE(tqgeConvertCurveStationOffset(&line, station, offset, back, true));
    EXPECT_NEAR(back.distanceTo(point), 0, 1e-12);
    // The line ends at 30; a station past it is refused, not extended.
    station = 31;
    EXPECT_FALSE(tqgeConvertCurveStationOffset(&line, station, offset, back, true));
    ZcDbCircle circle(ZcGePoint3d(0, 0, 0), ZcGeVector3d::kZAxis, 5);
    EXPECT_FALSE(tqgeConvertCurveStationOffset(&circle, station, offset, point, false));
    EXPECT_FALSE(tqgeConvertCurveStationOffset(nullptr, station, offset, point, false));
}

TEST_F(CurveStations, StationsAndDirectionsAlongACurve) {
    ZcDbPolyline closed;
    closed.addVertexAt(0, P2(0, 0));
    closed.addVertexAt(1, P2(30, 0));
    closed.addVertexAt(2, P2(30, 20));
    closed.addVertexAt(3, P2(0, 20));
    closed.setClosed(true);
    double station = -1;
    ZcGeVector2d direction;
    double end = 0;
    closed.getEndParam(end);
    ASSERT_TRUE(tqgeGetCurveStationDirectionByParam(&closed, end, station, direction));
    // The end of a closed curve gives the whole perimeter, 30 + 20 + 30 + 20, and not 0, although
    // it is the same point as the start.
    EXPECT_NEAR(station, 100, 1e-9);
    ASSERT_TRUE(tqgeGetCurveStationDirectionByParam(&closed, 1.5, station, direction));
    // Halfway along the second side: 30 + 10, heading up.
    EXPECT_NEAR(station, 40, 1e-9);
    EXPECT_NEAR(direction.x, 0, 1e-12);
    EXPECT_GT(direction.y, 0);

    P2 off(12, -4);
    // The point goes both in and out: it is replaced by its nearest point on the curve, here (12,
    // 0).
    ASSERT_TRUE(tqgeGetCurveStationDirectionByPoint(&closed, off, station, direction));
    EXPECT_NEAR(station, 12, 1e-9);
    EXPECT_NEAR(off.distanceTo(P2(12, 0)), 0, 1e-9);
    EXPECT_GT(direction.x, 0);

    ZcGePoint3dArray points;
    points.append(ZcGePoint3d(0, 0, 100));
    points.append(ZcGePoint3d(10, 0, 110));
    ZcDb3dPolyline rising(ZcDb::k3dSimplePoly, points);
    // The point lies beside the line and is taken at (4, 0), four tenths of the way from 100 to
    // 110.
    EXPECT_NEAR(tqgeGetCurveElevationByPoint2d(&rising, P2(4, 3)), 104, 1e-9);
    // Without a curve the answer is -1e20, the number that tqstStringToDouble gives for the unset
    // text.
    EXPECT_EQ(tqgeGetCurveElevationByPoint2d(nullptr, P2(4, 3)), -1e20);
}

}  // namespace
