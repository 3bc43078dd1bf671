/*
 * Implements progress bars, scroll bars and tab controls as window procedures plus thin wrapper
 * classes. The wrappers hold no control state: their methods turn arguments into a message, and
 * the procedure for that window class reads or changes a state struct attached to the window
 * handle. Painting, hit tests and input work from that same struct, so a position set by message
 * is what the next paint shows. A static object registers the three window classes, which has to
 * happen before a Create method can make a window of them.
 */
#include "afx/cprogressctrl.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "afx/afxnotify.h"
#include "afx/cdc.h"

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

namespace {

// Returns the T attached to the window, creating one with default values on first use, so callers
// need no set-up step. The window layer takes ownership of the new object; the reference must not
// be used once the window may have been destroyed.
template <class T>
T& extra(HWND h) {
    if (auto* s = afx::windowExtraAs<T>(h)) return *s;
    afx::setWindowExtra(h, std::make_unique<T>());
    return *afx::windowExtraAs<T>(h);
}

// --- progress ----------------------------------------------------------------------

struct ProgressState : afx::WindowExtra {
    int low = 0;
    int high = 100;
    int pos = 0;
    int step = 10;
    // CLR_DEFAULT means no colour of its own: the painter then takes the system highlight colour
    // each time it draws.
    COLORREF bar = CLR_DEFAULT;
};

// Stores the position clamped to the range and returns the one before it. With the range 0 to 100
// and the position at 95, a request for 120 stores 100 and returns 95. The inner max keeps the
// upper bound from falling below the lower one, which std::clamp requires.
int setPos(HWND h, int pos) {
    ProgressState& s = extra<ProgressState>(h);
    return std::exchange(s.pos, std::clamp(pos, s.low, std::max(s.low, s.high)));
}

void paintProgress(HWND h) {
    CPaintDC dc(h);
    RECT r;
    GetClientRect(h, &r);
    dc.FillSolidRect(&r, GetSysColor(COLOR_3DFACE));
    // BF_ADJUST shrinks this copy to the area inside the border, so the bar computed from it never
    // covers the sunken edge.
    RECT edge = r;
    dc.DrawEdge(&edge, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    const ProgressState& s = extra<ProgressState>(h);
    // At least 1, because a range whose ends are equal would otherwise divide by zero below.
    const int span = std::max(1, s.high - s.low);
    RECT fill = edge;
    const bool vertical = (GetWindowLongW(h, GWL_STYLE) & PBS_VERTICAL) != 0;
    // A vertical bar grows up from the bottom, a horizontal one from the left. Multiplying before
    // dividing keeps the integer result exact to the pixel: 200 pixels at position 25 of 0 to 100
    // fill 50.
    if (vertical)
        fill.top = edge.bottom - (edge.bottom - edge.top) * (s.pos - s.low) / span;
    else
        fill.right = edge.left + (edge.right - edge.left) * (s.pos - s.low) / span;
    dc.FillSolidRect(&fill, s.bar == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : s.bar);
}

// --- scroll bars --------------------------------------------------------------------

struct ScrollState : afx::WindowExtra {
    int min = 0;
    int max = 100;
    // 0 means no page size: the position may then reach max, and the thumb is drawn with the
    // length of an arrow button.
    UINT page = 0;
    int pos = 0;
    UINT disabledArrows = ESB_ENABLE_BOTH;
};

bool vertical(HWND h) {
    return (GetWindowLongW(h, GWL_STYLE) & SBS_VERT) != 0;
}

// Reports one scroll action to the parent, as a vertical or horizontal message according to the
// control's style, and follows it with SB_ENDSCROLL. Without a parent nothing is sent. The
// control's own position is left alone.
void sendScroll(HWND h, UINT code, int pos = 0) {
    const HWND parent = GetParent(h);
    if (!parent) return;
    SendMessageW(parent, vertical(h) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, pos),
                 reinterpret_cast<LPARAM>(h));
    // The parent may destroy the scroll bar while handling the first message, so the handle is
    // tested before it is used again. A code that is itself SB_ENDSCROLL is not followed by a
    // second one.
    if (IsWindow(h) && code != SB_ENDSCROLL)
        SendMessageW(parent, vertical(h) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0),
                     reinterpret_cast<LPARAM>(h));
}

