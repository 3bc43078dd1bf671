/*
 * Drives TqBsApp in two ways: as a real module loaded through the dynamic linker, and as a
 * ProbeApp whose zcrxEntryPoint is called directly with message codes. Handlers append to a list,
 * either the shared events() that test modules write to or the probe's own calls, and tests
 * compare whole lists, so a wrong order or an extra call fails as well as a missing one. The
 * linker, the module map and the module list outlive a single test, so tests prepare or unload
 * what they use. Later tests cover command groups, the operation flag, module names and the
 * registry record.
 */
#include "tqbase/tqbsapp.h"

#include <algorithm>
#include <filesystem>
#include <unistd.h>

#include "tqbase/tqbscmd.h"
#include "tqbase/tqbsfunctions.h"
#include "tqbasetesting.h"
#include "wincore/registry.h"

namespace {

namespace fs = std::filesystem;
using tqbasetest::events;
using Events = std::vector<std::wstring>;

bool isLoaded(const wchar_t* file) {
    return zcrxAppIsLoaded(file);
}

TEST(TqBsAppModule, LoadsThroughTheLinkerWithItsDependencyFirstAndRegistersInOrder) {
    // The list is shared by the whole test program, so entries from earlier tests must go before
    // the exact comparison below.
    events().clear();
    ASSERT_TRUE(zcrxLoadModule(L"TqTestBsApp.zrx", false)) << zcrxDynamicLinker()->lastError();
    // The dependency is loaded (and initialised) before the module's own handler runs.
    EXPECT_EQ(events(), (Events{L"TqTestBase:1", L"TqTestBsApp:init"}));
    EXPECT_EQ(zcrxDynamicLinker()->loadedModules(),
              (Events{L"TqTestBase.zrx", L"TqTestBsApp.zrx"}));
    // One load as by a command, one of the module's own, balanced at unload.
    EXPECT_EQ(zcrxDynamicLinker()->referenceCount(L"TqTestBase.zrx"), 2);
    EXPECT_FALSE(zcrxDynamicLinker()->isApplicationLocked(L"TqTestBsApp.zrx"));
    EXPECT_TRUE(zcrxDynamicLinker()->isAppMDIAware(L"TqTestBsApp.zrx"));
    ZcRxClass* thing = zcrxFindZcRxClass(L"TqTestBsThing");
    ASSERT_NE(thing, nullptr);
    // The module's class derives from one that the dependency registers, which is why the
    // dependency has to be loaded first.
    EXPECT_TRUE(thing->isDerivedFrom(zcrxFindZcRxClass(L"TqTestBaseThing")));
    EXPECT_NE(zcrxServiceDictionary()->at(L"TqTestBsAppService"), nullptr);
    const ZcEdCommand* cmd = zcedRegCmds->lookupCmd(L"TQBSPING");
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->groupName, L"TQTESTBSAPP");
    EXPECT_EQ(cmd->flags, ZcEdCommandFlags::kUsePickSet);
    // Runs the registered function directly, without sending a command to a drawing.
    cmd->run();
    EXPECT_EQ(events().back(), L"TqTestBsApp:ping");
    // The module entered its own file name, without the release suffix it declines.
    CString file;
    ASSERT_TRUE(TqBsApp::g_mapModules.Lookup(L"TqTestBsApp", file));
    EXPECT_EQ(file, CString(L"TqTestBsApp.zrx"));

    events().clear();
    ASSERT_TRUE(zcrxUnloadModule(L"TqTestBsApp.zrx"));
    EXPECT_EQ(events(), (Events{L"TqTestBsApp:unload"}));
    // Unloading must take back everything looked up above: the command, the class and the service.
    EXPECT_EQ(zcedRegCmds->lookupCmd(L"TQBSPING"), nullptr);
    EXPECT_EQ(zcrxFindZcRxClass(L"TqTestBsThing"), nullptr);
    EXPECT_EQ(zcrxServiceDictionary()->at(L"TqTestBsAppService"), nullptr);
    // The module's own request is released; the load as by a command is the host's to count.
    EXPECT_TRUE(isLoaded(L"TqTestBase.zrx"));
    EXPECT_EQ(zcrxDynamicLinker()->referenceCount(L"TqTestBase.zrx"), 1);
    // Drops the one remaining reference, so the dependency does not stay loaded for the tests that
    // follow.
    zcrxDynamicLinker()->unloadAll();
}

