// A trench run in plan and its edits through the trench: the contour and
// axis, picking by a point, the meeting test, splitting, separating,
// joining and merging runs, and the parameter helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "tqnetworkobjects/tqdbnettrench.h"
#include "tqnetworkobjects/tqrsnettrenchsegment.h"
#include "tqnttesting.h"

namespace {

using ContourTest = nttest::NetworkDrawing;
using RunPipe = TqRsNetTrenchSegment::TqRsNetTrenchSegmentParams;

// A run of one pipe between two plan points with the section of the
// sections tests: D 0.5, clearance 0.3, bedding 0.1, ground 2 above the
// pipe's lowest point (top edges 1.55 either side of the pipe).
TqRsNetTrenchSegment* addContourRun(TqDbNetTrench& trench, ZcGePoint3d from, ZcGePoint3d to,
                                    double diameter = 0.5) {
    // Of the 1.55 from the pipe's centre line to a top edge, 0.55 is the radius 0.25 plus the
    // clearance 0.3; the rest comes from the side of the trench over its depth. The run stays with
    // the trench, so callers hold a plain pointer and do not delete it.
    TqRsNetTrenchSegment* run = trench.createNewSegment();
    RunPipe* pipe = run->addParams();
    pipe->setStartPipeCoordinate(from);
    pipe->setEndPipeCoordinate(to);
    pipe->setPipeDiameter(diameter);
    pipe->setWorkZone(0.3);
    pipe->setPouringHeight(0.1);
    pipe->setStartElevation(from.z + 2);
    pipe->setEndElevation(to.z + 2);
    // Has to follow the setters: a run that was not calculated has no contour, so picking and
    // joining would pass it by.
    run->calculate();
    return run;
}

std::vector<ZcGePoint2d> contourVertices(const ZcDbPolyline& polyline) {
    // Sized up front because getPointAt writes each vertex into an existing element.
    std::vector<ZcGePoint2d> points(polyline.numVerts());
    for (unsigned i = 0; i < polyline.numVerts(); ++i) polyline.getPointAt(i, points[i]);
    return points;
}

// Compares vertices in order, so the starting corner and the direction round the contour matter,
// and a closing vertex that repeats the first has to be listed too.
void expectContour(const ZcDbPolyline& polyline, const std::vector<ZcGePoint2d>& expected) {
    const std::vector<ZcGePoint2d> seen = contourVertices(polyline);
    // Stops the helper before the loop could index past the shorter list; the calling test itself
    // carries on.
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_NEAR(seen[i].x, expected[i].x, 1e-9) << "vertex " << i;
        EXPECT_NEAR(seen[i].y, expected[i].y, 1e-9) << "vertex " << i;
    }
}

// Lists the runs' own numbers in trench order. A number stays with its run while its index shifts
// when pieces are inserted before it, so the list shows both the order and which runs survived.
std::vector<int> contourRunNumbers(const TqDbNetTrench& trench) {
    std::vector<int> numbers;
    for (int i = 0; i < trench.segmentNumber(); ++i)
        numbers.push_back(trench.segmentAt(i)->number());
    return numbers;
}

TEST_F(ContourTest, TheContourRunsAlongTheTopEdgesAndTheAxisThroughItsMiddle) {
    TqDbNetTrench trench;
    TqRsNetTrenchSegment* run = addContourRun(trench, {0, 0, 98}, {10, 0, 98});
    // The caller owns the polyline that upContour returns, and likewise the one from upAx.
    std::unique_ptr<ZcDbPolyline> contour(run->upContour());
    ASSERT_NE(contour, nullptr);
    // Five vertices: from the left edge at the start across to the right edge, along it to the
    // end, across to the left and back to the first point.
    expectContour(*contour, {{0, 1.55}, {0, -1.55}, {10, -1.55}, {10, 1.55}, {0, 1.55}});
    std::unique_ptr<ZcDbPolyline> axis(run->upAx());
    ASSERT_NE(axis, nullptr);
    // Each axis end is the middle of a short side of the contour: (1.55 + -1.55) / 2 = 0.
    expectContour(*axis, {{0, 0}, {10, 0}});

    // A second pipe on the left widens the contour on that side only.
    TqRsNetTrenchSegment* pair = addContourRun(trench, {0, 20, 98}, {10, 20, 98});
    RunPipe* left = pair->addParams();
    left->setStartPipeCoordinate({0, 21, 98});
    left->setEndPipeCoordinate({10, 21, 98});
    left->setPipeDiameter(0.5);
    left->setWorkZone(0.3);
    left->setPouringHeight(0.1);
    left->setStartElevation(100);
    left->setEndElevation(100);
    // Recalculates with both pipes; the run was first calculated when it held one.
    pair->calculate();
    contour.reset(pair->upContour());
    // The left edge is now measured from the new pipe, 21 + 1.55 = 22.55, while the right edge
    // still comes from the first, 20 - 1.55 = 18.45.
    expectContour(*contour, {{0, 22.55}, {0, 18.45}, {10, 18.45}, {10, 22.55}, {0, 22.55}});
}

