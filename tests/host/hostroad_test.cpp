// The user's own road: an alignment from a PI file, stations and offsets on
// it, a design profile from a PVI file, the ground profile over the surface
// SURFACE drew, elevations on the profiles and the profile sheet; every bad
// line refused with its file and line and the drawing left as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <random>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"
#include "support/svgtesting.h"
#include "headless/svg.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

namespace fs = std::filesystem;

struct HostRoad : dozuvtest::HostSessionTest {
    // Writes a file of the test's own; its full path for the script.
    std::string file(const std::string& name, const std::string& text) {
        fs::create_directories(out);
        std::ofstream(out / name, std::ios::binary) << text;
        return (out / name).string();
    }
    // Entities in the current drawing's model space.
    static int entityCount() {
        ZcApDocument* doc = zcDocManager->curDocument();
        if (!doc) return -1;
        ZcDbObjectPointer<ZcDbBlockTableRecord> ms(doc->database()->modelSpaceId(), ZcDb::kForRead);
        ZcDbBlockTableRecordIterator* it = nullptr;
        if (ms.openStatus() != Zcad::eOk || ms->newIterator(it) != Zcad::eOk) return -1;
        int n = 0;
        for (; !it->done(); it->step()) ++n;
        delete it;
        return n;
    }
    static std::wstring fixed(double v, int decimals = 3) {
        wchar_t text[64];
        std::swprintf(text, 64, L"%.*f", decimals, v);
        return text;
    }
    // What the command whose line begins so printed, up to the next command.
    static std::wstring shownBy(const std::wstring& t, const std::wstring& line) {
        std::size_t at = t.find(L"Command: " + line);
        if (at == std::wstring::npos) return L"<missing>";
        at = t.find(L'\n', at) + 1;
        const std::size_t end = t.find(L"Command: ", at);
        return t.substr(at, end == std::wstring::npos ? std::wstring::npos : end - at);
    }
    static bool has(const std::wstring& text, const std::wstring& part) {
        return text.find(part) != std::wstring::npos;
    }
};

constexpr const char* kStart = "LOAD TqProfileObjects23.zrx\nNEW\n";

// Two tangents with one curve of radius 30 turning 45 degrees: the tangent
// length R tan(22.5) is cut from each leg and the arc R pi/4 put in.
TEST_F(HostRoad, AnAlignmentOfOneCurveHasItsClosedFormLengthAndElements) {
    // A byte-order mark, CRLF ends, commas and comments, as editors write.
    const std::string pis = file("road.txt",
                                 "\xEF\xBB\xBF# start station 1000\r\n"
                                 "0,0   # the start\r\n\r\n"
                                 "100, 0, 30\r\n"
                                 "200\t100\r\n");
    const std::wstring t = transcriptOf(std::string(kStart) + "ALIGNMENTPI Дорога " + pis + "\n");
    const double r = 30.0, turn = std::numbers::pi / 4.0, tangent = r * std::tan(turn / 2.0);
    const double first = 100.0 - tangent, arc = r * turn;
    const double last = std::hypot(100.0, 100.0) - tangent;
    const std::wstring shown = shownBy(t, L"ALIGNMENTPI");
    EXPECT_TRUE(
        has(shown, L"Alignment \"Дорога\": length " + fixed(first + arc + last) + L", 3 elements"))
        << dozuv::toUtf8(shown);
    EXPECT_TRUE(has(shown, L"  straight from station 1000.000, length " + fixed(first) + L"\n"))
        << dozuv::toUtf8(shown);
    EXPECT_TRUE(has(shown, L"  curve from station " + fixed(1000.0 + first) + L", length " +
                               fixed(arc) + L", radius 30.000\n"))
        << dozuv::toUtf8(shown);
    EXPECT_TRUE(has(shown, L"  straight from station " + fixed(1000.0 + first + arc) +
                               L", length " + fixed(last) + L"\n"))
        << dozuv::toUtf8(shown);
}

