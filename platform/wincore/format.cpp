/*
 * Expands printf-style format strings into wide text from an array of typed arguments, following
 * the MSVC runtime's reading of size prefixes and its texts for infinities and NaNs. formatArgs
 * scans the format once, gathers flags, width, precision and size of a directive into a Spec, and
 * hands it with the next argument to an integer, real or text branch. The branches append to one
 * output string, mostly through pad, which applies the width. Arguments are taken strictly in
 * order: a `*` width first, then a `*` precision, then the value. The argument's recorded kind,
 * not the directive alone, decides which of its members is read.
 */
#include "wincore/format.h"

#include <locale.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <limits>
#include <string>

#include "wincore/codepage.h"

namespace wc {
namespace {

// The "C" locale as an object, so that numbers never take the process
// locale's decimal point.
locale_t cLocale() {
    // Created once, on first use, and kept for the life of the process, so formatFloat can switch
    // to it without creating a locale per call.
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

// One parsed directive. A width or precision of -1 means none was given, which differs from a
// precision of 0: `%.0d` prints nothing for the value 0, while `%d` prints "0".
struct Spec {
    bool minus = false, plus = false, space = false, hash = false, zero = false;
    int width = -1;
    int precision = -1;
    enum Size { None, Char, Short, Long, LongLong, Size64 } size = None;
    wchar_t conv = 0;
};

// Brings `body` up to the width and never cuts it. The minus flag wins over zero filling, so zeros
// are only ever put on the left: "ab" under `%05s` gives "000ab", under `%-05s` "ab" and three
// spaces.
void pad(std::wstring& out, std::wstring_view body, const Spec& s, bool zeroAllowed) {
    std::size_t n = body.size();
    std::size_t w = s.width > 0 ? static_cast<std::size_t>(s.width) : 0;
    if (w <= n) {
        out += body;
        return;
    }
    if (s.minus) {
        out += body;
        out.append(w - n, L' ');
    } else {
        out.append(w - n, zeroAllowed && s.zero ? L'0' : L' ');
        out += body;
    }
}

// Widens byte by byte. The step through unsigned char keeps a byte above 127 from being
// sign-extended where char is signed.
std::wstring ascii(const char* s) {
    std::wstring w;
    for (; *s; ++s) w.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*s)));
    return w;
}

