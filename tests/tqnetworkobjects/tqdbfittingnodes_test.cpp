// The corner vertex, the compensators and the gas fittings: their kinds,
// streams, copies and the gas symbols on the pipe.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "headless/recordingworlddraw.h"
#include "tqnetworkobjects/tqdbcompensator.h"
#include "tqnetworkobjects/tqdbcompensatorvertex.h"
#include "tqnetworkobjects/tqdbcornervertex.h"
#include "tqnetworkobjects/tqdbfixedstay.h"
#include "tqnetworkobjects/tqdbgasbibb.h"
#include "tqnetworkobjects/tqdbgasregulator.h"
#include "tqnetworkobjects/tqdbgastransition.h"
#include "tqnttesting.h"
#include "tqobjects/tqobfunctions.h"
#include "support/recordtesting.h"

namespace {

using FitPrim = tqheadless::RecordedPrimitive;

struct FittingNodes : nttest::NetworkDrawing {
    TqDbNet net;
    // Turns the node at the index into the given kind and casts it; the result is null when class
    // and kind do not belong together.
    template <class Node>
    Node* nodeAt(int index, TqDbVertex::TypeVertex kind) {
        return dynamic_cast<Node*>(net.changeTypeVertex(index, kind));
    }
    // A new recorder for each call keeps the drawings apart. The check also covers nodes that draw
    // nothing: draw2d has to succeed in virtual mode too.
    static std::vector<FitPrim> plan(TqDbVertex* node, bool dragging = false) {
        tqheadless::RecordingWorldDraw wd;
        wd.setDragging(dragging);
        EXPECT_TRUE(node->draw2d(&wd));
        return wd.primitives();
    }
    static bool near(const ZcGePoint3d& a, const ZcGePoint3d& b) {
        return a.isEqualTo(b, ZcGeTol(1e-9, 1e-9));
    }
    // The one closed polyline drawn (the triangle's outline).
    static FitPrim outline(const std::vector<FitPrim>& drawn) {
        // EXPECT is used because gtest's ASSERT macros work only in functions that return void.
        // With nothing drawn the default primitive goes back and the count check reports it. Open
        // polylines are taken as well, which the bar of the gas bibb relies on.
        FitPrim found;
        int count = 0;
        for (const FitPrim& p : drawn)
            if (p.kind == FitPrim::Kind::kPline) {
                found = p;
                ++count;
            }
        EXPECT_EQ(count, 1);
        return found;
    }
};

TEST_F(FittingNodes, EachKindAnswersItsOwnCodesAndNumbering) {
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    // The kinds are the codes a node has to answer to beyond 0; the compensator vertex also counts
    // as a corner vertex.
    struct Case {
        TqDbVertex::TypeVertex code;
        std::vector<TqDbVertex::TypeVertex> kinds;
        TqDbVertex::TypeVertexNumber number;
    };
    const Case cases[] = {
        {TqDbVertex::kCornerVertex, {TqDbVertex::kCornerVertex}, TqDbVertex::kNumberCornerVertex},
        {TqDbVertex::kCompensator, {TqDbVertex::kCompensator}, TqDbVertex::kNumberCompensator},
        {TqDbVertex::kCompensatorVertex,
         {TqDbVertex::kCompensatorVertex, TqDbVertex::kCornerVertex},
         TqDbVertex::kNumberCompensatorVertex},
        {TqDbVertex::kGasTransition, {TqDbVertex::kGasTransition}, TqDbVertex::kNumberNone},
        {TqDbVertex::kGasRegulator, {TqDbVertex::kGasRegulator}, TqDbVertex::kNumberNone},
        {TqDbVertex::kGasBibb, {TqDbVertex::kGasBibb}, TqDbVertex::kNumberNone},
    };
    for (const Case& c : cases) {
        TqDbVertex* node = net.changeTypeVertex(1, c.code);
        ASSERT_NE(node, nullptr) << c.code;
        EXPECT_EQ(node->typeVertex(), c.code);
        EXPECT_EQ(node->typeVertexNumber(), c.number) << c.code;
        EXPECT_EQ(node->isBreakEntity(), 0) << c.code;
        // Sweeping the codes from 0 to 22 catches a node that answers to a code too many as well
        // as one too few. Code 0 is expected of every node here.
        for (int code = 0; code <= 22; ++code) {
            bool expected = code == 0;
            for (TqDbVertex::TypeVertex k : c.kinds) expected = expected || code == k;
            EXPECT_EQ(node->isKindOf(static_cast<TqDbVertex::TypeVertex>(code)), expected ? 1 : 0)
                << c.code << " of " << code;
        }
    }
    EXPECT_EQ(TqDbCornerVertex(&net).versionTqDbCornerVertex(), 1);
    EXPECT_EQ(TqDbCompensator(&net).versionTqDbCompensator(), 1);
    EXPECT_EQ(TqDbCompensator(&net).isNeedExtGripPoint(), 1);
    const TqDbCompensatorVertex fresh(&net);
    EXPECT_EQ(fresh.versionTqDbCompensatorVertex(), 3);
    // The number is -1 until one is set or read.
    EXPECT_EQ(fresh.compensatorNumber(), -1);
}

TEST_F(FittingNodes, ACornerVertexFilesExactlyAPlainNode) {
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    TqDbVertex plain(&net);
    TqDbCornerVertex corner(&net);
    // The cast gives both list entries the same pointer type; without it the type of the loop's
    // initializer list could not be deduced.
    for (TqDbVertex* node : {&plain, static_cast<TqDbVertex*>(&corner)}) {
        // The same values go into both nodes, so a difference in the bytes can only come from the
        // class.
        node->setId(7);
        node->setZRedTop(101.5);
        node->setVertexNumber(3);
        node->setPrefix(L"У");
    }
    ZcDbDwgFiler a, b;
    ASSERT_EQ(plain.dwgOutFields(&a), Zcad::eOk);
    ASSERT_EQ(corner.dwgOutFields(&b), Zcad::eOk);
    // A corner vertex adds no version or field of its own. A change to the plain node's record
    // therefore changes this one too, and the bytes alone cannot tell the two apart.
    EXPECT_SAME_RECORD(a.bytes(), b.bytes());
    b.rewind();
    TqDbCornerVertex back(&net);
    ASSERT_EQ(back.dwgInFields(&b), Zcad::eOk);
    EXPECT_EQ(back.vertexNumber(), 3);
    // Nothing may be left over, for in a network's stream the next fields would follow here.
    EXPECT_TRUE(b.atEnd());
}

TEST_F(FittingNodes, CompensatorsFileTheirVersionWhateverTheNetworkStream) {
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    TqDbCompensator compensator(&net);
    ZcDbRecordingFiler tags;
    compensator.dwgOutFields(&tags);
    ZcDbRecordingFiler base;
    TqDbVertex(&net).dwgOutFields(&base);
    // The recorder names the kinds of the items written, so the compensator's record shows as a
    // plain node's with one Int16 added, its version.
    EXPECT_EQ(tags.itemNames(), base.itemNames() + L" Int16");

    TqDbCompensatorVertex vertex(&net);
    vertex.setCompensatorNumber(12);
    ZcDbDwgFiler stream;
    ASSERT_EQ(vertex.dwgOutFields(&stream), Zcad::eOk);
    stream.rewind();
    TqDbCompensatorVertex back(&net);
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.compensatorNumber(), 12);
    EXPECT_EQ(back.versionTqDbCompensatorVertex(), 3);
}

