// Opening a drawing of 10^5 and 10^6 survey points beside SQLite selecting
// the same records (position, number, elevation, description widened to a
// wide string as the point keeps it) from a file of its own: the figure is
// the drawing's time as a share of SQLite's, each measured in the same
// iteration, the median over the iterations. Each opening is checked: every
// point came back, the last one with its own number, height and text.
// Both work in one heap: a side measured right after the other found the
// memory the other had just freed (or kept), and its time followed the other
// side's allocations more than its own work. So each timed pass follows an
// untimed pass of the same side, which leaves the heap as that side leaves it.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "hostrun.h"
#include "tqobjects/tqdbpoint.h"
#include "wincore/codepage.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/rx.h"

namespace {

namespace fs = std::filesystem;

bool surveyModuleLoaded() {
    static const bool loaded = zcrxLoadModule(L"TqObjects23.zrx", false);
    return loaded;
}

fs::path scratch(const std::string& name) {
    static const fs::path folder = hostrun::scratch("survey-open");
    return folder / name;
}

struct PointRecord {
    double x, y, z;
    int number;
    double elevation;
    std::wstring text;
};

PointRecord pointRecord(int i) {
    return {i * 1.5, (i % 100) * 2.0, 0.0, i, 100.0 + (i % 37) * 0.25, L"пикет"};
}

// The drawing file of n survey points; its objects when opened.
bool writeSurveyDrawing(const fs::path& file, int n, std::size_t& objects) {
    ZcDbDatabase db;
    db.disableUndoRecording(true);
    ZcDbBlockTableRecord* ms = nullptr;
    if (zcdbOpenObject(ms, db.modelSpaceId(), ZcDb::kForWrite) != Zcad::eOk) return false;
    for (int i = 0; i < n; ++i) {
        const PointRecord r = pointRecord(i);
        auto* p = new TqDbPoint();
        p->SetMarkerPosition(ZcGePoint3d(r.x, r.y, r.z));
        p->SetDescNumber(r.number);
        p->SetDescElevation(r.elevation);
        p->SetDescText(r.text.c_str());
        ms->appendZcDbEntity(p);
        p->close();
    }
    ms->close();
    objects = db.numObjects();
    return db.saveAs(file.wstring().c_str()) == Zcad::eOk;
}

bool writeSqlite(const fs::path& file, int n) {
    fs::remove(file);
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return false;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> guard(db, sqlite3_close);
    if (sqlite3_exec(db,
                     "CREATE TABLE points(handle INTEGER PRIMARY KEY, x REAL, y REAL, z REAL, "
                     "number INTEGER, elevation REAL, text TEXT);BEGIN",
                     nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT INTO points VALUES(?,?,?,?,?,?,?)", -1, &insert, nullptr) !=
        SQLITE_OK)
        return false;
    bool ok = true;
    for (int i = 0; i < n && ok; ++i) {
        const PointRecord r = pointRecord(i);
        const std::string text = wc::toUtf8(r.text);
        sqlite3_bind_int64(insert, 1, i + 1);
        sqlite3_bind_double(insert, 2, r.x);
        sqlite3_bind_double(insert, 3, r.y);
        sqlite3_bind_double(insert, 4, r.z);
        sqlite3_bind_int(insert, 5, r.number);
        sqlite3_bind_double(insert, 6, r.elevation);
        sqlite3_bind_text(insert, 7, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    return ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Opens the drawing; false unless every point came back and the last is
// the last written.
bool openDrawing(const fs::path& file, int n, std::size_t objects) {
    ZcDbDatabase db(false);
    if (db.readDwgFile(file.wstring().c_str()) != Zcad::eOk || db.numObjects() != objects)
        return false;
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db.modelSpaceId(), ZcDb::kForRead);
    if (ms.openStatus() != Zcad::eOk) return false;
    const std::vector<ZcDbObjectId> ids = ms->entityIds();
    if (ids.size() != std::size_t(n)) return false;
    ZcDbObjectPointer<TqDbPoint> last(ids.back(), ZcDb::kForRead);
    const PointRecord want = pointRecord(n - 1);
    return last.openStatus() == Zcad::eOk && last->GetDescNumber() == want.number &&
           last->GetDescElevation() == want.elevation &&
           std::wstring(last->GetDescText().GetString()) == want.text &&
           last->GetMarkerPosition().isEqualTo(ZcGePoint3d(want.x, want.y, want.z));
}

// The rows go into `read`, which the caller keeps from one pass to the next:
// its room (about 70 MB at 10^6 rows) is then in use already, as the
// drawing's point records are, instead of mapped afresh on every pass.
bool selectSqlite(const fs::path& file, int n, std::vector<PointRecord>& read) {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "SELECT x, y, z, number, elevation, text FROM points", -1, &select,
                           nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    read.clear();
    read.reserve(std::size_t(n));
    while (sqlite3_step(select) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 5));
        read.push_back(
            {sqlite3_column_double(select, 0), sqlite3_column_double(select, 1),
             sqlite3_column_double(select, 2), sqlite3_column_int(select, 3),
             sqlite3_column_double(select, 4),
             wc::fromUtf8(std::string_view(text, std::size_t(sqlite3_column_bytes(select, 5))))});
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    const PointRecord want = pointRecord(n - 1);
    return read.size() == std::size_t(n) && read.back().number == want.number &&
           read.back().text == want.text;
}

double seconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

void BM_OpenSurveyPointsBesideSqlite(benchmark::State& state) {
    if (!surveyModuleLoaded()) return state.SkipWithError("the objects module does not load");
    const int n = static_cast<int>(state.range(0));
    const fs::path drawing = scratch("points.tqdwg"), table = scratch("points.sqlite");
    std::size_t objects = 0;
    if (!writeSurveyDrawing(drawing, n, objects) || !writeSqlite(table, n))
        return state.SkipWithError("the drawing or the table was not written");
    std::vector<double> drawingTimes, sqliteTimes, shares;
    std::vector<PointRecord> rows;
    for (auto _ : state) {
        if (!openDrawing(drawing, n, objects))
            return state.SkipWithError("the drawing did not open with every point");
        auto t0 = std::chrono::steady_clock::now();
        if (!openDrawing(drawing, n, objects))
            return state.SkipWithError("the drawing did not open with every point");
        drawingTimes.push_back(seconds(t0));
        if (!selectSqlite(table, n, rows)) return state.SkipWithError("the records were not read");
        t0 = std::chrono::steady_clock::now();
        if (!selectSqlite(table, n, rows)) return state.SkipWithError("the records were not read");
        sqliteTimes.push_back(seconds(t0));
        shares.push_back(drawingTimes.back() / sqliteTimes.back());
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["drawing_s"] = median(drawingTimes);
    state.counters["sqlite_s"] = median(sqliteTimes);
    state.counters["drawing_per_sqlite"] = median(shares);
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_OpenSurveyPointsBesideSqlite)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
