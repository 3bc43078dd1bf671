/*
 * Covers one superelevation curve record: its default cross-section, its parameters, its sorted
 * list of critical stations and the values interpolated between them. It also covers what the
 * record learns from the plan, namely its name, its turning direction and its neighbours. Those
 * answers need a record that has been appended to an alignment's superelevation, so these tests
 * build a plan first and then attach records to its curves by element number. The last test
 * lengthens the plan and expects the stations to move with their curve.
 */
#include "tqalignmentobjects/tqrssuperelevationcurve.h"

#include <cmath>
#include <utility>

#include "alignmenttesting.h"
#include "tqalignmentobjects/tqagtablesuperelevation.h"
#include "tqalignmentobjects/tqrssuperelevation.h"
#include "tqstyles/tqrsplanentity.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentitytangent.h"

namespace {

using SuperElevationCurves = aligntest::AlignmentDrawing;
using CurveStation = TqRsSuperElevationCriticalStation;

// Tangent, left curve, tangent, right curve, left curve (radius 100 each).
void seBuildThreeCurvePlan(TqRsAlignmentPlan& plan) {
    // Each element starts where the previous one ends. The function returns void because the
    // ASSERT macros require it.
    ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(0, 0, 100, 0)), 1);
    // The points are start, centre and end, and the last argument is 0 for a left turn and 1 for a
    // right one. Heading along +x from (100, 0) with the centre at (100, 100), this curve turns
    // left and leaves along +y at (200, 100).
    ASSERT_EQ(plan.append(new TqRsPlanEntityCurve(ZcGePoint2d(100, 0), ZcGePoint2d(100, 100),
                                                  ZcGePoint2d(200, 100), 0)),
              1);
    ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(200, 100, 200, 200)), 1);
    ASSERT_EQ(plan.append(new TqRsPlanEntityCurve(ZcGePoint2d(200, 200), ZcGePoint2d(300, 200),
                                                  ZcGePoint2d(300, 300), 1)),
              1);
    ASSERT_EQ(plan.append(new TqRsPlanEntityCurve(ZcGePoint2d(300, 300), ZcGePoint2d(300, 400),
                                                  ZcGePoint2d(400, 400), 0)),
              1);
}

CurveStation seCurveStationAt(double at, int type, double value) {
    CurveStation c;
    // The kind arrives as an int so that a test can also pass one without a name, such as 100.
    c.setStationType(static_cast<CurveStation::StationType>(type));
    c.setStation(at);
    // Slot v holds value + v, so neighbouring slots differ and a mixed-up slot shows in the
    // checks.
    for (int v = 0; v < CurveStation::kValueCount; ++v) c.setValueAt(v, value + v);
    return c;
}

TEST_F(SuperElevationCurves, NormalSectionFromTheRoadsNormalValues) {
    TqRsSuperElevationCurve record;
    const CurveStation normal = record.createDefaultCriticalStation();
    EXPECT_EQ(normal.gradeLaneInsideLeft(), -0.02);
    EXPECT_EQ(normal.gradeLaneOutsideRight(), -0.02);
    EXPECT_EQ(normal.gradeShoulderInsideLeft(), -0.04);
    EXPECT_EQ(normal.gradeShoulderOutsideRight(), -0.04);
    // The lane width is that of the whole side: the default 2 lanes give 10, which is 5 for a
    // lane.
    EXPECT_EQ(normal.widthLaneOutsideLeft(), 10.0);
    EXPECT_EQ(normal.widthShoulderInsideRight(), 5.0);
    EXPECT_EQ(normal.stationType(), CurveStation::kNormal);
    EXPECT_EQ(normal.direction(), 0);
    EXPECT_EQ(normal.superElevationCurve(), &record);

    record.setLaneLeftCount(3);
    record.setLaneLeftNormalWidth(3.5);
    record.setLaneRightNormalGrade(0.025);
    record.setShoulderLeftNormalWidth(2.0);
    const CurveStation three = record.createDefaultCriticalStation();
    // 3 lanes of 3.5 make 10.5, and the inside and outside values of the left side agree. The
    // right side keeps its 10.
    EXPECT_DOUBLE_EQ(three.widthLaneInsideLeft(), 10.5);
    EXPECT_DOUBLE_EQ(three.widthLaneOutsideLeft(), 10.5);
    EXPECT_EQ(three.widthLaneInsideRight(), 10.0);
    // The normal grade is set as a positive number and appears negated in the section, so 0.025
    // becomes -0.025.
    EXPECT_EQ(three.gradeLaneInsideRight(), -0.025);
    EXPECT_EQ(three.widthShoulderOutsideLeft(), 2.0);
}

