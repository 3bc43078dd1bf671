// The network's end connections, wells, the run of a parameter, parts and
// name inscriptions.
#include <gtest/gtest.h>

#include "support/drawingtesting.h"
#include "tqnetworkobjects/tqdbconnector.h"
#include "tqnetworkobjects/tqdbshaft.h"
#include "tqnttesting.h"

namespace {

using NetworkConnections = nttest::NetworkDrawing;

// A network named "Магистраль" in model space, vertices (0,0), (10,0),
// (20,0), a well at vertex 1 with draw diameter 2.
ZcDbObjectId mainLine(ZcDbDatabase* db, TqDbVertex::TypeVertex kind = TqDbVertex::kShaft) {
    // The network is not freed here: it goes to addToModelSpace, and the tests keep just the
    // returned object id and open the network through it when they need its nodes.
    auto* net = new TqDbNet();
    net->setUniqueName(L"Магистраль");
    nttest::buildNet(*net, {{0, 0}, {10, 0}, {20, 0}});
    // changeTypeVertex returns the node that now stands at index 1. A kind that is not a TqDbShaft
    // fails the cast and gets no diameter, so the same helper also builds the line with a lamp.
    TqDbVertex* node = net->changeTypeVertex(1, kind);
    if (auto* well = dynamic_cast<TqDbShaft*>(node)) well->setDrawShaftDiameter(2.0);
    return tqtest::addToModelSpace(db, net);
}

// The branch lies in no drawing while the main line is reached by its id. The branch's end starts
// at (10,5) and must move to (10,0), become a well like its partner and take its diameter of 2.
TEST_F(NetworkConnections, JoiningAnotherNetworksNodeCopiesItAndIsRecordedThere) {
    const ZcDbObjectId mainId = mainLine(db());
    TqDbNet branch;
    branch.setUniqueName(L"Ответвление");
    nttest::buildNet(branch, {{10, 20}, {10, 5}});
    TqDbVertex* end = branch.connect(1, mainId, 1);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end, branch.vertex(1));
    EXPECT_EQ(end->typeVertex(), TqDbVertex::kShaft);
    EXPECT_TRUE(end->isVirtualMode());
    EXPECT_EQ(end->coordinate2d(), ZcGePoint2d(10, 0)) << "on the other's node";
    EXPECT_EQ(dynamic_cast<TqDbShaft*>(end)->drawShaftDiameter(), 2.0);
    CString name;
    // Starts at a value no node here has, so the 1 read below proves that getConnection wrote it.
    int id = -5;
    ASSERT_EQ(branch.getConnection(1, name, id), 1);
    EXPECT_EQ(name, CString(L"Магистраль"));
    EXPECT_EQ(id, 1);
    // The name is looked up without regard to case.
    EXPECT_EQ(branch.connectedVertex(L"МАГИСТРАЛЬ"), end);

    // The join is kept on both sides: the main line's node must list the branch by its name and by
    // the id of its end node. The main line is closed again before the second connect, so that the
    // null there comes from the connection already made.
    TqDbNet* main = nullptr;
    ASSERT_EQ(zcdbOpenObject(main, mainId, ZcDb::kForRead), Zcad::eOk);
    auto* joined = dynamic_cast<TqDbConnector*>(main->vertex(1));
    ASSERT_NE(joined, nullptr);
    ASSERT_EQ(joined->numJoinNet(), 1);
    int index = -1;
    EXPECT_EQ(joined->getJoinIndex(L"Ответвление", end->id(), index), 1);
    main->close();

    EXPECT_EQ(branch.connect(1, mainId, 1), nullptr) << "already connected";
}

// A join by id needs at least two vertices in the joining network, a connector at the other end
// and an existing node index. The branch is used again after the first refusal, and its end must
// still be a free plain node after both.
TEST_F(NetworkConnections, RefusedJoinsLeaveTheEndFree) {
    const ZcDbObjectId mainId = mainLine(db());
    const ZcDbObjectId lampId = mainLine(db(), TqDbVertex::kLight);
    TqDbNet single;
    nttest::buildNet(single, {{0, 0}});
    EXPECT_EQ(single.connect(0, mainId, 1), nullptr) << "one vertex";
    TqDbNet branch;
    nttest::buildNet(branch, {{0, 5}, {10, 5}});
    EXPECT_EQ(branch.connect(0, lampId, 1), nullptr) << "a lamp is no connector";
    EXPECT_EQ(branch.connect(0, mainId, 7), nullptr) << "no such node";
    EXPECT_EQ(branch.isConnected(0), 0);
    EXPECT_FALSE(branch.vertex(0)->isVirtualMode());
    EXPECT_EQ(branch.vertex(0)->typeVertex(), TqDbVertex::kVertex);

    // The target id is that of the network making the call, which is refused even though node 1 is
    // a well and could otherwise be joined.
    TqDbNet* main = nullptr;
    ASSERT_EQ(zcdbOpenObject(main, mainId, ZcDb::kForWrite), Zcad::eOk);
    EXPECT_EQ(main->connect(1, mainId, 1), nullptr) << "its own object";
    main->close();
}

