#include "afx/cstatic.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)

namespace {

struct StaticState : afx::WindowExtra {
    HICON icon = nullptr;
    HBITMAP bitmap = nullptr;
};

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
        case STM_SETICON: {
            HICON previous = state(hWnd).icon;
            state(hWnd).icon = reinterpret_cast<HICON>(wParam);
            return reinterpret_cast<LRESULT>(previous);
        }
        case STM_GETICON:
            return reinterpret_cast<LRESULT>(state(hWnd).icon);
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
