#include "com/ado.h"

#include <sqlite3.h>

#include <algorithm>
#include <cwctype>
#include <memory>
#include <optional>

#include "com/adocriteria.h"
#include "com/safearray.h"
#include "wincore/codepage.h"
#include "wincore/textcase.h"
#include "wincore/winpath.h"

using tqcom::ado::Criteria;
using tqcom::ado::raise;
using tqcom::ado::Value;

namespace {

constexpr HRESULT kConnectionUnusable = tqHresult(0x800A0E7D);  // 3709
constexpr HRESULT kProviderNotFound = tqHresult(0x800A0E7A);    // 3706

// The provider names that open a database file; the stand-in reads them all
// with SQLite.
const wchar_t* const kProviders[] = {L"Microsoft.ACE.OLEDB.12.0", L"Microsoft.Jet.OLEDB.4.0",
                                     L"SQLite"};

// Late binding is not offered: the objects are used through their vtables.
template <class I>
class AdoObject : public TqComObject<I> {
public:
    explicit AdoObject(const IID& iid) : TqComObject<I>(iid) {}
    HRESULT GetTypeInfoCount(UINT* pctinfo) override {
        if (pctinfo) *pctinfo = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

protected:
    bool queryExtra(REFIID riid) const override { return riid == IID_IDispatch; }
};

std::wstring fromBstr(const _bstr_t& b) {
    const wchar_t* p = static_cast<const wchar_t*>(b);
    return p ? std::wstring(p, b.length()) : std::wstring();
}

// An identifier for SQL: in double quotes, a quote inside doubled.
std::string sqlIdentifier(const std::wstring& name) {
    std::string out = "\"";
    for (char c : wc::toUtf8(name)) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// One SQLite connection, shared by the connection object and its recordsets.
struct Database {
    sqlite3* db = nullptr;
    ~Database() {
        if (db) sqlite3_close_v2(db);
    }
    [[noreturn]] void fail(int rc) const {
        std::wstring text = wc::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        raise(adErrProviderFailed, text);
    }
};

class Statement {
public:
    Statement(const Database& d, const std::string& sql) : m_d(d) {
        const char* tail = nullptr;
        int rc =
            sqlite3_prepare_v2(d.db, sql.c_str(), static_cast<int>(sql.size() + 1), &m_s, &tail);
        if (rc != SQLITE_OK) d.fail(rc);
        if (!m_s) raise(adErrInvalidArgument, L"The command text holds no statement.");
        // Exactly one statement: whatever follows may only be blanks,
        // semicolons and comments, which prepare to nothing.
        if (tail && *tail) {
            sqlite3_stmt* second = nullptr;
            rc = sqlite3_prepare_v2(d.db, tail, -1, &second, nullptr);
            const bool more = rc != SQLITE_OK || second;
            sqlite3_finalize(second);
            if (more) {
                sqlite3_finalize(m_s);
                m_s = nullptr;
                raise(adErrInvalidArgument, L"The command text holds more than one statement.");
            }
        }
    }
    ~Statement() { sqlite3_finalize(m_s); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return m_s; }
    void bind(int k, const Value& v) {
        int rc = SQLITE_OK;
        switch (v.kind) {
            case Value::kNull:
                rc = sqlite3_bind_null(m_s, k);
                break;
            case Value::kInt:
                rc = sqlite3_bind_int64(m_s, k, v.i);
                break;
            case Value::kReal:
                rc = sqlite3_bind_double(m_s, k, v.r);
                break;
            case Value::kText: {
                const std::string u = wc::toUtf8(v.text);
                rc = sqlite3_bind_text(m_s, k, u.data(), static_cast<int>(u.size()),
                                       SQLITE_TRANSIENT);
                break;
            }
            case Value::kBlob:
                rc = sqlite3_bind_blob(m_s, k, v.bytes.data(), static_cast<int>(v.bytes.size()),
                                       SQLITE_TRANSIENT);
                break;
        }
        if (rc != SQLITE_OK) m_d.fail(rc);
    }
    void bindText(int k, const std::wstring& text) {
        Value v;
        v.kind = Value::kText;
        v.text = text;
        bind(k, v);
    }
    // True while rows come; raises on an error (a lock held too long included).
    bool step() {
        const int rc = sqlite3_step(m_s);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        m_d.fail(rc);
    }
    Value column(int k) const {
        Value v;
        switch (sqlite3_column_type(m_s, k)) {
            case SQLITE_INTEGER:
                v.kind = Value::kInt;
                v.i = sqlite3_column_int64(m_s, k);
                break;
            case SQLITE_FLOAT:
                v.kind = Value::kReal;
                v.r = sqlite3_column_double(m_s, k);
                break;
            case SQLITE_TEXT: {
                v.kind = Value::kText;
                const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_s, k));
                v.text = wc::fromUtf8(
                    std::string_view(p, static_cast<std::size_t>(sqlite3_column_bytes(m_s, k))));
                break;
            }
            case SQLITE_BLOB: {
                v.kind = Value::kBlob;
                const auto* p = static_cast<const char*>(sqlite3_column_blob(m_s, k));
                const int n = sqlite3_column_bytes(m_s, k);
                if (p && n > 0) v.bytes.assign(p, static_cast<std::size_t>(n));
                break;
            }
            default:
                break;
        }
        return v;
    }

private:
    const Database& m_d;
    sqlite3_stmt* m_s = nullptr;
};

// The pairs of an ADO connection string: "key=value;" with values that may
// stand in double or single quotes (a quote inside doubled).
std::vector<std::pair<std::wstring, std::wstring>> parseConnectionString(const std::wstring& s) {
    std::vector<std::pair<std::wstring, std::wstring>> pairs;
    std::size_t p = 0;
    while (p < s.size()) {
        const std::size_t eq = s.find(L'=', p);
        const std::size_t semi = s.find(L';', p);
        if (eq == std::wstring::npos || (semi != std::wstring::npos && semi < eq)) {
            if (semi == std::wstring::npos) break;
            p = semi + 1;
            continue;
        }
        std::wstring key = s.substr(p, eq - p);
        key.erase(0, key.find_first_not_of(L" \t"));
        key.erase(key.find_last_not_of(L" \t") + 1);
        std::size_t q = eq + 1;
        while (q < s.size() && s[q] == L' ') ++q;
        std::wstring value;
        if (q < s.size() && (s[q] == L'"' || s[q] == L'\'')) {
            const wchar_t quote = s[q++];
            while (q < s.size()) {
                if (s[q] == quote) {
                    if (q + 1 < s.size() && s[q + 1] == quote) {
                        value += quote;
                        q += 2;
                        continue;
                    }
                    ++q;
                    break;
                }
                value += s[q++];
            }
            const std::size_t end = s.find(L';', q);
            p = end == std::wstring::npos ? s.size() : end + 1;
        } else {
            const std::size_t end = s.find(L';', q);
            value = s.substr(q, end == std::wstring::npos ? std::wstring::npos : end - q);
            value.erase(value.find_last_not_of(L" \t") + 1);
            p = end == std::wstring::npos ? s.size() : end + 1;
        }
        pairs.emplace_back(key, value);
    }
    return pairs;
}

// Checks a connection string: a known provider, and no data source in it.
void checkConnectionString(const std::wstring& text) {
    bool provider = false;
    for (const auto& entry : parseConnectionString(text)) {
        const std::wstring& key = entry.first;
        const std::wstring& value = entry.second;
        if (wc::compareNoCase(key, L"Provider") == 0) {
            provider =
                std::any_of(std::begin(kProviders), std::end(kProviders),
                            [&](const wchar_t* p) { return wc::compareNoCase(value, p) == 0; });
            if (!provider) raise(kProviderNotFound, L"Provider cannot be found: " + value);
        } else if (wc::compareNoCase(key, L"Data Source") == 0) {
            raise(adErrInvalidArgument,
                  L"The database file is given as the data source value, not in the connection "
                  L"string.");
        }
    }
    if (!provider) raise(kProviderNotFound, L"The connection string names no provider.");
}

// Opens an existing database file given as a value. A file that is not a
// database, or that another connection holds locked, fails here; nothing
// is created or written.
std::shared_ptr<Database> openDatabase(const std::wstring& path, bool readOnly) {
    if (path.empty()) raise(kConnectionUnusable, L"No database file was given.");
    auto d = std::make_shared<Database>();
    const std::string native = wc::resolvePath(path).string();
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                      SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_FULLMUTEX;
    int rc = sqlite3_open_v2(native.c_str(), &d->db, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::wstring text = L"Cannot open the database file " + path + L": " +
                            wc::fromUtf8(d->db ? sqlite3_errmsg(d->db) : sqlite3_errstr(rc));
        raise(adErrProviderFailed, text);
    }
    sqlite3_extended_result_codes(d->db, 1);
    // Reading the schema proves a database and takes (and drops) a read lock.
    Statement probe(*d, "SELECT count(*) FROM sqlite_master");
    probe.step();
    return d;
}

bool tableExists(const Database& d, const std::wstring& name, bool* isView) {
    Statement s(d,
                "SELECT type FROM sqlite_master WHERE type IN ('table','view') AND name = ?1 "
                "COLLATE NOCASE");
    s.bindText(1, name);
    if (!s.step()) return false;
    if (isView) *isView = s.column(0).text == L"view";
    return true;
}

// ---- Properties -----------------------------------------------------------

class ConnectionObject;

class PropertyObject : public AdoObject<Property> {
public:
    PropertyObject(ConnectionObject* owner, int which);
    ~PropertyObject() override;
    _bstr_t GetName() override;
    _variant_t GetValue() override;
    void PutValue(const _variant_t& value) override;

private:
    ConnectionObject* m_owner;
    int m_which;
};

class PropertiesObject : public AdoObject<Properties> {
public:
    explicit PropertiesObject(ConnectionObject* owner);
    ~PropertiesObject() override;
    long GetCount() override { return 2; }
    PropertyPtr GetItem(const _variant_t& index) override;

private:
    ConnectionObject* m_owner;
};

const wchar_t* const kLockProperties[] = {L"Jet OLEDB:Lock Delay", L"Jet OLEDB:Lock Retry"};

// ---- Connection -----------------------------------------------------------

class ConnectionObject : public AdoObject<_Connection> {
public:
    ConnectionObject() : AdoObject<_Connection>(IID__Connection) {}

