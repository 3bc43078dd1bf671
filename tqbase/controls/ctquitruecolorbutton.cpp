/*
 * Keeps one colour and shows it in step as window text, as a drawn swatch with a label, and as the
 * string that SetColorString reads and GetColorString writes. While m_nVarValue is set it
 * overrides the colour's name in all three texts, and m_color keeps its value underneath. The
 * setters change the state without telling the owner; a new choice in the colour dialog clears the
 * flag and sends kColorChanged.
 */
#include "tqbase/ctquitruecolorbutton.h"

#include <cwchar>

#include "afx/cdc.h"
#include "afx/winredraw.h"
#include "wincore/sysmetrics.h"
#include "wincore/textcase.h"
#include "zrx/cm/zcmentitycolor.h"
#include "zrx/ui/zcuicolordialog.h"

IMPLEMENT_DYNAMIC(CTqUiTrueColorButton, CTqUiBitmapButton)

BEGIN_MESSAGE_MAP(CTqUiTrueColorButton, CTqUiBitmapButton)
ON_WM_SHOWWINDOW()
ON_CONTROL_REFLECT(BN_CLICKED, &CTqUiTrueColorButton::OnBnClicked)
END_MESSAGE_MAP()

CTqUiTrueColorButton::CTqUiTrueColorButton() {
    m_color.setColorIndex(256);
}

CTqUiTrueColorButton::~CTqUiTrueColorButton() = default;

void CTqUiTrueColorButton::UpdateText() {
    // Before the window exists the text is skipped; OnShowWindow calls this again and catches up.
    if (GetSafeHwnd())
        SetWindowText(m_nVarValue ? CString(kVaries) : CString(m_color.colorNameForDisplay()));
}

