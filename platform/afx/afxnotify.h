#pragma once
// WM_NOTIFY from a common control to its owner, else its parent; nothing is
// sent while neither exists.
#include "afx/winuserapi.h"
#include "wincore/commctrldefs.h"

namespace afx {

template <class T>
LRESULT sendNotify(HWND control, UINT code, T& info) {
    const HWND target = notificationTarget(control);
    if (!target) return 0;
    auto& hdr = reinterpret_cast<NMHDR&>(info);
    hdr.hwndFrom = control;
    hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(control));
    hdr.code = code;
    return SendMessageW(target, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&info));
}

// The custom-draw conversation of one paint: the control asks before and
// after the whole paint and, when asked to, before and after each item.
struct CustomDraw {
    HWND control;
    HDC hdc;
    RECT client;
    LRESULT paintAnswer = 0;
    // Answers the control's request for the prepaint stage.
    template <class T>
    LRESULT stage(T& info, DWORD drawStage, const RECT& rc, DWORD_PTR item, UINT state,
                  LPARAM lParam) {
        auto& cd = reinterpret_cast<NMCUSTOMDRAW&>(info);
        cd.dwDrawStage = drawStage;
        cd.hdc = hdc;
        cd.rc = rc;
        cd.dwItemSpec = item;
        cd.uItemState = state;
        cd.lItemlParam = lParam;
        return sendNotify(control, NM_CUSTOMDRAW, info);
    }
};

}  // namespace afx
