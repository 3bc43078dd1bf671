#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "db_testobjects.h"
#include "zrx/db.h"
#include "zrx/db/zdbrefusedwrites.h"
#include "wincore/codepage.h"
#include "zrx/rx/zrxabort.h"

// A write to an object not open for write: the host's abort returns here
// (as it does in the program), the caller changes the object all the same,
// and the object is to come back as it was filed.
namespace {

// What the undo filer files of the object, read through an open of its own.
std::vector<std::uint8_t> filed(ZcDbObjectId id) {
    ZcDbObject* obj = nullptr;
    EXPECT_EQ(zcdbOpenObject(obj, id, ZcDb::kForRead), Zcad::eOk);
    if (!obj) return {};
    ZcDbDwgFiler filer(ZcDb::kUndoFiler, id.database());
    obj->dwgOutFields(&filer);
    obj->close();
    return filer.takeBytes();
}

struct DbRefusedWrite : ::testing::Test {
    ZcDbDatabase db;
    ZcDbObjectId recordId, lineId;
    void SetUp() override {
        zrx::setAbortThrows(false);
        zrx::clearAbortLog();
        auto* rec = new TqTestRecord();
        ASSERT_EQ(db.addZcDbObject(recordId, rec), Zcad::eOk);
        rec->setValue(5);
        rec->setText(L"filed");
        ASSERT_EQ(rec->close(), Zcad::eOk);
        auto* line = new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(10, 0, 0));
        ZcDbBlockTableRecord* ms = nullptr;
        ASSERT_EQ(zcdbOpenObject(ms, db.modelSpaceId(), ZcDb::kForWrite), Zcad::eOk);
        ASSERT_EQ(ms->appendZcDbEntity(lineId, line), Zcad::eOk);
        line->close();
        ms->close();
        db.clearUndoHistory();
    }
    void TearDown() override {
        zrx::setAbortThrows(false);
        zrx::clearAbortLog();
    }
    template <class T>
    T* open(ZcDbObjectId id, ZcDb::OpenMode mode) {
        T* obj = nullptr;
        EXPECT_EQ(zcdbOpenObject(obj, id, mode), Zcad::eOk);
        return obj;
    }
    std::size_t refusals() const {
        std::size_t n = 0;
        for (const std::wstring& m : zrx::abortLog())
            if (m.find(L"eNotOpenForWrite") != std::wstring::npos) ++n;
        return n;
    }
};

// Every way an open that is not for write can end: the object is as filed
// before the write, unmarked, and undo holds nothing of it.
TEST_F(DbRefusedWrite, AWriteWithoutAWriteOpenDoesNotOutliveTheOpen) {
    const std::vector<std::pair<const char*, std::function<void(DbRefusedWrite&)>>> cases = {
        {"record open for read, closed",
         [](DbRefusedWrite& t) {
             auto* rec = t.open<TqTestRecord>(t.recordId, ZcDb::kForRead);
             rec->setValue(99);
             rec->setText(L"changed");
             EXPECT_FALSE(rec->isModified());
             rec->close();
         }},
        {"record open for read, cancelled",
         [](DbRefusedWrite& t) {
             auto* rec = t.open<TqTestRecord>(t.recordId, ZcDb::kForRead);
             rec->setValue(99);
             EXPECT_EQ(rec->cancel(), Zcad::eOk);
         }},
        {"record open twice for read, closed twice",
         [](DbRefusedWrite& t) {
             auto* a = t.open<TqTestRecord>(t.recordId, ZcDb::kForRead);
             auto* b = t.open<TqTestRecord>(t.recordId, ZcDb::kForRead);
             a->setValue(99);
             a->close();
             b->setText(L"changed");
             b->close();
         }},
        {"record open for notify",
         [](DbRefusedWrite& t) {
             auto* rec = t.open<TqTestRecord>(t.recordId, ZcDb::kForNotify);
             rec->setValue(99);
             rec->close();
         }},
        {"record written through a pointer kept after its close",
         [](DbRefusedWrite& t) {
             auto* rec = t.open<TqTestRecord>(t.recordId, ZcDb::kForRead);
             rec->close();
             rec->setValue(99);
         }},
        {"host line open for read, closed",
         [](DbRefusedWrite& t) {
             auto* line = t.open<ZcDbLine>(t.lineId, ZcDb::kForRead);
             line->setStartPoint(ZcGePoint3d(-7, 3, 1));
             line->setEndPoint(ZcGePoint3d(4, 4, 4));
             line->close();
         }},
    };
    for (const auto& [name, write] : cases) {
        SCOPED_TRACE(name);
        zrx::clearAbortLog();
        const std::vector<std::uint8_t> record = filed(recordId), line = filed(lineId);
        const std::size_t groups = db.numUndoGroups();
        const std::uint64_t count = zcdbRefusedWriteCount();
        write(*this);
        EXPECT_GE(refusals(), 1u);
        EXPECT_GT(zcdbRefusedWriteCount(), count);
        EXPECT_EQ(filed(recordId), record);
        EXPECT_EQ(filed(lineId), line);
        EXPECT_EQ(db.numUndoGroups(), groups);
        auto* rec = open<TqTestRecord>(recordId, ZcDb::kForRead);
        EXPECT_EQ(rec->value(), 5);
        EXPECT_EQ(rec->text(), L"filed");
        rec->close();
        auto* ln = open<ZcDbLine>(lineId, ZcDb::kForRead);
        EXPECT_EQ(ln->startPoint(), ZcGePoint3d(0, 0, 0));
        EXPECT_EQ(ln->endPoint(), ZcGePoint3d(10, 0, 0));
        ln->close();
    }
}

