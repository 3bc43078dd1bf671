/*
 * Formats and reads areas by putting a unit conversion around the number handling of
 * TqStValueDouble. On the way out a value in square metres is turned into the chosen unit, then
 * rounded and signed by the base. On the way in the base strips the unit text, reads the number
 * and calls unitsToValue. m_unit selects the entry of kAreaUnits used for the conversion, the unit
 * text and the format string item.
 */
#include "tqstyles/tqstvaluearea.h"

#include "../internal/tqstitemtables.h"

using tqstitems::kAreaUnits;

TqStValueArea::TqStValueArea() = default;
TqStValueArea::TqStValueArea(const CString& formatString) {
    setFormatString(formatString);
}
TqStValueArea::TqStValueArea(const TqStValueArea& other) = default;
TqStValueArea& TqStValueArea::operator=(const TqStValueArea& other) = default;
TqStValueArea::~TqStValueArea() = default;

CString TqStValueArea::valueString(double value) const {
    // The unset marker is compared exactly, so it is tested before the conversion; once scaled it
    // could show as a number.
    return value == kUnsetDouble ? CString(L".")
                                 : TqStValueDouble::valueString(valueToUnits(value));
}

CString TqStValueArea::valueString(const COleVariant& value) const {
    double number = 0;
    return variantToDouble(value, number) ? valueString(number) : CString(kErrorText);
}

int TqStValueArea::isFormatStringValid(const CString& formatString) const {
    return TqStValueArea().setFormatString(formatString);
}

CString TqStValueArea::formatString() const {
    return formatStringWithUnit(kAreaUnits, m_unit);
}

int TqStValueArea::setFormatString(const CString& formatString) {
    // The unit is read into a local, so a refused format string leaves m_unit as it was.
    int unit = m_unit;
    if (!setFormatStringWithUnit(formatString, kAreaUnits, unit)) return 0;
    m_unit = static_cast<TqSt::AreaUtitType>(unit);
    return 1;
}

TqStValue* TqStValueArea::clone() const {
    return new TqStValueArea(*this);
}

double TqStValueArea::valueToUnits(double value) const {
    return kAreaUnits.toUnits(m_unit, value);
}

double TqStValueArea::unitsToValue(double value) const {
    return kAreaUnits.toValue(m_unit, value);
}

CString TqStValueArea::unitText() const {
    return kAreaUnits.text(m_unit);
}

CString TqStValueArea::valueToPrompt(double value) const {
    return promptWithUnit(value, unitText());
}

int TqStValueArea::promptToValue(const CString& text, double& value) const {
    return promptToValueWithUnit(text, value, unitText());
}

CString TqStValueArea::formatStringDefault() {
    return TqStValueArea().formatString();
}
