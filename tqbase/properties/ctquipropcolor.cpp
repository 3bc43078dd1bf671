/*
 * A colour cell that holds its colour twice: m_color is the host's colour with its names, and
 * m_crColor is the RGB used for painting. Each path that sets a colour must update both. The
 * dialog ends in SetColor, which calls Changed to repaint and refresh an open editor; typed text
 * is parsed in OnUpdateValue. OnEdit places the editor between the swatch and the button.
 */
#include "tqbase/ctquipropcolor.h"

#include <algorithm>

#include "tqbase/ctquipropinplaceedit.h"
#include "tqbase/ctquipropmanager.h"
#include "tqbase/tqbslayerslistctrl.h"
#include "zrx/cm/zcmentitycolor.h"
#include "zrx/ui/zcuicolordialog.h"

IMPLEMENT_DYNAMIC(CTqUiPropColor, CTqUiProp)

namespace {
constexpr UINT kColorEditorId = 3;

CString propColorWindowText(CWnd* wnd) {
    CString text;
    wnd->GetWindowText(text);
    return text;
}
}  // namespace

CTqUiPropColor::CTqUiPropColor(const CString& name, const ZcCmColor& color, int allowMetaColor,
                               const wchar_t* description, DWORD data)
    : CTqUiProp(name, _variant_t(static_cast<long>(AcadToRGB(color))), description, data),
      m_bAllowMetaColor(allowMetaColor),
      m_crColor(AcadToRGB(color)),
      m_color(color) {
    m_nButtonKind = 2;
}

