/*
 * An integer row that shows named values. The number lives in m_varValue; FormatProperty turns it
 * into its alias for display, and ValueText turns alias text back into digits before anything is
 * parsed. Typed text arrives through OnUpdateValue, the stepper through OnClickButton and a double
 * click through OnDblClick. With equal range ends the stepper moves through m_lstOptions and
 * stores a string instead.
 */
#include "tqbase/ctquipropaliasrange.h"

#include <cwchar>

#include "tqbase/ctquipropmanager.h"

IMPLEMENT_DYNAMIC(CTqUiPropAliasRange, CTqUiProp)

namespace {

CString windowText(CWnd* wnd) {
    CString text;
    wnd->GetWindowText(text);
    return text;
}

// Reads a whole long integer; false for anything else.
bool readLong(const CString& text, long& value) {
    const wchar_t* begin = text.GetString();
    wchar_t* end = nullptr;
    // Base 0 lets the prefix choose the base: "0x10" reads as 16 and "010" as 8. The stepper below
    // parses in base 10.
    const long v = std::wcstol(begin, &end, 0);
    // No digit was consumed, as with an empty text; the caller's value stays untouched.
    if (end == begin) return false;
    value = v;
    return true;
}

}  // namespace

CTqUiPropAliasRange::CTqUiPropAliasRange(const CString& name, long value, long minimum,
                                         long maximum, const wchar_t* description, DWORD data)
    : CTqUiProp(name, _variant_t(value), description, data) {
    // Range mode makes OnDrawButton paint the two arrows and makes OnUpdateValue translate
    // aliases. Equal bounds would mean that there is no range.
    m_bAllowEdit = 0;
    m_nRangeMode = 1;
    m_dRangeMin = static_cast<double>(minimum);
    m_dRangeMax = static_cast<double>(maximum);
    m_nButtonKind = 1;
}

void CTqUiPropAliasRange::AppendRangeString(long value, const CString& alias) {
    if (m_arrValues.contains(value)) return;
    // The arrays are parallel: index i pairs a value with its alias, so both must grow together.
    m_arrValues.append(value);
    m_arrAliases.append(alias);
}

CString CTqUiPropAliasRange::ValueText(const CString& text) const {
    // The match is exact, and the first alias wins. With "Off" standing for 0, "Off" becomes "0",
    // while "7" comes back as it is.
    for (int i = 0; i < m_arrAliases.length(); ++i)
        if (m_arrAliases[i] == text) {
            CString number;
            number.Format(m_strFormatLong, m_arrValues[i]);
            return number;
        }
    return text;
}

CString CTqUiPropAliasRange::FormatProperty() {
    if (m_varValue.vt == VT_I4) {
        const long value = m_varValue.lVal;
        for (int i = 0; i < m_arrValues.length(); ++i)
            if (m_arrValues[i] == value) return m_arrAliases[i];
        CString text;
        text.Format(L"%ld", value);
        return text;
    }
    return CTqUiProp::FormatProperty();
}

CString CTqUiPropAliasRange::CurrentText() {
    return m_pEdit && m_pEdit->GetSafeHwnd() ? windowText(m_pEdit) : FormatProperty();
}

BOOL CTqUiPropAliasRange::OnUpdateValue() {
    CTqUiPropManager* grid = m_pOwner;
    if (!grid) return FALSE;
    CString text = m_pEdit && m_pEdit->GetSafeHwnd() ? windowText(m_pEdit) : m_strText;
    // Compared before the translation, because FormatProperty answers with aliases too.
    const bool textChanged = text != FormatProperty();
    if (m_nRangeMode) text = ValueText(text);
    long number = 0;
    if (!readLong(text, number)) return FALSE;
    const long previous = m_varValue.vt == VT_I4 ? m_varValue.lVal : 0;
    bool valid = true;
    // A number out of range is refused, not clamped: with a range of 1 to 5 and a value of 3,
    // typing 9 keeps 3 and returns FALSE.
    if (m_dRangeMin != m_dRangeMax && (number < m_dRangeMin || number > m_dRangeMax)) {
        number = previous;
        valid = false;
    }
    m_varValue = _variant_t(number);
    m_bVaries = 0;
    const BOOL changed = valid && number != previous;
    if (changed && textChanged) grid->OnPropertyChanged(this);
    return changed;
}

void CTqUiPropAliasRange::OnClickButton(CPoint) {
    CTqUiPropManager* grid = m_pOwner;
    if (!grid) return;
    m_bButtonPressed = 1;
    const CString text = ValueText(CurrentText());
    if (m_dRangeMin != m_dRangeMax) {
        const long low = static_cast<long>(m_dRangeMin), high = static_cast<long>(m_dRangeMax);
        long number;
        if (m_bVaries) {
            number = low;
        } else {
            number = std::wcstol(text.GetString(), nullptr, 10);
            if (m_bRightHalf) {
                if (++number > high) number = low;
            } else {
                if (--number < low) number = high;
            }
            // Catches a start far outside the range: in 1 to 5, stepping left from 12 gives 11,
            // which passes the wrap test above and ends here as 1.
            if (number < low || number > high) number = low;
        }
        SetValue(_variant_t(number), 0);
        m_bVaries = 0;
        return;
    }
    const int count = static_cast<int>(m_lstOptions.GetCount());
    if (count == 0) return;
    int index;
    if (m_bVaries) {
        index = 0;
    } else {
        index = -1;
        int i = 0;
        for (POSITION pos = m_lstOptions.GetHeadPosition(); pos; ++i)
            if (m_lstOptions.GetNext(pos) == text && index < 0) index = i;
        if (index < 0) return;
        // Adding count before subtracting keeps the index from going negative: of three options,
        // left from index 0 gives (0 + 3 - 1) % 3 = 2.
        index = m_bRightHalf ? (index + 1) % count : (index + count - 1) % count;
    }
    const CString option = m_lstOptions.GetAt(m_lstOptions.FindIndex(index));
    // The next click reads its starting text from the open editor, so the editor must show the new
    // option.
    if (m_pEdit && m_pEdit->GetSafeHwnd()) m_pEdit->SetWindowText(option);
    m_varValue = _variant_t(option.GetString());
    m_bVaries = 0;
    Invalidate();
}

BOOL CTqUiPropAliasRange::OnDblClick(CPoint point) {
    CTqUiPropManager* grid = m_pOwner;
    if (!grid) return FALSE;
    // A range row steps up by one from its value text, wrapping at the ends.
    if (GetSubValuesCount() == 0 && !m_bBitmap && m_dRangeMin != m_dRangeMax &&
        !m_rcButton.PtInRect(point)) {
        CString text = FormatProperty();
        if (m_nRangeMode) text = ValueText(text);
        const long low = static_cast<long>(m_dRangeMin), high = static_cast<long>(m_dRangeMax);
        long number = std::wcstol(text.GetString(), nullptr, 10) + 1;
        if (number > high) number = low;
        if (number < low) number = high;
        _variant_t next = m_varValue;
        next.vt = VT_I4;
        next.lVal = number;
        SetValue(next, 0);
        grid->OnPropertyChanged(this);
        return TRUE;
    }
    // Rows with cells, bitmap rows, rows without a range and clicks on the button take the base
    // behaviour.
    return CTqUiProp::OnDblClick(point);
}
