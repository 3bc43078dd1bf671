/*
 * Implements wide-character helpers of the Windows C runtime: text to number, number to text,
 * case-blind comparison, path splitting and bounded copying. Decimal integers are read by
 * readDecimal and integers are written by toText, with the named functions as thin callers;
 * floating-point reading is pinned to the "C" locale. The _s functions check their arguments
 * first, return EINVAL or ERANGE, and on failure leave an empty string instead of a partial one
 * wherever the destination has room for it.
 */
#include "wincore/crt.h"

#include <locale.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <limits>
#include <string>

#include "wincore/textcase.h"

namespace wc {
namespace {

// Made once, on first use, and kept for the life of the program. It fixes the decimal point as
// '.', whatever setlocale has chosen.
locale_t cLocale() {
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

bool isSpace(wchar_t c) {
    return c == L' ' || (c >= L'\t' && c <= L'\r');
}

// Saturating decimal reader: leading blanks, sign, digits.
template <class T>
T readDecimal(const wchar_t* s) {
    if (!s) return 0;
    while (isSpace(*s)) ++s;
    bool negative = false;
    if (*s == L'+' || *s == L'-') negative = *s++ == L'-';
    using U = std::make_unsigned_t<T>;
    // The negative side reaches one further: for a 32-bit type, 2147483648 against 2147483647.
    // Working on the unsigned magnitude lets the minimum be read without signed overflow.
    const U limit = negative ? static_cast<U>(std::numeric_limits<T>::max()) + 1
                             : static_cast<U>(std::numeric_limits<T>::max());
    U v = 0;
    bool overflow = false;
    for (; *s >= L'0' && *s <= L'9'; ++s) {
        U d = static_cast<U>(*s - L'0');
        // Tests v * 10 + d > limit without computing it. For a limit of 2147483647 and v =
        // 214748364, d = 7 passes and d = 8 overflows.
        if (overflow || v > (limit - d) / 10) {
            overflow = true;
            continue;
        }
        v = v * 10 + d;
    }
    if (overflow) return negative ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    return negative ? static_cast<T>(0 - v) : static_cast<T>(v);
}

template <class U>
wchar_t* toText(U magnitude, bool negative, wchar_t* buffer, int radix) {
    if (!buffer) return buffer;
    if (radix < 2 || radix > 36) {
        buffer[0] = 0;
        return buffer;
    }
    // A 64-bit value in radix 2 has 64 digits, the longest case. Digits come out lowest first, so
    // 42 is stored as "24" and copied back in reverse.
    wchar_t tmp[72];
    int n = 0;
    do {
        int d = static_cast<int>(magnitude % static_cast<U>(radix));
        tmp[n++] = static_cast<wchar_t>(d < 10 ? L'0' + d : L'a' + d - 10);
        magnitude /= static_cast<U>(radix);
    } while (magnitude);
    wchar_t* p = buffer;
    if (negative) *p++ = L'-';
    while (n) *p++ = tmp[--n];
    *p = 0;
    return buffer;
}

}  // namespace

double wcstodC(const wchar_t* s, const wchar_t** end) {
    if (!s) {
        if (end) *end = s;
        return 0.0;
    }
    wchar_t* e = nullptr;
    double v = wcstod_l(s, &e, cLocale());
    if (end) *end = e;
    return v;
}

// Returns the length without the terminator, or -1 when the text does not fit whole; the buffer is
// then emptied, not filled with a cut text.
int formatInto(wchar_t* buffer, std::size_t size, const std::wstring& text) {
    if (!buffer || size == 0) return -1;
    if (text.size() + 1 > size) {
        buffer[0] = 0;
        return -1;
    }
    std::wmemcpy(buffer, text.data(), text.size());
    buffer[text.size()] = 0;
    return static_cast<int>(text.size());
}

}  // namespace wc

double _wtof(const wchar_t* s) {
    return wc::wcstodC(s);
}
int _wtoi(const wchar_t* s) {
    return wc::readDecimal<int>(s);
}
LONG _wtol(const wchar_t* s) {
    return wc::readDecimal<LONG>(s);
}
long long _wtoi64(const wchar_t* s) {
    return wc::readDecimal<long long>(s);
}

long long _wcstoi64(const wchar_t* s, wchar_t** end, int base) {
    return s ? std::wcstoll(s, end, base) : 0;
}

unsigned long long _wcstoui64(const wchar_t* s, wchar_t** end, int base) {
    return s ? std::wcstoull(s, end, base) : 0;
}

double atof_c(const char* s) {
    return s ? strtod_l(s, nullptr, wc::cLocale()) : 0.0;
}

int _wcsicmp(const wchar_t* a, const wchar_t* b) {
    // A null sorts before any text, and two nulls are equal.
    if (!a || !b) return a == b ? 0 : a ? 1 : -1;
    return wc::compareNoCase(a, b);
}

int _wcsnicmp(const wchar_t* a, const wchar_t* b, std::size_t count) {
    if (!a || !b) return a == b ? 0 : a ? 1 : -1;
    // wcsnlen stops at count, so neither text needs a terminator within that range.
    return wc::compareNoCase(std::wstring_view(a, wcsnlen(a, count)),
                             std::wstring_view(b, wcsnlen(b, count)));
}

wchar_t* _wcsupr(wchar_t* s) {
    for (wchar_t* p = s; p && *p; ++p) *p = wc::toUpper(*p);
    return s;
}

wchar_t* _wcslwr(wchar_t* s) {
    for (wchar_t* p = s; p && *p; ++p) *p = wc::toLower(*p);
    return s;
}

namespace {

struct PathPieces {
    std::wstring drive, dir, fname, ext;
};

// Cuts from the left: drive, then directory through the last slash, then the name at its last dot.
// "C:\a.b\c.d.txt" gives "C:", "\a.b\", "c.d" and ".txt". The directory is removed before the dot
// is sought, so its dots are not taken for an extension.
PathPieces splitPath(std::wstring_view p) {
    PathPieces out;
    if (p.size() >= 2 && p[1] == L':') {
        out.drive = p.substr(0, 2);
        p.remove_prefix(2);
    }
    std::size_t slash = p.find_last_of(L"\\/");
    if (slash != std::wstring_view::npos) {
        out.dir = p.substr(0, slash + 1);
        p.remove_prefix(slash + 1);
    }
    std::size_t dot = p.rfind(L'.');
    if (dot != std::wstring_view::npos) {
        out.ext = p.substr(dot);
        p = p.substr(0, dot);
    }
    out.fname = p;
    return out;
}

bool fits(const wchar_t* buf, std::size_t size, const std::wstring& s) {
    return !buf || s.size() < size;
}

// Cuts the text to size - 1 characters when needed; _wsplitpath depends on that, while the _s
// functions check the fit beforehand.
void put(wchar_t* buf, std::size_t size, const std::wstring& s) {
    if (!buf || size == 0) return;
    std::size_t n = s.size() < size ? s.size() : size - 1;
    std::wmemcpy(buf, s.data(), n);
    buf[n] = 0;
}

}  // namespace

void _wsplitpath(const wchar_t* path, wchar_t* drive, wchar_t* dir, wchar_t* fname, wchar_t* ext) {
    PathPieces pieces = splitPath(path ? path : L"");
    put(drive, _MAX_DRIVE, pieces.drive);
    put(dir, _MAX_DIR, pieces.dir);
    put(fname, _MAX_FNAME, pieces.fname);
    put(ext, _MAX_EXT, pieces.ext);
}

int _wsplitpath_s(const wchar_t* path, wchar_t* drive, std::size_t driveSize, wchar_t* dir,
                  std::size_t dirSize, wchar_t* fname, std::size_t fnameSize, wchar_t* ext,
                  std::size_t extSize) {
    auto clearAll = [&] {
        put(drive, driveSize, L"");
        put(dir, dirSize, L"");
        put(fname, fnameSize, L"");
        put(ext, extSize, L"");
    };
    if (!path || (drive && driveSize == 0) || (dir && dirSize == 0) || (fname && fnameSize == 0) ||
        (ext && extSize == 0)) {
        clearAll();
        return EINVAL;
    }
    PathPieces pieces = splitPath(path);
    // All four are tested before any is written, so a caller gets every piece it asked for or
    // empty strings.
    if (!fits(drive, driveSize, pieces.drive) || !fits(dir, dirSize, pieces.dir) ||
        !fits(fname, fnameSize, pieces.fname) || !fits(ext, extSize, pieces.ext)) {
        clearAll();
        return ERANGE;
    }
    put(drive, driveSize, pieces.drive);
    put(dir, dirSize, pieces.dir);
    put(fname, fnameSize, pieces.fname);
    put(ext, extSize, pieces.ext);
    return 0;
}

int _wmakepath_s(wchar_t* path, std::size_t size, const wchar_t* drive, const wchar_t* dir,
                 const wchar_t* fname, const wchar_t* ext) {
    if (!path || size == 0) return EINVAL;
    // Separators are added only where missing: "C", "a", "b" and "txt" give "C:a\b.txt". Only the
    // first letter of the drive is used, so "C:" serves as well.
    std::wstring out;
    if (drive && *drive) {
        out += drive[0];
        out += L':';
    }
    if (dir && *dir) {
        out += dir;
        if (out.back() != L'\\' && out.back() != L'/') out += L'\\';
    }
    if (fname) out += fname;
    if (ext && *ext) {
        if (*ext != L'.') out += L'.';
        out += ext;
    }
    if (out.size() + 1 > size) {
        path[0] = 0;
        return ERANGE;
    }
    put(path, size, out);
    return 0;
}

wchar_t* _itow(int value, wchar_t* buffer, int radix) {
    // Only decimal shows a sign; other radixes show the bit pattern, so -1 in radix 16 is
    // "ffffffff". Subtracting from 0u gives the magnitude even for the smallest int, whose
    // negation would overflow.
    if (radix == 10)
        return wc::toText(
            value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value), value < 0,
            buffer, radix);
    return wc::toText(static_cast<unsigned>(value), false, buffer, radix);
}

