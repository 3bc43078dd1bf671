/*
 * Shows whole numbers under one of four sign styles and keeps that style in a format string. The
 * sign is the only item such a string may hold, and a refused string changes nothing.
 */
#include "tqstyles/tqstvalueinteger.h"

#include <cstdlib>

TqStValueInteger::TqStValueInteger() = default;
TqStValueInteger::TqStValueInteger(const CString& formatString) {
    setFormatString(formatString);
}
TqStValueInteger::TqStValueInteger(const TqStValueInteger& other) = default;
TqStValueInteger& TqStValueInteger::operator=(const TqStValueInteger& other) = default;
TqStValueInteger::~TqStValueInteger() = default;

CString TqStValueInteger::valueString(int value) const {
    // The unset integer has to leave first: it has no positive counterpart in an int, so the
    // negation and std::abs below rely on never seeing it.
    if (value == kUnsetInteger) return L".";
    CString text;
    switch (m_sign) {
        case TqSt::kSignNegative:
            text.Format(L"%d", value);
            break;
        case TqSt::kSignBrackets:
            text.Format(value < 0 ? L"(%d)" : L"%d", value < 0 ? -value : value);
            break;
        case TqSt::kSignAlways:
            // Zero gets no plus: 5 shows +5, while 0 shows 0.
            text.Format(value > 0 ? L"+%d" : L"%d", value);
            break;
        case TqSt::kSignNone:
            text.Format(L"%d", std::abs(value));
            break;
        default:
            break;
    }
    return text;
}

CString TqStValueInteger::valueString(const COleVariant& value) const {
    int number = 0;
    return variantToInteger(value, number) ? valueString(number) : CString(kErrorText);
}

int TqStValueInteger::isFormatStringValid(const CString& formatString) const {
    // Parsed by a temporary, so this object keeps its own sign and name.
    return TqStValueInteger().setFormatString(formatString);
}

CString TqStValueInteger::formatString() const {
    CStringArray items;
    items.Add(enumValueToString(m_sign));
    return composeFormatString(name(), items);
}

int TqStValueInteger::setFormatString(const CString& formatString) {
    CString newName;
    CStringArray items;
    if (!analyzeFormatString(formatString, newName, items)) return 0;
    TqSt::SignType sign = m_sign;
    takeItem(items, sign);
    // Whatever is left is not a sign item, so the string is refused before anything is stored.
    if (items.GetSize() != 0) return 0;
    m_sign = sign;
    setName(newName);
    return 1;
}

TqStValue* TqStValueInteger::clone() const {
    return new TqStValueInteger(*this);
}

CString TqStValueInteger::formatStringDefault() {
    return TqStValueInteger().formatString();
}
