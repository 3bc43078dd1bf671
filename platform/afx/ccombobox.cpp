#include "afx/ccombobox.h"

#include <vector>

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

namespace {

struct ComboState : afx::WindowExtra {
    std::vector<CString> items;
    int selection = CB_ERR;
    int droppedWidth = 0;
};

ComboState& state(HWND h) {
    if (auto* s = afx::windowExtraAs<ComboState>(h)) return *s;
    afx::setWindowExtra(h, std::make_unique<ComboState>());
    return *afx::windowExtraAs<ComboState>(h);
}

struct Registration {
    Registration() { AfxRegisterWindowClass(L"ComboBox", &afx::comboBoxProc, CS_DBLCLKS); }
};
const Registration gRegistration;

bool validIndex(const ComboState& s, WPARAM index) {
    return index < s.items.size();
}

}  // namespace

namespace afx {

LRESULT comboBoxProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case CB_ADDSTRING: {
            ComboState& s = state(hWnd);
            s.items.emplace_back(reinterpret_cast<LPCWSTR>(lParam));
            return static_cast<LRESULT>(s.items.size() - 1);
        }
        case CB_DELETESTRING: {
            ComboState& s = state(hWnd);
            if (!validIndex(s, wParam)) return CB_ERR;
            s.items.erase(s.items.begin() + static_cast<std::ptrdiff_t>(wParam));
            if (s.selection >= static_cast<int>(s.items.size())) s.selection = CB_ERR;
            return static_cast<LRESULT>(s.items.size());
        }
        case CB_RESETCONTENT:
            state(hWnd).items.clear();
            state(hWnd).selection = CB_ERR;
            return 0;
        case CB_GETCOUNT:
            return static_cast<LRESULT>(state(hWnd).items.size());
        case CB_GETCURSEL:
            return state(hWnd).selection;
        case CB_SETCURSEL: {
            ComboState& s = state(hWnd);
            s.selection = validIndex(s, wParam) ? static_cast<int>(wParam) : CB_ERR;
            return s.selection;
        }
        case CB_GETLBTEXTLEN: {
            ComboState& s = state(hWnd);
            return validIndex(s, wParam) ? s.items[wParam].GetLength() : CB_ERR;
        }
        case CB_GETLBTEXT: {
            ComboState& s = state(hWnd);
            if (!validIndex(s, wParam) || !lParam) return CB_ERR;
            const CString& text = s.items[wParam];
            auto* out = reinterpret_cast<LPWSTR>(lParam);
            std::copy(text.GetString(), text.GetString() + text.GetLength(), out);
            out[text.GetLength()] = 0;
            return text.GetLength();
        }
        case CB_GETDROPPEDWIDTH:
            return state(hWnd).droppedWidth;
        case CB_SETDROPPEDWIDTH:
            state(hWnd).droppedWidth = static_cast<int>(wParam);
            return state(hWnd).droppedWidth;
        default:
            return DefWindowProcW(hWnd, message, wParam, lParam);
    }
}

int fixedTextWidth(const CString& text) {
    return text.GetLength() * fixedAverageCharWidth();
}

int fixedAverageCharWidth() {
    return wc::kDialogBaseUnitX;
}

}  // namespace afx

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(L"ComboBox", nullptr, dwStyle, rect, pParentWnd, nID);
}
int CComboBox::AddString(LPCTSTR lpszString) {
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszString)));
}
int CComboBox::DeleteString(UINT nIndex) {
    return static_cast<int>(SendMessage(CB_DELETESTRING, nIndex));
}
void CComboBox::ResetContent() {
    SendMessage(CB_RESETCONTENT);
}
int CComboBox::GetCount() const {
    return static_cast<int>(SendMessage(CB_GETCOUNT));
}
int CComboBox::GetCurSel() const {
    return static_cast<int>(SendMessage(CB_GETCURSEL));
}
int CComboBox::SetCurSel(int nSelect) {
    return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nSelect)));
}
int CComboBox::GetLBTextLen(int nIndex) const {
    return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex)));
}
int CComboBox::GetLBText(int nIndex, CString& rString) const {
    int length = GetLBTextLen(nIndex);
    if (length == CB_ERR) {
        rString.Empty();
        return CB_ERR;
    }
    std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1);
    int n = static_cast<int>(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(nIndex),
                                         reinterpret_cast<LPARAM>(buffer.data())));
    rString = CString(buffer.data(), n < 0 ? 0 : n);
    return n;
}
int CComboBox::SetDroppedWidth(UINT nWidth) {
    return static_cast<int>(SendMessage(CB_SETDROPPEDWIDTH, nWidth));
}
int CComboBox::GetDroppedWidth() const {
    return static_cast<int>(SendMessage(CB_GETDROPPEDWIDTH));
}
