// NETWORKPOINTS: a network of the user's wells, its spans measured by the
// networks module; bad lines refused with the file and line, the drawing
// left as it was; the network's plan cut to a window around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/demokit/dozuvdemoview.h"
#include "host/hostsession.h"
#include "support/hostsessiontesting.h"
#include "support/svgtesting.h"
#include "headless/recordedprimitive.h"
#include "wincore/textcase.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

struct HostRoadNetwork : dozuvtest::HostSessionTest {};

constexpr const char* kNetworkScriptStart =
    "LOAD TqStyles23.zrx\nLOAD TqNetworkObjects23.zrx\nNEW\n";

TEST_F(HostRoadNetwork, SpansHaveTheLengthsSlopesAndDepthsOfTheirWells) {
    // A byte-order mark, a comment, a blank line, commas and blanks: the
    // first span runs 3-4-5 (50 m) falling 0.25, the second 40 m north
    // falling 0.20; the third well has no name and goes by its number.
    const std::string wells = file("wells.txt",
                                   "\xEF\xBB\xBF# x y ground invert name\n"
                                   "0 0 102.5 100.0 КК-1\n\n"
                                   "30 40 103.0 99.75 КК 2\n"
                                   "30,80, 102.0, 99.55   # the outfall\n");
    std::wstring t;
    int entities = -1;
    EXPECT_EQ(
        runCounting(std::string(kNetworkScriptStart) + "NETWORKPOINTS sewer К1 " + wells + "\n", t,
                    entities),
        0);
    const std::wstring shown = outputOf(t, L"NETWORKPOINTS sewer К1 " + dozuv::fromUtf8(wells));
    for (const wchar_t* line :
         {L"  SEWER \"К1\" (Бытовая канализация): 3 wells, 2 spans, length 90.000\n",
          L"  span 1 КК-1 - КК 2: length 50.000, slope 0.00500 (5.0‰), depths 2.500 and 3.250\n",
          L"  span 2 КК 2 - 3: length 40.000, slope 0.00500 (5.0‰), depths 3.250 and 2.450\n",
          L"  3 well(s) in the network\n"})
        EXPECT_NE(shown.find(line), std::wstring::npos) << dozuv::toUtf8(shown);
    EXPECT_EQ(entities, 1);
}

TEST_F(HostRoadNetwork, KindsGoByKeywordOrTypeNameAndNamesAreNotRepeated) {
    const std::string wells = file("w.txt", "0 0 10 8\n10 0 10 7.9\n");
    std::wstring t;
    int entities = -1;
    EXPECT_EQ(runCounting(std::string(kNetworkScriptStart) + "NETWORKPOINTS Водопровод В1 " +
                              wells + "\nNETWORKPOINTS GAS Г1 " + wells +
                              "\nNETWORKPOINTS water в1 " + wells + "\n",
                          t, entities),
              1);
    EXPECT_NE(t.find(L"  WATER \"В1\" (Водопровод): 2 wells"), std::wstring::npos)
        << dozuv::toUtf8(t);
    EXPECT_NE(t.find(L"  GAS \"Г1\" (Газопровод): 2 wells"), std::wstring::npos);
    EXPECT_NE(t.find(L"Error: NETWORKPOINTS: the drawing has a network \"в1\" already"),
              std::wstring::npos)
        << dozuv::toUtf8(t);
    EXPECT_EQ(entities, 2);
}

