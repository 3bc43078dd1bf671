// The dock: its defaults and kinds, the height that sets the network's
// elevation, its plan rectangle and 3D column and cap, its axis and size
// grips, copies and streams.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "headless/recordingworlddraw.h"
#include "tqnetworkobjects/tqdbdock.h"
#include "tqnttesting.h"
#include "tqobjects/tqobfunctions.h"

namespace {

using DockPrim = tqheadless::RecordedPrimitive;

struct DockNode : nttest::NetworkDrawing {
    TqDbNet net;
    TqDbDock* dockAt(int index) {
        // The cast is a checked one: null means the vertex did not become a dock.
        return dynamic_cast<TqDbDock*>(net.changeTypeVertex(index, TqDbVertex::kDock));
    }
    static bool near(const ZcGePoint3d& a, const ZcGePoint3d& b) {
        return a.isEqualTo(b, ZcGeTol(1e-9, 1e-9));
    }
    // The plan points relative to the centre, turned back by the angle.
    static std::vector<ZcGePoint2d> local(const std::vector<ZcGePoint3d>& points,
                                          const ZcGePoint2d& centre, double angle) {
        std::vector<ZcGePoint2d> out;
        for (const ZcGePoint3d& p : points) {
            ZcGeVector2d v(p.x - centre.x, p.y - centre.y);
            // Turning back by the angle undoes the dock's axis, so one set of expected corners
            // serves for any angle.
            v.rotateBy(-angle);
            out.emplace_back(v.x, v.y);
        }
        return out;
    }
};

TEST_F(DockNode, AFreshDockHasItsDefaults) {
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    const TqDbDock dock(&net);
    EXPECT_EQ(dock.getHeight(), 1.0);
    // The dock has two pairs of sizes, the real one and the one it is drawn with. They start equal
    // and are set separately.
    double a = 0, b = 0;
    dock.getDockSize(a, b);
    EXPECT_EQ(a, 2.0);
    EXPECT_EQ(b, 2.0);
    dock.getDockDrawSize(a, b);
    EXPECT_EQ(a, 2.0);
    EXPECT_EQ(b, 2.0);
    EXPECT_EQ(dock.vectorAxis(), ZcGeVector2d(1, 0));
    EXPECT_EQ(dock.getTypeStay(), 1);
    EXPECT_EQ(dock.versionTqDbDock(), 3);
    EXPECT_EQ(dock.isNeedExtGripPoint(), 1);
    EXPECT_EQ(dock.typeVertex(), TqDbVertex::kDock);
    EXPECT_EQ(dock.typeVertexNumber(), TqDbVertex::kNumberDockSliding);
    // The whole range of codes is tried, so the refusals are checked as well as the three kinds a
    // dock answers to.
    for (int code = 0; code <= 22; ++code)
        EXPECT_EQ(dock.isKindOf(static_cast<TqDbVertex::TypeVertex>(code)),
                  code == 0 || code == 1 || code == 17 ? 1 : 0)
            << code;
    // The way the dock stands decides its number: 1 is sliding, 0 is fixed.
    TqDbDock fixed(&net);
    fixed.setTypeStay(0);
    EXPECT_EQ(fixed.typeVertexNumber(), TqDbVertex::kNumberDockFixed);
}

TEST_F(DockNode, TheHeightIsTheNetworksElevationAtTheDock) {
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    TqDbDock* dock = dockAt(1);
    ASSERT_NE(dock, nullptr);
    // The height goes through to the network at the dock's vertex, so whoever reads elevations
    // from the network sees 4.5 too.
    dock->setHeight(4.5);
    double z = 0;
    ASSERT_TRUE(net.getZInVertex(1, z));
    EXPECT_EQ(z, 4.5);
    // Off the network the height is only stored.
    TqDbNet other;
    // The other network has no vertex for this dock, so there is no elevation to write to, and the
    // value has to live in the dock itself.
    TqDbDock stray(&other);
    stray.setHeight(3.0);
    EXPECT_EQ(stray.getHeight(), 3.0);
}

TEST_F(DockNode, NegativeSizesAreRefused) {
    TqDbDock dock(&net);
    // One negative number refuses the pair: the valid 3 is not taken either, so both sizes stay 2.
    dock.setDockSize(3, -1);
    dock.setDockDrawSize(-3, 1);
    double a = 0, b = 0;
    dock.getDockSize(a, b);
    EXPECT_EQ(a, 2.0);
    EXPECT_EQ(b, 2.0);
    dock.getDockDrawSize(a, b);
    EXPECT_EQ(a, 2.0);
    EXPECT_EQ(b, 2.0);
    dock.setDockDrawSize(3, 4);
    dock.getDockDrawSize(a, b);
    EXPECT_EQ(a, 3.0);
    EXPECT_EQ(b, 4.0);
    // Resizing through the setter leaves the inscription where it was, while dragging the size
    // grip pushes it.
    EXPECT_EQ(dock.vectorInscription(), ZcGeVector3d(2, 0, 0)) << "the setter leaves it";
}

TEST_F(DockNode, InPlanARectangleTurnedByTheAxis) {
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    TqDbDock* dock = dockAt(1);
    dock->setDockDrawSize(4, 2);
    // The line width takes both factors: output scale 1.5 times linetype scale 2, that is 3 line
    // widths. The outline itself stays 4 x 2.
    net.setLinetypeScale(2);
    tqobSetOutputScale(1.5, db());
    for (double angle : {0.0, std::numbers::pi / 2}) {
        dock->setVectorAxis(ZcGeVector2d(std::cos(angle), std::sin(angle)));
        // A recorder of its own for each angle keeps the count at one outline.
        tqheadless::RecordingWorldDraw wd;
        ASSERT_TRUE(dock->draw2d(&wd));
        const auto outline = wd.ofKind(DockPrim::Kind::kPline);
        ASSERT_EQ(outline.size(), 1u);
        EXPECT_TRUE(outline[0].closed);
        EXPECT_NEAR(outline[0].plineWidth, 1.5 * 2 * net.shaftLineWidth(), 1e-12);
        // The centre is vertex 1 at (10, 0). Measured along the dock's axes, the corners are half
        // of 4 and half of 2 away from it, at either angle.
        const auto corners = local(outline[0].points, ZcGePoint2d(10, 0), angle);
        ASSERT_EQ(corners.size(), 4u);
        const ZcGePoint2d expected[4] = {{-2, -1}, {-2, 1}, {2, 1}, {2, -1}};
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(corners[i].isEqualTo(expected[i], ZcGeTol(1e-9, 1e-9))) << angle << i;
    }
    // While dragging, the outline is drawn with zero width whatever the scales are.
    tqheadless::RecordingWorldDraw drag;
    drag.setDragging(true);
    dock->draw2d(&drag);
    EXPECT_EQ(drag.ofKind(DockPrim::Kind::kPline)[0].plineWidth, 0.0);
}

TEST_F(DockNode, In3dAColumnAndACapClosedBySolidFaces) {
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    net.setColorIndex(4);
    TqDbDock* dock = dockAt(1);
    dock->setHeight(3.0);
    // The solid stands on this level, with height 3 above it: the column takes two thirds, 100 to
    // 102, and the cap the rest, 102 to 103.
    dock->setZRedTop(100.0);
    dock->setDockDrawSize(4, 2);
    tqheadless::RecordingWorldDraw wd;
    ASSERT_TRUE(dock->draw3d(&wd));
    const auto rings = wd.ofKind(DockPrim::Kind::kPolyline);
    ASSERT_EQ(rings.size(), 2u);
    // The column: half as long as the cap along the axis, two thirds high.
    EXPECT_EQ(rings[0].points.size(), 5u);
    EXPECT_TRUE(near(rings[0].points[0], rings[0].points[4]));
    // The drawn size 4 x 2 gives the cap x from 8 to 12. The column has half that length, 9 to 11,
    // and the full width, so both span y from -1 to 1.
    EXPECT_TRUE(near(rings[0].points[0], ZcGePoint3d(9, -1, 100)));
    EXPECT_TRUE(near(rings[0].points[2], ZcGePoint3d(11, 1, 100)));
    EXPECT_NEAR(rings[0].traits.thickness, 2.0, 1e-12);
    EXPECT_TRUE(near(rings[1].points[0], ZcGePoint3d(8, -1, 102)));
    EXPECT_TRUE(near(rings[1].points[2], ZcGePoint3d(12, 1, 102)));
    EXPECT_NEAR(rings[1].traits.thickness, 1.0, 1e-12);
    EXPECT_EQ(rings[1].traits.colorIndex, 4);
    const auto faces = wd.ofKind(DockPrim::Kind::kPolygon);
    ASSERT_EQ(faces.size(), 3u);
    // The faces close the column's bottom at 100, the cap's bottom at 102 and the cap's top at
    // 103. The column's top needs none of its own, as the larger cap covers it.
    const double levels[3] = {100, 102, 103};
    const double halfLengths[3] = {1, 2, 2};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(faces[i].traits.fillType, kZcGiFillAlways);
        EXPECT_EQ(faces[i].traits.colorIndex, 4);
        double xMax = -1e9;
        for (const ZcGePoint3d& p : faces[i].points) {
            EXPECT_NEAR(p.z, levels[i], 1e-9);
            // Measured from the dock's centre at x = 10, so the largest value is half the face's
            // length.
            xMax = std::max(xMax, p.x - 10);
        }
        EXPECT_NEAR(xMax, halfLengths[i], 1e-9);
    }
    // Thickness is a trait that stays set on the drawing context. Left at the cap's value, it
    // would extrude whatever is drawn next.
    EXPECT_EQ(wd.traits().current().thickness, 0.0);
}

