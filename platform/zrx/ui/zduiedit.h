#pragma once
// The host's edit for typed values. Its style mask says what the text holds:
// a real number (kZcUiEditNumeric) or an angle in degrees (kZcUiEditAngle);
// without either every text is valid. ValidateData checks a text against the
// kind and the range (SetRange; equal bounds mean no range) and answers a
// ZCUI_ERROR_CODE; ConvertData puts a typed text into the form ValidateData
// reads (blanks dropped, a decimal comma made a point).
#include "afx/cedit.h"
#include "wincore/cstring.h"

enum ZCUI_ERROR_CODE : int {
    kZcUiErrorNone = 0,
    kZcUiErrorNotNumber = 1,  // no number at the start (or nothing at all)
    kZcUiErrorTrailing = 3,   // a number followed by other characters
    kZcUiErrorNotAngle = 4,   // an angle edit's text is no angle
    kZcUiErrorRange = 7,      // a number outside the range
};

inline constexpr DWORD kZcUiEditNumeric = 0x0004;
inline constexpr DWORD kZcUiEditAngle = 0x0008;
// An angle's bounds are radians: the degrees typed are converted before the
// range check.
inline constexpr DWORD kZcUiEditAngleRangeRadians = 0x0800;

class CZdUiEdit : public CEdit {
    DECLARE_DYNAMIC(CZdUiEdit)
public:
    CZdUiEdit() = default;

    void SetStyleMask(DWORD mask) { m_dwStyleMask = mask; }
    DWORD GetStyleMask() const { return m_dwStyleMask; }
    BOOL IsStyleMaskSet(DWORD mask) const { return (m_dwStyleMask & mask) == mask; }

    void SetRange(double lower, double upper);
    void GetRange(double& lower, double& upper) const;

    // TRUE when the text was changed.
    virtual BOOL ConvertData(CString& text);
    virtual ZCUI_ERROR_CODE ValidateData(CString& text);

protected:
    double m_dMinValue = 0.0;
    double m_dMaxValue = 0.0;
    DWORD m_dwStyleMask = 0;
};