TEST_F(HostRoadNetwork, BadFilesAreRefusedByLineAndAddNothing) {
    struct Case {
        const char* text;
        const wchar_t* error;
    };
    const Case cases[] = {
        {"0 0 102 100\n10 0 abc 99\n",
         L"bad.txt:2: the ground elevation is not a number with a decimal point"},
        {"# wells\n0 0 102 100\n10 0 101\n",
         L"bad.txt:3: expected x y ground-elevation invert-elevation [well name]"},
        {"0 0 102 103 КК-1\n10 0 102 100\n",
         L"bad.txt:1: the invert 103.000 lies above the ground "
         L"102.000"},
        {"0 0 102 100\n\n0.0004 0 102 99\n",
         L"bad.txt:3: the well stands where the one before it does (line 1)"},
        {"0 0 102 100\n10 0 102 99.5.1\n", L"bad.txt:2: the invert elevation is not a number"},
        {"0 0 102 100\n", L"bad.txt: a network needs at least two wells, the file has 1"},
        {"0 0 102 100\n1e400 0 102 99\n", L"bad.txt:2: x is beyond 1e8 in size: \"1e400\""},
        // Two wells of one name, in any letter case: a span or a label
        // named by it would not say which well it means.
        {"0 0 102 100 КК-1\n10 0 102 99.5 КК-2\n20 0 102 99 КК-1\n",
         L"bad.txt:3: the well \"КК-1\" has the name of the well of line 1: each well of a "
         L"network has a name of its own"},
        {"0 0 102 100 кк 1\n10 0 102 99.5\n\n20 0 102 99 КК  1\n",
         L"bad.txt:4: the well \"КК 1\" has the name of the well of line 1"},
        {"0;0;102;100;Колодец 7\n10;0;102;99,5;\"колодец 7\"\n",
         L"bad.txt:2: the well \"колодец 7\" has the name of the well of line 1"},
    };
    for (const Case& c : cases) {
        const std::string bad = file("bad.txt", c.text);
        std::wstring t;
        int entities = -1;
        EXPECT_EQ(runCounting(std::string(kNetworkScriptStart) +
                                  "CIRCLE 0,0 1\nNETWORKPOINTS SEWER К1 " + bad + "\n",
                              t, entities),
                  1);
        // The file as the script named it, then the line.
        const std::size_t at =
            t.find(L"Error: NETWORKPOINTS: " + dozuv::fromUtf8(out.string()) + L"/");
        EXPECT_NE(at, std::wstring::npos) << dozuv::toUtf8(t);
        EXPECT_NE(t.find(c.error, at), std::wstring::npos) << c.text << "\n" << dozuv::toUtf8(t);
        // The circle alone.
        EXPECT_EQ(entities, 1) << c.text;
    }
    const std::wstring t =
        transcriptOf(std::string(kNetworkScriptStart) + "NETWORKPOINTS DRAIN Д1 " +
                         file("w.txt", "0 0 1 0\n1 0 1 0\n") + "\n",
                     1);
    EXPECT_NE(t.find(L"Error: NETWORKPOINTS: no network kind \"DRAIN\": SEWER, STORM, WATER, HEAT "
                     L"or GAS"),
              std::wstring::npos)
        << dozuv::toUtf8(t);
}

// The network's plan on a long road: the road and its station labels cut
// to a window around the network, as wide as the smallest text needs to be
// 8 pixels high in the PNG, where a picture of the whole 5 km road would
// write it a pixel high; one picture asked for is refused, adding nothing.
TEST_F(HostRoadNetwork, ThePlanOfTheNetworkWritesItsTextsReadablyOnALongRoad) {
    const std::string wells =
        file("wells.txt", "0 20 102.5 100 КК-1\n60 20 102 99.7 КК-2\n120 30 101.5 99.4 КК-3\n");
    const std::string start = std::string(kNetworkScriptStart) +
                              "LOAD TqProfileObjects23.zrx\nNEW\nALIGNMENTPI Дорога " +
                              file("road.txt", "-2500 0\n2500 0\n") + "\n";
    std::wstring t;
    int entities = -1;
    ASSERT_EQ(
        runCounting(start + "NETWORKPOINTS SEWER К1 " + wells + " n.svg n.png\n", t, entities), 0)
        << dozuv::toUtf8(t);
    const std::string svg = fileBytes(out / "n.svg"), png = fileBytes(out / "n.png");
    ASSERT_GT(png.size(), 24u);
    const auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(png[at + i]);
        return static_cast<double>(v);
    };
    std::smatch m;
    ASSERT_TRUE(std::regex_search(svg, m, std::regex(R"re(<svg [^>]*width="([0-9.]+)")re")));
    dozuvtest::SvgWorld world;
    ASSERT_TRUE(dozuvtest::svgWorld(svg, world));
    // Around the wells, not the road's 5 km.
    EXPECT_GT(world.x0, -100.0);
    EXPECT_LT(world.x1, 250.0);
    EXPECT_LT(world.y0, 0.0);
    EXPECT_GE(be32(16), 1200.0);
    const double pixels = world.scale * be32(16) / std::stod(m[1]);
    const std::vector<dozuvtest::SvgText> texts = dozuvtest::svgTexts(svg);
    ASSERT_FALSE(texts.empty()) << svg.substr(0, 2000);
    int stations = 0;
    for (const dozuvtest::SvgText& text : texts) {
        stations += text.text.rfind("ПК", 0) == 0;
        EXPECT_GE(text.size * pixels, 8.0 - 1e-9)
            << text.text << " is " << text.size * pixels << " pixels high";
        EXPECT_GT(text.box.x0, world.x0);
        EXPECT_LT(text.box.x1, world.x1);
    }
    EXPECT_GT(stations, 0);
    // The road crosses the picture: a line along y = 0 from edge to edge.
    bool road = false;
    const std::regex path("<path d=\"([^\"]*)\"");
    for (std::sregex_iterator it(svg.begin(), svg.end(), path), end; it != end; ++it) {
        const auto points = dozuvtest::svgPathPoints((*it)[1], world);
        if (points.size() == 2 && std::abs(points[0].second) < 1e-6 &&
            std::abs(points[1].second) < 1e-6 &&
            std::abs(points[1].first - points[0].first) > 0.9 * (world.x1 - world.x0) - 1.0)
            road = true;
    }
    EXPECT_TRUE(road);
    // One picture is no plan.
    int before = -1;
    ASSERT_EQ(runCounting(start, t, before), 0);
    EXPECT_EQ(runCounting(start + "NETWORKPOINTS SEWER К2 " + wells + " n.svg\n", t, entities), 1);
    EXPECT_NE(t.find(L"Error: NETWORKPOINTS: the plan takes two pictures (.svg .png), not one"),
              std::wstring::npos)
        << dozuv::toUtf8(t);
    EXPECT_EQ(entities, before);
}

