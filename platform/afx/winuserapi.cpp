/*
 * Keeps a window system in memory: windows, their order, the message queue, timers, focus, capture
 * and key state sit in one WindowSystem reached through ws(). Input enters by the inject functions
 * and PostMessageW, waits in the queue, and goes through PeekMessageW and DispatchMessageW to
 * SendMessageW, which calls the attached CWnd or the class procedure. A handler may destroy
 * windows, so handles are often looked up again after a message. DestroyWindow removes a window
 * from the tables at once but leaves finish() to the last running handler. There is no locking, so
 * calls belong on one thread.
 */
#include "afx/winuserapi.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <deque>
#include <map>
#include <unordered_map>

#include "afx/afxmessagebox.h"
#include "afx/cdc.h"
#include "afx/cwnd.h"
#include "wincore/clock.h"
#include "wincore/winerror.h"

namespace {

// Held by shared_ptr, so a running handler can keep the record after DestroyWindow has taken it
// out of the table.
struct Record {
    HWND handle = nullptr;
    std::wstring className;
    UINT classStyle = 0;
    // Copied from the class at creation; registering the class again does not change windows that
    // exist.
    WNDPROC proc = nullptr;
    HCURSOR classCursor = nullptr;
    std::wstring text;
    DWORD style = 0;
    DWORD exStyle = 0;
    UINT id = 0;
    RECT rect{0, 0, 0, 0};  // in the parent's client coordinates; screen for top-level
    // The non-client insets as the window's last WM_NCCALCSIZE left them.
    RECT nonClient{0, 0, 0, 0};
    // Set for child windows. The parent's children list must name the window too, so both are
    // changed together.
    HWND parent = nullptr;
    // For a top-level window, the window it is destroyed with. notificationTarget prefers it to
    // the parent.
    HWND owner = nullptr;
    std::vector<HWND> children;  // creation order is the tab order
    // The object that gets the window's messages in place of proc; null while none is attached.
    CWnd* wnd = nullptr;
    HFONT font = nullptr;
    HICON icons[2] = {nullptr, nullptr};
    LONG_PTR userData = 0;
    std::unique_ptr<afx::WindowExtra> extra;
    // The number of SendMessageW calls now running for this window. The release waits until it is
    // back at 0.
    int depth = 0;
    // Set at the start of DestroyWindow, so a second call from a handler returns at once.
    bool destroying = false;
    // The window has left the tables but finish() has still to run.
    bool finalPending = false;
};

struct ClassInfo {
    WNDPROC proc;
    UINT style;
    HCURSOR cursor;
};

struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT elapse;
    TIMERPROC proc;
    // The tick, on the scale of GetTickCount64, from which the timer may fire.
    std::uint64_t due;
};

struct LastClick {
    UINT message = 0;
    HWND hwnd = nullptr;
    std::uint64_t time = 0;
    POINT pt{0, 0};
};

struct WindowSystem {
    std::unordered_map<UINT_PTR, std::shared_ptr<Record>> windows;
    std::vector<HWND> topLevel;  // first is on top
    UINT_PTR nextHandle = 0x10000;
    std::map<std::wstring, ClassInfo> classes;
    std::deque<MSG> queue;
    std::vector<Timer> timers;
    UINT_PTR nextTimerId = 0x7000;
    HWND focus = nullptr;
    HWND capture = nullptr;
    // The object for the next window to be made; CreateWindowExW takes it and clears it.
    CWnd* creating = nullptr;
    afx::PreTranslateHook hook = nullptr;
    // The key state as the messages retrieved so far left it (GetKeyState),
    // and as the input injected so far left it (GetAsyncKeyState).
    BYTE keys[256] = {};
    BYTE asyncKeys[256] = {};
    POINT cursorPos{0, 0};
    HCURSOR cursor = nullptr;
    // The cursors set so far, one entry for each change, until clearCursorsShown or a reset
    // empties the list.
    std::vector<HCURSOR> cursors;
    LastClick lastClick;
    std::deque<std::function<void()>> idleActions;
    // Destroyed windows whose handler is still running.
    std::vector<std::shared_ptr<Record>> pendingFinal;
};

WindowSystem& ws() {
    static WindowSystem* s = new WindowSystem;  // outlives every static window
    return *s;
}

// Class names are stored and searched in lower case, which makes them match in whatever case the
// caller writes them. A null name becomes an empty one.
std::wstring lower(LPCWSTR name) {
    std::wstring out = name ? name : L"";
    for (wchar_t& ch : out) ch = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(ch)));
    return out;
}

// Null for a null, unknown or destroyed handle, which makes this the test for a live window. The
// pointer must not be used after a message was sent unless the handle is checked again or a
// shared_ptr holds the record.
Record* rec(HWND h) {
    if (!h) return nullptr;
    auto& windows = ws().windows;
    const auto it = windows.find(reinterpret_cast<UINT_PTR>(h));
    return it == windows.end() ? nullptr : it->second.get();
}

// For callers that send messages and need the record afterwards even if the window is destroyed
// meanwhile.
std::shared_ptr<Record> recShared(HWND h) {
    if (!h) return nullptr;
    auto& windows = ws().windows;
    const auto it = windows.find(reinterpret_cast<UINT_PTR>(h));
    return it == windows.end() ? nullptr : it->second;
}

// Both the style bit and a parent are needed. A window whose WS_CHILD bit was cleared through
// SetWindowLongPtrW counts as top-level here, though its parent field is still set.
bool isChildStyle(const Record& r) {
    return (r.style & WS_CHILD) != 0 && r.parent != nullptr;
}

