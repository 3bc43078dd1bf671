#include <gtest/gtest.h>

#include <string>

#include "db_testobjects.h"
#include "zrx/db.h"

namespace {

struct DbUndo : ::testing::Test {
    ZcDbDatabase db;
    ZcDbObjectId recordId;
    void SetUp() override {
        auto* rec = new TqTestRecord();
        ASSERT_EQ(db.addZcDbObject(recordId, rec), Zcad::eOk);
        rec->close();
        db.clearUndoHistory();
    }
    // One write open that sets the value; the undo writes the object made so far.
    int setValue(int value) {
        TqTestRecord* rec = nullptr;
        EXPECT_EQ(zcdbOpenObject(rec, recordId, ZcDb::kForWrite), Zcad::eOk);
        rec->setValue(value);
        const int writes = rec->undoWrites;
        rec->close();
        return writes;
    }
    int value() {
        TqTestRecord* rec = nullptr;
        EXPECT_EQ(zcdbOpenObject(rec, recordId, ZcDb::kForRead), Zcad::eOk);
        const int v = rec->value();
        rec->close();
        return v;
    }
};

TEST_F(DbUndo, AGroupRecordsAnObjectOnceHoweverOftenItIsOpened) {
    constexpr int kOpens = 10000;
    db.startUndoGroup(L"EDIT");
    int writes = 0;
    for (int i = 1; i <= kOpens; ++i) writes = setValue(i);
    db.endUndoGroup();
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(value(), kOpens);
    ASSERT_EQ(db.numUndoGroups(), 1u);
    ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);
    EXPECT_EQ(value(), 0);
}

TEST_F(DbUndo, EachGroupRecordsItsOwnPreimage) {
    db.startUndoGroup(L"ONE");
    setValue(1);
    setValue(2);
    db.endUndoGroup();
    db.startUndoGroup(L"TWO");
    setValue(3);
    const int writes = setValue(4);
    db.endUndoGroup();
    EXPECT_EQ(writes, 2);
    ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);
    EXPECT_EQ(value(), 2);
    ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);
    EXPECT_EQ(value(), 0);
}

TEST_F(DbUndo, ChangesOutsideAGroupGatherInOneImplicitGroup) {
    for (int i = 1; i <= 100; ++i) setValue(i);
    db.startUndoGroup(L"NEXT");
    setValue(500);
    db.endUndoGroup();
    ASSERT_EQ(db.numUndoGroups(), 2u);
    ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);
    EXPECT_EQ(value(), 100);
    ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);
    EXPECT_EQ(value(), 0);
}

TEST_F(DbUndo, ACancelledFirstOpenPutsBackItsStateAndLeavesNoRecord) {
    db.startUndoGroup(L"EDIT");
    TqTestRecord* rec = nullptr;
    ASSERT_EQ(zcdbOpenObject(rec, recordId, ZcDb::kForWrite), Zcad::eOk);
    rec->setValue(7);
    ASSERT_EQ(rec->cancel(), Zcad::eOk);
    EXPECT_EQ(value(), 0);
    // The next open of the group records the object again.
    EXPECT_EQ(setValue(9), 2);
    db.endUndoGroup();
    ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);
    EXPECT_EQ(value(), 0);
}

TEST_F(DbUndo, ACancelledLaterOpenPutsBackTheStateBeforeTheGroup) {
    db.startUndoGroup(L"EDIT");
    setValue(5);
    TqTestRecord* rec = nullptr;
    ASSERT_EQ(zcdbOpenObject(rec, recordId, ZcDb::kForWrite), Zcad::eOk);
    rec->setValue(6);
    ASSERT_EQ(rec->cancel(), Zcad::eOk);
    db.endUndoGroup();
    EXPECT_EQ(value(), 0);
    // The group still undoes to that state.
    ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);
    EXPECT_EQ(value(), 0);
}

TEST_F(DbUndo, NothingIsRecordedWhileRecordingIsOff) {
    db.disableUndoRecording(true);
    db.startUndoGroup(L"EDIT");
    EXPECT_EQ(setValue(1), 0);
    db.endUndoGroup();
    db.disableUndoRecording(false);
    ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);
    EXPECT_EQ(value(), 1);
}

}  // namespace

namespace {

// Lines appended to model space a command each, as a user draws them.
std::vector<ZcDbObjectId> drawLines(ZcDbDatabase& db, int count) {
    std::vector<ZcDbObjectId> ids;
    for (int i = 0; i < count; ++i) {
        db.startUndoGroup(L"LINE");
        ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db.modelSpaceId(), ZcDb::kForWrite);
        ZcDbObjectId id;
        auto* line = new ZcDbLine(ZcGePoint3d(i, 0, 0), ZcGePoint3d(i, 1, 0));
        EXPECT_EQ(ms->appendZcDbEntity(id, line), Zcad::eOk);
        line->close();
        ms.close();
        db.endUndoGroup();
        ids.push_back(id);
    }
    return ids;
}

std::vector<ZcDbObjectId> modelSpaceEntities(ZcDbDatabase& db) {
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db.modelSpaceId(), ZcDb::kForRead);
    return ms->entityIds();
}

}  // namespace

// Undoing a command that drew an entity takes the entity back out of its
// block, and the block's other changes of that command with it; the drawing
// filed afterwards holds only what is left.
TEST(DbUndoAppend, UndoingADrawingCommandTakesItsEntityBack) {
    ZcDbDatabase db;
    db.clearUndoHistory();
    const std::vector<ZcDbObjectId> lines = drawLines(db, 3);
    db.startUndoGroup(L"LINE AND COMMENT");
    {
        ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db.modelSpaceId(), ZcDb::kForWrite);
        ZcDbObjectId id;
        auto* line = new ZcDbLine(ZcGePoint3d(9, 0, 0), ZcGePoint3d(9, 1, 0));
        ASSERT_EQ(ms->appendZcDbEntity(id, line), Zcad::eOk);
        line->close();
        ms->setComments(L"изменено");
    }
    db.endUndoGroup();
    ASSERT_EQ(modelSpaceEntities(db).size(), 4u);

    ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);
    EXPECT_EQ(modelSpaceEntities(db), lines);
    {
        ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db.modelSpaceId(), ZcDb::kForRead);
        const ZCHAR* comments = nullptr;
        ms->comments(comments);
        EXPECT_STREQ(comments, L"");
    }
    ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);
    EXPECT_EQ(modelSpaceEntities(db), std::vector<ZcDbObjectId>(lines.begin(), lines.end() - 1));
    EXPECT_TRUE(lines.back().isErased());

    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(db.writeDrawing(bytes), Zcad::eOk);
    ZcDbDatabase loaded(false);
    ASSERT_EQ(loaded.readDrawing(bytes), Zcad::eOk) << loaded.lastFileError();
    const std::vector<ZcDbObjectId> kept = modelSpaceEntities(loaded);
    ASSERT_EQ(kept.size(), 2u);
    for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i].handle(), lines[i].handle());
}
