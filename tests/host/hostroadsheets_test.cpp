// The profile sheets of a long road of the user's kind (tests/data/host/
// longroad, 768 m from 10+00) and of the user's long road cut into sheets
// (tests/data/host/userroad), read back from what they draw: the texts and
// their boxes as the drawing records them, and as the pictures write them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <functional>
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

namespace fs = std::filesystem;
using dozuvtest::hairpinRoad;
using dozuvtest::kUserSheets;
using dozuvtest::PlanBox;
using dozuvtest::sampleData;
using dozuvtest::SheetsBand;
using dozuvtest::sheetsBand;
using dozuvtest::sheetsBandLines;
using dozuvtest::sheetsBandTexts;
using dozuvtest::sheetsBox;
using dozuvtest::sheetsData;
using dozuvtest::sheetsExpectClearOfLines;
using dozuvtest::sheetsExpectReadable;
using dozuvtest::SheetsPicture;
using dozuvtest::SheetsPictureText;
using dozuvtest::SheetsPrim;
using dozuvtest::sheetsRoad;
using dozuvtest::sheetsShows;
using dozuvtest::sheetsStationText;
using dozuvtest::userData;
using dozuvtest::userRoad;
using dozuvtest::userSheetEdge;
using dozuvtest::userSheets;
using dozuvtest::userStation;

// The sessions of the profile sheets.
struct HostRoadSheets : dozuvtest::HostSheetsTest {};

double sheetsStation(const std::wstring& text) {
    std::wsmatch m;
    if (!std::regex_search(text, m, std::wregex(LR"(ПК (\d+)\+(\d+\.\d+))"))) return std::nan("");
    return 100.0 * std::stod(m[1].str()) + std::stod(m[2].str());
}

// The flags at the ends of the design write the alignment's stations (it
// starts at 10+00), not the lengths along it.
TEST_F(HostRoadSheets, TheProfileSheetsFlagsWriteTheAlignmentsStations) {
    std::wstring t;
    const auto prims = drawnBy(sheetsRoad() + "PROFILESHEET Дорога 0,-300 sheet.svg sheet.png\n",
                               {L"TqDbProfile"}, t);
    std::vector<double> flags;
    for (const auto& drawing : prims.at(L"TqDbProfile"))
        for (const SheetsPrim& p : drawing)
            if (sheetsShows(p) && p.shown.rfind(L"ПК ", 0) == 0)
                flags.push_back(sheetsStation(p.shown));
    std::sort(flags.begin(), flags.end());
    // The design runs from station 1000 to 1760 (road-pvi.txt).
    ASSERT_EQ(flags.size(), 2u) << dozuv::toUtf8(
        outputOf(t, L"PROFILEPVI Дорога Проект " + dozuv::fromUtf8(sheetsData("road-pvi.txt"))));
    EXPECT_NEAR(flags[0], 1000.0, 0.005);
    EXPECT_NEAR(flags[1], 1760.0, 0.005);
}

// The listing says where the sheet lies in the drawing: the box of
// everything it draws (the views with their bands and the profiles in
// them), which holds the point it was placed at.
TEST_F(HostRoadSheets, TheListingSaysWhereTheSheetLies) {
    std::wstring t;
    const auto prims = drawnBy(sheetsRoad() + "PROFILESHEET Дорога 0,-300 s.svg s.png\n",
                               {L"TqDbProfileView", L"TqDbProfile"}, t);
    const std::string shown = dozuv::toUtf8(outputOf(t, L"PROFILESHEET Дорога 0,-300 s.svg s.png"));
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        shown, m,
        std::regex(
            R"re(sheet\(s\) of "Дорога", drawn over x (-?[0-9.]+) to (-?[0-9.]+), y (-?[0-9.]+) to (-?[0-9.]+))re")))
        << shown;
    PlanBox said;
    said.add(std::stod(m[1]), std::stod(m[3]));
    said.add(std::stod(m[2]), std::stod(m[4]));
    PlanBox drawn;
    for (const auto& [kind, drawings] : prims)
        for (const auto& drawing : drawings) {
            const PlanBox box = sheetsBox(drawing);
            drawn.add(box.x0, box.y0), drawn.add(box.x1, box.y1);
            for (const SheetsPrim& p : drawing)
                if (sheetsShows(p)) {
                    // The whole text, not the inner box the overlap checks use.
                    const PlanBox text = dozuvtest::textBox(p);
                    const double in = p.height / 20;
                    drawn.add(text.x0 - in, text.y0 - in), drawn.add(text.x1 + in, text.y1 + in);
                }
        }
    // Written to a tenth.
    EXPECT_NEAR(said.x0, drawn.x0, 0.05 + 1e-9);
    EXPECT_NEAR(said.x1, drawn.x1, 0.05 + 1e-9);
    EXPECT_NEAR(said.y0, drawn.y0, 0.05 + 1e-9);
    EXPECT_NEAR(said.y1, drawn.y1, 0.05 + 1e-9);
    EXPECT_LT(said.x0, 0.0);
    EXPECT_GT(said.x1, 0.0);
    EXPECT_LT(said.y0, -300.0);
    EXPECT_GT(said.y1, -300.0);
}

// The sheet of the 768 m road reads in its PNG: every text at least 8
// pixels high, none over another.
TEST_F(HostRoadSheets, TheLongRoadsProfileSheetReadsInItsPicture) {
    std::wstring t;
    drawn(sheetsRoad() + "PROFILESHEET Дорога 0,-300 sheet.svg sheet.png\n", t);
    sheetsExpectReadable(picture("sheet.svg", "sheet.png"), "sheet");
}

