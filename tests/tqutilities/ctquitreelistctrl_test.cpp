/*
 * Drives a tree list control through simulated mouse, keyboard and window messages and checks its
 * cells, columns, editors, painting and stored layout. The control sends its notifications to a
 * parent window that records them and supplies the choices for list cells, so tests read results
 * from the control and from that record. The main fixture builds four columns and four rows afresh
 * for each test, and a second fixture adds a private settings store. Many expected numbers follow
 * from the fixture's column widths and cell texts, so a change there has to be carried through the
 * tests.
 */
#include "tqutilities/ctquitreelistctrl.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "afx/cdc.h"
#include "afx/winuserapi.h"
#include "headless/windowinput.h"
#include "tqbase/tqbssettingsregistry.h"
#include "tqutilities/ctquitreelistctrlcomboex.h"
#include "tqutilities/ctquitreelistctrleditex.h"
#include "wincore/registry.h"
#include "wincore/sysmetrics.h"
#include "zrx/ui/zduidialog.h"

namespace fs = std::filesystem;
using ListItem = CTqUiTreeListCtrl::ListItem;
using ComboItem = CTqUiTreeListCtrl::ComboItem;

namespace {

// The owner: records the control's messages and answers the list requests.
class Owner : public CWnd {
public:
    // Copies of what a notification carried. Messages that name no cell keep a null item and
    // column -1.
    struct Message {
        UINT id;
        HTREEITEM item;
        int column;
        std::wstring value;
    };
    std::vector<Message> messages;
    std::vector<std::wstring> choices;  // answered to TLM_GETCOMBOITEMS, the last one the index

    // Messages in the control's own range are recorded and answered here, everything else goes to
    // CWnd. The test is a numeric range, so it depends on the TLM identifiers lying between
    // TLM_VALUECHANGED and TLM_IMAGEBUTTONCLICK.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message >= TLM_VALUECHANGED && message <= TLM_IMAGEBUTTONCLICK) {
            Message m{message, nullptr, -1, L""};
            // For these three wParam is a pointer to a cell description, while for TLM_DELETEKEY
            // it is the item handle itself. Casting by the wrong message would read a handle as a
            // structure. The fields are copied, so the record does not depend on the sender's
            // memory.
            if (message == TLM_VALUECHANGED || message == TLM_IMAGEBUTTONCLICK ||
                message == TLM_GETCOMBOITEMS) {
                const auto* cell = reinterpret_cast<const ListItem*>(wParam);
                m.item = cell->hItem;
                m.column = cell->iColumn;
            }
            if (message == TLM_VALUECHANGED) m.value = reinterpret_cast<CString*>(lParam)->str();
            if (message == TLM_DELETEKEY) m.item = reinterpret_cast<HTREEITEM>(wParam);
            messages.push_back(m);
            // Fills the control's array in the order of `choices`. With {"A", "B", "1"} the
            // control offers two entries and preselects index 1, because it takes the last text as
            // the index.
            if (message == TLM_GETCOMBOITEMS) {
                auto* items = reinterpret_cast<ZcArray<ComboItem>*>(lParam);
                for (const std::wstring& c : choices) {
                    ComboItem item;
                    item.text = c.c_str();
                    items->append(item);
                }
                return 1;
            }
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<UINT> ids() const {
        std::vector<UINT> out;
        for (const Message& m : messages) out.push_back(m.id);
        return out;
    }
    int count(UINT id) const {
        int n = 0;
        for (const Message& m : messages) n += m.id == id;
        return n;
    }
};

// The window system is declared first, so it is destroyed last, after the list and its owner.
struct TreeList : ::testing::Test {
    tqheadless::ScopedWindowSystem windows;
    Owner owner;
    CTqUiTreeListCtrl list;
    HTREEITEM rows[4] = {};

