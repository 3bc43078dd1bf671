#include "com/coleexception.h"

#include "com/comerror.h"

IMPLEMENT_DYNAMIC(COleException, CException)

SCODE COleException::Process(const CException* pAnyException) {
    if (!pAnyException) return E_UNEXPECTED;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(COleException))) {
        return static_cast<const COleException*>(pAnyException)->m_sc;
    }
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CMemoryException))) return E_OUTOFMEMORY;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CNotSupportedException))) return E_NOTIMPL;
    return E_UNEXPECTED;
}

CString COleException::GetMessageText() const {
    return CString(_com_error(m_sc).ErrorMessage());
}

void AfxThrowOleException(SCODE sc) {
    throw new COleException(sc);
}
