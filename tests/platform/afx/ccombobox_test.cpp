// Combo boxes and list boxes: items and data, the drop-down popup, keys and
// clicks with their notifications in order, owner drawing, and indexes out of
// range that change nothing.
#include <gtest/gtest.h>

#include "fontpixels.h"

#include "afx/ccombobox.h"
#include "afx/cframewnd.h"
#include "afx/clistbox.h"
#include "windowtesting.h"

namespace {

// Stands in as the parent window and stores the notifications, measure requests and draw requests
// its child controls send, in order of arrival. Tests create a control under it, act on the
// control and then compare the stored sequences.
class Recorder : public CWnd {
public:
    std::vector<std::pair<UINT, UINT>> commands;  // (id, code)
    std::vector<MEASUREITEMSTRUCT> measured;
    std::vector<DRAWITEMSTRUCT> drawn;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // The low word of wParam is the control's id and the high word is the notification code,
        // so the message is stored as one pair before the normal routing goes on.
        commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
    // Filters by control id and keeps the arrival order, so the result can be compared with a
    // whole expected sequence.
    std::vector<UINT> codes(UINT id) const {
        std::vector<UINT> out;
        for (const auto& [i, c] : commands)
            if (i == id) out.push_back(c);
        return out;
    }
    void OnMeasureItem(int, LPMEASUREITEMSTRUCT mis) {
        // Copied before the height is written, so the stored structure holds what the control
        // proposed and not the 22 given in reply.
        measured.push_back(*mis);
        mis->itemHeight = 22;
    }
    // The structure is copied because the pointer belongs to the sender. Its rectangle, state and
    // item data can then be checked after the paint has ended.
    void OnDrawItem(int, LPDRAWITEMSTRUCT dis) { drawn.push_back(*dis); }
    DECLARE_MESSAGE_MAP()
};

// The two owner-draw handlers are not overrides. They are reached through these map entries, while
// OnCommand is reached as a virtual method.
BEGIN_MESSAGE_MAP(Recorder, CWnd)
ON_WM_MEASUREITEM()
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

class ComboTest : public afxtest::WindowTest {
protected:
    // Controls are locals of the test bodies, so they are destroyed before TearDown destroys this
    // window.
    Recorder parent;
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"p", WS_POPUP | WS_VISIBLE, 100,
                                    100, 300, 200, nullptr, nullptr));
    }
    void TearDown() override {
        parent.DestroyWindow();
        WindowTest::TearDown();
    }
};

TEST_F(ComboTest, ItemsDataAndRangeChecks) {
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT,
                             CRect(10, 10, 110, 30), &parent, 5));
    // The result is the position at that moment. Gamma enters at 0, moves to 1 when alpha arrives
    // and to 2 when Beta goes between them, which is why the data set below at index 2 is Gamma's.
    EXPECT_EQ(combo.AddString(L"Gamma"), 0);
    EXPECT_EQ(combo.AddString(L"alpha"), 0);  // sorted without regard to case
    EXPECT_EQ(combo.AddString(L"Beta"), 1);
    EXPECT_EQ(combo.SetItemData(2, 77), TRUE);
    EXPECT_EQ(combo.GetItemData(2), 77u);
    // A start of -1 searches from the first item. The exact search needs the whole text and the
    // plain one a prefix, and both ignore case.
    EXPECT_EQ(combo.FindStringExact(-1, L"BETA"), 1);
    EXPECT_EQ(combo.FindString(-1, L"ga"), 2);
    EXPECT_EQ(combo.SetCurSel(1), 1);
    CString text;
    combo.GetWindowText(text);
    EXPECT_EQ(text, CString(L"Beta"));
    // Out of range: failure, nothing changes.
    EXPECT_EQ(combo.SetCurSel(3), CB_ERR);
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(combo.SetItemData(9, 1), CB_ERR);
    EXPECT_EQ(combo.DeleteString(3), CB_ERR);
    EXPECT_EQ(combo.GetLBText(-2, text), CB_ERR);
    EXPECT_EQ(combo.InsertString(7, L"x"), CB_ERR);
    EXPECT_EQ(combo.GetCount(), 3);
    // Returns the number of items left. Removing alpha moves the selected Beta from index 1 to 0.
    EXPECT_EQ(combo.DeleteString(0), 2);
    EXPECT_EQ(combo.GetCurSel(), 0);       // follows its item
    EXPECT_TRUE(parent.commands.empty());  // programmatic changes do not notify
    // Dropped width never narrower than the box.
    EXPECT_EQ(combo.SetDroppedWidth(40), 100);
    EXPECT_EQ(combo.SetDroppedWidth(250), 250);
}

