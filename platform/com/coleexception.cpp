/*
 * Carries COM failures as class-library exceptions, thrown as pointers to heap objects, so
 * handlers catch by pointer and take over the object; fallback message texts come from _com_error.
 */
#include "com/coleexception.h"

#include "com/comerror.h"

IMPLEMENT_DYNAMIC(COleException, CException)
IMPLEMENT_DYNAMIC(COleDispatchException, CException)

SCODE COleException::Process(const CException* pAnyException) {
    if (!pAnyException) return E_UNEXPECTED;
    // IsKindOf also accepts derived classes. COleDispatchException derives from CException
    // directly, so it falls through to E_UNEXPECTED.
    if (pAnyException->IsKindOf(RUNTIME_CLASS(COleException))) {
        return static_cast<const COleException*>(pAnyException)->m_sc;
    }
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CMemoryException))) return E_OUTOFMEMORY;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CNotSupportedException))) return E_NOTIMPL;
    return E_UNEXPECTED;
}

CString COleException::GetMessageText() const {
    // CString copies the text before the temporary _com_error that owns it is gone.
    return CString(_com_error(m_sc).ErrorMessage());
}

void AfxThrowOleException(SCODE sc) {
    throw new COleException(sc);
}

COleDispatchException::COleDispatchException(LPCTSTR lpszDescription, UINT nHelpID, WORD wCode)
    : m_wCode(wCode),
      m_strDescription(lpszDescription ? lpszDescription : L""),
      m_dwHelpContext(nHelpID) {}

CString COleDispatchException::GetMessageText() const {
    if (!m_strDescription.IsEmpty()) return m_strDescription;
    // m_scError starts as S_OK, whose text would report success, so E_FAIL takes its place.
    return CString(_com_error(m_scError != S_OK ? m_scError : E_FAIL).ErrorMessage());
}

void AfxThrowOleDispatchException(WORD wCode, LPCTSTR lpszDescription, UINT nHelpID) {
    throw new COleDispatchException(lpszDescription, nHelpID, wCode);
}
