/*
 * A header control built as a window procedure, with CHeaderCtrl as a thin layer that turns its
 * calls into HDM_ messages. The state hangs on the window handle: items stored by index, and a
 * separate list that says in which order they appear. Painting, hit testing and item rectangles
 * walk that order and add up widths. Mouse messages run a small state machine, from button down
 * through moves to button up, that tracks a divider or drags an item and asks the parent by
 * notification before it changes anything. Since a handler may destroy the window, the code tests
 * IsWindow after such calls before going on.
 */
#include "afx/cheaderctrl.h"

#include <algorithm>
#include <string>
#include <utility>

#include "afx/afxnotify.h"
#include "afx/cdc.h"
#include "afx/wingdi.h"

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

namespace {

// One column. The defaults apply to fields whose mask bit is missing at insertion, so an item
// inserted without HDI_WIDTH has width 0.
struct HeaderItem {
    std::wstring text;
    int width = 0;
    int fmt = HDF_LEFT | HDF_STRING;
    LPARAM data = 0;
    int image = -1;
    HBITMAP bitmap = nullptr;
};

struct HeaderState : afx::WindowExtra {
    std::vector<HeaderItem> items;
    // Holds each index from 0 to count - 1 exactly once and is as long as items. Inserting,
    // deleting and reordering must keep this so, because drawing and hit testing index items with
    // these values unchecked.
    std::vector<int> order;  // display position -> item
    // The mouse: tracking a divider, or pressing (maybe dragging) an item.
    int tracking = -1;
    // At most one of tracking and pressed is set by a button down; -1 means neither is going on.
    // Both hold item indexes, not display positions.
    int pressed = -1;
    bool dragging = false;
    POINT downAt{0, 0};
    // Mouse x and item width when tracking began. New widths are worked out from these two, not
    // from the previous move.
    int trackStartX = 0;
    int trackStartWidth = 0;
};

// Creates the state on the first message for a window, so callers get a reference without a null
// check.
HeaderState& state(HWND h) {
    if (auto* s = afx::windowExtraAs<HeaderState>(h)) return *s;
    afx::setWindowExtra(h, std::make_unique<HeaderState>());
    return *afx::windowExtraAs<HeaderState>(h);
}

// Adds the widths of the items shown before this one. With widths 50, 30, 20 and order {2, 0, 1},
// item 1 starts at 20 + 50 = 70.
int leftOf(const HeaderState& s, int item) {
    int x = 0;
    for (const int i : s.order) {
        if (i == item) return x;
        x += s.items[static_cast<std::size_t>(i)].width;
    }
    return x;
}

// The item must be a valid index; the message handlers check it before calling. The rectangle
// spans the full client height.
RECT itemRect(HWND h, int item) {
    const HeaderState& s = state(h);
    RECT client;
    GetClientRect(h, &client);
    const int left = leftOf(s, item);
    return {left, 0, left + s.items[static_cast<std::size_t>(item)].width, client.bottom};
}

// The item under x and whether x is on its right divider.
int hit(HWND h, int x, bool& onDivider) {
    // Tests x only; a caller that cares about y checks it itself. With kDividerZone 3 and a first
    // item 50 wide, x from 47 to 53 is on its divider, and 54 falls in the next item.
    const HeaderState& s = state(h);
    onDivider = false;
    int left = 0;
    for (const int i : s.order) {
        const int right = left + s.items[static_cast<std::size_t>(i)].width;
        // Tested before the item's body, since the zone reaches into the items on both sides.
        // Where two zones overlap, the item further left wins. The last item's zone extends past
        // its right edge.
        if (std::abs(x - right) <= afx::kDividerZone) {
            onDivider = true;
            return i;
        }
        if (x >= left && x < right) return i;
        left = right;
    }
    return -1;
}

// Returns the parent's answer; where the caller looks at it, nonzero means refusal. pitem is null
// for clicks and divider double-clicks, which carry no item data.
LRESULT notifyItem(HWND h, UINT code, int item, HDITEMW* pitem, int button = 0) {
    NMHEADERW nm{};
    nm.iItem = item;
    nm.iButton = button;
    nm.pitem = pitem;
    return afx::sendNotify(h, code, nm);
}

// A width change asked of the parent: ITEMCHANGING (TRUE stops it), ITEMCHANGED.
void changeWidth(HWND h, int item, int width) {
    HDITEMW hdi{};
    hdi.mask = HDI_WIDTH;
    hdi.cxy = std::max(0, width);
    // The handler gets a pointer to hdi, so it can also alter the width; the value it leaves there
    // is the one stored below.
    if (notifyItem(h, HDN_ITEMCHANGINGW, item, &hdi)) return;
    if (!IsWindow(h)) return;
    // The state is fetched again and the index checked again because the handler may have deleted
    // items.
    HeaderState& s = state(h);
    if (item >= static_cast<int>(s.items.size())) return;
    s.items[static_cast<std::size_t>(item)].width = hdi.cxy;
    notifyItem(h, HDN_ITEMCHANGEDW, item, &hdi);
}

void paint(HWND h) {
    CPaintDC dc(h);
    RECT client;
    GetClientRect(h, &client);
    // The whole client area is filled first, so the part to the right of the last item is painted
    // too.
    dc.FillSolidRect(&client, GetSysColor(COLOR_3DFACE));
    const HeaderState& s = state(h);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    for (const int i : s.order) {
        RECT r = itemRect(h, i);
        const HeaderItem& item = s.items[static_cast<std::size_t>(i)];
        RECT edge = r;
        dc.DrawEdge(&edge, EDGE_RAISED, BF_RECT);
        RECT text{r.left + 6, r.top, r.right - 6, r.bottom};
        // A bitmap on the right (HDF_BITMAP_ON_RIGHT) keeps the text off its place.
        if ((item.fmt & HDF_BITMAP) && item.bitmap) {
            BITMAP info{};
            // A bitmap whose size can't be read is skipped, and the text keeps its full room.
            if (GetObjectW(item.bitmap, sizeof info, &info) && info.bmWidth > 0) {
                // Six pixels of margin and four between bitmap and text. For an item from 0 to 100
                // and a bitmap 10 wide: on the right it starts at 84 and the text ends at 80; on
                // the left it starts at 6 and the text begins at 20.
                const int x =
                    (item.fmt & HDF_BITMAP_ON_RIGHT) ? r.right - 6 - info.bmWidth : r.left + 6;
                // Centres the bitmap vertically: height 12 in an item 20 high starts at y = 4.
                const int y = r.top + (r.bottom - r.top - info.bmHeight) / 2;
                dc.DrawState(CPoint(x, y), CSize(info.bmWidth, info.bmHeight), item.bitmap,
                             DSS_NORMAL);
                if (item.fmt & HDF_BITMAP_ON_RIGHT)
                    text.right = x - 4;
                else
                    text.left = x + info.bmWidth + 4;
            }
        }
        // Justification is a value within a mask, not separate bits, so it is compared whole;
        // values other than right and center draw left-aligned.
        const int just = item.fmt & HDF_JUSTIFYMASK;
        dc.DrawText(item.text.c_str(), -1, &text,
                    DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX |
                        (just == HDF_RIGHT    ? DT_RIGHT
                         : just == HDF_CENTER ? DT_CENTER
                                              : DT_LEFT));
    }
}

struct Registration {
    // CS_DBLCLKS is needed for Windows to send WM_LBUTTONDBLCLK, which the divider double-click
    // relies on.
    Registration() { AfxRegisterWindowClass(L"SysHeader32", &afx::headerProc, CS_DBLCLKS); }
};
// Its constructor registers the class during static initialisation, ahead of any Create call made
// from main onwards.
const Registration gRegistration;

}  // namespace