TEST_F(ComboTest, ClickingAnItemInTheDropDownNotifiesInOrder) {
    CComboBox combo;
    ASSERT_TRUE(
        combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 110, 30), &parent, 5));
    // Without CBS_SORT the items keep the order they are added in, so "Three" is at index 2.
    for (LPCWSTR s : {L"One", L"Two", L"Three"}) combo.AddString(s);
    combo.SetDroppedWidth(180);
    clickOn(combo);
    ASSERT_TRUE(combo.GetDroppedState());
    // Fetched while the list is open, because the click destroys that window and the old handle is
    // needed to check that it is gone.
    const HWND drop = afx::comboDropList(combo);
    ASSERT_NE(drop, nullptr);
    RECT r;
    GetWindowRect(drop, &r);
    EXPECT_EQ(r.right - r.left, 180);
    RECT box;
    combo.GetWindowRect(&box);
    EXPECT_EQ(box.bottom - box.top, afx::kListItemHeight + 6);  // one item high when closed
    EXPECT_EQ(r.top, box.bottom);                               // the list drops below the box
    // A screen point two whole rows below the top of the list and 5 pixels into the next, which is
    // the row of index 2.
    const POINT third{r.left + 20, r.top + 2 * afx::kListItemHeight + 5};
    afx::injectMouse(WM_LBUTTONDOWN, third);
    afx::injectMouse(WM_LBUTTONUP, third);
    afx::pumpMessages();
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_FALSE(IsWindow(drop));
    EXPECT_EQ(combo.GetCurSel(), 2);
    // The click on the closed box gives the focus and the drop-down. The click on the row then
    // accepts the choice, closes the list and reports the change last.
    const std::vector<UINT> expected{CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP,
                                     CBN_SELCHANGE};
    EXPECT_EQ(parent.codes(5), expected);
}

TEST_F(ComboTest, KeysEscapeAndFocusLoss) {
    CComboBox combo;
    ASSERT_TRUE(
        combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 110, 30), &parent, 5));
    for (LPCWSTR s : {L"One", L"Two", L"Three"}) combo.AddString(s);
    combo.SetCurSel(0);
    combo.SetFocus();
    // Drops the CBN_SETFOCUS that SetFocus caused, so the next comparison starts from an empty
    // record.
    parent.commands.clear();
    // With the list closed an arrow key selects at once, so acceptance and change arrive with no
    // drop-down or close-up around them.
    key(VK_DOWN);
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(parent.codes(5), (std::vector<UINT>{CBN_SELENDOK, CBN_SELCHANGE}));
    parent.commands.clear();
    key(VK_F4);
    EXPECT_TRUE(combo.GetDroppedState());
    // Moving through the open list is provisional. It adds no code to the expected sequence below,
    // and Escape undoes it.
    key(VK_DOWN);
    key(VK_ESCAPE);  // back to the selection it had when it dropped
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_EQ(parent.codes(5), (std::vector<UINT>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
    parent.commands.clear();
    combo.ShowDropDown();
    ::SetFocus(parent);
    EXPECT_FALSE(combo.GetDroppedState());
    // Losing the focus cancels and closes the open list first, and CBN_KILLFOCUS comes after that.
    EXPECT_EQ(parent.codes(5),
              (std::vector<UINT>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP, CBN_KILLFOCUS}));
}

TEST_F(ComboTest, EditFieldTypingNotifiesEditChangeWithinTheLimit) {
    CComboBox combo;
    ASSERT_TRUE(
        combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(10, 10, 110, 30), &parent, 6));
    combo.LimitText(3);
    combo.SetFocus();
    parent.commands.clear();
    type(L"abcd");
    CString text;
    combo.GetWindowText(text);
    EXPECT_EQ(text, CString(L"abc"));
    const auto codes = parent.codes(6);
    // Three of the four typed characters fit the limit. The refused "d" changes nothing and so
    // sends no CBN_EDITCHANGE.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), CBN_EDITCHANGE), 3);
    // The update notice comes before the change notice for the same character.
    EXPECT_EQ(codes[0], CBN_EDITUPDATE);
}