TEST_F(HostRoad, ClothoidsAroundTheCurveAreBuiltByTheFillet) {
    const std::string pis = file("road.txt", "0 0\n200 0 100 30 40\n300 150\n");
    const std::wstring t = transcriptOf(std::string(kStart) + "ALIGNMENTPI Дорога " + pis + "\n");
    const std::wstring shown = shownBy(t, L"ALIGNMENTPI");
    EXPECT_TRUE(has(shown, L", 5 elements")) << dozuv::toUtf8(shown);
    EXPECT_TRUE(has(shown, L"  clothoid from station ")) << dozuv::toUtf8(shown);
    EXPECT_TRUE(has(shown, L", length 30.000, radius 100.000 at its end\n"))
        << dozuv::toUtf8(shown);
    EXPECT_TRUE(has(shown, L", length 40.000, radius 100.000 at its start\n"))
        << dozuv::toUtf8(shown);
}

// Without a radius (or with 0) a point of intersection is a bare angle
// point: the straights meet there.
TEST_F(HostRoad, ABareAnglePointJoinsTwoStraights) {
    const std::string plain = file("plain.txt", "0 0\n100 0\n100 50\n");
    const std::string zero = file("zero.txt", "0 0\n100 0 0\n100 50\n");
    const std::wstring t = transcriptOf(std::string(kStart) + "ALIGNMENTPI Первая " + plain +
                                        "\nALIGNMENTPI Вторая " + zero + "\n");
    for (const wchar_t* name : {L"ALIGNMENTPI Первая", L"ALIGNMENTPI Вторая"}) {
        const std::wstring shown = shownBy(t, name);
        EXPECT_TRUE(has(shown, L"length 150.000, 2 elements")) << dozuv::toUtf8(shown);
        EXPECT_TRUE(has(shown, L"  straight from station 100.000, length 50.000\n"))
            << dozuv::toUtf8(shown);
    }
}

TEST_F(HostRoad, StationsAndOffsetsOfPointsRightPositive) {
    const std::string pis = file("road.txt", "0 0\n100 0 30\n200 100\n");
    const std::wstring t =
        transcriptOf(std::string(kStart) + "ALIGNMENTPI Дорога " + pis +
                     "\nSTATIONOFFSET Дорога 50,-5\nSTATIONOFFSET Дорога 40,7.5\n"
                     "STATIONOFFSET Дорога -30,0\nPOINTAT Дорога 50 5\n"
                     "POINTAT Дорога 60\n");
    // Heading east, the right-hand side is the south.
    EXPECT_TRUE(has(shownBy(t, L"STATIONOFFSET Дорога 50,-5"),
                    L"(50.000 m of stationing, 50.000 m along) offset 5.000\n"))
        << dozuv::toUtf8(t);
    EXPECT_TRUE(has(shownBy(t, L"STATIONOFFSET Дорога 40,7.5"),
                    L"(40.000 m of stationing, 40.000 m along) offset -7.500\n"))
        << dozuv::toUtf8(t);
    EXPECT_TRUE(has(shownBy(t, L"STATIONOFFSET Дорога -30,0"), L"off the alignment"))
        << dozuv::toUtf8(t);
    EXPECT_TRUE(has(shownBy(t, L"POINTAT Дорога 50 5"), L"  50.000,-5.000 direction 0.0000 "))
        << dozuv::toUtf8(t);
    EXPECT_TRUE(has(shownBy(t, L"POINTAT Дорога 60"), L"  60.000,0.000 direction 0.0000 "))
        << dozuv::toUtf8(t);
    // The last point, on the second leg heading 45 degrees.
    const double total = 100.0 - 30.0 * std::tan(std::numbers::pi / 8.0) * 2.0 +
                         30.0 * std::numbers::pi / 4.0 + std::hypot(100.0, 100.0);
    const std::wstring end =
        transcriptOf(std::string(kStart) + "ALIGNMENTPI Дорога " + pis + "\nPOINTAT Дорога " +
                     dozuv::toUtf8(fixed(total, 6)) + "\n");
    EXPECT_TRUE(has(shownBy(end, L"POINTAT"), L"  200.000,100.000 direction 45.0000 "))
        << dozuv::toUtf8(end);
}

