// The network's 3D drawing: a lone well, the elevations of the stretches at
// node outlines and after gaps, tubes and bundles of pipes, bundles of
// cables, the profile section; and the 3D model split at drops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "internal/tqntnetaccess.h"
#include "headless/recordingworlddraw.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnetworkobjects/tqdbshaft.h"
#include "tqnttesting.h"
#include "zrx/db/zdb3dpolyline.h"

namespace {

using Solid = tqheadless::RecordedPrimitive;

struct NetworkSolid : nttest::NetworkDrawing {
    TqDbNet net;
    // Uses a fresh recorder for every call, so the counts in a test refer to one drawing, and
    // returns the primitives by value because the recorder ends with the call.
    std::vector<Solid> draw3d(bool dragging = false) {
        tqheadless::RecordingWorldDraw wd;
        wd.setDragging(dragging);
        EXPECT_TRUE(net.draw3d(&wd));
        return wd.primitives();
    }
    // A pipe of the diameter on every span.
    void pipes(double diameter) {
        // A tube needs more than this flag: without a diameter on the span the run is drawn as a
        // line, as a later test shows.
        net.setIsPipe(1);
        for (int s = 0; s < net.numSegments(); ++s) {
            net.segmentInfo(s)->setTypePipe(L"ПЭ");
            net.segmentInfo(s)->setPipeDiam(diameter);
        }
    }
    // Keeps the order of drawing, which the tests rely on when they take the first line for the
    // first run.
    static std::vector<Solid> ofKind(const std::vector<Solid>& drawn, Solid::Kind kind) {
        std::vector<Solid> out;
        for (const Solid& p : drawn)
            if (p.kind == kind) out.push_back(p);
        return out;
    }
};

TEST_F(NetworkSolid, OneVertexDrawsItsWellAndNothingElse) {
    nttest::buildNet(net, {{5, 5}});
    EXPECT_TRUE(draw3d().empty()) << "a plain node alone";
    net.addShaft(0, TqDbVertex::kShaft);
    // Set up by hand instead of through draw3d() because the regeneration type has to be chosen.
    tqheadless::RecordingWorldDraw wd;
    wd.setRegenType(kZcGiHideOrShadeCommand);
    ASSERT_TRUE(net.draw3d(&wd));
    EXPECT_EQ(wd.count(Solid::Kind::kCircle), 1u) << "the well's cylinder";
    EXPECT_EQ(net.is2dMode(), 0);
}

// Vertex 1 is reached at 99 and left at 98, so each run must use its own elevations. The pipe
// stops 0.5 short of the well's centre and has the full stored elevation there: 100 at x = 0.5,
// not a value interpolated from the centre.
TEST_F(NetworkSolid, ARunBetweenWellsRunsFromItsStartToItsEndElevation) {
    nttest::buildNet(net, {{0, 0}, {20, 0}, {40, 0}});
    for (int i = 0; i < 3; ++i) net.addShaft(i, TqDbVertex::kShaft);
    nttest::setRunElevations(net, 0, 100.0, 99.0);
    nttest::setRunElevations(net, 1, 98.0, 97.5);
    // Keeps the runs alone: they have two points and lie at 97.5 or higher, which separates them
    // from the polylines of the wells.
    std::vector<Solid> lines;
    for (const Solid& p : ofKind(draw3d(), Solid::Kind::kPolyline))
        if (p.points.size() == 2 && p.points[0].z > 90) lines.push_back(p);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[0].points[0].x, 0.5, 1e-6) << "from the well's outline";
    EXPECT_NEAR(lines[0].points[0].z, 100.0, 1e-9);
    EXPECT_NEAR(lines[0].points[1].x, 19.5, 1e-6);
    EXPECT_NEAR(lines[0].points[1].z, 99.0, 1e-9);
    EXPECT_NEAR(lines[1].points[0].z, 98.0, 1e-9);
    EXPECT_NEAR(lines[1].points[1].z, 97.5, 1e-9);
}

TEST_F(NetworkSolid, AStretchAfterANameGapStartsAtTheInterpolatedElevation) {
    nttest::buildNet(net, {{0, 0}, {100, 0}});
    net.setTypeNet(L"K1");
    // The fall is 10 over a length of 100, so the elevation at any x is 100 - x/10.
    nttest::setRunElevations(net, 0, 100.0, 90.0);
    // Parameter 0.5 puts the name at x = 50.
    TqNtNetAccess::appendInscription(net, 0.5);
    const std::vector<Solid> drawn = draw3d();
    EXPECT_EQ(ofKind(drawn, Solid::Kind::kText).size(), 1u);
    std::vector<Solid> lines;
    for (const Solid& p : ofKind(drawn, Solid::Kind::kPolyline))
        if (p.points.size() == 2) lines.push_back(p);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[0].points[0].z, 100.0, 1e-9);
    // The width of the gap follows from the text, so the elevations are checked against the x
    // actually drawn. A second stretch that began again at 100 would fail here.
    EXPECT_LT(lines[0].points[1].x, 50.0);
    EXPECT_NEAR(lines[0].points[1].z, 100.0 - lines[0].points[1].x / 10, 1e-9);
    EXPECT_GT(lines[1].points[0].x, 50.0);
    EXPECT_NEAR(lines[1].points[0].z, 100.0 - lines[1].points[0].x / 10, 1e-9);
    EXPECT_NEAR(lines[1].points[1].z, 90.0, 1e-9);
}

