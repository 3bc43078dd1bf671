// The base module in the host: every drawing the host opens gets the
// dictionary "VELMORA" with the xrecord "Command", outside its undo history.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "host/hostsession.h"
#include "zrx/rx.h"

namespace {

namespace fs = std::filesystem;

struct HostBaseModule : ::testing::Test {
    fs::path out;
    void SetUp() override {
        out = fs::temp_directory_path() /
              ("dozuv-base-test-" + std::to_string(::getpid()) + "-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(out);
    }
    void TearDown() override {
        zcrxDynamicLinker()->unloadAll();
        fs::remove_all(out);
    }
    std::wstring run(const std::string& script) {
        dozuv::HostSession session(out);
        std::istringstream in(script);
        EXPECT_EQ(session.runScript(in), 0) << dozuv::toUtf8(session.transcript());
        return session.transcript();
    }
    // The text a command printed: from its echo to the next command.
    static std::wstring outputOf(const std::wstring& t, const std::wstring& command,
                                 std::size_t from = 0) {
        std::size_t at = t.find(L"Command: " + command + L"\n", from);
        if (at == std::wstring::npos) return L"<missing>";
        at = t.find(L'\n', at) + 1;
        std::size_t end = t.find(L"Command: ", at);
        return t.substr(at, end == std::wstring::npos ? std::wstring::npos : end - at);
    }
};

TEST_F(HostBaseModule, AnOpenedDrawingHoldsTheCommandRecordAndAnUnchangedUndoHistory) {
    // The same drawing saved without the module, and its history as opened then.
    std::wstring plain =
        run("NEW\nLAYER Оси\nSAVE plain.tqdwg\nCLOSE\nOPEN plain.tqdwg\nHISTORY\n"
            "NAMED\nCLOSE\n");
    const std::wstring historyWithout = outputOf(plain, L"HISTORY");
    ASSERT_NE(historyWithout.find(L"Undo groups: "), std::wstring::npos) << historyWithout;
    EXPECT_EQ(outputOf(plain, L"NAMED").find(L"VELMORA"), std::wstring::npos);

    std::wstring t = run("LOAD TqBase23.zrx\nMODULES\nOPEN plain.tqdwg\nNAMED\nHISTORY\nCLOSE\n");
    const std::wstring modules = outputOf(t, L"MODULES");
    // The base module loads the mathematics module it depends on first.
    ASSERT_NE(modules.find(L"TqMathematics23.zrx"), std::wstring::npos) << modules;
    EXPECT_LT(modules.find(L"TqMathematics23.zrx"), modules.find(L"TqBase23.zrx"));
    const std::wstring named = outputOf(t, L"NAMED");
    EXPECT_NE(named.find(L"  VELMORA (dictionary)\n    Command (xrecord) empty\n"),
              std::wstring::npos)
        << dozuv::toUtf8(named);
    EXPECT_EQ(outputOf(t, L"HISTORY"), historyWithout);
}

TEST_F(HostBaseModule, ANewDrawingIsMarkedToo) {
    std::wstring t = run("LOAD TqBase23.zrx\nNEW\nNAMED\nHISTORY\nUNLOAD TqBase23.zrx\n");
    EXPECT_NE(outputOf(t, L"NAMED").find(L"VELMORA (dictionary)"), std::wstring::npos);
    EXPECT_NE(outputOf(t, L"HISTORY").find(L"Undo groups: 0, recording on"), std::wstring::npos)
        << dozuv::toUtf8(outputOf(t, L"HISTORY"));
}

}  // namespace
