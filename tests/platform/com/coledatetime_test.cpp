/*
 * Checks dates and currency amounts through their status and formatted text. Dates are built from
 * calendar fields or a day count, and the two forms must agree; a status other than valid must
 * override the stored value when formatting.
 */
#include "com/coledatetime.h"

#include <gtest/gtest.h>

#include "com/colecurrency.h"

namespace {

TEST(OleDateTime, ADateInTheCalendarIsValidAndFormats) {
    // 10:30 is 0.4375 of a day, so this date is 45000.4375 as a DATE; the cast to int below drops
    // the time.
    const COleDateTime date(2023, 3, 15, 10, 30, 0);
    ASSERT_EQ(date.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(date.Format(L"%m %d %y"), CString(L"03 15 23"));
    EXPECT_EQ(date.Format(L"%Y-%m-%d %H:%M:%S"), CString(L"2023-03-15 10:30:00"));
    // The same day counted from 1899-12-30.
    EXPECT_EQ(static_cast<int>(static_cast<DATE>(date)), 45000);
    EXPECT_EQ(COleDateTime(45000.0).Format(L"%m %d %y"), CString(L"03 15 23"));
    EXPECT_EQ(COleDateTime(0.0).Format(L"%d.%m.%Y"), CString(L"30.12.1899"));
}

TEST(OleDateTime, InvalidAndNullDatesHaveTheirTexts) {
    EXPECT_EQ(COleDateTime(1e9).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(COleDateTime(1e9).Format(L"%m %d %y"), CString(L"Invalid DateTime"));
    // Month 13 must be refused, not rolled over into January 2024.
    EXPECT_EQ(COleDateTime(2023, 13, 1, 0, 0, 0).GetStatus(), COleDateTime::invalid);
    COleDateTime none;
    none.SetStatus(COleDateTime::null);
    EXPECT_EQ(none.Format(L"%m %d %y"), CString());
}

TEST(OleCurrency, TheFixedLocaleWritesTheFewestDecimals) {
    // Amounts count ten-thousandths: 125000 / 10000 gives 12.5, with trailing zeros dropped. The
    // last case is the lowest LONGLONG, whose negation would overflow; it is written as a
    // subtraction because its magnitude doesn't fit a signed literal.
    struct Case {
        LONGLONG tenThousandths;
        const wchar_t* text;
    } cases[] = {
        {125000, L"12.5"},          {30000, L"3"},
        {-1, L"-0.0001"},           {0, L"0"},
        {123456789, L"12345.6789"}, {-9223372036854775807LL - 1, L"-922337203685477.5808"}};
    for (const Case& c : cases) {
        CY cy{c.tenThousandths};
        EXPECT_EQ(COleCurrency(cy).Format(), CString(c.text)) << c.tenThousandths;
    }
    // Units and ten-thousandths combine: 12 * 10000 + 5000 = 125000, the first case above.
    EXPECT_EQ(COleCurrency(12, 5000).Format(), CString(L"12.5"));
    COleCurrency bad;
    bad.SetStatus(COleCurrency::invalid);
    EXPECT_EQ(bad.Format(), CString());
}

}  // namespace
