#pragma once
// The in-place edit of a property row: a child of the grid (id 3) that
// commits its text when the focus leaves it for any window but its partner,
// the row's combo box. It deletes itself when its window is gone.
#include "afx/cedit.h"

class CTqUiProp;

class CTqUiPropInplaceEdit : public CEdit {
    DECLARE_DYNAMIC(CTqUiPropInplaceEdit)
public:
    CTqUiPropInplaceEdit() = default;
    CWnd* GetAssociatedEditorWnd() const { return m_pAssociatedEditorWnd; }
    void SetAssociatedEditorWnd(CWnd* wnd) { m_pAssociatedEditorWnd = wnd; }
    // The row that keeps this editor; it forgets the editor when it closes it.
    void SetRow(CTqUiProp* row) { m_pRow = row; }
    CTqUiProp* GetRow() const { return m_pRow; }

protected:
    void OnKillFocus(CWnd* pNewWnd);
    void PostNcDestroy() override;

    CWnd* m_pAssociatedEditorWnd = nullptr;
    CTqUiProp* m_pRow = nullptr;

    DECLARE_MESSAGE_MAP()
};
