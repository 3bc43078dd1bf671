#include "tqstyles/tqstvaluecoordinate.h"

#include <cmath>
#include <cwchar>
#include <iomanip>
#include <random>

#include "tqstvaluetesting.h"

namespace {

using CoordinateValue = tqstylestest::StyleTolerance;

struct Case {
    const wchar_t* format;
    double value;
    const wchar_t* text;
};

TEST_F(CoordinateValue, SplitIntoGroupsOfAHundredMetres) {
    const Case cases[] = {
        {L"<[(Fco_c)]>", 1205.23, L"12\u0410+05.23"},
        {L"<[(Fco_c|Oco_i)]>", 1205.23, L"12"},
        {L"<[(Fco_c|Oco_c)]>", 1205.23, L"\u0410"},
        {L"<[(Fco_c|Oco_p)]>", 1205.23, L"05.23"},
        {L"<[(Fco_c|Ol_d)]>", 1205.23, L"05"},
        {L"<[(Fco_c|Or_d)]>", 1205.23, L"23"},
        {L"<[(Fco_c|O\u0441_d)]>", 1205.23, L"."},
        {L"<[(Fco_c)]>", 5.5, L"0\u0410+05.50"},
        {L"<[(Fco_c)]>", -0.001, L"0\u0410+00.00"},
        {L"<[(Fco_c|Sa)]>", -0.001, L"+0\u0410+00.00"},
        {L"<[(Fco_c|P0)]>", 1205.23, L"12\u0410+05"},
        {L"<[(Fco_c|P0|Ey)]>", 1205.0, L"12\u0410+05"},
        {L"<[(Fco_c|Uds_mm|P0)]>", 1205.23, L"12\u0410+05230"},
        {L"<[(Fco_c|Tx)]>", 1205.23, L"12X+05.23"},
        {L"<[(Fco_c|Ty)]>", 1205.23, L"12Y+05.23"},
        {L"<[(Fco_c|Tb)]>", 1205.23, L"12\u0411+05.23"},
        {L"<[(Fco_c|Ac)]>", 1205.23, L"12\u0410+05,23"},
        // Rounded as a whole before the split: no remainder shows as a
        // whole group, at any precision or unit.
        {L"<[(Fco_c)]>", 1299.996, L"13\u0410+00.00"},
        {L"<[(Fco_c)]>", 1299.994, L"12\u0410+99.99"},
        {L"<[(Fco_c|P0)]>", 1299.6, L"13\u0410+00"},
        {L"<[(Fco_c|P1)]>", 1299.96, L"13\u0410+00.0"},
        {L"<[(Fco_c|P3)]>", 1299.9996, L"13\u0410+00.000"},
        {L"<[(Fco_c|Ey)]>", 1299.996, L"13\u0410+00"},
        {L"<[(Fco_c)]>", -1299.996, L"-13\u0410-00.00"},
        {L"<[(Fco_c|Uds_km|P3)]>", 19999.9996, L"2\u0410+0.000"},
        // A group of 0.1 ft: 0.3 ft is 2.999... groups in binary.
        {L"<[(Fco_c|Uds_ft)]>", 0.3 / 3.2808398950131235, L"3\u0410+0.00"},
        {L"<[(Fco_c)]>", -1205.23, L"-12\u0410-05.23"},
        {L"<[(Fco_c|Sb)]>", -1205.23, L"(12\u0410-05.23)"},
        {L"<[(Fco_c|Sd)]>", -1205.23, L"12\u0410-05.23"},
        {L"<[(Fco_c|Uds_km|P3)]>", 12345.678, L"1\u0410+2.346"},
        {L"<[(Fco_d)]>", 1205.23, L"1205.23"},
        {L"<[(Fco_c)]>", -1e20, L"."},
    };
    for (const Case& c : cases) {
        TqStValueCoordinate value(c.format);
        EXPECT_EQ(value.valueString(c.value), CString(c.text)) << c.format << " " << c.value;
    }
}

// A split text as the number it stands for: the groups and the rest
// written one after the other, without the letter and the sign after it.
double splitCoordinateNumber(const CString& text, const CString& letter) {
    const int at = text.Find(letter);
    if (at < 0) return std::nan("");
    const CString joined = text.Left(at) + text.Mid(at + letter.GetLength() + 1);
    wchar_t* end = nullptr;
    const double number = std::wcstod(joined, &end);
    return *end == 0 ? number : std::nan("");
}

// Whatever the rounding code, precision, unit or dropping of decimals, a
// split coordinate is its plain text cut in two: the whole number rounded
// once, never a rest rounded up or cut a second time. Exact decimals, a
// fraction of a step aside and the marks of the groups, up to 1e6 m where a
// rest split from the whole number carries a binary error above the ten
// decimals rounding up and truncation look at.
TEST_F(CoordinateValue, SplitTextsAreThePlainTextsCutInTwo) {
    std::mt19937 random(20260313);
    const double shifts[] = {0, 0, 0, -0.4, 0.4, 0.5, -0.01, 0.01};
    std::uniform_int_distribution<int> shift(0, std::size(shifts) - 1);
    std::uniform_int_distribution<int> nearMark(0, 3);
    std::uniform_int_distribution<long long> mark(-10000, 10000);
    for (const wchar_t code : {L'n', L'u', L't', L's'}) {
        for (int p = 0; p <= 3; ++p) {
            for (const wchar_t* more : {L"", L"|Ey", L"|Uds_km", L"|Sb"}) {
                // The plain text judges a whole number before the code
                // rounds it, the split one after: with dropped decimals the
                // two are compared at the nearest codes only.
                if (std::wcscmp(more, L"|Ey") == 0 && (code == L'u' || code == L't')) continue;
                CString items;
                items.Format(L"P%d|R%c%s", p, code, more);
                const TqStValueCoordinate split(L"<[(Fco_c|" + items + L")]>");
                const TqStValueCoordinate plain(L"<[(Fco_d|" + items + L")]>");
                const double step = std::pow(10.0, -p);
                std::uniform_int_distribution<long long> steps(-static_cast<long long>(1e6 / step),
                                                               static_cast<long long>(1e6 / step));
                for (int i = 0; i < 300; ++i) {
                    const double x =
                        nearMark(random) == 0
                            ? mark(random) * 100.0 + shifts[shift(random)] * step
                            : (static_cast<double>(steps(random)) + shifts[shift(random)]) * step;
                    CString splitText = split.valueString(x);
                    CString plainText = plain.valueString(x);
                    // Brackets for a minus in either.
                    for (CString* t : {&splitText, &plainText}) {
                        if (t->Left(1) == L"(") *t = L"-" + t->Mid(1, t->GetLength() - 2);
                    }
                    const double shown = splitCoordinateNumber(splitText, L"\u0410");
                    wchar_t* end = nullptr;
                    const double expected = std::wcstod(plainText, &end);
                    ASSERT_EQ(*end, 0) << plainText;
                    ASSERT_EQ(shown, expected) << items << " " << std::setprecision(17) << x << " "
                                               << splitText << " " << plainText;
                }
            }
        }
    }
}

struct ReadCaseValuecoordinate {
    const wchar_t* format;
    const wchar_t* text;
    int result;
    double value;
};

TEST_F(CoordinateValue, SplitTextsReadBack) {
    const ReadCaseValuecoordinate cases[] = {
        {L"<[(Fco_c)]>", L"12\u0410+05.23", 1, 1205.23},
        {L"<[(Fco_c)]>", L"12\u0410", 1, 1200},
        {L"<[(Fco_c)]>", L"12\u0410+100.00", 1, 1300},
        {L"<[(Fco_c)]>", L"13\u0410+00.00", 1, 1300},
        {L"<[(Fco_c)]>", L"1205.23", 1, 1205.23},
        {L"<[(Fco_c)]>", L"12\u0411+05.23", 0, 7},
        {L"<[(Fco_c)]>", L"x\u0410+05.23", 0, 7},
        {L"<[(Fco_c)]>", L"", 0, 7},
        {L"<[(Fco_c)]>", L"-", 0, 7},
        {L"<[(Fco_c)]>", L"12\u0410+05.23м", 1, 1205.23},
        {L"<[(Fco_c)]>", L"-12\u0410-05.23", 1, -1205.23},
        {L"<[(Fco_c|Sb)]>", L"(12\u0410-05.23)", 1, -1205.23},
        {L"<[(Fco_c)]>", L"12\u0410-05.23", 1, -1205.23},
        {L"<[(Fco_c|Ac)]>", L"12\u0410+05,23", 1, 1205.23},
        {L"<[(Fco_c|Uds_mm)]>", L"12\u0410+05230", 1, 1205.23},
        {L"<[(Fco_d)]>", L"1205.23м", 1, 1205.23},
        {L"<[(Fco_c)]>", L".", 1, -1e20},
    };
    for (const ReadCaseValuecoordinate& c : cases) {
        TqStValueCoordinate value(c.format);
        double read = 7;
        EXPECT_EQ(value.promptToValue(c.text, read), c.result) << c.format << " " << c.text;
        EXPECT_NEAR(read, c.value, 1e-9) << c.text;
    }
}

TEST_F(CoordinateValue, PromptsRoundTripWhateverTheSign) {
    for (const wchar_t* format :
         {L"<[(Fco_c)]>", L"<[(Fco_c|Sb)]>", L"<[(Fco_c|Sa|Ac)]>", L"<[(Fco_c|Uds_cm|P0)]>"}) {
        TqStValueCoordinate value(format);
        for (double x : {1205.23, -1205.23, 5.5, -5.5, 0.0, 98765.43}) {
            const CString prompt = value.valueToPrompt(x);
            double read = 0;
            ASSERT_EQ(value.promptToValue(prompt, read), 1) << format << " " << prompt;
            EXPECT_NEAR(read, x, 1e-9) << format << " " << prompt;
        }
    }
    EXPECT_EQ(TqStValueCoordinate(L"<[(Fco_c)]>").valueToPrompt(1205.23),
              CString(L"12\u0410+05.23м"));
}

TEST_F(CoordinateValue, FormatStringsTakeFormAndLetter) {
    EXPECT_EQ(TqStValueCoordinate::formatStringDefault(),
              CString(L"<[(Uds_m|Fco_d|P2|Rn|Sn|Ap|En|Ta|Of)]>"));
    TqStValueCoordinate value;
    ASSERT_EQ(value.setFormatString(L"<[X(Ty|Fco_c|Uds_km|P3)]>"), 1);
    EXPECT_EQ(value.formatString(), CString(L"<[X(Uds_km|Fco_c|P3|Rn|Sn|Ap|En|Ty|Of)]>"));
    EXPECT_EQ(value.setFormatString(L"<[X(Fco_x)]>"), 0);
    EXPECT_EQ(value.setFormatString(L"<[X(Tz)]>"), 0);
    EXPECT_EQ(value.setFormatString(L"<[X(Tp)]>"), 0);
    EXPECT_EQ(value.delimiterChar(), TqSt::kCoordinateLetterY);
    std::unique_ptr<TqStValue> copy(value.clone());
    EXPECT_EQ(copy->valueType(), TqSt::kValueCoordinate);
    EXPECT_NE(copy->asCoordinate(), nullptr);
    EXPECT_NE(copy->asDistance(), nullptr);
    EXPECT_EQ(copy->formatString(), value.formatString());
}

}  // namespace
