// A casing on its span: the band's corners and their half-width terms, the
// four plan drawings (written as a picture), the 3D cylinder, the three
// grips and their moves, the inside test and closest point, the side
// chords and the tooltip.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <vector>

#include "headless/recordingworlddraw.h"
#include "headless/svg.h"
#include "tqnetworkobjects/tqdbcase.h"
#include "tqnetworkobjects/tqdbnetworklabel.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnttesting.h"
#include "tqobjects/tqobfunctions.h"

namespace {

using CasePrim = tqheadless::RecordedPrimitive;

// The protected geometry of a casing, reached for the tests.
struct OpenCase : TqDbCase {
    using TqDbCase::getCorners;
    using TqDbCase::getYByX;
};

// The casing is created with new and handed to its run by addCase; the tests keep the bare pointer
// to reach it and do not delete it.
struct CasingOnSpan : nttest::NetworkDrawing {
    TqDbNet net;
    OpenCase* casing = nullptr;
    // A network along +X (vertices every 10) with a casing from 2 to 5 on
    // the span given, drawn 0.5 each side.
    void make(int span = 0, int vertices = 2) {
        for (int i = 0; i < vertices; ++i)
            ASSERT_NE(net.addVertexAt(i, ZcGePoint2d(10.0 * i, 0), TqDbVertex::kVertex, i),
                      nullptr);
        net.setDrawCaseWidth(0.5);
        casing = new OpenCase();
        casing->setId(2);
        casing->setStartDist(2.0);
        casing->setEndDist(5.0);
        net.segmentInfo(span)->addCase(casing);
    }
    std::vector<CasePrim> drawPlan() {
        tqheadless::RecordingWorldDraw wd;
        // EXPECT rather than ASSERT, since gtest's fatal checks can only be used in functions that
        // return void.
        EXPECT_TRUE(casing->draw2d(&wd));
        return wd.primitives();
    }
};

void expectCasePoint(const ZcGePoint2d& got, double x, double y) {
    EXPECT_NEAR(got.x, x, 1e-9);
    EXPECT_NEAR(got.y, y, 1e-9);
}

// Works in plan and ignores z. The result lies between -180 and 180, so a direction down and to
// the left reads -135, not 225.
double caseAngleDegrees(const ZcGePoint3d& from, const ZcGePoint3d& to) {
    return std::atan2(to.y - from.y, to.x - from.x) * 180.0 / std::numbers::pi;
}

TEST_F(CasingOnSpan, TheBandsCornersLieHalfAWidthEachSide) {
    make();
    // The expected widths below hold at output scale 1 only, so that is checked before the corners
    // are.
    ASSERT_DOUBLE_EQ(tqobGetOutputScale(), 1.0);
    ZcGePoint2d c[4];
    casing->getCorners(c);
    // The corners go round the band: left start, left end, right end, right start. Left is the +Y
    // side for a run along +X.
    expectCasePoint(c[0], 2, 0.5);
    expectCasePoint(c[1], 5, 0.5);
    expectCasePoint(c[2], 5, -0.5);
    expectCasePoint(c[3], 2, -0.5);
    EXPECT_NEAR(casing->length2d(), 3.0, 1e-12);
}

TEST_F(CasingOnSpan, BundlesWidenOrNarrowTheBand) {
    make();
    net.setDrawMultiPipe(1);
    net.setPipeLineWidth(0.2);
    // Each row fits (pipes - 1) * 0.2 per side: three pipes add 0.4, one adds nothing and none
    // takes 0.2 away. The single cable in the first two rows does not change the result.
    struct Row {
        int pipes, cables;
        double change;
    } rows[] = {{3, 1, 0.4}, {2, 1, 0.2}, {0, 0, -0.2}, {1, 0, 0.0}};
    for (const Row& row : rows) {
        net.segmentInfo(0)->setPipeCount(row.pipes);
        net.segmentInfo(0)->setCableCount(row.cables);
        ZcGePoint2d c[4];
        casing->getCorners(c);
        EXPECT_NEAR(c[0].y, 0.5 + row.change, 1e-9) << row.pipes << "/" << row.cables;
        EXPECT_NEAR(c[3].y, -0.5 - row.change, 1e-9) << row.pipes << "/" << row.cables;
    }
    // The network's pipe width adds half the width more.
    net.setDrawMultiPipe(0);
    // With the bundle term switched off, the half-width is 0.5 + 0.2 / 2 = 0.6.
    net.setUseNetWidthInCase(1);
    ZcGePoint2d c[4];
    casing->getCorners(c);
    EXPECT_NEAR(c[0].y, 0.6, 1e-9);
}

TEST_F(CasingOnSpan, Type1TicksFlareOutwardAt45Degrees) {
    make();
    net.setTypeCase(1);
    const std::vector<CasePrim> drawn = drawPlan();
    ASSERT_EQ(drawn.size(), 2u);
    const CasePrim& left = drawn[0];
    const CasePrim& right = drawn[1];
    ASSERT_EQ(left.points.size(), 4u);
    ASSERT_EQ(right.points.size(), 4u);
    // Tick 1 leads into corner 1, tick 2 leaves corner 2; ticks 3 and 4 the
    // same on the right side.
    const struct {
        ZcGePoint3d corner, tick;
        double angle;
    } ticks[] = {{left.points[1], left.points[0], 135},
                 {left.points[2], left.points[3], 45},
                 {right.points[1], right.points[0], -45},
                 {right.points[2], right.points[3], -135}};
    // Angles are taken from the corner towards the tick's free end. The right side is drawn
    // backwards, from x = 5 to x = 2, so its first tick points forward and down at -45 and its
    // second back and down at -135.
    for (const auto& t : ticks) {
        EXPECT_NEAR(t.corner.distanceTo(t.tick), 0.5, 1e-9) << t.angle;
        EXPECT_NEAR(caseAngleDegrees(t.corner, t.tick), t.angle, 1e-9);
    }
    EXPECT_NEAR(left.points[1].x, 2.0, 1e-9);
    EXPECT_NEAR(right.points[1].x, 5.0, 1e-9);
}

TEST_F(CasingOnSpan, TheFourPlanTypesAreDrawnAndPictured) {
    make();
    std::vector<CasePrim> all;
    // Type 0 is one closed outline of four corners. Types 1 and 2 are two open sides with a tick
    // at both ends, four points each, and type 3 is two bare lines.
    const std::size_t counts[] = {1, 2, 2, 2};
    const std::size_t points[] = {4, 4, 4, 2};
    for (int type = 0; type < 4; ++type) {
        net.setTypeCase(type);
        std::vector<CasePrim> drawn = drawPlan();
        ASSERT_EQ(drawn.size(), counts[type]) << type;
        EXPECT_EQ(drawn[0].points.size(), points[type]) << type;
        EXPECT_EQ(drawn[0].closed, type == 0);
        for (CasePrim& p : drawn) {
            // Each type is moved 3 units below the one before, so type 3 lies 9 down and the bands
            // do not overlap in the picture. Points and outline are shifted alike to keep a
            // primitive consistent.
            for (ZcGePoint3d& v : p.points) v.y -= 3.0 * type;
            for (ZcGePoint3d& v : p.outline) v.y -= 3.0 * type;
            all.push_back(p);
        }
    }
    // Type 2's ticks stand square to the run.
    net.setTypeCase(2);
    // Drawn afresh, because the primitives collected above have been shifted for the picture.
    const std::vector<CasePrim> square = drawPlan();
    EXPECT_NEAR(caseAngleDegrees(square[0].points[1], square[0].points[0]), 90, 1e-9);
    const std::filesystem::path dir = std::filesystem::current_path() / "pictures";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(tqheadless::writeSvg(dir / "casing_types.svg", tqheadless::renderSvg(all)));
    EXPECT_GT(std::filesystem::file_size(dir / "casing_types.svg"), 0u);
}

TEST_F(CasingOnSpan, The3dCylinderSleevesThePipeAndNeedsItsDiameter) {
    make();
    nttest::setRunElevations(net, 0, 10.0, 10.0);
    tqheadless::RecordingWorldDraw none;
    // Without a pipe diameter the call still reports success but draws no circle.
    EXPECT_TRUE(casing->draw3d(&none));
    EXPECT_EQ(none.count(CasePrim::Kind::kCircle), 0u);

    net.segmentInfo(0)->setTypePipe(L"Сталь");
    net.segmentInfo(0)->setPipeDiam(0.2);
    // A fresh recorder, so the count of one circle covers this second drawing only.
    tqheadless::RecordingWorldDraw wd;
    EXPECT_TRUE(casing->draw3d(&wd));
    const std::vector<CasePrim> circles = wd.ofKind(CasePrim::Kind::kCircle);
    ASSERT_EQ(circles.size(), 1u);
    // The cylinder is a circle at the casing's start, extruded along the run: its thickness is the
    // casing's length, 5 - 2 = 3, and its normal points along +X. The radius of 0.15 clears the
    // pipe's own 0.1.
    EXPECT_NEAR(circles[0].radius, 0.15, 1e-12);
    EXPECT_NEAR(circles[0].center.x, 2.0, 1e-9);
    // On the pipe's axis: its stored elevation plus half the diameter.
    EXPECT_NEAR(circles[0].center.z, 10.1, 1e-9);
    EXPECT_NEAR(circles[0].traits.thickness, 3.0, 1e-9);
    EXPECT_GT(circles[0].normal.x, 0.99);
}

TEST_F(CasingOnSpan, GripsAreStartEndAndMiddleWithTheirKinds) {
    make(0, 3);
    ZcGePoint3dArray points;
    ZcArray<int> types, kinds, ids;
    ZcGeVector2dArray directions;
    // The order start, end, middle is a contract with moveGripPoint, which picks the grip by its
    // index. Every grip carries the casing's id, here 2.
    EXPECT_EQ(casing->getGripPoints(points, &types, &directions, &kinds, &ids), 1);
    ASSERT_EQ(points.length(), 3);
    EXPECT_NEAR(points[0].x, 2.0, 1e-9);
    EXPECT_NEAR(points[1].x, 5.0, 1e-9);
    EXPECT_NEAR(points[2].x, 3.5, 1e-9);
    const int wantTypes[] = {4, 4, 2}, wantKinds[] = {3, 3, 4};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(types[i], wantTypes[i]) << i;
        EXPECT_EQ(kinds[i], wantKinds[i]) << i;
        EXPECT_EQ(ids[i], 2) << i;
    }
    // The end grips point away from the casing, the start's backwards and the end's forwards along
    // the run.
    EXPECT_LT(directions[0].x, 0.0);
    EXPECT_GT(directions[1].x, 0.0);
}

