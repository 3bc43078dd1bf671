/*
 * Lets code written with Windows type names build on standard C++ types, and supplies the helpers
 * that pack and unpack message parameters, colours and GUIDs. The wider packers rest on MAKELONG,
 * and LOWORD and HIWORD take their results apart again. The text types follow the platform's
 * wchar_t, which is 4 bytes on Linux, so their size is not fixed here as the integer widths are.
 * The assertions at the end stop the build if a checked size or packing changes.
 */
#pragma once
// Windows scalar types with the widths the modules and the file formats
// assume: DWORD, LONG, ULONG, UINT, COLORREF and HRESULT are exactly 32 bits
// (LP64 Linux makes `long` 64 bits, so none of them is `long`).
#include <cstddef>
#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using ULONG = std::uint32_t;
using LONG = std::int32_t;
using INT = std::int32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using BOOL = std::int32_t;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using HRESULT = std::int32_t;
using COLORREF = std::uint32_t;
using WCHAR = wchar_t;
using TCHAR = wchar_t;
using ZTCHAR = wchar_t;
using ZCHAR = wchar_t;
using LPCWSTR = const wchar_t*;
using LPWSTR = wchar_t*;
using LPCTSTR = const wchar_t*;
using LPTSTR = wchar_t*;
using LPCSTR = const char*;
using LPSTR = char*;
using LPVOID = void*;
using LPCVOID = const void*;
using HANDLE = void*;
using HINSTANCE = void*;
using HMODULE = void*;
using HWND = void*;
using PBYTE = BYTE*;
using LPBYTE = BYTE*;
using PWORD = WORD*;
using LPWORD = WORD*;
using PDWORD = DWORD*;
using LPDWORD = DWORD*;
using PLONG = LONG*;
using LPLONG = LONG*;
using PINT = INT*;
using LPINT = INT*;
using PBOOL = BOOL*;
using LPBOOL = BOOL*;
using PUINT = UINT*;

// The word and colour packing of the Windows headers.
constexpr WORD LOWORD(DWORD_PTR v) {
    return static_cast<WORD>(v & 0xFFFF);
}
constexpr WORD HIWORD(DWORD_PTR v) {
    // Bits above the low 32 are dropped, so a 64-bit WPARAM or LPARAM gives the same word as its
    // low half.
    return static_cast<WORD>((v >> 16) & 0xFFFF);
}
constexpr BYTE LOBYTE(DWORD_PTR v) {
    return static_cast<BYTE>(v & 0xFF);
}
constexpr BYTE HIBYTE(DWORD_PTR v) {
    return static_cast<BYTE>((v >> 8) & 0xFF);
}
constexpr WORD MAKEWORD(DWORD_PTR lo, DWORD_PTR hi) {
    // Each part is masked first, so excess bits in lo cannot spill into the high byte:
    // MAKEWORD(0x134, 0x12) is 0x1234.
    return static_cast<WORD>((lo & 0xFF) | ((hi & 0xFF) << 8));
}
constexpr LONG MAKELONG(DWORD_PTR lo, DWORD_PTR hi) {
    // Packed as unsigned, then reinterpreted as signed: a high word of 0x8000 or more gives a
    // negative LONG.
    return static_cast<LONG>(static_cast<DWORD>((lo & 0xFFFF) | ((hi & 0xFFFF) << 16)));
}
constexpr WPARAM MAKEWPARAM(DWORD_PTR lo, DWORD_PTR hi) {
    // The step through DWORD prevents sign extension. MAKELONG(0xFFFF, 0x8000) is negative, yet
    // the 64-bit result is 0x8000FFFF with its upper half zero.
    return static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(lo, hi)));
}
constexpr LPARAM MAKELPARAM(DWORD_PTR lo, DWORD_PTR hi) {
    // Zero-extended like MAKEWPARAM, so on a 64-bit build the LPARAM is not negative even when the
    // high word has its top bit set.
    return static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(lo, hi)));
}
constexpr COLORREF RGB(DWORD_PTR r, DWORD_PTR g, DWORD_PTR b) {
    // Red takes the lowest byte, the reverse of the usual 0xRRGGBB notation: RGB(255, 128, 0) is
    // 0x0080FF.
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr BYTE GetRValue(COLORREF c) {
    return static_cast<BYTE>(c & 0xFF);
}
constexpr BYTE GetGValue(COLORREF c) {
    return static_cast<BYTE>((c >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF c) {
    return static_cast<BYTE>((c >> 16) & 0xFF);
}

// An empty type of its own, so that a POSITION does not convert implicitly from other object
// pointers.
struct __POSITION {};
using POSITION = __POSITION*;

// A GUID as Windows lays it out in memory and in files: 16 bytes, the first
// three fields little-endian integers.
struct GUID {
    // The fields fall on their natural alignment (4 + 2 + 2 + 8 bytes), so there is no padding;
    // reordering or widening one would break the layout.
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
using CLSID = GUID;
using IID = GUID;
using UUID = GUID;
using REFGUID = const GUID&;
using REFCLSID = const GUID&;
using REFIID = const GUID&;
inline bool operator==(const GUID& a, const GUID& b) {
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i]) return false;
    return true;
}
inline bool operator!=(const GUID& a, const GUID& b) {
    return !(a == b);
}
// An order for sorted containers: field by field, as the memory layout reads.
inline bool operator<(const GUID& a, const GUID& b) {
    // The first differing field decides. Keep this in step with operator==: two GUIDs must be
    // unordered exactly when they are equal, or sorted containers would merge or duplicate keys.
    if (a.Data1 != b.Data1) return a.Data1 < b.Data1;
    if (a.Data2 != b.Data2) return a.Data2 < b.Data2;
    if (a.Data3 != b.Data3) return a.Data3 < b.Data3;
    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i]) return a.Data4[i] < b.Data4[i];
    // Equal values answer false, as a strict ordering requires.
    return false;
}
inline bool IsEqualGUID(const GUID& a, const GUID& b) {
    return a == b;
}
inline constexpr GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

// Local or universal time in pieces; wDayOfWeek counts from Sunday = 0.
struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
// 100-nanosecond intervals since 1601-01-01 UTC.
struct FILETIME {
    // The low half comes first; the full count is high * 2^32 + low.
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif
#ifndef _T
// Pastes the L prefix onto the argument as written, so it takes a literal, not a variable or a
// macro name: _T("a") becomes L"a".
#define _T(x) L##x
#define _TEXT(x) L##x
#endif
#ifndef ZCRX_T
#define ZCRX_T(x) L##x
#endif

static_assert(sizeof(DWORD) == 4 && sizeof(LONG) == 4 && sizeof(ULONG) == 4);
static_assert(sizeof(HRESULT) == 4 && sizeof(COLORREF) == 4 && sizeof(UINT) == 4);
static_assert(sizeof(GUID) == 16 && sizeof(SYSTEMTIME) == 16);
static_assert(RGB(1, 2, 3) == 0x030201 && GetGValue(RGB(1, 2, 3)) == 2);
static_assert(MAKELONG(0xFFFF, 0x8000) < 0 && HIWORD(0x12345678) == 0x1234);