// A parabolic curve of 40 between grades of +2 % and -2 %: starting at 80
// on 101.6, y = 101.6 + 0.02 x - 0.0005 x^2 and grade 0.02 - 0.001 x.
TEST_F(HostRoad, ADesignElevationOnAParabolicCurve) {
    const std::string pis = file("road.txt", "0 0\n200 0\n");
    const std::string pvis = file("design.txt",
                                  "# station elevation [curve]\n0 100\n"
                                  "100 102 40\n200 100\n");
    const std::wstring t = transcriptOf(
        std::string(kStart) + "ALIGNMENTPI Дорога " + pis + "\nPROFILEPVI Дорога Проект " + pvis +
        "\nELEVATIONAT Дорога Проект 50\nELEVATIONAT Дорога Проект 90\n"
        "ELEVATIONAT Дорога Проект 100\nELEVATIONAT Дорога Проект 115\n"
        "ELEVATIONAT Дорога Проект 200\nELEVATIONAT Дорога Проект 250\n");
    struct Case {
        const wchar_t* station;
        double x;  // into the curve; <0 before it, >40 after it
    };
    for (const auto& [station, x] : {Case{L"50", -30}, Case{L"90", 10}, Case{L"100", 20},
                                     Case{L"115", 35}, Case{L"200", 120}}) {
        double elevation = 0, grade = 0;
        if (x < 0) {
            elevation = 101.6 + 0.02 * x, grade = 0.02;
        } else if (x <= 40) {
            elevation = 101.6 + 0.02 * x - 0.0005 * x * x, grade = 0.02 - 0.001 * x;
        } else {
            elevation = 101.6 + 0.4 - 0.02 * (x - 20), grade = -0.02;
        }
        EXPECT_TRUE(has(shownBy(t, std::wstring(L"ELEVATIONAT Дорога Проект ") + station),
                        L"  elevation " + fixed(elevation) + L" grade " + fixed(grade, 5) + L"\n"))
            << station << "\n"
            << dozuv::toUtf8(t);
    }
    EXPECT_TRUE(has(shownBy(t, L"ELEVATIONAT Дорога Проект 250"), L"  no value\n"))
        << dozuv::toUtf8(t);
    EXPECT_TRUE(has(shownBy(t, L"PROFILEPVI"),
                    L"  PVI 2 at station 100.000, elevation 102.000, grade in 0.02000, crest "
                    L"parabolic curve of length 40.000\n"))
        << dozuv::toUtf8(t);
}

// Grades -0.044 and -0.04475 meet in a parabolic curve of 100 whose vertex
// lies 5.8 km back and 129 m up: the profile's elevations are those of its
// first and last PVIs.
TEST_F(HostRoad, AProfilesElevationsAreThoseItsLineReaches) {
    const std::string pis = file("road.txt", "0 0\n800 0\n");
    const std::string pvis = file("design.txt", "0 100\n400 82.4 100\n800 64.5\n");
    const std::wstring t = transcriptOf(std::string(kStart) + "ALIGNMENTPI Дорога " + pis +
                                        "\nPROFILEPVI Дорога Проект " + pvis + "\n");
    EXPECT_TRUE(has(shownBy(t, L"PROFILEPVI"),
                    L"Profile \"Проект\" of \"Дорога\": 3 PVIs, stations 0.000 to 800.000, "
                    L"elevations 64.500 to 100.000\n"))
        << dozuv::toUtf8(t);
}

// The plane of a triangle at a point, from its three corners.
double planeAt(const double a[3], const double b[3], const double c[3], double x, double y) {
    const double ux = b[0] - a[0], uy = b[1] - a[1], uz = b[2] - a[2];
    const double vx = c[0] - a[0], vy = c[1] - a[1], vz = c[2] - a[2];
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    return a[2] - (nx * (x - a[0]) + ny * (y - a[1])) / nz;
}

