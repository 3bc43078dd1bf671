#pragma once
// The host's iterator over the sub-entities an entity owns (a polyline's
// vertices). Vertices of this stand-in live inside their polyline, so an
// iterator's object id is null when the vertex has none: callers then use
// entity(), as the host's own code does for polylines not in a database.
#include <vector>

#include "zrx/db/zdbentity.h"

class ZcDbObjectIterator : public ZcRxObject {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbObjectIterator);
    explicit ZcDbObjectIterator(std::vector<ZcDbEntity*> items = {});
    // Over database objects by id (a block reference's attributes): entity()
    // is then null and callers open the objects by objectId().
    explicit ZcDbObjectIterator(std::vector<ZcDbObjectId> ids);
    ~ZcDbObjectIterator() override;

    bool done() const;
    void start(bool atEnd = false);
    void step(bool backwards = false, bool skipDeleted = true);
    // Moves to the given entity; false when it is not one of the items.
    bool setPosition(ZcDbEntity* entity);
    ZcDbEntity* entity();
    ZcDbObjectId objectId() const;

private:
    void skipErased(bool backwards);
    bool erasedAt(long pos) const;
    long size() const;
    std::vector<ZcDbEntity*> m_items;
    std::vector<ZcDbObjectId> m_ids;
    long m_pos = 0;
};
