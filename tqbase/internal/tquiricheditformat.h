#pragma once
// What the rich-text editor's two halves (the control and its MText
// conversions) agree on.
#include "wincore/wincore.h"

namespace tqbase {

// The character formats the editor hands to the control: size, colour, face,
// character set, bold, italic and underline.
inline constexpr DWORD kDefaultFormatMask = 0xe8000007;

}  // namespace tqbase