TEST_F(CasingOnSpan, TheMiddleMovesOnlyWhileBothEndsStayInTheSpan) {
    make(0, 3);
    // The rows build on each other. From 2..5, a move by 6 would give 8..11 and is refused; by 5
    // it gives 7..10, and touching the span's end at 10 is refused too. A move by 4 gives 6..9 and
    // is taken, then -7 would give -1..2 and is refused. A refused move still returns 1.
    struct Row {
        double by, start, end;
    } rows[] = {{6.0, 2.0, 5.0}, {5.0, 2.0, 5.0}, {4.0, 6.0, 9.0}, {-7.0, 6.0, 9.0}};
    for (const Row& row : rows) {
        EXPECT_EQ(casing->moveGripPoint(2, ZcGeVector3d(row.by, 0, 0)), 1);
        EXPECT_NEAR(casing->startDist(), row.start, 1e-9) << row.by;
        EXPECT_NEAR(casing->endDist(), row.end, 1e-9) << row.by;
    }
    // Grips of a later casing in the network's list (index mod 3).
    EXPECT_EQ(casing->moveGripPoint(4, ZcGeVector3d(-1, 0, 0)), 1);
    EXPECT_NEAR(casing->endDist(), 8.0, 1e-9);
    // A negative index matches no grip: the call returns 1 and the start stays at 6.
    EXPECT_EQ(casing->moveGripPoint(-1, ZcGeVector3d(-1, 0, 0)), 1);
    EXPECT_NEAR(casing->startDist(), 6.0, 1e-9);
    // A casing that belongs to no span has nothing to move along, which is the case that returns
    // 0.
    TqDbCase loose;
    EXPECT_EQ(loose.moveGripPoint(0, ZcGeVector3d(1, 0, 0)), 0);
}

