#pragma once
// An integer typed into an edit, checked against its range when the edit is
// left; the unset value of the variable mode is the smallest integer.
#include <climits>

#include "tqbase/ctquinumericedit.h"

class CTqUiNumericIntEdit : public CTqUiNumericEdit {
    DECLARE_DYNAMIC(CTqUiNumericIntEdit)
public:
    static constexpr int kUnsetInt = INT_MIN;

    CTqUiNumericIntEdit();

    // Equal bounds leave the range as it was.
    void Set(int value, CString caption, int lower = 0, int upper = 0);
    void SetValue(int value);
    int GetValue() const { return m_nValue; }
    // Takes effect on the next value set by the program or typed.
    void SetShowAbs(int show) { m_bShowAbs = show; }
    // The quiet check: no variable text, no absolute value.
    int IsValueValid();

    void DisplayText() override;
    CString GetToolTip() override;
    int ValidateValue() override;

private:
    int Absolute(int value) const;

    int m_bShowAbs = 0;
    int m_nValue = 0;
};
