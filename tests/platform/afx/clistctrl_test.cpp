// Report lists with their header: columns, items and sub-items, states with
// their notifications, sorting, hit tests, scrolling, owner-drawn rows as the
// device context recorded them, and header tracking and reordering.
#include <gtest/gtest.h>

#include "fontpixels.h"

#include "windowtesting.h"

namespace {

// One notification flattened to plain values, because the structure behind lParam is valid only
// during the call. Fields that a notification does not carry keep the defaults set in OnNotify: -1
// for item, sub and width, 0 for the states.
struct Notice {
    UINT code;
    int item;
    // The sub-item or column for list notifications; for header ones the new order position, when
    // the header item carries it.
    int sub;
    UINT newState;
    UINT oldState;
    int width;  // header notifications: the item's width when carried
};

// Parent window that records what the list and its header send. Custom draw goes to drawStages and
// is answered here; the other codes go to notices and then on to the base class, including those
// of which just the code is kept.
class ListParent : public CWnd {
public:
    std::vector<Notice> notices;
    std::vector<DWORD> drawStages;
    // The reply to CDDS_PREPAINT. Without CDRF_NOTIFYITEMDRAW in it the control would not send the
    // item stages.
    LRESULT customAnswer = CDRF_NOTIFYITEMDRAW;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
        const auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        Notice n{hdr->code, -1, -1, 0, 0, -1};
        if (hdr->code == LVN_ITEMCHANGED || hdr->code == LVN_COLUMNCLICK || hdr->code == NM_CLICK ||
            hdr->code == NM_DBLCLK) {
            const auto* nm = reinterpret_cast<const NMLISTVIEW*>(lParam);
            n.item = nm->iItem;
            n.sub = nm->iSubItem;
            n.newState = nm->uNewState;
            n.oldState = nm->uOldState;
        } else if (hdr->code == HDN_ENDTRACKW || hdr->code == HDN_BEGINTRACKW ||
                   hdr->code == HDN_ITEMCHANGEDW || hdr->code == HDN_ENDDRAG) {
            const auto* nm = reinterpret_cast<const NMHEADERW*>(lParam);
            n.item = nm->iItem;
            // pitem may be null, and its fields mean something only when the mask names them, so a
            // missing width or order stays -1.
            if (nm->pitem && (nm->pitem->mask & HDI_WIDTH)) n.width = nm->pitem->cxy;
            if (nm->pitem && (nm->pitem->mask & HDI_ORDER)) n.sub = nm->pitem->iOrder;
        } else if (hdr->code == NM_CUSTOMDRAW) {
            auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
            drawStages.push_back(cd->nmcd.dwDrawStage);
            if (cd->nmcd.dwDrawStage == CDDS_PREPAINT)
                *pResult = customAnswer;
            else if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
                // The colour has to be set before the row's text is drawn; the answer below then
                // asks for a further call once the row is painted.
                cd->clrText = RGB(200, 0, 0);
                *pResult = CDRF_NOTIFYPOSTPAINT;
            }
            // TRUE makes *pResult the reply to the control, so the base class is skipped and
            // notices holds no custom draw entries.
            return TRUE;
        }
        notices.push_back(n);
        return CWnd::OnNotify(wParam, lParam, pResult);
    }
    // Picks the notices with one code, in order of arrival. They are copies, so a result stays
    // usable after notices is cleared.
    std::vector<Notice> of(UINT code) const {
        std::vector<Notice> out;
        for (const Notice& n : notices)
            if (n.code == code) out.push_back(n);
        return out;
    }
};