// A square site of four corners and a raised middle: SURFACE can only fan
// it into four triangles around the middle. The road runs 10 north of the
// middle from 20 west of the site to 20 east of it.
TEST_F(HostRoad, GroundElevationsAreTheSurfaceTrianglesPlanesWithGapsOffIt) {
    const double sw[3] = {0, -50, 100}, se[3] = {200, -50, 104}, ne[3] = {200, 50, 108},
                 nw[3] = {0, 50, 102}, mid[3] = {100, 0, 107};
    const std::string site =
        file("site.txt", "0 -50 100\n200 -50 104\n200 50 108\n0 50 102\n100 0 107\n");
    const std::string pis = file("road.txt", "-20 10\n220 10\n");
    std::string script = std::string(kStart) + "SURFACE " + site + " 1\nALIGNMENTPI Дорога " + pis +
                         "\nGROUNDPROFILE Дорога Земля\n";
    struct Case {
        double station;
        const double *a, *b, *c;  // the triangle under the point
    };
    const Case cases[] = {{30, sw, nw, mid},    {70.5, sw, nw, mid}, {120, nw, ne, mid},
                          {151.3, ne, se, mid}, {210, ne, se, mid},  {220, ne, se, mid}};
    for (const Case& c : cases)
        script += "ELEVATIONAT Дорога Земля " + dozuv::toUtf8(fixed(c.station, 2)) + "\n";
    script += "ELEVATIONAT Дорога Земля 10\nELEVATIONAT Дорога Земля 235\n";
    const std::wstring t = transcriptOf(script);
    for (const Case& c : cases) {
        const double x = -20 + c.station, y = 10;
        const double z = planeAt(c.a, c.b, c.c, x, y);
        EXPECT_TRUE(has(shownBy(t, L"ELEVATIONAT Дорога Земля " + fixed(c.station, 2)),
                        L"  elevation " + fixed(z) + L" grade "))
            << c.station << " " << z << "\n"
            << dozuv::toUtf8(t);
    }
    // Off the site there is no ground, not a ground of 0.
    EXPECT_TRUE(has(shownBy(t, L"ELEVATIONAT Дорога Земля 10\n"), L"  no value\n"))
        << dozuv::toUtf8(t);
    EXPECT_TRUE(has(shownBy(t, L"ELEVATIONAT Дорога Земля 235"), L"  no value\n"))
        << dozuv::toUtf8(t);
    const std::wstring ground = shownBy(t, L"GROUNDPROFILE");
    EXPECT_TRUE(has(ground, L"stations 20.000 to 220.000")) << dozuv::toUtf8(ground);
    EXPECT_TRUE(has(ground, L"  off the surface from station 0.000 to 20.000\n"))
        << dozuv::toUtf8(ground);
    EXPECT_TRUE(has(ground, L"  off the surface from station 220.000 to 240.000\n"))
        << dozuv::toUtf8(ground);
}

// A road that leaves the site and comes back over it: the ground stops at
// the edge and a second ground profile begins where the road returns.
TEST_F(HostRoad, AGroundThatReturnsAfterAGapIsAProfileOfItsOwn) {
    // A tilted square, z = 100 + 0.1 y however it is triangulated.
    const std::string site = file("site.txt", "0 0 100\n100 0 100\n100 100 110\n0 100 110\n");
    const std::string pis = file("road.txt", "10 50\n150 50\n10 90\n");
    const double back = std::hypot(140.0, 40.0);
    const double returns = 140.0 + back * 50.0 / 140.0;
    // Station 200 lies 60 along the way back from the corner at (150, 50).
    const double y200 = 50.0 + 40.0 * 60.0 / back;
    const std::wstring t =
        transcriptOf(std::string(kStart) + "SURFACE " + site + " 1\nALIGNMENTPI Дорога " + pis +
                     "\nGROUNDPROFILE Дорога Земля\nELEVATIONAT Дорога Земля 50\n"
                     "ELEVATIONAT Дорога Земля 150\nELEVATIONAT Дорога Земля 200\n"
                     "ELEVATIONAT Дорога \"Земля 2\" 150\nELEVATIONAT Дорога \"Земля 2\" 200\n");
    const std::wstring ground = shownBy(t, L"GROUNDPROFILE");
    EXPECT_TRUE(has(ground, L"Ground profile \"Земля\" of \"Дорога\": ")) << dozuv::toUtf8(ground);
    EXPECT_TRUE(has(ground, L"Ground profile \"Земля 2\" of \"Дорога\": "))
        << dozuv::toUtf8(ground);
    EXPECT_TRUE(has(ground, L"  off the surface from station 90.000 to " + fixed(returns) + L"\n"))
        << dozuv::toUtf8(ground);
    EXPECT_TRUE(
        has(shownBy(t, L"ELEVATIONAT Дорога Земля 50"), L"  elevation 105.000 grade 0.00000\n"))
        << dozuv::toUtf8(t);
    for (const wchar_t* none : {L"ELEVATIONAT Дорога Земля 150", L"ELEVATIONAT Дорога Земля 200",
                                L"ELEVATIONAT Дорога \"Земля 2\" 150"})
        EXPECT_TRUE(has(shownBy(t, none), L"  no value\n")) << dozuv::toUtf8(none);
    EXPECT_TRUE(has(shownBy(t, L"ELEVATIONAT Дорога \"Земля 2\" 200"),
                    L"  elevation " + fixed(100.0 + 0.1 * y200) + L" grade "))
        << dozuv::toUtf8(t);
}

