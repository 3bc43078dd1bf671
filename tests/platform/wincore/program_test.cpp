/*
 * Checks how command lines are split and how programs are started. ShellExecuteW is tested with a
 * recording function in place of the real starter, so nothing is launched; the last test runs a
 * real program and looks at the files it leaves.
 */
#include "wincore/program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "wincoretestfolder.h"

namespace {

TEST(Program, CommandLinesSplitByTheRuntimeRules) {
    // Backslashes count only before a quote: two give one backslash and leave the quote active,
    // one makes the quote literal. Elsewhere they stay, as in paths. A doubled quote inside quotes
    // gives one quote.
    const struct {
        const wchar_t* line;
        std::vector<std::wstring> args;
    } cases[] = {
        {L"BRASKEL.ebk index.html?topic", {L"BRASKEL.ebk", L"index.html?topic"}},
        {L"  a\t b  ", {L"a", L"b"}},
        {L"\"a b\" c", {L"a b", L"c"}},
        {L"a\\\\\"b c\"", {L"a\\b c"}},
        {L"a\\\"b", {L"a\"b"}},
        {L"C:\\Program Files\\x", {L"C:\\Program", L"Files\\x"}},
        {L"\"say \"\"hi\"\"\"", {L"say \"hi\""}},
        {L"\"\"", {L""}},
        {L"a;rm -rf /", {L"a;rm", L"-rf", L"/"}},
        {L"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wc::splitCommandLine(c.line), c.args) << static_cast<const void*>(c.line);
}

TEST(Program, ShellExecuteStartsWithAnArgumentVector) {
    std::vector<wc::ProgramStart> calls;
    // The function refers to the local vector, so it must be taken out again before the test ends.
    wc::setProgramStarter([&](const wc::ProgramStart& s) {
        calls.push_back(s);
        return true;
    });
    HINSTANCE r = ShellExecuteW(nullptr, L"open", L"\\help\\viewer",
                                L"BRASKEL.ebk index.html?$(reboot)", L"\\help", SW_SHOWNORMAL);
    // ShellExecuteW reports success by a value above 32, not by a real handle.
    EXPECT_GT(reinterpret_cast<INT_PTR>(r), 32);
    ASSERT_EQ(calls.size(), 1u);
    // The program's path is converted to forward slashes, while the folder is handed on as given.
    EXPECT_EQ(calls[0].program, L"/help/viewer");
    EXPECT_EQ(calls[0].arguments,
              (std::vector<std::wstring>{L"BRASKEL.ebk", L"index.html?$(reboot)"}));
    EXPECT_EQ(calls[0].folder, L"\\help");
    EXPECT_EQ(
        reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"print", L"x", nullptr, nullptr, 1)),
        SE_ERR_NOASSOC);
    wc::setProgramStarter({});
}

TEST(Program, ProgramsRunWithoutAShell) {
    WincoreTestFolder t;
    // `touch` receives the text as one file name; a shell would have split it.
    wc::ProgramStart s{L"/usr/bin/touch", {L"a b;c"}, t.win()};
    int exitCode = -1;
    ASSERT_TRUE(wc::runProgram(s, exitCode));
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(std::filesystem::exists(t.native() / "a b;c"));
    EXPECT_FALSE(std::filesystem::exists(t.native() / "c"));
    EXPECT_FALSE(wc::runProgram({L"/no/such/program", {}, L""}, exitCode));
    EXPECT_FALSE(wc::startProgram({L"/no/such/program", {}, L""}));
}

}  // namespace
