#pragma once
// A property page with registered numeric edits: each is validated when it
// loses the focus (not while the page is cancelled, nor on the way to the
// sheet's Cancel), leaving the page moves the focus to the sheet's OK first
// so that a refused value keeps the user on the page, and the page answers
// tooltips for its numeric edits and bitmap buttons. While the user works in
// the drawing the property sheet is hidden.
#include <string>

#include "afx/cobarray.h"
#include "afx/cpropertysheet.h"

class CTqUiNumericEdit;

class CTqUiPropertyPage : public CPropertyPage {
    DECLARE_DYNAMIC(CTqUiPropertyPage)
public:
    explicit CTqUiPropertyPage(UINT templateId);
    ~CTqUiPropertyPage() override;

    void AddEditControl(CWnd* control);
    // Hands the drawing to the user: the host's frame enabled, the sheet hidden.
    void StartAcadCommand();
    // Takes it back: the frame disabled, the prompt restored, the sheet shown.
    void FinishAcadCommand();
    int IsCancelling() const { return m_bCancelling; }

    virtual void AfterChangeValue(CTqUiNumericEdit* edit);
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnCancel() override;
    BOOL OnKillActive() override;

protected:
    CTqUiNumericEdit* GetNumericEditCtrl(UINT controlId) const;
    CTqUiNumericEdit* GetNumericEditCtrl(CWnd* control) const;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnKillFocusEdit(UINT id);
    BOOL OnToolTipNotify(UINT id, NMHDR* pNMHDR, LRESULT* pResult);

    CObArray m_arrEditControls;
    int m_bCancelling = 0;

private:
    std::wstring m_toolTipText;

    DECLARE_MESSAGE_MAP()
};