TEST_F(ContourTest, ARunIsPickedInsideItsContourOrWithinTheTolerance) {
    TqDbNetTrench trench;
    TqRsNetTrenchSegment* run = addContourRun(trench, {0, 0, 98}, {10, 0, 98});
    trench.createNewSegment();  // never calculated: no contour, never picked
    // The heights 50 and 0 are far from the pipe at 98, so picking works in plan. A point on the
    // edge at 1.55 counts as inside; 1.85 is 0.3 outside and needs the tolerance. Past the end at
    // x = 10, 10.4 is within 0.5 and 11 is not.
    struct {
        ZcGePoint3d point;
        double tolerance;
        bool picked;
    } const cases[] = {{{5, 0, 50}, 0, true},    {{5, 1.55, 0}, 0, true},
                       {{5, 1.85, 0}, 0, false}, {{5, 1.85, 0}, 0.5, true},
                       {{11, 0, 0}, 0.5, false}, {{10.4, 0, 0}, 0.5, true}};
    for (const auto& c : cases)
        EXPECT_EQ(trench.segmentByPoint(c.point, c.tolerance), c.picked ? run : nullptr)
            << c.point.x << "," << c.point.y << " within " << c.tolerance;
}

TEST_F(ContourTest, RunsCanJoinWhenTheirContoursMeet) {
    TqDbNetTrench trench;
    TqRsNetTrenchSegment* run = addContourRun(trench, {0, 0, 98}, {10, 0, 98});
    TqRsNetTrenchSegment* across = addContourRun(trench, {5, -5, 98}, {5, 5, 98});
    TqRsNetTrenchSegment* apart = addContourRun(trench, {50, 50, 98}, {60, 50, 98});
    TqRsNetTrenchSegment* bare = trench.createNewSegment();
    // The contours cross like a plus sign: one covers y from -1.55 to 1.55, the other x from 3.45
    // to 6.55. No corner of either lies inside the other, so a test of corners alone would miss
    // this meeting.
    EXPECT_EQ(run->isCanJoinTo(across), 1);
    EXPECT_EQ(across->isCanJoinTo(run), 1);
    EXPECT_EQ(run->isCanJoinTo(apart), 0);
    // A run without a contour and a null pointer both give 0 rather than an error.
    EXPECT_EQ(run->isCanJoinTo(bare), 0);
    EXPECT_EQ(run->isCanJoinTo(nullptr), 0);
}