    // The columns add up to 150 + 100 + 100 + 60 = 410 pixels in a control 460 wide, so they fit
    // without scrolling. Row i holds 10 * i in column 1, and column 3 alternates "0", "1", "0",
    // "1"; later tests count on these values.
    void SetUp() override {
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP | WS_VISIBLE, 0, 0,
                                   600, 400, nullptr, nullptr));
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 470, 260), &owner, 77));
        list.Init();
        list.InsertColumn(0, L"Имя", HDF_LEFT, 150);
        list.InsertColumn(1, L"Значение", HDF_LEFT, 100);
        list.InsertColumn(2, L"Тип", HDF_LEFT, 100);
        list.InsertColumn(3, L"Видим", HDF_CENTER, 60);
        for (int i = 0; i < 4; ++i) {
            rows[i] = list.GetTreeCtrl().InsertItem(L"");
            list.SetItemText(rows[i], 0, (L"Строка " + std::to_wstring(i)).c_str());
            list.SetItemText(rows[i], 1, std::to_wstring(10 * i).c_str());
            list.SetItemText(rows[i], 2, L"A");
            list.SetItemText(rows[i], 3, i % 2 ? L"1" : L"0");
        }
    }
    void TearDown() override {
        // The child window goes before its parent.
        list.DestroyWindow();
        owner.DestroyWindow();
    }
    // Screen point inside a cell.
    POINT cellPoint(HTREEITEM item, int col) {
        // The rectangle is in the list's client coordinates, while clicks are injected in screen
        // coordinates, hence the conversion. The point lies 5 pixels inside the left edge and
        // halfway down the row.
        CRect r = list.GetItemRect(item, col);
        POINT p{r.left + 5, (r.top + r.bottom) / 2};
        list.ClientToScreen(&p);
        return p;
    }
    // A click with Ctrl or Shift held.
    void clickWith(HTREEITEM item, int col, UINT key) {
        // The key press is pumped before the click so that the control sees the key as held. It is
        // released afterwards, since a key left down would turn later clicks into Ctrl or Shift
        // clicks.
        const POINT p = cellPoint(item, col);
        afx::injectKey(key, true);
        tqheadless::pump();
        tqheadless::clickAt(p);
        afx::injectKey(key, false);
        tqheadless::pump();
    }
};

TEST_F(TreeList, CellsAreTabSeparatedPieces) {
    HTREEITEM row = list.GetTreeCtrl().InsertItem(L"a\t");
    list.SetItemText(row, 2, L"X");
    // Each column's piece ends with a tab, so writing to column 2 pads the row: "a", an empty
    // piece, "X" and an empty fourth piece.
    EXPECT_EQ(list.GetTreeCtrl().GetItemText(row), CString(L"a\t\tX\t\t"));
    // Three columns only: the last piece is the fourth column's.
    list.SetItemText(rows[0], 0, L"x\ty");
    // The tab inside the written text is not escaped and shifts the rest along. The pieces "Строка
    // 0", "0", "A", "0" become "x", "y", "0", "A", "0", so column 2 now shows what column 1 held.
    EXPECT_EQ(list.GetItemText(rows[0], 0), CString(L"x"));
    EXPECT_EQ(list.GetItemText(rows[0], 1), CString(L"y"));
    EXPECT_EQ(list.GetItemText(rows[0], 2), CString(L"0"));
    EXPECT_EQ(list.GetItemText(rows[0], 9), CString(L""));
    list.SetItemData(rows[1], 42);
    EXPECT_EQ(list.GetItemData(rows[1]), 42u);
}

TEST(TreeListText, WritingIntoTheThirdOfThreeColumns) {
    tqheadless::ScopedWindowSystem windows;
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"p", WS_POPUP, 0, 0, 300, 200, nullptr,
                                nullptr));
    CTqUiTreeListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 5));
    for (int i = 0; i < 3; ++i) list.InsertColumn(i, L"c", HDF_LEFT, 80);
    HTREEITEM row = list.GetTreeCtrl().InsertItem(L"a\t");
    list.SetItemText(row, 2, L"X");
    // The same write as in the four-column test gives one tab less, as no fourth piece follows.
    EXPECT_EQ(list.GetTreeCtrl().GetItemText(row), CString(L"a\t\tX\t"));
    list.DestroyWindow();
    parent.DestroyWindow();
}

