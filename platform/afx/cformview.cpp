/*
 * Creates a dialog template as a child window and keeps OK and Cancel from closing it.
 */
#include "afx/cformview.h"

#include "afx/afxwinresource.h"

IMPLEMENT_DYNAMIC(CFormView, CDialog)

CFormView::CFormView(UINT nIDTemplate) : CDialog(nIDTemplate) {}

BOOL CFormView::Create(CWnd* pParentWnd, const RECT& rect, UINT nID) {
    AFX_DIALOG_TEMPLATE t;
    if (!pParentWnd || !AfxFindDialogTemplate(m_hTemplateModule, m_nIDTemplate, t)) return FALSE;
    // A template designed as a popup with a caption must lose those styles to sit inside its
    // parent.
    t.style = (t.style & ~(WS_POPUP | WS_CAPTION | DS_MODALFRAME)) | WS_CHILD | WS_VISIBLE;
    if (!CreateIndirect(t, pParentWnd)) return FALSE;
    SetDlgCtrlID(static_cast<int>(nID));
    MoveWindow(&rect, FALSE);
    return TRUE;
}

BOOL CFormView::OnInitDialog() {
    const BOOL result = CDialog::OnInitDialog();
    OnInitialUpdate();
    return result;
}

void CFormView::OnInitialUpdate() {}

// Left empty on purpose: the base version would end the dialog.
void CFormView::OnOK() {}

void CFormView::OnCancel() {}
