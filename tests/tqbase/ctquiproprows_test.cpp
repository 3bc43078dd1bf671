// The chooser rows of the property grid: files and folders, fonts and text
// styles, each from its "..." button; cancelling changes nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <cwchar>

#include "afx/afxshellfolder.h"
#include "afx/cfiledialog.h"
#include "afx/cfontdialog.h"
#include "ctquipropgridtesting.h"
#include "tqbase/ctquipropfile.h"
#include "tqbase/ctquipropfont.h"
#include "tqbase/ctquiproptextstyle.h"
#include "tqbase/tqbsdlgtextstyles.h"
#include "zrx/ap.h"
#include "zrx/db.h"

namespace {

using namespace std::chrono_literals;
using gridtest::GridTest;

class ChooserRows : public GridTest {
protected:
    // Presses the button at the right end of a row's value.
    void pressButton(CTqUiProp* row) {
        // Pending messages are handled first, so that the rectangle is read from a settled layout.
        tqheadless::pump();
        const CRect r = row->GetRect();
        // Three pixels in from the right edge, at half height: a row with right 390, top 40 and
        // height 20 is clicked at (387, 50).
        clickAt({r.right - 3, r.top + r.Height() / 2});
        // Two seconds exceed the usual double-click time, so a second press on the same spot
        // counts as a new click.
        tqheadless::advanceClock(2s);
    }
    static CString text(CTqUiProp* row) { return row->FormatProperty(); }
};

TEST_F(ChooserRows, AFileRowTakesTheChosenPathAndACancelKeepsItsValue) {
    make(1);
    auto* file = new CTqUiPropFile(L"Файл", TRUE, L"C:\\old.txt", L"txt", OFN_FILEMUSTEXIST,
                                   L"Тексты (*.txt)|*.txt||", L"Исходный файл");
    auto* folder = new CTqUiPropFile(L"Папка", L"C:\\Проекты");
    group(L"Файлы", {file, folder});
    EXPECT_EQ(file->GetType(), CTqUiProp::kFile);
    // The answer is scripted before the press, because the modal dialog opens and ends inside it.
    afx::scriptModal(RUNTIME_CLASS(CFileDialog), [](afx::ModalRun& run) { run.end(IDCANCEL); });
    pressButton(file);
    EXPECT_EQ(text(file), L"C:\\old.txt");
    EXPECT_EQ(owner.count(TQUI_WM_PROPERTY_CHANGED), 0u);
    afx::scriptModal(RUNTIME_CLASS(CFileDialog), [](afx::ModalRun& run) {
        // The dialog opens on the row's current path, which the cancelled run left as it was.
        EXPECT_EQ(run.text, L"C:\\old.txt");
        run.path = L"C:\\new.txt";
        run.end(IDOK);
    });
    pressButton(file);
    EXPECT_EQ(text(file), L"C:\\new.txt");
    EXPECT_EQ(owner.count(TQUI_WM_PROPERTY_CHANGED), 1u);
    // The folder row, built from a name and a path alone, takes its answer from the folder chooser
    // and not from CFileDialog.
    tqheadless::chooseFolder(L"D:\\Архив");
    pressButton(folder);
    EXPECT_EQ(text(folder), L"D:\\Архив");
    // The owner counts for the whole grid: one change from the file row and one from the folder
    // row.
    EXPECT_EQ(owner.count(TQUI_WM_PROPERTY_CHANGED), 2u);
}

TEST_F(ChooserRows, AFontChangedOnlyInSizeIsReportedOnce) {
    make(1);
    LOGFONTW lf{};
    lf.lfHeight = -12;
    std::wcscpy(lf.lfFaceName, L"Arial");
    auto* font = new CTqUiPropFont(L"Шрифт", lf, CF_SCREENFONTS);
    group(L"Текст", {font});
    EXPECT_EQ(font->GetType(), CTqUiProp::kFont);
    afx::scriptModal(RUNTIME_CLASS(CFontDialog), [](afx::ModalRun& run) {
        auto* d = static_cast<CFontDialog*>(run.dialog);
        // The row shows the face name alone, so its text is "Arial" before and after this change.
        // Comparing texts would miss it; the message has to come from the changed height.
        d->m_lf.lfHeight = -16;
        run.end(IDOK);
    });
    pressButton(font);
    EXPECT_EQ(font->GetLogFont()->lfHeight, -16);
    EXPECT_EQ(text(font), L"Arial");
    EXPECT_EQ(owner.count(TQUI_WM_PROPERTY_CHANGED), 1u);
    afx::scriptModal(RUNTIME_CLASS(CFontDialog), [](afx::ModalRun& run) {
        auto* d = static_cast<CFontDialog*>(run.dialog);
        // lfFaceName is a fixed array of 32 characters, so a name copied in this way may have at
        // most 31.
        std::wcscpy(d->m_lf.lfFaceName, L"Courier New");
        run.end(IDOK);
    });
    pressButton(font);
    EXPECT_EQ(text(font), L"Courier New");
    EXPECT_EQ(owner.count(TQUI_WM_PROPERTY_CHANGED), 2u);
}

TEST_F(ChooserRows, ATextStyleRowShowsAMissingNameWithANullIdAndTakesTheChosenStyle) {
    ZcApDocument* doc = nullptr;
    ASSERT_EQ(zcDocManager->newDocument(doc), Zcad::eOk);
    ZcDbDatabase* db = doc->database();
    ZcDbTextStyleTable* table = nullptr;
    ASSERT_EQ(db->getTextStyleTable(table, ZcDb::kForWrite), Zcad::eOk);
    auto* record = new ZcDbTextStyleTableRecord();
    record->setName(L"Подписи");
    record->setFileName(L"gost.shx");
    ZcDbObjectId captions;
    table->add(captions, record);
    // The record and its table are open for writing. Both are closed before the rows and the
    // dialog look the style up.
    record->close();
    table->close();
    make(1);
    auto* missing = new CTqUiPropTextStyle(L"Стиль", CString(L"Нет такого"));
    auto* byId = new CTqUiPropTextStyle(L"Стиль 2", captions);
    group(L"Стили", {missing, byId});
    EXPECT_EQ(text(missing), L"Нет такого");
    // The name is kept and shown although no style carries it; the null id is what tells it from a
    // known style.
    EXPECT_TRUE(missing->GetTextStyle().isNull());
    EXPECT_EQ(text(byId), L"Подписи");
    // A null id has no name to show, so the row answers a fixed error text instead.
    EXPECT_EQ(CTqUiPropTextStyle(L"x", ZcDbObjectId()).GetTextStyleName(), L"error style");
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgTextStyles), [](afx::ModalRun& run) {
        auto* d = static_cast<TqBsDlgTextStyles*>(run.dialog);
        // Selects the style by the name in column 0, not by position, as the list may hold other
        // styles too. OK then takes the selected line.
        for (int i = 0; i < d->m_ctrlList.GetItemCount(); ++i)
            if (d->m_ctrlList.GetItemText(i, 0) == L"Подписи")
                d->m_ctrlList.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
        tqheadless::click(d->GetDlgItem(IDOK)->GetSafeHwnd());
    });
    pressButton(missing);
    EXPECT_EQ(text(missing), L"Подписи");
    // The choice replaces the name and the id together, so the id that was null now points at the
    // record.
    EXPECT_EQ(missing->GetTextStyle(), captions);
    EXPECT_EQ(owner.count(TQUI_WM_PROPERTY_CHANGED), 1u);
    // Closes the document opened above, so that it does not stay open for the tests that follow.
    zcDocManager->closeAll();
}

}  // namespace
