#pragma once
// The class library's exceptions. They are thrown as pointers made with new
// (`throw new CFileException(...)`), caught as pointers and released with
// Delete(), as the modules' code expects.
#include <string>
#include <vector>

#include "afx/cobject.h"
#include "wincore/cstring.h"

class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    // An exception made on the heap deletes itself in Delete(); one made on
    // the stack passes FALSE.
    explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}

    // Copies the message, cut to nMaxError - 1 characters, into the buffer;
    // FALSE (and an empty buffer) when the exception has no message.
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError,
                                 UINT* pnHelpContext = nullptr) const;
    // Records the message where a test can read it (afx::reportedErrors) and
    // answers as the message box would: IDOK.
    virtual int ReportError(UINT nType = 0, UINT nMessageID = 0) const;
    void Delete();

    // The whole message without a length limit; empty when there is none.
    virtual CString GetMessageText() const { return CString(); }

    BOOL m_bAutoDelete;
};

class CSimpleException : public CException {
    DECLARE_DYNAMIC(CSimpleException)
public:
    using CException::CException;
};

class CMemoryException : public CSimpleException {
    DECLARE_DYNAMIC(CMemoryException)
public:
    using CSimpleException::CSimpleException;
    CString GetMessageText() const override;
};

class CNotSupportedException : public CSimpleException {
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    using CSimpleException::CSimpleException;
    CString GetMessageText() const override;
};

class CInvalidArgException : public CSimpleException {
    DECLARE_DYNAMIC(CInvalidArgException)
public:
    using CSimpleException::CSimpleException;
    CString GetMessageText() const override;
};

// Raised after the user has already been told; it carries no message.
class CUserException : public CSimpleException {
    DECLARE_DYNAMIC(CUserException)
public:
    using CSimpleException::CSimpleException;
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowInvalidArgException();
[[noreturn]] void AfxThrowUserException();

namespace afx {
// Messages passed to ReportError, oldest first.
const std::vector<std::wstring>& reportedErrors();
void clearReportedErrors();
void recordReportedError(const std::wstring& text);

// Deletes a caught exception at the end of a CATCH block unless it is thrown
// on with THROW_LAST.
class CatchGuard {
public:
    explicit CatchGuard(CException* e) : m_e(e) {}
    ~CatchGuard() {
        if (m_e) m_e->Delete();
    }
    CatchGuard(const CatchGuard&) = delete;
    CatchGuard& operator=(const CatchGuard&) = delete;
    void release() { m_e = nullptr; }

private:
    CException* m_e;
};
}  // namespace afx

// The class library's exception macros over C++ exceptions. The caught
// exception is deleted at the end of its block unless THROW_LAST passes it on.
#define TRY try
#define CATCH(class_name, e)               \
    catch (class_name * e) {               \
        afx::CatchGuard _afxCatchGuard(e); \
        {
#define AND_CATCH(class_name, e)           \
    }                                      \
    }                                      \
    catch (class_name * e) {               \
        afx::CatchGuard _afxCatchGuard(e); \
        {
#define END_CATCH \
    }             \
    }
#define CATCH_ALL(e) CATCH(CException, e)
#define AND_CATCH_ALL(e) AND_CATCH(CException, e)
#define END_CATCH_ALL END_CATCH
#define THROW(e) throw e
#define THROW_LAST()              \
    do {                          \
        _afxCatchGuard.release(); \
        throw;                    \
    } while (0)
