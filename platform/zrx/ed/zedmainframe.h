#pragma once
// The host's main frame and its drawing view: one frame window per process,
// made when a module first asks for it. Its control-bar calls and the view's
// redraws are recorded by the window layer.
#include "afx/cmdiframewnd.h"

CMDIFrameWnd* zcedGetZcadFrame();
// The window that shows the current drawing, a child of the main frame.
CWnd* zcedGetZcadDwgView();
