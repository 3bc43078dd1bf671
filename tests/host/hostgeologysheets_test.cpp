// The geology pictures: a borehole's column view, the geological section,
// the geology data and the boreholes in 3D, read back from what they draw
// and from their pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/sheetstesting.h"
#include "support/svgtesting.h"
#include "headless/recordingworlddraw.h"
#include "zrx/db.h"

namespace {

using dozuvtest::PlanBox;
using dozuvtest::sheetsExpectReadable;
using dozuvtest::SheetsPicture;
using dozuvtest::SheetsPictureText;
using dozuvtest::SheetsPrim;
using dozuvtest::sheetsShows;

// The sessions of the geology pictures.
struct HostGeologySheets : dozuvtest::HostSheetsTest {};

constexpr const char* kSheetsGeology =
    "LOAD TqGeologyObjects23.zrx\nNEW\n"
    "BOREHOLE С-1 0,0 152.4 Суглинок 2.5 Песок 4 Глина 3\n"
    "BOREHOLE С-2 14,5 151.8 Суглинок 1.5 Песок 5.5 Глина 2\n"
    "BOREHOLE С-3 28,-3 150.9 Суглинок 3 Глина 4\n";

// Each layer of a borehole's column view writes its element, its soil and
// its thickness, each once: the elements BOREHOLE makes are numbered, their
// soils named by the command's words.
TEST_F(HostGeologySheets, AColumnViewWritesEachLayersElementSoilAndThicknessOnce) {
    std::wstring t;
    const std::vector<SheetsPrim> prims =
        drawn(std::string(kSheetsGeology) + "COLUMNVIEW С-1 60,40 5 c.svg c.png\n", t);
    std::vector<std::wstring> texts;
    for (const SheetsPrim& p : prims)
        if (sheetsShows(p)) texts.push_back(p.shown);
    struct Layer {
        const wchar_t* element;
        const wchar_t* soil;
        const wchar_t* thickness;
    };
    for (const Layer& layer : {Layer{L"ИГЭ-1", L"Суглинок", L"Мощность: 2.50"},
                               Layer{L"ИГЭ-2", L"Песок", L"Мощность: 4.00"},
                               Layer{L"ИГЭ-3", L"Глина", L"Мощность: 3.00"}})
        for (const wchar_t* text : {layer.element, layer.soil, layer.thickness})
            EXPECT_EQ(std::count(texts.begin(), texts.end(), text), 1) << dozuv::toUtf8(text);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), L"Мощность:"), 0);
    EXPECT_NE(t.find(L"element \"ИГЭ-1\" of the soil \"Суглинок\" made"), std::wstring::npos)
        << dozuv::toUtf8(t);
    sheetsExpectReadable(picture("c.svg", "c.png"), "c");
}

// Each layer's label (its element, its soil and its thickness) stands whole
// inside the layer, a thin one too: a layer of 1.8 m is 9 units high at 5
// units a metre, where the standard label reaches below it, under the next
// layer's background.
TEST_F(HostGeologySheets, AColumnViewWritesEachLayersLabelInsideTheLayer) {
    std::wstring t;
    const std::vector<SheetsPrim> prims = drawn(
        "LOAD TqGeologyObjects23.zrx\nNEW\n"
        "BOREHOLE С-1 0,0 152.4 Суглинок 1.8 Песок 3.5 Глина 4.2\n"
        "COLUMNVIEW С-1 60,40 5 c.svg c.png\n",
        t);
    // The mouth at y 40, each metre of depth 5 units down.
    struct Layer {
        const wchar_t* element;
        const wchar_t* name;
        const wchar_t* thickness;
        double top, bottom;
    };
    const Layer layers[] = {{L"ИГЭ-1", L"Суглинок", L"Мощность: 1.80", 40.0, 31.0},
                            {L"ИГЭ-2", L"Песок", L"Мощность: 3.50", 31.0, 13.5},
                            {L"ИГЭ-3", L"Глина", L"Мощность: 4.20", 13.5, -7.5}};
    ASSERT_NE(t.find(L"mouth 152.40 at y 40.00"), std::wstring::npos) << dozuv::toUtf8(t);
    for (const Layer& layer : layers) {
        int found = 0;
        for (const SheetsPrim& p : prims) {
            if (!sheetsShows(p) ||
                (p.shown != layer.element && p.shown != layer.name && p.shown != layer.thickness))
                continue;
            const PlanBox box = dozuvtest::textBox(p);
            // The title's texts stand above the mouth.
            if (box.y0 > 40.0) continue;
            ++found;
            EXPECT_GE(box.y0, layer.bottom) << dozuv::toUtf8(p.shown);
            EXPECT_LE(box.y1, layer.top) << dozuv::toUtf8(p.shown);
        }
        // Its element's name, its soil's and its thickness.
        EXPECT_EQ(found, 3) << dozuv::toUtf8(layer.name);
    }
}

