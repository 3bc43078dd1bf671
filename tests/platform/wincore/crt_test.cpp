/*
 * Pins down how the Microsoft-style runtime functions behave here: number parsing, case folding,
 * path splitting, integer formatting and bounded copies. Parsers read the longest valid prefix and
 * give zero when there is none. Bounded copies and prints empty the buffer when the text does not
 * fit, so a caller never sees a cut-off result. Several tests reuse one buffer, and a step may
 * depend on what the step before left in it.
 */
#include "wincore/crt.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cmath>

namespace {

TEST(Crt, WtofReadsTheLeadingNumberOrZero) {
    // An exponent counts only when digits follow, so "1e+" reads as 1. A comma ends the number, a
    // blank after the sign means there is no number, and overflow gives HUGE_VAL.
    struct {
        const wchar_t* text;
        double value;
    } cases[] = {
        {L"3.25", 3.25},      {L"  -1.5e3xyz", -1500.0},
        {L"+.5", 0.5},        {L"1,5", 1.0},
        {L"abc", 0.0},        {L"", 0.0},
        {L"1e", 1.0},         {L"1e+", 1.0},
        {L"\t\n7", 7.0},      {L"12.", 12.0},
        {L"- 1", 0.0},        {L"0.10000000000000000555", 0.1},
        {L"1e400", HUGE_VAL},
    };
    for (const auto& c : cases)
        EXPECT_EQ(_wtof(c.text), c.value) << static_cast<const void*>(c.text);
    EXPECT_EQ(_wtof(nullptr), 0.0);
}

TEST(Crt, WtoiReadsSignAndDigitsAndSaturates) {
    // Reading stops at the first character that is not a digit, so "0x10" is 0 and "3.9" is 3.
    // Values out of range stick at the nearest limit.
    struct {
        const wchar_t* text;
        int value;
    } cases[] = {
        {L"42", 42},
        {L"  -17abc", -17},
        {L"+8", 8},
        {L"x1", 0},
        {L"", 0},
        {L"3.9", 3},
        {L"0x10", 0},
        {L" - 5", 0},
        {L"99999999999", INT_MAX},
        {L"-99999999999", INT_MIN},
        {L"2147483647", INT_MAX},
        {L"-2147483648", INT_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(_wtoi(c.text), c.value);
    EXPECT_EQ(_wtol(L"-12"), -12);
    EXPECT_EQ(_wtol(L"5000000000"), 2147483647);  // `long` is 32 bits in the runtime
    EXPECT_EQ(_wtoi64(L"5000000000"), 5000000000LL);
    EXPECT_EQ(_wtoi(nullptr), 0);
}

TEST(Crt, WcstodReportsWhereReadingStopped) {
    const wchar_t* text = L"  12.5mm";
    const wchar_t* end = nullptr;
    EXPECT_EQ(wc::wcstodC(text, &end), 12.5);
    EXPECT_STREQ(end, L"mm");
    EXPECT_EQ(wc::wcstodC(L"mm", &end), 0.0);
    // When nothing is read, the end is the start of the text, which tells "no number" from a real
    // zero.
    EXPECT_STREQ(end, L"mm");
}

TEST(Crt, CaseInsensitiveComparisonFoldsCyrillic) {
    EXPECT_EQ(_wcsicmp(L"Ёлка", L"ёЛКА"), 0);
    EXPECT_LT(_wcsicmp(L"abc", L"ABD"), 0);
    EXPECT_GT(_wcsicmp(L"abcd", L"ABC"), 0);
    // Six characters cover just the common word; the seventh brings in A against B.
    EXPECT_EQ(_wcsnicmp(L"ТрассаA", L"трассаB", 6), 0);
    EXPECT_NE(_wcsnicmp(L"ТрассаA", L"трассаB", 7), 0);
    // An array and not a literal, because the case functions write in place.
    wchar_t s[] = L"ось x";
    EXPECT_STREQ(_wcsupr(s), L"ОСЬ X");
    EXPECT_STREQ(_wcslwr(s), L"ось x");
}

TEST(Crt, SplitPathGivesDriveFolderNameAndExtension) {
    wchar_t drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
    // Only the last dot starts the extension, so "v1" stays in the name.
    _wsplitpath(L"C:\\Проекты\\дорога.v1.dwg", drive, dir, fname, ext);
    EXPECT_STREQ(drive, L"C:");
    EXPECT_STREQ(dir, L"\\Проекты\\");
    EXPECT_STREQ(fname, L"дорога.v1");
    EXPECT_STREQ(ext, L".dwg");
    _wsplitpath(L"name", drive, dir, fname, ext);
    EXPECT_STREQ(drive, L"");
    EXPECT_STREQ(dir, L"");
    EXPECT_STREQ(fname, L"name");
    EXPECT_STREQ(ext, L"");
    // A dot in a folder name does not start an extension, and a null output is skipped.
    _wsplitpath(L"/a/b.c/file", nullptr, dir, fname, ext);
    EXPECT_STREQ(dir, L"/a/b.c/");
    EXPECT_STREQ(fname, L"file");
    EXPECT_STREQ(ext, L"");
    // "long" needs five places with its zero.
    wchar_t tiny[3];
    EXPECT_EQ(_wsplitpath_s(L"C:\\x\\long.txt", nullptr, 0, nullptr, 0, tiny, 3, nullptr, 0),
              ERANGE);
    EXPECT_STREQ(tiny, L"");
    wchar_t path[_MAX_PATH];
    // The missing colon, the closing backslash and the dot are added.
    EXPECT_EQ(_wmakepath_s(path, _MAX_PATH, L"D", L"\\dir", L"f", L"txt"), 0);
    EXPECT_STREQ(path, L"D:\\dir\\f.txt");
}

TEST(Crt, IntegersToText) {
    wchar_t buf[70];
    EXPECT_STREQ(_itow(-123, buf, 10), L"-123");
    EXPECT_STREQ(_itow(255, buf, 16), L"ff");
    // Outside base 10 the value is written as its unsigned 32-bit pattern, with no minus sign.
    EXPECT_STREQ(_itow(-1, buf, 16), L"ffffffff");
    EXPECT_STREQ(_itow(5, buf, 2), L"101");
    EXPECT_STREQ(_i64tow(-(1LL << 40), buf, 10), L"-1099511627776");
    EXPECT_STREQ(_ui64tow(~0ULL, buf, 16), L"ffffffffffffffff");
    EXPECT_STREQ(_ultow(4000000000u, buf, 10), L"4000000000");
    // Room for two digits and the zero, so 12 fits exactly and 123 does not.
    wchar_t small[3];
    EXPECT_EQ(_itow_s(123, small, 10), ERANGE);
    EXPECT_EQ(_itow_s(12, small, 10), 0);
    EXPECT_STREQ(small, L"12");
}

TEST(Crt, SecureCopiesRefuseWhatDoesNotFit) {
    // Five characters and the zero: "abcde" fills it, and one more character makes the append
    // fail.
    wchar_t buf[6];
    EXPECT_EQ(wcscpy_s(buf, L"abc"), 0);
    EXPECT_EQ(wcscat_s(buf, L"de"), 0);
    EXPECT_STREQ(buf, L"abcde");
    EXPECT_EQ(wcscat_s(buf, L"f"), ERANGE);
    EXPECT_STREQ(buf, L"");
    EXPECT_EQ(wcscpy_s(buf, L"toolong"), ERANGE);
    // The count limits what is copied, so the long source is no error here.
    EXPECT_EQ(wcsncpy_s(buf, 6, L"toolong", 3), 0);
    EXPECT_STREQ(buf, L"too");
    EXPECT_EQ(swprintf_s(buf, L"%d-%s", 12, L"ab"), 5);
    EXPECT_STREQ(buf, L"12-ab");
    EXPECT_EQ(swprintf_s(buf, L"%d", 1234567), -1);
    EXPECT_STREQ(buf, L"");
}

}  // namespace
