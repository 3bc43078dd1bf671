#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "db_testobjects.h"
#include "zrx/db.h"
#include "zrx/db/zdbrefusedwrites.h"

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
             rec->cancel();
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

}  // namespace
