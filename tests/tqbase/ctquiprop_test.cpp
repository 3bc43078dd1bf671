// The property grid's rows and window: data model, columns, layout,
// scrolling, border tracking and painting.
#include <filesystem>

#include "afx/cprogressctrl.h"
#include "ctquipropgridtesting.h"
#include "headless/dcpng.h"

// The grid's four notices are routed to the owner window, and the tests below check the row tree,
// the value columns, the layout and the painting. Rows nest as group, master and cell: a row
// handed to a group becomes cell 0 of a new master, which holds one cell for each value column. A
// typical test calls make for the number of value columns, fills the grid through group, drives it
// by calls, window messages or injected mouse input, and reads getters, rectangles or the drawing
// log. In the grid's own calls "row" often means a value column, as in GetRows, DeleteRow and
// InsertRowAt.
BEGIN_MESSAGE_MAP(gridtest::Owner, CWnd)
ON_MESSAGE(TQUI_WM_PROPERTY_CHANGED, &gridtest::Owner::OnChanged)
ON_MESSAGE(TQUI_WM_ICON_CLICKED, &gridtest::Owner::OnIcon)
ON_MESSAGE(TQUI_WM_BUTTON_ACTION, &gridtest::Owner::OnButton)
ON_MESSAGE(TQUI_WM_SELECTION_CHANGED, &gridtest::Owner::OnSelection)
END_MESSAGE_MAP()

