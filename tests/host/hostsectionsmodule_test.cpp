// SAMPLELINES: sample lines of the three geometry modes across an
// alignment, rebuilt by the sections module.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"

namespace {

struct HostSectionsModule : dozuvtest::HostSessionTest {};

TEST_F(HostSectionsModule, SampleLinesOfTheThreeModesAcrossAnAlignment) {
    const std::wstring t =
        transcriptOf("LOAD TqSectionObjects23.zrx\nNEW\nSAMPLELINES\nSVG samplelines.svg\nCLOSE\n");
    const std::wstring shown = dozuvtest::HostSessionTest::outputOf(t, L"SAMPLELINES");
    for (const wchar_t* line :
         {L"  Ось 1 - 1: by widths at station 40.0, valid, from (40.00, 20.00) to (40.00, "
          L"-15.00), offsets -20.00 and 15.00, width 35.00\n",
          L"  Ось 1 - 2: by sample points at station 100.0, valid, from (107.10, 12.29) to "
          L"(91.00, -15.59), offsets -14.20 and 18.00, width 32.20\n",
          L"    sample point 3 at offset -14.20, (112.00, 12.00)\n",
          L"    sample point 2 at offset 18.00, (91.00, -15.59)\n",
          L"  Ось 1 - 2 (1): along a polyline at station 170.0, valid, from (146.00, 42.00) to "
          L"(170.00, 8.00)",
          L"  13 object(s) added"})
        EXPECT_NE(shown.find(line), std::wstring::npos) << dozuv::toUtf8(shown);
    std::ifstream svg(out / "samplelines.svg");
    ASSERT_TRUE(svg);
    const std::string text((std::istreambuf_iterator<char>(svg)), {});
    EXPECT_NE(text.find("<svg"), std::string::npos);
    // The alignment's and the three lines' polylines and the six circles of
    // the station and sample points: ten paths (the entities themselves draw
    // nothing yet).
    std::size_t paths = 0;
    for (std::size_t at = text.find("<path"); at != std::string::npos;
         at = text.find("<path", at + 1))
        ++paths;
    EXPECT_EQ(paths, 10u);
}

}  // namespace
