// The utility module's tree-list control in a window of its own: columns of
// every kind, images, image buttons and a disabled column, clicked and
// edited as a person would; then its picture.
#include <vector>

#include "afx/afxwinresource.h"
#include "afx/cdc.h"
#include "internal/dozuvinputdemos.h"
#include "headless/dcpng.h"
#include "headless/windowinput.h"
#include "tqutilities/ctquitreelistctrl.h"
#include "tqutilities/ctquitreelistctrlcomboex.h"
#include "wincore/format.h"

namespace dozuv::inputdemo {

namespace {

// 16 × 16 pictures: a filled square, a check mark, a cross and a "..." button.
HBITMAP picture(int kind) {
    // Colours are written 0xRRGGBB. The magenta background is the transparent colour named when
    // the bitmaps join the image list, so a drawn shape must not use it.
    std::vector<DWORD> px(256, 0xFF00FF);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            DWORD& p = px[static_cast<std::size_t>(y * 16 + x)];
            switch (kind) {
                case 0:  // a layer swatch
                    if (x > 2 && x < 13 && y > 2 && y < 13)
                        p = (x == 3 || x == 12 || y == 3 || y == 12) ? 0x202020 : 0x3070C0;
                    break;
                case 1:  // yes
                    // The tick is a short stroke down from (3,8) to (6,11) and a long one up to
                    // (12,5). The second pair of conditions repeats both strokes one pixel lower,
                    // making the lines two pixels thick.
                    if ((x >= 3 && x <= 6 && y == x + 5) || (x >= 6 && x <= 12 && y == 17 - x) ||
                        (x >= 3 && x <= 6 && y == x + 6) || (x >= 6 && x <= 12 && y == 18 - x))
                        p = 0x209020;
                    break;
                case 2:  // no
                    // Both diagonals are drawn two pixels wide and cut to columns 3 to 12, which
                    // leaves a margin at the sides.
                    if ((x == y || x == 15 - y || x == y + 1 || x + 1 == 15 - y) && x > 2 && x < 13)
                        p = 0xC02020;
                    break;
                default:  // a button with three dots
                    if (x >= 1 && x <= 14 && y >= 3 && y <= 12)
                        p = (x == 1 || x == 14 || y == 3 || y == 12) ? 0x606060 : 0xE0E0E0;
                    // Drawn after the box so that the dots cover its fill: three squares of 2 × 2
                    // pixels, at columns 4, 7 and 10.
                    if (y >= 7 && y <= 8 &&
                        (x == 4 || x == 5 || x == 7 || x == 8 || x == 10 || x == 11))
                        p = 0x000000;
                    break;
            }
        }
    // CreateBitmap copies the pixels, so the vector may go at the return. The handle passes to the
    // caller, who must delete it.
    return CreateBitmap(16, 16, 1, 32, px.data());
}

// The control's parent window. It answers the messages the control sends while it is clicked and
// edited, and logs them in heard in order of arrival, so the report can show what an owner is told
// as well as what the cells hold at the end.
class Owner : public CWnd {
public:
    std::vector<std::wstring> heard;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        using ListItem = CTqUiTreeListCtrl::ListItem;
        using ComboItem = CTqUiTreeListCtrl::ComboItem;
        switch (message) {
            case TLM_VALUECHANGED: {
                const auto* cell = reinterpret_cast<const ListItem*>(wParam);
                const auto* value = reinterpret_cast<const CString*>(lParam);
                heard.push_back(wc::format(L"  value of column %d: \"%s\"", cell->iColumn,
                                           static_cast<const wchar_t*>(*value)));
                // The owner takes every value and writes yes/no cells itself.
                if (list && list->GetColumnType(cell->iColumn) == TLCT_YESNO)
                    list->SetItemText(cell->hItem, cell->iColumn, *value);
                return 0;
            }
            case TLM_GETCOMBOITEMS: {
                // The array belongs to the sender, and the choices are appended to it in place.
                // Their order matters: the demonstration later clicks the second row of the open
                // list, here "Щебень".
                auto* items = reinterpret_cast<ZcArray<ComboItem>*>(lParam);
                for (const wchar_t* t : {L"Асфальт", L"Щебень", L"Грунт", L"1"}) {
                    ComboItem item;
                    item.text = t;
                    items->append(item);
                }
                heard.push_back(L"  choices asked for");
                return 1;
            }
            case TLM_IMAGEBUTTONCLICK: {
                const auto* cell = reinterpret_cast<const ListItem*>(wParam);
                heard.push_back(wc::format(L"  button of column %d pressed", cell->iColumn));
                return 0;
            }
            case TLM_SELCHANGED:
                heard.push_back(L"  selection changed");
                return 0;
            default:
                return CWnd::WindowProc(message, wParam, lParam);
        }
    }
    // Not owned. It is set before the control is created, so that a message sent during creation
    // already finds it.
    CTqUiTreeListCtrl* list = nullptr;
};

}  // namespace

