#pragma once
// The host's date: a Julian day and the milliseconds past midnight. Made
// from the system clock (which tests can fix) in local or universal time.
#include <cstdint>

#include "zrx/rx/zrxerrorstatus.h"

class ZcDbDwgFiler;

class ZcDbDate {
public:
    enum InitialValue { kInitZero = 1, kInitLocalTime = 2, kInitUniversalTime = 3 };
    ZcDbDate();  // zero
    explicit ZcDbDate(InitialValue init);

    void getDate(short& month, short& day, short& year) const;
    void setDate(int month, int day, int year);
    void getTime(short& hour, short& min, short& sec, short& msec) const;
    void setTime(int hour, int min, int sec, int msec);
    short month() const;
    short day() const;
    short year() const;
    short hour() const;
    short minute() const;
    short second() const;
    short millisecond() const;
    void setToZero();
    void getLocalTime();
    void getUniversalTime();
    std::int32_t julianDay() const { return m_julianDay; }
    void setJulianDay(std::int32_t julianDay) { m_julianDay = julianDay; }
    std::int32_t msecsPastMidnight() const { return m_msecs; }
    void setMsecsPastMidnight(std::int32_t msecs);
    double julianDate() const { return m_julianDay + m_msecs / 86400000.0; }

    // Two 32-bit integers: the Julian day, then the milliseconds.
    Zcad::ErrorStatus dwgOut(ZcDbDwgFiler* filer) const;
    Zcad::ErrorStatus dwgIn(ZcDbDwgFiler* filer);

    friend bool operator==(const ZcDbDate& a, const ZcDbDate& b) {
        return a.m_julianDay == b.m_julianDay && a.m_msecs == b.m_msecs;
    }
    friend bool operator<(const ZcDbDate& a, const ZcDbDate& b) {
        return a.m_julianDay != b.m_julianDay ? a.m_julianDay < b.m_julianDay
                                              : a.m_msecs < b.m_msecs;
    }
    friend bool operator>(const ZcDbDate& a, const ZcDbDate& b) { return b < a; }

private:
    std::int32_t m_julianDay = 0;
    std::int32_t m_msecs = 0;
};
