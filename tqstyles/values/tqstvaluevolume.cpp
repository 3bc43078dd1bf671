/*
 * Shows a volume in one chosen unit and reads format strings that carry that unit. m_unit picks
 * the conversion and the unit text from kVolumeUnits, while TqStValueDouble formats the converted
 * number. Both valueString overloads end in the double one, so unset values look the same from
 * either.
 */
#include "tqstyles/tqstvaluevolume.h"

#include "../internal/tqstitemtables.h"

using tqstitems::kVolumeUnits;

TqStValueVolume::TqStValueVolume() = default;
TqStValueVolume::TqStValueVolume(const CString& formatString) {
    setFormatString(formatString);
}
TqStValueVolume::TqStValueVolume(const TqStValueVolume& other) = default;
TqStValueVolume& TqStValueVolume::operator=(const TqStValueVolume& other) = default;
TqStValueVolume::~TqStValueVolume() = default;

CString TqStValueVolume::valueString(double value) const {
    // The unset marker is tested before conversion, because a scaled marker would no longer
    // compare equal and would print as a number.
    return value == kUnsetDouble ? CString(L".")
                                 : TqStValueDouble::valueString(valueToUnits(value));
}

CString TqStValueVolume::valueString(const COleVariant& value) const {
    double number = 0;
    return variantToDouble(value, number) ? valueString(number) : CString(kErrorText);
}

int TqStValueVolume::isFormatStringValid(const CString& formatString) const {
    // The string is tried on a temporary, so this object's format stays as it was.
    return TqStValueVolume().setFormatString(formatString);
}

CString TqStValueVolume::formatString() const {
    return formatStringWithUnit(kVolumeUnits, m_unit);
}

int TqStValueVolume::setFormatString(const CString& formatString) {
    // Parsing works on a local copy, so a refused string leaves m_unit unchanged.
    int unit = m_unit;
    if (!setFormatStringWithUnit(formatString, kVolumeUnits, unit)) return 0;
    m_unit = static_cast<TqSt::VolumeUnitType>(unit);
    return 1;
}

TqStValue* TqStValueVolume::clone() const {
    return new TqStValueVolume(*this);
}

double TqStValueVolume::valueToUnits(double value) const {
    return kVolumeUnits.toUnits(m_unit, value);
}

double TqStValueVolume::unitsToValue(double value) const {
    return kVolumeUnits.toValue(m_unit, value);
}

CString TqStValueVolume::unitText() const {
    return kVolumeUnits.text(m_unit);
}

CString TqStValueVolume::valueToPrompt(double value) const {
    return promptWithUnit(value, unitText());
}

int TqStValueVolume::promptToValue(const CString& text, double& value) const {
    return promptToValueWithUnit(text, value, unitText());
}

CString TqStValueVolume::formatStringDefault() {
    return TqStValueVolume().formatString();
}
