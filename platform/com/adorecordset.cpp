// The recordset object of the ADO stand-in: opened over a connection object
// or a connection string, closed, and moved through.
#include "internal/adorecordset.h"

#include <sqlite3.h>

#include "internal/adoconnection.h"

namespace tqcom::ado::detail {

// The location can change only while the recordset is closed. Setting it also marks it as chosen
// here, so Open does not replace it with the connection's own location.
void RecordsetObject::PutCursorLocation(CursorLocationEnum location) {
    if (m_open) raise(adErrObjectOpen, L"Operation is not allowed when the object is open.");
    if (location != adUseServer && location != adUseClient && location != adUseNone)
        raise(adErrInvalidArgument, L"The cursor location is out of range.");
    m_location = location;
    m_locationSet = true;
}

// The path is read by Open only when it is given a connection string. With a connection object,
// the database comes from that object and the path is not used.
void RecordsetObject::PutDataSource(const _bstr_t& path) {
    if (m_open) raise(adErrObjectOpen, L"Operation is not allowed when the object is open.");
    m_dataSource = fromBstr(path);
}

// The connection and source are checked before any earlier state is dropped, and m_open becomes
// true only near the end, so an error raised on the way leaves the recordset closed.
HRESULT RecordsetObject::Open(const _variant_t& source, const _variant_t& activeConnection,
                              CursorTypeEnum cursorType, LockTypeEnum lockType, long options) {
    if (m_open) raise(adErrObjectOpen, L"Operation is not allowed when the object is open.");
    std::shared_ptr<Database> db;
    if (activeConnection.vt == VT_DISPATCH || activeConnection.vt == VT_UNKNOWN) {
        _ConnectionPtr connection;
        IUnknown* unknown = activeConnection.punkVal;
        if (unknown)
            unknown->QueryInterface(IID__Connection,
                                    reinterpret_cast<void**>(&connection.GetInterfacePtr()));
        // A null interface pointer, a failed query and another implementation's connection all end
        // as a null object here, and share one error with a closed connection.
        auto* object = dynamic_cast<ConnectionObject*>(connection.GetInterfacePtr());
        if (!object || !object->database())
            raise(kConnectionUnusable,
                  L"The connection cannot be used to perform this operation. "
                  L"It is either closed or invalid in this context.");
        db = object->database();
        // Unless set on the recordset, the cursor is where the connection's is.
        if (!m_locationSet) m_location = object->location();
    } else if (activeConnection.vt == VT_BSTR) {
        checkConnectionString(fromBstr(_bstr_t(activeConnection)));
        // The lock type also decides how the file is opened: adLockReadOnly opens it for reading
        // only, any other for reading and writing.
        db = openDatabase(m_dataSource, lockType == adLockReadOnly);
    } else {
        raise(kConnectionUnusable, L"The recordset has no connection.");
    }
    if (source.vt != VT_BSTR) raise(adErrInvalidArgument, L"The source is not a text.");
    const std::wstring text = fromBstr(_bstr_t(source));
    if (text.empty()) raise(adErrInvalidArgument, L"The source is empty.");

    bool asTable = false;
    bool isView = false;
    // With a table option the text must name a table or view, or the open fails. With options -1,
    // or without adCmdText, a matching name is tried first and the text is otherwise run as SQL.
    // With adCmdText alone it is SQL even if a table has that name.
    if (options != -1 && (options & (adCmdTable | adCmdTableDirect))) {
        if (!tableExists(*db, text, &isView))
            raise(adErrProviderFailed, L"The table " + text + L" does not exist.");
        asTable = true;
    } else if (options == -1 || !(options & adCmdText)) {
        asTable = tableExists(*db, text, &isView);
    }
    resetRows();
    m_names.clear();
    // A view has no rowid of its own to find a record by, so it is treated like a query below.
    m_hasRowid = asTable && !isView;
    // The records' rowids are read only where a record can be written
    // back by them: a read-only recordset has no use for them.
    const bool readRowids = m_hasRowid && lockType != adLockReadOnly;
    const std::string sql =
        asTable ? std::string(readRowids ? "SELECT rowid, * FROM " : "SELECT * FROM ") +
                      sqlIdentifier(text)
                : wc::toUtf8(text);
    StatementUse use;
    auto cursor = prepareWatched(*db, sql, use);
    const bool reads = !use.beyondReading && sqlite3_stmt_readonly(cursor->get()) != 0;
    // Read-only is read-only: a statement that would write (VACUUM INTO
    // included), or open a transaction, is refused before it runs.
    if (lockType == adLockReadOnly && !reads)
        raise(adErrFeatureNotAvailable,
              L"The recordset is read-only: the command would change the database.");
    // Skips the rowid put in front of the columns: a table of 3 columns then yields 4, and columns
    // 1 to 3 become fields 0 to 2.
    const int first = readRowids ? 1 : 0;
    const int n = sqlite3_column_count(cursor->get());
    m_kinds.clear();
    m_origins.clear();
    m_keyFields.clear();
    for (int k = first; k < n; ++k) {
        m_names.push_back(wc::fromUtf8(sqlite3_column_name(cursor->get(), k)));
        m_kinds.push_back(tqcom::ado::columnKindOf(sqlite3_column_decltype(cursor->get(), k)));
        m_origins.push_back(m_names.back());
    }
    std::wstring table = asTable ? text : std::wstring();
    if (!asTable && lockType != adLockReadOnly && reads && n > 0)
        table = queryTable(*db, *cursor, use, sql);
    const bool updatable = (m_hasRowid || !table.empty()) && lockType != adLockReadOnly;

    // What the cursor keeps: a forward-only cursor that cannot change
    // anything holds the current record only; keyset and dynamic cursors
    // (and a forward-only one that changes records) hold the keys and
    // read a record when it is reached; a static cursor holds the records
    // it has read. A command that changes the database runs to its end
    // here, once.
    const bool forwardOnly = cursorType == adOpenForwardOnly || cursorType == adOpenUnspecified;
    const bool rereadable = sqlite3_stmt_readonly(cursor->get()) != 0;
    m_first = first;
    m_sql = sql;
    m_db = db;
    // Only a table with rowids can be read by key. A keyset or dynamic cursor over a query or a
    // view falls through to the branches below.
    if (m_hasRowid &&
        (cursorType == adOpenKeyset || cursorType == adOpenDynamic || (forwardOnly && updatable))) {
        cursor.reset();
        m_fetch = Fetch::kKeys;
        Statement keys(*db, "SELECT rowid FROM " + sqlIdentifier(text) + " ORDER BY rowid");
        while (keys.step()) {
            Row row;
            row.rowid = sqlite3_column_int64(keys.get(), 0);
            m_rows.push_back(std::move(row));
        }
        // Prepared once and kept, to fetch a single record by the rowid bound to ?1.
        m_byKey = std::make_unique<Statement>(
            *db, "SELECT * FROM " + sqlIdentifier(text) + " WHERE rowid = ?1");
    } else if (forwardOnly && !updatable && rereadable) {
        m_cursor = std::move(cursor);
        m_fetch = Fetch::kStream;
    } else {
        m_cursor = std::move(cursor);
        m_fetch = Fetch::kLazy;
        if (!rereadable) readAll();
    }
    m_table = table;
    m_updatable = updatable;
    m_tableDirect = asTable && options != -1 && (options & adCmdTableDirect);
    m_filter = Criteria();
    m_filterText.clear();
    m_sort.clear();
    m_sortText.clear();
    m_index.clear();
    m_indexFields.clear();
    m_open = true;
    m_editing = m_adding = m_deleted = false;
    // Each field has its own GetChunk offset, starting at 0.
    m_chunkOffset.assign(m_names.size(), 0);
    if (m_fetch != Fetch::kStream && m_fetch != Fetch::kLazy) rebuildView();
    // Position 0 is the first record, or, when there is none, a place where both BOF and EOF are
    // true.
    m_pos = 0;
    // The first record is read here, so that a statement that fails on
    // its first step fails the open as before.
    try {
        has(0);
    } catch (...) {
        // Undoes the open, so the object counts as closed and can be opened again; the statements
        // go before the database they were prepared on.
        m_open = false;
        resetRows();
        m_db.reset();
        throw;
    }
    return S_OK;
}

// The data source and cursor location are kept, so a later Open can use them again.
HRESULT RecordsetObject::Close() {
    requireOpen();
    m_open = false;
    resetRows();
    m_names.clear();
    m_db.reset();
    return S_OK;
}

long RecordsetObject::GetRecordCount() {
    requireOpen();
    return total();
}

// False while a new record is being added, since the position then does not describe the current
// record.
VARIANT_BOOL RecordsetObject::GetEndOfFile() {
    requireOpen();
    return !m_adding && m_pos >= 0 && !has(m_pos) ? VARIANT_TRUE : VARIANT_FALSE;
}

VARIANT_BOOL RecordsetObject::GetBOF() {
    requireOpen();
    return !m_adding && (m_pos < 0 || !has(0)) ? VARIANT_TRUE : VARIANT_FALSE;
}

HRESULT RecordsetObject::MoveFirst() {
    leaveRecord();
    setPos(0);
    return S_OK;
}

HRESULT RecordsetObject::MoveLast() {
    leaveRecord();
    const long n = total();
    setPos(n == 0 ? 0 : n - 1);
    return S_OK;
}

// After a delete the position stays, as the following record has taken the deleted one's place:
// deleting at position 2 and moving next gives 2 again.
HRESULT RecordsetObject::MoveNext() {
    leaveRecord();
    if (m_pos >= 0 && !has(m_pos)) noCurrentRecord();
    setPos(m_deleted ? m_pos : m_pos + 1);
    return S_OK;
}

// Moving back from the end is allowed: with 5 records, 5 becomes 4. From the first record it leads
// to -1, before the start.
HRESULT RecordsetObject::MovePrevious() {
    leaveRecord();
    if (m_pos < 0 || !has(0)) noCurrentRecord();
    setPos(m_pos - 1);
    return S_OK;
}

HRESULT RecordsetObject::Move(long numRecords, const _variant_t&) {
    leaveRecord();
    if ((numRecords > 0 && m_pos >= 0 && !has(m_pos)) || (numRecords < 0 && m_pos < 0))
        noCurrentRecord();
    // Moving forward from a deleted record counts from the one before it, in step with MoveNext:
    // at position 2, Move(1) gives 2 and Move(2) gives 3.
    long target = (m_deleted && numRecords > 0 ? m_pos - 1 : m_pos) + numRecords;
    // A move too far stops just outside the records: with 5 records and position 3, Move(10) ends
    // at 5 and Move(-10) at -1.
    if (target < -1)
        target = -1;
    else if (target >= 0 && !has(target))
        target = total();
    setPos(target);
    return S_OK;
}

// Positions are handed out from 1. An empty recordset reports adPosBOF, because that test comes
// first.
long RecordsetObject::GetAbsolutePosition() {
    requireOpen();
    if (m_pos < 0 || !has(0)) return adPosBOF;
    if (!has(m_pos)) return adPosEOF;
    return m_pos + 1;
}

void RecordsetObject::PutAbsolutePosition(long position) {
    requireOpen();
    // Checked before the current record is left, so a refused position does not disturb it.
    if (position < 1 || !has(position - 1))
        raise(adErrInvalidArgument, L"The position is out of range.");
    leaveRecord();
    setPos(position - 1);
}

// The rows, packed blocks and view are cleared together: the view holds indexes into the rows, and
// a row holds a block number and offset into the packed data.
void RecordsetObject::resetRows() {
    m_cursor.reset();
    m_byKey.reset();
    m_rows.clear();
    m_packed.clear();
    m_view.clear();
    m_current.clear();
    m_scratch.clear();
    m_scratchRow = kNoRow;
    m_streamPos = -1;
    m_streamEnd = -1;
    m_fetch = Fetch::kAll;
}

}  // namespace tqcom::ado::detail
