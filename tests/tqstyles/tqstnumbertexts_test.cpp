// The number texts of the typed values against the texts they were built
// with before (formatted printing and reading back, legacynumbertexts.h):
// byte for byte over random numbers and every format code. The suite runs
// 10^5 samples per kind; TQ_NUMBER_TEXT_SAMPLES asks for more (10^6 for a
// full comparison).
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "legacynumbertexts.h"
#include "tqstvaluetesting.h"
#include "tqstyles/tqstconversions.h"
#include "tqstyles/tqstvaluedistance.h"

namespace {

using NumberTexts = tqstylestest::StyleTolerance;

// atol gives 0 for text that is not a number, so an unset, unreadable, zero or negative setting
// falls back to 100000.
long numberTextSamples() {
    const char* asked = std::getenv("TQ_NUMBER_TEXT_SAMPLES");
    const long n = asked ? std::atol(asked) : 0;
    return n > 0 ? n : 100000;
}

// Numbers as typed values meet them: any magnitude up to a million with
// any digits, decimal numbers of few digits (exact halves among them), and
// numbers one ulp either side of a half step.
struct NumberSource {
    // The fixed seed makes each test draw the same sequence on every run of a given build, so a
    // failure can be repeated. Tests create their own source, so adding draws to one does not
    // shift another.
    std::mt19937_64 random{20261214};

    // The upper bound is excluded here, while integer() below includes both ends.
    double uniform(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    }
    int integer(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); }

    // Picks one of five kinds of number with equal chance, negative in about one case out of four.
    // The limit bounds the magnitude, apart from a half step that may lie just above it; the last
    // kind stays below 100 whatever the limit.
    double next(double limit = 1e6) {
        const double sign = integer(0, 3) == 0 ? -1.0 : 1.0;
        switch (integer(0, 4)) {
            case 0:
                // Spreads the exponent evenly from 1e-9 up to the limit, so tiny numbers turn up
                // as often as large ones. A plain uniform draw would almost never give them.
                return sign * std::pow(10.0, uniform(-9, std::log10(limit)));
            case 1: {
                const int decimals = integer(0, 9);
                const double scale = std::pow(10.0, decimals);
                // The cap keeps k below 2^53, where a double holds whole numbers exactly. With 3
                // decimals, k = 1250 gives 1.25. For the limit 1e9 and nine decimals the cap
                // applies, as the product would be 1e18.
                const double k = std::floor(uniform(0, std::min(limit * scale, 1e15)));
                return sign * k / scale;
            }
            case 2: {
                const int decimals = integer(0, 8);
                const double scale = std::pow(10.0, decimals);
                // The lower cap leaves room for the added 0.5 to be exact, which needs k below
                // 2^52.
                const double k = std::floor(uniform(0, std::min(limit * scale, 1e14)));
                // A number halfway between two printed steps: k = 2 with one decimal gives 0.25,
                // which lies between 0.2 and 0.3.
                const double half = (k + 0.5) / scale;
                const int side = integer(0, 2);
                // Side 0 keeps the half step, 1 moves one ulp towards zero and 2 one ulp up, since
                // limit * 2 lies above it. Rounding that goes through an inexact intermediate
                // value tends to go wrong exactly here.
                return sign *
                       (side == 0 ? half : std::nextafter(half, side == 1 ? 0.0 : limit * 2));
            }
            case 3:
                return sign * std::floor(uniform(0, limit));
            default:
                return sign * uniform(0, 1) * std::pow(10.0, integer(-3, 2));
        }
    }
};