// A road longer than a sheet (2.5 km from station 20+00) is cut into sheets
// of equal stretches, at most 1 km each, one below another, together
// covering the road; the picture of each sheet reads.
TEST_F(HostRoadSheets, ARoadLongerThanASheetIsCutIntoSheetsThatRead) {
    const std::string pis = file("long-pi.txt",
                                 "# start station 2000\n0 0\n900 100 300 50 50\n1700 -50 400\n"
                                 "2500 60\n");
    const std::string pvis =
        file("long-pvi.txt", "2000 120\n2800 135 300\n3600 118 R8000\n4450 126\n");
    std::wstring t;
    drawn("LOAD TqProfileObjects23.zrx\nNEW\nALIGNMENTPI Трасса " + pis +
              "\nPROFILEPVI Трасса Проект " + pvis + "\nPROFILESHEET Трасса 0,-300 km.svg km.png\n",
          t);
    std::smatch m;
    const std::string alignment =
        dozuv::toUtf8(outputOf(t, L"ALIGNMENTPI Трасса " + dozuv::fromUtf8(pis)));
    ASSERT_TRUE(std::regex_search(alignment, m, std::regex(R"re(length ([0-9.]+),)re")))
        << alignment;
    const double length = std::stod(m[1]);
    const std::string shown =
        dozuv::toUtf8(outputOf(t, L"PROFILESHEET Трасса 0,-300 km.svg km.png"));
    const std::regex sheet(
        R"re(Profile sheet "[^"]+" at (-?[0-9.]+),(-?[0-9.]+): stations ([0-9.]+) to ([0-9.]+))re");
    std::vector<std::array<double, 4>> sheets;  // x, y, first and last station
    for (auto it = std::sregex_iterator(shown.begin(), shown.end(), sheet);
         it != std::sregex_iterator(); ++it)
        sheets.push_back(
            {std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
    ASSERT_EQ(sheets.size(), static_cast<std::size_t>(std::ceil(length / 1000.0))) << shown;
    EXPECT_NEAR(sheets.front()[2], 2000.0, 1e-3);
    EXPECT_NEAR(sheets.back()[3], 2000.0 + length, 1e-3);
    for (std::size_t k = 0; k < sheets.size(); ++k) {
        EXPECT_NEAR(sheets[k][3] - sheets[k][2], length / sheets.size(), 1e-3) << k;
        if (k == 0) continue;
        EXPECT_NEAR(sheets[k][2], sheets[k - 1][3], 1e-3) << k;
        EXPECT_NEAR(sheets[k][0], sheets[k - 1][0], 1e-9) << k;
        EXPECT_LT(sheets[k][1], sheets[k - 1][1]) << k;
    }
    for (std::size_t k = 1; k <= sheets.size(); ++k) {
        const std::string n = std::to_string(k);
        sheetsExpectReadable(picture(("km-" + n + ".svg").c_str(), ("km-" + n + ".png").c_str()),
                             ("km-" + n).c_str());
    }
}

// The stations band of every sheet writes the sheet's start and end
// stations, each hundred-metre station between them by the last digit of
// its number and each kilometre as its whole station (not as a bare
// kilometre number), each inside the band and clear of the others; roads
// whose start or end lies a few metres off a hundred-metre station or a
// kilometre, and a road cut into sheets that start between them.
TEST_F(HostRoadSheets, TheStationsBandWritesEveryStationWholeInsideTheBand) {
    struct Road {
        const char* name;
        std::string pis, pvis;  // the files' contents; the long road's when empty
    };
    const Road roads[] = {
        {"long", "", ""},
        {"short", "# start station 995\n0 0\n108 0\n", "995 100\n1103 101\n"},
        {"sheets", "# start station 2000\n0 0\n900 100 300 50 50\n1700 -50 400\n2500 60\n",
         "2000 120\n2800 135 300\n3600 118 R8000\n4450 126\n"},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        std::string script = sheetsRoad();
        if (!road.pis.empty())
            script = "LOAD TqProfileObjects23.zrx\nNEW\nALIGNMENTPI Дорога " +
                     file(std::string(road.name) + "-pi.txt", road.pis) +
                     "\nPROFILEPVI Дорога Проект " +
                     file(std::string(road.name) + "-pvi.txt", road.pvis) + "\n";
        std::wstring t;
        const auto views =
            drawnBy(script + "PROFILESHEET Дорога 0,-300 s.svg s.png\n", {L"TqDbProfileView"}, t);
        const std::string shown =
            dozuv::toUtf8(outputOf(t, L"PROFILESHEET Дорога 0,-300 s.svg s.png"));
        const std::regex sheet(
            R"re(Profile sheet "[^"]+" at [^:]+: stations ([0-9.]+) to ([0-9.]+))re");
        std::vector<std::pair<double, double>> stretches;
        for (auto it = std::sregex_iterator(shown.begin(), shown.end(), sheet);
             it != std::sregex_iterator(); ++it)
            stretches.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
        ASSERT_EQ(stretches.size(), views.at(L"TqDbProfileView").size()) << shown;
        // Each view's stretch by its first station text is not known to
        // the drawing's order: match a view to the stretch its texts show.
        std::vector<bool> met(stretches.size(), false);
        for (const auto& view : views.at(L"TqDbProfileView")) {
            const SheetsBand band = sheetsBand(view, L"Пикеты");
            ASSERT_LT(band.box.x0, band.box.x1);
            std::vector<std::wstring> texts;
            std::vector<PlanBox> boxes;
            for (const SheetsPrim* p : sheetsBandTexts(view, band)) {
                texts.push_back(p->shown);
                boxes.push_back(dozuvtest::textBox(*p));
                EXPECT_TRUE(boxes.back().within(band.box))
                    << dozuv::toUtf8(p->shown) << " runs out of the band";
            }
            for (std::size_t i = 0; i < boxes.size(); ++i)
                for (std::size_t k = i + 1; k < boxes.size(); ++k)
                    EXPECT_FALSE(boxes[i].meets(boxes[k]))
                        << dozuv::toUtf8(texts[i]) << " over " << dozuv::toUtf8(texts[k]);
            std::sort(texts.begin(), texts.end());
            bool found = false;
            for (std::size_t k = 0; k < stretches.size() && !found; ++k) {
                const auto [from, to] = stretches[k];
                std::vector<std::wstring> wanted{sheetsStationText(from), sheetsStationText(to)};
                for (double s = 100.0 * std::floor(from / 100.0 + 1e-9) + 100.0; s < to - 5e-3;
                     s += 100.0)
                    if (s > from + 5e-3) {
                        const long hundreds = std::lround(s / 100.0);
                        wanted.push_back(hundreds % 10 == 0 ? sheetsStationText(s)
                                                            : std::to_wstring(hundreds % 10));
                    }
                std::sort(wanted.begin(), wanted.end());
                if (wanted == texts) found = met[k] = true;
            }
            std::wstring all;
            for (const std::wstring& text : texts) all += text + L" ";
            EXPECT_TRUE(found) << "the band writes " << dozuv::toUtf8(all) << "\n" << shown;
        }
        EXPECT_EQ(std::count(met.begin(), met.end(), true),
                  static_cast<std::ptrdiff_t>(stretches.size()));
    }
}

// Every band of the sheet is titled by its description, in one height:
// the grades and the plan as the data bands, not by their kinds' own
// titles.
TEST_F(HostRoadSheets, EveryBandOfTheSheetIsTitledByItsDescription) {
    std::wstring t;
    const auto views =
        drawnBy(sheetsRoad() + "PROFILESHEET Дорога 0,-300 s.svg s.png\n", {L"TqDbProfileView"}, t);
    const std::vector<std::wstring> titles = {
        L"Отметки проектные", L"Отметки земли", L"Рабочие отметки", L"Уклон, ‰ / длина, м",
        L"Расстояния, м",     L"Пикеты",        L"План трассы"};
    ASSERT_EQ(views.at(L"TqDbProfileView").size(), 1u);
    const auto& view = views.at(L"TqDbProfileView").front();
    double below = 1e300, height = 0.0;
    for (const std::wstring& title : titles) {
        const SheetsBand band = sheetsBand(view, title);
        ASSERT_LT(band.box.x0, band.box.x1) << dozuv::toUtf8(title) << " titles no band";
        // One under the other in the order of the list, each in the
        // first's height.
        EXPECT_LE(band.box.y1, below + 1e-9) << dozuv::toUtf8(title);
        below = band.box.y0;
        if (height == 0.0) height = band.titleHeight;
        EXPECT_NEAR(band.titleHeight, height, 1e-9) << dozuv::toUtf8(title);
    }
    for (const SheetsPrim& p : view)
        if (sheetsShows(p))
            for (const wchar_t* kind : {L"Вертикальная геометрия", L"Горизонтальная геометрия"})
                EXPECT_NE(p.shown, kind);
}

// A sheet of one profile reads too: the ground alone writes its elevations
// at the stations, not at each of its samples, and has no distances band
// (there are no design points to measure between); a design alone, highest
// at its start, keeps its flags clear of the view's top and its stations.
TEST_F(HostRoadSheets, ASheetOfOneProfileReads) {
    struct Case {
        const char* name;
        std::string script;
        bool distances;
    };
    const std::string straight = file("straight-pi.txt", "0 0\n300 0\n");
    const std::string high = file("high-pvi.txt", "0 105.6\n150 103\n300 104\n");
    const Case cases[] = {
        {"ground",
         "LOAD TqProfileObjects23.zrx\nNEW\nSURFACE " + sheetsData("site.txt") +
             " 1 5\nALIGNMENTPI Дорога " + sheetsData("road-pi.txt") +
             "\nGROUNDPROFILE Дорога Земля\n",
         false},
        {"design",
         "LOAD TqProfileObjects23.zrx\nNEW\nALIGNMENTPI Дорога " + straight +
             "\nPROFILEPVI Дорога Проект " + high + "\n",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring t;
        const auto views = drawnBy(c.script + "PROFILESHEET Дорога 0,-300 one.svg one.png\n",
                                   {L"TqDbProfileView"}, t);
        ASSERT_EQ(views.at(L"TqDbProfileView").size(), 1u);
        const SheetsBand distances =
            sheetsBand(views.at(L"TqDbProfileView").front(), L"Расстояния, м");
        EXPECT_EQ(distances.box.x0 < distances.box.x1, c.distances);
        sheetsExpectReadable(picture("one.svg", "one.png"), c.name);
    }
}

// ---- The user's long road (tests/data/host/userroad), cut into three
// sheets.

// The design's curves from the PVI file (station elevation [length or
// R<radius>]): where each starts and ends and its radius, the parabola's
// length over its change of grade.
struct UserCurve {
    double from = 0, to = 0, radius = 0;
};
std::vector<UserCurve> userCurves(std::vector<double>& pviStations) {
    std::ifstream in(userData("road-pvi.txt"));
    std::vector<std::array<double, 3>> pvis;  // station, elevation, length (-radius)
    for (std::string line; std::getline(in, line);) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::array<double, 3> pvi{0, 0, 0};
        std::string curve;
        if (!(words >> pvi[0] >> pvi[1])) continue;
        if (words >> curve)
            pvi[2] = curve[0] == 'R' ? -std::stod(curve.substr(1)) : std::stod(curve);
        pvis.push_back(pvi);
    }
    std::vector<UserCurve> curves;
    pviStations.clear();
    for (std::size_t i = 0; i < pvis.size(); ++i) {
        pviStations.push_back(pvis[i][0]);
        if (pvis[i][2] == 0 || i == 0 || i + 1 == pvis.size()) continue;
        const double in = (pvis[i][1] - pvis[i - 1][1]) / (pvis[i][0] - pvis[i - 1][0]);
        const double out = (pvis[i + 1][1] - pvis[i][1]) / (pvis[i + 1][0] - pvis[i][0]);
        const double change = std::abs(out - in);
        // A circular curve's projection: R times the change of grade, to a
        // few millimetres at these grades.
        const double length = pvis[i][2] > 0 ? pvis[i][2] : -pvis[i][2] * change;
        curves.push_back({pvis[i][0] - length / 2, pvis[i][0] + length / 2,
                          pvis[i][2] > 0 ? length / change : -pvis[i][2]});
    }
    return curves;
}

// Each sheet of the long road is a picture of its own, named with its
// number: titled with the road and "лист N из M", showing its stretch and
// no other, readable; no picture of them all.
TEST_F(HostRoadSheets, EachSheetOfALongRoadIsAPictureOfItsOwnTitledWithItsNumber) {
    std::wstring t;
    drawn(userRoad() + "PROFILESHEET Дорога 0,-600 p.svg p.png\n", t);
    const std::string shown = dozuv::toUtf8(outputOf(t, L"PROFILESHEET Дорога 0,-600 p.svg p.png"));
    EXPECT_FALSE(fs::exists(out / "p.svg"));
    EXPECT_FALSE(fs::exists(out / "p.png"));
    for (int k = 1; k <= kUserSheets; ++k) {
        const std::string name = "p-" + std::to_string(k);
        SCOPED_TRACE(name);
        EXPECT_NE(shown.find("Wrote " + name + ".svg\nWrote " + name + ".png\n"), std::string::npos)
            << shown;
        const SheetsPicture sheet = picture((name + ".svg").c_str(), (name + ".png").c_str());
        std::vector<std::string> texts;
        for (const SheetsPictureText& text : sheet.texts) texts.push_back(text.text);
        const auto count = [&](const std::string& text) {
            return std::count(texts.begin(), texts.end(), text);
        };
        EXPECT_EQ(count("ПрофильДорога,лист" + std::to_string(k) + "из3"), 1);
        EXPECT_EQ(count("Окнопрофиля"), 0);
        // Its first and last stations, and not the road's ends where it
        // does not reach them.
        EXPECT_GE(count(userStation(userSheetEdge(k - 1))), 1);
        EXPECT_GE(count(userStation(userSheetEdge(k))), 1);
        if (k > 1) EXPECT_EQ(count(userStation(userSheetEdge(0))), 0);
        if (k < kUserSheets) EXPECT_EQ(count(userStation(userSheetEdge(kUserSheets))), 0);
        sheetsExpectReadable(sheet, name.c_str());
    }
}

// The lines drawn inside a band (its diagram, its cells) that start or end
// at its left or right edge: the band runs to that edge.
bool userReachesEdge(const std::vector<SheetsPrim>& sheet, const PlanBox& band, bool left) {
    const double edge = left ? band.x0 : band.x1;
    for (const SheetsPrim& p : sheet) {
        if (p.kind != SheetsPrim::Kind::kPolyline) continue;
        for (std::size_t i = 1; i < p.points.size(); ++i) {
            const ZcGePoint3d& a = p.points[i - 1];
            const ZcGePoint3d& b = p.points[i];
            const auto inside = [&](const ZcGePoint3d& q) {
                return q.x >= band.x0 - 1e-6 && q.x <= band.x1 + 1e-6 && q.y >= band.y0 - 1e-6 &&
                       q.y <= band.y1 + 1e-6;
            };
            if (!inside(a) || !inside(b)) continue;
            // Not the band's own border.
            if (std::abs(a.x - b.x) < 1e-6 && std::abs(a.x - edge) < 1e-6) continue;
            if (std::abs(a.y - b.y) < 1e-6 &&
                (std::abs(a.y - band.y0) < 1e-6 || std::abs(a.y - band.y1) < 1e-6))
                continue;
            if (std::abs(a.x - edge) < 1e-6 || std::abs(b.x - edge) < 1e-6) return true;
        }
    }
    return false;
}

// The lines a picture draws (its paths), in drawing units.
std::vector<SheetsPrim> picturePaths(const std::string& svg) {
    std::vector<SheetsPrim> paths;
    dozuvtest::SvgWorld world;
    if (!dozuvtest::svgWorld(svg, world)) return paths;
    const std::regex path(R"re(<path d="([^"]*)")re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), path); it != std::sregex_iterator();
         ++it) {
        SheetsPrim line;
        line.kind = SheetsPrim::Kind::kPolyline;
        for (const auto& [x, y] : dozuvtest::svgPathPoints((*it)[1], world))
            line.points.emplace_back(x, y, 0.0);
        paths.push_back(std::move(line));
    }
    return paths;
}

// A vertical curve that the end of a sheet cuts (the sag of 22+10, from
// 21+20 to 23+00, across 21+35.12) is labelled on both sheets it shows on,
// and the grades and distances bands run to the sheets' edges: the second
// sheet's last distance from the sag's start to its end, the third's first
// from its start to 22+00. The profile view draws a curve's label, and the
// grades band's curve or cell, only where it shows the whole of it; the
// sheets' pictures take the part each sheet shows from the sheet writer.
TEST_F(HostRoadSheets, ACurveCutByASheetsEndIsLabelledOnEachSheetAndTheBandsRunToItsEdges) {
    std::wstring t;
    const auto sheets = userSheets(drawnBy(userRoad() + "PROFILESHEET Дорога 0,-600 p.svg p.png\n",
                                           {L"TqDbProfileView", L"TqDbProfile"}, t));
    ASSERT_EQ(sheets.size(), static_cast<std::size_t>(kUserSheets));
    std::vector<double> marks;  // the PVIs' stations first
    const std::vector<UserCurve> curves = userCurves(marks);
    ASSERT_EQ(curves.size(), 6u);
    const double edge = userSheetEdge(2);
    std::vector<SheetsPicture> pictures;
    for (int k = 1; k <= kUserSheets; ++k) {
        const std::string name = "p-" + std::to_string(k);
        pictures.push_back(picture((name + ".svg").c_str(), (name + ".png").c_str()));
    }
    // Every curve on each sheet it shows on, by its radius as its label
    // writes it: in the sheet's picture, and in the view only when the view
    // shows it whole.
    const auto isRadius = [](const std::string& text, double radius) {
        return std::regex_match(text, std::regex(R"(\d+\.\d\d)")) &&
               std::abs(std::stod(text) - radius) < 0.006;
    };
    for (const UserCurve& curve : curves)
        for (int k = 0; k < kUserSheets; ++k) {
            if (curve.to <= userSheetEdge(k) || curve.from >= userSheetEdge(k + 1)) continue;
            SCOPED_TRACE(testing::Message()
                         << "the curve from " << curve.from << " to " << curve.to << " of radius "
                         << curve.radius << " on sheet " << k + 1);
            int labels = 0;
            for (const SheetsPictureText& text : pictures[k].texts)
                labels += isRadius(text.text, curve.radius);
            EXPECT_GE(labels, 1);
            int inView = 0;
            for (const SheetsPrim& p : sheets[k])
                inView += sheetsShows(p) && isRadius(dozuv::toUtf8(p.shown), curve.radius);
            const bool whole = curve.from >= userSheetEdge(k) && curve.to <= userSheetEdge(k + 1);
            EXPECT_EQ(inView >= 1, whole);
        }
    // The marks the distances band measures between: the hundreds, the
    // PVIs and the curves' ends.
    for (double s = 500.0; s < 3000.0; s += 100.0) marks.push_back(s);
    for (const UserCurve& curve : curves) marks.insert(marks.end(), {curve.from, curve.to});
    std::sort(marks.begin(), marks.end());
    const double before = *(std::lower_bound(marks.begin(), marks.end(), edge) - 1);
    const double after = *std::upper_bound(marks.begin(), marks.end(), edge);
    struct Side {
        int sheet;
        bool left;
        double distance;
    };
    for (const Side& side : {Side{1, false, edge - before}, Side{2, true, after - edge}}) {
        SCOPED_TRACE(side.sheet + 1);
        const std::vector<SheetsPrim>& sheet = sheets[side.sheet];
        const SheetsBand grades = sheetsBand(sheet, L"Уклон, ‰ / длина, м");
        ASSERT_LT(grades.box.x0, grades.box.x1);
        EXPECT_FALSE(userReachesEdge(sheet, grades.box, side.left)) << "in the view";
        const std::vector<SheetsPrim> drawn =
            picturePaths(fileBytes(out / ("p-" + std::to_string(side.sheet + 1) + ".svg")));
        EXPECT_TRUE(userReachesEdge(drawn, grades.box, side.left)) << "in the picture";
        const SheetsBand distances = sheetsBand(sheet, L"Расстояния, м");
        ASSERT_LT(distances.box.x0, distances.box.x1);
        char wanted[32];
        std::snprintf(wanted, sizeof wanted, "%.2f", side.distance);
        bool found = false;
        for (const SheetsPrim* p : sheetsBandTexts(sheet, distances))
            found = found || p->shown == dozuv::fromUtf8(wanted);
        EXPECT_TRUE(found) << wanted;
    }
}

// The texts of each sheet stand clear of its lines: no band's value on the
// band's border, no label of the design over the ground line, no title or
// value across a grid or a cell; the user's long road and the sample's
// short one, whose sheet the README shows.
TEST_F(HostRoadSheets, TheSheetsTextsStandClearOfTheirLines) {
    std::wstring t;
    const auto sheets = userSheets(drawnBy(userRoad() + "PROFILESHEET Дорога 0,-600 p.svg p.png\n",
                                           {L"TqDbProfileView", L"TqDbProfile"}, t));
    ASSERT_EQ(sheets.size(), static_cast<std::size_t>(kUserSheets));
    for (std::size_t k = 0; k < sheets.size(); ++k) {
        SCOPED_TRACE(k + 1);
        sheetsExpectClearOfLines(sheets[k]);
    }
    const auto sample = userSheets(
        drawnBy("LOAD TqProfileObjects23.zrx\nNEW\nSURFACE " + sampleData("surface.txt") +
                    " 1 5\nALIGNMENTPI Дорога " + sampleData("road-pi.txt") +
                    "\nPROFILEPVI Дорога Проект " + sampleData("road-pvi.txt") +
                    "\nGROUNDPROFILE Дорога Земля\nPROFILESHEET Дорога 0,-200 s.svg s.png\n",
                {L"TqDbProfileView", L"TqDbProfile"}, t));
    ASSERT_EQ(sample.size(), 1u);
    SCOPED_TRACE("the sample's road");
    sheetsExpectClearOfLines(sample.front());
}

// The station axis over each sheet's grid marks the alignment's round
// stations, as the stations band under it does: each hundred metres
// strictly inside the sheet's stretch once, by its whole station ("13+00"),
// centred on it, and no other station; the user's road, whose second and
// third sheets start between hundreds, and a road that starts at 12+40.50.
TEST_F(HostRoadSheets, TheStationAxisMarksTheRoundStations) {
    struct Road {
        const char* name;
        std::string script;
        int sheets;
    };
    const Road roads[] = {
        {"user", userRoad(), kUserSheets},
        {"short",
         "LOAD TqProfileObjects23.zrx\nNEW\nALIGNMENTPI Дорога " +
             file("odd-pi.txt", "# start station 1240.5\n0 0\n300 40 200\n640 20\n") +
             "\nPROFILEPVI Дорога Проект " +
             file("odd-pvi.txt", "1240.5 100\n1560 104 150\n1880 103\n") + "\n",
         1},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        std::wstring t;
        const auto views = drawnBy(road.script + "PROFILESHEET Дорога 0,-600 a.svg a.png\n",
                                   {L"TqDbProfileView"}, t);
        const std::string shown =
            dozuv::toUtf8(outputOf(t, L"PROFILESHEET Дорога 0,-600 a.svg a.png"));
        // Each sheet's corner (the grid's lower left) and stretch.
        const std::regex sheet(
            R"re(Profile sheet "[^"]+" at (-?[0-9.]+),(-?[0-9.]+): stations ([0-9.]+) to ([0-9.]+))re");
        std::vector<std::array<double, 4>> sheets;
        for (auto it = std::sregex_iterator(shown.begin(), shown.end(), sheet);
             it != std::sregex_iterator(); ++it)
            sheets.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]),
                              std::stod((*it)[4])});
        ASSERT_EQ(sheets.size(), static_cast<std::size_t>(road.sheets)) << shown;
        ASSERT_EQ(views.at(L"TqDbProfileView").size(), sheets.size());
        int matched = 0;
        for (const auto& view : views.at(L"TqDbProfileView")) {
            std::vector<double> heights;
            double left = 0.0, right = 0.0;
            ASSERT_TRUE(sheetsBandLines(view, heights, left, right));
            const auto own = std::find_if(sheets.begin(), sheets.end(), [&](const auto& s) {
                return std::any_of(heights.begin(), heights.end(),
                                   [&](double y) { return std::abs(y - s[1]) < 1e-3; });
            });
            ASSERT_NE(own, sheets.end());
            ++matched;
            const double from = (*own)[2], to = (*own)[3], top = heights.back();
            EXPECT_NEAR(left, (*own)[0], 1e-3);
            // The stations written just over the grid, where its axis is.
            std::map<long, int> marks;  // hundreds, texts
            for (const SheetsPrim& p : view) {
                if (!sheetsShows(p)) continue;
                const PlanBox box = dozuvtest::textBox(p);
                if (box.y0 < top - 1e-9 || box.y0 > top + 6.0) continue;
                std::wsmatch m;
                ASSERT_TRUE(std::regex_match(p.shown, m, std::wregex(LR"((\d+)\+(\d\d(\.\d\d)?))")))
                    << dozuv::toUtf8(p.shown) << " over the grid";
                EXPECT_EQ(m[2].str(), L"00") << dozuv::toUtf8(p.shown) << " is no round station";
                const long hundreds = std::stol(m[1].str());
                ++marks[hundreds];
                EXPECT_NEAR((box.x0 + box.x1) / 2, left + (100.0 * hundreds - from), 0.01)
                    << dozuv::toUtf8(p.shown) << " off its station";
            }
            std::map<long, int> wanted;
            for (long h = static_cast<long>(std::floor(from / 100.0)) + 1; 100.0 * h < to - 0.01;
                 ++h)
                if (100.0 * h > from + 0.01) wanted[h] = 1;
            EXPECT_EQ(marks, wanted) << "the sheet from " << from << " to " << to;
        }
        EXPECT_EQ(matched, road.sheets);
    }
}

