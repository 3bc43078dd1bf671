#include <gtest/gtest.h>

#include <initializer_list>

#include "elementgriptesting.h"
#include "profiletesting.h"
#include "support/drawingtesting.h"
#include "headless/recordingworlddraw.h"
#include "tqprofileobjects/tqdbprofileentitycurveparabolic.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqpffunctions.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvaluedouble.h"
#include "tqstyles/tqstvaluetypes.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zdbdimdata.h"
#include "zrx/ed/zdbdimension.h"
#include "zrx/ed/zedsysvars.h"

namespace {

using PgP2 = ZcGePoint2d;
using PgP3 = ZcGePoint3d;
using PgParabolic = TqDbProfileEntityCurveParabolic;

void expectNearPg(const ZcGePoint2d& p, const ZcGePoint2d& q, double tol = 1e-9) {
    EXPECT_NEAR(p.x, q.x, tol);
    EXPECT_NEAR(p.y, q.y, tol);
}

struct ProfileParabolicGrips : proftest::ElementGripTest<PgParabolic> {
    // The crest of 2 % and -2 % over 100 from (1000, 50); a sag with the
    // grades turned.
    static PgParabolic* crest() { return new PgParabolic(PgP2(1000, 50), 0.02, -0.02, 100); }
    static PgParabolic* sag() { return new PgParabolic(PgP2(1000, 50), -0.02, 0.02, 100); }
    const PgParabolic::GripAppData& record(int i) const {
        return *static_cast<const PgParabolic::GripAppData*>(grips[i]->appData());
    }
    ZcDbAlignedDimension* hoveredDimension(int i) {
        ZcArray<ZcDbDimData*> dims = hover(i);
        return dims.length() == 1 ? ZcDbAlignedDimension::cast(dims[0]->dimension()) : nullptr;
    }
    // What the drawing's value of the type reads a typed value as.
    double readAs(int type, double value) {
        double v = value;
        if (const auto* format =
                dynamic_cast<const TqStValueDouble*>(tqstSettingsValue(type, &database)))
            EXPECT_TRUE(format->promptToValue(tqpfDoubleToString(value), v));
        return v;
    }
    void expectUnchanged(const PgParabolic& before) {
        const PgParabolic c = now();
        EXPECT_EQ(c.startStationElevation(), before.startStationElevation());
        EXPECT_EQ(c.startGrade(), before.startGrade());
        EXPECT_EQ(c.endGrade(), before.endGrade());
        EXPECT_EQ(c.lengthProj(), before.lengthProj());
    }
};

TEST_F(ProfileParabolicGrips, EightGripsInOrderWithTheirTooltipsAndPlaces) {
    ASSERT_EQ(place(crest(), addView()), Zcad::eOk);
    ASSERT_EQ(grips.length(), 8);
    const int kinds[] = {4, 5, 6, 1, 2, 3, 7, 8};
    const wchar_t* tips[] = {
        L"Изменить положение начальной точки кривой", L"Изменить положение конечной точки кривой",
        L"Изменить положение средней точки кривой",   L"Перемещение начальной точки по кривой",
        L"Перемещение конечной точки по кривой",      L"Переместить кривую",
        L"Изменить уклон в начальной точке кривой",   L"Изменить уклон в конечной кривой"};
    tqheadless::RecordingWorldDraw wd;
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(record(i).kind, kinds[i]) << i;
        EXPECT_STREQ(grips[i]->toolTipFunc()(grips[i]), tips[i]) << i;
        EXPECT_TRUE(
            grips[i]->worldDraw()(grips[i], &wd, id, ZcDbGripOperations::kWarmGrip, nullptr, 1.0));
    }
    const PgP3 start = proftest::drawnInDefaultView(PgP2(1000, 50));
    const PgP3 end = proftest::drawnInDefaultView(PgP2(1100, 50));
    EXPECT_TRUE(grips[0]->gripPoint().isEqualTo(start));
    EXPECT_TRUE(grips[1]->gripPoint().isEqualTo(end));
    EXPECT_TRUE(grips[2]->gripPoint().isEqualTo(proftest::drawnInDefaultView(PgP2(1050, 50.5))));
    EXPECT_TRUE(grips[5]->gripPoint().isEqualTo(start + (end - start) / 2));
    // VIEWSIZE 200: the slides 4 and the grade grips 12 drawing units off
    // the ends, back along the start's tangent and on along the end's.
    const ZcGeVector3d ts = (proftest::drawnInDefaultView(PgP2(1, 0.02)) - PgP3(0, 0, 0)).normal();
    const ZcGeVector3d te = (proftest::drawnInDefaultView(PgP2(1, -0.02)) - PgP3(0, 0, 0)).normal();
    EXPECT_TRUE(grips[3]->gripPoint().isEqualTo(start - ts * 4));
    EXPECT_TRUE(grips[6]->gripPoint().isEqualTo(start - ts * 12));
    EXPECT_TRUE(grips[4]->gripPoint().isEqualTo(end + te * 4));
    EXPECT_TRUE(grips[7]->gripPoint().isEqualTo(end + te * 12));
    EXPECT_TRUE(record(3).direction.isEqualTo(ZcGeVector2d(-ts.x, -ts.y) * 2));
    EXPECT_TRUE(record(7).direction.isEqualTo(ZcGeVector2d(te.x, te.y) * 2));
    EXPECT_TRUE(record(0).direction.isZeroLength());
    // A record of another kind leaves the glyph to the host.
    PgParabolic::GripAppData other;
    other.kind = 9;
    ZcDbGripData foreign(PgP3(0, 0, 0), &other);
    EXPECT_FALSE(PgParabolic::grip_worldDraw(&foreign, &wd, id, ZcDbGripOperations::kWarmGrip,
                                             nullptr, 1.0));
}

