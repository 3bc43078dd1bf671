#include "tqutilities/tqutexceldocument.h"
#include "tqutilities/tqutnumbers.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "com/com.h"
#include "common/savedworkbook.h"
#include "com/dispatch.h"
#include "wincore/codepage.h"
#include "wincore/winpath.h"

namespace {

namespace fs = std::filesystem;
using Ptr = TqUtExcelDocument::DispatchPtr;

Ptr obj(const _variant_t& v) {
    return Ptr(tqcom::dispatchOf(v), false);
}

std::wstring str(const _variant_t& v) {
    _variant_t t;
    if (FAILED(VariantChangeType(t.GetAddress(), &v, 0, VT_BSTR))) return L"<not text>";
    return t.bstrVal ? t.bstrVal : L"";
}

using tqtestxlsx::SavedSheet;

SavedSheet readSaved(const fs::path& file) {
    return tqtestxlsx::readSavedSheet(file);
}

class ExcelDocument : public ::testing::Test {
protected:
    void SetUp() override {
        std::string t = (fs::temp_directory_path() / "tqutexcel-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(t.data()));
        folder = t;
        wc::setDriveRoot(L'X', wc::pathText(folder));
    }
    void TearDown() override {
        wc::setDriveRoot(L'X', L"");
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // The sheet's own cell (1-based), read through the server.
    static _variant_t value(TqUtExcelDocument& doc, int r, int c) {
        Ptr cells = obj(tqcom::getProperty(doc.worksheet(), L"Cells"));
        Ptr cell = obj(tqcom::invoke(cells, L"Item", DISPATCH_PROPERTYGET,
                                     {_variant_t(r, VT_INT), _variant_t(c, VT_INT)}));
        return tqcom::getProperty(cell, L"Value");
    }
    static _variant_t rangeProperty(TqUtExcelDocument& doc, const wchar_t* address,
                                    const wchar_t* name) {
        Ptr range = obj(tqcom::getProperty(doc.worksheet(), L"Range", {_variant_t(address)}));
        return tqcom::getProperty(range, name);
    }
    static double fontSize(TqUtExcelDocument& doc, const wchar_t* address) {
        Ptr range = obj(tqcom::getProperty(doc.worksheet(), L"Range", {_variant_t(address)}));
        return tqcom::getProperty(obj(tqcom::getProperty(range, L"Font")), L"Size");
    }
    // A workbook with the given sheets, saved through the server.
    void makeBook(const wchar_t* file, std::vector<const wchar_t*> names) {
        TqUtExcelDocument doc;
        ASSERT_EQ(doc.init(0, L"", names[0], L""), 1);
        for (std::size_t i = 1; i < names.size(); ++i) doc.addSheet(names[i]);
        for (std::size_t i = 0; i < names.size(); ++i) {
            Ptr sheets = obj(tqcom::getProperty(doc.application(), L"ActiveWorkbook"));
            Ptr s = obj(tqcom::getProperty(obj(tqcom::getProperty(sheets, L"Sheets")), L"Item",
                                           {_variant_t(names[i])}));
            Ptr cells = obj(tqcom::getProperty(s, L"Cells"));
            tqcom::putProperty(
                cells, L"Item",
                {_variant_t(1, VT_INT), _variant_t(1, VT_INT), _variant_t(names[i])});
        }
        ASSERT_EQ(doc.save(file, 1), 1);
        doc.quit();
        doc.unInitialize();
    }
    fs::path folder;
};

TEST_F(ExcelDocument, StartCellMapsOffsets) {
    TqUtExcelDocument doc;
    ASSERT_EQ(doc.init(0, L"", L"Report", L""), 1);
    doc.setTextString(0, 0, L"first", 0);
    EXPECT_EQ(str(value(doc, 1, 1)), L"first");
    doc.setStartRow(3);
    doc.setStartColumn(2);
    doc.setTextString(0, 0, L"second", 0);
    EXPECT_EQ(str(value(doc, 3, 2)), L"second");
    EXPECT_EQ(doc.getTextString(0, 0), CString(L"second"));
    EXPECT_EQ(doc.getTextString(-2, -1), CString(L"first"));
    doc.unInitialize();
}

TEST_F(ExcelDocument, FormattingTakesTheBlockOrTheCurrentRange) {
    TqUtExcelDocument doc;
    ASSERT_EQ(doc.init(0, L"", L"R", L""), 1);
    doc.formatAsTitle(0, 0, -1, -1);
    EXPECT_EQ(fontSize(doc, L"A1"), 16);
    EXPECT_EQ(fontSize(doc, L"B1"), 11);
    EXPECT_TRUE(static_cast<bool>(rangeProperty(doc, L"A1", L"MergeCells")) == false);

    doc.selectCells(2, 3, 1, 2);  // B3:C4
    doc.mergeCells(-1, 0, 0, 3);  // the current range, not rows 0 to -1
    EXPECT_TRUE(static_cast<bool>(rangeProperty(doc, L"C4", L"MergeCells")));
    EXPECT_FALSE(static_cast<bool>(rangeProperty(doc, L"A1", L"MergeCells")));
    EXPECT_FALSE(static_cast<bool>(rangeProperty(doc, L"D4", L"MergeCells")));
    doc.formatAsHeader(-1, -1, -1, -1);
    EXPECT_EQ(fontSize(doc, L"B3"), 12);
    EXPECT_EQ(fontSize(doc, L"C4"), 12);
    EXPECT_TRUE(static_cast<bool>(rangeProperty(doc, L"C4", L"WrapText")));
    EXPECT_EQ(static_cast<long>(rangeProperty(doc, L"B3:C4", L"HorizontalAlignment")), -4108);

    struct Case {
        ZcDb::CellAlignment alignment;
        long horizontal;
    };
    for (const Case& c : {Case{ZcDb::kMiddleLeft, -4131}, Case{ZcDb::kMiddleRight, -4152},
                          Case{ZcDb::kTopLeft, -4108}, Case{ZcDb::kMiddleCenter, -4108}}) {
        doc.formatAsData(c.alignment, 6, 0, -1, 1);
        EXPECT_EQ(static_cast<long>(rangeProperty(doc, L"A7:B7", L"HorizontalAlignment")),
                  c.horizontal);
        EXPECT_EQ(static_cast<long>(rangeProperty(doc, L"A7:B7", L"VerticalAlignment")), -4108);
        EXPECT_EQ(fontSize(doc, L"B7"), 10);
    }
    doc.setTextRotation(true);
    EXPECT_EQ(static_cast<long>(rangeProperty(doc, L"A7", L"Orientation")), -4171);
    doc.setTextRotation(false);
    EXPECT_EQ(static_cast<long>(rangeProperty(doc, L"A7", L"Orientation")), -4128);
    doc.unInitialize();
}

TEST_F(ExcelDocument, FitCellTypeChoosesAndRemembersFormats) {
    TqUtExcelDocument doc;
    ASSERT_EQ(doc.init(0, L"", L"R", L""), 1);
    struct Case {
        const wchar_t* text;
        const wchar_t* format;
    };
    int row = 0;
    for (const Case& c : {Case{L"12.345", L"0.000"}, Case{L"7", L"0"}, Case{L"7.", L"0."},
                          Case{L"word", L"@"}, Case{L"-0.5", L"0.0"}, Case{L" 42 ", L"0"},
                          // Digits a number would not show as typed stay a text.
                          Case{L"007", L"@"}, Case{L"+5", L"@"}, Case{L"1e3", L"@"},
                          Case{L"12345678901234567890", L"@"}}) {
        doc.fitCellType(row, 5, c.text);
        EXPECT_EQ(
            str(rangeProperty(doc, (L"F" + std::to_wstring(row + 1)).c_str(), L"NumberFormat")),
            c.format)
            << c.text;
        ++row;
    }
    // Column 5 is beyond the list: nothing remembered, nothing read outside it.
    EXPECT_EQ(doc.columnFormats().GetSize(), 0);

    doc.fitCellType(0, 0, L"word");
    doc.fitCellType(1, 0, L"1.5");
    doc.fitCellType(0, 1, L"1.5");
    doc.fitCellType(1, 1, L"word");
    ASSERT_EQ(doc.columnFormats().GetSize(), 2);
    EXPECT_EQ(doc.columnFormats()[0], CString(L"0.0"));
    EXPECT_EQ(doc.columnFormats()[1], CString(L"0.0"));
    // Later cells of the column take the remembered format.
    doc.setTextString(5, 1, L"2", 0);
    EXPECT_EQ(str(rangeProperty(doc, L"B6", L"NumberFormat")), L"0.0");
    EXPECT_EQ(str(rangeProperty(doc, L"B6", L"Text")), L"2.0");
    // A column without a remembered format keeps its own.
    doc.setTextString(5, 3, L"2", 0);
    EXPECT_EQ(str(rangeProperty(doc, L"D6", L"NumberFormat")), L"General");
    doc.unInitialize();
}

TEST_F(ExcelDocument, InitKeepsOneSheet) {
    // Each added sheet goes before the current one, so this makes North, South, West.
    makeBook(L"X:\\compass.xlsx", {L"West", L"South", L"North"});
    struct Case {
        const wchar_t* asked;
        const wchar_t* kept;
        const wchar_t* content;
    };
    for (const Case& c : {Case{L"south", L"South", L"South"}, Case{L"East", L"East", L"North"},
                          Case{L"WEST", L"West", L"West"}}) {
        TqUtExcelDocument doc;
        ASSERT_EQ(doc.init(1, L"X:\\compass.xlsx", c.asked, L""), 1);
        Ptr book = obj(tqcom::getProperty(doc.application(), L"ActiveWorkbook"));
        EXPECT_EQ(static_cast<long>(
                      tqcom::getProperty(obj(tqcom::getProperty(book, L"Sheets")), L"Count")),
                  1);
        EXPECT_EQ(str(tqcom::getProperty(doc.worksheet(), L"Name")), c.kept);
        EXPECT_EQ(doc.getTextString(0, 0), CString(c.content));
        doc.unInitialize();
    }
    // Without reuse the file is not opened: a blank workbook that keeps the name.
    TqUtExcelDocument fresh;
    ASSERT_EQ(fresh.init(0, L"X:\\compass.xlsx", L"Sheet", L""), 1);
    EXPECT_EQ(fresh.getTextString(0, 0), CString(L""));
    fresh.setTextString(0, 0, L"replaced", 0);
    EXPECT_EQ(fresh.save(L"", 1), 1);
    EXPECT_EQ(readSaved(folder / "compass.xlsx").values["A1"], "replaced");
    // A template gives its content to a new workbook.
    TqUtExcelDocument templ;
    ASSERT_EQ(templ.init(0, L"X:\\new.xlsx", L"North", L"X:\\compass.xlsx"), 1);
    EXPECT_EQ(templ.getTextString(0, 0), CString(L"replaced"));
    fresh.unInitialize();
    templ.unInitialize();
}

TEST_F(ExcelDocument, AFileThatDoesNotOpenGivesANewWorkbook) {
    std::ofstream(folder / "damaged.xlsx") << "PK not really";
    TqUtExcelDocument doc;
    ASSERT_EQ(doc.init(1, L"X:\\damaged.xlsx", L"Data", L""), 1);
    EXPECT_EQ(str(tqcom::getProperty(doc.worksheet(), L"Name")), L"Data");
    // A template that does not open fails init.
    TqUtExcelDocument templ;
    EXPECT_EQ(templ.init(0, L"", L"Data", L"X:\\damaged.xlsx"), 0);
    doc.unInitialize();
    templ.unInitialize();
}

TEST_F(ExcelDocument, SaveNeedsANameAndAnApplication) {
    TqUtExcelDocument none;
    EXPECT_EQ(none.save(L"X:\\a.xlsx", 1), 0);  // nothing attached
    TqUtExcelDocument doc;
    ASSERT_EQ(doc.init(0, L"", L"S", L""), 1);
    EXPECT_EQ(doc.save(L"", 1), 0);
    EXPECT_TRUE(static_cast<bool>(tqcom::getProperty(doc.application(), L"DisplayAlerts")));
    EXPECT_EQ(doc.save(L"X:\\missing folder\\a.xlsx", 1), 0);
    // Alerts come back on after a failed save.
    EXPECT_TRUE(static_cast<bool>(tqcom::getProperty(doc.application(), L"DisplayAlerts")));
    EXPECT_EQ(doc.save(L"X:\\a.xlsx", 1), 1);
    EXPECT_TRUE(fs::exists(folder / "a.xlsx"));
    doc.quit();
    EXPECT_EQ(doc.application(), nullptr);
    EXPECT_EQ(doc.save(L"", 1), 0);
    none.unInitialize();
    doc.unInitialize();
}

// The exchange sort as written, on plain texts: the reference the fast one
// must equal, except that rows equal in every key keep their order (a stable
// sort by the same comparisons).
std::vector<std::vector<std::wstring>> referenceSort(std::vector<std::vector<std::wstring>> rows,
                                                     int key, int asc, int key2, int asc2,
                                                     bool exchanges = false) {
    bool numeric1 = true, numeric2 = key2 >= 0;
    double d = 0;
    for (auto& r : rows) {
        if (numeric1) numeric1 = tqutStringToDouble(r[key].c_str(), d);
        if (numeric2) numeric2 = tqutStringToDouble(r[key2].c_str(), d);
    }
    if (!exchanges) {
        std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
            int c = tqutCompareValues(a[key].c_str(), b[key].c_str(), !numeric1);
            if (c != 0) return asc ? c < 0 : c > 0;
            if (key2 < 0) return false;
            c = tqutCompareValues(a[key2].c_str(), b[key2].c_str(), !numeric2);
            return c != 0 && (asc2 ? c < 0 : c > 0);
        });
        return rows;
    }
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            int c = tqutCompareValues(rows[i][key].c_str(), rows[j][key].c_str(), !numeric1);
            int dir = asc;
            if (c == 0) {
                if (key2 < 0) continue;
                c = tqutCompareValues(rows[i][key2].c_str(), rows[j][key2].c_str(), !numeric2);
                dir = asc2;
            }
            if ((c > 0 && dir) || (c < 0 && !dir)) std::swap(rows[i], rows[j]);
        }
    }
    return rows;
}

