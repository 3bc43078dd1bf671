/*
 * Implements combo boxes as window procedures: one serves the box, another its popup list, and the
 * C++ classes at the end mostly just send messages to the box. The state hangs on the window
 * handle as ComboState, so whatever reaches the box by message or by helper sees the same items
 * and selection. User input ends in open, step or close, which update the selection first and
 * notify the parent afterwards. Parent handlers run synchronously and may destroy the window, so
 * code that continues after a notification must test the handle again.
 */
#include "afx/ccombobox.h"

#include <algorithm>
#include <utility>

#include "afx/afxitemlist.h"
#include "afx/cdc.h"
#include "afx/clistbox.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBoxEx, CComboBox)

namespace {

// The image data that an extended item has beyond its text and data; the defaults stay until
// CBEM_SETITEMW arrives with the matching mask bit.
struct ExItem {
    int image = -1;
    int selectedImage = -1;
    int overlay = -1;
    int indent = 0;
};

// Lives as window extra data on the combo's handle. The vectors list.items and ex must stay the
// same length and order, because the CBEM handlers check an index against list only and then use
// it on ex.
struct ComboState : afx::WindowExtra {
    afx::ItemList list;
    std::vector<ExItem> ex;  // extended boxes: parallel to the items
    // Index of the selected item, -1 for none. Inserting or deleting items before it shifts it, so
    // that it keeps naming the same item.
    int cur = -1;
    // The selection when the list opened: close compares against it to decide on CBN_SELCHANGE,
    // and restores it on a cancel.
    int curAtDrop = -1;
    // The popup window while the list is open, otherwise null; this is also the test for the
    // dropped state.
    HWND drop = nullptr;
    // The requested minimum width of the list. A box wider than this wins, so 0 means as wide as
    // the box.
    int droppedWidth = 0;
    // One height for the selection field and all rows, even in a box with CBS_OWNERDRAWVARIABLE.
    int itemHeight = afx::kListItemHeight;
    // Longest text that typing may produce, 0 for no limit; text set by message is not measured
    // against it.
    int limit = 0;
    int dropHeight = 0;  // the height the window was created with: the box and its list
    // Start of the edit selection in the low word, its end in the high word.
    DWORD editSel = 0;
    HIMAGELIST images = nullptr;
    // The wrapper object last given to SetImageList, kept so that GetImageList can return the same
    // pointer. It is borrowed: nothing here deletes it.
    CImageList* imageObject = nullptr;
};

// Window extra data of the popup, leading from the list back to the box that owns the items.
struct DropState : afx::WindowExtra {
    HWND combo = nullptr;
};

// Creates the state on first use, so callers get a valid reference whichever message reaches the
// window first. Code that must not create state as a side effect calls windowExtraAs itself and
// handles null.
ComboState& state(HWND h) {
    if (auto* s = afx::windowExtraAs<ComboState>(h)) return *s;
    afx::setWindowExtra(h, std::make_unique<ComboState>());
    return *afx::windowExtraAs<ComboState>(h);
}

DWORD styleOf(HWND h) {
    return static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE));
}

// The low two bits of the style hold the box type as a number, not as flags: CBS_SIMPLE is 1,
// CBS_DROPDOWN 2 and CBS_DROPDOWNLIST 3. Compare the result with ==, since a bit test for
// CBS_SIMPLE would also match CBS_DROPDOWNLIST.
DWORD kind(HWND h) {
    return styleOf(h) & 3;
}