namespace afx {

LRESULT headerProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    HeaderState& s = state(hWnd);
    // Counted before the message is handled. It does not follow changes a notification handler
    // makes while the message is running.
    const int count = static_cast<int>(s.items.size());
    switch (message) {
        case HDM_GETITEMCOUNT:
            return count;
        case HDM_INSERTITEMW: {
            const auto* hdi = reinterpret_cast<const HDITEMW*>(lParam);
            if (!hdi || static_cast<INT_PTR>(wParam) < 0) return -1;
            // A position past the end appends.
            const int at = std::min(static_cast<int>(wParam), count);
            HeaderItem item;
            if ((hdi->mask & HDI_TEXT) && hdi->pszText) item.text = hdi->pszText;
            if (hdi->mask & HDI_WIDTH) item.width = std::max(0, hdi->cxy);
            if (hdi->mask & HDI_FORMAT) item.fmt = hdi->fmt;
            if (hdi->mask & HDI_LPARAM) item.data = hdi->lParam;
            if (hdi->mask & HDI_IMAGE) item.image = hdi->iImage;
            if (hdi->mask & HDI_BITMAP) item.bitmap = hdi->hbm;
            s.items.insert(s.items.begin() + at, item);
            // Items from the insertion point on move up by one, so their entries in the order must
            // too, before the new one goes in. Inserting at 1 into order {2, 0, 1} gives {3, 0,
            // 2}, and without HDI_ORDER the new item then lands at display position 1: {3, 1, 0,
            // 2}.
            for (int& o : s.order)
                if (o >= at) ++o;
            int pos = (hdi->mask & HDI_ORDER) ? hdi->iOrder : at;
            pos = std::clamp(pos, 0, static_cast<int>(s.order.size()));
            s.order.insert(s.order.begin() + pos, at);
            return at;
        }
        case HDM_DELETEITEM: {
            if (static_cast<INT_PTR>(wParam) < 0 || static_cast<int>(wParam) >= count) return FALSE;
            const int at = static_cast<int>(wParam);
            s.items.erase(s.items.begin() + at);
            // The reverse of insertion: drop the item's own entry, then lower the higher ones.
            // Deleting item 1 from {3, 1, 0, 2} leaves {3, 0, 2}, which becomes {2, 0, 1}.
            s.order.erase(std::find(s.order.begin(), s.order.end(), at));
            for (int& o : s.order)
                if (o > at) --o;
            return TRUE;
        }
        case HDM_GETITEMW:
        case HDM_SETITEMW: {
            auto* hdi = reinterpret_cast<HDITEMW*>(lParam);
            if (!hdi || static_cast<INT_PTR>(wParam) < 0 || static_cast<int>(wParam) >= count)
                return FALSE;
            // Get and set share the checks above. Only fields named in the mask are copied either
            // way; the rest stay as they were.
            HeaderItem& item = s.items[wParam];
            if (message == HDM_GETITEMW) {
                // Text goes into the caller's own buffer, limited by cchTextMax.
                if ((hdi->mask & HDI_TEXT) && hdi->pszText && hdi->cchTextMax > 0)
                    wc::copyToBuffer(hdi->pszText, static_cast<std::size_t>(hdi->cchTextMax),
                                     item.text.c_str());
                if (hdi->mask & HDI_WIDTH) hdi->cxy = item.width;
                if (hdi->mask & HDI_FORMAT) hdi->fmt = item.fmt;
                if (hdi->mask & HDI_LPARAM) hdi->lParam = item.data;
                if (hdi->mask & HDI_IMAGE) hdi->iImage = item.image;
                if (hdi->mask & HDI_BITMAP) hdi->hbm = item.bitmap;
                if (hdi->mask & HDI_ORDER)
                    hdi->iOrder = static_cast<int>(
                        std::find(s.order.begin(), s.order.end(), static_cast<int>(wParam)) -
                        s.order.begin());
                return TRUE;
            }
            if ((hdi->mask & HDI_TEXT) && hdi->pszText) item.text = hdi->pszText;
            // Set here, the width changes without HDN_ITEMCHANGING or HDN_ITEMCHANGED; those come
            // only from changeWidth.
            if (hdi->mask & HDI_WIDTH) item.width = std::max(0, hdi->cxy);
            if (hdi->mask & HDI_FORMAT) item.fmt = hdi->fmt;
            if (hdi->mask & HDI_LPARAM) item.data = hdi->lParam;
            if (hdi->mask & HDI_IMAGE) item.image = hdi->iImage;
            if (hdi->mask & HDI_BITMAP) item.bitmap = hdi->hbm;
            // iOrder is the position after the move. Moving item 0 of {0, 1, 2} to 2 first leaves
            // {1, 2}, then inserts at the end: {1, 2, 0}. An iOrder out of range is ignored,
            // though the other fields are still set.
            if ((hdi->mask & HDI_ORDER) && hdi->iOrder >= 0 && hdi->iOrder < count) {
                s.order.erase(std::find(s.order.begin(), s.order.end(), static_cast<int>(wParam)));
                s.order.insert(s.order.begin() + hdi->iOrder, static_cast<int>(wParam));
            }
            return TRUE;
        }
        case HDM_GETITEMRECT:
            if (!lParam || static_cast<INT_PTR>(wParam) < 0 || static_cast<int>(wParam) >= count)
                return FALSE;
            *reinterpret_cast<RECT*>(lParam) = itemRect(hWnd, static_cast<int>(wParam));
            return TRUE;
        case HDM_GETORDERARRAY: {
            // The count must match exactly, as the caller's array is taken to hold that many ints.
            if (!lParam || static_cast<int>(wParam) != count) return FALSE;
            std::copy(s.order.begin(), s.order.end(), reinterpret_cast<int*>(lParam));
            return TRUE;
        }
        case HDM_SETORDERARRAY: {
            if (!lParam || static_cast<int>(wParam) != count) return FALSE;
            const int* in = reinterpret_cast<const int*>(lParam);
            std::vector<int> order(in, in + count);
            // Sorted, a valid order reads 0, 1, 2 and so on. {0, 2, 0} sorts to {0, 0, 2} and
            // fails at index 1, leaving the current order untouched.
            std::vector<int> sorted = order;
            std::sort(sorted.begin(), sorted.end());
            for (int i = 0; i < count; ++i)
                if (sorted[static_cast<std::size_t>(i)] != i) return FALSE;  // not a permutation
            s.order = order;
            return TRUE;
        }
        case HDM_ORDERTOINDEX:
            // A position out of range is returned unchanged.
            return static_cast<INT_PTR>(wParam) >= 0 && static_cast<int>(wParam) < count
                       ? s.order[wParam]
                       : static_cast<LRESULT>(wParam);
        case HDM_HITTEST: {
            auto* info = reinterpret_cast<HDHITTESTINFO*>(lParam);
            if (!info) return -1;
            bool divider = false;
            RECT client;
            GetClientRect(hWnd, &client);
            // hit looks at x alone, so points above or below the control are ruled out here.
            info->iItem =
                info->pt.y >= 0 && info->pt.y < client.bottom ? hit(hWnd, info->pt.x, divider) : -1;
            info->flags = info->iItem < 0 ? HHT_NOWHERE : divider ? HHT_ONDIVIDER : HHT_ONHEADER;
            return info->iItem;
        }
        case WM_LBUTTONDOWN: {
            bool divider = false;
            const int i = hit(hWnd, GET_X_LPARAM(lParam), divider);
            if (i < 0) return 0;
            if (divider) {
                HDITEMW hdi{};
                hdi.mask = HDI_WIDTH;
                hdi.cxy = s.items[static_cast<std::size_t>(i)].width;
                // The parent can refuse before any state is set or the mouse captured, so a
                // refusal leaves nothing to undo.
                if (notifyItem(hWnd, HDN_BEGINTRACKW, i, &hdi)) return 0;
                if (!IsWindow(hWnd)) return 0;
                s.tracking = i;
                s.trackStartX = GET_X_LPARAM(lParam);
                s.trackStartWidth = s.items[static_cast<std::size_t>(i)].width;
            } else {
                s.pressed = i;
                // A press starts as a possible click. It becomes a drag only once the mouse has
                // moved far enough and the parent agrees.
                s.dragging = false;
                s.downAt = POINTFromLParam(lParam);
            }
            // Keeps moves and the button release coming here when the mouse leaves the control.
            SetCapture(hWnd);
            return 0;
        }
        case WM_MOUSEMOVE: {
            if (s.tracking >= 0) {
                HDITEMW hdi{};
                hdi.mask = HDI_WIDTH;
                // With a start width of 80 and a press at x = 100, a move to 85 gives 65; a move
                // to 10 would give -10 and is held at 0.
                hdi.cxy = std::max(0, s.trackStartWidth + GET_X_LPARAM(lParam) - s.trackStartX);
                notifyItem(hWnd, HDN_TRACKW, s.tracking, &hdi);
                // The handler may have ended the tracking, for example by taking the capture, so
                // it is tested again. Without HDS_FULLDRAG the stored width stays as it is until
                // the button is released.
                if (IsWindow(hWnd) && s.tracking >= 0 &&
                    (GetWindowLongW(hWnd, GWL_STYLE) & HDS_FULLDRAG))
                    changeWidth(hWnd, s.tracking, hdi.cxy);
            } else if (s.pressed >= 0 && !s.dragging &&
                       (GetWindowLongW(hWnd, GWL_STYLE) & HDS_DRAGDROP) &&
                       std::abs(GET_X_LPARAM(lParam) - s.downAt.x) > GetSystemMetrics(SM_CXDRAG)) {
                HDITEMW hdi{};
                // If the parent answers TRUE, the press stays a possible click and the next move
                // past the threshold asks again.
                if (!notifyItem(hWnd, HDN_BEGINDRAG, s.pressed, &hdi) && IsWindow(hWnd))
                    s.dragging = true;
            }
            return 0;
        }
        case WM_LBUTTONUP: {
            // Taken before the capture goes: losing it ends any tracking.
            const int tracked = std::exchange(s.tracking, -1);
            const int pressed = std::exchange(s.pressed, -1);
            const bool dragging = std::exchange(s.dragging, false);
            if (GetCapture() == hWnd) ReleaseCapture();
            if (!IsWindow(hWnd)) return 0;
            if (tracked >= 0) {
                const int i = tracked;
                HDITEMW hdi{};
                hdi.mask = HDI_WIDTH;
                // The start values are still good here: losing the capture resets tracking,
                // pressed and dragging but not these.
                hdi.cxy = std::max(0, s.trackStartWidth + GET_X_LPARAM(lParam) - s.trackStartX);
                notifyItem(hWnd, HDN_ENDTRACKW, i, &hdi);
                if (IsWindow(hWnd)) changeWidth(hWnd, i, hdi.cxy);
                return 0;
            }
            const int i = pressed;
            if (i < 0) return 0;
            if (dragging) {
                // The new position: where the item's left edge ends up.
                const int dropX = GET_X_LPARAM(lParam);
                // Counts the items whose middle lies at or left of the drop point. With three
                // items 40 wide in order {0, 1, 2}, dropping item 0 at x = 70 passes the middles
                // at 20 and 60 but not 100, so pos is 2.
                int pos = 0, left = 0;
                for (const int o : s.order) {
                    const int w = s.items[static_cast<std::size_t>(o)].width;
                    if (dropX < left + w / 2) break;
                    left += w;
                    ++pos;
                }
                const int from = static_cast<int>(std::find(s.order.begin(), s.order.end(), i) -
                                                  s.order.begin());
                // pos was counted with the dragged item still in place. Taking it out moves later
                // slots down by one, so in the example 2 becomes 1 and the order ends as {1, 0,
                // 2}.
                if (pos > from) --pos;
                pos = std::clamp(pos, 0, count - 1);
                HDITEMW hdi{};
                hdi.mask = HDI_ORDER;
                hdi.iOrder = pos;
                if (notifyItem(hWnd, HDN_ENDDRAG, i, &hdi) || !IsWindow(hWnd)) return 0;
                s.order.erase(s.order.begin() + from);
                s.order.insert(s.order.begin() + pos, i);
                return 0;
            }
            bool divider = false;
            // A click counts only when the button is released over the item it was pressed on.
            if (hit(hWnd, GET_X_LPARAM(lParam), divider) == i)
                notifyItem(hWnd, HDN_ITEMCLICKW, i, nullptr);
            return 0;
        }
        case WM_LBUTTONDBLCLK: {
            bool divider = false;
            const int i = hit(hWnd, GET_X_LPARAM(lParam), divider);
            if (i >= 0 && divider) notifyItem(hWnd, HDN_DIVIDERDBLCLICKW, i, nullptr);
            return 0;
        }
        case WM_CAPTURECHANGED:
            // lParam is the window that gains the capture. If it is another one, or none, the
            // gesture is abandoned with no further notification.
            if (reinterpret_cast<HWND>(lParam) != hWnd) {
                s.tracking = -1;
                s.pressed = -1;
                s.dragging = false;
            }
            return 0;
        case WM_PAINT:
            paint(hWnd);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(hWnd, message, wParam, lParam);
}

}  // namespace afx

