// The mathematics module as the host loads it: its entry point's answers, its
// load routine and its string resources.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "afx/afx.h"
#include "tqmathematics/tqmathematicsentry.h"
#include "tqmathematics/tqmathematicsresources.h"
#include "zrx/rx.h"

// Loads the module through the host's dynamic linker, sends it messages both directly and through
// the linker, and checks the lock and MDI state the linker holds for it. The fixture loads the
// module before its tests and unloads it afterwards, while the library tests call the load routine
// by hand with attach and detach. Both library tests depend on process-wide state, the extension
// record and the resource chain, so the one that detaches the module has to attach it again before
// it ends.
extern "C" ZcRx::AppRetCode zcrxEntryPoint(ZcRx::AppMsgCode msg, void* appId);
extern "C" int zcrxGetApiVersion();

namespace {

constexpr const wchar_t* kModule = L"TqMathematics23.zrx";

struct MathematicsModule : ::testing::Test {
    void SetUp() override {
        // A fatal failure here makes the framework skip the test body but still run TearDown, so
        // no test goes on with a module that did not load.
        ASSERT_TRUE(zcrxLoadModule(kModule, false)) << zcrxDynamicLinker()->lastError();
        appId = zcrxDynamicLinker()->appIdOf(kModule);
        ASSERT_NE(appId, nullptr);
    }
    void TearDown() override { zcrxDynamicLinker()->unloadAll(); }
    void* appId = nullptr;
};

// Counts by module handle instead of taking the chain's length, so entries that belong to other
// modules do not disturb the expected 0 or 1.
int chainEntriesOfModule() {
    const auto chain = afx::resourceChain();
    return static_cast<int>(std::count_if(chain.begin(), chain.end(), [](const auto& e) {
        return e.hModule == tqmath::moduleHandle();
    }));
}

TEST_F(MathematicsModule, InitialisationUnlocksAndDeclaresSeveralDrawings) {
    ZcRxDynamicLinker* linker = zcrxDynamicLinker();
    EXPECT_FALSE(linker->isApplicationLocked(kModule));
    EXPECT_TRUE(linker->isAppMDIAware(kModule));
    EXPECT_EQ(zcrxGetApiVersion(), ZCRX_API_VERSION);
    // So the host may unload it again.
    EXPECT_TRUE(zcrxUnloadModule(kModule));
    EXPECT_FALSE(zcrxAppIsLoaded(kModule));
}

TEST_F(MathematicsModule, EveryOtherMessageChangesNothingAndAnswersOk) {
    ZcRxDynamicLinker* linker = zcrxDynamicLinker();
    // Puts the linker into the opposite of the state that initialisation leaves. A message that
    // wrongly ran the initialisation again would then show up as an unlocked or MDI-aware module.
    ASSERT_TRUE(linker->lockApplication(appId));
    ASSERT_TRUE(linker->registerAppNotMDIAware(appId));
    for (int msg = ZcRx::kNullMsg; msg <= ZcRx::kSuspendMsg; ++msg) {
        // The initialise message is left out because it resets both settings, which would spoil
        // the checks for the messages after it. It is sent on its own at the end.
        if (msg == ZcRx::kInitAppMsg) continue;
        SCOPED_TRACE(msg);
        EXPECT_EQ(zcrxEntryPoint(static_cast<ZcRx::AppMsgCode>(msg), appId), ZcRx::kRetOK);
        EXPECT_TRUE(linker->isApplicationLocked(kModule));
        EXPECT_FALSE(linker->isAppMDIAware(kModule));
    }
    // Messages the host sends to every module reach it and are answered 0.
    for (ZcRx::AppMsgCode msg : {ZcRx::kLoadDwgMsg, ZcRx::kUnloadDwgMsg, ZcRx::kSaveMsg}) {
        for (ZcRx::AppRetCode rc : linker->sendMessageToAll(msg, nullptr))
            EXPECT_EQ(rc, ZcRx::kRetOK);
    }
    EXPECT_TRUE(linker->isApplicationLocked(kModule));
    // The initialise message undoes both again.
    EXPECT_EQ(zcrxEntryPoint(ZcRx::kInitAppMsg, appId), ZcRx::kRetOK);
    EXPECT_FALSE(linker->isApplicationLocked(kModule));
    EXPECT_TRUE(linker->isAppMDIAware(kModule));
}

TEST(MathematicsModuleLibrary, LoadSetsUpTheExtensionRecordOnce) {
    // These checks come before the test's own first attach, so the record must already have been
    // set up by an earlier one.
    EXPECT_NE(tqmath::extensionInitialised(), 0);
    EXPECT_TRUE(tqmath::extensionModule().bInitialized);
    EXPECT_EQ(tqmath::moduleInstance(), tqmath::moduleHandle());
    EXPECT_EQ(chainEntriesOfModule(), 1);
    // A second attach after the record is set up makes no second chain entry.
    EXPECT_TRUE(tqmath::moduleLoadRoutine(tqmath::moduleHandle(), tqmath::kProcessAttach));
    EXPECT_EQ(chainEntriesOfModule(), 1);
    // Threads change nothing.
    EXPECT_TRUE(tqmath::moduleLoadRoutine(tqmath::moduleHandle(), tqmath::kThreadAttach));
    EXPECT_TRUE(tqmath::moduleLoadRoutine(tqmath::moduleHandle(), tqmath::kThreadDetach));
    EXPECT_EQ(chainEntriesOfModule(), 1);
    // Detach releases the record's chain entry and clears the flag; detaching
    // again does nothing.
    EXPECT_TRUE(tqmath::moduleLoadRoutine(tqmath::moduleHandle(), tqmath::kProcessDetach));
    EXPECT_EQ(tqmath::extensionInitialised(), 0);
    EXPECT_EQ(chainEntriesOfModule(), 0);
    EXPECT_TRUE(tqmath::moduleLoadRoutine(tqmath::moduleHandle(), tqmath::kProcessDetach));
    EXPECT_EQ(chainEntriesOfModule(), 0);
    // Attached again, as the process had it.
    EXPECT_TRUE(tqmath::moduleLoadRoutine(tqmath::moduleHandle(), tqmath::kProcessAttach));
    // The string test looks its texts up through the module chain as well, so the entry has to be
    // back when this test ends.
    EXPECT_EQ(chainEntriesOfModule(), 1);
}

TEST(MathematicsModuleLibrary, StringResourcesHoldTheModuleNameAndSurfaceTexts) {
    struct Entry {
        UINT id;
        const wchar_t* text;
    };
    const Entry entries[] = {
        {100, L"TqMathematics"},
        {1016, L"Точек"},
        {1017, L"Граней"},
        {1018, L"Горизонталей"},
        {1019, L"Структурных линий"},
        {1020, L"Границ"},
        {1021, L"Опорных точек"},
        {1022, L"Красных горизонталей"},
        {1023, L"Ошибка сохранения в файле %s поверхности."},
        {1024, L"Ошибка загрузки в файле %s поверхности."},
        {1025, L"Неизвестная ошибка сохранения."},
        {1026, L"Некорректный формат файла %s поверхности."},
        {1027, L"Некорректная версия файла %s поверхности."},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.id);
        CString own;
        ASSERT_TRUE(AfxLoadStringFrom(tqmath::moduleInstance(), e.id, own));
        EXPECT_EQ(own.str(), e.text);
        // Also through the module chain, with the module's handle current or not.
        CString chained;
        ASSERT_TRUE(AfxLoadString(e.id, chained));
        EXPECT_EQ(chained.str(), e.text);
        // Declared after the plain lookup and destroyed at the end of the pass, so the next id is
        // again looked up first without this scope.
        CAfxResourceScope scope(tqmath::moduleInstance());
        CString scoped;
        ASSERT_TRUE(AfxLoadString(e.id, scoped));
        EXPECT_EQ(scoped.str(), e.text);
    }
    CString missing;
    // 1028 is the first id past the table's last one, 1027, so the lookup has to report failure.
    EXPECT_FALSE(AfxLoadStringFrom(tqmath::moduleInstance(), 1028, missing));
    EXPECT_EQ(tqmath::res::kSurfacePartFirst + 1, tqmath::res::kSurfaceFaces);
}

}  // namespace
