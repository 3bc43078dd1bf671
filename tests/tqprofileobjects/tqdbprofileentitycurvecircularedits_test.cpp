#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "profiletesting.h"
#include "tqprofileobjects/tqdbprofileentitycurvecircular.h"

namespace {

using CeP2 = ZcGePoint2d;
using CeCircular = TqDbProfileEntityCurveCircular;
using CeBlock = CeCircular::BlockType;

using ProfileCircularEdits = proftest::ProfileTest;

// A crest from (1000, 50) to (1100, 50) rising 2 % at its start, and a sag
// from (1000, 50) to (1100, 52) falling 1 % at its start.
CeCircular ceCrest() {
    CeCircular c;
    EXPECT_TRUE(c.set(CeP2(1000, 50), CeP2(1100, 50), 0.02, true));
    return c;
}
CeCircular ceSag() {
    CeCircular c;
    EXPECT_TRUE(c.set(CeP2(1000, 50), CeP2(1100, 52), -0.01, true));
    return c;
}

void ceLock(CeCircular& c, unsigned mask) {
    for (int i = 0; i < CeCircular::kBlockCount; ++i)
        if (mask & (1u << i)) c.setBlockByType(CeBlock(i), true);
}

// The quantities a lock holds, in lock order, for comparing before and after.
struct CeKept {
    double length, radius;
    CeP2 start, end;
    double startGrade, endGrade;
};
CeKept ceKept(const CeCircular& c) {
    return {c.lengthProj(),          c.radius(),     c.startStationElevation(),
            c.endStationElevation(), c.startGrade(), c.endGrade()};
}

bool ceSame(const CeCircular& a, const CeCircular& b) {
    return a.startStationElevation() == b.startStationElevation() &&
           a.endStationElevation() == b.endStationElevation() &&
           a.centerStationElevation() == b.centerStationElevation() &&
           a.isClockWise() == b.isClockWise();
}

struct CeSetter {
    const char* name;
    std::function<bool(CeCircular&, double)> set;
    // The quantity the setter sets, read back.
    std::function<double(const CeCircular&)> get;
    double values[2];
    // The lock that holds the quantity itself.
    CeBlock own;
};

const std::vector<CeSetter>& ceSetters() {
    static const std::vector<CeSetter> setters = {
        {"length",
         [](CeCircular& c, double v) { return c.setLengthProjectionByBlockType(v); },
         [](const CeCircular& c) { return c.lengthProj(); },
         {120, 80},
         CeCircular::kBlockLengthProj},
        {"radius",
         [](CeCircular& c, double v) { return c.setRadiusByBlockType(v); },
         [](const CeCircular& c) { return c.radius(); },
         {3000, 2000},
         CeCircular::kBlockRadius},
        {"start station",
         [](CeCircular& c, double v) { return c.setStartStationByBlockType(v); },
         [](const CeCircular& c) { return c.startStation(); },
         {1010, 990},
         CeCircular::kBlockStartPoint},
        {"start elevation",
         [](CeCircular& c, double v) { return c.setStartElevationByBlockType(v); },
         [](const CeCircular& c) { return c.startElevation(); },
         {50.4, 49.7},
         CeCircular::kBlockStartPoint},
        {"end station",
         [](CeCircular& c, double v) { return c.setEndStationByBlockType(v); },
         [](const CeCircular& c) { return c.endStation(); },
         {1090, 1115},
         CeCircular::kBlockEndPoint},
        {"end elevation",
         [](CeCircular& c, double v) { return c.setEndElevationByBlockType(v); },
         [](const CeCircular& c) { return c.endElevation(); },
         {50.3, 49.6},
         CeCircular::kBlockEndPoint},
        {"start grade",
         [](CeCircular& c, double v) { return c.setStartGradeByBlockType(v); },
         [](const CeCircular& c) { return c.startGrade(); },
         {0.03, 0.005},
         CeCircular::kBlockStartGrade},
        {"end grade",
         [](CeCircular& c, double v) { return c.setEndGradeByBlockType(v); },
         [](const CeCircular& c) { return c.endGrade(); },
         {-0.03, 0.015},
         CeCircular::kBlockEndGrade},
    };
    return setters;
}

TEST_F(ProfileCircularEdits, LocksImplyOthers) {
    CeCircular c = ceCrest();
    c.setBlockByType(CeCircular::kBlockEndPoint, true);
    EXPECT_FALSE(c.blockByType(CeCircular::kBlockLengthProj));
    c.setBlockByType(CeCircular::kBlockStartPoint, true);
    EXPECT_TRUE(c.blockByType(CeCircular::kBlockLengthProj));
    EXPECT_FALSE(c.blockByType(CeCircular::kBlockStartGrade));
    c.setBlockByType(CeCircular::kBlockRadius, true);
    EXPECT_TRUE(c.blockByType(CeCircular::kBlockStartGrade));
    EXPECT_TRUE(c.blockByType(CeCircular::kBlockEndGrade));
    EXPECT_FALSE(c.blockByType(CeBlock(6)));

    // A type outside the six stores nothing but still applies the others.
    CeCircular d = ceCrest();
    ceLock(d, 0b1110);
    d.setBlockByType(CeCircular::kBlockStartGrade, false);
    d.setBlockByType(CeCircular::kBlockLengthProj, false);
    d.setBlockByType(CeBlock(6), true);
    EXPECT_TRUE(d.blockByType(CeCircular::kBlockLengthProj));
    EXPECT_TRUE(d.blockByType(CeCircular::kBlockStartGrade));
    EXPECT_FALSE(d.blockByType(CeBlock(6)));
}

TEST_F(ProfileCircularEdits, WhatMayBeEditedUnderTheLocks) {
    CeCircular free = ceCrest();
    for (int q : {free.enableLengthProj(), free.enableRadius(), free.enableStartStation(),
                  free.enableStartElevation(), free.enableEndStation(), free.enableEndElevation(),
                  free.enableStartGrade(), free.enableEndGrade()})
        EXPECT_EQ(q, 1);
    CeCircular ends = ceCrest();
    ceLock(ends, 0b1100);
    EXPECT_EQ(ends.enableLengthProj(), 0);
    EXPECT_EQ(ends.enableRadius(), 1);
    EXPECT_EQ(ends.enableStartStation(), 0);
    EXPECT_EQ(ends.enableStartGrade(), 1);
    // Both grades held and the radius free: the start elevation cannot move.
    CeCircular grades = ceCrest();
    ceLock(grades, 0b110000);
    EXPECT_EQ(grades.enableStartElevation(), 0);
    EXPECT_EQ(grades.enableEndElevation(), 0);
    EXPECT_EQ(grades.enableStartStation(), 1);
    const CeCircular before = grades;
    EXPECT_FALSE(grades.setStartElevationByBlockType(50.5));
    EXPECT_TRUE(ceSame(grades, before));
    // With the radius held too the end slides on the circle.
    ceLock(grades, 0b10);
    EXPECT_EQ(grades.enableStartElevation(), 1);
}

// Every setter under every set of locks, on a crest and a sag: when it
// answers true the quantity has the new value and every locked quantity
// is kept; when it answers false nothing has changed.
TEST_F(ProfileCircularEdits, SettersKeepWhatTheLocksHold) {
    int applied = 0;
    int refused = 0;
    for (bool crest : {true, false}) {
        for (const CeSetter& setter : ceSetters()) {
            for (unsigned mask = 0; mask < 64; ++mask) {
                for (double value : setter.values) {
                    CeCircular c = crest ? ceCrest() : ceSag();
                    ceLock(c, mask);
                    const CeCircular before = c;
                    const CeKept kept = ceKept(c);
                    SCOPED_TRACE(std::string(crest ? "crest " : "sag ") + setter.name + " locks " +
                                 std::to_string(mask) + " value " + std::to_string(value));
                    const bool locked = c.blockByType(setter.own);
                    const bool done = setter.set(c, value);
                    if (locked) EXPECT_FALSE(done);
                    if (!done) {
                        ++refused;
                        EXPECT_TRUE(ceSame(c, before));
                        continue;
                    }
                    ++applied;
                    EXPECT_NEAR(setter.get(c), value, 1e-9);
                    const CeKept now = ceKept(c);
                    if (c.blockByType(CeCircular::kBlockLengthProj))
                        EXPECT_NEAR(now.length, kept.length, 1e-9);
                    if (c.blockByType(CeCircular::kBlockRadius))
                        EXPECT_NEAR(now.radius, kept.radius, 1e-9);
                    if (c.blockByType(CeCircular::kBlockStartPoint))
                        EXPECT_TRUE(now.start.isEqualTo(kept.start, ZcGeTol(1e-9, 1e-9)));
                    if (c.blockByType(CeCircular::kBlockEndPoint))
                        EXPECT_TRUE(now.end.isEqualTo(kept.end, ZcGeTol(1e-9, 1e-9)));
                    if (c.blockByType(CeCircular::kBlockStartGrade))
                        EXPECT_NEAR(now.startGrade, kept.startGrade, 1e-9);
                    if (c.blockByType(CeCircular::kBlockEndGrade))
                        EXPECT_NEAR(now.endGrade, kept.endGrade, 1e-9);
                    EXPECT_TRUE(c.isCurveEnable());
                }
            }
        }
    }
    // Both outcomes occur often enough for the table to mean something.
    EXPECT_GT(applied, 600);
    EXPECT_GT(refused, 300);
}

TEST_F(ProfileCircularEdits, LockedQuantitiesAndFailedEditsAreRefused) {
    CeCircular c = ceCrest();
    ceLock(c, 0b1);
    EXPECT_FALSE(c.setLengthProjectionByBlockType(120));
    CeCircular r = ceCrest();
    // A radius or a length of 0 leaves no arc.
    EXPECT_FALSE(r.setRadiusByBlockType(0));
    EXPECT_FALSE(r.setLengthProjectionByBlockType(0));
    EXPECT_FALSE(r.setRadiusFixProj(0));
    EXPECT_FALSE(r.setRadiusByGradeFixLength(0, true, false));
    EXPECT_TRUE(ceSame(r, ceCrest()));
    // No projected length to scale.
    CeCircular upright;
    upright.set(CeP2(0, 0), CeP2(-10, 10), CeP2(0, 20), true);
    const CeCircular uprightBefore = upright;
    EXPECT_FALSE(upright.setLengthProjectionByBlockType(5));
    EXPECT_TRUE(ceSame(upright, uprightBefore));
}

TEST_F(ProfileCircularEdits, BothEndsHeldTheStartGradeRefitsThroughThem) {
    CeCircular c = ceCrest();
    ceLock(c, 0b1100);
    ASSERT_TRUE(c.setStartGradeByBlockType(0.04));
    EXPECT_NEAR(c.startGrade(), 0.04, 1e-12);
    EXPECT_NEAR(c.endGrade(), -0.04, 1e-12);
    EXPECT_EQ(c.startStationElevation(), CeP2(1000, 50));
    EXPECT_EQ(c.endStationElevation(), CeP2(1100, 50));
    // A grade that would need more than a half circle keeps the old curve:
    // a steep chord, and the start turned up against it.
    CeCircular steep;
    ASSERT_TRUE(steep.set(CeP2(1000, 50), CeP2(1010, 30), -1.0, true));
    ASSERT_TRUE(steep.isCurveEnable());
    ceLock(steep, 0b1100);
    const CeCircular before = steep;
    EXPECT_FALSE(steep.setStartGradeByBlockType(5.0));
    EXPECT_TRUE(ceSame(steep, before));
}

TEST_F(ProfileCircularEdits, AGradeAtTheOtherEndWithOneEndKept) {
    CeCircular c = ceCrest();
    EXPECT_FALSE(c.setCurveByFixPrjGrade(80, c.endGrade(), true, true));
    // Toward increasing and decreasing stations alike: the kept end and its
    // grade stay, the other end lies the length away with the new grade.
    for (bool flipped : {false, true}) {
        for (bool fixEnd : {false, true}) {
            SCOPED_TRACE(std::to_string(flipped) + std::to_string(fixEnd));
            CeCircular e = ceSag();
            if (flipped) e.flip();
            const CeP2 kept = fixEnd ? e.endStationElevation() : e.startStationElevation();
            const double keptGrade = fixEnd ? e.endGrade() : e.startGrade();
            const double grade = fixEnd ? e.startGrade() + 0.01 : e.endGrade() + 0.01;
            ASSERT_TRUE(e.setCurveByFixPrjGrade(80, grade, fixEnd, true));
            EXPECT_TRUE((fixEnd ? e.endStationElevation() : e.startStationElevation())
                            .isEqualTo(kept, ZcGeTol(1e-9, 1e-9)));
            EXPECT_NEAR(fixEnd ? e.endGrade() : e.startGrade(), keptGrade, 1e-9);
            EXPECT_NEAR(fixEnd ? e.startGrade() : e.endGrade(), grade, 1e-9);
            EXPECT_NEAR(e.lengthProj(), 80, 1e-9);
            EXPECT_EQ(e.endStation() < e.startStation(), flipped);
        }
    }
}

TEST_F(ProfileCircularEdits, PrimitiveEditsOnTheCircle) {
    // A negative radius turns the crest into a sag over the same stations.
    CeCircular c = ceCrest();
    ASSERT_TRUE(c.setRadiusFixProj(-1000));
    EXPECT_FALSE(c.isCrest());
    EXPECT_FALSE(c.isClockWise());
    EXPECT_NEAR(c.startStation(), 1000, 1e-9);
    EXPECT_NEAR(c.endStation(), 1100, 1e-9);
    EXPECT_NEAR(c.radius(), 1000, 1e-9);

    // A length the half circle cannot hold about the middle station puts
    // the larger-station end on the horizontal diameter.
    CeCircular top;
    top.set(CeP2(1000, 50), CeP2(1000, -2450),
            CeP2(1100, 50 - 2500 + std::sqrt(2500.0 * 2500.0 - 10000.0)), true);
    ASSERT_TRUE(top.isCrest());
    ASSERT_TRUE(top.setProjectionLengthByFixRadius(4950, false, false));
    EXPECT_NEAR(top.endStation(), 3500, 1e-9);
    EXPECT_NEAR(top.endElevation(), -2450, 1e-9);
    EXPECT_NEAR(top.startStation(), 3500 - 4950, 1e-9);
    const CeCircular before = top;
    EXPECT_FALSE(top.setProjectionLengthByFixRadius(5100, false, false));
    EXPECT_TRUE(ceSame(top, before));

    // Turning about the start keeps the end's station, or fails.
    CeCircular t = ceCrest();
    ASSERT_TRUE(t.rotateByGrade(0.03, true, true, false, false));
    EXPECT_EQ(t.endStation(), 1100);
    EXPECT_NEAR(t.startGrade(), 0.03, 1e-12);
    // A small circle turned far down no longer reaches the end's station.
    CeCircular far(CeP2(1050, 0), 60, 3 * std::numbers::pi / 4, std::numbers::pi / 4, true);
    const CeCircular farBefore = far;
    EXPECT_FALSE(far.rotateByGrade(-0.9, true, true, false, false));
    EXPECT_TRUE(ceSame(far, farBefore));
}

}  // namespace
