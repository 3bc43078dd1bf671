/*
 * Holds each module's strings in one process-wide state and finds them by id, either in one named
 * module or along a search order that begins at the current resource handle. The functions that
 * touch the tables or handles lock the state's mutex first; findIn and locate do not lock and rely
 * on their caller for it. Text passes from the table through a std::wstring to the caller's
 * CString, and the buffer forms then cut that CString to size in copyOut.
 */
#include "afx/afxresource.h"

#include <algorithm>
#include <cwchar>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>

#include "afx/afxresourcestate.h"
#include "afx/cdynlinklibrary.h"

namespace {

// The process's own instance until the host program names another.
char gProcessInstanceToken;

bool chainLoader(UINT id, std::wstring& out) {
    CString text;
    if (!AfxLoadString(id, text)) return false;
    out = text.str();
    return true;
}

// The constructor's side effect is the whole point: the constant below is never read, yet removing
// it would leave chainLoader uninstalled.
struct LoaderInstaller {
    LoaderInstaller() { wc::setStringLoader(&chainLoader); }
};
const LoaderInstaller gLoaderInstaller;

bool findIn(afx::ResourceState& state, HINSTANCE hModule, UINT nID, std::wstring* out) {
    const auto table = state.strings.find(hModule);
    if (table == state.strings.end()) return false;
    const auto entry = table->second.find(nID);
    if (entry == table->second.end()) return false;
    if (out) *out = entry->second;
    return true;
}

// The module that holds the id, by the lookup order; null when none does.
HINSTANCE locate(afx::ResourceState& state, UINT nID, std::wstring* out) {
    if (findIn(state, state.currentResource, nID, out)) return state.currentResource;
    // Two passes over the chain put system libraries last wherever they were inserted. With a
    // chain of S (system), A, B the search goes A, B, S. Libraries without a resource handle are
    // skipped.
    for (const bool system : {false, true}) {
        for (const CDynLinkLibrary* library : state.chain) {
            if (static_cast<bool>(library->m_bSystem) != system || !library->m_hResource) continue;
            if (findIn(state, library->m_hResource, nID, out)) return library->m_hResource;
        }
    }
    return nullptr;
}

}  // namespace

namespace afx {
// Both handles start as the same address, which is how AfxSetInstanceHandle can tell that no
// separate resource handle has been chosen.
ResourceState& resourceState() {
    // Never destroyed: modules' unload routines reach the chain from their own
    // destructors, which may run after this library's statics are gone.
    static ResourceState* state =
        new ResourceState{{}, {}, &gProcessInstanceToken, &gProcessInstanceToken, {}};
    return *state;
}

// Returns a snapshot, so callers walk it without holding the lock; later changes to the chain do
// not show in it.
std::vector<HINSTANCE> resourceSearchOrder() {
    ResourceState& state = resourceState();
    std::lock_guard lock(state.mutex);
    std::vector<HINSTANCE> order{state.currentResource};
    for (const bool system : {false, true})
        for (const CDynLinkLibrary* library : state.chain)
            if (static_cast<bool>(library->m_bSystem) == system && library->m_hResource)
                order.push_back(library->m_hResource);
    return order;
}
}  // namespace afx

void AfxRegisterStringTable(HINSTANCE hModule, std::initializer_list<AFX_STRING_RESOURCE> entries) {
    AfxRegisterStringTable(hModule, entries.begin(), entries.size());
}

void AfxRegisterStringTable(HINSTANCE hModule, const AFX_STRING_RESOURCE* entries,
                            std::size_t count) {
    afx::ResourceState& state = afx::resourceState();
    std::lock_guard lock(state.mutex);
    auto& table = state.strings[hModule];
    for (std::size_t i = 0; i < count; ++i) {
        // A null text is stored as an empty one, so the id still counts as found and loading it
        // answers TRUE.
        table[entries[i].nID] = entries[i].lpszText ? entries[i].lpszText : L"";
    }
}

void AfxUnregisterStringTable(HINSTANCE hModule) {
    afx::ResourceState& state = afx::resourceState();
    std::lock_guard lock(state.mutex);
    state.strings.erase(hModule);
}

HINSTANCE AfxGetInstanceHandle() {
    afx::ResourceState& state = afx::resourceState();
    std::lock_guard lock(state.mutex);
    return state.instance;
}

void AfxSetInstanceHandle(HINSTANCE hInstance) {
    afx::ResourceState& state = afx::resourceState();
    std::lock_guard lock(state.mutex);
    // Compare before instance is overwritten. If both handles are P, setting H moves both to H; if
    // the resource handle was already R, it stays R.
    if (state.currentResource == state.instance) state.currentResource = hInstance;
    state.instance = hInstance;
}

HINSTANCE AfxGetResourceHandle() {
    afx::ResourceState& state = afx::resourceState();
    std::lock_guard lock(state.mutex);
    return state.currentResource;
}

void AfxSetResourceHandle(HINSTANCE hInstResource) {
    afx::ResourceState& state = afx::resourceState();
    std::lock_guard lock(state.mutex);
    state.currentResource = hInstResource;
}

HINSTANCE AfxFindStringResourceHandle(UINT nID) {
    afx::ResourceState& state = afx::resourceState();
    std::lock_guard lock(state.mutex);
    HINSTANCE found = locate(state, nID, nullptr);
    return found ? found : state.currentResource;
}

BOOL AfxLoadStringFrom(HINSTANCE hModule, UINT nID, CString& rString) {
    afx::ResourceState& state = afx::resourceState();
    std::lock_guard lock(state.mutex);
    std::wstring text;
    if (!findIn(state, hModule, nID, &text)) {
        rString.Empty();
        return FALSE;
    }
    rString = text;
    return TRUE;
}

BOOL AfxLoadString(UINT nID, CString& rString) {
    afx::ResourceState& state = afx::resourceState();
    std::lock_guard lock(state.mutex);
    std::wstring text;
    if (!locate(state, nID, &text)) {
        rString.Empty();
        return FALSE;
    }
    rString = text;
    return TRUE;
}

namespace {
int copyOut(const CString& text, LPTSTR buffer, UINT size) {
    // A zero size must leave here, because size - 1 below would wrap to a huge count. With size 5
    // and a text of 9 characters, 4 are copied and the zero goes to index 4.
    if (!buffer || size == 0) return 0;
    const std::size_t n = std::min<std::size_t>(text.GetLength(), size - 1);
    std::wmemcpy(buffer, text.GetString(), n);
    buffer[n] = 0;
    return static_cast<int>(n);
}
}  // namespace

int AfxLoadString(UINT nID, LPTSTR lpszBuf, UINT nMaxBuf) {
    CString text;
    // The result can be ignored: a miss empties the text, so copyOut writes just the closing zero
    // and returns 0.
    AfxLoadString(nID, text);
    return copyOut(text, lpszBuf, nMaxBuf);
}

int LoadStringW(HINSTANCE hInstance, UINT uID, LPWSTR lpBuffer, int cchBufferMax) {
    CString text;
    AfxLoadStringFrom(hInstance, uID, text);
    return copyOut(text, lpBuffer, cchBufferMax > 0 ? static_cast<UINT>(cchBufferMax) : 0);
}
