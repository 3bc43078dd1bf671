#include <gtest/gtest.h>

#include "asymmetrictesting.h"
#include "elementgriptesting.h"
#include "headless/recordingworlddraw.h"
#include "tqprofileobjects/tqdbprofileentitycurveasymmetric.h"

namespace {

using AeP2 = ZcGePoint2d;
using AeP3 = ZcGePoint3d;
using AeAsymmetric = TqDbProfileEntityCurveAsymmetric;

void expectNearAe(const AeP2& p, const AeP2& q, double tol = 1e-9) {
    EXPECT_NEAR(p.x, q.x, tol);
    EXPECT_NEAR(p.y, q.y, tol);
}

// The halves meet with one grade: the second leaves the shift point with
// the first half's end grade.
void expectAeSmooth(const AeAsymmetric& c) {
    const TqGeParabola first = c.parabola1();
    const TqGeParabola second = c.parabola2();
    expectNearAe(first.endPoint(), second.basePoint());
    EXPECT_NEAR(first.gradeAtParam(first.lengthProj()), second.gradeAtParam(0), 1e-12);
}

// A crest of 3 % into -4 % through 1 % over 40 and 60 from (500, 20).
struct ProfileAsymmetricEdits : proftest::ElementGripTest<AeAsymmetric> {
    static AeAsymmetric* crest() {
        return new AeAsymmetric(AeP2(500, 20), 0.03, 0.01, -0.04, 40, 60);
    }
    const AeAsymmetric::GripAppData& record(int i) const {
        return *static_cast<const AeAsymmetric::GripAppData*>(grips[i]->appData());
    }
};

TEST_F(ProfileAsymmetricEdits, SevenGripsInOrderWithTheirTooltipsAndPlaces) {
    ASSERT_EQ(place(crest(), addView()), Zcad::eOk);
    ASSERT_EQ(grips.length(), 7);
    const AeAsymmetric c = now();
    const int kinds[] = {3, 5, 7, 6, 4, 1, 2};
    const wchar_t* tips[] = {
        L"Изменить положение начальной точки дуги", L"Изменить положение промежуточной точки дуги",
        L"Изменить положение средней точки дуги",   L"Изменить положение промежуточной точки дуги",
        L"Изменить положение конечной точки дуги",  L"Перемещение начальной точки по дуге",
        L"Перемещение конечной точки по дуге"};
    tqheadless::RecordingWorldDraw wd;
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(record(i).kind, kinds[i]) << i;
        EXPECT_STREQ(grips[i]->toolTipFunc()(grips[i]), tips[i]) << i;
        EXPECT_TRUE(
            grips[i]->worldDraw()(grips[i], &wd, id, ZcDbGripOperations::kWarmGrip, nullptr, 1.0));
        // No dimensions.
        EXPECT_EQ(grips[i]->hoverDimensionFunc(), nullptr);
    }
    const AeP3 start = proftest::drawnInDefaultView(c.startStationElevation());
    const AeP3 end = proftest::drawnInDefaultView(c.endStationElevation());
    EXPECT_TRUE(grips[0]->gripPoint().isEqualTo(start));
    EXPECT_TRUE(
        grips[1]->gripPoint().isEqualTo(proftest::drawnInDefaultView(c.pointAtStation(520))));
    EXPECT_TRUE(grips[2]->gripPoint().isEqualTo(proftest::drawnInDefaultView(c.shiftPoint())));
    EXPECT_TRUE(
        grips[3]->gripPoint().isEqualTo(proftest::drawnInDefaultView(c.pointAtStation(570))));
    EXPECT_TRUE(grips[4]->gripPoint().isEqualTo(end));
    // VIEWSIZE 200: the slides 4 drawing units off the ends, back along
    // the start's tangent and on along the end's.
    EXPECT_NEAR(grips[5]->gripPoint().distanceTo(start), 4, 1e-9);
    EXPECT_NEAR(grips[6]->gripPoint().distanceTo(end), 4, 1e-9);
    const ZcGeVector3d ts = (proftest::drawnInDefaultView(AeP2(1, 0.03)) - AeP3(0, 0, 0)).normal();
    EXPECT_TRUE(grips[5]->gripPoint().isEqualTo(start - ts * 4));
    EXPECT_TRUE(record(5).direction.isEqualTo(ZcGeVector2d(-ts.x, -ts.y) * 2));
    EXPECT_GT(grips[6]->gripPoint().x, end.x);
    AeAsymmetric::GripAppData other;
    other.kind = 8;
    ZcDbGripData foreign(AeP3(0, 0, 0), &other);
    EXPECT_FALSE(AeAsymmetric::grip_worldDraw(&foreign, &wd, id, ZcDbGripOperations::kWarmGrip,
                                              nullptr, 1.0));
}

