/*
 * Answers the COM runtime calls inside the process. Each thread counts its own initialisations,
 * and CoCreateInstance refuses a thread whose count is zero. Server classes sit in one
 * process-wide table keyed by CLSID, each with a ProgID and a factory, and a mutex guards every
 * access to that table. Creating an object looks the factory up, runs it, and asks the new object
 * for the wanted interface.
 */
#include "com/comruntime.h"

#include <cstdlib>
#include <cwchar>
#include <map>
#include <mutex>
#include <string>

#include "wincore/guid.h"

namespace {

struct ThreadState {
    int count = 0;
    DWORD mode = 0;  // COINIT_APARTMENTTHREADED or COINIT_MULTITHREADED
};
thread_local ThreadState tThread;

struct ClassEntry {
    std::wstring progId;
    tqcom::ClassFactory factory;
};

struct Registry {
    std::mutex mutex;
    std::map<GUID, ClassEntry> classes;
};

Registry& registry() {
    // Built on first use, so static registration objects in other source files can register
    // whatever order they are constructed in.
    static Registry r;
    return r;
}

std::wstring foldAscii(const wchar_t* text) {
    std::wstring s = text ? text : L"";
    for (wchar_t& c : s) {
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c + 32);
    }
    return s;
}

}  // namespace

HRESULT CoInitializeEx(void* pvReserved, DWORD dwCoInit) {
    if (pvReserved) return E_INVALIDARG;
    // Only the apartment bit tells the modes apart: 0x6 (apartment plus COINIT_DISABLE_OLE1DDE)
    // gives 0x2, the same mode as plain 0x2.
    const DWORD mode = dwCoInit & COINIT_APARTMENTTHREADED;
    if (tThread.count > 0) {
        if (tThread.mode != mode) return RPC_E_CHANGED_MODE;
        ++tThread.count;
        return S_FALSE;
    }
    tThread.count = 1;
    tThread.mode = mode;
    return S_OK;
}

HRESULT CoInitialize(void* pvReserved) {
    return CoInitializeEx(pvReserved, COINIT_APARTMENTTHREADED);
}

void CoUninitialize() {
    // A surplus call is ignored, so the count cannot fall below zero.
    if (tThread.count > 0) --tThread.count;
}

int tqcom::threadInitCount() {
    return tThread.count;
}

HRESULT tqcom::registerClass(const wchar_t* progId, REFCLSID clsid, ClassFactory factory) {
    if (!factory) return E_INVALIDARG;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const std::wstring folded = foldAscii(progId);
    if (!folded.empty()) {
        // A ProgID names one class at most: entries of other CLSIDs that hold it in any ASCII case
        // are dropped, while the entry of this CLSID is overwritten below.
        for (auto it = r.classes.begin(); it != r.classes.end();) {
            it = (foldAscii(it->second.progId.c_str()) == folded && !(it->first == clsid))
                     ? r.classes.erase(it)
                     : std::next(it);
        }
    }
    r.classes[clsid] = ClassEntry{progId ? progId : L"", std::move(factory)};
    return S_OK;
}

HRESULT tqcom::unregisterClass(REFCLSID clsid) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return r.classes.erase(clsid) ? S_OK : REGDB_E_CLASSNOTREG;
}

HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD, REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (tThread.count == 0) return CO_E_NOTINITIALIZED;
    if (pUnkOuter) return CLASS_E_NOAGGREGATION;
    tqcom::ClassFactory factory;
    {
        Registry& r = registry();
        std::lock_guard lock(r.mutex);
        const auto found = r.classes.find(rclsid);
        if (found == r.classes.end()) return REGDB_E_CLASSNOTREG;
        // The factory is copied so that it can run after the lock is released; a factory that
        // itself used the registry would otherwise lock the mutex twice.
        factory = found->second.factory;
    }
    IUnknown* object = factory();
    if (!object) return E_OUTOFMEMORY;
    const HRESULT hr = object->QueryInterface(riid, ppv);
    // Drops the factory's reference; on success the caller is left with the one that
    // QueryInterface added.
    object->Release();
    return hr;
}

HRESULT CLSIDFromProgID(LPCOLESTR lpszProgID, LPCLSID lpclsid) {
    if (!lpszProgID || !lpclsid) return E_INVALIDARG;
    const std::wstring folded = foldAscii(lpszProgID);
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    for (const auto& [clsid, entry] : r.classes) {
        if (!entry.progId.empty() && foldAscii(entry.progId.c_str()) == folded) {
            *lpclsid = clsid;
            return S_OK;
        }
    }
    *lpclsid = GUID_NULL;
    return CO_E_CLASSSTRING;
}

HRESULT CLSIDFromString(LPCOLESTR lpsz, LPCLSID pclsid) {
    if (!lpsz || !pclsid) return E_INVALIDARG;
    if (lpsz[0] == L'{') {
        GUID guid{};
        if (wc::parseGuid(lpsz, guid) != wc::GuidParse::Ok) return CO_E_CLASSSTRING;
        *pclsid = guid;
        return S_OK;
    }
    return CLSIDFromProgID(lpsz, pclsid);
}

HRESULT ProgIDFromCLSID(REFCLSID clsid, LPOLESTR* lplpszProgID) {
    if (!lplpszProgID) return E_INVALIDARG;
    *lplpszProgID = nullptr;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const auto found = r.classes.find(clsid);
    // A class registered without a ProgID is answered like an unknown one.
    if (found == r.classes.end() || found->second.progId.empty()) return REGDB_E_CLASSNOTREG;
    const std::wstring& id = found->second.progId;
    auto* out = static_cast<LPOLESTR>(CoTaskMemAlloc((id.size() + 1) * sizeof(OLECHAR)));
    if (!out) return E_OUTOFMEMORY;
    std::wmemcpy(out, id.c_str(), id.size() + 1);
    *lplpszProgID = out;
    return S_OK;
}

void* CoTaskMemAlloc(std::size_t cb) {
    // A request for zero bytes still asks for one, so a null answer means that memory ran out.
    return std::malloc(cb ? cb : 1);
}

void CoTaskMemFree(void* pv) {
    std::free(pv);
}
