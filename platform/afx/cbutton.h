#pragma once
// Buttons: push buttons, check boxes and radio buttons (class "Button"). A
// click notifies BN_CLICKED to the owner, else the parent; automatic check
// boxes toggle and automatic radio buttons check themselves and clear the
// other automatic radio buttons of their group.
#include "afx/cwnd.h"

class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    CButton() = default;
    BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetCheck() const;
    void SetCheck(int nCheck);
    UINT GetState() const;
    void SetState(BOOL bHighlight);
    UINT GetButtonStyle() const;
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);

    // An owner-drawn button (BS_OWNERDRAW) draws itself here when its parent
    // does not take WM_DRAWITEM.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

namespace afx {
// The procedure of the "Button" class.
LRESULT buttonProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
}  // namespace afx
