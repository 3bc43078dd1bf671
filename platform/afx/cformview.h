#pragma once
// A view built from a dialog template: a child window of its frame (or any
// parent) holding the template's controls, with the dialog keys (Tab,
// arrows) among them. It is no dialog to close: OK and Cancel commands end
// nothing, and there is no modal run.
#include "afx/cdialog.h"

class CFormView : public CDialog {
    DECLARE_DYNAMIC(CFormView)
public:
    explicit CFormView(UINT nIDTemplate);

    // The view as a child window at the rectangle of the parent's client area.
    BOOL Create(CWnd* pParentWnd, const RECT& rect, UINT nID = kFirstPane);
    // Called once the controls exist and were filled (UpdateData(FALSE)).
    virtual void OnInitialUpdate();

    static constexpr UINT kFirstPane = 0xE900;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    using CDialog::Create;
    using CDialog::DoModal;
};
