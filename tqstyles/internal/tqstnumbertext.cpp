#include "tqstnumbertext.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cwctype>
#include <limits>
#include <string>

#include "tqstyles/tqstvaluetypes.h"
#include "tqutilities/tqutnumbers.h"

namespace tqstyles {

namespace {

// Precisions the digit routines take; the printed text of any double with
// this many decimals fits the buffer (309 integer digits at most).
constexpr int kMaxNumberTextPrecision = 60;

// The steps of both roundings, computed once as each computed them.
struct RoundingSteps {
    std::array<double, kMaxNumberTextPrecision + 1> down{};
    std::array<double, kMaxNumberTextPrecision + 1> inverse{};
    RoundingSteps() {
        for (int p = 0; p <= kMaxNumberTextPrecision; ++p) {
            down[p] = std::pow(10.0, -p);
            inverse[p] = 1.0 / std::pow(10.0, p);
        }
    }
};

const RoundingSteps& roundingSteps() {
    static const RoundingSteps steps;
    return steps;
}

// std::fmod without its bit-by-bit loop: with fewer than 2^52 steps in the
// number the quotient's whole part is exact (one too large at most, never
// too small) and the remainder x - n*s is a multiple of the step's ulp below
// the step, which a fused multiply-add gives exactly. The same bits as fmod.
double remainderOf(double value, double step) {
    const double x = std::fabs(value);
    const double s = std::fabs(step);
    if (!(x < s * 4503599627370496.0)) return std::fmod(value, step);
    const double n = std::trunc(x / s);
    double r = std::fma(-n, s, x);
    if (r < 0) r += s;
    return std::copysign(r, value);
}

// Half a step away from zero, a remainder within the tolerance short of half
// a step counting as half.
double roundHalfStep(double value, double step, double tolerance) {
    const double remainder = remainderOf(value, step);
    double result = value - remainder;
    if (std::fabs(remainder) - std::fabs(step) / 2 > -tolerance) result += step;
    return result;
}

bool isAsciiBlank(wchar_t c) {
    return c == L' ' || (c >= L'\t' && c <= L'\r');
}

bool isBlankForReading(wchar_t c) {
    return c < 0x80 ? isAsciiBlank(c) : std::iswspace(static_cast<wint_t>(c)) != 0;
}

template <class Char>
bool isExponentLetter(Char c) {
    return c == 'e' || c == 'E' || c == 'd' || c == 'D';
}

// The strict reader's grammar on an ASCII text without blanks around it;
// `plain` receives the text from_chars reads (sign dropped, "e" for the
// exponent letter) and `hasExponent` whether there is one.
template <class Char>
bool checkNumberGrammar(std::basic_string_view<Char> s, char* plain, int& plainSize, bool& negative,
                        bool& hasExponent) {
    std::size_t i = 0;
    negative = false;
    if (s[0] == '-' || s[0] == '+') {
        negative = s[0] == '-';
        ++i;
    }
    if (i == s.size()) return false;
    plainSize = 0;
    int digits = 0;
    int integerDigits = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        plain[plainSize++] = static_cast<char>(s[i]);
        if (integerDigits > 0 || s[i] != '0') ++integerDigits;
        ++digits;
    }
    // Past 309 significant digits the reader's whole part runs out of range.
    if (integerDigits > 309) return false;
    if (i < s.size() && s[i] == '.') {
        plain[plainSize++] = '.';
        int decimals = 0;
        for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
            // The reader refuses a decimal at the 308th place or beyond.
            if (++decimals >= 308) return false;
            plain[plainSize++] = static_cast<char>(s[i]);
            ++digits;
        }
    }
    if (digits == 0) return false;
    hasExponent = false;
    if (i == s.size()) return true;
    if (!isExponentLetter(s[i])) return false;
    hasExponent = true;
    plain[plainSize++] = 'e';
    ++i;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        if (s[i] == '-') plain[plainSize++] = '-';
        ++i;
    }
    if (i == s.size()) return false;
    int exponent = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        exponent = std::min(exponent * 10 + (s[i] - '0'), 10000);
    }
    if (exponent > 308) return false;
    plainSize +=
        static_cast<int>(std::to_chars(plain + plainSize, plain + plainSize + 8, exponent).ptr -
                         (plain + plainSize));
    return true;
}

}  // namespace

