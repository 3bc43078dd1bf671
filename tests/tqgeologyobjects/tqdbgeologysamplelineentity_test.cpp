// The geological sample line as an entity of the editor: it answers the
// entity questions (plane, coordinate system, extents, snaps, intersections,
// transformation) as its polyline does, offers no grips, opens and redraws
// its views and lays its measuring plan out in the drawing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "geologytesting.h"
#include "support/drawingtesting.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyextendeddata.h"
#include "tqgeologyobjects/tqdbgeologysampleline.h"
#include "tqgeologyobjects/tqdbgeologysectionview.h"
#include "tqgeologyobjects/tqdbgeologysite.h"
#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbobjectreactor.h"
#include "zrx/db/zdbpolyline.h"

namespace {

using Line = TqDbGeologySampleLine;

// Builds a small drawing in which a sample line can be questioned as an entity. SetUp puts a site
// into the database, and addLine makes boreholes of that site, a line and the extended data that
// joins them, then hands back the line's id. A test opens that id for reading or writing as its
// questions require. siteId has to be set before addLine runs, since the boreholes and the data
// both take it.
struct SampleLineEntity : gotest::LoadedGeology {
    void SetUp() override {
        gotest::LoadedGeology::SetUp();
        siteId = tqtest::addObject(db(), new TqDbGeologySite());
    }
    // A line of the site through boreholes at the points.
    ZcDbObjectId addLine(std::initializer_list<ZcGePoint2d> points) {
        ZcDbObjectIdArray boreholes;
        for (const ZcGePoint2d& at : points) {
            auto* borehole = new TqDbGeologyBorehole();
            borehole->setDatabaseDefaults(db());
            borehole->setGeologySiteId(siteId);
            borehole->setPosition(ZcGePoint3d(at.x, at.y, 100));
            boreholes.append(tqtest::addToModelSpace(db(), borehole));
        }
        // The line enters the drawing before its data, because the data is constructed with the
        // line's id. The link back from the line is made below, once the data has an id too.
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), new Line());
        const ZcDbObjectId dataId =
            tqtest::addToModelSpace(db(), new TqDbGeologyExtendedData(siteId, id));
        {
            // The block closes the data before the line is opened and updated. While it stayed
            // open for writing, nothing else could open it to read the boreholes.
            ZcDbObjectPointer<TqDbGeologyExtendedData> data(dataId, ZcDb::kForWrite);
            data->updateReferences();
            // The order of the boreholes becomes the order of the vertices: points (0,0), (10,0),
            // (10,30) give a line that starts at (0,0) and ends at (10,30).
            data->boreholeAppend(boreholes);
        }
        ZcDbObjectPointer<Line> line(id, ZcDb::kForWrite);
        line->setGeologyExtendedDataId(dataId);
        // Comes last, since the vertices are drawn from the boreholes held by the data just
        // linked.
        line->updateLine();
        return id;
    }
    static void polylineThrough(std::initializer_list<ZcGePoint2d> points, ZcDbPolyline& polyline) {
        // The index numVerts() is one past the last vertex, so each point goes to the end and the
        // given order is kept.
        for (const ZcGePoint2d& at : points) polyline.addVertexAt(polyline.numVerts(), at);
    }
    static bool holds(const ZcGePoint3dArray& points, const ZcGePoint3d& point) {
        // Tells only that the point is among the others, within 1e-9. Extra points go unnoticed,
        // so tests that care about the number check the length as well.
        for (const ZcGePoint3d& p : points)
            if (p.distanceTo(point) < 1e-9) return true;
        return false;
    }
    std::vector<ZcDbObjectId> modelSpace() {
        // The temporary pointer closes the record when the statement ends. The ids are a copy, so
        // the model space is free to take new entities between two calls.
        return ZcDbObjectPointer<ZcDbBlockTableRecord>(db()->modelSpaceId(), ZcDb::kForRead)
            ->entityIds();
    }
    ZcDbObjectId siteId;
};

