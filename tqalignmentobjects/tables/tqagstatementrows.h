#pragma once
// The row records a statement fills while it builds its table, shared by
// every statement of its class (a static member of the class). The rows are
// owned here: clearing, and the module's unload (the static's destruction),
// destroys every row still held and frees the storage, so a module unloaded
// in the middle of a statement leaks nothing and a module loaded again
// starts empty.
#include <memory>

#include "zrx/rx/zcarray.h"

template <class Item>
class TqAgStatementRows {
public:
    TqAgStatementRows() { m_rows.setGrowLength(8); }
    TqAgStatementRows(const TqAgStatementRows&) = delete;
    TqAgStatementRows& operator=(const TqAgStatementRows&) = delete;
    ~TqAgStatementRows() { clear(); }

    int count() const { return m_rows.length(); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    // Null outside 0..count-1.
    Item* at(int index) const {
        return index >= 0 && index < m_rows.length() ? m_rows[index] : nullptr;
    }
    // Takes the row over; null is ignored.
    void append(std::unique_ptr<Item> row) {
        if (row) m_rows.append(row.release());
    }
    // Destroys every row and frees the storage.
    void clear() {
        for (int i = 0; i < m_rows.length(); ++i) delete m_rows[i];
        m_rows.setPhysicalLength(0);
    }

private:
    ZcArray<Item*> m_rows;
};