TEST_F(ProfileAsymmetricEdits, NoGripsInAViewWithFaultsAndReleasedOnce) {
    EXPECT_EQ(place(crest(), addView(true)), Zcad::eNotImplementedYet);
    EXPECT_TRUE(grips.isEmpty());
    release();
    ASSERT_EQ(place(crest(), addView()), Zcad::eOk);
    {
        ZcDbObjectPointer<AeAsymmetric> open(id, ZcDb::kForWrite);
        EXPECT_EQ(open->gripRecordCount(), 7);
        open->gripStatus(ZcDb::kGripsToBeDeleted);
        EXPECT_EQ(open->gripRecordCount(), 0);
        open->gripStatus(ZcDb::kGripsToBeDeleted);
        EXPECT_EQ(open->gripRecordCount(), 0);
    }
}

TEST_F(ProfileAsymmetricEdits, DragsThatWouldLeaveNoParabolaAreDropped) {
    ASSERT_EQ(place(crest(), addView()), Zcad::eOk);
    const AeAsymmetric before = now();
    // The start onto the shift station, and past the first half's middle.
    ASSERT_EQ(drag({0}, ZcGeVector3d(20, 0, 0)), Zcad::eOk);
    proftest::expectSameAsymmetric(now(), before);
    ASSERT_EQ(drag({0}, ZcGeVector3d(12, 0, 0)), Zcad::eOk);
    proftest::expectSameAsymmetric(now(), before);
    // The end before the second half's middle, the shift point before the
    // first half's, a middle point past its half's end.
    ASSERT_EQ(drag({4}, ZcGeVector3d(-20, 0, 0)), Zcad::eOk);
    proftest::expectSameAsymmetric(now(), before);
    ASSERT_EQ(drag({2}, ZcGeVector3d(-12, 0, 0)), Zcad::eOk);
    proftest::expectSameAsymmetric(now(), before);
    ASSERT_EQ(drag({3}, ZcGeVector3d(20, 0, 0)), Zcad::eOk);
    proftest::expectSameAsymmetric(now(), before);
    // The start slid past the shift point.
    ASSERT_EQ(drag({5}, ZcGeVector3d(30, 0, 0)), Zcad::eOk);
    proftest::expectSameAsymmetric(now(), before);
}

TEST_F(ProfileAsymmetricEdits, DragsRebuildTheCurveSmoothly) {
    ASSERT_EQ(place(crest(), addView()), Zcad::eOk);
    const AeAsymmetric before = now();
    // The shift point moved: the end stays, the joint stays smooth.
    ASSERT_EQ(drag({2}, ZcGeVector3d(5, 2.5, 0)), Zcad::eOk);
    AeAsymmetric c = now();
    expectNearAe(c.shiftPoint(), AeP2(550, before.shiftPoint().y + 0.5));
    expectNearAe(c.endStationElevation(), before.endStationElevation());
    expectNearAe(c.pointAtStation(520), before.pointAtStation(520));
    expectAeSmooth(c);
    // The second half's middle moved: the first half refitted to keep the
    // joint smooth, the start and end kept.
    const AeAsymmetric moved = c;
    ASSERT_EQ(drag({3}, ZcGeVector3d(0, 2.5, 0)), Zcad::eOk);
    c = now();
    expectNearAe(c.startStationElevation(), moved.startStationElevation());
    expectNearAe(c.shiftPoint(), moved.shiftPoint());
    expectNearAe(c.endStationElevation(), moved.endStationElevation());
    expectAeSmooth(c);
    // The end moved.
    ASSERT_EQ(drag({4}, ZcGeVector3d(5, -5, 0)), Zcad::eOk);
    expectNearAe(now().endStationElevation(),
                 AeP2(c.endStation() + 10, c.endStationElevation().y - 1));
    expectAeSmooth(now());
    // The start slid along its continued half: the shift point stays.
    c = now();
    ASSERT_EQ(drag({5}, ZcGeVector3d(-5, 0, 0)), Zcad::eOk);
    const AeAsymmetric slid = now();
    EXPECT_LT(slid.startStation(), c.startStation());
    expectNearAe(slid.startStationElevation(),
                 c.parabola1().pointAtLengthProj(slid.startStation() - c.startStation()), 1e-6);
    expectNearAe(slid.shiftPoint(), c.shiftPoint(), 1e-9);
    expectNearAe(slid.endStationElevation(), c.endStationElevation(), 1e-9);
    // The end slid on along the continued second half.
    ASSERT_EQ(drag({6}, ZcGeVector3d(5, 0, 0)), Zcad::eOk);
    const AeAsymmetric longer = now();
    EXPECT_GT(longer.endStation(), slid.endStation());
    expectNearAe(longer.endStationElevation(),
                 slid.parabola2().pointAtLengthProj(longer.endStation() - slid.shiftPoint().x),
                 1e-6);
}