// An application object of the test itself, driven through its dispatcher.
class ProbeApp : public TqBsApp {
public:
    Events calls;
    std::vector<const wchar_t*> dependencies;
    ZcRx::AppRetCode initResult = ZcRx::kRetOK;
    ZcRx::AppRetCode unloadResult = ZcRx::kRetOK;
    ZcRx::AppRetCode loadDwgResult = ZcRx::kRetOK;
    // Starts as true, so the test that expects false also fails if the handler never runs.
    bool recordingDuringLoad = true;

    ZcRx::AppRetCode OnkInitAppMsg() override { return note(L"init", initResult); }
    ZcRx::AppRetCode OnkUnloadAppMsg() override { return note(L"unload", unloadResult); }
    ZcRx::AppRetCode OnkNullMsg() override { return note(L"0"); }
    // Samples undo recording while the handler runs, since the dispatcher has put it back by the
    // time the test can look.
    ZcRx::AppRetCode OnkLoadDwgMsg() override {
        ZcApDocument* doc = zcDocManager->curDocument();
        recordingDuringLoad = doc && doc->database()->undoRecording();
        return note(L"3", loadDwgResult);
    }
    ZcRx::AppRetCode OnkUnloadDwgMsg() override { return note(L"4"); }
    ZcRx::AppRetCode OnkInvkSubrMsg() override { return note(L"5"); }
    ZcRx::AppRetCode OnkCfgMsg() override { return note(L"6"); }
    ZcRx::AppRetCode OnkEndMsg() override { return note(L"7"); }
    ZcRx::AppRetCode OnkQuitMsg() override { return note(L"8"); }
    ZcRx::AppRetCode OnkSaveMsg() override { return note(L"9"); }
    ZcRx::AppRetCode OnkDependencyMsg() override { return note(L"10"); }
    ZcRx::AppRetCode OnkNoDependencyMsg() override { return note(L"11"); }
    ZcRx::AppRetCode OnkOleUnloadAppMsg() override { return note(L"12"); }
    ZcRx::AppRetCode OnkPreQuitMsg() override { return note(L"13"); }
    ZcRx::AppRetCode OnkInitDialogMsg(CZdUiTabExtensionManager* m) override {
        dialogManager = m;
        return note(L"14");
    }
    ZcRx::AppRetCode OnkEndDialogMsg() override { return note(L"15"); }
    ZcRx::AppRetCode OnkSuspendMsg() override { return note(L"16"); }
    const ZCHAR* GetModuleName() override { return L"TqProbe"; }
    // The returned pointer must outlive the call, hence the static array. All probes share it, so
    // it is refilled from this probe's list on each call and is valid only until another probe
    // asks.
    CStringArray* GetModuleDependencies() override {
        static CStringArray names;
        names.RemoveAll();
        for (const wchar_t* n : dependencies) names.Add(n);
        return &names;
    }
    void RegisterDatabaseObjects() override { calls.push_back(L"registerDatabase"); }
    void UnregisterDatabaseObjects() override { calls.push_back(L"unregisterDatabase"); }
    void RegisterCommandObjects() override { calls.push_back(L"registerCommands"); }
    CZdUiTabExtensionManager* dialogManager = nullptr;

private:
    // The entry is written before the code is returned, so a handler that fails still appears in
    // the list.
    ZcRx::AppRetCode note(const wchar_t* what, ZcRx::AppRetCode rc = ZcRx::kRetOK) {
        calls.push_back(what);
        return rc;
    }
};

// Enters the two test modules in the map, because the dispatcher finds a dependency's file there
// by its name. Entries stay in the map after a test; drawings and loaded modules do not.
struct TqBsAppDispatch : ::testing::Test {
    void SetUp() override {
        events().clear();
        TqBsApp::g_mapModules.SetAt(L"TqTestFailing", L"TqTestFailing.zrx");
        TqBsApp::g_mapModules.SetAt(L"TqTestBase", L"TqTestBase.zrx");
    }
    void TearDown() override {
        zcDocManager->closeAll();
        zcrxDynamicLinker()->unloadAll();
    }
};

