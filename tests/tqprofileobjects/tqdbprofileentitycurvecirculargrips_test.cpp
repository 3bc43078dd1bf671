#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>

#include "elementgriptesting.h"
#include "profiletesting.h"
#include "support/drawingtesting.h"
#include "headless/recordingworlddraw.h"
#include "tqprofileobjects/tqdbprofileentitycurvecircular.h"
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
#include "zrx/ed/zedcommandline.h"
#include "zrx/ed/zedsysvars.h"

namespace {

using CgP2 = ZcGePoint2d;
using CgP3 = ZcGePoint3d;
using CgCircular = TqDbProfileEntityCurveCircular;
constexpr double kCgPi = std::numbers::pi;

void expectNearCg(const ZcGePoint2d& p, const ZcGePoint2d& q, double tol = 1e-9) {
    EXPECT_NEAR(p.x, q.x, tol);
    EXPECT_NEAR(p.y, q.y, tol);
}

// The default view: station s at drawing x s / 2, elevation e at y 5 e.
CgP3 cgDrawn(const CgP2& p) {
    return CgP3(p.x / 2, 5 * p.y, 0);
}

// A quarter circle of radius 20 about (300, 0), a crest run clockwise
// from 135 to the given angle.
struct ProfileCircularGrips : proftest::ElementGripTest<CgCircular> {
    static CgCircular* crest(double endAngle = kCgPi / 4) {
        return new CgCircular(CgP2(300, 0), 20, 3 * kCgPi / 4, endAngle, true);
    }
};

TEST_F(ProfileCircularGrips, TenGripsInOrderWithTheirTooltips) {
    ASSERT_EQ(place(crest(), addView()), Zcad::eOk);
    ASSERT_EQ(grips.length(), 10);
    const CgCircular c = now();
    const int kinds[] = {4, 5, 3, 6, 0, 1, 7, 2, 8, 9};
    const wchar_t* tips[] = {L"Изменить положение начальной точки дуги",
                             L"Изменить положение конечной точки дуги",
                             L"Переместить дугу",
                             L"Изменить кривизну дуги",
                             L"Изменить радиус дуги",
                             L"Перемещение начальной точки по дуге",
                             L"Изменить уклон в начальной точке дуги",
                             L"Перемещение конечной точки по дуге",
                             L"Изменить уклон в конечной дуги",
                             L"Экстремум дуги"};
    tqheadless::RecordingWorldDraw wd;
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(static_cast<CgCircular::GripAppData*>(grips[i]->appData())->kind, kinds[i]) << i;
        EXPECT_STREQ(grips[i]->toolTipFunc()(grips[i]), tips[i]) << i;
        EXPECT_TRUE(
            grips[i]->worldDraw()(grips[i], &wd, id, ZcDbGripOperations::kWarmGrip, nullptr, 1.0));
    }
    const CgP3 start = cgDrawn(c.startStationElevation());
    const CgP3 end = cgDrawn(c.endStationElevation());
    const CgP3 middle = cgDrawn(c.middlePoint());
    EXPECT_TRUE(grips[0]->gripPoint().isEqualTo(start));
    EXPECT_TRUE(grips[1]->gripPoint().isEqualTo(end));
    EXPECT_TRUE(grips[2]->gripPoint().isEqualTo(start + (end - start) / 2));
    EXPECT_TRUE(grips[3]->gripPoint().isEqualTo(middle));
    // VIEWSIZE 200: 4 and 12 drawing units off the curve.
    EXPECT_NEAR(grips[4]->gripPoint().distanceTo(middle), 4, 1e-9);
    EXPECT_GT(grips[4]->gripPoint().y, middle.y);
    EXPECT_NEAR(grips[5]->gripPoint().distanceTo(start), 4, 1e-9);
    EXPECT_NEAR(grips[6]->gripPoint().distanceTo(start), 12, 1e-9);
    EXPECT_NEAR(grips[7]->gripPoint().distanceTo(end), 4, 1e-9);
    EXPECT_NEAR(grips[8]->gripPoint().distanceTo(end), 12, 1e-9);
    // The start's stand-off points back from the start, the end's beyond it.
    EXPECT_LT(grips[5]->gripPoint().x, start.x);
    EXPECT_GT(grips[7]->gripPoint().x, end.x);
    EXPECT_TRUE(grips[9]->gripPoint().isEqualTo(cgDrawn(CgP2(300, 20))));
    // A record of another kind leaves the glyph to the host.
    CgCircular::GripAppData other;
    other.kind = 10;
    ZcDbGripData foreign(CgP3(0, 0, 0), &other);
    EXPECT_FALSE(
        CgCircular::grip_worldDraw(&foreign, &wd, id, ZcDbGripOperations::kWarmGrip, nullptr, 1.0));
}

TEST_F(ProfileCircularGrips, NineWithoutTheExtremumAndNoneInAViewWithFaults) {
    ASSERT_EQ(place(crest(1.9), addView()), Zcad::eOk);
    EXPECT_EQ(grips.length(), 9);
    release();
    EXPECT_EQ(place(crest(), addView(true)), Zcad::eNotImplementedYet);
    EXPECT_TRUE(grips.isEmpty());
    release();
    EXPECT_NE(place(crest(), ZcDbObjectId()), Zcad::eOk);
    EXPECT_TRUE(grips.isEmpty());
}