    long GetState() override { return m_db ? adStateOpen : adStateClosed; }
    ConnectModeEnum GetMode() override { return m_mode; }
    void PutMode(ConnectModeEnum mode) override {
        if (m_db) raise(adErrObjectOpen, L"Operation is not allowed when the object is open.");
        m_mode = mode;
    }
    CursorLocationEnum GetCursorLocation() override { return m_location; }
    void PutCursorLocation(CursorLocationEnum location) override {
        if (location != adUseServer && location != adUseClient && location != adUseNone)
            raise(adErrInvalidArgument, L"The cursor location is out of range.");
        m_location = location;
    }
    _bstr_t GetDataSource() override { return _bstr_t(m_dataSource.c_str()); }
    void PutDataSource(const _bstr_t& path) override {
        if (m_db) raise(adErrObjectOpen, L"Operation is not allowed when the object is open.");
        m_dataSource = fromBstr(path);
    }
    _bstr_t GetConnectionString() override { return _bstr_t(m_connectionString.c_str()); }
    HRESULT Open(const _bstr_t& connectionString, const _bstr_t&, const _bstr_t&, long) override {
        if (m_db) raise(adErrObjectOpen, L"Operation is not allowed when the object is open.");
        const std::wstring text = fromBstr(connectionString);
        checkConnectionString(text);
        m_db = openDatabase(m_dataSource, m_mode == adModeRead);
        m_connectionString = text;
        applyBusyTimeout();
        return S_OK;
    }
    HRESULT Close() override {
        if (!m_db) raise(adErrObjectClosed, L"Operation is not allowed when the object is closed.");
        m_db.reset();
        return S_OK;
    }
    PropertiesPtr GetProperties() override {
        return PropertiesPtr(new PropertiesObject(this), false);
    }

