// The ADO stand-in over SQLite on 100,000 records of five fields: reading
// every field of every record, a two-clause filter, and a sort on a text
// field. Targets: 2 µs and 1 µs per record, 0.3 s for the sort. Opening and
// reading every record with a forward-only or a static cursor is measured
// beside the same reads through the sqlite3 C API (each value made a
// variant, as a field hands it out), both in each iteration with their
// ratio: the target is at most twice its time, and a forward-only cursor's
// heap must not grow with the records read.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>

#include "com/ado.h"
#include "com/com.h"
#include "wincore/codepage.h"
#include "wincore/textcase.h"

namespace {

constexpr int kRecords = 100000;

// One database for the whole run, removed at exit.
struct Fixture {
    Fixture() {
        CoInitialize(nullptr);
        std::string t = (std::filesystem::temp_directory_path() / "adobench-XXXXXX").string();
        if (!mkdtemp(t.data())) std::abort();
        folder = t;
        const std::string file = (folder / "bench.db").string();
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(
            db,
            "CREATE TABLE roads(id INTEGER PRIMARY KEY, name TEXT, code INTEGER, width REAL, "
            "note TEXT); BEGIN;",
            nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        codeSum = 0;
        sqlite3_prepare_v2(db, "INSERT INTO roads(name, code, width, note) VALUES (?1, ?2, ?3, ?4)",
                           -1, &insert, nullptr);
        unsigned seed = 12345;
        for (int k = 0; k < kRecords; ++k) {
            seed = seed * 1103515245u + 12345u;
            const std::string name = "Road " + std::to_string(seed % 100000) + (k % 3 ? "a" : "B");
            sqlite3_bind_text(insert, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 2, static_cast<int>(seed % 1000));
            codeSum += seed % 1000;
            sqlite3_bind_double(insert, 3, 3.5 + (seed % 100) / 10.0);
            sqlite3_bind_text(insert, 4, "Дорога местного значения", -1, SQLITE_STATIC);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        // The first ten thousand records again, as a smaller table.
        sqlite3_exec(db,
                     "CREATE TABLE roads_small(id INTEGER PRIMARY KEY, name TEXT, code INTEGER, "
                     "width REAL, note TEXT); INSERT INTO roads_small SELECT * FROM roads WHERE "
                     "id <= 10000;",
                     nullptr, nullptr, nullptr);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        // What the filter of BM_FilterTwoClauses must find, as SQLite finds it.
        sqlite3_stmt* count = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT count(*) FROM roads WHERE code >= 500 AND name LIKE 'road 1%'",
                           -1, &count, nullptr);
        if (sqlite3_step(count) == SQLITE_ROW) filtered = sqlite3_column_int(count, 0);
        sqlite3_finalize(count);
        sqlite3_close(db);

        path = file;
        connection.CreateInstance(CLSID_Connection);
        connection->PutDataSource(_bstr_t(wc::fromUtf8(file).c_str()));
        connection->Open(_bstr_t(L"Provider=Microsoft.ACE.OLEDB.12.0;"), _bstr_t(L""), _bstr_t(L""),
                         -1);
        recordset.CreateInstance(CLSID_Recordset);
        recordset->Open(_variant_t(L"roads"),
                        _variant_t(static_cast<IDispatch*>(connection.GetInterfacePtr())),
                        adOpenStatic, adLockReadOnly, adCmdTable);
    }
    ~Fixture() {
        recordset = nullptr;
        connection = nullptr;
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
    std::string path;
    long long codeSum = 0;
    long filtered = -1;
    _ConnectionPtr connection;
    _RecordsetPtr recordset;
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void perRecord(benchmark::State& state) {
    state.counters["per_record"] = benchmark::Counter(
        static_cast<double>(kRecords),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The heap this program uses beside SQLite's own (its page cache grows with
// the file, whoever reads it).
long long heapBesideSqlite() {
    return static_cast<long long>(mallinfo2().uordblks) - sqlite3_memory_used();
}

// The CPU time of this thread in seconds.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// What a read of every record found: the records and the sum of their codes.
struct ReadCheck {
    long rows = 0;
    long long sum = 0;
    bool right(const Fixture& f) const { return rows == kRecords && sum == f.codeSum; }
};

// The open and read through the C API: one statement, every column of
// every row turned into a variant, as a field hands it out.
ReadCheck readSqlite(sqlite3* db) {
    ReadCheck got;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM roads", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int k = 0; k < 5; ++k) {
            _variant_t v;
            switch (sqlite3_column_type(s, k)) {
                case SQLITE_INTEGER:
                    v = _variant_t(static_cast<long>(sqlite3_column_int64(s, k)));
                    break;
                case SQLITE_FLOAT:
                    v = _variant_t(sqlite3_column_double(s, k));
                    break;
                case SQLITE_TEXT:
                    v = _variant_t(
                        wc::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, k)))
                            .c_str());
                    break;
                default:
                    break;
            }
            if (k == 2) got.sum += v.lVal;
            benchmark::DoNotOptimize(v.vt);
        }
        ++got.rows;
    }
    sqlite3_finalize(s);
    return got;
}

// A recordset of the table opened with the cursor given, every field of
// every record read; `growth` is the most the heap grew beside SQLite's
// while reading.
ReadCheck readRecordset(Fixture& f, CursorTypeEnum type, long long& growth) {
    ReadCheck got;
    const long long before = heapBesideSqlite();
    _RecordsetPtr r;
    r.CreateInstance(CLSID_Recordset);
    r->Open(_variant_t(L"roads"),
            _variant_t(static_cast<IDispatch*>(f.connection.GetInterfacePtr())), type,
            adLockReadOnly, adCmdTable);
    FieldsPtr fields = r->GetFields();
    FieldPtr field[5];
    for (long k = 0; k < 5; ++k) field[k] = fields->GetItem(_variant_t(k));
    while (!r->GetEndOfFile()) {
        for (long k = 0; k < 5; ++k) {
            _variant_t v = field[k]->GetValue();
            if (k == 2) got.sum += v.lVal;
            benchmark::DoNotOptimize(v.vt);
        }
        r->MoveNext();
        if (++got.rows % 10000 == 0) growth = std::max(growth, heapBesideSqlite() - before);
    }
    return got;
}

// Opening and reading every record through a recordset, beside the same
// reads through the C API in the same iteration (the two alternate, so a
// busy machine slows both alike): the time of each per record and their
// ratio, whose target is 2 at most.
void BM_OpenAndReadBesideSqlite(benchmark::State& state) {
    Fixture& f = fixture();
    const auto type = static_cast<CursorTypeEnum>(state.range(0));
    sqlite3* db = nullptr;
    sqlite3_open_v2(f.path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    long long growth = 0;
    double sqliteSeconds = 0, recordsetSeconds = 0;
    for (auto _ : state) {
        double t = threadSeconds();
        const ReadCheck direct = readSqlite(db);
        sqliteSeconds += threadSeconds() - t;
        t = threadSeconds();
        const ReadCheck read = readRecordset(f, type, growth);
        recordsetSeconds += threadSeconds() - t;
        if (!direct.right(f) || !read.right(f)) {
            state.SkipWithError("wrong records read");
            break;
        }
    }
    sqlite3_close_v2(db);
    const double records = static_cast<double>(kRecords) * static_cast<double>(state.iterations());
    state.counters["sqlite_us_per_record"] = sqliteSeconds / records * 1e6;
    state.counters["recordset_us_per_record"] = recordsetSeconds / records * 1e6;
    state.counters["ratio"] = sqliteSeconds > 0 ? recordsetSeconds / sqliteSeconds : 0;
    state.counters["heap_kb"] = static_cast<double>(growth) / 1024;
    if (type == adOpenForwardOnly && growth > 256 * 1024)
        state.SkipWithError("a forward-only cursor's heap grew with the records read");
}
BENCHMARK(BM_OpenAndReadBesideSqlite)
    ->Arg(adOpenForwardOnly)
    ->Arg(adOpenStatic)
    ->ArgName("cursor")
    ->Unit(benchmark::kMillisecond);

// What a pass over a table found: its records, the sum of their codes and
// of the lengths of their texts as wide texts.
struct PassCheck {
    long rows = 0;
    long long codes = 0;
    long long textLength = 0;
    bool operator==(const PassCheck& o) const {
        return rows == o.rows && codes == o.codes && textLength == o.textLength;
    }
};

// The sqlite3 C API stepping every record of a table; with `widen`, each
// text is made a wide text as a caller of the recordset gets it.
PassCheck stepSqlite(sqlite3* db, const char* table, bool widen) {
    PassCheck got;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, (std::string("SELECT * FROM ") + table).c_str(), -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int k = 0; k < 5; ++k) {
            switch (sqlite3_column_type(s, k)) {
                case SQLITE_INTEGER: {
                    const sqlite3_int64 i = sqlite3_column_int64(s, k);
                    if (k == 2) got.codes += i;
                    break;
                }
                case SQLITE_FLOAT:
                    benchmark::DoNotOptimize(sqlite3_column_double(s, k));
                    break;
                case SQLITE_TEXT: {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, k));
                    if (widen) {
                        const std::wstring wide = wc::fromUtf8(text);
                        got.textLength += static_cast<long long>(wide.size());
                        benchmark::DoNotOptimize(wide.data());
                    } else {
                        got.textLength += sqlite3_column_bytes(s, k);
                    }
                    break;
                }
                default:
                    break;
            }
        }
        ++got.rows;
    }
    sqlite3_finalize(s);
    return got;
}

