// The host program's script draws the surface's lines in plan and in a 3D
// view, and a first-generation grading with grade markers.
#include <filesystem>
#include <string>

#include "sftesting.h"
#include "support/hostsessiontesting.h"

namespace {

using SurfaceDemo = dozuvtest::HostSessionTest;

TEST_F(SurfaceDemo, AScriptDrawsTheSurfaceLinesInPlanAndInAThreeDimensionalView) {
    const std::wstring t = transcriptOf(
        "LOAD TqSurfaceObjects23.zrx\nNEW\n"
        "SURFACELINES plan.svg plan.png view.svg view.png\nCLOSE\n");
    for (const wchar_t* line :
         {L"  fault 7: 3 vertices, steps 2.00, 2.50 and 1.00 m, upper elevations valid\n",
          L"  in the 3D view the fault stands on 16 wall(s)\n", L"  3 line(s) added\n"})
        EXPECT_NE(t.find(line), std::wstring::npos) << t;
    const std::string plan = tqsftest::readWholeFile(out / "plan.svg");
    const std::string view = tqsftest::readWholeFile(out / "view.svg");
    // Four boundary corners, two elevations at each of the fault's three
    // vertices, two at the breakline's ends.
    EXPECT_EQ(tqsftest::occurrences<std::string>(plan, "<text"), 12);
    // The walls are drawn only in the view.
    EXPECT_GT(view.size(), plan.size());
    for (const char* file : {"plan.png", "view.png"})
        EXPECT_GT(std::filesystem::file_size(out / file), 1000u) << file;
}

TEST_F(SurfaceDemo, AScriptDrawsAFirstGenerationGradingAndMarkersOfEachType) {
    const std::wstring t = transcriptOf(
        "LOAD TqSurfaceObjects23.zrx\nNEW\nFIRSTGRADING\nLIST\nSVG grading.svg\nCLOSE\n");
    for (const wchar_t* line :
         {L"  grading: 1 fill daylight line(s), 29 slope stroke(s), 1 polygon(s), 1 boundar(ies)\n",
          L"  marker of type 0: \"12.5\" over \"18.25\"\n",
          L"  marker of type 1: \"-40.0\" over \"18.25\"\n",
          L"  marker of type 2: \"66.7\" over \"18.25\"\n", L"  4 object(s) added\n",
          L"  TqDbGrade handle", L"  TqDbGradeMarker handle"})
        EXPECT_NE(t.find(line), std::wstring::npos) << t;
    const std::string svg = tqsftest::readWholeFile(out / "grading.svg");
    // Each marker's grade and distance.
    EXPECT_EQ(tqsftest::occurrences<std::string>(svg, "<text"), 6);
    EXPECT_GT(tqsftest::occurrences<std::string>(svg, "<polyline") +
                  tqsftest::occurrences<std::string>(svg, "<path"),
              30);
}

}  // namespace