TEST_F(TreeList, ColumnRecordsAndCellLists) {
    // Column -1 stands for all sixteen records, including those for which no column has been
    // inserted yet.
    EXPECT_EQ(list.setTrueFalseImages(5, 6, -1), 1);
    for (int col = 0; col < 16; ++col) {
        EXPECT_EQ(list.GetColumnTrueImage(col), 5);
        EXPECT_EQ(list.GetColumnFalseImage(col), 6);
    }
    // Sixteen records: a 17th column and indexes outside are refused.
    EXPECT_EQ(list.SetColumnType(16, TLCT_LIST), 0);
    EXPECT_EQ(list.SetColumnWidth(-1, 30), 0);
    EXPECT_EQ(list.InsertColumn(16, L"лишний"), -1);
    // Fills up the remaining places, 4 + 12 = 16. The insertion at index 3 is then refused because
    // the control is full, although the index itself is valid.
    for (int col = 4; col < 16; ++col) EXPECT_GE(list.InsertColumn(col, L"к", HDF_LEFT, 30), 0);
    EXPECT_EQ(list.GetColumnCount(), 16);
    EXPECT_EQ(list.InsertColumn(3, L"семнадцатый", HDF_LEFT, 30), -1);
    EXPECT_EQ(list.GetColumnCount(), 16);

    list.addDisableItem(rows[0], 1);
    // Adding the same cell twice leaves one entry, so a single removal makes it editable again.
    list.addDisableItem(rows[0], 1);
    EXPECT_EQ(list.disabledCount(), 1);
    EXPECT_EQ(list.isItemEditable(rows[0], 1), 0);
    EXPECT_EQ(list.isItemEditable(rows[1], 1), 1);
    list.removeDisableItem(rows[0], 1);
    EXPECT_EQ(list.disabledCount(), 0);

    // An image is looked up in two steps: the cell's own entry first, then the column's default,
    // which is -1 until set. A second addImage for the cell replaces 7 with 8, and removing it
    // uncovers the default 3 again.
    EXPECT_EQ(list.image(rows[0], 2), -1);
    list.SetColumtDefaulImage(2, 3);
    EXPECT_EQ(list.image(rows[0], 2), 3);
    list.addImage(rows[0], 2, 7);
    list.addImage(rows[0], 2, 8);
    EXPECT_EQ(list.image(rows[0], 2), 8);
    list.removeImage(rows[1], 2);  // not listed: nothing changes
    EXPECT_EQ(list.image(rows[0], 2), 8);
    list.removeImage(rows[0], 2);
    EXPECT_EQ(list.image(rows[0], 2), 3);

    // Deleting the rows leaves the columns with their captions, widths and default images. The
    // null item has no entry of its own, so it gets the default.
    list.DeleteAllItems();
    EXPECT_EQ(list.GetItemCount(), 0u);
    EXPECT_EQ(list.GetColumnCaption(1), CString(L"Значение"));
    EXPECT_EQ(list.GetColumnWidth(1), 100);
    EXPECT_EQ(list.image(nullptr, 2), 3);
}

TEST_F(TreeList, DisablingRowsAndEmptyCells) {
    HTREEITEM child = list.GetTreeCtrl().InsertItem(L"", rows[1]);
    list.SetItemText(child, 0, L"дочерняя");
    list.disableItem(rows[1], 0);  // rows 1 to 3, four columns each
    // The child of row 1 is not counted: 3 rows of 4 cells give 12, where the child would have
    // made it 16. disableAllItems does include it, 5 * 4 = 20.
    EXPECT_EQ(list.disabledCount(), 12);
    list.removeAllDisableItems();
    list.disableAllItems();
    EXPECT_EQ(list.disabledCount(), 20);
    list.removeAllDisableItems();
    list.setEmptyItemsAsDisabled();
    EXPECT_EQ(list.disabledCount(), 3);  // the child's columns 1 to 3
    list.removeAllDisableItems();
    // Given a start item, the search for empty cells begins there; the child's three empty cells
    // are found again.
    list.setEmptyItemsAsDisabled(child);
    EXPECT_EQ(list.disabledCount(), 3);
}