TEST_F(FittingNodes, ACompensatorVertexOfVersion2ReadsItsBoolAsTheNumber) {
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    for (bool flag : {true, false}) {
        ZcDbDwgFiler stream;
        // An older record is put together by hand: a plain node's fields first, then the version,
        // then what that version held.
        TqDbVertex(&net).dwgOutFields(&stream);
        stream.writeInt16(2);
        stream.writeBool(flag);
        stream.rewind();
        TqDbCompensatorVertex back(&net);
        ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
        EXPECT_EQ(back.compensatorNumber(), flag ? 1 : 0);
        // The object keeps the version it has read and is not raised to 3.
        EXPECT_EQ(back.versionTqDbCompensatorVertex(), 2);
        EXPECT_TRUE(stream.atEnd());
    }
    // Version 1 had no number: it stays as constructed.
    ZcDbDwgFiler old;
    TqDbVertex(&net).dwgOutFields(&old);
    old.writeInt16(1);
    old.rewind();
    TqDbCompensatorVertex back(&net);
    ASSERT_EQ(back.dwgInFields(&old), Zcad::eOk);
    EXPECT_EQ(back.compensatorNumber(), -1);
}

TEST_F(FittingNodes, NewerCompensatorStreamsAreRefused) {
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    // What follows a newer record cannot be found: reading on would take
    // its fields for the network's next ones.
    {
        ZcDbDwgFiler stream;
        TqDbVertex(&net).dwgOutFields(&stream);
        // One above the compensator's version 1. The node fields before it are valid, so the
        // refusal comes from this number.
        stream.writeInt16(2);
        stream.rewind();
        TqDbCompensator back(&net);
        EXPECT_EQ(back.dwgInFields(&stream), Zcad::eMakeMeProxy);
    }
    {
        ZcDbDwgFiler stream;
        TqDbVertex(&net).dwgOutFields(&stream);
        stream.writeInt16(4);
        // A number follows to show that it is not taken over: compensatorNumber has to stay at -1
        // and not become 5.
        stream.writeInt32(5);
        stream.rewind();
        TqDbCompensatorVertex back(&net);
        EXPECT_EQ(back.dwgInFields(&stream), Zcad::eMakeMeProxy);
        EXPECT_EQ(back.compensatorNumber(), -1);
    }
}

