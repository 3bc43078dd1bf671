/*
 * Shows a title, a text line and a bar for the operation of the owner, and passes a cancel on to
 * that owner. The strings should be filled before the window is initialised, because OnInitDialog
 * copies them into the window.
 */
#include "tqbase/tqbsdlgprogress.h"

#include "afx/afxmessagebox.h"
#include "afx/cdataexchange.h"
#include "tqbase/tqbsprogress.h"

IMPLEMENT_DYNAMIC(TqBsDlgProgress, CTqUiDialog)

BEGIN_MESSAGE_MAP(TqBsDlgProgress, CTqUiDialog)
ON_MESSAGE(WM_ZCAD_KEEPFOCUS, &TqBsDlgProgress::OnAcadKeepFocus)
ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

TqBsDlgProgress::TqBsDlgProgress(CWnd* parent) : CTqUiDialog(0, parent, nullptr) {}

void TqBsDlgProgress::DoDataExchange(CDataExchange* pDX) {
    CTqUiDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kTextControl, m_ctrlText);
    DDX_Control(pDX, kProgressControl, m_ctrlProgress);
    DDX_Text(pDX, kTextControl, m_strText);
}

BOOL TqBsDlgProgress::OnInitDialog() {
    CenterWindow();
    CTqUiDialog::OnInitDialog();
    SetWindowText(m_strTitle);
    SetDlgItemText(kTextControl, m_strText);
    return 1;
}

void TqBsDlgProgress::OnShowWindow(BOOL bShow, UINT) {
    Default();
    // The cancel button takes the focus on each show, so the keyboard can interrupt the operation
    // at once.
    if (bShow)
        if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->SetFocus();
}

void TqBsDlgProgress::OnCancel() {
    // The owner is told before the base class handles the cancel; without an owner the dialog only
    // cancels itself.
    if (m_pOwner) m_pOwner->CancelOperation();
    CTqUiDialog::OnCancel();
}

LRESULT TqBsDlgProgress::OnAcadKeepFocus(WPARAM, LPARAM) {
    return 1;
}
