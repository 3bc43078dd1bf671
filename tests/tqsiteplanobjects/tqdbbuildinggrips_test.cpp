// The building as an editable curve: grips, their moves, glyphs and
// tooltips, curve queries on the wall axis, extents, and new buildings by
// offset and split.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "cvtesting.h"
#include "headless/recordingworlddraw.h"
#include "tqsiteplanobjects/tqdbbuilding.h"
#include "zrx/db/zdbextents.h"

namespace buildinggrips {

// Absolute tolerance for coordinates, distances and parameters that come out of floating-point
// work on the axis.
constexpr double kEps = 1e-9;

// The bulge defaults to 0, so {10, 0} gives a straight side. A bulge is the tangent of a quarter
// of the arc's angle, so 1.0 makes a half circle.
struct Vertex {
    double x, y, bulge = 0.0;
};

// Frees the grip data that collectGrips hands to the caller. The records behind appData stay with
// the building and are dropped through gripStatus, so read them with record() before sending
// kGripsToBeDeleted.
struct GripsOwned {
    ZcDbGripDataPtrArray grips;
    ~GripsOwned() {
        for (ZcDbGripData* g : grips) delete g;
    }
    // appData is an untyped pointer. The cast holds for grips filled by TqDbBuilding::collectGrips
    // and for nothing else.
    const TqDbBuilding::GripRecord& record(int i) const {
        return *static_cast<const TqDbBuilding::GripRecord*>(grips[i]->appData());
    }
};

struct BuildingGrips : cvtest::LoadedSitePlan {
    // With the default justification the wall axis runs on the outline itself, so expected
    // aperture places can be read straight off the vertices. Tests that pass 2 get an axis set
    // aside by half the width.
    static std::unique_ptr<TqDbBuilding> make(const std::vector<Vertex>& vertices, bool closed,
                                              int just = TqDbBuilding::kJustLineAxis,
                                              double width = 0.5) {
        auto b = std::make_unique<TqDbBuilding>();
        ZcDbPolyline outline;
        for (unsigned i = 0; i < vertices.size(); ++i)
            outline.addVertexAt(i, ZcGePoint2d(vertices[i].x, vertices[i].y), vertices[i].bulge);
        outline.setClosed(closed);
        b->setPolyline(outline);
        b->setJustLine(just);
        b->setHouseWidth(width);
        return b;
    }
    // Returns 1 when the aperture was taken, which is why callers assert on it. The opening is
    // centred on its point, so one at x = 5 with width 2 covers 4 to 6. The side point tells which
    // side of the wall it faces.
    static int add(TqDbBuilding& b, const ZcGePoint3d& at, const ZcGePoint3d& side, double width) {
        ZcCmColor c;
        return b.addAperture(at, side, width, TqDbBuilding::kApertureCenter, 0.6, 0.05, 2.0, c, c,
                             1.0, 1.0, 0.1, 0.3, 1, 0, 0);
    }
};

TEST_F(BuildingGrips, OutlineGripsFollowTheNumberingOfThePlatform) {
    // From platform 11 on, each side adds a middle grip: 4 vertices + 4 sides = 8 when closed, 3 +
    // 2 = 5 when open. Platform 10 gives the vertices alone.
    struct Case {
        bool closed;
        int vertices, platform, grips;
    } cases[] = {{true, 4, 11, 8}, {false, 3, 11, 5}, {true, 4, 10, 4}, {false, 3, 10, 3}};
    const std::vector<Vertex> corners = {{0, 0}, {10, 0}, {10, 6}, {0, 6}};
    for (const Case& c : cases) {
        // The open cases take the first three corners, so the side from (10,0) to (10,6) exists in
        // every case and the check of grip 3 below serves both shapes.
        auto b = make(std::vector<Vertex>(corners.begin(), corners.begin() + c.vertices), c.closed);
        // A height other than zero shows that the grips are lifted to the building's elevation,
        // since the outline's vertices are given in two dimensions.
        b->setHouseElevation(2.5);
        GripsOwned owned;
        ASSERT_EQ(b->collectGrips(owned.grips, c.platform), Zcad::eOk);
        ASSERT_EQ(owned.grips.length(), c.grips) << c.closed << " " << c.platform;
        for (int i = 0; i < owned.grips.length(); ++i) {
            const auto& r = owned.record(i);
            EXPECT_EQ(r.number, i);
            EXPECT_EQ(owned.grips[i]->gripPoint().z, 2.5);
            // Vertices and side middles alternate, so even numbers have kind 0 and odd ones kind
            // 3. The expression reads as (i % 2) * 3.
            EXPECT_EQ(r.kind, c.platform >= 11 ? i % 2 * 3 : 0);
        }
        if (c.platform >= 11) {
            // The middle of the side from (10,0) to (10,6), pointing along it.
            const auto& middle = owned.record(3);
            // Grip 3 is the middle after vertex 1, as 3 = 2 * 1 + 1, and index holds the segment
            // rather than the grip number. The direction keeps the side's full length and is not a
            // unit vector.
            EXPECT_EQ(middle.index, 1);
            EXPECT_EQ(middle.direction, ZcGeVector2d(0, 6));
            EXPECT_EQ(owned.grips[3]->gripPoint(), ZcGePoint3d(10, 3, 2.5));
            EXPECT_STREQ(owned.grips[3]->toolTipFunc()(owned.grips[3]), L"Середина сегмента");
        }
        EXPECT_STREQ(owned.grips[0]->toolTipFunc()(owned.grips[0]), L"Вершина");
        EXPECT_EQ(b->gripRecordCount(), c.grips);
        // The end of a grip edit must leave the records alone, because the grips still on screen
        // point to them. The deletion status is the one that empties the list.
        b->gripStatus(ZcDb::kGripsDone);
        EXPECT_EQ(b->gripRecordCount(), c.grips);
        b->gripStatus(ZcDb::kGripsToBeDeleted);
        EXPECT_EQ(b->gripRecordCount(), 0);
    }
    // The arc middle's tooltip starts with the Latin C.
    auto arc = make({{0, 0, 1.0}, {10, 0}}, false);
    GripsOwned owned;
    arc->collectGrips(owned.grips, 11);
    // One arc between two vertices gives vertex, middle, vertex. The middle has kind 1 here, where
    // a straight side has 3.
    ASSERT_EQ(owned.grips.length(), 3);
    EXPECT_EQ(owned.record(1).kind, 1);
    const ZCHAR* tip = owned.grips[1]->toolTipFunc()(owned.grips[1]);
    EXPECT_EQ(tip[0], L'C');
    // The escape spells the Cyrillic letter after the Latin C. It ends there because the next
    // character is not a hexadecimal digit; a following digit or a letter from a to f would be
    // drawn into it.
    EXPECT_STREQ(tip, L"C\x0435редина дуги");
    arc->gripStatus(ZcDb::kGripsToBeDeleted);
}

TEST_F(BuildingGrips, TheApertureGripSitsOneUnitOffTheWallAndMovesTheAperture) {
    auto b = make({{0, 0}, {20, 0}}, false);
    ASSERT_EQ(add(*b, ZcGePoint3d(5, 0, 0), ZcGePoint3d(5, 1, 0), 2.0), 1);
    ASSERT_EQ(add(*b, ZcGePoint3d(15, 0, 0), ZcGePoint3d(15, 1, 0), 2.0), 1);
    GripsOwned owned;
    ASSERT_EQ(b->collectGrips(owned.grips, 11), Zcad::eOk);
    // Two vertices and one side middle come first, then the apertures in their own order, so
    // aperture 0 has number 3 and aperture 1 has number 4.
    ASSERT_EQ(owned.grips.length(), 3 + 2);
    EXPECT_EQ(owned.record(3).kind, 2);
    EXPECT_EQ(owned.record(3).number, 3);
    EXPECT_STREQ(owned.grips[3]->toolTipFunc()(owned.grips[3]), L"Проем");
    const ZcGePoint3d grip = owned.grips[3]->gripPoint();
    // The distance of 1 together with the unchanged x puts the grip square to the wall, whichever
    // side it is on.
    EXPECT_NEAR(grip.distanceTo(ZcGePoint3d(5, 0, 0)), 1.0, kEps);
    EXPECT_NEAR(grip.x, 5.0, kEps);

    // Along the wall.
    ZcDbVoidPtrArray moved;
    // This form of the move takes the grip records themselves, not numbers, so the building must
    // still hold them: gripStatus may drop them only after the last such move.
    moved.append(owned.grips[3]->appData());
    ASSERT_EQ(b->moveGripPointsAt(moved, ZcGeVector3d(2, 0, 0), 0), Zcad::eOk);
    EXPECT_NEAR(b->aperture(0)->point.x, 7.0, kEps);
    EXPECT_EQ(b->aperture(0)->side, 1);
    // Across the wall.
    ASSERT_EQ(b->moveGripPointsAt(moved, ZcGeVector3d(0, -2, 0), 0), Zcad::eOk);
    // The record was made while the aperture stood at x = 5, yet it stays at 7 after the first
    // move. A move therefore starts from the aperture's present place, not from where the grip was
    // collected.
    EXPECT_NEAR(b->aperture(0)->point.x, 7.0, kEps);
    EXPECT_EQ(b->aperture(0)->side, 0);
    // The index form addresses the same grips by number.
    ZcDbIntArray numbers;
    // Number 4 is aperture 1, after the three outline grips, and it goes from 15 to 16.
    numbers.append(4);
    ASSERT_EQ(b->moveGripPointsAt(numbers, ZcGeVector3d(1, 0, 0)), Zcad::eOk);
    EXPECT_NEAR(b->aperture(1)->point.x, 16.0, kEps);
    b->gripStatus(ZcDb::kGripsToBeDeleted);

    // The point form: the outline's own grips, then the apertures on the axis.
    ZcGePoint3dArray points;
    ZcDbIntArray modes, ids;
    ASSERT_EQ(b->getGripPoints(points, modes, ids), Zcad::eOk);
    ASSERT_EQ(points.length(), 5);
    EXPECT_NEAR(points[3].x, 7.0, kEps);
    // Unlike the grip data above, this form gives the aperture's place on the axis, without the
    // offset of one unit.
    EXPECT_NEAR(points[3].y, 0.0, kEps);
}

TEST_F(BuildingGrips, AVertexDragThatWouldMakeAClashLeavesTheOutline) {
    // Three openings on a wall of 10 keep their parameters when the wall
    // is halved: the first still fits, the other two then overlap.
    auto b = make({{0, 0}, {10, 0}, {10, 10}}, false);
    // The spans are 0.5 to 1.5, 5 to 7 and 8.2 to 9.8, with parameters 0.1, 0.6 and 0.9. With the
    // corner at x = 5 they would become 0 to 1, 2 to 4 and 3.7 to 5.3, so the last two overlap.
    ASSERT_EQ(add(*b, ZcGePoint3d(1, 0, 0), ZcGePoint3d(1, 1, 0), 1.0), 1);
    ASSERT_EQ(add(*b, ZcGePoint3d(6, 0, 0), ZcGePoint3d(6, 1, 0), 2.0), 1);
    ASSERT_EQ(add(*b, ZcGePoint3d(9, 0, 0), ZcGePoint3d(9, 1, 0), 1.6), 1);
    ZcDbIntArray vertex1;
    vertex1.append(2);  // vertex 1 in the outline's numbering
    // A drag that is taken back still answers eOk. The status does not tell whether the outline
    // moved, so the corner has to be read again.
    ASSERT_EQ(b->moveGripPointsAt(vertex1, ZcGeVector3d(-5, 0, 0)), Zcad::eOk);
    ZcGePoint3d corner;
    b->getPointAt(1, corner);
    EXPECT_EQ(corner, ZcGePoint3d(10, 0, 0));
    // The apertures stay where they were.
    const double xs[] = {1.0, 6.0, 9.0};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(b->aperture(i)->point.x, xs[i], kEps) << i;
    // A harmless drag goes through.
    ASSERT_EQ(b->moveGripPointsAt(vertex1, ZcGeVector3d(2, 0, 0)), Zcad::eOk);
    b->getPointAt(1, corner);
    EXPECT_EQ(corner, ZcGePoint3d(12, 0, 0));
}

TEST_F(BuildingGrips, GlyphsDrawFilledInTheGripColour) {
    // An arc side and a straight side bring the glyphs of vertices, an arc middle and a side
    // middle into one loop.
    auto b = make({{0, 0, 1.0}, {10, 0}, {10, 10}}, false);
    GripsOwned owned;
    b->collectGrips(owned.grips, 11);
    for (int i = 0; i < owned.grips.length(); ++i) {
        // A fresh recorder for each grip makes the first primitive belong to the glyph being
        // checked.
        tqheadless::RecordingWorldDraw draw;
        ZcGePoint3d at = owned.grips[i]->gripPoint();
        EXPECT_TRUE(TqDbBuilding::grip_worldDraw(owned.grips[i], &draw, ZcDbObjectId::kNull,
                                                 ZcDbGripOperations::kWarmGrip, &at, 0.1));
        ASSERT_FALSE(draw.primitives().empty()) << i;
        EXPECT_EQ(draw.primitives()[0].traits.fillType, kZcGiFillAlways);
    }
    b->gripStatus(ZcDb::kGripsToBeDeleted);
}

TEST_F(BuildingGrips, CurveQueriesAnswerOnTheWallAxis) {
    // Justification 2 with width 1 sets the axis 0.5 to the right of travel: from (0,-0.5) through
    // the corner (10.5,-0.5) to (10.5,10).
    auto b = make({{0, 0}, {10, 0}, {10, 10}}, false, 2, 1.0);
    ZcGePoint3d start, end, at;
    ASSERT_EQ(b->getStartPoint(start), Zcad::eOk);
    ASSERT_EQ(b->getEndPoint(end), Zcad::eOk);
    EXPECT_NEAR(start.y, -0.5, kEps);
    EXPECT_NEAR(end.x, 10.5, kEps);
    double param = 0, dist = 0;
    ASSERT_EQ(b->getParamAtPoint(ZcGePoint3d(10.5, 4.75, 0), param), Zcad::eOk);
    // The second axis side runs from y = -0.5 to 10, so its middle is at 4.75 and the parameter is
    // 1 + 0.5.
    EXPECT_NEAR(param, 1.5, kEps);
    ASSERT_EQ(b->getDistAtParam(1.0, dist), Zcad::eOk);
    // Parameter 1 is the axis corner, 10.5 along. The outline's own corner would be at 10.
    EXPECT_NEAR(dist, 10.5, kEps);
    ASSERT_EQ(b->getClosestPointTo(ZcGePoint3d(5, 3, 0), at), Zcad::eOk);
    EXPECT_NEAR(at.y, -0.5, kEps);
    EXPECT_FALSE(b->isPlanar());
    EXPECT_FALSE(b->explodeLastOnly());
    ZcGePlane plane;
    ZcDb::Planarity planarity;
    b->getPlane(plane, planarity);
    // Asking for the plane has a side effect: it switches the next explode to the last drawn
    // piece.
    EXPECT_TRUE(b->explodeLastOnly());
    // Moving the building carries its apertures.
    ASSERT_EQ(add(*b, ZcGePoint3d(5, -0.5, 0), ZcGePoint3d(5, 1, 0), 1.0), 1);
    ASSERT_EQ(b->transformBy(ZcGeMatrix3d::translation(ZcGeVector3d(100, 50, 0))), Zcad::eOk);
    EXPECT_NEAR(b->aperture(0)->point.x, 105.0, kEps);
    ZcGePoint3d v0;
    b->getPointAt(0, v0);
    // getPointAt reads the outline and getStartPoint the axis, so this vertex is at y = 50 and not
    // half a wall width below it.
    EXPECT_EQ(v0, ZcGePoint3d(100, 50, 0));
}

TEST_F(BuildingGrips, ExtentsFollowTheBlindAreaWhenItReachesFurtherDownAndLeft) {
    ZcDbPolyline blindDrawn;
    auto b = make({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, 1, 0.6);
    ZcDbExtents plain;
    ASSERT_EQ(b->getGeomExtents(plain), Zcad::eOk);
    // Half the wall thickness is not counted: the wall is 0.6 wide about the outline, yet the
    // corner stays at (0,0).
    EXPECT_EQ(plain.minPoint(), ZcGePoint3d(0, 0, 0));
    b->setShowOtmostka(true);
    // The order matters. Type 0 reaches furthest and comes first, so an outline left over from its
    // drawing would show up as -1.3 in the round for type 1.
    for (int type : {0, 1}) {
        b->setOtmostkaType(type);
        tqheadless::RecordingWorldDraw draw;
        draw.drawEntity(b.get());  // the drawing sets the blind-area outline
        ZcDbExtents extents;
        ASSERT_EQ(b->getGeomExtents(extents), Zcad::eOk);
        // Type 0 lies outside this counter-clockwise outline, 1 inside.
        const double expected = type == 0 ? -1.3 : 0.0;
        // For type 0 the 1.3 is half the wall, 0.3, plus a strip of 1.0.
        EXPECT_NEAR(extents.minPoint().x, expected, kEps) << type;
        EXPECT_NEAR(extents.minPoint().y, expected, kEps) << type;
    }
}

TEST_F(BuildingGrips, OffsetBuildingsKeepEveryApertureAndAZeroOffsetMakesNone) {
    auto b = make({{0, 0}, {20, 0}, {20, 10}}, false, 1, 0.4);
    b->setFloorNum(4);
    ASSERT_EQ(add(*b, ZcGePoint3d(5, 0, 0), ZcGePoint3d(5, 1, 0), 2.0), 1);
    ASSERT_EQ(add(*b, ZcGePoint3d(20, 5, 0), ZcGePoint3d(19, 5, 0), 2.0), 1);
    ZcDbVoidPtrArray none;
    // A zero offset answers with the bare status value 1 and leaves the array empty, so a caller
    // has nothing to free.
    EXPECT_EQ(b->getOffsetCurves(0.0, none), static_cast<Zcad::ErrorStatus>(1));
    EXPECT_TRUE(none.isEmpty());
    ZcDbVoidPtrArray curves;
    ASSERT_EQ(b->getOffsetCurves(1.0, curves), Zcad::eOk);
    ASSERT_EQ(curves.length(), 1);
    // The array holds plain pointers to new objects that the caller must free, so each result goes
    // into a unique_ptr.
    std::unique_ptr<TqDbBuilding> made(TqDbBuilding::cast(static_cast<ZcRxObject*>(curves[0])));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->apertureCount(), 2);
    EXPECT_EQ(made->floorNum(), 4);
    EXPECT_EQ(made->houseWidth(), 0.4);
    ZcGePoint3d s;
    made->getStartPoint(s);
    EXPECT_NEAR(s.y, -1.0, kEps);  // right of travel
    ZcDbVoidPtrArray normal;
    // With the normal along +Z this form takes the same offset and also carries both apertures
    // over.
    ASSERT_EQ(b->getOffsetCurvesGivenPlaneNormal(ZcGeVector3d::kZAxis, 1.0, normal), Zcad::eOk);
    ASSERT_EQ(normal.length(), 1);
    std::unique_ptr<TqDbBuilding> other(TqDbBuilding::cast(static_cast<ZcRxObject*>(normal[0])));
    EXPECT_EQ(other->apertureCount(), 2);
    EXPECT_EQ(b->getOffsetCurvesGivenPlaneNormal(ZcGeVector3d::kZAxis, 0.0, none),
              static_cast<Zcad::ErrorStatus>(1));
}

TEST_F(BuildingGrips, ASplitKeepsTheAperturesInsideEachPieceWhereTheyWere) {
    auto b = make({{0, 0}, {20, 0}, {20, 10}}, false, 1, 0.4);
    ASSERT_EQ(add(*b, ZcGePoint3d(5, 0, 0), ZcGePoint3d(5, 1, 0), 2.0), 1);
    ASSERT_EQ(add(*b, ZcGePoint3d(20, 5, 0), ZcGePoint3d(19, 5, 0), 2.0), 1);
    ASSERT_EQ(add(*b, ZcGePoint3d(15, 0, 0), ZcGePoint3d(15, 1, 0), 2.0), 1);
    ZcGeDoubleArray at;
    // Half of the first side, which is 20 long. Apertures at 5 and 15 fall on different pieces,
    // and the one on the second side goes with the latter.
    at.append(0.5);  // (10,0)
    ZcDbVoidPtrArray pieces;
    ASSERT_EQ(b->getSplitCurves(at, pieces), Zcad::eOk);
    ASSERT_EQ(pieces.length(), 2);
    std::unique_ptr<TqDbBuilding> first(TqDbBuilding::cast(static_cast<ZcRxObject*>(pieces[0])));
    std::unique_ptr<TqDbBuilding> second(TqDbBuilding::cast(static_cast<ZcRxObject*>(pieces[1])));
    ASSERT_EQ(first->apertureCount(), 1);
    ASSERT_EQ(second->apertureCount(), 2);
    // Each kept aperture draws where it did: its parameter names its point
    // on the piece's own axis.
    const ZcGePoint3d expected[] = {ZcGePoint3d(15, 0, 0), ZcGePoint3d(20, 5, 0)};
    EXPECT_EQ(first->apertureInsertPoint(0), ZcGePoint3d(5, 0, 0));
    for (int i = 0; i < 2; ++i) {
        const ZcGePoint3d p = second->apertureInsertPoint(i);
        // Either order is accepted, since the source holds (20,5) before (15,0) and the order
        // within a piece is not part of the check.
        const bool found = p.isEqualTo(expected[0]) || p.isEqualTo(expected[1]);
        EXPECT_TRUE(found) << p.x << "," << p.y;
        EXPECT_EQ(second->aperture(i)->point, p);
    }
    // The second piece starts at (10,0), so (15,0) moves from parameter 0.75 to 0.5, while (20,5)
    // keeps 1.5. The sum holds in either order.
    EXPECT_NEAR(second->aperture(0)->param + second->aperture(1)->param, 0.5 + 1.5, kEps);

    // With the outline as a wall face each piece's axis lies beside the
    // source's: its apertures are kept all the same, on its own wall.
    auto face = make({{0, 0}, {20, 0}}, false, 2, 0.4);
    ASSERT_EQ(add(*face, ZcGePoint3d(5, 0, 0), ZcGePoint3d(5, 1, 0), 2.0), 1);
    ASSERT_EQ(add(*face, ZcGePoint3d(15, 0, 0), ZcGePoint3d(15, 1, 0), 2.0), 1);
    ZcDbVoidPtrArray halves;
    ASSERT_EQ(face->getSplitCurves(at, halves), Zcad::eOk);
    ASSERT_EQ(halves.length(), 2);
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<TqDbBuilding> half(TqDbBuilding::cast(static_cast<ZcRxObject*>(halves[i])));
        ASSERT_EQ(half->apertureCount(), 1) << i;
        const ZcGePoint3d p = half->apertureInsertPoint(0);
        // Only x is compared with a fixed value. The y depends on where the piece's own axis lies,
        // so it is checked by the distance to that axis below.
        EXPECT_NEAR(p.x, i == 0 ? 5.0 : 15.0, kEps);
        // GetWorkPoly hands out a polyline that the caller must delete.
        std::unique_ptr<ZcDbPolyline> own(half->GetWorkPoly());
        ZcGePoint3d onOwn;
        own->getClosestPointTo(p, onOwn);
        EXPECT_NEAR(onOwn.distanceTo(p), 0.0, kEps);
    }
}

