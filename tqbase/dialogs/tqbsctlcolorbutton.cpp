/*
 * Paints a button from a colour index and a cached set of system colours. SetColor stores the
 * index and forces a repaint, which reaches DrawItem; that draws the frame first and then the
 * label, fill or cross. The cache is filled in the constructor and again when the system colours
 * change, so the painting code depends on ReadSystemColors having run.
 */
#include "tqbase/tqbsctlcolorbutton.h"

#include "afx/cdc.h"
#include "afx/winredraw.h"
#include "wincore/sysmetrics.h"
#include "zrx/cm/zcmentitycolor.h"

BEGIN_MESSAGE_MAP(TqBsCtlColorButton, CButton){WM_SYSCOLORCHANGE, 0, 0, 0,
                                               AFX_WM_THUNK(self->OnSysColorChange())},
    END_MESSAGE_MAP()

        TqBsCtlColorButton::TqBsCtlColorButton() {
    ReadSystemColors();
}

void TqBsCtlColorButton::ReadSystemColors() {
    m_crHighlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    m_crLight = ::GetSysColor(COLOR_3DLIGHT);
    m_crDarkShadow = ::GetSysColor(COLOR_3DDKSHADOW);
    m_crShadow = ::GetSysColor(COLOR_BTNSHADOW);
    m_crFace = ::GetSysColor(COLOR_BTNFACE);
}

void TqBsCtlColorButton::OnSysColorChange() {
    Default();
    ReadSystemColors();
}

void TqBsCtlColorButton::SetColor(int color) {
    m_nColor = color;
    if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Builds the frame from nested one-pixel rectangles, inner ring first. Without either extended
// style, a borderless 40 by 20 button gets a ring of 38 by 18 and then one of 40 by 20. The
// extended styles add further rings outside these.
void TqBsCtlColorButton::DrawSunkenFrame() {
    if (!GetSafeHwnd()) return;
    CWindowDC dc(this);
    CRect rect;
    GetWindowRect(&rect);
    ScreenToClient(&rect);
    const DWORD ex = GetExStyle();
    const bool modal = (ex & WS_EX_DLGMODALFRAME) != 0, edge = (ex & WS_EX_STATICEDGE) != 0;
    if (!modal && !edge) {
        rect.DeflateRect(1, 1);
    } else {
        // The starting inset grows by one for each style present, so both together give 3.
        const int in = 1 + (modal ? 1 : 0) + (edge ? 1 : 0);
        rect.left += in;
        rect.top += in;
    }
    dc.Draw3dRect(&rect, m_crDarkShadow, m_crLight);
    rect.InflateRect(1, 1);
    dc.Draw3dRect(&rect, m_crShadow, m_crHighlight);
    if (modal) {
        dc.Draw3dRect(&rect, m_crShadow, m_crFace);
        rect.left -= 1;
        rect.top -= 1;
        rect.right -= edge ? 2 : 1;
        rect.bottom -= edge ? 2 : 1;
        dc.Draw3dRect(&rect, m_crDarkShadow, m_crDarkShadow);
    }
    if (edge) {
        if (modal) {
            rect.InflateRect(1, 1);
        } else {
            rect.left -= 1;
            rect.top -= 1;
        }
        dc.Draw3dRect(&rect, m_crShadow, m_crHighlight);
    }
}

void TqBsCtlColorButton::DrawItem(LPDRAWITEMSTRUCT item) {
    if (!item) return;
    DrawSunkenFrame();
    CDC& dc = *CDC::FromHandle(item->hDC);
    CRect rect;
    GetClientRect(&rect);
    // Keeps the fill off the two rings of the frame drawn just before.
    rect.DeflateRect(2, 2);
    dc.FillSolidRect(&rect, m_crFace);
    // A disabled button shows the plain face without any colour.
    if (!IsWindowEnabled()) return;
    // 256, 0 and 257 have labels and must be sorted out before the palette range: 0 gives BB, 5 is
    // filled with its palette colour, and 300 or -1 gets the cross.
    const wchar_t* label = m_nColor == 256   ? L"BL"
                           : m_nColor == 0   ? L"BB"
                           : m_nColor == 257 ? L"BE"
                                             : nullptr;
    if (label) {
        const COLORREF old = dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
        const int mode = dc.SetBkMode(TRANSPARENT);
        dc.DrawText(label, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        dc.SetBkMode(mode);
        dc.SetTextColor(old);
    } else if (m_nColor >= 1 && m_nColor <= 255) {
        dc.FillSolidRect(&rect, zcedGetRGB(m_nColor));
    } else {
        dc.MoveTo(rect.left, rect.top);
        dc.LineTo(rect.right, rect.bottom);
        dc.MoveTo(rect.right, rect.top);
        dc.LineTo(rect.left, rect.bottom);
    }
}
