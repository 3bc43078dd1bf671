#include "wincore/profile.h"

#include <cwchar>

#include "wincore/codepage.h"
#include "wincore/files.h"
#include "wincore/textcase.h"
#include "wincore/winerror.h"

namespace wc {
namespace {

bool isBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\v' || c == L'\f';
}

std::wstring_view trim(std::wstring_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

struct Line {
    enum Kind { Other, Section, Pair } kind = Other;
    std::wstring text;  // the line as it stands, without its line end
    std::wstring name;  // section name or key, trimmed
    std::wstring value;
    // The line's bytes as read (without its line end); a line written anew
    // has none. Lines not touched are written back as these bytes, so that
    // bytes the encoding cannot read are never replaced.
    std::string raw;
    bool hasRaw = false;
};

struct Document {
    TextEncoding encoding = TextEncoding::Cp1251;
    bool bom = false;
    bool exists = false;
    std::vector<Line> lines;
};

// Bytes in a known encoding (a mark at their start is text, not a mark).
std::wstring decodeAs(std::string_view bytes, TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Utf8:
            return fromUtf8(bytes);
        case TextEncoding::Utf16le:
            return fromUtf16leBytes(bytes);
        case TextEncoding::Cp1251:
            break;
    }
    return fromCp1251(bytes);
}

std::string lineEnd(TextEncoding encoding) {
    return encodeText(L"\r\n", encoding);
}

Line classify(std::wstring text) {
    Line l;
    l.text = std::move(text);
    std::wstring_view t = trim(l.text);
    if (t.empty() || t.front() == L';') return l;
    if (t.front() == L'[') {
        std::size_t close = t.find(L']');
        l.kind = Line::Section;
        l.name = trim(
            t.substr(1, close == std::wstring_view::npos ? std::wstring_view::npos : close - 1));
        return l;
    }
    std::size_t eq = t.find(L'=');
    if (eq == std::wstring_view::npos) return l;
    l.kind = Line::Pair;
    l.name = trim(t.substr(0, eq));
    std::wstring_view v = trim(t.substr(eq + 1));
    if (v.size() >= 2 && (v.front() == L'"' || v.front() == L'\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    l.value = v;
    return l;
}

Document load(std::wstring_view file) {
    Document d;
    std::string bytes;
    if (readFile(file, bytes) != ERROR_SUCCESS) return d;
    d.exists = true;
    std::size_t mark = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3
                       : bytes.rfind("\xFF\xFE", 0) == 0   ? 2
                                                           : 0;
    d.bom = mark != 0;
    d.encoding = mark == 3   ? TextEncoding::Utf8
                 : mark == 2 ? TextEncoding::Utf16le
                             : TextEncoding::Cp1251;
    // Lines are cut in the bytes, at a line feed of the encoding (a UTF-16
    // unit at an even offset), and each is read on its own.
    const std::string_view body = std::string_view(bytes).substr(mark);
    const bool wide = d.encoding == TextEncoding::Utf16le;
    const std::size_t unit = wide ? 2 : 1;
    std::size_t start = 0;
    while (start < body.size()) {
        std::size_t end = start;
        while (end < body.size() &&
               !(body[end] == '\n' && (!wide || (end + 1 < body.size() && body[end + 1] == '\0'))))
            end += unit;
        if (end > body.size()) end = body.size();
        std::string_view raw = body.substr(start, end - start);
        // A byte left over at the end of a UTF-16 file is half a character
        // that reads as nothing: kept, it would put every unit written
        // after it out of step.
        if (wide && raw.size() % 2) raw.remove_suffix(1);
        if (raw.size() >= unit && raw[raw.size() - unit] == '\r' && (!wide || raw.back() == '\0'))
            raw.remove_suffix(unit);
        Line l = classify(decodeAs(raw, d.encoding));
        l.raw = raw;
        l.hasRaw = true;
        d.lines.push_back(std::move(l));
        start = end + unit;
    }
    return d;
}

DWORD save(std::wstring_view file, const Document& d) {
    std::string out = d.bom ? encodeText(L"", d.encoding, true) : std::string();
    const std::string end = lineEnd(d.encoding);
    for (const Line& l : d.lines) out += (l.hasRaw ? l.raw : encodeText(l.text, d.encoding)) + end;
    return replaceFile(file, out);
}

// Text the file's encoding holds as it is (1251 has no code for most
// characters; a lone surrogate has no UTF form).
bool faithful(const Document& d, std::wstring_view text) {
    return decodeAs(encodeText(text, d.encoding), d.encoding) == text;
}

bool same(std::wstring_view a, std::wstring_view b) {
    return compareNoCase(a, b) == 0;
}

// [first, last) of the lines of the first section of that name, the header
// at first; first == size when there is none.
std::pair<std::size_t, std::size_t> sectionRange(const Document& d, std::wstring_view section) {
    std::size_t n = d.lines.size(), first = n;
    for (std::size_t i = 0; i < n; ++i) {
        if (d.lines[i].kind != Line::Section) continue;
        if (first != n) return {first, i};
        if (same(d.lines[i].name, section)) first = i;
    }
    return {first, n};
}

}  // namespace

std::optional<std::wstring> profileValue(std::wstring_view file, std::wstring_view section,
                                         std::wstring_view key) {
    Document d = load(file);
    auto [first, last] = sectionRange(d, section);
    for (std::size_t i = first + 1; i < last && first < d.lines.size(); ++i)
        if (d.lines[i].kind == Line::Pair && same(d.lines[i].name, key)) return d.lines[i].value;
    return std::nullopt;
}

std::vector<std::wstring> profileSections(std::wstring_view file) {
    std::vector<std::wstring> out;
    for (const Line& l : load(file).lines) {
        if (l.kind != Line::Section) continue;
        bool seen = false;
        for (const std::wstring& s : out) seen = seen || same(s, l.name);
        if (!seen) out.push_back(l.name);
    }
    return out;
}

std::vector<std::wstring> profileKeys(std::wstring_view file, std::wstring_view section) {
    Document d = load(file);
    std::vector<std::wstring> out;
    auto [first, last] = sectionRange(d, section);
    for (std::size_t i = first + 1; i < last && first < d.lines.size(); ++i) {
        if (d.lines[i].kind != Line::Pair) continue;
        bool seen = false;
        for (const std::wstring& k : out) seen = seen || same(k, d.lines[i].name);
        if (!seen) out.push_back(d.lines[i].name);
    }
    return out;
}

DWORD writeProfileValue(std::wstring_view file, std::wstring_view section, const wchar_t* key,
                        const wchar_t* value) {
    // A line break, or a key that reads as a section, comment or pair,
    // would change the file's structure when it is read again.
    auto breaks = [](std::wstring_view t) {
        return t.find_first_of(L"\r\n") != std::wstring_view::npos;
    };
    std::wstring_view trimmedKey = key ? trim(key) : std::wstring_view();
    if (breaks(section) || section.find(L']') != std::wstring_view::npos || trim(section).empty() ||
        (key && (breaks(trimmedKey) || trimmedKey.empty() ||
                 trimmedKey.find(L'=') != std::wstring_view::npos || trimmedKey.front() == L'[' ||
                 trimmedKey.front() == L';')) ||
        (value && breaks(value)))
        return ERROR_INVALID_PARAMETER;
    Document d = load(file);
    // What the file's encoding cannot hold is refused, never stored changed.
    if (!faithful(d, section) || (key && !faithful(d, key)) || (value && !faithful(d, value)))
        return ERROR_INVALID_PARAMETER;
    auto [first, last] = sectionRange(d, section);
    bool found = first < d.lines.size();
    if (!key) {
        if (!found) return ERROR_SUCCESS;
        d.lines.erase(d.lines.begin() + static_cast<std::ptrdiff_t>(first),
                      d.lines.begin() + static_cast<std::ptrdiff_t>(last));
        return save(file, d);
    }
    std::wstring_view k = trim(key);
    if (found) {
        for (std::size_t i = first + 1; i < last; ++i) {
            if (d.lines[i].kind != Line::Pair || !same(d.lines[i].name, k)) continue;
            if (!value)
                d.lines.erase(d.lines.begin() + static_cast<std::ptrdiff_t>(i));
            else
                d.lines[i] = classify(d.lines[i].name + L"=" + value);  // the key keeps its case
            return save(file, d);
        }
        if (!value) return ERROR_SUCCESS;
        // After the section's last line that is not blank.
        std::size_t at = last;
        while (at > first + 1 && trim(d.lines[at - 1].text).empty()) --at;
        d.lines.insert(d.lines.begin() + static_cast<std::ptrdiff_t>(at),
                       classify(std::wstring(k) + L"=" + value));
        return save(file, d);
    }
    if (!value) return ERROR_SUCCESS;
    d.lines.push_back(classify(L"[" + std::wstring(section) + L"]"));
    d.lines.push_back(classify(std::wstring(k) + L"=" + value));
    return save(file, d);
}

}  // namespace wc

namespace {

DWORD copyText(const std::wstring& text, wchar_t* buffer, DWORD size) {
    if (!buffer || size == 0) return 0;
    std::size_t n = text.size() < size ? text.size() : size - 1;
    std::wmemcpy(buffer, text.data(), n);
    buffer[n] = 0;
    return static_cast<DWORD>(n);
}

DWORD copyList(const std::vector<std::wstring>& items, wchar_t* buffer, DWORD size) {
    if (!buffer || size == 0) return 0;
    if (size == 1) {
        buffer[0] = 0;
        return 0;
    }
    std::wstring all;
    for (const std::wstring& s : items) all += s + L'\0';
    if (all.size() + 1 <= size) {
        std::wmemcpy(buffer, all.data(), all.size());
        buffer[all.size()] = 0;
        return static_cast<DWORD>(all.size());
    }
    // Cut, and still ended by two nulls.
    std::wmemcpy(buffer, all.data(), size - 2);
    buffer[size - 2] = 0;
    buffer[size - 1] = 0;
    return size - 2;
}

}  // namespace

DWORD GetPrivateProfileStringW(const wchar_t* section, const wchar_t* key,
                               const wchar_t* defaultText, wchar_t* buffer, DWORD size,
                               const wchar_t* file) {
    if (!file) {
        wc::setLastError(ERROR_INVALID_PARAMETER);
        return copyText(L"", buffer, size);
    }
    if (!section) return copyList(wc::profileSections(file), buffer, size);
    if (!key) return copyList(wc::profileKeys(file, section), buffer, size);
    if (auto v = wc::profileValue(file, section, key)) return copyText(*v, buffer, size);
    // The default loses its trailing blanks.
    std::wstring def = defaultText ? defaultText : L"";
    while (!def.empty() && (def.back() == L' ' || def.back() == L'\t')) def.pop_back();
    wc::setLastError(ERROR_FILE_NOT_FOUND);
    return copyText(def, buffer, size);
}

UINT GetPrivateProfileIntW(const wchar_t* section, const wchar_t* key, INT defaultValue,
                           const wchar_t* file) {
    if (!file || !section || !key) return static_cast<UINT>(defaultValue);
    auto v = wc::profileValue(file, section, key);
    if (!v) return static_cast<UINT>(defaultValue);
    // Windows reads the value as the system's text-to-integer service does:
    // a sign, then decimal digits or a 0x, 0o or 0b prefix; a negative value
    // comes back as its 32-bit unsigned reading.
    const wchar_t* p = v->c_str();
    bool negative = false;
    if (*p == L'-' || *p == L'+') negative = *p++ == L'-';
    UINT base = 10;
    if (p[0] == L'0' && (p[1] == L'x' || p[1] == L'X' || p[1] == L'o' || p[1] == L'O' ||
                         p[1] == L'b' || p[1] == L'B')) {
        wchar_t k = static_cast<wchar_t>(p[1] | 0x20);
        base = k == L'x' ? 16 : k == L'o' ? 8 : 2;
        p += 2;
    }
    UINT n = 0;
    for (;; ++p) {
        wchar_t c = *p;
        UINT d = (c >= L'0' && c <= L'9')   ? static_cast<UINT>(c - L'0')
                 : (c >= L'a' && c <= L'f') ? static_cast<UINT>(c - L'a' + 10)
                 : (c >= L'A' && c <= L'F') ? static_cast<UINT>(c - L'A' + 10)
                                            : 99;
        if (d >= base) break;
        n = n * base + d;
    }
    return negative ? 0u - n : n;
}

BOOL WritePrivateProfileStringW(const wchar_t* section, const wchar_t* key, const wchar_t* value,
                                const wchar_t* file) {
    if (!file || !section) {
        wc::setLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DWORD r = wc::writeProfileValue(file, section, key, value);
    wc::setLastError(r);
    return r == ERROR_SUCCESS ? TRUE : FALSE;
}
