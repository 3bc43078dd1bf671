#pragma once
// The editor object the system registry holds under "ZcEditor"; editor
// reactors attach to it.
#include "zrx/rx/zrxobject.h"

class ZcEditor : public ZcRxObject {
public:
    ZCRX_DECLARE_MEMBERS(ZcEditor);
};

ZcEditor* zcedEditor();
