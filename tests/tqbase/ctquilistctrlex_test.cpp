// The extended list: cells by data type as painted, disabled cells, the
// cursor cell in display order, sorting with the header arrow, the column
// layout in the registry, and in-place editing driven by clicks and keys.
#include "tqbase/ctquilistctrlex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "afx/afxwin.h"
#include "afx/cdc.h"
#include "tqbase/ctquidialog.h"
#include "tqbase/ctquilistctrleditex.h"
#include "headless/windowinput.h"
#include "zrx/ui/zcuicolordialog.h"
#include "tqbase/tqbssettingsregistry.h"

namespace {

// One notification as the owner received it. A column and row of -1 mark messages for which no
// cell is recorded.
struct Sent {
    UINT message;
    int column = -1, row = -1;
    std::wstring text;
};

// Stands in for the dialog that owns the list and logs its messages in order of arrival. For
// messages about a cell, WPARAM points to two ints, the column first and then the row. LPARAM
// points to the text or to the array to fill.
class Owner : public CWnd {
public:
    std::vector<Sent> sent;
    LRESULT listReply = 0;
    std::vector<std::wstring> listChoices;

    LRESULT OnData(WPARAM w, LPARAM l) {
        const int* cell = reinterpret_cast<const int*>(w);
        sent.push_back({TQUI_LVM_DATA_CHANGED, cell[0], cell[1],
                        reinterpret_cast<const CString*>(l)->GetString()});
        return 0;
    }
    LRESULT OnSelection(WPARAM, LPARAM) {
        return sent.push_back({TQUI_LVM_SELECTION_CHANGED, -1, -1, L""}), 0;
    }
    // The reply tells the list how to treat the choices: the tests below use 1 to get the chosen
    // index committed and 2 to get the chosen text. The last string added is not a choice but the
    // index to preselect, so {"Первый", "Второй", "1"} gives two entries with the second one
    // selected.
    LRESULT OnList(WPARAM w, LPARAM l) {
        const int* cell = reinterpret_cast<const int*>(w);
        sent.push_back({TQUI_LVM_GET_LIST, cell[0], cell[1], L""});
        auto* a = reinterpret_cast<CStringArray*>(l);
        for (const auto& c : listChoices) a->Add(c.c_str());
        return listReply;
    }
    LRESULT OnDelete(WPARAM, LPARAM) {
        return sent.push_back({TQUI_LVM_DELETE_KEY, -1, -1, L""}), 0;
    }
    LRESULT OnCustom(WPARAM w, LPARAM) {
        const int* cell = reinterpret_cast<const int*>(w);
        return sent.push_back({TQUI_LVM_CUSTOM_BUTTON, cell[0], cell[1], L""}), 0;
    }
    int count(UINT m) const {
        int n = 0;
        for (const auto& s : sent) n += s.message == m;
        return n;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Owner, CWnd)
ON_MESSAGE(TQUI_LVM_DATA_CHANGED, &Owner::OnData)
ON_MESSAGE(TQUI_LVM_SELECTION_CHANGED, &Owner::OnSelection)
ON_MESSAGE(TQUI_LVM_GET_LIST, &Owner::OnList)
ON_MESSAGE(TQUI_LVM_DELETE_KEY, &Owner::OnDelete)
ON_MESSAGE(TQUI_LVM_CUSTOM_BUTTON, &Owner::OnCustom)
END_MESSAGE_MAP()

class List : public CTqUiListCtrlEx {
public:
    std::vector<std::wstring> processed;
    // Here the row comes before the column, the reverse of the pair in the owner's messages. The
    // same edit is "1,0=new" here and column 0, row 1 there.
    void ProcessData(CString value, int item, int column) override {
        processed.push_back(std::to_wstring(item) + L"," + std::to_wstring(column) + L"=" +
                            value.GetString());
    }
};

// A plain comparison function has no object to work on, so it asks the class for the current list.
// It takes a and b as row numbers, and the third argument names the column whose texts are
// compared. A negative result puts a first.
int compareText(LPARAM a, LPARAM b, LPARAM column) {
    CTqUiListCtrlEx* list = CTqUiListCtrlEx::GetCurrentCtrl();
    return list->GetItemText(static_cast<int>(a), static_cast<int>(column))
        .Compare(list->GetItemText(static_cast<int>(b), static_cast<int>(column)));
}

// Gives every column a kind equal to its index, so a test picks the behaviour by the column
// number. By the tests below, 0 is text, 1 and 2 are lists filled by the owner, 3 is a check box,
// 4 a colour, 5 a custom button and 6 a user cell.
struct ListTest : ::testing::Test {
    tqheadless::ScopedWindowSystem windows;
    Owner owner;
    List list;
    void SetUp() override {
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP | WS_VISIBLE, 50,
                                   50, 600, 300, nullptr, nullptr));
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 580, 260), &owner, 1234));
        ASSERT_EQ(list.Init(1, 0, 0, 0), 1);
        const wchar_t* names[] = {L"Имя", L"Вид", L"Метка", L"Вкл", L"Цвет", L"Кнопка", L"Данные"};
        for (int c = 0; c < 7; ++c) {
            list.InsertColumn(c, names[c], LVCFMT_LEFT, 80);
            list.SetColumnParams(c, c, 1);
        }
        for (int r = 0; r < 4; ++r) {
            list.InsertItem(r, (L"row" + std::to_wstring(r)).c_str());
            list.SetItemData(r, static_cast<DWORD_PTR>(r));
        }
    }
    void TearDown() override {
        list.DestroyWindow();
        owner.DestroyWindow();
    }
    // The point is centred only vertically. Across, it stays 10 from the left edge, which keeps it
    // off the button at the right end of a custom cell.
    POINT cellCentre(int row, int column) {
        CRect r;
        list.GetSubItemRect(row, column, LVIR_LABEL, r);
        POINT p{r.left + 10, r.top + r.Height() / 2};
        ::ClientToScreen(list.m_hWnd, &p);
        return p;
    }
    void clickCell(int row, int column) { tqheadless::clickAt(cellCentre(row, column)); }
    // The redraw comes first so that the log reflects the list as it is now and not the last paint
    // before a change.
    afx::DcLog paint() {
        list.RedrawWindow();
        return afx::windowPaintLog(list.m_hWnd);
    }
};

