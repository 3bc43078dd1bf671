/*
 * Lets the user choose a hatch pattern by name and draws the current choice. The list is filled
 * from the pattern folder when the dialog opens; after that, picking an entry or leaving the edit
 * updates m_strPattern and redraws the preview through ShowPattern.
 */
#include "tqbase/tqbsdlgselecthatch.h"

#include "afx/afxresource.h"
#include "afx/cdataexchange.h"
#include "../internal/tqbasemodule.h"
#include "tqbase/tqbsfunctions.h"

IMPLEMENT_DYNAMIC(TqBsDlgSelectHatch, CTqUiDialog)

BEGIN_MESSAGE_MAP(TqBsDlgSelectHatch, CTqUiDialog)
ON_CBN_KILLFOCUS(TqBsDlgSelectHatch::kListControl, &TqBsDlgSelectHatch::OnKillFocusList)
ON_CBN_SELCHANGE(TqBsDlgSelectHatch::kListControl, &TqBsDlgSelectHatch::OnSelChangeList)
END_MESSAGE_MAP()

TqBsDlgSelectHatch::TqBsDlgSelectHatch(CWnd* parent) : CTqUiDialog(kTemplate, parent, nullptr) {
    SetDialogName(L"TqBase-TqBsDlgSelectHatch");
}

INT_PTR TqBsDlgSelectHatch::DoModal() {
    CAfxResourceScope resources(tqbase::moduleInstance());
    return CTqUiDialog::DoModal();
}

void TqBsDlgSelectHatch::DoDataExchange(CDataExchange* pDX) {
    CTqUiDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kPreviewControl, m_ctrlPreview);
    DDX_Control(pDX, kListControl, m_ctrlList);
}

BOOL TqBsDlgSelectHatch::OnInitDialog() {
    CenterWindow();
    CTqUiDialog::OnInitDialog();
    m_strFolder.Trim(L" ");
    // The folder must be settled before the next two calls: the list is initialised from it, and
    // ShowPattern puts it directly in front of the pattern name.
    if (m_strFolder.IsEmpty()) m_strFolder = tqbsGetDefaultPathHatchPattern();
    m_ctrlList.Init(m_strPattern, m_strFolder);
    ShowPattern();
    return TRUE;
}

void TqBsDlgSelectHatch::ShowPattern() {
    ++m_nShown;
    m_ctrlPreview.SetHatch(m_strFolder + m_strPattern, 0.0);
}

void TqBsDlgSelectHatch::OnKillFocusList() {
    CString text;
    m_ctrlList.GetWindowText(text);
    // An unchanged name is not drawn again, for instance when the focus leaves after a pick that
    // OnSelChangeList has already handled.
    if (text == m_strPattern) return;
    m_strPattern = text;
    ShowPattern();
}

void TqBsDlgSelectHatch::OnSelChangeList() {
    const int index = m_ctrlList.GetCurSel();
    if (index < 0) return;
    CString text;
    // The text is read by index because the edit part of a combo box still shows the old text
    // during this notification.
    m_ctrlList.GetLBText(index, text);
    if (text == m_strPattern) return;
    m_strPattern = text;
    ShowPattern();
}

void TqBsDlgSelectHatch::OnOK() {
    UpdateData(TRUE);
    CTqUiDialog::OnOK();
}