// A real given to an integer conversion: truncated toward zero, NaN as 0,
// and values beyond the 64-bit range held at its ends (converting them as
// they are is undefined).
std::int64_t realToInt64(double d) {
    if (std::isnan(d)) return 0;
    // The bound is 2^63, because the largest int64 has no exact double. -2^63 is exact and
    // converts as it is, hence the strict comparison on the next line.
    if (d >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
    if (d < -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
}
// The unsigned reading: a negative real reads as its signed value does.
std::uint64_t realToUInt64(double d) {
    if (d >= 18446744073709551616.0) return std::numeric_limits<std::uint64_t>::max();
    // From 2^63 up to 2^64 the value fits only the unsigned type. Lower values go through
    // realToInt64, so -1.0 becomes 0xFFFFFFFFFFFFFFFF and NaN, which fails both comparisons,
    // becomes 0.
    if (d >= 9223372036854775808.0) return static_cast<std::uint64_t>(d);
    return static_cast<std::uint64_t>(realToInt64(d));
}

// Narrows the value to its size, turns the magnitude into digits, then applies precision, sign or
// base prefix, zero filling and width in that order. Each step relies on the length left by the
// one before.
void formatInteger(std::wstring& out, const FormatArg& a, const Spec& s) {
    bool isSigned = s.conv == L'd' || s.conv == L'i';
    // The size prefix decides how many bits of the argument count, as the
    // MSVC runtime reads them (`l` is 32 bits there).
    std::uint64_t mag;
    bool negative = false;
    if (isSigned) {
        std::int64_t v = a.kind == FormatArg::Kind::Double ? realToInt64(a.d) : a.i;
        switch (s.size) {
            case Spec::Char:
                // Narrowing keeps the low bits and reads them as signed: 200 under `%hhd` prints
                // -56.
                v = static_cast<signed char>(v);
                break;
            case Spec::Short:
                v = static_cast<short>(v);
                break;
            case Spec::LongLong:
            case Spec::Size64:
                break;
            // Covers both no prefix and a single `l`, so 0x100000005 under `%ld` prints 5.
            default:
                v = static_cast<std::int32_t>(v);
                break;
        }
        negative = v < 0;
        // Negating in unsigned arithmetic also works for the smallest int64, whose magnitude 2^63
        // has no signed form.
        mag = negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    } else {
        std::uint64_t v = a.kind == FormatArg::Kind::Double ? realToUInt64(a.d) : a.u;
        switch (s.size) {
            case Spec::Char:
                v = static_cast<unsigned char>(v);
                break;
            case Spec::Short:
                v = static_cast<unsigned short>(v);
                break;
            case Spec::LongLong:
            case Spec::Size64:
                break;
            default:
                v = static_cast<std::uint32_t>(v);
                break;
        }
        mag = v;
    }
    unsigned base = (s.conv == L'x' || s.conv == L'X') ? 16 : s.conv == L'o' ? 8 : 10;
    const char* digitsOf = s.conv == L'X' ? "0123456789ABCDEF" : "0123456789abcdef";
    std::wstring digits;
    // Zero yields no digits here. The minimum digit count below supplies its "0", unless the
    // precision is 0.
    for (std::uint64_t m = mag; m; m /= base)
        digits.insert(digits.begin(), static_cast<wchar_t>(digitsOf[m % base]));
    int minDigits = s.precision >= 0 ? s.precision : 1;
    if (static_cast<int>(digits.size()) < minDigits)
        digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), L'0');
    std::wstring prefix;
    if (isSigned) {
        if (negative)
            prefix = L"-";
        else if (s.plus)
            prefix = L"+";
        else if (s.space)
            prefix = L" ";
    } else if (s.hash && mag != 0 && base == 16) {
        prefix = s.conv == L'X' ? L"0X" : L"0x";
    } else if (s.hash && base == 8 && (digits.empty() || digits[0] != L'0')) {
        // The octal mark is a leading zero, added only when the digits lack one. It counts as a
        // digit, so 8 under `%#o` gives "010", and 0 under `%#.0o` still gives "0".
        digits.insert(digits.begin(), L'0');
    }
    // The 0 flag pads between the sign or prefix and the digits, and is
    // ignored when a precision is given.
    if (s.zero && !s.minus && s.precision < 0 && s.width > 0) {
        // For 42 under `%+05d` the prefix "+" and two digits make 3, so two zeros go in front of
        // the digits: "+0042".
        std::size_t total = prefix.size() + digits.size();
        if (total < static_cast<std::size_t>(s.width))
            digits.insert(0, static_cast<std::size_t>(s.width) - total, L'0');
    }
    // Zeros are already in place, so what remains of the width is filled with spaces: 5 under
    // `%8.3d` becomes five spaces and "005".
    Spec plain = s;
    plain.zero = false;
    pad(out, prefix + digits, plain, false);
}