TEST_F(ExcelDocument, SortExchangesRowsByTheirTexts) {
    struct Case {
        std::vector<std::vector<std::wstring>> rows;
        int key, asc, key2, asc2;
        std::vector<std::wstring> expectedFirstColumn;
    };
    const std::vector<Case> cases = {
        {{{L"10", L"a"}, {L"9", L"b"}, {L"100", L"c"}}, 0, 1, -1, 1, {L"9", L"10", L"100"}},
        {{{L"10", L"a"}, {L"9", L"b"}, {L"100", L"c"}, {L"x", L"d"}},
         0,
         1,
         -1,
         1,
         {L"10", L"100", L"9", L"x"}},
        {{{L"k", L"1"}, {L"K", L"2"}}, 0, 1, -1, 1, {L"k", L"K"}},  // equal keys stay
        {{{L"k", L"1"}, {L"K", L"2"}}, 0, 0, -1, 1, {L"k", L"K"}},
        {{{L"k", L"1"}, {L"K", L"2"}}, 0, 1, 1, 0, {L"K", L"k"}},  // second key descending
        {{{L"3", L"x"}, {L"1", L"y"}, {L"2", L"z"}}, 0, 0, -1, 1, {L"3", L"2", L"1"}},
    };
    for (const Case& c : cases) {
        TqUtExcelDocument doc;
        ASSERT_EQ(doc.init(0, L"", L"S", L""), 1);
        for (std::size_t r = 0; r < c.rows.size(); ++r)
            for (std::size_t k = 0; k < c.rows[r].size(); ++k)
                doc.setTextString(static_cast<int>(r) + 1, static_cast<int>(k),
                                  c.rows[r][k].c_str(), 0);
        doc.setTextString(0, 0, L"header", 0);
        doc.sort(1, 1, static_cast<int>(c.rows.size()), 2, c.key, c.asc, c.key2, c.asc2);
        EXPECT_EQ(doc.getTextString(0, 0), CString(L"header"));
        for (std::size_t r = 0; r < c.rows.size(); ++r)
            EXPECT_EQ(doc.getTextString(static_cast<int>(r) + 1, 0),
                      CString(c.expectedFirstColumn[r].c_str()));
        doc.unInitialize();
    }
}

