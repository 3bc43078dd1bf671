// A recordset's records read as far as needed: lazily from its statement, as
// a stream of one record at a time, or by their keys, and packed where they
// are kept.
#include "internal/adorecordset.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace tqcom::ado::detail {

// Reads the lazily read records up to position `p` of the view.
void RecordsetObject::readUntil(long p) {
    while (m_fetch == Fetch::kLazy && static_cast<long>(m_view.size()) <= p) {
        if (!m_cursor->step()) {
            m_cursor.reset();
            m_fetch = Fetch::kAll;
            break;
        }
        Row row;
        row.rowid = m_first ? sqlite3_column_int64(m_cursor->get(), 0) : 0;
        m_cursor->packRowPlaced(m_first, [&](std::size_t size) { return place(row, size); });
        m_rows.push_back(row);
        m_view.push_back(m_rows.size() - 1);
    }
}

// The next record of the stream that passes the filter, into m_current.
bool RecordsetObject::stepStream() {
    while (m_cursor->step()) {
        m_cursor->rowInto(m_first, m_current);
        if (m_filter.matches(m_current)) return true;
    }
    m_cursor->reset();  // drops the statement's read lock
    return false;
}

void RecordsetObject::restartStream() {
    m_cursor->reset();
    m_streamPos = -1;
    m_streamEnd = -1;
}

// Brings the stream to position `p`; a position behind it reads the
// statement again from its start.
bool RecordsetObject::streamTo(long p) {
    if (m_streamEnd >= 0 && p >= m_streamEnd) return false;
    if (p == m_streamPos) return true;
    if (p < m_streamPos) {
        m_cursor->reset();
        m_streamPos = -1;
    }
    while (m_streamPos < p) {
        if (!stepStream()) {
            m_streamEnd = m_streamPos + 1;
            m_streamPos = -1;
            return false;
        }
        ++m_streamPos;
    }
    return true;
}

// Whether the view has a record at position `p`.
bool RecordsetObject::has(long p) {
    if (p < 0) return false;
    if (m_fetch == Fetch::kStream) {
        // Known without moving the stream back.
        if (p <= m_streamPos) return true;
        if (m_streamEnd >= 0) return p < m_streamEnd;
        return streamTo(p);
    }
    readUntil(p);
    return p < static_cast<long>(m_view.size());
}

// The number of records in the view. A stream counts them with a second
// run of its statement, keeping none.
long RecordsetObject::total() {
    if (m_fetch == Fetch::kStream) {
        if (m_streamEnd < 0) {
            Statement counter(*m_db, m_sql);
            std::vector<Value> row;
            long n = 0;
            while (counter.step()) {
                if (!m_filter.empty()) {
                    counter.rowInto(m_first, row);
                    if (!m_filter.matches(row)) continue;
                }
                ++n;
            }
            m_streamEnd = n;
        }
        return m_streamEnd;
    }
    readAll();
    return static_cast<long>(m_view.size());
}

// Sorting, indexes, seeks, backward finds and changes need the records
// (or their keys) at hand: a stream becomes a read-all cursor.
void RecordsetObject::needRows() {
    if (m_fetch == Fetch::kStream) {
        m_cursor->reset();
        m_streamPos = m_streamEnd = -1;
        m_current.clear();
        m_fetch = Fetch::kLazy;
        readAll();
        rebuildView();
    } else if (m_fetch == Fetch::kLazy) {
        readAll();
    }
}

// Where the next record of `bytes` bytes is packed: the end of the last
// block, or a new block once that is full. Marks the row with the place.
char* RecordsetObject::place(Row& row, std::size_t bytes) {
    // A small first block, so that a short result keeps little; large
    // blocks after it.
    constexpr std::size_t kFirstBlock = 1 << 16;
    if (m_packed.empty() || !m_packed.back().fits(bytes)) {
        std::size_t size = std::max(m_packed.empty() ? kFirstBlock : kPackedLargePage, bytes);
        const std::size_t unit = size >= kPackedLargePage ? kPackedLargePage : 4096;
        size = (size + unit - 1) / unit * unit;
        m_packed.emplace_back(size);
    }
    row.block = static_cast<std::uint32_t>(m_packed.size() - 1);
    const std::size_t offset = m_packed.back().extend(bytes);
    row.offset = static_cast<std::uint32_t>(offset);
    return m_packed.back().at(offset);
}

// Keeps the record packed in m_pack for `row`.
void RecordsetObject::store(Row& row) {
    if (!m_pack.empty())
        std::memcpy(place(row, m_pack.size()), m_pack.data(), m_pack.size());
    else
        place(row, 0);
}

// The values of record `row` of m_rows; null when a keyset's record is
// gone from the table.
const std::vector<Value>* RecordsetObject::valuesOf(std::size_t row) {
    if (m_scratchRow == row) return &m_scratch;
    if (m_fetch != Fetch::kKeys) {
        const Row& r = m_rows[row];
        unpackValues(m_packed[r.block].data() + r.offset, m_names.size(), m_scratch);
        m_scratchRow = row;
        return &m_scratch;
    }
    m_byKey->reset();
    m_byKey->bindInt(1, m_rows[row].rowid);
    if (!m_byKey->step()) {
        m_byKey->reset();
        return nullptr;
    }
    m_byKey->rowInto(0, m_scratch);
    m_byKey->reset();
    m_scratchRow = row;
    return &m_scratch;
}

std::size_t RecordsetObject::currentRow() {
    if (m_deleted || m_pos < 0 || !has(m_pos)) noCurrentRecord();
    return m_view[static_cast<std::size_t>(m_pos)];
}

const std::vector<Value>& RecordsetObject::currentValues() {
    if (m_deleted || m_pos < 0 || !has(m_pos)) noCurrentRecord();
    if (m_fetch == Fetch::kStream) {
        if (!streamTo(m_pos)) noCurrentRecord();
        return m_current;
    }
    const std::vector<Value>* v = valuesOf(m_view[static_cast<std::size_t>(m_pos)]);
    if (!v) noCurrentRecord();
    return *v;
}

}  // namespace tqcom::ado::detail
