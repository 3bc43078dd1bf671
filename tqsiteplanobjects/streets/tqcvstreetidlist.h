#pragma once
// A list of street ids that counts its changes, so that what is worked out
// from it (where the listed streets lie) is kept until it changes rather
// than compared with it whole at every use. It reads as a vector of ids;
// every way of writing it counts as a change, a writable vector or
// iterator handed out included: a caller does not keep one to change the
// list after the list was used.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "zrx/db/zdbobjectid.h"

class TqCvStreetIdList {
public:
    using value_type = ZcDbObjectId;
    using iterator = std::vector<ZcDbObjectId>::iterator;
    using const_iterator = std::vector<ZcDbObjectId>::const_iterator;

    TqCvStreetIdList() = default;
    TqCvStreetIdList(std::initializer_list<ZcDbObjectId> ids);
    // A copy has the ids; its count of changes is its own.
    TqCvStreetIdList(const TqCvStreetIdList& other);
    TqCvStreetIdList& operator=(const TqCvStreetIdList& other);
    TqCvStreetIdList& operator=(std::initializer_list<ZcDbObjectId> ids);
    TqCvStreetIdList& operator=(const std::vector<ZcDbObjectId>& ids);

    // Goes up with every change of the list.
    std::uint64_t changes() const { return m_changes; }

    // Reading.
    const std::vector<ZcDbObjectId>& ids() const { return m_ids; }
    operator const std::vector<ZcDbObjectId>&() const { return m_ids; }
    std::size_t size() const { return m_ids.size(); }
    bool empty() const { return m_ids.empty(); }
    const_iterator begin() const { return m_ids.begin(); }
    const_iterator end() const { return m_ids.end(); }
    const_iterator cbegin() const { return m_ids.cbegin(); }
    const_iterator cend() const { return m_ids.cend(); }
    const ZcDbObjectId& operator[](std::size_t i) const { return m_ids[i]; }
    const ZcDbObjectId& front() const { return m_ids.front(); }
    const ZcDbObjectId& back() const { return m_ids.back(); }

    // Writing: each counts as a change.
    std::vector<ZcDbObjectId>& edit();
    operator std::vector<ZcDbObjectId>&() { return edit(); }
    iterator begin() { return edit().begin(); }
    iterator end() { return edit().end(); }
    ZcDbObjectId& operator[](std::size_t i) { return edit()[i]; }
    void push_back(const ZcDbObjectId& id) { edit().push_back(id); }
    iterator insert(const_iterator at, const ZcDbObjectId& id) { return edit().insert(at, id); }
    iterator erase(const_iterator at) { return edit().erase(at); }
    iterator erase(const_iterator first, const_iterator last) { return edit().erase(first, last); }
    void clear() { edit().clear(); }
    // Takes the ids of the vector, which gets this list's.
    void swap(std::vector<ZcDbObjectId>& ids) { edit().swap(ids); }

private:
    std::vector<ZcDbObjectId> m_ids;
    std::uint64_t m_changes = 0;
};
