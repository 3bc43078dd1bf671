/*
 * Implements the "Button" window class and the thin CButton wrapper around it. The check and
 * pushed state belongs to the window handle, not to CButton, whose check and highlight calls send
 * BM_ messages that buttonProc answers. Mouse, space bar and BM_CLICK input meet in click(), which
 * updates the automatic kinds and then reports BN_CLICKED. Painting picks its look from the
 * style's type bits and that state, or sends WM_DRAWITEM for an owner-drawn button.
 */
#include "afx/cbutton.h"

#include "afx/cdc.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)

namespace {

struct ButtonState : afx::WindowExtra {
    int check = BST_UNCHECKED;
    bool pushed = false;
};

// The first use attaches a default ButtonState to the window, so callers need no creation step and
// can rely on the reference.
ButtonState& state(HWND h) {
    if (auto* s = afx::windowExtraAs<ButtonState>(h)) return *s;
    afx::setWindowExtra(h, std::make_unique<ButtonState>());
    return *afx::windowExtraAs<ButtonState>(h);
}

DWORD kind(HWND h) {
    return static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE)) & BS_TYPEMASK;
}

bool isRadio(DWORD k) {
    return k == BS_RADIOBUTTON || k == BS_AUTORADIOBUTTON;
}

bool hasCheck(DWORD k) {
    return k == BS_CHECKBOX || k == BS_AUTOCHECKBOX || k == BS_3STATE || k == BS_AUTO3STATE ||
           isRadio(k);
}

