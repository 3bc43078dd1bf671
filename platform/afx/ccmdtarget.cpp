/*
 * Routes commands and notifications to handlers found in message maps. OnCmdMsg unpacks its
 * arguments into a MsgCall, and DispatchToMap tries the most derived map first, then each base
 * map, until a handler accepts.
 */
#include "afx/ccmdtarget.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    // The null handler ends the entry scan, and the null base link ends the walk over the maps.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

BOOL CCmdTarget::DispatchToMap(afx::MsgCall& call) {
    for (const AFX_MSGMAP* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->pfn; ++e) {
            // Notification codes are negative numbers carried in the low word.
            if (e->nMessage != call.message || (e->nCode & 0xFFFF) != (call.code & 0xFFFF))
                continue;
            if (call.id < e->nID || call.id > e->nLastID) continue;
            // A handler that returns false declines the call, and the search goes on.
            if (e->pfn(this, call)) return TRUE;
        }
    }
    return FALSE;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, void*) {
    afx::MsgCall call;
    const UINT high = HIWORD(static_cast<DWORD>(nCode));
    // A zero high word means a plain command; otherwise it is the message, so 0x004EFFFE gives
    // WM_NOTIFY (0x4E) with code 0xFFFE.
    call.message = high == 0 ? WM_COMMAND : high;
    call.code = LOWORD(static_cast<DWORD>(nCode));
    call.id = nID;
    LRESULT ignored = 0;
    call.result = &ignored;
    if (high != 0 && pExtra) {
        auto* notify = static_cast<AFX_NOTIFY*>(pExtra);
        call.nmhdr = notify->pNMHDR;
        // Notification codes are negative numbers; the packed form keeps
        // only their low word, the header keeps all of it.
        if (call.nmhdr) call.code = call.nmhdr->code;
        if (notify->pResult) call.result = notify->pResult;
    }
    return DispatchToMap(call);
}
