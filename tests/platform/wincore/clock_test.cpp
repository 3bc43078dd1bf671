/*
 * Checks a clock that can be frozen, moved by hand and given a fixed zone offset, along with the
 * Windows time calls that read it. The setting is static state shared by the whole process, so the
 * fixture returns to the system time and zone after each test. Calendar arithmetic and FILETIME
 * conversion are checked separately, without setting the clock.
 */
#include "wincore/clock.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override {
        wc::Clock::useSystemTime();
        wc::Clock::useSystemZone();
    }
    // Builds a UTC instant from the days since 1970 plus the time of day.
    static wc::Clock::time_point at(int y, unsigned m, unsigned d, int h, int mi, int s, int ms) {
        return wc::Clock::time_point(duration_cast<system_clock::duration>(
            days(wc::Clock::daysFromCivil(y, m, d)) + hours(h) + minutes(mi) + seconds(s) +
            milliseconds(ms)));
    }
};

TEST_F(ClockTest, FixedNowGivesLocalAndUniversalPieces) {
    wc::Clock::setNow(at(2024, 2, 29, 22, 30, 15, 250));
    // 22:30 plus 3 hours is 01:30 on 1 March, so day, month and weekday all change in the leap
    // year.
    wc::Clock::setUtcOffset(hours(3));
    SYSTEMTIME u{}, l{};
    GetSystemTime(&u);
    GetLocalTime(&l);
    EXPECT_EQ(u.wYear, 2024);
    EXPECT_EQ(u.wMonth, 2);
    EXPECT_EQ(u.wDay, 29);
    EXPECT_EQ(u.wDayOfWeek, 4);  // a Thursday
    EXPECT_EQ(u.wHour, 22);
    EXPECT_EQ(u.wMinute, 30);
    EXPECT_EQ(u.wSecond, 15);
    EXPECT_EQ(u.wMilliseconds, 250);
    // Three hours east the day has turned.
    EXPECT_EQ(l.wMonth, 3);
    EXPECT_EQ(l.wDay, 1);
    EXPECT_EQ(l.wHour, 1);
    EXPECT_EQ(l.wDayOfWeek, 5);
}

TEST_F(ClockTest, AdvanceMovesNowAndTicks) {
    wc::Clock::setNow(at(2000, 1, 1, 0, 0, 0, 0));
    DWORD t0 = GetTickCount();
    wc::Clock::advance(milliseconds(1500));
    // Unsigned subtraction stays right even if the tick count wraps between the two readings.
    EXPECT_EQ(GetTickCount() - t0, 1500u);
    SYSTEMTIME u{};
    GetSystemTime(&u);
    EXPECT_EQ(u.wSecond, 1);
    EXPECT_EQ(u.wMilliseconds, 500);
    EXPECT_TRUE(wc::Clock::isFixed());
    wc::Clock::useSystemTime();
    EXPECT_FALSE(wc::Clock::isFixed());
}

TEST_F(ClockTest, CivilDaysRoundTripAcrossCenturies) {
    // About 2190 years on both sides of 1970, so negative day numbers are covered too.
    for (std::int64_t day = -800000; day <= 800000; day += 997) {
        int y;
        unsigned m, d;
        wc::Clock::civilFromDays(day, y, m, d);
        EXPECT_EQ(wc::Clock::daysFromCivil(y, m, d), day);
    }
    EXPECT_EQ(wc::Clock::daysFromCivil(1970, 1, 1), 0);
    // 2000 is divisible by 400 and has a 29 February; 1900 is not and has none.
    EXPECT_EQ(wc::Clock::daysFromCivil(2000, 3, 1) - wc::Clock::daysFromCivil(2000, 2, 28), 2);
    EXPECT_EQ(wc::Clock::daysFromCivil(1900, 3, 1) - wc::Clock::daysFromCivil(1900, 2, 28), 1);
}

TEST_F(ClockTest, FileTimesCountFrom1601) {
    // The third field is the weekday, here 4 for Thursday, and the day of the month follows it.
    SYSTEMTIME st = {1970, 1, 4, 1, 0, 0, 0, 0};
    FILETIME ft{};
    ASSERT_TRUE(SystemTimeToFileTime(&st, &ft));
    std::uint64_t v = (static_cast<std::uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    // 134774 days of 864000000000 units of 100 ns.
    EXPECT_EQ(v, 116444736000000000ULL);
    SYSTEMTIME back{};
    st = {2023, 12, 0, 31, 23, 59, 58, 999};
    ASSERT_TRUE(SystemTimeToFileTime(&st, &ft));
    ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
    EXPECT_EQ(back.wYear, 2023);
    EXPECT_EQ(back.wDay, 31);
    EXPECT_EQ(back.wMilliseconds, 999);
    EXPECT_EQ(back.wDayOfWeek, 0);  // a Sunday
    // A day the month does not have is refused, not carried over to 1 May.
    SYSTEMTIME april31 = {2023, 4, 0, 31, 0, 0, 0, 0};
    EXPECT_FALSE(SystemTimeToFileTime(&april31, &ft));
}

}  // namespace