// The standard non-client insets of a style: frame, client edge and caption
// (WM_NCCALCSIZE's default).
RECT insets(const Record& r) {
    // The first matching frame wins: thick, then dialog, then thin. A client edge is added to
    // whichever was chosen.
    int frame = 0;
    if (r.style & WS_THICKFRAME)
        frame = GetSystemMetrics(SM_CXSIZEFRAME);
    else if ((r.style & WS_DLGFRAME) || (r.exStyle & WS_EX_DLGMODALFRAME))
        frame = GetSystemMetrics(SM_CXFIXEDFRAME);
    else if (r.style & WS_BORDER)
        frame = GetSystemMetrics(SM_CXBORDER);
    if (r.exStyle & WS_EX_CLIENTEDGE) frame += GetSystemMetrics(SM_CXEDGE);
    // WS_CAPTION consists of two bits, so both must be set; one alone means only a border or
    // dialog frame. The caption height goes to the top inset.
    const int caption = (r.style & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics(SM_CYCAPTION) : 0;
    return {frame, frame + caption, frame, frame};
}

// The screen position of the window's top-left corner.
POINT windowOrigin(const Record& r);
// This and windowOrigin call each other up the parent chain, because a child's rectangle is
// relative to its parent's client area. For a top-level window at (100, 50) with insets of 3 on
// the left and 22 at the top, a child at (10, 10) starts at (113, 82) on the screen.
POINT clientOrigin(const Record& r) {
    POINT o = windowOrigin(r);
    return {o.x + r.nonClient.left, o.y + r.nonClient.top};
}
POINT windowOrigin(const Record& r) {
    if (isChildStyle(r)) {
        if (const Record* p = rec(r.parent)) {
            const POINT po = clientOrigin(*p);
            return {po.x + r.rect.left, po.y + r.rect.top};
        }
    }
    return {r.rect.left, r.rect.top};
}

// Asks the window for its client area within its rectangle and keeps the
// insets it answers. At creation the window gets the bare rectangle; later
// the new and old rectangles and the old client area.
void calcClientArea(HWND h, const RECT& oldRect, UINT swpFlags, bool creating) {
    Record* r = rec(h);
    if (!r) return;
    // The rectangle is copied, so the insets computed at the end refer to the one the window was
    // asked about even if a handler moves the window.
    const RECT window = r->rect;
    RECT client = window;
    if (creating) {
        SendMessageW(h, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
    } else {
        const RECT in = r->nonClient;
        WINDOWPOS pos{h,
                      nullptr,
                      window.left,
                      window.top,
                      window.right - window.left,
                      window.bottom - window.top,
                      swpFlags};
        // The order is new window, old window, old client. Only the first rectangle is read back,
        // as the new client area.
        NCCALCSIZE_PARAMS params{{window,
                                  oldRect,
                                  {oldRect.left + in.left, oldRect.top + in.top,
                                   oldRect.right - in.right, oldRect.bottom - in.bottom}},
                                 &pos};
        SendMessageW(h, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
        client = params.rgrc[0];
    }
    // The handler may have destroyed the window, and then there is nothing to store the insets in.
    if ((r = rec(h)) == nullptr) return;
    // A window of (0, 0, 200, 100) that answers a client area of (3, 22, 197, 97) gets the insets
    // 3, 22, 3 and 3.
    r->nonClient = {client.left - window.left, client.top - window.top, window.right - client.right,
                    window.bottom - client.bottom};
}

// The window and its parents up to the top-level one must have WS_VISIBLE. Owners are not asked,
// and a null record counts as hidden.
bool visibleChain(const Record* r) {
    while (r) {
        if (!(r->style & WS_VISIBLE)) return false;
        if (!isChildStyle(*r)) return true;
        r = rec(r->parent);
    }
    return false;
}

// Strict: a window is not its own descendant. The climb stops at the first window that is no
// child, so owned windows do not count.
bool isDescendant(HWND ancestor, HWND h) {
    const Record* r = rec(h);
    while (r && isChildStyle(*r)) {
        if (r->parent == ancestor) return true;
        r = rec(r->parent);
    }
    return false;
}

// The caller must hold its own shared_ptr: the erase below drops the one in the pending list, and
// the record is used after it.
void finish(const std::shared_ptr<Record>& r) {
    r->finalPending = false;
    auto& pending = ws().pendingFinal;
    pending.erase(std::remove(pending.begin(), pending.end(), r), pending.end());
    CWnd* w = r->wnd;
    // Cleared before the release call, so code running in it no longer finds the object on this
    // record.
    r->wnd = nullptr;
    if (w) AfxWindowFinalRelease(w);
    AfxWindowGone(r->handle);
    r->extra.reset();
}

std::uint64_t now() {
    return GetTickCount64();
}

UINT mouseKeyFlags() {
    // The asynchronous state is used because the flags describe the buttons and keys at the moment
    // of the input, not as far as the program has read its messages.
    const WindowSystem& s = ws();
    UINT flags = 0;
    if (s.asyncKeys[VK_LBUTTON] & 0x80) flags |= MK_LBUTTON;
    if (s.asyncKeys[VK_RBUTTON] & 0x80) flags |= MK_RBUTTON;
    if (s.asyncKeys[VK_MBUTTON] & 0x80) flags |= MK_MBUTTON;
    if (s.asyncKeys[VK_SHIFT] & 0x80) flags |= MK_SHIFT;
    if (s.asyncKeys[VK_CONTROL] & 0x80) flags |= MK_CONTROL;
    return flags;
}

// Bit 0x80 means down and bit 1 is the toggle, which flips on a fresh press and not on a repeat.
// From 0x00 a press gives 0x81, a repeat leaves it, the release gives 0x01, and the next press
// 0x80.
void pressState(BYTE* keys, UINT vk, bool down) {
    if (down)
        keys[vk] = static_cast<BYTE>((keys[vk] & 0x80) ? keys[vk] : ((keys[vk] ^ 1) | 0x80));
    else
        keys[vk] = static_cast<BYTE>(keys[vk] & 1);
}

// A retrieved input message brings the synchronous key state up to it.
void followInput(const MSG& m) {
    BYTE* keys = ws().keys;
    switch (m.message) {
        case WM_KEYDOWN:
        case WM_KEYUP:
            // The array has 256 entries, and a posted message may carry a larger value.
            if (m.wParam < 256)
                pressState(keys, static_cast<UINT>(m.wParam), m.message == WM_KEYDOWN);
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_LBUTTONUP:
            pressState(keys, VK_LBUTTON, m.message != WM_LBUTTONUP);
            break;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_RBUTTONUP:
            pressState(keys, VK_RBUTTON, m.message != WM_RBUTTONUP);
            break;
        default:
            break;
    }
}

void postRaw(HWND h, UINT msg, WPARAM wp, LPARAM lp, bool front = false) {
    WindowSystem& s = ws();
    // The message is stamped with the time and cursor position of its posting, not of its
    // retrieval.
    MSG m{h, msg, wp, lp, static_cast<DWORD>(now()), s.cursorPos};
    if (front)
        s.queue.push_front(m);
    else
        s.queue.push_back(m);
}

struct DefaultClasses {
    DefaultClasses() {
        AfxRegisterWindowClass(L"AfxWnd", &DefWindowProcW, CS_DBLCLKS);
        AfxRegisterWindowClass(L"AfxFrameOrView", &DefWindowProcW,
                               CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
    }
};
// Runs the constructor during static initialisation, so both classes are known without a call from
// the program.
const DefaultClasses gDefaultClasses;

}  // namespace

BOOL AfxRegisterWindowClass(LPCWSTR lpszClassName, WNDPROC proc, UINT classStyle, HCURSOR cursor) {
    if (!lpszClassName || !*lpszClassName || !proc) return FALSE;
    // Registering a name again replaces its entry; only windows created later follow the new one.
    ws().classes[lower(lpszClassName)] = ClassInfo{proc, classStyle, cursor};
    return TRUE;
}

LPCWSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
    // The name stays valid for the process: the class library keeps it.
    static std::map<std::wstring, std::wstring>* names = new std::map<std::wstring, std::wstring>;
    // The name is made from the four arguments, so equal arguments give one name and one
    // registration. The brush and icon are part of the name only and are not passed on to the
    // class.
    wchar_t buffer[96];
    std::swprintf(buffer, 96, L"Afx:%x:%lx:%lx:%lx", nClassStyle,
                  static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(hCursor)),
                  static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(hbrBackground)),
                  static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(hIcon)));
    auto [it, added] = names->emplace(buffer, buffer);
    if (added) AfxRegisterWindowClass(it->second.c_str(), &DefWindowProcW, nClassStyle, hCursor);
    // A std::map does not move its entries when others are added, so pointers handed out earlier
    // stay valid.
    return it->second.c_str();
}

