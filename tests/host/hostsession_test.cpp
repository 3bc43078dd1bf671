/*
 * Runs the command host on short scripts and compares the exit status, the transcript and the
 * files left behind with what is expected. Most tests feed a script to the fixture's run(); some
 * build a HostSession themselves to register commands or read its transcript; others start the
 * dozuv program that sits beside the test binary and read its exit status and streams. The command
 * stack, the asked() record and the buffers of std::cout and std::cerr belong to the whole
 * process, so tests that change them clear or restore them. Temporary folders carry the process id
 * to keep parallel runs apart.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>
#include <fstream>
#include <iterator>
#include <new>
#include <sstream>
#include <iostream>
#include <thread>

#include "host/hostdrawingcommands.h"
#include "host/hostprogress.h"
#include "host/hostsession.h"
#include "support/hostsessiontesting.h"
#include "zrx/ed.h"
#include "zrx/rx.h"

namespace {

namespace fs = std::filesystem;

// Gives the shared fixture a short name for this file. The tests take from it run(), which returns
// the script's exit status and can hand back the transcript, and `out`, the output folder.
struct Host : dozuvtest::HostSessionTest {};

TEST_F(Host, LoadsModulesListsThemAndWritesTheTranscript) {
    std::wstring t;
    EXPECT_EQ(run("LOAD TqMathematics23.zrx\nMODULES\nUNLOAD TqMathematics23.zrx\n", &t), 0)
        << dozuv::toUtf8(t);
    // The two leading blanks pick out the line of the MODULES list. The echo "Command: LOAD
    // TqMathematics23.zrx" holds the same file name after a single blank and would not match.
    EXPECT_NE(t.find(L"  TqMathematics23.zrx\n"), std::wstring::npos);
    EXPECT_TRUE(fs::exists(out / "transcript.txt"));
}

TEST_F(Host, UnknownCommandStopsTheScriptWithAFailure) {
    std::wstring t;
    EXPECT_EQ(run("ECHO first\nFROBNICATE\nECHO never\n", &t), 1);
    EXPECT_NE(t.find(L"Error: unknown command: FROBNICATE"), std::wstring::npos);
    EXPECT_NE(t.find(L"The script stopped at line 2\n"), std::wstring::npos);
    // The word would show up in the echo of the third line as well as in its output, so its
    // absence proves that the line was not even started.
    EXPECT_EQ(t.find(L"never"), std::wstring::npos);
}

TEST_F(Host, ModuleThatFailsToLoadIsAClearError) {
    // The second name leads out of a folder and the third line gives no name at all. These end
    // like a failed load, with status 1 and an error line, and not with a crash or a silent
    // success.
    const char* scripts[] = {"LOAD TqNoSuchModule.zrx\n", "LOAD ../TqMathematics23.zrx\n", "LOAD\n",
                             "LOAD TqTestFailing.zrx\n"};
    for (const char* s : scripts) {
        std::wstring t;
        EXPECT_EQ(run(s, &t), 1) << s;
        EXPECT_NE(t.find(L"Error: "), std::wstring::npos) << s;
    }
}

TEST_F(Host, ModuleCommandsRunFromTheCommandStack) {
    // The command is a plain function pointer, made by the + before the lambda, and such a lambda
    // cannot capture. A static local can be used without capture, but it keeps its value between
    // runs of the test, hence the reset.
    static int calls = 0;
    calls = 0;
    ASSERT_EQ(zcedRegCmds->addCommand(
                  L"TQ_TEST_GROUP", L"TQPING", L"ПИНГ", 0, +[] { ++calls; }),
              Zcad::eOk);
    // The refused second registration has an empty body. Had it replaced the first, the pings
    // below would leave the counter at 0.
    EXPECT_EQ(zcedRegCmds->addCommand(
                  L"TQ_TEST_GROUP", L"TQPING", L"ПИНГ", 0, +[] {}),
              Zcad::eDuplicateKey);
    // Three spellings reach one command: the global name, the global name in lower case behind an
    // underscore, and the local name in lower case. The last shows that case is ignored for
    // Cyrillic letters too.
    EXPECT_EQ(run("TQPING\n_tqping\nпинг\n"), 0);
    EXPECT_EQ(calls, 3);
    // The command stack outlives the test, so the group has to go. The run after it proves the
    // removal: the name that worked a moment ago now ends the script with status 1.
    EXPECT_EQ(zcedRegCmds->removeGroup(L"TQ_TEST_GROUP"), Zcad::eOk);
    EXPECT_EQ(run("TQPING\n"), 1);
}

// What the prompting command below got, one entry per prompt that answered.
struct Asked {
    // The return codes in the order of the calls, stored whether the prompt succeeded or not, so
    // that a test can tell which of them failed.
    std::vector<int> results;
    double x = 0, y = 0, real = 0;
    std::wstring text;
};
// A command registered as a plain function gets no argument to write its findings to, so they go
// to this one static record. A test assigns {} to it before a run, or results of an earlier run
// would stay in the vector.
Asked& asked() {
    static Asked a;
    return a;
}

// Asks for a point, a real and a text in that order and goes on after a failed prompt without
// looking at the code. The script's lines must therefore follow the same order.
void askThreeThings() {
    Asked& a = asked();
    // Zeroed so that x and y have a defined value even if the prompt stores nothing.
    ads_point p = {0, 0, 0};
    a.results.push_back(zcedGetPoint(nullptr, L"Point: ", p));
    a.x = p[0], a.y = p[1];
    a.results.push_back(zcedGetReal(L"Real: ", &a.real));
    wchar_t buf[64] = {};
    // The 1 lets the answer contain blanks, so that "two words" arrives as one text instead of
    // ending at the first blank.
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
    // The quotes of the script line are not part of the answer.
    EXPECT_EQ(asked().text, L"two words");
    // The answers were taken by the prompts, not run as commands.
    EXPECT_EQ(t.find(L"Command: 12.5,-3"), std::wstring::npos);
    EXPECT_NE(t.find(L"after\n"), std::wstring::npos);
    EXPECT_EQ(zcedRegCmds->removeGroup(L"TQ_TEST_GROUP"), Zcad::eOk);
}

TEST_F(Host, AModuleCommandThatAsksForMoreThanTheScriptGivesFails) {
    ASSERT_EQ(zcedRegCmds->addCommand(L"TQ_TEST_GROUP", L"TQASK", L"СПРОСИ", 0, &askThreeThings),
              Zcad::eOk);
    // The first script ends after the point. The second has enough lines, but its answer to the
    // prompt for a real is no number.
    for (const char* script : {"TQASK\n1,2\n", "TQASK\n1,2\nnot-a-number\n\"x\"\n"}) {
        asked() = {};
        std::wstring t;
        EXPECT_EQ(run(script, &t), 1) << script;
        EXPECT_NE(t.find(L"Error: command TQASK did not get the input it asked for"),
                  std::wstring::npos)
            << dozuv::toUtf8(t);
        // In the second script the line "x" is still there when the real has failed, yet the last
        // recorded code is not RTNORM: a later line does not make up for a refused answer.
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
        // The echoed command lines serve as cutting marks. Searching from one character past the
        // previous hit finds the next echo, and the three pieces are what CLASSES printed before,
        // during and after the load.
        std::size_t first = t.find(L"Command: CLASSES");
        std::size_t second = t.find(L"Command: CLASSES", first + 1);
        std::size_t third = t.find(L"Command: CLASSES", second + 1);
        // Has to stop the test here, because substr(third) throws when the position is npos.
        ASSERT_NE(third, std::wstring::npos);
        const std::wstring before = t.substr(first, second - first);
        const std::wstring loaded = t.substr(second, third - second);
        const std::wstring after = t.substr(third);
        // In the second round this also holds after an earlier load: classes that are still
        // registered are not listed while their module is unloaded.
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

TEST_F(Host, EveryPlannedModuleIsBuiltAndLoads) {
    // The volumes module, the last to get code, loads like the others.
    for (const char* module : {"TqVolumeObjects23.zrx"}) {
        std::wstring t;
        // There is no UNLOAD in the script, so a session has to end well with the module still
        // loaded.
        EXPECT_EQ(run(std::string("LOAD ") + module + "\n", &t), 0) << module;
        EXPECT_EQ(t.find(L"Error: "), std::wstring::npos) << module << dozuv::toUtf8(t);
    }
}

TEST_F(Host, DemonstrationsNeedTheMathematicsModule) {
    for (const char* line :
         {"SURFACE points.txt 1", "BICLOTHOID 0,0 10,10 20,0 5", "FILLET 0,0 10,10 20,0 1 5 1"}) {
        std::wstring t;
        // NEW supplies a drawing, so the missing module is what stops the line. No points.txt is
        // made here, and the message still speaks of the module, so that check comes before a
        // complaint about the file.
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
    // Refused are a step to the parent folder, a subfolder with either kind of slash, the parent
    // folder itself, an empty name and a drive prefix. The backslash and the colon are refused
    // although they are ordinary characters in a Linux file name.
    for (const wchar_t* bad : {L"../x", L"a/b", L"a\\b", L"..", L"", L"C:x"})
        EXPECT_FALSE(session.outputPath(bad, p));
}

TEST(CommandLine, WordsAndQuotedWords) {
    // Blanks at the start, in runs and at the end produce no empty words, while blanks between
    // quotes are kept and the quotes dropped.
    EXPECT_EQ(dozuv::splitCommandLine(L"  SAVE  \"my drawing.dwg\"  x "),
              (std::vector<std::wstring>{L"SAVE", L"my drawing.dwg", L"x"}));
    // A pair of quotes with nothing between them still counts as a word, which is how a script
    // passes an empty argument.
    EXPECT_EQ(dozuv::splitCommandLine(L"ECHO \"\""), (std::vector<std::wstring>{L"ECHO", L""}));
}

TEST(Dozuv, SampleScriptRunsAndExitsZero) {
    const char* data = std::getenv("TQ_TEST_DATA");
    // A path cannot be built from a null pointer, so the test must end here if the variable is not
    // set.
    ASSERT_NE(data, nullptr);
    // Goes up two levels, for example from /r/tests/data to /r. The variable must not end in a
    // slash, since parent_path() would use up one step on removing it.
    fs::path root = fs::path(data).parent_path().parent_path();
    fs::path out = fs::temp_directory_path() / ("dozuv-sample-test-" + std::to_string(::getpid()));
    // A transcript left by an earlier process with the same id would satisfy the check for the
    // file below.
    fs::remove_all(out);
    // On Linux this link leads to the running test binary, so dozuv is found beside it whatever
    // the working directory is.
    fs::path exe = fs::read_symlink("/proc/self/exe").parent_path() / "dozuv";
    std::string cmd = exe.string() + " --out " + out.string() + " " +
                      (root / "host/samples/sample.scr").string() + " > /dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_TRUE(fs::exists(out / "transcript.txt"));
    fs::remove_all(out);
    // Without a script argument the program reads standard input. Here that is empty, and a
    // session with no commands counts as a success.
    cmd = exe.string() + " --out " + out.string() + " < /dev/null > /dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    fs::remove_all(out);
}

}  // namespace

namespace {

// Reads a file whole and unchanged. One that cannot be opened gives an empty string instead of an
// error, so a caller that needs the file has to check for that.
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
    // The stream is a temporary that closes at the end of the statement, so the script is
    // completely on disk before the program is started.
    std::ofstream(dir / "save.scr") << "NEW\nLINE 0,0 5,5\nSAVE kept.tqdwg\n";
    std::string run = exe.string() + " --out " + (dir / "out").string() + " ";
    ASSERT_EQ(std::system((run + (dir / "save.scr").string() + " > /dev/null").c_str()), 0);
    const std::string saved = fileBytes(dir / "out" / "kept.tqdwg");
    // Guards the comparisons below: if the file were missing both times, two empty strings would
    // count as equal.
    ASSERT_FALSE(saved.empty());
    // Each script opens the drawing, fails on the next line and has a SAVE to the same name behind
    // it, which must not be reached. The last one loads no module, which is enough to stop
    // BICLOTHOID.
    for (const char* script :
         {"OPEN kept.tqdwg\nFROBNICATE\nSAVE kept.tqdwg\n",
          "LOAD TqMathematics23.zrx\nOPEN kept.tqdwg\nSURFACE bad.txt 1\nSAVE kept.tqdwg\n",
          "OPEN kept.tqdwg\nBICLOTHOID 0,0 10,0 20,0 5\nSAVE kept.tqdwg\n"}) {
        std::ofstream(dir / "fail.scr") << script;
        int status = std::system((run + (dir / "fail.scr").string() + " > /dev/null 2>&1").c_str());
        // WEXITSTATUS means something only for a process that exited by itself, so an end by a
        // signal has to be ruled out first.
        ASSERT_TRUE(WIFEXITED(status)) << script;
        EXPECT_EQ(WEXITSTATUS(status), 1) << script;
        EXPECT_EQ(fileBytes(dir / "out" / "kept.tqdwg"), saved) << script;
    }
    fs::remove_all(dir);
}

}  // namespace

namespace {

// What a Windows editor writes: a byte-order mark before the first line.
TEST_F(Host, AScriptBegunWithAByteOrderMarkRuns) {
    std::wstring t;
    // The literal is split after the mark because a \x escape takes in as many hex digits as
    // follow. Joined, the E and C of ECHO would become part of the last byte's escape.
    EXPECT_EQ(run("\xEF\xBB\xBF"
                  "ECHO first\nECHO second\n",
                  &t),
              0)
        << dozuv::toUtf8(t);
    EXPECT_NE(t.find(L"Command: ECHO first\nfirst\n"), std::wstring::npos) << dozuv::toUtf8(t);
    // Only a mark at the very start is one.
    EXPECT_EQ(run("ECHO x\n\xEF\xBB\xBF"
                  "ECHO y\n",
                  &t),
              1);
}

// A points file saved with a byte-order mark reads as one without.
TEST_F(Host, AScriptAndAPointsFileBegunWithAByteOrderMarkRun) {
    // An ofstream does not create folders, and no session has run yet that could have made this
    // one.
    fs::create_directories(out);
    const fs::path points = out / "bom-points.txt";
    // Split after the mark for the same reason as above, as the 0 that follows is a hex digit too.
    // The lines end in CR LF, which must not spoil the last number of a row.
    std::ofstream(points, std::ios::binary) << "\xEF\xBB\xBF"
                                               "0 0 0\r\n10 0 1\r\n0 10 2\r\n";
    std::wstring t;
    EXPECT_EQ(run("\xEF\xBB\xBF"
                  "ECHO first\nLOAD TqMathematics23.zrx\nNEW\nSURFACE " +
                      points.string() + " 1\n",
                  &t),
              0)
        << dozuv::toUtf8(t);
    EXPECT_NE(t.find(L"Command: ECHO first\nfirst\n"), std::wstring::npos) << dozuv::toUtf8(t);
    EXPECT_NE(t.find(L": 3 points"), std::wstring::npos) << dozuv::toUtf8(t);
}

// With its mark or without (its first line's zero bytes tell, with that
// line's end), little- or big-endian, a UTF-16 script runs nothing: its
// first line of one character, "Ж" (16 04) with a line end, too.
TEST_F(Host, AUtf16ScriptIsRefusedByName) {
    // The lengths are given because a string built from a bare literal would end at its first zero
    // byte: "E\0C\0" would shrink to "E". They count the bytes without the terminator the compiler
    // adds.
    for (const std::string& script :
         {std::string("\xFF\xFE"
                      "E\0C\0H\0O\0\n\0",
                      12),
          std::string("\xFE\xFF\0E\0C", 6), std::string("E\0C\0H\0O\0 \0x\0\r\0\n\0", 16),
          std::string("\0E\0C\0H\0O\0\n\0E\0C\0H\0O", 18), std::string("\r\0\n\0E\0C\0", 8),
          std::string("\x16\x04\n\0E\0C\0H\0O\0\n\0", 14),
          std::string("\x04\x16\0\n\0E\0C\0H\0O\0\n", 14), std::string("\x16\x04\r\0\n\0", 6),
          std::string("#\0\n\0N\0E\0W\0\n\0", 12)}) {
        // Prints the bytes in escaped form, so that a failure names its script in spite of the
        // zero bytes.
        SCOPED_TRACE(testing::PrintToString(script));
        std::wstring t;
        // Status 2 sets a script that cannot be read apart from status 1, a command that failed.
        EXPECT_EQ(run(script, &t), 2) << "a script that cannot be read";
        EXPECT_NE(t.find(L"Error: the script is UTF-16, which is not supported"),
                  std::wstring::npos)
            << dozuv::toUtf8(t);
    }
}

TEST_F(Host, ANumberWithADecimalCommaIsRefusedWithAHint) {
    std::wstring t;
    EXPECT_EQ(run("NEW\nCIRCLE 0,0 1,5\n", &t), 1);
    EXPECT_NE(t.find(L"the decimal separator is the point, \"1.5\""), std::wstring::npos)
        << dozuv::toUtf8(t);
    // This radius is wrong for another reason. The check after it works because run() replaces the
    // text in t; otherwise the hint from the first run would still be found.
    EXPECT_EQ(run("NEW\nCIRCLE 0,0 -1\n", &t), 1);
    EXPECT_EQ(t.find(L"decimal separator"), std::wstring::npos) << "no hint where none fits";
    // No hint for a number that already has a point, for letters around a comma, or for two
    // commas, which may be a list. One comma between digits gets the hint, with a sign in front
    // too.
    EXPECT_EQ(dozuv::decimalPointHint(L"1.5"), L"");
    EXPECT_EQ(dozuv::decimalPointHint(L"a,b"), L"");
    EXPECT_EQ(dozuv::decimalPointHint(L"1,5,2"), L"");
    EXPECT_NE(dozuv::decimalPointHint(L"-0,25"), L"");
}

struct DozuvRun {
    // Stays -1 when the program did not exit by itself, a value that none of the tests expects.
    int status = -1;
    std::string out, err;
};

// Runs the program with the arguments (a shell text) and the standard input.
DozuvRun runDozuv(const std::string& arguments, const std::string& input = "") {
    const fs::path dir = fs::temp_directory_path() / ("dozuv-args-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "in.txt", std::ios::binary) << input;
    const fs::path exe = fs::read_symlink("/proc/self/exe").parent_path() / "dozuv";
    const std::string cmd = "cd " + dir.string() + " && " + exe.string() + " " + arguments +
                            " < in.txt > out.txt 2> err.txt";
    DozuvRun r;
    const int status = std::system(cmd.c_str());
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = fileBytes(dir / "out.txt");
    r.err = fileBytes(dir / "err.txt");
    fs::remove_all(dir);
    return r;
}

TEST(Dozuv, HelpSaysWhatItDoes) {
    for (const char* option : {"--help", "-h"}) {
        const DozuvRun r = runDozuv(option);
        EXPECT_EQ(r.status, 0);
        // Looks for phrases one by one, so the help may be rearranged between them, but a line
        // break inside one would make its check fail.
        for (const char* said :
             {"usage: dozuv [--out <folder>] [<script file> | -]", "standard input",
              "default ./dozuv-out", "HELP lists every command", "Exit codes: 0",
              "1 a command failed", "2 the arguments were wrong", "decimal point",
              "DOZUV_UNDO_CHECK=1 checks the history", "DOZUV_UNDO_CHECK=report"})
            EXPECT_NE(r.out.find(said), std::string::npos) << said << "\n" << r.out;
    }
}

TEST(Dozuv, WrongArgumentsExitWithTwoAndSayWhy) {
    // An empty folder name gets the same message as a missing one. The folders "." and "/tmp"
    // exist but are no scripts, which is reported differently from a file that is not there.
    struct Case {
        const char* arguments;
        const char* said;
    } cases[] = {
        {"--out", "--out needs a folder name"},
        {"-o", "-o needs a folder name"},
        {"--out ''", "--out needs a folder name"},
        {"--frobnicate", "unknown option --frobnicate"},
        {"a.scr b.scr", "one script only"},
        {"missing.scr", "cannot read script missing.scr"},
        {".", "the script . is a folder"},
        {"/tmp", "the script /tmp is a folder"},
    };
    for (const Case& c : cases) {
        const DozuvRun r = runDozuv(c.arguments);
        EXPECT_EQ(r.status, 2) << c.arguments;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << c.arguments << ": " << r.err;
    }
    // A UTF-16 script, as a file or on standard input, cannot be read either.
    const std::string utf16(
        "\xFF\xFE"
        "E\0C\0H\0O\0 \0x\0\n\0",
        16);
    // runDozuv() puts the same bytes into in.txt and on standard input, so both ways of reading
    // are covered; substr(2) drops the mark.
    for (const char* arguments : {"in.txt", "-"})
        for (const std::string& script : {utf16, utf16.substr(2)}) {
            const DozuvRun u = runDozuv(arguments, script);
            EXPECT_EQ(u.status, 2) << arguments;
            // This message is looked for on standard output, while those for wrong arguments above
            // are looked for on standard error.
            EXPECT_NE(u.out.find("UTF-16, which is not supported"), std::string::npos) << u.out;
        }
    // "-" is standard input, and the default folder is ./dozuv-out.
    const DozuvRun r = runDozuv("-", "ECHO from standard input\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("from standard input"), std::string::npos);
}

}  // namespace

namespace {

// A command longer than the delay says what it does on the standard error,
// again when it moves on and at its end; a short one says nothing.
TEST(HostProgressReport, LongCommandsAreAnnouncedAndTimedShortOnesAreQuiet) {
    std::ostringstream err;
    {
        dozuv::HostProgress progress(err);
        // QUICK ends well within the first 50 ms. The sleeps of 300 and 1800 ms are far longer
        // than the two times set here, which leaves room for a slow machine.
        progress.setTimes(std::chrono::milliseconds(50), std::chrono::milliseconds(1000));
        progress.begin(L"QUICK");
        progress.phase(L"nothing to see");
        progress.end();
        progress.begin(L"SURFACE big.txt 1");
        progress.phase(L"triangulating 1000000 points");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        progress.phase(L"contouring");
        progress.step(40, 200);
        std::this_thread::sleep_for(std::chrono::milliseconds(1800));
        progress.end();
    }
    // Read after the block has ended: the progress object is gone by then and cannot write to the
    // stream any more.
    const std::string said = err.str();
    EXPECT_EQ(said.find("QUICK"), std::string::npos) << said;
    // The searched texts stop at the bracket or before the time, because the measured times differ
    // from run to run.
    const std::size_t first = said.find("dozuv: SURFACE big.txt 1: triangulating 1000000 points (");
    const std::size_t second = said.find("dozuv: SURFACE big.txt 1: contouring (");
    const std::size_t stepped = said.find("dozuv: SURFACE big.txt 1: contouring, 40 of 200 (");
    const std::size_t last = said.find("dozuv: SURFACE big.txt 1: done in ");
    // There is no check of its own that the line with the step count was found. If it is missing,
    // `stepped` is npos, the largest value, and the comparison with `last` fails.
    EXPECT_LT(second, stepped);
    EXPECT_LT(stepped, last);
    ASSERT_NE(first, std::string::npos) << said;
    ASSERT_NE(second, std::string::npos) << said;
    ASSERT_NE(last, std::string::npos) << said;
    EXPECT_LT(first, second);
    EXPECT_LT(second, last);
    EXPECT_EQ(said.back(), '\n');
}

TEST(HostProgressReport, ASessionTimesTheCommandsItRuns) {
    const fs::path out =
        fs::temp_directory_path() / ("dozuv-progress-" + std::to_string(::getpid()));
    std::ostringstream err;
    // Standard error is caught here, since a session reports its progress there. The old buffer
    // must be put back before `err` goes away, or std::cerr would write to a destroyed buffer.
    std::streambuf* old = std::cerr.rdbuf(err.rdbuf());
    {
        dozuv::HostSession session(out);
        session.progress().setTimes(std::chrono::milliseconds(50), std::chrono::milliseconds(1000));
        // A command reports success by returning true. This one sleeps for 300 ms, well past the
        // 50 ms, while the ECHO before it is done too soon to be mentioned.
        session.addHostCommand(L"SLOW", L"SLOW - waits", [](dozuv::HostSession& s, const auto&) {
            s.progress(L"waiting");
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            return true;
        });
        std::istringstream in("ECHO quick\nSLOW\n");
        EXPECT_EQ(session.runScript(in), 0);
    }
    std::cerr.rdbuf(old);
    fs::remove_all(out);
    const std::string said = err.str();
    EXPECT_NE(said.find("dozuv: SLOW: waiting ("), std::string::npos) << said;
    EXPECT_NE(said.find("dozuv: SLOW: done in "), std::string::npos) << said;
    EXPECT_EQ(said.find("ECHO"), std::string::npos) << said;
}

}  // namespace

namespace {

// Two outputs of one command under one name: the second would replace the
// first, so the command is refused before it writes anything under it.
TEST_F(Host, TwoOutputsOfOneCommandNeedTwoNames) {
    dozuv::HostSession session(out);
    int written = 0;
    session.addHostCommand(L"TWO", L"TWO <a> <b> - two outputs",
                           [&written](dozuv::HostSession& s, const std::vector<std::wstring>& a) {
                               fs::path first, second;
                               // a[0] is the command word, so the names are a[1] and a[2]; the
                               // scripts below always give both. outputPath() refuses the second
                               // name when it equals the first, and the counter is then not
                               // reached.
                               if (!s.outputPath(a[1], first) || !s.outputPath(a[2], second))
                                   return false;
                               ++written;
                               return true;
                           });
    // The first line raises `written` to 1. The second is refused at its repeated name, so the
    // script ends with 1 and the counter stays there.
    std::istringstream in("TWO a.xlsx b.png\nTWO same.xlsx same.xlsx\n");
    EXPECT_EQ(session.runScript(in), 1);
    EXPECT_EQ(written, 1);
    EXPECT_NE(
        session.transcript().find(
            L"Error: two outputs of the command are named \"same.xlsx\": give each its own name"),
        std::wstring::npos)
        << dozuv::toUtf8(session.transcript());
    // The names are the command's own: the next command may use them again.
    std::istringstream again("TWO a.xlsx b.png\nTWO b.png a.xlsx\n");
    EXPECT_EQ(session.runScript(again), 0);
}

}  // namespace

namespace {

// Whatever a command prints passes through one door: the characters a
// terminal would act on (an escape sequence, a bell, a right-to-left
// override, a carriage return) and those that show nothing (a Hangul
// filler, a variation selector) are written out there, in the transcript and
// on standard output alike, while line ends and tabs lay the text out. The
// progress on standard error writes them out too.
TEST_F(Host, WhatTheSessionPrintsHasItsControlCharactersWrittenOut) {
    std::ostringstream printed, progress;
    std::streambuf* oldOut = std::cout.rdbuf(printed.rdbuf());
    std::streambuf* oldErr = std::cerr.rdbuf(progress.rdbuf());
    std::wstring transcript;
    {
        dozuv::HostSession session(out);
        // With a delay of 0 even this short command is announced, which the check on standard
        // error needs.
        session.progress().setTimes(std::chrono::milliseconds(0), std::chrono::milliseconds(1000));
        session.addHostCommand(L"SAY", L"SAY - prints", [](dozuv::HostSession& s, const auto&) {
            s.progress(L"reading \x1b[2J\u202Eabc");
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            // The literal is broken after \x07 because the c that follows is a hex digit and would
            // be read as part of the escape.
            s.print(
                L"a\x1b[31mb\x07"
                L"c\td\re\u202Ef\u2066g\uFEFFh\x85i\x7Fj\u3164k\uFE0F\n");
            return true;
        });
        std::istringstream in("SAY\n");
        EXPECT_EQ(session.runScript(in), 0);
        transcript = session.transcript();
    }
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    const std::wstring shown =
        L"a\\x1B[31mb\\x07c\td\\re\\u202Ef\\u2066g\\uFEFFh\\x85i\\x7Fj\\u3164k\\uFE0F\n";
    EXPECT_NE(transcript.find(L"Command: SAY\n" + shown), std::wstring::npos)
        << dozuv::toUtf8(transcript);
    // Compares everything printed, echoes included: standard output is exactly the transcript in
    // UTF-8.
    EXPECT_EQ(printed.str(), dozuv::toUtf8(transcript));
    EXPECT_NE(progress.str().find("dozuv: SAY: reading \\x1B[2J\\u202Eabc"), std::string::npos)
        << progress.str();
    EXPECT_EQ(progress.str().find('\x1b'), std::string::npos) << progress.str();
}

// A command that runs out of memory fails saying so, with the drawing it
// worked on, and the session goes on.
TEST_F(Host, ACommandThatRunsOutOfMemoryFailsSayingSo) {
    dozuv::HostSession session(out);
    session.addHostCommand(
        L"GREEDY", L"GREEDY - asks too much",
        [](dozuv::HostSession&, const auto&) -> bool { throw std::bad_alloc(); });
    // NEW comes first so that there is a drawing for the message to name.
    std::istringstream in("NEW\nGREEDY\n");
    EXPECT_EQ(session.runScript(in), 1);
    const std::wstring& t = session.transcript();
    const std::size_t at = t.find(L"Error: command GREEDY failed: it ran out of memory (");
    ASSERT_NE(at, std::wstring::npos) << dozuv::toUtf8(t);
    // The search starts at the error found above, so an earlier mention of a drawing cannot
    // satisfy it.
    EXPECT_NE(t.find(L") working on the drawing \"", at), std::wstring::npos) << dozuv::toUtf8(t);
    std::istringstream more("ECHO still here\n");
    EXPECT_EQ(session.runScript(more), 0);
}

}  // namespace
