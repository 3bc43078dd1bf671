#pragma once
// The host's edit as modules derive from it.
#include "zrx/ui/zduiedit.h"

class CZcUiEdit : public CZdUiEdit {
    DECLARE_DYNAMIC(CZcUiEdit)
public:
    CZcUiEdit() = default;
};