    std::shared_ptr<Database> database() const { return m_db; }
    CursorLocationEnum location() const { return m_location; }
    long lockProperty(int which) const { return m_lock[which]; }
    void setLockProperty(int which, long value) {
        if (value < 0) raise(adErrInvalidArgument, L"A lock property cannot be negative.");
        m_lock[which] = value;
        applyBusyTimeout();
    }

private:
    void applyBusyTimeout() {
        if (!m_db) return;
        const long long ms = static_cast<long long>(m_lock[0]) * (m_lock[1] + 1);
        sqlite3_busy_timeout(m_db->db, static_cast<int>(std::min<long long>(ms, INT32_MAX)));
    }

    std::shared_ptr<Database> m_db;
    ConnectModeEnum m_mode = adModeUnknown;
    CursorLocationEnum m_location = adUseServer;
    std::wstring m_dataSource;
    std::wstring m_connectionString;
    long m_lock[2] = {0, 0};
};

PropertyObject::PropertyObject(ConnectionObject* owner, int which)
    : AdoObject<Property>(IID_Property), m_owner(owner), m_which(which) {
    m_owner->AddRef();
}
PropertyObject::~PropertyObject() {
    m_owner->Release();
}
_bstr_t PropertyObject::GetName() {
    return _bstr_t(kLockProperties[m_which]);
}
_variant_t PropertyObject::GetValue() {
    return _variant_t(m_owner->lockProperty(m_which));
}
void PropertyObject::PutValue(const _variant_t& value) {
    m_owner->setLockProperty(m_which, static_cast<long>(value));
}

PropertiesObject::PropertiesObject(ConnectionObject* owner)
    : AdoObject<Properties>(IID_Properties), m_owner(owner) {
    m_owner->AddRef();
}
PropertiesObject::~PropertiesObject() {
    m_owner->Release();
}
PropertyPtr PropertiesObject::GetItem(const _variant_t& index) {
    int which = -1;
    if (index.vt == VT_BSTR) {
        const std::wstring name = fromBstr(_bstr_t(index));
        for (int k = 0; k < 2; ++k)
            if (wc::compareNoCase(name, kLockProperties[k]) == 0) which = k;
    } else {
        const long k = static_cast<long>(index);
        if (k >= 0 && k < 2) which = static_cast<int>(k);
    }
    if (which < 0)
        raise(adErrItemNotFound,
              L"Item cannot be found in the collection corresponding to the "
              L"requested name or ordinal.");
    return PropertyPtr(new PropertyObject(m_owner, which), false);
}

// ---- Recordset ------------------------------------------------------------

class RecordsetObject;

class FieldObject : public AdoObject<Field> {
public:
    FieldObject(RecordsetObject* owner, int index);
    ~FieldObject() override;
    _bstr_t GetName() override;
    VARTYPE GetType() override;
    _variant_t GetValue() override;
    void PutValue(const _variant_t& value) override;
    long GetActualSize() override;
    void AppendChunk(const _variant_t& data) override;
    _variant_t GetChunk(long length) override;

private:
    RecordsetObject* m_owner;
    int m_index;
};

class FieldsObject : public AdoObject<Fields> {
public:
    explicit FieldsObject(RecordsetObject* owner);
    ~FieldsObject() override;
    long GetCount() override;
    FieldPtr GetItem(const _variant_t& index) override;

private:
    RecordsetObject* m_owner;
};

class RecordsetObject : public AdoObject<_Recordset> {
public:
    RecordsetObject() : AdoObject<_Recordset>(IID__Recordset) {}

