/*
 * Checks a scanf-like reader of wide text that takes its targets as typed pointers. Each case
 * gives an input and a format, then checks the returned count of stored fields and the targets
 * themselves. Failed fields matter as much as good ones: a target whose field did not match must
 * keep its earlier value.
 */
#include "wincore/scan.h"

#include <gtest/gtest.h>

#include <cmath>

#include "wincore/cstring.h"

namespace {

TEST(Scan, ReadsNumbersAndCountsAssignedFields) {
    int a = 0, b = 0;
    double d = 0;
    EXPECT_EQ(wc::scan(L"12 -7 3.5", L"%d %d %lf", &a, &b, &d), 3);
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, -7);
    EXPECT_EQ(d, 3.5);
    float f = 0;
    EXPECT_EQ(wc::scan(L"  2.5e2", L"%f", &f), 1);
    EXPECT_EQ(f, 250.0f);
    unsigned x = 0;
    EXPECT_EQ(wc::scan(L"ff 0X1A", L"%x", &x), 1);
    EXPECT_EQ(x, 255u);
    EXPECT_EQ(wc::scan(L"0X1A", L"%x", &x), 1);
    EXPECT_EQ(x, 26u);
    int i = 0;
    // The prefix picks the base for %i: 0x10 is read as hexadecimal 16, and 010 as octal 8.
    EXPECT_EQ(wc::scan(L"0x10", L"%i", &i), 1);
    EXPECT_EQ(i, 16);
    EXPECT_EQ(wc::scan(L"010", L"%i", &i), 1);
    EXPECT_EQ(i, 8);
    long long big = 0;
    // The number is 2 to the power 40, which a 32-bit target could not hold.
    EXPECT_EQ(wc::scan(L"1099511627776", L"%I64d", &big), 1);
    EXPECT_EQ(big, 1LL << 40);
}

TEST(Scan, StopsAtTheFirstMismatchAndAnswersMinusOneAtEndOfInput) {
    int a = 5, b = 6;
    // Input that ends before the first field gives -1, while input that is present but does not
    // match gives 0.
    EXPECT_EQ(wc::scan(L"", L"%d", &a), -1);
    EXPECT_EQ(wc::scan(L"   ", L"%d", &a), -1);
    EXPECT_EQ(wc::scan(L"abc", L"%d", &a), 0);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(wc::scan(L"12", L"%d %d", &a, &b), 1);
    EXPECT_EQ(b, 6);
    // Here the semicolon matches and the second number fails; on the next line the semicolon
    // itself fails. Both leave one field counted.
    EXPECT_EQ(wc::scan(L"12;x", L"%d;%d", &a, &b), 1);
    EXPECT_EQ(wc::scan(L"12,13", L"%d;%d", &a, &b), 1);
    EXPECT_EQ(wc::scan(L"-", L"%d", &a), 0);
    double d = 0;
    EXPECT_EQ(wc::scan(L"1,5", L"%lf", &d), 1);  // "C" locale: the comma ends the number
    EXPECT_EQ(d, 1.0);
    EXPECT_EQ(wc::scan(L".", L"%lf", &d), 0);
}

TEST(Scan, WidthsLimitTheCharactersRead) {
    int a = 0, b = 0;
    EXPECT_EQ(wc::scan(L"12345", L"%2d%3d", &a, &b), 2);
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, 345);
    wchar_t word[8] = {};
    EXPECT_EQ(wc::scan(L"Пикетаж", L"%3s", word), 1);
    EXPECT_STREQ(word, L"Пик");
}

TEST(Scan, TextTargetsTakeWideWordsCharactersAndSets) {
    wchar_t name[16] = {};
    int n = 0;
    EXPECT_EQ(wc::scan(L"  Ось_1 7", L"%s %d", name, &n), 2);
    EXPECT_STREQ(name, L"Ось_1");
    EXPECT_EQ(n, 7);
    CString s;
    EXPECT_EQ(wc::scan(L"ПК12+30", L"ПК%d+%s", &n, &s), 2);
    EXPECT_EQ(n, 12);
    EXPECT_EQ(s, L"30");
    wchar_t c = 0;
    // Unlike %d and %s, %c does not skip leading spaces, so it takes the space.
    EXPECT_EQ(wc::scan(L" x", L"%c", &c), 1);
    EXPECT_EQ(c, L' ');
    std::wstring rest;
    EXPECT_EQ(wc::scan(L"abc;def", L"%[^;];%s", name, &rest), 2);
    EXPECT_STREQ(name, L"abc");
    EXPECT_EQ(rest, L"def");
    EXPECT_EQ(wc::scan(L"123abc", L"%[0-9]", name), 1);
    EXPECT_STREQ(name, L"123");
}

TEST(Scan, AWordLongerThanItsBufferStopsReadingInsteadOfOverrunning) {
    wchar_t small[4] = {L'?', L'?', L'?', L'?'};
    // The buffer has room for three characters and a terminator. The word is not cut to fit: the
    // field fails and the buffer stays untouched.
    EXPECT_EQ(wc::scan(L"abcdef", L"%s", small), 0);
    EXPECT_EQ(small[0], L'?');
}

TEST(Scan, SuppressionPercentAndCountOfCharacters) {
    int a = 0, pos = 0;
    // The skipped word, the percent sign and %n are not counted, so the result is 1. The position
    // is 4 + 1 + 2 + 1 + 1 = 9 characters.
    EXPECT_EQ(wc::scan(L"skip 42 %", L"%*s %d %%%n", &a, &pos), 1);
    EXPECT_EQ(a, 42);
    EXPECT_EQ(pos, 9);
}

}  // namespace

namespace {

// A real read for an integer target is a mismatch: nothing is stored and
// the field is not counted. Reals beyond a target's range are infinities.
TEST(Scan, RealsGoOnlyToRealTargetsAndOverflowToInfinity) {
    struct Case {
        const wchar_t* input;
        const wchar_t* fmt;
    };
    for (const Case& c : {Case{L"3.5", L"%f"}, Case{L"nan", L"%g"}, Case{L"1e999", L"%e"},
                          Case{L"-inf", L"%lf"}}) {
        int i = 42;
        long long ll = 42;
        EXPECT_EQ(wc::scan(c.input, c.fmt, &i), 0) << c.input;
        EXPECT_EQ(i, 42) << c.input;
        EXPECT_EQ(wc::scan(c.input, c.fmt, &ll), 0) << c.input;
        EXPECT_EQ(ll, 42) << c.input;
    }
    int a = 0, b = 9;
    EXPECT_EQ(wc::scan(L"1 2.5", L"%d %f", &a, &b), 1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 9);
    float f = 0;
    double d = 0;
    // 1e60 fits a double but not a float, and -1e400 fits neither.
    EXPECT_EQ(wc::scan(L"1e60", L"%f", &f), 1);
    EXPECT_TRUE(std::isinf(f) && f > 0);
    EXPECT_EQ(wc::scan(L"-1e400", L"%lf", &d), 1);
    EXPECT_TRUE(std::isinf(d) && d < 0);
    EXPECT_EQ(wc::scan(L"7", L"%d", &d), 1);  // integers still go to reals
    EXPECT_EQ(d, 7.0);
}

}  // namespace
