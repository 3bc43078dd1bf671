/*
 * Edits one cell's text and hands the outcome to the parent tree-list control, which reads the
 * window text in SaveData or drops it in CancelData. Reflected change notices set m_bChanged,
 * without which SaveData stores nothing. m_bCancelled is not reset, so each edit needs a new
 * editor.
 */
#include "tqutilities/ctquitreelistctrleditex.h"

#include "afx/afxwinresource.h"
#include "afx/winuserapi.h"
#include "tqutilities/ctquitreelistctrl.h"

IMPLEMENT_DYNAMIC(CTqUiTreeListCtrlEditEx, CEdit)

BEGIN_MESSAGE_MAP(CTqUiTreeListCtrlEditEx, CEdit)
ON_WM_CREATE()
ON_CONTROL_REFLECT(EN_CHANGE, &CTqUiTreeListCtrlEditEx::OnChange)
ON_WM_KILLFOCUS()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

namespace {
CTqUiTreeListCtrl* editOwnerControl(CWnd* editor) {
    return dynamic_cast<CTqUiTreeListCtrl*>(editor->GetParent());
}
}  // namespace

int CTqUiTreeListCtrlEditEx::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CEdit::OnCreate(lpCreateStruct) == -1) return -1;
    if (CWnd* parent = GetParent()) SendMessage(WM_SETFONT, parent->SendMessage(WM_GETFONT), TRUE);
    return 0;
}

void CTqUiTreeListCtrlEditEx::SetText(const CString& text) {
    SetWindowText(text);
    // Selects the whole text, so that typing replaces it.
    SetSel(0, -1);
    m_bChanged = 0;
}

void CTqUiTreeListCtrlEditEx::OnChange() {
    m_bChanged = 1;
}

BOOL CTqUiTreeListCtrlEditEx::PreTranslateMessage(MSG* pMsg) {
    // Only keys meant for the edit window itself are taken.
    if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == GetSafeHwnd()) {
        CTqUiTreeListCtrl* owner = editOwnerControl(this);
        if (pMsg->wParam == VK_RETURN) {
            if (owner) owner->SaveData(1);
            // Hiding the focused window brings on OnKillFocus; its SaveData call finds the editor
            // already released and stores nothing twice.
            ShowWindow(SW_HIDE);
            return TRUE;
        }
        if (pMsg->wParam == VK_ESCAPE) {
            // Must come before the hide, or the focus loss would call SaveData.
            m_bCancelled = 1;
            if (owner) owner->CancelData();
            ShowWindow(SW_HIDE);
            return TRUE;
        }
    }
    return CEdit::PreTranslateMessage(pMsg);
}

void CTqUiTreeListCtrlEditEx::OnKillFocus(CWnd* pNewWnd) {
    CEdit::OnKillFocus(pNewWnd);
    if (m_bCancelled) return;
    ShowWindow(SW_HIDE);
    if (CTqUiTreeListCtrl* owner = editOwnerControl(this)) owner->SaveData(0);
}

BOOL CTqUiTreeListCtrlEditEx::OnSetCursor(CWnd*, UINT, UINT) {
    ::SetCursor(::LoadCursor(nullptr, IDC_IBEAM));
    return TRUE;
}

void CTqUiTreeListCtrlEditEx::PostNcDestroy() {
    // Requires an editor made with new.
    delete this;
}
