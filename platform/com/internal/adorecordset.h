#pragma once
// The recordset object of the ADO stand-in. Its members are defined by what
// they do: opening, closing and moving (adorecordset.cpp), reading the
// records as far as needed (adorecordsetread.cpp), the fields and their
// values (adofields.cpp), editing and writing back (adorecordsetedit.cpp),
// and filter, sort, index, seek and find (adorecordsetview.cpp).
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "adodatabase.h"
#include "adoobject.h"
#include "adostore.h"
#include "com/adocriteria.h"

// Not exported: the library's sources call these directly, not through its
// symbol table.
#pragma GCC visibility push(hidden)
namespace tqcom::ado::detail {

class RecordsetObject : public AdoObject<_Recordset> {
public:
    RecordsetObject() : AdoObject<_Recordset>(IID__Recordset) {}

    long GetState() override { return m_open ? adStateOpen : adStateClosed; }
    CursorLocationEnum GetCursorLocation() override { return m_location; }
    void PutCursorLocation(CursorLocationEnum location) override;
    void PutDataSource(const _bstr_t& path) override;

    HRESULT Open(const _variant_t& source, const _variant_t& activeConnection,
                 CursorTypeEnum cursorType, LockTypeEnum lockType, long options) override;
    HRESULT Close() override;

    FieldsPtr GetFields() override;
    long GetRecordCount() override;
    VARIANT_BOOL GetEndOfFile() override;
    VARIANT_BOOL GetBOF() override;
    HRESULT MoveFirst() override;
    HRESULT MoveLast() override;
    HRESULT MoveNext() override;
    HRESULT MovePrevious() override;
    HRESULT Move(long numRecords, const _variant_t&) override;
    long GetAbsolutePosition() override;
    void PutAbsolutePosition(long position) override;

    HRESULT AddNew(const _variant_t&, const _variant_t&) override;
    HRESULT Update(const _variant_t&, const _variant_t&) override;
    HRESULT UpdateBatch(AffectEnum) override;
    HRESULT Delete(AffectEnum affect) override;

    VARIANT_BOOL Supports(CursorOptionEnum options) override;
    _bstr_t GetIndex() override { return _bstr_t(m_index.c_str()); }
    void PutIndex(const _bstr_t& index) override;
    HRESULT Seek(const _variant_t& keyValues, SeekEnum option) override;
    HRESULT Find(const _bstr_t& criteria, long skipRecords, SearchDirectionEnum direction,
                 const _variant_t&) override;
    _variant_t GetFilter() override;
    void PutFilter(const _variant_t& criteria) override;
    _bstr_t GetSort() override { return _bstr_t(m_sortText.c_str()); }
    void PutSort(const _bstr_t& criteria) override;

    // For the fields.
    long fieldCount();
    // fieldIndex and fieldValue are defined beside the field objects
    // (adofields.cpp), the only callers, and inlined into their calls: every
    // value read goes through both.
    [[gnu::always_inline]] inline int fieldIndex(const _variant_t& index);
    const std::wstring& fieldName(int k) const { return m_names[static_cast<std::size_t>(k)]; }
    [[gnu::always_inline]] inline _variant_t fieldValue(int k);
    VARTYPE fieldType(int k);
    const Value& value(int k);
    Value& editValue(int k);
    std::size_t& chunkOffset(int k) { return m_chunkOffset[static_cast<std::size_t>(k)]; }

private:
    struct Row {
        std::int64_t rowid = 0;
        std::uint32_t block = 0;  // where its values stand in m_packed (not for a keyset)
        std::uint32_t offset = 0;
        bool deleted = false;
    };
    // How the records are held (see Open).
    enum class Fetch {
        kAll,     // every record in m_rows
        kLazy,    // m_rows grows as m_cursor is read; kAll once it ends
        kStream,  // only the current record, in m_current
        kKeys,    // the keys in m_rows, a record read by its key (m_byKey)
    };
    static constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);