TEST_F(NetworkConnections, AnEndOfTheSameKindTakesTheOthersData) {
    const ZcDbObjectId mainId = mainLine(db());
    TqDbNet branch;
    nttest::buildNet(branch, {{10, 20}, {10, 5}});
    // The pointer is kept to show that connect fills this very node instead of putting a new one
    // in its place, so pointers to an end of the same kind stay usable.
    TqDbShaft* own = branch.addShaft(1, TqDbVertex::kShaft);
    ASSERT_NE(own, nullptr);
    TqDbVertex* end = branch.connect(1, mainId, 1);
    ASSERT_EQ(end, own) << "the node stays, its data follows";
    EXPECT_EQ(own->drawShaftDiameter(), 2.0);
    EXPECT_TRUE(own->isVirtualMode());
    EXPECT_EQ(branch.isConnected(1), 1);
}

// The first argument is the end, 0 for the start and 1 for the finish, not a vertex index: end 1
// of these three vertices is vertex 2. This overload returns 1 or 0 instead of a node, and the
// test adds no network under the names it joins.
TEST_F(NetworkConnections, ConnectionsByName) {
    TqDbNet net;
    net.setUniqueName(L"Сеть");
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
    EXPECT_EQ(net.connect(1, CString(L"СЕТЬ"), 3), 0) << "its own name but for case";
    ASSERT_EQ(net.connect(1, CString(L"Другая"), 3), 1);
    EXPECT_TRUE(net.vertex(2)->isVirtualMode());
    // An end holds one connection at a time, so a second name is refused until delConnect frees
    // the end.
    EXPECT_EQ(net.connect(1, CString(L"Третья"), 3), 0);
    // Both ends now carry the same name but for case, which makes the lookup below ambiguous; it
    // answers with the start.
    ASSERT_EQ(net.connect(0, CString(L"другая"), 4), 1);
    EXPECT_EQ(net.connectedVertex(L"Другая"), net.vertex(0)) << "the start first";
    EXPECT_EQ(net.connectedVertex(L"Никакая"), nullptr);
    ASSERT_EQ(net.delConnect(1), 1);
    EXPECT_FALSE(net.vertex(2)->isVirtualMode());
    CString name;
    int id = 0;
    EXPECT_EQ(net.getConnection(1, name, id), 0);
    EXPECT_EQ(net.delConnect(1), 0);
    TqDbNet single;
    nttest::buildNet(single, {{0, 0}});
    EXPECT_EQ(single.connect(0, CString(L"Другая"), 1), 0);
}

// Wells have their own numbering from 0 along the vertices, and a chamber counts as one. With
// wells at vertices 1 and 3, getShaftIndex turns vertex 3 into well 1, and getShaftId turns well 0
// into 1.
TEST_F(NetworkConnections, WellsAreCountedInVertexOrder) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}, {30, 0}});
    net.addShaft(1, TqDbVertex::kShaft);
    net.addShaft(3, TqDbVertex::kChamber);
    EXPECT_EQ(net.numShafts(), 2);
    EXPECT_EQ(net.shaft(1), net.vertex(3));
    EXPECT_EQ(net.shaft(2), nullptr);
    EXPECT_EQ(net.shaft(-1), nullptr);
    // Neither value starts at -1, so the -1 after a failed lookup is shown to be written by the
    // call.
    int position = 9, id = 9;
    ASSERT_EQ(net.getShaftIndex(3, position), 1);
    EXPECT_EQ(position, 1);
    EXPECT_EQ(net.getShaftIndex(2, position), 0);
    EXPECT_EQ(position, -1);
    ASSERT_EQ(net.getShaftId(0, id), 1);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(net.getShaftId(2, id), 0);
    EXPECT_EQ(id, -1);
    // removeShaft takes a vertex index, not a well number: 0 is refused although well 0 exists,
    // and 1 turns vertex 1 back into a plain node.
    EXPECT_EQ(net.removeShaft(0), 0) << "a plain node";
    ASSERT_EQ(net.removeShaft(1), 1);
    EXPECT_EQ(net.vertex(1)->typeVertex(), TqDbVertex::kVertex);
    EXPECT_EQ(net.numShafts(), 1);
}

// Three spans cover 0 to 3. The parameter is cut toward zero, so -0.5 gives span 0, and whatever
// cuts to 3 still belongs to the last span, number 2; from 4.0 on there is none.
TEST_F(NetworkConnections, TheRunOfAParameterIsTruncated) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}, {30, 0}});
    EXPECT_EQ(net.segment(3.0), net.segmentInfo(2));
    EXPECT_EQ(net.segment(3.5), net.segmentInfo(2));
    EXPECT_EQ(net.segment(4.0), nullptr);
    EXPECT_EQ(net.segment(-0.5), net.segmentInfo(0));
    EXPECT_EQ(net.segment(1.7), net.segmentInfo(1));
    ZcGePoint3d a, b;
    double bulge = 0;
    EXPECT_EQ(net.getSegment(3, a, b, bulge), 0);
}