// Fixture with a visible popup as the parent. The list is not created until a test calls makeList,
// so tests can also work with lists of their own.
class ListTest : public afxtest::WindowTest {
protected:
    ListParent parent;
    CListCtrl list;
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"p", WS_POPUP | WS_VISIBLE, 100,
                                    100, 400, 300, nullptr, nullptr));
    }
    // Builds a 300 by 120 report list with columns starting at x = 0, 100 and 180 and four
    // unsorted rows. Row i gets (4 - i) * 100 as its second text and 10 + i as its data, so row 2
    // is "Charlie" with 200 and 12. The tests rely on these numbers.
    void makeList(DWORD style = 0) {
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | style, CRect(10, 10, 310, 130),
                                &parent, 20));
        list.InsertColumn(0, L"Name", LVCFMT_LEFT, 100);
        list.InsertColumn(1, L"Station", LVCFMT_RIGHT, 80);
        list.InsertColumn(2, L"Note", LVCFMT_LEFT, 60);
        const wchar_t* names[] = {L"Delta", L"Alpha", L"Charlie", L"Bravo"};
        for (int i = 0; i < 4; ++i) {
            list.InsertItem(i, names[i]);
            list.SetItemText(i, 1, std::to_wstring((4 - i) * 100).c_str());
            list.SetItemData(i, static_cast<DWORD_PTR>(10 + i));
        }
    }
    POINT screenOfList(int x, int y) {
        POINT p{x, y};
        ClientToScreen(list, &p);
        return p;
    }
    // Takes client coordinates of the list and injects a press and a release at the matching
    // screen point. It pumps messages before returning, so the caller can check the notifications
    // at once. A message other than WM_LBUTTONDOWN is released as the right button.
    void clickList(int x, int y, UINT message = WM_LBUTTONDOWN) {
        const POINT p = screenOfList(x, y);
        afx::injectMouse(message, p);
        afx::injectMouse(message == WM_LBUTTONDOWN ? WM_LBUTTONUP : WM_RBUTTONUP, p);
        afx::pumpMessages();
    }
    // The child goes before its parent, and the base fixture is torn down last, the reverse of the
    // setup.
    void TearDown() override {
        list.DestroyWindow();
        parent.DestroyWindow();
        WindowTest::TearDown();
    }
};

TEST_F(ListTest, ColumnsItemsSubItemsAndData) {
    makeList();
    EXPECT_EQ(list.GetItemCount(), 4);
    EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 3);
    EXPECT_EQ(list.GetItemText(2, 0), CString(L"Charlie"));
    EXPECT_EQ(list.GetItemText(2, 1), CString(L"200"));
    EXPECT_EQ(list.GetItemData(3), 13u);
    EXPECT_EQ(list.GetColumnWidth(1), 80);
    LVCOLUMN col{};
    col.mask = LVCF_FMT | LVCF_WIDTH;
    ASSERT_TRUE(list.GetColumn(1, &col));
    EXPECT_EQ(col.fmt, LVCFMT_RIGHT);
    // Out of range: failure and nothing changes.
    EXPECT_FALSE(list.SetItemText(4, 0, L"x"));
    EXPECT_FALSE(list.SetItemText(0, 3, L"x"));
    EXPECT_FALSE(list.SetItemData(-1, 1));
    EXPECT_FALSE(list.DeleteItem(4));
    EXPECT_FALSE(list.SetColumnWidth(3, 10));
    EXPECT_FALSE(list.GetColumn(5, &col));
    // The text getter has no failure result, so a missing row reads as an empty string.
    EXPECT_EQ(list.GetItemText(9, 0), CString(L""));
    EXPECT_EQ(list.GetItemCount(), 4);
    LVITEM bad{};
    bad.mask = LVIF_TEXT;
    bad.iItem = -1;
    EXPECT_EQ(list.InsertItem(&bad), -1);
    // The rows below move up by one, so "Alpha" goes from index 1 to 0.
    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(list.GetItemText(0, 0), CString(L"Alpha"));
}

TEST_F(ListTest, ClicksAndKeysChangeStatesWithNotifications) {
    makeList();
    // Rows start below the 20-pixel header, 17 pixels each.
    clickList(150, 20 + 17 * 2 + 5);
    // y = 20 + 34 + 5 = 59 lies in row 2, which spans 54 to 71, and x = 150 lies in the second
    // column, 100 to 180.
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
    const auto changed = parent.of(LVN_ITEMCHANGED);
    // Selection and focus arrive as a single change with both bits set, not as two notifications.
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].item, 2);
    EXPECT_EQ(changed[0].newState, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(changed[0].oldState, 0u);
    const auto clicks = parent.of(NM_CLICK);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].sub, 1);  // the "Station" column
    parent.notices.clear();
    // The click left the focus on row 2, and the key moves on from there.
    key(VK_DOWN);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 3);
    const auto moved = parent.of(LVN_ITEMCHANGED);
    ASSERT_EQ(moved.size(), 2u);  // the old row loses, the new gains
    EXPECT_EQ(moved[0].item, 2);
    EXPECT_EQ(moved[0].newState, 0u);
    EXPECT_EQ(moved[1].item, 3);
    EXPECT_EQ(list.GetSelectedCount(), 1u);
    // Programmatic state changes notify too; an index out of range does not.
    parent.notices.clear();
    EXPECT_FALSE(list.SetItemState(7, LVIS_SELECTED, LVIS_SELECTED));
    EXPECT_TRUE(parent.notices.empty());
}

