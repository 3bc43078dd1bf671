/*
 * Shows a property grid with one to eight value columns, edits it as a person would and writes its
 * picture to a file. Rows are built first, then the cells of the further columns are given values
 * of their own, and after a fresh layout injected clicks and keys change four of the rows. The
 * clicks are aimed with the rows' own rectangles, so the layout has to be up to date before them.
 * The owner window only counts the grid's notifications, and these counts go into the report with
 * the final values.
 */
#include "internal/dozuvuidemos.h"

#include <memory>

#include "afx/afxwin.h"
#include "tqbase/ctquiprop.h"
#include "tqbase/ctquipropmanager.h"
#include "headless/dcpng.h"
#include "wincore/codepage.h"

namespace dozuv::uidemo {
namespace {

// The grid's owner: counts what the grid tells it.
class Owner : public CWnd {
public:
    int changed = 0;
    int selections = 0;
    LRESULT OnChanged(WPARAM, LPARAM) { return ++changed, 0; }
    LRESULT OnSelection(WPARAM, LPARAM) { return ++selections, 0; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Owner, CWnd)
ON_MESSAGE(TQUI_WM_PROPERTY_CHANGED, &Owner::OnChanged)
ON_MESSAGE(TQUI_WM_SELECTION_CHANGED, &Owner::OnSelection)
END_MESSAGE_MAP()

POINT onScreen(const CWnd& wnd, POINT p) {
    ::ClientToScreen(wnd.m_hWnd, &p);
    return p;
}

// Takes a point in the window's client area and turns it into screen coordinates for the injected
// events. Pumping at the end lets the grid react, for instance open an editor, before the caller
// goes on.
void click(const CWnd& wnd, POINT client) {
    const POINT p = onScreen(wnd, client);
    afx::injectMouse(WM_LBUTTONDOWN, p);
    afx::injectMouse(WM_LBUTTONUP, p);
    afx::pumpMessages();
}

void pressKey(UINT vk) {
    afx::injectKey(vk, true);
    afx::injectKey(vk, false);
    afx::pumpMessages();
}

// Halves are rounded down: a row from 10 to 21 gives 15.
POINT middleOf(const CRect& r) {
    return {r.left + r.Width() / 2, r.top + r.Height() / 2};
}

std::wstring text(CTqUiProp* row) {
    return row->FormatProperty().str();
}

}  // namespace

Result propertyGrid(const std::filesystem::path& picture, int columns) {
    Result result;
    // Checked before any window is made, so nothing has to be released on this return.
    if (columns < 1 || columns > 8) {
        result.error = L"the number of value columns must be 1 to 8";
        return result;
    }
    // The grid with its border, as a dialog holds it, with a margin of the
    // dialog's face round it.
    constexpr int kMargin = 8;
    constexpr int kHeight = 344;
    // For three columns this is 160 + 300 + 24 = 484; the owner adds the margin on both sides and
    // becomes 500 wide.
    const int width = 160 + 100 * columns + 24;
    Owner owner;
    if (!owner.CreateEx(0, AfxRegisterWndClass(0), L"Свойства", WS_POPUP | WS_VISIBLE, 40, 40,
                        width + 2 * kMargin, kHeight + 2 * kMargin, nullptr, nullptr)) {
        result.error = L"the grid's window cannot be made";
        return result;
    }
    auto grid = std::make_unique<CTqUiPropManager>();
    if (!grid->Create(WS_CHILD | WS_VISIBLE | WS_BORDER,
                      CRect(kMargin, kMargin, kMargin + width, kMargin + kHeight), &owner, 100,
                      columns)) {
        owner.DestroyWindow();
        result.error = L"the grid's window cannot be made";
        return result;
    }
    grid->EnableHeaderCtrl(TRUE, L"Свойства", L"Объект 1");
    // The first value column got its title from EnableHeaderCtrl, so the naming starts at 2.
    for (int i = 2; i <= columns; ++i) {
        CString title;
        title.Format(L"Объект %d", i);
        grid->SetRowName(i, title);
    }
    grid->SetColumnWidth(0, 160);
    for (int i = 1; i <= columns; ++i) grid->SetColumnWidth(i, 100);

    auto* road = new CTqUiProp(L"Дорога", grid.get());
    grid->AddProperty(road);
    // The type of the variant sets the kind of the value: a double here, a long for the lanes, a
    // string for the surface, a bool for the visibility.
    auto* laneWidth =
        new CTqUiProp(L"Ширина полосы", _variant_t(3.5), L"Ширина полосы движения, м");
    auto* lanes = new CTqUiProp(L"Число полос", _variant_t(2L), L"Полос в одном направлении");
    lanes->SetRange(1, 6, TRUE);
    lanes->SetRangeMode(1);
    auto* surface = new CTqUiProp(L"Покрытие", _variant_t(L"Асфальт"), L"Материал покрытия");
    for (const wchar_t* option : {L"Асфальт", L"Бетон", L"Щебень"}) surface->AddOption(option);
    // The value can then only be one of the options, not free text.
    surface->AllowEdit(FALSE);
    road->AddSubItem(laneWidth);
    road->AddSubItem(lanes);
    road->AddSubItem(surface);
    road->Expand(TRUE);
    auto* view = new CTqUiProp(L"Отображение", grid.get());
    grid->AddProperty(view);
    auto* visible = new CTqUiProp(L"Видимость", _variant_t(true), L"Показывать объект");
    auto* layer = new CTqUiProp(L"Слой", _variant_t(L"Оси"), L"Слой объекта");
    view->AddSubItem(visible);
    view->AddSubItem(layer);
    view->Expand(TRUE);
    grid->EnableDescriptionArea(TRUE);
    // The other objects' values: the plain cells hold numbers, so the rows of
    // other kinds get cells of their own kind.
    auto replaceCell = [](CTqUiProp* row, int column, CTqUiProp* cell) {
        // The row's parent holds one cell for each value column. The old cell is fetched before it
        // is replaced and deleted only afterwards, so the parent does not point to a deleted cell.
        CTqUiProp* master = row->GetParent();
        CTqUiProp* old = master->GetSubValue(column);
        master->SetSubValue(column, cell, FALSE);
        delete old;
    };
    // Index 0 is the column already filled, so with a single column the loop does nothing. For i =
    // 1 the values are 3.25, 2, "Бетон", false and "Кромки"; for i = 2 they are 3.5, 3, "Асфальт",
    // true and "Оси".
    for (int i = 1; i < columns; ++i) {
        laneWidth->GetParent()->SetValue(_variant_t(3.0 + 0.25 * i), i);
        replaceCell(lanes, i, new CTqUiProp(L"1", _variant_t(static_cast<long>(1 + i % 3))));
        auto* otherSurface = new CTqUiProp(L"1", _variant_t(i % 2 ? L"Бетон" : L"Асфальт"));
        for (const wchar_t* option : {L"Асфальт", L"Бетон", L"Щебень"})
            otherSurface->AddOption(option);
        replaceCell(surface, i, otherSurface);
        replaceCell(visible, i, new CTqUiProp(L"1", _variant_t(i % 2 == 0)));
        replaceCell(layer, i, new CTqUiProp(L"1", _variant_t(i % 2 ? L"Кромки" : L"Оси")));
    }
    // Cells were replaced since the rows were added; the rectangles used by the clicks below are
    // read after this new layout.
    grid->AdjustLayout();

    // A person's input: a new width typed into the edit, a lane added with the
    // stepper, the surface picked by its first letter, visibility switched off.
    click(*grid, middleOf(laneWidth->GetRect()));
    // Selects the whole old text, so that the typed 3.75 replaces it instead of being inserted
    // into it.
    if (CWnd* edit = CWnd::GetFocus()) edit->SendMessage(EM_SETSEL, 0, -1);
    for (wchar_t ch : std::wstring(L"3.75")) afx::injectChar(ch);
    afx::pumpMessages();
    pressKey(VK_RETURN);
    click(*grid, middleOf(lanes->GetRect()));
    const CRect lanesRow = lanes->GetRect();
    // The stepper is at the right end of the cell, so the click goes 4 pixels inside the right
    // edge, at half the row's height.
    click(*grid, {lanesRow.right - 4, lanesRow.top + lanesRow.Height() / 2});
    pressKey(VK_ESCAPE);
    click(*grid, middleOf(surface->GetRect()));
    // "Щебень" is the only option with this first letter. The character is sent straight to the
    // grid, not to whichever window has the focus.
    grid->SendMessage(WM_CHAR, L'Щ');
    afx::pumpMessages();
    // Drops the surface's selection, so that the visibility row starts from a plain first click.
    grid->SetCurSel(nullptr, FALSE, FALSE);
    click(*grid, middleOf(visible->GetRect()));
    // The rectangle is read again, in case the first click has moved the row.
    const POINT v = onScreen(*grid, middleOf(visible->GetRect()));
    afx::injectMouse(WM_LBUTTONDBLCLK, v);
    afx::injectMouse(WM_LBUTTONUP, v);
    afx::pumpMessages();
    grid->EndEditItem(TRUE);
    afx::pumpMessages();  // the closed editors go
    // The surface is chosen, not typed: its editor is read-only, and shows the
    // row's window colour so that it still looks editable.
    grid->EditItem(surface, nullptr);

    std::string error;
    // The owner is pictured, not the grid, so that the margin and the border are in the image.
    if (!tqheadless::writeWindowPng(owner.m_hWnd, picture, error)) {
        result.error = L"the picture cannot be written: " + wc::fromUtf8(error);
    } else {
        result.ok = true;
        // The values are read from the rows, so this has to come before the grid is destroyed.
        for (CTqUiProp* row : {laneWidth, lanes, surface, visible, layer})
            result.report.push_back(L"  " + row->GetName().str() + L" = " + text(row));
        result.report.push_back(L"  " + std::to_wstring(owner.changed) + L" value change(s) and " +
                                std::to_wstring(owner.selections) +
                                L" selection change(s) told to the owner");
    }
    // The window goes before its object, and the grid before its owner; the last pump lets
    // messages left by the closing run out.
    grid->DestroyWindow();
    grid.reset();
    owner.DestroyWindow();
    afx::pumpMessages();
    return result;
}

}  // namespace dozuv::uidemo