    long GetState() override { return m_open ? adStateOpen : adStateClosed; }
    CursorLocationEnum GetCursorLocation() override { return m_location; }
    void PutCursorLocation(CursorLocationEnum location) override {
        if (m_open) raise(adErrObjectOpen, L"Operation is not allowed when the object is open.");
        if (location != adUseServer && location != adUseClient && location != adUseNone)
            raise(adErrInvalidArgument, L"The cursor location is out of range.");
        m_location = location;
        m_locationSet = true;
    }
    void PutDataSource(const _bstr_t& path) override {
        if (m_open) raise(adErrObjectOpen, L"Operation is not allowed when the object is open.");
        m_dataSource = fromBstr(path);
    }

    HRESULT Open(const _variant_t& source, const _variant_t& activeConnection, CursorTypeEnum,
                 LockTypeEnum lockType, long options) override {
        if (m_open) raise(adErrObjectOpen, L"Operation is not allowed when the object is open.");
        std::shared_ptr<Database> db;
        if (activeConnection.vt == VT_DISPATCH || activeConnection.vt == VT_UNKNOWN) {
            _ConnectionPtr connection;
            IUnknown* unknown = activeConnection.punkVal;
            if (unknown)
                unknown->QueryInterface(IID__Connection,
                                        reinterpret_cast<void**>(&connection.GetInterfacePtr()));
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
            db = openDatabase(m_dataSource, lockType == adLockReadOnly);
        } else {
            raise(kConnectionUnusable, L"The recordset has no connection.");
        }
        if (source.vt != VT_BSTR) raise(adErrInvalidArgument, L"The source is not a text.");
        const std::wstring text = fromBstr(_bstr_t(source));
        if (text.empty()) raise(adErrInvalidArgument, L"The source is empty.");

        bool asTable = false;
        bool isView = false;
        if (options != -1 && (options & (adCmdTable | adCmdTableDirect))) {
            if (!tableExists(*db, text, &isView))
                raise(adErrProviderFailed, L"The table " + text + L" does not exist.");
            asTable = true;
        } else if (options == -1 || !(options & adCmdText)) {
            asTable = tableExists(*db, text, &isView);
        }
        m_names.clear();
        m_rows.clear();
        m_hasRowid = asTable && !isView;
        {
            const std::string sql =
                asTable ? std::string(m_hasRowid ? "SELECT rowid, * FROM " : "SELECT * FROM ") +
                              sqlIdentifier(text)
                        : wc::toUtf8(text);
            Statement s(*db, sql);
            const int first = m_hasRowid ? 1 : 0;
            const int n = sqlite3_column_count(s.get());
            for (int k = first; k < n; ++k)
                m_names.push_back(wc::fromUtf8(sqlite3_column_name(s.get(), k)));
            while (s.step()) {
                Row row;
                row.rowid = m_hasRowid ? sqlite3_column_int64(s.get(), 0) : 0;
                row.values.reserve(m_names.size());
                for (int k = first; k < n; ++k) row.values.push_back(s.column(k));
                m_rows.push_back(std::move(row));
            }
        }
        m_db = db;
        m_table = asTable ? text : std::wstring();
        m_updatable = m_hasRowid && lockType != adLockReadOnly;
        m_tableDirect = asTable && options != -1 && (options & adCmdTableDirect);
        m_filter = Criteria();
        m_filterText.clear();
        m_sort.clear();
        m_sortText.clear();
        m_index.clear();
        m_indexFields.clear();
        m_open = true;
        m_editing = m_adding = m_deleted = false;
        m_chunkOffset.assign(m_names.size(), 0);
        rebuildView();
        m_pos = 0;
        return S_OK;
    }
    HRESULT Close() override {
        requireOpen();
        m_open = false;
        m_rows.clear();
        m_view.clear();
        m_names.clear();
        m_db.reset();
        return S_OK;
    }

