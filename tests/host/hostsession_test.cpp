#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>
#include <fstream>
#include <iterator>
#include <sstream>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"
#include "zrx/ed.h"
#include "zrx/rx.h"

namespace {

namespace fs = std::filesystem;

struct Host : dozuvtest::HostSessionTest {};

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
    EXPECT_NE(t.find(L"The script stopped at line 2\n"), std::wstring::npos);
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

// What the prompting command below got, one entry per prompt that answered.
struct Asked {
    std::vector<int> results;
    double x = 0, y = 0, real = 0;
    std::wstring text;
};
Asked& asked() {
    static Asked a;
    return a;
}

void askThreeThings() {
    Asked& a = asked();
    ads_point p = {0, 0, 0};
    a.results.push_back(zcedGetPoint(nullptr, L"Point: ", p));
    a.x = p[0], a.y = p[1];
    a.results.push_back(zcedGetReal(L"Real: ", &a.real));
    wchar_t buf[64] = {};
    a.results.push_back(zcedGetString(1, L"Text: ", buf));
    a.text = buf;
}

TEST_F(Host, ModuleCommandPromptsAreAnsweredByTheScriptsFollowingLines) {
    asked() = {};
    ASSERT_EQ(zcedRegCmds->addCommand(L"TQ_TEST_GROUP", L"TQASK", L"СПРОСИ", 0, &askThreeThings),
              Zcad::eOk);
    std::wstring t;
    EXPECT_EQ(run("TQASK\n12.5,-3\n2.25\n\"two words\"\nECHO after\n", &t), 0) << dozuv::toUtf8(t);
    EXPECT_EQ(asked().results, (std::vector<int>{RTNORM, RTNORM, RTNORM}));
    EXPECT_DOUBLE_EQ(asked().x, 12.5);
    EXPECT_DOUBLE_EQ(asked().y, -3);
    EXPECT_DOUBLE_EQ(asked().real, 2.25);
    EXPECT_EQ(asked().text, L"two words");
    // The answers were taken by the prompts, not run as commands.
    EXPECT_EQ(t.find(L"Command: 12.5,-3"), std::wstring::npos);
    EXPECT_NE(t.find(L"after\n"), std::wstring::npos);
    EXPECT_EQ(zcedRegCmds->removeGroup(L"TQ_TEST_GROUP"), Zcad::eOk);
}

TEST_F(Host, AModuleCommandThatAsksForMoreThanTheScriptGivesFails) {
    ASSERT_EQ(zcedRegCmds->addCommand(L"TQ_TEST_GROUP", L"TQASK", L"СПРОСИ", 0, &askThreeThings),
              Zcad::eOk);
    for (const char* script : {"TQASK\n1,2\n", "TQASK\n1,2\nnot-a-number\n\"x\"\n"}) {
        asked() = {};
        std::wstring t;
        EXPECT_EQ(run(script, &t), 1) << script;
        EXPECT_NE(t.find(L"Error: command TQASK did not get the input it asked for"),
                  std::wstring::npos)
            << dozuv::toUtf8(t);
        EXPECT_NE(asked().results.back(), RTNORM) << script;
    }
    EXPECT_EQ(zcedRegCmds->removeGroup(L"TQ_TEST_GROUP"), Zcad::eOk);
}

TEST_F(Host, ClassesShowsWhatTheLoadedModuleRegistered) {
    std::wstring t;
    // Twice: a module that stays mapped after UNLOAD keeps its classes, and
    // CLASSES still names them when it is loaded again.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(run("CLASSES\nLOAD TqMathematics23.zrx\nCLASSES\nUNLOAD TqMathematics23.zrx\n"
                      "CLASSES\n",
                      &t),
                  0)
            << dozuv::toUtf8(t);
        std::size_t first = t.find(L"Command: CLASSES");
        std::size_t second = t.find(L"Command: CLASSES", first + 1);
        std::size_t third = t.find(L"Command: CLASSES", second + 1);
        ASSERT_NE(third, std::wstring::npos);
        const std::wstring before = t.substr(first, second - first);
        const std::wstring loaded = t.substr(second, third - second);
        const std::wstring after = t.substr(third);
        EXPECT_EQ(before.find(L"TqGe"), std::wstring::npos);
        EXPECT_NE(loaded.find(L"TqMathematics23.zrx: 13 class(es)\n"), std::wstring::npos)
            << dozuv::toUtf8(loaded);
        // The thirteen record classes, each under its base class.
        for (const wchar_t* line :
             {L"  TqGeArc3d : CObject", L"  TqGeFace : CObject", L"  TqGeLine3d : CObject",
              L"  TqGePoint2d : CObject", L"  TqGePoint3d : CObject", L"  TqGePolyline : CObject",
              L"  TqGePolyline2d : TqGePolyline", L"  TqGePolyline2dWithArc : TqGePolyline2d",
              L"  TqGePolyline3d : TqGePolyline", L"  TqGePolyline3dWithArc : TqGePolyline3d",
              L"  TqGeSurface : CObject", L"  TqGeSurfaceFaces : CObject",
              L"  TqGeSurfacePoints : CObject"})
            EXPECT_NE(loaded.find(line), std::wstring::npos) << dozuv::toUtf8(line);
        EXPECT_EQ(after.find(L"TqMathematics23.zrx"), std::wstring::npos) << "no longer loaded";
    }
}

