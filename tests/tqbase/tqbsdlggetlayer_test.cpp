// The create layer dialog: the grid's rows read back into a new layer, the
// refused characters and duplicate names, and the cases that create nothing.
#include "tqbase/tqbsdlggetlayer.h"

#include <gtest/gtest.h>

#include "afx/afxmessagebox.h"
#include "headless/windowinput.h"
#include "zrx/ap.h"
#include "zrx/db.h"

namespace {

// Runs the dialog without a screen: a handler given to onModal acts while DoModal is running, and
// the results are checked after it returns. The handlers capture locals by reference, so those
// must live until DoModal is done.
struct CreateLayer : ::testing::Test {
    tqheadless::ScopedWindowSystem windows;
    ZcApDocument* doc = nullptr;
    void SetUp() override {
        // The list of shown boxes outlives a single test, and the tests count its entries.
        afx::clearShownMessageBoxes();
        ASSERT_EQ(zcDocManager->newDocument(doc), Zcad::eOk);
    }
    void TearDown() override { zcDocManager->closeAll(); }
    // Finds the property that holds the value of row i in the grid's first group. A row with
    // sub-values keeps it in the first of them; a plain row holds it itself.
    static CTqUiProp* row(TqBsDlgGetLayer& d, int i) {
        CTqUiProp* master = d.m_ctrlGrid.GetProperty(0)->GetSubProp(i);
        return master->GetSubValuesCount() > 0 ? master->GetSubValue(0) : master;
    }
};

TEST_F(CreateLayer, RefusedCharactersAndDuplicateNamesKeepTheDialogOpen) {
    TqBsDlgGetLayer d;
    d.m_pDatabase = doc->database();
    std::vector<bool> open;
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgGetLayer), [&](afx::ModalRun& run) {
        EXPECT_EQ(d.m_ctrlGrid.GetProperty(0)->GetSubPropsCount(), 9);
        EXPECT_EQ(row(d, 0)->FormatProperty(), L"Слой");
        // The first name has a refused character; the second is taken, since every drawing has a
        // layer "0".
        for (const wchar_t* name : {L"a;b", L"0"}) {
            row(d, 0)->SetValue(_variant_t(name));
            tqheadless::click(d.GetDlgItem(IDOK)->GetSafeHwnd());
            open.push_back(d.IsWindowVisible() != FALSE);
        }
        // Both clicks leave the dialog open, so the handler has to end it for DoModal to return.
        run.end(IDCANCEL);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_EQ(open, (std::vector<bool>{true, true}));
    const auto boxes = afx::shownMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text,
              L"Недопустимые символы в имени слоя.\n\nСимволы, не разрешенные для "
              L"имени слоя:\n                  <>/\\\":?*|,=`");
    EXPECT_EQ(boxes[1].text,
              L"Недопустимое имя слоя.\n\nИмя слоя должно быть уникальным в данном "
              L"сеансе редактирования.");
    EXPECT_TRUE(d.m_idCreated.isNull());
}

TEST_F(CreateLayer, TheRowsMakeTheLayerAndOnOffIsTheOpposite) {
    TqBsDlgGetLayer d;
    d.m_pDatabase = doc->database();
    d.m_strName = L"Откосы";
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgGetLayer), [&](afx::ModalRun&) {
        // The row says "on" while the layer stores "off", so false here must give isOff() true.
        // The lock row is passed on unchanged: true gives isLocked() true.
        row(d, 5)->SetValue(_variant_t(false));  // "Вкл"
        row(d, 4)->SetValue(_variant_t(true));   // "Блокировка"
        tqheadless::click(d.GetDlgItem(IDOK)->GetSafeHwnd());
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    ASSERT_FALSE(d.m_idCreated.isNull());
    ZcDbObjectPointer<ZcDbLayerTableRecord> layer(d.m_idCreated, ZcDb::kForRead);
    ASSERT_EQ(layer.openStatus(), Zcad::eOk);
    const ZCHAR* name = nullptr;
    layer->getName(name);
    EXPECT_STREQ(name, L"Откосы");
    EXPECT_TRUE(layer->isOff());
    EXPECT_TRUE(layer->isLocked());
    // From here on the values come from rows the handler did not touch.
    EXPECT_FALSE(layer->isFrozen());
    EXPECT_TRUE(layer->isPlottable());
    EXPECT_EQ(layer->color().colorIndex(), 7);
    EXPECT_STREQ(layer->plotStyleName(), L"Стиль печати");
    EXPECT_EQ(layer->linetypeObjectId(), doc->database()->continuousLinetype());
}

TEST_F(CreateLayer, WithoutADatabaseOrATableNothingIsCreatedAndTheDialogIsCancelled) {
    {
        // m_pDatabase is left unset, so pressing OK has nowhere to create a layer and the dialog
        // ends as cancelled.
        TqBsDlgGetLayer d;
        tqheadless::onModal(RUNTIME_CLASS(TqBsDlgGetLayer), [&](afx::ModalRun&) {
            tqheadless::click(d.GetDlgItem(IDOK)->GetSafeHwnd());
        });
        EXPECT_EQ(d.DoModal(), IDCANCEL);
        EXPECT_TRUE(d.m_idCreated.isNull());
        EXPECT_TRUE(d.m_idLineType.isNull());
        EXPECT_EQ(d.IsClosing(), 1);
    }
    // The table is held open for write elsewhere: it cannot be opened again.
    ZcDbLayerTable* held = nullptr;
    ASSERT_EQ(doc->database()->getLayerTable(held, ZcDb::kForWrite), Zcad::eOk);
    TqBsDlgGetLayer d;
    d.m_pDatabase = doc->database();
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgGetLayer), [&](afx::ModalRun&) {
        tqheadless::click(d.GetDlgItem(IDOK)->GetSafeHwnd());
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_TRUE(d.m_idCreated.isNull());
    EXPECT_EQ(d.IsClosing(), 1);
    // The table must be closed before TearDown closes its document. The checks above are EXPECT,
    // not ASSERT, so a failure cannot skip this line.
    held->close();
}

}  // namespace
