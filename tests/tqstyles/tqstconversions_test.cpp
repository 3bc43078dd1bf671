/*
 * Fixes the text forms of numbers, flags and variants, and the reading of numbers from text. The
 * readers return 1 or 0 and hand the number over through a reference, which a failed read leaves
 * alone. A lone dot stands for the unset number in both directions. A variant is shown according
 * to its own type, and a format passed with it counts only if it suits that type.
 */
#include "tqstyles/tqstconversions.h"

#include "com/safearray.h"
#include "tqstvaluetesting.h"
#include "tqstyles/tqstvaluedouble.h"
#include "tqstyles/tqstvalueinteger.h"
#include "tqstyles/tqstvaluestring.h"

namespace {

using Conversions = tqstylestest::StyleTolerance;

TEST_F(Conversions, TextsReadIntoNumbersWithTheUnsetText) {
    double d = 7;
    EXPECT_EQ(tqstStringToDouble(L".", d), 1);
    EXPECT_EQ(d, -1e20);
    EXPECT_EQ(tqstStringToDouble(L"2.5", d), 1);
    EXPECT_EQ(d, 2.5);
    EXPECT_EQ(tqstStringToDouble(L"abc", d), 0);
    EXPECT_EQ(d, 2.5);
    // Blanks around the dot make the text unreadable: only the bare dot means unset.
    EXPECT_EQ(tqstStringToDouble(L" . ", d), 0);
    int n = 7;
    EXPECT_EQ(tqstStringToInteger(L".", n), 1);
    // Written as a difference because 2147483648 does not fit an int, so the smallest int can't be
    // written as one literal.
    EXPECT_EQ(n, -2147483647 - 1);
    EXPECT_EQ(tqstStringToInteger(L"-12", n), 1);
    EXPECT_EQ(n, -12);
    // A fraction is refused, not cut to 1, and n keeps -12.
    EXPECT_EQ(tqstStringToInteger(L"1.5", n), 0);
    EXPECT_EQ(n, -12);
}

TEST_F(Conversions, IntegersAreFilledBehindTheSign) {
    EXPECT_EQ(tqstIntegerToString(7, 3, L'0'), CString(L"007"));
    // The width counts digits without the sign, so -7 takes four characters. A longer number is
    // never cut, and the unset number below stays a dot without fill.
    EXPECT_EQ(tqstIntegerToString(-7, 3, L'0'), CString(L"-007"));
    EXPECT_EQ(tqstIntegerToString(-2147483647 - 1, 3, L'0'), CString(L"."));
    EXPECT_EQ(tqstIntegerToString(1234, 2, L'0'), CString(L"1234"));
    EXPECT_EQ(tqstIntegerToString(5, 0, L'0'), CString(L"5"));
    EXPECT_EQ(tqstIntegerToString(5, 3, L' '), CString(L"  5"));
}

// The width is the least number of digits before the decimal point: 5.5 with precision 2 and width
// 3 becomes 005.50.
struct DoubleCase {
    double value;
    int precision;
    int width;
    const wchar_t* text;
};

TEST_F(Conversions, NumbersRoundHalfAwayFromZero) {
    // The double nearest to 1.005 lies slightly below it, so rounding the stored value exactly
    // would give 1.00; the expected text follows the decimal number as written.
    const DoubleCase cases[] = {
        {2.345, 2, 0, L"2.35"}, {-2.345, 2, 0, L"-2.35"},  {0.125, 2, 0, L"0.13"},
        {3, 0, 0, L"3"},        {-1e20, 2, 0, L"."},       {5.5, 2, 3, L"005.50"},
        {-0.5, 1, 2, L"-00.5"}, {1.005, 2, 0, L"1.01"},    {2.5, 0, 0, L"3"},
        {-2.5, 0, 0, L"-3"},    {1234.5, 1, 2, L"1234.5"}, {0.0, 2, 0, L"0.00"},
    };
    for (const DoubleCase& c : cases) {
        EXPECT_EQ(tqstDoubleToString(c.value, c.precision, c.width, L'0'), CString(c.text))
            << c.value << " " << c.precision;
    }
}

TEST_F(Conversions, FlagsAreRussianWords) {
    EXPECT_EQ(tqstBooleanToString(1), CString(L"Да"));
    EXPECT_EQ(tqstBooleanToString(-3), CString(L"Да"));
    EXPECT_EQ(tqstBooleanToString(0), CString(L"Нет"));
}

TEST_F(Conversions, VariantsShowByTheirType) {
    TqStValueInteger integerFormat(L"<[(Sa)]>");
    TqStValueString textFormat(L"<[(Cu)]>");
    TqStValueDouble doubleFormat(L"<[(P1)]>");
    EXPECT_EQ(tqstVariantToString(COleVariant(1.5), nullptr), CString(L"1.50"));
    // An integer format does not suit a real number, which then gets the same two decimals as
    // without a format.
    EXPECT_EQ(tqstVariantToString(COleVariant(1.5), &integerFormat), CString(L"1.50"));
    EXPECT_EQ(tqstVariantToString(COleVariant(1.25), &doubleFormat), CString(L"1.3"));
    EXPECT_EQ(tqstVariantToString(COleVariant(1.5f), nullptr), CString(L"1.50"));
    EXPECT_EQ(tqstVariantToString(COleVariant(5), &integerFormat), CString(L"+5"));
    EXPECT_EQ(tqstVariantToString(COleVariant(static_cast<short>(5)), &integerFormat),
              CString(L"+5"));
    EXPECT_EQ(tqstVariantToString(COleVariant(5), nullptr), CString(L"5"));
    EXPECT_EQ(tqstVariantToString(COleVariant(L"abc"), &textFormat), CString(L"ABC"));
    EXPECT_EQ(tqstVariantToString(COleVariant(L"abc"), &doubleFormat), CString(L"abc"));
    EXPECT_EQ(tqstVariantToString(COleVariant(static_cast<BYTE>(10)), nullptr), CString(L"0x0A"));
    EXPECT_EQ(tqstVariantToString(COleVariant(), nullptr), CString());
    // The type is given explicitly because a short alone would make an integer variant. Flags in
    // variants show as TRUE and FALSE, not as the words of tqstBooleanToString.
    COleVariant flag(static_cast<short>(VARIANT_TRUE), VT_BOOL);
    EXPECT_EQ(tqstVariantToString(flag, nullptr), CString(L"TRUE"));
    COleVariant noFlag(static_cast<short>(VARIANT_FALSE), VT_BOOL);
    EXPECT_EQ(tqstVariantToString(noFlag, nullptr), CString(L"FALSE"));
}

TEST_F(Conversions, OtherTypesAreNamed) {
    VARIANT v;
    VariantInit(&v);
    // Only the type is set and the value is left unfilled, so the name has to come from the type
    // alone, without following any pointer.
    v.vt = VT_ARRAY | VT_I4;
    EXPECT_EQ(tqstVariantToString(v, nullptr), CString(L"Array of VT_I4"));
    v.vt = VT_BYREF | VT_BSTR;
    EXPECT_EQ(tqstVariantToString(v, nullptr), CString(L"Pointer to VT_BSTR"));
    v.vt = VT_ARRAY | VT_BYREF | VT_R8;
    EXPECT_EQ(tqstVariantToString(v, nullptr), CString(L"Array of Pointer to VT_R8"));
    v.vt = VT_I8;
    EXPECT_EQ(tqstVariantToString(v, nullptr), CString(L"VT_I8"));
    v.vt = VT_UNKNOWN;
    EXPECT_EQ(tqstVariantToString(v, nullptr), CString(L"VT_UNKNOWN"));
    // This type gets an empty text and not its name.
    v.vt = VT_DECIMAL;
    EXPECT_EQ(tqstVariantToString(v, nullptr), CString());
}

TEST_F(Conversions, DatesAndCurrenciesUseThePlatformsForms) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_DATE;
    v.date = 45000;  // 2023-03-15
    // The form is month, day and two-digit year.
    EXPECT_EQ(tqstVariantToString(v, nullptr), CString(L"03 15 23"));
    // A billion days lies far beyond the year 9999, where the platform's dates end.
    v.date = 1e9;
    EXPECT_EQ(tqstVariantToString(v, nullptr), CString(L"Invalid DateTime"));
    v.vt = VT_CY;
    // A currency is stored as an integer scaled by 10000: 125000 / 10000 = 12.5.
    v.cyVal.int64 = 125000;
    EXPECT_EQ(tqstVariantToString(v, nullptr), CString(L"12.5"));
}

}  // namespace