// The highest position that can be reached. A page takes up the end of the range: 0 to 100 with a
// page of 10 stops at 91, where the page covers 91 to 100. The result is never below min, so it
// can serve as the upper bound of a clamp.
int limit(const ScrollState& s) {
    return s.page ? std::max(s.min, s.max - static_cast<int>(s.page) + 1) : s.max;
}

void paintScroll(HWND h) {
    CPaintDC dc(h);
    RECT r;
    GetClientRect(h, &r);
    dc.FillSolidRect(&r, GetSysColor(COLOR_SCROLLBAR));
    const bool v = vertical(h);
    // Arrow buttons are as long as the bar is thick, but at most half the bar's length, so on a
    // short bar the two meet instead of overlapping.
    const LONG arrow =
        v ? std::min<LONG>(r.right, r.bottom / 2) : std::min<LONG>(r.bottom, r.right / 2);
    RECT first = v ? RECT{0, 0, r.right, arrow} : RECT{0, 0, arrow, r.bottom};
    RECT second = v ? RECT{0, r.bottom - arrow, r.right, r.bottom}
                    : RECT{r.right - arrow, 0, r.right, r.bottom};
    dc.DrawFrameControl(&first, DFC_SCROLL, v ? DFCS_SCROLLUP : DFCS_SCROLLLEFT);
    dc.DrawFrameControl(&second, DFC_SCROLL, v ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT);
    const ScrollState& s = extra<ScrollState>(h);
    const LONG track = (v ? r.bottom : r.right) - 2 * arrow;
    const int span = std::max(1, limit(s) - s.min);
    // The thumb takes the page's share of the track, with a minimum of 8 pixels so that it stays
    // visible. A track of 200 with the range 0 to 99 and a page of 25 gives 50.
    const LONG thumb = std::max<LONG>(
        8, s.page ? track * static_cast<LONG>(s.page) / std::max(1, s.max - s.min + 1) : arrow);
    // The thumb's near edge travels over the track less its own length. In that example the
    // highest position is 75, which places the thumb 150 pixels past the arrow, so it ends exactly
    // at the second arrow.
    const LONG at = arrow + (track - thumb) * (s.pos - s.min) / span;
    RECT box = v ? RECT{0, at, r.right, at + thumb} : RECT{at, 0, at + thumb, r.bottom};
    dc.DrawEdge(&box, EDGE_RAISED, BF_RECT | BF_MIDDLE);
}

// --- tabs ----------------------------------------------------------------------------

struct Tab {
    std::wstring text;
    int image = -1;
    LPARAM param = 0;
};

struct TabState : afx::WindowExtra {
    std::vector<Tab> tabs;
    // Index of the selected tab, -1 only while there are no tabs. Inserting and deleting adjust it
    // to stay within the list.
    int cur = -1;
};

// Computes a tab's rectangle from the widths of the labels before it; i must be a valid index.
// Each tab is its text width plus 12, starting at 2: with texts 30 and 40 wide, the second tab
// runs from 44 to 96. Painting and hit testing both rely on this one layout.
RECT tabRect(HWND h, int i) {
    const TabState& s = extra<TabState>(h);
    const LOGFONTW font = afx::defaultFont();
    LONG x = 2;
    for (int k = 0; k < i; ++k)
        x += afx::textWidth(font, s.tabs[static_cast<std::size_t>(k)].text) + 12;
    const LONG w = afx::textWidth(font, s.tabs[static_cast<std::size_t>(i)].text) + 12;
    return {x, 2, x + w, afx::kTabHeight};
}

// Returns the index of the tab under a client point, or -1. Right and bottom edges are excluded,
// so a point on the border between two tabs belongs to the later one only.
int tabAt(HWND h, POINT p) {
    const int n = static_cast<int>(extra<TabState>(h).tabs.size());
    for (int i = 0; i < n; ++i) {
        const RECT r = tabRect(h, i);
        if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) return i;
    }
    return -1;
}

