/*
 * Gives dialog windows their default procedure and their keyboard handling. IsDialogMessageW sees
 * a message before it is dispatched, asks the target through WM_GETDLGCODE which keys it wants,
 * and turns the rest of Tab, arrows, Enter and Escape into focus moves or WM_COMMAND. Both search
 * functions take a fresh list of the dialog's direct children, so the sibling order is the tab
 * order. The default button's id lives in a DialogState stored as the window's extra data.
 */
#include "afx/windialogapi.h"

#include <vector>

#include "afx/afxmessagebox.h"
#include "afx/cdialog.h"

namespace {

struct DialogState : afx::WindowExtra {
    // Zero means that DM_SETDEFID has set nothing yet; DM_GETDEFID then looks through the
    // children.
    UINT defId = 0;
};

// The state is made on first use. The handle must name a live window, since setWindowExtra stores
// nothing for another one and the last line would have no object to return.
DialogState& state(HWND h) {
    if (auto* s = afx::windowExtraAs<DialogState>(h)) return *s;
    afx::setWindowExtra(h, std::make_unique<DialogState>());
    return *afx::windowExtraAs<DialogState>(h);
}

DWORD styleOf(HWND h) {
    return static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE));
}

// The control's own style decides, so that a dialog not yet shown can set its
// first focus.
bool usable(HWND h) {
    return (styleOf(h) & WS_VISIBLE) && IsWindowEnabled(h);
}

// A copied list lets callers send messages to the controls while they walk it.
std::vector<HWND> children(HWND hDlg) {
    std::vector<HWND> out;
    for (HWND c = GetWindow(hDlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) out.push_back(c);
    return out;
}

// With a message the control can answer for that very key; without one it is asked in general.
UINT dlgCode(HWND h, const MSG* msg = nullptr) {
    return static_cast<UINT>(
        SendMessageW(h, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg)));
}

// The direct child of the dialog that holds the window.
HWND dialogChild(HWND hDlg, HWND h) {
    while (h && GetParent(h) != hDlg) h = GetParent(h);
    // Null when the climb runs out of parents, as it does for a null window or for the dialog
    // itself.
    return h;
}

// Tabbing into a radio group lands on its checked button.
HWND checkedInGroup(HWND hDlg, HWND h) {
    if (!(dlgCode(h) & DLGC_RADIOBUTTON)) return h;
    HWND c = h;
    // The controls are sent messages during the walk and could be hidden or disabled by them, so h
    // might not come round again; the bound ends the loop then.
    for (int guard = 0; guard < 1000; ++guard) {
        if (usable(c) && (dlgCode(c) & DLGC_RADIOBUTTON) &&
            SendMessageW(c, BM_GETCHECK, 0, 0) == BST_CHECKED)
            return c;
        c = GetNextDlgGroupItem(hDlg, c, FALSE);
        if (!c || c == h) break;
    }
    // With no button checked, the tab stop that was found takes the focus.
    return h;
}

// The first control of the window's group.
HWND groupStart(HWND h) {
    while (h && !(styleOf(h) & WS_GROUP)) {
        const HWND previous = GetWindow(h, GW_HWNDPREV);
        // Without WS_GROUP on the way, the first sibling counts as the start of the group.
        if (!previous) break;
        h = previous;
    }
    return h;
}

// Tab and Shift+Tab leave the group they start in.
HWND nextTabGroup(HWND hDlg, HWND focus, bool previous) {
    const HWND from = dialogChild(hDlg, focus);
    const HWND group = from ? groupStart(from) : nullptr;
    // The skipping below applies to Shift+Tab. With radio buttons A (WS_GROUP) and B both tab
    // stops and the focus on B, the previous stop A has the same group start, so the walk goes on
    // to the stop before A. Coming back to the starting control ends it.
    HWND next = GetNextDlgTabItem(hDlg, focus, previous);
    for (int guard = 0;
         previous && next && next != from && groupStart(next) == group && guard < 1000; ++guard)
        next = GetNextDlgTabItem(hDlg, next, TRUE);
    return next;
}

// Rounds halves away from zero and multiplies in 64 bits; c must be positive. 7 * 6 / 4 gives (42
// + 2) / 4 = 11, and -7 * 6 / 4 gives -11.
int mulDiv(int a, int b, int c) {
    const long long p = static_cast<long long>(a) * b;
    return static_cast<int>((p >= 0 ? p + c / 2 : p - c / 2) / c);
}

