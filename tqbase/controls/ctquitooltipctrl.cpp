/*
 * Shows a cell's full text in a popup laid over the cell when the cell is too narrow for it.
 * Create must come first, as it stores the owner and makes the hidden window. Show measures the
 * text, places the popup and captures the mouse; leaving the cell, pressing a key or clicking
 * calls Hide, which gives the capture back. The input that closed the popup is then posted to the
 * window it was meant for, so the user need not repeat it.
 */
#include "tqbase/ctquitooltipctrl.h"

#include "afx/afxwinresource.h"
#include "afx/cdc.h"
#include "afx/cexception.h"

namespace {
constexpr const wchar_t* kClassName = L"TqUiToolTipCtrl";
constexpr UINT kSaveBits = 0x0800;

// The hit-test code of a screen point for a window: its client area or nowhere.
LRESULT hitTest(HWND window, POINT screen) {
    RECT client;
    ::GetClientRect(window, &client);
    POINT p = screen;
    ::ScreenToClient(window, &p);
    // PtInRect leaves out the right and bottom edges: in a client area 100 wide, x = 99 is inside
    // and x = 100 is not.
    return CRect(client).PtInRect(p) ? HTCLIENT : 0;
}
}  // namespace

BEGIN_MESSAGE_MAP(CTqUiToolTipCtrl, CWnd)
ON_WM_MOUSEMOVE()
ON_WM_PAINT()
END_MESSAGE_MAP()

CTqUiToolTipCtrl::CTqUiToolTipCtrl() {
    // Registered once per process; the default procedure handles it.
    static const BOOL registered = AfxRegisterWindowClass(kClassName, &::DefWindowProcW, kSaveBits,
                                                          LoadCursorW(nullptr, IDC_ARROW));
    // The result is kept for the whole process, so after a failed registration each further
    // construction throws too.
    if (!registered) AfxThrowMemoryException();
}

CTqUiToolTipCtrl::~CTqUiToolTipCtrl() {
    if (m_hWnd) DestroyWindow();
}

int CTqUiToolTipCtrl::Create(CWnd* owner) {
    // The owner is only referenced, and Show, painting and input forwarding use it, so it must
    // outlive the popup's use.
    m_pOwner = owner;
    return CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClassName, L"", WS_POPUP | WS_BORDER,
                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr)
               ? 1
               : 0;
}

int CTqUiToolTipCtrl::Show(CRect cell, const CString& text, CFont* font) {
    // A popup already visible is not moved to another cell; Hide has to come first. Without a
    // focus window in this thread nothing is shown.
    if (!m_hWnd || !m_pOwner || cell.IsRectEmpty() || IsWindowVisible() || !CWnd::GetFocus())
        return 0;
    // The cell is kept in the popup's own client coordinates for OnMouseMove. It starts at -1
    // because the client area lies inside the one-pixel border: a cell of 80 by 20 gives -1, -1,
    // 81, 20.
    m_rcText = {-1, -1, cell.Width() + 1, cell.Height()};
    m_pOwner->ClientToScreen(&cell);
    CClientDC dc(this);
    CFont* use =
        font ? font : CFont::FromHandle(reinterpret_cast<HFONT>(m_pOwner->SendMessage(WM_GETFONT)));
    CFont* old = use ? dc.SelectObject(use) : nullptr;
    // In a cell 80 pixels wide, text of 76 pixels needs exactly 80 and brings up nothing, while 77
    // needs 81 and is shown.
    const int width = dc.GetTextExtent(text).cx + 4;
    int shown = 0;
    if (cell.right < cell.left + width) {
        // Stored before the window appears, because OnPaint draws from m_strText.
        m_strText = text;
        SetWindowPos(nullptr, cell.left, cell.top, width, cell.Height(),
                     SWP_SHOWWINDOW | SWP_NOACTIVATE);
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(1, 1, text);
        // With the capture the popup also receives mouse moves outside itself and so notices when
        // the pointer leaves the cell.
        SetCapture();
        shown = 1;
    }
    if (old) dc.SelectObject(old);
    return shown;
}

