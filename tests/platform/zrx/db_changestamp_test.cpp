// The database's change stamp: every change of its objects moves it, and
// nothing that only reads does, so that a cache keyed on it is rebuilt
// exactly when what it was made of may differ.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "db_testobjects.h"
#include "zrx/db.h"

namespace {

// Gives each test a database with one record in it and a way to ask whether a step moved the
// stamp. The record is closed at the end of SetUp, so that a test can open it by id in the mode it
// needs.
struct DbChangeStamp : ::testing::Test {
    ZcDbDatabase db;
    ZcDbObjectId recordId;
    void SetUp() override {
        auto* rec = new TqTestRecord();
        ASSERT_EQ(db.addZcDbObject(recordId, rec), Zcad::eOk);
        rec->close();
    }
    // Opens the shared record; the caller has to close it, or cancel it, before the next step
    // opens it for write. The cast is unchecked because recordId names the record made in SetUp.
    // Passing true for erased also lets an erased record be opened.
    TqTestRecord* open(ZcDb::OpenMode mode, bool erased = false) {
        ZcDbObject* obj = nullptr;
        EXPECT_EQ(zcdbOpenObject(obj, recordId, mode, erased), Zcad::eOk);
        return static_cast<TqTestRecord*>(obj);
    }
    // Whether the stamp moved over `step`.
    bool moves(const std::function<void()>& step) {
        // Only a difference is looked for, so nothing here depends on the stamp growing or on the
        // size of its step.
        const std::uint64_t before = db.changeStamp();
        step();
        return db.changeStamp() != before;
    }
};

TEST_F(DbChangeStamp, ReadingAndOpeningWithoutAChangeLeaveItAlone) {
    const struct {
        const char* what;
        std::function<void(DbChangeStamp&)> step;
    } cases[] = {
        {"open for read and close",
         [](DbChangeStamp& t) {
             TqTestRecord* rec = t.open(ZcDb::kForRead);
             (void)rec->value();
             rec->close();
         }},
        {"open for write and close unchanged",
         [](DbChangeStamp& t) {
             // Opening for write is not a change in itself: value() only reads, and the close has
             // nothing to record.
             TqTestRecord* rec = t.open(ZcDb::kForWrite);
             (void)rec->value();
             rec->close();
         }},
        {"open for notify and close", [](DbChangeStamp& t) { t.open(ZcDb::kForNotify)->close(); }},
        {"list the objects", [](DbChangeStamp& t) { EXPECT_FALSE(t.db.objectIds().empty()); }},
        {"ask the extents", [](DbChangeStamp& t) { (void)t.db.extmin(); }},
    };
    // Each case is measured by itself, so a failure names the one step that moved the stamp.
    for (const auto& c : cases) EXPECT_FALSE(moves([&] { c.step(*this); })) << c.what;
}

TEST_F(DbChangeStamp, EveryChangeMovesIt) {
    // The cases run in this order on one record and one database. The erasure leaves the record
    // erased and the next case brings it back, which the later ones need, as they open it without
    // asking for erased objects.
    const struct {
        const char* what;
        std::function<void(DbChangeStamp&)> step;
    } cases[] = {
        {"a change closed",
         [](DbChangeStamp& t) {
             TqTestRecord* rec = t.open(ZcDb::kForWrite);
             rec->setValue(7);
             rec->close();
         }},
        {"an append",
         [](DbChangeStamp& t) {
             auto* other = new TqTestRecord();
             ASSERT_EQ(t.db.addZcDbObject(other), Zcad::eOk);
             other->close();
         }},
        {"an erasure",
         [](DbChangeStamp& t) {
             TqTestRecord* rec = t.open(ZcDb::kForWrite);
             ASSERT_EQ(rec->erase(), Zcad::eOk);
             rec->close();
         }},
        {"an erasure taken back",
         [](DbChangeStamp& t) {
             // The case before left the record erased, so a plain open would not do.
             TqTestRecord* rec = t.open(ZcDb::kForWrite, true);
             // Erases the record if it is still live, so this case also holds when run without the
             // one before it.
             if (!rec->isErased()) ASSERT_EQ(rec->erase(), Zcad::eOk);
             // Taken while the record is erased, so that the inner check measures the return alone
             // and not the erasure.
             const std::uint64_t erased = t.db.changeStamp();
             ASSERT_EQ(rec->erase(false), Zcad::eOk);
             rec->close();
             EXPECT_NE(t.db.changeStamp(), erased);
         }},
        {"a change cancelled",
         [](DbChangeStamp& t) {
             TqTestRecord* rec = t.open(ZcDb::kForWrite);
             rec->setValue(9);
             // Two checks work together here: cancel() must move the stamp on from this value, and
             // the check around the case fails if it merely puts the earlier stamp back. cancel()
             // also stands in for close().
             const std::uint64_t changed = t.db.changeStamp();
             EXPECT_EQ(rec->cancel(), Zcad::eOk);
             EXPECT_NE(t.db.changeStamp(), changed);
         }},
        {"an undo",
         [](DbChangeStamp& t) {
             t.db.startUndoGroup(L"EDIT");
             TqTestRecord* rec = t.open(ZcDb::kForWrite);
             rec->setValue(11);
             rec->close();
             t.db.endUndoGroup();
             // Read after the group has ended, so the undo has to move the stamp by itself. Going
             // back to the value from before the edit would fail the outer check, although the
             // data is the same again.
             const std::uint64_t changed = t.db.changeStamp();
             ASSERT_EQ(t.db.undoLastGroup(), Zcad::eOk);
             EXPECT_NE(t.db.changeStamp(), changed);
         }},
    };
    for (const auto& c : cases) EXPECT_TRUE(moves([&] { c.step(*this); })) << c.what;
}

// A cache rebuilt between setValue and close is out of date again once the object closes, so both
// steps have to count.
TEST_F(DbChangeStamp, AChangeMovesItAtOnceAndAgainAsTheObjectCloses) {
    TqTestRecord* rec = open(ZcDb::kForWrite);
    EXPECT_TRUE(moves([&] { rec->setValue(1); }));
    EXPECT_TRUE(moves([&] { rec->close(); }));
}

TEST_F(DbChangeStamp, AVertexMovedThroughItsPolylinesIteratorMovesIt) {
    ZcGePoint3dArray corners;
    for (const ZcGePoint3d& p : {ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 0, 0), ZcGePoint3d(0, 1, 0)})
        corners.append(p);
    auto* polyline = new ZcDb3dPolyline(ZcDb::k3dSimplePoly, corners, true);
    ZcDbObjectId id;
    ASSERT_EQ(db.addZcDbObject(id, polyline), Zcad::eOk);
    polyline->close();
    ZcDb3dPolyline* open = nullptr;
    ASSERT_EQ(zcdbOpenObject(open, id, ZcDb::kForWrite), Zcad::eOk);
    // The iterator is used as built, without start(), so entity() has to give the first vertex
    // straight away.
    std::unique_ptr<ZcDbObjectIterator> it(open->vertexIterator());
    auto* vertex = ZcDb3dPolylineVertex::cast(it->entity());
    // Not an ASSERT, which would leave the test before the polyline is closed.
    EXPECT_NE(vertex, nullptr);
    if (vertex) {
        EXPECT_FALSE(moves([&] { (void)vertex->position(); }));
        EXPECT_TRUE(moves([&] { vertex->setPosition(ZcGePoint3d(5, 5, 5)); }));
        // A second move while the polyline stays open shows that each change counts, not just the
        // first one after opening.
        EXPECT_TRUE(moves([&] { vertex->setPosition(ZcGePoint3d(6, 6, 6)); }));
    }
    open->close();
}

TEST_F(DbChangeStamp, AnUndoOfAnAppendMovesIt) {
    // Empties the history first, so the undo below has just the ADD group to take back.
    db.clearUndoHistory();
    db.startUndoGroup(L"ADD");
    auto* other = new TqTestRecord();
    ASSERT_EQ(db.addZcDbObject(other), Zcad::eOk);
    other->close();
    db.endUndoGroup();
    EXPECT_TRUE(moves([&] { ASSERT_EQ(db.undoLastGroup(), Zcad::eOk); }));
}

TEST_F(DbChangeStamp, ADrawingReadInMovesIt) {
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(db.writeDrawing(bytes), Zcad::eOk);
    ZcDbDatabase read(false);
    // moves() watches the fixture's own database, while the reading changes another one, so the
    // comparison is written out here.
    EXPECT_TRUE([&] {
        const std::uint64_t before = read.changeStamp();
        EXPECT_EQ(read.readDrawing(bytes), Zcad::eOk);
        return read.changeStamp() != before;
    }());
}

}  // namespace
