// The picker dialogs on the drawing: the list with its cut-cell tooltips and
// colour texts, the text style dialog and the line type dialog (drawing and
// file, browsing, OK without a selection).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "afx/cfiledialog.h"
#include "afx/cframewnd.h"
#include "headless/windowinput.h"
#include "tqbase/tqbsdlggetlinetype.h"
#include "tqbase/tqbsdlgtextstyles.h"
#include "tqbase/tqbslayerslistctrl.h"
#include "wincore/codepage.h"
#include "zrx/db.h"

namespace {

namespace fs = std::filesystem;

// Colour texts are read and written by a pair of functions that must agree: what tqbsColorToString
// gives, tqbsStringToColor has to turn back into an equal colour.
TEST(ColourTexts, NamesIndexesAndBooks) {
    const ZCHAR* names[9] = {};
    ASSERT_TRUE(zccmGetLocalizedColorNames(names));
    struct Case {
        std::wstring text;
        int index;
    };
    // The two fallbacks differ. A number past the index range, such as 257, gives 0, the same
    // index as names[0], while a word that is no colour name gives 256, the same as names[8]. The
    // names come from the host because they are localized.
    for (const Case& c : {Case{names[8], 256}, Case{names[0], 0}, Case{L"257", 0},
                          Case{L"нечто", 256}, Case{names[1], 1}, Case{L"42", 42}})
        EXPECT_EQ(tqbsStringToColor(c.text.c_str()).colorIndex(), c.index) << wc::toUtf8(c.text);
    // The colour has to be registered before its text is read, since the text carries only the
    // book name, a bar and the colour name, not the 180, 80, 50 behind them.
    zccmRegisterColorBookColor(L"Палитра", L"Терракота", 180, 80, 50);
    const ZcCmColor book = tqbsStringToColor(L"Палитра|Терракота");
    EXPECT_EQ(tqbsColorToString(book), CString(L"Палитра|Терракота"));
    EXPECT_TRUE(tqbsStringToColor(tqbsColorToString(book)) == book);
    ZcCmColor red;
    red.setRGB(255, 0, 0);
    // A true colour outside any book is written as its three components with commas and no spaces.
    EXPECT_EQ(tqbsColorToString(red), CString(L"255,0,0"));
}

// A drawing with line types and text styles, one of each from a reference.
struct PickerDialogs : ::testing::Test {
    // Declared first, so it is built before the other members and destroyed after them; the
    // windows and the database never outlive the window system.
    tqheadless::ScopedWindowSystem windows;
    CFrameWnd* parent = nullptr;
    ZcDbDatabase db;
    // The working database found at SetUp, put back by TearDown.
    ZcDbDatabase* savedDb = nullptr;
    fs::path folder;

