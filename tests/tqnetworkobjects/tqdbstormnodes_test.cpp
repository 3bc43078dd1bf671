// The storm collector and the water inlet: their symbols by type, grates,
// the inlet's sideways shift, their grips, pick test and streams.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "headless/recordingworlddraw.h"
#include "tqnetworkobjects/tqdbstormcollector.h"
#include "tqnetworkobjects/tqdbwaterinlet.h"
#include "tqnttesting.h"
#include "tqobjects/tqobfunctions.h"

namespace {

using StormPrim = tqheadless::RecordedPrimitive;

// Fixture with one line of three vertices, in which the middle one, at (10, 0), becomes the
// collector or the inlet. A test sets the node's type, axis and sizes, records a drawing and
// reduces it to line coordinates about the node. At scale 1 the expected numbers follow from the
// default 2 x 1 symbol. Draw calls do not promise an order to these tests, so positions are sorted
// before they are compared.
struct StormNodes : nttest::NetworkDrawing {
    TqDbNet net;
    void SetUp() override {
        // The base set-up comes first, so the drawing is there before the network is built.
        nttest::NetworkDrawing::SetUp();
        nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
        nttest::setRunElevations(net, 0, 100, 99);
        nttest::setRunElevations(net, 1, 98.5, 98);
    }
    template <class Node>
    Node* nodeAt(TqDbVertex::TypeVertex kind) {
        // Works on vertex 1 in each call. A class that does not match the kind gives null.
        return dynamic_cast<Node*>(net.changeTypeVertex(1, kind));
    }
    static std::vector<StormPrim> plines(const std::vector<StormPrim>& drawn) {
        std::vector<StormPrim> out;
        for (const StormPrim& p : drawn)
            if (p.kind == StormPrim::Kind::kPline) out.push_back(p);
        return out;
    }
    // The open two-point lines drawn (bars and chords), each as (x0, y0, x1,
    // y1) about the node at (10, 0).
    static std::vector<std::array<double, 4>> bars(const std::vector<StormPrim>& drawn) {
        std::vector<std::array<double, 4>> out;
        for (const StormPrim& p : plines(drawn))
            if (p.points.size() == 2 && !p.closed)
                out.push_back(
                    {p.points[0].x - 10, p.points[0].y, p.points[1].x - 10, p.points[1].y});
        return out;
    }
    static std::vector<StormPrim> plan(TqDbVertex* node) {
        tqheadless::RecordingWorldDraw wd;
        EXPECT_TRUE(node->draw2d(&wd));
        return wd.primitives();
    }
};

// The rectangle of 2 x 1 is centred on the node with its longer side along the axis.
TEST_F(StormNodes, ACollectorOfType0IsABareRectangle) {
    auto* collector = nodeAt<TqDbStormCollector>(TqDbVertex::kStormCollector);
    ASSERT_NE(collector, nullptr);
    EXPECT_EQ(collector->getType(), 0);
    EXPECT_EQ(collector->versionTqDbStormCollector(), 1);
    EXPECT_EQ(collector->isNeedExtGripPoint(), 1);
    EXPECT_EQ(TqDbStormCollector(&net).vectorInscription(), ZcGeVector3d(3, 0, 0));
    // A fixed axis keeps the corners at known places and makes the result independent of the
    // direction of the pipes.
    collector->setVectorAxis(ZcGeVector2d(1, 0));
    const std::vector<StormPrim> drawn = plan(collector);
    ASSERT_EQ(drawn.size(), 1u);
    ASSERT_EQ(drawn[0].points.size(), 4u);
    EXPECT_TRUE(drawn[0].closed);
    // Half sides of 1 and 0.5 put opposite corners at (10 - 1, -0.5) and (10 + 1, 0.5).
    EXPECT_TRUE(drawn[0].points[0].isEqualTo(ZcGePoint3d(9, -0.5, 0), ZcGeTol(1e-9, 1e-9)));
    EXPECT_TRUE(drawn[0].points[2].isEqualTo(ZcGePoint3d(11, 0.5, 0), ZcGeTol(1e-9, 1e-9)));
    tqheadless::RecordingWorldDraw wd;
    // worldDraw reports success without drawing anything, while draw2d does the work. Drawing in
    // both would put the symbol on the sheet twice.
    EXPECT_TRUE(collector->worldDraw(&wd));
    EXPECT_TRUE(wd.primitives().empty()) << "the network draws it";
}

TEST_F(StormNodes, ACollectorOfType1HasBarsInPlanAndAGrateIn3d) {
    auto* collector = nodeAt<TqDbStormCollector>(TqDbVertex::kStormCollector);
    collector->setVectorAxis(ZcGeVector2d(1, 0));
    collector->setType(1);
    std::vector<double> across;
    // Equal x at both ends means a bar stands across the axis, and its length of 1.0 is the full
    // shorter side.
    for (const auto& bar : bars(plan(collector))) {
        EXPECT_NEAR(bar[0], bar[2], 1e-9);
        EXPECT_NEAR(std::fabs(bar[1] - bar[3]), 1.0, 1e-9) << "across the shorter side";
        across.push_back(bar[0]);
    }
    std::sort(across.begin(), across.end());
    ASSERT_EQ(across.size(), 3u);
    // The bars stand at -0.5, 0 and 0.5. The ends of the long side, -1 and 1, get none because the
    // outline is already there.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(across[i], -0.5 + 0.5 * i, 1e-9);

    tqheadless::RecordingWorldDraw solid;
    ASSERT_TRUE(collector->draw3d(&solid));
    std::vector<double> xs, ys;
    // In 3D the grate has bars both ways. The coordinate that stays constant along a bar tells
    // which group it belongs to.
    for (const auto& bar : bars(solid.primitives())) {
        if (std::fabs(bar[0] - bar[2]) < 1e-9) xs.push_back(bar[0]);
        if (std::fabs(bar[1] - bar[3]) < 1e-9) ys.push_back(bar[1]);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    ASSERT_EQ(xs.size(), 2u);
    ASSERT_EQ(ys.size(), 2u);
    // Two bars divide each side into thirds: -1 + 2 / 3 = -1/3 on the side of 2, and -0.5 + 1 / 3
    // = -1/6 on the side of 1.
    EXPECT_NEAR(xs[0], -1.0 / 3, 1e-9);
    EXPECT_NEAR(xs[1], 1.0 / 3, 1e-9);
    EXPECT_NEAR(ys[0], -1.0 / 6, 1e-9);
    EXPECT_NEAR(ys[1], 1.0 / 6, 1e-9);
}

TEST_F(StormNodes, ACollectorOfType2HasChordsEndingOnItsCircle) {
    auto* collector = nodeAt<TqDbStormCollector>(TqDbVertex::kStormCollector);
    collector->setType(2);
    // Two scales show that the chords grow with the circle and do not keep a fixed length or
    // distance.
    for (double scale : {1.0, 2.0}) {
        tqobSetOutputScale(scale, db());
        const std::vector<StormPrim> drawn = plan(collector);
        const auto chords = bars(drawn);
        ASSERT_EQ(chords.size(), 4u);
        for (const auto& chord : chords) {
            // The default draw diameter 1 gives the radius 0.5 * scale. Both ends have to lie on
            // it, so the chords neither stop short nor stick out.
            EXPECT_NEAR(std::hypot(chord[0], chord[1]), 0.5 * scale, 1e-9);
            EXPECT_NEAR(std::hypot(chord[2], chord[3]), 0.5 * scale, 1e-9);
            // The smaller coordinate of an end is the chord's distance from the centre, whichever
            // way the chord runs. scale / 6 is a third of the radius, so at scale 1 an end is near
            // (0.167, 0.471).
            EXPECT_NEAR(std::min(std::fabs(chord[0]), std::fabs(chord[1])), scale / 6, 1e-9);
        }
        // The circle is a closed polyline: bars leaves it out, but it counts here.
        EXPECT_EQ(plines(drawn).size(), 5u) << "the chords and the well's circle";
    }
}

TEST_F(StormNodes, ACollectorAboveType2DrawsAndGripsAsAWell) {
    auto* collector = nodeAt<TqDbStormCollector>(TqDbVertex::kStormCollector);
    // A type above the known symbols falls back to the well's own circle and grip.
    collector->setType(3);
    const std::vector<StormPrim> drawn = plan(collector);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_TRUE(drawn[0].closed);
    ZcGePoint3dArray points;
    ZcArray<int> types;
    collector->getGripPoints(points, &types);
    ASSERT_EQ(types.length(), 1);
    EXPECT_EQ(types[0], 3) << "the well's size grip";
    // The same node with a rectangle has two grips of its own in place of the single size grip.
    collector->setType(0);
    points.removeAll();
    types.removeAll();
    collector->getGripPoints(points, &types);
    ASSERT_EQ(types.length(), 2);
    EXPECT_EQ(types[0], 5);
    // Picked by the well's circle, not by its rectangle.
    EXPECT_EQ(collector->isPointInside(ZcGePoint2d(10, 0.9)), 1);
    // The reach is the whole draw diameter, 1 at this scale, so 0.9 is inside and 1.1 is outside.
    EXPECT_EQ(collector->isPointInside(ZcGePoint2d(10, 1.1)), 0);
}

TEST_F(StormNodes, TheCollectorFilesItsTypeAndRefusesANewerVersion) {
    auto* collector = nodeAt<TqDbStormCollector>(TqDbVertex::kStormCollector);
    collector->setType(2);
    ZcDbDwgFiler stream;
    ASSERT_EQ(collector->dwgOutFields(&stream), Zcad::eOk);
    stream.rewind();
    TqDbStormCollector back(&net);
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.getType(), 2);

    // A plain well writes the part that the collector inherits, so the next number is read as the
    // collector's own version.
    TqDbShaft well(&net);
    ZcDbDwgFiler newer;
    well.dwgOutFields(&newer);
    newer.writeInt16(2);
    // A type that differs from the 2 already held. If the reader went past the version, getType
    // would turn to 1.
    newer.writeInt32(1);
    newer.rewind();
    EXPECT_EQ(back.dwgInFields(&newer), Zcad::eMakeMeProxy);
    EXPECT_EQ(back.getType(), 2);
}

// The offset is a percentage of half the side across the axis, and values beyond 100 either way
// are cut to the limit.
TEST_F(StormNodes, AnInletsOffsetIsHeldWithinItsSide) {
    auto* inlet = nodeAt<TqDbWaterInlet>(TqDbVertex::kWaterInlet);
    ASSERT_NE(inlet, nullptr);
    EXPECT_EQ(inlet->getType(), 1);
    EXPECT_EQ(inlet->getOffset(), 0.0);
    inlet->setOffset(150);
    EXPECT_EQ(inlet->getOffset(), 100.0);
    inlet->setOffset(-150);
    EXPECT_EQ(inlet->getOffset(), -100.0);
    inlet->setOffset(100);
    // Type 0 leaves out the bars, so the outline can be measured by itself.
    inlet->setType(0);
    inlet->setVectorAxis(ZcGeVector2d(1, 0));
    const std::vector<StormPrim> drawn = plan(inlet);
    ASSERT_EQ(drawn.size(), 1u) << "type 0: the rectangle only";
    double low = 1e9, high = -1e9;
    for (const ZcGePoint3d& p : drawn[0].points) {
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    // 100 percent of the half side 0.5 moves the rectangle from -0.5..0.5 to 0..1, with one edge
    // on the axis through the node.
    EXPECT_NEAR(low, 0.0, 1e-9);
    EXPECT_NEAR(high, 1.0, 1e-9);
    ZcGePoint3dArray points;
    inlet->getGripPoints(points);
    ASSERT_GE(points.length(), 2);
    // The grips move with the rectangle: the middle of its short end is now at y = 0.5, at the
    // height of the well's top.
    EXPECT_TRUE(points[0].isEqualTo(ZcGePoint3d(11, 0.5, inlet->zTop()), ZcGeTol(1e-9, 1e-9)));
}

TEST_F(StormNodes, AnInletsBarsStandEveryHalfUnit) {
    auto* inlet = nodeAt<TqDbWaterInlet>(TqDbVertex::kWaterInlet);
    inlet->setVectorAxis(ZcGeVector2d(1, 0));
    struct Case {
        double a, b;
        std::vector<double> at;
    };
    // Bars start half a unit from one end of the longer side. For 2.3 that is -1.15 + 0.5 = -0.65,
    // and the last is 0.85 because 1.35 would pass the edge at 1.15. A side of 2 along the axis
    // also gets a bar on its far edge, at 1.0, while the same side across the axis stops at 0.5.
    // The side of 1e6 would need about two million bars, and none are drawn.
    const Case cases[] = {{2.0, 1.0, {-0.5, 0.0, 0.5, 1.0}},
                          {1.0, 2.0, {-0.5, 0.0, 0.5}},
                          {2.3, 1.0, {-0.65, -0.15, 0.35, 0.85}},
                          {1e6, 1.0, {}}};
    for (const Case& c : cases) {
        inlet->setDrawChamberSize(c.a, c.b);
        std::vector<double> at;
        // The bars are spaced along the longer side, so their position is read from y when b is
        // the longer one and from x otherwise.
        for (const auto& bar : bars(plan(inlet))) at.push_back(c.b > c.a ? bar[1] : bar[0]);
        std::sort(at.begin(), at.end());
        // The count must match before the loop below may use the same index in both lists.
        ASSERT_EQ(at.size(), c.at.size()) << c.a << " x " << c.b;
        for (std::size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], c.at[i], 1e-9);
    }
}

TEST_F(StormNodes, TheInletFilesItsOffsetAndType) {
    auto* inlet = nodeAt<TqDbWaterInlet>(TqDbVertex::kWaterInlet);
    // Neither value is a default, so a field missing from the stream would show after reading.
    inlet->setOffset(-40);
    inlet->setType(0);
    ZcDbDwgFiler stream;
    ASSERT_EQ(inlet->dwgOutFields(&stream), Zcad::eOk);
    stream.rewind();
    TqDbWaterInlet back(&net);
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.getOffset(), -40.0);
    EXPECT_EQ(back.getType(), 0);

