// The network's drawing: the view dispatch, the line cut at wells, around
// name inscriptions and at breaks, bundles of pipes, readable names,
// dragging (only the touched ranges), explosion and the 2D model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "internal/tqntnetaccess.h"
#include "headless/recordingworlddraw.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnetworkobjects/tqdbshaft.h"
#include "tqnttesting.h"
#include "zrx/db/zdblayout.h"
#include "zrx/db/zdblayoutmanager.h"
#include "zrx/ed/zeducs.h"

namespace {

using Prim = tqheadless::RecordedPrimitive;

// Most tests here draw through drawPlan, which calls draw2d directly and so passes by the choice
// of view; those about that choice call worldDraw.
struct NetworkPlan : nttest::NetworkDrawing {
    TqDbNet net;
    void TearDown() override {
        // The coordinate system outlives a test, and some tests leave it tilted or may stop early,
        // so it is set level here; otherwise the next test could be drawn in 3D.
        zcedSetCurrentUCS(ZcGeMatrix3d());
        nttest::NetworkDrawing::TearDown();
    }
    // The pipe lines drawn: polylines of two vertices.
    static std::vector<Prim> lines(const std::vector<Prim>& drawn) {
        // The outline of a well is a closed polyline in plan and is left out, so the count covers
        // the pipe alone.
        std::vector<Prim> out;
        for (const Prim& p : drawn)
            if (p.kind == Prim::Kind::kPline && p.points.size() == 2 && !p.closed) out.push_back(p);
        return out;
    }
    std::vector<Prim> drawPlan(bool dragging = false) {
        tqheadless::RecordingWorldDraw wd;
        wd.setDragging(dragging);
        EXPECT_TRUE(net.draw2d(&wd));
        last = wd.primitives();
        return lines(last);
    }
    // Everything the latest drawPlan recorded, for tests that also look at the texts.
    std::vector<Prim> last;
};

TEST_F(NetworkPlan, ASingleVertexDrawsItsNodeOnly) {
    nttest::buildNet(net, {{5, 5}});
    net.addShaft(0, TqDbVertex::kShaft);
    tqheadless::RecordingWorldDraw wd;
    ASSERT_TRUE(net.worldDraw(&wd));
    ASSERT_EQ(wd.primitives().size(), 1u);
    EXPECT_TRUE(wd.primitives()[0].closed) << "the well's circle";
}

// A 3D drawing follows from a tilted coordinate system or from a shading regeneration, each tried
// alone. The circle count tells the modes apart: a well is a closed polyline in plan, while in 3D
// its cylinder is recorded as a circle. is2dMode reports the mode of the latest drawing.
TEST_F(NetworkPlan, TheViewChoosesThePlanOr3d) {
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
    net.addShaft(1, TqDbVertex::kShaft);
    tqheadless::RecordingWorldDraw wd;
    ASSERT_TRUE(net.worldDraw(&wd));
    EXPECT_EQ(net.is2dMode(), 1);
    EXPECT_EQ(wd.count(Prim::Kind::kCircle), 0u);
    ZcGeMatrix3d tilted;
    tilted.setToRotation(0.4, ZcGeVector3d::kYAxis);
    ASSERT_EQ(zcedSetCurrentUCS(tilted), Zcad::eOk);
    EXPECT_EQ(net.isView2d(), 0);
    tqheadless::RecordingWorldDraw solid;
    ASSERT_TRUE(net.worldDraw(&solid));
    EXPECT_EQ(net.is2dMode(), 0);
    EXPECT_EQ(solid.count(Prim::Kind::kCircle), 1u) << "the well's cylinder";
    // Level again, so that the regeneration type alone can bring about the 3D drawing below.
    zcedSetCurrentUCS(ZcGeMatrix3d());
    tqheadless::RecordingWorldDraw shaded;
    shaded.setRegenType(kZcGiHideOrShadeCommand);
    ASSERT_TRUE(net.worldDraw(&shaded));
    EXPECT_EQ(net.is2dMode(), 0);
    tqheadless::RecordingWorldDraw other;
    other.setRegenType(static_cast<ZcGiRegenType>(1));
    EXPECT_FALSE(net.worldDraw(&other));
}

// The well at x = 10 reaches 0.5 to either side, so the pipe ends at 9.5 and goes on from 10.5.
// The free ends at 0 and 20 are plain nodes and cut nothing off.
TEST_F(NetworkPlan, ThePipeStopsAtTheWellsOutline) {
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
    net.addShaft(1, TqDbVertex::kShaft);
    const std::vector<Prim> pieces = drawPlan();
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].points[0], ZcGePoint3d(0, 0, 0));
    EXPECT_NEAR(pieces[0].points[1].distanceTo(ZcGePoint3d(9.5, 0, 0)), 0.0, 1e-9);
    EXPECT_NEAR(pieces[1].points[0].distanceTo(ZcGePoint3d(10.5, 0, 0)), 0.0, 1e-9);
    EXPECT_EQ(pieces[1].points[1], ZcGePoint3d(20, 0, 0));
    EXPECT_DOUBLE_EQ(pieces[0].plineWidth, 0.5);
}

