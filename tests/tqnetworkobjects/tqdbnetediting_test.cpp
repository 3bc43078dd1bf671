// Editing a network's vertex list: the node factory, ids, inserting and
// removing vertices with their runs, inscriptions and breaks, and changing a
// node's kind.
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "internal/tqntnetaccess.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnetworkobjects/tqdbshaft.h"
#include "tqnttesting.h"

namespace {

using NetworkEditing = nttest::NetworkDrawing;

// Gives one span its two end elevations and a pipe name, so that a test can tell after a split or
// a join which run the surviving data came from. The span must already exist, since its run is
// used without a check.
void setRunData(TqDbNet& net, int span, double start, double end, const wchar_t* name) {
    nttest::setRunElevations(net, span, start, end);
    net.segmentInfo(span)->setPipeName(name);
}

TEST_F(NetworkEditing, TheFirstVertexHasNoRunAndTheSecondAFreshOne) {
    TqDbNet net;
    ASSERT_NE(net.addVertexAt(0, ZcGePoint2d(0, 0), TqDbVertex::kVertex, 1), nullptr);
    EXPECT_EQ(net.numVerts(), 1);
    EXPECT_NE(net.vertex(0), nullptr);
    EXPECT_EQ(net.numSegments(), 0);
    ASSERT_NE(net.addVertexAt(1, ZcGePoint2d(10, 0), TqDbVertex::kVertex, 2), nullptr);
    ASSERT_EQ(net.numSegments(), 1);
    // A run built for the same network but not in its list answers the starting values, so the
    // test need not repeat them as numbers.
    const TqDbSegmentInfo fresh(&net);
    EXPECT_EQ(net.segmentInfo(0)->pipeDiam(), fresh.pipeDiam());
    EXPECT_EQ(net.segmentInfo(0)->zInStartOfSegment(), fresh.zInStartOfSegment());
}

// Index 2 falls inside old span 1, between x = 10 and x = 20, so that span becomes spans 1 and 2
// and old span 2 becomes span 3.
TEST_F(NetworkEditing, AnInnerVertexSplitsItsSpanAndMovesLaterInscriptions) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}, {30, 0}});
    setRunData(net, 1, 7.0, 6.0, L"A");
    TqNtNetAccess::appendInscription(net, 2.5);
    TqNtNetAccess::appendInscription(net, 1.5);
    ASSERT_NE(net.addVertexAt(2, ZcGePoint2d(15, 0), TqDbVertex::kShaft, 40), nullptr);
    EXPECT_EQ(net.numVerts(), 5);
    EXPECT_EQ(net.numSegments(), 4);
    // Both halves carry the end elevations of the whole span, 7 and 6. Nothing is interpolated at
    // the new vertex.
    for (int span : {1, 2}) {
        EXPECT_EQ(net.segmentInfo(span)->zInStartOfSegment(), 7.0) << span;
        EXPECT_EQ(net.segmentInfo(span)->zInEndOfSegment(), 6.0) << span;
        EXPECT_EQ(net.segmentInfo(span)->pipeName(), CString(L"A")) << span;
    }
    // The halves hold equal data in separate objects, so a later change to one does not reach the
    // other.
    EXPECT_NE(net.segmentInfo(1), net.segmentInfo(2));
    // The inscription at 2.5 lay after the split span and moves up by one vertex to 3.5. The one
    // at 1.5 lay on the split span and keeps its number, without being rescaled to the shorter
    // half.
    EXPECT_EQ(net.inscription(0), 3.5);
    EXPECT_EQ(net.inscription(1), 1.5);
    EXPECT_EQ(net.vertex(2)->typeVertex(), TqDbVertex::kShaft);
    ZcGePoint2d point;
    ASSERT_EQ(net.getPointAt(2, point), 1);
    EXPECT_EQ(point, ZcGePoint2d(15, 0));
}

// The two flags stand for start and end. A connected start refuses index 0 and a connected end
// refuses the index just past the last vertex, while the free end still takes a vertex.
TEST_F(NetworkEditing, AConnectedEndRefusesANewVertexBeforeIt) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    TqNtNetAccess::setEndsConnected(net, true, false);
    EXPECT_EQ(net.addVertexAt(0, ZcGePoint2d(-5, 0), TqDbVertex::kVertex, 9), nullptr);
    EXPECT_NE(net.addVertexAt(2, ZcGePoint2d(20, 0), TqDbVertex::kVertex, 9), nullptr);
    TqNtNetAccess::setEndsConnected(net, false, true);
    EXPECT_EQ(net.addVertexAt(3, ZcGePoint2d(30, 0), TqDbVertex::kVertex, 10), nullptr);
    EXPECT_NE(net.addVertexAt(0, ZcGePoint2d(-5, 0), TqDbVertex::kVertex, 10), nullptr);
    // Two vertices from the start and two accepted calls make four; the refused calls left neither
    // a vertex nor a run behind.
    EXPECT_EQ(net.numVerts(), 4);
    EXPECT_EQ(net.numSegments(), 3);
}