void paintTab(HWND h) {
    CPaintDC dc(h);
    RECT r;
    GetClientRect(h, &r);
    dc.FillSolidRect(&r, GetSysColor(COLOR_3DFACE));
    RECT body{0, afx::kTabHeight, r.right, r.bottom};
    dc.DrawEdge(&body, EDGE_RAISED, BF_RECT);
    const TabState& s = extra<TabState>(h);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    // The other tabs stand lower; the selected one is drawn last, raised and
    // wider, over the body's top edge so that it opens into the page.
    auto drawTab = [&](int i) {
        RECT t = tabRect(h, i);
        if (i == s.cur) {
            t.left = std::max<LONG>(0, t.left - 2);
            t.right += 2;
            t.top -= 2;
            t.bottom += 2;
        } else {
            t.top += 1;
        }
        // BF_BOTTOM is left out so that no line separates a tab from the page below, and BF_MIDDLE
        // fills the inside, which lets the selected tab cover the body's edge.
        dc.DrawEdge(&t, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT | BF_MIDDLE);
        if (i != s.cur) t.top += 1;
        dc.DrawText(s.tabs[static_cast<std::size_t>(i)].text.c_str(), -1, &t,
                    DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    };
    for (int i = 0; i < static_cast<int>(s.tabs.size()); ++i)
        if (i != s.cur) drawTab(i);
    if (s.cur >= 0 && s.cur < static_cast<int>(s.tabs.size())) drawTab(s.cur);
}

// Changes the selection on behalf of the user, asking the parent first and telling it afterwards.
// Returns false when the parent refuses, the window is gone or the index does not fit.
bool selectTab(HWND h, int i) {
    NMHDR nm{};
    if (afx::sendNotify(h, TCN_SELCHANGING, nm)) return false;
    if (!IsWindow(h)) return false;
    // The state is fetched and the index checked only after the first notification, since its
    // handler may have removed tabs or destroyed the control.
    TabState& s = extra<TabState>(h);
    if (i < 0 || i >= static_cast<int>(s.tabs.size())) return false;
    s.cur = i;
    // The new index is stored before this is sent, so a handler that asks for the current
    // selection gets the new tab. The state is not touched afterwards, as this handler may also
    // destroy the window.
    afx::sendNotify(h, TCN_SELCHANGE, nm);
    return true;
}

// Registers the window classes from its constructor, run when the static object below is
// initialised. The names must match those passed by the Create methods.
struct Registration {
    Registration() {
        AfxRegisterWindowClass(L"msctls_progress32", &afx::progressProc, 0);
        AfxRegisterWindowClass(L"ScrollBar", &afx::scrollBarProc, CS_DBLCLKS);
        AfxRegisterWindowClass(L"SysTabControl32", &afx::tabProc, CS_DBLCLKS);
    }
};
const Registration gRegistration;

}  // namespace

namespace afx {

// Handles the progress bar's messages. Those that set a value return the previous one, and every
// change of position ends inside the range.
LRESULT progressProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ProgressState& s = extra<ProgressState>(hWnd);
    switch (message) {
        case PBM_SETRANGE:
        case PBM_SETRANGE32: {
            // The reply packs the old ends into two 16-bit halves, so wider values set through
            // PBM_SETRANGE32 are cut in it; PBM_GETRANGE returns them whole.
            const LRESULT old = MAKELONG(s.low, s.high);
            const int low = message == PBM_SETRANGE ? LOWORD(static_cast<DWORD_PTR>(lParam))
                                                    : static_cast<int>(wParam);
            const int high = message == PBM_SETRANGE ? HIWORD(static_cast<DWORD_PTR>(lParam))
                                                     : static_cast<int>(lParam);
            if (high < low) return 0;  // an empty range is refused
            // Equal ends are accepted and pin the position to that value. Setting the old position
            // again below pulls it into the new range: 80 becomes 50 when the range shrinks to 0
            // to 50.
            s.low = low;
            s.high = high;
            setPos(hWnd, s.pos);
            return old;
        }
        case PBM_GETRANGE:
            // The structure is optional; the return value gives a single end, the low one when
            // wParam is nonzero.
            if (auto* range = reinterpret_cast<PBRANGE*>(lParam)) *range = {s.low, s.high};
            return wParam ? s.low : s.high;
        case PBM_SETPOS:
            return setPos(hWnd, static_cast<int>(wParam));
        case PBM_DELTAPOS:
            return setPos(hWnd, s.pos + static_cast<int>(wParam));
        case PBM_GETPOS:
            return s.pos;
        case PBM_SETSTEP:
            return std::exchange(s.step, static_cast<int>(wParam));
        case PBM_STEPIT: {
            const int old = s.pos;
            int next = s.pos + s.step;
            // Passing an end carries the excess over to the other side: from 95 with a step of 10
            // in 0 to 100, 105 becomes 5. Landing exactly on 100 does not wrap. A negative step
            // wraps the same way at the low end, and the clamp catches steps longer than the
            // range.
            if (next > s.high) next = s.low + (next - s.high);
            if (next < s.low) next = s.high - (s.low - next);
            s.pos = std::clamp(next, s.low, s.high);
            return old;
        }
        case PBM_SETBARCOLOR:
            return std::exchange(s.bar, static_cast<COLORREF>(lParam));
        case WM_PAINT:
            paintProgress(hWnd);
            return 0;
        default:
            return DefWindowProcW(hWnd, message, wParam, lParam);
    }
}

