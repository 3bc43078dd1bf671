// Menus: popups tracked on a script, check marks, and owner-drawn items that
// are measured and drawn at their owner.
#include <gtest/gtest.h>

#include "windowtesting.h"

namespace {

// Scripts and the log of shown menus live outside the fixture, so they are cleared after each
// test; otherwise a leftover script could answer a menu of the next one.
class MenuTest : public afxtest::WindowTest {
protected:
    void TearDown() override {
        afx::clearPopupMenuScripts();
        afx::clearShownPopupMenus();
        WindowTest::TearDown();
    }
};

// Window that records the commands and the owner-draw requests it gets from a menu. It reports a
// fixed item size of 120 by 30, which lets a test work out where items must be drawn.
class MenuOwner : public CWnd {
public:
    std::vector<UINT> commands;
    std::vector<UINT> measured;
    std::vector<DRAWITEMSTRUCT> drawn;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        commands.push_back(LOWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
    void OnMeasureItem(int, LPMEASUREITEMSTRUCT mis) {
        measured.push_back(mis->itemID);
        mis->itemWidth = 120;
        mis->itemHeight = 30;
    }
    void OnDrawItem(int, LPDRAWITEMSTRUCT dis) {
        // Stores a copy, since the structure is valid only during the call. The hDC inside the
        // copy must not be used later.
        drawn.push_back(*dis);
        CDC::FromHandle(dis->hDC)->FillSolidRect(&dis->rcItem, RGB(0, 0, 255));
    }
    DECLARE_MESSAGE_MAP()
};

// The measure and draw handlers are reached through these entries; they are not virtual overrides
// as OnCommand is.
BEGIN_MESSAGE_MAP(MenuOwner, CWnd)
ON_WM_MEASUREITEM()
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

TEST_F(MenuTest, TrackPopupMenuReturnsTheScriptedCommand) {
    MenuOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"o", WS_POPUP | WS_VISIBLE, 0, 0, 100,
                               100, nullptr, nullptr));
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 101, L"Copy");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | MF_GRAYED, 102, L"Paste");
    menu.AppendMenu(MF_STRING | MF_CHECKED, 103, L"Snap");
    // CheckMenuItem returns the state from before the call, so removing the mark answers
    // MF_CHECKED.
    EXPECT_EQ(menu.CheckMenuItem(103, MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(menu.GetMenuState(103, MF_BYCOMMAND) & MF_CHECKED, 0u);
    // Positions past the end have their own answers: -1 for an id, null for a popup.
    EXPECT_EQ(menu.GetMenuItemID(7), static_cast<UINT>(-1));
    EXPECT_EQ(menu.GetSubMenu(9), nullptr);

    afx::scriptPopupMenu([](const afx::PopupMenuRun& run) {
        EXPECT_EQ(run.items.size(), 4u);
        EXPECT_EQ(run.items[0], L"Copy");
        return 101u;
    });
    // With TPM_RETURNCMD the result is the chosen id itself; without it, as further down, it just
    // tells success.
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 10, 20, &owner), 101);
    EXPECT_TRUE(owner.commands.empty());  // returned, not sent
    // Without TPM_RETURNCMD the command reaches the owner.
    afx::scriptPopupMenu([](const afx::PopupMenuRun&) { return 103u; });
    EXPECT_TRUE(menu.TrackPopupMenu(TPM_LEFTALIGN, 10, 20, &owner));
    ASSERT_EQ(owner.commands.size(), 1u);
    EXPECT_EQ(owner.commands[0], 103u);
    // A grayed item or one the menu lacks chooses nothing; no script dismisses.
    afx::scriptPopupMenu([](const afx::PopupMenuRun&) { return 102u; });
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 0);
    afx::scriptPopupMenu([](const afx::PopupMenuRun&) { return 999u; });
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 0);
    // The call before used up the last script, so this one runs without any and comes back with 0.
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 0);
    const auto shown = afx::shownPopupMenus();
    // All five calls are logged, including those that chose nothing, and in the order they ran.
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0].at.x, 10);
    EXPECT_FALSE(shown[4].scripted);
    // Still just the one command, from the call made without TPM_RETURNCMD.
    EXPECT_EQ(owner.commands.size(), 1u);
}

