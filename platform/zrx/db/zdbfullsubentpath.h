/*
 * Pairs a list of object ids with the id of one sub-entity, both held by value. The constructors
 * differ only in how much of the pair they fill, and the non-const accessors hand out the members
 * themselves, so callers can extend a path in place.
 */
#pragma once
// A path to a sub-entity: the ids from the outermost insert to the entity,
// and the sub-entity within it.
#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbsubentid.h"

class ZcDbFullSubentPath {
public:
    ZcDbFullSubentPath() = default;
    ZcDbFullSubentPath(ZcDb::SubentType type, ZcGsMarker index) : m_subent(type, index) {}
    // For an entity that is in no insert: the path is its own id alone.
    ZcDbFullSubentPath(ZcDbObjectId entity, ZcDb::SubentType type, ZcGsMarker index)
        : m_subent(type, index) {
        m_ids.append(entity);
    }
    ZcDbFullSubentPath(ZcDbObjectId entity, ZcDbSubentId subent) : m_subent(subent) {
        m_ids.append(entity);
    }
    ZcDbFullSubentPath(const ZcDbObjectIdArray& objectIds, ZcDbSubentId subent)
        : m_ids(objectIds), m_subent(subent) {}

    void objectIds(ZcDbObjectIdArray& objectIds) const { objectIds = m_ids; }
    // Changes made through this reference change the path; the void overload above hands out a
    // copy instead.
    ZcDbObjectIdArray& objectIds() { return m_ids; }
    const ZcDbObjectIdArray& objectIds() const { return m_ids; }
    const ZcDbSubentId& subentId() const { return m_subent; }
    ZcDbSubentId& subentId() { return m_subent; }

    // Equal only when the id lists and the sub-entity ids both match, so one sub-entity reached
    // through different inserts compares unequal.
    friend bool operator==(const ZcDbFullSubentPath& a, const ZcDbFullSubentPath& b) {
        return a.m_ids == b.m_ids && a.m_subent == b.m_subent;
    }

private:
    ZcDbObjectIdArray m_ids;
    ZcDbSubentId m_subent;
};

extern const ZcDbFullSubentPath kNullSubent;

using ZcDbFullSubentPathArray = ZcArray<ZcDbFullSubentPath>;