TEST_F(DockNode, AQuarterTurnOfTheAxisGripTurnsPlanAnd3d) {
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    TqDbDock* dock = dockAt(1);
    dock->setDockDrawSize(4, 2);
    ZcGePoint3dArray grips;
    ZcArray<int> types, kinds, ids;
    ZcGeVector2dArray directions;
    ASSERT_EQ(dock->getGripPoints(grips, &types, &directions, &kinds, &ids), 1);
    // At least two, because an inscription grip may follow; the axis and size grips keep indices 0
    // and 1 in either case.
    ASSERT_GE(grips.length(), 2);
    EXPECT_EQ(types[0], 5);
    EXPECT_EQ(types[1], 3);
    // Axis end and corner in the dock's axes are (2, 0) and (-2, 1), shifted to the centre at 10
    // and raised to the dock's top.
    EXPECT_TRUE(near(grips[0], ZcGePoint3d(12, 0, dock->zTop())));
    EXPECT_TRUE(near(grips[1], ZcGePoint3d(8, 1, dock->zTop())));
    EXPECT_TRUE(directions[0].isEqualTo(ZcGeVector2d(0, 1)));
    EXPECT_EQ(kinds[0], 0);
    EXPECT_EQ(ids[1], 0);
    // Swing the axis grip from (12, 0) to (10, 2).
    ASSERT_EQ(dock->moveGripPoint(ZcArray<int>({0}), ZcGeVector3d(-2, 2, 0)), 1);
    EXPECT_TRUE(dock->vectorAxis().isEqualTo(ZcGeVector2d(0, 1), ZcGeTol(1e-9, 1e-9)));
    tqheadless::RecordingWorldDraw plan;
    dock->draw2d(&plan);
    const auto outline = plan.ofKind(DockPrim::Kind::kPline);
    ASSERT_EQ(outline.size(), 1u);
    // The first corner (-2, -1) turned a quarter is (1, -2), and with the centre added (11, -2).
    EXPECT_TRUE(near(outline[0].points[0], ZcGePoint3d(11, -2, 0)));
    tqheadless::RecordingWorldDraw solid;
    dock->draw3d(&solid);
    const auto rings = solid.ofKind(DockPrim::Kind::kPolyline);
    ASSERT_EQ(rings.size(), 2u);
    // The column's first corner is (-1, -1), which turns into (1, -1): plan and solid follow the
    // same axis.
    EXPECT_NEAR(rings[0].points[0].x, 11, 1e-9);
    EXPECT_NEAR(rings[0].points[0].y, -1, 1e-9);
}

