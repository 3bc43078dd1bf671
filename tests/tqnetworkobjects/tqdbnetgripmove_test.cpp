// Dragging the network's grips: closed networks, the refusal of coincident
// vertices, the grip fix rules against their formulas, casings pulled back
// into their spans and break ends kept in theirs.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "internal/tqntnetaccess.h"
#include "tqnetworkobjects/tqdbcase.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnetworkobjects/tqntfunctions.h"
#include "tqnttesting.h"

namespace {

int gMoveFixRule = 0;
int gMoveFixCalls = 0;
double gMoveGround = 0.0;

int answerMoveFixRule(const CString& name, TqDbNet::GripFixType& type) {
    ++gMoveFixCalls;
    EXPECT_EQ(type, TqDbNet::kGripFixNone);
    EXPECT_EQ(name, CString(L"Т1"));
    type = static_cast<TqDbNet::GripFixType>(gMoveFixRule);
    return 1;
}

int answerMoveGround(ZcGePoint2d, double& elevation, int flag) {
    EXPECT_EQ(flag, 1);
    elevation = gMoveGround;
    return 1;
}

struct NetworkGripMoves : nttest::NetworkDrawing {
    TqDbNet net;
    void TearDown() override {
        tqntSetGripFixTypeGetFunc(nullptr);
        tqntSetElevationAtPointPtr(nullptr);
        TqDbNet::m_eGripFixType = TqDbNet::kGripFixNone;
        nttest::NetworkDrawing::TearDown();
    }
    void move(std::initializer_list<int> indices, const ZcGeVector3d& offset) {
        ZcDbIntArray list;
        for (int i : indices) list.append(i);
        ASSERT_EQ(net.moveGripPointsAt(list, offset), Zcad::eOk);
    }
    ZcGePoint2d at(int i) const {
        ZcGePoint2d p;
        net.getPointAt(i, p);
        return p;
    }
    // The position of the first grip of a type and kind in the list.
    int gripIndex(int type, int kind, int skip = 0) const {
        ZcGePoint3dArray points;
        ZcDbIntArray modes, geomIds;
        ZcArray<int> types, kinds;
        net.getGripPoints(points, modes, geomIds, &types, nullptr, &kinds, nullptr);
        for (int i = 0; i < types.length(); ++i)
            if (types[i] == type && kinds[i] == kind && skip-- == 0) return i;
        return -1;
    }
};

TEST_F(NetworkGripMoves, AClosedNetworkKeepsItsLastVertexOnItsFirst) {
    nttest::buildNet(net, {{0, 0}, {10, 0}, {10, 10}, {0, 0}});
    net.setClosed(true);
    move({0}, ZcGeVector3d(1, 1, 0));
    EXPECT_EQ(at(0), ZcGePoint2d(1, 1));
    EXPECT_EQ(at(3), ZcGePoint2d(1, 1));
    EXPECT_TRUE(TqNtNetAccess::isPartialRedraw(net));
    EXPECT_FALSE(net.isSnapsValid());

    // The first span's middle moves both its ends, and the last vertex.
    move({1}, ZcGeVector3d(0, -1, 0));
    EXPECT_EQ(at(0), ZcGePoint2d(1, 0));
    EXPECT_EQ(at(1), ZcGePoint2d(10, -1));
    EXPECT_EQ(at(3), ZcGePoint2d(1, 0));

    // The last span's middle moves only the last-but-one vertex.
    move({5}, ZcGeVector3d(2, 0, 0));
    EXPECT_EQ(at(2), ZcGePoint2d(12, 10));
    EXPECT_EQ(at(3), ZcGePoint2d(1, 0));
    EXPECT_EQ(at(0), ZcGePoint2d(1, 0));
}

TEST_F(NetworkGripMoves, AnArcMiddleBendsTheArcAndMovesNoVertex) {
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    net.setBulgeAt(0, 0.5);
    ZcGePoint3d middle;
    net.getPointAtParam(0.5, middle);
    move({1}, ZcGeVector3d(0, middle.y > 0 ? 2.5 : -2.5, 0));
    EXPECT_EQ(at(0), ZcGePoint2d(0, 0));
    EXPECT_EQ(at(1), ZcGePoint2d(10, 0));
    // The arc now passes the moved middle: a half circle, bulge 1.
    EXPECT_NEAR(std::fabs(net.bulgeAt(0)), 1.0, 1e-9);
}

TEST_F(NetworkGripMoves, AVertexOntoItsNeighbourIsRefusedWhileCasingsAndBreaksStillMove) {
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
    auto* casing = new TqDbCase();
    casing->setId(1);
    casing->setStartDist(2.0);
    casing->setEndDist(5.0);
    net.segmentInfo(1)->addCase(casing);
    ASSERT_EQ(net.addBreakOfNet(0.5, 0.8), 1);
    const int vertex1 = gripIndex(0, 1, 1);
    const int breakStart = gripIndex(4, 0, 0);
    ASSERT_EQ(vertex1, 5);
    ASSERT_EQ(breakStart, 8);
    move({0, vertex1, breakStart}, ZcGeVector3d(-10, 0, 0));
    EXPECT_EQ(at(1), ZcGePoint2d(10, 0));
    EXPECT_NEAR(casing->startDist(), 0.0, 1e-9);
    double start = 0, end = 0;
    net.getBreakOfNet(0, start, end);
    EXPECT_NEAR(start, 0.0, 1e-9);
    EXPECT_NEAR(end, 0.8, 1e-12);
    EXPECT_FALSE(TqNtNetAccess::isPartialRedraw(net));
}

TEST_F(NetworkGripMoves, ABreakEndDraggedOffItsSpanIsRefused) {
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
    nttest::setRunElevations(net, 0, 5.0, 4.0);
    nttest::setRunElevations(net, 1, 4.0, 3.0);
    ASSERT_EQ(net.addBreakOfNet(0.5, 0.8), 1);
    const int breakEnd = gripIndex(4, 0, 1);
    move({breakEnd}, ZcGeVector3d(10, 0, 0));
    double start = 0, end = 0;
    net.getBreakOfNet(0, start, end);
    EXPECT_NEAR(end, 0.8, 1e-12);
    // Before its own start too.
    move({breakEnd}, ZcGeVector3d(-4, 0, 0));
    net.getBreakOfNet(0, start, end);
    EXPECT_NEAR(end, 0.8, 1e-12);
    // Within the span it moves.
    move({breakEnd}, ZcGeVector3d(1, 0, 0));
    net.getBreakOfNet(0, start, end);
    EXPECT_NEAR(end, 0.9, 1e-9);
}

TEST_F(NetworkGripMoves, AnInscriptionFollowsItsGripAlongTheNetwork) {
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
    nttest::setRunElevations(net, 0, 5.0, 4.0);
    nttest::setRunElevations(net, 1, 4.0, 3.0);
    // Placed by a point beside the network, whose pipes lie above the plan.
    ASSERT_EQ(net.addInscription(ZcGePoint3d(5, 2, 0)), 1);
    EXPECT_NEAR(net.inscription(0), 0.5, 1e-9);
    const int inscription = gripIndex(2, 0, 0);
    ASSERT_EQ(inscription, 5);
    move({inscription}, ZcGeVector3d(1, 3, 0));
    EXPECT_NEAR(net.inscription(0), 0.6, 1e-9);
    const ZcArray<std::int32_t>& ranges = TqNtNetAccess::touchedRanges(net);
    ASSERT_GE(ranges.length(), 2);
    EXPECT_EQ(ranges[0], 0);
    EXPECT_EQ(ranges[1], 1);
}

TEST_F(NetworkGripMoves, ACasingEndDraggedPastTheSpanStopsJustBeforeIt) {
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
    auto* casing = new TqDbCase();
    casing->setId(1);
    casing->setStartDist(2.0);
    casing->setEndDist(5.0);
    net.segmentInfo(0)->addCase(casing);
    move({1}, ZcGeVector3d(20, 0, 0));
    EXPECT_DOUBLE_EQ(casing->endDist(), 10.0 - 1e-10);
    // A start dragged before the span's start stops at 0.
    move({0}, ZcGeVector3d(-5, 0, 0));
    EXPECT_EQ(casing->startDist(), 0.0);
    const ZcArray<std::int32_t>& ranges = TqNtNetAccess::touchedRanges(net);
    ASSERT_EQ(ranges.length(), 2);
    EXPECT_EQ(ranges[0], 0);
    EXPECT_EQ(ranges[1], 1);
}

// Four vertices on a line, spans falling with slopes of their own.
struct GripFixRules : NetworkGripMoves {
    const double slopes[3] = {0.1, 0.05, 0.02};
    const double starts[3] = {10.0, 9.0, 8.0};
    const double ends[3] = {9.0, 8.0, 7.0};
    void SetUp() override {
        NetworkGripMoves::SetUp();
        nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}, {30, 0}});
        net.setUniqueName(L"Т1");
        for (int i = 0; i < 3; ++i) {
            nttest::setRunElevations(net, i, starts[i], ends[i]);
            net.segmentInfo(i)->setBias(slopes[i]);
        }
        tqntSetGripFixTypeGetFunc(&answerMoveFixRule);
    }
    double z0(int s) const { return net.segmentInfo(s)->zInStartOfSegment(); }
    double z1(int s) const { return net.segmentInfo(s)->zInEndOfSegment(); }
};

