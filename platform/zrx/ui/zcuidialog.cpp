/*
 * Passes its constructor arguments on to CZdUiDialog and adds run-time class data.
 */
#include "zrx/ui/zcuidialog.h"

IMPLEMENT_DYNAMIC(CZcUiDialog, CZdUiDialog)

CZcUiDialog::CZcUiDialog(UINT nIDTemplate, CWnd* pParent, HINSTANCE hInstance)
    : CZdUiDialog(nIDTemplate, pParent, hInstance) {}
