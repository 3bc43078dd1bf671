#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbellipse.h"
#include "zrx/db/zdbface.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbpoint.h"
#include "zrx/db/zdbspline.h"
#include "entity_testing.h"

using std::numbers::pi;

namespace {
using namespace entitytest;
using P = ZcGePoint3d;
using V = ZcGeVector3d;
}  // namespace

TEST(ZcDbEllipse, PerimeterParametersAndAngles) {
    const ZcDbEllipse e(P(0, 0, 0), V(0, 0, 1), V(2, 0, 0), 0.5);
    EXPECT_TRUE(e.isClosed());
    // The perimeter of the 2 x 1 ellipse (the complete elliptic integral, to 13 digits).
    EXPECT_NEAR(lengthOf(e), 9.688448220547675, 1e-9);
    P q;
    e.getPointAtParam(pi / 2, q);
    expectPoint(q, P(0, 1, 0));
    // The point at 45 degrees from the major axis is at parameter atan(2).
    EXPECT_NEAR(e.paramAtAngle(pi / 4), std::atan(2.0), 1e-12);
    EXPECT_NEAR(e.angleAtParam(std::atan(2.0)), pi / 4, 1e-12);
    double area = 0;
    e.getArea(area);
    EXPECT_NEAR(area, pi * 2 * 1, 1e-9);
    // Its closest point to (3, 0) is the end of the major axis.
    e.getClosestPointTo(P(3, 0, 0), q);
    expectPoint(q, P(2, 0, 0));
    // A line through the centre crosses it where x^2/4 + y^2 = 1.
    const ZcDbLine diag(P(-5, -5, 0), P(5, 5, 0));
    ZcGePoint3dArray pts;
    e.intersectWith(&diag, ZcDb::kOnBothOperands, pts);
    ASSERT_EQ(pts.length(), 2);
    const double x = 2 / std::sqrt(5.0);
    EXPECT_NEAR(std::fabs(pts[0].x), x, 1e-9);
    EXPECT_NEAR(pts[0].x, pts[0].y, 1e-9);
}

TEST(ZcDbEllipse, ProjectedCircleIsAnEllipse) {
    // A circle in a plane tilted by 60 degrees, seen from above: axes 5 and 2.5.
    const V n(0, -std::sin(pi / 3), std::cos(pi / 3));
    const ZcDbCircle c(P(0, 0, 0), n, 5.0);
    ZcDbCurve* proj = nullptr;
    ASSERT_EQ(c.getOrthoProjectedCurve(ZcGePlane::kXYPlane, proj), Zcad::eOk);
    std::unique_ptr<ZcDbCurve> owner(proj);
    auto* e = ZcDbEllipse::cast(proj);
    ASSERT_NE(e, nullptr);
    EXPECT_NEAR(e->majorAxis().length(), 5.0, 1e-9);
    EXPECT_NEAR(e->radiusRatio(), 0.5, 1e-9);
}