TEST_F(DbRefusedWrite, WhatWasWrittenBeforeAnUpgradeGoesAndWhatAfterStays) {
    auto* rec = open<TqTestRecord>(recordId, ZcDb::kForRead);
    rec->setText(L"refused");
    ASSERT_EQ(rec->upgradeOpen(), Zcad::eOk);
    EXPECT_EQ(rec->text(), L"filed");
    rec->setValue(7);
    rec->close();
    rec = open<TqTestRecord>(recordId, ZcDb::kForRead);
    EXPECT_EQ(rec->value(), 7);
    EXPECT_EQ(rec->text(), L"filed");
    rec->close();
}

// A change made through an open still in hand is put back by the program
// that ends the command; the reader keeps a whole object meanwhile.
TEST_F(DbRefusedWrite, TheObjectsStillOpenAreGivenBackOnRequest) {
    const std::vector<std::uint8_t> before = filed(lineId);
    auto* line = open<ZcDbLine>(lineId, ZcDb::kForRead);
    line->setStartPoint(ZcGePoint3d(5, 5, 5));
    EXPECT_EQ(line->startPoint(), ZcGePoint3d(5, 5, 5));
    EXPECT_EQ(zcdbGiveBackRefusedWrites(&db), 1u);
    EXPECT_EQ(line->startPoint(), ZcGePoint3d(0, 0, 0));
    EXPECT_TRUE(line->isReadEnabled());
    EXPECT_FALSE(line->isWriteEnabled());
    EXPECT_EQ(zcdbGiveBackRefusedWrites(&db), 0u);
    line->close();
    EXPECT_EQ(filed(lineId), before);
}

TEST_F(DbRefusedWrite, ADrawingSavedAfterARefusedWriteHoldsTheObjectAsFiled) {
    std::vector<std::uint8_t> saved, again;
    ASSERT_EQ(db.writeDrawing(saved), Zcad::eOk);
    auto* rec = open<TqTestRecord>(recordId, ZcDb::kForRead);
    rec->close();
    rec->setValue(99);  // through the pointer kept: the object is closed
    ASSERT_EQ(db.writeDrawing(again), Zcad::eOk);
    EXPECT_EQ(again, saved);
}

// A test's abort that throws leaves the object untouched: nothing is put
// back, so nothing moves the drawing's stamp.
TEST_F(DbRefusedWrite, AThrownAbortKeepsNothingToGiveBack) {
    auto* rec = open<TqTestRecord>(recordId, ZcDb::kForRead);
    const std::uint64_t stamp = db.changeStamp();
    zrx::setAbortThrows(true);
    EXPECT_THROW(rec->setValue(99), zrx::AbortError);
    zrx::setAbortThrows(false);
    EXPECT_EQ(zcdbGiveBackRefusedWrites(&db), 0u);
    rec->close();
    EXPECT_EQ(db.changeStamp(), stamp);
}

// A group writes 6 over the filed 5; a pointer kept after the close writes
// 99 and is refused. Putting the group's pre-image back leaves nothing of
// the refused write to come back at the next open.
TEST_F(DbRefusedWrite, APreimagePutBackIsNotUndoneByTheRefusedWriteBeforeIt) {
    const std::vector<std::pair<const char*, std::function<void(ZcDbDatabase&, ZcDbObject*)>>>
        cases = {
            {"undoLastGroup",
             [](ZcDbDatabase& d, ZcDbObject*) { EXPECT_EQ(d.undoLastGroup(), Zcad::eOk); }},
            {"cancelWrites, the open's own pre-image dropped",
             [](ZcDbDatabase& d, ZcDbObject* obj) { d.cancelWrites(obj, true); }},
        };
    for (const auto& [name, putBack] : cases) {
        SCOPED_TRACE(name);
        db.clearUndoHistory();
        zrx::clearAbortLog();
        db.startUndoGroup(L"SIX");
        auto* rec = open<TqTestRecord>(recordId, ZcDb::kForWrite);
        rec->setValue(6);
        rec->close();
        db.endUndoGroup();
        rec->setValue(99);  // through the pointer kept: the object is closed
        EXPECT_EQ(refusals(), 1u);
        putBack(db, rec);
        EXPECT_EQ(refusals(), 1u) << "putting back is no refused write";
        rec = open<TqTestRecord>(recordId, ZcDb::kForRead);
        EXPECT_EQ(rec->value(), 5);
        rec->close();
        EXPECT_EQ(zcdbGiveBackRefusedWrites(&db), 0u);
        rec = open<TqTestRecord>(recordId, ZcDb::kForRead);
        EXPECT_EQ(rec->value(), 5);
        rec->close();
    }
}

