#pragma once
// Floating-point numbers with precision, rounding, sign, decimal character,
// dropping of the decimals of whole numbers and partial output; the base of
// every measured kind, which reuses its item parser, digits and sign rules.
#include <string_view>

#include "tqstyles/tqstvalue.h"

namespace tqstyles {
class NumberText;
}

class TqStValueDouble : public TqStValue {
public:
    TqStValueDouble();
    explicit TqStValueDouble(const CString& formatString);
    TqStValueDouble(const TqStValueDouble& other);
    TqStValueDouble& operator=(const TqStValueDouble& other);
    ~TqStValueDouble() override;

    using TqStValue::valueString;
    CString valueString(double value) const override;
    // The variant's number; "**ERROR**" when it holds none.
    CString valueString(const COleVariant& value) const override;
    TqSt::ValueType valueType() const override { return TqSt::kValueDouble; }
    int isFormatStringValid(const CString& formatString) const override;
    CString formatString() const override;
    int setFormatString(const CString& formatString) override;
    TqStValue* clone() const override;

    // Between the base unit and the display unit: unchanged here.
    virtual double valueToUnits(double value) const;
    virtual double unitsToValue(double value) const;
    virtual CString valueToPrompt(double value) const;
    // A number as the user types it; 1 when read, else 0 and the value kept.
    virtual int promptToValue(const CString& text, double& value) const;

    static CString formatStringDefault();

    TqSt::PrecisionType precision() const { return m_precision; }
    void setPrecision(TqSt::PrecisionType value) { m_precision = value; }
    TqSt::RoundingType rounding() const { return m_rounding; }
    void setRounding(TqSt::RoundingType value) { m_rounding = value; }
    TqSt::SignType sign() const { return m_sign; }
    void setSign(TqSt::SignType value) { m_sign = value; }
    TqSt::DecimalCharacterType decimalCharacter() const { return m_decimalCharacter; }
    void setDecimalCharacter(TqSt::DecimalCharacterType value) { m_decimalCharacter = value; }
    TqSt::DropDecimalType dropDecimalForWhole() const { return m_dropDecimalForWhole; }
    void setDropDecimalForWhole(TqSt::DropDecimalType value) { m_dropDecimalForWhole = value; }
    TqSt::OutputType output() const { return m_output; }
    void setOutput(TqSt::OutputType value) { m_output = value; }

protected:
    // Takes the P, R, S, A, E and O items out of the list; 1 and all six
    // stored when nothing is left, else 0 and nothing changed.
    int setFormat(CStringArray& items);
    // The six items in their fixed order, appended.
    void appendFormatItems(CStringArray& items) const;
    // The digits of a non-negative number.
    CString roundValue(double value) const;
    // The same into a digit buffer; false (no digits) for a rounding code
    // outside the table.
    bool roundValue(double value, tqstyles::NumberText& digits) const;
    // The same under another rounding code (a number the code has already
    // rounded is shown at nearest).
    bool roundValue(double value, TqSt::RoundingType rounding, tqstyles::NumberText& digits) const;
    // The same under the precision and rounding alone (no dropping of decimals).
    CString roundDigits(double value) const;
    // The precision as a count of decimals the text routines can take.
    int decimals() const;

    // The measured kinds: "U" + a token of their table first, then the six
    // items; name, unit and settings stored only when nothing is left.
    int setFormatStringWithUnit(const CString& formatString, const TqStUnitTable& units, int& unit);
    CString formatStringWithUnit(const TqStUnitTable& units, int unit) const;
    // Display text + unit text, and back with every unit text removed.
    CString promptWithUnit(double value, const CString& unitText) const;
    int promptToValueWithUnit(const CString& text, double& value, const CString& unitText) const;
    int promptToValueWithUnit(const CString& text, double& value, std::wstring_view unitText) const;
    // promptToValue of a text as it stands.
    int readPrompt(std::wstring_view text, double& value) const;

private:
    TqSt::PrecisionType m_precision = TqSt::kPrecision2;
    TqSt::RoundingType m_rounding = TqSt::kRoundNearest;
    TqSt::SignType m_sign = TqSt::kSignNegative;
    TqSt::DecimalCharacterType m_decimalCharacter = TqSt::kDecimalPoint;
    TqSt::DropDecimalType m_dropDecimalForWhole = TqSt::kDropDecimalNo;
    TqSt::OutputType m_output = TqSt::kOutputFull;
};