TEST_F(ListTest, ANewControlSortsNothingDrawsItsGridGreyAndShowsNoSelection) {
    // No comparison function has been set yet, so Sort refuses with 0 and leaves the order alone.
    EXPECT_EQ(list.Sort(0, false), 0);
    EXPECT_EQ(list.GetGridColor(), RGB(157, 157, 157));
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    // Each call repaints, so the same row, selected all along, can be counted before and after
    // SetShowSelection. Only that switch makes its colour appear.
    auto fills = [&](COLORREF c) {
        int n = 0;
        for (const auto& op : paint())
            n += op.kind == afx::DcOpKind::kFillSolidRect && op.color == c;
        return n;
    };
    bool greyLine = false;
    for (const auto& op : paint())
        greyLine |= op.kind == afx::DcOpKind::kLine && op.state.pen.color == RGB(157, 157, 157);
    EXPECT_TRUE(greyLine);
    EXPECT_EQ(fills(RGB(178, 180, 191)), 0);
    list.SetShowSelection(1);
    EXPECT_GT(fills(RGB(178, 180, 191)), 0);
}

// The argument order differs: AppendDisabledItem(3, 1) disables item 3 in column 1, and the test
// for it is IsItemDisabled(1, 3). Adding the same cell twice keeps one entry, so a single removal
// enables it again.
TEST_F(ListTest, DisabledCellsTakeItemThenColumnAndTheTestColumnThenItem) {
    list.AppendDisabledItem(3, 1);
    list.AppendDisabledItem(3, 1);
    EXPECT_TRUE(list.IsItemDisabled(1, 3));
    EXPECT_FALSE(list.IsItemDisabled(3, 1));
    EXPECT_EQ(list.GetDisableItems().length(), 1);
    list.RemoveDisabledItem(3, 1);
    EXPECT_FALSE(list.IsItemDisabled(1, 3));
}

