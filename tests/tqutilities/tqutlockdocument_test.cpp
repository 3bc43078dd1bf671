/*
 * Checks that scoped document locks nest, can be refused and stay separate for each document, and
 * that undo recording is switched off and restored in pairs. The lock tests compare three records
 * that must agree: the document's own lock depth, the lock class's static map and the command
 * watcher's static map. Because both maps are shared by the whole process, the tests also check
 * that a released lock leaves no entry behind.
 */
#include "tqutilities/tqutlockdocument.h"

#include "tqbase/tqbscommandwatcherreactor.h"
#include "headless/scriptedsession.h"
#include "zrx/db/zdbdatabase.h"

namespace {

// Refuses every lock while armed.
struct Refuser : ZcApDocManagerReactor {
    bool armed = false;
    void documentLockModeWillChange(ZcApDocument*, ZcAp::DocLockMode, ZcAp::DocLockMode,
                                    ZcAp::DocLockMode, const ZCHAR*) override {
        // The veto has to be given inside this callback, before the mode changes.
        if (armed) veto();
    }
};

// A document missing from the map counts as 0, the same as a stored 0.
int watcherCount(ZcApDocument* doc) {
    int n = 0;
    return TqBsCommandWatcherReactor::m_mapLockedDocuments.Lookup(doc, n) ? n : 0;
}

TEST(LockDocument, NestedLocksTalkToTheHostAndTheWatcherOnce) {
    tqheadless::ScopedDocument doc;
    ZcApDocument* d = doc.document();
    ASSERT_NE(d, nullptr);
    {
        // A null document means the current one, as the depth of d shows.
        TqUtLockDocument outer(nullptr, ZcAp::kWrite, L"OUTER");
        EXPECT_EQ(d->lockDepth(), 1);
        EXPECT_EQ(watcherCount(d), 1);
        {
            // The inner lock asks for less than the outer holds; the mode must stay at write and
            // the host must see no second lock.
            TqUtLockDocument inner(nullptr, ZcAp::kRead, L"INNER");
            EXPECT_EQ(d->lockDepth(), 1);
            EXPECT_EQ(d->lockMode(true), ZcAp::kWrite);
            EXPECT_EQ(watcherCount(d), 1);
        }
        EXPECT_EQ(d->lockDepth(), 1);
        EXPECT_EQ(d->lockCommandNames(), std::vector<std::wstring>{L"OUTER"});
    }
    EXPECT_EQ(d->lockDepth(), 0);
    EXPECT_EQ(watcherCount(d), 0);
    // The entry itself must go, not just fall to zero.
    EXPECT_EQ(TqUtLockDocument::m_mapLockedDocuments.GetCount(), 0);
    {
        TqUtLockDocument again;
        EXPECT_EQ(d->lockDepth(), 1);
    }
    EXPECT_EQ(d->lockDepth(), 0);
}

TEST(LockDocument, ARefusedLockChangesNothing) {
    tqheadless::ScopedDocument doc;
    Refuser refuser;
    zcDocManager->addReactor(&refuser);
    refuser.armed = true;
    {
        TqUtLockDocument lock;
        EXPECT_EQ(doc.document()->lockDepth(), 0);
        EXPECT_EQ(watcherCount(doc.document()), 0);
        EXPECT_EQ(TqUtLockDocument::m_mapLockedDocuments.GetCount(), 0);
        // Disarmed before the destructor runs, so the depth of 0 afterwards cannot be owed to a
        // veto: a lock that was never taken must not be released.
        refuser.armed = false;
    }
    EXPECT_EQ(doc.document()->lockDepth(), 0);
    // The reactor lives on the stack and must be taken out before it is destroyed.
    zcDocManager->removeReactor(&refuser);
}

TEST(LockDocument, TwoDocumentsLockIndependently) {
    tqheadless::ScopedDocument first;
    tqheadless::ScopedDocument second;
    {
        TqUtLockDocument a(first.document());
        TqUtLockDocument b(second.document());
        EXPECT_EQ(first.document()->lockDepth(), 1);
        EXPECT_EQ(second.document()->lockDepth(), 1);
        EXPECT_EQ(TqUtLockDocument::m_mapLockedDocuments.GetCount(), 2);
    }
    EXPECT_EQ(first.document()->lockDepth(), 0);
    EXPECT_EQ(second.document()->lockDepth(), 0);
}

TEST(UndoRecording, SwitchedOffAndBackOnlyOnce) {
    ZcDbDatabase db, other;
    ASSERT_TRUE(db.undoRecording());
    TqUtLockDocument::disableUndoRecording(&db);
    EXPECT_FALSE(db.undoRecording());
    // One switch is already outstanding for db, so this call leaves the other database recording.
    TqUtLockDocument::disableUndoRecording(&other);
    EXPECT_TRUE(other.undoRecording()) << "the second switch does nothing";
    TqUtLockDocument::enableUndoRecording(&db);
    EXPECT_TRUE(db.undoRecording());

    // Recording is turned off on the database itself first; the pair below must restore that
    // state, not simply turn recording on.
    db.disableUndoRecording(true);
    TqUtLockDocument::disableUndoRecording(&db);
    TqUtLockDocument::enableUndoRecording(&db);
    EXPECT_FALSE(db.undoRecording()) << "recording that was off stays off";
}

}  // namespace
