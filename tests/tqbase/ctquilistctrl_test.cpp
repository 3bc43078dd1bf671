// The plain editable list and the list view: both open the same editors on a
// click, toggle check boxes, keep row 0 of a lower column fixed and shaded,
// and select everything with Ctrl+A.
#include "tqbase/ctquilistctrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "afx/afxwin.h"
#include "afx/cdc.h"
#include "headless/windowinput.h"
#include "tqbase/ctquilistctrledit.h"
#include "tqbase/ctquilistview.h"
#include "zrx/cm/zcmentitycolor.h"

namespace {

// Puts the same recorder on top of either control class, so one set of tests can drive both.
// ProcessData keeps each commit as "item,column=value" and stores nothing in the list, so a cell
// keeps its old text after a commit.
template <class Base>
class Recording : public Base {
public:
    std::vector<std::wstring> processed;
    int shown = 0;
    std::vector<std::wstring> choices;
    void ProcessData(CString value, int item, int column) override {
        processed.push_back(std::to_wstring(item) + L"," + std::to_wstring(column) + L"=" +
                            value.GetString());
    }
    // The preselected index is 1 even when choices is empty. An empty array therefore has to be
    // enough by itself to keep the combo from opening.
    void GetListArray(int, int, CStringArray& list, int& current) override {
        for (const auto& c : choices) list.Add(c.c_str());
        current = 1;
    }
};

class RecordingList : public Recording<CTqUiListCtrl> {
public:
    // Only the list control has this hook here. In the view's recorder shown stays 0, which is why
    // the check on it sits in a separate test outside the typed suite.
    void ShowSelected() override { ++shown; }
    BOOL make(CWnd* parent) {
        return Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 200), parent, 7);
    }
};

class RecordingView : public Recording<CTqUiListView> {
public:
    BOOL make(CWnd* parent) { return Create(parent, CRect(0, 0, 400, 200), 7); }
};

// Builds one column for each behaviour under test: text, choice, check box, and a text column only
// 15 wide. The typed tests reach everything through this-> because the base class depends on the
// template parameter.
template <class L>
struct PlainLists : ::testing::Test {
    tqheadless::ScopedWindowSystem windows;
    CWnd owner;
    L list;
    void SetUp() override {
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP | WS_VISIBLE, 20,
                                   20, 420, 220, nullptr, nullptr));
        ASSERT_TRUE(list.make(&owner));
        list.InsertColumn(0, L"Текст", LVCFMT_LEFT, 100);
        list.InsertColumn(1, L"Выбор", LVCFMT_LEFT, 100);
        list.InsertColumn(2, L"Флаг", LVCFMT_LEFT, 60);
        list.InsertColumn(3, L"Узко", LVCFMT_LEFT, 15);
        // The second argument selects the kind of cell. As the tests below show, 0 opens the text
        // editor, 1 the combo and 3 toggles a check box.
        list.SetColumnParams(0, 0, 1);
        list.SetColumnParams(1, 1, 1);
        list.SetColumnParams(2, 3, 1);
        list.SetColumnParams(3, 0, 1);
        for (int r = 0; r < 3; ++r) list.InsertItem(r, L"x");
    }
    void TearDown() override {
        list.DestroyWindow();
        owner.DestroyWindow();
    }
    // The rectangle is in client coordinates while the simulated mouse works on the screen, hence
    // the conversion. The point lies dx from the cell's left edge at half its height, so a column
    // can be hit without knowing its width.
    void clickCell(int row, int column, int dx = 8) {
        CRect r;
        list.GetSubItemRect(row, column, LVIR_LABEL, r);
        POINT p{r.left + dx, r.top + r.Height() / 2};
        ::ClientToScreen(list.m_hWnd, &p);
        tqheadless::clickAt(p);
    }
};

using ListKinds = ::testing::Types<RecordingList, RecordingView>;
// Each TYPED_TEST below runs twice, once for the list control and once for the view, so a change
// in one of them that the other lacks fails here.
TYPED_TEST_SUITE(PlainLists, ListKinds);

TYPED_TEST(PlainLists, RowZeroOfALowerColumnNeverEditsAndIsShaded) {
    this->list.SetColumnLower(0, 1);
    this->clickCell(0, 0);
    EXPECT_EQ(this->list.GetEditor(), nullptr);
    CRect cell;
    this->list.GetSubItemRect(0, 0, LVIR_LABEL, cell);
    this->list.RedrawWindow();
    // The shading is looked for in the paint log as a solid fill that covers exactly the label
    // rectangle of cell 0,0. A fill of the whole row or a part of the cell would not count.
    bool shaded = false;
    for (const auto& op : afx::windowPaintLog(this->list.m_hWnd))
        shaded |= op.kind == afx::DcOpKind::kFillSolidRect && op.color == zcedGetRGB(253) &&
                  CRect(op.rect) == cell;
    EXPECT_TRUE(shaded);
    // Row 1 of the same column must still open an editor, which shows that only row 0 is fixed.
    this->clickCell(1, 0);
    EXPECT_NE(this->list.GetEditor(), nullptr);
}