TEST_F(HostRoad, GroundProfileWithoutASurfaceIsRefused) {
    const std::string pis = file("road.txt", "0 0\n100 0\n");
    std::wstring t;
    EXPECT_EQ(
        run(std::string(kStart) + "ALIGNMENTPI Дорога " + pis + "\nGROUNDPROFILE Дорога Земля\n",
            &t),
        1);
    EXPECT_TRUE(has(t, L"Error: GROUNDPROFILE: the drawing has no surface")) << dozuv::toUtf8(t);
}

// The sheet's picture: the paths with their colours and the texts with
// their boxes, read back from the SVG (drawing coordinates).
struct SheetPath {
    std::string stroke;
    std::vector<std::pair<double, double>> points;
};
struct SheetText {
    double x0, y0, x1, y1;
    std::string text;
};

std::vector<SheetPath> sheetPaths(const std::string& svg) {
    std::vector<SheetPath> paths;
    // Paths are written in the picture's pixels; its group gives the drawing's.
    dozuvtest::SvgWorld world;
    dozuvtest::svgWorld(svg, world);
    const std::regex path(R"re(<path d="([^"]*)" stroke="(#[0-9a-fA-F]+)")re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), path); it != std::sregex_iterator();
         ++it)
        paths.push_back({(*it)[2], dozuvtest::svgPathPoints((*it)[1], world)});
    return paths;
}

// A text's box from its position, turn, size and the place of its last
// glyph; a little short of the glyphs, so that only texts drawn over each
// other meet.
std::vector<SheetText> sheetTexts(const std::string& svg) {
    std::vector<SheetText> texts;
    for (const dozuvtest::SvgText& t : dozuvtest::svgTexts(svg))
        texts.push_back(
            {t.box.x0 + 0.05, t.box.y0 + 0.05, t.box.x1 - 0.05, t.box.y1 - 0.05, t.text});
    return texts;
}

// Green as a line is drawn on the white page (darkened to stand out).
std::string green() {
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%06x", tqheadless::legibleOnWhite(0x00FF00));
    return hex;
}

bool hasPoint(const std::vector<SheetPath>& paths, const std::string& stroke, double x, double y) {
    for (const SheetPath& p : paths)
        if (p.stroke == stroke)
            for (const auto& [px, py] : p.points)
                if (std::abs(px - x) < 0.01 && std::abs(py - y) < 0.01) return true;
    return false;
}

