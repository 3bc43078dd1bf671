// ASSEMBLY, ROADCORRIDOR and CORRIDORPLAN: the corridor of the user's own road
// through the host's own subassembly calculators, over a planar ground where
// every point of the design sections, of the outline and of the side
// slopes' strokes can be worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/hostdemocommands.h"
#include "host/hostsession.h"
#include "support/hostsessiontesting.h"
#include "wincore/codepage.h"

namespace {

// The ground is the plane z = 100 + 0.2 y + 0.005 x: it rises to the left
// of a road running along x (offsets, positive to the right of travel, are
// -y), so the left side slope runs up to it (cut) and the right one down
// (fill); along the road it rises as the design does, so each side stays
// in cut or in fill, and its far edge runs straight between the sections.
constexpr double kGroundAt0 = 100.0, kGroundRise = 0.2, kGroundAlong = 0.005;
// The design: from 100.5 at station 0 rising 1 m over 200 m; lanes 3.5
// wide falling 2% to their edges with a pavement 0.5 deep; cut slopes 1:1.5
// and fill slopes 1:2.
constexpr double kWidth = 3.5, kCrossfall = 0.02, kDepth = 0.5, kCutM = 1.5, kFillM = 2.0;

double crownAt(double station) {
    return 100.5 + station / 200.0;
}
// The ground at a station and offset: x = station, y = -offset.
double groundAt(double station, double offset) {
    return kGroundAt0 + kGroundAlong * station - kGroundRise * offset;
}

// Where the side slope from the edge on the side (-1 left, +1 right) meets
// the plane: the slope's height at offset o is edge + (o - edge offset)
// times its rise outward, the ground's is a line in o; one linear equation.
struct Daylight {
    double offset, elevation;
};
Daylight daylightAt(double station, double side, double width = kWidth) {
    const double edgeOffset = side * width;
    const double edge = crownAt(station) - kCrossfall * width;
    const bool cut = groundAt(station, edgeOffset) > edge;
    const double rise = (cut ? 1.0 / kCutM : -1.0 / kFillM) * side;  // per metre of offset
    // edge + rise (o - edgeOffset) = g0 + a s - k o
    const double o =
        (kGroundAt0 + kGroundAlong * station - edge + rise * edgeOffset) / (rise + kGroundRise);
    return {o, groundAt(station, o)};
}

struct Place {
    double offset = 0, elevation = 0;
    std::wstring codes;
};

// The places a ROADCORRIDOR listing gives for a line: "o e code, code; ...".
std::vector<Place> placesOf(const std::wstring& line) {
    std::vector<Place> places;
    const std::size_t colon = line.find(L": ");
    if (colon == std::wstring::npos) return places;
    std::wstringstream rest(line.substr(colon + 2));
    std::wstring item;
    while (std::getline(rest, item, L';')) {
        std::wstringstream in(item);
        Place p;
        in >> p.offset >> p.elevation;
        std::getline(in, p.codes);
        if (!p.codes.empty() && p.codes[0] == L' ') p.codes.erase(0, 1);
        places.push_back(p);
    }
    return places;
}

// The place of the side whose codes hold the code; NaN when there is none.
Place placeOf(const std::vector<Place>& places, const std::wstring& code, int side) {
    for (const Place& p : places)
        if (p.codes.find(code) != std::wstring::npos &&
            (side == 0 ? std::abs(p.offset) < 1e-9 : p.offset * side > 0))
            return p;
    return {std::nan(""), std::nan(""), L""};
}

struct Point3 {
    double x = 0, y = 0, z = 0;
};
// The points "(x, y, z)" of a line of a LIST.
std::vector<Point3> pointsOf(const std::wstring& line) {
    std::vector<Point3> points;
    std::size_t at = 0;
    while ((at = line.find(L'(', at)) != std::wstring::npos) {
        Point3 p;
        if (std::swscanf(line.c_str() + at, L"(%lf, %lf, %lf)", &p.x, &p.y, &p.z) == 3)
            points.push_back(p);
        ++at;
    }
    return points;
}

std::vector<std::wstring> linesStarting(const std::wstring& text, const std::wstring& start) {
    std::vector<std::wstring> lines;
    std::wstringstream in(text);
    std::wstring line;
    while (std::getline(in, line))
        if (line.rfind(start, 0) == 0) lines.push_back(line);
    return lines;
}

struct HostRoadCorridor : dozuvtest::HostSessionTest {
    // The planar ground over x -50..250, y -50..50, the straight road
    // "Прямая" from (0, 0) to (200, 0), its design, a sample line every 50 m
    // reaching 15 m to either side, and the assembly "Дорога".
    std::string road(const std::string& more, const std::string& assembly = "") {
        std::string points;
        for (double x : {-50.0, 100.0, 250.0})
            for (double y : {-50.0, 0.0, 50.0}) {
                char text[64];
                std::snprintf(text, sizeof text, "%g %g %.4f\n", x, y,
                              kGroundAt0 + kGroundRise * y + kGroundAlong * x);
                points += text;
            }
        const std::string surface = file("plane.txt", points);
        const std::string pis = file("road.txt", "0 0\n200 0\n");
        const std::string design = file("design.txt", "0 100.5\n200 101.5\n");
        const std::string parts =
            file("assembly.txt", assembly.empty() ? defaultAssembly() : assembly);
        return "LOAD TqSectionObjects23.zrx\nLOAD TqCorridorObjects23.zrx\n"
               "LOAD TqVolumeObjects23.zrx\nNEW\nSURFACE " +
               surface + " 1\nALIGNMENTPI Прямая " + pis + "\nPROFILEPVI Прямая Проект " + design +
               "\nSECTIONSALONG Прямая 50 15 15\nASSEMBLY Дорога " + parts + " 300,0\n" + more;
    }
    static std::string defaultAssembly() {
        return "# side kind parameters\n"
               "LEFT LANE 3.5 2 0.5\nLEFT DAYLIGHT 1.5 2\n"
               "RIGHT;LANE;3,5;2;0,5\nRIGHT;DAYLIGHT;1,5;2\n";
    }
    std::string corridor(const std::string& intervals = "START END Дорога 10\n") {
        return "ROADCORRIDOR Прямая Проект " + file("intervals.txt", intervals) + "\n";
    }
};

// Each design section: the crown at the profile's elevation, the edges at
// the crossfall, the pavement's bottom its depth under them, and the side
// slopes ending where 1:1.5 up or 1:2 down meets the plane.
TEST_F(HostRoadCorridor, DesignSectionsStandWhereTheProfileAndTheGroundPutThem) {
    const std::string intervals = file("intervals.txt", "START END Дорога 10\n");
    const std::wstring t = transcriptOf(road("ROADCORRIDOR Прямая Проект " + intervals + "\n"));
    const std::wstring shown =
        outputOf(t, L"ROADCORRIDOR Прямая Проект " + dozuv::fromUtf8(intervals));
    EXPECT_NE(shown.find(L"  5 design section(s) in the corridor"), std::wstring::npos)
        << dozuv::toUtf8(shown);
    EXPECT_NE(shown.find(L"assembly \"Дорога\", sampled every 10.000 m"), std::wstring::npos);
    for (double station : {0.0, 50.0, 100.0, 150.0, 200.0}) {
        SCOPED_TRACE(station);
        char key[64];
        std::snprintf(key, sizeof key, "(%.3f) design %.3f: ", station, crownAt(station));
        const std::vector<std::wstring> lines = linesStarting(shown, L"    ");
        std::wstring line;
        for (const std::wstring& l : lines)
            if (l.find(dozuv::fromUtf8(key)) != std::wstring::npos) line = l;
        ASSERT_FALSE(line.empty()) << key << "\n" << dozuv::toUtf8(shown);
        const std::vector<Place> places = placesOf(line);
        const double crown = crownAt(station), edge = crown - kCrossfall * kWidth;
        const Place axis = placeOf(places, L"Ось", 0);
        EXPECT_NEAR(axis.elevation, crown, 5e-4);
        for (int side : {-1, 1}) {
            const Place edgePlace = placeOf(places, L"Кромка", side);
            EXPECT_NEAR(edgePlace.offset, side * kWidth, 5e-4);
            EXPECT_NEAR(edgePlace.elevation, edge, 5e-4);
            EXPECT_NE(edgePlace.codes.find(L"Бровка"), std::wstring::npos) << "the hinge";
            const Place bottom = placeOf(places, L"Низ", side);
            EXPECT_NEAR(bottom.offset, side * kWidth, 5e-4);
            EXPECT_NEAR(bottom.elevation, edge - kDepth, 5e-4);
            const Daylight expected = daylightAt(station, side);
            const Place daylight = placeOf(places, L"Выход", side);
            EXPECT_NEAR(daylight.offset, expected.offset, 5e-4) << side;
            EXPECT_NEAR(daylight.elevation, expected.elevation, 5e-4) << side;
        }
    }
    EXPECT_NE(shown.find(L"\"Откос слева\" cut; \"Откос справа\" fill"), std::wstring::npos)
        << dozuv::toUtf8(shown);
}

// The right lanes' edge follows a line of the user's (an alignment
// diverging from 5 m off the road at its start to 7 m at its end): the lane
// widens with it, its edge falling by the crossfall over the width it has,
// and the side slope starts there; the left side keeps its 3.5 m.
TEST_F(HostRoadCorridor, ALanesEdgeFollowsTheLineItsTargetIsGiven) {
    const std::string edge = file("edge.txt", "0 -5\n200 -7\n");
    const std::string intervals = file("intervals.txt", "START END Дорога 25 RIGHT Край\n");
    const std::wstring t = transcriptOf(
        road("ALIGNMENTPI Край " + edge + "\nROADCORRIDOR Прямая Проект " + intervals + "\n"));
    const std::wstring shown =
        outputOf(t, L"ROADCORRIDOR Прямая Проект " + dozuv::fromUtf8(intervals));
    EXPECT_NE(shown.find(L"the right lanes' edge follows \"Край\""), std::wstring::npos)
        << dozuv::toUtf8(shown);
    for (double station : {0.0, 50.0, 100.0, 150.0, 200.0}) {
        SCOPED_TRACE(station);
        char key[64];
        std::snprintf(key, sizeof key, "(%.3f) design %.3f: ", station, crownAt(station));
        std::wstring line;
        for (const std::wstring& l : linesStarting(shown, L"    "))
            if (l.find(dozuv::fromUtf8(key)) != std::wstring::npos) line = l;
        ASSERT_FALSE(line.empty()) << dozuv::toUtf8(shown);
        const std::vector<Place> places = placesOf(line);
        const double width = 5.0 + 2.0 * station / 200.0;
        const Place right = placeOf(places, L"Кромка", 1);
        EXPECT_NEAR(right.offset, width, 5e-4);
        EXPECT_NEAR(right.elevation, crownAt(station) - kCrossfall * width, 5e-4);
        const Daylight far = daylightAt(station, 1, width);
        EXPECT_NEAR(placeOf(places, L"Выход", 1).offset, far.offset, 5e-4);
        EXPECT_NEAR(placeOf(places, L"Выход", 1).elevation, far.elevation, 5e-4);
        EXPECT_NEAR(placeOf(places, L"Кромка", -1).offset, -kWidth, 5e-4);
    }
}

// The outline runs along the side slopes' far ends at every section and at
// every 10 m the interval samples between them; the strokes of each side
// slope run from its higher edge across the slope, long and short in turn.
TEST_F(HostRoadCorridor, ThePlanOutlinesTheCorridorAndStrokesItsSlopes) {
    const std::wstring t =
        transcriptOf(road(corridor() + "CORRIDORPLAN Прямая p.svg p.png LIST\n"));
    const std::wstring shown = outputOf(t, L"CORRIDORPLAN Прямая p.svg p.png LIST");
    for (const wchar_t* side : {L"right", L"left"}) {
        SCOPED_TRACE(dozuv::toUtf8(side));
        const std::vector<std::wstring> lines =
            linesStarting(shown, L"    " + std::wstring(side) + L" (");
        // Stations 0 to 200, every 10 m.
        ASSERT_EQ(lines.size(), 21u) << dozuv::toUtf8(shown);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::vector<Point3> p = pointsOf(lines[i]);
            ASSERT_EQ(p.size(), 1u);
            EXPECT_NEAR(p[0].x, 10.0 * i, 5e-4);
            const Daylight d = daylightAt(p[0].x, side[0] == L'r' ? 1 : -1);
            EXPECT_NEAR(p[0].y, -d.offset, 5e-4) << p[0].x;
            EXPECT_NEAR(p[0].z, d.elevation, 5e-4) << p[0].x;
        }
    }
    EXPECT_NE(t.find(L"Wrote p.svg"), std::wstring::npos);
    EXPECT_NE(t.find(L"Wrote p.png"), std::wstring::npos);

