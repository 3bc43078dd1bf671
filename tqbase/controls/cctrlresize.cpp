/*
 * Lays out a window's child controls from a recorded starting layout. SetParentWnd and AddControl
 * come first, then FixControls records the client size and the control positions, and OnSize
 * computes new positions from that record. Since it starts from the record and not from the
 * current positions, rounding does not build up.
 */
#include "tqbase/cctrlresize.h"

#include "afx/cdc.h"
#include "afx/winuserapi.h"

CCtrlResize::~CCtrlResize() {
    for (INT_PTR i = 0; i < m_controls.GetSize(); ++i) delete m_controls[i];
    m_controls.RemoveAll();
}

// The rectangle is provisional: FixControls replaces it for controls it finds.
int CCtrlResize::AddControl(int id, int flags, CRect& rect) {
    m_controls.Add(new CControlInfo(id, flags, rect, nullptr));
    return 0;
}

int CCtrlResize::FixControls() {
    if (!m_pParent) return 1;
    CRect client;
    m_pParent->GetClientRect(&client);
    m_rcParent = CRect(0, 0, client.Width(), client.Height());
    for (INT_PTR i = 0; i < m_controls.GetSize(); ++i) {
        CControlInfo* info = m_controls[i];
        CWnd* child = m_pParent->GetDlgItem(info->m_nID);
        info->m_hWnd = child ? child->GetSafeHwnd() : nullptr;
        if (!info->m_hWnd) continue;
        CRect r;
        child->GetWindowRect(&r);
        m_pParent->ScreenToClient(&r);
        info->m_rect = r;
    }
    return 0;
}

void CCtrlResize::OnSize() {
    if (!m_pParent) return;
    const int w = m_rcParent.Width(), h = m_rcParent.Height();
    CRect r;
    m_pParent->GetClientRect(&r);
    const int centre = (r.left + r.right) / 2;
    for (INT_PTR i = 0; i < m_controls.GetSize(); ++i) {
        const CControlInfo* info = m_controls[i];
        if (!info->m_hWnd || !::IsWindow(info->m_hWnd)) continue;
        const CRect& o = info->m_rect;
        const int flags = info->m_nFlags;
        int right = (flags & kRight) ? o.right + r.right - w : o.right;
        const int bottom = (flags & kBottom) ? o.bottom + r.bottom - h : o.bottom;
        // Without kTop the height is kept and the top follows the bottom, so bottom must be
        // computed first.
        const int top = (flags & kTop) ? o.top : bottom - (o.bottom - o.top);
        // With kRight alone, a control at 10 to 60 in a parent widened from 200 to 300 moves to
        // 110 to 160.
        int left = (flags & kLeft) ? o.left : right - (o.right - o.left);
        if (flags & kRightCentre) right = o.right - w / 2 + centre;
        if (flags & kLeftCentre) left = o.left - w / 2 + centre;
        ::MoveWindow(info->m_hWnd, left, top, right - left, bottom - top, TRUE);
        ::InvalidateRect(info->m_hWnd, nullptr, FALSE);
    }
}