// The road of the ground test with a design over it: the sheet's view
// holds both lines where the view's scales put them, and its bands hold the
// design's and the ground's elevations and their difference.
TEST_F(HostRoad, TheProfileSheetShowsBothProfilesAndFillsItsBands) {
    const std::string site =
        file("site.txt", "0 -50 100\n200 -50 104\n200 50 108\n0 50 102\n100 0 107\n");
    const std::string pis = file("road.txt", "-20 10\n220 10\n");
    const std::string pvis = file("design.txt", "0 101\n120 106 60\n240 104\n");
    const std::wstring t = transcriptOf(
        std::string(kStart) + "SURFACE " + site + " 1\nALIGNMENTPI Дорога " + pis +
        "\nPROFILEPVI Дорога Проект " + pvis +
        "\nGROUNDPROFILE Дорога Земля\nPROFILESHEET Дорога 10,-300 sheet.svg sheet.png\n");
    const std::wstring shown = shownBy(t, L"PROFILESHEET");
    EXPECT_TRUE(has(shown, L"1 design and 1 ground profile(s), 7 bands")) << dozuv::toUtf8(shown);
    // The view's lowest elevation, to place the profiles by its scales
    // (1 across a metre of station, 10 up a metre of height).
    const std::wsmatch::size_type at = shown.find(L", elevations ");
    ASSERT_NE(at, std::wstring::npos) << dozuv::toUtf8(shown);
    const double low = std::stod(shown.substr(at + 13));
    const auto x = [](double station) { return 10.0 + station; };
    const auto y = [low](double elevation) { return -300.0 + (elevation - low) * 10.0; };

    const std::string svg = fileBytes(out / "sheet.svg");
    ASSERT_FALSE(svg.empty());
    ASSERT_FALSE(fileBytes(out / "sheet.png").empty());
    const std::vector<SheetPath> paths = sheetPaths(svg);
    // The design starts at station 0 on 101 and ends at 240 on 104, drawn
    // black; the ground enters the site at station 20 on 101.2 (between the
    // west corners' 100 and 102), leaves it at 220 on 106.4 (between 104
    // and 108) and is drawn green.
    EXPECT_TRUE(hasPoint(paths, "#000000", x(0), y(101)));
    EXPECT_TRUE(hasPoint(paths, "#000000", x(240), y(104)));
    EXPECT_TRUE(hasPoint(paths, green(), x(20), y(101.2)));
    EXPECT_TRUE(hasPoint(paths, green(), x(220), y(106.4)));

    const std::string glyphs = drawnGlyphs(svg);
    for (const char* title : {"Отметкипроектные", "Отметкиземли", "Рабочиеотметки",
                              "Уклон,‰/длина,м", "Расстояния,м", "Пикеты", "Плантрассы"})
        EXPECT_NE(glyphs.find(title), std::string::npos) << title;
    // At station 20 the design is 101 + 20 * 5 / 120 high, the ground 101.2,
    // and the work elevation their difference.
    const std::vector<SheetText> texts = sheetTexts(svg);
    for (const char* value : {"101.00", "104.00", "101.83", "101.20", "0.63", "106.40"})
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const SheetText& t) {
            return t.text == value;
        })) << value;
    // No text is drawn over another.
    EXPECT_GT(texts.size(), 30u);
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t k = i + 1; k < texts.size(); ++k) {
            const SheetText &a = texts[i], &b = texts[k];
            EXPECT_FALSE(a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1)
                << "texts " << i << " and " << k << " at " << a.x0 << "," << a.y0 << " and " << b.x0
                << "," << b.y0;
        }
}

