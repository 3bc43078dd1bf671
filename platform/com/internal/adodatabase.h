#pragma once
// SQLite under the ADO stand-in (adodatabase.cpp): the connection and its
// statements, and the opening of a database file with the checks that keep
// a caller's text from naming another file or doing more than it shows.
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "com/ado.h"
#include "com/adocriteria.h"
#include "wincore/codepage.h"

// Not exported: the library's sources call these directly, not through its
// symbol table.
#pragma GCC visibility push(hidden)
namespace tqcom::ado::detail {

constexpr HRESULT kConnectionUnusable = tqHresult(0x800A0E7D);  // 3709

std::string sqlIdentifier(const std::wstring& name);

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
    Statement(const Database& d, const std::string& sql);
    ~Statement() { sqlite3_finalize(m_s); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return m_s; }
    void bind(int k, const Value& v);
    void bindText(int k, const std::wstring& text);
    // True while rows come; raises on an error (a lock held too long included).
    bool step() {
        const int rc = sqlite3_step(m_s);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        m_d.fail(rc);
    }
    void reset() { sqlite3_reset(m_s); }
    void bindInt(int k, std::int64_t i) {
        const int rc = sqlite3_bind_int64(m_s, k, i);
        if (rc != SQLITE_OK) m_d.fail(rc);
    }
    // The value of a column read into `v`, reusing its buffers: rows read one
    // after another into the same values allocate little.
    void columnInto(int k, Value& v) const {
        const RowReading reading(m_d);
        valueInto(sqlite3_column_value(m_s, k), v);
    }
    // The columns from `first` on, into `row`.
    void rowInto(int first, std::vector<Value>& row) const {
        const int n = sqlite3_column_count(m_s);
        row.resize(static_cast<std::size_t>(std::max(0, n - first)));
        const RowReading reading(m_d);
        for (int k = first; k < n; ++k)
            valueInto(sqlite3_column_value(m_s, k), row[static_cast<std::size_t>(k - first)]);
    }
    // The columns from `first` on, appended to `out` in the packed form of
    // a record (see packValue): texts stay UTF-8 until a field is read.
    void packRow(int first, std::string& out) const;
    // The same packed form written straight where `place(size)` says
    // (a char* to `size` bytes): each column is asked for once and its
    // bytes copied once, into the record's final place.
    template <class Place>
    void packRowPlaced(int first, Place place) const {
        const int n = sqlite3_column_count(m_s);
        const RowReading reading(m_d);
        m_read.resize(static_cast<std::size_t>(std::max(0, n - first)));
        std::size_t size = 0;
        for (int k = first; k < n; ++k) {
            ReadColumn& c = m_read[static_cast<std::size_t>(k - first)];
            sqlite3_value* value = sqlite3_column_value(m_s, k);
            const int type = sqlite3_value_type(value);
            switch (type) {
                case SQLITE_INTEGER: {
                    c.kind = Value::kInt;
                    const sqlite3_int64 i = sqlite3_value_int64(value);
                    std::memcpy(c.number, &i, sizeof i);
                    size += 1 + sizeof i;
                    break;
                }
                case SQLITE_FLOAT: {
                    c.kind = Value::kReal;
                    const double r = sqlite3_value_double(value);
                    std::memcpy(c.number, &r, sizeof r);
                    size += 1 + sizeof r;
                    break;
                }
                case SQLITE_TEXT:
                case SQLITE_BLOB: {
                    c.kind = type == SQLITE_TEXT ? Value::kText : Value::kBlob;
                    // The bytes are counted after the text is asked for.
                    c.bytes = type == SQLITE_TEXT
                                  ? static_cast<const void*>(sqlite3_value_text(value))
                                  : sqlite3_value_blob(value);
                    c.length = c.bytes ? static_cast<std::uint32_t>(sqlite3_value_bytes(value)) : 0;
                    size += 1 + sizeof c.length + c.length;
                    break;
                }
                default:
                    c.kind = Value::kNull;
                    size += 1;
                    break;
            }
        }
        char* out = place(size);
        for (const ReadColumn& c : m_read) {
            *out++ = static_cast<char>(c.kind);
            switch (c.kind) {
                case Value::kNull:
                    break;
                case Value::kInt:
                case Value::kReal:
                    std::memcpy(out, c.number, sizeof c.number);
                    out += sizeof c.number;
                    break;
                case Value::kText:
                case Value::kBlob:
                    std::memcpy(out, &c.length, sizeof c.length);
                    out += sizeof c.length;
                    if (c.length) std::memcpy(out, c.bytes, c.length);
                    out += c.length;
                    break;
            }
        }
    }
    Value column(int k) const {
        Value v;
        columnInto(k, v);
        return v;
    }

private:
    // The connection held while a row's columns are read: each column is
    // then taken with one call (each call would take the connection
    // otherwise) and its parts read from the value it gives.
    class RowReading {
    public:
        explicit RowReading(const Database& d) : m_mutex(sqlite3_db_mutex(d.db)) {
            sqlite3_mutex_enter(m_mutex);
        }
        ~RowReading() { sqlite3_mutex_leave(m_mutex); }
        RowReading(const RowReading&) = delete;
        RowReading& operator=(const RowReading&) = delete;

    private:
        sqlite3_mutex* m_mutex;
    };
    static void valueInto(sqlite3_value* value, Value& v) {
        switch (sqlite3_value_type(value)) {
            case SQLITE_INTEGER:
                v.kind = Value::kInt;
                v.i = sqlite3_value_int64(value);
                break;
            case SQLITE_FLOAT:
                v.kind = Value::kReal;
                v.r = sqlite3_value_double(value);
                break;
            case SQLITE_TEXT: {
                v.kind = Value::kText;
                // The bytes are counted after the text is asked for.
                const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(value));
                const auto n = static_cast<std::size_t>(sqlite3_value_bytes(value));
                wc::assignFromUtf8(v.text, std::string_view(p ? p : "", p ? n : 0));
                break;
            }
            case SQLITE_BLOB: {
                v.kind = Value::kBlob;
                const auto* p = static_cast<const char*>(sqlite3_value_blob(value));
                const int n = sqlite3_value_bytes(value);
                if (p && n > 0)
                    v.bytes.assign(p, static_cast<std::size_t>(n));
                else
                    v.bytes.clear();
                break;
            }
            default:
                v.kind = Value::kNull;
                break;
        }
    }

    // A column of the row being packed, as SQLite handed it out.
    struct ReadColumn {
        Value::Kind kind = Value::kNull;
        char number[8] = {};
        const void* bytes = nullptr;
        std::uint32_t length = 0;
    };

    const Database& m_d;
    sqlite3_stmt* m_s = nullptr;
    mutable std::vector<ReadColumn> m_read;  // reused from row to row
};

void checkConnectionString(const std::wstring& text);
std::shared_ptr<Database> openDatabase(const std::wstring& path, bool readOnly);
bool tableExists(const Database& d, const std::wstring& name, bool* isView);

// What preparing a caller's statement showed: the tables it reads and
// whether it does anything beyond reading. Attaching a database is refused
// outright: it would open, or create, a file named inside the SQL.
struct StatementUse {
    std::set<std::pair<std::string, std::string>> tables;  // (database, table)
    bool beyondReading = false;
};

std::unique_ptr<Statement> prepareWatched(const Database& d, const std::string& sql,
                                          StatementUse& use);
int planLoops(const Database& d, const std::string& sql);

}  // namespace tqcom::ado::detail
#pragma GCC visibility pop