    // Each stroke lies across the road (x constant) on the slope's plane:
    // it starts on the higher of the two edges (the far end in the cut on
    // the left, the hinge in the fill on the right) and ends between them.
    const std::vector<std::wstring> strokes = linesStarting(shown, L"    stroke ");
    ASSERT_GT(strokes.size(), 40u);
    int left = 0, right = 0;
    std::vector<double> fractions[2];
    for (const std::wstring& line : strokes) {
        const std::vector<Point3> p = pointsOf(line);
        ASSERT_EQ(p.size(), 2u);
        const double x = p[0].x;
        EXPECT_NEAR(p[1].x, x, 1e-3);
        const int side = p[0].y > 0 ? -1 : 1;
        (side < 0 ? left : right)++;
        const Daylight d = daylightAt(x, side);
        const double hingeY = -side * kWidth, farY = -d.offset;
        const double hingeZ = crownAt(x) - kCrossfall * kWidth;
        const bool cut = side < 0;
        const double startY = cut ? farY : hingeY, startZ = cut ? d.elevation : hingeZ;
        EXPECT_NEAR(p[0].y, startY, 1e-3) << dozuv::toUtf8(line);
        EXPECT_NEAR(p[0].z, startZ, 1e-3) << dozuv::toUtf8(line);
        const double t = (p[1].y - startY) / ((cut ? hingeY : farY) - startY);
        EXPECT_GT(t, 0.0);
        EXPECT_LE(t, 1.0);
        // On the slope: the height follows the offset linearly.
        EXPECT_NEAR(p[1].z, startZ + t * ((cut ? hingeZ : d.elevation) - startZ), 1e-3);
        fractions[side > 0].push_back(t);
    }
    EXPECT_GT(left, 20);
    EXPECT_GT(right, 20);
    for (const std::vector<double>& f : fractions) {
        ASSERT_GE(f.size(), 2u);
        EXPECT_GT(f[0], f[1]) << "long first, then short";
        for (std::size_t i = 2; i < f.size(); ++i) EXPECT_NEAR(f[i], f[i - 2], 1e-6);
    }
    EXPECT_NE(shown.find(L"Side slope \"Прямая слева\": 2 edge(s) and "), std::wstring::npos)
        << dozuv::toUtf8(shown);
}

