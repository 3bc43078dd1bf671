// Rounding of the floating-point kinds over every code and precision. A
// number is rounded as the decimal it stands for: exact decimals, the
// doubles one ulp either side of them and halves give the texts that
// integer arithmetic on the decimal digits gives. Rounding up raises a
// number only when a remainder is left beyond the step; a remainder below
// the ten decimals the rounding looks at is no remainder.
#include <cmath>
#include <string>

#include "tqstvaluetesting.h"
#include "tqstyles/tqstconversions.h"
#include "tqstyles/tqstvalueangle.h"
#include "tqstyles/tqstvaluedouble.h"
#include "tqstyles/tqstvaluestation.h"

namespace {

using ValueRounding = tqstylestest::StyleTolerance;

long long powerOfTen(int n) {
    long long p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// units/10^decimals as text with exactly `decimals` decimals.
std::wstring fixedText(long long units, int decimals) {
    std::wstring digits = std::to_wstring(units);
    if (decimals == 0) return digits;
    if (static_cast<int>(digits.size()) <= decimals)
        digits.insert(0, static_cast<std::size_t>(decimals + 1) - digits.size(), L'0');
    digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, L'.');
    return digits;
}

// The digits of mantissa/10^scale at p decimals by rounding code, computed
// on the integers.
std::wstring expectedDigits(long long mantissa, int scale, int p, int code) {
    if (scale <= p) return fixedText(mantissa * powerOfTen(p - scale), p);
    const long long unit = powerOfTen(scale - p);
    const long long kept = mantissa / unit;
    const long long rest = mantissa % unit;
    switch (code) {
        case TqSt::kRoundNearest:
            return fixedText(kept + (2 * rest >= unit ? 1 : 0), p);
        case TqSt::kRoundUp:
            return fixedText(kept + (rest > 0 ? 1 : 0), p);
        case TqSt::kRoundTruncate:
            return fixedText(kept, p);
        default: {
            // Half to even judged on the next decimal after rounding to it.
            const long long tenth = unit / 10;
            const long long next =
                tenth == 0 ? rest * 10 : rest / tenth + (2 * (rest % tenth) >= tenth ? 1 : 0);
            if (next == 5) return fixedText(kept + (kept % 2 != 0 ? 1 : 0), p);
            return fixedText(kept + (2 * rest >= unit ? 1 : 0), p);
        }
    }
}

TEST_F(ValueRounding, EveryCodeAndPrecisionRoundsTheDecimalANumberStandsFor) {
    // Mantissas at up to nine decimals: whole numbers, halves, numbers just
    // past or short of a step, and 49, 1.005 and 1.231, which rounding up
    // once raised by a step at the decimals they stand at exactly.
    const long long mantissas[] = {0,    1,     4,     5,      6,       9,        49,
                                   50,   99,    100,   1005,   1231,    1239,     2245,
                                   2255, 22451, 12345, 999999, 1000001, 49000000, 123456789};
    const wchar_t* codes[] = {L"n", L"u", L"t", L"s"};
    int checked = 0;
    for (long long mantissa : mantissas)
        for (int scale = 0; scale <= 9; ++scale) {
            const double exact =
                static_cast<double>(mantissa) / static_cast<double>(powerOfTen(scale));
            if (exact >= 2.5e5) continue;  // an ulp of larger numbers reaches the tenth decimal
            for (int p = 0; p <= 8; ++p)
                for (int code = 0; code < 4; ++code) {
                    CString format;
                    format.Format(L"<[(P%d|R%s)]>", p, codes[code]);
                    const TqStValueDouble value(format);
                    const CString expected = expectedDigits(mantissa, scale, p, code).c_str();
                    for (double x :
                         {exact, std::nextafter(exact, 1e9), std::nextafter(exact, -1e9)}) {
                        if (x < 0) continue;
                        EXPECT_EQ(value.valueString(x), expected)
                            << mantissa << "e-" << scale << " (" << x << ") " << format;
                        ++checked;
                    }
                }
        }
    EXPECT_GT(checked, 10000);
}

TEST_F(ValueRounding, RoundingUpLeavesExactNumbersWhereTheyAre) {
    const struct {
        const wchar_t* format;
        double value;
        const wchar_t* text;
    } cases[] = {
        {L"<[(P0|Ru)]>", 49, L"49"},
        {L"<[(P2|Ru)]>", 49, L"49.00"},
        {L"<[(P0|Ru)]>", 0, L"0"},
        {L"<[(P2|Ru)]>", 0, L"0.00"},
        {L"<[(P3|Ru)]>", 1.005, L"1.005"},
        {L"<[(P2|Ru)]>", 0.1 + 0.2, L"0.30"},
        {L"<[(P2|Ru)]>", 1.2300000001, L"1.24"},
        {L"<[(P2|Ru)]>", 1.23000000001, L"1.23"},
        // A number that rounds to zero counts as positive.
        {L"<[(P2|Ru|Sa)]>", 0, L"+0.00"},
        {L"<[(P2|Ru|Sa)]>", -1e-13, L"+0.00"},
        {L"<[(P2|Ru)]>", -1e-13, L"0.00"},
        {L"<[(P2|Ru)]>", -0.001, L"-0.01"},
        {L"<[(P2|Rt)]>", 1.2399999999, L"1.23"},
        {L"<[(P2|Rt)]>", 1.2399999999999, L"1.24"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TqStValueDouble(c.format).valueString(c.value), CString(c.text))
            << c.format << " " << c.value;

    EXPECT_EQ(TqStValueStation(L"<[(P2|Ru)]>").valueString(0.0), CString(L"0+00.00"));
    EXPECT_EQ(TqStValueStation(L"<[(P2|Ru)]>").valueString(1200.0), CString(L"12+00.00"));
    EXPECT_EQ(TqStValueStation(L"<[(P2|Ru)]>").valueString(1200.001), CString(L"12+00.01"));
    const double seconds49 = (12 + 49.0 / 3600) * 3.141592653589793 / 180;
    EXPECT_EQ(TqStValueAngle(L"<[(P4|Ru)]>").valueString(seconds49), CString(L"12°00'49\""));
    EXPECT_EQ(TqStValueAngle(L"<[(P5|Ru)]>").valueString(seconds49), CString(L"12°00'49.0\""));
    EXPECT_EQ(tqstDoubleToString(0, 10), CString(L"0.0000000000"));
    EXPECT_EQ(tqstDoubleToString(49, 10), CString(L"49.0000000000"));
    EXPECT_EQ(tqstDoubleToString(1.00000000005, 10), CString(L"1.0000000001"));
}

}  // namespace
