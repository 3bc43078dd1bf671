// The drop-down button (arrow zone, menu below, one click per double click,
// menus reloaded) and the pick and select buttons.
#include "tqbase/ctquidropdownbutton.h"

#include <gtest/gtest.h>

#include "afx/afxresource.h"
#include "afx/afxwinresource.h"
#include "afx/cframewnd.h"
#include "internal/tquibitmapbuttonglobals.h"
#include "headless/windowinput.h"
#include "tqbase/ctquipickbutton.h"
#include "tqbase/ctquiselectbutton.h"

namespace {

// Only the address of this char matters: it acts as the module handle under which the menus are
// registered and, in TearDown, removed together.
char gModuleDropdownbutton;
HINSTANCE moduleDropdownbutton() {
    return &gModuleDropdownbutton;
}
constexpr UINT kMenu = 7501, kOther = 7502;

// Stands in for the dialog that owns the button and sorts each WM_COMMAND it gets into a chosen
// menu item or a button click. It answers TRUE without calling the base class, so nothing else
// acts on the command.
class ParentDropdownbutton : public CFrameWnd {
public:
    std::vector<UINT> menuCommands;
    int clicks = 0;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // A menu command carries no control handle, so lParam is 0. This test has to come first:
        // BN_CLICKED is 0 too, and a menu command has 0 in the high word, so it would otherwise
        // count as a click.
        if (lParam == 0) {
            menuCommands.push_back(LOWORD(wParam));
        } else if (HIWORD(wParam) == BN_CLICKED) {
            ++clicks;
        }
        return TRUE;
    }
};

AFX_MENU_ITEM command(const wchar_t* text, UINT id) {
    AFX_MENU_ITEM i;
    i.text = text;
    i.id = id;
    return i;
}

// The window system is declared first, so it exists before the button and outlives it. The parent
// comes from new and is ended through DestroyWindow alone, since an MFC frame window deletes
// itself when its window goes.
struct DropDowns : ::testing::Test {
    tqheadless::ScopedWindowSystem windows;
    CAfxResourceScope resources{moduleDropdownbutton()};
    ParentDropdownbutton* parent = nullptr;
    CTqUiDropDownButton button;
    void SetUp() override {
        // Two popups: "First" with two commands, "Second" with one.
        AFX_MENU_RESOURCE m;
        m.id = kMenu;
        AFX_MENU_ITEM first, second;
        first.text = L"First";
        first.items = {command(L"Один", 101), command(L"Два", 102)};
        second.text = L"Second";
        second.items = {command(L"Три", 103)};
        m.items = {first, second};
        // Both menus must be registered before a test calls ReloadMenu, which looks them up by id.
        AfxRegisterMenuResource(moduleDropdownbutton(), m);
        AFX_MENU_RESOURCE other;
        other.id = kOther;
        other.items = {command(L"Четыре", 104)};
        AfxRegisterMenuResource(moduleDropdownbutton(), other);
        parent = new ParentDropdownbutton();
        ASSERT_TRUE(
            parent->Create(nullptr, L"P", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 150)));
        ASSERT_TRUE(button.Create(L"Действие", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                  CRect(10, 10, 130, 40), parent, 40));
    }
    // The scripts capture locals of the test body by reference, so one left installed would point
    // at dead variables in the next test. The list of shown menus is cleared as well because tests
    // compare its total size.
    void TearDown() override {
        afx::clearPopupMenuScripts();
        afx::clearShownPopupMenus();
        parent->DestroyWindow();
        AfxUnregisterWindowResources(moduleDropdownbutton());
    }
    CRect screenRect() {
        CRect r;
        button.GetWindowRect(&r);
        return r;
    }
    // A click at `x` pixels left of the right edge.
    void clickFromRight(int x) {
        // The right edge lies just outside the rectangle, so x = 1 is the last column of the
        // button. The button is 120 pixels wide: x = 13 hits column 107 and x = 14 hits column
        // 106.
        const CRect r = screenRect();
        tqheadless::clickAt(POINT{r.right - x, r.top + 10});
    }
    // Keeps just the 3D rectangles of a paint log, in drawing order; their position tells which
    // zone was framed and their colour whether it looks pressed.
    static std::vector<afx::DcOp> frames(const afx::DcLog& log) {
        std::vector<afx::DcOp> out;
        for (const auto& op : log)
            if (op.kind == afx::DcOpKind::kDraw3dRect) out.push_back(op);
        return out;
    }
};