bool ownerDrawn(HWND h) {
    return (styleOf(h) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
}

// When this is false, the lParam of an add or insert message is the item's data and not a string
// pointer, so it must not be read as text.
bool hasStrings(HWND h) {
    return !ownerDrawn(h) || (styleOf(h) & CBS_HASSTRINGS);
}

// The window test lets callers send several notifications in a row, even if the handler of an
// earlier one destroyed the box.
void notify(HWND h, UINT code) {
    if (IsWindow(h)) afx::notifyParent(h, code);
}

// The selection shows in the field.
void showSelection(HWND h) {
    const ComboState& s = state(h);
    // With no selection, -1 turns into a huge WPARAM that lies outside the list, and the field is
    // emptied.
    const std::wstring text = s.list.valid(static_cast<WPARAM>(s.cur))
                                  ? s.list.items[static_cast<std::size_t>(s.cur)].text
                                  : std::wstring();
    // Goes straight to DefWindowProcW, because comboBoxProc answers WM_SETTEXT in a drop-down list
    // by searching the items and setting the selection again, which could pick an earlier item
    // with the same text.
    DefWindowProcW(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// Declared ahead of its body because Registration needs its address.
LRESULT dropProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// Registers the window classes from its constructor, which the static object below runs during
// start-up, before a Create call needs them. Both box classes share one procedure, so an extended
// box answers the plain CB_ messages too.
struct Registration {
    Registration() {
        AfxRegisterWindowClass(L"ComboBox", &afx::comboBoxProc, CS_DBLCLKS);
        AfxRegisterWindowClass(L"ComboBoxEx32", &afx::comboBoxProc, CS_DBLCLKS);
        AfxRegisterWindowClass(L"ComboLBox", &dropProc, CS_DBLCLKS);
    }
};
const Registration gRegistration;

// One row plus 6 pixels for the border and padding; an item height of 20 gives a box 26 high.
int closedHeight(HWND h) {
    return state(h).itemHeight + 6;
}

// The list's height: its rows, at most what the template left below the box.
int listHeight(HWND h) {
    // With itemHeight 20 and dropHeight 120, the closed box takes 26 and leaves room for 94. Ten
    // items want 200 and get 94, three items get their 60. If not even one row fits below the box,
    // the room is ignored and the rows decide.
    const ComboState& s = state(h);
    const int rows = std::clamp(s.list.count(), 1, 30) * s.itemHeight;
    const int room = s.dropHeight - closedHeight(h);
    return room >= s.itemHeight ? std::min(rows, room) : rows;
}

// Does nothing if the list is already open or the box is CBS_SIMPLE, which has no popup.
void open(HWND h) {
    ComboState& s = state(h);
    if (s.drop || kind(h) == CBS_SIMPLE) return;
    // Sent before the rows are counted, so a parent that fills the list in its CBN_DROPDOWN
    // handler gets a popup sized for the new items.
    notify(h, CBN_DROPDOWN);
    if (!IsWindow(h)) return;
    RECT box;
    GetWindowRect(h, &box);
    const int width = std::max<int>(s.droppedWidth, box.right - box.left);
    // An empty list still opens one row high, and a long one stops at 30 rows.
    const int rows = std::clamp(s.list.count(), 1, 30);
    const HWND drop = CreateWindowExW(
        WS_EX_TOOLWINDOW | WS_EX_TOPMOST, L"ComboLBox", L"", WS_POPUP | WS_VISIBLE | WS_BORDER,
        box.left, box.bottom, width, rows * s.itemHeight, nullptr, nullptr, nullptr, nullptr);
    if (!drop) return;
    // The link to the box is attached only once the window exists. Messages that arrive during
    // creation find no DropState, and dropProc passes them to DefWindowProcW.
    auto extra = std::make_unique<DropState>();
    extra->combo = h;
    afx::setWindowExtra(drop, std::move(extra));
    s.drop = drop;
    // Taken after the CBN_DROPDOWN handler has run, so a selection made there counts as the
    // starting point and not as a change by the user.
    s.curAtDrop = s.cur;
}

// Closes the list: with a choice, CBN_SELENDOK, CBN_CLOSEUP and (when the
// selection moved) CBN_SELCHANGE; without, CBN_SELENDCANCEL, CBN_CLOSEUP and
// the selection it had when it dropped.
void close(HWND h, bool ok) {
    ComboState& s = state(h);
    if (!s.drop) return;
    // The handle is cleared before the window is destroyed, so a nested call to close, for
    // instance from a focus change, finds no list and returns without notifying twice.
    const HWND drop = std::exchange(s.drop, nullptr);
    DestroyWindow(drop);
    if (ok) {
        // Worked out before the notifications, because their handlers may move the selection or
        // destroy the window. Choosing the item that was already selected gives CBN_SELENDOK and
        // CBN_CLOSEUP but no CBN_SELCHANGE.
        const bool changed = s.cur != s.curAtDrop;
        notify(h, CBN_SELENDOK);
        notify(h, CBN_CLOSEUP);
        if (changed) notify(h, CBN_SELCHANGE);
    } else {
        // The old selection is back in place before the parent hears of the cancel, so a handler
        // that asks for the current item gets the restored one.
        s.cur = s.curAtDrop;
        showSelection(h);
        notify(h, CBN_SELENDCANCEL);
        notify(h, CBN_CLOSEUP);
    }
}

// Draws the background, the sunken edge, the arrow button unless the box is CBS_SIMPLE, and then
// the field. An owner-drawn box leaves the field to the notification target; otherwise the window
// text is drawn.
void paint(HWND h) {
    CPaintDC dc(h);
    RECT r;
    GetClientRect(h, &r);
    const ComboState& s = state(h);
    const bool enabled = IsWindowEnabled(h) != FALSE;
    dc.FillSolidRect(&r, GetSysColor(enabled ? COLOR_WINDOW : COLOR_3DFACE));
    RECT edge = r;
    // BF_ADJUST shrinks edge to the area inside the border, from which the button and field
    // rectangles are then cut.
    dc.DrawEdge(&edge, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    const int button = GetSystemMetrics(SM_CXVSCROLL);
    RECT arrow{edge.right - button, edge.top, edge.right, edge.bottom};
    if (kind(h) != CBS_SIMPLE)
        dc.DrawFrameControl(
            &arrow, DFC_SCROLL,
            DFCS_SCROLLCOMBOBOX | (s.drop ? DFCS_PUSHED : 0) | (enabled ? 0 : DFCS_INACTIVE));
    RECT field{edge.left, edge.top, kind(h) == CBS_SIMPLE ? edge.right : arrow.left, edge.bottom};
    if (ownerDrawn(h)) {
        const HWND target = afx::notificationTarget(h);
        if (!target) return;
        // With no selection the item ID is -1 as an unsigned value and the data is 0, so the
        // drawing code must check the ID before it looks up an item. ODS_COMBOBOXEDIT tells it
        // that this is the field and not a row of the list.
        DRAWITEMSTRUCT dis{ODT_COMBOBOX,
                           static_cast<UINT>(GetDlgCtrlID(h)),
                           static_cast<UINT>(s.cur),
                           ODA_DRAWENTIRE,
                           ODS_COMBOBOXEDIT | (GetFocus() == h ? ODS_FOCUS | ODS_SELECTED : 0u),
                           h,
                           dc.m_hDC,
                           field,
                           s.list.valid(static_cast<WPARAM>(s.cur))
                               ? s.list.items[static_cast<std::size_t>(s.cur)].data
                               : 0};
        SendMessageW(target, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    wchar_t text[256];
    GetWindowTextW(h, text, 256);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    RECT t{field.left + 2, field.top, field.right, field.bottom};
    dc.DrawText(text, -1, &t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// Draws the rows from the combo's state, since the popup holds no items itself. Row i covers i *
// itemHeight up to (i + 1) * itemHeight, the same layout that dropProc uses to turn a click into
// an index.
void paintDrop(HWND drop, HWND combo) {
    CPaintDC dc(drop);
    RECT client;
    GetClientRect(drop, &client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
    const ComboState& s = state(combo);
    const HWND target = afx::notificationTarget(combo);
    for (int i = 0; i < s.list.count(); ++i) {
        const RECT row{0, i * s.itemHeight, client.right, (i + 1) * s.itemHeight};
        const afx::ListItem& item = s.list.items[static_cast<std::size_t>(i)];
        if (ownerDrawn(combo)) {
            if (!target) return;
            DRAWITEMSTRUCT dis{ODT_COMBOBOX,
                               static_cast<UINT>(GetDlgCtrlID(combo)),
                               static_cast<UINT>(i),
                               ODA_DRAWENTIRE,
                               i == s.cur ? ODS_SELECTED : 0u,
                               combo,
                               dc.m_hDC,
                               row,
                               item.data};
            SendMessageW(target, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
            // The drawing handler may have destroyed the box, and with it the items this loop
            // reads.
            if (!IsWindow(combo)) return;
            continue;
        }
        if (i == s.cur) dc.FillSolidRect(&row, GetSysColor(COLOR_HIGHLIGHT));
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(GetSysColor(i == s.cur ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        RECT t{row.left + 2, row.top, row.right, row.bottom};
        dc.DrawText(item.text.c_str(), -1, &t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
}

LRESULT dropProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Without a living box there are no items to show or choose, so messages fall back to the
    // default handling.
    const auto* d = afx::windowExtraAs<DropState>(hWnd);
    const HWND combo = d ? d->combo : nullptr;
    if (!combo || !IsWindow(combo)) return DefWindowProcW(hWnd, message, wParam, lParam);
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // Swallowed, because the choice is made when the button is released.
            return 0;
        case WM_LBUTTONUP: {
            ComboState& s = state(combo);
            // With rows 20 high, a release at y = 45 gives 45 / 20 = 2, the third item. The lower
            // bound of 1 keeps the division from failing on a zero height.
            const int i = GET_Y_LPARAM(lParam) / std::max(1, s.itemHeight);
            if (i >= 0 && i < s.list.count()) {
                // The new selection and field text must be set before close, which compares s.cur
                // with curAtDrop to decide on CBN_SELCHANGE.
                s.cur = i;
                showSelection(combo);
                close(combo, true);
            } else {
                // A release below the last row counts as a cancel.
                close(combo, false);
            }
            return 0;
        }
        case WM_PAINT:
            paintDrop(hWnd, combo);
            return 0;
        default:
            return DefWindowProcW(hWnd, message, wParam, lParam);
    }
}

// Asks the notification target of an owner-drawn box for the item height. The structure starts
// with the current height, so a handler that leaves it alone changes nothing, and an answer of 0
// is ignored.
void measure(HWND h) {
    if (!ownerDrawn(h)) return;
    const HWND target = afx::notificationTarget(h);
    if (!target) return;
    MEASUREITEMSTRUCT mis{ODT_COMBOBOX,
                          static_cast<UINT>(GetDlgCtrlID(h)),
                          0,
                          0,
                          static_cast<UINT>(state(h).itemHeight),
                          0};
    SendMessageW(target, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    if (IsWindow(h) && mis.itemHeight > 0) state(h).itemHeight = static_cast<int>(mis.itemHeight);
}

// Moves the selection with a key in a closed box: CBN_SELENDOK then CBN_SELCHANGE.
void step(HWND h, int to) {
    ComboState& s = state(h);
    // Needed before the clamp: with no items its upper bound would be -1, below the lower one,
    // which std::clamp does not allow.
    if (s.list.count() == 0) return;
    // Callers may pass a position past either end. From no selection (-1), Down asks for 0 and Up
    // for -2, and both land on the first item.
    to = std::clamp(to, 0, s.list.count() - 1);
    if (to == s.cur) return;
    s.cur = to;
    showSelection(h);
    // While the list is open the move is provisional: close reports it on acceptance or undoes it
    // on a cancel.
    if (s.drop) return;
    notify(h, CBN_SELENDOK);
    notify(h, CBN_SELCHANGE);
}

void editChanged(HWND h) {
    notify(h, CBN_EDITUPDATE);
    notify(h, CBN_EDITCHANGE);
}

}  // namespace

namespace afx {

int fixedTextWidth(const CString& text) {
    return textWidth(defaultFont(), text.GetString());
}

int fixedAverageCharWidth() {
    return textAdvance(defaultFont());
}

// Reads the state without creating it, so a window that has none simply yields null.
HWND comboDropList(HWND combo) {
    auto* s = windowExtraAs<ComboState>(combo);
    return s ? s->drop : nullptr;
}

LRESULT comboBoxProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ComboState& s = state(hWnd);
    // Copies the string argument; a null lParam counts as empty text.
    auto text = [&]() { return std::wstring(lParam ? reinterpret_cast<LPCWSTR>(lParam) : L""); };
    // Completes an insertion that the item list has already made at i, and passes a failed one on
    // as CB_ERR. It adds the parallel ex entry and moves the selection along: with item 2
    // selected, an insertion at 0, 1 or 2 makes it 3.
    auto inserted = [&](int i, LPARAM data) {
        if (i < 0) return static_cast<LRESULT>(CB_ERR);
        if (!hasStrings(hWnd))
            s.list.items[static_cast<std::size_t>(i)].data = static_cast<DWORD_PTR>(data);
        s.ex.insert(s.ex.begin() + i, ExItem{});
        if (s.cur >= i) ++s.cur;
        return static_cast<LRESULT>(i);
    };
    switch (message) {
        case WM_CREATE: {
            // Comes first because closedHeight depends on the item height that the parent may
            // supply here; that handler may also destroy the window, hence the test that follows.
            measure(hWnd);
            if (!IsWindow(hWnd)) return 0;
            // A template gives the height with the list dropped; the box
            // itself is one item high.
            RECT r;
            GetWindowRect(hWnd, &r);
            // Saved before the box shrinks, since listHeight needs the full height later. A box
            // created 120 high with 20-pixel items keeps 120 here and becomes 26 high.
            state(hWnd).dropHeight = r.bottom - r.top;
            if (kind(hWnd) != CBS_SIMPLE)
                SetWindowPos(hWnd, nullptr, 0, 0, r.right - r.left, closedHeight(hWnd),
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_DESTROY:
            // Takes the popup down along with its box, without close, so no notifications about
            // the list go out during destruction.
            if (s.drop) DestroyWindow(std::exchange(s.drop, nullptr));
            return 0;
        case CB_ADDSTRING:
            // Sorting applies only where the box holds strings; without them, CBS_SORT is ignored
            // and the item goes in with empty text.
            return inserted(s.list.add(hasStrings(hWnd) ? text() : L"",
                                       (styleOf(hWnd) & CBS_SORT) && hasStrings(hWnd)),
                            lParam);
        case CB_INSERTSTRING:
            return inserted(
                s.list.insert(static_cast<INT_PTR>(wParam), hasStrings(hWnd) ? text() : L""),
                lParam);
        case CB_DELETESTRING: {
            if (!s.list.valid(wParam)) return CB_ERR;
            const int i = static_cast<int>(wParam);
            s.list.items.erase(s.list.items.begin() + i);
            s.ex.erase(s.ex.begin() + i);
            // Deleting the selected item clears the selection and the field. Deleting an earlier
            // one moves the index down: with item 3 selected, removing item 1 leaves it at 2.
            if (s.cur == i) {
                s.cur = -1;
                showSelection(hWnd);
            } else if (s.cur > i) {
                --s.cur;
            }
            return s.list.count();
        }
        case CB_RESETCONTENT:
            s.list.items.clear();
            s.ex.clear();
            s.cur = -1;
            // Only a drop-down list has its field emptied; the other types hold editable text,
            // which survives the reset.
            if (kind(hWnd) == CBS_DROPDOWNLIST) showSelection(hWnd);
            return 0;
        case CB_GETCOUNT:
            return s.list.count();
        case CB_GETLBTEXT:
            // The message carries no buffer size, so the caller must provide room for the
            // CB_GETLBTEXTLEN length plus the terminator.
            return s.list.valid(wParam) ? s.list.copyText(wParam, lParam) : CB_ERR;
        case CB_GETLBTEXTLEN:
            return s.list.valid(wParam) ? static_cast<LRESULT>(s.list.items[wParam].text.size())
                                        : CB_ERR;
        case CB_GETITEMDATA:
            return s.list.valid(wParam) ? static_cast<LRESULT>(s.list.items[wParam].data) : CB_ERR;
        case CB_SETITEMDATA:
            if (!s.list.valid(wParam)) return CB_ERR;
            s.list.items[wParam].data = static_cast<DWORD_PTR>(lParam);
            return TRUE;
        case CB_FINDSTRING:
        case CB_FINDSTRINGEXACT: {
            const int i =
                s.list.find(static_cast<INT_PTR>(wParam), text(), message == CB_FINDSTRINGEXACT);
            return i < 0 ? CB_ERR : i;
        }
        // Selects the match without notifying the parent, as CB_SETCURSEL does; only user actions
        // send CBN_SELCHANGE.
        case CB_SELECTSTRING: {
            const int i = s.list.find(static_cast<INT_PTR>(wParam), text(), false);
            if (i < 0) return CB_ERR;
            s.cur = i;
            showSelection(hWnd);
            return i;
        }
        case CB_GETCURSEL:
            return s.cur;
        case CB_SETCURSEL:
            // Clearing the selection works but still answers CB_ERR, so the result alone does not
            // tell it from a bad index.
            if (static_cast<INT_PTR>(wParam) == -1) {
                s.cur = -1;
                showSelection(hWnd);
                return CB_ERR;
            }
            if (!s.list.valid(wParam)) return CB_ERR;
            s.cur = static_cast<int>(wParam);
            showSelection(hWnd);
            return s.cur;
        case CB_SHOWDROPDOWN:
            // Closing by message counts as a cancel: the selection from before the drop comes back
            // and the parent gets CBN_SELENDCANCEL.
            if (wParam)
                open(hWnd);
            else
                close(hWnd, false);
            return TRUE;
        case CB_GETDROPPEDSTATE:
            return s.drop ? TRUE : FALSE;
        case CB_GETDROPPEDCONTROLRECT: {
            if (!lParam) return CB_ERR;
            RECT box;
            GetWindowRect(hWnd, &box);
            *reinterpret_cast<RECT*>(lParam) = {
                box.left, box.top, box.left + std::max<LONG>(s.droppedWidth, box.right - box.left),
                box.bottom + listHeight(hWnd)};
            return TRUE;
        }
        case CB_GETDROPPEDWIDTH: {
            RECT box;
            GetWindowRect(hWnd, &box);
            return std::max<LONG>(s.droppedWidth, box.right - box.left);
        }
        case CB_SETDROPPEDWIDTH: {
            if (static_cast<INT_PTR>(wParam) < 0) return CB_ERR;
            s.droppedWidth = static_cast<int>(wParam);
            RECT box;
            GetWindowRect(hWnd, &box);
            // Answers with the width in effect, not the one requested: asking for 80 on a box 120
            // wide returns 120. A list that is already open keeps its size.
            return std::max<LONG>(s.droppedWidth, box.right - box.left);
        }
        case CB_GETITEMHEIGHT:
            return s.itemHeight;
        case CB_SETITEMHEIGHT:
            // Accepts 1 to 255. The index in wParam is ignored because one height serves the whole
            // box.
            if (lParam <= 0 || lParam > 255) return CB_ERR;
            s.itemHeight = static_cast<int>(lParam);
            return 0;
        case CB_LIMITTEXT:
            s.limit = static_cast<int>(wParam);
            return TRUE;
        case CB_GETEDITSEL:
            // A drop-down list has no edit field, so it has no edit selection either.
            if (kind(hWnd) == CBS_DROPDOWNLIST) return CB_ERR;
            if (wParam) *reinterpret_cast<DWORD*>(wParam) = LOWORD(s.editSel);
            if (lParam) *reinterpret_cast<DWORD*>(lParam) = HIWORD(s.editSel);
            return static_cast<LRESULT>(s.editSel);
        case CB_SETEDITSEL:
            if (kind(hWnd) == CBS_DROPDOWNLIST) return CB_ERR;
            s.editSel = static_cast<DWORD>(lParam);
            return TRUE;
        case CBEM_SETIMAGELIST:
            // Returns the previous handle and releases nothing; the lists stay with whoever set
            // them.
            return reinterpret_cast<LRESULT>(
                std::exchange(s.images, reinterpret_cast<HIMAGELIST>(lParam)));
        case CBEM_GETIMAGELIST:
            return reinterpret_cast<LRESULT>(s.images);
        case CBEM_GETCOMBOCONTROL:
            return reinterpret_cast<LRESULT>(hWnd);
        case CBEM_INSERTITEMW: {
            const auto* item = reinterpret_cast<const COMBOBOXEXITEMW*>(lParam);
            if (!item) return -1;
            const int i = s.list.insert(
                item->iItem, (item->mask & CBEIF_TEXT) && item->pszText ? item->pszText : L"");
            if (i < 0) return -1;
            // The ex entry must exist before CBEM_SETITEMW is sent below, because that handler
            // writes the image fields into it by index.
            s.ex.insert(s.ex.begin() + i, ExItem{});
            if (s.cur >= i) ++s.cur;
            SendMessageW(hWnd, CBEM_SETITEMW, 0, lParam);
            // Written last so that the data is well defined in either case: the caller's value if
            // the mask names it, otherwise 0.
            s.list.items[static_cast<std::size_t>(i)].data =
                (item->mask & CBEIF_LPARAM) ? static_cast<DWORD_PTR>(item->lParam) : 0;
            return i;
        }
        // Changes only the fields named in the mask, so a caller can alter the image, say, and
        // keep the text and data.
        case CBEM_SETITEMW: {
            const auto* item = reinterpret_cast<const COMBOBOXEXITEMW*>(lParam);
            if (!item || !s.list.valid(static_cast<WPARAM>(item->iItem))) return FALSE;
            const auto i = static_cast<std::size_t>(item->iItem);
            if ((item->mask & CBEIF_TEXT) && item->pszText) s.list.items[i].text = item->pszText;
            if (item->mask & CBEIF_IMAGE) s.ex[i].image = item->iImage;
            if (item->mask & CBEIF_SELECTEDIMAGE) s.ex[i].selectedImage = item->iSelectedImage;
            if (item->mask & CBEIF_OVERLAY) s.ex[i].overlay = item->iOverlay;
            if (item->mask & CBEIF_INDENT) s.ex[i].indent = item->iIndent;
            if (item->mask & CBEIF_LPARAM)
                s.list.items[i].data = static_cast<DWORD_PTR>(item->lParam);
            // The field shows a copy of the item's text, so it has to be refreshed when the
            // selected item changes.
            if (static_cast<int>(i) == s.cur) showSelection(hWnd);
            return TRUE;
        }
        case CBEM_GETITEMW: {
            auto* item = reinterpret_cast<COMBOBOXEXITEMW*>(lParam);
            if (!item) return FALSE;
            // -1 names the selection field.
            const INT_PTR at = item->iItem == -1 ? s.cur : item->iItem;
            if (!s.list.valid(static_cast<WPARAM>(at))) return FALSE;
            const auto i = static_cast<std::size_t>(at);
            // Text is copied into the caller's buffer, limited by cchTextMax; with no buffer or no
            // size it is skipped and the other fields are still filled in.
            if ((item->mask & CBEIF_TEXT) && item->pszText && item->cchTextMax > 0)
                wc::copyToBuffer(item->pszText, static_cast<std::size_t>(item->cchTextMax),
                                 s.list.items[i].text.c_str());
            if (item->mask & CBEIF_IMAGE) item->iImage = s.ex[i].image;
            if (item->mask & CBEIF_SELECTEDIMAGE) item->iSelectedImage = s.ex[i].selectedImage;
            if (item->mask & CBEIF_OVERLAY) item->iOverlay = s.ex[i].overlay;
            if (item->mask & CBEIF_INDENT) item->iIndent = s.ex[i].indent;
            if (item->mask & CBEIF_LPARAM) item->lParam = static_cast<LPARAM>(s.list.items[i].data);
            return TRUE;
        }
        case WM_LBUTTONDOWN:
            SetFocus(hWnd);
            // Moving the focus runs handlers of this and other windows, and one of them may have
            // destroyed the box.
            if (!IsWindow(hWnd)) return 0;
            if (s.drop)
                close(hWnd, false);
            else if (kind(hWnd) == CBS_DROPDOWNLIST || GET_X_LPARAM(lParam) >= [&] {
                         RECT r;
                         GetClientRect(hWnd, &r);
                         return static_cast<int>(r.right) - GetSystemMetrics(SM_CXVSCROLL);
                     }())
                open(hWnd);
            return 0;
        case WM_KEYDOWN: {
            const bool alt = GetKeyState(VK_MENU) < 0;
            switch (wParam) {
                case VK_F4:
                    // F4 toggles the list, and closing it this way accepts the current item, as
                    // Enter does.
                    s.drop ? close(hWnd, true) : open(hWnd);
                    return 0;
                case VK_UP:
                case VK_DOWN:
                    if (alt) {
                        s.drop ? close(hWnd, true) : open(hWnd);
                        return 0;
                    }
                    // Up and Down also work while the list is open; step then only moves the
                    // selection, and the parent hears of it when the list closes.
                    step(hWnd, s.cur + (wParam == VK_DOWN ? 1 : -1));
                    return 0;
                case VK_HOME:
                    // In a box with an edit field, Home and End leave the selection alone.
                    if (kind(hWnd) == CBS_DROPDOWNLIST) step(hWnd, 0);
                    return 0;
                case VK_END:
                    if (kind(hWnd) == CBS_DROPDOWNLIST) step(hWnd, s.list.count() - 1);
                    return 0;
                case VK_RETURN:
                    if (s.drop) close(hWnd, true);
                    return 0;
                case VK_ESCAPE:
                    if (s.drop) close(hWnd, false);
                    return 0;
                default:
                    return 0;
            }
        }
        case WM_CHAR: {
            const auto ch = static_cast<wchar_t>(wParam);
            if (kind(hWnd) == CBS_DROPDOWNLIST) {
                // A typed letter selects the next item that begins with it.
                if (ch >= L' ') {
                    // The search gets the current index as its starting point, so that typing the
                    // same letter again can move on to a later match.
                    const int i = s.list.find(s.cur, std::wstring(1, ch), false);
                    if (i >= 0) step(hWnd, i);
                }
                return 0;
            }
            const int n = GetWindowTextLengthW(hWnd);
            // One element more than the length, because GetWindowTextW writes a terminator; the
            // resize below drops it again.
            std::wstring t(static_cast<std::size_t>(n) + 1, L'\0');
            GetWindowTextW(hWnd, t.data(), n + 1);
            t.resize(static_cast<std::size_t>(n));
            // Typing edits the end of the text: Backspace removes the last character, others are
            // appended, and control characters are ignored.
            if (ch == L'\b') {
                if (t.empty()) return 0;
                t.pop_back();
            } else if (ch >= L' ') {
                // The limit is checked before appending, so with a limit of 5 the sixth character
                // beeps and the text stays as it is. Backspace does not come through here.
                if (s.limit > 0 && static_cast<int>(t.size()) >= s.limit) {
                    MessageBeep(0);
                    return 0;
                }
                t += ch;
            } else {
                return 0;
            }
            // Stores the text directly, without passing through this procedure's own WM_SETTEXT
            // case.
            DefWindowProcW(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(t.c_str()));
            // Puts the caret after the last character, with start and end equal; three characters
            // give 3 in both words.
            s.editSel = MAKELONG(t.size(), t.size());
            editChanged(hWnd);
            return 0;
        }
        case WM_SETTEXT: {
            if (kind(hWnd) == CBS_DROPDOWNLIST) {
                // The field of a drop-down list can only show one of its items, so text that
                // matches none exactly is refused and the selection stays. In the other types any
                // text is accepted.
                const int i = s.list.find(-1, text(), true);
                if (i < 0) return CB_ERR;
                s.cur = i;
            }
            return DefWindowProcW(hWnd, message, wParam, lParam);
        }
        case WM_MOUSEWHEEL:
            // Turning the wheel away from the user gives a positive delta and moves up: 120 goes
            // back one item, -240 goes forward two. While the list is open the wheel does nothing.
            if (!s.drop) step(hWnd, s.cur - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA);
            return 0;
        case WM_SETFOCUS:
            notify(hWnd, CBN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            // Closed before CBN_KILLFOCUS is sent, so the parent sees the cancel and the restored
            // selection first.
            if (s.drop) close(hWnd, false);
            notify(hWnd, CBN_KILLFOCUS);
            return 0;
        case WM_GETDLGCODE:
            // A dropped list takes Enter and Escape itself.
            return DLGC_WANTARROWS | DLGC_WANTCHARS | (s.drop ? DLGC_WANTALLKEYS : 0) |
                   (kind(hWnd) != CBS_DROPDOWNLIST ? DLGC_HASSETSEL : 0);
        case WM_PAINT:
            paint(hWnd);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(hWnd, message, wParam, lParam);
}

}  // namespace afx

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(L"ComboBox", L"", dwStyle, rect, pParentWnd, nID);
}
int CComboBox::GetCount() const {
    return static_cast<int>(SendMessage(CB_GETCOUNT));
}
int CComboBox::AddString(LPCTSTR lpszString) {
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszString)));
}
int CComboBox::InsertString(int nIndex, LPCTSTR lpszString) {
    return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(nIndex),
                                        reinterpret_cast<LPARAM>(lpszString)));
}
int CComboBox::DeleteString(UINT nIndex) {
    return static_cast<int>(SendMessage(CB_DELETESTRING, nIndex));
}
void CComboBox::ResetContent() {
    SendMessage(CB_RESETCONTENT);
}
int CComboBox::GetLBText(int nIndex, CString& rString) const {
    // The length doubles as the index check: a bad index gives CB_ERR, which is negative, and the
    // caller's string is emptied so no old text remains in it.
    const int n = GetLBTextLen(nIndex);
    if (n < 0) {
        rString.Empty();
        return CB_ERR;
    }
    std::wstring buffer(static_cast<std::size_t>(n) + 1, L'\0');
    SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(buffer.data()));
    rString = buffer.c_str();
    return n;
}
int CComboBox::GetLBTextLen(int nIndex) const {
    return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex)));
}
DWORD_PTR CComboBox::GetItemData(int nIndex) const {
    return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(nIndex)));
}
int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
    return static_cast<int>(
        SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
}
void* CComboBox::GetItemDataPtr(int nIndex) const {
    return reinterpret_cast<void*>(GetItemData(nIndex));
}
int CComboBox::SetItemDataPtr(int nIndex, void* pData) {
    return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData));
}
int CComboBox::FindString(int nStartAfter, LPCTSTR lpszString) const {
    return static_cast<int>(SendMessage(CB_FINDSTRING, static_cast<WPARAM>(nStartAfter),
                                        reinterpret_cast<LPARAM>(lpszString)));
}
int CComboBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const {
    return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart),
                                        reinterpret_cast<LPARAM>(lpszFind)));
}
int CComboBox::SelectString(int nStartAfter, LPCTSTR lpszString) {
    return static_cast<int>(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(nStartAfter),
                                        reinterpret_cast<LPARAM>(lpszString)));
}
int CComboBox::GetCurSel() const {
    return static_cast<int>(SendMessage(CB_GETCURSEL));
}
int CComboBox::SetCurSel(int nSelect) {
    // An nSelect of -1 keeps its sign through the cast to WPARAM, and the handler recognises it as
    // a request to clear the selection.
    return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nSelect)));
}
void CComboBox::ShowDropDown(BOOL bShowIt) {
    SendMessage(CB_SHOWDROPDOWN, static_cast<WPARAM>(bShowIt));
}
BOOL CComboBox::GetDroppedState() const {
    return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE));
}
void CComboBox::GetDroppedControlRect(LPRECT lprect) const {
    SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(lprect));
}
int CComboBox::GetDroppedWidth() const {
    return static_cast<int>(SendMessage(CB_GETDROPPEDWIDTH));
}
int CComboBox::SetDroppedWidth(UINT nWidth) {
    return static_cast<int>(SendMessage(CB_SETDROPPEDWIDTH, nWidth));
}
int CComboBox::GetItemHeight(int nIndex) const {
    return static_cast<int>(SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex)));
}
int CComboBox::SetItemHeight(int nIndex, UINT cyItemHeight) {
    return static_cast<int>(SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex),
                                        static_cast<LPARAM>(cyItemHeight)));
}
BOOL CComboBox::LimitText(int nMaxChars) {
    return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(nMaxChars)));
}
DWORD CComboBox::GetEditSel() const {
    return static_cast<DWORD>(SendMessage(CB_GETEDITSEL));
}
BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar) {
    // Packs both positions into lParam: 2 and 5 become 0x00050002, which CB_GETEDITSEL splits
    // again. Each position has only 16 bits.
    return static_cast<BOOL>(SendMessage(CB_SETEDITSEL, 0, MAKELONG(nStartChar, nEndChar)));
}
// Empty defaults for the owner-draw hooks; a derived class of an owner-drawn box overrides them.
// An untouched MeasureItem keeps the height that measure put into the structure.
void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

