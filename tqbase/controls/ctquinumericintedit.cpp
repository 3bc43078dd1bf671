/*
 * Holds an integer and converts it between the stored value and the edit's text. SetValue and
 * ValidateValue pass new values through Absolute, whereas Set stores its value as given.
 * DisplayText and GetToolTip show the variable text in place of the unset value while the variable
 * mode is on.
 */
#include "tqbase/ctquinumericintedit.h"

#include "tqbase/tqbsfunctions.h"
#include "wincore/crt.h"

IMPLEMENT_DYNAMIC(CTqUiNumericIntEdit, CTqUiNumericEdit)

CTqUiNumericIntEdit::CTqUiNumericIntEdit() {
    SetStyleMask(kZcUiEditNumeric);
}

// In absolute mode -7 gives 7; otherwise it stays -7. With the mode on, the result is never
// negative and so cannot coincide with kUnsetInt.
int CTqUiNumericIntEdit::Absolute(int value) const {
    if (!m_bShowAbs || value >= 0) return value;
    // The smallest integer has no positive counterpart: the largest stands in.
    return value == INT_MIN ? INT_MAX : -value;
}

void CTqUiNumericIntEdit::Set(int value, CString caption, int lower, int upper) {
    m_nValue = value;
    SetCaption(caption);
    if (lower != upper) SetRange(lower, upper);
    DisplayText();
}

void CTqUiNumericIntEdit::SetValue(int value) {
    // Must come before the range test, which would reject the smallest integer for a range such as
    // 0 to 100.
    if (m_bVarEnabled && value == kUnsetInt) {
        m_nValue = value;
        DisplayText();
        return;
    }
    // The sign still counts here: with a range of 0 to 10, -5 is ignored even in absolute mode.
    if (m_dMinValue != m_dMaxValue && (value < m_dMinValue || value > m_dMaxValue)) return;
    m_nValue = Absolute(value);
    DisplayText();
}

void CTqUiNumericIntEdit::DisplayText() {
    CString text;
    if (m_bVarEnabled && m_nValue == kUnsetInt)
        text = m_strVarText;
    else
        text.Format(L"%d", m_nValue);
    ShowText(text);
}

CString CTqUiNumericIntEdit::GetToolTip() {
    if (m_bVarEnabled && m_nValue == kUnsetInt) return m_strVarText;
    CString text;
    text.Format(L"%d", m_nValue);
    return text;
}

int CTqUiNumericIntEdit::ValidateValue() {
    CString text = ReadText();
    if (m_bVarEnabled && text.CompareNoCase(m_strVarText) == 0) {
        m_nValue = kUnsetInt;
        DisplayText();
        return 1;
    }
    const bool modified = m_hWnd && GetModify();
    CString message;
    switch (ValidateData(text)) {
        case kZcUiErrorNone:
            if (modified) {
                m_nValue = Absolute(_wtoi(text));
                DisplayText();
            }
            return 1;
        case kZcUiErrorNotNumber:
        case kZcUiErrorTrailing:
            message = m_strCaption.IsEmpty() ? tqbsLoadString(1036)
                                             : tqbsFormatString(1006, m_strCaption);
            break;
        case kZcUiErrorRange: {
            // The bounds are held as doubles; the casts drop a fraction, so 2.7 is reported as 2.
            const int lower = static_cast<int>(m_dMinValue), upper = static_cast<int>(m_dMaxValue);
            message = m_strCaption.IsEmpty() ? tqbsFormatString(1037, lower, upper)
                                             : tqbsFormatString(1007, m_strCaption, lower, upper);
            break;
        }
        default:
            break;
    }
    Refuse(message);
    return 0;
}

int CTqUiNumericIntEdit::IsValueValid() {
    CString text = ReadText();
    if (ValidateData(text) != kZcUiErrorNone) return 0;
    // The flag stays set, so a later ValidateValue reads the text again and applies Absolute to
    // it.
    if (m_hWnd && GetModify()) m_nValue = _wtoi(text);
    return 1;
}
