#include "wincore/format.h"

#include <cstdio>
#include <cwchar>
#include <string>

namespace wc {
namespace {

std::wstring widen(const char* s) {
    // Narrow arguments are 7-bit or UTF-8 in this code base.
    std::wstring out;
    if (!s) return out;
    std::mbstate_t st{};
    const char* p = s;
    while (*p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x80) {
            out.push_back(static_cast<wchar_t>(c));
            ++p;
            continue;
        }
        int len = (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        char32_t cp = len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : len == 4 ? (c & 0x07) : 0xFFFD;
        int i = 1;
        for (; i < len && (static_cast<unsigned char>(p[i]) & 0xC0) == 0x80; ++i)
            cp = (cp << 6) | (static_cast<unsigned char>(p[i]) & 0x3F);
        if (i != len) cp = 0xFFFD;
        out.push_back(static_cast<wchar_t>(cp));
        p += i;
    }
    (void)st;
    return out;
}

void pad(std::wstring& out, const std::wstring& body, int width, bool left, wchar_t fill = L' ') {
    int n = static_cast<int>(body.size());
    if (width > n && !left) out.append(static_cast<std::size_t>(width - n), fill);
    out += body;
    if (width > n && left) out.append(static_cast<std::size_t>(width - n), L' ');
}

}  // namespace

std::wstring formatArgs(std::wstring_view fmt, const FormatArg* args, std::size_t count) {
    std::wstring out;
    std::size_t next = 0;
    auto take = [&]() -> FormatArg {
        if (next < count) return args[next++];
        ++next;
        return FormatArg{};
    };
    for (std::size_t k = 0; k < fmt.size(); ++k) {
        wchar_t c = fmt[k];
        if (c != L'%') {
            out.push_back(c);
            continue;
        }
        if (k + 1 < fmt.size() && fmt[k + 1] == L'%') {
            out.push_back(L'%');
            ++k;
            continue;
        }
        std::string flags;
        std::size_t j = k + 1;
        while (j < fmt.size() && std::wcschr(L"-+ #0", fmt[j]) && fmt[j]) flags.push_back(static_cast<char>(fmt[j++]));
        int width = -1;
        if (j < fmt.size() && fmt[j] == L'*') {
            FormatArg a = take();
            width = static_cast<int>(a.i);
            if (width < 0) {
                flags.push_back('-');
                width = -width;
            }
            ++j;
        } else {
            while (j < fmt.size() && fmt[j] >= L'0' && fmt[j] <= L'9') width = (width < 0 ? 0 : width * 10) + (fmt[j++] - L'0');
        }
        int precision = -1;
        if (j < fmt.size() && fmt[j] == L'.') {
            ++j;
            precision = 0;
            if (j < fmt.size() && fmt[j] == L'*') {
                FormatArg a = take();
                precision = a.i < 0 ? -1 : static_cast<int>(a.i);
                ++j;
            } else {
                while (j < fmt.size() && fmt[j] >= L'0' && fmt[j] <= L'9') precision = precision * 10 + (fmt[j++] - L'0');
            }
        }
        // Size prefixes: MSVC's h, l, ll, I64, I32, I and the C99 ones.
        enum { None, Short, Long, LongLong } size = None;
        bool narrowText = false, wideText = false;
        while (j < fmt.size()) {
            if (fmt.substr(j, 3) == L"I64") { size = LongLong; j += 3; }
            else if (fmt.substr(j, 3) == L"I32") { j += 3; }
            else if (fmt[j] == L'I') { size = LongLong; ++j; }
            else if (fmt[j] == L'h') { size = Short; narrowText = true; ++j; }
            else if (fmt[j] == L'l') { size = size == Long ? LongLong : Long; wideText = true; ++j; }
            else if (fmt[j] == L'L' || fmt[j] == L'q' || fmt[j] == L'j' || fmt[j] == L'z' || fmt[j] == L't') { ++j; }
            else break;
        }
        if (j >= fmt.size()) {
            out.append(fmt.substr(k));
            break;
        }
        wchar_t conv = fmt[j];
        k = j;
        bool left = flags.find('-') != std::string::npos;
        switch (conv) {
        case L'd': case L'i': case L'u': case L'x': case L'X': case L'o': {
            FormatArg a = take();
            std::string spec = "%" + flags + (width >= 0 ? std::to_string(width) : "") +
                               (precision >= 0 ? "." + std::to_string(precision) : "") + "ll" + static_cast<char>(conv);
            char buf[128];
            if (conv == L'd' || conv == L'i') {
                long long v = a.kind == FormatArg::Kind::Double ? static_cast<long long>(a.d) : a.i;
                if (size == Short) v = static_cast<short>(v);
                else if (size != LongLong) v = static_cast<int>(v);
                std::snprintf(buf, sizeof buf, spec.c_str(), v);
            } else {
                unsigned long long v = a.kind == FormatArg::Kind::Double ? static_cast<unsigned long long>(a.d) : a.u;
                if (size == Short) v = static_cast<unsigned short>(v);
                else if (size != LongLong) v = static_cast<unsigned>(v);
                std::snprintf(buf, sizeof buf, spec.c_str(), v);
            }
            out += widen(buf);
            break;
        }
        case L'f': case L'F': case L'e': case L'E': case L'g': case L'G': case L'a': case L'A': {
            FormatArg a = take();
            double v = a.kind == FormatArg::Kind::Double ? a.d
                       : a.kind == FormatArg::Kind::Unsigned ? static_cast<double>(a.u) : static_cast<double>(a.i);
            std::string spec = "%" + flags + (width >= 0 ? std::to_string(width) : "") +
                               (precision >= 0 ? "." + std::to_string(precision) : "") + static_cast<char>(conv);
            int n = std::snprintf(nullptr, 0, spec.c_str(), v);
            std::string buf(static_cast<std::size_t>(n) + 1, '\0');
            std::snprintf(buf.data(), buf.size(), spec.c_str(), v);
            buf.resize(static_cast<std::size_t>(n));
            out += widen(buf.c_str());
            break;
        }
        case L'c': case L'C': {
            FormatArg a = take();
            std::wstring body(1, static_cast<wchar_t>(a.kind == FormatArg::Kind::Unsigned ? a.u : a.i));
            pad(out, body, width, left);
            break;
        }
        case L's': case L'S': {
            FormatArg a = take();
            (void)narrowText;
            (void)wideText;
            // The argument's own type decides how its text is read.
            std::wstring body;
            if (a.kind == FormatArg::Kind::WideText) body = a.ws ? a.ws : L"(null)";
            else if (a.kind == FormatArg::Kind::NarrowText) body = a.ns ? widen(a.ns) : L"(null)";
            else body = L"(null)";
            if (precision >= 0 && static_cast<std::size_t>(precision) < body.size()) body.resize(static_cast<std::size_t>(precision));
            pad(out, body, width, left);
            break;
        }
        case L'p': {
            FormatArg a = take();
            char buf[64];
            std::snprintf(buf, sizeof buf, "%016llX", static_cast<unsigned long long>(a.u));
            pad(out, widen(buf), width, left);
            break;
        }
        case L'n':
            take();
            break;
        default:
            out.append(fmt.substr(k - (j - k), 1));
            out.push_back(conv);
            break;
        }
    }
    return out;
}

}  // namespace wc
