// The spline that a quadratic or cubic spline polyline gives: the B-spline of
// its control vertices, checked against points known in closed form.
#include <gtest/gtest.h>

#include <memory>

#include "zrx/db/zdb2dpolyline.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbspline.h"

namespace {

// How far the spline passes from a point.
double splineMissBy(const ZcDbSpline& spline, const ZcGePoint3d& point) {
    // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot stand in a
    // function that returns a double.
    ZcGePoint3d closest;
    EXPECT_EQ(spline.getClosestPointTo(point, closest), Zcad::eOk);
    return closest.distanceTo(point);
}

ZcGePoint3dArray splinePolyPoints(std::initializer_list<ZcGePoint3d> points) {
    ZcGePoint3dArray list;
    for (const ZcGePoint3d& p : points) list.append(p);
    return list;
}

// The largest miss at which a point still counts as on the curve. The off-curve checks ask for
// more than 1.0, a thousand times as much, so the two outcomes cannot be confused.
constexpr double kControlSplineNear = 1e-3;

}  // namespace

TEST(ZcDbPolylineSpline, QuadraticAndCubicOpenCurvesPassTheirBezierMiddles) {
    // Three control points of degree 2 and four of degree 3 make one Bezier
    // span each: (P0 + 2 P1 + P2) / 4 and (P0 + 3 P1 + 3 P2 + P3) / 8 at the middle.
    struct Case {
        ZcDb::Poly2dType type;
        ZcGePoint3dArray control;
        ZcGePoint3d middle;
        ZcGePoint3d offCurve;
    };
    // Worked middles: the quadratic gives x = (0 + 10 + 10) / 4 = 5 and y = (0 + 20 + 0) / 4 = 5;
    // the cubic gives x = (0 + 0 + 30 + 10) / 8 = 5 and y = (0 + 30 + 30 + 0) / 8 = 7.5. Each
    // offCurve is an inner control point.
    const Case cases[] = {
        {ZcDb::k2dQuadSplinePoly,
         splinePolyPoints({ZcGePoint3d(0, 0, 0), ZcGePoint3d(5, 10, 0), ZcGePoint3d(10, 0, 0)}),
         ZcGePoint3d(5, 5, 0), ZcGePoint3d(5, 10, 0)},
        {ZcDb::k2dCubicSplinePoly,
         splinePolyPoints({ZcGePoint3d(0, 0, 0), ZcGePoint3d(0, 10, 0), ZcGePoint3d(10, 10, 0),
                           ZcGePoint3d(10, 0, 0)}),
         ZcGePoint3d(5, 7.5, 0), ZcGePoint3d(0, 10, 0)},
    };
    for (const Case& c : cases) {
        ZcDb2dPolyline polyline(c.type, c.control);
        ZcDbSpline* made = nullptr;
        // ASSERT stops here on failure, before the null pointer is dereferenced. On success the
        // spline belongs to the caller, hence the unique_ptr.
        ASSERT_EQ(polyline.getSpline(made), Zcad::eOk);
        std::unique_ptr<ZcDbSpline> spline(made);
        ZcGePoint3d start, end;
        spline->getStartPoint(start);
        spline->getEndPoint(end);
        EXPECT_TRUE(start.isEqualTo(c.control.first()));
        EXPECT_TRUE(end.isEqualTo(c.control.last()));
        EXPECT_LT(splineMissBy(*spline, c.middle), kControlSplineNear);
        // The quadratic comes nearest to (5, 10) at its top (5, 5), a miss of 5. A spline fitted
        // through the controls would miss by 0.
        EXPECT_GT(splineMissBy(*spline, c.offCurve), 1.0) << "the curve does not pass its controls";
    }
}

