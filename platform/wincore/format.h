#pragma once
// The printf-family interpreter behind CString::Format, zcrx_abort, zcutPrintf
// and every other printf-like function of the system. glibc's wide printf reads
// %s as narrow text and makes `long` 64 bits; MSVC code expects %s to take wide
// text, so formatting dispatches on the real argument type instead of trusting
// the format. Numbers always use the "C" locale.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace wc {

struct FormatArg {
    enum class Kind { Signed, Unsigned, Double, WideText, NarrowText, Pointer };
    Kind kind = Kind::Signed;
    std::int64_t i = 0;
    std::uint64_t u = 0;
    double d = 0.0;
    const wchar_t* ws = nullptr;
    std::size_t wsLength = static_cast<std::size_t>(-1);  // -1: up to the terminating null
    const char* ns = nullptr;
    const void* p = nullptr;
};

// Formats `fmt` with `count` arguments. Missing arguments format as zero or
// empty text; surplus arguments are ignored.
std::wstring formatArgs(std::wstring_view fmt, const FormatArg* args, std::size_t count);

}  // namespace wc

// Argument adaptors. Further types (CString, _bstr_t ...) add their own
// overload of tqFormatArg next to their declaration; it is found by lookup at
// the point of instantiation.
inline wc::FormatArg tqFormatArg(int v) {
    wc::FormatArg a;
    a.kind = wc::FormatArg::Kind::Signed;
    a.i = v;
    a.u = static_cast<std::uint64_t>(static_cast<unsigned>(v));
    return a;
}
inline wc::FormatArg tqFormatArg(long v) {
    wc::FormatArg a;
    a.kind = wc::FormatArg::Kind::Signed;
    a.i = v;
    a.u = static_cast<std::uint64_t>(v);
    return a;
}
inline wc::FormatArg tqFormatArg(long long v) {
    wc::FormatArg a;
    a.kind = wc::FormatArg::Kind::Signed;
    a.i = v;
    a.u = static_cast<std::uint64_t>(v);
    return a;
}
inline wc::FormatArg tqFormatArg(short v) {
    return tqFormatArg(static_cast<int>(v));
}
inline wc::FormatArg tqFormatArg(signed char v) {
    return tqFormatArg(static_cast<int>(v));
}
inline wc::FormatArg tqFormatArg(char v) {
    return tqFormatArg(static_cast<int>(static_cast<unsigned char>(v)));
}
inline wc::FormatArg tqFormatArg(wchar_t v) {
    return tqFormatArg(static_cast<long long>(v));
}
inline wc::FormatArg tqFormatArg(bool v) {
    return tqFormatArg(static_cast<int>(v));
}
inline wc::FormatArg tqFormatArg(unsigned v) {
    wc::FormatArg a;
    a.kind = wc::FormatArg::Kind::Unsigned;
    a.u = v;
    a.i = v;
    return a;
}
inline wc::FormatArg tqFormatArg(unsigned long v) {
    wc::FormatArg a;
    a.kind = wc::FormatArg::Kind::Unsigned;
    a.u = v;
    a.i = static_cast<std::int64_t>(v);
    return a;
}
inline wc::FormatArg tqFormatArg(unsigned long long v) {
    wc::FormatArg a;
    a.kind = wc::FormatArg::Kind::Unsigned;
    a.u = v;
    a.i = static_cast<std::int64_t>(v);
    return a;
}
inline wc::FormatArg tqFormatArg(unsigned short v) {
    return tqFormatArg(static_cast<unsigned>(v));
}
inline wc::FormatArg tqFormatArg(unsigned char v) {
    return tqFormatArg(static_cast<unsigned>(v));
}
inline wc::FormatArg tqFormatArg(double v) {
    wc::FormatArg a;
    a.kind = wc::FormatArg::Kind::Double;
    a.d = v;
    return a;
}
inline wc::FormatArg tqFormatArg(float v) {
    return tqFormatArg(static_cast<double>(v));
}
inline wc::FormatArg tqFormatArg(long double v) {
    return tqFormatArg(static_cast<double>(v));
}
inline wc::FormatArg tqFormatArg(std::wstring_view v) {
    wc::FormatArg a;
    a.kind = wc::FormatArg::Kind::WideText;
    a.ws = v.data() ? v.data() : L"";
    a.wsLength = v.size();
    return a;
}
inline wc::FormatArg tqFormatArg(const wchar_t* v) {
    wc::FormatArg a;
    a.kind = wc::FormatArg::Kind::WideText;
    a.ws = v;
    return a;
}
inline wc::FormatArg tqFormatArg(wchar_t* v) {
    return tqFormatArg(static_cast<const wchar_t*>(v));
}
inline wc::FormatArg tqFormatArg(const char* v) {
    wc::FormatArg a;
    a.kind = wc::FormatArg::Kind::NarrowText;
    a.ns = v;
    return a;
}
inline wc::FormatArg tqFormatArg(char* v) {
    return tqFormatArg(static_cast<const char*>(v));
}
inline wc::FormatArg tqFormatArg(const std::wstring& v) {
    return tqFormatArg(v.c_str());
}
inline wc::FormatArg tqFormatArg(const std::string& v) {
    return tqFormatArg(v.c_str());
}
inline wc::FormatArg tqFormatArg(const void* v) {
    wc::FormatArg a;
    a.kind = wc::FormatArg::Kind::Pointer;
    a.p = v;
    a.u = reinterpret_cast<std::uintptr_t>(v);
    return a;
}
inline wc::FormatArg tqFormatArg(std::nullptr_t) {
    return tqFormatArg(static_cast<const void*>(nullptr));
}
template <class E>
requires std::is_enum_v<E>
inline wc::FormatArg tqFormatArg(E v) {
    return tqFormatArg(static_cast<long long>(v));
}

namespace wc {
template <class... A>
std::wstring format(std::wstring_view fmt, const A&... a) {
    if constexpr (sizeof...(A) == 0) {
        return formatArgs(fmt, nullptr, 0);
    } else {
        const FormatArg args[] = {tqFormatArg(a)...};
        return formatArgs(fmt, args, sizeof...(A));
    }
}
}  // namespace wc