TEST_F(FittingNodes, TheCompensatorNumberIsCopiedOnlyFromACompensatorVertex) {
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
    auto* target = nodeAt<TqDbCompensatorVertex>(1, TqDbVertex::kCompensatorVertex);
    auto* source = nodeAt<TqDbCompensatorVertex>(2, TqDbVertex::kCompensatorVertex);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(source, nullptr);
    source->setCompensatorNumber(4);
    EXPECT_EQ(target->copyFrom(source), 1);
    EXPECT_EQ(target->compensatorNumber(), 4);
    target->setCompensatorNumber(9);
    // A fixed stay is not a compensator vertex, so the target has to keep its 9 and not be reset
    // by the copy.
    TqDbFixedStay stay(&net);
    target->copyFrom(&stay);
    EXPECT_EQ(target->compensatorNumber(), 9);
}

TEST_F(FittingNodes, ACompensatorDrawsOnlyOutOfVirtualModeAndAnswers1ForGrips) {
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
    auto* compensator = nodeAt<TqDbCompensator>(1, TqDbVertex::kCompensator);
    ASSERT_NE(compensator, nullptr);
    // What the compensator shows here is its inscription, so the numbers are made visible and a
    // prefix is given for its numbering to have something drawn.
    net.setNumberShaftVisible(1);
    TqDbNet::PrefixMap prefixes;
    prefixes.SetAt(TqDbVertex::kNumberCompensator, L"К");
    net.setPrefixMap(prefixes);
    EXPECT_FALSE(plan(compensator).empty()) << "its inscription";
    compensator->setVirtualMode(1);
    EXPECT_TRUE(plan(compensator).empty());
    tqheadless::RecordingWorldDraw solid;
    EXPECT_TRUE(compensator->draw3d(&solid));
    EXPECT_TRUE(solid.primitives().empty());
    compensator->setVirtualMode(0);

    ZcGePoint3dArray points;
    EXPECT_EQ(compensator->getGripPoints(points), 1);
    ASSERT_EQ(points.length(), 1) << "the inscription's";
    const ZcGeVector3d before = compensator->vectorInscription();
    EXPECT_EQ(compensator->moveGripPoint(ZcArray<int>({0}), ZcGeVector3d(1, 1, 0)), 1);
    EXPECT_EQ(compensator->vectorInscription(), before + ZcGeVector3d(1, 1, 0));
}

