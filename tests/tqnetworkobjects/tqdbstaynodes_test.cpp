// The fixed and the slide stay: the axis across the pipe, the strokes of
// each drawing type, the ring that breaks the pipe, copies and streams.
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

#include "headless/recordingworlddraw.h"
#include "tqnetworkobjects/tqdbfixedstay.h"
#include "tqnetworkobjects/tqdbslidestay.h"
#include "tqnttesting.h"
#include "tqobjects/tqobfunctions.h"

namespace {

using StayPrim = tqheadless::RecordedPrimitive;

// Fixture for both stay classes. A test builds a network, turns a vertex into a stay with stayAt,
// draws it into a recorder with plan and measures the recorded strokes. The two helpers along and
// near compare in plan direction and with a small tolerance, because the strokes come out of
// rotated vectors. Stroke order matters to callers: when a bar is drawn, it is the first
// primitive.
struct StayNodes : nttest::NetworkDrawing {
    TqDbNet net;
    template <class Stay>
    Stay* stayAt(int index) {
        // The vertex kind follows from the class asked for, so a test cannot name a kind and a
        // class that do not match.
        const auto kind =
            std::is_same_v<Stay, TqDbFixedStay> ? TqDbVertex::kFixedStay : TqDbVertex::kSlideStay;
        // Gives null when the network refuses the change or creates another class, which is why
        // the first use in a test is checked.
        return dynamic_cast<Stay*>(net.changeTypeVertex(index, kind));
    }
    static std::vector<StayPrim> plan(TqDbVertex* node, bool dragging = false) {
        tqheadless::RecordingWorldDraw wd;
        // Set before drawing, since the stay asks the draw context for it while it draws.
        wd.setDragging(dragging);
        // A failed expectation does not stop the helper, so a caller may get an empty list.
        // Callers that index into it after a size assertion are covered against that.
        EXPECT_TRUE(node->draw2d(&wd));
        return wd.primitives();
    }
    static ZcGeVector2d along(const StayPrim& stroke) {
        // Uses the first two points only and drops z, so it is meant for two-point strokes.
        return ZcGeVector2d(stroke.points[1].x - stroke.points[0].x,
                            stroke.points[1].y - stroke.points[0].y);
    }
    static bool near(const ZcGePoint3d& a, const ZcGePoint3d& b) {
        return a.isEqualTo(b, ZcGeTol(1e-9, 1e-9));
    }
};

TEST_F(StayNodes, TheTwoClassesDifferInKindsAndNumbering) {
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
    auto* fixed = stayAt<TqDbFixedStay>(1);
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->typeVertex(), TqDbVertex::kFixedStay);
    EXPECT_EQ(fixed->typeVertexNumber(), TqDbVertex::kNumberFixedStay);
    // A stay also answers to its more general kinds, but not to the other stay, although both are
    // corner vertices.
    EXPECT_EQ(fixed->isKindOf(TqDbVertex::kCornerVertex), 1);
    EXPECT_EQ(fixed->isKindOf(TqDbVertex::kVertex), 1);
    EXPECT_EQ(fixed->isKindOf(TqDbVertex::kSlideStay), 0);
    EXPECT_EQ(fixed->versionTqDbFixedStay(), 2);
    EXPECT_EQ(fixed->getTypeDrawing(), 0);
    // The drawing tests work from these defaults: the bar reaches 6 to each side of the node, an
    // end cross has strokes of 2 * 2, an X has strokes of 2 * 4, and the ring is 2 across.
    EXPECT_EQ(fixed->getFStayLength(), 6.0);
    EXPECT_EQ(fixed->getFStayAccros(), 2.0);
    EXPECT_EQ(fixed->getFStaySize(), 4.0);
    EXPECT_EQ(fixed->drawDiam(), 2.0);
    auto* slide = stayAt<TqDbSlideStay>(2);
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(slide->typeVertex(), TqDbVertex::kSlideStay);
    EXPECT_EQ(slide->typeVertexNumber(), TqDbVertex::kNumberSlideStay);
    EXPECT_EQ(slide->isKindOf(TqDbVertex::kCornerVertex), 1);
    EXPECT_EQ(slide->isKindOf(TqDbVertex::kFixedStay), 0);
    EXPECT_EQ(slide->getSStayLength(), 6.0);
    EXPECT_EQ(slide->getSStayAccros(), 2.0);
    EXPECT_EQ(slide->getSStaySize(), 4.0);
}

