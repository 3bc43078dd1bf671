// A mountain road with a hairpin, of the test's own files: a reverse pair
// whose curves meet lists no straight of length 0, sample lines that cross
// each other on the hairpin are named by SECTIONSALONG and MATERIALVOLUMES,
// and the plan pictures meant for a sheet draw the alignment's direction
// arrows no larger than their texts while the alignment itself keeps its own.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"
#include "support/svgtesting.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The hairpin: from (0, 0) east to the corner at (400, 0), turning left by
// 150 degrees onto a leg of 300, rounded by a curve of radius 30 without
// clothoids. The curve starts its tangent length T = R tan(75°) before the
// corner, its centre R to the left of that point.
constexpr double kRadius = 30.0, kTurn = 150.0 * kPi / 180.0, kFirstLeg = 400.0, kSecondLeg = 300.0;
const double kTangent = kRadius * std::tan(kTurn / 2.0);
const double kCurveStart = kFirstLeg - kTangent, kCurveLength = kRadius * kTurn;
const double kRoadLength = kCurveStart + kCurveLength + kSecondLeg - kTangent;

struct Plan {
    double x, y;          // the point at a station
    double leftX, leftY;  // the unit normal to the left
};

// The hairpin's point and left normal at a plan length, worked out by hand.
Plan hairpinAt(double s) {
    if (s <= kCurveStart) return {s, 0.0, 0.0, 1.0};
    if (s <= kCurveStart + kCurveLength) {
        const double a = (s - kCurveStart) / kRadius;
        return {kCurveStart + kRadius * std::sin(a), kRadius - kRadius * std::cos(a), -std::sin(a),
                std::cos(a)};
    }
    const double d = s - kCurveStart - kCurveLength;
    const double ex = kCurveStart + kRadius * std::sin(kTurn);
    const double ey = kRadius - kRadius * std::cos(kTurn);
    return {ex + d * std::cos(kTurn), ey + d * std::sin(kTurn), -std::sin(kTurn), std::cos(kTurn)};
}