TEST_F(TqBsAppDispatch, InitialiseLoadsDependenciesCallsTheHandlerThenRegisters) {
    ProbeApp app;
    app.dependencies = {L"TqTestBase"};
    // Only the address matters: the application must keep the packet pointer as its ID.
    int packet = 0;
    EXPECT_EQ(app.zcrxEntryPoint(ZcRx::kInitAppMsg, &packet), ZcRx::kRetOK);
    EXPECT_EQ(app.GetAppID(), &packet);
    // The handler comes first, then commands, then database classes.
    EXPECT_EQ(app.calls, (Events{L"init", L"registerCommands", L"registerDatabase"}));
    // One reference counts as the host's and one as the probe's own request. Unloading gives back
    // only the second, which leaves 1.
    EXPECT_EQ(zcrxDynamicLinker()->referenceCount(L"TqTestBase.zrx"), 2);
    app.calls.clear();
    EXPECT_EQ(app.zcrxEntryPoint(ZcRx::kUnloadAppMsg, nullptr), ZcRx::kRetOK);
    EXPECT_EQ(app.calls, (Events{L"unload", L"unregisterDatabase"}));
    EXPECT_EQ(zcrxDynamicLinker()->referenceCount(L"TqTestBase.zrx"), 1);
}

TEST_F(TqBsAppDispatch, AnUnloadableDependencyStopsTheWalkButInitialisationGoesOn) {
    ProbeApp app;
    // The failing module comes first on purpose: it receives its initialise message and refuses,
    // and TqTestBase after it is not attempted. The probe's own initialisation still succeeds and
    // registers.
    app.dependencies = {L"TqTestFailing", L"TqTestBase"};
    EXPECT_EQ(app.zcrxEntryPoint(ZcRx::kInitAppMsg, nullptr), ZcRx::kRetOK);
    EXPECT_EQ(events(), (Events{L"TqTestFailing:1"})) << "B is never tried";
    EXPECT_FALSE(zcrxAppIsLoaded(L"TqTestBase.zrx"));
    EXPECT_EQ(app.calls, (Events{L"init", L"registerCommands", L"registerDatabase"}));
}

TEST_F(TqBsAppDispatch, ANameMissingFromTheMapIsEnteredEmptyAndNotLoaded) {
    ProbeApp app;
    app.dependencies = {L"TqNoSuchModule"};
    EXPECT_EQ(app.zcrxEntryPoint(ZcRx::kInitAppMsg, nullptr), ZcRx::kRetOK);
    // Starts with some text, so the emptiness checked below must come from the entry that the
    // failed search made in the map.
    CString file = L"unchanged";
    ASSERT_TRUE(TqBsApp::g_mapModules.Lookup(L"TqNoSuchModule", file));
    EXPECT_TRUE(file.IsEmpty());
    EXPECT_TRUE(zcrxDynamicLinker()->loadedModules().empty());
}

TEST_F(TqBsAppDispatch, NoDependenciesMeansNoLoaderCall) {
    ProbeApp app;
    EXPECT_EQ(app.zcrxEntryPoint(ZcRx::kInitAppMsg, nullptr), ZcRx::kRetOK);
    EXPECT_TRUE(zcrxDynamicLinker()->loadedModules().empty());
    EXPECT_TRUE(events().empty());
}

TEST_F(TqBsAppDispatch, AFailedInitialiseReturnsItsCodeAndRegistersNothing) {
    ProbeApp app;
    app.dependencies = {L"TqTestBase"};
    // Dependencies are loaded before the handler runs, so its failure stops the registration but
    // does not undo the loading.
    app.initResult = ZcRx::kRetError;
    EXPECT_EQ(app.zcrxEntryPoint(ZcRx::kInitAppMsg, nullptr), ZcRx::kRetError);
    EXPECT_EQ(app.calls, (Events{L"init"}));
    // The dependencies stay loaded.
    EXPECT_TRUE(zcrxAppIsLoaded(L"TqTestBase.zrx"));
}

TEST_F(TqBsAppDispatch, AFailedUnloadReturnsItsCodeAndReleasesNothing) {
    ProbeApp app;
    app.dependencies = {L"TqTestBase"};
    ASSERT_EQ(app.zcrxEntryPoint(ZcRx::kInitAppMsg, nullptr), ZcRx::kRetOK);
    app.calls.clear();
    // When the handler refuses, the module stays as it was: no unregistering, and both references
    // to TqTestBase remain.
    app.unloadResult = ZcRx::kRetError;
    EXPECT_EQ(app.zcrxEntryPoint(ZcRx::kUnloadAppMsg, nullptr), ZcRx::kRetError);
    EXPECT_EQ(app.calls, (Events{L"unload"}));
    EXPECT_EQ(zcrxDynamicLinker()->referenceCount(L"TqTestBase.zrx"), 2);
}