TEST_F(ListTest, NoNotificationsWithoutAParent) {
    // A popup with no parent has nobody to notify. The state must still change, and the fixture's
    // own parent window must not hear of it.
    CListCtrl orphan;
    ASSERT_TRUE(orphan.CreateEx(0, L"SysListView32", L"", WS_POPUP | LVS_REPORT, 0, 0, 100, 100,
                                nullptr, nullptr));
    orphan.InsertColumn(0, L"A", LVCFMT_LEFT, 50);
    orphan.InsertItem(0, L"x");
    EXPECT_TRUE(orphan.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED));
    EXPECT_EQ(orphan.GetItemState(0, LVIS_SELECTED), LVIS_SELECTED);
    EXPECT_TRUE(parent.notices.empty());
}

// Compares the item data that SortItems passes in; the third argument is the one given to
// SortItems, nonzero for descending order. A plain difference is enough for values from 10 to 13:
// with descending set, comparing 10 and 13 gives 3, so 13 comes first.
int byData(LPARAM a, LPARAM b, LPARAM descending) {
    return descending ? static_cast<int>(b - a) : static_cast<int>(a - b);
}

// The list that byText reads from; it has to be set before the sort starts.
CListCtrl* gSorted = nullptr;
// SortItemsEx passes row indices where SortItems passes item data, which is why both arguments can
// be used to look up a text.
int byText(LPARAM a, LPARAM b, LPARAM) {
    return gSorted->GetItemText(static_cast<int>(a), 0)
        .Compare(gSorted->GetItemText(static_cast<int>(b), 0));
}

TEST_F(ListTest, SortCallbacksOrderTheList) {
    makeList();
    ASSERT_TRUE(list.SortItems(&byData, 1));
    // Rows were given 10 to 13 in order, so the descending sort puts the last one, "Bravo", on
    // top.
    EXPECT_EQ(list.GetItemData(0), 13u);
    EXPECT_EQ(list.GetItemText(0, 0), CString(L"Bravo"));
    gSorted = &list;
    ASSERT_TRUE(list.SortItemsEx(&byText, 0));
    const wchar_t* expected[] = {L"Alpha", L"Bravo", L"Charlie", L"Delta"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(list.GetItemText(i, 0), CString(expected[i]));
    // "Alpha" was row 1 when the list was filled, which gave it (4 - 1) * 100.
    EXPECT_EQ(list.GetItemText(0, 1), CString(L"300"));  // sub-items travel with their row
}

TEST_F(ListTest, SubItemHitTestRectanglesScrollingAndEnsureVisible) {
    makeList();
    for (int i = 4; i < 20; ++i) list.InsertItem(i, L"more");
    LVHITTESTINFO info{};
    // x = 190 lies in the third column, 180 to 240, and y = 40 is 3 pixels into row 1, which spans
    // 37 to 54.
    info.pt = {190, 20 + 17 + 3};
    EXPECT_EQ(list.SubItemHitTest(&info), 1);
    EXPECT_EQ(info.iSubItem, 2);
    EXPECT_EQ(info.flags, LVHT_ONITEMLABEL);
    // Beyond the right edge of the last column at 240 and of the 300-pixel list itself.
    info.pt = {350, 30};
    EXPECT_EQ(list.SubItemHitTest(&info), -1);
    CRect sub;
    ASSERT_TRUE(list.GetSubItemRect(1, 1, LVIR_BOUNDS, sub));
    EXPECT_EQ(sub, CRect(100, 37, 180, 54));
    // Only whole rows count: the 100 pixels below the header hold 5 of them, with 15 pixels left
    // over.
    EXPECT_EQ(list.GetCountPerPage(), (120 - 20) / 17);
    ASSERT_TRUE(list.EnsureVisible(15, FALSE));
    // Scrolling down stops as soon as row 15 is the last of the five whole rows, which puts row 11
    // on top.
    EXPECT_EQ(list.GetTopIndex(), 15 - 5 + 1);
    EXPECT_FALSE(list.EnsureVisible(20, FALSE));
    // Scroll takes pixels. Going up by far more than the list has scrolled stops at the first row.
    list.Scroll(CSize(0, -17 * 100));
    EXPECT_EQ(list.GetTopIndex(), 0);
    list.Scroll(CSize(0, 17 * 3));
    EXPECT_EQ(list.GetTopIndex(), 3);
    RECT row;
    ASSERT_TRUE(list.GetItemRect(3, &row, LVIR_BOUNDS));
    // With three rows scrolled off, row 3 sits directly below the header.
    EXPECT_EQ(row.top, 20);
}

// A list whose rows its owner draws.
class SwatchList : public CListCtrl {
public:
    // Fills the row first and then writes two cells over it. The colours depend on the selection,
    // and the test below uses them to find these operations in the log.
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        CDC* dc = CDC::FromHandle(dis->hDC);
        const bool selected = (dis->itemState & ODS_SELECTED) != 0;
        dc->FillSolidRect(&dis->rcItem, selected ? RGB(0, 0, 128) : RGB(255, 255, 255));
        dc->SetTextColor(selected ? RGB(255, 255, 255) : RGB(0, 0, 0));
        for (int c = 0; c < 2; ++c) {
            CRect cell;
            GetSubItemRect(static_cast<int>(dis->itemID), c, LVIR_BOUNDS, cell);
            // For sub-item 0 LVIR_BOUNDS covers the whole row, so the cell is cut back to its own
            // column. Otherwise the name would have room to run on and would not be shortened.
            if (c == 0) cell.right = cell.left + GetColumnWidth(0);
            dc->DrawText(GetItemText(static_cast<int>(dis->itemID), c), &cell,
                         DT_SINGLELINE | DT_END_ELLIPSIS);
        }
    }
};

