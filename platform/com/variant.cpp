/*
 * Manages the lifetime, copying, conversion and comparison of VARIANT values, and turns numbers,
 * currency and dates into text and back. A conversion first takes an owned, dereferenced copy of
 * its source, then reduces it to a Scalar (from the stored number or by parsing text), and last
 * checks the range and stores it under the target type. Text output goes through textOf, while
 * dates are split and joined by a pair of calendar helpers that count days from 1970. The code
 * keeps no mutable global state. Callers must pass destinations that already hold an initialised
 * VARIANT, because the old content is cleared before the new one is stored.
 */
#include "com/variant.h"

#include <charconv>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <limits>
#include <optional>
#include <string>

#include "com/iunknown.h"
#include "com/safearray.h"

namespace {

// Dates the automation library accepts: 1 January 100 to 31 December 9999.
constexpr double kMinDate = -657434.0;
// The fraction keeps times during the last accepted day, 2958465, inside the range.
constexpr double kMaxDate = 2958465.999999999;
constexpr double kSecondsPerDay = 86400.0;
// 1899-12-30, day 0 of DATE, counted from 1970-01-01.
constexpr LONGLONG kDateEpochFromUnix = -25569;
// Currency is an integer count of ten-thousandths: 12.5 is held as 125000.
constexpr LONGLONG kCurrencyScale = 10000;

// A type left out of this list is refused by isValidType, so adding one here also means handling
// it in scalarOf, textOf, convert and VariantCopyInd.
bool isKnownBase(VARTYPE base) {
    switch (base) {
        case VT_EMPTY:
        case VT_NULL:
        case VT_I2:
        case VT_I4:
        case VT_R4:
        case VT_R8:
        case VT_CY:
        case VT_DATE:
        case VT_BSTR:
        case VT_DISPATCH:
        case VT_ERROR:
        case VT_BOOL:
        case VT_VARIANT:
        case VT_UNKNOWN:
        case VT_I1:
        case VT_UI1:
        case VT_UI2:
        case VT_UI4:
        case VT_I8:
        case VT_UI8:
        case VT_INT:
        case VT_UINT:
            return true;
        default:
            return false;
    }
}

// Checks the tag only, not the data behind it. VariantClear and VariantCopy rely on it before they
// decide which union member to free or duplicate.
bool isValidType(VARTYPE vt) {
    const VARTYPE base = vt & VT_TYPEMASK;
    // Flag bits other than array and by-reference are refused, since the ownership code would not
    // know what they mean for the payload.
    if (vt & ~(VT_TYPEMASK | VT_ARRAY | VT_BYREF)) return false;
    if (!isKnownBase(base)) return false;
    // A plain VT_VARIANT exists only by reference or in arrays.
    if (base == VT_VARIANT && !(vt & (VT_ARRAY | VT_BYREF))) return false;
    // Empty and Null carry no payload, so there is nothing to point at or to store as elements.
    if ((vt & (VT_ARRAY | VT_BYREF)) && (base == VT_EMPTY || base == VT_NULL)) return false;
    return true;
}

// A source value reduced to one of four numeric forms.
struct Scalar {
    // The kind decides which field holds the value: i for Signed and Currency (still scaled by
    // 10000), u for Unsigned, d for Real. The other fields stay 0.
    enum class Kind { Signed, Unsigned, Real, Currency } kind = Kind::Signed;
    LONGLONG i = 0;
    ULONGLONG u = 0;
    double d = 0;
    // Integers beyond 2^53 may lose low digits here, so paths that need exact 64-bit values read i
    // or u instead. Currency is unscaled: 125000 gives 12.5.
    double asDouble() const {
        switch (kind) {
            case Kind::Signed:
                return static_cast<double>(i);
            case Kind::Unsigned:
                return static_cast<double>(u);
            case Kind::Currency:
                return static_cast<double>(i) / kCurrencyScale;
            default:
                return d;
        }
    }
};

Scalar signedValue(LONGLONG v) {
    return Scalar{Scalar::Kind::Signed, v, 0, 0};
}
Scalar unsignedValue(ULONGLONG v) {
    return Scalar{Scalar::Kind::Unsigned, 0, v, 0};
}
Scalar realValue(double v) {
    return Scalar{Scalar::Kind::Real, 0, 0, v};
}

// Gives nullopt for whatever has no direct numeric form, such as strings, errors, interfaces and
// arrays. Strings are not parsed here; convert does that before it would come to this function.
std::optional<Scalar> scalarOf(const VARIANT& v) {
    switch (v.vt) {
        case VT_EMPTY:
            return signedValue(0);
        case VT_I1:
            return signedValue(v.cVal);
        case VT_I2:
            return signedValue(v.iVal);
        case VT_I4:
            return signedValue(v.lVal);
        case VT_INT:
            return signedValue(v.intVal);
        case VT_I8:
            return signedValue(v.llVal);
        case VT_BOOL:
            // Any nonzero boolVal is normalised to -1, so True becomes -1 in a signed integer or a
            // double.
            return signedValue(v.boolVal ? -1 : 0);
        case VT_UI1:
            return unsignedValue(v.bVal);
        case VT_UI2:
            return unsignedValue(v.uiVal);
        case VT_UI4:
            return unsignedValue(v.ulVal);
        case VT_UINT:
            return unsignedValue(v.uintVal);
        case VT_UI8:
            return unsignedValue(v.ullVal);
        case VT_R4:
            return realValue(v.fltVal);
        case VT_R8:
            return realValue(v.dblVal);
        case VT_DATE:
            return realValue(v.date);
        case VT_CY:
            return Scalar{Scalar::Kind::Currency, v.cyVal.int64, 0, 0};
        default:
            return std::nullopt;
    }
}

// Round half to even, as the automation library rounds to integers.
double roundHalfEven(double x) {
    const double r = std::round(x);
    // std::round takes halves away from zero, so exact halves are rounded at half scale instead:
    // 2.5 becomes 1.25, then 1, then 2, while 3.5 becomes 1.75, then 2, then 4.
    if (std::fabs(x - std::trunc(x)) == 0.5) return 2.0 * std::round(x / 2.0);
    return r;
}

// The value as an integer in [lo, hi], or DISP_E_OVERFLOW.
HRESULT toInteger(const Scalar& s, long double lo, long double hi, LONGLONG& outSigned,
                  ULONGLONG& outUnsigned) {
    // Holding the value in long double lets one range comparison serve signed, unsigned, currency
    // and real sources alike.
    long double value = 0;
    switch (s.kind) {
        case Scalar::Kind::Signed:
            value = static_cast<long double>(s.i);
            break;
        case Scalar::Kind::Unsigned:
            value = static_cast<long double>(s.u);
            break;
        // Rounds half to even in integer arithmetic, without passing through a double. 25000 (2.5)
        // has whole 2 and twice 10000, and stays 2 because 2 is even; 35000 (3.5) has whole 3 and
        // becomes 4; -35000 becomes -4.
        case Scalar::Kind::Currency: {
            const LONGLONG whole = s.i / kCurrencyScale;
            const LONGLONG rest = s.i % kCurrencyScale;
            LONGLONG rounded = whole;
            const LONGLONG twice = 2 * (rest < 0 ? -rest : rest);
            if (twice > kCurrencyScale || (twice == kCurrencyScale && (whole % 2) != 0)) {
                rounded += rest < 0 ? -1 : 1;
            }
            value = static_cast<long double>(rounded);
            break;
        }
        case Scalar::Kind::Real:
            // NaN compares false with both limits and would slip through the range test below, so
            // it has to be stopped here along with the infinities.
            if (!std::isfinite(s.d)) return DISP_E_OVERFLOW;
            value = static_cast<long double>(roundHalfEven(s.d));
            break;
    }
    if (value < lo || value > hi) return DISP_E_OVERFLOW;
    // Integer sources hand back their original bits rather than the long double. The caller reads
    // only the output that matches the signedness of its target.
    if (s.kind == Scalar::Kind::Unsigned) {
        outUnsigned = s.u;
        outSigned = static_cast<LONGLONG>(s.u);
    } else if (s.kind == Scalar::Kind::Signed) {
        outSigned = s.i;
        outUnsigned = static_cast<ULONGLONG>(s.i);
    } else {
        // Converting a floating value to an integer type that cannot hold it is undefined, so each
        // output is filled only when the value fits its type and is otherwise left 0. For 1e19 the
        // unsigned output is set and the signed one stays 0.
        outSigned = value < 0 ? static_cast<LONGLONG>(value) : 0;
        outUnsigned = value >= 0 ? static_cast<ULONGLONG>(value) : 0;
        if (value >= 0 && value <= static_cast<long double>(std::numeric_limits<LONGLONG>::max())) {
            outSigned = static_cast<LONGLONG>(value);
        }
    }
    return S_OK;
}

// Null counts as empty text. The text is read up to its first NUL, whatever length a BSTR may
// carry.
std::wstring trimmed(const wchar_t* text) {
    std::wstring s = text ? text : L"";
    const auto first = s.find_first_not_of(L" \t\r\n");
    // Blank text must leave here, because substr throws when its start is npos.
    if (first == std::wstring::npos) return L"";
    const auto last = s.find_last_not_of(L" \t\r\n");
    return s.substr(first, last - first + 1);
}

// Folds only A to Z, so the result does not depend on the locale.
bool asciiEqualNoCase(const std::wstring& a, const wchar_t* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        wchar_t x = a[i], y = b[i];
        if (x >= L'A' && x <= L'Z') x += 32;
        if (y >= L'A' && y <= L'Z') y += 32;
        if (x != y) return false;
    }
    // Both strings must end together; otherwise "tru" would match "true".
    return i == a.size() && b[i] == 0;
}