TEST_F(SuperElevationCurves, SettersOfParametersDropTheCalculatedMark) {
    TqRsSuperElevationCurve source;
    source.setEndShift(4);
    source.setTableSuperElevationName(L"T");
    source.setLaneRightCount(5);
    TqRsSuperElevationCurve record;
    record.setName(L"own");
    record.setAlignCurveNumber(7);
    // Parameters are copied, but the record's identity is not: its name and curve number below
    // stay its own.
    record.setParams(source);
    EXPECT_EQ(record.endShift(), 4);
    EXPECT_EQ(record.tableSuperElevationName(), CString(L"T"));
    EXPECT_EQ(record.laneRightCount(), 5u);
    EXPECT_EQ(record.name(), CString(L"own"));
    EXPECT_EQ(record.alignCurveNumber(), 7);
    EXPECT_FALSE(record.isCalculated());
}

TEST_F(SuperElevationCurves, StationListLookupsAndRemovals) {
    TqRsSuperElevationCurve record;
    record.append(seCurveStationAt(10, CurveStation::kShoulderOuterStart, 0));
    record.append(seCurveStationAt(20, CurveStation::kRunoffStart, 0));
    // Kind 100 belongs to neither the start side nor the end side, so both bulk removals below
    // must pass it over.
    record.append(seCurveStationAt(60, 100, 0));
    record.append(seCurveStationAt(70, CurveStation::kRunoutEnd, 0));
    record.append(seCurveStationAt(80, CurveStation::kShoulderOuterEnd, 0));
    EXPECT_EQ(record.findCriticalStationByType(CurveStation::kRunoffStart), 1);
    EXPECT_EQ(record.findCriticalStationByType(CurveStation::kAlignmentEnd), -1);
    EXPECT_EQ(record.findCriticalStationByStation(60), 2);
    EXPECT_EQ(record.findCriticalStationByStation(60.5), -1);
    // The argument is a station value, not an index. No station lies at 60.5, so nothing is
    // removed.
    record.removeAt(60.5);
    EXPECT_EQ(record.count(), 5);
    // This drops 70 and 80 and leaves 10, 20 and 60.
    record.removeStationsOnEnd();
    ASSERT_EQ(record.count(), 3) << "kind 100 is neither side";
    EXPECT_EQ(record.at(2).stationType(), 100);
    // This drops 10 and 20, so only the station at 60 is left.
    record.removeStationsOnStart();
    ASSERT_EQ(record.count(), 1);
    record.removeAt(60);
    EXPECT_EQ(record.count(), 0);
    // An empty record starts at 0, unlike an empty container, which reports -1.
    EXPECT_EQ(record.stationStart(), 0.0);
}

