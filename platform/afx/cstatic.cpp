/*
 * Implements the "Static" window class, which paints texts, icons, bitmaps, frames and filled
 * rectangles according to the style bits, and the CStatic wrapper around it. Image handles live in
 * a StaticState attached to the window, not in the CStatic object, so raw messages and wrapper
 * calls see the same images. The wrapper's image methods only send STM_ messages, which staticProc
 * answers from that state. The class is registered by a static object, ahead of any Create call
 * made after start-up.
 */
#include "afx/cstatic.h"

#include <string>

#include "afx/cdc.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)

namespace {

// Both handles are only borrowed: nothing here destroys them, and the setters hand the previous
// one back to the caller.
struct StaticState : afx::WindowExtra {
    HICON icon = nullptr;
    HBITMAP bitmap = nullptr;
};

// Creates the state on first use and hands its ownership to the window, so callers need no null
// check.
StaticState& state(HWND h) {
    if (auto* s = afx::windowExtraAs<StaticState>(h)) return *s;
    afx::setWindowExtra(h, std::make_unique<StaticState>());
    return *afx::windowExtraAs<StaticState>(h);
}

struct Registration {
    Registration() { AfxRegisterWindowClass(L"Static", &afx::staticProc, CS_DBLCLKS); }
};
const Registration gRegistration;

}  // namespace

namespace afx {

LRESULT staticProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        case WM_PAINT: {
            CPaintDC dc(hWnd);
            RECT r;
            GetClientRect(hWnd, &r);
            const DWORD style = static_cast<DWORD>(GetWindowLongW(hWnd, GWL_STYLE));
            // The type is one number in the low style bits, not a set of flags, so it is compared
            // whole; SS_NOPREFIX, SS_SUNKEN and the like are separate bits tested on style.
            const DWORD type = style & SS_TYPEMASK;
            // Icon and bitmap controls return before any text is read; without an image they draw
            // nothing.
            if (type == SS_ICON) {
                if (state(hWnd).icon) dc.DrawIcon(0, 0, state(hWnd).icon);
                return 0;
            }
            if (type == SS_BITMAP) {
                if (state(hWnd).bitmap)
                    dc.DrawState(CPoint(0, 0), CSize(0, 0), state(hWnd).bitmap, DSS_NORMAL);
                return 0;
            }
            const int n = GetWindowTextLengthW(hWnd);
            // One extra element takes the terminator that GetWindowTextW writes; the resize below
            // drops it again.
            std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
            GetWindowTextW(hWnd, text.data(), n + 1);
            text.resize(static_cast<std::size_t>(n));
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextColor(GetSysColor(IsWindowEnabled(hWnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
            UINT format = DT_WORDBREAK;
            if (type == SS_CENTER)
                format |= DT_CENTER;
            else if (type == SS_RIGHT)
                format |= DT_RIGHT;
            if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
            // A text that does not fit is cut on one line with an ellipsis:
            // at its end, after a whole word, or inside a path.
            const DWORD ellipsis = style & SS_ELLIPSISMASK;
            // DT_WORDBREAK has to go, since these ellipsis forms work on a single line here.
            // SS_ENDELLIPSIS is the case left over after the other two.
            if (ellipsis)
                format = (format & ~DT_WORDBREAK) | DT_SINGLELINE |
                         (ellipsis == SS_PATHELLIPSIS   ? DT_PATH_ELLIPSIS
                          : ellipsis == SS_WORDELLIPSIS ? DT_WORD_ELLIPSIS
                                                        : DT_END_ELLIPSIS);
            // For text this style means vertical centring, which DrawText does only together with
            // DT_SINGLELINE.
            if (style & SS_CENTERIMAGE)
                format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
            if ((style & SS_SUNKEN) || type == SS_ETCHEDFRAME) {
                // DrawEdge gets a copy, so r stays the full client rectangle for the fill or text
                // that follows.
                RECT edge = r;
                dc.DrawEdge(&edge, type == SS_ETCHEDFRAME ? EDGE_ETCHED : BDR_SUNKENOUTER, BF_RECT);
            }
            // The filled types draw no text. The comparison with SS_RIGHT covers SS_LEFT,
            // SS_CENTER and SS_RIGHT, which are 0, 1 and 2; SS_ETCHEDFRAME matches no branch and
            // shows just its edge.
            if (type == SS_BLACKRECT)
                dc.FillSolidRect(&r, GetSysColor(COLOR_WINDOWFRAME));
            else if (type == SS_GRAYRECT)
                dc.FillSolidRect(&r, GetSysColor(COLOR_3DSHADOW));
            else if (type == SS_WHITERECT)
                dc.FillSolidRect(&r, GetSysColor(COLOR_WINDOW));
            else if (type <= SS_RIGHT || type == SS_LEFTNOWORDWRAP || type == SS_SIMPLE)
                dc.DrawText(text.c_str(), -1, &r,
                            type == SS_LEFTNOWORDWRAP || type == SS_SIMPLE
                                ? (format & ~DT_WORDBREAK) | DT_SINGLELINE
                                : format);
            return 0;
        }
        case STM_SETICON: {
            HICON previous = state(hWnd).icon;
            state(hWnd).icon = reinterpret_cast<HICON>(wParam);
            return reinterpret_cast<LRESULT>(previous);
        }
        case STM_GETICON:
            return reinterpret_cast<LRESULT>(state(hWnd).icon);
        // An image type other than IMAGE_ICON is handled as a bitmap, here and in STM_GETIMAGE.
        // Icon and bitmap have separate slots, so setting one leaves the other in place.
        case STM_SETIMAGE: {
            StaticState& s = state(hWnd);
            if (wParam == IMAGE_ICON) {
                HICON previous = s.icon;
                s.icon = reinterpret_cast<HICON>(lParam);
                return reinterpret_cast<LRESULT>(previous);
            }
            HBITMAP previous = s.bitmap;
            s.bitmap = reinterpret_cast<HBITMAP>(lParam);
            return reinterpret_cast<LRESULT>(previous);
        }
        case STM_GETIMAGE:
            return wParam == IMAGE_ICON ? reinterpret_cast<LRESULT>(state(hWnd).icon)
                                        : reinterpret_cast<LRESULT>(state(hWnd).bitmap);
        case WM_LBUTTONUP:
            // Without SS_NOTIFY the click is swallowed and the parent hears nothing.
            if (GetWindowLongW(hWnd, GWL_STYLE) & SS_NOTIFY) afx::notifyParent(hWnd, STN_CLICKED);
            return 0;
        default:
            return DefWindowProcW(hWnd, message, wParam, lParam);
    }
}

}  // namespace afx

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                     UINT nID) {
    return CWnd::Create(L"Static", lpszText, dwStyle, rect, pParentWnd, nID);
}

// Uses the same icon slot as STM_SETIMAGE with IMAGE_ICON; the returned handle is null when no
// icon was set before.
HICON CStatic::SetIcon(HICON hIcon) {
    return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(hIcon)));
}

HICON CStatic::GetIcon() const {
    return reinterpret_cast<HICON>(SendMessage(STM_GETICON));
}

HBITMAP CStatic::SetBitmap(HBITMAP hBitmap) {
    return reinterpret_cast<HBITMAP>(
        SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}

HBITMAP CStatic::GetBitmap() const {
    return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP));
}