TEST_F(Host, ModulesWithoutCodeAreNotBuilt) {
    for (const char* module : {"TqSurfaceObjects23.zrx", "TqVolumeObjects23.zrx"}) {
        std::wstring t;
        EXPECT_EQ(run(std::string("LOAD ") + module + "\n", &t), 1) << module;
        EXPECT_NE(t.find(L"Error: "), std::wstring::npos) << module;
    }
}

TEST_F(Host, DemonstrationsNeedTheMathematicsModule) {
    for (const char* line :
         {"SURFACE points.txt 1", "BICLOTHOID 0,0 10,10 20,0 5", "FILLET 0,0 10,10 20,0 1 5 1"}) {
        std::wstring t;
        EXPECT_EQ(run(std::string("NEW\n") + line + "\n", &t), 1) << line;
        EXPECT_NE(t.find(L"needs the mathematics module: LOAD TqMathematics23.zrx first"),
                  std::wstring::npos)
            << dozuv::toUtf8(t);
    }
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

namespace {

std::string fileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Dozuv, AFailingScriptExitsWithOneAndLeavesWhatWasSaved) {
    fs::path dir = fs::temp_directory_path() / ("dozuv-fail-test-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "out");
    fs::path exe = fs::read_symlink("/proc/self/exe").parent_path() / "dozuv";
    std::ofstream(dir / "bad.txt") << "0 0 0\n10 0 1\n10 10 x\n";
    std::ofstream(dir / "save.scr") << "NEW\nLINE 0,0 5,5\nSAVE kept.tqdwg\n";
    std::string run = exe.string() + " --out " + (dir / "out").string() + " ";
    ASSERT_EQ(std::system((run + (dir / "save.scr").string() + " > /dev/null").c_str()), 0);
    const std::string saved = fileBytes(dir / "out" / "kept.tqdwg");
    ASSERT_FALSE(saved.empty());
    for (const char* script :
         {"OPEN kept.tqdwg\nFROBNICATE\nSAVE kept.tqdwg\n",
          "LOAD TqMathematics23.zrx\nOPEN kept.tqdwg\nSURFACE bad.txt 1\nSAVE kept.tqdwg\n",
          "OPEN kept.tqdwg\nBICLOTHOID 0,0 10,0 20,0 5\nSAVE kept.tqdwg\n"}) {
        std::ofstream(dir / "fail.scr") << script;
        int status = std::system((run + (dir / "fail.scr").string() + " > /dev/null 2>&1").c_str());
        ASSERT_TRUE(WIFEXITED(status)) << script;
        EXPECT_EQ(WEXITSTATUS(status), 1) << script;
        EXPECT_EQ(fileBytes(dir / "out" / "kept.tqdwg"), saved) << script;
    }
    fs::remove_all(dir);
}

}  // namespace