// Random numbers come first, then fixed extremes of doubles and integers, since the random source
// gives no infinities, NaN or huge values.
TEST_F(NumberTexts, DoubleToStringMatchesThePrintedTexts) {
    NumberSource source;
    const long n = numberTextSamples();
    for (long i = 0; i < n; ++i) {
        const double x = source.next();
        const int precision = source.integer(0, 10);
        const int width = source.integer(0, 4);
        // Odd widths pad with zeros and even ones with spaces, so both fills are met without a
        // further draw.
        const wchar_t fill = width % 2 ? L'0' : L' ';
        ASSERT_EQ(tqstDoubleToString(x, precision, width, fill),
                  legacytexts::doubleToString(x, precision, width, fill))
            << x << " P" << precision << " W" << width;
    }
    // Covers signed zero, magnitudes beyond any 64-bit integer, the smallest subnormal, infinity
    // and NaN. The precisions -1, 11 and 12 lie outside the range drawn above.
    for (double x : {0.0, -0.0, 1e20, -1e20, 1e300, -1e300, 5e-324,
                     std::numeric_limits<double>::infinity(), std::nan("")})
        for (int precision = -1; precision <= 12; ++precision)
            ASSERT_EQ(tqstDoubleToString(x, precision, 3, L'0'),
                      legacytexts::doubleToString(x, precision, 3, L'0'))
                << x << " P" << precision;
    // The smallest int has no positive counterpart, so negating it as an int would overflow; its
    // neighbour min + 1 can be negated. Width 12 is one more than the 11 characters of
    // -2147483648, so even that text gets padding.
    for (int value : {0, 7, -7, 123456, std::numeric_limits<int>::max(),
                      std::numeric_limits<int>::min(), std::numeric_limits<int>::min() + 1})
        for (int width = 0; width <= 12; width += 3)
            ASSERT_EQ(tqstIntegerToString(value, width, L'0'),
                      legacytexts::integerToString(value, width, L'0'));
}

// Every combination of the floating-point kind's items.
std::vector<CString> doubleFormats() {
    // Gives 9 precisions x 4 x 4 x 4 x 2 x 2 = 2304 formats.
    std::vector<CString> formats;
    const wchar_t* rounding[] = {L"n", L"u", L"t", L"s"};
    const wchar_t* sign[] = {L"n", L"b", L"a", L"d"};
    const wchar_t* output[] = {L"f", L"l_d", L"r_d", L"\u0441_d"};
    for (int p = 0; p <= 8; ++p)
        for (const wchar_t* r : rounding)
            for (const wchar_t* s : sign)
                for (const wchar_t* o : output)
                    for (const wchar_t* a : {L"p", L"c"})
                        for (const wchar_t* e : {L"n", L"y"}) {
                            CString format;
                            // The arguments follow the order of the items in the pattern; the
                            // first format is <[(P0|Rn|Sn|Ap|En|Of)]>.
                            format.Format(L"<[(P%d|R%s|S%s|A%s|E%s|O%s)]>", p, r, s, a, e, o);
                            formats.push_back(format);
                        }
    return formats;
}

TEST_F(NumberTexts, FloatingPointValuesMatchThePrintedTexts) {
    const std::vector<CString> formats = doubleFormats();
    // Parsed once and kept parallel to formats: the same index gives the value object and the text
    // to print on failure.
    std::vector<TqStValueDouble> values;
    for (const CString& format : formats) {
        values.emplace_back();
        // Only 1 counts as accepted. Without this check a refused format could leave the value
        // with other settings, and the comparisons would not test the format they name.
        ASSERT_EQ(values.back().setFormatString(format), 1) << format;
    }
    NumberSource source;
    const long n = numberTextSamples();
    for (long i = 0; i < n; ++i) {
        const double x = source.next();
        // At the default sample count each format gets about 43 random numbers. The fixed list
        // further down then makes sure that none is left without its edge cases.
        const std::size_t f = static_cast<std::size_t>(source.integer(0, int(values.size()) - 1));
        ASSERT_EQ(values[f].valueString(x), legacytexts::doubleValueString(values[f], x))
            << x << " " << formats[f];
    }
    // Every format with the numbers where the codes part ways.
    for (std::size_t f = 0; f < values.size(); ++f)
        for (double x : {0.0, -0.0, 1.0, -1.0, 0.5, 2.5, 1.005, 1.231, 1.239, 2.245, 2.255, 49.0,
                         12.000000001, 0.999999999, -0.001, 1e20, -1e20, 0.1 + 0.2})
            ASSERT_EQ(values[f].valueString(x), legacytexts::doubleValueString(values[f], x))
                << x << " " << formats[f];
}