namespace {

using gridtest::GridTest;

// A cell that counts its deletions.
int gDeleted = 0;
// The count is a global because it must outlive the cell. The grid deletes the cell through a base
// pointer, so the count relies on the base destructor being virtual.
struct CountedCell : CTqUiProp {
    CountedCell() : CTqUiProp(L"1", _variant_t(1.5)) {}
    ~CountedCell() override { ++gDeleted; }
};

// Protected tree operations, for rows the public interface cannot nest.
struct TreePeek : CTqUiProp {
    using CTqUiProp::m_bExpanded;
    using CTqUiProp::m_lstSubProps;
    using CTqUiProp::m_pParent;
    using CTqUiProp::Repos;
    using CTqUiProp::SetOwnerList;
};

// Derived from the default font, so the expected height follows the font in use instead of a fixed
// pixel count.
int rowHeight() {
    return afx::textHeight(afx::defaultFont()) + 4;
}

// ---- data model ------------------------------------------------------------

TEST_F(GridTest, AddSubItemGivesTheMasterOneCellPerColumn) {
    make(3);
    auto* row = new CTqUiProp(L"Ширина", _variant_t(2.5), L"Ширина полосы", 7);
    CTqUiProp* g = group(L"Полоса", {row});
    ASSERT_EQ(g->GetSubPropsCount(), 1);
    // The group does not hold the row itself but a master built around it, so tests reach the
    // cells through GetSubProp(0).
    CTqUiProp* master = g->GetSubProp(0);
    ASSERT_NE(master, row);
    ASSERT_EQ(master->GetSubValuesCount(), 3);
    EXPECT_EQ(master->GetSubValue(0), row);
    EXPECT_EQ(row->GetParent(), master);
    EXPECT_EQ(master->GetParent(), g);
    for (int i = 1; i < 3; ++i) {
        CTqUiProp* cell = master->GetSubValue(i);
        ASSERT_NE(cell, nullptr);
        // The cell's own name is read through a helper, because GetName on a cell answers with the
        // row's shared name.
        EXPECT_EQ(gridtest::ownName(cell), CString(L"1"));
        const _variant_t v = master->GetValue(i);
        EXPECT_EQ(v.vt, VT_R8);
        EXPECT_EQ(v.dblVal, 0.0);
        EXPECT_EQ(cell->GetParent(), master);
        EXPECT_EQ(cell->GetOwner(), &grid);
    }
    EXPECT_EQ(master->GetValue(0).dblVal, 2.5);
    // On a group the index picks a row and the result is that row's first cell. The group has one
    // row, so index 1 gives null.
    EXPECT_EQ(g->GetFirstVal(0), row);
    EXPECT_EQ(g->GetFirstVal(1), nullptr);
    EXPECT_EQ(master->GetFirstVal(0), nullptr);  // no group
    EXPECT_EQ(master->GetSubValue(3), nullptr);
    EXPECT_EQ(master->GetType(), CTqUiProp::kGroup);  // a plain row under a group
    EXPECT_EQ(row->GetType(), CTqUiProp::kPlain);
    // The search by data returns the cell that was passed in, not the master that wraps it.
    EXPECT_EQ(grid.FindItemByData(7), row);
}

TEST_F(GridTest, AddSubItemRefusesWhatCannotBeAdded) {
    make(1);
    auto* top = new CTqUiProp(L"Группа", &grid);
    ASSERT_EQ(grid.AddProperty(top), 0);
    auto* other = new CTqUiProp(L"Другая", &grid);
    ASSERT_EQ(grid.AddProperty(other), 1);
    // AddProperty returns the new index, here 0 and 1, or -1 on refusal; the count after it shows
    // that nothing was added.
    EXPECT_EQ(grid.AddProperty(top), -1);  // twice
    EXPECT_EQ(grid.GetPropertyCount(), 2);
    EXPECT_FALSE(other->AddSubItem(top));  // already a top-level row
    EXPECT_FALSE(other->AddSubItem(nullptr));
    auto* row = new CTqUiProp(L"Ширина", _variant_t(1.0));
    ASSERT_TRUE(top->AddSubItem(row));
    // On the stack because it never enters the grid, which deletes the rows it holds.
    CTqUiProp plain(L"Плоская", _variant_t(1.0));
    EXPECT_FALSE(plain.AddSubItem(row));   // no group
    EXPECT_FALSE(other->AddSubItem(row));  // a cell already
    EXPECT_EQ(other->GetSubPropsCount(), 0);
}

TEST_F(GridTest, OptionsValuesAndNamesKeepMasterAndFirstCellInStep) {
    make(2);
    auto* row = new CTqUiProp(L"Тип", _variant_t(L"Асфальт"));
    CTqUiProp* g = group(L"Покрытие", {row});
    CTqUiProp* master = g->GetSubProp(0);
    // Options can be added through the cell or its master and land in one list, so the two calls
    // that succeed give a count of 2.
    EXPECT_TRUE(row->AddOption(L"Асфальт"));
    EXPECT_EQ(row->GetCurOption(), -1);  // one option is not enough
    // A duplicate is refused, so it does not count towards the two options that a current option
    // needs.
    EXPECT_FALSE(row->AddOption(L"Асфальт"));
    EXPECT_TRUE(master->AddOption(L"Щебень"));
    EXPECT_EQ(master->GetOptionsCount(), 2);
    // The second option makes the list usable, and the present value is found at index 0 without
    // being set again.
    EXPECT_EQ(row->GetCurOption(), 0);
    EXPECT_EQ(master->GetCurOption(), 0);
    master->SetCurOption(1);
    EXPECT_EQ(CString(row->GetValue().bstrVal), CString(L"Щебень"));
    master->SetCurOption(5);  // no such option: nothing
    EXPECT_EQ(row->GetCurOption(), 1);

    row->SetName(L"Вид покрытия");
    EXPECT_EQ(master->GetName(), CString(L"Вид покрытия"));
    EXPECT_EQ(master->GetSubValue(1)->GetName(), CString(L"Вид покрытия"));
    row->SetDescription(L"Материал");
    EXPECT_EQ(master->GetDescription(), CString(L"Материал"));
    master->SetData(42);
    EXPECT_EQ(row->GetData(), 42u);
    // State travels both ways: disabling the cell disables its master, and clearing the master's
    // options below empties the cell's list.
    row->Enable(FALSE);
    EXPECT_FALSE(master->IsEnabled());
    master->RemoveAllOptions();
    EXPECT_EQ(row->GetOptionsCount(), 0);
}

TEST_F(GridTest, SetValueKeepsTheVariantType) {
    make(1);
    auto* row = new CTqUiProp(L"Отметка", _variant_t(12.25));
    group(L"Точка", {row});
    // A long offered to a double row is ignored, not converted: the value stays 12.25 and does not
    // become 7.
    row->SetValue(_variant_t(7L));
    EXPECT_EQ(row->GetValue().vt, VT_R8);
    EXPECT_EQ(row->GetValue().dblVal, 12.25);
    row->SetVaries(TRUE);
    // Storing a value of the right type also ends the "varies" state.
    row->SetValue(_variant_t(3.5));
    EXPECT_EQ(row->GetValue().dblVal, 3.5);
    EXPECT_FALSE(row->IsVaries());
    CTqUiProp* master = row->GetParent();
    // The second argument is the value column. With one column only 0 reaches a cell, so the call
    // with 5 leaves the cell at 4.5.
    master->SetValue(_variant_t(4.5), 0);
    EXPECT_EQ(row->GetValue().dblVal, 4.5);
    master->SetValue(_variant_t(9.0), 5);  // out of range: the master's own only
    EXPECT_EQ(row->GetValue().dblVal, 4.5);
}

TEST_F(GridTest, FormatPropertyByType) {
    // A row outside a grid can format text, but a number or a flag gives the error mark. The same
    // kinds of value work below once the rows belong to a grid.
    CTqUiProp loose(L"Вне сетки", _variant_t(1.5));
    EXPECT_EQ(loose.FormatProperty(), CString(L"*** error ***"));
    CTqUiProp looseText(L"Текст", _variant_t(L"Ось 1"));
    EXPECT_EQ(looseText.FormatProperty(), CString(L"Ось 1"));
    CTqUiProp looseBool(L"Флаг", _variant_t(true));
    EXPECT_EQ(looseBool.FormatProperty(), CString(L"*** error ***"));
    EXPECT_EQ(gridtest::buttonKind(&looseBool), 1);
    EXPECT_FALSE(looseBool.IsAllowEdit());

    make(1);
    // The literal's C++ type picks the variant type: a long gives VT_I4, a short VT_I2 and a float
    // VT_R4, and each is formatted in its own way.
    auto* i4 = new CTqUiProp(L"Число", _variant_t(-17L));
    auto* i2 = new CTqUiProp(L"Короткое", _variant_t(static_cast<short>(12)));
    auto* r4 = new CTqUiProp(L"Одинарное", _variant_t(0.5f));
    auto* yes = new CTqUiProp(L"Флаг", _variant_t(true));
    auto* varies = new CTqUiProp(L"Разное", _variant_t(2.0));
    group(L"Значения", {i4, i2, r4, yes, varies});
    EXPECT_EQ(i4->FormatProperty(), CString(L"-17"));
    EXPECT_EQ(i2->FormatProperty(), CString(L"12"));
    EXPECT_EQ(r4->FormatProperty(), CString(L"0.500000"));
    EXPECT_EQ(yes->FormatProperty(), CString(L"Да"));
    varies->SetVaries(TRUE);
    EXPECT_EQ(varies->FormatProperty(), CString(L"*Различные*"));
    // Labels are looked up when the value is formatted, so an existing row changes its text
    // without a new SetValue.
    grid.SetBoolLabels(L"Вкл", L"Выкл");
    EXPECT_EQ(yes->FormatProperty(), CString(L"Вкл"));
}

TEST_F(GridTest, DoubleToTextWithPrecision) {
    make(1);
    auto* row = new CTqUiProp(L"Длина", _variant_t(0.0));
    group(L"Участок", {row});
    struct Case {
        double value;
        int precision;
        const wchar_t* text;
    };
    // Zeros are stripped only behind a decimal point, and a bare point goes too. So 3.00 becomes
    // "3" and 12.500 becomes "12.5", while 10 with precision 0 must not shrink to "1".
    for (Case c :
         {Case{12.5, 3, L"12.5"}, Case{3.0, 2, L"3"}, Case{2.0, 3, L"2"}, Case{10.0, 0, L"10"},
          Case{100.0, 2, L"100"}, Case{-0.125, 3, L"-0.125"}, Case{1.23456, 2, L"1.23"}})
        EXPECT_EQ(row->tquiDblToStrPrecision(c.value, c.precision), CString(c.text))
            << c.value << " " << c.precision;
    // -20: the row's precision, else the grid's (8).
    EXPECT_EQ(row->tquiDblToStrPrecision(1.0 / 3.0, -20), CString(L"0.33333333"));
    row->SetPrecision(2);
    EXPECT_EQ(row->tquiDblToStrPrecision(1.0 / 3.0, -20), CString(L"0.33"));
    // Constant precision turns the stripping off, so 3 with two decimals stays "3.00". With
    // precision 0 there is still no point to write.
    grid.SetConstPrecision(true);
    EXPECT_EQ(row->tquiDblToStrPrecision(3.0, 2), CString(L"3.00"));
    EXPECT_EQ(row->tquiDblToStrPrecision(10.0, 0), CString(L"10"));
}

TEST_F(GridTest, CopyMovesTheCellsAndRemoveOnlyUnlinks) {
    make(2);
    auto* row = new CTqUiProp(L"Радиус", _variant_t(150.0), nullptr, 3);
    // Set before the row joins a group, since the test checks that the new master takes over the
    // precision and the data.
    row->SetRange(10.0, 500.0);
    row->SetPrecision(1);
    CTqUiProp* g = group(L"Кривая", {row});
    CTqUiProp* master = g->GetSubProp(0);
    EXPECT_EQ(master->GetPrecision(), 1);
    EXPECT_EQ(master->GetData(), 3u);
    // Removing a cell removes its master from the group, deleting nothing.
    row->Remove();
    EXPECT_EQ(g->GetSubPropsCount(), 0);
    EXPECT_EQ(master->GetSubValue(0), row);
    // The cell is still linked to the master as its cell 0, so only the master is deleted here.
    delete master;  // the caller owns what it unlinked
}

// ---- the window ------------------------------------------------------------

TEST_F(GridTest, ThreeValueColumnsGiveFourHeaderItemsAndWidths) {
    make(3);
    // GetRows counts value columns. The header and GetColumnCount include the name column as well,
    // hence 3 here and 4 below.
    EXPECT_EQ(grid.GetRows(), 3);
    EXPECT_EQ(grid.GetScrollMode(), 1);
    CHeaderCtrl& header = grid.GetHeaderCtrl();
    ASSERT_EQ(header.GetItemCount(), 4);
    for (int i = 0; i < 4; ++i) {
        wchar_t text[100] = {};
        HDITEMW item{};
        item.mask = HDI_TEXT;
        item.pszText = text;
        item.cchTextMax = 100;
        ASSERT_TRUE(header.GetItem(i, &item));
        EXPECT_EQ(std::wstring(text), L"Property") << i;
        EXPECT_EQ(grid.GetPropertyColumnWidth(i), 70) << i;
    }
    EXPECT_EQ(grid.GetColumnCount(), 4);
    // Valid column indexes run from 0 to 3, so 4 is the first one past the end and gives -1.
    EXPECT_EQ(grid.GetPropertyColumnWidth(4), -1);
    EXPECT_EQ(grid.GetRowHeight(), rowHeight());
}

TEST_F(GridTest, DeleteRowDropsAColumnAndDeletesItsCells) {
    make(3);
    auto* a = new CTqUiProp(L"А", _variant_t(1.0));
    auto* b = new CTqUiProp(L"Б", _variant_t(2.0));
    CTqUiProp* g = group(L"Группа", {a, b});
    // The counter is global, so it is reset to keep the numbers below independent of cells deleted
    // earlier.
    gDeleted = 0;
    // The replaced cell is the caller's again.
    CTqUiProp* replaced = g->GetSubProp(0)->GetSubValue(1);
    // SetSubValue puts the counted cell into value column 1, the one deleted below. It hands the
    // old cell back without a parent, and the test has to delete it.
    g->GetSubProp(0)->SetSubValue(1, new CountedCell);
    EXPECT_EQ(replaced->GetParent(), nullptr);
    delete replaced;
    grid.DeleteRow(1);
    EXPECT_EQ(gDeleted, 1);  // the grid deleted the cell it unlinked
    EXPECT_EQ(grid.GetRows(), 2);
    EXPECT_EQ(grid.GetHeaderCtrl().GetItemCount(), 3);
    EXPECT_EQ(grid.GetColumnCount(), 3);
    EXPECT_EQ(g->GetSubProp(0)->GetSubValuesCount(), 2);
    EXPECT_EQ(g->GetSubProp(1)->GetSubValuesCount(), 2);
    // The group has cells of its own, one for each value column, and loses one like the rows under
    // it.
    EXPECT_EQ(g->GetSubValuesCount(), 2);
    grid.DeleteRow(5);  // no such column
    grid.DeleteRow(-1);
    EXPECT_EQ(grid.GetRows(), 2);
    // Growing from 2 to 4 value columns adds the missing cells to rows that already exist.
    grid.SetRows(4);
    EXPECT_EQ(grid.GetColumnCount(), 5);
    EXPECT_EQ(grid.GetHeaderCtrl().GetItemCount(), 5);
    EXPECT_EQ(g->GetSubProp(1)->GetSubValuesCount(), 4);
    // The index counts value columns only, so inserting at 0 creates column 1, right after the
    // names; that is where the width of 90 is found.
    grid.InsertRowAt(0, 90, L"Первый");
    EXPECT_EQ(grid.GetRows(), 5);
    EXPECT_EQ(grid.GetPropertyColumnWidth(1), 90);
    EXPECT_EQ(CString(g->GetSubProp(0)->GetValue(0).bstrVal), CString(L"New Row"));
    grid.RemoveAll();
    EXPECT_EQ(grid.GetPropertyCount(), 0);
    EXPECT_EQ(gDeleted, 1);  // deleted once only
}

TEST_F(GridTest, EverythingFittingLeavesTheScrollBarWithoutRangeAndArrows) {
    make(1);
    group(L"Группа", {new CTqUiProp(L"А", _variant_t(1.0))});
    // Two rows are visible here, yet the total is 0: it stays unset while everything fits and is
    // no count of rows.
    EXPECT_EQ(grid.GetVertTotal(), 0);
    EXPECT_EQ(grid.GetVertPage(), 0);
    EXPECT_EQ(afx::scrollBarDisabledArrows(grid.GetVertScrollBar()), ESB_DISABLE_BOTH);
    CRect bar;
    grid.GetVertScrollBar().GetClientRect(&bar);
    EXPECT_TRUE(bar.IsRectEmpty());
}

TEST_F(GridTest, ScrollingByLinesPagesAndEnds) {
    make(1, 300, 200);
    std::vector<CTqUiProp*> rows;
    for (int i = 0; i < 30; ++i) {
        CString name;
        name.Format(L"Пикет %d", i);
        rows.push_back(new CTqUiProp(name, _variant_t(static_cast<double>(i))));
    }
    group(L"Пикеты", rows);
    const int total = grid.GetVertTotal(), page = grid.GetVertPage();
    // The 30 rows and the line of the group itself.
    ASSERT_EQ(total, 31);
    // Host style: the group takes 5 pixels of the page.
    EXPECT_EQ(page, (grid.GetListRect().Height() - 5) / grid.GetRowHeight());
    EXPECT_EQ(afx::scrollBarDisabledArrows(grid.GetVertScrollBar()), ESB_ENABLE_BOTH);
    // Taken before scrolling as the reference: an offset of one line must move every rectangle up
    // by one row height, and scrolling back must restore it exactly.
    const CRect before = rows[3]->GetRect();
    grid.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(grid.GetVertOffset(), 1);
    EXPECT_EQ(rows[3]->GetRect().top, before.top - grid.GetRowHeight());
    grid.SendMessage(WM_VSCROLL, SB_LINEUP);
    EXPECT_EQ(rows[3]->GetRect(), before);
    grid.SendMessage(WM_VSCROLL, SB_BOTTOM);
    // The last offset goes one line beyond a full final page. With a page of 9 lines it would be
    // 31 - 9 + 1 = 23, which leaves one free line under the last row. SB_LINEDOWN cannot pass it.
    EXPECT_EQ(grid.GetVertOffset(), total - page + 1);
    grid.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(grid.GetVertOffset(), total - page + 1);
    grid.SendMessage(WM_VSCROLL, SB_TOP);
    EXPECT_EQ(grid.GetVertOffset(), 0);
    grid.SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    EXPECT_EQ(grid.GetVertOffset(), page);
    // The high word carries the thumb position, which becomes the offset directly.
    grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 4));
    EXPECT_EQ(grid.GetVertOffset(), 4);
    grid.SendMessage(WM_VSCROLL, SB_ENDSCROLL);  // above SB_BOTTOM: ignored
    EXPECT_EQ(grid.GetVertOffset(), 4);
    EXPECT_EQ(grid.GetVertScrollBar().GetScrollPos(), 4);
}