TEST_F(ExcelDocument, SortOrdersAsTheExchangeSortAndKeepsEqualRowsInOrder) {
    std::mt19937 rng(7);
    for (int trial = 0; trial < 6; ++trial) {
        const bool numbers = trial % 2 == 0;
        std::vector<std::vector<std::wstring>> rows(40);
        for (int i = 0; i < 40; ++i) {
            const int k = static_cast<int>(rng() % 6), k2 = static_cast<int>(rng() % 4);
            rows[i] = {numbers ? std::to_wstring(k) : std::wstring(1, L"aAbBcC"[k]),
                       std::to_wstring(k2), std::to_wstring(i)};
        }
        const int asc = trial % 3 != 0, key2 = trial < 4 ? 1 : -1, asc2 = trial % 2;
        const auto expected = referenceSort(rows, 0, asc, key2, asc2);
        TqUtExcelDocument doc;
        ASSERT_EQ(doc.init(0, L"", L"S", L""), 1);
        for (int i = 0; i < 40; ++i)
            for (int k = 0; k < 3; ++k) doc.setTextString(i, k, rows[i][k].c_str(), 0);
        doc.sort(0, 2, 20, 3, 0, asc, key2, asc2);
        for (int i = 0; i < 40; ++i)
            EXPECT_EQ(doc.getTextString(i, 2), CString(expected[i][2].c_str()))
                << trial << " row " << i;
        doc.unInitialize();
    }
}