wchar_t* _ltow(LONG value, wchar_t* buffer, int radix) {
    return _itow(value, buffer, radix);
}

wchar_t* _ultow(ULONG value, wchar_t* buffer, int radix) {
    return wc::toText(value, false, buffer, radix);
}

wchar_t* _i64tow(long long value, wchar_t* buffer, int radix) {
    using U = unsigned long long;
    if (radix == 10)
        return wc::toText(value < 0 ? 0ull - static_cast<U>(value) : static_cast<U>(value),
                          value < 0, buffer, radix);
    return wc::toText(static_cast<U>(value), false, buffer, radix);
}

wchar_t* _ui64tow(unsigned long long value, wchar_t* buffer, int radix) {
    return wc::toText(value, false, buffer, radix);
}

int _itow_s(int value, wchar_t* buffer, std::size_t size, int radix) {
    if (!buffer || size == 0 || radix < 2 || radix > 36) {
        if (buffer && size) buffer[0] = 0;
        return EINVAL;
    }
    // Room for the 32 digits of an int in radix 2. The text is built here so that its length is
    // known before the caller's buffer is written.
    wchar_t tmp[40];
    _itow(value, tmp, radix);
    if (std::wcslen(tmp) + 1 > size) {
        buffer[0] = 0;
        return ERANGE;
    }
    std::wcscpy(buffer, tmp);
    return 0;
}

