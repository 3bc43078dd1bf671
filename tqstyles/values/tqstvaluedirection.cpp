/*
 * Shows an azimuth either as a plain angle or as a quadrant with an acute bearing. In azimuth mode
 * valueString passes the number straight to TqStValueAngle; otherwise it converts it to a drawing
 * direction, lets getBearingValue find the quadrant and bearing, and has the angle class format
 * the bearing. Unit and degree form come from the angle base, and m_measurement alone chooses
 * between the two ways of showing.
 */
#include "tqstyles/tqstvaluedirection.h"

#include <cmath>

#include "tqstyles/tqstanglefunctions.h"

namespace {
constexpr double kDirectionPi = 3.141592653589793;
constexpr double kDirectionTwoPi = 6.283185307179586;
}  // namespace

TqStValueDirection::TqStValueDirection() = default;
TqStValueDirection::TqStValueDirection(const CString& formatString) {
    setFormatString(formatString);
}
TqStValueDirection::TqStValueDirection(const TqStValueDirection& other) = default;
TqStValueDirection& TqStValueDirection::operator=(const TqStValueDirection& other) = default;
TqStValueDirection::~TqStValueDirection() = default;

void TqStValueDirection::getBearingValue(double direction, TqSt::DirectionBearingType& quadrant,
                                         double& bearing) const {
    // fmod keeps the sign of its first argument, so the result lies between -2π and 2π and one
    // added turn is enough. A direction of -π/4 becomes 7π/4, which falls in the last branch as
    // south-east with bearing π/4.
    double a = std::fmod(direction, kDirectionTwoPi);
    if (a < 0) a += kDirectionTwoPi;
    // A tiny negative remainder raised onto 2π is the direction 0.
    if (a >= kDirectionTwoPi) a = 0;
    // The bearing is measured from the north or south axis, so the subtraction changes side from
    // quadrant to quadrant. Direction π/3 (60°) is north-east with bearing π/2 - π/3 = π/6 (30°);
    // direction 2π/3 is north-west with the same 30°.
    if (a < kDirectionPi / 2) {
        quadrant = TqSt::kBearingNorthEast;
        bearing = kDirectionPi / 2 - a;
    } else if (a < kDirectionPi) {
        quadrant = TqSt::kBearingNorthWest;
        bearing = a - kDirectionPi / 2;
    } else if (a < 3 * kDirectionPi / 2) {
        quadrant = TqSt::kBearingSouthWest;
        bearing = 3 * kDirectionPi / 2 - a;
    } else {
        quadrant = TqSt::kBearingSouthEast;
        bearing = a - 3 * kDirectionPi / 2;
    }
}

CString TqStValueDirection::bearingText(TqSt::DirectionBearingType quadrant) {
    switch (quadrant) {
        case TqSt::kBearingNorthEast:
            return L"СВ";
        case TqSt::kBearingNorthWest:
            return L"СЗ";
        case TqSt::kBearingSouthEast:
            return L"ЮВ";
        case TqSt::kBearingSouthWest:
            return L"ЮЗ";
        default:
            return CString();
    }
}

CString TqStValueDirection::valueString(double x) const {
    if (x == kUnsetDouble) return L".";
    if (m_measurement == TqSt::kDirectionAzimuth) return TqStValueAngle::valueString(x);
    // getBearingValue expects an angle counter-clockwise from +X, while x runs clockwise from
    // north, so it cannot be passed on as it is.
    const double direction = tqgeDirectionToAzimuth(x, false, kDirectionPi / 2, true);
    TqSt::DirectionBearingType quadrant = TqSt::kBearingNorthEast;
    double bearing = 0;
    getBearingValue(direction, quadrant, bearing);
    // Only the full and the quadrant outputs name the quadrant; any other output code yields a
    // part of the bearing, chosen by the angle class.
    switch (output()) {
        case TqSt::kOutputFull:
            return bearingText(quadrant) + L":" + TqStValueAngle::valueString(bearing);
        case TqSt::kOutputDirectionQuadrant:
            return bearingText(quadrant);
        default:
            return TqStValueAngle::valueString(bearing);
    }
}

CString TqStValueDirection::valueString(const COleVariant& value) const {
    double number = 0;
    return variantToDouble(value, number) ? valueString(number) : CString(kErrorText);
}

int TqStValueDirection::isFormatStringValid(const CString& formatString) const {
    return TqStValueDirection().setFormatString(formatString);
}

CString TqStValueDirection::formatString() const {
    CStringArray items;
    appendAngleItems(items);
    items.Add(enumValueToString(m_measurement));
    appendFormatItems(items);
    return composeFormatString(name(), items);
}

int TqStValueDirection::setFormatString(const CString& formatString) {
    CString newName;
    CStringArray items;
    if (!analyzeFormatString(formatString, newName, items)) return 0;
    TqSt::DirectionMeasurementType measurement = m_measurement;
    TqSt::AngleUnitType unit = this->unit();
    TqSt::AngleFormatType format = this->format();
    // Measurement, unit and degree form are taken out before setFormat, which accepts the list
    // only if its own items use up the rest. All three stay in locals until then.
    takeItem(items, measurement);
    takeAngleItems(items, unit, format);
    if (!setFormat(items)) return 0;
    m_measurement = measurement;
    setUnit(unit);
    // This overload stores the degree form; the one called above with the list reads the number
    // items.
    TqStValueAngle::setFormat(format);
    setName(newName);
    return 1;
}

TqStValue* TqStValueDirection::clone() const {
    return new TqStValueDirection(*this);
}

CString TqStValueDirection::formatStringDefault() {
    return TqStValueDirection().formatString();
}
