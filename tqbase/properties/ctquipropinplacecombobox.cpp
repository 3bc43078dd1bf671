/*
 * Turns a combo box into an editor that ends the grid's edit when the focus leaves it. On creation
 * it subclasses its edit field, whose own focus loss is forwarded here, so both routes end in
 * OnKillFocus. On destruction it detaches the field, tells the row and deletes itself.
 */
#include "tqbase/ctquipropinplacecombobox.h"

#include "tqbase/ctquiprop.h"
#include "tqbase/ctquipropmanager.h"

IMPLEMENT_DYNAMIC(CTqUiPropInplaceComboBox, CComboBox)

BEGIN_MESSAGE_MAP(CTqUiPropInplaceComboBox, CComboBox)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

int CTqUiPropInplaceComboBox::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CComboBox::OnCreate(lpCreateStruct) == -1) return -1;
    const DWORD kind = GetStyle() & 3;
    if (kind == CBS_DROPDOWNLIST) return 0;
    CWnd* first = GetWindow(GW_CHILD);
    // A simple combo box has its list as first child, so the edit field is the next sibling.
    CWnd* edit = kind == CBS_SIMPLE && first ? first->GetWindow(GW_HWNDNEXT) : first;
    if (edit) m_wndEdit.SubclassWindow(edit->m_hWnd);
    return 0;
}

void CTqUiPropInplaceComboBox::OnDestroy() {
    if (m_wndEdit.GetSafeHwnd()) m_wndEdit.UnsubclassWindow();
    CComboBox::OnDestroy();
}

void CTqUiPropInplaceComboBox::OnKillFocus(CWnd* pNewWnd) {
    CComboBox::OnKillFocus(pNewWnd);
    auto* grid = dynamic_cast<CTqUiPropManager*>(GetParent());
    if (!grid) return;
    const HWND to = pNewWnd ? pNewWnd->m_hWnd : nullptr;
    if (to && (to == m_wndEdit.m_hWnd ||
               (m_pAssociatedEditorWnd && to == m_pAssociatedEditorWnd->m_hWnd)))
        return;
    grid->EndEditItem(TRUE);
}

void CTqUiPropInplaceComboBox::PostNcDestroy() {
    // The row is told while this object still exists; the object must have been created with new.
    if (m_pRow) m_pRow->EditorGone(this);
    delete this;
}
