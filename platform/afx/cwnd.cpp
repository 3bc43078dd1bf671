/*
 * Ties window handles to CWnd objects and carries messages to them. AfxCallWndProc records a
 * message and calls WindowProc, which tries OnWndMsg (commands, notifications, then the message
 * map) and falls back to DefWindowProc; the plain handlers get there through Default(), which
 * reads that record. A handle has either an attached object, kept by afx::attachWindow, or a
 * temporary wrapper that FromHandle makes and this code owns. Much of the rest forwards to the
 * system function of the same name with m_hWnd.
 */
#include "afx/cwnd.h"
#include "afx/cdc.h"

#include <cwchar>
#include <memory>
#include <unordered_map>
#include <vector>

#include "afx/afxmessagebox.h"
#include "afx/cdataexchange.h"

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

namespace {

// The map live holds one wrapper per handle. Wrappers whose window has gone wait in gone, so that
// pointers handed out earlier stay valid until AfxDeleteTemporaryWindows.
struct TemporaryWindows {
    std::unordered_map<HWND, std::unique_ptr<CWnd>> live;
    std::vector<std::unique_ptr<CWnd>> gone;
};

// The tables are never deleted. Destroying them at exit would run ~CWnd on the live wrappers, and
// that destroys the windows they name.
TemporaryWindows& temporaries() {
    static TemporaryWindows* t = new TemporaryWindows;
    return *t;
}

// The message each object is handling, innermost last, for Default().
struct CurrentMessage {
    CWnd* wnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<CurrentMessage>& currentMessages() {
    static std::vector<CurrentMessage> stack;
    return stack;
}

struct HookInstaller {
    HookInstaller() { afx::setPreTranslateHook(&AfxPreTranslateMessage); }
};
// The constructor runs during static initialisation, so the hook is in place without a call from
// the program.
const HookInstaller gHookInstaller;

}  // namespace

// Messages nest: a handler that sends another message pushes a second entry and pops it before its
// own. Nothing after WindowProc touches pWnd, so a handler may end up deleting the object.
LRESULT AfxCallWndProc(CWnd* pWnd, HWND, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    auto& stack = currentMessages();
    stack.push_back({pWnd, nMsg, wParam, lParam});
    const LRESULT result = pWnd->WindowProc(nMsg, wParam, lParam);
    stack.pop_back();
    return result;
}

// Sets the object's side of the link only. CreateEx does not store the handle it gets back on
// success.
void AfxWindowAttached(CWnd* pWnd, HWND hWnd) {
    pWnd->m_hWnd = hWnd;
}

// The handle is cleared first because PostNcDestroy may delete the object, and ~CWnd would
// otherwise destroy the window again. pWnd must not be used after the call.
void AfxWindowFinalRelease(CWnd* pWnd) {
    pWnd->m_hWnd = nullptr;
    pWnd->PostNcDestroy();
}

// The wrapper loses its handle, so its later destruction leaves the window system alone, and it
// moves to gone instead of being deleted because a caller may still hold the pointer. A handle
// without a wrapper is ignored.
void AfxWindowGone(HWND hWnd) {
    TemporaryWindows& t = temporaries();
    const auto it = t.live.find(hWnd);
    if (it == t.live.end()) return;
    it->second->m_hWnd = nullptr;
    t.gone.push_back(std::move(it->second));
    t.live.erase(it);
}

// Ends the life of wrappers whose windows have gone; those in live stay. Call it where no code
// still holds such a pointer.
void AfxDeleteTemporaryWindows() {
    temporaries().gone.clear();
}

// Offers the message to the window it is for, then to each parent in turn, up to and including the
// first window without WS_CHILD. The first object that returns TRUE ends the walk. Windows without
// an attached object are passed over.
BOOL AfxPreTranslateMessage(MSG* pMsg) {
    HWND h = pMsg->hwnd;
    while (h && IsWindow(h)) {
        // The parent is read before PreTranslateMessage runs, since that call may destroy h and
        // the parent could then no longer be found.
        const HWND parent = (GetWindowLongW(h, GWL_STYLE) & WS_CHILD) ? ::GetParent(h) : nullptr;
        if (CWnd* w = afx::attachedWindow(h); w && w->PreTranslateMessage(pMsg)) return TRUE;
        h = parent;
    }
    return FALSE;
}

void AfxPumpMessages() {
    afx::pumpMessages();
}

// The idle action runs only when pumpMessage reports FALSE, so FALSE from here means that both
// did.
BOOL AfxPumpMessage() {
    if (afx::pumpMessage()) return TRUE;
    return afx::runIdleAction() ? TRUE : FALSE;
}

// The link is cut before the window is destroyed. Messages sent during destruction then no longer
// reach this object, whose derived parts are already gone by this point.
CWnd::~CWnd() {
    if (!m_hWnd) return;
    const HWND h = m_hWnd;
    afx::attachWindow(h, nullptr);
    m_hWnd = nullptr;
    ::DestroyWindow(h);
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    return afx::attachedWindow(hWnd);
}

// An attached object wins; otherwise the same temporary wrapper is returned on repeated calls
// while the window lives. The table owns the wrapper, so the caller must not delete it. Null or a
// dead handle gives null.
CWnd* CWnd::FromHandle(HWND hWnd) {
    if (!IsWindow(hWnd)) return nullptr;
    if (CWnd* w = afx::attachedWindow(hWnd)) return w;
    auto& live = temporaries().live;
    // operator[] adds an empty slot for a new handle, and the test below fills it just once.
    auto& slot = live[hWnd];
    if (!slot) {
        slot = std::make_unique<CWnd>();
        slot->m_hWnd = hWnd;
    }
    return slot.get();
}

// An object holds one handle at a time, so a second Attach without Detach fails. m_hWnd is set
// last, which leaves the object unchanged on failure.
BOOL CWnd::Attach(HWND hWndNew) {
    if (m_hWnd || !IsWindow(hWndNew)) return FALSE;
    if (!afx::attachWindow(hWndNew, this)) return FALSE;
    m_hWnd = hWndNew;
    return TRUE;
}

// The window itself lives on, and the caller becomes responsible for the returned handle. Null
// comes back if nothing was attached.
HWND CWnd::Detach() {
    const HWND h = m_hWnd;
    if (h) afx::attachWindow(h, nullptr);
    m_hWnd = nullptr;
    return h;
}

// PreSubclassWindow runs after the attachment, so an override can already use m_hWnd.
BOOL CWnd::SubclassWindow(HWND hWnd) {
    if (!Attach(hWnd)) return FALSE;
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    if (!pParent) return FALSE;
    const HWND control = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
    return control ? SubclassWindow(control) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
    return Detach();
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) {
    return TRUE;
}

// The arguments are gathered in cs so that PreCreateWindow can change them; the window is then
// made from cs alone. A null or empty class name becomes AfxWnd. An object that already has a
// window is refused.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                    LPVOID lpParam) {
    if (m_hWnd) return FALSE;
    CREATESTRUCT cs{lpParam,
                    nullptr,
                    nIDorHMenu,
                    hWndParent,
                    nHeight,
                    nWidth,
                    y,
                    x,
                    static_cast<LONG>(dwStyle),
                    lpszWindowName,
                    lpszClassName && *lpszClassName ? lpszClassName : L"AfxWnd",
                    dwExStyle};
    // A refusal still calls PostNcDestroy, so an object that deletes itself there is freed.
    // Nothing may touch this object afterwards.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    // The object is announced beforehand because messages such as WM_CREATE are sent before
    // CreateWindowExW returns the handle. The mark is cleared straight after, so that a later
    // window is not taken for this one.
    afx::setWindowUnderCreation(this);
    const HWND h = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName,
                                     static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx, cs.cy,
                                     cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    afx::setWindowUnderCreation(nullptr);
    if (!h) {
        m_hWnd = nullptr;
        return FALSE;
    }
    return TRUE;
}

