#pragma once
// A failed archive operation: reading past the end, damaged class data, an
// operation in the wrong direction.
#include "afx/cexception.h"

class CArchiveException : public CException {
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum {
        none = 0,
        genericException = 1,
        readOnly = 2,   // writing to a loading archive
        endOfFile = 3,  // reading past the end
        writeOnly = 4,  // reading from a storing archive
        badIndex = 5,   // a reference to an object or class that was never stored
        badClass = 6,   // an unknown class, or one of the wrong kind
        badSchema = 7,  // a stored schema the class does not accept
        bufferFull = 8,
    };

    explicit CArchiveException(int cause = none, LPCTSTR lpszArchiveName = nullptr)
        : m_cause(cause), m_strFileName(lpszArchiveName ? lpszArchiveName : L"") {}

    CString GetMessageText() const override;

    int m_cause;
    CString m_strFileName;
};

[[noreturn]] void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName = nullptr);
