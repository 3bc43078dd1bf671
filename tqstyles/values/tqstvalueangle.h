#pragma once
// Angles, held in radians and shown in degrees, radians or grads; degrees
// also in five degree-minute-second forms, where the precision picks the
// smallest part shown (0 degrees, 1 tens of minutes, 2 minutes, 3 tens of
// seconds, 4 seconds, 5 to 8 seconds with 1 to 4 decimals).
#include "tqstyles/tqstvaluedouble.h"

class TqStValueAngle : public TqStValueDouble {
public:
    TqStValueAngle();
    explicit TqStValueAngle(const CString& formatString);
    TqStValueAngle(const TqStValueAngle& other);
    TqStValueAngle& operator=(const TqStValueAngle& other);
    ~TqStValueAngle() override;

    using TqStValueDouble::valueString;
    CString valueString(double radians) const override;
    CString valueString(const COleVariant& value) const override;
    TqSt::ValueType valueType() const override { return TqSt::kValueAngle; }
    int isFormatStringValid(const CString& formatString) const override;
    CString formatString() const override;
    int setFormatString(const CString& formatString) override;
    TqStValue* clone() const override;

    double valueToUnits(double radians) const override;
    double unitsToValue(double value) const override;
    // The display text and "(г)", "(р)" or "(грд)"; degrees in a
    // degree-minute-second form carry no unit text.
    CString valueToPrompt(double radians) const override;
    int promptToValue(const CString& text, double& radians) const override;

    static CString formatStringDefault();

    TqSt::AngleUnitType unit() const { return m_unit; }
    void setUnit(TqSt::AngleUnitType unit) { m_unit = unit; }
    TqSt::AngleFormatType format() const { return m_format; }
    void setFormat(TqSt::AngleFormatType format) { m_format = format; }

protected:
    using TqStValueDouble::setFormat;
    // Unit and format items, taken out of the list.
    void takeAngleItems(CStringArray& items, TqSt::AngleUnitType& unit,
                        TqSt::AngleFormatType& format) const;
    void appendAngleItems(CStringArray& items) const;
    bool isDegreeForm() const;

private:
    CString unitText() const;
    int readDegreeForm(CString text, double& radians) const;

    TqSt::AngleUnitType m_unit = TqSt::kAngleDegree;
    TqSt::AngleFormatType m_format = TqSt::kAngleDmsSigns;
};
