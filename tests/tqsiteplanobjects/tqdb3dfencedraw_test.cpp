// How the fence draws, recorded: in plan the line with openings, ticks,
// posts and bars; out of plan the panels with their gaps; the view stored at
// a tile-mode switch; no width while dragging; explosion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "fencetesting.h"
#include "support/drawingtesting.h"
#include "zrx/db/zdbpolyfacemesh.h"
#include "headless/recordingworlddraw.h"
#include "tqsiteplanobjects/tqcvdocdata.h"
#include "tqsiteplanobjects/tqcvobeditorreactor.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/ed/zedsysvars.h"

namespace {

using cvtest::P3;
using Prim = tqheadless::RecordedPrimitive;

// Common ground for the tests: a fence is drawn into a recorder and the recorded primitives are
// then told apart by kind, point count, length and position, since nothing in them says whether a
// line is a tick, a bar, a post or the fence itself. The view is session state rather than an
// argument of the draw, so a test that changes it also changes each draw that follows.
struct FenceDrawing : cvtest::FenceTest {
    void SetUp() override {
        cvtest::FenceTest::SetUp();
        // Each test starts in plan, whatever view the test before it left behind.
        setViewDir(0, 0, 1);
    }
    // Writes the direction from target to viewer into VIEWDIR; (0, 0, 1) is plan and a tilted
    // vector brings out the panels. The ASSERT only leaves this helper, so a failed set marks the
    // test as failed but does not stop it.
    void setViewDir(double x, double y, double z) const {
        resbuf value{};
        value.restype = RT3DPOINT;
        value.resval.rpoint[0] = x;
        value.resval.rpoint[1] = y;
        value.resval.rpoint[2] = z;
        ASSERT_EQ(zcedSetVar(L"VIEWDIR", &value), RTNORM);
    }
    static std::vector<Prim> draw(TqDb3dFence& fence, bool dragging = false,
                                  ZcGiRegenType regen = kZcGiStandardDisplay) {
        // A fresh recorder for each call, so the result holds one draw alone and can be counted.
        // Dragging and the regeneration type come in as arguments; the view does not.
        tqheadless::RecordingWorldDraw recorder;
        recorder.setDragging(dragging);
        recorder.setRegenType(regen);
        fence.worldDraw(&recorder);
        return recorder.primitives();
    }
    static std::vector<Prim> ofKind(const std::vector<Prim>& all, Prim::Kind kind) {
        std::vector<Prim> out;
        for (const Prim& p : all)
            if (p.kind == kind) out.push_back(p);
        return out;
    }
    // The lines drawn along the x axis (y = 0 at both ends), sorted by their
    // start: the pieces of a straight fence on the x axis.
    static std::vector<std::pair<double, double>> piecesOnXAxis(const std::vector<Prim>& all) {
        std::vector<std::pair<double, double>> out;
        for (const Prim& p : ofKind(all, Prim::Kind::kPline)) {
            const ZcGePoint3d& a = p.points.front();
            const ZcGePoint3d& b = p.points.back();
            // Ticks leave the axis at their far end, bars have both ends off it and posts have
            // four points, so only pieces of the fence line pass.
            if (std::fabs(a.y) > 1e-9 || std::fabs(b.y) > 1e-9 || p.points.size() != 2) continue;
            // Ordering the two ends makes the result independent of the direction a piece is drawn
            // in. Sorted afterwards, the distance from one piece's second to the next one's first
            // is the opening between them.
            out.emplace_back(std::min(a.x, b.x), std::max(a.x, b.x));
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // Two-point lines of the tick length across a fence on the x axis.
    static std::vector<ZcGePoint3d> ticksOnXAxis(const std::vector<Prim>& all, double length) {
        std::vector<ZcGePoint3d> out;
        for (const Prim& p : ofKind(all, Prim::Kind::kPline)) {
            if (p.points.size() != 2) continue;
            const ZcGeVector3d v = p.points[1] - p.points[0];
            // The start must lie on the axis, which rules out the bars: they are centred on the
            // line and start off it. The points come back in the order drawn, unsorted, and
            // callers that index them rely on that order. The length has to be given because it
            // grows with the linetype scale: 0.5 at 1, 1.0 at 2.
            if (std::fabs(v.length() - length) < 1e-9 && std::fabs(v.x) < 1e-9 &&
                std::fabs(p.points[0].y) < 1e-9)
                out.push_back(p.points[0]);
        }
        return out;
    }
    // The x ranges the panels cover, merged.
    static std::vector<std::pair<double, double>> panelRuns(const std::vector<Prim>& all) {
        std::vector<std::pair<double, double>> spans;
        // Corners 0 and 3 are the feet of a panel, 1 and 2 stand above them, so the x range of the
        // feet is the stretch the panel covers.
        for (const Prim& p : ofKind(all, Prim::Kind::kShell))
            spans.emplace_back(std::min(p.points[0].x, p.points[3].x),
                               std::max(p.points[0].x, p.points[3].x));
        // With the spans sorted by start, each needs comparing with the last run only.
        std::sort(spans.begin(), spans.end());
        std::vector<std::pair<double, double>> runs;
        for (const auto& s : spans) {
            // The tolerance joins panels that share an edge up to rounding. A real opening is far
            // wider: a gate of width 1 at 10 on a fence from 0 to 20 leaves the runs 0 to 9 and 11
            // to 20.
            if (!runs.empty() && s.first <= runs.back().second + 1e-9)
                runs.back().second = std::max(runs.back().second, s.second);
            else
                runs.push_back(s);
        }
        return runs;
    }
};

TEST_F(FenceDrawing, ANewFenceDrawsItsLineAndTicksAndOneVertexNothing) {
    auto fence = make({P3(0, 0, 0), P3(10, 0, 0)});
    const std::vector<Prim> all = draw(*fence);
    EXPECT_TRUE(ofKind(all, Prim::Kind::kShell).empty());
    // trunc(10 / 3) = 3 samples at 0, 5 and 10: ticks at the first two,
    // to the left of the line.
    const std::vector<ZcGePoint3d> ticks = ticksOnXAxis(all, 0.5);
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_TRUE(ticks[0].isEqualTo(P3(0, 0, 0)));
    EXPECT_TRUE(ticks[1].isEqualTo(P3(5, 0, 0)));
    const auto pieces = piecesOnXAxis(all);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0], std::make_pair(0.0, 10.0));
    // Two ticks and one line, and nothing else: without gates there are no bars or posts.
    EXPECT_EQ(all.size(), 3u);
    for (const Prim& p : all) {
        EXPECT_DOUBLE_EQ(p.plineWidth, 0.1);
        // The fence line itself has a y difference of 0, hence the bound just below zero instead
        // of a strict one.
        EXPECT_GT(p.points[1].y - p.points[0].y, -1e-9) << "ticks stand to the left";
    }

