// The node base: defaults, its place on the network, elevations, stations
// and turns, copying, filing, and the table of node kinds.
#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <set>

#include "internal/tqntnetaccess.h"
#include "tqnetworkobjects/tqdblight.h"
#include "tqnetworkobjects/tqdbnodescheme.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnttesting.h"

namespace {

using NetworkNode = nttest::NetworkDrawing;

// Without a network the queries still answer: the top is 0.0, while an elevation or angle that
// does not exist is -1e20, the marker callers have to test for.
TEST_F(NetworkNode, AFreshNodeHasTheDefaults) {
    TqDbVertex node(nullptr);
    EXPECT_EQ(node.id(), -1);
    EXPECT_EQ(node.vertexNumber(), -1);
    EXPECT_EQ(node.storedTypeVertexNumber(), TqDbVertex::kNumberNone);
    EXPECT_EQ(node.typeVertexNumber(), TqDbVertex::kNumberNone);
    EXPECT_EQ(node.vectorInscription(), ZcGeVector3d(2, 0, 0));
    EXPECT_EQ(node.getColorIndex(), 7);
    EXPECT_EQ(node.getInscriptionColorIndex(), 7);
    EXPECT_TRUE(node.isDrawVertexNumber());
    EXPECT_EQ(node.prefix(), CString(L""));
    ASSERT_NE(node.nodeScheme(), nullptr);
    EXPECT_EQ(node.nodeScheme()->isDefined(), 0);
    EXPECT_EQ(node.nodeScheme()->ownerNode(), &node);
    EXPECT_EQ(node.nodeScheme()->vectorMainWay(), ZcGeVector2d(1, 0));
    EXPECT_EQ(node.versionTqDbVertex(), 9);
    // Not in a network: the answers for a node that is not found.
    EXPECT_EQ(node.coordinate3d(), ZcGePoint3d(0, 0, 0));
    EXPECT_EQ(node.zTop(), 0.0);
    EXPECT_EQ(node.elevationIn(0), -1e20);
    EXPECT_EQ(node.rotationAngle(), -1e20);
    EXPECT_EQ(node.turnSide(), CString());
    double in = 5, out = 5;
    EXPECT_EQ(node.getDiameters(in, out), 0);
    EXPECT_EQ(in, 5.0);
}

// Run 0 arrives at the middle node at 10.0 and run 1 leaves it at 9.5. The top is the higher value
// and the bottom the lower one. zBottom(0) also takes off the depth under the pipe, 9.5 - 0.7 =
// 8.8, which zBottom(1) leaves out.
TEST_F(NetworkNode, TopAndBottomComeFromTheRunsAtTheNode) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
    nttest::setRunElevations(net, 0, 10.5, 10.0);
    nttest::setRunElevations(net, 1, 9.5, 9.0);
    TqDbVertex* middle = net.vertex(1);
    middle->setDepthUnderPipe(0.7);
    EXPECT_EQ(middle->zTop(), 10.0);
    EXPECT_EQ(middle->zBottom(1), 9.5);
    EXPECT_DOUBLE_EQ(middle->zBottom(0), 8.8);
    // An end node has one run and its missing side answers -1e20. That marker must stay out of the
    // comparison, or the bottom of the last node would be -1e20 instead of 9.0.
    EXPECT_EQ(net.vertex(0)->zTop(), 10.5);
    EXPECT_EQ(net.vertex(2)->zTop(), 9.0);
    EXPECT_EQ(net.vertex(2)->zBottom(1), 9.0);
    EXPECT_EQ(net.vertex(0)->elevationIn(0), -1e20);
    EXPECT_EQ(net.vertex(2)->elevationOut(0), -1e20);
    EXPECT_EQ(middle->elevationIn(0), 10.0);
    EXPECT_EQ(middle->elevationOut(0), 9.5);

    TqDbNet single;
    nttest::buildNet(single, {{5, 5}});
    EXPECT_EQ(single.vertex(0)->zTop(), 1.0);
    EXPECT_EQ(single.vertex(0)->zBottom(1), 0.0);
}

