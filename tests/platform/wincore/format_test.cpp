/*
 * Checks wc::format against fixed expected texts, covering integer, real, text and pointer
 * conversions, run-time formats, unknown conversions and argument counts that do not match. The
 * larger tests build a table whose calls run while the table is filled, then compare the rows in a
 * loop, so a wrong row does not hide the ones after it. The locale test compiles a locale with a
 * decimal comma, puts it in force for the thread and collects its results before restoring the old
 * one. That order keeps the comma locale away from the checks and from later tests.
 */
#include "wincore/format.h"

#include <gtest/gtest.h>

#include <locale.h>

#include "support/sanitizers.h"
#ifdef TQ_ADDRESS_SANITIZER
#include <sanitizer/lsan_interface.h>
#endif

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <vector>

#include "wincore/wincore.h"
#include "wincoretestfolder.h"

namespace {

// The expected text may be a bare pointer because it points to a literal; the result is owned,
// since wc::format's return value would otherwise be gone before the loop reads it.
struct Case {
    const wchar_t* expected;
    std::wstring actual;
};

// Expected texts are those the MSVC runtime documents for each form.
TEST(Format, IntegersFollowTheMsvcRuntime) {
    // Size prefixes cut the argument to its low bits: 65537 is 0x10001, so %hd keeps 1, and 300 is
    // 256 + 44, so %hhd keeps 44. A precision switches the zero flag off, so %05.3d pads 007 with
    // blanks, and precision 0 prints nothing at all for the value 0. A negative width passed
    // through * means left alignment.
    const std::vector<Case> cases = {
        {L"42", wc::format(L"%d", 42)},
        {L"   42", wc::format(L"%5d", 42)},
        {L"42   |", wc::format(L"%-5d|", 42)},
        {L"00042", wc::format(L"%05d", 42)},
        {L"-0042", wc::format(L"%05d", -42)},
        {L"05", wc::format(L"%02d", 5)},
        {L"123", wc::format(L"%02d", 123)},
        {L"+42", wc::format(L"%+d", 42)},
        {L" 42", wc::format(L"% d", 42)},
        {L"007", wc::format(L"%.3d", 7)},
        {L"  007", wc::format(L"%05.3d", 7)},
        {L"", wc::format(L"%.0d", 0)},
        {L"-2147483648", wc::format(L"%d", std::numeric_limits<int>::min())},
        {L"4294967295", wc::format(L"%u", -1)},
        {L"ff FF 0xff 0", wc::format(L"%x %X %#x %#x", 255, 255, 255, 0)},
        {L"10 010", wc::format(L"%o %#o", 8, 8)},
        {L"1099511627776", wc::format(L"%I64d", 1LL << 40)},
        {L"-1099511627776", wc::format(L"%lld", -(1LL << 40))},
        {L"18446744073709551615", wc::format(L"%I64u", ~0ULL)},
        {L"7", wc::format(L"%ld", 7L)},
        {L"5", wc::format(L"%li", 5)},
        {L"1", wc::format(L"%hd", 65537)},
        {L"ffffffff", wc::format(L"%x", -1)},
        {L"1,2,3", wc::format(L"%i,%i,%i", 1, 2, 3)},
        {L"12.05.2024 07:08:09", wc::format(L"%02d.%02d.%d %02d:%02d:%02d", 12, 5, 2024, 7, 8, 9)},
        {L"   42", wc::format(L"%*d", 5, 42)},
        {L"42   ", wc::format(L"%*d", -5, 42)},
        {L"42   |", wc::format(L"%-*d|", 5, 42)},
        {L"10", wc::format(L"%Iu", static_cast<std::size_t>(10))},
        {L"0", wc::format(L"%d", 0)},
        {L"44", wc::format(L"%hhd", 300)},
        {L"-1", wc::format(L"%I32d", 0xFFFFFFFFu)},
        {L"4294967296", wc::format(L"%zu", static_cast<std::size_t>(1) << 32)},
    };
    // The left side is a std::wstring, so this compares characters and not pointers.
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(Format, FloatsFollowTheMsvcRuntime) {
    // The runtime's indeterminate NaN has its sign bit set; built explicitly,
    // since the sign of a computed NaN is the compiler's choice.
    const double indeterminate = std::copysign(std::numeric_limits<double>::quiet_NaN(), -1.0);
    // With its default precision of 6, %g turns to exponent form when the exponent is below -4 or
    // at least 6: 0.0001 and 100000 stay plain, 0.00001 and 1234567 do not. Exact halves round to
    // the even digit, so 2.5 gives 2 and 3.5 gives 4, while 1.005 is stored slightly below its
    // written value and gives 1.00. The zero flag pads an infinity with blanks, and an int given
    // to %f is converted to a real.
    const std::vector<Case> cases = {
        {L"1234.57", wc::format(L"%lg", 1234.5678)},
        {L"1.23457e+06", wc::format(L"%lg", 1234567.0)},
        {L"1.23457E+06", wc::format(L"%G", 1234567.0)},
        {L"0.0001", wc::format(L"%g", 0.0001)},
        {L"1e-05", wc::format(L"%g", 0.00001)},
        {L"100000", wc::format(L"%g", 100000.0)},
        {L"1e+100", wc::format(L"%g", 1e100)},
        {L"0", wc::format(L"%g", 0.0)},
        {L"1.500000", wc::format(L"%f", 1.5)},
        {L"1.500000", wc::format(L"%lf", 1.5f)},
        {L"0.10000000000000000555", wc::format(L"%.20f", 0.1)},
        {L"123.45600000000000306954", wc::format(L"%.20f", 123.456)},
        {L"1.00", wc::format(L"%.2f", 1.005)},
        {L"2", wc::format(L"%.0f", 2.5)},
        {L"4", wc::format(L"%.0f", 3.5)},
        {L"2.", wc::format(L"%#.0f", 2.0)},
        {L"     3.142", wc::format(L"%10.3f", 3.14159)},
        {L"3.142     |", wc::format(L"%-10.3f|", 3.14159)},
        {L"-00003.142", wc::format(L"%010.3f", -3.14159)},
        {L"+2.0", wc::format(L"%+.1f", 2.0)},
        {L"1.234568e+04", wc::format(L"%e", 12345.678)},
        {L"1.23E+04", wc::format(L"%.2E", 12345.678)},
        {L"0.000e+00", wc::format(L"%.3e", 0.0)},
        {L"3.14", wc::format(L"%.*f", 2, 3.14159)},
        {L"inf -inf INF", wc::format(L"%f %f %F", HUGE_VAL, -HUGE_VAL, HUGE_VAL)},
        {L"  inf", wc::format(L"%05f", HUGE_VAL)},
        {L"-nan(ind)", wc::format(L"%f", indeterminate)},
        {L"nan", wc::format(L"%f", std::numeric_limits<double>::quiet_NaN())},
        {L"0x1.0000000000000p+0", wc::format(L"%a", 1.0)},
        {L"3.000000", wc::format(L"%f", 3)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(Format, TextsTakeTheirWidthInCharacters) {
    // Three characters that take six bytes in UTF-8, so a width or precision counted in bytes
    // would show: %10s must add seven blanks, and %.2s must keep two whole letters.
    CString axis = L"Ось";
    // The zero flag pads text too, so ab at width 5 becomes 000ab. CString and std::wstring
    // objects go straight to %s, with no cast to a pointer.
    const std::vector<Case> cases = {
        {L"Ось", wc::format(L"%s", axis)},
        {L"Ось", wc::format(L"%s", L"Ось")},
        {L"Ось", wc::format(L"%ls", L"Ось")},
        {L"Ось", wc::format(L"%S", "Ось")},
        {L"abc", wc::format(L"%hs", "abc")},
        {L"Ось", wc::format(L"%s", std::wstring(L"Ось"))},
        {L"       Ось", wc::format(L"%10s", axis)},
        {L"Ось   |", wc::format(L"%-6s|", axis)},
        {L"Ос", wc::format(L"%.2s", axis)},
        {L"  Ос", wc::format(L"%4.2s", L"Ось")},
        {L"000ab", wc::format(L"%05s", L"ab")},
        {L"(null)", wc::format(L"%s", static_cast<const wchar_t*>(nullptr))},
        {L"Ж", wc::format(L"%c", L'Ж')},
        {L"  x", wc::format(L"%3c", L'x')},
        {L"x", wc::format(L"%C", 'x')},
        {L"ПК12+34.50", wc::format(L"ПК%d+%05.2f", 12, 34.5)},
        {L"a|b", wc::format(L"%s|%s", CString(L"a"), CString(L"b"))},
        {L"50%", wc::format(L"%s%%", L"50")},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(Format, FormatsBuiltAtRunTimeFromFormats) {
    // The doubled percent sign comes out as a single one, so the first pass yields a format for
    // the second. There 2.5 becomes 2.500, five characters, and seven blanks fill the width of 12.
    std::wstring f = wc::format(L"%%-12.%df", 3);
    EXPECT_EQ(f, L"%-12.3f");
    EXPECT_EQ(wc::format(f, 2.5), L"2.500       ");
    EXPECT_EQ(wc::format(L"%%.%ilf", 2), L"%.2lf");
    EXPECT_EQ(wc::format(wc::format(L"%%.%ilf", 2), 1.0 / 3.0), L"0.33");
    EXPECT_EQ(wc::format(L"%%+.%uf", 1u), L"%+.1f");
    // 2.25 is exact in binary and lies halfway between 2.2 and 2.3, so the even digit wins.
    EXPECT_EQ(wc::format(wc::format(L"%%+.%uf", 1u), 2.25), L"+2.2");
}

TEST(Format, UnknownConversionsAreCopiedAndTakeNoArgument) {
    // If %y used up an argument, the 5 would be gone and %d would print 0.
    EXPECT_EQ(wc::format(L"%y %d", 5), L"%y 5");
    // The width is copied along with the unknown letter, and x is still there for %s.
    EXPECT_EQ(wc::format(L"%5k|%s", L"x"), L"%5k|x");
    // A percent sign that the format ends on, with or without flags after it, is plain text.
    EXPECT_EQ(wc::format(L"100%"), L"100%");
    EXPECT_EQ(wc::format(L"50%-"), L"50%-");
}

TEST(Format, MissingArgumentsAreZeroOrEmptyAndSurplusIgnored) {
    // A missing text prints as empty, unlike a null pointer that is actually passed, which prints
    // (null).
    EXPECT_EQ(wc::format(L"[%d|%s|%.1f]"), L"[0||0.0]");
    EXPECT_EQ(wc::format(L"%d", 1, 2, 3), L"1");
}

TEST(Format, PointersPrintSixteenUpperCaseDigits) {
    // The six digits of the value are filled up with ten zeros, and no 0x is put in front.
    EXPECT_EQ(wc::format(L"%p", reinterpret_cast<const void*>(0xABCDEFULL)), L"0000000000ABCDEF");
}

// A locale whose decimal point is a comma, compiled for the test (no
// installed locale is relied on); null when the machine cannot build one.
locale_t commaLocale(const WincoreTestFolder& folder) {
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before localedef reads it.
    std::ofstream(folder.native() / "comma.def")
        << "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \" \"\n"
           "grouping 3;3\nEND LC_NUMERIC\n";
    int exitCode = -1;
    // The definition holds only the numeric category; -c makes localedef write its output even
    // when it has warnings to give.
    wc::ProgramStart build{
        L"/usr/bin/localedef",
        {L"--quiet", L"-c", L"-i", wc::fromUtf8((folder.native() / "comma.def").string()),
         wc::fromUtf8((folder.native() / "comma").string())},
        L""};
    // Null here means the compiler could not be run. A compile that ran but left no usable locale
    // shows up below, where newlocale returns null.
    if (!wc::runProgram(build, exitCode)) return nullptr;
    // LOCPATH makes the C library look for the locale in the test folder. It is needed only while
    // newlocale loads the files, so it is removed straight afterwards.
    setenv("LOCPATH", folder.native().c_str(), 1);
#ifdef TQ_ADDRESS_SANITIZER
    // The C library keeps the locale path it parsed for the rest of the process.
    __lsan_disable();
#endif
    // Only the numeric category is taken from the compiled locale; with a null base the others are
    // those of the C locale.
    locale_t loc = newlocale(LC_NUMERIC_MASK, "comma", static_cast<locale_t>(nullptr));
#ifdef TQ_ADDRESS_SANITIZER
    // Must pair with the disable above, or leaks made later on this thread would go unreported.
    __lsan_enable();
#endif
    unsetenv("LOCPATH");
    return loc;
}

TEST(Format, NumbersIgnoreTheProcessLocale) {
    WincoreTestFolder folder;
    locale_t comma = commaLocale(folder);
    if (!comma) GTEST_SKIP() << "no locale compiler on this machine";
    // Affects the calling thread only. From here to the restoring call the code just gathers
    // results, and the checks follow once the old locale is back.
    locale_t old = uselocale(comma);
    char runtime[16];
    // The control: unless the C library itself prints a comma, the results below would prove
    // nothing.
    std::snprintf(runtime, sizeof runtime, "%.2f", 1.5);
    std::wstring ours = wc::format(L"%.2f|%g", 1.5, 2.25);
    double read = 0;
    // A reader that followed the locale would stop at the point and give 3 here, and 4 for the
    // _wtof call below.
    int fields = wc::scan(L"3.75", L"%lf", &read);
    double leading = _wtof(L"4.5");
    // The old locale has to be back in force before the other is freed, because freeing a locale
    // still in use is undefined.
    uselocale(old);
    freelocale(comma);
    EXPECT_STREQ(runtime, "1,50");  // the locale is in force for the C library
    EXPECT_EQ(ours, L"1.50|2.25");
    EXPECT_EQ(fields, 1);
    EXPECT_EQ(read, 3.75);
    EXPECT_EQ(leading, 4.5);
}

}  // namespace

namespace {

TEST(Format, ViewsLongDoublesAndCStringFormats) {
    // The view ends before the X with no terminator there, so a formatter that ignored the view's
    // length would print the X as well.
    std::wstring_view part = std::wstring_view(L"ПикетX").substr(0, 5);
    EXPECT_EQ(wc::format(L"[%s]", part), L"[Пикет]");
    EXPECT_EQ(wc::format(L"%.2Lf", 2.5L), L"2.50");
    CString fmt = L"%s=%d";
    EXPECT_EQ(wc::format(fmt, L"a", 1), L"a=1");
    CString s;
    // The member function must accept the same kind of format and arguments as wc::format.
    s.Format(fmt, CString(L"b"), 2);
    EXPECT_EQ(s, L"b=2");
}

}  // namespace

namespace {

// Reals given to integer conversions, and widths beyond range: each has one
// defined answer (the conversion as such would be undefined).
TEST(Format, RealsForIntegerConversionsAndExtremeWidthsHaveDefinedResults) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // NaN gives 0, and reals out of range stop at the nearest 64-bit limit. For %llx the upper
    // limit is the unsigned one, while negative values keep their signed bit pattern, so -1.0 is
    // all ones and minus infinity is 8 followed by fifteen zeros. Fractions are cut towards zero:
    // 3.9 gives 3 and -3.9 gives -3.
    const std::vector<Case> cases = {
        {L"0", wc::format(L"%d", nan)},
        {L"0", wc::format(L"%x", nan)},
        {L"9223372036854775807", wc::format(L"%lld", inf)},
        {L"-9223372036854775808", wc::format(L"%lld", -inf)},
        {L"9223372036854775807", wc::format(L"%lld", 1e300)},
        {L"ffffffffffffffff", wc::format(L"%llx", inf)},
        {L"ffffffffffffffff", wc::format(L"%llx", 1e30)},
        {L"ffffffffffffffff", wc::format(L"%llx", -1.0)},
        {L"-1", wc::format(L"%d", inf)},  // 32 bits of the held 64-bit value
        {L"3", wc::format(L"%d", 3.9)},
        {L"-3", wc::format(L"%d", -3.9)},
        {L"ffffffff", wc::format(L"%x", -1.0)},
        {L"8000000000000000", wc::format(L"%llx", -inf)},
        {L"7|", wc::format(L"%*d|", 1, 7)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
    // The most negative width: left-aligned, held at the widest width allowed.
    const std::wstring wide = wc::format(L"%*d|", std::numeric_limits<long long>::min(), 7);
    // The field is 100000 wide, the 7 and 99999 blanks, and the bar makes one more. The smallest
    // long long has no positive counterpart, so its sign cannot simply be flipped to get the
    // width.
    EXPECT_EQ(wide.size(), 100001u);
    EXPECT_EQ(wide.substr(0, 2), L"7 ");
    EXPECT_EQ(wide.back(), L'|');
}

}  // namespace