TEST(ZcDbPolylineSpline, OnlyMarkedControlVerticesShapeTheCurveAtTheElevation) {
    ZcDb2dPolyline polyline;
    polyline.setPolyType(ZcDb::k2dQuadSplinePoly);
    polyline.setElevation(2.0);
    for (const ZcGePoint3d& p :
         {ZcGePoint3d(0, 0, 0), ZcGePoint3d(5, 10, 0), ZcGePoint3d(10, 0, 0)}) {
        // The polyline takes over the appended vertex, so the test does not delete it.
        auto* control = new ZcDb2dVertex(p);
        control->setVertexType(ZcDb::k2dSplineCtlVertex);
        polyline.appendVertex(control);
    }
    auto* fit = new ZcDb2dVertex(ZcGePoint3d(100, 100, 0));
    fit->setVertexType(ZcDb::k2dSplineFitVertex);
    polyline.appendVertex(fit);
    ZcDbSpline* made = nullptr;
    ASSERT_EQ(polyline.getSpline(made), Zcad::eOk);
    std::unique_ptr<ZcDbSpline> spline(made);
    // The vertices have z = 0; the elevation alone lifts the Bezier middle to z = 2.
    EXPECT_LT(splineMissBy(*spline, ZcGePoint3d(5, 5, 2)), kControlSplineNear);
    // Taken as a last control, the fit vertex would become the curve's end and the miss would be
    // 0. The real curve stays within x 0 to 10, more than 50 away.
    EXPECT_GT(splineMissBy(*spline, ZcGePoint3d(100, 100, 2)), 50.0);
}

TEST(ZcDbPolylineSpline, AClosedCubicIsPeriodic) {
    // A uniform cubic B-spline passes (P[i-1] + 4 P[i] + P[i+1]) / 6 at its knots.
    const ZcGePoint3dArray square =
        splinePolyPoints({ZcGePoint3d(0, 0, 1), ZcGePoint3d(10, 0, 1), ZcGePoint3d(10, 10, 1),
                          ZcGePoint3d(0, 10, 1)});
    ZcDb3dPolyline polyline(ZcDb::k3dCubicSplinePoly, square, true);
    ZcDbSpline* made = nullptr;
    ASSERT_EQ(polyline.getSpline(made), Zcad::eOk);
    std::unique_ptr<ZcDbSpline> spline(made);
    ZcGePoint3d start, end;
    spline->getStartPoint(start);
    spline->getEndPoint(end);
    EXPECT_TRUE(start.isEqualTo(end));
    for (int i = 0; i < 4; ++i) {
        // Adding 3 modulo 4 steps back one index without going negative. For i = 0 the neighbours
        // are (0, 10) and (10, 0), which gives the knot (10/6, 10/6).
        const ZcGePoint3d& before = square[(i + 3) % 4];
        const ZcGePoint3d& at = square[i];
        const ZcGePoint3d& after = square[(i + 1) % 4];
        const ZcGePoint3d knot((before.x + 4 * at.x + after.x) / 6,
                               (before.y + 4 * at.y + after.y) / 6, 1.0);
        EXPECT_LT(splineMissBy(*spline, knot), kControlSplineNear) << i;
    }
}

TEST(ZcDbPolylineSpline, SimplePolylinesKeepTheirShapeAndTooFewControlsGiveNone) {
    const ZcGePoint3dArray corner =
        splinePolyPoints({ZcGePoint3d(0, 0, 0), ZcGePoint3d(10, 0, 0), ZcGePoint3d(10, 10, 0)});
    ZcDb3dPolyline simple(ZcDb::k3dSimplePoly, corner);
    ZcDbSpline* made = nullptr;
    ASSERT_EQ(simple.getSpline(made), Zcad::eOk);
    std::unique_ptr<ZcDbSpline> spline(made);
    // A quadratic spline of these three points would pass (7.5, 2.5), about 3.5 from the corner,
    // so 0.05 tells the two shapes apart.
    EXPECT_LT(splineMissBy(*spline, ZcGePoint3d(10, 0, 0)), 0.05) << "the simple shape's corner";

    ZcDb3dPolyline single(ZcDb::k3dQuadSplinePoly, splinePolyPoints({ZcGePoint3d(1, 2, 3)}));
    // Cleared first, since it still points at the spline owned above; the last check can then show
    // that a refused call hands nothing out.
    made = nullptr;
    EXPECT_EQ(single.getSpline(made), Zcad::eNotApplicable);
    EXPECT_EQ(made, nullptr);
}