TEST_F(StayNodes, AtAStraightInnerVertexTheBarIsSquareToThePipe) {
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
    // A scale other than 1 shows that lengths and line widths are both multiplied by it.
    tqobSetOutputScale(2.0, db());
    auto* stay = stayAt<TqDbFixedStay>(1);
    const std::vector<StayPrim> drawn = plan(stay);
    ASSERT_EQ(drawn.size(), 5u) << "the bar and a cross at each end";
    for (const StayPrim& p : drawn) {
        ASSERT_EQ(p.kind, StayPrim::Kind::kPline);
        ASSERT_EQ(p.points.size(), 2u);
        EXPECT_NEAR(p.plineWidth, 2.0 * net.shaftLineWidth(), 1e-12);
    }
    // The length is the reach to one side: 6 * 2.0 = 12 below and above the node, 24 in all.
    EXPECT_TRUE(near(drawn[0].points[0], ZcGePoint3d(10, -12, 0)));
    EXPECT_TRUE(near(drawn[0].points[1], ZcGePoint3d(10, 12, 0)));
    // Cross strokes of 2 × output scale × across size, at 45° to the bar,
    // centred on its ends.
    for (int i = 1; i < 5; ++i) {
        EXPECT_NEAR(along(drawn[i]).length(), 2 * 2.0 * 2.0, 1e-9);
        // The bar is vertical here, so a stroke at 45° to it has equal x and y extents, whichever
        // diagonal it is.
        EXPECT_NEAR(std::fabs(along(drawn[i]).x), std::fabs(along(drawn[i]).y), 1e-9);
        const double midY = (drawn[i].points[0].y + drawn[i].points[1].y) / 2;
        // The middle of each cross stroke lies at y = 12 or y = -12, the ends of the bar.
        EXPECT_NEAR(std::fabs(midY), 12, 1e-9);
    }
}

TEST_F(StayNodes, AtABendTheBarRunsAlongTheBisector) {
    nttest::buildNet(net, {{0, 0}, {10, 0}, {10, 10}});
    auto* stay = stayAt<TqDbSlideStay>(1);
    const std::vector<StayPrim> drawn = plan(stay);
    ASSERT_FALSE(drawn.empty());
    const ZcGeVector2d bar = along(drawn[0]).normal();
    // The legs add up to (-1, 1), which has components of size sqrt(0.5) once normalized.
    EXPECT_NEAR(std::fabs(bar.x), std::sqrt(0.5), 1e-9);
    // The product keeps its sign when the bar is drawn from the other end. The other diagonal, (1,
    // 1), would give +0.5.
    EXPECT_NEAR(bar.x * bar.y, -0.5, 1e-9) << "between the legs (-1, 0) and (0, 1)";
}

TEST_F(StayNodes, AtTheEndsAndAloneTheAxisComesFromTheNeighbour) {
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    // Vertex 0 has only a next neighbour and vertex 1 only a previous one, so both one-sided cases
    // are covered.
    for (int i : {0, 1}) {
        auto* stay = stayAt<TqDbFixedStay>(i);
        const ZcGeVector2d bar = along(plan(stay)[0]);
        EXPECT_NEAR(bar.x, 0, 1e-9) << i;
        EXPECT_NEAR(std::fabs(bar.y), 12, 1e-9) << i;
        // Turned back into a plain vertex, so that the other end is tried beside an ordinary
        // neighbour.
        net.changeTypeVertex(i, TqDbVertex::kVertex);
    }
    // Alone at (3, 4): the axis is -P turned a quarter.
    TqDbNet single;
    nttest::buildNet(single, {{3, 4}});
    auto* alone = dynamic_cast<TqDbFixedStay*>(single.changeTypeVertex(0, TqDbVertex::kFixedStay));
    ASSERT_NE(alone, nullptr);
    const ZcGeVector2d bar = along(plan(alone)[0]);
    // A zero dot product with (3, 4) means the bar is square to the line from the origin to the
    // node.
    EXPECT_NEAR(bar.x * 3 + bar.y * 4, 0, 1e-9);
    // 2 * 6 = 12 although the node is 5 from the origin: the axis is normalized before the length
    // is applied.
    EXPECT_NEAR(bar.length(), 12, 1e-9);
}