HWND CreateWindowExW(DWORD dwExStyle, LPCWSTR lpClassName, LPCWSTR lpWindowName, DWORD dwStyle,
                     int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenu,
                     HINSTANCE hInstance, LPVOID lpParam) {
    WindowSystem& s = ws();
    CWnd* creating = s.creating;
    // Cleared before a check can fail or a message can be sent. Otherwise the next window created,
    // perhaps inside a handler of this one, would take the object.
    s.creating = nullptr;
    // A null or empty class name fails here too, since no class can be registered under an empty
    // name.
    const auto cls = s.classes.find(lower(lpClassName));
    if (cls == s.classes.end()) {
        wc::setLastError(1407);  // ERROR_CANNOT_FIND_WND_CLASS
        return nullptr;
    }
    if (hWndParent && !rec(hWndParent)) {
        wc::setLastError(1400);  // ERROR_INVALID_WINDOW_HANDLE
        return nullptr;
    }
    if ((dwStyle & WS_CHILD) && !hWndParent) {
        wc::setLastError(1406);  // ERROR_TLW_WITH_WSCHILD
        return nullptr;
    }
    auto r = std::make_shared<Record>();
    const UINT_PTR value = s.nextHandle;
    s.nextHandle += 4;
    r->handle = reinterpret_cast<HWND>(value);
    r->className = lpClassName;
    r->classStyle = cls->second.style;
    r->proc = cls->second.proc;
    r->classCursor = cls->second.cursor;
    r->text = lpWindowName ? lpWindowName : L"";
    r->style = dwStyle;
    r->exStyle = dwExStyle;
    // A default x makes y 0 as well, and a default width does the same to the height.
    if (x == CW_USEDEFAULT) x = y = 0;
    if (nWidth == CW_USEDEFAULT) nWidth = nHeight = 0;
    // A negative width or height counts as 0.
    r->rect = {x, y, x + std::max(nWidth, 0), y + std::max(nHeight, 0)};
    // The style's standard insets serve until the window is asked below, so coordinates already
    // work inside its first handlers.
    r->nonClient = insets(*r);
    if (dwStyle & WS_CHILD) {
        r->parent = hWndParent;
        // For a child window the menu argument carries the control id.
        r->id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(hMenu));
    } else {
        // A top-level window's "parent" is its owner.
        r->owner = hWndParent;
    }
    const HWND h = r->handle;
    // The window must be in the table before its first message, because SendMessageW finds it by
    // handle.
    s.windows.emplace(value, r);
    // A new child goes to the end of its siblings, last in the tab order; a new top-level window
    // goes to the front, on top of the others.
    if (r->parent)
        rec(r->parent)->children.push_back(h);
    else
        s.topLevel.insert(s.topLevel.begin(), h);
    if (creating) {
        // Attached before WM_NCCREATE, so the object hears its window's messages from the first
        // one on.
        r->wnd = creating;
        AfxWindowAttached(creating, h);
    }
    CREATESTRUCTW cs{lpParam,
                     hInstance,
                     hMenu,
                     hWndParent,
                     nHeight,
                     nWidth,
                     y,
                     x,
                     static_cast<LONG>(dwStyle),
                     lpWindowName,
                     lpClassName,
                     dwExStyle};
    // FALSE from WM_NCCREATE ends the creation. If a handler has already destroyed the window, the
    // next steps find no record and the check after WM_CREATE returns null.
    if (!SendMessageW(h, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) && rec(h)) {
        DestroyWindow(h);
        return nullptr;
    }
    calcClientArea(h, RECT{}, 0, true);
    // An answer of -1 from WM_CREATE refuses the window; DestroyWindow then also sends it
    // WM_DESTROY and detaches it from its parent.
    if (SendMessageW(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(h);
        return nullptr;
    }
    if (!rec(h)) return nullptr;
    RECT client;
    GetClientRect(h, &client);
    // Sent after the insets are known, so the first WM_SIZE carries the real client size.
    SendMessageW(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    // The style has had WS_VISIBLE since the record was filled, so ShowWindow would see no change;
    // the message is sent directly.
    if (rec(h) && (dwStyle & WS_VISIBLE)) SendMessageW(h, WM_SHOWWINDOW, TRUE, 0);
    return rec(h) ? h : nullptr;
}

BOOL DestroyWindow(HWND hWnd) {
    // This reference keeps the record alive to the end, past its removal from the table.
    std::shared_ptr<Record> r = recShared(hWnd);
    if (!r) return FALSE;
    if (r->destroying) return TRUE;
    r->destroying = true;
    WindowSystem& s = ws();
    // Owned windows go first, as the window system destroys them with their owner.
    std::vector<HWND> owned;
    // The handles are collected first, because each DestroyWindow below changes the list being
    // read.
    for (const HWND top : s.topLevel)
        if (const Record* t = rec(top); t && t->owner == hWnd) owned.push_back(top);
    for (const HWND o : owned) DestroyWindow(o);
    // Capture and focus are dropped without WM_CAPTURECHANGED or WM_KILLFOCUS to the window that
    // had them.
    if (s.capture == hWnd || isDescendant(hWnd, s.capture)) s.capture = nullptr;
    if (s.focus == hWnd || isDescendant(hWnd, s.focus)) s.focus = nullptr;
    if (GetActiveWindow() == hWnd) afx::setActiveWindow(nullptr);
    // The window hears this while its children still exist, so a handler can still read its
    // controls.
    SendMessageW(hWnd, WM_DESTROY, 0, 0);
    // A copy, since each child takes itself out of the parent's list.
    const std::vector<HWND> children = r->children;
    for (const HWND c : children) DestroyWindow(c);
    // Timers and queued messages of the window go with it, so neither comes up later with a handle
    // that no longer exists.
    s.timers.erase(std::remove_if(s.timers.begin(), s.timers.end(),
                                  [&](const Timer& t) { return t.hwnd == hWnd; }),
                   s.timers.end());
    s.queue.erase(std::remove_if(s.queue.begin(), s.queue.end(),
                                 [&](const MSG& m) { return m.hwnd == hWnd; }),
                  s.queue.end());
    if (Record* p = rec(r->parent)) {
        auto& siblings = p->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), hWnd), siblings.end());
    }
    s.topLevel.erase(std::remove(s.topLevel.begin(), s.topLevel.end(), hWnd), s.topLevel.end());
    // From here on rec() and IsWindow no longer know the handle.
    s.windows.erase(reinterpret_cast<UINT_PTR>(hWnd));
    r->finalPending = true;
    // With no handler running the release can happen now; otherwise the outermost SendMessageW for
    // this window does it on its way out.
    if (r->depth == 0)
        finish(r);
    else
        s.pendingFinal.push_back(r);
    return TRUE;
}

BOOL IsWindow(HWND hWnd) {
    return rec(hWnd) != nullptr;
}

LRESULT DefWindowProcW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    Record* r = rec(hWnd);
    if (!r) return 0;
    switch (Msg) {
        case WM_NCCREATE:
            return TRUE;
        case WM_NCCALCSIZE: {
            // Both forms start with the rectangle to shrink.
            auto* rect = reinterpret_cast<RECT*>(lParam);
            if (!rect) return 0;
            const RECT in = insets(*r);
            rect->left += in.left;
            rect->top += in.top;
            // The far edges do not pass the near ones. A window 4 wide with insets of 3 on both
            // sides gets left 3 and right max(3, 1) = 3, an empty client area.
            rect->right = std::max(rect->left, rect->right - in.right);
            rect->bottom = std::max(rect->top, rect->bottom - in.bottom);
            return 0;
        }
        case WM_NCPAINT:
            afx::paintDefaultFrame(hWnd);
            return 0;
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC: {
            // An editable field is white, anything else the face colour.
            const int background = Msg == WM_CTLCOLOREDIT ? COLOR_WINDOW : COLOR_3DFACE;
            if (CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam))) {
                dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
                dc->SetBkColor(GetSysColor(background));
            }
            return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
        }
        case WM_NCACTIVATE:
            return TRUE;
        case WM_SETTEXT:
            // This is where a window's text is kept unless its own handler takes the message;
            // WM_GETTEXT and WM_GETTEXTLENGTH below read the same string.
            r->text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
            return TRUE;
        case WM_GETTEXT: {
            auto* buffer = reinterpret_cast<LPWSTR>(lParam);
            if (!buffer || wParam == 0) return 0;
            // wParam counts the terminator, so a buffer of 4 takes 3 characters.
            const std::size_t n = std::min<std::size_t>(r->text.size(), wParam - 1);
            std::wmemcpy(buffer, r->text.data(), n);
            buffer[n] = 0;
            return static_cast<LRESULT>(n);
        }
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(r->text.size());
        case WM_SETFONT:
            r->font = reinterpret_cast<HFONT>(wParam);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(r->font);
        case WM_SETICON: {
            // Values other than ICON_BIG use the small slot.
            const std::size_t slot = wParam == ICON_BIG ? 1 : 0;
            HICON previous = r->icons[slot];
            r->icons[slot] = reinterpret_cast<HICON>(lParam);
            return reinterpret_cast<LRESULT>(previous);
        }
        case WM_CLOSE:
            DestroyWindow(hWnd);
            return 0;
        case WM_SETCURSOR: {
            // The parent has the first word; then the class cursor.
            if (isChildStyle(*r) && SendMessageW(r->parent, WM_SETCURSOR, wParam, lParam))
                return TRUE;
            // The parent's handler may have destroyed this window, so the old pointer cannot be
            // used.
            Record* again = rec(hWnd);
            // The low word is the hit test; the class cursor holds for the client area alone.
            if (again && again->classCursor && LOWORD(static_cast<DWORD_PTR>(lParam)) == HTCLIENT) {
                SetCursor(again->classCursor);
                return TRUE;
            }
            return FALSE;
        }
        case WM_KEYDOWN:
            // F1 becomes WM_HELP to the window itself first. If nothing handles it there, the case
            // below passes it on from parent to parent, with the id of the control where it began.
            if (wParam == VK_F1) {
                HELPINFO info{sizeof(HELPINFO), HELPINFO_WINDOW, static_cast<int>(r->id), hWnd, 0,
                              ws().cursorPos};
                SendMessageW(hWnd, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
            }
            return 0;
        case WM_HELP:
            // Help asked of a control is the business of its parent.
            if (isChildStyle(*r)) return SendMessageW(r->parent, Msg, wParam, lParam);
            return 0;
        case WM_MOUSEWHEEL:
            // Unhandled wheel turns travel up to the parent.
            if (isChildStyle(*r)) return SendMessageW(r->parent, Msg, wParam, lParam);
            return 0;
        default:
            return 0;
    }
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    // Calls the given procedure directly, without the attached object. The call is not counted in
    // depth; that is done by the SendMessageW around it, if there is one.
    if (!proc || !rec(hWnd)) return 0;
    return proc(hWnd, Msg, wParam, lParam);
}