TEST_F(DockNode, TheSizeGripSetsTheDrawnSizeAndPushesTheInscription) {
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    TqDbDock* dock = dockAt(1);
    dock->setVectorAxis(ZcGeVector2d(0, 1));
    ZcGePoint3dArray grips;
    dock->getGripPoints(grips);
    // (3, 2) in the dock's axes is (8, 3) in the drawing.
    const ZcGeVector3d offset = ZcGePoint3d(8, 3, grips[1].z) - grips[1];
    ASSERT_EQ(dock->moveGripPoint(ZcArray<int>({1}), offset), 1);
    double a = 0, b = 0;
    // Twice the local distances: 6 and 4. Half the length grew from 1 to 3, so the inscription
    // moves out by 2, from 2 to 4.
    dock->getDockDrawSize(a, b);
    EXPECT_NEAR(a, 6, 1e-9);
    EXPECT_NEAR(b, 4, 1e-9);
    EXPECT_TRUE(dock->vectorInscription().isEqualTo(ZcGeVector3d(4, 0, 0)));
    // A zero inscription vector has no direction and stays.
    dock->setVectorInscription(ZcGeVector3d(0, 0, 0));
    grips.removeAll();
    dock->getGripPoints(grips);
    dock->moveGripPoint(ZcArray<int>({1}), ZcGeVector3d(-1, -1, 0));
    EXPECT_EQ(dock->vectorInscription(), ZcGeVector3d(0, 0, 0));
    // Index 2 moves the inscription.
    dock->moveGripPoint(ZcArray<int>({2}), ZcGeVector3d(1, 2, 0));
    EXPECT_EQ(dock->vectorInscription(), ZcGeVector3d(1, 2, 0));
    dock->setVirtualMode(1);
    // Emptied first, so that an empty array afterwards means the virtual dock added nothing, even
    // though the call answers 1.
    grips.removeAll();
    EXPECT_EQ(dock->getGripPoints(grips), 1);
    EXPECT_TRUE(grips.isEmpty());
}

