/*
 * Implements the "ListBox" window class and the CListBox wrapper over it. Items, the current
 * index, the scroll position and the row height sit in a per-window ListBoxState that state()
 * creates on first use. listBoxProc answers LB_ messages and input from that state, and paint
 * draws the visible rows or hands them to the notification target. Clicks, and keys in a
 * single-selection list, go through choose, which reports LBN_SELCHANGE; the LB_ selection
 * messages change the state without a notification. CListBox holds no items itself: its methods
 * pack their arguments into messages, so direct senders of LB_ messages see the same list.
 */
#include "afx/clistbox.h"

#include <algorithm>

#include "afx/afxitemlist.h"
#include "afx/cdc.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)

namespace {

// Attached to the window as extra data. With single selection `cur` is the selected row; with
// multiple selection it is just the caret, and each item carries its own `selected` flag.
struct ListBoxState : afx::WindowExtra {
    afx::ItemList list;
    // -1 means no current row. Inserts and deletes shift it so that it stays on the same item.
    int cur = -1;
    // Index of the row drawn at y = 0; with top 3 and rows of 16, row 5 starts at y = 32.
    int top = 0;
    // One height serves all rows, with LBS_OWNERDRAWVARIABLE too. Code divides by it, so measure
    // and LB_SETITEMHEIGHT refuse 0.
    int itemHeight = afx::kListItemHeight;
};

// Creates the state on first request, so a message that arrives before WM_CREATE finds it as well.
ListBoxState& state(HWND h) {
    if (auto* s = afx::windowExtraAs<ListBoxState>(h)) return *s;
    afx::setWindowExtra(h, std::make_unique<ListBoxState>());
    return *afx::windowExtraAs<ListBoxState>(h);
}

DWORD styleOf(HWND h) {
    return static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE));
}