// Builds the control in a popup window, fills it, then works it through injected clicks and keys.
// No modal loop runs here, so pump is called for the messages to be handled between steps. The
// report gives the messages heard first and the final cell values after them.
Result treeListDemo() {
    Result r;
    Owner owner;
    if (!owner.CreateEx(0, AfxRegisterWndClass(0), L"Слои", WS_POPUP | WS_VISIBLE, 40, 40, 640, 300,
                        nullptr, nullptr)) {
        r.error = L"the owner window could not be made";
        return r;
    }
    CTqUiTreeListCtrl list;
    owner.list = &list;
    if (!list.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 150), &owner, 1001)) {
        owner.DestroyWindow();
        r.error = L"the control could not be made";
        return r;
    }
    list.Init();
    for (int kind = 0; kind < 4; ++kind) {
        CBitmap bitmap;
        // The CBitmap takes over the handle and deletes it at the end of the pass. The order of
        // the loop fixes the image numbers used below: 0 swatch, 1 tick, 2 cross, 3 button with
        // dots.
        bitmap.Attach(picture(kind));
        list.GetImageCtrl().Add(&bitmap, RGB(255, 0, 255));
    }
    list.InsertColumn(0, L"Слой", HDF_LEFT, 180);
    list.InsertColumn(1, L"Покрытие", HDF_LEFT, 120);
    list.InsertColumn(2, L"Толщина", HDF_RIGHT, 90);
    list.InsertColumn(3, L"Видим", HDF_CENTER, 70);
    list.InsertColumn(4, L"Стиль", HDF_LEFT, 110);
    list.SetColumnType(1, TLCT_LIST);
    list.SetColumnType(2, TLCT_TEXT);
    list.SetColumnType(3, TLCT_YESNO);
    list.setTrueFalseImages(1, 2, 3);
    list.SetColumnType(4, TLCT_TEXT, 0);  // read-only, shown grey
    list.SetColumtDefaulImageButon(4, 3);
    CTqUiTreeChildCtrl& tree = list.GetTreeCtrl();
    // The parent is the index of another row in the table, or -1 for a top-level row.
    struct Row {
        const wchar_t* name;
        const wchar_t* cover;
        const wchar_t* depth;
        const wchar_t* visible;
        const wchar_t* style;
        int parent;
    };
    const Row rows[] = {
        {L"Дорожная одежда", L"", L"", L"1", L"", -1},
        {L"Верхний слой", L"Асфальт", L"0.05", L"1", L"Штриховка 1", 0},
        {L"Основание", L"Щебень", L"0.25", L"0", L"Штриховка 2", 0},
        {L"Земляное полотно", L"Грунт", L"1.20", L"0", L"Штриховка 3", -1},
    };
    std::vector<HTREEITEM> items;
    for (const Row& row : rows) {
        // A parent must stand before its children in the table, since its handle is looked up
        // among the items already inserted: rows 1 and 2 name row 0 and so get items[0].
        HTREEITEM parent = row.parent < 0 ? TVI_ROOT : items[static_cast<std::size_t>(row.parent)];
        HTREEITEM item = tree.InsertItem(L"", parent);
        list.SetItemText(item, 0, row.name);
        list.SetItemText(item, 1, row.cover);
        list.SetItemText(item, 2, row.depth);
        list.SetItemText(item, 3, row.visible);
        list.SetItemText(item, 4, row.style);
        items.push_back(item);
    }
    // The clicks below aim at rows 1 and 2, which are children of row 0; under a collapsed parent
    // they would have no place on the screen.
    list.treeExpandAll();
    list.setEmptyItemsAsDisabled(items[0]);
    list.addImageButon(items[3], 2, 3);

    auto clickCell = [&](HTREEITEM item, int col, int dx = 5) {
        // The rectangle is asked for anew at each click, so a changed layout is followed. The
        // point lies dx from the left edge at half height: a cell with left 300, top 40 and bottom
        // 58 gives (305,49), which is then turned into screen coordinates for the injected click.
        CRect cell = list.GetItemRect(item, col);
        POINT p{cell.left + dx, (cell.top + cell.bottom) / 2};
        list.ClientToScreen(&p);
        tqheadless::clickAt(p);
    };
    // The thickness of the base typed and taken with Enter.
    clickCell(items[2], 2);
    // The click before this put the input into the cell, which held 0.25, so the keys go there.
    // The pump after Enter lets the new value reach the owner before the next cell is clicked.
    tqheadless::typeText(L"0.30");
    tqheadless::pressKey(VK_RETURN);
    tqheadless::pump();
    // The cover of the top layer chosen from the list.
    clickCell(items[1], 1);
    // Without an open combo or a dropped list the choice is skipped and the run goes on; the row's
    // cover in the report then shows that it was not changed.
    if (CTqUiTreeListCtrlComboEx* combo = list.GetComboCtrl()) {
        // A click on the second choice of the open list.
        if (HWND dropped = afx::comboDropList(combo->GetSafeHwnd())) {
            RECT box;
            ::GetWindowRect(dropped, &box);
            // One and a half row heights down is the middle of the second row: with rows 16 high,
            // 24 pixels below the top of the list.
            const int h = combo->GetItemHeight(0);
            tqheadless::clickAt(POINT{box.left + 5, box.top + h + h / 2});
            // Takes the focus away from the combo, and the pump handles what follows from that
            // before the yes/no cell is clicked.
            tree.SetFocus();
            tqheadless::pump();
        }
    }
    // The base made visible by a click on its yes/no cell.
    clickCell(items[2], 3);
    // The thickness button of the formation.
    {
        // Aims six pixels inside the right edge, where the button is expected, instead of at the
        // text on the left: in a cell 90 wide, dx is 84.
        CRect cell = list.GetItemRect(items[3], 2);
        clickCell(items[3], 2, cell.Width() - 6);
    }
    // Moves off the formation's row; the pump then delivers whatever this click sets off, so that
    // heard is complete when it is copied.
    clickCell(items[1], 0);
    tqheadless::pump();
    for (const std::wstring& line : owner.heard) r.report.push_back(line);
    for (HTREEITEM item : items)
        r.report.push_back(wc::format(L"  row \"%s\": %s | %s | %s",
                                      static_cast<const wchar_t*>(list.GetItemText(item, 0)),
                                      static_cast<const wchar_t*>(list.GetItemText(item, 1)),
                                      static_cast<const wchar_t*>(list.GetItemText(item, 2)),
                                      static_cast<const wchar_t*>(list.GetItemText(item, 3))));
    std::string error;
    // Repaints the control first, so that the picture shows its state after the last click.
    list.RedrawWindow();
    r.png = tqheadless::renderWindowPng(list.GetSafeHwnd(), error);
    // The child goes before its parent, and both go before the picture is checked, so a failed
    // rendering leaves no window behind.
    list.DestroyWindow();
    owner.DestroyWindow();
    if (r.png.empty()) {
        r.error = std::wstring(error.begin(), error.end());
        return r;
    }
    r.ok = true;
    return r;
}

}  // namespace dozuv::inputdemo