TEST_F(NetworkConnections, WellsCutTheNetworkIntoParts) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}});
    EXPECT_EQ(net.numPartOfNet(), 1);
    // Wells on the two end vertices open no further part; the one at vertex 2 alone divides the
    // network, into vertices 0 to 2 and 2 to 5.
    for (int v : {0, 2, 5}) net.addShaft(v, TqDbVertex::kShaft);
    EXPECT_EQ(net.numPartOfNet(), 2);
    // A parameter right on a dividing well belongs to the part that starts there, so 2.0 gives
    // part 1. 5.5 lies past the last vertex but still falls in the last part, while 6.0 and
    // anything below 0 are refused.
    const struct {
        double param;
        int part;
    } rows[] = {{0.0, 0}, {1.5, 0}, {2.0, 1}, {4.9, 1}, {5.0, 1}, {5.5, 1}};
    for (const auto& row : rows) {
        int part = -1;
        ASSERT_EQ(net.getPartOfNetNumber(row.param, part), 1) << row.param;
        EXPECT_EQ(part, row.part) << row.param;
    }
    int part = 7;
    EXPECT_EQ(net.getPartOfNetNumber(6.0, part), 0);
    EXPECT_EQ(net.getPartOfNetNumber(-0.1, part), 0);

    TqDb3dPolyline polyline(1.0, 0.0);
    int from = 0, to = 0;
    ASSERT_EQ(net.getPartOfNet(1, polyline, from, to), 1);
    EXPECT_EQ(polyline.numVerts(), 4u) << "vertices 2 to 5";
    EXPECT_EQ(net.getPartOfNet(2, polyline, from, to), 0);
    EXPECT_EQ(net.getPartOfNet(-1, polyline, from, to), 0);

    // Here both wells are inner ones, which gives three parts: 0 to 2, 2 to 4 and 4 to 5. The
    // polyline still holds the four vertices from above, so a count of 2 shows that getPartOfNet
    // replaces the contents.
    TqDbNet other;
    nttest::buildNet(other, {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}});
    other.addShaft(2, TqDbVertex::kShaft);
    other.addShaft(4, TqDbVertex::kShaft);
    EXPECT_EQ(other.numPartOfNet(), 3);
    ASSERT_EQ(other.getPartOfNet(2, polyline, from, to), 1);
    EXPECT_EQ(polyline.numVerts(), 2u) << "vertices 4 and 5";
    ASSERT_EQ(other.getPartOfNetNumber(5.0, part), 1);
    EXPECT_EQ(part, 2) << "the last vertex belongs to the last part";
}

TEST_F(NetworkConnections, InscriptionsAreAddedNearestAndHitByTheirText) {
    TqDbNet net;
    net.setTypeNet(L"К1");
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
    // A name is stored as the parameter of the nearest point, however far away the click is:
    // (15,40) gives 1.5, (-30,0) is held at the start and (2.5,-1) gives 0.25. The names keep the
    // order in which they were added, not that along the line.
    ASSERT_EQ(net.addInscription(ZcGePoint3d(15, 40, 0)), 1);
    ASSERT_EQ(net.addInscription(ZcGePoint3d(-30, 0, 0)), 1);
    ASSERT_EQ(net.addInscription(ZcGePoint3d(2.5, -1, 0)), 1);
    ASSERT_EQ(net.numberInscriptions(), 3);
    EXPECT_NEAR(net.inscription(0), 1.5, 1e-9);
    EXPECT_NEAR(net.inscription(1), 0.0, 1e-9);
    EXPECT_NEAR(net.inscription(2), 0.25, 1e-9);
    // An index out of range gives 0.0, which a name at the start gives too, so numberInscriptions
    // has to tell the two apart.
    EXPECT_EQ(net.inscription(5), 0.0);

    // Deleting is stricter than adding: the point must lie on the network and close to the name.
    // (15,3) is off the line and (18,0) is 3 units along from the name at 15, but 0.5 units is
    // near enough.
    EXPECT_EQ(net.delInscription(ZcGePoint3d(15, 3, 0)), 0) << "not on the network";
    EXPECT_EQ(net.delInscription(ZcGePoint3d(18, 0, 0)), 0) << "too far from 15";
    ASSERT_EQ(net.delInscription(ZcGePoint3d(15.5, 0, 0)), 1);
    EXPECT_EQ(net.numberInscriptions(), 2);
    net.delAllInscriptions();
    EXPECT_EQ(net.numberInscriptions(), 0);
}

}  // namespace