int NumberText::find(char c) const {
    const void* at = std::memchr(m_text, c, static_cast<std::size_t>(m_size));
    return at ? static_cast<int>(static_cast<const char*>(at) - m_text) : -1;
}

void NumberText::append(std::string_view text) {
    const int n = std::min(static_cast<int>(text.size()), kCapacity - m_size);
    std::memcpy(m_text + m_size, text.data(), static_cast<std::size_t>(n));
    m_size += n;
}

void NumberText::prependOne() {
    const int at = m_size > 0 && m_text[0] == '-' ? 1 : 0;
    if (m_size >= kCapacity) return;
    std::memmove(m_text + at + 1, m_text + at, static_cast<std::size_t>(m_size - at));
    m_text[at] = '1';
    ++m_size;
}

void NumberText::fillWidth(int width, char fill) {
    if (width <= 0) return;
    const int sign = m_size > 0 && m_text[0] == '-' ? 1 : 0;
    const int point = find('.');
    const int digits = (point < 0 ? m_size : point) - sign;
    const int fills = std::min(width - digits, kCapacity - m_size);
    if (fills <= 0) return;
    std::memmove(m_text + sign + fills, m_text + sign, static_cast<std::size_t>(m_size - sign));
    std::memset(m_text + sign, fill, static_cast<std::size_t>(fills));
    m_size += fills;
}

CString NumberText::toCString(int width, wchar_t fill) const {
    std::wstring text;
    int fills = 0;
    const int sign = m_size > 0 && m_text[0] == '-' ? 1 : 0;
    if (width > 0) {
        const int point = find('.');
        const int digits = (point < 0 ? m_size : point) - sign;
        fills = std::max(0, width - digits);
    }
    text.resize(static_cast<std::size_t>(m_size + fills));
    wchar_t* out = text.data();
    for (int i = 0; i < sign; ++i) *out++ = static_cast<wchar_t>(m_text[i]);
    for (int i = 0; i < fills; ++i) *out++ = fill;
    for (int i = sign; i < m_size; ++i) *out++ = static_cast<wchar_t>(m_text[i]);
    return CString(std::move(text));
}

void roundedText(double value, int precision, NumberText& out) {
    out.clear();
    if (precision > kMaxNumberTextPrecision) precision = kMaxNumberTextPrecision;
    if (std::isfinite(value) && precision >= 0) {
        const RoundingSteps& steps = roundingSteps();
        const double tolerance = std::min(1e-10, steps.down[precision] / 10);
        value = roundHalfStep(value, std::copysign(steps.down[precision], value), tolerance);
        // Printing rounded once more, and so does this.
        if (value != 0)
            value = roundHalfStep(value, std::copysign(steps.inverse[precision], value),
                                  std::min(1e-10, steps.inverse[precision] / 10));
    }
    char* begin = out.data();
    const auto done = precision < 0 ? std::to_chars(begin, begin + NumberText::kCapacity, value,
                                                    std::chars_format::fixed, 6)
                                    : std::to_chars(begin, begin + NumberText::kCapacity, value,
                                                    std::chars_format::fixed, precision);
    out.resize(done.ec == std::errc() ? static_cast<int>(done.ptr - begin) : 0);
}

double roundOnce(double value, int precision) {
    if (std::isinf(value) || precision < 0 || value == 0 || std::isnan(value)) return value;
    if (precision > kMaxNumberTextPrecision) return tqutRoundDouble(value, precision);
    const double step = roundingSteps().inverse[precision];
    return roundHalfStep(value, std::copysign(step, value), 1e-10);
}

