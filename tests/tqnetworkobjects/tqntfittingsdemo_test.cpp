// The host program's script places the lighting poles, docks, stays,
// compensator nodes and gas fittings on networks and draws them.
#include <filesystem>
#include <string>

#include "support/hostsessiontesting.h"

namespace {

using NetworkFittingsDemo = dozuvtest::HostSessionTest;

TEST_F(NetworkFittingsDemo, AScriptDrawsEveryPoleTypeDocksStaysAndGasFittings) {
    const std::wstring t = transcriptOf(
        "LOAD TqNetworkObjects23.zrx\nNEW\n"
        "NETWORKFITTINGS plan.svg plan.png view.svg view.png\nCLOSE\n");
    // Every pole breaks the lighting line; the ring stay breaks the heat
    // main once; the gas fittings break nothing.
    for (const wchar_t* line :
         {L"  Н1: node kinds 6 6 6 6 6 6 6 6 6; 8 part(s)\n",
          L"  Т1: node kinds 0 17 20 5 21 19 20 17 18; 2 part(s)\n",
          L"  Г1: node kinds 0 11 12 13 0; 1 part(s)\n", L"  3 network(s) added\n"})
        EXPECT_NE(t.find(line), std::wstring::npos) << t;
    const std::string plan = fileBytes(out / "plan.svg");
    const std::string view = fileBytes(out / "view.svg");
    ASSERT_FALSE(plan.empty());
    ASSERT_FALSE(view.empty());
    EXPECT_GT(countOf(plan, "<path"), 60) << "rings, arcs, crescents, bars and triangles";
    // The compensator's name is the one text.
    EXPECT_EQ(countOf(plan, "<text"), 1);
    EXPECT_NE(plan.find(">Компенсатор</text>"), std::string::npos);
    for (const char* file : {"plan.png", "view.png"})
        EXPECT_GT(std::filesystem::file_size(out / file), 1000u) << file;
}

}  // namespace
