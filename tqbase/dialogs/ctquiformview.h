#pragma once
// A form view with the dialog base's ways: registered numeric edits
// validated when they lose the focus (with notifications before, after and
// on refusal), Enter in a numeric edit moving to the view's OK, tooltips for
// numeric edits and bitmap buttons, and a help topic.
#include <string>

#include "afx/cformview.h"
#include "afx/cobarray.h"
#include "wincore/cstring.h"

class CTqUiNumericEdit;

class CTqUiFormView : public CFormView {
    DECLARE_DYNAMIC(CTqUiFormView)
public:
    explicit CTqUiFormView(UINT templateId);
    ~CTqUiFormView() override;

    void SetHelpTheme(const CString& theme) { m_strHelpTheme = theme; }
    CString GetHelpTheme() const { return m_strHelpTheme; }

    virtual void AfterChangeValue(CTqUiNumericEdit* edit);
    virtual void BeforeChangeValue(CTqUiNumericEdit* edit);
    virtual void CancelChangeValue(CTqUiNumericEdit* edit);
    virtual void OnToolTip(int controlId, CString& text);

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void AddEditControl(CWnd* control);
    CTqUiNumericEdit* GetNumericEditCtrl(UINT controlId) const;
    CTqUiNumericEdit* GetNumericEditCtrl(CWnd* control) const;

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnKillFocusEdit(UINT id);
    BOOL OnToolTipNotify(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
    void OnHelp();
    BOOL OnHelpInfo(HELPINFO* pHelpInfo);

    CObArray m_arrEditControls;
    CString m_strHelpTheme;

private:
    std::wstring m_toolTipText;

    DECLARE_MESSAGE_MAP()
};
