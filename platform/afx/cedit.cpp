/*
 * Implements the edit control itself as the window procedure of the "Edit" class, with CEdit as a
 * thin wrapper that sends it messages. The text lives in the default window procedure, while
 * selection, limit and modified flag live in an EditState attached to the window. Typing, pasting,
 * cutting and deleting all end in replaceSelection, which applies the style rules and the limit,
 * stores the text and notifies the parent. Parent handlers may destroy the window, so code that
 * goes on after a notification tests IsWindow first.
 */
#include "afx/cedit.h"

#include "afx/cdc.h"

#include <algorithm>
#include <cwctype>

#include "wincore/clipboard.h"

IMPLEMENT_DYNAMIC(CEdit, CWnd)

namespace {

// The window system's default and largest limits.
constexpr int kDefaultLimit = 30000;
// Largest positive int less one, so limits and text positions can be computed as int.
constexpr int kLargestLimit = 0x7FFFFFFE;

// The selection runs between anchor, the end that stays put, and caret, the end that moves; either
// may be the larger. Equal values mean an empty selection.
struct EditState : afx::WindowExtra {
    int anchor = 0;
    int caret = 0;
    int limit = kDefaultLimit;
    bool modified = false;
};

// Attaches a default state on first use, so callers need no set-up step and get a valid reference
// for a live window.
EditState& state(HWND h) {
    if (auto* s = afx::windowExtraAs<EditState>(h)) return *s;
    afx::setWindowExtra(h, std::make_unique<EditState>());
    return *afx::windowExtraAs<EditState>(h);
}

DWORD styleOf(HWND h) {
    return static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE));
}

// Asks DefWindowProcW directly instead of going through editProc. The buffer has one extra place
// for the terminator, which the final resize drops.
std::wstring textOf(HWND h) {
    const auto n = static_cast<std::size_t>(DefWindowProcW(h, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(n + 1, L'\0');
    DefWindowProcW(h, WM_GETTEXT, n + 1, reinterpret_cast<LPARAM>(text.data()));
    text.resize(n);
    return text;
}

// Bypasses the WM_SETTEXT case of editProc, which would put the caret at 0, clear the modified
// flag and notify the parent on each keystroke.
void storeText(HWND h, const std::wstring& text) {
    DefWindowProcW(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// Returns the two ends in order and inside the current text: anchor 5 and caret 2 give 2 and 5,
// and with only four characters left they give 2 and 4.
void selection(HWND h, int& start, int& end) {
    const EditState& s = state(h);
    const int length = static_cast<int>(textOf(h).size());
    start = std::clamp(std::min(s.anchor, s.caret), 0, length);
    end = std::clamp(std::max(s.anchor, s.caret), 0, length);
}

void changed(HWND h) {
    state(h).modified = true;
    afx::notifyParent(h, EN_UPDATE);
    // The EN_UPDATE handler may have destroyed the window.
    if (IsWindow(h)) afx::notifyParent(h, EN_CHANGE);
}

// Replaces the selection with the text, cut to the limit; false when nothing
// of it fits.
bool replaceSelection(HWND h, std::wstring insert, bool notify) {
    std::wstring text = textOf(h);
    int start, end;
    selection(h, start, end);
    const DWORD style = styleOf(h);
    if (style & ES_UPPERCASE)
        for (wchar_t& ch : insert)
            ch = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(ch)));
    if (style & ES_LOWERCASE)
        for (wchar_t& ch : insert)
            ch = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(ch)));
    if (!(style & ES_MULTILINE)) {
        // A single line stops at the first line break.
        const std::size_t cut = insert.find_first_of(L"\r\n");
        if (cut != std::wstring::npos) insert.resize(cut);
    }
    // The selected characters are about to go, so they count as free. With a limit of 10, a text
    // of 8 and 3 selected there is room for 5, and an insert of 7 is cut to 5.
    const int room = state(h).limit - (static_cast<int>(text.size()) - (end - start));
    bool cutShort = false;
    if (static_cast<int>(insert.size()) > room) {
        // Room is negative when the limit was lowered below the length of the existing text.
        insert.resize(static_cast<std::size_t>(std::max(room, 0)));
        cutShort = true;
    }
    if (cutShort) {
        MessageBeep(0);
        afx::notifyParent(h, EN_MAXTEXT);
        if (!IsWindow(h)) return false;
    }
    // Nothing to insert and nothing to remove: the text is untouched and no change is reported. An
    // empty insert over a selection goes on and deletes it.
    if (insert.empty() && start == end) return false;
    text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start), insert);
    storeText(h, text);
    EditState& s = state(h);
    // The caret lands behind the inserted text with nothing selected.
    s.anchor = s.caret = start + static_cast<int>(insert.size());
    if (notify) changed(h);
    return true;
}

