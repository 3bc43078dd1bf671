/*
 * Shows and reads lengths by converting between metres and the chosen unit around the number
 * handling of TqStValueDouble. The value itself stays in metres, and m_unit picks the entry of
 * kDistanceUnits for the conversion, the prompt text and the format string item. The base calls
 * back through the virtual valueString and unitsToValue, so a derived kind that overrides them
 * changes what the shared prompt helpers do.
 */
#include "tqstyles/tqstvaluedistance.h"

#include "../internal/tqstitemtables.h"

using tqstitems::kDistanceUnits;

TqStValueDistance::TqStValueDistance() = default;
TqStValueDistance::TqStValueDistance(const CString& formatString) {
    setFormatString(formatString);
}
TqStValueDistance::TqStValueDistance(const TqStValueDistance& other) = default;
TqStValueDistance& TqStValueDistance::operator=(const TqStValueDistance& other) = default;
TqStValueDistance::~TqStValueDistance() = default;

CString TqStValueDistance::valueString(double value) const {
    // The unset marker must be caught before scaling, since the base recognises it only by an
    // exact match.
    return value == kUnsetDouble ? CString(L".")
                                 : TqStValueDouble::valueString(valueToUnits(value));
}

CString TqStValueDistance::valueString(const COleVariant& value) const {
    double number = 0;
    return variantToDouble(value, number) ? valueString(number) : CString(kErrorText);
}

int TqStValueDistance::isFormatStringValid(const CString& formatString) const {
    return TqStValueDistance().setFormatString(formatString);
}

CString TqStValueDistance::formatString() const {
    return formatStringWithUnit(kDistanceUnits, m_unit);
}

int TqStValueDistance::setFormatString(const CString& formatString) {
    int unit = m_unit;
    // The helper writes the unit only when the whole string is accepted, so on 0 the old unit and
    // number settings both remain.
    if (!setFormatStringWithUnit(formatString, kDistanceUnits, unit)) return 0;
    m_unit = static_cast<TqSt::DistanceUnitType>(unit);
    return 1;
}

TqStValue* TqStValueDistance::clone() const {
    return new TqStValueDistance(*this);
}

double TqStValueDistance::valueToUnits(double value) const {
    return kDistanceUnits.toUnits(m_unit, value);
}

double TqStValueDistance::unitsToValue(double value) const {
    return kDistanceUnits.toValue(m_unit, value);
}

CString TqStValueDistance::unitText() const {
    return kDistanceUnits.text(m_unit);
}

CString TqStValueDistance::valueToPrompt(double value) const {
    return promptWithUnit(value, unitText());
}

std::wstring_view TqStValueDistance::unitView() const {
    return kDistanceUnits.view(m_unit);
}

int TqStValueDistance::promptToValue(const CString& text, double& value) const {
    // The base cuts the unit text out, reads the number and calls unitsToValue, so value comes
    // back in metres.
    return promptToValueWithUnit(text, value, unitView());
}

CString TqStValueDistance::formatStringDefault() {
    return TqStValueDistance().formatString();
}
