// The plan band of the profile sheets: each corner written in the sheet's
// letters, its tangents from its PI (clothoids included) against an
// engineer's hand computation, and the second tangent where a corner's
// clothoids differ, beside the curve's texts.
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
using dozuvtest::SheetsBand;
using dozuvtest::sheetsBand;
using dozuvtest::sheetsData;
using dozuvtest::sheetsExpectClearOfLines;
using dozuvtest::sheetsExpectReadable;
using dozuvtest::SheetsPrim;
using dozuvtest::sheetsRoad;
using dozuvtest::sheetsShows;
using dozuvtest::userData;
using dozuvtest::userRoad;

// The sessions of the sheets' plan band.
struct HostRoadPlanBand : dozuvtest::HostSheetsTest {};

// The corners of a PI file (x y [radius [clothoid in [clothoid out]]]) as
// an engineer computes them by hand: the turn θ between the legs, each
// clothoid's shift p and abscissa t of the shifted curve's centre (from the
// clothoid's series), the curve's own length R (θ - (L1 + L2) / 2R), the
// whole corner's with its clothoids, R θ + (L1 + L2) / 2, and the tangents
// from the PI to the start of the corner's first clothoid and to the end of
// its last. The centre of the shifted curve lies R + p1 off the incoming
// leg and R + p2 off the outgoing one; put the PI at the origin and the
// incoming leg along x: the centre is at x = ((R + p1) cos θ - (R + p2)) /
// sin θ, and the first clothoid starts t1 before it, so T1 = t1 + (R + p1)
// tan(θ/2) + (p2 - p1) / sin θ, and by symmetry T2 = t2 + (R + p2) tan(θ/2)
// - (p2 - p1) / sin θ; R tan(θ/2) both without clothoids.
struct SheetsCorner {
    ZcGePoint2d pi;
    double radius = 0.0, clothoidIn = 0.0, clothoidOut = 0.0;
    double curve = 0.0, length = 0.0, tangentIn = 0.0, tangentOut = 0.0;
    bool left = false;  // turning counter-clockwise
    // Whether the two tangents differ as the sheet writes them, to the
    // centimetre.
    bool tangentsDiffer() const {
        return std::llround(tangentIn * 100.0) != std::llround(tangentOut * 100.0);
    }
};

void sheetsClothoidShift(double length, double radius, double& p, double& t) {
    p = t = 0.0;
    if (length <= 0.0) return;
    const double a2 = radius * length;
    const double x = length - std::pow(length, 5) / (40 * a2 * a2) +
                     std::pow(length, 9) / (3456 * std::pow(a2, 4)) -
                     std::pow(length, 13) / (599040 * std::pow(a2, 6));
    const double y = std::pow(length, 3) / (6 * a2) -
                     std::pow(length, 7) / (336 * std::pow(a2, 3)) +
                     std::pow(length, 11) / (42240 * std::pow(a2, 5));
    const double tau = length / (2 * radius);
    p = y - radius * (1 - std::cos(tau));
    t = x - radius * std::sin(tau);
}

std::vector<SheetsCorner> sheetsCorners(const std::string& piFile) {
    std::ifstream in(piFile);
    std::vector<std::array<double, 5>> rows;  // x, y, radius, clothoid in and out
    for (std::string line; std::getline(in, line);) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::array<double, 5> row{0, 0, 0, 0, 0};
        int n = 0;
        while (n < 5 && words >> row[n]) ++n;
        if (n < 2) continue;
        if (n == 4) row[4] = row[3];
        rows.push_back(row);
    }
    std::vector<SheetsCorner> corners;
    for (std::size_t i = 1; i + 1 < rows.size(); ++i) {
        const double radius = rows[i][2];
        if (radius <= 0.0) continue;
        const double in1 = std::atan2(rows[i][1] - rows[i - 1][1], rows[i][0] - rows[i - 1][0]);
        const double out1 = std::atan2(rows[i + 1][1] - rows[i][1], rows[i + 1][0] - rows[i][0]);
        const double signedTurn = std::remainder(out1 - in1, 2 * std::numbers::pi);
        const double turn = std::abs(signedTurn);
        double p1 = 0, t1 = 0, p2 = 0, t2 = 0;
        sheetsClothoidShift(rows[i][3], radius, p1, t1);
        sheetsClothoidShift(rows[i][4], radius, p2, t2);
        SheetsCorner c;
        c.pi = ZcGePoint2d(rows[i][0], rows[i][1]);
        c.left = signedTurn > 0.0;
        c.radius = radius;
        c.clothoidIn = rows[i][3], c.clothoidOut = rows[i][4];
        c.curve = radius * (turn - (rows[i][3] + rows[i][4]) / (2 * radius));
        c.length = c.curve + rows[i][3] + rows[i][4];
        c.tangentIn = t1 + (radius + p1) * std::tan(turn / 2) + (p2 - p1) / std::sin(turn);
        c.tangentOut = t2 + (radius + p2) * std::tan(turn / 2) - (p2 - p1) / std::sin(turn);
        corners.push_back(c);
    }
    return corners;
}