// The distances band writes every cell wide enough for its text but a whole
// hundred metres, which a profile leaves empty: a straight road of 300 m
// whose design breaks at 150 has the cells 0-100, 100-150, 150-200 and
// 200-300, and writes the two halves.
TEST_F(HostRoadSheets, TheDistancesBandWritesAllButTheWholeHundreds) {
    std::wstring t;
    const auto views =
        drawnBy("LOAD TqProfileObjects23.zrx\nNEW\nALIGNMENTPI Дорога " +
                    file("line-pi.txt", "0 0\n300 0\n") + "\nPROFILEPVI Дорога Проект " +
                    file("line-pvi.txt", "0 105.6\n150 103\n300 104\n") +
                    "\nPROFILESHEET Дорога 0,-300 d.svg d.png\n",
                {L"TqDbProfileView"}, t);
    ASSERT_EQ(views.at(L"TqDbProfileView").size(), 1u);
    const auto& view = views.at(L"TqDbProfileView").front();
    const SheetsBand band = sheetsBand(view, L"Расстояния, м");
    ASSERT_LT(band.box.x0, band.box.x1);
    std::vector<std::pair<double, std::wstring>> written;
    for (const SheetsPrim* p : sheetsBandTexts(view, band)) {
        const PlanBox box = dozuvtest::textBox(*p);
        written.emplace_back((box.x0 + box.x1) / 2, p->shown);
    }
    std::sort(written.begin(), written.end());
    std::vector<std::wstring> shown;
    for (const auto& [x, text] : written) shown.push_back(text);
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"50.00", L"50.00"}));
}

