#pragma once
// What a street's outline is made from (its vertices, widths and sections,
// joins, streets met, continued ends, junction radii, offset names and the
// junction results), held with the count of its changes. It is read as it
// is and changed in one way only, write(), which checks that the street is
// open for write (so that the change is recorded for undo and the street
// is marked changed) and moves the count first; a reading of the street
// cannot move it. What is worked out from the outline (the pieces its
// queries walk, the walk kept for appends) is kept while the count stays.
// A caller does not keep what write() hands out to change the fields after
// another call on the street: a query in between may keep what it works
// out under the count as it was then.
#include <cstdint>

#include "zrx/db/zdbobject.h"

template <class Fields>
class TqCvStampedOutline {
public:
    explicit TqCvStampedOutline(ZcDbObject& street) : m_street(street) {}
    TqCvStampedOutline(const TqCvStampedOutline&) = delete;
    TqCvStampedOutline& operator=(const TqCvStampedOutline&) = delete;

    const Fields& read() const { return m_fields; }
    const Fields* operator->() const { return &m_fields; }
    Fields& write() {
        m_street.assertWriteEnabled();
        ++m_changes;
        return m_fields;
    }
    // Goes up with every write().
    std::uint64_t changes() const { return m_changes; }

private:
    ZcDbObject& m_street;
    Fields m_fields{};
    std::uint64_t m_changes = 0;
};
