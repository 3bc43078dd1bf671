/*
 * Implements a "SysListView32" window that shows rows of texts in columns, and the CListCtrl
 * wrapper over it. Rows, scroll position and colours sit in a per-window ListState, while the
 * columns live in a child "SysHeader32" window that is asked by message for count, widths and
 * formats. Input reaches the rows through selectRow and changeState, which ask the owner with
 * LVN_ITEMCHANGING and then report LVN_ITEMCHANGED. The owner may destroy the list or alter its
 * rows inside a notification, so code that goes on afterwards checks IsWindow and looks rows up
 * again. CListCtrl mostly sends LVM_ messages, but reads the selection mark and CImageList
 * pointers from the state.
 */
#include "afx/clistctrl.h"

#include <algorithm>
#include <cwchar>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "afx/afxnotify.h"
#include "afx/cdc.h"
#include "afx/cimagelist.h"
#include "wincore/textcase.h"

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace {

// One list item. `texts` may be shorter than the number of columns; textOf reads a missing entry
// as empty.
struct Row {
    std::vector<std::wstring> texts;  // by sub-item
    // Index into the small image list; a negative value means the row has no image.
    int image = -1;
    LPARAM param = 0;
    // LVIS_ bits. After the insert they change through changeState alone, so that the owner hears
    // of each change.
    UINT state = 0;
    int indent = 0;
};

// Attached to the list window as extra data and shared by the window procedure, the helpers and a
// few CListCtrl methods.
struct ListState : afx::WindowExtra {
    std::vector<Row> rows;
    // Null until WM_CREATE has run createHeader.
    HWND header = nullptr;
    int top = 0;
    // Pixels by which rows and header are shifted to the left; LVM_SCROLL keeps it at 0 or above.
    int scrollX = 0;
    int rowHeight = afx::kListViewRowHeight;
    // The row selectRow handled last, or -1. Inserts and deletes shift it along with its row.
    int mark = -1;
    DWORD exStyle = 0;
    // CLR_NONE stands for the system window colour, looked up at each use so that a change of the
    // system colours is followed.
    COLORREF bk = CLR_NONE;
    // Indexed by image list type, 0 to 2. These handles are the ones used for drawing and hit
    // tests.
    HIMAGELIST images[3] = {nullptr, nullptr, nullptr};
    // The objects given to SetImageList, kept so that the same pointers can be handed back. They
    // are not owned here.
    CImageList* imageObjects[3] = {nullptr, nullptr, nullptr};
};

// Creates the state on first request, so that a message arriving before WM_CREATE also finds it.
ListState& state(HWND h) {
    if (auto* s = afx::windowExtraAs<ListState>(h)) return *s;
    afx::setWindowExtra(h, std::make_unique<ListState>());
    return *afx::windowExtraAs<ListState>(h);
}

DWORD styleOf(HWND h) {
    return static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE));
}

// Asks the header each time instead of keeping a count here that could drift from it; 0 while
// there is no header.
int columnCount(HWND h) {
    const HWND header = state(h).header;
    return header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

int headerHeight(HWND h) {
    return (styleOf(h) & LVS_NOCOLUMNHEADER) ? 0 : afx::kHeaderHeight;
}

bool validRow(HWND h, INT_PTR i) {
    return i >= 0 && i < static_cast<INT_PTR>(state(h).rows.size());
}

// Counts whole rows below the header: a client 200 high with a header of 20 and rows of 18 gives
// 10. It is at least 1, even if the header fills the window.
int countPerPage(HWND h) {
    RECT r;
    GetClientRect(h, &r);
    return std::max(1, static_cast<int>(r.bottom - headerHeight(h)) / state(h).rowHeight);
}

// The column's rectangle in the row band (header coordinates less the scroll).
RECT columnRect(HWND h, int col) {
    // Starts as zeros, so a column the header does not know yields a rectangle without width.
    RECT r{0, 0, 0, 0};
    SendMessageW(state(h).header, HDM_GETITEMRECT, static_cast<WPARAM>(col),
                 reinterpret_cast<LPARAM>(&r));
    r.left -= state(h).scrollX;
    r.right -= state(h).scrollX;
    return r;
}

// Takes the rightmost column edge, so the display order of the columns does not matter. Adding
// scrollX undoes the shift that columnRect applied.
int totalWidth(HWND h) {
    int w = 0;
    for (int c = 0; c < columnCount(h); ++c) {
        const RECT r = columnRect(h, c);
        w = std::max<int>(w, r.right + state(h).scrollX);
    }
    return w;
}

// Client coordinates, also for rows out of view. With a header of 20, rows of 18 and top 3, row 5
// starts at 20 + 2 * 18 = 56.
RECT rowRect(HWND h, int i) {
    const ListState& s = state(h);
    const LONG y = headerHeight(h) + (i - s.top) * s.rowHeight;
    return {-s.scrollX, y, totalWidth(h) - s.scrollX, y + s.rowHeight};
}

void placeHeader(HWND h) {
    ListState& s = state(h);
    if (!s.header) return;
    RECT r;
    GetClientRect(h, &r);
    // Moves the header left with the rows and widens it by the same amount, so it still reaches
    // the right edge: a client 300 wide with scrollX 50 gives x = -50 and a width of at least 350.
    MoveWindow(s.header, -s.scrollX, 0, std::max<LONG>(r.right + s.scrollX, totalWidth(h)),
               headerHeight(h), FALSE);
    ShowWindow(s.header, headerHeight(h) ? SW_SHOW : SW_HIDE);
}

// Changes a row's state: LVN_ITEMCHANGING (TRUE stops it), then LVN_ITEMCHANGED.
bool changeState(HWND h, int i, UINT newState, UINT mask) {
    Row& row = state(h).rows[static_cast<std::size_t>(i)];
    const UINT old = row.state;
    // Bits outside the mask keep their old value: a selected and focused row with newState 0 and
    // mask LVIS_SELECTED stays focused.
    const UINT next = (old & ~mask) | (newState & mask);
    // Nothing would change, so the owner gets no notice; the call still counts as a success.
    if (next == old) return true;
    NMLISTVIEW nm{};
    nm.iItem = i;
    nm.uNewState = next;
    nm.uOldState = old;
    nm.uChanged = LVIF_STATE;
    nm.lParam = row.param;
    if (afx::sendNotify(h, LVN_ITEMCHANGING, nm)) return false;
    // The owner may have removed rows or the window while answering, so `row` must not be used
    // past this point; the row is looked up again by index.
    if (!IsWindow(h) || !validRow(h, i)) return false;
    state(h).rows[static_cast<std::size_t>(i)].state = next;
    nm.uNewState = next;
    nm.uOldState = old;
    afx::sendNotify(h, LVN_ITEMCHANGED, nm);
    // True even if the owner destroyed the window during LVN_ITEMCHANGED, so callers test IsWindow
    // themselves.
    return true;
}

// Scrolls vertically and no further than needed: with top 0 and 10 rows per page, i = 12 sets top
// to 3, which makes the row the last one shown.
void ensureVisible(HWND h, int i) {
    ListState& s = state(h);
    if (i < s.top)
        s.top = i;
    else if (i >= s.top + countPerPage(h))
        s.top = i - countPerPage(h) + 1;
    s.top = std::max(0, s.top);
}

// Selects one row (dropping the others unless `add`) and gives it the focus.
void selectRow(HWND h, int i, bool add) {
    // The other rows are dropped first, so the owner hears of the deselections before the new
    // selection. Row i is skipped, so it is not switched off and on again. The size is read anew
    // each time because a handler may delete rows.
    if (!add)
        for (int k = 0; k < static_cast<int>(state(h).rows.size()) && IsWindow(h); ++k)
            if (k != i &&
                (state(h).rows[static_cast<std::size_t>(k)].state & (LVIS_SELECTED | LVIS_FOCUSED)))
                changeState(h, k, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (!IsWindow(h) || !validRow(h, i)) return;
    // Adding a row that is already selected takes it out of the selection again but leaves it the
    // focus.
    const bool toggle = add && (state(h).rows[static_cast<std::size_t>(i)].state & LVIS_SELECTED);
    // The mask names both bits, so passing LVIS_FOCUSED alone also clears LVIS_SELECTED.
    changeState(h, i, toggle ? LVIS_FOCUSED : LVIS_SELECTED | LVIS_FOCUSED,
                LVIS_SELECTED | LVIS_FOCUSED);
    if (!IsWindow(h)) return;
    state(h).mark = i;
    ensureVisible(h, i);
}

// Returns the first row with the focus bit, or -1; the keyboard code moves on from there.
int focused(HWND h) {
    const auto& rows = state(h).rows;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].state & LVIS_FOCUSED) return static_cast<int>(i);
    return -1;
}