// The names sit at x = 50 and x = 50.1, too close for both to be drawn, and the break runs
// backwards from 0.8 to 0.7. Drawing may leave such entries out but must not delete them from the
// network.
TEST_F(NetworkSolid, CollidingNamesAndUnplaceableBreaksStayStored) {
    nttest::buildNet(net, {{0, 0}, {100, 0}});
    net.setTypeNet(L"K1");
    TqNtNetAccess::appendInscription(net, 0.5);
    TqNtNetAccess::appendInscription(net, 0.501);
    TqNtNetAccess::appendBreak(net, 0.8, 0.7);
    const std::vector<Solid> drawn = draw3d();
    EXPECT_EQ(ofKind(drawn, Solid::Kind::kText).size(), 1u) << "one of the two colliding names";
    ZcArray<double> kept;
    net.getInscriptions(kept);
    EXPECT_EQ(kept.length(), 2);
    EXPECT_EQ(net.numBreakOfNet(), 1);
}

// Stored elevations are those of the pipe's bottom, so with a diameter of 0.4 the axis starts at
// 100 + 0.2. The tube is a circle extruded along the slope: its thickness is the length in space,
// the root of 20² + 1², and its normal follows the run.
TEST_F(NetworkSolid, PipeTubesLieHalfADiameterAboveTheStoredBottoms) {
    nttest::buildNet(net, {{0, 0}, {20, 0}});
    nttest::setRunElevations(net, 0, 100.0, 99.0);
    pipes(0.4);
    const std::vector<Solid> tubes = ofKind(draw3d(), Solid::Kind::kCircle);
    ASSERT_EQ(tubes.size(), 1u);
    EXPECT_TRUE(tubes[0].center.isEqualTo(ZcGePoint3d(0, 0, 100.2), ZcGeTol(1e-9, 1e-9)));
    EXPECT_NEAR(tubes[0].radius, 0.2, 1e-12);
    EXPECT_NEAR(tubes[0].traits.thickness, std::hypot(20.0, 1.0), 1e-9);
    EXPECT_TRUE(tubes[0].normal.isParallelTo(ZcGeVector3d(20, 0, -1)));
}

TEST_F(NetworkSolid, SeveralPipesLieSideBySide) {
    nttest::buildNet(net, {{0, 0}, {20, 0}});
    nttest::setRunElevations(net, 0, 100.0, 99.0);
    pipes(0.4);
    net.setDrawMultiPipe(1);
    // The run lies along x, so the y of a tube's centre is its offset. Centres are two diameters
    // apart, 0.8 here, and the bundle is centred on the axis: two pipes lie at -0.4 and 0.4, three
    // at -0.8, 0 and 0.8. A count of 0 draws no tube.
    struct Case {
        int count;
        std::vector<double> across;
    };
    const Case cases[] = {{2, {-0.4, 0.4}}, {3, {-0.8, 0.0, 0.8}}, {0, {}}};
    for (const Case& c : cases) {
        net.segmentInfo(0)->setPipeCount(c.count);
        std::vector<double> across;
        for (const Solid& tube : ofKind(draw3d(), Solid::Kind::kCircle))
            across.push_back(tube.center.y);
        std::sort(across.begin(), across.end());
        ASSERT_EQ(across.size(), c.across.size()) << c.count;
        for (std::size_t i = 0; i < across.size(); ++i) EXPECT_NEAR(across[i], c.across[i], 1e-9);
    }
}

// The network is marked as pipes but its span has no diameter. The line then runs at the stored
// elevation itself, without the rise of half a diameter that a tube gets.
TEST_F(NetworkSolid, ARunWithoutADiameterIsDrawnAsALine) {
    nttest::buildNet(net, {{0, 0}, {20, 0}});
    nttest::setRunElevations(net, 0, 100.0, 99.0);
    net.setIsPipe(1);
    const std::vector<Solid> drawn = draw3d();
    EXPECT_TRUE(ofKind(drawn, Solid::Kind::kCircle).empty());
    const std::vector<Solid> lines = ofKind(drawn, Solid::Kind::kPolyline);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0].points[0].z, 100.0, 1e-9);
}

