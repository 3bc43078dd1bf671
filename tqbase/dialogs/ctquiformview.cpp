/*
 * Routes a form view's edit, tooltip and help messages to the controls registered through
 * AddEditControl. The handlers search m_arrEditControls with the tqbase helpers and then call the
 * virtual hooks, which do nothing until a derived view overrides them. Losing the focus leads to
 * BeforeChangeValue, then validation, then either AfterChangeValue or CancelChangeValue.
 */
#include "tqbase/ctquiformview.h"

#include "afx/afxmessagebox.h"
#include "../internal/tquicontainer.h"
#include "tqbase/ctquinumericedit.h"
#include "tqbase/tqbsfunctions.h"

IMPLEMENT_DYNAMIC(CTqUiFormView, CFormView)

BEGIN_MESSAGE_MAP(CTqUiFormView, CFormView)
ON_CONTROL_RANGE(EN_KILLFOCUS, 0, 0xFFFF, &CTqUiFormView::OnKillFocusEdit)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CTqUiFormView::OnToolTipNotify)
ON_COMMAND(9, &CTqUiFormView::OnHelp)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

CTqUiFormView::CTqUiFormView(UINT templateId) : CFormView(templateId) {}

CTqUiFormView::~CTqUiFormView() {
    // Only the pointers are dropped; the view does not own the controls.
    m_arrEditControls.RemoveAll();
}

void CTqUiFormView::AddEditControl(CWnd* control) {
    if (!control) return;
    // The pointer is searched on later messages, so the control has to outlive them.
    m_arrEditControls.Add(control);
    control->EnableToolTips(FALSE);
}

CTqUiNumericEdit* CTqUiFormView::GetNumericEditCtrl(UINT controlId) const {
    return tqbase::registeredNumericEdit(m_arrEditControls, this, controlId);
}

CTqUiNumericEdit* CTqUiFormView::GetNumericEditCtrl(CWnd* control) const {
    return tqbase::registeredNumericEdit(m_arrEditControls, control);
}

void CTqUiFormView::AfterChangeValue(CTqUiNumericEdit*) {}
void CTqUiFormView::BeforeChangeValue(CTqUiNumericEdit*) {}
void CTqUiFormView::CancelChangeValue(CTqUiNumericEdit*) {}
void CTqUiFormView::OnToolTip(int, CString&) {}

BOOL CTqUiFormView::PreTranslateMessage(MSG* pMsg) {
    // Only a registered numeric edit takes Enter over; from other controls the key goes on to
    // CFormView.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN &&
        GetNumericEditCtrl(CWnd::GetFocus())) {
        // The focus change sets off OnKillFocusEdit and so the value check. Without an OK button
        // the key is still swallowed and the focus stays put.
        if (CWnd* ok = GetDlgItem(IDOK)) ok->SetFocus();
        return TRUE;
    }
    return CFormView::PreTranslateMessage(pMsg);
}

void CTqUiFormView::OnKillFocusEdit(UINT id) {
    CWnd* focus = CWnd::GetFocus();
    // Moving to a Cancel button skips the check and all three notifications.
    if (focus && focus->GetSafeHwnd() && focus->GetSafeHwnd() == ::GetDlgItem(m_hWnd, IDCANCEL))
        return;
    CTqUiNumericEdit* edit = GetNumericEditCtrl(id);
    if (!edit) return;
    BeforeChangeValue(edit);
    // Exactly one of the two closing hooks follows BeforeChangeValue, so work begun there can be
    // finished in either.
    if (edit->ValidateValue())
        AfterChangeValue(edit);
    else
        CancelChangeValue(edit);
}

BOOL CTqUiFormView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (tqbase::isWindowToolRequest(header)) OnToolTipNotify(0, header, pResult);
    return CFormView::OnNotify(wParam, lParam, pResult);
}

BOOL CTqUiFormView::OnToolTipNotify(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
    const UINT id = tqbase::toolTipControlId(pNMHDR);
    CString text = tqbase::containerToolTip(m_arrEditControls, this, id);
    OnToolTip(static_cast<int>(id), text);
    // m_toolTipText is a member because a long text must still exist after this handler returns,
    // while the tooltip shows it.
    tqbase::deliverToolTip(pNMHDR, text, m_toolTipText);
    if (pResult) *pResult = 0;
    return FALSE;
}

void CTqUiFormView::OnHelp() {
    if (!m_strHelpTheme.IsEmpty()) tqbsHelp(m_hWnd, m_strHelpTheme, 0, 0);
}

BOOL CTqUiFormView::OnHelpInfo(HELPINFO*) {
    // F1 counts as handled even when no topic is set and OnHelp does nothing.
    OnHelp();
    return TRUE;
}
