/*
 * Parses wide text by a scanf-style format and stores each field as the type its target carries,
 * so the size letters in the format never decide the storage. The main loop matches white space
 * and literals itself; for a conversion it picks the next target, reads or measures the field at
 * the Reader's position and passes the value to a store helper. Reals are measured on the wide
 * text first and converted afterwards, so the position moves by exactly the characters used. The
 * first mismatch, refused store or end of input ends the call with the result so far.
 */
#include "wincore/scan.h"

#include <locale.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "wincore/codepage.h"
#include "wincore/cstring.h"

namespace wc {
namespace {

// Created on first use and kept for the life of the process. parseReal passes it explicitly, so
// "1.5" reads the same when the global locale has a decimal comma.
locale_t cLocale() {
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

// Tab to carriage return are the contiguous codes 9 to 13. Other Unicode spaces, such as the
// no-break space, count as ordinary text.
bool isSpace(wchar_t c) {
    return c == L' ' || (c >= L'\t' && c <= L'\r');
}

// Answers 99 for a non-digit, above every base in use, so the single test `digitValue(c) < base`
// rejects both foreign characters and digits too large for the base: 'g' gives 16 and ends a
// hexadecimal number.
int digitValue(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'z') return c - L'a' + 10;
    if (c >= L'A' && c <= L'Z') return c - L'A' + 10;
    return 99;
}

// Relies on the order of ScanArg::Kind: the integer kinds come first and UInt64 is the last of
// them. A new kind placed before it would count as an integer.
bool isIntegerTarget(ScanArg::Kind k) {
    return k <= ScanArg::Kind::UInt64;
}
bool isRealTarget(ScanArg::Kind k) {
    return k == ScanArg::Kind::Float || k == ScanArg::Kind::Double ||
           k == ScanArg::Kind::LongDouble;
}

// Writes the value to the target as its type.
template <class T, class V>
void put(const ScanArg& a, V v) {
    *static_cast<T*>(a.target) = static_cast<T>(v);
}

// Narrow targets keep the low bits: "-1" arrives as 2^64 - 1 and becomes -1 in an Int32 and 255 in
// a UInt8. Text kinds are left untouched.
void storeInteger(const ScanArg& a, std::uint64_t v) {
    using K = ScanArg::Kind;
    // Reals receive the value as a signed integer.
    const auto s = static_cast<std::int64_t>(v);
    switch (a.kind) {
        case K::Int8:
            return put<std::int8_t>(a, v);
        case K::UInt8:
            return put<std::uint8_t>(a, v);
        case K::Int16:
            return put<std::int16_t>(a, v);
        case K::UInt16:
            return put<std::uint16_t>(a, v);
        case K::Int32:
            return put<std::int32_t>(a, v);
        case K::UInt32:
            return put<std::uint32_t>(a, v);
        case K::Int64:
            return put<std::int64_t>(a, v);
        case K::UInt64:
            return put<std::uint64_t>(a, v);
        case K::Float:
            return put<float>(a, s);
        case K::Double:
            return put<double>(a, s);
        case K::LongDouble:
            return put<long double>(a, s);
        default:
            break;
    }
}

// A real beyond the target's range is stored as the infinity of its sign,
// as the runtime's own conversion answers an overflow.
template <class T>
void putReal(const ScanArg& a, long double v) {
    // The range is tested in long double, before the cast, because converting a finite value
    // outside the target's range is undefined in C++. 1e39 into a float exceeds about 3.4e38 and
    // becomes infinity; a NaN fails both comparisons and is stored as it is.
    constexpr long double top = std::numeric_limits<T>::max();
    if (v > top)
        put<T>(a, std::numeric_limits<T>::infinity());
    else if (v < -top)
        put<T>(a, -std::numeric_limits<T>::infinity());
    else
        put<T>(a, v);
}

// Reals go to real targets only (the caller checks).
void storeReal(const ScanArg& a, long double v) {
    using K = ScanArg::Kind;
    if (a.kind == K::Float)
        putReal<float>(a, v);
    else if (a.kind == K::Double)
        putReal<double>(a, v);
    else if (a.kind == K::LongDouble)
        put<long double>(a, v);
}

// Stores text; false when the target cannot hold it (or is not text).
bool storeText(const ScanArg& a, std::wstring_view text, bool terminate) {
    using K = ScanArg::Kind;
    switch (a.kind) {
        case K::WideChars: {
            // The terminator needs room too: "abcd" into wchar_t[4] takes 5 and is refused with
            // nothing written. A single-character target has capacity 1, which suits %c, stored
            // without a terminator, but not %s.
            if (text.size() + (terminate ? 1 : 0) > a.capacity) return false;
            auto* p = static_cast<wchar_t*>(a.target);
            std::memcpy(p, text.data(), text.size() * sizeof(wchar_t));
            if (terminate) p[text.size()] = 0;
            return true;
        }
        case K::NarrowChars: {
            // Converted before the check, since the capacity counts the bytes that will be
            // written.
            std::string bytes = toCp1251(text);
            if (bytes.size() + (terminate ? 1 : 0) > a.capacity) return false;
            auto* p = static_cast<char*>(a.target);
            std::memcpy(p, bytes.data(), bytes.size());
            if (terminate) p[bytes.size()] = 0;
            return true;
        }
        // The string classes grow as needed, so `capacity` and `terminate` play no part here.
        case K::CStringText:
            *static_cast<CString*>(a.target) = CString(text);
            return true;
        case K::WideString:
            static_cast<std::wstring*>(a.target)->assign(text);
            return true;
        default:
            return false;
    }
}

// A forward-only cursor over text it does not own. `advance` does not check its step: callers pass
// lengths measured on `rest()`, which keeps m_pos within the input, as `substr` throws beyond the
// end. `peek` answers 0 at the end, which an embedded null would also give, so callers test
// `atEnd` first.
class Reader {
public:
    Reader(std::wstring_view in) : m_in(in) {}
    bool atEnd() const { return m_pos >= m_in.size(); }
    wchar_t peek() const { return atEnd() ? 0 : m_in[m_pos]; }
    void skipSpace() {
        while (!atEnd() && isSpace(m_in[m_pos])) ++m_pos;
    }
    std::size_t pos() const { return m_pos; }
    void advance(std::size_t n = 1) { m_pos += n; }
    std::wstring_view rest() const { return m_in.substr(m_pos); }

private:
    std::wstring_view m_in;
    std::size_t m_pos = 0;
};

// Reads an integer in `base` (0: by prefix) from at most `limit`
// characters; false when no digit was read.
bool readInteger(Reader& r, std::size_t limit, int base, std::uint64_t& value) {
    // Cutting the view to the width makes sign and prefix count towards it: "%3x" on "0x1F" sees
    // "0x1" and reads 1. The reader moves only on success.
    std::wstring_view s = r.rest().substr(0, limit);
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == L'+' || s[i] == L'-')) negative = s[i++] == L'-';
    bool digitsSeen = false;
    if ((base == 0 || base == 16) && i < s.size() && s[i] == L'0') {
        if (i + 1 < s.size() && (s[i + 1] == L'x' || s[i + 1] == L'X')) {
            base = 16;
            i += 2;
        } else if (base == 0) {
            // The leading 0 is not skipped: the loop below reads it as an octal digit, so a plain
            // "0" still counts as a number.
            base = 8;
        }
    }
    if (base == 0) base = 10;
    std::uint64_t v = 0;
    for (; i < s.size() && digitValue(s[i]) < base; ++i) {
        // Unsigned arithmetic, so a number too long for 64 bits wraps modulo 2^64.
        v = v * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digitValue(s[i]));
        digitsSeen = true;
    }
    // "0x" with no hexadecimal digit after it reads as the number 0.
    if (!digitsSeen && base == 16 && i >= 2 && s[i - 2] == L'0') {
        digitsSeen = true;
        // Steps back over the x: for "0xg", i goes from 2 to 1, so the 0 is consumed and "xg" is
        // left for the next item of the format.
        --i;
    }
    if (!digitsSeen) return false;
    r.advance(i);
    // Negation modulo 2^64 gives the two's complement pattern, which storeInteger turns back into
    // a negative number for signed and real targets.
    value = negative ? 0 - v : v;
    return true;
}