TEST_F(StayNodes, EachDrawingTypeHasItsStrokes) {
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
    auto* stay = stayAt<TqDbFixedStay>(1);
    // Type 1: an X of 2 × size at the node.
    stay->setTypeDrawing(1);
    std::vector<StayPrim> drawn = plan(stay);
    ASSERT_EQ(drawn.size(), 2u);
    for (const StayPrim& p : drawn) {
        // The size 4 is the reach from the node, so a stroke is 2 * 4 = 8 long.
        EXPECT_NEAR(along(p).length(), 8, 1e-9);
        EXPECT_TRUE(near(p.points[0] + (p.points[1] - p.points[0]) / 2, ZcGePoint3d(10, 0, 0)));
    }
    // Type 2: nothing of its own.
    stay->setTypeDrawing(2);
    EXPECT_TRUE(plan(stay).empty());
    // Another value: a cross at the bar's start only, no bar.
    stay->setTypeDrawing(7);
    drawn = plan(stay);
    ASSERT_EQ(drawn.size(), 2u);
    for (const StayPrim& p : drawn) {
        // The across size 2 gives strokes of 2 * 2 = 4, centred on the bar's start 6 below the
        // node.
        EXPECT_NEAR(along(p).length(), 4, 1e-9);
        EXPECT_TRUE(near(p.points[0] + (p.points[1] - p.points[0]) / 2, ZcGePoint3d(10, -6, 0)));
    }
    // Breaking the pipe belongs to the ring, drawing type 3, and an unknown type does not bring it
    // in.
    EXPECT_EQ(stay->isBreakEntity(), 0);
}

TEST_F(StayNodes, TheRingBreaksTheNetworkIntoParts) {
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
    tqobSetOutputScale(1.5, db());
    auto* stay = stayAt<TqDbSlideStay>(1);
    // The count is taken before the type changes, to show that a stay by itself does not split the
    // network.
    EXPECT_EQ(net.numPartOfNet(), 1);
    stay->setTypeDrawing(3);
    stay->setDrawDiam(4.0);
    EXPECT_EQ(stay->isBreakEntity(), 1);
    // One breaking node at the inner vertex leaves a part on each side of it.
    EXPECT_EQ(net.numPartOfNet(), 2);
    const std::vector<StayPrim> drawn = plan(stay);
    ASSERT_EQ(drawn.size(), 1u);
    ASSERT_EQ(drawn[0].points.size(), 2u);
    EXPECT_TRUE(drawn[0].closed);
    // The two points are the ends of a diameter: 1.5 * 4.0 = 6.
    EXPECT_NEAR(drawn[0].points[0].distanceTo(drawn[0].points[1]), 1.5 * 4.0, 1e-9);
    // A bulge is the tangent of a quarter of the arc's angle. tan(180° / 4) = 1, so the two
    // segments are half circles that close the ring.
    EXPECT_EQ(drawn[0].bulges, std::vector<double>({1.0, 1.0}));
}

TEST_F(StayNodes, WhileDraggingStrokesAreThinAndTheRingIsACircle) {
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
    // The network's colour and the node's colour differ, so the recorded colour shows which of
    // them was used.
    net.setColorIndex(5);
    auto* fixed = stayAt<TqDbFixedStay>(1);
    fixed->setColorIndex(2);
    // Width 0 replaces the scaled line width for the bar and its crosses while the node is being
    // dragged.
    for (const StayPrim& p : plan(fixed, true)) EXPECT_EQ(p.plineWidth, 0.0);
    fixed->setTypeDrawing(3);
    std::vector<StayPrim> drawn = plan(fixed, true);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].kind, StayPrim::Kind::kCircle);
    EXPECT_EQ(drawn[0].traits.colorIndex, 5) << "the network's colour";
    // The default draw diameter of 2 gives the radius 1. It is a real circle here, not the closed
    // polyline of the finished drawing.
    EXPECT_NEAR(drawn[0].radius, 1.0, 1e-12);

    // The slide stay parts from the fixed one here: with the same colours set, it keeps its own 2
    // and does not take the network's 5.
    auto* slide = stayAt<TqDbSlideStay>(2);
    slide->setColorIndex(2);
    slide->setTypeDrawing(3);
    drawn = plan(slide, true);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].kind, StayPrim::Kind::kCircle);
    EXPECT_EQ(drawn[0].traits.colorIndex, 2) << "the node's colour";
}