// A number in the "C" form: sign, digits, point, exponent; the whole text.
std::optional<Scalar> parseNumber(const wchar_t* text) {
    const std::wstring s = trimmed(text);
    if (s.empty()) return std::nullopt;
    // std::from_chars reads char, so each wide character is checked to be a digit, sign, point or
    // exponent letter before it is narrowed into this copy.
    std::string ascii;
    // Stays true only without a point or exponent: "12" yields a Signed value and "12.0" a Real
    // one.
    bool integral = true;
    std::size_t i = 0;
    if (s[i] == L'+' || s[i] == L'-') ascii.push_back(static_cast<char>(s[i++]));
    std::size_t digits = 0;
    while (i < s.size() && s[i] >= L'0' && s[i] <= L'9') {
        ascii.push_back(static_cast<char>(s[i++]));
        ++digits;
    }
    if (i < s.size() && s[i] == L'.') {
        integral = false;
        ascii.push_back('.');
        ++i;
        while (i < s.size() && s[i] >= L'0' && s[i] <= L'9') {
            ascii.push_back(static_cast<char>(s[i++]));
            ++digits;
        }
    }
    // Counts digits on both sides of the point, so "5." and ".5" pass while "." and "+" fail.
    if (digits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == L'e' || s[i] == L'E')) {
        integral = false;
        ascii.push_back('e');
        ++i;
        if (i < s.size() && (s[i] == L'+' || s[i] == L'-'))
            ascii.push_back(static_cast<char>(s[i++]));
        std::size_t expDigits = 0;
        while (i < s.size() && s[i] >= L'0' && s[i] <= L'9') {
            ascii.push_back(static_cast<char>(s[i++]));
            ++expDigits;
        }
        if (expDigits == 0) return std::nullopt;
    }
    // Leftover characters make the whole text invalid, so "12abc" and "1,000" are not read as 12
    // and 1.
    if (i != s.size()) return std::nullopt;
    // std::from_chars accepts a leading minus but not a plus, so the plus is skipped.
    const char* begin = ascii.data() + (ascii[0] == '+' ? 1 : 0);
    const char* end = ascii.data() + ascii.size();
    // Digits too large for LONGLONG are not an error: "9223372036854775808" fails here and is read
    // again below as a double.
    if (integral) {
        LONGLONG value = 0;
        if (std::from_chars(begin, end, value).ec == std::errc()) return signedValue(value);
    }
    double value = 0;
    const auto result = std::from_chars(begin, end, value);
    // Text such as "1e999" is a well-formed number, so it becomes infinity rather than nullopt.
    // VarR8FromStr and the numeric targets in convert then answer DISP_E_OVERFLOW instead of
    // DISP_E_TYPEMISMATCH.
    if (result.ec == std::errc::result_out_of_range) {
        return realValue(std::numeric_limits<double>::infinity());
    }
    if (result.ec != std::errc()) return std::nullopt;
    return realValue(value);
}

