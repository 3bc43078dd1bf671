#include "afx/winredraw.h"

namespace {
std::vector<afx::RedrawCall>& calls() {
    static std::vector<afx::RedrawCall> c;
    return c;
}
}  // namespace

BOOL RedrawWindow(HWND hWnd, const RECT*, HRGN, UINT flags) {
    if (!IsWindow(hWnd)) return FALSE;
    calls().push_back({hWnd, flags});
    return TRUE;
}

namespace afx {
std::vector<RedrawCall> redrawCalls() {
    return calls();
}
void clearRedrawCalls() {
    calls().clear();
}
}  // namespace afx