// The button may be null while id is still usable: pressCommand then sends the command without a
// button.
HWND defaultButton(HWND hDlg, UINT& id) {
    const auto answer = static_cast<DWORD>(SendMessageW(hDlg, DM_GETDEFID, 0, 0));
    id = HIWORD(answer) == DC_HASDEFID ? LOWORD(answer) : static_cast<UINT>(IDOK);
    return GetDlgItem(hDlg, static_cast<int>(id));
}

void pressCommand(HWND hDlg, UINT id, HWND button) {
    // A missing button does not stop the command, so Escape works in a dialog without a Cancel
    // button; a disabled one does.
    if (button && !IsWindowEnabled(button)) {
        MessageBeep(0);
        return;
    }
    SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// The constructor registers the dialog class during static initialisation. The class table is
// created on first access, so the order in which the files initialise does not matter.
struct Registration {
    Registration() { AfxRegisterWindowClass(L"#32770", &DefDlgProcW, CS_DBLCLKS); }
};
const Registration gRegistration;

}  // namespace

LRESULT DefDlgProcW(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam) {
    switch (Msg) {
        case DM_GETDEFID: {
            UINT id = state(hDlg).defId;
            if (!id) {
                id = IDOK;
                for (const HWND c : children(hDlg))
                    if (dlgCode(c) & DLGC_DEFPUSHBUTTON) {
                        id = static_cast<UINT>(GetDlgCtrlID(c));
                        break;
                    }
            }
            return MAKELONG(id, DC_HASDEFID);
        }
        case DM_SETDEFID: {
            const UINT id = static_cast<UINT>(wParam);
            UINT old = 0;
            // The old default has to be read before the new id is stored, or both lookups below
            // would find the new button.
            defaultButton(hDlg, old);
            state(hDlg).defId = id;
            // The default look moves to the new button.
            if (const HWND previous = GetDlgItem(hDlg, static_cast<int>(old));
                previous && (dlgCode(previous) & DLGC_DEFPUSHBUTTON))
                SendMessageW(previous, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
            if (const HWND next = GetDlgItem(hDlg, static_cast<int>(id));
                next && (dlgCode(next) & DLGC_UNDEFPUSHBUTTON))
                SendMessageW(next, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
            return TRUE;
        }
        case WM_CLOSE:
            // Closing a dialog is its Cancel.
            pressCommand(hDlg, IDCANCEL, GetDlgItem(hDlg, IDCANCEL));
            // Returning here keeps WM_CLOSE from DefWindowProcW, which would destroy the window
            // without asking the IDCANCEL handler.
            return 0;
        default:
            return DefWindowProcW(hDlg, Msg, wParam, lParam);
    }
}

HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
    if (!IsWindow(hDlg)) return nullptr;
    std::vector<HWND> stops;
    for (const HWND c : children(hDlg))
        if (usable(c) && (styleOf(c) & WS_TABSTOP)) stops.push_back(c);
    if (stops.empty()) return nullptr;
    const HWND from = dialogChild(hDlg, hCtl);
    // The list size stands for "not among the tab stops".
    std::size_t at = stops.size();
    for (std::size_t i = 0; i < stops.size(); ++i)
        if (stops[i] == from) at = i;
    if (at == stops.size()) {
        // Not a tab stop itself: count from its place among all controls.
        const std::vector<HWND> all = children(hDlg);
        if (!from) return bPrevious ? stops.back() : stops.front();
        bool passed = false;
        HWND candidate = nullptr;
        // For children A (stop), B (no stop), C (stop) and a start at B, backward keeps the last
        // stop seen before B, which is A, and forward returns the first one after it, C.
        for (const HWND c : all) {
            if (c == from) {
                passed = true;
                if (bPrevious) break;
                continue;
            }
            const bool stop = usable(c) && (styleOf(c) & WS_TABSTOP);
            if (!stop) continue;
            if (bPrevious)
                candidate = c;
            else if (passed)
                return c;
        }
        if (bPrevious) return candidate ? candidate : stops.back();
        return stops.front();
    }
    const std::size_t n = stops.size();
    // Adding n first keeps the unsigned subtraction from wrapping: with n = 3 and at = 0, backward
    // gives (0 + 3 - 1) % 3 = 2.
    return stops[bPrevious ? (at + n - 1) % n : (at + 1) % n];
}

HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
    if (!IsWindow(hDlg)) return nullptr;
    const std::vector<HWND> all = children(hDlg);
    const HWND from = dialogChild(hDlg, hCtl);
    std::size_t at = all.size();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i] == from) at = i;
    if (at == all.size()) return nullptr;
    // The group is the range [first, last): from the nearest WS_GROUP at or before the control up
    // to the next one after it.
    std::size_t first = at;
    while (first > 0 && !(styleOf(all[first]) & WS_GROUP)) --first;
    std::size_t last = at + 1;
    while (last < all.size() && !(styleOf(all[last]) & WS_GROUP)) ++last;
    const std::size_t n = last - first;
    // Steps run from 1 to n - 1, leaving out the start. With first = 2, n = 3 and at = 4, one step
    // forward gives 2 + (2 + 1) % 3 = 2.
    for (std::size_t step = 1; step < n; ++step) {
        const std::size_t k =
            bPrevious ? first + (at - first + n - step) % n : first + (at - first + step) % n;
        if (usable(all[k])) return all[k];
    }
    return from;
}

