// The fire hydrant's half disc, action circle, grips and the direction it
// takes when written; the hydraulic lock's and the construction node's
// drawing and streams.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "headless/recordingworlddraw.h"
#include "tqnetworkobjects/tqdbfirehydrant.h"
#include "tqnetworkobjects/tqdbhydrolock.h"
#include "tqnetworkobjects/tqdbvertexconstruction.h"
#include "tqnttesting.h"

namespace {

using HydrantPrim = tqheadless::RecordedPrimitive;

struct HydrantNodes : nttest::NetworkDrawing {
    TqDbNet net;
    // Lays out the network and turns the node at the index into a hydrant. The cast gives null if
    // the node there is of another class. The pointer is to the network's own node, so the tests
    // do not delete it.
    TqDbFireHydrant* hydrantAt(std::initializer_list<nttest::NetPoint> points, int at) {
        nttest::buildNet(net, points);
        return dynamic_cast<TqDbFireHydrant*>(net.changeTypeVertex(at, TqDbVertex::kFireHydrant));
    }
    static bool near(const ZcGePoint3d& a, const ZcGePoint3d& b) {
        return a.isEqualTo(b, ZcGeTol(1e-9, 1e-9));
    }
    // The open half-disc polyline a hydrant draws (after the well's circle).
    static std::vector<HydrantPrim> openPlines(const std::vector<HydrantPrim>& drawn) {
        // The well's circle is a closed polyline and drops out here; what stays is the filled
        // half.
        std::vector<HydrantPrim> out;
        for (const HydrantPrim& p : drawn)
            if (p.kind == HydrantPrim::Kind::kPline && !p.closed) out.push_back(p);
        return out;
    }
};

TEST_F(HydrantNodes, TheFilledHalfLiesOnTheAxisSide) {
    TqDbFireHydrant* hydrant = hydrantAt({{0, 0}, {10, 0}, {20, 0}}, 1);
    ASSERT_NE(hydrant, nullptr);
    // A zero axis stands for no direction stored yet.
    EXPECT_EQ(TqDbFireHydrant(&net).vectorAxis(), ZcGeVector2d(0, 0));
    EXPECT_EQ(hydrant->versionTqDbFireHydrant(), 1);
    hydrant->setVectorAxis(ZcGeVector2d(1, 0));
    tqheadless::RecordingWorldDraw wd;
    ASSERT_TRUE(hydrant->draw2d(&wd));
    const std::vector<HydrantPrim> half = openPlines(wd.primitives());
    ASSERT_EQ(half.size(), 1u);
    ASSERT_EQ(half[0].points.size(), 2u);
    EXPECT_TRUE(near(half[0].points[0], ZcGePoint3d(10, -0.25, 0)));
    EXPECT_TRUE(near(half[0].points[1], ZcGePoint3d(10, 0.25, 0)));
    EXPECT_EQ(half[0].bulges[0], 1.0) << "counter-clockwise through (10.25, 0)";
    // The half disc is one wide arc: a half circle of radius 0.25 drawn 0.5 wide covers the radii
    // from 0 to 0.5. Its bulge of 1 is the tangent of a quarter of 180 degrees.
    EXPECT_NEAR(half[0].plineWidth, 0.5, 1e-12);

    ZcGePoint3dArray points;
    ZcArray<int> types, kinds;
    ASSERT_EQ(hydrant->getGripPoints(points, &types, nullptr, &kinds), 1);
    ASSERT_EQ(points.length(), 2);
    // Grip 0 sets the size and stands a quarter turn ahead of the axis; grip 1 sets the direction
    // and lies on the axis. Both are 0.5 from the centre.
    EXPECT_TRUE(near(points[0], ZcGePoint3d(10, 0.5, hydrant->zTop())));
    EXPECT_TRUE(near(points[1], ZcGePoint3d(10.5, 0, hydrant->zTop())));
    EXPECT_EQ(types[0], 3);
    EXPECT_EQ(types[1], 5);
    EXPECT_EQ(kinds[0], 2);

    // A quarter turn of the direction grip turns the filled half.
    ASSERT_EQ(hydrant->moveGripPoint(ZcArray<int>({1}), ZcGeVector3d(-0.5, 0.5, 0)), 1);
    // The grip goes from (10.5, 0) to (10, 0.5), straight along y from the centre, which gives the
    // axis (0, 1).
    EXPECT_TRUE(hydrant->vectorAxis().isEqualTo(ZcGeVector2d(0, 1)));
    // Straight up it stays.
    ASSERT_EQ(hydrant->moveGripPoint(ZcArray<int>({1}), ZcGeVector3d(0, 0, 3)), 1);
    EXPECT_TRUE(hydrant->vectorAxis().isEqualTo(ZcGeVector2d(0, 1)));
    tqheadless::RecordingWorldDraw turned;
    hydrant->draw2d(&turned);
    const std::vector<HydrantPrim> after = openPlines(turned.primitives());
    ASSERT_EQ(after.size(), 1u);
    EXPECT_TRUE(near(after[0].points[0], ZcGePoint3d(10.25, 0, 0)));
    // The size grip sets the draw diameter as a well's.
    ASSERT_EQ(hydrant->moveGripPoint(ZcArray<int>({0}), ZcGeVector3d(-0.5, 0, 0)), 1);
    // The radius grows from 0.5 by the 0.5 of the move to 1, so the diameter becomes 2.
    EXPECT_NEAR(hydrant->drawShaftDiameter(), 2.0, 1e-12);
}

TEST_F(HydrantNodes, WrittenWithoutAnAxisItTakesTheArrivingPipesDirection) {
    TqDbFireHydrant* third = hydrantAt({{0, 0}, {10, 0}, {20, 0}}, 2);
    // The direction comes from the pipe between (10, 0) and (20, 0); asking for it leaves the
    // stored axis at zero.
    EXPECT_TRUE(third->shownAxis().isEqualTo(ZcGeVector2d(1, 0))) << "shown before it is stored";
    EXPECT_TRUE(third->vectorAxis().isZeroLength());
    ZcDbDwgFiler stream;
    // Writing fills in the axis on the node itself and not just in the stream, so dwgOutFields
    // changes the object here.
    ASSERT_EQ(third->dwgOutFields(&stream), Zcad::eOk);
    EXPECT_TRUE(third->vectorAxis().isEqualTo(ZcGeVector2d(1, 0)));

    TqDbNet lone;
    nttest::buildNet(lone, {{5, 5}});
    auto* only = dynamic_cast<TqDbFireHydrant*>(lone.changeTypeVertex(0, TqDbVertex::kFireHydrant));
    ASSERT_NE(only, nullptr);
    ZcDbDwgFiler alone;
    ASSERT_EQ(only->dwgOutFields(&alone), Zcad::eOk);
    // A single vertex has no pipe to take a direction from. The fallback points down to the right
    // at 45 degrees and has a length of 2, so it is not a unit vector.
    EXPECT_TRUE(only->vectorAxis().isEqualTo(ZcGeVector2d(std::sqrt(2.0), -std::sqrt(2.0))));
}

TEST_F(HydrantNodes, TheActionCircleShowsOnScreenOnly) {
    TqDbFireHydrant* hydrant = hydrantAt({{0, 0}, {10, 0}, {20, 0}}, 1);
    hydrant->setVectorAxis(ZcGeVector2d(1, 0));
    // Counts the closed outlines that start at (10, -5), the lowest point of a circle of radius 5
    // about the node; the well's circle starts elsewhere.
    auto zones = [&] {
        tqheadless::RecordingWorldDraw wd;
        hydrant->draw2d(&wd);
        int count = 0;
        for (const HydrantPrim& p : wd.primitives())
            if (p.kind == HydrantPrim::Kind::kPline && p.closed &&
                near(p.points[0], ZcGePoint3d(10, -5, 0)))
                ++count;
        return count;
    };
    EXPECT_EQ(zones(), 0) << "action radius 0";
    hydrant->setActionRadius(5.0);
    EXPECT_EQ(zones(), 1);
    net.setDrawFireAction(0);
    EXPECT_EQ(zones(), 0);
    net.setDrawFireAction(1);
    ZcArray<void*> exploded;
    // The action circle is switched on again at this point, so a count of 2 shows that explode
    // leaves it out.
    ASSERT_EQ(hydrant->explode(exploded, 1), Zcad::eOk);
    EXPECT_EQ(exploded.length(), 2) << "the well's circle and the half disc";
    // The exploded entities belong to the caller, who has to delete them.
    for (void* e : exploded) delete static_cast<ZcDbEntity*>(e);
}

TEST_F(HydrantNodes, ALockDrawsOnlyThroughItsNetwork) {
    nttest::buildNet(net, {{5, 5}});
    auto* lock = dynamic_cast<TqDbHydroLock*>(net.changeTypeVertex(0, TqDbVertex::kHydroLock));
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->versionTqDbHydroLock(), 1);
    tqheadless::RecordingWorldDraw solid;
    ASSERT_TRUE(net.draw3d(&solid));
    EXPECT_TRUE(solid.primitives().empty());
    tqheadless::RecordingWorldDraw plan;
    ASSERT_TRUE(net.draw2d(&plan));
    ASSERT_EQ(plan.primitives().size(), 1u);
    EXPECT_TRUE(plan.primitives()[0].closed) << "the well's circle";
}