// The pavement's shapes measured as a material of the volumes module:
// 2 × 3.5 × 0.5 at every line, 175 m3 every 50 m.
TEST_F(HostRoadCorridor, MaterialVolumesTakeTheDesignSectionsShapesByCode) {
    const std::string materials = file("materials.txt", "Покрытие SHAPES Покрытие\n");
    const std::wstring t =
        transcriptOf(road(corridor() + "MATERIALVOLUMES Прямая " + materials + "\n"));
    const std::wstring shown = outputOf(t, L"MATERIALVOLUMES Прямая " + dozuv::fromUtf8(materials));
    EXPECT_NE(shown.find(L"Покрытие: the shapes \"Покрытие\" of the design sections"),
              std::wstring::npos)
        << dozuv::toUtf8(shown);
    EXPECT_NE(shown.find(L"0+00.00           3.500            -"), std::wstring::npos);
    EXPECT_NE(shown.find(L"2+00.00           3.500      175.000"), std::wstring::npos);
    EXPECT_NE(shown.find(L"total 700.000 m3\n"), std::wstring::npos) << dozuv::toUtf8(shown);
}

// A bad line stops the command naming the file and the line, and leaves the
// drawing as it was.
TEST_F(HostRoadCorridor, BadFilesAreRefusedByLineAddingNothing) {
    struct Case {
        const char* assembly;
        const char* intervals;
        const char* error;
    };
    const Case cases[] = {
        {"LEFT LANE 3.5 2\nUP LANE 3.5 2\n", nullptr,
         "bad.txt:2: the side \"UP\" is neither LEFT nor RIGHT"},
        {"LEFT ROAD 3.5 2\n", nullptr, "bad.txt:1: \"ROAD\" is neither LANE nor DAYLIGHT"},
        {"LEFT LANE 0 2\n", nullptr, "bad.txt:1: the width 0.000 is not above 0"},
        {"LEFT LANE 3.5\n", nullptr, "bad.txt:1: a lane is \"side LANE width crossfall-%"},
        {"LEFT LANE 3,5 2\n", nullptr, "bad.txt:1:"},
        {"LEFT DAYLIGHT 1.5 -2\n", nullptr, "bad.txt:1: a slope's m of -2.000"},
        {"LEFT DAYLIGHT 1.5 2\nLEFT LANE 3.5 2\n", nullptr,
         "bad.txt:2: nothing follows the side slope on the left"},
        {"# nothing\n", nullptr, "bad.txt: the assembly file names no subassembly"},
        {nullptr, "0 300 Дорога\n", "intervals.txt:1: the stations 0.000 to 300.000 are not all"},
        {nullptr, "100 50 Дорога\n", "intervals.txt:1: the interval ends at or before its start"},
        {nullptr, "0 100 Дорога\n50 200 Дорога\n",
         "intervals.txt:2: the interval starts before the one above it ends"},
        {nullptr, "0 100 Другая\n", "intervals.txt:1: the drawing has no assembly \"Другая\""},
        {nullptr, "0 100 Дорога 0\n", "intervals.txt:1: the step \"0\" is not a number above 0"},
        {nullptr, "0 100 Дорога 10 UP Прямая\n",
         "intervals.txt:1: \"UP\" is neither a step nor LEFT or RIGHT"},
        {nullptr, "0 100 Дорога RIGHT\n",
         "intervals.txt:1: the side RIGHT names no alignment for its edge"},
        {nullptr, "0 100 Дорога RIGHT Прямая\n",
         "intervals.txt:1: the drawing has no other alignment \"Прямая\" for an edge"},
        {nullptr, "середина 100 Дорога\n",
         "intervals.txt:1: the start station \"середина\" is neither a number nor START or END"},
    };
    // What stands in the drawing before each bad command.
    std::wstring t;
    int withAssembly = 0, withCorridor = 0;
    ASSERT_EQ(runCounting(road(""), t, withAssembly), 0) << dozuv::toUtf8(t);
    ASSERT_EQ(runCounting(road(corridor()), t, withCorridor), 0) << dozuv::toUtf8(t);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        int after = 0;
        if (c.assembly) {
            // The good assembly stands; a second from the bad file is refused.
            const std::string bad = file("bad.txt", c.assembly);
            EXPECT_EQ(runCounting(road("ASSEMBLY Другая " + bad + "\n"), t, after), 1);
            EXPECT_EQ(after, withAssembly);
        } else {
            // A corridor stands; the bad intervals change nothing of it.
            const std::string good = corridor();
            EXPECT_EQ(runCounting(road(good + "ROADCORRIDOR Прямая Проект " +
                                       file("bad-intervals.txt", c.intervals) + "\n"),
                                  t, after),
                      1);
            EXPECT_EQ(after, withCorridor);
        }
        EXPECT_NE(t.find(dozuv::fromUtf8(c.error)), std::wstring::npos) << dozuv::toUtf8(t);
    }
}

