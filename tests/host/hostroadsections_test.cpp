// SECTIONSALONG and SECTIONSHEET: sample lines along a named alignment with
// their sections of the drawing's surface, and the sheet of their views.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdio>
#include <cwchar>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"
#include "headless/recordingworlddraw.h"
#include "zrx/ap.h"
#include "zrx/db.h"

namespace {

struct HostRoadSections : dozuvtest::HostSessionTest {
    std::string file(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(out);
        std::ofstream(out / name, std::ios::binary) << text;
        return (out / name).string();
    }
    // A plane z = 100 + 0.02 x + 0.05 y over the rectangle: whatever
    // triangles SURFACE makes of it, the surface is that plane.
    std::string plane(double x0, double y0, double x1, double y1) {
        std::string text = "# a plane\n";
        char line[128];
        for (double x : {x0, (x0 + x1) / 2, x1})
            for (double y : {y0, (y0 + y1) / 2, y1}) {
                std::snprintf(line, sizeof line, "%.3f %.3f %.6f\n", x, y,
                              100 + 0.02 * x + 0.05 * y);
                text += line;
            }
        return file("plane.txt", text);
    }
};

constexpr const char* kSectionsScriptStart = "LOAD TqSectionObjects23.zrx\nNEW\nALIGNMENT\n";

// The demonstration's alignment "Трасса 1": a straight of 100, a clothoid
// of 50, a curve of radius 100 over 0.5 rad (50), a clothoid of 50, a
// straight of 120, a curve of radius 80 over 0.9 rad (72) and a straight of
// 100: its elements start at 0, 100, 150, 200, 250, 370 and 442 and it ends
// at 542.
TEST_F(HostRoadSections, LinesEveryStepAndAtGeometryPointsOverThePlane) {
    const std::string surface = plane(-100, -500, 800, 200);
    const std::wstring t = transcriptOf(std::string(kSectionsScriptStart) + "SURFACE " + surface +
                                        " 1\nSECTIONSALONG \"Трасса 1\" 50 10 12\n");
    const std::wstring shown = outputOf(t, L"SECTIONSALONG \"Трасса 1\" 50 10 12");
    // 0, 50, ..., 500 and the geometry points 370, 442 and 542 that are not
    // on a step.
    EXPECT_NE(shown.find(L"  Трасса 1: 14 line(s) every 50.000 m and at 3 more geometry "
                         L"point(s), 10.000 left and 12.000 right; 14 with a section of the "
                         L"surface, 0 off it\n"),
              std::wstring::npos)
        << dozuv::toUtf8(shown);
    EXPECT_NE(shown.find(L"  14 sample line(s) added\n"), std::wstring::npos);
    // On the first straight (along x from the origin) the left of the line
    // lies to the north: at offset o and station s the plane's elevation is
    // 100 + 0.02 s - 0.05 o.
    for (const double s : {0.0, 50.0, 100.0}) {
        char expected[160];
        std::snprintf(expected, sizeof expected, "(%.3f m along): ground of", s);
        const std::size_t at = shown.find(dozuv::fromUtf8(expected));
        ASSERT_NE(at, std::wstring::npos) << s << dozuv::toUtf8(shown);
        const std::wstring line = shown.substr(at, shown.find(L'\n', at) - at);
        std::snprintf(expected, sizeof expected,
                      "from offset -10.000 to 12.000, elevations %.3f to %.3f",
                      100 + 0.02 * s - 0.05 * 12, 100 + 0.02 * s + 0.05 * 10);
        EXPECT_NE(line.find(dozuv::fromUtf8(expected)), std::wstring::npos)
            << dozuv::toUtf8(line) << "\n"
            << expected;
    }
    for (const wchar_t* station :
         {L"(370.000 m along)", L"(442.000 m along)", L"(500.000 m along)"})
        EXPECT_NE(shown.find(station), std::wstring::npos) << dozuv::toUtf8(station);
}

// A sample line with its ground section holds little memory: hundreds of
// them grow the heap by less than 10 KB a line.
TEST_F(HostRoadSections, ALineWithItsSectionHoldsLessThanTenKilobytes) {
    const std::string surface = plane(-100, -500, 800, 200);
    dozuv::HostSession session(out);
    for (const std::string& line : {std::string("LOAD TqSectionObjects23.zrx"), std::string("NEW"),
                                    std::string("ALIGNMENT"), "SURFACE " + surface + " 1"})
        ASSERT_TRUE(session.runLine(dozuv::fromUtf8(line))) << line;
    const std::size_t before = mallinfo2().uordblks;
    ASSERT_TRUE(session.runLine(L"SECTIONSALONG \"Трасса 1\" 2 10 12"));
    const long long grown =
        static_cast<long long>(mallinfo2().uordblks) - static_cast<long long>(before);
    // Every 2 m of the 542 m, the geometry points among them.
    ASSERT_NE(session.transcript().find(L"  272 sample line(s) added"), std::wstring::npos);
    EXPECT_LT(grown / 272, 10 * 1024) << grown;
}

TEST_F(HostRoadSections, LinesOffTheSurfaceHaveNoSectionAndRunsAddOnlyNewStations) {
    // The surface covers the first straight only.
    const std::string surface = plane(-30, -30, 130, 30);
    const std::wstring t = transcriptOf(std::string(kSectionsScriptStart) + "SURFACE " + surface +
                                        " 1\nSECTIONSALONG \"Трасса 1\" 100 5 5\n"
                                        "SECTIONSALONG \"Трасса 1\" 50 5 5\n");
    const std::wstring first = outputOf(t, L"SECTIONSALONG \"Трасса 1\" 100 5 5");
    EXPECT_NE(first.find(L"(300.000 m along): off the surface"), std::wstring::npos)
        << dozuv::toUtf8(first);
    EXPECT_NE(first.find(L"(100.000 m along): ground of"), std::wstring::npos);
    // 0..500 by 100 and the geometry points 150, 250, 370, 442, 542: 11 lines.
    EXPECT_NE(first.find(L"  11 sample line(s) added"), std::wstring::npos) << dozuv::toUtf8(first);
    // By 50 only 50, 350 and 450 are new.
    const std::wstring second = outputOf(t, L"SECTIONSALONG \"Трасса 1\" 50 5 5");
    EXPECT_NE(second.find(L"  3 sample line(s) added"), std::wstring::npos)
        << dozuv::toUtf8(second);
    EXPECT_NE(second.find(L"station(s) passed over"), std::wstring::npos);
}

// A road stationed from 10+00: the number in brackets after a station says
// what it is, the distance along the road in the lines of SECTIONSALONG and
// both the station's number and that distance in STATIONOFFSET's, where
// the two differ by the start station.
TEST_F(HostRoadSections, TheNumberAfterAStationSaysWhetherItIsTheStationOrTheDistance) {
    const std::string surface = plane(-30, -30, 130, 30);
    const std::string pis = file("road.txt", "# start station 1000\n0 0\n100 0\n");
    const std::wstring t = transcriptOf(
        "LOAD TqSectionObjects23.zrx\nNEW\nSURFACE " + surface + " 1\nALIGNMENTPI Дорога " + pis +
        "\nSTATIONOFFSET Дорога 40,-5\nSECTIONSALONG Дорога 50 5 5\n");
    const std::wstring offset = outputOf(t, L"STATIONOFFSET Дорога 40,-5");
    EXPECT_NE(offset.find(L"station 10+40.00 (1040.000 m of stationing, 40.000 m along) offset "
                          L"5.000\n"),
              std::wstring::npos)
        << dozuv::toUtf8(offset);
    const std::wstring along = outputOf(t, L"SECTIONSALONG Дорога 50 5 5");
    for (const wchar_t* line :
         {L"  10+00.00 (0.000 m along): ground of", L"  10+50.00 (50.000 m along): ground of",
          L"  11+00.00 (100.000 m along): ground of"})
        EXPECT_NE(along.find(line), std::wstring::npos) << dozuv::toUtf8(along);
}

TEST_F(HostRoadSections, RefusedWithoutAlignmentSurfaceOrWidths) {
    struct Case {
        std::string script;
        const wchar_t* error;
    };
    const std::string surface = plane(-30, -30, 130, 30);
    const Case cases[] = {
        {"SECTIONSALONG \"Трасса 2\" 20 5 5\n",
         L"Error: SECTIONSALONG: the drawing has no alignment \"Трасса 2\""},
        {"SECTIONSALONG \"Трасса 1\" 20 5 5\n",
         L"Error: SECTIONSALONG: the drawing has no surface: run SURFACE"},
        {"SURFACE " + surface + " 1\nSECTIONSALONG \"Трасса 1\" 20 0 0\n",
         L"Error: SECTIONSALONG: the left and right widths are both 0"},
        {"SURFACE " + surface + " 1\nSECTIONSALONG \"Трасса 1\" 0.01 5 5\n",
         L"Error: SECTIONSALONG: a step of 0.010 makes more than 2000 lines"},
        {"SECTIONSALONG \"Трасса 1\" 0 5 5\n", L"Error: SECTIONSALONG takes an alignment's name"},
        {"SECTIONSHEET \"Трасса 1\" s.svg s.png\n",
         L"Error: SECTIONSHEET: the alignment \"Трасса 1\" has no sample lines: run SECTIONSALONG "
         L"first"},
        {"SECTIONSHEET \"Трасса 1\" s.svg s.png 0\n",
         L"Error: SECTIONSHEET: the number of columns is a whole number from 1 to 20"},
    };
    for (const Case& c : cases) {
        const std::wstring t = transcriptOf(std::string(kSectionsScriptStart) + c.script, 1);
        EXPECT_NE(t.find(c.error), std::wstring::npos) << c.script << dozuv::toUtf8(t);
    }
}

TEST_F(HostRoadSections, TheSheetLaysTheViewsOutInRowsTitledWithTheirStations) {
    const std::string surface = plane(-100, -500, 800, 200);
    const std::wstring t = transcriptOf(std::string(kSectionsScriptStart) + "SURFACE " + surface +
                                        " 1\nSECTIONSALONG \"Трасса 1\" 100 10 10\n"
                                        "SECTIONSHEET \"Трасса 1\" sheet.svg sheet.png 4\n");
    const std::wstring shown = outputOf(t, L"SECTIONSHEET \"Трасса 1\" sheet.svg sheet.png 4");
    // 0..500 by 100 and the geometry points 150, 250, 370, 442, 542.
    EXPECT_NE(shown.find(L"  11 section view(s) on the sheet"), std::wstring::npos)
        << dozuv::toUtf8(shown);
    // Each view's row and column, and its place: a row shares its top, the
    // columns run left to right, the rows downwards.
    std::map<int, std::vector<std::pair<int, double>>> rows;
    std::map<int, double> rowY;  // the rows' places, downwards
    int views = 0;
    for (std::size_t at = shown.find(L"  \"ПК "); at != std::wstring::npos;
         at = shown.find(L"  \"ПК ", at + 1)) {
        const std::string line = dozuv::toUtf8(shown.substr(at, shown.find(L'\n', at) - at));
        const std::size_t rowAt = line.find("row ");
        ASSERT_NE(rowAt, std::string::npos) << line;
        int row = 0, column = 0;
        double x = 0, y = 0;
        ASSERT_EQ(std::sscanf(line.c_str() + rowAt, "row %d, column %d at (%lf, %lf)", &row,
                              &column, &x, &y),
                  4)
            << line;
        rows[row].push_back({column, x});
        if (column == 1) rowY[row] = y;
        ++views;
    }
    EXPECT_EQ(views, 11);
    ASSERT_EQ(rows.size(), 3u);
    for (auto& [row, cells] : rows) {
        EXPECT_EQ(cells.size(), row < 3 ? 4u : 3u) << row;
        for (std::size_t i = 1; i < cells.size(); ++i)
            EXPECT_GT(cells[i].second, cells[i - 1].second);
    }
    for (int row = 2; row <= 3; ++row) EXPECT_LT(rowY[row], rowY[row - 1]) << row;
    const std::string svg = fileBytes(out / "sheet.svg");
    const std::string glyphs = drawnGlyphs(svg);
    for (const char* title : {"ПК0+00", "ПК1+50", "ПК5+42"})
        EXPECT_NE(glyphs.find(title), std::string::npos) << title;
    EXPECT_EQ(fileBytes(out / "sheet.png").substr(1, 3), "PNG");
}

}  // namespace