// A road cut into three sheets whose second starts 1.31 m before the
// hundred 7+00: the distance of that cell, too wide for it even upright, is
// left out rather than shrunk, and every sheet comes out at one scale, its
// texts no smaller than the sheet's values.
TEST_F(HostRoadSheets, EverySheetOfARoadComesOutAtOneScale) {
    std::wstring t;
    const auto views =
        drawnBy("LOAD TqProfileObjects23.zrx\nNEW\nALIGNMENTPI Дорога " +
                    file("cut-pi.txt", "0 0\n2096.07 0\n") + "\nPROFILEPVI Дорога Проект " +
                    file("cut-pvi.txt", "0 100\n1000 105 300\n2096.07 102\n") +
                    "\nPROFILESHEET Дорога 0,-300 c.svg c.png\n",
                {L"TqDbProfileView"}, t);
    ASSERT_EQ(views.at(L"TqDbProfileView").size(), 3u);
    for (const auto& view : views.at(L"TqDbProfileView"))
        for (const SheetsPrim& p : view)
            if (sheetsShows(p)) EXPECT_GE(p.height, 2.0 - 1e-9) << dozuv::toUtf8(p.shown);
    std::vector<double> scales;
    for (int k = 1; k <= 3; ++k) {
        const std::string n = "c-" + std::to_string(k);
        const SheetsPicture sheet = picture((n + ".svg").c_str(), (n + ".png").c_str());
        sheetsExpectReadable(sheet, n.c_str());
        scales.push_back(sheet.pixels);
    }
    for (double scale : scales) EXPECT_NEAR(scale, scales.front(), 1e-3 * scales.front());
}