TEST_F(GridTest, DescriptionPaneTakesAQuarterAndItsBorderStops) {
    make(1, 400, 300);
    group(L"Группа", {new CTqUiProp(L"А", _variant_t(1.0), L"Описание строки")});
    // Asked for while hidden: kept, and taken when the pane shows.
    grid.SetDescriptionHeight(60);
    EXPECT_EQ(grid.GetDescriptionHeight(), 0);
    grid.EnableDescriptionArea(TRUE);
    // The height asked for while the pane was hidden is used for this showing only. After hiding
    // and showing again the default returns: a quarter of 300, so 75.
    EXPECT_EQ(grid.GetDescriptionHeight(), 60);
    grid.EnableDescriptionArea(FALSE);
    EXPECT_EQ(grid.GetDescriptionHeight(), 0);
    grid.EnableDescriptionArea(TRUE);
    EXPECT_EQ(grid.GetDescriptionHeight(), 300 / 4);
    EXPECT_EQ(grid.GetListRect().bottom, 300 - 300 / 4);
    grid.SetDescriptionHeight(100);
    EXPECT_EQ(grid.GetDescriptionHeight(), 100);

    // Drag the border far up: it stops at row height + header height.
    const int border = grid.GetListRect().bottom + 4;
    // The point lies 4 pixels below the list, in the strip between the list and the pane where a
    // press starts tracking.
    afx::injectMouse(WM_LBUTTONDOWN, screen({50, border}));
    // Injected input waits in a queue, so it must be pumped before the tracking state can be read.
    tqheadless::pump();
    EXPECT_TRUE(grid.IsTrackingPane());
    afx::injectMouse(WM_MOUSEMOVE, screen({50, 2}));
    afx::injectMouse(WM_LBUTTONUP, screen({50, 2}));
    tqheadless::pump();
    EXPECT_FALSE(grid.IsTrackingPane());
    // The release at y = 2 lies above the limit, so the limit sets the height and not the mouse
    // position.
    EXPECT_EQ(grid.GetDescriptionHeight(),
              300 - (grid.GetRowHeight() + grid.GetHeaderHeight()) + 2);
}

