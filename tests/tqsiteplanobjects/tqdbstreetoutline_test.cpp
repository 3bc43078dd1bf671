// The street's corner constructions, its drawing in an offset's style and
// its outline piece by piece, checked against geometry worked out by hand:
// tangent points, concentric corner arcs, meeting points of offset lines.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "cvtesting.h"
#include "streettesting.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqsiteplanobjects/tqdbstreet.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/gi/zgisubentitytraits.h"

namespace {

using streettest::Record;
using streettest::vertex;

constexpr double kPi = std::numbers::pi;
constexpr double kEps = 1e-9;

void expectNear(const ZcGePoint2d& a, const ZcGePoint2d& b, double eps = kEps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

void expectNear(const ZcGePoint3d& a, const ZcGePoint2d& b, double eps = kEps) {
    expectNear(ZcGePoint2d(a.x, a.y), b, eps);
    EXPECT_EQ(a.z, 0.0);
}

// ---- Corner helpers

TEST(StreetCorners, AnArcInscribedInARightCornerTouchesBothLegs) {
    const TqDbStreet street;
    ZcGeCircArc2d arc;
    ASSERT_TRUE(street.localInscribeArcByRadius(ZcGePoint3d(0, 10, 0), ZcGePoint3d(0, 0, 0),
                                                ZcGePoint3d(10, 0, 0), 2.0, arc));
    expectNear(arc.center(), ZcGePoint2d(2, 2));
    EXPECT_NEAR(arc.radius(), 2.0, kEps);
    expectNear(arc.startPoint(), ZcGePoint2d(0, 2));
    expectNear(arc.endPoint(), ZcGePoint2d(2, 0));
    // It bulges toward the corner: its middle lies on the bisector.
    ZcGePoint2dArray samples;
    arc.getSamplePoints(3, samples);
    expectNear(samples[1], ZcGePoint2d(2 - std::sqrt(2.0), 2 - std::sqrt(2.0)));
}

TEST(StreetCorners, AnArcInASharpCornerIsTangentAtEqualDistances) {
    // A corner of 60 degrees at the origin.
    const TqDbStreet street;
    const ZcGePoint2d corner(0, 0), first(20 * std::cos(kPi / 3), 20 * std::sin(kPi / 3));
    ZcGeCircArc2d arc;
    ASSERT_TRUE(street.localInscribeArcByRadius(
        ZcGePoint3d(first.x, first.y, 0), ZcGePoint3d(0, 0, 0), ZcGePoint3d(15, 0, 0), 3.0, arc));
    // The tangent length is r / tan(30 degrees) on both legs.
    const double along = 3.0 / std::tan(kPi / 6);
    expectNear(arc.startPoint(), ZcGePoint2d(along * std::cos(kPi / 3), along * std::sin(kPi / 3)));
    expectNear(arc.endPoint(), ZcGePoint2d(along, 0));
    EXPECT_NEAR(arc.center().y, 3.0, kEps);
    EXPECT_NEAR(ZcGeLine2d(corner, first).distanceTo(arc.center()), 3.0, kEps);
    // A radius whose tangent points fall beyond a leg is refused.
    const ZcGeCircArc2d kept = arc;
    EXPECT_FALSE(street.localInscribeArcByRadius(
        ZcGePoint3d(first.x, first.y, 0), ZcGePoint3d(0, 0, 0), ZcGePoint3d(15, 0, 0), 10.0, arc));
    EXPECT_EQ(arc.center(), kept.center());
    EXPECT_FALSE(street.localInscribeArcByRadius(ZcGePoint3d(0, 0, 0), ZcGePoint3d(0, 0, 0),
                                                 ZcGePoint3d(15, 0, 0), 1.0, arc));
}

TEST(StreetCorners, TheStartDirectionFollowsTheArcEitherWayRound) {
    const ZcGePoint2d left(-1, 0), top(0, 1), right(1, 0), bottom(0, -1);
    struct Case {
        ZcGePoint2d start, middle, end;
        ZcGeVector2d direction;
    } cases[] = {
        {right, top, left, ZcGeVector2d(0, 1)},      // counter-clockwise
        {left, top, right, ZcGeVector2d(0, 1)},      // clockwise
        {right, bottom, left, ZcGeVector2d(0, -1)},  // clockwise
        {top, left, bottom, ZcGeVector2d(-1, 0)},    // counter-clockwise
    };
    for (const Case& c : cases) {
        const ZcGeCircArc2d arc(c.start, c.middle, c.end);
        const ZcGeVector2d d = TqDbStreet::getStartDirectionOfArc(arc);
        EXPECT_NEAR(d.x, c.direction.x, kEps);
        EXPECT_NEAR(d.y, c.direction.y, kEps);
    }
}

// A segment along y = 6 from x = -20 to 20 and a circle of radius 5 at the
// origin: the fillets of radius 1 between them have their centres at
// (+-sqrt(11), 5), touch the line at (+-sqrt(11), 6) and the circle at 5/6
// of their centre. Candidates as the fillet library gives them: clockwise.
struct FilletTable : ::testing::Test {
    const double root = std::sqrt(11.0);
    const ZcGeLineSeg2d segment{ZcGePoint2d(-20, 6), ZcGePoint2d(20, 6)};
    const ZcGeCircArc2d circle{ZcGePoint2d(0, 0), 5.0};
    // Touching the line right of the axis, from the circle round to the line.
    ZcGeCircArc2d east() const {
        const ZcGePoint2d centre(root, 5);
        return clockwise(centre + (ZcGePoint2d(0, 0) - centre) * (1.0 / 6.0) * 1.0,
                         ZcGePoint2d(root, 6), centre);
    }
    // Touching it left of the axis, from the line round to the circle.
    ZcGeCircArc2d west() const {
        const ZcGePoint2d centre(-root, 5);
        return clockwise(ZcGePoint2d(-root, 6), centre + (ZcGePoint2d(0, 0) - centre) / 6.0,
                         centre);
    }
    static ZcGeCircArc2d clockwise(const ZcGePoint2d& from, const ZcGePoint2d& to,
                                   const ZcGePoint2d& centre) {
        // The short way from `from` to `to`: clockwise for both fillets here,
        // as the library makes them.
        const ZcGeVector2d a = from - centre, b = to - centre;
        const double turn = std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y);
        const double start = std::atan2(a.y, a.x);
        const ZcGeVector2d mid(std::cos(start + turn / 2), std::sin(start + turn / 2));
        ZcGeCircArc2d arc(from, centre + mid, to);
        return arc;
    }
};

TEST_F(FilletTable, TheFilletLeavingTheSegmentBackwardsOnThePreferredSideIsChosen) {
    const ZcGeCircArc2d e = east(), w = west();
    // A candidate that does not touch the circle is passed over.
    const ZcGeCircArc2d stray(ZcGePoint2d(0, 6), ZcGePoint2d(1, 7), ZcGePoint2d(2, 6));
    ZcGeCircArc2d result;
    ASSERT_EQ(TqDbStreet::pickFilletTC(segment, circle, ZcGeVector2d(0, -1), {stray, e, w}, result),
              1);
    // The east fillet leaves the segment along its own direction and turns
    // back by more than a half turn: only the west one runs from the segment
    // (against its direction) to the circle below a half turn.
    expectNear(result.startPoint(), ZcGePoint2d(-root, 6));
    expectNear(result.endPoint(), ZcGePoint2d(-root * 5 / 6, 25.0 / 6));
    expectNear(result.center(), ZcGePoint2d(-root, 5));
    EXPECT_NEAR(result.center().distanceTo(ZcGePoint2d(0, 0)), 6.0, kEps);
    EXPECT_LT(std::fabs(result.endAng() - result.startAng()), kPi);
    const ZcGeVector2d along = TqDbStreet::getStartDirectionOfArc(result);
    EXPECT_NEAR(along.y, 0.0, kEps);
    EXPECT_GT(along.x, 0.0);

    // Preferred the other way: no preferred fillet, the same one as fallback.
    ZcGeCircArc2d fallback;
    EXPECT_EQ(TqDbStreet::pickFilletTC(segment, circle, ZcGeVector2d(0, 1), {e, w}, fallback), 0);
    expectNear(fallback.startPoint(), ZcGePoint2d(-root, 6));
    // Nothing qualifies: 0 and the result untouched.
    ZcGeCircArc2d none(ZcGePoint2d(7, 7), 1.0);
    EXPECT_EQ(TqDbStreet::pickFilletTC(segment, circle, ZcGeVector2d(0, -1), {stray}, none), 0);
    expectNear(none.center(), ZcGePoint2d(7, 7));
}

TEST_F(FilletTable, TheLibraryFilletIsTangentToTheSegmentAndTheArc) {
    ZcGeCircArc2d result;
    TqDbStreet::filletTC(segment, circle, ZcGeVector2d(0, -1), 1.0, result);
    EXPECT_NEAR(result.radius(), 1.0, 1e-7);
    EXPECT_NEAR(result.center().distanceTo(ZcGePoint2d(0, 0)), 6.0, 1e-7);
    EXPECT_NEAR(result.center().y, 5.0, 1e-7);
    EXPECT_NEAR(result.startPoint().y, 6.0, 1e-7);
}

// ---- Drawing in an offset's style

struct StreetStrokes : cvtest::LoadedSitePlan {
    static std::vector<std::unique_ptr<ZcDbEntity>> taken(const TqGiWorldDraw& draw) {
        ZcDbVoidPtrArray raw;
        draw.entityArray(raw);
        std::vector<std::unique_ptr<ZcDbEntity>> out;
        for (int i = 0; i < raw.length(); ++i) out.emplace_back(static_cast<ZcDbEntity*>(raw[i]));
        return out;
    }
};

TEST_F(StreetStrokes, ANullLinetypeDrawsContinuousAndTheTraitsComeBack) {
    const TqDbStreet street;
    TqGiWorldDraw draw;
    ZcGiSubEntityTraits& traits = draw.subEntityTraits();
    const ZcDbObjectId before = traits.lineTypeId();
    traits.setLineWeight(ZcDb::kLnWt013);
    traits.setLineTypeScale(2.0);
    street.localDrawLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(5, 0, 0), &draw, ZcDb::kLnWt050,
                         ZcDbObjectId(), 3.0);
    EXPECT_EQ(traits.lineTypeId(), before);
    EXPECT_EQ(traits.lineWeight(), ZcDb::kLnWt013);
    EXPECT_EQ(traits.lineTypeScale(), 2.0);
    const auto drawn = taken(draw);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_STREQ(drawn[0]->linetype(), L"Continuous");
    EXPECT_EQ(drawn[0]->lineWeight(), ZcDb::kLnWt050);
    EXPECT_EQ(drawn[0]->linetypeScale(), 3.0);
}

