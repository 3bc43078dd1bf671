/*
 * Shows a colour value as a swatch with a caption and lets the user change it in a modal dialog.
 * The value lives in m_nColor: DrawItem and ColorText read it, and OnClicked passes it to the
 * dialog with the two permission flags. An accepted choice returns through SetColor, which limits
 * and repaints it, before the owner is told. The frame is drawn with system colours cached by
 * ReadSystemColors, which must be read again when the system colours change.
 */
#include "tqbase/ctquicolorbutton.h"

#include "afx/afxmessagebox.h"
#include "afx/afxresource.h"
#include "afx/cdc.h"
#include "afx/winredraw.h"
#include "../internal/tqbasemodule.h"
#include "../internal/tqbaseresources.h"
#include "tqbase/tqbsdlgselectcolor.h"
#include "tqbase/tqbsfunctions.h"
#include "wincore/sysmetrics.h"
#include "zrx/cm/zcmentitycolor.h"

BEGIN_MESSAGE_MAP(CTqUiColorButton, CButton){WM_SYSCOLORCHANGE, 0, 0, 0,
                                             AFX_WM_THUNK(self->OnSysColorChange())},
    ON_CONTROL_REFLECT(BN_CLICKED, &CTqUiColorButton::OnClicked) ON_WM_ENABLE() END_MESSAGE_MAP()

        CTqUiColorButton::CTqUiColorButton() {
    ReadSystemColors();
}

CTqUiColorButton::~CTqUiColorButton() = default;

void CTqUiColorButton::ReadSystemColors() {
    m_crHighlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    m_crLight = ::GetSysColor(COLOR_3DLIGHT);
    m_crDarkShadow = ::GetSysColor(COLOR_3DDKSHADOW);
    m_crShadow = ::GetSysColor(COLOR_BTNSHADOW);
    m_crFace = ::GetSysColor(COLOR_BTNFACE);
}

void CTqUiColorButton::OnSysColorChange() {
    Default();
    ReadSystemColors();
}

// DrawItem paints a disabled button with grey text and an unfilled swatch, so a change of state
// needs a repaint.
void CTqUiColorButton::OnEnable(BOOL) {
    Default();
    Invalidate();
}

