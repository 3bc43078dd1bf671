// The 3D street's outline piece by piece: offset points dropped by the
// cross slopes of their bands, a width change joining two parallel lines,
// the inner corner arc, the arc output left alone where no arc is made, and
// the drawing in band colours with the linetype "Continuous".
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "cvtesting.h"
#include "streettesting.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqsiteplanobjects/tqdbstreet3d.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgecircarc3d.h"
#include "zrx/gi/zgisubentitytraits.h"

namespace {

constexpr double kOutlineEps = 1e-9;

void expectPoint(const ZcGePoint3d& a, double x, double y, double z) {
    EXPECT_NEAR(a.x, x, kOutlineEps);
    EXPECT_NEAR(a.y, y, kOutlineEps);
    EXPECT_NEAR(a.z, z, kOutlineEps);
}

ZcCmColor outlineColor(int index) {
    ZcCmColor color;
    color.setColorIndex(static_cast<std::int16_t>(index));
    return color;
}

TqRsStreetSection::TqBand outlineBand(double width, double slope, int color) {
    TqRsStreetSection::TqBand band;
    band.width = width;
    band.slope = slope;
    band.color = outlineColor(color);
    return band;
}

// Section 0: left 2 at slope 0.1 (red), 1 at 0 (yellow); right 3 flat
// (green). Section 1: left 4 at 0.1, right 3 flat.
TqRsStreetSection outlineSections() {
    TqRsStreetSection set;
    TqRsStreetSection::COneSection narrow, wide;
    narrow.name = L"narrow";
    narrow.leftBands = {outlineBand(2.0, 0.1, 1), outlineBand(1.0, 0.0, 2)};
    narrow.rightBands = {outlineBand(3.0, 0.0, 3)};
    wide.name = L"wide";
    wide.leftBands = {outlineBand(4.0, 0.1, 5)};
    wide.rightBands = {outlineBand(3.0, 0.0, 6)};
    set.appendSection(narrow);
    set.appendSection(wide);
    return set;
}

// A street through the points; vertex i takes section sections[i].
void outlineStreet(TqDbStreet3D& street, const std::vector<ZcGePoint2d>& points,
                   const std::vector<int>& sections, double radius = 0.0) {
    street.setSection(outlineSections());
    for (std::size_t i = 0; i < points.size(); ++i) {
        auto v = std::make_unique<TqRsStreetVertex>();
        v->setVertex(ZcGePoint3d(points[i].x, points[i].y, 0));
        v->setRadius(radius);
        v->setSectionIndex(sections[i]);
        street.appendVertex(std::move(v));
    }
}

struct Street3DOutline : cvtest::LoadedSitePlan {
    static std::vector<std::unique_ptr<ZcDbEntity>> taken(const TqGiWorldDraw& draw) {
        ZcDbVoidPtrArray raw;
        draw.entityArray(raw);
        std::vector<std::unique_ptr<ZcDbEntity>> out;
        for (int i = 0; i < raw.length(); ++i) out.emplace_back(static_cast<ZcDbEntity*>(raw[i]));
        return out;
    }
};

TEST_F(Street3DOutline, OffsetPointsDropByTheirBandsCrossSlope) {
    TqDbStreet3D street;
    outlineStreet(street, {{0, 0}, {10, 0}}, {0, 0});
    struct Case {
        int offset, side;
        double y, z;
    } cases[] = {
        // A positive slope puts the point below the axis.
        {1, 1, 2.0, -std::tan(0.1) * 2.0},
        // Band 2 has its own width 1 and slope 0.
        {2, 1, 1.0, 0.0},
        {1, -1, -3.0, 0.0},
        {0, 1, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset * 10 + c.side);
        int vertex = 0, side = c.side;
        ZcGePoint3d running;
        ASSERT_EQ(
            street.localCalcStreet(vertex, running, c.offset, side, nullptr, nullptr, nullptr), 1);
        expectPoint(running, 0.0, c.y, c.z);
        EXPECT_EQ(vertex, -1);
        vertex = 1;
        side = c.side;
        ZcGeLineSeg3d line;
        ASSERT_EQ(street.localCalcStreet(vertex, running, c.offset, side, nullptr, &line, nullptr),
                  1);
        expectPoint(line.startPoint(), 0.0, c.y, c.z);
        expectPoint(line.endPoint(), 10.0, c.y, c.z);
    }
}

TEST_F(Street3DOutline, AWidthChangeJoinsTheTwoParallelLinesAndLeavesTheArcAlone) {
    TqDbStreet3D street;
    // Narrow (2) up to the middle vertex, wide (4) from it.
    outlineStreet(street, {{0, 0}, {10, 0}, {20, 0}}, {0, 1, 1});
    int vertex = 0, side = 1;
    ZcGePoint3d running;
    ASSERT_EQ(street.localCalcStreet(vertex, running, 1, side, nullptr, nullptr, nullptr), 1);
    const ZcGeCircArc3d untouched(ZcGePoint3d(1, 2, 3), ZcGeVector3d::kZAxis, 7.0);
    ZcGeCircArc3d arc = untouched;
    ZcGeLineSeg3d line;
    vertex = 1;
    side = 1;
    ASSERT_EQ(street.localCalcStreet(vertex, running, 1, side, nullptr, &line, &arc), 1);
    // From the narrow line at the start to where the wide one begins at K,
    // each at its band's drop.
    expectPoint(line.startPoint(), 0.0, 2.0, -std::tan(0.1) * 2.0);
    expectPoint(line.endPoint(), 10.0, 4.0, -std::tan(0.1) * 4.0);
    expectPoint(running, 10.0, 4.0, -std::tan(0.1) * 4.0);
    // A sharp corner makes no arc.
    EXPECT_EQ(arc.center(), untouched.center());
    EXPECT_EQ(arc.radius(), 7.0);
    vertex = 2;
    side = 1;
    ASSERT_EQ(street.localCalcStreet(vertex, running, 1, side, nullptr, &line, &arc), 1);
    expectPoint(line.startPoint(), 10.0, 4.0, -std::tan(0.1) * 4.0);
    expectPoint(line.endPoint(), 20.0, 4.0, -std::tan(0.1) * 4.0);
    EXPECT_EQ(arc.radius(), 7.0);
}

TEST_F(Street3DOutline, AnInnerCornerGetsTheArcOfTheRadiusLessTheOffsetsWidth) {
    TqDbStreet3D street;
    // A left turn at (10, 0); radius 2 at every vertex. On the left
    // (inside) offset 1 lies at 2, the outermost offset at 1 (own widths),
    // so the arc's radius is 2 + 1 - 2 = 1.
    outlineStreet(street, {{0, 0}, {10, 0}, {10, 10}}, {0, 0, 0}, 2.0);
    int vertex = 0, side = 1;
    ZcGePoint3d running;
    ASSERT_EQ(street.localCalcStreet(vertex, running, 1, side, nullptr, nullptr, nullptr), 1);
    ZcGeLineSeg3d line;
    ZcGeCircArc3d arc;
    vertex = 1;
    side = 1;
    ASSERT_EQ(street.localCalcStreet(vertex, running, 1, side, nullptr, &line, &arc), 1);
    const double drop = -std::tan(0.1) * 2.0;
    expectPoint(line.startPoint(), 0.0, 2.0, drop);
    // The offset lines y = 2 and x = 8 meet at (8, 2); the arc of radius 1
    // touches them at (7, 2) and (8, 3).
    expectPoint(line.endPoint(), 7.0, 2.0, drop);
    EXPECT_NEAR(arc.radius(), 1.0, 1e-9);
    EXPECT_NEAR(arc.center().x, 7.0, 1e-9);
    EXPECT_NEAR(arc.center().y, 3.0, 1e-9);
    expectPoint(running, 8.0, 3.0, drop);
    // The negative offset number carries the arc's start on.
    vertex = 0;
    side = 1;
    ASSERT_EQ(street.localCalcStreet(vertex, running, -1, side, nullptr, nullptr, nullptr), 1);
    vertex = 1;
    side = 1;
    ASSERT_EQ(street.localCalcStreet(vertex, running, -1, side, nullptr, nullptr, nullptr), 1);
    expectPoint(running, 7.0, 2.0, drop);
}

TEST_F(Street3DOutline, AnInnerCornerOfNoRadiusIsSharpNotAFailure) {
    TqDbStreet3D street;
    // Radius 1 + outermost 1 - offset 2: nothing left to round with.
    outlineStreet(street, {{0, 0}, {10, 0}, {10, 10}}, {0, 0, 0}, 1.0);
    int vertex = 0, side = 1;
    ZcGePoint3d running;
    ASSERT_EQ(street.localCalcStreet(vertex, running, 1, side, nullptr, nullptr, nullptr), 1);
    ZcGeLineSeg3d line;
    ZcGeCircArc3d arc(ZcGePoint3d(1, 2, 3), ZcGeVector3d::kZAxis, 7.0);
    vertex = 1;
    side = 1;
    ASSERT_EQ(street.localCalcStreet(vertex, running, 1, side, nullptr, &line, &arc), 1);
    const double drop = -std::tan(0.1) * 2.0;
    expectPoint(line.endPoint(), 8.0, 2.0, drop);
    // The arc collapses to the meeting point.
    EXPECT_NEAR(arc.radius(), 0.0, 1e-12);
    expectPoint(running, 8.0, 2.0, drop);
}

TEST_F(Street3DOutline, ACollapsedCornerWhoseLinesDropDifferentlyKeepsBothElevations) {
    // As above, but the band steepens towards vertex 2: the next line drops
    // from -tan(0.1) x 2 at (8, 0) to -tan(0.3) x 2 at (8, 10), so at the
    // meeting point (8, 2) it lies lower than the previous line.
    TqDbStreet3D street;
    TqRsStreetSection set;
    TqRsStreetSection::COneSection gentle, steep;
    gentle.name = L"gentle";
    gentle.leftBands = {outlineBand(2.0, 0.1, 1), outlineBand(1.0, 0.0, 2)};
    gentle.rightBands = {outlineBand(3.0, 0.0, 3)};
    steep.name = L"steep";
    steep.leftBands = {outlineBand(2.0, 0.3, 1), outlineBand(1.0, 0.0, 2)};
    steep.rightBands = {outlineBand(3.0, 0.0, 3)};
    set.appendSection(gentle);
    set.appendSection(steep);
    street.setSection(set);
    const ZcGePoint2d points[] = {{0, 0}, {10, 0}, {10, 10}};
    for (int i = 0; i < 3; ++i) {
        auto v = std::make_unique<TqRsStreetVertex>();
        v->setVertex(ZcGePoint3d(points[i].x, points[i].y, 0));
        v->setRadius(1.0);
        v->setSectionIndex(i == 2 ? 1 : 0);
        street.appendVertex(std::move(v));
    }
    const double before = -std::tan(0.1) * 2.0;
    const double after = before + 0.2 * (-std::tan(0.3) * 2.0 - before);
    for (const int offset : {1, -1}) {
        SCOPED_TRACE(offset);
        int vertex = 0, side = 1;
        ZcGePoint3d running;
        ASSERT_EQ(street.localCalcStreet(vertex, running, offset, side, nullptr, nullptr, nullptr),
                  1);
        ZcGeLineSeg3d line;
        ZcGeCircArc3d arc(ZcGePoint3d(1, 2, 3), ZcGeVector3d::kZAxis, 7.0);
        vertex = 1;
        side = 1;
        ASSERT_EQ(street.localCalcStreet(vertex, running, offset, side, nullptr, &line, &arc), 1);
        expectPoint(line.endPoint(), 8.0, 2.0, before);
        // The arc runs from J' on the previous line to Z' on the next one,
        // its middle at their mean elevation.
        expectPoint(arc.startPoint(), 8.0, 2.0, before);
        expectPoint(arc.endPoint(), 8.0, 2.0, after);
        const ZcGePoint3d middle = arc.evalPoint((arc.startAng() + arc.endAng()) / 2.0);
        EXPECT_NEAR(middle.distanceTo(ZcGePoint3d(8.0, 2.0, (before + after) / 2.0)), 0.0, 1e-6);
        // The positive offset number carries Z' on, the negative one J'.
        expectPoint(running, 8.0, 2.0, offset > 0 ? after : before);
    }
}

// The corner above, turned, moved and with the band steepening towards
// vertex 2 by a random amount, down to rises of a few millionths: the arc
// handed out still samples to J' on the previous line, the middle at their
// mean elevation and Z' on the next line.
TEST_F(Street3DOutline, ACollapsedCornerWithASmallRiseKeepsBothElevations) {
    std::mt19937 random(6113);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int small = 0;
    for (int trial = 0; trial < 400; ++trial) {
        SCOPED_TRACE(trial);
        // From 1e-5 to 0.2 evenly in the logarithm.
        const double steeper = std::pow(10.0, -5.0 + 4.3 * unit(random));
        const double turn = 6.283185307179586 * unit(random);
        const ZcGeVector2d shift(2000.0 * unit(random) - 1000.0, 2000.0 * unit(random) - 1000.0);
        auto placed = [&](double x, double y) {
            return ZcGePoint2d(x * std::cos(turn) - y * std::sin(turn) + shift.x,
                               x * std::sin(turn) + y * std::cos(turn) + shift.y);
        };
        TqDbStreet3D street;
        TqRsStreetSection set;
        TqRsStreetSection::COneSection gentle, steep;
        gentle.name = L"gentle";
        gentle.leftBands = {outlineBand(2.0, 0.1, 1), outlineBand(1.0, 0.0, 2)};
        gentle.rightBands = {outlineBand(3.0, 0.0, 3)};
        steep.name = L"steep";
        steep.leftBands = {outlineBand(2.0, 0.1 + steeper, 1), outlineBand(1.0, 0.0, 2)};
        steep.rightBands = {outlineBand(3.0, 0.0, 3)};
        set.appendSection(gentle);
        set.appendSection(steep);
        street.setSection(set);
        const ZcGePoint2d points[] = {placed(0, 0), placed(10, 0), placed(10, 10)};
        for (int i = 0; i < 3; ++i) {
            auto v = std::make_unique<TqRsStreetVertex>();
            v->setVertex(ZcGePoint3d(points[i].x, points[i].y, 0));
            v->setRadius(1.0);
            v->setSectionIndex(i == 2 ? 1 : 0);
            street.appendVertex(std::move(v));
        }
        const double before = -std::tan(0.1) * 2.0;
        const double after = before + 0.2 * (-std::tan(0.1 + steeper) * 2.0 - before);
        small += std::fabs(after - before) < 0.01 ? 1 : 0;
        const ZcGePoint2d x = placed(8, 2);
        int vertex = 0, side = 1;
        ZcGePoint3d running;
        ASSERT_EQ(street.localCalcStreet(vertex, running, 1, side, nullptr, nullptr, nullptr), 1);
        ZcGeLineSeg3d line;
        ZcGeCircArc3d arc(ZcGePoint3d(1, 2, 3), ZcGeVector3d::kZAxis, 7.0);
        vertex = 1;
        side = 1;
        ASSERT_EQ(street.localCalcStreet(vertex, running, 1, side, nullptr, &line, &arc), 1);
        expectPoint(line.endPoint(), x.x, x.y, before);
        ZcGePoint3dArray samples;
        arc.getSamplePoints(3, samples);
        ASSERT_EQ(samples.length(), 3);
        expectPoint(samples[0], x.x, x.y, before);
        expectPoint(samples[2], x.x, x.y, after);
        EXPECT_NEAR(samples[1].distanceTo(ZcGePoint3d(x.x, x.y, (before + after) / 2.0)), 0.0,
                    1e-6);
        expectPoint(running, x.x, x.y, after);
    }
    EXPECT_GT(small, 150);
}

TEST_F(Street3DOutline, ARoundedOuterCornerGetsTheRadiusPlusBothWidths) {
    TqDbStreet3D street;
    outlineStreet(street, {{0, 0}, {10, 0}, {10, 10}}, {0, 0, 0}, 2.0);
    street.getVertexAt(1)->setJoinType(kTqJoinRounded);
    // On the right (outside) offset 1 lies at 3; the outermost offset is
    // past the single right band and so also 3: radius 2 + 3 + 3.
    int vertex = 0, side = -1;
    ZcGePoint3d running;
    ASSERT_EQ(street.localCalcStreet(vertex, running, 1, side, nullptr, nullptr, nullptr), 1);
    ZcGeLineSeg3d line;
    ZcGeCircArc3d arc;
    vertex = 1;
    side = -1;
    ASSERT_EQ(street.localCalcStreet(vertex, running, 1, side, nullptr, &line, &arc), 1);
    // The lines y = -3 and x = 13 meet at (13, -3); the arc of radius 8
    // touches them at (5, -3) and (13, 5).
    EXPECT_NEAR(arc.radius(), 8.0, 1e-9);
    EXPECT_NEAR(arc.center().x, 5.0, 1e-9);
    EXPECT_NEAR(arc.center().y, 5.0, 1e-9);
    expectPoint(line.startPoint(), 0.0, -3.0, 0.0);
    expectPoint(line.endPoint(), 5.0, -3.0, 0.0);
    expectPoint(running, 13.0, 5.0, 0.0);
}

TEST_F(Street3DOutline, PiecesAreDrawnContinuousInThePreviousVertexsBandColour) {
    TqDbStreet3D street;
    outlineStreet(street, {{0, 0}, {10, 0}, {10, 10}}, {0, 1, 0}, 2.0);
    TqGiWorldDraw draw;
    int vertex = 0, side = -1;
    ZcGePoint3d running;
    ASSERT_EQ(street.localCalcStreet(vertex, running, 1, side, &draw, nullptr, nullptr), 1);
    for (int k = 1; k <= 2; ++k) {
        vertex = k;
        side = -1;
        ASSERT_EQ(street.localCalcStreet(vertex, running, 1, side, &draw, nullptr, nullptr), 1)
            << k;
    }
    const auto drawn = taken(draw);
    // The right is the outside of the left turn: two lines meeting at the
    // sharp corner (a vertex of join type 1 would round it).
    ASSERT_EQ(drawn.size(), 2u);
    for (const auto& entity : drawn) EXPECT_STREQ(entity->linetype(), L"Continuous");
    // Vertex 1's piece in vertex 0's right band colour (section 0: green),
    // vertex 2's in vertex 1's (section 1: index 6).
    EXPECT_EQ(drawn[0]->color().colorIndex(), 3);
    EXPECT_EQ(drawn[1]->color().colorIndex(), 6);
}

}  // namespace
