/*
 * Tests edits by value on a profile tangent, where a grade lock names the quantity to keep
 * (station, elevation, length or grade) and a line lock names the point that stays put (start,
 * middle or end). A test sets both locks, asks for one value, then checks the returned bool and
 * both end points, since a refused edit has to leave the geometry alone. Edits of an end go
 * through applyEdit() where they come from a table, while lengths, grades and azimuths are set
 * directly. Some blocks make several edits on one tangent, so there the order of the calls counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "profiletesting.h"
#include "tqprofileobjects/tqdbprofileentitytangent.h"

namespace {

using EdP2 = ZcGePoint2d;
using EdTangent = TqDbProfileEntityTangent;

// The turning operations are for the grade rules; the test reaches them.
struct TurnableTangent : EdTangent {
    using EdTangent::azimuth;
    using EdTangent::EdTangent;
    using EdTangent::setAzimuth;
    using EdTangent::setPointsByVector;
};

// The order matters: DegenerateEditsAreRefused stores the numbers 0 to 3 and casts them to this
// enum, so 2 has to stay the end station.
enum EdOperation { kEdStartStation, kEdStartElevation, kEdEndStation, kEdEndElevation };

// Picks the setter for the operation and hands back its answer: true when the edit was applied,
// false when it was refused.
bool applyEdit(EdTangent& t, EdOperation op, double value) {
    switch (op) {
        case kEdStartStation:
            return t.setStartStationByBlockType(value);
        case kEdStartElevation:
            return t.setStartElevationByBlockType(value);
        case kEdEndStation:
            return t.setEndStationByBlockType(value);
        case kEdEndElevation:
            return t.setEndElevationByBlockType(value);
    }
    // Reached only for a number that is no enumerator; it then reads as a refused edit.
    return false;
}

// One cell of the table. start and end are the points expected after the edit, so a refused row
// repeats kS0 and kE0 there.
struct LockCase {
    EdOperation op;
    EdTangent::BlockGradeType grade;
    EdTangent::BlockType line;
    double value;
    bool applied;
    EdP2 start;
    EdP2 end;
};

// The first four are grade locks and the last three line locks, the same order as the two columns
// in LockCase.
constexpr auto kSt = EdTangent::kBlockStation;
constexpr auto kEl = EdTangent::kBlockElevation;
constexpr auto kLen = EdTangent::kBlockLength;
constexpr auto kGr = EdTangent::kBlockGrade;
constexpr auto kMid = EdTangent::kBlockMiddlePoint;
constexpr auto kSta = EdTangent::kBlockStartPoint;
constexpr auto kEnd = EdTangent::kBlockEndPoint;

// Every cell of the lock table on the tangent (0, 0) -> (30, 40): length 50,
// midpoint (15, 20). Refused cells keep the tangent as it was.
const EdP2 kS0(0, 0);
// Both points have to be defined above the table, because objects of one source file are
// initialised in order of definition and the table copies them.
const EdP2 kE0(30, 40);
// Length lock about the middle: start station 15 makes the half run 0, so the half length 25 goes
// wholly into the rise, to 20 - 25 = -5 and 20 + 25 = 45. Start station 40 needs a half run of 25,
// and this limit itself is already refused. Grade lock about the middle: start station -15 doubles
// the half run from 15 to 30, so the half rise goes from 20 to 40. A start edit with the start
// point held, or an end edit with the end point held, is refused under each grade lock.
const std::vector<LockCase> kLockTable = {
    // start station
    {kEdStartStation, kSt, kMid, 10, false, kS0, kE0},
    {kEdStartStation, kSt, kSta, 10, false, kS0, kE0},
    {kEdStartStation, kSt, kEnd, 10, false, kS0, kE0},
    {kEdStartStation, kEl, kMid, 10, true, {10, 0}, {20, 40}},
    {kEdStartStation, kEl, kSta, 10, false, kS0, kE0},
    {kEdStartStation, kEl, kEnd, 10, true, {10, 0}, kE0},
    {kEdStartStation, kLen, kMid, 15, true, {15, -5}, {15, 45}},
    {kEdStartStation, kLen, kMid, 40, false, kS0, kE0},
    {kEdStartStation, kLen, kSta, 15, false, kS0, kE0},
    {kEdStartStation, kLen, kEnd, 30, true, {30, -10}, kE0},
    {kEdStartStation, kLen, kEnd, 80, false, kS0, kE0},
    {kEdStartStation, kGr, kMid, -15, true, {-15, -20}, {45, 60}},
    {kEdStartStation, kGr, kSta, -15, false, kS0, kE0},
    {kEdStartStation, kGr, kEnd, -30, true, {-30, -40}, kE0},
    // start elevation
    {kEdStartElevation, kSt, kMid, 10, true, {0, 10}, {30, 30}},
    {kEdStartElevation, kSt, kSta, 10, false, kS0, kE0},
    {kEdStartElevation, kSt, kEnd, 10, true, {0, 10}, kE0},
    {kEdStartElevation, kEl, kMid, 10, false, kS0, kE0},
    {kEdStartElevation, kEl, kSta, 10, false, kS0, kE0},
    {kEdStartElevation, kEl, kEnd, 10, false, kS0, kE0},
    {kEdStartElevation, kLen, kMid, 20, true, {-10, 20}, {40, 20}},
    {kEdStartElevation, kLen, kMid, -5, false, kS0, kE0},
    {kEdStartElevation, kLen, kSta, 20, false, kS0, kE0},
    {kEdStartElevation, kLen, kEnd, 40, true, {-20, 40}, kE0},
    {kEdStartElevation, kLen, kEnd, -10, false, kS0, kE0},
    {kEdStartElevation, kGr, kMid, -20, true, {-15, -20}, {45, 60}},
    {kEdStartElevation, kGr, kSta, -20, false, kS0, kE0},
    {kEdStartElevation, kGr, kEnd, -40, true, {-30, -40}, kE0},
    // end station
    {kEdEndStation, kSt, kMid, 20, false, kS0, kE0},
    {kEdEndStation, kSt, kSta, 20, false, kS0, kE0},
    {kEdEndStation, kSt, kEnd, 20, false, kS0, kE0},
    {kEdEndStation, kEl, kMid, 20, true, {10, 0}, {20, 40}},
    {kEdEndStation, kEl, kSta, 20, true, kS0, {20, 40}},
    {kEdEndStation, kEl, kEnd, 20, false, kS0, kE0},
    {kEdEndStation, kLen, kMid, 15, true, {15, -5}, {15, 45}},
    {kEdEndStation, kLen, kMid, -10, false, kS0, kE0},
    {kEdEndStation, kLen, kSta, 0, true, kS0, {0, 50}},
    {kEdEndStation, kLen, kSta, 50, false, kS0, kE0},
    {kEdEndStation, kLen, kEnd, 0, false, kS0, kE0},
    {kEdEndStation, kGr, kMid, 45, true, {-15, -20}, {45, 60}},
    {kEdEndStation, kGr, kSta, 60, true, kS0, {60, 80}},
    {kEdEndStation, kGr, kEnd, 60, false, kS0, kE0},
    // end elevation
    {kEdEndElevation, kSt, kMid, 30, true, {0, 10}, {30, 30}},
    {kEdEndElevation, kSt, kSta, 30, true, kS0, {30, 30}},
    {kEdEndElevation, kSt, kEnd, 30, false, kS0, kE0},
    {kEdEndElevation, kEl, kMid, 30, false, kS0, kE0},
    {kEdEndElevation, kEl, kSta, 30, false, kS0, kE0},
    {kEdEndElevation, kEl, kEnd, 30, false, kS0, kE0},
    {kEdEndElevation, kLen, kMid, 20, true, {-10, 20}, {40, 20}},
    {kEdEndElevation, kLen, kMid, 45, false, kS0, kE0},
    {kEdEndElevation, kLen, kSta, 0, true, kS0, {50, 0}},
    {kEdEndElevation, kLen, kSta, -50, false, kS0, kE0},
    {kEdEndElevation, kLen, kEnd, 0, false, kS0, kE0},
    {kEdEndElevation, kGr, kMid, 60, true, {-15, -20}, {45, 60}},
    {kEdEndElevation, kGr, kSta, 80, true, kS0, {60, 80}},
    {kEdEndElevation, kGr, kEnd, 80, false, kS0, kE0},
};

// The tolerance is there because lengths and grades are not exact in floating point; what and row
// name the failing end and case.
void expectNearEd(const EdP2& p, const EdP2& q, const char* what, int row) {
    EXPECT_NEAR(p.x, q.x, 1e-9) << what << " row " << row;
    EXPECT_NEAR(p.y, q.y, 1e-9) << what << " row " << row;
}

using ProfileTangentEdits = proftest::ProfileTest;

TEST_F(ProfileTangentEdits, TheLockTable) {
    for (std::size_t i = 0; i < kLockTable.size(); ++i) {
        const LockCase& c = kLockTable[i];
        // A new tangent for each row keeps the rows independent of each other.
        EdTangent t(kS0, kE0);
        t.setBlockType(c.line);
        t.setBlockGradeType(c.grade);
        // EXPECT instead of ASSERT lets the loop go on, so a single run shows all failing cells.
        EXPECT_EQ(applyEdit(t, c.op, c.value), c.applied) << "row " << i;
        expectNearEd(t.startStationElevation(), c.start, "start", static_cast<int>(i));
        expectNearEd(t.endStationElevation(), c.end, "end", static_cast<int>(i));
    }
}

TEST_F(ProfileTangentEdits, LockValuesOutsideTheirListsAreRefused) {
    for (EdOperation op : {kEdStartStation, kEdStartElevation, kEdEndStation, kEdEndElevation}) {
        EdTangent t(kS0, kE0);
        // Only the line lock is outside its list here; kEl is a listed grade lock.
        t.setBlockType(static_cast<EdTangent::BlockType>(3));
        t.setBlockGradeType(kEl);
        EXPECT_FALSE(applyEdit(t, op, 10));
        t.setBlockType(kMid);
        // Now the line lock is valid again and the grade lock is the one outside its list.
        t.setBlockGradeType(static_cast<EdTangent::BlockGradeType>(4));
        EXPECT_FALSE(applyEdit(t, op, 10));
        // Checked once for both attempts, as neither may have moved an end.
        expectNearEd(t.startStationElevation(), kS0, "start", op);
        expectNearEd(t.endStationElevation(), kE0, "end", op);
    }
}

// Gives a tangent of grade 0.02 with its middle at (50, 1) and a length of sqrt(100² + 2²), about
// 100.02. The locks are set in the opposite order to TheLockTable.
EdTangent locked(EdTangent::BlockGradeType grade, EdTangent::BlockType line) {
    EdTangent t(EdP2(0, 0), EdP2(100, 2));
    t.setBlockGradeType(grade);
    t.setBlockType(line);
    return t;
}

TEST_F(ProfileTangentEdits, TheWorkedEdits) {
    {
        // The middle stays at station 50, so moving the start in by 10 moves the end in by 10 as
        // well, to 90, and both elevations are kept.
        EdTangent t = locked(kEl, kMid);
        EXPECT_TRUE(t.setStartStationByBlockType(10));
        expectNearEd(t.startStationElevation(), EdP2(10, 0), "start", 0);
        expectNearEd(t.endStationElevation(), EdP2(90, 2), "end", 0);
    }
    {
        EdTangent t = locked(kLen, kEnd);
        const double length = t.lengthFull();
        // Station 250 is 150 away from the held end, further than a length of about 100.02 can
        // reach.
        EXPECT_FALSE(t.setStartStationByBlockType(250));
        expectNearEd(t.startStationElevation(), EdP2(0, 0), "start", 1);
        EXPECT_TRUE(t.setStartStationByBlockType(20));
        const EdP2 s = t.startStationElevation();
        // An exact comparison: the requested station has to arrive unchanged.
        EXPECT_EQ(s.x, 20);
        EXPECT_NEAR(s.distanceTo(EdP2(100, 2)), length, 1e-9);
        // The run is now 80 and the rise sqrt(10004 - 6400), about 60.03. Two starts fit that, one
        // above and one below the end; the lower one is wanted, so that the tangent still rises.
        EXPECT_LT(s.y, 2);
        expectNearEd(t.endStationElevation(), EdP2(100, 2), "end", 1);
    }
    {
        EdTangent t = locked(kGr, kSta);
        // The run doubles to 200, and at the kept grade of 0.02 the end rises to 4.
        EXPECT_TRUE(t.setEndStationByBlockType(200));
        expectNearEd(t.endStationElevation(), EdP2(200, 4), "end", 2);
    }
    {
        EdTangent t = locked(kSt, kSta);
        EXPECT_FALSE(t.setStartElevationByBlockType(5));
        // With the stations kept the run stays 100, so no tangent of length 50 exists. The
        // elevation edit before it fails for another reason, the held start point.
        EXPECT_FALSE(t.setLengthWholeByBlockType(50));
        expectNearEd(t.endStationElevation(), EdP2(100, 2), "end", 3);
    }
    {
        EdTangent t = locked(kLen, kMid);
        const double length = t.lengthFull();
        EXPECT_FALSE(t.setLengthProjectionByBlockType(length + 1));
        // A projection as long as the tangent itself is accepted: the rise becomes 0 and the
        // tangent lies level through its middle.
        EXPECT_TRUE(t.setLengthProjectionByBlockType(length));
        EXPECT_NEAR(t.startElevation(), t.endElevation(), 1e-9);
        EXPECT_NEAR(t.lengthFull(), length, 1e-9);
        expectNearEd(t.center(), EdP2(50, 1), "middle", 4);
    }
    {
        EdTangent t = locked(kGr, kMid);
        // Under the grade lock a new grade is answered with true although the points stay where
        // they were, so the return value alone does not show that something moved.
        EXPECT_TRUE(t.setGradeByBlockType(0.3));
        expectNearEd(t.startStationElevation(), EdP2(0, 0), "start", 5);
        expectNearEd(t.endStationElevation(), EdP2(100, 2), "end", 5);
    }
}

TEST_F(ProfileTangentEdits, LengthsAndGrades) {
    {
        EdTangent t = locked(kSt, kSta);
        // The station lock fixes the run at 100, so a projected length is refused, while a full
        // length of 200 can be met by the rise: sqrt(200² - 100²) = sqrt(30000).
        EXPECT_FALSE(t.setLengthProjectionByBlockType(50));
        EXPECT_TRUE(t.setLengthWholeByBlockType(200));
        expectNearEd(t.endStationElevation(), EdP2(100, std::sqrt(30000.0)), "end", 0);
    }
    {
        EdTangent t = locked(kEl, kSta);
        EXPECT_TRUE(t.setLengthProjectionByBlockType(50));
        expectNearEd(t.endStationElevation(), EdP2(50, 2), "end", 1);
        // The locked rise is 2, so a length of 1 cannot be reached. Length 10 leaves a run of
        // sqrt(100 - 4) = sqrt(96), and grade 0.01 then needs a run of 2 / 0.01 = 200.
        EXPECT_FALSE(t.setLengthWholeByBlockType(1));
        EXPECT_TRUE(t.setLengthWholeByBlockType(10));
        expectNearEd(t.endStationElevation(), EdP2(std::sqrt(96.0), 2), "end", 1);
        EXPECT_TRUE(t.setGradeByBlockType(0.01));
        expectNearEd(t.endStationElevation(), EdP2(200, 2), "end", 1);
    }
    {
        EdTangent t = locked(kGr, kMid);
        // Half of the new run, 25, goes to either side of station 50, which at 0.02 is 0.5 of
        // elevation on either side of 1.
        EXPECT_TRUE(t.setLengthProjectionByBlockType(50));
        expectNearEd(t.startStationElevation(), EdP2(25, 0.5), "start", 2);
        expectNearEd(t.endStationElevation(), EdP2(75, 1.5), "end", 2);
        EXPECT_TRUE(t.setLengthWholeByBlockType(10));
        EXPECT_NEAR(t.lengthFull(), 10, 1e-9);
        EXPECT_NEAR(t.grade(), 0.02, 1e-12);
    }
    {
        EdTangent t = locked(kLen, kSta);
        // Unlike a grade under the grade lock, a length under the length lock is refused.
        EXPECT_FALSE(t.setLengthWholeByBlockType(10));
        const double length = t.lengthFull();
        EXPECT_TRUE(t.setGradeByBlockType(0));
        expectNearEd(t.endStationElevation(), EdP2(length, 0), "end", 3);
        // Turns on from the level position to a falling one; the length and the held start must
        // survive both turns.
        EXPECT_TRUE(t.setGradeByBlockType(-0.5));
        EXPECT_NEAR(t.grade(), -0.5, 1e-12);
        EXPECT_NEAR(t.lengthFull(), length, 1e-9);
        expectNearEd(t.startStationElevation(), EdP2(0, 0), "start", 3);
    }
    {
        EdTangent t = locked(kSt, kMid);
        // A run of 100 at grade 0.05 rises by 5, shared evenly about elevation 1: 1 - 2.5 = -1.5
        // and 1 + 2.5 = 3.5.
        EXPECT_TRUE(t.setGradeByBlockType(0.05));
        expectNearEd(t.startStationElevation(), EdP2(0, -1.5), "start", 4);
        expectNearEd(t.endStationElevation(), EdP2(100, 3.5), "end", 4);
    }
}

TEST_F(ProfileTangentEdits, AzimuthIsClockwiseFromRisingElevation) {
    // Directions towards smaller stations give angles between 180 and 360 and not negative ones,
    // as (-1, 0) at 270 shows.
    const struct {
        EdP2 end;
        double degrees;
    } cases[] = {{{0, 1}, 0},    {{1, 1}, 45},   {{1, 0}, 90},   {{0, -1}, 180},
                 {{-1, 0}, 270}, {{-1, 1}, 315}, {{-1, -1}, 225}};
    for (const auto& c : cases) {
        TurnableTangent t(EdP2(0, 0), c.end);
        EXPECT_NEAR(t.azimuth(), c.degrees, 1e-9) << c.end.x << "," << c.end.y;
    }
    // The steps from here on share one tangent of length 10. Azimuth 0 about the start puts the
    // end at (0, 10); azimuth 90 about the new middle (0, 5) then lays 5 to either side.
    TurnableTangent t(EdP2(0, 0), EdP2(10, 0));
    t.setBlockType(kSta);
    EXPECT_EQ(t.setAzimuth(0), Zcad::eOk);
    expectNearEd(t.endStationElevation(), EdP2(0, 10), "end", 0);
    t.setBlockType(kMid);
    EXPECT_EQ(t.setAzimuth(90), Zcad::eOk);
    expectNearEd(t.startStationElevation(), EdP2(-5, 5), "start", 1);
    expectNearEd(t.endStationElevation(), EdP2(5, 5), "end", 1);
    // The vector runs from start to end, so half of it, (1, 1), is taken off the middle (0, 5) to
    // give the start.
    EXPECT_TRUE(t.setPointsByVector(ZcGeVector2d(2, 2)));
    expectNearEd(t.startStationElevation(), EdP2(-1, 4), "start", 2);
    // An unlisted line lock names no point to hold, so the vector is refused and the start stays.
    t.setBlockType(static_cast<EdTangent::BlockType>(7));
    EXPECT_FALSE(t.setPointsByVector(ZcGeVector2d(9, 9)));
    expectNearEd(t.startStationElevation(), EdP2(-1, 4), "start", 3);
}

// True when no coordinate is NaN or infinite, the traces a division by zero leaves in floating
// point.
bool finiteEd(const EdTangent& t) {
    const EdP2 s = t.startStationElevation();
    const EdP2 e = t.endStationElevation();
    return std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(e.x) && std::isfinite(e.y);
}

// Edits that would divide by zero are refused and leave the tangent as it was.
TEST_F(ProfileTangentEdits, DegenerateEditsAreRefused) {
    struct Degenerate {
        EdP2 start, end;
        EdTangent::BlockGradeType grade;
        EdTangent::BlockType line;
        int edit;  // 0..3 end edits, 4 grade, 5 projected length
        double value;
    };
    // The first row asks for grade 0 across a rise of 2, which no finite run can give. On a
    // vertical tangent a slide to another station has no matching elevation, and on a level one a
    // slide to another elevation has no matching station. NaN gets its own row because ordered
    // comparisons with it are false, so a range check can let it through.
    const Degenerate cases[] = {
        {{0, 0}, {100, 2}, kEl, kMid, 4, 0.0},  // elevation lock, grade 0
        {{5, 0}, {5, 10}, kEl, kSta, 4, 0.1},   // elevation lock, no run
        {{5, 0}, {5, 10}, kGr, kEnd, 0, 3},     // slide with dS 0
        {{5, 0}, {5, 10}, kGr, kSta, 2, 3},     // slide with dS 0
        {{0, 3}, {10, 3}, kGr, kMid, 1, 4},     // slide with dE 0
        {{0, 3}, {10, 3}, kGr, kSta, 3, 4},     // slide with dE 0
        {{5, 0}, {5, 10}, kGr, kMid, 5, 20},    // projected length 0
        {{4, 4}, {4, 4}, kLen, kSta, 4, 0.2},   // azimuth of length 0
        {{4, 4}, {4, 4}, kLen, kMid, 5, 0},     // no direction at length 0
        {{4, 4}, {4, 4}, kGr, kMid, 6, 0},      // no direction for the length
        {{0, 0}, {100, 2}, kEl, kMid, 0, NAN},  // not a number
        {{0, 0}, {100, 2}, kSt, kMid, 4, INFINITY},
    };
    int row = 0;
    for (const Degenerate& c : cases) {
        EdTangent t(c.start, c.end);
        t.setBlockGradeType(c.grade);
        t.setBlockType(c.line);
        bool applied = true;
        // Numbers below 4 follow the order of EdOperation; 6, used by one row, falls through to
        // the whole length.
        if (c.edit < 4)
            applied = applyEdit(t, static_cast<EdOperation>(c.edit), c.value);
        else if (c.edit == 4)
            applied = t.setGradeByBlockType(c.value);
        else if (c.edit == 5)
            applied = t.setLengthProjectionByBlockType(c.value);
        else
            applied = t.setLengthWholeByBlockType(c.value);
        EXPECT_FALSE(applied) << "row " << row;
        EXPECT_TRUE(finiteEd(t)) << "row " << row;
        expectNearEd(t.startStationElevation(), c.start, "start", row);
        expectNearEd(t.endStationElevation(), c.end, "end", row);
        ++row;
    }
    TurnableTangent point(EdP2(4, 4), EdP2(4, 4));
    // A tangent of length 0 has no direction, and the azimuth expected for it is exactly 0.
    EXPECT_EQ(point.azimuth(), 0.0);
}

}  // namespace