TEST_F(StreetStrokes, PolylineSegmentsAreLinesAndArcsAndHugeBulgesAreSkipped) {
    const TqDbStreet street;
    ZcDbPolyline polyline;
    polyline.addVertexAt(0, ZcGePoint2d(-1, 0), 1.0);  // a half circle below the chord
    polyline.addVertexAt(1, ZcGePoint2d(1, 0), 0.0);
    polyline.addVertexAt(2, ZcGePoint2d(5, 0), 10000.0);
    polyline.addVertexAt(3, ZcGePoint2d(9, 0), -9999.0);
    polyline.addVertexAt(4, ZcGePoint2d(9, 4), 0.0);
    TqGiWorldDraw draw;
    street.localDrawPline(&polyline, &draw, ZcDb::kLnWt025, ZcDbObjectId(), 1.0);
    const auto drawn = taken(draw);
    ASSERT_EQ(drawn.size(), 3u);
    const auto* half = ZcDbArc::cast(drawn[0].get());
    ASSERT_NE(half, nullptr);
    EXPECT_NEAR(half->center().x, 0.0, kEps);
    EXPECT_NEAR(half->center().y, 0.0, kEps);
    EXPECT_NEAR(half->radius(), 1.0, kEps);
    const double middle = half->startAngle() + half->totalAngle() / 2;
    EXPECT_NEAR(std::sin(middle), -1.0, kEps);
    EXPECT_NE(ZcDbPolyline::cast(drawn[1].get()), nullptr);
    // The bulge just below 10000 is drawn: an almost whole circle over the chord.
    const auto* nearlyWhole = ZcDbArc::cast(drawn[2].get());
    ASSERT_NE(nearlyWhole, nullptr);
    EXPECT_NEAR(nearlyWhole->totalAngle(), 4 * std::atan(9999.0), 1e-9);
}