// A column's range includes its right border pixel: x = 250 is still column 1 and 251 is the first
// pixel of column 2. A point to the right of all columns gives column -1.
TEST_F(TreeList, ABorderPointBelongsToTheLeftColumn) {
    const CRect r = list.GetItemRect(rows[0], 1);
    TQTREELISTHITTESTINFO info;
    info.pt = {250, (r.top + r.bottom) / 2};  // 150 + 100: the border of columns 1 and 2
    EXPECT_EQ(list.HitTest(&info), rows[0]);
    EXPECT_EQ(info.iColumn, 1);
    info.pt = {251, (r.top + r.bottom) / 2};
    list.HitTest(&info);
    EXPECT_EQ(info.iColumn, 2);
    info.pt = {2000, (r.top + r.bottom) / 2};
    list.HitTest(&info);
    EXPECT_EQ(info.iColumn, -1);
}

// Points the registry at a directory of its own, named with the process ID so that test processes
// running side by side do not share it. It is emptied before use, in case an earlier process with
// the same ID left one behind.
struct Layout : TreeList {
    fs::path registry;
    void SetUp() override {
        TreeList::SetUp();
        registry = fs::temp_directory_path() / ("tqut-treelist-" + std::to_string(::getpid()));
        fs::remove_all(registry);
        wc::Registry::setRoot(registry.wstring());
    }
    void TearDown() override {
        // The windows are destroyed while the store still exists; the directory is removed after
        // that.
        TreeList::TearDown();
        fs::remove_all(registry);
    }
};

TEST_F(Layout, ASavedLayoutComesBackIntoAFreshControl) {
    CZdUiDialog dialog;
    dialog.SetDialogName(L"TqTest-TreeList");
    list.SetColumnWidth(2, 140);
    int order[4] = {2, 0, 3, 1};
    list.GetHeaderCtrl().SetOrderArray(4, order);
    list.SaveColumnOrder(&dialog, L"");

    CTqUiTreeListCtrl fresh;
    // The control ID 77 has to be the same as the saved list's, because it is part of the settings
    // key, as "TreeListCtrl_77" in the next test shows.
    ASSERT_TRUE(fresh.Create(WS_CHILD | WS_VISIBLE, CRect(0, 270, 400, 390), &owner, 77));
    // Starting from 50 everywhere makes the loaded values recognisable: 150 is the fixture's width
    // of column 0 and 140 the one set above for column 2.
    for (int i = 0; i < 4; ++i) fresh.InsertColumn(i, L"c", HDF_LEFT, 50);
    fresh.LoadColumnOrder(&dialog, L"");
    int got[4] = {};
    fresh.GetHeaderCtrl().GetOrderArray(got, 4);
    EXPECT_EQ(std::vector<int>(got, got + 4), std::vector<int>(order, order + 4));
    EXPECT_EQ(fresh.GetColumnWidth(0), 150);
    EXPECT_EQ(fresh.GetColumnWidth(2), 140);

    // Five columns against a layout of four: nothing changes.
    CTqUiTreeListCtrl five;
    ASSERT_TRUE(five.Create(WS_CHILD | WS_VISIBLE, CRect(0, 270, 400, 390), &owner, 77));
    for (int i = 0; i < 5; ++i) five.InsertColumn(i, L"c", HDF_LEFT, 50);
    five.LoadColumnOrder(&dialog, L"");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(five.GetColumnWidth(i), 50);

    fresh.DestroyWindow();
    five.DestroyWindow();
}