// Suits ASCII only, as each byte becomes one wide character with no decoding.
std::wstring widen(const char* s) {
    std::wstring out;
    for (; *s; ++s) out.push_back(static_cast<wchar_t>(*s));
    return out;
}

// printf's "%.*G" of the number. std::to_chars with a precision writes the
// same digits as printf's "%.*g" without its cost (a report of a million
// numeric cells reads every one as text); the letters are raised after.
std::wstring realText(double d, int significant) {
    // Also catches negative zero, which would otherwise print as "-0".
    if (d == 0) return L"0";
    char buffer[64];
    const auto done =
        std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::general, significant);
    if (done.ec != std::errc()) {
        std::snprintf(buffer, sizeof buffer, "%.*G", significant, d);
        return widen(buffer);
    }
    std::wstring out(static_cast<std::size_t>(done.ptr - buffer), L' ');
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char c = buffer[i];
        // Raises the exponent letter and the names of special values, so 1e+20 reads "1E+20" and
        // inf reads "INF".
        out[i] = static_cast<wchar_t>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    return out;
}

std::wstring currencyText(LONGLONG cy) {
    const bool negative = cy < 0;
    // The sign is removed in unsigned arithmetic because the lowest LONGLONG has no positive
    // counterpart, and negating it as signed would overflow.
    const ULONGLONG magnitude =
        negative ? 0 - static_cast<ULONGLONG>(cy) : static_cast<ULONGLONG>(cy);
    std::wstring text = std::to_wstring(magnitude / kCurrencyScale);
    ULONGLONG rest = magnitude % kCurrencyScale;
    if (rest) {
        wchar_t digits[8];
        // The four-digit padding keeps leading zeros: 10005 has rest 5, printed as "0005", giving
        // "1.0005". Trailing zeros are then dropped, so 125000 gives "12.5".
        std::swprintf(digits, 8, L"%04llu", rest);
        std::wstring fraction = digits;
        while (!fraction.empty() && fraction.back() == L'0') fraction.pop_back();
        text += L"." + fraction;
    }
    return negative ? L"-" + text : text;
}

// Civil calendar from days since 1970-01-01 and back (proleptic Gregorian).
void civilFromDays(LONGLONG z, int& y, unsigned& m, unsigned& d) {
    // Moves day 0 to 1 March of year 0. With years starting in March the leap day comes last and
    // does not disturb the month arithmetic. Day -25569 becomes 693899 here and works out to era
    // 4, yoe 299, doy 304 and mp 9, which is 30 December 1899.
    z += 719468;
    // A 400-year Gregorian cycle has 146097 days. Integer division truncates toward zero, so
    // negative input is shifted first to round down, which keeps doe between 0 and 146096.
    const LONGLONG era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Removes the leap days gathered so far before dividing by 365, giving a year of the cycle
    // from 0 to 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const LONGLONG yy = static_cast<LONGLONG>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Counts months from March as 0, using the fact that the lengths from March on repeat in
    // groups of five months and 153 days.
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the March-based year that began the calendar year before, so
    // they add one.
    y = static_cast<int>(yy + (m <= 2));
}

// Inverse of civilFromDays. It does not validate, so callers check month and day first.
LONGLONG daysFromCivil(int y, unsigned m, unsigned d) {
    y -= m <= 2;
    const LONGLONG era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Maps March to 0 and February to 11. Adding -3 to an unsigned month wraps around and still
    // gives the right small result.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<LONGLONG>(doe) - 719468;
}

// The month must already be known to be 1 to 12, since it indexes the table. The century rule
// makes February 1900 28 days long and February 2000 29.
unsigned daysInMonth(int y, unsigned m) {
    static const unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
    return kDays[m - 1];
}

// Filled by splitDate. hasTime is judged after rounding to seconds, so a tiny fraction of a day
// counts as no time; dateText uses it with dayNumber to choose its format.
struct DateParts {
    int year;
    unsigned month, day, hour, minute, second;
    LONGLONG dayNumber;  // days since 1899-12-30
    bool hasTime;
};