TEST_F(GridTest, OneColumnKeepsTheNameRatioAndHeaderDraggingIsBounded) {
    make(1, 400, 300);
    EXPECT_EQ(grid.GetScrollMode(), 0);
    grid.MoveWindow(10, 10, 400, 300);
    grid.EnableHeaderCtrl(TRUE, L"Свойства", L"Значения");
    // The name column starts with half the width, 200 of 400. The ratio is kept on resizing, so
    // 600 gives 300.
    EXPECT_EQ(grid.GetPropertyColumnWidth(0), 200);
    grid.MoveWindow(10, 10, 600, 300);
    EXPECT_EQ(grid.GetPropertyColumnWidth(0), 300);
    const int listWidth = grid.GetListRect().Width();
    // The value column takes what the names leave in the list, less one pixel.
    EXPECT_EQ(grid.GetPropertyColumnWidth(1), listWidth - 300 - 1);

    // Sends the notification that a header control gives at the end of a drag. The item may live
    // on the stack because SendMessage returns only after it has been handled.
    auto endTrack = [&](int width) {
        HDITEMW item{};
        item.mask = HDI_WIDTH;
        item.cxy = width;
        NMHEADERW nm{};
        nm.hdr.hwndFrom = grid.GetHeaderCtrl().m_hWnd;
        nm.hdr.idFrom = 1;
        nm.hdr.code = HDN_ENDTRACKW;
        nm.iItem = 0;
        nm.pitem = &item;
        grid.SendMessage(WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&nm));
    };
    const int rh = grid.GetRowHeight();
    endTrack(3);
    // Both columns keep at least two row heights, so a width of 3 is raised to that and 5000 is
    // cut to the list width less the same amount.
    EXPECT_EQ(grid.GetPropertyColumnWidth(0), 2 * rh);
    endTrack(5000);
    EXPECT_EQ(grid.GetPropertyColumnWidth(0), grid.GetListRect().Width() - 2 * rh);
    // The header's width is 2 pixels more than the column's: 252 is stored as 250. The new ratio
    // is taken from the grid's full width of 600.
    endTrack(252);
    EXPECT_EQ(grid.GetPropertyColumnWidth(0), 250);
    EXPECT_DOUBLE_EQ(grid.GetNameRatio(), 250.0 / 600.0);
}

