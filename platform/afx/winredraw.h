#pragma once
// Redrawing a window at once. Painting is recorded elsewhere; here each
// request is recorded with its flags so that a test sees that the program
// asked for it.
#include <vector>

#include "afx/winuserapi.h"

struct HRGN__;
using HRGN = HRGN__*;

inline constexpr UINT RDW_INVALIDATE = 0x0001;
inline constexpr UINT RDW_INTERNALPAINT = 0x0002;
inline constexpr UINT RDW_ERASE = 0x0004;
inline constexpr UINT RDW_VALIDATE = 0x0008;
inline constexpr UINT RDW_ALLCHILDREN = 0x0080;
inline constexpr UINT RDW_UPDATENOW = 0x0100;
inline constexpr UINT RDW_ERASENOW = 0x0200;
inline constexpr UINT RDW_FRAME = 0x0400;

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
