/*
 * Gives a tab page its default behaviour: it may be left at once, and on the main dialog's OK it
 * runs UpdateData to read its controls. Enter and Escape are sent on as button commands to the
 * main dialog.
 */
#include "zrx/ui/zcuitabchilddialog.h"

#include "afx/afxmessagebox.h"
#include "zrx/ui/zcuitabmaindialog.h"

IMPLEMENT_DYNAMIC(CZcUiTabChildDialog, CZcUiDialog)

CZcUiTabChildDialog::CZcUiTabChildDialog(CWnd* pParent, HINSTANCE hInstance)
    : CZcUiDialog(0, pParent, hInstance) {}

BOOL CZcUiTabChildDialog::OnTabChanging() {
    return TRUE;
}

void CZcUiTabChildDialog::OnTabActivation(BOOL) {}

void CZcUiTabChildDialog::OnMainDialogOK() {
    UpdateData(TRUE);
}

void CZcUiTabChildDialog::OnMainDialogCancel() {}

BOOL CZcUiTabChildDialog::PreTranslateMessage(MSG* pMsg) {
    return CZcUiDialog::PreTranslateMessage(pMsg);
}

void CZcUiTabChildDialog::OnOK() {
    // The base OnOK is not called, so the page does not close by itself.
    if (m_pMain && m_pMain->GetSafeHwnd())
        m_pMain->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

void CZcUiTabChildDialog::OnCancel() {
    if (m_pMain && m_pMain->GetSafeHwnd())
        m_pMain->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}