// ---- layout and hit-testing ------------------------------------------------

TEST_F(GridTest, LayoutOfNameColumnAndCells) {
    make(2, 500, 300);
    grid.SetColumnWidth(0, 120);
    grid.SetColumnWidth(1, 70);
    grid.SetColumnWidth(2, 90);
    auto* row = new CTqUiProp(L"Ширина", _variant_t(3.5));
    CTqUiProp* g = group(L"Полоса", {row});
    CTqUiProp* master = g->GetSubProp(0);
    const int rh = grid.GetRowHeight();
    const CRect r = master->GetRect();
    EXPECT_EQ(r.left, grid.GetListRect().left + rh);  // depth 1 in tree mode
    EXPECT_EQ(r.Height(), rh);
    const CRect c0 = master->GetSubValue(0)->GetRect(), c1 = master->GetSubValue(1)->GetRect();
    // The row is already indented by one row height, which is taken off again. The cell thus
    // starts 120 pixels from the list's left edge, in line with the column.
    EXPECT_EQ(c0.left, r.left + 120 - rh);
    EXPECT_EQ(c0.Width(), 70);
    EXPECT_EQ(c1.left, c0.right);
    EXPECT_EQ(c1.Width(), 90);
    EXPECT_EQ(c0.top, r.top);
    // A group's cells start one row height further right; in host style a
    // group row is taller by the gap.
    const CRect gr = g->GetRect();
    EXPECT_EQ(g->GetSubValue(0)->GetRect().left, gr.left + 120);
    EXPECT_EQ(gr.Height(), rh + 5);
    EXPECT_EQ(r.top, gr.bottom);

    // Depth 2 under the master: one row height further right in tree mode.
    auto* child = new CTqUiProp(L"Вложенная", _variant_t(1.0));
    (master->*(&TreePeek::m_lstSubProps)).AddTail(child);
    // The nesting is done by hand, so the parent and the owner have to be set along with the list
    // entry before Expand lays the rows out.
    child->*(&TreePeek::m_pParent) = master;
    (child->*(&TreePeek::SetOwnerList))(&grid);
    master->Expand(TRUE);
    EXPECT_EQ(child->GetRect().left - master->GetRect().left, rh);
    // In alphabetic mode both start one row height in.
    grid.SetAlphabeticMode(TRUE);
    // Repos takes the vertical position by reference. Only the left edges are compared here, so
    // both rows may start from 0.
    int y = 0;
    (master->*(&TreePeek::Repos))(y);
    const int masterLeft = master->GetRect().left;
    int y2 = 0;
    (child->*(&TreePeek::Repos))(y2);
    EXPECT_EQ(child->GetRect().left, masterLeft);
    EXPECT_EQ(masterLeft, grid.GetListRect().left + rh);
}

