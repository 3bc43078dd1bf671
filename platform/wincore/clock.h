#pragma once
// The system's clock, settable by tests: "now" is the real time until a test
// fixes it, and local time uses either the machine's zone or a fixed offset,
// so that nothing a test checks depends on when or where it runs.
#include <chrono>
#include <cstdint>

#include "wincore/wintypes.h"

namespace wc {

class Clock {
public:
    using time_point = std::chrono::system_clock::time_point;

    static time_point now();
    // Fixes "now" (it stays until advanced or released).
    static void setNow(time_point t);
    static void advance(std::chrono::milliseconds d);
    // Back to the real time.
    static void useSystemTime();
    static bool isFixed();

    // Local time as universal time plus this offset; by default the
    // machine's zone is asked.
    static void setUtcOffset(std::chrono::minutes offset);
    static void useSystemZone();
    static std::chrono::minutes utcOffsetAt(time_point t);

    static SYSTEMTIME universalTime(time_point t);
    static SYSTEMTIME localTime(time_point t);
    // Milliseconds of a monotonic count (real: since the first call; fixed:
    // following the fixed time).
    static std::uint64_t tickCount();

    // Days since 1970-01-01 for a civil date, and back (proleptic Gregorian).
    static std::int64_t daysFromCivil(int year, unsigned month, unsigned day);
    static void civilFromDays(std::int64_t days, int& year, unsigned& month, unsigned& day);
};

}  // namespace wc

void GetLocalTime(SYSTEMTIME* st);
void GetSystemTime(SYSTEMTIME* st);
DWORD GetTickCount();
ULONGLONG GetTickCount64();
void GetSystemTimeAsFileTime(FILETIME* ft);
BOOL SystemTimeToFileTime(const SYSTEMTIME* st, FILETIME* ft);
BOOL FileTimeToSystemTime(const FILETIME* ft, SYSTEMTIME* st);