TEST_F(ProfileParabolicGrips, NoneInAViewWithFaultsOrWithoutAView) {
    EXPECT_EQ(place(crest(), addView(true)), Zcad::eNotImplementedYet);
    EXPECT_TRUE(grips.isEmpty());
    release();
    EXPECT_NE(place(crest(), ZcDbObjectId()), Zcad::eOk);
    EXPECT_TRUE(grips.isEmpty());
}

TEST_F(ProfileParabolicGrips, DragsThatWouldLeaveNoCurveAreDropped) {
    ASSERT_EQ(place(crest(), addView()), Zcad::eOk);
    const PgParabolic before = now();
    // The middle point past the end station, the start past the middle,
    // the end before it, a start slid past the end.
    ASSERT_EQ(drag({2}, ZcGeVector3d(30, 0, 0)), Zcad::eOk);
    expectUnchanged(before);
    ASSERT_EQ(drag({0}, ZcGeVector3d(30, 0, 0)), Zcad::eOk);
    expectUnchanged(before);
    ASSERT_EQ(drag({1}, ZcGeVector3d(-30, 0, 0)), Zcad::eOk);
    expectUnchanged(before);
    ASSERT_EQ(drag({3}, ZcGeVector3d(60, 0, 0)), Zcad::eOk);
    expectUnchanged(before);
    // A grade grip turned upright has no finite grade.
    const ZcGeVector2d reach = record(6).direction * 6;
    ASSERT_EQ(drag({6}, ZcGeVector3d(-reach.x, 3, 0)), Zcad::eOk);
    expectUnchanged(before);
    // No move at all.
    ASSERT_EQ(drag({5}, ZcGeVector3d(0, 0, 0)), Zcad::eOk);
    expectUnchanged(before);
}