// Argument 1 shifts the run's elevation at the node, 9.0, by the alignment. Crown adds diameter
// and wall, 9.0 + 0.4 + 0.02 = 9.42; axis adds half the diameter and the wall, 9.22; tray adds the
// wall alone, 9.02. An alignment outside these three adds nothing.
TEST_F(NetworkNode, PipeEndElevationsFollowTheNetworksPipeAlignment) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
    nttest::setRunElevations(net, 0, 10.0, 9.0);
    nttest::setRunElevations(net, 1, 9.0, 8.0);
    for (int span = 0; span < 2; ++span) {
        net.segmentInfo(span)->setTypePipe(L"Сталь");
        net.segmentInfo(span)->setPipeDiam(0.4);
        net.segmentInfo(span)->setWallWidth(0.02);
    }
    TqDbVertex* middle = net.vertex(1);
    const struct {
        TqNt::PipeAligmentType alignment;
        double expected;
    } rows[] = {{TqNt::kPipeAligmentCrown, 9.42},
                {TqNt::kPipeAligmentAxis, 9.22},
                {TqNt::kPipeAligmentTray, 9.02},
                {static_cast<TqNt::PipeAligmentType>(7), 9.0}};
    for (const auto& row : rows) {
        net.setPipeAligment(row.alignment);
        EXPECT_NEAR(middle->elevationIn(1), row.expected, 1e-12) << row.alignment;
        EXPECT_NEAR(middle->elevationOut(1), row.expected, 1e-12) << row.alignment;
    }
    // The first node has a pipe leaving but none arriving. The call still returns 1 and overwrites
    // the missing side with -1e20, so a caller has to test each diameter and not just the return
    // value.
    double in = 0, out = 0;
    ASSERT_EQ(net.vertex(0)->getDiameters(in, out), 1);
    EXPECT_EQ(in, -1e20);
    EXPECT_EQ(out, 0.4);
}

// The angle between the arriving and the leaving direction carries no sign; turnSide tells left
// from right. Coming along (1, 0), the way on to (10, 10) is (0, 1), a quarter turn to the left. A
// straight run measures 0.0 and counts as left, whereas the end nodes have no turn at all and
// answer -1e20.
TEST_F(NetworkNode, TurnsAreMeasuredFromThePlanPoints) {
    const struct {
        nttest::NetPoint third;
        double angle;
        const wchar_t* side;
    } rows[] = {{{10, 10}, std::numbers::pi / 2, L"Лево"},
                {{10, -10}, std::numbers::pi / 2, L"Право"},
                {{20, 0}, 0.0, L"Лево"}};
    for (const auto& row : rows) {
        TqDbNet net;
        nttest::buildNet(net, {{0, 0}, {10, 0}, row.third});
        EXPECT_NEAR(net.vertex(1)->rotationAngle(), row.angle, 1e-12) << row.side;
        EXPECT_EQ(net.vertex(1)->turnSide(), CString(row.side));
        EXPECT_EQ(net.vertex(0)->rotationAngle(), -1e20);
        EXPECT_EQ(net.vertex(0)->turnSide(), CString());
        EXPECT_EQ(net.vertex(2)->rotationAngle(), -1e20);
    }
}

// The node lies 30 along a line of 100. From the start its station is 1000 + 30 = 1030; with order
// 1 the count runs from the far end, 1000 + 70 = 1070. distanceFromStart heeds neither the order
// nor the start station.
TEST_F(NetworkNode, StationsCountFromTheStartOrFromTheEnd) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {30, 0}, {100, 0}});
    net.setStartStation(1000.0);
    TqDbVertex* node = net.vertex(1);
    EXPECT_DOUBLE_EQ(node->station(), 1030.0);
    net.setStationOrder(1);
    EXPECT_DOUBLE_EQ(node->station(), 1070.0);
    EXPECT_DOUBLE_EQ(node->distanceFromStart(), 30.0);
    EXPECT_DOUBLE_EQ(net.vertex(2)->distanceFromPrevious(), 70.0);
    EXPECT_EQ(net.vertex(0)->distanceFromPrevious(), 0.0);
}

