// The bitmap menu: conversion of "<bitmap>|<caption>" texts, submenus kept as
// popups, measuring and drawing, check marks and lookups by command.
#include "tqbase/ctquibitmapmenu.h"

#include <gtest/gtest.h>

#include "afx/afxresource.h"
#include "afx/afxwinresource.h"
#include "headless/windowinput.h"
#include "wincore/sysmetrics.h"

namespace {

// Builds a popup menu with a registered 16 by 16 bitmap, converts it to owner draw and checks what
// the conversion stored, measured and drew. Conversion gives the items a BitmapMenuItem with
// caption, image name and image index, reached through the item data; measuring and drawing get
// that pointer in their structures. Lookups and check marks work by command id and reach into
// submenus. The address of this variable stands in as the module handle under which the bitmap is
// registered and found.
char gModule;
HINSTANCE module() {
    return &gModule;
}
constexpr UINT kBitmap = 7401;

struct BitmapMenus : ::testing::Test {
    tqheadless::ScopedWindowSystem windows;
    CAfxResourceScope resources{module()};
    CTqUiBitmapMenu menu;
    HMENU sub = nullptr;
    void SetUp() override {
        AFX_IMAGE_RESOURCE bitmap;
        bitmap.id = kBitmap;
        bitmap.width = bitmap.height = 16;
        bitmap.pixels.assign(256, 0xFF0000);
        // The bitmap must be registered before ChangeToOwnerDraw, which loads images by the names
        // in the texts.
        AfxRegisterBitmapResource(module(), bitmap);
        ASSERT_TRUE(menu.CreatePopupMenu());
        menu.AppendMenu(MF_STRING, 10, L"7401|Open");
        menu.AppendMenu(MF_STRING, 11, L"Plain");
        menu.AppendMenu(MF_STRING, 12, L"a|b|c");
        menu.AppendMenu(MF_SEPARATOR);
        menu.AppendMenu(MF_STRING | MF_CHECKED | MF_GRAYED, 13, L"Missing|Broken");
        sub = CreatePopupMenu();
        AppendMenuW(sub, MF_STRING, 20, L"7401|Inner");
        AppendMenuW(sub, MF_STRING, 21, L"Second");
        // The popup belongs to the menu from here on: destroying a menu also destroys the submenus
        // attached to it.
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"More");
        // Comes after all the appends, because the conversion works on the items already in the
        // menu.
        menu.ChangeToOwnerDraw(0);
    }
    void TearDown() override { AfxUnregisterWindowResources(module()); }
    // The cast holds just for converted items, whose item data points to their record. Positions
    // count separators and popups too, so 3 is the separator and 4 the item with command 13.
    const BitmapMenuItem* record(int pos) {
        return reinterpret_cast<const BitmapMenuItem*>(
            afx::menuItemData(menu, static_cast<UINT>(pos), MF_BYPOSITION));
    }
};

TEST_F(BitmapMenus, TextsSplitAtTheFirstBar) {
    ASSERT_EQ(menu.GetItemCount(), 6);
    EXPECT_EQ(record(0)->m_strText, L"Open");
    EXPECT_EQ(record(0)->m_strImageName, L"7401");
    EXPECT_EQ(record(0)->m_nImage, 0);
    EXPECT_EQ(record(1)->m_strText, L"Plain");
    EXPECT_EQ(record(1)->m_nImage, -1);
    // In "a|b|c" the first bar separates the image name a; the later bar stays part of the
    // caption.
    EXPECT_EQ(record(2)->m_strText, L"b|c");
    EXPECT_EQ(menu.GetMenuItemString(12), L"b|c");
    EXPECT_EQ(menu.GetMenuItemImage(10), L"7401");
    EXPECT_EQ(menu.GetMenuItemImage(11), L"") << "no image even after an item with one";
}

TEST_F(BitmapMenus, AnUnloadableBitmapGivesNoImage) {
    EXPECT_EQ(record(4)->m_nImage, -1) << "not the index of the image added before";
    EXPECT_EQ(record(4)->m_strText, L"Broken");
    EXPECT_EQ(menu.GetMenuItemImage(13), L"");
    // The names a and Missing load nothing and add nothing, and the submenu's use of 7401 does not
    // raise this count either.
    EXPECT_EQ(menu.ImageList().GetImageCount(), 1);
}

