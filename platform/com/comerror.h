#pragma once
// _com_error: the exception that the COM support classes raise, carrying an
// HRESULT and, when the failing object gave one, its error information.
#include "com/bstrt.h"
#include "com/iunknown.h"

class _com_error {
public:
    explicit _com_error(HRESULT hr, IErrorInfo* perrinfo = nullptr, bool fAddRef = false);
    _com_error(const _com_error& that);
    _com_error& operator=(const _com_error& that);
    virtual ~_com_error();

    HRESULT Error() const { return m_hresult; }
    WORD WCode() const { return HRESULTToWCode(m_hresult); }
    // The error information with a reference added; null when there is none.
    IErrorInfo* ErrorInfo() const;
    // From the error information; empty when there is none.
    _bstr_t Description() const;
    _bstr_t Source() const;
    _bstr_t HelpFile() const;
    DWORD HelpContext() const;
    ::GUID GUID() const;
    // The system's text for the code without its final line break; else
    // "IDispatch error #n" for the codes 0x80040201 to 0x8004FFFF (n = the
    // code minus 0x80040200), else "Unknown error 0x%0lX".
    const wchar_t* ErrorMessage() const;

    static WORD HRESULTToWCode(HRESULT hr);
    static HRESULT WCodeToHRESULT(WORD wCode);

private:
    HRESULT m_hresult;
    IErrorInfo* m_perrinfo;
    mutable std::wstring m_message;
};

[[noreturn]] void _com_issue_error(HRESULT hr);
[[noreturn]] void _com_issue_errorex(HRESULT hr, IUnknown* punk, REFIID riid);
// Raises _com_error when the code is a failure.
inline void _com_util_check(HRESULT hr) {
    if (FAILED(hr)) _com_issue_error(hr);
}

namespace tqcom {
// The system's message for a code, without the final line break; empty when
// the system has none.
std::wstring systemMessage(HRESULT hr);
}  // namespace tqcom