TEST_F(DockNode, CopiesTakeTheDocksDataButNotItsAxis) {
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
    TqDbDock* a = dockAt(1);
    TqDbDock* b = dockAt(2);
    b->setHeight(6.0);
    b->setDockSize(5, 6);
    b->setDockDrawSize(7, 8);
    b->setTypeStay(0);
    // Height, both sizes and the way of standing also differ from the defaults, so whatever
    // copyFrom carries over is visible in a.
    b->setVectorAxis(ZcGeVector2d(0, 1));
    a->copyFrom(b);
    EXPECT_EQ(a->getHeight(), 6.0);
    double x = 0, y = 0;
    a->getDockSize(x, y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
    a->getDockDrawSize(x, y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    EXPECT_EQ(a->getTypeStay(), 0);
    // The axis is left at its default by copyFrom; copyDrawingParam is the call that brings it
    // over.
    EXPECT_EQ(a->vectorAxis(), ZcGeVector2d(1, 0));
    EXPECT_EQ(a->copyDrawingParam(b), 1);
    EXPECT_EQ(a->vectorAxis(), ZcGeVector2d(0, 1));
}

TEST_F(DockNode, TheStreamRoundTripsAndReadsVersion2) {
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    TqDbDock dock(&net);
    // Values that differ from the defaults and from one another, so two fields swapped between
    // writing and reading would show.
    dock.setHeight(2.5);
    dock.setDockSize(3, 4);
    dock.setDockDrawSize(5, 6);
    dock.setVectorAxis(ZcGeVector2d(0, 1));
    dock.setTypeStay(0);
    ZcDbRecordingFiler tags, base;
    dock.dwgOutFields(&tags);
    TqDbConnector(&net).dwgOutFields(&base);
    // The dock appends to what a connector files: the version, the height and a pair of sizes, the
    // axis, the other pair, then the way of standing as an Int32. The order is the file format and
    // must stay as it is.
    EXPECT_EQ(tags.itemNames(),
              base.itemNames() + L" Int16 Double Double Double Vector2d Double Double Int32");
    ZcDbDwgFiler stream;
    ASSERT_EQ(dock.dwgOutFields(&stream), Zcad::eOk);
    stream.rewind();
    TqDbDock back(&net);
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_TRUE(stream.atEnd());
    EXPECT_EQ(back.getHeight(), 2.5);
    double x = 0, y = 0;
    back.getDockSize(x, y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
    back.getDockDrawSize(x, y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
    EXPECT_EQ(back.vectorAxis(), ZcGeVector2d(0, 1));
    EXPECT_EQ(back.getTypeStay(), 0);

    ZcDbDwgFiler old;
    TqDbConnector(&net).dwgOutFields(&old);
    old.writeInt16(2);
    for (double v : {1.5, 2.0, 2.0}) old.writeDouble(v);
    old.writeVector2d(ZcGeVector2d(1, 0));
    old.writeDouble(2.0);
    old.writeDouble(2.0);
    // Version 2 ended with a Bool where version 3 has an Int32. Reading the wrong type would leave
    // the stream out of step, which atEnd() would reveal.
    old.writeBool(true);
    old.rewind();
    TqDbDock fromOld(&net);
    // Set to the opposite beforehand, so the 1 read below must come from the stream and not from
    // the default.
    fromOld.setTypeStay(0);
    ASSERT_EQ(fromOld.dwgInFields(&old), Zcad::eOk);
    EXPECT_TRUE(old.atEnd());
    EXPECT_EQ(fromOld.getTypeStay(), 1);
    // The dock keeps the version it was read from instead of raising it to 3.
    EXPECT_EQ(fromOld.versionTqDbDock(), 2);
    EXPECT_EQ(fromOld.getHeight(), 1.5);
}

TEST_F(DockNode, ANewerDockStreamIsRefused) {
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    ZcDbDwgFiler stream;
    TqDbConnector(&net).dwgOutFields(&stream);
    // One above the 3 a dock writes. The connector part before it is sound, so the refusal comes
    // from the dock's own version.
    stream.writeInt16(4);
    stream.writeDouble(9.0);
    stream.rewind();
    TqDbDock dock(&net);
    EXPECT_EQ(dock.dwgInFields(&stream), Zcad::eMakeMeProxy);
    // The 9.0 waiting in the stream is not taken: after the refusal the height is still the
    // default.
    EXPECT_EQ(dock.getHeight(), 1.0);
}

}  // namespace