int wcscpy_s(wchar_t* dest, std::size_t size, const wchar_t* src) {
    if (!dest || size == 0) return EINVAL;
    if (!src) {
        dest[0] = 0;
        return EINVAL;
    }
    std::size_t n = std::wcslen(src);
    if (n + 1 > size) {
        dest[0] = 0;
        return ERANGE;
    }
    std::wmemcpy(dest, src, n + 1);
    return 0;
}

int wcscat_s(wchar_t* dest, std::size_t size, const wchar_t* src) {
    if (!dest || size == 0) return EINVAL;
    std::size_t have = wcsnlen(dest, size);
    // When have equals size there is no terminator in the buffer, so there is no end to append to.
    if (have == size || !src) {
        dest[0] = 0;
        return EINVAL;
    }
    std::size_t n = std::wcslen(src);
    if (have + n + 1 > size) {
        dest[0] = 0;
        return ERANGE;
    }
    std::wmemcpy(dest + have, src, n + 1);
    return 0;
}

int wcsncpy_s(wchar_t* dest, std::size_t size, const wchar_t* src, std::size_t count) {
    if (!dest || size == 0) return EINVAL;
    if (!src) {
        dest[0] = 0;
        return EINVAL;
    }
    // src is not read past count characters, so it may lack a terminator. What is taken must fit
    // whole: with size 4, count 3 of "abcdef" gives "abc", and count 4 gives ERANGE.
    std::size_t n = wcsnlen(src, count);
    if (n + 1 > size) {
        dest[0] = 0;
        return ERANGE;
    }
    std::wmemcpy(dest, src, n);
    dest[n] = 0;
    return 0;
}
