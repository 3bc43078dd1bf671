/*
 * Ties a DATE to a validity status by running it through the automation calendar conversions, and
 * turns it into text by way of SYSTEMTIME and the C run-time's tm.
 */
#include "com/coledatetime.h"

#include <cmath>
#include <ctime>
#include <cwchar>

COleDateTime::COleDateTime() = default;

COleDateTime::COleDateTime(DATE dtSrc) : m_dt(dtSrc) {
    SYSTEMTIME st{};
    m_status = VariantTimeToSystemTime(dtSrc, &st) ? valid : invalid;
}

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(nYear);
    st.wMonth = static_cast<WORD>(nMonth);
    st.wDay = static_cast<WORD>(nDay);
    st.wHour = static_cast<WORD>(nHour);
    st.wMinute = static_cast<WORD>(nMin);
    st.wSecond = static_cast<WORD>(nSec);
    // Checked on the ints, as the WORD casts above wrap: year 67536 becomes 2000. Day 31 passes
    // here whatever the month.
    const bool inRange = nYear >= 100 && nYear <= 9999 && nMonth >= 1 && nMonth <= 12 &&
                         nDay >= 1 && nDay <= 31 && nHour >= 0 && nHour < 24 && nMin >= 0 &&
                         nMin < 60 && nSec >= 0 && nSec < 60;
    m_status = inRange && SystemTimeToVariantTime(&st, &m_dt) ? valid : invalid;
}

CString COleDateTime::Format(LPCTSTR lpszFormat) const {
    if (m_status == null) return CString();
    SYSTEMTIME st{};
    // m_dt and the status are open to change after construction, so the date is converted again
    // here.
    if (m_status != valid || !VariantTimeToSystemTime(m_dt, &st))
        return CString(L"Invalid DateTime");
    std::tm tmValue{};
    tmValue.tm_year = st.wYear - 1900;
    tmValue.tm_mon = st.wMonth - 1;
    tmValue.tm_mday = st.wDay;
    tmValue.tm_hour = st.wHour;
    tmValue.tm_min = st.wMinute;
    tmValue.tm_sec = st.wSecond;
    tmValue.tm_wday = st.wDayOfWeek;
    wchar_t buffer[512];
    // A result that does not fit the 512 characters gives n = 0, hence an empty text.
    const std::size_t n = std::wcsftime(buffer, 512, lpszFormat ? lpszFormat : L"", &tmValue);
    return CString(buffer, static_cast<int>(n));
}