TEST_F(GridTest, HitTestAreasAndCollapsedRows) {
    make(1, 400, 300);
    // A grid with one value column starts in scroll mode 0, where the name width follows a ratio;
    // the test needs the fixed 120 and 100.
    grid.SetScrollMode(1);
    grid.SetColumnWidth(0, 120);
    grid.SetColumnWidth(1, 100);
    auto* row = new CTqUiProp(L"Точка", _variant_t(1.0));
    CTqUiProp* g = group(L"Геометрия", {row});
    CTqUiProp* master = g->GetSubProp(0);
    const CRect r = master->GetRect();
    const int rh = grid.GetRowHeight();
    const int mid = r.top + r.Height() / 2;
    struct Case {
        int x;
        CTqUiProp::ClickArea area;
    };
    // Three points on one line of the row: inside the name, 3 pixels into the value cell, and 3
    // pixels left of the row in its indent, which counts as the icon area.
    for (Case c : {Case{r.left + 5, CTqUiProp::ClickName},
                   Case{r.left + 120 - rh + 3, CTqUiProp::ClickValue},
                   Case{r.left - 3, CTqUiProp::ClickIcon}}) {
        // Preset to an area that none of the cases expects, so a HitTest that leaves it unwritten
        // is noticed.
        CTqUiProp::ClickArea area = CTqUiProp::ClickExpandBox;
        EXPECT_EQ(grid.HitTest(CPoint(c.x, mid), &area), master) << c.x;
        EXPECT_EQ(area, c.area) << c.x;
    }
    // The pick zone of a point row: the last 12 pixels before width 0.
    gridtest::pointFlag(master) = 1;
    CTqUiProp::ClickArea area = CTqUiProp::ClickName;
    // The name column ends at 120, so the zone begins at 108: 115 falls inside it, 100 does not.
    EXPECT_EQ(grid.HitTest(CPoint(115, mid), &area), master);
    EXPECT_EQ(area, CTqUiProp::ClickPoint);
    EXPECT_EQ(grid.HitTest(CPoint(100, mid), &area), master);
    EXPECT_EQ(area, CTqUiProp::ClickName);
    // Cleared again so that the pick zone plays no part in the checks that follow.
    gridtest::pointFlag(master) = 0;
    // The group's expand zone in host style is at the list's right end.
    const CRect gr = g->GetRect();
    EXPECT_EQ(grid.HitTest(CPoint(grid.GetListRect().right - 8, gr.top + 8), &area), g);
    EXPECT_EQ(area, CTqUiProp::ClickExpandBox);
    // Collapsed: the row's rectangles are empty and nothing hits it.
    g->Expand(FALSE);
    EXPECT_TRUE(master->GetRect().IsRectEmpty());
    EXPECT_TRUE(row->GetRect().IsRectEmpty());
    EXPECT_EQ(grid.HitTest(CPoint(r.left + 5, mid)), nullptr);
    EXPECT_EQ(g->GetExpandedSubItems(), 0);
    g->Expand(TRUE);
    // Only the master counts as a visible line; its cell shares that line.
    EXPECT_EQ(g->GetExpandedSubItems(), 1);
}

