/*
 * Keeps the process-wide dictionary of class descriptors and answers kind, clone and creation
 * requests from it. A class's desc() registers its descriptor on first use and caches it in
 * gpDesc; isKindOf then walks from descriptor to descriptor through parent names looked up in the
 * dictionary. Registration and deletion both advance a shared epoch, which tells every descriptor
 * to look its parent up again.
 */
#include "zrx/rx/zrxobject.h"

#include <algorithm>
#include <map>
#include <memory>

#include "zrx/rx/zrxabort.h"

namespace {

struct ClassDictionary {
    std::map<std::wstring, ZcRxClass*> byName;
    // The map sorts by name, so registration order is kept separately. A change to one container
    // must be matched in the other and followed by a step of epoch.
    std::vector<ZcRxClass*> order;
    // Counts the registrations and deletions: a parent resolved under the
    // current count is still the one the name gives.
    std::uint64_t epoch = 1;
};

ClassDictionary& dictionary() {
    // Created on the first call, so static initialisers in other source files can register classes
    // before this file's own have run.
    static ClassDictionary* d =
        new ClassDictionary();  // never destroyed: modules may unload after exit
    return *d;
}

}  // namespace

ZcRxClass* ZcRxObject::gpDesc = nullptr;

// The root registers with an empty parent name, which is where myParent() ends the walk.
ZcRxClass* ZcRxObject::desc() {
    if (!gpDesc)
        zrx::registerClassOnce(gpDesc, L"AcRxObject", L"", 0, 0, 0, nullptr, nullptr, nullptr);
    return gpDesc;
}

ZcRxClass* ZcRxObject::isA() const {
    return ZcRxObject::desc();
}

bool ZcRxObject::isKindOf(const ZcRxClass* cls) const {
    const ZcRxClass* mine = isA();
    return mine && cls && mine->isDerivedFrom(cls);
}

// The caller owns the copy. Null comes back when the class has no pseudo-constructor or copyFrom()
// fails, which the base version does, so a class must override copyFrom() to be cloneable.
ZcRxObject* ZcRxObject::clone() const {
    const ZcRxClass* cls = isA();
    ZcRxObject* copy = cls ? cls->create() : nullptr;
    if (copy && copy->copyFrom(this) != Zcad::eOk) {
        delete copy;
        copy = nullptr;
    }
    return copy;
}

Zcad::ErrorStatus ZcRxObject::copyFrom(const ZcRxObject*) {
    return Zcad::eNotApplicable;
}

ZCRX_DEFINE_MEMBERS_WITH(ZcRxClass, L"AcRxClass", L"AcRxObject", 0, 0, 0, nullptr, nullptr, nullptr)

ZcRxClass::ZcRxClass(std::wstring name, std::wstring parentName, int dwgVersion,
                     int maintenanceVersion, int proxyFlags, ZcRxPseudoConstructor constructor,
                     std::wstring dxfName, std::wstring appName)
    : m_name(std::move(name)),
      m_parentName(std::move(parentName)),
      m_dxfName(std::move(dxfName)),
      m_appName(std::move(appName)),
      m_dwgVersion(dwgVersion),
      m_maintenanceVersion(maintenanceVersion),
      m_proxyFlags(proxyFlags),
      m_constructor(constructor) {}

ZcRxClass* ZcRxClass::myParent() const {
    if (m_parentName.empty()) return nullptr;
    // Resolved by name again whenever the dictionary changed since: a parent
    // registered later, or deleted and registered again, is found. Kind
    // questions ask this for every object a drawing files.
    auto& d = dictionary();
    // Descriptors start at epoch 0 and the dictionary at 1, so the first call does a lookup. A
    // missing parent is cached too, as null, until the next registration or deletion.
    if (m_parentEpoch == d.epoch) return m_parent;
    auto it = d.byName.find(m_parentName);
    m_parent = it == d.byName.end() ? nullptr : it->second;
    m_parentEpoch = d.epoch;
    return m_parent;
}

