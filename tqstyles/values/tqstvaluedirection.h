#pragma once
// Directions in plan: an azimuth in radians (clockwise from north), shown as
// an angle or as a bearing, a quadrant and the acute angle from the north or
// south axis («СВ:30°00'»).
#include "tqstyles/tqstvalueangle.h"

class TqStValueDirection : public TqStValueAngle {
public:
    TqStValueDirection();
    explicit TqStValueDirection(const CString& formatString);
    TqStValueDirection(const TqStValueDirection& other);
    TqStValueDirection& operator=(const TqStValueDirection& other);
    ~TqStValueDirection() override;

    using TqStValueAngle::valueString;
    CString valueString(double azimuth) const override;
    CString valueString(const COleVariant& value) const override;
    TqSt::ValueType valueType() const override { return TqSt::kValueDirection; }
    int isFormatStringValid(const CString& formatString) const override;
    CString formatString() const override;
    int setFormatString(const CString& formatString) override;
    TqStValue* clone() const override;

    // The quadrant and acute angle of a drawing direction (counter-clockwise
    // from +X). A boundary belongs to the quadrant that follows
    // counter-clockwise: north (π/2) is "СЗ" with bearing 0.
    void getBearingValue(double direction, TqSt::DirectionBearingType& quadrant,
                         double& bearing) const;
    static CString bearingText(TqSt::DirectionBearingType quadrant);

    static CString formatStringDefault();

    TqSt::DirectionMeasurementType measurement() const { return m_measurement; }
    void setMeasurement(TqSt::DirectionMeasurementType value) { m_measurement = value; }

private:
    TqSt::DirectionMeasurementType m_measurement = TqSt::kDirectionAzimuth;
};
