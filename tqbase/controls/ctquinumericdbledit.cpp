/*
 * Holds a real number and converts it between the stored double and the edit's text. New values
 * from SetValue and from typing go through TakeIn, which applies the absolute and rounding modes,
 * while Set stores its value with rounding alone. ValidateValue accepts or refuses the text with a
 * message, and IsValueValid gives a quiet answer. Both use the modified flag, which DisplayText
 * clears, to decide whether the text replaces the value.
 */
#include "tqbase/ctquinumericdbledit.h"

#include <cmath>

#include "../internal/tquinumbertext.h"
#include "tqbase/tqbsfunctions.h"
#include "wincore/crt.h"

IMPLEMENT_DYNAMIC(CTqUiNumericDblEdit, CTqUiNumericEdit)

CTqUiNumericDblEdit::CTqUiNumericDblEdit() {
    SetStyleMask(kZcUiEditNumeric);
}

CString CTqUiNumericDblEdit::DoubleToStr(double value, int precision) const {
    return tqbase::fixedText(value, precision);
}

CString CTqUiNumericDblEdit::SignificantDoubleToStr(double value) const {
    return tqbase::significantText(value);
}

double CTqUiNumericDblEdit::TakeIn(double value) const {
    // The sign goes first, then the value is rounded by way of its text: with both modes on and 2
    // decimals, -3.14159 becomes 3.14159, then "3.14", then 3.14.
    if (m_bShowAbs) value = std::fabs(value);
    if (m_bRound) value = _wtof(DoubleToStr(value, m_nRoundPrecision));
    return value;
}

void CTqUiNumericDblEdit::Set(double value, CString caption, int precision, double lower,
                              double upper, int round, int roundPrecision) {
    m_dValue = value;
    SetCaption(caption);
    m_nPrecision = precision;
    m_bRound = round;
    m_nRoundPrecision = roundPrecision;
    // Equal bounds mean that no new range was given, so the one set earlier stays.
    if (lower != upper) SetRange(lower, upper);
    if (m_bRound) m_dValue = _wtof(DoubleToStr(m_dValue, m_nRoundPrecision));
    DisplayText();
}

void CTqUiNumericDblEdit::SetValue(double value) {
    if (m_bVarEnabled && value == kUnsetValue) {
        m_dValue = value;
        DisplayText();
        return;
    }
    // The range is tested on the value as passed, before TakeIn: with a range of 0 to 10, -5 is
    // ignored even in absolute mode.
    if (m_dMinValue != m_dMaxValue && (value < m_dMinValue || value > m_dMaxValue)) return;
    m_dValue = TakeIn(value);
    DisplayText();
}

void CTqUiNumericDblEdit::SetShowPlus(int show) {
    m_bShowPlus = show;
    DisplayText();
}

void CTqUiNumericDblEdit::SetShowAbs(int show) {
    // The stored value is not converted here; the mode acts when the next value is taken in.
    m_bShowAbs = show;
    DisplayText();
}

void CTqUiNumericDblEdit::DisplayText() {
    CString text;
    if (m_bVarEnabled && m_dValue == kUnsetValue) {
        text = m_strVarText;
    } else {
        text = DoubleToStr(m_dValue, m_nPrecision);
        // The sign of the stored value decides, not its text: with 4 decimals, 0.00001 shows as
        // "+0.0000", while zero itself gets no plus.
        if (m_bShowPlus && m_dValue > 0) text = CString(L"+") + text;
    }
    ShowText(text);
}

CString CTqUiNumericDblEdit::GetToolTip() {
    if (m_bVarEnabled && m_dValue == kUnsetValue) return m_strVarText;
    CString text;
    text.Format(L"%.8f", m_dValue);
    return text;
}

int CTqUiNumericDblEdit::ValidateValue() {
    CString text = ReadText();
    if (m_bVarEnabled && text.CompareNoCase(m_strVarText) == 0) {
        m_dValue = kUnsetValue;
        DisplayText();
        return 1;
    }
    const bool modified = m_hWnd && GetModify();
    CString message;
    switch (ValidateData(text)) {
        case kZcUiErrorNone:
            // Untouched text leaves the double alone, so digits beyond the shown decimals survive
            // a visit to the edit.
            if (modified) {
                m_dValue = TakeIn(_wtof(text));
                DisplayText();
            }
            return 1;
        case kZcUiErrorNotNumber:
        case kZcUiErrorTrailing:
            message = m_strCaption.IsEmpty() ? tqbsLoadString(1036)
                                             : tqbsFormatString(1006, m_strCaption);
            break;
        case kZcUiErrorRange:
            // A value the program set and showed unchanged passes outside the range.
            if (!modified && text == DoubleToStr(m_dValue, m_nPrecision)) return 1;
            // The bounds are written without trailing zeros, so 0.5 appears as "0.5" whatever
            // precision the edit shows.
            message =
                m_strCaption.IsEmpty()
                    ? tqbsFormatString(1035, SignificantDoubleToStr(m_dMinValue),
                                       SignificantDoubleToStr(m_dMaxValue))
                    : tqbsFormatString(1005, m_strCaption, SignificantDoubleToStr(m_dMinValue),
                                       SignificantDoubleToStr(m_dMaxValue));
            break;
        default:
            break;
    }
    Refuse(message);
    return 0;
}

int CTqUiNumericDblEdit::IsValueValid() {
    CString text = ReadText();
    if (text.CompareNoCase(m_strVarText) == 0) return 1;
    const bool modified = m_hWnd && GetModify();
    switch (ValidateData(text)) {
        case kZcUiErrorNone:
            // The modified flag is left set, so a later ValidateValue still takes the same text in
            // and shows it in its final form.
            if (modified) m_dValue = TakeIn(_wtof(text));
            return 1;
        case kZcUiErrorRange:
            return !modified && text == DoubleToStr(m_dValue, m_nPrecision) ? 1 : 0;
        default:
            return 0;
    }
}