// Sorts a point into header band, below the client, left of the columns, right of them or no row,
// and last a row with its column. iItem and iSubItem stay -1 unless a later step sets them.
void hitTest(HWND h, LVHITTESTINFO& info) {
    const ListState& s = state(h);
    info.iItem = -1;
    info.iSubItem = -1;
    RECT client;
    GetClientRect(h, &client);
    const POINT p = info.pt;
    if (p.y < headerHeight(h)) {
        info.flags = LVHT_ABOVE;
        return;
    }
    if (p.y >= client.bottom) {
        info.flags = LVHT_BELOW;
        return;
    }
    // The header band was turned away above, so the difference can't be negative. With a header of
    // 20, rows of 18 and top 3, y = 60 gives 3 + 40 / 18 = 5.
    const int i = s.top + (p.y - headerHeight(h)) / s.rowHeight;
    if (p.x < -s.scrollX) {
        info.flags = LVHT_TOLEFT;
        return;
    }
    if (!validRow(h, i) || p.x >= totalWidth(h) - s.scrollX) {
        info.flags = p.x >= totalWidth(h) - s.scrollX ? LVHT_TORIGHT : LVHT_NOWHERE;
        // With full-row selection, a point right of the last column still names the row, so a
        // click there selects it; iSubItem stays -1.
        if (validRow(h, i) && (s.exStyle & LVS_EX_FULLROWSELECT)) info.iItem = i;
        return;
    }
    info.iItem = i;
    info.flags = LVHT_ONITEMLABEL;
    for (int c = 0; c < columnCount(h); ++c) {
        const RECT r = columnRect(h, c);
        if (p.x >= r.left && p.x < r.right) {
            info.iSubItem = c;
            // The first 16 pixels of column 0 count as the icon, provided the row has an image and
            // a small image list is set.
            if (c == 0 && s.rows[static_cast<std::size_t>(i)].image >= 0 && s.images[LVSIL_SMALL] &&
                p.x < r.left + 16)
                info.flags = LVHT_ONITEMICON;
        }
    }
}

// Reports a mouse action with the row and column it hit, -1 for none. The owner may destroy the
// list in its handler, so a caller that goes on has to check.
void notifyActivate(HWND h, UINT code, int item, int sub, POINT at) {
    NMITEMACTIVATE nm{};
    nm.iItem = item;
    nm.iSubItem = sub;
    nm.ptAction = at;
    nm.uKeyFlags = (GetKeyState(VK_CONTROL) < 0 ? 1u : 0u) | (GetKeyState(VK_SHIFT) < 0 ? 2u : 0u);
    afx::sendNotify(h, code, nm);
}

// Returns a copy, so the text stays usable if the row changes afterwards.
std::wstring textOf(const Row& row, int sub) {
    return sub >= 0 && sub < static_cast<int>(row.texts.size())
               ? row.texts[static_cast<std::size_t>(sub)]
               : std::wstring();
}

// Paints in one of two ways: with LVS_OWNERDRAWFIXED each visible row goes to the target as
// WM_DRAWITEM, otherwise the rows are drawn here with custom-draw stages in between.
void paint(HWND h) {
    CPaintDC dc(h);
    RECT client;
    GetClientRect(h, &client);
    ListState& s = state(h);
    const COLORREF bk = s.bk == CLR_NONE ? GetSysColor(COLOR_WINDOW) : s.bk;
    dc.FillSolidRect(&client, bk);
    const bool focus = GetFocus() == h;
    const UINT id = static_cast<UINT>(GetDlgCtrlID(h));
    const HWND target = afx::notificationTarget(h);
    // Keeps rows from being drawn over the header band. The background was filled before this, so
    // it covers the whole client.
    dc.IntersectClipRect(0, headerHeight(h), client.right, client.bottom);
    if (styleOf(h) & LVS_OWNERDRAWFIXED) {
        for (int i = s.top; i < static_cast<int>(s.rows.size()); ++i) {
            const RECT row = rowRect(h, i);
            // Stops at the first row below the client, and draws no rows at all without a target
            // to send them to.
            if (row.top >= client.bottom || !target) break;
            const Row& r = s.rows[static_cast<std::size_t>(i)];
            DRAWITEMSTRUCT dis{ODT_LISTVIEW,
                               id,
                               static_cast<UINT>(i),
                               ODA_DRAWENTIRE,
                               ((r.state & LVIS_SELECTED) ? ODS_SELECTED : 0u) |
                                   (focus && (r.state & LVIS_FOCUSED) ? ODS_FOCUS : 0u),
                               h,
                               dc.m_hDC,
                               row,
                               static_cast<ULONG_PTR>(r.param)};
            SendMessageW(target, WM_DRAWITEM, id, reinterpret_cast<LPARAM>(&dis));
            // `s` belongs to the window's state, so nothing may read it once the handler has
            // destroyed the window.
            if (!IsWindow(h)) return;
        }
        return;
    }
    afx::CustomDraw cd{h, dc.m_hDC, client};
    NMLVCUSTOMDRAW whole{};
    // The answer steers the rest: CDRF_SKIPDEFAULT ends the painting, CDRF_NOTIFYITEMDRAW asks for
    // a stage per row, and CDRF_NOTIFYPOSTPAINT for a last one at the end.
    const LRESULT pre = cd.stage(whole, CDDS_PREPAINT, client, 0, 0, 0);
    if (!IsWindow(h) || (pre & CDRF_SKIPDEFAULT)) return;
    for (int i = s.top; i < static_cast<int>(s.rows.size()); ++i) {
        const RECT row = rowRect(h, i);
        if (row.top >= client.bottom) break;
        // A copy, because the owner may alter the rows during the stages below while this one is
        // still being drawn.
        const Row r = s.rows[static_cast<std::size_t>(i)];
        // Without the focus, a selected row looks like the others unless LVS_SHOWSELALWAYS is set.
        const bool selected =
            (r.state & LVIS_SELECTED) && (focus || (styleOf(h) & LVS_SHOWSELALWAYS));
        NMLVCUSTOMDRAW item{};
        // The colours are filled in before the stage is sent, so that the owner can replace them
        // there; the drawing below uses what comes back.
        item.clrText = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
        item.clrTextBk = selected ? GetSysColor(COLOR_HIGHLIGHT) : bk;
        LRESULT itemAnswer = CDRF_DODEFAULT;
        const UINT cdState =
            (selected ? CDIS_SELECTED : 0u) | ((r.state & LVIS_FOCUSED) ? CDIS_FOCUS : 0u);
        if (pre & CDRF_NOTIFYITEMDRAW) {
            itemAnswer =
                cd.stage(item, CDDS_ITEMPREPAINT, row, static_cast<DWORD_PTR>(i), cdState, r.param);
            if (!IsWindow(h)) return;
        }
        // CDRF_SKIPDEFAULT for a row means the owner has drawn it, so cells, grid line and focus
        // frame are all left out.
        if (!(itemAnswer & CDRF_SKIPDEFAULT)) {
            const bool full = (state(h).exStyle & LVS_EX_FULLROWSELECT) != 0;
            for (int c = 0; c < columnCount(h); ++c) {
                RECT cell = columnRect(h, c);
                cell.top = row.top;
                cell.bottom = row.bottom;
                if (selected && (full || c == 0))
                    dc.FillSolidRect(&cell, item.clrTextBk);
                else if (item.clrTextBk != bk)
                    dc.FillSolidRect(&cell, item.clrTextBk);
                RECT text{cell.left + 4, cell.top, cell.right - 4, cell.bottom};
                if (c == 0 && r.image >= 0 && state(h).images[LVSIL_SMALL]) {
                    afx::drawImage(state(h).images[LVSIL_SMALL], r.image, dc, cell.left + 2,
                                   cell.top);
                    // The icon starts 2 pixels into the cell, and the text moves from 4 to 22
                    // pixels in to clear it.
                    text.left += 18;
                }
                dc.SetBkMode(TRANSPARENT);
                dc.SetTextColor(selected && !(full || c == 0) ? GetSysColor(COLOR_WINDOWTEXT)
                                                              : item.clrText);
                LVCOLUMNW col{};
                col.mask = LVCF_FMT;
                // The format comes from the header by way of the list's own message, which hands
                // back the justification bits.
                SendMessageW(h, LVM_GETCOLUMNW, static_cast<WPARAM>(c),
                             reinterpret_cast<LPARAM>(&col));
                // The low two bits hold the justification: 0 left, 1 right, 2 centre.
                const int just = col.fmt & 3;
                dc.DrawText(textOf(r, c).c_str(), -1, &text,
                            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS |
                                (just == LVCFMT_RIGHT    ? DT_RIGHT
                                 : just == LVCFMT_CENTER ? DT_CENTER
                                                         : DT_LEFT));
            }
            if (state(h).exStyle & LVS_EX_GRIDLINES) {
                CPen grid(PS_SOLID, 1, GetSysColor(COLOR_3DLIGHT));
                CPen* old = dc.SelectObject(&grid);
                dc.MoveTo(row.left, row.bottom - 1);
                dc.LineTo(row.right, row.bottom - 1);
                // The old pen must be back in the device context before `grid` is destroyed at the
                // end of this block.
                dc.SelectObject(old);
            }
            if (focus && (r.state & LVIS_FOCUSED)) dc.DrawFocusRect(&row);
        }
        // Checked outside the block above, so the owner gets this stage even for a row it drew
        // itself.
        if (itemAnswer & CDRF_NOTIFYPOSTPAINT) {
            cd.stage(item, CDDS_ITEMPOSTPAINT, row, static_cast<DWORD_PTR>(i), cdState, r.param);
            if (!IsWindow(h)) return;
        }
    }
    if (pre & CDRF_NOTIFYPOSTPAINT) cd.stage(whole, CDDS_POSTPAINT, client, 0, 0, 0);
}