// Uses a tenth of the samples, 10000 by default, each with a newly parsed format.
TEST_F(NumberTexts, DistancesInEveryUnitMatchThePrintedTexts) {
    const wchar_t* units[] = {L"ds_mm", L"ds_cm", L"ds_dm", L"ds_m",   L"ds_km",
                              L"ds_in", L"ds_ft", L"ds_yd", L"ds_mile"};
    const wchar_t* rounding[] = {L"n", L"u", L"t", L"s"};
    NumberSource source;
    const long n = numberTextSamples() / 10;
    for (long i = 0; i < n; ++i) {
        CString format;
        format.Format(L"<[(U%s|P%d|R%s)]>", units[source.integer(0, 8)], source.integer(0, 8),
                      rounding[source.integer(0, 3)]);
        const TqStValueDistance value(format);
        // valueString gets x as it is and converts it to the chosen unit itself, while the older
        // builder is handed the result of valueToUnits. What is compared is therefore the text
        // made from the converted number.
        const double x = source.next(1e4);
        ASSERT_EQ(value.valueString(x),
                  legacytexts::doubleValueString(value, value.valueToUnits(x)))
            << x << " " << format;
    }
}

// Draws one code for each item of a station format. The draws are function arguments, whose
// evaluation order C++ leaves open, so another compiler may produce other formats from the same
// seed. The format printed with a failure is what to reproduce it from.
CString randomStationFormat(NumberSource& source) {
    const wchar_t* formats[] = {L"st_s", L"st_i"};
    const wchar_t* rounding[] = {L"n", L"u", L"t", L"s"};
    const wchar_t* sign[] = {L"n", L"b", L"a", L"d", L"s_b", L"s_a"};
    const wchar_t* delimiters[] = {L"p", L"m", L"a", L"u", L"n"};
    const wchar_t* outputs[] = {L"f",    L"l_d", L"r_d",      L"\u0441_d", L"l_s",
                                L"l_sl", L"r_s", L"\u0441_s", L"x_s",      L"n_s"};
    CString format;
    // The width is 12 in about a quarter of the formats and 0 otherwise, and the B item runs from
    // 1 to 5.
    format.Format(
        L"<[(F%s|P%d|R%s|S%s|A%s|E%s|B%d|T%s|D%s|W%d|O%s)]>", formats[source.integer(0, 1)],
        source.integer(0, 8), rounding[source.integer(0, 3)], sign[source.integer(0, 5)],
        source.integer(0, 1) ? L"p" : L"c", source.integer(0, 1) ? L"n" : L"y",
        source.integer(1, 5), delimiters[source.integer(0, 4)], source.integer(0, 1) ? L"n" : L"y",
        source.integer(0, 3) == 0 ? 12 : 0, outputs[source.integer(0, 9)]);
    return format;
}

TEST_F(NumberTexts, StationsMatchThePrintedTexts) {
    NumberSource source;
    const long n = numberTextSamples();
    for (long i = 0; i < n; ++i) {
        const CString format = randomStationFormat(source);
        const TqStValueStation value(format);
        // Makes sure that the drawn combination is really valid, so the comparison does not run on
        // a format the value rejects.
        ASSERT_EQ(value.isFormatStringValid(format), 1) << format;
        const double x = source.next();
        ASSERT_EQ(value.valueString(x), legacytexts::stationValueString(value, x))
            << x << " " << format;
        // The overload with an interval is compared only for the interval format, in addition to
        // the plain text above.
        if (value.format() == TqSt::kStationInterval) {
            // One whole and one fractional interval, so a remainder computed in whole numbers
            // would be noticed.
            const double interval = source.integer(0, 1) ? 20.0 : 25.5;
            const CString minus = L"L";
            ASSERT_EQ(value.valueString(x, interval, minus),
                      legacytexts::stationIntervalText(value, x, interval, &minus))
                << x << " " << format << " interval " << interval;
        }
    }
}