    auto single = make({P3(3, 3, 0)});
    EXPECT_TRUE(draw(*single).empty());
}

TEST_F(FenceDrawing, ASpacingThatIsNoDistanceDrawsNoTicksButTheLine) {
    // Dividing the length 10 by these gives no usable sample count: infinity, a negative number,
    // NaN, 0 and, for 1e-9, ten thousand million samples. So a positive and finite spacing can
    // still be too small to count as a distance.
    for (double spacing : {0.0, -3.0, std::nan(""), HUGE_VAL, 1e-9}) {
        auto fence = make({P3(0, 0, 0), P3(10, 0, 0)});
        fence->setDistBetWeenLines(spacing);
        const std::vector<Prim> all = draw(*fence);
        EXPECT_TRUE(ticksOnXAxis(all, 0.5).empty()) << spacing;
        EXPECT_EQ(piecesOnXAxis(all).size(), 1u) << spacing;
    }
}

TEST_F(FenceDrawing, AStraightOfOneAndAHalfStepsHasNoTickAndAnArcOneAtItsStart) {
    for (double s : {1.0, 2.0}) {
        // The default spacing of 3 is scaled too, so the length is 4.5 at scale 1 and 9 at scale
        // 2. Both are 1.5 steps, which truncates to one sample. The last sample of a straight gets
        // no tick, and here the first is the last.
        const double length = 1.5 * s * 3.0;
        auto straight = make({P3(0, 0, 0), P3(length, 0, 0)});
        straight->setLinetypeScale(s);
        EXPECT_TRUE(ticksOnXAxis(draw(*straight), s * 0.5).empty()) << s;

        // A half circle of that length from (0,0) to (2r,0).
        const double r = length / M_PI;
        // Bulge 1 is a half circle whose chord is the diameter, so its arc length is pi * r, the
        // same as the straight's. At scale 1, r is about 1.43.
        auto arc = make({P3(0, 0, 0), P3(2 * r, 0, 0)}, {1.0});
        arc->setLinetypeScale(s);
        const std::vector<Prim> all = draw(*arc);
        std::vector<ZcGePoint3d> ticks;
        // Picked by length alone: the half circle leaves its start at right angles to the x axis,
        // so the tick there runs along x and ticksOnXAxis would pass over it.
        for (const Prim& p : ofKind(all, Prim::Kind::kPline))
            if (p.points.size() == 2 &&
                std::fabs((p.points[1] - p.points[0]).length() - s * 0.5) < 1e-9)
                ticks.push_back(p.points[0]);
        ASSERT_EQ(ticks.size(), 1u) << s;
        EXPECT_TRUE(ticks[0].isEqualTo(P3(0, 0, 0))) << s;
    }
}

TEST_F(FenceDrawing, AGateOpensTheLineByItsWidthAndTheScaledPostsButThePanelsByTheirOwn) {
    struct Case {
        double s, planGap;
    } cases[] = {{1.0, 2.0}, {2.0, 3.0}};
    // In plan the opening is the width plus two posts of side 0.5 * s: 1 + 2 * 0.5 = 2 at scale 1
    // and 1 + 2 * 1 = 3 at scale 2. The panels leave 2 at both scales.
    for (const Case& c : cases) {
        auto fence = make({P3(0, 0, 0), P3(20, 0, 0)});
        fence->setLinetypeScale(c.s);
        ASSERT_EQ(add(*fence, P3(10, 0, 0), 1.0), 1);
        // Needed on each pass, as the one before ended in the tilted view.
        setViewDir(0, 0, 1);
        const std::vector<Prim> plan = draw(*fence);
        const auto pieces = piecesOnXAxis(plan);
        ASSERT_EQ(pieces.size(), 2u) << c.s;
        // The cuts fall at 9 and 11 for scale 1 and at 8.5 and 11.5 for scale 2, both centred on
        // 10.
        EXPECT_NEAR(pieces[0].first, 0.0, 1e-9);
        EXPECT_NEAR(pieces[1].first - pieces[0].second, c.planGap, 1e-9) << c.s;
        EXPECT_NEAR((pieces[0].second + pieces[1].first) / 2.0, 10.0, 1e-9);
        EXPECT_NEAR(pieces[1].second, 20.0, 1e-9);
        // At each end of the gate (9.5 and 10.5) a bar across the line and a
        // post outside the gate reaching the cut.
        const double q = c.s * 0.5;
        int bars = 0, posts = 0;
        for (const Prim& p : ofKind(plan, Prim::Kind::kPline)) {
            // A bar stands exactly at a gate end, 0.5 from the centre at 10, since the bars mark
            // the unscaled width while only their length follows the scale.
            if (p.points.size() == 2 && std::fabs(p.points[0].x - p.points[1].x) < 1e-9 &&
                std::fabs(std::fabs(p.points[0].x - 10.0) - 0.5) < 1e-9) {
                EXPECT_NEAR(std::fabs(p.points[1].y - p.points[0].y), c.s * 1.0, 1e-9);
                EXPECT_NEAR(p.points[0].y + p.points[1].y, 0.0, 1e-9) << "centred on the line";
                ++bars;
            }
            // The four-point polylines are the posts. Their x extent is measured over all points,
            // so the order of the corners does not matter.
            if (p.points.size() == 4) {
                double lo = 1e9, hi = -1e9;
                for (const ZcGePoint3d& v : p.points) {
                    lo = std::min(lo, v.x);
                    hi = std::max(hi, v.x);
                }
                EXPECT_NEAR(hi - lo, q, 1e-9);
                // The post fills the stretch between gate end and cut: 9 to 9.5 at scale 1, 8.5 to
                // 9.5 at scale 2. A post on the wrong side of the gate end, or one short of the
                // cut, matches neither test.
                const bool left =
                    std::fabs(hi - 9.5) < 1e-9 && std::fabs(lo - pieces[0].second) < 1e-9;
                const bool right =
                    std::fabs(lo - 10.5) < 1e-9 && std::fabs(hi - pieces[1].first) < 1e-9;
                EXPECT_TRUE(left || right) << lo << " " << hi;
                EXPECT_NEAR(std::fabs(p.points[0].y), q / 2.0, 1e-9);
                ++posts;
            }
        }
        EXPECT_EQ(bars, 2);
        EXPECT_EQ(posts, 2);

        setViewDir(1, -1, 1);
        const std::vector<Prim> solid = draw(*fence);
        // The tilted view replaces the plan form altogether; no line is drawn beside the panels.
        EXPECT_TRUE(ofKind(solid, Prim::Kind::kPline).empty());
        const auto runs = panelRuns(solid);
        ASSERT_EQ(runs.size(), 2u) << c.s;
        EXPECT_NEAR(runs[1].first - runs[0].second, 2.0, 1e-9) << "the 3D gap is not scaled";
        EXPECT_NEAR(runs[0].first, 0.0, 1e-9);
        EXPECT_NEAR(runs[1].second, 20.0, 1e-9);
        for (const Prim& p : ofKind(solid, Prim::Kind::kShell)) {
            ASSERT_EQ(p.points.size(), 4u);
            // One face as a count followed by its vertex indices: foot, top, top, foot. The other
            // tests rely on this corner order when they read points 0 and 3 as the feet.
            EXPECT_EQ(p.faces, (std::vector<std::int32_t>{4, 0, 1, 2, 3}));
            // The height does follow the scale, 2 at scale 1 and 4 at scale 2, unlike the gap.
            EXPECT_TRUE(p.points[1].isEqualTo(p.points[0] + ZcGeVector3d(0, 0, c.s * 2.0)));
            EXPECT_TRUE(p.points[2].isEqualTo(p.points[3] + ZcGeVector3d(0, 0, c.s * 2.0)));
        }
    }
}

TEST_F(FenceDrawing, GatesAddedBackwardsOpenCentredAndEndSortedByParameter) {
    auto fence = make({P3(0, 0, 0), P3(30, 0, 0)});
    // Added from the far end back, so the order of adding is the reverse of the order by parameter
    // that is expected below.
    ASSERT_EQ(add(*fence, P3(25, 0, 0), 1.0), 1);
    ASSERT_EQ(add(*fence, P3(15, 0, 0), 1.5), 1);
    ASSERT_EQ(add(*fence, P3(5, 0, 0), 2.0), 1);
    const auto pieces = piecesOnXAxis(draw(*fence));
    ASSERT_EQ(pieces.size(), 4u);
    const double centres[] = {5, 15, 25}, widths[] = {2.0, 1.5, 1.0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR((pieces[i].second + pieces[i + 1].first) / 2.0, centres[i], 1e-9) << i;
        // The extra 1.0 is two posts of 0.5 at scale 1. The cuts are 3.5 to 6.5, 13.75 to 16.25
        // and 24 to 26.
        EXPECT_NEAR(pieces[i + 1].first - pieces[i].second, widths[i] + 1.0, 1e-9) << i;
    }
    ASSERT_EQ(fence->countGates(), 3);
    for (int i = 0; i < 3; ++i) {
        // Width and position are read by the same index, so sorting must move them together; a
        // width left in its old slot would show as 1.0 at the gate at 5.
        EXPECT_EQ(fence->gateWidthByIndex(i), widths[i]) << i;
        EXPECT_TRUE(fence->coordinate(i).isEqualTo(P3(centres[i], 0, 0))) << i;
    }
    // No tick inside a gate's zone.
    for (const ZcGePoint3d& t : ticksOnXAxis(draw(*fence), 0.5))
        for (int i = 0; i < 3; ++i)
            EXPECT_GT(std::fabs(t.x - centres[i]), widths[i] / 2.0 + 0.5) << t.x;
}

TEST_F(FenceDrawing, AnArcGateIsCentredWhicheverWayTheArcTurns) {
    for (double bulge : {1.0, -1.0}) {
        // A half circle of radius 10 about (10,0); the gate at its middle.
        auto fence = make({P3(0, 0, 0), P3(20, 0, 0)}, {bulge});
        ZcGePoint3d middle;
        // Parameter 0.5 is halfway along the first segment, here the top or the bottom of the
        // circle depending on the sign of the bulge.
        fence->getPointAtParam(0.5, middle);
        ASSERT_EQ(add(*fence, middle, 2.0), 1);
        const std::vector<Prim> all = draw(*fence);
        // The fence pieces: the arcs that start or end at the fence's ends.
        std::vector<Prim> pieces;
        // The bulge test keeps out the tick that also starts at the first vertex, as ticks are
        // straight. What is left is expected in drawing order: the piece from the start first, the
        // piece to the end second.
        for (const Prim& p : ofKind(all, Prim::Kind::kPline))
            if (p.points.size() >= 2 && p.bulges.front() != 0.0 &&
                (p.points.front().isEqualTo(P3(0, 0, 0)) ||
                 p.points.back().isEqualTo(P3(20, 0, 0))))
                pieces.push_back(p);
        ASSERT_EQ(pieces.size(), 2u) << bulge;
        const ZcGePoint3d a = pieces[0].points.back(), b = pieces[1].points.front();
        const ZcGePoint3d centre(10, 0, 0);
        EXPECT_NEAR(a.distanceTo(centre), 10.0, 1e-6) << "cuts lie on the arc";
        EXPECT_NEAR(b.distanceTo(centre), 10.0, 1e-6);
        EXPECT_NEAR(a.x + b.x, 20.0, 1e-6) << "the opening is centred on the gate, " << bulge;
        EXPECT_NEAR(a.y, b.y, 1e-6);
        // The opening is 2 + 2 * 0.5 = 3, but this measures straight across the curve. An arc of
        // length 3 at radius 10 has a chord of about 2.989, hence the wide tolerance.
        EXPECT_NEAR(a.distanceTo(b), 3.0, 0.05) << "about the width and two post sides";
        // The bars stand at the ends of the gate's chord, on the arc.
        int onArc = 0;
        // Bars are the straight lines of length 1.0. Their midpoints must lie on the circle at x =
        // 9 and x = 11, half the gate's width of 2 to either side.
        for (const Prim& p : ofKind(all, Prim::Kind::kPline)) {
            if (p.points.size() != 2 ||
                std::fabs((p.points[1] - p.points[0]).length() - 1.0) > 1e-9)
                continue;
            const ZcGePoint3d mid = p.points[0] + (p.points[1] - p.points[0]) / 2.0;
            if (std::fabs(mid.distanceTo(centre) - 10.0) < 1e-9 &&
                std::fabs(std::fabs(mid.x - 10.0) - 1.0) < 1e-9)
                ++onArc;
        }
        EXPECT_EQ(onArc, 2) << bulge;
    }
}

TEST_F(FenceDrawing, TheViewStoredAtATileModeSwitchDecidesUntilTheCommandEnds) {
    auto fence = make({P3(0, 0, 0), P3(10, 0, 0)});
    TqCvDocData* data = tqcvCurrentDocData();
    ASSERT_NE(data, nullptr);
    setViewDir(1, 1, 1);
    EXPECT_FALSE(ofKind(draw(*fence), Prim::Kind::kShell).empty());

    // VIEWDIR still says tilted while the stored direction says plan, so the result shows which of
    // the two the draw obeys. The flag has to be set as well for the stored one to count.
    data->viewDirection = ZcGeVector3d::kZAxis;
    data->tileModeChanged = 1;
    std::vector<Prim> during = draw(*fence);
    EXPECT_TRUE(ofKind(during, Prim::Kind::kShell).empty());
    EXPECT_EQ(ticksOnXAxis(during, 0.5).size(), 2u) << "ticks take the stored view too";

    // The end of the command clears the flag, and the next draw follows VIEWDIR again and returns
    // to panels.
    app()->editorReactor()->commandEnded(L"MODEL");
    EXPECT_EQ(data->tileModeChanged, 0);
    EXPECT_FALSE(ofKind(draw(*fence), Prim::Kind::kShell).empty());

    // A stored direction that is not straight down draws panels in plan.
    setViewDir(0, 0, 1);
    // The opposite disagreement: VIEWDIR is plan and the stored direction is tilted.
    data->viewDirection = ZcGeVector3d(0, 0.6, 0.8);
    data->tileModeChanged = 1;
    EXPECT_FALSE(ofKind(draw(*fence), Prim::Kind::kShell).empty());
    // No command end follows here to clear the flag, and while it is set the stored direction
    // would go on deciding.
    data->tileModeChanged = 0;
}

TEST_F(FenceDrawing, TheRefreshAfterATileModeSwitchFindsRealFences) {
    // Released because the database owns the fence once it is in model space; a smart pointer
    // still holding it would delete it a second time.
    auto* fence = make({P3(0, 0, 0), P3(10, 0, 0)}).release();
    ASSERT_FALSE(tqtest::addToModelSpace(db(), fence).isNull());
    EXPECT_EQ(tqcvRefreshFences(), 1);
}

TEST_F(FenceDrawing, PlanLinesHaveNoWidthWhileDraggingAndRegenerationsChooseTheForm) {
    auto fence = make({P3(0, 0, 0), P3(20, 0, 0)});
    fence->setLinetypeScale(2.0);
    ASSERT_EQ(add(*fence, P3(10, 0, 0), 1.0), 1);
    // The width is 0.1 times the linetype scale, for ticks, bars and posts as well as for the
    // line.
    for (const Prim& p : draw(*fence)) EXPECT_DOUBLE_EQ(p.plineWidth, 0.2);
    const std::vector<Prim> dragged = draw(*fence, true);
    // Without this an empty drawing would pass the loop below unchecked.
    ASSERT_FALSE(dragged.empty());
    for (const Prim& p : dragged) EXPECT_EQ(p.plineWidth, 0.0);

    // The view is plan for all of these, so the hide and render rows show that the regeneration
    // type can call for panels against the view. The two cast values stand for types that draw
    // neither form.
    struct Case {
        ZcGiRegenType regen;
        bool plan, panels;
    } cases[] = {
        {kZcGiStandardDisplay, true, false},
        {kZcGiForExplode, true, false},
        {kZcGiSaveWorldDrawForProxy, true, false},
        {kZcGiHideOrShadeCommand, false, true},
        {kZcGiRenderCommand, false, true},
        {static_cast<ZcGiRegenType>(1), false, false},
        {static_cast<ZcGiRegenType>(7), false, false},
    };
    for (const Case& c : cases) {
        const std::vector<Prim> all = draw(*fence, false, c.regen);
        EXPECT_EQ(!ofKind(all, Prim::Kind::kPline).empty(), c.plan) << c.regen;
        EXPECT_EQ(!ofKind(all, Prim::Kind::kShell).empty(), c.panels) << c.regen;
    }
}

TEST_F(FenceDrawing, AClosedFenceOpensAtAGateOnItsClosingSegment) {
    auto fence = make({P3(0, 0, 0), P3(10, 0, 0), P3(10, 10, 0), P3(0, 10, 0)}, {}, true);
    ASSERT_EQ(add(*fence, P3(0, 5, 0), 1.0), 1);
    // The closing segment runs from the fourth vertex back to the first and has index 3; (0, 5) is
    // its middle, hence 3.5.
    EXPECT_NEAR(fence->gateParams()[0], 3.5, 1e-9);
    const std::vector<Prim> all = draw(*fence);
    double drawn = 0.0;
    for (const Prim& p : ofKind(all, Prim::Kind::kPline)) {
        // Lengths are summed over the pieces, so it does not matter how the line is split or
        // whether a piece runs round a corner.
        double length = 0.0;
        for (std::size_t i = 0; i + 1 < p.points.size(); ++i)
            length += p.points[i].distanceTo(p.points[i + 1]);
        // Ticks (0.5), bars (1.0) and posts (three sides of 0.5) aside.
        const bool tick = p.points.size() == 2 &&
                          (std::fabs(length - 0.5) < 1e-9 || std::fabs(length - 1.0) < 1e-9);
        const bool post = p.points.size() == 4 && std::fabs(length - 1.5) < 1e-9;
        if (!tick && !post) drawn += length;
    }
    // The perimeter of 40 less the opening of 1 + 2 * 0.5.
    EXPECT_NEAR(drawn, 40.0 - 2.0, 1e-9) << "all round but the opening";
    setViewDir(1, 1, 1);
    double panels = 0.0;
    for (const Prim& p : ofKind(draw(*fence), Prim::Kind::kShell))
        panels += p.points[0].distanceTo(p.points[3]);
    EXPECT_NEAR(panels, 38.0, 1e-9);
}

TEST_F(FenceDrawing, PanelsStandOnTheFenceAtItsElevation) {
    // Rising from 100 to 104 with an arc between; gates on both segments.
    auto fence = make({P3(0, 0, 100), P3(20, 0, 102), P3(30, 10, 104)}, {0.0, 0.3});
    // The point is given at z 0 while the vertices lie at 100 and 102; the gate is still accepted.
    ASSERT_EQ(add(*fence, P3(10, 0, 0), 2.0), 1);
    ZcGePoint3d onArc;
    fence->getPointAtParam(1.5, onArc);
    ASSERT_EQ(add(*fence, onArc, 1.0), 1);
    setViewDir(1, -1, 1);
    const std::vector<Prim> shells = ofKind(draw(*fence), Prim::Kind::kShell);
    ASSERT_FALSE(shells.empty());
    for (const Prim& p : shells) {
        // Both feet must lie on the curve itself, on the arc as well as on the straight and beside
        // the gates. The height is measured in z from each foot, corner 1 above 0 and corner 2
        // above 3.
        for (int corner : {0, 3}) {
            const ZcGePoint3d& foot = p.points[corner];
            ZcGePoint3d closest;
            ASSERT_EQ(fence->getClosestPointTo(foot, closest), Zcad::eOk);
            EXPECT_NEAR(foot.distanceTo(closest), 0.0, 1e-6) << "on the fence";
            EXPECT_NEAR(p.points[corner == 0 ? 1 : 2].z - foot.z, 2.0, 1e-9);
        }
    }
}

TEST_F(FenceDrawing, ExplodingRecordsWhatTheFenceDrawsInTheCurrentView) {
    auto fence = make({P3(0, 0, 0), P3(20, 0, 0)});
    ASSERT_EQ(add(*fence, P3(10, 0, 0), 1.0), 1);
    const std::size_t drawn = draw(*fence).size();
    ZcDbVoidPtrArray entities;
    ASSERT_EQ(fence->explode(entities), Zcad::eOk);
    // One entity comes out for each primitive drawn, so the count of an ordinary draw in the same
    // view is the measure.
    EXPECT_EQ(static_cast<std::size_t>(entities.length()), drawn);
    for (void* e : entities) {
        auto* entity = static_cast<ZcDbEntity*>(e);
        EXPECT_NE(ZcDbPolyline::cast(entity), nullptr);
        // The exploded entities belong to the caller and are in no database, so they are deleted
        // here.
        delete entity;
    }
    EXPECT_EQ(fence->countGates(), 1) << "the fence itself is left as it was";

    // Out of plan the panels: one face mesh each.
    setViewDir(1, -1, 1);
    const std::size_t panels = ofKind(draw(*fence), Prim::Kind::kShell).size();
    ASSERT_GT(panels, 0u);
    ZcDbVoidPtrArray meshes;
    ASSERT_EQ(fence->explode(meshes), Zcad::eOk);
    EXPECT_EQ(static_cast<std::size_t>(meshes.length()), panels);
    for (void* e : meshes) {
        auto* entity = static_cast<ZcDbEntity*>(e);
        EXPECT_NE(ZcDbPolyFaceMesh::cast(entity), nullptr);
        delete entity;
    }
}

}  // namespace