void raiseLastDigit(NumberText& text) {
    char* digits = text.data();
    for (int i = text.size() - 1; i >= 0; --i) {
        if (digits[i] == '.') continue;
        if (digits[i] < '0' || digits[i] > '9') break;
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    text.prependOne();
}

bool roundedDigits(double x, int precision, int rounding, NumberText& out) {
    const int p = std::clamp(precision, 0, 8);
    out.clear();
    // No digits to round up or cut: an infinite or undefined number is shown
    // as printing writes it, which no reader takes for a number.
    if (!std::isfinite(x)) {
        if (rounding < TqSt::kRoundNearest || rounding > TqSt::kRoundHalfEven) return false;
        roundedText(x, p, out);
        return true;
    }
    switch (rounding) {
        case TqSt::kRoundNearest:
            roundedText(x, p, out);
            return true;
        case TqSt::kRoundUp:
        case TqSt::kRoundTruncate: {
            // Ten decimals are looked at: a remainder below them is none.
            roundedText(x, 10, out);
            const int point = out.find('.');
            const std::string_view beyond =
                out.view().substr(static_cast<std::size_t>(point + 1 + p));
            const bool remainder = beyond.find_first_not_of('0') != std::string_view::npos;
            out.resize(p == 0 ? point : point + 1 + p);
            if (rounding == TqSt::kRoundUp && remainder) raiseLastDigit(out);
            return true;
        }
        case TqSt::kRoundHalfEven: {
            // Judged on the next decimal after rounding to it.
            roundedText(x, p + 1, out);
            const int last = out.size() - 1;
            if (last < 1 || out[last] != '5') {
                roundedText(x, p, out);
                return true;
            }
            int before = last - 1;
            if (out[before] == '.') --before;
            if (before < 0) {
                roundedText(x, p, out);
                return true;
            }
            const bool odd = (out[before] - '0') % 2 != 0;
            out.resize(p == 0 ? last - 1 : last);
            if (odd) raiseLastDigit(out);
            return true;
        }
        default:
            return false;
    }
}

bool roundedNumber(double x, int precision, int rounding, double& out) {
    NumberText digits;
    const bool known = roundedDigits(std::fabs(x), precision, rounding, digits);
    // The run-time's plain reading: no digits read as 0.
    double value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    out = x < 0 ? -value : value;
    return known;
}

bool splitRounded(double x, double group, int precision, int rounding, double& groups,
                  double& rest) {
    double m = x;
    const bool known = roundedNumber(x, precision, rounding, m);
    if (!known) m = x;
    groups = group != 0 ? std::trunc(m / group) : 0;
    rest = m - groups * group;
    // Compared as shown, the rest's digits against the group's; only a rest
    // within a step of the group can show as it.
    const int p = std::clamp(precision, 0, 8);
    double shownRest = 0;
    double shownGroup = 0;
    if (known && group > 0 && group - rest < roundingSteps().down[p] &&
        roundedNumber(rest, precision, TqSt::kRoundNearest, shownRest) &&
        roundedNumber(group, precision, TqSt::kRoundNearest, shownGroup) &&
        shownRest >= shownGroup) {
        groups += 1;
        rest = std::max(0.0, rest - group);
    }
    return known;
}

void wholeText(double value, NumberText& out) {
    char* begin = out.data();
    const auto done =
        std::to_chars(begin, begin + NumberText::kCapacity, value, std::chars_format::fixed, 0);
    out.resize(done.ec == std::errc() ? static_cast<int>(done.ptr - begin) : 0);
}

void integerText(int value, NumberText& out) {
    char* begin = out.data();
    out.resize(
        static_cast<int>(std::to_chars(begin, begin + NumberText::kCapacity, value).ptr - begin));
}

namespace {

enum class Reading { kRead, kRefused, kAskTheReader };

// The powers of ten a double holds exactly, and the largest whole number
// below which every whole number is exact.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t kExactLimit = std::uint64_t(1) << 53;

// Digits with at most one "." and no exponent, as the grammar leaves them,
// read without the general reader when that is exact: a whole number of at
// most 2^53 divided by a power of ten up to 10^22 is one correctly rounded
// division of two exact doubles, the value from_chars gives. The typed
// numbers (a length, a station's plus) are such; false for the others.
bool readShortDecimal(const char* plain, int size, double& value) {
    std::uint64_t whole = 0;
    int decimals = 0;
    bool point = false;
    for (int i = 0; i < size; ++i) {
        const char c = plain[i];
        if (c == '.') {
            point = true;
            continue;
        }
        whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
        if (whole > kExactLimit) return false;
        if (point) ++decimals;
    }
    if (decimals > 22) return false;
    value = static_cast<double>(whole) / kExactPowersOfTen[decimals];
    return true;
}

// The grammar decides; the exact reading gives the value, except at the
// ends of the range, where the strict reader's own sums decide what it
// takes (a product that overflows, one that falls below the normal numbers).
template <class Char>
Reading readTrimmed(std::basic_string_view<Char> t, double& value) {
    char plain[NumberText::kCapacity + 16];
    if (t.size() > NumberText::kCapacity) return Reading::kAskTheReader;
    int plainSize = 0;
    bool negative = false;
    bool hasExponent = false;
    if (!checkNumberGrammar(t, plain, plainSize, negative, hasExponent)) return Reading::kRefused;
    double read = 0;
    if (!hasExponent && readShortDecimal(plain, plainSize, read)) {
        value = negative ? -read : read;
        return Reading::kRead;
    }
    const auto done = std::from_chars(plain, plain + plainSize, read);
    if (done.ec != std::errc() || done.ptr != plain + plainSize || !std::isfinite(read) ||
        std::fabs(read) > 1e307 || (read != 0 && std::fabs(read) < 1e-306))
        return Reading::kAskTheReader;
    value = negative ? -read : read;
    return Reading::kRead;
}

Reading readAscii(std::string_view s, double& value) {
    std::size_t first = 0;
    std::size_t last = s.size();
    while (first < last && isAsciiBlank(static_cast<unsigned char>(s[first]))) ++first;
    while (last > first && isAsciiBlank(static_cast<unsigned char>(s[last - 1]))) --last;
    if (first == last) return Reading::kRefused;
    return readTrimmed(s.substr(first, last - first), value);
}

// The usual typed number in one pass: a sign, digits and at most one ".",
// nothing around them, few enough digits for readShortDecimal's exact
// division. False (and nothing read) for every other text, which the
// grammar then judges.
bool readPlainDecimal(std::wstring_view text, double& value) {
    constexpr std::size_t kLongest = 40;
    if (text.empty() || text.size() > kLongest) return false;
    std::size_t i = 0;
    const bool negative = text[0] == L'-';
    if (negative || text[0] == L'+') ++i;
    std::uint64_t whole = 0;
    int digits = 0;
    int decimals = -1;
    for (; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c >= L'0' && c <= L'9') {
            whole = whole * 10 + static_cast<std::uint64_t>(c - L'0');
            if (whole > kExactLimit) return false;
            ++digits;
            if (decimals >= 0) ++decimals;
        } else if (c == L'.' && decimals < 0) {
            decimals = 0;
        } else {
            return false;
        }
    }
    if (digits == 0 || decimals > 22) return false;
    const double read = static_cast<double>(whole) / kExactPowersOfTen[decimals > 0 ? decimals : 0];
    value = negative ? -read : read;
    return true;
}

bool askTheReader(std::wstring_view text, double& value) {
    return tqutStringToDouble(std::wstring(text).c_str(), value);
}

}  // namespace

