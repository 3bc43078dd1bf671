// BUILDING, STAIRS and STREETS: a building with its apertures, stairs with their
// flights and landings from the user's files, drawn in plan (the building
// also from the south-east above); bad lines and refused apertures stop them
// with the file and line, the drawing left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "host/demokit/dozuvdemoview.h"
#include "host/hostsession.h"
#include "support/hostsessiontesting.h"
#include "support/svgtesting.h"

namespace {

struct HostRoadSitePlan : dozuvtest::HostSessionTest {
    // The PNG's size from its header.
    static std::pair<int, int> pngSize(const std::string& png) {
        auto at = [&](std::size_t i) {
            return (static_cast<unsigned char>(png[i]) << 24) |
                   (static_cast<unsigned char>(png[i + 1]) << 16) |
                   (static_cast<unsigned char>(png[i + 2]) << 8) |
                   static_cast<unsigned char>(png[i + 3]);
        };
        if (png.size() < 24) return {0, 0};
        return {static_cast<int>(at(16)), static_cast<int>(at(20))};
    }
    // Runs the command on each bad file after a circle: it fails naming the
    // file and the line, and the circle stays alone in model space.
    struct BadCase {
        const char* text;
        const wchar_t* error;
    };
    void expectRefused(const std::string& command, const std::string& pictures,
                       std::initializer_list<BadCase> cases) {
        for (const BadCase& c : cases) {
            const std::string bad = file("bad.txt", c.text);
            std::wstring t;
            int entities = -1;
            EXPECT_EQ(
                runCounting(std::string(kStart) + "CIRCLE 0,0 1\n" + command + " " + bad + pictures,
                            t, entities),
                1);
            const std::wstring name(command.begin(), command.end());
            const std::size_t at =
                t.find(L"Error: " + name + L": " + dozuv::fromUtf8(out.string()) + L"/");
            EXPECT_NE(at, std::wstring::npos) << dozuv::toUtf8(t);
            EXPECT_NE(t.find(c.error, at), std::wstring::npos) << c.text << "\n"
                                                               << dozuv::toUtf8(t);
            EXPECT_EQ(entities, 1) << c.text;
        }
    }
    static constexpr const char* kStart =
        "LOAD TqStyles23.zrx\nLOAD TqSitePlanObjects23.zrx\nNEW\n";
    // STREETS of the file after a circle. Where an error is expected the
    // script fails naming it, the circle alone in model space, and the
    // answer is false; otherwise the script succeeds and the answer is true,
    // with the transcript and the count of model space's entities.
    bool streetsAfterACircle(const std::string& streets, const wchar_t* error, std::wstring& t,
                             int& entities) {
        const int code = runCounting(
            std::string(kStart) + "CIRCLE 0,0 1\nSTREETS " + streets + " plan.svg plan.png\n", t,
            entities);
        if (!error) {
            EXPECT_EQ(code, 0) << dozuv::toUtf8(t);
            return code == 0;
        }
        EXPECT_EQ(code, 1);
        EXPECT_NE(t.find(L"Error: STREETS: "), std::wstring::npos) << dozuv::toUtf8(t);
        EXPECT_NE(t.find(error), std::wstring::npos) << dozuv::toUtf8(t);
        EXPECT_EQ(entities, 1);
        return false;
    }
};

TEST_F(HostRoadSitePlan, ABuildingOfTenThousandVerticesTakesItsAperturesAndDraws) {
    // A closed square of side 2500 with a vertex every metre, running
    // counter-clockwise; 250 windows of 0.5 in the south wall, each in the
    // middle of its one-metre segment.
    std::ostringstream text;
    for (int i = 0; i < 2500; ++i) text << i << " 0\n";
    for (int i = 0; i < 2500; ++i) text << "2500 " << i << "\n";
    for (int i = 0; i < 2500; ++i) text << 2500 - i << " 2500\n";
    for (int i = 0; i < 2500; ++i) text << "0 " << 2500 - i << "\n";
    text << "CLOSED\nWALL 0.3\n";
    for (int k = 0; k < 250; ++k) text << "APERTURE " << 10 * k + 0.5 << " 0 0.5\n";
    const std::string house = file("big.txt", text.str());
    std::wstring t;
    int entities = -1;
    ASSERT_EQ(runCounting(std::string(kStart) + "BUILDING " + house +
                              " plan.svg plan.png view.svg view.png\n",
                          t, entities),
              0)
        << dozuv::toUtf8(t).substr(0, 2000);
    for (const wchar_t* line :
         {L"  building of 10000 vertices (closed), wall 0.300, ",
          L"  wall axis: perimeter 10000.000, area 6250000.000\n",
          L"  aperture 1: width 0.500 at 0.500,0.000, 0.500 along the wall, facing ",
          L"  aperture 250: width 0.500 at 2490.500,0.000, 2490.500 along the wall, facing ",
          L"  250 aperture(s) in the building\n"})
        EXPECT_NE(t.find(line), std::wstring::npos) << dozuv::toUtf8(line);
    EXPECT_EQ(entities, 1);
}

// The pictures of a fence, a building, stairs and streets made in a drawing
// that holds more (a circle 5 km off, a building beside the fence) show what
// the command made alone, drawn across the picture rather than as a speck
// in it; and a fence's panels in 3D are its own, not another fence's too.
TEST_F(HostRoadSitePlan, ThePicturesShowWhatTheCommandMadeAlone) {
    const std::string house = file("house.txt", "0 0\n20 0\n20 10\n0 10\nCLOSED\nWALL 0.4\n");
    struct Case {
        std::string command;
        bool view;  // a 3D picture too
    };
    const Case cases[] = {
        {"FENCE " + file("fence.txt", "0 0\n20 0\n20 10\n0 10\nCLOSED\nGATE 10 0 3\n"), true},
        {"BUILDING " + house, true},
        {"STAIRS " + file("stairs.txt", "START 0 0 5\nFLIGHT 10\n"), false},
        {"STREETS " + file("streets.txt", "STREET\n0 0\n40 0\n"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        std::wstring t;
        int entities = -1;
        const std::string pictures =
            c.view ? " plan.svg plan.png view.svg view.png\n" : " plan.svg plan.png\n";
        ASSERT_EQ(runCounting(std::string(kStart) + "CIRCLE -5000,-5000 1\n" + c.command + pictures,
                              t, entities),
                  0)
            << dozuv::toUtf8(t);
        // The SVG's coordinates run from the drawing's corner just below
        // what it draws: the circle's would be some 5000 to the south-west.
        for (const char* name : {"plan.svg", "view.svg"}) {
            if (!c.view && std::string(name) == "view.svg") continue;
            dozuvtest::SvgWorld world;
            ASSERT_TRUE(dozuvtest::svgWorld(fileBytes(out / name), world)) << name;
            EXPECT_GT(world.x0, -100.0) << name;
            EXPECT_GT(world.y0, -100.0) << name;
        }
    }
    // The fence's panels in 3D, alone and beside another fence.
    const std::string fence = file("fence2.txt", "0 0\n20 0\n20 10\nGATE 10 0 3\n");
    std::wstring alone, beside;
    int entities = -1;
    ASSERT_EQ(runCounting(
                  std::string(kStart) + "FENCE " + fence + " plan.svg plan.png view.svg view.png\n",
                  alone, entities),
              0);
    ASSERT_EQ(runCounting(std::string(kStart) + "FENCE " + file("other.txt", "50 0\n80 0\n") +
                              " a.svg a.png b.svg b.png\nFENCE " + fence +
                              " plan.svg plan.png view.svg view.png\n",
                          beside, entities),
              0);
    const auto panels = [](const std::wstring& t) {
        const std::size_t at = t.rfind(L"in the 3D view: ");
        return at == std::wstring::npos ? std::wstring() : t.substr(at, t.find(L'\n', at) - at);
    };
    EXPECT_FALSE(panels(alone).empty()) << dozuv::toUtf8(alone);
    EXPECT_EQ(panels(beside), panels(alone));
}

TEST_F(HostRoadSitePlan, ABuildingWithItsAperturesIsListedAndDrawnInPlanAndIn3d) {
    // A 20 by 10 house running counter-clockwise: a door with risk marks
    // and a porch in the south wall, a window with a face line in the east
    // wall, and one in the north wall whose opening ends at (5,10).
    const std::string house = file("house.txt",
                                   "\xEF\xBB\xBF# the house\n0 0\n20,0\n20 10\n0 10\nclosed\n"
                                   "WALL 0.4\nFLOORS 3 2.5\nELEVATION 5\nBLINDAREA 1.0\n"
                                   "APERTURE 10 -1 1.2\nRISK 0.8 0.05 2.2\nPORCH 1.5 2.4 0.1 0.3\n"
                                   "aperture 20.5 5 1.0\nFACELINE\nAPERTURE 5 11 1.5 END\n");
    std::wstring t;
    int entities = -1;
    ASSERT_EQ(runCounting(std::string(kStart) + "BUILDING " + house +
                              " plan.svg plan.png view.svg view.png\n",
                          t, entities),
              0)
        << dozuv::toUtf8(t);
    for (const wchar_t* line :
         {L"  building of 4 vertices (closed), wall 0.400, 3 floor(s) of 2.500 (height 7.500) at "
          L"elevation 5.000\n",
          L"  wall axis: perimeter 60.000, area 200.000\n", L"  blind area 1.000 wide outside\n",
          L"  aperture 1: width 1.200 at 10.000,0.000, 10.000 along the wall, facing outside; "
          L"risk marks 0.800 long; porch 1.500 deep, 2.400 wide\n",
          L"  aperture 2: width 1.000 at 20.000,5.000, 25.000 along the wall, facing outside; "
          L"face line\n",
          // The north wall runs west from (20,10): (5,10) lies 45 along.
          L"  aperture 3: width 1.500 at 5.000,10.000, 45.000 along the wall, facing outside\n",
          L"  3 aperture(s) in the building\n"})
        EXPECT_NE(t.find(line), std::wstring::npos) << dozuv::toUtf8(line) << dozuv::toUtf8(t);
    EXPECT_EQ(entities, 1);
    const std::string plan = fileBytes(out / "plan.svg");
    const std::string view = fileBytes(out / "view.svg");
    // The gaps are painted in the white of the sheet, cutting the walls.
    EXPECT_GE(countOf(plan, "fill=\"#ffffff\"/>") - 1, 3) << plan;
    // In 3D the walls stand: their tops and an edge at every corner besides
    // the base, so the view draws more than the plan.
    EXPECT_GT(countOf(view, "<path"), countOf(plan, "<path") + 4);
    for (const char* png : {"plan.png", "view.png"}) {
        const auto [w, h] = pngSize(fileBytes(out / png));
        EXPECT_EQ(w, 1200) << png;
        EXPECT_GT(h, 300) << png;
    }
    // Without the 3D pair only the plan is drawn.
    std::filesystem::remove(out / "view.svg");
    ASSERT_EQ(runCounting(std::string(kStart) + "BUILDING " + house + " plan.svg plan.png\n", t,
                          entities),
              0)
        << dozuv::toUtf8(t);
    EXPECT_FALSE(std::filesystem::exists(out / "view.svg"));
    EXPECT_NE(t.find(L"Wrote plan.png\n"), std::wstring::npos);
    // One 3D picture alone is refused.
    EXPECT_EQ(
        runCounting(std::string(kStart) + "BUILDING " + house + " plan.svg plan.png view.svg\n", t,
                    entities),
        1);
    EXPECT_NE(t.find(L"Error: BUILDING: the 3D view takes two pictures (.svg .png), not one\n"),
              std::wstring::npos)
        << dozuv::toUtf8(t);
    EXPECT_EQ(entities, 0);
}

TEST_F(HostRoadSitePlan, ABadBuildingLineOrARefusedApertureAddsNothing) {
    expectRefused(
        "BUILDING", " plan.svg plan.png\n",
        {
            {"0 0\n10 0 1 2\n", L"bad.txt:2: expected x y [bulge], CLOSED, WALL"},
            {"0 0\n10 zero\n", L"bad.txt:2: y is not a number"},
            {"0 0\n0.0004 0\n", L"bad.txt:2: the vertex stands where the one before it does"},
            {"0 0\n10 0\nWALL 0\n", L"bad.txt:3: the wall thickness must be above 0"},
            {"0 0\n10 0\nFLOORS 2.5\n",
             L"bad.txt:3: the count of floors must be a whole number from 1 to 1000"},
            {"0 0\n10 0\nROOF maybe\n", L"bad.txt:3: expected ROOF ON or ROOF OFF"},
            {"0 0\n10 0\nCOLOUR 7 300\n", L"bad.txt:3: a colour is a palette number from 1 to 255"},
            {"0 0\n10 0\nRISK 0.8\n", L"bad.txt:3: RISK follows the APERTURE it belongs to"},
            {"0 0\n10 0\nAPERTURE 5 0 1\nPORCH 1 2\nPORCH 1 2\n",
             L"bad.txt:5: the aperture of line 3 has its PORCH already (line 4)"},
            {"0 0\n10 0\nAPERTURE 5 0 1\nPORCH 1 0\n",
             L"bad.txt:4: the porch's depth and width must be above 0"},
            {"0 0\n10 0\nAPERTURE 5 0 1 MIDDLE\n",
             L"bad.txt:3: the point is the aperture's START, CENTER or END"},
            {"0 0\n10 0\nBLINDAREA 1\n",
             L"bad.txt:3: an open building has no outside: say LEFT or RIGHT"},
            {"0 0\n10 0\n10 10\n0 0\nCLOSED\n",
             L"bad.txt:4: the last vertex stands where the first does"},
            {"0 0\n10 0\nCLOSED\n",
             L"bad.txt: a closed building needs at least three vertices, the file has 2"},
            // Centred on a corner where the wall turns.
            {"0 0\n10 0\n10 10\nAPERTURE 10 0 1\n",
             L"bad.txt:4: the building refused the aperture"},
            // Touching the one before it end to end.
            {"0 0\n10 0\nAPERTURE 4 0 2\nAPERTURE 6 0 2\n",
             L"bad.txt:4: the building refused the aperture"},
            // Running past the end of an open wall.
            {"0 0\n10 0\nAPERTURE 9.8 0 1\n", L"bad.txt:3: the building refused the aperture"},
        });
}

TEST_F(HostRoadSitePlan, StairsWithTheirFlightsAndLandingsAreListedAndDrawnInPlan) {
    // Up to the north: landings of 1, 2 and 0.5 around two flights of 5.
    const std::string stairs = file("stairs.txt",
                                    "START 10 20 50\nDIRECTION 90\nWIDTH 2\nSTEP 0.3 0.2\nup\n"
                                    "LANDING 1\nFLIGHT 5\nLANDING 2\nFLIGHT 5\nLANDING 0.5\n");
    std::wstring t;
    int entities = -1;
    ASSERT_EQ(
        runCounting(std::string(kStart) + "STAIRS " + stairs + " plan.svg plan.png\n", t, entities),
        0)
        << dozuv::toUtf8(t);
    // 1 + 2 + 0.5 of landings and 10 treads of 0.3; 10 risers of 0.2 up.
    for (const wchar_t* line :
         {L"  stairs of 2 flight(s) of 5 and 5 step(s), width 2.000, tread 0.300, riser 0.200, "
          L"going up at 90.000 degrees\n",
          L"  landings: first 1.000, after flight 1 2.000, last 0.500\n",
          L"  length 6.500, height 2.000, from elevation 50.000 to end elevation 52.000\n",
          L"  10 step(s) in the stairs\n"})
        EXPECT_NE(t.find(line), std::wstring::npos) << dozuv::toUtf8(line) << dozuv::toUtf8(t);
    EXPECT_EQ(entities, 1);
    // A run 6.5 long to the north and 2 wide: a tall picture, its outline
    // filled in the sheet's white to hide what lies beneath.
    const auto [w, h] = pngSize(fileBytes(out / "plan.png"));
    EXPECT_GT(h, 2 * w);
    const std::string plan = fileBytes(out / "plan.svg");
    EXPECT_EQ(countOf(plan, "fill=\"#ffffff\"/>"), 2) << plan;
    // Without the fill only the sheet is white.
    const std::string bare = file("bare.txt", "START 0 0\nFILL OFF\nFLIGHT 3\n");
    ASSERT_EQ(
        runCounting(std::string(kStart) + "STAIRS " + bare + " plan.svg plan.png\n", t, entities),
        0)
        << dozuv::toUtf8(t);
    EXPECT_EQ(countOf(fileBytes(out / "plan.svg"), "fill=\"#ffffff\"/>"), 1);
}

TEST_F(HostRoadSitePlan, ABadStairsLineAddsNothing) {
    expectRefused(
        "STAIRS", " plan.svg plan.png\n",
        {
            {"FLIGHT 5\n", L"bad.txt: the stairs need their START x y [z]"},
            {"START 0 0\n", L"bad.txt: the stairs need at least one FLIGHT of steps"},
            {"START 0 0\nSTART 1 1\n", L"bad.txt:2: the stairs have their START already (line 1)"},
            {"START 0\n", L"bad.txt:1: expected START x y [z]"},
            {"START 0 0\nFLIGHT 2.5\n", L"bad.txt:2: the count of steps must be a whole number"},
            {"START 0 0\nFLIGHT 0\n", L"bad.txt:2: the count of steps must be 1 or more"},
            {"START 0 0\nLANDING 1\nLANDING 2\nFLIGHT 3\n",
             L"bad.txt:3: a landing follows a FLIGHT or starts the stairs: line 2 gives this one"},
            {"START 0 0\nLANDING -1\n", L"bad.txt:2: the landing's length must be 0 or more"},
            {"START 0 0\nSTEP 0.3 0\nFLIGHT 3\n",
             L"bad.txt:2: the tread and the riser must be 0.01 or more"},
            {"START 0 0\nWIDTH 0.001\n", L"bad.txt:2: the width must be 0.01 or more"},
            {"START 0 0\nDIRECTION east\n", L"bad.txt:2: the direction is not a number"},
            {"START 0 0\nFLIGHT 6000\nFLIGHT 6000\n",
             L"bad.txt:3: the stairs would have more than 10000 steps"},
            {"START 0 0\nUP now\n", L"bad.txt:2: UP stands alone on its line"},
            {"START 0 0\nFILL maybe\n", L"bad.txt:2: expected FILL ON or FILL OFF"},
            {"START 0 0\nSIDEWAYS\n", L"bad.txt:2: expected START, DIRECTION, WIDTH"},
        });
}

TEST(HostRoadSitePlanPictures, AWidePolylineShowsByItsEdges) {
    using Prim = tqheadless::RecordedPrimitive;
    // A closed square wall of width 2 running counter-clockwise, and an open
    // L of width 1; a thin line passes as it is.
    Prim square;
    square.kind = Prim::Kind::kPline;
    square.closed = true;
    square.plineWidth = 2.0;
    square.points = {{0, 0, 5}, {10, 0, 5}, {10, 10, 5}, {0, 10, 5}};
    square.bulges = {0, 0, 0, 0};
    square.outline = {{0, 0, 5}, {10, 0, 5}, {10, 10, 5}, {0, 10, 5}, {0, 0, 5}};
    Prim ell = square;
    ell.closed = false;
    ell.plineWidth = 1.0;
    ell.points = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}};
    ell.bulges = {0, 0, 0};
    ell.outline = ell.points;
    Prim thin = ell;
    thin.plineWidth = 0.0;
    const std::vector<Prim> shown = dozuv::demoWidened({square, ell, thin});
    // The square's two rings, the L's two edges and its two ends, the line.
    ASSERT_EQ(shown.size(), 7u);
    const std::vector<ZcGePoint3d> inner = {{1, 1, 5}, {9, 1, 5}, {9, 9, 5}, {1, 9, 5}, {1, 1, 5}};
    const std::vector<ZcGePoint3d> outer = {
        {-1, -1, 5}, {11, -1, 5}, {11, 11, 5}, {-1, 11, 5}, {-1, -1, 5}};
    const std::vector<ZcGePoint3d> left = {{0, 0.5, 0}, {3.5, 0.5, 0}, {3.5, 4, 0}};
    const std::vector<ZcGePoint3d> right = {{0, -0.5, 0}, {4.5, -0.5, 0}, {4.5, 4, 0}};
    const std::vector<ZcGePoint3d> expected[] = {inner, outer, left, right};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(shown[k].kind, Prim::Kind::kPolyline);
        ASSERT_EQ(shown[k].points.size(), expected[k].size()) << k;
        for (std::size_t i = 0; i < expected[k].size(); ++i)
            EXPECT_TRUE(shown[k].points[i].isEqualTo(expected[k][i]))
                << k << " " << i << ": " << shown[k].points[i].x << "," << shown[k].points[i].y;
    }
    EXPECT_TRUE(shown[4].points[0].isEqualTo(left[0]) && shown[4].points[1].isEqualTo(right[0]));
    EXPECT_TRUE(shown[5].points[0].isEqualTo(left[2]) && shown[5].points[1].isEqualTo(right[2]));
    EXPECT_EQ(shown[6].kind, Prim::Kind::kPline);
}

}  // namespace

