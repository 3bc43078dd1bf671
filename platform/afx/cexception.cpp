/*
 * Supplies the message texts, reporting and throw helpers of the exception classes.
 * GetErrorMessage and ReportError both draw on the virtual GetMessageText, so a class with its own
 * text overrides only that. ReportError opens no window: it adds the text to one process-wide log,
 * which the functions in namespace afx read, extend and clear.
 */
#include "afx/cexception.h"

#include <algorithm>
#include <cwchar>
#include <mutex>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)
IMPLEMENT_DYNAMIC(CUserException, CSimpleException)

namespace {
struct ReportLog {
    std::mutex mutex;
    std::vector<std::wstring> entries;
};
// A function-local static is built on first use, so a report made during another file's static
// initialisation finds the log ready.
ReportLog& reportLog() {
    static ReportLog log;
    return log;
}
}  // namespace

namespace afx {
const std::vector<std::wstring>& reportedErrors() {
    return reportLog().entries;
}
void clearReportedErrors() {
    std::lock_guard lock(reportLog().mutex);
    reportLog().entries.clear();
}
void recordReportedError(const std::wstring& text) {
    std::lock_guard lock(reportLog().mutex);
    reportLog().entries.push_back(text);
}
}  // namespace afx

// The result tells whether a message exists, not whether it was copied: a null buffer can still
// get TRUE. With nMaxError 5, "Out of memory." becomes the four characters "Out " and a zero.
BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
    if (pnHelpContext) *pnHelpContext = 0;
    const CString text = GetMessageText();
    if (lpszError && nMaxError > 0) {
        const std::size_t n = std::min<std::size_t>(text.GetLength(), nMaxError - 1);
        std::wmemcpy(lpszError, text.GetString(), n);
        lpszError[n] = 0;
    }
    return text.IsEmpty() ? FALSE : TRUE;
}

int CException::ReportError(UINT, UINT nMessageID) const {
    CString text = GetMessageText();
    // The string resource is a fallback for exceptions without a text of their own, such as
    // CUserException.
    if (text.IsEmpty() && nMessageID != 0) text.LoadString(nMessageID);
    if (text.IsEmpty()) text = L"No error message is available.";
    afx::recordReportedError(text.str());
    return 1;  // IDOK
}

void CException::Delete() {
    // The object may be gone after this, so callers must not touch it again.
    if (m_bAutoDelete) delete this;
}

CString CMemoryException::GetMessageText() const {
    return L"Out of memory.";
}
CString CNotSupportedException::GetMessageText() const {
    return L"An unsupported operation was attempted.";
}
CString CInvalidArgException::GetMessageText() const {
    return L"Encountered an improper argument.";
}

void AfxThrowMemoryException() {
    throw new CMemoryException();
}
void AfxThrowNotSupportedException() {
    throw new CNotSupportedException();
}
void AfxThrowInvalidArgException() {
    throw new CInvalidArgException();
}
void AfxThrowUserException() {
    throw new CUserException();
}