// The plan of a network over a surface: each well named beside it as the
// file names it (its number where the file gives no name), the name clear
// of the pipe, of the wells and of the other names; the pipe a heavy line
// along its spans, the surface's triangles and contours pale behind it.
TEST_F(HostRoadNetwork, ThePlanNamesTheWellsBesideThemAndDrawsThePipeOverAPaleSurface) {
    std::string grid;
    for (int x = -20; x <= 140; x += 20)
        for (int y = -20; y <= 80; y += 20)
            grid += std::to_string(x) + " " + std::to_string(y) + " " +
                    std::to_string(100 + 0.05 * x + 0.1 * y + ((x * 7 + y * 3) % 11) * 0.3) + "\n";
    struct Well {
        double x, y;
        std::string name;
    };
    const std::vector<Well> wells = {
        {10, 10, "КК-1"}, {45, 16, "КК-2"}, {80, 16, "КК-3"}, {100, 50, "4"}, {104, 62, "КК-5"}};
    std::string lines;
    for (std::size_t i = 0; i < wells.size(); ++i)
        lines += std::to_string(wells[i].x) + " " + std::to_string(wells[i].y) + " 110 " +
                 std::to_string(105.0 - 0.1 * i) + (i == 3 ? "" : " " + wells[i].name) + "\n";
    const std::string script = std::string(kNetworkScriptStart) + "SURFACE " +
                               file("grid.txt", grid) + " 1\nNETWORKPOINTS SEWER К1 " +
                               file("wells.txt", lines) + " n.svg n.png\n";
    std::wstring t;
    ASSERT_EQ(run(script, &t), 0) << dozuv::toUtf8(t);
    const std::string svg = fileBytes(out / "n.svg");
    dozuvtest::SvgWorld world;
    ASSERT_TRUE(dozuvtest::svgWorld(svg, world));

    // The segment from a to b meets the box (grown by `by`).
    auto meets = [](const dozuvtest::PlanBox& box, double by, const Well& a, const Well& b) {
        double t0 = 0, t1 = 1;
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double ps[] = {-dx, dx, -dy, dy};
        const double qs[] = {a.x - (box.x0 - by), box.x1 + by - a.x, a.y - (box.y0 - by),
                             box.y1 + by - a.y};
        for (int k = 0; k < 4; ++k) {
            if (ps[k] == 0) {
                if (qs[k] < 0) return false;
                continue;
            }
            const double r = qs[k] / ps[k];
            (ps[k] < 0 ? t0 : t1) = ps[k] < 0 ? std::max(t0, r) : std::min(t1, r);
            if (t0 > t1) return false;
        }
        return true;
    };
    auto distanceTo = [](const dozuvtest::PlanBox& box, const Well& w) {
        return std::hypot(std::max({box.x0 - w.x, 0.0, w.x - box.x1}),
                          std::max({box.y0 - w.y, 0.0, w.y - box.y1}));
    };
    const std::vector<dozuvtest::SvgText> texts = dozuvtest::svgTexts(svg);
    std::vector<dozuvtest::PlanBox> names;
    for (const Well& well : wells) {
        SCOPED_TRACE(well.name);
        std::vector<const dozuvtest::SvgText*> found;
        for (const dozuvtest::SvgText& text : texts)
            if (text.text == well.name) found.push_back(&text);
        ASSERT_EQ(found.size(), 1u) << svg.substr(0, 400);
        const dozuvtest::PlanBox& box = found[0]->box;
        EXPECT_GE(found[0]->size * world.scale, 8.0 - 1e-9) << "pixels high";
        // Beside its well: nearer it than any other, within a few of its
        // own heights, off the pipe and off every well.
        const double near = distanceTo(box, well);
        EXPECT_LT(near, 3 * found[0]->size);
        for (const Well& other : wells) {
            EXPECT_GT(distanceTo(box, other), 0.5) << other.name;
            if (&other != &well) EXPECT_LT(near, distanceTo(box, other)) << other.name;
        }
        for (std::size_t i = 0; i + 1 < wells.size(); ++i)
            EXPECT_FALSE(meets(box, 0.25, wells[i], wells[i + 1])) << "span " << i + 1;
        for (const dozuvtest::PlanBox& before : names) EXPECT_FALSE(box.meets(before));
        names.push_back(box);
    }

    // The pipe: along every span a line 3 pixels wide or more; the surface's
    // lines (all else but the frame, the wells' rings and the names' masks)
    // pale, at a luminance the black pipe stands out against.
    const std::regex path(
        R"re(<path d="([^"]*)" stroke="#([0-9a-f]{6})" stroke-width="([0-9.]+)")re");
    auto luminance = [](const std::string& hex) {
        double l = 0;
        const double weights[] = {0.2126, 0.7152, 0.0722};
        for (int k = 0; k < 3; ++k) {
            const double c = std::stoi(hex.substr(2 * k, 2), nullptr, 16) / 255.0;
            l += weights[k] * (c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
        }
        return l;
    };
    std::vector<bool> spanDrawn(wells.size() - 1, false);
    int surfaceLines = 0;
    std::size_t lastSurfaceLine = 0;
    for (std::sregex_iterator it(svg.begin(), svg.end(), path), end; it != end; ++it) {
        const auto points = dozuvtest::svgPathPoints((*it)[1], world);
        const std::string colour = (*it)[2];
        const double width = std::stod((*it)[3]);
        if (points.size() < 2 || colour == "ffffff") continue;
        bool onSpan = false;
        for (std::size_t i = 0; i + 1 < wells.size(); ++i) {
            const Well &a = wells[i], &b = wells[i + 1];
            const double length = std::hypot(b.x - a.x, b.y - a.y);
            bool all = true;
            for (const auto& [x, y] : points)
                all = all &&
                      std::abs((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x)) / length < 0.05;
            if (!all) continue;
            onSpan = true;
            if (width >= 3.0 && luminance(colour) < 0.05) spanDrawn[i] = true;
        }
        bool ring = false;
        for (const Well& w : wells) {
            bool all = true;
            for (const auto& [x, y] : points) all = all && std::hypot(x - w.x, y - w.y) < 1.5;
            ring = ring || all;
        }
        bool frame = points.size() == 5;
        for (const auto& [x, y] : points)
            frame =
                frame &&
                (std::abs(x - points[0].first) < 1e-6 || std::abs(x - points[2].first) < 1e-6) &&
                (std::abs(y - points[0].second) < 1e-6 || std::abs(y - points[2].second) < 1e-6);
        if (onSpan || ring || frame) continue;
        ++surfaceLines;
        lastSurfaceLine = std::max(lastSurfaceLine, static_cast<std::size_t>(it->position()));
        EXPECT_GE(luminance(colour), 0.45) << "#" << colour << " " << (*it)[1];
    }
    EXPECT_GT(surfaceLines, 20);
    for (std::size_t i = 0; i < spanDrawn.size(); ++i)
        EXPECT_TRUE(spanDrawn[i]) << "span " << i + 1 << " is no heavy line";

    // Each name on its mask, painted after the surface's lines: no line runs
    // through a name.
    const std::regex mask(R"re(<path d="([^"]*)" stroke="#ffffff"[^>]*fill="#ffffff")re");
    for (std::size_t k = 0; k < names.size(); ++k) {
        const double x = (names[k].x0 + names[k].x1) / 2, y = (names[k].y0 + names[k].y1) / 2;
        bool masked = false;
        for (std::sregex_iterator it(svg.begin(), svg.end(), mask), end; it != end; ++it) {
            dozuvtest::PlanBox under;
            for (const auto& [px, py] : dozuvtest::svgPathPoints((*it)[1], world))
                under.add(px, py);
            masked =
                masked || (under.x0 < x && x < under.x1 && under.y0 < y &&
                           y<under.y1&& static_cast<std::size_t>(it->position())> lastSurfaceLine);
        }
        EXPECT_TRUE(masked) << wells[k].name;
    }
}

// The drawing's own pictures (PNG, SVG) are white pages: the wells' names
// stand on masks of the page's white, not of the screen's black.
TEST_F(HostRoadNetwork, TheDrawingsPictureShowsTheWellsNamesOnWhiteMasks) {
    const std::string wells = file("w.txt", "0 0 102 100 КК-1\n30 40 103 99.8 КК-2\n");
    std::wstring t;
    ASSERT_EQ(run(std::string(kNetworkScriptStart) + "NETWORKPOINTS SEWER К1 " + wells +
                      "\nSVG whole.svg\nPNG whole.png\n",
                  &t),
              0)
        << dozuv::toUtf8(t);
    const std::string svg = fileBytes(out / "whole.svg");
    // Each name's mask: the filled path drawn right before its text.
    int masks = 0;
    std::size_t at = 0;
    while ((at = svg.find("<text", at)) != std::string::npos) {
        const std::size_t end = svg.find("</text>", at);
        const std::size_t from = svg.find('>', at) + 1;
        const std::string shown = svg.substr(from, end - from);
        if (shown == "КК-1" || shown == "КК-2") {
            const std::size_t path = svg.rfind("<path", at);
            ASSERT_NE(path, std::string::npos);
            const std::size_t closed = svg.find('>', path) + 1;
            const std::string element = svg.substr(path, closed - path);
            // The path is the element right before the text.
            EXPECT_EQ(svg.find_first_not_of(" \n\t", closed), at) << shown;
            EXPECT_NE(element.find("fill=\"#ffffff\""), std::string::npos) << shown << element;
            ++masks;
        }
        at = end;
    }
    EXPECT_EQ(masks, 2);
}

// What a window of 0,0 to 10,10 shows: lines cut at its edges into the
// pieces inside, a filled area cut to its part inside, texts kept whole
// inside and left out across an edge, what lies inside as it was.
// The drawing's network names are kept between commands: NETWORKPOINTS
// refuses a name exactly when a network of model space bears it in any
// letter case, as a walk of model space finds, after networks added (names
// repeated in other cases), erased, and their groups undone.
TEST_F(HostRoadNetwork, ATakenNameIsRefusedAsAWalkOfModelSpaceWouldFindIt) {
    const std::string wells = file("w.txt", "0 0 10 8\n10 0 10 7.9\n");
    const std::vector<std::wstring> names = {L"К1",   L"к1", L"Net-2", L"NET-2", L"сеть",
                                             L"СЕТЬ", L"Ёж", L"ёж",    L"x1"};
    dozuv::HostSession session(out);
    for (const wchar_t* line : {L"LOAD TqStyles23.zrx", L"LOAD TqNetworkObjects23.zrx", L"NEW"})
        ASSERT_TRUE(session.runLine(line));
    ZcDbDatabase* db = zcDocManager->curDocument()->database();
    auto modelSpace = [db] {
        ZcDbObjectPointer<ZcDbBlockTableRecord> space(db->modelSpaceId(), ZcDb::kForRead);
        return space->entityIds();
    };
    // The networks standing, by id with the name in capitals, and as they
    // stood before each step still in the history.
    using Networks = std::vector<std::pair<ZcDbObjectId, std::wstring>>;
    Networks standing;
    std::vector<Networks> beforeSteps;
    std::mt19937 random(5);
    auto below = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    int refused = 0;
    for (int step = 0; step < 300; ++step) {
        const std::size_t what = below(6);
        if (what <= 2 || standing.empty()) {
            const std::wstring& name = names[below(names.size())];
            bool taken = false;
            for (const auto& network : standing)
                taken = taken || network.second == wc::toUpper(name);
            const std::size_t from = session.transcript().size();
            const bool made =
                session.runLine(L"NETWORKPOINTS SEWER " + name + L" " + dozuv::fromUtf8(wells));
            ASSERT_EQ(made, !taken) << "step " << step << ": " << dozuv::toUtf8(name);
            if (!made) {
                ++refused;
                EXPECT_NE(session.transcript().find(
                              L"the drawing has a network \"" + name + L"\" already", from),
                          std::wstring::npos);
                continue;
            }
            beforeSteps.push_back(standing);
            standing.emplace_back(modelSpace().back(), wc::toUpper(name));
        } else if (what <= 4) {
            beforeSteps.push_back(standing);
            const std::size_t at = below(standing.size());
            db->startUndoGroup(L"ERASE");
            {
                ZcDbObjectPointer<ZcDbEntity> net(standing[at].first, ZcDb::kForWrite);
                ASSERT_EQ(net->erase(), Zcad::eOk);
            }
            db->endUndoGroup();
            standing.erase(standing.begin() + static_cast<std::ptrdiff_t>(at));
        } else if (!beforeSteps.empty()) {
            ASSERT_EQ(db->undoLastGroup(), Zcad::eOk) << "step " << step;
            standing = beforeSteps.back();
            beforeSteps.pop_back();
        }
    }
    // The walk's answers were both kinds, often.
    EXPECT_GT(refused, 30);
    EXPECT_GT(standing.size() + beforeSteps.size(), 30u);
    session.finish();
}

TEST(HostRoadNetworkPictures, AWindowCutsLinesAndAreasAtItsEdgesAndKeepsTextsInside) {
    using Prim = tqheadless::RecordedPrimitive;
    const ZcGePoint2d low(0, 0), high(10, 10);
    auto line = [](std::vector<ZcGePoint3d> points) {
        Prim p;
        p.points = std::move(points);
        p.traits.colorIndex = 3;
        return p;
    };
    auto text = [](const ZcGePoint3d& at) {
        Prim p;
        p.kind = Prim::Kind::kText;
        p.text = p.shown = L"ПК 1";
        p.center = at;
        p.height = 1.0;
        p.width = 3.0;
        return p;
    };
    Prim area = line({{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {-5, 5, 0}});
    area.kind = Prim::Kind::kPolygon;
    area.traits.fillType = kZcGiFillAlways;
    const std::vector<Prim> recorded = {
        line({{-10, 5, 0}, {20, 5, 0}}),                       // across: one piece
        line({{2, 2, 0}, {2, 20, 0}, {8, 20, 0}, {8, 2, 0}}),  // out and back: two
        line({{20, 20, 0}, {30, 20, 0}}),                      // outside: none
        line({{1, 1, 0}, {9, 9, 0}}),                          // inside: as it was
        area,
        text({2, 2, 0}),  // inside
        text({8, 8, 0}),  // across the right edge
    };
    const std::vector<Prim> shown = dozuv::demoCutToWindow(recorded, low, high);
    ASSERT_EQ(shown.size(), 6u);
    const std::vector<std::vector<ZcGePoint3d>> lines = {{{0, 5, 0}, {10, 5, 0}},
                                                         {{2, 2, 0}, {2, 10, 0}},
                                                         {{8, 10, 0}, {8, 2, 0}},
                                                         {{1, 1, 0}, {9, 9, 0}}};
    for (std::size_t k = 0; k < lines.size(); ++k) {
        EXPECT_EQ(shown[k].kind, Prim::Kind::kPolyline) << k;
        EXPECT_EQ(shown[k].traits.colorIndex, 3) << k;
        ASSERT_EQ(shown[k].points.size(), lines[k].size()) << k;
        for (std::size_t i = 0; i < lines[k].size(); ++i)
            EXPECT_TRUE(shown[k].points[i].isEqualTo(lines[k][i]))
                << k << " " << i << ": " << shown[k].points[i].x << "," << shown[k].points[i].y;
    }
    // The square's quarter inside: filled still, of area 25, its corners in
    // the window.
    EXPECT_EQ(shown[4].kind, Prim::Kind::kPolygon);
    EXPECT_EQ(shown[4].traits.fillType, kZcGiFillAlways);
    double twice = 0.0;
    const std::vector<ZcGePoint3d>& q = shown[4].points;
    for (std::size_t i = 0; i < q.size(); ++i) {
        const ZcGePoint3d& a = q[i];
        const ZcGePoint3d& b = q[(i + 1) % q.size()];
        twice += a.x * b.y - b.x * a.y;
        EXPECT_TRUE(a.x >= -1e-12 && a.x <= 5 + 1e-12 && a.y >= -1e-12 && a.y <= 5 + 1e-12)
            << a.x << "," << a.y;
    }
    EXPECT_NEAR(std::abs(twice) / 2.0, 25.0, 1e-9);
    EXPECT_EQ(shown[5].kind, Prim::Kind::kText);
    EXPECT_TRUE(shown[5].center.isEqualTo(ZcGePoint3d(2, 2, 0)));
}

}  // namespace