// Sorts a list of row numbers first and moves the rows afterwards. Parameters 30, 10, 20 in
// ascending order give the order 1, 2, 0. The sort is stable, so rows that compare equal keep
// their sequence.
void sortRows(HWND h, PFNLVCOMPARE compare, LPARAM data, bool byIndex) {
    ListState& s = state(h);
    std::vector<int> order(s.rows.size());
    std::iota(order.begin(), order.end(), 0);
    // Compared as they stand before the sort: positions stay valid for the callback.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        // LVM_SORTITEMSEX hands the callback row positions; LVM_SORTITEMS hands it each row's
        // param.
        const LPARAM x = byIndex ? a : s.rows[static_cast<std::size_t>(a)].param;
        const LPARAM y = byIndex ? b : s.rows[static_cast<std::size_t>(b)].param;
        return compare(x, y, data) < 0;
    });
    // The callback is the caller's code and may have destroyed the list.
    if (!IsWindow(h)) return;
    // Rows move as a whole, so selection, focus, image and param stay with their texts.
    std::vector<Row> sorted;
    sorted.reserve(order.size());
    for (const int i : order)
        sorted.push_back(std::move(state(h).rows[static_cast<std::size_t>(i)]));
    state(h).rows = std::move(sorted);
}

// The header is created even with LVS_NOCOLUMNHEADER, just not visible, because the columns are
// stored in it. As a child of the list it sends its notices to listViewProc.
void createHeader(HWND h) {
    ListState& s = state(h);
    RECT r;
    GetClientRect(h, &r);
    DWORD style = WS_CHILD | HDS_BUTTONS | HDS_FULLDRAG;
    if (!(styleOf(h) & LVS_NOCOLUMNHEADER)) style |= WS_VISIBLE;
    s.header = CreateWindowExW(0, L"SysHeader32", L"", style, 0, 0, r.right, headerHeight(h), h,
                               nullptr, nullptr, nullptr);
}

// Asks the notification target for the row height of an owner-drawn list, once, at creation. The
// struct holds the default height, which stays in force if the handler does not change it.
void measure(HWND h) {
    if (!(styleOf(h) & LVS_OWNERDRAWFIXED)) return;
    const HWND target = afx::notificationTarget(h);
    if (!target) return;
    MEASUREITEMSTRUCT mis{ODT_LISTVIEW,
                          static_cast<UINT>(GetDlgCtrlID(h)),
                          0,
                          0,
                          static_cast<UINT>(state(h).rowHeight),
                          0};
    SendMessageW(target, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    // A height of 0 is refused because countPerPage, hitTest and LVM_SCROLL divide by it.
    if (IsWindow(h) && mis.itemHeight > 0) state(h).rowHeight = static_cast<int>(mis.itemHeight);
}

// Its constructor registers the class during static initialisation, through gRegistration.
// CS_DBLCLKS is needed for the double-click messages to arrive.
struct Registration {
    Registration() { AfxRegisterWindowClass(L"SysListView32", &afx::listViewProc, CS_DBLCLKS); }
};
const Registration gRegistration;

}  // namespace

