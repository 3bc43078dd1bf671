#pragma once
// The host's tabbed dialog with a help topic (button 9 and F1) and a cancel
// that tells the active page not to validate while the dialog closes.
#include "wincore/cstring.h"
#include "zrx/ui/zcuitabmaindialog.h"

class CTqUiTabMainDialog : public CZcUiTabMainDialog {
    DECLARE_DYNAMIC(CTqUiTabMainDialog)
public:
    explicit CTqUiTabMainDialog(UINT templateId, CWnd* parent = nullptr,
                                HINSTANCE resourceInstance = nullptr);

    void SetHelpTheme(const CString& theme) { m_strHelpTheme = theme; }
    CString GetHelpTheme() const { return m_strHelpTheme; }
    // Hands the drawing to the user and takes it back.
    void StartAcadCommand();
    void FinishAcadCommand();

protected:
    // A hook for deriving dialogs that lay out their controls.
    virtual void InitControlResize();
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override;
    void OnHelp();
    BOOL OnHelpInfo(HELPINFO* pHelpInfo);

    CString m_strHelpTheme;

    DECLARE_MESSAGE_MAP()
};