// Each corner's curve in the plan band, "К-<the whole corner's length>
// Т-<tangent in>", and, where the two differ, its PI's "Т2-<tangent out>",
// against the hand computation: the tangents an engineer stakes out from the
// PI, clothoids included, to the start and the end of the corner, to a
// centimetre. No other "Т2-" is written: not where it would repeat Т.
void sheetsExpectPlanBandTangents(const std::vector<std::wstring>& texts, const std::string& piFile,
                                  std::size_t cornerCount) {
    const std::vector<SheetsCorner> corners = sheetsCorners(piFile);
    ASSERT_EQ(corners.size(), cornerCount);
    const std::wregex written(LR"(К-([0-9.]+) Т-([0-9.]+)$)");
    const std::wregex second(LR"(^Т2-([0-9.]+)$)");
    for (const SheetsCorner& c : corners) {
        int found = 0, out = 0;
        for (const std::wstring& text : texts) {
            std::wsmatch m;
            if (std::regex_match(text, m, second) &&
                std::abs(std::stod(m[1].str()) - c.tangentOut) < 0.006)
                ++out;
            if (!std::regex_search(text, m, written) ||
                std::abs(std::stod(m[1].str()) - c.length) > 0.006)
                continue;
            ++found;
            EXPECT_NEAR(std::stod(m[2].str()), c.tangentIn, 0.006) << dozuv::toUtf8(text);
        }
        EXPECT_GE(found, 1) << "the corner of radius " << c.radius << " and length " << c.length;
        EXPECT_EQ(out, c.tangentsDiffer() ? 1 : 0)
            << "the second tangent " << c.tangentOut << " of the corner of radius " << c.radius;
    }
    const auto differ = std::count_if(corners.begin(), corners.end(),
                                      [](const SheetsCorner& c) { return c.tangentsDiffer(); });
    EXPECT_EQ(
        std::count_if(texts.begin(), texts.end(),
                      [&](const std::wstring& text) { return std::regex_match(text, second); }),
        differ);
}