TEST_F(Layout, AStoredLayoutThatIsNoPermutationIsIgnoredWhole) {
    CZdUiDialog dialog;
    dialog.SetDialogName(L"TqTest-TreeListBroken");
    list.SetColumnWidth(1, 120);
    list.SaveColumnOrder(&dialog, L"-x");
    {
        // Two positions naming column 0.
        TqBsSettingsRegistry registry;
        ASSERT_TRUE(registry.SetSettingsKey(dialog.GetDialogKey() + L"-x\\TreeListCtrl_77", 1));
        // The saved order was 0, 1, 2, 3; this turns it into 0, 0, 2, 3, where column 1 is
        // missing. The key is closed before the control loads from it.
        registry.WriteSettingsInteger(L"ColumnOrder_1", 0);
        registry.CloseSettingsKey();
    }
    CTqUiTreeListCtrl fresh;
    ASSERT_TRUE(fresh.Create(WS_CHILD | WS_VISIBLE, CRect(0, 270, 400, 390), &owner, 77));
    for (int i = 0; i < 4; ++i) fresh.InsertColumn(i, L"c", HDF_LEFT, 50);
    fresh.LoadColumnOrder(&dialog, L"-x");
    // The stored widths were valid, 120 for column 1 for instance, yet none is applied: a bad
    // order discards the widths with it.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(fresh.GetColumnWidth(i), 50);
    int got[4] = {};
    fresh.GetHeaderCtrl().GetOrderArray(got, 4);
    EXPECT_EQ(std::vector<int>(got, got + 4), (std::vector<int>{0, 1, 2, 3}));
    // Without a dialog nothing is read or written.
    fresh.LoadColumnOrder(nullptr, L"");
    fresh.SaveColumnOrder(nullptr, L"");
    fresh.DestroyWindow();
}

TEST_F(TreeList, TheSelectionStaysWithTheKeepBit) {
    CTqUiTreeChildCtrl& tree = list.GetTreeCtrl();
    tree.SetRowMultiSelect(1);
    ZcArray<HTREEITEM> items;
    tqheadless::clickAt(cellPoint(rows[1], 0));
    tree.GetSelectedItemsArray(items);
    ASSERT_EQ(items.length(), 1);
    owner.SetFocus();  // the tree loses the focus: the rows are let go
    // GetSelectedItemsArray appends to the array, so it has to be emptied before each reuse or old
    // rows would be counted again.
    items.setLogicalLength(0);
    tree.GetSelectedItemsArray(items);
    EXPECT_TRUE(items.isEmpty());
    // With style bit 0x20 the selected row survives the loss of focus; the same steps without it
    // left the array empty.
    list.ModifyStyle(0, 0x20);
    tqheadless::clickAt(cellPoint(rows[2], 0));
    owner.SetFocus();
    items.setLogicalLength(0);
    tree.GetSelectedItemsArray(items);
    ASSERT_EQ(items.length(), 1);
    EXPECT_EQ(items[0], rows[2]);
    EXPECT_TRUE(tree.GetItemState(rows[2], TVIS_SELECTED) & TVIS_SELECTED);
}

// Row 1 is selected, but the array is filled only in multi-select mode. An empty result therefore
// does not mean that nothing is selected.
TEST_F(TreeList, WithoutMultiSelectNothingIsAppended) {
    list.GetTreeCtrl().SetSelectedItem(rows[1]);
    ZcArray<HTREEITEM> items;
    list.GetTreeCtrl().GetSelectedItemsArray(items);
    EXPECT_TRUE(items.isEmpty());
    list.GetTreeCtrl().SetRowMultiSelect(1);
    list.GetTreeCtrl().SetSelectedItem(rows[2]);
    list.GetTreeCtrl().GetSelectedItemsArray(items);
    ASSERT_EQ(items.length(), 1);
    EXPECT_EQ(items[0], rows[2]);
}