    void requireOpen() const {
        if (!m_open)
            raise(adErrObjectClosed, L"Operation is not allowed when the object is closed.");
    }
    void requireUpdatable() const {
        requireOpen();
        if (!m_updatable)
            raise(adErrFeatureNotAvailable,
                  L"The recordset cannot be changed: it is read-only, or "
                  L"the result of a command.");
    }
    [[noreturn]] static void noCurrentRecord() {
        raise(adErrNoCurrentRecord,
              L"Either BOF or EOF is True, or the current record has been "
              L"deleted. Requested operation requires a current record.");
    }
    void resetRows();

    // ---- Reading as far as needed --------------------------------------

    void readUntil(long p);
    void readAll() { readUntil(std::numeric_limits<long>::max()); }
    bool stepStream();
    void restartStream();
    bool streamTo(long p);
    bool has(long p);
    long total();
    void needRows();
    char* place(Row& row, std::size_t bytes);
    void store(Row& row);
    const std::vector<Value>* valuesOf(std::size_t row);
    std::size_t currentRow();
    const std::vector<Value>& currentValues();

    void setPos(long pos) {
        m_pos = pos;
        m_deleted = false;
        std::fill(m_chunkOffset.begin(), m_chunkOffset.end(), 0);
    }
    // A move writes the record being edited first, as ADO does.
    void leaveRecord() {
        requireOpen();
        flush();
    }
    void flush();
    std::wstring queryTable(const Database& d, const Statement& query, const StatementUse& use,
                            const std::string& sql);
    std::string keyCondition(int first) const;
    void bindKey(Statement& s, int first, std::size_t row);
    std::vector<int> indexFields(const std::wstring& name);
    void rebuildView();

    bool m_open = false;
    CursorLocationEnum m_location = adUseServer;
    bool m_locationSet = false;
    std::wstring m_dataSource;
    std::shared_ptr<Database> m_db;
    std::wstring m_table;
    bool m_hasRowid = false;
    bool m_updatable = false;
    bool m_tableDirect = false;
    std::vector<std::wstring> m_names;
    std::vector<tqcom::ado::ColumnKind> m_kinds;  // by the columns' declared types
    std::vector<std::wstring> m_origins;          // the table's column behind each field
    std::vector<int> m_keyFields;  // a changeable query's fields of the table's primary key
    Fetch m_fetch = Fetch::kAll;
    std::string m_sql;
    int m_first = 0;                      // the first column that is a field
    std::unique_ptr<Statement> m_cursor;  // kLazy and kStream
    std::unique_ptr<Statement> m_byKey;   // kKeys
    std::vector<Value> m_current;         // kStream: the record at m_streamPos
    long m_streamPos = -1;                // kStream: the position read last
    long m_streamEnd = -1;                // kStream: the record count, once known
    std::vector<Value> m_scratch;         // the record read (or unpacked) last
    std::wstring m_wide;                  // a text widened for a field's variant
    std::size_t m_scratchRow = kNoRow;    // whose it is
    AdoChunkedRows<Row> m_rows;
    // The records of m_rows, packed, in blocks that are never copied to
    // grow: a record goes where the last block ends.
    std::vector<PackedBlock> m_packed;
    std::string m_pack;  // the record being packed
    AdoView m_view;
    long m_pos = 0;
    bool m_deleted = false;  // the current record was deleted and is not yet left
    bool m_editing = false;
    bool m_adding = false;
    std::vector<Value> m_edit;
    std::vector<bool> m_changed;
    std::vector<std::size_t> m_chunkOffset;
    Criteria m_filter;
    std::wstring m_filterText;
    std::vector<tqcom::ado::SortKey> m_sort;
    std::wstring m_sortText;
    std::wstring m_index;
    std::vector<int> m_indexFields;
};

}  // namespace tqcom::ado::detail
#pragma GCC visibility pop