LRESULT SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    // Keeps the record usable after the call even if the handler destroys the window.
    std::shared_ptr<Record> r = recShared(hWnd);
    if (!r) return 0;
    // Messages to one window can nest. If a WM_COMMAND handler sends the same window another
    // message, depth reaches 2, and a destroyed window is released when the outer call brings it
    // back to 0.
    ++r->depth;
    LRESULT result;
    // An attached object takes the message in place of the class procedure.
    if (r->wnd)
        result = AfxCallWndProc(r->wnd, hWnd, Msg, wParam, lParam);
    else
        result = r->proc(hWnd, Msg, wParam, lParam);
    --r->depth;
    // A window destroyed inside its own handler is released only now.
    if (r->depth == 0 && r->finalPending) finish(r);
    return result;
}

BOOL PostMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    // A null window is allowed: the message is queued without a target, and DispatchMessageW drops
    // it unless it is a timer call.
    if (hWnd && !rec(hWnd)) return FALSE;
    postRaw(hWnd, Msg, wParam, lParam);
    return TRUE;
}

BOOL PeekMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
    if (!lpMsg) return FALSE;
    WindowSystem& s = ws();
    if (hWnd && !rec(hWnd)) return FALSE;
    const bool all = wMsgFilterMin == 0 && wMsgFilterMax == 0;
    // A window filter also lets through messages of the window's descendants; messages without a
    // target pass only when no window is given.
    auto wanted = [&](HWND target, UINT msg) {
        if (hWnd && target != hWnd && !isDescendant(hWnd, target)) return false;
        return all || (msg >= wMsgFilterMin && msg <= wMsgFilterMax);
    };
    // Queued messages come first. Timers are looked at only when the queue holds nothing wanted.
    for (auto it = s.queue.begin(); it != s.queue.end(); ++it) {
        if (!wanted(it->hwnd, it->message)) continue;
        *lpMsg = *it;
        if (wRemoveMsg & PM_REMOVE) {
            // The erase makes the iterator invalid, which is why the message was copied before and
            // the loop is left right after.
            s.queue.erase(it);
            // The key state follows removed messages only, so looking without PM_REMOVE leaves
            // GetKeyState unchanged.
            followInput(*lpMsg);
        }
        return TRUE;
    }
    const std::uint64_t t = now();
    // Timer messages are not queued but made here when one is due, in list order. A timer with a
    // period of 10, due at 100 and read at 135, gives one message and is next due at max(110, 136)
    // = 136. Without PM_REMOVE it stays due.
    for (Timer& timer : s.timers) {
        if (timer.due > t || !wanted(timer.hwnd, WM_TIMER)) continue;
        *lpMsg = MSG{timer.hwnd,
                     WM_TIMER,
                     timer.id,
                     reinterpret_cast<LPARAM>(timer.proc),
                     static_cast<DWORD>(t),
                     s.cursorPos};
        // Elapses missed while nothing pumped fold into this one message.
        if (wRemoveMsg & PM_REMOVE) timer.due = std::max(timer.due + timer.elapse, t + 1);
        return TRUE;
    }
    return FALSE;
}

LRESULT DispatchMessageW(const MSG* lpMsg) {
    if (!lpMsg) return 0;
    // lParam holds the callback SetTimer was given. It is called directly and the window does not
    // get WM_TIMER.
    if (lpMsg->message == WM_TIMER && lpMsg->lParam) {
        auto* proc = reinterpret_cast<TIMERPROC>(lpMsg->lParam);
        // The window may have gone between retrieval and dispatch.
        if (lpMsg->hwnd && !rec(lpMsg->hwnd)) return 0;
        proc(lpMsg->hwnd, WM_TIMER, lpMsg->wParam, lpMsg->time);
        return 0;
    }
    if (!lpMsg->hwnd) return 0;
    return SendMessageW(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}

BOOL TranslateMessage(const MSG* lpMsg) {
    if (!lpMsg || lpMsg->message != WM_KEYDOWN) return FALSE;
    const UINT vk = static_cast<UINT>(lpMsg->wParam);
    // The synchronous state is read, which stands where it was when this key message was
    // retrieved, not where later input has taken it.
    const bool shift = (ws().keys[VK_SHIFT] & 0x80) != 0;
    const bool control = (ws().keys[VK_CONTROL] & 0x80) != 0;
    wchar_t ch = 0;
    // For the A key Ctrl gives 1, Shift gives 'A', and neither gives 'a'. Ctrl goes before Shift,
    // and the toggle bit of Caps Lock is not consulted.
    if (vk >= 'A' && vk <= 'Z')
        ch = control ? static_cast<wchar_t>(vk - 'A' + 1)
                     : static_cast<wchar_t>(shift ? vk : vk - 'A' + 'a');
    else if (vk >= '0' && vk <= '9' && !control)
        ch = static_cast<wchar_t>(vk);
    else if (vk == VK_SPACE)
        ch = L' ';
    else if (vk == VK_RETURN)
        ch = L'\r';
    else if (vk == VK_BACK)
        ch = 0x08;
    else if (vk == VK_TAB)
        ch = L'\t';
    else if (vk == VK_ESCAPE)
        ch = 0x1B;
    // Other keys, such as arrows and function keys, produce no WM_CHAR.
    if (!ch) return FALSE;
    // The character is read before any input that follows the key.
    postRaw(lpMsg->hwnd, WM_CHAR, ch, lpMsg->lParam, true);
    return TRUE;
}

int GetWindowTextW(HWND hWnd, LPWSTR lpString, int nMaxCount) {
    if (!lpString || nMaxCount <= 0) return 0;
    // Emptied first, so a failed call still leaves the caller a terminated string.
    lpString[0] = 0;
    if (!rec(hWnd)) return 0;
    // The text is asked of the window by message, so a handler can supply something other than the
    // stored string.
    return static_cast<int>(SendMessageW(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount),
                                         reinterpret_cast<LPARAM>(lpString)));
}

