/*
 * Checks four parts of the drawing API: angles written as text and read back, points placed by
 * angle and distance, and dimension variables copied from a style into a database. Angles are in
 * radians on the API side, while unit 0 writes decimal degrees and unit 1 degrees, minutes and
 * seconds. Calls that are refused must leave the caller's value as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "zrx/db.h"
#include "zrx/ed.h"

namespace {

constexpr double kPi = std::numbers::pi;

std::wstring angToS(double radians, int unit, int prec) {
    wchar_t buffer[64] = {};
    EXPECT_EQ(zcdbAngToS(radians, unit, prec, buffer, 64), RTNORM);
    return buffer;
}

TEST(AngleTexts, DecimalDegreesAndDegreesMinutesSeconds) {
    EXPECT_EQ(angToS(kPi / 2, 0, 4), L"90.0000");
    const double a = (12 + 30.0 / 60 + 15.0 / 3600) * kPi / 180;
    EXPECT_EQ(angToS(a, 1, 10), L"12d30'15.0000000000\"");
    // Negative angles are wrapped into one full turn before writing: -90 becomes 270.
    EXPECT_EQ(angToS(-kPi / 2, 0, 1), L"270.0");
    EXPECT_EQ(angToS(2 * kPi - 1e-13, 0, 4), L"0.0000") << "360 is written as 0";
    // 59.99999 seconds rounded to 2 decimals carries into the minutes.
    const double b = (10 + 59.99999 / 3600) * kPi / 180;
    EXPECT_EQ(angToS(b, 1, 2), L"10d1'0.00\"");
}

TEST(AngleTexts, ReadBackAndRefusals) {
    double v = 0;
    ASSERT_EQ(zcdbAngToF(L"12d30'15.0000000000\"", 1, &v), RTNORM);
    EXPECT_NEAR(v * 180 / kPi, 12.5041666666667, 1e-12);
    ASSERT_EQ(zcdbAngToF(L"90.5", 0, &v), RTNORM);
    EXPECT_NEAR(v, 90.5 * kPi / 180, 1e-15);
    ASSERT_EQ(zcdbAngToF(L"-10d30'", 1, &v), RTNORM);
    EXPECT_NEAR(v * 180 / kPi, -10.5, 1e-12);
    v = 7;
    // In unit 1 a number after the d needs its closing mark, so 12d30 and 12d30'15 are refused; v
    // stays 7 throughout.
    for (const wchar_t* bad : {L"", L"abc", L"12d30", L"1,5", L"12d30'15"}) {
        EXPECT_EQ(zcdbAngToF(bad, 1, &v), RTERROR);
        EXPECT_EQ(v, 7);
    }
    EXPECT_EQ(zcdbAngToF(L"12d", 0, &v), RTERROR);
    wchar_t small[4];
    // One radian is 57.2958, seven characters plus the terminator, too many for four. The buffer
    // starts uninitialised, so the zero checked next was written by the failing call.
    EXPECT_EQ(zcdbAngToS(1.0, 0, 4, small, 4), RTERROR);
    EXPECT_EQ(small[0], 0);
    EXPECT_EQ(zcdbAngToS(1.0, 5, 4, small, 4), RTERROR);
}

TEST(Polar, PointAtADistanceAndTheAngleBack) {
    const ads_point base = {1, 2, 3};
    ads_point p;
    zcutPolar(base, kPi / 2, 2, p);
    EXPECT_NEAR(p[0], 1, 1e-15);
    EXPECT_NEAR(p[1], 4, 1e-15);
    EXPECT_EQ(p[2], 3);
    EXPECT_NEAR(zcutAngle(base, p), kPi / 2, 1e-15);
    // The base lies at z 3 and this point at z 0; only x and y count towards the angle.
    const ads_point below = {1, 1, 0};
    EXPECT_NEAR(zcutAngle(base, below), 1.5 * kPi, 1e-15);
    const ads_point right = {2, 2, 0};
    EXPECT_EQ(zcutAngle(base, right), 0.0);
}

TEST(DimstyleData, TheCurrentDimensionVariablesFollowAStyle) {
    ZcDbDatabase db;
    ZcDbDimStyleTable* table = nullptr;
    ASSERT_EQ(db.getDimStyleTable(table, ZcDb::kForWrite), Zcad::eOk);
    auto* style = new ZcDbDimStyleTableRecord();
    style->setName(L"Big");
    style->setDimtxt(7.5);
    style->setDimscale(100);
    ZcDbObjectId id;
    ASSERT_EQ(table->add(id, style), Zcad::eOk);
    style->close();
    table->close();
    // Adding a style to the table alone leaves the current variables at their defaults.
    EXPECT_EQ(db.dimtxt(), 2.5);
    ASSERT_EQ(db.setDimstyleData(id), Zcad::eOk);
    EXPECT_EQ(db.dimtxt(), 7.5);
    EXPECT_EQ(db.dimscale(), 100);
    EXPECT_EQ(db.setDimstyleData(static_cast<const ZcDbDimStyleTableRecord*>(nullptr)),
              Zcad::eNullObjectPointer);
    EXPECT_NE(db.setDimstyleData(ZcDbObjectId()), Zcad::eOk);
}

}  // namespace
