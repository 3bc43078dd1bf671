// The layer combo box: the working drawing's layers without referenced ones,
// "0" for an empty text, and the checked name with its warning.
#include "tqbase/ctquilayercombobox.h"

#include <gtest/gtest.h>

#include "afx/afxmessagebox.h"
#include "afx/cedit.h"
#include "afx/cframewnd.h"
#include "headless/windowinput.h"
#include "zrx/db.h"

namespace {

// The combo is expected to list the host's working drawing, so each test puts its own database
// there and hands the previous one back in TearDown. Without the restore, the host would keep
// pointing at a member that dies with the fixture.
struct LayerCombo : ::testing::Test {
    tqheadless::ScopedWindowSystem windows;
    CFrameWnd* parent = nullptr;
    CTqUiLayerComboBox combo;
    CEdit other;
    ZcDbDatabase db;
    ZcDbDatabase* saved = nullptr;
    void SetUp() override {
        afx::clearShownMessageBoxes();
        saved = zcdbHostApplicationServices()->workingDatabase();
        zcdbHostApplicationServices()->setWorkingDatabase(&db);
        ZcDbLayerTable* table = nullptr;
        ASSERT_EQ(db.getLayerTable(table, ZcDb::kForWrite), Zcad::eOk);
        // The middle name has the "drawing|layer" form of a layer from a referenced drawing, the
        // one the list must leave out. Layer "0" is not added here, yet the tests expect it first:
        // a new database already holds it.
        for (const wchar_t* name : {L"Оси", L"План|Дороги", L"Откосы"}) {
            auto* r = new ZcDbLayerTableRecord();
            r->setName(name);
            table->add(r);
            r->close();
        }
        table->close();
        parent = new CFrameWnd();
        ASSERT_TRUE(parent->Create(nullptr, L"P", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 300)));
        parent->ShowWindow(SW_SHOW);
        ASSERT_TRUE(
            combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(0, 0, 150, 150), parent, 5));
        ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE, CRect(0, 200, 100, 220), parent, 6));
    }
    void TearDown() override {
        // An MFC frame window deletes itself once destroyed, so the object made with new gets no
        // delete. Its child controls go with it.
        parent->DestroyWindow();
        zcdbHostApplicationServices()->setWorkingDatabase(saved);
    }
    std::vector<std::wstring> names() {
        std::vector<std::wstring> out;
        for (int i = 0; i < combo.GetCount(); ++i) {
            CString s;
            combo.GetLBText(i, s);
            out.push_back(s.str());
        }
        return out;
    }
};

TEST_F(LayerCombo, ListsTheLayersInTableOrderWithoutReferencedOnes) {
    combo.Init(L"");
    EXPECT_EQ(names(), (std::vector<std::wstring>{L"0", L"Оси", L"Откосы"}));
    CString shown;
    combo.GetWindowText(shown);
    EXPECT_EQ(shown, L"0");
    combo.SetLayerName(L"Откосы");
    EXPECT_EQ(combo.GetLayerName(), L"Откосы");
    combo.SetWindowText(L"");
    EXPECT_EQ(combo.GetLayerName(), L"0");
}

TEST_F(LayerCombo, ACheckedNameRefusesBadCharactersWithTheWarningOrSilently) {
    combo.Init(L"Оси");
    CString name = L"прежнее";
    EXPECT_EQ(combo.GetLayerNameWithCheck(name, 1), 1);
    EXPECT_EQ(name, L"Оси");
    struct Case {
        const wchar_t* text;
        int warn;
    };
    // An empty text is refused here, although GetLayerName turns the same text into "0". The warn
    // argument changes only the message box, not the result.
    for (const Case& c : {Case{L"a<b", 1}, Case{L"a<b", 0}, Case{L"", 0}}) {
        afx::clearShownMessageBoxes();
        other.SetFocus();
        combo.SetWindowText(c.text);
        // The old value is put back before each call, so a refusal that still wrote to name would
        // show.
        name = L"прежнее";
        EXPECT_EQ(combo.GetLayerNameWithCheck(name, c.warn), 0) << c.text;
        EXPECT_EQ(name, L"прежнее");
        EXPECT_EQ(CWnd::GetFocus(), &combo);
        ASSERT_EQ(afx::shownMessageBoxes().size(), c.warn ? 1u : 0u);
        if (c.warn) {
            EXPECT_EQ(afx::shownMessageBoxes()[0].text,
                      L"Неправильный символ в имени слоя.\n\nСледующие символы являются "
                      L"недопустимыми:\n <>/\\\":?*|=`");
            // MB_ICONWARNING is 0x30 and shares bits with the error icon 0x10 and the question
            // icon 0x20, so the masked value is compared whole. A test for non-zero would accept
            // those icons too.
            EXPECT_EQ(afx::shownMessageBoxes()[0].style & MB_ICONWARNING, UINT(MB_ICONWARNING));
        }
    }
}

}  // namespace
