#pragma once
// The class library's OLE exception: a failed COM call with its status code.
#include "afx/cexception.h"
#include "com/hresult.h"

class COleException : public CException {
    DECLARE_DYNAMIC(COleException)
public:
    explicit COleException(SCODE sc = S_OK) : m_sc(sc) {}
    // The status of any exception: m_sc of an OLE exception, E_OUTOFMEMORY
    // for a memory exception, E_NOTIMPL for an unsupported operation, else
    // E_UNEXPECTED.
    static SCODE Process(const CException* pAnyException);
    CString GetMessageText() const override;

    SCODE m_sc;
};

[[noreturn]] void AfxThrowOleException(SCODE sc);
