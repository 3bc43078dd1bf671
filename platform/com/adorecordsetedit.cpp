// A recordset's records changed: added, edited and deleted, and written back
// to their table by rowid or by the primary key of a query's table.
#include "internal/adorecordset.h"

#include <sqlite3.h>

#include <algorithm>

#include "wincore/textcase.h"

namespace tqcom::ado::detail {

// Buffers the changes to one record in m_edit, with m_changed marking the fields asked for, and
// writes them to SQLite when flush runs. AddNew opens the buffer blank, while editValue opens it
// with the current record's values. flush turns the marked fields into an INSERT or an UPDATE.
// Existing records are picked by keyCondition and bindKey, which must be given the same first
// parameter number and rely on the m_keyFields that queryTable sets. Delete skips the buffer and
// acts on the table at once.
HRESULT RecordsetObject::AddNew(const _variant_t&, const _variant_t&) {
    requireUpdatable();
    leaveRecord();
    needRows();
    m_edit.assign(m_names.size(), Value());
    m_changed.assign(m_names.size(), false);
    m_adding = true;
    m_editing = true;
    m_deleted = false;
    std::fill(m_chunkOffset.begin(), m_chunkOffset.end(), 0);
    return S_OK;
}

HRESULT RecordsetObject::Update(const _variant_t&, const _variant_t&) {
    requireOpen();
    flush();
    return S_OK;
}

HRESULT RecordsetObject::UpdateBatch(AffectEnum) {
    requireOpen();
    flush();
    return S_OK;
}

HRESULT RecordsetObject::Delete(AffectEnum affect) {
    requireOpen();
    if (affect != adAffectCurrent)
        raise(adErrFeatureNotAvailable, L"Only the current record can be deleted.");
    requireUpdatable();
    // A record still being added has no row in the table, so dropping the buffer is all it takes.
    if (m_adding) {
        m_adding = m_editing = false;
        return S_OK;
    }
    needRows();
    const std::size_t row = currentRow();
    Statement s(*m_db, "DELETE FROM " + sqlIdentifier(m_table) + " WHERE " + keyCondition(1));
    bindKey(s, 1, row);
    s.step();
    m_scratchRow = kNoRow;
    m_editing = false;
    // The row is only flagged, since m_view holds indexes into m_rows and erasing an element would
    // shift them. The view entry does go: deleting position 2 of 5 puts the former position 3
    // there, and m_deleted keeps currentRow from taking it for the current record.
    m_rows[row].deleted = true;
    m_view.erase(static_cast<std::size_t>(m_pos));
    m_deleted = true;
    return S_OK;
}

// Asking for a field marks it changed, whether or not the caller assigns a new value through the
// reference. After AddNew m_editing is already set, so the blank buffer is used as it is.
Value& RecordsetObject::editValue(int k) {
    requireUpdatable();
    if (!m_editing) {
        needRows();
        // Copied, because currentValues returns a buffer that the next record read overwrites.
        m_edit = currentValues();
        m_changed.assign(m_names.size(), false);
        m_editing = true;
    }
    m_changed[static_cast<std::size_t>(k)] = true;
    return m_edit[static_cast<std::size_t>(k)];
}

// An exception on the way leaves m_editing set, so the buffered values outlast a failed write.
void RecordsetObject::flush() {
    if (!m_editing) return;
    const std::string table = sqlIdentifier(m_table);
    std::vector<int> changed;
    for (std::size_t k = 0; k < m_names.size(); ++k)
        if (m_changed[k]) changed.push_back(static_cast<int>(k));
    m_scratchRow = kNoRow;
    if (m_adding) {
        std::string sql = "INSERT INTO " + table;
        if (changed.empty()) {
            sql += " DEFAULT VALUES";
        } else {
            std::string columns, marks;
            // Parameters are numbered by place in `changed`, not by field: fields 0 and 2 become
            // ?1 and ?2, as the bind loop expects.
            for (std::size_t k = 0; k < changed.size(); ++k) {
                columns +=
                    (k ? "," : "") + sqlIdentifier(m_origins[static_cast<std::size_t>(changed[k])]);
                marks += (k ? ",?" : "?") + std::to_string(k + 1);
            }
            sql += " (" + columns + ") VALUES (" + marks + ")";
        }
        Statement s(*m_db, sql);
        for (std::size_t k = 0; k < changed.size(); ++k)
            s.bind(static_cast<int>(k + 1), m_edit[static_cast<std::size_t>(changed[k])]);
        s.step();
        Row row;
        row.rowid = sqlite3_last_insert_rowid(m_db->db);
        if (m_fetch != Fetch::kKeys) {
            // Read the record back for the defaults the table gave it.
            std::string columns;
            for (const std::wstring& origin : m_origins)
                columns += (columns.empty() ? "" : ",") + sqlIdentifier(origin);
            Statement back(*m_db, "SELECT " + columns + " FROM " + table + " WHERE rowid = ?1");
            back.bindInt(1, row.rowid);
            m_pack.clear();
            if (back.step())
                back.packRow(0, m_pack);
            else
                packValues(m_edit, m_pack);
            store(row);
        }
        // The new record goes last in the view, whatever the filter or sort; the next rebuildView
        // gives it its place.
        m_rows.push_back(std::move(row));
        m_view.push_back(m_rows.size() - 1);
        m_adding = m_editing = false;
        setPos(static_cast<long>(m_view.size()) - 1);
        return;
    }
    const std::size_t rowIndex = currentRow();
    if (!changed.empty()) {
        std::string sql = "UPDATE " + table + " SET ";
        for (std::size_t k = 0; k < changed.size(); ++k)
            sql += (k ? "," : "") + sqlIdentifier(m_origins[static_cast<std::size_t>(changed[k])]) +
                   "=?" + std::to_string(k + 1);
        // With two changed fields the values take ?1 and ?2, and the key starts at ?3.
        const int keyParameter = static_cast<int>(changed.size() + 1);
        sql += " WHERE " + keyCondition(keyParameter);
        Statement s(*m_db, sql);
        for (std::size_t k = 0; k < changed.size(); ++k)
            s.bind(static_cast<int>(k + 1), m_edit[static_cast<std::size_t>(changed[k])]);
        // The key comes from the record as kept, not from m_edit, so an edited key field still
        // finds the row under its old value. This has to happen before store replaces the kept
        // values.
        bindKey(s, keyParameter, rowIndex);
        s.step();
        if (m_fetch != Fetch::kKeys) {
            m_pack.clear();
            packValues(m_edit, m_pack);
            store(m_rows[rowIndex]);
        }
    }
    m_editing = false;
}

// The table a query's records can be changed in: the one table it reads
// (in one loop, no join or compound) when every field is a plain column
// of it and the table's primary key is among them; empty otherwise.
std::wstring RecordsetObject::queryTable(const Database& d, const Statement& query,
                                         const StatementUse& use, const std::string& sql) {
    if (use.tables.size() != 1 || use.tables.begin()->first != "main") return {};
    const std::string& name = use.tables.begin()->second;
    const int n = sqlite3_column_count(query.get());
    for (int k = 0; k < n; ++k) {
        const char* table = sqlite3_column_table_name(query.get(), k);
        const char* origin = sqlite3_column_origin_name(query.get(), k);
        // Expressions have no table or origin name, so one computed field refuses the query.
        // m_origins needs n elements beforehand and may be partly filled when this returns.
        if (!table || !origin || name != table) return {};
        m_origins[static_cast<std::size_t>(k)] = wc::fromUtf8(origin);
    }
    const std::wstring wide = wc::fromUtf8(name);
    bool isView = false;
    if (!tableExists(d, wide, &isView) || isView) return {};
    // pk is the column's place in the primary key counted from 1, and 0 outside it.
    Statement key(d, "SELECT name FROM pragma_table_info(?1) WHERE pk > 0 ORDER BY pk");
    key.bindText(1, wide);
    std::vector<int> fields;
    while (key.step()) {
        const std::wstring column = key.column(0).text;
        const auto at = std::find_if(m_origins.begin(), m_origins.end(), [&](const auto& o) {
            return wc::compareNoCase(o, column) == 0;
        });
        if (at == m_origins.end()) return {};
        fields.push_back(static_cast<int>(at - m_origins.begin()));
    }
    // Records added are read back by their rowid.
    if (fields.empty() || planLoops(d, sql) != 1) return {};
    // Only prepared, never stepped: a WITHOUT ROWID table fails here.
    try {
        Statement rowid(d, "SELECT rowid FROM " + sqlIdentifier(wide));
    } catch (const _com_error&) {
        return {};
    }
    m_keyFields = std::move(fields);
    return wide;
}

// The condition that picks one record by its key, with parameters from
// `first` on: its rowid for a table, its primary key for a query.
std::string RecordsetObject::keyCondition(int first) const {
    if (m_keyFields.empty()) return "rowid = ?" + std::to_string(first);
    std::string condition;
    // Key fields a and b with `first` 3 take the parameters ?3 and ?4, joined by AND.
    for (std::size_t k = 0; k < m_keyFields.size(); ++k)
        condition += (k ? " AND " : "") +
                     sqlIdentifier(m_origins[static_cast<std::size_t>(m_keyFields[k])]) + " = ?" +
                     std::to_string(first + static_cast<int>(k));
    return condition;
}

void RecordsetObject::bindKey(Statement& s, int first, std::size_t row) {
    if (m_keyFields.empty()) {
        s.bindInt(first, m_rows[row].rowid);
        return;
    }
    const std::vector<Value>* values = valuesOf(row);
    if (!values) noCurrentRecord();
    for (std::size_t k = 0; k < m_keyFields.size(); ++k)
        s.bind(first + static_cast<int>(k), (*values)[static_cast<std::size_t>(m_keyFields[k])]);
}

}  // namespace tqcom::ado::detail