TEST_F(GripFixRules, EachRuleReGradesTheSpansOfTheDraggedVertex) {
    // Vertex 1 dragged 5 across: both its spans grow to √125 in plan.
    const double d = std::sqrt(125.0);
    struct Row {
        int rule;
        double z[3][2];
    };
    const double e = starts[0] - std::tan(slopes[0]) * d;  // incoming end, slope kept
    const double w = e - ends[0];
    const double s1 = starts[1] + w;
    const double x = s1 - std::tan(slopes[1]) * d - ends[1];
    const double s4 = ends[1] + std::tan(slopes[1]) * d;
    const double delta4 = s4 - starts[1];
    const Row rows[] = {
        {0, {{10, 9}, {9, 8}, {8, 7}}},
        {1, {{10, e}, {s1, ends[1] + x}, {8 + x, 7 + x}}},
        {3, {{10, e}, {starts[1] + w, 8}, {8, 7}}},
        {4, {{10, ends[0] + delta4}, {s4, 8}, {8, 7}}},
        {2, {{10, 9 + 2.5}, {9 + 2.5, 8}, {8, 7}}},
    };
    for (const Row& row : rows) {
        for (int i = 0; i < 3; ++i) nttest::setRunElevations(net, i, starts[i], ends[i]);
        net.setPointAt(1, ZcGePoint2d(10, 0));
        gMoveFixRule = row.rule;
        gMoveGround = 12.5;
        net.vertex(1)->setZRedTop(10.0);
        tqntSetElevationAtPointPtr(&answerMoveGround);
        move({2}, ZcGeVector3d(0, 5, 0));
        EXPECT_EQ(TqDbNet::m_eGripFixType, row.rule);
        EXPECT_EQ(TqDbNet::m_strCurrentNet, CString(L"Т1"));
        for (int s = 0; s < 3; ++s) {
            EXPECT_NEAR(z0(s), row.z[s][0], 1e-9) << "rule " << row.rule << " span " << s;
            EXPECT_NEAR(z1(s), row.z[s][1], 1e-9) << "rule " << row.rule << " span " << s;
        }
    }
}