// The plan band writes each curve of the road, right and left alike, with
// the sheet's Cyrillic letters and its radius and tangent as lengths (no
// sign after the letter's dash); the clothoids keep the default band
// style's texts.
TEST_F(HostRoadPlanBand, ThePlanBandWritesEveryCurveUnsignedInTheSheetsLetters) {
    std::wstring t;
    const auto prims = drawnBy(sheetsRoad() + "PROFILESHEET Дорога 0,-300 sheet.svg sheet.png\n",
                               {L"TqDbProfileView", L"TqDbProfile"}, t);
    std::vector<std::wstring> texts;
    for (const auto& [kind, drawings] : prims)
        for (const auto& drawing : drawings)
            for (const SheetsPrim& p : drawing)
                if (sheetsShows(p)) texts.push_back(p.shown);
    ASSERT_GT(texts.size(), 100u);
    for (const std::wstring& text : texts)
        EXPECT_EQ(text.find(L"--"), std::wstring::npos) << dozuv::toUtf8(text);
    const auto has = [&](const std::wstring& wanted) {
        return std::find(texts.begin(), texts.end(), wanted) != texts.end();
    };
    sheetsExpectPlanBandTangents(texts, sheetsData("road-pi.txt"), 4);
    // Each curve of the alignment as ALIGNMENTPI lists it: its length and
    // radius.
    const std::string shown = dozuv::toUtf8(
        outputOf(t, L"ALIGNMENTPI Дорога " + dozuv::fromUtf8(sheetsData("road-pi.txt"))));
    const std::regex curve(R"re(curve from station [0-9.]+, length ([0-9.]+), radius ([0-9.]+))re");
    int curves = 0;
    for (auto it = std::sregex_iterator(shown.begin(), shown.end(), curve);
         it != std::sregex_iterator(); ++it) {
        ++curves;
        const double radius = std::stod((*it)[2]);
        char line[96];
        // The first line: the turn and the radius, whole metres without
        // decimals.
        std::snprintf(line, sizeof line, " Р-%.0f", radius);
        const std::wstring ending = dozuv::fromUtf8(line);
        const bool found = std::any_of(texts.begin(), texts.end(), [&](const std::wstring& text) {
            return text.rfind(L"У-", 0) == 0 && text.size() > ending.size() &&
                   text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
        });
        EXPECT_TRUE(found) << line;
    }
    EXPECT_EQ(curves, 4) << shown;
    // Nothing the host writes there in Latin letters.
    for (const std::wstring& text : texts)
        if (text.rfind(L"У-", 0) == 0 || text.rfind(L"К-", 0) == 0 || text.rfind(L"Т2-", 0) == 0)
            EXPECT_EQ(std::count_if(text.begin(), text.end(),
                                    [](wchar_t c) {
                                        return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
                                    }),
                      0)
                << dozuv::toUtf8(text);
    for (const wchar_t* spiral : {L"l-30", L"l-25", L"l-20"})
        EXPECT_TRUE(has(spiral)) << dozuv::toUtf8(spiral);
}

// The plan band gives each corner the tangent an engineer stakes out from
// its PI, clothoids included, computed by hand: also where the clothoids
// differ (40 m in and 80 m out at the third corner).
TEST_F(HostRoadPlanBand, ThePlanBandGivesEachCornersTangentsFromItsPI) {
    std::wstring t;
    const auto prims =
        drawnBy(userRoad() + "PROFILESHEET Дорога 0,-600 p.svg p.png\n", {L"TqDbProfileView"}, t);
    std::vector<std::wstring> texts;
    for (const auto& view : prims.at(L"TqDbProfileView"))
        for (const SheetsPrim& p : view)
            if (sheetsShows(p)) texts.push_back(p.shown);
    sheetsExpectPlanBandTangents(texts, userData("road-pi.txt"), 7);
}