TEST_F(SampleLineEntity, AnswersThePlaneExtentsSnapsAndCrossingsOfItsPolyline) {
    const ZcDbObjectId id = addLine({{0, 0}, {10, 0}, {10, 30}});
    ZcDbObjectPointer<Line> line(id, ZcDb::kForRead);
    EXPECT_TRUE(line->isPlanar());
    ZcGePlane plane;
    // Starts as the opposite of the expected answer, so a getPlane that leaves the argument alone
    // fails the check.
    ZcDb::Planarity planarity = ZcDb::kNonPlanar;
    ASSERT_EQ(line->getPlane(plane, planarity), Zcad::eOk);
    EXPECT_EQ(planarity, ZcDb::kPlanar);
    EXPECT_TRUE(plane.normal().isParallelTo(ZcGeVector3d::kZAxis));
    ZcGeMatrix3d ecs;
    ASSERT_EQ(line->getEcs(ecs), Zcad::eOk);
    EXPECT_TRUE(ecs.isEqualTo(ZcGeMatrix3d::kIdentity));

    ZcDbExtents box;
    ASSERT_EQ(line->getGeomExtents(box), Zcad::eOk);
    // The boreholes stand at height 100, yet the box lies at z 0: the line takes only x and y from
    // them.
    EXPECT_TRUE(box.minPoint().isEqualTo(ZcGePoint3d(0, 0, 0)));
    EXPECT_TRUE(box.maxPoint().isEqualTo(ZcGePoint3d(10, 30, 0)));

    // Snapping to an end near the last vertex finds it.
    ZcGePoint3dArray snaps;
    ZcDbIntArray geomIds;
    // The pick point is 1 below the last vertex. Other end points may be returned too, so the
    // check asks only whether (10,30) is among them.
    ASSERT_EQ(line->getOsnapPoints(ZcDb::kOsModeEnd, 0, ZcGePoint3d(10, 29, 0), ZcGePoint3d(),
                                   ZcGeMatrix3d::kIdentity, snaps, geomIds),
              Zcad::eOk);
    EXPECT_TRUE(holds(snaps, ZcGePoint3d(10, 30, 0)));

    // A line across the second segment meets it at (10, 15); one that stops
    // short meets it only when extended.
    ZcDbLine across(ZcGePoint3d(-5, 15, 0), ZcGePoint3d(20, 15, 0));
    // Drawn from x 20 towards x 15, it ends 5 short of the segment at x 10. Only an extension
    // beyond its end reaches that segment.
    ZcDbLine shortOne(ZcGePoint3d(20, 15, 0), ZcGePoint3d(15, 15, 0));
    const ZcGePlane ground(ZcGePoint3d::kOrigin, ZcGeVector3d::kZAxis);
    // One crossing for the long line also shows that the polyline is open: a closing segment from
    // (10,30) back to (0,0) would add a second one at (5,15).
    const struct {
        const ZcDbLine* other;
        ZcDb::Intersect mode;
        bool projected;
        int count;
    } cases[] = {{&across, ZcDb::kOnBothOperands, false, 1},
                 {&across, ZcDb::kOnBothOperands, true, 1},
                 {&shortOne, ZcDb::kOnBothOperands, false, 0},
                 {&shortOne, ZcDb::kExtendArg, false, 1}};
    for (const auto& c : cases) {
        ZcGePoint3dArray points;
        // The ground plane is z 0, where both entities already lie, so projecting onto it must not
        // change the result.
        const Zcad::ErrorStatus es = c.projected
                                         ? line->intersectWith(c.other, c.mode, ground, points)
                                         : line->intersectWith(c.other, c.mode, points);
        ASSERT_EQ(es, Zcad::eOk);
        // The mode and the flag are printed to tell which row of the table failed.
        ASSERT_EQ(points.length(), c.count) << c.mode << c.projected;
        if (c.count) EXPECT_TRUE(holds(points, ZcGePoint3d(10, 15, 0)));
    }

    // The box of a vertical line at x 5 crosses the line's box at its top
    // and bottom sides.
    ZcDbLine upright(ZcGePoint3d(5, -10, 0), ZcGePoint3d(5, 40, 0));
    ZcGePoint3dArray boxPoints;
    // The box spans (0,0) to (10,30), so x 5 meets it at y 0 and y 30. The polyline itself would
    // be met only at (5,0), which tells the two kinds of intersection apart.
    ASSERT_EQ(line->boundingBoxIntersectWith(&upright, ZcDb::kOnBothOperands, boxPoints, 0, 0),
              Zcad::eOk);
    EXPECT_EQ(boxPoints.length(), 2);
    EXPECT_TRUE(holds(boxPoints, ZcGePoint3d(5, 0, 0)));
    EXPECT_TRUE(holds(boxPoints, ZcGePoint3d(5, 30, 0)));
    ZcGePoint3dArray raised;
    // The plane lies at z 7, so the crossing at (5,30,0) is expected as (5,30,7).
    const ZcGePlane high(ZcGePoint3d(0, 0, 7), ZcGeVector3d::kZAxis);
    ASSERT_EQ(line->boundingBoxIntersectWith(&upright, ZcDb::kOnBothOperands, high, raised, 0, 0),
              Zcad::eOk);
    EXPECT_TRUE(holds(raised, ZcGePoint3d(5, 30, 7)));
}