// The number of lines is that of the pipes or of the cables, whichever is more than one. Lines lie
// two widths apart between centres: three pipes at -1, 0 and 1, four cables at -1.5, -0.5, 0.5 and
// 1.5.
TEST_F(NetworkPlan, BundlesDrawOneLineAPipeOrCable) {
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    net.setDrawMultiPipe(1);
    const double w = 0.5;
    const struct {
        int pipes, cables;
        std::vector<double> offsets;
    } rows[] = {
        {3, 1, {-2 * w, 0, 2 * w}}, {2, 1, {-w, w}}, {1, 4, {-3 * w, -w, w, 3 * w}}, {1, 1, {0}}};
    for (const auto& row : rows) {
        net.segmentInfo(0)->setPipeCount(row.pipes);
        net.segmentInfo(0)->setCableCount(row.cables);
        std::vector<Prim> pieces = drawPlan();
        ASSERT_EQ(pieces.size(), row.offsets.size()) << row.pipes << "/" << row.cables;
        std::vector<double> ys;
        for (const Prim& p : pieces) {
            EXPECT_NEAR(p.points[0].y, p.points[1].y, 1e-9);
            EXPECT_DOUBLE_EQ(p.plineWidth, w);
            ys.push_back(p.points[0].y);
        }
        std::sort(ys.begin(), ys.end());
        // Sizes alone are compared here, without sign; the check after the loop makes sure that
        // the outermost lines lie on opposite sides of the axis.
        for (std::size_t i = 0; i < ys.size(); ++i)
            EXPECT_NEAR(std::fabs(ys[i]), std::fabs(row.offsets[i]), 1e-9) << row.pipes;
        EXPECT_NEAR(ys.front(), -ys.back(), 1e-9) << "symmetric about the axis";
    }
    // The count of three stays on the span and is ignored while bundles are off.
    net.setDrawMultiPipe(0);
    net.segmentInfo(0)->setPipeCount(3);
    EXPECT_EQ(drawPlan().size(), 1u) << "bundles off: one line";
}

// Break bounds are parameters, so 0.2 to 0.3 leaves out x from 2 to 3. The third break, 19.9 to
// 19.99, lies wholly within the well's outline from 19.5 to 20.5, where no line is drawn anyway,
// so it adds no gap.
TEST_F(NetworkPlan, BreaksMakeGapsInsideAStretchOnly) {
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}, {30, 0}});
    net.addShaft(2, TqDbVertex::kShaft);
    ASSERT_EQ(net.addBreakOfNet(0.2, 0.3), 1);
    ASSERT_EQ(net.addBreakOfNet(0.6, 0.7), 1);
    ASSERT_EQ(net.addBreakOfNet(1.99, 1.999), 1);  // inside the well
    const std::vector<Prim> pieces = drawPlan();
    std::vector<double> xs;
    for (const Prim& p : pieces) {
        xs.push_back(p.points[0].x);
        xs.push_back(p.points[1].x);
    }
    // Start and end of five pieces in turn. 10 appears twice because the plain node there ends one
    // piece and starts the next without a gap.
    const std::vector<double> expected = {0, 2, 3, 6, 7, 10, 10, 19.5, 20.5, 30};
    ASSERT_EQ(xs.size(), expected.size());
    for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], expected[i], 1e-9) << i;
    EXPECT_EQ(net.numBreakOfNet(), 3) << "the unplaceable break stays stored";
}

// Bounds in the wrong order are not swapped: the line from 0 to 10 stays whole, and the drawing
// leaves the stored entry alone.
TEST_F(NetworkPlan, AReversedBreakMakesNoGapAndStaysStored) {
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    TqNtNetAccess::appendBreak(net, 0.7, 0.3);
    ASSERT_EQ(net.numBreakOfNet(), 1);
    const std::vector<Prim> pieces = drawPlan();
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].points[0], ZcGePoint3d(0, 0, 0));
    EXPECT_EQ(pieces[0].points[1], ZcGePoint3d(10, 0, 0));
    EXPECT_EQ(net.numBreakOfNet(), 1);
}