TEST_F(BitmapMenus, ItemsKeepTheirStateAndPopupsStayPopups) {
    const UINT state = menu.GetMenuState(13, MF_BYCOMMAND);
    EXPECT_TRUE(state & MF_OWNERDRAW);
    EXPECT_TRUE(state & MF_CHECKED);
    EXPECT_TRUE(state & MF_GRAYED);
    EXPECT_TRUE(menu.GetMenuState(3, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_EQ(GetSubMenu(menu, 5), sub) << "the popup entry still opens its submenu";
    EXPECT_TRUE(menu.GetMenuState(5, MF_BYPOSITION) & MF_OWNERDRAW);
    ASSERT_EQ(menu.GetSubMenuCount(), 1);
    EXPECT_EQ(menu.GetBitmapSubMenu(0)->m_hMenu, sub);
    // Commands 20 and 21 exist in the submenu alone, so these lookups have to descend into it. An
    // id found nowhere gives an empty text.
    EXPECT_EQ(menu.GetMenuItemString(21), L"Second") << "found in the submenu";
    EXPECT_EQ(menu.GetMenuItemImage(20), L"7401");
    EXPECT_EQ(menu.GetMenuItemString(99), L"");
}

TEST_F(BitmapMenus, MeasuringByCharactersAndSeparators) {
    CDC dc;
    TEXTMETRICW tm{};
    dc.GetTextMetrics(&tm);
    MEASUREITEMSTRUCT mis{};
    mis.itemData = reinterpret_cast<ULONG_PTR>(record(2));
    menu.MeasureItem(&mis);
    // The width counts the 3 characters of the caption "b|c", not the 5 of the original text, and
    // adds a fixed 47.
    EXPECT_EQ(mis.itemWidth, static_cast<UINT>(3 * tm.tmAveCharWidth + 47));
    EXPECT_EQ(mis.itemHeight, 22u);
    mis.itemData = reinterpret_cast<ULONG_PTR>(record(3));
    menu.MeasureItem(&mis);
    EXPECT_EQ(mis.itemHeight, 5u);
}

TEST_F(BitmapMenus, DrawingBandImageTextAndSeparator) {
    CDC dc;
    DRAWITEMSTRUCT dis{};
    dis.hDC = dc.m_hDC;
    dis.rcItem = {0, 0, 150, 22};
    dis.itemData = reinterpret_cast<ULONG_PTR>(record(0));
    menu.DrawItem(&dis);
    bool band = false, text = false, image = false;
    // The log is searched for three particular operations, so other drawing between them does not
    // matter. The image may be drawn by any of three kinds of operation; its place decides.
    for (const auto& op : dc.log()) {
        if (op.kind == afx::DcOpKind::kFillSolidRect && op.rect.right == 22 &&
            op.color == RGB(229, 228, 232))
            band = true;
        if (op.kind == afx::DcOpKind::kText && op.text == L"Open" && op.rect.left == 45)
            text = true;
        if ((op.kind == afx::DcOpKind::kDrawState || op.kind == afx::DcOpKind::kBitBlt ||
             op.kind == afx::DcOpKind::kIcon) &&
            op.rect.left == 2 && op.rect.top == 2)
            image = true;
    }
    EXPECT_TRUE(band);
    EXPECT_TRUE(text);
    EXPECT_TRUE(image) << "the bitmap at the band's corner moved in by 2";

    // Clears the first item's operations, so that a line found below comes from the separator.
    dc.clearLog();
    dis.rcItem = {0, 30, 150, 35};
    dis.itemData = reinterpret_cast<ULONG_PTR>(record(3));
    menu.DrawItem(&dis);
    bool line = false;
    for (const auto& op : dc.log())
        if (op.kind == afx::DcOpKind::kLine) {
            ASSERT_EQ(op.points.size(), 2u);
            EXPECT_EQ(op.points[0].x, 23);
            // The line runs at half the height of the separator, 30 + 5 / 2 = 32 in whole numbers,
            // and starts at x = 23, just right of the band.
            EXPECT_EQ(op.points[0].y, 32);
            EXPECT_EQ(op.state.pen.color, RGB(182, 186, 189));
            line = true;
        }
    EXPECT_TRUE(line);
}

TEST_F(BitmapMenus, CheckItemChecksOnlyThatCommand) {
    // Item 13 was created checked, so checking 11 must also clear a mark that CheckItem did not
    // set itself.
    menu.CheckItem(11);
    EXPECT_TRUE(menu.GetMenuState(11, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(menu.GetMenuState(13, MF_BYCOMMAND) & MF_CHECKED);
    // Marks are exclusive across the whole tree: checking a submenu item clears the one in the
    // main menu.
    menu.CheckItem(20);
    EXPECT_FALSE(menu.GetMenuState(11, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(menu.GetMenuState(20, MF_BYCOMMAND) & MF_CHECKED);
    // An unknown command still clears the old mark, which leaves no item checked at all.
    menu.CheckItem(12345);
    for (UINT id : {10u, 11u, 12u, 13u, 20u, 21u})
        EXPECT_FALSE(menu.GetMenuState(id, MF_BYCOMMAND) & MF_CHECKED) << id;
}

}  // namespace
