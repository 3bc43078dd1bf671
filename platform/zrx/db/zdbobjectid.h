#pragma once
// Object ids: an id names a slot of a database by the database's serial
// number and the slot's index, packed into 64 bits. A stale or made-up id
// names nothing and fails to open with a status; it never dereferences freed
// memory.
#include <compare>
#include <cstdint>
#include <functional>

#include "zrx/db/zdbhandle.h"

class ZcDbDatabase;
class ZcRxClass;

class ZcDbObjectId {
public:
    ZcDbObjectId() = default;
    static const ZcDbObjectId kNull;

    bool isNull() const { return m_raw == 0; }
    void setNull() { m_raw = 0; }
    // Names an object of a database that is still alive.
    bool isValid() const;
    bool isErased() const;
    bool isEffectivelyErased() const;
    ZcDbHandle handle() const;
    ZcDbDatabase* database() const;
    ZcDbDatabase* originalDatabase() const { return database(); }
    // The class of the object the id names; null when it names nothing.
    ZcRxClass* objectClass() const;

    // The raw 64-bit value, for keeping an id in an integer and back.
    std::int64_t asOldId() const { return static_cast<std::int64_t>(m_raw); }
    ZcDbObjectId& setFromOldId(std::int64_t oldId) {
        m_raw = static_cast<std::uint64_t>(oldId);
        return *this;
    }
    std::uint64_t raw() const { return m_raw; }

    friend bool operator==(const ZcDbObjectId& a, const ZcDbObjectId& b) {
        return a.m_raw == b.m_raw;
    }
    friend auto operator<=>(const ZcDbObjectId& a, const ZcDbObjectId& b) {
        return a.m_raw <=> b.m_raw;
    }

    // Host-internal: the parts of the id.
    static ZcDbObjectId fromParts(std::uint32_t dbSerial, std::uint32_t slot) {
        ZcDbObjectId id;
        id.m_raw = (std::uint64_t(dbSerial) << 32) | (std::uint64_t(slot) + 1);
        return id;
    }
    std::uint32_t dbSerial() const { return static_cast<std::uint32_t>(m_raw >> 32); }
    std::uint32_t slotIndex() const { return static_cast<std::uint32_t>(m_raw) - 1; }

protected:
    std::uint64_t m_raw = 0;
};

// The kinds of reference: ownership (an owner keeps and deep-clones what it
// owns) and pointer (a reference that is translated but not cloned); hard
// references keep their target alive, soft ones do not.
class ZcDbHardOwnershipId : public ZcDbObjectId {
public:
    ZcDbHardOwnershipId() = default;
    ZcDbHardOwnershipId(const ZcDbObjectId& id) : ZcDbObjectId(id) {}
    ZcDbHardOwnershipId& operator=(const ZcDbObjectId& id) {
        ZcDbObjectId::operator=(id);
        return *this;
    }
};
class ZcDbSoftOwnershipId : public ZcDbObjectId {
public:
    ZcDbSoftOwnershipId() = default;
    ZcDbSoftOwnershipId(const ZcDbObjectId& id) : ZcDbObjectId(id) {}
    ZcDbSoftOwnershipId& operator=(const ZcDbObjectId& id) {
        ZcDbObjectId::operator=(id);
        return *this;
    }
};
class ZcDbHardPointerId : public ZcDbObjectId {
public:
    ZcDbHardPointerId() = default;
    ZcDbHardPointerId(const ZcDbObjectId& id) : ZcDbObjectId(id) {}
    ZcDbHardPointerId& operator=(const ZcDbObjectId& id) {
        ZcDbObjectId::operator=(id);
        return *this;
    }
};
class ZcDbSoftPointerId : public ZcDbObjectId {
public:
    ZcDbSoftPointerId() = default;
    ZcDbSoftPointerId(const ZcDbObjectId& id) : ZcDbObjectId(id) {}
    ZcDbSoftPointerId& operator=(const ZcDbObjectId& id) {
        ZcDbObjectId::operator=(id);
        return *this;
    }
};

template <>
struct std::hash<ZcDbObjectId> {
    std::size_t operator()(const ZcDbObjectId& id) const noexcept {
        return std::hash<std::uint64_t>()(id.raw());
    }
};
