// A trench in the drawing: the markers of its pits and runs, the visible
// parts of runs cut by pits and by each other, plots, highlighting and
// colours, all seen through the recording context.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "headless/recordingworlddraw.h"
#include "tqmathematics/tqmtmathematics.h"
#include "tqnetworkobjects/tqdbnettrench.h"
#include "tqnetworkobjects/tqrsnettrenchditch.h"
#include "tqnetworkobjects/tqrsnettrenchsegment.h"
#include "tqnttesting.h"
#include "zrx/ge/zcgepolyline3d.h"

namespace {

using TrenchDrawTest = nttest::NetworkDrawing;
using RunPipe = TqRsNetTrenchSegment::TqRsNetTrenchSegmentParams;

// Adds a run with a single pipe between the two points. Both ground elevations are set 2 above the
// pipe's ends, so the run has a depth from which its contour at the top can be computed once
// calculate is called.
TqRsNetTrenchSegment* addDrawnRun(TqDbNetTrench& trench, ZcGePoint3d from, ZcGePoint3d to) {
    TqRsNetTrenchSegment* run = trench.createNewSegment();
    RunPipe* pipe = run->addParams();
    pipe->setStartPipeCoordinate(from);
    pipe->setEndPipeCoordinate(to);
    pipe->setPipeDiameter(0.5);
    pipe->setWorkZone(0.3);
    pipe->setPouringHeight(0.1);
    pipe->setStartElevation(from.z + 2);
    pipe->setEndElevation(to.z + 2);
    return run;
}

// A rectangular pit (top 4 by 3) centred at the point.
TqRsNetTrenchDitch* addDrawnPit(TqDbNetTrench& trench, double x, double y) {
    TqRsNetTrenchDitch* pit = nttest::addRectangularPit(trench);
    pit->setShaftPosition(ZcGePoint3d(x, y, 0));
    return pit;
}

// Flattens the visible pieces of a run into one list of corners, so the borders between pieces are
// lost; tests that care about the split ask for the pieces themselves. The pieces stay with the
// run and are not deleted here.
std::vector<ZcGePoint2d> drawnPartPoints(const TqRsNetTrenchSegment* run) {
    ZcArray<void*> parts;
    run->getDrawingEntities(parts);
    std::vector<ZcGePoint2d> points;
    for (int i = 0; i < parts.length(); ++i) {
        // The array holds untyped pointers. They are turned back into ZcDbEntity first and then
        // cast down, because a void pointer has to be read back as the type it was stored from.
        const auto* polyline = static_cast<const ZcDbPolyline*>(static_cast<ZcDbEntity*>(parts[i]));
        for (unsigned k = 0; k < polyline->numVerts(); ++k) {
            ZcGePoint2d p;
            polyline->getPointAt(k, p);
            points.push_back(p);
        }
    }
    return points;
}

// 1 inside, 2 on, 0 outside the contour.
int drawnLocation(const ZcDbPolyline& contour, const ZcGePoint2d& point) {
    ZcGePoint3dArray vertices;
    for (unsigned i = 0; i < contour.numVerts(); ++i) {
        ZcGePoint3d v;
        contour.getPointAt(i, v);
        vertices.append(v);
    }
    TqMtMathematics maths;
    // Starts at -1, which is none of the three answers, so a call that sets nothing cannot be
    // taken for outside.
    int location = -1;
    maths.tqmtPointLocationContour(ZcGePolyline3d(vertices), ZcGePoint3d(point.x, point.y, 0),
                                   location);
    return location;
}

// A set, because a run cut into several pieces draws several primitives with the same marker, and
// these must count once.
std::set<std::int64_t> drawnMarkers(const tqheadless::RecordingWorldDraw& draw) {
    std::set<std::int64_t> seen;
    for (const auto& p : draw.primitives()) seen.insert(p.marker);
    return seen;
}

TEST_F(TrenchDrawTest, PitsAndRunsDrawWithTheirMarkers) {
    TqDbNetTrench trench;
    addDrawnPit(trench, 0, 0);
    addDrawnPit(trench, 30, 0);
    addDrawnRun(trench, {0, 0, 98}, {10, 0, 98});
    addDrawnRun(trench, {10, 10, 98}, {20, 10, 98});
    addDrawnRun(trench, {20, -10, 98}, {30, -10, 98});
    // The order matters: calculate builds the contours and raises the update flag, and
    // updateDrawingEntities then cuts the runs and lowers it.
    trench.calculate();
    trench.updateDrawingEntities();
    EXPECT_FALSE(trench.needToUpdate());
    tqheadless::RecordingWorldDraw draw;
    trench.worldDraw(&draw);
    EXPECT_EQ(drawnMarkers(draw), (std::set<std::int64_t>{1, 2, 3, 4, 5}));
    // Markers count from 1 through the pits and then go on through the runs. With two pits, the
    // run at index 1 gets 2 + 1 + 1 = 4. An element of another trench gets 0, which no element of
    // this one uses.
    EXPECT_EQ(trench.markerOf(trench.segmentAt(1)), 4);
    EXPECT_EQ(trench.markerOf(trench.ditchAt(1)), 2);
    TqDbNetTrench other;
    EXPECT_EQ(trench.markerOf(addDrawnRun(other, {0, 0, 0}, {1, 0, 0})), 0);
}

TEST_F(TrenchDrawTest, APlotShowsTheTrenchOnlyWhenAsked) {
    TqDbNetTrench trench;
    addDrawnPit(trench, 0, 0);
    tqheadless::RecordingWorldDraw draw;
    // The context now claims to be plotting. The same trench must draw nothing until its plot flag
    // is set, and then its one pit gives a single polyline.
    draw.recordingContext().setPlotGeneration(true);
    trench.worldDraw(&draw);
    EXPECT_TRUE(draw.primitives().empty());
    trench.setDrawOnPlot(true);
    trench.worldDraw(&draw);
    EXPECT_EQ(draw.count(tqheadless::RecordedPrimitive::Kind::kPolyline), 1u);
    TqDbNetTrench empty;
    // The polyline recorded above has to go first, or the check for the empty trench would see it.
    draw.clear();
    draw.recordingContext().setPlotGeneration(false);
    empty.worldDraw(&draw);
    EXPECT_TRUE(draw.primitives().empty());
}

TEST_F(TrenchDrawTest, ARunStopsAtAPitAndOnlyAnUpdateRecomputesIt) {
    TqDbNetTrench trench;
    // A pit 6 by 6 at the top, wider than the run.
    TqRsNetTrenchDitch* pit = addDrawnPit(trench, 10, 0);
    // The pit now covers x from 7 to 13, and the run goes from 0 to 20 along its middle. The run
    // is narrower than the pit, so it is cut right through and leaves a piece on either side.
    pit->setShaftA(4);
    pit->setShaftB(4);
    TqRsNetTrenchSegment* run = addDrawnRun(trench, {0, 0, 98}, {20, 0, 98});
    trench.calculate();
    trench.updateDrawingEntities();
    std::unique_ptr<ZcDbPolyline> pitContour(pit->upContour());
    const std::vector<ZcGePoint2d> parts = drawnPartPoints(run);
    ASSERT_FALSE(parts.empty());
    // Having no point inside the pit would also hold for pieces that stop short of it. This flag
    // makes sure that at least one corner lies on the contour itself.
    bool onPit = false;
    for (const ZcGePoint2d& p : parts) {
        EXPECT_NE(drawnLocation(*pitContour, p), 1) << p.x << "," << p.y;
        onPit = onPit || drawnLocation(*pitContour, p) == 2;
    }
    EXPECT_TRUE(onPit) << "the parts end on the pit's contour";
    ZcArray<void*> pieces;
    run->getDrawingEntities(pieces);
    EXPECT_GE(pieces.length(), 2) << "parts either side of the pit";

    // Moved without the flag: nothing is recomputed.
    pit->setShaftPosition(ZcGePoint3d(50, 50, 0));
    trench.setNeedToUpdate(false);
    trench.updateDrawingEntities();
    EXPECT_EQ(drawnPartPoints(run), parts);
    // With the flag up the cut is worked out again. The pit now stands at (50, 50), away from the
    // run, so the run comes back in one piece.
    trench.setNeedToUpdate(true);
    trench.updateDrawingEntities();
    run->getDrawingEntities(pieces);
    EXPECT_EQ(pieces.length(), 1) << "the whole contour again";
}

TEST_F(TrenchDrawTest, OverlappingRunsBothLoseTheOverlap) {
    TqDbNetTrench trench;
    TqRsNetTrenchSegment* first = addDrawnRun(trench, {0, 0, 98}, {10, 0, 98});
    // The second run crosses the first at (5, 0), and each sticks out on both sides of the other.
    // Neither run takes precedence: both lose the shared area and are left with at least two
    // pieces.
    TqRsNetTrenchSegment* second = addDrawnRun(trench, {5, -5, 98}, {5, 5, 98});
    trench.calculate();
    trench.updateDrawingEntities();
    std::unique_ptr<ZcDbPolyline> firstContour(first->upContour());
    std::unique_ptr<ZcDbPolyline> secondContour(second->upContour());
    // Location 1 means inside. Corners on the other run's contour, location 2, are expected,
    // because that is where the cut is made.
    for (const ZcGePoint2d& p : drawnPartPoints(first))
        EXPECT_NE(drawnLocation(*secondContour, p), 1);
    for (const ZcGePoint2d& p : drawnPartPoints(second))
        EXPECT_NE(drawnLocation(*firstContour, p), 1);
    ZcArray<void*> pieces;
    first->getDrawingEntities(pieces);
    EXPECT_GE(pieces.length(), 2);
    second->getDrawingEntities(pieces);
    EXPECT_GE(pieces.length(), 2);
}

TEST_F(TrenchDrawTest, HighlightedElementsShowInTheHighlightColour) {
    TqDbNetTrench trench;
    TqRsNetTrenchDitch* pit = addDrawnPit(trench, 0, 0);
    TqRsNetTrenchDitch* plain = addDrawnPit(trench, 20, 0);
    pit->setColorIndex(3);
    plain->setColorIndex(4);
    trench.highlightElement(pit);
    // The cast gives the null a pit type. The call must be harmless and mark nothing, as the check
    // on the plain pit shows.
    trench.highlightElement(static_cast<TqRsNetTrenchDitch*>(nullptr));
    EXPECT_EQ(trench.isElementHightlighted(pit), 1);
    EXPECT_EQ(trench.isElementHightlighted(plain), 0);
    tqheadless::RecordingWorldDraw draw;
    trench.worldDraw(&draw);
    ASSERT_EQ(draw.withMarker(1).size(), 1u);
    EXPECT_EQ(draw.withMarker(1)[0].traits.colorIndex, 1);
    EXPECT_EQ(draw.withMarker(2)[0].traits.colorIndex, 4);
    // The pit shows colour 1 while highlighted and its own colour 3 afterwards, so highlighting
    // must not overwrite the colour stored in the element.
    trench.unhighlightElements();
    EXPECT_EQ(trench.isElementHightlighted(pit), 0);
    draw.clear();
    trench.worldDraw(&draw);
    EXPECT_EQ(draw.withMarker(1)[0].traits.colorIndex, 3);
}

TEST_F(TrenchDrawTest, ATrenchColourReachesEveryElement) {
    TqDbNetTrench trench;
    TqRsNetTrenchDitch* pit = addDrawnPit(trench, 0, 0);
    TqRsNetTrenchSegment* run = addDrawnRun(trench, {0, 0, 98}, {10, 0, 98});
    ASSERT_EQ(trench.setColorIndex(6), Zcad::eOk);
    EXPECT_EQ(trench.colorIndex(), 6);
    EXPECT_EQ(pit->color().colorIndex(), 6);
    EXPECT_EQ(run->color().colorIndex(), 6);
    // The second pass sets a whole colour object instead of an index. Both ways must reach the
    // pits and the runs, replacing the 6 set before.
    ZcCmColor blue;
    blue.setColorIndex(5);
    ASSERT_EQ(trench.setColor(blue), Zcad::eOk);
    EXPECT_EQ(pit->color().colorIndex(), 5);
    EXPECT_EQ(run->color().colorIndex(), 5);
}

TEST_F(TrenchDrawTest, SubEntityPathsNameAndDeleteSingleElements) {
    // Made on the heap because the drawing's block takes the trench over when it is appended. From
    // then on the test closes it and does not delete it.
    auto* trench = new TqDbNetTrench();
    addDrawnPit(*trench, 0, 0);
    addDrawnPit(*trench, 30, 0);
    addDrawnRun(*trench, {0, 0, 98}, {10, 0, 98});
    addDrawnRun(*trench, {10, 10, 98}, {20, 10, 98});
    addDrawnRun(*trench, {20, -10, 98}, {30, -10, 98});
    trench->calculate();
    ZcDbObjectId id;
    {
        ZcDbBlockTableRecord* model = nullptr;
        ASSERT_EQ(zcdbOpenObject(model, db()->modelSpaceId(), ZcDb::kForWrite), Zcad::eOk);
        ASSERT_EQ(model->appendZcDbEntity(id, trench), Zcad::eOk);
        model->close();
    }
    int count = -1;
    ZcDbFullSubentPath* paths = nullptr;
    // Marker 4 is valid here, so it is the edge type that gets refused. The count must go from -1
    // to 0, so that a caller looping over it does nothing.
    EXPECT_EQ(trench->getSubentPathsAtGsMarker(ZcDb::kEdgeSubentType, 4, {}, ZcGeMatrix3d(), count,
                                               paths, 0, nullptr),
              Zcad::eInvalidSubentPath);
    EXPECT_EQ(count, 0);
    ASSERT_EQ(trench->getSubentPathsAtGsMarker(ZcDb::kClassSubentType, 4, {}, ZcGeMatrix3d(), count,
                                               paths, 0, nullptr),
              Zcad::eOk);
    ASSERT_EQ(count, 1);
    // The path is copied out before the array is released. The array was allocated by the call,
    // and freeing it with delete[] is up to the caller.
    const ZcDbFullSubentPath path = paths[0];
    delete[] paths;
    EXPECT_EQ(path.subentId().index(), 4);
    EXPECT_EQ(path.subentId().type(), ZcDb::kClassSubentType);
    EXPECT_EQ(path.objectIds()[0], id);
    ZcArray<ZcGsMarker> found;
    ASSERT_EQ(trench->getGsMarkersAtSubentPath(path, found), Zcad::eOk);
    EXPECT_EQ(found, (ZcArray<ZcGsMarker>{4}));

    // The number is kept because indexes shift on deletion: afterwards index 1 holds another run,
    // while a lookup by number shows that this one is gone.
    const int doomed = trench->segmentAt(1)->number();
    ZcDbFullSubentPathArray picked;
    picked.append(path);
    // Index 99 matches no element. It must be skipped without failing the call, so that the valid
    // path beside it still deletes its run and both pits stay.
    picked.append(ZcDbFullSubentPath(id, ZcDbSubentId(TqDbNetTrench::desc(), 99)));
    ASSERT_EQ(trench->deleteSubentPaths(picked), Zcad::eOk);
    EXPECT_EQ(trench->segmentNumber(), 2);
    EXPECT_EQ(trench->segmentByNumber(doomed), nullptr);
    EXPECT_EQ(trench->ditchNumber(), 2);
    trench->close();
}

TEST_F(TrenchDrawTest, ATrenchOfAnotherBlockNamesNoElements) {
    auto* trench = new TqDbNetTrench();
    addDrawnPit(*trench, 0, 0);
    ZcDbBlockTable* table = nullptr;
    ASSERT_EQ(db()->getBlockTable(table, ZcDb::kForWrite), Zcad::eOk);
    auto* block = new ZcDbBlockTableRecord();
    block->setName(L"ТРАНШЕЯ");
    ZcDbObjectId blockId;
    ASSERT_EQ(table->add(blockId, block), Zcad::eOk);
    table->close();
    // The trench goes into a named block instead of model space. Marker 1 would name its pit, so
    // the refusal comes from where the trench stands. With no paths returned there is nothing to
    // free.
    ASSERT_EQ(block->appendZcDbEntity(trench), Zcad::eOk);
    block->close();
    int count = -1;
    ZcDbFullSubentPath* paths = nullptr;
    EXPECT_EQ(trench->getSubentPathsAtGsMarker(ZcDb::kClassSubentType, 1, {}, ZcGeMatrix3d(), count,
                                               paths, 0, nullptr),
              Zcad::eInvalidInput);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(paths, nullptr);
    trench->close();
}

TEST_F(TrenchDrawTest, SnapsFallOnThePitsContourAndTheRunsVisibleParts) {
    TqDbNetTrench trench;
    addDrawnPit(trench, 0, 0);
    addDrawnRun(trench, {10, 0, 98}, {20, 0, 98});
    trench.calculate();
    trench.updateDrawingEntities();
    ZcGePoint3dArray snaps;
    ZcDbIntArray geomIds;
    ASSERT_EQ(trench.getOsnapPoints(ZcDb::kOsModeEnd, 1, {-1.9, -1.4, 0}, {}, ZcGeMatrix3d(), snaps,
                                    geomIds),
              Zcad::eOk);
    bool corner = false;
    // The pit's top is 4 by 3 around the origin, so its corner nearest the pick point is (-2,
    // -1.5).
    for (const ZcGePoint3d& p : snaps) corner = corner || p.isEqualTo({-2, -1.5, 0});
    EXPECT_TRUE(corner) << "the pit's corner";
    // The array is emptied between calls so that a corner found for the pit cannot be taken for a
    // result of the next call.
    snaps.removeAll();
    ASSERT_EQ(trench.getOsnapPoints(ZcDb::kOsModeEnd, 2, {19.9, 1.5, 0}, {}, ZcGeMatrix3d(), snaps,
                                    geomIds),
              Zcad::eOk);
    corner = false;
    for (const ZcGePoint3d& p : snaps) corner = corner || p.isEqualTo({20, 1.55, 0});
    EXPECT_TRUE(corner) << "the run's corner";
    snaps.removeAll();
    // One pit and one run use markers 1 and 2, so 7 names nothing. That counts as success without
    // snap points, not as an error.
    ASSERT_EQ(
        trench.getOsnapPoints(ZcDb::kOsModeEnd, 7, {0, 0, 0}, {}, ZcGeMatrix3d(), snaps, geomIds),
        Zcad::eOk);
    EXPECT_EQ(snaps.length(), 0);
}

}  // namespace
