// A paint inside a window's own paint, confined cursors and removed menu items.
#include <gtest/gtest.h>

#include "afx/cmenu.h"
#include "windowtesting.h"

namespace {

// Opens a second CPaintDC while the first is still alive, so both fills happen during one
// WM_PAINT. The log must then hold the outer fill followed by the inner one.
class NestedPainter : public CWnd {
public:
    void OnPaint() {
        CPaintDC dc(this);
        dc.FillSolidRect(0, 0, 10, 10, RGB(1, 2, 3));
        CPaintDC inner(this);  // a graphics device drawing for the window
        inner.FillSolidRect(0, 0, 5, 5, RGB(4, 5, 6));
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(NestedPainter, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

using PaintCursorMenuTest = afxtest::WindowTest;

TEST_F(PaintCursorMenuTest, APaintInsideTheWindowsOwnPaintAddsToIt) {
    NestedPainter w;
    w.CreateEx(0, L"AfxWnd", L"w", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr);
    w.RedrawWindow();
    const afx::DcLog log = afx::windowPaintLog(w);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].color, RGB(1, 2, 3));
    EXPECT_EQ(log[1].color, RGB(4, 5, 6));
    // A second redraw leaves two operations and not four: a new outer paint starts the log afresh,
    // while the nested device adds to it.
    w.RedrawWindow();
    EXPECT_EQ(afx::windowPaintLog(w).size(), 2u);
    w.DestroyWindow();
}

TEST_F(PaintCursorMenuTest, ClipCursorConfinesUntilFreedAndCanBeRefused) {
    SetCursorPos(5, 5);
    RECT r{100, 100, 200, 150};
    // The cursor stands at (5, 5), outside the rectangle, so confining it moves it at once to the
    // nearest corner, (100, 100).
    ASSERT_TRUE(ClipCursor(&r));
    EXPECT_TRUE(afx::cursorClipped());
    POINT p;
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 100);
    RECT back;
    GetClipCursor(&back);
    EXPECT_EQ(back.right, 200);
    ClipCursor(nullptr);
    EXPECT_FALSE(afx::cursorClipped());
    afx::setClipCursorRefused(true);
    EXPECT_FALSE(ClipCursor(&r));
    EXPECT_FALSE(afx::cursorClipped());
}

TEST_F(PaintCursorMenuTest, DeleteMenuRemovesByCommandInPopupsOrByPosition) {
    HMENU bar = CreateMenu();
    HMENU popup = CreatePopupMenu();
    AppendMenuW(popup, MF_STRING, 10, L"a");
    AppendMenuW(popup, MF_STRING, 11, L"b");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), L"p");
    // Item 11 sits in the popup, not in the bar, so a search by command has to go down into
    // submenus.
    EXPECT_TRUE(DeleteMenu(bar, 11, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuItemCount(popup), 1);
    EXPECT_FALSE(DeleteMenu(bar, 11, MF_BYCOMMAND));
    // Removing the bar's item by position also destroys the popup attached to it, which leaves the
    // bar alone to be destroyed below.
    EXPECT_TRUE(DeleteMenu(bar, 0, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(popup));
    EXPECT_EQ(GetMenuItemCount(bar), 0);
    DestroyMenu(bar);
}

}  // namespace