TEST_F(NetworkNode, CopyFromMovesThisNodesVertexAndKeepsItsId) {
    TqDbNet source, target;
    nttest::buildNet(source, {{0, 0}, {7, 3}});
    nttest::buildNet(target, {{100, 100}, {200, 100}});
    TqDbVertex* from = source.vertex(1);
    from->setZRedTop(120.0);
    from->setVertexNumber(12);
    from->setPrefix(L"К");
    from->setDepthUnderPipe(0.3);
    from->setTypeVertexNumber(TqDbVertex::kNumberShaft);
    TqDbVertex* to = target.vertex(0);
    ASSERT_EQ(to->copyFrom(from), 1);
    EXPECT_EQ(to->id(), 0);
    EXPECT_EQ(to->coordinate2d(), ZcGePoint2d(7, 3));
    EXPECT_EQ(to->zRedTop(), 120.0);
    EXPECT_EQ(to->vertexNumber(), 12);
    EXPECT_EQ(to->prefix(), CString(L"К"));
    EXPECT_EQ(to->depthUnderPipe(), 0.3);
    // The source's answer, not its stored field: a plain node has none.
    EXPECT_EQ(to->storedTypeVertexNumber(), TqDbVertex::kNumberNone);
}

// A shallow copy would leave two nodes sharing one scheme whose owner is still the original. Each
// copy needs a clone that points back to the new node, or the checks after the reset would read
// freed memory.
TEST_F(NetworkNode, ACopyByValueOwnsASchemeOfItsOwn) {
    auto original = std::make_unique<TqDbVertex>(nullptr);
    original->nodeScheme()->setScheme(L"Узел 1");
    TqDbVertex copy(*original);
    ASSERT_NE(copy.nodeScheme(), original->nodeScheme());
    EXPECT_EQ(copy.nodeScheme()->scheme(), CString(L"Узел 1"));
    EXPECT_EQ(copy.nodeScheme()->ownerNode(), &copy);
    TqDbVertex assigned(nullptr);
    assigned = *original;
    // Self-assignment must keep the scheme: deleting the old one before cloning the source's would
    // destroy the very scheme being copied.
    const TqDbVertex& same = assigned;
    assigned = same;
    ASSERT_NE(assigned.nodeScheme(), original->nodeScheme());
    original.reset();  // the copies' schemes outlive it
    EXPECT_EQ(copy.nodeScheme()->isDefined(), 1);
    EXPECT_EQ(assigned.nodeScheme()->scheme(), CString(L"Узел 1"));
}

// The colours, the number 12 and the vector (0, 3, 0) differ from a fresh node's defaults, so one
// of them dropped on writing or reading would show.
TEST_F(NetworkNode, TheStreamReadsBackEqual) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    TqDbVertex* node = net.vertex(0);
    node->setDepthUnderPipe(0.5);
    node->setPrefix(L"ВК");
    node->setColorIndex(3);
    node->setInscriptionColorIndex(4);
    node->setActionRadius(150.0);
    node->setVertexNumberString(L"12а");
    node->setDrawVertexNumber(0);
    node->setTypeVertexNumber(TqDbVertex::kNumberChamber);
    node->nodeScheme()->setScheme(L"Схема");
    node->nodeScheme()->setOffset(1, 2);
    node->setVirtualMode(1);
    node->setZRedTop(101.0);
    node->setZBlackTop(100.5);
    node->setVectorInscription(ZcGeVector3d(0, 3, 0));
    node->setVertexNumber(12);
    ZcDbDwgFiler stream;
    ASSERT_EQ(node->dwgOutFields(&stream), Zcad::eOk);
    stream.rewind();
    TqDbVertex back(&net);
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.depthUnderPipe(), 0.5);
    EXPECT_EQ(back.prefix(), CString(L"ВК"));
    EXPECT_EQ(back.getColorIndex(), 3);
    EXPECT_EQ(back.getInscriptionColorIndex(), 4);
    EXPECT_EQ(back.actionRadius(), 150.0);
    EXPECT_EQ(back.textVertexNumberString(), CString(L"12а"));
    EXPECT_FALSE(back.isDrawVertexNumber());
    EXPECT_EQ(back.storedTypeVertexNumber(), TqDbVertex::kNumberChamber);
    EXPECT_EQ(back.typeVertexNumber(), TqDbVertex::kNumberNone);
    EXPECT_EQ(back.nodeScheme()->scheme(), CString(L"Схема"));
    EXPECT_EQ(back.nodeScheme()->offsetVector(), ZcGeVector2d(1, 2));
    EXPECT_TRUE(back.isVirtualMode());
    EXPECT_EQ(back.id(), 0);
    EXPECT_EQ(back.zBlackTop(), 100.5);
    EXPECT_EQ(back.vectorInscription(), ZcGeVector3d(0, 3, 0));
    EXPECT_EQ(back.vertexNumber(), 12);
    EXPECT_EQ(stream.bytesLeft(), 0u);
}

