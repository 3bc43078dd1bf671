// A cross section drawn into the section views of its sample line: one
// marker per drawn view mapped to the view's place in the line's list, its
// points, lines down and line by its style, only the dragged points while
// dragging, and the outline along it that clips a view.
#include <gtest/gtest.h>

#include <vector>

#include "sectionstesting.h"
#include "support/drawingtesting.h"
#include "headless/recordingworlddraw.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsectionstylesection.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbblocktable.h"
#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/ge/zcgepolyline2d.h"
#include "zrx/rx/zrxabort.h"

namespace {

using Kind = tqheadless::RecordedPrimitive::Kind;
using Section = ZcDbObjectPointer<TqDbCrossSection>;

// Both views stand in the sample line's list in the order of `views`, so `views[i]` is the view
// with index i. With scale 1 and the elevation window starting at 0, a point is drawn at x = view
// x + offset and y = elevation: offset -5 in the second view lies at x 195.
struct SectionDrawing : sctest::AlignmentSections {
    void SetUp() override {
        AlignmentSections::SetUp();
        lineId = addLine(100);
        auto* style = new TqDbSectionStyleSection();
        // All three components are switched on because the tests count primitives: the points are
        // recorded as circles, and the section line and the lines down as polylines.
        for (TqRsDisplayStyle* component :
             {style->displayPoint(), style->displaySegment(), style->displayLineDown()})
            component->setVisible(true);
        styleId = tqtest::addObject(db(), style);
        for (double x : {0.0, 200.0}) {
            auto* view = new TqDbSectionView();
            view->setSampleLineId(lineId);
            view->setPosition(ZcGePoint3d(x, 0, 0));
            view->setScale(1.0, 1.0);
            view->setOffsetElevation(-10, 10, 0, 20);
            // A fixed window: the views keep it when a section of the line
            // changes, so that the clip is measured against it.
            view->setOffsetDynamic(false);
            views.append(tqtest::addToModelSpace(db(), view));
            // The temporary pointer closes the line at the end of the statement, so the next pass
            // and the tests can open it again.
            ZcDbObjectPointer<TqDbSampleLine>(lineId, ZcDb::kForWrite)->viewAppend(views.last());
        }
    }
    // Returns the id of a closed section, so that each test picks its own open mode.
    // `updateReferences` runs last, once the section has its line, style and points and is in the
    // database.
    ZcDbObjectId section(std::initializer_list<ZcGePoint2d> points) {
        auto* made = new TqDbCrossSection();
        made->setSampleLineId(lineId);
        made->setStyleId(styleId);
        for (const ZcGePoint2d& p : points) made->pointAppend(p);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), made);
        Section(id, ZcDb::kForWrite)->updateReferences();
        return id;
    }
    ZcDbObjectId lineId, styleId;
    ZcDbObjectIdArray views;
};

TEST_F(SectionDrawing, NothingToDrawWithoutPointsOrLine) {
    const ZcDbObjectId empty = section({});
    tqheadless::RecordingWorldDraw draw;
    EXPECT_FALSE(Section(empty, ZcDb::kForRead)->worldDraw(&draw));
    EXPECT_TRUE(draw.primitives().empty());
    TqDbCrossSection lost;
    // The section has a point but no sample line, so the refusal comes from the missing line and
    // not from a lack of points.
    lost.pointAppend(0, 1);
    EXPECT_FALSE(lost.worldDraw(&draw));
    EXPECT_TRUE(draw.primitives().empty());
}

TEST_F(SectionDrawing, EachDrawnViewHasItsMarkerMappedToItsPlace) {
    const ZcDbObjectId id = section({{-5, 5}, {0, 8}, {5, 6}});
    {
        // The scope closes the write open before the section is opened again for reading.
        Section open(id, ZcDb::kForWrite);
        open->override(views[0])->setDrawSection(false);
    }
    tqheadless::RecordingWorldDraw draw;
    Section open(id, ZcDb::kForRead);
    ASSERT_TRUE(open->worldDraw(&draw));
    // Only the second view draws: three circles, three lines down, a line.
    EXPECT_EQ(draw.count(Kind::kCircle), 3u);
    EXPECT_EQ(draw.count(Kind::kPolyline), 4u);
    // Every primitive has marker 1, so the hidden view uses up no marker. Markers count the drawn
    // views from 1, while `viewIndex` is the zero-based place in the line's list: here marker 1
    // leads to index 1.
    EXPECT_EQ(draw.withMarker(1).size(), draw.primitives().size());
    TqDbCrossSection::GsMarkerData data;
    ASSERT_TRUE(open->markerMap().Lookup(1, data));
    EXPECT_EQ(data.viewIndex, 1);
    EXPECT_EQ(open->markerMap().GetCount(), 1);
    // Drawn through the second view: offset 0 at x 200, elevation 8 at y 8.
    const auto circles = draw.ofKind(Kind::kCircle);
    EXPECT_NEAR(circles[1].center.x, 200.0, 1e-9);
    EXPECT_NEAR(circles[1].center.y, 8.0, 1e-9);
}