    FieldsPtr GetFields() override { return FieldsPtr(new FieldsObject(this), false); }
    long GetRecordCount() override {
        requireOpen();
        return static_cast<long>(m_view.size());
    }
    VARIANT_BOOL GetEndOfFile() override {
        requireOpen();
        return !m_adding && m_pos >= static_cast<long>(m_view.size()) ? VARIANT_TRUE
                                                                      : VARIANT_FALSE;
    }
    VARIANT_BOOL GetBOF() override {
        requireOpen();
        return !m_adding && (m_pos < 0 || m_view.empty()) ? VARIANT_TRUE : VARIANT_FALSE;
    }
    HRESULT MoveFirst() override {
        leaveRecord();
        setPos(0);
        return S_OK;
    }
    HRESULT MoveLast() override {
        leaveRecord();
        setPos(m_view.empty() ? 0 : static_cast<long>(m_view.size()) - 1);
        return S_OK;
    }
    HRESULT MoveNext() override {
        leaveRecord();
        if (m_pos >= static_cast<long>(m_view.size())) noCurrentRecord();
        setPos(m_deleted ? m_pos : m_pos + 1);
        return S_OK;
    }
    HRESULT MovePrevious() override {
        leaveRecord();
        if (m_pos < 0 || m_view.empty()) noCurrentRecord();
        setPos(m_pos - 1);
        return S_OK;
    }
    HRESULT Move(long numRecords, const _variant_t&) override {
        leaveRecord();
        const long n = static_cast<long>(m_view.size());
        if ((numRecords > 0 && m_pos >= n) || (numRecords < 0 && m_pos < 0)) noCurrentRecord();
        long target = (m_deleted && numRecords > 0 ? m_pos - 1 : m_pos) + numRecords;
        setPos(std::clamp(target, -1L, n));
        return S_OK;
    }
    long GetAbsolutePosition() override {
        requireOpen();
        if (m_pos < 0 || m_view.empty()) return adPosBOF;
        if (m_pos >= static_cast<long>(m_view.size())) return adPosEOF;
        return m_pos + 1;
    }
    void PutAbsolutePosition(long position) override {
        requireOpen();
        if (position < 1 || position > static_cast<long>(m_view.size()))
            raise(adErrInvalidArgument, L"The position is out of range.");
        leaveRecord();
        setPos(position - 1);
    }

    HRESULT AddNew(const _variant_t&, const _variant_t&) override {
        requireUpdatable();
        leaveRecord();
        m_edit.assign(m_names.size(), Value());
        m_changed.assign(m_names.size(), false);
        m_adding = true;
        m_editing = true;
        m_deleted = false;
        std::fill(m_chunkOffset.begin(), m_chunkOffset.end(), 0);
        return S_OK;
    }
    HRESULT Update(const _variant_t&, const _variant_t&) override {
        requireOpen();
        flush();
        return S_OK;
    }
    HRESULT UpdateBatch(AffectEnum) override {
        requireOpen();
        flush();
        return S_OK;
    }
    HRESULT Delete(AffectEnum affect) override {
        requireOpen();
        if (affect != adAffectCurrent)
            raise(adErrFeatureNotAvailable, L"Only the current record can be deleted.");
        requireUpdatable();
        if (m_adding) {
            m_adding = m_editing = false;
            return S_OK;
        }
        const std::size_t row = currentRow();
        Statement s(*m_db, "DELETE FROM " + sqlIdentifier(m_table) + " WHERE rowid = ?1");
        Value id;
        id.kind = Value::kInt;
        id.i = m_rows[row].rowid;
        s.bind(1, id);
        s.step();
        m_editing = false;
        m_rows[row].deleted = true;
        m_view.erase(m_view.begin() + m_pos);
        m_deleted = true;
        return S_OK;
    }

