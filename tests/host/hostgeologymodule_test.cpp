// The geology module in the host: LOAD lists its classes, GEOLOGYVIEW
// shows a section view drawn through its style whose older label records
// became labels, and GEOLOGYSECTION draws the section of the user's
// boreholes inside a section view of their alignment.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"
#include "support/svgtesting.h"
#include "zrx/ap.h"
#include "zrx/db.h"

namespace {

struct HostGeologyModule : dozuvtest::HostSessionTest {};

TEST_F(HostGeologyModule, LoadingListsTheModulesClassesWithTheirParents) {
    const std::wstring t = transcriptOf("LOAD TqGeologyObjects23.zrx\nCLASSES\n");
    const std::wstring shown = dozuvtest::HostSessionTest::outputOf(t, L"CLASSES");
    // Each with its parent; the texts are pinned by the module's own tests.
    for (const wchar_t* line :
         {L"TqDbGeologySite : TqDbStyleObject\n", L"TqDbGeologyClassGround : TqDbStyleObject\n",
          L"TqDbGeologyElement : TqDbStyleEntity\n", L"TqDbGeologyAquifer : TqDbStyleObject\n",
          L"TqDbGeologyBoreholeViewColumnStyleGraph : TqDbGeologyBoreholeViewColumnStyle\n",
          L"TqDbGeologySectionView : TqDbBaseView\n", L"TqDbGeologyViewLabel : TqDbLabel\n",
          L"TqDbSettingsGeology : TqDbSettings\n", L"TqDbGeologyExtendedData : TqDbStyleEntity\n"})
        EXPECT_NE(shown.find(line), std::wstring::npos) << dozuv::toUtf8(line);
}

TEST_F(HostGeologyModule, ASectionViewsOldLabelsBecomeLabelsPlacedByStationAndElevation) {
    const std::wstring t =
        transcriptOf("LOAD TqGeologyObjects23.zrx\nNEW\nGEOLOGYVIEW\nSVG geologyview.svg\nCLOSE\n");
    const std::wstring shown = dozuvtest::HostSessionTest::outputOf(t, L"GEOLOGYVIEW");
    for (const wchar_t* line :
         {L"view: 2 label(s), 0 old record(s) left\n",
          L"label type 73 at station 40.00, elevation 100.00: drawn at (20.00, 50.00)\n",
          L"label type 73 at station 150.00, elevation 96.00: drawn at (75.00, 30.00)\n",
          L"soil class: main LINES45, inclusions SOLID\n",
          L"geological index: \\Q0;\\A1;a{\\H0.6x;\\SIV^2;}Q{\\H0.6x;\\S^;}{\\H0.6x;\\S^;}\n"})
        EXPECT_NE(shown.find(line), std::wstring::npos) << dozuv::toUtf8(shown);
    std::ifstream svg(out / "geologyview.svg");
    ASSERT_TRUE(svg);
    const std::string text((std::istreambuf_iterator<char>(svg)), {});
    EXPECT_NE(text.find("<svg"), std::string::npos);
    // The view draws itself: its axis lines and ticks, each marked.
    const std::size_t drawn = shown.find(L"view drawn by its style: yes, ");
    ASSERT_NE(drawn, std::wstring::npos) << dozuv::toUtf8(shown);
    EXPECT_GT(std::stoi(shown.substr(drawn + 30)), 0) << dozuv::toUtf8(shown);
}

// A borehole's place, elevation and layers' powers, and the ground points of
// GEOLOGYDATA, are finite numbers: anything else is a clear error that adds
// nothing to the drawing.
TEST_F(HostGeologyModule, ValuesThatAreNotFiniteAreRefusedWithAnError) {
    const struct {
        const char* line;
        const wchar_t* error;
    } cases[] = {
        // The host may refuse the point before the command sees it: either
        // way an error.
        {"BOREHOLE B2 nan,0 100 Loam 1", L"Error: "},
        {"BOREHOLE B2 0,inf 100 Loam 1", L"Error: "},
        {"BOREHOLE B2 0,0 -inf Loam 1", L"Error: "},
        {"BOREHOLE B2 0,0 100 Loam inf", L"a layer's power is a finite number above 0: inf"},
        {"BOREHOLE B2 0,0 100 Loam nan", L"a layer's power is a finite number above 0: nan"},
        {"GEOLOGYDATA d.svg d.png 0,nan 20,151", L"two finite numbers: 0,nan"},
        {"GEOLOGYDATA d.svg d.png 0,150 inf,151", L"two finite numbers: inf,151"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::wstring t =
            transcriptOf(std::string("LOAD TqGeologyObjects23.zrx\nNEW\nBOREHOLE B1 0,0 100 Loam "
                                     "2\n") +
                             c.line + "\n",
                         1);
        EXPECT_NE(t.find(c.error), std::wstring::npos) << dozuv::toUtf8(t);
        EXPECT_EQ(t.find(L"borehole \"B2\""), std::wstring::npos) << dozuv::toUtf8(t);
        EXPECT_EQ(t.find(L"ground nan"), std::wstring::npos) << dozuv::toUtf8(t);
    }
}

// A borehole's name is its own in the drawing, in any letter case: a
// section and a column view find a borehole by its name. The second of a
// name is refused saying where the first stands, and adds nothing.
TEST_F(HostGeologyModule, ASecondBoreholeOfANameIsRefused) {
    const std::string start =
        "LOAD TqGeologyObjects23.zrx\nNEW\nBOREHOLE С-1 12.5,-4 100 Суглинок 2\n";
    std::wstring t;
    int before = -1, after = -1;
    ASSERT_EQ(runCounting(start, t, before), 0) << dozuv::toUtf8(t);
    for (const char* line : {"BOREHOLE С-1 30,0 99 Песок 3", "BOREHOLE с-1 30,0 99 Песок 3",
                             "BOREHOLE \"С-1\" 12.5,-4 100"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(runCounting(start + line + "\n", t, after), 1);
        EXPECT_NE(t.find(L"Error: BOREHOLE: the drawing has a borehole \"С-1\" already, at "
                         L"(12.500, -4.000)\n"),
                  std::wstring::npos)
            << dozuv::toUtf8(t);
        EXPECT_EQ(after, before);
    }
    // Another name is taken, and a column view finds each borehole by its own.
    t = transcriptOf(start + "BOREHOLE С-2 30,0 99 Песок 3\nCOLUMNVIEW С-2 0,0 10 c.svg c.png\n");
    EXPECT_NE(t.find(L"borehole \"С-2\": 1 layer(s)"), std::wstring::npos) << dozuv::toUtf8(t);
}

// Two names that look the same are one borehole's name: a second borehole
// whose name differs from the first's only by joiners and selectors that
// show nothing where they stand (or by case too) is refused, naming the
// first as it shows; the joiners and selectors a name's writing needs make
// a name of its own, taken and reported as typed.
TEST_F(HostGeologyModule, NamesThatLookTheSameAreOneBoreholesName) {
    const struct {
        std::string first, second;
        bool refused;
        std::string shown;  // the first as the refusal names it, else the second as taken
    } cases[] = {
        {"B-1", "B-1\uFE0F", true, "B-1"},
        {"B-1\uFE0F", "b-1", true, "B-1\\uFE0F"},
        {"\u0915\u094D", "\u0915\u094D\u200C", true, "\u0915\u094D"},
        {"\u845B", "\u845B\U000E0100", true, "\u845B"},
        {"\U0001F642\U0001F642", "\U0001F642\u200D\U0001F642", true, "\U0001F642\U0001F642"},
        {"\u0421\u043A\u0432\u200D-1", "\u0421\u041A\u0412-1", true, "\u0421\u043A\u0432\\u200D-1"},
        // Names that stand as typed.
        {"\u0686\u0627\u0647\u0647\u0627", "\u0686\u0627\u0647\u200C\u0647\u0627", false,
         "\u0686\u0627\u0647\u200C\u0647\u0627"},
        {"\u0915\u094D\u0937-1", "\u0915\u094D\u200D\u0937-1", false, "\u0915\u094D\u200D\u0937-1"},
        {"\u26A0", "\u26A0\uFE0F", false, "\u26A0\uFE0F"},
        {"\U0001F477\u2640\uFE0F", "\U0001F477\u200D\u2640\uFE0F", false,
         "\U0001F477\u200D\u2640\uFE0F"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        const std::string start =
            "LOAD TqGeologyObjects23.zrx\nNEW\nBOREHOLE " + c.first + " 0,0 100 Суглинок 2\n";
        std::wstring t;
        int before = -1, after = -1;
        ASSERT_EQ(runCounting(start, t, before), 0) << dozuv::toUtf8(t);
        const std::string second = "BOREHOLE " + c.second + " 10,0 99 Песок 3\n";
        EXPECT_EQ(runCounting(start + second, t, after), c.refused ? 1 : 0) << dozuv::toUtf8(t);
        if (c.refused) {
            EXPECT_NE(t.find(L"Error: BOREHOLE: the drawing has a borehole \"" +
                             dozuv::fromUtf8(c.shown) + L"\" already, at (0.000, 0.000)\n"),
                      std::wstring::npos)
                << dozuv::toUtf8(t);
            EXPECT_EQ(after, before);
        } else {
            EXPECT_NE(t.find(L"borehole \"" + dozuv::fromUtf8(c.shown) + L"\": 1 layer(s)"),
                      std::wstring::npos)
                << dozuv::toUtf8(t);
            EXPECT_GT(after, before);
        }
    }
}

// GEOLOGYDATA's ground points are capped as the road commands cap their
// coordinates, and run forward along the stations: a profile through them
// gives each borehole a ground elevation, never "nan" or a wrapped 0. A
// tiny elevation is a number like any other.
TEST_F(HostGeologyModule, GroundPointsBeyond1e8OrNotForwardAreRefused) {
    const struct {
        const char* points;
        const wchar_t* error;
    } cases[] = {
        {"0,152 1e308,151", L"the station of a ground point is beyond 1e8 in size: 1e308,151"},
        {"0,1e300 20,-1e300", L"the elevation of a ground point is beyond 1e8 in size: 0,1e300"},
        {"0,152 -1e9,151", L"the station of a ground point is beyond 1e8 in size: -1e9,151"},
        {"0,152 0,151",
         L"the ground points' stations must increase: 0,151 does not come after "
         L"0,152"},
        {"20,152 0,151",
         L"the ground points' stations must increase: 0,151 does not come after "
         L"20,152"},
    };
    const std::string start =
        "LOAD TqGeologyObjects23.zrx\nNEW\nBOREHOLE B1 0,0 100 Loam 2\nBOREHOLE B2 10,0 101 Loam "
        "2\n";
    std::wstring t;
    int before = -1, after = -1;
    ASSERT_EQ(runCounting(start, t, before), 0) << dozuv::toUtf8(t);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        EXPECT_EQ(runCounting(start + "GEOLOGYDATA d.svg d.png " + c.points + "\n", t, after), 1);
        EXPECT_NE(t.find(L"Error: GEOLOGYDATA: " + std::wstring(c.error)), std::wstring::npos)
            << dozuv::toUtf8(t);
        EXPECT_EQ(t.find(L", ground "), std::wstring::npos) << dozuv::toUtf8(t);
        EXPECT_EQ(after, before);
    }
    // The boreholes stand 5 and 15 along the axis, which starts 5 before the
    // first: the ground falls from 152 at 0 to 0 at 20.
    t = transcriptOf(start + "GEOLOGYDATA d.svg d.png 0,152 20,1e-300\n");
    EXPECT_NE(t.find(L"B1: station 5.00, offset 0.00, ground 114.00"), std::wstring::npos)
        << dozuv::toUtf8(t);
    EXPECT_NE(t.find(L"B2: station 15.00, offset 0.00, ground 38.00"), std::wstring::npos)
        << dozuv::toUtf8(t);
}

// A script with three boreholes of three elements, their alignment and
// profile, and the geological section along it.
constexpr const char* kSectionScript =
    "LOAD TqGeologyObjects23.zrx\nNEW\n"
    "BOREHOLE С-1 0,0 152.4 Суглинок 2.5 Песок 4 Глина 3\n"
    "BOREHOLE С-2 14,5 151.8 Суглинок 1.5 Песок 5.5 Глина 2\n"
    "BOREHOLE С-3 28,-3 150.9 Суглинок 3 Глина 4\n"
    "GEOLOGYDATA d.svg d.png 0,152.8 20,151.6 38,150.6\n"
    "GEOLOGYSECTION s.svg s.png\n";

// The points of an SVG element in drawing units (the picture writes its
// pixels): the coordinates of a path's outline, or a circle's centre.
std::vector<std::pair<double, double>> svgPoints(const std::string& element,
                                                 const dozuvtest::SvgWorld& world) {
    std::vector<std::pair<double, double>> points;
    std::smatch m;
    if (std::regex_search(element, m, std::regex(R"re(cx="([-\d.e]+)" cy="([-\d.e]+)")re"))) {
        points.emplace_back(world.x(std::stod(m[1])), world.y(std::stod(m[2])));
        return points;
    }
    if (!std::regex_search(element, m, std::regex(R"re( d="([^"]*)")re"))) return points;
    const std::string d = m[1];
    const std::regex pair(R"re(([-\d.e]+)[ ,]([-\d.e]+))re");
    for (auto it = std::sregex_iterator(d.begin(), d.end(), pair); it != std::sregex_iterator();
         ++it)
        points.emplace_back(world.x(std::stod((*it)[1])), world.y(std::stod((*it)[2])));
    return points;
}

// The paths and circles of an SVG picture, in their order.
std::vector<std::string> svgShapes(const std::string& svg) {
    std::vector<std::string> shapes;
    const std::regex tag(R"re(<(path|circle) [^>]*>)re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), tag); it != std::sregex_iterator();
         ++it)
        shapes.push_back(it->str());
    return shapes;
}

// The colour of a shape that is neither black nor white, which is the
// section's hatching; empty for the others.
std::string hatchColour(const std::string& shape) {
    static const std::regex paint(R"re((stroke|fill)="(#[0-9a-f]{6})")re");
    std::string colour;
    for (auto it = std::sregex_iterator(shape.begin(), shape.end(), paint);
         it != std::sregex_iterator(); ++it) {
        const std::string c = (*it)[2];
        if (c != "#000000" && c != "#ffffff") colour = c;
    }
    return colour;
}

// The frame of the graph in the picture's drawing units (y up): its side
// axes are the longest black vertical lines.
struct SectionFrame {
    double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
};

SectionFrame sectionFrame(const std::vector<std::string>& shapes,
                          const dozuvtest::SvgWorld& world) {
    double height = 0.0;
    struct Line {
        double x, y0, y1;
    };
    std::vector<Line> verticals;
    for (const std::string& e : shapes) {
        if (e.find("stroke=\"#000000\"") == std::string::npos) continue;
        const auto p = svgPoints(e, world);
        if (p.size() != 2 || std::abs(p[0].first - p[1].first) > 1e-9) continue;
        verticals.push_back(
            {p[0].first, std::min(p[0].second, p[1].second), std::max(p[0].second, p[1].second)});
        height = std::max(height, verticals.back().y1 - verticals.back().y0);
    }
    SectionFrame frame;
    for (const Line& l : verticals) {
        if (height <= 0.0 || l.y1 - l.y0 < height - 1e-6) continue;
        frame.left = std::min(frame.left, l.x);
        frame.right = std::max(frame.right, l.x);
        frame.bottom = std::min(frame.bottom, l.y0);
        frame.top = std::max(frame.top, l.y1);
    }
    return frame;
}

// The stations the transcript gives the section view.
bool sectionViewStations(const std::wstring& shown, double& start, double& end) {
    const std::string report = dozuv::toUtf8(shown);
    std::smatch m;
    if (!std::regex_search(report, m,
                           std::regex(R"re(section view: stations ([-\d.]+) to ([-\d.]+))re")))
        return false;
    start = std::stod(m[1]);
    end = std::stod(m[2]);
    return true;
}

// The picture of GEOLOGYSECTION is the section view and the section as they
// draw themselves: the view's frame with its titled axes, and inside it the
// strata hatched in their elements' colours (three elements, three
// colours), the boreholes' columns named by element, their cells hatched
// with their soils and inside the frame.
TEST_F(HostGeologyModule, TheSectionPictureShowsTheStrataInsideTheViewsFrame) {
    const std::wstring t = transcriptOf(kSectionScript);
    const std::wstring shown =
        dozuvtest::HostSessionTest::outputOf(t, L"GEOLOGYSECTION s.svg s.png");
    EXPECT_NE(shown.find(L"section along \"Геологическая ось\": "), std::wstring::npos)
        << dozuv::toUtf8(shown);
    EXPECT_NE(shown.find(L"new section view: stations "), std::wstring::npos)
        << dozuv::toUtf8(shown);
    const std::string svg = fileBytes(out / "s.svg");
    ASSERT_FALSE(svg.empty());
    EXPECT_FALSE(fileBytes(out / "s.png").empty());

    const std::vector<std::string> elements = svgShapes(svg);
    dozuvtest::SvgWorld world;
    ASSERT_TRUE(dozuvtest::svgWorld(svg, world));
    const SectionFrame frame = sectionFrame(elements, world);
    const double left = frame.left, right = frame.right, bottom = frame.bottom, top = frame.top;
    ASSERT_LT(left, right);

    std::set<std::string> colours;
    const double slack = 1e-3 * (right - left);
    int inside = 0, outside = 0;
    for (const std::string& e : elements) {
        const std::string colour = hatchColour(e);
        if (colour.empty()) continue;
        colours.insert(colour);
        for (const auto& [x, y] : svgPoints(e, world)) {
            const bool in =
                x >= left - slack && x <= right + slack && y >= bottom - slack && y <= top + slack;
            (in ? inside : outside) += 1;
        }
    }
    EXPECT_GE(colours.size(), 3u) << svg.substr(0, 2000);
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);

    // The strata begin at the first borehole; the soil hatches of the column
    // left of it lie between that borehole and the frame's left side.
    const std::string report = dozuv::toUtf8(shown);
    double viewStart = 0.0, viewEnd = 0.0;
    ASSERT_TRUE(sectionViewStations(shown, viewStart, viewEnd)) << report;
    double firstBorehole = 1e300;
    const std::regex outline(R"re(outline \d+ of .*: \d+ node\(s\), stations ([-\d.]+) to)re");
    for (auto it = std::sregex_iterator(report.begin(), report.end(), outline);
         it != std::sregex_iterator(); ++it)
        firstBorehole = std::min(firstBorehole, std::stod((*it)[1]));
    ASSERT_LT(viewStart, firstBorehole);
    ASSERT_LT(firstBorehole, viewEnd);
    const double boreholeX =
        left + (firstBorehole - viewStart) / (viewEnd - viewStart) * (right - left);
    int columnHatch = 0;
    for (const std::string& e : elements) {
        if (hatchColour(e).empty()) continue;
        for (const auto& [x, y] : svgPoints(e, world))
            if (x > left + slack && x < boreholeX - slack) ++columnHatch;
    }
    EXPECT_GT(columnHatch, 0);
    const std::string glyphs = drawnGlyphs(svg);
    for (const char* text : {"Пикеты", "Отметки", "ИГЭ-1", "ИГЭ-2", "ИГЭ-3"})
        EXPECT_NE(glyphs.find(text), std::string::npos) << text;
}

// The view is sized to the section: the strata fill most of the frame's
// height with some air above and below, and the station axis is written at
// regular stations, each over its tick, along the frame's width.
TEST_F(HostGeologyModule, TheSectionFillsItsFrameAndItsStationsAreWrittenAlongIt) {
    const std::wstring shown = dozuvtest::HostSessionTest::outputOf(transcriptOf(kSectionScript),
                                                                    L"GEOLOGYSECTION s.svg s.png");
    const std::string svg = fileBytes(out / "s.svg");
    ASSERT_FALSE(svg.empty());
    const std::vector<std::string> shapes = svgShapes(svg);
    dozuvtest::SvgWorld world;
    ASSERT_TRUE(dozuvtest::svgWorld(svg, world));
    const SectionFrame frame = sectionFrame(shapes, world);
    ASSERT_LT(frame.left, frame.right);
    ASSERT_LT(frame.bottom, frame.top);

    double low = 1e300, high = -1e300;
    for (const std::string& e : shapes) {
        if (hatchColour(e).empty()) continue;
        for (const auto& point : svgPoints(e, world)) {
            low = std::min(low, point.second);
            high = std::max(high, point.second);
        }
    }
    ASSERT_LT(low, high);
    const double height = frame.top - frame.bottom;
    EXPECT_GE((high - low) / height, 0.75) << "strata " << low << " to " << high << " in a frame "
                                           << frame.bottom << " to " << frame.top;
    EXPECT_GT(low - frame.bottom, 1e-3 * height);
    EXPECT_GT(frame.top - high, 1e-3 * height);

    double viewStart = 0.0, viewEnd = 0.0;
    ASSERT_TRUE(sectionViewStations(shown, viewStart, viewEnd)) << dozuv::toUtf8(shown);
    ASSERT_LT(viewStart, viewEnd);
    // A station as the axis writes it: hundreds, "+", metres.
    const std::regex station(R"re((\d+)\+(\d+(?:\.\d+)?)м?)re");
    std::map<double, dozuvtest::SvgText> written;
    for (const dozuvtest::SvgText& text : dozuvtest::svgTexts(svg)) {
        std::smatch m;
        if (!std::regex_match(text.text, m, station)) continue;
        const double value = 100.0 * std::stod(m[1]) + std::stod(m[2]);
        EXPECT_TRUE(written.emplace(value, text).second) << text.text << " is written twice";
    }
    ASSERT_GT(written.size(), 1u) << "the station axis is written only at "
                                  << (written.empty() ? "none" : written.begin()->second.text);
    const double step = std::next(written.begin())->first - written.begin()->first;
    EXPECT_GT(step, 0.0);
    double before = written.begin()->first - step;
    const dozuvtest::SvgText* previous = nullptr;
    for (const auto& [value, text] : written) {
        SCOPED_TRACE(text.text);
        EXPECT_NEAR(value - before, step, 1e-9);
        EXPECT_GE(value, viewStart - 1e-9);
        EXPECT_LE(value, viewEnd + 1e-9);
        // Over the frame, centred on its tick, clear of the one before.
        const double tick =
            frame.left + (value - viewStart) / (viewEnd - viewStart) * (frame.right - frame.left);
        EXPECT_NEAR((text.box.x0 + text.box.x1) / 2, tick, text.size);
        EXPECT_GE(text.box.y0, frame.top);
        if (previous) EXPECT_LT(previous->box.x1, text.box.x0);
        before = value;
        previous = &text;
    }
    // Along the axis, not bunched at one end.
    EXPECT_GE(written.rbegin()->first - written.begin()->first, (viewEnd - viewStart) / 2);
}

// The box of what an entity draws in plan: its points, outlines and texts.
dozuvtest::PlanBox drawnBox(const ZcDbEntity* entity) {
    tqheadless::RecordingWorldDraw draw;
    draw.recordingContext().setDatabase(entity->database());
    draw.drawEntity(entity);
    dozuvtest::PlanBox box;
    auto add = [&](const ZcGePoint3d& at) {
        if (std::isfinite(at.x) && std::isfinite(at.y)) box.add(at.x, at.y);
    };
    for (const tqheadless::RecordedPrimitive& p : draw.primitives()) {
        for (const ZcGePoint3d& at : p.points) add(at);
        for (const ZcGePoint3d& at : p.outline) add(at);
        if (p.kind == tqheadless::RecordedPrimitive::Kind::kText) {
            const dozuvtest::PlanBox text = dozuvtest::textBox(p);
            box.add(text.x0, text.y0);
            box.add(text.x1, text.y1);
        }
    }
    return box;
}

// A new section view goes below everything the drawing holds: a road, lines
// and a circle of a survey drawn below the boreholes, where a view placed
// below the plan of its alignment alone would lie over them. The section
// draws inside the view where it went, and the transcript says where that
// is.
TEST_F(HostGeologyModule, ANewSectionViewIsPlacedBelowEverythingTheDrawingHolds) {
    const std::string script =
        "LOAD TqProfileObjects23.zrx\nLOAD TqGeologyObjects23.zrx\nNEW\nALIGNMENTPI Дорога " +
        file("road.txt", "-20 -30\n20 -70\n60 -40\n") +
        "\nLINE -40,-120 90,-120\nLINE -40,-180 90,-180\nCIRCLE 20,-260 4\n" +
        std::string(kSectionScript).substr(std::string(kSectionScript).find("BOREHOLE"));
    dozuv::HostSession session(out);
    std::istringstream in(script);
    ASSERT_EQ(session.runScript(in), 0) << dozuv::toUtf8(session.transcript());
    const std::wstring shown =
        dozuvtest::HostSessionTest::outputOf(session.transcript(), L"GEOLOGYSECTION s.svg s.png");
    EXPECT_NE(shown.find(L"the new view placed below the drawing's extents"), std::wstring::npos)
        << dozuv::toUtf8(shown);
    ZcApDocument* doc = zcDocManager->curDocument();
    ASSERT_NE(doc, nullptr);
    ZcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(zcdbOpenObject(space, doc->database()->modelSpaceId(), ZcDb::kForRead), Zcad::eOk);
    const std::vector<ZcDbObjectId> ids = space->entityIds();
    space->close();
    dozuvtest::PlanBox view, section, others;
    int views = 0, alignments = 0;
    for (const ZcDbObjectId& id : ids) {
        ZcDbEntity* entity = nullptr;
        ASSERT_EQ(zcdbOpenObject(entity, id, ZcDb::kForRead), Zcad::eOk);
        const std::wstring kind = entity->isA()->name();
        const dozuvtest::PlanBox box = drawnBox(entity);
        entity->close();
        if (box.x0 > box.x1) continue;  // draws nothing
        dozuvtest::PlanBox& into = kind == L"TqDbGeologySectionView" ? view
                                   : kind == L"TqDbGeologySection"   ? section
                                                                     : others;
        into.add(box.x0, box.y0);
        into.add(box.x1, box.y1);
        views += kind == L"TqDbGeologySectionView";
        alignments += kind == L"TqDbAlignment";
    }
    ASSERT_EQ(views, 1);
    EXPECT_EQ(alignments, 1) << "the road";
    ASSERT_LE(others.y0, -260.0) << "the circle below the rest";
    ASSERT_LE(view.x0, view.x1);
    EXPECT_LT(view.y1, others.y0) << "the view from " << view.y0 << " to " << view.y1
                                  << ", the rest from " << others.y0 << " to " << others.y1;
    // The section is drawn in the view, not where the view was made.
    ASSERT_LE(section.x0, section.x1);
    EXPECT_TRUE(section.within(view)) << "section " << section.y0 << " to " << section.y1
                                      << ", view " << view.y0 << " to " << view.y1;
}

// Run again, the command recomputes the section it made and draws it in the
// view it made: nothing new is added to the drawing.
TEST_F(HostGeologyModule, TheSectionCommandReusesItsSectionAndView) {
    std::wstring once, twice;
    int first = 0, second = 0;
    ASSERT_EQ(runCounting(kSectionScript, once, first), 0) << dozuv::toUtf8(once);
    ASSERT_EQ(
        runCounting(std::string(kSectionScript) + "GEOLOGYSECTION t.svg t.png\n", twice, second), 0)
        << dozuv::toUtf8(twice);
    EXPECT_EQ(first, second);
    const std::wstring again =
        dozuvtest::HostSessionTest::outputOf(twice, L"GEOLOGYSECTION t.svg t.png");
    EXPECT_NE(again.find(L"the alignment's section view: "), std::wstring::npos)
        << dozuv::toUtf8(again);
}

// A section drawn from extended data older than the site's boreholes (one
// added since the last GEOLOGYDATA) leaves those boreholes out, and says
// so, naming them and the command that lays the data anew; once GEOLOGYDATA
// has laid them anew, or with no borehole added, it says nothing of it.
TEST_F(HostGeologyModule, ASectionFromDataOlderThanItsBoreholesSaysSo) {
    const std::string fourth = "BOREHOLE С-4 48,2 150.2 Суглинок 2 Глина 4\n";
    const std::string fifth = "BOREHOLE С-5 60,0 150.0 Суглинок 2 Глина 4\n";
    const struct {
        std::string since;
        const wchar_t* notice;  // null: none
    } cases[] = {
        {"", nullptr},
        {fourth,
         L"  the extended data are older than their boreholes: 1 borehole(s) added since "
         L"(\"С-4\") not in the section; GEOLOGYDATA lays the data anew along them all\n"},
        {fourth + fifth,
         L"  the extended data are older than their boreholes: 2 borehole(s) added since "
         L"(\"С-4\", \"С-5\") not in the section; GEOLOGYDATA lays the data anew along them "
         L"all\n"},
        {fourth + "GEOLOGYDATA e.svg e.png 0,152.8 20,151.6 38,150.6 58,150.0\n", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.since);
        const std::wstring t =
            transcriptOf(std::string(kSectionScript) + c.since + "GEOLOGYSECTION t.svg t.png\n");
        const std::wstring first = outputOf(t, L"GEOLOGYSECTION s.svg s.png");
        const std::wstring again = outputOf(t, L"GEOLOGYSECTION t.svg t.png");
        EXPECT_EQ(first.find(L"older than"), std::wstring::npos) << dozuv::toUtf8(first);
        if (c.notice)
            EXPECT_NE(again.find(c.notice), std::wstring::npos) << dozuv::toUtf8(again);
        else
            EXPECT_EQ(again.find(L"older than"), std::wstring::npos) << dozuv::toUtf8(again);
        // The section is drawn all the same, from the boreholes the data list.
        EXPECT_NE(again.find(L"section along \"Геологическая ось\": "), std::wstring::npos)
            << dozuv::toUtf8(again);
    }
}

// A borehole GEOLOGYDATA laid the data along and erased since drops out of
// the section, as the data forget it: the section says so, naming it (with
// the boreholes added since, when there are any), whether it was drawn
// before the erase or not, and in the drawing saved and opened again; once
// the erase is undone, or GEOLOGYDATA has laid the data anew, it says
// nothing of it. BOREHOLEERASE finds the borehole as BOREHOLE compares
// names, and refuses a name no borehole bears.
TEST_F(HostGeologyModule, ASectionNamesTheBoreholesErasedSinceItsData) {
    const std::string script(kSectionScript);
    const std::string data = script.substr(0, script.find("GEOLOGYSECTION"));
    const std::string first = "GEOLOGYSECTION s.svg s.png\n", erase = "BOREHOLEERASE С-2\n";
    const std::wstring erased =
        L"  the extended data are older than their boreholes: 1 borehole(s) erased since "
        L"(\"С-2\") left out of the section; GEOLOGYDATA lays the data anew along those left\n";
    const struct {
        std::string since;
        std::wstring notice;  // empty: none
    } cases[] = {
        {first + erase, erased},
        {erase, erased},
        {first + "BOREHOLEERASE с-2\uFE0F\n", erased},
        {first + erase + "BOREHOLE С-4 48,2 150.2 Суглинок 2 Глина 4\n",
         L"  the extended data are older than their boreholes: 1 borehole(s) added since "
         L"(\"С-4\") not in the section, 1 borehole(s) erased since (\"С-2\") left out of it; "
         L"GEOLOGYDATA lays the data anew along them all\n"},
        {first + erase + "SAVE g.tqdwg\nOPEN g.tqdwg\n", erased},
        {first + erase + "UNDO 1\n", L""},
        {first + erase + "GEOLOGYDATA e.svg e.png 0,152.8 20,151.6 38,150.6\n", L""},
        {first, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.since);
        const std::wstring t = transcriptOf(data + c.since + "GEOLOGYSECTION t.svg t.png\n");
        const std::wstring again = outputOf(t, L"GEOLOGYSECTION t.svg t.png");
        if (c.notice.empty())
            EXPECT_EQ(again.find(L"older than"), std::wstring::npos) << dozuv::toUtf8(again);
        else
            EXPECT_NE(again.find(c.notice), std::wstring::npos) << dozuv::toUtf8(again);
        EXPECT_NE(again.find(L"section along \"Геологическая ось\": "), std::wstring::npos)
            << dozuv::toUtf8(again);
        if (c.since.find("BOREHOLEERASE") != std::string::npos)
            EXPECT_NE(t.find(L"borehole \"С-2\" at (14.000, 5.000) erased: it leaves its site and "
                             L"the extended data that listed it\n"),
                      std::wstring::npos)
                << dozuv::toUtf8(t);
    }
    const std::wstring t = transcriptOf(data + "BOREHOLEERASE С-9\n", 1);
    EXPECT_NE(t.find(L"Error: BOREHOLEERASE: the drawing has no borehole \"С-9\"\n"),
              std::wstring::npos)
        << dozuv::toUtf8(t);
}

// A borehole added after the first GEOLOGYDATA and GEOLOGYSECTION, and the
// two commands run again: the data list all four boreholes along the one
// axis of the name (laid anew, no second one made), and the section drawn
// holds every borehole the data list, from the first station to the last.
// The fourth borehole east of the others, west of them and between them.
TEST_F(HostGeologyModule, ASecondSectionHoldsABoreholeAddedAfterTheFirst) {
    const struct {
        const char* borehole;
        const char* ground;
    } cases[] = {
        {"BOREHOLE С-4 48,2 150.2 Суглинок 2 Глина 4\n", "0,152.8 20,151.6 38,150.6 58,150.0"},
        {"BOREHOLE С-4 -12,1 152.9 Суглинок 2 Песок 3\n", "0,153.1 17,152.8 37,151.6 55,150.6"},
        {"BOREHOLE С-4 21,0 151.3 Песок 4 Глина 3\n", "0,152.8 20,151.6 38,150.6"},
    };
    const std::string again = "GEOLOGYSECTION t.svg t.png";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.borehole);
        const std::string script = std::string(kSectionScript) + c.borehole +
                                   "GEOLOGYDATA e.svg e.png " + c.ground + "\n" + again + "\n";
        dozuv::HostSession session(out);
        std::istringstream in(script);
        ASSERT_EQ(session.runScript(in), 0) << dozuv::toUtf8(session.transcript());
        const std::wstring& t = session.transcript();
        const std::wstring data = dozuvtest::HostSessionTest::outputOf(
            t, L"GEOLOGYDATA e.svg e.png " + dozuv::fromUtf8(c.ground));
        const std::wstring section =
            dozuvtest::HostSessionTest::outputOf(t, dozuv::fromUtf8(again));
        EXPECT_NE(data.find(L"(sample object kind 1): 4 borehole(s)"), std::wstring::npos)
            << dozuv::toUtf8(data);
        // The stations of the boreholes along the axis as laid the second
        // time, and the stations the section's outlines span.
        const std::string listed = dozuv::toUtf8(data), drawn = dozuv::toUtf8(section);
        double first = 1e300, last = -1e300, west = 1e300, east = -1e300;
        int boreholes = 0;
        const std::regex station(R"re(С-\d: station ([-\d.]+),)re");
        for (auto it = std::sregex_iterator(listed.begin(), listed.end(), station);
             it != std::sregex_iterator(); ++it, ++boreholes) {
            first = std::min(first, std::stod((*it)[1]));
            last = std::max(last, std::stod((*it)[1]));
        }
        EXPECT_EQ(boreholes, 4) << listed;
        const std::regex outline(
            R"re(outline \d+ of .*: \d+ node\(s\), stations ([-\d.]+) to ([-\d.]+))re");
        for (auto it = std::sregex_iterator(drawn.begin(), drawn.end(), outline);
             it != std::sregex_iterator(); ++it) {
            west = std::min(west, std::stod((*it)[1]));
            east = std::max(east, std::stod((*it)[2]));
        }
        EXPECT_NEAR(west, first, 0.011) << drawn;
        EXPECT_NEAR(east, last, 0.011) << drawn;
        // One axis, one profile, one extended data, one section and one view.
        ZcApDocument* doc = zcDocManager->curDocument();
        ASSERT_NE(doc, nullptr);
        ZcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(zcdbOpenObject(space, doc->database()->modelSpaceId(), ZcDb::kForRead),
                  Zcad::eOk);
        const std::vector<ZcDbObjectId> ids = space->entityIds();
        space->close();
        std::map<std::wstring, int> kinds;
        for (const ZcDbObjectId& id : ids) {
            ZcDbObject* object = nullptr;
            ASSERT_EQ(zcdbOpenObject(object, id, ZcDb::kForRead), Zcad::eOk);
            ++kinds[object->isA()->name()];
            object->close();
        }
        for (const wchar_t* kind : {L"TqDbAlignment", L"TqDbProfile", L"TqDbGeologyExtendedData",
                                    L"TqDbGeologySection", L"TqDbGeologySectionView"})
            EXPECT_EQ(kinds[kind], 1) << dozuv::toUtf8(kind);
        EXPECT_EQ(kinds[L"TqDbGeologyBorehole"], 4);
    }
}

// GEOLOGYDATA run again, after a fourth borehole west of the others, lays
// its axis anew and says so, with the axis's length before and after; UNDO 1
// then puts back every object as it was before that run, filed byte for
// byte: the axis of the first run, its profile and its extended data.
TEST_F(HostGeologyModule, UndoLaysBackTheAxisASecondRunLaidAnew) {
    dozuv::HostSession session(out);
    // Every object of the current drawing that is not erased, filed, by handle.
    std::vector<std::map<std::uint64_t, std::pair<std::wstring, std::vector<std::uint8_t>>>> states;
    session.addHostCommand(L"TQSTATE", L"", [&](dozuv::HostSession&, const auto&) {
        ZcDbDatabase* db = zcDocManager->curDocument()->database();
        auto& state = states.emplace_back();
        for (const ZcDbObjectId& id : db->objectIds()) {
            ZcDbObject* obj = nullptr;
            if (zcdbOpenObject(obj, id, ZcDb::kForRead) != Zcad::eOk) continue;
            ZcDbDwgFiler filer(ZcDb::kFileFiler, db);
            obj->dwgOutFields(&filer);
            state[id.handle().value()] = {obj->isA()->name(), filer.takeBytes()};
            obj->close();
        }
        return true;
    });
    const std::string script =
        std::string(kSectionScript).substr(0, std::string(kSectionScript).find("GEOLOGYSECTION")) +
        "BOREHOLE С-4 -12,1 152.9 Суглинок 2 Песок 3\nTQSTATE\n"
        "GEOLOGYDATA e.svg e.png 0,153.1 17,152.8 37,151.6 55,150.6\n"
        "TQSTATE\nUNDO 1\nTQSTATE\n";
    std::istringstream in(script);
    ASSERT_EQ(session.runScript(in), 0) << dozuv::toUtf8(session.transcript());
    ASSERT_EQ(states.size(), 3u);
    auto differing = [](const auto& a, const auto& b) {
        std::string said;
        for (const auto& [handle, object] : a) {
            const auto other = b.find(handle);
            if (other == b.end() || other->second != object)
                said += dozuv::toUtf8(object.first) + " " + std::to_string(handle) + "\n";
        }
        for (const auto& [handle, object] : b)
            if (!a.count(handle)) said += dozuv::toUtf8(object.first) + " only after\n";
        return said;
    };
    // The second run changed the axis; the undo put everything back.
    const std::string relaid = differing(states[0], states[1]);
    EXPECT_NE(relaid.find("TqDbAlignment"), std::string::npos) << relaid;
    EXPECT_EQ(differing(states[0], states[2]), "");
    // The axis of the first run ran from 5 west of С-1 to 5 east of С-3, 38 m;
    // laid anew it runs from 5 west of С-4, 50 m, one element each time.
    const std::wstring said = dozuvtest::HostSessionTest::outputOf(
        session.transcript(), L"GEOLOGYDATA e.svg e.png 0,153.1 17,152.8 37,151.6 55,150.6");
    EXPECT_NE(said.find(L" of an earlier run laid anew along the boreholes: 50.000 m of 1 "
                        L"element(s) in place of 38.000 m of 1 (UNDO 1 lays it back)\n"),
              std::wstring::npos)
        << dozuv::toUtf8(said);
}

}  // namespace
