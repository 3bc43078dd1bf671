/*
 * Ends the grid's edit when the focus leaves the field for any window but the partner, and on
 * window destruction informs the row before deleting itself, so instances must be created with
 * new.
 */
#include "tqbase/ctquipropinplaceedit.h"

#include "tqbase/ctquiprop.h"
#include "tqbase/ctquipropmanager.h"

IMPLEMENT_DYNAMIC(CTqUiPropInplaceEdit, CEdit)

BEGIN_MESSAGE_MAP(CTqUiPropInplaceEdit, CEdit)
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void CTqUiPropInplaceEdit::OnKillFocus(CWnd* pNewWnd) {
    CEdit::OnKillFocus(pNewWnd);
    auto* grid = dynamic_cast<CTqUiPropManager*>(GetParent());
    if (!grid) return;
    if (pNewWnd && m_pAssociatedEditorWnd && pNewWnd->m_hWnd == m_pAssociatedEditorWnd->m_hWnd)
        return;
    grid->EndEditItem(TRUE);
}

void CTqUiPropInplaceEdit::PostNcDestroy() {
    if (m_pRow) m_pRow->EditorGone(this);
    delete this;
}
