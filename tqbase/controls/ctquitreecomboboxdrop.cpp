/*
 * Runs the popup tree of the combo box and reports the choice made in it. The state that ties it
 * together is m_hPending: a click, Enter or the owner's wheel handler stores an item there,
 * Display turns it into the real selection, and Inform passes it to the top-level window and then
 * to the combo. Init has to set the owner first, since Inform does nothing without one.
 */
#include "tqbase/ctquitreecomboboxdrop.h"

#include "afx/winredraw.h"
#include "afx/winuserapi.h"
#include "tqbase/ctquitreecombobox.h"

IMPLEMENT_DYNCREATE(CTqUiTreeComboBoxDrop, CTreeCtrl)

BEGIN_MESSAGE_MAP(CTqUiTreeComboBoxDrop, CTreeCtrl)
ON_WM_LBUTTONDOWN()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

BOOL CTqUiTreeComboBoxDrop::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                                     DWORD dwStyle, int x, int y, int nWidth, int nHeight,
                                     HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
    return CWnd::CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, nWidth, nHeight,
                          hWndParent, nIDorHMenu, lpParam);
}

void CTqUiTreeComboBoxDrop::Display(CRect rect) {
    SetWindowPos(nullptr, rect.left, rect.top, rect.right, rect.bottom,
                 SWP_NOZORDER | SWP_SHOWWINDOW);
    if (m_pOwner) {
        if (CWnd* top = m_pOwner->GetTopLevelParent()) {
            // Showing a popup can make the owner's title bar look inactive; this message draws it
            // as active again.
            top->SendMessage(WM_NCACTIVATE, 1);
            top->SendMessage(WM_SETREDRAW, 1);
        }
    }
    if (m_hPending) {
        CTreeCtrl::SelectItem(m_hPending);
        EnsureVisible(m_hPending);
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

int CTqUiTreeComboBoxDrop::SelectItem(HTREEITEM item) {
    // Only records the item; the tree's own selection moves at the next Display.
    m_hPending = item;
    return 1;
}

void CTqUiTreeComboBoxDrop::ExpandAll(UINT code) {
    // Walks the top level only, so deeper items keep their state.
    for (HTREEITEM item = GetRootItem(); item; item = GetNextSiblingItem(item)) Expand(item, code);
}

void CTqUiTreeComboBoxDrop::Inform() {
    if (!m_pOwner) return;
    // SendMessage returns after the handler has run, so the dialog hears of the choice before the
    // combo's entry changes.
    if (CWnd* top = m_pOwner->GetTopLevelParent())
        top->SendMessage(kChoiceMessage, reinterpret_cast<WPARAM>(m_hPending), 0);
    m_pOwner->SetFocus();
    m_pOwner->setSelectedItem(m_hPending);
}

void CTqUiTreeComboBoxDrop::HideAndInform() {
    Inform();
    ShowWindow(SW_HIDE);
}

void CTqUiTreeComboBoxDrop::OnLButtonDown(UINT flags, CPoint point) {
    // The tree control must handle the click first, so that GetSelectedItem below returns the item
    // just clicked.
    Default();
    UINT where = 0;
    HitTest(point, &where);
    if (!(where & TVHT_ONITEM)) return;
    m_hPending = GetSelectedItem();
    // With folder selection off, a click on an item with children leaves the tree open and reports
    // nothing.
    if (!m_bSelectFolder && m_hPending && ItemHasChildren(m_hPending)) return;
    if (!m_hPending) return;
    Inform();
    ShowWindow(SW_HIDE);
    (void)flags;
}

BOOL CTqUiTreeComboBoxDrop::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN) {
        if (pMsg->wParam == VK_RETURN) {
            if (pMsg->hwnd == m_hWnd) {
                m_hPending = GetSelectedItem();
                Inform();
                ShowWindow(SW_HIDE);
            }
            return TRUE;
        }
        if (pMsg->wParam == VK_ESCAPE) {
            if (pMsg->hwnd == m_hWnd) ShowWindow(SW_HIDE);
            return TRUE;
        }
    }
    return CTreeCtrl::PreTranslateMessage(pMsg);
}

void CTqUiTreeComboBoxDrop::OnKillFocus(CWnd*) {
    POINT p{0, 0};
    ::GetCursorPos(&p);
    const HWND under = ::WindowFromPoint(p);
    // Over a child of the combo the flag stays set, so the click that took the focus finds it in
    // the combo's PreTranslateMessage and closes the tree instead of reopening it.
    const bool insideCombo = m_pOwner && under && ::GetParent(under) == m_pOwner->GetSafeHwnd();
    if (!insideCombo && m_pOwner) m_pOwner->setIsShowDrop(0);
    ShowWindow(SW_HIDE);
    Default();
    if (m_pOwner) m_pOwner->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}
