/*
 * Turns HRESULTs into exceptions and readable text. The two issue functions throw a _com_error,
 * which holds one counted reference to an optional error object; its accessors query that object
 * and give empty or zero answers without one. ErrorMessage looks the code up in a fixed table,
 * falls back to a text with the number in it, and keeps the result for later calls.
 */
#include "com/comerror.h"

#include <cwchar>
#include <utility>

namespace {

struct MessageEntry {
    DWORD code;
    const wchar_t* text;
};

const MessageEntry kMessages[] = {
    {0x00000000, L"The operation completed successfully."},
    {0x00000001, L"Incorrect function."},
    {0x8000FFFF, L"Catastrophic failure"},
    {0x80004001, L"Not implemented"},
    {0x80004002, L"No such interface supported"},
    {0x80004003, L"Invalid pointer"},
    {0x80004004, L"Operation aborted"},
    {0x80004005, L"Unspecified error"},
    {0x80070005, L"Access is denied."},
    {0x80070006, L"The handle is invalid."},
    {0x8007000E, L"Not enough memory resources are available to complete this operation."},
    {0x80070057, L"The parameter is incorrect."},
    {0x80020001, L"Unknown interface."},
    {0x80020003, L"Member not found."},
    {0x80020004, L"Parameter not found."},
    {0x80020005, L"Type mismatch."},
    {0x80020006, L"Unknown name."},
    {0x80020007, L"No named arguments."},
    {0x80020008, L"Bad variable type."},
    {0x80020009, L"Exception occurred."},
    {0x8002000A, L"Out of present range."},
    {0x8002000B, L"Invalid index."},
    {0x8002000C, L"Unknown language."},
    {0x8002000D, L"Memory is locked."},
    {0x8002000E, L"Invalid number of parameters."},
    {0x8002000F, L"Parameter not optional."},
    {0x80020010, L"Invalid callee."},
    {0x80020011, L"Does not support a collection."},
    {0x80020012, L"Division by zero."},
    {0x80040110, L"Class does not support aggregation (or class object is remote)"},
    {0x80040111, L"ClassFactory cannot supply requested class"},
    {0x80040154, L"Class not registered"},
    {0x800401F0, L"CoInitialize has not been called."},
    {0x800401F3, L"Invalid class string"},
    {0x80010106, L"Cannot change thread mode after it is set."},
    {0x80028CA0, L"Type mismatch."},
};

// Codes above the first and up to the last carry a 16-bit dispatch code as their offset from the
// first: 0x80040205 holds 5, and 0x8004FFFF holds 0xFDFF.
constexpr DWORD kFirstDispatchCode = 0x80040200;
constexpr DWORD kLastDispatchCode = 0x8004FFFF;

}  // namespace

std::wstring tqcom::systemMessage(HRESULT hr) {
    for (const auto& entry : kMessages) {
        if (entry.code == static_cast<DWORD>(hr)) return entry.text;
    }
    // Empty means that the table has no entry; ErrorMessage relies on this to choose its fallback.
    return L"";
}

_com_error::_com_error(HRESULT hr, IErrorInfo* perrinfo, bool fAddRef)
    : m_hresult(hr), m_perrinfo(perrinfo) {
    // With fAddRef false the caller's own reference passes to this object, whose destructor
    // releases it.
    if (m_perrinfo && fAddRef) m_perrinfo->AddRef();
}

_com_error::_com_error(const _com_error& that)
    : m_hresult(that.m_hresult), m_perrinfo(that.m_perrinfo) {
    if (m_perrinfo) m_perrinfo->AddRef();
}

_com_error& _com_error::operator=(const _com_error& that) {
    if (this != &that) {
        // Taking the new reference before dropping the old one keeps the error object alive when
        // both sides share it.
        if (that.m_perrinfo) that.m_perrinfo->AddRef();
        if (m_perrinfo) m_perrinfo->Release();
        m_hresult = that.m_hresult;
        m_perrinfo = that.m_perrinfo;
        // The kept text belongs to the old code; clearing it makes ErrorMessage build it afresh.
        m_message.clear();
    }
    return *this;
}

_com_error::~_com_error() {
    if (m_perrinfo) m_perrinfo->Release();
}

IErrorInfo* _com_error::ErrorInfo() const {
    // The caller gets a reference of its own and must release it.
    if (m_perrinfo) m_perrinfo->AddRef();
    return m_perrinfo;
}

_bstr_t _com_error::Description() const {
    BSTR text = nullptr;
    if (m_perrinfo) m_perrinfo->GetDescription(&text);
    // The getter's BSTR is handed over without copying, so the _bstr_t frees it; with no error
    // object it wraps null and reads as empty.
    return _bstr_t(text, false);
}

_bstr_t _com_error::Source() const {
    BSTR text = nullptr;
    if (m_perrinfo) m_perrinfo->GetSource(&text);
    return _bstr_t(text, false);
}

_bstr_t _com_error::HelpFile() const {
    BSTR text = nullptr;
    if (m_perrinfo) m_perrinfo->GetHelpFile(&text);
    return _bstr_t(text, false);
}

DWORD _com_error::HelpContext() const {
    DWORD context = 0;
    if (m_perrinfo) m_perrinfo->GetHelpContext(&context);
    return context;
}

::GUID _com_error::GUID() const {
    ::GUID guid = GUID_NULL;
    if (m_perrinfo) m_perrinfo->GetGUID(&guid);
    return guid;
}

const wchar_t* _com_error::ErrorMessage() const {
    if (m_message.empty()) {
        m_message = tqcom::systemMessage(m_hresult);
        if (m_message.empty()) {
            wchar_t buffer[64];
            const WORD wCode = WCode();
            // A dispatch code is shown in decimal, anything else in hexadecimal: 0x80070002 reads
            // "Unknown error 0x80070002".
            if (wCode != 0) {
                std::swprintf(buffer, 64, L"IDispatch error #%d", static_cast<int>(wCode));
            } else {
                std::swprintf(buffer, 64, L"Unknown error 0x%0X", static_cast<unsigned>(m_hresult));
            }
            m_message = buffer;
        }
    }
    // The pointer leads into m_message, so it lasts no longer than this object or its next
    // assignment.
    return m_message.c_str();
}

WORD _com_error::HRESULTToWCode(HRESULT hr) {
    const auto code = static_cast<DWORD>(hr);
    return (code > kFirstDispatchCode && code <= kLastDispatchCode)
               ? static_cast<WORD>(code - kFirstDispatchCode)
               : 0;
}

HRESULT _com_error::WCodeToHRESULT(WORD wCode) {
    // From 0xFE00 on the sum would leave the dispatch range (0x80040200 + 0xFE00 = 0x80050000), so
    // such codes become the first code, which HRESULTToWCode maps to 0.
    return wCode >= 0xFE00 ? static_cast<HRESULT>(kFirstDispatchCode)
                           : static_cast<HRESULT>(kFirstDispatchCode + wCode);
}

void _com_issue_error(HRESULT hr) {
    throw _com_error(hr);
}

void _com_issue_errorex(HRESULT hr, IUnknown*, REFIID) {
    IErrorInfo* info = nullptr;
    // S_FALSE is a success code too, but means that no error object is set, so only S_OK counts.
    // The reference obtained here goes to the exception, hence no further AddRef below.
    if (GetErrorInfo(0, &info) != S_OK) info = nullptr;
    throw _com_error(hr, info, false);
}
