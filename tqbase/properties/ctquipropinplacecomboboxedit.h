#pragma once
// The edit field of an in-place combo box: when the focus leaves it for a
// window other than its combo box, the combo box is told, so that it can
// commit the row.
#include "afx/cedit.h"

class CTqUiPropInplaceComboBoxEdit : public CEdit {
    DECLARE_DYNAMIC(CTqUiPropInplaceComboBoxEdit)
public:
    CTqUiPropInplaceComboBoxEdit() = default;

protected:
    void OnKillFocus(CWnd* pNewWnd);

    DECLARE_MESSAGE_MAP()
};