// Sends the notification a header gives before a column is resized, without dragging anything. For
// HDN_ITEMCHANGING a nonzero answer forbids the change, so 1 means the width was refused. The mask
// says that only cxy is valid.
LRESULT headerChanging(CTqUiTreeListCtrl& list, int col, int width) {
    HDITEM item{};
    item.mask = HDI_WIDTH;
    item.cxy = width;
    NMHEADERW nm{};
    nm.hdr.hwndFrom = list.GetHeaderCtrl().GetSafeHwnd();
    nm.hdr.idFrom = 1;
    nm.hdr.code = HDN_ITEMCHANGINGW;
    nm.iItem = col;
    nm.pitem = &item;
    return list.SendMessage(WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&nm));
}

// Column 0 has to stay at 101 pixels or more, while column 2 may go down to 20. Each pair of calls
// checks the smallest accepted width and the one just below it.
TEST_F(TreeList, ColumnWidthLimits) {
    EXPECT_EQ(headerChanging(list, 0, 101), 0);
    EXPECT_EQ(headerChanging(list, 0, 100), 1);
    EXPECT_EQ(headerChanging(list, 2, 20), 0);
    EXPECT_EQ(headerChanging(list, 2, 19), 1);
}

TEST_F(TreeList, TheScrollBarNeedsRoomAndStopsAtTheRightEnd) {
    // 410 pixels of columns in a control 300 wide.
    list.MoveWindow(10, 10, 300, 200);
    EXPECT_TRUE(list.GetScrollBarCtrl().IsWindowVisible());
    // The bar needs the header's height plus its own. One pixel less hides it, even though the
    // columns are still wider than the control.
    const int cyH = ::GetSystemMetrics(SM_CYHSCROLL);
    list.MoveWindow(10, 10, 300, list.GetHeaderHeight() + cyH - 1);
    EXPECT_FALSE(list.GetScrollBarCtrl().IsWindowVisible());
    list.MoveWindow(10, 10, 300, 200);
    list.SendMessage(WM_HSCROLL, SB_RIGHT,
                     reinterpret_cast<LPARAM>(list.GetScrollBarCtrl().GetSafeHwnd()));
    const int right = list.GetScrollPosition();
    EXPECT_EQ(right, 410 - 300);
    list.SendMessage(WM_HSCROLL, SB_LINERIGHT,
                     reinterpret_cast<LPARAM>(list.GetScrollBarCtrl().GetSafeHwnd()));
    EXPECT_EQ(list.GetScrollPosition(), right);
    list.SendMessage(WM_HSCROLL, SB_LINELEFT,
                     reinterpret_cast<LPARAM>(list.GetScrollBarCtrl().GetSafeHwnd()));
    // One line step is 15 pixels, so the position goes from 110 to 95. The step to the right
    // before it changed nothing, as 110 is the end of the range.
    EXPECT_EQ(list.GetScrollPosition(), right - 15);
}

// Invalidate only marks the window; UpdateWindow paints it at once, so the log read next holds
// this painting. The texts come back in drawing order.
std::vector<std::wstring> paintedTexts(CWnd& w) {
    w.Invalidate();
    w.UpdateWindow();
    std::vector<std::wstring> out;
    for (const afx::DcOp& op : afx::windowPaintLog(w.GetSafeHwnd()))
        if (op.kind == afx::DcOpKind::kText) out.push_back(op.text);
    return out;
}

TEST_F(TreeList, YesNoCellsWithoutImagesShowWords) {
    list.SetColumnType(3, TLCT_YESNO);
    // The word is accepted as a yes in lower case and painted as "Да". Row 0 with "0" supplies the
    // single "Нет".
    list.SetItemText(rows[2], 3, L"да");
    const std::vector<std::wstring> texts = paintedTexts(list.GetTreeCtrl());
    int yes = 0, no = 0;
    for (const std::wstring& t : texts) {
        yes += t == L"Да";
        no += t == L"Нет";
    }
    EXPECT_EQ(yes, 3);  // "1", "да" and "1"
    EXPECT_EQ(no, 1);
}

