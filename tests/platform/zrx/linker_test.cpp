#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wincore/modulehandle.h"
#include "zrx/rx.h"

namespace {
std::vector<std::wstring>& events() {
    static std::vector<std::wstring> e;
    return e;
}
}  // namespace

extern "C" void tqTestRecord(const wchar_t* event) {
    events().push_back(event);
}

namespace {

struct Linker : ::testing::Test {
    void SetUp() override {
        events().clear();
        zrx::clearAbortLog();
    }
    void TearDown() override { zcrxDynamicLinker()->unloadAll(); }
};

TEST_F(Linker, DependencyLoadsFirstAndUnloadsLast) {
    ASSERT_TRUE(zcrxLoadModule(L"TqTestUser.zrx", false)) << zcrxDynamicLinker()->lastError();
    EXPECT_EQ(events(), (std::vector<std::wstring>{L"TqTestUser:1", L"TqTestBase:1"}));
    // The base finished initialising first, so it stands first in load order.
    EXPECT_EQ(zcrxDynamicLinker()->loadedModules(),
              (std::vector<std::wstring>{L"TqTestBase.zrx", L"TqTestUser.zrx"}));
    ZcRxClass* user = zcrxFindZcRxClass(L"TqTestUserThing");
    ASSERT_NE(user, nullptr);
    EXPECT_TRUE(user->isDerivedFrom(zcrxFindZcRxClass(L"TqTestBaseThing")));

    events().clear();
    zcrxDynamicLinker()->sendMessageToAll(ZcRx::kLoadDwgMsg, nullptr);
    zcrxDynamicLinker()->sendMessageToAll(ZcRx::kSaveMsg, nullptr);
    EXPECT_EQ(events(), (std::vector<std::wstring>{L"TqTestBase:3", L"TqTestUser:3",
                                                   L"TqTestBase:9", L"TqTestUser:9"}));

    events().clear();
    ASSERT_TRUE(zcrxUnloadModule(L"TqTestUser.zrx"));
    EXPECT_EQ(events(), (std::vector<std::wstring>{L"TqTestUser:2", L"TqTestBase:2"}));
    EXPECT_FALSE(zcrxAppIsLoaded(L"TqTestBase.zrx"));
    EXPECT_EQ(zcrxFindZcRxClass(L"TqTestUserThing"), nullptr);
    EXPECT_EQ(zcrxFindZcRxClass(L"TqTestBaseThing"), nullptr);
}

// A module that another loaded module took at its initialisation is not
// unloaded by anyone else's request, nor loses a reference to it; the
// module that needs it gives its reference back when it unloads.
TEST_F(Linker, AModuleAnotherNeedsRefusesAnOutsideUnloadUntouched) {
    ASSERT_TRUE(zcrxLoadModule(L"TqTestUser.zrx", false)) << zcrxDynamicLinker()->lastError();
    auto* linker = zcrxDynamicLinker();
    EXPECT_EQ(linker->neededBy(L"TqTestBase.zrx"), (std::vector<std::wstring>{L"TqTestUser.zrx"}));
    EXPECT_TRUE(linker->neededBy(L"TqTestUser.zrx").empty());
    events().clear();
    EXPECT_FALSE(zcrxUnloadModule(L"TqTestBase.zrx"));
    EXPECT_EQ(linker->lastError(),
              L"TqTestBase.zrx is needed by TqTestUser.zrx: the module stays loaded while that "
              L"one is (unload it first)");
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(linker->referenceCount(L"TqTestBase.zrx"), 1);
    // Of two loads beside the one the user module holds, one may be taken
    // back; the last would unload what the user module needs.
    ASSERT_TRUE(zcrxLoadModule(L"TqTestBase.zrx", false));
    ASSERT_TRUE(zcrxLoadModule(L"TqTestBase.zrx", false));
    ASSERT_TRUE(zcrxUnloadModule(L"TqTestBase.zrx"));
    EXPECT_FALSE(zcrxUnloadModule(L"TqTestBase.zrx"));
    EXPECT_EQ(linker->referenceCount(L"TqTestBase.zrx"), 2);
    // The user module gives its reference back; the load left is taken back
    // last.
    ASSERT_TRUE(zcrxUnloadModule(L"TqTestUser.zrx"));
    EXPECT_EQ(events(), (std::vector<std::wstring>{L"TqTestUser:2"}));
    EXPECT_TRUE(linker->neededBy(L"TqTestBase.zrx").empty());
    ASSERT_TRUE(zcrxUnloadModule(L"TqTestBase.zrx"));
    EXPECT_EQ(events(), (std::vector<std::wstring>{L"TqTestUser:2", L"TqTestBase:2"}));
    EXPECT_FALSE(zcrxAppIsLoaded(L"TqTestBase.zrx"));
}

// A module whose library a loaded module's library links (the loader mapped
// it with that one, and dlclose would leave it mapped) is needed by that one
// as much as one it loaded: its last load is not taken back, no unload
// message is sent and its classes stay, until the linking module is gone.
TEST_F(Linker, AModuleALoadedModuleLinksAgainstIsNeededByThatOne) {
    ASSERT_TRUE(zcrxLoadModule(L"TqTestBase.zrx", false)) << zcrxDynamicLinker()->lastError();
    ASSERT_TRUE(zcrxLoadModule(L"TqTestLinked.zrx", false)) << zcrxDynamicLinker()->lastError();
    auto* linker = zcrxDynamicLinker();
    events().clear();
    EXPECT_FALSE(zcrxUnloadModule(L"TqTestBase.zrx"));
    EXPECT_EQ(linker->lastError(),
              L"TqTestBase.zrx is needed by TqTestLinked.zrx: the module stays loaded while that "
              L"one is (unload it first)");
    EXPECT_TRUE(events().empty());
    EXPECT_TRUE(zcrxAppIsLoaded(L"TqTestBase.zrx"));
    EXPECT_NE(zcrxFindZcRxClass(L"TqTestBaseThing"), nullptr);
    EXPECT_EQ(linker->referenceCount(L"TqTestBase.zrx"), 1);
    // A load beyond the last may be taken back.
    ASSERT_TRUE(zcrxLoadModule(L"TqTestBase.zrx", false));
    ASSERT_TRUE(zcrxUnloadModule(L"TqTestBase.zrx"));
    EXPECT_FALSE(zcrxUnloadModule(L"TqTestBase.zrx"));
    // The linking module does not need itself; once it is gone, the base unloads.
    ASSERT_TRUE(zcrxUnloadModule(L"TqTestLinked.zrx")) << linker->lastError();
    ASSERT_TRUE(zcrxUnloadModule(L"TqTestBase.zrx")) << linker->lastError();
    EXPECT_EQ(events(), (std::vector<std::wstring>{L"TqTestLinked:2", L"TqTestBase:2"}));
    EXPECT_EQ(zcrxFindZcRxClass(L"TqTestBaseThing"), nullptr);
    // Modules that link no other module are not held by one another.
    ASSERT_TRUE(zcrxLoadModule(L"TqTestBase.zrx", false));
    ASSERT_TRUE(zcrxLoadModule(L"TqTestCycle.zrx", false));
    EXPECT_TRUE(zcrxUnloadModule(L"TqTestBase.zrx")) << linker->lastError();
}

TEST_F(Linker, RepeatedLoadsAreCountedAndUnloadAtZero) {
    ASSERT_TRUE(zcrxLoadModule(L"TqTestBase.zrx", false));
    ASSERT_TRUE(zcrxLoadModule(L"tqtestbase", false));  // case and extension as Windows allows
    EXPECT_EQ(zcrxDynamicLinker()->referenceCount(L"TqTestBase.zrx"), 2);
    EXPECT_EQ(events(), (std::vector<std::wstring>{L"TqTestBase:1"}));
    ASSERT_TRUE(zcrxUnloadModule(L"TqTestBase.zrx"));
    EXPECT_TRUE(zcrxAppIsLoaded(L"TqTestBase.zrx"));
    ASSERT_TRUE(zcrxUnloadModule(L"TqTestBase.zrx"));
    EXPECT_FALSE(zcrxAppIsLoaded(L"TqTestBase.zrx"));
    EXPECT_FALSE(zcrxUnloadModule(L"TqTestBase.zrx"));
}

TEST_F(Linker, LockedApplicationRefusesUnload) {
    ASSERT_TRUE(zcrxLoadModule(L"TqTestBase.zrx", false));
    auto* linker = zcrxDynamicLinker();
    void* id = linker->appIdOf(L"TqTestBase.zrx");
    ASSERT_NE(id, nullptr);
    EXPECT_FALSE(linker->isApplicationLocked(L"TqTestBase.zrx"));  // it unlocked itself at init
    ASSERT_TRUE(linker->lockApplication(id));
    EXPECT_FALSE(zcrxUnloadModule(L"TqTestBase.zrx"));
    EXPECT_TRUE(zcrxAppIsLoaded(L"TqTestBase.zrx"));
    ASSERT_TRUE(linker->unlockApplication(id));
    EXPECT_TRUE(zcrxUnloadModule(L"TqTestBase.zrx"));
    EXPECT_FALSE(linker->unlockApplication(id));  // the id names nothing any more
}

TEST_F(Linker, FailingInitReturnsItsCodeAndRegistersNothing) {
    EXPECT_FALSE(zcrxLoadModule(L"TqTestFailing.zrx", false));
    EXPECT_NE(zcrxDynamicLinker()->lastError().find(L"code 3"), std::wstring::npos);
    EXPECT_EQ(events(), (std::vector<std::wstring>{L"TqTestFailing:1"}));
    EXPECT_EQ(zcrxFindZcRxClass(L"TqTestFailingThing"), nullptr);
    EXPECT_FALSE(zcrxAppIsLoaded(L"TqTestFailing.zrx"));
}

// A module loaded back by one it is loading is no need of that one: when
// that one fails to initialise, nothing is left naming it.
TEST_F(Linker, AModuleLoadedBackWhileItInitialisesIsNotHeldByTheLoader) {
    ASSERT_TRUE(zcrxLoadModule(L"TqTestCycle.zrx", false));
    EXPECT_FALSE(zcrxAppIsLoaded(L"TqTestCycleBack.zrx"));
    // Its own load and the failed module's: two references, none held.
    EXPECT_TRUE(zcrxUnloadModule(L"TqTestCycle.zrx")) << zcrxDynamicLinker()->lastError();
    EXPECT_TRUE(zcrxUnloadModule(L"TqTestCycle.zrx")) << zcrxDynamicLinker()->lastError();
    EXPECT_FALSE(zcrxAppIsLoaded(L"TqTestCycle.zrx"));
}

TEST_F(Linker, RefusesPathLikeUnknownAndWrongVersionModules) {
    const wchar_t* bad[] = {L"../TqTestBase.zrx",
                            L"sub/TqTestBase.zrx",
                            L"sub\\TqTestBase.zrx",
                            L"C:TqTestBase.zrx",
                            L"..",
                            L"",
                            L"TqNoSuchModule.zrx"};
    for (const wchar_t* name : bad) {
        EXPECT_FALSE(zcrxLoadModule(name, false)) << name;
        EXPECT_FALSE(zcrxDynamicLinker()->lastError().empty()) << name;
    }
    EXPECT_FALSE(zcrxLoadModule(L"TqTestOldApi.zrx", false));
    EXPECT_NE(zcrxDynamicLinker()->lastError().find(L"interface version"), std::wstring::npos);
    EXPECT_TRUE(events().empty());
    EXPECT_TRUE(zcrxDynamicLinker()->loadedModules().empty());
}

TEST_F(Linker, BuiltInApplicationsLoadByName) {
    EXPECT_TRUE(zcrxLoadApp(L"AcadBlock")) << zcrxDynamicLinker()->lastError();
    // The block application is its own module file, with its preview function.
    EXPECT_TRUE(zcrxAppIsLoaded(L"acblock.arx"));
    HMODULE module = GetModuleHandleW(L"acblock.arx");
    ASSERT_NE(module, nullptr);
    EXPECT_NE(GetProcAddress(module, "acdbMakeDrawingPreview"), nullptr);
}

}  // namespace
