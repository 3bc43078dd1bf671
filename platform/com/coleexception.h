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

// The exception a class-library dispatch wrapper raises when an automation
// call fails: the server's code, description and status. ReportError shows
// the description in a message box (recorded, as every reported error).
class COleDispatchException : public CException {
    DECLARE_DYNAMIC(COleDispatchException)
public:
    COleDispatchException(LPCTSTR lpszDescription, UINT nHelpID, WORD wCode);
    CString GetMessageText() const override;

    WORD m_wCode;
    SCODE m_scError = S_OK;
    CString m_strSource;
    CString m_strDescription;
    DWORD m_dwHelpContext;
};

[[noreturn]] void AfxThrowOleDispatchException(WORD wCode, LPCTSTR lpszDescription,
                                               UINT nHelpID = 0);