TEST_F(NetworkEditing, CodesThatNameNoKindMakePlainNodes) {
    TqDbNet net;
    for (int code : {7, 9, 23, -1, 0}) {
        // The node is not in the network's list, so the caller owns it and has to delete it.
        std::unique_ptr<TqDbVertex> node(
            net.createVertex(static_cast<TqDbVertex::TypeVertex>(code), 0));
        ASSERT_NE(node, nullptr);
        const TqDbVertex& made = *node;
        // Comparing the exact dynamic type also catches a derived kind such as a well, which a
        // cast to the base class would let through.
        EXPECT_EQ(typeid(made), typeid(TqDbVertex)) << code;
        EXPECT_EQ(node->ownerNet(), &net);
        // With 0 as the second argument the node keeps the unset id -1; with 1, as in the id test
        // below, it draws a new id.
        EXPECT_EQ(node->id(), -1);
    }
}

// Vertex 2 goes, so old spans 1 and 2 become span 1 and old span 3 becomes span 2. What lay beyond
// them moves down by one.
TEST_F(NetworkEditing, RemovingAnInnerVertexJoinsItsSpans) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}});
    setRunData(net, 1, 9.0, 8.0, L"B");
    setRunData(net, 2, 8.0, 7.0, L"C");
    TqNtNetAccess::appendInscription(net, 1.2);
    TqNtNetAccess::appendInscription(net, 3.5);
    ASSERT_EQ(net.addBreakOfNet(3.2, 3.4), 1);
    ASSERT_EQ(net.addBreakOfNet(0.2, 0.4), 1);
    // The pointer is kept to show that the later run's own object survives the join, not a new one
    // with its data.
    const TqDbSegmentInfo* later = net.segmentInfo(2);
    ASSERT_EQ(net.removeVertexAt(2), 1);
    EXPECT_EQ(net.numVerts(), 4);
    EXPECT_EQ(net.numSegments(), 3);
    EXPECT_EQ(net.segmentInfo(1), later);
    EXPECT_EQ(later->zInStartOfSegment(), 9.0) << "the earlier run's start";
    EXPECT_EQ(later->zInEndOfSegment(), 7.0);
    EXPECT_EQ(later->pipeName(), CString(L"C"));
    // The inscription at 1.2 lay on a joined span and is dropped. The one at 3.5 lay beyond and
    // becomes 2.5.
    ASSERT_EQ(net.numberInscriptions(), 1);
    EXPECT_EQ(net.inscription(0), 2.5);
    ASSERT_EQ(net.numBreakOfNet(), 2);
    double start = 0, end = 0;
    net.getBreakOfNet(0, start, end);
    EXPECT_DOUBLE_EQ(start, 2.2);
    EXPECT_DOUBLE_EQ(end, 2.4);
    net.getBreakOfNet(1, start, end);
    EXPECT_DOUBLE_EQ(start, 0.2) << "a break before the joined spans stays";
    ZcGePoint2d point;
    net.getPointAt(2, point);
    EXPECT_EQ(point, ZcGePoint2d(30, 0));
    EXPECT_EQ(net.vertexById(2), nullptr) << "the node went with its vertex";
}

// Whatever lay on span 0 goes with it, here the inscription at 0.4, and later parameters drop by
// one: the break 2.1 to 2.3 becomes 1.1 to 1.3. The start connection is cleared too, as its vertex
// is gone.
TEST_F(NetworkEditing, RemovingTheFirstVertexMovesBreaksDown) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}, {30, 0}});
    TqNtNetAccess::appendInscription(net, 0.4);
    ASSERT_EQ(net.addBreakOfNet(2.1, 2.3), 1);
    TqNtNetAccess::setEndsConnected(net, true, false);
    net.vertex(0)->setVirtualMode(1);
    const TqDbSegmentInfo* second = net.segmentInfo(1);
    ASSERT_EQ(net.removeVertexAt(0), 1);
    EXPECT_FALSE(TqNtNetAccess::isStartConnected(net));
    EXPECT_EQ(net.numberInscriptions(), 0);
    ASSERT_EQ(net.numBreakOfNet(), 1);
    double start = 0, end = 0;
    net.getBreakOfNet(0, start, end);
    EXPECT_DOUBLE_EQ(start, 1.1);
    EXPECT_DOUBLE_EQ(end, 1.3);
    EXPECT_EQ(net.segmentInfo(0), second);
}