TEST_F(MenuTest, OwnerDrawnItemsAreMeasuredAndDrawn) {
    MenuOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"o", WS_POPUP | WS_VISIBLE, 0, 0, 100,
                               100, nullptr, nullptr));
    CMenu menu;
    menu.CreatePopupMenu();
    // Only the addresses matter: they serve as item data that can be recognised again when the
    // items are drawn.
    static int first = 1, second = 2;
    menu.AppendMenu(MF_OWNERDRAW, 201, reinterpret_cast<LPCTSTR>(&first));
    menu.AppendMenu(MF_OWNERDRAW | MF_CHECKED, 202, reinterpret_cast<LPCTSTR>(&second));
    afx::scriptPopupMenu([](const afx::PopupMenuRun&) { return 202u; });
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 202);
    ASSERT_EQ(owner.measured.size(), 2u);
    EXPECT_EQ(owner.measured[1], 202u);
    ASSERT_EQ(owner.drawn.size(), 2u);
    EXPECT_EQ(owner.drawn[0].CtlType, ODT_MENU);
    EXPECT_EQ(owner.drawn[0].itemData, reinterpret_cast<ULONG_PTR>(&first));
    EXPECT_EQ(owner.drawn[1].itemState & ODS_CHECKED, ODS_CHECKED);
    EXPECT_EQ(owner.drawn[1].rcItem.top, 30);  // below the first, at its measured height
    EXPECT_EQ(owner.drawn[1].rcItem.right, 120);
}

// A menu that draws its own items when the owner leaves them.
class SelfDrawnMenu : public CMenu {
public:
    int draws = 0;
    int measures = 0;
    void DrawItem(LPDRAWITEMSTRUCT) override { ++draws; }
    // Sets the height alone and leaves the width as it came in.
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
        ++measures;
        mis->itemHeight = 18;
    }
};

TEST_F(MenuTest, MenuDrawsItsItemsWhenTheOwnerDoesNot) {
    // A plain CWnd has no handlers of its own for the owner-draw messages, so its default handling
    // passes them on to the menu object, where the overrides above count them.
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"o", WS_POPUP | WS_VISIBLE, 0, 0, 100,
                               100, nullptr, nullptr));
    SelfDrawnMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_OWNERDRAW, 301, nullptr);
    // There is no script, so nothing is chosen, yet the item is still measured and drawn once.
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 0);
    EXPECT_EQ(menu.measures, 1);
    EXPECT_EQ(menu.draws, 1);
    // A stale owner is refused.
    const HWND gone = owner.m_hWnd;
    // Destroying the window clears the handle in owner, which is why it was copied first.
    owner.DestroyWindow();
    EXPECT_FALSE(::TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, gone, nullptr));
}

}  // namespace

namespace {

TEST_F(MenuTest, ModifyMenuKeepsOrReplacesPopups) {
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    HMENU sub = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuW(sub, MF_STRING, 7, L"Inner"));
    // From here on the popup belongs to menu and is destroyed along with it, so the test does not
    // destroy sub itself.
    ASSERT_TRUE(menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"Sub"));
    ASSERT_TRUE(menu.AppendMenu(MF_STRING, 5, L"Five"));
    int data = 0;
    // Owner-drawn, still the same popup.
    ASSERT_TRUE(menu.ModifyMenu(0, MF_BYPOSITION | MF_POPUP | MF_OWNERDRAW,
                                reinterpret_cast<UINT_PTR>(sub), reinterpret_cast<LPCTSTR>(&data)));
    // Naming the same popup again changes the item around it and leaves the popup alive. As the
    // item is now owner-drawn, the last argument became its data instead of a text.
    EXPECT_EQ(GetSubMenu(menu, 0), sub);
    EXPECT_TRUE(IsMenu(sub));
    EXPECT_EQ(afx::menuItemData(menu, 0, MF_BYPOSITION), reinterpret_cast<ULONG_PTR>(&data));
    EXPECT_TRUE(GetMenuState(menu, 0, MF_BYPOSITION) & MF_OWNERDRAW);
    // By command, keeping the id and the check mark given.
    ASSERT_TRUE(menu.ModifyMenu(5, MF_BYCOMMAND | MF_CHECKED, 5, L"Fünf"));
    wchar_t text[16];
    menu.GetMenuString(5, text, 16, MF_BYCOMMAND);
    EXPECT_STREQ(text, L"Fünf");
    EXPECT_TRUE(GetMenuState(menu, 5, MF_BYCOMMAND) & MF_CHECKED);
    // A command in place of the popup destroys it; a missing item is refused.
    ASSERT_TRUE(menu.ModifyMenu(0, MF_BYPOSITION, 9, L"Nine"));
    EXPECT_FALSE(IsMenu(sub));
    EXPECT_FALSE(menu.ModifyMenu(7, MF_BYPOSITION, 1, L"x"));
    // Modifying swaps an item in place, so the count stays at 2, and the refused call added
    // nothing.
    EXPECT_EQ(menu.GetMenuItemCount(), 2u);
}

}  // namespace
