/*
 * Holds an angle as a double and shows it with a fixed number of decimals. Set and SetValue write
 * the value from the program, while ValidateValue reads the window text back and either accepts it
 * or refuses it, which shows the held value again. Showing the value clears the modified flag, and
 * ValidateValue relies on that flag to tell typed text from shown text.
 */
#include "tqbase/ctquinumericangedit.h"

#include "../internal/tquinumbertext.h"
#include "tqbase/tqbsfunctions.h"
#include "wincore/crt.h"

IMPLEMENT_DYNAMIC(CTqUiNumericAngEdit, CTqUiNumericEdit)

CTqUiNumericAngEdit::CTqUiNumericAngEdit() {
    SetStyleMask(kZcUiEditAngle);
}

CString CTqUiNumericAngEdit::DoubleToStr(double value, int precision) const {
    return tqbase::fixedText(value, precision);
}

void CTqUiNumericAngEdit::Set(double value, CString caption, int precision, double lower,
                              double upper) {
    m_dValue = value;
    SetCaption(caption);
    m_nPrecision = precision;
    // Equal bounds leave an earlier range in force. The value above is stored without a check
    // against either.
    if (lower != upper) SetRange(lower, upper);
    DisplayText();
}

void CTqUiNumericAngEdit::SetValue(double value) {
    // The unset value is taken before the range test: with a range of 0 to 360, -1e20 would be
    // turned away there.
    if (m_bVarEnabled && value == kUnsetValue) {
        m_dValue = value;
        DisplayText();
        return;
    }
    if (m_dMinValue != m_dMaxValue && (value < m_dMinValue || value > m_dMaxValue)) return;
    m_dValue = value;
    DisplayText();
}

void CTqUiNumericAngEdit::DisplayText() {
    ShowText(m_bVarEnabled && m_dValue == kUnsetValue ? m_strVarText
                                                      : DoubleToStr(m_dValue, m_nPrecision));
}

CString CTqUiNumericAngEdit::GetToolTip() {
    if (m_bVarEnabled && m_dValue == kUnsetValue) return m_strVarText;
    CString text;
    text.Format(L"%.8f", m_dValue);
    return text;
}

int CTqUiNumericAngEdit::ValidateValue() {
    CString text = ReadText();
    if (m_bVarEnabled && text.CompareNoCase(m_strVarText) == 0) {
        m_dValue = kUnsetValue;
        DisplayText();
        return 1;
    }
    ConvertData(text);
    // Read now, because DisplayText and Refuse both clear the flag.
    const bool modified = m_hWnd && GetModify();
    ZCUI_ERROR_CODE code = kZcUiErrorNone;
    if (IsStyleMaskSet(kZcUiEditAngleRangeRadians)) {
        // The bounds are compared with the number as typed; without a range
        // (equal bounds) there is nothing to compare with.
        const double typed = _wtof(text);
        if (m_dMinValue != m_dMaxValue && (typed < m_dMinValue || typed > m_dMaxValue)) {
            code = kZcUiErrorRange;
        } else {
            // The bit is off for this one call and set again right after it; the other style bits
            // stay as they are.
            SetStyleMask(GetStyleMask() & ~kZcUiEditAngleRangeRadians);
            code = ValidateData(text);
            SetStyleMask(GetStyleMask() | kZcUiEditAngleRangeRadians);
        }
    } else {
        code = ValidateData(text);
    }
    CString message;
    switch (code) {
        case kZcUiErrorNone:
            // Unmodified text keeps the stored double: 0.123456 shown as "0.1235" stays 0.123456
            // and is not cut to what is on screen.
            if (modified) {
                m_dValue = _wtof(text);
                DisplayText();
            }
            return 1;
        case kZcUiErrorNotNumber:
        case kZcUiErrorTrailing:
        case kZcUiErrorNotAngle:
            message = m_strCaption.IsEmpty() ? tqbsLoadString(1036)
                                             : tqbsFormatString(1006, m_strCaption);
            break;
        case kZcUiErrorRange: {
            // Set can store a value outside the range; left as it was shown, it passes.
            if (!modified && text == DoubleToStr(m_dValue, m_nPrecision)) return 1;
            const CString lower = DoubleToStr(m_dMinValue, m_nPrecision);
            const CString upper = DoubleToStr(m_dMaxValue, m_nPrecision);
            message = m_strCaption.IsEmpty() ? tqbsFormatString(1035, lower, upper)
                                             : tqbsFormatString(1005, m_strCaption, lower, upper);
            break;
        }
        default:
            break;
    }
    Refuse(message);
    return 0;
}