// Turns edges into a size: a rect of 10, 20, 110, 70 gives x 10, y 20, width 100 and height 50.
// For a child window the menu argument carries the control ID, hence the cast of nID.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top,
                    pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, void*) {
    // A window of this kind is always a child.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CWnd::DestroyWindow() {
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

DWORD CWnd::GetStyle() const {
    return static_cast<DWORD>(GetWindowLongW(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const {
    return static_cast<DWORD>(GetWindowLongW(m_hWnd, GWL_EXSTYLE));
}

namespace {
// A changed style; with flags (SWP_FRAMECHANGED for a border) the window is
// repositioned in place, as the class library does, so that its client area
// follows the new frame.
BOOL modifyStyle(HWND hWnd, int index, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    if (!IsWindow(hWnd)) return FALSE;
    const auto old = static_cast<DWORD>(GetWindowLongW(hWnd, index));
    // Bits are removed first and added second, so a bit in both masks ends up set. With old 5,
    // dwRemove 1 and dwAdd 2 the result is 6.
    const DWORD style = (old & ~dwRemove) | dwAdd;
    // FALSE also means that the style already was as asked, not only that the window is missing.
    if (style == old) return FALSE;
    SetWindowLongW(hWnd, index, static_cast<LONG>(style));
    if (nFlags != 0)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}
}  // namespace

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    return modifyStyle(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    return modifyStyle(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

// A failed query gives an empty rectangle at the origin, so the caller never reads an unset one.
void CWnd::GetWindowRect(LPRECT lpRect) const {
    if (lpRect && !::GetWindowRect(m_hWnd, lpRect)) *lpRect = RECT{0, 0, 0, 0};
}

void CWnd::GetClientRect(LPRECT lpRect) const {
    if (lpRect && !::GetClientRect(m_hWnd, lpRect)) *lpRect = RECT{0, 0, 0, 0};
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
    if (lpRect)
        ::MoveWindow(m_hWnd, lpRect->left, lpRect->top, lpRect->right - lpRect->left,
                     lpRect->bottom - lpRect->top, bRepaint);
}

// A null pWndInsertAfter passes a null handle, which equals HWND_TOP, so the window rises to the
// top of the order unless nFlags has SWP_NOZORDER.
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
    return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy,
                          nFlags);
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const {
    ::ClientToScreen(m_hWnd, lpPoint);
}

// A RECT is laid out as two points, left/top and right/bottom, so each corner is converted as a
// POINT in place.
void CWnd::ClientToScreen(LPRECT lpRect) const {
    if (!lpRect) return;
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const {
    ::ScreenToClient(m_hWnd, lpPoint);
}

void CWnd::ScreenToClient(LPRECT lpRect) const {
    if (!lpRect) return;
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}

// A null pwndTo maps to screen coordinates.
void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const {
    ::MapWindowPoints(m_hWnd, pwndTo ? pwndTo->m_hWnd : nullptr, lpPoint, nCount);
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const {
    ::MapWindowPoints(m_hWnd, pwndTo ? pwndTo->m_hWnd : nullptr, reinterpret_cast<LPPOINT>(lpRect),
                      2);
}

// Centres over the alternate owner if given, else over the parent, and over the screen when that
// window is missing or hidden. In an area of 800 by 600 at the origin, a window of 200 by 100
// lands at 300, 250.
void CWnd::CenterWindow(CWnd* pAlternateOwner) {
    if (!IsWindow(m_hWnd)) return;
    CRect self;
    GetWindowRect(&self);
    CRect area(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    HWND center = pAlternateOwner ? pAlternateOwner->m_hWnd : ::GetParent(m_hWnd);
    if (center && IsWindow(center) && ::IsWindowVisible(center)) ::GetWindowRect(center, &area);
    const bool child = (GetStyle() & WS_CHILD) != 0;
    CPoint topLeft(area.left + (area.Width() - self.Width()) / 2,
                   area.top + (area.Height() - self.Height()) / 2);
    // The position so far is in screen coordinates, but SetWindowPos places a child relative to
    // its parent's client area.
    if (child) {
        ::ScreenToClient(::GetParent(m_hWnd), &topLeft);
    }
    ::SetWindowPos(m_hWnd, nullptr, topLeft.x, topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

BOOL CWnd::ShowWindow(int nCmdShow) {
    return ::ShowWindow(m_hWnd, nCmdShow);
}

BOOL CWnd::IsWindowVisible() const {
    return ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
    return ::EnableWindow(m_hWnd, bEnable);
}

BOOL CWnd::IsWindowEnabled() const {
    return ::IsWindowEnabled(m_hWnd);
}

CWnd* CWnd::GetParent() const {
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::SetParent(CWnd* pWndNewParent) {
    return FromHandle(::SetParent(m_hWnd, pWndNewParent ? pWndNewParent->m_hWnd : nullptr));
}

CWnd* CWnd::GetOwner() const {
    return FromHandle(afx::notificationTarget(m_hWnd));
}

void CWnd::SetOwner(CWnd* pOwnerWnd) {
    afx::setWindowOwner(m_hWnd, pOwnerWnd ? pOwnerWnd->m_hWnd : nullptr);
}

// Climbs until a window lacks WS_CHILD; for a window that is not a child this is the window
// itself.
CWnd* CWnd::GetTopLevelParent() const {
    HWND h = m_hWnd;
    while (h && (GetWindowLongW(h, GWL_STYLE) & WS_CHILD)) h = ::GetParent(h);
    return FromHandle(h);
}

CWnd* CWnd::GetWindow(UINT nCmd) const {
    return FromHandle(::GetWindow(m_hWnd, nCmd));
}

CWnd* CWnd::GetNextWindow(UINT nFlag) const {
    return FromHandle(::GetWindow(m_hWnd, nFlag));
}

BOOL CWnd::IsChild(const CWnd* pWnd) const {
    return pWnd ? ::IsChild(m_hWnd, pWnd->m_hWnd) : FALSE;
}

CWnd* CWnd::GetDlgItem(int nID) const {
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}

void CWnd::GetDlgItem(int nID, HWND* phWnd) const {
    if (phWnd) *phWnd = ::GetDlgItem(m_hWnd, nID);
}

int CWnd::GetDlgCtrlID() const {
    return ::GetDlgCtrlID(m_hWnd);
}

// Returns the ID the window had before.
int CWnd::SetDlgCtrlID(int nID) {
    return static_cast<int>(SetWindowLongPtrW(m_hWnd, GWL_ID, nID));
}

CWnd* CWnd::ChildWindowFromPoint(POINT point) const {
    return FromHandle(::ChildWindowFromPoint(m_hWnd, point));
}

CWnd* CWnd::ChildWindowFromPoint(POINT point, UINT nFlags) const {
    return FromHandle(::ChildWindowFromPointEx(m_hWnd, point, nFlags));
}

CWnd* CWnd::WindowFromPoint(POINT point) {
    return FromHandle(::WindowFromPoint(point));
}

void CWnd::SetWindowText(LPCTSTR lpszString) {
    ::SetWindowTextW(m_hWnd, lpszString);
}

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const {
    return ::GetWindowTextW(m_hWnd, lpszStringBuf, nMaxCount);
}

void CWnd::GetWindowText(CString& rString) const {
    const int length = ::GetWindowTextLengthW(m_hWnd);
    // One extra character leaves room for the terminator. The string is then cut to the count
    // really copied: for "abc" the buffer holds 4 and is resized to 3.
    std::wstring buffer(static_cast<std::size_t>(length) + 1, L'\0');
    const int n = ::GetWindowTextW(m_hWnd, buffer.data(), length + 1);
    buffer.resize(static_cast<std::size_t>(n));
    rString = buffer;
}

int CWnd::GetWindowTextLength() const {
    return ::GetWindowTextLengthW(m_hWnd);
}

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString) {
    ::SetWindowTextW(::GetDlgItem(m_hWnd, nID), lpszString);
}

// The string is emptied first, so a missing control yields an empty string and 0, the same answer
// as a control without text.
int CWnd::GetDlgItemText(int nID, CString& rString) const {
    rString.Empty();
    const HWND item = ::GetDlgItem(m_hWnd, nID);
    if (!item) return 0;
    FromHandle(item)->GetWindowText(rString);
    return rString.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) {
    // The longest text is "-2147483648", 11 characters and a terminator, so 16 are enough. With
    // all 32 bits set, nValue reads "-1" when signed and "4294967295" when not.
    wchar_t text[16];
    if (bSigned)
        std::swprintf(text, 16, L"%d", static_cast<int>(nValue));
    else
        std::swprintf(text, 16, L"%u", nValue);
    SetDlgItemText(nID, text);
}

// Reads the whole trimmed text as a decimal number. lpTrans stays FALSE until everything has
// passed, and it is the one way to tell a real 0 from a failure.
UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
    if (lpTrans) *lpTrans = FALSE;
    CString text;
    if (!::GetDlgItem(m_hWnd, nID)) return 0;
    GetDlgItemText(nID, text);
    text.Trim();
    const std::wstring& s = text.str();
    std::size_t i = 0;
    bool negative = false;
    // A minus counts as a sign only for signed reading; otherwise the digit test below rejects it.
    // A plus sign is rejected in both cases.
    if (bSigned && i < s.size() && s[i] == L'-') {
        negative = true;
        ++i;
    }
    // Catches empty text and a lone minus.
    if (i >= s.size()) return 0;
    long long value = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < L'0' || s[i] > L'9') return 0;
        value = value * 10 + (s[i] - L'0');
        // Testing after each digit keeps value far from overflow however long the text is. The
        // signed limit is one above the largest int so that "-2147483648" can pass.
        if (value > (bSigned ? 0x80000000LL : 0xFFFFFFFFLL)) return 0;
    }
    if (negative) value = -value;
    // The same magnitude without a minus, 2147483648, does not fit an int and fails here.
    if (bSigned && value > 0x7FFFFFFFLL) return 0;
    if (lpTrans) *lpTrans = TRUE;
    // A negative number comes back as its unsigned bit pattern, so -5 returns 0xFFFFFFFB; the
    // caller casts it to int.
    return static_cast<UINT>(value);
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) {
    SendDlgItemMessage(nIDButton, BM_SETCHECK, nCheck, 0);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const {
    return static_cast<UINT>(SendDlgItemMessage(nIDButton, BM_GETCHECK, 0, 0));
}

// The group must have consecutive IDs. If nIDCheckButton lies outside the range, all its buttons
// are cleared.
void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        SendDlgItemMessage(id, BM_SETCHECK, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Returns the lowest ID whose button reports a non-zero state, or 0 if there is none.
int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const {
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        if (::GetDlgItem(m_hWnd, id) && IsDlgButtonChecked(id)) return id;
    return 0;
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageW(::GetDlgItem(m_hWnd, nID), message, wParam, lParam);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    // Without this test a null handle would post the message to the thread's own queue instead of
    // failing.
    return m_hWnd ? ::PostMessageW(m_hWnd, message, wParam, lParam) : FALSE;
}

CWnd* CWnd::SetFocus() {
    // Passing null to the system call would take the keyboard focus away from its window, so an
    // object without a window stops here.
    if (!IsWindow(m_hWnd)) return nullptr;
    return FromHandle(::SetFocus(m_hWnd));
}

CWnd* CWnd::GetFocus() {
    return FromHandle(::GetFocus());
}

CWnd* CWnd::SetCapture() {
    return FromHandle(::SetCapture(m_hWnd));
}

CWnd* CWnd::GetCapture() {
    return FromHandle(::GetCapture());
}

CWnd* CWnd::SetActiveWindow() {
    return FromHandle(::SetActiveWindow(m_hWnd));
}

CWnd* CWnd::GetActiveWindow() {
    return FromHandle(::GetActiveWindow());
}

BOOL CWnd::SetForegroundWindow() {
    return ::SetForegroundWindow(m_hWnd);
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
    // A null handle would create a timer that belongs to no window, so none is started.
    return m_hWnd ? ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer) : 0;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
    return m_hWnd ? ::KillTimer(m_hWnd, nIDEvent) : FALSE;
}

// Returns the earlier setting; any non-zero argument is stored as TRUE.
BOOL CWnd::EnableToolTips(BOOL bEnable) {
    const BOOL previous = m_bToolTipsEnabled;
    m_bToolTipsEnabled = bEnable ? TRUE : FALSE;
    return previous;
}

// DoDataExchange moves the data in the direction given by bSaveAndValidate. A
// CDataExchange::Failure thrown on the way ends the exchange and becomes FALSE; values already
// moved are not put back here.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    if (!IsWindow(m_hWnd)) return FALSE;
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (CDataExchange::Failure&) {
        return FALSE;
    }
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

// FALSE lets AfxPreTranslateMessage go on to the parent window.
BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

// TRUE means handled, with the answer in *pResult; FALSE makes WindowProc call DefWindowProc.
// WM_COMMAND and WM_NOTIFY return from their own branches and do not reach DispatchToMap as plain
// messages.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    LRESULT ignored = 0;
    if (!pResult) pResult = &ignored;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) return FALSE;
        *pResult = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (!header) return FALSE;
        // A local result keeps *pResult untouched when nobody handles the notification.
        LRESULT result = 0;
        if (!OnNotify(wParam, lParam, &result)) return FALSE;
        *pResult = result;
        return TRUE;
    }
    afx::MsgCall call;
    call.message = message;
    call.wParam = wParam;
    call.lParam = lParam;
    call.result = pResult;
    // A control's colour request reaches the map as the one WM_CTLCOLOR with
    // the kind of control; unhandled, the window system answers it.
    AFX_CTLCOLOR ctl{};
    // Relies on the colour messages having consecutive numbers, so the difference gives the kind:
    // 0 for a message box up to 6 for a static control. The structure lives on this stack frame,
    // so a handler must not keep its address.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        ctl = {reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam),
               message - WM_CTLCOLORMSGBOX};
        call.message = WM_CTLCOLOR;
        call.lParam = reinterpret_cast<LPARAM>(&ctl);
    }
    if (DispatchToMap(call)) return TRUE;
    // Owner-drawn items ask the window that holds them; unless its map takes
    // the request, the control (or menu) draws or measures itself.
    if (message == WM_DRAWITEM) {
        OnDrawItem(static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        *pResult = TRUE;
        return TRUE;
    }
    if (message == WM_MEASUREITEM) {
        OnMeasureItem(static_cast<int>(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        *pResult = TRUE;
        return TRUE;
    }
    return FALSE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const WNDPROC proc = afx::classProc(m_hWnd);
    return proc ? ::CallWindowProcW(proc, m_hWnd, message, wParam, lParam) : 0;
}

// The low word of wParam is the ID and the high word the code: 0x03000064 is ID 100 with code
// 0x300. Without a control handle, as for a menu, the command goes straight to OnCmdMsg.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    const auto control = reinterpret_cast<HWND>(lParam);
    if (control) {
        // The control hears its own notification first.
        if (CWnd* child = afx::attachedWindow(control);
            child && child->OnChildNotify(WM_COMMAND, wParam, lParam, nullptr))
            return TRUE;
    }
    return OnCmdMsg(id, static_cast<int>(code), nullptr, nullptr);
}

// The sending control's object gets the first chance, and a TRUE from it keeps the notification
// from this window's map. The caller must have ruled out a null lParam, as OnWndMsg does.
BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (CWnd* child = afx::attachedWindow(header->hwndFrom);
        child && child->OnChildNotify(WM_NOTIFY, header->idFrom, lParam, pResult))
        return TRUE;
    AFX_NOTIFY notify{pResult, header};
    // Notification codes are negative, so the low 16 bits are kept and WM_NOTIFY goes in the high
    // word. NM_CLICK, which is -2, arrives as 0x004EFFFE.
    return OnCmdMsg(static_cast<UINT>(header->idFrom), MAKELONG(header->code & 0xFFFF, WM_NOTIFY),
                    &notify, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Runs on the control itself and looks in its own map. ID 0 and the WM_REFLECT_BASE offset keep
// these entries apart from notifications the control receives as a parent. Other messages, drawing
// and measuring included, return FALSE, so an owner-drawn control must override OnChildNotify.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_COMMAND)
        return OnCmdMsg(0, MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND), nullptr,
                        nullptr);
    if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        AFX_NOTIFY notify{pResult, header};
        return OnCmdMsg(0, MAKELONG(header->code & 0xFFFF, WM_REFLECT_BASE + WM_NOTIFY), &notify,
                        nullptr);
    }
    return FALSE;
}

// Repeats the default processing for the message this object is handling, with its original
// parameters. Outside a message it returns 0.
LRESULT CWnd::Default() {
    const auto& stack = currentMessages();
    // The search goes from the innermost entry outwards, because messages for other objects may
    // lie on top. It returns at once, since a nested message may grow the vector and invalidate
    // the iterator.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (it->wnd == this) return DefWindowProc(it->message, it->wParam, it->lParam);
    return 0;
}

void CWnd::PreSubclassWindow() {}

void CWnd::PostNcDestroy() {}

// This and the plain handlers that follow ignore their arguments and rely on Default(). An
// override that passes changed arguments to the base therefore does not alter the default
// processing.
int CWnd::OnCreate(LPCREATESTRUCT) {
    return static_cast<int>(Default());
}
void CWnd::OnDestroy() {
    Default();
}
void CWnd::OnClose() {
    Default();
}
void CWnd::OnSize(UINT, int, int) {
    Default();
}
void CWnd::OnTimer(UINT_PTR) {
    Default();
}
void CWnd::OnSetFocus(CWnd*) {
    Default();
}
void CWnd::OnKillFocus(CWnd*) {
    Default();
}
void CWnd::OnShowWindow(BOOL, UINT) {
    Default();
}
void CWnd::OnEnable(BOOL) {
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint) {
    Default();
}
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {
    Default();
}
void CWnd::OnNcPaint() {
    Default();
}
BOOL CWnd::OnNcActivate(BOOL) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnNcMouseMove(UINT, CPoint) {
    Default();
}
void CWnd::OnNcLButtonDown(UINT, CPoint) {
    Default();
}
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnCaptureChanged(CWnd*) {
    Default();
}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) {
    return static_cast<BOOL>(Default());
}
UINT CWnd::OnGetDlgCode() {
    return static_cast<UINT>(Default());
}
BOOL CWnd::OnHelpInfo(HELPINFO*) {
    return static_cast<BOOL>(Default());
}

namespace {
afx::MenuItemHook gMenuItemHook = nullptr;
}

// One hook is held at a time: a new one replaces the last, and null switches it off, since both
// users test it first.
void afx::setMenuItemHook(MenuItemHook hook) {
    gMenuItemHook = hook;
}

CDC* afx::dcFromHandle(WPARAM hdc) {
    return CDC::FromHandle(reinterpret_cast<HDC>(hdc));
}

// ctl must point to the AFX_CTLCOLOR that OnWndMsg builds, which exists only during the dispatch.
CDC* afx::ctlColorDc(LPARAM ctl) {
    return CDC::FromHandle(reinterpret_cast<const AFX_CTLCOLOR*>(ctl)->hDC);
}

CWnd* afx::ctlColorWnd(LPARAM ctl) {
    return CWnd::FromHandle(reinterpret_cast<const AFX_CTLCOLOR*>(ctl)->hWnd);
}

void CWnd::OnPaint() {
    Default();
}

BOOL CWnd::OnEraseBkgnd(CDC*) {
    return static_cast<BOOL>(Default());
}

// The record still holds the message as it arrived, so the default processing sees the particular
// colour message and not the merged WM_CTLCOLOR.
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) {
    return reinterpret_cast<HBRUSH>(Default());
}

// Menu items have no window object, so they go to the hook. For a control, the request is handed
// back to its attached object, if it has one.
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    if (!lpDrawItemStruct) return;
    if (lpDrawItemStruct->CtlType == ODT_MENU) {
        if (gMenuItemHook) gMenuItemHook(WM_DRAWITEM, reinterpret_cast<LPARAM>(lpDrawItemStruct));
        return;
    }
    if (CWnd* child = afx::attachedWindow(lpDrawItemStruct->hwndItem))
        child->OnChildNotify(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(lpDrawItemStruct), nullptr);
}

