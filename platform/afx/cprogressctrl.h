#pragma once
// Progress bars (class "msctls_progress32"): a position within a range,
// clamped to it; StepIt wraps to the low end past the high end.
#include "afx/cwnd.h"
#include "wincore/commctrldefs.h"

class CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    CProgressCtrl() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    void SetRange(short nLower, short nUpper);
    void SetRange32(int nLower, int nUpper);
    void GetRange(int& nLower, int& nUpper) const;
    int GetPos() const;
    int SetPos(int nPos);
    int OffsetPos(int nPos);
    int SetStep(int nStep);
    int StepIt();
    COLORREF SetBarColor(COLORREF clrBar);
};

// Scroll bar controls (class "ScrollBar"): clicks on the arrows and the track
// send WM_HSCROLL/WM_VSCROLL with SB_ codes to the parent, then
// SB_ENDSCROLL; the parent moves the position, as the system leaves it to.
class CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)
public:
    CScrollBar() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetScrollPos() const;
    int SetScrollPos(int nPos, BOOL bRedraw = TRUE);
    void GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const;
    void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
    BOOL SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    int GetScrollLimit();
    // ESB_DISABLE_LTUP, ESB_DISABLE_RTDN, ESB_DISABLE_BOTH or ESB_ENABLE_BOTH:
    // a click on a disabled arrow scrolls nothing.
    BOOL EnableScrollBar(UINT nArrowFlags = ESB_ENABLE_BOTH);
};

// Tab controls (class "SysTabControl32"): a row of tabs, one current. A
// click on another tab notifies TCN_SELCHANGING (TRUE stops it) and
// TCN_SELCHANGE.
class CTabCtrl : public CWnd {
    DECLARE_DYNAMIC(CTabCtrl)
public:
    CTabCtrl() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    LONG InsertItem(int nItem, LPCTSTR lpszItem);
    LONG InsertItem(int nItem, TCITEM* pTabCtrlItem);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    BOOL GetItem(int nItem, TCITEM* pTabCtrlItem) const;
    BOOL SetItem(int nItem, TCITEM* pTabCtrlItem);
    int GetCurSel() const;
    int SetCurSel(int nItem);
    BOOL GetItemRect(int nItem, LPRECT lpRect) const;
    int HitTest(TCHITTESTINFO* pHitTestInfo) const;
    void AdjustRect(BOOL bLarger, LPRECT lpRect);
};

namespace afx {
LRESULT progressProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT scrollBarProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// The ESB_DISABLE_ flags of a scroll bar's arrows.
UINT scrollBarDisabledArrows(HWND scrollBar);
LRESULT tabProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
inline constexpr int kTabHeight = 21;
}  // namespace afx