TEST_F(DropDowns, TheArrowZoneOpensTheMenuBelowAndTheRestClicks) {
    // Position 0 takes the popup "First" out of the menu, so the choices are 101 and 102.
    ASSERT_TRUE(button.ReloadMenu(kMenu, 0));
    std::vector<afx::PopupMenuRun> runs;
    // The script plays the user: it runs in place of the real menu, and the id it returns is the
    // item picked. It stays installed for the later clicks of this test.
    afx::scriptPopupMenu([&](const afx::PopupMenuRun& run) {
        runs.push_back(run);
        return 102u;
    });
    clickFromRight(5);
    ASSERT_EQ(runs.size(), 1u);
    const CRect r = screenRect();
    // The menu opens one pixel left of the button and one pixel below it, in screen coordinates.
    EXPECT_EQ(runs[0].at.x, r.left - 1);
    EXPECT_EQ(runs[0].at.y, r.bottom + 1);
    EXPECT_EQ(runs[0].owner, parent->m_hWnd) << "commands go to the parent";
    EXPECT_EQ(parent->menuCommands, std::vector<UINT>{102});
    EXPECT_EQ(parent->clicks, 0) << "the arrow is no click";
    EXPECT_FALSE(button.IsMenuOpen());

    // The arrow zone is the points right of the client width - 14.
    tqheadless::advanceClock(std::chrono::seconds(1));
    // With a client width of 120 the limit is 106. Column 107 is beyond it and opens a second
    // menu; column 106 is not and gives an ordinary click. The clock moves on a second before each
    // click so that two of them never pair up as a double click.
    clickFromRight(13);
    EXPECT_EQ(afx::shownPopupMenus().size(), 2u);
    tqheadless::advanceClock(std::chrono::seconds(1));
    clickFromRight(14);
    // The count still stands at 2, the menus of the two arrow clicks, so this click opened none.
    EXPECT_EQ(afx::shownPopupMenus().size(), 2u);
    EXPECT_EQ(parent->clicks, 1);
}

TEST_F(DropDowns, WhileOpenTheArrowLooksPressedAndTheMainZoneReleased) {
    ASSERT_TRUE(button.ReloadMenu(kMenu, 0));
    const BitmapButtonGlobals& g = bitmapButtonGlobals();
    std::vector<afx::DcOp> seen;
    bool open = false;
    // The open state can be observed only from inside the script, while the button is still
    // waiting for the menu to return.
    afx::scriptPopupMenu([&](const afx::PopupMenuRun&) {
        open = button.IsMenuOpen();
        // Forces a paint at once, so the log read on the next line shows the button as it looks
        // with the menu open.
        button.RedrawWindow();
        seen = frames(afx::windowPaintLog(button.m_hWnd));
        // Returning 0 means that the menu was closed without a choice.
        return 0u;
    });
    clickFromRight(3);
    EXPECT_TRUE(open);
    CRect client;
    button.GetClientRect(&client);
    bool arrowPressed = false, mainReleased = false;
    for (const auto& f : seen) {
        // The arrow zone's frame starts at client.right - 14, and the dark shadow colour marks it
        // as pressed. The main zone's frame runs from 0 to that same column and must use the
        // highlight colour.
        if (f.rect.left == client.right - 14 && f.color == g.clrDarkShadow) arrowPressed = true;
        if (f.rect.left == 0 && f.rect.right == client.right - 14 && f.color == g.clrHighlight)
            mainReleased = true;
        if (f.rect.left == 0) {
            EXPECT_NE(f.color, g.clrDarkShadow) << "main zone not pressed";
        }
    }
    EXPECT_TRUE(arrowPressed);
    EXPECT_TRUE(mainReleased);
    // Closed again: the arrow zone is drawn released.
    button.RedrawWindow();
    // No frame of either zone may use the dark shadow now, so the pressed look must end with the
    // menu.
    for (const auto& f : frames(afx::windowPaintLog(button.m_hWnd)))
        EXPECT_NE(f.color, g.clrDarkShadow);
}

