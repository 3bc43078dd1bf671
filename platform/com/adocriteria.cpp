/*
 * Converts field values between VARIANT, SQLite's kinds and ISO date text, and parses and applies
 * the text of filters and sorts. Value is the form they share: fromVariant and toVariant carry
 * data in and out, and compareValues puts two of them in order. For a filter, Lexer cuts the text
 * into tokens, Parser turns them into a tree of Criteria::Node, and matches walks that tree for a
 * record. Field names are resolved to positions while parsing, so a record must hold its values in
 * the order of the names given then. Text that breaks the grammar is reported through bad, which
 * throws.
 */
#include "com/adocriteria.h"

#include <cmath>
#include <cstring>
#include <cwctype>

#include "com/ado.h"
#include "com/safearray.h"
#include "wincore/textcase.h"

namespace tqcom::ado {

namespace {

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // The year is counted from March, so January and February belong to the year before and the
    // leap day falls at the very end. 1970-01-01 becomes month 10 of 1969: era 4, yoe 369, doy 306
    // and doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    // Division truncates toward zero, so a negative year is shifted first to round down: -1 gives
    // era -1 and yoe 399, which keeps yoe within 0 to 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // The expression (153 * n + 2) / 5 yields the days before month n counted from March: 0, 31,
    // 61 and so on, with no table.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The inverse of daysFromCivil, built on the same March-based year and 400-year era.
void civilFromDays(long long z, long long& y, unsigned& m, unsigned& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // The leap days are taken out before dividing by 365. The last term matters on the final day
    // of an era: doe 146096 gives (146096 - 100 + 4 - 1) / 365 = 399, where without it the result
    // would be 400, a year outside the era.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    // January and February were counted with the year before, so they get their calendar year back
    // here.
    y = static_cast<long long>(yoe) + era * 400 + (m <= 2);
}

constexpr long long kOleEpochDays = -25569;  // 1899-12-30 from 1970-01-01
constexpr double kLastOleDay = 2958466;      // 10000-01-01

bool leapYear(long long y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

}  // namespace

// Returns an empty string when the date cannot be written with a four-digit year;
// Value::fromVariant relies on that to fall back to the number.
std::wstring isoFromDate(double date) {
    // The finite test comes first because the rounding below has no defined result for NaN or
    // infinity.
    if (!std::isfinite(date) || date <= -657435 || date >= kLastOleDay) return {};
    // A DATE's whole part counts days from 1899-12-30; its fraction is the
    // time of day, also for days before that (-1.25 is 1899-12-29 06:00).
    double whole = std::trunc(date);
    // Rounding to whole milliseconds absorbs the error of the binary fraction. For -1.25 the whole
    // part is -1 and the distance from it 0.25, which gives 21600000 ms, or 06:00.
    long long ms = std::llround(std::fabs(date - whole) * 86400000.0);
    long long day = static_cast<long long>(whole) + kOleEpochDays;
    // A fraction just below 1 can round up to a full day, which would print as 24:00:00. It
    // becomes midnight of the next day instead.
    if (ms >= 86400000) {
        ms -= 86400000;
        ++day;
    }
    long long y = 0;
    unsigned m = 0, d = 0;
    civilFromDays(day, y, m, d);
    // The carry above can push the last moment of 9999 into the year 10000, so the year is checked
    // again after it.
    if (y < 0 || y > 9999) return {};
    wchar_t text[32];
    const long long s = ms / 1000;
    int n = std::swprintf(text, 32, L"%04lld-%02u-%02u %02lld:%02lld:%02lld", y, m, d, s / 3600,
                          s / 60 % 60, s % 60);
    // Milliseconds are written only when there are some, so a whole second keeps the shorter form
    // without a fraction.
    if (ms % 1000) n += std::swprintf(text + n, 32 - n, L".%03lld", ms % 1000);
    return std::wstring(text, static_cast<std::size_t>(n));
}

// Reads YYYY-MM-DD, optionally followed by a space or T and HH:MM, then seconds, a fraction, and Z
// or an offset. The text must be used up to its end, and date is written only on success, so a
// caller can ignore it when the result is false.
bool dateFromIso(std::wstring_view text, double& date) {
    std::size_t p = 0;
    // Reads exactly count digits. A failure may leave p partway through the field, which does no
    // harm since the callers then give up on the whole text.
    auto digits = [&](std::size_t count, int& out) {
        out = 0;
        for (std::size_t k = 0; k < count; ++k, ++p) {
            if (p >= text.size() || text[p] < L'0' || text[p] > L'9') return false;
            out = out * 10 + (text[p] - L'0');
        }
        return true;
    };
    auto expect = [&](wchar_t c) {
        if (p >= text.size() || text[p] != c) return false;
        ++p;
        return true;
    };
    while (p < text.size() && text[p] == L' ') ++p;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    double fraction = 0;
    if (!digits(4, y) || !expect(L'-') || !digits(2, mo) || !expect(L'-') || !digits(2, d))
        return false;
    if (mo < 1 || mo > 12) return false;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The bool adds one day to February in a leap year, so 2024-02-29 passes and 2023-02-29 does
    // not.
    if (d < 1 || d > kDays[mo - 1] + (mo == 2 && leapYear(y))) return false;
    int offset = 0;  // minutes east of UTC
    if (p < text.size() && (text[p] == L' ' || text[p] == L'T')) {
        ++p;
        if (!digits(2, h) || !expect(L':') || !digits(2, mi)) return false;
        if (p < text.size() && text[p] == L':') {
            ++p;
            if (!digits(2, sec)) return false;
            if (p < text.size() && text[p] == L'.') {
                ++p;
                double scale = 0.1;
                const std::size_t start = p;
                while (p < text.size() && text[p] >= L'0' && text[p] <= L'9') {
                    fraction += (text[p++] - L'0') * scale;
                    scale /= 10;
                }
                if (p == start) return false;
            }
        }
        // The fields are checked only after all of them are read, so 24:00 and a second of 60 are
        // refused here.
        if (h > 23 || mi > 59 || sec > 59) return false;
        while (p < text.size() && text[p] == L' ') ++p;
        if (p < text.size() && (text[p] == L'Z' || text[p] == L'z')) {
            ++p;
        } else if (p < text.size() && (text[p] == L'+' || text[p] == L'-')) {
            const int sign = text[p++] == L'-' ? -1 : 1;
            int oh = 0, om = 0;
            if (!digits(2, oh) || !expect(L':') || !digits(2, om) || oh > 14 || om > 59)
                return false;
            // East is positive and is later subtracted: 02:00+03:00 gives 7200 - 10800 = -3600
            // seconds, which is 23:00 UTC on the day before.
            offset = sign * (oh * 60 + om);
        }
    }
    while (p < text.size() && text[p] == L' ') ++p;
    if (p != text.size()) return false;
    // As SQLite does, a time with an offset is taken to UTC.
    const double seconds = h * 3600.0 + mi * 60.0 + sec + fraction - offset * 60.0;
    const long long day = daysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
    const double unixDays = static_cast<double>(day) + seconds / 86400.0;
    const double ole = unixDays - static_cast<double>(kOleEpochDays);
    // Before 1899-12-30 a DATE counts whole days back and the time forward.
    if (ole < 0) {
        // Example: 1899-12-29 06:00 lies at -0.75 on a continuous scale. The floor is -1 and the
        // time past it 0.25, so the DATE becomes -1 - 0.25 = -1.25, the form isoFromDate reads
        // back.
        const double back = std::floor(ole);
        date = ole == back ? back : back - (ole - back);
    } else {
        date = ole;
    }
    return true;
}

double dateFromNumber(double n) {
    // A number within the DATE's range is a day count; larger ones are
    // seconds since 1970 (Unix time).
    if (std::fabs(n) < kLastOleDay) return n;
    // Example: 1700000000 / 86400 is about 19675.93, and adding 25569 gives about 45244.93, a day
    // in November 2023. Unix times below 2958466, early in 1970, are taken as day counts by the
    // test above.
    return n / 86400.0 - static_cast<double>(kOleEpochDays);
}

// Classifies a declared column type by the parts of its name, ignoring case. The first test that
// fits wins, so their order is part of the rule.
ColumnKind columnKindOf(const char* declared) {
    if (!declared) return ColumnKind::kUnknown;
    std::string t;
    for (const char* c = declared; *c; ++c)
        t += static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    auto has = [&](const char* part) { return t.find(part) != std::string::npos; };
    if (has("DATE") || has("TIME")) return ColumnKind::kDate;
    // BIT, YESNO and LOGICAL must be the whole type name, unlike the parts searched for elsewhere
    // here.
    if (has("BOOL") || t == "BIT" || t == "YESNO" || t == "LOGICAL") return ColumnKind::kBool;
    // This has to precede the plain INT test, since BIGINT and INT8 both contain INT and would
    // otherwise be reported as 32-bit.
    if (has("BIGINT") || has("INT8")) return ColumnKind::kBigInteger;
    if (has("INT")) return ColumnKind::kInteger;
    if (has("CHAR") || has("CLOB") || has("TEXT")) return ColumnKind::kText;
    if (has("BLOB") || has("BINARY")) return ColumnKind::kBlob;
    if (has("REAL") || has("FLOA") || has("DOUB") || has("NUMERIC") || has("DECIMAL") ||
        has("CURRENCY") || has("MONEY"))
        return ColumnKind::kReal;
    return ColumnKind::kUnknown;
}

VARTYPE typeOfKind(ColumnKind kind) {
    switch (kind) {
        case ColumnKind::kInteger:
            return VT_I4;
        case ColumnKind::kBigInteger:
            return VT_I8;
        case ColumnKind::kReal:
            return VT_R8;
        case ColumnKind::kText:
            return VT_BSTR;
        case ColumnKind::kBlob:
            return VT_ARRAY | VT_UI1;
        case ColumnKind::kDate:
            return VT_DATE;
        case ColumnKind::kBool:
            return VT_BOOL;
        case ColumnKind::kUnknown:
            break;
    }
    return VT_EMPTY;
}

// The declared kind changes the result only for dates and truth values. Any other value, and a
// text that does not parse as a date, comes back in its stored type, so nothing is lost when a
// column holds something unexpected.
_variant_t toVariantAs(const Value& v, ColumnKind kind) {
    if (kind == ColumnKind::kDate) {
        double date = 0;
        if (v.kind == Value::kText ? dateFromIso(v.text, date)
                                   : (v.isNumber() && ((date = dateFromNumber(v.number())), true)))
            return _variant_t(date, VT_DATE);
    } else if (kind == ColumnKind::kBool && v.isNumber()) {
        return _variant_t(v.number() != 0);
    }
    return v.toVariant();
}

// Does not return: it throws a _com_error carrying the description. Checks throughout the code
// depend on that, as they go straight on after calling it.
void raise(HRESULT hr, const std::wstring& description) {
    throw _com_error(hr, tqcom::makeErrorInfo(L"ADODB", description.c_str()));
}

Value Value::fromVariant(const VARIANT& src) {
    const VARIANT* v = &src;
    // Only a reference to a whole VARIANT is followed, and by one level. Other by-reference types
    // reach the default case and raise.
    if (v->vt == (VT_BYREF | VT_VARIANT)) v = v->pvarVal;
    Value out;
    switch (v->vt) {
        case VT_EMPTY:
        case VT_NULL:
            // A Value left as constructed stands for Null, so Empty and Null are stored alike.
            return out;
        case VT_I1:
            out.kind = kInt;
            out.i = v->cVal;
            return out;
        case VT_UI1:
            out.kind = kInt;
            out.i = v->bVal;
            return out;
        case VT_I2:
            out.kind = kInt;
            out.i = v->iVal;
            return out;
        case VT_UI2:
            out.kind = kInt;
            out.i = v->uiVal;
            return out;
        case VT_I4:
            out.kind = kInt;
            out.i = v->lVal;
            return out;
        case VT_UI4:
            out.kind = kInt;
            out.i = v->ulVal;
            return out;
        case VT_INT:
            out.kind = kInt;
            out.i = v->intVal;
            return out;
        case VT_UINT:
            out.kind = kInt;
            out.i = v->uintVal;
            return out;
        case VT_I8:
            out.kind = kInt;
            out.i = v->llVal;
            return out;
        case VT_BOOL:
            // 0 and 1, as every SQLite client reads a truth value.
            out.kind = kInt;
            out.i = v->boolVal ? 1 : 0;
            return out;
        case VT_R4:
            out.kind = kReal;
            out.r = v->fltVal;
            return out;
        case VT_R8:
            out.kind = kReal;
            out.r = v->dblVal;
            return out;
        case VT_DATE:
            // ISO-8601 text, which SQLite's date functions and other
            // programs read; a date beyond the text's years stays a number.
            out.text = isoFromDate(v->date);
            if (out.text.empty()) {
                out.kind = kReal;
                out.r = v->date;
            } else {
                out.kind = kText;
            }
            return out;
        case VT_BSTR:
            out.kind = kText;
            // The length comes from the BSTR itself, so zero characters inside the text are kept.
            // A null BSTR is an empty text, not Null.
            if (v->bstrVal) out.text.assign(v->bstrVal, SysStringLen(v->bstrVal));
            return out;
        case VT_ARRAY | VT_UI1: {
            out.kind = kBlob;
            SAFEARRAY* sa = v->parray;
            if (!sa) return out;
            // These starting bounds describe an empty array, so the blob stays empty if the bounds
            // cannot be read. The length is hi - lo + 1 because an array need not start at 0.
            LONG lo = 0, hi = -1;
            SafeArrayGetLBound(sa, 1, &lo);
            SafeArrayGetUBound(sa, 1, &hi);
            void* data = nullptr;
            if (hi >= lo && SUCCEEDED(SafeArrayAccessData(sa, &data))) {
                out.bytes.assign(static_cast<const char*>(data),
                                 static_cast<std::size_t>(hi - lo + 1));
                SafeArrayUnaccessData(sa);
            }
            return out;
        }
        default:
            raise(DISP_E_TYPEMISMATCH, L"The value's type cannot be stored in a field.");
    }
}

_variant_t Value::toVariant() const {
    switch (kind) {
        case kNull: {
            _variant_t v;
            v.vt = VT_NULL;
            return v;
        }
        case kInt:
            // The variant type depends on the size of the number: 2147483647 comes back as VT_I4
            // and 2147483648 as VT_I8.
            if (i >= INT32_MIN && i <= INT32_MAX) return _variant_t(static_cast<long>(i));
            return _variant_t(static_cast<long long>(i));
        case kReal:
            return _variant_t(r);
        case kText:
            return _variant_t(text.c_str());
        case kBlob: {
            SAFEARRAY* sa = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes.size()));
            if (!sa) raise(E_OUTOFMEMORY, L"Out of memory.");
            void* data = nullptr;
            if (!bytes.empty() && SUCCEEDED(SafeArrayAccessData(sa, &data))) {
                std::memcpy(data, bytes.data(), bytes.size());
                SafeArrayUnaccessData(sa);
            }
            VARIANT v;
            VariantInit(&v);
            v.vt = VT_ARRAY | VT_UI1;
            v.parray = sa;
            // Passing false attaches the VARIANT instead of copying it, so the returned object
            // owns the array and destroys it.
            return _variant_t(v, false);
        }
    }
    return {};
}

