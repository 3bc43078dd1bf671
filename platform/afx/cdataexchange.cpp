/*
 * Moves values between dialog members and controls, in the direction given by m_bSaveAndValidate.
 * A DDX function first prepares its control, which records it as the last one touched, and then
 * reads or writes it. A value that does not parse shows a message and throws
 * CDataExchange::Failure, so later DDX calls do not run and the refused member keeps its old
 * value.
 */
#include "afx/cdataexchange.h"

#include <cerrno>
#include <cwchar>
#include <cwctype>

#include "afx/afxmessagebox.h"
#include "afx/cwnd.h"

namespace {

// The class library's own texts for values that do not parse, in the
// program's language.
constexpr LPCWSTR kEnterInteger = L"Введите целое число.";
constexpr LPCWSTR kEnterNumber = L"Введите число.";

CString controlText(HWND control) {
    CString text;
    if (CWnd* w = CWnd::FromHandle(control)) w->GetWindowText(text);
    return text;
}

// White space around the number is accepted, other trailing characters are not: "12 " gives 12,
// while "12a" and blank text are refused. out is written only on success.
bool parseInteger(const CString& text, long long low, long long high, long long& out) {
    std::wstring s = text.str();
    while (!s.empty() && std::iswspace(static_cast<wint_t>(s.back()))) s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && std::iswspace(static_cast<wint_t>(s[i]))) ++i;
    if (i == s.size()) return false;
    const wchar_t* begin = s.c_str() + i;
    wchar_t* end = nullptr;
    // wcstoll sets errno on overflow but does not reset it on success, so an old error would
    // refuse a good value.
    errno = 0;
    const long long v = std::wcstoll(begin, &end, 10);
    if (errno != 0 || end == begin || *end != 0 || v < low || v > high) return false;
    out = v;
    return true;
}

// Does not return, because Fail throws; callers may therefore store the value right after their
// check.
void failWith(CDataExchange* pDX, LPCWSTR message) {
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    pDX->Fail();
}

// format must match T, since value goes to swprintf unconverted: %d for int, %u for UINT.
template <class T>
void exchangeInteger(CDataExchange* pDX, int nIDC, T& value, long long low, long long high,
                     LPCWSTR format) {
    const HWND control = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        long long v = 0;
        if (!parseInteger(controlText(control), low, high, v)) failWith(pDX, kEnterInteger);
        value = static_cast<T>(v);
    } else {
        wchar_t text[32];
        std::swprintf(text, 32, format, value);
        SetWindowTextW(control, text);
    }
}

}  // namespace

HWND CDataExchange::PrepareCtrl(int nIDC) {
    const HWND control = m_pDlgWnd ? ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC) : nullptr;
    if (!control) Fail();
    m_hWndLastControl = control;
    m_bEditLastControl = FALSE;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
    const HWND control = PrepareCtrl(nIDC);
    // Set after PrepareCtrl, which clears the flag; Fail selects the text only when it is set.
    m_bEditLastControl = TRUE;
    return control;
}

void CDataExchange::Fail() {
    // Back to the control that refused its value, with its text selected.
    if (m_bSaveAndValidate && m_hWndLastControl && IsWindow(m_hWndLastControl)) {
        SetFocus(m_hWndLastControl);
        if (m_bEditLastControl) SendMessageW(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    throw Failure{};
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    if (rControl.m_hWnd) return;
    const HWND control = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(control)) pDX->Fail();
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    const HWND control = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = controlText(control);
    else
        SetWindowTextW(control, value.GetString());
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    // Parsing in long long lets 2147483648 be refused by the range check instead of wrapping to a
    // negative int.
    exchangeInteger(pDX, nIDC, value, -2147483648LL, 2147483647LL, L"%d");
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
    // The lower limit of 0 refuses "-1", which a plain cast would turn into 4294967295.
    exchangeInteger(pDX, nIDC, value, 0, 4294967295LL, L"%u");
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
    const HWND control = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        CString text = controlText(control);
        text.Trim();
        const wchar_t* begin = text.GetString();
        wchar_t* end = nullptr;
        errno = 0;
        const double v = std::wcstod(begin, &end);
        if (text.IsEmpty() || errno == ERANGE || end == begin || *end != 0)
            failWith(pDX, kEnterNumber);
        value = v;
    } else {
        wchar_t text[64];
        // Fifteen significant digits show 0.1 as 0.1 and not as 0.10000000000000001.
        std::swprintf(text, 64, L"%.15g", value);
        SetWindowTextW(control, text);
    }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    const HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(SendMessageW(control, BM_GETCHECK, 0, 0));
    else
        SendMessageW(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
    HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) value = -1;
    int index = 0;
    for (; control; control = GetWindow(control, GW_HWNDNEXT)) {
        // The first button carries WS_GROUP itself, so the test waits until one radio button has
        // been counted; the next WS_GROUP control then ends the group.
        if (index > 0 && (GetWindowLongW(control, GWL_STYLE) & WS_GROUP)) break;
        const UINT code = static_cast<UINT>(SendMessageW(control, WM_GETDLGCODE, 0, 0));
        // Other controls between the buttons are passed over without using up an index.
        if (!(code & DLGC_RADIOBUTTON)) continue;
        if (pDX->m_bSaveAndValidate) {
            if (SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
        } else {
            SendMessageW(control, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++index;
    }
}
