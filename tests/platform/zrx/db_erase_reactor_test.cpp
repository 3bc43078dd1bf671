/*
 * Exercises how a drawing database reports, refuses and takes back erases, edits and appends. Most
 * tests share a fixture that holds one closed record; a test opens it, changes it through the
 * opened pointer and closes it, then compares the object's state with the strings a reactor
 * collected. Undo tests clear the history, make their changes between the start and end of a
 * group, close what they opened and only then undo, because an object still open makes the undo
 * fail. The batch tests at the end build their own databases and check that handing over many
 * entities in one call matches appending them singly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "db_testobjects.h"
#include "zrx/db/zdbline.h"
#include "zrx/db.h"

namespace {

// Each test gets its own database with one record, already closed so that the test can open it in
// the mode it needs. Members are destroyed in reverse order, so the reactor goes before the
// database; a test that adds it must remove it again before it ends.
struct DbErase : ::testing::Test {
    ZcDbDatabase db;
    ZcDbObjectId recordId;
    TqTestDbReactor reactor;
    void SetUp() override {
        auto* rec = new TqTestRecord();
        ASSERT_EQ(db.addZcDbObject(recordId, rec), Zcad::eOk);
        rec->close();
    }
};

TEST_F(DbErase, SubEraseIsAskedFirstAndARefusalLeavesTheFlag) {
    TqTestRecord* rec = nullptr;
    ASSERT_EQ(zcdbOpenObject(rec, recordId, ZcDb::kForWrite), Zcad::eOk);
    rec->eraseAnswer = Zcad::eOnLockedLayer;
    EXPECT_EQ(rec->erase(), Zcad::eOnLockedLayer);
    EXPECT_EQ(rec->subEraseCalls, 1);
    EXPECT_FALSE(rec->isErased());
    rec->eraseAnswer = Zcad::eOk;
    EXPECT_EQ(rec->erase(), Zcad::eOk);
    EXPECT_TRUE(rec->isErased());
    // Erasing an object that is already erased is answered without asking subErase, which is why
    // four calls to erase end in a count of three.
    EXPECT_EQ(rec->erase(), Zcad::eWasErased);
    EXPECT_EQ(rec->erase(false), Zcad::eOk);
    EXPECT_FALSE(rec->isErased());
    EXPECT_EQ(rec->subEraseCalls, 3);
    rec->close();
}

TEST_F(DbErase, EraseNeedsAWriteOpen) {
    TqTestRecord* rec = nullptr;
    ASSERT_EQ(zcdbOpenObject(rec, recordId, ZcDb::kForRead), Zcad::eOk);
    // The open mode is checked before subErase is asked, so the count stays at zero.
    EXPECT_EQ(rec->erase(), Zcad::eNotOpenForWrite);
    EXPECT_EQ(rec->subEraseCalls, 0);
    rec->close();
}

TEST_F(DbErase, ReactorsHearOpenedForModifyBeforeTheChangeAndModifiedAtClose) {
    db.addReactor(&reactor);
    TqTestRecord* rec = nullptr;
    ASSERT_EQ(zcdbOpenObject(rec, recordId, ZcDb::kForWrite), Zcad::eOk);
    rec->setValue(1);
    rec->setValue(2);
    // Two changes under one open give a single notice, sent at the first of them. It shows value=0
    // because it arrives before that change is made.
    EXPECT_EQ(reactor.events, (std::vector<std::wstring>{L"openedForModify value=0"}));
    rec->close();
    // The closing notice carries the last value, 2; the intermediate 1 is never reported.
    EXPECT_EQ(reactor.events,
              (std::vector<std::wstring>{L"openedForModify value=0", L"modified value=2"}));
    db.removeReactor(&reactor);
}

TEST_F(DbErase, AppendedWhileOpenThenModifiedAtClose) {
    db.addReactor(&reactor);
    ZcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(zcdbOpenObject(ms, db.modelSpaceId(), ZcDb::kForWrite), Zcad::eOk);
    auto* ent = new TqTestEntity();
    ZcDbObjectId id;
    ASSERT_EQ(ms->appendZcDbEntity(id, ent), Zcad::eOk);
    // Stops the test here if notices are missing, since the next lines index the first two.
    ASSERT_GE(reactor.events.size(), 2u);
    EXPECT_EQ(reactor.events[0], L"openedForModify");  // the block, before its list grows
    EXPECT_EQ(reactor.events[1], L"appended");
    EXPECT_TRUE(ent->isNewObject());
    EXPECT_TRUE(ent->isWriteEnabled()) << "an appended entity stays open for its caller";
    reactor.events.clear();
    ent->setRadius(4.0);
    EXPECT_TRUE(reactor.events.empty()) << "a new object has no opened-for-modify";
    ent->close();
    ms->close();
    // One notice comes from the entity's close and one from the block's, whose entity list grew.
    EXPECT_EQ(reactor.events, (std::vector<std::wstring>{L"modified", L"modified"}));
    db.removeReactor(&reactor);
}

// Listens to a single object instead of the whole database and keeps the notices in the order they
// arrive, so a test can compare the full sequence.
class TransientReactor : public ZcDbObjectReactor {
public:
    std::vector<std::wstring> events;
    void erased(const ZcDbObject*, bool erasing) override {
        events.push_back(erasing ? L"erased" : L"unerased");
    }
    void modified(const ZcDbObject*) override { events.push_back(L"modified"); }
    void openedForModify(const ZcDbObject*) override { events.push_back(L"openedForModify"); }
    void copied(const ZcDbObject*, const ZcDbObject*) override { events.push_back(L"copied"); }
};

TEST_F(DbErase, TransientReactorHearsEraseAndModify) {
    TransientReactor r;
    TqTestRecord* rec = nullptr;
    ASSERT_EQ(zcdbOpenObject(rec, recordId, ZcDb::kForWrite), Zcad::eOk);
    rec->addReactor(&r);
    rec->setValue(3);
    rec->erase();
    rec->erase(false);
    rec->close();
    // The value change, the erase and the unerase all happen under one open, so openedForModify
    // comes once at the start and modified once at the close, with the erase notices sent at once
    // in between.
    EXPECT_EQ(r.events,
              (std::vector<std::wstring>{L"openedForModify", L"erased", L"unerased", L"modified"}));
    // The reactor lives on this test's stack while the record lives in the fixture's database, so
    // it has to be detached before the test returns. A read open is enough for that.
    ASSERT_EQ(zcdbOpenObject(rec, recordId, ZcDb::kForRead), Zcad::eOk);
    rec->removeReactor(&r);
    rec->close();
}

TEST_F(DbErase, HeaderVariableChangesAreAnnounced) {
    db.addReactor(&reactor);
    EXPECT_EQ(db.setLtscale(2.0), Zcad::eOk);
    EXPECT_EQ(reactor.events,
              (std::vector<std::wstring>{L"willChange LTSCALE", L"changed LTSCALE"}));
    EXPECT_DOUBLE_EQ(db.ltscale(), 2.0);
    db.removeReactor(&reactor);
}

TEST_F(DbErase, UndoRestoresAModifiedObject) {
    // Empties the history first, so that the group counted below can only be this test's own.
    db.clearUndoHistory();
    db.startUndoGroup(L"EDIT");
    TqTestRecord* rec = nullptr;
    ASSERT_EQ(zcdbOpenObject(rec, recordId, ZcDb::kForWrite), Zcad::eOk);
    rec->setValue(42);
    rec->setText(L"после");
    rec->close();
    db.endUndoGroup();
    ASSERT_EQ(db.numUndoGroups(), 1u);
    ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);
    ASSERT_EQ(zcdbOpenObject(rec, recordId, ZcDb::kForRead), Zcad::eOk);
    // Zero and the empty text are what the record held before the group; both changes come back in
    // one undo.
    EXPECT_EQ(rec->value(), 0);
    EXPECT_EQ(rec->text(), L"");
    rec->close();
}

TEST_F(DbErase, UndoRestoresAnErasedObjectThroughSubEraseWhileUndoing) {
    db.clearUndoHistory();
    db.startUndoGroup(L"ERASE");
    TqTestRecord* rec = nullptr;
    ASSERT_EQ(zcdbOpenObject(rec, recordId, ZcDb::kForWrite), Zcad::eOk);
    ASSERT_EQ(rec->erase(), Zcad::eOk);
    // Set after the erase has succeeded, so the refusal is in force when the undo brings the
    // record back through subErase.
    rec->eraseAnswer = Zcad::eOnLockedLayer;  // refused from now on, except while undoing
    rec->close();
    db.endUndoGroup();
    ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);
    EXPECT_FALSE(recordId.isErased());
    EXPECT_FALSE(db.isUndoing());
}

TEST_F(DbErase, UndoErasesWhatTheGroupAppended) {
    db.clearUndoHistory();
    db.startUndoGroup(L"LINE");
    ZcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(zcdbOpenObject(ms, db.modelSpaceId(), ZcDb::kForWrite), Zcad::eOk);
    ZcDbObjectId id;
    auto* ent = new TqTestEntity();
    ms->appendZcDbEntity(id, ent);
    ent->close();
    ms->close();
    db.endUndoGroup();
    ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);
    // The id outlives the undo and reports its object as erased, while the block's own list no
    // longer names it.
    EXPECT_TRUE(id.isErased());
    ASSERT_EQ(zcdbOpenObject(ms, db.modelSpaceId(), ZcDb::kForRead), Zcad::eOk);
    EXPECT_TRUE(ms->entityIds().empty());
    ms->close();
}

TEST_F(DbErase, UndoTakesBackRunsOfAppendsInReverseWithTheChangesBetween) {
    db.clearUndoHistory();
    db.startUndoGroup(L"BULK");
    std::vector<ZcDbObjectId> ids;
    // The appends come as a run of two and a run of three, with a record change and a header
    // variable change between them, so the undo has to cross both kinds of step.
    auto add = [&](int value) {
        auto* r = new TqTestRecord();
        r->setValue(value);
        ZcDbObjectId id;
        ASSERT_EQ(db.addZcDbObject(id, r), Zcad::eOk);
        r->close();
        ids.push_back(id);
    };
    add(1);
    add(2);
    TqTestRecord* rec = nullptr;
    ASSERT_EQ(zcdbOpenObject(rec, recordId, ZcDb::kForWrite), Zcad::eOk);
    rec->setValue(7);
    rec->close();
    const double ltscale = db.ltscale();
    ASSERT_EQ(db.setLtscale(ltscale * 2), Zcad::eOk);
    add(3);
    add(4);
    add(5);
    db.endUndoGroup();

    // Any appended object still open refuses the undo, one inside a run too.
    TqTestRecord* open = nullptr;
    // ids[3] is the record with value 4, the middle one of the second run, so looking only at a
    // run's ends would miss it.
    ASSERT_EQ(zcdbOpenObject(open, ids[3], ZcDb::kForRead), Zcad::eOk);
    EXPECT_NE(db.undoLastGroup(), Zcad::eOk);
    // A refused undo changes nothing: no record is erased, and the group is still there for the
    // second attempt to undo.
    for (ZcDbObjectId id : ids) EXPECT_FALSE(id.isErased());
    open->close();

    // Added only now, so the events hold the notices of the successful undo and none from the
    // appends.
    db.addReactor(&reactor);
    ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);
    db.removeReactor(&reactor);
    for (ZcDbObjectId id : ids) EXPECT_TRUE(id.isErased());
    std::vector<std::wstring> unappended;
    for (const std::wstring& e : reactor.events)
        if (e.rfind(L"unappended", 0) == 0) unappended.push_back(e);
    EXPECT_EQ(unappended, (std::vector<std::wstring>{L"unappended value=5", L"unappended value=4",
                                                     L"unappended value=3", L"unappended value=2",
                                                     L"unappended value=1"}));
    ASSERT_EQ(zcdbOpenObject(rec, recordId, ZcDb::kForRead), Zcad::eOk);
    EXPECT_EQ(rec->value(), 0);
    rec->close();
    EXPECT_DOUBLE_EQ(db.ltscale(), ltscale);
    EXPECT_EQ(db.numUndoGroups(), 0u);
}

TEST_F(DbErase, DisabledRecordingLeavesNothingToUndo) {
    db.clearUndoHistory();
    {
        // The switch works for its scope: recording is off until the closing brace, and the check
        // after it sees recording on again.
        ZcDbUndoRecordingSwitch off(&db, false);
        EXPECT_FALSE(db.undoRecording());
        TqTestRecord* rec = nullptr;
        ASSERT_EQ(zcdbOpenObject(rec, recordId, ZcDb::kForWrite), Zcad::eOk);
        rec->setValue(8);
        rec->close();
    }
    EXPECT_TRUE(db.undoRecording());
    EXPECT_EQ(db.numUndoGroups(), 0u);
}

TEST_F(DbErase, UndoIsRefusedWhileTheObjectIsOpen) {
    db.clearUndoHistory();
    TqTestRecord* rec = nullptr;
    ASSERT_EQ(zcdbOpenObject(rec, recordId, ZcDb::kForWrite), Zcad::eOk);
    rec->setValue(8);
    rec->close();
    // The change above was made without starting a group, yet it can be undone; only this open
    // stands in the way, and the same call succeeds once the record is closed.
    ASSERT_EQ(zcdbOpenObject(rec, recordId, ZcDb::kForRead), Zcad::eOk);
    EXPECT_NE(db.undoLastGroup(), Zcad::eOk);
    EXPECT_EQ(rec->value(), 8);
    rec->close();
    EXPECT_EQ(db.undoLastGroup(), Zcad::eOk);
}

}  // namespace

namespace {

// Lines of a few layers and linetypes, some with the drawing's defaults.
std::vector<ZcDbEntity*> batchOfLines(ZcDbDatabase& db, int n) {
    std::vector<ZcDbEntity*> lines;
    for (int i = 0; i < n; ++i) {
        auto* line = new ZcDbLine(ZcGePoint3d(i, 0, 0), ZcGePoint3d(i, 1, 0));
        if (i % 3 == 0) line->setDatabaseDefaults(&db);
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

TEST(DbBatchAppend, AppendsAsOneByOneDoesInOneStep) {
    // The same entities appended one by one and as a batch (in runs, as a
    // caller hands them on) make the same drawing and the same notices.
    constexpr int kCount = 3000;
    std::vector<std::uint8_t> bytes[2];
    std::vector<std::wstring> heard[2];
    // Each pass starts from a fresh database and does the same steps in the same order, which is
    // what makes the saved bytes and the notices comparable.
    for (int batched = 0; batched < 2; ++batched) {
        ZcDbDatabase db;
        TqTestDbReactor reactor;
        db.addReactor(&reactor);
        db.startUndoGroup(L"DRAW");
        ZcDbBlockTableRecord* ms = nullptr;
        ASSERT_EQ(zcdbOpenObject(ms, db.modelSpaceId(), ZcDb::kForWrite), Zcad::eOk);
        std::vector<ZcDbEntity*> lines = batchOfLines(db, kCount);
        std::vector<ZcDbObjectId> ids;
        if (batched) {
            // 3000 lines make four runs of 700 and a last one of 200; the minimum keeps that last
            // run from going past the end.
            for (std::size_t from = 0; from < lines.size(); from += 700) {
                std::vector<ZcDbEntity*> run(
                    lines.begin() + std::ptrdiff_t(from),
                    lines.begin() + std::ptrdiff_t(std::min(lines.size(), from + 700)));
                std::vector<ZcDbObjectId> runIds;
                ASSERT_EQ(ms->appendZcDbEntities(run, runIds), Zcad::eOk);
                ASSERT_EQ(runIds.size(), run.size());
                ids.insert(ids.end(), runIds.begin(), runIds.end());
            }
        } else {
            for (ZcDbEntity* e : lines) {
                ZcDbObjectId id;
                ASSERT_EQ(ms->appendZcDbEntity(id, e), Zcad::eOk);
                ids.push_back(id);
            }
        }
        for (ZcDbEntity* e : lines) e->close();
        EXPECT_EQ(ms->entityIds(), ids);
        ms->close();
        db.endUndoGroup();
        for (std::size_t i = 0; i < ids.size(); ++i) {
            ZcDbObjectPointer<ZcDbLine> line(ids[i], ZcDb::kForRead);
            ASSERT_EQ(line.openStatus(), Zcad::eOk);
            EXPECT_EQ(line->startPoint(), ZcGePoint3d(double(i), 0, 0));
            EXPECT_EQ(line->ownerId(), db.modelSpaceId());
            EXPECT_FALSE(line->layerId().isNull());
        }
        ASSERT_EQ(db.writeDrawing(bytes[batched]), Zcad::eOk);
        // Copied before the undo, so the comparison covers the appends and closes but not the
        // undo's own notices.
        heard[batched] = reactor.events;
        // Undo takes the whole batch back.
        ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);
        for (const ZcDbObjectId& id : ids) EXPECT_TRUE(id.isErased());
        db.removeReactor(&reactor);
    }
    EXPECT_EQ(bytes[1], bytes[0]);
    EXPECT_EQ(heard[1], heard[0]);
    EXPECT_EQ(std::count_if(heard[1].begin(), heard[1].end(),
                            [](const std::wstring& e) { return e.rfind(L"appended", 0) == 0; }),
              kCount);
}

TEST(DbBatchAppend, ARefusedEntityStopsTheBatchThereAndKeepsThoseBefore) {
    ZcDbDatabase db, other;
    ZcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(zcdbOpenObject(ms, db.modelSpaceId(), ZcDb::kForWrite), Zcad::eOk);
    std::vector<ZcDbEntity*> lines = batchOfLines(db, 5);
    // The third is in another drawing already.
    ZcDbBlockTableRecord* otherMs = nullptr;
    ASSERT_EQ(zcdbOpenObject(otherMs, other.modelSpaceId(), ZcDb::kForWrite), Zcad::eOk);
    ASSERT_EQ(otherMs->appendZcDbEntity(lines[2]), Zcad::eOk);
    otherMs->close();
    std::vector<ZcDbObjectId> ids;
    // The batch stops at index 2: the two lines before it stay appended and have ids, and the two
    // after it are never touched, so they still belong to the caller, who deletes them below.
    EXPECT_EQ(ms->appendZcDbEntities(lines, ids), Zcad::eAlreadyInDb);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ms->entityIds(), ids);
    EXPECT_EQ(lines[3]->database(), nullptr);
    EXPECT_EQ(lines[4]->database(), nullptr);
    for (int i : {0, 1, 2}) lines[std::size_t(i)]->close();
    delete lines[3];
    delete lines[4];
    // A block that is not open for write takes nothing.
    ms->close();
    ASSERT_EQ(zcdbOpenObject(ms, db.modelSpaceId(), ZcDb::kForRead), Zcad::eOk);
    std::vector<ZcDbEntity*> more = batchOfLines(db, 1);
    EXPECT_EQ(ms->appendZcDbEntities(more, ids), Zcad::eNotOpenForWrite);
    // The ids still held two entries from the earlier batch; a refused call empties the list
    // instead of leaving old ids in it.
    EXPECT_TRUE(ids.empty());
    ms->close();
    delete more[0];
}