BOOL MapDialogRect(HWND hDlg, LPRECT lpRect) {
    if (!lpRect || (hDlg && !IsWindow(hDlg))) return FALSE;
    lpRect->left = mulDiv(lpRect->left, wc::kDialogBaseUnitX, 4);
    lpRect->right = mulDiv(lpRect->right, wc::kDialogBaseUnitX, 4);
    lpRect->top = mulDiv(lpRect->top, wc::kDialogBaseUnitY, 8);
    lpRect->bottom = mulDiv(lpRect->bottom, wc::kDialogBaseUnitY, 8);
    return TRUE;
}

BOOL EndDialog(HWND hDlg, INT_PTR nResult) {
    // A window without an attached object, or with one that is not a CDialog, gives null here.
    auto* dialog = dynamic_cast<CDialog*>(afx::attachedWindow(hDlg));
    if (!dialog) return FALSE;
    dialog->EndDialog(static_cast<int>(nResult));
    return TRUE;
}

namespace afx {
void focusDialogControl(HWND hCtl) {
    if (!IsWindow(hCtl)) return;
    SetFocus(hCtl);
    // The focus messages run handlers that may destroy the control, hence the second check.
    if (IsWindow(hCtl) && (dlgCode(hCtl) & DLGC_HASSETSEL)) SendMessageW(hCtl, EM_SETSEL, 0, -1);
}
}  // namespace afx

BOOL IsDialogMessageW(HWND hDlg, LPMSG lpMsg) {
    if (!lpMsg || !IsWindow(hDlg)) return FALSE;
    if (lpMsg->hwnd != hDlg && !IsChild(hDlg, lpMsg->hwnd)) return FALSE;
    if (lpMsg->message == WM_KEYDOWN) {
        const HWND focus = GetFocus();
        const HWND target = lpMsg->hwnd;
        const UINT code = dlgCode(target, lpMsg);
        const UINT vk = static_cast<UINT>(lpMsg->wParam);
        if (!(code & DLGC_WANTALLKEYS)) {
            switch (vk) {
                case VK_TAB:
                    // Leaving the switch sends the key on to the control by the normal dispatch
                    // below.
                    if (code & DLGC_WANTTAB) break;
                    if (const HWND next =
                            nextTabGroup(hDlg, focus, (GetKeyState(VK_SHIFT) & 0x8000) != 0))
                        afx::focusDialogControl(checkedInGroup(hDlg, next));
                    return TRUE;
                case VK_LEFT:
                case VK_UP:
                case VK_RIGHT:
                case VK_DOWN: {
                    if (code & DLGC_WANTARROWS) break;
                    const HWND next =
                        GetNextDlgGroupItem(hDlg, focus, vk == VK_LEFT || vk == VK_UP);
                    if (next && next != focus) {
                        afx::focusDialogControl(next);
                        // Moving onto an automatic radio button checks it.
                        if (IsWindow(next) && (dlgCode(next) & DLGC_RADIOBUTTON) &&
                            (styleOf(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
                            SendMessageW(next, BM_CLICK, 0, 0);
                    }
                    return TRUE;
                }
                case VK_RETURN: {
                    // Enter on a focused push button presses that button rather than the default
                    // one.
                    if (focus && (dlgCode(focus) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) &&
                        IsChild(hDlg, focus)) {
                        pressCommand(hDlg, static_cast<UINT>(GetDlgCtrlID(focus)), focus);
                    } else {
                        UINT id = IDOK;
                        const HWND button = defaultButton(hDlg, id);
                        pressCommand(hDlg, id, button);
                    }
                    return TRUE;
                }
                case VK_ESCAPE:
                    pressCommand(hDlg, IDCANCEL, GetDlgItem(hDlg, IDCANCEL));
                    return TRUE;
                default:
                    break;
            }
        }
    }
    // Other messages for the dialog are dispatched here, so the caller must not dispatch a message
    // again after TRUE.
    TranslateMessage(lpMsg);
    DispatchMessageW(lpMsg);
    return TRUE;
}
