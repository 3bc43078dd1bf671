#pragma once
// Times, held in hours and shown in one of five units (a year of 365 days).
// The unit decides only how the number is shown and read back; prompts
// carry the unit's Russian abbreviation.
#include "tqstyles/tqstvaluedouble.h"

class TqStValueTime : public TqStValueDouble {
public:
    TqStValueTime();
    explicit TqStValueTime(const CString& formatString);
    TqStValueTime(const TqStValueTime& other);
    TqStValueTime& operator=(const TqStValueTime& other);
    ~TqStValueTime() override;

    using TqStValueDouble::valueString;
    CString valueString(double value) const override;
    CString valueString(const COleVariant& value) const override;
    TqSt::ValueType valueType() const override { return TqSt::kValueTime; }
    int isFormatStringValid(const CString& formatString) const override;
    CString formatString() const override;
    int setFormatString(const CString& formatString) override;
    TqStValue* clone() const override;

    double valueToUnits(double value) const override;
    double unitsToValue(double value) const override;
    CString valueToPrompt(double value) const override;
    int promptToValue(const CString& text, double& value) const override;

    static CString formatStringDefault();

    TqSt::TimeUnitType unit() const { return m_unit; }
    void setUnit(TqSt::TimeUnitType unit) { m_unit = unit; }
    // The Russian abbreviation of the unit; empty for a code outside the table.
    CString unitText() const;

private:
    TqSt::TimeUnitType m_unit = TqSt::kTimeHour;
};