namespace {

// Random gates, overlapping or not, on the legs of a fence.
std::vector<double> randomParams(std::mt19937& random, int count,
                                 std::initializer_list<int> segments) {
    // A parameter is a segment index plus a fraction: on the legs 0 and 2 of the folded fence
    // below, 0.25 is x = 75 going out and 2.25 is x = 225 coming back. At least one segment must
    // be given, as size() - 1 wraps round on an empty list.
    std::vector<int> on(segments);
    std::uniform_int_distribution<std::size_t> pick(0, on.size() - 1);
    std::uniform_real_distribution<double> along(0.0, 1.0);
    std::vector<double> params;
    for (int i = 0; i < count; ++i) params.push_back(on[pick(random)] + along(random));
    return params;
}

std::vector<double> randomWidths(std::mt19937& random, int count) {
    // With posts of 0.5 these widths give openings from 1.1 to 5 long, so many gates on one leg
    // are bound to overlap.
    std::uniform_real_distribution<double> width(0.1, 4.0);
    std::vector<double> widths;
    for (int i = 0; i < count; ++i) widths.push_back(width(random));
    return widths;
}

}  // namespace

// A fence of many gates draws a tick at a sample exactly where no gate's
// zone holds it, asked of every gate (IsDrawLittle) — also where the fence
// folds back so that one leg's gates reach the other leg's ticks.
TEST_F(FenceDrawing, ManyGatesLeaveOutTheTicksInTheirZonesAsEachGateAskedAloneDoes) {
    // A fixed seed, so that a failing round can be run again with the same gates.
    std::mt19937 random(34109);
    for (int round = 0; round < 20; ++round) {
        // The legs lie 0.6 apart. The short one between them is 0.6 / 3 = 0.2 steps long, which
        // truncates to no samples, so only legs 0 and 2 are expected to carry ticks.
        auto fence = make({P3(0, 0, 0), P3(300, 0, 0), P3(300, 0.6, 0), P3(0, 0.6, 0)});
        const int gates = 20 + round * 10;
        TqDb3dFenceTestAccess::setGates(*fence, randomParams(random, gates, {0, 2}),
                                        randomWidths(random, gates));
        std::vector<ZcGePoint3d> expected;
        for (int k : {0, 2}) {
            // trunc(300 / 3) samples by the leg's parameter; a tick at each
            // but the last.
            const int n = 100;
            // The samples divide the leg into 99 steps of about 3.03, not 3; j stops at 98, which
            // leaves out the one at the leg's end.
            for (int j = 0; j + 1 < n; ++j) {
                ZcGePoint3d sample;
                ASSERT_EQ(fence->getPointAtParam(k + static_cast<double>(j) / (n - 1), sample),
                          Zcad::eOk);
                if (TqDb3dFenceTestAccess::isDrawLittle(*fence, sample)) expected.push_back(sample);
            }
        }
        std::vector<ZcGePoint3d> drawn;
        for (const Prim& p : ofKind(draw(*fence), Prim::Kind::kPline)) {
            if (p.points.size() != 2) continue;
            const ZcGeVector3d v = p.points[1] - p.points[0];
            // The bars run across the legs as well but are 1.0 long, so the length tells them from
            // the ticks.
            if (std::fabs(v.length() - 0.5) < 1e-9 && std::fabs(v.x) < 1e-9)
                drawn.push_back(p.points[0]);
        }
        // Rows first, then x along the row. The tolerance in y keeps rounding from splitting a
        // row, and sorting both lists this way makes the order of drawing irrelevant.
        auto byPlace = [](const ZcGePoint3d& a, const ZcGePoint3d& b) {
            return a.y < b.y - 1e-9 || (a.y < b.y + 1e-9 && a.x < b.x);
        };
        std::sort(expected.begin(), expected.end(), byPlace);
        std::sort(drawn.begin(), drawn.end(), byPlace);
        ASSERT_EQ(drawn.size(), expected.size()) << "round " << round;
        for (std::size_t i = 0; i < drawn.size(); ++i)
            EXPECT_TRUE(drawn[i].isEqualTo(expected[i])) << "round " << round << " tick " << i;
    }
}

