#include "tqprofileobjects/tqdbprofileentitycurveasymmetric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "asymmetrictesting.h"
#include "profiletesting.h"
#include "zrx/db/zdbdwgfiler.h"
#include "support/recordtesting.h"

namespace {

using AsP2 = ZcGePoint2d;
using Asymmetric = TqDbProfileEntityCurveAsymmetric;

void expectNearAs(const ZcGePoint2d& p, double x, double y, double tol = 1e-9) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

// |y + shift| integrated numerically over the stations.
double asNumericArea(const Asymmetric& c, double s1, double s2, double shift) {
    constexpr int kSteps = 200000;
    const double h = (s2 - s1) / kSteps;
    auto f = [&](double x) { return std::fabs(c.pointAtStation(x).y + shift); };
    double sum = (f(s1) + f(s2)) / 2.0;
    for (int i = 1; i < kSteps; ++i) sum += f(s1 + i * h);
    return sum * h;
}

// A crest of 3 % rising into -4 % through 1 % at the shift point, over 40
// and 60 from (500, 20): its top lies in the second half.
Asymmetric asCrest() {
    return Asymmetric(AsP2(500, 20), 0.03, 0.01, -0.04, 40, 60);
}

struct ProfileAsymmetric : proftest::ProfileTest {};

TEST_F(ProfileAsymmetric, TheDefaultElement) {
    const Asymmetric c;
    EXPECT_EQ(c.profileEntityType(), TqDbProfileEntity::kCurveAsymmetric);
    EXPECT_EQ(c.segmentCount(), 100);
    expectNearAs(c.startStationElevation(), 0, 0);
    expectNearAs(c.shiftPoint(), 1, 0.25);
    expectNearAs(c.endStationElevation(), 2, 1);
    EXPECT_EQ(c.lengthProj(), 2);
    EXPECT_EQ(c.startGrade(), 0);
    EXPECT_EQ(c.shiftGrade(), 0.5);
    EXPECT_EQ(c.endGrade(), 1);
    CLSID id{};
    ASSERT_EQ(c.subGetClassID(&id), Zcad::eOk);
    EXPECT_EQ(id.Data1, 0xF7D47FE9u);
    EXPECT_EQ(id.Data4[7], 0x98);
    ZcRxClass* rx = zcrxFindZcRxClass(L"TqDbProfileEntityCurveAsymmetric");
    ASSERT_NE(rx, nullptr);
    EXPECT_STREQ(rx->dxfName(), L"TQDBPROFILEENTITYCURVEASYMMETRIC");
    EXPECT_NE(std::wstring(rx->appName()).find(L"Примитив профиля - Асимметричная параболя"),
              std::wstring::npos);
}

TEST_F(ProfileAsymmetric, HalvesMeetWithACommonGrade) {
    const Asymmetric c = asCrest();
    const TqGeParabola first = c.parabola1();
    const TqGeParabola second = c.parabola2();
    expectNearAs(first.endPoint(), second.basePoint().x, second.basePoint().y);
    expectNearAs(c.shiftPoint(), 540, 20 + 0.03 * 40 - 0.02 * 20);
    EXPECT_NEAR(first.gradeAtParam(40), second.gradeAtParam(0), 1e-12);
    expectNearAs(c.endStationElevation(), 600, c.shiftPoint().y + 0.01 * 60 - 0.05 * 30);
    EXPECT_NEAR(c.lengthFull(), first.length() + second.length(), 1e-12);
    EXPECT_NEAR(c.pointAtStation(570).y, second.pointAtLengthProj(30).y, 1e-12);
    EXPECT_TRUE(c.isOn(c.pointAtStation(520), 0));
    EXPECT_TRUE(c.isOn(c.pointAtStation(590), 0));
    EXPECT_FALSE(c.isOn(AsP2(590, 30), 0));
}

TEST_F(ProfileAsymmetric, Constructors) {
    // Four points in any order: the first half through the first three, the
    // third the shift point, the fourth the end.
    const AsP2 a(0, 10);
    const AsP2 b(20, 10.5);
    const AsP2 m(40, 10.6);
    const AsP2 e(100, 9);
    const Asymmetric four(m, e, a, b);
    expectNearAs(four.startStationElevation(), 0, 10);
    expectNearAs(four.shiftPoint(), 40, 10.6);
    expectNearAs(four.endStationElevation(), 100, 9);
    expectNearAs(four.pointAtStation(20), 20, 10.5);
    // From a direction: the start grade is the direction's.
    const Asymmetric directed(AsP2(0, 10), ZcGeVector2d(2, 0.1), AsP2(100, 9), AsP2(40, 10.6));
    EXPECT_NEAR(directed.startGrade(), 0.05, 1e-12);
    expectNearAs(directed.shiftPoint(), 40, 10.6);
    expectNearAs(directed.endStationElevation(), 100, 9);
    // From the first half, the second's length and end grade.
    const TqGeParabola first(AsP2(0, 0), 0.02, 0.0, 30);
    const Asymmetric lengths(first, 50, -0.03);
    EXPECT_NEAR(lengths.lengthProj2(), 50, 1e-9);
    EXPECT_NEAR(lengths.endGrade(), -0.03, 1e-12);
    // Stations that do not increase give the default element, not a
    // division by a zero length.
    for (const Asymmetric& bad : {Asymmetric(a, a, m, e), Asymmetric(a, b, m, m),
                                  Asymmetric(a, ZcGeVector2d(1, 0), b, b)}) {
        proftest::expectSameAsymmetric(bad, Asymmetric());
        EXPECT_TRUE(std::isfinite(bad.endStationElevation().y));
    }
}

TEST_F(ProfileAsymmetric, SetRefusesAnEndNotBeyondTheFirstHalf) {
    Asymmetric c = asCrest();
    const Asymmetric kept = c;
    const TqGeParabola first(AsP2(0, 0), 0.02, 0.0, 30);
    EXPECT_EQ(c.set(first, AsP2(30, 5)), 0);
    proftest::expectSameAsymmetric(c, kept);
    ASSERT_EQ(c.set(first, AsP2(80, -1)), 1);
    expectNearAs(c.endStationElevation(), 80, -1);
    EXPECT_EQ(c.shiftGrade(), 0.0);
}

TEST_F(ProfileAsymmetric, StartSetters) {
    Asymmetric c = asCrest();
    const Asymmetric kept = c;
    EXPECT_EQ(c.setStartStation(600), 0);
    EXPECT_EQ(c.setStartStationElevation(650, 20), 0);
    proftest::expectSameAsymmetric(c, kept);
    // Before the old start: the first half lengthened, the shift station
    // and the end kept.
    const AsP2 end = kept.endStationElevation();
    ASSERT_EQ(c.setStartStationElevation(480, 19), 1);
    expectNearAs(c.startStationElevation(), 480, 19);
    EXPECT_NEAR(c.shiftPoint().x, 540, 1e-9);
    EXPECT_NEAR(c.lengthProj1(), 60, 1e-9);
    EXPECT_NEAR(c.startGrade(), 0.03 + (0.01 - 0.03) * -20 / 40, 1e-12);
    expectNearAs(c.endStationElevation(), end.x, end.y);
    // Into the second half: the shift station halfway to the end.
    c = kept;
    ASSERT_EQ(c.setStartStation(560), 1);
    expectNearAs(c.startStationElevation(), 560, 20);
    EXPECT_NEAR(c.shiftPoint().x, 580, 1e-9);
    expectNearAs(c.endStationElevation(), end.x, end.y);
    EXPECT_NEAR(c.startGrade(), kept.parabola2().gradeAtParam(20), 1e-12);
}

TEST_F(ProfileAsymmetric, EndSetters) {
    Asymmetric c = asCrest();
    const Asymmetric kept = c;
    EXPECT_EQ(c.setEndStation(500), 0);
    EXPECT_EQ(c.setEndStationElevation(450, 20), 0);
    proftest::expectSameAsymmetric(c, kept);
    // Within the first half: the shift point halfway, on the old half.
    ASSERT_EQ(c.setEndStationElevation(530, 20), 1);
    expectNearAs(c.endStationElevation(), 530, 20);
    expectNearAs(c.shiftPoint(), 515, kept.pointAtStation(515).y);
    EXPECT_EQ(c.startGrade(), kept.startGrade());
    // Beyond the shift station: the first half kept.
    c = kept;
    ASSERT_EQ(c.setEndStationElevation(620, 18), 1);
    expectNearAs(c.endStationElevation(), 620, 18);
    EXPECT_EQ(c.lengthProj1(), 40);
    EXPECT_NEAR(c.shiftGrade(), 0.01, 1e-15);
    EXPECT_EQ(c.startStationElevation(), kept.startStationElevation());
    ASSERT_EQ(c.setEndElevation(17), 1);
    expectNearAs(c.endStationElevation(), 620, 17);
    EXPECT_EQ(c.setStartGrade(0.5), 1);
    EXPECT_EQ(c.startGrade(), 0.5);
    EXPECT_EQ(c.setEndGrade(-0.5), 1);
    EXPECT_EQ(c.endGrade(), -0.5);
}

TEST_F(ProfileAsymmetric, ExtremesAmongEndsShiftAndVertices) {
    // The crest's top lies in the second half, 12 on from the shift point.
    const Asymmetric crest = asCrest();
    const AsP2 top = crest.parabola2().pointAtLengthProj(0.01 * 60 / 0.05);
    EXPECT_NEAR(crest.maxElevation(), top.y, 1e-12);
    EXPECT_GT(crest.maxElevation(), crest.shiftPoint().y);
    EXPECT_NEAR(crest.minElevation(), crest.endStationElevation().y, 1e-12);
    // A sag whose bottom lies in the first half.
    const Asymmetric sag(AsP2(0, 5), -0.04, 0.02, 0.03, 60, 30);
    const AsP2 bottom = sag.parabola1().pointAtLengthProj(0.04 * 60 / 0.06);
    EXPECT_NEAR(sag.minElevation(), bottom.y, 1e-12);
    EXPECT_NEAR(sag.maxElevation(), sag.endStationElevation().y, 1e-12);
    // Halves of equal grades have no vertex: the start, shift and end.
    const Asymmetric straight(AsP2(0, 5), 0.01, 0.01, 0.01, 20, 30);
    EXPECT_NEAR(straight.minElevation(), 5, 1e-12);
    EXPECT_NEAR(straight.maxElevation(), 5.5, 1e-12);
}

TEST_F(ProfileAsymmetric, AreasByHalves) {
    const Asymmetric c = asCrest();
    EXPECT_EQ(c.areaAt(100, 200, 0), 0);
    EXPECT_EQ(c.areaAt(700, 650, 0), 0);
    EXPECT_EQ(c.areaAt(520, 520, 0), 0);
    EXPECT_NEAR(c.areaAt(520, 580, 0), c.areaAt(580, 520, 0), 1e-12);
    EXPECT_NEAR(c.areaAt(400, 700, 1.5), asNumericArea(c, 500, 600, 1.5), 1e-6);
    EXPECT_NEAR(c.areaAt(510, 535, 0), asNumericArea(c, 510, 535, 0), 1e-6);
    // Across 0: the part below counts positive.
    EXPECT_NEAR(c.areaAt(500, 600, -20.2), asNumericArea(c, 500, 600, -20.2), 1e-6);
}

TEST_F(ProfileAsymmetric, FilingVersion1KeepsEveryField) {
    Asymmetric source(AsP2(3, 4), 0.05, 0.01, -0.02, 70, 30);
    source.setSegmentCount(33);
    source.setOwnerView(proftest::idOf(4242));
    const std::vector<std::uint8_t> bytes = proftest::filedBytes(source);
    Asymmetric read;
    ASSERT_EQ(proftest::readBack(read, bytes), Zcad::eOk);
    proftest::expectSameAsymmetric(read, source);
    EXPECT_EQ(read.segmentCount(), 33);
    EXPECT_EQ(read.ownerView(), proftest::idOf(4242));
    EXPECT_SAME_RECORD(proftest::filedBytes(read), bytes);
    ZcDbDwgFiler filer;
    source.TqDbStyleCurve::dwgOutFields(&filer);
    source.dwgOutFieldsWithoutBaseClass(&filer);
    filer.writeUInt32(2);
    Asymmetric refused;
    EXPECT_EQ(static_cast<int>(proftest::readBack(refused, filer.bytes())), 301);
}

}  // namespace