// The corner with clothoids of 40 m in and 80 m out: its two tangents in
// the plan band are the distances from its PI to where the alignment's own
// elements put the start of its first clothoid and the end of its last
// (the listing's stations, their points by POINTAT), and its length the
// three elements' together; the hand computation agrees with both.
TEST_F(HostRoadPlanBand, TheTangentsOfACornerWithUnequalClothoidsReachItsOwnEnds) {
    const std::vector<SheetsCorner> corners = sheetsCorners(userData("road-pi.txt"));
    const auto corner = std::find_if(corners.begin(), corners.end(), [](const SheetsCorner& c) {
        return c.clothoidIn == 40.0 && c.clothoidOut == 80.0;
    });
    ASSERT_NE(corner, corners.end());
    std::wstring t;
    const auto prims =
        drawnBy(userRoad() + "PROFILESHEET Дорога 0,-600 p.svg p.png\n", {L"TqDbProfileView"}, t);
    // The corner's three elements in the alignment's listing.
    const std::string listing = dozuv::toUtf8(
        outputOf(t, L"ALIGNMENTPI Дорога " + dozuv::fromUtf8(userData("road-pi.txt"))));
    const std::regex element(
        R"re((clothoid|curve) from station ([0-9.]+), length ([0-9.]+), radius 300\.000)re");
    std::vector<std::array<double, 2>> parts;  // start station, length
    for (auto it = std::sregex_iterator(listing.begin(), listing.end(), element);
         it != std::sregex_iterator(); ++it)
        parts.push_back({std::stod((*it)[2]), std::stod((*it)[3])});
    ASSERT_EQ(parts.size(), 3u) << listing;
    const double start = parts.front()[0], end = parts.back()[0] + parts.back()[1];
    // Where the alignment is at those stations.
    const auto pointAt = [&](double station) {
        std::wstring shown;
        char command[64];
        std::snprintf(command, sizeof command, "POINTAT Дорога %.3f 0", station);
        drawn(userRoad() + command + "\n", shown);
        const std::string at = dozuv::toUtf8(outputOf(shown, dozuv::fromUtf8(command)));
        std::smatch m;
        EXPECT_TRUE(
            std::regex_search(at, m, std::regex(R"re((-?[0-9.]+),(-?[0-9.]+) direction)re")))
            << at;
        return m.empty() ? ZcGePoint2d() : ZcGePoint2d(std::stod(m[1]), std::stod(m[2]));
    };
    const double in = corner->pi.distanceTo(pointAt(start));
    const double out = corner->pi.distanceTo(pointAt(end));
    // To the millimetre the listing and POINTAT write.
    EXPECT_NEAR(corner->tangentIn, in, 0.003);
    EXPECT_NEAR(corner->tangentOut, out, 0.003);
    EXPECT_NEAR(corner->length, end - start, 0.003);
    EXPECT_GT(out - in, 10.0) << "the clothoids differ, and so do the tangents";
    std::vector<std::wstring> texts;
    for (const auto& view : prims.at(L"TqDbProfileView"))
        for (const SheetsPrim& p : view)
            if (sheetsShows(p)) texts.push_back(p.shown);
    char curve[64], second[32];
    std::snprintf(curve, sizeof curve, "К-%.2f Т-%.2f", end - start, in);
    std::snprintf(second, sizeof second, "Т2-%.2f", out);
    const auto count = [&](const char* wanted) {
        const std::wstring text = dozuv::fromUtf8(wanted);
        return std::count_if(texts.begin(), texts.end(), [&](const std::wstring& shown) {
            return shown.size() >= text.size() &&
                   shown.compare(shown.size() - text.size(), text.size(), text) == 0;
        });
    };
    EXPECT_GE(count(curve), 1) << curve;
    EXPECT_EQ(count(second), 1) << second;
}

// An alignment that turns at a point without a curve as well: the angle
// point gets no tangents (the module would give its legs' lengths), and the
// corner with clothoids of 30 m in and 60 m out still gets its second
// tangent; its curve keeps its label with the tangent to where it starts.
TEST_F(HostRoadPlanBand, AnAngleWithoutACurveGetsNoTangentsOfItsLegs) {
    const std::string pis = file("angle-pi.txt", "0 0\n200 30\n400 0 150 30 60\n650 40\n");
    std::wstring t;
    const auto prims = drawnBy("LOAD TqProfileObjects23.zrx\nNEW\nALIGNMENTPI Дорога " + pis +
                                   "\nPROFILEPVI Дорога Проект " +
                                   file("angle-pvi.txt", "0 100\n300 103\n600 101\n") +
                                   "\nPROFILESHEET Дорога 0,-300 g.svg g.png\n",
                               {L"TqDbProfileView"}, t);
    std::vector<std::wstring> texts;
    for (const auto& view : prims.at(L"TqDbProfileView"))
        for (const SheetsPrim& p : view)
            if (sheetsShows(p)) texts.push_back(p.shown);
    const std::vector<SheetsCorner> corners = sheetsCorners(pis);
    ASSERT_EQ(corners.size(), 1u);
    ASSERT_TRUE(corners[0].tangentsDiffer());
    // One "Т2-", the corner's: none at the angle point.
    sheetsExpectPlanBandTangents(texts, pis, 1);
}