TEST_F(ContourTest, SplittingCutsThePipesAtTheAxisPoint) {
    TqDbNetTrench trench;
    TqRsNetTrenchSegment* run = addContourRun(trench, {0, 0, 98}, {10, 0, 97});
    TqRsNetTrenchSegment* last = addContourRun(trench, {20, 0, 98}, {30, 0, 97});
    // The point lies 3 off the axis and is taken to the nearest axis point, (5, 0). Its own height
    // 0 is not used: the cut gets the pipe's height halfway between 98 and 97, which is 97.5.
    TqRsNetTrenchSegment* piece = run->splitByPoint({5, 3, 0});
    ASSERT_NE(piece, nullptr);
    // The new piece goes in directly behind the run it was cut from, which moves the last run from
    // index 1 to 2.
    EXPECT_EQ(trench.segmentAt(1), piece);
    EXPECT_EQ(trench.segmentAt(2), last);
    const RunPipe* after = piece->params(0);
    EXPECT_TRUE(after->startPipeCoordinate().isEqualTo({5, 0, 97.5}));
    // The parameters tell which part of the original pipe a piece covers: the run keeps 0 to 0.5
    // and the piece takes 0.5 to 1.
    EXPECT_NEAR(after->startParam(), 0.5, 1e-12);
    EXPECT_NEAR(after->endParam(), 1.0, 1e-12);
    const RunPipe* before = run->params(0);
    EXPECT_TRUE(before->endPipeCoordinate().isEqualTo({5, 0, 97.5}));
    EXPECT_NEAR(before->endParam(), 0.5, 1e-12);
    // Both recalculated.
    EXPECT_NEAR(run->length(), 5, 1e-9);
    // Length is taken in plan: each half drops 0.5 over 5, so along the slope it would be about
    // 5.025.
    EXPECT_NEAR(piece->length(), 5, 1e-9);

    // A cut at the very start would leave an empty piece, so null comes back and the trench still
    // holds three runs.
    EXPECT_EQ(run->splitByPoint({-3, 0.5, 0}), nullptr) << "nearest the axis's start";
    EXPECT_EQ(trench.segmentNumber(), 3);
    // The copy belongs to the caller and to no trench, so there is no list that a second piece
    // could be put into.
    std::unique_ptr<TqRsNetTrenchSegment> unowned(run->getCopy());
    EXPECT_EQ(unowned->splitByPoint({2, 0, 0}), nullptr) << "a run of no trench";
}

TEST_F(ContourTest, SeparatingGivesEveryPipeButTheFirstItsOwnRun) {
    TqDbNetTrench trench;
    TqRsNetTrenchSegment* run = addContourRun(trench, {0, 0, 98}, {10, 0, 98});
    // The diameters 0.2 and 0.4 mark the two pipes so that they can be recognised in their new
    // runs. The run is not recalculated here; separate has to leave calculated runs behind, as the
    // length check at the end shows.
    for (double y : {1.0, 2.0}) {
        RunPipe* pipe = run->addParams();
        pipe->setStartPipeCoordinate({0, y, 98});
        pipe->setEndPipeCoordinate({10, y, 98});
        pipe->setPipeDiameter(0.2 * y);
    }
    TqRsNetTrenchSegment* single = addContourRun(trench, {0, 30, 98}, {10, 30, 98});
    ZcArray<void*> runs;
    single->separate(runs);
    EXPECT_EQ(runs.length(), 0) << "one pipe: nothing to separate";
    run->separate(runs);
    ASSERT_EQ(runs.length(), 3);
    // The array starts with the run itself, which keeps its first pipe, followed by the new runs
    // in pipe order. It holds the same pointers as the trench, not copies, so nothing in it is to
    // be deleted.
    EXPECT_EQ(runs[0], run);
    EXPECT_EQ(run->numberPipes(), 1);
    ASSERT_EQ(trench.segmentNumber(), 4);
    // Unlike a split, separating appends at the end of the trench: the single run keeps index 1
    // and the new ones get 2 and 3.
    EXPECT_EQ(runs[1], trench.segmentAt(2));
    EXPECT_EQ(runs[2], trench.segmentAt(3));
    EXPECT_DOUBLE_EQ(trench.segmentAt(2)->params(0)->pipeDiameter(), 0.2);
    EXPECT_DOUBLE_EQ(trench.segmentAt(3)->params(0)->pipeDiameter(), 0.4);
    EXPECT_NEAR(trench.segmentAt(3)->length(), 10, 1e-9);
}

TEST_F(ContourTest, RunsOverOneStretchJoinAndTheOtherIsRemoved) {
    for (bool opposed : {false, true}) {
        TqDbNetTrench trench;
        TqRsNetTrenchSegment* run = addContourRun(trench, {0, 0, 98}, {10, 0, 98});
        TqRsNetTrenchSegment* other = opposed
                                          ? addContourRun(trench, {10, 1, 98.5}, {0, 1, 98}, 0.2)
                                          : addContourRun(trench, {0, 1, 98}, {10, 1, 98.5}, 0.2);
        // Both runs span x from 0 to 10, so no cut is needed and the result is this run itself.
        // The other run has left the trench, so the test does not use its pointer again.
        EXPECT_EQ(run->joinTo(other), run) << opposed;
        ASSERT_EQ(trench.segmentNumber(), 1) << opposed;
        ASSERT_EQ(run->numberPipes(), 2);
        const RunPipe* moved = run->params(1);
        // The copy starts where this run starts.
        EXPECT_TRUE(moved->startPipeCoordinate().isEqualTo({0, 1, 98})) << opposed;
        // When the other run is opposed its ends are swapped as whole points, so the height 98.5
        // stays at x = 10.
        EXPECT_TRUE(moved->endPipeCoordinate().isEqualTo({10, 1, 98.5})) << opposed;
        EXPECT_DOUBLE_EQ(moved->pipeDiameter(), 0.2);
    }
}

