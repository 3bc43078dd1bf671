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
//
// The ids stand in one block of their own that doubles as it fills. Blocks
// of large lists are kept for the next list when let go: a list of a
// hundred thousand ids attached one by one would otherwise take fresh
// memory at each doubling, which costs more than the attaching itself.
#include <unordered_map>

#include "zrx/db/zdbarrays.h"

class TqStReferenceList {
public:
    TqStReferenceList() = default;
    TqStReferenceList(const ZcDbObjectIdArray& ids);  // NOLINT: a list is its ids
    TqStReferenceList(const TqStReferenceList& other);
    TqStReferenceList(TqStReferenceList&& other) noexcept;
    TqStReferenceList& operator=(const ZcDbObjectIdArray& ids);
    TqStReferenceList& operator=(const TqStReferenceList& other);
    TqStReferenceList& operator=(TqStReferenceList&& other) noexcept;
    ~TqStReferenceList();

    bool contains(const ZcDbObjectId& id) const;
    // False for a null id or one that is listed already.
    bool append(const ZcDbObjectId& id);
    // The new ids that are not null and not listed, each once, in their order;
    // the number appended.
    int append(const ZcDbObjectIdArray& ids);
    // Removes the first entry equal to id; false when there is none.
    bool remove(const ZcDbObjectId& id);
    void removeAll();

    int length() const { return m_length; }
    bool isEmpty() const { return m_length == 0; }
    // Aborts on an index out of range, as an array does.
    const ZcDbObjectId& operator[](int i) const;
    // The ids as an array, made when asked for after a change.
    const ZcDbObjectIdArray& ids() const;
    operator const ZcDbObjectIdArray&() const { return ids(); }  // NOLINT
    const ZcDbObjectId* begin() const { return m_data; }
    const ZcDbObjectId* end() const { return m_data + m_length; }

private:
    // The index of id in the increasing list, or -1.
    int findInOrder(const ZcDbObjectId& id) const;
    // Leaves the increasing form: every listed id counted into the hash.
    void countAll();
    // Room for at least n ids, the listed ones kept.
    void reserve(int n);
    void push(const ZcDbObjectId& id);
    void removeAt(int i);
    // The array form no longer matches.
    void changed();

    ZcDbObjectId* m_data = nullptr;
    int m_length = 0;
    int m_capacity = 0;
    // The ids as an array, while m_arrayCurrent.
    mutable ZcDbObjectIdArray m_array;
    mutable bool m_arrayCurrent = true;
    // True while the ids are strictly increasing; m_counts is empty then.
    bool m_inOrder = true;
    std::unordered_map<ZcDbObjectId, int> m_counts;
};