// Each bad line is named by its file and line, and the drawing keeps what
// it had.
TEST_F(HostRoad, BadLinesAreRefusedByFileAndLineAndTheDrawingIsUnchanged) {
    struct Case {
        const char* command;  // run after the good alignment "Дорога" exists
        const char* text;
        const wchar_t* error;
    };
    const Case cases[] = {
        {"ALIGNMENTPI Новая", "0 0\n", L"bad.txt:1: an alignment needs at least two points"},
        {"ALIGNMENTPI Новая", "0 0\n100 0 30\n100 0\n", L"bad.txt:3: the point repeats"},
        {"ALIGNMENTPI Новая", "0 0\n# a note\n100 0 300\n200 100\n", L"bad.txt:3: "},
        {"ALIGNMENTPI Новая", "0 0\n100 0 60\n150 0 60\n250 100\n",
         L"bad.txt:2: the alignment does not turn"},
        {"ALIGNMENTPI Новая", "0 0\n100 0 60\n130 40 60\n250 40\n", L"bad.txt:3: the curves' "},
        {"ALIGNMENTPI Новая", "0 0 10\n100 0\n", L"bad.txt:1: the alignment's start"},
        {"ALIGNMENTPI Новая", "0 0\n1,0.5x\n", L"bad.txt:2: \"0.5x\" is not a number"},
        {"ALIGNMENTPI Новая", "0 0\n50 50 0 10\n100 0\n", L"bad.txt:2: clothoids need"},
        {"ALIGNMENTPI Новая", "# start station двести\n0 0\n100 0\n", L"bad.txt:1: expected"},
        {"PROFILEPVI Дорога Проект", "0 100\n50 102 60\n100 100 60\n200 101\n",
         L"bad.txt:3: the curve overlaps the curve on line 2"},
        {"PROFILEPVI Дорога Проект", "0 100\n20 102 60\n200 101\n",
         L"bad.txt:2: the curve reaches"},
        {"PROFILEPVI Дорога Проект", "0 100\n100 102\n90 101\n200 100\n",
         L"bad.txt:3: station 90.000 does not come after 100.000"},
        {"PROFILEPVI Дорога Проект", "0 100\n100 102\n260 101\n",
         L"bad.txt:3: station 260.000 "
         L"is off the alignment"},
        {"PROFILEPVI Дорога Проект", "0 100\n100 102 R-5\n200 101\n", L"bad.txt:2: \"R-5\""},
        {"PROFILEPVI Дорога Проект", "0 100 30\n200 101\n", L"bad.txt:1: the profile's first"},
    };
    const std::string pis = file("road.txt", "0 0\n200 0\n");
    // One session throughout: its drawing stays open between the scripts.
    dozuv::HostSession session(out);
    const auto script = [&session](const std::string& text, std::wstring& shown) {
        const std::size_t from = session.transcript().size();
        std::istringstream in(text);
        const int rc = session.runScript(in);
        shown = session.transcript().substr(from);
        return rc;
    };
    std::wstring t;
    ASSERT_EQ(script(std::string(kStart) + "ALIGNMENTPI Дорога " + pis + "\n", t), 0)
        << dozuv::toUtf8(t);
    const int before = entityCount();
    ASSERT_GT(before, 0);
    for (const Case& c : cases) {
        const std::string bad = file("bad.txt", c.text);
        EXPECT_EQ(script(std::string(c.command) + " " + bad + "\n", t), 1) << c.text;
        EXPECT_TRUE(has(t, c.error)) << c.text << "\n" << dozuv::toUtf8(t);
        EXPECT_EQ(entityCount(), before) << c.text;
    }
    // A name already taken is refused too.
    EXPECT_EQ(script("ALIGNMENTPI дорога " + pis + "\n", t), 1);
    EXPECT_TRUE(has(t, L"an alignment named \"дорога\" is already in the drawing"))
        << dozuv::toUtf8(t);
    EXPECT_EQ(entityCount(), before);
}

// An alignment's name is taken while the alignment stands: UNDO of the
// command that made it frees the name, and the drawing saved and opened
// again knows its alignments by name.
TEST_F(HostRoad, AnAlignmentsNameIsFreeAgainOnceItIsUndone) {
    const std::string pis = file("road.txt", "0 0\n200 0\n");
    const std::wstring t =
        transcriptOf(std::string(kStart) + "ALIGNMENTPI Дорога " + pis + "\nALIGNMENTPI Вторая " +
                         pis + "\nUNDO 1\nALIGNMENTPI ВТОРАЯ " + pis +
                         "\nSAVE two.tqdwg\nCLOSE\nOPEN two.tqdwg\nSTATIONOFFSET вторая "
                         "50,3\nALIGNMENTPI дорога " +
                         pis + "\n",
                     1);
    EXPECT_TRUE(has(t, L"Alignment \"ВТОРАЯ\": length 200.000")) << dozuv::toUtf8(t);
    EXPECT_TRUE(has(shownBy(t, L"STATIONOFFSET"), L"station 0+50.00")) << dozuv::toUtf8(t);
    EXPECT_TRUE(has(t, L"an alignment named \"дорога\" is already in the drawing"))
        << dozuv::toUtf8(t);
}

