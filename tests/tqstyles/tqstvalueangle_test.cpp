/*
 * Checks how angles held in radians are shown, typed and read back, and the free functions that
 * convert them. The table tests build a value from a format string and compare its text, or the
 * radians read from a text, with the expected result. Later tests join both directions by feeding
 * a shown text back in. The last group covers the split into degrees, minutes and seconds and the
 * change between directions, azimuths and bearings, above all at the ends of the full turn.
 */
#include "tqstyles/tqstvalueangle.h"

#include <cmath>

#include "tqstvaluetesting.h"
#include "tqstyles/tqstanglefunctions.h"

namespace {

using AngleValue = tqstylestest::StyleTolerance;

constexpr double kPi = 3.141592653589793;

// All three parts are added, so a negative angle must be written as -radians(12, 30, 0);
// radians(-12, 30, 0) would give -11.5 degrees.
double radians(int d, int m, double s) {
    return (d + m / 60.0 + s / 3600.0) * kPi / 180;
}

struct ShowCase {
    const wchar_t* format;
    double value;
    const wchar_t* text;
};

// Nearest rounding works up from the smaller parts. For P1, 12°34'59" first becomes 35 minutes and
// then 12°40', where rounding straight to tens would give 12°30'. In the same way 12°29'40"
// reaches 13° at P0, while 12°29'20" stays at 12°.
TEST_F(AngleValue, DegreeMinuteSecondFormsRoundAndCarry) {
    // A carry runs through to the degrees, as 12°59'59.6" becomes 13°00'00". At a full turn P4
    // shows 360°00'00" but P2 shows 0°00'. Asking for one part with an O item works only if the
    // precision shows that part: P2 with Oa_s falls back to the whole 12°35'. The sign comes from
    // the value before rounding, so -0.0001 shows as -0°.
    const ShowCase cases[] = {
        {L"<[(P2)]>", 0.5, L"28°39'"},
        {L"<[(P0)]>", radians(12, 29, 20), L"12°"},
        {L"<[(P0)]>", radians(12, 29, 40), L"13°"},
        {L"<[(P0)]>", radians(12, 30, 0), L"13°"},
        {L"<[(P0|Ru)]>", radians(12, 0, 1), L"13°"},
        {L"<[(P1|Ru)]>", radians(12, 31, 1), L"12°40'"},
        {L"<[(P1|Rt)]>", radians(12, 38, 59), L"12°30'"},
        {L"<[(P1)]>", radians(12, 34, 59), L"12°40'"},
        {L"<[(P1)]>", radians(12, 56, 0), L"13°00'"},
        {L"<[(P2|Ru)]>", radians(12, 59, 1), L"13°00'"},
        {L"<[(P3)]>", radians(12, 34, 56), L"12°35'00\""},
        {L"<[(P3|Rt)]>", radians(12, 34, 56), L"12°34'50\""},
        {L"<[(P4)]>", radians(12, 59, 59.6), L"13°00'00\""},
        {L"<[(P5)]>", radians(12, 59, 59.6), L"12°59'59.6\""},
        {L"<[(P4)]>", radians(359, 59, 59.7), L"360°00'00\""},
        {L"<[(P2)]>", radians(359, 59, 59.7), L"0°00'"},
        {L"<[(P6|Rt)]>", radians(1, 2, 3.456), L"1°02'03.45\""},
        {L"<[(P5|Ru)]>", radians(1, 2, 3.41), L"1°02'03.5\""},
        {L"<[(Fan_dms_d|P5)]>", radians(12, 34, 56.7), L"12.34567"},
        {L"<[(Fan_dms_p|P5)]>", radians(12, 34, 56.7), L"12 34 56.7"},
        {L"<[(Fan_dms_h|P5)]>", radians(12, 34, 56.7), L"12-34-56.7"},
        {L"<[(Fan_dms_a|P5)]>", radians(12, 34, 56.7), L"12d34'56.7\""},
        {L"<[(Fan_d|P5)]>", radians(12, 34, 56.7), L"12.58242"},
        {L"<[(Fan_dms_d|P0)]>", radians(12, 42, 0), L"13"},
        {L"<[(Fan_dms_d|P2)]>", radians(12, 5, 0), L"12.05"},
        {L"<[(Fan_dms_d|P5|Ac)]>", radians(12, 34, 56.7), L"12,34567"},
        {L"<[(Oa_d)]>", radians(12, 34, 56.7), L"12"},
        {L"<[(Oa_m)]>", radians(12, 34, 56.7), L"35"},
        {L"<[(P0|Oa_m)]>", radians(12, 34, 56.7), L"13°"},
        {L"<[(P5|Oa_s)]>", radians(12, 34, 56.7), L"56.7"},
        {L"<[(P2|Oa_s)]>", radians(12, 34, 56.7), L"12°35'"},
        {L"<[(P0)]>", -0.0001, L"-0°"},
        {L"<[(P0|Sb)]>", -0.0001, L"(0°)"},
        {L"<[(Sa)]>", radians(1, 0, 0), L"+1°00'"},
        {L"<[(Sd)]>", -radians(1, 0, 0), L"1°00'"},
        {L"<[(Uan_rad)]>", 0.5, L"0.50"},
        {L"<[(Uan_grad|P1)]>", kPi / 2, L"100.0"},
        {L"<[(P2)]>", -1e20, L"."},
    };
    for (const ShowCase& c : cases) {
        TqStValueAngle value(c.format);
        EXPECT_EQ(value.valueString(c.value), CString(c.text)) << c.format;
    }
}

// The expected angle is given in degrees and turned into radians in the loop. It is ignored where
// result is 0.
struct ReadCase {
    const wchar_t* format;
    const wchar_t* text;
    int result;
    double degrees;
};

TEST_F(AngleValue, TypedTextsReadBackInTheirForm) {
    // Digits after the degrees fill places from the left, so 12°3' means 30 minutes. In the
    // default form 12.5 is therefore 12°50' and 12.3015 is 12°30'15", while Fan_d reads the same
    // 12.5 as decimal degrees. Seconds are read even when the precision is too low to show them,
    // and a text without digits such as - fails.
    const ReadCase cases[] = {
        {L"<[(P2)]>", L"12°", 1, 12},
        {L"<[(P2)]>", L"-12°30'", 1, -12.5},
        {L"<[(Sb)]>", L"(12°30')", 1, -12.5},
        {L"<[(P2)]>", L"12°3'", 1, 12.5},
        {L"<[(P2)]>", L"12°34'56.7\"", 1, 12 + 34 / 60.0 + 56.7 / 3600},
        {L"<[(P2)]>", L"12°34'5x", 0, 0},
        {L"<[(P2)]>", L"12.5", 1, 12 + 50 / 60.0},
        {L"<[(P2)]>", L"12.3015", 1, 12 + 30 / 60.0 + 15 / 3600.0},
        {L"<[(P2)]>", L"12", 1, 12},
        {L"<[(P2)]>", L"", 0, 0},
        {L"<[(P2)]>", L"-", 0, 0},
        {L"<[(P2)]>", L"(г)", 0, 0},
        {L"<[(Fan_dms_d|Ac)]>", L"12,34567", 1, 12 + 34 / 60.0 + 56.7 / 3600},
        {L"<[(Fan_dms_p)]>", L"12 34 56.7", 1, 12 + 34 / 60.0 + 56.7 / 3600},
        {L"<[(Fan_dms_h)]>", L"-12-30", 1, -12.5},
        {L"<[(Fan_dms_a)]>", L"12d30'", 1, 12.5},
        {L"<[(Fan_d)]>", L"12.5(г)", 1, 12.5},
        {L"<[(Fan_d)]>", L"12.5", 1, 12.5},
        {L"<[(Uan_grad)]>", L"100(грд)", 1, 90},
    };
    for (const ReadCase& c : cases) {
        TqStValueAngle value(c.format);
        // No case yields 99, so finding it afterwards proves that a refused text leaves the output
        // alone.
        double read = 99;
        ASSERT_EQ(value.promptToValue(c.text, read), c.result) << c.format << " " << c.text;
        if (c.result)
            EXPECT_NEAR(read, c.degrees * kPi / 180, 1e-12) << c.text;
        else
            EXPECT_EQ(read, 99);
    }
    double unset = 0;
    // A single point stands for the unset value -1e20, the same text that valueString gives for
    // it.
    EXPECT_EQ(TqStValueAngle().promptToValue(L".", unset), 1);
    EXPECT_EQ(unset, -1e20);
}

TEST_F(AngleValue, PromptsCarryTheUnitTextOutsideTheDegreeForms) {
    TqStValueAngle radiansValue(L"<[(Uan_rad)]>");
    // Radians, grads and decimal degrees look alike as plain numbers, so the prompt adds the unit
    // text. The degree, minute and second form needs none, and reading accepts the added text
    // again.
    EXPECT_EQ(radiansValue.valueToPrompt(0.5), CString(L"0.50(р)"));
    double read = 0;
    ASSERT_EQ(radiansValue.promptToValue(L"0.50(р)", read), 1);
    EXPECT_EQ(read, 0.5);
    EXPECT_EQ(TqStValueAngle(L"<[(Fan_d)]>").valueToPrompt(kPi / 4), CString(L"45.00(г)"));
    EXPECT_EQ(TqStValueAngle().valueToPrompt(kPi / 4), CString(L"45°00'"));
    EXPECT_EQ(TqStValueAngle(L"<[(Uan_grad)]>").valueToPrompt(kPi / 4), CString(L"50.00(грд)"));
    EXPECT_EQ(TqStValueAngle().valueToPrompt(-1e20), CString(L"."));
}

TEST_F(AngleValue, ShownDegreeFormsReadBackToTheShownAngle) {
    // These formats all use degrees, minutes and seconds, where the prompt and the shown text
    // agree. A format with a unit suffix in its prompt would fail the last comparison below.
    for (const wchar_t* format :
         {L"<[(P5)]>", L"<[(Fan_dms_d|P5)]>", L"<[(Fan_dms_p|P5)]>", L"<[(Fan_dms_h|P4)]>",
          L"<[(Fan_dms_a|P5|Sb|Ac)]>", L"<[(P2)]>"}) {
        TqStValueAngle value(format);
        for (double x : {radians(12, 34, 56.7), -radians(101, 2, 3.4), radians(0, 5, 0)}) {
            double read = 0;
            const CString text = value.valueToPrompt(x);
            ASSERT_EQ(value.promptToValue(text, read), 1) << format << " " << text;
            // Texts are compared because display rounds: at P2, 12°34'56.7" is shown as 12°35',
            // and reading that cannot restore the lost seconds.
            EXPECT_EQ(value.valueString(read), text) << format;
        }
    }
}

TEST_F(AngleValue, FormatStringsTakeUnitAndForm) {
    EXPECT_EQ(TqStValueAngle::formatStringDefault(),
              CString(L"<[(Uan_deg|Fan_dms_s|P2|Rn|Sn|Ap|En|Of)]>"));
    TqStValueAngle value;
    // Items may come in any order, but the unit is written first and the form second, with the
    // unnamed groups filled in from their current settings.
    ASSERT_EQ(value.setFormatString(L"<[A(Fan_dms_h|Uan_grad|P4)]>"), 1);
    EXPECT_EQ(value.formatString(), CString(L"<[A(Uan_grad|Fan_dms_h|P4|Rn|Sn|Ap|En|Of)]>"));
    EXPECT_EQ(value.setFormatString(L"<[A(Mms_b)]>"), 0);
    EXPECT_EQ(value.setFormatString(L"<[A(Fgr_pm)]>"), 0);
    EXPECT_EQ(value.unit(), TqSt::kAngleGrad);
    EXPECT_EQ(value.valueString(COleVariant(L"x")), CString(L"**ERROR**"));
    std::unique_ptr<TqStValue> copy(value.clone());
    EXPECT_EQ(copy->formatString(), value.formatString());
    EXPECT_EQ(copy->valueType(), TqSt::kValueAngle);
}

using AngleFunctions = tqstylestest::StyleTolerance;

TEST_F(AngleFunctions, TheSignTravelsOnTheDegrees) {
    double r = 0;
    // The minus on the degrees applies to the whole angle, giving -12.5 and not -11.5 degrees.
    tqstDgrMntSndToRadians(-12, 30, 0, r);
    EXPECT_NEAR(r, -12.5 * kPi / 180, 1e-15);
    tqstDgrMntSndToRadians(0, 30, 0, r);
    EXPECT_NEAR(r, 0.5 * kPi / 180, 1e-15);
    tqstDgrMntSndToRadians(12, 5, 7.5, r);
    EXPECT_NEAR(r, radians(12, 5, 7.5), 1e-15);
    int d = 9, m = 9;
    double s = 9;
    // An int zero cannot carry a minus, so -0.5 degrees splits into 0, 30, 0. A caller who needs
    // the sign must take it from the radians.
    tqstRadiansToDgrMntSnd(-0.5 * kPi / 180, d, m, s);
    EXPECT_EQ(d, 0);
    EXPECT_EQ(m, 30);
    // Compared exactly: rounding noise in the radians must not come out as 29 minutes and 59.999
    // seconds.
    EXPECT_EQ(s, 0);
    tqstRadiansToDgrMntSnd(12.5 * kPi / 180, d, m, s);
    EXPECT_EQ(d, 12);
    EXPECT_EQ(m, 30);
    EXPECT_EQ(s, 0);
    tqstRadiansToDgrMntSnd(-radians(101, 2, 3.25), d, m, s);
    EXPECT_EQ(d, -101);
    EXPECT_EQ(m, 2);
    EXPECT_NEAR(s, 3.25, 1e-9);
    // Every split adds up to the angle again.
    for (double deg = 0; deg < 360; deg += 7.123456) {
        tqstRadiansToDgrMntSnd(deg * kPi / 180, d, m, s);
        EXPECT_LT(m, 60);
        EXPECT_LT(s, 60);
        // This sum holds only for angles that are not negative, since the minus would sit on d
        // alone.
        EXPECT_NEAR(d + m / 60.0 + s / 3600.0, deg, 1e-9);
    }
}

TEST_F(AngleFunctions, DirectionsBecomeAzimuthsInTheWorld) {
    // With base π/2 and a last argument of true, the results follow base minus direction: π gives
    // -π/2, raised to 3π/2. With false and base 0, the direction -1 is just raised by a full turn.
    EXPECT_NEAR(tqgeDirectionToAzimuth(0, false, kPi / 2, true), kPi / 2, 1e-15);
    EXPECT_NEAR(tqgeDirectionToAzimuth(kPi, false, kPi / 2, true), 3 * kPi / 2, 1e-15);
    EXPECT_NEAR(tqgeDirectionToAzimuth(-kPi / 2, false, kPi / 2, true), kPi, 1e-15);
    EXPECT_NEAR(tqgeDirectionToAzimuth(kPi / 2, false, kPi / 2, true), 0, 1e-15);
    EXPECT_NEAR(tqgeDirectionToAzimuth(-1, false, 0, false), 2 * kPi - 1, 1e-15);
    for (double a = -7; a < 7; a += 0.37) {
        const double azimuth = tqgeDirectionToAzimuth(a, false, kPi / 2, true);
        EXPECT_GE(azimuth, 0);
        EXPECT_LT(azimuth, 2 * kPi);
        const double back = tqgeAzimuthToDirection(azimuth, false, kPi / 2, true);
        // The way back may differ from a by full turns. std::remainder takes the nearest multiple
        // of 2π, so such a difference comes out close to 0 on either side.
        EXPECT_NEAR(std::remainder(back - a, 2 * kPi), 0, 1e-12);
    }
    // A remainder a hair below zero does not come out as 2π.
    EXPECT_LT(tqgeDirectionToAzimuth(kPi / 2 + 1e-17, false, kPi / 2, true), 2 * kPi);
    // In double arithmetic -1e-300 plus 2π is exactly 2π, so the upper bound has to be kept after
    // the raise as well.
    EXPECT_LT(tqgeDirectionToAzimuth(-1e-300, false, 0, false), 2 * kPi);
}

TEST_F(AngleFunctions, BearingsNameTheirQuadrant) {
    struct Case {
        double azimuth;
        // Each azimuth lies 30 degrees from the north-south line, so all share the bearing π/6:
        // 150 gives 180 - 150 and 330 gives 360 - 330. Angles outside one turn are brought in
        // first, -30 as 330 and 390 as 30.
        const wchar_t* quadrant;
    } cases[] = {{30, L"СВ"}, {150, L"ЮВ"}, {210, L"ЮЗ"}, {330, L"СЗ"}, {-30, L"СЗ"}, {390, L"СВ"}};
    for (const Case& c : cases) {
        double bearing = 0;
        CString quadrant;
        tqgeAzimuthToBearing(c.azimuth * kPi / 180, bearing, quadrant);
        EXPECT_EQ(quadrant, CString(c.quadrant)) << c.azimuth;
        EXPECT_NEAR(bearing, kPi / 6, 1e-12) << c.azimuth;
    }
    // Starts at 1 so that the 0 expected for north must have been written.
    double bearing = 1;
    CString quadrant;
    tqgeAzimuthToBearing(0, bearing, quadrant);
    EXPECT_EQ(quadrant, CString(L"СВ"));
    EXPECT_EQ(bearing, 0);
    // Due east counts to the south-eastern quadrant, so a quadrant includes its lower limit and
    // not its upper one.
    tqgeAzimuthToBearing(kPi / 2, bearing, quadrant);
    EXPECT_EQ(quadrant, CString(L"ЮВ"));
    // A hair below a full turn, raised onto 2π, is north.
    tqgeAzimuthToBearing(-1e-300, bearing, quadrant);
    EXPECT_EQ(quadrant, CString(L"СВ"));
    EXPECT_EQ(bearing, 0);
}

}  // namespace
