#pragma once
// swscanf as the MSVC runtime reads: %d %i %u %x %o %f %e %g %lf %s %c %[ ] %n
// and %%, widths and %* suppression, "C" numeric locale. Each target's own
// type decides what is stored (glibc's wide scanf would read %s as narrow
// text and `long` as 64 bits); text targets carry their capacity, and a
// token that does not fit stops the reading instead of overrunning.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

class CString;

namespace wc {

struct ScanArg {
    enum class Kind {
        Int8,
        UInt8,
        Int16,
        UInt16,
        Int32,
        UInt32,
        Int64,
        UInt64,
        Float,
        Double,
        LongDouble,
        WideChars,
        NarrowChars,
        CStringText,
        WideString
    };
    Kind kind = Kind::Int32;
    void* target = nullptr;
    std::size_t capacity = 0;  // characters, for WideChars and NarrowChars
};

// Reads `input` by `fmt` into `args`. Answers the number of fields assigned,
// or -1 when the input ends before the first conversion, as the runtime does.
int scanArgs(std::wstring_view input, std::wstring_view fmt, const ScanArg* args,
             std::size_t count);

template <class T>
ScanArg makeScanArg(ScanArg::Kind kind, T* p, std::size_t capacity = 0) {
    ScanArg a;
    a.kind = kind;
    a.target = p;
    a.capacity = capacity;
    return a;
}

}  // namespace wc

template <class T>
requires std::is_integral_v<T> &&(!std::is_same_v<T, bool>)wc::ScanArg tqScanArg(T* p) {
    using K = wc::ScanArg::Kind;
    constexpr bool s = std::is_signed_v<T>;
    if constexpr (std::is_same_v<T, wchar_t> || std::is_same_v<T, char>) {
        // A single character: room for %c of width 1.
        return wc::makeScanArg(std::is_same_v<T, wchar_t> ? K::WideChars : K::NarrowChars, p, 1);
    } else if constexpr (sizeof(T) == 1) {
        return wc::makeScanArg(s ? K::Int8 : K::UInt8, p);
    } else if constexpr (sizeof(T) == 2) {
        return wc::makeScanArg(s ? K::Int16 : K::UInt16, p);
    } else if constexpr (sizeof(T) == 4) {
        return wc::makeScanArg(s ? K::Int32 : K::UInt32, p);
    } else {
        return wc::makeScanArg(s ? K::Int64 : K::UInt64, p);
    }
}
inline wc::ScanArg tqScanArg(float* p) {
    return wc::makeScanArg(wc::ScanArg::Kind::Float, p);
}
inline wc::ScanArg tqScanArg(double* p) {
    return wc::makeScanArg(wc::ScanArg::Kind::Double, p);
}
inline wc::ScanArg tqScanArg(long double* p) {
    return wc::makeScanArg(wc::ScanArg::Kind::LongDouble, p);
}
template <std::size_t N>
wc::ScanArg tqScanArg(wchar_t (*buf)[N]) {
    return wc::makeScanArg(wc::ScanArg::Kind::WideChars, &(*buf)[0], N);
}
inline wc::ScanArg tqScanArg(CString* p) {
    return wc::makeScanArg(wc::ScanArg::Kind::CStringText, p);
}
inline wc::ScanArg tqScanArg(std::wstring* p) {
    return wc::makeScanArg(wc::ScanArg::Kind::WideString, p);
}

namespace wc {

// Character arrays carry their capacity; every other target goes through
// the tqScanArg overloads.
template <class A>
ScanArg scanArgOf(A& a) {
    if constexpr (std::is_array_v<A>) {
        using E = std::remove_cv_t<std::remove_extent_t<A>>;
        static_assert(std::is_same_v<E, wchar_t> || std::is_same_v<E, char>,
                      "only character arrays are text targets");
        return makeScanArg(
            std::is_same_v<E, wchar_t> ? ScanArg::Kind::WideChars : ScanArg::Kind::NarrowChars,
            &a[0], std::extent_v<A>);
    } else {
        return tqScanArg(a);
    }
}

template <class... A>
int scan(std::wstring_view input, std::wstring_view fmt, A&&... a) {
    if constexpr (sizeof...(A) == 0) {
        return scanArgs(input, fmt, nullptr, 0);
    } else {
        const ScanArg args[] = {scanArgOf(a)...};
        return scanArgs(input, fmt, args, sizeof...(A));
    }
}

}  // namespace wc

// The runtime's generic-text name. swscanf itself stays glibc's (its %s is
// narrow), and swscanf_s is not offered: its size arguments are implied here.
template <class... A>
int _stscanf(const wchar_t* input, const wchar_t* fmt, A&&... a) {
    return wc::scan(input ? input : L"", fmt ? fmt : L"", std::forward<A>(a)...);
}
