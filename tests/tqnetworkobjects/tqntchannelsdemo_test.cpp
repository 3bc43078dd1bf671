// The host program's script draws networks with channels and node schemes
// in plan and in a 3D view and lists a 3D model split at a drop.
#include <filesystem>
#include <string>

#include "support/hostsessiontesting.h"

namespace {

using NetworkChannelsDemo = dozuvtest::HostSessionTest;

// The script runs in a host session, and the test checks first the transcript and then the files.
// In the В1 line the first polyline ends at height 100 and the second starts at the same plan
// point at 97, so the drop of 3 splits the model there.
TEST_F(NetworkChannelsDemo, AScriptDrawsChannelsAndSchemesInPlanAndIn3d) {
    const std::wstring t = transcriptOf(
        "LOAD TqNetworkObjects23.zrx\nNEW\n"
        "NETWORKCHANNELS plan.svg plan.png view.svg view.png\nCLOSE\n");
    for (const wchar_t* line :
         {L"  well 1: scheme \"ВК-1\" of block \"УЗЕЛ\" at scale 0.50\n",
          L"  В1 in 3D: 2 polyline(s): (0.00, 0.00, 104.00) (40.00, 0.00, 102.00) (80.00, 20.00, "
          L"100.00) | (80.00, 20.00, 97.00) (120.00, 20.00, 95.00)\n",
          L"  Т1: 3 of 4 spans in channels\n", L"  2 network(s) added\n"})
        EXPECT_NE(t.find(line), std::wstring::npos) << t;
    const std::string plan = fileBytes(out / "plan.svg");
    const std::string view = fileBytes(out / "view.svg");
    // Without this stop an empty plan would meet the zero text count below.
    ASSERT_FALSE(plan.empty());
    // The scheme's label is never drawn; the tubes and channel boxes only in
    // the view.
    EXPECT_EQ(countOf(plan, "<text"), 0);
    EXPECT_GT(countOf(view, "<path"), countOf(plan, "<path"));
    // The pictures' contents are not compared; a size above 1000 bytes only rules out an empty or
    // stub file.
    for (const char* file : {"plan.png", "view.png"})
        EXPECT_GT(std::filesystem::file_size(out / file), 1000u) << file;
}

TEST_F(NetworkChannelsDemo, AScriptDrawsTheWellFamilysNodeKinds) {
    const std::wstring t = transcriptOf(
        "LOAD TqNetworkObjects23.zrx\nNEW\n"
        "NETWORKNODES plan.svg plan.png view.svg view.png\nCLOSE\n");
    // The two chamber pipe ends are symmetric about (20, 0): each is offset by 1.79 and 0.89,
    // about 2.00 away. Each line is searched for on its own, so their order is not checked.
    for (const wchar_t* line :
         {L"  chamber: pipes end at (18.21, -0.89) and (21.79, 0.89)\n",
          L"  hydrant: filled towards (1.00, 0.00)\n", L"  2 network(s) added\n"})
        EXPECT_NE(t.find(line), std::wstring::npos) << t;
    const std::string plan = fileBytes(out / "plan.svg");
    const std::string view = fileBytes(out / "view.svg");
    ASSERT_FALSE(plan.empty());
    EXPECT_GT(countOf(view, "<path"), countOf(plan, "<path"));
    for (const char* file : {"plan.png", "view.png"})
        EXPECT_GT(std::filesystem::file_size(out / file), 1000u) << file;
}

// One name is given where the command wants four, so the test looks for the message that states
// the expected files.
TEST_F(NetworkChannelsDemo, WantsFourPictures) {
    const std::wstring t =
        transcriptOf("LOAD TqNetworkObjects23.zrx\nNEW\nNETWORKCHANNELS plan.svg\n", 1);
    EXPECT_NE(t.find(L"NETWORKCHANNELS takes two plan pictures and two view pictures (SVG, PNG)"),
              std::wstring::npos)
        << t;
}

}  // namespace
