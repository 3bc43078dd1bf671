/*
 * Passes the outcome of an edit in the extended list to the parent CTqUiListCtrlEx: SaveData(1)
 * for Enter, SaveData(2) for Tab, SaveData(0) when the focus leaves, CancelData for Esc. Before
 * such a call the editor checks m_bDetached and hides its window; once the flag is set, the list
 * is no longer called. Both classes free themselves in PostNcDestroy, so they must be created with
 * new and not deleted by their user.
 */
#include "tqbase/ctquilistctrleditex.h"

#include "afx/afxwinresource.h"
#include "tqbase/ctquilistctrlex.h"

namespace {
// Gives null when the parent is missing or of another class; callers test for that, and the editor
// is then just hidden.
CTqUiListCtrlEx* listOf(CWnd* editor) {
    return dynamic_cast<CTqUiListCtrlEx*>(editor->GetParent());
}
}  // namespace

BEGIN_MESSAGE_MAP(CTqUiListCtrlEditEx, CEdit)
ON_WM_SETCURSOR()
ON_CONTROL_REFLECT(EN_CHANGE, &CTqUiListCtrlEditEx::OnChange)
ON_WM_CREATE()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CTqUiListCtrlEditEx::~CTqUiListCtrlEditEx() = default;

void CTqUiListCtrlEditEx::SetText(const CString& text) {
    SetWindowText(text);
    // Cleared only after SetWindowText, whose EN_CHANGE would otherwise leave the flag set through
    // OnChange.
    m_bChanged = 0;
    SetSel(0, -1);
    SendMessage(EM_SCROLLCARET);
}

BOOL CTqUiListCtrlEditEx::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    // message is 0 when a window enters menu mode; that case is left to the base class.
    if (message) {
        ::SetCursor(LoadCursorW(nullptr, IDC_IBEAM));
        return TRUE;
    }
    return CEdit::OnSetCursor(pWnd, nHitTest, message);
}

void CTqUiListCtrlEditEx::OnChange() {
    m_bChanged = 1;
}

int CTqUiListCtrlEditEx::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CEdit::OnCreate(lpCreateStruct) == -1) return -1;
    if (CWnd* parent = GetParent()) SendMessage(WM_SETFONT, parent->SendMessage(WM_GETFONT), TRUE);
    return 0;
}

void CTqUiListCtrlEditEx::OnKillFocus(CWnd* pNewWnd) {
    CEdit::OnKillFocus(pNewWnd);
    // The base handler has already run by now, so a detached editor still gets the normal focus
    // handling.
    if (m_bDetached) return;
    ShowWindow(SW_HIDE);
    if (CTqUiListCtrlEx* list = listOf(this)) list->SaveData(0);
}

BOOL CTqUiListCtrlEditEx::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN) {
        const UINT vk = static_cast<UINT>(pMsg->wParam);
        if (vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE) {
            if (!m_bDetached) {
                CTqUiListCtrlEx* list = listOf(this);
                ShowWindow(SW_HIDE);
                if (list) {
                    if (vk == VK_ESCAPE)
                        list->CancelData();
                    else
                        list->SaveData(vk == VK_RETURN ? 1 : 2);
                }
            }
            // Reached for a detached editor too: the key is swallowed, not passed on to the
            // dialog.
            return TRUE;
        }
    }
    return CEdit::PreTranslateMessage(pMsg);
}

void CTqUiListCtrlEditEx::PostNcDestroy() {
    // Runs after the window is gone. Nothing may use the object after this line.
    delete this;
}

BEGIN_MESSAGE_MAP(CTqUiListCtrlComboEx, CComboBox)
ON_WM_CREATE()
ON_WM_SETCURSOR()
ON_CONTROL_REFLECT(CBN_SELENDOK, &CTqUiListCtrlComboEx::OnSelEndOk)
ON_CONTROL_REFLECT(CBN_EDITCHANGE, &CTqUiListCtrlComboEx::OnEditChange)
ON_CONTROL_REFLECT(CBN_KILLFOCUS, &CTqUiListCtrlComboEx::OnCloseUpKillFocus)
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CTqUiListCtrlComboEx::~CTqUiListCtrlComboEx() = default;

void CTqUiListCtrlComboEx::SetText(const CString& text) {
    SetWindowText(text);
    m_bChanged = 0;
}

int CTqUiListCtrlComboEx::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CComboBox::OnCreate(lpCreateStruct) == -1) return -1;
    if (CWnd* parent = GetParent()) SendMessage(WM_SETFONT, parent->SendMessage(WM_GETFONT), TRUE);
    return 0;
}

BOOL CTqUiListCtrlComboEx::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    if (message) {
        ::SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        return TRUE;
    }
    return CComboBox::OnSetCursor(pWnd, nHitTest, message);
}

void CTqUiListCtrlComboEx::OnSelEndOk() {
    m_bChanged = 1;
}

// Covers typed text, as OnSelEndOk covers picks. A combo without an edit part does not send
// CBN_EDITCHANGE.
void CTqUiListCtrlComboEx::OnEditChange() {
    m_bChanged = 1;
}

// Handles the combo's own CBN_KILLFOCUS, reflected back by the parent, while OnKillFocus below
// handles the raw window message.
void CTqUiListCtrlComboEx::OnCloseUpKillFocus() {
    if (m_bDetached) return;
    ShowWindow(SW_HIDE);
    if (CTqUiListCtrlEx* list = listOf(this)) list->SaveData(0);
}

void CTqUiListCtrlComboEx::OnKillFocus(CWnd* pNewWnd) {
    CComboBox::OnKillFocus(pNewWnd);
    if (!m_bSaveOnKillFocus) return;
    // The edit part of a combo is a child window, so focus moving into it has not left the editor
    // and must not commit.
    if (pNewWnd && ::IsChild(m_hWnd, pNewWnd->m_hWnd)) return;
    if (m_bDetached) return;
    ShowWindow(SW_HIDE);
    if (CTqUiListCtrlEx* list = listOf(this)) list->SaveData(0);
}

BOOL CTqUiListCtrlComboEx::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN) {
        const UINT vk = static_cast<UINT>(pMsg->wParam);
        if (vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE) {
            if (!m_bDetached) {
                CTqUiListCtrlEx* list = listOf(this);
                ShowWindow(SW_HIDE);
                if (list) {
                    if (vk == VK_ESCAPE)
                        list->CancelData();
                    else
                        list->SaveData(vk == VK_RETURN ? 1 : 2);
                }
            }
            // As in the edit box, the three keys stop here whether or not the list was called.
            return TRUE;
        }
    }
    return CComboBox::PreTranslateMessage(pMsg);
}

void CTqUiListCtrlComboEx::PostNcDestroy() {
    delete this;
}