int GetWindowTextLengthW(HWND hWnd) {
    return static_cast<int>(SendMessageW(hWnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetWindowTextW(HWND hWnd, LPCWSTR lpString) {
    if (!rec(hWnd)) return FALSE;
    return SendMessageW(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString ? lpString : L""))
               ? TRUE
               : FALSE;
}

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect) {
    const Record* r = rec(hWnd);
    if (!r || !lpRect) return FALSE;
    const POINT o = windowOrigin(*r);
    *lpRect = {o.x, o.y, o.x + (r->rect.right - r->rect.left),
               o.y + (r->rect.bottom - r->rect.top)};
    return TRUE;
}

// The client area starts at (0, 0) by definition. Its size is the window's size less the insets,
// not below 0.
BOOL GetClientRect(HWND hWnd, LPRECT lpRect) {
    const Record* r = rec(hWnd);
    if (!r || !lpRect) return FALSE;
    const RECT in = r->nonClient;
    const LONG w = r->rect.right - r->rect.left - in.left - in.right;
    const LONG h = r->rect.bottom - r->rect.top - in.top - in.bottom;
    *lpRect = {0, 0, std::max<LONG>(w, 0), std::max<LONG>(h, 0)};
    return TRUE;
}

BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags) {
    Record* r = rec(hWnd);
    if (!r) return FALSE;
    // Kept to find out at the end whether WM_MOVE and WM_SIZE are due.
    const RECT old = r->rect;
    if (!(uFlags & SWP_NOMOVE)) {
        // The far edges are shifted before the near ones are overwritten, since the distance is
        // taken from the old position; the size stays as it is.
        r->rect.right += X - r->rect.left;
        r->rect.bottom += Y - r->rect.top;
        r->rect.left = X;
        r->rect.top = Y;
    }
    if (!(uFlags & SWP_NOSIZE)) {
        r->rect.right = r->rect.left + std::max(cx, 0);
        r->rect.bottom = r->rect.top + std::max(cy, 0);
    }
    if (!(uFlags & SWP_NOZORDER)) {
        // The z-order is the position in the sibling list or, for a top-level window, in the
        // top-level list. For a child this also changes the tab order.
        auto& order = isChildStyle(*r) ? rec(r->parent)->children : ws().topLevel;
        order.erase(std::remove(order.begin(), order.end(), hWnd), order.end());
        if (hWndInsertAfter == HWND_BOTTOM) {
            order.push_back(hWnd);
        } else if (hWndInsertAfter == HWND_TOP) {
            order.insert(order.begin(), hWnd);
        } else {
            // The window goes directly behind the given one, or to the end when that one is not in
            // the same list.
            auto at = std::find(order.begin(), order.end(), hWndInsertAfter);
            order.insert(at == order.end() ? order.end() : at + 1, hWnd);
        }
    }
    const bool resized = (old.right - old.left) != (r->rect.right - r->rect.left) ||
                         (old.bottom - old.top) != (r->rect.bottom - r->rect.top);
    // A plain move keeps the insets. They are asked for again on a new size or when
    // SWP_FRAMECHANGED says the frame may differ.
    if (resized || (uFlags & SWP_FRAMECHANGED)) calcClientArea(hWnd, old, uFlags, false);
    // A handler may have destroyed the window. The call still succeeded, and r must not be
    // touched.
    if (!rec(hWnd)) return TRUE;
    if (uFlags & SWP_SHOWWINDOW) ShowWindow(hWnd, SW_SHOWNA);
    if (uFlags & SWP_HIDEWINDOW) ShowWindow(hWnd, SW_HIDE);
    if (!rec(hWnd)) return TRUE;
    if (old.left != r->rect.left || old.top != r->rect.top)
        SendMessageW(hWnd, WM_MOVE, 0, MAKELPARAM(r->rect.left, r->rect.top));
    // WM_SIZE comes after WM_MOVE and after the client area was computed, so it carries the new
    // client size.
    if (rec(hWnd) && resized) {
        RECT client;
        GetClientRect(hWnd, &client);
        SendMessageW(hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    }
    return TRUE;
}

BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL) {
    // The repaint argument is ignored; position and size go through SetWindowPos with its
    // messages.
    return SetWindowPos(hWnd, nullptr, X, Y, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint) {
    const Record* r = rec(hWnd);
    if (!r || !lpPoint) return FALSE;
    const POINT o = clientOrigin(*r);
    lpPoint->x += o.x;
    lpPoint->y += o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint) {
    const Record* r = rec(hWnd);
    if (!r || !lpPoint) return FALSE;
    const POINT o = clientOrigin(*r);
    lpPoint->x -= o.x;
    lpPoint->y -= o.y;
    return TRUE;
}

int MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints) {
    POINT from{0, 0}, to{0, 0};
    if (hWndFrom && !ClientToScreen(hWndFrom, &from)) return 0;
    if (hWndTo && !ClientToScreen(hWndTo, &to)) return 0;
    // A null window stands for the screen with origin (0, 0). From a client origin of (100, 50) to
    // one of (30, 20) the shift is (70, 30), and the point (5, 5) becomes (75, 35).
    const LONG dx = from.x - to.x, dy = from.y - to.y;
    for (UINT i = 0; lpPoints && i < cPoints; ++i) {
        lpPoints[i].x += dx;
        lpPoints[i].y += dy;
    }
    // The shift is packed as x in the low word and y in the high word, so 0 can mean failure or
    // equal origins.
    return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

BOOL AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle) {
    if (!lpRect) return FALSE;
    // A bare record with just the styles lets insets() do the work, so the result is the reverse
    // of the default WM_NCCALCSIZE. No window is created.
    Record probe;
    probe.style = dwStyle;
    probe.exStyle = dwExStyle;
    const RECT in = insets(probe);
    lpRect->left -= in.left;
    lpRect->top -= in.top + (bMenu ? GetSystemMetrics(SM_CYMENU) : 0);
    lpRect->right += in.right;
    lpRect->bottom += in.bottom;
    return TRUE;
}

BOOL ShowWindow(HWND hWnd, int nCmdShow) {
    Record* r = rec(hWnd);
    if (!r) return FALSE;
    const bool was = (r->style & WS_VISIBLE) != 0;
    // Minimising is treated as hiding; the other commands show the window.
    const bool show = nCmdShow != SW_HIDE && nCmdShow != SW_MINIMIZE;
    if (show)
        r->style |= WS_VISIBLE;
    else
        r->style &= ~WS_VISIBLE;
    // Sent on a change only. The return value is the state before the call, not success.
    if (was != show) SendMessageW(hWnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    return was ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hWnd) {
    return visibleChain(rec(hWnd)) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
    Record* r = rec(hWnd);
    if (!r) return FALSE;
    const bool wasDisabled = (r->style & WS_DISABLED) != 0;
    if (bEnable)
        r->style &= ~WS_DISABLED;
    else
        r->style |= WS_DISABLED;
    // Equal values mean a real change: disabled and to be enabled, or enabled and to be disabled.
    if (wasDisabled == static_cast<bool>(bEnable)) {
        // A disabled window cannot keep the focus, nor can a control inside it. The focus leaves
        // before WM_ENABLE is sent.
        if (!bEnable && (ws().focus == hWnd || isDescendant(hWnd, ws().focus))) SetFocus(nullptr);
        SendMessageW(hWnd, WM_ENABLE, bEnable ? TRUE : FALSE, 0);
    }
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hWnd) {
    // Looks at the window's own bit alone; a disabled parent does not count here.
    const Record* r = rec(hWnd);
    return r && !(r->style & WS_DISABLED) ? TRUE : FALSE;
}

HWND GetParent(HWND hWnd) {
    const Record* r = rec(hWnd);
    if (!r) return nullptr;
    // For a top-level window the answer is its owner, so a climb through GetParent can go on past
    // the top-level window.
    return isChildStyle(*r) ? r->parent : r->owner;
}

HWND SetParent(HWND hWndChild, HWND hWndNewParent) {
    Record* r = rec(hWndChild);
    // A window cannot become its own parent or move below one of its descendants, which would
    // close the chain into a loop and leave the climbs without an end.
    if (!r || (hWndNewParent && !rec(hWndNewParent)) || hWndNewParent == hWndChild ||
        isDescendant(hWndChild, hWndNewParent))
        return nullptr;
    WindowSystem& s = ws();
    const HWND old = r->parent;
    if (Record* p = rec(old)) {
        auto& siblings = p->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), hWndChild), siblings.end());
    }
    // The window is taken out of both kinds of list first, so it ends up in just one.
    s.topLevel.erase(std::remove(s.topLevel.begin(), s.topLevel.end(), hWndChild),
                     s.topLevel.end());
    r->parent = hWndNewParent;
    if (hWndNewParent) {
        // The style bit changes along with the parent, because isChildStyle needs both to pick the
        // right sibling list.
        r->style |= WS_CHILD;
        rec(hWndNewParent)->children.push_back(hWndChild);
    } else {
        r->style &= ~WS_CHILD;
        s.topLevel.insert(s.topLevel.begin(), hWndChild);
    }
    return old;
}

HWND GetWindow(HWND hWnd, UINT uCmd) {
    const Record* r = rec(hWnd);
    if (!r) return nullptr;
    if (uCmd == GW_CHILD) return r->children.empty() ? nullptr : r->children.front();
    if (uCmd == GW_OWNER) return isChildStyle(*r) ? nullptr : r->owner;
    // Siblings are the parent's children or, for a top-level window, the whole top-level list.
    const std::vector<HWND>& order = isChildStyle(*r) ? rec(r->parent)->children : ws().topLevel;
    const auto it = std::find(order.begin(), order.end(), hWnd);
    switch (uCmd) {
        case GW_HWNDFIRST:
            return order.front();
        case GW_HWNDLAST:
            return order.back();
        case GW_HWNDNEXT:
            return it + 1 < order.end() ? *(it + 1) : nullptr;
        case GW_HWNDPREV:
            return it != order.begin() ? *(it - 1) : nullptr;
        default:
            return nullptr;
    }
}