TEST_F(TqBsAppDispatch, EachPlainCodeReachesTheHandlerOfItsSlot) {
    // Codes 1, 2, 3 and 14 are left out, because initialise, unload, load drawing and the dialog
    // message do more than call a handler and are tested separately.
    for (int code : {0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16}) {
        ProbeApp app;
        EXPECT_EQ(app.zcrxEntryPoint(static_cast<ZcRx::AppMsgCode>(code), nullptr), ZcRx::kRetOK);
        EXPECT_EQ(app.calls, (Events{std::to_wstring(code)})) << code;
    }
    ProbeApp app;
    // The cast only yields a recognisable address; the probe stores the pointer and does not use
    // what it points to.
    auto* manager = reinterpret_cast<CZdUiTabExtensionManager*>(&app);
    app.zcrxEntryPoint(ZcRx::kInitDialogMsg, manager);
    EXPECT_EQ(app.calls, (Events{L"14"}));
    EXPECT_EQ(app.dialogManager, manager);
}

TEST_F(TqBsAppDispatch, CodesAbove16ReturnZeroAndCallNothing) {
    // 17 is the first code past the last handler, 16. Unknown codes are answered with kRetOK, so
    // the host does not see them as failures.
    for (int code : {17, 18, 100, 1 << 20}) {
        ProbeApp app;
        EXPECT_EQ(app.zcrxEntryPoint(static_cast<ZcRx::AppMsgCode>(code), nullptr), ZcRx::kRetOK);
        EXPECT_TRUE(app.calls.empty()) << code;
    }
}

TEST_F(TqBsAppDispatch, LoadDrawingRunsWithoutUndoRecordingAndRestoresIt) {
    ZcApDocument* doc = nullptr;
    ASSERT_EQ(zcDocManager->newDocument(doc), Zcad::eOk);
    ZcDbDatabase* db = doc->database();
    // Four cases: recording on or off before the message, each with a handler that succeeds or
    // fails. The earlier state must come back in all of them, so a drawing that had recording off
    // must not end with it on.
    for (bool recording : {true, false}) {
        for (ZcRx::AppRetCode result : {ZcRx::kRetOK, ZcRx::kRetError}) {
            // The argument has the opposite sense: to have recording on, false is passed.
            db->disableUndoRecording(!recording);
            ProbeApp app;
            app.loadDwgResult = result;
            EXPECT_EQ(app.zcrxEntryPoint(ZcRx::kLoadDwgMsg, nullptr), result);
            EXPECT_FALSE(app.recordingDuringLoad);
            EXPECT_EQ(db->undoRecording(), recording) << recording << " " << int(result);
        }
    }
}

TEST(TqBsApp, CommandGroupsAreOwnedRegisteredAndReleased) {
    // Counted from this run of the test only (the group class reads it).
    static int registered;
    // Reset here because a static keeps its value when the test is repeated in one process. It has
    // to be static, since a local class cannot use its function's automatic variables.
    registered = 0;
    struct Group : TqBsCmd {
        Group() : TqBsCmd(L"TQPROBEGROUP") {}
        void RegisterCommands() override {
            ++registered;
            // The plus sign turns the lambda into a plain function pointer.
            AddCommand(
                L"TQPROBECMD", L"ТКПРОБА", +[] {});
        }
    };
    ProbeApp app;
    // A null group is ignored and takes no place in the array.
    app.AddCommandClass(nullptr);
    EXPECT_EQ(app.m_arrCommandClasses.GetSize(), 0);
    auto* group = new Group();
    // The application takes the group over: it sets itself as owner and registers the commands at
    // once, and the test never deletes the group.
    app.AddCommandClass(group);
    EXPECT_EQ(registered, 1);
    EXPECT_EQ(group->GetOwnerApp(), &app);
    EXPECT_NE(zcedRegCmds->lookupCmd(L"TQPROBECMD"), nullptr);
    app.UnregisterCommandObjects();
    EXPECT_EQ(app.m_arrCommandClasses.GetSize(), 0);
    EXPECT_EQ(zcedRegCmds->lookupCmd(L"TQPROBECMD"), nullptr);
}