TEST_F(SectionDrawing, OnePointHasItsCircleAndLineDownButNoLine) {
    const ZcDbObjectId id = section({{2, 7}});
    tqheadless::RecordingWorldDraw draw;
    ASSERT_TRUE(Section(id, ZcDb::kForRead)->worldDraw(&draw));
    EXPECT_EQ(draw.count(Kind::kCircle), 2u);
    const auto lines = draw.ofKind(Kind::kPolyline);
    ASSERT_EQ(lines.size(), 2u) << "one line down per view, no section line";
    // The second vertex of a line down is its lower end. Elevation 0 is the bottom of the window
    // and the views stand at y 0, so it ends at y 0.
    EXPECT_NEAR(lines[0].points[1].y, 0.0, 1e-9) << "down to the datum";
}

TEST_F(SectionDrawing, DraggingDrawsOnlyTheDraggedPoints) {
    const ZcDbObjectId id = section({{-5, 5}, {0, 8}, {5, 6}});
    Section open(id, ZcDb::kForWrite);
    ZcArray<int> dragged;
    dragged.append(1);
    // There are only three points, so index 7 matches none of them and must be passed over without
    // adding a primitive.
    dragged.append(7);
    open->setDraggedPoints(dragged);
    tqheadless::RecordingWorldDraw draw;
    draw.setDragging(true);
    ASSERT_TRUE(open->worldDraw(&draw));
    EXPECT_EQ(draw.count(Kind::kCircle), 2u) << "the dragged point in each view";
    // One polyline for each view, where a full draw of these three points gives four: three lines
    // down and the section line.
    EXPECT_EQ(draw.count(Kind::kPolyline), 2u);
    // A drag draw enters no view in the marker map.
    EXPECT_EQ(open->markerMap().GetCount(), 0);
}

