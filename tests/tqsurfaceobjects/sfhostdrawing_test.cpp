// A drawing of design points written here and opened by the host program's
// script, which draws it as an SVG picture.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/drawingtesting.h"
#include "sftesting.h"
#include "support/hostsessiontesting.h"
#include "tqobjects/tqobfunctions.h"
#include "tqsurfaceobjects/tqdbredpoint.h"
#include "zrx/ap.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/rx.h"

namespace {

using RedPointDrawing = dozuvtest::HostSessionTest;

// Three design points, one in each board location, saved as `file`.
void writeRedPointDrawing(const std::filesystem::path& file) {
    // The constructor loads the module and opens a new drawing, so it has to come before the first
    // `new TqDbRedPoint`.
    tqsftest::DrawingToSave drawing;
    ZcDbDatabase* db = drawing.db();
    ASSERT_NE(db, nullptr);
    // Two decimals in this drawing give the texts the test looks for, such as 99.5 written as
    // "99.50".
    tqobSetPrecision(2, db);
    for (int location = 0; location < 3; ++location) {
        auto* point = new TqDbRedPoint();
        const double x = 40.0 * location;
        point->setPosition(ZcGePoint3d(x, 0, 0));
        point->setTextPosition(ZcGePoint2d(x + 10, 6));
        point->setVisibilityMask(0x1F);
        point->setType(static_cast<unsigned char>(location + 2));
        point->setNumber(location + 1);
        point->setBlackElevation(99.5);
        // The red elevations are 100.126, 101.126 and 102.126. Less the black 99.5 they leave
        // 0.626, 1.626 and 2.626, hence the work elevations "+0.63" and "+2.63" in the picture.
        point->setRedElevation(100.126 + location);
        point->setDescription(location == 0 ? L"угол" : location == 1 ? L"ось" : L"");
        EXPECT_EQ(point->setBoardLocation(static_cast<TqDbRedPoint::BoardLocation>(location)),
                  Zcad::eOk);
        tqtest::addToModelSpace(db, point);
    }
    // Saving also closes every drawing and unloads the module, so neither `db` nor the points may
    // be used after it.
    drawing.save(file);
}

// The SVG's texts, their glyph spans joined.
std::vector<std::string> svgTexts(const std::string& svg) {
    std::vector<std::string> texts;
    for (std::size_t at = svg.find("<text"); at != std::string::npos;
         at = svg.find("<text", at + 1)) {
        const std::size_t open = svg.find('>', at);
        const std::size_t close = svg.find("</text>", open);
        // An element without its end stops the search, and the texts found so far are returned.
        if (open == std::string::npos || close == std::string::npos) break;
        std::string text;
        // The flag rises before the append and falls after it, so both angle brackets are dropped
        // with the tag between them: `<tspan>100</tspan><tspan>.13</tspan>` becomes "100.13".
        bool inTag = false;
        for (std::size_t i = open + 1; i < close; ++i) {
            if (svg[i] == '<') inTag = true;
            if (!inTag) text += svg[i];
            if (svg[i] == '>') inTag = false;
        }
        texts.push_back(text);
    }
    return texts;
}

TEST_F(RedPointDrawing, AScriptOpensTheDesignPointsOfEachBoardLocationAndDrawsThem) {
    // The folder must exist before the drawing is saved into it.
    std::filesystem::create_directories(out);
    writeRedPointDrawing(out / "redpoints.tqdwg");
    const std::wstring t = transcriptOf(
        "LOAD TqSurfaceObjects23.zrx\nOPEN redpoints.tqdwg\nLIST\nSVG redpoints.svg\nCLOSE\n");
    EXPECT_NE(t.find(L"TqDbRedPoint"), std::wstring::npos);
    const std::string svg = tqsftest::readWholeFile(out / "redpoints.svg");
    ASSERT_FALSE(svg.empty());
    // Each point's red, black and work elevations and description, the empty
    // one drawn as a dot.
    const std::vector<std::string> texts = svgTexts(svg);
    // Three points with four texts each make 12.
    EXPECT_EQ(texts.size(), 12u);
    for (const char* text :
         {"100.13", "101.13", "102.13", "99.50", "+0.63", "+2.63", "угол", "ось", "."})
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
}

}  // namespace