TEST_F(BuildingGrips, VertexOperationsEditTheOutline) {
    auto b = make({{0, 0}, {10, 0}}, false);
    // An index equal to the vertex count appends.
    ASSERT_EQ(b->addVertexAt(2, ZcGePoint2d(10, 5), 0.5), Zcad::eOk);
    EXPECT_EQ(b->numVerts(), 3u);
    double bulge = 0.0, start = 0.0, end = 0.0;
    ASSERT_EQ(b->getBulgeAt(2, bulge), Zcad::eOk);
    EXPECT_EQ(bulge, 0.5);
    ASSERT_EQ(b->polyline().getWidthsAt(2, start, end), Zcad::eOk);
    // No widths were passed, and the start width then reads back as -1.0, not 0.
    EXPECT_EQ(start, -1.0);
    ASSERT_EQ(b->setBulgeAt(2, 0.0), Zcad::eOk);
    ASSERT_EQ(b->setPointAt(1, ZcGePoint2d(12, 0)), Zcad::eOk);
    ZcGePoint3d p;
    b->getPointAt(1, p);
    EXPECT_EQ(p, ZcGePoint3d(12, 0, 0));
    ASSERT_EQ(b->removeVertexAt(0), Zcad::eOk);
    EXPECT_EQ(b->numVerts(), 2u);
    b->setClosed(true);
    EXPECT_TRUE(b->isClosed());
}