TEST_F(DropDowns, ADoubleClickGivesOneClick) {
    // The button sees two presses here but must report one. The plain click that follows has to
    // count again, which brings the total to 2 and shows that the suppression does not outlast its
    // double click.
    tqheadless::doubleClick(button.m_hWnd);
    EXPECT_EQ(parent->clicks, 1);
    tqheadless::click(button.m_hWnd);
    EXPECT_EQ(parent->clicks, 2) << "the pending double click was used up";
}

TEST_F(DropDowns, ReloadingMenus) {
    // Position -1 loads the whole menu with its two popups; a position from 0 up loads the
    // commands of that one popup.
    ASSERT_TRUE(button.ReloadMenu(kMenu, -1));
    EXPECT_EQ(button.Menu()->GetMenuItemCount(), 2u) << "the whole menu";
    EXPECT_EQ(button.Menu()->GetMenuItemString(103), L"Три");
    // The menu has only positions 0 and 1, and no menu 9999 is registered. Both calls must fail
    // without touching the loaded menu, its position or its items.
    EXPECT_FALSE(button.ReloadMenu(kMenu, 5));
    EXPECT_FALSE(button.ReloadMenu(9999, -1));
    EXPECT_EQ(button.MenuPosition(), -1);
    EXPECT_EQ(button.Menu()->GetMenuItemCount(), 2u) << "the old menu is kept";
    ASSERT_TRUE(button.ReloadMenu(kMenu, 1));
    EXPECT_EQ(button.Menu()->GetMenuItemCount(), 1u);
    EXPECT_EQ(button.Menu()->GetMenuItemString(103), L"Три");
    ASSERT_TRUE(button.ReloadMenu(kOther, -1));
    EXPECT_EQ(button.Menu()->GetMenuItemString(104), L"Четыре");
    EXPECT_EQ(button.MenuId(), kOther);
}

TEST_F(DropDowns, FlatAndMode) {
    button.SetFlat(1);
    EXPECT_TRUE(button.IsFlat());
    button.SetFlat(0);
    EXPECT_FALSE(button.IsFlat());
    button.SetMode(3);
    EXPECT_EQ(button.GetMode(), 3);
}

// Both buttons get a caption at Create, yet after AutoLoad they paint only a picture. Checking
// them through the common base class runs the same expectations on each.
TEST_F(DropDowns, PickAndSelectButtonsShowTheirBitmapOnly) {
    CTqUiPickButton pick;
    CTqUiSelectButton select;
    ASSERT_TRUE(pick.Create(L"Указать", WS_CHILD | WS_VISIBLE, CRect(10, 50, 40, 80), parent, 41));
    ASSERT_TRUE(
        select.Create(L"Выбрать", WS_CHILD | WS_VISIBLE, CRect(50, 50, 80, 80), parent, 42));
    pick.AutoLoad();
    select.AutoLoad();
    for (CTqUiBitmapButton* b :
         {static_cast<CTqUiBitmapButton*>(&pick), static_cast<CTqUiBitmapButton*>(&select)}) {
        CString text;
        b->GetWindowText(text);
        EXPECT_TRUE(text == L"Указать" || text == L"Выбрать") << "the caption stays";
        EXPECT_EQ(b->ImageSize().cx, 16);
        EXPECT_EQ(b->ImageSlot(0, 1).GetImageCount(), 0) << "no hot image";
        // One tool is registered with the tooltip, so a button without visible text can still
        // explain itself.
        EXPECT_EQ(b->GetToolTipCtrl()->GetToolCount(), 1);
        b->RedrawWindow();
        for (const auto& op : afx::windowPaintLog(b->m_hWnd))
            EXPECT_NE(op.kind, afx::DcOpKind::kText) << "no text drawn";
    }
    afx::Picture a, b;
    // Both pictures must be readable before the comparison; otherwise the test stops here instead
    // of comparing pixels that were never filled in.
    ASSERT_TRUE(afx::imagePicture(pick.ImageSlot(0, 0), 0, a));
    ASSERT_TRUE(afx::imagePicture(select.ImageSlot(0, 0), 0, b));
    EXPECT_NE(a.pixels, b.pixels) << "two different pictures";
}

}  // namespace
