// Street junctions against geometry worked out by hand: a side street
// ending or starting on a straight main street (a T), its junction arcs
// tangent to both streets' offsets with the junction radius, and the
// running point and direction the outline goes on with.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "cvtesting.h"
#include "streettesting.h"
#include "support/drawingtesting.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqsiteplanobjects/tqdbstreet.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"

// Named: the tests of the module are compiled together.
namespace junctiontest {

using streettest::Record;
using streettest::vertex;

constexpr double kEps = 1e-7;

void expectNear(const ZcGePoint2d& a, const ZcGePoint2d& b, double eps = kEps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

void expectNear(const ZcGePoint3d& a, const ZcGePoint2d& b, double eps = kEps) {
    expectNear(ZcGePoint2d(a.x, a.y), b, eps);
}

// Offsets 1 and 2 at 3.5 and 5.5 on both sides, named alike so that each
// offset continues into the offset of the same name.
Record through(std::initializer_list<ZcGePoint2d> points, double radius = 0.0,
               TqJoinType join = kTqJoinSharp) {
    Record r;
    for (const ZcGePoint2d& p : points)
        r.vertices.push_back(vertex(p.x, p.y, {0, 3.5, 2.0}, {0, 3.5, 2.0}, radius, join));
    r.colors = {ZcCmColor(), ZcCmColor(), ZcCmColor()};
    r.names = {L"Ось", L"Проезжая часть", L"Тротуар"};
    r.couplings = {L"Ось", L"Проезжая часть", L"Тротуар"};
    return r;
}

struct Piece {
    int result = 0;
    int index = 0;
    int side = 0;
    ZcGePoint3d running;
    ZcGeLineSeg2d line;
    ZcGeCircArc2d arc;
};

std::vector<std::unique_ptr<ZcDbEntity>> taken(const TqGiWorldDraw& draw) {
    ZcDbVoidPtrArray raw;
    draw.entityArray(raw);
    std::vector<std::unique_ptr<ZcDbEntity>> out;
    for (int i = 0; i < raw.length(); ++i) out.emplace_back(static_cast<ZcDbEntity*>(raw[i]));
    return out;
}

Piece piece(const TqDbStreet& street, int vertex, ZcGePoint3d running, int offset, int side,
            ZcGiWorldDraw* draw = nullptr) {
    Piece p;
    p.index = vertex;
    p.side = side;
    p.result = street.localCalcStreet(p.index, running, offset, p.side, draw, &p.line, &p.arc);
    p.running = running;
    return p;
}

// The main street B along x from 0 to 40; side streets land on it at x = 20.
// The junction radius 6 is that of the outermost offset (5.5), so offset 1
// turns with radius 8 and offset 2 with radius 6, about one centre.
struct TJunction : cvtest::LoadedSitePlan {
    ZcDbObjectId mainId;

    void SetUp() override {
        cvtest::LoadedSitePlan::SetUp();
        mainId = add(through({{0, 0}, {40, 0}}));
    }
    ZcDbObjectId add(const Record& r) { return tqtest::addToModelSpace(db(), streettest::read(r)); }
    Record ending() const {
        Record r = through({{20, 30}, {20, 0}});
        r.endJoin = 2;
        r.endId = mainId;
        r.radii[2] = r.radii[3] = 6.0;  // left and right end radii
        return r;
    }
    Record starting() const {
        Record r = through({{20, 0}, {20, 30}});
        r.startJoin = 2;
        r.startId = mainId;
        r.radii[0] = r.radii[1] = 6.0;  // left and right start radii
        return r;
    }
};

TEST_F(TJunction, TheEndTurnsIntoTheMainStreetsOffsetsThroughArcsOfTheJunctionRadius) {
    Record r = ending();
    ASSERT_NE(r.radii[2], 0.0);
    std::unique_ptr<TqDbStreet> side(streettest::read(r));
    ASSERT_EQ(side->getLeftEndRadius(), 6.0);
    ASSERT_EQ(side->getRightEndRadius(), 6.0);
    // The side street runs toward -y: its left is +x. Offset line x = 20 +
    // s*w meets B's offset y = w'; the arc of radius R touches both, so its
    // centre is R away from each, on the side the lines go on to.
    struct Case {
        int offset, side;
        double width, radius;
    };
    for (const Case c : {Case{1, 1, 3.5, 8.0}, Case{1, -1, 3.5, 8.0}, Case{2, 1, 5.5, 6.0},
                         Case{2, -1, 5.5, 6.0}}) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset << " side " << c.side);
        const double x = 20 + c.side * c.width;
        const ZcGePoint3d from(x, 30, 0);
        const Piece p = piece(*side, 1, from, c.offset, c.side);
        ASSERT_EQ(p.result, 1);
        const ZcGePoint2d centre(x + c.side * c.radius, c.width + c.radius);
        EXPECT_NEAR(p.arc.radius(), c.radius, kEps);
        expectNear(p.arc.center(), centre);
        // J on the side street's offset, Z on B's offset of the same name.
        const ZcGePoint2d j(x, c.width + c.radius), z(x + c.side * c.radius, c.width);
        expectNear(p.line.startPoint(), ZcGePoint2d(x, 30));
        expectNear(p.line.endPoint(), j);
        ZcGePoint2dArray points;
        p.arc.getSamplePoints(3, points);
        expectNear(points[0], j);
        expectNear(points[2], z);
        // The outline goes on along B's first segment, on its left side.
        expectNear(p.running, z);
        EXPECT_EQ(p.index, 1);
        EXPECT_EQ(p.side, 1);
        // A negative offset number leaves the running point at J.
        expectNear(piece(*side, 1, from, -c.offset, c.side).running, j);
    }
}

