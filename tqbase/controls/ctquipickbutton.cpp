/*
 * Loads the button's picture with the module's resource scope in place and reuses its window text
 * as the tooltip.
 */
#include "tqbase/ctquipickbutton.h"

#include "afx/afxresource.h"
#include "../internal/tqbasemodule.h"
#include "../internal/tqbaseresources.h"

IMPLEMENT_DYNCREATE(CTqUiPickButton, CTqUiBitmapButton)

void CTqUiPickButton::AutoLoad() {
    CAfxResourceScope scope(tqbase::moduleHandle());
    CString text;
    GetWindowText(text);
    SetImage(tqbase::res::kPickButtonBitmap, 0);
    SetTooltip(text);
}
