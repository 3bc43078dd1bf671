#pragma once
// A value an object of the drawing keeps (a building's outline and its
// apertures, what a street's outline is made from), held with the count of
// its changes. It is read as it is and changed in one way only, write(),
// which checks that the object is open for write (so that the change is
// recorded for undo and the object is marked changed) and moves the count
// first; a reading of the object cannot move it. What is worked out from
// the value is kept while the count stays. A caller does not keep what
// write() hands out to change the value after another call on the object:
// a query in between may keep what it works out under the count as it was
// then.
#include <cstdint>

#include "zrx/db/zdbobject.h"

template <class T>
class TqCvStamped {
public:
    explicit TqCvStamped(ZcDbObject& owner) : m_owner(owner) {}
    TqCvStamped(const TqCvStamped&) = delete;
    TqCvStamped& operator=(const TqCvStamped&) = delete;

    const T& read() const { return m_value; }
    const T* operator->() const { return &m_value; }
    T& write() {
        m_owner.assertWriteEnabled();
        ++m_changes;
        return m_value;
    }
    // Goes up with every write().
    std::uint64_t changes() const { return m_changes; }

protected:
    const ZcDbObject& owner() const { return m_owner; }

private:
    ZcDbObject& m_owner;
    T m_value{};
    std::uint64_t m_changes = 0;
};