// Clamps the target, so callers may pass caret - 1 at the start or caret + 1 at the end. With
// extend the anchor stays and the selection grows or shrinks.
void moveCaret(HWND h, int to, bool extend) {
    EditState& s = state(h);
    s.caret = std::clamp(to, 0, static_cast<int>(textOf(h).size()));
    if (!extend) s.anchor = s.caret;
}

void copySelection(HWND h) {
    int start, end;
    selection(h, start, end);
    // An empty selection leaves the clipboard as it was, and a password field never gives its text
    // away.
    if (start == end || (styleOf(h) & ES_PASSWORD)) return;
    const std::wstring part =
        textOf(h).substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    if (!OpenClipboard(h)) return;
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (part.size() + 1) * sizeof(wchar_t));
    auto* chars = static_cast<wchar_t*>(GlobalLock(block));
    std::copy(part.begin(), part.end(), chars);
    chars[part.size()] = 0;
    GlobalUnlock(block);
    // Once SetClipboardData succeeds the system owns the block; it is freed here only on failure.
    if (!SetClipboardData(CF_UNICODETEXT, block)) GlobalFree(block);
    CloseClipboard();
}

void paste(HWND h) {
    if (styleOf(h) & ES_READONLY) return;
    if (!OpenClipboard(h)) return;
    std::wstring text;
    if (HANDLE block = GetClipboardData(CF_UNICODETEXT)) {
        const auto* chars = static_cast<const wchar_t*>(GlobalLock(block));
        // The block can be larger than the string in it, so the scan stops at the terminator or at
        // the end of the block, whichever comes first.
        const std::size_t count = GlobalSize(block) / sizeof(wchar_t);
        std::size_t n = 0;
        while (n < count && chars[n]) ++n;
        text.assign(chars, n);
        GlobalUnlock(block);
    }
    CloseClipboard();
    // The text was copied out before the clipboard closed, as the block belongs to the clipboard.
    // An empty paste keeps the selection.
    if (!text.empty()) replaceSelection(h, text, true);
}

// Takes the control codes that WM_CHAR delivers for Ctrl combinations first, then the editing
// keys, then plain characters. Selecting all and copying come before the read-only test because
// they change nothing.
void typeChar(HWND h, wchar_t ch) {
    const DWORD style = styleOf(h);
    const bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    if (ch == 1 && control) {  // Ctrl+A
        state(h).anchor = 0;
        moveCaret(h, static_cast<int>(textOf(h).size()), true);
        return;
    }
    if (ch == 3) return (void)copySelection(h);                    // Ctrl+C
    // Sent as messages rather than called directly, so a subclassed window sees them as well; the
    // handlers make their own read-only test.
    if (ch == 0x16) return (void)SendMessageW(h, WM_PASTE, 0, 0);  // Ctrl+V
    if (ch == 0x18) return (void)SendMessageW(h, WM_CUT, 0, 0);    // Ctrl+X
    if (style & ES_READONLY) {
        MessageBeep(0);
        return;
    }
    if (ch == 0x08) {
        int start, end;
        selection(h, start, end);
        if (start == end) {
            if (start == 0) return;
            // With nothing selected, Backspace first selects the character before the caret: in
            // "abc" with the caret at 3 the selection becomes 2 to 3 and "c" goes.
            state(h).anchor = start - 1;
        }
        replaceSelection(h, std::wstring(), true);
        return;
    }
    if (ch == L'\r') {
        // Without both styles Enter inserts nothing.
        if ((style & ES_MULTILINE) && (style & ES_WANTRETURN)) replaceSelection(h, L"\r\n", true);
        return;
    }
    if (ch == L'\t' && !(style & ES_MULTILINE)) return;
    // The remaining control codes are dropped; a tab gets this far only in a multiline edit.
    if (ch < 0x20 && ch != L'\t') return;
    // Checks typed characters only; pasted text does not pass through here.
    if ((style & ES_NUMBER) && (ch < L'0' || ch > L'9')) {
        MessageBeep(0);
        return;
    }
    replaceSelection(h, std::wstring(1, ch), true);
}

struct Registration {
    Registration() { AfxRegisterWindowClass(L"Edit", &afx::editProc, CS_DBLCLKS); }
};
// Its constructor registers the class during static initialisation, before main runs.
const Registration gRegistration;

}  // namespace