TEST_F(TreeList, ADisabledControlErasesWithTheButtonFace) {
    list.EnableWindow(FALSE);
    list.GetTreeCtrl().Invalidate();
    list.GetTreeCtrl().UpdateWindow();
    int face = 0;
    for (const afx::DcOp& op : afx::windowPaintLog(list.GetTreeCtrl().GetSafeHwnd()))
        if (op.kind == afx::DcOpKind::kFillSolidRect && op.color == ::GetSysColor(COLOR_BTNFACE))
            ++face;
    // A lower bound, since the painting may fill more rectangles in this colour than the test
    // needs.
    EXPECT_GE(face, 4);
}

// A click in column 2 opens the editor even on a row that was not selected. In column 0 the first
// click only selects the row, and a second click on it starts editing.
TEST_F(TreeList, ColumnTwoEditsAtOnceColumnZeroOnlyWhenSelected) {
    tqheadless::clickAt(cellPoint(rows[1], 2));
    ASSERT_NE(list.GetEditCtrl(), nullptr);
    EXPECT_EQ(list.GetEditCtrl()->m_iColumn, 2);
    tqheadless::pressKey(VK_ESCAPE);
    tqheadless::pump();
    EXPECT_EQ(list.GetEditCtrl(), nullptr);
    tqheadless::clickAt(cellPoint(rows[2], 0));
    EXPECT_EQ(list.GetEditCtrl(), nullptr);
    tqheadless::clickAt(cellPoint(rows[2], 0));
    ASSERT_NE(list.GetEditCtrl(), nullptr);
    EXPECT_EQ(list.GetEditCtrl()->m_iColumn, 0);
}

// Enter on the untouched text "10" ends the edit without a message. The second time the typed
// characters replace the old text, giving "25" and not "1025", and the cell takes the value too.
TEST_F(TreeList, AnUnchangedEnterSendsNothingAndATypedOneSendsTheText) {
    tqheadless::clickAt(cellPoint(rows[1], 1));
    ASSERT_NE(list.GetEditCtrl(), nullptr);
    tqheadless::pressKey(VK_RETURN);
    tqheadless::pump();
    EXPECT_EQ(owner.count(TLM_VALUECHANGED), 0);
    tqheadless::clickAt(cellPoint(rows[1], 1));
    ASSERT_NE(list.GetEditCtrl(), nullptr);
    tqheadless::typeText(L"25");
    tqheadless::pressKey(VK_RETURN);
    tqheadless::pump();
    ASSERT_EQ(owner.count(TLM_VALUECHANGED), 1);
    for (const auto& m : owner.messages)
        if (m.id == TLM_VALUECHANGED) EXPECT_EQ(m.value, L"25");
    EXPECT_EQ(list.GetItemText(rows[1], 1), CString(L"25"));
}

// A list cell reports the index of the choice as text, so the owner receives "0" while the cell
// shows "A". An owner that expects the text itself would store the wrong thing.
TEST_F(TreeList, AListCellPreselectsAndSendsTheIndex) {
    list.SetColumnType(2, TLCT_LIST);
    owner.choices = {L"A", L"B", L"1"};
    tqheadless::clickAt(cellPoint(rows[0], 2));
    CTqUiTreeListCtrlComboEx* combo = list.GetComboCtrl();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetCount(), 2);
    EXPECT_EQ(combo->GetCurSel(), 1);
    // A click on the first choice of the open list.
    HWND dropped = afx::comboDropList(combo->GetSafeHwnd());
    ASSERT_NE(dropped, nullptr);
    RECT box;
    ::GetWindowRect(dropped, &box);
    // Half an item's height below the top of the box lands in the middle of the first entry.
    tqheadless::clickAt(POINT{box.left + 5, box.top + combo->GetItemHeight(0) / 2});
    // The choice is saved when the editor's focus goes elsewhere.
    list.GetTreeCtrl().SetFocus();
    tqheadless::pump();
    ASSERT_EQ(owner.count(TLM_VALUECHANGED), 1);
    for (const auto& m : owner.messages)
        if (m.id == TLM_VALUECHANGED) EXPECT_EQ(m.value, L"0");
    EXPECT_EQ(list.GetItemText(rows[0], 2), CString(L"A"));
}