TEST_F(ListTest, OwnerDrawnRowIsRecorded) {
    SwatchList owner;
    ASSERT_TRUE(owner.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED,
                             CRect(10, 10, 310, 130), &parent, 21));
    owner.InsertColumn(0, L"Name", LVCFMT_LEFT, 40);
    owner.InsertColumn(1, L"Station", LVCFMT_LEFT, 80);
    owner.InsertItem(0, L"Longitudinal");
    owner.SetItemText(0, 1, L"0+100");
    owner.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    CDC dc;
    afx::paintWindowTree(parent, dc);
    const afx::DcOp* fill = nullptr;
    std::vector<const afx::DcOp*> texts;
    for (const afx::DcOp& op : dc.log()) {
        // The colours of a selected row tell its fill and texts apart from whatever else the
        // window tree painted.
        if (op.kind == afx::DcOpKind::kFillSolidRect && op.color == RGB(0, 0, 128)) fill = &op;
        if (op.kind == afx::DcOpKind::kText && op.state.textColor == RGB(255, 255, 255))
            texts.push_back(&op);
    }
    ASSERT_NE(fill, nullptr);
    // The row in the parent: the list at (10, 10), the row below the header.
    EXPECT_EQ(fill->rect.left, 10);
    EXPECT_EQ(fill->rect.top, 10 + 20);
    // The row is as wide as its two columns, 40 + 80, and not as wide as the 300-pixel list.
    EXPECT_EQ(fill->rect.right, 10 + 120);
    EXPECT_EQ(fill->rect.bottom, 10 + 20 + 17);
    ASSERT_EQ(texts.size(), 2u);
    // 40 pixels: "Long..." takes 1141 + 1253 + 1298 + 1300 + 3 × 651 units, 38
    // pixels; one more letter (569) would take 41.
    ASSERT_EQ(afxtest::fontPixels(1141 + 1253 + 1298 + 1300 + 3 * 651), 38);
    ASSERT_EQ(afxtest::fontPixels(1141 + 1253 + 1298 + 1300 + 569 + 3 * 651), 41);
    EXPECT_EQ(texts[0]->text, L"Long...");
    EXPECT_EQ(texts[1]->text, L"0+100");
    // The second cell starts where the 40-pixel first column ends, inside a list placed at x = 10.
    EXPECT_EQ(texts[1]->points[0].x, 10 + 40);
    owner.DestroyWindow();
}

