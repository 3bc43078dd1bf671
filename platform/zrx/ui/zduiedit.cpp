/*
 * Tidies typed text and checks it as a number. ValidateData reads the number first, then looks at
 * what follows it, and tests the range last. It does not call ConvertData, so a caller that
 * accepts decimal commas must convert first.
 */
#include "zrx/ui/zduiedit.h"

#include <cmath>

#include "wincore/crt.h"

IMPLEMENT_DYNAMIC(CZdUiEdit, CEdit)

namespace {

constexpr double kEditPi = 3.14159265358979323846;

bool isBlank(wchar_t c) {
    return c == L' ' || c == L'\t';
}

}  // namespace

void CZdUiEdit::SetRange(double lower, double upper) {
    m_dMinValue = lower;
    m_dMaxValue = upper;
}

void CZdUiEdit::GetRange(double& lower, double& upper) const {
    lower = m_dMinValue;
    upper = m_dMaxValue;
}

BOOL CZdUiEdit::ConvertData(CString& text) {
    std::wstring out;
    for (const wchar_t* p = text; *p; ++p) {
        if (isBlank(*p)) continue;
        // "1 234,5" becomes "1234.5".
        out += *p == L',' ? L'.' : *p;
    }
    if (out == text.str()) return FALSE;
    text = out.c_str();
    return TRUE;
}

ZCUI_ERROR_CODE CZdUiEdit::ValidateData(CString& text) {
    // With both kinds set, the angle wins and decides the error code.
    const bool angle = IsStyleMaskSet(kZcUiEditAngle);
    if (!angle && !IsStyleMaskSet(kZcUiEditNumeric)) return kZcUiErrorNone;
    const ZCUI_ERROR_CODE notNumber = angle ? kZcUiErrorNotAngle : kZcUiErrorNotNumber;
    const wchar_t* start = text;
    while (isBlank(*start)) ++start;
    const wchar_t* end = start;
    const double value = wc::wcstodC(start, &end);
    if (end == start || !std::isfinite(value)) return notNumber;
    while (isBlank(*end)) ++end;
    if (*end) return kZcUiErrorTrailing;
    if (m_dMinValue != m_dMaxValue) {
        // With radian bounds 0 to 3.2, a typed 180 is checked as about 3.14 and passes.
        const double checked =
            angle && IsStyleMaskSet(kZcUiEditAngleRangeRadians) ? value * kEditPi / 180.0 : value;
        if (checked < m_dMinValue || checked > m_dMaxValue) return kZcUiErrorRange;
    }
    return kZcUiErrorNone;
}