// A profile's name is its alignment's own: the same name on another
// alignment is taken, on the same one refused in any case, free again once
// the profile is undone, and still held after the drawing is saved and
// opened again; each seen by the commands that follow one another.
TEST_F(HostRoad, AProfilesNameIsHeldByItsAlignmentAlone) {
    const std::string pis = file("road.txt", "0 0\n200 0\n");
    const std::string pvis = file("design.txt", "0 100\n100 102 40\n200 100\n");
    const std::wstring t = transcriptOf(
        std::string(kStart) + "ALIGNMENTPI Дорога " + pis + "\nALIGNMENTPI Вторая " + pis +
            "\nPROFILEPVI Дорога Проект " + pvis + "\nPROFILEPVI Вторая проект " + pvis +
            "\nPROFILEPVI Дорога Черновой " + pvis + "\nUNDO 1\nPROFILEPVI Дорога ЧЕРНОВОЙ " +
            pvis + "\nSAVE two.tqdwg\nCLOSE\nOPEN two.tqdwg\nELEVATIONAT дорога черновой 50\n" +
            "PROFILEPVI Вторая ПРОЕКТ " + pvis + "\n",
        1);
    EXPECT_TRUE(has(t, L"Profile \"проект\" of \"Вторая\": 3 PVIs")) << dozuv::toUtf8(t);
    EXPECT_TRUE(has(t, L"Profile \"ЧЕРНОВОЙ\" of \"Дорога\": 3 PVIs")) << dozuv::toUtf8(t);
    EXPECT_TRUE(has(shownBy(t, L"ELEVATIONAT"), L"  elevation 101.000")) << dozuv::toUtf8(t);
    EXPECT_TRUE(has(t, L"\"Вторая\" already has a profile named \"ПРОЕКТ\"")) << dozuv::toUtf8(t);
}

// Random runs of PROFILEPVI and UNDO on two alignments, names and
// alignments written in other letter cases: every name the drawing does
// not hold on its alignment is taken, and at the end one it holds is
// refused, as a walk of the drawing's profiles would answer.
TEST_F(HostRoad, RandomProfileNamesAreTakenExactlyWhereTheirAlignmentLacksThem) {
    const std::string pis = file("road.txt", "0 0\n200 0\n");
    const std::string pvis = file("design.txt", "0 100\n100 102 40\n200 100\n");
    const std::vector<std::vector<std::string>> alignments = {{"Дорога", "ДОРОГА"},
                                                              {"Вторая", "вторая"}};
    const std::vector<std::vector<std::string>> names = {
        {"Проект", "ПРОЕКТ", "проект"}, {"П-1", "п-1"}, {"Черновой", "ЧЕРНОВОЙ"}};
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        auto pick = [&](const std::vector<std::string>& of) { return of[rng() % of.size()]; };
        std::string script = std::string(kStart) + "ALIGNMENTPI Дорога " + pis +
                             "\nALIGNMENTPI Вторая " + pis + "\n";
        std::vector<std::pair<std::size_t, std::size_t>> added;  // the steps, the last last
        int taken = 0;
        for (int step = 0; step < 30; ++step) {
            const std::size_t a = rng() % alignments.size(), n = rng() % names.size();
            const bool held = std::find(added.begin(), added.end(), std::pair(a, n)) != added.end();
            if (held || (rng() % 4 == 0 && !added.empty())) {
                if (added.empty()) continue;
                script += "UNDO 1\n";
                added.pop_back();
                continue;
            }
            script +=
                "PROFILEPVI " + pick(alignments[a]) + " " + pick(names[n]) + " " + pvis + "\n";
            added.emplace_back(a, n);
            ++taken;
        }
        if (added.empty()) {
            script += "PROFILEPVI Дорога П-1 " + pvis + "\n";
            added.emplace_back(0, 1);
            ++taken;
        }
        const auto [a, n] = added[rng() % added.size()];
        const std::string refused = pick(names[n]);
        script += "PROFILEPVI " + pick(alignments[a]) + " " + refused + " " + pvis + "\n";
        const std::wstring t = transcriptOf(script, 1);
        int made = 0;
        for (std::size_t at = t.find(L"\nProfile \""); at != std::wstring::npos;
             at = t.find(L"\nProfile \"", at + 1))
            ++made;
        EXPECT_EQ(made, taken) << dozuv::toUtf8(t);
        EXPECT_TRUE(has(t, L"already has a profile named \"" + dozuv::fromUtf8(refused) + L"\""))
            << dozuv::toUtf8(t);
    }
}

}  // namespace
