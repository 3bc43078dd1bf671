// The base module in the host: every drawing the host opens gets the
// dictionary "VELMORA" with the xrecord "Command", outside its undo history.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"
#include "zrx/rx.h"

namespace {

namespace fs = std::filesystem;

struct HostBaseModule : dozuvtest::HostSessionTest {};

TEST_F(HostBaseModule, AnOpenedDrawingHoldsTheCommandRecordAndAnUnchangedUndoHistory) {
    // The same drawing saved without the module, and its history as opened then.
    std::wstring plain = transcriptOf(
        "NEW\nLAYER Оси\nSAVE plain.tqdwg\nCLOSE\nOPEN plain.tqdwg\nHISTORY\n"
        "NAMED\nCLOSE\n");
    const std::wstring historyWithout = outputOf(plain, L"HISTORY");
    ASSERT_NE(historyWithout.find(L"Undo groups: "), std::wstring::npos) << historyWithout;
    EXPECT_EQ(outputOf(plain, L"NAMED").find(L"VELMORA"), std::wstring::npos);

    std::wstring t =
        transcriptOf("LOAD TqBase23.zrx\nMODULES\nOPEN plain.tqdwg\nNAMED\nHISTORY\nCLOSE\n");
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
    std::wstring t = transcriptOf("LOAD TqBase23.zrx\nNEW\nNAMED\nHISTORY\nUNLOAD TqBase23.zrx\n");
    EXPECT_NE(outputOf(t, L"NAMED").find(L"VELMORA (dictionary)"), std::wstring::npos);
    EXPECT_NE(outputOf(t, L"HISTORY").find(L"Undo groups: 0, recording on"), std::wstring::npos)
        << dozuv::toUtf8(outputOf(t, L"HISTORY"));
}

}  // namespace