// A road of two corners whose clothoids differ, one turning left (30 m in,
// 60 m out) and one right (50 m in, 20 m out), a corner with equal ones and
// an angle point without a curve: each of the two gets its second tangent
// once, beside its curve's texts, on their side away from the curve's line
// (under them for the right turn, whose texts hang under its line, over
// them for the left), clear of every line and text of the sheet; the
// others get none.
TEST_F(HostRoadPlanBand, TheSecondTangentStandsBesideItsCornersTexts) {
    const std::string pis = file("two-pi.txt",
                                 "0 0\n200 30\n400 0 150 30 60\n650 40 400 50 20\n"
                                 "900 40 120 25 25\n1100 100\n");
    std::wstring t;
    const auto views = drawnBy("LOAD TqProfileObjects23.zrx\nNEW\nALIGNMENTPI Дорога " + pis +
                                   "\nPROFILEPVI Дорога Проект " +
                                   file("two-pvi.txt", "0 100\n500 104 200\n1000 102\n") +
                                   "\nPROFILESHEET Дорога 0,-300 two.svg two.png\n",
                               {L"TqDbProfileView"}, t);
    ASSERT_EQ(views.at(L"TqDbProfileView").size(), 2u);
    const std::vector<SheetsCorner> corners = sheetsCorners(pis);
    ASSERT_EQ(corners.size(), 3u);
    std::vector<std::wstring> texts;
    for (const auto& view : views.at(L"TqDbProfileView"))
        for (const SheetsPrim& p : view)
            if (sheetsShows(p)) texts.push_back(p.shown);
    sheetsExpectPlanBandTangents(texts, pis, 3);
    int placed = 0;
    for (const SheetsCorner& c : corners) {
        if (!c.tangentsDiffer()) continue;
        SCOPED_TRACE(c.radius);
        char curve[64], second[32], turn[32];
        std::snprintf(curve, sizeof curve, "К-%.2f Т-%.2f", c.length, c.tangentIn);
        std::snprintf(turn, sizeof turn, " Р-%.0f", c.radius);
        const std::wstring turnText = dozuv::fromUtf8(turn);
        std::snprintf(second, sizeof second, "Т2-%.2f", c.tangentOut);
        const std::wstring curveText = dozuv::fromUtf8(curve), secondText = dozuv::fromUtf8(second);
        for (const auto& view : views.at(L"TqDbProfileView")) {
            const SheetsPrim* label = nullptr;
            const SheetsPrim* first = nullptr;  // the label's line of the turn and radius
            const SheetsPrim* tangent = nullptr;
            for (const SheetsPrim& p : view) {
                if (!sheetsShows(p)) continue;
                if (p.shown.rfind(L"У-", 0) == 0 && p.shown.size() > turnText.size() &&
                    p.shown.compare(p.shown.size() - turnText.size(), turnText.size(), turnText) ==
                        0)
                    first = &p;
                if (p.shown.size() >= curveText.size() &&
                    p.shown.compare(p.shown.size() - curveText.size(), curveText.size(),
                                    curveText) == 0)
                    label = &p;
                if (p.shown == secondText) tangent = &p;
            }
            if (!tangent) continue;
            ASSERT_NE(label, nullptr) << curve;
            ASSERT_NE(first, nullptr) << turn;
            ++placed;
            // The curve's two lines of texts, and the second tangent.
            PlanBox a = dozuvtest::textBox(*label);
            const PlanBox above = dozuvtest::textBox(*first);
            a.add(above.x0, above.y0);
            a.add(above.x1, above.y1);
            const PlanBox b = dozuvtest::textBox(*tangent);
            EXPECT_FALSE(a.meets(b));
            // Within a line's height of the curve's texts, on their far side
            // from the curve's line, and across the same stretch.
            if (c.left)
                EXPECT_TRUE(b.y0 >= a.y1 && b.y0 - a.y1 < tangent->height) << a.y1 << " " << b.y0;
            else
                EXPECT_TRUE(b.y1 <= a.y0 && a.y0 - b.y1 < tangent->height) << a.y0 << " " << b.y1;
            EXPECT_TRUE(b.x0 < a.x1 && b.x1 > a.x0);
            const SheetsBand plan = sheetsBand(view, L"План трассы");
            EXPECT_TRUE(b.within(plan.box));
        }
    }
    EXPECT_EQ(placed, 2);
    for (const auto& view : views.at(L"TqDbProfileView")) sheetsExpectClearOfLines(view);
    for (int k = 1; k <= 2; ++k) {
        const std::string n = "two-" + std::to_string(k);
        sheetsExpectReadable(picture((n + ".svg").c_str(), (n + ".png").c_str()), n.c_str());
    }
}

}  // namespace