namespace afx {

// `s` is looked up once per message. Cases that notify the owner and then go on must check
// IsWindow first and call state() again for fresh data.
LRESULT listViewProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ListState& s = state(hWnd);
    switch (message) {
        case WM_CREATE:
            createHeader(hWnd);
            measure(hWnd);
            return 0;
        case WM_SIZE:
            placeHeader(hWnd);
            return 0;
        case WM_NOTIFY: {
            auto* hdr = reinterpret_cast<NMHDR*>(lParam);
            // Only notices from the list's own header are handled here.
            if (!hdr || hdr->hwndFrom != s.header) return 0;
            if (hdr->code == HDN_ITEMCLICKW) {
                NMLISTVIEW nm{};
                nm.iItem = -1;
                // A header click becomes LVN_COLUMNCLICK with the column in iSubItem and -1 as the
                // row. It is not passed on as a header notice as well.
                nm.iSubItem = reinterpret_cast<NMHEADERW*>(lParam)->iItem;
                if (!(styleOf(hWnd) & LVS_NOSORTHEADER)) sendNotify(hWnd, LVN_COLUMNCLICK, nm);
                return 0;
            }
            // The header's notifications go on to the list's owner.
            const HWND target = notificationTarget(hWnd);
            // The owner's answer goes back to the header, so the owner can refuse a change that
            // the header asks about.
            const LRESULT r = target ? SendMessageW(target, WM_NOTIFY, hdr->idFrom, lParam) : 0;
            // A changed column may alter the total width, so the header is laid out again once the
            // owner has seen the notice.
            if (IsWindow(hWnd) && hdr->code == HDN_ITEMCHANGEDW) placeHeader(hWnd);
            return r;
        }
        case LVM_GETHEADER:
            return reinterpret_cast<LRESULT>(s.header);
        case LVM_INSERTCOLUMNW: {
            const auto* col = reinterpret_cast<const LVCOLUMNW*>(lParam);
            if (!col || static_cast<INT_PTR>(wParam) < 0) return -1;
            HDITEMW hdi{};
            hdi.mask = HDI_FORMAT | HDI_WIDTH | HDI_LPARAM;
            hdi.fmt = ((col->mask & LVCF_FMT) ? col->fmt : LVCFMT_LEFT) | HDF_STRING;
            // A column inserted without a width gets 60 pixels, and one without a sub-item number
            // gets the requested index.
            hdi.cxy = (col->mask & LVCF_WIDTH) ? col->cx : 60;
            hdi.lParam = (col->mask & LVCF_SUBITEM) ? col->iSubItem : static_cast<LPARAM>(wParam);
            if ((col->mask & LVCF_TEXT) && col->pszText) {
                hdi.mask |= HDI_TEXT;
                hdi.pszText = col->pszText;
            }
            if (col->mask & LVCF_ORDER) {
                hdi.mask |= HDI_ORDER;
                hdi.iOrder = col->iOrder;
            }
            const int at = static_cast<int>(
                SendMessageW(s.header, HDM_INSERTITEMW, wParam, reinterpret_cast<LPARAM>(&hdi)));
            // Row texts follow the columns: with a new column at 1, the texts A, B become A,
            // empty, B. Rows with too few texts need no change. The header's returned index is
            // used, not the requested one.
            if (at >= 0)
                for (Row& r : s.rows)
                    if (static_cast<int>(r.texts.size()) > at && at > 0)
                        r.texts.insert(r.texts.begin() + at, std::wstring());
            placeHeader(hWnd);
            return at;
        }
        case LVM_DELETECOLUMN: {
            // The header decides first; if it refuses the index, the row texts stay untouched.
            if (!SendMessageW(s.header, HDM_DELETEITEM, wParam, 0)) return FALSE;
            // Removes the column's text from each row that has one, so that later texts move down
            // to match their columns.
            for (Row& r : s.rows)
                if (wParam < r.texts.size())
                    r.texts.erase(r.texts.begin() + static_cast<std::ptrdiff_t>(wParam));
            placeHeader(hWnd);
            return TRUE;
        }
        case LVM_GETCOLUMNW:
        case LVM_SETCOLUMNW: {
            auto* col = reinterpret_cast<LVCOLUMNW*>(lParam);
            if (!col) return FALSE;
            HDITEMW hdi{};
            if (message == LVM_GETCOLUMNW) {
                // The numeric fields are all fetched, but only those the caller's mask names are
                // copied out. The text goes straight into the caller's buffer.
                hdi.mask = HDI_FORMAT | HDI_WIDTH | HDI_LPARAM | HDI_ORDER;
                if ((col->mask & LVCF_TEXT) && col->pszText) {
                    hdi.mask |= HDI_TEXT;
                    hdi.pszText = col->pszText;
                    hdi.cchTextMax = col->cchTextMax;
                }
                if (!SendMessageW(s.header, HDM_GETITEMW, wParam, reinterpret_cast<LPARAM>(&hdi)))
                    return FALSE;
                // Drops header-only bits such as HDF_STRING, so the caller gets back just the
                // justification.
                if (col->mask & LVCF_FMT) col->fmt = hdi.fmt & HDF_JUSTIFYMASK;
                if (col->mask & LVCF_WIDTH) col->cx = hdi.cxy;
                if (col->mask & LVCF_SUBITEM) col->iSubItem = static_cast<int>(hdi.lParam);
                if (col->mask & LVCF_ORDER) col->iOrder = hdi.iOrder;
                return TRUE;
            }
            if (col->mask & LVCF_FMT) {
                hdi.mask |= HDI_FORMAT;
                // HDF_STRING is added again because this value replaces the header's whole format,
                // and the column should go on showing its text.
                hdi.fmt = col->fmt | HDF_STRING;
            }
            if (col->mask & LVCF_WIDTH) {
                hdi.mask |= HDI_WIDTH;
                hdi.cxy = col->cx;
            }
            if ((col->mask & LVCF_TEXT) && col->pszText) {
                hdi.mask |= HDI_TEXT;
                hdi.pszText = col->pszText;
            }
            if (col->mask & LVCF_ORDER) {
                hdi.mask |= HDI_ORDER;
                hdi.iOrder = col->iOrder;
            }
            const LRESULT ok =
                SendMessageW(s.header, HDM_SETITEMW, wParam, reinterpret_cast<LPARAM>(&hdi));
            placeHeader(hWnd);
            return ok;
        }
        case LVM_GETCOLUMNWIDTH: {
            HDITEMW hdi{};
            hdi.mask = HDI_WIDTH;
            return SendMessageW(s.header, HDM_GETITEMW, wParam, reinterpret_cast<LPARAM>(&hdi))
                       ? hdi.cxy
                       : 0;
        }
        case LVM_SETCOLUMNWIDTH: {
            // The cast lets a negative index be seen as such; a column past the last one is
            // refused too.
            if (static_cast<INT_PTR>(wParam) < 0 || static_cast<int>(wParam) >= columnCount(hWnd))
                return FALSE;
            int cx = static_cast<int>(lParam);
            if (cx == LVSCW_AUTOSIZE || cx == LVSCW_AUTOSIZE_USEHEADER) {
                // The widest text in the dialog font, with the cell margins.
                const LOGFONTW font = defaultFont();
                int widest = 0;
                for (const Row& r : s.rows)
                    widest = std::max(widest, textWidth(font, textOf(r, static_cast<int>(wParam))));
                // LVSCW_AUTOSIZE_USEHEADER takes the wider of the cells and the heading, with two
                // extra textAdvance widths beside the heading.
                if (cx == LVSCW_AUTOSIZE_USEHEADER) {
                    wchar_t text[260]{};
                    HDITEMW hdi{};
                    hdi.mask = HDI_TEXT;
                    hdi.pszText = text;
                    hdi.cchTextMax = 260;
                    SendMessageW(s.header, HDM_GETITEMW, wParam, reinterpret_cast<LPARAM>(&hdi));
                    widest = std::max(widest, textWidth(font, text) + 2 * textAdvance(font));
                }
                // A widest text of 80 pixels gives a column of 92.
                cx = widest + 12;
            }
            HDITEMW hdi{};
            hdi.mask = HDI_WIDTH;
            // Negative widths other than the two autosize codes become 0.
            hdi.cxy = std::max(0, cx);
            SendMessageW(s.header, HDM_SETITEMW, wParam, reinterpret_cast<LPARAM>(&hdi));
            placeHeader(hWnd);
            return TRUE;
        }
        case LVM_GETCOLUMNORDERARRAY:
            // The column order is kept by the header, so both order messages are passed on
            // unchanged.
            return SendMessageW(s.header, HDM_GETORDERARRAY, wParam, lParam);
        case LVM_SETCOLUMNORDERARRAY:
            return SendMessageW(s.header, HDM_SETORDERARRAY, wParam, lParam);
        case LVM_GETITEMCOUNT:
            return static_cast<LRESULT>(s.rows.size());
        case LVM_INSERTITEMW: {
            const auto* item = reinterpret_cast<const LVITEMW*>(lParam);
            // An insert creates a whole row, so it has to name sub-item 0; further texts are set
            // afterwards.
            if (!item || item->iItem < 0 || item->iSubItem != 0) return -1;
            Row row;
            // At least one text exists even without columns, because the next step and the sorted
            // insert use texts[0].
            row.texts.resize(static_cast<std::size_t>(std::max(1, columnCount(hWnd))));
            // LPSTR_TEXTCALLBACKW is a marker and not the address of a text, so it must not be
            // read.
            if ((item->mask & LVIF_TEXT) && item->pszText && item->pszText != LPSTR_TEXTCALLBACKW)
                row.texts[0] = item->pszText;
            if (item->mask & LVIF_IMAGE) row.image = item->iImage;
            if (item->mask & LVIF_PARAM) row.param = item->lParam;
            if (item->mask & LVIF_INDENT) row.indent = item->iIndent;
            // The initial state is set directly, so it causes no LVN_ITEMCHANGING or
            // LVN_ITEMCHANGED.
            if (item->mask & LVIF_STATE) row.state = item->state & item->stateMask;
            // An index past the end appends the row.
            int at = std::min(item->iItem, static_cast<int>(s.rows.size()));
            const DWORD sort = styleOf(hWnd) & (LVS_SORTASCENDING | LVS_SORTDESCENDING);
            // A sort style overrides the requested index. The row goes behind those that compare
            // equal: "b" into "a", "b", "c" lands at 2 when ascending.
            if (sort) {
                at = 0;
                while (at < static_cast<int>(s.rows.size())) {
                    const int c = wc::compareNoCase(row.texts[0],
                                                    s.rows[static_cast<std::size_t>(at)].texts[0]);
                    if (sort & LVS_SORTASCENDING ? c < 0 : c > 0) break;
                    ++at;
                }
            }
            s.rows.insert(s.rows.begin() + at, std::move(row));
            // Keeps the mark on its row: mark 3 becomes 4 after an insert at 1, and -1 stays -1.
            if (s.mark >= at) ++s.mark;
            NMLISTVIEW nm{};
            nm.iItem = at;
            // Sent once the row is in place, so the owner can query it at the given index.
            sendNotify(hWnd, LVN_INSERTITEM, nm);
            return at;
        }
        case LVM_DELETEITEM: {
            if (!validRow(hWnd, static_cast<INT_PTR>(wParam))) return FALSE;
            NMLISTVIEW nm{};
            nm.iItem = static_cast<int>(wParam);
            nm.lParam = s.rows[wParam].param;
            // The row still exists while the owner handles this, and lParam carries its param, so
            // the owner can release what belongs to it.
            sendNotify(hWnd, LVN_DELETEITEM, nm);
            // The handler may have destroyed the window or removed rows, so the index is checked
            // again before the erase.
            if (!IsWindow(hWnd) || !validRow(hWnd, static_cast<INT_PTR>(wParam))) return FALSE;
            ListState& st = state(hWnd);
            st.rows.erase(st.rows.begin() + static_cast<std::ptrdiff_t>(wParam));
            if (st.mark == static_cast<int>(wParam))
                st.mark = -1;
            else if (st.mark > static_cast<int>(wParam))
                --st.mark;
            // Keeps `top` on an existing row, or at 0 when the last row has gone.
            st.top = std::max(0, std::min(st.top, static_cast<int>(st.rows.size()) - 1));
            return TRUE;
        }
        case LVM_DELETEALLITEMS: {
            NMLISTVIEW nm{};
            nm.iItem = -1;
            // TRUE from the owner: no LVN_DELETEITEM for each item.
            const bool quiet = sendNotify(hWnd, LVN_DELETEALLITEMS, nm) != 0;
            // State and size are read anew on each pass, since the owner's handler runs in
            // between. Rows go from the front, so each LVN_DELETEITEM names item 0.
            while (IsWindow(hWnd) && !state(hWnd).rows.empty()) {
                if (!quiet) {
                    NMLISTVIEW one{};
                    one.iItem = 0;
                    one.lParam = state(hWnd).rows.front().param;
                    sendNotify(hWnd, LVN_DELETEITEM, one);
                    if (!IsWindow(hWnd) || state(hWnd).rows.empty()) break;
                }
                state(hWnd).rows.erase(state(hWnd).rows.begin());
            }
            if (IsWindow(hWnd)) {
                state(hWnd).top = 0;
                state(hWnd).mark = -1;
            }
            return TRUE;
        }
        case LVM_GETITEMW:
        case LVM_SETITEMW: {
            auto* item = reinterpret_cast<LVITEMW*>(lParam);
            // Sub-item 0 is valid even in a list without columns, since each row has a text for it
            // from the insert.
            if (!item || !validRow(hWnd, item->iItem) || item->iSubItem < 0 ||
                (item->iSubItem > 0 && item->iSubItem >= std::max(1, columnCount(hWnd))))
                return FALSE;
            Row& row = s.rows[static_cast<std::size_t>(item->iItem)];
            if (message == LVM_GETITEMW) {
                if ((item->mask & LVIF_TEXT) && item->pszText && item->cchTextMax > 0)
                    wc::copyToBuffer(item->pszText, static_cast<std::size_t>(item->cchTextMax),
                                     textOf(row, item->iSubItem).c_str());
                // A sub-item shows the row's image only with LVS_EX_SUBITEMIMAGES.
                if ((item->mask & LVIF_IMAGE) &&
                    (item->iSubItem == 0 || (s.exStyle & LVS_EX_SUBITEMIMAGES)))
                    item->iImage = row.image;
                if (item->mask & LVIF_PARAM) item->lParam = row.param;
                if (item->mask & LVIF_INDENT) item->iIndent = row.indent;
                if (item->mask & LVIF_STATE) item->state = row.state & item->stateMask;
                return TRUE;
            }
            if ((item->mask & LVIF_TEXT) && item->pszText && item->pszText != LPSTR_TEXTCALLBACKW) {
                // The row may hold fewer texts than there are columns, so it is extended up to the
                // one being set.
                if (row.texts.size() <= static_cast<std::size_t>(item->iSubItem))
                    row.texts.resize(static_cast<std::size_t>(item->iSubItem) + 1);
                row.texts[static_cast<std::size_t>(item->iSubItem)] = item->pszText;
            }
            // Image, param, indent and state belong to the whole row and are taken only through
            // sub-item 0; for other sub-items they are ignored.
            if (item->iSubItem == 0) {
                if (item->mask & LVIF_IMAGE) row.image = item->iImage;
                if (item->mask & LVIF_PARAM) row.param = item->lParam;
                if (item->mask & LVIF_INDENT) row.indent = item->iIndent;
                // Comes last because it calls the owner, after which `row` may no longer exist.
                // FALSE here means that the state change was refused; the other fields are already
                // set.
                if (item->mask & LVIF_STATE)
                    return changeState(hWnd, item->iItem, item->state, item->stateMask);
            }
            return TRUE;
        }
        case LVM_GETITEMTEXTW: {
            auto* item = reinterpret_cast<LVITEMW*>(lParam);
            if (!item || !validRow(hWnd, static_cast<INT_PTR>(wParam))) return 0;
            // An unknown sub-item reads as an empty text and is not an error.
            const std::wstring t = textOf(s.rows[wParam], item->iSubItem);
            if (!item->pszText || item->cchTextMax <= 0) return 0;
            return static_cast<LRESULT>(wc::copyToBuffer(
                item->pszText, static_cast<std::size_t>(item->cchTextMax), t.c_str()));
        }
        case LVM_SETITEMTEXTW: {
            auto* item = reinterpret_cast<LVITEMW*>(lParam);
            if (!item) return FALSE;
            // Works on a copy, so the caller's struct keeps its own mask and row. LVM_SETITEMW
            // then makes the range checks.
            LVITEMW set = *item;
            set.mask = LVIF_TEXT;
            set.iItem = static_cast<int>(wParam);
            return SendMessageW(hWnd, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&set));
        }
        case LVM_GETITEMSTATE:
            return validRow(hWnd, static_cast<INT_PTR>(wParam))
                       ? s.rows[wParam].state & static_cast<UINT>(lParam)
                       : 0;
        case LVM_SETITEMSTATE: {
            const auto* item = reinterpret_cast<const LVITEMW*>(lParam);
            if (!item) return FALSE;
            const auto i = static_cast<INT_PTR>(wParam);
            // -1 addresses all rows and answers TRUE even if the owner refused some of the
            // changes.
            if (i == -1) {
                for (int k = 0; k < static_cast<int>(state(hWnd).rows.size()) && IsWindow(hWnd);
                     ++k)
                    changeState(hWnd, k, item->state, item->stateMask);
                return TRUE;
            }
            if (!validRow(hWnd, i)) return FALSE;
            return changeState(hWnd, static_cast<int>(i), item->state, item->stateMask);
        }
        case LVM_GETNEXTITEM: {
            const int n = static_cast<int>(s.rows.size());
            const UINT flags = LOWORD(static_cast<DWORD_PTR>(lParam));
            const UINT want = flags & (LVNI_FOCUSED | LVNI_SELECTED);
            const int step = (flags & LVNI_ABOVE) ? -1 : 1;
            // The search starts beside wParam, so -1 begins at row 0. With rows 1 and 3 selected,
            // LVNI_SELECTED from 1 finds 3, and from 3 gives -1. All wanted bits must be set; with
            // none wanted the neighbouring row matches.
            for (int i = static_cast<int>(static_cast<INT_PTR>(wParam)) + step; i >= 0 && i < n;
                 i += step)
                if ((s.rows[static_cast<std::size_t>(i)].state & want) == want) return i;
            return -1;
        }
        case LVM_GETSELECTEDCOUNT:
            return std::count_if(s.rows.begin(), s.rows.end(),
                                 [](const Row& r) { return (r.state & LVIS_SELECTED) != 0; });
        case LVM_GETITEMRECT:
        case LVM_GETSUBITEMRECT: {
            auto* r = reinterpret_cast<RECT*>(lParam);
            if (!r || !validRow(hWnd, static_cast<INT_PTR>(wParam))) return FALSE;
            const int i = static_cast<int>(wParam);
            const RECT row = rowRect(hWnd, i);
            // The rectangle is input as well: its left field holds the part code, and for
            // sub-items its top field holds the column. Both are read before the result overwrites
            // them.
            const int code = message == LVM_GETITEMRECT ? r->left : r->left;
            const int sub = message == LVM_GETSUBITEMRECT ? r->top : 0;
            if (sub < 0 || (sub > 0 && sub >= columnCount(hWnd))) return FALSE;
            RECT out = row;
            // For columns after the first the whole cell is returned, whatever the part code.
            if (message == LVM_GETSUBITEMRECT && sub > 0) {
                const RECT c = columnRect(hWnd, sub);
                out.left = c.left;
                out.right = c.right;
            } else if (code == LVIR_ICON || code == LVIR_LABEL ||
                       (message == LVM_GETSUBITEMRECT && code != LVIR_BOUNDS)) {
                const RECT c = columnRect(hWnd, 0);
                // In column 0 an image takes the first 18 pixels: for a cell from 0 to 100, the
                // icon part is 0 to 18 and the label 18 to 100. Without an image the icon part has
                // no width.
                const bool image =
                    s.rows[static_cast<std::size_t>(i)].image >= 0 && s.images[LVSIL_SMALL];
                out.left = c.left;
                out.right = c.right;
                if (code == LVIR_ICON)
                    out.right = out.left + (image ? 18 : 0);
                else if (code == LVIR_LABEL)
                    out.left += image ? 18 : 0;
            } else if (code == LVIR_SELECTBOUNDS && !(s.exStyle & LVS_EX_FULLROWSELECT)) {
                // Without full-row selection the selection bounds end with column 0.
                out.right = columnRect(hWnd, 0).right;
            }
            *r = out;
            return TRUE;
        }
        case LVM_HITTEST:
        case LVM_SUBITEMHITTEST: {
            auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
            if (!info) return -1;
            // Fills the caller's struct; the row is also the return value, -1 for none.
            hitTest(hWnd, *info);
            return info->iItem;
        }
        case LVM_ENSUREVISIBLE:
            if (!validRow(hWnd, static_cast<INT_PTR>(wParam))) return FALSE;
            ensureVisible(hWnd, static_cast<int>(wParam));
            return TRUE;
        case LVM_SCROLL: {
            // The vertical distance comes in pixels but rows move whole: 40 pixels with rows of 18
            // make 2 rows, and 17 pixels none.
            const int rows = static_cast<int>(static_cast<INT_PTR>(lParam)) / s.rowHeight;
            // The last full page sets the limit: 50 rows with 10 per page allow a top of 40.
            const int last = std::max(0, static_cast<int>(s.rows.size()) - countPerPage(hWnd));
            s.top = std::clamp(s.top + rows, 0, last);
            RECT client;
            GetClientRect(hWnd, &client);
            // Horizontal scrolling is by pixel and ends where the last column meets the right
            // edge: 500 pixels of columns in a client of 300 allow 200.
            s.scrollX = std::clamp(s.scrollX + static_cast<int>(static_cast<INT_PTR>(wParam)), 0,
                                   std::max(0, totalWidth(hWnd) - static_cast<int>(client.right)));
            // The header is a window of its own and has to be moved along with the new scrollX.
            placeHeader(hWnd);
            return TRUE;
        }
        case LVM_GETTOPINDEX:
            return s.top;
        case LVM_GETCOUNTPERPAGE:
            return countPerPage(hWnd);
        case LVM_SORTITEMS:
        case LVM_SORTITEMSEX:
            if (!lParam) return FALSE;
            sortRows(hWnd, reinterpret_cast<PFNLVCOMPARE>(lParam), static_cast<LPARAM>(wParam),
                     message == LVM_SORTITEMSEX);
            return TRUE;
        case LVM_GETEXTENDEDLISTVIEWSTYLE:
            return s.exStyle;
        case LVM_SETEXTENDEDLISTVIEWSTYLE: {
            // A mask of 0 means that all bits are replaced; otherwise bits outside the mask keep
            // their value.
            const DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
            const DWORD old = s.exStyle;
            s.exStyle = (old & ~mask) | (static_cast<DWORD>(lParam) & mask);
            // Header drag and drop follows the list's extended style.
            if (s.header) {
                const auto hs = static_cast<DWORD>(GetWindowLongW(s.header, GWL_STYLE));
                SetWindowLongW(
                    s.header, GWL_STYLE,
                    static_cast<LONG>((s.exStyle & LVS_EX_HEADERDRAGDROP) ? hs | HDS_DRAGDROP
                                                                          : hs & ~HDS_DRAGDROP));
            }
            return old;
        }
        case LVM_SETIMAGELIST:
            if (static_cast<INT_PTR>(wParam) < 0 || wParam > 2) return 0;
            // Returns the handle that was set before and leaves its release to the caller.
            return reinterpret_cast<LRESULT>(
                std::exchange(s.images[wParam], reinterpret_cast<HIMAGELIST>(lParam)));
        case LVM_GETIMAGELIST:
            return wParam <= 2 ? reinterpret_cast<LRESULT>(s.images[wParam]) : 0;
        case LVM_GETBKCOLOR:
            return s.bk == CLR_NONE ? GetSysColor(COLOR_WINDOW) : s.bk;
        case LVM_SETBKCOLOR:
            s.bk = static_cast<COLORREF>(lParam);
            return TRUE;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN: {
            SetFocus(hWnd);
            // SetFocus makes the list notify its owner, who may destroy it.
            if (!IsWindow(hWnd)) return 0;
            LVHITTESTINFO info{};
            info.pt = POINTFromLParam(lParam);
            hitTest(hWnd, info);
            // Single-selection lists ignore Ctrl, so a click there replaces the selection.
            const bool ctrl = (wParam & MK_CONTROL) && !(styleOf(hWnd) & LVS_SINGLESEL);
            if (info.iItem >= 0) {
                // A right click on a selected row leaves the selection as it is, so that a context
                // menu can act on all selected rows.
                if (!(message == WM_RBUTTONDOWN &&
                      (state(hWnd).rows[static_cast<std::size_t>(info.iItem)].state &
                       LVIS_SELECTED)))
                    selectRow(hWnd, info.iItem, ctrl);
            } else if (!ctrl && info.flags != LVHT_ABOVE) {
                // A click beside the rows clears the selection but not the focus bit, so the keys
                // go on from the same row.
                for (int k = 0; k < static_cast<int>(state(hWnd).rows.size()) && IsWindow(hWnd);
                     ++k)
                    changeState(hWnd, k, 0, LVIS_SELECTED);
            }
            // Sent after the selection has changed, so a handler that reads the selection gets the
            // new one.
            if (IsWindow(hWnd))
                notifyActivate(hWnd, message == WM_LBUTTONDOWN ? NM_CLICK : NM_RCLICK, info.iItem,
                               info.iSubItem, info.pt);
            return 0;
        }
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK: {
            LVHITTESTINFO info{};
            info.pt = POINTFromLParam(lParam);
            hitTest(hWnd, info);
            // The selection is not changed here; the first click of the pair did that.
            notifyActivate(hWnd, message == WM_LBUTTONDBLCLK ? NM_DBLCLK : NM_RDBLCLK, info.iItem,
                           info.iSubItem, info.pt);
            // LVN_ITEMACTIVATE follows NM_DBLCLK, and only for a left double click on a row.
            if (IsWindow(hWnd) && info.iItem >= 0 && message == WM_LBUTTONDBLCLK)
                notifyActivate(hWnd, LVN_ITEMACTIVATE, info.iItem, info.iSubItem, info.pt);
            return 0;
        }
        case WM_KEYDOWN: {
            const int n = static_cast<int>(s.rows.size());
            // Keeps n - 1 from becoming -1 below. An empty list therefore answers no key, Return
            // included.
            if (n == 0) return 0;
            // Without a focused row this is -1, so Up and Down both lead to row 0.
            int i = focused(hWnd);
            switch (wParam) {
                case VK_UP:
                    i = std::max(0, i - 1);
                    break;
                case VK_DOWN:
                    i = std::min(n - 1, i + 1);
                    break;
                case VK_HOME:
                    i = 0;
                    break;
                case VK_END:
                    i = n - 1;
                    break;
                case VK_PRIOR:
                    i = std::max(0, i - countPerPage(hWnd));
                    break;
                case VK_NEXT:
                    i = std::min(n - 1, i + countPerPage(hWnd));
                    break;
                case VK_RETURN: {
                    // Return is reported to the owner and leaves selection and focus alone.
                    NMHDR nm{};
                    sendNotify(hWnd, NM_RETURN, nm);
                    return 0;
                }
                default:
                    return 0;
            }
            // Keys replace the selection with the new row; Ctrl and Shift are not looked at.
            selectRow(hWnd, i, false);
            return 0;
        }
        case WM_MOUSEWHEEL:
            // LVM_SCROLL expects pixels and divides by the row height, so three rows per notch are
            // multiplied up first: a delta of 120 with rows of 18 gives -54, three rows up.
            return SendMessageW(hWnd, LVM_SCROLL, 0,
                                -GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3 * s.rowHeight);
        case WM_SETFOCUS: {
            NMHDR nm{};
            sendNotify(hWnd, NM_SETFOCUS, nm);
            return 0;
        }
        case WM_KILLFOCUS: {
            NMHDR nm{};
            sendNotify(hWnd, NM_KILLFOCUS, nm);
            return 0;
        }
        case WM_GETDLGCODE:
            // Asks the dialog manager to leave arrow keys and characters to the list.
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_PAINT:
            paint(hWnd);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(hWnd, message, wParam, lParam);
}

}  // namespace afx

