// The alignment as a host curve: parameters, distances, points, directions,
// the nearest point, extents, intersections, explosion and flat models.
#include <cmath>
#include <memory>
#include <numbers>

#include "alignmenttesting.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqdbalignmentlabel.h"
#include "tqalignmentobjects/tqdbalignmentstyle.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "tqutilities/tqutoutputscale.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgeplane.h"

namespace {

constexpr double kPi = std::numbers::pi;
// The test plan: 100 m east, a left quarter circle of radius 100 about
// (100, 100), 50 m north from (200, 100).
constexpr double kCurveEnd = 100 + 50 * kPi;
// With 50π ≈ 157.08 for the quarter circle, the curve ends at about 257.08 and the whole plan is
// about 307.08 long.
constexpr double kLength = kCurveEnd + 50;

// Each test gets a fresh alignment whose plan holds the three elements described above. The
// alignment is not in a database; the fixture owns it until a test releases it.
struct AlignmentCurve : aligntest::AlignmentDrawing {
    std::unique_ptr<TqDbAlignment> alignment = std::make_unique<TqDbAlignment>();
    void SetUp() override {
        // The base fixture is set up first, so its drawing is in place before the plan is filled.
        aligntest::AlignmentDrawing::SetUp();
        aligntest::buildPlan(alignment->plan());
    }
};

// Frees entities that a call handed over to the caller. The array holds untyped pointers, so each
// is cast to ZcDbEntity before deletion to run the right destructor. Emptying the array afterwards
// prevents a second deletion and lets a test reuse it. Do not pass entities that a database owns.
void deleteEntities(ZcDbVoidPtrArray& entities) {
    for (int i = 0; i < entities.length(); ++i) delete static_cast<ZcDbEntity*>(entities[i]);
    entities.removeAll();
}

TEST_F(AlignmentCurve, ParametersRunOnePerElementAndDistancesAlongThePlan) {
    // Starting at -1 keeps an output that was not written from passing as the expected 0.
    double param = -1, dist = -1;
    ASSERT_EQ(alignment->getStartParam(param), Zcad::eOk);
    EXPECT_EQ(param, 0);
    ASSERT_EQ(alignment->getEndParam(param), Zcad::eOk);
    EXPECT_EQ(param, 3);
    // The whole part of a parameter picks the element and the fraction is the share of its length:
    // 1.5 is halfway round the curve, 100 + 50π / 2 ≈ 178.54.
    ASSERT_EQ(alignment->getDistAtParam(1.5, dist), Zcad::eOk);
    EXPECT_NEAR(dist, 100 + 25 * kPi, 1e-9);
    // The inverse direction: 25 m into the 50 m closing straight gives 2 + 25 / 50 = 2.5.
    ASSERT_EQ(alignment->getParamAtDist(kCurveEnd + 25, param), Zcad::eOk);
    EXPECT_NEAR(param, 2.5, 1e-9);
    ZcGePoint3d point;
    ASSERT_EQ(alignment->getPointAtParam(0.5, point), Zcad::eOk);
    EXPECT_TRUE(point.isEqualTo(ZcGePoint3d(50, 0, 0)));
    // The full length is still a valid distance; the end of the range is inclusive.
    ASSERT_EQ(alignment->getPointAtDist(kLength, point), Zcad::eOk);
    EXPECT_TRUE(point.isEqualTo(ZcGePoint3d(200, 150, 0)));
    ASSERT_EQ(alignment->getStartPoint(point), Zcad::eOk);
    EXPECT_TRUE(point.isEqualTo(ZcGePoint3d(0, 0, 0)));
    ASSERT_EQ(alignment->getEndPoint(point), Zcad::eOk);
    EXPECT_TRUE(point.isEqualTo(ZcGePoint3d(200, 150, 0)));
    // A point beside the plan is measured at its foot.
    ASSERT_EQ(alignment->getDistAtPoint(ZcGePoint3d(40, 7, 3), dist), Zcad::eOk);
    EXPECT_NEAR(dist, 40, 1e-9);
    // The ends are compared exactly, so a point on the plan's end must give the end parameter
    // itself and not a value just short of it.
    ASSERT_EQ(alignment->getParamAtPoint(ZcGePoint3d(200, 150, 0), param), Zcad::eOk);
    EXPECT_EQ(param, 3);
    ASSERT_EQ(alignment->getParamAtPoint(ZcGePoint3d(0, 0, 0), param), Zcad::eOk);
    EXPECT_EQ(param, 0);
    EXPECT_FALSE(alignment->isClosed());
    EXPECT_FALSE(alignment->isPeriodic());
    EXPECT_TRUE(alignment->isPlanar());
    ZcGePlane plane;
    // Set to the opposite of the expected answer, so the check passes only if getPlane writes the
    // result.
    ZcDb::Planarity planarity = ZcDb::kNonPlanar;
    ASSERT_EQ(alignment->getPlane(plane, planarity), Zcad::eOk);
    EXPECT_EQ(planarity, ZcDb::kPlanar);
    EXPECT_TRUE(plane.normal().isParallelTo(ZcGeVector3d::kZAxis));
}

TEST_F(AlignmentCurve, QueriesOutsideThePlanOrOnAnEmptyPlanAreRefused) {
    ZcGePoint3d point;
    double value = 0;
    // The refusals differ by kind: a distance outside 0..kLength gives eNotImplementedYet, while a
    // parameter outside 0..3 gives eInvalidInput. Callers that tell the two codes apart depend on
    // this.
    EXPECT_EQ(alignment->getPointAtDist(kLength + 1, point), Zcad::eNotImplementedYet);
    EXPECT_EQ(alignment->getPointAtDist(-1, point), Zcad::eNotImplementedYet);
    EXPECT_EQ(alignment->getDistAtParam(3.5, value), Zcad::eInvalidInput);
    EXPECT_EQ(alignment->getPointAtParam(-0.5, point), Zcad::eInvalidInput);
    ZcGeVector3d deriv;
    // Parameter 1.0 is within the plan, so here the operation itself is refused and not its
    // argument.
    EXPECT_EQ(alignment->getSecondDeriv(1.0, deriv), Zcad::eNotImplementedYet);
    EXPECT_EQ(alignment->getArea(value), Zcad::eNotImplementedYet);
    ZcDbVoidPtrArray pieces;
    EXPECT_EQ(alignment->getSplitCurves(ZcGeDoubleArray(), pieces), Zcad::eNotImplementedYet);
    EXPECT_TRUE(pieces.isEmpty());
    EXPECT_EQ(alignment->extend(4.0), Zcad::eNotImplementedYet);

    // With no elements there is no start or end to report. Even parameter 0 is answered with
    // eNotImplementedYet, not with the eInvalidInput that an out-of-range parameter gets on a
    // filled plan.
    TqDbAlignment empty;
    EXPECT_EQ(empty.getStartParam(value), Zcad::eNotImplementedYet);
    EXPECT_EQ(empty.getEndParam(value), Zcad::eNotImplementedYet);
    EXPECT_EQ(empty.getStartPoint(point), Zcad::eNotImplementedYet);
    EXPECT_EQ(empty.getDistAtParam(0, value), Zcad::eNotImplementedYet);
    EXPECT_EQ(empty.getParamAtPoint(point, value), Zcad::eNotImplementedYet);
    EXPECT_EQ(empty.getDistAtPoint(point, value), Zcad::eNotImplementedYet);
}

TEST_F(AlignmentCurve, TheFirstDerivativeIsTheDirectionOfTravel) {
    ZcGeVector3d deriv;
    // The result has unit length. A derivative by parameter would be (100, 0, 0) here, since one
    // unit of parameter spans the 100 m straight.
    ASSERT_EQ(alignment->getFirstDeriv(0.5, deriv), Zcad::eOk);
    EXPECT_TRUE(deriv.isEqualTo(ZcGeVector3d(1, 0, 0)));
    ASSERT_EQ(alignment->getFirstDeriv(1.5, deriv), Zcad::eOk);
    // Halfway round the left quarter circle the heading has turned 45 degrees from east, so both
    // components are √0.5 ≈ 0.707.
    EXPECT_TRUE(deriv.isEqualTo(ZcGeVector3d(std::sqrt(0.5), std::sqrt(0.5), 0)));
    // The overload taking a point also accepts one off the plan: (203, 120) has its foot on the
    // north straight, at (200, 120).
    ASSERT_EQ(alignment->getFirstDeriv(ZcGePoint3d(203, 120, 0), deriv), Zcad::eOk);
    EXPECT_TRUE(deriv.isEqualTo(ZcGeVector3d(0, 1, 0)));
}

TEST_F(AlignmentCurve, TheClosestPointIsTheNearestOfTheElements) {
    ZcGePoint3d found;
    // Nearest on the curve: towards the point from the centre (100, 100).
    ASSERT_EQ(alignment->getClosestPointTo(ZcGePoint3d(300, 0, 5), found), Zcad::eOk);
    // (200, -100) scaled to the radius is about (89.44, -44.72), which puts the nearest point at
    // about (189.44, 55.28). The elevation 5 of the given point is dropped.
    const ZcGeVector2d towards = ZcGeVector2d(200, -100).normal() * 100;
    EXPECT_TRUE(found.isEqualTo(ZcGePoint3d(100 + towards.x, 100 + towards.y, 0)));
    // The extend flag is set, yet the answer is the start of the plan and not (-20, 0) on the
    // first straight prolonged backwards.
    ASSERT_EQ(alignment->getClosestPointTo(ZcGePoint3d(-20, 3, 0), found, true), Zcad::eOk);
    EXPECT_TRUE(found.isEqualTo(ZcGePoint3d(0, 0, 0)));
    // The view direction need not be a unit vector; along Z the search is the same as in plan.
    ASSERT_EQ(alignment->getClosestPointTo(ZcGePoint3d(230, 140, 0), ZcGeVector3d(0, 0, 2), found),
              Zcad::eOk);
    EXPECT_TRUE(found.isEqualTo(ZcGePoint3d(200, 140, 0)));
    // A direction that is not vertical is refused, though the point is the same as above.
    EXPECT_EQ(alignment->getClosestPointTo(ZcGePoint3d(230, 140, 0), ZcGeVector3d(0, 1, 1), found),
              Zcad::eGeneralModelingFailure);
}

TEST_F(AlignmentCurve, ExtentsCoverTheElementsWhileTheProjectShowsIt) {
    ZcDbExtents extents;
    ASSERT_EQ(alignment->getGeomExtents(extents), Zcad::eOk);
    EXPECT_TRUE(extents.minPoint().isEqualTo(ZcGePoint3d(0, 0, 0)));
    // The quarter circle stays within x 100..200 and y 0..100, so the ends of the plan alone set
    // the box.
    EXPECT_TRUE(extents.maxPoint().isEqualTo(ZcGePoint3d(200, 150, 0)));
    const GUID project{0x1234, 1, 2, {1, 2, 3, 4, 5, 6, 7, 8}};
    // Once the alignment is tied to a project, its extents are given only while the project data
    // carries the same GUID. The steps below go from no match, to a match, to a match with the
    // alignment marked as erased from the project, which is refused again.
    alignment->setHasProject(true);
    alignment->setProjectGUID(project);
    tqutSetProjectData(0, GUID{});
    EXPECT_NE(alignment->getGeomExtents(extents), Zcad::eOk);
    tqutSetProjectData(1, project);
    EXPECT_EQ(alignment->getGeomExtents(extents), Zcad::eOk);
    alignment->setErasedFromProject(true, false);
    EXPECT_NE(alignment->getGeomExtents(extents), Zcad::eOk);
    // The project data is set by a free function and outlives this alignment, so it is put back
    // for the tests that follow.
    tqutSetProjectData(0, GUID{});
}

TEST_F(AlignmentCurve, IntersectionsAreFoundElementByElementWithoutExtendingTheAlignment) {
    ZcDbLine across(ZcGePoint3d(150, -50, 0), ZcGePoint3d(150, 200, 0));
    ZcGePoint3dArray points;
    ASSERT_EQ(alignment->intersectWith(&across, ZcDb::kOnBothOperands, points), Zcad::eOk);
    // The full circle would meet x = 150 twice, at y ≈ 13.40 and y ≈ 186.60, and the line reaches
    // both. A single point shows that the arc is held to its own quarter.
    ASSERT_EQ(points.length(), 1);
    EXPECT_TRUE(points[0].isEqualTo(ZcGePoint3d(150, 100 - std::sqrt(7500.0), 0)));
    // Only the straight north extended would meet this line.
    ZcDbLine beyond(ZcGePoint3d(190, 200, 0), ZcGePoint3d(210, 200, 0));
    points.removeAll();
    // Prolonging the last straight from y = 150 would give (200, 200). An empty result shows that
    // the request to extend the alignment is not followed, here or with kExtendBoth below.
    ASSERT_EQ(alignment->intersectWith(&beyond, ZcDb::kExtendThis, points), Zcad::eOk);
    EXPECT_TRUE(points.isEmpty());
    ASSERT_EQ(alignment->intersectWith(&beyond, ZcDb::kExtendBoth, points), Zcad::eOk);
    EXPECT_TRUE(points.isEmpty());
    // The other line extended meets the straight east.
    ZcDbLine short_(ZcGePoint3d(50, 10, 0), ZcGePoint3d(50, 20, 0));
    // In kExtendBoth the argument's half still applies: the line from y = 10 to 20 is prolonged
    // down to y = 0. The array is still empty from the checks above, so the count of 1 belongs to
    // this call.
    ASSERT_EQ(alignment->intersectWith(&short_, ZcDb::kExtendBoth, points), Zcad::eOk);
    ASSERT_EQ(points.length(), 1);
    EXPECT_TRUE(points[0].isEqualTo(ZcGePoint3d(50, 0, 0)));
    // A line through the joint of the straight and the curve crosses the
    // alignment once, though both elements end there.
    ZcDbLine joint(ZcGePoint3d(100, -10, 0), ZcGePoint3d(100, 10, 0));
    // Both elements report (100, 0), so the duplicate has to be merged whether or not the line is
    // extended. The overload with a projection plane must do the same.
    for (ZcDb::Intersect type : {ZcDb::kOnBothOperands, ZcDb::kExtendArg}) {
        points.removeAll();
        ASSERT_EQ(alignment->intersectWith(&joint, type, points), Zcad::eOk);
        ASSERT_EQ(points.length(), 1) << type;
        EXPECT_TRUE(points[0].isEqualTo(ZcGePoint3d(100, 0, 0)));
        points.removeAll();
        ASSERT_EQ(alignment->intersectWith(&joint, type, ZcGePlane::kXYPlane, points), Zcad::eOk);
        EXPECT_EQ(points.length(), 1) << type;
    }
}

TEST_F(AlignmentCurve, ExplodingGivesOneEntityPerElementExceptForASurveyAlignment) {
    ZcDbVoidPtrArray entities;
    ASSERT_EQ(alignment->explode(entities), Zcad::eOk);
    ASSERT_EQ(entities.length(), 3);
    auto* first = static_cast<ZcDbCurve*>(entities[0]);
    ZcGePoint3d end;
    ASSERT_EQ(first->getEndPoint(end), Zcad::eOk);
    // The first entity ends where the straight east ends, so the pieces come in plan order.
    EXPECT_TRUE(end.isEqualTo(ZcGePoint3d(100, 0, 0)));
    deleteEntities(entities);
    // Linking a survey object is enough to refuse the explosion. The array was emptied just
    // before, so it also shows that a refused call adds nothing.
    alignment->setSurveyObjectId(aligntest::addNamedEntity(db(), L"съёмка"));
    EXPECT_EQ(alignment->explode(entities), Zcad::eNotImplementedYet);
    EXPECT_TRUE(entities.isEmpty());
}

TEST_F(AlignmentCurve, TheFlatModelIsOnePolylineWithTheCurveAsABulge) {
    ZcDbVoidPtrArray entities;
    ASSERT_TRUE(alignment->model2d(entities));
    ASSERT_EQ(entities.length(), 1);
    auto* polyline = ZcDbPolyline::cast(static_cast<ZcDbEntity*>(entities[0]));
    ASSERT_NE(polyline, nullptr);
    // Three elements sharing their joints need 3 + 1 vertices.
    ASSERT_EQ(polyline->numVerts(), 4u);
    const ZcGePoint2d expected[] = {{0, 0}, {100, 0}, {200, 100}, {200, 150}};
    for (unsigned int i = 0; i < 4; ++i) {
        ZcGePoint2d point;
        polyline->getPointAt(i, point);
        EXPECT_TRUE(point.isEqualTo(expected[i])) << i;
    }
    double bulge = 0;
    polyline->getBulgeAt(1, bulge);
    // A bulge is the tangent of a quarter of the arc's angle: 90 / 4 = 22.5 degrees, or π/8, about
    // 0.414. It is positive because the curve turns left, and it sits on vertex 1, where the arc
    // starts.
    EXPECT_NEAR(bulge, std::tan(kPi / 8), 1e-9);
    polyline->getBulgeAt(0, bulge);
    EXPECT_EQ(bulge, 0);
    deleteEntities(entities);
    TqDbAlignment empty;
    EXPECT_FALSE(empty.model2d(entities));
    EXPECT_TRUE(entities.isEmpty());
}

TEST_F(AlignmentCurve, HostOffsetsFollowThePlanToTheRightForPositiveDistances) {
    ZcDbVoidPtrArray curves;
    // Without a style the clothoid segments take the style's default.
    ASSERT_EQ(alignment->getOffsetCurves(10, curves), Zcad::eOk);
    ASSERT_EQ(curves.length(), 1);
    auto* offset = static_cast<ZcDbCurve*>(curves[0]);
    ZcGePoint3d start, end;
    offset->getStartPoint(start);
    offset->getEndPoint(end);
    // Right of travel is south on the first straight and east on the last, so the ends move to y =
    // -10 and x = 210.
    EXPECT_TRUE(start.isEqualTo(ZcGePoint3d(0, -10, 0)));
    EXPECT_TRUE(end.isEqualTo(ZcGePoint3d(210, 150, 0)));
    double length = 0, endParam = 0;
    offset->getEndParam(endParam);
    offset->getDistAtParam(endParam, length);
    // The curve turns left, so an offset to the right lies outside it: radius 110, quarter length
    // 55π. The straights keep their 100 and 50, about 322.79 in all.
    EXPECT_NEAR(length, 100 + 55 * kPi + 50, 1e-6);
    deleteEntities(curves);
}

TEST_F(AlignmentCurve, APositiveOffsetOfAStraightLiesRightOfTravelAsTheHostsLines) {
    const struct {
        ZcGePoint2d start, end;
    } straights[] = {
        {{0, 0}, {100, 0}}, {{0, 0}, {0, 100}}, {{50, 20}, {-30, 20}}, {{10, 10}, {-50, -70}}};
    for (const auto& s : straights) {
        const ZcGeVector2d along = (s.end - s.start).normal();
        // Turns the direction 90 degrees clockwise. For the last straight, along is (-0.6, -0.8)
        // and right is (-0.8, 0.6), so d = 5 moves its start from (10, 10) to (6, 13).
        const ZcGeVector2d right(along.y, -along.x);
        TqDbAlignment straight;
        ASSERT_EQ(straight.plan().append(new TqRsPlanEntityTangent(s.start, s.end)), 1);
        const ZcDbLine hostLine(ZcGePoint3d(s.start.x, s.start.y, 0),
                                ZcGePoint3d(s.end.x, s.end.y, 0));
        for (double d : {5.0, -5.0}) {
            // The same checks run for four directions and two distances; the trace tells which
            // case failed.
            SCOPED_TRACE(testing::Message() << s.end.x << "," << s.end.y << " by " << d);
            ZcDbVoidPtrArray curves, lines;
            ASSERT_EQ(straight.getOffsetCurves(d, curves), Zcad::eOk);
            ASSERT_EQ(curves.length(), 1);
            ZcGePoint3d start, end;
            static_cast<ZcDbCurve*>(curves[0])->getStartPoint(start);
            static_cast<ZcDbCurve*>(curves[0])->getEndPoint(end);
            const ZcGePoint2d wantStart = s.start + right * d, wantEnd = s.end + right * d;
            EXPECT_TRUE(start.isEqualTo(ZcGePoint3d(wantStart.x, wantStart.y, 0)));
            EXPECT_TRUE(end.isEqualTo(ZcGePoint3d(wantEnd.x, wantEnd.y, 0)));
            // The host's own line of the same ends goes to the same side.
            ASSERT_EQ(hostLine.getOffsetCurves(d, lines), Zcad::eOk);
            ASSERT_EQ(lines.length(), 1);
            ZcGePoint3d lineStart;
            static_cast<ZcDbCurve*>(lines[0])->getStartPoint(lineStart);
            EXPECT_TRUE(lineStart.isEqualTo(start));
            deleteEntities(curves);
            deleteEntities(lines);
        }
    }
}

TEST_F(AlignmentCurve, IdentityCopiesAndProjections) {
    EXPECT_EQ(alignment->entityType(), 509);
    EXPECT_EQ(alignment->typeString(), CString(L"Трасса"));
    EXPECT_EQ(alignment->objectTypeName(), CString(L"Трасса"));
    EXPECT_FALSE(alignment->isDrawingOnlyObject());
    CLSID id{};
    ASSERT_EQ(alignment->subGetClassID(&id), Zcad::eOk);
    const CLSID expected{
        0x859A2C57, 0xD30D, 0x4149, {0xB5, 0x8C, 0x52, 0x64, 0xE8, 0xC9, 0x95, 0xB2}};
    EXPECT_TRUE(id == expected);
    alignment->setStartInternalStation(1000);
    // The clone belongs to the caller. Its class, a plain property and the plan are checked
    // separately, as each could be lost on its own in copying.
    std::unique_ptr<TqDbAlignment> copy(static_cast<TqDbAlignment*>(alignment->clone()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->isA(), TqDbAlignment::desc());
    EXPECT_EQ(copy->startInternalStation(), 1000);
    ASSERT_EQ(copy->plan().count(), 3);
    EXPECT_NEAR(copy->plan().length(), kLength, 1e-9);
    ZcDbCurve* projected = nullptr;
    // The direction (0, 1, 0) lies in the plane with normal (1, 0, 1), so no true projection
    // exists. The call still succeeds and returns an alignment whose plan length is unchanged.
    ASSERT_EQ(alignment->getProjectedCurve(ZcGePlane(ZcGePoint3d(0, 0, 5), ZcGeVector3d(1, 0, 1)),
                                           ZcGeVector3d(0, 1, 0), projected),
              Zcad::eOk);
    // Ownership is taken before the checks, so the curve is freed even if one of them ends the
    // test early.
    std::unique_ptr<ZcDbCurve> owned(projected);
    auto* projectedAlignment = TqDbAlignment::cast(projected);
    ASSERT_NE(projectedAlignment, nullptr);
    EXPECT_NEAR(projectedAlignment->plan().length(), kLength, 1e-9);
}

TEST_F(AlignmentCurve, LabelModelsRecordTheLabelsAndHideThemWhenAsked) {
    const ZcDbObjectId styleId = tqtest::addObject(db(), new TqDbLabelStyle());
    // The database takes the alignment over, and the fixture's pointer is null from here on; the
    // test goes on through the id.
    const ZcDbObjectId id = tqtest::addToModelSpace(db(), alignment.release());
    const ZcDbObjectId label = tqtest::addToModelSpace(
        db(), new TqDbAlignmentLabel(TqAg::kStyleLabelTangent, styleId, 1, 0.5, id));
    const ZcDbObjectId gone = tqtest::addToModelSpace(
        db(), new TqDbAlignmentLabel(TqAg::kStyleLabelTangent, styleId, 3, 0.5, id));
    {
        // The inner scope closes the label after erasing it, while its id stays usable as a
        // reference to an erased object.
        ZcDbObjectPointer<ZcDbEntity> erased(gone, ZcDb::kForWrite);
        ASSERT_EQ(erased->erase(), Zcad::eOk);
    }
    ZcDbObjectPointer<TqDbAlignment> drawn(id, ZcDb::kForWrite);
    ASSERT_EQ(drawn.openStatus(), Zcad::eOk);
    // The erased label is listed first, so modelLabels has to get past it to reach the live one.
    drawn->labelSet().labelAppend(gone);
    drawn->labelSet().labelAppend(label);
    ASSERT_NE(drawn->labelSet().append(TqRsAlignmentGenerator::kStartEnd, styleId), nullptr);
    // Drawing first with the labels shown and then hidden makes the second pass prove a real
    // change of state.
    for (int hide : {0, 1}) {
        ZcDbVoidPtrArray entities;
        EXPECT_TRUE(drawn->modelLabels(entities, hide));
        deleteEntities(entities);
        EXPECT_EQ(drawn->labelSet().at(0)->visibility(), hide == 0) << hide;
        // Opening for read also shows that modelLabels has closed the label again; one left open
        // for write could not be opened here.
        ZcDbObjectPointer<ZcDbEntity> shown(label, ZcDb::kForRead);
        ASSERT_EQ(shown.openStatus(), Zcad::eOk);
        EXPECT_EQ(shown->visibility(), hide ? ZcDb::kInvisible : ZcDb::kVisible) << hide;
    }
}

}  // namespace