// The grades band writes each tangent's grade and length in its own cell,
// beside the cell's middle, clear of its neighbours': a crest and a sag
// without curves between cells of 100 m wrote both cells' lengths
// ("100.00") side by side at the crest's PVI and both grades at the sag's.
TEST_F(HostRoadSheets, TheGradesBandWritesEachCellsTextsInItsCell) {
    std::wstring t;
    const auto views =
        drawnBy("LOAD TqProfileObjects23.zrx\nNEW\nALIGNMENTPI Дорога " +
                    file("zig-pi.txt", "0 0\n300 0\n") + "\nPROFILEPVI Дорога Проект " +
                    file("zig-pvi.txt", "0 100\n100 110\n200 100\n300 110\n") +
                    "\nPROFILESHEET Дорога 0,-300 z.svg z.png\n",
                {L"TqDbProfileView"}, t);
    ASSERT_EQ(views.at(L"TqDbProfileView").size(), 1u);
    const auto& view = views.at(L"TqDbProfileView").front();
    const SheetsBand band = sheetsBand(view, L"Уклон, ‰ / длина, м");
    ASSERT_LT(band.box.x0, band.box.x1);
    std::vector<const SheetsPrim*> texts = sheetsBandTexts(view, band);
    ASSERT_EQ(texts.size(), 6u);
    // Each cell (0-100, 100-200, 200-300) holds two: "100.00" over and under.
    for (const SheetsPrim* p : texts) {
        EXPECT_EQ(p->shown, L"100.00");
        const PlanBox box = dozuvtest::textBox(*p);
        const double cell = std::floor(((box.x0 + box.x1) / 2 - band.box.x0) / 100.0);
        EXPECT_GT(box.x0, band.box.x0 + 100.0 * cell);
        EXPECT_LT(box.x1, band.box.x0 + 100.0 * (cell + 1));
    }
    // Texts side by side stand at least a text's height apart.
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t k = i + 1; k < texts.size(); ++k) {
            const PlanBox a = dozuvtest::textBox(*texts[i]), b = dozuvtest::textBox(*texts[k]);
            if (a.y1 <= b.y0 || b.y1 <= a.y0) continue;
            EXPECT_GE(std::max(b.x0 - a.x1, a.x0 - b.x1), texts[i]->height);
        }
    sheetsExpectClearOfLines(view);
}

// ---- The sample's road (host/samples).

// The corridor of the sample's road in plan writes its stations clear of
// its lines: the road's start and end, across which the factory labels
// wrote their stations over the corridor's outline, and its hundreds,
// beyond the corridor's left edge.
TEST_F(HostRoadSheets, TheCorridorPlanWritesItsStationsClearOfItsLines) {
    const std::string script =
        "LOAD TqProfileObjects23.zrx\nLOAD TqCorridorObjects23.zrx\nNEW\nSURFACE " +
        sampleData("surface.txt") + " 1 5\nALIGNMENTPI Дорога " + sampleData("road-pi.txt") +
        "\nPROFILEPVI Дорога Проект " + sampleData("road-pvi.txt") +
        "\nSECTIONSALONG Дорога 20 15 15\nASSEMBLY Дорога " + sampleData("road-assembly.txt") +
        " 160,10\nROADCORRIDOR Дорога Проект " + sampleData("road-corridor.txt") +
        "\nCORRIDORPLAN Дорога c.svg c.png\n";
    std::wstring t;
    // The alignment and what the plan draws on its layers: the outline, the
    // lines along the road, the cross lines and the side slopes.
    const std::vector<SheetsPrim> plan = drawnWhere(
        script,
        [](const ZcDbEntity& e) {
            const std::wstring layer = e.layer();
            return std::wstring(e.isA()->name()) == L"TqDbAlignment" ||
                   layer.rfind(L"Дорога_", 0) == 0 || layer.rfind(L"Дорога слева", 0) == 0 ||
                   layer.rfind(L"Дорога справа", 0) == 0;
        },
        t);
    int stations = 0;
    for (const SheetsPrim& p : plan) stations += sheetsShows(p) && p.shown.rfind(L"ПК ", 0) == 0;
    // The start, 1+00 and the end.
    EXPECT_EQ(stations, 3);
    sheetsExpectClearOfLines(plan);
}

// ---- A mountain road with two hairpins (tests/data/host/hairpin,
// dozuvtest::hairpinRoad): its start station quoted as a spreadsheet quotes
// a text cell.

// A road's sheets from its listing: the alignment's first station and
// length, cut into equal stretches of at most 1 km.
std::vector<double> sheetsEdges(const std::wstring& transcript) {
    std::wsmatch m;
    if (!std::regex_search(
            transcript, m,
            std::wregex(LR"(length ([0-9.]+), \d+ elements, stations (\d+)\+([0-9.]+))")))
        return {};
    const double length = std::stod(m[1].str());
    const double start = 100.0 * std::stod(m[2].str()) + std::stod(m[3].str());
    const int sheets = static_cast<int>(std::ceil(length / 1000.0 - 1e-9));
    std::vector<double> edges;
    for (int k = 0; k <= sheets; ++k) edges.push_back(start + length * k / sheets);
    return edges;
}

// The elevations of the profile at the stations as ELEVATIONAT prints them,
// after the script; NaN where it prints none.
std::vector<double> sheetsElevationsAt(dozuvtest::HostSheetsTest& test, const std::string& road,
                                       const char* profile, const std::vector<double>& stations) {
    std::string script = road;
    std::vector<std::wstring> commands;
    for (double station : stations) {
        char command[96];
        std::snprintf(command, sizeof command, "ELEVATIONAT Дорога %s %.3f", profile, station);
        script += std::string(command) + "\n";
        commands.push_back(dozuv::fromUtf8(command));
    }
    const std::wstring t = test.transcriptOf(script);
    std::vector<double> elevations;
    for (const std::wstring& command : commands) {
        const std::wstring shown = dozuvtest::HostSessionTest::outputOf(t, command);
        std::wsmatch m;
        elevations.push_back(
            std::regex_search(shown, m, std::wregex(LR"(elevation (-?[0-9.]+) grade)"))
                ? std::stod(m[1].str())
                : std::nan(""));
    }
    return elevations;
}

// The design's, the ground's and the working elevations' bands write their
// values at both ends of every sheet, at the sheet's first and last station
// (the elevations ELEVATIONAT gives there, the working one the design's
// less the ground's), inside the band clear of its border, and no value of
// a band over another: the hairpin road's two sheets, whose break falls
// 5.59 m after a 20 m station, and the user's road's three.
TEST_F(HostRoadSheets, EachElevationBandWritesItsValuesAtBothEndsOfEverySheet) {
    for (const std::string& road : {hairpinRoad(), userRoad()}) {
        std::wstring t;
        const auto sheets = userSheets(
            drawnBy(road + "PROFILESHEET Дорога 0,-600 p.svg p.png\n", {L"TqDbProfileView"}, t));
        const std::vector<double> edges = sheetsEdges(t);
        ASSERT_EQ(sheets.size() + 1, edges.size()) << dozuv::toUtf8(t);
        ASSERT_GE(sheets.size(), 2u);
        const std::vector<double> design = sheetsElevationsAt(*this, road, "Проект", edges);
        const std::vector<double> ground = sheetsElevationsAt(*this, road, "Земля", edges);
        for (std::size_t k = 0; k < sheets.size(); ++k) {
            const struct {
                const wchar_t* title;
                double first, last;
            } bands[] = {
                {L"Отметки проектные", design[k], design[k + 1]},
                {L"Отметки земли", ground[k], ground[k + 1]},
                {L"Рабочие отметки", design[k] - ground[k], design[k + 1] - ground[k + 1]}};
            for (const auto& b : bands) {
                SCOPED_TRACE(dozuv::toUtf8(b.title) + " on sheet " + std::to_string(k + 1));
                const SheetsBand band = sheetsBand(sheets[k], b.title);
                ASSERT_LT(band.box.x0, band.box.x1);
                std::vector<std::pair<PlanBox, double>> values;
                for (const SheetsPrim* p : sheetsBandTexts(sheets[k], band))
                    values.emplace_back(dozuvtest::textBox(*p), std::stod(p->shown));
                ASSERT_GE(values.size(), 3u);
                std::sort(values.begin(), values.end(),
                          [](const auto& a, const auto& b) { return a.first.x0 < b.first.x0; });
                const PlanBox& first = values.front().first;
                const PlanBox& last = values.back().first;
                // Clear of the border, no farther off it than a text's width.
                const double height = first.x1 - first.x0;
                EXPECT_GT(first.x0, band.box.x0 + 0.25 * height);
                EXPECT_LT(first.x1, band.box.x0 + 3.0 * height);
                EXPECT_LT(last.x1, band.box.x1 - 0.25 * height);
                EXPECT_GT(last.x0, band.box.x1 - 3.0 * height);
                // The user's design ends 0.08 m before its alignment: no
                // value at the last sheet's end.
                if (!std::isnan(b.first)) EXPECT_NEAR(values.front().second, b.first, 0.011);
                if (!std::isnan(b.last)) EXPECT_NEAR(values.back().second, b.last, 0.011);
                for (std::size_t i = 1; i < values.size(); ++i)
                    EXPECT_FALSE(values[i - 1].first.meets(values[i].first))
                        << values[i - 1].second << " over " << values[i].second;
            }
        }
    }
}