// Takes the Spec by value because it adjusts it. Finite values are printed by snprintf from a
// rebuilt narrow directive; infinities and NaNs are spelled out here, since the C library's texts
// for them vary.
void formatFloat(std::wstring& out, const FormatArg& a, Spec s) {
    double v = a.kind == FormatArg::Kind::Double     ? a.d
               : a.kind == FormatArg::Kind::Unsigned ? static_cast<double>(a.u)
                                                     : static_cast<double>(a.i);
    bool upper = s.conv == L'F' || s.conv == L'E' || s.conv == L'G' || s.conv == L'A';
    if (!std::isfinite(v)) {
        // The MSVC runtime's texts: inf, nan, and -nan(ind) for the
        // indeterminate value that 0/0 produces.
        std::wstring body;
        if (std::signbit(v))
            body = L"-";
        else if (s.plus)
            body = L"+";
        else if (s.space)
            body = L" ";
        if (std::isinf(v)) {
            body += L"inf";
        } else {
            std::uint64_t bits;
            // Copying the bytes gives the exact bit pattern, which tells apart NaNs that no
            // comparison of doubles could.
            std::memcpy(&bits, &v, sizeof bits);
            bool indeterminate = bits == 0xFFF8000000000000ULL;
            // The top fraction bit marks a quiet NaN; when it is clear the NaN is signaling.
            bool signaling = (bits & 0x0008000000000000ULL) == 0;
            body += indeterminate ? L"nan(ind)" : signaling ? L"nan(snan)" : L"nan";
        }
        if (upper)
            for (wchar_t& c : body) c = static_cast<wchar_t>(std::towupper(c));
        // Infinities and NaNs are filled with spaces even under the 0 flag: `%05f` gives two
        // spaces and "inf".
        s.zero = false;
        pad(out, body, s, false);
        return;
    }
    // MSVC prints the full 13 hexadecimal digits of %a when no precision is given.
    if ((s.conv == L'a' || s.conv == L'A') && s.precision < 0) s.precision = 13;
    std::string spec = "%";
    if (s.minus) spec += '-';
    if (s.plus) spec += '+';
    if (s.space) spec += ' ';
    if (s.hash) spec += '#';
    if (s.zero) spec += '0';
    if (s.width >= 0) spec += std::to_string(s.width);
    if (s.precision >= 0) spec += "." + std::to_string(s.precision);
    // No size prefix is passed on, since the value is already a double. The conversion is one of
    // eight ASCII letters, so the narrowing loses nothing.
    spec += static_cast<char>(s.conv);
    // uselocale changes the calling thread only. The previous locale must be put back after both
    // snprintf calls, or the caller would go on in the "C" locale.
    locale_t previous = uselocale(cLocale());
    // The first call only measures; the buffer then gets one byte more for the terminator. A
    // failed measurement leaves an empty string.
    int n = std::snprintf(nullptr, 0, spec.c_str(), v);
    std::string buf(static_cast<std::size_t>(n > 0 ? n : 0) + 1, '\0');
    std::snprintf(buf.data(), buf.size(), spec.c_str(), v);
    uselocale(previous);
    out += ascii(buf.c_str());
}

// An argument that is not text gives "(null)", so a number passed to `%s` is never used as a
// pointer.
std::wstring textOf(const FormatArg& a) {
    switch (a.kind) {
        case FormatArg::Kind::WideText:
            if (!a.ws) return L"(null)";
            // A length of -1 marks null-terminated text; any other length is used as it stands,
            // and no terminator is looked for.
            return a.wsLength == static_cast<std::size_t>(-1) ? std::wstring(a.ws)
                                                              : std::wstring(a.ws, a.wsLength);
        case FormatArg::Kind::NarrowText:
            return a.ns ? fromNarrow(a.ns) : std::wstring(L"(null)");
        default:
            return L"(null)";
    }
}

}  // namespace