// Typed cells (numbers in number columns, texts in text columns) sort as the
// exchange sort orders their texts: whole and fractional numbers, negatives,
// zero, numbers of more than 15 digits, a number column holding one text
// (then compared as texts) and texts that differ only in case, with many ties.
TEST_F(ExcelDocument, TypedCellsSortInTheExchangeSortsOrder) {
    const std::vector<std::wstring> numbers = {L"0",    L"-0",    L"7",    L"-7",
                                               L"12.5", L"-3.25", L"100",  L"99999999999999",
                                               L"1e16", L"0.1",   L"2.50", L"7.0"};
    const std::vector<std::wstring> words = {L"Пикет", L"пикет", L"ПИКЕТ", L"abc", L"ABC", L"b",
                                             L"",      L"Ёж",    L"ёж",    L"10",  L"9"};
    std::mt19937 rng(19);
    struct Trial {
        bool numbersFirst;  // column 0 holds numbers, column 1 words (else the reverse)
        bool oneText;       // one word among the numbers
        int asc, key2, asc2;
    };
    const Trial trials[] = {{true, false, 1, 1, 0},   {true, false, 0, 1, 1},
                            {true, true, 1, 1, 1},    {false, false, 1, 1, 0},
                            {false, false, 0, -1, 1}, {true, false, 1, -1, 1}};
    constexpr int kRows = 300;
    for (const Trial& t : trials) {
        std::vector<std::vector<std::wstring>> typed(kRows);
        for (int i = 0; i < kRows; ++i) {
            std::wstring n = numbers[rng() % numbers.size()], w = words[rng() % words.size()];
            if (t.oneText && i == kRows / 2) n = L"x";
            typed[i] = t.numbersFirst ? std::vector<std::wstring>{n, w, std::to_wstring(i)}
                                      : std::vector<std::wstring>{w, n, std::to_wstring(i)};
        }
        TqUtExcelDocument doc;
        ASSERT_EQ(doc.init(0, L"", L"S", L""), 1);
        // The header row gives each column its format: numbers or text.
        doc.setTextString(0, 0, t.numbersFirst ? L"1" : L"a", 1);
        doc.setTextString(0, 1, t.numbersFirst ? L"a" : L"1", 1);
        doc.setTextString(0, 2, L"id", 1);
        for (int i = 0; i < kRows; ++i)
            for (int k = 0; k < 3; ++k) doc.setTextString(i + 1, k, typed[i][k].c_str(), 0);
        // The reference sorts the texts the cells read as.
        std::vector<std::vector<std::wstring>> rows(kRows);
        for (int i = 0; i < kRows; ++i)
            for (int k = 0; k < 3; ++k)
                rows[i].push_back(static_cast<const wchar_t*>(doc.getTextString(i + 1, k)));
        const auto exchanged = referenceSort(rows, 0, t.asc, t.key2, t.asc2, true);
        const auto stable = referenceSort(rows, 0, t.asc, t.key2, t.asc2);
        ASSERT_EQ(doc.sort(1, 1, kRows, 3, 0, t.asc, t.key2, t.asc2), 1);
        // A column compares as numbers when all its texts are numbers.
        bool asText[2] = {false, false};
        double d = 0;
        for (const auto& r : rows)
            for (int k = 0; k < 2; ++k)
                asText[k] = asText[k] || !tqutStringToDouble(r[k].c_str(), d);
        int ties = 0;
        for (int i = 0; i < kRows; ++i) {
            // Every key equals the one the exchanges leave in its place (texts
            // that differ only in case are equal keys); rows equal in both
            // keys keep their order.
            for (int k = 0; k < (t.key2 >= 0 ? 2 : 1); ++k) {
                const CString key = doc.getTextString(i + 1, k);
                ASSERT_EQ(tqutCompareValues(key, exchanged[i][k].c_str(), asText[k]), 0)
                    << "trial " << (&t - trials) << " row " << i << " column " << k << " "
                    << wc::toUtf8(key.GetString()) << " vs " << wc::toUtf8(exchanged[i][k]);
            }
            ASSERT_EQ(doc.getTextString(i + 1, 2), CString(stable[i][2].c_str())) << "row " << i;
            if (i > 0 && exchanged[i][0] == exchanged[i - 1][0]) ++ties;
        }
        EXPECT_GT(ties, kRows / 4);  // the ties the test is for did happen
        doc.unInitialize();
    }
}

