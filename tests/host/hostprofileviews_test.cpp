// PROFILEVIEWS: a profile view that draws itself with its fault pieces,
// bands, labels and grips, saved and opened again.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"
#include "headless/svg.h"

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

// The view is drawn once into a recorder before its grips are shown (so
// that its marked lines are known): what that drawing captured is given
// back, so drawing the demo again and again does not grow the heap.
TEST_F(HostProfileViews, DrawingTheViewAgainAndAgainKeepsNoHeap) {
    dozuv::HostSession session(out);
    auto once = [&](const char* script) {
        std::istringstream lines(script);
        ASSERT_EQ(session.runScript(lines), 0) << dozuv::toUtf8(session.transcript());
    };
    once("LOAD TqProfileObjects23.zrx\n");
    // The first runs fill what the modules keep for good (styles, pools).
    for (int i = 0; i < 2; ++i) once("NEW\nPROFILEVIEWS\nCLOSE\n");
    constexpr int kRuns = 4;
    const std::size_t before = mallinfo2().uordblks;
    for (int i = 0; i < kRuns; ++i) once("NEW\nPROFILEVIEWS\nCLOSE\n");
    const long long grown = static_cast<long long>(mallinfo2().uordblks) - before;
    // A run's lines in the transcript stay; a drawing's captured title, axes,
    // grid, bands and labels (some 60 KB) must not.
    EXPECT_LT(grown / kRuns, 16 * 1024) << grown;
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

// The ground of six points draws itself green through the view's two
// pieces: its five legs, the one over the fault at 250 once in each piece;
// the green grid lines at the plan's points stand upright and are not
// counted.
TEST_F(HostProfileViews, TheGroundDrawsItselfThroughBothPieces) {
    const std::wstring t =
        transcriptOf("LOAD TqProfileObjects23.zrx\nNEW\nPROFILEVIEWS\nSVG views.svg\n");
    ASSERT_NE(outputOf(t, L"PROFILEVIEWS").find(L"object(s) added"), std::wstring::npos)
        << dozuv::toUtf8(t);
    const std::string svg = fileBytes(out / "views.svg");
    char green[8];
    std::snprintf(green, sizeof green, "#%06x", tqheadless::legibleOnWhite(0x00FF00));
    const std::regex path("<path d=\"([^\"]*)\" stroke=\"" + std::string(green) + "\"");
    const std::regex point("[ML]\\s*([-0-9.e]+)[ ,]([-0-9.e]+)");
    int slanted = 0;
    for (std::sregex_iterator p(svg.begin(), svg.end(), path), end; p != end; ++p) {
        const std::string d = (*p)[1];
        double x0 = 0.0;
        bool first = true;
        for (std::sregex_iterator q(d.begin(), d.end(), point); q != end; ++q) {
            const double x = std::stod((*q)[1]);
            if (!first && std::abs(x - x0) > 1e-6) ++slanted;
            x0 = x;
            first = false;
        }
    }
    EXPECT_EQ(slanted, 6);
}

}  // namespace
