/*
 * Pins down conversions between numbers and texts, rounding, comparing, sorting and searching, tab
 * expansion and the breaking of a text into lines. Two text-to-double parsers are set against each
 * other: a lenient one that takes a lone sign as zero but no exponent, and a strict one that takes
 * exponents but needs digits. Most tests run tables of cases or single calls, and outputs are
 * often preset to a marker value to show whether a refusal writes to them. The line breaking test
 * needs a document and measures a real text entity first.
 */
#include "tqutilities/tqutnumbers.h"

#include <clocale>
#include <cmath>
#include <string>

#include "headless/scriptedsession.h"

namespace {

struct Rounded {
    double value;
    int decimals;
    const wchar_t* text;
};

TEST(DoubleToStr, RoundsHalvesAwayFromZeroWithTheTenthOfANanoTolerance) {
    // 2.344999999999 falls short of the half by 1e-12 and still goes up to 2.35, while 2.34499 is
    // short by 1e-5 and goes down. Zero keeps its requested decimals, and -0.5 moves away from
    // zero to -1.
    const Rounded cases[] = {
        {2.345, 2, L"2.35"},
        {-2.345, 2, L"-2.35"},
        {0.125, 2, L"0.13"},
        {2.34499, 2, L"2.34"},
        {2.344999999999, 2, L"2.35"},
        {0, 3, L"0.000"},
        {7, 0, L"7"},
        {-0.5, 0, L"-1"},
        {1234.5678, 2, L"1234.57"},
    };
    for (const Rounded& c : cases)
        EXPECT_EQ(tqutDoubleToStr(c.value, c.decimals, true), CString(c.text)) << c.value;
}

TEST(DoubleToStr, WritesAPointWhateverTheMachinesLocale) {
    // With a null argument setlocale just reports the current locale. The name is copied because a
    // later setlocale call may overwrite the returned buffer.
    const std::string old = std::setlocale(LC_ALL, nullptr);
    // A locale with a decimal comma when the machine has one; "C" otherwise.
    if (!std::setlocale(LC_ALL, "ru_RU.UTF-8")) std::setlocale(LC_ALL, "de_DE.UTF-8");
    EXPECT_EQ(tqutDoubleToStr(2.5, 1, true), CString(L"2.5"));
    double v = 0;
    EXPECT_TRUE(tqutStrToDouble(L"2.5", v));
    EXPECT_EQ(v, 2.5);
    EXPECT_TRUE(tqutStringToDouble(L"2.5", v));
    EXPECT_EQ(v, 2.5);
    // The locale belongs to the whole process, so it must be put back for the tests that follow.
    // The EXPECT macros do not leave the function, so a failed check above still reaches this
    // line.
    std::setlocale(LC_ALL, old.c_str());
}

TEST(RoundDouble, TenOrMoreDecimalsMoveEvenANegligibleRemainderUp) {
    // 1.5 needs no rounding at 11 decimals, yet the result is one unit of the last decimal higher,
    // 1.5 + 1e-11.
    EXPECT_NEAR(tqutRoundDouble(1.5, 11), 1.50000000001, 1e-15);
    EXPECT_NE(tqutRoundDouble(1.5, 11), 1.5);
    EXPECT_EQ(tqutRoundDouble(INFINITY, 2), INFINITY);
    // A negative number of decimals returns the value unchanged, as infinity is above.
    EXPECT_EQ(tqutRoundDouble(2.345, -1), 2.345);
    EXPECT_EQ(tqutRoundDouble(0.0, 2), 0.0);
    EXPECT_TRUE(std::isnan(tqutRoundDouble(NAN, 2)));
}

TEST(RoundToWhole, TrimmedFirstThenHalvesAwayFromZero) {
    // Trimming to one decimal turns 2.46 into 2.5, which then rounds to 3. Rounding 2.46 directly
    // would give 2, as happens with 2.44, which trims to 2.4.
    EXPECT_EQ(tqutRound(2.46, 1), 3);
    EXPECT_EQ(tqutRound(-2.46, 1), -3);
    EXPECT_EQ(tqutRound(2.44, 1), 2);
    EXPECT_EQ(tqutDoubleToInt(-2.6), -3);
    // Exact halves end nearer zero here, 2.5 as 2 and -2.5 as -2, whereas tqutRound turns its
    // trimmed 2.5 into 3. The two are not interchangeable.
    EXPECT_EQ(tqutDoubleToInt(2.5), 2);
    EXPECT_EQ(tqutDoubleToInt(-2.5), -2);
    EXPECT_EQ(tqutDoubleToInt(2.51), 3);
    EXPECT_NEAR(tqutTrimDouble(2.345, 2), 2.35, 1e-12);
}

TEST(IntToStr, TheWidthPadsOrLeftAligns) {
    EXPECT_EQ(tqutIntToStr(42, 5), CString(L"   42"));
    // A negative width puts the padding after the number, as in printf.
    EXPECT_EQ(tqutIntToStr(42, -5), CString(L"42   "));
    EXPECT_EQ(tqutIntToStr(42, 0), CString(L"42"));
}

TEST(SignificantDoubleToStr, TheFewestDecimalsThatReadBack) {
    EXPECT_EQ(tqutSignificantDoubleToStr(2.5), CString(L"2.5"));
    EXPECT_EQ(tqutSignificantDoubleToStr(3), CString(L"3"));
    // Nine decimals are the limit in this case: the tenth digit is dropped, so the text no longer
    // reads back to exactly the same value.
    EXPECT_EQ(tqutSignificantDoubleToStr(0.1234567891), CString(L"0.123456789"));
}

struct Parse {
    const wchar_t* text;
    bool accepted;
    // The default lets the rows for refused texts leave the value out.
    double value = 0;
};

TEST(StrToDouble, TheLenientParserAcceptsSignsAndOnePointOnly) {
    // A sign or a point without digits is accepted as zero. Blanks, exponents, commas and a second
    // sign or point are refused.
    const Parse cases[] = {
        {L"-12.5", true, -12.5}, {L"+3", true, 3},  {L"-", true, 0}, {L"+", true, 0},
        {L".", true, 0},         {L"12,5", false},  {L"1-2", false}, {L"--1", false},
        {L"+-1", false},         {L"1.2.3", false}, {L"1e5", false}, {L"", false},
        {L" 1", false},
    };
    for (const Parse& c : cases) {
        // Set to 99 before each call, so the second check also proves that a refused text leaves
        // the output untouched.
        double v = 99;
        EXPECT_EQ(tqutStrToDouble(c.text, v), c.accepted) << std::wstring(c.text).size();
        EXPECT_EQ(v, c.accepted ? c.value : 99.0);
    }
    double v = 0;
    // With the third argument true, a comma is taken as the decimal separator, which the same text
    // is refused for in the table above.
    EXPECT_TRUE(tqutStrToDouble(L"12,5", v, true));
    EXPECT_EQ(v, 12.5);
    int n = 7;
    EXPECT_TRUE(tqutStrToInt(L"-42", n));
    EXPECT_EQ(n, -42);
    EXPECT_FALSE(tqutStrToInt(L"4.2", n));
    EXPECT_EQ(n, -42);
}

TEST(StringToDouble, TheStrictParserAcceptsExponentsAndRefusesTheRest) {
    // D works as an exponent letter beside e, and blanks around the number are allowed. Digits may
    // be absent on one side of the point, but not on both.
    const Parse accepted[] = {
        {L"1.5e3", true, 1500}, {L"1.5D3", true, 1500}, {L".5", true, 0.5},
        {L"5.", true, 5},       {L"-0", true, 0},       {L"  -2.25e-1 ", true, -0.225},
        {L"+7", true, 7},
    };
    for (const Parse& c : accepted) {
        double v = 99;
        EXPECT_TRUE(tqutStringToDouble(c.text, v));
        EXPECT_DOUBLE_EQ(v, c.value);
    }
    // A lone sign or point, fine for the lenient parser, fails here. So do exponents without
    // digits and magnitudes beyond a double's normal range at either end, all without touching the
    // output.
    for (const wchar_t* text : {L"", L"-", L".", L"e5", L"1e", L"1e+", L"1e5x", L"1,5", L"1e309",
                                L"1e-309", L"abc", L"1 2"}) {
        double v = 99;
        EXPECT_FALSE(tqutStringToDouble(text, v));
        EXPECT_EQ(v, 99.0);
    }
    // Refused for its value alone: the value is left behind.
    double v = 99;
    // The largest double is about 1.8e308, so this overflows even though the exponent 308 itself
    // is in range. Callers must test the return value and not rely on their old number being
    // intact.
    EXPECT_FALSE(tqutStringToDouble(L"9e308", v));
    EXPECT_TRUE(std::isinf(v));
}

TEST(CompareValues, NumbersAsNumbersAndTextsWithoutCase) {
    // With false the two texts compare as numbers, so 10 is above 9. With true they compare as
    // texts, where the character 1 comes before 9.
    EXPECT_EQ(tqutCompareValues(L"10", L"9", false), 1);
    EXPECT_LT(tqutCompareValues(L"10", L"9", true), 0);
    EXPECT_EQ(tqutCompareValues(L"abc", L"ABC", false), 0);
    // Ignoring case also covers Cyrillic letters, including ё.
    EXPECT_EQ(tqutCompareValues(L"ёлка", L"ЁЛКА", false), 0);
    EXPECT_EQ(tqutCompareValues(L"9", L"10", false), -1);
    EXPECT_EQ(tqutCompareValues(L"1.0", L"1", false), 0);
    // A number compares as greater than NaN, so the result is definite and not the false that
    // plain comparisons with NaN give.
    EXPECT_EQ(tqutDblCmp(1, NAN), 1);
    EXPECT_EQ(tqutIntCmp(1, 2), -1);
}

TEST(Sorting, SortsAndFindsIntegersAndDoubles) {
    int values[] = {5, 1, 4, 1};
    tqutQSort(values, 4);
    EXPECT_EQ(values[0], 1);
    EXPECT_EQ(values[3], 5);
    // The array is now 1, 1, 4, 5, so 4 is found at index 2. The search depends on the sorting
    // done before it, and -1 means not found.
    EXPECT_EQ(tqutBSearch(4, values, 4), 2);
    EXPECT_EQ(tqutBSearch(3, values, 4), -1);
    // 30000000000 does not fit 32 bits, so narrowing to int in the sort or the search would show
    // here.
    std::int64_t big[] = {30000000000LL, -1, 7};
    tqutQSort(big, 3);
    EXPECT_EQ(tqutBSearch(std::int64_t{30000000000LL}, big, 3), 2);
    ZcArray<double> d;
    for (double x : {2.5, -1.0, 0.5}) d.append(x);
    tqutQSortDouble(d);
    EXPECT_EQ(d[0], -1.0);
    EXPECT_EQ(d[2], 2.5);
}

TEST(ParseTabs, ATabReachesTheNextColumnOfEight) {
    CString text = L"ab\tc";
    tqutParseTabs(text);
    // Two letters stand before the tab, so six blanks bring the next character to column 8. The
    // string is changed in place.
    EXPECT_EQ(text, CString(L"ab      c"));
    CString two = L"\t\tx";
    tqutParseTabs(two);
    EXPECT_EQ(two.Find(L'x'), 16);
}

TEST(PartitionStrings, LinesStayWithinTheWidthAndAnOverWideWordStandsAlone) {
    tqheadless::ScopedDocument doc;
    // The width of a one-letter text serves as the measure for the limit below.
    ZcDbText text(ZcGePoint3d(0, 0, 0), L"x", ZcDbObjectId(), 2.5);
    ZcDbExtents one;
    ASSERT_EQ(text.getGeomExtents(one), Zcad::eOk);
    const double charWidth = one.maxPoint().x - one.minPoint().x;
    ASSERT_GT(charWidth, 0);

    text.setTextString(L"abcdefghij ab cd ef");
    CStringArray lines;
    // A limit of 5.5 widths fits five characters but not six. "ab cd" takes five with its blank,
    // so "ef" starts a new line, and the ten-letter word is kept whole although it is too wide.
    tqutPartitionStrings(&text, lines, charWidth * 5.5);
    ASSERT_EQ(lines.GetSize(), 3);
    EXPECT_EQ(lines[0], CString(L"abcdefghij"));
    EXPECT_EQ(lines[1], CString(L"ab cd"));
    EXPECT_EQ(lines[2], CString(L"ef"));
}

}  // namespace