BOOL IsChild(HWND hWndParent, HWND hWnd) {
    return rec(hWndParent) && isDescendant(hWndParent, hWnd) ? TRUE : FALSE;
}

HWND GetDlgItem(HWND hDlg, int nIDDlgItem) {
    const Record* r = rec(hDlg);
    if (!r) return nullptr;
    // Only direct children are searched, and the first one with the id wins when several share it.
    for (const HWND c : r->children)
        if (const Record* child = rec(c); child && child->id == static_cast<UINT>(nIDDlgItem))
            return c;
    return nullptr;
}

int GetDlgCtrlID(HWND hWnd) {
    const Record* r = rec(hWnd);
    // A top-level window answers 0 even if its id field was set.
    return r && isChildStyle(*r) ? static_cast<int>(r->id) : 0;
}

LONG_PTR GetWindowLongPtrW(HWND hWnd, int nIndex) {
    const Record* r = rec(hWnd);
    if (!r) return 0;
    switch (nIndex) {
        case GWL_STYLE:
            // Through LONG the style is sign-extended: a style with the highest bit set comes back
            // negative, and a cast to DWORD restores its bits.
            return static_cast<LONG>(r->style);
        case GWL_EXSTYLE:
            return static_cast<LONG>(r->exStyle);
        case GWL_ID:
            return static_cast<LONG_PTR>(r->id);
        case GWLP_USERDATA:
            return r->userData;
        default:
            return 0;
    }
}

LONG_PTR SetWindowLongPtrW(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
    Record* r = rec(hWnd);
    if (!r) return 0;
    const LONG_PTR previous = GetWindowLongPtrW(hWnd, nIndex);
    switch (nIndex) {
        case GWL_STYLE:
            // Only the stored bits change. No message is sent, and the insets keep their old
            // values until the next resize or SWP_FRAMECHANGED.
            r->style = static_cast<DWORD>(dwNewLong);
            break;
        case GWL_EXSTYLE:
            r->exStyle = static_cast<DWORD>(dwNewLong);
            break;
        case GWL_ID:
            r->id = static_cast<UINT>(dwNewLong);
            break;
        case GWLP_USERDATA:
            r->userData = dwNewLong;
            break;
        default:
            return 0;
    }
    return previous;
}

LONG GetWindowLongW(HWND hWnd, int nIndex) {
    return static_cast<LONG>(GetWindowLongPtrW(hWnd, nIndex));
}

LONG SetWindowLongW(HWND hWnd, int nIndex, LONG dwNewLong) {
    return static_cast<LONG>(SetWindowLongPtrW(hWnd, nIndex, dwNewLong));
}

int GetClassNameW(HWND hWnd, LPWSTR lpClassName, int nMaxCount) {
    if (!lpClassName || nMaxCount <= 0) return 0;
    lpClassName[0] = 0;
    const Record* r = rec(hWnd);
    if (!r) return 0;
    const std::size_t n =
        std::min<std::size_t>(r->className.size(), static_cast<std::size_t>(nMaxCount - 1));
    // The name is given as the creator wrote it, not in the lower case used for the class table.
    std::wmemcpy(lpClassName, r->className.data(), n);
    lpClassName[n] = 0;
    return static_cast<int>(n);
}

HWND SetFocus(HWND hWnd) {
    WindowSystem& s = ws();
    if (hWnd && !rec(hWnd)) return nullptr;
    const HWND previous = s.focus;
    // Setting the focus where it already is sends no messages.
    if (previous == hWnd) return previous;
    // The new window has the focus while the old one hears that it lost it,
    // so a handler of the old one can ask where the focus went.
    s.focus = hWnd;
    if (hWnd) {
        // The top-level window above the new focus becomes the active one. Clearing the focus with
        // null leaves the active window alone.
        HWND top = hWnd;
        while (const Record* r = rec(top)) {
            if (!isChildStyle(*r)) break;
            top = r->parent;
        }
        afx::setActiveWindow(top);
    }
    if (rec(previous)) SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hWnd), 0);
    // The WM_KILLFOCUS handler may have moved the focus on or destroyed the new window;
    // WM_SETFOCUS would then be out of date and is left out.
    if (hWnd && s.focus == hWnd && rec(hWnd))
        SendMessageW(hWnd, WM_SETFOCUS,
                     reinterpret_cast<WPARAM>(rec(previous) ? previous : nullptr), 0);
    return rec(previous) ? previous : nullptr;
}

HWND GetFocus() {
    return rec(ws().focus) ? ws().focus : nullptr;
}

HWND SetActiveWindow(HWND hWnd) {
    if (hWnd && !rec(hWnd)) return nullptr;
    const HWND previous = GetActiveWindow();
    afx::setActiveWindow(hWnd);
    return rec(previous) ? previous : nullptr;
}

HWND GetForegroundWindow() {
    // Only this program's windows exist here, so the foreground window is the active one.
    return GetActiveWindow();
}

BOOL SetForegroundWindow(HWND hWnd) {
    if (!rec(hWnd)) return FALSE;
    afx::setActiveWindow(hWnd);
    return TRUE;
}

