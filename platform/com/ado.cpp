#include "com/ado.h"

#include <sqlite3.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwctype>
#include <filesystem>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <type_traits>
#include <utility>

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

// The packed form of a record: for each field its kind in one byte, then
// eight bytes of a number, or the length in four bytes and the bytes of a
// text (UTF-8) or a blob. Records read by a static cursor are kept so, one
// after another in one buffer: a record costs its size, not allocations.
template <class N>
void packNumber(std::string& out, Value::Kind kind, N n) {
    out += static_cast<char>(kind);
    char raw[sizeof n];
    std::memcpy(raw, &n, sizeof n);
    out.append(raw, sizeof n);
}
void packBytes(std::string& out, Value::Kind kind, std::string_view bytes) {
    out += static_cast<char>(kind);
    const auto n = static_cast<std::uint32_t>(bytes.size());
    char raw[sizeof n];
    std::memcpy(raw, &n, sizeof n);
    out.append(raw, sizeof n);
    out.append(bytes);
}
void packValues(const std::vector<Value>& values, std::string& out) {
    for (const Value& v : values) switch (v.kind) {
            case Value::kNull:
                out += static_cast<char>(Value::kNull);
                break;
            case Value::kInt:
                packNumber(out, Value::kInt, v.i);
                break;
            case Value::kReal:
                packNumber(out, Value::kReal, v.r);
                break;
            case Value::kText:
                packBytes(out, Value::kText, wc::toUtf8(v.text));
                break;
            case Value::kBlob:
                packBytes(out, Value::kBlob, v.bytes);
                break;
        }
}
// The `count` fields packed at `p`, into `row` (its buffers reused).
void unpackValues(const char* p, std::size_t count, std::vector<Value>& row) {
    row.resize(count);
    for (Value& v : row) {
        v.kind = static_cast<Value::Kind>(*p++);
        switch (v.kind) {
            case Value::kNull:
                break;
            case Value::kInt:
                std::memcpy(&v.i, p, sizeof v.i);
                p += sizeof v.i;
                break;
            case Value::kReal:
                std::memcpy(&v.r, p, sizeof v.r);
                p += sizeof v.r;
                break;
            case Value::kText:
            case Value::kBlob: {
                std::uint32_t n = 0;
                std::memcpy(&n, p, sizeof n);
                p += sizeof n;
                if (v.kind == Value::kBlob)
                    v.bytes.assign(p, n);
                else
                    wc::assignFromUtf8(v.text, std::string_view(p, n));
                p += n;
                break;
            }
        }
    }
}

// Field `k` of the record packed at `p`.
const char* packedField(const char* p, std::size_t k) {
    for (; k > 0; --k) {
        switch (static_cast<Value::Kind>(*p++)) {
            case Value::kNull:
                break;
            case Value::kInt:
            case Value::kReal:
                p += 8;
                break;
            case Value::kText:
            case Value::kBlob: {
                std::uint32_t n = 0;
                std::memcpy(&n, p, sizeof n);
                p += sizeof n + n;
                break;
            }
        }
    }
    return p;
}
// The packed field at `p` as the variant its unpacked value gives, made
// without unpacking the other fields of the record; `made` false for a blob.
// `wide` is a buffer reused from call to call.
_variant_t packedVariant(const char* p, std::wstring& wide, bool& made) {
    made = true;
    switch (static_cast<Value::Kind>(*p++)) {
        case Value::kNull: {
            _variant_t out;
            out.vt = VT_NULL;
            return out;
        }
        case Value::kInt: {
            std::int64_t i = 0;
            std::memcpy(&i, p, sizeof i);
            if (i >= INT32_MIN && i <= INT32_MAX) return _variant_t(static_cast<long>(i));
            return _variant_t(static_cast<long long>(i));
        }
        case Value::kReal: {
            double r = 0;
            std::memcpy(&r, p, sizeof r);
            return _variant_t(r);
        }
        case Value::kText: {
            std::uint32_t n = 0;
            std::memcpy(&n, p, sizeof n);
            p += sizeof n;
            // A text's variant ends at its first NUL, as one made from the
            // unpacked text does; in UTF-8 only U+0000 has a zero byte. Up to
            // there, a text of ASCII bytes alone is its own characters and is
            // widened straight into its string.
            std::uint32_t ascii = 0;
            while (ascii < n && p[ascii] > 0) ++ascii;
            _variant_t out;
            if (ascii == n || p[ascii] == 0) {
                out.bstrVal = SysAllocStringLen(nullptr, ascii);
                if (!out.bstrVal) raise(E_OUTOFMEMORY, L"Out of memory.");
                for (std::uint32_t i = 0; i < ascii; ++i)
                    out.bstrVal[i] = static_cast<OLECHAR>(p[i]);
                out.vt = VT_BSTR;
                return out;
            }
            if (const void* nul = std::memchr(p + ascii, 0, n - ascii))
                n = static_cast<std::uint32_t>(static_cast<const char*>(nul) - p);
            wc::assignFromUtf8(wide, std::string_view(p, n));
            out.bstrVal = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
            if (!out.bstrVal) raise(E_OUTOFMEMORY, L"Out of memory.");
            out.vt = VT_BSTR;
            return out;
        }
        case Value::kBlob:
            break;
    }
    made = false;
    return _variant_t();
}