namespace afx {

LRESULT editProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            // A sunken field with the text (stars for a password), in the
            // colours the parent gives: a read-only or disabled edit asks as a
            // static text does, so it shows the face colour unless told otherwise.
            CPaintDC dc(hWnd);
            RECT r;
            GetClientRect(hWnd, &r);
            const DWORD style = styleOf(hWnd);
            const bool readOnly = (style & ES_READONLY) || !IsWindowEnabled(hWnd);
            const UINT ask = readOnly ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
            const HWND parent = GetParent(hWnd);
            // The parent may set text colours on the device context while it answers, and the
            // brush it returns fills the background.
            auto brush = reinterpret_cast<HBRUSH>(
                parent ? SendMessageW(parent, ask, reinterpret_cast<WPARAM>(dc.m_hDC),
                                      reinterpret_cast<LPARAM>(hWnd))
                       : DefWindowProcW(hWnd, ask, reinterpret_cast<WPARAM>(dc.m_hDC),
                                        reinterpret_cast<LPARAM>(hWnd)));
            if (!IsWindow(hWnd)) return 0;
            if (!brush) brush = GetSysColorBrush(readOnly ? COLOR_3DFACE : COLOR_WINDOW);
            dc.FillRect(&r, CBrush::FromHandle(brush));
            RECT edge = r;
            dc.DrawEdge(&edge, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
            const int n = GetWindowTextLengthW(hWnd);
            std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
            GetWindowTextW(hWnd, text.data(), n + 1);
            text.resize(static_cast<std::size_t>(n));
            if (style & ES_PASSWORD) text.assign(text.size(), L'*');
            // Set after the parent has answered, so a disabled edit is grey whatever colour the
            // parent chose.
            if (!IsWindowEnabled(hWnd)) dc.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
            dc.SetBkMode(TRANSPARENT);
            RECT inner{edge.left + 1, edge.top, edge.right - 1, edge.bottom};
            dc.DrawText(
                text.c_str(), -1, &inner,
                DT_NOPREFIX | ((style & ES_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER));
            return 0;
        }
        case WM_SETTEXT: {
            DefWindowProcW(hWnd, WM_SETTEXT, 0, lParam);
            // Text set from outside counts as unmodified, unlike text the user edits, yet the
            // parent still gets both notifications.
            EditState& s = state(hWnd);
            s.anchor = s.caret = 0;
            s.modified = false;
            afx::notifyParent(hWnd, EN_UPDATE);
            if (IsWindow(hWnd)) afx::notifyParent(hWnd, EN_CHANGE);
            return TRUE;
        }
        case EM_GETSEL: {
            int start, end;
            selection(hWnd, start, end);
            // Both pointers are optional. The return value packs the ends into 16 bits each, so
            // positions above 65535 are complete only through the pointers.
            if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
            if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
            return MAKELONG(start, end);
        }
        case EM_SETSEL: {
            const int length = static_cast<int>(textOf(hWnd).size());
            const auto start = static_cast<int>(static_cast<INT_PTR>(wParam));
            const auto end = static_cast<int>(lParam);
            EditState& s = state(hWnd);
            // A negative start removes the selection and leaves the caret in place.
            if (start < 0) {
                s.anchor = s.caret;
                return 0;
            }
            s.anchor = std::min(start, length);
            // A negative end means the end of the text: 0 and -1 on "hello" give anchor 0 and
            // caret 5. A start behind the end is kept as given, with the caret on the left.
            s.caret = end < 0 ? length : std::min(end, length);
            return 0;
        }
        case EM_REPLACESEL:
            // Null text acts as an empty string and deletes the selection. Read-only is not tested
            // here, so a program can still change a field the user cannot.
            replaceSelection(hWnd, lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"", true);
            return 0;
        case EM_LIMITTEXT:
            // Zero lifts the limit to the largest value. Existing text is not shortened; the limit
            // applies to later insertions.
            state(hWnd).limit = wParam == 0 || wParam > static_cast<WPARAM>(kLargestLimit)
                                    ? kLargestLimit
                                    : static_cast<int>(wParam);
            return 0;
        case EM_GETLIMITTEXT:
            return state(hWnd).limit;
        case EM_SETREADONLY: {
            const DWORD style = styleOf(hWnd);
            SetWindowLongW(
                hWnd, GWL_STYLE,
                static_cast<LONG>(wParam ? (style | ES_READONLY) : (style & ~ES_READONLY)));
            return TRUE;
        }
        case EM_GETMODIFY:
            return state(hWnd).modified ? TRUE : FALSE;
        case EM_SETMODIFY:
            state(hWnd).modified = wParam != 0;
            return 0;
        case WM_COPY:
            copySelection(hWnd);
            return 0;
        case WM_CUT:
            if (styleOf(hWnd) & ES_READONLY) return 0;
            // Copying comes first, since the removal also collapses the selection.
            copySelection(hWnd);
            replaceSelection(hWnd, std::wstring(), true);
            return 0;
        case WM_PASTE:
            paste(hWnd);
            return 0;
        case WM_CLEAR:
            if (!(styleOf(hWnd) & ES_READONLY)) replaceSelection(hWnd, std::wstring(), true);
            return 0;
        case WM_CHAR:
            typeChar(hWnd, static_cast<wchar_t>(wParam));
            return 0;
        case WM_KEYDOWN: {
            const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
            const int caret = state(hWnd).caret;
            switch (wParam) {
                case VK_LEFT:
                    // Movement starts at the caret, not at the edge of the selection; without
                    // Shift the selection collapses at the new place.
                    moveCaret(hWnd, caret - 1, shift);
                    return 0;
                case VK_RIGHT:
                    moveCaret(hWnd, caret + 1, shift);
                    return 0;
                case VK_HOME:
                    moveCaret(hWnd, 0, shift);
                    return 0;
                case VK_END:
                    moveCaret(hWnd, static_cast<int>(textOf(hWnd).size()), shift);
                    return 0;
                case VK_DELETE: {
                    if (styleOf(hWnd) & ES_READONLY) return 0;
                    int start, end;
                    selection(hWnd, start, end);
                    if (start == end) {
                        if (end >= static_cast<int>(textOf(hWnd).size())) return 0;
                        // Selects the character behind the caret for removal: in "abc" with the
                        // caret at 1 the selection becomes 1 to 2 and "b" goes.
                        state(hWnd).caret = end + 1;
                    }
                    replaceSelection(hWnd, std::wstring(), true);
                    return 0;
                }
                default:
                    break;
            }
            break;
        }
        case WM_LBUTTONDOWN:
            SetFocus(hWnd);
            return 0;
        case WM_SETFOCUS:
            afx::notifyParent(hWnd, EN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            afx::notifyParent(hWnd, EN_KILLFOCUS);
            return 0;
        case WM_GETDLGCODE: {
            UINT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
            const DWORD style = styleOf(hWnd);
            // Claims Enter for the text; otherwise dialog navigation would use it to press the
            // default button.
            if ((style & ES_MULTILINE) && (style & ES_WANTRETURN)) code |= DLGC_WANTALLKEYS;
            return code;
        }
        default:
            break;
    }
    return DefWindowProcW(hWnd, message, wParam, lParam);
}

}  // namespace afx

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(L"Edit", nullptr, dwStyle, rect, pParentWnd, nID);
}

