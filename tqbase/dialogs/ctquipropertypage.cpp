/*
 * Validates registered numeric edits through focus changes. AddEditControl fills
 * m_arrEditControls, and the focus, tooltip and page-leaving handlers search that array to tell
 * registered edits from other controls. Enter and OnKillActive do no checking themselves: they
 * move the focus, the edit's EN_KILLFOCUS arrives in OnKillFocusEdit, and a value that passes goes
 * on to AfterChangeValue. OnCancel sets m_bCancelling first to switch this path off.
 */
#include "tqbase/ctquipropertypage.h"

#include "afx/afxmessagebox.h"
#include "../internal/tquicontainer.h"
#include "tqbase/ctquinumericedit.h"
#include "zrx/ed/zedmainframe.h"
#include "zrx/ui/zcuicommandprompt.h"

IMPLEMENT_DYNAMIC(CTqUiPropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CTqUiPropertyPage, CPropertyPage)
ON_CONTROL_RANGE(EN_KILLFOCUS, 0, 0xFFFF, &CTqUiPropertyPage::OnKillFocusEdit)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CTqUiPropertyPage::OnToolTipNotify)
END_MESSAGE_MAP()

CTqUiPropertyPage::CTqUiPropertyPage(UINT templateId) : CPropertyPage(templateId) {}

CTqUiPropertyPage::~CTqUiPropertyPage() {
    m_arrEditControls.RemoveAll();
}

// The array holds plain pointers and the page does not delete the controls, so a registered
// control must outlive its use here. Null is ignored.
void CTqUiPropertyPage::AddEditControl(CWnd* control) {
    if (!control) return;
    m_arrEditControls.Add(control);
    control->EnableToolTips(FALSE);
}

CTqUiNumericEdit* CTqUiPropertyPage::GetNumericEditCtrl(UINT controlId) const {
    return tqbase::registeredNumericEdit(m_arrEditControls, this, controlId);
}

CTqUiNumericEdit* CTqUiPropertyPage::GetNumericEditCtrl(CWnd* control) const {
    return tqbase::registeredNumericEdit(m_arrEditControls, control);
}

void CTqUiPropertyPage::StartAcadCommand() {
    if (CWnd* frame = zcedGetZcadFrame()) frame->EnableWindow(TRUE);
    if (CWnd* sheet = GetParent()) sheet->ShowWindow(SW_HIDE);
}

void CTqUiPropertyPage::FinishAcadCommand() {
    if (CWnd* frame = zcedGetZcadFrame()) frame->EnableWindow(FALSE);
    zcedPostCommandPrompt();
    if (CWnd* sheet = GetParent()) {
        sheet->ShowWindow(SW_SHOW);
        sheet->EnableWindow(TRUE);
    }
}

void CTqUiPropertyPage::AfterChangeValue(CTqUiNumericEdit*) {}

void CTqUiPropertyPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
}

BOOL CTqUiPropertyPage::PreTranslateMessage(MSG* pMsg) {
    // Enter leaves the edit for the page itself, which validates it.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN &&
        GetNumericEditCtrl(CWnd::GetFocus()))
        SetFocus();
    return CPropertyPage::PreTranslateMessage(pMsg);
}

void CTqUiPropertyPage::OnCancel() {
    // Set before the base call, because closing can take the focus from an edit and so bring
    // OnKillFocusEdit into play.
    m_bCancelling = 1;
    CPropertyPage::OnCancel();
}

BOOL CTqUiPropertyPage::OnKillActive() {
    if (GetNumericEditCtrl(CWnd::GetFocus())) {
        CWnd* sheet = GetParent();
        CWnd* ok = sheet ? sheet->GetDlgItem(IDOK) : nullptr;
        // SetFocus delivers EN_KILLFOCUS before it returns, so the edit has already been through
        // OnKillFocusEdit when the focus is read again below.
        if (ok) ok->SetFocus();
        // The edit refused its value and kept the focus: the user stays here.
        if (!ok || CWnd::GetFocus() != ok) return FALSE;
    }
    return CPropertyPage::OnKillActive();
}

void CTqUiPropertyPage::OnKillFocusEdit(UINT id) {
    if (m_bCancelling) return;
    CWnd* sheet = GetParent();
    CWnd* focus = CWnd::GetFocus();
    // By now the focus belongs to the window that gains it. If that is the sheet's Cancel, a bad
    // value must not hold the user back.
    if (sheet && sheet->GetSafeHwnd() && focus &&
        focus->GetSafeHwnd() == ::GetDlgItem(sheet->GetSafeHwnd(), IDCANCEL))
        return;
    CTqUiNumericEdit* edit = GetNumericEditCtrl(id);
    if (edit && edit->ValidateValue()) AfterChangeValue(edit);
}

BOOL CTqUiPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (tqbase::isWindowToolRequest(header)) OnToolTipNotify(0, header, pResult);
    return CPropertyPage::OnNotify(wParam, lParam, pResult);
}

BOOL CTqUiPropertyPage::OnToolTipNotify(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
    const UINT id = tqbase::toolTipControlId(pNMHDR);
    tqbase::deliverToolTip(pNMHDR, tqbase::containerToolTip(m_arrEditControls, this, id),
                           m_toolTipText);
    if (pResult) *pResult = 0;
    return FALSE;
}
