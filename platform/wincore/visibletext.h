#pragma once
// Texts with the characters a terminal, a picture viewer or a spreadsheet
// would act on rather than show written out: a name read from a user's file
// may carry an escape sequence, a bell, a line end or a right-to-left
// override, and shown raw it would clear or recolour a terminal, start a
// line of its own, or show its text reversed or hidden. Header-only: the
// host, the libraries that read the user's files and the writers of
// pictures and workbooks write them out one way.
#include <cstddef>
#include <cwchar>
#include <string>
#include <string_view>
#include <type_traits>

namespace wc {

// Whether the character is written out rather than shown: the C0 and C1
// controls and DEL, the marks that turn the direction of what follows
// (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069), the line
// and paragraph separators, the byte-order mark, and the characters that
// show nothing yet part a text (the soft hyphen U+00AD, the zero-width
// space and joiners U+200B to U+200D, the word joiner and the invisible
// operators U+2060 to U+2064, the tags U+E0000 to U+E007F): each would
// hide a name's text or make two names that read alike differ. So are the
// noncharacters (U+FDD0 to U+FDEF and the last two of every plane), the
// surrogates and codes past U+10FFFF: no character at all, which a picture
// or a workbook (XML) may not hold and a viewer refuses or drops.
inline bool isHiddenCharacter(wchar_t c) {
    const auto u = static_cast<unsigned long>(c);
    if (u < 0xA0) return u < 0x20 || u >= 0x7F;
    if (u < 0x2000) return u == 0x00AD || u == 0x061C;
    if (u < 0x3000)
        return (u >= 0x200B && u <= 0x200F) || (u >= 0x2028 && u <= 0x202E) ||
               (u >= 0x2060 && u <= 0x2064) || (u >= 0x2066 && u <= 0x2069);
    return (u >= 0xD800 && u <= 0xDFFF) || (u >= 0xFDD0 && u <= 0xFDEF) || u == 0xFEFF ||
           (u & 0xFFFE) == 0xFFFE || (u >= 0xE0000 && u <= 0xE007F) || u > 0x10FFFF;
}

// The character as it is shown: itself, or written out as \t, \r, \n,
// \xHH (below 0x100), \uHHHH or, past U+FFFF, \UHHHHHHHH.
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
        wchar_t buf[16];
        const auto u = static_cast<unsigned long>(static_cast<std::make_unsigned_t<wchar_t>>(c));
        std::swprintf(buf, 16,
                      u < 0x100     ? L"\\x%02lX"
                      : u < 0x10000 ? L"\\u%04lX"
                                    : L"\\U%08lX",
                      u);
        out += buf;
    }
}

// The text with every hidden character written out but those of `kept`,
// which the layout of what holds the text uses as they are (a listing's
// line ends, a picture's tabs).
inline std::wstring visibleText(std::wstring_view text, std::wstring_view kept = {}) {
    const auto shown = [kept](wchar_t c) {
        return !isHiddenCharacter(c) || kept.find(c) != std::wstring_view::npos;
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

}  // namespace wc
