/*
 * Tests the curve interface of a circular profile element: parameters, distances, derivatives,
 * closest points, extents, offsets, splits, extension, crossings and snaps. The element keeps its
 * geometry in station and elevation, while the points passed in and out are drawing coordinates,
 * converted through the profile view set as its owner. The fixture therefore makes its own
 * database current and adds a view before a test builds a crest or a sag and attaches that view.
 * Expected values come from plain circle geometry in profile units and are then put through
 * cpDrawn, so a failure may lie in the curve maths or in the mapping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "profiletesting.h"
#include "support/drawingtesting.h"
#include "tqprofileobjects/tqdbprofileentitycurvecircular.h"
#include "tqprofileobjects/tqdbprofileentitytangent.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbline.h"

namespace {

using CpP2 = ZcGePoint2d;
using CpP3 = ZcGePoint3d;
using CpCircular = TqDbProfileEntityCurveCircular;
constexpr double kCpPi = std::numbers::pi;

// The default view: station s at drawing x s / 2, elevation e at y 5 e.
CpP3 cpDrawn(double station, double elevation) {
    // The two axes differ in scale by a factor of ten, so a profile circle is drawn as an ellipse:
    // station 300, elevation 20 lands at (150, 100).
    return CpP3(station / 2, 5 * elevation, 0);
}

// Compares x and y only; z takes no part in the result.
void expectNearCp(const ZcGePoint3d& p, const ZcGePoint3d& q, double tol = 1e-9) {
    EXPECT_NEAR(p.x, q.x, tol);
    EXPECT_NEAR(p.y, q.y, tol);
}

void expectNearCp2(const ZcGePoint2d& p, double x, double y, double tol = 1e-9) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

// The database is a member, so it outlives the test body, and TearDown gives the host its former
// working database back before the member is destroyed.
struct ProfileCircularCurve : proftest::ProfileTest {
    void SetUp() override {
        proftest::ProfileTest::SetUp();
        // Read before the switch, since TearDown restores exactly this pointer.
        previous = zcdbHostApplicationServices()->workingDatabase();
        zcdbHostApplicationServices()->setWorkingDatabase(&database);
        view = tqtest::addToModelSpace(&database, new TqDbProfileView());
    }
    void TearDown() override { zcdbHostApplicationServices()->setWorkingDatabase(previous); }
    // A quarter circle of radius 20 about (300, 0): the crest runs clockwise
    // up the stations from 135 to 45 degrees, the sag counter-clockwise from
    // 225 to 315 degrees.
    CpCircular crest(double centerStation = 300) {
        // The arc starts at (285.86, 14.14), tops out at (300, 20) and ends at (314.14, 14.14).
        // Stations rise along the travel although the angle falls, so the clockwise flag and the
        // order of the two angles belong together.
        CpCircular c(CpP2(centerStation, 0), 20, 3 * kCpPi / 4, kCpPi / 4, true);
        c.setOwnerView(view);
        c.setSegmentCount(100);
        return c;
    }
    CpCircular sag() {
        // The centre at elevation 30 puts both ends at 15.86 and the lowest point at 10. The
        // stations match those of the crest, so one test body can serve both directions.
        CpCircular c(CpP2(300, 30), 20, 5 * kCpPi / 4, 7 * kCpPi / 4, false);
        c.setOwnerView(view);
        c.setSegmentCount(100);
        return c;
    }
    // The objects in such an array are the caller's to delete. Emptying it afterwards lets the
    // next call use it without stale pointers.
    static void deleteAll(ZcDbVoidPtrArray& made) {
        for (void* p : made) delete static_cast<ZcDbEntity*>(p);
        made.removeAll();
    }
    ZcDbDatabase database;
    ZcDbDatabase* previous = nullptr;
    ZcDbObjectId view;
};

// The parameter grows with the travel whichever way the arc turns, and one unit of it is one
// radian of sweep. Distances are measured along the circle in profile units, not along the drawn
// ellipse.
TEST_F(ProfileCircularCurve, ParametersStartAtTheStartInEitherDirection) {
    for (bool clockwise : {true, false}) {
        SCOPED_TRACE(clockwise);
        const CpCircular c = clockwise ? crest() : sag();
        ASSERT_EQ(c.isClockWise(), clockwise);
        const CpP2 s = c.startStationElevation();
        const CpP2 e = c.endStationElevation();
        double p0 = 0;
        double p1 = 0;
        ASSERT_EQ(c.getStartParam(p0), Zcad::eOk);
        ASSERT_EQ(c.getEndParam(p1), Zcad::eOk);
        // The sweep is 90 degrees, so the range is pi / 2 = 1.571 and positive, even for the
        // crest, whose angle falls from 135 to 45 degrees.
        EXPECT_NEAR(p1 - p0, kCpPi / 2, 1e-12);
        CpP3 q;
        ASSERT_EQ(c.getPointAtParam(p0, q), Zcad::eOk);
        expectNearCp(q, cpDrawn(s.x, s.y));
        ASSERT_EQ(c.getPointAtParam(p1, q), Zcad::eOk);
        expectNearCp(q, cpDrawn(e.x, e.y));
        // A quarter of the way along the travel.
        const double a = c.startAngle() + (clockwise ? -1 : 1) * kCpPi / 8;
        // For the crest this point lies at 135 - 22.5 = 112.5 degrees, for the sag at 225 + 22.5 =
        // 247.5.
        const CpP2 c0 = c.centerStationElevation();
        const CpP2 along(c0.x + 20 * std::cos(a), c0.y + 20 * std::sin(a));
        ASSERT_EQ(c.getPointAtParam(p0 + kCpPi / 8, q), Zcad::eOk);
        expectNearCp(q, cpDrawn(along.x, along.y));
        double p = -1;
        ASSERT_EQ(c.getParamAtPoint(cpDrawn(along.x, along.y), p), Zcad::eOk);
        EXPECT_NEAR(p, p0 + kCpPi / 8, 1e-9);
        // No distance is -1, so a call that returned eOk without writing its result would fail the
        // check.
        double d = -1;
        ASSERT_EQ(c.getDistAtParam(p0 + kCpPi / 8, d), Zcad::eOk);
        // Radius times angle, 20 * pi / 8 = 7.854; the view's scales do not enter.
        EXPECT_NEAR(d, 20 * kCpPi / 8, 1e-9);
        ASSERT_EQ(c.getParamAtDist(20 * kCpPi / 8, p), Zcad::eOk);
        EXPECT_NEAR(p, p0 + kCpPi / 8, 1e-12);
        ASSERT_EQ(c.getPointAtDist(20 * kCpPi / 8, q), Zcad::eOk);
        expectNearCp(q, cpDrawn(along.x, along.y));
        ASSERT_EQ(c.getDistAtPoint(cpDrawn(along.x, along.y), d), Zcad::eOk);
        EXPECT_NEAR(d, 20 * kCpPi / 8, 1e-9);
        ASSERT_EQ(c.getDistAtPoint(cpDrawn(e.x, e.y), d), Zcad::eOk);
        EXPECT_NEAR(d, c.lengthFull(), 1e-9);
    }
}

// Derivatives are taken by the parameter in radians and returned in drawing units. Before scaling,
// the first is as long as the radius and the second is the vector from the point to the centre.
TEST_F(ProfileCircularCurve, DerivativesFollowTheTravelAndTurnToTheCentre) {
    for (bool clockwise : {true, false}) {
        SCOPED_TRACE(clockwise);
        const CpCircular c = clockwise ? crest() : sag();
        const CpP2 s = c.startStationElevation();
        const CpP2 centre = c.centerStationElevation();
        double p0 = 0;
        c.getStartParam(p0);
        // Profile units: the travel at the start is the chord's way; the
        // drawing stretches stations by 1/2 and elevations by 5.
        const ZcGeVector2d travel = c.endStationElevation() - s;
        ZcGeVector3d first;
        ASSERT_EQ(c.getFirstDeriv(p0, first), Zcad::eOk);
        // The start lies at 45 degrees to the axes, so both components are 14.142 in the profile.
        // Scaled they are 7.071 and 70.711, which gives a length of about 71.06.
        EXPECT_NEAR(first.length(), std::hypot(20 * std::sqrt(0.5) / 2, 20 * std::sqrt(0.5) * 5),
                    1e-9);
        // The length does not tell forwards from backwards, so the dot product with the scaled
        // chord does. The chord is level here, which leaves the decision to the sign of first.x.
        EXPECT_GT(first.x * travel.x / 2 + first.y * travel.y * 5, 0);
        ZcGeVector3d atPoint;
        ASSERT_EQ(c.getFirstDeriv(cpDrawn(s.x, s.y), atPoint), Zcad::eOk);
        EXPECT_TRUE(atPoint.isEqualTo(first, ZcGeTol(1e-9, 1e-9)));
        ZcGeVector3d second;
        ASSERT_EQ(c.getSecondDeriv(p0, second), Zcad::eOk);
        // For the crest this is (7.071, -70.711), down to the centre; for the sag the y part is
        // +70.711.
        const ZcGeVector3d inward((centre.x - s.x) / 2, (centre.y - s.y) * 5, 0);
        EXPECT_TRUE(second.isEqualTo(inward, ZcGeTol(1e-9, 1e-9)));
        ASSERT_EQ(c.getSecondDeriv(cpDrawn(s.x, s.y), atPoint), Zcad::eOk);
        EXPECT_TRUE(atPoint.isEqualTo(inward, ZcGeTol(1e-9, 1e-9)));
    }
}

TEST_F(ProfileCircularCurve, ClosestPointsExtentsPlaneAndArea) {
    const CpCircular c = crest();
    CpP3 q;
    // Station 300, elevation 40 is straight above the centre, so the top is nearest in profile
    // units and in the stretched drawing alike.
    ASSERT_EQ(c.getClosestPointTo(cpDrawn(300, 40), q), Zcad::eOk);
    expectNearCp(q, cpDrawn(300, 20));
    ASSERT_EQ(c.getClosestPointTo(cpDrawn(300, 40), ZcGeVector3d(1, 0, 0), q), Zcad::eOk);
    expectNearCp(q, cpDrawn(300, 20));
    // Beyond the end: the end, or the circle when extended.
    ASSERT_EQ(c.getClosestPointTo(cpDrawn(330, 0), q), Zcad::eOk);
    // Seen from the centre, (330, 0) lies at 0 degrees, outside the 45 to 135 degrees of the arc.
    // Without extension the answer stops at the end (314.14, 14.14); with it the circle's own
    // point (320, 0) is found.
    const CpP2 e = c.endStationElevation();
    expectNearCp(q, cpDrawn(e.x, e.y));
    ASSERT_EQ(c.getClosestPointTo(cpDrawn(330, 0), q, true), Zcad::eOk);
    expectNearCp(q, cpDrawn(320, 0));
    ZcDbExtents extents;
    ASSERT_EQ(c.getGeomExtents(extents), Zcad::eOk);
    // Half the chord, 14.142. The highest point lies inside the arc, so a box taken from the two
    // ends alone would stop at drawing y 70.71 instead of 100.
    const double h = 20 * std::sqrt(0.5);
    expectNearCp(extents.minPoint(), cpDrawn(300 - h, h));
    expectNearCp(extents.maxPoint(), cpDrawn(300 + h, 20));
    EXPECT_TRUE(c.isPlanar());
    double area = 0;
    ASSERT_EQ(c.getArea(area), Zcad::eOk);
    // The segment between arc and chord, r * r / 2 * (sweep - sin(sweep)) = 200 * 0.571 = 114.16.
    // This is in profile units; the drawn area would be 2.5 times as large.
    EXPECT_NEAR(area, 200 * (kCpPi / 2 - 1), 1e-9);
    ZcDbSpline* spline = nullptr;
    EXPECT_EQ(c.getSpline(spline), Zcad::eNotImplementedYet);
    EXPECT_EQ(spline, nullptr);
}

TEST_F(ProfileCircularCurve, OffsetsAndPiecesAreElementsLikeTheSource) {
    CpCircular c = crest();
    c.setSegmentCount(37);
    // The indices and the profile id are set here so that the zeros and the null id expected below
    // show a reset, not an untouched default.
    c.setIndexPVI(7);
    c.setIndexSegment(3);
    c.setIdProfile(proftest::idOf(99));
    c.setBlockByType(CpCircular::kBlockStartPoint, true);
    c.setBlockByType(CpCircular::kBlockEndPoint, true);
    c.setBlockByType(CpCircular::kBlockRadius, true);
    auto expectLike = [&](const void* p) {
        const auto* made = TqDbProfileEntityCurveCircular::cast(static_cast<const ZcRxObject*>(p));
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(made->isClockWise());
        EXPECT_EQ(made->segmentCount(), 37);
        EXPECT_EQ(made->ownerView(), view);
        // Both points locked lock the length, with the radius both grades.
        for (int i = 0; i < CpCircular::kBlockCount; ++i)
            EXPECT_TRUE(made->blockByType(CpCircular::BlockType(i))) << i;
        // A new element has no place in a profile yet; kept values would claim the place of its
        // source.
        EXPECT_EQ(made->indexPVI(), 0);
        EXPECT_EQ(made->indexSegment(), 0);
        EXPECT_TRUE(made->idProfile().isNull());
    };
    ZcDbVoidPtrArray made;
    ASSERT_EQ(c.getOffsetCurves(5, made), Zcad::eOk);
    ASSERT_EQ(made.length(), 1);
    expectLike(made[0]);
    const auto* offset = static_cast<const CpCircular*>(made[0]);
    // A positive offset on this crest leads away from the centre: 20 + 5 = 25 about the same
    // centre, which moves the start to (282.32, 17.68).
    EXPECT_NEAR(offset->radius(), 25, 1e-12);
    expectNearCp2(offset->startStationElevation(), 300 - 25 * std::sqrt(0.5), 25 * std::sqrt(0.5));
    deleteAll(made);
    // An offset of -25 would leave a radius of 20 - 25 = -5, so the call fails and hands out
    // nothing.
    EXPECT_EQ(c.getOffsetCurves(-25, made), Zcad::eCannotOffset);
    EXPECT_EQ(made.length(), 0);

    // Split at the middle of the travel: the two halves, meeting at the top.
    double p0 = 0;
    c.getStartParam(p0);
    ZcGeDoubleArray params;
    params.append(p0 + kCpPi / 4);
    ASSERT_EQ(c.getSplitCurves(params, made), Zcad::eOk);
    ASSERT_EQ(made.length(), 2);
    double length = 0;
    for (void* p : made) {
        expectLike(p);
        const auto* piece = static_cast<const CpCircular*>(p);
        length += piece->lengthFull();
        // The order of the pieces is left open: the first half is known by its start point, and
        // the other one must then begin at the top.
        const bool first = piece->startStationElevation().isEqualTo(c.startStationElevation());
        expectNearCp2(first ? piece->endStationElevation() : piece->startStationElevation(), 300,
                      20);
        if (!first) {
            expectNearCp2(piece->endStationElevation(), c.endStation(), c.endElevation());
        }
    }
    // Two halves of 15.708 make up the full 31.416, so nothing is lost or covered twice.
    EXPECT_NEAR(length, c.lengthFull(), 1e-9);
    deleteAll(made);

    ZcGePoint3dArray points;
    // The same cut as above, given as a drawing point instead of a parameter.
    points.append(cpDrawn(300, 20));
    ASSERT_EQ(c.getSplitCurves(points, made), Zcad::eOk);
    EXPECT_EQ(made.length(), 2);
    deleteAll(made);
}

TEST_F(ProfileCircularCurve, ExtendsAlongItsCircleAtEitherEnd) {
    CpCircular c = crest();
    double p1 = 0;
    c.getEndParam(p1);
    // Going 0.1 past the last parameter lowers the end angle by 0.1, because the travel is
    // clockwise. The start must stay where it is.
    ASSERT_EQ(c.extend(p1 + 0.1), Zcad::eOk);
    EXPECT_TRUE(c.isClockWise());
    EXPECT_NEAR(c.startAngle(), 3 * kCpPi / 4, 1e-12);
    EXPECT_NEAR(c.endAngle(), kCpPi / 4 - 0.1, 1e-12);
    // Lengthening a clockwise arc backwards needs an angle larger than its start angle.
    const double a = 3 * kCpPi / 4 + 0.2;
    ASSERT_EQ(c.extend(true, cpDrawn(300 + 20 * std::cos(a), 20 * std::sin(a))), Zcad::eOk);
    EXPECT_NEAR(c.startAngle(), a, 1e-9);
    EXPECT_NEAR(c.endAngle(), kCpPi / 4 - 0.1, 1e-12);
    EXPECT_NEAR(c.radius(), 20, 1e-9);
    // A point off the circle is refused and changes nothing.
    const CpP2 before = c.startStationElevation();
    // This point is 100 from the centre, against a radius of 20.
    EXPECT_NE(c.extend(true, cpDrawn(200, 0)), Zcad::eOk);
    EXPECT_EQ(c.startStationElevation(), before);
}

TEST_F(ProfileCircularCurve, CrossesElementsAndHostEntitiesInTheDrawing) {
    const CpCircular a = crest(300);
    const CpCircular b = crest(320);
    ZcGePoint3dArray points;
    ASSERT_EQ(a.intersectWith(&b, ZcDb::kOnBothOperands, points), Zcad::eOk);
    // Equal circles 20 apart meet midway, at station 310 and elevation sqrt(400 - 100) = 17.32.
    // Their other meeting point, at -17.32, lies on neither arc.
    ASSERT_EQ(points.length(), 1);
    expectNearCp(points[0], cpDrawn(310, std::sqrt(300.0)));

    // A tangent across the crest at elevation 18, both ways round.
    TqDbProfileEntityTangent across(CpP2(250, 18), CpP2(350, 18));
    across.setOwnerView(view);
    // Half the chord at elevation 18, 8.718. The crossings are at stations 291.28 and 308.72,
    // drawn 4.359 to either side of x 150.
    const double w = std::sqrt(400.0 - 324.0);
    points.removeAll();
    ASSERT_EQ(a.intersectWith(&across, ZcDb::kOnBothOperands, points), Zcad::eOk);
    ASSERT_EQ(points.length(), 2);
    for (const CpP3& p : points) {
        EXPECT_NEAR(std::fabs(p.x - 150), w / 2, 1e-9);
        EXPECT_NEAR(p.y, 90, 1e-9);
    }
    points.removeAll();
    ASSERT_EQ(across.intersectWith(&a, ZcDb::kOnBothOperands, points), Zcad::eOk);
    ASSERT_EQ(points.length(), 2);
    for (const CpP3& p : points) {
        // Asked from the tangent, the crossing is found on the drawn chords, so x gets a wider
        // tolerance; y stays exact because the tangent is level.
        EXPECT_NEAR(std::fabs(p.x - 150), w / 2, 0.01);
        EXPECT_NEAR(p.y, 90, 1e-9);
    }

    // A host line in the drawing meets the drawn polyline.
    const ZcDbLine line(CpP3(100, 90, 0), CpP3(200, 90, 0));
    points.removeAll();
    ASSERT_EQ(a.intersectWith(&line, ZcDb::kOnBothOperands, points), Zcad::eOk);
    ASSERT_EQ(points.length(), 2);
    for (const CpP3& p : points) EXPECT_NEAR(std::fabs(p.x - 150), w / 2, 0.01);

    // Without a view the element's own crossings land on the origin.
    CpCircular lost = crest(300);
    lost.setOwnerView(ZcDbObjectId::kNull);
    points.removeAll();
    ASSERT_EQ(lost.intersectWith(&b, ZcDb::kOnBothOperands, points), Zcad::eOk);
    // The crossing is still found and counted without a view; only its position is lost.
    ASSERT_EQ(points.length(), 1);
    expectNearCp(points[0], CpP3(0, 0, 0));
}

TEST_F(ProfileCircularCurve, AVerticalTangentCrossesLikeAnyOther) {
    // A vertical tangent has one station; its crossings come from its ends.
    TqDbProfileEntityTangent upright(CpP2(301, 10), CpP2(301, 30));
    upright.setOwnerView(view);
    TqDbProfileEntityTangent level(CpP2(250, 18), CpP2(350, 18));
    level.setOwnerView(view);
    ZcGePoint3dArray points;
    ASSERT_EQ(upright.intersectWith(&level, ZcDb::kOnBothOperands, points), Zcad::eOk);
    ASSERT_EQ(points.length(), 1);
    expectNearCp(points[0], cpDrawn(301, 18));
    const CpCircular c = crest();
    points.removeAll();
    ASSERT_EQ(upright.intersectWith(&c, ZcDb::kOnBothOperands, points), Zcad::eOk);
    // At station 301 the arc is at sqrt(400 - 1) = 19.975, drawn at y 99.875. With about 100
    // chords over the sweep, a chord lies up to 0.0006 below the arc, or 0.003 after the stretch
    // by 5.
    ASSERT_EQ(points.length(), 1);
    // The drawn arc's chords lie within a few thousandths of it.
    expectNearCp(points[0], cpDrawn(301, std::sqrt(399.0)), 0.01);
}

TEST_F(ProfileCircularCurve, SnapsComeThroughTheView) {
    const CpCircular c = crest();
    ZcGePoint3dArray snaps;
    ZcDbIntArray ids;
    ASSERT_EQ(c.getOsnapPoints(ZcDb::kOsModeMid, 0, cpDrawn(300, 25), cpDrawn(0, 0),
                               ZcGeMatrix3d::kIdentity, snaps, ids),
              Zcad::eOk);
    ASSERT_EQ(snaps.length(), 1);
    expectNearCp(snaps[0], cpDrawn(300, 20));
    snaps.removeAll();
    ASSERT_EQ(c.getOsnapPoints(ZcDb::kOsModeEnd, 0, cpDrawn(300, 25), cpDrawn(0, 0),
                               ZcGeMatrix3d::kIdentity, snaps, ids),
              Zcad::eOk);
    ASSERT_EQ(snaps.length(), 2);
    const double h = 20 * std::sqrt(0.5);
    for (const CpP3& p : snaps) {
        // The ends are drawn 7.071 to either side of x 150 at y 70.711; the absolute value leaves
        // their order open.
        EXPECT_NEAR(std::fabs(p.x - 150), h / 2, 1e-9);
        EXPECT_NEAR(p.y, 5 * h, 1e-9);
    }
    CpCircular lost = crest();
    lost.setOwnerView(ZcDbObjectId::kNull);
    snaps.removeAll();
    // Unlike intersectWith, which succeeds and gives the origin, a snap without a view fails and
    // adds no point.
    EXPECT_NE(lost.getOsnapPoints(ZcDb::kOsModeEnd, 0, cpDrawn(300, 25), cpDrawn(0, 0),
                                  ZcGeMatrix3d::kIdentity, snaps, ids),
              Zcad::eOk);
    EXPECT_EQ(snaps.length(), 0);
    EXPECT_TRUE(lost.isPlanar());
}

}  // namespace