namespace {

// The design profile of a straight road from its PVIs: its views mark it at
// the centre line, the elevation of its grade there.
TEST_F(HostRoadSections, TheViewsMarkTheDesignProfileAtTheCentreLine) {
    const std::string surface = plane(-50, -50, 250, 50);
    const std::string pis = file("road.txt", "0 0\n200 0\n");
    const std::string pvis = file("design.txt", "0 100\n200 104\n");
    const std::wstring t = transcriptOf(
        "LOAD TqSectionObjects23.zrx\nNEW\nSURFACE " + surface + " 1\nALIGNMENTPI Прямая " + pis +
        "\nPROFILEPVI Прямая Проект " + pvis +
        "\nSECTIONSALONG Прямая 50 10 10\nSECTIONSHEET Прямая sheet.svg sheet.png 5\n");
    const std::wstring shown = outputOf(t, L"SECTIONSHEET Прямая sheet.svg sheet.png 5");
    // A grade of 4 m over 200 m: 100 + 0.02 s.
    struct View {
        const wchar_t* title;
        double station;
    };
    for (const View& view : {View{L"\"ПК 0+00.00\": row 1, column 1", 0.0},
                             View{L"\"ПК 0+50.00\": row 1, column 2", 50.0},
                             View{L"\"ПК 1+00.00\": row 1, column 3", 100.0},
                             View{L"\"ПК 1+50.00\": row 1, column 4", 150.0},
                             View{L"\"ПК 2+00.00\": row 1, column 5", 200.0}}) {
        const std::size_t at = shown.find(view.title);
        ASSERT_NE(at, std::wstring::npos) << dozuv::toUtf8(view.title) << dozuv::toUtf8(shown);
        const std::wstring line = shown.substr(at, shown.find(L'\n', at) - at);
        const double station = view.station;
        char expected[96];
        std::snprintf(expected, sizeof expected, "; design \"Проект\" %.3f at offset 0.000",
                      100 + 0.02 * station);
        EXPECT_NE(line.find(dozuv::fromUtf8(expected)), std::wstring::npos)
            << dozuv::toUtf8(line) << "\n"
            << expected;
    }
}

// A road turning by a curve of radius 50 with clothoids, under a design of
// one grade: every view, on the straights, at the curve's ends and on it,
// marks the design at the centre line with its own station's elevation.
TEST_F(HostRoadSections, ViewsAlongACurveMarkTheirOwnStationsDesign) {
    const std::string surface = plane(-100, -100, 300, 200);
    const std::string pis = file("road.txt", "0 0\n120 0 50 15 15\n200 80\n");
    const std::string pvis = file("design.txt", "0 100\n220 104.4\n");
    const std::wstring t = transcriptOf(
        "LOAD TqSectionObjects23.zrx\nNEW\nSURFACE " + surface + " 1\nALIGNMENTPI Дорога " + pis +
        "\nPROFILEPVI Дорога Проект " + pvis +
        "\nSECTIONSALONG Дорога 10 15 15\nSECTIONSHEET Дорога sheet.svg sheet.png 5\n");
    const std::wstring shown = outputOf(t, L"SECTIONSHEET Дорога sheet.svg sheet.png 5");
    int views = 0;
    for (std::size_t at = shown.find(L"\"ПК "); at != std::wstring::npos;
         at = shown.find(L"\"ПК ", at + 1)) {
        const std::wstring line = shown.substr(at, shown.find(L'\n', at) - at);
        int hundreds = 0;
        double rest = 0;
        ASSERT_EQ(std::swscanf(line.c_str(), L"\"ПК %d+%lf", &hundreds, &rest), 2)
            << dozuv::toUtf8(line);
        const double station = 100 * hundreds + rest;
        // The road runs on past the design's end, where nothing is marked.
        if (station > 220) continue;
        ++views;
        // A grade of 2 %: 100 + 0.02 s, the title's station rounded to 1 cm.
        const std::size_t design = line.find(L"; design \"Проект\" ");
        ASSERT_NE(design, std::wstring::npos) << dozuv::toUtf8(line);
        double elevation = 0, offset = 1;
        ASSERT_EQ(std::swscanf(line.c_str() + design, L"; design \"Проект\" %lf at offset %lf",
                               &elevation, &offset),
                  2)
            << dozuv::toUtf8(line);
        EXPECT_NEAR(elevation, 100 + 0.02 * station, 0.0006) << dozuv::toUtf8(line);
        EXPECT_NEAR(offset, 0.0, 0.0005) << dozuv::toUtf8(line);
    }
    // Every 10 m from 0 to 220 and the four ends of the curve's pieces off the step.
    EXPECT_EQ(views, 27) << dozuv::toUtf8(shown);
}

}  // namespace

