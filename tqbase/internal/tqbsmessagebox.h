#pragma once
// The base module's message box: owned by the active window, with the
// product's caption, inside a modal scope over the registered frames.
#include "wincore/wintypes.h"

int tqbsMessageBox(const wchar_t* text, UINT type);
