/*
 * Turns control bar requests into state on the bar plus a record of the call. The bar's fields are
 * set first, so they are already current when the record is handed on.
 */
#include "afx/cmdiframewnd.h"

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

void CMDIFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay) {
    if (!pBar) return;
    // The bar keeps exactly TRUE or FALSE, while the record keeps the caller's value.
    pBar->m_bVisible = bShow ? TRUE : FALSE;
    afx::ControlBarCall call;
    call.kind = afx::ControlBarCall::kShow;
    call.frame = m_hWnd;
    call.bar = pBar;
    call.show = bShow;
    call.delay = bDelay;
    afx::recordControlBarCall(call);
}

void CMDIFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle) {
    if (!pBar) return;
    pBar->m_bFloating = TRUE;
    pBar->m_bVisible = TRUE;
    pBar->m_floatPoint = point;
    pBar->m_dwFloatStyle = dwStyle;
    afx::ControlBarCall call;
    call.kind = afx::ControlBarCall::kFloat;
    call.frame = m_hWnd;
    call.bar = pBar;
    call.point = point;
    call.style = dwStyle;
    afx::recordControlBarCall(call);
}
