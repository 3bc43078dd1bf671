#pragma once
// MFC's COleDateTime as far as the modules use it: a DATE (days since
// 1899-12-30) with a status, and its text through the run-time's time
// formatting. A DATE outside the automation library's calendar (years 100 to
// 9999) or not a number is invalid.
#include "com/variant.h"
#include "wincore/cstring.h"

class COleDateTime {
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2, error = -1 };

    COleDateTime();
    COleDateTime(DATE dtSrc);  // NOLINT
    COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }
    operator DATE() const { return m_dt; }  // NOLINT

    // strftime-style conversions ("%m %d %y") in the "C" locale; a null date
    // gives an empty text and an invalid one "Invalid DateTime".
    CString Format(LPCTSTR lpszFormat) const;

    DATE m_dt = 0;
    DateTimeStatus m_status = valid;
};