TEST_F(SuperElevationCurves, InterpolationBetweenCriticalStations) {
    TqRsSuperElevationCurve record;
    CurveStation out = seCurveStationAt(-5, CurveStation::kAddedSecondHalf, 99);
    // A result of 0 means that no station could be made, 1 that the output was filled.
    EXPECT_EQ(record.createInterpolatedCriticalStation(0, out), 0) << "no stations";
    record.append(seCurveStationAt(10, CurveStation::kRunoffStart, 0.0));
    ASSERT_EQ(record.createInterpolatedCriticalStation(10, out), 1);
    EXPECT_EQ(out.station(), 10);
    EXPECT_EQ(out.valueAt(3), 3.0) << "one station gives its own values";
    record.append(seCurveStationAt(30, CurveStation::kFullBefore, 1.0));
    // 20 lies halfway between 10 and 30, so slot v becomes (v + (1 + v)) / 2 = 0.5 + v.
    ASSERT_EQ(record.createInterpolatedCriticalStation(20, out), 1);
    EXPECT_EQ(out.station(), 20);
    for (int v = 0; v < CurveStation::kValueCount; ++v) EXPECT_DOUBLE_EQ(out.valueAt(v), 0.5 + v);
    EXPECT_EQ(out.superElevationCurve(), &record);
    // The range includes both of its ends, so the last station itself still gives a result.
    ASSERT_EQ(record.createInterpolatedCriticalStation(30, out), 1);
    EXPECT_DOUBLE_EQ(out.valueAt(0), 1.0);
    ASSERT_EQ(record.createInterpolatedCriticalStation(10, out), 1);
    EXPECT_EQ(out.stationType(), CurveStation::kRunoffStart) << "exactly at a station: its copy";
    // Outside 10 to 30 nothing is extrapolated, and a failed call must leave the caller's station
    // as it was.
    CurveStation untouched = seCurveStationAt(1, 0, 7);
    EXPECT_EQ(record.createInterpolatedCriticalStation(30.1, untouched), 0);
    EXPECT_EQ(record.createInterpolatedCriticalStation(9.9, untouched), 0);
    EXPECT_EQ(untouched.valueAt(0), 7.0);
    // Two stations of one value divide by nothing: the earlier one holds.
    TqRsSuperElevationCurve same;
    same.append(seCurveStationAt(10, CurveStation::kRunoffStart, 0.0));
    // The gap of 1e-12 would be the divisor of the interpolation, so the check asks for a finite
    // value.
    same.append(seCurveStationAt(10.0 + 1e-12, CurveStation::kFullBefore, 5.0));
    ASSERT_EQ(same.createInterpolatedCriticalStation(10, out), 1);
    EXPECT_TRUE(std::isfinite(out.valueAt(0)));
}

TEST_F(SuperElevationCurves, NamesNeighboursAndDirections) {
    TqDbAlignment a;
    seBuildThreeCurvePlan(a.plan());
    TqRsSuperElevation& se = a.superElevation();
    TqRsSuperElevationCurve* records[3] = {};
    // These are the circular curves of the plan; elements 0 and 2 are tangents.
    const int planIndex[3] = {1, 3, 4};
    for (int i = 0; i < 3; ++i) {
        records[i] = new TqRsSuperElevationCurve();
        records[i]->setAlignCurveNumber(a.plan().at(planIndex[i])->number());
        CurveStation at;
        // The stations 100, 200 and 300 keep the records in plan order, which the neighbour checks
        // rely on.
        at.setStation(100.0 * (i + 1));
        records[i]->append(at);
        se.append(records[i]);
        // The name needs the alignment, so it is created after the append.
        records[i]->createName();
    }
    EXPECT_EQ(records[0]->name(), CString(L"Кривая 1"));
    // The number counts circular curves along the plan and not elements: the curve at index 4 is
    // the third.
    EXPECT_EQ(records[2]->name(), CString(L"Кривая 3"));
    EXPECT_EQ(records[0]->direction(), -1);
    EXPECT_EQ(records[1]->direction(), 1);
    EXPECT_EQ(records[0]->prev(), nullptr);
    EXPECT_EQ(records[1]->prev(), records[0]);
    EXPECT_EQ(records[1]->next(), records[2]);
    EXPECT_EQ(records[2]->next(), nullptr);
    TqRsSuperElevationCurve loose;
    EXPECT_EQ(loose.next(), nullptr);
    loose.createName();
    EXPECT_EQ(loose.name(), CString()) << "no alignment, no name";

    // A curve number no element has counts every circular curve.
    auto* lost = new TqRsSuperElevationCurve();
    lost->setAlignCurveNumber(12345);
    se.append(lost);
    lost->createName();
    // The search finds no match and passes all three curves, so the next number is 4.
    EXPECT_EQ(lost->name(), CString(L"Кривая 4"));
    EXPECT_EQ(lost->curve(), nullptr);
    EXPECT_EQ(lost->direction(), 0);
}