// WM_CREATE builds the header inside this call, so columns can be inserted as soon as it returns.
BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(L"SysListView32", L"", dwStyle, rect, pParentWnd, nID);
}
int CListCtrl::InsertColumn(int nCol, const LVCOLUMN* pColumn) {
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(nCol),
                                        reinterpret_cast<LPARAM>(pColumn)));
}
int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth,
                            int nSubItem) {
    LVCOLUMNW col{};
    col.mask = LVCF_TEXT | LVCF_FMT;
    col.fmt = nFormat;
    // pszText points to writable characters, so the heading is copied into a local string, which
    // has to live until the message has been handled.
    std::wstring text = lpszColumnHeading ? lpszColumnHeading : L"";
    col.pszText = text.data();
    // -1 leaves a field out of the mask, so the message handler applies its defaults: 60 pixels
    // wide, and the column index as sub-item.
    if (nWidth != -1) {
        col.mask |= LVCF_WIDTH;
        col.cx = nWidth;
    }
    if (nSubItem != -1) {
        col.mask |= LVCF_SUBITEM;
        col.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &col);
}
BOOL CListCtrl::DeleteColumn(int nCol) {
    return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(nCol)));
}
BOOL CListCtrl::GetColumn(int nCol, LVCOLUMN* pColumn) const {
    return static_cast<BOOL>(
        SendMessage(LVM_GETCOLUMNW, static_cast<WPARAM>(nCol), reinterpret_cast<LPARAM>(pColumn)));
}
BOOL CListCtrl::SetColumn(int nCol, const LVCOLUMN* pColumn) {
    return static_cast<BOOL>(
        SendMessage(LVM_SETCOLUMNW, static_cast<WPARAM>(nCol), reinterpret_cast<LPARAM>(pColumn)));
}
int CListCtrl::GetColumnWidth(int nCol) const {
    return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(nCol)));
}
BOOL CListCtrl::SetColumnWidth(int nCol, int cx) {
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(nCol), cx));
}
BOOL CListCtrl::GetColumnOrderArray(LPINT piArray, int iCount) const {
    // -1 asks for all columns; piArray must have room for that many entries.
    if (iCount == -1) iCount = GetHeaderCtrl() ? GetHeaderCtrl()->GetItemCount() : 0;
    return static_cast<BOOL>(SendMessage(LVM_GETCOLUMNORDERARRAY, static_cast<WPARAM>(iCount),
                                         reinterpret_cast<LPARAM>(piArray)));
}
BOOL CListCtrl::SetColumnOrderArray(int iCount, LPINT piArray) {
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNORDERARRAY, static_cast<WPARAM>(iCount),
                                         reinterpret_cast<LPARAM>(piArray)));
}
CListCtrl::~CListCtrl() {
    // The header window belongs to the list's window, not to this object.
    m_header.Detach();
}
CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
    const auto h = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    if (!h) return nullptr;
    // If the program has bound its own object to the header, that one is returned, or null when it
    // is not a CHeaderCtrl. Attaching m_header as well would give the window two objects.
    if (CWnd* own = CWnd::FromHandlePermanent(h)) return dynamic_cast<CHeaderCtrl*>(own);
    // m_header is attached on first use and again if the list window has a new header. The pointer
    // belongs to the list and must not be deleted.
    if (m_header.GetSafeHwnd() != h) {
        m_header.Detach();
        if (!m_header.Attach(h)) return nullptr;
    }
    return &m_header;
}
int CListCtrl::GetItemCount() const {
    return static_cast<int>(SendMessage(LVM_GETITEMCOUNT));
}
int CListCtrl::InsertItem(const LVITEM* pItem) {
    return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(pItem)));
}
int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = nItem;
    // The cast is needed for the struct's type; the handler only reads the text and copies it into
    // the row. A null text gives an empty one.
    item.pszText = const_cast<LPWSTR>(lpszItem);
    return InsertItem(&item);
}
int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage) {
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = nItem;
    item.pszText = const_cast<LPWSTR>(lpszItem);
    item.iImage = nImage;
    return InsertItem(&item);
}
BOOL CListCtrl::DeleteItem(int nItem) {
    return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(nItem)));
}
BOOL CListCtrl::DeleteAllItems() {
    return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS));
}
BOOL CListCtrl::GetItem(LVITEM* pItem) const {
    return static_cast<BOOL>(SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(pItem)));
}
BOOL CListCtrl::SetItem(const LVITEM* pItem) {
    return static_cast<BOOL>(SendMessage(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(pItem)));
}
CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
    wchar_t buffer[1024];
    // The returned count sets the length of the string, so a bad row, which answers 0, yields an
    // empty string. Text beyond the 1024-character buffer is not returned.
    const int n = GetItemText(nItem, nSubItem, buffer, 1024);
    return CString(buffer, n);
}
int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const {
    LVITEMW item{};
    item.iSubItem = nSubItem;
    item.pszText = lpszText;
    item.cchTextMax = nLen;
    // The buffer is terminated up front, so it holds an empty string if the row does not exist.
    if (lpszText && nLen > 0) lpszText[0] = 0;
    return static_cast<int>(
        SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}
BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText) {
    LVITEMW item{};
    item.iSubItem = nSubItem;
    // A null text leaves the cell as it is, since LVM_SETITEMW skips null pointers.
    item.pszText = const_cast<LPWSTR>(lpszText);
    return static_cast<BOOL>(
        SendMessage(LVM_SETITEMTEXTW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}
DWORD_PTR CListCtrl::GetItemData(int nItem) const {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    // 0 stands both for a missing row and for stored data of 0.
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}
BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
    LVITEMW item{};
    // The zeroed struct names sub-item 0, the one through which LVM_SETITEMW accepts a param.
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    item.lParam = static_cast<LPARAM>(dwData);
    return SetItem(&item);
}
UINT CListCtrl::GetItemState(int nItem, UINT nMask) const {
    return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(nItem), nMask));
}
// nItem -1 applies the change to all rows. For a single row, FALSE means a bad index or an owner
// that refused the change.
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
    LVITEMW item{};
    item.state = nState;
    item.stateMask = nMask;
    return static_cast<BOOL>(
        SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}
