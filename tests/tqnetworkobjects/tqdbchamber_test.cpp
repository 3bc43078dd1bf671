// The chamber: its rectangle in plan and 3D, where the pipes meet its sides,
// its pick test and its rotation and size grips.
#include <gtest/gtest.h>

#include <memory>

#include "headless/recordingworlddraw.h"
#include "tqnetworkobjects/tqdbchamber.h"
#include "tqnttesting.h"
#include "tqobjects/tqobfunctions.h"

namespace {

using ChamberPrim = tqheadless::RecordedPrimitive;

// The tests keep the chamber as a plain pointer and never delete it; the network is a fixture
// member, so it outlives those pointers within a test.
struct ChamberNode : nttest::NetworkDrawing {
    TqDbNet net;
    // A chamber at the middle of three vertices; the network's default draw
    // chamber size (2 x 1).
    TqDbChamber* chamberAt(std::initializer_list<nttest::NetPoint> points, int at) {
        // The vertices must exist before addShaft, because the index is a position among them: at
        // = 1 with three points is the middle one.
        nttest::buildNet(net, points);
        // The cast is unchecked and fits because kChamber is the kind asked for; a null answer
        // stays null, which the first test asserts against.
        return static_cast<TqDbChamber*>(net.addShaft(at, TqDbVertex::kChamber));
    }
    static bool near(const ZcGePoint3d& a, const ZcGePoint3d& b) {
        return a.isEqualTo(b, ZcGeTol(1e-9, 1e-9));
    }
};

TEST_F(ChamberNode, ANewChamberIsA2By1RectangleAlongX) {
    TqDbChamber* chamber = chamberAt({{0, 0}, {10, 0}, {20, 0}}, 1);
    ASSERT_NE(chamber, nullptr);
    EXPECT_EQ(chamber->vectorAxis(), ZcGeVector2d(1, 0));
    // Built directly on the network without taking a vertex, so its inscription vector and axis
    // are the constructor's defaults, not something addShaft chose.
    const TqDbChamber fresh(&net);
    EXPECT_EQ(fresh.vectorInscription(), ZcGeVector3d(3, 0, 0));
    EXPECT_EQ(fresh.vectorAxis(), ZcGeVector2d(1, 0));
    EXPECT_EQ(chamber->versionTqDbChamber(), 1);
    EXPECT_EQ(chamber->isNeedExtGripPoint(), 1);
    EXPECT_EQ(chamber->typeVertex(), TqDbVertex::kChamber);
    EXPECT_EQ(chamber->typeVertexNumber(), TqDbVertex::kNumberChamber);
    for (TqDbVertex::TypeVertex kind :
         {TqDbVertex::kChamber, TqDbVertex::kShaft, TqDbVertex::kConnector, TqDbVertex::kVertex})
        EXPECT_EQ(chamber->isKindOf(kind), 1) << kind;
    EXPECT_EQ(chamber->isKindOf(TqDbVertex::kFireHydrant), 0);

    // Half of 2 and half of 1 about (10, 0) give x from 9 to 11 and y from -0.5 to 0.5. The ring
    // starts at the lower left corner and goes up the left side first.
    for (double scale : {1.0, 2.0}) {
        tqobSetOutputScale(scale, db());
        // A recorder for each pass: one shared by both scales would hold two outlines and break
        // the count of one.
        tqheadless::RecordingWorldDraw wd;
        ASSERT_TRUE(chamber->draw2d(&wd));
        const std::vector<ChamberPrim> outline = wd.ofKind(ChamberPrim::Kind::kPline);
        ASSERT_EQ(outline.size(), 1u);
        ASSERT_EQ(outline[0].points.size(), 4u);
        EXPECT_TRUE(outline[0].closed);
        EXPECT_TRUE(near(outline[0].points[0], ZcGePoint3d(9, -0.5, 0)));
        EXPECT_TRUE(near(outline[0].points[1], ZcGePoint3d(9, 0.5, 0)));
        EXPECT_TRUE(near(outline[0].points[2], ZcGePoint3d(11, 0.5, 0)));
        EXPECT_TRUE(near(outline[0].points[3], ZcGePoint3d(11, -0.5, 0)));
        EXPECT_NEAR(outline[0].plineWidth, scale * net.shaftLineWidth(), 1e-12)
            << "the width grows with the output scale, the outline does not";
    }
}

TEST_F(ChamberNode, In3dItIsABoxFromItsBottomToItsTop) {
    TqDbChamber* chamber = chamberAt({{0, 0}, {10, 0}, {20, 0}}, 1);
    // Run 0 arrives at the chamber at 99 and run 1 leaves it at 98.5, so the node has real
    // elevations behind its top and bottom.
    nttest::setRunElevations(net, 0, 100, 99);
    nttest::setRunElevations(net, 1, 98.5, 98);
    tqheadless::RecordingWorldDraw wd;
    ASSERT_TRUE(chamber->draw3d(&wd));
    const std::vector<ChamberPrim> box = wd.ofKind(ChamberPrim::Kind::kPolyline);
    ASSERT_EQ(box.size(), 1u);
    ASSERT_EQ(box[0].points.size(), 5u);
    EXPECT_TRUE(near(box[0].points[0], ZcGePoint3d(9, -0.5, chamber->zBottom())));
    // The ring is closed by repeating its first point, hence five points for four corners, while
    // the plan outline has four and a closed flag.
    EXPECT_TRUE(near(box[0].points[4], box[0].points[0]));
    // The ring lies at the bottom and its thickness carries the height, so the top never appears
    // as points of its own.
    EXPECT_NEAR(box[0].traits.thickness, chamber->zTop() - chamber->zBottom(), 1e-12);
}

TEST_F(ChamberNode, PipesMeetTheMiddleOfTheSideTheyCross) {
    TqDbChamber* chamber = chamberAt({{0, 0}, {10, 0}, {20, 0}}, 1);
    // Side 0 is the pipe arriving from the previous vertex and side 1 the one leaving for the
    // next. Both run along y = 0, so they cross at 10 - 1 and 10 + 1.
    EXPECT_TRUE(near(chamber->pointConnectSegment(0), ZcGePoint3d(9, 0, 0)));
    EXPECT_TRUE(near(chamber->pointConnectSegment(1), ZcGePoint3d(11, 0, 0)));
    // The working polyline runs the pipes to the sides: the middle grip of
    // the span leaving the chamber lies beyond its outlet.
    ZcGePoint3dArray points;
    ZcDbIntArray modes, geomIds;
    ZcArray<int> types;
    ASSERT_EQ(net.getGripPoints(points, modes, geomIds, &types, nullptr, nullptr, nullptr),
              Zcad::eOk);
    bool middle = false;
    // The points and types arrays run in parallel. The bounds on x leave out the grips of the
    // first span, which ends at the chamber.
    for (int i = 0; i < points.length(); ++i)
        if (types[i] == 11 && points[i].x > 11 && points[i].x < 20) middle = true;
    EXPECT_TRUE(middle);
}

TEST_F(ChamberNode, AnOffsetMovesThePointAlongTheSide) {
    struct Case {
        nttest::NetPoint from;
        ZcGePoint3d expected;
    };
    // A = 2, B = 1, offset 0.8: a third of B on the left side, 0.8 on the top.
    const Case cases[] = {{{0, -2}, {9, 1.0 / 3, 0}}, {{10, -10}, {10.8, 0.5, 0}}};
    // From (0, -2) the pipe reaches x = 9 at y = -0.2, so it crosses the left side. Half of that
    // side is 0.5, less than 0.8, and the point lands 1/3 from the middle. Half of the long side
    // is 1, so there the offset is taken whole: 10 + 0.8 = 10.8.
    for (const Case& c : cases) {
        // The first vertex differs between the cases, so each builds a network of its own and
        // leaves the fixture's one alone.
        TqDbNet local;
        nttest::buildNet(local, {c.from, {10, 0}, {20, 0}});
        auto* chamber = static_cast<TqDbChamber*>(local.addShaft(1, TqDbVertex::kChamber));
        chamber->setOffsetSegment(0, 0.8);
        chamber->setOffsetSegment(1, 0.8);
        EXPECT_TRUE(near(chamber->pointConnectSegment(0), c.expected)) << c.from.x;
    }
}

TEST_F(ChamberNode, FreeEndsAndNeighboursInsideAnswerTheNodesPoint) {
    TqDbChamber* first = chamberAt({{0, 0}, {10, 0}, {10.5, 0.2}}, 0);
    // Vertex 0 has no arriving pipe, so there is no side to cross and the answer is the vertex
    // itself.
    EXPECT_TRUE(near(first->pointConnectSegment(0), ZcGePoint3d(0, 0, 0)));
    // The next vertex is 0.5 along and 0.2 across from this one, within the half sizes 1 and 0.5,
    // so the pipe between them never reaches a side.
    auto* middle = static_cast<TqDbChamber*>(net.addShaft(1, TqDbVertex::kChamber));
    EXPECT_TRUE(near(middle->pointConnectSegment(1), ZcGePoint3d(10, 0, 0)))
        << "the next vertex inside the rectangle";
    // The last vertex has no leaving pipe, the mirror case of side 0 at the first one.
    auto* last = static_cast<TqDbChamber*>(net.addShaft(2, TqDbVertex::kChamber));
    EXPECT_TRUE(near(last->pointConnectSegment(1), ZcGePoint3d(10.5, 0.2, 0)));
}

TEST_F(ChamberNode, APointIsInsideWhenItReachesTheCentreWithoutCrossingASide) {
    TqDbChamber* chamber = chamberAt({{0, 0}, {10, 0}, {20, 0}}, 1);
    EXPECT_EQ(chamber->isPointInside(ZcGePoint2d(10, 0)), 1) << "the centre";
    // Near a corner but within it: 0.9 is less than 1 and 0.4 less than 0.5. The two refusals
    // below miss by 0.1, one along each axis.
    EXPECT_EQ(chamber->isPointInside(ZcGePoint2d(10.9, 0.4)), 1);
    EXPECT_EQ(chamber->isPointInside(ZcGePoint2d(11.1, 0)), 0);
    EXPECT_EQ(chamber->isPointInside(ZcGePoint2d(10, 0.6)), 0);
}

TEST_F(ChamberNode, ItsGripsTurnAndResizeIt) {
    TqDbChamber* chamber = chamberAt({{0, 0}, {10, 0}, {20, 0}}, 1);
    ZcGePoint3dArray points;
    ZcArray<int> types;
    ZcGeVector2dArray directions;
    // The arrays are filled in step. Grip 0 sits at the end of the axis, half of A from the
    // centre; grip 1 at the corner (-A/2, B/2). Their indices are what moveGripPoint takes.
    ASSERT_EQ(chamber->getGripPoints(points, &types, &directions), 1);
    ASSERT_EQ(points.length(), 2) << "numbers hidden: no inscription grip";
    EXPECT_TRUE(near(points[0], ZcGePoint3d(11, 0, chamber->zTop())));
    EXPECT_TRUE(near(points[1], ZcGePoint3d(9, 0.5, chamber->zTop())));
    EXPECT_EQ(types[0], 5);
    EXPECT_EQ(types[1], 3);
    // The rotation grip slides across the axis, so its direction is the axis (1, 0) turned a
    // quarter.
    EXPECT_TRUE(directions[0].isEqualTo(ZcGeVector2d(0, 1)));

    // The size grip to the local point (-2, 1): 4 x 2, the inscription 1
    // longer.
    chamber->setVectorInscription(ZcGeVector3d(3, 0, 0));
    // The corner goes from (9, 0.5) to (8, 1) while the centre stays, so both sizes are twice the
    // local distances. The inscription is pushed by the growth of half the length, (4 - 2) / 2 =
    // 1, from 3 to 4.
    ASSERT_EQ(chamber->moveGripPoint(ZcArray<int>({1}), ZcGeVector3d(-1, 0.5, 0)), 1);
    double a = 0, b = 0;
    chamber->getDrawChamberSize(a, b);
    EXPECT_NEAR(a, 4.0, 1e-12);
    EXPECT_NEAR(b, 2.0, 1e-12);
    EXPECT_TRUE(chamber->vectorInscription().isEqualTo(ZcGeVector3d(4, 0, 0)));

    // A quarter turn of the rotation grip (now at (12, 0)).
    ASSERT_EQ(chamber->moveGripPoint(ZcArray<int>({0}), ZcGeVector3d(-2, 2, 0)), 1);
    EXPECT_TRUE(chamber->vectorAxis().isEqualTo(ZcGeVector2d(0, 1)));
    EXPECT_NEAR(chamber->vectorAxis().length(), 1.0, 1e-12);

    // A zero inscription vector stays as it is.
    chamber->setVectorInscription(ZcGeVector3d(0, 0, 0));
    // The inscription is lengthened along its own direction, and a zero vector has none; the
    // resize itself still answers 1.
    ASSERT_EQ(chamber->moveGripPoint(ZcArray<int>({1}), ZcGeVector3d(1, 1, 0)), 1);
    EXPECT_TRUE(chamber->vectorInscription().isZeroLength());
}

}  // namespace
