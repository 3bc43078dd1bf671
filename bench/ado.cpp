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
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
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

void BM_ReadEveryField(benchmark::State& state) {
    _RecordsetPtr& r = fixture().recordset;
    for (auto _ : state) {
        r->MoveFirst();
        FieldsPtr fields = r->GetFields();
        const long count = fields->GetCount();
        while (!r->GetEndOfFile()) {
            for (long k = 0; k < count; ++k) {
                _variant_t v = fields->GetItem(_variant_t(k))->GetValue();
                benchmark::DoNotOptimize(v.vt);
            }
            r->MoveNext();
        }
    }
    perRecord(state);
}
BENCHMARK(BM_ReadEveryField)->Unit(benchmark::kMillisecond);

void BM_FilterTwoClauses(benchmark::State& state) {
    _RecordsetPtr& r = fixture().recordset;
    for (auto _ : state) {
        r->PutFilter(_variant_t(L"code >= 500 AND name LIKE 'road 1*'"));
        benchmark::DoNotOptimize(r->GetRecordCount());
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
    r->PutSort(_bstr_t(L""));
}
BENCHMARK(BM_SortOneTextField)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
