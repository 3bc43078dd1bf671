// The tree combo box: its drop-down's size, choices by click and Enter, the
// folders flag, Escape, the wheel and opening and closing by clicks.
#include "tqbase/ctquitreecombobox.h"

#include <gtest/gtest.h>

#include "afx/cframewnd.h"
#include "headless/windowinput.h"

namespace {

// Stands in as the combo's parent and keeps the wParam of each WM_USER + 109 message, which the
// tests compare with the HTREEITEM that was chosen.
class Dialog : public CFrameWnd {
public:
    std::vector<WPARAM> choices;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_USER + 109) {
            choices.push_back(wParam);
            return 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

struct TreeCombos : ::testing::Test {
    // Declared before combo, so it is constructed first and destroyed last; combo's destructor
    // still has a window system to run in.
    tqheadless::ScopedWindowSystem windows;
    // Ended through DestroyWindow in TearDown and not by delete, since an MFC frame window deletes
    // itself once destroyed.
    Dialog* dialog = nullptr;
    CTqUiTreeComboBox combo;
    HTREEITEM folder = nullptr, inner = nullptr, x = nullptr, y = nullptr, z = nullptr;
    void SetUp() override {
        dialog = new Dialog();
        ASSERT_TRUE(
            dialog->Create(nullptr, L"D", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 400)));
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 190, 200),
                                 dialog, 50));
        combo.Init(0, 0, WS_CHILD | WS_BORDER | TVS_HASBUTTONS | TVS_LINESATROOT);
        // The second argument is the item's data, so choosing x makes getSelectedItemData return
        // 3.
        folder = combo.insertItem(L"Папка", 1);
        inner = combo.insertItem(L"Внутри", 2, folder);
        x = combo.insertItem(L"x", 3);
        y = combo.insertItem(L"y", 4);
        z = combo.insertItem(L"z", 5);
        combo.GetTreeCtrl()->Expand(folder, TVE_EXPAND);
    }
    void TearDown() override { dialog->DestroyWindow(); }
    CTqUiTreeComboBoxDrop& tree() { return *combo.GetTreeCtrl(); }
    bool dropShown() { return tree().IsWindowVisible() != 0; }
    // The window text comes first; if it is empty, the first list entry is read instead. With
    // neither, the result is empty, as before the first choice.
    CString shownText() {
        CString text;
        combo.GetWindowText(text);
        if (text.IsEmpty() && combo.GetCount() > 0) combo.GetLBText(0, text);
        return text;
    }
    // The item's text rectangle is in the tree's client coordinates and must be converted to the
    // screen before the click. The item has to be visible, or GetItemRect fails; that assertion
    // leaves this helper only, not the calling test.
    void clickItem(HTREEITEM item) {
        CRect r;
        ASSERT_TRUE(tree().GetItemRect(item, &r, TRUE));
        tree().ClientToScreen(&r);
        tqheadless::clickAt(r.CenterPoint());
    }
};

TEST_F(TreeCombos, InitTakesTheClientWidthAndHeight300) {
    CRect client;
    combo.GetClientRect(&client);
    EXPECT_EQ(combo.getDroppedWidth(), client.Width());
    EXPECT_EQ(combo.getDroppedHeight(), 300);
    // SetUp passed WS_CHILD, yet Init gives the drop-down WS_POPUP in its place.
    EXPECT_TRUE(tree().GetStyle() & WS_POPUP);
    EXPECT_FALSE(tree().GetStyle() & WS_CHILD);
    EXPECT_EQ(combo.getSelectedItemData(), 0u);
    CTqUiTreeComboBox other;
    ASSERT_TRUE(other.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 50, 50), dialog, 51));
    other.Init(120, 80, WS_POPUP);
    EXPECT_EQ(other.getDroppedWidth(), 120);
    EXPECT_EQ(other.getDroppedHeight(), 80);
}

TEST_F(TreeCombos, AClickOpensAndASecondClickCloses) {
    tqheadless::click(combo.m_hWnd);
    EXPECT_TRUE(dropShown());
    EXPECT_EQ(combo.isShowDrop(), 1);
    CRect drop, box;
    tree().GetWindowRect(&drop);
    combo.GetWindowRect(&box);
    EXPECT_EQ(drop.left, box.left);
    // The drop-down starts one pixel below the box's bottom edge.
    EXPECT_EQ(drop.top, box.bottom + 1);
    EXPECT_EQ(drop.Height(), 300);
    tqheadless::click(combo.m_hWnd);
    EXPECT_FALSE(dropShown());
    EXPECT_EQ(combo.isShowDrop(), 0);
}

TEST_F(TreeCombos, AFolderIsChosenOnlyWhenFoldersAreSelectable) {
    combo.displayTree();
    clickItem(folder);
    EXPECT_TRUE(dropShown()) << "stays open";
    EXPECT_TRUE(dialog->choices.empty());
    EXPECT_EQ(shownText(), L"");
    clickItem(x);
    ASSERT_EQ(dialog->choices.size(), 1u);
    EXPECT_EQ(dialog->choices[0], reinterpret_cast<WPARAM>(x));
    EXPECT_FALSE(dropShown());
    EXPECT_EQ(shownText(), L"x");
    EXPECT_EQ(combo.getSelectedItemData(), 3u);

    combo.setEnableSelectFolder(1);
    combo.displayTree();
    clickItem(folder);
    ASSERT_EQ(dialog->choices.size(), 2u);
    EXPECT_EQ(dialog->choices[1], reinterpret_cast<WPARAM>(folder));
    EXPECT_EQ(shownText(), L"Папка");
}

TEST_F(TreeCombos, EnterChoosesAFolderAndEscapeNothing) {
    combo.displayTree();
    // The qualified call uses the base class's selection, which chooses nothing by itself: the
    // choice comes from Enter. The folders flag was never set here, so Enter accepts a folder
    // where a click would not.
    tree().CTreeCtrl::SelectItem(folder);
    tree().SetFocus();
    tqheadless::pressKey(VK_RETURN);
    ASSERT_EQ(dialog->choices.size(), 1u);
    EXPECT_EQ(dialog->choices[0], reinterpret_cast<WPARAM>(folder));
    EXPECT_EQ(shownText(), L"Папка");

    combo.displayTree();
    tree().CTreeCtrl::SelectItem(z);
    tree().SetFocus();
    tqheadless::pressKey(VK_ESCAPE);
    EXPECT_FALSE(dropShown());
    EXPECT_EQ(dialog->choices.size(), 1u);
    EXPECT_EQ(shownText(), L"Папка");
}

TEST_F(TreeCombos, TheWheelStepsThroughSiblings) {
    combo.setSelectedItem(x);
    EXPECT_EQ(shownText(), L"x");
    // The wheel delta is the high word, and -240 is two notches of 120, so the pending item goes
    // from x past y to z.
    combo.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), 0);
    EXPECT_EQ(tree().m_hPending, z);
    EXPECT_EQ(shownText(), L"x") << "the text stays";
    combo.displayTree();
    EXPECT_EQ(tree().GetSelectedItem(), z) << "shown selected at the next opening";
    tree().ShowWindow(SW_HIDE);

    combo.setSelectedItem(y);
    // The pending item is set by hand. Two notches down from y would need two later siblings but
    // only z follows, so the step is dropped whole instead of stopping at z.
    tree().m_hPending = y;
    combo.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), 0);
    EXPECT_EQ(tree().m_hPending, y) << "past the last sibling nothing changes";
    // One notch up moves one sibling back, from y to x.
    combo.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    EXPECT_EQ(tree().m_hPending, x);
}

}  // namespace