CTqUiPropColor::CTqUiPropColor(const CString& name, const DWORD& rgb, int allowMetaColor,
                               const wchar_t* description, DWORD data)
    : CTqUiProp(name, _variant_t(static_cast<long>(rgb)), description, data),
      m_bAllowMetaColor(allowMetaColor),
      m_crColor(rgb) {
    m_color.setRGB(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
    m_nButtonKind = 2;
}

CTqUiProp* CTqUiPropColor::GetCopy() {
    auto* copy =
        new CTqUiPropColor(m_strName, m_color, m_bAllowMetaColor, m_strDescription, m_dwData);
    SetCopy(copy);
    return copy;
}

// Follows the first cell down until a row has no cells or its first cell is not a colour row. A
// row without cells returns itself.
CTqUiPropColor* CTqUiPropColor::Innermost() {
    CTqUiPropColor* row = this;
    while (row->GetSubValuesCount() > 0)
        if (auto* first = dynamic_cast<CTqUiPropColor*>(row->GetSubValue(0)))
            row = first;
        else
            break;
    return row;
}

// Read through the first cell, so a row with several columns answers for its first one. SetColor
// writes to this object alone.
COLORREF CTqUiPropColor::GetColor(int) {
    return Innermost()->m_crColor;
}

ZcCmColor CTqUiPropColor::GetAcadColor() {
    return Innermost()->m_color;
}

DWORD CTqUiPropColor::AcadToRGB(ZcCmColor color) {
    // Tested first because neither kind has a colour of its own.
    if (color.isByLayer() || color.isByBlock()) return RGB(255, 255, 255);
    if (color.isByACI()) return zcedGetRGB(color.colorIndex());
    return RGB(color.red(), color.green(), color.blue());
}

void CTqUiPropColor::Changed() {
    // Must be cleared before the editor is refilled, or FormatProperty would return the varies
    // text.
    m_bVaries = 0;
    if (m_pOwner && m_pOwner->GetSafeHwnd()) {
        CRect r = m_rcRow;
        r.DeflateRect(0, 1);
        m_pOwner->InvalidateRect(&r);
    }
    if (m_pEdit && m_pEdit->GetSafeHwnd()) m_pEdit->SetWindowText(FormatProperty());
}

void CTqUiPropColor::SetColor(DWORD rgb) {
    m_crColor = rgb;
    // Starting from a fresh colour drops the names of the old one. RGB(255, 128, 0) is then named
    // "255,128,0".
    m_color = ZcCmColor();
    m_color.setRGB(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
    CString name;
    name.Format(L"%i,%i,%i", GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
    m_color.setNames(name);
    Changed();
}

void CTqUiPropColor::SetColor(ZcCmColor color) {
    m_color = color;
    m_crColor = AcadToRGB(color);
    Changed();
}

CString CTqUiPropColor::FormatProperty() {
    if (m_bVaries) return CTqUiPropManager::GetVariesItemText();
    // A colour book entry needs both names and is shown as "book|name".
    if (m_color.hasBookName() && m_color.hasColorName()) {
        CString text;
        text.Format(L"%s|%s", m_color.bookName(), m_color.colorName());
        return text;
    }
    return CString(m_color.colorNameForDisplay());
}

BOOL CTqUiPropColor::OnUpdateValue() {
    const CString text =
        m_pEdit && m_pEdit->GetSafeHwnd() ? propColorWindowText(m_pEdit) : CString();
    // An empty or unchanged text leaves the colour alone, and so does an untouched varies text.
    if (text.IsEmpty() || text == FormatProperty()) return TRUE;
    const COLORREF before = m_crColor;
    m_color = tqbsStringToColor(text);
    m_crColor = AcadToRGB(m_color);
    m_bVaries = 0;
    // The notification depends on the RGB value, not on the names or the kind of the colour.
    if (m_crColor != before && m_pOwner) m_pOwner->OnPropertyChanged(this);
    return TRUE;
}

void CTqUiPropColor::OnDrawValue(CDC* pDC, CRect rect) {
    if (m_bVaries) {
        CTqUiProp::OnDrawValue(pDC, rect);
        return;
    }
    const int h = rect.Height();
    CRect text = rect;
    text.left += h;
    // The base call fills the whole cell, so it must run before the swatch is painted. For a rect
    // starting at x = 100 with a height of 18, the text area starts at 118 and the swatch spans
    // 104 to 120.
    CTqUiProp::OnDrawValue(pDC, text);
    CRect swatch(rect.left + 3, rect.top, rect.left + 3 + h, rect.bottom);
    swatch.DeflateRect(1, 1);
    swatch.top += 1;
    if (swatch.Width() >= rect.Width()) return;
    pDC->FillSolidRect(&swatch, m_crColor);
    pDC->Draw3dRect(&swatch, RGB(0, 0, 0), RGB(0, 0, 0));
}

void CTqUiPropColor::OnClickButton(CPoint) {
    CTqUiPropManager* grid = m_pOwner;
    if (!grid) return;
    m_bButtonPressed = 1;
    ::ReleaseCapture();
    grid->Invalidate();
    // The dialog works on a copy, so cancelling leaves m_color as it was.
    ZcCmColor chosen = m_color;
    ZcCmColor layerColor;
    layerColor.setRGB(GetRValue(m_crColor), GetGValue(m_crColor), GetBValue(m_crColor));
    const bool ok =
        zcedSetColorDialogTrueColor(chosen, m_bAllowMetaColor != 0, layerColor,
                                    kZcColorIndexTab | kZcTrueColorTab | kZcColorBookTab);
    m_bButtonPressed = 0;
    if (ok)
        SetColor(chosen);
    else
        Invalidate();
}

BOOL CTqUiPropColor::OnEdit(POINT*) {
    CTqUiPropManager* grid = m_pOwner;
    if (!grid || !grid->GetSafeHwnd() || !m_bAllowEdit) return TRUE;
    m_pEdit = nullptr;
    const CRect list = grid->GetListRect();
    const int cell = m_rcRow.Height();
    CRect edit = m_rcRow;
    // Typing starts right of the swatch.
    edit.left += m_bVaries ? 5 : cell + 5;
    // The button is a square at the right end of the cell. A cell from 100 to 300 with a height of
    // 20 gets its button at 280 to 300 and, inside the list, an editor from 124 to 280.
    m_rcButton = m_rcRow;
    m_rcButton.left = m_rcButton.right - cell;
    m_rcButton.top += 1;
    edit.right = std::min<int>(m_rcButton.left, list.right);
    edit.top += 2;
    edit.left = std::max<int>(list.left, edit.left) - 1;
    auto* editor = new CTqUiPropInplaceEdit;
    DWORD style = WS_CHILD | WS_VISIBLE | ES_NOHIDESEL | ES_AUTOHSCROLL;
    // A disabled row still gets an editor, but a read-only one.
    if (!m_bEnabled) style |= ES_READONLY;
    // If no window was created, the object is deleted here and m_pEdit stays null.
    if (!editor->Create(style, edit, grid, kColorEditorId)) {
        delete editor;
        return TRUE;
    }
    editor->SetRow(this);
    m_pEdit = editor;
    editor->SetWindowText(FormatProperty());
    grid->SetWndFont(editor, m_fontEdit);
    editor->SetFocus();
    m_bInPlaceEditing = 1;
    return TRUE;
}