TEST_F(SampleLineEntity, SubEntityQuestionsAnswerAsThePolylineDoes) {
    const ZcDbObjectId id = addLine({{0, 0}, {10, 0}, {10, 30}});
    ZcDbObjectPointer<Line> line(id, ZcDb::kForRead);
    // A plain polyline with the same vertices serves as the reference: the test fixes no answers
    // of its own, it only demands that both agree.
    ZcDbPolyline same;
    polylineThrough({{0, 0}, {10, 0}, {10, 30}}, same);
    const ZcDbFullSubentPath path;
    ZcArray<ZcGsMarker> markers, polylineMarkers;
    EXPECT_EQ(line->getGsMarkersAtSubentPath(path, markers),
              same.getGsMarkersAtSubentPath(path, polylineMarkers));
    EXPECT_EQ(markers.length(), polylineMarkers.length());
    // subentPtr hands over a new entity that the caller must delete. Only whether there is one is
    // compared.
    std::unique_ptr<ZcDbEntity> sub(line->subentPtr(path));
    std::unique_ptr<ZcDbEntity> polylineSub(same.subentPtr(path));
    EXPECT_EQ(sub == nullptr, polylineSub == nullptr);
    // The null start values keep the delete[] below harmless when a call returns no paths.
    int paths = -1, polylinePaths = -1;
    ZcDbFullSubentPath *found = nullptr, *polylineFound = nullptr;
    EXPECT_EQ(line->subGetSubentPathsAtGsMarker(ZcDb::kEdgeSubentType, 1, ZcGePoint3d(5, 0, 0),
                                                ZcGeMatrix3d::kIdentity, paths, found, 0, nullptr),
              same.getSubentPathsAtGsMarker(ZcDb::kEdgeSubentType, 1, ZcGePoint3d(5, 0, 0),
                                            ZcGeMatrix3d::kIdentity, polylinePaths, polylineFound));
    EXPECT_EQ(paths, polylinePaths);
    delete[] found;
    delete[] polylineFound;
}

TEST_F(SampleLineEntity, TransformingMovesTheLineAndACopyIsTheMovedPolyline) {
    const ZcDbObjectId id = addLine({{0, 0}, {10, 0}, {10, 30}});
    const ZcGeMatrix3d shift = ZcGeMatrix3d::translation(ZcGeVector3d(100, 200, 0));
    {
        // Read access is enough for a copy. The block ends it before the second block opens the
        // same line for writing.
        ZcDbObjectPointer<Line> line(id, ZcDb::kForRead);
        ZcDbEntity* copy = nullptr;
        ASSERT_EQ(line->getTransformedCopy(shift, copy), Zcad::eOk);
        // The copy belongs to no database, so the test has to delete it, also when an assertion
        // below leaves early.
        std::unique_ptr<ZcDbEntity> owned(copy);
        // The cast gives null for anything but a polyline, so this also shows that the copy is not
        // another sample line.
        const auto* moved = ZcDbPolyline::cast(copy);
        ASSERT_NE(moved, nullptr);
        ASSERT_EQ(moved->numVerts(), 3u);
        ZcGePoint2d last;
        moved->getPointAt(2, last);
        // (10,30) shifted by (100,200) is (110,230).
        EXPECT_TRUE(last.isEqualTo(ZcGePoint2d(110, 230)));
        // The line itself stays.
        EXPECT_TRUE(line->endPoint().isEqualTo(ZcGePoint2d(10, 30)));
    }
    {
        ZcDbObjectPointer<Line> line(id, ZcDb::kForWrite);
        ASSERT_EQ(line->transformBy(shift), Zcad::eOk);
        EXPECT_TRUE(line->startPoint().isEqualTo(ZcGePoint2d(100, 200)));
        // The middle point is the middle vertex, (10,0) moved to (110,200). Halfway along the
        // length of 40 would be (110,210) instead.
        EXPECT_TRUE(line->middlePoint().isEqualTo(ZcGePoint2d(110, 200)));
        EXPECT_NEAR(line->length(), 40.0, 1e-9);
        // Stood up about the X axis the line's own system turns with it: its
        // Z axis is the polyline's new normal.
        ASSERT_EQ(line->transformBy(ZcGeMatrix3d::rotation(M_PI / 2, ZcGeVector3d::kXAxis)),
                  Zcad::eOk);
        ZcGeMatrix3d ecs;
        ASSERT_EQ(line->getEcs(ecs), Zcad::eOk);
        // A quarter turn about X takes (0,0,1) to (0,-1,0).
        const ZcGeVector3d z = ecs * ZcGeVector3d::kZAxis;
        EXPECT_TRUE(z.isParallelTo(ZcGeVector3d(0, -1, 0)));
        EXPECT_FALSE(ecs.isEqualTo(ZcGeMatrix3d::kIdentity));
    }
}