// The line of a straight fence of many gates, overlapping or not, is drawn
// where no opening covers it: the complement of the openings' union.
TEST_F(FenceDrawing, ManyOverlappingGatesOpenTheLineByTheUnionOfTheirOpenings) {
    std::mt19937 random(34106);
    for (int round = 0; round < 20; ++round) {
        auto fence = make({P3(0, 0, 0), P3(300, 0, 0)});
        const int gates = 10 + round * 15;
        const std::vector<double> params = randomParams(random, gates, {0});
        const std::vector<double> widths = randomWidths(random, gates);
        TqDb3dFenceTestAccess::setGates(*fence, params, widths);
        std::vector<std::pair<double, double>> openings;
        for (int i = 0; i < gates; ++i) {
            // Half the width plus one post. A gate of width 3 at parameter 0.1 opens 28 to 32;
            // near the ends the opening is cut off at the fence's own ends.
            const double at = 300.0 * params[i], half = widths[i] / 2.0 + 0.5;
            openings.emplace_back(std::max(0.0, at - half), std::min(300.0, at + half));
        }
        std::sort(openings.begin(), openings.end());
        std::vector<std::pair<double, double>> open;
        // A sweep from left to right: from is the end of what the openings seen so far cover, and
        // a stretch is open only where the next opening starts beyond it.
        double from = 0.0;
        for (const auto& o : openings) {
            if (o.first > from + 1e-9) open.emplace_back(from, o.first);
            // An opening nested in a wider one ends earlier, and taking its end as it is would
            // move the sweep back and report covered line as open.
            from = std::max(from, o.second);
        }
        // The remainder after the last opening; there is none when an opening reaches 300.
        if (from < 300.0 - 1e-9) open.emplace_back(from, 300.0);
        const auto pieces = piecesOnXAxis(draw(*fence));
        ASSERT_EQ(pieces.size(), open.size()) << "round " << round;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_NEAR(pieces[i].first, open[i].first, 1e-6) << "round " << round;
            EXPECT_NEAR(pieces[i].second, open[i].second, 1e-6) << "round " << round;
        }
    }
}