std::string number(double v, const char* format = "%.6f") {
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

// A station text as the listings write it, "3+00.00".
std::string stationText(double s) {
    const long hundreds = std::lround(std::floor(std::round(s * 100.0) / 10000.0));
    return std::to_string(hundreds) + "+" + number(s - 100.0 * hundreds, "%05.2f");
}

// Where two segments cross, as the distance along the first from its
// start; none when they do not.
std::optional<double> segmentsCross(double ax, double ay, double bx, double by, double cx,
                                    double cy, double dx, double dy) {
    const double rx = bx - ax, ry = by - ay, sx = dx - cx, sy = dy - cy;
    const double den = rx * sy - ry * sx;
    if (std::abs(den) < 1e-12) return std::nullopt;
    const double t = ((cx - ax) * sy - (cy - ay) * sx) / den;
    const double u = ((cx - ax) * ry - (cy - ay) * rx) / den;
    if (t <= 1e-9 || t >= 1 - 1e-9 || u <= 1e-9 || u >= 1 - 1e-9) return std::nullopt;
    return t * std::hypot(rx, ry);
}

struct HostRoadHairpin : dozuvtest::HostSessionTest {
    // A plane under the whole road and its sample lines.
    std::string plane() {
        std::string points;
        for (double x : {-100.0, 200.0, 500.0})
            for (double y : {-100.0, 100.0, 300.0})
                points +=
                    number(x) + " " + number(y) + " " + number(100.0 + 0.01 * x + 0.02 * y) + "\n";
        return file("plane.txt", points);
    }
    // The hairpin's PI file, its corner rounded by the curve and the
    // clothoids given after its radius.
    std::string hairpin(const std::string& clothoids = "") {
        const Plan end = hairpinAt(kRoadLength);
        return file("hairpin.txt", "0 0\n" + number(kFirstLeg) + " 0 " + number(kRadius) +
                                       clothoids + "\n" + number(end.x) + " " + number(end.y) +
                                       "\n");
    }
    // The plane, the hairpin without clothoids and a design rising 1 m over
    // the road.
    std::string road(const std::string& more) {
        const std::string design =
            file("design.txt", "0 100\n" + number(kRoadLength, "%.3f") + " 101\n");
        return "LOAD TqSectionObjects23.zrx\nLOAD TqCorridorObjects23.zrx\n"
               "LOAD TqVolumeObjects23.zrx\nLOAD TqNetworkObjects23.zrx\nNEW\nSURFACE " +
               plane() + " 1\nALIGNMENTPI Горная " + hairpin() + "\nPROFILEPVI Горная Проект " +
               design + "\n" + more;
    }
};

// ---- A reverse pair without a straight between

// Two circular curves turning 40 degrees left (R250) and then right (R220),
// the leg between their corners their two tangent lengths and a hair: a
// hair the listings show (2 mm) is a straight of its own, one they would
// show as 0.000 is none, and the second curve starts where the first ends.
TEST_F(HostRoadHairpin, CurvesThatMeetListNoStraightOfLengthZero) {
    const double r1 = 250.0, r2 = 220.0, turn = 40.0 * kPi / 180.0;
    const double t1 = r1 * std::tan(turn / 2.0), t2 = r2 * std::tan(turn / 2.0);
    for (const double hair : {0.0003, 0.00001, 0.002}) {
        SCOPED_TRACE(hair);
        const double leg = t1 + t2 + hair;
        const double x2 = 200.0 + leg * std::cos(turn), y2 = leg * std::sin(turn);
        const std::string pis = file("pair.txt", "0 0\n200 0 " + number(r1) + "\n" + number(x2) +
                                                     " " + number(y2) + " " + number(r2) + "\n" +
                                                     number(x2 + 200.0) + " " + number(y2) + "\n");
        const std::wstring t =
            transcriptOf("LOAD TqProfileObjects23.zrx\nNEW\nALIGNMENTPI Пара " + pis + "\n");
        const std::string shown = dozuv::toUtf8(t);
        EXPECT_EQ(shown.find("length 0.000"), std::string::npos) << shown;
        const bool straight = hair >= 0.0005;
        const std::string first = "curve from station " + number(200.0 - t1, "%.3f") + ", length " +
                                  number(r1 * turn, "%.3f");
        // The second curve starts past the first, and past the hair where
        // it is a straight of its own.
        const std::string second = "from station " + number(200.0 - t1 + r1 * turn, "%.3f");
        if (straight)
            EXPECT_NE(shown.find("straight " + second + ", length " + number(hair, "%.3f")),
                      std::string::npos)
                << shown;
        else
            EXPECT_NE(shown.find("curve " + second + ", length " + number(r2 * turn, "%.3f")),
                      std::string::npos)
                << shown << "\n"
                << second;
        EXPECT_NE(shown.find(straight ? "5 elements" : "4 elements"), std::string::npos) << shown;
    }
}

// ---- Sample lines that cross on the hairpin

struct ListedCrossing {
    std::string from, to;
    double offset;
    std::string side;
    std::string tail;  // what follows the side
};

std::vector<ListedCrossing> listedCrossings(const std::string& shown) {
    std::vector<ListedCrossing> found;
    const std::regex line(
        R"re(\n    ([0-9]+\+[0-9.]+) and ([0-9]+\+[0-9.]+) cross ([0-9.]+) to the (left|right) of the alignment([^\n]*))re");
    for (auto it = std::sregex_iterator(shown.begin(), shown.end(), line);
         it != std::sregex_iterator(); ++it)
        found.push_back({(*it)[1], (*it)[2], std::stod((*it)[3]), (*it)[4], (*it)[5]});
    return found;
}

TEST_F(HostRoadHairpin, SampleLinesThatCrossOnTheHairpinAreNamedWithTheRadiusTheyPass) {
    for (const double width : {40.0, 25.0}) {
        SCOPED_TRACE(width);
        const std::string w = number(width, "%.0f");
        const std::string along = "SECTIONSALONG Горная 20 " + w + " " + w;
        const std::string volumes =
            "MATERIALVOLUMES Горная " +
            file("materials.txt", "Выемка Проект Земля\nНасыпь Земля Проект\n");
        const std::wstring t = transcriptOf(
            road(along + "\nDESIGNSECTIONS Горная Проект Проект 3.5 2 1.5\n" + volumes + "\n"));
        const std::string lines = dozuv::toUtf8(outputOf(t, dozuv::fromUtf8(along)));

        // The lines' stations as listed, and where neighbours cross by hand.
        std::vector<double> stations;
        const std::regex listed(R"re(\(([0-9.]+) m along\))re");
        for (auto it = std::sregex_iterator(lines.begin(), lines.end(), listed);
             it != std::sregex_iterator(); ++it)
            stations.push_back(std::stod((*it)[1]));
        ASSERT_GT(stations.size(), 20u) << lines;
        std::vector<std::pair<std::string, double>> expected;
        for (std::size_t i = 0; i + 1 < stations.size(); ++i) {
            const Plan p = hairpinAt(stations[i]), q = hairpinAt(stations[i + 1]);
            const auto along =
                segmentsCross(p.x + width * p.leftX, p.y + width * p.leftY, p.x - width * p.leftX,
                              p.y - width * p.leftY, q.x + width * q.leftX, q.y + width * q.leftY,
                              q.x - width * q.leftX, q.y - width * q.leftY);
            if (along)
                expected.emplace_back(stationText(stations[i]) + " " + stationText(stations[i + 1]),
                                      width - *along);
        }
        // Lines on the curve meet at its centre, 30 m to the left: they
        // cross only where they reach past it.
        EXPECT_EQ(expected.empty(), width < kRadius);

        for (const std::wstring& command : {dozuv::fromUtf8(along), dozuv::fromUtf8(volumes)}) {
            const std::string shown = dozuv::toUtf8(outputOf(t, command));
            SCOPED_TRACE(dozuv::toUtf8(command));
            const std::vector<ListedCrossing> crossings = listedCrossings(shown);
            ASSERT_EQ(crossings.size(), expected.size()) << shown;
            EXPECT_EQ(shown.find("Warning") != std::string::npos, !expected.empty()) << shown;
            for (std::size_t i = 0; i < crossings.size(); ++i) {
                const ListedCrossing& c = crossings[i];
                EXPECT_EQ(c.from + " " + c.to, expected[i].first);
                // From the station point: the left end is the width away.
                EXPECT_NEAR(c.offset, expected[i].second, 0.002) << c.from;
                EXPECT_EQ(c.side, "left");
                EXPECT_EQ(c.tail, ": the left width " + number(width, "%.3f") +
                                      " exceeds the radius 30.000 by " +
                                      number(width - kRadius, "%.3f"));
            }
        }
    }
}

// The hairpin above (150 degrees to the left at (400, 0) on R30), its curve
// given clothoids of 25 and 35: the pairs named are those whose lines
// cross, each line through the point and direction POINTAT gives at its
// station, and the radius each names is the smallest between its two
// stations, a clothoid's curvature growing with its length from 0 at the
// straight to 1/R at the curve.
TEST_F(HostRoadHairpin, OnClothoidsTheSmallestRadiusBetweenTheLinesIsNamed) {
    const std::string along = "SECTIONSALONG Горная 5 40 40";
    const std::wstring t =
        transcriptOf("LOAD TqSectionObjects23.zrx\nNEW\nSURFACE " + plane() +
                     " 1\nALIGNMENTPI Горная " + hairpin(" 25 35") + "\n" + along + "\n");
    const std::string plan = dozuv::toUtf8(t);
    // Where the clothoids and the curve start, as ALIGNMENTPI lists them.
    std::vector<double> starts;
    const std::regex element(
        R"re(\n  (clothoid|curve) from station ([0-9.]+), length ([0-9.]+))re");
    for (auto it = std::sregex_iterator(plan.begin(), plan.end(), element);
         it != std::sregex_iterator(); ++it)
        starts.push_back(std::stod((*it)[2]));
    ASSERT_EQ(starts.size(), 3u) << plan;
    const double in = starts[0], curve = starts[1], out = starts[2], end = out + 35.0;
    EXPECT_NEAR(curve - in, 25.0, 0.001);
    auto curvature = [&](double s) {
        if (s <= in || s >= end) return 0.0;
        if (s < curve) return (s - in) / (25.0 * kRadius);
        if (s <= out) return 1.0 / kRadius;
        return (end - s) / (35.0 * kRadius);
    };

    const std::string lines = dozuv::toUtf8(outputOf(t, dozuv::fromUtf8(along)));
    std::vector<double> stations;
    const std::regex listed(R"re(\(([0-9.]+) m along\))re");
    for (auto it = std::sregex_iterator(lines.begin(), lines.end(), listed);
         it != std::sregex_iterator(); ++it)
        stations.push_back(std::stod((*it)[1]));
    ASSERT_GT(stations.size(), 20u) << lines;
    std::string points =
        "LOAD TqSectionObjects23.zrx\nNEW\nALIGNMENTPI Горная " + hairpin(" 25 35") + "\n";
    for (double s : stations) points += "POINTAT Горная " + number(s, "%.3f") + "\n";
    const std::string at = dozuv::toUtf8(transcriptOf(points));
    std::vector<Plan> placed;
    const std::regex pointAt(R"re(\n  (-?[0-9.]+),(-?[0-9.]+) direction ([0-9.]+) degrees)re");
    for (auto it = std::sregex_iterator(at.begin(), at.end(), pointAt);
         it != std::sregex_iterator(); ++it) {
        const double a = std::stod((*it)[3]) * kPi / 180.0;
        placed.push_back({std::stod((*it)[1]), std::stod((*it)[2]), -std::sin(a), std::cos(a)});
    }
    ASSERT_EQ(placed.size(), stations.size()) << at;

    // Each pair that crosses, by hand, with the smallest radius between.
    std::vector<std::pair<std::string, double>> expected;
    for (std::size_t i = 0; i + 1 < stations.size(); ++i) {
        const Plan &p = placed[i], &q = placed[i + 1];
        if (!segmentsCross(p.x + 40 * p.leftX, p.y + 40 * p.leftY, p.x - 40 * p.leftX,
                           p.y - 40 * p.leftY, q.x + 40 * q.leftX, q.y + 40 * q.leftY,
                           q.x - 40 * q.leftX, q.y - 40 * q.leftY))
            continue;
        // The greatest curvature between them: at an end of the stretch, or
        // anywhere on the curve.
        double k = std::max(curvature(stations[i]), curvature(stations[i + 1]));
        if (stations[i] <= out && stations[i + 1] >= curve) k = 1.0 / kRadius;
        expected.emplace_back(stationText(stations[i]) + " " + stationText(stations[i + 1]),
                              1.0 / k);
    }
    const std::vector<ListedCrossing> named = listedCrossings(lines);
    ASSERT_EQ(named.size(), expected.size()) << lines;
    bool onClothoid = false;
    for (std::size_t i = 0; i < named.size(); ++i) {
        EXPECT_EQ(named[i].from + " " + named[i].to, expected[i].first);
        double radius = 0.0;
        ASSERT_EQ(std::sscanf(named[i].tail.c_str(),
                              ": the left width 40.000 exceeds the radius %lf", &radius),
                  1)
            << named[i].tail;
        // The stations listed to the millimetre move a clothoid's radius by
        // about as much.
        EXPECT_NEAR(radius, expected[i].second, 0.002) << expected[i].first;
        onClothoid = onClothoid || expected[i].second > kRadius + 0.1;
    }
    EXPECT_TRUE(onClothoid) << "a pair on a clothoid alone";
}

// ---- Direction arrows on the sheets' plans

// The arrows a picture draws: three strokes in a row, from a left corner to
// a tip, from a right corner to the tip and across the base; each one's
// length from its base to its tip, in drawing units.
std::vector<double> drawnArrows(const std::string& svg) {
    dozuvtest::SvgWorld world;
    if (!dozuvtest::svgWorld(svg, world)) return {};
    std::vector<std::vector<std::pair<double, double>>> strokes;
    const std::regex element(R"re(<(path|text|clipPath)[^>]*?(?: d="([^"]*)")?)re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element);
         it != std::sregex_iterator(); ++it)
        strokes.push_back((*it)[1] == "path" ? dozuvtest::svgPathPoints((*it)[2], world)
                                             : std::vector<std::pair<double, double>>{});
    auto same = [](const std::pair<double, double>& a, const std::pair<double, double>& b) {
        return std::hypot(a.first - b.first, a.second - b.second) < 1e-6;
    };
    std::vector<double> arrows;
    for (std::size_t i = 0; i + 2 < strokes.size(); ++i) {
        const auto &a = strokes[i], &b = strokes[i + 1], &c = strokes[i + 2];
        if (a.size() != 2 || b.size() != 2 || c.size() != 2) continue;
        if (!same(a[1], b[1]) || !same(c[0], a[0]) || !same(c[1], b[0]) || same(a[0], b[0]))
            continue;
        const double mx = (a[0].first + b[0].first) / 2, my = (a[0].second + b[0].second) / 2;
        arrows.push_back(std::hypot(a[1].first - mx, a[1].second - my));
        i += 2;
    }
    return arrows;
}