    TqDbShaft well(&net);
    ZcDbDwgFiler newer;
    well.dwgOutFields(&newer);
    // The inlet's version follows the well's fields, as with the collector. Version 3 is refused
    // before the offset is touched.
    newer.writeInt16(3);
    newer.rewind();
    EXPECT_EQ(back.dwgInFields(&newer), Zcad::eMakeMeProxy);
    EXPECT_EQ(back.getOffset(), -40.0);
}

TEST_F(StormNodes, TheInletsSizeGripKeepsItsShift) {
    auto* inlet = nodeAt<TqDbWaterInlet>(TqDbVertex::kWaterInlet);
    inlet->setVectorAxis(ZcGeVector2d(1, 0));
    // The full offset moves the symbol by half of the side 1, so the width has to be measured from
    // the shifted centre line and not from the node.
    inlet->setOffset(100);
    // The size grip at the local point (-1, 1) (half the width 0.5 shifted
    // by 0.5) dragged to (-2, 1.5): 4 long, 2 * (1.5 - 0.5) = 2 wide.
    ZcGePoint3dArray points;
    inlet->getGripPoints(points);
    EXPECT_TRUE(points[1].isEqualTo(ZcGePoint3d(9, 1, inlet->zTop()), ZcGeTol(1e-9, 1e-9)));
    // Index 1 is the corner grip. This one drag changes both sides.
    ASSERT_EQ(inlet->moveGripPoint(ZcArray<int>({1}), ZcGeVector3d(-1, 0.5, 0)), 1);
    double a = 0, b = 0;
    inlet->getDrawChamberSize(a, b);
    // The grip lies 2 from the node along the axis, and the symbol reaches equally far the other
    // way: 2 * 2 = 4.
    EXPECT_NEAR(a, 4.0, 1e-12);
    // Without taking off the shift of 0.5 the width would come out as 2 * 1.5 = 3.
    EXPECT_NEAR(b, 2.0, 1e-12);
}

}  // namespace
