/*
 * Checks the value kinds that carry a unit: distance, elevation, area, volume, mass, time and
 * paper size. Numbers are held in a base unit (metres, kilograms, hours and so on), converted to
 * the chosen unit for display, and given the unit's text only in a prompt. Reading a prompt goes
 * the other way: the unit text is removed, the number parsed, and the result converted back to the
 * base unit.
 */
#include <cmath>
#include <memory>

#include "tqstvaluetesting.h"
#include "tqstyles/tqstvaluearea.h"
#include "tqstyles/tqstvaluedistance.h"
#include "tqstyles/tqstvalueelevation.h"
#include "tqstyles/tqstvaluemass.h"
#include "tqstyles/tqstvaluepaper.h"
#include "tqstyles/tqstvaluetime.h"
#include "tqstyles/tqstvaluevolume.h"

namespace {

using MeasuredValue = tqstylestest::StyleTolerance;

// The shared pointer to the common base lets one table mix kinds; text is the bare number and
// prompt is the same number with its unit text.
struct ShowCaseValuemeasured {
    std::shared_ptr<TqStValueDouble> value;
    double number;
    const wchar_t* text;
    const wchar_t* prompt;
};

// Builds a value of kind T from a format string and returns it as the common base, so calls made
// through the table reach the overrides of T.
template <class T>
std::shared_ptr<TqStValueDouble> make(const wchar_t* format) {
    return std::make_shared<T>(format);
}

TEST_F(MeasuredValue, NumbersShowInTheUnitWithItsText) {
    const ShowCaseValuemeasured cases[] = {
        {make<TqStValueDistance>(L"<[(P2)]>"), 12.3456, L"12.35", L"12.35м"},
        {make<TqStValueDistance>(L"<[(P2)]>"), -1e20, L".", L"."},
        {make<TqStValueDistance>(L"<[(Uds_mm|P0)]>"), 1.5, L"1500", L"1500мм"},
        {make<TqStValueDistance>(L"<[(Uds_cm)]>"), 1.5, L"150.00", L"150.00см"},
        {make<TqStValueDistance>(L"<[(Uds_dm)]>"), 1.5, L"15.00", L"15.00дм"},
        {make<TqStValueDistance>(L"<[(Uds_km|P3)]>"), 1234.5, L"1.235", L"1.235км"},
        {make<TqStValueDistance>(L"<[(Uds_mile)]>"), 1609, L"1.00", L"1.00миля"},
        {make<TqStValueDistance>(L"<[(Uds_in|P2)]>"), 1.5, L"59.06", L"59.06дюйм"},
        {make<TqStValueDistance>(L"<[(Uds_ft|P4)]>"), 0.3048, L"1.0000", L"1.0000фут"},
        {make<TqStValueDistance>(L"<[(Uds_yd|P4)]>"), 0.9144, L"1.0000", L"1.0000ярд"},
        {make<TqStValueDistance>(L"<[(Uds_km|Sb)]>"), -1500, L"(1.50)", L"(1.50)км"},
        {make<TqStValueElevation>(L"<[(Uds_cm|P0)]>"), 1.25, L"125", L"125см"},
        {make<TqStValueArea>(L"<[(Usq_hect)]>"), 10000, L"1.00", L"1.00га"},
        {make<TqStValueArea>(L"<[(Usq_acre)]>"), 4045.1265625, L"1.00", L"1.00акр"},
        {make<TqStValueArea>(L"<[(Usq_m)]>"), 2.5, L"2.50", L"2.50кв. м"},
        {make<TqStValueArea>(L"<[(Usq_km|P3)]>"), 2500000, L"2.500", L"2.500кв. км"},
        {make<TqStValueArea>(L"<[(Usq_ft|P3)]>"), 0.09290304, L"1.000", L"1.000кв. фут"},
        {make<TqStValueArea>(L"<[(Usq_mile)]>"), 1609.0 * 1609.0, L"1.00", L"1.00кв. миля"},
        {make<TqStValueVolume>(L"<[(Ucb_in|P0)]>"), 0.001, L"61", L"61куб. дюйм"},
        {make<TqStValueVolume>(L"<[(Ucb_ft|P3)]>"), 0.028316846592, L"1.000", L"1.000куб. фут"},
        {make<TqStValueMass>(L"<[(P2)]>"), 1500, L"1500.00", L"1500.00кг"},
        {make<TqStValueMass>(L"<[(Ut)]>"), 1500, L"1.50", L"1.50т"},
        {make<TqStValueMass>(L"<[(Uhw)]>"), 1500, L"15.00", L"15.00ц"},
        {make<TqStValueMass>(L"<[(Ug|P0)]>"), 1.5, L"1500", L"1500г"},
        {make<TqStValueTime>(L"<[(Um)]>"), 0.5, L"30.00", L"30.00м"},
        {make<TqStValueTime>(L"<[(Uy)]>"), 8760, L"1.00", L"1.00г"},
        {make<TqStValueTime>(L"<[(Ud)]>"), 36, L"1.50", L"1.50д"},
        {make<TqStValueTime>(L"<[(Us|P0)]>"), 0.5, L"1800", L"1800с"},
        {make<TqStValuePaper>(L"<[(P2)]>"), 5, L"5.00", L"5.00мм"},
    };
    for (const ShowCaseValuemeasured& c : cases) {
        EXPECT_EQ(c.value->valueString(c.number), CString(c.text)) << c.value->formatString();
        EXPECT_EQ(c.value->valueToPrompt(c.number), CString(c.prompt)) << c.value->formatString();
        // The prompt reads back to the number as shown.
        double read = 0;
        ASSERT_EQ(c.value->promptToValue(c.prompt, read), 1) << c.prompt;
        double shown = 0;
        // The qualified call bypasses the override and parses the bare number without converting
        // units, so shown stays in the display unit. For 1234.5 m in kilometres shown is 1.235 and
        // read must be 1235, not 1234.5: a prompt gives back what was displayed, after rounding.
        ASSERT_EQ(c.value->TqStValueDouble::promptToValue(c.text, shown), 1);
        // The number -1e20 shows as a point without a unit and is not scaled, so it has to come
        // back exactly and is kept out of the conversion checks.
        if (c.number != -1e20) {
            EXPECT_NEAR(read, c.value->unitsToValue(shown), 1e-9 * std::max(1.0, std::fabs(read)));
            EXPECT_NEAR(c.value->unitsToValue(c.value->valueToUnits(c.number)), c.number,
                        1e-12 * std::max(1.0, std::fabs(c.number)));
        } else {
            EXPECT_EQ(read, -1e20);
        }
    }
}

TEST_F(MeasuredValue, OnlyTheCurrentUnitTextIsRemoved) {
    TqStValueDistance metres;
    double read = 7;
    // Removing the metre text м from 1.5км leaves 1.5к, which is not a number, so the prompt is
    // refused and read keeps its value.
    EXPECT_EQ(metres.promptToValue(L"1.5км", read), 0);
    EXPECT_EQ(read, 7);
    EXPECT_EQ(metres.promptToValue(L"1.5к", read), 0);
    // The unit set in the format decides the scale: under metres these digits read as 1500, and
    // under millimetres below as 1.5.
    EXPECT_EQ(metres.promptToValue(L"1500мм", read), 1);
    EXPECT_EQ(read, 1500);
    TqStValueDistance millimetres(L"<[(Uds_mm|P0)]>");
    EXPECT_EQ(millimetres.promptToValue(L"1500мм", read), 1);
    EXPECT_DOUBLE_EQ(read, 1.5);
    // The text м stands for minutes here, and 30 minutes are 0.5 in the base unit of hours.
    TqStValueTime minutes(L"<[(Um)]>");
    EXPECT_EQ(minutes.promptToValue(L"30.00м", read), 1);
    EXPECT_DOUBLE_EQ(read, 0.5);
    TqStValuePaper paper;
    EXPECT_EQ(paper.promptToValue(L"5.00мм", read), 1);
    EXPECT_EQ(read, 5);
    EXPECT_EQ(paper.promptToValue(L"5.00", read), 1);
    EXPECT_EQ(read, 5);
    EXPECT_EQ(paper.promptToValue(L".", read), 1);
    EXPECT_EQ(read, -1e20);
    // The brackets mean minus and the comma is the decimal sign, so 1.5 tonnes become -1500 kg.
    TqStValueMass bracketed(L"<[(Ut|Sb|Ac)]>");
    EXPECT_EQ(bracketed.promptToValue(L"(1,5)т", read), 1);
    EXPECT_DOUBLE_EQ(read, -1500);
}

TEST_F(MeasuredValue, ACodeOutsideTheTableIsTheBaseUnitWithoutText) {
    TqStValueDistance odd;
    odd.setUnit(static_cast<TqSt::DistanceUnitType>(42));
    EXPECT_EQ(odd.valueString(2.5), CString(L"2.50"));
    EXPECT_EQ(odd.valueToPrompt(2.5), CString(L"2.50"));
    // No item names code 42, so the unit is written as a bare U.
    EXPECT_EQ(odd.formatString(), CString(L"<[(U|P2|Rn|Sn|Ap|En|Of)]>"));
    double read = 0;
    EXPECT_EQ(odd.promptToValue(L"2.5", read), 1);
    EXPECT_EQ(read, 2.5);
}

TEST_F(MeasuredValue, ACloneKeepsKindUnitAndSettings) {
    TqStValueElevation elevation(L"<[H(Uds_cm|P1)]>");
    std::unique_ptr<TqStValue> copy(elevation.clone());
    EXPECT_EQ(copy->valueType(), TqSt::kValueElevation);
    EXPECT_EQ(copy->formatString(), CString(L"<[H(Uds_cm|P1|Rn|Sn|Ap|En|Of)]>"));
    EXPECT_EQ(copy->valueString(COleVariant(1.25)), CString(L"125.0"));
    // A variant that holds no number gives the error text instead of a number.
    EXPECT_EQ(copy->valueString(COleVariant(L"x")), CString(L"**ERROR**"));
}

}  // namespace