// Hands the owner-draw messages to the virtual functions and returns TRUE to mark them as handled;
// the rest goes to the base class.
BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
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

BOOL CComboBoxEx::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(L"ComboBoxEx32", L"", dwStyle, rect, pParentWnd, nID);
}
int CComboBoxEx::InsertItem(const COMBOBOXEXITEM* pCBItem) {
    return static_cast<int>(SendMessage(CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(pCBItem)));
}
int CComboBoxEx::DeleteItem(int iIndex) {
    return static_cast<int>(SendMessage(CBEM_DELETEITEM, static_cast<WPARAM>(iIndex)));
}
BOOL CComboBoxEx::GetItem(COMBOBOXEXITEM* pCBItem) {
    return static_cast<BOOL>(SendMessage(CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(pCBItem)));
}
int CComboBoxEx::SetItem(const COMBOBOXEXITEM* pCBItem) {
    return static_cast<int>(SendMessage(CBEM_SETITEMW, 0, reinterpret_cast<LPARAM>(pCBItem)));
}
CImageList* CComboBoxEx::SetImageList(CImageList* pImageList) {
    // Needs a created window, because the state is stored on its handle.
    ComboState& s = state(m_hWnd);
    CImageList* previous = s.imageObject;
    s.imageObject = pImageList;
    SendMessage(CBEM_SETIMAGELIST, 0,
                reinterpret_cast<LPARAM>(pImageList ? static_cast<void*>(pImageList) : nullptr));
    return previous;
}
CImageList* CComboBoxEx::GetImageList() const {
    // Looks the state up without creating it, so asking for the list has no side effect and gives
    // null if there is no state.
    const auto* s = afx::windowExtraAs<ComboState>(m_hWnd);
    return s ? s->imageObject : nullptr;
}
CComboBox* CComboBoxEx::GetComboBoxCtrl() {
    // The extended box is itself the combo box here, with no inner control, so
    // CBEM_GETCOMBOCONTROL likewise answers with the window's own handle.
    return this;
}
