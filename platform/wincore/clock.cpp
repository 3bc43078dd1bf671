/*
 * Supplies the time to the process, either from the system or from a fixed value that moves only
 * when told to. Clock keeps that choice, and a similar one for the UTC offset, in one
 * mutex-guarded state, and the Win32 time functions at the end read the time through it. Calendar
 * fields come from day counts relative to 1970-01-01, converted by daysFromCivil and
 * civilFromDays, and FILETIME values are the same instants shifted to a 1601 origin.
 */
#include "wincore/clock.h"

#include <time.h>

#include <mutex>
#include <optional>

namespace wc {
namespace {

using namespace std::chrono;

// The mutex is not recursive, so a method holding it must not call another that locks it; advance
// therefore reads fixedNow directly instead of calling now. An empty optional means that the
// system's value is used.
struct ClockState {
    std::mutex mutex;
    std::optional<system_clock::time_point> fixedNow;
    std::optional<minutes> fixedOffset;
    steady_clock::time_point start = steady_clock::now();
};

ClockState& state() {
    static ClockState s;
    return s;
}

// 100-ns intervals between 1601-01-01 and 1970-01-01.
constexpr std::int64_t kFileTimeEpochOffset = 116444736000000000LL;

SYSTEMTIME pieces(system_clock::time_point t) {
    std::int64_t ms = duration_cast<milliseconds>(t.time_since_epoch()).count();
    // Rounds down for times before 1970 too, so that msOfDay stays within 0 to 86399999. One
    // millisecond before 1970 gives day -1 and msOfDay 86399999, which is 23:59:59.999 on 31
    // December 1969.
    std::int64_t days = ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
    std::int64_t msOfDay = ms - days * 86400000;
    int y;
    unsigned m, d;
    Clock::civilFromDays(days, y, m, d);
    SYSTEMTIME st;
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(m);
    st.wDay = static_cast<WORD>(d);
    // 1970-01-01 was a Thursday (4).
    st.wDayOfWeek = static_cast<WORD>(((days % 7) + 7 + 4) % 7);
    st.wHour = static_cast<WORD>(msOfDay / 3600000);
    st.wMinute = static_cast<WORD>(msOfDay / 60000 % 60);
    st.wSecond = static_cast<WORD>(msOfDay / 1000 % 60);
    st.wMilliseconds = static_cast<WORD>(msOfDay % 1000);
    return st;
}

}  // namespace

Clock::time_point Clock::now() {
    ClockState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.fixedNow ? *s.fixedNow : system_clock::now();
}

void Clock::setNow(time_point t) {
    ClockState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.fixedNow = t;
}

// On a running clock this also fixes it, at the system time plus d; it then stands still until it
// is moved again or useSystemTime is called.
void Clock::advance(std::chrono::milliseconds d) {
    ClockState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.fixedNow = (s.fixedNow ? *s.fixedNow : system_clock::now()) + d;
}

void Clock::useSystemTime() {
    ClockState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.fixedNow.reset();
}

bool Clock::isFixed() {
    ClockState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.fixedNow.has_value();
}

void Clock::setUtcOffset(std::chrono::minutes offset) {
    ClockState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.fixedOffset = offset;
}

void Clock::useSystemZone() {
    ClockState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.fixedOffset.reset();
}

// A fixed offset applies to every instant. Otherwise the system zone is asked about t itself, so
// daylight saving follows the date converted and not today's; a failed lookup counts as UTC.
std::chrono::minutes Clock::utcOffsetAt(time_point t) {
    {
        ClockState& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.fixedOffset) return *s.fixedOffset;
    }
    time_t secs = system_clock::to_time_t(t);
    struct tm local {};
    if (!localtime_r(&secs, &local)) return minutes(0);
    return duration_cast<minutes>(seconds(local.tm_gmtoff));
}

SYSTEMTIME Clock::universalTime(time_point t) {
    return pieces(t);
}

SYSTEMTIME Clock::localTime(time_point t) {
    // Shifts the instant by the offset and splits it as if it were UTC, so the date moves along:
    // 02:00 at -300 minutes becomes 21:00 on the day before.
    return pieces(t + utcOffsetAt(t));
}

// The origin depends on the mode: 1970 while the clock is fixed, and the first use of this state
// while it runs. Readings from the two modes must not be subtracted from each other.
std::uint64_t Clock::tickCount() {
    ClockState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.fixedNow)
        return static_cast<std::uint64_t>(
            duration_cast<milliseconds>(s.fixedNow->time_since_epoch()).count());
    return static_cast<std::uint64_t>(
        duration_cast<milliseconds>(steady_clock::now() - s.start).count());
}

