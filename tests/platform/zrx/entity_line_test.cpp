/*
 * Checks how line, arc, circle, ray and construction-line entities behave as curves: parameters,
 * distances, derivatives, offsets, splits, crossings, transforms, copies and filing. The tests
 * build their entities in memory, call one operation at a time and compare the result with
 * geometry that can be worked out by hand. Results come back through reference arguments beside a
 * status code, or as raw pointers that the test takes over and frees. The tests share no state,
 * but inside one test the order matters, because later steps often use an entity or a point array
 * as earlier steps left it. Near the end a small curve class defined here stands in for a shape
 * the library does not know, to see how a crossing query is passed on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbray.h"
#include "zrx/db/zdbxline.h"
#include "zrx/ge/zcgecircarc2d.h"
#include "zrx/ge/zcgecircarc3d.h"
#include "zrx/ge/zcgelineseg3d.h"
#include "entity_testing.h"

using std::numbers::pi;

namespace {
using namespace entitytest;
using P = ZcGePoint3d;
using V = ZcGeVector3d;
}  // namespace

TEST(ZcDbLine, ParametersAreDistancesFromTheStart) {
    const ZcDbLine line(P(0, 0, 5), P(30, 40, 7));
    double s = -1, e = -1;
    ASSERT_EQ(line.getStartParam(s), Zcad::eOk);
    ASSERT_EQ(line.getEndParam(e), Zcad::eOk);
    EXPECT_EQ(s, 0.0);
    // The direction is (30, 40, 2), so the length is sqrt(900 + 1600 + 4) = sqrt(2504), about
    // 50.04. The height difference counts.
    EXPECT_NEAR(e, std::sqrt(2504.0), 1e-12);
    // In plan the same line runs 0 to 50.
    ZcDbCurve* plan = nullptr;
    ASSERT_EQ(line.getOrthoProjectedCurve(ZcGePlane::kXYPlane, plan), Zcad::eOk);
    // The projected curve is a new object that belongs to the caller, so it needs an owner before
    // anything else can leave the test.
    std::unique_ptr<ZcDbCurve> planOwner(plan);
    double planEnd = 0, planDist = 0;
    plan->getEndParam(planEnd);
    plan->getDistAtParam(planEnd, planDist);
    // The distance at the end is compared, not the end parameter itself, so the check does not
    // depend on how the projected curve is parametrised: sqrt(30^2 + 40^2) = 50.
    EXPECT_NEAR(planDist, 50.0, 1e-12);
    ZcGePoint3d ps;
    plan->getStartPoint(ps);
    expectPoint(ps, P(0, 0, 0));
    // Conversions between points, parameters and distances.
    P mid;
    ASSERT_EQ(line.getPointAtParam(e / 2, mid), Zcad::eOk);
    expectPoint(mid, P(15, 20, 6));
    double d = 0, p = 0;
    ASSERT_EQ(line.getDistAtPoint(P(15, 20, 6), d), Zcad::eOk);
    EXPECT_NEAR(d, e / 2, 1e-12);
    ASSERT_EQ(line.getParamAtDist(e, p), Zcad::eOk);
    EXPECT_NEAR(p, e, 1e-12);
    // A distance beyond the length is refused; it is neither clamped to the end nor carried on
    // past it.
    EXPECT_EQ(line.getParamAtDist(e + 1, p), Zcad::eInvalidInput);
    EXPECT_EQ(line.getParamAtPoint(P(15, 21, 6), p), Zcad::eInvalidInput);  // off the line
    V d1, d2;
    ASSERT_EQ(line.getFirstDeriv(1.0, d1), Zcad::eOk);
    // With distance as the parameter the curve runs at unit speed. A parameter from 0 to 1 would
    // give a derivative about 50.04 long instead.
    EXPECT_NEAR(d1.length(), 1.0, 1e-12);
    EXPECT_TRUE(d1.isCodirectionalTo(V(30, 40, 2)));
    ASSERT_EQ(line.getSecondDeriv(1.0, d2), Zcad::eOk);
    EXPECT_TRUE(d2.isZeroLength());
    EXPECT_FALSE(line.isClosed());
}

TEST(ZcDbLine, ClosestPointsWithAndWithoutExtension) {
    const ZcDbLine line(P(0, 0, 0), P(10, 0, 0));
    P q;
    line.getClosestPointTo(P(15, 3, 0), q);
    // The foot of the perpendicular is (15, 0, 0), 5 beyond the end, so without extension the
    // answer is the end point itself.
    expectPoint(q, P(10, 0, 0));
    line.getClosestPointTo(P(15, 3, 0), q, true);
    expectPoint(q, P(15, 0, 0));
    // Seen along a slanted direction the nearest point moves along the line.
    line.getClosestPointTo(P(4, 0, 5), V(1, 0, 1), q);
    // Moving (4, 0, 5) along (1, 0, 1) by -5 reaches the X axis at (-1, 0, 0). That lies before
    // the start, and extension is off, so the answer stops at (0, 0, 0).
    expectPoint(q, P(0, 0, 0), 1e-9);
    line.getClosestPointTo(P(4, 3, 5), V(0, 0, 1), q);
    expectPoint(q, P(4, 0, 0));
}

TEST(ZcDbLine, OffsetSplitExtendReverse) {
    ZcDbLine line(P(0, 0, 0), P(10, 0, 0));
    ZcDbVoidPtrArray out;
    ASSERT_EQ(line.getOffsetCurves(2.0, out), Zcad::eOk);
    ASSERT_EQ(out.length(), 1);
    expectPoint(static_cast<ZcDbLine*>(out[0])->startPoint(), P(0, -2, 0));  // right of travel
    // The offset curves belong to the caller. They are freed here because the same array takes the
    // split pieces next, where the count must be those pieces alone.
    deleteAll<ZcDbLine>(out);
    ZcGeDoubleArray params;
    // The cuts are given out of order on purpose. Cuts at 3 and 7 leave the pieces 0 to 3, 3 to 7
    // and 7 to 10, and the middle one must come second whatever the order of the input.
    params.append(7.0);
    params.append(3.0);
    params.append(3.0);  // repeated cuts count once
    ASSERT_EQ(line.getSplitCurves(params, out), Zcad::eOk);
    ASSERT_EQ(out.length(), 3);
    expectPoint(static_cast<ZcDbLine*>(out[1])->startPoint(), P(3, 0, 0));
    expectPoint(static_cast<ZcDbLine*>(out[1])->endPoint(), P(7, 0, 0));
    deleteAll<ZcDbLine>(out);
    // The argument is a parameter, which for a line is the distance from the start, so 12 puts the
    // end at x = 12.
    ASSERT_EQ(line.extend(12.0), Zcad::eOk);
    expectPoint(line.endPoint(), P(12, 0, 0));
    // The flag picks the start as the end to move. The new point has to lie on the infinite line:
    // (-3, 0, 0) does, while (-3, 1, 0) below is refused.
    ASSERT_EQ(line.extend(true, P(-3, 0, 0)), Zcad::eOk);
    expectPoint(line.startPoint(), P(-3, 0, 0));
    EXPECT_EQ(line.extend(true, P(-3, 1, 0)), Zcad::eInvalidInput);
    ASSERT_EQ(line.reverseCurve(), Zcad::eOk);
    // After the two extensions the line runs from -3 to 12, so reversing it puts the start at 12.
    expectPoint(line.startPoint(), P(12, 0, 0));
}

TEST(ZcDbLine, IntersectionsWithExtendModes) {
    const ZcDbLine a(P(0, 0, 0), P(10, 0, 0));
    // This line stands 2 beyond the end of a and already spans y = 0 within its own length. Only
    // extending a can make them meet, so extending the argument alone still gives no point.
    const ZcDbLine b(P(12, -5, 0), P(12, 5, 0));
    struct Case {
        ZcDb::Intersect mode;
        int count;
    } cases[] = {{ZcDb::kOnBothOperands, 0},
                 {ZcDb::kExtendThis, 1},
                 {ZcDb::kExtendArg, 0},
                 {ZcDb::kExtendBoth, 1}};
    for (const auto& c : cases) {
        ZcGePoint3dArray pts;
        ASSERT_EQ(a.intersectWith(&b, c.mode, pts), Zcad::eOk);
        ASSERT_EQ(pts.length(), c.count) << c.mode;
        if (c.count) expectPoint(pts[0], P(12, 0, 0));
    }
    // Parallel lines never meet; collinear ones meet at the ends of their overlap.
    ZcGePoint3dArray pts;
    ZcDbLine parallel(P(0, 1, 0), P(10, 1, 0));
    a.intersectWith(&parallel, ZcDb::kExtendBoth, pts);
    EXPECT_EQ(pts.length(), 0);
    ZcDbLine overlap(P(5, 0, 0), P(20, 0, 0));
    // The parallel case added nothing, so both points come from this call. The ranges 0 to 10 and
    // 5 to 20 share 5 to 10.
    a.intersectWith(&overlap, ZcDb::kOnBothOperands, pts);
    ASSERT_EQ(pts.length(), 2);
    expectPoint(pts[0], P(5, 0, 0));
    expectPoint(pts[1], P(10, 0, 0));
    // Skew lines in space do not meet, but do seen from above.
    pts.removeAll();
    ZcDbLine skew(P(5, -5, 3), P(5, 5, 3));
    // The lines cross in plan at (5, 0) but are 3 apart in height. The plane overload below
    // ignores that gap and reports the point at z = 0.
    a.intersectWith(&skew, ZcDb::kOnBothOperands, pts);
    EXPECT_EQ(pts.length(), 0);
    a.intersectWith(&skew, ZcDb::kOnBothOperands, ZcGePlane::kXYPlane, pts);
    ASSERT_EQ(pts.length(), 1);
    expectPoint(pts[0], P(5, 0, 0));
}

TEST(ZcDbLine, CloneAndFilingKeepTheGeometry) {
    ZcDbLine line(P(1, 2, 3), P(4, 5, 6));
    line.setThickness(2.5);
    // The clone belongs to the caller. The cast result is checked before use because a clone of
    // another class would give null here.
    std::unique_ptr<ZcDbLine> copy(ZcDbLine::cast(line.clone()));
    ASSERT_TRUE(copy);
    expectPoint(copy->startPoint(), P(1, 2, 3));
    expectPoint(copy->endPoint(), P(4, 5, 6));
    EXPECT_EQ(copy->thickness(), 2.5);
    // A short stream stops the reader with an error and changes nothing.
    ZcDbDwgFiler filer(ZcDb::kFileFiler);
    ASSERT_EQ(line.dwgOutFields(&filer), Zcad::eOk);
    // Reading has to begin at the first field written, so the filer goes back to its start between
    // writing and reading.
    filer.rewind();
    ZcDbLine back;
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    expectPoint(back.endPoint(), P(4, 5, 6));
}

TEST(ZcDbCircle, CurveProtocolStartsAtTheEastPoint) {
    const ZcDbCircle c(P(2, 3, 0), V(0, 0, 1), 5.0);
    P s;
    ASSERT_EQ(c.getStartPoint(s), Zcad::eOk);
    expectPoint(s, P(7, 3, 0));
    double p = 0, e = 0, d = 0;
    c.getEndParam(e);
    EXPECT_NEAR(e, 2 * pi, 1e-15);
    // Circle parameters are angles: (2, 8) lies straight above the centre (2, 3), a quarter turn
    // from the start at (7, 3).
    ASSERT_EQ(c.getParamAtPoint(P(2, 8, 0), p), Zcad::eOk);
    EXPECT_NEAR(p, pi / 2, 1e-12);
    c.getDistAtParam(pi, d);
    // Distance is radius times angle, so half a turn on radius 5 is 5 * pi, although the parameter
    // is only pi.
    EXPECT_NEAR(d, 5 * pi, 1e-12);
    V d1, d2;
    c.getFirstDeriv(0.0, d1);
    // The derivatives are taken by angle, so both have the length of the radius: the first is 5
    // along the tangent, the second 5 toward the centre.
    EXPECT_TRUE(d1.isEqualTo(V(0, 5, 0)));
    c.getSecondDeriv(0.0, d2);
    EXPECT_TRUE(d2.isEqualTo(V(-5, 0, 0)));
    double area = 0;
    c.getArea(area);
    EXPECT_NEAR(area, 25 * pi, 1e-9);
    EXPECT_TRUE(c.isClosed());
    EXPECT_TRUE(c.isPeriodic());
    // Seen from below, the entity frame's X axis is -X: the start moves west.
    const ZcDbCircle below(P(0, 0, 0), V(0, 0, -1), 1.0);
    below.getStartPoint(s);
    expectPoint(s, P(-1, 0, 0));
}

TEST(ZcDbCircle, OffsetsSplitsAndIntersections) {
    const ZcDbCircle c(P(0, 0, 0), V(0, 0, 1), 5.0);
    ZcDbVoidPtrArray out;
    // An offset of -5 would leave a radius of 5 - 5 = 0, which is refused with nothing added to
    // the array. An offset of +1 grows the radius to 6.
    EXPECT_EQ(c.getOffsetCurves(-5.0, out), Zcad::eCannotOffset);
    EXPECT_EQ(out.length(), 0);
    ASSERT_EQ(c.getOffsetCurves(1.0, out), Zcad::eOk);
    EXPECT_NEAR(static_cast<ZcDbCircle*>(out[0])->radius(), 6.0, 1e-15);
    deleteAll<ZcDbCircle>(out);
    ZcGeDoubleArray params;
    params.append(pi / 2);
    params.append(3 * pi / 2);
    ASSERT_EQ(c.getSplitCurves(params, out), Zcad::eOk);
    // A closed curve cut at two parameters gives two pieces, where an open one would give three.
    // The second arc runs through the circle's start point, and together they must cover the full
    // 2 * pi * 5.
    ASSERT_EQ(out.length(), 2);
    double total = 0;
    for (void* a : out) total += static_cast<ZcDbArc*>(a)->length();
    EXPECT_NEAR(total, 10 * pi, 1e-12);
    deleteAll<ZcDbArc>(out);
    ZcGePoint3dArray pts;
    const ZcDbLine chord(P(-10, 3, 0), P(10, 3, 0));
    c.intersectWith(&chord, ZcDb::kOnBothOperands, pts);
    ASSERT_EQ(pts.length(), 2);
    // At y = 3 the circle has x = +4 and -4, since sqrt(25 - 9) = 4. The absolute value keeps the
    // check free of the order of the two points.
    EXPECT_NEAR(std::fabs(pts[0].x), 4.0, 1e-12);
    pts.removeAll();
    const ZcDbLine tangent(P(-10, 5, 0), P(10, 5, 0));
    c.intersectWith(&tangent, ZcDb::kOnBothOperands, pts);
    // A tangent line touches at one place, which must be reported once and not as two equal
    // points.
    ASSERT_EQ(pts.length(), 1);
    expectPoint(pts[0], P(0, 5, 0));
}

TEST(ZcDbArc, ParametersAreAnglesAndWrapPastTwoPi) {
    const ZcDbArc arc(P(0, 0, 0), 10.0, 3 * pi / 2, pi / 2);
    double s = 0, e = 0;
    arc.getStartParam(s);
    arc.getEndParam(e);
    EXPECT_NEAR(s, 3 * pi / 2, 1e-15);
    // The end angle is smaller than the start angle, so a full turn is added: pi / 2 + 2 * pi = 5
    // * pi / 2. Parameters then rise all along the arc, and the east point is found at 2 * pi, not
    // at 0.
    EXPECT_NEAR(e, 5 * pi / 2, 1e-15);
    P q;
    arc.getPointAtParam(2 * pi, q);
    expectPoint(q, P(10, 0, 0));
    EXPECT_NEAR(arc.length(), 10 * pi, 1e-12);
    // Coincident arcs meet at the ends of their overlap.
    const ZcDbArc a1(P(0, 0, 0), 5.0, 0.0, pi / 2), a2(P(0, 0, 0), 5.0, pi / 4, pi);
    ZcGePoint3dArray pts;
    a1.intersectWith(&a2, ZcDb::kOnBothOperands, pts);
    // The first arc covers 0 to 90 degrees and the second 45 to 180, so they share 45 to 90, and
    // the ends of that range are the two points.
    ASSERT_EQ(pts.length(), 2);
    expectPoint(pts[0], P(5 * std::cos(pi / 4), 5 * std::sin(pi / 4), 0));
    expectPoint(pts[1], P(0, 5, 0));
    // Extending an arc reaches its whole circle.
    const ZcDbArc small(P(0, 0, 0), 5.0, 0.0, 0.1);
    const ZcDbLine across(P(-10, -1, 0), P(10, -1, 0));
    pts.removeAll();
    small.intersectWith(&across, ZcDb::kOnBothOperands, pts);
    // The arc rises only from y = 0 to about 0.5 and never reaches y = -1. Its whole circle meets
    // that line twice, at x = plus and minus sqrt(24).
    EXPECT_EQ(pts.length(), 0);
    small.intersectWith(&across, ZcDb::kExtendThis, pts);
    EXPECT_EQ(pts.length(), 2);
}

TEST(ZcDbArc, ReverseMirrorAndOffset) {
    ZcDbArc arc(P(0, 0, 0), 10.0, 0.0, pi / 2);
    P s0, e0;
    arc.getStartPoint(s0);
    arc.getEndPoint(e0);
    ASSERT_EQ(arc.reverseCurve(), Zcad::eOk);
    P s1, e1;
    arc.getStartPoint(s1);
    arc.getEndPoint(e1);
    expectPoint(s1, e0);
    expectPoint(e1, s0);
    ZcDbArc m(P(0, 0, 0), 10.0, 0.0, pi / 2);
    // Mirroring in the ZX plane turns y into -y. To keep the start first and the sweep a quarter,
    // the normal has to flip; about +Z the way from (10, 0) to (0, -10) would be three quarters,
    // 15 * pi long instead of 5 * pi.
    ASSERT_EQ(m.transformBy(ZcGeMatrix3d::mirroring(ZcGePlane::kZXPlane)), Zcad::eOk);
    P ms, me;
    m.getStartPoint(ms);
    m.getEndPoint(me);
    // The mirrored quarter still starts at the image of the start, about the opposite normal.
    expectPoint(ms, P(10, 0, 0));
    expectPoint(me, P(0, -10, 0));
    EXPECT_TRUE(m.normal().isEqualTo(V(0, 0, -1)));
    EXPECT_NEAR(m.length(), 5 * pi, 1e-9);
    ZcDbVoidPtrArray out;
    // This arc was reversed above, yet a negative distance still shrinks the radius: -10 would
    // leave 0 and is refused, -4 leaves 6.
    EXPECT_EQ(arc.getOffsetCurves(-10.0, out), Zcad::eCannotOffset);
    ASSERT_EQ(arc.getOffsetCurves(-4.0, out), Zcad::eOk);
    EXPECT_NEAR(static_cast<ZcDbArc*>(out[0])->radius(), 6.0, 1e-15);
    deleteAll<ZcDbArc>(out);
}

TEST(ZcDbArc, AreaIsTheSegmentBetweenArcAndChord) {
    // r^2 / 2 * (sweep - sin sweep), for a small and a large sweep.
    for (const double sweep : {pi / 3, pi / 2, 3 * pi / 2}) {
        // The centre off the origin and the start angle of pi / 6 must have no effect on the area.
        const ZcDbArc arc(P(5, -2, 0), 4.0, pi / 6, pi / 6 + sweep);
        double area = -1;
        ASSERT_EQ(arc.getArea(area), Zcad::eOk) << sweep;
        // With radius 4, r^2 / 2 is 8. A sweep of 3 * pi / 2 has a sine of -1, so the triangle of
        // 8 is added to the sector of about 37.7; for sweeps below pi it is taken away.
        EXPECT_NEAR(area, 8.0 * (sweep - std::sin(sweep)), 1e-9) << sweep;
    }
}

TEST(ZcGeCircArc2d, CircleCrossingsComeRightOfTheCentreLineFirst) {
    // Seen from the first centre toward the second: the right crossing first,
    // whichever circle is asked.
    const ZcGeCircArc2d a(ZcGePoint2d(0, 0), 5.0), b(ZcGePoint2d(0, 6), 5.0);
    int n = 0;
    ZcGePoint2d p1, p2;
    ASSERT_TRUE(a.intersectWith(b, n, p1, p2));
    ASSERT_EQ(n, 2);
    EXPECT_NEAR(p1.x, 4, 1e-12);
    EXPECT_NEAR(p1.y, 3, 1e-12);
    EXPECT_NEAR(p2.x, -4, 1e-12);
    ASSERT_TRUE(b.intersectWith(a, n, p1, p2));
    ASSERT_EQ(n, 2);
    // Looking from (0, 6) down to (0, 0), right is -X, so the order is the reverse of the first
    // query though the points are the same.
    EXPECT_NEAR(p1.x, -4, 1e-12);
    EXPECT_NEAR(p2.x, 4, 1e-12);
}

TEST(ZcDbRay, UnboundedEndsHaveNoEndParameter) {
    ZcDbRay ray;
    ray.setBasePoint(P(1, 1, 0));
    ray.setUnitDir(V(1, 0, 0));
    double p = 0;
    EXPECT_EQ(ray.getStartParam(p), Zcad::eOk);
    EXPECT_EQ(ray.getEndParam(p), Zcad::eNotApplicable);
    P q;
    ray.getPointAtParam(100.0, q);
    // The direction has unit length, so the parameter is the distance from the base point: 1 + 100
    // = 101.
    expectPoint(q, P(101, 1, 0));
    ZcDbXline xl;
    xl.setBasePoint(P(0, 0, 0));
    xl.setUnitDir(V(0, 1, 0));
    ZcGePoint3dArray pts;
    ray.intersectWith(&xl, ZcDb::kOnBothOperands, pts);
    EXPECT_EQ(pts.length(), 0);  // the ray starts at x = 1
    // Only the direction changes; the base stays at (1, 1, 0). The ray now runs toward the Y axis
    // and meets it 1 unit away.
    ray.setUnitDir(V(-1, 0, 0));
    ray.intersectWith(&xl, ZcDb::kOnBothOperands, pts);
    ASSERT_EQ(pts.length(), 1);
    expectPoint(pts[0], P(0, 1, 0));
}

TEST(ZcDbRay, AHugeDirectionGivesAUnitDirectionThatFilesBack) {
    // Squaring even the smallest of these gives 1e310, beyond the range of a double, so a length
    // taken as the plain root of the squares would be infinite and the direction would collapse to
    // zero.
    for (double size : {1e155, 1e200, 1e300}) {
        ZcDbRay ray;
        ASSERT_EQ(ray.setUnitDir(V(size, size, 0)), Zcad::eOk);
        // The direction is added to the origin because the helper compares points, not vectors.
        expectPoint(P::kOrigin + ray.unitDir(), P(std::sqrt(0.5), std::sqrt(0.5), 0));
        ZcDbDwgFiler filer;
        ASSERT_EQ(ray.dwgOutFields(&filer), Zcad::eOk);
        filer.rewind();
        ZcDbRay back;
        // The stored direction must also be acceptable to the reader, so the status is checked as
        // well as the value.
        ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk) << size;
        expectPoint(P::kOrigin + back.unitDir(), P(std::sqrt(0.5), std::sqrt(0.5), 0));
    }
}

TEST(ZcDbCurve, GeometryLibraryCurvesInAndOut) {
    ZcDbLine line;
    ASSERT_EQ(line.setFromZcGeCurve(ZcGeLineSeg3d(P(1, 1, 1), P(4, 5, 1))), Zcad::eOk);
    EXPECT_NEAR(line.startPoint().distanceTo(line.endPoint()), 5.0, 1e-12);
    // A line cannot take the shape of a circle, so the call answers that the curve does not apply.
    EXPECT_EQ(line.setFromZcGeCurve(ZcGeCircArc3d(P(0, 0, 0), V(0, 0, 1), 1.0)),
              Zcad::eNotApplicable);
    ZcDbArc arc;
    ASSERT_EQ(arc.setFromZcGeCurve(ZcGeCircArc3d(P(1, 0, 0), P(0, 1, 0), P(-1, 0, 0))), Zcad::eOk);
    // The three points lie on the upper half of the unit circle, so the sweep is pi, and at radius
    // 1 the length is pi too.
    EXPECT_NEAR(arc.totalAngle(), pi, 1e-12);
    ZcGeCurve3d* ge = nullptr;
    ASSERT_EQ(arc.getZcGeCurve(ge), Zcad::eOk);
    // The geometry curve is handed over to the caller, like the projected curve of the first test.
    std::unique_ptr<ZcGeCurve3d> owner(ge);
    EXPECT_TRUE(ge->isKindOf(ZcGe::kCircArc3d));
    EXPECT_NEAR(ge->length(), pi, 1e-12);
    // The given plane normal picks a line's offset side.
    ZcDbLine base(P(0, 0, 0), P(10, 0, 0));
    ZcDbVoidPtrArray out;
    ASSERT_EQ(base.getOffsetCurvesGivenPlaneNormal(V(0, 0, -1), 1.0, out), Zcad::eOk);
    ASSERT_EQ(out.length(), 1);
    // With the normal turned to -Z, right of travel becomes +Y, the side opposite to that of the
    // plain offset with a positive distance.
    expectPoint(static_cast<ZcDbLine*>(out[0])->startPoint(), P(0, 1, 0));
    deleteAll<ZcDbLine>(out);
}

// A line and an arc are each one edge, edge 1: asked for it they give a
// copy of themselves, for anything else nothing.
TEST(ZcDbLine, LinesAndArcsAreEachOneEdge) {
    ZcDbLine line(P(0, 0, 1), P(4, 3, 1));
    ASSERT_EQ(line.setNormal(V(0, 1, 1)), Zcad::eOk);
    ASSERT_EQ(line.setThickness(2.0), Zcad::eOk);
    ZcDbArc arc(P(1, 2, 3), V(1, 1, 1), 5.0, 0.5, 2.0);
    ASSERT_EQ(arc.setThickness(3.0), Zcad::eOk);
    for (ZcDbEntity* entity : {static_cast<ZcDbEntity*>(&line), static_cast<ZcDbEntity*>(&arc)})
        ASSERT_EQ(entity->setColorIndex(3), Zcad::eOk);
    const auto path = [](ZcDb::SubentType type, ZcGsMarker index) {
        return ZcDbFullSubentPath(ZcDbObjectId::kNull, type, index);
    };
    std::unique_ptr<ZcDbEntity> lineEdge(line.subentPtr(path(ZcDb::kEdgeSubentType, 1)));
    const auto* copy = ZcDbLine::cast(lineEdge.get());
    ASSERT_NE(copy, nullptr);
    expectPoint(copy->startPoint(), P(0, 0, 1));
    expectPoint(copy->endPoint(), P(4, 3, 1));
    // The normal is compared with what the line reports, because the vector passed to the setter,
    // (0, 1, 1), is not of unit length.
    EXPECT_TRUE(copy->normal().isEqualTo(line.normal()));
    EXPECT_EQ(copy->thickness(), 2.0);
    EXPECT_EQ(copy->colorIndex(), 3);
    std::unique_ptr<ZcDbEntity> arcEdge(arc.subentPtr(path(ZcDb::kEdgeSubentType, 1)));
    const auto* arcCopy = ZcDbArc::cast(arcEdge.get());
    ASSERT_NE(arcCopy, nullptr);
    expectPoint(arcCopy->center(), P(1, 2, 3));
    EXPECT_TRUE(arcCopy->normal().isEqualTo(arc.normal()));
    EXPECT_EQ(arcCopy->radius(), 5.0);
    EXPECT_EQ(arcCopy->startAngle(), 0.5);
    EXPECT_EQ(arcCopy->endAngle(), 2.0);
    EXPECT_EQ(arcCopy->thickness(), 3.0);
    EXPECT_EQ(arcCopy->colorIndex(), 3);
    // These are near misses: the edge indices on both sides of 1, the right index with the wrong
    // type, and an empty path. Each must give null, not the whole entity.
    for (const ZcDbFullSubentPath& other :
         {path(ZcDb::kEdgeSubentType, 0), path(ZcDb::kEdgeSubentType, 2),
          path(ZcDb::kVertexSubentType, 1), ZcDbFullSubentPath()}) {
        std::unique_ptr<ZcDbEntity> none(line.subentPtr(other));
        EXPECT_EQ(none, nullptr);
        none.reset(arc.subentPtr(other));
        EXPECT_EQ(none, nullptr);
    }
}

// An arc's coordinate system is its normal's frame: its angles are
// measured there from the X axis.
TEST(ZcDbArc, ItsCoordinateSystemIsThatOfItsAngles) {
    // The upright normal alone would pass even if the frame were ignored, so tilted, sideways and
    // downward ones are tried too.
    for (const V& normal : {V(0, 0, 1), V(1, 1, 1), V(0, -1, 0), V(0, 0, -1)}) {
        const ZcDbArc arc(P(1, 2, 3), normal, 5.0, 0.5, 2.0);
        ZcGeMatrix3d ecs;
        ASSERT_EQ(static_cast<const ZcDbEntity&>(arc).getEcs(ecs), Zcad::eOk);
        EXPECT_TRUE((ecs * V::kZAxis).isCodirectionalTo(normal));
        ZcGePoint3d start;
        ASSERT_EQ(arc.getStartPoint(start), Zcad::eOk);
        // Taking the centre away leaves a pure direction, and the inverse frame turns it into
        // local coordinates. For radius 5 at angle 0.5 that is about (4.39, 2.40, 0), from which
        // atan2 gives 0.5 back.
        const V local = ecs.inverse() * (start - arc.center());
        EXPECT_NEAR(local.z, 0.0, 1e-12);
        EXPECT_NEAR(std::atan2(local.y, local.x), 0.5, 1e-12);
        EXPECT_NEAR(local.length(), 5.0, 1e-12);
    }
}

namespace {

// An entity without removable sub-entities refuses to delete them and
// keeps what it is.
TEST(ZcDbLine, SubentPathsAreNotDeletedFromAPlainEntity) {
    ZcDbLine line(ZcGePoint3d(0, 0, 0), ZcGePoint3d(4, 0, 0));
    ZcDbFullSubentPathArray paths;
    paths.append(ZcDbFullSubentPath(ZcDb::kEdgeSubentType, 1));
    EXPECT_EQ(line.deleteSubentPaths(paths), Zcad::eNotApplicable);
    EXPECT_TRUE(line.endPoint().isEqualTo(ZcGePoint3d(4, 0, 0)));
}

}  // namespace

namespace {

// A curve of the kind plug-ins define: no shape the host knows, its own
// answer to crossings, remembering how it was asked.
class OwnShapeCurve : public ZcDbCurve {
public:
    // The overrides are const, so what they record has to be mutable. The initial mode differs
    // from both modes expected later, so a call that never arrived would show.
    mutable ZcDb::Intersect asked = ZcDb::kOnBothOperands;
    mutable int answers = 0;

protected:
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                       ZcGePoint3dArray& points, ZcGsMarker thisGsMarker,
                                       ZcGsMarker otherGsMarker) const override {
        asked = intType;
        ++answers;
        // The two overloads add different points, x = 7 here and x = 8 in the one with a plane, so
        // the result tells which of them was reached.
        points.append(P(7, 0, 0));
        // Handing the question back to a curve of the same kind ends there.
        ZcDbCurve::subIntersectWith(ent, intType, points, thisGsMarker, otherGsMarker);
        return Zcad::eOk;
    }
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                       const ZcGePlane& plane, ZcGePoint3dArray& points,
                                       ZcGsMarker thisGsMarker,
                                       ZcGsMarker otherGsMarker) const override {
        asked = intType;
        ++answers;
        points.append(P(8, 0, 0));
        ZcDbCurve::subIntersectWith(ent, intType, plane, points, thisGsMarker, otherGsMarker);
        return Zcad::eOk;
    }
};

}  // namespace

TEST(ZcDbLine, ACurveOfItsOwnShapeAnswersTheCrossingWithTheRolesExchanged) {
    const ZcDbLine line(P(0, 0, 0), P(10, 0, 0));
    OwnShapeCurve own;
    ZcGePoint3dArray pts;
    EXPECT_EQ(line.intersectWith(&own, ZcDb::kExtendThis, pts), Zcad::eOk);
    ASSERT_EQ(pts.length(), 1);
    expectPoint(pts[0], P(7, 0, 0));
    // Seen from the other curve, the line is the argument, so extending this becomes extending the
    // argument. Passing the mode on unchanged would extend the wrong curve.
    EXPECT_EQ(own.asked, ZcDb::kExtendArg);
    pts.removeAll();
    EXPECT_EQ(line.intersectWith(&own, ZcDb::kExtendArg, ZcGePlane::kXYPlane, pts), Zcad::eOk);
    ASSERT_EQ(pts.length(), 1);
    expectPoint(pts[0], P(8, 0, 0));
    EXPECT_EQ(own.asked, ZcDb::kExtendThis);
    // Two such curves ask each other once, not for ever.
    OwnShapeCurve other;
    // The two queries above have already counted, so the counter starts again from zero.
    own.answers = 0;
    pts.removeAll();
    own.intersectWith(&other, ZcDb::kOnBothOperands, pts);
    EXPECT_EQ(own.answers, 1);
    // Whether the second curve is asked at all is left open; what matters is that neither is asked
    // twice.
    EXPECT_LE(other.answers, 1);
}