void CTqUiToolTipCtrl::Hide() {
    if (!m_hWnd) return;
    // Another window may have taken the capture meanwhile, and it must keep it.
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    ShowWindow(SW_HIDE);
}

void CTqUiToolTipCtrl::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_INFOBK));
    CFont* font =
        m_pOwner ? CFont::FromHandle(reinterpret_cast<HFONT>(m_pOwner->SendMessage(WM_GETFONT)))
                 : nullptr;
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(1, 1, m_strText);
    if (old) dc.SelectObject(old);
}

HWND CTqUiToolTipCtrl::TargetAt(POINT screen) const {
    HWND under = ::WindowFromPoint(screen);
    if (!under || under == m_hWnd) under = m_pOwner ? m_pOwner->m_hWnd : nullptr;
    return under;
}

void CTqUiToolTipCtrl::OnMouseMove(UINT nFlags, CPoint point) {
    // The test uses the cell, not the popup: over the part of the text that sticks out beyond the
    // cell, the popup closes.
    if (CRect(m_rcText).PtInRect(point)) return;
    // Hiding first lets WindowFromPoint find the window beneath. The hidden window keeps its
    // position, so the conversion to screen coordinates still holds.
    Hide();
    POINT screen = point;
    ClientToScreen(&screen);
    HWND target = TargetAt(screen);
    if (!target) return;
    const LRESULT hit = hitTest(target, screen);
    // Client messages carry coordinates relative to the target, non-client messages carry screen
    // coordinates.
    if (hit == HTCLIENT) {
        POINT client = screen;
        ::ScreenToClient(target, &client);
        ::PostMessageW(target, WM_MOUSEMOVE, nFlags, MAKELPARAM(client.x, client.y));
    } else {
        ::PostMessageW(target, WM_NCMOUSEMOVE, static_cast<WPARAM>(hit),
                       MAKELPARAM(screen.x, screen.y));
    }
}

BOOL CTqUiToolTipCtrl::PreTranslateMessage(MSG* pMsg) {
    if (!m_hWnd || !IsWindowVisible()) return CWnd::PreTranslateMessage(pMsg);
    switch (pMsg->message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            // The key goes to the owner as a new message, and TRUE stops the original from being
            // dispatched as well.
            Hide();
            if (m_pOwner && m_pOwner->m_hWnd)
                ::PostMessageW(m_pOwner->m_hWnd, pMsg->message, pMsg->wParam, pMsg->lParam);
            return TRUE;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN: {
            // The position is relative to the window the message was sent to. The macros keep the
            // sign, which matters under capture, where points left of or above the popup are
            // negative.
            POINT screen{GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)};
            ::ClientToScreen(pMsg->hwnd, &screen);
            // The popup is still visible here, so a click on it resolves to the owner through
            // TargetAt.
            HWND target = TargetAt(screen);
            Hide();
            if (!target) return TRUE;
            const LRESULT hit = hitTest(target, screen);
            if (hit == HTCLIENT) {
                POINT client = screen;
                ::ScreenToClient(target, &client);
                ::PostMessageW(target, pMsg->message, pMsg->wParam, MAKELPARAM(client.x, client.y));
            } else {
                // Outside the client area the button message is replaced by its non-client
                // counterpart, such as WM_NCLBUTTONDOWN for WM_LBUTTONDOWN.
                const UINT nc = pMsg->message == WM_LBUTTONDOWN   ? WM_NCLBUTTONDOWN
                                : pMsg->message == WM_RBUTTONDOWN ? WM_NCRBUTTONDOWN
                                                                  : WM_NCMBUTTONDOWN;
                ::PostMessageW(target, nc, static_cast<WPARAM>(hit),
                               MAKELPARAM(screen.x, screen.y));
            }
            return TRUE;
        }
        default:
            // Other messages pass normally while a window of this thread has the focus. Once the
            // focus is gone, the popup closes and the message that revealed it is dropped.
            if (CWnd::GetFocus()) return CWnd::PreTranslateMessage(pMsg);
            Hide();
            return TRUE;
    }
}
