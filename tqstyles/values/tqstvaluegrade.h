#pragma once
// Grades held as plain ratios (0.02 is a rise of 2 in 100), shown as the
// ratio, percent or per mille with or without their sign, or as a slope
// 1:n or n:1; zero and infinite slopes show "Горизонтальный" or
// "Вертикальный".
#include "tqstyles/tqstvaluedouble.h"

class TqStValueGrade : public TqStValueDouble {
public:
    TqStValueGrade();
    explicit TqStValueGrade(const CString& formatString);
    TqStValueGrade(const TqStValueGrade& other);
    TqStValueGrade& operator=(const TqStValueGrade& other);
    ~TqStValueGrade() override;

    using TqStValueDouble::valueString;
    CString valueString(double ratio) const override;
    CString valueString(const COleVariant& value) const override;
    TqSt::ValueType valueType() const override { return TqSt::kValueGrade; }
    int isFormatStringValid(const CString& formatString) const override;
    CString formatString() const override;
    int setFormatString(const CString& formatString) override;
    TqStValue* clone() const override;

    CString valueToPrompt(double ratio) const override;
    int promptToValue(const CString& text, double& ratio) const override;

    static CString formatStringDefault();
    static const wchar_t* const kHorizontal;
    static const wchar_t* const kVertical;

    TqSt::GradeFormatType format() const { return m_format; }
    void setFormat(TqSt::GradeFormatType format) { m_format = format; }

protected:
    using TqStValueDouble::setFormat;

private:
    TqSt::GradeFormatType m_format = TqSt::kGradePerMille;
};
