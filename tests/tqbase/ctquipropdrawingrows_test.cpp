// The drawing-trait rows of the property grid and their pickers: colours by
// RGB and by layer, the two-state image, line weights and line types chosen
// in the base module's dialogs, and cancelled pickers changing nothing.
#include <gtest/gtest.h>

#include <chrono>

#include "ctquipropgridtesting.h"
#include "tqbase/ctquipropbitmap.h"
#include "tqbase/ctquipropcolor.h"
#include "tqbase/ctquiproplinetype.h"
#include "tqbase/ctquiproplineweight.h"
#include "tqbase/tqbsdlggetlinetype.h"
#include "tqbase/tqbsdlggetlineweight.h"
#include "tqbase/tqbspickers.h"
#include "zrx/ap.h"
#include "zrx/db.h"

namespace {

using namespace std::chrono_literals;
using gridtest::GridTest;

class DrawingRows : public GridTest {
protected:
    ZcApDocument* doc = nullptr;
    void SetUp() override {
        GridTest::SetUp();
        ASSERT_EQ(zcDocManager->newDocument(doc), Zcad::eOk);
    }
    void TearDown() override {
        zcDocManager->closeAll();
        GridTest::TearDown();
    }
    void pressButton(CTqUiProp* row) {
        tqtesting::pump();
        const CRect r = row->GetRect();
        clickAt({r.right - 3, r.top + r.Height() / 2});
        tqtesting::advanceClock(2s);
    }
    // Selects the picker's row of a name and presses OK.
    static void chooseLineType(afx::ModalRun& run, const wchar_t* name) {
        auto* d = static_cast<TqBsDlgGetLineType*>(run.dialog);
        for (int i = 0; i < d->m_ctrlList.GetItemCount(); ++i)
            if (d->m_ctrlList.GetItemText(i, 0) == name)
                d->m_ctrlList.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
        tqtesting::click(d->GetDlgItem(IDOK)->GetSafeHwnd());
    }
};

TEST_F(DrawingRows, ColourRowsNameRgbColoursAndDrawByLayerWhite) {
    make(1);
    auto* color = new CTqUiPropColor(L"Цвет", ZcCmColor());
    group(L"Свойства", {color});
    EXPECT_TRUE(color->GetParent()->IsKindOf(RUNTIME_CLASS(CTqUiPropColor)));
    EXPECT_EQ(color->GetType(), CTqUiProp::kColor);
    EXPECT_EQ(CTqUiPropColor::AcadToRGB(ZcCmColor()), RGB(255, 255, 255));
    EXPECT_EQ(color->GetColor(), RGB(255, 255, 255));
    color->SetColor(static_cast<DWORD>(RGB(255, 0, 0)));
    EXPECT_EQ(color->GetColor(), RGB(255, 0, 0));
    EXPECT_STREQ(color->GetAcadColor().colorName(), L"255,0,0");
    EXPECT_EQ(color->FormatProperty(), L"255,0,0");
}

TEST_F(DrawingRows, ABitmapRowTogglesAtEveryEditStartAndTellsTheOwner) {
    make(1);
    auto* bitmap = new CTqUiPropBitmap(L"Видимость");
    group(L"Свойства", {bitmap});
    EXPECT_EQ(bitmap->GetState(), 1);
    EXPECT_FALSE(bitmap->OnEdit(nullptr));
    EXPECT_EQ(bitmap->GetState(), 0);
    EXPECT_FALSE(bitmap->OnEdit(nullptr));
    EXPECT_EQ(bitmap->GetState(), 1);
    EXPECT_EQ(owner.count(TQUI_WM_PROPERTY_CHANGED), 2u);
}

TEST_F(DrawingRows, ALineWeightRowTakesThePickedWeightAndACancelKeepsIt) {
    make(1);
    auto* weight = new CTqUiPropLineWeight(L"Вес линий", 25);
    group(L"Свойства", {weight});
    EXPECT_EQ(weight->FormatProperty(), L"0.25 мм");
    tqtesting::onModal(RUNTIME_CLASS(TqBsDlgGetLineWeight),
                       [](afx::ModalRun& run) { run.end(IDCANCEL); });
    pressButton(weight);
    EXPECT_EQ(weight->GetLineWeight(), 25);
    EXPECT_EQ(owner.count(TQUI_WM_PROPERTY_CHANGED), 0u);
    tqtesting::onModal(RUNTIME_CLASS(TqBsDlgGetLineWeight), [](afx::ModalRun& run) {
        auto* d = static_cast<TqBsDlgGetLineWeight*>(run.dialog);
        d->m_ctrlList.SetFocus();
        tqtesting::pressKey(VK_DOWN);
        tqtesting::click(d->GetDlgItem(IDOK)->GetSafeHwnd());
    });
    pressButton(weight);
    EXPECT_EQ(weight->GetLineWeight(), 30);
    EXPECT_EQ(weight->FormatProperty(), L"0.30 мм");
    EXPECT_EQ(owner.count(TQUI_WM_PROPERTY_CHANGED), 1u);
}

TEST_F(DrawingRows, ThePickerForByBlockLoadsNothingAndCancelChangesNothing) {
    ZcDbDatabase* db = doc->database();
    ZcDbObjectId id = db->continuousLinetype();
    int loaded = 7;
    tqtesting::onModal(RUNTIME_CLASS(TqBsDlgGetLineType),
                       [](afx::ModalRun& run) { run.end(IDCANCEL); });
    EXPECT_FALSE(tqbsGetLineType(&id, 1, nullptr, &loaded));
    EXPECT_EQ(id, db->continuousLinetype());
    EXPECT_EQ(loaded, 0);
    tqtesting::onModal(RUNTIME_CLASS(TqBsDlgGetLineType),
                       [](afx::ModalRun& run) { chooseLineType(run, L"ПоБлоку"); });
    EXPECT_TRUE(tqbsGetLineType(&id, 1, nullptr, &loaded));
    EXPECT_EQ(id, db->byBlockLinetype());
    EXPECT_EQ(loaded, 0);
    int weight = 25;
    tqtesting::onModal(RUNTIME_CLASS(TqBsDlgGetLineWeight),
                       [](afx::ModalRun& run) { run.end(IDCANCEL); });
    EXPECT_FALSE(tqbsGetLineWeight(&weight, 1, nullptr));
    EXPECT_EQ(weight, 25);
}

TEST_F(DrawingRows, ALineTypeRowShowsByBlockAndAnswersTheByBlockRecord) {
    ZcDbDatabase* db = doc->database();
    make(1);
    auto* type = new CTqUiPropLineType(L"Тип линий", db->continuousLinetype());
    group(L"Свойства", {type});
    EXPECT_EQ(type->GetParent()->GetType(), CTqUiProp::kLineType);
    const CString before = type->FormatProperty();
    tqtesting::onModal(RUNTIME_CLASS(TqBsDlgGetLineType),
                       [](afx::ModalRun& run) { run.end(IDCANCEL); });
    pressButton(type);
    EXPECT_EQ(type->FormatProperty(), before);
    tqtesting::onModal(RUNTIME_CLASS(TqBsDlgGetLineType),
                       [](afx::ModalRun& run) { chooseLineType(run, L"ПоБлоку"); });
    pressButton(type);
    EXPECT_EQ(type->FormatProperty(), L"ПоБлоку");
    EXPECT_EQ(type->GetLineTypeId(), db->byBlockLinetype());
}

}  // namespace
