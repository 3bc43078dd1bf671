#pragma once
// The in-place list editor of a tree-list cell: a drop-down list of the
// choices the owner gave. A choice saves, closing the list without one
// cancels; the first focus loss (to its own list) is not the end of the
// edit. The editor deletes itself with its window.
#include "afx/ccombobox.h"
#include "wincore/commctrldefs.h"

class CTqUiTreeListCtrlComboEx : public CComboBoxEx {
    DECLARE_DYNAMIC(CTqUiTreeListCtrlComboEx)
public:
    CTqUiTreeListCtrlComboEx() = default;
    void SetText(const CString& text);
    int IsChanged() const { return m_bChanged; }
    BOOL PreTranslateMessage(MSG* pMsg) override;

    HTREEITEM m_hItem = nullptr;
    int m_iColumn = -1;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnSelendOk();
    void OnSelendCancel();
    void OnEditchange();
    void OnCbnKillFocus();
    void OnKillFocus(CWnd* pNewWnd);
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    int m_bChanged = 0;
    int m_bCancelled = 0;
    int m_nFocusLoss = 0;
};