HWND SetCapture(HWND hWnd) {
    WindowSystem& s = ws();
    if (!rec(hWnd)) return nullptr;
    const HWND previous = s.capture;
    s.capture = hWnd;
    // The old holder hears about it after the change, so GetCapture in its handler already names
    // the new one. Taking the capture again for the same window sends nothing.
    if (previous && previous != hWnd && rec(previous))
        SendMessageW(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
    return rec(previous) ? previous : nullptr;
}

BOOL ReleaseCapture() {
    WindowSystem& s = ws();
    const HWND previous = s.capture;
    // Cleared before the message, so a handler that calls ReleaseCapture again finds nothing to
    // release and the calls do not loop.
    s.capture = nullptr;
    if (rec(previous)) SendMessageW(previous, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() {
    return rec(ws().capture) ? ws().capture : nullptr;
}

namespace {
bool containsScreen(const Record& r, POINT pt) {
    RECT wr;
    GetWindowRect(r.handle, &wr);
    // The right and bottom edges are outside, so of two windows side by side just one contains a
    // point on their border.
    return pt.x >= wr.left && pt.x < wr.right && pt.y >= wr.top && pt.y < wr.bottom;
}

// Goes down one level per round, taking the first child in list order that accepts the point. The
// starting window must exist, and it is the answer when no child qualifies.
HWND deepestAt(HWND h, POINT pt) {
    for (;;) {
        const Record* r = rec(h);
        HWND next = nullptr;
        for (const HWND c : r->children) {
            const Record* child = rec(c);
            if (!child || !(child->style & WS_VISIBLE) || !containsScreen(*child, pt)) continue;
            // A static text without SS_NOTIFY is transparent to the mouse;
            // windows it holds take the mouse as anywhere else.
            if (child->className == L"Static" && !(child->style & SS_NOTIFY)) {
                // A disabled static text is passed over together with what it holds.
                if (child->style & WS_DISABLED) continue;
                const HWND inner = deepestAt(c, pt);
                // Nothing inside the static text took the point, so the siblings after it get
                // their chance.
                if (inner == c) continue;
                return inner;
            }
            // So is a group box: the controls inside its frame take the clicks.
            if (child->className == L"Button" && (child->style & 0xF) == BS_GROUPBOX) continue;
            if (child->style & WS_DISABLED) break;  // a disabled child stops at its parent
            next = c;
            break;
        }
        if (!next) return h;
        h = next;
    }
}
}  // namespace

HWND WindowFromPoint(POINT Point) {
    // The list starts with the topmost window, so the first visible hit is the one on top. A
    // disabled top-level window is still returned; injectMouse checks for that.
    for (const HWND top : ws().topLevel) {
        const Record* r = rec(top);
        if (!r || !(r->style & WS_VISIBLE) || !containsScreen(*r, Point)) continue;
        return deepestAt(top, Point);
    }
    return nullptr;
}

HWND ChildWindowFromPointEx(HWND hWndParent, POINT pt, UINT flags) {
    const Record* r = rec(hWndParent);
    if (!r) return nullptr;
    RECT client;
    GetClientRect(hWndParent, &client);
    // The point is in client coordinates; one on the frame or outside gives null, not the parent.
    if (pt.x < 0 || pt.y < 0 || pt.x >= client.right || pt.y >= client.bottom) return nullptr;
    POINT screen = pt;
    ClientToScreen(hWndParent, &screen);
    // Looks at direct children only and does not treat static texts or group boxes as transparent,
    // unlike WindowFromPoint.
    for (const HWND c : r->children) {
        const Record* child = rec(c);
        if (!child) continue;
        if ((flags & CWP_SKIPINVISIBLE) && !(child->style & WS_VISIBLE)) continue;
        if ((flags & CWP_SKIPDISABLED) && (child->style & WS_DISABLED)) continue;
        if (containsScreen(*child, screen)) return c;
    }
    // Inside the client area but on no child, the parent itself is the answer.
    return hWndParent;
}

HWND ChildWindowFromPoint(HWND hWndParent, POINT pt) {
    return ChildWindowFromPointEx(hWndParent, pt, CWP_ALL);
}

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc) {
    WindowSystem& s = ws();
    if (hWnd && !rec(hWnd)) return 0;
    // The window system's shortest period.
    uElapse = std::max<UINT>(uElapse, 10);
    // Without a window the given id is ignored and a fresh one is used, so such a call starts a
    // new timer and does not restart an old one. The caller needs the returned id for KillTimer.
    if (!hWnd) nIDEvent = s.nextTimerId++;
    for (Timer& t : s.timers) {
        // The same window and id restart the existing timer with the new period and callback,
        // counted from now.
        if (t.hwnd == hWnd && t.id == nIDEvent) {
            t.elapse = uElapse;
            t.proc = lpTimerFunc;
            t.due = now() + uElapse;
            // An id of 0 is reported as 1, because 0 means failure. The timer itself keeps id 0.
            return hWnd ? (nIDEvent ? nIDEvent : 1) : nIDEvent;
        }
    }
    s.timers.push_back(Timer{hWnd, nIDEvent, uElapse, lpTimerFunc, now() + uElapse});
    return hWnd ? (nIDEvent ? nIDEvent : 1) : nIDEvent;
}

BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent) {
    WindowSystem& s = ws();
    const auto it = std::find_if(s.timers.begin(), s.timers.end(), [&](const Timer& t) {
        return t.hwnd == hWnd && t.id == uIDEvent;
    });
    if (it == s.timers.end()) return FALSE;
    s.timers.erase(it);
    // WM_TIMER messages already waiting in the queue for this timer go too, so none is delivered
    // after the timer was stopped.
    s.queue.erase(std::remove_if(s.queue.begin(), s.queue.end(),
                                 [&](const MSG& m) {
                                     return m.message == WM_TIMER && m.hwnd == hWnd &&
                                            m.wParam == uIDEvent;
                                 }),
                  s.queue.end());
    return TRUE;
}

SHORT GetKeyState(int nVirtKey) {
    if (nVirtKey < 0 || nVirtKey > 255) return 0;
    const BYTE state = ws().keys[nVirtKey];
    // The down bit becomes 0x8000, which makes the SHORT negative; the toggle state is bit 1. A
    // key held down and toggled on gives both.
    return static_cast<SHORT>(((state & 0x80) ? 0x8000 : 0) | (state & 1));
}

SHORT GetAsyncKeyState(int vKey) {
    if (vKey < 0 || vKey > 255) return 0;
    // Only the down bit is reported, as the injected input left it, including input still waiting
    // in the queue.
    return static_cast<SHORT>((ws().asyncKeys[vKey] & 0x80) ? 0x8000 : 0);
}

BOOL GetCursorPos(LPPOINT lpPoint) {
    if (!lpPoint) return FALSE;
    *lpPoint = ws().cursorPos;
    return TRUE;
}

BOOL SetCursorPos(int X, int Y) {
    // Only the stored position changes; no mouse message is posted.
    ws().cursorPos = {X, Y};
    return TRUE;
}

namespace {
struct CursorClip {
    // While set, ClipCursor turns down a rectangle. Lifting a clip with null still works, because
    // that case is checked first.
    bool refused = false;
    bool on = false;
    RECT rect{0, 0, 0, 0};
};
CursorClip& cursorClip() {
    static CursorClip clip;
    return clip;
}
}  // namespace

BOOL ClipCursor(const RECT* lpRect) {
    CursorClip& c = cursorClip();
    if (!lpRect) {
        c.on = false;
        return TRUE;
    }
    if (c.refused) return FALSE;
    c.on = true;
    c.rect = *lpRect;
    POINT& p = ws().cursorPos;
    // The cursor is pulled to the nearest point inside: a clip from 10 to 20 allows 10 to 19. The
    // inner max keeps the upper limit from falling below the lower one for an empty rectangle,
    // which std::clamp does not allow.
    p.x = std::clamp(p.x, lpRect->left, std::max(lpRect->left, lpRect->right - 1));
    p.y = std::clamp(p.y, lpRect->top, std::max(lpRect->top, lpRect->bottom - 1));
    return TRUE;
}

BOOL GetClipCursor(LPRECT lpRect) {
    if (!lpRect) return FALSE;
    const CursorClip& c = cursorClip();
    *lpRect =
        c.on ? c.rect : RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return TRUE;
}

namespace afx {
void setClipCursorRefused(bool refused) {
    cursorClip().refused = refused;
}
bool cursorClipped() {
    return cursorClip().on;
}
}  // namespace afx

HCURSOR SetCursor(HCURSOR hCursor) {
    WindowSystem& s = ws();
    const HCURSOR previous = s.cursor;
    // Setting the cursor that is already shown adds nothing to the list.
    if (hCursor != previous) s.cursors.push_back(hCursor);
    s.cursor = hCursor;
    return previous;
}

HCURSOR GetCursor() {
    return ws().cursor;
}

namespace afx {

WindowExtra* windowExtra(HWND hWnd) {
    Record* r = rec(hWnd);
    return r ? r->extra.get() : nullptr;
}

void setWindowExtra(HWND hWnd, std::unique_ptr<WindowExtra> extra) {
    // The window takes ownership and the former extra is freed. The new one lasts until finish();
    // without a live window it is freed when this call returns.
    if (Record* r = rec(hWnd)) r->extra = std::move(extra);
}

CWnd* attachedWindow(HWND hWnd) {
    Record* r = rec(hWnd);
    return r ? r->wnd : nullptr;
}

BOOL attachWindow(HWND hWnd, CWnd* pWnd) {
    Record* r = rec(hWnd);
    if (!r) {
        // A destroyed window awaiting release forgets an object that goes away.
        if (!pWnd)
            for (const auto& pending : ws().pendingFinal)
                if (pending->handle == hWnd) pending->wnd = nullptr;
        return FALSE;
    }
    // A window with another object attached refuses a new one; it has to be detached with null
    // first.
    if (pWnd && r->wnd && r->wnd != pWnd) return FALSE;
    r->wnd = pWnd;
    return TRUE;
}

WNDPROC classProc(HWND hWnd) {
    Record* r = rec(hWnd);
    return r ? r->proc : nullptr;
}

BOOL setWindowOwner(HWND hWnd, HWND hOwner) {
    Record* r = rec(hWnd);
    // A missing owner or the window itself is refused, while null removes the owner.
    if (!r || (hOwner && !rec(hOwner)) || hOwner == hWnd) return FALSE;
    r->owner = hOwner;
    return TRUE;
}

HWND notificationTarget(HWND hWnd) {
    const Record* r = rec(hWnd);
    if (!r) return nullptr;
    // A living owner goes before the parent, so a control that has been given an owner reports
    // there even when it is a child.
    if (r->owner && rec(r->owner)) return r->owner;
    return isChildStyle(*r) ? r->parent : nullptr;
}

LRESULT notifyParent(HWND hControl, UINT code) {
    const HWND target = notificationTarget(hControl);
    if (!target) return 0;
    // Sent, not posted, so the target has handled the notification on return. The low word is the
    // control id, which is 0 for a top-level control; lParam still names the sender.
    return SendMessageW(target, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hControl), code),
                        reinterpret_cast<LPARAM>(hControl));
}

