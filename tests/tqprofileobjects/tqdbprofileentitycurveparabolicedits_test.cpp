/*
 * Tests how a parabolic vertical curve answers edits of its radius, length, grades and end points
 * while some of them are locked. The quantities are tied by radius = length / (start grade - end
 * grade) and end elevation = start elevation + length * mean grade, so an edit must settle which
 * of the others give way. Most cases build a curve, set locks, apply an edit and compare the
 * result with worked numbers or, after a refusal, with an untouched copy. The last test runs six
 * edits under all 64 lock masks and holds each setter to the answer of its enable query.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "profiletesting.h"
#include "tqprofileobjects/tqdbprofileentitycurveparabolic.h"

namespace {

using PeP2 = ZcGePoint2d;
using PeParabolic = TqDbProfileEntityCurveParabolic;

constexpr double kPeTol = 1e-9;

// The crest of 2 % and -2 % over 100 from (1000, 50): end (1100, 50),
// radius 2500.
PeParabolic peCrest() {
    // The grades cancel, so the end elevation is 50 + 100 * (0.02 - 0.02) / 2 = 50. This level
    // chord is why many results below have grades of equal size and opposite sign.
    return PeParabolic(PeP2(1000, 50), 0.02, -0.02, 100);
}

// Signed: positive for a crest, negative for a sag. Equal grades divide by zero, so call it only
// on curves whose grades differ. The small divisor magnifies rounding: a grade error of 1e-12
// moves 2500 by about 6e-8, hence the looser 1e-6 wherever a radius is compared.
double peRadius(const PeParabolic& c) {
    return c.lengthProj() / (c.startGrade() - c.endGrade());
}

// The two stations also fix the projected length, and with the grades the radius, so neither needs
// an argument of its own.
void expectPeCurve(const PeParabolic& c, double g1, double g2, const PeP2& start, const PeP2& end) {
    EXPECT_NEAR(c.startGrade(), g1, kPeTol);
    EXPECT_NEAR(c.endGrade(), g2, kPeTol);
    EXPECT_NEAR(c.startStation(), start.x, kPeTol);
    EXPECT_NEAR(c.startElevation(), start.y, kPeTol);
    EXPECT_NEAR(c.endStation(), end.x, kPeTol);
    EXPECT_NEAR(c.endElevation(), end.y, kPeTol);
}

// Every stored value, compared exactly: a refused edit changes nothing.
void expectPeSame(const PeParabolic& a, const PeParabolic& b) {
    // The end point is left out because it follows from the start, the grades and the length
    // compared here.
    EXPECT_EQ(a.startStationElevation(), b.startStationElevation());
    EXPECT_EQ(a.startGrade(), b.startGrade());
    EXPECT_EQ(a.endGrade(), b.endGrade());
    EXPECT_EQ(a.lengthProj(), b.lengthProj());
    // The locks count as state too, so a reference copy must be taken after they are set.
    for (int t = 0; t < PeParabolic::kBlockCount; ++t) {
        const auto type = static_cast<PeParabolic::BlockType>(t);
        EXPECT_EQ(a.blockByType(type), b.blockByType(type)) << t;
    }
}

struct ProfileParabolicEdits : proftest::ProfileTest {};

TEST_F(ProfileParabolicEdits, LocksImplyTheLengthAndTheGrades) {
    PeParabolic c = peCrest();
    c.setBlockByType(PeParabolic::kBlockStartPoint, true);
    EXPECT_FALSE(c.blockByType(PeParabolic::kBlockLengthProj));
    // With both ends held, the length is the distance between their stations, so it becomes locked
    // as well. The grades stay free because they can still change together around the chord's
    // slope.
    c.setBlockByType(PeParabolic::kBlockEndPoint, true);
    EXPECT_TRUE(c.blockByType(PeParabolic::kBlockLengthProj));
    EXPECT_FALSE(c.blockByType(PeParabolic::kBlockStartGrade));
    // Length and radius now give the grade difference, 100 / 2500 = 0.04, and the held ends give
    // the mean, 0. Together they leave 0.02 and -0.02 as the one solution, so both grades lock.
    c.setBlockByType(PeParabolic::kBlockRadius, true);
    EXPECT_TRUE(c.blockByType(PeParabolic::kBlockStartGrade));
    EXPECT_TRUE(c.blockByType(PeParabolic::kBlockEndGrade));
    EXPECT_FALSE(c.enableRadius());
    EXPECT_FALSE(c.enableLengthProj());
    EXPECT_FALSE(c.enableStartGrade());
    EXPECT_FALSE(c.enableEndGrade());
    EXPECT_FALSE(c.enableStartPoint());
    EXPECT_FALSE(c.enableEndPoint());
    // Clearing a lock clears nothing it implied; a type outside the six is
    // neither stored nor answered.
    c.setBlockByType(PeParabolic::kBlockEndPoint, false);
    EXPECT_TRUE(c.blockByType(PeParabolic::kBlockLengthProj));
    EXPECT_TRUE(c.blockByType(PeParabolic::kBlockEndGrade));
    c.setBlockByType(static_cast<PeParabolic::BlockType>(6), true);
    EXPECT_FALSE(c.blockByType(static_cast<PeParabolic::BlockType>(6)));
    EXPECT_FALSE(c.blockByType(static_cast<PeParabolic::BlockType>(-1)));
}

TEST_F(ProfileParabolicEdits, FreeCurveEdits) {
    PeParabolic c = peCrest();
    // The ends and the length stay, so the grade difference becomes 100 / 5000 = 0.02, split
    // evenly around the chord's slope of 0.
    ASSERT_TRUE(c.setRadiusByBlockType(5000));
    expectPeCurve(c, 0.01, -0.01, PeP2(1000, 50), PeP2(1100, 50));

    c = peCrest();
    // Here the radius stays and the end gives way: the difference becomes 200 / 2500 = 0.08 around
    // the same mean grade.
    ASSERT_TRUE(c.setLengthProjectionByBlockType(200));
    expectPeCurve(c, 0.04, -0.04, PeP2(1000, 50), PeP2(1200, 50));
    EXPECT_NEAR(peRadius(c), 2500, 1e-6);

    c = peCrest();
    // Both ends stay, so the mean grade must remain 0 and the other grade turns to -0.03. The
    // radius gives way, to 100 / 0.06, about 1667.
    ASSERT_TRUE(c.setStartGradeByBlockType(0.03));
    expectPeCurve(c, 0.03, -0.03, PeP2(1000, 50), PeP2(1100, 50));
    PeParabolic e = peCrest();
    ASSERT_TRUE(e.setEndGradeByBlockType(-0.03));
    expectPeCurve(e, 0.03, -0.03, PeP2(1000, 50), PeP2(1100, 50));

    // A free start point moves the whole curve; the end keeps its shape.
    c = peCrest();
    // The shift of (-10, -1) is applied to both ends. Once the end point is locked, the same
    // setter changes the length instead, as LockedCurveEdits shows.
    ASSERT_TRUE(c.setStartPointByBlockType(990, 49));
    expectPeCurve(c, 0.02, -0.02, PeP2(990, 49), PeP2(1090, 49));
    c = peCrest();
    ASSERT_TRUE(c.setEndStationByBlockType(1110));
    expectPeCurve(c, 0.02, -0.02, PeP2(1010, 50), PeP2(1110, 50));
    c = peCrest();
    ASSERT_TRUE(c.setStartElevationByBlockType(51));
    expectPeCurve(c, 0.02, -0.02, PeP2(1000, 51), PeP2(1100, 51));
    c = peCrest();
    ASSERT_TRUE(c.setEndElevationByBlockType(49));
    expectPeCurve(c, 0.02, -0.02, PeP2(1000, 49), PeP2(1100, 49));
}

TEST_F(ProfileParabolicEdits, LockedCurveEdits) {
    // Both grades locked: the length changes the radius, refused once the
    // radius is locked too.
    PeParabolic c = peCrest();
    c.setBlockByType(PeParabolic::kBlockStartGrade, true);
    c.setBlockByType(PeParabolic::kBlockEndGrade, true);
    // The grade difference is fixed at 0.04, so the radius has to become 200 / 0.04 = 5000.
    ASSERT_TRUE(c.setLengthProjectionByBlockType(200));
    expectPeCurve(c, 0.02, -0.02, PeP2(1000, 50), PeP2(1200, 50));
    EXPECT_NEAR(peRadius(c), 5000, 1e-6);
    c.setBlockByType(PeParabolic::kBlockRadius, true);
    const PeParabolic kept = c;
    EXPECT_FALSE(c.setLengthProjectionByBlockType(300));
    expectPeSame(c, kept);

    // The end point and the start grade locked: a new radius keeps the end
    // and takes the start down by the mean of the new grades.
    c = peCrest();
    c.setBlockByType(PeParabolic::kBlockEndPoint, true);
    c.setBlockByType(PeParabolic::kBlockStartGrade, true);
    // The length stays 100, so the grade difference is 100 / 5000 = 0.02 and the end grade becomes
    // 0. The mean grade of 0.01 rises 1 over the length, which puts the start at 50 - 1 = 49.
    ASSERT_TRUE(c.setRadiusByBlockType(5000));
    expectPeCurve(c, 0.02, 0.0, PeP2(1000, 49), PeP2(1100, 50));
    // Only the end point locked: a new start keeps the end and the radius.
    c = peCrest();
    c.setBlockByType(PeParabolic::kBlockEndPoint, true);
    // The length grows to 1100 - 950 = 150, and the kept radius asks for a difference of 150 /
    // 2500 = 0.06 around the level chord.
    ASSERT_TRUE(c.setStartPointByBlockType(950, 50));
    EXPECT_NEAR(c.lengthProj(), 150, kPeTol);
    EXPECT_NEAR(peRadius(c), 2500, 1e-6);
    expectPeCurve(c, 0.03, -0.03, PeP2(950, 50), PeP2(1100, 50));
    // The start point and the end grade locked: the end side mirrored.
    c = peCrest();
    c.setBlockByType(PeParabolic::kBlockStartPoint, true);
    c.setBlockByType(PeParabolic::kBlockStartGrade, true);
    // A level chord of 200 with the start grade held at 0.02 needs an end grade of -0.02, so the
    // radius gives way and becomes 5000.
    ASSERT_TRUE(c.setEndPointByBlockType(1200, 50));
    expectPeCurve(c, 0.02, -0.02, PeP2(1000, 50), PeP2(1200, 50));
}

TEST_F(ProfileParabolicEdits, EndsThatLeaveNoLengthAndDegenerateValuesAreRefused) {
    const PeParabolic kept = peCrest();
    struct Case {
        const char* what;
        std::function<bool(PeParabolic&)> edit;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A free start normally carries the end along, yet a new start at or past the present end
    // station of 1100 is still refused, and likewise an end at or before 1000. NaN needs its own
    // cases because comparisons such as length <= 0 are false for it.
    const Case cases[] = {
        {"start at the end", [](PeParabolic& c) { return c.setStartStationByBlockType(1100); }},
        {"start past the end", [](PeParabolic& c) { return c.setStartPointByBlockType(1150, 50); }},
        {"end at the start", [](PeParabolic& c) { return c.setEndStationByBlockType(1000); }},
        {"end before the start", [](PeParabolic& c) { return c.setEndPointByBlockType(950, 50); }},
        {"radius 0", [](PeParabolic& c) { return c.setRadiusByBlockType(0); }},
        {"length 0", [](PeParabolic& c) { return c.setLengthProjectionByBlockType(0); }},
        {"negative length", [](PeParabolic& c) { return c.setLengthProjectionByBlockType(-5); }},
        {"radius NaN", [nan](PeParabolic& c) { return c.setRadiusByBlockType(nan); }},
        {"grade NaN", [nan](PeParabolic& c) { return c.setEndGradeByBlockType(nan); }},
        {"elevation NaN", [nan](PeParabolic& c) { return c.setStartElevationByBlockType(nan); }},
    };
    for (const Case& k : cases) {
        PeParabolic c = peCrest();
        EXPECT_FALSE(k.edit(c)) << k.what;
        // The exact comparison would also catch a stored NaN, since NaN is not equal even to
        // itself.
        expectPeSame(c, kept);
    }
    // A radius of the other sign with both grades locked would need a
    // negative length.
    PeParabolic c = peCrest();
    c.setBlockByType(PeParabolic::kBlockStartGrade, true);
    c.setBlockByType(PeParabolic::kBlockEndGrade, true);
    const PeParabolic locked = c;
    // The length would be -2500 * (0.02 + 0.02) = -100.
    EXPECT_FALSE(c.setRadiusByBlockType(-2500));
    expectPeSame(c, locked);
    // Equal grades have no radius to keep.
    PeParabolic flat(PeP2(0, 10), 0.01, 0.01, 50);
    flat.setBlockByType(PeParabolic::kBlockRadius, true);
    const PeParabolic flatKept = flat;
    EXPECT_FALSE(flat.setStartGradeByBlockType(0.02));
    // Stored values are compared because peRadius would divide 50 by zero here.
    expectPeSame(flat, flatKept);
}

// Every set of locks, every edit: the query says whether the edit is
// done; a refused edit changes nothing, a done one keeps every locked
// quantity and sets the one asked for.
TEST_F(ProfileParabolicEdits, QueriesAgreeWithTheEditsUnderEveryLockSet) {
    struct Edit {
        const char* what;
        std::function<bool(const PeParabolic&)> enabled;
        std::function<bool(PeParabolic&)> apply;
        std::function<void(const PeParabolic&)> check;
    };
    // Each value differs from the crest's own, so a setter that returns true without acting fails
    // its check. The queries take no value, so the values must also be valid in themselves: a
    // radius of 0 is refused even on a free curve.
    const Edit edits[] = {
        {"radius", [](const PeParabolic& c) { return c.enableRadius(); },
         [](PeParabolic& c) { return c.setRadiusByBlockType(5000); },
         [](const PeParabolic& c) { EXPECT_NEAR(peRadius(c), 5000, 1e-6); }},
        {"length", [](const PeParabolic& c) { return c.enableLengthProj(); },
         [](PeParabolic& c) { return c.setLengthProjectionByBlockType(150); },
         [](const PeParabolic& c) { EXPECT_NEAR(c.lengthProj(), 150, kPeTol); }},
        {"start grade", [](const PeParabolic& c) { return c.enableStartGrade(); },
         [](PeParabolic& c) { return c.setStartGradeByBlockType(0.03); },
         [](const PeParabolic& c) { EXPECT_NEAR(c.startGrade(), 0.03, kPeTol); }},
        {"end grade", [](const PeParabolic& c) { return c.enableEndGrade(); },
         [](PeParabolic& c) { return c.setEndGradeByBlockType(-0.03); },
         [](const PeParabolic& c) { EXPECT_NEAR(c.endGrade(), -0.03, kPeTol); }},
        {"start point", [](const PeParabolic& c) { return c.enableStartPoint(); },
         [](PeParabolic& c) { return c.setStartPointByBlockType(990, 49.9); },
         [](const PeParabolic& c) {
             EXPECT_NEAR(c.startStation(), 990, kPeTol);
             EXPECT_NEAR(c.startElevation(), 49.9, kPeTol);
         }},
        {"end point", [](const PeParabolic& c) { return c.enableEndPoint(); },
         [](PeParabolic& c) { return c.setEndPointByBlockType(1110, 49.9); },
         [](const PeParabolic& c) {
             EXPECT_NEAR(c.endStation(), 1110, kPeTol);
             EXPECT_NEAR(c.endElevation(), 49.9, kPeTol);
         }},
    };
    using B = PeParabolic::BlockType;
    int refused = 0;
    for (int mask = 0; mask < 64; ++mask) {
        PeParabolic base = peCrest();
        for (int t = 0; t < PeParabolic::kBlockCount; ++t)
            if (mask & (1 << t)) base.setBlockByType(static_cast<B>(t), true);
        // Reads the locks back from the curve rather than from mask, because setting some locks
        // adds others: a mask with just the two end points also holds the length.
        auto locked = [&base](B t) { return base.blockByType(t); };
        for (const Edit& e : edits) {
            PeParabolic c = base;
            // Asked before the edit, since the answer has to describe the curve the edit will
            // meet.
            const bool enabled = e.enabled(c);
            const bool done = e.apply(c);
            const std::string where = std::string(e.what) + ", locks " + std::to_string(mask);
            EXPECT_EQ(done, enabled) << where;
            if (!done) {
                ++refused;
                expectPeSame(c, base);
                continue;
            }
            e.check(c);
            // These checks also cover the edited quantity itself: if its own lock were ignored,
            // the new value would differ from base and fail here.
            if (locked(PeParabolic::kBlockLengthProj))
                EXPECT_NEAR(c.lengthProj(), base.lengthProj(), kPeTol) << where;
            if (locked(PeParabolic::kBlockRadius))
                EXPECT_NEAR(peRadius(c), peRadius(base), 1e-6) << where;
            if (locked(PeParabolic::kBlockStartPoint))
                EXPECT_TRUE(c.startStationElevation().isEqualTo(base.startStationElevation(),
                                                                ZcGeTol(kPeTol, kPeTol)))
                    << where;
            if (locked(PeParabolic::kBlockEndPoint))
                EXPECT_TRUE(c.endStationElevation().isEqualTo(base.endStationElevation(),
                                                              ZcGeTol(kPeTol, kPeTol)))
                    << where;
            if (locked(PeParabolic::kBlockStartGrade))
                EXPECT_NEAR(c.startGrade(), base.startGrade(), kPeTol) << where;
            if (locked(PeParabolic::kBlockEndGrade))
                EXPECT_NEAR(c.endGrade(), base.endGrade(), kPeTol) << where;
        }
    }
    // Both kinds of answer occur.
    EXPECT_GT(refused, 0);
    // Without these two bounds, a query and a setter that agreed on the same answer for all 384
    // combinations could pass unnoticed.
    EXPECT_LT(refused, 64 * 6);
}

}  // namespace
