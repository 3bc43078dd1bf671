#pragma once
// A bitmap button showing the module's select picture (bitmap 5006).
#include "tqbase/ctquibitmapbutton.h"

class CTqUiSelectButton : public CTqUiBitmapButton {
    DECLARE_DYNCREATE(CTqUiSelectButton)
public:
    CTqUiSelectButton() = default;
    ~CTqUiSelectButton() override = default;
    // The picture as image, the window text (unchanged) as tooltip.
    void AutoLoad();
};