// ---- painting ----------------------------------------------------------------

bool drewText(const afx::DcLog& log, const std::wstring& text) {
    // A drawn text must match as a whole. A name cut short with an ellipsis is therefore not found
    // under its full wording.
    for (const afx::DcOp& op : log)
        if (op.kind == afx::DcOpKind::kText && op.text == text) return true;
    return false;
}

TEST_F(GridTest, PaintsNamesValuesAndTruncatedNamesWithEllipsis) {
    make(1, 300, 200);
    auto* shortName = new CTqUiProp(L"Длина", _variant_t(12.5));
    auto* longName =
        new CTqUiProp(L"Очень длинное имя свойства, которое не помещается", _variant_t(L"x"));
    group(L"Участок", {shortName, longName});
    grid.SetCurSel(shortName->GetParent(), FALSE, FALSE);
    // SendMessage returns after the painting is done, so the log read next is complete.
    grid.SendMessage(WM_PAINT);
    const afx::DcLog log = afx::windowPaintLog(grid.m_hWnd);
    EXPECT_TRUE(drewText(log, L"Длина"));
    EXPECT_TRUE(drewText(log, L"12.5"));
    EXPECT_TRUE(drewText(log, L"Участок"));
    EXPECT_EQ(longName->GetParent()->GetNameTooltip(),
              CString(L"Очень длинное имя свойства, которое не помещается"));
    // A name that fits gives no tooltip; the cut one above gives its full wording.
    EXPECT_TRUE(shortName->GetParent()->GetNameTooltip().IsEmpty());
    bool ellipsis = false;
    for (const afx::DcOp& op : log)
        if (op.kind == afx::DcOpKind::kText && op.text.find(L"...") != std::wstring::npos)
            ellipsis = true;
    EXPECT_TRUE(ellipsis);
}

TEST_F(GridTest, CollapsedEmptyGroupShowsAPlusBoxOutsideHostStyle) {
    make(1);
    grid.SetVSDotNetLook(FALSE);
    EXPECT_FALSE(grid.IsAcadStyle());
    auto* g = new CTqUiProp(L"Пустая", &grid);
    grid.AddProperty(g);
    // The row draws straight into a bare device context that records its operations, so nothing
    // else of the grid gets into the count.
    CDC dc;
    g->OnDrawExpandBoxCTqUi(&dc, CRect(0, 0, 17, 17));
    int lines = 0;
    // Each comparison adds 0 or 1, so the sum is the number of line operations.
    for (const afx::DcOp& op : dc.log()) lines += op.kind == afx::DcOpKind::kLine;
    EXPECT_EQ(lines, 2);  // minus and the vertical stroke of the plus
}

TEST_F(GridTest, ABorderedGridHasASunkenEdgeAndAFaceFrameAroundItsClientArea) {
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP | WS_VISIBLE, 100, 100,
                               400, 300, nullptr, nullptr));
    ASSERT_TRUE(
        grid.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 310, 210), &owner, 77, 1));
    group(L"Дорога", {new CTqUiProp(L"Ширина", _variant_t(3.5))});
    // The border's pixel and one more on each side.
    CRect client;
    grid.GetClientRect(&client);
    // The window is 300 by 200, and two pixels go on each of the four sides.
    EXPECT_EQ(client, CRect(0, 0, 300 - 4, 200 - 4));
    EXPECT_EQ(grid.GetListRect().right, 300 - 4);
    POINT origin{0, 0};
    grid.ClientToScreen(&origin);
    // The owner's corner at 100, the grid's position in it at 10, and the two border pixels.
    EXPECT_EQ(origin.x, 100 + 10 + 2);
    EXPECT_EQ(origin.y, 100 + 10 + 2);
    // A resize keeps the border.
    grid.MoveWindow(10, 10, 320, 220);
    grid.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 320 - 4, 220 - 4));

    // Painted with the owner: the edge round the window, the frame inside it,
    // before the grid's own painting.
    CDC dc;
    afx::paintWindowTree(owner.m_hWnd, dc);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // The three hold positions in the log, so comparing them compares the order of painting; -1
    // means not found.
    std::ptrdiff_t edgeAt = -1, frameAt = -1, listAt = -1;
    const afx::DcLog& log = dc.log();
    for (std::size_t i = 0; i < log.size(); ++i) {
        const afx::DcOp& op = log[i];
        const auto at = static_cast<std::ptrdiff_t>(i);
        if (op.kind == afx::DcOpKind::kDrawEdge && op.rect.left == 10 && op.rect.top == 10) {
            edgeAt = at;
            EXPECT_EQ(op.type, EDGE_SUNKEN);
            EXPECT_EQ(op.flags & BF_RECT, BF_RECT);
            // Rectangles are in the owner's coordinates: the left edge at 10 plus the new width of
            // 320. The frame inside lies 2 pixels further in, from 12 to 328.
            EXPECT_EQ(op.rect.right, 330);
            EXPECT_EQ(op.rect.bottom, 230);
        }
        // Colours and corner are both tested, so that another 3D rectangle in the log is not
        // mistaken for the frame.
        if (op.kind == afx::DcOpKind::kDraw3dRect && op.color == face && op.color2 == face &&
            op.rect.left == 12 && op.rect.top == 12) {
            frameAt = at;
            EXPECT_EQ(op.rect.right, 328);
            EXPECT_EQ(op.rect.bottom, 228);
        }
        // Keeps the first match only, since the order test needs the earliest drawing of the text.
        if (op.kind == afx::DcOpKind::kText && op.text == L"Ширина" && listAt < 0) listAt = at;
    }
    // These must come before the comparisons: an edge that was never drawn has -1 and would pass
    // as being painted first.
    ASSERT_GE(edgeAt, 0);
    ASSERT_GE(frameAt, 0);
    ASSERT_GE(listAt, 0);
    EXPECT_LT(edgeAt, frameAt);
    EXPECT_LT(frameAt, listAt);
}

