#pragma once
// Areas, held in square metres and shown in one of seven units.
// The unit decides only how the number is shown and read back; prompts
// carry the unit's Russian abbreviation.
#include "tqstyles/tqstvaluedouble.h"

class TqStValueArea : public TqStValueDouble {
public:
    TqStValueArea();
    explicit TqStValueArea(const CString& formatString);
    TqStValueArea(const TqStValueArea& other);
    TqStValueArea& operator=(const TqStValueArea& other);
    ~TqStValueArea() override;

    using TqStValueDouble::valueString;
    CString valueString(double value) const override;
    CString valueString(const COleVariant& value) const override;
    TqSt::ValueType valueType() const override { return TqSt::kValueArea; }
    int isFormatStringValid(const CString& formatString) const override;
    CString formatString() const override;
    int setFormatString(const CString& formatString) override;
    TqStValue* clone() const override;

    double valueToUnits(double value) const override;
    double unitsToValue(double value) const override;
    CString valueToPrompt(double value) const override;
    int promptToValue(const CString& text, double& value) const override;

    static CString formatStringDefault();

    TqSt::AreaUtitType unit() const { return m_unit; }
    void setUnit(TqSt::AreaUtitType unit) { m_unit = unit; }
    // The Russian abbreviation of the unit; empty for a code outside the table.
    CString unitText() const;

private:
    TqSt::AreaUtitType m_unit = TqSt::kAreaSquareMetre;
};
