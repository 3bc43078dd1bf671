/*
 * Turns the combo's reflected notifications, keys and focus losses into SaveData or CancelData
 * calls on the parent tree-list control, and hides the window. The handlers share three members:
 * m_bChanged tells SaveData whether there is a value to store, m_bCancelled keeps later focus
 * losses from saving, and m_nFocusLoss lets the first loss pass. The last two are not reset, so
 * each edit needs a new editor.
 */
#include "tqutilities/ctquitreelistctrlcomboex.h"

#include "afx/afxwinresource.h"
#include "afx/winuserapi.h"
#include "tqutilities/ctquitreelistctrl.h"

IMPLEMENT_DYNAMIC(CTqUiTreeListCtrlComboEx, CComboBoxEx)

BEGIN_MESSAGE_MAP(CTqUiTreeListCtrlComboEx, CComboBoxEx)
ON_WM_CREATE()
ON_WM_SETCURSOR()
ON_CONTROL_REFLECT(CBN_SELENDOK, &CTqUiTreeListCtrlComboEx::OnSelendOk)
ON_CONTROL_REFLECT(CBN_SELENDCANCEL, &CTqUiTreeListCtrlComboEx::OnSelendCancel)
ON_CONTROL_REFLECT(CBN_EDITCHANGE, &CTqUiTreeListCtrlComboEx::OnEditchange)
ON_CONTROL_REFLECT(CBN_KILLFOCUS, &CTqUiTreeListCtrlComboEx::OnCbnKillFocus)
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

namespace {
CTqUiTreeListCtrl* ownerControl(CWnd* editor) {
    return dynamic_cast<CTqUiTreeListCtrl*>(editor->GetParent());
}
}  // namespace

int CTqUiTreeListCtrlComboEx::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CComboBoxEx::OnCreate(lpCreateStruct) == -1) return -1;
    if (CWnd* parent = GetParent()) SendMessage(WM_SETFONT, parent->SendMessage(WM_GETFONT), TRUE);
    return 0;
}

void CTqUiTreeListCtrlComboEx::SetText(const CString& text) {
    SetWindowText(text);
    // Cleared after the text is set, so that a change notice raised by setting it does not count
    // as an edit.
    m_bChanged = 0;
}

BOOL CTqUiTreeListCtrlComboEx::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN) {
        CTqUiTreeListCtrl* owner = ownerControl(this);
        if (pMsg->wParam == VK_RETURN) {
            if (owner) owner->SaveData(1);
            ShowWindow(SW_HIDE);
            return TRUE;
        }
        if (pMsg->wParam == VK_ESCAPE) {
            // Set before the window is hidden: hiding takes the focus away, and OnKillFocus would
            // otherwise call SaveData.
            m_bCancelled = 1;
            if (owner) owner->CancelData();
            ShowWindow(SW_HIDE);
            return TRUE;
        }
    }
    return CComboBoxEx::PreTranslateMessage(pMsg);
}

BOOL CTqUiTreeListCtrlComboEx::OnSetCursor(CWnd*, UINT, UINT) {
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
}

void CTqUiTreeListCtrlComboEx::OnSelendOk() {
    m_bChanged = 1;
    // Runs OnKillFocus directly: with a loss already counted it hides the editor and saves, with
    // none counted it only raises the count to 1.
    SendMessage(WM_KILLFOCUS);
}

void CTqUiTreeListCtrlComboEx::OnSelendCancel() {
    // The list closing after a choice is no cancel.
    if (m_bChanged) return;
    m_bCancelled = 1;
    if (CTqUiTreeListCtrl* owner = ownerControl(this)) owner->CancelData();
    ShowWindow(SW_HIDE);
}

void CTqUiTreeListCtrlComboEx::OnEditchange() {
    m_bChanged = 1;
}

void CTqUiTreeListCtrlComboEx::OnCbnKillFocus() {
    // The notice of the first focus loss is no end of the edit either.
    if (m_bCancelled || m_nFocusLoss == 0) return;
    ShowWindow(SW_HIDE);
    if (CTqUiTreeListCtrl* owner = ownerControl(this)) owner->SaveData(0);
}

void CTqUiTreeListCtrlComboEx::OnKillFocus(CWnd* pNewWnd) {
    CComboBoxEx::OnKillFocus(pNewWnd);
    // The first focus loss goes to the editor's own list.
    if (!m_bCancelled && m_nFocusLoss != 0) {
        ShowWindow(SW_HIDE);
        if (CTqUiTreeListCtrl* owner = ownerControl(this)) owner->SaveData(0);
    }
    ++m_nFocusLoss;
}

void CTqUiTreeListCtrlComboEx::PostNcDestroy() {
    // Needs an editor made with new and an owner that no longer holds its pointer.
    delete this;
}
