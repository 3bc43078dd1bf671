/*
 * Implements the "tooltips_class32" window class and the CToolTipCtrl wrapper, whose methods pack
 * their arguments into TTM_ messages. Each tip window owns a TipState with a table of tools. A
 * relayed mouse move finds the tool under the pointer and starts a timer; when it fires, show
 * fetches the text, sizes the window and sends TTN_SHOW, and hide undoes this with TTN_POP.
 * Notifications are sent synchronously to the tool's window, whose handler may call back into the
 * tip, so several functions copy the tool and fetch the state again around them.
 */
#include "afx/ctooltipctrl.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "afx/afxresource.h"
#include "afx/cdc.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

namespace {

// The pair of hwnd and id identifies a tool. The rectangle is in client coordinates of hwnd and is
// ignored for TTF_IDISHWND tools, whose id is itself a window handle.
struct Tool {
    UINT flags = 0;
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    RECT rect{0, 0, 0, 0};
    std::wstring text;
    bool callback = false;
    LPARAM lParam = 0;
};

constexpr UINT_PTR kShowTimer = 1;

// Both hover and shown are indexes into tools, with -1 for none, so removing a tool has to adjust
// them. A maxWidth of zero or less means no limit.
struct TipState : afx::WindowExtra {
    std::vector<Tool> tools;
    bool active = true;
    int hover = -1;  // the tool under the relayed mouse
    int shown = -1;  // the tool whose tip shows
    std::wstring text;
    UINT delay = afx::kToolTipInitialDelay;
    int maxWidth = -1;
    POINT track{0, 0};
};

// Attaches the state on first use. A reference from here lasts only as long as the window keeps
// that state.
TipState& state(HWND h) {
    if (auto* s = afx::windowExtraAs<TipState>(h)) return *s;
    afx::setWindowExtra(h, std::make_unique<TipState>());
    return *afx::windowExtraAs<TipState>(h);
}

int findTool(const TipState& s, HWND hwnd, UINT_PTR id) {
    for (std::size_t i = 0; i < s.tools.size(); ++i)
        if (s.tools[i].hwnd == hwnd && s.tools[i].id == id) return static_cast<int>(i);
    return -1;
}

int findTool(const TipState& s, const TOOLINFOW* ti) {
    return ti ? findTool(s, ti->hwnd, ti->uId) : -1;
}

// The tool's window hears its notification with the tool's id.
LRESULT notifyTool(HWND tip, const Tool& tool, UINT code, NMTTDISPINFOW& info) {
    // The send returns after the handler has run, so info carries the handler's answer back to the
    // caller.
    if (!IsWindow(tool.hwnd)) return 0;
    info.hdr.hwndFrom = tip;
    info.hdr.idFrom = tool.id;
    info.hdr.code = code;
    info.uFlags = tool.flags;
    info.lParam = tool.lParam;
    return SendMessageW(tool.hwnd, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&info));
}

// Plain tools use their stored text; callback tools ask their window each time. The handler may
// answer with a pointer, a string resource id or by filling szText, and they are tried in that
// order.
std::wstring textOf(HWND tip, const Tool& tool) {
    if (!tool.callback) return tool.text;
    NMTTDISPINFOW info{};
    notifyTool(tip, tool, TTN_NEEDTEXTW, info);
    if (info.lpszText && info.lpszText != LPSTR_TEXTCALLBACKW) {
        if (IS_INTRESOURCE(info.lpszText)) {
            CString s;
            s.LoadString(static_cast<UINT>(reinterpret_cast<UINT_PTR>(info.lpszText)));
            return std::wstring(s.GetString());
        }
        return info.lpszText;
    }
    // Ends the 80-character buffer even if the handler filled it completely.
    info.szText[79] = 0;
    return info.szText;
}

void hide(HWND tip) {
    TipState& s = state(tip);
    // Done before the check for a shown tip, so hide also cancels a tip that is still waiting for
    // its delay.
    KillTimer(tip, kShowTimer);
    if (s.shown < 0) return;
    // A copy, because the TTN_POP handler may change the tool table. Clearing shown before the
    // notification makes a nested hide return early.
    const Tool tool = s.tools[static_cast<std::size_t>(s.shown)];
    s.shown = -1;
    s.text.clear();
    ShowWindow(tip, SW_HIDE);
    NMTTDISPINFOW info{};
    notifyTool(tip, tool, TTN_POP, info);
}

