/*
 * Runs a system dialog as a modal script: the derived class describes the run, the script answers,
 * and an IDOK stands only if the derived class accepts the choice.
 */
#include "afx/ccommondialog.h"

#include "afx/afxmessagebox.h"

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)

INT_PTR CCommonDialog::DoModal() {
    afx::ModalRun run;
    run.dialog = this;
    run.kind = CString(GetRuntimeClass()->m_lpszClassName).str();
    afx::ShownDialog shown;
    shown.kind = run.kind;
    DescribeRun(run, shown);
    m_bModal = true;
    m_bEnded = false;
    m_nModalResult = IDCANCEL;
    INT_PTR result;
    try {
        result = afx::runWindowlessModal(run, shown, GetRuntimeClass(), IDCANCEL);
    } catch (...) {
        // The modal flag must not outlive a run that throws.
        m_bModal = false;
        throw;
    }
    m_bModal = false;
    if (result == IDOK && !AcceptRun(run)) result = IDCANCEL;
    m_nModalResult = static_cast<int>(result);
    return result;
}