void CTqUiTrueColorButton::Repaint() {
    if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CTqUiTrueColorButton::SetColorIndex(int index) {
    // 257 passes the range test because it is an alias for by block, whose real index is 0. So 300
    // becomes 256, 257 becomes 0 and 7 stays 7.
    if (index < 0 || index > 257) index = 256;
    if (index == 257) index = 0;
    m_color.setColorIndex(static_cast<std::int16_t>(index));
    UpdateText();
    Repaint();
}

void CTqUiTrueColorButton::SetTrueColor(const ZcCmColor& color) {
    m_color = color;
    UpdateText();
    Repaint();
}

void CTqUiTrueColorButton::SetAllowMetaColor(int allow) {
    m_nAllowMetaColor = allow;
    if (!allow && (m_color.isByBlock() || m_color.isByLayer())) {
        m_color.setColorIndex(1);
        UpdateText();
    }
}

void CTqUiTrueColorButton::SetVarValue(int varies) {
    m_nVarValue = varies;
    UpdateText();
}

void CTqUiTrueColorButton::SetColorString(const CString& input) {
    std::wstring text = input.str();
    // A name's place in this table is its colour index, except the last: a match at 1 gives "1", a
    // match at 8 gives "256". The number then goes through the same parsing as typed text.
    const ZCHAR* names[9] = {};
    if (zccmGetLocalizedColorNames(names))
        for (int i = 0; i < 9; ++i)
            if (names[i] && wc::compareNoCase(text, names[i]) == 0) {
                text = i == 8 ? L"256" : std::to_wstring(i);
                break;
            }
    if (wc::compareNoCase(text, kVaries) == 0) {
        // Only the flag changes, so the colour held before is still there when the flag is
        // cleared.
        m_nVarValue = 1;
        UpdateText();
        return;
    }
    ZcCmColor color;
    // The alias is tested before the index parser, to give the same result as SetColorIndex.
    if (std::wcstol(text.c_str(), nullptr, 10) == 257) {
        color.setColorIndex(0);
    } else if (!zccmGetColorFromACIName(color, text.c_str()) &&
               !zccmGetColorFromRGBName(color, text.c_str())) {
        // The book form is tried only after the index and RGB forms have failed. The text splits
        // at the first bar, so "A|B" gives book "A" and colour "B".
        const std::size_t bar = text.find(L'|');
        ZcCmColor book;
        if (bar != std::wstring::npos &&
            zccmGetColorFromColorBookName(book, text.substr(0, bar).c_str(),
                                          text.substr(bar + 1).c_str())) {
            m_color = book;
            UpdateText();
            if (GetSafeHwnd()) Invalidate();
            return;
        }
        // Starts from a fresh colour, so nothing a failed parse may have left behind survives.
        color = ZcCmColor();
        color.setColorIndex(256);
    }
    m_color = color;
    UpdateText();
    if (GetSafeHwnd()) Invalidate();
}

CString CTqUiTrueColorButton::GetColorString() const {
    if (m_nVarValue) return kVaries;
    // Both names are required, since SetColorString needs both sides of the bar to find the colour
    // again.
    if (m_color.hasBookName() && m_color.hasColorName())
        return CString(std::wstring(m_color.bookName()) + L"|" + m_color.colorName());
    return CString(m_color.colorNameForDisplay());
}

void CTqUiTrueColorButton::OnShowWindow(BOOL, UINT) {
    Default();
    UpdateText();
}

void CTqUiTrueColorButton::DrawItem(LPDRAWITEMSTRUCT item) {
    if (!item) return;
    // The base class paints the button first; the swatch and label go on top of it.
    CTqUiBitmapButton::DrawItem(item);
    CDC& dc = *CDC::FromHandle(item->hDC);
    CRect r;
    GetClientRect(&r);
    r.DeflateRect(3, 3);
    // The swatch takes its width from the height. A 100 by 24 client shrinks to (3,3)-(97,21),
    // giving a swatch of (5,5)-(21,19) and a text area of (23,5)-(95,19).
    const CRect swatch(r.left + 2, r.top + 2, r.left + r.bottom - r.top, r.bottom - 2);
    CRect text(r.left + r.bottom - r.top + 2, r.top + 2, r.right - 2, r.bottom - 2);
    const bool enabled = IsWindowEnabled() != FALSE;
    const COLORREF oldText =
        dc.SetTextColor(enabled ? ::GetSysColor(COLOR_BTNTEXT) : ::GetSysColor(COLOR_GRAYTEXT));
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const CString label = m_nVarValue ? CString(kVaries) : CString(m_color.colorNameForDisplay());
    dc.DrawText(label, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    // The device context belongs to the caller, so its mode and text colour are put back.
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldText);
    if (enabled) {
        dc.Draw3dRect(&swatch, RGB(0, 0, 0), RGB(0, 0, 0));
        CRect inside = swatch;
        inside.DeflateRect(1, 1);
        // An indexed colour has its RGB looked up, while other colours supply their own
        // components. A disabled button gets just a grey frame.
        dc.FillSolidRect(&inside, m_color.isByACI()
                                      ? zcedGetRGB(m_color.colorIndex())
                                      : RGB(m_color.red(), m_color.green(), m_color.blue()));
    } else {
        dc.Draw3dRect(&swatch, RGB(128, 128, 128), RGB(128, 128, 128));
    }
}

void CTqUiTrueColorButton::OnBnClicked() {
    // The dialog works on a copy, so cancelling leaves the held colour alone.
    ZcCmColor chosen = m_color;
    if (!zcedSetColorDialogTrueColor(chosen, m_nAllowMetaColor != 0, ZcCmColor(),
                                     kZcColorIndexTab | kZcTrueColorTab | kZcColorBookTab))
        return;
    if (chosen == m_color) return;
    m_color = chosen;
    // Cleared before the owner is told, so a handler calling GetColorString gets the new colour
    // and not the varies text.
    m_nVarValue = 0;
    if (GetSafeHwnd()) SetWindowText(CString(m_color.colorNameForDisplay()));
    Invalidate();
    CWnd* owner = GetOwner() ? GetOwner() : GetParent();
    if (owner) owner->SendMessage(kColorChanged, reinterpret_cast<WPARAM>(this), 0);
}
