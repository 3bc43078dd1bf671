#pragma once
// The in-place text editor of a tree-list cell. Enter saves, Escape
// cancels, losing the focus saves; the editor deletes itself with its window.
#include "afx/cedit.h"
#include "wincore/commctrldefs.h"

class CTqUiTreeListCtrlEditEx : public CEdit {
    DECLARE_DYNAMIC(CTqUiTreeListCtrlEditEx)
public:
    CTqUiTreeListCtrlEditEx() = default;
    void SetText(const CString& text);
    int IsChanged() const { return m_bChanged; }
    BOOL PreTranslateMessage(MSG* pMsg) override;

    HTREEITEM m_hItem = nullptr;
    int m_iColumn = -1;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnChange();
    void OnKillFocus(CWnd* pNewWnd);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    int m_bChanged = 0;
    int m_bCancelled = 0;
};
