/*
 * Checks what loading the base module does to a drawing: it gains a "VELMORA" dictionary holding
 * an empty "Command" xrecord, and its undo history does not grow. The fixture tests take the
 * module and its drawing from LoadedBase, and marksOf reads the two ids before and after a
 * repeated load message, so an entry that was kept can be told from one made anew. Another test
 * follows the command watcher and COM across an unload. The last two use the application and
 * command group objects directly, without the fixture.
 */
#include "tqbase/tqbsbaseapp.h"

#include "com/comruntime.h"
#include "tqbase/tqbscmd.h"
#include "tqbasetesting.h"

namespace {

using tqbasetest::LoadedBase;

// The drawing's "VELMORA" entries: whether the dictionary and the xrecord
// are there, and their ids.
struct Marks {
    ZcDbObjectId velmora, command;
};

// An id stays null when its entry is missing, and the record is not looked up without its
// dictionary. Both objects are closed again on return, so a caller can open them for write.
Marks marksOf(ZcDbDatabase* db) {
    Marks m;
    ZcDbObjectPointer<ZcDbDictionary> named(db->namedObjectsDictionaryId(), ZcDb::kForRead);
    if (named.object()->getAt(L"VELMORA", m.velmora) != Zcad::eOk) return m;
    ZcDbObjectPointer<ZcDbDictionary> velmora(m.velmora, ZcDb::kForRead);
    if (velmora.openStatus() == Zcad::eOk) velmora.object()->getAt(L"Command", m.command);
    return m;
}

struct BaseApp : LoadedBase {
    // The host's load-drawing message for the current drawing.
    void loadMessage() { zcrxDynamicLinker()->sendMessageToAll(ZcRx::kLoadDwgMsg, nullptr); }
};

TEST_F(BaseApp, ANewDrawingGetsTheDictionaryAndAnEmptyRecordOutsideItsHistory) {
    Marks m = marksOf(db());
    ASSERT_FALSE(m.velmora.isNull());
    ASSERT_FALSE(m.command.isNull());
    ZcDbObjectPointer<ZcDbXrecord> record(m.command, ZcDb::kForRead);
    ASSERT_EQ(record.openStatus(), Zcad::eOk);
    EXPECT_EQ(record.object()->rbChain(), nullptr);
    EXPECT_EQ(db()->numUndoGroups(), 0u);
    // Zero groups would prove little if recording were off, so that is checked too.
    EXPECT_TRUE(db()->undoRecording());
}

TEST_F(BaseApp, LoadingAgainChangesNothing) {
    Marks before = marksOf(db());
    db()->startUndoGroup(L"TQMARK");
    db()->endUndoGroup();
    // Counted after the marker group, so only the load message can make a difference.
    const std::size_t groups = db()->numUndoGroups();
    loadMessage();
    Marks after = marksOf(db());
    EXPECT_EQ(after.velmora, before.velmora);
    EXPECT_EQ(after.command, before.command);
    EXPECT_EQ(db()->numUndoGroups(), groups);
}

TEST_F(BaseApp, ADictionaryWithoutTheRecordGetsOnlyTheRecord) {
    Marks before = marksOf(db());
    {
        // The inner block closes the dictionary before the load message needs it.
        ZcDbObjectPointer<ZcDbDictionary> velmora(before.velmora, ZcDb::kForWrite);
        ASSERT_EQ(velmora.object()->remove(L"Command"), Zcad::eOk);
    }
    const std::size_t groups = db()->numUndoGroups();
    loadMessage();
    Marks after = marksOf(db());
    EXPECT_EQ(after.velmora, before.velmora);
    ASSERT_FALSE(after.command.isNull());
    // A different id shows a record made anew, not the removed one brought back.
    EXPECT_NE(after.command, before.command);
    EXPECT_EQ(db()->numUndoGroups(), groups);
    // Undoing what the history holds (the removal) leaves the added record.
    while (db()->undoLastGroup() == Zcad::eOk) {
    }
    EXPECT_FALSE(marksOf(db()).command.isNull());
}

TEST_F(BaseApp, TheWatcherAndComLiveFromInitialiseToUnload) {
    // S_FALSE means COM was already running on this thread. The call still adds a reference, so it
    // is paired with CoUninitialize; otherwise the check after the unload could not get S_OK.
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE) << "the module started COM for the thread";
    CoUninitialize();
    zcedEditor()->notifyCommandWillStart(L"LINE");
    int count = 0;
    EXPECT_TRUE(TqBsCommandWatcherReactor::m_mapLockedDocuments.Lookup(doc, count));
    zcedEditor()->notifyCommandEnded(L"LINE");
    ASSERT_TRUE(zcrxUnloadModule(L"TqBase23.zrx"));
    zcedEditor()->notifyCommandWillStart(L"LINE");
    EXPECT_FALSE(TqBsCommandWatcherReactor::m_mapLockedDocuments.Lookup(doc, count));
    zcedEditor()->notifyCommandEnded(L"LINE");
    EXPECT_EQ(CoInitialize(nullptr), S_OK) << "and ended it at unload";
    CoUninitialize();
}

TEST(TqBsBaseApp, NameAndDependency) {
    TqBsBaseApp app;
    EXPECT_STREQ(app.GetModuleName(), L"TqBase");
    CStringArray* deps = app.GetModuleDependencies();
    ASSERT_EQ(deps->GetSize(), 1);
    EXPECT_EQ(deps->GetAt(0), CString(L"TqMathematics"));
    // Refilled, not appended to, on every call.
    EXPECT_EQ(app.GetModuleDependencies()->GetSize(), 1);
    EXPECT_EQ(app.m_pCommandWatcher, nullptr);
}

TEST(TqBsCmd, DefaultsAndAnUnnamedGroupIsLeftAlone) {
    TqBsCmd plain;
    EXPECT_EQ(plain.GetGroupName(), CString(L"TQBASE"));
    EXPECT_EQ(plain.GetCommandFlags(), 2);
    EXPECT_EQ(plain.GetOwnerApp(), nullptr);

    struct Named : TqBsCmd {
        using TqBsCmd::TqBsCmd;
        void RegisterCommands() override {
            AddCommand(
                L"TQCMDA", L"ТКА", +[] {});
        }
    };
    Named group(L"TQCMDGROUP");
    group.RegisterCommands();
    ASSERT_NE(zcedRegCmds->lookupCmd(L"TQCMDA"), nullptr);
    EXPECT_EQ(zcedRegCmds->lookupCmd(L"TQCMDA")->groupName, L"TQCMDGROUP");
    // A second group object shares the registry with the first, and its unregistering must leave
    // TQCMDA in place.
    Named unnamed(L"");
    unnamed.UnregisterCommands();
    EXPECT_NE(zcedRegCmds->lookupCmd(L"TQCMDA"), nullptr);
    group.UnregisterCommands();
    EXPECT_EQ(zcedRegCmds->lookupCmd(L"TQCMDA"), nullptr);
}

}  // namespace