// Memory for the records a static cursor keeps. Touching fresh pages one by
// one costs more than reading the records: a small block is mapped and
// filled in at once; a block of 2 MB or more is mapped on a 2 MB boundary
// and asks for 2 MB pages, one fault where there were 512.
constexpr std::size_t kPackedLargePage = std::size_t(2) << 20;

void* mapPacked(std::size_t bytes) {
    if (bytes < kPackedLargePage) {
        void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (p == MAP_FAILED) raise(E_OUTOFMEMORY, L"Out of memory.");
        return p;
    }
    // `bytes` is a multiple of the large page: a mapping one page longer holds
    // an aligned run of that length; the ends beyond it are returned.
    void* p = mmap(nullptr, bytes + kPackedLargePage, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) raise(E_OUTOFMEMORY, L"Out of memory.");
    const auto start = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t aligned = (start + kPackedLargePage - 1) & ~(kPackedLargePage - 1);
    if (aligned > start) munmap(p, aligned - start);
    const std::uintptr_t tail = aligned + bytes;
    if (start + bytes + kPackedLargePage > tail)
        munmap(reinterpret_cast<void*>(tail), start + bytes + kPackedLargePage - tail);
    // Only advice: where large pages are not given, pages come as usual.
    madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}
// Blocks of closed recordsets, kept for the next recordset to fill: a fresh
// mapping is faulted in page by page and its unmapping flushes the TLB,
// which together cost more than the records put in it. What is kept is
// bounded; a block beyond that is unmapped as before.
class PackedBlockPool {
public:
    static PackedBlockPool& instance() {
        // Never destroyed: recordsets held in statics close after it would be.
        static auto* pool = new PackedBlockPool();
        return *pool;
    }
    // A kept block of exactly `bytes`, or null.
    void* take(std::size_t bytes) {
        const std::lock_guard<std::mutex> held(m_lock);
        for (std::size_t i = m_blocks.size(); i-- > 0;)
            if (m_blocks[i].second == bytes) {
                void* p = m_blocks[i].first;
                m_blocks.erase(m_blocks.begin() + static_cast<std::ptrdiff_t>(i));
                m_held -= bytes;
                return p;
            }
        return nullptr;
    }
    // False when keeping the block would hold too much.
    bool give(void* p, std::size_t bytes) {
        const std::lock_guard<std::mutex> held(m_lock);
        if (m_held + bytes > kHeldMost) return false;
        m_blocks.emplace_back(p, bytes);
        m_held += bytes;
        return true;
    }

private:
    static constexpr std::size_t kHeldMost = std::size_t(64) << 20;
    std::mutex m_lock;
    std::vector<std::pair<void*, std::size_t>> m_blocks;
    std::size_t m_held = 0;
};