TEST_F(TJunction, TheStartTurnsIntoTheMainStreetAndANegativeOffsetGivesTheFarArcEnd) {
    std::unique_ptr<TqDbStreet> side(streettest::read(starting()));
    // The side street runs toward +y: its left is -x.
    for (const int s : {1, -1}) {
        SCOPED_TRACE(s);
        const double x = 20 - s * 3.5;
        const ZcGePoint2d j(x, 11.5), z(x - s * 8.0, 3.5);
        const Piece forward = piece(*side, 0, ZcGePoint3d(), 1, s);
        ASSERT_EQ(forward.result, 1);
        EXPECT_NEAR(forward.arc.radius(), 8.0, kEps);
        expectNear(forward.arc.center(), ZcGePoint2d(x - s * 8.0, 11.5));
        // Positive: the street's own line goes on from the arc's start.
        expectNear(forward.running, j);
        EXPECT_EQ(forward.index, 1);
        EXPECT_EQ(forward.side, 1);
        // Negative: the running point is left on B's offset, the arc set.
        const Piece back = piece(*side, 0, ZcGePoint3d(), -1, s);
        ASSERT_EQ(back.result, 1);
        expectNear(back.running, z);
        ZcGePoint2dArray points;
        back.arc.getSamplePoints(3, points);
        expectNear(points[0], j);
        expectNear(points[2], z);
        // The next piece runs on from J to the end of the street.
        const Piece next = piece(*side, 1, forward.running, 1, s);
        ASSERT_EQ(next.result, 1);
        expectNear(next.line.startPoint(), j);
        expectNear(next.line.endPoint(), ZcGePoint2d(x, 30));
    }
}