TEST(ZcDbSpline, InterpolatesItsFitPointsWithTheGivenTangents) {
    const ZcGePoint3dArray fit{P(0, 0, 0), P(10, 5, 0), P(20, 0, 0), P(30, 5, 0)};
    const ZcDbSpline s(fit, V(1, 0, 0), V(0, 1, 0));
    for (const auto& p : fit) {
        double param = 0;
        ASSERT_EQ(s.getParamAtPoint(p, param), Zcad::eOk);
    }
    V d;
    s.getFirstDeriv(0.0, d);
    EXPECT_TRUE(d.isCodirectionalTo(V(1, 0, 0)));
    double e = 0;
    s.getEndParam(e);
    s.getFirstDeriv(e, d);
    EXPECT_TRUE(d.isCodirectionalTo(V(0, 1, 0)));
    // Chord-length parameters: the last fit point sits at the sum of the chords.
    EXPECT_NEAR(e, 3 * std::sqrt(125.0), 1e-12);
    // Curvature is continuous across the inner fit points.
    double k1 = 0;
    s.getParamAtPoint(fit[1], k1);
    V a1, a2;
    s.getSecondDeriv(k1 - 1e-9, a1);
    s.getSecondDeriv(k1 + 1e-9, a2);
    EXPECT_TRUE(a1.isEqualTo(a2, ZcGeTol(1e-6, 1e-6)));
    int degree = 0;
    double tol = 0;
    bool tangents = false;
    ZcGePoint3dArray back;
    V st, et;
    ASSERT_EQ(s.getFitData(back, degree, tol, tangents, st, et), Zcad::eOk);
    EXPECT_EQ(degree, 3);
    EXPECT_TRUE(tangents);
    EXPECT_EQ(back.length(), 4);
    // The length exceeds the chords and the curve crosses a line numerically.
    EXPECT_GT(lengthOf(s), e);
    const ZcDbLine across(P(15, -10, 0), P(15, 10, 0));
    ZcGePoint3dArray pts;
    s.intersectWith(&across, ZcDb::kOnBothOperands, pts);
    ASSERT_EQ(pts.length(), 1);
    EXPECT_NEAR(pts[0].x, 15.0, 1e-9);
    std::unique_ptr<ZcDbSpline> copy(ZcDbSpline::cast(s.clone()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->numFitPoints(), 4);
}

TEST(ZcDbFaceAndPoint, FilingTransformAndIntersections) {
    ZcDbFace f(P(0, 0, 0), P(10, 0, 0), P(10, 10, 0), P(0, 10, 0));
    ZcDbExtents ext;
    ASSERT_EQ(f.getGeomExtents(ext), Zcad::eOk);
    expectPoint(ext.maxPoint(), P(10, 10, 0));
    f.transformBy(ZcGeMatrix3d::translation(V(0, 0, 5)));
    P v;
    f.getVertexAt(2, v);
    expectPoint(v, P(10, 10, 5));
    const ZcDbLine l(P(5, -5, 5), P(5, 15, 5));
    ZcGePoint3dArray pts;
    f.intersectWith(&l, ZcDb::kOnBothOperands, pts);
    EXPECT_EQ(pts.length(), 2);
    std::unique_ptr<ZcDbFace> copy(ZcDbFace::cast(f.clone()));
    ASSERT_TRUE(copy);
    copy->getVertexAt(2, v);
    expectPoint(v, P(10, 10, 5));
    ZcDbPoint p(P(1, 2, 3));
    ZcGePoint3dArray snaps;
    ZcDbIntArray ids;
    p.getOsnapPoints(ZcDb::kOsModeNode, 0, P(), P(), ZcGeMatrix3d::kIdentity, snaps, ids);
    ASSERT_EQ(snaps.length(), 1);
    expectPoint(snaps[0], P(1, 2, 3));
}

// The spline's grips are its fit points: a move by index moves that fit point
// and the curve through them; an index outside the fit points moves nothing.
TEST(EntitySplineGrips, MoveByIndexMovesTheFitPoint) {
    ZcGePoint3dArray fit;
    fit.append(ZcGePoint3d(0, 0, 0));
    fit.append(ZcGePoint3d(10, 5, 0));
    fit.append(ZcGePoint3d(20, 0, 0));
    ZcDbSpline spline(fit);
    ZcDbIntArray indices;
    indices.append(1);
    ASSERT_EQ(spline.moveGripPointsAt(indices, ZcGeVector3d(0, 3, 0)), Zcad::eOk);
    ZcGePoint3d p;
    ASSERT_EQ(spline.getFitPointAt(1, p), Zcad::eOk);
    EXPECT_EQ(p, ZcGePoint3d(10, 8, 0));
    ZcGePoint3d on;
    ASSERT_EQ(spline.getClosestPointTo(ZcGePoint3d(10, 8, 0), on), Zcad::eOk);
    EXPECT_LT(on.distanceTo(ZcGePoint3d(10, 8, 0)), 1e-9);
    for (int bad : {-1, 3}) {
        ZcDbIntArray out;
        out.append(0);
        out.append(bad);
        EXPECT_EQ(spline.moveGripPointsAt(out, ZcGeVector3d(1, 1, 0)), Zcad::eInvalidInput);
        ASSERT_EQ(spline.getFitPointAt(0, p), Zcad::eOk);
        EXPECT_EQ(p, ZcGePoint3d(0, 0, 0));
    }
}