TEST_F(HostRoadHairpin, SheetPlansDrawArrowsNoLargerThanTheirTextsAndTheAlignmentKeepsItsOwn) {
    const std::string wells = file(
        "wells.txt", "60 12 101.5 99.5 ДК-1\n160 12 102.5 99.0 ДК-2\n260 12 103.5 98.5 ДК-3\n");
    const std::string assembly = file("assembly.txt",
                                      "LEFT LANE 3.5 2 0.5\nLEFT DAYLIGHT 1.5 2\n"
                                      "RIGHT LANE 3.5 2 0.5\nRIGHT DAYLIGHT 1.5 2\n");
    const std::string intervals = file("intervals.txt", "START END Дорога 10\n");
    const std::wstring t =
        transcriptOf(road("SVG whole.svg\nSECTIONSALONG Горная 20 15 15\nASSEMBLY Дорога " +
                          assembly + " 700,0\nROADCORRIDOR Горная Проект " + intervals +
                          "\nCORRIDORPLAN Горная plan.svg plan.png\n"
                          "CORRIDORSURFACE Горная Верх 0.5 surface.svg surface.png\n"
                          "NETWORKPOINTS STORM Л1 " +
                          wells + " network.svg network.png\n"));
    // The alignment's own drawing: an arrow on the first straight 8.5 % of
    // its length long.
    const std::vector<double> own = drawnArrows(fileBytes(out / "whole.svg"));
    bool partsArrow = false;
    for (double a : own) partsArrow = partsArrow || std::abs(a - 0.085 * kCurveStart) < 0.01;
    EXPECT_TRUE(partsArrow) << testing::PrintToString(own);

    for (const char* picture : {"plan.svg", "surface.svg", "network.svg"}) {
        SCOPED_TRACE(picture);
        const std::string svg = fileBytes(out / picture);
        ASSERT_FALSE(svg.empty());
        double smallest = 0.0;
        for (const dozuvtest::SvgText& text : dozuvtest::svgTexts(svg))
            if (!text.text.empty() && (smallest == 0.0 || text.size < smallest))
                smallest = text.size;
        ASSERT_GT(smallest, 0.0);
        const std::vector<double> arrows = drawnArrows(svg);
        for (double a : arrows) EXPECT_LE(a, smallest * 1.001) << "text height " << smallest;
    }
}

}  // namespace
