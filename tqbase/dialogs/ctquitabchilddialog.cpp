/*
 * Ties the validation of registered numeric edits to the focus and to tab changes. AddEditControl
 * registers controls in m_arrEditControls, which the lookups and the tooltip code search.
 * OnTabChanging pushes the focus out of an edit, which runs OnKillFocusEdit, and then reads from
 * the focus whether the value was accepted. m_bClosing stops validation and is set either by the
 * page's own OnCancel or from outside through SetExitCancel.
 */
#include "tqbase/ctquitabchilddialog.h"

#include "afx/afxmessagebox.h"
#include "../internal/tquicontainer.h"
#include "tqbase/ctquinumericedit.h"
#include "zrx/ui/zcuicommandprompt.h"
#include "zrx/ui/zcuitabmaindialog.h"

IMPLEMENT_DYNAMIC(CTqUiTabChildDialog, CZcUiTabChildDialog)

BEGIN_MESSAGE_MAP(CTqUiTabChildDialog, CZcUiTabChildDialog)
ON_CONTROL_RANGE(EN_KILLFOCUS, 0, 0xFFFF, &CTqUiTabChildDialog::OnKillFocusEdit)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CTqUiTabChildDialog::OnToolTipNotify)
END_MESSAGE_MAP()

CTqUiTabChildDialog::CTqUiTabChildDialog(CWnd* parent, HINSTANCE resourceInstance)
    : CZcUiTabChildDialog(parent, resourceInstance) {}

// Drops the pointers without deleting the controls, which the page does not own.
CTqUiTabChildDialog::~CTqUiTabChildDialog() {
    m_arrEditControls.RemoveAll();
}

void CTqUiTabChildDialog::AddEditControl(CWnd* control) {
    if (!control) return;
    m_arrEditControls.Add(control);
    control->EnableToolTips(FALSE);
}

CTqUiNumericEdit* CTqUiTabChildDialog::GetNumericEditCtrl(UINT controlId) const {
    return tqbase::registeredNumericEdit(m_arrEditControls, this, controlId);
}

CTqUiNumericEdit* CTqUiTabChildDialog::GetNumericEditCtrl(CWnd* control) const {
    return tqbase::registeredNumericEdit(m_arrEditControls, control);
}

void CTqUiTabChildDialog::StartAcadCommand() {
    // The editor command begins before the page is hidden, and FinishAcadCommand completes it
    // before showing the page again. The window test lets both be called when the page has no
    // window.
    BeginEditorCommand();
    if (m_hWnd) ShowWindow(SW_HIDE);
}

void CTqUiTabChildDialog::FinishAcadCommand() {
    CompleteEditorCommand(TRUE);
    zcedPostCommandPrompt();
    if (m_hWnd) ShowWindow(SW_SHOWNORMAL);
}

// Measures the whole window with its borders, in pixels: edges at 10 and 90 give 80. A missing
// control gives 0.
UINT CTqUiTabChildDialog::GetControlSizeX(int controlId) const {
    CWnd* control = GetDlgItem(controlId);
    if (!control) return 0;
    CRect r;
    control->GetWindowRect(&r);
    return static_cast<UINT>(r.Width());
}

UINT CTqUiTabChildDialog::GetControlSizeY(int controlId) const {
    CWnd* control = GetDlgItem(controlId);
    if (!control) return 0;
    CRect r;
    control->GetWindowRect(&r);
    return static_cast<UINT>(r.Height());
}

void CTqUiTabChildDialog::AfterChangeValue(CTqUiNumericEdit*) {}
void CTqUiTabChildDialog::InitControlResize() {}

void CTqUiTabChildDialog::DoDataExchange(CDataExchange* pDX) {
    CZcUiTabChildDialog::DoDataExchange(pDX);
}

BOOL CTqUiTabChildDialog::PreTranslateMessage(MSG* pMsg) {
    return CZcUiTabChildDialog::PreTranslateMessage(pMsg);
}

void CTqUiTabChildDialog::OnCancel() {
    m_bClosing = 1;
    CZcUiTabChildDialog::OnCancel();
}

BOOL CTqUiTabChildDialog::OnTabChanging() {
    if (GetNumericEditCtrl(CWnd::GetFocus())) {
        CZcUiTabMainDialog* main = GetMainDialog();
        CWnd* ok = main ? main->GetDlgItem(IDOK) : nullptr;
        // The focus change runs OnKillFocusEdit before SetFocus returns. Without a main dialog or
        // an OK button the value cannot be checked this way, so the tab change is refused.
        if (ok) ok->SetFocus();
        // The edit refused its value and took the focus back: the tab stays.
        if (!ok || CWnd::GetFocus() != ok) return FALSE;
    }
    return CZcUiTabChildDialog::OnTabChanging();
}

void CTqUiTabChildDialog::OnKillFocusEdit(UINT id) {
    if (m_bClosing == 1) return;
    CZcUiTabMainDialog* main = GetMainDialog();
    CWnd* focus = CWnd::GetFocus();
    if (main && main->GetSafeHwnd() && focus &&
        focus->GetSafeHwnd() == ::GetDlgItem(main->GetSafeHwnd(), IDCANCEL))
        return;
    CTqUiNumericEdit* edit = GetNumericEditCtrl(id);
    // AfterChangeValue runs after a successful validation, so an override can rely on the edit
    // having accepted its value.
    if (edit && edit->ValidateValue()) AfterChangeValue(edit);
}

BOOL CTqUiTabChildDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (tqbase::isWindowToolRequest(header)) OnToolTipNotify(0, header, pResult);
    return CZcUiTabChildDialog::OnNotify(wParam, lParam, pResult);
}

BOOL CTqUiTabChildDialog::OnToolTipNotify(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
    const UINT id = tqbase::toolTipControlId(pNMHDR);
    // The text buffer is a member, so it still exists after the handler has returned.
    tqbase::deliverToolTip(pNMHDR, tqbase::containerToolTip(m_arrEditControls, this, id),
                           m_toolTipText);
    if (pResult) *pResult = 0;
    return FALSE;
}
