#pragma once
// Tooltips (class "tooltips_class32"): tools are windows or rectangles of a
// window. Mouse moves relayed to the tooltip (RelayEvent, as a window's
// PreTranslateMessage does) over a tool show its tip after the initial delay
// on the settable clock; a tool whose text is LPSTR_TEXTCALLBACK asks its
// window for it with TTN_NEEDTEXTW (the 80-character field or a longer text
// the window keeps). Tracking tools show at once where TTM_TRACKPOSITION put
// them. TTN_SHOW and TTN_POP tell the tool's window.
#include <string>

#include "afx/cwnd.h"
#include "wincore/commctrldefs.h"

class CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    CToolTipCtrl() = default;
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
    BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText = LPSTR_TEXTCALLBACKW, LPCRECT lpRectTool = nullptr,
                 UINT_PTR nIDTool = 0);
    BOOL AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
    int GetToolCount() const;
    void UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect);
    void Activate(BOOL bActivate);
    void RelayEvent(LPMSG lpMsg);
    void SetDelayTime(UINT nDelay);
    void SetDelayTime(DWORD dwDuration, int iTime);
    int SetMaxTipWidth(int iWidth);
    void Pop();
    void Popup();
    // Tracking: TRUE shows the tool at the track position, FALSE hides it.
    void TrackActivate(TOOLINFO* pToolInfo, BOOL bActivate);
    void TrackPosition(int xPos, int yPos);
};

namespace afx {
LRESULT toolTipProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// The text the tooltip shows now; empty while hidden.
std::wstring toolTipShownText(HWND tooltip);
inline constexpr UINT kToolTipInitialDelay = 500;
}  // namespace afx