void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    if (!lpMeasureItemStruct) return;
    if (lpMeasureItemStruct->CtlType == ODT_MENU) {
        if (gMenuItemHook)
            gMenuItemHook(WM_MEASUREITEM, reinterpret_cast<LPARAM>(lpMeasureItemStruct));
        return;
    }
    // The measure structure carries no window handle, so the control is looked up by ID. That may
    // yield a temporary wrapper, whose plain OnChildNotify leaves the sizes as they are.
    if (CWnd* child = GetDlgItem(nIDCtl))
        child->OnChildNotify(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(lpMeasureItemStruct),
                             nullptr);
}

void CWnd::OnContextMenu(CWnd*, CPoint) {
    Default();
}

void CWnd::OnHScroll(UINT, UINT, CWnd*) {
    Default();
}

void CWnd::OnVScroll(UINT, UINT, CWnd*) {
    Default();
}

void CWnd::Invalidate(BOOL bErase) {
    ::InvalidateRect(m_hWnd, nullptr, bErase);
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) {
    ::InvalidateRect(m_hWnd, lpRect, bErase);
}

void CWnd::ValidateRect(LPCRECT lpRect) {
    ::ValidateRect(m_hWnd, lpRect);
}

void CWnd::UpdateWindow() {
    ::UpdateWindow(m_hWnd);
}

// The region argument is ignored; only the rectangle limits the redraw, and null means the whole
// client area.
BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, void*, UINT flags) {
    return ::RedrawWindow(m_hWnd, lpRectUpdate, nullptr, flags);
}

// Pair each call with ReleaseDC on the same window, because the handle belongs to the window
// system.
CDC* CWnd::GetDC() {
    return CDC::FromHandle(::GetDC(m_hWnd));
}

int CWnd::ReleaseDC(CDC* pDC) {
    return pDC ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0;
}