// A value of a band that stands beside a sheet's end value is moved clear
// of it, not left out: each elevation band writes its value at the first
// and the last 20 m mark inside every sheet (on the user's second sheet,
// 13+20 lies 2.44 m after its start at 13+17.56), beside the mark, on the
// hairpin road's two sheets and the user's road's three.
TEST_F(HostRoadSheets, EachElevationBandWritesItsValuesBesideTheSheetsEnds) {
    for (const std::string& road : {hairpinRoad(), userRoad()}) {
        std::wstring t;
        const auto sheets = userSheets(
            drawnBy(road + "PROFILESHEET Дорога 0,-600 p.svg p.png\n", {L"TqDbProfileView"}, t));
        const std::vector<double> edges = sheetsEdges(t);
        ASSERT_EQ(sheets.size() + 1, edges.size()) << dozuv::toUtf8(t);
        // The first and last mark inside each sheet: each hundred metres,
        // and every 20 m from the hundred before (from the road's start
        // before its first hundred).
        std::vector<double> marks;
        const auto base = [&](double station) {
            return std::max(edges.front(), 100.0 * std::floor(station / 100.0 + 1e-9));
        };
        for (std::size_t k = 0; k < sheets.size(); ++k) {
            const double from = base(edges[k]), to = base(edges[k + 1] - 1e-6);
            marks.push_back(
                std::min(from + 20.0 * (std::floor((edges[k] - from) / 20.0 + 1e-9) + 1),
                         100.0 * std::floor(edges[k] / 100.0 + 1e-9) + 100.0));
            marks.push_back(to + 20.0 * (std::ceil((edges[k + 1] - to) / 20.0 - 1e-9) - 1));
        }
        const std::vector<double> design = sheetsElevationsAt(*this, road, "Проект", marks);
        const std::vector<double> ground = sheetsElevationsAt(*this, road, "Земля", marks);
        for (std::size_t k = 0; k < sheets.size(); ++k)
            for (std::size_t m = 2 * k; m < 2 * k + 2; ++m) {
                const struct {
                    const wchar_t* title;
                    double value;
                } bands[] = {{L"Отметки проектные", design[m]},
                             {L"Отметки земли", ground[m]},
                             {L"Рабочие отметки", design[m] - ground[m]}};
                for (const auto& b : bands) {
                    SCOPED_TRACE(dozuv::toUtf8(b.title) + " on sheet " + std::to_string(k + 1) +
                                 " at " + userStation(marks[m]));
                    if (std::isnan(b.value)) continue;
                    const SheetsBand band = sheetsBand(sheets[k], b.title);
                    ASSERT_LT(band.box.x0, band.box.x1);
                    // A metre of station is a unit of the drawing.
                    const double x = band.box.x0 + (marks[m] - edges[k]);
                    bool found = false;
                    for (const SheetsPrim* p : sheetsBandTexts(sheets[k], band)) {
                        const PlanBox box = dozuvtest::textBox(*p);
                        found = found || (std::abs((box.x0 + box.x1) / 2 - x) < 4.0 &&
                                          std::abs(std::stod(p->shown) - b.value) < 0.011);
                    }
                    EXPECT_TRUE(found);
                }
            }
    }
}

// Every text of a sheet stands inside its frame: none crosses the grid's
// left or right side (a flag of the design's PVI near the right side
// stands left of its leader), and under the grid every text but the bands'
// titles (left of the grid) stands between them. The hairpin road, whose
// first sheet ends 10 m into the hairpin's curve (its plan-band texts are
// the second sheet's, which shows the rest of the curve; its pictures read,
// no text over another), the user's road, the long road, whose design
// ends 7.70 m before its sheet's side, and a road that turns just before
// its end.
TEST_F(HostRoadSheets, EveryTextOfASheetStandsInsideItsFrame) {
    // A short curve 1 m before the road's end, whose texts, centred over it,
    // reach past the sheet's side.
    const std::string curveAtTheEnd = "LOAD TqProfileObjects23.zrx\nNEW\nALIGNMENTPI Дорога " +
                                      file("pi.txt", "0 0\n200 0 30\n205.92 2.155\n") +
                                      "\nPROFILEPVI Дорога Проект " +
                                      file("pvi.txt", "0 100\n200 101\n") + "\n";
    for (const std::string& road : {hairpinRoad(), userRoad(), sheetsRoad(), curveAtTheEnd}) {
        std::wstring t;
        const auto sheets = userSheets(drawnBy(road + "PROFILESHEET Дорога 0,-600 p.svg p.png\n",
                                               {L"TqDbProfileView", L"TqDbProfile"}, t));
        ASSERT_FALSE(sheets.empty());
        int curves = 0;  // the hairpin's curve written in the plan band
        int turns = 0;   // the short curve's
        for (std::size_t k = 0; k < sheets.size(); ++k) {
            std::vector<double> heights;
            double left = 0.0, right = 0.0;
            ASSERT_TRUE(sheetsBandLines(sheets[k], heights, left, right));
            const SheetsBand plan = sheetsBand(sheets[k], L"План трассы");
            const SheetsBand first = sheetsBand(sheets[k], L"Отметки проектные");
            ASSERT_LT(plan.box.y0, first.box.y1);
            for (const SheetsPrim& p : sheets[k]) {
                if (!sheetsShows(p)) continue;
                const PlanBox box = dozuvtest::textBox(p);
                const std::string text = dozuv::toUtf8(p.shown);
                SCOPED_TRACE("sheet " + std::to_string(k + 1) + ": \"" + text + "\"");
                const double middle = (box.y0 + box.y1) / 2;
                EXPECT_FALSE(box.x0 < left && box.x1 > left);
                EXPECT_FALSE(box.x0 < right && box.x1 > right);
                if (middle > plan.box.y0 && middle < first.box.y1 && box.x1 > left)
                    EXPECT_LE(box.x1, right);
                curves += text.rfind("К-108.54", 0) == 0;
                turns += text.rfind("К-10.47", 0) == 0;
            }
        }
        if (road == curveAtTheEnd) EXPECT_EQ(turns, 1);
        if (road == hairpinRoad()) {
            EXPECT_EQ(curves, 1);
            sheetsExpectReadable(picture("p-1.svg", "p-1.png"), "p-1");
            sheetsExpectReadable(picture("p-2.svg", "p-2.png"), "p-2");
        }
    }
}