TEST_F(CasingOnSpan, InsideHonoursArcsAndTheClosestPointTheChords) {
    make();
    // A half circle of radius 5 below the chord; the casing 4 long around
    // its middle, its band from radius 4 to 6.
    net.setBulgeAt(0, 1.0);
    net.setDrawCaseWidth(1.0);
    // Distances run along the arc, whose length is 5 * pi, so its middle is at about 7.85.
    const double middle = 5.0 * std::numbers::pi / 2;
    casing->setStartDist(middle - 2.0);
    casing->setEndDist(middle + 2.0);
    // The casing's own bulge has to agree with its length: 4 units on a radius of 5 turn through
    // 0.8 radians.
    casing->setBulge(std::tan(0.8 / 4));
    EXPECT_EQ(casing->isInside(ZcGePoint3d(5, -5, 0)), 1);
    // Between the outer chord and the outer arc.
    EXPECT_EQ(casing->isInside(ZcGePoint3d(5, -5.9, 0)), 1);
    EXPECT_EQ(casing->isInside(ZcGePoint3d(5, -6.1, 0)), 0);
    // This is the centre of the arc, well inside the band's inner radius of 4 and therefore not in
    // the casing.
    EXPECT_EQ(casing->isInside(ZcGePoint3d(5, 0, 0)), 0);
    ZcGePoint3d closest;
    ASSERT_EQ(casing->getClosestPointTo(ZcGePoint3d(5, -7, 0), closest), Zcad::eOk);
    EXPECT_NEAR(closest.x, 5.0, 1e-9);
    // The closest point falls on the outer chord, not on the arc: the chord's middle is 6 *
    // cos(0.4), about 5.53, below the centre, where the arc would give 6.
    EXPECT_NEAR(closest.y, -6.0 * std::cos(0.4), 1e-9);
}

