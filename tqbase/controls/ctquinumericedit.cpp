/*
 * Carries what the numeric edits share: the caption, the variable text, access to the window text
 * and the refusal of an entry. A derived DisplayText builds its text and hands it to ShowText,
 * which writes it and clears the modified flag.
 */
#include "tqbase/ctquinumericedit.h"

#include "../internal/tqbsmessagebox.h"
#include "../internal/tquinumbertext.h"

IMPLEMENT_DYNAMIC(CTqUiNumericEdit, CZcUiEdit)

CTqUiNumericEdit::CTqUiNumericEdit() : m_strVarText(L"*VAR*") {}

void CTqUiNumericEdit::SetVarEnabled(int enabled) {
    m_bVarEnabled = enabled;
    DisplayText();
}

void CTqUiNumericEdit::DisplayError(CString& message) {
    tqbsMessageBox(message, 0x30);
}

CString CTqUiNumericEdit::GetToolTip() {
    return CString();
}

int CTqUiNumericEdit::ValidateValue() {
    return 1;
}

void CTqUiNumericEdit::DisplayText() {
    if (m_hWnd) SetModify(FALSE);
}

void CTqUiNumericEdit::SetCaption(const CString& caption) {
    m_strCaption = caption;
    if (m_strCaption.IsEmpty()) return;
    if (m_strCaption[0] != L'"') m_strCaption = CString(L"\"") + m_strCaption;
    if (m_strCaption[m_strCaption.GetLength() - 1] != L'"') m_strCaption += L"\"";
}

void CTqUiNumericEdit::ShowText(const CString& text) {
    if (m_hWnd) SetWindowText(text);
    // Qualified so that the call is not virtual: the derived DisplayText would call ShowText again
    // without end.
    CTqUiNumericEdit::DisplayText();
}

CString CTqUiNumericEdit::ReadText() const {
    CString text;
    if (m_hWnd) GetWindowText(text);
    return text;
}

void CTqUiNumericEdit::Refuse(CString message) {
    // The message box takes the focus, so it comes before the focus is given back below.
    DisplayError(message);
    DisplayText();
    if (!m_hWnd) return;
    SetFocus();
    SendMessage(EM_SETSEL, 0, -1);
    SendMessage(EM_SCROLLCARET);
}

namespace tqbase {

CString fixedText(double value, int decimals) {
    if (decimals < 0) decimals = 0;
    CString format;
    // The doubled percent sign yields one: 4 decimals give "%.4f".
    format.Format(L"%%.%df", decimals);
    CString text;
    text.Format(format, value);
    return text;
}

CString significantText(double value) {
    CString text = fixedText(value, 15);
    // 10 goes from "10.000000000000000" to "10." and then "10"; the point keeps the first trim off
    // the integer's own zero.
    text.TrimRight(L'0');
    text.TrimRight(L'.');
    return text;
}

}  // namespace tqbase
