#pragma once
// The MSVC runtime functions the modules call, with the runtime's rules:
// numbers read in the "C" locale from the leading numeric part (leading
// blanks, a sign, then digits; 0 when there is none), 32-bit `long`,
// case-insensitive comparison by Unicode simple case folding, and the
// secure forms that take their buffer size.
#include <cstddef>
#include <cstdint>
#include <string>

#include "wincore/format.h"
#include "wincore/scan.h"
#include "wincore/wintypes.h"

#ifndef _MAX_PATH
#define _MAX_PATH 260
#define _MAX_DRIVE 3
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256
#endif
#ifndef MAX_PATH
#define MAX_PATH 260
#endif

namespace wc {
// strtod in the "C" locale: decimal, hexadecimal, inf and nan forms; `end`
// receives the first character not read (the start when nothing was read).
double wcstodC(const wchar_t* s, const wchar_t** end = nullptr);
}  // namespace wc

// Leading-number readers. Out-of-range integers saturate, as the runtime's do.
double _wtof(const wchar_t* s);
int _wtoi(const wchar_t* s);
LONG _wtol(const wchar_t* s);
long long _wtoi64(const wchar_t* s);
long long _wcstoi64(const wchar_t* s, wchar_t** end, int base);
unsigned long long _wcstoui64(const wchar_t* s, wchar_t** end, int base);
double atof_c(const char* s);

// Comparison ignoring case; null pointers sort first.
int _wcsicmp(const wchar_t* a, const wchar_t* b);
int _wcsnicmp(const wchar_t* a, const wchar_t* b, std::size_t count);
wchar_t* _wcsupr(wchar_t* s);
wchar_t* _wcslwr(wchar_t* s);

// Path pieces: drive ("C:"), folder with its trailing separator, name, and
// extension with its dot. Null outputs are skipped; _wsplitpath assumes the
// _MAX_* sizes, the _s form takes them and answers 0 or the errno value
// (EINVAL for a missing input, ERANGE when a piece does not fit, which then
// leaves every output empty).
void _wsplitpath(const wchar_t* path, wchar_t* drive, wchar_t* dir, wchar_t* fname, wchar_t* ext);
int _wsplitpath_s(const wchar_t* path, wchar_t* drive, std::size_t driveSize, wchar_t* dir,
                  std::size_t dirSize, wchar_t* fname, std::size_t fnameSize, wchar_t* ext,
                  std::size_t extSize);
int _wmakepath_s(wchar_t* path, std::size_t size, const wchar_t* drive, const wchar_t* dir,
                 const wchar_t* fname, const wchar_t* ext);

// Integer to text in radix 2..36; negative values carry a sign only in radix 10.
wchar_t* _itow(int value, wchar_t* buffer, int radix);
wchar_t* _ltow(LONG value, wchar_t* buffer, int radix);
wchar_t* _ultow(ULONG value, wchar_t* buffer, int radix);
wchar_t* _i64tow(long long value, wchar_t* buffer, int radix);
wchar_t* _ui64tow(unsigned long long value, wchar_t* buffer, int radix);
int _itow_s(int value, wchar_t* buffer, std::size_t size, int radix);
template <std::size_t N>
int _itow_s(int value, wchar_t (&buffer)[N], int radix) {
    return _itow_s(value, buffer, N, radix);
}

// Secure copies: 0, or EINVAL/ERANGE with an empty destination.
int wcscpy_s(wchar_t* dest, std::size_t size, const wchar_t* src);
int wcscat_s(wchar_t* dest, std::size_t size, const wchar_t* src);
int wcsncpy_s(wchar_t* dest, std::size_t size, const wchar_t* src, std::size_t count);
template <std::size_t N>
int wcscpy_s(wchar_t (&dest)[N], const wchar_t* src) {
    return wcscpy_s(dest, N, src);
}
template <std::size_t N>
int wcscat_s(wchar_t (&dest)[N], const wchar_t* src) {
    return wcscat_s(dest, N, src);
}

namespace wc {
// Copies formatted text into a buffer of `size` characters; -1 (and an empty
// buffer) when it does not fit.
int formatInto(wchar_t* buffer, std::size_t size, const std::wstring& text);
}  // namespace wc

// printf into buffers through the MSVC-like interpreter.
template <std::size_t N, class... A>
int swprintf_s(wchar_t (&buffer)[N], const wchar_t* fmt, const A&... a) {
    return wc::formatInto(buffer, N, wc::format(fmt ? fmt : L"", a...));
}
template <class... A>
int swprintf_s(wchar_t* buffer, std::size_t size, const wchar_t* fmt, const A&... a) {
    return wc::formatInto(buffer, size, wc::format(fmt ? fmt : L"", a...));
}
template <std::size_t N, class... A>
int _stprintf_s(wchar_t (&buffer)[N], const wchar_t* fmt, const A&... a) {
    return wc::formatInto(buffer, N, wc::format(fmt ? fmt : L"", a...));
}