// Rows a sort moves end as writing their texts would leave them: a number
// whose text reads back as itself stays that number, one that does not (more
// than 15 digits, a negative zero) becomes what its text reads as, a number
// in a text column becomes text, and a column without a remembered format
// reads the text as the sheet does.
TEST_F(ExcelDocument, SortMovesValuesAsTheirTextsWouldBeWritten) {
    const double numbers[] = {
        0.1 + 0.2, 1e20, 123456789012345678.0, -0.0, 1.0 / 3, 2.5, -7.125, 1e-7,
        0.0,       42,   99999999999999.9};
    constexpr int kCount = static_cast<int>(std::size(numbers));
    constexpr int kColumns = 4;
    // Row 0 remembers formats for the first three columns: a number, a
    // number with two decimals and a text.
    auto prepare = [&](TqUtExcelDocument& doc) {
        ASSERT_EQ(doc.init(0, L"", L"S", L""), 1);
        doc.setTextString(0, 0, L"1", 1);
        doc.setTextString(0, 1, L"1.00", 1);
        doc.setTextString(0, 2, L"x", 1);
        Ptr cells = obj(tqcom::getProperty(doc.worksheet(), L"Cells"));
        for (int i = 0; i < kCount; ++i)
            for (int k = 0; k < kColumns; ++k) {
                // The key counts down, so that every row moves; column 1 of
                // the third row stays empty.
                if (k == 1 && i == 2) continue;
                const _variant_t v = k == 0 ? _variant_t(static_cast<double>(kCount - i))
                                            : _variant_t(numbers[(i + k) % kCount]);
                tqcom::putProperty(cells, L"Item",
                                   {_variant_t(i + 2, VT_INT), _variant_t(k + 1, VT_INT), v});
            }
    };
    TqUtExcelDocument sorted, written;
    prepare(sorted);
    prepare(written);
    ASSERT_EQ(sorted.sort(1, 1, kCount, kColumns, 0, 1, -1, 1), 1);
    // The same rows written back in reverse order through their texts (the
    // middle row stays where it is and is not written).
    std::vector<std::vector<CString>> texts(kCount);
    for (int i = 0; i < kCount; ++i)
        for (int k = 0; k < kColumns; ++k) texts[i].push_back(written.getTextString(i + 1, k));
    for (int i = 0; i < kCount; ++i)
        for (int k = 0; k < kColumns && i != kCount - 1 - i; ++k)
            written.setTextString(i + 1, k, texts[kCount - 1 - i][k], 0);
    for (int r = 2; r <= kCount + 1; ++r)
        for (int c = 1; c <= kColumns; ++c) {
            const _variant_t a = value(sorted, r, c), b = value(written, r, c);
            ASSERT_EQ(a.vt, b.vt) << "row " << r << " column " << c;
            if (a.vt == VT_R8)
                EXPECT_EQ(std::memcmp(&a.dblVal, &b.dblVal, sizeof(double)), 0)
                    << "row " << r << " column " << c << ": " << a.dblVal << " " << b.dblVal;
            else
                EXPECT_EQ(str(a), str(b)) << "row " << r << " column " << c;
            const std::wstring address =
                std::wstring(1, static_cast<wchar_t>(L'A' + c - 1)) + std::to_wstring(r);
            EXPECT_EQ(str(rangeProperty(sorted, address.c_str(), L"NumberFormat")),
                      str(rangeProperty(written, address.c_str(), L"NumberFormat")));
        }
    // The cases the test is for did happen: a 17-digit number read back
    // shorter, a number in the text column turned text.
    // The row keyed 1 (it held 0.1 + 0.2 in its second column) comes first.
    EXPECT_EQ(value(sorted, 2, 2).vt, VT_R8);
    EXPECT_EQ(value(sorted, 2, 2).dblVal, 0.3);
    EXPECT_NE(value(sorted, 2, 2).dblVal, 0.1 + 0.2);
    EXPECT_EQ(value(sorted, 2, 3).vt, VT_BSTR);
    sorted.unInitialize();
    written.unInitialize();
}