// Handles the scroll bar's messages. The position changes only through the SBM_ messages; clicks
// and keys are merely reported to the parent, which answers by setting a position.
LRESULT scrollBarProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ScrollState& s = extra<ScrollState>(hWnd);
    switch (message) {
        case SBM_SETPOS: {
            const int old = s.pos;
            s.pos = std::clamp(static_cast<int>(wParam), s.min, limit(s));
            return old;
        }
        case SBM_GETPOS:
            return s.pos;
        case SBM_SETRANGE:
            if (static_cast<int>(lParam) < static_cast<int>(wParam)) return FALSE;
            s.min = static_cast<int>(wParam);
            s.max = static_cast<int>(lParam);
            // The limit depends on both range and page, so a position that was valid before may
            // now lie outside and is clamped again.
            s.pos = std::clamp(s.pos, s.min, limit(s));
            return s.pos;
        case SBM_GETRANGE:
            if (wParam) *reinterpret_cast<int*>(wParam) = s.min;
            if (lParam) *reinterpret_cast<int*>(lParam) = s.max;
            return 0;
        case SBM_SETSCROLLINFO: {
            const auto* si = reinterpret_cast<const SCROLLINFO*>(lParam);
            if (!si) return s.pos;
            // Range, page and position are applied in this order because each is bounded by the
            // one before. With 0 to 99, a page of 25 and a requested position of 90, the result is
            // 75. A reversed range is ignored, while the other fields still count.
            if ((si->fMask & SIF_RANGE) && si->nMax >= si->nMin) {
                s.min = si->nMin;
                s.max = si->nMax;
            }
            if (si->fMask & SIF_PAGE)
                s.page = std::min<UINT>(si->nPage, static_cast<UINT>(s.max - s.min + 1));
            if (si->fMask & SIF_POS) s.pos = si->nPos;
            s.pos = std::clamp(s.pos, s.min, limit(s));
            return s.pos;
        }
        case SBM_ENABLE_ARROWS:
            s.disabledArrows = static_cast<UINT>(wParam) & ESB_DISABLE_BOTH;
            return TRUE;
        case SBM_GETSCROLLINFO: {
            auto* si = reinterpret_cast<SCROLLINFO*>(lParam);
            if (!si) return FALSE;
            if (si->fMask & SIF_RANGE) {
                si->nMin = s.min;
                si->nMax = s.max;
            }
            if (si->fMask & SIF_PAGE) si->nPage = s.page;
            if (si->fMask & SIF_POS) si->nPos = s.pos;
            // No separate drag position is kept, so the tracking position is the current one.
            if (si->fMask & SIF_TRACKPOS) si->nTrackPos = s.pos;
            return TRUE;
        }
        case WM_LBUTTONDOWN: {
            RECT r;
            GetClientRect(hWnd, &r);
            const bool v = vertical(hWnd);
            const LONG length = v ? r.bottom : r.right;
            const LONG arrow =
                v ? std::min<LONG>(r.right, r.bottom / 2) : std::min<LONG>(r.bottom, r.right / 2);
            const LONG at = v ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam);
            // The click is placed along the bar's long axis and sorted into first arrow, second
            // arrow or track, using the same arrow length as the painter.
            if (at < arrow) {
                if (!(s.disabledArrows & ESB_DISABLE_LTUP)) sendScroll(hWnd, SB_LINEUP);
            } else if (at >= length - arrow) {
                if (!(s.disabledArrows & ESB_DISABLE_RTDN)) sendScroll(hWnd, SB_LINEDOWN);
            } else {
                const LONG track = length - 2 * arrow;
                const int span = std::max(1, limit(s) - s.min);
                // The point on the track that stands for the current position; clicks before it
                // page up, others page down. With arrows of 16, a track of 200 and position 50 of
                // 0 to 100 it lies at 116.
                const LONG thumb = arrow + track * (s.pos - s.min) / span;
                sendScroll(hWnd, at < thumb ? SB_PAGEUP : SB_PAGEDOWN);
            }
            return 0;
        }
        case WM_KEYDOWN:
            switch (wParam) {
                // The vertical and horizontal keys share their codes, since SB_LINELEFT and
                // SB_LINERIGHT have the same values as SB_LINEUP and SB_LINEDOWN.
                case VK_UP:
                case VK_LEFT:
                    sendScroll(hWnd, SB_LINEUP);
                    break;
                case VK_DOWN:
                case VK_RIGHT:
                    sendScroll(hWnd, SB_LINEDOWN);
                    break;
                case VK_PRIOR:
                    sendScroll(hWnd, SB_PAGEUP);
                    break;
                case VK_NEXT:
                    sendScroll(hWnd, SB_PAGEDOWN);
                    break;
                case VK_HOME:
                    sendScroll(hWnd, SB_TOP);
                    break;
                case VK_END:
                    sendScroll(hWnd, SB_BOTTOM);
                    break;
                default:
                    break;
            }
            return 0;
        case WM_GETDLGCODE:
            // Asks the dialog manager to leave the arrow keys to this control; otherwise it would
            // use them to move the focus and WM_KEYDOWN would not see them.
            return DLGC_WANTARROWS;
        case WM_PAINT:
            paintScroll(hWnd);
            return 0;
        default:
            return DefWindowProcW(hWnd, message, wParam, lParam);
    }
}