std::int64_t Clock::daysFromCivil(int year, unsigned month, unsigned day) {
    // Howard Hinnant's days_from_civil.
    std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    // Rounds down for negative years, so that yoe stays within 0 to 399: y = -1 gives era -1 and
    // yoe 399.
    std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    std::int64_t yoe = y - era * 400;
    std::int64_t mp = (static_cast<std::int64_t>(month) + 9) % 12;
    std::int64_t doy = (153 * mp + 2) / 5 + static_cast<std::int64_t>(day) - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil: 19723 becomes 739191 after the shift, then era 5, doe 8706, yoe
// 23, doy 306 and mp 10, which is 2024-01-01.
void Clock::civilFromDays(std::int64_t z, int& year, unsigned& month, unsigned& day) {
    z += 719468;
    std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    std::int64_t doe = z - era * 146097;
    // The divisions take out the leap days before dividing by 365. For doe 1460, the leap day
    // closing the first four years, 1459 / 365 gives 3; without the correction it would give 4.
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<unsigned>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<unsigned>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

}  // namespace wc

void GetLocalTime(SYSTEMTIME* st) {
    if (st) *st = wc::Clock::localTime(wc::Clock::now());
}

void GetSystemTime(SYSTEMTIME* st) {
    if (st) *st = wc::Clock::universalTime(wc::Clock::now());
}

DWORD GetTickCount() {
    // Keeps the low 32 bits, so the value wraps to 0 about every 49.7 days; GetTickCount64 does
    // not.
    return static_cast<DWORD>(wc::Clock::tickCount());
}
ULONGLONG GetTickCount64() {
    return wc::Clock::tickCount();
}

namespace {
void toFileTime(std::int64_t hundredNs, FILETIME* ft) {
    auto v = static_cast<std::uint64_t>(hundredNs);
    ft->dwLowDateTime = static_cast<DWORD>(v);
    ft->dwHighDateTime = static_cast<DWORD>(v >> 32);
}
}  // namespace

void GetSystemTimeAsFileTime(FILETIME* ft) {
    if (!ft) return;
    auto t = wc::Clock::now();
    std::int64_t units =
        std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count() / 100;
    toFileTime(units + wc::kFileTimeEpochOffset, ft);
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* st, FILETIME* ft) {
    // The weekday field is not checked. The hour, minute, second and millisecond need only upper
    // bounds because the fields are unsigned.
    if (!st || !ft || st->wMonth < 1 || st->wMonth > 12 || st->wDay < 1 || st->wDay > 31 ||
        st->wHour > 23 || st->wMinute > 59 || st->wSecond > 59 || st->wMilliseconds > 999 ||
        st->wYear < 1601 || st->wYear > 30827)
        return FALSE;
    std::int64_t days = wc::Clock::daysFromCivil(st->wYear, st->wMonth, st->wDay);
    int y;
    unsigned m, d;
    // Converting back exposes a day the month does not have: 31 April counts as the same day as 1
    // May, so the month no longer matches.
    wc::Clock::civilFromDays(days, y, m, d);
    if (m != st->wMonth || d != st->wDay) return FALSE;  // 31 April and the like
    std::int64_t ms = ((days * 24 + st->wHour) * 60 + st->wMinute) * 60000LL +
                      st->wSecond * 1000LL + st->wMilliseconds;
    toFileTime(ms * 10000 + wc::kFileTimeEpochOffset, ft);
    return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* ft, SYSTEMTIME* st) {
    if (!ft || !st) return FALSE;
    std::uint64_t v = (static_cast<std::uint64_t>(ft->dwHighDateTime) << 32) | ft->dwLowDateTime;
    // Such a value would not fit the signed arithmetic below.
    if (v >= 0x8000000000000000ULL) return FALSE;
    std::int64_t units = static_cast<std::int64_t>(v) - wc::kFileTimeEpochOffset;
    // The clock's nanosecond time points span about 292 years each side of 1970.
    constexpr std::int64_t kReach = 9'000'000'000'000'000'000LL / 100;
    // Has to come before the multiplication by 100: the limit of 9e16 units becomes 9e18 ns, just
    // under the signed 64-bit maximum of about 9.22e18. On failure st is left untouched.
    if (units > kReach || units < -kReach) return FALSE;
    *st = wc::Clock::universalTime(
        wc::Clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::nanoseconds(units) * 100)));
    return TRUE;
}
