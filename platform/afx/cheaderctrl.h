#pragma once
// Headers (class "SysHeader32"): items with text, width, format and data,
// shown in an order of their own (the order array). Dragging a divider tracks
// the width (HDN_BEGINTRACK, HDN_TRACK, HDN_ENDTRACK, then HDN_ITEMCHANGING
// and HDN_ITEMCHANGED); with HDS_DRAGDROP dragging an item moves it in the
// order (HDN_BEGINDRAG, HDN_ENDDRAG); a click is HDN_ITEMCLICK. A handler
// answering TRUE to BEGINTRACK, ITEMCHANGING or ENDDRAG stops the change.
#include <vector>

#include "afx/cwnd.h"
#include "wincore/commctrldefs.h"

class CHeaderCtrl : public CWnd {
    DECLARE_DYNAMIC(CHeaderCtrl)
public:
    CHeaderCtrl() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetItemCount() const;
    int InsertItem(int nPos, HDITEM* phdi);
    BOOL DeleteItem(int nPos);
    BOOL GetItem(int nPos, HDITEM* pHeaderItem) const;
    BOOL SetItem(int nPos, HDITEM* pHeaderItem);
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const;
    BOOL GetOrderArray(LPINT piArray, int iCount) const;
    BOOL SetOrderArray(int iCount, LPINT piArray);
    int OrderToIndex(int nOrder) const;
    int HitTest(HDHITTESTINFO* pHeaderHitTestInfo);
};

namespace afx {
LRESULT headerProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
inline constexpr int kHeaderHeight = 20;
// Half the width of the zone around a divider that starts tracking.
inline constexpr int kDividerZone = 3;
}  // namespace afx
