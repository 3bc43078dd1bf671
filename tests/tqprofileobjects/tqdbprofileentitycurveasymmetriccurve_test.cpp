/*
 * Exercises the curve calls of a profile element made of two parabolas: parameters and arc
 * lengths, closest points, splitting, drawing, extents, crossings and snaps. The fixture gives the
 * element a view, because these calls answer in drawing coordinates while the element holds
 * stations and elevations. Expected points pass through drawnInDefaultView, which halves the
 * station and multiplies the elevation by five, so the start (500, 20) is drawn at (250, 100).
 * Parameters are stations counted from the start, 0 to 100, with the halves meeting at 40. New
 * entities returned in lists belong to the test, which frees them with acFree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "profiletesting.h"
#include "viewdrawingtesting.h"
#include "support/drawingtesting.h"
#include "headless/recordingworlddraw.h"
#include "tqprofileobjects/tqdbprofileentitycurveasymmetric.h"
#include "tqprofileobjects/tqdbprofileentitycurveparabolic.h"
#include "tqprofileobjects/tqdbprofileentitytangent.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbpolyline.h"

namespace {

using AcP2 = ZcGePoint2d;
using AcP3 = ZcGePoint3d;
using AcAsymmetric = TqDbProfileEntityCurveAsymmetric;

// Only x and y are compared, as the profile is drawn in the plane; a difference in z goes
// unnoticed.
void expectNearAc(const AcP3& p, const AcP3& q, double tol = 1e-9) {
    EXPECT_NEAR(p.x, q.x, tol);
    EXPECT_NEAR(p.y, q.y, tol);
}

// Frees what a list of new entities holds.
void acFree(ZcDbVoidPtrArray& entities) {
    // The list holds bare pointers owned by the test. They are deleted first and the list emptied
    // after, because the tests pass the same list to the next call and check its length.
    for (void* p : entities) delete static_cast<ZcDbEntity*>(p);
    entities.removeAll();
}

struct ProfileAsymmetricCurve : proftest::ViewDrawingTest {
    // A crest of 3 % into -4 % through 1 % over 40 and 60 from (500, 20),
    // its top in the second half, in a view.
    AcAsymmetric crest() {
        // The first half rises 40 * (0.03 + 0.01) / 2 = 0.8 to the shift point (540, 20.8); the
        // second falls 60 * (0.04 - 0.01) / 2 = 0.9 to the end (600, 19.9). The grade reaches zero
        // 12 stations into the second half, so the top is at station 552, elevation 20.86.
        AcAsymmetric c(AcP2(500, 20), 0.03, 0.01, -0.04, 40, 60);
        c.setOwnerView(addView());
        return c;
    }
};

TEST_F(ProfileAsymmetricCurve, ParametersPointsAndDistances) {
    const AcAsymmetric c = crest();
    double param = -1;
    ASSERT_EQ(c.getEndParam(param), Zcad::eOk);
    // The end parameter is the sum of the projected lengths, 40 + 60, not the arc length.
    EXPECT_EQ(param, 100);
    AcP3 p;
    ASSERT_EQ(c.getPointAtParam(40, p), Zcad::eOk);
    expectNearAc(p, proftest::drawnInDefaultView(c.shiftPoint()));
    ASSERT_EQ(c.getPointAtParam(100, p), Zcad::eOk);
    expectNearAc(p, proftest::drawnInDefaultView(c.endStationElevation()));
    // The range is closed at both ends, and a value a thousandth outside it is refused rather than
    // clamped.
    EXPECT_EQ(c.getPointAtParam(-0.001, p), Zcad::eInvalidInput);
    EXPECT_EQ(c.getPointAtParam(100.001, p), Zcad::eInvalidInput);
    double dist = 0;
    ASSERT_EQ(c.getDistAtParam(100, dist), Zcad::eOk);
    // Distances are arc lengths in station and elevation units, slightly over 100 here, although
    // the drawn curve is only 50 wide.
    EXPECT_NEAR(dist, c.lengthFull(), 1e-9);
    ASSERT_EQ(c.getParamAtDist(c.lengthFull(), param), Zcad::eOk);
    EXPECT_NEAR(param, 100, proftest::tolerance());
    EXPECT_EQ(c.getParamAtDist(c.lengthFull() + 0.01, param), Zcad::eInvalidInput);
    EXPECT_EQ(c.getParamAtDist(-0.01, param), Zcad::eInvalidInput);
    // Half way by arc length on the second half, and back.
    const double d1 = c.parabola1().length();
    // This distance lies 10 into the second half, so the answer has to combine the whole first
    // half with a search in the second.
    ASSERT_EQ(c.getParamAtDist(d1 + 10, param), Zcad::eOk);
    // Within the arc-length search's tolerance.
    ASSERT_EQ(c.getDistAtParam(param, dist), Zcad::eOk);
    EXPECT_NEAR(dist, d1 + 10, 1e-7);
    ASSERT_EQ(c.getPointAtDist(d1 + 10, p), Zcad::eOk);
    double back = 0;
    ASSERT_EQ(c.getDistAtPoint(p, back), Zcad::eOk);
    EXPECT_NEAR(back, d1 + 10, 1e-7);
    // Station 650 is 50 past the end: the point is refused, not taken to the nearest end.
    EXPECT_EQ(c.getDistAtPoint(proftest::drawnInDefaultView(AcP2(650, 20)), back),
              Zcad::eInvalidInput);
    // The parameter of the nearest curve point, on either half.
    ASSERT_EQ(c.getParamAtPoint(proftest::drawnInDefaultView(c.pointAtStation(570)), param),
              Zcad::eOk);
    // Station 570 is 30 into the second half, and the first half's 40 is added to it.
    EXPECT_NEAR(param, 70, 1e-6);
    ASSERT_EQ(c.getParamAtPoint(proftest::drawnInDefaultView(c.pointAtStation(515)), param),
              Zcad::eOk);
    EXPECT_NEAR(param, 15, 1e-6);
    // The first derivative: the drawing image of the unit tangent.
    ZcGeVector3d t;
    ASSERT_EQ(c.getFirstDeriv(70.0, t), Zcad::eOk);
    // Half way through the second half the grade is 0.01 - 0.05 / 2 = -0.015. The unit tangent (1,
    // g) / n is then scaled by the view's 0.5 and 5, so the derivative itself is not of unit
    // length.
    const double g = c.parabola2().gradeAtParam(30);
    const double n = std::sqrt(1 + g * g);
    EXPECT_NEAR(t.x, 0.5 / n, 1e-9);
    EXPECT_NEAR(t.y, 5 * g / n, 1e-9);
    ZcGeVector3d second;
    EXPECT_EQ(c.getSecondDeriv(70.0, second), Zcad::eNotImplementedYet);
    ZcDbSpline* spline = nullptr;
    EXPECT_EQ(c.getSpline(spline), Zcad::eNotImplementedYet);
    double area = 0;
    EXPECT_EQ(c.getArea(area), Zcad::eNotImplementedYet);
}

TEST_F(ProfileAsymmetricCurve, ClosestPointsExtendOnlyBeyondTheEnds) {
    const AcAsymmetric c = crest();
    AcP3 p;
    // Before the start: the start, or with extend on the continued first
    // half.
    ASSERT_EQ(c.getClosestPointTo(proftest::drawnInDefaultView(AcP2(480, 19)), p, false),
              Zcad::eOk);
    expectNearAc(p, proftest::drawnInDefaultView(AcP2(500, 20)), 1e-6);
    ASSERT_EQ(c.getClosestPointTo(proftest::drawnInDefaultView(AcP2(480, 19)), p, true), Zcad::eOk);
    EXPECT_LT(p.x, 250);
    // Doubling the drawn x gives the station, and taking off 500 gives the offset from the start,
    // negative here. The point found must lie on the first parabola run backwards.
    EXPECT_NEAR(p.y, 5 * c.parabola1().pointAtLengthProj(2 * p.x - 500).y, 1e-6);
    // Beyond the end, continued along the second half.
    ASSERT_EQ(c.getClosestPointTo(proftest::drawnInDefaultView(AcP2(620, 17)), p, true), Zcad::eOk);
    EXPECT_GT(p.x, 300);
    // Above the shift point a half is not continued past it.
    ASSERT_EQ(c.getClosestPointTo(proftest::drawnInDefaultView(AcP2(540, 30)), p, true), Zcad::eOk);
    // The bounds are the drawn ends of the element. Each half is a parabola that could be run on
    // past station 540, where it would offer points that are not on the curve.
    EXPECT_GE(p.x, 250);
    EXPECT_LE(p.x, 300);
}

TEST_F(ProfileAsymmetricCurve, SplitsIntoParabolicAndAsymmetricPieces) {
    const AcAsymmetric c = crest();
    ZcDbVoidPtrArray pieces;
    ZcGeDoubleArray inFirst;
    // Parameter 20 is station 520, inside the first half. The piece before it lies on one parabola
    // and becomes a parabolic element; the rest still spans the shift point and stays asymmetric,
    // with a first half of 20.
    inFirst.append(20);
    ASSERT_EQ(c.getSplitCurves(inFirst, pieces), Zcad::eOk);
    ASSERT_EQ(pieces.length(), 2);
    auto* a = static_cast<TqDbProfileEntity*>(pieces[0]);
    auto* b = static_cast<TqDbProfileEntity*>(pieces[1]);
    EXPECT_EQ(a->profileEntityType(), TqDbProfileEntity::kCurveParabolic);
    EXPECT_EQ(b->profileEntityType(), TqDbProfileEntity::kCurveAsymmetric);
    EXPECT_EQ(a->ownerView(), c.ownerView());
    EXPECT_NEAR(a->endStationElevation().y, c.pointAtStation(520).y, 1e-9);
    EXPECT_NEAR(b->startStation(), 520, 1e-9);
    EXPECT_TRUE(b->endStationElevation().isEqualTo(c.endStationElevation()));
    EXPECT_NEAR(static_cast<AcAsymmetric*>(b)->shiftPoint().x, 540, 1e-9);
    acFree(pieces);
    // At the shift point: one parabolic piece a half.
    ZcGeDoubleArray atShift;
    atShift.append(40);
    ASSERT_EQ(c.getSplitCurves(atShift, pieces), Zcad::eOk);
    ASSERT_EQ(pieces.length(), 2);
    for (void* p : pieces)
        EXPECT_EQ(static_cast<TqDbProfileEntity*>(p)->profileEntityType(),
                  TqDbProfileEntity::kCurveParabolic);
    EXPECT_NEAR(static_cast<TqDbProfileEntity*>(pieces[1])->endGrade(), -0.04, 1e-12);
    acFree(pieces);
    // Nothing inside: the whole curve.
    ZcGeDoubleArray outside;
    // A cut at either end would leave a piece of no length, so 0 and 100 cut nothing; values out
    // of range are ignored without an error.
    for (double v : {0.0, 100.0, 150.0, -3.0}) outside.append(v);
    ASSERT_EQ(c.getSplitCurves(outside, pieces), Zcad::eOk);
    ASSERT_EQ(pieces.length(), 1);
    auto* whole = static_cast<AcAsymmetric*>(pieces[0]);
    EXPECT_EQ(whole->lengthProj1(), 40);
    EXPECT_NEAR(whole->lengthProj2(), 60, 1e-9);
    acFree(pieces);
    // By points: each to its parameter, in station order.
    ZcGePoint3dArray points;
    // The points come in falling order. Sorted, they cut at 510 and 580, and the middle piece is
    // the one that spans the shift point.
    points.append(proftest::drawnInDefaultView(c.pointAtStation(580)));
    points.append(proftest::drawnInDefaultView(c.pointAtStation(510)));
    ASSERT_EQ(c.getSplitCurves(points, pieces), Zcad::eOk);
    ASSERT_EQ(pieces.length(), 3);
    EXPECT_NEAR(static_cast<TqDbProfileEntity*>(pieces[1])->startStation(), 510, 1e-6);
    EXPECT_NEAR(static_cast<TqDbProfileEntity*>(pieces[2])->startStation(), 580, 1e-6);
    acFree(pieces);
}

TEST_F(ProfileAsymmetricCurve, DrawsBothHalvesAndNothingInAViewWithFaults) {
    AcAsymmetric c = crest();
    c.setSegmentCount(10);
    c.setArrowVisible(false);
    tqheadless::RecordingWorldDraw wd;
    EXPECT_TRUE(c.worldDraw(&wd));
    // 12 points a half, the shift point twice: 23 sides.
    EXPECT_EQ(wd.primitives().size(), 23u);
    c.setArrowVisible(true);
    wd.clear();
    EXPECT_TRUE(c.worldDraw(&wd));
    // The arrow adds three primitives to the 23 sides.
    EXPECT_EQ(wd.primitives().size(), 26u);
    ZcDbVoidPtrArray models;
    ASSERT_TRUE(c.model2d(models));
    ASSERT_EQ(models.length(), 1);
    // The polyline keeps both copies of the shift point, so it has 2 * 12 = 24 vertices.
    EXPECT_EQ(static_cast<ZcDbPolyline*>(models[0])->numVerts(), 24u);
    acFree(models);
    ASSERT_TRUE(c.model3d(models));
    ASSERT_EQ(models.length(), 1);
    EXPECT_NE(ZcDb3dPolyline::cast(static_cast<ZcDbEntity*>(models[0])), nullptr);
    acFree(models);
    // In a view with faults drawing still reports success but yields nothing, while with no view
    // at all building a model fails.
    c.setOwnerView(addView(true));
    wd.clear();
    EXPECT_TRUE(c.worldDraw(&wd));
    EXPECT_TRUE(wd.primitives().empty());
    c.setOwnerView(ZcDbObjectId());
    EXPECT_FALSE(c.model2d(models));
}

TEST_F(ProfileAsymmetricCurve, ExtentsHoldTheVerticesAndMovesMoveTheStart) {
    AcAsymmetric c = crest();
    ZcDbExtents extents;
    ASSERT_EQ(c.getGeomExtents(extents), Zcad::eOk);
    // The first half's vertex lies beyond it, 60 on from the start, at
    // 20.9: the extents hold it all the same.
    EXPECT_NEAR(extents.maxPoint().y, 5 * 20.9, 1e-9);
    EXPECT_GT(extents.maxPoint().y, 5 * c.maxElevation());
    EXPECT_NEAR(extents.minPoint().x, 250, 1e-9);
    EXPECT_NEAR(extents.maxPoint().x, 300, 1e-9);
    // A half of equal grades has no vertex: nothing at infinity.
    AcAsymmetric straight(AcP2(500, 20), 0.01, 0.01, -0.01, 40, 60);
    straight.setOwnerView(c.ownerView());
    ZcDbExtents flat;
    ASSERT_EQ(straight.getGeomExtents(flat), Zcad::eOk);
    // Finding a vertex divides by the change of grade, which is zero in the first half, so without
    // a special case the result would not be finite.
    EXPECT_TRUE(std::isfinite(flat.minPoint().y));
    EXPECT_NEAR(flat.minPoint().x, 250, 1e-9);
    // A drawing move of (0.5, 5): one station and one elevation unit.
    ASSERT_EQ(c.transformBy(ZcGeMatrix3d::translation(ZcGeVector3d(0.5, 5, 0))), Zcad::eOk);
    EXPECT_TRUE(c.startStationElevation().isEqualTo(AcP2(501, 21)));
    EXPECT_EQ(c.lengthProj1(), 40);
    // The rotation also returns eOk but moves nothing, so a caller cannot tell from the status
    // that it had no effect.
    ASSERT_EQ(c.transformBy(ZcGeMatrix3d::rotation(0.5, ZcGeVector3d::kZAxis)), Zcad::eOk);
    EXPECT_TRUE(c.startStationElevation().isEqualTo(AcP2(501, 21)));
}

TEST_F(ProfileAsymmetricCurve, CrossesElementsAndHostLinesHalfByHalf) {
    const AcAsymmetric c = crest();
    // A level line below the top crosses the first half, then the second.
    const double level = c.shiftPoint().y - 0.2;
    TqDbProfileEntityTangent tangent(AcP2(400, level), AcP2(700, level));
    ZcGePoint3dArray points;
    ASSERT_EQ(c.intersectWith(&tangent, ZcDb::kOnBothOperands, points), Zcad::eOk);
    ASSERT_EQ(points.length(), 2);
    // The line at elevation 20.6 meets the curve near stations 525.4 and 577.0, on either side of
    // the shift point, which is drawn at x = 270.
    EXPECT_LT(points[0].x, 270);
    EXPECT_GT(points[1].x, 270);
    const ZcDbLine line(proftest::drawnInDefaultView(AcP2(400, level)),
                        proftest::drawnInDefaultView(AcP2(700, level)));
    ZcGePoint3dArray hostPoints;
    ASSERT_EQ(c.intersectWith(&line, ZcDb::kOnBothOperands, hostPoints), Zcad::eOk);
    ASSERT_EQ(hostPoints.length(), 2);
    for (int i = 0; i < 2; ++i) expectNearAc(points[i], hostPoints[i]);
    // Another asymmetric curve, level along the same line, crosses it at
    // the same points.
    AcAsymmetric other(AcP2(480, level), 0.0, 0.0, 0.0, 60, 100);
    other.setOwnerView(c.ownerView());
    ZcGePoint3dArray crossing;
    ASSERT_EQ(c.intersectWith(&other, ZcDb::kOnBothOperands, crossing), Zcad::eOk);
    ASSERT_EQ(crossing.length(), 2);
    for (int i = 0; i < 2; ++i) expectNearAc(crossing[i], points[i], 1e-6);
    // A parabolic element crosses it too, from its side.
    TqDbProfileEntityCurveParabolic parabolic(AcP2(480, level), 0.0, 0.0, 300);
    parabolic.setOwnerView(c.ownerView());
    ZcGePoint3dArray fromParabolic;
    ASSERT_EQ(parabolic.intersectWith(&c, ZcDb::kOnBothOperands, fromParabolic), Zcad::eOk);
    EXPECT_EQ(fromParabolic.length(), 2);
}

TEST_F(ProfileAsymmetricCurve, SnapsToTheNearerHalf) {
    const AcAsymmetric c = crest();
    ZcGePoint3dArray snaps;
    ZcDbIntArray ids;
    ASSERT_EQ(c.getOsnapPoints(ZcDb::kOsModeEnd, 0, proftest::drawnInDefaultView(AcP2(590, 18)),
                               proftest::drawnInDefaultView(AcP2(0, 0)), ZcGeMatrix3d::kIdentity,
                               snaps, ids),
              Zcad::eOk);
    ASSERT_EQ(snaps.length(), 2);
    // The pick at station 590 is nearer the second half, so the ends offered are that half's: the
    // shift point and the end, not the curve's start.
    expectNearAc(snaps[0], proftest::drawnInDefaultView(c.shiftPoint()));
    expectNearAc(snaps[1], proftest::drawnInDefaultView(c.endStationElevation()));
    // The same element without an owner view has no mapping to the drawing, so asking it for snap
    // points must fail.
    AcAsymmetric lost(AcP2(500, 20), 0.03, 0.01, -0.04, 40, 60);
    EXPECT_NE(lost.getOsnapPoints(ZcDb::kOsModeEnd, 0, proftest::drawnInDefaultView(AcP2(590, 18)),
                                  proftest::drawnInDefaultView(AcP2(0, 0)), ZcGeMatrix3d::kIdentity,
                                  snaps, ids),
              Zcad::eOk);
}

}  // namespace
