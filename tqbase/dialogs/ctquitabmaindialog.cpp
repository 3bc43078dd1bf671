/*
 * Adds help and a quiet cancel to the host's tabbed dialog. Button 9 and F1 both end in OnHelp,
 * which opens the topic in m_strHelpTheme, while the editor command calls go straight to the base
 * class.
 */
#include "tqbase/ctquitabmaindialog.h"

#include "tqbase/ctquitabchilddialog.h"
#include "tqbase/tqbsfunctions.h"

IMPLEMENT_DYNAMIC(CTqUiTabMainDialog, CZcUiTabMainDialog)

BEGIN_MESSAGE_MAP(CTqUiTabMainDialog, CZcUiTabMainDialog)
ON_BN_CLICKED(9, &CTqUiTabMainDialog::OnHelp)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

CTqUiTabMainDialog::CTqUiTabMainDialog(UINT templateId, CWnd* parent, HINSTANCE resourceInstance)
    : CZcUiTabMainDialog(templateId, parent, resourceInstance) {}

void CTqUiTabMainDialog::StartAcadCommand() {
    BeginEditorCommand();
}

void CTqUiTabMainDialog::FinishAcadCommand() {
    CompleteEditorCommand(TRUE);
}

void CTqUiTabMainDialog::InitControlResize() {}

void CTqUiTabMainDialog::DoDataExchange(CDataExchange* pDX) {
    CZcUiTabMainDialog::DoDataExchange(pDX);
}

void CTqUiTabMainDialog::OnCancel() {
    CZcUiTabChildDialog* page = GetActivePage();
    // GetActivePage returns the host's page type, so the class is checked before the cast. The
    // flag must be set before the base closes the dialog and the focus leaves the page's edit.
    if (page && page->IsKindOf(RUNTIME_CLASS(CTqUiTabChildDialog)))
        static_cast<CTqUiTabChildDialog*>(page)->SetExitCancel();
    CZcUiTabMainDialog::OnCancel();
}

void CTqUiTabMainDialog::OnHelp() {
    if (!m_strHelpTheme.IsEmpty()) tqbsHelp(m_hWnd, m_strHelpTheme, 0, 0);
}

BOOL CTqUiTabMainDialog::OnHelpInfo(HELPINFO*) {
    OnHelp();
    return TRUE;
}