// The drawing saved with its corridor and opened again, in a new session
// that has registered no calculator yet, draws the same sheet and plan.
TEST_F(HostRoadCorridor, ASavedCorridorDrawsTheSameWhenOpenedAgain) {
    const std::string first = road("SECTIONSHEET Прямая s0.svg s0.png 3\n" + corridor() +
                                   "SECTIONSHEET Прямая s1.svg s1.png 3\n"
                                   "CORRIDORPLAN Прямая p1.svg p1.png\nSAVE c.tqdwg\nCLOSE\n");
    transcriptOf(first);
    const std::string again =
        "LOAD TqSectionObjects23.zrx\nLOAD TqCorridorObjects23.zrx\nOPEN c.tqdwg\n"
        "SECTIONSHEET Прямая s2.svg s2.png 3\n"
        "CORRIDORPLAN Прямая p2.svg p2.png\n";
    transcriptOf(again);
    const std::string s1 = fileBytes(out / "s1.svg"), p1 = fileBytes(out / "p1.svg");
    ASSERT_FALSE(s1.empty());
    ASSERT_FALSE(p1.empty());
    EXPECT_TRUE(fileBytes(out / "s2.svg") == s1) << "the sheet";
    EXPECT_TRUE(fileBytes(out / "p2.svg") == p1) << "the plan";
    // The sheet shows the design sections, which it did not before them.
    EXPECT_FALSE(fileBytes(out / "s0.svg") == s1);
}

}  // namespace

namespace {

// Every demonstration command has a name of its own: the host keeps the
// last one registered under a name, so a second table's command of the
// same name would take the first one's place unseen (the road's corridor
// is ROADCORRIDOR beside the alignments module's CORRIDOR).
TEST(HostRoadCorridorNames, EveryDemonstrationCommandHasANameOfItsOwn) {
    std::map<std::wstring, std::string> seen;
    for (const dozuv::DemoTable* table : dozuv::demoTables())
        for (const dozuv::DemoCommand& command : table->commands) {
            const auto [at, fresh] = seen.emplace(command.name, table->file);
            EXPECT_TRUE(fresh) << dozuv::toUtf8(command.name) << " in " << table->file << " and in "
                               << at->second;
        }
    EXPECT_EQ(seen.count(L"CORRIDOR"), 1u);
    EXPECT_EQ(seen.count(L"ROADCORRIDOR"), 1u);
}

}  // namespace