DWORD CEdit::GetSel() const {
    return static_cast<DWORD>(SendMessage(EM_GETSEL));
}

// Uses the pointer form of EM_GETSEL, so the positions are not limited to 16 bits as they are in
// the packed overload.
void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
    DWORD start = 0, end = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    nStartChar = static_cast<int>(start);
    nEndChar = static_cast<int>(end);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL) {
    // Widening through INT_PTR keeps the sign, so a start of -1 reaches editProc as negative and
    // clears the selection.
    SendMessage(EM_SETSEL, static_cast<WPARAM>(static_cast<INT_PTR>(nStartChar)), nEndChar);
}

void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo) {
    SendMessage(EM_REPLACESEL, static_cast<WPARAM>(bCanUndo),
                reinterpret_cast<LPARAM>(lpszNewText));
}

void CEdit::SetLimitText(UINT nMax) {
    SendMessage(EM_LIMITTEXT, nMax);
}

UINT CEdit::GetLimitText() const {
    return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT));
}

BOOL CEdit::SetReadOnly(BOOL bReadOnly) {
    return static_cast<BOOL>(SendMessage(EM_SETREADONLY, static_cast<WPARAM>(bReadOnly)));
}

BOOL CEdit::GetModify() const {
    return static_cast<BOOL>(SendMessage(EM_GETMODIFY));
}

void CEdit::SetModify(BOOL bModified) {
    SendMessage(EM_SETMODIFY, static_cast<WPARAM>(bModified));
}

// Cut, Paste and Clear do nothing on a read-only edit, because editProc tests the style; Copy
// still works there.
void CEdit::Cut() {
    SendMessage(WM_CUT);
}

void CEdit::Copy() {
    SendMessage(WM_COPY);
}

void CEdit::Paste() {
    SendMessage(WM_PASTE);
}

void CEdit::Clear() {
    SendMessage(WM_CLEAR);
}