// Handles the tab control's messages. Changes made by message send no notifications; only a click
// or an arrow key goes through selectTab, which does.
LRESULT tabProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    TabState& s = extra<TabState>(hWnd);
    // The count before the message is handled; insertion and deletion below do not update it.
    const int n = static_cast<int>(s.tabs.size());
    const auto index = static_cast<INT_PTR>(wParam);
    switch (message) {
        case TCM_INSERTITEMW: {
            const auto* item = reinterpret_cast<const TCITEMW*>(lParam);
            if (!item || index < 0) return -1;
            // An index past the end appends, so callers can pass a large number to add a last tab.
            const int at = static_cast<int>(std::min<INT_PTR>(index, n));
            Tab tab;
            if ((item->mask & TCIF_TEXT) && item->pszText) tab.text = item->pszText;
            if (item->mask & TCIF_IMAGE) tab.image = item->iImage;
            if (item->mask & TCIF_PARAM) tab.param = item->lParam;
            s.tabs.insert(s.tabs.begin() + at, tab);
            // The first tab inserted becomes the current one. Otherwise the selection stays on the
            // same tab: with tab 1 current, inserting at 0 moves the index to 2.
            if (s.cur < 0)
                s.cur = 0;
            else if (s.cur >= at && n > 0)
                ++s.cur;
            return at;
        }
        case TCM_DELETEITEM:
            if (index < 0 || index >= n) return FALSE;
            s.tabs.erase(s.tabs.begin() + index);
            // Deleting the current tab selects the first one left, or none. Deleting an earlier
            // tab shifts the index down, so with 2 current, removing 0 leaves 1 on the same tab.
            if (s.cur == index)
                s.cur = s.tabs.empty() ? -1 : 0;
            else if (s.cur > index)
                --s.cur;
            return TRUE;
        case TCM_DELETEALLITEMS:
            s.tabs.clear();
            s.cur = -1;
            return TRUE;
        case TCM_GETITEMCOUNT:
            return n;
        case TCM_GETITEMW:
        case TCM_SETITEMW: {
            auto* item = reinterpret_cast<TCITEMW*>(lParam);
            if (!item || index < 0 || index >= n) return FALSE;
            Tab& tab = s.tabs[static_cast<std::size_t>(index)];
            if (message == TCM_GETITEMW) {
                // The text goes into the caller's buffer, whose size is cchTextMax; without a
                // buffer or size the text is skipped and the call still succeeds.
                if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0)
                    wc::copyToBuffer(item->pszText, static_cast<std::size_t>(item->cchTextMax),
                                     tab.text.c_str());
                if (item->mask & TCIF_IMAGE) item->iImage = tab.image;
                if (item->mask & TCIF_PARAM) item->lParam = tab.param;
                return TRUE;
            }
            if ((item->mask & TCIF_TEXT) && item->pszText) tab.text = item->pszText;
            if (item->mask & TCIF_IMAGE) tab.image = item->iImage;
            if (item->mask & TCIF_PARAM) tab.param = item->lParam;
            return TRUE;
        }
        case TCM_GETCURSEL:
            return s.cur;
        case TCM_SETCURSEL:
            if (index < 0 || index >= n) return -1;
            // Returns the previous selection; a bad index returns -1 and changes nothing.
            return std::exchange(s.cur, static_cast<int>(index));
        case TCM_GETITEMRECT:
            if (index < 0 || index >= n || !lParam) return FALSE;
            *reinterpret_cast<RECT*>(lParam) = tabRect(hWnd, static_cast<int>(index));
            return TRUE;
        case TCM_HITTEST: {
            auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
            if (!info) return -1;
            const int i = tabAt(hWnd, info->pt);
            info->flags = i < 0 ? 1u : 6u;  // TCHT_NOWHERE, TCHT_ONITEM
            return i;
        }
        case TCM_ADJUSTRECT: {
            auto* r = reinterpret_cast<RECT*>(lParam);
            if (!r) return 0;
            // The display area: below the tabs, inside the frame.
            const LONG d = wParam ? -1 : 1;
            // With wParam zero a window rectangle shrinks to its page area: 0, 0, 200, 100 becomes
            // 2, 23, 198, 98. With wParam nonzero the sign flips and the same amounts lead back.
            r->left += 2 * d;
            r->right -= 2 * d;
            r->top += (afx::kTabHeight + 2) * d;
            r->bottom -= 2 * d;
            return 0;
        }
        case WM_LBUTTONDOWN: {
            const int i = tabAt(hWnd, POINTFromLParam(lParam));
            if (i >= 0 && i != s.cur) selectTab(hWnd, i);
            return 0;
        }
        case WM_KEYDOWN:
            if ((wParam == VK_RIGHT || wParam == VK_LEFT) && n > 0) {
                // The arrows stop at the first and last tab instead of wrapping, and at an end
                // nothing is sent because the index does not change.
                const int i = std::clamp(s.cur + (wParam == VK_RIGHT ? 1 : -1), 0, n - 1);
                if (i != s.cur) selectTab(hWnd, i);
            }
            return 0;
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS;
        case WM_PAINT:
            paintTab(hWnd);
            return 0;
        default:
            return DefWindowProcW(hWnd, message, wParam, lParam);
    }
}

}  // namespace afx

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(L"msctls_progress32", L"", dwStyle, rect, pParentWnd, nID);
}
void CProgressCtrl::SetRange(short nLower, short nUpper) {
    SendMessage(PBM_SETRANGE, 0, MAKELONG(nLower, nUpper));
}
// Negative ends survive the trip through WPARAM, since the procedure casts the value back to int.
void CProgressCtrl::SetRange32(int nLower, int nUpper) {
    SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper);
}
void CProgressCtrl::GetRange(int& nLower, int& nUpper) const {
    PBRANGE range{0, 0};
    SendMessage(PBM_GETRANGE, 0, reinterpret_cast<LPARAM>(&range));
    nLower = range.iLow;
    nUpper = range.iHigh;
}
int CProgressCtrl::GetPos() const {
    return static_cast<int>(SendMessage(PBM_GETPOS));
}
int CProgressCtrl::SetPos(int nPos) {
    return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(nPos)));
}
int CProgressCtrl::OffsetPos(int nPos) {
    return static_cast<int>(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(nPos)));
}
int CProgressCtrl::SetStep(int nStep) {
    return static_cast<int>(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(nStep)));
}
int CProgressCtrl::StepIt() {
    return static_cast<int>(SendMessage(PBM_STEPIT));
}
COLORREF CProgressCtrl::SetBarColor(COLORREF clrBar) {
    return static_cast<COLORREF>(SendMessage(PBM_SETBARCOLOR, 0, static_cast<LPARAM>(clrBar)));
}

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(L"ScrollBar", L"", dwStyle, rect, pParentWnd, nID);
}
int CScrollBar::GetScrollPos() const {
    return static_cast<int>(SendMessage(SBM_GETPOS));
}
int CScrollBar::SetScrollPos(int nPos, BOOL bRedraw) {
    return static_cast<int>(SendMessage(SBM_SETPOS, static_cast<WPARAM>(nPos), bRedraw));
}
void CScrollBar::GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const {
    SendMessage(SBM_GETRANGE, reinterpret_cast<WPARAM>(lpMinPos),
                reinterpret_cast<LPARAM>(lpMaxPos));
}
void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL) {
    SendMessage(SBM_SETRANGE, static_cast<WPARAM>(nMinPos), nMaxPos);
}
// Overwrites the caller's fMask with nMask, so the argument alone decides which fields are filled
// in.
BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask) {
    if (!lpScrollInfo) return FALSE;
    lpScrollInfo->fMask = nMask;
    return static_cast<BOOL>(
        SendMessage(SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(lpScrollInfo)));
}
// Here the caller's own fMask chooses the fields to apply. The resulting position is not returned;
// GetScrollPos gives it after clamping.
BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw) {
    if (!lpScrollInfo) return FALSE;
    SendMessage(SBM_SETSCROLLINFO, static_cast<WPARAM>(bRedraw),
                reinterpret_cast<LPARAM>(lpScrollInfo));
    return TRUE;
}
BOOL CScrollBar::EnableScrollBar(UINT nArrowFlags) {
    return static_cast<BOOL>(SendMessage(SBM_ENABLE_ARROWS, nArrowFlags, 0));
}

