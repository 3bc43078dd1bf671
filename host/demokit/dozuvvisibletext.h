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

}  // namespace dozuv