TEST_F(BuildingGrips, AfterThePlaneIsAskedOnlyTheLastDrawnPieceExplodes) {
    auto b = make({{0, 0}, {10, 0}, {10, 8}}, true);
    ASSERT_EQ(add(*b, ZcGePoint3d(5, 0, 0), ZcGePoint3d(5, 1, 0), 2.0), 1);
    tqheadless::RecordingWorldDraw draw;
    // Drawing fills the cache that explode works from, so it has to come first.
    draw.drawEntity(b.get());
    const int cached = b->explodeCacheCount();
    ASSERT_EQ(cached, 3);  // two risk marks, then the wall
    ZcGePlane plane;
    ZcDb::Planarity planarity;
    b->getPlane(plane, planarity);
    ZcDbVoidPtrArray last;
    // The wall is drawn last, so it is the piece returned, with the outline's three vertices. This
    // call also uses up the switch set by getPlane, and the next explode is a full one.
    ASSERT_EQ(b->explode(last), Zcad::eOk);
    ASSERT_EQ(last.length(), 1);
    auto* wall = ZcDbPolyline::cast(static_cast<ZcDbEntity*>(last[0]));
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->numVerts(), 3u);
    // The piece is deleted before the second explode, which must still give the full set: the
    // results belong to the caller and the cache does not depend on them.
    delete wall;
    EXPECT_FALSE(b->explodeLastOnly());
    EXPECT_EQ(b->explodeCacheCount(), cached);
    ZcDbVoidPtrArray all;
    ASSERT_EQ(b->explode(all), Zcad::eOk);
    EXPECT_EQ(all.length(), cached);
    for (void* e : all) delete static_cast<ZcDbEntity*>(e);
}