TEST_F(HydrantNodes, TheLockFilesItsVersionFirstAndTheConstructionNodeLast) {
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
    TqDbHydroLock lock(&net);
    TqDbVertexConstruction construction(&net);
    EXPECT_EQ(construction.vectorInscription(), ZcGeVector3d(3, 0, 0));
    // A plain well reads the construction node's stream below, to show that the stream begins with
    // exactly a well's fields.
    TqDbShaft well(&net);

    ZcDbDwgFiler lockStream;
    ASSERT_EQ(lock.dwgOutFields(&lockStream), Zcad::eOk);
    lockStream.rewind();
    std::int16_t first = 0, next = 0;
    lockStream.readInt16(&first);
    lockStream.readInt16(&next);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(next, TqDbVertex::kCurrentVersion) << "then the node's own fields";
    lockStream.rewind();
    TqDbHydroLock lockBack(&net);
    EXPECT_EQ(lockBack.dwgInFields(&lockStream), Zcad::eOk);

    ZcDbDwgFiler constructionStream;
    ASSERT_EQ(construction.dwgOutFields(&constructionStream), Zcad::eOk);
    constructionStream.rewind();
    // Reading as a well stops right before the trailing version, so the next Int16 is the
    // construction node's own.
    ASSERT_EQ(well.dwgInFields(&constructionStream), Zcad::eOk) << "the well's fields first";
    std::int16_t last = 0;
    ASSERT_EQ(constructionStream.readInt16(&last), Zcad::eOk);
    EXPECT_EQ(last, 1);
    constructionStream.rewind();
    TqDbVertexConstruction constructionBack(&net);
    EXPECT_EQ(constructionBack.dwgInFields(&constructionStream), Zcad::eOk);
    EXPECT_EQ(constructionBack.typeVertexNumber(), TqDbVertex::kNumberVertexConstruction);
}

}  // namespace
