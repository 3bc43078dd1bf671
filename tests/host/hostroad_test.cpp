// The user's own road: an alignment from a PI file, stations and offsets on
// it, a design profile from a PVI file, the ground profile over the surface
// SURFACE drew, elevations on the profiles and the profile sheet; every bad
// line refused with its file and line and the drawing left as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"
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
                                 "100 0, 30\r\n"
                                 "200\t100\r\n");
    const std::wstring t = transcriptOf(std::string(kStart) + "ALIGNMENTPI Дорога " + pis + "\n");
    const double r = 30.0, turn = std::numbers::pi / 4.0, tangent = r * std::tan(turn / 2.0);
    const double first = 100.0 - tangent, arc = r * turn;
    const double last = std::hypot(100.0, 100.0) - tangent;
    const std::wstring shown = outputOf(t, L"ALIGNMENTPI");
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
    const std::wstring shown = outputOf(t, L"ALIGNMENTPI");
    EXPECT_TRUE(has(shown, L", 5 elements")) << dozuv::toUtf8(shown);
    EXPECT_TRUE(has(shown, L"  clothoid from station ")) << dozuv::toUtf8(shown);
    EXPECT_TRUE(has(shown, L", length 30.000, radius 100.000 at its end\n"))
        << dozuv::toUtf8(shown);
    EXPECT_TRUE(has(shown, L", length 40.000, radius 100.000 at its start\n"))
        << dozuv::toUtf8(shown);
}

TEST_F(HostRoad, StationsAndOffsetsOfPointsRightPositive) {
    const std::string pis = file("road.txt", "0 0\n100 0 30\n200 100\n");
    const std::wstring t =
        transcriptOf(std::string(kStart) + "ALIGNMENTPI Дорога " + pis +
                     "\nSTATIONOFFSET Дорога 50,-5\nSTATIONOFFSET Дорога 40,7.5\n"
                     "STATIONOFFSET Дорога -30,0\nPOINTAT Дорога 50 5\n"
                     "POINTAT Дорога 60\n");
    // Heading east, the right-hand side is the south.
    EXPECT_TRUE(has(outputOf(t, L"STATIONOFFSET Дорога 50,-5"), L"(50.000) offset 5.000\n"))
        << dozuv::toUtf8(t);
    EXPECT_TRUE(has(outputOf(t, L"STATIONOFFSET Дорога 40,7.5"), L"(40.000) offset -7.500\n"))
        << dozuv::toUtf8(t);
    EXPECT_TRUE(has(outputOf(t, L"STATIONOFFSET Дорога -30,0"), L"off the alignment"))
        << dozuv::toUtf8(t);
    EXPECT_TRUE(has(outputOf(t, L"POINTAT Дорога 50 5"), L"  50.000,-5.000 direction 0.0000 "))
        << dozuv::toUtf8(t);
    EXPECT_TRUE(has(outputOf(t, L"POINTAT Дорога 60"), L"  60.000,0.000 direction 0.0000 "))
        << dozuv::toUtf8(t);
    // The last point, on the second leg heading 45 degrees.
    const double total = 100.0 - 30.0 * std::tan(std::numbers::pi / 8.0) * 2.0 +
                         30.0 * std::numbers::pi / 4.0 + std::hypot(100.0, 100.0);
    const std::wstring end =
        transcriptOf(std::string(kStart) + "ALIGNMENTPI Дорога " + pis + "\nPOINTAT Дорога " +
                     dozuv::toUtf8(fixed(total, 6)) + "\n");
    EXPECT_TRUE(has(outputOf(end, L"POINTAT"), L"  200.000,100.000 direction 45.0000 "))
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
        EXPECT_TRUE(has(outputOf(t, std::wstring(L"ELEVATIONAT Дорога Проект ") + station),
                        L"  elevation " + fixed(elevation) + L" grade " + fixed(grade, 5) + L"\n"))
            << station << "\n"
            << dozuv::toUtf8(t);
    }
    EXPECT_TRUE(has(outputOf(t, L"ELEVATIONAT Дорога Проект 250"), L"  no value\n"))
        << dozuv::toUtf8(t);
    EXPECT_TRUE(has(outputOf(t, L"PROFILEPVI"),
                    L"  PVI 2 at station 100.000, elevation 102.000, grade in 0.02000, crest "
                    L"parabolic curve of length 40.000\n"))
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
    const Case cases[] = {{30, sw, nw, mid},     {70.5, sw, nw, mid}, {120, nw, ne, mid},
                          {150.25, nw, ne, mid}, {210, ne, se, mid},  {220, ne, se, mid}};
    for (const Case& c : cases)
        script += "ELEVATIONAT Дорога Земля " + dozuv::toUtf8(fixed(c.station, 2)) + "\n";
    script += "ELEVATIONAT Дорога Земля 10\nELEVATIONAT Дорога Земля 235\n";
    const std::wstring t = transcriptOf(script);
    for (const Case& c : cases) {
        const double x = -20 + c.station, y = 10;
        const double z = planeAt(c.a, c.b, c.c, x, y);
        EXPECT_TRUE(has(outputOf(t, L"ELEVATIONAT Дорога Земля " + fixed(c.station, 2)),
                        L"  elevation " + fixed(z) + L" grade "))
            << c.station << " " << z << "\n"
            << dozuv::toUtf8(t);
    }
    // Off the site there is no ground, not a ground of 0.
    EXPECT_TRUE(has(outputOf(t, L"ELEVATIONAT Дорога Земля 10\n"), L"  no value\n"))
        << dozuv::toUtf8(t);
    EXPECT_TRUE(has(outputOf(t, L"ELEVATIONAT Дорога Земля 235"), L"  no value\n"))
        << dozuv::toUtf8(t);
    const std::wstring ground = outputOf(t, L"GROUNDPROFILE");
    EXPECT_TRUE(has(ground, L"stations 20.000 to 220.000")) << dozuv::toUtf8(ground);
    EXPECT_TRUE(has(ground, L"  off the surface from station 0.000 to 20.000\n"))
        << dozuv::toUtf8(ground);
    EXPECT_TRUE(has(ground, L"  off the surface from station 220.000 to 240.000\n"))
        << dozuv::toUtf8(ground);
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
    ASSERT_EQ(run(std::string(kStart) + "ALIGNMENTPI Дорога " + pis + "\n"), 0);
    const int before = entityCount();
    ASSERT_GT(before, 0);
    for (const Case& c : cases) {
        const std::string bad = file("bad.txt", c.text);
        std::wstring t;
        EXPECT_EQ(run(std::string(c.command) + " " + bad + "\n", &t), 1) << c.text;
        EXPECT_TRUE(has(t, c.error)) << c.text << "\n" << dozuv::toUtf8(t);
        EXPECT_EQ(entityCount(), before) << c.text;
    }
    // A name already taken is refused too.
    std::wstring t;
    EXPECT_EQ(run("ALIGNMENTPI дорога " + pis + "\n", &t), 1);
    EXPECT_TRUE(has(t, L"an alignment named \"дорога\" is already in the drawing"))
        << dozuv::toUtf8(t);
    EXPECT_EQ(entityCount(), before);
}

}  // namespace
