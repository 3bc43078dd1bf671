// A sample line to the editor: its mirror polyline answers the host's entity
// geometry (crossings, plane, coordinate system, edges, transformed copies,
// selection markers and the crossings of extents boxes).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "sectionstesting.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqutilities/tqutoutputscale.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/ge/zcgeplane.h"

namespace {

using EntityP3 = ZcGePoint3d;
using EntityLine = ZcDbObjectPointer<TqDbSampleLine>;
// A right angle in radians, used both to set the straight line square to the alignment and to turn
// lines about the X axis.
constexpr double kEntitySquare = 1.5707963267948966;

// A line across the alignment at station 40, from (40, 10) to (40, -4),
// and one along a polyline of the user's with a bend.
struct SampleLineEntity : sctest::AlignmentSections {
    void SetUp() override {
        sctest::AlignmentSections::SetUp();
        // The active project is a setting outside the database, so it is put to the same value
        // before and after each test.
        tqutSetProjectData(0, GUID{});
        // The widths 10 and 4 are measured to either side of the station point (40, 0), which
        // gives the ends (40, 10) and (40, -4).
        straightId =
            addLine(40, [](TqDbSampleLine& l) { l.setGeometryWidth(kEntitySquare, 10, 4); });
        // Three points give two edges that are not in one straight line, which is what makes the
        // plane of this line definite.
        bentId = addLine(70, [](TqDbSampleLine& l) {
            l.setGeometryPolyline(ZcGePoint2dArray({{65, 5}, {70, 0}, {72, -6}}));
        });
    }
    void TearDown() override {
        tqutSetProjectData(0, GUID{});
        sctest::AlignmentSections::TearDown();
    }
    ZcDbObjectId straightId, bentId;
};

// The path names an edge of a single object with no containers around it. Edge numbers start at 1,
// so the straight line has edge 1 and no edge 2.
ZcDbFullSubentPath sampleLineEdge(const ZcDbObjectId& id, ZcGsMarker index) {
    return ZcDbFullSubentPath(id, ZcDb::kEdgeSubentType, index);
}

// Points must match in order, within the geometry library's tolerance. The length is asserted
// first, which leaves the helper before the loop could read past the end of the expected list.
void expectSamePoints(const ZcGePoint3dArray& got, const std::vector<EntityP3>& want,
                      const char* what) {
    ASSERT_EQ(got.length(), static_cast<int>(want.size())) << what;
    for (int i = 0; i < got.length(); ++i)
        EXPECT_TRUE(got[i].isEqualTo(want[i])) << what << " #" << i;
}

TEST_F(SampleLineEntity, CrossingsAreTheMirrorsAndAHostCurveFindsThemToo) {
    EntityLine line(straightId, ZcDb::kForRead);
    // Calls go through the base class, the way the host makes them, while the mirror is asked
    // directly for comparison.
    const ZcDbEntity& entity = *line.object();
    const ZcDbPolyline& mirror = line->mirror();
    ZcDbLine across(EntityP3(30, 2, 0), EntityP3(50, 2, 0));
    ZcDbLine beside(EntityP3(30, 20, 0), EntityP3(50, 20, 0));
    ZcDbLine above(EntityP3(30, 2, 5), EntityP3(50, 2, 5));
    // The line at y = 20 lies beyond the end at y = 10, so it is met only when the sample line is
    // extended. The line at z = 5 passes over and is met only when both are projected into plan,
    // where the crossing is reported at z = 0.
    const struct {
        const char* what;
        const ZcDbLine* other;
        ZcDb::Intersect type;
        bool projected;
        std::vector<EntityP3> points;
    } cases[] = {
        {"a crossing line", &across, ZcDb::kOnBothOperands, false, {EntityP3(40, 2, 0)}},
        {"a line beyond the end", &beside, ZcDb::kOnBothOperands, false, {}},
        {"the sample line extended", &beside, ZcDb::kExtendThis, false, {EntityP3(40, 20, 0)}},
        {"a line above, in space", &above, ZcDb::kOnBothOperands, false, {}},
        {"a line above, in plan", &above, ZcDb::kOnBothOperands, true, {EntityP3(40, 2, 0)}},
    };
    for (const auto& c : cases) {
        // The arrays are new in each round because intersectWith appends to the array it is given.
        ZcGePoint3dArray mine, theirs, mirrored;
        const ZcGePlane& plan = ZcGePlane::kXYPlane;
        const Zcad::ErrorStatus es = c.projected ? entity.intersectWith(c.other, c.type, plan, mine)
                                                 : entity.intersectWith(c.other, c.type, mine);
        const Zcad::ErrorStatus onMirror =
            c.projected ? mirror.intersectWith(c.other, c.type, plan, mirrored)
                        : mirror.intersectWith(c.other, c.type, mirrored);
        // Finding no crossing is a success with an empty array, so the status is eOk for the cases
        // without points as well.
        ASSERT_EQ(es, Zcad::eOk) << c.what;
        EXPECT_EQ(onMirror, Zcad::eOk) << c.what;
        expectSamePoints(mine, c.points, c.what);
        expectSamePoints(mirrored, c.points, c.what);
        // Asked from the other side, kExtendThis would extend the host line instead of the sample
        // line, so the extended case has no matching reverse question. The projected case is left
        // out too.
        if (c.type != ZcDb::kOnBothOperands || c.projected) continue;
        // Asked the other way round, a host curve learns the same crossings.
        ASSERT_EQ(c.other->intersectWith(&entity, c.type, theirs), Zcad::eOk) << c.what;
        expectSamePoints(theirs, c.points, c.what);
    }
}

TEST_F(SampleLineEntity, ItLiesInThePlaneOfItsMirrorAndTakesItsSystem) {
    // A straight line lies in many planes and therefore reports kLinear, while the bend fixes a
    // single plane and gives kPlanar.
    const struct {
        const char* what;
        ZcDbObjectId id;
        ZcDb::Planarity planarity;
    } cases[] = {{"a straight line", straightId, ZcDb::kLinear},
                 {"a bent line", bentId, ZcDb::kPlanar}};
    for (const auto& c : cases) {
        // The line is opened for write because it is transformed further down.
        EntityLine line(c.id, ZcDb::kForWrite);
        const ZcDbEntity& entity = *line.object();
        EXPECT_TRUE(entity.isPlanar()) << c.what;
        ZcGePlane plane, mirrorPlane;
        ZcDb::Planarity planarity = ZcDb::kNonPlanar, mirrorPlanarity = ZcDb::kNonPlanar;
        ASSERT_EQ(entity.getPlane(plane, planarity), Zcad::eOk) << c.what;
        ASSERT_EQ(line->mirror().getPlane(mirrorPlane, mirrorPlanarity), Zcad::eOk) << c.what;
        EXPECT_EQ(planarity, c.planarity) << c.what;
        EXPECT_EQ(planarity, mirrorPlanarity) << c.what;
        // The planes are compared as planes, so a different origin or different axes within the
        // same plane would still pass.
        EXPECT_TRUE(plane.isCoplanarTo(mirrorPlane)) << c.what;
        // This has to come before the rotation, while the points still lie at z = 0 in the plane
        // just read.
        for (const ZcGePoint2d& p : line->linePoints())
            EXPECT_TRUE(plane.isOn(EntityP3(p.x, p.y, 0))) << c.what;

        // Stood up about the X axis, the mirror has a system of its own.
        ASSERT_EQ(line->transformBy(ZcGeMatrix3d::rotation(kEntitySquare, ZcGeVector3d::kXAxis)),
                  Zcad::eOk);
        ZcGeMatrix3d ecs, mirrorEcs;
        ASSERT_EQ(entity.getEcs(ecs), Zcad::eOk) << c.what;
        ASSERT_EQ(line->mirror().getEcs(mirrorEcs), Zcad::eOk) << c.what;
        EXPECT_TRUE(ecs.isEqualTo(mirrorEcs)) << c.what;
        // The Z axis of an entity's coordinate system is its normal, so this ties the matrix to
        // the turned mirror.
        EXPECT_TRUE((ecs * ZcGeVector3d::kZAxis).isEqualTo(line->mirror().normal())) << c.what;
        EXPECT_FALSE(ecs.isEqualTo(ZcGeMatrix3d::kIdentity)) << c.what;
    }
}

TEST_F(SampleLineEntity, ItsEdgesAndTransformedCopiesAreHostEntities) {
    EntityLine line(straightId, ZcDb::kForRead);
    const ZcDbEntity& entity = *line.object();
    // subentPtr returns a new entity that belongs to the caller, hence the owning pointer.
    std::unique_ptr<ZcDbEntity> edge(entity.subentPtr(sampleLineEdge(straightId, 1)));
    auto* segment = ZcDbLine::cast(edge.get());
    ASSERT_NE(segment, nullptr);
    EXPECT_TRUE(segment->startPoint().isEqualTo(EntityP3(40, 10, 0)));
    EXPECT_TRUE(segment->endPoint().isEqualTo(EntityP3(40, -4, 0)));
    // An edge number past the last one and an empty path both give a null pointer.
    for (const ZcDbFullSubentPath& none : {sampleLineEdge(straightId, 2), ZcDbFullSubentPath()}) {
        std::unique_ptr<ZcDbEntity> nothing(entity.subentPtr(none));
        EXPECT_EQ(nothing, nullptr);
    }

    // This is a copy of the points and not a reference, so it can show afterwards that the line
    // itself did not move.
    const ZcGePoint2dArray before = line->linePoints();
    ZcDbEntity* copy = nullptr;
    ASSERT_EQ(entity.getTransformedCopy(ZcGeMatrix3d::translation(ZcGeVector3d(5, 0, 0)), copy),
              Zcad::eOk);
    // Ownership is taken as soon as the call is known to have succeeded. The cast below is only a
    // second view of the same object and must not be deleted.
    std::unique_ptr<ZcDbEntity> owned(copy);
    auto* moved = ZcDbPolyline::cast(copy);
    ASSERT_NE(moved, nullptr) << "the copy is the mirror's, a host polyline";
    ASSERT_EQ(moved->numVerts(), 2u);
    ZcGePoint3d start, end;
    ASSERT_EQ(moved->getStartPoint(start), Zcad::eOk);
    ASSERT_EQ(moved->getEndPoint(end), Zcad::eOk);
    // Each end moves by 5 along X, from 40 to 45, and keeps its y.
    EXPECT_TRUE(start.isEqualTo(EntityP3(45, 10, 0)));
    EXPECT_TRUE(end.isEqualTo(EntityP3(45, -4, 0)));
    EXPECT_EQ(line->linePoints(), before);
    // The mirror is checked as well as the line's own points, since the copy is made from it and
    // it must stay where it was.
    ZcGePoint3d mirrorStart;
    ASSERT_EQ(line->mirror().getStartPoint(mirrorStart), Zcad::eOk);
    EXPECT_TRUE(mirrorStart.isEqualTo(EntityP3(40, 10, 0)));
}

TEST_F(SampleLineEntity, ItsSelectionMarkersAreTheMirrors) {
    EntityLine line(straightId, ZcDb::kForRead);
    const ZcDbEntity& entity = *line.object();
    const ZcDbPolyline& mirror = line->mirror();
    // Marker 1 belongs to the line's only edge and marker 2 to none, so both the found and the
    // failing answer are compared with the mirror's.
    for (ZcGsMarker index : {1, 2}) {
        ZcArray<ZcGsMarker> markers, mirrorMarkers;
        const ZcDbFullSubentPath path = sampleLineEdge(straightId, index);
        EXPECT_EQ(entity.getGsMarkersAtSubentPath(path, markers),
                  mirror.getGsMarkersAtSubentPath(path, mirrorMarkers))
            << index;
        EXPECT_EQ(markers, mirrorMarkers) << index;

        // Starting from -1 tells a count that was written as zero from one that was never written.
        int count = -1, mirrorCount = -1;
        ZcDbFullSubentPath* paths = nullptr;
        ZcDbFullSubentPath* mirrorPaths = nullptr;
        // The stack holds just the line itself. The host's parameter is not const, which is why
        // the calls cast the constness away.
        const ZcDbObjectId stack[] = {straightId};
        const Zcad::ErrorStatus es = entity.getSubentPathsAtGsMarker(
            ZcDb::kEdgeSubentType, index, EntityP3(40, 0, 0), ZcGeMatrix3d::kIdentity, count, paths,
            1, const_cast<ZcDbObjectId*>(stack));
        const Zcad::ErrorStatus onMirror = mirror.getSubentPathsAtGsMarker(
            ZcDb::kEdgeSubentType, index, EntityP3(40, 0, 0), ZcGeMatrix3d::kIdentity, mirrorCount,
            mirrorPaths, 1, const_cast<ZcDbObjectId*>(stack));
        EXPECT_EQ(es, onMirror) << index;
        EXPECT_EQ(count, mirrorCount) << index;
        // The call allocates the path array and the caller frees it. Where nothing was found the
        // pointer may still be null, which delete[] accepts.
        delete[] paths;
        delete[] mirrorPaths;
    }
}

// A line of a project that is not active has no extents; the crossings of
// its box are still its mirror's.
TEST_F(SampleLineEntity, BoxCrossingsAreTheMirrorsAlsoOutsideTheActiveProject) {
    {
        // The block closes the line after the change, so that it can be opened for read below.
        EntityLine line(straightId, ZcDb::kForWrite);
        line->setHasProject(true);
        // The line now belongs to a project other than the active one, which is what deprives it
        // of extents.
        line->setProjectGUID(GUID{0x5A3C, 0x11, 0x22, {1, 2, 3, 4, 5, 6, 7, 8}});
    }
    EntityLine line(straightId, ZcDb::kForRead);
    const ZcDbEntity& entity = *line.object();
    ZcDbExtents extents;
    // This checks the premise: if the extents could still be read, the crossings below would not
    // show that they do without them.
    ASSERT_NE(entity.getGeomExtents(extents), Zcad::eOk);
    ZcDbLine across(EntityP3(30, 2, 0), EntityP3(50, 2, 0));
    // A horizontal plane at height 3. Projected onto it, the crossing at (40, 2, 0) is reported as
    // (40, 2, 3).
    const ZcGePlane raised(EntityP3(0, 0, 3), ZcGeVector3d::kZAxis);
    const struct {
        const char* what;
        const ZcGePlane* plane;
        EntityP3 point;
    } cases[] = {{"in plan", nullptr, EntityP3(40, 2, 0)},
                 {"onto a raised plane", &raised, EntityP3(40, 2, 3)}};
    for (const auto& c : cases) {
        ZcGePoint3dArray mine, mirrored;
        // A null plane in the table selects the overload without projection, so one loop covers
        // both overloads.
        const Zcad::ErrorStatus es =
            c.plane ? entity.boundingBoxIntersectWith(&across, ZcDb::kOnBothOperands, *c.plane,
                                                      mine, 0, 0)
                    : entity.boundingBoxIntersectWith(&across, ZcDb::kOnBothOperands, mine, 0, 0);
        const Zcad::ErrorStatus onMirror =
            c.plane ? line->mirror().boundingBoxIntersectWith(&across, ZcDb::kOnBothOperands,
                                                              *c.plane, mirrored, 0, 0)
                    : line->mirror().boundingBoxIntersectWith(&across, ZcDb::kOnBothOperands,
                                                              mirrored, 0, 0);
        ASSERT_EQ(es, Zcad::eOk) << c.what;
        ASSERT_EQ(onMirror, Zcad::eOk) << c.what;
        // The expected point is stated outright as well as compared with the mirror, so the two
        // cannot agree on a wrong answer unnoticed.
        expectSamePoints(mine, {c.point}, c.what);
        expectSamePoints(mirrored, {c.point}, c.what);
    }
}

}  // namespace
