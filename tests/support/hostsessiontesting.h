#pragma once
// The fixture of the tests that run the host program's scripts: an output
// folder of the test's own, sessions run on it, and after each test the
// drawings closed, the modules unloaded and the folder removed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace dozuvtest {

struct HostSessionTest : ::testing::Test {
    // "<temp>/dozuv-<suite>-<process>-<test>", removed before the test.
    std::filesystem::path out;
    void SetUp() override;
    void TearDown() override;

    // Runs the script in a new session; the session's exit code, its
    // transcript in `transcript` when asked.
    int run(const std::string& script, std::wstring* transcript = nullptr);
    // Runs the script, expects the exit code, and answers the transcript.
    std::wstring transcriptOf(const std::string& script, int expected = 0);
    // Runs the script; its exit code, its transcript and the number of
    // entities in the model space of the drawing it left current, counted
    // before the session closes it (-1 without one).
    int runCounting(const std::string& script, std::wstring& transcript, int& entities);
    // The file written into the output folder; its full name for a script.
    std::string file(const std::string& name, const std::string& text) const;
    // The text a command printed: from its echo to the next command's
    // ("<missing>" when it was not run).
    static std::wstring outputOf(const std::wstring& transcript, const std::wstring& command,
                                 std::size_t from = 0);
    // A written file's bytes ("" when it cannot be read), and how often a
    // part stands in a text: for checking the pictures a session wrote.
    static std::string fileBytes(const std::filesystem::path& file);
    static int countOf(const std::string& text, const std::string& part);
    // The texts an SVG picture draws, glyph by glyph as it writes them,
    // joined without blanks ("Ведомостьточечныхобъектов").
    static std::string drawnGlyphs(const std::string& svg);
};

}  // namespace dozuvtest