TEST_F(ListTest, CheckBoxCellsDrawCheckedOnlyForOneAndNothingForEmpty) {
    struct Case {
        const wchar_t* text;
        int boxes;
        // Only the text "1" paints as checked. "2" paints as an empty box, although a click on
        // such a cell commits "0", because the click goes by non-zero and the painting by "1".
        bool checked;
    } cases[] = {{L"1", 1, true}, {L"0", 1, false}, {L"2", 1, false}, {L"", 0, false}};
    for (const auto& c : cases) {
        list.SetItemText(0, 3, c.text);
        int boxes = 0;
        bool checked = false;
        CRect cell;
        list.GetSubItemRect(0, 3, LVIR_LABEL, cell);
        // Other cells may draw frame controls as well, so only those lying wholly inside cell 0,3
        // are counted.
        for (const auto& op : paint())
            if (op.kind == afx::DcOpKind::kDrawFrameControl && op.rect.top >= cell.top &&
                op.rect.bottom <= cell.bottom && op.rect.left >= cell.left &&
                op.rect.right <= cell.right) {
                ++boxes;
                checked = (op.flags & DFCS_CHECKED) != 0;
            }
        EXPECT_EQ(boxes, c.boxes) << c.text;
        EXPECT_EQ(checked, c.checked) << c.text;
    }
}

TEST_F(ListTest, ColourAndCustomCellsShowingTheVariesTextDrawOnlyTheText) {
    list.SetItemText(0, 4, L"1");
    list.SetItemText(0, 5, L"abc");
    auto buttons = [&] {
        int n = 0;
        for (const auto& op : paint()) n += op.kind == afx::DcOpKind::kDrawFrameControl;
        return n;
    };
    // The count covers the whole list, so the check uses the difference: exactly one button, the
    // one in cell 0,5, must go once the cell varies.
    const int withButton = buttons();
    list.SetItemVaries(0, 4);
    list.SetItemVaries(0, 5);
    EXPECT_TRUE(list.IsItemVaries(0, 5));
    EXPECT_EQ(buttons(), withButton - 1);
    int varies = 0, swatchFrames = 0;
    for (const auto& op : paint()) {
        varies += op.kind == afx::DcOpKind::kText && op.text == L"*Различные*";
        // A colour cell frames its swatch with FillRect. The only colour cell with a value now
        // varies, so none may be left.
        swatchFrames += op.kind == afx::DcOpKind::kFillRect;
    }
    EXPECT_EQ(varies, 2);
    EXPECT_EQ(swatchFrames, 0);
}

// The list only reports the key. Removing rows is left to the owner, so the count stays at four.
TEST_F(ListTest, DeleteTellsTheOwnerAndChangesNothing) {
    list.SetFocus();
    tqheadless::pressKey(VK_DELETE);
    EXPECT_EQ(owner.count(TQUI_LVM_DELETE_KEY), 1);
    EXPECT_EQ(list.GetItemCount(), 4);
}

TEST_F(ListTest, SortGoesAscendingThenDescendingAndMinusOneRepeats) {
    const wchar_t* labels[] = {L"c", L"a", L"d", L"b"};
    for (int r = 0; r < 4; ++r) list.SetItemText(r, 2, labels[r]);
    list.SetSortFuncCompare(&compareText);
    auto column = [&] {
        std::wstring s;
        for (int r = 0; r < 4; ++r) s += list.GetItemText(r, 2).GetString();
        return s;
    };
    // The first sort of a column goes ascending, and sorting the same column again turns the
    // direction round.
    ASSERT_EQ(list.Sort(2, true), 1);
    EXPECT_EQ(column(), L"abcd");
    ASSERT_EQ(list.Sort(2, true), 1);
    EXPECT_EQ(column(), L"dcba");
    list.SetItemText(0, 2, L"e");
    // A column of -1 sorts again by the last column in the last direction. With "dcba" and the
    // first row changed to "e", the result "ecba" shows that the order stayed descending; a turn
    // would have given "abce".
    ASSERT_EQ(list.Sort(-1, true), 1);
    EXPECT_EQ(column(), L"ecba");
    // The sort arrow is a bitmap on the header item. It must sit on the sorted column 2 and not on
    // another such as 0.
    HDITEM item{};
    item.mask = HDI_FORMAT | HDI_BITMAP;
    ASSERT_TRUE(list.GetHeaderCtrl()->GetItem(2, &item));
    EXPECT_TRUE(item.fmt & HDF_BITMAP);
    EXPECT_NE(item.hbm, nullptr);
    ASSERT_TRUE(list.GetHeaderCtrl()->GetItem(0, &item));
    EXPECT_FALSE(item.fmt & HDF_BITMAP);
}