// Below network version 6 a node record carries no version of its own, so the reader depends on
// the network the node was built with. The record is a flag, the id, the red and black tops, the
// inscription vector and the vertex number, in that order; the colour keeps its default.
TEST_F(NetworkNode, ANetworkStreamBelowSixReadsTheSixRowsOnly) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    TqNtNetAccess::setStreamVersion(net, 5);
    ZcDbDwgFiler stream;
    stream.writeBoolean(false);
    stream.writeInt32(41);
    stream.writeDouble(12.0);
    stream.writeDouble(11.0);
    stream.writeVector3d(ZcGeVector3d(1, 1, 0));
    stream.writeInt32(7);
    stream.rewind();
    TqDbVertex node(&net);
    ASSERT_EQ(node.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(node.versionTqDbVertex(), 0);
    EXPECT_EQ(node.id(), 41);
    EXPECT_EQ(node.zRedTop(), 12.0);
    EXPECT_EQ(node.zBlackTop(), 11.0);
    EXPECT_EQ(node.vertexNumber(), 7);
    EXPECT_EQ(node.getColorIndex(), 7);
    EXPECT_EQ(stream.bytesLeft(), 0u);
}

// Version 6 puts its own number and further fields ahead of the six old ones but holds no colour.
// Both colours then come from the network, set to 3 here because the default 7 would prove
// nothing.
TEST_F(NetworkNode, VersionSixTakesTheNetworksColourAndUnknownVersionsFail) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    net.setColorIndex(3);
    ZcDbDwgFiler stream;
    stream.writeInt16(6);
    stream.writeDouble(25.0);  // action radius
    stream.writeString(L"");
    stream.writeBoolean(true);
    stream.writeInt32(-1);
    stream.writeBoolean(false);  // no scheme
    stream.writeBoolean(false);
    stream.writeInt32(3);
    stream.writeDouble(1.0);
    stream.writeDouble(2.0);
    stream.writeVector3d(ZcGeVector3d(2, 0, 0));
    stream.writeInt32(1);
    stream.rewind();
    TqDbVertex node(&net);
    ASSERT_EQ(node.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(node.getColorIndex(), 3);
    EXPECT_EQ(node.getInscriptionColorIndex(), 3);
    EXPECT_EQ(node.actionRadius(), 25.0);

    // 10 is one past the version of a fresh node and -1 lies below the range. Both are refused
    // before the fields are taken: the id stays -1 although 99 waits in the stream.
    for (std::int16_t version : {std::int16_t{10}, std::int16_t{-1}}) {
        ZcDbDwgFiler newer;
        newer.writeInt16(version);
        newer.writeInt32(99);
        newer.rewind();
        TqDbVertex fresh(&net);
        EXPECT_EQ(fresh.dwgInFields(&newer), Zcad::eMakeMeProxy) << version;
        EXPECT_EQ(fresh.id(), -1);
    }
    ZcDbDwgFiler empty;
    TqDbVertex fresh(&net);
    EXPECT_NE(fresh.dwgInFields(&empty), Zcad::eOk);
}

