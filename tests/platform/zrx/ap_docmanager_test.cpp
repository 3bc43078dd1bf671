/*
 * Drives the global document manager through creating, switching, locking, saving and closing
 * documents, and checks both the resulting state and what listeners are told. The recorders turn
 * callbacks into strings in order of arrival, so a test can compare a whole sequence at once.
 * Drawing messages take a separate path, through an observer function that a test installs itself.
 * The manager outlives each test, so the fixture detaches its listeners and closes every document
 * afterwards. The editor test at the end needs no document and uses the editor found in the system
 * registry.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/ed.h"
#include "zrx/rx.h"

namespace {

class Recorder : public ZcApDocManagerReactor {
public:
    std::vector<std::wstring> events;
    // Stays set until a test clears it, so while it is true every lock mode change is refused, not
    // just one.
    bool vetoNext = false;
    void documentCreated(ZcApDocument* doc) override {
        events.push_back(std::wstring(L"created ") + doc->docTitle());
    }
    void documentBecameCurrent(ZcApDocument* doc) override {
        events.push_back(std::wstring(L"current ") + doc->docTitle());
    }
    void documentToBeDestroyed(ZcApDocument* doc) override {
        events.push_back(std::wstring(L"destroyed ") + doc->docTitle());
    }
    // The veto has to be given from inside this callback, before the mode changes. The new mode is
    // recorded as its number, so a write lock for BPCLOSE reads "willLock 4 BPCLOSE".
    void documentLockModeWillChange(ZcApDocument*, ZcAp::DocLockMode, ZcAp::DocLockMode newMode,
                                    ZcAp::DocLockMode, const ZCHAR* cmd) override {
        events.push_back(L"willLock " + std::to_wstring(int(newMode)) + L" " + cmd);
        if (vetoNext) veto();
    }
    void documentLockModeChangeVetoed(ZcApDocument*, const ZCHAR* cmd) override {
        events.push_back(std::wstring(L"vetoed ") + cmd);
    }
};

struct Documents : ::testing::Test {
    Recorder recorder;
    void SetUp() override { zcDocManager->addReactor(&recorder); }
    // The order matters. The observers capture local variables of the test body, which are gone by
    // now, and closing documents sends messages, so the observer is cleared first. The recorder is
    // still alive and may hear the closing, but must be removed before the fixture that owns it is
    // destroyed.
    void TearDown() override {
        zcDocManager->setMessageObserver(nullptr);
        zcDocManager->closeAll();
        zcDocManager->removeReactor(&recorder);
    }
};

TEST_F(Documents, NewDocumentBecomesCurrentAndTheWorkingDatabase) {
    ZcApDocument* doc = nullptr;
    ASSERT_EQ(zcDocManager->newDocument(doc), Zcad::eOk);
    EXPECT_EQ(zcDocManager->curDocument(), doc);
    EXPECT_EQ(zcdbHostApplicationServices()->workingDatabase(), doc->database());
    EXPECT_EQ(zcDocManager->document(doc->database()), doc);
    EXPECT_EQ(zcDocManager->documentCount(), 1);
    ASSERT_GE(recorder.events.size(), 2u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the rest of the title is left open.
    EXPECT_EQ(recorder.events[0].rfind(L"created Drawing", 0), 0u) << "created, then current";
    EXPECT_EQ(recorder.events[1].rfind(L"current Drawing", 0), 0u);
    ZcApDocument* second = nullptr;
    zcDocManager->newDocument(second);
    int n = 0;
    // The iterator is the caller's to delete, hence the unique_ptr.
    std::unique_ptr<ZcApDocumentIterator> it(zcDocManager->newZcApDocumentIterator());
    for (; !it->done(); it->step()) ++n;
    EXPECT_EQ(n, 2);
    EXPECT_STRNE(doc->docTitle(), second->docTitle());
}

TEST_F(Documents, LocksNestWithTheirCommandNames) {
    ZcApDocument* doc = nullptr;
    zcDocManager->newDocument(doc);
    EXPECT_EQ(doc->lockMode(), ZcAp::kNotLocked);
    EXPECT_EQ(int(ZcAp::kWrite), 4);
    ASSERT_EQ(zcDocManager->lockDocument(doc, ZcAp::kWrite, L"OUTER"), Zcad::eOk);
    {
        // The scoped lock stacks on the outer one, and the document reports the mode of the
        // innermost, here kRead although kWrite lies beneath. The closing brace releases it, which
        // brings kWrite back and leaves one lock for the explicit unlock.
        ZcAxDocLock inner(doc, ZcAp::kRead, L"INNER");
        EXPECT_EQ(inner.lockStatus(), Zcad::eOk);
        EXPECT_EQ(doc->lockMode(), ZcAp::kRead);
        EXPECT_EQ(doc->lockCommandNames(), (std::vector<std::wstring>{L"OUTER", L"INNER"}));
    }
    EXPECT_EQ(doc->lockMode(), ZcAp::kWrite);
    EXPECT_EQ(zcDocManager->unlockDocument(doc), Zcad::eOk);
    EXPECT_TRUE(doc->isQuiescent());
    EXPECT_NE(zcDocManager->unlockDocument(doc), Zcad::eOk) << "an unlock without a lock";
}

TEST_F(Documents, AReactorCanVetoALock) {
    ZcApDocument* doc = nullptr;
    zcDocManager->newDocument(doc);
    // Drops the events of creating the document, so that the exact comparison below sees only
    // those of the lock.
    recorder.events.clear();
    recorder.vetoNext = true;
    EXPECT_NE(zcDocManager->lockDocument(doc, ZcAp::kWrite, L"BPCLOSE"), Zcad::eOk);
    EXPECT_EQ(recorder.events,
              (std::vector<std::wstring>{L"willLock 4 BPCLOSE", L"vetoed BPCLOSE"}));
    EXPECT_TRUE(doc->isQuiescent());
}

TEST_F(Documents, StringsSentForExecutionAreRecorded) {
    ZcApDocument* doc = nullptr;
    zcDocManager->newDocument(doc);
    ASSERT_EQ(zcDocManager->sendStringToExecute(doc, L"_UNDO _C _N _UNDO _A ", true, false, false),
              Zcad::eOk);
    ASSERT_EQ(zcDocManager->sentStrings().size(), 1u);
    // The text is kept exactly as sent, with its trailing space.
    EXPECT_EQ(zcDocManager->sentStrings()[0].text, L"_UNDO _C _N _UNDO _A ");
    EXPECT_FALSE(zcDocManager->sentStrings()[0].echoString);
    // Taking the strings hands them over and empties the record, while sentStrings only looks.
    EXPECT_EQ(zcDocManager->takeSentStrings().size(), 1u);
    EXPECT_TRUE(zcDocManager->sentStrings().empty());
}

// A module answering a drawing's message works on that drawing, even when
// the working database was set apart from the current document.
TEST_F(Documents, ADrawingsMessageGoesOutWithItsDatabaseWorking) {
    ZcApDocument* doc = nullptr;
    ASSERT_EQ(zcDocManager->newDocument(doc), Zcad::eOk);
    ZcDbDatabase side(true);
    // Each entry pairs a message with whether, at that moment, the working database was that of
    // the document the message is about.
    std::vector<std::pair<int, bool>> seen;
    zcDocManager->setMessageObserver([&](int msg, ZcApDocument* about, bool) {
        seen.emplace_back(msg,
                          zcdbHostApplicationServices()->workingDatabase() == about->database());
    });
    // An unrelated database is made the working one before each step, so an entry can be true only
    // if the manager switches databases itself. It is set again further down because creating a
    // document and changing the current one may move it.
    zcdbHostApplicationServices()->setWorkingDatabase(&side);
    ZcApDocument* second = nullptr;
    ASSERT_EQ(zcDocManager->newDocument(second), Zcad::eOk);
    zcDocManager->setCurDocument(doc);
    zcdbHostApplicationServices()->setWorkingDatabase(&side);
    // The document closed here is not the current one, so the current document must stay as it
    // was.
    ASSERT_EQ(zcDocManager->closeDocument(second), Zcad::eOk);
    EXPECT_EQ(zcDocManager->curDocument(), doc);
    // The current document's own message, the working database elsewhere.
    zcdbHostApplicationServices()->setWorkingDatabase(&side);
    ASSERT_EQ(zcDocManager->closeDocument(doc), Zcad::eOk);
    // There is a single load message, for the second document, because the observer was installed
    // after the first was created. The two unloads are those of the second document and then the
    // first.
    EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{ZcRx::kLoadDwgMsg, true},
                                                       {ZcRx::kUnloadDwgMsg, true},
                                                       {ZcRx::kUnloadDwgMsg, true}}));
}

TEST_F(Documents, DrawingMessagesGoOutWithUndoOffAroundLoad) {
    std::vector<std::pair<int, bool>> seen;
    zcDocManager->setMessageObserver(
        [&](int msg, ZcApDocument*, bool undo) { seen.emplace_back(msg, undo); });
    ZcApDocument* doc = nullptr;
    zcDocManager->newDocument(doc);
    EXPECT_TRUE(doc->database()->undoRecording()) << "recording comes back after the load message";
    // The process id in the folder name keeps test runs going on at the same time out of each
    // other's files.
    auto path = std::filesystem::temp_directory_path() /
                ("tq_ap_messages_" + std::to_string(::getpid())) / "tq_ap_messages.tqdwg";
    std::filesystem::create_directories(path.parent_path());
    ASSERT_EQ(zcDocManager->saveDocument(doc, path.wstring().c_str()), Zcad::eOk)
        << zcDocManager->lastError();
    EXPECT_EQ(std::wstring(doc->docTitle()), L"tq_ap_messages.tqdwg");
    zcDocManager->closeDocument(doc);
    ZcApDocument* reopened = nullptr;
    ASSERT_EQ(zcDocManager->openDocument(path.wstring().c_str(), reopened), Zcad::eOk)
        << zcDocManager->lastError();
    // Removed before the comparison, so the folder goes whether or not the check succeeds.
    std::filesystem::remove_all(path.parent_path());
    // In order: creating the document sends 3 with undo off, saving sends 9, closing sends 4, and
    // reopening sends 3 with undo off again.
    EXPECT_EQ(seen,
              (std::vector<std::pair<int, bool>>{{3, false}, {9, true}, {4, true}, {3, false}}));
}

TEST_F(Documents, AFileThatCannotBeReadOpensNothing) {
    ZcApDocument* doc = nullptr;
    EXPECT_NE(zcDocManager->openDocument(L"/nonexistent/folder/none.tqdwg", doc), Zcad::eOk);
    // The caller's pointer stays null after a failed open, and no half-made document is left in
    // the count.
    EXPECT_EQ(doc, nullptr);
    EXPECT_EQ(zcDocManager->documentCount(), 0);
    EXPECT_FALSE(zcDocManager->lastError().empty());
}

class EditorRecorder : public ZcEditorReactor {
public:
    std::vector<std::wstring> events;
    void commandWillStart(const ZCHAR* c) override {
        events.push_back(std::wstring(L"start ") + c);
    }
    void commandEnded(const ZCHAR* c) override { events.push_back(std::wstring(L"end ") + c); }
    void sysVarChanged(const ZCHAR* v, bool) override {
        events.push_back(std::wstring(L"var ") + v);
    }
};

TEST(Editor, ReactorsAttachToTheRegisteredEditor) {
    ZcEditor* ed = ZcEditor::cast(zcrxSysRegistry()->at(L"ZcEditor"));
    ASSERT_NE(ed, nullptr);
    EditorRecorder r;
    ed->addReactor(&r);
    // Adding the same reactor twice is deliberate: each event must still arrive once, and the
    // single removal below must detach it fully, so ARC is not recorded.
    ed->addReactor(&r);
    ed->notifyCommandWillStart(L"LINE");
    ed->notifySysVarChanged(L"CLAYER", true);
    ed->notifyCommandEnded(L"LINE");
    ed->removeReactor(&r);
    ed->notifyCommandWillStart(L"ARC");
    EXPECT_EQ(r.events, (std::vector<std::wstring>{L"start LINE", L"var CLAYER", L"end LINE"}));
}

}  // namespace