TEST_F(GridTest, AGridWithoutABorderPaintsNoFrame) {
    make(1, 300, 200);
    CRect client, window;
    grid.GetClientRect(&client);
    grid.GetWindowRect(&window);
    EXPECT_EQ(client.Size(), window.Size());
    grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    EXPECT_TRUE(afx::windowFrameLog(grid.m_hWnd).empty());
    // With a border, the same request paints the edge at the window's corner.
    grid.ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED);
    grid.GetClientRect(&client);
    EXPECT_EQ(client.Size(), CSize(300 - 4, 200 - 4));
    grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    const afx::DcLog frame = afx::windowFrameLog(grid.m_hWnd);
    // A fatal check, because the lines below index both entries.
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_EQ(frame[0].kind, afx::DcOpKind::kDrawEdge);
    // The frame log counts from the window's own corner, so the edge starts at 0, 0 and the face
    // frame at 2, 2.
    EXPECT_EQ(CRect(frame[0].rect), CRect(0, 0, 300, 200));
    EXPECT_EQ(frame[1].kind, afx::DcOpKind::kDraw3dRect);
    EXPECT_EQ(CRect(frame[1].rect), CRect(2, 2, 298, 198));
}

TEST_F(GridTest, PictureOfAGridWithGroupsThreeColumnsAndDescription) {
    make(3, 460, 320);
    grid.EnableHeaderCtrl(TRUE, L"Свойства", L"Объект 1");
    // The index includes the name column, so 2 and 3 are the second and third value columns. The
    // header call above named columns 0 and 1.
    grid.SetRowName(2, L"Объект 2");
    grid.SetRowName(3, L"Объект 3");
    // 160 and three times 90 make 430, which fits into the width of 460, so all columns are in the
    // picture.
    grid.SetColumnWidth(0, 160);
    grid.SetColumnWidth(1, 90);
    grid.SetColumnWidth(2, 90);
    grid.SetColumnWidth(3, 90);
    auto* width = new CTqUiProp(L"Ширина полосы", _variant_t(3.5), L"Ширина полосы движения, м");
    auto* lanes = new CTqUiProp(L"Число полос", _variant_t(2L));
    auto* kind = new CTqUiProp(L"Покрытие", _variant_t(L"Асфальт"));
    kind->AddOption(L"Асфальт");
    kind->AddOption(L"Щебень");
    CTqUiProp* road = group(L"Дорога", {width, lanes, kind});
    // Fills value columns 1 and 2 of the width row; column 0 keeps the 3.5 it was created with.
    road->GetSubProp(0)->SetValue(_variant_t(3.75), 1);
    road->GetSubProp(0)->SetValue(_variant_t(3.0), 2);
    auto* visible = new CTqUiProp(L"Видимость", _variant_t(true));
    group(L"Отображение", {visible});
    grid.EnableDescriptionArea(TRUE);
    // The pane shows the description of the selected row, so this selection is what brings the
    // text checked at the end into the log.
    grid.SetCurSel(width->GetParent(), TRUE, FALSE);
    const auto file = std::filesystem::current_path() / "property_grid.png";
    std::string error;
    ASSERT_TRUE(tqheadless::writeWindowPng(grid.m_hWnd, file, error)) << error;
    // A rough test that a picture was really written; its content is checked through the drawing
    // log instead.
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    // Forces a fresh paint at once, so the log read next comes from the window's own painting in
    // its final state.
    grid.Invalidate();
    grid.UpdateWindow();
    const afx::DcLog log = afx::windowPaintLog(grid.m_hWnd);
    EXPECT_TRUE(drewText(log, L"Ширина полосы движения, м"));  // the description
    EXPECT_TRUE(drewText(log, L"3.75"));
    EXPECT_TRUE(drewText(log, L"Отображение"));
}

}  // namespace