void show(HWND tip, int index, POINT at) {
    TipState& s = state(tip);
    if (index < 0 || index >= static_cast<int>(s.tools.size())) return;
    // Copied since textOf may run a TTN_NEEDTEXTW handler that changes the table or destroys the
    // tip; the window is checked and its state fetched again afterwards.
    const Tool tool = s.tools[static_cast<std::size_t>(index)];
    std::wstring text = textOf(tip, tool);
    if (!IsWindow(tip)) return;
    TipState& t = state(tip);
    if (text.empty()) return;  // nothing to show
    t.shown = index;
    t.text = text;
    // The 8 extra pixels are the 4-pixel margins on each side in paint. A text 100 pixels wide
    // gives 108; with a maxWidth of 60 the window is 60 wide and paint ends the text with an
    // ellipsis.
    int width = afx::textWidth(afx::defaultFont(), text) + 8;
    if (t.maxWidth > 0) width = std::min(width, t.maxWidth);
    SetWindowPos(tip, nullptr, at.x, at.y, width, wc::kDialogBaseUnitY + 6,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    NMTTDISPINFOW info{};
    notifyTool(tip, tool, TTN_SHOW, info);
}

bool over(const Tool& tool, HWND hwnd, POINT client) {
    if (tool.flags & TTF_IDISHWND) return reinterpret_cast<HWND>(tool.id) == hwnd;
    if (tool.hwnd != hwnd) return false;
    const RECT& r = tool.rect;
    // The right and bottom edges are outside: left 10 and right 20 cover 10 to 19, so adjoining
    // tools do not overlap.
    return client.x >= r.left && client.x < r.right && client.y >= r.top && client.y < r.bottom;
}

void relay(HWND tip, const MSG& msg) {
    TipState& s = state(tip);
    if (!s.active) return;
    if (msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN ||
        msg.message == WM_MOUSEWHEEL) {
        hide(tip);
        // Forgetting the hovered tool makes the next move over it count as a new entry, which
        // starts the delay again.
        s.hover = -1;
        return;
    }
    if (msg.message != WM_MOUSEMOVE) return;
    const POINT client = POINTFromLParam(msg.lParam);
    int found = -1;
    // The loop does not stop at the first hit, so the tool added last wins where tools overlap.
    // Tracked tools are skipped; they are shown through TTM_TRACKACTIVATE.
    for (std::size_t i = 0; i < s.tools.size(); ++i)
        if (!(s.tools[i].flags & TTF_TRACK) && over(s.tools[i], msg.hwnd, client))
            found = static_cast<int>(i);
    // Moving about inside one tool neither restarts the delay nor hides its tip.
    if (found == s.hover) return;
    hide(tip);
    // The state is fetched again because hide may have run a TTN_POP handler.
    state(tip).hover = found;
    if (found >= 0) SetTimer(tip, kShowTimer, s.delay, nullptr);
}

void paint(HWND tip) {
    CPaintDC dc(tip);
    RECT r;
    GetClientRect(tip, &r);
    dc.FillSolidRect(&r, GetSysColor(COLOR_INFOBK));
    CBrush frame(GetSysColor(COLOR_INFOTEXT));
    dc.FrameRect(&r, &frame);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_INFOTEXT));
    RECT text{r.left + 4, r.top, r.right - 4, r.bottom};
    dc.DrawText(state(tip).text.c_str(), -1, &text,
                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

struct Registration {
    Registration() { AfxRegisterWindowClass(L"tooltips_class32", &afx::toolTipProc, 0); }
};
// Registers the window class during static initialisation; the name must stay the one
// CToolTipCtrl::Create uses.
const Registration gRegistration;

}  // namespace

