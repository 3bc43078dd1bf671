#pragma once
// Named-object dictionaries of the runtime: the system registry with the
// "DynamicLinker", "ServiceDictionary" and "ZcEditor" entries, and services.
#include <map>
#include <string>
#include <vector>

#include "zrx/rx/zrxobject.h"

class ZcRxDictionary : public ZcRxObject {
public:
    ZCRX_DECLARE_MEMBERS(ZcRxDictionary);
    ZcRxDictionary() = default;
    ~ZcRxDictionary() override;
    ZcRxDictionary(const ZcRxDictionary&) = delete;
    ZcRxDictionary& operator=(const ZcRxDictionary&) = delete;

    ZcRxObject* at(const ZCHAR* key) const;
    // Stores `obj` under `key` and returns what was there (the caller owns it).
    ZcRxObject* atPut(const ZCHAR* key, ZcRxObject* obj);
    // Takes the entry out and returns it (the caller owns it).
    ZcRxObject* remove(const ZCHAR* key);
    bool has(const ZCHAR* key) const { return at(key) != nullptr; }
    std::size_t numEntries() const { return m_entries.size(); }
    std::vector<std::wstring> keys() const;
    // Entries the dictionary deletes with itself.
    void setDeletesEntries(bool owns) { m_ownsEntries = owns; }

private:
    std::map<std::wstring, ZcRxObject*> m_entries;
    bool m_ownsEntries = false;
};

class ZcRxService : public ZcRxObject {
public:
    ZCRX_DECLARE_MEMBERS(ZcRxService);
    ZcRxService() = default;
    // Identifies the module that registered it, when any.
    void* dependent() const { return m_dependent; }
    void setDependent(void* d) { m_dependent = d; }

private:
    void* m_dependent = nullptr;
};

// The process-wide system registry.
ZcRxDictionary* zcrxSysRegistry();
ZcRxDictionary* zcrxServiceDictionary();
// Registers a service under `name` in "ServiceDictionary"; an existing one is returned unchanged.
ZcRxObject* zcrxRegisterService(const ZCHAR* serviceName);
bool zcrxServiceIsRegistered(const ZCHAR* serviceName);
// Removes and deletes a registered service; false when there is none.
bool zcrxUnregisterService(const ZCHAR* serviceName);