namespace {

using dozuvtest::PlanBox;

// The road's sheet, read from the drawing: each view's drawing keeps to
// its cell, and no text of the sheet is written over another.
TEST_F(HostRoadSections, NothingOfOneViewRunsIntoAnotherAndNoTextOverlaps) {
    const std::string surface = plane(-100, -500, 800, 200);
    const std::string pis = file("road.txt", "0 0\n120 0 50\n200 80\n");
    const std::string pvis = file("design.txt", "0 100\n100 103 40\n180 101\n");
    dozuv::HostSession session(out);
    std::istringstream script("LOAD TqSectionObjects23.zrx\nNEW\nSURFACE " + surface +
                              " 1\nALIGNMENTPI Дорога " + pis + "\nPROFILEPVI Дорога Проект " +
                              pvis +
                              "\nSECTIONSALONG Дорога 20 12 12\n"
                              "SECTIONSHEET Дорога sheet.svg sheet.png 3\n");
    ASSERT_EQ(session.runScript(script), 0) << dozuv::toUtf8(session.transcript());
    ZcApDocument* doc = zcDocManager->curDocument();
    ASSERT_NE(doc, nullptr);
    ZcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(zcdbOpenObject(space, doc->database()->modelSpaceId(), ZcDb::kForRead), Zcad::eOk);
    const std::vector<ZcDbObjectId> ids = space->entityIds();
    space->close();
    std::vector<PlanBox> views, texts;
    std::vector<std::wstring> shown;
    for (const ZcDbObjectId& id : ids) {
        ZcDbEntity* entity = nullptr;
        if (zcdbOpenObject(entity, id, ZcDb::kForRead) != Zcad::eOk) continue;
        const std::wstring kind = entity->isA()->name();
        if (kind == L"TqDbSectionView" || kind == L"TqDbCrossSection") {
            tqheadless::RecordingWorldDraw draw;
            draw.recordingContext().setDatabase(doc->database());
            draw.drawEntity(entity);
            PlanBox box;
            for (const tqheadless::RecordedPrimitive& p : draw.primitives()) {
                for (const ZcGePoint3d& at : p.points) box.add(at.x, at.y);
                if (p.kind != tqheadless::RecordedPrimitive::Kind::kText) continue;
                const PlanBox text = dozuvtest::textBox(p);
                box.add(text.x0, text.y0);
                box.add(text.x1, text.y1);
                texts.push_back(text);
                shown.push_back(p.shown);
            }
            if (kind == L"TqDbSectionView") views.push_back(box);
        }
        entity->close();
    }
    // 0..180 by 20 and the curve's two ends off the step.
    EXPECT_GE(views.size(), 10u);
    for (std::size_t i = 0; i < views.size(); ++i)
        for (std::size_t k = i + 1; k < views.size(); ++k)
            EXPECT_FALSE(views[i].meets(views[k])) << "views " << i << " and " << k;
    // Each view writes at least its title, its axes' two titles, three
    // offsets and an elevation on each side (and the design mark's two
    // texts where the design reaches).
    EXPECT_GE(texts.size(), 8 * views.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t k = i + 1; k < texts.size(); ++k)
            EXPECT_FALSE(texts[i].meets(texts[k]))
                << "texts " << i << " and " << k << " at " << texts[i].x0 << "," << texts[i].y0
                << ": " << dozuv::toUtf8(shown[i]) << " and " << dozuv::toUtf8(shown[k]);
}

}  // namespace