TEST_F(ExcelDocument, SortExUsesTheApplicationsSortFromTheSheetsCells) {
    TqUtExcelDocument doc;
    ASSERT_EQ(doc.init(0, L"", L"S", L""), 1);
    // The used range starts at C5, below and right of A1.
    doc.setStartRow(5);
    doc.setStartColumn(3);
    const wchar_t* keys[] = {L"head", L"30", L"10", L"20"};
    for (int r = 0; r < 4; ++r) {
        doc.setTextString(r, 0, keys[r], 0);
        doc.setTextString(r, 1, std::to_wstring(r).c_str(), 0);
    }
    doc.sortEx(1, 1, 3, -1, -1, 1, 1);  // no key: nothing happens
    EXPECT_EQ(doc.getTextString(1, 0), CString(L"30"));
    doc.sortEx(1, 1, 3, 0, -1, 1, 1);
    const wchar_t* expected[] = {L"head", L"10", L"20", L"30"};
    const wchar_t* moved[] = {L"0", L"2", L"3", L"1"};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(doc.getTextString(r, 0), CString(expected[r]));
        EXPECT_EQ(doc.getTextString(r, 1), CString(moved[r]));
    }
    doc.sortEx(1, 1, 3, 0, 1, 0, 1);
    EXPECT_EQ(doc.getTextString(1, 0), CString(L"30"));
    doc.unInitialize();
}