bool splitDate(DATE date, DateParts& parts) {
    // Written as a negated range test so that NaN is refused too.
    if (!(date >= kMinDate && date <= kMaxDate)) return false;
    // In a DATE the sign belongs to the day part alone and the fraction counts forward from
    // midnight: -1.25 is day -1, 29 December 1899, at 06:00, not 18:00 on the day before.
    LONGLONG days = static_cast<LONGLONG>(std::trunc(date));
    // Most times of day have no exact binary fraction, so truncating instead of rounding could
    // lose a second.
    double seconds = std::round(std::fabs(date - std::trunc(date)) * kSecondsPerDay);
    if (seconds >= kSecondsPerDay) {
        seconds = 0;
        days += date < 0 ? -1 : 1;
    }
    const auto secs = static_cast<unsigned>(seconds);
    parts.dayNumber = days;
    civilFromDays(days + kDateEpochFromUnix, parts.year, parts.month, parts.day);
    parts.hour = secs / 3600;
    parts.minute = secs / 60 % 60;
    parts.second = secs % 60;
    parts.hasTime = secs != 0;
    return true;
}

// Builds the form splitDate reads: before day 0 the time is subtracted, so day -1 at 06:00 gives
// -1.25. secondsOfDay must be below 86400, or it would spill into the day part.
double joinDate(LONGLONG days, unsigned secondsOfDay) {
    const double fraction = secondsOfDay / kSecondsPerDay;
    return days >= 0 ? static_cast<double>(days) + fraction : static_cast<double>(days) - fraction;
}

std::wstring dateText(const DateParts& p) {
    wchar_t buffer[64];
    std::wstring text;
    // Day 0 stands for a time without a date. So 0.5 prints "12:00:00 PM", 1.5 prints "12/31/1899
    // 12:00:00 PM" and 2.0 prints "1/1/1900".
    if (p.dayNumber != 0 || !p.hasTime) {
        std::swprintf(buffer, 64, L"%u/%u/%d", p.month, p.day, p.year);
        text = buffer;
    }
    if (p.hasTime || p.dayNumber == 0) {
        // Hours 0 and 12 both show as 12, told apart by AM and PM.
        const unsigned h12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
        std::swprintf(buffer, 64, L"%u:%02u:%02u %ls", h12, p.minute, p.second,
                      p.hour < 12 ? L"AM" : L"PM");
        if (!text.empty()) text += L' ';
        text += buffer;
    }
    // A date with no time prints the date alone; midnight of day 0 prints the time.
    if (p.dayNumber == 0 && !p.hasTime) text = L"12:00:00 AM";
    return text;
}

// Reads unsigned digits at i; false when there are none.
bool readUnsigned(const std::wstring& s, std::size_t& i, unsigned& value, std::size_t maxDigits) {
    std::size_t n = 0;
    value = 0;
    // The digit limit also keeps value from overflowing, as callers ask for at most four. Further
    // digits are left at i for the caller to deal with.
    while (i < s.size() && s[i] >= L'0' && s[i] <= L'9' && n < maxDigits) {
        value = value * 10 + static_cast<unsigned>(s[i++] - L'0');
        ++n;
    }
    return n > 0;
}

std::optional<double> parseDate(const wchar_t* text) {
    const std::wstring s = trimmed(text);
    std::size_t i = 0;
    bool haveDate = false;
    // The defaults are day 0 of DATE, so text holding only a time yields the bare fraction: "6:00
    // PM" gives 0.75.
    int year = 1899;
    unsigned month = 12, day = 30;
    unsigned a = 0, b = 0, c = 0;
    const std::size_t start = i;
    // A leading number may be a month, a year or an hour; only the separator after it tells.
    // Without a slash or dash the position is put back and the text is read as a time.
    if (readUnsigned(s, i, a, 4) && i < s.size() && (s[i] == L'/' || s[i] == L'-')) {
        const wchar_t sep = s[i++];
        if (!readUnsigned(s, i, b, 2) || i >= s.size() || s[i] != sep) return std::nullopt;
        ++i;
        const std::size_t yearStart = i;
        if (!readUnsigned(s, i, c, 4)) return std::nullopt;
        // Dashes with a four-digit first field mean year first, as in "2024-03-05"; "3-5-2024" is
        // read as month, day, year.
        if (sep == L'-' && i - start >= 4 && s.find(L'-') == 4) {
            year = static_cast<int>(a);  // ISO: year-month-day
            month = b;
            day = c;
        } else {
            month = a;
            day = b;
            year = static_cast<int>(c);
            // The test is on digits typed, not on the value. "29" becomes 2029 and "30" becomes
            // 1930, while "0099" stays 99 and is refused below.
            if (i - yearStart <= 2) year += year < 30 ? 2000 : 1900;
        }
        haveDate = true;
        if (i < s.size() && (s[i] == L' ' || s[i] == L'T')) {
            while (i < s.size() && (s[i] == L' ' || s[i] == L'T')) ++i;
        }
    } else {
        i = start;
    }
    // The month test must come before daysInMonth, which indexes a table by month.
    if (month < 1 || month > 12 || year < 100 || year > 9999 || day < 1 ||
        day > daysInMonth(year, month)) {
        return std::nullopt;
    }
    unsigned seconds = 0;
    if (i < s.size()) {
        unsigned h = 0, m = 0, sec = 0;
        // An hour needs its colon and minutes. A plain number such as "45000" or "1.5" therefore
        // fails here, which lets convert try it as a day number.
        if (!readUnsigned(s, i, h, 2) || i >= s.size() || s[i] != L':') return std::nullopt;
        ++i;
        if (!readUnsigned(s, i, m, 2)) return std::nullopt;
        if (i < s.size() && s[i] == L':') {
            ++i;
            if (!readUnsigned(s, i, sec, 2)) return std::nullopt;
        }
        while (i < s.size() && s[i] == L' ') ++i;
        const std::wstring rest = s.substr(i);
        if (!rest.empty()) {
            const bool am = asciiEqualNoCase(rest, L"AM");
            const bool pm = asciiEqualNoCase(rest, L"PM");
            if ((!am && !pm) || h < 1 || h > 12) return std::nullopt;
            // Taking the hour modulo 12 first turns 12 AM into 0 and keeps 12 PM at 12.
            h = h % 12 + (pm ? 12 : 0);
        }
        if (h > 23 || m > 59 || sec > 59) return std::nullopt;
        seconds = h * 3600 + m * 60 + sec;
    } else if (!haveDate) {
        // Blank text ends here; otherwise it would pass as midnight of day 0.
        return std::nullopt;
    }
    const LONGLONG days = daysFromCivil(year, month, day) - kDateEpochFromUnix;
    return joinDate(days, seconds);
}

