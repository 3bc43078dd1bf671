#pragma once
// The dialog every dialog of the system derives from: a help topic for the
// Help button (id 9) and F1; tooltips for registered numeric edits and
// bitmap buttons; the value-change protocol around registered numeric
// edits (validated when they lose the focus, with notifications before,
// after and on refusal); named dialog data with a real-number form; handing
// the drawing to the user in the middle of the dialog, optionally in model
// space; and a modal run that disables the registered frame windows.
#include <string>

#include "afx/cobarray.h"
#include "wincore/cstring.h"
#include "zrx/ui/zcuidialog.h"

class CTqUiNumericEdit;

class CTqUiDialog : public CZcUiDialog {
    DECLARE_DYNAMIC(CTqUiDialog)
public:
    explicit CTqUiDialog(UINT templateId, CWnd* parent = nullptr,
                         HINSTANCE resourceInstance = nullptr);
    ~CTqUiDialog() override;

    // Set before the dialog is created for the Help button to come up enabled.
    void SetHelpTheme(const CString& theme) { m_strHelpTheme = theme; }
    CString GetHelpTheme() const { return m_strHelpTheme; }

    // Registers a control (not owned) and switches its own tooltips off.
    void AddEditControl(CWnd* control);

    // Named data in the host's store for this dialog's name: texts as they
    // are, integers in the number form, reals as texts with eight decimals.
    BOOL SetDialogData(const wchar_t* name, const wchar_t* value);
    BOOL SetDialogData(const wchar_t* name, DWORD value);
    BOOL SetDialogData(const wchar_t* name, int value);
    BOOL SetDialogData(const wchar_t* name, double value);
    // Non-zero when the value exists; the argument is untouched otherwise.
    BOOL GetDialogData(const wchar_t* name, CString& value) const;
    BOOL GetDialogData(const wchar_t* name, DWORD& value) const;
    BOOL GetDialogData(const wchar_t* name, int& value) const;
    BOOL GetDialogData(const wchar_t* name, double& value) const;

    // Hides the dialog and hands the drawing to the user; with toModelSpace,
    // a paper-space drawing is switched to model space until FinishAcadCommand.
    void StartAcadCommand(int toModelSpace);
    // Switches back to paper space when asked and StartAcadCommand left it;
    // shows the dialog again.
    void FinishAcadCommand(int backToPaperSpace);

    // Runs inside a modal scope over the registered frame windows.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Notifications of the value-change protocol; empty here.
    virtual void AfterChangeValue(CTqUiNumericEdit* edit);
    virtual void BeforeChangeValue(CTqUiNumericEdit* edit);
    virtual void CancelChangeValue(CTqUiNumericEdit* edit);
    // The last word on a tooltip text, for any control id.
    virtual void OnToolTip(int controlId, CString& text);

    int IsClosing() const { return m_bClosing; }
    int SavedTileMode() const { return m_nSavedTileMode; }

protected:
    CTqUiNumericEdit* GetNumericEditCtrl(UINT controlId) const;
    CTqUiNumericEdit* GetNumericEditCtrl(CWnd* control) const;

    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override;
    // Tooltip requests about window tools carry the window, which no id
    // range of the message map holds: they are answered here.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam);
    void OnKillFocusEdit(UINT id);
    BOOL OnToolTipNotify(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
    void OnHelp();
    BOOL OnHelpInfo(HELPINFO* pHelpInfo);

    int m_bClosing = 0;
    CObArray m_arrEditControls;
    CString m_strHelpTheme;
    int m_nSavedTileMode = 1;

private:
    // A tooltip text too long for the notification's own field, kept here
    // while the tooltip shows it.
    std::wstring m_toolTipText;

    DECLARE_MESSAGE_MAP()
};
