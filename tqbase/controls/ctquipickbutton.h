#pragma once
// A bitmap button showing the module's pick picture (bitmap 5005).
#include "tqbase/ctquibitmapbutton.h"

class CTqUiPickButton : public CTqUiBitmapButton {
    DECLARE_DYNCREATE(CTqUiPickButton)
public:
    CTqUiPickButton() = default;
    ~CTqUiPickButton() override = default;
    // The picture as image, the window text (unchanged) as tooltip.
    void AutoLoad();
};