void setWindowUnderCreation(CWnd* pWnd) {
    // Has to come directly before the CreateWindowExW it is meant for, since the next creation
    // takes the object whether it succeeds or not.
    ws().creating = pWnd;
}

void setPreTranslateHook(PreTranslateHook hook) {
    ws().hook = hook;
}

BOOL pumpMessage() {
    MSG msg;
    // FALSE means that nothing was waiting and no timer was due, which lets a caller's loop end.
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return FALSE;
    const PreTranslateHook hook = ws().hook;
    // A message the hook accepts is neither translated nor dispatched.
    if (!(hook && hook(&msg))) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return TRUE;
}

void pumpMessages() {
    // A handler that posts a message for every message it gets would keep the
    // queue full for ever; the bound ends such a pump.
    constexpr int kMaxMessagesPerPump = 100000;
    for (int i = 0; i < kMaxMessagesPerPump && pumpMessage(); ++i) {
    }
    // Idle: wrappers of windows that are gone may go now.
    AfxDeleteTemporaryWindows();
}

bool nextTimerDue(std::uint64_t& tick) {
    // Answers the earliest due time, which may already be past. tick is left unchanged when there
    // are no timers.
    const auto& timers = ws().timers;
    if (timers.empty()) return false;
    tick = std::min_element(timers.begin(), timers.end(), [](const Timer& a, const Timer& b) {
               return a.due < b.due;
           })->due;
    return true;
}

void addIdleAction(std::function<void()> action) {
    // An empty function is dropped here, since calling it later would throw.
    if (action) ws().idleActions.push_back(std::move(action));
}

bool runIdleAction() {
    auto& actions = ws().idleActions;
    if (actions.empty()) return false;
    // Taken out of the queue before it runs, so an action can add others or reach this function
    // again without being run twice. One call runs one action.
    std::function<void()> action = std::move(actions.front());
    actions.pop_front();
    action();
    return true;
}

std::size_t queuedMessageCount() {
    return ws().queue.size();
}

void injectKey(UINT vk, bool down) {
    WindowSystem& s = ws();
    if (vk > 255) return;
    // The asynchronous state changes at once. The synchronous one follows when the message is
    // retrieved, so a program that is behind with its queue still sees the keys as they were.
    pressState(s.asyncKeys, vk, down);
    HWND target = GetFocus();
    // Without a focus the active window gets the key.
    if (!target) target = rec(GetActiveWindow()) ? GetActiveWindow() : nullptr;
    if (!target) {
        // No window hears the key; the state still follows it.
        pressState(s.keys, vk, down);
        return;
    }
    // The repeat count is 1 in both cases; a release also has the two highest bits set.
    const LPARAM flags = down ? 1 : static_cast<LPARAM>(0xC0000001u);
    postRaw(target, down ? WM_KEYDOWN : WM_KEYUP, vk, flags);
}

void injectChar(wchar_t ch) {
    HWND target = GetFocus();
    if (!target) target = rec(GetActiveWindow()) ? GetActiveWindow() : nullptr;
    if (!target) return;
    // The character goes in directly, without a key message and without touching either key state.
    postRaw(target, WM_CHAR, static_cast<WPARAM>(ch), 1);
}

void injectMouse(UINT message, POINT screenPoint, int wheelDelta) {
    WindowSystem& s = ws();
    // Position and button state are updated first, so they hold even when no window takes the
    // message.
    s.cursorPos = screenPoint;
    auto setButton = [&](UINT vk, bool down) { s.asyncKeys[vk] = down ? 0x80 : 0; };
    switch (message) {
        case WM_LBUTTONDOWN:
            setButton(VK_LBUTTON, true);
            break;
        case WM_LBUTTONUP:
            setButton(VK_LBUTTON, false);
            break;
        case WM_RBUTTONDOWN:
            setButton(VK_RBUTTON, true);
            break;
        case WM_RBUTTONUP:
            setButton(VK_RBUTTON, false);
            break;
        case WM_MBUTTONDOWN:
            setButton(VK_MBUTTON, true);
            break;
        case WM_MBUTTONUP:
            setButton(VK_MBUTTON, false);
            break;
        default:
            break;
    }
    if (message == WM_MOUSEWHEEL) {
        // The wheel goes to the focus and only without one to the window under the cursor. Its
        // coordinates stay in screen form, unlike those of the other mouse messages.
        HWND target = GetFocus();
        if (!target) target = WindowFromPoint(screenPoint);
        if (!target) return;
        postRaw(target, WM_MOUSEWHEEL, MAKEWPARAM(mouseKeyFlags(), static_cast<WORD>(wheelDelta)),
                MAKELPARAM(static_cast<WORD>(screenPoint.x), static_cast<WORD>(screenPoint.y)));
        return;
    }
    // A window with the capture gets the message wherever the cursor is, and the check for a
    // disabled target is then skipped.
    const HWND target = rec(s.capture) ? s.capture : WindowFromPoint(screenPoint);
    if (!target) return;
    if (!rec(s.capture) && !IsWindowEnabled(target)) {
        // A window disabled by a modal run takes no clicks; the user hears a beep.
        if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN)
            MessageBeep(0);
        return;
    }
    POINT client = screenPoint;
    ScreenToClient(target, &client);
    // WM_SETCURSOR is sent at once, ahead of the queued move, and not during a capture.
    if (message == WM_MOUSEMOVE && !rec(s.capture))
        SendMessageW(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    // The cursor handler may have destroyed the window.
    if (!rec(target)) return;
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN) {
        const std::uint64_t t = now();
        LastClick& last = s.lastClick;
        // The system width is that of an area centred on the first click, so the distance is
        // doubled: for a width of 4, an offset of 2 passes (4 <= 4) and 3 does not (6 > 4).
        const bool near =
            std::abs(screenPoint.x - last.pt.x) * 2 <= GetSystemMetrics(SM_CXDOUBLECLK) &&
            std::abs(screenPoint.y - last.pt.y) * 2 <= GetSystemMetrics(SM_CYDOUBLECLK);
        // The same button, window, time span and area are required, and the class must ask for
        // double clicks with CS_DBLCLKS; otherwise the press starts a new first click.
        if (last.message == message && last.hwnd == target &&
            t - last.time <= GetDoubleClickTime() && near &&
            (rec(target)->classStyle & CS_DBLCLKS)) {
            // WM_LBUTTONDOWN is 0x0201 and WM_LBUTTONDBLCLK 0x0203; the right and middle buttons
            // have the same spacing.
            message += 2;  // the double-click message follows the up message
            // Forgotten after a double click, so a third quick press counts as a first one again.
            last = LastClick{};
        } else {
            last = LastClick{message, target, t, screenPoint};
        }
    }
    postRaw(target, message, mouseKeyFlags(),
            MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y)));
}

std::vector<HCURSOR> cursorsShown() {
    return ws().cursors;
}

void clearCursorsShown() {
    ws().cursors.clear();
}

std::vector<HWND> topLevelWindows() {
    return ws().topLevel;
}

std::size_t liveWindowCount() {
    // Destroyed windows that still wait for their release are not counted.
    return ws().windows.size();
}

// Brings the system back to a start without windows. Registered classes, the pre-translate hook
// and the handle and timer id counters are kept, so old handles do not come up again.
void resetWindowSystem() {
    cursorClip() = CursorClip();
    WindowSystem& s = ws();
    // A copy, since destroying changes the list. A window that already went with its owner is no
    // longer found, and its call does nothing.
    const std::vector<HWND> tops = s.topLevel;
    for (const HWND h : tops) DestroyWindow(h);
    // Emptied after the windows are destroyed, because their handlers may post messages, start
    // timers or add idle actions on the way out.
    s.queue.clear();
    s.timers.clear();
    s.idleActions.clear();
    s.focus = s.capture = nullptr;
    std::fill(std::begin(s.keys), std::end(s.keys), BYTE{0});
    std::fill(std::begin(s.asyncKeys), std::end(s.asyncKeys), BYTE{0});
    s.lastClick = LastClick{};
    s.cursors.clear();
    s.cursor = nullptr;
    s.cursorPos = {0, 0};
    setActiveWindow(nullptr);
    // Comes last, when the windows behind the temporary objects are gone.
    AfxDeleteTemporaryWindows();
}

}  // namespace afx