TEST_F(ListTest, ADraggedLayoutSurvivesSaveAndLoadButNotIntoAnotherColumnCount) {
    // The array goes from display position to column index, so column 2 is shown first, then 0 and
    // 1.
    int order[7] = {2, 0, 1, 3, 4, 5, 6};
    ASSERT_TRUE(list.SetColumnOrderArray(7, order));
    list.SetColumnWidth(1, 123);
    list.SaveColumnOrder(CString(L"TqBase-ListTest"));

    List fresh;
    // The control id is the same as that of the saved list because it is part of the registry key,
    // as "ListCtrlEx_1234" in the next test shows.
    ASSERT_TRUE(fresh.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 100), &owner, 1234));
    for (int c = 0; c < 7; ++c) fresh.InsertColumn(c, L"c", LVCFMT_LEFT, 80);
    fresh.LoadColumnOrder(CString(L"TqBase-ListTest"));
    int got[7] = {};
    fresh.GetColumnOrderArray(got, 7);
    EXPECT_EQ(std::vector<int>(got, got + 7), std::vector<int>(order, order + 7));
    EXPECT_EQ(fresh.GetColumnWidth(1), 123);
    fresh.DestroyWindow();

    List other;
    ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 100), &owner, 1234));
    // Six columns meet a stored layout of seven, so the load must leave both the order and the
    // width of 80 alone. Applying the part that fits would leave columns in the wrong places.
    for (int c = 0; c < 6; ++c) other.InsertColumn(c, L"c", LVCFMT_LEFT, 80);
    other.LoadColumnOrder(CString(L"TqBase-ListTest"));
    int same[6] = {};
    other.GetColumnOrderArray(same, 6);
    EXPECT_EQ(std::vector<int>(same, same + 6), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(other.GetColumnWidth(1), 80);
    other.DestroyWindow();
}

TEST_F(ListTest, AHalfStoredLayoutChangesNothing) {
    list.SaveColumnOrder(CString(L"TqBase-ListHalf"));
    // The dialog is never shown. It only turns the name into the registry key under which the list
    // saved its layout, so that one value there can be overwritten.
    CTqUiDialog dialog(0);
    dialog.SetDialogName(L"TqBase-ListHalf");
    TqBsSettingsRegistry store;
    ASSERT_TRUE(store.SetSettingsKey(dialog.GetDialogKey() + L"\\ListCtrlEx_1234", 0));
    // The stored order 0,1,2,3,4,5,6 becomes 0,1,2,0,4,5,6, in which column 3 is missing.
    store.WriteSettingsInteger(L"ColumnOrder_3", 0);  // 0 now appears twice
    store.CloseSettingsKey();
    // The layout was saved with a width of 80, so 55 surviving the load shows that a bad order
    // rejects the widths too and not only itself.
    list.SetColumnWidth(1, 55);
    list.LoadColumnOrder(CString(L"TqBase-ListHalf"));
    EXPECT_EQ(list.GetColumnWidth(1), 55);
}

TEST_F(ListTest, MoveRightFollowsTheDisplayOrder) {
    // On screen the columns run 0, 3, 1, 2 and so on, so moving right from column 0 reaches 3 and
    // then 1. In the cursor position x is the row and y the column index, not the display
    // position.
    int order[7] = {0, 3, 1, 2, 4, 5, 6};
    list.SetColumnOrderArray(7, order);
    list.SetCursorPosition(0, 0);
    list.MoveFocusCell(CTqUiListCtrlEx::kRight);
    EXPECT_EQ(list.GetCursorPosition().y, 3);
    list.MoveFocusCell(CTqUiListCtrlEx::kRight);
    EXPECT_EQ(list.GetCursorPosition().y, 1);
    // Column 6 is last on screen, and moving right from there stays put: it neither wraps round
    // nor goes to the next row.
    list.SetCursorPosition(0, 6);
    list.MoveFocusCell(CTqUiListCtrlEx::kRight);
    EXPECT_EQ(list.GetCursorPosition().y, 6);
}

