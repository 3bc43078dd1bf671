/*
 * Checks what a report table turns into: tables in the drawing, rows in a list control and cells
 * in a workbook. The base fixture puts one style and one report table that uses it into a fresh
 * document, and the static items of TestReport supply the data. A test sets the items, edits the
 * style or the report through short write opens, runs the output and then reopens the results for
 * read. Those opens must end before the next step, because the output code opens the same objects
 * again. The list and workbook fixtures add a window or a temporary folder on top of that state.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/savedworkbook.h"
#include "reporttablestesting.h"
#include "headless/windowinput.h"
#include "tqbase/ctquilistctrlex.h"
#include "tqobjects/tqobobjectsapp.h"
#include "tqobjects/tqobsettingsdrawing.h"
#include "tqstyles/tqstdraw.h"
#include "tqstylestesting.h"
#include "tqutilities/tqutexceldocument.h"
#include "wincore/winpath.h"
#include "zrx/ap.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbtable.h"
#include "zrx/db/zdbtablestyle.h"

namespace {

using reporttest::TestReport;

// A report table of the test module in the current document, its style
// with the host's "Standard" table style.
struct ReportOutput : tqstylestest::WorkingDocument {
    // Ids are kept here instead of pointers, so every helper opens the object for its own scope
    // and leaves it closed for the next step.
    ZcDbObjectId styleId;
    ZcDbObjectId reportId;

    // Static functions are not virtual: this one hides the base's, which is therefore called by
    // name. The class is registered before a test puts a TestReport into a database.
    static void SetUpTestSuite() {
        tqstylestest::Drawing::SetUpTestSuite();
        TestReport::registerClass();
    }
    // Leaves a style with two columns of 15 and 12, so 27 in all, and a report table at (100,
    // 200). The widths and positions expected further down are worked out from these numbers.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(WorkingDocument::SetUp());
        // These are statics and outlive a test, so they are written again for each one. The items
        // are not reset here; a test has to fill them itself before it builds.
        TestReport::starts = true;
        TestReport::names = {L"V", L"W"};
        auto* style = new TqDbTableStyle();
        // Has to come before the appends, since makeDefault also empties the column list.
        style->makeDefault();
        style->setName(L"Стиль");
        style->append(new TqRsTableStyleColumn(L"V", L"<[V]>", false, 15.0));
        style->append(new TqRsTableStyleColumn(L"W", L"<[W]>", false, 12.0));
        ZcDbObjectId id;
        ASSERT_EQ(doc->database()->addZcDbObject(id, style), Zcad::eOk);
        // A newly added object stays open after addZcDbObject. Without the close, the later opens
        // by id would find it still open for write.
        style->close();
        styleId = id;
        auto* report = new TestReport();
        report->TqDbStyleEntity::setName(L"Ведомость");
        report->setPosition(ZcGePoint3d(100, 200, 0));
        ZcDbObjectPointer<ZcDbBlockTableRecord> ms(doc->database()->modelSpaceId(),
                                                   ZcDb::kForWrite);
        ASSERT_EQ(ms->appendZcDbEntity(reportId, report), Zcad::eOk);
        report->TqDbStyleEntity::setStyleId(styleId);
        report->close();
    }
    void TearDown() override { WorkingDocument::TearDown(); }
    // Fills V with the number of the item counted from 1, so a cell's text tells which item it
    // came from: items(2) gives "1" and "2". W is the same "w" throughout.
    static void items(int n) {
        TestReport::items.clear();
        for (int i = 0; i < n; ++i)
            TestReport::items.push_back(
                {{L"V", CString(std::to_wstring(i + 1).c_str())}, {L"W", L"w"}});
    }
    template <class F>
    void editStyle(F f) {
        // The style closes when this pointer leaves scope, after f has run, so a following build()
        // can open it. A failed ASSERT returns from this helper only; the calling test goes on,
        // marked as failed.
        ZcDbObjectPointer<TqDbTableStyle> style(styleId, ZcDb::kForWrite);
        ASSERT_EQ(style.openStatus(), Zcad::eOk);
        f(*style.object());
    }
    template <class F>
    void editReport(F f) {
        ZcDbObjectPointer<TestReport> report(reportId, ZcDb::kForWrite);
        ASSERT_EQ(report.openStatus(), Zcad::eOk);
        f(*report.object());
    }
    bool build() {
        // Write access is needed because the build stores the ids of its new tables in the report.
        // False can mean a failed open as well as a false result of createAcadTable.
        ZcDbObjectPointer<TestReport> report(reportId, ZcDb::kForWrite);
        return report.openStatus() == Zcad::eOk && report->createAcadTable(false);
    }
    ZcDbObjectIdArray tables() {
        // Asked afresh on each call, because a rebuild replaces the tables and ids taken before it
        // no longer name the current ones.
        ZcDbObjectPointer<TestReport> report(reportId, ZcDb::kForRead);
        return report->acadTableIdArray();
    }
    // Each table's rows: "T" title, "H" header, "D" data.
    std::vector<std::wstring> shapes() {
        std::vector<std::wstring> out;
        const ZcDbObjectIdArray ids = tables();
        for (int i = 0; i < ids.length(); ++i) {
            ZcDbObjectPointer<ZcDbTable> t(ids[i], ZcDb::kForRead);
            std::wstring shape;
            for (int r = 0; r < t->numRows(); ++r) {
                const CString s = t->cellStyle(r, 0);
                // The cell style of column 0 decides for the whole row, and whatever is neither
                // title nor header counts as data. A title, a header and two items read "THDD".
                shape += s == L"_TITLE" ? L'T' : s == L"_HEADER" ? L'H' : L'D';
            }
            out.push_back(shape);
        }
        return out;
    }
    ZcGePoint3d positionOf(int i) {
        // The index must be below tables().length(); it is not checked here, nor in the two
        // helpers that follow.
        ZcDbObjectPointer<ZcDbTable> t(tables()[i], ZcDb::kForRead);
        return t->position();
    }
    double tableWidth(int i) {
        ZcDbObjectPointer<ZcDbTable> t(tables()[i], ZcDb::kForRead);
        return t->width();
    }
    double tableHeight(int i) {
        ZcDbObjectPointer<ZcDbTable> t(tables()[i], ZcDb::kForRead);
        return t->height();
    }
};

TEST_F(ReportOutput, TwelveItemsSplitIntoAGridOfTables) {
    // The row limit counts data rows only: 12 items at 5 a table give 5, 5 and 2, with title and
    // header on top of the first five. Three tables also stay within the block limit of 3.
    items(12);
    editReport([](TestReport& r) {
        r.setUseSplit(true);
        r.setMaxRowsInTable(5);
        r.setMaxTablesInBlock(3);
    });
    editStyle([](TqDbTableStyle& s) {
        s.setSplitRepeatTitle(false);
        s.setSplitRepeatHeader(false);
    });
    ASSERT_TRUE(build());
    EXPECT_EQ(shapes(), (std::vector<std::wstring>{L"THDDDDD", L"DDDDD", L"DD"}));
    const double w = tableWidth(0);
    EXPECT_DOUBLE_EQ(w, 27.0) << "the columns' own widths";
    EXPECT_TRUE(positionOf(0).isEqualTo(ZcGePoint3d(100, 200, 0)));
    // Tables run to the right, each starting one width plus a gap of 30 after the last: x is 100,
    // then 100 + 30 + 27 = 157, then 214.
    EXPECT_TRUE(positionOf(1).isEqualTo(ZcGePoint3d(100 + 30 + w, 200, 0)));
    EXPECT_TRUE(positionOf(2).isEqualTo(ZcGePoint3d(100 + 2 * (30 + w), 200, 0)));
    {
        // The inner scope closes this read open before the next editReport asks for write access
        // to the same object.
        ZcDbObjectPointer<TestReport> report(reportId, ZcDb::kForRead);
        EXPECT_FALSE(report->isNeedUpdate());
    }

    // One above the other, with the title and header again on each.
    editReport([](TestReport& r) { r.setSplitDirection(TqSt::kTableSplitByColumns); });
    editStyle([](TqDbTableStyle& s) {
        s.setSplitRepeatTitle(true);
        s.setSplitRepeatHeader(true);
    });
    ASSERT_TRUE(build());
    EXPECT_EQ(shapes(), (std::vector<std::wstring>{L"THDDDDD", L"THDDDDD", L"THDD"}));
    EXPECT_EQ(tables().length(), 3) << "the old tables are replaced";
    const double h0 = tableHeight(0), h1 = tableHeight(1);
    // The step down uses the height of the table above plus the gap. A full table is 10 + 10 + 5 *
    // 8 = 60 high, so the tops lie at 200, 110 and 20.
    EXPECT_TRUE(positionOf(1).isEqualTo(ZcGePoint3d(100, 200 - (30 + h0), 0)));
    EXPECT_TRUE(positionOf(2).isEqualTo(ZcGePoint3d(100, 200 - (30 + h0) - (30 + h1), 0)));
}

TEST_F(ReportOutput, SplittingCountsAsTheProductDoes) {
    editReport([](TestReport& r) {
        r.setUseSplit(true);
        r.setMaxRowsInTable(5);
    });
    // Ten is an exact multiple of the limit and must give two full tables, with no empty third.
    // Four items stay in one table, and no items still leave the title and header rows.
    items(10);
    ASSERT_TRUE(build());
    EXPECT_EQ(shapes(), (std::vector<std::wstring>{L"THDDDDD", L"THDDDDD"}));
    items(4);
    ASSERT_TRUE(build());
    EXPECT_EQ(shapes(), (std::vector<std::wstring>{L"THDDDD"}));
    items(0);
    ASSERT_TRUE(build());
    EXPECT_EQ(shapes(), (std::vector<std::wstring>{L"TH"}));
}

TEST_F(ReportOutput, ATitleAloneMakesAOneRowTable) {
    items(0);
    // The edits in this test add up, since the style keeps what the earlier ones set. With no
    // items, the visible title and header rows are all that can make a table.
    editStyle([](TqDbTableStyle& s) { s.setHeaderVisible(false); });
    ASSERT_TRUE(build());
    EXPECT_EQ(shapes(), (std::vector<std::wstring>{L"T"}));
    editStyle([](TqDbTableStyle& s) {
        s.setTitleVisible(false);
        s.setHeaderVisible(true);
    });
    ASSERT_TRUE(build());
    EXPECT_EQ(shapes(), (std::vector<std::wstring>{L"H"})) << "the header keeps its one row";
    editStyle([](TqDbTableStyle& s) { s.setHeaderVisible(false); });
    EXPECT_FALSE(build()) << "no row at all: no table";
    // Title and header are still hidden from the edits above; now the columns go too, and the
    // build has to return false instead of failing on an empty column list.
    editStyle([](TqDbTableStyle& s) { s.removeAll(); });
    EXPECT_FALSE(build()) << "no columns";
}

TEST_F(ReportOutput, AShiftedColumnDoublesAndMergesRowsAndNeverSplits) {
    items(12);
    editReport([](TestReport& r) {
        r.setUseSplit(true);
        r.setMaxRowsInTable(5);
    });
    editStyle([](TqDbTableStyle& s) {
        // Both settings are needed: a column's own shift flag has no effect while the style does
        // not allow shifting.
        s.setCanBeShifted(true);
        s.at(1)->setIsShifted(true);
    });
    ASSERT_TRUE(build());
    // The split settings are on with a limit of 5, yet one table comes out. A cut between two rows
    // could run through a merged cell.
    ASSERT_EQ(tables().length(), 1);
    ZcDbObjectPointer<ZcDbTable> t(tables()[0], ZcDb::kForRead);
    // Title and header make 2 rows, and each of the 12 items takes two half rows. Item i, counted
    // from 0, starts at row 2 + 2 * i, and its shifted value one row below that.
    ASSERT_EQ(t->numRows(), 2 + 24);
    int minRow = 0, maxRow = 0;
    // The last two arguments receive the first and last row of the merged range, so a difference
    // of 1 means two rows.
    EXPECT_TRUE(t->isMergedCell(2, 0, &minRow, &maxRow));
    EXPECT_EQ(maxRow - minRow, 1);
    EXPECT_EQ(t->textString(2, 0), CString(L"1"));
    EXPECT_EQ(t->textString(4, 0), CString(L"2"));
    EXPECT_EQ(t->textString(3, 1), CString(L"w")) << "one row lower";
    // The twelfth shifted value would start at row 3 + 2 * 11 = 25, the last row of the table,
    // where there is no second half row left for it.
    EXPECT_EQ(t->textString(25, 1), CString(L"")) << "the last item has no shifted value";
    // Two half rows of 4 add up to the usual 8, so an item is as high as in a table without
    // shifting.
    EXPECT_DOUBLE_EQ(t->rowHeight(10), 4.0) << "half the data row height";
}

TEST_F(ReportOutput, UpperHeadersGroupNeighbours) {
    items(1);
    editStyle([](TqDbTableStyle& s) {
        s.setTitleVisible(false);
        // Drops the two columns of the fixture, so that the four below get the indices 0 to 3
        // which the cell checks use.
        s.removeAll();
        // Covers the three cases: equal neighbours "U" share one cell, an empty upper text lets
        // the column's own header take both rows, and a lone "V" stands over "d" unmerged.
        const wchar_t* uppers[] = {L"U", L"U", L"", L"V"};
        const wchar_t* headers[] = {L"a", L"b", L"c", L"d"};
        for (int c = 0; c < 4; ++c) {
            auto* column = new TqRsTableStyleColumn(headers[c], L"<[V]>", false, 10.0);
            column->setUpperHeaderText(uppers[c]);
            s.append(column);
        }
    });
    ASSERT_TRUE(build());
    ZcDbObjectPointer<ZcDbTable> t(tables()[0], ZcDb::kForRead);
    // Two header rows and one item; with the title hidden, the upper headers are in row 0.
    ASSERT_EQ(t->numRows(), 3);
    int minColumn = 0, maxColumn = 0, minRow = 0, maxRow = 0;
    // Asked of the right cell of the pair, and the range must still start at column 0. The row
    // limits are not wanted, hence the null pointers.
    EXPECT_TRUE(t->isMergedCell(0, 1, nullptr, nullptr, &minColumn, &maxColumn));
    EXPECT_EQ(minColumn, 0);
    EXPECT_EQ(maxColumn, 1);
    EXPECT_EQ(t->textString(0, 0), CString(L"U"));
    // The lower cell is asked here, while the text is read from the upper one at (0, 2), where a
    // merged range keeps it.
    EXPECT_TRUE(t->isMergedCell(1, 2, &minRow, &maxRow));
    EXPECT_EQ(minRow, 0);
    EXPECT_EQ(maxRow, 1);
    EXPECT_EQ(t->textString(0, 2), CString(L"c"));
    EXPECT_EQ(t->textString(0, 3), CString(L"V"));
    EXPECT_FALSE(t->isMergedCell(0, 3));
    EXPECT_EQ(t->textString(1, 0), CString(L"a"));
    EXPECT_EQ(t->textString(1, 3), CString(L"d"));
    // The upper row has the full header height of 10 and does not share it with the row below.
    EXPECT_DOUBLE_EQ(t->rowHeight(0), 10.0);
}

TEST_F(ReportOutput, TheOutputScaleScalesTablesAndTheGap) {
    // The scale belongs to the drawing, not to the report or its style, so it is set on the
    // database and before the build.
    tqobSettingsDrawing(doc->database())->setOutputScale(2.0);
    items(7);
    editReport([](TestReport& r) {
        r.setUseSplit(true);
        r.setMaxRowsInTable(5);
    });
    ASSERT_TRUE(build());
    ASSERT_EQ(tables().length(), 2);
    const double w = tableWidth(0);
    // The columns' 15 + 12 = 27, doubled. The gap doubles as well, from 30 to 60, which puts the
    // second table at 100 + 60 + 54 = 214.
    EXPECT_DOUBLE_EQ(w, 54.0);
    // Seven items split into 5 and 2. The second table repeats title and header, so it is 10 + 10
    // + 16 = 36 high before scaling and 72 after.
    EXPECT_DOUBLE_EQ(tableHeight(1), 2 * (10 + 10 + 2 * 8));
    EXPECT_TRUE(positionOf(1).isEqualTo(ZcGePoint3d(100 + 60 + w, 200, 0)));
    // The drawing still has scale 2; the style alone turns it off, and the rebuilt table returns
    // to its plain width.
    editStyle([](TqDbTableStyle& s) { s.setUseDrawingScale(false); });
    ASSERT_TRUE(build());
    EXPECT_DOUBLE_EQ(tableWidth(0), 27.0);
}

TEST_F(ReportOutput, AWidthZeroColumnFitsItsWidestText) {
    ZcDbObjectId standard;
    {
        // Only the id is taken out of this scope, so the style is closed again before editStyle
        // opens it for write.
        ZcDbObjectPointer<TqDbTableStyle> style(styleId, ZcDb::kForRead);
        standard = style->acadTableStyleId();
    }
    const CString widest = L"0000000000";
    // Text width grows in proportion to text height, so the width measured at height 1 gives the
    // height needed. Had it measured 8, the height would be 20 / 8 = 2.5.
    double height = 0.0;
    {
        ZcDbObjectPointer<ZcDbTableStyle> host(standard, ZcDb::kForWrite);
        ASSERT_EQ(host.openStatus(), Zcad::eOk);
        // A height at which the widest text measures 20.
        height = 20.0 / tqstTextWidth(widest, 1.0, host->textStyle(L"_DATA"), false);
        host->setTextHeight(height, L"_DATA");
        host->setMargin(ZcDb::kCellMarginLeft, 1.5, L"_DATA");
    }
    // The widest text stands in the middle, so a width taken from just the first or the last item
    // would not pass. The items have no W value at all.
    TestReport::items = {{{L"V", L"1"}}, {{L"V", widest}}, {{L"V", L"22"}}};
    editStyle([](TqDbTableStyle& s) { s.at(0)->setWidth(0.0); });
    ASSERT_TRUE(build());
    ZcDbObjectPointer<ZcDbTable> t(tables()[0], ZcDb::kForRead);
    // Compared with a tolerance, because the text height comes from a division and need not
    // measure exactly 20.
    EXPECT_NEAR(t->columnWidth(0), 25.0, 1e-9);
    // A column with a width of its own keeps it; only a width of zero asks for fitting.
    EXPECT_DOUBLE_EQ(t->columnWidth(1), 12.0);
}

TEST_F(ReportOutput, EachTableIsLinkedToItsReportTable) {
    items(12);
    editReport([](TestReport& r) {
        r.setUseSplit(true);
        r.setMaxRowsInTable(5);
    });
    ASSERT_TRUE(build());
    const ZcDbObjectIdArray ids = tables();
    ASSERT_EQ(ids.length(), 3);
    for (int i = 0; i < ids.length(); ++i) {
        ZcDbObjectPointer<ZcDbTable> t(ids[i], ZcDb::kForRead);
        // The call returns a chain of buffers that belongs to the caller, which is why zcutRelRb
        // ends the loop body. The first buffer holds the application name, the second the link.
        resbuf* xd = t->xData(L"GENERAL_TABLE");
        ASSERT_NE(xd, nullptr);
        ASSERT_NE(xd->rbnext, nullptr);
        // 1005 is the extended data code for a database handle, stored as text. The handle must be
        // that of the report table, not of the table carrying the data.
        EXPECT_EQ(xd->rbnext->restype, 1005);
        // A handle has at most 16 hexadecimal digits, so 32 characters leave room for the closing
        // zero.
        wchar_t handle[32] = {};
        reportId.handle().getIntoAsciiBuffer(handle);
        EXPECT_EQ(CString(xd->rbnext->resval.rstring), CString(handle));
        zcutRelRb(xd);
    }
    // Erasing the report table erases its tables; unerasing brings them back.
    editReport([](TestReport& r) { r.erase(); });
    {
        // An erased object cannot be opened in the usual way, so the failed open is the sign that
        // the table went with its report.
        ZcDbObjectPointer<ZcDbTable> t(ids[0], ZcDb::kForRead);
        EXPECT_NE(t.openStatus(), Zcad::eOk);
    }
    {
        // The third argument allows an erased object to be opened. editReport does not pass it and
        // could not reach the report in this state.
        ZcDbObjectPointer<TestReport> r(reportId, ZcDb::kForWrite, true);
        ASSERT_EQ(r.openStatus(), Zcad::eOk);
        r->erase(false);
    }
    // The id from before the erase opens again, so the table itself was brought back and not built
    // anew.
    ZcDbObjectPointer<ZcDbTable> back(ids[0], ZcDb::kForRead);
    EXPECT_EQ(back.openStatus(), Zcad::eOk);
}

TEST_F(ReportOutput, ATableStyleChangeRebuildsItsReportTables) {
    items(2);
    ASSERT_TRUE(build());
    editStyle([](TqDbTableStyle& s) { s.setTitleVisible(false); });
    {
        // Rebuilt with the style open for read: the builders read it too.
        ZcDbObjectPointer<TqDbTableStyle> style(styleId, ZcDb::kForRead);
        // The style has to know at least the fixture's report table, or referenceUpdate would find
        // nothing to rebuild. build() is not called again in this test.
        ASSERT_GE(style->referenceEntityCount(), 1);
        style->referenceUpdate();
    }
    EXPECT_EQ(shapes(), (std::vector<std::wstring>{L"HDD"}));
}

// ---- The list

struct ReportList : ReportOutput {
    // Declared before the windows on purpose: members are destroyed in reverse order, so the
    // window system outlives the owner and the list.
    tqheadless::ScopedWindowSystem windows;
    CWnd owner;
    CTqUiListCtrlEx list;
    void SetUp() override {
        ReportOutput::SetUp();
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP | WS_VISIBLE, 0, 0,
                                   400, 300, nullptr, nullptr));
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 380, 260), &owner, 77));
    }
    void TearDown() override {
        // The child goes first, because destroying the owner would take the list window with it.
        // The drawing is torn down last.
        list.DestroyWindow();
        owner.DestroyWindow();
        ReportOutput::TearDown();
    }
    bool fill(bool keep) {
        // Filling the list does not change the report, so read access is enough. With keep set,
        // the list's present columns are used instead of new ones from the style.
        ZcDbObjectPointer<TestReport> report(reportId, ZcDb::kForRead);
        return report->createTableList(&list, keep);
    }
    std::wstring caption(int c) {
        wchar_t text[64] = {};
        LVCOLUMN column{};
        column.mask = LVCF_TEXT;
        // GetColumn writes into this buffer, at most 63 characters and a zero. It starts zeroed,
        // so a failed call gives an empty caption.
        column.pszText = text;
        column.cchTextMax = 64;
        list.GetColumn(c, &column);
        return text;
    }
};

TEST_F(ReportList, RowsFollowTheItemsAndKeptColumnsStay) {
    TestReport::items = {{{L"V", L"1"}, {L"W", L"a\nb"}}, {{L"V", L"2"}, {L"W", L"c"}}};
    editStyle([](TqDbTableStyle& s) { s.at(1)->setUpperHeaderText(L"Группа"); });
    ASSERT_TRUE(fill(false));
    ASSERT_EQ(list.GetColumnCount(), 2);
    // A list has one caption line, so the upper header and the header are joined with a blank.
    EXPECT_EQ(caption(1), L"Группа W");
    ASSERT_EQ(list.GetItemCount(), 2);
    // A list cell cannot show a line break, so the two lines are joined with a visible separator.
    EXPECT_EQ(list.GetItemText(0, 1), CString(L"a --- b"));
    EXPECT_EQ(list.GetItemText(1, 0), CString(L"2"));

    // The list's own columns, one more than the style has.
    while (list.GetColumnCount() > 0) list.DeleteColumn(0);
    for (const wchar_t* name : {L"Первая", L"Вторая", L"Лишняя"})
        list.InsertColumn(list.GetColumnCount(), name, LVCFMT_LEFT, 50);
    // The values go in by position and not by caption: the style's column V fills "Первая"
    // although the names differ.
    ASSERT_TRUE(fill(true));
    EXPECT_EQ(list.GetColumnCount(), 3);
    EXPECT_EQ(caption(0), L"Первая");
    EXPECT_EQ(list.GetItemText(0, 0), CString(L"1"));
    EXPECT_EQ(list.GetItemText(0, 2), CString(L"")) << "a column the style lacks stays empty";

    // The rows of the last fill must go even when there is nothing new to show, so both the result
    // and the row count are checked.
    TestReport::items.clear();
    EXPECT_FALSE(fill(true)) << "nothing to list";
    EXPECT_EQ(list.GetItemCount(), 0);
}

// ---- The spreadsheet

struct ReportSheet : ReportOutput {
    std::filesystem::path folder;
    void SetUp() override {
        ReportOutput::SetUp();
        std::string t = (std::filesystem::temp_directory_path() / "tqreport-XXXXXX").string();
        // mkdtemp replaces the X's in place and therefore needs a writable buffer; afterwards t
        // holds the real folder name.
        ASSERT_TRUE(mkdtemp(t.data()));
        folder = t;
        // Maps drive X: to the folder, so the Windows path given to save() ends up in a place this
        // test can read and remove.
        wc::setDriveRoot(L'X', wc::pathText(folder));
    }
    void TearDown() override {
        // The mapping is taken back before the folder disappears. The error_code overload keeps a
        // failed removal from throwing out of the teardown.
        wc::setDriveRoot(L'X', L"");
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        ReportOutput::TearDown();
    }
};

TEST_F(ReportSheet, TheSheetStartsAtTheStylesShiftWithScaledHeights) {
    TestReport::items = {{{L"V", L"10"}, {L"W", L"x"}},
                         {{L"V", L"9"}, {L"W", L"y"}},
                         {{L"V", L"100"}, {L"W", L"z"}}};
    editStyle([](TqDbTableStyle& s) {
        // Two rows down and one column right move the first cell from A1 to B3. The title is then
        // in row 3, the two header rows in 4 and 5, and the data in 6 to 8.
        s.setExcelStartRowShift(2);
        s.setExcelStartColumnShift(1);
        s.setCanBeSorted(true);
        s.setSortData(true);
        s.at(1)->setUpperHeaderText(L"Группа");
    });
    TqUtExcelDocument document;
    ASSERT_EQ(document.init(0, L"", L"Ведомость", L""), 1);
    {
        ZcDbObjectPointer<TestReport> report(reportId, ZcDb::kForRead);
        ASSERT_TRUE(report->createExcelSheet(document));
    }
    ASSERT_EQ(document.save(L"X:\\report.xlsx", 1), 1);
    document.quit();
    const tqtestxlsx::SavedSheet sheet = tqtestxlsx::readSavedSheet(folder / "report.xlsx");
    EXPECT_EQ(sheet.values.count("A1"), 0u);
    EXPECT_EQ(sheet.values.at("B3"), "Ведомость");
    EXPECT_EQ(sheet.values.at("B4"), "V");
    EXPECT_EQ(sheet.values.at("C4"), "Группа");
    EXPECT_EQ(sheet.values.at("C5"), "W");
    EXPECT_NE(std::find(sheet.merges.begin(), sheet.merges.end(), "B3:C3"), sheet.merges.end());
    // Column V has no upper header, so its header spans both header rows, while column C shows the
    // group above its own name.
    EXPECT_NE(std::find(sheet.merges.begin(), sheet.merges.end(), "B4:B5"), sheet.merges.end());
    // The row height of 10 times the style's default sheet scale of 2.8.
    EXPECT_DOUBLE_EQ(sheet.rowHeights.at(3), 28.0);
    EXPECT_DOUBLE_EQ(sheet.rowHeights.at(5), 28.0);
    // Sorted in the sheet as numbers: 9, 10, 100, their neighbours with them.
    EXPECT_EQ(sheet.values.at("B6"), "9");
    // Sorted as text the order would be 10, 100, 9. The "y" beside the 9 shows that whole rows
    // move, not just the key column.
    EXPECT_EQ(sheet.values.at("C6"), "y");
    EXPECT_EQ(sheet.values.at("B8"), "100");
}

TEST_F(ReportSheet, ASortTheApplicationRefusesFailsTheExport) {
    TestReport::items = {{{L"V", L"10"}, {L"W", L"x"}},
                         {{L"V", L"9"}, {L"W", L"y"}},
                         {{L"V", L"100"}, {L"W", L"z"}}};
    // A sort column the style no longer has (as a file can hold it): the
    // application will not sort by a key outside the rows' columns.
    editStyle([](TqDbTableStyle& s) {
        s.setCanBeSorted(true);
        s.setSortData(true);
        // The style has the columns 0 and 1, so 5 names none of them.
        s.setSortColumnIndex(5);
    });
    TqUtExcelDocument document;
    ASSERT_EQ(document.init(0, L"", L"Ведомость", L""), 1);
    {
        ZcDbObjectPointer<TestReport> report(reportId, ZcDb::kForRead);
        EXPECT_FALSE(report->createExcelSheet(document));
    }
    // What was written stays, unsorted.
    ASSERT_EQ(document.save(L"X:\\refused.xlsx", 1), 1);
    document.quit();
    const tqtestxlsx::SavedSheet sheet = tqtestxlsx::readSavedSheet(folder / "refused.xlsx");
    // Without shifts and upper headers the title is in row 1 and the header in row 2, so the data
    // starts at A3, here still in the order of the items.
    EXPECT_EQ(sheet.values.at("A3"), "10");
    EXPECT_EQ(sheet.values.at("A4"), "9");
    EXPECT_EQ(sheet.values.at("A5"), "100");

    // Sorted by a column it has, the same table exports.
    editStyle([](TqDbTableStyle& s) { s.setSortColumnIndex(0); });
    // The first document has already quit, so the second export gets one of its own. It is not
    // saved, since the result of the export is all that is checked.
    TqUtExcelDocument plain;
    ASSERT_EQ(plain.init(0, L"", L"Ведомость", L""), 1);
    {
        ZcDbObjectPointer<TestReport> report(reportId, ZcDb::kForRead);
        EXPECT_TRUE(report->createExcelSheet(plain));
    }
    plain.quit();
}

}  // namespace