namespace {

// STREETS: a T of two plan streets; the side street's end lands on the main
// street through arcs of the junction radius.
TEST_F(HostRoadSitePlan, StreetsAreJoinedListedWithTheirAreasAndDrawnInPlan) {
    const std::string streets = file("streets.txt",
                                     "# a T\nSTREET\nWIDTHS 3.5 2\nRADIUS 6\n0 0\n40 0\n"
                                     "street\nWIDTHS 3.5 2\nRADIUS 6\n20 30\n20 0\n");
    std::wstring t;
    int entities = -1;
    ASSERT_EQ(runCounting(std::string(kStart) + "STREETS " + streets + " plan.svg plan.png\n", t,
                          entities),
              0)
        << dozuv::toUtf8(t);
    // The main street: 40 long, 7 and 11 across its offsets 1 and 2. The
    // side street: offset 1 is 7 wide from y = 11.5 up to 30 and over the
    // 8 below it, with two corners of 8 x 8 less a quarter circle of radius
    // 8: 129.5 + 56 + 2 (64 - 16 pi) = 212.969.
    for (const wchar_t* line :
         {L"  street 1: 2 vertices, 2 offset(s) a side; start free, end free; offset 1 area "
          L"280.000; offset 2 area 440.000\n",
          L"  street 2: 2 vertices, 2 offset(s) a side; start free, end on street 1; offset 1 "
          L"area 212.969",
          L"  2 street(s)\n"})
        EXPECT_NE(t.find(line), std::wstring::npos) << dozuv::toUtf8(line) << dozuv::toUtf8(t);
    EXPECT_EQ(entities, 2);
    // Wider than tall: 40 across, 30 + 5.5 up and down.
    const auto [w, h] = pngSize(fileBytes(out / "plan.png"));
    EXPECT_GT(w, h);
}

// RADIUS 0: the side street's outermost lines meet the main street's
// sharply, its inner ones turn through the width between them (2).
TEST_F(HostRoadSitePlan, StreetsOfJunctionRadiusZeroMeetSharply) {
    const std::string streets = file("streets.txt",
                                     "STREET\nWIDTHS 3.5 2\n0 0\n40 0\n"
                                     "STREET\nWIDTHS 3.5 2\nRADIUS 0\n20 30\n20 0\n");
    std::wstring t;
    int entities = -1;
    ASSERT_EQ(runCounting(std::string(kStart) + "STREETS " + streets + " plan.svg plan.png\n", t,
                          entities),
              0)
        << dozuv::toUtf8(t);
    // Offset 1: 7 wide from y = 5.5 up to 30 and over the 2 below it, with
    // two corners of 2 x 2 less a quarter circle of radius 2: 171.5 + 14 +
    // 2 (4 - pi) = 187.217. Offset 2: 11 wide from y = 5.5 up, square.
    const wchar_t* line =
        L"  street 2: 2 vertices, 2 offset(s) a side; start free, end on street 1; offset 1 "
        L"area 187.217; offset 2 area 269.500\n";
    EXPECT_NE(t.find(line), std::wstring::npos) << dozuv::toUtf8(t);
    EXPECT_EQ(entities, 2);
}

// A main street with a vertex on the straight run from its third vertex to
// its fifth, rounded or not, and a side street ending on its first leg: the
// rounded vertex collapses to a point, so the side street lands alike. Its
// offset 1 is 7 wide from y = 60 up to the main street's offset 1 (138.5)
// with two corners of 10 x 10 less a quarter circle of radius 10: 549.5 +
// 2 (100 - 25 pi) = 592.420; offset 2, 11 wide up to 135.5 with radius 8:
// 830.5 + 2 (64 - 16 pi) = 857.969.
TEST_F(HostRoadSitePlan, ARoundedVertexOnAStraightRunLeavesTheStreetAsWithoutItsRadius) {
    for (const char* vertex : {"226 150 30", "226 150"}) {
        const std::string streets =
            file("streets.txt", std::string("STREET\nWIDTHS 7.5 3\nRADIUS 10\n104 146\n144 146\n"
                                            "206 160\n") +
                                    vertex +
                                    "\n246 140\nSTREET\nWIDTHS 3.5 2\nRADIUS 8\n124 60\n124 146\n");
        std::wstring t;
        int entities = -1;
        ASSERT_EQ(runCounting(std::string(kStart) + "STREETS " + streets + " plan.svg plan.png\n",
                              t, entities),
                  0)
            << dozuv::toUtf8(t);
        const wchar_t* line =
            L"  street 2: 2 vertices, 2 offset(s) a side; start free, end on street 1; offset 1 "
            L"area 592.420; offset 2 area 857.969\n";
        EXPECT_NE(t.find(line), std::wstring::npos) << vertex << "\n" << dozuv::toUtf8(t);
        EXPECT_EQ(entities, 2);
    }
}

TEST_F(HostRoadSitePlan, ABadStreetsLineOrAnImpossibleCornerAddsNothing) {
    expectRefused("STREETS", " plan.svg plan.png\n",
                  {
                      {"# nothing\n", L"bad.txt: the file has no STREET"},
                      {"0 0\n", L"bad.txt:1: expected STREET before the street's lines"},
                      {"STREET\n0 0\n", L"bad.txt:1: the street needs two vertices or more"},
                      {"STREET\n0 0\n10 0\nSTREET\n5 5\n",
                       L"bad.txt:4: the street needs two vertices or more"},
                      {"STREET\nWIDTHS 3.5 -1\n0 0\n10 0\n",
                       L"bad.txt:2: a band's width must be 0.01 to 1000"},
                      {"STREET\nWIDTHS\n", L"bad.txt:2: expected WIDTHS w1 [w2 ...]"},
                      {"STREET\n0 0\nWIDTHS 2\n10 0\n",
                       L"bad.txt:3: WIDTHS comes before the street's vertices"},
                      {"STREET\nRADIUS -2\n", L"bad.txt:2: the radius must be 0 to 1000"},
                      {"STREET\n0 0 1 2\n", L"bad.txt:2: expected STREET, WIDTHS, RADIUS or a"},
                      {"STREET\n0 zero\n", L"bad.txt:2:"},
                      {"STREET x\n", L"bad.txt:1: STREET stands alone on its line"},
                      // Straight back along the first leg: no corner.
                      {"STREET\n0 0\n10 0\n0 0\n",
                       L"bad.txt:4: the street's offset lines cannot turn at this vertex"},
                  });
}

// The second street's end is where the first begins, so the first runs on
// from it: its first vertex turns a corner it did not have alone. Its left
// outermost line meets the next 5.5 m along each leg, past the next vertex
// (1 up) on a straight run (and offset 1's arc, of the 2 between it and the
// outermost line, would come out past it too): the corner is too tight,
// told by the outermost line's own figures. Each street alone is sound, so
// the streets are in the drawing when the outline fails: they go again,
// and the streets, circle and pictures of before stay.
TEST_F(HostRoadSitePlan, AnOutlineUnmadeThroughItsJunctionNamesTheVertexAndAddsNothing) {
    const std::string before =
        file("before.txt", "STREET\n0 1000\n40 1000\nSTREET\n20 1030\n20 1000\n");
    const std::string bad = file("bad.txt",
                                 "STREET\nWIDTHS 3.5 2\n10 0\n10 1\n10 50\n"
                                 "STREET\nWIDTHS 3.5 2\n0 0\n10 0\n");
    const std::string refusedCommand = "STREETS " + bad + " bad.svg bad.png";
    std::wstring t;
    int entities = -1;
    EXPECT_EQ(runCounting(std::string(kStart) + "CIRCLE 0,0 1\nSTREETS " + before +
                              " before.svg before.png\n" + refusedCommand + "\n",
                          t, entities),
              1);
    EXPECT_NE(outputOf(t, dozuv::fromUtf8("STREETS " + before + " before.svg before.png"))
                  .find(L"  2 street(s)\n"),
              std::wstring::npos)
        << dozuv::toUtf8(t);
    const std::wstring refused = outputOf(t, dozuv::fromUtf8(refusedCommand));
    EXPECT_NE(refused.find(L"Error: STREETS: " + dozuv::fromUtf8(bad) +
                           L":3: the corner at this vertex is too tight: its inner lines meet "
                           L"5.5 m along each leg, this leg has 1 m\n"),
              std::wstring::npos)
        << dozuv::toUtf8(t);
    for (const wchar_t* listed : {L"street 1", L"street 2", L"area", L"runs on", L"street(s)"})
        EXPECT_EQ(refused.find(listed), std::wstring::npos) << dozuv::toUtf8(listed);
    EXPECT_FALSE(std::filesystem::exists(out / "bad.svg"));
    EXPECT_FALSE(std::filesystem::exists(out / "bad.png"));
    EXPECT_TRUE(std::filesystem::exists(out / "before.svg"));
    EXPECT_EQ(entities, 3);
}

// Two side streets ending at one rounded vertex of a main street (off its
// rounded axis, so neither lands on it) along nearly one line: the one
// given first runs on into the other and folds back along it, and its
// offset lines would meet far off (some 14 km for 0.0007 radian and bands
// of 4.9 m), drawing the outline out there and back. Such a run-on is
// refused naming both streets, and a single street folding back alike
// too; a run-on that turns back at a plain angle is made, its areas those
// of streets some 80 m long.
TEST_F(HostRoadSitePlan, ARunOnThatFoldsBackIsRefusedNamingTheStreets) {
    const double kFirst = -0.7853981633974483;
    auto at = [](double angle, double length) {
        return std::to_string(60.0 + length * std::cos(angle)) + " " +
               std::to_string(length * std::sin(angle)) + "\n";
    };
    const std::string main = "STREET\nWIDTHS 3.5 1.4\n0 0\n60 0 10\n60 60\n";
    const struct {
        const char* what;
        double apart;          // radians between the two side streets
        double first, second;  // their lengths, in the file's order
        bool single;           // one street out and back instead
        const wchar_t* error;  // null: made
    } cases[] = {
        {"the shorter first", 0.0007, 20, 60, false,
         L"bad.txt:9: street 2 runs on into street 3 back along it: their offset lines would "
         L"meet 14000 m from where they join"},
        {"the longer first", 0.0007, 60, 20, false,
         L"bad.txt:9: street 2 runs on into street 3 back along it: their offset lines would "
         L"meet 14000 m from where they join"},
        {"wider apart", 0.01, 20, 60, false, L"bad.txt:9: street 2 runs on into street 3"},
        {"a single street", 0.0007, 20, 60, true,
         L"bad.txt:9: the street turns back on itself at this vertex: its offset lines would "
         L"meet 14000 m from it"},
        {"a plain angle", 0.6, 20, 60, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string sides = c.single ? "STREET\nWIDTHS 3.5 1.4\n" + at(kFirst, c.first) +
                                                 "60 0\n" + at(kFirst + c.apart, c.second)
                                           : "STREET\nWIDTHS 3.5 1.4\n" + at(kFirst, c.first) +
                                                 "60 0\nSTREET\nWIDTHS 3.5 1.4\n" +
                                                 at(kFirst + c.apart, c.second) + "60 0\n";
        const std::string streets = file("bad.txt", main + sides);
        std::wstring t;
        int entities = -1;
        if (!streetsAfterACircle(streets, c.error, t, entities)) continue;
        EXPECT_NE(t.find(L"end runs on into street 3"), std::wstring::npos) << dozuv::toUtf8(t);
        // Each offset's ring lies within its width of the two side streets'
        // 80 m of axis, its ends' corners and the joint's added.
        const std::string listed = dozuv::toUtf8(t);
        const std::regex area(
            R"re(street [23]: .*offset 1 area ([\d.]+); offset 2 area ([\d.]+))re");
        int sideStreets = 0;
        for (auto it = std::sregex_iterator(listed.begin(), listed.end(), area);
             it != std::sregex_iterator(); ++it, ++sideStreets) {
            EXPECT_LT(std::stod((*it)[1]), 2 * 3.5 * 80 + 4 * 3.5 * 3.5) << it->str();
            EXPECT_LT(std::stod((*it)[2]), 2 * 4.9 * 80 + 4 * 4.9 * 4.9) << it->str();
        }
        EXPECT_EQ(sideStreets, 2) << listed;
        EXPECT_EQ(entities, 4);
    }
}

// STREETS judges each corner by the corner the outline makes, and says what
// the street reports: a mountain hairpin of radius 20, whose offset lines
// would meet 40 m off, is made, its band the ring of 2 w about its axis
// (radius 20 + w at the corner); a 150 degree turn whose kerb has 30 m up
// to where its lines meet is too tight for the kerb's arc of radius 20; a
// sharp corner keeps the limit of ten widths. The same near the origin and
// at site coordinates.
TEST_F(HostRoadSitePlan, StreetCornersAreJudgedByTheOutlineTheyMake) {
    const double kPi = 3.14159265358979323846, w = 3.5;
    auto deg = [&](double d) { return d * kPi / 180.0; };
    const struct {
        const char* what;
        double first, second, turn;  // the legs, the turn between them
        const char* radius;          // the corner's radius as typed, empty: sharp
        const wchar_t* error;        // null: made
    } cases[] = {
        {"a mountain hairpin", 300, 300, 170, " 20", nullptr},
        {"a tight turn", 30 + w * std::tan(deg(75)), 300, 150, " 20",
         L"bad.txt:3: the corner at this vertex is too tight: an arc of radius 20 needs 74.6 m "
         L"of each leg, this leg has 30 m\n"},
        {"a sharp corner beyond ten widths", 300, 300, 170, "",
         L"bad.txt:3: the street turns back on itself at this vertex: its offset lines would "
         L"meet 40 m from it\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const double x0 : {0.0, 4e5}) {
            const double y0 = x0 == 0.0 ? 0.0 : 6e6;
            SCOPED_TRACE(x0);
            std::ostringstream text;
            text.precision(12);
            const double turn = deg(c.turn);
            text << "STREET\n"
                 << x0 << " " << y0 << "\n"
                 << x0 + c.first << " " << y0 << c.radius << "\n"
                 << x0 + c.first + c.second * std::cos(turn) << " "
                 << y0 + c.second * std::sin(turn) << "\n";
            const std::string streets = file("bad.txt", text.str());
            std::wstring t;
            int entities = -1;
            if (!streetsAfterACircle(streets, c.error, t, entities)) continue;
            const double rho = 20 + w;
            const double axis = c.first + c.second - 2 * rho * std::tan(turn / 2) + rho * turn;
            const std::string listed = dozuv::toUtf8(t);
            std::smatch m;
            ASSERT_TRUE(std::regex_search(listed, m, std::regex(R"(offset 1 area ([\d.]+))")))
                << listed;
            EXPECT_NEAR(std::stod(m[1]), 2 * w * axis, 0.02);
            EXPECT_EQ(entities, 2);
        }
    }
}

}  // namespace