HRESULT textOf(const VARIANT& v, USHORT flags, std::wstring& out) {
    switch (v.vt) {
        case VT_EMPTY:
            out.clear();
            return S_OK;
        case VT_BSTR:
            // The explicit count lets text with embedded NULs be copied whole, where a plain
            // assignment would stop at the first.
            out.assign(v.bstrVal ? v.bstrVal : L"", tqcom::bstrCharCount(v.bstrVal));
            return S_OK;
        case VT_BOOL:
            if (flags & VARIANT_ALPHABOOL) {
                out = v.boolVal ? L"True" : L"False";
            } else {
                out = v.boolVal ? L"-1" : L"0";
            }
            return S_OK;
        case VT_R4:
            // A float carries about seven significant digits. Asking for more would show widening
            // noise, such as 0.1 printing as 0.1000000015.
            out = realText(v.fltVal, 7);
            return S_OK;
        case VT_R8:
            out = realText(v.dblVal, 15);
            return S_OK;
        case VT_CY:
            out = currencyText(v.cyVal.int64);
            return S_OK;
        case VT_DATE: {
            DateParts parts{};
            if (!splitDate(v.date, parts)) return DISP_E_OVERFLOW;
            out = dateText(parts);
            return S_OK;
        }
        default: {
            const auto s = scalarOf(v);
            if (!s) return DISP_E_TYPEMISMATCH;
            // Only Signed and Unsigned can arrive here, because the real, date and currency types
            // have their own cases above.
            out = s->kind == Scalar::Kind::Unsigned ? std::to_wstring(s->u) : std::to_wstring(s->i);
            return S_OK;
        }
    }
}