TEST_F(ListTest, ClickTypeEnterCommitsNotifiesAndMovesDown) {
    const std::wstring before = list.GetItemText(1, 0).GetString();
    clickCell(1, 0);
    ASSERT_NE(list.GetEditor(), nullptr);
    // The click itself may send a selection message, so the log is emptied to leave only what the
    // typing and Enter cause.
    owner.sent.clear();
    tqheadless::typeText(L"new");
    tqheadless::pressKey(VK_RETURN);
    ASSERT_EQ(list.processed, (std::vector<std::wstring>{L"1,0=new"}));
    ASSERT_GE(owner.sent.size(), 2u);
    // The data message has to come before any selection message, so the owner learns of the new
    // value while the old row is still current. Only then does the cursor go down from row 1 to
    // row 2.
    EXPECT_EQ(owner.sent[0].message, TQUI_LVM_DATA_CHANGED);
    EXPECT_EQ(owner.sent[0].column, 0);
    EXPECT_EQ(owner.sent[0].row, 1);
    EXPECT_EQ(owner.sent[0].text, L"new");
    EXPECT_EQ(owner.count(TQUI_LVM_SELECTION_CHANGED) >= 1, true);
    EXPECT_EQ(list.GetCurrentItem(), 2);
    EXPECT_EQ(list.GetSelectedCount(), 1u);
    EXPECT_EQ(std::wstring(list.GetItemText(1, 0).GetString()),
              before);  // the list never writes the value
}

TEST_F(ListTest, EnterWithoutChangeAndEscSendNothing) {
    clickCell(1, 0);
    owner.sent.clear();
    tqheadless::pressKey(VK_RETURN);
    EXPECT_TRUE(list.processed.empty());
    EXPECT_EQ(owner.count(TQUI_LVM_DATA_CHANGED), 0);
    // Enter moves down only after a commit. Without a change the cursor remains on row 1.
    EXPECT_EQ(list.GetCurrentItem(), 1);
    clickCell(1, 0);
    tqheadless::typeText(L"x");
    tqheadless::pressKey(VK_ESCAPE);
    tqheadless::pump();
    EXPECT_TRUE(list.processed.empty());
    EXPECT_EQ(list.GetEditor(), nullptr);
}

TEST_F(ListTest, TabMovesToTheNextColumnIndex) {
    clickCell(0, 0);
    tqheadless::typeText(L"t");
    tqheadless::pressKey(VK_TAB);
    // The text was changed before Tab, so the editor closes with a pending value and the cursor
    // still goes on to column 1.
    EXPECT_EQ(list.GetCurrentColumn(), 1);
}

TEST_F(ListTest, AnOwnersListPreselectsItsIndexAndCommitsTheChosenIndex) {
    owner.listReply = 1;
    owner.listChoices = {L"Первый", L"Второй", L"1"};
    clickCell(0, 1);
    CTqUiListCtrlComboEx* combo = list.GetComboEditor();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetCount(), 2);
    EXPECT_EQ(combo->GetCurSel(), 1);
    combo->SetCurSel(0);
    // Setting the selection from code raises no notification, and without this flag the list would
    // take Enter as no change.
    combo->m_bChanged = 1;  // as CBN_SELENDOK after a person's choice
    tqheadless::pressKey(VK_RETURN);
    ASSERT_FALSE(list.processed.empty());
    EXPECT_EQ(list.processed.back(), L"0,1=0");
}

TEST_F(ListTest, AType2ListAnsweredWithTwoCommitsTheText) {
    owner.listReply = 2;
    owner.listChoices = {L"альфа", L"бета", L"0"};
    clickCell(0, 2);
    CTqUiListCtrlComboEx* combo = list.GetComboEditor();
    ASSERT_NE(combo, nullptr);
    // The two low style bits hold the kind of combo box, and CBS_DROPDOWNLIST sets both, so the
    // mask has to be 3. The person can pick an entry but not type one.
    EXPECT_EQ(combo->GetStyle() & 3, static_cast<DWORD>(CBS_DROPDOWNLIST));
    combo->SetCurSel(1);
    combo->m_bChanged = 1;
    tqheadless::pressKey(VK_RETURN);
    ASSERT_FALSE(list.processed.empty());
    EXPECT_EQ(list.processed.back(), L"0,2=бета");
}