// A block of packed records.
class PackedBlock {
public:
    explicit PackedBlock(std::size_t capacity) : m_capacity(capacity) {
        m_data = static_cast<char*>(PackedBlockPool::instance().take(capacity));
        if (!m_data) m_data = static_cast<char*>(mapPacked(capacity));
    }
    ~PackedBlock() {
        if (m_data && !PackedBlockPool::instance().give(m_data, m_capacity))
            munmap(m_data, m_capacity);
    }
    PackedBlock(PackedBlock&& o) noexcept
        : m_data(std::exchange(o.m_data, nullptr)), m_size(o.m_size), m_capacity(o.m_capacity) {}
    PackedBlock& operator=(PackedBlock&&) = delete;
    bool fits(std::size_t n) const { return m_capacity - m_size >= n; }
    // Appends `bytes` (which must fit); where they start.
    std::size_t append(std::string_view bytes) {
        std::memcpy(m_data + m_size, bytes.data(), bytes.size());
        m_size += bytes.size();
        return m_size - bytes.size();
    }
    // Room for `n` bytes (which must fit) at the end, to be written by the
    // caller; where it starts.
    std::size_t extend(std::size_t n) {
        m_size += n;
        return m_size - n;
    }
    char* at(std::size_t offset) { return m_data + offset; }
    const char* data() const { return m_data; }

private:
    char* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

// The rows of a recordset, in blocks mapped as the packed records are: a
// small first block filled in at once, large-page blocks after it. Growing
// never copies what is stored, and fresh memory is touched in few faults.
template <class T>
class AdoChunkedRows {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    std::size_t size() const { return m_size; }
    T& operator[](std::size_t i) { return *slot(i); }
    const T& operator[](std::size_t i) const { return *slot(i); }
    void push_back(const T& v) {
        if (m_size == capacity())
            m_blocks.emplace_back(m_blocks.empty() ? kFirstBytes : kPackedLargePage);
        m_blocks.back().append(std::string_view(reinterpret_cast<const char*>(&v), sizeof v));
        ++m_size;
    }
    void clear() {
        m_blocks.clear();
        m_size = 0;
    }

private:
    static constexpr std::size_t kFirstBytes = std::size_t(1) << 16;
    static constexpr std::size_t kFirst = kFirstBytes / sizeof(T);
    static constexpr std::size_t kPerBlock = kPackedLargePage / sizeof(T);
    std::size_t capacity() const {
        return m_blocks.empty() ? 0 : kFirst + (m_blocks.size() - 1) * kPerBlock;
    }
    T* slot(std::size_t i) const {
        std::size_t block = 0;
        if (i >= kFirst) {
            i -= kFirst;
            block = 1 + i / kPerBlock;
            i %= kPerBlock;
        }
        return reinterpret_cast<T*>(const_cast<char*>(m_blocks[block].data())) + i;
    }
    std::vector<PackedBlock> m_blocks;
    std::size_t m_size = 0;
};

// The rows of the records a recordset shows, in the order shown. Records
// read in the order they come, with none left out, are shown as they stand:
// no list is kept until a sort, a filter or a deletion needs one.
class AdoView {
public:
    std::size_t size() const { return m_inOrder ? m_count : m_list.size(); }
    std::size_t operator[](std::size_t i) const { return m_inOrder ? i : m_list[i]; }
    void push_back(std::size_t row) {
        if (m_inOrder && row == m_count) {
            ++m_count;
            return;
        }
        list().push_back(row);
    }
    void clear() {
        m_inOrder = true;
        m_count = 0;
        m_list.clear();
    }
    void erase(std::size_t i) {
        auto& rows = list();
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // The rows as a list that may be reordered.
    std::vector<std::size_t>& list() {
        if (m_inOrder) {
            m_list.resize(m_count);
            for (std::size_t i = 0; i < m_count; ++i) m_list[i] = i;
            m_inOrder = false;
        }
        return m_list;
    }

private:
    bool m_inOrder = true;
    std::size_t m_count = 0;  // while in order
    std::vector<std::size_t> m_list;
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
    void packRow(int first, std::string& out) const {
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

// What preparing a caller's statement showed: the tables it reads and
// whether it does anything beyond reading. Attaching a database is refused
// outright: it would open, or create, a file named inside the SQL.
struct StatementUse {
    std::set<std::pair<std::string, std::string>> tables;  // (database, table)
    bool beyondReading = false;
};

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
    // A field belongs to its recordset, which is used by one thread at a
    // time (its position and records are not guarded): the count needs no
    // atomic operations, which cost more than the rest of a value's read
    // when a field is asked for once per value.
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override {
        const ULONG left = --m_refs;
        if (left == 0) delete this;
        return left;
    }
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
    ULONG m_refs = 1;
};

class FieldsObject : public AdoObject<Fields> {
public:
    explicit FieldsObject(RecordsetObject* owner);
    ~FieldsObject() override;
    long GetCount() override;
    FieldPtr GetItem(const _variant_t& index) override;

private:
    RecordsetObject* m_owner;
    // The field objects handed out, by index: a field is asked for once per
    // value read, and one object per index serves every request.
    std::vector<FieldPtr> m_items;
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

    HRESULT Open(const _variant_t& source, const _variant_t& activeConnection,
                 CursorTypeEnum cursorType, LockTypeEnum lockType, long options) override {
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
        resetRows();
        m_names.clear();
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
        if (m_hasRowid && (cursorType == adOpenKeyset || cursorType == adOpenDynamic ||
                           (forwardOnly && updatable))) {
            cursor.reset();
            m_fetch = Fetch::kKeys;
            Statement keys(*db, "SELECT rowid FROM " + sqlIdentifier(text) + " ORDER BY rowid");
            while (keys.step()) {
                Row row;
                row.rowid = sqlite3_column_int64(keys.get(), 0);
                m_rows.push_back(std::move(row));
            }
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
        m_chunkOffset.assign(m_names.size(), 0);
        if (m_fetch != Fetch::kStream && m_fetch != Fetch::kLazy) rebuildView();
        m_pos = 0;
        // The first record is read here, so that a statement that fails on
        // its first step fails the open as before.
        try {
            has(0);
        } catch (...) {
            m_open = false;
            resetRows();
            m_db.reset();
            throw;
        }
        return S_OK;
    }
    HRESULT Close() override {
        requireOpen();
        m_open = false;
        resetRows();
        m_names.clear();
        m_db.reset();
        return S_OK;
    }

    FieldsPtr GetFields() override { return FieldsPtr(new FieldsObject(this), false); }
    long GetRecordCount() override {
        requireOpen();
        return total();
    }
    VARIANT_BOOL GetEndOfFile() override {
        requireOpen();
        return !m_adding && m_pos >= 0 && !has(m_pos) ? VARIANT_TRUE : VARIANT_FALSE;
    }
    VARIANT_BOOL GetBOF() override {
        requireOpen();
        return !m_adding && (m_pos < 0 || !has(0)) ? VARIANT_TRUE : VARIANT_FALSE;
    }
    HRESULT MoveFirst() override {
        leaveRecord();
        setPos(0);
        return S_OK;
    }
    HRESULT MoveLast() override {
        leaveRecord();
        const long n = total();
        setPos(n == 0 ? 0 : n - 1);
        return S_OK;
    }
    HRESULT MoveNext() override {
        leaveRecord();
        if (m_pos >= 0 && !has(m_pos)) noCurrentRecord();
        setPos(m_deleted ? m_pos : m_pos + 1);
        return S_OK;
    }
    HRESULT MovePrevious() override {
        leaveRecord();
        if (m_pos < 0 || !has(0)) noCurrentRecord();
        setPos(m_pos - 1);
        return S_OK;
    }
    HRESULT Move(long numRecords, const _variant_t&) override {
        leaveRecord();
        if ((numRecords > 0 && m_pos >= 0 && !has(m_pos)) || (numRecords < 0 && m_pos < 0))
            noCurrentRecord();
        long target = (m_deleted && numRecords > 0 ? m_pos - 1 : m_pos) + numRecords;
        if (target < -1)
            target = -1;
        else if (target >= 0 && !has(target))
            target = total();
        setPos(target);
        return S_OK;
    }
    long GetAbsolutePosition() override {
        requireOpen();
        if (m_pos < 0 || !has(0)) return adPosBOF;
        if (!has(m_pos)) return adPosEOF;
        return m_pos + 1;
    }
    void PutAbsolutePosition(long position) override {
        requireOpen();
        if (position < 1 || !has(position - 1))
            raise(adErrInvalidArgument, L"The position is out of range.");
        leaveRecord();
        setPos(position - 1);
    }

    HRESULT AddNew(const _variant_t&, const _variant_t&) override {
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
        needRows();
        const std::size_t row = currentRow();
        Statement s(*m_db, "DELETE FROM " + sqlIdentifier(m_table) + " WHERE " + keyCondition(1));
        bindKey(s, 1, row);
        s.step();
        m_scratchRow = kNoRow;
        m_editing = false;
        m_rows[row].deleted = true;
        m_view.erase(static_cast<std::size_t>(m_pos));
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
        needRows();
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
        needRows();
        auto compareKey = [&](std::size_t pos) {
            const std::vector<Value>* r = valuesOf(m_view[pos]);
            if (!r) return -1;
            for (std::size_t k = 0; k < key.size(); ++k) {
                const int c =
                    compareValues((*r)[static_cast<std::size_t>(m_indexFields[k])], key[k]);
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
        const long step = direction == adSearchBackward ? -1 : 1;
        if (m_fetch == Fetch::kStream && step > 0) {
            // Forward on a forward-only cursor: read on from where it stands.
            long p = std::max(m_pos, -1L);
            p = p < 0 ? 0 : p + skipRecords;
            for (; p >= 0 && streamTo(p); ++p)
                if (c.matches(m_current)) {
                    setPos(p);
                    return S_OK;
                }
            setPos(total());
            return S_OK;
        }
        needRows();
        const long n = static_cast<long>(m_view.size());
        long p = std::clamp(m_pos, -1L, n);
        if (p < 0 && step > 0)
            p = 0;
        else if (p >= n && step < 0)
            p = n - 1;
        else
            p += step * skipRecords;
        for (; p >= 0 && p < n; p += step) {
            const std::vector<Value>* r = valuesOf(m_view[static_cast<std::size_t>(p)]);
            if (r && c.matches(*r)) {
                setPos(p);
                return S_OK;
            }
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
        if (m_fetch == Fetch::kStream && m_sort.empty()) {
            restartStream();
        } else {
            needRows();
            rebuildView();
        }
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
        needRows();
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
            const long n = index.vt == VT_I4 ? index.lVal : static_cast<long>(index);
            if (n >= 0 && n < static_cast<long>(m_names.size())) k = static_cast<int>(n);
        }
        if (k < 0)
            raise(adErrItemNotFound,
                  L"Item cannot be found in the collection corresponding to the "
                  L"requested name or ordinal.");
        return k;
    }
    const std::wstring& fieldName(int k) const { return m_names[static_cast<std::size_t>(k)]; }
    _variant_t fieldValue(int k) {
        const tqcom::ado::ColumnKind kind = m_kinds[static_cast<std::size_t>(k)];
        // Records kept packed give a number or a text without unpacking the
        // record: each text is widened once, into its variant.
        if (m_open && !m_editing && (m_fetch == Fetch::kAll || m_fetch == Fetch::kLazy) &&
            kind != tqcom::ado::ColumnKind::kDate && kind != tqcom::ado::ColumnKind::kBool) {
            if (m_deleted || m_pos < 0 || !has(m_pos)) noCurrentRecord();
            const Row& r = m_rows[m_view[static_cast<std::size_t>(m_pos)]];
            bool made = false;
            _variant_t out = packedVariant(
                packedField(m_packed[r.block].data() + r.offset, static_cast<std::size_t>(k)),
                m_wide, made);
            if (made) return out;
        }
        return tqcom::ado::toVariantAs(value(k), kind);
    }
    // A field's type is its column's declared type; without one, the type
    // of the current value, or of the first value the recordset holds that
    // is not NULL.
    VARTYPE fieldType(int k) {
        requireOpen();
        const auto field = static_cast<std::size_t>(k);
        const VARTYPE declared = tqcom::ado::typeOfKind(m_kinds[field]);
        if (declared != VT_EMPTY) return declared;
        if (m_editing || (!m_deleted && m_pos >= 0 && has(m_pos))) {
            const Value& v = value(k);
            if (v.kind != Value::kNull) return v.toVariant().vt;
        }
        if (m_fetch != Fetch::kStream)
            for (std::size_t i = 0; i < m_view.size(); ++i)
                if (const std::vector<Value>* values = valuesOf(m_view[i]))
                    if ((*values)[field].kind != Value::kNull)
                        return (*values)[field].toVariant().vt;
        return VT_NULL;
    }
    const Value& value(int k) {
        requireOpen();
        if (m_editing) return m_edit[static_cast<std::size_t>(k)];
        return currentValues()[static_cast<std::size_t>(k)];
    }
    Value& editValue(int k) {
        requireUpdatable();
        if (!m_editing) {
            needRows();
            m_edit = currentValues();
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
    void resetRows() {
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

    // ---- Reading as far as needed --------------------------------------

    // Reads the lazily read records up to position `p` of the view.
    void readUntil(long p) {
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
    void readAll() { readUntil(std::numeric_limits<long>::max()); }
    // The next record of the stream that passes the filter, into m_current.
    bool stepStream() {
        while (m_cursor->step()) {
            m_cursor->rowInto(m_first, m_current);
            if (m_filter.matches(m_current)) return true;
        }
        m_cursor->reset();  // drops the statement's read lock
        return false;
    }
    void restartStream() {
        m_cursor->reset();
        m_streamPos = -1;
        m_streamEnd = -1;
    }
    // Brings the stream to position `p`; a position behind it reads the
    // statement again from its start.
    bool streamTo(long p) {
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
    bool has(long p) {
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
    long total() {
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
    void needRows() {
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
    char* place(Row& row, std::size_t bytes) {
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
    void store(Row& row) {
        if (!m_pack.empty())
            std::memcpy(place(row, m_pack.size()), m_pack.data(), m_pack.size());
        else
            place(row, 0);
    }
    // The values of record `row` of m_rows; null when a keyset's record is
    // gone from the table.
    const std::vector<Value>* valuesOf(std::size_t row) {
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
    std::size_t currentRow() {
        if (m_deleted || m_pos < 0 || !has(m_pos)) noCurrentRecord();
        return m_view[static_cast<std::size_t>(m_pos)];
    }
    const std::vector<Value>& currentValues() {
        if (m_deleted || m_pos < 0 || !has(m_pos)) noCurrentRecord();
        if (m_fetch == Fetch::kStream) {
            if (!streamTo(m_pos)) noCurrentRecord();
            return m_current;
        }
        const std::vector<Value>* v = valuesOf(m_view[static_cast<std::size_t>(m_pos)]);
        if (!v) noCurrentRecord();
        return *v;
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
        m_scratchRow = kNoRow;
        if (m_adding) {
            std::string sql = "INSERT INTO " + table;
            if (changed.empty()) {
                sql += " DEFAULT VALUES";
            } else {
                std::string columns, marks;
                for (std::size_t k = 0; k < changed.size(); ++k) {
                    columns += (k ? "," : "") +
                               sqlIdentifier(m_origins[static_cast<std::size_t>(changed[k])]);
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
                       sqlIdentifier(m_origins[static_cast<std::size_t>(changed[k])]) + "=?" +
                       std::to_string(k + 1);
            const int keyParameter = static_cast<int>(changed.size() + 1);
            sql += " WHERE " + keyCondition(keyParameter);
            Statement s(*m_db, sql);
            for (std::size_t k = 0; k < changed.size(); ++k)
                s.bind(static_cast<int>(k + 1), m_edit[static_cast<std::size_t>(changed[k])]);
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
    std::wstring queryTable(const Database& d, const Statement& query, const StatementUse& use,
                            const std::string& sql) {
        if (use.tables.size() != 1 || use.tables.begin()->first != "main") return {};
        const std::string& name = use.tables.begin()->second;
        const int n = sqlite3_column_count(query.get());
        for (int k = 0; k < n; ++k) {
            const char* table = sqlite3_column_table_name(query.get(), k);
            const char* origin = sqlite3_column_origin_name(query.get(), k);
            if (!table || !origin || name != table) return {};
            m_origins[static_cast<std::size_t>(k)] = wc::fromUtf8(origin);
        }
        const std::wstring wide = wc::fromUtf8(name);
        bool isView = false;
        if (!tableExists(d, wide, &isView) || isView) return {};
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
    std::string keyCondition(int first) const {
        if (m_keyFields.empty()) return "rowid = ?" + std::to_string(first);
        std::string condition;
        for (std::size_t k = 0; k < m_keyFields.size(); ++k)
            condition += (k ? " AND " : "") +
                         sqlIdentifier(m_origins[static_cast<std::size_t>(m_keyFields[k])]) +
                         " = ?" + std::to_string(first + static_cast<int>(k));
        return condition;
    }
    void bindKey(Statement& s, int first, std::size_t row) {
        if (m_keyFields.empty()) {
            s.bindInt(first, m_rows[row].rowid);
            return;
        }
        const std::vector<Value>* values = valuesOf(row);
        if (!values) noCurrentRecord();
        for (std::size_t k = 0; k < m_keyFields.size(); ++k)
            s.bind(first + static_cast<int>(k),
                   (*values)[static_cast<std::size_t>(m_keyFields[k])]);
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
    // set), then in sort order; the order is stable. A keyset's record gone
    // from the table is left out.
    void rebuildView() {
        m_view.clear();
        std::vector<tqcom::ado::SortKey> keys = m_sort;
        if (keys.empty())
            for (int f : m_indexFields) keys.push_back({f, false});
        if (keys.empty() && m_filter.empty()) {
            // Nothing to read: a keyset keeps its keys only.
            for (std::size_t r = 0; r < m_rows.size(); ++r)
                if (!m_rows[r].deleted) m_view.push_back(r);
            return;
        }
        // Texts folded once per record, so that the comparisons stay cheap.
        std::vector<std::vector<Value>> folded(keys.size());
        for (auto& f : folded) f.resize(keys.empty() ? 0 : m_rows.size());
        for (std::size_t r = 0; r < m_rows.size(); ++r) {
            if (m_rows[r].deleted) continue;
            const std::vector<Value>* values = valuesOf(r);
            if (!values || !m_filter.matches(*values)) continue;
            m_view.push_back(r);
            for (std::size_t k = 0; k < keys.size(); ++k) {
                Value v = (*values)[static_cast<std::size_t>(keys[k].field)];
                if (v.kind == Value::kText)
                    for (wchar_t& ch : v.text) ch = wc::foldCase(ch);
                folded[k][r] = std::move(v);
            }
        }
        if (keys.empty()) return;
        std::vector<std::size_t>& shown = m_view.list();
        std::stable_sort(shown.begin(), shown.end(), [&](std::size_t a, std::size_t b) {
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
    const int k = m_owner->fieldIndex(index);
    if (static_cast<std::size_t>(k) >= m_items.size())
        m_items.resize(static_cast<std::size_t>(k) + 1);
    FieldPtr& item = m_items[static_cast<std::size_t>(k)];
    if (!item) item = FieldPtr(new FieldObject(m_owner, k), false);
    return item;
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
    return m_owner->fieldType(m_index);
}
_variant_t FieldObject::GetValue() {
    return m_owner->fieldValue(m_index);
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
