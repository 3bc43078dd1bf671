// Fuzzes the INI (private profile) reader and writer: the first bytes make a
// value, the rest is the file. Reading never fails hard; a write is refused
// with the file unchanged, or stored so that it reads back exactly; every
// other value reads as before whatever the file's encoding, and in unmarked
// files every other line keeps its bytes (line ends become CR LF).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_common.h"
#include "wincore/codepage.h"
#include "wincore/profile.h"
#include "wincore/textcase.h"

namespace {

// The lines of the file's bytes without their ends ("\n" or "\r\n"), for
// files without a mark (the single-byte and UTF-8 forms).
std::vector<std::string> lines(std::string_view bytes) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view l = bytes.substr(start, end - start);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        out.emplace_back(l);
        start = end + 1;
    }
    return out;
}

// A value as it reads back: without its outer blanks and one pair of quotes.
std::wstring readBack(std::wstring v) {
    auto blank = [](wchar_t c) {
        return c == L' ' || c == L'\t' || c == L'\r' || c == L'\v' || c == L'\f';
    };
    while (!v.empty() && blank(v.front())) v.erase(v.begin());
    while (!v.empty() && blank(v.back())) v.pop_back();
    if (v.size() >= 2 && (v.front() == L'"' || v.front() == L'\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in{data, size};
    std::wstring value;
    const std::size_t units = in.byte() % 8;
    for (std::size_t i = 0; i < units; ++i) {
        std::uint32_t u = 0;
        std::string_view b = in.take(4);
        std::memcpy(&u, b.data(), b.size());
        if (u) value.push_back(static_cast<wchar_t>(u));
    }
    const std::string original(in.rest());
    const auto path = fuzz::folder("ini") / "f.ini";
    fuzz::writeFile(path, original);
    const std::wstring file = wc::fromUtf8(path.string());

    wchar_t buffer[1024];
    GetPrivateProfileStringW(nullptr, nullptr, L"", buffer, 1024, file.c_str());
    std::vector<std::wstring> sections;
    for (const wchar_t* p = buffer; *p; p += std::wcslen(p) + 1) sections.push_back(p);
    // Every value as it reads now, in any encoding: after the write each
    // reads the same (but the one written).
    std::vector<std::pair<std::wstring, std::wstring>> keys;
    std::vector<std::wstring> values;
    for (const std::wstring& s : sections) {
        GetPrivateProfileStringW(s.c_str(), nullptr, L"", buffer, 1024, file.c_str());
        for (const wchar_t* p = buffer; *p; p += std::wcslen(p) + 1) {
            wchar_t v[256];
            GetPrivateProfileStringW(s.c_str(), p, L"", v, 256, file.c_str());
            GetPrivateProfileIntW(s.c_str(), p, 7, file.c_str());
            keys.emplace_back(s, p);
            values.emplace_back(v);
        }
    }

    if (!WritePrivateProfileStringW(L"FuzzSection", L"FuzzKey", value.c_str(), file.c_str())) {
        fuzz::require(fuzz::readFile(path) == original);
        return 0;
    }
    wchar_t back[64];
    GetPrivateProfileStringW(L"FuzzSection", L"FuzzKey", L"<none>", back, 64, file.c_str());
    const bool marked =
        original.rfind("\xEF\xBB\xBF", 0) == 0 || original.rfind("\xFF\xFE", 0) == 0;
    const bool hadSection = !sections.empty();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto& [s, k] = keys[i];
        if (wc::compareNoCase(s, L"FuzzSection") == 0 && wc::compareNoCase(k, L"FuzzKey") == 0)
            continue;
        wchar_t v[256];
        GetPrivateProfileStringW(s.c_str(), k.c_str(), L"", v, 256, file.c_str());
        fuzz::require(values[i] == v);
    }
    // A fresh section at the end: every line before keeps its bytes.
    if (!marked && !hadSection) {
        fuzz::require(std::wstring(back) == readBack(value).substr(0, 63));
        const std::vector<std::string> old = lines(original), now = lines(fuzz::readFile(path));
        fuzz::require(now.size() >= old.size());
        for (std::size_t i = 0; i < old.size(); ++i) fuzz::require(now[i] == old[i]);
    }
    return 0;
}
