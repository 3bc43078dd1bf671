#pragma once
// Redrawing a window at once. Painting is recorded by the device contexts
// (afx/cdc.h); here each request is also recorded with its flags so that a
// test sees that the program asked for it. RDW_INVALIDATE marks the window
// (and with RDW_ALLCHILDREN its descendants) for painting, RDW_VALIDATE
// clears the mark, and RDW_UPDATENOW paints what is marked at once.
#include <vector>

#include "afx/winuserapi.h"

struct HRGN__;
using HRGN = HRGN__*;

inline constexpr UINT RDW_INVALIDATE = 0x0001;
inline constexpr UINT RDW_INTERNALPAINT = 0x0002;
inline constexpr UINT RDW_ERASE = 0x0004;
inline constexpr UINT RDW_VALIDATE = 0x0008;
inline constexpr UINT RDW_NOERASE = 0x0020;
inline constexpr UINT RDW_NOCHILDREN = 0x0040;
inline constexpr UINT RDW_ALLCHILDREN = 0x0080;
inline constexpr UINT RDW_UPDATENOW = 0x0100;
inline constexpr UINT RDW_ERASENOW = 0x0200;
inline constexpr UINT RDW_FRAME = 0x0400;
inline constexpr UINT RDW_NOFRAME = 0x0800;

// FALSE for a window that does not exist.
BOOL RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN hrgnUpdate, UINT flags);

namespace afx {
struct RedrawCall {
    HWND window = nullptr;
    UINT flags = 0;
};
std::vector<RedrawCall> redrawCalls();
void clearRedrawCalls();
}  // namespace afx