namespace afx {

std::wstring toolTipShownText(HWND tooltip) {
    // Reads the state directly instead of through state(), so a mere query does not attach one; a
    // window without it gives an empty text.
    auto* s = windowExtraAs<TipState>(tooltip);
    return s && s->shown >= 0 ? s->text : std::wstring();
}

LRESULT toolTipProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    TipState& s = state(hWnd);
    // Meaningful just for the messages that carry a TOOLINFOW; the others read lParam in their own
    // way.
    const auto* ti = reinterpret_cast<const TOOLINFOW*>(lParam);
    switch (message) {
        case TTM_ADDTOOLW: {
            // Refuses a null description, a dead window and a pair of hwnd and id that is already
            // in the table.
            if (!ti || !IsWindow(ti->hwnd) || findTool(s, ti) >= 0) return FALSE;
            Tool tool;
            tool.flags = ti->uFlags;
            tool.hwnd = ti->hwnd;
            tool.id = ti->uId;
            tool.rect = ti->rect;
            tool.lParam = ti->lParam;
            // The callback marker is not a real pointer, so it must be recognised before the last
            // branch copies text. Resource strings are loaded now, and the tool keeps its own copy
            // in either case.
            if (ti->lpszText == LPSTR_TEXTCALLBACKW)
                tool.callback = true;
            else if (ti->lpszText && IS_INTRESOURCE(ti->lpszText)) {
                CString text;
                text.LoadString(static_cast<UINT>(reinterpret_cast<UINT_PTR>(ti->lpszText)));
                tool.text = text.GetString();
            } else if (ti->lpszText)
                tool.text = ti->lpszText;
            s.tools.push_back(std::move(tool));
            return TRUE;
        }
        case TTM_DELTOOLW: {
            const int i = findTool(s, ti);
            if (i < 0) return 0;
            // Must come before the erase, because hide uses shown to look up the tool it notifies.
            if (s.shown == i) hide(hWnd);
            TipState& t = state(hWnd);
            t.tools.erase(t.tools.begin() + i);
            // Later tools move down one place: with hover at 3, deleting tool 1 makes it 2. If the
            // hovered tool itself goes, a timer still running finds -1 and shows nothing.
            if (t.hover == i)
                t.hover = -1;
            else if (t.hover > i)
                --t.hover;
            if (t.shown > i) --t.shown;
            return 0;
        }
        // Replaces just the rectangle; the hovered tool is worked out again on the next relayed
        // mouse move.
        case TTM_NEWTOOLRECTW: {
            const int i = findTool(s, ti);
            if (i >= 0) s.tools[static_cast<std::size_t>(i)].rect = ti->rect;
            return 0;
        }
        case TTM_UPDATETIPTEXTW: {
            const int i = findTool(s, ti);
            if (i < 0) return 0;
            Tool& tool = s.tools[static_cast<std::size_t>(i)];
            tool.callback = ti->lpszText == LPSTR_TEXTCALLBACKW;
            tool.text = tool.callback || !ti->lpszText ? L"" : ti->lpszText;
            if (s.shown == i) s.text = textOf(hWnd, tool);
            return 0;
        }
        // Gives the stored text without asking the tool's window, so a callback tool yields an
        // empty text.
        case TTM_GETTEXTW: {
            auto* out = reinterpret_cast<TOOLINFOW*>(lParam);
            const int i = findTool(s, out);
            if (i < 0 || !out->lpszText) return 0;
            // The caller's buffer holds wParam characters (80 when not told).
            wc::copyToBuffer(out->lpszText, wParam ? wParam : 80,
                             s.tools[static_cast<std::size_t>(i)].text.c_str());
            return 0;
        }
        case TTM_GETTOOLCOUNT:
            return static_cast<LRESULT>(s.tools.size());
        case TTM_ACTIVATE:
            s.active = wParam != 0;
            // Also stops a pending delay, so no tip appears after deactivation.
            if (!s.active) hide(hWnd);
            return 0;
        case TTM_SETDELAYTIME:
            // Other TTDT_ values are accepted and ignored; a negative time restores the default
            // delay.
            if (wParam == TTDT_INITIAL || wParam == TTDT_AUTOMATIC)
                s.delay = static_cast<UINT>(
                    static_cast<INT_PTR>(lParam) < 0 ? afx::kToolTipInitialDelay : lParam);
            return 0;
        case TTM_SETMAXTIPWIDTH:
            return std::exchange(s.maxWidth, static_cast<int>(lParam));
        case TTM_RELAYEVENT:
            if (const auto* msg = reinterpret_cast<const MSG*>(lParam)) relay(hWnd, *msg);
            return 0;
        case TTM_POP:
            hide(hWnd);
            return 0;
        // Shows the hovered tool's tip at once instead of waiting, so the pending timer is stopped
        // first. With the pointer at (100, 50) the tip opens at (100, 70).
        case TTM_POPUP:
            if (s.hover >= 0) {
                KillTimer(hWnd, kShowTimer);
                POINT at;
                GetCursorPos(&at);
                show(hWnd, s.hover, {at.x, at.y + 20});
            }
            return 0;
        case TTM_TRACKPOSITION:
            // Kept even when nothing shows, as the next TTM_TRACKACTIVATE opens the tip here. The
            // macros sign-extend, so negative screen coordinates survive.
            s.track = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            if (s.shown >= 0 && (s.tools[static_cast<std::size_t>(s.shown)].flags & TTF_TRACK))
                SetWindowPos(hWnd, nullptr, s.track.x, s.track.y, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        case TTM_TRACKACTIVATE: {
            const int i = findTool(s, ti);
            if (i < 0 || !(s.tools[static_cast<std::size_t>(i)].flags & TTF_TRACK)) return 0;
            if (wParam) {
                // Closing the old tip first lets its tool hear TTN_POP before the new one hears
                // TTN_SHOW.
                hide(hWnd);
                show(hWnd, i, state(hWnd).track);
            } else if (s.shown == i) {
                hide(hWnd);
            }
            return 0;
        }
        case WM_TIMER:
            if (wParam == kShowTimer) {
                // Window timers repeat, so it is stopped to fire once per hover.
                KillTimer(hWnd, kShowTimer);
                POINT at;
                GetCursorPos(&at);
                if (s.hover >= 0) show(hWnd, s.hover, {at.x, at.y + 20});
                return 0;
            }
            break;
        case WM_PAINT:
            paint(hWnd);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(hWnd, message, wParam, lParam);
}

}  // namespace afx

// The window starts with no size, as show sets it for each text. The parent becomes the owner
// after creation, and a null parent leaves the tip without one.
BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) {
    if (!CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"tooltips_class32", L"", WS_POPUP | dwStyle, 0,
                  0, 0, 0, nullptr, nullptr))
        return FALSE;
    if (pParentWnd) afx::setWindowOwner(m_hWnd, pParentWnd->m_hWnd);
    return TRUE;
}
// With a rectangle the tool is part of pWnd, named by nIDTool. Without one nIDTool is ignored and
// the whole window becomes the tool. Fails for a null pWnd or a tool already added.
BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
    if (!pWnd) return FALSE;
    TOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = pWnd->m_hWnd;
    ti.lpszText = const_cast<LPWSTR>(lpszText);
    if (lpRectTool) {
        ti.rect = *lpRectTool;
        ti.uId = nIDTool;
    } else {
        // A whole window is a tool named by its handle, heard by its parent.
        ti.uFlags = TTF_IDISHWND;
        ti.uId = reinterpret_cast<UINT_PTR>(pWnd->m_hWnd);
        const HWND parent = ::GetParent(pWnd->m_hWnd);
        ti.hwnd = parent ? parent : pWnd->m_hWnd;
    }
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
}
// Passes the string id in the pointer argument; TTM_ADDTOOLW loads the string when the tool is
// added.
BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
    return AddTool(pWnd, MAKEINTRESOURCEW(nIDText), lpRectTool, nIDTool);
}
namespace {
// Rebuilds the key that AddTool used, so the two must change together. An id of 0 stands for the
// whole window, so rectangle tools need a nonzero id to be found again. A null pWnd gives a key
// that matches no tool.
TOOLINFOW toolOf(CWnd* pWnd, UINT_PTR nIDTool) {
    TOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    if (!pWnd) return ti;
    ti.hwnd = pWnd->m_hWnd;
    ti.uId = nIDTool;
    if (nIDTool == 0) {
        const HWND parent = ::GetParent(pWnd->m_hWnd);
        ti.hwnd = parent ? parent : pWnd->m_hWnd;
        ti.uId = reinterpret_cast<UINT_PTR>(pWnd->m_hWnd);
    }
    return ti;
}
}  // namespace
void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool) {
    TOOLINFOW ti = toolOf(pWnd, nIDTool);
    SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}