// Converts a plain (not by-reference, not array) source into `out`.
HRESULT convert(const VARIANT& src, USHORT flags, VARTYPE vt, VARIANT& out) {
    // Starts empty, and vt is set only once a payload is in place, so a failed conversion leaves
    // nothing for the caller to release.
    VariantInit(&out);
    if (vt == VT_EMPTY) return S_OK;
    // Null converts only to Null, or to Empty by the line above; it is not treated as zero or as
    // empty text.
    if (src.vt == VT_NULL) {
        if (vt == VT_NULL) {
            out.vt = VT_NULL;
            return S_OK;
        }
        return DISP_E_TYPEMISMATCH;
    }
    if (vt == VT_NULL) return DISP_E_TYPEMISMATCH;
    if (vt == VT_BSTR) {
        std::wstring text;
        const HRESULT hr = textOf(src, flags, text);
        if (FAILED(hr)) return hr;
        out.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        if (!out.bstrVal) return E_OUTOFMEMORY;
        out.vt = VT_BSTR;
        return S_OK;
    }
    if (vt == VT_DISPATCH || vt == VT_UNKNOWN) {
        if (src.vt != VT_DISPATCH && src.vt != VT_UNKNOWN) return DISP_E_TYPEMISMATCH;
        // Reading punkVal serves both interface types, since the pointers share the union's
        // storage and IDispatch derives from IUnknown.
        IUnknown* unknown = src.punkVal;
        if (!unknown) {
            out.vt = vt;
            out.punkVal = nullptr;
            return S_OK;
        }
        void* result = nullptr;
        // A successful QueryInterface already returns a counted reference, which out takes over,
        // so no AddRef follows.
        const HRESULT hr =
            unknown->QueryInterface(vt == VT_DISPATCH ? IID_IDispatch : IID_IUnknown, &result);
        if (FAILED(hr)) return DISP_E_TYPEMISMATCH;
        out.vt = vt;
        if (vt == VT_DISPATCH) {
            out.pdispVal = static_cast<IDispatch*>(result);
        } else {
            out.punkVal = static_cast<IUnknown*>(result);
        }
        return S_OK;
    }
    if (vt == VT_ERROR) {
        if (src.vt != VT_ERROR) return DISP_E_TYPEMISMATCH;
        out = src;
        return S_OK;
    }

    std::optional<Scalar> value;
    if (src.vt == VT_BSTR) {
        if (vt == VT_DATE) {
            // Dates are tried before numbers. "45000" is no date, so it falls through to
            // parseNumber and becomes day 45000.
            const auto date = parseDate(src.bstrVal);
            if (date) {
                value = realValue(*date);
            } else {
                value = parseNumber(src.bstrVal);
            }
        } else if (vt == VT_BOOL) {
            const std::wstring t = trimmed(src.bstrVal);
            if (asciiEqualNoCase(t, L"true") || asciiEqualNoCase(t, L"#TRUE#")) {
                value = signedValue(-1);
            } else if (asciiEqualNoCase(t, L"false") || asciiEqualNoCase(t, L"#FALSE#")) {
                value = signedValue(0);
            } else {
                value = parseNumber(src.bstrVal);
            }
        } else {
            value = parseNumber(src.bstrVal);
        }
    } else {
        value = scalarOf(src);
    }
    if (!value) return DISP_E_TYPEMISMATCH;

    LONGLONG si = 0;
    ULONGLONG ui = 0;
    HRESULT hr = S_OK;
    // The cases write their member even when hr has failed; the reset after the switch discards
    // that, so a new case must report failure through hr or return before writing.
    switch (vt) {
        case VT_I1:
            hr = toInteger(*value, -128, 127, si, ui);
            out.cVal = static_cast<char>(si);
            break;
        case VT_UI1:
            hr = toInteger(*value, 0, 255, si, ui);
            out.bVal = static_cast<BYTE>(ui);
            break;
        case VT_I2:
            hr = toInteger(*value, -32768, 32767, si, ui);
            out.iVal = static_cast<SHORT>(si);
            break;
        case VT_UI2:
            hr = toInteger(*value, 0, 65535, si, ui);
            out.uiVal = static_cast<USHORT>(ui);
            break;
        case VT_I4:
        case VT_INT:
            hr = toInteger(*value, -2147483648.0L, 2147483647.0L, si, ui);
            out.lVal = static_cast<LONG>(si);
            break;
        case VT_UI4:
        case VT_UINT:
            hr = toInteger(*value, 0, 4294967295.0L, si, ui);
            out.ulVal = static_cast<ULONG>(ui);
            break;
        case VT_I8:
            hr = toInteger(*value, -9223372036854775808.0L, 9223372036854775807.0L, si, ui);
            out.llVal = si;
            break;
        case VT_UI8:
            hr = toInteger(*value, 0, 18446744073709551615.0L, si, ui);
            out.ullVal = ui;
            break;
        // An infinity already held in a numeric source passes through, but one that came from text
        // means the number was too large and is an overflow.
        case VT_R4: {
            const double d = value->asDouble();
            if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) {
                hr = DISP_E_OVERFLOW;
            } else if (!std::isfinite(d) && src.vt == VT_BSTR) {
                hr = DISP_E_OVERFLOW;
            }
            out.fltVal = static_cast<float>(d);
            break;
        }
        case VT_R8: {
            const double d = value->asDouble();
            if (!std::isfinite(d) && src.vt == VT_BSTR) hr = DISP_E_OVERFLOW;
            out.dblVal = d;
            break;
        }
        case VT_CY: {
            if (value->kind == Scalar::Kind::Currency) {
                out.cyVal.int64 = value->i;
                break;
            }
            const long double scaled = static_cast<long double>(value->asDouble()) * kCurrencyScale;
            // The negated comparison also refuses NaN and infinity, which must not reach the
            // integer cast.
            if (!(std::fabs(scaled) < 9.2233720368547758e18L)) {
                hr = DISP_E_OVERFLOW;
                break;
            }
            out.cyVal.int64 = static_cast<LONGLONG>(roundHalfEven(static_cast<double>(scaled)));
            break;
        }
        case VT_DATE: {
            const double d = value->asDouble();
            if (!(d >= kMinDate && d <= kMaxDate)) hr = DISP_E_OVERFLOW;
            out.date = d;
            break;
        }
        case VT_BOOL: {
            // Tests the value in its own form rather than after rounding, so 0.5 and a currency
            // amount of 0.0001 are both True.
            const bool nonzero = value->kind == Scalar::Kind::Real       ? value->d != 0
                                 : value->kind == Scalar::Kind::Unsigned ? value->u != 0
                                                                         : value->i != 0;
            out.boolVal = nonzero ? VARIANT_TRUE : VARIANT_FALSE;
            break;
        }
        default:
            return DISP_E_BADVARTYPE;
    }
    if (FAILED(hr)) {
        VariantInit(&out);
        return hr;
    }
    out.vt = vt;
    return S_OK;
}

}  // namespace

// Overwrites without releasing anything. Use it on fresh storage or after ownership has moved
// elsewhere; use VariantClear for a VARIANT that still owns its payload.
void VariantInit(VARIANTARG* pvarg) {
    if (!pvarg) return;
    pvarg->vt = VT_EMPTY;
    pvarg->wReserved1 = pvarg->wReserved2 = pvarg->wReserved3 = 0;
    pvarg->ullVal = 0;
}

HRESULT VariantClear(VARIANTARG* pvarg) {
    if (!pvarg) return E_INVALIDARG;
    const VARTYPE vt = pvarg->vt;
    if (vt != VT_EMPTY && vt != VT_NULL && !isValidType(vt)) return DISP_E_BADVARTYPE;
    // A by-reference VARIANT does not own what it points at, so only its tag and pointer are
    // reset.
    if (!(vt & VT_BYREF)) {
        if (vt & VT_ARRAY) {
            const HRESULT hr = SafeArrayDestroy(pvarg->parray);
            // If the array cannot be destroyed, the VARIANT is left as it was and still owns it.
            if (FAILED(hr)) return hr;
        } else if (vt == VT_BSTR) {
            SysFreeString(pvarg->bstrVal);
        } else if ((vt == VT_UNKNOWN || vt == VT_DISPATCH) && pvarg->punkVal) {
            pvarg->punkVal->Release();
        }
    }
    VariantInit(pvarg);
    return S_OK;
}

HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc) {
    if (!pvargDest || !pvargSrc) return E_INVALIDARG;
    if (pvargDest == pvargSrc) return S_OK;
    const VARTYPE vt = pvargSrc->vt;
    if (vt != VT_EMPTY && vt != VT_NULL && !isValidType(vt)) return DISP_E_BADVARTYPE;
    // Starts as a shallow copy, then replaces or counts whatever the source owns. By-reference
    // values stay shallow and point at the same storage as the source.
    VARIANT copy = *pvargSrc;
    if (!(vt & VT_BYREF)) {
        if (vt & VT_ARRAY) {
            copy.parray = nullptr;
            if (pvargSrc->parray) {
                const HRESULT hr = SafeArrayCopy(pvargSrc->parray, &copy.parray);
                if (FAILED(hr)) return hr;
            }
        } else if (vt == VT_BSTR) {
            if (pvargSrc->bstrVal) {
                copy.bstrVal =
                    SysAllocStringLen(pvargSrc->bstrVal, tqcom::bstrCharCount(pvargSrc->bstrVal));
                if (!copy.bstrVal) return E_OUTOFMEMORY;
            }
        } else if ((vt == VT_UNKNOWN || vt == VT_DISPATCH) && copy.punkVal) {
            copy.punkVal->AddRef();
        }
    }
    // The destination is cleared only once the duplicate is complete, so running out of memory
    // leaves it intact. If clearing fails, the duplicate is released instead of leaking.
    const HRESULT hr = VariantClear(pvargDest);
    if (FAILED(hr)) {
        VariantClear(&copy);
        return hr;
    }
    *pvargDest = copy;
    return S_OK;
}

HRESULT VariantCopyInd(VARIANT* pvarDest, const VARIANTARG* pvargSrc) {
    if (!pvarDest || !pvargSrc) return E_INVALIDARG;
    if (!(pvargSrc->vt & VT_BYREF)) return VariantCopy(pvarDest, pvargSrc);
    if (!pvargSrc->byref) return E_INVALIDARG;
    // Keeps the array flag, so a reference to an array of VARIANTs is handled as an array below
    // and not followed as a reference to a single VARIANT.
    const VARTYPE base = pvargSrc->vt & ~VT_BYREF;
    // The VARIANT pointed at may itself be by reference, so the call repeats until it finds a
    // value.
    if (base == VT_VARIANT) return VariantCopyInd(pvarDest, pvargSrc->pvarVal);
    VARIANT value;
    VariantInit(&value);
    value.vt = base;
    if (base & VT_ARRAY) {
        value.parray = *pvargSrc->pparray;
    } else {
        // Grouped by payload width: the members share the union's storage, so copying the right
        // number of bytes fills whichever member the tag names.
        switch (base) {
            case VT_I1:
            case VT_UI1:
                std::memcpy(&value.bVal, pvargSrc->byref, 1);
                break;
            case VT_I2:
            case VT_UI2:
            case VT_BOOL:
                std::memcpy(&value.iVal, pvargSrc->byref, 2);
                break;
            case VT_I4:
            case VT_UI4:
            case VT_INT:
            case VT_UINT:
            case VT_R4:
            case VT_ERROR:
                std::memcpy(&value.lVal, pvargSrc->byref, 4);
                break;
            case VT_I8:
            case VT_UI8:
            case VT_R8:
            case VT_CY:
            case VT_DATE:
                std::memcpy(&value.llVal, pvargSrc->byref, 8);
                break;
            case VT_BSTR:
                value.bstrVal = *pvargSrc->pbstrVal;
                break;
            case VT_UNKNOWN:
            case VT_DISPATCH:
                value.punkVal = *pvargSrc->ppunkVal;
                break;
            default:
                return DISP_E_BADVARTYPE;
        }
    }
    // `value` borrows; VariantCopy makes the owned copy.
    return VariantCopy(pvarDest, &value);
}

HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags,
                          VARTYPE vt) {
    if (!pvargDest || !pvarSrc) return E_INVALIDARG;
    if (vt != VT_EMPTY && vt != VT_NULL && !isValidType(vt)) return DISP_E_BADVARTYPE;
    if (pvarSrc->vt != VT_EMPTY && pvarSrc->vt != VT_NULL && !isValidType(pvarSrc->vt)) {
        return DISP_E_BADVARTYPE;
    }
    VARIANT source;
    VariantInit(&source);
    // Working on an owned, dereferenced copy lets pvargDest and pvarSrc be the same VARIANT.
    HRESULT hr = VariantCopyInd(&source, pvarSrc);
    if (FAILED(hr)) return hr;
    VARIANT result;
    VariantInit(&result);
    // Moves ownership into result. Resetting source is essential, or the VariantClear below would
    // free the payload that result now holds.
    if (source.vt == vt) {
        result = source;
        VariantInit(&source);
    } else if ((vt & VT_ARRAY) || (source.vt & VT_ARRAY) || (vt & VT_BYREF)) {
        hr = DISP_E_TYPEMISMATCH;
    } else {
        hr = convert(source, wFlags, vt, result);
    }
    VariantClear(&source);
    if (FAILED(hr)) return hr;
    // Reached only after success, so a failed conversion leaves the destination unchanged.
    VariantClear(pvargDest);
    *pvargDest = result;
    return S_OK;
}

// The locale argument is ignored: numbers use a point and slashed dates are month first, whatever
// the caller passes.
HRESULT VariantChangeTypeEx(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, DWORD, USHORT wFlags,
                            VARTYPE vt) {
    return VariantChangeType(pvargDest, pvarSrc, wFlags, vt);
}

HRESULT VarBstrFromR8(double dblIn, DWORD, ULONG, BSTR* pbstrOut) {
    if (!pbstrOut) return E_INVALIDARG;
    // Uses the same 15 digits as textOf does for VT_R8, so both routes give the same text.
    const std::wstring text = realText(dblIn, 15);
    *pbstrOut = SysAllocString(text.c_str());
    return *pbstrOut ? S_OK : E_OUTOFMEMORY;
}