TEST_F(CasingOnSpan, SideChordsGivePointsParametersAndDirections) {
    make();
    nttest::setRunElevations(net, 0, 10.0, 9.0);
    // The flag picks the left side when true. Halfway from 2 to 5 is x = 3.5, and the run falls 1
    // in 10, so z is 10 - 0.35 = 9.65.
    const ZcGePoint3d left = casing->pointAtParam(0.5, true);
    EXPECT_NEAR(left.x, 3.5, 1e-9);
    EXPECT_NEAR(left.y, 0.5, 1e-9);
    EXPECT_NEAR(left.z, 9.65, 1e-9);
    // pointAtParam extends the chord past its ends: parameter 2 gives 2 + 2 * 3 = 8.
    const ZcGePoint3d beyond = casing->pointAtParam(2.0, false);
    EXPECT_NEAR(beyond.x, 8.0, 1e-9);
    EXPECT_NEAR(beyond.y, -0.5, 1e-9);
    // The reverse call projects the point onto the chord, so its distance from the side does not
    // count: (4.1 - 2) / 3 = 0.7. Unlike pointAtParam it is held to 0..1, as the two far points
    // show.
    EXPECT_NEAR(casing->paramAtPoint(ZcGePoint2d(4.1, 3), true), 0.7, 1e-9);
    EXPECT_EQ(casing->paramAtPoint(ZcGePoint2d(40, 3), false), 1.0);
    EXPECT_EQ(casing->paramAtPoint(ZcGePoint2d(-40, 3), false), 0.0);
    const ZcGeVector2d direction = casing->directionAtParam(0.2, true);
    EXPECT_GT(direction.x, 0.0);
    EXPECT_NEAR(direction.y, 0.0, 1e-12);

    ZcGePoint3d onSide;
    double t = 0;
    bool side1 = false;
    // The nearer side wins: y = 0.2 is 0.3 from the left side and 0.7 from the right. The point
    // comes back in plan, with its z of 7 dropped to 0.
    casing->getPointOnSideData(ZcGePoint3d(3, 0.2, 7), onSide, t, side1);
    EXPECT_TRUE(side1);
    EXPECT_NEAR(t, 1.0 / 3, 1e-12);
    EXPECT_EQ(onSide, ZcGePoint3d(3, 0.5, 0));
    casing->getPointOnSideData(ZcGePoint3d(3, 0, 0), onSide, t, side1);
    EXPECT_FALSE(side1);  // a tie goes to side 2
    EXPECT_EQ(onSide, ZcGePoint3d(3, -0.5, 0));

    // x = 7 is past the casing's end at 5, so the axis is treated as an endless line.
    EXPECT_NEAR(casing->getYByX(7.0), 0.0, 1e-12);
}

// On a chord parallel to Y an x cannot determine a y, and a slope would divide by zero. The y of
// the casing's start is given for whatever x is asked: the run begins at y = 1 and the casing 2
// further on, hence 3.
TEST_F(CasingOnSpan, AChordAlongYGivesItsStartsY) {
    ASSERT_NE(net.addVertexAt(0, ZcGePoint2d(4, 1), TqDbVertex::kVertex, 0), nullptr);
    ASSERT_NE(net.addVertexAt(1, ZcGePoint2d(4, 11), TqDbVertex::kVertex, 1), nullptr);
    casing = new OpenCase();
    casing->setStartDist(2.0);
    casing->setEndDist(5.0);
    net.segmentInfo(0)->addCase(casing);
    EXPECT_NEAR(casing->getYByX(4.0), 3.0, 1e-12);
    EXPECT_NEAR(casing->getYByX(100.0), 3.0, 1e-12);
}

TEST_F(CasingOnSpan, TheTooltipConvertsThroughATransientCasingLabel) {
    make();
    EXPECT_EQ(casing->tooltip(L"Футляр", ZcGePoint3d(3, 1, 0)), CString(L"Футляр"));
    // layout_data is static and so outlives the call. Both pointers must be null again afterwards,
    // or they would still refer to the temporary label and this test's network.
    EXPECT_EQ(TqDbNetworkLabel::layout_data.label, nullptr);
    EXPECT_EQ(TqDbNetworkLabel::layout_data.net, nullptr);
}

}  // namespace