TEST_F(NumberTexts, AnglesMatchThePrintedTexts) {
    const wchar_t* units[] = {L"an_deg", L"an_rad", L"an_grad"};
    const wchar_t* forms[] = {L"an_d",     L"an_dms_d", L"an_dms_s",
                              L"an_dms_p", L"an_dms_h", L"an_dms_a"};
    const wchar_t* rounding[] = {L"n", L"u", L"t", L"s"};
    const wchar_t* sign[] = {L"n", L"b", L"a", L"d"};
    const wchar_t* outputs[] = {L"f", L"l_d", L"r_d", L"a_d", L"a_m", L"a_s"};
    NumberSource source;
    const long n = numberTextSamples();
    for (long i = 0; i < n; ++i) {
        CString format;
        format.Format(L"<[(U%s|F%s|P%d|R%s|S%s|A%s|O%s)]>", units[source.integer(0, 2)],
                      forms[source.integer(0, 5)], source.integer(0, 8),
                      rounding[source.integer(0, 3)], sign[source.integer(0, 3)],
                      source.integer(0, 1) ? L"p" : L"c", outputs[source.integer(0, 5)]);
        const TqStValueAngle value(format);
        ASSERT_EQ(value.isFormatStringValid(format), 1) << format;
        // Whole seconds and their halves, and any angle up to a few turns.
        double x = 0;
        if (source.integer(0, 1)) {
            // An angle in arc seconds, whole or ending in a half, turned into radians below: 5400
            // seconds is 1.5 degrees, or about 0.02618. At zero decimals the halves sit on the
            // rounding edge, where seconds may have to carry into minutes.
            const double seconds =
                std::floor(source.uniform(0, 360.0 * 3600)) + (source.integer(0, 1) ? 0.5 : 0.0);
            x = (source.integer(0, 3) == 0 ? -1 : 1) * seconds / 3600 * 3.141592653589793 / 180;
        } else {
            // Radians, so this reaches a little over three full turns either way.
            x = source.uniform(-20, 20);
        }
        ASSERT_EQ(value.valueString(x), legacytexts::angleValueString(value, x))
            << x << " " << format;
    }
}

// Texts typed or damaged: what the strict reader takes, the exact reading
// takes too, and reads within a few ulps of it (the reader sums its digits).
// Plain decimals of few digits are read without the general reader: each
// must be the number std::from_chars reads from the same digits, to the bit.
TEST_F(NumberTexts, DecimalsReadAsTheExactReaderReadsThem) {
    NumberSource source;
    // Chosen around the limits of exact arithmetic. 9007199254740992 is 2^53; the next integer has
    // no double of its own and must round back to it. Other entries have long fractions, leading
    // zeros or a negative zero.
    std::vector<std::string> texts = {"9007199254740992",
                                      "9007199254740993",
                                      "900719925474099.3",
                                      "0.1",
                                      "0.3",
                                      "-0",
                                      "0.0000000000000000000001",
                                      "0.00000000000000000000001",
                                      "1234567890123456.7",
                                      "4503599627370495.5",
                                      "00000000000000000000012.5"};
    const long n = numberTextSamples();
    for (long i = 0; i < n; ++i) {
        std::string text = source.integer(0, 3) == 0 ? "-" : "";
        // Up to 17 digits before the point and 24 after it go well past what a double can hold, so
        // correct rounding is tested and not just exact conversion. Leading zeros occur as well.
        const int whole = source.integer(1, 17);
        const int decimals = source.integer(0, 24);
        for (int k = 0; k < whole; ++k) text += static_cast<char>('0' + source.integer(0, 9));
        if (decimals > 0) text += '.';
        for (int k = 0; k < decimals; ++k) text += static_cast<char>('0' + source.integer(0, 9));
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        const bool negative = text[0] == '-';
        double exact = 0;
        // Reads the digits without their sign, which is put back afterwards. Rounding to nearest
        // is symmetric, so the result is the same, and "-0" becomes negative zero.
        const auto done =
            std::from_chars(text.data() + (negative ? 1 : 0), text.data() + text.size(), exact);
        ASSERT_EQ(done.ec, std::errc()) << text;
        if (negative) exact = -exact;
        // A start value other than zero, so a reader that reports success without storing a result
        // is caught.
        double read = 7;
        ASSERT_TRUE(tqstStringToDouble(CString(text.c_str()), read)) << text;
        // Compares the bits because == treats 0.0 and -0.0 as equal and would miss a lost sign.
        ASSERT_EQ(std::memcmp(&read, &exact, sizeof read), 0)
            << text << ": " << read << " against " << exact;
    }
}