int CToolTipCtrl::GetToolCount() const {
    return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT));
}
void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool) {
    TOOLINFOW ti = toolOf(pWnd, nIDTool);
    ti.lpszText = const_cast<LPWSTR>(lpszText);
    SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
}
// A null rectangle is sent as all zeros, which contains no point, so a rectangle tool stops
// reacting to the mouse.
void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect) {
    TOOLINFOW ti = toolOf(pWnd, nIDTool);
    if (lpRect) ti.rect = *lpRect;
    SendMessage(TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&ti));
}
void CToolTipCtrl::Activate(BOOL bActivate) {
    SendMessage(TTM_ACTIVATE, static_cast<WPARAM>(bActivate));
}
// The application has to pass its mouse messages in here, with their original window and client
// coordinates; relay is where hovering is detected.
void CToolTipCtrl::RelayEvent(LPMSG lpMsg) {
    SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(lpMsg));
}
void CToolTipCtrl::SetDelayTime(UINT nDelay) {
    SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, static_cast<LPARAM>(nDelay));
}
// Despite its name, dwDuration selects which delay to set (a TTDT_ value); iTime is the time in
// milliseconds.
void CToolTipCtrl::SetDelayTime(DWORD dwDuration, int iTime) {
    SendMessage(TTM_SETDELAYTIME, dwDuration, iTime);
}
// Returns the previous limit, which is -1 if none was set.
int CToolTipCtrl::SetMaxTipWidth(int iWidth) {
    return static_cast<int>(SendMessage(TTM_SETMAXTIPWIDTH, 0, iWidth));
}
void CToolTipCtrl::Pop() {
    SendMessage(TTM_POP);
}
void CToolTipCtrl::Popup() {
    SendMessage(TTM_POPUP);
}
// The tool must have been added with TTF_TRACK, otherwise the message does nothing.
void CToolTipCtrl::TrackActivate(TOOLINFO* pToolInfo, BOOL bActivate) {
    SendMessage(TTM_TRACKACTIVATE, static_cast<WPARAM>(bActivate),
                reinterpret_cast<LPARAM>(pToolInfo));
}
// Each coordinate travels as 16 bits: -5 is sent as 0xFFFB and read back as -5.
void CToolTipCtrl::TrackPosition(int xPos, int yPos) {
    SendMessage(TTM_TRACKPOSITION, 0, MAKELONG(xPos, yPos));
}