// ---- The outline

// Widths 0, 3.5, 2 on both sides: offsets at 3.5 and 5.5 from the axis.
Record streetThrough(std::initializer_list<ZcGePoint2d> points, double radius, TqJoinType join) {
    Record r;
    for (const ZcGePoint2d& p : points)
        r.vertices.push_back(vertex(p.x, p.y, {0, 3.5, 2.0}, {0, 3.5, 2.0}, radius, join));
    r.colors = {ZcCmColor(), ZcCmColor(), ZcCmColor()};
    return r;
}

struct Piece {
    int result;
    ZcGePoint3d running;
    ZcGeLineSeg2d line;
    ZcGeCircArc2d arc;
};

Piece piece(const TqDbStreet& street, int vertex, ZcGePoint3d running, int offset, int side,
            ZcGiWorldDraw* draw = nullptr) {
    Piece p;
    int index = vertex, s = side;
    p.result = street.localCalcStreet(index, running, offset, s, draw, &p.line, &p.arc);
    p.running = running;
    if (p.result == 1 && vertex > 0) {
        EXPECT_EQ(index, -1);
        EXPECT_EQ(s, 0);
    }
    return p;
}

TEST(StreetOutline, AStreetOfOneVertexHasNoOutline) {
    std::unique_ptr<TqDbStreet> street(streettest::read(streetThrough({{3, 4}}, 0, kTqJoinSharp)));
    ZcGePoint3d running(7, 7, 0);
    int index = 0, side = 1;
    EXPECT_EQ(street->localCalcStreet(index, running, 1, side, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(running, ZcGePoint3d(7, 7, 0));
    EXPECT_EQ(index, 0);
}

TEST(StreetOutline, AStraightStreetRunsItsOffsetsAtTheirWidths) {
    std::unique_ptr<TqDbStreet> street(
        streettest::read(streetThrough({{0, 0}, {20, 0}}, 0, kTqJoinSharp)));
    EXPECT_EQ(street->getWidthNum(), 3);
    struct Case {
        int offset, side;
        double y;
    } cases[] = {{1, 1, 3.5}, {2, 1, 5.5}, {1, -1, -3.5}, {2, -1, -5.5}, {2, 0, -5.5}, {2, 9, 5.5}};
    for (const Case& c : cases) {
        const Piece start = piece(*street, 0, ZcGePoint3d(99, 99, 0), c.offset, c.side);
        ASSERT_EQ(start.result, 1);
        expectNear(start.running, ZcGePoint2d(0, c.y));
        // The start gives no line and no arc: the arc stays a point at the origin.
        EXPECT_EQ(start.arc.radius(), 0.0);
        expectNear(start.arc.center(), ZcGePoint2d(0, 0));
        const Piece end = piece(*street, 1, start.running, c.offset, c.side);
        ASSERT_EQ(end.result, 1);
        expectNear(end.line.startPoint(), ZcGePoint2d(0, c.y));
        expectNear(end.line.endPoint(), ZcGePoint2d(20, c.y));
        expectNear(end.running, ZcGePoint2d(20, c.y));
    }
}

TEST(StreetOutline, AStraightInteriorVertexWithEqualWidthsCollapsesItsCorner) {
    std::unique_ptr<TqDbStreet> street(
        streettest::read(streetThrough({{0, 0}, {10, 0}, {20, 0}}, 4.0, kTqJoinRounded)));
    for (int side : {1, -1}) {
        const Piece start = piece(*street, 0, ZcGePoint3d(), 1, side);
        const Piece corner = piece(*street, 1, start.running, 1, side);
        ASSERT_EQ(corner.result, 1) << side;
        expectNear(corner.line.endPoint(), ZcGePoint2d(10, 3.5 * side));
        expectNear(corner.running, ZcGePoint2d(10, 3.5 * side));
        EXPECT_EQ(corner.arc.radius(), 0.0);
        expectNear(corner.arc.center(), ZcGePoint2d(10, 3.5 * side));
    }
    // The axis has no offset vector: an interior vertex of it is refused.
    const Piece axis = piece(*street, 1, ZcGePoint3d(0, 0, 0), 0, 1);
    EXPECT_EQ(axis.result, 0);
}

TEST(StreetOutline, AWidthChangeOnAStraightAxisIsRoundedAtTheExtendedMeetingPoint) {
    Record r;
    r.vertices = {vertex(0, 0, {0, 3.5}, {0, 3.5}), vertex(10, 0, {0, 3.5}, {0, 3.5}, 10.0),
                  vertex(20, 0, {0, 5.5}, {0, 5.5})};
    std::unique_ptr<TqDbStreet> street(streettest::read(r));
    const Piece start = piece(*street, 0, ZcGePoint3d(), 1, 1);
    const Piece corner = piece(*street, 1, start.running, 1, 1);
    ASSERT_EQ(corner.result, 1);
    // The offset lines y = 3.5 and from (10, 3.5) to (20, 5.5) meet at
    // (10, 3.5); the vertex radius is used as it is (the vertex lies on its
    // neighbours' line), and the arc touches both lines as far from there.
    const ZcGePoint2d x(10, 3.5);
    const double turn = std::atan2(2.0, 10.0);
    const double along = 10.0 * std::tan(turn / 2);
    const ZcGeCircArc2d& arc = corner.arc;
    EXPECT_NEAR(arc.radius(), 10.0, 1e-7);
    expectNear(arc.startPoint(), ZcGePoint2d(10 - along, 3.5), 1e-7);
    expectNear(arc.endPoint(), x + ZcGeVector2d(10, 2).normal() * along, 1e-7);
    expectNear(corner.line.endPoint(), arc.startPoint());
    expectNear(corner.running, arc.endPoint());
    // Tangent: the radius to each end is square to its line.
    EXPECT_NEAR((arc.startPoint() - arc.center()).dotProduct(ZcGeVector2d(1, 0)), 0.0, 1e-7);
    EXPECT_NEAR((arc.endPoint() - arc.center()).dotProduct(ZcGeVector2d(10, 2)), 0.0, 1e-6);
}

// An L corner turning left at (20, 0) with vertex radius 6: on the inside
// (left) every offset gets an arc about the centre (8.5, 11.5) of the
// outermost offset's arc of radius 6; on the outside the arcs of a rounded
// corner share that centre, and a sharp corner meets at the offset lines'
// crossing.
TEST(StreetOutline, AnLCornerHasConcentricArcsAndASharpOuterCornerWithoutRounding) {
    struct Case {
        int offset, side;
        TqJoinType join;
        double radius;      // 0: a sharp corner
        ZcGePoint2d start;  // of the arc, or the crossing
    } cases[] = {
        {1, 1, kTqJoinSharp, 8.0, {8.5, 3.5}},      {2, 1, kTqJoinSharp, 6.0, {8.5, 5.5}},
        {1, 1, kTqJoinRounded, 8.0, {8.5, 3.5}},    {1, -1, kTqJoinRounded, 15.0, {8.5, -3.5}},
        {2, -1, kTqJoinRounded, 17.0, {8.5, -5.5}}, {1, -1, kTqJoinSharp, 0.0, {23.5, -3.5}},
        {2, -1, kTqJoinSharp, 0.0, {25.5, -5.5}},
    };
    const ZcGePoint2d centre(8.5, 11.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "offset " << c.offset << " side " << c.side << " join " << c.join);
        std::unique_ptr<TqDbStreet> street(
            streettest::read(streetThrough({{0, 0}, {20, 0}, {20, 20}}, 6.0, c.join)));
        const Piece start = piece(*street, 0, ZcGePoint3d(), c.offset, c.side);
        const Piece corner = piece(*street, 1, start.running, c.offset, c.side);
        ASSERT_EQ(corner.result, 1);
        const double width = c.offset == 1 ? 3.5 : 5.5;
        expectNear(corner.line.startPoint(), ZcGePoint2d(0, width * c.side));
        expectNear(corner.line.endPoint(), c.start);
        if (c.radius == 0.0) {
            EXPECT_EQ(corner.arc.radius(), 0.0);
            expectNear(corner.arc.center(), ZcGePoint2d(0, 0));
            expectNear(corner.running, c.start);
            continue;
        }
        EXPECT_NEAR(corner.arc.radius(), c.radius, 1e-7);
        expectNear(corner.arc.center(), centre, 1e-7);
        expectNear(corner.arc.startPoint(), c.start, 1e-7);
        // It ends on the second offset line x = 20 -+ width, at the centre's height.
        expectNear(corner.arc.endPoint(), ZcGePoint2d(20 - width * c.side, 11.5), 1e-7);
        expectNear(corner.running, corner.arc.endPoint());
        // The next piece runs up from there to the end.
        const Piece end = piece(*street, 2, corner.running, c.offset, c.side);
        ASSERT_EQ(end.result, 1);
        expectNear(end.line.endPoint(), ZcGePoint2d(20 - width * c.side, 20), 1e-7);
    }
}

TEST(StreetOutline, ANegativeOffsetLeavesTheRunningPointAtTheArcsStart) {
    std::unique_ptr<TqDbStreet> street(
        streettest::read(streetThrough({{0, 0}, {20, 0}, {20, 20}}, 6.0, kTqJoinRounded)));
    for (int side : {1, -1}) {
        const Piece start = piece(*street, 0, ZcGePoint3d(), 2, side);
        const Piece plus = piece(*street, 1, start.running, 2, side);
        const Piece minus = piece(*street, 1, start.running, -2, side);
        ASSERT_EQ(minus.result, 1);
        expectNear(minus.line.startPoint(), plus.line.startPoint());
        expectNear(minus.line.endPoint(), plus.line.endPoint());
        expectNear(minus.arc.center(), plus.arc.center());
        EXPECT_EQ(minus.arc.radius(), plus.arc.radius());
        expectNear(minus.running, plus.arc.startPoint());
        expectNear(plus.running, plus.arc.endPoint());
    }
}

struct DraggingDraw : TqGiWorldDraw {
    bool isDragging() const override { return true; }
};

TEST_F(StreetStrokes, TheOutlineDrawsItsPiecesAndAMissingEndStreetFailsUnlessDragging) {
    Record r = streetThrough({{0, 0}, {20, 0}, {20, 20}}, 6.0, kTqJoinRounded);
    for (int i = 0; i < 3; ++i) r.colors[i].setColorIndex(static_cast<std::int16_t>(i + 4));
    std::unique_ptr<TqDbStreet> street(streettest::read(r));
    TqGiWorldDraw draw;
    ZcGePoint3d running;
    // One vertex: success and nothing drawn.
    std::unique_ptr<TqDbStreet> lone(streettest::read(streetThrough({{3, 4}}, 0, kTqJoinSharp)));
    int loneIndex = 0, loneSide = 1;
    EXPECT_EQ(lone->localCalcStreet(loneIndex, running, 1, loneSide, &draw, nullptr, nullptr), 1);
    EXPECT_EQ(draw.entityCount(), 0);
    for (int vertex = 0; vertex < 3; ++vertex) {
        int index = vertex, side = 1;
        ASSERT_EQ(street->localCalcStreet(index, running, 1, side, &draw, nullptr, nullptr), 1);
    }
    // A line up to the corner arc, the arc, the line from it to the end.
    const auto drawn = taken(draw);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_NE(ZcDbPolyline::cast(drawn[0].get()), nullptr);
    const auto* arc = ZcDbArc::cast(drawn[1].get());
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->radius(), 8.0, 1e-7);
    EXPECT_NEAR(arc->totalAngle(), kPi / 2, 1e-7);
    EXPECT_NE(ZcDbPolyline::cast(drawn[2].get()), nullptr);
    // In the offset's colour.
    for (const auto& entity : drawn) EXPECT_EQ(entity->colorIndex(), 5);

    // The end on a street that does not open: refused, but not while dragging.
    r.endJoin = 2;
    r.endId = streettest::fakeId(31337);
    std::unique_ptr<TqDbStreet> joined(streettest::read(r));
    const ZcGePoint3d from(20 - 3.5, 11.5, 0);
    const Piece refused = piece(*joined, 2, from, 1, 1);
    EXPECT_EQ(refused.result, 0);
    expectNear(refused.line.endPoint(), ZcGePoint2d(16.5, 20));
    DraggingDraw dragging;
    const Piece dragged = piece(*joined, 2, from, 1, 1, &dragging);
    const auto draggedDrawn = taken(dragging);
    EXPECT_EQ(dragged.result, 1);
    expectNear(dragged.running, ZcGePoint2d(16.5, 20));
}

}  // namespace