// Length of the longest prefix of s that strtod reads as a number.
std::size_t realLength(std::wstring_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == L'+' || s[i] == L'-')) ++i;
    // `| 0x20` lowers ASCII letters, so "INF" and "NaN" match too. i never exceeds the size, so
    // the subtraction cannot wrap.
    auto matchWord = [&](std::wstring_view word) {
        if (s.size() - i < word.size()) return false;
        for (std::size_t k = 0; k < word.size(); ++k)
            if ((s[i + k] | 0x20) != word[k]) return false;
        return true;
    };
    // The longer word goes first; otherwise "infinity" would match as "inf" and leave "inity"
    // unread.
    if (matchWord(L"infinity")) return i + 8;
    if (matchWord(L"inf")) return i + 3;
    if (matchWord(L"nan")) return i + 3;
    bool hex = i + 1 < s.size() && s[i] == L'0' && (s[i + 1] | 0x20) == L'x';
    std::size_t start = i;
    if (hex) i += 2;
    auto isDigit = [&](wchar_t c) { return hex ? digitValue(c) < 16 : (c >= L'0' && c <= L'9'); };
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == L'.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return hex ? start + 1 : 0;  // "0x" alone reads the 0
    // An exponent counts only when a digit follows it: "1.5e3" has length 5, but "1e+" has length
    // 1 and leaves "e+" unread. Hexadecimal numbers use p, because e is one of their digits.
    if (i < s.size() && (s[i] | 0x20) == (hex ? L'p' : L'e')) {
        std::size_t e = i + 1;
        if (e < s.size() && (s[e] == L'+' || s[e] == L'-')) ++e;
        if (e < s.size() && s[e] >= L'0' && s[e] <= L'9') {
            while (e < s.size() && s[e] >= L'0' && s[e] <= L'9') ++e;
            i = e;
        }
    }
    return i;
}

