// ASSEMBLY, ROADCORRIDOR and CORRIDORPLAN: the corridor of the user's own road
// through the host's own subassembly calculators, over a planar ground where
// every point of the design sections, of the outline and of the side
// slopes' strokes can be worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
Daylight daylightFor(double station, double crown, double side, double width = kWidth) {
    const double edgeOffset = side * width;
    const double edge = crown - kCrossfall * width;
    const bool cut = groundAt(station, edgeOffset) > edge;
    const double rise = (cut ? 1.0 / kCutM : -1.0 / kFillM) * side;  // per metre of offset
    // edge + rise (o - edgeOffset) = g0 + a s - k o
    const double o =
        (kGroundAt0 + kGroundAlong * station - edge + rise * edgeOffset) / (rise + kGroundRise);
    return {o, groundAt(station, o)};
}
Daylight daylightAt(double station, double side, double width = kWidth) {
    return daylightFor(station, crownAt(station), side, width);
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

// Where the road and its ground stand in the drawing: the road's start and
// its heading (degrees from the x axis); every figure of the fixture is
// given in the road's own axes (x along it, y to its left) and placed so.
struct RoadPlace {
    double x = 0, y = 0, heading = 0;
    std::string at(double along, double left) const {
        const double a = heading * std::acos(-1.0) / 180.0;
        char text[96];
        std::snprintf(text, sizeof text, "%.6f %.6f", x + along * std::cos(a) - left * std::sin(a),
                      y + along * std::sin(a) + left * std::cos(a));
        return text;
    }
};

struct HostRoadCorridor : dozuvtest::HostSessionTest {
    // The planar ground over x -50..250, y -50..50, the straight road
    // "Прямая" from (0, 0) to (200, 0), its design, a sample line every 50 m
    // reaching 15 m to either side, and the assembly "Дорога"; all of it
    // placed in the drawing as `place` says.
    std::string road(const std::string& more, const std::string& assembly = "",
                     const RoadPlace& place = {}) {
        std::string points;
        for (double x : {-50.0, 100.0, 250.0})
            for (double y : {-50.0, 0.0, 50.0}) {
                char text[64];
                std::snprintf(text, sizeof text, " %.4f\n",
                              kGroundAt0 + kGroundRise * y + kGroundAlong * x);
                points += place.at(x, y) + text;
            }
        const std::string surface = file("plane.txt", points);
        const std::string pis = file("road.txt", place.at(0, 0) + "\n" + place.at(200, 0) + "\n");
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
        std::snprintf(key, sizeof key, "(%.3f m along) design %.3f: ", station, crownAt(station));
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
        std::snprintf(key, sizeof key, "(%.3f m along) design %.3f: ", station, crownAt(station));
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

// The corridor's surface "Верх": its triangles and its boundary as LIST
// gives them.
struct Triangle {
    Point3 p[3];
};

struct CorridorSurfaceList {
    std::vector<Point3> boundary;
    std::vector<Triangle> triangles;
};

CorridorSurfaceList corridorSurfaceOf(const std::wstring& shown) {
    CorridorSurfaceList out;
    const std::vector<std::wstring> boundary = linesStarting(shown, L"    boundary (");
    if (boundary.size() == 1) out.boundary = pointsOf(boundary[0]);
    for (const std::wstring& line : linesStarting(shown, L"    triangle (")) {
        const std::vector<Point3> p = pointsOf(line);
        if (p.size() == 3) out.triangles.push_back({{p[0], p[1], p[2]}});
    }
    return out;
}

// Twice the signed area of a triangle or an outline in plan.
double twiceArea(const std::vector<Point3>& outline) {
    double twice = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Point3& a = outline[i];
        const Point3& b = outline[(i + 1) % outline.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice;
}

// Whether the point lies inside the outline (by the crossings of a ray).
bool inside(const std::vector<Point3>& outline, double x, double y) {
    bool in = false;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const Point3& a = outline[i];
        const Point3& b = outline[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// The elevation of the plane of a triangle the point lies in (its edges
// included); NaN off the surface.
double elevationOn(const std::vector<Triangle>& triangles, double x, double y) {
    for (const Triangle& t : triangles) {
        const Point3 &a = t.p[0], &b = t.p[1], &c = t.p[2];
        const double d = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        if (std::abs(d) < 1e-12) continue;
        const double u = ((b.x - x) * (c.y - y) - (c.x - x) * (b.y - y)) / d;
        const double v = ((c.x - x) * (a.y - y) - (a.x - x) * (c.y - y)) / d;
        const double w = 1.0 - u - v;
        if (u < -1e-7 || v < -1e-7 || w < -1e-7) continue;
        return u * a.z + v * b.z + w * c.z;
    }
    return std::nan("");
}

// The top of a design section of the crown at the station, left to right:
// the daylights, the edges and the crown, as (offset, elevation).
std::vector<std::pair<double, double>> designTop(double station, double crown) {
    const Daylight left = daylightFor(station, crown, -1), right = daylightFor(station, crown, 1);
    const double edge = crown - kCrossfall * kWidth;
    return {{left.offset, left.elevation},
            {-kWidth, edge},
            {0, crown},
            {kWidth, edge},
            {right.offset, right.elevation}};
}

// The areas where the top lies above the ground (fill) and below it (cut):
// the difference is linear between the top's points and where it changes
// sign.
std::pair<double, double> fillAndCut(double station, double crown) {
    const std::vector<std::pair<double, double>> top = designTop(station, crown);
    double fill = 0, cut = 0;
    for (std::size_t i = 1; i < top.size(); ++i) {
        const double o0 = top[i - 1].first, o1 = top[i].first;
        const double d0 = top[i - 1].second - groundAt(station, o0);
        const double d1 = top[i].second - groundAt(station, o1);
        if ((d0 >= 0) == (d1 >= 0)) {
            (d0 >= 0 ? fill : cut) += std::abs(d0 + d1) / 2 * (o1 - o0);
            continue;
        }
        const double at = o0 + (o1 - o0) * d0 / (d0 - d1);
        (d0 >= 0 ? fill : cut) += std::abs(d0) / 2 * (at - o0);
        (d1 >= 0 ? fill : cut) += std::abs(d1) / 2 * (o1 - at);
    }
    return {fill, cut};
}

// The corridor's surface stands where the design sections put the road's
// top: the crown at the profile's elevation, the edges lower by the
// crossfall and the side slopes straight from the edges to where they meet
// the ground, at the sample lines and between them (every part of this
// road's top is a plane); its triangles fill its outline and nothing
// beyond it.
TEST_F(HostRoadCorridor, TheCorridorSurfaceStandsOnTheDesignSections) {
    const std::wstring t =
        transcriptOf(road(corridor() + "CORRIDORSURFACE Прямая Верх 0.25 s.svg s.png LIST\n"));
    const std::wstring shown = outputOf(t, L"CORRIDORSURFACE Прямая Верх 0.25 s.svg s.png LIST");
    EXPECT_NE(shown.find(L"Corridor surface \"Верх\" of \"Прямая\" (the links \"Верх\") on the "
                         L"layer \"Прямая_Верх\""),
              std::wstring::npos)
        << dozuv::toUtf8(shown);
    const CorridorSurfaceList surface = corridorSurfaceOf(shown);
    ASSERT_GT(surface.boundary.size(), 40u) << dozuv::toUtf8(shown);
    ASSERT_GT(surface.triangles.size(), 40u);
    for (double station : {0.0, 25.0, 50.0, 75.0, 137.5, 200.0}) {
        SCOPED_TRACE(station);
        const double crown = crownAt(station), edge = crown - kCrossfall * kWidth;
        struct Probe {
            double offset, elevation;
        };
        std::vector<Probe> probes = {{0, crown},
                                     {-1.75, crown - kCrossfall * 1.75},
                                     {1.75, crown - kCrossfall * 1.75},
                                     {-kWidth, edge},
                                     {kWidth, edge}};
        for (int side : {-1, 1}) {
            const Daylight d = daylightAt(station, side);
            for (double f : {0.5, 0.95})
                probes.push_back({side * kWidth + f * (d.offset - side * kWidth),
                                  edge + f * (d.elevation - edge)});
        }
        for (const Probe& probe : probes) {
            // The road runs along x; offsets are -y.
            const double z = elevationOn(surface.triangles, station, -probe.offset);
            EXPECT_NEAR(z, probe.elevation, 1e-3) << "offset " << probe.offset;
        }
    }
    // Within the outline and filling it.
    double area = 0;
    for (const Triangle& tri : surface.triangles) {
        const std::vector<Point3> corners{tri.p[0], tri.p[1], tri.p[2]};
        area += std::abs(twiceArea(corners)) / 2;
        const double cx = (tri.p[0].x + tri.p[1].x + tri.p[2].x) / 3;
        const double cy = (tri.p[0].y + tri.p[1].y + tri.p[2].y) / 3;
        EXPECT_TRUE(inside(surface.boundary, cx, cy)) << cx << ", " << cy;
    }
    EXPECT_NEAR(area, std::abs(twiceArea(surface.boundary)) / 2, 1e-3);
    EXPECT_NE(t.find(L"Wrote s.svg"), std::wstring::npos);
    EXPECT_NE(t.find(L"Wrote s.png"), std::wstring::npos);
}

// The fill and the cut between the ground and the corridor's surface of
// the road placed so, as MATERIALVOLUMES lists them: each line's area is
// the area between its design section's top and the plane, worked out here,
// and the total their average end areas over every stretch, the two at the
// road's ends too.
void expectMaterialsOfTheSectionsAreas(HostRoadCorridor& test, const RoadPlace& place) {
    const std::string steep = test.file("steep.txt", "0 100\n200 103\n");
    const std::string materials = test.file("materials.txt",
                                            "Насыпь SURFACES Треугольники Прямая_Верх\n"
                                            "Выемка SURFACES Прямая_Верх Треугольники 1.2\n");
    const std::string intervals = test.file("intervals.txt", "START END Дорога 10\n");
    const std::wstring t = test.transcriptOf(
        test.road("PROFILEPVI Прямая Круче " + steep + "\nROADCORRIDOR Прямая Круче " + intervals +
                      "\nCORRIDORSURFACE Прямая Верх 0.5 s.svg s.png\nMATERIALVOLUMES Прямая " +
                      materials + "\n",
                  "", place));
    const std::wstring shown =
        test.outputOf(t, L"MATERIALVOLUMES Прямая " + dozuv::fromUtf8(materials));
    EXPECT_EQ(shown.find(L"no surface"), std::wstring::npos) << dozuv::toUtf8(shown);
    auto crown = [](double station) { return 100.0 + 0.015 * station; };
    struct Expected {
        const wchar_t* header;
        bool fill;
        double coefficient;
    };
    for (const Expected& e :
         {Expected{L"  Насыпь: where the surface \"Треугольники\" lies below the surface "
                   L"\"Прямая_Верх\", coefficient 1.000",
                   true, 1.0},
          Expected{L"  Выемка: where the surface \"Прямая_Верх\" lies below the surface "
                   L"\"Треугольники\", coefficient 1.200",
                   false, 1.2}}) {
        SCOPED_TRACE(dozuv::toUtf8(e.header));
        const std::size_t at = shown.find(std::wstring(e.header) + L"\n");
        ASSERT_NE(at, std::wstring::npos) << dozuv::toUtf8(shown);
        std::wstringstream rows(shown.substr(at));
        std::wstring line;
        std::getline(rows, line);  // the header
        std::getline(rows, line);  // the columns
        double total = 0, before = 0;
        for (double station = 0; station <= 200; station += 50) {
            SCOPED_TRACE(station);
            ASSERT_TRUE(std::getline(rows, line));
            std::wstringstream row(line);
            std::wstring at;
            double area = 0;
            row >> at >> area;
            const std::pair<double, double> fc = fillAndCut(station, crown(station));
            const double expected = (e.fill ? fc.first : fc.second) * e.coefficient;
            EXPECT_NEAR(area, expected, 2e-3) << dozuv::toUtf8(line);
            if (station > 0) total += (before + expected) / 2 * 50;
            before = expected;
        }
        ASSERT_TRUE(std::getline(rows, line));
        double listed = 0;
        ASSERT_EQ(std::swscanf(line.c_str(), L"    total %lf m3", &listed), 1)
            << dozuv::toUtf8(line);
        EXPECT_GT(total, 10.0) << "a material of some volume";
        EXPECT_NEAR(listed, total, 0.05);
    }
}

// The fill and the cut between the ground and the corridor's surface,
// measured by the volumes module through the surfaces' sections at the
// sample lines, are the areas between the design sections' tops and the
// plane, and the volumes their average end areas. The design rises faster
// than the ground, so the areas change from line to line: the cut of the
// start gives way to fill.
TEST_F(HostRoadCorridor, MaterialsBetweenTheGroundAndTheCorridorSurfaceHaveTheSectionsAreas) {
    expectMaterialsOfTheSectionsAreas(*this, {});
}

// The first and the last sample line stand on the corridor surface's own
// edge, where the road's first and last design sections put it. Wherever
// the road lies, rounding leaves them a hair to either side of that edge,
// and of the road's ends: each still has its section of the surface, and
// the totals hold the stretches at both ends of the road.
TEST_F(HostRoadCorridor, TheLinesAtTheRoadsEndsSampleTheCorridorSurfaceOnItsEdge) {
    for (const RoadPlace& place :
         {RoadPlace{453100, 1283400, 200.7}, RoadPlace{453100, 1283400, 290},
          RoadPlace{7300000.123, 5600000.456, 17}}) {
        SCOPED_TRACE(place.at(0, 0) + " heading " + std::to_string(place.heading));
        expectMaterialsOfTheSectionsAreas(*this, place);
    }
}

// A bad command is refused with its reason, and the drawing keeps what it
// had; a second run of a good one replaces the surface it drew before.
TEST_F(HostRoadCorridor, CorridorSurfaceRefusesBadInputAddingNothing) {
    struct Case {
        const char* command;
        const char* error;
    };
    const Case cases[] = {
        {"CORRIDORSURFACE Другая Верх 0.5 s.svg s.png",
         "Error: CORRIDORSURFACE: the drawing has no alignment \"Другая\""},
        {"CORRIDORSURFACE Прямая Бровка 0.5 s.svg s.png",
         "Error: CORRIDORSURFACE: the corridor of \"Прямая\" has no links coded \"Бровка\""},
        {"CORRIDORSURFACE Прямая Верх 0.00001 s.svg s.png",
         "Error: CORRIDORSURFACE: the contour step 0.000 is too small for heights from"},
        {"CORRIDORSURFACE Прямая Верх 0.5 s.svg s.png Треугольники",
         "Error: CORRIDORSURFACE: the layer \"Треугольники\" is SURFACE's"},
        {"CORRIDORSURFACE Прямая Верх 0.5 s.svg s.png 0",
         "Error: CORRIDORSURFACE: the layer \"0\" holds other objects"},
        {"CORRIDORSURFACE Прямая Верх 0.5 s.svg s.png a<b",
         "Error: CORRIDORSURFACE: \"a<b\" is not a name a layer can have"},
        {"CORRIDORSURFACE Прямая Верх 0.5 s.svg s.png Слой ВСЕ",
         "Error: CORRIDORSURFACE: the last word \"ВСЕ\" is not LIST"},
        {"CORRIDORSURFACE Прямая Верх 0 s.svg s.png", "Error: CORRIDORSURFACE takes"},
    };
    std::wstring t;
    int withCorridor = 0, withSurface = 0, again = 0;
    // A line on the layer "0" stands in the drawing before each command.
    const std::string before = corridor() + "LINE 0,0 1,1\n";
    ASSERT_EQ(runCounting(road(before), t, withCorridor), 0) << dozuv::toUtf8(t);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        int after = 0;
        EXPECT_EQ(runCounting(road(before + c.command + "\n"), t, after), 1);
        EXPECT_EQ(after, withCorridor);
        EXPECT_NE(t.find(dozuv::fromUtf8(c.error)), std::wstring::npos) << dozuv::toUtf8(t);
    }
    // Without a corridor.
    int without = 0, refused = 0;
    ASSERT_EQ(runCounting(road(""), t, without), 0);
    EXPECT_EQ(runCounting(road("CORRIDORSURFACE Прямая Верх 0.5 s.svg s.png\n"), t, refused), 1);
    EXPECT_EQ(refused, without);
    EXPECT_NE(t.find(L"the alignment \"Прямая\" has no corridor: run ROADCORRIDOR first"),
              std::wstring::npos)
        << dozuv::toUtf8(t);
    // A second run replaces the first one's surface.
    const std::string once = before + "CORRIDORSURFACE Прямая Верх 0.5 s.svg s.png\n";
    ASSERT_EQ(runCounting(road(once), t, withSurface), 0) << dozuv::toUtf8(t);
    EXPECT_GT(withSurface, withCorridor + 40);
    ASSERT_EQ(runCounting(road(once + "CORRIDORSURFACE Прямая Верх 0.5 s.svg s.png\n"), t, again),
              0)
        << dozuv::toUtf8(t);
    EXPECT_EQ(again, withSurface);
}

// The drawing saved with its corridor surface and opened again in a new
// session draws the same; the surface drawn anew there is the same, and
// the volumes module, asked before any corridor command ran, measures the
// same material between the ground and it.
TEST_F(HostRoadCorridor, ASavedCorridorSurfaceDrawsAndMeasuresTheSameWhenOpenedAgain) {
    const std::string materials =
        file("materials.txt", "Насыпь SURFACES Треугольники Прямая_Верх\n");
    const std::wstring first = transcriptOf(
        road(corridor() + "CORRIDORSURFACE Прямая Верх 0.5 s1.svg s1.png\nMATERIALVOLUMES Прямая " +
             materials + "\nSAVE c.tqdwg\nSVG all1.svg\nCLOSE\n"));
    // In a process of its own: the corridor library, which installs the
    // surface-section function, is not opened there before the volumes
    // module measures.
    const std::string again = file(
        "again.scr",
        "LOAD TqSectionObjects23.zrx\nLOAD TqCorridorObjects23.zrx\nLOAD TqVolumeObjects23.zrx\n"
        "OPEN c.tqdwg\nSVG all2.svg\nMATERIALVOLUMES Прямая " +
            materials + "\nCORRIDORSURFACE Прямая Верх 0.5 s2.svg s2.png\n");
    const std::filesystem::path exe =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "dozuv";
    ASSERT_EQ(std::system(
                  (exe.string() + " --out " + out.string() + " " + again + " > /dev/null").c_str()),
              0);
    const std::wstring t = dozuv::fromUtf8(fileBytes(out / "transcript.txt"));
    const std::string all1 = fileBytes(out / "all1.svg"), s1 = fileBytes(out / "s1.svg");
    ASSERT_FALSE(all1.empty());
    ASSERT_FALSE(s1.empty());
    EXPECT_TRUE(fileBytes(out / "all2.svg") == all1) << "the drawing";
    EXPECT_TRUE(fileBytes(out / "s2.svg") == s1) << "the surface drawn again";
    // The areas are the same at every line of this road: 200 m of them.
    const std::pair<double, double> fc = fillAndCut(0, crownAt(0));
    for (const std::wstring* transcript : {&first, &t}) {
        const std::wstring measured =
            outputOf(*transcript, L"MATERIALVOLUMES Прямая " + dozuv::fromUtf8(materials));
        const std::vector<std::wstring> totals = linesStarting(measured, L"    total ");
        ASSERT_EQ(totals.size(), 1u) << dozuv::toUtf8(measured);
        double total = 0;
        ASSERT_EQ(std::swscanf(totals[0].c_str(), L"    total %lf m3", &total), 1);
        EXPECT_NEAR(total, fc.first * 200, 0.01) << dozuv::toUtf8(measured);
    }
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

// An assembly's name is taken while the assembly stands: UNDO of the
// command that made it frees the name, and the drawing saved and opened
// again knows its assemblies by name.
TEST_F(HostRoadCorridor, AnAssemblysNameIsFreeAgainOnceItIsUndone) {
    const std::string parts = file("assembly.txt", defaultAssembly());
    const std::wstring t = transcriptOf(
        "LOAD TqCorridorObjects23.zrx\nNEW\nASSEMBLY Дорога " + parts + " 0,0\nASSEMBLY Вторая " +
            parts + " 30,0\nUNDO 1\nASSEMBLY ВТОРАЯ " + parts +
            " 30,0\nSAVE two.tqdwg\nCLOSE\nOPEN two.tqdwg\nASSEMBLY дорога " + parts + " 60,0\n",
        1);
    EXPECT_NE(t.find(L"Assembly \"ВТОРАЯ\" at 30.000,0.000"), std::wstring::npos)
        << dozuv::toUtf8(t);
    EXPECT_NE(t.find(L"the drawing has an assembly named \"дорога\""), std::wstring::npos)
        << dozuv::toUtf8(t);
}

}  // namespace
