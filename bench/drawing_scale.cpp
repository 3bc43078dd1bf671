// Drawings at survey sizes, side by side with plain files and SQLite on the
// same records: saving and opening 1e3 to 1e6 circles through the drawing
// file, inserting and selecting the same records in one SQLite transaction,
// and writing and reading them with fwrite/fread. The figure is the time per
// record, flat across the sizes when the work grows linearly. The memory
// figures are the heap bytes a drawing holds for each built-in entity of a
// kind (line, face, circle, polyline vertex, text), slot and handle included;
// a 3D polyline's vertex is measured twice: appended as a vertex entity, and
// as a position of a polyline made from its positions (as contours are).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "zrx/db.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdb3dpolylinevertex.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbface.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbmtext.h"

namespace {

namespace fs = std::filesystem;

// One record holds five 8-byte members and no padding, so 40 bytes. The plain-file runs write and
// read it as raw memory, which works only while the struct stays trivially copyable and holds no
// pointers.
struct CircleRecord {
    std::uint64_t handle;
    double x, y, z, radius;
};

// Derives a record from its index alone, so a reader can work out any expected record again
// without keeping the written data. The division in y is an integer one: 1000 circles share a row,
// then y steps by 2. For i = 1234 the handle is 1235, x is 234 * 1.5 = 351, y is 2, z is 0.25 * 2
// = 0.5 and the radius is 1 + 2 = 3.
CircleRecord circleRecord(int i) {
    return {std::uint64_t(i) + 1, (i % 1000) * 1.5, (i / 1000) * 2.0, 0.25 * (i % 4), 1.0 + i % 7};
}

fs::path scratch(const char* name) {
    // The lambda runs on the first call only, so the folder exists before a path in it is handed
    // out. The process id in its name keeps two runs at the same time from writing over each
    // other's files.
    static const fs::path folder = [] {
        fs::path f = fs::temp_directory_path() / ("tq-drawing-scale-" + std::to_string(::getpid()));
        fs::create_directories(f);
        return f;
    }();
    return folder / name;
}

// A new drawing already holds objects of its own, so the check after opening has to add them to
// the circles. The static keeps the count, and later iterations do not build another drawing for
// it.
std::size_t objectsOfAnEmptyDrawing() {
    static const std::size_t count = ZcDbDatabase().numObjects();
    return count;
}

// Returns null when model space does not open or a circle is not appended, so callers test the
// pointer before using it.
std::unique_ptr<ZcDbDatabase> circleDrawing(int n) {
    auto db = std::make_unique<ZcDbDatabase>();
    // Without this, undo records for the appended circles would add to the work and the memory.
    db->disableUndoRecording(true);
    ZcDbBlockTableRecord* ms = nullptr;
    if (zcdbOpenObject(ms, db->modelSpaceId(), ZcDb::kForWrite) != Zcad::eOk) return nullptr;
    for (int i = 0; i < n; ++i) {
        const CircleRecord r = circleRecord(i);
        auto* c = new ZcDbCircle(ZcGePoint3d(r.x, r.y, r.z), ZcGeVector3d::kZAxis, r.radius);
        // Until the append succeeds the circle belongs to this function and must be deleted here;
        // afterwards the drawing owns it, and it may only be closed. Model space is closed on this
        // path too, before the database goes away with db.
        if (ms->appendZcDbEntity(c) != Zcad::eOk) {
            delete c;
            ms->close();
            return nullptr;
        }
        c->close();
    }
    ms->close();
    return db;
}

void BM_DrawingSave(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // Built before the timed loop, so the figure covers saving only. Each iteration saves the same
    // drawing over the same file.
    auto db = circleDrawing(n);
    if (!db) return state.SkipWithError("the circles were not appended");
    const fs::path file = scratch("save.tqdwg");
    for (auto _ : state) {
        if (db->saveAs(file.wstring().c_str()) != Zcad::eOk)
            return state.SkipWithError("the drawing was not saved");
    }
    // Every circle's centre and radius are in the file.
    if (fs::file_size(file) < std::uintmax_t(n) * 4 * sizeof(double))
        return state.SkipWithError("the saved file is too short for its circles");
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["MB"] = double(fs::file_size(file)) / 1e6;
}

void BM_DrawingOpen(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const fs::path file = scratch("open.tqdwg");
    {
        // The inner block destroys the source drawing before timing starts, so the loop does not
        // run with a second copy of the circles in memory.
        auto db = circleDrawing(n);
        if (!db || db->saveAs(file.wstring().c_str()) != Zcad::eOk)
            return state.SkipWithError("the drawing was not saved");
    }
    for (auto _ : state) {
        // The false asks for a database without the default contents, since readDwgFile supplies
        // them. The object lives for one iteration, so both building and destroying it are part of
        // the time.
        ZcDbDatabase db(false);
        if (db.readDwgFile(file.wstring().c_str()) != Zcad::eOk)
            return state.SkipWithError("the drawing did not open");
        // For n = 1000 the opened drawing must hold the objects of an empty one plus exactly 1000;
        // a lost or an extra object stops the run.
        if (db.numObjects() != objectsOfAnEmptyDrawing() + std::size_t(n))
            return state.SkipWithError("the drawing opened with another number of objects");
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// Owns one connection for its lifetime. Statements prepared on it must be finalized before it is
// destroyed, because sqlite3_close refuses to close a connection that still has some.
struct Sqlite {
    sqlite3* db = nullptr;
    explicit Sqlite(const fs::path& file) {
        // An earlier iteration leaves a database under the same name, and CREATE TABLE would fail
        // on its existing table.
        fs::remove(file);
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) db = nullptr;
    }
    ~Sqlite() { sqlite3_close(db); }
    bool run(const char* sql) {
        return db && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
};

// Fills a new table inside one explicit transaction. Without BEGIN, SQLite would commit each
// INSERT by itself and the figure would mostly measure commits. A false return leaves the
// transaction open, and closing the connection rolls it back.
bool sqliteInsert(Sqlite& s, int n) {
    if (!s.run(
            "CREATE TABLE circles(handle INTEGER PRIMARY KEY, x REAL, y REAL, z REAL, r REAL)") ||
        !s.run("BEGIN"))
        return false;
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(s.db, "INSERT INTO circles VALUES(?,?,?,?,?)", -1, &insert, nullptr) !=
        SQLITE_OK)
        return false;
    bool ok = true;
    for (int i = 0; i < n && ok; ++i) {
        const CircleRecord r = circleRecord(i);
        // Bound parameters count from 1, while the result columns in the select benchmark count
        // from 0.
        sqlite3_bind_int64(insert, 1, sqlite3_int64(r.handle));
        sqlite3_bind_double(insert, 2, r.x);
        sqlite3_bind_double(insert, 3, r.y);
        sqlite3_bind_double(insert, 4, r.z);
        sqlite3_bind_double(insert, 5, r.radius);
        ok = sqlite3_step(insert) == SQLITE_DONE;
        // The statement is compiled once and reused; it has to be reset after each step before new
        // values can be bound to it.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    return ok && s.run("COMMIT");
}

void BM_SqliteInsert(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Made and destroyed inside the loop, so removing the old file, creating the table,
        // committing and closing are all timed with the inserts.
        Sqlite s(scratch("insert.sqlite"));
        if (!sqliteInsert(s, n)) return state.SkipWithError("the records were not inserted");
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_SqliteSelect(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const fs::path file = scratch("select.sqlite");
    {
        // The writing connection closes at the end of this block, so the timed loop reads a
        // finished file through connections of its own.
        Sqlite s(file);
        if (!sqliteInsert(s, n)) return state.SkipWithError("the records were not inserted");
    }
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_stmt* select = nullptr;
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK ||
            sqlite3_prepare_v2(db, "SELECT handle, x, y, z, r FROM circles", -1, &select,
                               nullptr) != SQLITE_OK) {
            // sqlite3_open normally hands back a handle even when it fails, so the handle is
            // closed on this path too.
            sqlite3_close(db);
            return state.SkipWithError("the records were not selected");
        }
        std::vector<CircleRecord> read;
        read.reserve(std::size_t(n));
        // The handle is an INTEGER PRIMARY KEY, that is, the rowid, and the table scan follows it;
        // the last row read is therefore record n - 1.
        while (sqlite3_step(select) == SQLITE_ROW)
            read.push_back({std::uint64_t(sqlite3_column_int64(select, 0)),
                            sqlite3_column_double(select, 1), sqlite3_column_double(select, 2),
                            sqlite3_column_double(select, 3), sqlite3_column_double(select, 4)});
        sqlite3_finalize(select);
        sqlite3_close(db);
        // The size is compared first, so back() is not reached on an empty vector. For n = 1000
        // the last record is 999, with radius 1 + 999 % 7 = 6.
        if (read.size() != std::size_t(n) || read.back().radius != circleRecord(n - 1).radius)
            return state.SkipWithError("the records read back differ");
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_PlainWrite(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const fs::path file = scratch("plain.bin");
    for (auto _ : state) {
        FILE* out = std::fopen(file.c_str(), "wb");
        if (!out) return state.SkipWithError("the file did not open");
        std::size_t written = 0;
        for (int i = 0; i < n; ++i) {
            const CircleRecord r = circleRecord(i);
            // With an item count of 1, fwrite returns 1 for a record taken and 0 for a failure, so
            // the sum is the number of records written.
            written += std::fwrite(&r, sizeof r, 1, out);
        }
        // fclose comes first in the condition so that it runs whatever the count is. It also
        // flushes the last buffered records, so its failure means that data was lost.
        if (std::fclose(out) != 0 || written != std::size_t(n))
            return state.SkipWithError("the records were not written");
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_PlainRead(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const fs::path file = scratch("plainread.bin");
    {
        FILE* out = std::fopen(file.c_str(), "wb");
        // A null file skips the loop, and the test after it reports the failure.
        for (int i = 0; out && i < n; ++i) {
            const CircleRecord r = circleRecord(i);
            std::fwrite(&r, sizeof r, 1, out);
        }
        if (!out || std::fclose(out) != 0) return state.SkipWithError("the file was not written");
    }
    for (auto _ : state) {
        FILE* in = std::fopen(file.c_str(), "rb");
        if (!in) return state.SkipWithError("the file did not open");
        // Sized rather than reserved, because fread writes straight into the elements. Filling
        // them with zeros first is part of the measured time.
        std::vector<CircleRecord> read(std::size_t(n), CircleRecord{});
        const std::size_t got = std::fread(read.data(), sizeof(CircleRecord), read.size(), in);
        std::fclose(in);
        if (got != std::size_t(n) || read.back().radius != circleRecord(n - 1).radius)
            return state.SkipWithError("the records read back differ");
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// The heap a drawing holds for `n` entities that `make` builds, per entity.
// `objects`: the database objects that adds (the vertices of a polyline
// belong to it and are not objects of their own here).
template <class Make>
double heapPerEntity(int n, Make make, bool& ok, std::size_t objects) {
    // Calls make with 0 to n - 1 and stops at the first false. The returned figure means something
    // only when ok is true afterwards.
    ZcDbDatabase db;
    db.disableUndoRecording(true);
    ZcDbBlockTableRecord* ms = nullptr;
    ok = zcdbOpenObject(ms, db.modelSpaceId(), ZcDb::kForWrite) == Zcad::eOk;
    if (!ok) return 0;
    const std::size_t before = db.numObjects();
    // Taken after model space is open, so opening it does not count. uordblks is the memory malloc
    // has in use: blocks freed again while building drop out of the difference, and malloc's own
    // overhead per block stays in.
    const std::size_t heapBefore = mallinfo2().uordblks;
    for (int i = 0; i < n && ok; ++i) ok = make(ms, i);
    const std::size_t heapAfter = mallinfo2().uordblks;
    ms->close();
    // Guards the figure against entities that were accepted but did not arrive as the expected
    // number of objects.
    ok = ok && db.numObjects() == before + objects;
    // Divides by the calls, not by the objects: 100000 vertices in a single polyline still give
    // bytes per vertex.
    return double(heapAfter - heapBefore) / n;
}

// Takes over e in either case: the drawing owns it after a successful append, and it is deleted
// here after a failed one.
bool appendTo(ZcDbBlockTableRecord* ms, ZcDbEntity* e) {
    if (ms->appendZcDbEntity(e) != Zcad::eOk) {
        delete e;
        return false;
    }
    return e->close() == Zcad::eOk;
}

void BM_EntityMemory(benchmark::State& state) {
    constexpr int kEntities = 100000;
    const int kind = static_cast<int>(state.range(0));
    double bytes = 0;
    bool ok = true;
    for (auto _ : state) {
        switch (kind) {
            case 0:
                bytes = heapPerEntity(
                    kEntities,
                    [](ZcDbBlockTableRecord* ms, int i) {
                        return appendTo(ms,
                                        new ZcDbLine(ZcGePoint3d(i, 0, 0), ZcGePoint3d(i, 1, 0)));
                    },
                    ok, kEntities);
                break;
            case 1:
                bytes = heapPerEntity(
                    kEntities,
                    [](ZcDbBlockTableRecord* ms, int i) {
                        return appendTo(ms, new ZcDbFace(ZcGePoint3d(i, 0, 0), ZcGePoint3d(i, 1, 0),
                                                         ZcGePoint3d(i + 1, 1, 0)));
                    },
                    ok, kEntities);
                break;
            case 2:
                bytes = heapPerEntity(
                    kEntities,
                    [](ZcDbBlockTableRecord* ms, int i) {
                        return appendTo(
                            ms, new ZcDbCircle(ZcGePoint3d(i, 0, 0), ZcGeVector3d::kZAxis, 1.0));
                    },
                    ok, kEntities);
                break;
            case 3: {
                // One polyline of all the vertices: the figure is per vertex.
                ZcDb3dPolyline* polyline = nullptr;
                bytes = heapPerEntity(
                    kEntities,
                    [&polyline](ZcDbBlockTableRecord* ms, int i) {
                        // The first call creates the polyline and the later ones find it through
                        // the captured reference. It stays open across all the calls, as each
                        // appends a vertex to it.
                        if (!polyline) {
                            polyline = new ZcDb3dPolyline();
                            if (ms->appendZcDbEntity(polyline) != Zcad::eOk) return false;
                        }
                        auto* v = new ZcDb3dPolylineVertex(ZcGePoint3d(i, i % 7, 0));
                        if (polyline->appendVertex(v) != Zcad::eOk) {
                            delete v;
                            return false;
                        }
                        // Only the last call, i = 99999, closes the polyline; the earlier ones
                        // just report success.
                        return i < kEntities - 1 || polyline->close() == Zcad::eOk;
                    },
                    ok, 1);
                break;
            }
            case 5: {
                // Polylines of 100 positions each: the figure is per vertex.
                constexpr int kPerPolyline = 100;
                bytes = heapPerEntity(
                    kEntities,
                    [](ZcDbBlockTableRecord* ms, int i) {
                        // Only each hundredth call builds something, a polyline for itself and the
                        // 99 calls after it. That makes 100000 / 100 = 1000 objects holding 100000
                        // positions, so dividing by the calls gives the figure per vertex. The
                        // call with i = 200 covers x from 200 to 299.
                        if (i % kPerPolyline != 0) return true;
                        ZcGePoint3dArray pts;
                        for (int k = 0; k < kPerPolyline; ++k)
                            pts.append(ZcGePoint3d(i + k, k % 7, 0));
                        return appendTo(ms, new ZcDb3dPolyline(ZcDb::k3dSimplePoly, pts));
                    },
                    ok, kEntities / kPerPolyline);
                break;
            }
            // Kind 4, the text. Its figure includes the heap for the contents string, so it
            // depends on the length of that string.
            default:
                bytes = heapPerEntity(
                    kEntities,
                    [](ZcDbBlockTableRecord* ms, int i) {
                        auto* t = new ZcDbMText();
                        t->setLocation(ZcGePoint3d(i, 0, 0));
                        t->setContents(L"ПК 12+34");
                        return appendTo(ms, t);
                    },
                    ok, kEntities);
                break;
        }
        if (!ok) return state.SkipWithError("the entities were not appended");
    }
    state.counters["bytes_per_entity"] = bytes;
}

}  // namespace

// The multiplier of 10 gives the sizes 1000, 10000, 100000 and 1000000.
BENCHMARK(BM_DrawingSave)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawingOpen)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteInsert)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteSelect)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWrite)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
// 0 line, 1 face, 2 circle, 3 polyline vertex entity, 4 text, 5 polyline vertex
// made from a position.
BENCHMARK(BM_EntityMemory)->DenseRange(0, 5)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