TEST_F(ContourTest, AJoinCutsThisRunWhereTheOtherBeginsAndEnds) {
    TqDbNetTrench trench;
    TqRsNetTrenchSegment* run = addContourRun(trench, {0, 0, 97.5}, {40, 0, 97.5});
    TqRsNetTrenchSegment* beside = addContourRun(trench, {10, 1.4, 98.3}, {30, 1.4, 98.3}, 0.2);
    // The other run spans 10 to 30 of this run's 0 to 40. Two cuts give pieces of 10, 20 and 10,
    // and the result is the middle one, not the run that joinTo was called on.
    TqRsNetTrenchSegment* joined = run->joinTo(beside);
    ASSERT_NE(joined, nullptr);
    // One run became three and the other was removed: 2 + 2 - 1 = 3.
    ASSERT_EQ(trench.segmentNumber(), 3);
    EXPECT_EQ(trench.segmentAt(0), run);
    EXPECT_EQ(trench.segmentAt(1), joined);
    EXPECT_EQ(joined->numberPipes(), 2);
    EXPECT_NEAR(run->length(), 10, 1e-9);
    EXPECT_NEAR(joined->length(), 20, 1e-9);
    EXPECT_NEAR(trench.segmentAt(2)->length(), 10, 1e-9);
    EXPECT_EQ(trench.segmentAt(2)->numberPipes(), 1);
}

TEST_F(ContourTest, JoiningRefusesNothingAndAnotherTrenchesRun) {
    TqDbNetTrench trench, other;
    TqRsNetTrenchSegment* run = addContourRun(trench, {0, 0, 98}, {10, 0, 98});
    TqRsNetTrenchSegment* foreign = addContourRun(other, {0, 1, 98}, {10, 1, 98});
    EXPECT_EQ(run->joinTo(nullptr), nullptr);
    // A foreign run is refused although it lies beside this one, and neither trench is changed.
    EXPECT_EQ(run->joinTo(foreign), nullptr);
    EXPECT_EQ(run->numberPipes(), 1);
    EXPECT_EQ(other.segmentNumber(), 1);
    // Runs that follow each other along a line do not face each other.
    TqRsNetTrenchSegment* next = addContourRun(trench, {10, 0, 98}, {20, 0, 98});
    // The contours touch at x = 10, but the stretch they share along the axis has no length, so
    // nothing is cut or moved.
    EXPECT_EQ(run->joinTo(next), nullptr);
    EXPECT_EQ(trench.segmentNumber(), 2);
}

TEST_F(ContourTest, RunsInLineOfVaryingDepthCutNoSliversOffEachOther) {
    TqDbNetTrench trench;
    // Two pipes whose depths change differently, so that the axis through
    // the middle of the contour tilts; the next run follows on from it.
    TqRsNetTrenchSegment* pair = addContourRun(trench, {10, 0, 97.575}, {30, 0, 97.525});
    // The first pipe lies 2 below the ground at both ends, this one 2.2 at the start and 1.3 at
    // the end. The left edge therefore draws in along the run while the right one stays parallel
    // to the pipe.
    RunPipe* water = pair->addParams();
    water->setStartPipeCoordinate({10, 1.4, 98.3});
    water->setEndPipeCoordinate({30, 1.4, 98.2});
    water->setPipeDiameter(0.2);
    water->setWorkZone(0.2);
    water->setStartElevation(100.5);
    water->setEndElevation(99.5);
    pair->calculate();
    std::unique_ptr<ZcDbPolyline> axis(pair->upAx());
    ZcGePoint2d from, to;
    axis->getPointAt(0, from);
    axis->getPointAt(1, to);
    // Guards the setup: with a straight axis the rest would pass without trying the case. Square
    // to a tilted axis, the next run's corners can fall slightly inside this run's end, which must
    // not count as a shared stretch.
    ASSERT_GT(std::fabs(to.y - from.y), 1e-3) << "the axis tilts";
    TqRsNetTrenchSegment* next = addContourRun(trench, {30, 0, 97.525}, {40, 0, 97.5});
    // The contours do meet, so the refusal below comes from joinTo itself and not from the meeting
    // test.
    ASSERT_EQ(pair->isCanJoinTo(next), 1);
    EXPECT_EQ(pair->joinTo(next), nullptr);
    EXPECT_EQ(trench.segmentNumber(), 2);
    EXPECT_NEAR(pair->length(), 20, 1e-9);
    EXPECT_NEAR(next->length(), 10, 1e-9);
}