// Both -1 and 300 become 256. Before the window exists only the value is stored.
void CTqUiColorButton::SetColor(int color) {
    m_nColor = color >= 0 && color <= 257 ? color : 256;
    if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Only 0, 256 and 257 are replaced; indexes 1 to 255 stay. The value is corrected at the time of
// this call, as SetColor does not look at the flag.
void CTqUiColorButton::EnableLogical(int enable) {
    m_nAllowLogical = enable;
    if (!enable && (m_nColor == 0 || m_nColor == 256 || m_nColor == 257)) m_nColor = 1;
}

void CTqUiColorButton::EnableByEntity(int enable) {
    m_nAllowByEntity = enable;
    if (!enable && m_nColor == 257) m_nColor = 256;
}

CString CTqUiColorButton::ColorText() const {
    switch (m_nColor) {
        case 256:
            return tqbsLoadString(tqbase::res::kByLayer);
        case 0:
            return tqbsLoadString(tqbase::res::kByBlock);
        case 257:
            return tqbsLoadString(tqbase::res::kByEntity);
        default:
            return tqbsFormatString(tqbase::res::kColorNumber, m_nColor);
    }
}

// Draws from the inside outwards and changes the caller's rectangle on the way. With neither
// extended style, a 60 by 20 rectangle shrinks to 1,1,59,19 for the inner ring and grows back to
// 0,0,60,20 for the outer one.
void CTqUiColorButton::DrawBorder(CRect& rect, bool risen) {
    CDC* dc = GetDC();
    if (!dc) return;
    const DWORD ex = GetExStyle();
    const bool modal = (ex & WS_EX_DLGMODALFRAME) != 0, edge = (ex & WS_EX_STATICEDGE) != 0;
    if (!modal && !edge) {
        rect.DeflateRect(1, 1);
    } else {
        // One pixel for the inner ring plus one for each style present, so 3 when both are set.
        const int in = 1 + (modal ? 1 : 0) + (edge ? 1 : 0);
        rect.left += in;
        rect.top += in;
    }
    // Light edges at the top left and dark ones at the bottom right look raised; swapping them
    // looks sunken.
    if (risen) {
        dc->Draw3dRect(&rect, m_crLight, m_crShadow);
        rect.InflateRect(1, 1);
        dc->Draw3dRect(&rect, m_crHighlight, m_crDarkShadow);
    } else {
        dc->Draw3dRect(&rect, m_crDarkShadow, m_crLight);
        rect.InflateRect(1, 1);
        dc->Draw3dRect(&rect, m_crShadow, m_crHighlight);
    }
    if (modal) {
        dc->Draw3dRect(&rect, m_crShadow, m_crFace);
        rect.left -= 1;
        rect.top -= 1;
        rect.right -= edge ? 2 : 1;
        rect.bottom -= edge ? 2 : 1;
        dc->Draw3dRect(&rect, m_crDarkShadow, m_crDarkShadow);
    }
    if (edge) {
        if (modal) {
            rect.InflateRect(1, 1);
        } else {
            rect.left -= 1;
            rect.top -= 1;
        }
        dc->Draw3dRect(&rect, m_crShadow, m_crHighlight);
    }
    ReleaseDC(dc);
}

void CTqUiColorButton::DrawRisenBorder(CRect& rect) {
    DrawBorder(rect, true);
}

void CTqUiColorButton::DrawSunkenBorder(CRect& rect) {
    DrawBorder(rect, false);
}

void CTqUiColorButton::DrawItem(LPDRAWITEMSTRUCT item) {
    if (!item) return;
    CRect client;
    GetClientRect(&client);
    // The border code alters the rectangle it gets, so it works on a copy and the layout below
    // still uses the true client area.
    CRect frame = client;
    DrawRisenBorder(frame);
    CDC& dc = *CDC::FromHandle(item->hDC);
    const bool enabled = IsWindowEnabled() != FALSE;
    if (!enabled) dc.SetTextColor(::GetSysColor(COLOR_GRAYTEXT));
    const int h = client.Height();
    // The swatch width follows the button height. At height 20 the swatch spans x 4 to 17 and y 4
    // to 15, and the text starts at x 19.
    const CRect swatch(client.left + 4, client.top + 4, client.left + h - 3, client.bottom - 5);
    CRect text(client.left + h - 1, client.top + 4, client.right - 5, client.bottom - 5);
    const bool logical = m_nColor == 256 || m_nColor == 0 || m_nColor == 257;
    // A logical colour has no index of its own to show, so its swatch is painted with index 255.
    const int swatchIndex = logical ? 255 : m_nColor;
    dc.DrawText(ColorText(), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (enabled) {
        dc.Draw3dRect(&swatch, RGB(0, 0, 0), RGB(0, 0, 0));
        CRect inside = swatch;
        // Shrinking by one pixel keeps the fill inside the black outline.
        inside.DeflateRect(1, 1);
        dc.FillSolidRect(&inside, zcedGetRGB(swatchIndex));
    } else {
        dc.Draw3dRect(&swatch, RGB(128, 128, 128), RGB(128, 128, 128));
    }
}

void CTqUiColorButton::OnClicked() {
    CAfxResourceScope resources(tqbase::moduleInstance());
    TqBsDlgSelectColor dialog(this);
    dialog.m_nAllowLogical = m_nAllowLogical;
    dialog.m_nAllowByEntity = m_nAllowByEntity;
    dialog.m_nColor = m_nColor;
    dialog.m_nUpper = 257;
    tqbsBeginModalState();
    const INT_PTR answer = dialog.DoModal();
    // The modal state ends before the answer is examined, so cancelling closes it as well.
    tqbsEndModalState();
    if (answer != IDOK) return;
    // The new value is stored before the message goes out, so an owner that calls GetColor in its
    // handler already gets it. SendMessage returns only after the owner has handled it.
    SetColor(dialog.m_nColor > 257 ? 256 : dialog.m_nColor);
    CWnd* owner = GetOwner() ? GetOwner() : GetParent();
    if (owner) owner->SendMessage(kColorChanged, static_cast<WPARAM>(m_nColor), 0);
}