TEST_F(ComboTest, OwnerDrawnComboIsMeasuredAndDrawn) {
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED,
                             CRect(10, 10, 110, 30), &parent, 8));
    // The height is asked for during Create, before there is any item, and the parent's answer of
    // 22 becomes the item height.
    ASSERT_EQ(parent.measured.size(), 1u);
    EXPECT_EQ(parent.measured[0].CtlType, ODT_COMBOBOX);
    EXPECT_EQ(combo.GetItemHeight(0), 22);
    // The number is passed where a string pointer is expected. The combo has no CBS_HASSTRINGS, so
    // it must store the value and not read it as an address.
    combo.AddString(reinterpret_cast<LPCTSTR>(static_cast<UINT_PTR>(0x1234)));
    EXPECT_EQ(combo.GetItemData(0), 0x1234u);  // without strings the item is its data
    combo.SetCurSel(0);
    SendMessageW(combo, WM_PAINT, 0, 0);
    ASSERT_EQ(parent.drawn.size(), 1u);
    EXPECT_EQ(parent.drawn[0].itemData, 0x1234u);
    // This flag tells the owner that the closed box's selection field is being drawn and not a row
    // of the list.
    EXPECT_EQ(parent.drawn[0].itemState & ODS_COMBOBOXEDIT, ODS_COMBOBOXEDIT);
}

TEST_F(ComboTest, ExtendedComboKeepsImagesAndIndent) {
    CComboBoxEx combo;
    ASSERT_TRUE(
        combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 110, 30), &parent, 9));
    wchar_t text[] = L"Layer";
    // In field order the last values are image 3, selected image 0, overlay 0, indent 2 and item
    // data 55.
    COMBOBOXEXITEM item{
        CBEIF_TEXT | CBEIF_IMAGE | CBEIF_INDENT | CBEIF_LPARAM, 0, text, 0, 3, 0, 0, 2, 55};
    EXPECT_EQ(combo.InsertItem(&item), 0);
    // With one item present, position 5 lies past the end and the insertion is refused.
    item.iItem = 5;
    EXPECT_EQ(combo.InsertItem(&item), -1);
    // Room for two characters and the terminator.
    wchar_t out[3];
    COMBOBOXEXITEM got{
        CBEIF_TEXT | CBEIF_IMAGE | CBEIF_INDENT | CBEIF_LPARAM, 0, out, 3, 0, 0, 0, 0, 0};
    ASSERT_TRUE(combo.GetItem(&got));
    EXPECT_STREQ(out, L"La");  // cut to the buffer
    EXPECT_EQ(got.iImage, 3);
    EXPECT_EQ(got.iIndent, 2);
    EXPECT_EQ(got.lParam, 55);
    got.iItem = 1;
    EXPECT_FALSE(combo.GetItem(&got));
}

TEST_F(ComboTest, ListBoxSelectsWithClicksAndKeys) {
    CListBox list;
    ASSERT_TRUE(
        list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(10, 40, 110, 120), &parent, 11));
    for (LPCWSTR s : {L"a", L"b", L"c", L"d", L"e", L"f", L"g"}) list.AddString(s);
    // Parent client coordinates: the list starts at y 40, and one row plus 4 pixels falls in the
    // row of index 1.
    POINT p{20, 40 + afx::kListItemHeight + 4};
    ClientToScreen(parent, &p);
    afx::injectMouse(WM_LBUTTONDOWN, p);
    afx::injectMouse(WM_LBUTTONUP, p);
    afx::pumpMessages();
    EXPECT_EQ(list.GetCurSel(), 1);
    // The click has also given the list the focus, so the key reaches it without a SetFocus call.
    key(VK_END);
    EXPECT_EQ(list.GetCurSel(), 6);
    EXPECT_EQ(list.GetTopIndex(), 2);  // five rows show; the last is made visible
    const auto codes = parent.codes(11);
    // One change comes from the click and one from the End key.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), LBN_SELCHANGE), 2);
    EXPECT_EQ(list.SetCurSel(7), LB_ERR);
    EXPECT_EQ(list.GetCurSel(), 6);
    RECT r;
    EXPECT_EQ(list.GetItemRect(3, &r), 0);
    // The first visible item is 2, so item 3 is the second row and starts one item height down.
    EXPECT_EQ(r.top, afx::kListItemHeight);
    BOOL outside = FALSE;
    // The point lies in the first visible row, so the answer is the top index 2 and not 0.
    EXPECT_EQ(list.ItemFromPoint(CPoint(5, 5), outside), 2u);
    EXPECT_FALSE(outside);
}