// The other automatic radio buttons of the group: the siblings between the
// group's first control (WS_GROUP) and the next group.
void clearGroup(HWND h) {
    const HWND parent = GetParent(h);
    if (!parent) return;
    HWND first = h;
    // Walks back to the nearest WS_GROUP control, or to the first sibling if there is none. With
    // siblings A (WS_GROUP), B, C and D (WS_GROUP), a click on C starts at A, clears A and B and
    // stops at D.
    while (!(GetWindowLongW(first, GWL_STYLE) & WS_GROUP)) {
        const HWND prev = GetWindow(first, GW_HWNDPREV);
        if (!prev) break;
        first = prev;
    }
    for (HWND c = first; c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (c != first && (GetWindowLongW(c, GWL_STYLE) & WS_GROUP)) break;
        if (c != h && kind(c) == BS_AUTORADIOBUTTON) SendMessageW(c, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

void click(HWND h) {
    const DWORD k = kind(h);
    ButtonState& s = state(h);
    if (k == BS_AUTOCHECKBOX) {
        s.check = s.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
    } else if (k == BS_AUTO3STATE) {
        // Cycles unchecked (0), checked (1), indeterminate (2) and back to 0.
        s.check = (s.check + 1) % 3;
    } else if (k == BS_AUTORADIOBUTTON) {
        s.check = BST_CHECKED;
        clearGroup(h);
    }
    // Sent last so that the parent's handler reads the new check state; the handler may also
    // destroy the window, so nothing here uses it afterwards.
    afx::notifyParent(h, BN_CLICKED);
}

// Takes client coordinates, which are negative when a captured mouse is released left of or above
// the button. The right and bottom edges are outside: with a width of 80, x = 79 counts and 80
// does not.
bool inside(HWND h, LPARAM lParam) {
    RECT client;
    GetClientRect(h, &client);
    const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    return x >= 0 && y >= 0 && x < client.right && y < client.bottom;
}

// What a button shows: owner-drawn buttons ask their parent to draw them.
void paint(HWND h) {
    // Constructed before any early return because it validates the update region; otherwise
    // WM_PAINT would keep arriving.
    CPaintDC dc(h);
    RECT r;
    GetClientRect(h, &r);
    const DWORD k = kind(h);
    const ButtonState& s = state(h);
    wchar_t text[256];
    GetWindowTextW(h, text, 256);
    const bool enabled = IsWindowEnabled(h) != FALSE;
    if (k == BS_OWNERDRAW) {
        const HWND target = afx::notificationTarget(h);
        if (!target) return;
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_BUTTON;
        dis.CtlID = static_cast<UINT>(GetDlgCtrlID(h));
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = (s.pushed ? ODS_SELECTED : 0) | (GetFocus() == h ? ODS_FOCUS : 0) |
                        (enabled ? 0 : ODS_DISABLED);
        dis.hwndItem = h;
        dis.hDC = dc.m_hDC;
        dis.rcItem = r;
        SendMessageW(target, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    if (k == BS_GROUPBOX) {
        RECT frame = r;
        // Puts the top line at about the middle of the 13-pixel caption strip, whose opaque text
        // background then interrupts it.
        frame.top += 6;
        dc.DrawEdge(&frame, EDGE_ETCHED, BF_RECT);
        RECT label{r.left + 8, r.top, r.right - 8, r.top + 13};
        dc.SetBkMode(OPAQUE);
        dc.SetBkColor(GetSysColor(COLOR_3DFACE));
        dc.DrawText(text, -1, &label, DT_SINGLELINE | DT_LEFT);
        return;
    }
    if (hasCheck(k)) {
        const LONG box = 13;
        // Centres the mark: a client height of 21 gives top 4 and bottom 17.
        const LONG top = (r.bottom - box) / 2;
        RECT mark{0, top, box, top + box};
        dc.DrawFrameControl(&mark, DFC_BUTTON,
                            (isRadio(k) ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK) |
                                (s.check ? DFCS_CHECKED : 0) | (enabled ? 0 : DFCS_INACTIVE));
        RECT label{box + 4, r.top, r.right, r.bottom};
        dc.DrawText(text, -1, &label, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        return;
    }
    dc.DrawFrameControl(&r, DFC_BUTTON, DFCS_BUTTONPUSH | (s.pushed ? DFCS_PUSHED : 0));
    dc.DrawText(text, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    if (GetFocus() == h) {
        RECT focus{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3};
        dc.DrawFocusRect(&focus);
    }
}

struct Registration {
    // Runs during static initialisation, so the class gets registered without an explicit call.
    Registration() { AfxRegisterWindowClass(L"Button", &afx::buttonProc, CS_DBLCLKS); }
};
const Registration gRegistration;

}  // namespace

namespace afx {

LRESULT buttonProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case BM_GETCHECK:
            return hasCheck(kind(hWnd)) ? state(hWnd).check : BST_UNCHECKED;
        case BM_SETCHECK:
            // Two bits keep the check clear of the other BM_GETSTATE flags: checked (1), pushed
            // (4) and focused (8) combine to 13.
            if (hasCheck(kind(hWnd))) state(hWnd).check = static_cast<int>(wParam) & 3;
            return 0;
        case BM_GETSTATE: {
            const ButtonState& s = state(hWnd);
            return s.check | (s.pushed ? BST_PUSHED : 0) | (GetFocus() == hWnd ? BST_FOCUS : 0);
        }
        case BM_SETSTATE:
            state(hWnd).pushed = wParam != 0;
            return 0;
        case BM_SETSTYLE: {
            const DWORD style = static_cast<DWORD>(GetWindowLongW(hWnd, GWL_STYLE));
            // Replaces only the low word, which holds the BS_ bits, and keeps the WS_ bits:
            // 0x50010002 with wParam 9 becomes 0x50010009.
            SetWindowLongW(
                hWnd, GWL_STYLE,
                static_cast<LONG>((style & ~0xFFFFu) | (static_cast<DWORD>(wParam) & 0xFFFF)));
            return 0;
        }
        case BM_CLICK:
            if (IsWindowEnabled(hWnd)) click(hWnd);
            return 0;
        case WM_GETDLGCODE: {
            const DWORD k = kind(hWnd);
            if (k == BS_GROUPBOX) return DLGC_STATIC;
            if (isRadio(k)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
            if (k == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
            if (k == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
            return DLGC_BUTTON;
        }
        case WM_LBUTTONDBLCLK:
            // CS_DBLCLKS makes the second press arrive as this message. These kinds report it
            // without setting pushed, so the release that follows is no click; the others treat it
            // as an ordinary press.
            if (isRadio(kind(hWnd)) || kind(hWnd) == BS_OWNERDRAW ||
                (GetWindowLongW(hWnd, GWL_STYLE) & BS_NOTIFY)) {
                afx::notifyParent(hWnd, BN_DOUBLECLICKED);
                return 0;
            }
            [[fallthrough]];
        case WM_LBUTTONDOWN:
            if (kind(hWnd) == BS_GROUPBOX) return 0;
            SetFocus(hWnd);
            // Moving the focus runs other handlers, which may have destroyed this window.
            if (!IsWindow(hWnd)) return 0;
            SetCapture(hWnd);
            state(hWnd).pushed = true;
            return 0;
        case WM_LBUTTONUP: {
            if (!IsWindow(hWnd)) return 0;
            // Read before it is cleared, and cleared before click(), whose notification may
            // destroy the window. A release without a press, or outside the client area, does not
            // click.
            const bool wasPushed = state(hWnd).pushed;
            state(hWnd).pushed = false;
            if (GetCapture() == hWnd) ReleaseCapture();
            if (wasPushed && inside(hWnd, lParam)) click(hWnd);
            return 0;
        }
        case WM_KEYDOWN:
            if (wParam == VK_SPACE) {
                state(hWnd).pushed = true;
                return 0;
            }
            break;
        case WM_KEYUP:
            // The click comes on release, and only if the press was seen here and the focus
            // stayed.
            if (wParam == VK_SPACE && state(hWnd).pushed) {
                state(hWnd).pushed = false;
                click(hWnd);
                return 0;
            }
            break;
        case WM_PAINT:
            paint(hWnd);
            return 0;
        case WM_SETFOCUS:
            if (GetWindowLongW(hWnd, GWL_STYLE) & BS_NOTIFY) afx::notifyParent(hWnd, BN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            // Losing the focus cancels a press in progress, so a later mouse or space release does
            // not click.
            state(hWnd).pushed = false;
            if (GetWindowLongW(hWnd, GWL_STYLE) & BS_NOTIFY) afx::notifyParent(hWnd, BN_KILLFOCUS);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(hWnd, message, wParam, lParam);
}

}  // namespace afx

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                     UINT nID) {
    return CWnd::Create(L"Button", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

int CButton::GetCheck() const {
    return static_cast<int>(SendMessage(BM_GETCHECK));
}

void CButton::SetCheck(int nCheck) {
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck));
}

UINT CButton::GetState() const {
    return static_cast<UINT>(SendMessage(BM_GETSTATE));
}

void CButton::SetState(BOOL bHighlight) {
    SendMessage(BM_SETSTATE, static_cast<WPARAM>(bHighlight));
}

UINT CButton::GetButtonStyle() const {
    return GetStyle() & 0xFFFF;
}

void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw) {
    SendMessage(BM_SETSTYLE, nStyle, bRedraw);
}

// Draws nothing by default; owner-drawn buttons override it.
void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // TRUE marks the message as handled; the rest goes to CWnd.
    if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
