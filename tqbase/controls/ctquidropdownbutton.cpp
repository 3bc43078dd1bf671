/*
 * Splits a bitmap button into a main zone and an arrow zone that opens a menu. The arrow zone is
 * painted through a second button object, m_pArrow, which DrawItem first brings into line with
 * this button through SetCopy. ReloadMenu prepares the menu and OnLButtonDown tracks it.
 * m_bMenuOpen links the mouse handlers to the painting, so it must be set before the redraw that
 * shows the arrow pressed.
 */
#include "tqbase/ctquidropdownbutton.h"

#include "afx/afxwinresource.h"
#include "afx/cdc.h"
#include "afx/wingdi.h"
#include "../internal/tquibitmapbuttonglobals.h"

IMPLEMENT_DYNCREATE(CTqUiDropDownButton, CTqUiBitmapButton)

BEGIN_MESSAGE_MAP(CTqUiDropDownButton, CTqUiBitmapButton)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CTqUiDropDownButton::CTqUiDropDownButton() : m_pArrow(new CTqUiBitmapButton) {
    m_pArrow->SetBorderStyle(m_nToolButton);
    m_pArrow->m_bThemeDisabledState = 0;
}

CTqUiDropDownButton::~CTqUiDropDownButton() {
    delete m_pArrow;
    // The shown menu goes before m_Menu, in the same order as in ReloadMenu.
    m_DropDownMenu.Reset();
    m_Menu.DestroyMenu();
}

// The new menu is loaded and its submenu found before anything is dropped, so each failure path
// leaves the current menu, id and position as they were.
BOOL CTqUiDropDownButton::ReloadMenu(UINT id, int pos) {
    const HMENU loaded =
        ::LoadMenuW(AfxFindResourceHandle(MAKEINTRESOURCEW(id), RT_MENU), MAKEINTRESOURCEW(id));
    if (!loaded) return FALSE;
    HMENU shown = loaded;
    if (pos >= 0) {
        shown = ::GetSubMenu(loaded, pos);
        if (!shown) {
            ::DestroyMenu(loaded);
            return FALSE;
        }
    }
    m_nMenuId = id;
    m_nMenuPos = pos;
    // The shown menu may be a submenu of the loaded one: drop it first.
    m_DropDownMenu.Reset();
    m_Menu.DestroyMenu();
    // For a submenu, m_Menu keeps the loaded parent so that it can be destroyed later. For a whole
    // menu both objects would hold the same handle, so m_Menu gives it up.
    m_Menu.Attach(loaded);
    if (shown == loaded) {
        // The menu object owns what it shows; the loaded one keeps no handle.
        m_Menu.Detach();
    }
    m_DropDownMenu.Attach(shown);
    m_DropDownMenu.ChangeToOwnerDraw(0);
    return TRUE;
}

// Copies from this button into `other`, not the other way round.
void CTqUiDropDownButton::SetCopy(CTqUiBitmapButton* other) {
    CTqUiBitmapButton* o = other;
    o->m_nToolButton = m_nToolButton;
    o->m_bChecked = m_bChecked;
    o->m_bPushed = m_bPushed;
    o->m_bHighlighted = m_bHighlighted;
    o->m_bCheckBox = m_bCheckBox;
    o->m_bRadioButton = m_bRadioButton;
    o->m_bHighlightChecked = m_bHighlightChecked;
}

