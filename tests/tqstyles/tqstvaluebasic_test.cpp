/*
 * Checks the texts that integer, string and floating-point values produce from their settings, and
 * how typed numbers are read back. Most tests walk a table of format, input and expected text,
 * building a new value for each row so that no setting carries over. Others feed variants of
 * different types, or codes set directly that have no meaning for the kind. Three results recur: a
 * point for the unset value, **ERROR** for input the kind cannot format, and an empty text for an
 * unknown code.
 */
#include "tqstvaluetesting.h"
#include "tqstyles/tqstvaluedouble.h"
#include "tqstyles/tqstvalueinteger.h"
#include "tqstyles/tqstvaluestring.h"

namespace {

using IntegerValue = tqstylestest::StyleTolerance;
using TextValue = tqstylestest::StyleTolerance;
using DoubleValue = tqstylestest::StyleTolerance;

struct IntegerCase {
    const wchar_t* format;
    int value;
    const wchar_t* text;
};

TEST_F(IntegerValue, SignCodesShapeTheText) {
    // Sb brackets negative numbers only, and Sa leaves zero without a plus, unlike the
    // floating-point kind, which shows +0.00. The smallest int is the unset integer and shows as a
    // point. It is written as a difference because 2147483648 does not fit an int.
    const IntegerCase cases[] = {
        {L"<[(Sn)]>", -5, L"-5"}, {L"<[(Sb)]>", -5, L"(5)"}, {L"<[(Sb)]>", 5, L"5"},
        {L"<[(Sa)]>", 5, L"+5"},  {L"<[(Sa)]>", 0, L"0"},    {L"<[(Sa)]>", -5, L"-5"},
        {L"<[(Sd)]>", -5, L"5"},  {L"<[(Ss_b)]>", -5, L""},  {L"<[(Sn)]>", -2147483647 - 1, L"."},
    };
    for (const IntegerCase& c : cases) {
        TqStValueInteger value(c.format);
        EXPECT_EQ(value.valueString(c.value), CString(c.text)) << c.format << " " << c.value;
    }
    TqStValueInteger odd;
    odd.setSign(static_cast<TqSt::SignType>(9));
    EXPECT_EQ(odd.valueString(3), CString());
}

TEST_F(IntegerValue, VariantsAreReadByTheirType) {
    TqStValueInteger value(L"<[(Sa)]>");
    EXPECT_EQ(value.valueString(COleVariant(7)), CString(L"+7"));
    EXPECT_EQ(value.valueString(COleVariant(static_cast<short>(7))), CString(L"+7"));
    // A text variant is converted to a number first, so 12 gets its plus and abc fails.
    EXPECT_EQ(value.valueString(COleVariant(L"12")), CString(L"+12"));
    EXPECT_EQ(value.valueString(COleVariant(L"abc")), CString(L"**ERROR**"));
    EXPECT_EQ(value.valueString(COleVariant()), CString(L"**ERROR**"));
    // Numbers and texts the kind does not format.
    EXPECT_EQ(value.valueString(1.5), CString(L"**ERROR**"));
    EXPECT_EQ(value.valueString(CString(L"x")), CString(L"**ERROR**"));
    // The unset double is recognised here too, although other doubles such as 1.5 are refused.
    EXPECT_EQ(value.valueString(-1e20), CString(L"."));
}

struct TextCase {
    TqSt::CapitalizationType code;
    const wchar_t* value;
    const wchar_t* text;
};

TEST_F(TextValue, CapitalisationCodesShapeTheText) {
    // Title case raises the first letter of each word and leaves the rest, so mIXed becomes MIXed;
    // double blanks are kept. Cyrillic letters must change as well. Code 4 is unknown and gives an
    // empty text.
    const TextCase cases[] = {
        {TqSt::kCapitalizationAsWritten, L"mIXed", L"mIXed"},
        {TqSt::kCapitalizationTitle, L"the  big road", L"The  Big Road"},
        {TqSt::kCapitalizationTitle, L"mIXed", L"MIXed"},
        {TqSt::kCapitalizationUpper, L"abc", L"ABC"},
        {TqSt::kCapitalizationLower, L"AbC", L"abc"},
        {TqSt::kCapitalizationUpper, L"дорога", L"ДОРОГА"},
        {TqSt::kCapitalizationTitle, L"новая дорога", L"Новая Дорога"},
        {static_cast<TqSt::CapitalizationType>(4), L"abc", L""},
    };
    for (const TextCase& c : cases) {
        TqStValueString value;
        // The code is set directly because the table includes one outside the known values.
        value.setCapitalization(c.code);
        EXPECT_EQ(value.valueString(CString(c.value)), CString(c.text)) << c.value;
    }
}

TEST_F(TextValue, VariantsAreTurnedIntoText) {
    TqStValueString value(L"<[(Cu)]>");
    EXPECT_EQ(value.valueString(COleVariant(L"abc")), CString(L"ABC"));
    EXPECT_EQ(value.valueString(COleVariant(12)), CString(L"12"));
    EXPECT_EQ(value.valueString(COleVariant()), CString(L"**ERROR**"));
    // A plain int is refused, while the same kind of number inside a variant is turned into text
    // above.
    EXPECT_EQ(value.valueString(5), CString(L"**ERROR**"));
}

struct DoubleCase {
    const wchar_t* format;
    double value;
    const wchar_t* text;
};

// Nearest rounding needs some tolerance: 1.005 is stored slightly below its decimal value, yet has
// to show as 1.01. Ru moves away from zero, so -1.231 becomes -1.24, but 1.230 must stay 1.23. Rs
// sends a half to the even digit: 2.5 gives 2 and 3.5 gives 4.
TEST_F(DoubleValue, DisplayFollowsTheSixSettings) {
    // The sign is chosen after rounding, so -0.001 shows as 0.00, or +0.00 with Sa. Ey drops the
    // decimals if the value itself is whole to within a tiny remainder: 12.000000001 shows 12,
    // while 0.999999999 merely rounds to one and stays 1.00. The output of the decimal character
    // alone loses the sign too.
    const DoubleCase cases[] = {
        {L"<[(P2)]>", 1.005, L"1.01"},
        {L"<[(P2)]>", -1.234, L"-1.23"},
        {L"<[(P2)]>", -0.001, L"0.00"},
        {L"<[(P2)]>", 0.0, L"0.00"},
        {L"<[(P2)]>", -1e20, L"."},
        {L"<[(Sa)]>", 0.0, L"+0.00"},
        {L"<[(Sa)]>", -0.001, L"+0.00"},
        {L"<[(Sa)]>", -2.5, L"-2.50"},
        {L"<[(Sb)]>", -12.5, L"(12.50)"},
        {L"<[(Sd)]>", -12.5, L"12.50"},
        {L"<[(Ac)]>", 12.5, L"12,50"},
        {L"<[(Ol_d)]>", 12.5, L"12"},
        {L"<[(Or_d)]>", 12.5, L"50"},
        {L"<[(Ac|O\u0441_d)]>", 12.5, L","},
        {L"<[(Ac|O\u0441_d)]>", -12.5, L","},
        {L"<[(Ey|Or_d)]>", 12.0, L""},
        {L"<[(Ey)]>", 12.0, L"12"},
        {L"<[(Ey)]>", 12.000000001, L"12"},
        {L"<[(Ey)]>", 0.0, L"0"},
        {L"<[(Ey)]>", 0.5, L"0.50"},
        {L"<[(Ey)]>", 0.999999999, L"1.00"},
        {L"<[(Ru)]>", 1.231, L"1.24"},
        {L"<[(Ru)]>", 1.230, L"1.23"},
        {L"<[(Ru)]>", -1.231, L"-1.24"},
        {L"<[(Rt)]>", 1.239, L"1.23"},
        {L"<[(P0|Rt)]>", 7.9, L"7"},
        {L"<[(Rs)]>", 2.245, L"2.24"},
        {L"<[(Rs)]>", 2.255, L"2.26"},
        {L"<[(Rs)]>", 2.2451, L"2.24"},
        {L"<[(P0|Rs)]>", 2.5, L"2"},
        {L"<[(P0|Rs)]>", 3.5, L"4"},
        {L"<[(P0)]>", 2.5, L"3"},
        {L"<[(P8)]>", 1.0 / 3, L"0.33333333"},
    };
    for (const DoubleCase& c : cases) {
        TqStValueDouble value(c.format);
        EXPECT_EQ(value.valueString(c.value), CString(c.text)) << c.format << " " << c.value;
    }
}

TEST_F(DoubleValue, CodesOutsideTheTablesAreHandledQuietly) {
    TqStValueDouble value;
    value.setRounding(static_cast<TqSt::RoundingType>(7));
    EXPECT_EQ(value.valueString(1.5), CString());
    // The settings pile up on one object, so a known rounding must return before the next checks;
    // otherwise the text would stay empty.
    value.setRounding(TqSt::kRoundNearest);
    value.setSign(TqSt::kSignTextAfter);
    // The sign code set above has no form here, so the number appears without its minus. The
    // station output below likewise falls back to the full number.
    EXPECT_EQ(value.valueString(-1.5), CString(L"1.50"));
    value.setOutput(TqSt::kOutputStationNumber);
    EXPECT_EQ(value.valueString(-1.5), CString(L"1.50"));
}

TEST_F(DoubleValue, VariantsAreReadByTheirType) {
    TqStValueDouble value;
    EXPECT_EQ(value.valueString(COleVariant(1.5)), CString(L"1.50"));
    EXPECT_EQ(value.valueString(COleVariant(3)), CString(L"3.00"));
    EXPECT_EQ(value.valueString(COleVariant(L"2.5")), CString(L"2.50"));
    EXPECT_EQ(value.valueString(COleVariant(L"abc")), CString(L"**ERROR**"));
    EXPECT_EQ(value.valueString(COleVariant()), CString(L"**ERROR**"));
    // A plain int fails although an int inside a variant is shown as 3.00.
    EXPECT_EQ(value.valueString(5), CString(L"**ERROR**"));
}

// In rows with result 0, value is 99, the number that read starts with, so one comparison also
// proves that a failure changes nothing.
struct ReadCaseValuebasic {
    const wchar_t* format;
    const wchar_t* text;
    int result;
    double value;
};

TEST_F(DoubleValue, TypedNumbersReadBack) {
    // Brackets mean a minus only under Sb, and a comma is a decimal character only under Ac. The
    // unset point is accepted with or without brackets under Sb, outer blanks are ignored and
    // exponents are read.
    const ReadCaseValuebasic cases[] = {
        {L"<[(Sb)]>", L"(12.5)", 1, -12.5}, {L"<[(Sn)]>", L"(12.5)", 0, 99},
        {L"<[(Ac)]>", L"12,5", 1, 12.5},    {L"<[(Ap)]>", L"12,5", 0, 99},
        {L"<[(Sn)]>", L".", 1, -1e20},      {L"<[(Sb)]>", L"(.)", 1, -1e20},
        {L"<[(Sn)]>", L"abc", 0, 99},       {L"<[(Sn)]>", L" -3.25 ", 1, -3.25},
        {L"<[(Sn)]>", L"1e2", 1, 100},
    };
    for (const ReadCaseValuebasic& c : cases) {
        TqStValueDouble value(c.format);
        double read = 99;
        EXPECT_EQ(value.promptToValue(c.text, read), c.result) << c.text;
        EXPECT_DOUBLE_EQ(read, c.value) << c.text;
    }
}

TEST_F(DoubleValue, PromptsReadBackToTheShownNumber) {
    for (const wchar_t* format : {L"<[(Sb|Ac)]>", L"<[(Sa|P3)]>", L"<[(Sn|P4|Ac)]>"}) {
        TqStValueDouble value(format);
        for (double x : {-12.5, 0.25, 1234.125, -1e20}) {
            double read = 0;
            ASSERT_EQ(value.promptToValue(value.valueToPrompt(x), read), 1) << format << " " << x;
            // The shown texts are compared and not the numbers, because 1234.125 at P2 is prompted
            // as 1234,13 and reads back as that rounded value.
            EXPECT_EQ(value.valueString(read), value.valueString(x)) << format;
        }
    }
}

}  // namespace
