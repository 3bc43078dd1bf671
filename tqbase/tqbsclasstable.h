#pragma once
// A module's runtime classes in the order it registers them, with the
// module's service. Registering runs each class's rxInit in order, enters
// the service "<Module>Service" and resolves the parents; unregistering
// deletes the classes in reverse (a derived class before its base) and
// removes the service. A module lists its classes once:
//
//     const TqBsClassTable& stylesClasses() {
//         static const TqBsClassTable table =
//             TqBsClassTable::of<TqDbStyleCopyHelper, TqDbStyleObject, ...>(L"TqStylesService");
//         return table;
//     }
#include <initializer_list>
#include <vector>

#include "zrx/rx/zrxobject.h"

class TqBsClassTable {
public:
    struct Entry {
        const wchar_t* name;
        void (*init)();
        ZcRxClass* (*desc)();
    };

    TqBsClassTable(const wchar_t* service, std::vector<Entry> entries);

    // The table of classes declared with TQBS_DECLARE_RX_CLASS, in order.
    template <class... Classes>
    static TqBsClassTable of(const wchar_t* service) {
        return TqBsClassTable(service, {entryOf<Classes>()...});
    }
    template <class Class>
    static Entry entryOf() {
        return {Class::kRxClassName, [] { Class::rxInit(); }, &Class::desc};
    }

    void registerClasses() const;
    void unregisterClasses() const;
    // The same, for a module whose classes leave in an order of their own:
    // the named classes of the table first, in the order given, then the
    // rest of the table in reverse, then the service.
    void unregisterClasses(std::initializer_list<const wchar_t*> order) const;

    const wchar_t* service() const { return m_service; }
    int count() const { return static_cast<int>(m_entries.size()); }
    // The name of the class at the index; null outside the table.
    const wchar_t* name(int index) const;

private:
    const wchar_t* m_service;
    std::vector<Entry> m_entries;
};
