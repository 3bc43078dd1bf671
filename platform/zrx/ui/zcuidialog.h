#pragma once
// The host's dialog as modules derive from it.
#include "zrx/ui/zduidialog.h"

class CZcUiDialog : public CZdUiDialog {
    DECLARE_DYNAMIC(CZcUiDialog)
public:
    explicit CZcUiDialog(UINT nIDTemplate = 0, CWnd* pParent = nullptr,
                         HINSTANCE hInstance = nullptr);
};