TEST_F(NetworkPlan, NamesReadOnScreenAndCutTheLine) {
    net.setTypeNet(L"К1");
    // Drawn from right to left on purpose: a text that simply followed the line would stand on its
    // head.
    nttest::buildNet(net, {{100, 0}, {0, 0}});
    ASSERT_EQ(net.addInscription(ZcGePoint3d(50, 0, 0)), 1);
    // The returned lines are not needed; the texts are taken from last.
    drawPlan();
    std::vector<Prim> texts;
    for (const Prim& p : last)
        if (p.kind == Prim::Kind::kText) texts.push_back(p);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, L"К1");
    EXPECT_NEAR((texts[0].direction - ZcGeVector3d::kXAxis).length(), 0.0, 1e-9)
        << "a line running left still reads left to right";
    EXPECT_EQ(lines(last).size(), 2u) << "a gap around the name";
}

// On screen a name on a line running up reads upwards. When plotting a layout turned by 90 degrees
// the same text would come out upside down, so it has to be turned round to point down.
TEST_F(NetworkPlan, NamesStayReadableOnARotatedPlot) {
    net.setTypeNet(L"В2");
    nttest::buildNet(net, {{0, 0}, {0, 100}});
    ASSERT_EQ(net.addInscription(ZcGePoint3d(0, 50, 0)), 1);
    ZcDbLayout* layout = nullptr;
    ASSERT_EQ(zcdbOpenObject(layout, zcdbLayoutManager()->findLayoutNamed(L"Layout1", db()),
                             ZcDb::kForWrite),
              Zcad::eOk);
    ASSERT_EQ(layout->setPlotRotation(ZcDbLayout::k90degrees), Zcad::eOk);
    // The layout is closed before the drawings below, so its new rotation is in place when they
    // run.
    layout->close();
    // Leaves model space, so that the paper layout with the rotation counts.
    ASSERT_EQ(db()->setTilemode(false), Zcad::eOk);
    // Both rows use the same network and layout; the plot flag alone turns the text round.
    const struct {
        bool plot;
        ZcGeVector3d direction;
    } rows[] = {{false, ZcGeVector3d::kYAxis}, {true, ZcGeVector3d(0, -1, 0)}};
    for (const auto& row : rows) {
        tqheadless::RecordingWorldDraw wd;
        wd.recordingContext().setPlotGeneration(row.plot);
        wd.recordingContext().setDatabase(db());
        ASSERT_TRUE(net.draw2d(&wd));
        const std::vector<Prim> texts = wd.ofKind(Prim::Kind::kText);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NEAR((texts[0].direction - row.direction).length(), 0.0, 1e-9) << row.plot;
    }
}

// The two lines of the bundle remain while dragging but lose their width. Snaps become invalid
// with the first dragged drawing, stay so through the second and are valid again after an ordinary
// one.
TEST_F(NetworkPlan, DraggingDrawsThinLinesAndStopsTheSnaps) {
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    net.setDrawMultiPipe(1);
    net.segmentInfo(0)->setPipeCount(2);
    const std::vector<Prim> dragged = drawPlan(true);
    ASSERT_EQ(dragged.size(), 2u);
    for (const Prim& p : dragged) EXPECT_EQ(p.plineWidth, 0.0);
    EXPECT_FALSE(net.isSnapsValid());
    drawPlan(true);
    EXPECT_FALSE(net.isSnapsValid()) << "still dragging";
    const std::vector<Prim> still = drawPlan(false);
    EXPECT_TRUE(net.isSnapsValid());
    for (const Prim& p : still) EXPECT_EQ(p.plineWidth, 0.5);
}