// Pass -1 to start before row 0, then the last result to go on to the next match. The flags travel
// in the low word.
int CListCtrl::GetNextItem(int nItem, int nFlags) const {
    return static_cast<int>(
        SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(nItem), MAKELONG(nFlags, 0)));
}
UINT CListCtrl::GetSelectedCount() const {
    return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT));
}
// Reads the mark straight from the window's state, without creating one; no state gives -1.
int CListCtrl::GetSelectionMark() const {
    const auto* s = afx::windowExtraAs<ListState>(m_hWnd);
    return s ? s->mark : -1;
}
BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const {
    if (!lpRect) return FALSE;
    // The part code is handed over in the left field, so the rectangle's old contents are lost
    // even if the call fails.
    lpRect->left = static_cast<LONG>(nCode);
    return static_cast<BOOL>(
        SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(lpRect)));
}
BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const {
    // Area and column travel in the left and top fields, and `ref` is written only on success.
    RECT r{nArea, iSubItem, 0, 0};
    if (!SendMessage(LVM_GETSUBITEMRECT, static_cast<WPARAM>(iItem), reinterpret_cast<LPARAM>(&r)))
        return FALSE;
    ref = r;
    return TRUE;
}
int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const {
    LVHITTESTINFO info{};
    info.pt = pt;
    const int i = HitTest(&info);
    if (pFlags) *pFlags = info.flags;
    return i;
}
int CListCtrl::HitTest(LVHITTESTINFO* pHitTestInfo) const {
    return static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(pHitTestInfo)));
}
int CListCtrl::SubItemHitTest(LPLVHITTESTINFO pInfo) {
    return static_cast<int>(SendMessage(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(pInfo)));
}
BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK) {
    return static_cast<BOOL>(
        SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(nItem), bPartialOK));
}
// Both distances are in pixels; the vertical one takes effect in whole rows.
BOOL CListCtrl::Scroll(CSize size) {
    return static_cast<BOOL>(SendMessage(LVM_SCROLL, static_cast<WPARAM>(size.cx), size.cy));
}
int CListCtrl::GetTopIndex() const {
    return static_cast<int>(SendMessage(LVM_GETTOPINDEX));
}
int CListCtrl::GetCountPerPage() const {
    return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE));
}
// The callback gets the params of two rows, the values set with SetItemData, and dwData as its
// third argument.
BOOL CListCtrl::SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) {
    return static_cast<BOOL>(
        SendMessage(LVM_SORTITEMS, dwData, reinterpret_cast<LPARAM>(pfnCompare)));
}
// Here the callback gets row positions instead, valid as indices into the list until the sort
// ends.
BOOL CListCtrl::SortItemsEx(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) {
    return static_cast<BOOL>(
        SendMessage(LVM_SORTITEMSEX, dwData, reinterpret_cast<LPARAM>(pfnCompare)));
}
DWORD CListCtrl::GetExtendedStyle() const {
    return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE));
}
// Passes a mask of 0, so dwNewStyle replaces all extended styles. To add one, combine it with
// GetExtendedStyle first. The old set is returned.
DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle) {
    return static_cast<DWORD>(
        SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(dwNewStyle)));
}
CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
    if (nImageListType < 0 || nImageListType > 2) return nullptr;
    ListState& s = state(m_hWnd);
    // The object pointer is stored for GetImageList and the handle is sent for drawing, so both
    // have to change together. The caller keeps ownership, and the list must stay alive while it
    // is set.
    CImageList* previous = std::exchange(s.imageObjects[nImageListType], pImageList);
    SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(nImageListType),
                reinterpret_cast<LPARAM>(pImageList ? pImageList->GetSafeHandle() : nullptr));
    return previous;
}
CImageList* CListCtrl::GetImageList(int nImageList) const {
    const auto* s = afx::windowExtraAs<ListState>(m_hWnd);
    // Knows only lists set through SetImageList; one set by a direct LVM_SETIMAGELIST message does
    // not show up here.
    return s && nImageList >= 0 && nImageList <= 2 ? s->imageObjects[nImageList] : nullptr;
}
COLORREF CListCtrl::GetBkColor() const {
    return static_cast<COLORREF>(SendMessage(LVM_GETBKCOLOR));
}
BOOL CListCtrl::SetBkColor(COLORREF cr) {
    return static_cast<BOOL>(SendMessage(LVM_SETBKCOLOR, 0, static_cast<LPARAM>(cr)));
}
// Draws nothing; classes for LVS_OWNERDRAWFIXED lists override it.
void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

// Takes the list's own WM_DRAWITEM when it is passed back to it and marks it as handled; the rest
// goes to CWnd.
BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