// Expects text already measured by realLength, which accepts ASCII characters alone, so the
// narrowing loses nothing. The copy also supplies the terminator that strtold_l needs and a view
// lacks.
long double parseReal(std::wstring_view s) {
    std::string ascii;
    for (wchar_t c : s) ascii.push_back(static_cast<char>(c));
    return strtold_l(ascii.c_str(), nullptr, cLocale());
}

}  // namespace

int scanArgs(std::wstring_view input, std::wstring_view fmt, const ScanArg* args,
             std::size_t count) {
    Reader r(input);
    int assigned = 0;
    bool converted = false;  // a conversion has completed: no longer -1
    std::size_t next = 0;
    // -1 is answered only when the input ran out before any conversion completed. `assigned` alone
    // could not tell: "%*d %d" on "5" completes a suppressed conversion and must answer 0.
    auto fail = [&]() { return converted ? assigned : (r.atEnd() ? -1 : assigned); };
    const std::size_t n = fmt.size();
    for (std::size_t k = 0; k < n; ++k) {
        wchar_t c = fmt[k];
        // White space in the format matches any run of it in the input, an empty one included.
        if (isSpace(c)) {
            r.skipSpace();
            continue;
        }
        if (c != L'%') {
            if (r.atEnd()) return fail();
            if (r.peek() != c) return assigned;
            r.advance();
            continue;
        }
        std::size_t j = k + 1;
        bool suppress = false;
        if (j < n && fmt[j] == L'*') {
            suppress = true;
            ++j;
        }
        std::size_t width = 0;
        while (j < n && fmt[j] >= L'0' && fmt[j] <= L'9')
            width = width * 10 + static_cast<std::size_t>(fmt[j++] - L'0');
        // wcschr also finds the terminating null of its string, hence the extra test of fmt[j].
        // Digits are in the set so that "%I64d" is skipped through to its d.
        while (j < n && std::wcschr(L"hlLIwjzt0123456789", fmt[j]) && fmt[j])
            ++j;  // sizes: the target decides
        if (j >= n) return assigned;
        wchar_t conv = fmt[j];
        // Leaves k on the last character of the specification, so that the loop's ++k goes on just
        // after it; a set moves it further, to its closing bracket.
        k = j;
        std::wstring scanSet;
        bool negatedSet = false;
        if (conv == L'[') {
            std::size_t e = j + 1;
            if (e < n && fmt[e] == L'^') {
                negatedSet = true;
                ++e;
            }
            // A ] directly after [ or [^ belongs to the set instead of closing it: "%[]a]" accepts
            // ] and a.
            if (e < n && fmt[e] == L']') scanSet.push_back(fmt[e++]);
            while (e < n && fmt[e] != L']') scanSet.push_back(fmt[e++]);
            if (e >= n) return assigned;
            // a-z ranges
            std::wstring expanded;
            for (std::size_t q = 0; q < scanSet.size(); ++q) {
                // "a-d" becomes "abcd". A dash at either end, or a descending pair such as "z-a",
                // stays as literal characters.
                if (q + 2 < scanSet.size() && scanSet[q + 1] == L'-' &&
                    scanSet[q] <= scanSet[q + 2]) {
                    for (wchar_t ch = scanSet[q]; ch <= scanSet[q + 2]; ++ch)
                        expanded.push_back(ch);
                    q += 2;
                } else {
                    expanded.push_back(scanSet[q]);
                }
            }
            scanSet.swap(expanded);
            k = e;
        }
        // These three see white space as it stands: %c may read a blank, a set may contain one,
        // and %n reports the position before it.
        if (conv != L'c' && conv != L'[' && conv != L'n') r.skipSpace();
        if (conv == L'%') {
            if (r.atEnd()) return fail();
            if (r.peek() != L'%') return assigned;
            r.advance();
            continue;
        }
        const ScanArg* target = nullptr;
        if (!suppress) {
            // A suppressed conversion takes no argument, so `next` advances for storing
            // conversions and %n alone.
            if (next >= count) return assigned;  // no place to store: stop
            target = &args[next++];
        }
        // Handled before the end-of-input test, so it works after the last character. It is not
        // counted: "%d%n" on "42 7" stores 42 and 2 and answers 1.
        if (conv == L'n') {
            if (target) storeInteger(*target, r.pos());
            continue;
        }
        // From here at least one character is left, so the %s and %c cases below never store an
        // empty field.
        if (r.atEnd()) return fail();
        std::size_t limit = width ? width : static_cast<std::size_t>(-1);
        switch (conv) {
            case L'd':
            case L'i':
            case L'u':
            case L'x':
            case L'X':
            case L'o': {
                // Base 0 lets the prefix decide: %i reads "0x1F" as 31, "017" as 15 and "17" as
                // 17.
                int base = conv == L'i'                     ? 0
                           : (conv == L'x' || conv == L'X') ? 16
                           : conv == L'o'                   ? 8
                                                            : 10;
                std::uint64_t v = 0;
                if (!readInteger(r, limit, base, v)) return assigned;
                if (target) {
                    // An integer may go into a real target, though a real may not go into an
                    // integer one.
                    if (!isIntegerTarget(target->kind) && !isRealTarget(target->kind))
                        return assigned;
                    storeInteger(*target, v);
                }
                break;
            }
            case L'f':
            case L'F':
            case L'e':
            case L'E':
            case L'g':
            case L'G':
            case L'a':
            case L'A': {
                std::wstring_view s = r.rest().substr(0, limit);
                std::size_t len = realLength(s);
                if (len == 0) return assigned;
                long double v = parseReal(s.substr(0, len));
                r.advance(len);
                // A real read into an integer target is a mismatch, as text
                // is: the reading stops and the target keeps its value.
                if (target) {
                    if (!isRealTarget(target->kind)) return assigned;
                    storeReal(*target, v);
                }
                break;
            }
            case L's':
            case L'S': {
                std::wstring_view s = r.rest();
                std::size_t len = 0;
                while (len < s.size() && len < limit && !isSpace(s[len])) ++len;
                // Stored before advancing; a token too long for its target ends the call
                // uncounted, with earlier fields kept.
                if (target && !storeText(*target, s.substr(0, len), true)) return assigned;
                r.advance(len);
                break;
            }
            case L'c':
            case L'C': {
                std::size_t want = width ? width : 1;
                std::wstring_view s = r.rest().substr(0, want);
                if (target && !storeText(*target, s, false)) return assigned;
                r.advance(s.size());
                break;
            }
            case L'[': {
                std::wstring_view s = r.rest();
                std::size_t len = 0;
                // The comparison with negatedSet inverts the membership test for [^: "%[^,]" on
                // "ab,c" takes "ab" and leaves the comma.
                while (len < s.size() && len < limit &&
                       (scanSet.find(s[len]) != std::wstring::npos) != negatedSet)
                    ++len;
                // A set must match at least one character, so "%[^,]" on ",c" stops here and
                // leaves its target unchanged.
                if (len == 0) return assigned;
                if (target && !storeText(*target, s.substr(0, len), true)) return assigned;
                r.advance(len);
                break;
            }
            default:
                return assigned;
        }
        // Set for suppressed conversions as well, which rules out -1 from here on; only stored
        // fields raise the count.
        converted = true;
        if (target) ++assigned;
    }
    return assigned;
}

}  // namespace wc
