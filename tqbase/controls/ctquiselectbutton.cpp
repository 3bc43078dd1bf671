/*
 * Gives a bitmap button the module's select picture and turns its own window text, read at that
 * moment, into its tooltip.
 */
#include "tqbase/ctquiselectbutton.h"

#include "afx/afxresource.h"
#include "../internal/tqbasemodule.h"
#include "../internal/tqbaseresources.h"

IMPLEMENT_DYNCREATE(CTqUiSelectButton, CTqUiBitmapButton)

void CTqUiSelectButton::AutoLoad() {
    CAfxResourceScope scope(tqbase::moduleHandle());
    CString text;
    GetWindowText(text);
    SetImage(tqbase::res::kSelectButtonBitmap, 0);
    SetTooltip(text);
}
