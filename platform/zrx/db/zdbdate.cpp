/*
 * Converts between calendar dates, clock times and the stored pair of Julian day and milliseconds
 * past midnight. The calendar part goes through the clock's day count from 1970-01-01, shifted by
 * a constant, and the time part is plain division. The two halves are set separately: setting a
 * date keeps the time, and setting a time never moves the day.
 */
#include "zrx/db/zdbdate.h"

#include "wincore/clock.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {
// The Julian day of 1970-01-01.
constexpr std::int64_t kUnixEpochJulianDay = 2440588;
constexpr std::int32_t kMsecsPerDay = 86400000;
}  // namespace

ZcDbDate::ZcDbDate() = default;

// kInitZero needs no branch, as both members start at zero.
ZcDbDate::ZcDbDate(InitialValue init) {
    if (init == kInitLocalTime)
        getLocalTime();
    else if (init == kInitUniversalTime)
        getUniversalTime();
}

void ZcDbDate::getDate(short& month, short& day, short& year) const {
    month = this->month();
    day = this->day();
    year = this->year();
}

// 1970-01-02 is day 1 of the clock's count, so it is stored as 2440589.
void ZcDbDate::setDate(int month, int day, int year) {
    m_julianDay = static_cast<std::int32_t>(
        wc::Clock::daysFromCivil(year, unsigned(month), unsigned(day)) + kUnixEpochJulianDay);
}

void ZcDbDate::getTime(short& hour, short& min, short& sec, short& msec) const {
    hour = this->hour();
    min = minute();
    sec = second();
    msec = millisecond();
}

// 12:30:15.250 becomes 45015250.
void ZcDbDate::setTime(int hour, int min, int sec, int msec) {
    setMsecsPastMidnight(((hour * 60 + min) * 60 + sec) * 1000 + msec);
}

// Keeps the count within 0 to 86399999 by clamping, with no carry into the day: 86400000 is stored
// as 86399999, and -5 as 0.
void ZcDbDate::setMsecsPastMidnight(std::int32_t msecs) {
    m_msecs = msecs < 0 ? 0 : msecs >= kMsecsPerDay ? kMsecsPerDay - 1 : msecs;
}

short ZcDbDate::year() const {
    int y;
    unsigned m, d;
    wc::Clock::civilFromDays(m_julianDay - kUnixEpochJulianDay, y, m, d);
    return static_cast<short>(y);
}
short ZcDbDate::month() const {
    int y;
    unsigned m, d;
    wc::Clock::civilFromDays(m_julianDay - kUnixEpochJulianDay, y, m, d);
    return static_cast<short>(m);
}
short ZcDbDate::day() const {
    int y;
    unsigned m, d;
    wc::Clock::civilFromDays(m_julianDay - kUnixEpochJulianDay, y, m, d);
    return static_cast<short>(d);
}
short ZcDbDate::hour() const {
    return static_cast<short>(m_msecs / 3600000);
}
// 45015250 / 60000 is 750 whole minutes, and 750 % 60 leaves 30.
short ZcDbDate::minute() const {
    return static_cast<short>(m_msecs / 60000 % 60);
}
short ZcDbDate::second() const {
    return static_cast<short>(m_msecs / 1000 % 60);
}
short ZcDbDate::millisecond() const {
    return static_cast<short>(m_msecs % 1000);
}

void ZcDbDate::setToZero() {
    m_julianDay = 0;
    m_msecs = 0;
}

namespace {
void fromSystemTime(ZcDbDate& d, const SYSTEMTIME& st) {
    d.setDate(st.wMonth, st.wDay, st.wYear);
    d.setTime(st.wHour, st.wMinute, st.wSecond, st.wMilliseconds);
}
}  // namespace

void ZcDbDate::getLocalTime() {
    // Date and time come from one clock reading, so they cannot fall on two sides of midnight.
    fromSystemTime(*this, wc::Clock::localTime(wc::Clock::now()));
}
void ZcDbDate::getUniversalTime() {
    fromSystemTime(*this, wc::Clock::universalTime(wc::Clock::now()));
}

Zcad::ErrorStatus ZcDbDate::dwgOut(ZcDbDwgFiler* filer) const {
    filer->writeInt32(m_julianDay);
    filer->writeInt32(m_msecs);
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbDate::dwgIn(ZcDbDwgFiler* filer) {
    std::int32_t day = 0, msecs = 0;
    filer->readInt32(&day);
    filer->readInt32(&msecs);
    // Both values are read into locals first, so a failed read leaves the date as it was.
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    m_julianDay = day;
    setMsecsPastMidnight(msecs);
    return Zcad::eOk;
}