TEST_F(ProfileCircularGrips, TypedValuesSlideTheEndsAndSetTheRadius) {
    ASSERT_EQ(place(crest(), addView()), Zcad::eOk);
    const CgCircular before = now();
    // 0 typed into a slide leaves the curve; -5 shortens it by 5 there.
    type(5, 0);
    expectNearCg(now().startStationElevation(), before.startStationElevation());
    type(5, -5);
    EXPECT_NEAR(now().lengthFull(), before.lengthFull() - 5, 1e-9);
    expectNearCg(now().endStationElevation(), before.endStationElevation());
    EXPECT_NEAR(now().radius(), 20, 1e-9);
    type(7, -5);
    EXPECT_NEAR(now().lengthFull(), before.lengthFull() - 10, 1e-9);
    expectNearCg(now().centerStationElevation(), CgP2(300, 0));

    // A radius the circle cannot take is refused on the command line.
    const CgCircular kept = now();
    zcedCommandLine().clearTranscript();
    type(4, 1);
    EXPECT_NE(zcedCommandLine().transcript().find(L"Недопустимое значение радиуса!"),
              std::wstring::npos);
    EXPECT_EQ(now().startStationElevation(), kept.startStationElevation());
    EXPECT_EQ(now().centerStationElevation(), kept.centerStationElevation());
    type(4, 30);
    EXPECT_NEAR(now().radius(), 30, 1e-9);
    EXPECT_NEAR(now().startStation(), kept.startStation(), 1e-9);
    EXPECT_NEAR(now().endStation(), kept.endStation(), 1e-9);
    // The middle grip's move by a typed distance along the drag.
    const CgP2 centre = now().centerStationElevation();
    type(2, 7, ZcGeVector3d(3, 0, 0));
    expectNearCg(now().centerStationElevation(), CgP2(centre.x + 7, centre.y));
    // A grade typed at the start, read as the drawing's grade value reads
    // it: the circle through both ends with it.
    double grade = 0.5;
    if (const auto* format =
            dynamic_cast<const TqStValueDouble*>(tqstSettingsValue(TqSt::kValueGrade, &database)))
        ASSERT_TRUE(format->promptToValue(tqpfDoubleToString(500), grade));
    else
        grade = 500;
    ASSERT_LT(std::fabs(grade), 10);
    type(6, 500);
    EXPECT_NEAR(now().startGrade(), grade, 1e-9);
}

TEST_F(ProfileCircularGrips, DragsRebuildTheArcOrRestoreIt) {
    ASSERT_EQ(place(crest(), addView()), Zcad::eOk);
    const CgCircular before = now();
    // The whole curve moved one station and one elevation unit.
    ASSERT_EQ(drag({2}, ZcGeVector3d(0.5, 5, 0)), Zcad::eOk);
    expectNearCg(now().centerStationElevation(), CgP2(301, 1));
    // A start dragged onto the end is ignored.
    const CgCircular moved = now();
    const ZcGeVector3d ontoEnd =
        cgDrawn(moved.endStationElevation()) - cgDrawn(moved.startStationElevation());
    ASSERT_EQ(drag({0}, ontoEnd), Zcad::eOk);
    expectNearCg(now().startStationElevation(), moved.startStationElevation());
    // A start dragged far past the end leaves more than a half circle:
    // the old arc comes back.
    ASSERT_EQ(drag({0}, ZcGeVector3d(40, -60, 0)), Zcad::eOk);
    expectNearCg(now().startStationElevation(), moved.startStationElevation());
    expectNearCg(now().centerStationElevation(), moved.centerStationElevation());
    // The radius grip dragged out by 2 drawing units along the radius.
    ASSERT_EQ(drag({4}, ZcGeVector3d(0, 10, 0)), Zcad::eOk);
    EXPECT_NEAR(now().radius(), 22, 1e-9);
    EXPECT_NEAR(now().startStation(), moved.startStation(), 1e-9);
    // Dragged down past the centre: the reversed vector's length.
    const CgCircular wide = now();
    ASSERT_EQ(drag({4}, ZcGeVector3d(0, -5 * 22 - 4 - 5 * 15 - 4, 0)), Zcad::eOk);
    EXPECT_NEAR(now().radius(), 15, 1e-9);
    EXPECT_NEAR(now().startStation(), wide.startStation(), 1e-9);
    (void)before;
}

TEST_F(ProfileCircularGrips, DimensionsFollowOneDragAndHideForSeveral) {
    ASSERT_EQ(place(crest(), addView()), Zcad::eOk);
    ZcArray<ZcDbDimData*> dims = hover(5);
    ASSERT_EQ(dims.length(), 1);
    EXPECT_EQ(dims[0]->bitFlags(), ZcDbDimData::kDimEditable | ZcDbDimData::kDimFocal);
    auto* dim = ZcDbAlignedDimension::cast(dims[0]->dimension());
    ASSERT_NE(dim, nullptr);
    EXPECT_TRUE(dim->isDynamicDimension());
    // Slid along the circle: the dimension says how much longer it became.
    const CgCircular before = now();
    ASSERT_EQ(drag({5}, ZcGeVector3d(-3, -1, 0)), Zcad::eOk);
    const double longer = now().lengthFull() - before.lengthFull();
    EXPECT_GT(longer, 0);
    EXPECT_NE(CString(dim->dimensionText()).Find(CgCircular::distanceText(longer, &database)), -1);
    ASSERT_EQ(drag({5, 7}, ZcGeVector3d(0.1, 0, 0)), Zcad::eOk);
    EXPECT_TRUE(dims[0]->isDimInvisible());
    // The radius grip's dimension runs from the centre to the middle.
    ZcArray<ZcDbDimData*> radius = hover(4);
    ASSERT_EQ(radius.length(), 1);
    auto* r = ZcDbAlignedDimension::cast(radius[0]->dimension());
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->xLine1Point().isEqualTo(cgDrawn(now().centerStationElevation())));
    EXPECT_TRUE(r->xLine2Point().isEqualTo(cgDrawn(now().middlePoint()), ZcGeTol(1e-9, 1e-9)));
}

}  // namespace
