#pragma once
// Runtime classes: a dictionary of class descriptors keyed by name, parents
// resolved by name (the host's own classes are registered under the names the
// modules give as parents: "AcRxObject", "AcDbObject", "AcDbEntity" ...).
#include <cstdint>
#include <string>
#include <vector>

#include "wincore/wintypes.h"
#include "zrx/rx/zrxerrorstatus.h"

class ZcRxClass;
class ZcRxObject;

using ZcRxPseudoConstructor = ZcRxObject* (*)();

#define ZCRX_DECLARE_MEMBERS(CLASS_NAME)                                      \
public:                                                                       \
    static CLASS_NAME* cast(const ZcRxObject* inPtr) {                        \
        return (inPtr && inPtr->isKindOf(CLASS_NAME::desc()))                 \
                   ? static_cast<CLASS_NAME*>(const_cast<ZcRxObject*>(inPtr)) \
                   : nullptr;                                                 \
    }                                                                         \
    static ZcRxClass* desc();                                                 \
    ZcRxClass* isA() const override;                                          \
    static ZcRxClass* gpDesc;                                                 \
    static void rxInit()

// Defines desc/isA/rxInit for a class registered under CLASS_NAME's own name.
#define ZCRX_DEFINE_MEMBERS_WITH(CLASS_NAME, RX_NAME, PARENT_NAME, DWG_VER, MAINT_VER, PROXY,      \
                                 CONS, DXF, APP)                                                   \
    ZcRxClass* CLASS_NAME::gpDesc = nullptr;                                                       \
    ZcRxClass* CLASS_NAME::desc() {                                                                \
        if (!gpDesc) CLASS_NAME::rxInit();                                                         \
        return gpDesc;                                                                             \
    }                                                                                              \
    ZcRxClass* CLASS_NAME::isA() const {                                                           \
        return CLASS_NAME::desc();                                                                 \
    }                                                                                              \
    void CLASS_NAME::rxInit() {                                                                    \
        zrx::registerClassOnce(gpDesc, RX_NAME, PARENT_NAME, DWG_VER, MAINT_VER, PROXY, CONS, DXF, \
                               APP);                                                               \
    }

#define ZCRX_NO_CONS_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS)                                    \
    ZCRX_DEFINE_MEMBERS_WITH(CLASS_NAME, L## #CLASS_NAME, PARENT_CLASS::desc()->name(), 0, 0, 0, \
                             nullptr, nullptr, nullptr)

