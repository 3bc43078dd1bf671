#pragma once
// Lengths, held in metres (a drawing unit is a metre) and shown in one of
// nine units; the base of the elevation, coordinate and station kinds.
// The unit decides only how the number is shown and read back; prompts
// carry the unit's Russian abbreviation.
#include "tqstyles/tqstvaluedouble.h"

class TqStValueDistance : public TqStValueDouble {
public:
    TqStValueDistance();
    explicit TqStValueDistance(const CString& formatString);
    TqStValueDistance(const TqStValueDistance& other);
    TqStValueDistance& operator=(const TqStValueDistance& other);
    ~TqStValueDistance() override;

    using TqStValueDouble::valueString;
    CString valueString(double value) const override;
    CString valueString(const COleVariant& value) const override;
    TqSt::ValueType valueType() const override { return TqSt::kValueDistance; }
    int isFormatStringValid(const CString& formatString) const override;
    CString formatString() const override;
    int setFormatString(const CString& formatString) override;
    TqStValue* clone() const override;

    double valueToUnits(double value) const override;
    double unitsToValue(double value) const override;
    CString valueToPrompt(double value) const override;
    int promptToValue(const CString& text, double& value) const override;

    static CString formatStringDefault();

    TqSt::DistanceUnitType unit() const { return m_unit; }
    void setUnit(TqSt::DistanceUnitType unit) { m_unit = unit; }
    // The Russian abbreviation of the unit; empty for a code outside the table.
    CString unitText() const;

protected:
    // The same, without a copy.
    std::wstring_view unitView() const;

private:
    TqSt::DistanceUnitType m_unit = TqSt::kDistanceMetre;
};