TEST_F(ProfileParabolicGrips, DragsRebuildTheCurve) {
    ASSERT_EQ(place(crest(), addView()), Zcad::eOk);
    // The whole curve one station and one elevation unit on.
    ASSERT_EQ(drag({5}, ZcGeVector3d(0.5, 5, 0)), Zcad::eOk);
    PgParabolic c = now();
    expectNearPg(c.startStationElevation(), PgP2(1001, 51));
    EXPECT_NEAR(c.startGrade(), 0.02, 1e-9);
    EXPECT_NEAR(c.endGrade(), -0.02, 1e-9);
    // The start moved: the parabola through it, the middle point and the
    // end.
    const PgP2 middle = c.middlePoint();
    const PgP2 end = c.endStationElevation();
    ASSERT_EQ(drag({0}, ZcGeVector3d(-5, 5, 0)), Zcad::eOk);
    c = now();
    expectNearPg(c.startStationElevation(), PgP2(991, 52));
    expectNearPg(c.pointAtStation(middle.x), middle);
    expectNearPg(c.endStationElevation(), end);
    // The start slid along the parabola: the end and its grade stay.
    const PgParabolic slid = c;
    ASSERT_EQ(drag({3}, ZcGeVector3d(-5, 0, 0)), Zcad::eOk);
    c = now();
    EXPECT_LT(c.startStation(), slid.startStation());
    expectNearPg(c.endStationElevation(), slid.endStationElevation());
    EXPECT_NEAR(c.endGrade(), slid.endGrade(), 1e-9);
    expectNearPg(c.startStationElevation(), slid.pointAtStation(c.startStation()), 1e-6);
    EXPECT_NEAR(c.startGrade(),
                slid.parabola().gradeAtParam(c.startStation() - slid.startStation()), 1e-9);
    // The end grade turned: both ends stay, the end grade is the dragged
    // direction's.
    const PgParabolic turned = c;
    const ZcGeVector2d reach = record(7).direction * 6;
    ASSERT_EQ(drag({7}, ZcGeVector3d(0, -5, 0)), Zcad::eOk);
    c = now();
    const ZcGeVector2d v(2 * reach.x, (reach.y - 5) / 5);
    EXPECT_NEAR(c.endGrade(), v.y / v.x, 1e-9);
    expectNearPg(c.startStationElevation(), turned.startStationElevation());
    expectNearPg(c.endStationElevation(), turned.endStationElevation());
}

TEST_F(ProfileParabolicGrips, DimensionsByKind) {
    ASSERT_EQ(place(crest(), addView()), Zcad::eOk);
    // The middle point's radius from the centre of the end normals.
    ZcArray<ZcDbDimData*> dims = hover(2);
    ASSERT_EQ(dims.length(), 1);
    EXPECT_EQ(dims[0]->bitFlags(), ZcDbDimData::kDimEditable | ZcDbDimData::kDimFocal);
    auto* radius = ZcDbAlignedDimension::cast(dims[0]->dimension());
    ASSERT_NE(radius, nullptr);
    EXPECT_TRUE(radius->isDynamicDimension());
    const PgParabolic c = now();
    EXPECT_TRUE(radius->xLine1Point().isEqualTo(proftest::drawnInDefaultView(PgP2(1050, 50.5))));
    EXPECT_TRUE(radius->xLine2Point().isEqualTo(
        proftest::drawnInDefaultView(c.centerStationElevation()), ZcGeTol(1e-6, 1e-6)));
    EXPECT_STREQ(radius->dimensionText(), PgParabolic::distanceText(2500, &database).GetString());
    ZcDbAlignedDimension* atStart = hoveredDimension(0);
    ASSERT_NE(atStart, nullptr);
    EXPECT_TRUE(atStart->xLine1Point().isEqualTo(proftest::drawnInDefaultView(PgP2(1000, 50))));
    // The grade grips' dimensions along their stand-off, with the grade.
    ZcDbAlignedDimension* grade = hoveredDimension(6);
    ASSERT_NE(grade, nullptr);
    const ZcGeVector2d reach = record(6).direction * 6;
    EXPECT_TRUE(grade->xLine1Point().isEqualTo(proftest::drawnInDefaultView(PgP2(1000, 50))));
    EXPECT_TRUE(grade->xLine2Point().isEqualTo(proftest::drawnInDefaultView(PgP2(1000, 50)) +
                                               ZcGeVector3d(reach.x, reach.y, 0)));
    EXPECT_STREQ(grade->dimensionText(), PgParabolic::gradeText(0.02, &database).GetString());
    ZcDbAlignedDimension* endGrade = hoveredDimension(7);
    ASSERT_NE(endGrade, nullptr);
    EXPECT_STREQ(endGrade->dimensionText(), PgParabolic::gradeText(-0.02, &database).GetString());
    // The move grip measures from the chord's middle: nothing yet.
    ZcDbAlignedDimension* move = hoveredDimension(5);
    ASSERT_NE(move, nullptr);
    EXPECT_STREQ(move->dimensionText(), PgParabolic::distanceText(0, &database).GetString());
    // The slides have none.
    EXPECT_EQ(hover(3).length(), 0);
    EXPECT_EQ(hover(4).length(), 0);
    // Several grips dragged at once hide the dimensions they show.
    ZcArray<ZcDbDimData*> shown = hover(0);
    ASSERT_EQ(shown.length(), 1);
    EXPECT_FALSE(shown[0]->isDimInvisible());
    ASSERT_EQ(drag({0, 1}, ZcGeVector3d(0, 1, 0)), Zcad::eOk);
    EXPECT_TRUE(shown[0]->isDimInvisible());
}