#define ZCRX_CONS_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS, VERNO)                                 \
    static ZcRxObject* tqMake##CLASS_NAME() {                                                     \
        return new CLASS_NAME();                                                                  \
    }                                                                                             \
    ZCRX_DEFINE_MEMBERS_WITH(CLASS_NAME, L## #CLASS_NAME, PARENT_CLASS::desc()->name(), VERNO, 0, \
                             0, &tqMake##CLASS_NAME, nullptr, nullptr)

#define ZCRX_DXF_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS, DWG_VERSION, MAINTENANCE_VERSION,      \
                                PROXY_FLAGS, DXF_NAME, APP)                                      \
    static ZcRxObject* tqMake##CLASS_NAME() {                                                    \
        return new CLASS_NAME();                                                                 \
    }                                                                                            \
    ZCRX_DEFINE_MEMBERS_WITH(CLASS_NAME, L## #CLASS_NAME, PARENT_CLASS::desc()->name(),          \
                             DWG_VERSION, MAINTENANCE_VERSION, PROXY_FLAGS, &tqMake##CLASS_NAME, \
                             L## #DXF_NAME, L## #APP)

class ZcRxObject {
public:
    virtual ~ZcRxObject() = default;

    static ZcRxClass* desc();
    static ZcRxObject* cast(const ZcRxObject* p) { return const_cast<ZcRxObject*>(p); }
    virtual ZcRxClass* isA() const;

    bool isKindOf(const ZcRxClass* cls) const;
    virtual ZcRxObject* clone() const;
    virtual Zcad::ErrorStatus copyFrom(const ZcRxObject* other);
    virtual bool isEqualTo(const ZcRxObject* other) const { return this == other; }

    static ZcRxClass* gpDesc;
};

class ZcRxClass : public ZcRxObject {
public:
    ZCRX_DECLARE_MEMBERS(ZcRxClass);

    ZcRxClass(std::wstring name, std::wstring parentName, int dwgVersion, int maintenanceVersion,
              int proxyFlags, ZcRxPseudoConstructor constructor, std::wstring dxfName,
              std::wstring appName);

    const ZCHAR* name() const { return m_name.c_str(); }
    const ZCHAR* parentName() const { return m_parentName.c_str(); }
    const ZCHAR* dxfName() const { return m_dxfName.c_str(); }
    const ZCHAR* appName() const { return m_appName.c_str(); }
    int proxyFlags() const { return m_proxyFlags; }
    int getClassVersion(int& maintenanceVersion) const {
        maintenanceVersion = m_maintenanceVersion;
        return m_dwgVersion;
    }
    int dwgVersion() const { return m_dwgVersion; }
    int maintenanceVersion() const { return m_maintenanceVersion; }
    ZcRxPseudoConstructor constructor() const { return m_constructor; }

    // The parent by name; null for the root or while the parent is not registered.
    ZcRxClass* myParent() const;
    bool isDerivedFrom(const ZcRxClass* other) const;
    // A new object through the pseudo-constructor, or null when there is none.
    ZcRxObject* create() const;

private:
    friend void deleteZcRxClass(ZcRxClass*);
    friend void zcrxBuildClassHierarchy();
    friend struct ZrxClassAccess;
    std::wstring m_name, m_parentName, m_dxfName, m_appName;
    int m_dwgVersion, m_maintenanceVersion, m_proxyFlags;
    ZcRxPseudoConstructor m_constructor;
    mutable ZcRxClass* m_parent = nullptr;
    mutable std::uint64_t m_parentEpoch = 0;  // of the dictionary m_parent was resolved in
    ZcRxClass** m_slot = nullptr;             // the owning class's gpDesc, cleared on delete
};

// Registers a class; when the name is taken by another descriptor the host
// aborts with "Class mismatch" and null is returned.
ZcRxClass* newZcRxClass(const ZCHAR* className, const ZCHAR* parentClassName, int dwgVersion = 0,
                        int maintenanceVersion = 0, int proxyFlags = 0,
                        ZcRxPseudoConstructor pseudoConstructor = nullptr,
                        const ZCHAR* dxfName = nullptr, const ZCHAR* appName = nullptr);
ZcRxClass* zcrxFindZcRxClass(const ZCHAR* className);
void deleteZcRxClass(ZcRxClass* cls);
// Resolves every parent name; parents that are still missing stay null.
void zcrxBuildClassHierarchy();
// Names of every registered class, in registration order.
std::vector<std::wstring> zcrxClassNames();

namespace zrx {
// The once-only registration every class's rxInit performs: nothing when
// `slot` already holds the registered descriptor of that name, "Class
// mismatch" when another descriptor holds the name, a new class otherwise.
void registerClassOnce(ZcRxClass*& slot, const ZCHAR* className, const ZCHAR* parentName,
                       int dwgVersion, int maintenanceVersion, int proxyFlags,
                       ZcRxPseudoConstructor constructor, const ZCHAR* dxfName,
                       const ZCHAR* appName);
}  // namespace zrx

// The host's own classes are in the dictionary from the moment the library is
// loaded, as in the real host, so that modules find their parents by name.
#define ZCRX_REGISTER_HOST_CLASS(CLASS_NAME)                               \
    [[maybe_unused]] static const bool tqHostClassRegistered##CLASS_NAME = \
        (CLASS_NAME::desc(), true)