// Exposes the protected direction test.
struct SuperElevationCurveProbe : TqRsSuperElevationCurve {
    using TqRsSuperElevationCurve::isSameDirected;
};

TEST_F(SuperElevationCurves, PlainElementsAndSameDirection) {
    TqDbAlignment a;
    seBuildThreeCurvePlan(a.plan());
    const TqRsAlignmentPlan& plan = a.plan();
    TqAgTableSuperElevation table(L"T");
    EXPECT_EQ(TqRsSuperElevationCurve::isTangent(plan.at(0), &table), 1);
    EXPECT_EQ(TqRsSuperElevationCurve::isTangent(plan.at(1), &table), 0) << "radius 100";
    TqAgTableSuperElevation flat(L"F");
    // Emptying the table first leaves the row for radius 50 as its only one. The plan curve of
    // radius 100 is flatter than that and counts as a tangent.
    flat.superElevationGradeArray().setLogicalLength(0);
    flat.superElevationGradeArray().append(TqAgTableSuperElevation::SuperElevationGrade(50, 0.06));
    EXPECT_EQ(TqRsSuperElevationCurve::isTangent(plan.at(1), &flat), 1) << "flatter than 50";
    // Elements 1 and 4 both turn left and 3 turns right. A tangent has no direction, so it matches
    // no curve in the last check.
    EXPECT_EQ(SuperElevationCurveProbe::isSameDirected(plan.at(1), plan.at(4)), 1);
    EXPECT_EQ(SuperElevationCurveProbe::isSameDirected(plan.at(1), plan.at(3)), 0);
    EXPECT_EQ(SuperElevationCurveProbe::isSameDirected(plan.at(0), plan.at(1)), 0);
}

TEST_F(SuperElevationCurves, StartSideStationsFollowTheCurveStartEndSideItsEnd) {
    TqDbAlignment a;
    aligntest::buildPlan(a.plan());
    auto* record = new TqRsSuperElevationCurve();
    record->setAlignCurveNumber(a.plan().at(1)->number());
    a.superElevation().append(record);
    const double start = a.plan().at(1)->startStation();
    const double end = a.plan().at(1)->endStation();
    // The base of the stored value comes from the owning record's curve.
    for (const auto& [type, at] : {std::pair{CurveStation::kRunoffStart, start - 10.0},
                                   std::pair{CurveStation::kPlaneEnd, end + 10.0}}) {
        CurveStation c(record, &a);
        // The kind comes first, since it picks the curve end that setStation measures from: the
        // runoff start is kept as -10 from the start, the plane end as +10 from the end.
        c.setStationType(type);
        c.setStation(at);
        record->append(c);
    }
    ASSERT_EQ(record->count(), 2);
    // The first tangent grows by 10, which pushes the start and end stations of the curve up by
    // 10. No critical station is edited.
    a.plan().at(0)->asTangent()->setStartPoint(ZcGePoint2d(-10, 0));
    const double movedStart = a.plan().at(1)->startStation();
    ASSERT_NEAR(movedStart, start + 10.0, 1e-9) << "the plan's stations follow the longer tangent";
    // The offset of -10 now applies to start + 10, which gives start. At the other end, end + 10
    // plus the offset of 10 gives end + 20.
    EXPECT_NEAR(record->at(0).station(), start, 1e-9);
    EXPECT_NEAR(record->at(1).station(), a.plan().at(1)->endStation() + 10.0, 1e-9);
    EXPECT_NEAR(record->at(1).station(), end + 20.0, 1e-9);
}

}  // namespace
