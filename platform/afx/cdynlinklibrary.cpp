/*
 * Keeps the chain of extension modules in the shared resource state. Constructing a
 * CDynLinkLibrary links it in and destroying it takes it out, each under the state's mutex, while
 * resourceChain hands out a copy that stays valid after the lock is released.
 */
#include "afx/cdynlinklibrary.h"

#include <algorithm>

#include "afx/afxresourcestate.h"

IMPLEMENT_DYNAMIC(CDynLinkLibrary, CObject)

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_bSystem(bSystem) {
    afx::ResourceState& rs = afx::resourceState();
    std::lock_guard lock(rs.mutex);
    // The newest module goes to the front, so it comes before those loaded earlier.
    rs.chain.insert(rs.chain.begin(), this);
}

CDynLinkLibrary::CDynLinkLibrary(HINSTANCE hModule, HINSTANCE hResource)
    : m_hModule(hModule), m_hResource(hResource), m_bSystem(FALSE) {
    afx::ResourceState& rs = afx::resourceState();
    std::lock_guard lock(rs.mutex);
    rs.chain.insert(rs.chain.begin(), this);
}

CDynLinkLibrary::~CDynLinkLibrary() {
    afx::ResourceState& rs = afx::resourceState();
    std::lock_guard lock(rs.mutex);
    rs.chain.erase(std::remove(rs.chain.begin(), rs.chain.end(), this), rs.chain.end());
}

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule) {
    if (state.bInitialized) return TRUE;
    if (!hModule) return FALSE;
    state.hModule = hModule;
    state.hResource = hModule;
    state.bInitialized = TRUE;
    return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll) {
    if (!state.bInitialized) return;
    // Entries are collected under the lock and deleted after it: each destructor takes the same
    // mutex and erases from the chain this loop walks. Since they are deleted here, entries must
    // have been created with new.
    std::vector<CDynLinkLibrary*> doomed;
    {
        afx::ResourceState& rs = afx::resourceState();
        std::lock_guard lock(rs.mutex);
        for (CDynLinkLibrary* library : rs.chain) {
            if (bAll || library->m_hModule == state.hModule) doomed.push_back(library);
        }
    }
    for (CDynLinkLibrary* library : doomed) delete library;
}

namespace afx {
std::vector<ChainEntry> resourceChain() {
    ResourceState& rs = resourceState();
    std::lock_guard lock(rs.mutex);
    std::vector<ChainEntry> entries;
    for (const CDynLinkLibrary* library : rs.chain) {
        entries.push_back({library->m_hModule, library->m_hResource, library->m_bSystem});
    }
    return entries;
}
}  // namespace afx
