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

// Whether the hidden character at `i` of the text is one the text's
// writing needs there, and so stays as typed: a zero-width joiner or
// non-joiner where Unicode's identifier rules let it stand (after a virama,
// or a non-joiner between letters that join), a zero-width joiner between
// two emoji, or a variation selector after a character it selects a form
// of (after an emoji only where the two, in their keycap or joined
// sequence, make an emoji Unicode recommends: a digit's is no emoji).
// Such a character acts only on its neighbours, so where it has none to
// act on (alone, at the start or end, inside a Latin or Cyrillic word) it
// would make two names that read alike differ, and is written out.
bool belongsToText(std::wstring_view text, std::size_t i);

// Whether the character at `i` of the text is written out: hidden
// (isHiddenCharacter) and not one that belongs to the text there. Every
// writer of a text asks this of each character, so that a name stands
// alike in a transcript, a picture and a workbook.
inline bool isHiddenAt(std::wstring_view text, std::size_t i) {
    return isHiddenCharacter(text[i]) && !belongsToText(text, i);
}

// Whether any character of the text is written out (isHiddenAt).
inline bool holdsHidden(std::wstring_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (isHiddenAt(text, i)) return true;
    return false;
}

// The name as names are compared for "already exists", so that two names
// that look the same are the same name: without the joiners and selectors
// that show nothing where they stand (a non-joiner ending a word after its
// virama, a joiner between emoji that no sequence Unicode recommends joins,
// a selector after a character it makes no emoji or variant of, an
// ideograph's variation, which reads as the ideograph), letter case folded
// as compareNoCase folds it. The name itself stays as typed.
std::wstring nameKey(std::wstring_view name);

inline bool sameName(std::wstring_view a, std::wstring_view b) {
    return nameKey(a) == nameKey(b);
}

// Whether the text shows nothing: empty, or nothing but blanks (Unicode's
// white space, the no-break and ideographic spaces among them) and hidden
// characters. Such a text is no name: it cannot be told from none, nor one
// such name from another.
bool showsNothing(std::wstring_view text);

// The character as it is shown alone: itself, or written out as \t, \r, \n,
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

// The character at `i` of the text as it is shown there: as appendVisible
// shows it alone, but kept as typed where it belongs to the text
// (isHiddenAt).
inline void appendVisible(std::wstring& out, std::wstring_view text, std::size_t i) {
    if (isHiddenAt(text, i))
        appendVisible(out, text[i]);
    else
        out += text[i];
}

// The text with every hidden character written out (isHiddenAt) but those
// of `kept`, which the layout of what holds the text uses as they are (a
// listing's line ends, a picture's tabs).
inline std::wstring visibleText(std::wstring_view text, std::wstring_view kept = {}) {
    const auto shown = [text, kept](std::size_t i) {
        return !isHiddenAt(text, i) || kept.find(text[i]) != std::wstring_view::npos;
    };
    std::size_t i = 0;
    while (i < text.size() && shown(i)) ++i;
    if (i == text.size()) return std::wstring(text);
    std::wstring out(text.substr(0, i));
    out.reserve(text.size() + 8);
    for (; i < text.size(); ++i)
        if (shown(i))
            out += text[i];
        else
            appendVisible(out, text[i]);
    return out;
}

}  // namespace wc