TEST_F(ProfileParabolicGrips, EqualGradesShowNoRadius) {
    ASSERT_EQ(place(new PgParabolic(PgP2(1000, 50), 0.01, 0.01, 100), addView()), Zcad::eOk);
    EXPECT_EQ(hover(0).length(), 0);
    EXPECT_EQ(hover(2).length(), 0);
    EXPECT_EQ(hover(6).length(), 1);
}

TEST_F(ProfileParabolicGrips, TypedValues) {
    ASSERT_EQ(place(crest(), addView()), Zcad::eOk);
    const PgParabolic before = now();
    // Into the start or end radius: nothing.
    type(0, 5000);
    expectUnchanged(before);
    type(1, 5000);
    expectUnchanged(before);
    // A radius of 0 has no curve.
    type(2, 0);
    expectUnchanged(before);
    // Into the middle radius: the ends kept.
    const double r = readAs(TqSt::kValueDistance, 5000);
    type(2, 5000);
    PgParabolic c = now();
    EXPECT_NEAR(c.lengthProj() / (c.startGrade() - c.endGrade()), r, 1e-6);
    expectNearPg(c.startStationElevation(), PgP2(1000, 50));
    expectNearPg(c.endStationElevation(), PgP2(1100, 50));
    // The move grip: the start on by the typed distance along the drag.
    const double d = readAs(TqSt::kValueDistance, 7);
    type(5, 7, ZcGeVector3d(3, 0, 0));
    expectNearPg(now().startStationElevation(), PgP2(1000 + d, 50));
    // The end grade typed as a size: a crest falls at its end.
    const double g = readAs(TqSt::kValueGrade, 3);
    type(7, 3);
    c = now();
    EXPECT_NEAR(c.endGrade(), -g, 1e-9);
    EXPECT_NEAR(c.endElevation(), 50, 1e-9);
}

TEST_F(ProfileParabolicGrips, ASagTakesATypedStartGradeFalling) {
    ASSERT_EQ(place(sag(), addView()), Zcad::eOk);
    const double g = readAs(TqSt::kValueGrade, 0.03);
    ASSERT_GT(g, 0);
    type(6, 0.03);
    const PgParabolic c = now();
    EXPECT_NEAR(c.startGrade(), -g, 1e-9);
    EXPECT_NEAR(c.endGrade(), g, 1e-9);
    expectNearPg(c.endStationElevation(), PgP2(1100, 50));
}

}  // namespace
