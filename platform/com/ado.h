#pragma once
// ADO over SQLite: the Connection and Recordset objects ("ADODB.Connection",
// "ADODB.Recordset") with the members the modules call. The interfaces are
// in the form of the compiler's wrappers: a failure raises _com_error with
// ADO's code and a description in the error information.
//
// Safety at the edge: the database file is given as a value (the connection's
// DataSource, or a recordset's own), never read back out of a connection
// string; table names become quoted identifiers; SQL text is prepared as
// exactly one statement; filter, find and sort texts are parsed as ADO's small
// criteria grammar and evaluated in memory, never pasted into SQL.
#include "com/bstrt.h"
#include "com/comptr.h"
#include "com/iunknown.h"
#include "com/variantt.h"

enum CursorLocationEnum { adUseNone = 1, adUseServer = 2, adUseClient = 3 };
enum CursorTypeEnum {
    adOpenUnspecified = -1,
    adOpenForwardOnly = 0,
    adOpenKeyset = 1,
    adOpenDynamic = 2,
    adOpenStatic = 3
};
enum LockTypeEnum {
    adLockUnspecified = -1,
    adLockReadOnly = 1,
    adLockPessimistic = 2,
    adLockOptimistic = 3,
    adLockBatchOptimistic = 4
};
enum ConnectModeEnum {
    adModeUnknown = 0,
    adModeRead = 1,
    adModeWrite = 2,
    adModeReadWrite = 3,
    adModeShareDenyRead = 4,
    adModeShareDenyWrite = 8,
    adModeShareExclusive = 12,
    adModeShareDenyNone = 16
};
enum CommandTypeEnum {
    adCmdUnspecified = -1,
    adCmdText = 1,
    adCmdTable = 2,
    adCmdStoredProc = 4,
    adCmdUnknown = 8,
    adCmdFile = 256,
    adCmdTableDirect = 512
};
enum SeekEnum {
    adSeekFirstEQ = 1,
    adSeekLastEQ = 2,
    adSeekAfterEQ = 4,
    adSeekAfter = 8,
    adSeekBeforeEQ = 16,
    adSeekBefore = 32
};
enum SearchDirectionEnum { adSearchForward = 1, adSearchBackward = -1 };
enum AffectEnum {
    adAffectCurrent = 1,
    adAffectGroup = 2,
    adAffectAll = 3,
    adAffectAllChapters = 4
};
enum CursorOptionEnum : long {
    adAddNew = 0x1000400,
    adDelete = 0x1000800,
    adUpdate = 0x1008000,
    adSeek = 0x400000,
    adIndex = 0x800000,
    adFind = 0x80000
};
enum PositionEnum { adPosUnknown = -1, adPosBOF = -2, adPosEOF = -3 };
enum ObjectStateEnum { adStateClosed = 0, adStateOpen = 1 };
enum FilterGroupEnum { adFilterNone = 0 };

// ADO's error codes (facility 10, the numbers ADO documents).
inline constexpr HRESULT adErrInvalidArgument = tqHresult(0x800A0BB9);      // 3001
inline constexpr HRESULT adErrNoCurrentRecord = tqHresult(0x800A0BCD);      // 3021
inline constexpr HRESULT adErrFeatureNotAvailable = tqHresult(0x800A0CB3);  // 3251
inline constexpr HRESULT adErrItemNotFound = tqHresult(0x800A0CC1);         // 3265
inline constexpr HRESULT adErrObjectOpen = tqHresult(0x800A0E79);           // 3705
inline constexpr HRESULT adErrObjectClosed = tqHresult(0x800A0E78);         // 3704
inline constexpr HRESULT adErrProviderFailed = tqHresult(0x80004005);  // the provider's failure