void CTqUiDropDownButton::OnLButtonDown(UINT flags, CPoint point) {
    CTqUiBitmapButton::OnLButtonDown(flags, point);
    // The base handler may lead to the window being destroyed, so the handle is tested before it
    // is used.
    if (!m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    // With a width of 80 the arrow zone starts at x 67; x 66 still belongs to the main zone.
    if (point.x > client.Width() - kArrowWidth) {
        m_bMenuOpen = 1;
        CRect window;
        GetWindowRect(&window);
        // The menu takes the mouse: the press on the button ends here.
        SendMessage(WM_CANCELMODE);
        RedrawWindow();
        CWnd* parent = GetParent();
        if (m_DropDownMenu.m_hMenu && parent)
            m_DropDownMenu.TrackPopupMenu(TPM_LEFTBUTTON, window.left - 1, window.bottom + 1,
                                          parent);
        // The menu runs its own message loop, so the window may have gone by the time it closes.
        if (!m_hWnd) return;
        m_bMenuOpen = 0;
        Invalidate();
        if (parent) parent->SetFocus();
    }
    m_bTipSuppressed = 1;
}

void CTqUiDropDownButton::OnLButtonDblClk(UINT, CPoint) {
    // A double click arrives as down, up, double click, up. The flag makes OnLButtonUp swallow the
    // last of these, so the pair counts as one click.
    m_bDblClkPending = 1;
}

void CTqUiDropDownButton::OnLButtonUp(UINT flags, CPoint point) {
    m_bMenuOpen = 0;
    if (m_bDblClkPending) {
        m_bDblClkPending = 0;
        return;
    }
    // A plain button must not stay checked after the release; check boxes and radio buttons keep
    // their state for the base handler.
    if (!m_bCheckBox && !m_bRadioButton) {
        m_bChecked = 0;
        SendMessage(BM_SETCHECK, BST_UNCHECKED);
    }
    CTqUiBitmapButton::OnLButtonUp(flags, point);
}

void CTqUiDropDownButton::DrawItem(LPDRAWITEMSTRUCT dis) {
    CDC* dc = CDC::FromHandle(dis->hDC);
    if (!dc) return;
    const BitmapButtonGlobals& g = bitmapButtonGlobals();
    const CRect r(dis->rcItem);
    const CRect arrowZone(r.right - kArrowWidth, r.top, r.right, r.bottom);
    const CRect mainZone(r.left, r.top, r.right - kArrowWidth, r.bottom);
    const bool themes = m_bWinXPTheme != 0;
    bool underCursor = false;
    if (!m_bMenuOpen && m_hWnd) {
        POINT p;
        ::GetCursorPos(&p);
        CRect window;
        GetWindowRect(&window);
        underCursor = window.PtInRect(p) != 0;
    }
    auto separator = [&]() {
        CPen pen(PS_SOLID, 1, RGB(157, 157, 161));
        CPen* old = dc->SelectObject(&pen);
        dc->MoveTo(r.right - kArrowWidth, 1);
        dc->LineTo(r.right - kArrowWidth, r.bottom - 1);
        dc->SelectObject(old);
    };
    if (themes && m_bChecked && underCursor) {
        separator();
        return;
    }
    CTqUiBitmapButton* arrow = m_pArrow;
    SetCopy(m_pArrow);
    // The flags are changed below to steer the base class's painting, so the real values are kept
    // for restoring.
    const int savedChecked = m_bChecked, savedHot = m_bHighlighted, savedPushed = m_bPushed;
    if (themes) arrow->m_bPushed = arrow->m_bHighlighted = arrow->m_bPushLatched = m_bMenuOpen;
    UINT state = dis->itemState;
    UINT arrowState = 0;
    if (m_bMenuOpen) {
        // While the menu is open the main part is painted at rest and only the arrow looks
        // pressed.
        state = 0;
        if (!themes) {
            arrow->m_bChecked = 1;
            m_bPushed = 0;
        } else {
            m_bHighlighted = m_bPushed = 0;
        }
        m_bChecked = 0;
    } else {
        if (!themes) {
            arrow->m_bPushed = arrow->m_bChecked = 0;
            arrowState = ODS_GRAYED;
        }
        if (!m_bCheckBox && !m_bRadioButton) m_bChecked = 0;
    }
    OnFillBackground(dc, themes ? r : mainZone);
    if (!themes) arrow->OnFillBackground(dc, arrowZone);
    arrow->m_rcThemeMargins = {4, 0, 0, 0};
    // True only for a button that is hot but neither pushed nor checked.
    const bool hotState =
        !((savedPushed && savedHot) || (m_hWnd && SendMessage(BM_GETCHECK))) && savedHot;
    if (m_bPushLatched && !m_bMenuOpen) {
        m_bChecked = savedChecked;
        m_bHighlighted = savedHot;
        m_bPushed = savedPushed;
    }
    // With themes one border surrounds the whole button; without them each zone gets its own.
    CRect border = themes ? r : mainZone;
    OnDrawBorder(dc, border, state);
    if (!themes || (m_bMenuOpen && !hotState)) {
        CRect a = arrowZone;
        arrow->OnDrawBorder(dc, a, arrowState);
    }
    CPen pen(PS_SOLID, 1, g.clrText);
    CPen* old = dc->SelectObject(&pen);
    const int left = arrowZone.left + 1, right = arrowZone.right - 1;
    const int y0 = arrowZone.top + 1 + (arrowZone.Height() - 4) / 2;
    const int xm = (left + right) / 2;
    // Draws a triangle pointing down. LineTo leaves out its end pixel, so the rows are 7, 5, 3 and
    // 1 pixels wide. In a button 80 wide and 22 high, xm is 73 and y0 is 10, so the first row
    // covers x 70 to 76.
    for (int k = 0; k < 4; ++k) {
        dc->MoveTo(xm - 3 + k, y0 + k);
        dc->LineTo(xm + 4 - k, y0 + k);
    }
    dc->SelectObject(old);
    OnDraw(dc, mainZone, dis->itemState);
    if (themes && underCursor) separator();
    // The check state is put back every time, the hot and pushed states only while the push is
    // latched; otherwise what the open menu cleared stays cleared.
    m_bChecked = savedChecked;
    if (m_bPushLatched) {
        m_bHighlighted = savedHot;
        m_bPushed = savedPushed;
    }
}