TEST_F(StayNodes, CopiesTakeTheShapeOnlyFromTheSameClass) {
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
    auto* a = stayAt<TqDbFixedStay>(1);
    auto* b = stayAt<TqDbFixedStay>(2);
    // Each value set here differs from its default, so a field left out of the copy would show.
    b->setTypeDrawing(1);
    b->setFStayLength(3);
    b->setFStayAccros(1);
    b->setFStaySize(5);
    b->setDrawDiam(7);
    EXPECT_EQ(a->copyFrom(b), 1);
    EXPECT_EQ(a->getTypeDrawing(), 1);
    EXPECT_EQ(a->getFStayLength(), 3);
    EXPECT_EQ(a->getFStayAccros(), 1);
    EXPECT_EQ(a->getFStaySize(), 5);
    EXPECT_EQ(a->drawDiam(), 7);
    TqDbSlideStay other(&net);
    other.setSStayLength(9);
    // The other class has a length of its own, but it must not land in this one: the 3 from the
    // earlier copy stays and the 9 is not taken.
    a->copyFrom(&other);
    EXPECT_EQ(a->getFStayLength(), 3);
}

TEST_F(StayNodes, AVersion1StreamIsWrittenBackAsVersion2) {
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    ZcDbDwgFiler old;
    // A temporary plain vertex writes the inherited fields, and the stay's own part follows:
    // version, drawing type, length, across size and size.
    TqDbVertex(&net).dwgOutFields(&old);
    old.writeInt16(1);
    old.writeInt16(1);
    old.writeDouble(3.0);
    old.writeDouble(1.5);
    old.writeDouble(2.5);
    old.rewind();
    TqDbSlideStay stay(&net);
    // Set before reading, so that its survival shows the reader leaves the draw diameter alone
    // when the stream has none.
    stay.setDrawDiam(9.0);
    ASSERT_EQ(stay.dwgInFields(&old), Zcad::eOk);
    EXPECT_TRUE(old.atEnd());
    EXPECT_EQ(stay.versionTqDbSlideStay(), 1);
    EXPECT_EQ(stay.getTypeDrawing(), 1);
    EXPECT_EQ(stay.getSStayLength(), 3.0);
    EXPECT_EQ(stay.getSStayAccros(), 1.5);
    EXPECT_EQ(stay.getSStaySize(), 2.5);
    EXPECT_EQ(stay.drawDiam(), 9.0) << "version 1 has none";

    // This second stay keeps the default draw diameter, and that is the value it has to write into
    // the newer layout.
    TqDbSlideStay fresh(&net);
    ZcDbDwgFiler again;
    old.rewind();
    ASSERT_EQ(fresh.dwgInFields(&old), Zcad::eOk);
    // This filer records the kind of each item written, so the layout can be compared without
    // looking at bytes.
    ZcDbRecordingFiler tags;
    fresh.dwgOutFields(&tags);
    ZcDbRecordingFiler base;
    TqDbVertex(&net).dwgOutFields(&base);
    // After the base fields come the version, the draw diameter, the drawing type and the three
    // lengths. The draw diameter sits in front of the type, where version 1 had nothing.
    EXPECT_EQ(tags.itemNames(), base.itemNames() + L" Int16 Double Int16 Double Double Double");
    ASSERT_EQ(fresh.dwgOutFields(&again), Zcad::eOk);
    again.rewind();
    TqDbSlideStay back(&net);
    ASSERT_EQ(back.dwgInFields(&again), Zcad::eOk);
    // A stay read as version 1 is saved as version 2, so the old layout does not outlive the next
    // save.
    EXPECT_EQ(back.versionTqDbSlideStay(), 2);
    EXPECT_EQ(back.drawDiam(), 2.0);
    EXPECT_EQ(back.getSStaySize(), 2.5);
}

TEST_F(StayNodes, ANewerStayStreamIsRefused) {
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    ZcDbDwgFiler stream;
    TqDbVertex(&net).dwgOutFields(&stream);
    // 3 is one above the version 2 that a new stay reports.
    stream.writeInt16(3);
    // In version 2 the draw diameter stands here. The default 2.0 afterwards shows that reading
    // stopped at the version.
    stream.writeDouble(5.0);
    stream.rewind();
    TqDbFixedStay stay(&net);
    EXPECT_EQ(stay.dwgInFields(&stream), Zcad::eMakeMeProxy);
    EXPECT_EQ(stay.drawDiam(), 2.0);
}

}  // namespace