TEST_F(BuildingGrips, SnapsComeFromTheOutlineTheBlindAreaAndThePorches) {
    auto b = make({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, 1, 0.5);
    b->setShowOtmostka(true);
    b->setOtmostkaType(0);
    b->setOtmostkaWidth(1.0);
    ZcCmColor c;
    // The porch is 2.0 wide and 3.0 deep on the side of the point (5,-1). Centred on x = 5 it
    // covers 4 to 6 and reaches down to y = -3.
    ASSERT_EQ(b->addAperture(ZcGePoint3d(5, 0, 0), ZcGePoint3d(5, -1, 0), 2.0,
                             TqDbBuilding::kApertureCenter, 0.6, 0.05, 2.0, c, c, 3.0, 2.0, 0.1,
                             0.3, 0, 1, 0),
              1);
    tqheadless::RecordingWorldDraw draw;
    // The blind-area outline and the porch cache are set by the drawing, so the snaps are asked
    // for afterwards.
    draw.drawEntity(b.get());
    ASSERT_EQ(b->porchCache().length(), 1);
    ZcGePoint3dArray snaps;
    ZcDbIntArray ids;
    ASSERT_EQ(b->getOsnapPoints(ZcDb::kOsModeEnd, 0, ZcGePoint3d(4, -0.2, 0), ZcGePoint3d(),
                                ZcGeMatrix3d(), snaps, ids),
              Zcad::eOk);
    // Looks for a point anywhere in the list, leaving order and z aside, so further snap points do
    // no harm.
    auto has = [&](double x, double y) {
        for (const auto& p : snaps)
            if (std::fabs(p.x - x) < kEps && std::fabs(p.y - y) < kEps) return true;
        return false;
    };
    EXPECT_TRUE(has(0, 0)) << snaps.length();  // the outline
    // Half the wall, 0.25, plus the strip width of 1.0, outside the corner (0,0).
    EXPECT_TRUE(has(-1.25, -1.25));            // the blind area
    EXPECT_TRUE(has(4, -3));                   // the porch
}

}  // namespace buildinggrips