// An elevation band writes each station of a sheet once, however many
// kinds of point it is. The design of the straight road rises 2 % to its
// PVI at 1+00, which has no curve, and falls 1 % on: 1+00 is a mark, a PVI
// and its own curve's ends at once. Over a flat site at 101 m the design
// crosses the ground at 0+50 and at its end. Each band writes one value at
// each 20 m mark, the ends included, and the working elevations one more
// where the lines cross.
TEST_F(HostRoadSheets, AnElevationBandWritesEachStationOnce) {
    constexpr double kGround = 101.0;
    std::string site;
    for (int x = -20; x <= 220; x += 20)
        for (int y = -20; y <= 20; y += 20)
            site += std::to_string(x) + " " + std::to_string(y) + " 101\n";
    const std::string road = "LOAD TqProfileObjects23.zrx\nNEW\nSURFACE " + file("site.txt", site) +
                             " 1 5\nALIGNMENTPI Дорога " + file("pi.txt", "0 0\n200 0\n") +
                             "\nPROFILEPVI Дорога Проект " +
                             file("pvi.txt", "0 100\n100 102\n200 101\n") +
                             "\nGROUNDPROFILE Дорога Земля\n";
    std::wstring t;
    const auto sheets = userSheets(
        drawnBy(road + "PROFILESHEET Дорога 0,-600 p.svg p.png\n", {L"TqDbProfileView"}, t));
    ASSERT_EQ(sheets.size(), 1u) << dozuv::toUtf8(t);
    const auto design = [](double s) { return s <= 100 ? 100 + 0.02 * s : 102 - 0.01 * (s - 100); };
    const auto written = [](double v) {
        wchar_t text[32];
        std::swprintf(text, 32, L"%.2f", v);
        return std::wstring(text);
    };
    std::vector<double> marks;
    for (int s = 0; s <= 200; s += 20) marks.push_back(s);
    std::vector<double> crossed = marks;
    crossed.insert(crossed.begin() + 3, 50.0);
    const struct {
        const wchar_t* title;
        const std::vector<double>& at;
        std::function<double(double)> value;
    } bands[] = {{L"Отметки проектные", marks, design},
                 {L"Отметки земли", marks, [](double) { return kGround; }},
                 {L"Рабочие отметки", crossed, [&](double s) { return design(s) - kGround; }}};
    for (const auto& b : bands) {
        SCOPED_TRACE(dozuv::toUtf8(b.title));
        const SheetsBand band = sheetsBand(sheets[0], b.title);
        ASSERT_LT(band.box.x0, band.box.x1);
        std::vector<std::pair<double, std::wstring>> values;
        for (const SheetsPrim* p : sheetsBandTexts(sheets[0], band))
            values.emplace_back(dozuvtest::textBox(*p).x0, p->shown);
        std::sort(values.begin(), values.end());
        std::vector<std::wstring> shown, expected;
        for (const auto& v : values) shown.push_back(v.second);
        for (double s : b.at) expected.push_back(written(b.value(s)));
        EXPECT_EQ(shown, expected);
    }
}

// Where the plan band stops short of the elements at a sheet's side and
// bands over it draw them, the line across the band between two elements
// is drawn as at any other element's end, by the element before and the
// one after, not once more by a spiral cut to no width: the hairpin road's
// first sheet, whose end falls 10 m into the hairpin's curve after its
// clothoid, and the user's road's three.
TEST_F(HostRoadSheets, ThePlanBandDrawsEachLineAcrossItAtMostTwice) {
    for (const std::string& road : {hairpinRoad(), userRoad()}) {
        std::wstring t;
        const auto sheets = userSheets(
            drawnBy(road + "PROFILESHEET Дорога 0,-600 p.svg p.png\n", {L"TqDbProfileView"}, t));
        ASSERT_GE(sheets.size(), 2u);
        for (std::size_t k = 0; k < sheets.size(); ++k) {
            SCOPED_TRACE("sheet " + std::to_string(k + 1));
            const SheetsBand plan = sheetsBand(sheets[k], L"План трассы");
            ASSERT_LT(plan.box.x0, plan.box.x1);
            std::map<long long, int> across;  // by x to a micrometre
            for (const SheetsPrim& p : sheets[k])
                if (p.kind == SheetsPrim::Kind::kPolyline && p.points.size() == 2 &&
                    std::abs(p.points[0].x - p.points[1].x) < 1e-9 &&
                    std::abs(std::abs(p.points[0].y - p.points[1].y) -
                             (plan.box.y1 - plan.box.y0)) < 1e-6 &&
                    std::abs(std::min(p.points[0].y, p.points[1].y) - plan.box.y0) < 1e-6)
                    ++across[std::llround(p.points[0].x * 1e6)];
            ASSERT_FALSE(across.empty());
            for (const auto& [x, count] : across) EXPECT_LE(count, 2) << "at x " << x * 1e-6;
        }
    }
}

// Every text of a sheet's pictures stands in the saved drawing: the parts
// of the elements a sheet's side cuts (the sag of 22+10 across the user's
// second break and the hairpin road's crest across its break, with their
// labels and grades cells) are lines and texts of the drawing, not of the
// pictures only, so that a drawing reopened shows what the pictures did.
TEST_F(HostRoadSheets, EveryTextOfASheetsPicturesStandsInTheSavedDrawing) {
    for (const auto& [name, road] : {std::pair{std::string("user"), userRoad()},
                                     std::pair{std::string("hairpin"), hairpinRoad()}}) {
        SCOPED_TRACE(name);
        transcriptOf(road + "PROFILESHEET Дорога 0,-600 " + name + ".svg " + name + ".png\nSAVE " +
                     name + ".tqdwg\n");
        std::wstring t;
        const std::vector<SheetsPrim> reopened =
            drawn("LOAD TqProfileObjects23.zrx\nOPEN " + name + ".tqdwg\n", t);
        const auto glyphs = [](std::string text) {
            std::erase(text, ' ');
            return text;
        };
        std::map<std::string, int> inDrawing, inPictures;
        for (const SheetsPrim& p : reopened)
            if (sheetsShows(p)) ++inDrawing[glyphs(dozuv::toUtf8(p.shown))];
        int sheets = 0;
        for (int k = 1;; ++k, ++sheets) {
            const fs::path svg = out / (name + "-" + std::to_string(k) + ".svg");
            if (!fs::exists(svg)) break;
            for (const dozuvtest::SvgText& text : dozuvtest::svgTexts(fileBytes(svg)))
                ++inPictures[glyphs(text.written)];
        }
        ASSERT_GE(sheets, 2);
        ASSERT_GT(inPictures.size(), 100u);
        for (const auto& [text, count] : inPictures)
            EXPECT_GE(inDrawing[text], count) << "\"" << text << "\"";
    }
}

// ---- A mountain road (tests/data/host/mountain): 4.88 km in five sheets
// over a hillside, three hairpins and long curves between clothoids, grades
// up to 9.5 %; the second break (19+52.74) falls 3.95 m before the end of
// a straight, and the crest of 33+04.91, 400 m long, starts and ends 4.91 m
// past a hundred-metre station.

std::string mountainData(const char* name) {
    const char* data = std::getenv("TQ_TEST_DATA");  // set by the test runner: <root>/tests/data
    return (fs::path(data ? data : "tests/data") / "host" / "mountain" / name).string();
}

std::string mountainRoad() {
    return "LOAD TqProfileObjects23.zrx\nNEW\nSURFACE " + mountainData("site.txt") +
           " 1 5\nALIGNMENTPI Дорога " + mountainData("road-pi.txt") +
           "\nPROFILEPVI Дорога Проект " + mountainData("road-pvi.txt") +
           "\nGROUNDPROFILE Дорога Земля\n";
}

// The lines drawn across the whole of the band, by x.
std::vector<double> sheetsLinesAcross(const std::vector<SheetsPrim>& sheet, const PlanBox& band) {
    std::vector<double> across;
    for (const SheetsPrim& p : sheet)
        if (p.kind == SheetsPrim::Kind::kPolyline && p.points.size() == 2 &&
            std::abs(p.points[0].x - p.points[1].x) < 1e-9 &&
            std::abs(std::min(p.points[0].y, p.points[1].y) - band.y0) < 1e-6 &&
            std::abs(std::max(p.points[0].y, p.points[1].y) - band.y1) < 1e-6)
            across.push_back(p.points[0].x);
    std::sort(across.begin(), across.end());
    return across;
}

