// The network's lookup of nodes by id: the lowest index of a node with the
// id, whatever was done to the nodes before, as a walk over them finds it;
// and a network of wells made one after another, as a user's file of wells
// makes it, takes time in step with its wells.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>

#include "support/timelimit.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnetworkobjects/tqdbshaft.h"
#include "tqnttesting.h"

namespace {

using NetworkLookup = nttest::NetworkDrawing;

// The lowest index of a node with the id, by a walk over the nodes; -1
// when none has it.
int lookupByWalk(const TqDbNet& net, int id) {
    for (int i = 0; i < net.numVerts(); ++i)
        if (net.vertex(i) && net.vertex(i)->id() == id) return i;
    return -1;
}

void expectLookupAsTheWalk(const TqDbNet& net, int highestId, const std::string& step) {
    for (int id = -1; id <= highestId + 1; ++id) {
        int index = -7;
        const int found = net.getVertexIndex(id, index);
        const int walked = lookupByWalk(net, id);
        ASSERT_EQ(found, walked >= 0 ? 1 : 0) << step << ": id " << id;
        if (walked >= 0) ASSERT_EQ(index, walked) << step << ": id " << id;
    }
}

// Nodes appended, put before others and removed, turned into wells and
// chambers and back, given ids another node has: after every step the
// lookup answers as the walk does. A question after each step keeps the
// lookup's table in use through the steps that leave it as it is.
TEST_F(NetworkLookup, TheLookupByIdAnswersAsAWalkOverTheNodesAfterEveryEdit) {
    std::mt19937 random(20315);
    for (int round = 0; round < 4; ++round) {
        TqDbNet net;
        constexpr int kHighestId = 40;
        auto anyId = [&] { return std::uniform_int_distribution<int>(0, kHighestId)(random); };
        int x = 0;
        for (int step = 0; step < 300; ++step) {
            const int n = net.numVerts();
            auto anyIndex = [&](int count) {
                return std::uniform_int_distribution<int>(0, std::max(0, count - 1))(random);
            };
            std::string what;
            switch (std::uniform_int_distribution<int>(0, 6)(random)) {
                case 0:
                case 1:
                    what = "appended";
                    ++x;
                    net.addVertexAt(n, ZcGePoint2d(10.0 * x, x % 3), TqDbVertex::kVertex, anyId());
                    break;
                case 2:
                    what = "put before others";
                    ++x;
                    net.addVertexAt(anyIndex(n + 1), ZcGePoint2d(10.0 * x, 1 + x % 5),
                                    TqDbVertex::kVertex, anyId());
                    break;
                case 3:
                    what = "made a well";
                    if (n > 0) net.addShaft(anyIndex(n), TqDbVertex::kShaft);
                    break;
                case 4:
                    what = "turned";
                    if (n > 0)
                        net.changeTypeVertex(anyIndex(n),
                                             step % 2 ? TqDbVertex::kChamber : TqDbVertex::kVertex);
                    break;
                case 5:
                    what = "given another id";
                    if (n > 0) net.setVertexId(anyIndex(n), anyId());
                    break;
                default:
                    what = "removed";
                    if (n > 2) net.removeVertexAt(anyIndex(n));
                    break;
            }
            expectLookupAsTheWalk(
                net, kHighestId,
                "round " + std::to_string(round) + ", step " + std::to_string(step) + ", " + what);
            if (HasFatalFailure()) return;
        }
    }
}

// What the nodes tell the network beside the network's own edits: a node
// given another node's data (and id) by assignment, a node of no place in
// the list given an id (one made and left, and one made for another
// network), the last node removed and one appended. After every step the
// lookup answers as the walk does.
TEST_F(NetworkLookup, TheLookupFollowsWhatTheNodesTellIt) {
    std::mt19937 random(20316);
    for (int round = 0; round < 4; ++round) {
        TqDbNet net, other;
        constexpr int kHighestId = 30;
        auto anyId = [&] { return std::uniform_int_distribution<int>(-1, kHighestId)(random); };
        for (int i = 0; i < 6; ++i)
            net.addVertexAt(i, ZcGePoint2d(10.0 * i, 0.0), TqDbVertex::kVertex, anyId());
        int x = 6;
        for (int step = 0; step < 300; ++step) {
            const int n = net.numVerts();
            auto anyIndex = [&] { return std::uniform_int_distribution<int>(0, n - 1)(random); };
            std::string what;
            switch (std::uniform_int_distribution<int>(0, 5)(random)) {
                case 0:
                    what = "assigned another node";
                    *net.vertex(anyIndex()) = *net.vertex(anyIndex());
                    break;
                case 1: {
                    what = "a node outside the list renumbered";
                    TqDbVertex* loose = net.createVertex(TqDbVertex::kVertex, 0);
                    loose->setId(net.vertex(anyIndex())->id());
                    loose->setId(anyId());
                    delete loose;
                    TqDbVertex* foreign = other.createVertex(TqDbVertex::kVertex, 0);
                    foreign->setId(net.vertex(anyIndex())->id());
                    delete foreign;
                    break;
                }
                case 2:
                    what = "the last removed";
                    if (n > 2) net.removeVertexAt(n - 1);
                    break;
                case 3:
                    what = "appended";
                    ++x;
                    net.addVertexAt(n, ZcGePoint2d(10.0 * x, x % 4), TqDbVertex::kVertex, anyId());
                    break;
                case 4:
                    what = "given another id";
                    net.setVertexId(anyIndex(), anyId());
                    break;
                default:
                    what = "turned";
                    net.changeTypeVertex(anyIndex(),
                                         step % 2 ? TqDbVertex::kChamber : TqDbVertex::kVertex);
                    break;
            }
            expectLookupAsTheWalk(
                net, kHighestId,
                "round " + std::to_string(round) + ", step " + std::to_string(step) + ", " + what);
            if (HasFatalFailure()) return;
        }
    }
}

// Nodes renumbered one by one, each found by its new id at once (as a
// renumbering command asks where each node stands): the lookup follows
// each new id rather than being made anew, so forty thousand nodes are
// renumbered in well under a second, where a lookup made anew after each
// took minutes.
TEST_F(NetworkLookup, RenumberingTheNodesOneByOneTakesTimeInStepWithThem) {
    constexpr int kNodes = 40000;
    TqDbNet net;
    for (int i = 0; i < kNodes; ++i)
        net.addVertexAt(i, ZcGePoint2d(10.0 * i, (i % 7) * 0.5), TqDbVertex::kVertex, i + 1);
    int index = -1;
    ASSERT_EQ(net.getVertexIndex(1, index), 1);
    tqtest::endsWithin(std::chrono::seconds(20), "40000 nodes renumbered", [&] {
        for (int i = 0; i < kNodes; ++i) {
            ASSERT_EQ(net.setVertexId(i, kNodes + 1 + i), 1);
            ASSERT_EQ(net.getVertexIndex(kNodes + 1 + i, index), 1);
            ASSERT_EQ(index, i);
        }
    });
    for (int i = 0; i < kNodes; i += 997) {
        ASSERT_EQ(net.getVertexIndex(kNodes + 1 + i, index), 1);
        EXPECT_EQ(index, i);
        EXPECT_EQ(net.getVertexIndex(i + 1, index), 0) << "the old id " << i + 1;
    }
}

// A file of wells makes its network well by well: each appended and made
// a well, its elevations and number set, then the spans' elevations. Forty
// thousand wells are made in well under a second; asking the lookup anew
// for every well made them in minutes.
TEST_F(NetworkLookup, AFileOfWellsMakesItsNetworkInTimeInStepWithItsWells) {
    constexpr int kWells = 40000;
    TqDbNet net;
    tqtest::endsWithin(std::chrono::seconds(20), "a network of 40000 wells", [&] {
        for (int i = 0; i < kWells; ++i)
            net.addVertexAt(i, ZcGePoint2d(10.0 * i, (i % 7) * 0.5), TqDbVertex::kVertex,
                            TqDbNet::m_nVertexIdCounter + 1);
        for (int i = 0; i < kWells; ++i) {
            TqDbShaft* well = net.addShaft(i, TqDbVertex::kShaft);
            if (!well) continue;
            well->setZBlackTop(150.0);
            well->setVertexNumber(i + 1);
        }
        for (int i = 0; i + 1 < kWells; ++i) {
            net.segmentInfo(i)->setZInStartOfSegment(147.0 - 0.001 * i);
            net.segmentInfo(i)->setZInEndOfSegment(147.0 - 0.001 * (i + 1));
        }
    });
    ASSERT_EQ(net.numVerts(), kWells);
    for (int i = 0; i < kWells; i += 997) {
        ASSERT_NE(net.vertex(i), nullptr);
        EXPECT_TRUE(net.vertex(i)->isKindOf(TqDbVertex::kShaft)) << i;
        int index = -1;
        ASSERT_EQ(net.getVertexIndex(net.vertex(i)->id(), index), 1);
        EXPECT_EQ(index, i);
    }
}

}  // namespace
