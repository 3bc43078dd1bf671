/*
 * Builds small lightweight, 2d and 3d polylines and compares their measures, edits, grips,
 * offsets, splits, intersections and filed bytes with values worked out in closed form. Many tests
 * start from the same line and quarter circle, so the length 10 + 5 pi keeps returning. Where no
 * handy closed form exists, two routes to one answer are compared: by parameter and by distance,
 * positions and vertex entities, the polyline's own methods and those of its base curve. Curves
 * and entities handed out as raw pointers belong to the test, which frees them through deleteAll
 * or a unique_ptr.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include "zrx/db/zdb2dpolyline.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbpolyline.h"
#include "entity_testing.h"

using std::numbers::pi;

namespace {
using namespace entitytest;
using P = ZcGePoint3d;
using V = ZcGeVector3d;
using P2 = ZcGePoint2d;

// The bulge belongs to the segment that starts at this vertex: the tangent of a quarter of its
// included angle, positive counter-clockwise. So 0 is a straight line, tan(pi / 8) a quarter
// circle and 1 a half circle.
struct Vx {
    double x, y, bulge;
};

// Each vertex goes in at an index equal to the current count, so the list order is the vertex
// order. On a closed polyline the last vertex's bulge shapes the closing segment; on an open one
// no segment uses it.
std::unique_ptr<ZcDbPolyline> makePolyline(std::initializer_list<Vx> verts, bool closed = false) {
    auto pl = std::make_unique<ZcDbPolyline>();
    unsigned int i = 0;
    for (const auto& v : verts) pl->addVertexAt(i++, P2(v.x, v.y), v.bulge);
    pl->setClosed(closed);
    return pl;
}

// A tangent from (0,0) to (10,0) and a counter-clockwise quarter arc to (20,10).
std::unique_ptr<ZcDbPolyline> lineThenQuarter() {
    // The chord from (10, 0) to (20, 10) is 10 sqrt(2) long and spans 90 degrees, so the radius is
    // 10 and the centre (10, 10).
    return makePolyline({{0, 0, 0}, {10, 0, std::tan(pi / 8)}, {20, 10, 0}});
}
}  // namespace

TEST(ZcDbPolyline, QuarterCircleBulgeAndTheTenPlusFivePiDistance) {
    auto pl = lineThenQuarter();
    double e = 0, d = 0;
    ASSERT_EQ(pl->getEndParam(e), Zcad::eOk);
    // Each segment takes one unit of parameter, whatever its length: three open vertices make two
    // segments and an end parameter of 2.
    EXPECT_EQ(e, 2.0);
    ASSERT_EQ(pl->getDistAtParam(2.0, d), Zcad::eOk);
    EXPECT_NEAR(d, 10 + 5 * pi, 1e-12);
    ZcGeCircArc2d arc;
    ASSERT_EQ(pl->getArcSegAt(1, arc), Zcad::eOk);
    EXPECT_TRUE(arc.center().isEqualTo(P2(10, 10)));
    EXPECT_NEAR(arc.radius(), 10, 1e-12);
    EXPECT_FALSE(arc.isClockWise());
    P q;
    // Halfway along the arc (by parameter and by distance).
    pl->getPointAtParam(1.5, q);
    // The arc starts at the bottom of its circle, so 45 degrees on is (10 + 7.07, 10 - 7.07),
    // about (17.07, 2.93). Half of the arc's length 5 pi is 2.5 pi, which is why the distance
    // query below gives the same point.
    expectPoint(q, P(10 + 10 * std::sin(pi / 4), 10 - 10 * std::cos(pi / 4), 0));
    pl->getPointAtDist(10 + 2.5 * pi, q);
    expectPoint(q, P(10 + 10 * std::sin(pi / 4), 10 - 10 * std::cos(pi / 4), 0));
    double p = 0;
    pl->getParamAtPoint(P(20, 10, 0), p);
    EXPECT_NEAR(p, 2.0, 1e-12);
    // The tangent is continuous at the vertex; the derivative is per unit parameter.
    V d1a, d1b;
    // This parameter still lies on the line, where the derivative is 10 long; at 1.0 the arc
    // answers with 5 pi. Only the directions can agree, so lengths are not compared across the
    // vertex.
    pl->getFirstDeriv(0.999999999, d1a);
    pl->getFirstDeriv(1.0, d1b);
    EXPECT_TRUE(d1a.isCodirectionalTo(d1b, ZcGeTol(1e-6, 1e-6)));
    EXPECT_NEAR(d1b.length(), 5 * pi, 1e-9);
    V d2;
    pl->getSecondDeriv(1.5, d2);
    // One unit of parameter sweeps the whole quarter turn, so dtheta/dp is pi / 2 and the length
    // comes to about 24.67.
    EXPECT_NEAR(d2.length(), 10 * (pi / 2) * (pi / 2), 1e-9);  // r (dtheta/dp)^2 towards the centre
}

TEST(ZcDbPolyline, SegmentTypes) {
    auto pl = makePolyline({{0, 0, 0}, {10, 0, 0.5}, {10, 10, 0}, {10, 10, 0}});
    // Vertices 2 and 3 coincide, so segment 2 has no length. Index 3 is the last vertex of an open
    // line and starts no segment, which makes it a point; index 4 lies past the end.
    struct Case {
        unsigned int index;
        ZcDbPolyline::SegType type;
    } open[] = {{0, ZcDbPolyline::kLine},
                {1, ZcDbPolyline::kArc},
                {2, ZcDbPolyline::kCoincident},
                {3, ZcDbPolyline::kPoint},
                {4, ZcDbPolyline::kEmpty}};
    for (const auto& c : open) EXPECT_EQ(pl->segType(c.index), c.type) << c.index;
    pl->setClosed(true);
    // Closing gives the last vertex a segment of its own, back to (0, 0), and its zero bulge makes
    // that a line.
    EXPECT_EQ(pl->segType(3), ZcDbPolyline::kLine);
    ZcDbPolyline empty;
    EXPECT_EQ(empty.segType(0), ZcDbPolyline::kEmpty);
    auto single = makePolyline({{1, 1, 0}});
    EXPECT_EQ(single->segType(0), ZcDbPolyline::kPoint);
    ZcGeLineSeg2d seg;
    // Segment 1 has a bulge of 0.5, so asking for it as a line is refused rather than answered
    // with its chord.
    EXPECT_EQ(pl->getLineSegAt(1, seg), Zcad::eNotApplicable);
    ASSERT_EQ(pl->getLineSegAt(0, seg), Zcad::eOk);
    EXPECT_TRUE(seg.endPoint().isEqualTo(P2(10, 0)));
}

TEST(ZcDbPolyline, ZeroLengthSegmentsAddNothing) {
    auto pl = makePolyline({{0, 0, 0}, {5, 0, 0}, {5, 0, 0}, {10, 0, 0}});
    EXPECT_NEAR(lengthOf(*pl), 10.0, 1e-12);
    double p = 0;
    pl->getParamAtDist(7.5, p);
    // The empty segment still takes its unit of parameter: 5 of the 7.5 use up segment 0, segment
    // 1 adds nothing, and the remaining 2.5 are half of segment 2, giving 2 + 0.5.
    EXPECT_NEAR(p, 2.5, 1e-12);
    ZcDbVoidPtrArray out;
    ASSERT_EQ(pl->getOffsetCurves(1.0, out), Zcad::eOk);
    auto* off = static_cast<ZcDbPolyline*>(out[0]);
    EXPECT_NEAR(lengthOf(*off), 10.0, 1e-9);
    deleteAll<ZcDbPolyline>(out);
    ZcDbVoidPtrArray pieces;
    ASSERT_EQ(pl->explode(pieces), Zcad::eOk);
    // Three segments, but the one without length gives no entity.
    EXPECT_EQ(pieces.length(), 2);
    deleteAll<ZcDbEntity>(pieces);
}

TEST(ZcDbPolyline, GripsAlternateVerticesAndSegmentMiddles) {
    auto pl = lineThenQuarter();
    ZcGePoint3dArray grips;
    ZcDbIntArray modes, ids;
    ASSERT_EQ(pl->getGripPoints(grips, modes, ids), Zcad::eOk);
    // Grip 2i is vertex i and grip 2i + 1 the middle of segment i, so three open vertices give 3 +
    // 2 grips. The grip indices used in the moves below follow from this.
    ASSERT_EQ(grips.length(), 5);
    expectPoint(grips[0], P(0, 0, 0));
    expectPoint(grips[1], P(5, 0, 0));
    expectPoint(grips[2], P(10, 0, 0));
    expectPoint(grips[3], P(10 + 10 * std::sin(pi / 4), 10 - 10 * std::cos(pi / 4), 0));
    expectPoint(grips[4], P(20, 10, 0));

    ZcGePoint3dArray snaps;
    pl->getOsnapPoints(ZcDb::kOsModeCen, 0, P(), P(), ZcGeMatrix3d::kIdentity, snaps, ids);
    // Only the arc has a centre; the line adds no snap point.
    ASSERT_EQ(snaps.length(), 1);
    expectPoint(snaps[0], P(10, 10, 0));
    snaps.removeAll();
    pl->getOsnapPoints(ZcDb::kOsModeEnd, 0, P(), P(), ZcGeMatrix3d::kIdentity, snaps, ids);
    EXPECT_EQ(snaps.length(), 3);

    auto moved = lineThenQuarter();
    // A middle grip moves both ends of its segment; a vertex grip only itself.
    ZcDbIntArray middle;
    // Grip 1 is the middle of segment 0, the straight line, so vertices 0 and 1 both rise by 1.
    middle.append(1);
    ASSERT_EQ(moved->moveGripPointsAt(middle, ZcGeVector3d(0, 1, 0)), Zcad::eOk);
    ZcGePoint3d at;
    moved->getPointAt(0, at);
    expectPoint(at, P(0, 1, 0));
    moved->getPointAt(1, at);
    expectPoint(at, P(10, 1, 0));
    ZcDbIntArray last;
    // Grip 4 is vertex 2. It ends at x = 21, which also shows that the earlier move left it where
    // it was.
    last.append(4);
    ASSERT_EQ(moved->moveGripPointsAt(last, ZcGeVector3d(1, 0, 0)), Zcad::eOk);
    moved->getPointAt(2, at);
    expectPoint(at, P(21, 10, 0));
    moved->getPointAt(1, at);
    expectPoint(at, P(10, 1, 0));
}

// A point at a parameter is taken from its own segment; it must be the point
// the whole path gives at the same distance, also on a tilted, raised,
// closed line whose closing segment is an arc.
TEST(ZcDbPolyline, APointAtAParameterIsThePathsPointAtItsDistance) {
    auto pl = makePolyline({{0, 0, 0}, {10, 0, 0.4}, {20, 10, 0}, {5, 12, -0.7}}, true);
    ASSERT_EQ(pl->setNormal(V(1, -2, 3).normal()), Zcad::eOk);
    pl->setElevation(4.0);
    // Four segments end at parameter 4. The values cover vertices, line interiors, the first arc
    // (1.5), the closing arc (3.6) and both ends, where picking the segment is easiest to get
    // wrong.
    for (double param : {0.0, 0.25, 1.0, 1.5, 2.75, 3.0, 3.6, 4.0}) {
        // Adds the parameter to the message of a failure inside the loop.
        SCOPED_TRACE(param);
        P byParam, byDist;
        double d = 0;
        ASSERT_EQ(pl->getPointAtParam(param, byParam), Zcad::eOk);
        ASSERT_EQ(pl->getDistAtParam(param, d), Zcad::eOk);
        ASSERT_EQ(pl->getPointAtDist(d, byDist), Zcad::eOk);
        EXPECT_LT(byParam.distanceTo(byDist), 1e-9);
    }
    P past;
    // Parameters outside 0 to 4 are refused, not clamped to the nearer end.
    EXPECT_NE(pl->getPointAtParam(4.5, past), Zcad::eOk);
    EXPECT_NE(pl->getPointAtParam(-0.5, past), Zcad::eOk);
}

TEST(ZcDbPolyline, AnArcMiddleGripBendsTheArcThroughTheMovedPoint) {
    auto pl = lineThenQuarter();
    ZcGePoint3d middle;
    pl->getPointAtParam(1.5, middle);
    const ZcGeVector3d by(1.0, -2.0, 0.0);
    ZcDbIntArray arcMiddle;
    // Grip 3 is the middle of segment 1, the arc.
    arcMiddle.append(3);
    ASSERT_EQ(pl->moveGripPointsAt(arcMiddle, by), Zcad::eOk);
    ZcGePoint3d at;
    pl->getPointAt(1, at);
    expectPoint(at, P(10, 0, 0));
    pl->getPointAt(2, at);
    expectPoint(at, P(20, 10, 0));
    ZcGePoint3d closest;
    // The dropped point must lie on the new arc but need not be its middle, so it is looked up by
    // closest point and not by parameter 1.5. The arc's two end vertices stay fixed, as checked
    // above.
    ASSERT_EQ(pl->getClosestPointTo(middle + by, closest), Zcad::eOk);
    expectPoint(closest, middle + by);
    double bulge = 0.0;
    pl->getBulgeAt(1, bulge);
    // The drag by (1, -2) leads away from the chord's middle (15, 5), so the arc must turn through
    // more than its former quarter.
    EXPECT_GT(bulge, std::tan(pi / 8));  // bent further out

    // Dragged onto its chord's middle the arc straightens.
    ZcGePoint3d now;
    // Read again, because the first drag changed the arc and with it the place of its middle grip.
    pl->getPointAtParam(1.5, now);
    ASSERT_EQ(pl->moveGripPointsAt(arcMiddle, P(15, 5, 0) - now), Zcad::eOk);
    pl->getBulgeAt(1, bulge);
    EXPECT_NEAR(bulge, 0.0, 1e-12);
}

TEST(ZcDbPolyline, OffsetsOfLinesAndArcsMatchClosedForms) {
    auto pl = lineThenQuarter();
    // Positive distances go to the right of the direction of travel. The arc turns left about (10,
    // 10), so its radius becomes 10 + 2 = 12 or 10 - 2 = 8, and a quarter of that circle is 6 pi
    // or 4 pi. The line runs tangentially into the arc, so it keeps its length of 10.
    struct Case {
        double d;
        P start, corner, end;
        double length;
    } cases[] = {
        {2.0, P(0, -2, 0), P(10, -2, 0), P(22, 10, 0), 10 + 6 * pi},  // right: the arc grows
        {-2.0, P(0, 2, 0), P(10, 2, 0), P(18, 10, 0), 10 + 4 * pi},   // left: it shrinks
    };
    for (const auto& c : cases) {
        ZcDbVoidPtrArray out;
        ASSERT_EQ(pl->getOffsetCurves(c.d, out), Zcad::eOk);
        ASSERT_EQ(out.length(), 1);
        auto* off = static_cast<ZcDbPolyline*>(out[0]);
        // Asserted before the vertices are read by index, since the three points below count on
        // one vertex for each original one.
        ASSERT_EQ(off->numVerts(), 3u);
        P a, b, e;
        off->getPointAt(0, a);
        off->getPointAt(1, b);
        off->getPointAt(2, e);
        expectPoint(a, c.start);
        expectPoint(b, c.corner);
        expectPoint(e, c.end);
        EXPECT_NEAR(lengthOf(*off), c.length, 1e-9);
        deleteAll<ZcDbPolyline>(out);
    }
}

TEST(ZcDbPolyline, OffsetCornersExtendOrTrimAndCollapsedArcsDrop) {
    auto corner = makePolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    ZcDbVoidPtrArray out;
    ASSERT_EQ(corner->getOffsetCurves(1.0, out), Zcad::eOk);  // outside of the turn: lines extend
    P q;
    static_cast<ZcDbPolyline*>(out[0])->getPointAt(1, q);
    // The offset lines y = -1 and x = 11 stop short of each other and are prolonged to their
    // crossing. On the other side y = 1 and x = 9 cross early, and the surplus is cut off at (9,
    // 1).
    expectPoint(q, P(11, -1, 0));
    deleteAll<ZcDbPolyline>(out);
    ASSERT_EQ(corner->getOffsetCurves(-1.0, out), Zcad::eOk);  // inside: lines trim
    static_cast<ZcDbPolyline*>(out[0])->getPointAt(1, q);
    expectPoint(q, P(9, 1, 0));
    deleteAll<ZcDbPolyline>(out);
    // A closed square grows and shrinks by the distance on every side.
    auto square = makePolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
    for (double d : {1.0, -1.0}) {
        ASSERT_EQ(square->getOffsetCurves(d, out), Zcad::eOk);
        double area = 0;
        static_cast<ZcDbPolyline*>(out[0])->getArea(area);
        // Both sides change at each end, so the side is 10 + 2d: an area of 144 for d = 1 and 64
        // for d = -1.
        EXPECT_NEAR(area, (10 + 2 * d) * (10 + 2 * d), 1e-9);
        deleteAll<ZcDbPolyline>(out);
    }
    // Inwards past half its side the square has no offset.
    EXPECT_EQ(square->getOffsetCurves(-6.0, out), Zcad::eCannotOffset);
    // A refused offset leaves no curves behind for the caller to free.
    EXPECT_EQ(out.length(), 0);
    // A small counter-clockwise arc offset inwards past its radius vanishes; its neighbours meet.
    auto bump = makePolyline({{0, 0, 0}, {10, 0, 1.0}, {12, 0, 0}, {22, 0, 0}});
    // The half circle has radius 1, and 2 to its inner side would leave a radius of -1. The lines
    // on both sides of it move to y = 2.
    ASSERT_EQ(bump->getOffsetCurves(-2.0, out), Zcad::eOk);
    auto* off = static_cast<ZcDbPolyline*>(out[0]);
    EXPECT_TRUE(off->isOnlyLines());
    deleteAll<ZcDbPolyline>(out);
    // A single vertex has no offset.
    auto dot = makePolyline({{1, 1, 0}});
    EXPECT_EQ(dot->getOffsetCurves(1.0, out), Zcad::eCannotOffset);
}

TEST(ZcDbPolyline, SplitsKeepTheShapeAndTheBulgesOfPartialArcs) {
    auto pl = lineThenQuarter();
    // The cuts fall in the middle of the line and in the middle of the arc. An open polyline gives
    // one piece more than it has cuts, and the second piece spans the vertex: 5 of the line plus
    // 2.5 pi of the arc.
    ZcGeDoubleArray params;
    params.append(0.5);
    params.append(1.5);
    ZcDbVoidPtrArray out;
    ASSERT_EQ(pl->getSplitCurves(params, out), Zcad::eOk);
    ASSERT_EQ(out.length(), 3);
    const double lengths[] = {5.0, 5.0 + 2.5 * pi, 2.5 * pi};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(lengthOf(*static_cast<ZcDbPolyline*>(out[i])), lengths[i], 1e-9);
    double bulge = 0;
    static_cast<ZcDbPolyline*>(out[2])->getBulgeAt(0, bulge);
    // Half of the quarter circle turns through pi / 4, and a quarter of that angle is pi / 16. A
    // copied bulge would still be tan(pi / 8).
    EXPECT_NEAR(bulge, std::tan(pi / 16), 1e-12);
    deleteAll<ZcDbPolyline>(out);
    // A closed square cut at two parameters gives two pieces that wrap round its start.
    auto square = makePolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
    params.removeAll();
    // The cuts lie at (5, 0) and (5, 10). The first piece runs 5 + 10 + 5 = 20 between them, the
    // second just as far through vertex 0 back to (5, 0).
    params.append(0.5);
    params.append(2.5);
    ASSERT_EQ(square->getSplitCurves(params, out), Zcad::eOk);
    ASSERT_EQ(out.length(), 2);
    EXPECT_NEAR(lengthOf(*static_cast<ZcDbPolyline*>(out[0])), 20.0, 1e-9);
    EXPECT_NEAR(lengthOf(*static_cast<ZcDbPolyline*>(out[1])), 20.0, 1e-9);
    P s;
    static_cast<ZcDbPolyline*>(out[1])->getEndPoint(s);
    expectPoint(s, P(5, 0, 0));
    deleteAll<ZcDbPolyline>(out);
}

TEST(ZcDbPolyline, IntersectionsWithArcsAndExtendModes) {
    auto pl = lineThenQuarter();
    // The full circle meets x = 15 at y = 1.34 and y = 18.66, and this line reaches both. Only the
    // lower one lies on the quarter, so a second point would mean the arc's range was ignored.
    const ZcDbLine vertical(P(15, -20, 0), P(15, 20, 0));
    ZcGePoint3dArray pts;
    pl->intersectWith(&vertical, ZcDb::kOnBothOperands, pts);
    ASSERT_EQ(pts.length(), 1);
    expectPoint(pts[0], P(15, 10 - std::sqrt(75.0), 0));
    // Extended, the end arc is its whole circle: the line y = 20 touches its top.
    const ZcDbLine high(P(0, 20, 0), P(30, 20, 0));
    pts.removeAll();
    pl->intersectWith(&high, ZcDb::kOnBothOperands, pts);
    EXPECT_EQ(pts.length(), 0);
    pl->intersectWith(&high, ZcDb::kExtendThis, pts);
    ASSERT_EQ(pts.length(), 1);
    // A looser tolerance, because the line only touches the circle: a tiny error in the distance
    // between them shifts the contact point by about its square root.
    expectPoint(pts[0], P(10, 20, 0), 1e-6);
    // The first line extended backwards meets x = -5.
    const ZcDbLine left(P(-5, -1, 0), P(-5, 1, 0));
    pts.removeAll();
    pl->intersectWith(&left, ZcDb::kExtendThis, pts);
    ASSERT_EQ(pts.length(), 1);
    expectPoint(pts[0], P(-5, 0, 0));
    // Two polylines sharing a coincident arc meet at the ends of the overlap.
    auto other = makePolyline({{20, 10, -std::tan(pi / 8)}, {10, 0, 0}});
    pts.removeAll();
    pl->intersectWith(other.get(), ZcDb::kOnBothOperands, pts);
    ASSERT_EQ(pts.length(), 2);
    expectPoint(pts[0], P(10, 0, 0));
    expectPoint(pts[1], P(20, 10, 0));
}

TEST(ZcDbPolyline, AreaExtendReverseTransformExplode) {
    // A 10 x 10 square whose top is a half circle bulging outwards.
    auto shape = makePolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 1.0}, {0, 10, 0}}, true);
    double area = 0;
    ASSERT_EQ(shape->getArea(area), Zcad::eOk);
    // The half disc on the 10 long top has radius 5 and an area of 25 pi / 2 = 12.5 pi.
    EXPECT_NEAR(area, 100 + 12.5 * pi, 1e-9);
    auto pl = lineThenQuarter();
    // A parameter past the end continues the last segment at its own rate: 1.5 units of pi / 2
    // make 3 pi / 4, whose quarter is the 3 pi / 16 below.
    ASSERT_EQ(pl->extend(2.5), Zcad::eOk);  // the arc grows to 3/8 of a turn
    double bulge = 0;
    pl->getBulgeAt(1, bulge);
    EXPECT_NEAR(bulge, std::tan(3 * pi / 16), 1e-12);
    // A negative parameter lengthens the first segment backwards, here by half of its 10 units,
    // which puts the start at x = -5.
    ASSERT_EQ(pl->extend(-0.5), Zcad::eOk);
    P s;
    pl->getStartPoint(s);
    expectPoint(s, P(-5, 0, 0));
    auto rev = lineThenQuarter();
    ASSERT_EQ(rev->reverseCurve(), Zcad::eOk);
    rev->getStartPoint(s);
    expectPoint(s, P(20, 10, 0));
    // The arc is now the first segment, so its bulge has moved from vertex 1 to vertex 0 and
    // changed sign.
    rev->getBulgeAt(0, bulge);
    EXPECT_NEAR(bulge, -std::tan(pi / 8), 1e-12);
    EXPECT_NEAR(lengthOf(*rev), 10 + 5 * pi, 1e-9);
    // A mirror turns arcs the other way; lengths and the plane stay.
    auto m = lineThenQuarter();
    ASSERT_EQ(m->transformBy(ZcGeMatrix3d::mirroring(ZcGePlane::kZXPlane)), Zcad::eOk);
    P e;
    m->getEndPoint(e);
    expectPoint(e, P(20, -10, 0));
    EXPECT_NEAR(lengthOf(*m), 10 + 5 * pi, 1e-9);
    ZcDbVoidPtrArray parts;
    // The polyline is a temporary that is gone after this statement; the parts are entities of
    // their own and outlive it.
    ASSERT_EQ(lineThenQuarter()->explode(parts), Zcad::eOk);
    ASSERT_EQ(parts.length(), 2);
    auto* arc = ZcDbArc::cast(static_cast<ZcDbEntity*>(parts[1]));
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->radius(), 10, 1e-12);
    deleteAll<ZcDbEntity>(parts);
}

// An edge path names a segment as the segments' markers count them (from
// 1): it gives that segment as a new line or arc, placed as the polyline
// lies and with its properties; other paths give nothing.
TEST(ZcDbPolyline, AnEdgePathGivesItsSegmentAsALineOrAnArc) {
    // The last vertex is repeated, so the third segment exists but has no length.
    auto pl = makePolyline({{0, 0, 0}, {10, 0, std::tan(pi / 8)}, {20, 10, 0}, {20, 10, 0}});
    pl->setElevation(3.0);
    pl->setColorIndex(5);
    // The polyline is in no database, so the path carries a null object id and the marker alone
    // picks the segment.
    const auto edge = [](ZcGsMarker index) {
        return ZcDbFullSubentPath(ZcDbObjectId::kNull, ZcDb::kEdgeSubentType, index);
    };
    std::unique_ptr<ZcDbEntity> first(pl->subentPtr(edge(1)));
    auto* line = ZcDbLine::cast(first.get());
    ASSERT_NE(line, nullptr);
    // The vertices are stored in the plane; z = 3 shows that the elevation reached the new line.
    expectPoint(line->startPoint(), P(0, 0, 3));
    expectPoint(line->endPoint(), P(10, 0, 3));
    EXPECT_EQ(line->colorIndex(), 5);
    std::unique_ptr<ZcDbEntity> second(pl->subentPtr(edge(2)));
    auto* arc = ZcDbArc::cast(second.get());
    ASSERT_NE(arc, nullptr);
    expectPoint(arc->center(), P(10, 10, 3));
    EXPECT_NEAR(arc->radius(), 10.0, 1e-12);
    P s, e;
    arc->getStartPoint(s);
    arc->getEndPoint(e);
    expectPoint(s, P(10, 0, 3));
    expectPoint(e, P(20, 10, 3));
    // The third segment has no length; there is no fourth, nor a segment 0.
    for (const ZcDbFullSubentPath& none :
         {edge(3), edge(4), edge(0), edge(-1),
          ZcDbFullSubentPath(ZcDbObjectId::kNull, ZcDb::kVertexSubentType, 1),
          ZcDbFullSubentPath()}) {
        std::unique_ptr<ZcDbEntity> nothing(pl->subentPtr(none));
        EXPECT_EQ(nothing, nullptr) << none.subentId().index();
    }
}

TEST(ZcDbPolyline, ElevationAndNormalPlaceThePlane) {
    auto pl = makePolyline({{0, 0, 0}, {10, 0, 0}});
    pl->setElevation(5.0);
    P s;
    pl->getStartPoint(s);
    expectPoint(s, P(0, 0, 5));
    pl->setNormal(V(0, 0, -1));  // the entity frame of -Z has X pointing west
    pl->getEndPoint(s);
    // For this normal the frame's X axis is Y x N = (-1, 0, 0), so x = 10 lands at -10. The
    // elevation is measured along the normal, so 5 becomes z = -5.
    expectPoint(s, P(-10, 0, -5));
    std::unique_ptr<ZcDbPolyline> copy(ZcDbPolyline::cast(pl->clone()));
    ASSERT_TRUE(copy);
    copy->getEndPoint(s);
    expectPoint(s, P(-10, 0, -5));
}

TEST(ZcDb3dPolyline, VerticesIteratorsAndControlVertices) {
    ZcDb3dPolyline pl;
    pl.appendVertex(new ZcDb3dPolylineVertex(P(0, 0, 0)));
    // Placed far off at (50, 50, 50), so that counting it as part of the shape would change the
    // lengths below plainly.
    auto* ctl = new ZcDb3dPolylineVertex(P(50, 50, 50));
    ctl->setVertexType(ZcDb::k3dControlVertex);
    pl.appendVertex(ctl);
    pl.appendVertex(new ZcDb3dPolylineVertex(P(3, 4, 12)));
    auto* fit = new ZcDb3dPolylineVertex(P(3, 4, 0));
    fit->setVertexType(ZcDb::k3dFitVertex);
    pl.appendVertex(fit);
    std::unique_ptr<ZcDbObjectIterator> it(pl.vertexIterator());
    int count = 0;
    for (; !it->done(); it->step()) {
        // The vertices are in no database and have no ids; they can be reached only through
        // entity().
        EXPECT_TRUE(it->objectId().isNull());
        ASSERT_NE(ZcDb3dPolylineVertex::cast(it->entity()), nullptr);
        ++count;
    }
    // The iterator visits the control vertex as well, although the shape leaves it out.
    EXPECT_EQ(count, 4);
    double e = 0;
    pl.getEndParam(e);
    EXPECT_EQ(e, 2.0);  // the control vertex is not part of the shape
    // From (0, 0, 0) to (3, 4, 12) is sqrt(9 + 16 + 144) = 13, then 12 straight down to the fit
    // vertex, which does belong to the shape. Closing adds the way home from (3, 4, 0), which is
    // 5.
    EXPECT_NEAR(lengthOf(pl), 13 + 12, 1e-12);
    pl.makeClosed();
    EXPECT_NEAR(lengthOf(pl), 13 + 12 + 5, 1e-12);
    std::unique_ptr<ZcDb3dPolyline> copy(ZcDb3dPolyline::cast(pl.clone()));
    ASSERT_TRUE(copy);
    EXPECT_NEAR(lengthOf(*copy), 30, 1e-12);
    ZcGeDoubleArray params;
    params.append(0.5);
    ZcDbVoidPtrArray pieces;
    // Opened again, so that the closing segment of 5 stays out of the pieces: the cut halves the
    // first segment into 6.5 and 6.5, and the 12 go to the second piece.
    copy->makeOpen();
    ASSERT_EQ(copy->getSplitCurves(params, pieces), Zcad::eOk);
    ASSERT_EQ(pieces.length(), 2);
    EXPECT_NEAR(lengthOf(*static_cast<ZcDb3dPolyline*>(pieces[0])), 6.5, 1e-12);
    EXPECT_NEAR(lengthOf(*static_cast<ZcDb3dPolyline*>(pieces[1])), 6.5 + 12, 1e-12);
    deleteAll<ZcDb3dPolyline>(pieces);
}

namespace {
// The same five vertices, made from positions and appended as entities.
const P kVerts3d[] = {P(0, 0, 1), P(4, 0, 2), P(4, 3, 2.5), P(8, 3, 2), P(9, 7, 0)};

std::unique_ptr<ZcDb3dPolyline> fromPositions3d() {
    ZcGePoint3dArray pts;
    for (const P& p : kVerts3d) pts.append(p);
    return std::make_unique<ZcDb3dPolyline>(ZcDb::k3dSimplePoly, pts);
}
std::unique_ptr<ZcDb3dPolyline> fromVertexEntities3d() {
    auto pl = std::make_unique<ZcDb3dPolyline>();
    for (const P& p : kVerts3d) pl->appendVertex(new ZcDb3dPolylineVertex(p));
    return pl;
}
// The bytes the object writes to a drawing file. Comparing them covers the whole filed state, not
// just the geometry.
std::vector<std::uint8_t> filed3d(const ZcDbObject& o) {
    ZcDbDwgFiler filer;
    EXPECT_EQ(o.dwgOutFields(&filer), Zcad::eOk);
    return filer.bytes();
}
// The points of the shape only; control vertices are left out, so the result can be shorter than
// the vertex list.
std::vector<P> shape3d(const ZcDb3dPolyline& pl) {
    ZcGePoint3dArray pts;
    pl.getShapePoints(pts);
    return {pts.begin(), pts.end()};
}
}  // namespace

// A polyline made from positions keeps them without vertex entities until one
// is asked for; both forms file the same bytes and answer the same geometry.
TEST(ZcDb3dPolyline, PositionsAndVertexEntitiesAreOnePolyline) {
    const ZcGeMatrix3d turn =
        ZcGeMatrix3d::rotation(0.3, V(0, 0, 1), P(1, 1, 0)) * ZcGeMatrix3d::translation(V(5, 0, 1));
    // The edits are plain function pointers, which only lambdas without captures convert to, so
    // the matrix is passed as an argument. The point to extend to lies on the last segment's line:
    // that segment runs by (1, 4, -2), and (2, 8, -4) is twice as far again.
    struct Edit {
        const char* name;
        void (*apply)(ZcDb3dPolyline&, const ZcGeMatrix3d&);
    } edits[] = {
        {"none", [](ZcDb3dPolyline&, const ZcGeMatrix3d&) {}},
        {"transform", [](ZcDb3dPolyline& pl, const ZcGeMatrix3d& m) { pl.transformBy(m); }},
        {"reverse", [](ZcDb3dPolyline& pl, const ZcGeMatrix3d&) { pl.reverseCurve(); }},
        {"extend", [](ZcDb3dPolyline& pl, const ZcGeMatrix3d&) { pl.extend(-0.5); }},
        {"extend to", [](ZcDb3dPolyline& pl,
                         const ZcGeMatrix3d&) { pl.extend(false, P(9, 7, 0) + V(2, 8, -4)); }},
    };
    for (const Edit& e : edits) {
        auto plain = fromPositions3d(), entities = fromVertexEntities3d();
        e.apply(*plain, turn);
        e.apply(*entities, turn);
        // Equal bytes are the strict test; the shape and length checks after it also show which
        // point differs when an edit treats the two forms differently.
        EXPECT_EQ(filed3d(*plain), filed3d(*entities)) << e.name;
        const std::vector<P> a = shape3d(*plain), b = shape3d(*entities);
        ASSERT_EQ(a.size(), b.size()) << e.name;
        for (std::size_t i = 0; i < a.size(); ++i) expectPoint(a[i], b[i]);
        EXPECT_NEAR(lengthOf(*plain), lengthOf(*entities), 1e-12) << e.name;
    }

    // Read back from its bytes, then through its vertex entities: a vertex
    // moved through its entity moves the polyline.
    auto plain = fromPositions3d();
    ZcDbDwgFiler filer;
    ASSERT_EQ(plain->dwgOutFields(&filer), Zcad::eOk);
    // Back to the start, since reading goes on from the position where writing stopped.
    filer.setPosition(0);
    ZcDb3dPolyline read;
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(shape3d(read), shape3d(*plain));
    // Asking for the iterator is what calls for the vertex entities, which must come up in the
    // order of the positions and with their values.
    std::unique_ptr<ZcDbObjectIterator> it(read.vertexIterator());
    int count = 0;
    for (; !it->done(); it->step(), ++count) {
        auto* v = ZcDb3dPolylineVertex::cast(it->entity());
        ASSERT_NE(v, nullptr);
        expectPoint(v->position(), kVerts3d[count]);
        // Changed while iterating and checked after the loop: the shape must follow the entity and
        // not the positions it was made from.
        if (count == 2) v->setPosition(P(4, 3, 9));
    }
    EXPECT_EQ(count, 5);
    expectPoint(shape3d(read)[2], P(4, 3, 9));
    // Appending an entity after positions keeps the order.
    auto mixed = fromPositions3d();
    // The existing positions must come before the new entity, which is why both the first and the
    // sixth point are checked.
    mixed->appendVertex(new ZcDb3dPolylineVertex(P(10, 10, 10)));
    const std::vector<P> pts = shape3d(*mixed);
    ASSERT_EQ(pts.size(), 6u);
    expectPoint(pts[0], kVerts3d[0]);
    expectPoint(pts[5], P(10, 10, 10));
}

// A vertex with properties of its own (a colour) stays an entity through a
// file, and the vertices around it keep their places and kinds.
TEST(ZcDb3dPolyline, AVertexWithPropertiesOfItsOwnKeepsThemThroughTheFile) {
    auto pl = fromVertexEntities3d();
    {
        // The iterator starts at vertex 0, so the first step reaches vertex 1, which gets the
        // colour, and the second reaches vertex 2, which becomes a control vertex. The expected
        // lists below follow these places.
        std::unique_ptr<ZcDbObjectIterator> it(pl->vertexIterator());
        it->step();
        auto* v = ZcDb3dPolylineVertex::cast(it->entity());
        ZcCmColor red;
        red.setColorIndex(1);
        v->setColor(red);
        it->step();
        ZcDb3dPolylineVertex::cast(it->entity())->setVertexType(ZcDb::k3dControlVertex);
    }
    const std::vector<std::uint8_t> bytes = filed3d(*pl);
    ZcDbDwgFiler filer;
    filer.setBytes(bytes);
    ZcDb3dPolyline read;
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    // Written out again, the polyline that was read must give the same bytes, so nothing was lost
    // or moved on the way.
    EXPECT_EQ(filed3d(read), bytes);
    std::unique_ptr<ZcDbObjectIterator> it(read.vertexIterator());
    std::vector<int> colours, kinds;
    for (; !it->done(); it->step()) {
        auto* v = ZcDb3dPolylineVertex::cast(it->entity());
        ASSERT_NE(v, nullptr);
        colours.push_back(v->colorIndex());
        kinds.push_back(v->vertexType());
    }
    // 256 is the colour index for ByLayer, the answer of a vertex without a colour of its own.
    EXPECT_EQ(colours, (std::vector<int>{256, 1, 256, 256, 256}));
    // The 1 in third place is the control vertex; the coloured vertex in second place keeps the
    // plain kind 0.
    EXPECT_EQ(kinds, (std::vector<int>{0, 0, 1, 0, 0}));
    EXPECT_EQ(shape3d(read).size(), 4u);  // the control vertex is not part of the shape
}

TEST(ZcDb2dPolyline, ConvertsToAndFromTheLightweightPolyline) {
    ZcGePoint3dArray pts;
    pts.append(P(0, 0, 0));
    pts.append(P(10, 0, 0));
    pts.append(P(20, 10, 0));
    ZcGeDoubleArray bulges;
    bulges.append(0.0);
    bulges.append(std::tan(pi / 8));
    bulges.append(0.0);
    // The points lie at z = 0, and the elevation 3.0 lifts the whole polyline. The bulges run
    // parallel to the points, one for each vertex, the last one unused because the polyline is
    // open.
    ZcDb2dPolyline pl(ZcDb::k2dSimplePoly, pts, 3.0, false, 0.0, 0.0, &bulges);
    EXPECT_NEAR(lengthOf(pl), 10 + 5 * pi, 1e-12);
    P s;
    pl.getStartPoint(s);
    expectPoint(s, P(0, 0, 3));
    ZcDbPolyline lw;
    // convertFrom takes the pointer by reference and so needs a named variable. The source lives
    // on the stack and is cloned further down, so the conversion must leave it usable.
    ZcDbEntity* src = &pl;
    ASSERT_EQ(lw.convertFrom(src, false), Zcad::eOk);
    EXPECT_EQ(lw.numVerts(), 3u);
    EXPECT_EQ(lw.elevation(), 3.0);
    double b = 0;
    lw.getBulgeAt(1, b);
    EXPECT_NEAR(b, std::tan(pi / 8), 1e-15);
    ZcDb2dPolyline* back = nullptr;
    ASSERT_EQ(lw.convertTo(back, false), Zcad::eOk);
    // The converted polyline is a new object that the caller has to free.
    std::unique_ptr<ZcDb2dPolyline> owner(back);
    EXPECT_NEAR(lengthOf(*back), 10 + 5 * pi, 1e-12);
    std::unique_ptr<ZcDb2dPolyline> copy(ZcDb2dPolyline::cast(pl.clone()));
    ASSERT_TRUE(copy);
    EXPECT_NEAR(lengthOf(*copy), 10 + 5 * pi, 1e-12);
}

TEST(ZcDbPolyline, ExtendToAPointAndClosestPointsOnTheExtension) {
    auto pl = lineThenQuarter();
    // Along the end arc's circle to its top, and along the first line backwards.
    ASSERT_EQ(pl->extend(false, P(10, 20, 0)), Zcad::eOk);
    P e;
    pl->getEndPoint(e);
    expectPoint(e, P(10, 20, 0));
    double bulge = 0;
    pl->getBulgeAt(1, bulge);
    EXPECT_NEAR(bulge, std::tan(pi / 4), 1e-12);                      // a half circle now
    // The circle has its centre at (10, 10) and radius 10, while (30, 30) is about 28 from the
    // centre. Such a point is refused and not projected onto the circle.
    EXPECT_EQ(pl->extend(false, P(30, 30, 0)), Zcad::eInvalidInput);  // not on the circle
    ASSERT_EQ(pl->extend(true, P(-4, 0, 0)), Zcad::eOk);
    P s;
    pl->getStartPoint(s);
    expectPoint(s, P(-4, 0, 0));
    auto fresh = lineThenQuarter();
    P q;
    // With the last argument true the first line counts as endless backwards and the foot of the
    // perpendicular is (-7, 0). With false the search stops at the start vertex (0, 0).
    fresh->getClosestPointTo(P(-7, 3, 0), q, true);
    expectPoint(q, P(-7, 0, 0));
    fresh->getClosestPointTo(P(-7, 3, 0), q, false);
    expectPoint(q, P(0, 0, 0));
    // A closed polyline does not extend.
    auto square = makePolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, true);
    EXPECT_EQ(square->extend(3.5), Zcad::eNotApplicable);
}

namespace {

// The generic curve answers from a path built afresh for every question; the
// polyline answers from the path it keeps with its vertices. Both must agree
// exactly, but for a distance-to-parameter answer, summed the other way round
// and so equal to rounding.
bool same(const P& a, const P& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool same(const V& a, const V& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Naming ZcDbCurve:: in each call turns off virtual dispatch, so the base method runs; a plain
// call through the reference would reach the polyline's override and compare it with itself.
// Status codes are compared as well, so a question that one side refuses must be refused by the
// other with the same code. The checks run from parameters through distances to closest points,
// because the later ones reuse the start, end and span found first.
void expectKeptMeasuresAsGeneric(const ZcDbPolyline& pl, const char* what) {
    const ZcDbCurve& generic = pl;
    double start = 0, end = 0, e2 = 0;
    ASSERT_EQ(pl.getStartParam(start), generic.ZcDbCurve::getStartParam(e2)) << what;
    EXPECT_EQ(start, e2) << what;
    ASSERT_EQ(pl.getEndParam(end), generic.ZcDbCurve::getEndParam(e2)) << what;
    EXPECT_EQ(end, e2) << what;
    const double span = end - start;
    // Values clearly outside, a hair inside or outside an end, exactly at the ends, and between
    // them. A range check that differs only in its tolerance shows at the 1e-12 values.
    for (double f : {-0.01, -1e-12, 0.0, 0.13, 0.5, 0.77, 1.0 - 1e-12, 1.0, 1.01}) {
        const double p = start + f * span;
        double d = 0, d2 = 0;
        ASSERT_EQ(pl.getDistAtParam(p, d), generic.ZcDbCurve::getDistAtParam(p, d2))
            << what << " " << p;
        EXPECT_EQ(d, d2) << what << " " << p;
        P q, q2;
        ASSERT_EQ(pl.getPointAtParam(p, q), generic.ZcDbCurve::getPointAtParam(p, q2)) << what;
        // Inside, both take the point from its own segment.
        EXPECT_TRUE(f > 0 && f < 1 ? q.isEqualTo(q2) : same(q, q2)) << what << " " << p;
        V v, v2;
        ASSERT_EQ(pl.getFirstDeriv(p, v), generic.ZcDbCurve::getFirstDeriv(p, v2)) << what;
        EXPECT_TRUE(same(v, v2)) << what << " " << p;
        ASSERT_EQ(pl.getSecondDeriv(p, v), generic.ZcDbCurve::getSecondDeriv(p, v2)) << what;
        EXPECT_TRUE(same(v, v2)) << what << " " << p;
    }
    double length = 0;
    generic.ZcDbCurve::getDistAtParam(end, length);
    // The fractions -0.5 and 1.5 ask for distances before the start and past the end, where both
    // sides must react alike.
    for (double f : {-0.5, 0.0, 1.0 / 3, 0.5, 0.9, 1.0, 1.5}) {
        double p = 0, p2 = 0;
        ASSERT_EQ(pl.getParamAtDist(f * length, p),
                  generic.ZcDbCurve::getParamAtDist(f * length, p2))
            << what << " " << f;
        // The tolerance grows with the number of segments, as the rounding of the summed lengths
        // does: for 499 segments it is 5e-10.
        EXPECT_NEAR(p, p2, 1e-12 * (1 + span)) << what << " " << f;
    }
    // Points on the curve, at vertices and off it, near and far.
    std::vector<P> points;
    // Seventeen evenly spaced parameters; with two segments k = 8 falls on the vertex between
    // them. The second point is shifted by 0 to 3 steps of about 0.83, so some stay on the curve
    // and others leave it, also out of its plane.
    for (int k = 0; k <= 16; ++k) {
        P on;
        pl.getPointAtParam(start + span * k / 16, on);
        points.push_back(on);
        points.push_back(on + V(0.7, -0.4, 0.2) * (k % 4));
    }
    points.push_back(P(1e4, -3e3, 50));
    for (const P& given : points) {
        P c, c2;
        ASSERT_EQ(pl.getClosestPointTo(given, c), generic.ZcDbCurve::getClosestPointTo(given, c2))
            << what;
        EXPECT_TRUE(same(c, c2)) << what;
        // Straight down, slanted, and along X, which lies in the plane of a flat polyline, where a
        // projection onto that plane breaks down.
        for (const V& along : {V(0, 0, 1), V(0.3, 0.2, 1), V(1, 0, 0)}) {
            ASSERT_EQ(pl.getClosestPointTo(given, along, c),
                      generic.ZcDbCurve::getClosestPointTo(given, along, c2))
                << what;
            EXPECT_TRUE(same(c, c2)) << what;
        }
        // Both start from the same odd value, so a refused call that leaves its output alone
        // compares equal, and one that writes to it on one side only shows up.
        double p = -7, p2 = -7;
        ASSERT_EQ(pl.getParamAtPoint(given, p), generic.ZcDbCurve::getParamAtPoint(given, p2))
            << what;
        EXPECT_EQ(p, p2) << what;
    }
}

}  // namespace

TEST(ZcDbPolyline, KeptMeasuresAnswerAsTheWholePathDoes) {
    struct Case {
        const char* what;
        std::unique_ptr<ZcDbPolyline> polyline;
    };
    // Filled by push_back, because a Case owns its polyline and cannot be copied out of an
    // initializer list.
    std::vector<Case> cases;
    // No vertex and a single vertex have no segments, so here it is mainly the status codes that
    // must agree.
    cases.push_back({"empty", std::make_unique<ZcDbPolyline>()});
    cases.push_back({"one vertex", makePolyline({{3, 4, 0}})});
    cases.push_back({"line and quarter", lineThenQuarter()});
    // Lines, arcs both ways, a repeated vertex; then the same closed.
    const auto mixed = [] {
        return makePolyline({{0, 0, 0},
                             {10, 0, 0.4},
                             {20, 5, 0},
                             {20, 5, -0.7},
                             {25, 15, 0},
                             {5, 20, 0.2},
                             {0, 12, 0}});
    };
    cases.push_back({"open mixed", mixed()});
    auto closed = mixed();
    closed->setClosed(true);
    cases.push_back({"closed mixed", std::move(closed)});
    auto lifted = mixed();
    lifted->setElevation(3.0);
    lifted->setNormal(V(1, 1, 1));
    cases.push_back({"lifted and tilted", std::move(lifted)});
    // Near 6e6 neighbouring doubles are about 1e-9 apart, so exact agreement here requires both
    // sides to do the same arithmetic in the same order.
    auto far = makePolyline({{5e5, 6e6, 0}, {5e5 + 30, 6e6, 0.3}, {5e5 + 40, 6e6 + 25, 0}});
    cases.push_back({"far from the origin", std::move(far)});
    // A long line: the kept bounds must never hide its nearest piece.
    auto zigzag = std::make_unique<ZcDbPolyline>();
    // Teeth of seven vertices, up to 3.0 high, with an arc at every eleventh vertex. As 7 and 11
    // share no factor, the arcs fall on changing places of the teeth.
    for (unsigned i = 0; i < 500; ++i)
        zigzag->addVertexAt(i, P2(i, (i % 7) * 0.5), i % 11 == 0 ? 0.3 : 0.0);
    cases.push_back({"long zigzag", std::move(zigzag)});
    for (const Case& c : cases) expectKeptMeasuresAsGeneric(*c.polyline, c.what);
}

TEST(ZcDbPolyline, AnEditDropsTheKeptMeasures) {
    struct Case {
        const char* what;
        std::function<void(ZcDbPolyline&)> edit;
        double length;
    };
    const double quarter = 5 * pi;
    // The lengths follow from the line of 10 and the quarter of 5 pi. Straightening leaves the
    // chord sqrt(10^2 + 10^2); closing adds sqrt(20^2 + 10^2) from (20, 10) to the origin;
    // extending to -1 adds one more first segment, 10; cutting back to two vertices drops the arc.
    const std::vector<Case> cases = {
        {"moved vertex", [](ZcDbPolyline& pl) { pl.setPointAt(0, P2(-10, 0)); }, 20 + quarter},
        {"added vertex", [](ZcDbPolyline& pl) { pl.addVertexAt(3, P2(20, 20)); }, 20 + quarter},
        {"removed vertex", [](ZcDbPolyline& pl) { pl.removeVertexAt(2); }, 10},
        {"straightened", [](ZcDbPolyline& pl) { pl.setBulgeAt(1, 0); }, 10 + std::sqrt(200.0)},
        {"closed", [](ZcDbPolyline& pl) { pl.setClosed(true); }, 10 + quarter + std::sqrt(500.0)},
        {"reversed", [](ZcDbPolyline& pl) { pl.reverseCurve(); }, 10 + quarter},
        {"scaled", [](ZcDbPolyline& pl) { pl.transformBy(ZcGeMatrix3d::scaling(2.0)); },
         2 * (10 + quarter)},
        {"extended", [](ZcDbPolyline& pl) { pl.extend(-1.0); }, 20 + quarter},
        {"cut back", [](ZcDbPolyline& pl) { pl.reset(true, 2); }, 10},
        {"read over",
         [](ZcDbPolyline& pl) {
             // The source is gone when the lambda returns, before the length is asked, so the copy
             // has to stand on its own. Its one segment is 3-4-5.
             auto other = makePolyline({{0, 0, 0}, {3, 4, 0}});
             pl.copyFrom(other.get());
         },
         5},
    };
    for (const Case& c : cases) {
        auto pl = lineThenQuarter();
        // Asked once before the edit, so that the measures are kept.
        EXPECT_NEAR(lengthOf(*pl), 10 + quarter, 1e-9) << c.what;
        P near;
        // The closest point is asked as well, so that whatever this search keeps is also there to
        // go stale.
        pl->getClosestPointTo(P(20, 10, 0), near);
        c.edit(*pl);
        EXPECT_NEAR(lengthOf(*pl), c.length, 1e-9) << c.what;
        // Length alone would miss some stale data: reversing leaves it at 10 + 5 pi, yet each
        // point by parameter changes. The comparison with the freshly built path catches that.
        expectKeptMeasuresAsGeneric(*pl, c.what);
    }
}
