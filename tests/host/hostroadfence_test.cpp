// FENCE: a fence of the user's own vertices and gates from a file, drawn in
// plan and from the south-east above; bad lines and refused gates stop it
// with the file and line, the drawing left as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"
#include "zrx/ap.h"
#include "zrx/db.h"

namespace {

struct HostRoadFence : dozuvtest::HostSessionTest {};

constexpr const char* kFenceScriptStart =
    "LOAD TqStyles23.zrx\nLOAD TqSitePlanObjects23.zrx\nNEW\n";
constexpr const char* kPictures = " plan.svg plan.png view.svg view.png\n";

TEST_F(HostRoadFence, AFenceWithItsGatesIsListedAndDrawnInPlanAndIn3d) {
    // A 20 by 10 yard, closed, 1.5 high: a gate of 3 in the south side
    // and one of 1 in the east side.
    const std::string fence = file("fence.txt",
                                   "\xEF\xBB\xBF# the yard\n0 0 10\n20,0,10\n20 10 11\n0 10 11\n"
                                   "HEIGHT 1.5\nclosed\nGATE 10 -2 3.0\ngate 20 5 1.0\n");
    std::wstring t;
    int entities = -1;
    ASSERT_EQ(
        runCounting(std::string(kFenceScriptStart) + "FENCE " + fence + kPictures, t, entities), 0)
        << dozuv::toUtf8(t);
    for (const wchar_t* line : {L"  fence of 4 vertices (closed), length 60.000, height 1.500\n",
                                L"  gate 1: width 3.000 at 10.000,0.000, 10.000 along the fence\n",
                                L"  gate 2: width 1.000 at 20.000,5.000, 25.000 along the fence\n",
                                L"  2 gate(s) in the fence\n"})
        EXPECT_NE(t.find(line), std::wstring::npos) << dozuv::toUtf8(t);
    EXPECT_EQ(entities, 1);
    // Plan: the yard's line in pieces with posts and bars; 3D: panels.
    const std::string plan = fileBytes(out / "plan.svg");
    const std::string view = fileBytes(out / "view.svg");
    EXPECT_GT(countOf(plan, "<path") + countOf(plan, "<polyline"), 10);
    EXPECT_GT(countOf(view, "<path") + countOf(view, "<polygon") + countOf(view, "<polyline"), 3);
    EXPECT_NE(plan, view);
    EXPECT_GT(std::filesystem::file_size(out / "plan.png"), 1000u);
    EXPECT_GT(std::filesystem::file_size(out / "view.png"), 1000u);
    EXPECT_NE(t.find(L"  in the 3D view: 6 panel(s)\n"), std::wstring::npos) << dozuv::toUtf8(t);
}

TEST_F(HostRoadFence, AThousandGatesAlongALongFenceAreAllTakenAndListed) {
    // A staircase of 100 legs of 40, turning right angles; each leg holds
    // ten gates of 1.0 at 3.5, 7.3, ... 37.7 along it, clear of their
    // neighbours and of the corners, so every gate is taken.
    std::ostringstream text;
    for (int v = 0; v <= 100; ++v) text << 40 * ((v + 1) / 2) << " " << 40 * (v / 2) << "\n";
    for (int leg = 0; leg < 100; ++leg)
        for (int g = 0; g < 10; ++g) {
            const double along = 3.5 + 3.8 * g;
            const double x = 40.0 * ((leg + 1) / 2) + (leg % 2 ? 0.0 : along);
            const double y = 40.0 * (leg / 2) + (leg % 2 ? along : 0.0);
            text << "GATE " << x << " " << y << " 1.0\n";
        }
    const std::string fence = file("long.txt", text.str());
    std::wstring t;
    int entities = -1;
    ASSERT_EQ(
        runCounting(std::string(kFenceScriptStart) + "FENCE " + fence + kPictures, t, entities), 0)
        << dozuv::toUtf8(t).substr(0, 2000);
    EXPECT_NE(t.find(L"  fence of 101 vertices, length 4000.000, height 2.000\n"),
              std::wstring::npos);
    EXPECT_NE(t.find(L"  gate 1000: width 1.000 at 2000.000,1997.700, 3997.700 along the fence\n"),
              std::wstring::npos);
    EXPECT_NE(t.find(L"  1000 gate(s) in the fence\n"), std::wstring::npos);
    EXPECT_EQ(entities, 1);
}

TEST_F(HostRoadFence, ABadLineOrARefusedGateAddsNothing) {
    struct Case {
        const char* text;
        const wchar_t* error;
    } cases[] = {
        {"0 0\n10 0 1 2 3\n",
         L"bad.txt:2: expected x y [z [bulge]], GATE x y width, HEIGHT h or CLOSED"},
        {"0 0\n10 zero\n", L"bad.txt:2: y is not a number"},
        {"0 0\n10 0\nGATE 5 0\n", L"bad.txt:3: expected GATE x y width"},
        {"0 0\n10 0\nGATE 5 0 -1.0\n", L"bad.txt:3: the gate's width must be above 0"},
        {"0 0\n10 0\nHEIGHT 0\n", L"bad.txt:3: the height must be above 0"},
        {"0 0\n10 0\nCLOSED now\n", L"bad.txt:3: CLOSED stands alone on its line"},
        {"0 0\n0.0004 0\n", L"bad.txt:2: the vertex stands where the one before it does (line 1)"},
        {"0 0\n", L"bad.txt: a fence needs at least two vertices, the file has 1"},
        {"0 0\n10 0\nGATE 0.8 0 1.0\n", L"bad.txt:3: the fence refused the gate"},
        {"0 0\n10 0\nGATE 4 0 1.0\nGATE 5.5 0 1.0\n", L"bad.txt:4: the fence refused the gate"},
        {"0 0\n4 0\nGATE 2 0 2.9\n", L"bad.txt:3: the fence refused the gate"},
    };
    for (const Case& c : cases) {
        const std::string bad = file("bad.txt", c.text);
        std::wstring t;
        int entities = -1;
        EXPECT_EQ(
            runCounting(std::string(kFenceScriptStart) + "CIRCLE 0,0 1\nFENCE " + bad + kPictures,
                        t, entities),
            1);
        const std::size_t at = t.find(L"Error: FENCE: " + dozuv::fromUtf8(out.string()) + L"/");
        EXPECT_NE(at, std::wstring::npos) << dozuv::toUtf8(t);
        EXPECT_NE(t.find(c.error, at), std::wstring::npos) << c.text << "\n" << dozuv::toUtf8(t);
        EXPECT_EQ(entities, 1) << c.text;
    }
}

}  // namespace