BOOL CHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(L"SysHeader32", L"", dwStyle, rect, pParentWnd, nID);
}
int CHeaderCtrl::GetItemCount() const {
    return static_cast<int>(SendMessage(HDM_GETITEMCOUNT));
}
// A negative position stays negative through the cast to WPARAM and back, so headerProc answers
// -1.
int CHeaderCtrl::InsertItem(int nPos, HDITEM* phdi) {
    return static_cast<int>(
        SendMessage(HDM_INSERTITEMW, static_cast<WPARAM>(nPos), reinterpret_cast<LPARAM>(phdi)));
}
BOOL CHeaderCtrl::DeleteItem(int nPos) {
    return static_cast<BOOL>(SendMessage(HDM_DELETEITEM, static_cast<WPARAM>(nPos)));
}
BOOL CHeaderCtrl::GetItem(int nPos, HDITEM* pHeaderItem) const {
    return static_cast<BOOL>(SendMessage(HDM_GETITEMW, static_cast<WPARAM>(nPos),
                                         reinterpret_cast<LPARAM>(pHeaderItem)));
}
BOOL CHeaderCtrl::SetItem(int nPos, HDITEM* pHeaderItem) {
    return static_cast<BOOL>(SendMessage(HDM_SETITEMW, static_cast<WPARAM>(nPos),
                                         reinterpret_cast<LPARAM>(pHeaderItem)));
}
BOOL CHeaderCtrl::GetItemRect(int nIndex, LPRECT lpRect) const {
    return static_cast<BOOL>(SendMessage(HDM_GETITEMRECT, static_cast<WPARAM>(nIndex),
                                         reinterpret_cast<LPARAM>(lpRect)));
}
// iCount must equal the number of items, or nothing is copied and FALSE comes back.
BOOL CHeaderCtrl::GetOrderArray(LPINT piArray, int iCount) const {
    return static_cast<BOOL>(SendMessage(HDM_GETORDERARRAY, static_cast<WPARAM>(iCount),
                                         reinterpret_cast<LPARAM>(piArray)));
}
BOOL CHeaderCtrl::SetOrderArray(int iCount, LPINT piArray) {
    return static_cast<BOOL>(SendMessage(HDM_SETORDERARRAY, static_cast<WPARAM>(iCount),
                                         reinterpret_cast<LPARAM>(piArray)));
}
int CHeaderCtrl::OrderToIndex(int nOrder) const {
    return static_cast<int>(SendMessage(HDM_ORDERTOINDEX, static_cast<WPARAM>(nOrder)));
}
// Also fills in iItem and flags of the caller's structure.
int CHeaderCtrl::HitTest(HDHITTESTINFO* pHeaderHitTestInfo) {
    return static_cast<int>(
        SendMessage(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(pHeaderHitTestInfo)));
}