    VARIANT_BOOL Supports(CursorOptionEnum options) override {
        requireOpen();
        long supported = adFind;
        if (m_updatable) supported |= adAddNew | adDelete | adUpdate;
        if (m_tableDirect && m_location == adUseServer) supported |= adIndex | adSeek;
        return (supported & options) == options ? VARIANT_TRUE : VARIANT_FALSE;
    }
    _bstr_t GetIndex() override { return _bstr_t(m_index.c_str()); }
    void PutIndex(const _bstr_t& index) override {
        requireOpen();
        if (Supports(static_cast<CursorOptionEnum>(adIndex)) != VARIANT_TRUE)
            raise(adErrFeatureNotAvailable, L"The recordset does not support indexes.");
        leaveRecord();
        const std::wstring name = fromBstr(index);
        m_indexFields = indexFields(name);
        m_index = name;
        rebuildView();
        setPos(0);
    }
    HRESULT Seek(const _variant_t& keyValues, SeekEnum option) override {
        requireOpen();
        if (m_index.empty()) raise(adErrFeatureNotAvailable, L"No index is set for the seek.");
        leaveRecord();
        std::vector<Value> key;
        if (keyValues.vt & VT_ARRAY) {
            SAFEARRAY* sa = keyValues.parray;
            LONG lo = 0, hi = -1;
            SafeArrayGetLBound(sa, 1, &lo);
            SafeArrayGetUBound(sa, 1, &hi);
            for (LONG k = lo; k <= hi; ++k) {
                _variant_t element;
                if (FAILED(SafeArrayGetElement(sa, &k, &element)))
                    raise(adErrInvalidArgument, L"The key values cannot be read.");
                key.push_back(Value::fromVariant(element));
            }
        } else {
            key.push_back(Value::fromVariant(keyValues));
        }
        if (key.empty() || key.size() > m_indexFields.size())
            raise(adErrInvalidArgument, L"The key has more values than the index has fields.");
        auto compareKey = [&](std::size_t pos) {
            const Row& r = m_rows[m_view[pos]];
            for (std::size_t k = 0; k < key.size(); ++k) {
                const int c =
                    compareValues(r.values[static_cast<std::size_t>(m_indexFields[k])], key[k]);
                if (c) return c;
            }
            return 0;
        };
        // The view stands in index order unless a sort overrides it; then the
        // records are searched one by one in the order they stand.
        long found = -1;
        const long n = static_cast<long>(m_view.size());
        switch (option) {
            case adSeekFirstEQ:
                for (long p = 0; p < n && found < 0; ++p)
                    if (compareKey(p) == 0) found = p;
                break;
            case adSeekLastEQ:
                for (long p = n - 1; p >= 0 && found < 0; --p)
                    if (compareKey(p) == 0) found = p;
                break;
            case adSeekAfterEQ:
                for (long p = 0; p < n && found < 0; ++p)
                    if (compareKey(p) >= 0) found = p;
                break;
            case adSeekAfter:
                for (long p = 0; p < n && found < 0; ++p)
                    if (compareKey(p) > 0) found = p;
                break;
            case adSeekBeforeEQ:
                for (long p = n - 1; p >= 0 && found < 0; --p)
                    if (compareKey(p) <= 0) found = p;
                break;
            case adSeekBefore:
                for (long p = n - 1; p >= 0 && found < 0; --p)
                    if (compareKey(p) < 0) found = p;
                break;
            default:
                raise(adErrInvalidArgument, L"The seek option is out of range.");
        }
        setPos(found < 0 ? n : found);
        return S_OK;
    }
    HRESULT Find(const _bstr_t& criteria, long skipRecords, SearchDirectionEnum direction,
                 const _variant_t&) override {
        requireOpen();
        const Criteria c(fromBstr(criteria), m_names, true);
        leaveRecord();
        const long n = static_cast<long>(m_view.size());
        const long step = direction == adSearchBackward ? -1 : 1;
        long p = std::clamp(m_pos, -1L, n);
        if (p < 0 && step > 0)
            p = 0;
        else if (p >= n && step < 0)
            p = n - 1;
        else
            p += step * skipRecords;
        for (; p >= 0 && p < n; p += step)
            if (c.matches(m_rows[m_view[p]].values)) {
                setPos(p);
                return S_OK;
            }
        setPos(step > 0 ? n : -1);
        return S_OK;
    }
    _variant_t GetFilter() override {
        if (m_filterText.empty()) return _variant_t(static_cast<long>(adFilterNone));
        return _variant_t(m_filterText.c_str());
    }
    void PutFilter(const _variant_t& criteria) override {
        requireOpen();
        std::wstring text;
        if (criteria.vt == VT_BSTR)
            text = fromBstr(_bstr_t(criteria));
        else if (static_cast<long>(criteria) != adFilterNone)
            raise(adErrFeatureNotAvailable, L"Only criteria texts filter the records.");
        Criteria parsed(text, m_names, false);
        leaveRecord();
        m_filter = std::move(parsed);
        m_filterText = text;
        rebuildView();
        setPos(0);
    }
    _bstr_t GetSort() override { return _bstr_t(m_sortText.c_str()); }
    void PutSort(const _bstr_t& criteria) override {
        requireOpen();
        const std::wstring text = fromBstr(criteria);
        auto keys = tqcom::ado::parseSort(text, m_names);
        leaveRecord();
        m_sort = std::move(keys);
        m_sortText = text;
        rebuildView();
        setPos(0);
    }