TEST_F(ProfileAsymmetricEdits, ShiftPointAndExtension) {
    ASSERT_EQ(place(crest(), addView()), Zcad::eOk);
    ZcDbObjectPointer<AeAsymmetric> open(id, ZcDb::kForWrite);
    AeAsymmetric& c = *open.object();
    const AeAsymmetric before = c;
    // Outside the element, or not beyond the first half's middle: refused.
    for (double station : {450.0, 500.0, 510.0, 520.0, 600.0, 650.0}) {
        EXPECT_EQ(c.setShiftPoint(AeP2(station, 20)), 0) << station;
        proftest::expectSameAsymmetric(c, before);
    }
    ASSERT_EQ(c.setShiftPoint(AeP2(560, 21)), 1);
    expectNearAe(c.shiftPoint(), AeP2(560, 21));
    expectNearAe(c.endStationElevation(), before.endStationElevation());
    expectNearAe(c.pointAtStation(520), before.pointAtStation(520));
    expectAeSmooth(c);

    const AeAsymmetric shifted = c;
    // Within the curve, nothing to extend.
    EXPECT_EQ(c.extend(0.5 * (c.lengthProj1() + c.lengthProj2())), Zcad::eInvalidInput);
    proftest::expectSameAsymmetric(c, shifted);
    // Ten stations on along the continued second half.
    const double total = c.lengthProj1() + c.lengthProj2();
    ASSERT_EQ(c.extend(total + 10), Zcad::eOk);
    EXPECT_NEAR(c.endStation(), shifted.endStation() + 10, 1e-9);
    expectNearAe(c.endStationElevation(),
                 shifted.parabola2().pointAtLengthProj(c.endStation() - shifted.shiftPoint().x));
    expectNearAe(c.shiftPoint(), shifted.shiftPoint());
    // Five stations back along the continued first half.
    const AeAsymmetric extended = c;
    ASSERT_EQ(c.extend(-5.0), Zcad::eOk);
    expectNearAe(c.startStationElevation(), extended.parabola1().pointAtLengthProj(-5));
    expectNearAe(c.shiftPoint(), extended.shiftPoint());
    expectNearAe(c.endStationElevation(), extended.endStationElevation());
    // A point beyond the end is not the start's to reach, nor the reverse.
    const AeAsymmetric kept = c;
    EXPECT_EQ(c.extend(true, proftest::drawnInDefaultView(AeP2(700, 20))), Zcad::eInvalidInput);
    EXPECT_EQ(c.extend(false, proftest::drawnInDefaultView(AeP2(400, 20))), Zcad::eInvalidInput);
    proftest::expectSameAsymmetric(c, kept);
}

// A start extended to a point off the continued first half stays on that
// half: taking the point's own elevation would lift the whole curve (every
// point of it follows from its start) and part it from its neighbours at
// its far end.
TEST_F(ProfileAsymmetricEdits, AStartExtendedToAPointOffTheCurveStaysOnTheCurve) {
    ASSERT_EQ(place(crest(), addView()), Zcad::eOk);
    ZcDbObjectPointer<AeAsymmetric> open(id, ZcDb::kForWrite);
    AeAsymmetric& c = *open.object();
    const AeAsymmetric before = c;
    for (double above : {2.0, -3.0}) {
        SCOPED_TRACE(above);
        c = before;
        const AeP2 on = before.parabola1().pointAtLengthProj(-8);
        ASSERT_EQ(c.extend(true, proftest::drawnInDefaultView(AeP2(on.x, on.y + above))),
                  Zcad::eOk);
        expectNearAe(c.startStationElevation(), on);
        EXPECT_NEAR(c.startGrade(), before.parabola1().gradeAtParam(-8), 1e-12);
        expectNearAe(c.shiftPoint(), before.shiftPoint());
        expectNearAe(c.endStationElevation(), before.endStationElevation());
        expectNearAe(c.pointAtStation(530), before.pointAtStation(530));
        expectAeSmooth(c);
    }
    // The end likewise follows the continued second half, as it always has.
    c = before;
    const AeP2 beyond = before.parabola2().pointAtLengthProj(before.lengthProj2() + 6);
    ASSERT_EQ(c.extend(false, proftest::drawnInDefaultView(AeP2(beyond.x, beyond.y + 2))),
              Zcad::eOk);
    expectNearAe(c.endStationElevation(), beyond);
    expectNearAe(c.startStationElevation(), before.startStationElevation());
}

}  // namespace
