/*
 * Checks the module's application object, how the host loads and unloads the module, and how the
 * shared random engine is seeded from the clock. The application tests use the object directly,
 * without loading anything, while the loading tests go through the dynamic linker. Linker and
 * clock are state shared by the whole process, so each fixture puts its own back after every test.
 */
#include "tqutilities/tqututilitiesapp.h"

#include <gtest/gtest.h>
#include <chrono>

#include "tqutilities/tqutoutputscale.h"
#include "wincore/clock.h"
#include "zrx/ap.h"
#include "zrx/rx.h"

namespace {

// The module loaded through the host's linker, and unloaded again after.
struct LoadedUtilities : ::testing::Test {
    // A fatal failure here keeps the test body from running, and the linker's last error says why.
    void SetUp() override {
        ASSERT_TRUE(zcrxLoadModule(L"TqUtilities23.zrx", false))
            << zcrxDynamicLinker()->lastError();
    }
    // Unloads everything, including the modules that were brought in as dependencies.
    void TearDown() override { zcrxDynamicLinker()->unloadAll(); }
};

TEST(UtilitiesApp, TheFirstSelectionOffersTheByLayerMode) {
    EXPECT_EQ(g_nSelectMode, 1);
}

TEST(UtilitiesApp, TheApplicationExistsFromAttachWithItsNameAndNeutralState) {
    TqUtUtilitiesApp* app = tqutApplication();
    ASSERT_NE(app, nullptr);
    EXPECT_STREQ(app->GetModuleName(), L"TqUtilities");
    EXPECT_TRUE(app->IsModuleARX());
    EXPECT_NE(app->m_hInstance, nullptr);
    // The file name the framework loads the module by.
    CString file;
    ASSERT_TRUE(TqBsApp::g_mapModules.Lookup(L"TqUtilities", file));
    EXPECT_EQ(file, CString(L"TqUtilities23.zrx"));
}

TEST(UtilitiesApp, TheDependencyListIsOneArrayWithOneEntryOnEveryCall) {
    TqUtUtilitiesApp* app = tqutApplication();
    CStringArray* first = app->GetModuleDependencies();
    // Spoils the returned array on purpose: the next call must hand out the same array, reset to
    // its single entry.
    first->Add(L"Stray");
    CStringArray* second = app->GetModuleDependencies();
    EXPECT_EQ(first, second);
    ASSERT_EQ(second->GetSize(), 1);
    EXPECT_EQ(second->GetAt(0), CString(L"TqBase"));
}

TEST_F(LoadedUtilities, LoadingBringsTheBaseModuleFirst) {
    const std::vector<std::wstring> modules = zcrxDynamicLinker()->loadedModules();
    auto at = [&](const wchar_t* name) {
        // A missing module gets the index one past the end, so the order checks below also fail if
        // a dependency was not loaded.
        return std::find(modules.begin(), modules.end(), name) - modules.begin();
    };
    ASSERT_LT(at(L"TqUtilities23.zrx"), static_cast<long>(modules.size()));
    EXPECT_LT(at(L"TqBase23.zrx"), at(L"TqUtilities23.zrx"));
    EXPECT_LT(at(L"TqMathematics23.zrx"), at(L"TqBase23.zrx"));
}

TEST_F(LoadedUtilities, RegistersNoClassesAndNoService) {
    const std::size_t classes = zcrxClassNames().size();
    const std::size_t services = zcrxServiceDictionary()->numEntries();
    // Anything left registered by the unload and added again by the reload would raise the counts.
    ASSERT_TRUE(zcrxUnloadModule(L"TqUtilities23.zrx"));
    ASSERT_TRUE(zcrxLoadModule(L"TqUtilities23.zrx", false));
    EXPECT_EQ(zcrxClassNames().size(), classes);
    EXPECT_EQ(zcrxServiceDictionary()->numEntries(), services);
}

struct FixedClock : ::testing::Test {
    void TearDown() override { wc::Clock::useSystemTime(); }
};

TEST_F(FixedClock, TheRandomEngineIsSeededWithTheClocksSeconds) {
    struct Case {
        std::int64_t seconds;
        std::uint32_t seed;  // what a 32-bit seed keeps of them
    };
    const Case cases[] = {
        {1'800'000'000, 1'800'000'000u},
        // Beyond 2106 the seconds no longer fit: the low 32 bits stay.
        {(std::int64_t{1} << 32) + 12345, 12345u},
    };
    for (const Case& c : cases) {
        // The 999 milliseconds must be cut off. Rounding up would give the next second and so
        // another seed.
        wc::Clock::setNow(wc::Clock::time_point(std::chrono::seconds(c.seconds)) +
                          std::chrono::milliseconds(999));
        tqutSeedRandomEngine();
        // Three draws are compared with a fresh engine given the expected seed. For the second
        // case, 2^32 + 12345 keeps only 12345.
        std::mt19937 expected(c.seed);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(tqutRandomEngine()(), expected()) << c.seconds;
    }
}

TEST_F(FixedClock, TheSameSecondGivesTheSameSequence) {
    wc::Clock::setNow(wc::Clock::time_point(std::chrono::seconds(1'000'000)));
    tqutSeedRandomEngine();
    const std::uint32_t a = tqutRandomEngine()();
    // 400 milliseconds later it is still the same second, so reseeding starts the same sequence.
    // The further second below changes the seed.
    wc::Clock::advance(std::chrono::milliseconds(400));
    tqutSeedRandomEngine();
    EXPECT_EQ(tqutRandomEngine()(), a);
    wc::Clock::advance(std::chrono::seconds(1));
    tqutSeedRandomEngine();
    EXPECT_NE(tqutRandomEngine()(), a);
}

}  // namespace