TEST_F(TJunction, AJoinedEndDrawsItsStraightPieceAndTheArcInTheOffsetsStyle) {
    std::unique_ptr<TqDbStreet> side(streettest::read(ending()));
    TqGiWorldDraw draw;
    ZcGePoint3d running;
    for (int vertex = 0; vertex < 2; ++vertex) {
        int index = vertex, s = 1;
        ASSERT_EQ(side->localCalcStreet(index, running, 1, s, &draw, nullptr, nullptr), 1);
    }
    const auto drawn = taken(draw);
    ASSERT_EQ(drawn.size(), 2u);
    const auto* arc = ZcDbArc::cast(drawn[0].get());
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->radius(), 8.0, kEps);
    EXPECT_NEAR(arc->center().x, 31.5, kEps);
    EXPECT_NEAR(arc->center().y, 11.5, kEps);
    EXPECT_NEAR(arc->totalAngle(), std::numbers::pi / 2, kEps);
    const auto* line = ZcDbPolyline::cast(drawn[1].get());
    ASSERT_NE(line, nullptr);
    ZcGePoint2d a, b;
    line->getPointAt(0, a);
    line->getPointAt(1, b);
    expectNear(a, ZcGePoint2d(23.5, 30));
    expectNear(b, ZcGePoint2d(23.5, 11.5));
}

TEST_F(TJunction, AStartDraggedOrOnAStreetThatDoesNotOpenIsHandledAsItSays) {
    Record r = starting();
    r.startId = streettest::fakeId(4242);
    std::unique_ptr<TqDbStreet> lost(streettest::read(r));
    EXPECT_EQ(piece(*lost, 0, ZcGePoint3d(), 1, 1).result, 0);
    struct Dragging : TqGiWorldDraw {
        bool isDragging() const override { return true; }
    } dragging;
    const Piece dragged = piece(*lost, 0, ZcGePoint3d(), 1, 1, &dragging);
    EXPECT_EQ(dragged.result, 1);
    expectNear(dragged.running, ZcGePoint2d(16.5, 0));
    EXPECT_EQ(dragging.entityCount(), 0);
}

// B turns left at (40, 0) round a corner of radius 10: the side street ends
// on the axis arc (radius 10 + 5.5 about (24.5, 15.5)), coming from the
// arc's centre, and its right offset turns into B's inner offset arc
// (radius 10 + 5.5 - 3.5 = 12 about the same centre) through a fillet of
// radius 2 found between the line and that arc: tangent to the line on the
// side away from the side street's axis, and inside the offset arc.
TEST_F(TJunction, AnEndOnACornerArcIsFilletedToTheOffsetArc) {
    Record bend = through({{0, 0}, {40, 0}, {40, 40}}, 10.0, kTqJoinRounded);
    const ZcDbObjectId bendId = add(bend);
    // The axis corner arc has the radius 10 + 5.5 about (24.5, 15.5); B's
    // offset 1 arc on the inner (left) side has radius 12 about it.
    const ZcGePoint2d o(24.5, 15.5);
    const double c = std::sqrt(0.5);
    const ZcGePoint2d onAxis(o.x + 15.5 * c, o.y - 15.5 * c);
    Record r = through({{o.x, o.y}, {onAxis.x, onAxis.y}});
    r.endJoin = 2;
    r.endId = bendId;
    r.radii[2] = r.radii[3] = 0.0;  // offset 1 turns with radius 2
    std::unique_ptr<TqDbStreet> side(streettest::read(r));
    const int s = -1;
    // The side street's offset line: the radial line moved 3.5 along its
    // left normal times the side.
    const ZcGeVector2d left(c, c);
    const ZcGePoint2d start = o + left * (3.5 * s);
    const Piece p = piece(*side, 1, ZcGePoint3d(start.x, start.y, 0), 1, s);
    ASSERT_EQ(p.result, 1);
    EXPECT_NEAR(p.arc.radius(), 2.0, kEps);
    // Tangent to the line: its centre 2 off it, away from the axis.
    const ZcGeVector2d fromStart = p.arc.center() - start;
    EXPECT_NEAR(fromStart.x * left.x + fromStart.y * left.y, s * 2.0, kEps);
    // Inside the offset arc and tangent to it.
    EXPECT_NEAR(p.arc.center().distanceTo(o), 12.0 - 2.0, kEps);
    ZcGePoint2dArray points;
    p.arc.getSamplePoints(3, points);
    EXPECT_NEAR(points[2].distanceTo(o), 12.0, kEps);
    EXPECT_EQ(p.index, 1);
}

}  // namespace junctiontest