// The sounding graph's grid writes each of its values once, the values a
// step apart and clear of each other; the transcript says what the columns
// show of the borehole (its layers, and no samples, water levels or
// soundings: BOREHOLE gives none).
TEST_F(HostGeologySheets, AColumnViewWritesEachGridValueOnceAndSaysWhatItShows) {
    std::wstring t;
    const std::vector<SheetsPrim> prims =
        drawn(std::string(kSheetsGeology) + "COLUMNVIEW С-1 60,40 5 c.svg c.png\n", t);
    const std::string shown = dozuv::toUtf8(outputOf(t, L"COLUMNVIEW С-1 60,40 5 c.svg c.png"));
    EXPECT_EQ(shown.find("not drawn"), std::string::npos) << shown;
    std::smatch m;
    const bool said = std::regex_search(
        shown, m,
        std::regex(
            R"re(the borehole's 3 layer\(s\) [^,]*, 0 sample\(s\), 0 water level\(s\) and 0 sounding point\(s\); the graph's grid every ([0-9.]+) of resistance)re"));
    EXPECT_TRUE(said) << shown;
    const double step = said ? std::stod(m[1]) : std::nan("");
    std::map<double, std::vector<PlanBox>> values;  // by the value written
    for (const SheetsPrim& p : prims)
        if (sheetsShows(p) && std::regex_match(p.shown, std::wregex(LR"(\d+)")))
            values[std::stod(p.shown)].push_back(dozuvtest::textBox(p));
    ASSERT_GE(values.size(), 3u);
    double before = 0.0;
    const PlanBox* left = nullptr;
    for (const auto& [value, boxes] : values) {
        EXPECT_EQ(boxes.size(), 1u) << value << " is written " << boxes.size() << " times";
        if (said) {
            EXPECT_NEAR(value - before, step, 1e-9) << value;
        }
        if (left) {
            EXPECT_FALSE(left->meets(boxes.front())) << value << " meets the value before it";
            EXPECT_LT(left->x1, boxes.front().x0) << value;
        }
        before = value;
        left = &boxes.front();
    }
    sheetsExpectReadable(picture("c.svg", "c.png"), "c");
}

// The geological section names each borehole and each layer in its
// columns, readable in the picture and whole inside the view's frame.
TEST_F(HostGeologySheets, TheGeologicalSectionsNamesReadWholeInsideItsFrame) {
    std::wstring t;
    drawn(std::string(kSheetsGeology) +
              "GEOLOGYDATA d.svg d.png 0,152.8 20,151.6 38,150.6\nGEOLOGYSECTION s.svg s.png\n",
          t);
    const SheetsPicture section = picture("s.svg", "s.png");
    int names = 0, elements = 0;
    for (const SheetsPictureText& text : section.texts) {
        const bool borehole = text.text.rfind("С-", 0) == 0;
        const bool element = text.text == "ИГЭ-1" || text.text == "ИГЭ-2" || text.text == "ИГЭ-3";
        if (!borehole && !element) continue;
        (borehole ? names : elements) += 1;
        ASSERT_TRUE(text.clipped) << text.text;
        EXPECT_TRUE(text.box.within(text.clip)) << text.text << " is cut by the frame";
    }
    EXPECT_EQ(names, 3);
    // Each of the 8 layers (3, 3 and 2) in its left and right column.
    EXPECT_EQ(elements, 16);
    sheetsExpectReadable(section, "s");
}

