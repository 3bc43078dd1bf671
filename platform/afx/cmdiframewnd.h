#pragma once
// The main frame of a program with several documents: a frame that shows,
// hides and floats the control bars docked to it (recorded, see CControlBar).
#include "afx/ccontrolbar.h"
#include "afx/cframewnd.h"

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIFrameWnd)
public:
    CMDIFrameWnd() = default;
    // A null bar does nothing.
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle = CBRS_ALIGN_TOP);
};