// A static cursor opened on the table and every field of every record read
// through Fields->GetItem(k)->GetValue().
PassCheck readStatic(Fixture& f, const wchar_t* table) {
    PassCheck got;
    _RecordsetPtr r;
    r.CreateInstance(CLSID_Recordset);
    r->Open(_variant_t(table), _variant_t(static_cast<IDispatch*>(f.connection.GetInterfacePtr())),
            adOpenStatic, adLockReadOnly, adCmdTable);
    FieldsPtr fields = r->GetFields();
    while (!r->GetEndOfFile()) {
        for (long k = 0; k < 5; ++k) {
            _variant_t v = fields->GetItem(_variant_t(k))->GetValue();
            if (v.vt == VT_BSTR) got.textLength += SysStringLen(v.bstrVal);
            if (k == 2) got.codes += v.lVal;
            benchmark::DoNotOptimize(v.vt);
        }
        r->MoveNext();
        ++got.rows;
    }
    return got;
}

// A static cursor opened and read whole in each pass, beside the C API
// stepping the same records, plain and widening their texts, all three in
// the same iteration: the ratios to each, whose target is 1.5 to the
// widening one at 1e4 and 1e5 records.
void BM_StaticOpenBesideSqlite(benchmark::State& state) {
    Fixture& f = fixture();
    const bool small = state.range(0) == 10000;
    const char* table = small ? "roads_small" : "roads";
    const wchar_t* wideTable = small ? L"roads_small" : L"roads";
    sqlite3* db = nullptr;
    sqlite3_open_v2(f.path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    double plainSeconds = 0, widenSeconds = 0, staticSeconds = 0;
    for (auto _ : state) {
        double t = threadSeconds();
        const PassCheck plain = stepSqlite(db, table, false);
        plainSeconds += threadSeconds() - t;
        t = threadSeconds();
        const PassCheck widened = stepSqlite(db, table, true);
        widenSeconds += threadSeconds() - t;
        t = threadSeconds();
        const PassCheck read = readStatic(f, wideTable);
        staticSeconds += threadSeconds() - t;
        // The notes are Cyrillic: their wide texts are shorter than their bytes.
        if (read.rows != state.range(0) || !(read == widened) || plain.codes != read.codes ||
            plain.textLength <= read.textLength) {
            state.SkipWithError("the recordset read other records than SQLite");
            break;
        }
    }
    sqlite3_close_v2(db);
    const double records =
        static_cast<double>(state.range(0)) * static_cast<double>(state.iterations());
    state.counters["static_us_per_record"] = staticSeconds / records * 1e6;
    state.counters["widen_us_per_record"] = widenSeconds / records * 1e6;
    state.counters["ratio_widen"] = widenSeconds > 0 ? staticSeconds / widenSeconds : 0;
    state.counters["ratio_plain"] = plainSeconds > 0 ? staticSeconds / plainSeconds : 0;
}
BENCHMARK(BM_StaticOpenBesideSqlite)->Arg(10000)->Arg(kRecords)->Unit(benchmark::kMillisecond);

void BM_ReadEveryField(benchmark::State& state) {
    Fixture& f = fixture();
    _RecordsetPtr& r = f.recordset;
    for (auto _ : state) {
        r->MoveFirst();
        FieldsPtr fields = r->GetFields();
        const long count = fields->GetCount();
        ReadCheck got;
        while (!r->GetEndOfFile()) {
            for (long k = 0; k < count; ++k) {
                _variant_t v = fields->GetItem(_variant_t(k))->GetValue();
                if (k == 2) got.sum += v.lVal;
                benchmark::DoNotOptimize(v.vt);
            }
            ++got.rows;
            r->MoveNext();
        }
        if (count != 5 || !got.right(f)) {
            state.SkipWithError("wrong records read");
            break;
        }
    }
    perRecord(state);
}
BENCHMARK(BM_ReadEveryField)->Unit(benchmark::kMillisecond);

void BM_FilterTwoClauses(benchmark::State& state) {
    _RecordsetPtr& r = fixture().recordset;
    const long expected = fixture().filtered;
    for (auto _ : state) {
        r->PutFilter(_variant_t(L"code >= 500 AND name LIKE 'road 1*'"));
        if (r->GetRecordCount() != expected || expected <= 0) {
            state.SkipWithError("the filter found other records than SQLite");
            break;
        }
    }
    r->PutFilter(_variant_t(L""));
    perRecord(state);
}
BENCHMARK(BM_FilterTwoClauses)->Unit(benchmark::kMillisecond);

void BM_SortOneTextField(benchmark::State& state) {
    _RecordsetPtr& r = fixture().recordset;
    bool descending = false;
    for (auto _ : state) {
        r->PutSort(_bstr_t(descending ? L"name DESC" : L"name"));
        descending = !descending;
    }
    // The last sort: every record, names in order without regard to case.
    descending = !descending;
    long rows = 0;
    std::wstring last;
    bool ordered = true;
    FieldPtr name = r->GetFields()->GetItem(_variant_t(L"name"));
    for (r->MoveFirst(); ordered && !r->GetEndOfFile(); r->MoveNext(), ++rows) {
        const std::wstring text = static_cast<const wchar_t*>(_bstr_t(name->GetValue()));
        const int c = rows == 0 ? 0 : wc::compareNoCase(last, text);
        ordered = descending ? c >= 0 : c <= 0;
        last = text;
    }
    if (!ordered || rows != kRecords) state.SkipWithError("the records are not sorted by name");
    r->PutSort(_bstr_t(L""));
}
BENCHMARK(BM_SortOneTextField)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
