#pragma once
// The in-place drop-down list of a property row: a child of the grid (id 3)
// that commits the row when the focus leaves it for any window but its own
// edit field or the row's edit. It deletes itself when its window is gone.
#include "afx/ccombobox.h"
#include "tqbase/ctquipropinplacecomboboxedit.h"

class CTqUiProp;

class CTqUiPropInplaceComboBox : public CComboBox {
    DECLARE_DYNAMIC(CTqUiPropInplaceComboBox)
public:
    CTqUiPropInplaceComboBox() = default;
    CWnd* GetAssociatedEditorWnd() const { return m_pAssociatedEditorWnd; }
    void SetAssociatedEditorWnd(CWnd* wnd) { m_pAssociatedEditorWnd = wnd; }
    void SetRow(CTqUiProp* row) { m_pRow = row; }
    CTqUiProp* GetRow() const { return m_pRow; }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnKillFocus(CWnd* pNewWnd);
    void PostNcDestroy() override;

    CTqUiPropInplaceComboBoxEdit m_wndEdit;
    CWnd* m_pAssociatedEditorWnd = nullptr;
    CTqUiProp* m_pRow = nullptr;

    DECLARE_MESSAGE_MAP()
};
