/*
 * Turns one redraw request into invalidate, validate, update and frame steps for a window and, on
 * request, its descendants, and logs the request with its flags.
 */
#include "afx/winredraw.h"

#include "afx/cdc.h"

namespace {
std::vector<afx::RedrawCall>& calls() {
    static std::vector<afx::RedrawCall> c;
    return c;
}
}  // namespace

BOOL RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN, UINT flags) {
    if (!IsWindow(hWnd)) return FALSE;
    calls().push_back({hWnd, flags});
    std::vector<HWND> windows{hWnd};
    // The list grows while the index walks it, so grandchildren are reached as well, parents
    // before their children.
    if (flags & RDW_ALLCHILDREN)
        for (std::size_t i = 0; i < windows.size(); ++i)
            for (HWND c = GetWindow(windows[i], GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
                windows.push_back(c);
    for (const HWND h : windows) {
        if (flags & RDW_INVALIDATE) InvalidateRect(h, lprcUpdate, (flags & RDW_ERASE) != 0);
        if (flags & RDW_VALIDATE) ValidateRect(h, lprcUpdate);
    }
    // Updating starts after the marking loop has finished for the whole list.
    if (flags & RDW_UPDATENOW)
        for (const HWND h : windows) UpdateWindow(h);
    // The frame is drawn again at once.
    if ((flags & RDW_FRAME) && (flags & RDW_INVALIDATE) && IsWindow(hWnd))
        SendMessageW(hWnd, WM_NCPAINT, 1, 0);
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
