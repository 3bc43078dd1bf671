/*
 * Passes a loss of focus on to the parent combo box, together with the window that gains it,
 * unless that window is the combo box itself.
 */
#include "tqbase/ctquipropinplacecomboboxedit.h"

IMPLEMENT_DYNAMIC(CTqUiPropInplaceComboBoxEdit, CEdit)

BEGIN_MESSAGE_MAP(CTqUiPropInplaceComboBoxEdit, CEdit)
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void CTqUiPropInplaceComboBoxEdit::OnKillFocus(CWnd* pNewWnd) {
    CEdit::OnKillFocus(pNewWnd);
    CWnd* combo = GetParent();
    if (combo && (!pNewWnd || pNewWnd->m_hWnd != combo->m_hWnd))
        combo->SendMessage(WM_KILLFOCUS,
                           reinterpret_cast<WPARAM>(pNewWnd ? pNewWnd->m_hWnd : nullptr), 0);
}
