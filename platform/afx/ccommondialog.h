#pragma once
// The common dialogs of the system (file, font): no template and no window;
// DoModal runs the modal script registered for the class and records what the
// dialog showed. Without a script the dialog answers IDCANCEL at once.
#include "afx/cdialog.h"

class CCommonDialog : public CDialog {
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* pParentWnd = nullptr) : CDialog(0, pParentWnd) {}
    INT_PTR DoModal() override;

protected:
    // What the run shows (caption, texts) before the script runs.
    virtual void DescribeRun(afx::ModalRun& run, afx::ShownDialog& shown) = 0;
    // Takes the script's choice after an IDOK; FALSE turns the answer into IDCANCEL.
    virtual BOOL AcceptRun(const afx::ModalRun& run) = 0;
};
