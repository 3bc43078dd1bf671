/*
 * Tests the state object that carries one subassembly calculation: superelevation values,
 * parameters, targets and marker points go in, and points, links, shapes and output values come
 * out. Ownership is the main thread. Results are heap objects which the state frees on request or
 * passes to an applied subassembly, while input parameters and targets stay with the caller.
 * Copying makes new result objects and ties the copied links and shapes to the copied points. The
 * ids are made up, so no drawing is needed.
 */
#include "tqcorridorobjects/tqcrcalculatedstate.h"

#include <gtest/gtest.h>

#include <memory>

#include "crtesting.h"
#include "tqalignmentobjects/tqrssuperelevationcriticalstation.h"
#include "tqcorridorobjects/tqrsappliedsubassembly.h"
#include "tqcorridorobjects/tqrscorridorlink.h"
#include "tqcorridorobjects/tqrscorridorpoint.h"
#include "tqcorridorobjects/tqrscorridorshape.h"
#include "tqcorridorobjects/tqrsparamvalue.h"
#include "tqcorridorobjects/tqrstarget.h"
#include "zrx/ge/zcgepolyline2d.h"

namespace {

using tqcrtest::codes;
using tqcrtest::TwoPointCalculator;

// An id made from a plain number, with no database object behind it. The tests only compare such
// ids and must not open them.
ZcDbObjectId subassemblyNumbered(int n) {
    ZcDbObjectId id;
    id.setFromOldId(n);
    return id;
}

// The sixteen getters in the order of the state's value names.
using Getter = double (TqCrCalculatedState::*)() const;
const Getter kGetters[] = {
    &TqCrCalculatedState::widthLaneLeftInside,      &TqCrCalculatedState::widthLaneLeftOutside,
    &TqCrCalculatedState::widthLaneRightInside,     &TqCrCalculatedState::widthLaneRightOutside,
    &TqCrCalculatedState::gradeLaneLeftInside,      &TqCrCalculatedState::gradeLaneLeftOutside,
    &TqCrCalculatedState::gradeLaneRightInside,     &TqCrCalculatedState::gradeLaneRightOutside,
    &TqCrCalculatedState::widthShoulderLeftInside,  &TqCrCalculatedState::widthShoulderLeftOutside,
    &TqCrCalculatedState::widthShoulderRightInside, &TqCrCalculatedState::widthShoulderRightOutside,
    &TqCrCalculatedState::gradeShoulderLeftInside,  &TqCrCalculatedState::gradeShoulderLeftOutside,
    &TqCrCalculatedState::gradeShoulderRightInside, &TqCrCalculatedState::gradeShoulderRightOutside,
};

TEST(TqCrCalculatedState, ANewStateHasNoValuesAndNoResults) {
    const TqCrCalculatedState state(subassemblyNumbered(5), TqCrCalculatedState::kCalculateApplied);
    // 1e20 marks a value nobody has set. Zero could not do that, since a level lane has the grade
    // 0.
    for (Getter getter : kGetters) EXPECT_EQ((state.*getter)(), 1e20);
    EXPECT_EQ(state.subassemblyBasePoint(), ZcGePoint2d(0, 0));
    EXPECT_TRUE(state.superElevationShiftVector().isZeroLength());
    EXPECT_EQ(state.subassemblyId(), subassemblyNumbered(5));
    EXPECT_EQ(state.mode(), TqCrCalculatedState::kCalculateApplied);
    EXPECT_EQ(state.pointsCont(), 0);
    EXPECT_EQ(state.markerPointsCont(), 0);
}

// A point number may occur once in a state: the second point 7 gives null and the count stays 1. A
// link needs both ends, but its number may repeat, as the two links numbered 1 show.
TEST(TqCrCalculatedState, ResultsRefuseRepeatedPointsAndMissingEnds) {
    TqCrCalculatedState state;
    TqRsCorridorPoint* first = state.addPoint(1, 2, 7, codes({L"A"}));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->number(), 7);
    EXPECT_EQ(first->hasCode(L"a"), 1);
    EXPECT_EQ(state.addPoint(3, 4, 7, codes({})), nullptr);
    EXPECT_EQ(state.pointsCont(), 1);
    EXPECT_FALSE(state.addLink(first, nullptr, 1, codes({})));
    EXPECT_FALSE(state.addLink(nullptr, first, 1, codes({})));
    EXPECT_TRUE(state.links().isEmpty());
    TqRsCorridorPoint* second = state.addPoint(3, 4, 8, codes({}));
    EXPECT_TRUE(state.addLink(first, second, 1, codes({L"L"})));
    EXPECT_TRUE(state.addLink(second, first, 1, codes({})));
    EXPECT_EQ(state.links().length(), 2);
    EXPECT_EQ(state.links()[1]->number(), 1);
    state.deletePointsShapesLinks();
    EXPECT_EQ(state.pointsCont(), 0);
    EXPECT_TRUE(state.links().isEmpty());
}