// {00000514-0000-0010-8000-00AA006D2EA4}
inline constexpr CLSID CLSID_Connection = {
    0x00000514, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
// {00000535-0000-0010-8000-00AA006D2EA4}
inline constexpr CLSID CLSID_Recordset = {
    0x00000535, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
// {00001550-0000-0010-8000-00AA006D2EA4}
inline constexpr IID IID__Connection = {
    0x00001550, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
// {00001556-0000-0010-8000-00AA006D2EA4}
inline constexpr IID IID__Recordset = {
    0x00001556, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
// {0000154D-0000-0010-8000-00AA006D2EA4}
inline constexpr IID IID_Fields = {
    0x0000154D, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
// {0000154C-0000-0010-8000-00AA006D2EA4}
inline constexpr IID IID_Field = {
    0x0000154C, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
// {00000504-0000-0010-8000-00AA006D2EA4}
inline constexpr IID IID_Properties = {
    0x00000504, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
// {00000503-0000-0010-8000-00AA006D2EA4}
inline constexpr IID IID_Property = {
    0x00000503, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};

struct Property : IDispatch {
    virtual _bstr_t GetName() = 0;
    virtual _variant_t GetValue() = 0;
    virtual void PutValue(const _variant_t& value) = 0;
};
_COM_SMARTPTR_TYPEDEF(Property, IID_Property);

struct Properties : IDispatch {
    virtual long GetCount() = 0;
    // By name (without regard to case) or by zero-based position.
    virtual PropertyPtr GetItem(const _variant_t& index) = 0;
};
_COM_SMARTPTR_TYPEDEF(Properties, IID_Properties);

struct Field : IDispatch {
    virtual _bstr_t GetName() = 0;
    // The type the column is declared with (INTEGER VT_I4, BIGINT VT_I8,
    // REAL and NUMERIC VT_R8, TEXT VT_BSTR, BLOB bytes, DATE, DATETIME and
    // TIME VT_DATE, BOOLEAN VT_BOOL); without a declared type (an
    // expression), the type of the values.
    virtual VARTYPE GetType() = 0;
    // The value of the current record: VT_NULL for a database NULL, VT_I4 or
    // VT_I8 for integers, VT_R8, VT_BSTR, and VT_ARRAY | VT_UI1 for bytes. In
    // a column declared as a date, ISO-8601 text, a day count and seconds
    // since 1970 come as VT_DATE; in a BOOLEAN column numbers come as VT_BOOL.
    virtual _variant_t GetValue() = 0;
    // Changes the current record; the change is written by Update (or by a
    // move away from the record, as ADO does). A VT_DATE is stored as
    // ISO-8601 text ("2024-02-29 13:30:00"), a VT_BOOL as 1 or 0.
    virtual void PutValue(const _variant_t& value) = 0;
    // Bytes of the value: its UTF-8 length for text, 0 for NULL.
    virtual long GetActualSize() = 0;
    // Appends bytes (a byte array, or text) to the value being edited.
    virtual void AppendChunk(const _variant_t& data) = 0;
    // The next `length` bytes of the value as a byte array; successive calls
    // continue where the last ended, until the record changes.
    virtual _variant_t GetChunk(long length) = 0;
};
_COM_SMARTPTR_TYPEDEF(Field, IID_Field);

struct Fields : IDispatch {
    virtual long GetCount() = 0;
    // By name (without regard to case) or by zero-based position;
    // adErrItemNotFound when there is no such field.
    virtual FieldPtr GetItem(const _variant_t& index) = 0;
};
_COM_SMARTPTR_TYPEDEF(Fields, IID_Fields);

struct _Connection : IDispatch {
    virtual long GetState() = 0;
    virtual ConnectModeEnum GetMode() = 0;
    virtual void PutMode(ConnectModeEnum mode) = 0;
    virtual CursorLocationEnum GetCursorLocation() = 0;
    virtual void PutCursorLocation(CursorLocationEnum location) = 0;
    // The database file, taken as a value; it is what Open opens.
    virtual _bstr_t GetDataSource() = 0;
    virtual void PutDataSource(const _bstr_t& path) = 0;
    virtual _bstr_t GetConnectionString() = 0;
    // The connection string is kept and read for its provider and its
    // "Mode"; a "Data Source" in it is refused, because a path inside a
    // string that is parsed again could change the connection: the file is
    // the DataSource. The file must exist (":memory:" is refused) and be a
    // database that is not locked by another connection; nothing is created
    // or written.
    virtual HRESULT Open(const _bstr_t& connectionString, const _bstr_t& userId,
                         const _bstr_t& password, long options) = 0;
    virtual HRESULT Close() = 0;
    // "Jet OLEDB:Lock Delay" (milliseconds) and "Jet OLEDB:Lock Retry" set
    // the time a statement waits for a lock: delay × (retry + 1).
    virtual PropertiesPtr GetProperties() = 0;
};
_COM_SMARTPTR_TYPEDEF(_Connection, IID__Connection);

struct _Recordset : IDispatch {
    virtual long GetState() = 0;
    virtual CursorLocationEnum GetCursorLocation() = 0;
    virtual void PutCursorLocation(CursorLocationEnum location) = 0;
    // The recordset's own database file, used when Open is given no
    // connection object; a value, like the connection's.
    virtual void PutDataSource(const _bstr_t& path) = 0;
    // `source` is a table name or one SQL statement; `activeConnection` an
    // open connection object (VT_DISPATCH) or a connection string (then the
    // recordset's DataSource names the file). adCmdTable and
    // adCmdTableDirect take a table, adCmdText SQL; otherwise an existing
    // table's name is a table and anything else SQL. Records of a table can
    // be changed (unless the lock type is read-only); so can those of a
    // query that reads one table (no join, no compound) when every field is
    // a plain column of it and the table's primary key is among them: they
    // are written by that key. Other SQL results are read-only. With a
    // read-only lock type a statement that would change the database is
    // refused (adErrFeatureNotAvailable) before it runs. Over a connection
    // object the cursor location is the connection's unless it was set on
    // the recordset.
    virtual HRESULT Open(const _variant_t& source, const _variant_t& activeConnection,
                         CursorTypeEnum cursorType, LockTypeEnum lockType, long options) = 0;
    virtual HRESULT Close() = 0;

    virtual FieldsPtr GetFields() = 0;
    virtual long GetRecordCount() = 0;
    virtual VARIANT_BOOL GetEndOfFile() = 0;
    virtual VARIANT_BOOL GetBOF() = 0;
    virtual HRESULT MoveFirst() = 0;
    virtual HRESULT MoveLast() = 0;
    virtual HRESULT MoveNext() = 0;
    virtual HRESULT MovePrevious() = 0;
    virtual HRESULT Move(long numRecords, const _variant_t& start = vtMissing) = 0;
    // One-based; adPosBOF, adPosEOF.
    virtual long GetAbsolutePosition() = 0;
    virtual void PutAbsolutePosition(long position) = 0;

    virtual HRESULT AddNew(const _variant_t& fieldList = vtMissing,
                           const _variant_t& values = vtMissing) = 0;
    virtual HRESULT Update(const _variant_t& fields = vtMissing,
                           const _variant_t& values = vtMissing) = 0;
    virtual HRESULT UpdateBatch(AffectEnum affectRecords) = 0;
    // adAffectCurrent only; adErrNoCurrentRecord without a current record.
    virtual HRESULT Delete(AffectEnum affectRecords) = 0;

    virtual VARIANT_BOOL Supports(CursorOptionEnum options) = 0;
    // The name of an index of the table ("PrimaryKey" for its primary key);
    // the records then stand in the order of the index.
    virtual _bstr_t GetIndex() = 0;
    virtual void PutIndex(const _bstr_t& index) = 0;
    // One key value, or an array of them for an index of several fields.
    // A miss leaves the recordset at its end.
    virtual HRESULT Seek(const _variant_t& keyValues, SeekEnum seekOption) = 0;
    // One clause "field operator value"; a miss leaves the recordset at its
    // end (forward) or its beginning (backward).
    virtual HRESULT Find(const _bstr_t& criteria, long skipRecords,
                         SearchDirectionEnum searchDirection,
                         const _variant_t& start = vtMissing) = 0;
    // Clauses joined by AND and OR, with parentheses; an empty text or
    // adFilterNone shows every record.
    virtual _variant_t GetFilter() = 0;
    virtual void PutFilter(const _variant_t& criteria) = 0;
    // "field [ASC|DESC], ..."; an empty text restores the stored order.
    virtual _bstr_t GetSort() = 0;
    virtual void PutSort(const _bstr_t& criteria) = 0;
};
_COM_SMARTPTR_TYPEDEF(_Recordset, IID__Recordset);

// The database engine's compaction: the database at `sourcePath` written,
// compacted, into `targetPath`, which must not exist or be an empty file.
// Both paths are Windows paths handed to the engine as values. S_OK, or
// adErrProviderFailed when the source is no database or cannot be read or
// the target cannot be written; the source is never changed.
HRESULT tqcomCompactDatabase(const std::wstring& sourcePath, const std::wstring& targetPath);

// The database engine object ("DAO.DBEngine.120"), reached through IDispatch:
// CompactDatabase(source, target, ...) takes the two paths as values (not
// connection texts) and compacts as tqcomCompactDatabase; a failure is the
// call's HRESULT.
// {00000021-0000-0010-8000-00AA006D2EA4}
inline constexpr CLSID CLSID_DBEngine = {
    0x00000021, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
inline constexpr IID IID_DBEngine = CLSID_DBEngine;
