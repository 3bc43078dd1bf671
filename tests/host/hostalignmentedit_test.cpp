// ALIGNMENTEDIT: an alignment built from its points of intersection by the
// vertex fillets, a radius typed into its grip dimension, and its grips and
// a hovered radius dimension drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"

namespace {

struct HostAlignmentEdit : dozuvtest::HostSessionTest {};

TEST_F(HostAlignmentEdit, APlanFromPIsEditedThroughAGripDimension) {
    const std::wstring t = transcriptOf(
        "LOAD TqAlignmentObjects23.zrx\nNEW\nALIGNMENTEDIT\nSVG alignmentedit.svg\nCLOSE\n");
    const std::wstring shown = dozuvtest::HostSessionTest::outputOf(t, L"ALIGNMENTEDIT");
    for (const wchar_t* line :
         {L"  PI 1 at (250.000, -0.000): curve, radius 100.000\n",
          L"  PI 2 at (420.000, 200.000): clothoid-curve-clothoid, radius 80.000, clothoids "
          L"40.000 and 50.000\n",
          L"  PI 3 at (640.000, 200.000): clothoid pair, clothoids 60.000 and 60.000\n",
          L"  150 typed into \"Радиус кривой\": the plan rebuilt, 10 elements",
          L"  PI 1 at (250.000, -0.000): curve, radius 150.000\n",
          L"  grip kind 13 at PI 0 (-12.500, 0.000): Начало трассы\n",
          L"  hovered \"Радиус кривой\": AcDbRadialDimension R80.0000\n"})
        EXPECT_NE(shown.find(line), std::wstring::npos) << dozuv::toUtf8(shown);
    std::ifstream svg(out / "alignmentedit.svg");
    const std::string text((std::istreambuf_iterator<char>(svg)), {});
    // Curves red, clothoids blue, the hovered dimension grey.
    for (const char* colour : {"#ff0000", "#0000ff", "#808080"})
        EXPECT_NE(text.find(colour), std::string::npos) << colour;
}

}  // namespace