std::vector<std::uint8_t> fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>());
}

// A drawing written while an object is still open for read after a refused
// write holds the object as filed; its reader keeps what it wrote until the
// open ends, and gets the filed state back then.
TEST_F(DbRefusedWrite, ADrawingWrittenWhileTheWrittenObjectIsStillOpenHoldsItAsFiled) {
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() / ("tq-refused-save-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "drawing.tqdwg";
    const std::vector<
        std::pair<const char*, std::function<std::vector<std::uint8_t>(ZcDbDatabase&)>>>
        writes = {
            {"writeDrawing",
             [](ZcDbDatabase& d) {
                 std::vector<std::uint8_t> bytes;
                 EXPECT_EQ(d.writeDrawing(bytes), Zcad::eOk) << d.lastFileError();
                 return bytes;
             }},
            {"saveAs",
             [&file](ZcDbDatabase& d) {
                 EXPECT_EQ(d.saveAs(file.wstring().c_str()), Zcad::eOk) << d.lastFileError();
                 return fileBytes(file);
             }},
        };
    std::vector<std::uint8_t> asFiled;
    ASSERT_EQ(db.writeDrawing(asFiled), Zcad::eOk);
    for (const auto& [name, write] : writes) {
        SCOPED_TRACE(name);
        auto* rec = open<TqTestRecord>(recordId, ZcDb::kForRead);
        auto* line = open<ZcDbLine>(lineId, ZcDb::kForRead);
        rec->setValue(99);
        rec->setText(L"refused");
        line->setStartPoint(ZcGePoint3d(5, 5, 5));
        const std::vector<std::uint8_t> written = write(db);
        EXPECT_EQ(written, asFiled);
        EXPECT_EQ(rec->value(), 99) << "the reader's object is as it left it";
        EXPECT_EQ(rec->text(), L"refused");
        EXPECT_EQ(line->startPoint(), ZcGePoint3d(5, 5, 5));
        EXPECT_TRUE(rec->isReadEnabled());
        EXPECT_FALSE(rec->isWriteEnabled());

        ZcDbDatabase loaded(false);
        ASSERT_EQ(loaded.readDrawing(written), Zcad::eOk) << loaded.lastFileError();
        ZcDbObjectId loadedRecord, loadedLine;
        ASSERT_EQ(loaded.getZcDbObjectId(loadedRecord, false, recordId.handle()), Zcad::eOk);
        ASSERT_EQ(loaded.getZcDbObjectId(loadedLine, false, lineId.handle()), Zcad::eOk);
        auto* readRec = open<TqTestRecord>(loadedRecord, ZcDb::kForRead);
        EXPECT_EQ(readRec->value(), 5);
        EXPECT_EQ(readRec->text(), L"filed");
        readRec->close();
        auto* readLine = open<ZcDbLine>(loadedLine, ZcDb::kForRead);
        EXPECT_EQ(readLine->startPoint(), ZcGePoint3d(0, 0, 0));
        readLine->close();

        rec->close();
        line->close();
        rec = open<TqTestRecord>(recordId, ZcDb::kForRead);
        EXPECT_EQ(rec->value(), 5);
        EXPECT_EQ(rec->text(), L"filed");
        rec->close();
        line = open<ZcDbLine>(lineId, ZcDb::kForRead);
        EXPECT_EQ(line->startPoint(), ZcGePoint3d(0, 0, 0));
        line->close();
        EXPECT_EQ(zcdbGiveBackRefusedWrites(&db), 0u);
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
}

// The abort line on the error stream names the object written: its class
// and its handle.
TEST_F(DbRefusedWrite, TheAbortLineNamesTheObjectWritten) {
    struct Case {
        const char* name;
        ZcDbObjectId id;
        const wchar_t* className;
        std::function<void(ZcDbObject*)> write;
    };
    const std::vector<Case> cases = {
        {"record", recordId, L"TqTestRecord",
         [](ZcDbObject* obj) { static_cast<TqTestRecord*>(obj)->setValue(99); }},
        {"host line", lineId, L"AcDbLine",
         [](ZcDbObject* obj) { static_cast<ZcDbLine*>(obj)->setStartPoint(ZcGePoint3d(1, 2, 3)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zrx::clearAbortLog();
        ZcDbObject* obj = open<ZcDbObject>(c.id, ZcDb::kForRead);
        ::testing::internal::CaptureStderr();
        c.write(obj);
        const std::string err = ::testing::internal::GetCapturedStderr();
        obj->close();
        ASSERT_EQ(refusals(), 1u);
        const std::wstring handle = c.id.handle().text();
        const std::wstring& line = zrx::abortLog().back();
        EXPECT_NE(line.find(L"eNotOpenForWrite"), std::wstring::npos) << wc::toUtf8(line);
        EXPECT_NE(line.find(c.className), std::wstring::npos) << wc::toUtf8(line);
        EXPECT_NE(line.find(L" " + handle), std::wstring::npos) << wc::toUtf8(line);
        EXPECT_NE(err.find("zcrx_abort: " + wc::toUtf8(line) + "\n"), std::string::npos) << err;
    }
}

}  // namespace
