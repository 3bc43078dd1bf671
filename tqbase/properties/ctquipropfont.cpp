/*
 * Lets the user pick a font for a grid row: the button handler runs the font dialog on the stored
 * LOGFONTW, then copies the chosen face name into the row's value and into an open edit. The face
 * name is the row's text, while height, weight and the other attributes live only in the stored
 * structure. A click on a row without an owner grid does nothing.
 */
#include "tqbase/ctquipropfont.h"

#include <cwchar>

#include "afx/afxmessagebox.h"
#include "afx/cfontdialog.h"
#include "tqbase/ctquipropmanager.h"

IMPLEMENT_DYNAMIC(CTqUiPropFont, CTqUiProp)

CTqUiPropFont::CTqUiPropFont(const CString& name, LOGFONTW& font, DWORD flags,
                             const wchar_t* description, DWORD data)
    : CTqUiProp(name, _variant_t(font.lfFaceName), description, data),
      m_lf(font),
      m_dwFlags(flags) {
    m_nButtonKind = 2;
    m_bAllowEdit = 0;
}

CTqUiProp* CTqUiPropFont::GetCopy() {
    auto* copy = new CTqUiPropFont(m_strName, m_lf, m_dwFlags, m_strDescription, m_dwData);
    SetCopy(copy);
    return copy;
}

bool CTqUiPropFont::CompareFonts(const LOGFONTW* a, const LOGFONTW* b) {
    if (!a || !b) return false;
    return a->lfHeight == b->lfHeight && a->lfWidth == b->lfWidth &&
           a->lfEscapement == b->lfEscapement && a->lfOrientation == b->lfOrientation &&
           a->lfWeight == b->lfWeight && a->lfItalic == b->lfItalic &&
           a->lfUnderline == b->lfUnderline && a->lfStrikeOut == b->lfStrikeOut &&
           a->lfCharSet == b->lfCharSet && a->lfOutPrecision == b->lfOutPrecision &&
           a->lfClipPrecision == b->lfClipPrecision && a->lfQuality == b->lfQuality &&
           a->lfPitchAndFamily == b->lfPitchAndFamily &&
           std::wcscmp(a->lfFaceName, b->lfFaceName) == 0;
}

// A change of height alone, say from -13 to -16, leaves the face name as it was, so the handler
// itself has to call OnPropertyChanged for it.
void CTqUiPropFont::OnClickButton(CPoint) {
    CTqUiPropManager* grid = m_pOwner;
    if (!grid) return;
    m_bButtonPressed = 1;
    grid->Invalidate();
    // Kept because the dialog is given m_lf itself; without this copy nothing would be left to
    // compare the result with.
    const LOGFONTW before = m_lf;
    CFontDialog dialog(&m_lf, m_dwFlags, nullptr, grid);
    if (dialog.DoModal() == IDOK) {
        dialog.GetCurrentFont(&m_lf);
        if (m_pEdit && m_pEdit->GetSafeHwnd()) m_pEdit->SetWindowText(m_lf.lfFaceName);
        m_varValue = _variant_t(m_lf.lfFaceName);
        m_bVaries = 0;
        // A new face changes the text, which the grid reports itself.
        if (std::wcscmp(before.lfFaceName, m_lf.lfFaceName) == 0 && !CompareFonts(&before, &m_lf))
            grid->OnPropertyChanged(this);
    }
    // The focus goes back to the row's edit if that still has a window, otherwise to the grid.
    if (m_pEdit && m_pEdit->GetSafeHwnd())
        m_pEdit->SetFocus();
    else
        grid->SetFocus();
    m_bButtonPressed = 0;
    Invalidate();
}
