/*
 * Packs success or failure, a facility and a code into one signed 32-bit number. The top bit is
 * the sign, so the tests need only compare with zero. The constants go through tqHresult, and the
 * macros take such a value apart or build one.
 */
#pragma once
// HRESULT codes and tests. HRESULT is 32 bits (wincore/wintypes.h); the
// failure codes are written as their unsigned patterns.
#include "wincore/wintypes.h"

using SCODE = LONG;

constexpr HRESULT tqHresult(DWORD pattern) {
    return static_cast<HRESULT>(pattern);
}

// The cast matters for unsigned arguments: uncast, a DWORD holding 0x80004005 would compare as
// non-negative and pass for success.
#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)
#define HRESULT_CODE(hr) ((hr)&0xFFFF)
// Shifting a negative value brings in copies of the sign bit, which the mask drops: 0x80070005
// gives 0xFFFF8007, then 7.
#define HRESULT_FACILITY(hr) (((hr) >> 16) & 0x1FFF)
// The parts are not masked, so a code above 0xFFFF would run into the facility bits.
// MAKE_HRESULT(1, 7, 5) gives 0x80070005, the same as E_ACCESSDENIED.
#define MAKE_HRESULT(sev, fac, code)                                                         \
    static_cast<HRESULT>((static_cast<DWORD>(sev) << 31) | (static_cast<DWORD>(fac) << 16) | \
                         (static_cast<DWORD>(code)))

// Zero stays S_OK and a negative value passes through unchanged, so converting twice does no harm.
// A positive code keeps its low 16 bits under facility 7: 87 (0x57) becomes 0x80070057,
// E_INVALIDARG.
constexpr HRESULT HRESULT_FROM_WIN32(LONG x) {
    return x <= 0 ? static_cast<HRESULT>(x)
                  : static_cast<HRESULT>((static_cast<DWORD>(x) & 0x0000FFFF) | (7u << 16) |
                                         0x80000000u);
}

inline constexpr HRESULT S_OK = 0;
// Not negative, so SUCCEEDED accepts it; code that must tell it from S_OK has to compare directly.
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_UNEXPECTED = tqHresult(0x8000FFFF);
inline constexpr HRESULT E_NOTIMPL = tqHresult(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = tqHresult(0x80004002);
inline constexpr HRESULT E_POINTER = tqHresult(0x80004003);
inline constexpr HRESULT E_ABORT = tqHresult(0x80004004);
inline constexpr HRESULT E_FAIL = tqHresult(0x80004005);
inline constexpr HRESULT E_ACCESSDENIED = tqHresult(0x80070005);
inline constexpr HRESULT E_HANDLE = tqHresult(0x80070006);
inline constexpr HRESULT E_OUTOFMEMORY = tqHresult(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = tqHresult(0x80070057);

inline constexpr HRESULT DISP_E_UNKNOWNINTERFACE = tqHresult(0x80020001);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = tqHresult(0x80020003);
// Automation also puts this code in a VT_ERROR variant to mark an optional argument left out.
inline constexpr HRESULT DISP_E_PARAMNOTFOUND = tqHresult(0x80020004);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = tqHresult(0x80020005);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = tqHresult(0x80020006);
inline constexpr HRESULT DISP_E_NONAMEDARGS = tqHresult(0x80020007);
inline constexpr HRESULT DISP_E_BADVARTYPE = tqHresult(0x80020008);
inline constexpr HRESULT DISP_E_EXCEPTION = tqHresult(0x80020009);
inline constexpr HRESULT DISP_E_OVERFLOW = tqHresult(0x8002000A);
inline constexpr HRESULT DISP_E_BADINDEX = tqHresult(0x8002000B);
inline constexpr HRESULT DISP_E_UNKNOWNLCID = tqHresult(0x8002000C);
inline constexpr HRESULT DISP_E_ARRAYISLOCKED = tqHresult(0x8002000D);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = tqHresult(0x8002000E);
inline constexpr HRESULT DISP_E_PARAMNOTOPTIONAL = tqHresult(0x8002000F);
inline constexpr HRESULT DISP_E_BADCALLEE = tqHresult(0x80020010);
inline constexpr HRESULT DISP_E_NOTACOLLECTION = tqHresult(0x80020011);
inline constexpr HRESULT DISP_E_DIVBYZERO = tqHresult(0x80020012);

inline constexpr HRESULT REGDB_E_CLASSNOTREG = tqHresult(0x80040154);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = tqHresult(0x80040110);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = tqHresult(0x80040111);
inline constexpr HRESULT CO_E_CLASSSTRING = tqHresult(0x800401F3);
inline constexpr HRESULT CO_E_NOTINITIALIZED = tqHresult(0x800401F0);
inline constexpr HRESULT RPC_E_CHANGED_MODE = tqHresult(0x80010106);
inline constexpr HRESULT TYPE_E_TYPEMISMATCH = tqHresult(0x80028CA0);
