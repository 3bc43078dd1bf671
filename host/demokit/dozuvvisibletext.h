#pragma once
// Texts the host prints, with the characters a terminal would act on
// rather than show written out: a name read from a user's file may carry an
// escape sequence, a bell or a right-to-left override, and printed raw it
// would clear or recolour the terminal of whoever runs the script, or show
// its text reversed. Header-only: the host and the libraries that read the
// user's files write them out one way.
#include <cstddef>
#include <cwchar>
#include <string>
#include <string_view>

namespace dozuv {

// Whether the character is written out rather than shown: the C0 and C1
// controls and DEL, the marks that turn the direction of what follows
// (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069), the line
// and paragraph separators, and the byte-order mark, which shows nothing.
inline bool isHiddenCharacter(wchar_t c) {
    const auto u = static_cast<unsigned long>(c);
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x061C || u == 0x200E || u == 0x200F ||
           (u >= 0x2028 && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069) || u == 0xFEFF;
}

// The character as it is shown: itself, or written out as \t, \r, \n,
// \xHH (below 0x100) or \uHHHH.
inline void appendVisible(std::wstring& out, wchar_t c) {
    if (!isHiddenCharacter(c)) {
        out += c;
    } else if (c == L'\t') {
        out += L"\\t";
    } else if (c == L'\r') {
        out += L"\\r";
    } else if (c == L'\n') {
        out += L"\\n";
    } else {
        wchar_t buf[12];
        const auto u = static_cast<unsigned>(c);
        std::swprintf(buf, 12, u < 0x100 ? L"\\x%02X" : L"\\u%04X", u);
        out += buf;
    }
}

// The text with every hidden character written out; with `keepLayout` the
// line ends and tabs stay, as a printed listing lays itself out with them.
inline std::wstring visibleText(std::wstring_view text, bool keepLayout = false) {
    const auto shown = [keepLayout](wchar_t c) {
        return !isHiddenCharacter(c) || (keepLayout && (c == L'\n' || c == L'\t'));
    };
    std::size_t i = 0;
    while (i < text.size() && shown(text[i])) ++i;
    if (i == text.size()) return std::wstring(text);
    std::wstring out(text.substr(0, i));
    out.reserve(text.size() + 8);
    for (; i < text.size(); ++i)
        if (shown(text[i]))
            out += text[i];
        else
            appendVisible(out, text[i]);
    return out;
}

}  // namespace dozuv
