// The ADO stand-in over SQLite on 100,000 records of five fields: reading
// every field of every record, a two-clause filter, and a sort on a text
// field. Targets: 2 µs and 1 µs per record, 0.3 s for the sort.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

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
        sqlite3_prepare_v2(db, "INSERT INTO roads(name, code, width, note) VALUES (?1, ?2, ?3, ?4)",
                           -1, &insert, nullptr);
        unsigned seed = 12345;
        for (int k = 0; k < kRecords; ++k) {
            seed = seed * 1103515245u + 12345u;
            const std::string name = "Road " + std::to_string(seed % 100000) + (k % 3 ? "a" : "B");
            sqlite3_bind_text(insert, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 2, static_cast<int>(seed % 1000));
            sqlite3_bind_double(insert, 3, 3.5 + (seed % 100) / 10.0);
            sqlite3_bind_text(insert, 4, "Дорога местного значения", -1, SQLITE_STATIC);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);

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
