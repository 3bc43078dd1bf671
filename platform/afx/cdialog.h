#pragma once
// Dialogs built from a template of the module's resources: the controls are
// created, WM_INITDIALOG runs OnInitDialog (whose data exchange fills them),
// OK validates and stores the values back. DoModal runs the modal script
// registered for the dialog (afx/afxmodalscript.h); without one it answers
// IDCANCEL at once. Create makes a modeless dialog.
#include "afx/afxmodalscript.h"
#include "afx/afxwinresource.h"
#include "afx/cwnd.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog() = default;
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override = default;

    // IDOK, IDCANCEL or the EndDialog answer; -1 when the template is missing
    // or a control of it cannot be created.
    virtual INT_PTR DoModal();
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    BOOL CreateIndirect(const AFX_DIALOG_TEMPLATE& dialogTemplate, CWnd* pParentWnd = nullptr);
    // Ends a modal run with the answer; hides a modeless dialog.
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID);
    DWORD GetDefID() const;
    void MapDialogRect(LPRECT lpRect) const;
    BOOL IsModal() const { return m_bModal; }
    // The module searched first for the template (null: the lookup order alone).
    void SetTemplateModule(HINSTANCE hModule) { m_hTemplateModule = hModule; }

    UINT m_nIDTemplate = 0;
    UINT m_nIDHelp = 0;
    CWnd* m_pParentWnd = nullptr;

protected:
    virtual void OnOK();
    virtual void OnCancel();
    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

    HINSTANCE m_hTemplateModule = nullptr;
    int m_nModalResult = -1;
    bool m_bModal = false;
    bool m_bEnded = false;

    friend struct afx::ModalRun;
    DECLARE_MESSAGE_MAP()
};