TEST_F(ListTest, CustomDrawStagesArriveInOrder) {
    makeList();
    // The added flag asks for the closing CDDS_POSTPAINT, which the last check on the stages
    // expects.
    parent.customAnswer = CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
    SendMessageW(list, WM_PAINT, 0, 0);
    // Four is the least that can be right: the opening and closing stages of the whole control,
    // with the pair for at least one row between them.
    ASSERT_GE(parent.drawStages.size(), 4u);
    EXPECT_EQ(parent.drawStages.front(), CDDS_PREPAINT);
    EXPECT_EQ(parent.drawStages[1], CDDS_ITEMPREPAINT);
    EXPECT_EQ(parent.drawStages[2], CDDS_ITEMPOSTPAINT);
    EXPECT_EQ(parent.drawStages.back(), CDDS_POSTPAINT);
    // The colour the owner set in the item stage is the text's.
    bool red = false;
    for (const afx::DcOp& op : afx::windowPaintLog(list))
        red |= op.kind == afx::DcOpKind::kText && op.state.textColor == RGB(200, 0, 0);
    EXPECT_TRUE(red);
}

TEST_F(ListTest, HeaderTrackingAndDragReordering) {
    makeList();
    // LVS_EX_HEADERDRAGDROP is what lets the second drag below reorder columns.
    list.SetExtendedStyle(LVS_EX_HEADERDRAGDROP | LVS_EX_FULLROWSELECT);
    CHeaderCtrl* header = list.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    // Drag the first divider (x = 100) 30 pixels right.
    POINT down{100, 10}, up{130, 10};
    // Points are worked out in the header's client coordinates, but the mouse is injected in
    // screen ones.
    ClientToScreen(*header, &down);
    ClientToScreen(*header, &up);
    afx::injectMouse(WM_LBUTTONDOWN, down);
    afx::injectMouse(WM_MOUSEMOVE, up);
    afx::injectMouse(WM_LBUTTONUP, up);
    afx::pumpMessages();
    const auto begin = parent.of(HDN_BEGINTRACKW);
    const auto end = parent.of(HDN_ENDTRACKW);
    ASSERT_EQ(begin.size(), 1u);
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0].item, 0);
    EXPECT_EQ(end[0].width, 130);
    EXPECT_EQ(list.GetColumnWidth(0), 130);
    // Drag "Note" (at 210..270) to the front.
    int order[3];
    ASSERT_TRUE(list.GetColumnOrderArray(order, 3));
    EXPECT_EQ(order[0], 0);
    // After the resize the columns start at 0, 130 and 210. So x = 240 is the middle of "Note",
    // away from the dividers, and x = 5 is in the left half of "Name", which puts the drop before
    // it.
    POINT grab{240, 10}, drop{5, 10};
    ClientToScreen(*header, &grab);
    ClientToScreen(*header, &drop);
    afx::injectMouse(WM_LBUTTONDOWN, grab);
    afx::injectMouse(WM_MOUSEMOVE, drop);
    afx::injectMouse(WM_LBUTTONUP, drop);
    afx::pumpMessages();
    ASSERT_TRUE(list.GetColumnOrderArray(order, 3));
    // The array lists column indices from left to right: "Note" is 2, "Name" is 0 and "Station" is
    // 1.
    EXPECT_EQ(order[0], 2);
    EXPECT_EQ(order[1], 0);
    EXPECT_EQ(order[2], 1);
    const auto dragged = parent.of(HDN_ENDDRAG);
    ASSERT_EQ(dragged.size(), 1u);
    EXPECT_EQ(dragged[0].sub, 0);  // the new position
    // The sub-item rectangles follow the order.
    CRect note;
    // Columns are still addressed by index after a move, so 2 means "Note" although it now stands
    // first.
    list.GetSubItemRect(0, 2, LVIR_BOUNDS, note);
    EXPECT_EQ(note.left, 0);
    // Column 0 appears twice and 2 is missing, so this is no valid order. The call after it fails
    // because a count of 2 does not match the three columns.
    int bad[3] = {0, 0, 1};
    EXPECT_FALSE(list.SetColumnOrderArray(3, bad));
    EXPECT_FALSE(list.GetColumnOrderArray(order, 2));
    // A plain header click is a column click.
    parent.notices.clear();
    // "Note" takes the first 60 pixels and "Name" the next 130, so x = 125 is the middle of
    // "Name", clear of the dividers where a press would start tracking.
    POINT column{60 + 65, 10};
    ClientToScreen(*header, &column);
    afx::injectMouse(WM_LBUTTONDOWN, column);
    afx::injectMouse(WM_LBUTTONUP, column);
    afx::pumpMessages();
    const auto columnClicks = parent.of(LVN_COLUMNCLICK);
    ASSERT_EQ(columnClicks.size(), 1u);
    // The notification gives the column's index, which is unaffected by its place on screen.
    EXPECT_EQ(columnClicks[0].sub, 0);  // "Name" is now second, at 60..190
}

}  // namespace
