/*
 * Declares the text value kind, whose only state of its own is a capitalisation code that is
 * applied when a text is produced and leaves the caller's string as it was.
 */
#pragma once
// Texts with a capitalisation option.
#include "tqstyles/tqstvalue.h"

class TqStValueString : public TqStValue {
public:
    TqStValueString();
    explicit TqStValueString(const CString& formatString);
    TqStValueString(const TqStValueString& other);
    TqStValueString& operator=(const TqStValueString& other);
    ~TqStValueString() override;

    using TqStValue::valueString;
    // Declaring valueString here would hide the base class overloads, hence the using line above.
    CString valueString(const CString& value) const override;
    // The variant's text form; "**ERROR**" for a variant that has none.
    CString valueString(const COleVariant& value) const override;
    TqSt::ValueType valueType() const override { return TqSt::kValueString; }
    int isFormatStringValid(const CString& formatString) const override;
    CString formatString() const override;
    int setFormatString(const CString& formatString) override;
    TqStValue* clone() const override;

    static CString formatStringDefault();

    TqSt::CapitalizationType capitalization() const { return m_capitalization; }
    // Takes any code unchecked; with one outside 0 to 3 valueString returns an empty text.
    void setCapitalization(TqSt::CapitalizationType value) { m_capitalization = value; }

private:
    TqSt::CapitalizationType m_capitalization = TqSt::kCapitalizationAsWritten;
};