// The plan band draws its elements alike at a sheet's side where a label
// is moved inside it and elsewhere: the bands laid over it there draw no
// line the plan band itself leaves out. Its style draws no lines across it
// at its elements' ends, so that the only lines across it are its borders,
// each drawn once: on the mountain road's third sheet, which starts with
// the last 3.95 m of a straight and a hairpin whose label would cross its
// side, the bands over it drew one at the sheet's start and at each end of
// the straight's piece and the clothoid after it, a stub of the straight
// boxed in by bars; likewise on the hairpin road's first sheet at its end.
TEST_F(HostRoadSheets, ThePlanBandDrawsNoLineAcrossItButItsBorders) {
    for (const auto& [name, road] : {std::pair{std::string("mountain"), mountainRoad()},
                                     std::pair{std::string("hairpin"), hairpinRoad()},
                                     std::pair{std::string("user"), userRoad()}}) {
        std::wstring t;
        const auto sheets = userSheets(
            drawnBy(road + "PROFILESHEET Дорога 0,-600 p.svg p.png\n", {L"TqDbProfileView"}, t));
        ASSERT_EQ(sheets.size() + 1, sheetsEdges(t).size()) << dozuv::toUtf8(t);
        for (std::size_t k = 0; k < sheets.size(); ++k) {
            SCOPED_TRACE(name + " sheet " + std::to_string(k + 1));
            const SheetsBand plan = sheetsBand(sheets[k], L"План трассы");
            ASSERT_LT(plan.box.x0, plan.box.x1);
            double left = 0.0, right = 0.0;
            std::vector<double> heights;
            ASSERT_TRUE(sheetsBandLines(sheets[k], heights, left, right));
            const std::vector<double> expected{left, right};
            // Those of the grid's stretch: the title's box left of it too.
            std::vector<double> across;
            for (double x : sheetsLinesAcross(sheets[k], plan.box))
                if (x > left - 1e-6 && x < right + 1e-6) across.push_back(x);
            ASSERT_EQ(across.size(), expected.size()) << ::testing::PrintToString(across);
            for (std::size_t i = 0; i < across.size(); ++i)
                EXPECT_NEAR(across[i], expected[i], 1e-6);
        }
    }
}

// A distance too narrow for its text is written upright: one written flat
// stands clear of its cell's lines by 0.35 of its height, as a value keeps
// off a band's border, not a tenth (less than a pixel of the picture, where
// it read as written across the lines). On the mountain road's fourth sheet
// the crest of 33+04.91 cuts three cells of 4.91 m off the hundreds 31+00,
// 33+00 and 35+00: each is written upright inside its cell.
TEST_F(HostRoadSheets, ADistanceWrittenFlatStandsClearOfItsCellsLines) {
    std::wstring t;
    const auto sheets = userSheets(drawnBy(
        mountainRoad() + "PROFILESHEET Дорога 0,-600 p.svg p.png\n", {L"TqDbProfileView"}, t));
    const std::vector<double> edges = sheetsEdges(t);
    ASSERT_EQ(sheets.size(), 5u) << dozuv::toUtf8(t);
    ASSERT_EQ(edges.size(), 6u);
    int upright = 0;
    for (std::size_t k = 0; k < sheets.size(); ++k) {
        SCOPED_TRACE("sheet " + std::to_string(k + 1));
        const SheetsBand band = sheetsBand(sheets[k], L"Расстояния, м");
        ASSERT_LT(band.box.x0, band.box.x1);
        const std::vector<double> lines = sheetsLinesAcross(sheets[k], band.box);
        ASSERT_GE(lines.size(), 10u);
        for (const SheetsPrim* p : sheetsBandTexts(sheets[k], band)) {
            // The whole text, not the inner box the overlap checks use.
            PlanBox box = dozuvtest::textBox(*p);
            const double in = p->height / 20;
            box.x0 -= in, box.x1 += in;
            const double middle = (box.x0 + box.x1) / 2;
            const auto cellRight = std::upper_bound(lines.begin(), lines.end(), middle);
            ASSERT_TRUE(cellRight != lines.begin() && cellRight != lines.end()) << p->shown;
            const double cellLeft = *(cellRight - 1);
            SCOPED_TRACE("\"" + dozuv::toUtf8(p->shown) + "\" in the cell at x " +
                         std::to_string(cellLeft));
            // The length of its cell (a metre a unit).
            EXPECT_NEAR(std::stod(p->shown), *cellRight - cellLeft, 0.006);
            const bool flat = std::abs(p->direction.y) < 1e-9;
            const double gap = flat ? 0.35 * p->height : 0.0;
            EXPECT_GE(box.x0, cellLeft + gap - 1e-9);
            EXPECT_LE(box.x1, *cellRight - gap + 1e-9);
            // The crest's cells of 4.91 m.
            const double station = edges[k] + (cellLeft - band.box.x0);
            for (double hundred : {3100.0, 3300.0, 3500.0})
                if (std::abs(station - hundred) < 1e-3) {
                    EXPECT_EQ(p->shown, L"4.91");
                    EXPECT_FALSE(flat);
                    upright += !flat;
                }
        }
    }
    EXPECT_EQ(upright, 3);
}

// A length written upright keeps the band's least gap off its cell's
// lines; 0.35 of its height is the gap of one written flat. The sample road
// with a PVI 2.5, 3.0 or 3.3 m after its crest curve's end (0+65) wrote no
// length in that cell, which stands upright in it, and the sheet's lengths
// no longer added up to its length (3.6 and 4.0 m were written). Each
// length is its cell's width, written inside it, and they add up to the
// sheet's length but for the cells too narrow for a text of their height
// even upright (the sheet's last 0.53 m, past the design's end).
TEST_F(HostRoadSheets, EveryDistanceThatStandsUprightInItsCellIsWritten) {
    constexpr double kCrestEnd = 65.0, kTextHeight = 2.0;
    for (const char* after : {"2.50", "3.00", "3.30", "3.60", "4.00"}) {
        SCOPED_TRACE(std::string("a PVI ") + after + " m after the crest");
        const double pvi = kCrestEnd + std::stod(after);
        std::wstring t;
        const auto views =
            drawnBy("LOAD TqProfileObjects23.zrx\nNEW\nSURFACE " + sampleData("surface.txt") +
                        " 1 5\nALIGNMENTPI Дорога " + sampleData("road-pi.txt") +
                        "\nPROFILEPVI Дорога Проект " +
                        file("pvi.txt", "0 100.5\n45 102.2 40\n" + std::to_string(pvi) +
                                            " 101.2\n100 99.8 R1500\n148 98.6\n") +
                        "\nGROUNDPROFILE Дорога Земля\nPROFILESHEET Дорога 0,-200 s.svg s.png\n",
                    {L"TqDbProfileView"}, t);
        ASSERT_EQ(views.at(L"TqDbProfileView").size(), 1u) << dozuv::toUtf8(t);
        const auto& view = views.at(L"TqDbProfileView").front();
        const SheetsBand band = sheetsBand(view, L"Расстояния, м");
        ASSERT_LT(band.box.x0, band.box.x1);
        // The cells' lines inside the sheet, each once.
        std::vector<double> lines;
        for (double x : sheetsLinesAcross(view, band.box))
            if (x > band.box.x0 - 1e-6 && x < band.box.x1 + 1e-6 &&
                (lines.empty() || x - lines.back() > 1e-6))
                lines.push_back(x);
        ASSERT_GE(lines.size(), 5u);
        EXPECT_NEAR(lines.front(), band.box.x0, 1e-6);
        EXPECT_NEAR(lines.back(), band.box.x1, 1e-6);
        const std::vector<const SheetsPrim*> texts = sheetsBandTexts(view, band);
        double written = 0.0, tooNarrow = 0.0;
        bool afterCrest = false;
        for (std::size_t k = 1; k < lines.size(); ++k) {
            const double left = lines[k - 1], right = lines[k];
            std::vector<const SheetsPrim*> in;
            for (const SheetsPrim* p : texts) {
                const PlanBox box = dozuvtest::textBox(*p);
                if ((box.x0 + box.x1) / 2 > left && (box.x0 + box.x1) / 2 < right) in.push_back(p);
            }
            SCOPED_TRACE("the cell from x " + std::to_string(left) + " to " +
                         std::to_string(right));
            ASSERT_LE(in.size(), 1u);
            if (in.empty()) {
                EXPECT_LT(right - left, kTextHeight) << "a cell wide enough for its length";
                tooNarrow += right - left;
                continue;
            }
            const SheetsPrim& p = *in.front();
            const double length = std::stod(p.shown);
            EXPECT_NEAR(length, right - left, 0.006);
            written += length;
            PlanBox box = dozuvtest::textBox(p);
            box.x0 -= p.height / 20, box.x1 += p.height / 20;
            EXPECT_GT(box.x0, left);
            EXPECT_LT(box.x1, right);
            if (std::abs(left - (band.box.x0 + kCrestEnd)) < 1e-6) {
                EXPECT_EQ(dozuv::toUtf8(p.shown), after);
                EXPECT_GT(std::abs(p.direction.y), 0.99) << "upright";
                afterCrest = true;
            }
        }
        EXPECT_TRUE(afterCrest) << "the cell after the crest";
        EXPECT_NEAR(written + tooNarrow, band.box.x1 - band.box.x0, 0.006 * lines.size());
        EXPECT_LT(tooNarrow, 1.0);
        sheetsExpectClearOfLines(view);
    }
}

}  // namespace