TEST_F(SampleLineEntity, OffersNoGripsAndMovingOneChangesNothing) {
    const ZcDbObjectId id = addLine({{0, 0}, {10, 0}, {10, 30}});
    ZcDbObjectPointer<Line> line(id, ZcDb::kForWrite);
    ZcGePoint3dArray grips;
    ZcDbIntArray modes, ids;
    // Both overloads are asked, since an editor may collect grips as plain points or as grip data.
    ASSERT_EQ(line->getGripPoints(grips, modes, ids), Zcad::eOk);
    EXPECT_TRUE(grips.isEmpty());
    ZcDbGripDataPtrArray gripData;
    ASSERT_EQ(line->getGripPoints(gripData, 1.0, 3, ZcGeVector3d::kZAxis, 0), Zcad::eOk);
    EXPECT_TRUE(gripData.isEmpty());
    ZcDbIntArray first;
    first.append(0);
    // Moving index 0 succeeds although no grip was offered. A start point of (5,5) would betray
    // that the move had been applied.
    EXPECT_EQ(line->moveGripPointsAt(first, ZcGeVector3d(5, 5, 0)), Zcad::eOk);
    EXPECT_TRUE(line->startPoint().isEqualTo(ZcGePoint2d(0, 0)));
}

// Counts the modifications of the objects it watches.
struct ModifiedCounter : ZcDbObjectReactor {
    void modified(const ZcDbObject*) override { ++count; }
    int count = 0;
};

TEST_F(SampleLineEntity, OpensAndRedrawsItsViews) {
    const ZcDbObjectId id = addLine({{0, 0}, {10, 0}});
    auto* made = new TqDbGeologySectionView();
    made->setName(L"Разрез");
    const ZcDbObjectId viewId = tqtest::addToModelSpace(db(), made);
    ZcDbObjectId missing;
    // Not null, but the id of no object in this drawing, unlike the null id appended beside it.
    missing.setFromOldId(999999);
    {
        ZcDbObjectPointer<Line> line(id, ZcDb::kForWrite);
        line->viewAppend(viewId);
        line->viewAppend(ZcDbObjectId());
        line->viewAppend(missing);
    }
    ModifiedCounter counter;
    // The pointer closes the view at the end of the statement, so that viewUpdateAll can open it
    // later.
    ZcDbObjectPointer<TqDbGeologySectionView>(viewId, ZcDb::kForRead)->addReactor(&counter);
    {
        ZcDbObjectPointer<Line> line(id, ZcDb::kForRead);
        TqDbGeologySectionView* view = line->viewAt(0, ZcDb::kForRead);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->name(), CString(L"Разрез"));
        // viewAt hands the view over open, and the caller must close it. Left open for reading, it
        // could not be opened for the change that viewUpdateAll makes.
        view->close();
        EXPECT_EQ(line->viewAt(1, ZcDb::kForRead), nullptr);
        EXPECT_EQ(line->viewAt(2, ZcDb::kForRead), nullptr);
        // Index 3 lies past the three views appended and -1 before the first; both give null, as
        // the null and the missing id do.
        EXPECT_EQ(line->viewAt(3, ZcDb::kForRead), nullptr);
        EXPECT_EQ(line->viewAt(-1, ZcDb::kForRead), nullptr);
        line->viewUpdateAll();
    }
    // One notification for the one real view: the other two entries are passed over without
    // stopping the update.
    EXPECT_EQ(counter.count, 1);
    // The counter lives on the stack and the view in the drawing, so the view must forget it
    // before the test returns.
    ZcDbObjectPointer<TqDbGeologySectionView>(viewId, ZcDb::kForRead)->removeReactor(&counter);
}

TEST_F(SampleLineEntity, TheTestPlanLaysOneLinePerSegmentIntoTheDrawing) {
    const ZcDbObjectId id = addLine({{0, 0}, {10, 0}, {10, 30}});
    const std::vector<ZcDbObjectId> before = modelSpace();
    ZcDbObjectPointer<Line>(id, ZcDb::kForRead)->drawTestPlan();
    const std::vector<ZcDbObjectId> after = modelSpace();
    // Three vertices make two segments, hence two new entities.
    ASSERT_EQ(after.size(), before.size() + 2);
    const ZcGePoint3d ends[2][2] = {{{0, 0, 0}, {10, 0, 0}}, {{10, 0, 0}, {10, 30, 0}}};
    for (int i = 0; i < 2; ++i) {
        // New entities stand after the old ones in the model space, so the old size is the index
        // of the first segment's line.
        ZcDbObjectPointer<ZcDbCurve> curve(after[before.size() + i], ZcDb::kForRead);
        ASSERT_EQ(curve.openStatus(), Zcad::eOk);
        ZcGePoint3d start, end;
        curve->getStartPoint(start);
        curve->getEndPoint(end);
        EXPECT_TRUE(start.isEqualTo(ends[i][0])) << i;
        EXPECT_TRUE(end.isEqualTo(ends[i][1])) << i;
    }
}

}  // namespace