TEST(TqBsApp, TheOperationFlagIsAFlagNotACount) {
    ProbeApp app;
    EXPECT_EQ(app.IsOperationRunning(), 0);
    app.StartOperation();
    // Two starts and one finish end at 0, so an inner operation that finishes also clears the flag
    // for the outer one.
    app.StartOperation();
    EXPECT_EQ(app.IsOperationRunning(), 1);
    app.FinishOperation();
    EXPECT_EQ(app.IsOperationRunning(), 0);
}

TEST(TqBsApp, ModuleListKeepsEachObjectOnceAndIsEmptiedByADestructor) {
    // On the heap, so that its destructor can run in the middle of the test.
    auto* first = new ProbeApp();
    ProbeApp second;
    TqBsApp::ModuleAppend(first);
    TqBsApp::ModuleAppend(&second);
    // The repeated append changes neither the count nor the order.
    TqBsApp::ModuleAppend(first);
    ASSERT_EQ(TqBsApp::ModuleCount(), 2);
    EXPECT_EQ(TqBsApp::ModuleAt(0), first);
    EXPECT_EQ(TqBsApp::ModuleAt(1), &second);
    // Destroying one object empties the whole list: second is still alive but is no longer in it.
    delete first;
    EXPECT_EQ(TqBsApp::ModuleCount(), 0);
}

TEST(TqBsApp, ModuleNamesFollowTheReleaseRule) {
    // Keeps the default suffix rule, so TqStyles becomes TqStyles23.zrx, whereas TqTestBsApp in
    // the first test opts out and stays without the number.
    struct Styles : ProbeApp {
        const ZCHAR* GetModuleName() override { return L"TqStyles"; }
    } styles;
    styles.RegisterModuleName();
    CString file;
    ASSERT_TRUE(TqBsApp::g_mapModules.Lookup(L"TqStyles", file));
    EXPECT_EQ(file, CString(L"TqStyles23.zrx"));
    // The base module, attached with the test program, entered itself and the
    // mathematics module.
    for (auto [name, expected] : {std::pair{L"TqBase", L"TqBase23.zrx"},
                                  std::pair{L"TqMathematics", L"TqMathematics23.zrx"},
                                  std::pair{L"TqMathematicsEx", L"TqMathematicsEx23.zrx"}}) {
        ASSERT_TRUE(TqBsApp::g_mapModules.Lookup(name, file)) << CString(name).ToUtf8();
        EXPECT_EQ(file, CString(expected));
    }
}

TEST(TqBsApp, TheModuleFolderAndNameComeFromItsInstance) {
    ProbeApp app;
    // Borrows the base module's instance, so the folder and file name describe TqBase23 and not
    // the probe's own name, TqProbe.
    app.m_hInstance = tqbsGetInstance();
    CString folder = app.GetPathFolder();
    EXPECT_EQ(app.GetDBXModuleName(), CString(L"TqBase23"));
    ASSERT_FALSE(folder.IsEmpty());
    // The folder ends with a separator of either kind, so a file name can be appended directly, as
    // the registry test below does.
    EXPECT_TRUE(folder.Right(1) == CString(L"/") || folder.Right(1) == CString(L"\\"));
    EXPECT_EQ(folder.Find(L"TqBase23"), -1);
}

TEST(TqBsApp, TheObjectEnablerRecordNamesTheModulesDbx) {
    // The process number keeps test programs that run at the same time apart; anything left under
    // the same name is removed first.
    fs::path root = fs::temp_directory_path() / ("tqbase-dbx-" + std::to_string(::getpid()));
    fs::remove_all(root);
    // Points the registry at this folder, so the record is written and read there and can be
    // deleted with it.
    wc::Registry::setRoot(root.wstring());
    ProbeApp app;
    app.m_hInstance = tqbsGetInstance();
    app.UpdateRegistryDBX();
    HKEY key = nullptr;
    // The key is named after the module file of the instance, TqBase23, although the probe calls
    // itself TqProbe.
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\dozuv\\Applications\\TqBase23", 0,
                            KEY_READ, &key),
              ERROR_SUCCESS);
    EXPECT_EQ(wc::Registry::readText(key, L"LOADER"),
              (app.GetPathFolder() + L"TqBase23.dbx").str());
    EXPECT_EQ(wc::Registry::readText(key, L"DESCRIPTION"), L"TqBase23");
    EXPECT_EQ(wc::Registry::readDword(key, L"LOADCTRLS"), 9u);
    // The key is closed before the folder that holds the registry is removed.
    RegCloseKey(key);
    fs::remove_all(root);
}

}  // namespace
