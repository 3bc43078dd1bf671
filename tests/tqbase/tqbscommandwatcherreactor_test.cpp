/*
 * Drives the command watcher with editor notifications and direct document locks, and checks which
 * name ends up in the drawing's "Command" record. Command starts and lock begins raise a count
 * kept for each document in m_mapLockedDocuments, and their ends lower it. If the drawing is
 * modified in between, the name of the outermost operation is recorded, once. Undo commands and
 * the project opening are exceptions with tests of their own. The fixture's own database reactor
 * counts the writes, so a repeated or unwanted write shows even when the name stays right.
 */
#include "tqbase/tqbscommandwatcherreactor.h"

#include "tqbase/tqbsfunctions.h"
#include "tqbasetesting.h"

namespace {

using tqbasetest::LoadedBase;
using tqbasetest::touchDrawing;

// Counts the writes of the drawing's "Command" record.
struct RecordWrites : ZcDbDatabaseReactor {
    int count = 0;
    void objectOpenedForModify(const ZcDbDatabase*, const ZcDbObject* obj) override {
        // The cast gives null for other classes, so changes to other kinds of object are not
        // counted. It tests the class and not the key, so a write to another xrecord would count
        // as well.
        if (ZcDbXrecord::cast(const_cast<ZcDbObject*>(obj))) ++count;
    }
};

struct CommandWatcher : LoadedBase {
    RecordWrites writes;
    void SetUp() override {
        LoadedBase::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so the failure must
        // be tested here before the drawing is used.
        if (HasFatalFailure()) return;
        db()->addReactor(&writes);
    }
    void TearDown() override {
        // The reactor is a member of the fixture and must be detached while the drawing still
        // exists. TearDown also runs after a failed SetUp, hence the test of doc.
        if (doc) db()->removeReactor(&writes);
        LoadedBase::TearDown();
    }
    static void start(const wchar_t* c) { zcedEditor()->notifyCommandWillStart(c); }
    static void end(const wchar_t* c) { zcedEditor()->notifyCommandEnded(c); }
    // The preset text survives when there is no name to read, which tells an empty record from a
    // written one.
    CString record() {
        CString name = L"<none>";
        tqbsGetCurrentCommand(name);
        return name;
    }
    // A document without an entry reads as 0, so tests that need the entry itself gone look at the
    // map's GetCount.
    static int lockOf(ZcApDocument* d) {
        int n = 0;
        return TqBsCommandWatcherReactor::m_mapLockedDocuments.Lookup(d, n) ? n : 0;
    }
};

TEST_F(CommandWatcher, TheFirstModificationOfACommandWritesItsNameOnce) {
    EXPECT_EQ(record(), CString(L"<none>")) << "the record starts empty";
    start(L"LINE");
    EXPECT_EQ(lockOf(doc), 1);
    touchDrawing(db());
    // The second change would bring the write count to 2 if each modification wrote the name.
    touchDrawing(db());
    end(L"LINE");
    EXPECT_EQ(writes.count, 1);
    EXPECT_EQ(record(), CString(L"LINE"));
    EXPECT_EQ(lockOf(doc), 0);
    EXPECT_EQ(TqBsCommandWatcherReactor::m_mapDocumentCommand.GetCount(), 0);
}

TEST_F(CommandWatcher, ACommandThatModifiesNothingLeavesTheRecord) {
    start(L"MOVE");
    touchDrawing(db());
    end(L"MOVE");
    start(L"LIST");
    end(L"LIST");
    EXPECT_EQ(record(), CString(L"MOVE"));
    EXPECT_EQ(writes.count, 1);
}

TEST_F(CommandWatcher, ATransparentCommandKeepsTheOuterName) {
    start(L"LINE");
    start(L"ZOOM");
    EXPECT_EQ(lockOf(doc), 2);
    end(L"ZOOM");
    EXPECT_EQ(lockOf(doc), 1);
    // The count has gone 1, 2, 1 by now, so LINE is still running and its name, not ZOOM's, is
    // recorded.
    touchDrawing(db());
    end(L"LINE");
    EXPECT_EQ(record(), CString(L"LINE"));
    EXPECT_EQ(lockOf(doc), 0);
}

TEST_F(CommandWatcher, UndoAndRedoCommandsChangeNothing) {
    start(L"ERASE");
    touchDrawing(db());
    end(L"ERASE");
    // "u" and "EditRedo" are here because the names are matched without regard to case. With the
    // count left at 0, the change made in between has no operation to be recorded under.
    for (const wchar_t* c : {L"UNDO", L"U", L"u", L"MREDO", L"EDITUNDO", L"EditRedo", L"OPEN"}) {
        start(c);
        EXPECT_EQ(lockOf(doc), 0) << CString(c).ToUtf8();
        touchDrawing(db());
        end(c);
    }
    EXPECT_EQ(record(), CString(L"ERASE"));
    EXPECT_EQ(writes.count, 1);
}

TEST_F(CommandWatcher, AnUndoInsideACommandDoesNotTouchItsCount) {
    start(L"PLINE");
    start(L"U");
    EXPECT_EQ(lockOf(doc), 1);
    // Were the end of U to lower the count its start did not raise, PLINE would drop to 0 here and
    // the next change would go unrecorded.
    end(L"U");
    touchDrawing(db());
    end(L"PLINE");
    EXPECT_EQ(record(), CString(L"PLINE"));
}

TEST_F(CommandWatcher, TheProjectOpeningIsNeverRecorded) {
    start(L"ERASE");
    touchDrawing(db());
    end(L"ERASE");
    for (const wchar_t* name : {L"Открытие проекта", L"ОТКРЫТИЕ ПРОЕКТА"}) {
        TqBsCommandWatcherReactor::beginLockDocument(name, doc);
        // The opening is counted like any other lock; only its name is kept out of the record, in
        // either case.
        EXPECT_EQ(lockOf(doc), 1);
        touchDrawing(db());
        TqBsCommandWatcherReactor::endLockDocument(doc);
        EXPECT_EQ(lockOf(doc), 0);
    }
    EXPECT_EQ(record(), CString(L"ERASE"));
    // Set by name, it is refused too.
    CString opening = L"Открытие проекта";
    tqbsSetCurrentCommand(opening);
    EXPECT_EQ(record(), CString(L"ERASE"));
}

TEST_F(CommandWatcher, ALockOutsideACommandIsAnOperationOfItsOwn) {
    // A null document stands for the current one, so this begin and the next count on the same
    // drawing and give 2. The ends below mix the two forms as well.
    TqBsCommandWatcherReactor::beginLockDocument(L"TQEDIT", nullptr);
    TqBsCommandWatcherReactor::beginLockDocument(L"TQINNER", doc);
    EXPECT_EQ(lockOf(doc), 2);
    // A command inside the lock is part of the lock's operation.
    start(L"LINE");
    touchDrawing(db());
    end(L"LINE");
    TqBsCommandWatcherReactor::endLockDocument(doc);
    TqBsCommandWatcherReactor::endLockDocument(nullptr);
    EXPECT_EQ(record(), CString(L"TQEDIT"));
    EXPECT_EQ(lockOf(doc), 0);
    // An end without a begin is harmless.
    TqBsCommandWatcherReactor::endLockDocument(doc);
    EXPECT_EQ(lockOf(doc), 0);
}

TEST_F(CommandWatcher, CancelledAndFailedCommandsEndTheirOperation) {
    start(L"LINE");
    zcedEditor()->notifyCommandCancelled(L"LINE");
    EXPECT_EQ(lockOf(doc), 0);
    start(L"ARC");
    zcedEditor()->notifyCommandFailed(L"ARC");
    EXPECT_EQ(lockOf(doc), 0);
    // A change after both commands are over must find no name left waiting to be written.
    touchDrawing(db());
    EXPECT_EQ(writes.count, 0);
    EXPECT_EQ(TqBsCommandWatcherReactor::m_mapDocumentCommand.GetCount(), 0);
}

TEST_F(CommandWatcher, AnOutermostBpcloseClearsTheUndoHistory) {
    start(L"BPCLOSE");
    end(L"BPCLOSE");
    // The watcher does not clear the history itself but sends command text to the document, which
    // is taken from the manager here.
    auto sent = zcDocManager->takeSentStrings();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].text, L"_UNDO _C _N _UNDO _A ");
    EXPECT_EQ(sent[0].document, doc);
    EXPECT_TRUE(sent[0].activate);
    EXPECT_FALSE(sent[0].echoString);
}

