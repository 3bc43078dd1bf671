// The SQLite side of the ADO stand-in: a statement prepared as exactly one,
// its values bound and its rows packed; a connection string read for its
// provider; a database file opened; and a caller's statement watched while it
// is prepared.
#include "internal/adodatabase.h"

#include <sqlite3.h>

#include <filesystem>

#include "internal/adostore.h"
#include "wincore/textcase.h"
#include "wincore/winpath.h"

namespace tqcom::ado::detail {

namespace {

constexpr HRESULT kProviderNotFound = tqHresult(0x800A0E7A);  // 3706

// The provider names that open a database file; the stand-in reads them all
// with SQLite.
const wchar_t* const kProviders[] = {L"Microsoft.ACE.OLEDB.12.0", L"Microsoft.Jet.OLEDB.4.0",
                                     L"SQLite"};

}  // namespace

// An identifier for SQL: in double quotes, a quote inside doubled.
std::string sqlIdentifier(const std::wstring& name) {
    std::string out = "\"";
    for (char c : wc::toUtf8(name)) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

Statement::Statement(const Database& d, const std::string& sql) : m_d(d) {
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(d.db, sql.c_str(), static_cast<int>(sql.size() + 1), &m_s, &tail);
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

void Statement::bind(int k, const Value& v) {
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
            rc = sqlite3_bind_text(m_s, k, u.data(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
            break;
        }
        case Value::kBlob:
            rc = sqlite3_bind_blob(m_s, k, v.bytes.data(), static_cast<int>(v.bytes.size()),
                                   SQLITE_TRANSIENT);
            break;
    }
    if (rc != SQLITE_OK) m_d.fail(rc);
}

void Statement::bindText(int k, const std::wstring& text) {
    Value v;
    v.kind = Value::kText;
    v.text = text;
    bind(k, v);
}

void Statement::packRow(int first, std::string& out) const {
    const int n = sqlite3_column_count(m_s);
    const RowReading reading(m_d);
    for (int k = first; k < n; ++k) {
        sqlite3_value* value = sqlite3_column_value(m_s, k);
        const int type = sqlite3_value_type(value);
        switch (type) {
            case SQLITE_INTEGER:
                packNumber(out, Value::kInt, sqlite3_value_int64(value));
                break;
            case SQLITE_FLOAT:
                packNumber(out, Value::kReal, sqlite3_value_double(value));
                break;
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                // The bytes are counted after the text is asked for.
                const void* p = type == SQLITE_TEXT
                                    ? static_cast<const void*>(sqlite3_value_text(value))
                                    : sqlite3_value_blob(value);
                const auto bytes = static_cast<std::size_t>(sqlite3_value_bytes(value));
                packBytes(out, type == SQLITE_TEXT ? Value::kText : Value::kBlob,
                          std::string_view(static_cast<const char*>(p), p ? bytes : 0));
                break;
            }
            default:
                out += static_cast<char>(Value::kNull);
                break;
        }
    }
}

namespace {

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

}  // namespace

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
    // Only an existing file: not SQLite's in-memory or temporary databases
    // (":memory:", an empty name), not a folder or a device.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(native, ec)))
        raise(adErrProviderFailed, L"Cannot open the database file " + path +
                                       L": it is not an "
                                       L"existing file.");
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                      SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_FULLMUTEX;
    int rc = sqlite3_open_v2(native.c_str(), &d->db, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::wstring text = L"Cannot open the database file " + path + L": " +
                            wc::fromUtf8(d->db ? sqlite3_errmsg(d->db) : sqlite3_errstr(rc));
        raise(adErrProviderFailed, text);
    }
    sqlite3_extended_result_codes(d->db, 1);
    // Pages read stay at hand up to 32 MB (2 MB by default): a table read
    // again, as each static cursor opened on it does, is not read from the
    // file again while nothing changed it.
    sqlite3_exec(d->db, "PRAGMA cache_size = -32768", nullptr, nullptr, nullptr);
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

namespace {

int recordStatementUse(void* data, int action, const char* a1, const char*, const char* database,
                       const char*) {
    auto* use = static_cast<StatementUse*>(data);
    switch (action) {
        case SQLITE_SELECT:
        case SQLITE_FUNCTION:
        case SQLITE_RECURSIVE:
        case SQLITE_PRAGMA:  // a pragma that writes is caught as a writing statement
            return SQLITE_OK;
        case SQLITE_READ:
            if (a1 && std::strncmp(a1, "sqlite_", 7) != 0)
                use->tables.emplace(database ? database : "", a1);
            return SQLITE_OK;
        case SQLITE_ATTACH:
        case SQLITE_DETACH:
            return SQLITE_DENY;
        default:
            use->beyondReading = true;
            return SQLITE_OK;
    }
}

}  // namespace

// Prepares a caller's statement while watching what it does.
std::unique_ptr<Statement> prepareWatched(const Database& d, const std::string& sql,
                                          StatementUse& use) {
    sqlite3_set_authorizer(d.db, recordStatementUse, &use);
    struct Unset {
        sqlite3* db;
        ~Unset() { sqlite3_set_authorizer(db, nullptr, nullptr); }
    } unset{d.db};
    return std::make_unique<Statement>(d, sql);
}

// The number of loops over tables in a statement's plan: one for a query of
// one table, more for a join (of a table with itself too) or a compound.
int planLoops(const Database& d, const std::string& sql) {
    Statement plan(d, "EXPLAIN QUERY PLAN " + sql);
    int loops = 0;
    while (plan.step()) {
        const auto* detail = reinterpret_cast<const char*>(sqlite3_column_text(plan.get(), 3));
        const std::string_view text = detail ? detail : "";
        if ((text.rfind("SCAN ", 0) == 0 || text.rfind("SEARCH ", 0) == 0) &&
            text != "SCAN CONSTANT ROW")
            ++loops;
        else if (text.find("SUBQUERY") != std::string_view::npos ||
                 text.find("CO-ROUTINE") != std::string_view::npos ||
                 text.find("COMPOUND") != std::string_view::npos)
            loops += 2;
    }
    return loops;
}

}  // namespace tqcom::ado::detail
