#pragma once
// A real number typed into an edit: shown with a fixed number of decimals
// (with a leading "+" when asked), optionally kept non-negative and rounded
// as it is taken in, and checked against the range when the edit is left.
#include "tqbase/ctquinumericedit.h"

class CTqUiNumericDblEdit : public CTqUiNumericEdit {
    DECLARE_DYNAMIC(CTqUiNumericDblEdit)
public:
    CTqUiNumericDblEdit();

    // Value (not range-checked), caption, decimals shown, the range (equal
    // bounds leave it as it was), rounding and its decimals.
    void Set(double value, CString caption, int precision = 4, double lower = 0.0,
             double upper = 0.0, int round = 0, int roundPrecision = 2);
    // Outside a range the value is ignored; in variable mode the unset value is taken.
    void SetValue(double value);
    double GetValue() const { return m_dValue; }
    void SetShowPlus(int show);
    void SetShowAbs(int show);
    int GetPrecision() const { return m_nPrecision; }

    // The check of ValidateValue without messages and without showing anything.
    virtual int IsValueValid();

    void DisplayText() override;
    CString GetToolTip() override;
    int ValidateValue() override;

    CString DoubleToStr(double value, int precision) const;
    CString SignificantDoubleToStr(double value) const;

private:
    // Absolute value and rounding as a value is taken in.
    double TakeIn(double value) const;

    double m_dValue = 0.0;
    int m_nPrecision = 4;
    int m_bShowPlus = 0;
    int m_bShowAbs = 0;
    int m_bRound = 0;
    int m_nRoundPrecision = 2;
};