bool ZcRxClass::isDerivedFrom(const ZcRxClass* other) const {
    if (!other) return false;
    int guard = 0;
    // A class counts as derived from itself. The limit ends the walk when parent names form a
    // loop, such as A naming B and B naming A; the answer is then false after 1000 steps.
    for (const ZcRxClass* c = this; c && guard < 1000; c = c->myParent(), ++guard)
        if (c == other) return true;
    return false;
}

ZcRxObject* ZcRxClass::create() const {
    return m_constructor ? m_constructor() : nullptr;
}

ZcRxClass* newZcRxClass(const ZCHAR* className, const ZCHAR* parentClassName, int dwgVersion,
                        int maintenanceVersion, int proxyFlags,
                        ZcRxPseudoConstructor pseudoConstructor, const ZCHAR* dxfName,
                        const ZCHAR* appName) {
    if (!className || !*className) return nullptr;
    auto& d = dictionary();
    // Names are compared exactly, including case. The existing descriptor stays in place.
    if (d.byName.count(className)) {
        zcrx_abort(L"Class mismatch");
        return nullptr;
    }
    auto* cls = new ZcRxClass(className, parentClassName ? parentClassName : L"", dwgVersion,
                              maintenanceVersion, proxyFlags, pseudoConstructor,
                              dxfName ? dxfName : L"", appName ? appName : L"");
    d.byName[cls->name()] = cls;
    d.order.push_back(cls);
    ++d.epoch;
    return cls;
}

ZcRxClass* zcrxFindZcRxClass(const ZCHAR* className) {
    if (!className) return nullptr;
    auto& d = dictionary();
    auto it = d.byName.find(className);
    return it == d.byName.end() ? nullptr : it->second;
}

void deleteZcRxClass(ZcRxClass* cls) {
    if (!cls) return;
    auto& d = dictionary();
    auto it = d.byName.find(cls->name());
    // The name may by now belong to another descriptor, whose entry must survive.
    if (it != d.byName.end() && it->second == cls) d.byName.erase(it);
    d.order.erase(std::remove(d.order.begin(), d.order.end(), cls), d.order.end());
    // Makes children drop their cached pointer to this descriptor before it is freed.
    ++d.epoch;
    // With gpDesc cleared, the next desc() registers the class afresh instead of returning freed
    // memory.
    if (cls->m_slot && *cls->m_slot == cls) *cls->m_slot = nullptr;
    delete cls;
}

void zcrxBuildClassHierarchy() {
    // Called only to fill the parent caches; a later registration makes them stale again.
    for (ZcRxClass* c : dictionary().order) c->myParent();
}

std::vector<std::wstring> zcrxClassNames() {
    std::vector<std::wstring> names;
    for (ZcRxClass* c : dictionary().order) names.emplace_back(c->name());
    return names;
}

struct ZrxClassAccess {
    static void bind(ZcRxClass* cls, ZcRxClass** slot) { cls->m_slot = slot; }
};

namespace zrx {
// On a first call slot and known are both null, so a descriptor is created. A repeat finds known
// equal to slot and returns. A second class using the same name has a different slot and aborts.
void registerClassOnce(ZcRxClass*& slot, const ZCHAR* className, const ZCHAR* parentName,
                       int dwgVersion, int maintenanceVersion, int proxyFlags,
                       ZcRxPseudoConstructor constructor, const ZCHAR* dxfName,
                       const ZCHAR* appName) {
    ZcRxClass* known = zcrxFindZcRxClass(className);
    if (slot && known == slot) return;
    if (known) {
        zcrx_abort(L"Class mismatch");
        return;
    }
    ZcRxClass* cls = newZcRxClass(className, parentName, dwgVersion, maintenanceVersion, proxyFlags,
                                  constructor, dxfName, appName);
    // The descriptor keeps the slot's address and deletion writes through it, so the slot must
    // outlive the descriptor.
    if (cls) ZrxClassAccess::bind(cls, &slot);
    slot = cls;
}
}  // namespace zrx
// Initialisers within one file run from top to bottom, so the root is registered before ZcRxClass
// here.
ZCRX_REGISTER_HOST_CLASS(ZcRxObject);
ZCRX_REGISTER_HOST_CLASS(ZcRxClass);