TEST_F(GripFixRules, RulesIdleWhereTheyHaveNothingToKeep) {
    // Rule 3 at the first vertex and rule 4 at the last change nothing.
    gMoveFixRule = 3;
    move({0}, ZcGeVector3d(0, 3, 0));
    gMoveFixRule = 4;
    move({6}, ZcGeVector3d(0, 3, 0));
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(z0(s), starts[s]) << s;
        EXPECT_EQ(z1(s), ends[s]) << s;
    }
    // Rule 1 at the first vertex re-grades the outgoing span from its start
    // and shifts the later ones alike.
    gMoveFixRule = 1;
    move({0}, ZcGeVector3d(0, -3, 0));
    const double x = starts[0] - std::tan(slopes[0]) * 10.0 - ends[0];
    EXPECT_EQ(z0(0), starts[0]);
    EXPECT_NEAR(z1(0), ends[0] + x, 1e-9);
    EXPECT_NEAR(z0(2), starts[2] + x, 1e-9);
    // Rule 2 without its hook, or with two grips dragged, adjusts nothing.
    for (int i = 0; i < 3; ++i) nttest::setRunElevations(net, i, starts[i], ends[i]);
    gMoveFixRule = 2;
    move({2}, ZcGeVector3d(0, 1, 0));
    gMoveFixRule = 1;
    move({2, 4}, ZcGeVector3d(0, 1, 0));
    // A straight middle moves two vertices: nothing either.
    move({3}, ZcGeVector3d(0, 1, 0));
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(z0(s), starts[s]) << s;
        EXPECT_EQ(z1(s), ends[s]) << s;
    }
    EXPECT_EQ(gMoveFixCalls > 0, true);
}

TEST_F(GripFixRules, WithoutTheQueryTheRuleStaysAsItWas) {
    tqntSetGripFixTypeGetFunc(nullptr);
    TqDbNet::m_eGripFixType = TqDbNet::kGripFixIncoming;
    move({2}, ZcGeVector3d(0, 5, 0));
    EXPECT_EQ(TqDbNet::m_eGripFixType, TqDbNet::kGripFixIncoming);
    EXPECT_NE(z1(0), ends[0]);
}

}  // namespace