// A key has one value in the map, so older must not be touched once newer is added under Width.
// The third call passes the pointer the map already holds; deleting without comparing would leave
// a dead object there.
TEST(TqCrCalculatedState, OutputValuesReplaceByKey) {
    TqCrCalculatedState state;
    auto* older = new TqRsParamValue();
    older->setKey(L"Width");
    older->setValueDouble(1.0);
    state.addOutputParameter(older, true);
    auto* newer = new TqRsParamValue();
    newer->setKey(L"Width");
    newer->setValueDouble(2.0);
    state.addOutputParameter(newer, true);  // deletes the older value
    // The same value again stays alive.
    state.addOutputParameter(newer, true);
    TqRsParamValue* held = nullptr;
    ASSERT_TRUE(state.outputParameters().Lookup(L"Width", held));
    EXPECT_EQ(held, newer);
    EXPECT_EQ(held->valueDouble(), 2.0);
    EXPECT_EQ(state.outputParameters().GetCount(), 1);
    // The state does not free its output values when it goes, so the test deletes the survivor.
    delete newer;
}

TEST(TqCrCalculatedState, AssignmentCopiesResultsThatOutliveTheSource) {
    TwoPointCalculator calculator;
    auto source = std::make_unique<TqCrCalculatedState>(subassemblyNumbered(1));
    // With the base at (2, 10) the calculator's points get the offsets 2.0 and 2 + 3.5 = 5.5,
    // checked below once the source is gone.
    source->setSubassemblyBasePoint(ZcGePoint2d(2, 10));
    ASSERT_TRUE(calculator.calculate(*source));
    source->addPoint(9, 9, 3, codes({L"Third"}));
    source->setWidthLaneLeftInside(3.5);
    source->setSuperElevationShiftVector(ZcGeVector2d(0.5, -0.25));
    source->setMarkerPointAt(L"", TqCrMarkerPoint(L"M", ZcGePoint2d(1, 1)));

    TqCrCalculatedState target(subassemblyNumbered(2));
    target = *source;
    // Assignment takes over results and values but not the identity: the target keeps its own id
    // 2.
    EXPECT_EQ(target.subassemblyId(), subassemblyNumbered(2));
    ASSERT_EQ(target.pointsCont(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(target.pointAt(i), source->pointAt(i));
        EXPECT_TRUE(target.pointAt(i)->isEqualTo(source->pointAt(i))) << i;
    }
    ASSERT_EQ(target.links().length(), 1);
    ASSERT_EQ(target.shapes().length(), 1);
    // The copied link must point at the target's own points. A link still aimed at the source's
    // points would dangle once the source is emptied below.
    EXPECT_EQ(target.links()[0]->startPoint(), target.pointAt(0));
    EXPECT_EQ(target.links()[0]->endPoint(), target.pointAt(1));
    EXPECT_EQ(target.shapes()[0]->points()[1], target.pointAt(1));
    EXPECT_EQ(target.widthLaneLeftInside(), 3.5);
    EXPECT_EQ(target.superElevationShiftVector(), ZcGeVector2d(0.5, -0.25));
    EXPECT_EQ(target.markerPointsCont(), 1);

    // The source's results and the source itself go; the copies stay whole.
    source->deletePointsShapesLinks();
    source.reset();
    EXPECT_EQ(target.links()[0]->startPoint()->offset(), 2.0);
    EXPECT_EQ(target.links()[0]->endPoint()->offset(), 5.5);
    ZcArray<ZcGePoint2d> ring;
    target.shapes()[0]->getPolyline(ring);
    EXPECT_EQ(ring.length(), 3);

    // Copy construction differs from assignment: there is no earlier id to keep, and the source's
    // id is not taken, so the new state's id is null.
    const TqCrCalculatedState copied(target);
    EXPECT_TRUE(copied.subassemblyId().isNull());
    EXPECT_EQ(copied.links()[0]->endPoint(), copied.pointAt(1));
    const_cast<TqCrCalculatedState&>(copied).deletePointsShapesLinks();
    target.deletePointsShapesLinks();
}

TEST(TqCrCalculatedState, TheAppliedSubassemblyTakesTheResults) {
    TwoPointCalculator calculator;
    TqCrCalculatedState state(subassemblyNumbered(4), TqCrCalculatedState::kCalculateApplied);
    ASSERT_TRUE(calculator.calculate(state));
    auto* output = new TqRsParamValue();
    output->setKey(L"Out");
    state.addOutputParameter(output, false);

    TqRsAppliedSubassembly applied;
    // A result from before, to show that the handover replaces the record's lists: 2 points
    // remain, not 3.
    applied.addPoint(0, 0, 40, codes({}));
    // The record receives the state's own objects, not copies, and becomes their owner. It also
    // takes the state's subassembly id as its base id. The null call after it must change nothing.
    state.setAppliedSubassembly(&applied);
    state.setAppliedSubassembly(nullptr);
    ASSERT_EQ(applied.points().length(), 2);
    EXPECT_EQ(applied.points()[0], state.pointAt(0));
    EXPECT_EQ(applied.points()[1]->ownerAppliedSubassembly(), &applied);
    EXPECT_EQ(applied.links().length(), 1);
    EXPECT_EQ(applied.shapes().length(), 1);
    EXPECT_EQ(applied.outputParamByKey(L"Out"), output);
    EXPECT_EQ(applied.idBaseSubassembly(), subassemblyNumbered(4));
    // The same results handed over again are kept, not freed under the
    // record.
    state.setAppliedSubassembly(&applied);
    EXPECT_EQ(applied.points().length(), 2);
    EXPECT_EQ(applied.points()[1]->offset(), 3.5);
    // Clearing only empties the state's lists. deletePointsShapesLinks() here would free objects
    // that the applied subassembly now owns.
    state.clearPointsShapesLinks();
    EXPECT_EQ(state.pointsCont(), 0);
}

// A target is found only if its kind, key and subassembly match and it has a value. Otherwise the
// getters return false and leave the caller's variable alone, which the 42.0 put in beforehand
// shows.
TEST(TqCrCalculatedState, TargetsAreFoundByKeyAndSubassemblyWhenCalculated) {
    TqRsTarget shifted(L"n", L"d", TqRsTarget::kTargetShiftedOffset, L"o2");
    shifted.setCalculatedOffsetElevation(-3.0);
    TqRsTarget owned(L"n", L"d", TqRsTarget::kTargetShiftedElevation, L"E2");
    owned.setSubassemblyId(subassemblyNumbered(9));
    owned.setCalculatedOffsetElevation(1.5);
    TqRsTarget uncalculated(L"n", L"d", TqRsTarget::kTargetOffset, L"Width");
    TqRsTarget surface(L"n", L"d", TqRsTarget::kTargetSurface, L"Ground");
    surface.setSubassemblyId(subassemblyNumbered(9));
    surface.setSurfacePoly(ZcGePolyline2d(ZcGePoint2dArray({{0, 0}, {1, 1}})));

    TqCrCalculatedState state;
    ZcArray<TqRsTarget*> targets;
    for (TqRsTarget* t : {&shifted, &owned, &uncalculated, &surface}) targets.append(t);
    state.setTargets(targets);

    double value = 42.0;
    // The number becomes part of the key: 2 finds the key o2 among the targets without a
    // subassembly.
    EXPECT_TRUE(state.getShiftedAssemblyTargetOffset(2, value));
    EXPECT_EQ(value, -3.0);
    value = 42.0;
    // E2 exists and has a value, but it belongs to subassembly 9, so the search among targets of
    // no subassembly passes it by.
    EXPECT_FALSE(state.getShiftedAssemblyTargetElevation(2, value));
    EXPECT_EQ(value, 42.0);
    EXPECT_TRUE(state.getTargetElevation(L"e2", subassemblyNumbered(9), value));
    EXPECT_EQ(value, 1.5);
    value = 42.0;
    // The key matches apart from case, but no offset was calculated for this target.
    EXPECT_FALSE(state.getTargetOffset(L"WIDTH", ZcDbObjectId::kNull, value));
    EXPECT_EQ(value, 42.0);
    ZcGePolyline2d polyline;
    EXPECT_FALSE(state.getTargetSurfacePoly(L"ground", subassemblyNumbered(8), polyline));
    EXPECT_TRUE(state.getTargetSurfacePoly(L"ground", subassemblyNumbered(9), polyline));
    EXPECT_EQ(polyline.numFitPoints(), 2);
}

TEST(TqCrCalculatedState, MarkerPointsByNameIgnoringCase) {
    TqCrCalculatedState state;
    ZcArray<TqCrMarkerPoint> markers;
    markers.append(TqCrMarkerPoint(L"", ZcGePoint2d(0, 0)));
    markers.append(TqCrMarkerPoint(L"Edge", ZcGePoint2d(1, 2)));
    state.setMarkerPoints(markers);
    TqCrMarkerPoint found;
    // An empty name finds nothing even though a marker with an empty name is stored first.
    EXPECT_FALSE(state.markerPointAt(L"", found));
    ASSERT_TRUE(state.markerPointAt(L"EDGE", found));
    EXPECT_EQ(found.point(), ZcGePoint2d(1, 2));

    // The name given as first argument plays no part: the marker's own name, edge, finds Edge at
    // index 1 and replaces it in place.
    state.setMarkerPointAt(L"ignored", TqCrMarkerPoint(L"edge", ZcGePoint2d(5, 6)));
    EXPECT_EQ(state.markerPointsCont(), 2);
    EXPECT_EQ(state.markerPointAt(1).point(), ZcGePoint2d(5, 6));
    // An empty name matches nothing: appended.
    state.setMarkerPointAt(L"", TqCrMarkerPoint(L"", ZcGePoint2d(7, 7)));
    EXPECT_EQ(state.markerPointsCont(), 3);
}

// The station names its values inside or outside first and then the side, while the state puts the
// side first; the rows pair them up.
TEST(TqCrCalculatedState, ACriticalStationGivesItsValuesSideFirst) {
    using Setter = void (TqRsSuperElevationCriticalStation::*)(double);
    struct Row {
        Setter setter;
        Getter getter;
    };
    using C = TqRsSuperElevationCriticalStation;
    using S = TqCrCalculatedState;
    const Row rows[] = {
        {&C::setGradeLaneInsideLeft, &S::gradeLaneLeftInside},
        {&C::setGradeLaneOutsideLeft, &S::gradeLaneLeftOutside},
        {&C::setGradeLaneInsideRight, &S::gradeLaneRightInside},
        {&C::setGradeLaneOutsideRight, &S::gradeLaneRightOutside},
        {&C::setWidthLaneInsideLeft, &S::widthLaneLeftInside},
        {&C::setWidthLaneOutsideLeft, &S::widthLaneLeftOutside},
        {&C::setWidthLaneInsideRight, &S::widthLaneRightInside},
        {&C::setWidthLaneOutsideRight, &S::widthLaneRightOutside},
        {&C::setGradeShoulderInsideLeft, &S::gradeShoulderLeftInside},
        {&C::setGradeShoulderOutsideLeft, &S::gradeShoulderLeftOutside},
        {&C::setGradeShoulderInsideRight, &S::gradeShoulderRightInside},
        {&C::setGradeShoulderOutsideRight, &S::gradeShoulderRightOutside},
        {&C::setWidthShoulderInsideLeft, &S::widthShoulderLeftInside},
        {&C::setWidthShoulderOutsideLeft, &S::widthShoulderLeftOutside},
        {&C::setWidthShoulderInsideRight, &S::widthShoulderRightInside},
        {&C::setWidthShoulderOutsideRight, &S::widthShoulderRightOutside},
    };
    C station;
    // The sixteen values all differ, from 0.01 for row 0 up to 0.16 for row 15, so a mix-up of
    // sides or of width and grade cannot pass.
    for (int i = 0; i < 16; ++i) (station.*rows[i].setter)(0.01 * (i + 1));
    TqCrCalculatedState state;
    state.setSuperElevationShiftVector(ZcGeVector2d(1, 1));
    state.setFromCriticalStation(station);
    for (int i = 0; i < 16; ++i) EXPECT_EQ((state.*rows[i].getter)(), 0.01 * (i + 1)) << i;
    EXPECT_EQ(state.gradeLaneLeftInside(), station.gradeLaneInsideLeft());
    EXPECT_EQ(state.superElevationShiftVector(), ZcGeVector2d(1, 1));
}

TEST(TqCrCalculatedState, InputParametersAreSharedNotOwned) {
    TqRsParamValue width, side;
    width.setKey(L"Width");
    side.setKey(L"Side");
    TqCrCalculatedState::ParamMap values;
    values.SetAt(L"Width", &width);
    TqCrCalculatedState state;
    state.setInputParameters(values);
    TqCrCalculatedState::ParamMap more;
    more.SetAt(L"Side", &side);
    // Adding replaces the entry under an existing key: Width now leads to side. Setting drops the
    // whole map first, so afterwards only Width is left and the count is 1.
    more.SetAt(L"Width", &side);
    state.addInputParameters(more);
    TqRsParamValue* held = nullptr;
    ASSERT_TRUE(state.inputParameters().Lookup(L"Width", held));
    EXPECT_EQ(held, &side);
    state.setInputParameters(values);
    EXPECT_EQ(state.inputParameters().GetCount(), 1);
}

}  // namespace
