#pragma once
// TqPfEmbeddedSet: what the profile's embedded sets (its label set, its
// station-data set, a view's band set) share: embedded in an owner, every
// read and write check goes to the owner; and the filing of a set whose
// entries are records: its base, a version word (1), the number of entries
// and each entry as it files itself.
#include <cstddef>
#include <cstdint>

#include "tqbase/tqbsfiling.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobject.h"
#include "zrx/rx/zcarray.h"

template <class Base>
class TqPfEmbeddedSet : public Base {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    // The checks of the owner when there is one, else of the set itself.
    virtual void assertReadEnabled() const {
        if (m_owner)
            m_owner->assertReadEnabled();
        else
            ZcDbObject::assertReadEnabled();
    }
    virtual void assertWriteEnabled(bool autoUndo = true, bool recordModified = true) {
        if (m_owner)
            m_owner->assertWriteEnabled(autoUndo, recordModified);
        else
            ZcDbObject::assertWriteEnabled(autoUndo, recordModified);
    }
    virtual void setOwnerDbObject(ZcDbObject* owner) { m_owner = owner; }
    // The owner, else the set itself.
    ZcDbObject* ownerDbObject() const {
        return m_owner ? m_owner : const_cast<TqPfEmbeddedSet*>(this);
    }

protected:
    TqPfEmbeddedSet() = default;
    // The owner stays: an embedded set keeps the object it lives in.
    TqPfEmbeddedSet(const TqPfEmbeddedSet& other) : Base(other) {}
    TqPfEmbeddedSet& operator=(const TqPfEmbeddedSet& other) {
        if (this != &other) {
            assertWriteEnabled();
            Base::operator=(other);
        }
        return *this;
    }

    // The base, the version word, the count and every entry.
    template <class Entry>
    Zcad::ErrorStatus writeEntries(ZcDbDwgFiler* filer, const ZcArray<Entry*>& entries) const {
        assertReadEnabled();
        Zcad::ErrorStatus es = Base::dwgOutFields(filer);
        if (es != Zcad::eOk) return es;
        if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
        filer->writeInt32(entries.length());
        for (int i = 0; i < entries.length(); ++i) entries[i]->dwgOutFields(filer);
        return filer->filerStatus();
    }

    // The base and the version word; at version 1 `clear()`, then every
    // entry made without owner, read and handed to `add`. A newer version
    // answers eMakeMeProxy; a count that is negative or beyond the data
    // fails, and the read stops at the entry that fails (deleted; those
    // before it stay).
    template <class Entry, class Clear, class Add>
    Zcad::ErrorStatus readEntries(ZcDbDwgFiler* filer, Clear&& clear, Add&& add) {
        assertWriteEnabled();
        Zcad::ErrorStatus es = Base::dwgInFields(filer);
        if (es != Zcad::eOk) return es;
        std::uint32_t version = 0;
        if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
        if (version != 1) return filer->filerStatus();
        clear();
        std::int32_t entries = 0;
        if ((es = tqbsReadCount(filer, entries, kEntryBytes)) != Zcad::eOk) return es;
        for (std::int32_t i = 0; i < entries; ++i) {
            auto* entry = new Entry();
            if ((es = entry->dwgInFields(filer)) != Zcad::eOk) {
                delete entry;
                return es;
            }
            add(entry);
        }
        return filer->filerStatus();
    }

private:
    // An entry starts with its version word at least.
    static constexpr std::size_t kEntryBytes = 5;

    ZcDbObject* m_owner = nullptr;
};