TEST_F(CommandWatcher, OnlyAnOutermostCaseExactBpcloseClearsIt) {
    // Other case, a suffix or a leading underscore each make a different name here, unlike the
    // undo commands, which match in any case.
    for (const wchar_t* c : {L"bpclose", L"BpClose", L"BPCLOSE2", L"_BPCLOSE"}) {
        start(c);
        end(c);
    }
    // Neither a BPCLOSE nested in LINE nor a cancelled one may send anything; the single check at
    // the end covers all of these cases.
    start(L"LINE");
    start(L"BPCLOSE");
    end(L"BPCLOSE");
    end(L"LINE");
    zcedEditor()->notifyCommandWillStart(L"BPCLOSE");
    zcedEditor()->notifyCommandCancelled(L"BPCLOSE");
    EXPECT_TRUE(zcDocManager->takeSentStrings().empty());
}

TEST_F(CommandWatcher, EachDocumentCountsItsOwnOperation) {
    ZcApDocument* second = nullptr;
    ASSERT_EQ(zcDocManager->newDocument(second), Zcad::eOk);
    TqBsCommandWatcherReactor::beginLockDocument(L"TQA", doc);
    TqBsCommandWatcherReactor::beginLockDocument(L"TQB", second);
    TqBsCommandWatcherReactor::beginLockDocument(L"TQB2", second);
    EXPECT_EQ(lockOf(doc), 1);
    EXPECT_EQ(lockOf(second), 2);
    TqBsCommandWatcherReactor::endLockDocument(second);
    TqBsCommandWatcherReactor::endLockDocument(second);
    TqBsCommandWatcherReactor::endLockDocument(doc);
    // An entry is removed when its count reaches 0, not left behind with a zero.
    EXPECT_EQ(TqBsCommandWatcherReactor::m_mapLockedDocuments.GetCount(), 0);
}

TEST_F(CommandWatcher, UnloadingTheModuleDetachesItFromEveryOpenDrawing) {
    ZcApDocument* second = nullptr;
    ASSERT_EQ(zcDocManager->newDocument(second), Zcad::eOk);
    ASSERT_TRUE(zcrxUnloadModule(L"TqBase23.zrx"));
    RecordWrites secondWrites;
    second->database()->addReactor(&secondWrites);
    // A reactor left attached would now be a deleted object; none is told.
    for (ZcApDocument* d : {doc, second}) {
        // The lock functions are static and still callable after the unload. The lock gives the
        // change a name that a reactor still attached would write.
        TqBsCommandWatcherReactor::beginLockDocument(L"TQAFTER", d);
        touchDrawing(d->database());
        TqBsCommandWatcherReactor::endLockDocument(d);
    }
    EXPECT_EQ(writes.count, 0);
    EXPECT_EQ(secondWrites.count, 0);
    // The counter is a local object and the second drawing outlives it, so it must be detached
    // before the test returns.
    second->database()->removeReactor(&secondWrites);
}

}  // namespace
