// PROFILEVIEWS: a profile view that draws itself with its fault pieces,
// bands, labels and grips, saved and opened again.
#include <gtest/gtest.h>

#include <string>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"

namespace {

struct HostProfileViews : dozuvtest::HostSessionTest {};

// The picture without its title, which names the drawing's file.
std::string hostProfileViewsDrawing(const std::string& svg) {
    const std::size_t from = svg.find("<title>");
    const std::size_t to = svg.find("</title>");
    if (from == std::string::npos || to == std::string::npos) return svg;
    return svg.substr(0, from) + svg.substr(to);
}

// The picture's characters without its markup (texts are drawn a letter to
// a span).
std::string hostProfileViewsLetters(const std::string& svg) {
    std::string out;
    bool inTag = false;
    for (char c : svg) {
        if (c == '<') inTag = true;
        if (!inTag) out += c;
        if (c == '>') inTag = false;
    }
    return out;
}

TEST_F(HostProfileViews, TheViewDrawsItselfAndTheSameAfterReopening) {
    const std::wstring t = transcriptOf(
        "LOAD TqProfileObjects23.zrx\nNEW\nPROFILEVIEWS\nSVG first.svg\nSAVE views.tqdwg\n"
        "CLOSE\nOPEN views.tqdwg\nSVG again.svg\nCLOSE\n");
    const std::wstring shown = outputOf(t, L"PROFILEVIEWS");
    for (const wchar_t* line :
         {L"  view: stations 0 to 400, elevations 80 to 120, a fault at 250 restarting at 75, "
          L"1 top and 3 bottom bands\n",
          L"  3 tangents of the profile listed as the view's elements\n",
          L"  grips: 4 of the view, 1 of the station-elevation label, 3 of the grade label\n"})
        EXPECT_NE(shown.find(line), std::wstring::npos) << dozuv::toUtf8(shown);
    const std::string first = fileBytes(out / "first.svg");
    const std::string again = fileBytes(out / "again.svg");
    ASSERT_NE(first.find("<svg"), std::string::npos);
    // The texts the view and its labels draw themselves: the title, the
    // axes' titles and numbers of both pieces, the bands' titles and the
    // labels' texts (the station-elevation label's two lines, parted by a
    // line feed, each a text of its own), and the station data: four wells
    // and two pavements, 45 in all; and the geometry and elevation bands'
    // values besides.
    EXPECT_GT(countOf(first, "<text"), 45);
    const std::string letters = hostProfileViewsLetters(first);
    // The elevation band shows the design's ends, 102 at its start and 104
    // at its end (the grid's numbers go by tens).
    for (const char* value : {"К-1", "К-4", "асфальтобетон", "щебень", "102.00", "104.00"})
        EXPECT_NE(letters.find(value), std::string::npos) << value;
    EXPECT_EQ(hostProfileViewsDrawing(first), hostProfileViewsDrawing(again));
}

}  // namespace
