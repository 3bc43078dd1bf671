// The messages that refuse a corner of ALIGNMENTPI or a curve of PROFILEPVI
// name the cause: clothoids that turn more than their corner (with both
// angles), the field that is negative, a PVI where the grade does not change.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"

namespace {

// The hairpin's corner: 150 degrees to the left at (400, 0).
constexpr double kCornerTurn = 150.0 * std::numbers::pi / 180.0;

std::string messageNumber(double v, const char* format = "%.6f") {
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

struct HostRoadMessages : dozuvtest::HostSessionTest {};

struct RefusedFile {
    const char* what;
    const char* command;  // "PI" or "PVI"
    std::string text;
    std::string expected;
};

std::vector<RefusedFile> refusedFiles() {
    const double clothoidsTurn = (90.0 + 90.0) / (2.0 * 30.0) * 180.0 / std::numbers::pi;
    // A corner of 150 degrees to the left at (400, 0).
    const std::string end = messageNumber(400.0 + 300.0 * std::cos(kCornerTurn)) + " " +
                            messageNumber(300.0 * std::sin(kCornerTurn)) + "\n";
    return {
        {"clothoids turning more than their corner", "PI", "0 0\n400 0 30 90 90\n" + end,
         ":2: the clothoids 90.000 and 90.000 at radius 30.000 turn " +
             messageNumber(clothoidsTurn, "%.3f") + " degrees, more than the corner's 150.000"},
        {"a negative radius", "PI", "0 0\n400 0 -30\n" + end,
         ":2: the radius \"-30\" cannot be negative"},
        {"a negative clothoid in", "PI", "0 0\n400 0 30 -25 35\n" + end,
         ":2: the clothoid in \"-25\" cannot be negative"},
        {"a negative clothoid out", "PI", "0 0\n400 0 30 25 -35\n" + end,
         ":2: the clothoid out \"-35\" cannot be negative"},
        {"a circular curve where the grade does not change", "PVI", "0 100\n50 101 R500\n100 102\n",
         ":2: the grade does not change at this PVI (2.000 % before and 2.000 % after)"},
        {"a parabolic curve where the grade does not change", "PVI", "0 100\n50 99 40\n150 97\n",
         ":2: the grade does not change at this PVI (-2.000 % before and -2.000 % after)"},
    };
}

TEST_F(HostRoadMessages, RefusedCornersAndPVIsSayWhy) {
    for (const RefusedFile& c : refusedFiles()) {
        SCOPED_TRACE(c.what);
        const std::string pis =
            file("pi.txt", std::string(c.command) == "PI" ? c.text : "0 0\n200 0\n");
        std::string script = "NEW\nALIGNMENTPI Горная " + pis + "\n";
        if (std::string(c.command) == "PVI")
            script += "PROFILEPVI Горная Проект " + file("pvi.txt", c.text) + "\n";
        std::wstring t;
        EXPECT_EQ(run("LOAD TqProfileObjects23.zrx\n" + script, &t), 1) << dozuv::toUtf8(t);
        EXPECT_NE(t.find(dozuv::fromUtf8(c.expected)), std::wstring::npos)
            << dozuv::toUtf8(t) << "\nexpected: " << c.expected;
        EXPECT_EQ(t.find(L"does not fit"), std::wstring::npos) << dozuv::toUtf8(t);
    }
    // The hairpin's corner rounded by R30 with clothoids of 25 and 35, as
    // the hairpin tests draw it: the clothoids turn 57 degrees of the 150,
    // and the corner is rounded.
    const std::string end = messageNumber(400.0 + 300.0 * std::cos(kCornerTurn)) + " " +
                            messageNumber(300.0 * std::sin(kCornerTurn)) + "\n";
    const std::wstring t = transcriptOf("LOAD TqProfileObjects23.zrx\nNEW\nALIGNMENTPI Горная " +
                                        file("pi.txt", "0 0\n400 0 30 25 35\n" + end) + "\n");
    EXPECT_NE(t.find(L"clothoid from station"), std::wstring::npos) << dozuv::toUtf8(t);
}

}  // namespace