TEST_F(ContourTest, MergingJoinsRunsBesideEachOtherButNotRunsInLine) {
    TqDbNetTrench trench;
    addContourRun(trench, {0, 0, 97.5}, {40, 0, 97.5});
    addContourRun(trench, {40, 0, 97.5}, {70, 20, 97.3});
    addContourRun(trench, {70, 20, 97.3}, {100, 20, 97.1});
    // The runs are numbered 0 to 3 as they are added. This last one lies beside run 0 between x =
    // 10 and 30; runs 1 and 2 just continue the line end to end.
    addContourRun(trench, {10, 1.4, 98.3}, {30, 1.4, 98.3}, 0.2);
    trench.mergeSegments();
    // The first run cut at 10 and 30, its middle holding both pipes.
    EXPECT_EQ(contourRunNumbers(trench), (std::vector<int>{0, 4, 5, 1, 2}));
    std::vector<int> pipes;
    for (int i = 0; i < trench.segmentNumber(); ++i)
        pipes.push_back(trench.segmentAt(i)->numberPipes());
    // Six pipes from four: cutting run 0 twice adds two, and the pipe of the removed run 3 moves
    // into run 4.
    EXPECT_EQ(pipes, (std::vector<int>{1, 2, 1, 1, 1}));
}

TEST_F(ContourTest, PointsBecomeSortedDistinctParameters) {
    TqDbNetTrench trench;
    TqRsNetTrenchSegment* run = addContourRun(trench, {0, 0, 98}, {10, 0, 98});
    ZcDbPolyline line;
    // Vertices one unit apart make the parameter of a point equal to its x.
    for (unsigned i = 0; i < 4; ++i) line.addVertexAt(i, ZcGePoint2d(i, 0));
    ZcArray<ZcGePoint3d> points{{2.00005, 0, 0}, {0.9999999, 0, 0}, {2.0, 0, 0}, {2.0000001, 0, 0}};
    ZcArray<double> params;
    run->convertPointsToParam(points, &line, params, 1);
    // The points are thinned in place first: 2.0000001 goes because 2.0 is there. Of the three
    // left, 2.00005 and 2.0 end as one parameter, and 0.9999999 comes out as exactly 1.0, which is
    // why the checks need no tolerance.
    ASSERT_EQ(params.length(), 2);
    EXPECT_EQ(params[0], 1.0);
    EXPECT_EQ(params[1], 2.0);
    EXPECT_EQ(points.length(), 3) << "the point within 1e-6 of another is dropped";

    ZcArray<double> values{5, 3, 9, 1, 3, 7};
    // Both bounds are indices and inclusive: positions 1 to 4 hold 3, 9, 1, 3 and become 1, 3, 3,
    // 9, while the 5 and the 7 outside stay put. Equal values are kept.
    TqRsNetTrenchSegment::sortDoubleArray(values, 1, 4);
    EXPECT_EQ(values, (ZcArray<double>{5, 1, 3, 3, 9, 7}));
}

TEST_F(ContourTest, SignsTellTheLeftOfADirection) {
    const ZcGeVector2d east(1, 0);
    EXPECT_EQ(TqRsNetTrenchSegment::signByVectors(east, ZcGeVector2d(0, 1)), 1);
    EXPECT_EQ(TqRsNetTrenchSegment::signByVectors(east, ZcGeVector2d(0, -1)), -1);
    // Parallel vectors have no side, yet the result is not 0: the opposite direction counts as
    // left and the same direction as right.
    EXPECT_EQ(TqRsNetTrenchSegment::signByVectors(east, ZcGeVector2d(-1, 0)), 1);
    EXPECT_EQ(TqRsNetTrenchSegment::signByVectors(east, ZcGeVector2d(1, 0)), -1);
}

}  // namespace
