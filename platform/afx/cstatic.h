#pragma once
// Static texts, icons and pictures (class "Static"); with SS_NOTIFY a click
// notifies STN_CLICKED.
#include "afx/cwnd.h"

class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    CStatic() = default;
    BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID = 0xFFFF);
    // Each answers the previous image.
    HICON SetIcon(HICON hIcon);
    HICON GetIcon() const;
    HBITMAP SetBitmap(HBITMAP hBitmap);
    HBITMAP GetBitmap() const;
};

namespace afx {
LRESULT staticProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
}  // namespace afx