TEST_F(NetworkPlan, ExplodingGivesThePlanAndTheModelIsThePolyline) {
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 5}});
    net.addShaft(1, TqDbVertex::kShaft);
    // With this tilt worldDraw would choose 3D, so the polylines below show that explode gives the
    // plan whatever the view.
    ZcGeMatrix3d tilted;
    tilted.setToRotation(0.4, ZcGeVector3d::kYAxis);
    ASSERT_EQ(zcedSetCurrentUCS(tilted), Zcad::eOk);
    ZcDbVoidPtrArray parts;
    ASSERT_EQ(net.explode(parts), Zcad::eOk);
    int polylines = 0;
    // The exploded entities belong to the caller and are in no drawing, so each is deleted once it
    // has been counted.
    for (void* p : parts) {
        if (ZcDbPolyline::cast(static_cast<ZcDbEntity*>(p))) ++polylines;
        delete static_cast<ZcDbEntity*>(p);
    }
    EXPECT_EQ(polylines, 3) << "two pieces of pipe and the well's circle";
    // Unlike the drawing, the 2D model is not cut at the well: it is a single polyline through all
    // three vertices.
    ZcDbVoidPtrArray model;
    ASSERT_TRUE(net.model2d(model));
    ASSERT_EQ(model.length(), 1);
    auto* plan = ZcDbPolyline::cast(static_cast<ZcDbEntity*>(model[0]));
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->numVerts(), 3u);
    delete plan;
}

TEST_F(NetworkPlan, APartForDrawingKeepsTheVerticesBetweenItsBounds) {
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}});
    net.setUniqueName(L"Сеть");
    struct Case {
        int a, b, first, last;
    };
    // The bounds may come in either order and beyond the ends: 4 and 2 give vertices 2 to 4, 9 is
    // held at the last vertex 5, and -3 at 0.
    for (const Case& c : {Case{4, 2, 2, 4}, Case{2, 9, 2, 5}, Case{-3, 1, 0, 1}}) {
        // The part is a new network that the caller has to free.
        std::unique_ptr<TqDbNet> part(net.getPartOfNetDrawing(c.a, c.b));
        ASSERT_NE(part, nullptr);
        ASSERT_EQ(part->numVerts(), c.last - c.first + 1) << c.a << "," << c.b;
        EXPECT_EQ(part->numSegments(), c.last - c.first);
        for (int i = 0; i < part->numVerts(); ++i) {
            ZcGePoint2d p;
            part->getPointAt(i, p);
            EXPECT_EQ(p.x, 10.0 * (c.first + i));
            // The vertices keep their ids although their indices start again from 0, so a node of
            // the part can be matched with its source.
            EXPECT_EQ(part->vertex(i)->id(), net.vertex(c.first + i)->id());
        }
        EXPECT_EQ(part->uniqueName(), CString(L"Сеть"));
        EXPECT_TRUE(part->objectId().isNull()) << "in no drawing";
    }
    EXPECT_EQ(net.numVerts(), 6) << "the source stays";
}

TEST_F(NetworkPlan, WhileAGripDragsOnlyTheTouchedRangesDraw) {
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}});
    // The bounds start the wrong way round, so the first point replaces both, and every call
    // begins afresh.
    auto extent = [](const std::vector<Prim>& drawn, double& lo, double& hi) {
        lo = 1e9;
        hi = -1e9;
        for (const Prim& p : drawn)
            for (const ZcGePoint3d& q : p.points) {
                lo = std::min(lo, q.x);
                hi = std::max(hi, q.x);
            }
    };
    // The numbers are pairs of first and last vertex: 1 to 2 and 4 to 5, which is x from 10 to 20
    // and from 40 to 50. The stretches between must not be drawn.
    TqNtNetAccess::setTouchedRanges(net, {1, 2, 4, 5});
    tqheadless::RecordingWorldDraw dragged;
    dragged.setDragging(true);
    ASSERT_TRUE(net.worldDraw(&dragged));
    const std::vector<Prim> pieces = lines(dragged.primitives());
    ASSERT_EQ(pieces.size(), 2u);
    double lo = 0, hi = 0;
    extent({pieces[0]}, lo, hi);
    EXPECT_EQ(lo, 10.0);
    EXPECT_EQ(hi, 20.0);
    extent({pieces[1]}, lo, hi);
    EXPECT_EQ(lo, 40.0);
    EXPECT_EQ(hi, 50.0);
    // The drawing itself clears the flag, so the ranges have to be set again before the next
    // partial drawing.
    EXPECT_FALSE(TqNtNetAccess::isPartialRedraw(net)) << "a drawing ends the partial redraw";

    // Outside a drag the whole network draws, touched ranges or not.
    TqNtNetAccess::setTouchedRanges(net, {1, 2});
    tqheadless::RecordingWorldDraw still;
    ASSERT_TRUE(net.worldDraw(&still));
    extent(lines(still.primitives()), lo, hi);
    EXPECT_EQ(lo, 0.0);
    EXPECT_EQ(hi, 50.0);
}

}  // namespace
