/*
 * Exercises a parabolic profile curve built from a start point, a start grade, an end grade and a
 * projected length. Expected values come from the closed form y = y0 + g1 x + (g2 - g1) x² / (2
 * L), from a numeric integral, or from sampling the curve itself before an edit. Pure geometry
 * tests build the curve alone in stations and elevations. Tests that draw, snap, intersect or go
 * through the host's curve calls first give it an owner view, and pbDrawn turns their expected
 * points into drawing coordinates. Curve parameters are station offsets from the start, not
 * stations.
 */
#include "tqprofileobjects/tqdbprofileentitycurveparabolic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "profiletesting.h"
#include "viewdrawingtesting.h"
#include "support/drawingtesting.h"
#include "headless/recordingworlddraw.h"
#include "tqprofileobjects/tqdbprofileentitytangent.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbpolyline.h"
#include "support/recordtesting.h"

namespace {

using PbP2 = ZcGePoint2d;
using PbP3 = ZcGePoint3d;
using Parabolic = TqDbProfileEntityCurveParabolic;

void expectNearPb(const ZcGePoint2d& p, double x, double y, double tol = 1e-9) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

// The default view: station s at drawing x s / 2, elevation e at y 5 e, the
// bound from (0, 0) to (1000, 250).
PbP3 pbDrawn(double station, double elevation) {
    return PbP3(station / 2, 5 * elevation, 0);
}

// |y + shift| integrated numerically over the stations.
double pbNumericArea(const Parabolic& c, double s1, double s2, double shift) {
    // The trapezoid rule, with half weight on the two end values. It folds the sign at each
    // sample, so parts below the zero line add to the area. Over 100 stations the step is 0.0005,
    // fine enough for the 1e-6 comparisons.
    constexpr int kSteps = 200000;
    const double h = (s2 - s1) / kSteps;
    auto f = [&](double x) { return std::fabs(c.pointAtStation(x).y + shift); };
    double sum = (f(s1) + f(s2)) / 2.0;
    for (int i = 1; i < kSteps; ++i) sum += f(s1 + i * h);
    return sum * h;
}

struct ProfileParabolic : proftest::ViewDrawingTest {
    // The crest of 2 % and -2 % over 100 from (100, 20), in a view.
    Parabolic crest() {
        // The top lies at offset 50, at elevation 20 + 0.02 * 50 - 0.04 * 50² / 200 = 20.5. Each
        // call adds a new view to the database.
        Parabolic c(PbP2(100, 20), 0.02, -0.02, 100);
        c.setOwnerView(addView());
        return c;
    }
};

TEST_F(ProfileParabolic, CrestQuantities) {
    const Parabolic c(PbP2(1000, 50), 0.02, -0.02, 100);
    EXPECT_EQ(c.segmentCount(), 100);
    EXPECT_EQ(c.profileEntityType(), TqDbProfileEntity::kCurveParabolic);
    expectNearPb(c.endStationElevation(), 1100, 50);
    expectNearPb(c.middlePoint(), 1050, 50.5);
    // The length over the change of grade: 100 / 0.04 = 2500.
    EXPECT_NEAR(c.parabola().topRadius(), 2500, 1e-6);
    EXPECT_TRUE(c.isCrest());
    EXPECT_NEAR(c.minElevation(), 50, 1e-12);
    EXPECT_NEAR(c.maxElevation(), 50.5, 1e-12);
    PbP2 p;
    // Station 1200 is past the end at 1100, so the status is an error, yet the point is still
    // filled from the extended parabola: 50 + 4 - 8 = 46.
    EXPECT_EQ(c.pointByStation(1200, p), Zcad::eInvalidInput);
    expectNearPb(p, 1200, 50 + 0.02 * 200 - 0.04 * 200 * 200 / 200);
    EXPECT_EQ(c.pointByStation(1050, p), Zcad::eOk);
    // Both grades rising: the vertex lies before the curve.
    const Parabolic rising(PbP2(0, 0), 0.01, 0.03, 100);
    // The grade changes by 0.0002 per station, so it is zero at offset -50. That vertex must not
    // count, which leaves the extremes at the two ends.
    EXPECT_NEAR(rising.maxElevation(), rising.endElevation(), 1e-12);
    EXPECT_NEAR(rising.minElevation(), 0, 1e-12);
    // Equal grades have no centre.
    const Parabolic straight(PbP2(0, 0), 0.01, 0.01, 100);
    expectNearPb(straight.centerStationElevation(), -1e20, -1e20, 0);
}

TEST_F(ProfileParabolic, EndsAreRefittedOrRefused) {
    Parabolic c(PbP2(1000, 50), 0.02, -0.02, 100);
    // A start at the end's station or beyond it would leave no positive length. The call answers 0
    // and the length stays 100.
    EXPECT_EQ(c.setStartStationElevation(1100, 60), 0);
    EXPECT_EQ(c.setStartStationElevation(1150, 60), 0);
    EXPECT_EQ(c.lengthProj(), 100);
    ASSERT_EQ(c.setStartStationElevation(1020, 50), 1);
    EXPECT_NEAR(c.lengthProj(), 80, 1e-12);
    // This equals the old parabola's grade at station 1020: 0.02 - 0.04 * 20 / 100 = 0.012. The
    // end grade stays as it was.
    EXPECT_NEAR(c.startGrade(), 0.012, 1e-12);
    EXPECT_NEAR(c.endGrade(), -0.02, 1e-12);
    // The start is at 1020 by now, so these two stations are the start itself and one before it.
    EXPECT_EQ(c.setEndStationElevation(1020, 40), 0);
    EXPECT_EQ(c.setEndStationElevation(1000, 40), 0);
    ASSERT_EQ(c.setEndStationElevation(1120, 49), 1);
    expectNearPb(c.endStationElevation(), 1120, 49);
    expectNearPb(c.startStationElevation(), 1020, 50);
}

TEST_F(ProfileParabolic, AreasSplitAtTheZeroLine) {
    const Parabolic sag(PbP2(1000, -1), 0.0, 0.04, 100);
    // Here y = -1 + 0.0002 x², which is zero at x = sqrt(5000), about 70.71. The part below gives
    // 47.140 and the part above 13.807, together 60.948. A signed integral would give -33.333
    // instead.
    EXPECT_NEAR(sag.areaAt(1000, 1100, 0), 60.948, 5e-4);
    EXPECT_NEAR(sag.areaAt(1000, 1000 + std::sqrt(5000.0), 0), 47.140, 5e-4);
    EXPECT_NEAR(sag.areaAt(1000, 1100, 0), pbNumericArea(sag, 1000, 1100, 0), 1e-6);
    const Parabolic c(PbP2(1000, 50), 0.02, -0.02, 100);
    EXPECT_EQ(c.areaAt(1030, 1030, 0), 0);
    EXPECT_EQ(c.areaAt(1200, 1300, 0), 0);
    // Stations off the curve are clipped, so 900 to 1200 counts as 1000 to 1100.
    EXPECT_NEAR(c.areaAt(900, 1200, 3), pbNumericArea(c, 1000, 1100, 3), 1e-6);
    // The stations may come in descending order. With this shift the zero line is crossed near
    // 1011.27, inside the range.
    EXPECT_NEAR(c.areaAt(1080, 1010, -50.2), pbNumericArea(c, 1010, 1080, -50.2), 1e-6);
}

TEST_F(ProfileParabolic, SplitsDropPiecesShorterThanTheTolerance) {
    const Parabolic c(PbP2(1000, 50), 0.02, -0.02, 100);
    ZcGeDoubleArray params;
    // The leading 0, the repeated 30 and the 120 past the end must yield no pieces, which leaves 0
    // to 30 and 30 to 100.
    for (double p : {0.0, 30.0, 30.0, 100.0, 120.0}) params.append(p);
    ZcDbVoidPtrArray pieces;
    ASSERT_EQ(c.getSplitCurves(params, pieces), Zcad::eOk);
    ASSERT_EQ(pieces.length(), 2);
    const auto* first = static_cast<const Parabolic*>(pieces[0]);
    const auto* second = static_cast<const Parabolic*>(pieces[1]);
    EXPECT_NEAR(first->lengthProj(), 30, 1e-12);
    EXPECT_NEAR(second->lengthProj(), 70, 1e-12);
    expectNearPb(second->startStationElevation(), 1030, c.pointAtStation(1030).y);
    EXPECT_NEAR(second->startGrade(), first->endGrade(), 1e-12);
    expectNearPb(second->endStationElevation(), 1100, 50);
    // The caller owns the pieces, and the array holds untyped pointers, so each is cast back
    // before deletion.
    for (void* p : pieces) delete static_cast<Parabolic*>(p);
}

TEST_F(ProfileParabolic, ExtendsAlongTheParabolaOnly) {
    Parabolic c = crest();
    // Offsets on the curve, both ends included, are no extension.
    EXPECT_EQ(c.extend(0.0), Zcad::eInvalidInput);
    EXPECT_EQ(c.extend(100.0), Zcad::eInvalidInput);
    EXPECT_EQ(c.extend(50.0), Zcad::eInvalidInput);
    // Taken before the curve grows. It still fits afterwards because extending keeps the same
    // parabola.
    const PbP2 beyond = c.pointAtStation(230);
    ASSERT_EQ(c.extend(120.0), Zcad::eOk);
    expectNearPb(c.endStationElevation(), 220, c.pointAtStation(220).y);
    // At station 50 the parabola is at 18.5, so a point at elevation 40 is off it and is refused.
    EXPECT_EQ(c.extend(true, pbDrawn(50, 40)), Zcad::eInvalidInput);
    ASSERT_EQ(c.extend(false, pbDrawn(beyond.x, beyond.y)), Zcad::eOk);
    EXPECT_NEAR(c.endStation(), 230, 1e-9);
    const PbP2 before = c.pointAtStation(90);
    // A negative offset moves the start back, from station 100 to 90.
    ASSERT_EQ(c.extend(-10.0), Zcad::eOk);
    expectNearPb(c.startStationElevation(), 90, before.y, 1e-9);
}

TEST_F(ProfileParabolic, ParametersAndPointsInTheDrawing) {
    const Parabolic c = crest();
    double p = 0;
    ASSERT_EQ(c.getEndParam(p), Zcad::eOk);
    EXPECT_EQ(p, 100);
    PbP3 q;
    ASSERT_EQ(c.getPointAtParam(50, q), Zcad::eOk);
    EXPECT_TRUE(q.isEqualTo(pbDrawn(150, 20.5)));
    EXPECT_EQ(c.getPointAtParam(101, q), Zcad::eInvalidInput);
    ASSERT_EQ(c.getParamAtPoint(pbDrawn(150, 20.5), p), Zcad::eOk);
    EXPECT_NEAR(p, 50, 1e-6);
    double d = 0;
    ASSERT_EQ(c.getDistAtParam(100, d), Zcad::eOk);
    // The distance is measured in profile units, not along the curve as the view stretches it.
    EXPECT_NEAR(d, c.lengthFull(), 1e-9);
    EXPECT_EQ(c.getDistAtParam(-1, d), Zcad::eInvalidInput);
    ASSERT_EQ(c.getPointAtDist(c.lengthFull(), q), Zcad::eOk);
    EXPECT_TRUE(q.isEqualTo(pbDrawn(200, 20), ZcGeTol(1e-6, 1e-6)));
    EXPECT_EQ(c.getParamAtDist(c.lengthFull() + 1, p), Zcad::eInvalidInput);
    ZcGeVector3d v;
    ASSERT_EQ(c.getFirstDeriv(50.0, v), Zcad::eOk);
    EXPECT_NEAR(v.y, 0, 1e-12);
    // The derivative is per station in drawing units, so x gives the view's 1/2, and y is zero at
    // the crest.
    EXPECT_NEAR(v.x, 0.5, 1e-12);
    EXPECT_EQ(c.getSecondDeriv(50.0, v), Zcad::eNotImplementedYet);
    double area = 0;
    EXPECT_EQ(c.getArea(area), Zcad::eNotImplementedYet);
    ZcDbExtents extents;
    Parabolic rising(PbP2(100, 20), 0.01, 0.03, 100);
    rising.setOwnerView(c.ownerView());
    ASSERT_EQ(rising.getGeomExtents(extents), Zcad::eOk);
    // The vertex, at offset -50, is in the extents although off the curve.
    EXPECT_NEAR(extents.minPoint().x, 25, 1e-9);
}

TEST_F(ProfileParabolic, EqualGradesAndStepsThatDoNotAdvanceStayFinite) {
    Parabolic straight(PbP2(100, 20), 0.01, 0.01, 100);
    straight.setOwnerView(crest().ownerView());
    ZcDbExtents extents;
    // Equal grades have no vertex, so the extents must come from the ends alone: 20 + 0.01 * 100 =
    // 21 at the top.
    ASSERT_EQ(straight.getGeomExtents(extents), Zcad::eOk);
    EXPECT_TRUE(extents.minPoint().isEqualTo(pbDrawn(100, 20)));
    EXPECT_TRUE(extents.maxPoint().isEqualTo(pbDrawn(200, 21)));
    ZcGePoint3dArray points;
    ZcGeDoubleArray offsets;
    // A step of zero or less would never reach the end, so it must give no points.
    straight.getSampleAcadPointsByProj(0, 100, 0, points, offsets);
    EXPECT_TRUE(points.isEmpty());
    straight.getSampleAcadPointsByProj(0, 100, -5, points, offsets);
    EXPECT_TRUE(points.isEmpty());
    straight.getSampleAcadPointsByProj(0, 100, 10, points, offsets);
    ASSERT_EQ(points.length(), 11);
    EXPECT_TRUE(points[10].isEqualTo(pbDrawn(200, 21)));
    // Here 5 is a number of points, not a step. The count is 5 rather than 16, so the earlier
    // contents are dropped.
    straight.getSampleAcadPointsByProj(5, points);
    EXPECT_EQ(points.length(), 5);
}

TEST_F(ProfileParabolic, DrawsItsSamplesAndNothingInAViewWithFaults) {
    Parabolic c = crest();
    c.setArrowVisible(false);
    tqheadless::RecordingWorldDraw wd;
    EXPECT_TRUE(c.worldDraw(&wd));
    // One more than the default segment count of 100; the arrow below adds three primitives.
    EXPECT_EQ(wd.primitives().size(), 101u);
    c.setArrowVisible(true);
    wd.clear();
    EXPECT_TRUE(c.worldDraw(&wd));
    EXPECT_EQ(wd.primitives().size(), 104u);
    ZcDbVoidPtrArray models;
    ASSERT_TRUE(c.model2d(models));
    ASSERT_EQ(models.length(), 1);
    EXPECT_EQ(static_cast<ZcDbPolyline*>(models[0])->numVerts(), 102u);
    delete static_cast<ZcDbEntity*>(models[0]);
    c.setOwnerView(addView(true));
    wd.clear();
    // Drawing still answers true in a view with faults, but emits nothing.
    EXPECT_TRUE(c.worldDraw(&wd));
    EXPECT_TRUE(wd.primitives().empty());
}

TEST_F(ProfileParabolic, CrossesTangentsAndHostLines) {
    const Parabolic c = crest();
    // The tangent is given in stations and elevations, the host line below in drawing coordinates,
    // and both must yield the same drawing points. The crossings are at offsets 50 ± sqrt(1000),
    // about stations 118.38 and 181.62.
    TqDbProfileEntityTangent level(PbP2(0, 20.3), PbP2(400, 20.3));
    ZcGePoint3dArray points;
    ASSERT_EQ(c.intersectWith(&level, ZcDb::kOnBothOperands, points), Zcad::eOk);
    ASSERT_EQ(points.length(), 2);
    const ZcDbLine line(pbDrawn(0, 20.3), pbDrawn(400, 20.3));
    ZcGePoint3dArray hostPoints;
    ASSERT_EQ(c.intersectWith(&line, ZcDb::kOnBothOperands, hostPoints), Zcad::eOk);
    ASSERT_EQ(hostPoints.length(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(points[i].y, 5 * 20.3, 1e-9);
        EXPECT_TRUE(points[i].isEqualTo(hostPoints[i], ZcGeTol(1e-9, 1e-9)));
    }
}

TEST_F(ProfileParabolic, SnapsAtEndsMiddleAndNearest) {
    const Parabolic c = crest();
    ZcGePoint3dArray snaps;
    ZcDbIntArray ids;
    ASSERT_EQ(c.getOsnapPoints(ZcDb::kOsModeEnd, 0, pbDrawn(150, 30), pbDrawn(0, 0),
                               ZcGeMatrix3d::kIdentity, snaps, ids),
              Zcad::eOk);
    ASSERT_EQ(snaps.length(), 2);
    EXPECT_TRUE(snaps[1].isEqualTo(pbDrawn(200, 20)));
    // Emptied so that the next count covers the middle snap alone.
    snaps.removeAll();
    ASSERT_EQ(c.getOsnapPoints(ZcDb::kOsModeMid, 0, pbDrawn(150, 30), pbDrawn(0, 0),
                               ZcGeMatrix3d::kIdentity, snaps, ids),
              Zcad::eOk);
    ASSERT_EQ(snaps.length(), 1);
    EXPECT_TRUE(snaps[0].isEqualTo(pbDrawn(150, 20.5)));
}

TEST_F(ProfileParabolic, FilingVersion1KeepsEveryField) {
    Parabolic source(PbP2(3, 4), 0.05, -0.01, 70);
    source.setSegmentCount(33);
    source.setBlockByType(Parabolic::kBlockRadius, true);
    source.setOwnerView(proftest::idOf(4242));
    const std::vector<std::uint8_t> bytes = proftest::filedBytes(source);
    Parabolic read;
    ASSERT_EQ(proftest::readBack(read, bytes), Zcad::eOk);
    // Zero tolerance: filing must return the doubles unchanged.
    expectNearPb(read.startStationElevation(), 3, 4, 0);
    EXPECT_EQ(read.startGrade(), 0.05);
    EXPECT_EQ(read.endGrade(), -0.01);
    EXPECT_EQ(read.lengthProj(), 70);
    EXPECT_EQ(read.segmentCount(), 33);
    EXPECT_TRUE(read.blockByType(Parabolic::kBlockRadius));
    EXPECT_FALSE(read.blockByType(Parabolic::kBlockStartGrade));
    // Filing the copy again must give the same bytes, which also covers fields not compared above,
    // such as the owner view.
    EXPECT_SAME_RECORD(proftest::filedBytes(read), bytes);
    ZcDbDwgFiler filer;
    source.TqDbStyleCurve::dwgOutFields(&filer);
    source.dwgOutFieldsWithoutBaseClass(&filer);
    // A record put together by hand, with 2 as the version after the preceding parts. Reading it
    // must fail with status 301.
    filer.writeUInt32(2);
    Parabolic refused;
    EXPECT_EQ(static_cast<int>(proftest::readBack(refused, filer.bytes())), 301);
}

}  // namespace
