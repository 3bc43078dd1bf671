/*
 * Implements the named-object map and the two process-wide dictionaries built on it. The system
 * registry is filled on first use and holds the service dictionary as one of its entries, so both
 * routes reach the same services. Registering and unregistering a service work on that dictionary
 * alone.
 */
#include "zrx/rx/zrxdictionary.h"

ZCRX_DEFINE_MEMBERS_WITH(ZcRxDictionary, L"AcRxDictionary", L"AcRxObject", 0, 0, 0, nullptr,
                         nullptr, nullptr)
ZCRX_DEFINE_MEMBERS_WITH(ZcRxService, L"AcRxService", L"AcRxObject", 0, 0, 0, nullptr, nullptr,
                         nullptr)

ZcRxDictionary::~ZcRxDictionary() {
    if (m_ownsEntries)
        for (auto& [k, v] : m_entries) delete v;
}

// A missing key and a key stored with a null object both give null, so has reports false for
// either.
ZcRxObject* ZcRxDictionary::at(const ZCHAR* key) const {
    if (!key) return nullptr;
    auto it = m_entries.find(key);
    return it == m_entries.end() ? nullptr : it->second;
}

ZcRxObject* ZcRxDictionary::atPut(const ZCHAR* key, ZcRxObject* obj) {
    if (!key) return nullptr;
    // A new key starts with a null slot, so null is returned when nothing was replaced.
    ZcRxObject*& slot = m_entries[key];
    ZcRxObject* previous = slot;
    slot = obj;
    return previous;
}

ZcRxObject* ZcRxDictionary::remove(const ZCHAR* key) {
    if (!key) return nullptr;
    auto it = m_entries.find(key);
    if (it == m_entries.end()) return nullptr;
    ZcRxObject* obj = it->second;
    // Only the entry goes; the object is not deleted, even in a dictionary that owns its entries.
    m_entries.erase(it);
    return obj;
}

// Keys come out in the map's sorted order, not in order of insertion.
std::vector<std::wstring> ZcRxDictionary::keys() const {
    std::vector<std::wstring> out;
    for (auto& [k, v] : m_entries) out.push_back(k);
    return out;
}

ZcRxDictionary* zcrxServiceDictionary() {
    static ZcRxDictionary* services = [] {
        auto* d = new ZcRxDictionary();
        d->setDeletesEntries(true);
        return d;
    }();
    return services;
}

namespace zrx {
ZcRxObject* makeDynamicLinker();
ZcRxObject* makeEditor();
ZcRxObject* commandStack();
}  // namespace zrx

ZcRxDictionary* zcrxSysRegistry() {
    // Built once, on the first call. The factories called here must not call zcrxSysRegistry
    // themselves, as re-entering the initialisation of a static is undefined.
    static ZcRxDictionary* registry = [] {
        auto* d = new ZcRxDictionary();
        d->atPut(L"ServiceDictionary", zcrxServiceDictionary());
        d->atPut(L"DynamicLinker", zrx::makeDynamicLinker());
        d->atPut(L"ZcEditor", zrx::makeEditor());
        d->atPut(L"ZCAD_REGISTERED_COMMANDS", zrx::commandStack());
        return d;
    }();
    return registry;
}

ZcRxObject* zcrxRegisterService(const ZCHAR* serviceName) {
    if (!serviceName || !*serviceName) return nullptr;
    ZcRxDictionary* services = zcrxServiceDictionary();
    if (ZcRxObject* existing = services->at(serviceName)) return existing;
    auto* service = new ZcRxService();
    services->atPut(serviceName, service);
    return service;
}

bool zcrxServiceIsRegistered(const ZCHAR* serviceName) {
    return zcrxServiceDictionary()->has(serviceName);
}

bool zcrxUnregisterService(const ZCHAR* serviceName) {
    ZcRxObject* obj = zcrxServiceDictionary()->remove(serviceName);
    // For an unknown or null name obj is null, and deleting it does nothing.
    delete obj;
    return obj != nullptr;
}
ZCRX_REGISTER_HOST_CLASS(ZcRxDictionary);
ZCRX_REGISTER_HOST_CLASS(ZcRxService);
