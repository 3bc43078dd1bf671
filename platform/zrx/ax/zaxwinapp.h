#pragma once
// The host's application object as the class library sees it: a command
// target whose IDispatch is the automation application.
#include "afx/ccmdtarget.h"
#include "com/iunknown.h"

class ZcAxWinApp : public CCmdTarget {
public:
    // The application's automation object with a reference added for the
    // caller when `bAddRef`; null while automation is switched off.
    LPDISPATCH GetIDispatch(BOOL bAddRef);
};

ZcAxWinApp* zcedGetZcadWinApp();
// Host-internal: switches the automation object off (as a host without its
// automation server) or back on.
void zcaxSetAutomationAvailable(bool available);