namespace afx {
// Only looks the state up and does not create it, unlike extra, so a window without scroll bar
// state simply reports both arrows enabled.
UINT scrollBarDisabledArrows(HWND scrollBar) {
    auto* s = windowExtraAs<ScrollState>(scrollBar);
    return s ? s->disabledArrows : ESB_ENABLE_BOTH;
}
}  // namespace afx

// Repeats the rule of limit with values fetched by message: 0 to 100 with a page of 10 gives 91,
// and without a page the maximum itself.
int CScrollBar::GetScrollLimit() {
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
    GetScrollInfo(&si, SIF_RANGE | SIF_PAGE);
    return si.nPage ? std::max(si.nMin, si.nMax - static_cast<int>(si.nPage) + 1) : si.nMax;
}

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(L"SysTabControl32", L"", dwStyle, rect, pParentWnd, nID);
}
// The const_cast is sound because insertion only reads the text and copies it into the tab. A null
// text gives an empty label; the image stays -1 and the parameter 0.
LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<LPWSTR>(lpszItem);
    return InsertItem(nItem, &item);
}
LONG CTabCtrl::InsertItem(int nItem, TCITEM* pTabCtrlItem) {
    return static_cast<LONG>(SendMessage(TCM_INSERTITEMW, static_cast<WPARAM>(nItem),
                                         reinterpret_cast<LPARAM>(pTabCtrlItem)));
}
BOOL CTabCtrl::DeleteItem(int nItem) {
    return static_cast<BOOL>(SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(nItem)));
}
BOOL CTabCtrl::DeleteAllItems() {
    return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS));
}
int CTabCtrl::GetItemCount() const {
    return static_cast<int>(SendMessage(TCM_GETITEMCOUNT));
}
// The caller sets the mask first, and for the text also a buffer and its size. Returns FALSE for a
// null item or an index outside the list.
BOOL CTabCtrl::GetItem(int nItem, TCITEM* pTabCtrlItem) const {
    return static_cast<BOOL>(SendMessage(TCM_GETITEMW, static_cast<WPARAM>(nItem),
                                         reinterpret_cast<LPARAM>(pTabCtrlItem)));
}
BOOL CTabCtrl::SetItem(int nItem, TCITEM* pTabCtrlItem) {
    return static_cast<BOOL>(SendMessage(TCM_SETITEMW, static_cast<WPARAM>(nItem),
                                         reinterpret_cast<LPARAM>(pTabCtrlItem)));
}
int CTabCtrl::GetCurSel() const {
    return static_cast<int>(SendMessage(TCM_GETCURSEL));
}
int CTabCtrl::SetCurSel(int nItem) {
    return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(nItem)));
}
BOOL CTabCtrl::GetItemRect(int nItem, LPRECT lpRect) const {
    return static_cast<BOOL>(
        SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(lpRect)));
}
int CTabCtrl::HitTest(TCHITTESTINFO* pHitTestInfo) const {
    return static_cast<int>(SendMessage(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(pHitTestInfo)));
}
// Converts the caller's rectangle in place; it depends only on the fixed tab height, not on the
// control's size or its tabs.
void CTabCtrl::AdjustRect(BOOL bLarger, LPRECT lpRect) {
    SendMessage(TCM_ADJUSTRECT, static_cast<WPARAM>(bLarger), reinterpret_cast<LPARAM>(lpRect));
}
