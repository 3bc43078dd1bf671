#pragma once
// Texts with the characters a terminal, a picture viewer or a spreadsheet
// would act on rather than show written out: a name read from a user's file
// may carry an escape sequence, a bell, a line end or a right-to-left
// override, and shown raw it would clear or recolour a terminal, start a
// line of its own, or show its text reversed or hidden. The host, the
// libraries that read the user's files and the writers of pictures and
// workbooks write them out one way.
#include <cstddef>
#include <cwchar>
#include <string>
#include <string_view>
#include <type_traits>

namespace wc {

// Whether the character is written out rather than shown, by Unicode's own
// tables (ICU's, so that a newer Unicode is followed as ICU is): the
// controls, the format characters (the marks that turn the direction of
// what follows, the zero-width space and joiners, the soft hyphen, the
// byte-order mark, tags), the line and paragraph separators and every
// default-ignorable code point (variation selectors, Hangul fillers, the
// combining grapheme joiner, the Mongolian free variation selectors...):
// each shows nothing, or acts on what stands beside it, so that it would
// hide a name's text or make two names that read alike differ. So are the
// codes that are no character: unassigned ones, noncharacters, surrogates
// and codes past U+10FFFF, which a picture or a workbook (XML) may not hold
// and a viewer refuses, drops or shows as nothing.
bool isHiddenCodePoint(unsigned long code);

inline bool isHiddenCharacter(wchar_t c) {
    const auto u = static_cast<unsigned long>(static_cast<std::make_unsigned_t<wchar_t>>(c));
    // Printable ASCII, most of any text, without a look in the tables.
    if (u >= 0x20 && u < 0x7F) return false;
    return isHiddenCodePoint(u);
}

// Whether the text shows nothing: empty, or nothing but blanks (Unicode's
// white space, the no-break and ideographic spaces among them) and hidden
// characters. Such a text is no name: it cannot be told from none, nor one
// such name from another.
bool showsNothing(std::wstring_view text);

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
