/*
 * Checks the reading and writing of separated tables through strings in memory. Bytes go through
 * readCsv into rows of wide text, and csvNumber then turns single fields into doubles;
 * csvDecimalComma goes the other way, and its text must be accepted by csvNumber again.
 */
#include "headless/csvtable.h"

#include <gtest/gtest.h>

namespace {

// The same table with and without the mark, with LF or CR LF, with a decimal
// comma or point: every form reads as the same rows and numbers.
TEST(CsvTable, BothFormsReadAlike) {
    const std::string forms[] = {
        "\xEF\xBB\xBF"
        "N;Name;Amount\n1;Curb;50\n2;\"Stone; crushed\";7,5\n",
        "N;Name;Amount\r\n1;Curb;50.000\r\n2;\"Stone; crushed\";7.500\r\n",
        "N;Name;Amount\n1;Curb;50\n2;\"Stone; crushed\";7.5",
    };
    for (const std::string& bytes : forms) {
        std::vector<tqheadless::CsvRow> rows;
        std::wstring error;
        ASSERT_TRUE(tqheadless::readCsv(bytes, L';', rows, error)) << bytes;
        // The line end after the last row opens no fourth, empty row, and the third form, which
        // lacks that line end, still yields its last row.
        ASSERT_EQ(rows.size(), 3u) << bytes;
        EXPECT_EQ(rows[0], (tqheadless::CsvRow{L"N", L"Name", L"Amount"}));
        EXPECT_EQ(rows[2][1], L"Stone; crushed");
        double a = 0, b = 0;
        EXPECT_TRUE(tqheadless::csvNumber(rows[1][2], a));
        EXPECT_TRUE(tqheadless::csvNumber(rows[2][2], b));
        EXPECT_EQ(a, 50.0);
        EXPECT_EQ(b, 7.5);
    }
}

TEST(CsvTable, WhatIsNotUtf8TextOrNotANumberIsRefused) {
    std::vector<tqheadless::CsvRow> rows;
    std::wstring error;
    // The length is given because the text holds zero bytes: built from the pointer alone, the
    // string would end after N.
    EXPECT_FALSE(tqheadless::readCsv(std::string("\xFF\xFEN\0;\0", 6), L';', rows, error));
    EXPECT_NE(error.find(L"UTF-16, which is not supported"), std::wstring::npos);
    // 0xC3 opens a two-byte UTF-8 sequence, but "(" cannot continue one.
    EXPECT_FALSE(tqheadless::readCsv("a;\xC3(\n", L';', rows, error));
    EXPECT_FALSE(tqheadless::readCsv("a;\"open\n", L';', rows, error));
    double v = 0;
    for (const wchar_t* bad : {L"", L"1,2,3", L"1.2,3", L"1e3", L"x", L"1 000", L"--1"})
        EXPECT_FALSE(tqheadless::csvNumber(bad, v)) << bad;
    EXPECT_TRUE(tqheadless::csvNumber(L"-0,25", v));
    EXPECT_EQ(v, -0.25);
}

TEST(CsvTable, NumbersAreWrittenWithADecimalCommaAndNoTrailingZeros) {
    // Six decimals at most: 1.0 / 3 stops at 0,333333, and -1e-9 rounds to 0 without keeping its
    // minus sign.
    const std::pair<double, const wchar_t*> cases[] = {{50.0, L"50"},
                                                       {7.5, L"7,5"},
                                                       {0.15, L"0,15"},
                                                       {-2.25, L"-2,25"},
                                                       {1e-9, L"0"},
                                                       {-1e-9, L"0"},
                                                       {1234567.125, L"1234567,125"},
                                                       {1.0 / 3, L"0,333333"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(tqheadless::csvDecimalComma(value), text) << value;
        double back = 0;
        EXPECT_TRUE(tqheadless::csvNumber(text, back));
    }
}

}  // namespace