TYPED_TEST(PlainLists, NarrowColumnsOpenNothing) {
    this->clickCell(1, 3, 3);
    EXPECT_EQ(this->list.GetEditor(), nullptr);
    EXPECT_TRUE(this->list.processed.empty());
}

TYPED_TEST(PlainLists, CheckBoxCellsToggleByValue) {
    // Any non-zero number counts as set: "5" goes to "0", and the empty text of row 2 goes to "1".
    this->list.SetItemText(1, 2, L"5");
    this->list.SetItemText(2, 2, L"");
    this->clickCell(1, 2);
    this->clickCell(2, 2);
    EXPECT_EQ(this->list.processed, (std::vector<std::wstring>{L"1,2=0", L"2,2=1"}));
}

TYPED_TEST(PlainLists, EnterCommitsOnlyAChangeAndEscDropsIt) {
    this->clickCell(1, 0);
    ASSERT_NE(this->list.GetEditor(), nullptr);
    tqheadless::pressKey(VK_RETURN);
    EXPECT_EQ(this->list.GetEditor(), nullptr);
    EXPECT_TRUE(this->list.processed.empty());
    this->clickCell(1, 0);
    tqheadless::typeText(L"new");
    tqheadless::pressKey(VK_ESCAPE);
    EXPECT_TRUE(this->list.processed.empty());
    this->clickCell(1, 0);
    tqheadless::typeText(L"new");
    tqheadless::pressKey(VK_TAB);
    // The commit reads "new" and not "xnew", so typing replaces the "x" that was in the cell. Tab
    // commits just as Enter would, and the two earlier rounds have left nothing in processed.
    EXPECT_EQ(this->list.processed, (std::vector<std::wstring>{L"1,0=new"}));
}

TYPED_TEST(PlainLists, AChoiceCommitsItsIndexAndNoChoicesOpenNothing) {
    this->clickCell(0, 1);
    EXPECT_EQ(this->list.GetComboEditor(), nullptr);
    this->list.choices = {L"a", L"b", L"c"};
    tqheadless::advanceClock(std::chrono::seconds(1));  // not a double click
    this->clickCell(0, 1);
    CTqUiListCtrlCombo* combo = this->list.GetComboEditor();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetCurSel(), 1);
    combo->SetCurSel(2);
    // SetCurSel sends no selection notification, so the flag that marks a real choice is set by
    // hand. The commit then carries the index 2 and not the text "c".
    combo->m_bChanged = 1;
    tqheadless::pressKey(VK_RETURN);
    EXPECT_EQ(this->list.processed, (std::vector<std::wstring>{L"0,1=2"}));
}

TYPED_TEST(PlainLists, ControlASelectsEveryRow) {
    this->list.SetFocus();
    tqheadless::pressKey('A', tqheadless::kControl);
    EXPECT_EQ(this->list.GetSelectedCount(), 3u);
}

TEST(PlainListOnly, ControlAAlsoCallsShowSelectedAndTheListEditorKeepsItsValueOnFocusLoss) {
    tqheadless::ScopedWindowSystem windows;
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP | WS_VISIBLE, 20, 20,
                               420, 220, nullptr, nullptr));
    RecordingList list;
    ASSERT_TRUE(list.make(&owner));
    list.InsertColumn(0, L"Выбор", LVCFMT_LEFT, 100);
    list.SetColumnParams(0, 1, 1);
    list.InsertItem(0, L"x");
    list.SetFocus();
    tqheadless::pressKey('A', tqheadless::kControl);
    EXPECT_EQ(list.shown, 1);
    list.choices = {L"a", L"b"};
    CRect r;
    list.GetSubItemRect(0, 0, LVIR_LABEL, r);
    POINT p{r.left + 8, r.top + 5};
    ::ClientToScreen(list.m_hWnd, &p);
    tqheadless::clickAt(p);
    CTqUiListCtrlCombo* combo = list.GetComboEditor();
    ASSERT_NE(combo, nullptr);
    combo->SetCurSel(0);
    combo->m_bChanged = 1;
    // The focus goes to the owner after a changed choice, the case in which an editor that commits
    // on focus loss would send "0,0=0".
    owner.SetFocus();  // the focus leaves: the list editor stays open, nothing is committed
    tqheadless::pump();
    // Comparing with the earlier pointer shows that the editor was neither closed nor replaced by
    // a new one.
    EXPECT_EQ(list.GetComboEditor(), combo);
    EXPECT_TRUE(list.processed.empty());
    list.DestroyWindow();
    owner.DestroyWindow();
}

TEST(ListViewClass, IsMadeByItsRunTimeClass) {
    // The object is created without a window, so it is deleted directly and no DestroyWindow is
    // needed.
    CObject* made = RUNTIME_CLASS(CTqUiListView)->CreateObject();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CListView)));
    delete made;
}

}  // namespace