TEST_F(TreeList, AYesNoClickSendsTheToggleAndLeavesTheCell) {
    list.SetColumnType(3, TLCT_YESNO);
    // The toggle needs images. Once they are set back to -1 below, a click on another row sends
    // nothing and the count stays at 1.
    list.setTrueFalseImages(0, 1, 3);
    tqheadless::clickAt(cellPoint(rows[1], 3));
    ASSERT_EQ(owner.count(TLM_VALUECHANGED), 1);
    for (const auto& m : owner.messages)
        if (m.id == TLM_VALUECHANGED) {
            EXPECT_EQ(m.value, L"0");
            EXPECT_EQ(m.item, rows[1]);
            EXPECT_EQ(m.column, 3);
        }
    // The control only proposes the new value "0"; the cell keeps "1" until the owner writes it
    // with SetItemText.
    EXPECT_EQ(list.GetItemText(rows[1], 3), CString(L"1"));
    list.setTrueFalseImages(-1, -1, 3);
    tqheadless::clickAt(cellPoint(rows[2], 3));
    EXPECT_EQ(owner.count(TLM_VALUECHANGED), 1);
}

TEST_F(TreeList, KeysSelectDeleteAndLeaveSidewaysAlone) {
    tqheadless::clickAt(cellPoint(rows[1], 0));
    // The click sends messages of its own, so the record is cleared to count only what the keys
    // cause.
    owner.messages.clear();
    list.GetTreeCtrl().SetFocus();
    tqheadless::pressKey(VK_DOWN);
    EXPECT_EQ(owner.count(TLM_SELCHANGED), 1);
    EXPECT_EQ(list.GetTreeCtrl().GetSelectedItem(), rows[2]);
    tqheadless::pressKey(VK_RIGHT);
    tqheadless::pressKey(VK_LEFT);
    EXPECT_EQ(owner.count(TLM_SELCHANGED), 1);
    EXPECT_EQ(list.GetTreeCtrl().GetSelectedItem(), rows[2]);
    tqheadless::pressKey(VK_DELETE);
    ASSERT_EQ(owner.count(TLM_DELETEKEY), 1);
    EXPECT_EQ(owner.messages.back().item, rows[2]);
}

TEST_F(TreeList, MultiSelectWithCtrlAndShift) {
    CTqUiTreeChildCtrl& tree = list.GetTreeCtrl();
    tree.SetRowMultiSelect(1);
    tqheadless::clickAt(cellPoint(rows[3], 0));
    EXPECT_TRUE(tree.IsItemSelected(rows[3]));
    EXPECT_EQ(tree.GetAnchorItem(), rows[3]);
    // Shift+click above the anchor selects from it upwards.
    clickWith(rows[1], 0, VK_SHIFT);
    ZcArray<HTREEITEM> items;
    tree.GetSelectedItemsArray(items);
    // The items come in the order of selection from the anchor, here 3, 2, 1, and not from top to
    // bottom. The anchor stays on row 3.
    ASSERT_EQ(items.length(), 3);
    EXPECT_EQ(items[0], rows[3]);
    EXPECT_EQ(items[1], rows[2]);
    EXPECT_EQ(items[2], rows[1]);
    EXPECT_EQ(tree.GetAnchorItem(), rows[3]);
    // Ctrl+click on a selected row keeps it; on another adds it.
    clickWith(rows[2], 0, VK_CONTROL);
    EXPECT_TRUE(tree.IsItemSelected(rows[2]));
    clickWith(rows[0], 0, VK_CONTROL);
    items.setLogicalLength(0);
    tree.GetSelectedItemsArray(items);
    EXPECT_EQ(items.length(), 4);
    EXPECT_TRUE(tree.IsItemSelected(rows[0]));
    // Delete names the last selected row.
    owner.messages.clear();
    tree.SetFocus();
    tqheadless::pressKey(VK_DELETE);
    ASSERT_EQ(owner.count(TLM_DELETEKEY), 1);
    EXPECT_EQ(owner.messages.back().item, rows[0]);
}

}  // namespace