// BOREHOLES3D shows the boreholes alone and counts their layers, not the
// cylinders of a sewer's wells 500 m off to the south-west.
TEST_F(HostGeologySheets, TheBoreholesIn3dAreTheBoreholesAlone) {
    const std::string wells = file(
        "wells.txt", "-500 -500 150 148 КК-1\n-540 -500 149.5 147.6 КК-2\n-580 -500 149 147.2\n");
    std::wstring t;
    drawn("LOAD TqGeologyObjects23.zrx\nLOAD TqNetworkObjects23.zrx\nNEW\nNETWORKPOINTS SEWER К1 " +
              wells + "\n" +
              std::string(kSheetsGeology).substr(std::string(kSheetsGeology).find("BOREHOLE")) +
              "BOREHOLES3D b.svg b.png\n",
          t);
    // The layers: 3, 3 and 2.
    EXPECT_NE(t.find(L"3 borehole(s) with 8 layer cylinder(s)"), std::wstring::npos)
        << dozuv::toUtf8(t);
    // The picture's coordinates run from its corner just below what it
    // draws, seen from the south-east: the wells would put it some 500 off.
    dozuvtest::SvgWorld world;
    ASSERT_TRUE(dozuvtest::svgWorld(fileBytes(out / "b.svg"), world));
    EXPECT_GT(world.x0, -100.0);
    EXPECT_GT(world.y0, -100.0);
}

// The geology data picture writes each borehole's name at least 8 pixels
// high, boreholes 60 m apart too.
TEST_F(HostGeologySheets, TheGeologyDataPictureWritesItsNamesReadably) {
    std::wstring t;
    drawn(
        "LOAD TqGeologyObjects23.zrx\nNEW\n"
        "BOREHOLE С-1 0,0 124.2 Суглинок 1.8 Песок 3.5 Глина 4.2\n"
        "BOREHOLE С-2 60,10 123.1 Суглинок 2.4 Песок 2.1 Глина 5\n"
        "BOREHOLE С-3 120,5 122.6 Суглинок 1.6 Глина 6\n"
        "GEOLOGYDATA d.svg d.png 0,124.6 60,123.9 125,122.4 130,122.3\n",
        t);
    const SheetsPicture data = picture("d.svg", "d.png");
    ASSERT_GT(data.pixels, 0.0);
    std::vector<std::string> names;
    for (const SheetsPictureText& text : data.texts) {
        names.push_back(text.text);
        EXPECT_GE(text.size * data.pixels, 8.0 - 1e-9)
            << text.text << " is " << text.size * data.pixels << " pixels high";
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"С-1", "С-2", "С-3"}));
}

// Element names longer than a column of 2.5 m widen the columns: each is
// written whole inside its column, clear of its neighbour's, soils of long
// names too (the columns name the elements, numbered "ИГЭ-1"...).
TEST_F(HostGeologySheets, TheGeologicalSectionsColumnsHoldTheirElementsNames) {
    std::wstring t;
    drawn(
        "LOAD TqGeologyObjects23.zrx\nNEW\n"
        "BOREHOLE С-1 0,0 152.4 \"Насыпной грунт\" 0.8 \"Песок мелкий пылеватый\" 4 Глина 3\n"
        "BOREHOLE С-2 30,5 151.8 \"Насыпной грунт\" 1.2 \"Песок мелкий пылеватый\" 3 Глина 4\n"
        "GEOLOGYDATA d.svg d.png 0,152.8 40,151.6\nGEOLOGYSECTION s.svg s.png\n",
        t);
    const SheetsPicture section = picture("s.svg", "s.png");
    int names = 0;
    for (const SheetsPictureText& text : section.texts) {
        if (text.text != "ИГЭ-1" && text.text != "ИГЭ-2" && text.text != "ИГЭ-3") continue;
        ++names;
        ASSERT_TRUE(text.clipped) << text.text;
        EXPECT_TRUE(text.box.within(text.clip)) << text.text << " is cut by its column";
    }
    // Each of the 6 layers in its left and right column.
    EXPECT_EQ(names, 12);
    sheetsExpectReadable(section, "s");
}

}  // namespace
