#pragma once
// Texts made by the thousand at once (a block of cells handed out in one
// call) are laid side by side in 2 MB blocks asked for in large pages: a
// million fresh texts would otherwise fault in fresh heap a page at a time,
// which costs more than making them. Such a text is an ordinary BSTR to
// everyone (SysFreeString frees it); its block goes back to a small pool
// when its last text is freed, so a text kept long keeps its block.
#include "com/bstr.h"

namespace tqcom {
// Like SysAllocStringLen (a null source leaves the characters zero); a text
// too long for a block, or a block that cannot be had, is allocated as usual.
BSTR allocBlockString(const OLECHAR* text, UINT length);
}  // namespace tqcom