// With a width of 0.5 the cables lie at 0.1 and 0.3 of it on either side of the axis, which is
// 0.05 and 0.15, so neighbours are 0.1 apart. In plan the spacing is wider, two whole line widths.
TEST_F(NetworkSolid, FourCablesAreDrawnAtOneAndThreeTenthsOfTheLineWidth) {
    nttest::buildNet(net, {{0, 0}, {20, 0}});
    nttest::setRunElevations(net, 0, 100.0, 99.0);
    net.setPipeLineWidth(0.5);
    net.setDrawMultiPipe(1);
    net.segmentInfo(0)->setCableCount(4);
    std::vector<double> across;
    for (const Solid& line : ofKind(draw3d(), Solid::Kind::kPolyline)) {
        ASSERT_EQ(line.points.size(), 2u);
        EXPECT_NEAR(line.points[0].y, line.points[1].y, 1e-9);
        across.push_back(line.points[0].y);
    }
    std::sort(across.begin(), across.end());
    const std::vector<double> expected{-0.15, -0.05, 0.05, 0.15};
    ASSERT_EQ(across.size(), expected.size());
    for (std::size_t i = 0; i < across.size(); ++i) EXPECT_NEAR(across[i], expected[i], 1e-9);
}

TEST_F(NetworkSolid, TheProfileSectionIsRedAndNotDrawnWhileDragging) {
    nttest::buildNet(net, {{0, 0}, {20, 0}});
    // Any colour but 1 will do: the section is recognised below by its red, which the network
    // itself must not share.
    net.setColorIndex(3);
    net.setViewSrfSection(1);
    // A profile point is a pair of position along the network and elevation. As this network
    // starts at the origin and runs along x, (10,102) must appear at (10,0,102).
    TqNtNetAccess::appendViewProfilePoint(net, ZcGePoint2d(0, 101));
    TqNtNetAccess::appendViewProfilePoint(net, ZcGePoint2d(10, 102));
    TqNtNetAccess::appendViewProfilePoint(net, ZcGePoint2d(20, 101.5));
    auto sections = [](const std::vector<Solid>& drawn) {
        std::vector<Solid> red;
        for (const Solid& p : drawn)
            if (p.traits.colorIndex == 1) red.push_back(p);
        return red;
    };
    const std::vector<Solid> red = sections(draw3d());
    ASSERT_EQ(red.size(), 1u);
    ASSERT_EQ(red[0].points.size(), 3u);
    EXPECT_TRUE(red[0].points[1].isEqualTo(ZcGePoint3d(10, 0, 102), ZcGeTol(1e-9, 1e-9)));
    EXPECT_TRUE(sections(draw3d(true)).empty());
}

// No node is turned into a well here: the difference in elevation is enough. Vertex 1 is reached
// and left at 99 and stays inside the first polyline; vertex 2 is reached at 98 and left at 97, so
// it ends one polyline and starts the next.
TEST_F(NetworkSolid, ADropAtAWellSplitsThe3dModel) {
    nttest::buildNet(net, {{0, 0}, {20, 0}, {40, 0}, {60, 0}});
    nttest::setRunElevations(net, 0, 100.0, 99.0);
    nttest::setRunElevations(net, 1, 99.0, 98.0);
    nttest::setRunElevations(net, 2, 97.0, 96.0);
    ZcDbVoidPtrArray model;
    ASSERT_TRUE(net.model3d(model));
    ASSERT_EQ(model.length(), 2);
    // The model comes as plain pointers that the caller has to free.
    std::vector<std::unique_ptr<ZcDb3dPolyline>> owned;
    for (void* e : model) owned.emplace_back(static_cast<ZcDb3dPolyline*>(e));
    ZcGePoint3dArray first, second;
    owned[0]->getShapePoints(first);
    owned[1]->getShapePoints(second);
    ASSERT_EQ(first.length(), 3);
    EXPECT_EQ(first[0], ZcGePoint3d(0, 0, 100));
    EXPECT_EQ(first[2], ZcGePoint3d(40, 0, 98));
    ASSERT_EQ(second.length(), 2);
    EXPECT_EQ(second[0], ZcGePoint3d(40, 0, 97));
    EXPECT_EQ(second[1], ZcGePoint3d(60, 0, 96));

    // A single vertex still succeeds and gives one polyline, but without points, so a model of
    // length 1 does not mean that there is anything to show.
    TqDbNet lone;
    nttest::buildNet(lone, {{1, 1}});
    ZcDbVoidPtrArray empty;
    ASSERT_TRUE(lone.model3d(empty));
    ASSERT_EQ(empty.length(), 1);
    std::unique_ptr<ZcDb3dPolyline> none(static_cast<ZcDb3dPolyline*>(empty[0]));
    ZcGePoint3dArray nothing;
    none->getShapePoints(nothing);
    EXPECT_TRUE(nothing.isEmpty());
}

}  // namespace
