// The channel's drawing: its walls in plan (width from the network's
// settings, clipped at node outlines, mitred with neighbouring channels)
// and its box in 3D; its reading of old streams.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "internal/tqntnetaccess.h"
#include "headless/recordingworlddraw.h"
#include "tqnetworkobjects/tqdbchannel.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnetworkobjects/tqdbshaft.h"
#include "tqnttesting.h"

namespace {

using ChannelPrim = tqheadless::RecordedPrimitive;

// Both helpers draw the channel of one span by itself, so what a test reads never includes the
// neighbour's lines.
struct ChannelDrawing : nttest::NetworkDrawing {
    TqDbNet net;
    // The walls a channel draws in plan: B (right) first, then A (left).
    std::vector<ChannelPrim> walls(int span) {
        tqheadless::RecordingWorldDraw wd;
        // EXPECT and not ASSERT, since gtest's fatal checks need a function returning void and
        // this one returns the lines.
        EXPECT_TRUE(net.segmentInfo(span)->getChannel()->draw2d(&wd));
        return wd.ofKind(ChannelPrim::Kind::kPolyline);
    }
    // In 3D the four sides of the box come out as the same kind of primitive as the walls in plan,
    // so the two drawings need separate recorders.
    std::vector<ChannelPrim> box(int span) {
        tqheadless::RecordingWorldDraw wd;
        EXPECT_TRUE(net.segmentInfo(span)->getChannel()->draw3d(&wd));
        return wd.ofKind(ChannelPrim::Kind::kPolyline);
    }
};

TEST_F(ChannelDrawing, ANewSpansChannelIsDrawnAtTheNetworksWidthNotItsOwn) {
    nttest::buildNet(net, {{0, 0}, {20, 0}});
    const TqDbChannel* channel = net.segmentInfo(0)->getChannel();
    EXPECT_EQ(channel->width(), 1.0);
    EXPECT_EQ(channel->height(), 1.0);
    EXPECT_EQ(channel->thickness(), 0.05);
    // A width far from any expected value: if the plan used the channel's own width, the walls
    // would stand at 3.5 instead of 1.5.
    net.segmentInfo(0)->getChannel()->setWidth(7.0);
    const std::vector<ChannelPrim> drawn = walls(0);
    ASSERT_EQ(drawn.size(), 2u);
    for (int side = 0; side < 2; ++side) {
        // The span runs along +x, so its right side is negative y; index 0 is therefore the wall
        // at -1.5 and index 1 the one at +1.5.
        const double y = side ? 1.5 : -1.5;
        ASSERT_EQ(drawn[side].points.size(), 2u);
        EXPECT_NEAR(drawn[side].points[0].x, 0.0, 1e-9) << "unclipped at a plain node";
        EXPECT_NEAR(drawn[side].points[1].x, 20.0, 1e-9);
        EXPECT_NEAR(drawn[side].points[0].y, y, 1e-9);
        EXPECT_NEAR(drawn[side].points[1].y, y, 1e-9);
    }
}

TEST_F(ChannelDrawing, PipeWidthAndBundlesWidenTheWalls) {
    nttest::buildNet(net, {{0, 0}, {20, 0}});
    net.setPipeLineWidth(0.4);
    net.segmentInfo(0)->setPipeCount(3);
    struct Case {
        int netWidth, multi;
        double half;
    };
    // The base half width is 1.5. The net width option adds half of the 0.4 line on each side, and
    // drawing the bundle of three pipes adds two line widths, giving 1.7 and 2.3.
    const Case cases[] = {{0, 0, 1.5}, {1, 0, 1.5 + 0.2}, {0, 1, 1.5 + 2 * 0.4}};
    for (const Case& c : cases) {
        // Both options are set on every pass, so that one case's setting does not carry into the
        // next.
        net.setUseNetWidthInChannel(c.netWidth);
        net.setDrawMultiPipe(c.multi);
        const std::vector<ChannelPrim> drawn = walls(0);
        ASSERT_EQ(drawn.size(), 2u);
        // The distance between the walls is measured, hence twice the half width: 3.0, 3.4 and
        // 4.6.
        EXPECT_NEAR(drawn[1].points[0].y - drawn[0].points[0].y, 2 * c.half, 1e-9)
            << c.netWidth << c.multi;
    }
}

TEST_F(ChannelDrawing, TwoAngledChannelsMeetInAMitre) {
    nttest::buildNet(net, {{0, 0}, {20, 0}, {20, 20}});
    // Both spans must be marked as lying in a channel for the mitre; with a neighbour that is not,
    // the walls end at the node's outline.
    net.segmentInfo(0)->setInChannel(1);
    net.segmentInfo(1)->setInChannel(1);
    // The end of the first channel's walls is compared with the start of the second's. They are
    // drawn separately, yet each has to arrive at the same corner, or the joint would gap or
    // overlap.
    const std::vector<ChannelPrim> first = walls(0);
    const std::vector<ChannelPrim> second = walls(1);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    // The inner wall meets at (18.5, 1.5), the outer at (21.5, -1.5).
    EXPECT_TRUE(first[1].points[1].isEqualTo(ZcGePoint3d(18.5, 1.5, 0), ZcGeTol(1e-9, 1e-9)));
    EXPECT_TRUE(second[1].points[0].isEqualTo(ZcGePoint3d(18.5, 1.5, 0), ZcGeTol(1e-9, 1e-9)));
    EXPECT_TRUE(first[0].points[1].isEqualTo(ZcGePoint3d(21.5, -1.5, 0), ZcGeTol(1e-9, 1e-9)));
    EXPECT_TRUE(second[0].points[0].isEqualTo(ZcGePoint3d(21.5, -1.5, 0), ZcGeTol(1e-9, 1e-9)));
}

TEST_F(ChannelDrawing, NextToASpanWithoutChannelTheWallsStopAtTheWell) {
    net.setDrawShaftDiamDefault(4.0);
    nttest::buildNet(net, {{0, 0}, {20, 0}, {40, 0}});
    ASSERT_NE(net.addShaft(1, TqDbVertex::kShaft), nullptr);
    // Span 1 stays unmarked, so at the well there is no neighbouring channel to make a mitre with.
    net.segmentInfo(0)->setInChannel(1);
    const std::vector<ChannelPrim> drawn = walls(0);
    ASSERT_EQ(drawn.size(), 2u);
    // The well is a circle of radius 2 about x = 20. A wall 1.5 off the axis meets it sqrt(4 -
    // 2.25) = 1.323 before the centre, near x = 18.677.
    const double outline = 20.0 - std::sqrt(4.0 - 1.5 * 1.5);
    for (const ChannelPrim& wall : drawn) EXPECT_NEAR(wall.points[1].x, outline, 1e-6);
}

TEST_F(ChannelDrawing, AChannelOutsideItsNetworksSpansDrawsNothing) {
    nttest::buildNet(net, {{0, 0}, {20, 0}});
    // It knows the network, but the network does not have it among its spans, so there is no line
    // to draw along.
    TqDbSegmentInfo stray(&net);
    // The channel is given the address of stray, which is declared first and so destroyed after
    // it.
    TqDbChannel channel(&stray);
    tqheadless::RecordingWorldDraw wd;
    EXPECT_FALSE(channel.draw2d(&wd));
    EXPECT_FALSE(channel.draw3d(&wd));
    EXPECT_TRUE(wd.primitives().empty());
    // This one has no segment at all; drawing must answer false here too, without reaching for a
    // network.
    TqDbChannel loose;
    EXPECT_FALSE(loose.draw2d(&wd));
    EXPECT_FALSE(loose.draw3d(&wd));
}

TEST_F(ChannelDrawing, In3dABoxRunsFromTheStartToTheEndElevation) {
    nttest::buildNet(net, {{0, 0}, {20, 0}});
    nttest::setRunElevations(net, 0, 100.0, 99.0);
    // The type and diameter give the pipe case its height: with the option on, the box is 0.3
    // high, the pipe's diameter. With it off the height is 0.2, so neither case takes the
    // channel's own 1.0.
    net.segmentInfo(0)->setTypePipe(L"ПЭ");
    net.segmentInfo(0)->setPipeDiam(0.3);
    struct Case {
        int pipe;
        double height;
    };
    for (const Case c : {Case{0, 0.2}, Case{1, 0.3}}) {
        net.setIsPipe(c.pipe);
        const std::vector<ChannelPrim> sides = box(0);
        ASSERT_EQ(sides.size(), 4u);
        // Starting values beyond any elevation in the test, so the first point replaces both.
        double low = 1e9, high = -1e9;
        for (const ChannelPrim& side : sides) {
            // The section stands at the start and its thickness runs the length of the sloping
            // axis: 20 along and 1 down give about 20.025, not 20.
            EXPECT_NEAR(side.traits.thickness, std::hypot(20.0, 1.0), 1e-9);
            // The axis drops by 1 over 20. Being parallel is enough, so the normal may point
            // either way along it.
            EXPECT_TRUE(side.normal.isParallelTo(ZcGeVector3d(20, 0, -1)));
            for (const ZcGePoint3d& p : side.points) {
                low = std::min(low, p.z);
                high = std::max(high, p.z);
                EXPECT_NEAR(p.x, 0.0, 1e-9) << "the section stands at the start";
                // Half a width of 1.0, unlike the plan, where the walls stand 1.5 from the axis.
                EXPECT_NEAR(std::fabs(p.y), 0.5, 1e-9);
            }
        }
        EXPECT_NEAR(low, 100.0, 1e-9);
        EXPECT_NEAR(high - low, c.height, 1e-9) << c.pipe;
    }
}

TEST_F(ChannelDrawing, AnOldNetworksChannelHasNoVersionField) {
    nttest::buildNet(net, {{0, 0}, {20, 0}});
    // The channel learns from its network which layout to expect, so the version has to be set
    // before the read.
    TqNtNetAccess::setStreamVersion(net, 5);
    ZcDbDwgFiler stream;
    // The old layout starts straight with the id, then width, height and thickness. A reader
    // looking for a version first would take part of the id for it.
    stream.writeInt32(9);
    stream.writeDouble(1.2);
    stream.writeDouble(0.7);
    stream.writeDouble(0.1);
    stream.rewind();
    TqDbChannel* channel = net.segmentInfo(0)->getChannel();
    ASSERT_EQ(channel->dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(channel->versionTqDbChannel(), 0);
    EXPECT_EQ(channel->id(), 9u);
    EXPECT_EQ(channel->width(), 1.2);
    EXPECT_EQ(channel->thickness(), 0.1);

    // The stream ends after the id. The width is still the 1.2 of the read before, so a failed
    // read does not leave default or half-read sizes behind.
    ZcDbDwgFiler cut;
    cut.writeInt32(9);
    cut.rewind();
    EXPECT_NE(channel->dwgInFields(&cut), Zcad::eOk) << "a short stream is refused";
    EXPECT_EQ(channel->width(), 1.2);
}

}  // namespace