bool multiple(HWND h) {
    return (styleOf(h) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

bool ownerDrawn(HWND h) {
    return (styleOf(h) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

// An owner-drawn list without LBS_HASSTRINGS keeps no texts: the lParam of LB_ADDSTRING and
// LB_INSERTSTRING is then item data and must not be read as a string pointer.
bool hasStrings(HWND h) {
    return !ownerDrawn(h) || (styleOf(h) & LBS_HASSTRINGS);
}

// The parent's handler may change the list or destroy the window, so callers make this their last
// step.
void notify(HWND h, UINT code) {
    if (styleOf(h) & LBS_NOTIFY) afx::notifyParent(h, code);
}

// Counts whole rows: a client 100 high with rows of 16 gives 6. The result is at least 1, so the
// page keys move even in a tiny window.
int visibleRows(HWND h) {
    RECT r;
    GetClientRect(h, &r);
    return std::max(1, static_cast<int>(r.bottom) / std::max(1, state(h).itemHeight));
}

// Scrolls no further than needed. With top 0 and 6 visible rows, i = 8 sets top to 3, so rows 3 to
// 8 show and the target is the last of them.
void ensureVisible(HWND h, int i) {
    ListBoxState& s = state(h);
    if (i < s.top)
        s.top = i;
    else if (i >= s.top + visibleRows(h))
        s.top = i - visibleRows(h) + 1;
    s.top = std::max(0, s.top);
}

// Looks at y alone; LB_ITEMFROMPOINT tests x itself. With top 2 and rows of 16, y = 40 gives 2 +
// 40 / 16 = 4; a point below the last item gives -1.
int itemAt(HWND h, LPARAM lParam) {
    const ListBoxState& s = state(h);
    const int y = GET_Y_LPARAM(lParam);
    // Integer division rounds toward zero, so without this test y = -5 would count as the top row.
    if (y < 0) return -1;
    const int i = s.top + y / std::max(1, s.itemHeight);
    return i < s.list.count() ? i : -1;
}

// Selects with the mouse or keys: single selection moves, multiple toggles.
void choose(HWND h, int i, bool toggle) {
    ListBoxState& s = state(h);
    if (!s.list.valid(static_cast<WPARAM>(i))) return;
    if (multiple(h) && toggle) {
        s.list.items[static_cast<std::size_t>(i)].selected =
            !s.list.items[static_cast<std::size_t>(i)].selected;
    } else if (!multiple(h)) {
        // Choosing the row that is already current sends no second LBN_SELCHANGE.
        if (s.cur == i) return;
    }
    s.cur = i;
    ensureVisible(h, i);
    // Sent after `cur`, the flag and the scroll position are set, so a handler that queries the
    // list sees the new selection.
    notify(h, LBN_SELCHANGE);
}

// Asks the notification target for the row height when the window is created. The struct goes out
// holding the present height, so a handler that leaves it alone keeps the default.
void measure(HWND h) {
    if (!(styleOf(h) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))) return;
    const HWND target = afx::notificationTarget(h);
    if (!target) return;
    MEASUREITEMSTRUCT mis{ODT_LISTBOX, static_cast<UINT>(GetDlgCtrlID(h)),     0,
                          0,           static_cast<UINT>(state(h).itemHeight), 0};
    SendMessageW(target, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    // The handler may have destroyed the window, so its state is touched only after this check.
    if (IsWindow(h) && mis.itemHeight > 0) state(h).itemHeight = static_cast<int>(mis.itemHeight);
}

// Draws from `top` down until a row starts at or below the client's bottom edge, so a last row
// that fits only in part is still drawn.
void paint(HWND h) {
    CPaintDC dc(h);
    RECT client;
    GetClientRect(h, &client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
    const ListBoxState& s = state(h);
    const HWND target = afx::notificationTarget(h);
    const bool focus = GetFocus() == h;
    for (int i = s.top; i < s.list.count(); ++i) {
        const LONG y = (i - s.top) * s.itemHeight;
        if (y >= client.bottom) break;
        const RECT row{0, y, client.right, y + s.itemHeight};
        const afx::ListItem& item = s.list.items[static_cast<std::size_t>(i)];
        const bool selected = multiple(h) ? item.selected : i == s.cur;
        if (ownerDrawn(h)) {
            // Without a target nobody can draw the rows, and only the background is left.
            if (!target) return;
            // Each row is sent as ODA_DRAWENTIRE, so the handler has to draw the whole row, with
            // selection and focus taken from the state bits.
            DRAWITEMSTRUCT dis{
                ODT_LISTBOX,
                static_cast<UINT>(GetDlgCtrlID(h)),
                static_cast<UINT>(i),
                ODA_DRAWENTIRE,
                (selected ? ODS_SELECTED : 0u) | (focus && i == s.cur ? ODS_FOCUS : 0u),
                h,
                dc.m_hDC,
                row,
                item.data};
            SendMessageW(target, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
            // `s` and `item` refer to state of the window, so the loop must stop if the handler
            // destroyed it.
            if (!IsWindow(h)) return;
            continue;
        }
        if (selected) dc.FillSolidRect(&row, GetSysColor(COLOR_HIGHLIGHT));
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        RECT text{row.left + 2, row.top, row.right, row.bottom};
        // DT_NOPREFIX keeps an ampersand in an item's text as a plain character.
        dc.DrawText(item.text.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
}

// Its constructor registers the class during static initialisation, through gRegistration.
// CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to arrive at all.
struct Registration {
    Registration() { AfxRegisterWindowClass(L"ListBox", &afx::listBoxProc, CS_DBLCLKS); }
};
const Registration gRegistration;

}  // namespace

namespace afx {

LRESULT listBoxProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ListBoxState& s = state(hWnd);
    // Reads lParam as a string, with null as empty. It is a lambda so that it runs only in the
    // cases where lParam is a string.
    auto text = [&]() { return std::wstring(lParam ? reinterpret_cast<LPCWSTR>(lParam) : L""); };
    switch (message) {
        case WM_CREATE:
            measure(hWnd);
            return 0;
        case LB_ADDSTRING: {
            // With LBS_SORT the list picks the position, so the caller must use the returned
            // index. Sorting needs texts and is off when the list keeps none.
            const int i = s.list.add(hasStrings(hWnd) ? text() : std::wstring(),
                                     (styleOf(hWnd) & LBS_SORT) && hasStrings(hWnd));
            if (!hasStrings(hWnd))
                s.list.items[static_cast<std::size_t>(i)].data = static_cast<DWORD_PTR>(lParam);
            // An item placed at or before the current one pushes it down: cur 2 and a new item at
            // 1 give cur 3. A cur of -1 stays as it is.
            if (s.cur >= i) ++s.cur;
            return i;
        }
        case LB_INSERTSTRING: {
            // The cast to INT_PTR lets a wParam of -1 arrive as -1 and not as a huge index.
            const int i =
                s.list.insert(static_cast<INT_PTR>(wParam), hasStrings(hWnd) ? text() : L"");
            if (i < 0) return LB_ERR;
            if (!hasStrings(hWnd))
                s.list.items[static_cast<std::size_t>(i)].data = static_cast<DWORD_PTR>(lParam);
            if (s.cur >= i) ++s.cur;
            return i;
        }
        case LB_DELETESTRING: {
            if (!s.list.valid(wParam)) return LB_ERR;
            const int i = static_cast<int>(wParam);
            s.list.items.erase(s.list.items.begin() + i);
            // Deleting the current item leaves no selection; deleting an earlier one moves the
            // index with its item, so cur 4 becomes 3 after item 2 goes.
            if (s.cur == i)
                s.cur = -1;
            else if (s.cur > i)
                --s.cur;
            // Keeps `top` on an existing row: with 5 items and top 4, a delete leaves 4 items and
            // top 3. An empty list gives 0.
            s.top = std::min(s.top, std::max(0, s.list.count() - 1));
            return s.list.count();
        }
        case LB_RESETCONTENT:
            s.list.items.clear();
            s.cur = -1;
            s.top = 0;
            return 0;
        case LB_GETCOUNT:
            return s.list.count();
        case LB_GETTEXT:
            return s.list.copyText(wParam, lParam);
        case LB_GETTEXTLEN:
            return s.list.valid(wParam) ? static_cast<LRESULT>(s.list.items[wParam].text.size())
                                        : LB_ERR;
        case LB_GETITEMDATA:
            // Stored data of -1 reads the same as LB_ERR, so a caller that stores such values has
            // to check the index itself.
            return s.list.valid(wParam) ? static_cast<LRESULT>(s.list.items[wParam].data) : LB_ERR;
        case LB_SETITEMDATA:
            if (!s.list.valid(wParam)) return LB_ERR;
            s.list.items[wParam].data = static_cast<DWORD_PTR>(lParam);
            return TRUE;
        case LB_FINDSTRING:
        case LB_FINDSTRINGEXACT: {
            const int i =
                s.list.find(static_cast<INT_PTR>(wParam), text(), message == LB_FINDSTRINGEXACT);
            return i < 0 ? LB_ERR : i;
        }
        case LB_SELECTSTRING: {
            const int i = s.list.find(static_cast<INT_PTR>(wParam), text(), false);
            if (i < 0 || multiple(hWnd)) return LB_ERR;
            s.cur = i;
            ensureVisible(hWnd, i);
            return i;
        }
        case LB_GETCURSEL:
            return s.cur;
        case LB_SETCURSEL:
            if (multiple(hWnd)) return LB_ERR;
            // Clearing the selection answers LB_ERR although it succeeds, as the Win32 list box
            // does; callers can't take this answer for a failure.
            if (static_cast<INT_PTR>(wParam) == -1) {
                s.cur = -1;
                return LB_ERR;
            }
            if (!s.list.valid(wParam)) return LB_ERR;
            s.cur = static_cast<int>(wParam);
            ensureVisible(hWnd, s.cur);
            return s.cur;
        case LB_GETSEL:
            if (!s.list.valid(wParam)) return LB_ERR;
            return multiple(hWnd) ? s.list.items[wParam].selected
                                  : static_cast<int>(wParam) == s.cur;
        case LB_SETSEL: {
            if (!multiple(hWnd)) return LB_ERR;
            // The arguments are the other way round from the other item messages: wParam is the
            // new flag and lParam the index, with -1 for all items.
            const auto i = static_cast<INT_PTR>(lParam);
            if (i == -1) {
                for (afx::ListItem& item : s.list.items) item.selected = wParam != 0;
                return 0;
            }
            if (!s.list.valid(static_cast<WPARAM>(i))) return LB_ERR;
            s.list.items[static_cast<std::size_t>(i)].selected = wParam != 0;
            return 0;
        }
        case LB_GETSELCOUNT: {
            if (!multiple(hWnd)) return LB_ERR;
            return std::count_if(s.list.items.begin(), s.list.items.end(),
                                 [](const afx::ListItem& i) { return i.selected; });
        }
        case LB_GETSELITEMS: {
            if (!multiple(hWnd)) return LB_ERR;
            auto* out = reinterpret_cast<int*>(lParam);
            int n = 0;
            // wParam caps the count as well as the copying: with 5 items selected and wParam 3,
            // the first 3 indices are stored in ascending order and 3 is returned.
            for (int i = 0; i < s.list.count() && n < static_cast<int>(wParam); ++i)
                if (s.list.items[static_cast<std::size_t>(i)].selected) {
                    if (out) out[n] = i;
                    ++n;
                }
            return n;
        }
        case LB_GETTOPINDEX:
            return s.top;
        case LB_SETTOPINDEX:
            // Index 0 is accepted on an empty list, so resetting the scroll position there does
            // not fail.
            if (!s.list.valid(wParam) && !(wParam == 0 && s.list.count() == 0)) return LB_ERR;
            s.top = static_cast<int>(wParam);
            return 0;
        case LB_GETITEMRECT: {
            if (!s.list.valid(wParam) || !lParam) return LB_ERR;
            RECT client;
            GetClientRect(hWnd, &client);
            // The row may lie outside the client area: with top 3 and rows of 16, row 1 gives y =
            // -32.
            const LONG y = (static_cast<int>(wParam) - s.top) * s.itemHeight;
            *reinterpret_cast<RECT*>(lParam) = {0, y, client.right, y + s.itemHeight};
            return 0;
        }
        case LB_GETITEMHEIGHT:
            return s.itemHeight;
        case LB_SETITEMHEIGHT:
            // Heights from 1 to 255 are accepted; the low word of lParam alone counts.
            if (LOWORD(static_cast<DWORD_PTR>(lParam)) == 0 ||
                LOWORD(static_cast<DWORD_PTR>(lParam)) > 255)
                return LB_ERR;
            s.itemHeight = LOWORD(static_cast<DWORD_PTR>(lParam));
            return 0;
        case LB_ITEMFROMPOINT: {
            const int i = itemAt(hWnd, lParam);
            RECT client;
            GetClientRect(hWnd, &client);
            const POINT p = POINTFromLParam(lParam);
            const bool outside = i < 0 || p.x < 0 || p.x >= client.right;
            // With no row hit, the index falls back to the last item, or 0 in an empty list. The
            // high word of the answer is 1 then, and also when just x is outside.
            const int index = i < 0 ? std::max(0, s.list.count() - 1) : i;
            return MAKELONG(index, outside ? 1 : 0);
        }
        case WM_LBUTTONDOWN: {
            SetFocus(hWnd);
            // SetFocus leads to LBN_SETFOCUS, and the parent may destroy the list while handling
            // it.
            if (!IsWindow(hWnd)) return 0;
            const int i = itemAt(hWnd, lParam);
            if (i >= 0) choose(hWnd, i, true);
            return 0;
        }
        case WM_LBUTTONDBLCLK:
            // The selection is left alone here, since the first click of the pair already went
            // through WM_LBUTTONDOWN.
            if (itemAt(hWnd, lParam) >= 0) notify(hWnd, LBN_DBLCLK);
            return 0;
        case WM_KEYDOWN: {
            // With no current row (-1), Up and Down both lead to row 0. In an empty list Down
            // gives -1, which the check after the switch turns away.
            int i = s.cur;
            switch (wParam) {
                case VK_UP:
                    i = std::max(0, i - 1);
                    break;
                case VK_DOWN:
                    i = std::min(s.list.count() - 1, i + 1);
                    break;
                case VK_HOME:
                    i = 0;
                    break;
                case VK_END:
                    i = s.list.count() - 1;
                    break;
                case VK_PRIOR:
                    i = std::max(0, i - visibleRows(hWnd));
                    break;
                case VK_NEXT:
                    i = std::min(s.list.count() - 1, i + visibleRows(hWnd));
                    break;
                case VK_SPACE:
                    if (multiple(hWnd) && s.cur >= 0) choose(hWnd, s.cur, true);
                    return 0;
                default:
                    return 0;
            }
            if (i >= 0 && s.list.valid(static_cast<WPARAM>(i))) {
                // With multiple selection the keys move just the caret, with no notification;
                // Space toggles the item under it.
                if (multiple(hWnd)) {
                    s.cur = i;
                    ensureVisible(hWnd, i);
                } else {
                    choose(hWnd, i, false);
                }
            }
            return 0;
        }
        case WM_MOUSEWHEEL: {
            // Three rows per wheel notch: a delta of 120 gives -3, which scrolls up.
            const int rows = -GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3;
            // 20 items with 6 visible allow a top of 14 at most. The inner max keeps the upper
            // bound from falling below 0 when the list is shorter than a page.
            s.top = std::clamp(s.top + rows, 0, std::max(0, s.list.count() - visibleRows(hWnd)));
            return 0;
        }
        case WM_SETFOCUS:
            notify(hWnd, LBN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            notify(hWnd, LBN_KILLFOCUS);
            return 0;
        case WM_GETDLGCODE:
            // Asks the dialog manager to leave arrow keys and characters to the list, so they
            // don't move the focus between controls.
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

// WM_CREATE runs inside this call, so an owner-drawn list asks for its row height before Create
// returns.
BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(L"ListBox", L"", dwStyle, rect, pParentWnd, nID);
}

int CListBox::GetCount() const {
    return static_cast<int>(SendMessage(LB_GETCOUNT));
}
// For an owner-drawn list without LBS_HASSTRINGS the pointer is stored as item data and its text
// is not read.
int CListBox::AddString(LPCTSTR lpszItem) {
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem)));
}
int CListBox::InsertString(int nIndex, LPCTSTR lpszItem) {
    return static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(nIndex),
                                        reinterpret_cast<LPARAM>(lpszItem)));
}
int CListBox::DeleteString(UINT nIndex) {
    return static_cast<int>(SendMessage(LB_DELETESTRING, nIndex));
}
void CListBox::ResetContent() {
    SendMessage(LB_RESETCONTENT);
}
int CListBox::GetText(int nIndex, CString& rString) const {
    const int n = GetTextLen(nIndex);
    if (n < 0) {
        rString.Empty();
        return LB_ERR;
    }
    // LB_GETTEXT is given no buffer size, so the buffer is made from the length just asked for,
    // plus one for the terminator.
    std::wstring buffer(static_cast<std::size_t>(n) + 1, L'\0');
    SendMessage(LB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(buffer.data()));
    rString = buffer.c_str();
    return n;
}
int CListBox::GetTextLen(int nIndex) const {
    return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(nIndex)));
}
DWORD_PTR CListBox::GetItemData(int nIndex) const {
    return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(nIndex)));
}
int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
    return static_cast<int>(
        SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
}
// A bad index gives LB_ERR cast to a pointer, which is not null, so a null test does not catch it.
void* CListBox::GetItemDataPtr(int nIndex) const {
    return reinterpret_cast<void*>(GetItemData(nIndex));
}
int CListBox::SetItemDataPtr(int nIndex, void* pData) {
    return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData));
}
int CListBox::FindString(int nStartAfter, LPCTSTR lpszItem) const {
    return static_cast<int>(SendMessage(LB_FINDSTRING, static_cast<WPARAM>(nStartAfter),
                                        reinterpret_cast<LPARAM>(lpszItem)));
}
int CListBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const {
    return static_cast<int>(SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart),
                                        reinterpret_cast<LPARAM>(lpszFind)));
}
int CListBox::SelectString(int nStartAfter, LPCTSTR lpszItem) {
    return static_cast<int>(SendMessage(LB_SELECTSTRING, static_cast<WPARAM>(nStartAfter),
                                        reinterpret_cast<LPARAM>(lpszItem)));
}
int CListBox::GetCurSel() const {
    return static_cast<int>(SendMessage(LB_GETCURSEL));
}
int CListBox::SetCurSel(int nSelect) {
    return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(nSelect)));
}
int CListBox::GetSel(int nIndex) const {
    return static_cast<int>(SendMessage(LB_GETSEL, static_cast<WPARAM>(nIndex)));
}
int CListBox::SetSel(int nIndex, BOOL bSelect) {
    return static_cast<int>(SendMessage(LB_SETSEL, static_cast<WPARAM>(bSelect), nIndex));
}
int CListBox::GetSelCount() const {
    return static_cast<int>(SendMessage(LB_GETSELCOUNT));
}
int CListBox::GetSelItems(int nMaxItems, LPINT rgIndex) const {
    return static_cast<int>(SendMessage(LB_GETSELITEMS, static_cast<WPARAM>(nMaxItems),
                                        reinterpret_cast<LPARAM>(rgIndex)));
}
int CListBox::GetTopIndex() const {
    return static_cast<int>(SendMessage(LB_GETTOPINDEX));
}
int CListBox::SetTopIndex(int nIndex) {
    return static_cast<int>(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(nIndex)));
}
int CListBox::GetItemRect(int nIndex, LPRECT lpRect) const {
    return static_cast<int>(
        SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect)));
}
int CListBox::GetItemHeight(int nIndex) const {
    return static_cast<int>(SendMessage(LB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex)));
}
// nIndex has no effect, since all rows share one height. The height travels in the low word of
// lParam, as LB_SETITEMHEIGHT expects.
int CListBox::SetItemHeight(int nIndex, UINT cyItemHeight) {
    return static_cast<int>(
        SendMessage(LB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), MAKELONG(cyItemHeight, 0)));
}
UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const {
    const auto r = static_cast<DWORD>(SendMessage(LB_ITEMFROMPOINT, 0, MAKELONG(pt.x, pt.y)));
    // The answer packs the outside flag in the high word and the index in the low word, so an
    // index above 65535 does not fit.
    bOutside = HIWORD(r) != 0;
    return LOWORD(r);
}

// The defaults do nothing: rows stay blank and the height keeps its preset value until a derived
// class overrides them.
void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

// Handles the list's own draw and measure requests once they are passed back to it. TRUE marks
// them as handled; the rest goes to CWnd.
BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return TRUE;
    }
    if (message == WM_MEASUREITEM) {
        MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