// Every code the factory takes: the class made, its numbering kind, whether
// it breaks the pipe and which kind tests it passes.
TEST_F(NetworkNode, TheKindTableAnswersForEveryCode) {
    // Codes 7, 9, 23 and -1 yield a plain node of type 0 rather than null. The last column lists
    // the kinds isKindOf accepts: code 3 passes for 3, 2, 1 and 0. The kinds that pass for 2 all
    // break the pipe, but 6 breaks it without being one of them, so the breaks column does not
    // follow from the kinds.
    const struct {
        int code;
        int type;
        int number;
        int breaks;
        std::set<int> kinds;
    } rows[] = {{0, 0, -1, 0, {0}},
                {1, 1, -1, 0, {1, 0}},
                {2, 2, 0, 1, {2, 1, 0}},
                {3, 3, 25, 1, {3, 2, 1, 0}},
                {4, 4, 2, 1, {4, 2, 1, 0}},
                {5, 5, 1, 0, {5, 0}},
                {6, 6, 3, 1, {6, 0}},
                {7, 0, -1, 0, {0}},
                {8, 8, 3, 0, {8, 0}},
                {9, 0, -1, 0, {0}},
                {10, 10, -1, 0, {10, 0}},
                {11, 11, -1, 0, {11, 0}},
                {12, 12, -1, 0, {12, 0}},
                {13, 13, -1, 0, {13, 0}},
                {14, 14, 15, 1, {14, 2, 1, 0}},
                {15, 15, 16, 1, {15, 2, 1, 0}},
                {16, 16, 17, 1, {16, 2, 1, 0}},
                {17, 17, 23, 0, {17, 1, 0}},
                {18, 18, 19, 0, {18, 0}},
                {19, 19, 20, 0, {19, 5, 0}},
                {20, 20, 21, 0, {20, 5, 0}},
                {21, 21, 22, 0, {21, 5, 0}},
                {22, 22, 26, 1, {22, 2, 1, 0}},
                {23, 0, -1, 0, {0}},
                {-1, 0, -1, 0, {0}}};
    TqDbNet net;
    for (const auto& row : rows) {
        // The caller owns what createVertex returns. The 0 asks for no id, which leaves the shared
        // counter alone.
        std::unique_ptr<TqDbVertex> node(
            net.createVertex(static_cast<TqDbVertex::TypeVertex>(row.code), 0));
        ASSERT_NE(node, nullptr) << row.code;
        EXPECT_EQ(node->ownerNet(), &net);
        EXPECT_EQ(node->typeVertex(), row.type) << row.code;
        EXPECT_EQ(node->typeVertexNumber(), row.number) << row.code;
        EXPECT_EQ(node->isBreakEntity(), row.breaks) << row.code;
        // The loop also asks for -1, 7, 9 and 23, which no node may pass for, not even one made
        // from that code.
        for (int kind = -1; kind <= 23; ++kind)
            EXPECT_EQ(node->isKindOf(static_cast<TqDbVertex::TypeVertex>(kind)),
                      row.kinds.count(kind) ? 1 : 0)
                << row.code << " kind " << kind;
    }
}

// Unlike a plain node, a connector does answer the numbering kind stored in it. The pole takes its
// kind from the lamp, here type 8 giving 12, and does not break the pipe once its intersected flag
// is 0.
TEST_F(NetworkNode, AConnectorAnswersItsStoredNumberingKindAndAPoleItsLamp) {
    TqDbNet net;
    std::unique_ptr<TqDbVertex> connector(net.createVertex(TqDbVertex::kConnector, 0));
    connector->setTypeVertexNumber(TqDbVertex::kNumberConnection);
    EXPECT_EQ(connector->typeVertexNumber(), TqDbVertex::kNumberConnection);
    TqDbLight pole(&net);
    pole.setTypeLight(8);
    EXPECT_EQ(pole.typeVertexNumber(), 12);
    pole.setIntersected(0);
    EXPECT_EQ(pole.isBreakEntity(), 0);
}

// The counter is static and holds the last id given out, so ids are compared with each other and
// not with fixed numbers. The third node takes none: the counter still equals b's id after it was
// made.
TEST_F(NetworkNode, IdsComeFromOneCounterForAllNetworks) {
    TqDbNet first, second;
    std::unique_ptr<TqDbVertex> a(first.createVertex(TqDbVertex::kVertex, 1));
    std::unique_ptr<TqDbVertex> b(second.createVertex(TqDbVertex::kShaft, 1));
    std::unique_ptr<TqDbVertex> c(second.createVertex(TqDbVertex::kShaft, 0));
    EXPECT_EQ(b->id(), a->id() + 1);
    EXPECT_EQ(TqDbNet::m_nVertexIdCounter, b->id());
    EXPECT_EQ(c->id(), -1);
}

}  // namespace
