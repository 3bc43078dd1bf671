// The network as a host curve: the working polyline through the nodes'
// connection points, the parameter conversions and the curve queries.
#include <gtest/gtest.h>

#include <memory>

#include "internal/tqntnetaccess.h"
#include "tqnetworkobjects/tqdbshaft.h"
#include "tqnttesting.h"
#include "zrx/db/zdbline.h"
#include "zrx/ge/zcgematrix3d.h"

namespace {

using NetworkCurve = nttest::NetworkDrawing;

// A node with a size whose pipes attach at two given points.
class ConnectedTestNode : public TqDbShaft {
public:
    // Both points are given in drawing coordinates, not relative to the node.
    ConnectedTestNode(TqDbNet* net, ZcGePoint2d in, ZcGePoint2d out)
        : TqDbShaft(net), m_in(in), m_out(out) {}
    // Side 0 is where the pipe arrives, any other where it leaves. The zero elevation returned
    // here does not reach the working polyline, which takes its heights from the runs.
    ZcGePoint3d pointConnectSegment(int side) override {
        const ZcGePoint2d p = side ? m_out : m_in;
        return ZcGePoint3d(p.x, p.y, 0.0);
    }

private:
    ZcGePoint2d m_in, m_out;
};

// (0,0), (10,0), (10,10) with elevations 100, 99, 98.
void buildCorner(TqDbNet& net) {
    // Elevations belong to the ends of runs, not to vertices. Both runs give 99 at the corner, so
    // there is no drop there.
    nttest::buildNet(net, {{0, 0}, {10, 0}, {10, 10}});
    nttest::setRunElevations(net, 0, 100, 99);
    nttest::setRunElevations(net, 1, 99, 98);
}

// Puts a node with chosen connection points in place of the one at the index. The id has to be
// read from the old node before replaceVertex takes it out, so that the new node keeps the
// identity of the vertex.
void putTestNode(TqDbNet& net, int index, ZcGePoint2d in, ZcGePoint2d out) {
    auto* node = new ConnectedTestNode(&net, in, out);
    node->setId(net.vertex(index)->id());
    TqNtNetAccess::replaceVertex(net, index, node);
}

TEST_F(NetworkCurve, PlainNodesGiveTheirOwnVerticesAndPlanDistances) {
    TqDbNet net;
    buildCorner(net);
    TqDb3dPolyline working;
    ZcDbIntArray vertexFlags, pipeFlags;
    // The result 1 means that the working polyline has the network's own vertices and nothing
    // more; the sized node in the next test makes it 0.
    EXPECT_EQ(net.get3dPolyline(working, &vertexFlags, &pipeFlags), 1);
    ASSERT_EQ(working.numVerts(), 3u);
    EXPECT_EQ(working.positionAt(1), ZcGePoint3d(10, 0, 99));
    ZcGePoint3d point;
    // The elevation runs evenly between the ends of the run: halfway from 100 to 99 is 99.5.
    ASSERT_EQ(net.getPointAtParam(0.5, point), Zcad::eOk);
    EXPECT_NEAR(point.distanceTo(ZcGePoint3d(5, 0, 99.5)), 0.0, 1e-9);
    double value = 0;
    // Distances are measured in plan. Half of the first span is 5, and parameter 1.5 lies at 10 +
    // 5 = 15, although the sloping runs are slightly longer in space.
    ASSERT_EQ(net.getParamAtDist(5, value), Zcad::eOk);
    EXPECT_NEAR(value, 0.5, 1e-12);
    ASSERT_EQ(net.getDistAtParam(1.5, value), Zcad::eOk);
    EXPECT_NEAR(value, 15.0, 1e-12);
    ASSERT_EQ(net.getEndParam(value), Zcad::eOk);
    EXPECT_NEAR(value, 2.0, 1e-12);
    // The point has elevation 0 and the network about 98.6 there, yet it is found, since the
    // search goes by plan: 4 of 10 units into span 1 gives 1.4, at a distance of 10 + 4 = 14.
    ASSERT_EQ(net.getParamAtPoint(ZcGePoint3d(10, 4, 0), value), Zcad::eOk);
    EXPECT_NEAR(value, 1.4, 1e-12);
    ASSERT_EQ(net.getDistAtPoint(ZcGePoint3d(10, 4, 0), value), Zcad::eOk);
    EXPECT_NEAR(value, 14.0, 1e-12);
}

// The node turns three working vertices into five: its arriving point, its own vertex and its
// leaving point. Callers go on using parameters that count the network's vertices, and the
// conversions lead between those and the positions on the longer polyline.
TEST_F(NetworkCurve, ASizedNodeInsertsItsConnectionPoints) {
    TqDbNet net;
    buildCorner(net);
    putTestNode(net, 1, ZcGePoint2d(9, 0), ZcGePoint2d(10, 1));
    TqDb3dPolyline working;
    ZcDbIntArray vertexFlags, pipeFlags;
    EXPECT_EQ(net.get3dPolyline(working, &vertexFlags, &pipeFlags), 0);
    const ZcGePoint3d expected[] = {
        {0, 0, 100}, {9, 0, 99}, {10, 0, 99}, {10, 1, 99}, {10, 10, 98}};
    ASSERT_EQ(working.numVerts(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(working.positionAt(i), expected[i]) << i;
    // A vertex flag of 1 marks one of the network's own vertices, 0 an inserted connection point.
    // The pipe flags belong to the pieces between the points, hence four for five, and are 0 for
    // the two pieces inside the node.
    EXPECT_EQ(vertexFlags, ZcDbIntArray({1, 0, 1, 0, 1}));
    EXPECT_EQ(pipeFlags, ZcDbIntArray({1, 0, 0, 1}));

    ZcDbPolyline twin;
    ZcDbIntArray twinVertexFlags;
    EXPECT_EQ(net.getPolyline(twin, &twinVertexFlags, nullptr), 0);
    ASSERT_EQ(twin.numVerts(), 5u);
    ZcGePoint2d p;
    twin.getPointAt(3, p);
    EXPECT_EQ(p, ZcGePoint2d(10, 1));
    EXPECT_EQ(twinVertexFlags, vertexFlags);

    // Parameter 1.0 must still mean the node itself, although that is now vertex 2 of the working
    // polyline.
    ZcGePoint3d point;
    ASSERT_EQ(net.getPointAtParam(1.0, point), Zcad::eOk);
    EXPECT_EQ(ZcGePoint2d(point.x, point.y), ZcGePoint2d(10, 0));
    ASSERT_EQ(net.getPointAtParam(0.5, point), Zcad::eOk);
    EXPECT_NEAR(point.x, 5.0, 1e-12);
    EXPECT_NEAR(point.y, 0.0, 1e-12);
    // Parameter 0.5 is x = 5, while the first working piece ends at x = 9, so the local parameter
    // is 5/9.
    EXPECT_NEAR(net.convertParamToLocal(0.5), 5.0 / 9.0, 1e-12);
    EXPECT_EQ(net.convertParamToLocal(1.0), 2.0);
    // Back again, and the pieces inside the node count to their span.
    EXPECT_NEAR(net.convertParamToGlobal(5.0 / 9.0), 0.5, 1e-12);
    // Local 1.5 is halfway between x = 9 and x = 10, and 9.5 of 10 gives 0.95. Local 3.5 is
    // halfway between y = 1 and y = 10, and 5.5 of 10 in the second span gives 1.55.
    EXPECT_NEAR(net.convertParamToGlobal(1.5), 0.95, 1e-12);
    EXPECT_NEAR(net.convertParamToGlobal(3.5), 1.55, 1e-12);
    // The end parameter counts spans of the network, so it stays 2 and does not become the working
    // polyline's 4.
    double end = 0;
    ASSERT_EQ(net.getEndParam(end), Zcad::eOk);
    EXPECT_NEAR(end, 2.0, 1e-12);
}

TEST_F(NetworkCurve, ConversionsOutsideTheirRangeGiveMinusOne) {
    TqDbNet net;
    nttest::buildNet(net, {{3, 4}});
    double value = 5;
    ASSERT_EQ(net.getStartParam(value), Zcad::eOk);
    EXPECT_EQ(value, 0.0);
    ASSERT_EQ(net.getEndParam(value), Zcad::eOk);
    EXPECT_EQ(value, -1.0);
    EXPECT_EQ(net.convertParamToLocal(0.0), -1.0);
    EXPECT_EQ(net.convertParamToGlobal(0.0), -1.0);

    TqDbNet corner;
    buildCorner(corner);
    // With three vertices, values from 2 up to but not including 3 are held at the last vertex,
    // while 3.0 and negative ones give -1.
    EXPECT_EQ(corner.convertParamToLocal(-0.1), -1.0);
    EXPECT_EQ(corner.convertParamToLocal(3.0), -1.0);
    EXPECT_EQ(corner.convertParamToLocal(2.5), 2.0) << "past the last vertex: the last vertex";
    EXPECT_EQ(corner.convertParamToGlobal(3.0), -1.0);
    ZcGePoint3d point;
    EXPECT_NE(corner.getPointAtParam(5.0, point), Zcad::eOk);
}

TEST_F(NetworkCurve, AnArcSpanKeepsItsBulge) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    // A bulge of 1 is a half circle. On a chord of 10 the radius is 5, so the middle of the span
    // lies 5 units off the chord; which side it takes is not tested.
    net.setBulgeAt(0, 1.0);
    TqDb3dPolyline working;
    net.get3dPolyline(working, nullptr, nullptr);
    double bulge = 0;
    ASSERT_EQ(working.getBulgeAt(0, bulge), Zcad::eOk);
    EXPECT_EQ(bulge, 1.0);
    ZcGePoint3d middle;
    ASSERT_EQ(net.getPointAtParam(0.5, middle), Zcad::eOk);
    EXPECT_NEAR(middle.x, 5.0, 1e-9);
    EXPECT_NEAR(std::fabs(middle.y), 5.0, 1e-9);
}

// The overload with a direction must give the same point as the plain one: (4,3) drops straight
// onto the first span at (4,0), not along (1,1).
TEST_F(NetworkCurve, TheClosestPointIgnoresTheDirection) {
    TqDbNet net;
    buildCorner(net);
    ZcGePoint3d plain, directed;
    ASSERT_EQ(net.getClosestPointTo(ZcGePoint3d(4, 3, 0), plain), Zcad::eOk);
    ASSERT_EQ(net.getClosestPointTo(ZcGePoint3d(4, 3, 0), ZcGeVector3d(1, 1, 0), directed),
              Zcad::eOk);
    EXPECT_EQ(plain, directed);
    EXPECT_NEAR(plain.x, 4.0, 1e-12);
    EXPECT_NEAR(plain.y, 0.0, 1e-12);
}

TEST_F(NetworkCurve, ABlockedNetworkRefusesToMove) {
    TqDbNet net;
    buildCorner(net);
    const ZcGeMatrix3d shift = ZcGeMatrix3d::translation(ZcGeVector3d(5, 0, 0));
    // The block must stop the move before any vertex is changed, so vertex 1 is read after the
    // refusal as well as after the allowed shift.
    net.setBlocked(true);
    EXPECT_EQ(net.transformBy(shift), Zcad::eOnLockedLayer);
    ZcGePoint2d p;
    net.getPointAt(1, p);
    EXPECT_EQ(p, ZcGePoint2d(10, 0));
    net.setBlocked(false);
    EXPECT_EQ(net.transformBy(shift), Zcad::eOk);
    net.getPointAt(1, p);
    EXPECT_EQ(p, ZcGePoint2d(15, 0));
    double z = 0;
    net.getZInVertex(1, z);
    EXPECT_EQ(z, 99.0) << "elevations stay";
}

// The run lies at elevation 100, but both end points come back with 0, unlike getPointAtParam,
// which gives the elevation.
TEST_F(NetworkCurve, TheEndPointsArePlanPoints) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    nttest::setRunElevations(net, 0, 100, 100);
    ZcGePoint3d start, end;
    ASSERT_EQ(net.getStartPoint(start), Zcad::eOk);
    ASSERT_EQ(net.getEndPoint(end), Zcad::eOk);
    EXPECT_EQ(start, ZcGePoint3d(0, 0, 0));
    EXPECT_EQ(end, ZcGePoint3d(10, 0, 0));
}

// The flag is not handed on to the stored polyline or the working one, so code that gets either of
// them has to ask the network whether it is closed.
TEST_F(NetworkCurve, TheClosedFlagIsTheNetworksOwn) {
    TqDbNet net;
    buildCorner(net);
    EXPECT_FALSE(net.isClosed());
    net.setClosed(true);
    EXPECT_TRUE(net.isClosed());
    EXPECT_FALSE(net.polyline()->isClosed());
    TqDb3dPolyline working;
    net.get3dPolyline(working, nullptr, nullptr);
    EXPECT_FALSE(working.isClosed());
}

TEST_F(NetworkCurve, CrossingsAreFoundInPlan) {
    TqDbNet net;
    buildCorner(net);
    // The line lies at elevation 0 and the network at 99.5 where they cross, so in space they
    // never meet.
    ZcDbLine line(ZcGePoint3d(5, -5, 0), ZcGePoint3d(5, 5, 0));
    ZcGePoint3dArray points;
    ASSERT_EQ(net.intersectWith(&line, ZcDb::kOnBothOperands, points), Zcad::eOk);
    ASSERT_EQ(points.length(), 1);
    EXPECT_NEAR(points[0].x, 5.0, 1e-12);
    EXPECT_NEAR(points[0].y, 0.0, 1e-12);

    TqDb3dPolyline other;
    other.addVertexAt(0, ZcGePoint3d(8, 5, 70));
    other.addVertexAt(1, ZcGePoint3d(12, 5, 70));
    // Emptied so that the count below covers the second crossing alone.
    points.removeAll();
    // A 3D polyline meets the network in plan, whatever its elevations.
    ASSERT_EQ(net.intersectWith(&other, ZcDb::kOnBothOperands, points), Zcad::eOk);
    ASSERT_EQ(points.length(), 1);
    EXPECT_NEAR(points[0].x, 10.0, 1e-12);
    EXPECT_NEAR(points[0].y, 5.0, 1e-12);
}

TEST_F(NetworkCurve, SplitPiecesAreThreeDimensionalPolylines) {
    TqDbNet net;
    buildCorner(net);
    ZcGeDoubleArray params;
    params.append(0.5);
    ZcDbVoidPtrArray pieces;
    ASSERT_EQ(net.getSplitCurves(params, pieces), Zcad::eOk);
    ASSERT_EQ(pieces.length(), 2);
    // The array holds plain pointers, so the pieces get owners before the assertions, which may
    // leave the test early.
    std::unique_ptr<ZcDbEntity> first(static_cast<ZcDbEntity*>(pieces[0]));
    std::unique_ptr<ZcDbEntity> second(static_cast<ZcDbEntity*>(pieces[1]));
    const TqDb3dPolyline* head = TqDb3dPolyline::cast(first.get());
    ASSERT_NE(head, nullptr);
    ASSERT_NE(TqDb3dPolyline::cast(second.get()), nullptr);
    ZcGePoint3d end;
    // The cut at 0.5 halves the first span of 10, so the head ends at x = 5.
    head->getEndPoint(end);
    EXPECT_NEAR(end.x, 5.0, 1e-12);
}

}  // namespace