// The base lies at x = 9 from y = -1.5 to 1.5 and the apex at 9 + 2.6 = 11.6. A height of 2.6 over
// a base of 3 makes the sides nearly equal, since 3 times 0.866 is 2.598.
TEST_F(FittingNodes, OnAStraightPipeBothTrianglesHaveBase3AndHeight2_6) {
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
    for (TqDbVertex::TypeVertex kind : {TqDbVertex::kGasRegulator, TqDbVertex::kGasTransition}) {
        TqDbVertex* node = net.changeTypeVertex(1, kind);
        ASSERT_NE(node, nullptr);
        const FitPrim triangle = outline(plan(node));
        ASSERT_EQ(triangle.points.size(), 3u) << kind;
        EXPECT_TRUE(triangle.closed);
        // The base one unit back, across the pipe; the apex ahead.
        EXPECT_TRUE(near(triangle.points[0], ZcGePoint3d(9, 1.5, 0))) << kind;
        EXPECT_TRUE(near(triangle.points[1], ZcGePoint3d(9, -1.5, 0))) << kind;
        EXPECT_TRUE(near(triangle.points[2], ZcGePoint3d(11.6, 0, 0))) << kind;
        EXPECT_NEAR(triangle.plineWidth, net.shaftLineWidth(), 1e-12);
    }
}

TEST_F(FittingNodes, ARegulatorOnTheFirstVertexPointsBackBeyondTheStart) {
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
    auto* regulator = nodeAt<TqDbGasRegulator>(0, TqDbVertex::kGasRegulator);
    ASSERT_NE(regulator, nullptr);
    const FitPrim triangle = outline(plan(regulator));
    ASSERT_EQ(triangle.points.size(), 3u);
    // No pipe arrives at vertex 0. The base lies one unit along the first pipe, at x = 1, and the
    // apex points back to 1 - 2.6 = -1.6.
    EXPECT_NEAR(triangle.points[0].x, 1.0, 1e-9);
    EXPECT_NEAR(triangle.points[2].x, 1.0 - 2.6, 1e-9);
}

TEST_F(FittingNodes, TheTransitionFillsItsTriangleBeforeTheOutline) {
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
    auto* transition = nodeAt<TqDbGasTransition>(2, TqDbVertex::kGasTransition);
    ASSERT_NE(transition, nullptr);
    transition->setColorIndex(1);
    const std::vector<FitPrim> drawn = plan(transition);
    // The order matters: the fill comes first so that the outline lies on top of it.
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].kind, FitPrim::Kind::kPolygon);
    EXPECT_EQ(drawn[0].traits.fillType, kZcGiFillAlways);
    EXPECT_EQ(drawn[0].traits.colorIndex, 1);
    ASSERT_EQ(drawn[0].points.size(), 3u);
    EXPECT_TRUE(near(drawn[0].points[0], ZcGePoint3d(19, 1.5, 0)));
    // From the base at 19 the apex reaches 19 + 2.6 = 21.6, past the last vertex at 20.
    EXPECT_TRUE(near(drawn[0].points[2], ZcGePoint3d(21.6, 0, 0)));
    EXPECT_EQ(drawn[1].kind, FitPrim::Kind::kPline);
    EXPECT_EQ(drawn[1].traits.colorIndex, 1);
}

