/*
 * Shows and reads times by converting between the held value and the current unit through the
 * kTimeUnits table. Number formatting, prompts and format strings are left to inherited helpers,
 * which get the table or the unit's abbreviation from here. The one field of its own, m_unit,
 * steers both directions, so it must not change between writing a prompt and reading it back.
 */
#include "tqstyles/tqstvaluetime.h"

#include "../internal/tqstitemtables.h"

using tqstitems::kTimeUnits;

TqStValueTime::TqStValueTime() = default;
TqStValueTime::TqStValueTime(const CString& formatString) {
    setFormatString(formatString);
}
TqStValueTime::TqStValueTime(const TqStValueTime& other) = default;
TqStValueTime& TqStValueTime::operator=(const TqStValueTime& other) = default;
TqStValueTime::~TqStValueTime() = default;

CString TqStValueTime::valueString(double value) const {
    // The unset mark is tested before conversion, because a scaled mark would no longer compare
    // equal and would print as a number. With minutes as the unit, 1.5 hours goes on as 90. The
    // qualified call keeps this override from calling itself.
    return value == kUnsetDouble ? CString(L".")
                                 : TqStValueDouble::valueString(valueToUnits(value));
}

CString TqStValueTime::valueString(const COleVariant& value) const {
    double number = 0;
    return variantToDouble(value, number) ? valueString(number) : CString(kErrorText);
}

int TqStValueTime::isFormatStringValid(const CString& formatString) const {
    return TqStValueTime().setFormatString(formatString);
}

CString TqStValueTime::formatString() const {
    return formatStringWithUnit(kTimeUnits, m_unit);
}

int TqStValueTime::setFormatString(const CString& formatString) {
    // The helper works on an int copy, so m_unit keeps its old code when the format string is
    // refused.
    int unit = m_unit;
    if (!setFormatStringWithUnit(formatString, kTimeUnits, unit)) return 0;
    m_unit = static_cast<TqSt::TimeUnitType>(unit);
    return 1;
}

TqStValue* TqStValueTime::clone() const {
    return new TqStValueTime(*this);
}

double TqStValueTime::valueToUnits(double value) const {
    return kTimeUnits.toUnits(m_unit, value);
}

// Must stay the inverse of valueToUnits: both use the same table and m_unit, so 90 minutes comes
// back as 1.5 hours.
double TqStValueTime::unitsToValue(double value) const {
    return kTimeUnits.toValue(m_unit, value);
}

CString TqStValueTime::unitText() const {
    return kTimeUnits.text(m_unit);
}

CString TqStValueTime::valueToPrompt(double value) const {
    return promptWithUnit(value, unitText());
}

int TqStValueTime::promptToValue(const CString& text, double& value) const {
    return promptToValueWithUnit(text, value, unitText());
}

CString TqStValueTime::formatStringDefault() {
    return TqStValueTime().formatString();
}