namespace {

// Gives the order between kinds: Null, then numbers, then text, then blobs. Integers and reals
// share a rank so that 1 and 1.0 compare by value.
int rank(Value::Kind k) {
    switch (k) {
        case Value::kNull:
            return 0;
        case Value::kInt:
        case Value::kReal:
            return 1;
        case Value::kText:
            return 2;
        case Value::kBlob:
            return 3;
    }
    return 0;
}

int sign(double d) {
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

}  // namespace

// Returns a negative, zero or positive result, as a sort expects. Two Nulls are equal here, while
// in a filter evaluate settles Null before it gets this far.
int compareValues(const Value& a, const Value& b) {
    const int ra = rank(a.kind), rb = rank(b.kind);
    if (ra != rb) return ra < rb ? -1 : 1;
    switch (ra) {
        case 1:
            // Two integers are compared as integers because a double cannot tell 9007199254740993
            // from 9007199254740992.
            if (a.kind == Value::kInt && b.kind == Value::kInt)
                return a.i < b.i ? -1 : (a.i > b.i ? 1 : 0);
            return sign(a.number() - b.number());
        case 2:
            return wc::compareNoCase(a.text, b.text);
        case 3:
            return a.bytes < b.bytes ? -1 : (a.bytes > b.bytes ? 1 : 0);
        default:
            return 0;
    }
}

// An exact match anywhere beats one that differs in case, so with the fields "ID" and "id" both
// can be reached. Among equal names the first one wins, and -1 means there is none.
int findField(const std::vector<std::wstring>& fieldNames, std::wstring_view name) {
    for (std::size_t k = 0; k < fieldNames.size(); ++k)
        if (fieldNames[k] == name) return static_cast<int>(k);
    for (std::size_t k = 0; k < fieldNames.size(); ++k)
        if (wc::compareNoCase(fieldNames[k], name) == 0) return static_cast<int>(k);
    return -1;
}

// ---- The grammar ----------------------------------------------------------

struct Criteria::Node {
    enum Kind { kAnd, kOr, kClause };
    enum Op { kEq, kNe, kLt, kLe, kGt, kGe, kLike };
    Kind kind = kClause;
    std::unique_ptr<Node> left, right;
    int field = 0;
    Op op = kEq;
    Value literal;
    std::wstring pattern;  // LIKE, case folded
};

namespace {

[[noreturn]] void bad(const std::wstring& what) {
    raise(adErrInvalidArgument,
          L"Arguments are of the wrong type, are out of acceptable range, or are "
          L"in conflict with one another: " +
              what);
}

struct Token {
    enum Kind { kEnd, kWord, kName, kString, kNumber, kDate, kOp, kOpen, kClose, kComma };
    Kind kind = kEnd;
    std::wstring text;
};

// Cuts criteria and sort texts into tokens, one for each call of next. It keeps a reference to the
// text, which must outlive it. At the end of the text it returns kEnd, however often it is asked.
class Lexer {
public:
    explicit Lexer(const std::wstring& s) : m_s(s) {}
    Token next() {
        while (m_p < m_s.size() && std::iswspace(m_s[m_p])) ++m_p;
        Token t;
        if (m_p >= m_s.size()) return t;
        const wchar_t c = m_s[m_p];
        if (c == L'(') {
            ++m_p;
            t.kind = Token::kOpen;
            return t;
        }
        if (c == L')') {
            ++m_p;
            t.kind = Token::kClose;
            return t;
        }
        if (c == L',') {
            ++m_p;
            t.kind = Token::kComma;
            return t;
        }
        if (c == L'[') {
            // Brackets allow names with spaces or names that look like keywords. The name ends at
            // the first ], which cannot be escaped.
            const std::size_t end = m_s.find(L']', m_p + 1);
            if (end == std::wstring::npos) bad(L"an unclosed [ in the criteria");
            t.kind = Token::kName;
            t.text = m_s.substr(m_p + 1, end - m_p - 1);
            m_p = end + 1;
            return t;
        }
        if (c == L'\'' || c == L'"' || c == L'#') {
            // A quote inside is written twice.
            t.kind = c == L'#' ? Token::kDate : Token::kString;
            ++m_p;
            for (;;) {
                if (m_p >= m_s.size()) bad(L"an unclosed literal in the criteria");
                if (m_s[m_p] == c) {
                    // Two quotes in a row stand for one, so 'O''Brien' yields O'Brien. A # always
                    // ends its literal, as it has no doubled form.
                    if (c != L'#' && m_p + 1 < m_s.size() && m_s[m_p + 1] == c) {
                        t.text += c;
                        m_p += 2;
                        continue;
                    }
                    ++m_p;
                    break;
                }
                t.text += m_s[m_p++];
            }
            return t;
        }
        if (c == L'<' || c == L'>' || c == L'=') {
            t.kind = Token::kOp;
            t.text = c;
            ++m_p;
            // Takes a second character for <=, >=, <> and also ==, which has no entry in the
            // parser's table and is refused there.
            if (m_p < m_s.size() && (m_s[m_p] == L'=' || (c == L'<' && m_s[m_p] == L'>')))
                t.text += m_s[m_p++];
            return t;
        }
        if (std::iswdigit(c) || ((c == L'-' || c == L'+' || c == L'.') && m_p + 1 < m_s.size() &&
                                 (std::iswdigit(m_s[m_p + 1]) || m_s[m_p + 1] == L'.'))) {
            t.kind = Token::kNumber;
            std::size_t q = m_p + 1;
            // A sign continues the number only right after an e, so 1e-5 is one token. The scan is
            // loose on purpose of simplicity: 1.2.3 is taken whole and refused by numberLiteral.
            while (q < m_s.size() &&
                   (std::iswdigit(m_s[q]) || m_s[q] == L'.' || m_s[q] == L'e' || m_s[q] == L'E' ||
                    ((m_s[q] == L'-' || m_s[q] == L'+') &&
                     (m_s[q - 1] == L'e' || m_s[q - 1] == L'E'))))
                ++q;
            t.text = m_s.substr(m_p, q - m_p);
            m_p = q;
            return t;
        }
        // A bare word: a field name or a keyword.
        std::size_t q = m_p;
        while (q < m_s.size() && !std::iswspace(m_s[q]) && !std::wcschr(L"()<>=,'\"#[]", m_s[q]))
            ++q;
        if (q == m_p) bad(std::wstring(L"the character '") + c + L"' in the criteria");
        t.kind = Token::kWord;
        t.text = m_s.substr(m_p, q - m_p);
        m_p = q;
        return t;
    }

private:
    const std::wstring& m_s;
    std::size_t m_p = 0;
};

// Only a bare word can be a keyword, so a field written as [AND] stays a name.
bool isKeyword(const Token& t, const wchar_t* word) {
    return t.kind == Token::kWord && wc::compareNoCase(t.text, word) == 0;
}

Value numberLiteral(const std::wstring& text) {
    Value v;
    std::size_t used = 0;
    try {
        if (text.find_first_of(L".eE") == std::wstring::npos) {
            v.kind = Value::kInt;
            v.i = std::stoll(text, &used);
        } else {
            v.kind = Value::kReal;
            v.r = std::stod(text, &used);
        }
    } catch (...) {
        // A number too large for its type throws here. Setting used to 0 sends it to the same
        // error as a number with unread characters, such as 1.2.3, where stod stops after 1.2.
        used = 0;
    }
    if (used != text.size()) bad(L"the number " + text);
    return v;
}

// Recursive descent with one token of lookahead in m_tok. A method starts on the first token of
// its part and leaves m_tok on the first one after it. AND binds tighter than OR because orExpr
// builds on andExpr: a=1 OR b=2 AND c=3 is read as a=1 OR (b=2 AND c=3).
class Parser {
public:
    Parser(const std::wstring& text, const std::vector<std::wstring>& names)
        : m_lex(text), m_names(names) {
        advance();
    }
    std::unique_ptr<Criteria::Node> parseAll(bool singleClause) {
        // A single clause skips orExpr, so parentheses and a following AND or OR are errors in
        // that mode.
        auto node = singleClause ? clause() : orExpr();
        if (m_tok.kind != Token::kEnd) bad(L"text after the criteria");
        return node;
    }

private:
    void advance() { m_tok = m_lex.next(); }
    std::unique_ptr<Criteria::Node> orExpr() {
        auto left = andExpr();
        while (isKeyword(m_tok, L"OR")) {
            advance();
            auto node = std::make_unique<Criteria::Node>();
            node->kind = Criteria::Node::kOr;
            node->left = std::move(left);
            node->right = andExpr();
            left = std::move(node);
        }
        return left;
    }
    std::unique_ptr<Criteria::Node> andExpr() {
        auto left = primary();
        while (isKeyword(m_tok, L"AND")) {
            advance();
            auto node = std::make_unique<Criteria::Node>();
            node->kind = Criteria::Node::kAnd;
            node->left = std::move(left);
            node->right = primary();
            left = std::move(node);
        }
        return left;
    }
    std::unique_ptr<Criteria::Node> primary() {
        if (m_tok.kind == Token::kOpen) {
            // The depth limits how far primary and orExpr call each other. It is lowered again at
            // the closing parenthesis, so groups side by side do not add up.
            if (++m_depth > kMaxDepth) bad(L"parentheses nested too deeply");
            advance();
            auto node = orExpr();
            if (m_tok.kind != Token::kClose) bad(L"a missing )");
            advance();
            --m_depth;
            return node;
        }
        return clause();
    }
    std::unique_ptr<Criteria::Node> clause() {
        if (m_tok.kind != Token::kWord && m_tok.kind != Token::kName) bad(L"a missing field name");
        auto node = std::make_unique<Criteria::Node>();
        node->field = findField(m_names, m_tok.text);
        if (node->field < 0) bad(L"the unknown field " + m_tok.text);
        advance();
        if (isKeyword(m_tok, L"LIKE")) {
            node->op = Criteria::Node::kLike;
        } else if (m_tok.kind == Token::kOp) {
            static const struct {
                const wchar_t* text;
                Criteria::Node::Op op;
            } ops[] = {{L"=", Criteria::Node::kEq}, {L"<>", Criteria::Node::kNe},
                       {L"<", Criteria::Node::kLt}, {L"<=", Criteria::Node::kLe},
                       {L">", Criteria::Node::kGt}, {L">=", Criteria::Node::kGe}};
            bool found = false;
            for (const auto& o : ops)
                if (m_tok.text == o.text) {
                    node->op = o.op;
                    found = true;
                }
            if (!found) bad(L"the operator " + m_tok.text);
        } else {
            bad(L"a missing operator");
        }
        advance();
        switch (m_tok.kind) {
            case Token::kString:
            case Token::kDate:
                // A #...# literal is stored as text, like a quoted one, and is compared as text
                // with dates kept in ISO form.
                node->literal.kind = Value::kText;
                node->literal.text = m_tok.text;
                break;
            case Token::kNumber:
                node->literal = numberLiteral(m_tok.text);
                break;
            case Token::kWord:
                // NULL needs no assignment, as the literal is already Null. It goes only with =
                // and <>, which evaluate reads as "is Null" and "is not Null".
                if (!isKeyword(m_tok, L"NULL")) bad(L"the literal " + m_tok.text);
                if (node->op != Criteria::Node::kEq && node->op != Criteria::Node::kNe)
                    bad(L"NULL with an operator other than = or <>");
                break;
            default:
                bad(L"a missing value");
        }
        if (node->op == Criteria::Node::kLike) {
            if (node->literal.kind != Value::kText) bad(L"LIKE without a text");
            // The pattern is folded once here, so likeMatch has to fold only the record's text.
            for (wchar_t ch : node->literal.text) node->pattern += wc::foldCase(ch);
        }
        advance();
        return node;
    }

