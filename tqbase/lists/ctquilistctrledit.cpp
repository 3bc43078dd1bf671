/*
 * Connects the in-place editors of the plain list and the list view to their parent. SetText loads
 * a cell value and clears m_bChanged, and a later edit or pick notification sets it again. Keys
 * caught in PreTranslateMessage, and for the edit box the loss of focus, go through handToParent
 * to the parent's SaveData or CancelData. Since that call may end the editor's life, it comes last
 * and no member is touched after it.
 */
#include "tqbase/ctquilistctrledit.h"

#include "afx/afxwinresource.h"
#include "tqbase/ctquilistctrl.h"
#include "tqbase/ctquilistview.h"

namespace {

// Enter and Tab commit through the parent, Esc drops the edit; the editor may
// be gone afterwards.
void handToParent(CWnd* editor, int listView, UINT vk) {
    CWnd* parent = editor->GetParent();
    // The flag only picks which class to try. If the parent is missing or of the other class, the
    // cast gives null and the key has no effect.
    if (listView) {
        if (auto* view = dynamic_cast<CTqUiListView*>(parent)) {
            if (vk == VK_ESCAPE)
                view->CancelData();
            else
                view->SaveData();
        }
    } else if (auto* list = dynamic_cast<CTqUiListCtrl*>(parent)) {
        if (vk == VK_ESCAPE)
            list->CancelData();
        else
            list->SaveData();
    }
}

bool isEditorKey(const MSG* msg) {
    return msg->message == WM_KEYDOWN &&
           (msg->wParam == VK_TAB || msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE);
}

}  // namespace

BEGIN_MESSAGE_MAP(CTqUiListCtrlEdit, CEdit)
ON_WM_SETCURSOR()
ON_CONTROL_REFLECT(EN_CHANGE, &CTqUiListCtrlEdit::OnChange)
ON_WM_CREATE()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CTqUiListCtrlEdit::~CTqUiListCtrlEdit() = default;

void CTqUiListCtrlEdit::SetText(const CString& text) {
    SetWindowText(text);
    // Must follow SetWindowText: setting the text can raise EN_CHANGE, and OnChange would then
    // mark a freshly loaded value as edited.
    m_bChanged = 0;
    SetSel(0, -1);
    SendMessage(EM_SCROLLCARET);
}

BOOL CTqUiListCtrlEdit::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    if (message) {
        ::SetCursor(LoadCursorW(nullptr, IDC_IBEAM));
        return TRUE;
    }
    return CEdit::OnSetCursor(pWnd, nHitTest, message);
}

void CTqUiListCtrlEdit::OnChange() {
    m_bChanged = 1;
}

int CTqUiListCtrlEdit::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CEdit::OnCreate(lpCreateStruct) == -1) return -1;
    // Takes over the parent's font so that the text looks the same while it is edited.
    if (CWnd* parent = GetParent()) SendMessage(WM_SETFONT, parent->SendMessage(WM_GETFONT), TRUE);
    return 0;
}

void CTqUiListCtrlEdit::OnKillFocus(CWnd* pNewWnd) {
    CEdit::OnKillFocus(pNewWnd);
    CWnd* parent = GetParent();
    // Focus moving to the parent itself does not commit. Any other target does, and so does a null
    // pNewWnd, and it counts as Enter.
    if (parent && (!pNewWnd || pNewWnd->m_hWnd != parent->m_hWnd))
        handToParent(this, m_bListView, VK_RETURN);
}

BOOL CTqUiListCtrlEdit::PreTranslateMessage(MSG* pMsg) {
    if (isEditorKey(pMsg)) {
        handToParent(this, m_bListView, static_cast<UINT>(pMsg->wParam));
        // TRUE ends the handling here, so a surrounding dialog does not also take Enter, Esc or
        // Tab as its own key.
        return TRUE;
    }
    return CEdit::PreTranslateMessage(pMsg);
}

// No WM_KILLFOCUS entry: a list editor stays open when the focus leaves it.
BEGIN_MESSAGE_MAP(CTqUiListCtrlCombo, CComboBox)
ON_WM_CREATE()
ON_WM_SETCURSOR()
ON_CONTROL_REFLECT(CBN_SELENDOK, &CTqUiListCtrlCombo::OnSelEndOk)
END_MESSAGE_MAP()

CTqUiListCtrlCombo::~CTqUiListCtrlCombo() = default;

void CTqUiListCtrlCombo::SetText(const CString& text) {
    SetWindowText(text);
    m_bChanged = 0;
}

int CTqUiListCtrlCombo::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CComboBox::OnCreate(lpCreateStruct) == -1) return -1;
    if (CWnd* parent = GetParent()) SendMessage(WM_SETFONT, parent->SendMessage(WM_GETFONT), TRUE);
    return 0;
}

BOOL CTqUiListCtrlCombo::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    if (message) {
        ::SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        return TRUE;
    }
    return CComboBox::OnSetCursor(pWnd, nHitTest, message);
}

void CTqUiListCtrlCombo::OnSelEndOk() {
    // Accepting the entry that was already selected also counts as a change, since the old and new
    // values are not compared.
    m_bChanged = 1;
}

void CTqUiListCtrlCombo::OnKillFocus(CWnd* pNewWnd) {
    CComboBox::OnKillFocus(pNewWnd);
    CWnd* parent = GetParent();
    if (parent && (!pNewWnd || pNewWnd->m_hWnd != parent->m_hWnd))
        handToParent(this, m_bListView, VK_RETURN);
}

BOOL CTqUiListCtrlCombo::PreTranslateMessage(MSG* pMsg) {
    if (isEditorKey(pMsg)) {
        handToParent(this, m_bListView, static_cast<UINT>(pMsg->wParam));
        return TRUE;
    }
    return CComboBox::PreTranslateMessage(pMsg);
}