TEST_F(ComboTest, OwnerDrawnListBoxIsMeasuredAndDrawnRowByRow) {
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED, CRect(10, 40, 110, 120),
                            &parent, 13));
    ASSERT_EQ(parent.measured.size(), 1u);
    EXPECT_EQ(parent.measured[0].CtlType, ODT_LISTBOX);
    EXPECT_EQ(list.GetItemHeight(0), 22);
    for (UINT_PTR data : {11u, 12u, 13u, 14u, 15u}) list.AddString(reinterpret_cast<LPCTSTR>(data));
    list.SetCurSel(1);
    SendMessageW(list, WM_PAINT, 0, 0);
    // 80 pixels hold four rows of 22.
    ASSERT_EQ(parent.drawn.size(), 4u);
    EXPECT_EQ(parent.drawn[1].itemData, 12u);
    EXPECT_EQ(parent.drawn[1].itemState & ODS_SELECTED, ODS_SELECTED);
    EXPECT_EQ(parent.drawn[0].itemState & ODS_SELECTED, 0u);
    // The fourth row covers 66 to 88, beyond the list's 80 pixels, and is drawn because part of it
    // shows. The fifth would start at 88 and is left out.
    EXPECT_EQ(parent.drawn[3].rcItem.top, 3 * 22);
    EXPECT_EQ(parent.drawn[3].rcItem.right, 100);
}

TEST_F(ComboTest, MultipleSelectionListBox) {
    CListBox list;
    ASSERT_TRUE(
        list.Create(WS_CHILD | WS_VISIBLE | LBS_MULTIPLESEL, CRect(10, 40, 110, 120), &parent, 12));
    for (LPCWSTR s : {L"a", L"b", L"c"}) list.AddString(s);
    list.SetSel(0);
    list.SetSel(2);
    // The list fills in the indexes of the selected items in ascending order, here 0 and 2, and
    // returns how many it wrote.
    int items[3] = {-1, -1, -1};
    EXPECT_EQ(list.GetSelCount(), 2);
    EXPECT_EQ(list.GetSelItems(3, items), 2);
    EXPECT_EQ(items[1], 2);
    EXPECT_EQ(list.SetSel(5), LB_ERR);
    EXPECT_EQ(list.SetCurSel(1), LB_ERR);  // not for multiple selection
}

TEST(ComboBox, ItemsSelectionAndDroppedWidthByMessage) {
    // Not deleted here: an MFC frame window deletes itself when its window is destroyed, so the
    // pointer must not be used after DestroyWindow.
    auto* parent = new CFrameWnd();
    ASSERT_TRUE(parent->Create(nullptr, L"P"));
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD, CRect(0, 0, 80, 120), parent, 7));
    EXPECT_EQ(combo.AddString(L"Оси"), 0);
    EXPECT_EQ(combo.AddString(L"Горизонтали"), 1);
    EXPECT_EQ(combo.GetCount(), 2);
    CString text;
    // The result is the length of the text in characters, 11 here.
    EXPECT_EQ(combo.GetLBText(1, text), 11);
    EXPECT_EQ(text, CString(L"Горизонтали"));
    // A failed read empties the string, so the text from the previous call does not linger.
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
    // "abcd": 1255 + 1300 + 1126 + 1300 units of the dialog font.
    EXPECT_EQ(afx::fixedTextWidth(L"abcd"), afxtest::fontPixels(4981));
    EXPECT_EQ(afx::fixedAverageCharWidth(), 6);
    parent->DestroyWindow();
}

}  // namespace