    void SetUp() override {
        // The process id and the test name keep tests that run in parallel processes out of each
        // other's files.
        folder = fs::temp_directory_path() /
                 ("pickerdialogs-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
        savedDb = zcdbHostApplicationServices()->workingDatabase();
        // The tests hand the dialogs no database, so the lists can only be filled from the working
        // one, which has to be this fixture's.
        zcdbHostApplicationServices()->setWorkingDatabase(&db);
        ZcDbLinetypeTable* lt = nullptr;
        ASSERT_EQ(db.getLinetypeTable(lt, ZcDb::kForWrite), Zcad::eOk);
        // The second name has a bar, which marks a record that came from a reference. The tests
        // expect the first name in the lists and the second left out.
        for (const wchar_t* name : {L"ОСЕВАЯ", L"Ссылка|ШТРИХ"}) {
            auto* r = new ZcDbLinetypeTableRecord();
            r->setName(name);
            r->setComments(L"Осевая ____ _ ____");
            lt->add(r);
            // After add the record belongs to the database, so it is closed here and not deleted.
            r->close();
        }
        lt->close();
        ZcDbTextStyleTable* ts = nullptr;
        ASSERT_EQ(db.getTextStyleTable(ts, ZcDb::kForWrite), Zcad::eOk);
        for (const wchar_t* name : {L"Чертёжный", L"Ссылка|Подписи"}) {
            auto* r = new ZcDbTextStyleTableRecord();
            r->setName(name);
            r->setFileName(L"gost.shx");
            ts->add(r);
            r->close();
        }
        ts->close();
        parent = new CFrameWnd();
        ASSERT_TRUE(parent->Create(nullptr, L"Чертёж", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
    }
    void TearDown() override {
        // No delete follows, because an MFC frame window frees itself when its window is
        // destroyed.
        parent->DestroyWindow();
        // TearDown runs before the members are destroyed, so the host stops pointing at db while
        // db still exists.
        zcdbHostApplicationServices()->setWorkingDatabase(savedDb);
        fs::remove_all(folder);
    }
    // Texts are collected in row order, so an index in the result is the row number and two
    // columns read together can be matched by it.
    static std::vector<std::wstring> column(TqBsLayersListCtrl& list, int c) {
        std::vector<std::wstring> out;
        for (int i = 0; i < list.GetItemCount(); ++i) out.push_back(list.GetItemText(i, c).str());
        return out;
    }
    // Gives the first selected row, or -1 when no row is selected.
    static int selected(TqBsLayersListCtrl& list) {
        for (int i = 0; i < list.GetItemCount(); ++i)
            if (list.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED) return i;
        return -1;
    }
    static bool has(const std::vector<std::wstring>& v, const std::wstring& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    }
};

TEST_F(PickerDialogs, TextStylesWithoutReferencesAndAnExactPreselection) {
    for (const wchar_t* wanted : {L"Чертёжный", L"чертёжный"}) {
        TqBsDlgTextStyles d;
        d.m_strStyle = wanted;
        std::vector<std::wstring> names, fonts;
        // Starts at -2, which is neither a row nor the -1 of an empty selection, so a script that
        // did not run cannot pass for a dialog without a selection.
        int pre = -2;
        // The script has to be registered before DoModal, which returns only when the dialog ends.
        // It runs while the controls are alive, so what it reads is copied to locals and checked
        // afterwards.
        tqheadless::onModal(RUNTIME_CLASS(TqBsDlgTextStyles), [&](afx::ModalRun&) {
            names = column(d.m_ctrlList, 0);
            fonts = column(d.m_ctrlList, 1);
            pre = selected(d.m_ctrlList);
            tqheadless::click(d.GetDlgItem(IDOK)->GetSafeHwnd());
        });
        const INT_PTR answer = d.DoModal();
        EXPECT_TRUE(has(names, L"Чертёжный"));
        EXPECT_FALSE(has(names, L"Ссылка|Подписи"));
        if (std::wstring(wanted) == L"Чертёжный") {
            // Asserted, not just expected, because pre is used as an index on the next line.
            ASSERT_GE(pre, 0);
            EXPECT_EQ(fonts[static_cast<std::size_t>(pre)], L"gost.shx");
            EXPECT_EQ(answer, IDOK);
        } else {
            EXPECT_EQ(pre, -1) << "a name differing in case preselects nothing";
            EXPECT_EQ(answer, IDCANCEL) << "OK without a selection cancels";
            EXPECT_EQ(d.m_strStyle, L"чертёжный");
        }
    }
}

TEST_F(PickerDialogs, TheListTipsOnlyCutCellsAndKeepsTheSelectionBelowTheRows) {
    TqBsDlgTextStyles d;
    d.m_strStyle = L"Чертёжный";
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgTextStyles), [&](afx::ModalRun& run) {
        TqBsLayersListCtrl& list = d.m_ctrlList;
        const int row = selected(list);
        ASSERT_GE(row, 0);
        // UpdateWindow paints at once instead of leaving it to a later message, so the cells are
        // asked about after being drawn at their present widths. The same pair is repeated after
        // the column is narrowed.
        list.Invalidate();
        list.UpdateWindow();
        EXPECT_FALSE(list.IsCellCut(row, 1));
        EXPECT_EQ(list.CellTip(row, 1), L"");
        // Twelve pixels cannot hold "gost.shx", so the cell becomes cut and its tip has to give
        // the whole text, where it was empty before.
        list.SetColumnWidth(1, 12);
        list.Invalidate();
        list.UpdateWindow();
        EXPECT_TRUE(list.IsCellCut(row, 1));
        EXPECT_EQ(list.CellTip(row, 1), L"gost.shx");
        // A click on the empty part below the rows.
        CRect client;
        list.GetClientRect(&client);
        // The point is 20 pixels from the left and 4 above the bottom edge, in client coordinates.
        // It is converted because the click is made at a screen position.
        POINT p{client.left + 20, client.bottom - 4};
        list.ClientToScreen(&p);
        tqheadless::clickAt(p);
        EXPECT_EQ(selected(list), row);
        run.end(IDCANCEL);
    });
    d.DoModal();
}

TEST_F(PickerDialogs, LineTypesFromTheDrawingWithAndWithoutLogicalOnes) {
    for (int logical : {1, 0}) {
        TqBsDlgGetLineType d(parent);
        d.m_nShowLogical = logical;
        d.m_strName = L"ПоБлоку";
        std::vector<std::wstring> names;
        tqheadless::onModal(RUNTIME_CLASS(TqBsDlgGetLineType), [&](afx::ModalRun& run) {
            names = column(d.m_ctrlList, 0);
            if (logical) {
                // The localized name set in m_strName selects its row when logical line types are
                // listed, and OK then returns the same name with an empty file.
                EXPECT_EQ(names[static_cast<std::size_t>(selected(d.m_ctrlList))], L"ПоБлоку");
                tqheadless::click(d.GetDlgItem(IDOK)->GetSafeHwnd());
            } else {
                // Without logical line types the wanted name is not in the list, so this pass ends
                // by cancelling and only the list is checked.
                run.end(IDCANCEL);
            }
        });
        const INT_PTR answer = d.DoModal();
        EXPECT_EQ(has(names, L"ПоСлою"), logical == 1);
        EXPECT_EQ(has(names, L"ПоБлоку"), logical == 1);
        // Checked in both passes: the English name must not appear even when the logical line
        // types are listed, since they are shown under their localized names.
        EXPECT_FALSE(has(names, L"ByLayer"));
        EXPECT_TRUE(has(names, L"ОСЕВАЯ"));
        EXPECT_FALSE(has(names, L"Ссылка|ШТРИХ"));
        if (logical) {
            EXPECT_EQ(answer, IDOK);
            EXPECT_EQ(d.m_strName, L"ПоБлоку");
            EXPECT_EQ(d.m_strFile, L"");
        }
    }
}

TEST_F(PickerDialogs, LineTypeFilesOfEveryLineEndingAndBrowsing) {
    // The header is the first line and the last line has no ending.
    const fs::path crlf = folder / "crlf.lin", lf = folder / "lf.lin", other = folder / "x.txt";
    // Binary mode keeps the line endings exactly as written. Only the lines starting with an
    // asterisk should give rows: the pattern line and the ";;" comment are skipped, and the last
    // definition counts although nothing follows it.
    std::ofstream(crlf, std::ios::binary) << wc::toCp1251(
        L"*ПЕРВАЯ,Первая __ __\r\nA,1,-1\r\n;; комментарий\r\n*ПОСЛЕДНЯЯ,Последняя");
    std::ofstream(lf, std::ios::binary) << wc::toCp1251(L"*ОДНА,Одна\nA,1,-1\n*ДВЕ,Две\n");
    std::ofstream(other, std::ios::binary) << "*NOT,lin\r\n";
    TqBsDlgGetLineType d(parent);
    std::vector<std::wstring> fromCrLf, descriptions, fromLf, afterOther;
    CString editAfterOther;
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgGetLineType), [&](afx::ModalRun&) {
        // The path is set before the click, because choosing the file source is what fills the
        // list from m_strFile.
        d.m_strFile = wc::fromUtf8(crlf.string()).c_str();
        tqheadless::click(d.GetDlgItem(TqBsDlgGetLineType::kFromFile)->GetSafeHwnd());
        fromCrLf = column(d.m_ctrlList, 0);
        descriptions = column(d.m_ctrlList, 1);
        d.m_strFile = wc::fromUtf8(lf.string()).c_str();
        // The dialog already shows a file, so the list is refilled directly for the second path.
        d.FillFromFile();
        fromLf = column(d.m_ctrlList, 0);
        // Browsing to a file that is not ".lin" changes nothing.
        afx::scriptModal(RUNTIME_CLASS(CFileDialog), [&](afx::ModalRun& run) {
            // The content of x.txt would pass as a line type definition, so only its extension can
            // be the reason for turning it down. This script is set before the click below, which
            // opens the file dialog inside the running one.
            run.path = wc::fromUtf8(other.string());
            run.end(IDOK);
        });
        tqheadless::click(d.GetDlgItem(TqBsDlgGetLineType::kBrowse)->GetSafeHwnd());
        afterOther = column(d.m_ctrlList, 0);
        d.GetDlgItemText(TqBsDlgGetLineType::kFileEdit, editAfterOther);
        // Back to the drawing: OK gives an empty file.
        tqheadless::click(d.GetDlgItem(TqBsDlgGetLineType::kFromDrawing)->GetSafeHwnd());
        d.m_ctrlList.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        tqheadless::click(d.GetDlgItem(IDOK)->GetSafeHwnd());
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(fromCrLf, (std::vector<std::wstring>{L"ПЕРВАЯ", L"ПОСЛЕДНЯЯ"}));
    EXPECT_EQ(descriptions, (std::vector<std::wstring>{L"Первая __ __", L"Последняя"}));
    EXPECT_EQ(fromLf, (std::vector<std::wstring>{L"ОДНА", L"ДВЕ"}));
    EXPECT_EQ(afterOther, fromLf);
    // Setting m_strFile and calling FillFromFile did not touch the edit control, and the refused
    // file did not reach it either, so it still shows this name.
    EXPECT_EQ(editAfterOther, L"zwcadiso.lin");
    EXPECT_EQ(d.m_strFile, L"");
}

TEST_F(PickerDialogs, OkWithoutASelectionCancels) {
    TqBsDlgGetLineType d(parent);
    // No line type has this name, so nothing is preselected. OK then ends the dialog as a cancel
    // and leaves the name as it was given.
    d.m_strName = L"НЕТ";
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgGetLineType), [&](afx::ModalRun&) {
        EXPECT_EQ(selected(d.m_ctrlList), -1);
        tqheadless::click(d.GetDlgItem(IDOK)->GetSafeHwnd());
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_EQ(d.IsClosing(), 1);
    EXPECT_EQ(d.m_strName, L"НЕТ");
}

}  // namespace
