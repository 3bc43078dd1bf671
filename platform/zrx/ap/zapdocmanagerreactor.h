#pragma once
// A reactor on the document manager: documents created, made current and
// destroyed, and lock modes changing (a reactor may veto a change).
#include "zrx/ap/zapdocument.h"

class ZcApDocManagerReactor : public ZcRxObject {
public:
    ZCRX_DECLARE_MEMBERS(ZcApDocManagerReactor);
    ~ZcApDocManagerReactor() override = default;

    virtual void documentCreateStarted(ZcApDocument* doc) {}
    virtual void documentCreated(ZcApDocument* doc) {}
    virtual void documentToBeDestroyed(ZcApDocument* doc) {}
    virtual void documentDestroyed(const ZCHAR* fileName) {}
    virtual void documentBecameCurrent(ZcApDocument* doc) {}
    virtual void documentToBeActivated(ZcApDocument* doc) {}
    virtual void documentActivated(ZcApDocument* doc) {}
    virtual void documentLockModeWillChange(ZcApDocument* doc, ZcAp::DocLockMode myCurrentMode,
                                            ZcAp::DocLockMode myNewMode,
                                            ZcAp::DocLockMode currentMode,
                                            const ZCHAR* globalCmdName) {}
    virtual void documentLockModeChangeVetoed(ZcApDocument* doc, const ZCHAR* globalCmdName) {}
    virtual void documentLockModeChanged(ZcApDocument* doc, ZcAp::DocLockMode myPreviousMode,
                                         ZcAp::DocLockMode myCurrentMode,
                                         ZcAp::DocLockMode currentMode,
                                         const ZCHAR* globalCmdName) {}

protected:
    // Called from documentLockModeWillChange: the lock is refused.
    Zcad::ErrorStatus veto();
};