TEST_F(ListTest, TheCustomButtonTellsTheOwnerAndUserCellsCommitAtOnce) {
    CRect r;
    list.GetSubItemRect(0, 5, LVIR_LABEL, r);
    // The button is taken as a square at the right end of the cell, so its centre lies half the
    // cell's height from the right edge. The usual click point near the left edge would miss it.
    POINT p{r.right - r.Height() / 2, r.top + r.Height() / 2};
    ::ClientToScreen(list.m_hWnd, &p);
    tqheadless::clickAt(p);
    EXPECT_EQ(owner.count(TQUI_LVM_CUSTOM_BUTTON), 1);
    EXPECT_EQ(list.GetEditor(), nullptr);
    // A user cell opens no editor. The click commits a fixed text at once, and ProcessData is
    // expected to react to it.
    clickCell(0, 6);
    ASSERT_FALSE(list.processed.empty());
    EXPECT_EQ(list.processed.back(), L"0,6=LVDATA_USER");
}

// Anything non-zero counts as set: "2" goes to "0", and an empty cell, which paints no box, goes
// to "1".
TEST_F(ListTest, ACheckBoxClickTogglesByValue) {
    list.SetItemText(0, 3, L"2");
    clickCell(0, 3);
    ASSERT_FALSE(list.processed.empty());
    EXPECT_EQ(list.processed.back(), L"0,3=0");
    list.SetItemText(1, 3, L"");
    clickCell(1, 3);
    EXPECT_EQ(list.processed.back(), L"1,3=1");
}

TEST(ListColourTexts, RoundTrip) {
    const ZCHAR* names[9] = {};
    ASSERT_TRUE(zccmGetLocalizedColorNames(names));
    // The ninth name stands for index 256, by layer. "257" is just past the range and gives index
    // 0, not an index of 257.
    EXPECT_EQ(CTqUiListCtrlEx::ConvertStringToColor(names[8]).colorIndex(), 256);
    EXPECT_EQ(CTqUiListCtrlEx::ConvertStringToColor(L"257").colorIndex(), 0);
    EXPECT_EQ(CTqUiListCtrlEx::ConvertStringToColor(names[1]).colorIndex(), 1);
    // The colour book entry is registered first because the text holds only the book and colour
    // names. The red value of 200 can come only from that registration.
    zccmRegisterColorBookColor(L"Книга", L"Охра", 200, 150, 60);
    const ZcCmColor book = CTqUiListCtrlEx::ConvertStringToColor(L"Книга|Охра");
    EXPECT_EQ(CTqUiListCtrlEx::ConvertColorToString(book), CString(L"Книга|Охра"));
    EXPECT_EQ(book.red(), 200);
    ZcCmColor index, rgb;
    index.setColorIndex(5);
    rgb.setRGB(12, 34, 56);
    for (const ZcCmColor& c : {index, rgb}) {
        const ZcCmColor back =
            CTqUiListCtrlEx::ConvertStringToColor(CTqUiListCtrlEx::ConvertColorToString(c));
        EXPECT_EQ(back.color(), c.color());
    }
    // A text that is neither a number nor a known name falls back to a default colour, so callers
    // get no separate sign of failure.
    EXPECT_EQ(CTqUiListCtrlEx::ConvertStringToColor(L"нет такого").color(), ZcCmColor().color());
}