TEST_F(ExcelDocument, RowHeightsAndColumnWidths) {
    TqUtExcelDocument doc;
    ASSERT_EQ(doc.init(0, L"", L"S", L""), 1);
    for (int r = 0; r <= 6; ++r) doc.setRowHeight(r, 30);
    doc.autoFitHeight(0, 0, 3);  // no rows per item: nothing
    EXPECT_DOUBLE_EQ(static_cast<double>(rangeProperty(doc, L"A1:A7", L"RowHeight")), 30);
    doc.autoFitHeight(0, 2, 3);  // rows 0..6 in column offset 1
    EXPECT_DOUBLE_EQ(static_cast<double>(rangeProperty(doc, L"A1:A7", L"RowHeight")), 15);
    doc.autoFitHeight(0, 2, 3, 20.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(rangeProperty(doc, L"A1:A7", L"RowHeight")), 20);
    doc.autoFitHeight(0, 2, 3, 10.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(rangeProperty(doc, L"A1:A7", L"RowHeight")), 20);
    doc.setRowHeight(3, 50);  // different heights: no common height, no change
    doc.autoFitHeight(0, 2, 3);
    EXPECT_DOUBLE_EQ(static_cast<double>(rangeProperty(doc, L"A1", L"RowHeight")), 20);
    EXPECT_DOUBLE_EQ(static_cast<double>(rangeProperty(doc, L"A4", L"RowHeight")), 50);

    doc.setColumnWidth(2, 33.5);
    EXPECT_DOUBLE_EQ(static_cast<double>(rangeProperty(doc, L"C1", L"ColumnWidth")), 33.5);
    doc.setTextString(0, 0, L"a rather long text", 0);
    doc.setTextString(1, 0, L"short", 0);
    doc.autoFit();
    const double wide = rangeProperty(doc, L"A1", L"ColumnWidth");
    EXPECT_GT(wide, 18);
    EXPECT_LT(wide, 25);
    doc.unInitialize();
}

TEST_F(ExcelDocument, QuitNeedsASheet) {
    TqUtExcelDocument doc;
    doc.quit();  // nothing attached: nothing happens
    ASSERT_EQ(doc.init(0, L"", L"S", L""), 1);
    TqUtExcelDocument copy(doc);
    EXPECT_EQ(copy.application(), doc.application());
    doc.quit();
    EXPECT_EQ(doc.worksheet(), nullptr);
    // The copy still holds its references.
    EXPECT_NE(copy.worksheet(), nullptr);
    doc.unInitialize();
    const int before = tqcom::threadInitCount();
    doc.unInitialize();  // a second call does nothing
    EXPECT_EQ(tqcom::threadInitCount(), before);
}

TEST_F(ExcelDocument, AReportExportWritesARealWorkbook) {
    TqUtExcelDocument doc;
    ASSERT_EQ(doc.init(0, L"X:\\Ведомость.xlsx", L"Ведомость", L""), 1);
    doc.setStartRow(2);
    doc.setStartColumn(2);
    doc.setTextString(0, 0, L"Ведомость углов", 0);
    doc.mergeCells(0, 0, 0, 2);
    doc.formatAsTitle(-1, -1, -1, -1);
    const wchar_t* header[] = {L"Угол", L"Пикет", L"Радиус"};
    for (int k = 0; k < 3; ++k) doc.setTextString(1, k, header[k], 0);
    doc.formatAsHeader(1, 0, -1, 2);
    const wchar_t* data[][3] = {
        {L"ВУ3", L"12.345", L"300"}, {L"ВУ1", L"1.500", L"7."}, {L"ВУ2", L"8.2", L"500"}};
    for (int r = 0; r < 3; ++r) {
        for (int k = 0; k < 3; ++k) doc.setTextString(2 + r, k, data[r][k], r == 0 ? 1 : 0);
        doc.formatAsData(ZcDb::kMiddleLeft, 2 + r, 0, -1, 2);
    }
    doc.setColumnWidth(0, 12);
    doc.setRowHeight(1, 32);
    doc.sort(2, 1, 3, 3, 0, 1, -1, 1);
    ASSERT_EQ(doc.save(L"", 1), 1);

    const SavedSheet saved = readSaved(folder / "Ведомость.xlsx");
    ASSERT_FALSE(saved.values.empty());
    EXPECT_EQ(saved.values.at("B2"), wc::toUtf8(L"Ведомость углов"));
    EXPECT_EQ(saved.values.at("C3"), wc::toUtf8(L"Пикет"));
    EXPECT_EQ(saved.values.at("B4"), wc::toUtf8(L"ВУ1"));
    EXPECT_EQ(saved.values.at("B5"), wc::toUtf8(L"ВУ2"));
    EXPECT_EQ(saved.values.at("B6"), wc::toUtf8(L"ВУ3"));
    EXPECT_DOUBLE_EQ(std::stod(saved.values.at("C6")), 12.345);
    EXPECT_EQ(saved.formats.at("C4"), "0.000");  // the column's remembered format
    EXPECT_EQ(saved.formats.at("C6"), "0.000");
    EXPECT_EQ(saved.formats.at("D6"), "0");
    EXPECT_EQ(saved.fonts.at("B2"), std::make_pair(16.0, true));
    EXPECT_EQ(saved.fonts.at("C3"), std::make_pair(12.0, true));
    EXPECT_EQ(saved.fonts.at("D5"), std::make_pair(10.0, false));
    EXPECT_EQ(saved.merges, std::vector<std::string>{"B2:D2"});
    EXPECT_DOUBLE_EQ(saved.rowHeights.at(3), 32);
    // Stored with the padding of the default font, snapped to 1/256 of a digit.
    EXPECT_DOUBLE_EQ(saved.columnWidths.at(2), std::floor((12 * 7 + 5) * 256 / 7.0) / 256);

    TqUtExcelDocument again;
    ASSERT_EQ(again.init(1, L"X:\\Ведомость.xlsx", L"ведомость", L""), 1);
    again.setStartRow(2);
    again.setStartColumn(2);
    EXPECT_EQ(again.getTextString(2, 0), CString(L"ВУ1"));
    EXPECT_EQ(again.getTextString(4, 1), CString(L"12.345"));
    EXPECT_TRUE(static_cast<bool>(rangeProperty(again, L"C2", L"MergeCells")));
    EXPECT_EQ(str(rangeProperty(again, L"C6", L"NumberFormat")), L"0.000");
    EXPECT_DOUBLE_EQ(static_cast<double>(rangeProperty(again, L"A3", L"RowHeight")), 32);
    EXPECT_DOUBLE_EQ(static_cast<double>(rangeProperty(again, L"B1", L"ColumnWidth")), 12);
    doc.unInitialize();
    again.unInitialize();
}

