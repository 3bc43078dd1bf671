#pragma once
// Texts the host prints, with the characters a terminal would act on
// rather than show written out (wincore/visibletext.h): a name read from a
// user's file may carry an escape sequence, a bell or a right-to-left
// override, and printed raw it would clear or recolour the terminal of
// whoever runs the script, or show its text reversed.
#include <string>
#include <string_view>

#include "wincore/visibletext.h"

namespace dozuv {

using wc::appendVisible;
using wc::isHiddenCharacter;

// The text with every hidden character written out; with `keepLayout` the
// line ends and tabs stay, as a printed listing lays itself out with them.
// A text from a user's data is written out whole before it is put in a
// line, so that it never starts a line of its own.
inline std::wstring visibleText(std::wstring_view text, bool keepLayout = false) {
    return wc::visibleText(text, keepLayout ? std::wstring_view(L"\n\t") : std::wstring_view());
}

// Why the text given for `argument` (as the command's help names it,
// "<name>") is no name: empty, or nothing but blanks and hidden characters
// (wc::showsNothing), which cannot be told from no name or from one
// another; empty when it is a name. One rule for every name a user gives,
// on a script's line or in a data file.
inline std::wstring blankNameRefusal(std::wstring_view argument, std::wstring_view name) {
    if (!wc::showsNothing(name)) return {};
    std::wstring why(argument);
    if (name.empty()) return why + L" is empty: a name needs a character that shows";
    return why + L" \"" + visibleText(name) +
           L"\" holds only blanks and invisible characters: a name needs a character that shows";
}

}  // namespace dozuv