    static constexpr int kMaxDepth = 64;
    Lexer m_lex;
    const std::vector<std::wstring>& m_names;
    Token m_tok;
    int m_depth = 0;
};

// "*" and "%" stand for any run of characters; the text is folded on the fly.
bool likeMatch(std::wstring_view text, std::wstring_view pattern) {
    std::size_t t = 0, p = 0, starP = std::wstring_view::npos, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == L'*' || pattern[p] == L'%')) {
            starP = p++;
            starT = t;
        } else if (p < pattern.size() && pattern[p] == wc::foldCase(text[t])) {
            ++p;
            ++t;
        } else if (starP != std::wstring_view::npos) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && (pattern[p] == L'*' || pattern[p] == L'%')) ++p;
    return p == pattern.size();
}

// A literal compared with a field of another kind takes the field's kind
// when it can (a number in quotes against a number field).
int compareToLiteral(const Value& field, const Value& literal) {
    if (field.isNumber() && literal.kind == Value::kText) {
        wchar_t* end = nullptr;
        const double d = std::wcstod(literal.text.c_str(), &end);
        if (end && *end == 0 && !literal.text.empty()) return sign(field.number() - d);
    }
    if (field.kind == Value::kText && literal.isNumber()) {
        wchar_t* end = nullptr;
        const double d = std::wcstod(field.text.c_str(), &end);
        if (end && *end == 0 && !field.text.empty()) return sign(d - literal.number());
    }
    return compareValues(field, literal);
}

