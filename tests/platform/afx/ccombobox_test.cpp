#include "afx/ccombobox.h"

#include <gtest/gtest.h>

#include "afx/cframewnd.h"

namespace {

TEST(ComboBox, ItemsSelectionAndDroppedWidthByMessage) {
    auto* parent = new CFrameWnd();
    ASSERT_TRUE(parent->Create(nullptr, L"P"));
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD, CRect(0, 0, 80, 120), parent, 7));
    EXPECT_EQ(combo.AddString(L"Оси"), 0);
    EXPECT_EQ(combo.AddString(L"Горизонтали"), 1);
    EXPECT_EQ(combo.GetCount(), 2);
    CString text;
    EXPECT_EQ(combo.GetLBText(1, text), 11);
    EXPECT_EQ(text, CString(L"Горизонтали"));
    EXPECT_EQ(combo.GetLBText(5, text), CB_ERR);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(combo.SetCurSel(1), 1);
    EXPECT_EQ(combo.SetCurSel(9), CB_ERR);
    EXPECT_EQ(combo.DeleteString(0), 1);
    EXPECT_EQ(combo.DeleteString(3), CB_ERR);
    combo.SetDroppedWidth(140);
    EXPECT_EQ(combo.GetDroppedWidth(), 140);
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
    EXPECT_EQ(afx::fixedTextWidth(L"abcd"), 4 * afx::fixedAverageCharWidth());
    parent->DestroyWindow();
}

}  // namespace
