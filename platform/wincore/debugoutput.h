#pragma once
// The debugger's output without a debugger: each text is recorded so that a
// test can read what a module traced; nothing reaches the console.
#include <string>
#include <vector>

#include "wincore/wintypes.h"

void OutputDebugStringW(LPCWSTR text);

namespace wc {
std::vector<std::wstring> debugOutput();
void clearDebugOutput();
}  // namespace wc