TEST_F(NetworkEditing, RemovingTheLastVertexDropsTheEndConnection) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
    TqNtNetAccess::appendInscription(net, 1.5);
    TqNtNetAccess::appendInscription(net, 0.5);
    TqNtNetAccess::setEndsConnected(net, false, true);
    ASSERT_EQ(net.removeVertexAt(2), 1);
    EXPECT_FALSE(TqNtNetAccess::isEndConnected(net));
    EXPECT_EQ(net.numSegments(), 1);
    ASSERT_EQ(net.numberInscriptions(), 1);
    EXPECT_EQ(net.inscription(0), 0.5);
    // Two vertices are left, so index 2 is now just past the end. Like a negative index, it
    // answers 0.
    EXPECT_EQ(net.removeVertexAt(2), 0);
    EXPECT_EQ(net.removeVertexAt(-1), 0);
}

TEST_F(NetworkEditing, RemovingTheOnlyVertexEmptiesTheNetwork) {
    TqDbNet net;
    nttest::buildNet(net, {{3, 4}});
    ASSERT_EQ(net.removeVertexAt(0), 1);
    EXPECT_EQ(net.numVerts(), 0);
    EXPECT_EQ(net.vertex(0), nullptr);
    EXPECT_EQ(net.numSegments(), 0);
}

TEST_F(NetworkEditing, ADuplicateIdFindsTheLowerIndex) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
    // A duplicate id is accepted. Vertices 0 and 2 now both carry id 0, and the lookup answers the
    // lower index.
    ASSERT_EQ(net.setVertexId(2, 0), 1);
    int index = -1;
    ASSERT_EQ(net.getVertexIndex(0, index), 1);
    EXPECT_EQ(index, 0);
    // This changes the id on the node itself, past the network. The lookup must therefore read the
    // nodes' present ids, not a list kept beside them.
    net.vertex(0)->setId(7);
    ASSERT_EQ(net.getVertexIndex(0, index), 1);
    EXPECT_EQ(index, 2) << "a node's own change of id is seen";
    EXPECT_EQ(net.vertexById(7), net.vertex(0));
    EXPECT_EQ(net.setVertexId(3, 1), 0);
    EXPECT_EQ(net.getVertexId(-1, index), 0);
}

TEST_F(NetworkEditing, NewIdsStayClearOfIdsGivenOrRead) {
    TqDbNet net;
    // The counter belongs to the class, not to one network, so the test starts from its present
    // value and does not depend on how many ids earlier tests used.
    const int above = TqDbNet::m_nVertexIdCounter + 100;
    ASSERT_NE(net.addVertexAt(0, ZcGePoint2d(0, 0), TqDbVertex::kVertex, above), nullptr);
    std::unique_ptr<TqDbVertex> next(net.createVertex(TqDbVertex::kVertex, 1));
    EXPECT_EQ(next->id(), above + 1);
    // Giving an id to an existing vertex raises the counter as adding one does: the next new id is
    // above + 51, not above + 2.
    ASSERT_EQ(net.setVertexId(0, above + 50), 1);
    std::unique_ptr<TqDbVertex> later(net.createVertex(TqDbVertex::kVertex, 1));
    EXPECT_EQ(later->id(), above + 51);
}

TEST_F(NetworkEditing, ChangingTheKindKeepsTheNodeDataAndId) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
    // A node of unset id elsewhere must not be moved by the copy.
    ASSERT_NE(net.addVertexAt(3, ZcGePoint2d(30, 0), TqDbVertex::kVertex, -1), nullptr);
    net.vertex(1)->setZRedTop(120.0);
    TqDbVertex* well = net.changeTypeVertex(1, TqDbVertex::kShaft);
    ASSERT_NE(well, nullptr);
    // The returned node has taken the old one's place in the list, so pointers to the old node
    // must not be used after the call.
    EXPECT_EQ(net.vertex(1), well);
    EXPECT_EQ(well->typeVertex(), TqDbVertex::kShaft);
    EXPECT_EQ(well->id(), 1);
    EXPECT_EQ(well->zRedTop(), 120.0);
    EXPECT_EQ(well->coordinate2d(), ZcGePoint2d(10, 0));
    ZcGePoint2d point;
    net.getPointAt(3, point);
    EXPECT_EQ(point, ZcGePoint2d(30, 0));
    // A node that already has the asked kind gives null and stays in place, so null does not mean
    // that the vertex was lost. Index 4 gives null because it is past the last vertex.
    EXPECT_EQ(net.changeTypeVertex(1, TqDbVertex::kShaft), nullptr);
    EXPECT_EQ(net.vertex(1), well);
    EXPECT_EQ(net.changeTypeVertex(4, TqDbVertex::kShaft), nullptr);
}

}  // namespace