bool evaluate(const Criteria::Node& n, const std::vector<Value>& record) {
    switch (n.kind) {
        case Criteria::Node::kAnd:
            return evaluate(*n.left, record) && evaluate(*n.right, record);
        case Criteria::Node::kOr:
            return evaluate(*n.left, record) || evaluate(*n.right, record);
        case Criteria::Node::kClause:
            break;
    }
    // The position comes from the names given to the constructor, so the record needs at least
    // that many values.
    const Value& v = record[static_cast<std::size_t>(n.field)];
    if (n.literal.kind == Value::kNull && n.op != Criteria::Node::kLike)
        return (v.kind == Value::kNull) == (n.op == Criteria::Node::kEq);
    // A Null field fails any comparison with a value, <> included: a record without a city does
    // not match City <> 'Rome'.
    if (v.kind == Value::kNull) return false;
    if (n.op == Criteria::Node::kLike) {
        if (v.kind == Value::kText) return likeMatch(v.text, n.pattern);
        return likeMatch(v.toVariant().vt == VT_R8 ? std::to_wstring(v.r) : std::to_wstring(v.i),
                         n.pattern);
    }
    const int c = compareToLiteral(v, n.literal);
    switch (n.op) {
        case Criteria::Node::kEq:
            return c == 0;
        case Criteria::Node::kNe:
            return c != 0;
        case Criteria::Node::kLt:
            return c < 0;
        case Criteria::Node::kLe:
            return c <= 0;
        case Criteria::Node::kGt:
            return c > 0;
        case Criteria::Node::kGe:
            return c >= 0;
        case Criteria::Node::kLike:
            break;
    }
    return false;
}

}  // namespace

