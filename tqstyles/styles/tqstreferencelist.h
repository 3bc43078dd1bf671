#pragma once
// A list of referencing object ids in the order they came. Ids mostly come
// in increasing order (objects are attached as they are made), and while the
// list stays strictly increasing it is its own sorted index: asking whether
// an id is listed is a binary search and appending a larger id is a plain
// append, with nothing kept beside it. The first id out of order switches
// the list to a hashed count of each id, so asking costs the same at ten
// entries as at a hundred thousand whatever the order. A list read from a
// file keeps the order and any repeats it was stored with; appending an id
// that is listed already does nothing.
#include <unordered_map>

#include "zrx/db/zdbarrays.h"

class TqStReferenceList {
public:
    TqStReferenceList() = default;
    TqStReferenceList(const ZcDbObjectIdArray& ids);  // NOLINT: a list is its ids
    TqStReferenceList& operator=(const ZcDbObjectIdArray& ids);

    bool contains(const ZcDbObjectId& id) const;
    // False for a null id or one that is listed already.
    bool append(const ZcDbObjectId& id);
    // The new ids that are not null and not listed, each once, in their order;
    // the number appended.
    int append(const ZcDbObjectIdArray& ids);
    // Removes the first entry equal to id; false when there is none.
    bool remove(const ZcDbObjectId& id);
    void removeAll();

    int length() const { return m_ids.length(); }
    bool isEmpty() const { return m_ids.isEmpty(); }
    const ZcDbObjectId& operator[](int i) const { return m_ids[i]; }
    const ZcDbObjectIdArray& ids() const { return m_ids; }
    operator const ZcDbObjectIdArray&() const { return m_ids; }  // NOLINT
    const ZcDbObjectId* begin() const { return m_ids.begin(); }
    const ZcDbObjectId* end() const { return m_ids.end(); }

private:
    // The index of id in the increasing list, or -1.
    int findInOrder(const ZcDbObjectId& id) const;
    // Leaves the increasing form: every listed id counted into the hash.
    void countAll();

    ZcDbObjectIdArray m_ids;
    // True while m_ids is strictly increasing; m_counts is empty then.
    bool m_inOrder = true;
    std::unordered_map<ZcDbObjectId, int> m_counts;
};
