#pragma once
// One plan coordinate: a distance shown plainly or split into whole groups
// of 100 m and the rest within the group, joined by an axis letter and the
// sign of the value: 1205.23 as «12А+05.23», -1205.23 as «-12А-05.23». The
// character after the letter repeats the sign of the whole value; reading
// takes it so, and adds the rest's magnitude to the groups.
#include "tqstyles/tqstvaluedistance.h"

class TqStValueCoordinate : public TqStValueDistance {
public:
    TqStValueCoordinate();
    explicit TqStValueCoordinate(const CString& formatString);
    TqStValueCoordinate(const TqStValueCoordinate& other);
    TqStValueCoordinate& operator=(const TqStValueCoordinate& other);
    ~TqStValueCoordinate() override;

    using TqStValueDistance::valueString;
    CString valueString(double metres) const override;
    CString valueString(const COleVariant& value) const override;
    TqSt::ValueType valueType() const override { return TqSt::kValueCoordinate; }
    int isFormatStringValid(const CString& formatString) const override;
    CString formatString() const override;
    int setFormatString(const CString& formatString) override;
    TqStValue* clone() const override;

    CString valueToPrompt(double metres) const override;
    int promptToValue(const CString& text, double& metres) const override;

    static CString formatStringDefault();

    TqSt::CoordinateFormatType format() const { return m_format; }
    void setFormat(TqSt::CoordinateFormatType format) { m_format = format; }
    TqSt::CoordinateDelimiterCharType delimiterChar() const { return m_delimiterChar; }
    void setDelimiterChar(TqSt::CoordinateDelimiterCharType value) { m_delimiterChar = value; }

protected:
    using TqStValueDistance::setFormat;

private:
    CString letter() const;
    // Display units per group: 10 to the power (5 - unit code).
    int remainderDigits() const;

    TqSt::CoordinateFormatType m_format = TqSt::kCoordinatePlain;
    TqSt::CoordinateDelimiterCharType m_delimiterChar = TqSt::kCoordinateLetterA;
};
