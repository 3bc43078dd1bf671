#pragma once
// The clipboard inside the process, and the movable global memory blocks that
// carry its data. Only text formats are kept; CF_UNICODETEXT is the one the
// modules read and write (a terminated UTF-16 text, held here as wchar_t).
#include <cstddef>
#include <string>

#include "wincore/winuser.h"

inline constexpr UINT CF_TEXT = 1;
inline constexpr UINT CF_UNICODETEXT = 13;

inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// Blocks are zero-filled; a handle that names no live block answers null/0.
HGLOBAL GlobalAlloc(UINT uFlags, std::size_t dwBytes);
LPVOID GlobalLock(HGLOBAL hMem);
BOOL GlobalUnlock(HGLOBAL hMem);
std::size_t GlobalSize(HGLOBAL hMem);
// Null on success, the handle back when it names no block.
HGLOBAL GlobalFree(HGLOBAL hMem);

// One opener at a time: a second OpenClipboard before CloseClipboard fails.
BOOL OpenClipboard(HWND hWndNewOwner);
BOOL CloseClipboard();
// Only while open.
BOOL EmptyClipboard();
// Takes ownership of the block on success (the clipboard frees it); null when
// the clipboard is not open, the format is not a text format or the block is
// unknown. The text is cut at its first terminator or the block's end.
HANDLE SetClipboardData(UINT uFormat, HANDLE hMem);
// A block that the clipboard keeps owning; null when not open or absent.
HANDLE GetClipboardData(UINT uFormat);
BOOL IsClipboardFormatAvailable(UINT format);

namespace wc {
// What a person would paste, for tests; empty when there is none.
std::wstring clipboardText();
void clearClipboard();
}  // namespace wc
