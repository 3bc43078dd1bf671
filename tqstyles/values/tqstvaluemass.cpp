/*
 * Shows and reads masses by putting the mass unit table between the stored value and the
 * floating-point base. Values are held in the table's base unit, converted to the display unit
 * before the digits are made and converted back after reading. The unit code is the only state
 * added here.
 */
#include "tqstyles/tqstvaluemass.h"

#include "../internal/tqstitemtables.h"

using tqstitems::kMassUnits;

TqStValueMass::TqStValueMass() = default;
TqStValueMass::TqStValueMass(const CString& formatString) {
    setFormatString(formatString);
}
TqStValueMass::TqStValueMass(const TqStValueMass& other) = default;
TqStValueMass& TqStValueMass::operator=(const TqStValueMass& other) = default;
TqStValueMass::~TqStValueMass() = default;

CString TqStValueMass::valueString(double value) const {
    // The unset value is tested before the conversion, which could turn it into an ordinary
    // number.
    return value == kUnsetDouble ? CString(L".")
                                 : TqStValueDouble::valueString(valueToUnits(value));
}

CString TqStValueMass::valueString(const COleVariant& value) const {
    double number = 0;
    return variantToDouble(value, number) ? valueString(number) : CString(kErrorText);
}

int TqStValueMass::isFormatStringValid(const CString& formatString) const {
    return TqStValueMass().setFormatString(formatString);
}

CString TqStValueMass::formatString() const {
    return formatStringWithUnit(kMassUnits, m_unit);
}

int TqStValueMass::setFormatString(const CString& formatString) {
    // The shared parser works with a plain int for every unit table, so the code goes in and out
    // through a local and is cast back only after success.
    int unit = m_unit;
    if (!setFormatStringWithUnit(formatString, kMassUnits, unit)) return 0;
    m_unit = static_cast<TqSt::MassUnitType>(unit);
    return 1;
}

TqStValue* TqStValueMass::clone() const {
    return new TqStValueMass(*this);
}

double TqStValueMass::valueToUnits(double value) const {
    return kMassUnits.toUnits(m_unit, value);
}

double TqStValueMass::unitsToValue(double value) const {
    return kMassUnits.toValue(m_unit, value);
}

CString TqStValueMass::unitText() const {
    return kMassUnits.text(m_unit);
}

CString TqStValueMass::valueToPrompt(double value) const {
    // promptToValue takes the same unit text out again, so both have to use unitText().
    return promptWithUnit(value, unitText());
}

int TqStValueMass::promptToValue(const CString& text, double& value) const {
    return promptToValueWithUnit(text, value, unitText());
}

CString TqStValueMass::formatStringDefault() {
    return TqStValueMass().formatString();
}
