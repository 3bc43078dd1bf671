// ALIGNMENTLABELS: an alignment with label entities of its own, drawn by the
// drawing's standard alignment label styles.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"

namespace {

struct HostAlignmentLabels : dozuvtest::HostSessionTest {};

TEST_F(HostAlignmentLabels, LabelsAtPIsOnElementsAndAtStationsAndOffsets) {
    const std::wstring t = transcriptOf(
        "LOAD TqAlignmentObjects23.zrx\nNEW\nALIGNMENTLABELS\nSVG alignmentlabels.svg\nCLOSE\n");
    const std::wstring shown = dozuvtest::HostSessionTest::outputOf(t, L"ALIGNMENTLABELS");
    for (const wchar_t* line :
         {L"  Подпись трассы - вершина угла at (200.735, 0.000)\n",
          L"  Подпись трассы - прямая at (75.000, 0.000)\n",
          L"  Подпись трассы - кривая at (196.730, -9.473)\n",
          L"  Подпись трассы - пикет-смещение at (60.000, -25.000)\n",
          L"  Подпись трассы - пикет-смещение at (420.000, 12.000)\n", L"  10 object(s) added"})
        EXPECT_NE(shown.find(line), std::wstring::npos) << dozuv::toUtf8(shown);
    std::ifstream svg(out / "alignmentlabels.svg");
    const std::string text((std::istreambuf_iterator<char>(svg)), {});
    // The labels' texts, each a text element of placed characters: a PI's
    // station, a curve's angle and radius, a station and offset.
    std::string characters;
    bool inTag = false;
    for (char c : text) {
        if (c == '<') inTag = true;
        if (!inTag && c != '\n' && c != ' ') characters += c;
        if (c == '>') inTag = false;
    }
    for (const char* shownText : {"2+00.74", "Y-45°50'P-120", "ПИКЕТ:0+60.00СМЕЩЕНИЕ:25.00"})
        EXPECT_NE(characters.find(shownText), std::string::npos) << shownText;
}

}  // namespace
