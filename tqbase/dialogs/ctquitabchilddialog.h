#pragma once
// A page of a tabbed dialog with registered numeric edits: each is
// validated when it loses the focus (not while the dialog is cancelled, nor
// on the way to the main dialog's Cancel), leaving the page moves the focus
// to the main dialog's OK first so that a refused value keeps the tab, and
// the page answers tooltips for its numeric edits and bitmap buttons.
#include <string>

#include "afx/cobarray.h"
#include "zrx/ui/zcuitabchilddialog.h"

class CTqUiNumericEdit;

class CTqUiTabChildDialog : public CZcUiTabChildDialog {
    DECLARE_DYNAMIC(CTqUiTabChildDialog)
public:
    explicit CTqUiTabChildDialog(CWnd* parent = nullptr, HINSTANCE resourceInstance = nullptr);
    ~CTqUiTabChildDialog() override;

    void AddEditControl(CWnd* control);
    CTqUiNumericEdit* GetNumericEditCtrl(UINT controlId) const;
    CTqUiNumericEdit* GetNumericEditCtrl(CWnd* control) const;
    // The tabbed dialog closes by its own means: no more validation.
    void SetExitCancel() { m_bClosing = 1; }
    int IsClosing() const { return m_bClosing; }
    // Hides the page while the user works in the drawing, and shows it again.
    void StartAcadCommand();
    void FinishAcadCommand();
    UINT GetControlSizeX(int controlId) const;
    UINT GetControlSizeY(int controlId) const;

    virtual void AfterChangeValue(CTqUiNumericEdit* edit);
    BOOL OnTabChanging() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    virtual void InitControlResize();
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnKillFocusEdit(UINT id);
    BOOL OnToolTipNotify(UINT id, NMHDR* pNMHDR, LRESULT* pResult);

    int m_bClosing = 0;
    CObArray m_arrEditControls;

private:
    std::wstring m_toolTipText;

    DECLARE_MESSAGE_MAP()
};
