// STREETS and the sharp corners of the user's streets: a sharp corner is
// judged as a rounded one is, so that an offset line that would run back
// along its leg to meet the next one refuses the street, naming the vertex
// whose line runs back and what the line has of its leg; a sharp corner
// whose lines meet within the leg is made. The same near the origin and at
// site coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "host/demokit/dozuvdemoview.h"
#include "host/hostsession.h"
#include "support/hostsessiontesting.h"

namespace {

struct HostRoadStreetCorners : dozuvtest::HostSessionTest {};

// A street's vertices: from the start, its legs and the turns between them
// (degrees, to the left positive), each corner's radius as typed after
// its vertex (empty: sharp).
std::string streetText(double x0, double y0, double width, const std::vector<double>& legs,
                       const std::vector<double>& turns, const std::vector<std::string>& radii) {
    const double kPi = 3.14159265358979323846;
    std::ostringstream text;
    text.precision(12);
    text << "STREET\nWIDTHS " << width << "\n" << x0 << " " << y0 << "\n";
    double x = x0, y = y0, heading = 0.0;
    for (std::size_t i = 0; i < legs.size(); ++i) {
        if (i > 0) heading += turns[i - 1] * kPi / 180.0;
        x += legs[i] * std::cos(heading);
        y += legs[i] * std::sin(heading);
        text << x << " " << y << (i + 1 < legs.size() ? radii[i] : "") << "\n";
    }
    return text.str();
}

TEST_F(HostRoadStreetCorners, ASharpCornerWhoseLineRunsBackRefusesTheStreetAtThatVertex) {
    const struct {
        const char* what;
        double width;
        std::vector<double> legs, turns;
        std::vector<std::string> radii;
        const wchar_t* error;  // null: made
    } cases[] = {
        // Legs of 10 and 100 turning 150 degrees: the inner lines meet
        // 3.5 tan 75 = 13.1 m along each leg, 3.1 m behind the start.
        {"a sharp turn on a short first leg",
         3.5,
         {10, 100},
         {150},
         {""},
         L"bad.txt:4: the corner at this vertex is too tight: its inner lines meet 13.1 m along "
         L"each leg, this leg has 10 m\n"},
        // The inner line of the sharp turn at the second vertex would run
        // 17.9 tan 75 = 66.8 m into a leg of 10: that vertex is named, not
        // the slight rounded one after it.
        {"a sharp turn before a slight rounded one",
         17.9,
         {100, 10, 100, 100},
         {150, 2, -20},
         {"", " 72.2", " 10"},
         L"bad.txt:4: the corner at this vertex is too tight: its inner lines meet 66.8 m along "
         L"each leg, this leg has 10 m\n"},
        // The inner lines meet 3.5 tan 80 = 19.8 m along legs of 60.
        {"a sharp turn within its legs", 3.5, {60, 60}, {160}, {""}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const double x0 : {0.0, 4e5}) {
            SCOPED_TRACE(x0);
            const std::string streets =
                file("bad.txt",
                     streetText(x0, x0 == 0.0 ? 0.0 : 6e6, c.width, c.legs, c.turns, c.radii));
            std::wstring t;
            int entities = -1;
            const int code = runCounting(
                "LOAD TqStyles23.zrx\nLOAD TqSitePlanObjects23.zrx\nNEW\nCIRCLE 0,0 1\nSTREETS " +
                    streets + " plan.svg plan.png\n",
                t, entities);
            if (c.error) {
                EXPECT_EQ(code, 1);
                EXPECT_NE(t.find(std::wstring(L"Error: STREETS: ")), std::wstring::npos)
                    << dozuv::toUtf8(t);
                EXPECT_NE(t.find(c.error), std::wstring::npos) << dozuv::toUtf8(t);
                EXPECT_EQ(entities, 1);
                continue;
            }
            ASSERT_EQ(code, 0) << dozuv::toUtf8(t);
            // A mitred band: twice the width along the axis.
            double axis = 0.0;
            for (double leg : c.legs) axis += leg;
            const std::string listed = dozuv::toUtf8(t);
            std::smatch m;
            ASSERT_TRUE(std::regex_search(listed, m, std::regex(R"(offset 1 area ([\d.]+))")))
                << listed;
            EXPECT_NEAR(std::stod(m[1]), 2 * c.width * axis, 0.02);
            EXPECT_EQ(entities, 2);
        }
    }
}

}  // namespace
