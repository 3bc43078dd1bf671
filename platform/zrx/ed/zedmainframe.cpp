/*
 * Creates the host's frame window and its drawing child on first request and returns the same
 * windows while they exist. Each PostNcDestroy clears its pointer, so a request made after a
 * window is destroyed builds a new one.
 */
#include "zrx/ed/zedmainframe.h"

namespace {

// Heap objects that delete themselves when their windows are gone, as frames
// and views do; the pointers are dropped then.
CMDIFrameWnd* gFrame = nullptr;
CWnd* gView = nullptr;

class HostFrame : public CMDIFrameWnd {
protected:
    void PostNcDestroy() override {
        gFrame = nullptr;
        CMDIFrameWnd::PostNcDestroy();
    }
};

class HostView : public CWnd {
protected:
    void PostNcDestroy() override {
        gView = nullptr;
        // Nothing may touch the object after this; the pointer is cleared first for that reason.
        delete this;
    }
};

}  // namespace

CMDIFrameWnd* zcedGetZcadFrame() {
    if (gFrame && ::IsWindow(gFrame->GetSafeHwnd())) return gFrame;
    auto* frame = new HostFrame();
    if (!frame->Create(nullptr, L"dozuv")) {
        delete frame;
        return nullptr;
    }
    gFrame = frame;
    return gFrame;
}

CWnd* zcedGetZcadDwgView() {
    // The view is created as a child of the frame, so the frame must exist first.
    CMDIFrameWnd* frame = zcedGetZcadFrame();
    if (!frame) return nullptr;
    if (gView && ::IsWindow(gView->GetSafeHwnd())) return gView;
    auto* view = new HostView();
    if (!view->Create(nullptr, L"Drawing", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), frame,
                      0xE900)) {
        delete view;
        return nullptr;
    }
    gView = view;
    return gView;
}
