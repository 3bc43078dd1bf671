/*
 * Loads linetype definitions from small .lin files into a fresh database and inspects the records
 * that arrive in its linetype table. A definition is a header line with a star, a name and a
 * description, followed by a line with the dash pattern. The fixture writes one file in code page
 * 1251 for its tests, while the last test writes its own file for each pattern. A definition
 * either loads whole or leaves no record.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <fstream>

#include "wincore/codepage.h"
#include "zrx/db.h"

namespace {

namespace fs = std::filesystem;

struct DbLinetypeFile : ::testing::Test {
    // Process id and test name are both in the file name, so tests running at the same time don't
    // overwrite each other's file.
    fs::path file = fs::temp_directory_path() /
                    ("tq_db_linetype_" + std::to_string(::getpid()) + "_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".lin");
    ZcDbDatabase db;
    void SetUp() override {
        // A 1251 file, as the host's own linetype files are.
        std::wstring text =
            L";; linetypes\r\n"
            L"*DASHED,Штриховая __ __ __\r\n"
            L"A,.5,-.25\r\n"
            L"*GAS_LINE,Gas line ----GAS----\r\n"
            L"A,.5,-.2,[\"GAS\",STANDARD,S=.1,R=0.0,X=-0.1,Y=-.05],-.25\r\n"
            L"*BROKEN,bad\r\n"
            L"A,.5,oops\r\n";
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before a test loads it. Binary mode keeps the line ends as written.
        std::ofstream(file, std::ios::binary) << wc::toCp1251(text);
    }
    void TearDown() override { fs::remove(file); }
};

TEST_F(DbLinetypeFile, LoadsOneLinetypeWithItsDashes) {
    // Asked for in lower case, found as DASHED: names match without regard to case.
    ASSERT_EQ(db.loadLineTypeFile(L"dashed", file.wstring().c_str()), Zcad::eOk);
    ZcDbLinetypeTable* table = nullptr;
    ASSERT_EQ(db.getLinetypeTable(table), Zcad::eOk);
    ZcDbLinetypeTableRecord* rec = nullptr;
    ASSERT_EQ(table->getAt(L"DASHED", rec), Zcad::eOk);
    table->close();
    EXPECT_STREQ(rec->comments(), L"Штриховая __ __ __");
    ASSERT_EQ(rec->numDashes(), 2);
    EXPECT_DOUBLE_EQ(rec->dashLengthAt(0), 0.5);
    EXPECT_DOUBLE_EQ(rec->dashLengthAt(1), -0.25);
    // Gaps are negative but count by their size: 0.5 + 0.25 = 0.75.
    EXPECT_DOUBLE_EQ(rec->patternLength(), 0.75);
    EXPECT_TRUE(rec->isScaledToFit());
    rec->close();
    EXPECT_EQ(db.loadLineTypeFile(L"DASHED", file.wstring().c_str()), Zcad::eDuplicateRecordName);
}

TEST_F(DbLinetypeFile, ComplexElementsKeepTheirText) {
    ASSERT_EQ(db.loadLineTypeFile(L"GAS_LINE", file.wstring().c_str()), Zcad::eOk);
    ZcDbObjectPointer<ZcDbLinetypeTable> table(db.linetypeTableId(), ZcDb::kForRead);
    ZcDbLinetypeTableRecord* rec = nullptr;
    ASSERT_EQ(table->getAt(L"GAS_LINE", rec), Zcad::eOk);
    // The bracketed text is no dash of its own. It belongs to the -.2 before it, so the three
    // elements are .5, -.2 and -.25, and the text sits at index 1.
    ASSERT_EQ(rec->numDashes(), 3);
    const ZCHAR* text = nullptr;
    ASSERT_EQ(rec->textAt(1, text), Zcad::eOk);
    EXPECT_STREQ(text, L"GAS");
    EXPECT_DOUBLE_EQ(rec->shapeScaleAt(1), 0.1);
    EXPECT_DOUBLE_EQ(rec->shapeOffsetAt(1).y, -0.05);
    EXPECT_FALSE(rec->shapeStyleAt(1).isNull()) << "the STANDARD style of the drawing";
    rec->close();
}

TEST_F(DbLinetypeFile, MissingAndMalformedLinetypes) {
    EXPECT_EQ(db.loadLineTypeFile(L"NOPE", file.wstring().c_str()), Zcad::eKeyNotFound);
    // The name is in the file, but "oops" is no number; the result is the same as for a name that
    // isn't there.
    EXPECT_EQ(db.loadLineTypeFile(L"BROKEN", file.wstring().c_str()), Zcad::eKeyNotFound);
    EXPECT_EQ(db.loadLineTypeFile(L"*", L"/no/such/file.lin"), Zcad::eFilerError);
    // A star loads every definition it can. The malformed one is passed over without failing the
    // call, as the two checks below show.
    EXPECT_EQ(db.loadLineTypeFile(L"*", file.wstring().c_str()), Zcad::eOk);
    ZcDbObjectPointer<ZcDbLinetypeTable> table(db.linetypeTableId(), ZcDb::kForRead);
    EXPECT_TRUE(table->has(L"GAS_LINE"));
    EXPECT_FALSE(table->has(L"BROKEN"));
}

}  // namespace

namespace {

// Dash lengths that are not finite "C" numbers refuse the whole pattern;
// a wide character never reads as the digit of its low byte ("ı" is U+0131,
// "Ĳ" U+0132).
TEST(DbLinetypeHostile, PatternsWithoutFiniteAsciiNumbersLoadNothing) {
    const fs::path file = fs::temp_directory_path() /
                          ("tq_db_linetype_hostile_" + std::to_string(::getpid()) + ".lin");
    // Besides lookalike digits these cover nan and infinities, numbers too large for a double
    // (1e999), hexadecimal, a trailing no-break space, and bad values inside the brackets, where
    // the dash lengths themselves are fine.
    const wchar_t* patterns[] = {L"A,ı,-Ĳ", L"A,nan,-.25", L"A,.5,inf",     L"A,-infinity,.5",
                                 L"A,1e999,-1", L"A,0x1p3,-1", L"A,.5,-.25\u00a0", L"A,１,-1",
                                 L"A,.5,[\"T\",STANDARD,S=nan],-1", L"A,.5,[\"T\",STANDARD,X=1e400],-1"};
    for (const wchar_t* pattern : patterns) {
        // Written as UTF-8 with a byte order mark, since code page 1251 has no place for
        // characters such as the full-width one.
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            << "\xEF\xBB\xBF" << wc::toUtf8(std::wstring(L"*HOSTILE,x\r\n") + pattern + L"\r\n");
        // A new database for each pattern, so nothing loaded earlier can affect the result.
        ZcDbDatabase db;
        EXPECT_EQ(db.loadLineTypeFile(L"HOSTILE", file.wstring().c_str()), Zcad::eKeyNotFound)
            << wc::toUtf8(pattern);
    }
    // The same shape with plain numbers loads.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "*HOSTILE,x\r\nA,+1,-2e0\r\n";
    ZcDbDatabase db;
    // A leading plus and an exponent are accepted, which shows that the refusals above come from
    // the numbers and not from the layout of the file.
    ASSERT_EQ(db.loadLineTypeFile(L"HOSTILE", file.wstring().c_str()), Zcad::eOk);
    ZcDbObjectPointer<ZcDbLinetypeTable> table(db.linetypeTableId(), ZcDb::kForRead);
    ZcDbObjectId id;
    ASSERT_EQ(table->getAt(L"HOSTILE", id), Zcad::eOk);
    ZcDbObjectPointer<ZcDbLinetypeTableRecord> rec(id, ZcDb::kForRead);
    ASSERT_EQ(rec->numDashes(), 2);
    EXPECT_EQ(rec->dashLengthAt(0), 1.0);
    EXPECT_EQ(rec->dashLengthAt(1), -2.0);
    fs::remove(file);
}

}  // namespace