bool readNumber(std::string_view text, double& value) {
    switch (readAscii(text, value)) {
        case Reading::kRead:
            return true;
        case Reading::kRefused:
            return false;
        default:
            return askTheReader(std::wstring(text.begin(), text.end()), value);
    }
}

bool readNumber(std::wstring_view text, double& value) {
    if (readPlainDecimal(text, value)) return true;
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && isBlankForReading(text[first])) ++first;
    while (last > first && isBlankForReading(text[last - 1])) --last;
    if (first == last) return false;
    // Every character the grammar takes is ASCII; others end the reading.
    switch (readTrimmed(text.substr(first, last - first), value)) {
        case Reading::kRead:
            return true;
        case Reading::kRefused:
            return false;
        default:
            return askTheReader(text, value);
    }
}

bool readInteger(std::wstring_view text, int& value) {
    if (text.empty()) return false;
    // Signs and digits only, a sign only in front; one pass that checks
    // every character, also past a number already out of range.
    std::size_t i = 0;
    const bool negative = text[0] == L'-';
    if (negative || text[0] == L'+') ++i;
    const unsigned long long limit =
        negative ? 2147483648ULL : static_cast<unsigned long long>(std::numeric_limits<int>::max());
    unsigned long long magnitude = 0;
    bool saturated = false;
    for (; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c < L'0' || c > L'9') return false;
        if (saturated) continue;
        magnitude = magnitude * 10 + static_cast<unsigned long long>(c - L'0');
        saturated = magnitude > limit;
    }
    if (saturated)
        value = negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    else
        value = static_cast<int>(negative ? -static_cast<long long>(magnitude)
                                          : static_cast<long long>(magnitude));
    return true;
}

}  // namespace tqstyles
