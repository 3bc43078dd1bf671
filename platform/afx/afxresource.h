#pragma once
// String resources. Each module registers its string table as C++ data under
// its instance handle; a string is looked up in the current resource handle,
// then along the chain of extension modules (the most recently inserted
// first, system modules last). A missing id gives an empty text.
// CString::LoadString resolves through this layer: the loader is installed
// when the library is loaded.
#include <cstddef>
#include <initializer_list>

#include "wincore/cstring.h"

struct AFX_STRING_RESOURCE {
    UINT nID;
    LPCWSTR lpszText;
};

// Registers (or extends; a repeated id takes the later text) the string table
// of a module.
void AfxRegisterStringTable(HINSTANCE hModule, std::initializer_list<AFX_STRING_RESOURCE> entries);
void AfxRegisterStringTable(HINSTANCE hModule, const AFX_STRING_RESOURCE* entries,
                            std::size_t count);
void AfxUnregisterStringTable(HINSTANCE hModule);

// The process's own instance (the host program) and the current resource
// handle, which starts as the instance.
HINSTANCE AfxGetInstanceHandle();
void AfxSetInstanceHandle(HINSTANCE hInstance);
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);

// The module whose table holds the id, by the lookup order above; the current
// resource handle when none does.
HINSTANCE AfxFindStringResourceHandle(UINT nID);
// Exactly the named module's table.
BOOL AfxLoadStringFrom(HINSTANCE hModule, UINT nID, CString& rString);
// By the lookup order; FALSE and an empty text when the id is missing.
BOOL AfxLoadString(UINT nID, CString& rString);
// The buffer form: the length copied (cut to nMaxBuf - 1), 0 when missing.
int AfxLoadString(UINT nID, LPTSTR lpszBuf, UINT nMaxBuf);
// The Windows form over one module's table.
int LoadStringW(HINSTANCE hInstance, UINT uID, LPWSTR lpBuffer, int cchBufferMax);

// Makes a module's resources the current ones for the lifetime of the object
// and puts the previous handle back on every path.
class CAfxResourceScope {
public:
    explicit CAfxResourceScope(HINSTANCE hResource) : m_hPrevious(AfxGetResourceHandle()) {
        AfxSetResourceHandle(hResource);
    }
    ~CAfxResourceScope() { AfxSetResourceHandle(m_hPrevious); }
    CAfxResourceScope(const CAfxResourceScope&) = delete;
    CAfxResourceScope& operator=(const CAfxResourceScope&) = delete;

private:
    HINSTANCE m_hPrevious;
};