// Walks the format by index. `k` stays on the percent sign while `j` reads ahead, so an unknown or
// unfinished directive can still be copied whole.
std::wstring formatArgs(std::wstring_view fmt, const FormatArg* args, std::size_t count) {
    std::wstring out;
    std::size_t next = 0;
    auto take = [&]() -> FormatArg {
        if (next < count) return args[next++];
        ++next;
        // A missing argument formats as zero or as empty text.
        FormatArg missing;
        missing.kind = FormatArg::Kind::WideText;
        missing.ws = L"";
        return missing;
    };
    const std::size_t n = fmt.size();
    for (std::size_t k = 0; k < n; ++k) {
        wchar_t c = fmt[k];
        if (c != L'%') {
            out.push_back(c);
            continue;
        }
        if (k + 1 < n && fmt[k + 1] == L'%') {
            out.push_back(L'%');
            ++k;
            continue;
        }
        Spec s;
        std::size_t j = k + 1;
        for (; j < n; ++j) {
            wchar_t f = fmt[j];
            if (f == L'-')
                s.minus = true;
            else if (f == L'+')
                s.plus = true;
            else if (f == L' ')
                s.space = true;
            else if (f == L'#')
                s.hash = true;
            else if (f == L'0')
                s.zero = true;
            else
                break;
        }
        if (j < n && fmt[j] == L'*') {
            long long w = take().i;
            // A negative `*` width means left alignment with its absolute value: -5 acts as `%-5`.
            if (w < 0) {
                s.minus = true;
                w = w < -100000 ? 100000 : -w;  // LLONG_MIN has no negation
            }
            s.width = static_cast<int>(w > 100000 ? 100000 : w);
            ++j;
        } else {
            while (j < n && fmt[j] >= L'0' && fmt[j] <= L'9') {
                s.width = (s.width < 0 ? 0 : s.width) * 10 + (fmt[j++] - L'0');
                // Capping after each digit keeps the next multiplication far from int overflow and
                // bounds the size of the output.
                if (s.width > 100000) s.width = 100000;
            }
        }
        if (j < n && fmt[j] == L'.') {
            ++j;
            // A dot without digits means precision 0. A negative `*` precision, by contrast,
            // counts as none given.
            s.precision = 0;
            if (j < n && fmt[j] == L'*') {
                long long p = take().i;
                s.precision = p < 0 ? -1 : static_cast<int>(p > 100000 ? 100000 : p);
                ++j;
            } else {
                while (j < n && fmt[j] >= L'0' && fmt[j] <= L'9') {
                    s.precision = s.precision * 10 + (fmt[j++] - L'0');
                    if (s.precision > 100000) s.precision = 100000;
                }
            }
        }
        // Size prefixes: MSVC's I64, I32, I and w, and the C99 ones.
        while (j < n) {
            std::wstring_view rest = fmt.substr(j);
            // The longer I64 and I32 must be tried before the bare `I`, which would otherwise
            // match and leave their digits to be taken for the conversion.
            if (rest.substr(0, 3) == L"I64") {
                s.size = Spec::LongLong;
                j += 3;
            } else if (rest.substr(0, 3) == L"I32") {
                s.size = Spec::None;
                j += 3;
            } else if (rest[0] == L'I' || rest[0] == L'z' || rest[0] == L'j' || rest[0] == L't') {
                s.size = Spec::Size64;
                ++j;
            } else if (rest[0] == L'h') {
                // A second `h` narrows from short to char, as a second `l` below widens from 32 to
                // 64 bits.
                s.size = s.size == Spec::Short ? Spec::Char : Spec::Short;
                ++j;
            } else if (rest[0] == L'l') {
                s.size = s.size == Spec::Long ? Spec::LongLong : Spec::Long;
                ++j;
            } else if (rest[0] == L'L' || rest[0] == L'w') {
                // Skipped without effect: reals are held as double, and text is read by the
                // argument's own kind.
                ++j;
            } else {
                break;
            }
        }
        if (j >= n) {
            // An unfinished directive at the end is copied as it stands.
            out.append(fmt.substr(k));
            break;
        }
        s.conv = fmt[j];
        std::wstring_view directive = fmt.substr(k, j - k + 1);
        // The loop's own increment then steps past the conversion letter. The directive's text had
        // to be taken before this, while `k` still marked its start.
        k = j;
        switch (s.conv) {
            case L'd':
            case L'i':
            case L'u':
            case L'x':
            case L'X':
            case L'o':
                formatInteger(out, take(), s);
                break;
            case L'f':
            case L'F':
            case L'e':
            case L'E':
            case L'g':
            case L'G':
            case L'a':
            case L'A':
                formatFloat(out, take(), s);
                break;
            case L'c':
            case L'C': {
                FormatArg a = take();
                wchar_t ch = static_cast<wchar_t>(a.kind == FormatArg::Kind::Unsigned ? a.u : a.i);
                pad(out, std::wstring(1, ch), s, true);
                break;
            }
            case L's':
            case L'S': {
                // The argument's own type decides how its text is read.
                std::wstring body = textOf(take());
                // Precision is an upper limit for text: "abcdef" under `%.3s` gives "abc". The cut
                // comes before padding, so the width applies to the shortened text.
                if (s.precision >= 0 && static_cast<std::size_t>(s.precision) < body.size())
                    body.resize(static_cast<std::size_t>(s.precision));
                pad(out, body, s, true);
                break;
            }
            case L'p': {
                FormatArg a = take();
                char buf[32];
                // Sixteen upper-case digits without "0x": 0x1234 prints as 0000000000001234.
                std::snprintf(buf, sizeof buf, "%016llX", static_cast<unsigned long long>(a.u));
                pad(out, ascii(buf), s, false);
                break;
            }
            case L'n':
                // Writing through %n is disabled, as in the MSVC runtime's default.
                take();
                break;
            default:
                // Not a conversion: the directive is copied as it stands and
                // takes no argument.
                out.append(directive);
                break;
        }
    }
    return out;
}

}  // namespace wc