    // For the fields.
    long fieldCount() {
        requireOpen();
        return static_cast<long>(m_names.size());
    }
    int fieldIndex(const _variant_t& index) {
        requireOpen();
        int k = -1;
        if (index.vt == VT_BSTR) {
            k = tqcom::ado::findField(
                m_names, std::wstring_view(index.bstrVal, SysStringLen(index.bstrVal)));
        } else {
            const long n = static_cast<long>(index);
            if (n >= 0 && n < static_cast<long>(m_names.size())) k = static_cast<int>(n);
        }
        if (k < 0)
            raise(adErrItemNotFound,
                  L"Item cannot be found in the collection corresponding to the "
                  L"requested name or ordinal.");
        return k;
    }
    const std::wstring& fieldName(int k) const { return m_names[static_cast<std::size_t>(k)]; }
    const Value& value(int k) {
        requireOpen();
        if (m_editing) return m_edit[static_cast<std::size_t>(k)];
        return m_rows[currentRow()].values[static_cast<std::size_t>(k)];
    }
    Value& editValue(int k) {
        requireUpdatable();
        if (!m_editing) {
            m_edit = m_rows[currentRow()].values;
            m_changed.assign(m_names.size(), false);
            m_editing = true;
        }
        m_changed[static_cast<std::size_t>(k)] = true;
        return m_edit[static_cast<std::size_t>(k)];
    }
    std::size_t& chunkOffset(int k) { return m_chunkOffset[static_cast<std::size_t>(k)]; }

private:
    struct Row {
        std::int64_t rowid = 0;
        std::vector<Value> values;
        bool deleted = false;
    };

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
    std::size_t currentRow() const {
        if (m_deleted || m_pos < 0 || m_pos >= static_cast<long>(m_view.size())) noCurrentRecord();
        return m_view[static_cast<std::size_t>(m_pos)];
    }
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
    void flush() {
        if (!m_editing) return;
        const std::string table = sqlIdentifier(m_table);
        std::vector<int> changed;
        for (std::size_t k = 0; k < m_names.size(); ++k)
            if (m_changed[k]) changed.push_back(static_cast<int>(k));
        if (m_adding) {
            std::string sql = "INSERT INTO " + table;
            if (changed.empty()) {
                sql += " DEFAULT VALUES";
            } else {
                std::string columns, marks;
                for (std::size_t k = 0; k < changed.size(); ++k) {
                    columns += (k ? "," : "") +
                               sqlIdentifier(m_names[static_cast<std::size_t>(changed[k])]);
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
            // Read the record back for the defaults the table gave it.
            Statement back(*m_db, "SELECT * FROM " + table + " WHERE rowid = ?1");
            Value id;
            id.kind = Value::kInt;
            id.i = row.rowid;
            back.bind(1, id);
            if (back.step())
                for (std::size_t k = 0; k < m_names.size(); ++k)
                    row.values.push_back(back.column(static_cast<int>(k)));
            else
                row.values = m_edit;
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
                sql += (k ? "," : "") +
                       sqlIdentifier(m_names[static_cast<std::size_t>(changed[k])]) + "=?" +
                       std::to_string(k + 1);
            sql += " WHERE rowid = ?" + std::to_string(changed.size() + 1);
            Statement s(*m_db, sql);
            for (std::size_t k = 0; k < changed.size(); ++k)
                s.bind(static_cast<int>(k + 1), m_edit[static_cast<std::size_t>(changed[k])]);
            Value id;
            id.kind = Value::kInt;
            id.i = m_rows[rowIndex].rowid;
            s.bind(static_cast<int>(changed.size() + 1), id);
            s.step();
            m_rows[rowIndex].values = m_edit;
        }
        m_editing = false;
    }
    std::vector<int> indexFields(const std::wstring& name) {
        std::vector<int> fields;
        if (wc::compareNoCase(name, L"PrimaryKey") == 0) {
            Statement s(*m_db, "SELECT name FROM pragma_table_info(?1) WHERE pk > 0 ORDER BY pk");
            s.bindText(1, m_table);
            while (s.step()) fields.push_back(tqcom::ado::findField(m_names, s.column(0).text));
        } else {
            Statement list(*m_db, "SELECT name FROM pragma_index_list(?1)");
            list.bindText(1, m_table);
            std::wstring found;
            while (list.step()) {
                const std::wstring candidate = list.column(0).text;
                if (wc::compareNoCase(candidate, name) == 0) found = candidate;
            }
            if (found.empty())
                raise(adErrItemNotFound, L"The table has no index named " + name + L".");
            Statement info(*m_db, "SELECT name FROM pragma_index_info(?1) ORDER BY seqno");
            info.bindText(1, found);
            while (info.step())
                fields.push_back(tqcom::ado::findField(m_names, info.column(0).text));
        }
        if (fields.empty() || std::find(fields.begin(), fields.end(), -1) != fields.end())
            raise(adErrItemNotFound, L"The index " + name + L" has no fields of the recordset.");
        return fields;
    }
    // The records that pass the filter, in index order (when an index is
    // set), then in sort order; the order is stable.
    void rebuildView() {
        m_view.clear();
        for (std::size_t k = 0; k < m_rows.size(); ++k)
            if (!m_rows[k].deleted && m_filter.matches(m_rows[k].values)) m_view.push_back(k);
        std::vector<tqcom::ado::SortKey> keys = m_sort;
        if (keys.empty())
            for (int f : m_indexFields) keys.push_back({f, false});
        if (keys.empty()) return;
        // Texts folded once per record, so that the comparisons stay cheap.
        std::vector<std::vector<Value>> folded(keys.size());
        for (std::size_t k = 0; k < keys.size(); ++k) {
            folded[k].resize(m_rows.size());
            for (std::size_t r : m_view) {
                Value v = m_rows[r].values[static_cast<std::size_t>(keys[k].field)];
                if (v.kind == Value::kText)
                    for (wchar_t& ch : v.text) ch = wc::foldCase(ch);
                folded[k][r] = std::move(v);
            }
        }
        std::stable_sort(m_view.begin(), m_view.end(), [&](std::size_t a, std::size_t b) {
            for (std::size_t k = 0; k < keys.size(); ++k) {
                const Value& va = folded[k][a];
                const Value& vb = folded[k][b];
                int c;
                if (va.kind == Value::kText && vb.kind == Value::kText)
                    c = va.text.compare(vb.text);
                else
                    c = compareValues(va, vb);
                if (c) return keys[k].descending ? c > 0 : c < 0;
            }
            return false;
        });
    }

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
    std::vector<Row> m_rows;
    std::vector<std::size_t> m_view;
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

FieldsObject::FieldsObject(RecordsetObject* owner) : AdoObject<Fields>(IID_Fields), m_owner(owner) {
    m_owner->AddRef();
}
FieldsObject::~FieldsObject() {
    m_owner->Release();
}
long FieldsObject::GetCount() {
    return m_owner->fieldCount();
}
FieldPtr FieldsObject::GetItem(const _variant_t& index) {
    return FieldPtr(new FieldObject(m_owner, m_owner->fieldIndex(index)), false);
}

FieldObject::FieldObject(RecordsetObject* owner, int index)
    : AdoObject<Field>(IID_Field), m_owner(owner), m_index(index) {
    m_owner->AddRef();
}
FieldObject::~FieldObject() {
    m_owner->Release();
}
_bstr_t FieldObject::GetName() {
    return _bstr_t(m_owner->fieldName(m_index).c_str());
}
VARTYPE FieldObject::GetType() {
    return m_owner->value(m_index).toVariant().vt;
}
_variant_t FieldObject::GetValue() {
    return m_owner->value(m_index).toVariant();
}
void FieldObject::PutValue(const _variant_t& value) {
    Value v = Value::fromVariant(value);
    m_owner->editValue(m_index) = std::move(v);
}
long FieldObject::GetActualSize() {
    const Value& v = m_owner->value(m_index);
    switch (v.kind) {
        case Value::kNull:
            return 0;
        case Value::kText:
            return static_cast<long>(wc::toUtf8(v.text).size());
        case Value::kBlob:
            return static_cast<long>(v.bytes.size());
        default:
            return 8;
    }
}
void FieldObject::AppendChunk(const _variant_t& data) {
    Value chunk = Value::fromVariant(data);
    Value& v = m_owner->editValue(m_index);
    if (chunk.kind == Value::kText && (v.kind == Value::kText || v.kind == Value::kNull)) {
        v.kind = Value::kText;
        v.text += chunk.text;
        return;
    }
    if (chunk.kind != Value::kBlob)
        raise(DISP_E_TYPEMISMATCH, L"A chunk is a byte array or a text.");
    if (v.kind != Value::kBlob) {
        v = Value();
        v.kind = Value::kBlob;
    }
    v.bytes += chunk.bytes;
}
_variant_t FieldObject::GetChunk(long length) {
    if (length < 0) raise(adErrInvalidArgument, L"The chunk length is negative.");
    const Value& v = m_owner->value(m_index);
    std::size_t& offset = m_owner->chunkOffset(m_index);
    Value out;
    if (v.kind == Value::kNull) return out.toVariant();
    out.kind = Value::kBlob;
    const std::string bytes =
        v.kind == Value::kBlob ? v.bytes : wc::toUtf8(v.kind == Value::kText ? v.text : L"");
    const std::size_t start = std::min(offset, bytes.size());
    const std::size_t n = std::min(static_cast<std::size_t>(length), bytes.size() - start);
    out.bytes = bytes.substr(start, n);
    offset = start + n;
    return out.toVariant();
}

struct Registration {
    Registration() {
        tqcom::registerClass(L"ADODB.Connection", CLSID_Connection,
                             [] { return static_cast<IUnknown*>(new ConnectionObject()); });
        tqcom::registerClass(L"ADODB.Recordset", CLSID_Recordset,
                             [] { return static_cast<IUnknown*>(new RecordsetObject()); });
    }
} const registration;

}  // namespace

HRESULT tqcomCompactDatabase(const std::wstring& sourcePath, const std::wstring& targetPath) {
    const std::string source = wc::resolvePath(sourcePath).string();
    const std::string target = wc::resolvePath(targetPath).string();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(source.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return adErrProviderFailed;
    }
    // The target is bound as a value, never spliced into the statement.
    sqlite3_stmt* vacuum = nullptr;
    int rc = sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &vacuum, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_bind_text(vacuum, 1, target.c_str(), -1, SQLITE_TRANSIENT);
    if (rc == SQLITE_OK) rc = sqlite3_step(vacuum);
    sqlite3_finalize(vacuum);
    sqlite3_close_v2(db);
    return rc == SQLITE_DONE ? S_OK : adErrProviderFailed;
}