Criteria::Criteria(const std::wstring& text, const std::vector<std::wstring>& fieldNames,
                   bool singleClause) {
    bool blank = true;
    for (wchar_t c : text)
        if (!std::iswspace(c)) blank = false;
    // A blank filter leaves m_root empty, and matches then accepts any record. A single clause has
    // no such meaning when blank, so it is an error.
    if (blank) {
        if (singleClause) bad(L"an empty criteria");
        return;
    }
    m_root = Parser(text, fieldNames).parseAll(singleClause);
}
Criteria::Criteria() = default;
// Node is defined in this source file, so the members that may destroy a tree are defaulted here,
// where its type is complete.
Criteria::~Criteria() = default;
Criteria::Criteria(Criteria&&) noexcept = default;
Criteria& Criteria::operator=(Criteria&&) noexcept = default;

bool Criteria::matches(const std::vector<Value>& record) const {
    return !m_root || evaluate(*m_root, record);
}

// Reads fields separated by commas, with ASC or DESC optional after a name: "Name DESC, Age" gives
// two keys, in the order written. A blank text gives no keys, and a name with spaces needs
// brackets.
std::vector<SortKey> parseSort(const std::wstring& text,
                               const std::vector<std::wstring>& fieldNames) {
    std::vector<SortKey> keys;
    Lexer lex(text);
    Token t = lex.next();
    while (t.kind != Token::kEnd) {
        if (t.kind != Token::kWord && t.kind != Token::kName)
            bad(L"a missing field name in the sort");
        SortKey key;
        key.field = findField(fieldNames, t.text);
        if (key.field < 0) bad(L"the unknown field " + t.text);
        t = lex.next();
        if (isKeyword(t, L"ASC") || isKeyword(t, L"DESC")) {
            key.descending = isKeyword(t, L"DESC");
            t = lex.next();
        }
        keys.push_back(key);
        if (t.kind == Token::kComma) {
            t = lex.next();
            // The loop would otherwise end quietly at a trailing comma, so that case is caught
            // here.
            if (t.kind == Token::kEnd) bad(L"a missing field after ,");
        } else if (t.kind != Token::kEnd) {
            bad(L"text after the sort field");
        }
    }
    return keys;
}

}  // namespace tqcom::ado