// A key column beyond the moved columns stays put while rows move past it:
// the order is then the exchanges' own.
TEST_F(ExcelDocument, SortByAKeyOutsideTheMovedColumnsMakesTheExchanges) {
    std::mt19937 rng(11);
    std::vector<std::vector<std::wstring>> rows(30);
    for (int i = 0; i < 30; ++i)
        rows[i] = {std::to_wstring(i), std::to_wstring(rng() % 5), std::to_wstring(rng() % 3)};
    // The reference moves only column 0, as the sort of one column does.
    std::vector<std::vector<std::wstring>> expected = rows;
    {
        std::vector<int> at(30);
        for (int i = 0; i < 30; ++i) at[i] = i;
        for (int i = 0; i + 1 < 30; ++i)
            for (int j = i + 1; j < 30; ++j) {
                int c = tqutCompareValues(rows[i][2].c_str(), rows[j][2].c_str(), false);
                if (c == 0) c = tqutCompareValues(rows[i][1].c_str(), rows[j][1].c_str(), false);
                if (c > 0) std::swap(at[i], at[j]);
            }
        for (int i = 0; i < 30; ++i) expected[i][0] = rows[at[i]][0];
    }
    TqUtExcelDocument doc;
    ASSERT_EQ(doc.init(0, L"", L"S", L""), 1);
    for (int i = 0; i < 30; ++i)
        for (int k = 0; k < 3; ++k) doc.setTextString(i, k, rows[i][k].c_str(), 0);
    EXPECT_EQ(doc.sort(0, 1, 30, 1, 2, 1, 1, 1), 1);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(doc.getTextString(i, 0), CString(expected[i][0].c_str())) << "row " << i;
    doc.unInitialize();
}

// The application's sort takes any size, and a refusal is reported, not
// swallowed: the sheet is then left as it was.
TEST_F(ExcelDocument, SortExSortsLargeBlocksAndReportsARefusal) {
    TqUtExcelDocument doc;
    ASSERT_EQ(doc.init(0, L"", L"S", L""), 1);
    constexpr int kRows = 27000;  // 270,000 cells: more than one call may write
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < 10; ++c)
            doc.setTextString(r, c, std::to_wstring(c == 0 ? (r * 7919) % kRows : r).c_str(),
                              c == 0);
    EXPECT_EQ(doc.sortEx(0, 1, kRows, 0, -1, 1, 1), 1);
    for (int r = 0; r < kRows; r += 997)
        EXPECT_EQ(doc.getTextString(r, 0), CString(std::to_wstring(r).c_str())) << r;
    EXPECT_EQ(doc.getTextString(kRows - 1, 0), CString(std::to_wstring(kRows - 1).c_str()));

    // Merged cells inside the block: the application refuses.
    doc.mergeCells(5, 6, 3, 3);
    EXPECT_EQ(doc.sortEx(0, 1, kRows, 0, -1, 0, 1), 0);
    EXPECT_EQ(doc.getTextString(0, 0), CString(L"0"));
    EXPECT_EQ(doc.sortEx(0, 1, kRows, -1, -1, 0, 1), 1);  // no key: nothing to do
    doc.unInitialize();
}

}  // namespace
