#pragma once
// A bitmap button with a drop-down arrow zone of 14 pixels on its right: a
// click there opens a bitmap menu below the button, whose commands go to the
// button's parent; a click elsewhere is an ordinary click.
#include "afx/cmenu.h"
#include "tqbase/ctquibitmapbutton.h"
#include "tqbase/ctquibitmapmenu.h"

class CTqUiDropDownButton : public CTqUiBitmapButton {
    DECLARE_DYNCREATE(CTqUiDropDownButton)
public:
    static constexpr int kArrowWidth = 14;

    CTqUiDropDownButton();
    ~CTqUiDropDownButton() override;

    // Loads menu `id` and shows its submenu at `pos` (the whole menu when
    // `pos` is negative); FALSE, keeping the menu shown, when either is missing.
    BOOL ReloadMenu(UINT id, int pos);
    CTqUiBitmapMenu* Menu() { return &m_DropDownMenu; }
    void SetFlat(int flat) { m_nToolButton = flat ? 1 : 0; }
    BOOL IsFlat() const { return m_nToolButton == 1; }
    void SetMode(int mode) { m_nMode = mode; }
    int GetMode() const { return m_nMode; }
    BOOL IsMenuOpen() const { return m_bMenuOpen; }
    UINT MenuId() const { return m_nMenuId; }
    int MenuPosition() const { return m_nMenuPos; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    void SetCopy(CTqUiBitmapButton* other);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);

    CTqUiBitmapButton* m_pArrow;
    BYTE m_bMenuOpen = 0;
    BYTE m_bDblClkPending = 0;
    UINT m_nMenuId = 0;
    int m_nMenuPos = -1;
    int m_nMode = 0;
    CMenu m_Menu;
    CTqUiBitmapMenu m_DropDownMenu;

    DECLARE_MESSAGE_MAP()
};