TEST_F(SectionDrawing, TheClipOutlineRunsAlongTheSectionInsideTheWindow) {
    // The section runs past the window of -10 to 10 on both sides, so both ends of the outline
    // must be interpolated. At offset -10, halfway between (-20, 5) and (0, 10), the elevation is
    // 7.5, which gives (190, 7.5) in the second view.
    const ZcDbObjectId id = section({{-20, 5}, {0, 10}, {20, 5}});
    Section open(id, ZcDb::kForRead);
    ZcDbObjectPointer<TqDbSectionView> view(views[1], ZcDb::kForRead);
    ZcGePolyline2d outline;
    ASSERT_TRUE(open->getBoundaryForClip(outline, view.object()));
    const std::vector<ZcGePoint2d> expected = {
        {190, 0}, {190, 7.5}, {200, 10}, {210, 7.5}, {210, 0}};
    // Three points along the section plus one at each end dropped to the window's bottom. The
    // count is asserted because the loop reads by index.
    ASSERT_EQ(outline.numFitPoints(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(outline.fitPointAt(i).x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(outline.fitPointAt(i).y, expected[i].y, 1e-9) << i;
    }
    const ZcDbObjectId single = section({{1, 4}});
    // One point makes no line to run along, so there is no outline.
    EXPECT_FALSE(Section(single, ZcDb::kForRead)->getBoundaryForClip(outline, view.object()));
}

TEST_F(SectionDrawing, EachShownPointIsAGripInEachView) {
    const ZcDbObjectId id = section({{-5, 5}, {0, 8}, {5, 6}});
    ZcDbGripDataPtrArray grips;
    {
        Section open(id, ZcDb::kForWrite);
        open->setIsDinamicMode(false);
        ASSERT_EQ(open->getGripPoints(grips, 1.0, 1, ZcGeVector3d::kZAxis, 0), Zcad::eOk);
        // Three points in two views, listed view by view: grips 0 to 2 belong to the first view
        // and 3 to 5 to the second.
        EXPECT_EQ(grips.length(), 6);
        EXPECT_NEAR(grips[3]->gripPoint().x, 195.0, 1e-9) << "the second view's first point";
        // The section is told while the grips still exist. The array holds plain pointers, so the
        // test deletes each grip itself.
        open->gripStatus(ZcDb::kGripsToBeDeleted);
        for (int i = 0; i < grips.length(); ++i) delete grips[i];
        // The freed pointers must leave the array before it is filled again, or they would be
        // counted and deleted a second time.
        grips.setLogicalLength(0);
        // An unset point and one above the window have no grips.
        open->pointAppend(-1e20, -1e20);
        // Offset 7 is inside the window, so it is elevation 25, above the top of 20, that keeps
        // this point from having grips.
        open->pointAppend(7, 25);
        ASSERT_EQ(open->getGripPoints(grips, 1.0, 1, ZcGeVector3d::kZAxis, 0), Zcad::eOk);
        EXPECT_EQ(grips.length(), 6);
        open->gripStatus(ZcDb::kGripsToBeDeleted);
        for (int i = 0; i < grips.length(); ++i) delete grips[i];
        grips.setLogicalLength(0);
        open->setIsDinamicMode(true);
        ASSERT_EQ(open->getGripPoints(grips, 1.0, 1, ZcGeVector3d::kZAxis, 0), Zcad::eOk);
        EXPECT_EQ(grips.length(), 0) << "a dynamic section has none";
    }
}

TEST_F(SectionDrawing, AGripMovesItsPointInsideTheWindowOnly) {
    const ZcDbObjectId id = section({{-5, 5}, {0, 8}, {5, 6}});
    Section open(id, ZcDb::kForWrite);
    open->setIsDinamicMode(false);
    ZcDbGripDataPtrArray grips;
    ASSERT_EQ(open->getGripPoints(grips, 1.0, 1, ZcGeVector3d::kZAxis, 0), Zcad::eOk);
    ZcDbVoidPtrArray data;
    // The grip's `appData` tells the section which point is moved, so the grips must stay alive
    // until the last move.
    data.append(grips[1]->appData());
    // Right by 7 and up by 1 in a view of scale 1: past its neighbour.
    ASSERT_EQ(open->moveGripPointsAt(data, ZcGeVector3d(7, 1, 0), 0), Zcad::eOk);
    // The moved point goes from (0, 8) to (7, 9) and passes the one at offset 5. The points stay
    // sorted by offset, so the old neighbour now has index 1 and the moved point index 2.
    EXPECT_EQ(open->pointAt(1)->offset(), 5.0);
    EXPECT_EQ(open->pointAt(2)->offset(), 7.0);
    EXPECT_EQ(open->pointAt(2)->elevation(), 9.0);
    ASSERT_EQ(open->draggedPoints().length(), 1);
    // Out of the window: the point stays, its index is still dragged.
    ZcDbVoidPtrArray outside;
    outside.append(grips[0]->appData());
    ASSERT_EQ(open->moveGripPointsAt(outside, ZcGeVector3d(0, 50, 0), 0), Zcad::eOk);
    EXPECT_EQ(open->pointAt(0)->elevation(), 5.0);
    // Still one entry after a second call with another grip: the list holds the points of the
    // latest move and does not grow from call to call.
    EXPECT_EQ(open->draggedPoints().length(), 1);
    // One grip twice in one call moves once.
    ZcDbVoidPtrArray twice;
    twice.append(grips[0]->appData());
    twice.append(grips[0]->appData());
    ASSERT_EQ(open->moveGripPointsAtSubentPaths(ZcDbFullSubentPathArray(), twice,
                                                ZcGeVector3d(0, 1, 0), 0),
              Zcad::eOk);
    // Elevation 5 plus 1 gives 6; applying the repeated grip again would give 7.
    EXPECT_EQ(open->pointAt(0)->elevation(), 6.0);
    open->gripStatus(ZcDb::kGripsToBeDeleted);
    for (int i = 0; i < grips.length(); ++i) delete grips[i];
}

TEST_F(SectionDrawing, SubentitiesAreTheDrawnViews) {
    const ZcDbObjectId id = section({{-5, 5}, {0, 8}});
    Section open(id, ZcDb::kForRead);
    int count = 0;
    ZcDbFullSubentPath* paths = nullptr;
    // Marker 0 is refused even for the right sub-entity type, and the edge type is refused even
    // with a valid marker, each with its own status.
    EXPECT_EQ(
        static_cast<int>(open->getSubentPathsAtGsMarker(ZcDb::kClassSubentType, 0, ZcGePoint3d(),
                                                        ZcGeMatrix3d(), count, paths, 0, nullptr)),
        24);
    EXPECT_EQ(
        static_cast<int>(open->getSubentPathsAtGsMarker(ZcDb::kEdgeSubentType, 1, ZcGePoint3d(),
                                                        ZcGeMatrix3d(), count, paths, 0, nullptr)),
        230);
    ASSERT_EQ(open->getSubentPathsAtGsMarker(ZcDb::kClassSubentType, 2, ZcGePoint3d(),
                                             ZcGeMatrix3d(), count, paths, 0, nullptr),
              Zcad::eOk);
    ASSERT_EQ(count, 1);
    // The sub-entity index equals the marker, which lets the path be turned back into the same
    // marker below.
    EXPECT_EQ(paths[0].subentId().index(), 2);
    ZcArray<ZcGsMarker> markers;
    ASSERT_EQ(open->getGsMarkersAtSubentPath(paths[0], markers), Zcad::eOk);
    EXPECT_EQ(markers.last(), 2);
    // The array of paths belongs to the caller, who frees it with `delete[]`.
    delete[] paths;
    ZcGePoint3dArray points;
    EXPECT_EQ(static_cast<int>(open->intersectWith(nullptr, ZcDb::kOnBothOperands, points)), 20);
}

// Outside model and paper space, or where the drawing does not say which
// they are, a section offers no sub-entity paths: a status, never an abort.
TEST_F(SectionDrawing, NoSubentitiesWhereTheOwnSpaceIsNotKnown) {
    // Asks for the type and marker that succeed at the end of the test. `count` starts at -1, so
    // finding 0 proves that the refusing call set it.
    auto paths = [](const TqDbCrossSection& section) {
        int count = -1;
        ZcDbFullSubentPath* found = nullptr;
        const int status = static_cast<int>(section.getSubentPathsAtGsMarker(
            ZcDb::kClassSubentType, 2, ZcGePoint3d(), ZcGeMatrix3d(), count, found, 0, nullptr));
        EXPECT_EQ(count, 0);
        EXPECT_EQ(found, nullptr);
        return status;
    };
    // Emptied first, so that the check further down sees only what this test's calls logged.
    zrx::clearAbortLog();
    {
        // In another block.
        ZcDbObjectId blockId;
        ZcDbBlockTable* table = nullptr;
        ASSERT_EQ(db()->getBlockTable(table, ZcDb::kForWrite), Zcad::eOk);
        auto* block = new ZcDbBlockTableRecord();
        block->setName(L"Сечения");
        ASSERT_EQ(table->add(blockId, block), Zcad::eOk);
        // Block and table are both closed before the section is added, since the block has to be
        // opened again by its id.
        block->close();
        table->close();
        auto* made = new TqDbCrossSection();
        made->pointAppend(ZcGePoint2d(0, 8));
        Section open(tqtest::addToBlock(blockId, made), ZcDb::kForRead);
        EXPECT_EQ(paths(*open.object()), 3);
    }
    const ZcDbObjectId id = section({{-5, 5}, {0, 8}});
    {
        // The block table does not open while another holds it for write.
        ZcDbBlockTable* table = nullptr;
        ASSERT_EQ(db()->getBlockTable(table, ZcDb::kForWrite), Zcad::eOk);
        {
            // The inner scope closes the section while the table is still held, so the query runs
            // entirely under the write lock.
            Section open(id, ZcDb::kForRead);
            EXPECT_EQ(paths(*open.object()), 3);
        }
        table->close();
    }
    {
        // An owner but no drawing.
        TqDbCrossSection loose;
        // Only the owner id is set; the section is never added to a database, so there is no block
        // table to ask.
        ASSERT_EQ(loose.setOwnerId(db()->modelSpaceId()), Zcad::eOk);
        EXPECT_EQ(paths(loose), 3);
    }
    EXPECT_TRUE(zrx::abortLog().empty());
    // Once the table opens again the section in model space has its paths.
    Section open(id, ZcDb::kForRead);
    int count = 0;
    ZcDbFullSubentPath* found = nullptr;
    ASSERT_EQ(open->getSubentPathsAtGsMarker(ZcDb::kClassSubentType, 2, ZcGePoint3d(),
                                             ZcGeMatrix3d(), count, found, 0, nullptr),
              Zcad::eOk);
    EXPECT_EQ(count, 1);
    delete[] found;
}

}  // namespace
