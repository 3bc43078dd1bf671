#pragma once
// A page of the host's tabbed dialog: a child dialog inside the main
// dialog's tab control.
#include "zrx/ui/zcuidialog.h"

class CZcUiTabMainDialog;

class CZcUiTabChildDialog : public CZcUiDialog {
    DECLARE_DYNAMIC(CZcUiTabChildDialog)
public:
    explicit CZcUiTabChildDialog(CWnd* pParent = nullptr, HINSTANCE hInstance = nullptr);

    CZcUiTabMainDialog* GetMainDialog() const { return m_pMain; }
    // The page is about to be left; FALSE keeps it.
    virtual BOOL OnTabChanging();
    // The page was shown (TRUE) or hidden (FALSE) by a change of tabs.
    virtual void OnTabActivation(BOOL activate);
    // The main dialog's OK and Cancel.
    virtual void OnMainDialogOK();
    virtual void OnMainDialogCancel();

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    // A page has no OK or Cancel of its own: Enter and Escape go to the main dialog.
    void OnOK() override;
    void OnCancel() override;

private:
    CZcUiTabMainDialog* m_pMain = nullptr;
    friend class CZcUiTabMainDialog;
};
