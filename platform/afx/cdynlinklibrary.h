#pragma once
// Extension modules: a module's record, its initialisation as a plain call,
// and the chain entry that puts its resources (and its run-time classes) in
// the lookup order.
#include <vector>

#include "afx/cobject.h"

struct AFX_EXTENSION_MODULE {
    BOOL bInitialized = FALSE;
    HMODULE hModule = nullptr;
    HMODULE hResource = nullptr;
    CRuntimeClass* pFirstSharedClass = nullptr;
    void* pFirstSharedFactory = nullptr;
};

class CDynLinkLibrary : public CObject {
    DECLARE_DYNAMIC(CDynLinkLibrary)
public:
    // Inserts the module at the head of the chain.
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem = FALSE);
    CDynLinkLibrary(HINSTANCE hModule, HINSTANCE hResource);
    // Takes the module out of the chain.
    ~CDynLinkLibrary() override;
    CDynLinkLibrary(const CDynLinkLibrary&) = delete;
    CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

    HMODULE m_hModule;
    HMODULE m_hResource;
    BOOL m_bSystem;
};

// Sets up the record once: a second call answers TRUE and changes nothing.
// FALSE for a null module handle.
BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule);
// Deletes the chain entries of the module.
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);

namespace afx {
// The chain as it is searched, for tests and diagnostics.
struct ChainEntry {
    HMODULE hModule;
    HMODULE hResource;
    BOOL bSystem;
};
std::vector<ChainEntry> resourceChain();
}  // namespace afx
