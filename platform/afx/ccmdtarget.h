#pragma once
// The receiver of commands and messages through message maps; the base of
// windows (and of anything else that routes commands).
#include "afx/afxmsgmap.h"
#include "afx/cobject.h"

// The notification a WM_NOTIFY carries through OnCmdMsg.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;

    // Routes a command (nCode a notification code of WM_COMMAND) or, with
    // MAKELONG(code, WM_NOTIFY) or a reflected message in the high word, a
    // notification (pExtra an AFX_NOTIFY) to this object's handlers.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);

    // Runs the handlers that the maps list for the call, most derived first,
    // until one takes it; FALSE when none did.
    BOOL DispatchToMap(afx::MsgCall& call);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};