HRESULT VarR8FromStr(LPCOLESTR strIn, DWORD, ULONG, double* pdblOut) {
    if (!strIn || !pdblOut) return E_INVALIDARG;
    const auto value = parseNumber(strIn);
    if (!value) return DISP_E_TYPEMISMATCH;
    const double d = value->asDouble();
    // Keeps text beyond the range of double, such as "1e999", from reaching the caller as
    // infinity.
    if (!std::isfinite(d)) return DISP_E_OVERFLOW;
    *pdblOut = d;
    return S_OK;
}

HRESULT VarBstrFromDate(DATE dateIn, DWORD, ULONG, BSTR* pbstrOut) {
    if (!pbstrOut) return E_INVALIDARG;
    DateParts parts{};
    if (!splitDate(dateIn, parts)) return E_INVALIDARG;
    *pbstrOut = SysAllocString(dateText(parts).c_str());
    return *pbstrOut ? S_OK : E_OUTOFMEMORY;
}

HRESULT VarDateFromStr(LPCOLESTR strIn, DWORD, ULONG, DATE* pdateOut) {
    if (!strIn || !pdateOut) return E_INVALIDARG;
    // Unlike a conversion of a string to VT_DATE, there is no fallback to a plain day number, so
    // "45000" is a type mismatch.
    const auto date = parseDate(strIn);
    if (!date) return DISP_E_TYPEMISMATCH;
    *pdateOut = *date;
    return S_OK;
}

INT SystemTimeToVariantTime(const SYSTEMTIME* st, double* pvtime) {
    if (!st || !pvtime) return FALSE;
    // The month is tested before daysInMonth uses it as an index. wDayOfWeek and wMilliseconds are
    // not read.
    if (st->wMonth < 1 || st->wMonth > 12 || st->wYear < 100 || st->wYear > 9999 || st->wDay < 1 ||
        st->wDay > daysInMonth(st->wYear, st->wMonth) || st->wHour > 23 || st->wMinute > 59 ||
        st->wSecond > 59) {
        return FALSE;
    }
    const LONGLONG days = daysFromCivil(st->wYear, st->wMonth, st->wDay) - kDateEpochFromUnix;
    *pvtime = joinDate(days, st->wHour * 3600u + st->wMinute * 60u + st->wSecond);
    return TRUE;
}

INT VariantTimeToSystemTime(double vtime, SYSTEMTIME* st) {
    DateParts parts{};
    // On failure st is left untouched.
    if (!st || !splitDate(vtime, parts)) return FALSE;
    st->wYear = static_cast<WORD>(parts.year);
    st->wMonth = static_cast<WORD>(parts.month);
    st->wDay = static_cast<WORD>(parts.day);
    st->wHour = static_cast<WORD>(parts.hour);
    st->wMinute = static_cast<WORD>(parts.minute);
    st->wSecond = static_cast<WORD>(parts.second);
    // splitDate has already rounded to whole seconds, so no milliseconds remain.
    st->wMilliseconds = 0;
    // 1899-12-30 was a Saturday.
    st->wDayOfWeek = static_cast<WORD>(((parts.dayNumber % 7) + 7 + 6) % 7);
    return TRUE;
}

HRESULT VarCmp(const VARIANT* pvarLeft, const VARIANT* pvarRight, DWORD, ULONG) {
    if (!pvarLeft || !pvarRight) return E_INVALIDARG;
    VARIANT left, right;
    // Both are initialised before the first copy, so the clears at the end are valid even when
    // copying left fails and right is never filled.
    VariantInit(&left);
    VariantInit(&right);
    HRESULT hr = VariantCopyInd(&left, pvarLeft);
    if (SUCCEEDED(hr)) hr = VariantCopyInd(&right, pvarRight);
    HRESULT result = hr;
    if (SUCCEEDED(hr)) {
        // Null is tested before the other types, so comparing Null with Null gives VARCMP_NULL,
        // not VARCMP_EQ.
        if (left.vt == VT_NULL || right.vt == VT_NULL) {
            result = VARCMP_NULL;
        } else if (left.vt == VT_BSTR && right.vt == VT_BSTR) {
            const std::wstring a(left.bstrVal ? left.bstrVal : L"",
                                 tqcom::bstrCharCount(left.bstrVal));
            const std::wstring b(right.bstrVal ? right.bstrVal : L"",
                                 tqcom::bstrCharCount(right.bstrVal));
            // Compares character by character by code value; case matters and the locale and flags
            // arguments play no part.
            const int c = a.compare(b);
            result = c < 0 ? VARCMP_LT : c > 0 ? VARCMP_GT : VARCMP_EQ;
        } else if (left.vt == VT_BSTR || right.vt == VT_BSTR) {
            // A string ranks above a non-string whatever its content, without being parsed: "1" is
            // greater than the number 2.
            result = left.vt == VT_BSTR ? VARCMP_GT : VARCMP_LT;
        } else {
            const auto a = scalarOf(left);
            const auto b = scalarOf(right);
            if (!a || !b) {
                result = DISP_E_TYPEMISMATCH;
            } else if (a->kind == Scalar::Kind::Signed && b->kind == Scalar::Kind::Signed) {
                // Two signed values are compared as integers, which stays exact beyond 2^53; other
                // pairings go through double.
                result = a->i < b->i ? VARCMP_LT : a->i > b->i ? VARCMP_GT : VARCMP_EQ;
            } else {
                const double x = a->asDouble(), y = b->asDouble();
                result = x < y ? VARCMP_LT : x > y ? VARCMP_GT : VARCMP_EQ;
            }
        }
    }
    VariantClear(&left);
    VariantClear(&right);
    return result;
}
