#pragma once
// An angle typed into an edit, in the host's angle form; its text is put
// into that form before it is checked, and the range message writes the
// bounds with the edit's decimals.
#include "tqbase/ctquinumericedit.h"

class CTqUiNumericAngEdit : public CTqUiNumericEdit {
    DECLARE_DYNAMIC(CTqUiNumericAngEdit)
public:
    CTqUiNumericAngEdit();

    void Set(double value, CString caption, int precision = 4, double lower = 0.0,
             double upper = 0.0);
    void SetValue(double value);
    double GetValue() const { return m_dValue; }

    void DisplayText() override;
    CString GetToolTip() override;
    int ValidateValue() override;

    CString DoubleToStr(double value, int precision) const;

private:
    double m_dValue = 0.0;
    int m_nPrecision = 4;
};