// Acceptance must agree for both doubles and integers on the same text. The values are compared in
// the random loop only when the text was taken.
TEST_F(NumberTexts, ReadingTakesWhatTheStrictReaderTakes) {
    const wchar_t alphabet[] = L" +-.0123456789eEdDx\t";
    NumberSource source;
    const long n = numberTextSamples();
    for (long i = 0; i < n; ++i) {
        CString text;
        // Half of the texts are random characters, mostly malformed; the other half are printed
        // numbers, a quarter of them with an exponent added in e or D notation.
        if (source.integer(0, 1)) {
            const int length = source.integer(0, 12);
            // std::size also counts the closing null, so size minus two is the last real
            // character: 21 elements give the indexes 0 to 19.
            for (int k = 0; k < length; ++k)
                text += alphabet[source.integer(0, static_cast<int>(std::size(alphabet)) - 2)];
        } else {
            text = legacytexts::doubleToString(source.next(1e9), source.integer(0, 9));
            if (source.integer(0, 3) == 0) text += source.integer(0, 1) ? L"e-12" : L"D+3";
        }
        // "." is the unset value, which only these readers know.
        if (text == CString(L".")) continue;
        double legacy = 7;
        double read = 7;
        const bool taken = tqutStringToDouble(text, legacy);
        ASSERT_EQ(tqstStringToDouble(text, read) != 0, taken) << text;
        // The bound is relative, so it fits any magnitude. When the older reader gives 0 the bound
        // is 0 as well, and the result must then be exactly zero.
        if (taken) ASSERT_LE(std::fabs(read - legacy), 1e-14 * std::fabs(legacy)) << text;
        int legacyInteger = 7;
        int readInteger = 7;
        const bool integer = tqutStrToInt(text, legacyInteger);
        ASSERT_EQ(tqstStringToInteger(text, readInteger) != 0, integer) << text;
        if (integer) ASSERT_EQ(readInteger, legacyInteger) << text;
    }
    // Overflow and underflow edges, lone signs, a point with digits on one side only, outer
    // spaces, and integers that do not fit in 32 bits.
    for (const wchar_t* text : {L"1e308", L"1e309", L"2e-308", L"1.5e-308", L"-0", L"+", L"-",
                                L"99999999999", L"-99999999999", L"5.", L".5", L"5.e3", L" 12 ",
                                L"1e-310", L"0e-400", L"0.0000001e-308"}) {
        double legacy = 7;
        double read = 7;
        EXPECT_EQ(tqstStringToDouble(text, read) != 0, tqutStringToDouble(text, legacy))
            << CString(text);
        // Exact, and checked even when the text is refused: both outputs start at 7, so the two
        // readers must also agree on what they leave behind after a failure.
        EXPECT_EQ(read, legacy) << CString(text);
        int legacyInteger = 7;
        int readInteger = 7;
        EXPECT_EQ(tqstStringToInteger(text, readInteger) != 0, tqutStrToInt(text, legacyInteger))
            << CString(text);
        EXPECT_EQ(readInteger, legacyInteger) << CString(text);
    }
}

}  // namespace