TEST_F(FittingNodes, OnAOneVertexNetworkTheSymbolsLieAlongX) {
    nttest::buildNet(net, {{5, 5}});
    // Two output scales show which measures follow them. The distance of the base from the node
    // and the length of the bar grow with s, while the height of 2.6 stays. For s = 2 the
    // regulator runs from x = 7 to 4.4 and the transition from 3 to 5.6.
    for (double s : {1.0, 2.0}) {
        tqobSetOutputScale(s, db());
        auto* bibb = nodeAt<TqDbGasBibb>(0, TqDbVertex::kGasBibb);
        ASSERT_NE(bibb, nullptr);
        const FitPrim bar = outline(plan(bibb));
        ASSERT_EQ(bar.points.size(), 2u);
        EXPECT_FALSE(bar.closed);
        EXPECT_NEAR(bar.points[0].x, 5, 1e-9);
        EXPECT_NEAR(bar.points[1].x, 5, 1e-9);
        // The bar is 3 long at scale 1 and 6 at scale 2; fabs leaves open which end is drawn
        // first.
        EXPECT_NEAR(std::fabs(bar.points[0].y - bar.points[1].y), 3 * s, 1e-9);

        auto* regulator = nodeAt<TqDbGasRegulator>(0, TqDbVertex::kGasRegulator);
        const FitPrim back = outline(plan(regulator));
        ASSERT_EQ(back.points.size(), 3u);
        EXPECT_NEAR(back.points[0].x, 5 + s, 1e-9) << "the base s to the right";
        EXPECT_NEAR(back.points[2].x, 5 + s - 2.6, 1e-9) << "the apex to -x";

        auto* transition = nodeAt<TqDbGasTransition>(0, TqDbVertex::kGasTransition);
        const FitPrim ahead = outline(plan(transition));
        ASSERT_EQ(ahead.points.size(), 3u);
        EXPECT_NEAR(ahead.points[0].x, 5 - s, 1e-9) << "the base s to the left";
        EXPECT_NEAR(ahead.points[2].x, 5 - s + 2.6, 1e-9) << "the apex to +x";
        // Back to a plain vertex, so the second scale starts from the same kind of node as the
        // first.
        net.changeTypeVertex(0, TqDbVertex::kVertex);
    }
}

TEST_F(FittingNodes, WhileDraggingTheSymbolsAreThinLines) {
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
    // The colours of network and node differ, 5 and 2, so the recorded index tells which one was
    // used.
    net.setColorIndex(5);
    struct Case {
        TqDbVertex::TypeVertex kind;
        std::size_t lines;
        std::uint16_t colour;
        std::size_t fills;
    };
    // The regulator's lines take the node's colour, the others the network's.
    const Case cases[] = {{TqDbVertex::kGasBibb, 1, 5, 0},
                          {TqDbVertex::kGasRegulator, 3, 2, 0},
                          {TqDbVertex::kGasTransition, 3, 5, 1}};
    for (const Case& c : cases) {
        TqDbVertex* node = net.changeTypeVertex(1, c.kind);
        ASSERT_NE(node, nullptr);
        node->setColorIndex(2);
        std::size_t lines = 0, fills = 0;
        for (const FitPrim& p : plan(node, true)) {
            // The transition's fill is counted apart and skips the checks for lines, which a
            // polygon could not pass.
            if (p.kind == FitPrim::Kind::kPolygon) {
                ++fills;
                continue;
            }
            ASSERT_EQ(p.kind, FitPrim::Kind::kPolyline) << c.kind;
            // Each side comes as a line of its own, which makes three for a triangle and one for
            // the bar.
            EXPECT_EQ(p.points.size(), 2u);
            EXPECT_EQ(p.traits.colorIndex, c.colour) << c.kind;
            ++lines;
        }
        EXPECT_EQ(lines, c.lines) << c.kind;
        EXPECT_EQ(fills, c.fills) << c.kind;
    }
}

TEST_F(FittingNodes, TheWidthFollowsOutputScaleLinetypeScaleAndNodeLineWidth) {
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
    net.setLinetypeScale(2.0);
    tqobSetOutputScale(1.5, db());
    auto* bibb = nodeAt<TqDbGasBibb>(1, TqDbVertex::kGasBibb);
    ASSERT_NE(bibb, nullptr);
    // The factors multiply: 1.5 times 2 makes the symbol three times as wide as the network's line
    // width.
    EXPECT_NEAR(outline(plan(bibb)).plineWidth, 1.5 * 2.0 * net.shaftLineWidth(), 1e-12);
    bibb->setVirtualMode(1);
    EXPECT_TRUE(plan(bibb).empty());
    tqheadless::RecordingWorldDraw solid;
    // Switched off again so that the 3D drawing is tested in the ordinary mode.
    bibb->setVirtualMode(0);
    EXPECT_TRUE(bibb->draw3d(&solid));
    EXPECT_EQ(solid.count(FitPrim::Kind::kPline), 1u) << "the same symbol in 3D";
}

}  // namespace