TEST_F(ListTest, TheTooltipIsOneTextWidthPlusFourWide) {
    list.SetShowToolTip(1);
    // The column is made much narrower than the text, so the cell cuts it off and the tooltip has
    // something to show.
    list.SetColumnWidth(0, 30);
    list.SetItemText(0, 0, L"a very long text of the first row");
    list.SetFocus();
    tqheadless::moveMouseTo(list.m_hWnd);
    CRect r;
    list.GetSubItemRect(0, 0, LVIR_LABEL, r);
    POINT p{r.left + 5, r.top + 5};
    ::ClientToScreen(list.m_hWnd, &p);
    afx::injectMouse(WM_MOUSEMOVE, p);
    afx::pumpMessages();
    HWND tip = list.GetToolTipCtrl().m_hWnd;
    ASSERT_NE(tip, nullptr);
    ASSERT_TRUE(::IsWindowVisible(tip));
    CClientDC dc(CWnd::FromHandle(tip));
    // The expected width is measured in the list's own font, since the tooltip shows the cell's
    // text in it. WM_GETFONT may return null for the system font, in which case the device context
    // keeps its default.
    CFont* font = CFont::FromHandle(reinterpret_cast<HFONT>(list.SendMessage(WM_GETFONT)));
    if (font) dc.SelectObject(font);
    const int width = dc.GetTextExtent(CString(L"a very long text of the first row")).cx + 4;
    CRect shown;
    ::GetWindowRect(tip, &shown);
    EXPECT_EQ(shown.Width(), width);
}

}  // namespace

namespace {

TEST_F(ListTest, AColourCellCommitsTheHostDialogsChoiceAndNothingOnCancel) {
    list.SetItemText(0, 4, L"1");
    // The script is set before the click, because the dialog runs inside the click and must
    // already know how to answer. The cell's text reaches the dialog as its starting colour.
    afx::scriptModal(std::wstring(L"TrueColorDialog"), [](afx::ModalRun& run) {
        EXPECT_EQ(run.text, L"1");
        EXPECT_TRUE(run.style & 0x100);  // by layer and by block allowed
        run.path = L"10,20,30";
        run.end(IDOK);
    });
    clickCell(0, 4);
    ASSERT_FALSE(list.processed.empty());
    const std::wstring committed = list.processed.back();
    ZcCmColor expected;
    expected.setRGB(10, 20, 30);
    // The expected text is built with the list's own conversion, so the test holds the colour
    // fixed but not the way it is written.
    EXPECT_EQ(committed,
              L"0,4=" + std::wstring(CTqUiListCtrlEx::ConvertColorToString(expected).GetString()));
    afx::scriptModal(std::wstring(L"TrueColorDialog"),
                     [](afx::ModalRun& run) { run.end(IDCANCEL); });
    // The first commit is cleared, otherwise the check after the cancel would see it.
    list.processed.clear();
    clickCell(0, 4);
    EXPECT_TRUE(list.processed.empty());
}

TEST(HostColourDialog, RefusesUnknownTextsAndMetaColoursWhenNotAllowed) {
    tqheadless::ScopedWindowSystem windows;
    ZcCmColor color;
    color.setColorIndex(3);
    // The texts miss in different ways: empty, an index above 256, too few or too many parts, a
    // letter, and a part above 255. Each must return false and leave the index at 3, even though
    // the dialog ended with IDOK.
    for (const wchar_t* bad : {L"", L"300", L"1,2", L"a", L"1,2,3,4", L"256,0,0"}) {
        afx::scriptModal(std::wstring(L"TrueColorDialog"), [bad](afx::ModalRun& run) {
            run.path = bad;
            run.end(IDOK);
        });
        EXPECT_FALSE(zcedSetColorDialogTrueColor(color, true, ZcCmColor())) << bad;
        EXPECT_EQ(color.colorIndex(), 3);
    }
    afx::scriptModal(std::wstring(L"TrueColorDialog"), [](afx::ModalRun& run) {
        // Index 256 means by layer and is refused because the second argument is false. The plain
        // index 5 passes with the same setting, so the refusal concerns the meta colour alone.
        run.path = L"256";
        run.end(IDOK);
    });
    EXPECT_FALSE(zcedSetColorDialogTrueColor(color, false, ZcCmColor()));
    EXPECT_EQ(color.colorIndex(), 3);
    afx::scriptModal(std::wstring(L"TrueColorDialog"), [](afx::ModalRun& run) {
        run.path = L"5";
        run.end(IDOK);
    });
    EXPECT_TRUE(zcedSetColorDialogTrueColor(color, false, ZcCmColor()));
    EXPECT_EQ(color.colorIndex(), 5);
}

}  // namespace
