/*
 * Carries the details of a failed file operation from the point of failure to the handler, with
 * helpers that either derive the cause from an errno value or take it directly.
 */
#pragma once
// A failed file operation: the cause, the system's error number and the file.
#include "afx/cexception.h"

class CFileException : public CException {
    DECLARE_DYNAMIC(CFileException)
public:
    enum {
        // These values index the message table behind GetMessageText, so a new cause needs a text
        // at the same position.
        none = 0,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
    };

    explicit CFileException(int cause = none, LONG lOsError = -1, LPCTSTR lpszArchiveName = nullptr)
        : m_cause(cause),
          m_lOsError(lOsError),
          m_strFileName(lpszArchiveName ? lpszArchiveName : L"") {}

    // The cause for a system error number (errno).
    static int OsErrorToException(LONG lOsError);
    static int ErrnoToException(int nErrno) { return OsErrorToException(nErrno); }
    [[noreturn]] static void ThrowOsError(LONG lOsError, LPCTSTR lpszFileName = nullptr);
    [[noreturn]] static void ThrowErrno(int nErrno, LPCTSTR lpszFileName = nullptr);

    CString GetMessageText() const override;

    int m_cause;
    // Stays -1 when the thrower gave no system error number.
    LONG m_lOsError;
    // May be empty; the message then speaks of an unnamed file.
    CString m_strFileName;
};

[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1,
                                        LPCTSTR lpszFileName = nullptr);
