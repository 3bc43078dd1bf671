#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <sstream>

#include "host/hostsession.h"
#include "zrx/ed.h"
#include "zrx/rx.h"

namespace {

namespace fs = std::filesystem;

struct Host : ::testing::Test {
    fs::path out;
    void SetUp() override {
        out = fs::temp_directory_path() /
              ("dozuv-test-" + std::to_string(::getpid()) + "-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(out);
    }
    void TearDown() override {
        zcrxDynamicLinker()->unloadAll();
        fs::remove_all(out);
    }
    int run(const std::string& script, std::wstring* transcript = nullptr) {
        dozuv::HostSession session(out);
        std::istringstream in(script);
        int rc = session.runScript(in);
        if (transcript) *transcript = session.transcript();
        return rc;
    }
};

TEST_F(Host, LoadsModulesListsThemAndWritesTheTranscript) {
    std::wstring t;
    EXPECT_EQ(run("LOAD TqMathematics23.zrx\nMODULES\nUNLOAD TqMathematics23.zrx\n", &t), 0)
        << dozuv::toUtf8(t);
    EXPECT_NE(t.find(L"  TqMathematics23.zrx\n"), std::wstring::npos);
    EXPECT_TRUE(fs::exists(out / "transcript.txt"));
}

TEST_F(Host, UnknownCommandStopsTheScriptWithAFailure) {
    std::wstring t;
    EXPECT_EQ(run("ECHO first\nFROBNICATE\nECHO never\n", &t), 1);
    EXPECT_NE(t.find(L"Error: unknown command: FROBNICATE"), std::wstring::npos);
    EXPECT_EQ(t.find(L"never"), std::wstring::npos);
}

TEST_F(Host, ModuleThatFailsToLoadIsAClearError) {
    const char* scripts[] = {"LOAD TqNoSuchModule.zrx\n", "LOAD ../TqMathematics23.zrx\n", "LOAD\n",
                             "LOAD TqTestFailing.zrx\n"};
    for (const char* s : scripts) {
        std::wstring t;
        EXPECT_EQ(run(s, &t), 1) << s;
        EXPECT_NE(t.find(L"Error: "), std::wstring::npos) << s;
    }
}

TEST_F(Host, ModuleCommandsRunFromTheCommandStack) {
    static int calls = 0;
    calls = 0;
    ASSERT_EQ(zcedRegCmds->addCommand(
                  L"TQ_TEST_GROUP", L"TQPING", L"ПИНГ", 0, +[] { ++calls; }),
              Zcad::eOk);
    EXPECT_EQ(zcedRegCmds->addCommand(
                  L"TQ_TEST_GROUP", L"TQPING", L"ПИНГ", 0, +[] {}),
              Zcad::eDuplicateKey);
    EXPECT_EQ(run("TQPING\n_tqping\nпинг\n"), 0);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(zcedRegCmds->removeGroup(L"TQ_TEST_GROUP"), Zcad::eOk);
    EXPECT_EQ(run("TQPING\n"), 1);
}

TEST_F(Host, OutputNamesMustStayInTheOutputFolder) {
    dozuv::HostSession session(out);
    fs::path p;
    EXPECT_TRUE(session.outputPath(L"drawing.dwg", p));
    EXPECT_EQ(p, out / "drawing.dwg");
    for (const wchar_t* bad : {L"../x", L"a/b", L"a\\b", L"..", L"", L"C:x"})
        EXPECT_FALSE(session.outputPath(bad, p));
}

TEST(CommandLine, WordsAndQuotedWords) {
    EXPECT_EQ(dozuv::splitCommandLine(L"  SAVE  \"my drawing.dwg\"  x "),
              (std::vector<std::wstring>{L"SAVE", L"my drawing.dwg", L"x"}));
    EXPECT_EQ(dozuv::splitCommandLine(L"ECHO \"\""), (std::vector<std::wstring>{L"ECHO", L""}));
}

TEST(Dozuv, SampleScriptRunsAndExitsZero) {
    const char* data = std::getenv("TQ_TEST_DATA");
    ASSERT_NE(data, nullptr);
    fs::path root = fs::path(data).parent_path().parent_path();
    fs::path out = fs::temp_directory_path() / ("dozuv-sample-test-" + std::to_string(::getpid()));
    fs::remove_all(out);
    fs::path exe = fs::read_symlink("/proc/self/exe").parent_path() / "dozuv";
    std::string cmd = exe.string() + " --out " + out.string() + " " +
                      (root / "host/samples/sample.scr").string() + " > /dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_TRUE(fs::exists(out / "transcript.txt"));
    fs::remove_all(out);
    cmd = exe.string() + " --out " + out.string() + " < /dev/null > /dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    fs::remove_all(out);
}

}  // namespace
