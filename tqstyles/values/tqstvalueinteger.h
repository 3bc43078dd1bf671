/*
 * Declares the whole-number kind, which derives straight from the common base and not from the
 * floating-point kind, so it has no precision, rounding or prompt reading. Its one setting is the
 * sign style, which the format string and the setter both change.
 */
#pragma once
// Whole numbers with a sign option; -2147483648 is the unset integer ".".
#include "tqstyles/tqstvalue.h"

class TqStValueInteger : public TqStValue {
public:
    TqStValueInteger();
    explicit TqStValueInteger(const CString& formatString);
    TqStValueInteger(const TqStValueInteger& other);
    TqStValueInteger& operator=(const TqStValueInteger& other);
    ~TqStValueInteger() override;

    using TqStValue::valueString;
    CString valueString(int value) const override;
    // The variant's 32-bit integer; "**ERROR**" when it holds none.
    CString valueString(const COleVariant& value) const override;
    TqSt::ValueType valueType() const override { return TqSt::kValueInteger; }
    int isFormatStringValid(const CString& formatString) const override;
    CString formatString() const override;
    int setFormatString(const CString& formatString) override;
    TqStValue* clone() const override;

    static CString formatStringDefault();

    TqSt::SignType sign() const { return m_sign; }
    void setSign(TqSt::SignType sign) { m_sign = sign; }

private:
    // Starting value for new objects, and so also the style that formatStringDefault writes out.
    TqSt::SignType m_sign = TqSt::kSignNegative;
};
