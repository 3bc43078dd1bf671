// Street junctions against geometry worked out by hand: a side street
// ending or starting on a straight main street (a T), its junction arcs
// tangent to both streets' offsets with the junction radius, and the
// running point and direction the outline goes on with.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <memory>
#include <numbers>
#include <vector>

#include "cvtesting.h"
#include "streettesting.h"
#include "support/drawingtesting.h"
#include "headless/png.h"
#include "headless/recordingworlddraw.h"
#include "headless/scriptedsession.h"
#include "headless/svg.h"
#include "tqsiteplanobjects/tqrsstreetdocdata.h"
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

ZcGePoint2d plan2(const ZcGePoint3d& p) {
    return ZcGePoint2d(p.x, p.y);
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

namespace junctiontest {

// Streets entered in the document's list, as the commands enter them.
struct Junctions : TJunction {
    ZcDbObjectId enter(const Record& r) {
        const ZcDbObjectId id = add(r);
        addAllStreetId(id);
        return id;
    }
    void SetUp() override {
        TJunction::SetUp();
        addAllStreetId(mainId);
    }
    template <class F>
    void write(const ZcDbObjectId& id, F&& f) {
        ZcDbObjectPointer<TqDbStreet> s(id, ZcDb::kForWrite);
        ASSERT_EQ(s.openStatus(), Zcad::eOk);
        f(*s.object());
    }
};

TEST_F(Junctions, AStreetOfOneVertexHasNoJunctionButTheStartNotesTheId) {
    const ZcDbObjectId lone = add(through({{5, 5}}));
    write(lone, [&](TqDbStreet& s) {
        EXPECT_EQ(s.findIntersectionEnd(lone, 1), 0);
        EXPECT_TRUE(s.getLastJunctionId().isNull());
        EXPECT_EQ(s.findIntersectionStart(lone, 1), 0);
        EXPECT_EQ(s.getLastJunctionId(), lone);
    });
}

TEST_F(Junctions, AnEndOnNoStreetStaysFreeWithItsOwnEndPoints) {
    Record r = through({{20, 30}, {20, 10}});
    const ZcDbObjectId id = enter(r);
    write(id, [&](TqDbStreet& s) {
        EXPECT_EQ(s.findIntersectionEnd(id, 1), 1);
        EXPECT_EQ(s.getEndJoin(), TqDbStreet::kJoinFree);
        // Heading -y: left is +x.
        expectNear(s.getLeftEnd(1), ZcGePoint2d(23.5, 10));
        expectNear(s.getRightEnd(1), ZcGePoint2d(16.5, 10));
        EXPECT_EQ(s.findIntersectionStart(id, 2), 1);
        EXPECT_EQ(s.getStartJoin(), TqDbStreet::kJoinFree);
        expectNear(s.getLeftStart(2), ZcGePoint2d(25.5, 30));
        expectNear(s.getRightStart(2), ZcGePoint2d(14.5, 30));
    });
}

TEST_F(Junctions, AnEndOnTheMainStreetLandsOnItsOffsetsAndRegistersThere) {
    Record r = ending();
    r.endJoin = 0;
    r.endId = ZcDbObjectId();
    const ZcDbObjectId id = enter(r);
    write(id, [&](TqDbStreet& s) {
        for (int k = 1; k < 3; ++k) {
            ASSERT_EQ(s.findIntersectionStart(id, k), 1);
            ASSERT_EQ(s.findIntersectionEnd(id, k), 1);
        }
        EXPECT_EQ(s.getStartJoin(), TqDbStreet::kJoinFree);
        EXPECT_EQ(s.getEndJoin(), TqDbStreet::kJoinOther);
        EXPECT_EQ(s.getEndId(), mainId);
        EXPECT_EQ(s.getEndDirection(), 1);
        // Where the junction arcs end on B's offsets of the same name: R away
        // from the side street's offset lines (R = 8 and 6, see above).
        expectNear(s.getLeftEnd(1), ZcGePoint2d(31.5, 3.5));
        expectNear(s.getRightEnd(1), ZcGePoint2d(8.5, 3.5));
        expectNear(s.getLeftEnd(2), ZcGePoint2d(31.5, 5.5));
        expectNear(s.getRightEnd(2), ZcGePoint2d(8.5, 5.5));
        EXPECT_EQ(s.getLeftEndVertex(1), 1);
        EXPECT_EQ(s.getRightEndVertex(1), 1);
        EXPECT_EQ(s.getLastJunctionId(), id);
    });
    ZcDbObjectPointer<TqDbStreet> main(mainId, ZcDb::kForRead);
    ASSERT_EQ(main.openStatus(), Zcad::eOk);
    ASSERT_EQ(main->numSoftPtrIdStreets(), 1);
    EXPECT_EQ(main->getSoftPtrIdStreetAt(0), id);
}

// A junction radius of 0 meets the main street sharply: the outermost
// offset line runs straight on to B's offset of its name (the inner one
// still turns through the width between them, 2), as the street's own
// corners of radius 0 are sharp.
TEST_F(Junctions, AJunctionOfRadiusZeroMeetsTheMainStreetSharply) {
    Record r = ending();
    r.radii[2] = r.radii[3] = 0.0;
    {
        std::unique_ptr<TqDbStreet> side(streettest::read(r));
        for (const int s : {1, -1}) {
            SCOPED_TRACE(s);
            const double x = 20 + s * 5.5;
            const Piece p = piece(*side, 1, ZcGePoint3d(x, 30, 0), 2, s);
            ASSERT_EQ(p.result, 1);
            expectNear(p.line.startPoint(), ZcGePoint2d(x, 30));
            expectNear(p.line.endPoint(), ZcGePoint2d(x, 5.5));
            expectNear(p.running, ZcGePoint2d(x, 5.5));
            EXPECT_NEAR(p.arc.radius(), 0.0, kEps);
            expectNear(p.arc.center(), ZcGePoint2d(x, 5.5));
            EXPECT_EQ(p.index, 1);
            // The inner offset keeps its arc of radius 2.
            const Piece inner = piece(*side, 1, ZcGePoint3d(20 + s * 3.5, 30, 0), 1, s);
            ASSERT_EQ(inner.result, 1);
            EXPECT_NEAR(inner.arc.radius(), 2.0, kEps);
        }
    }
    {
        // Drawn: the straight line alone, ending on B's offset; no arc.
        std::unique_ptr<TqDbStreet> side(streettest::read(r));
        TqGiWorldDraw draw;
        ZcGePoint3d running;
        for (int vertex = 0; vertex < 2; ++vertex) {
            int index = vertex, s = 1;
            ASSERT_EQ(side->localCalcStreet(index, running, 2, s, &draw, nullptr, nullptr), 1);
        }
        const auto drawn = taken(draw);
        ASSERT_EQ(drawn.size(), 1u);
        const auto* line = ZcDbPolyline::cast(drawn[0].get());
        ASSERT_NE(line, nullptr);
        ASSERT_EQ(line->numVerts(), 2u);
        ZcGePoint2d a, b;
        line->getPointAt(0, a);
        line->getPointAt(1, b);
        expectNear(a, ZcGePoint2d(25.5, 30));
        expectNear(b, ZcGePoint2d(25.5, 5.5));
    }
    {
        // A start of radius 0: the same sharp meeting, whichever end of the
        // point arc the offset number asks for.
        Record st = starting();
        st.radii[0] = st.radii[1] = 0.0;
        std::unique_ptr<TqDbStreet> side(streettest::read(st));
        for (const int s : {1, -1}) {
            SCOPED_TRACE(s);
            for (const int offset : {2, -2}) {
                const Piece p = piece(*side, 0, ZcGePoint3d(), offset, s);
                ASSERT_EQ(p.result, 1);
                expectNear(p.running, ZcGePoint2d(20 - s * 5.5, 5.5));
                EXPECT_NEAR(p.arc.radius(), 0.0, kEps);
            }
        }
        TqGiWorldDraw draw;
        int index = 0, s = 1;
        ZcGePoint3d running;
        ASSERT_EQ(side->localCalcStreet(index, running, 2, s, &draw, nullptr, nullptr), 1);
        EXPECT_TRUE(taken(draw).empty());
    }
    r.endJoin = 0;
    r.endId = ZcDbObjectId();
    const ZcDbObjectId id = enter(r);
    write(id, [&](TqDbStreet& s) {
        for (int k = 1; k < 3; ++k) {
            ASSERT_EQ(s.findIntersectionStart(id, k), 1);
            ASSERT_EQ(s.findIntersectionEnd(id, k), 1);
        }
        EXPECT_EQ(s.getEndJoin(), TqDbStreet::kJoinOther);
        EXPECT_EQ(s.getEndId(), mainId);
        expectNear(s.getLeftEnd(1), ZcGePoint2d(25.5, 3.5));
        expectNear(s.getRightEnd(1), ZcGePoint2d(14.5, 3.5));
        expectNear(s.getLeftEnd(2), ZcGePoint2d(25.5, 5.5));
        expectNear(s.getRightEnd(2), ZcGePoint2d(14.5, 5.5));
        // The outermost line as a whole curve ends where it meets B's.
        ZcDbPolyline* raw = nullptr;
        ASSERT_EQ(s.CreateOffsetPoly(raw, 2, 1), 1);
        std::unique_ptr<ZcDbPolyline> line(raw);
        ZcGePoint3d last;
        line->getEndPoint(last);
        expectNear(last, ZcGePoint2d(25.5, 5.5));
        double length = 0.0, end = 0.0;
        line->getEndParam(end);
        line->getDistAtParam(end, length);
        EXPECT_NEAR(length, 30 - 5.5, 1e-6);
    });
}

TEST_F(Junctions, AStartOnTheMainStreetLandsOnItsOffsetsFromTheOtherSide) {
    Record r = starting();
    r.startJoin = 0;
    r.startId = ZcDbObjectId();
    const ZcDbObjectId id = enter(r);
    write(id, [&](TqDbStreet& s) {
        ASSERT_EQ(s.findIntersectionStart(id, 1), 1);
        EXPECT_EQ(s.getStartJoin(), TqDbStreet::kJoinOther);
        EXPECT_EQ(s.getStartId(), mainId);
        EXPECT_EQ(s.getStartDirection(), 1);
        // The side +1 step (left, x = 16.5) lands at x = 8.5; it is kept as
        // the right start point, and the side -1 step's as the left one.
        expectNear(s.getRightStart(1), ZcGePoint2d(8.5, 3.5));
        expectNear(s.getLeftStart(1), ZcGePoint2d(31.5, 3.5));
    });
}

TEST_F(Junctions, AtAHigherIndexAFreeEndStaysFree) {
    Record r = ending();
    r.endJoin = 0;
    r.endId = ZcDbObjectId();
    const ZcDbObjectId id = enter(r);
    write(id, [&](TqDbStreet& s) {
        ASSERT_EQ(s.findIntersectionEnd(id, 2), 1);
        EXPECT_EQ(s.getEndJoin(), TqDbStreet::kJoinFree);
        expectNear(s.getLeftEnd(2), ZcGePoint2d(25.5, 0));
    });
}

TEST_F(Junctions, AnEndOnAFreeStartContinuesIntoThatStreetUntilRecomputed) {
    // A comes down x = 0 onto B's start.
    const ZcDbObjectId a = enter(through({{0, 30}, {0, 0}}));
    write(a, [&](TqDbStreet& s) {
        ASSERT_EQ(s.findIntersectionEnd(a, 1), 1);
        EXPECT_EQ(s.getEndJoin(), TqDbStreet::kJoinOther);
        EXPECT_EQ(s.getEndId(), mainId);
        EXPECT_TRUE(s.getEndContinued());
        EXPECT_EQ(s.numVerts(), 2);
        const TqRsStreetVertex* copy = s.getVertexAt(2);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->getVertex(), ZcGePoint3d(40, 0, 0));
        EXPECT_EQ(copy->WidthNum(), 3);
    });
    {
        ZcDbObjectPointer<TqDbStreet> b(mainId, ZcDb::kForRead);
        ASSERT_EQ(b.openStatus(), Zcad::eOk);
        EXPECT_EQ(b->getStartContinuationId(), a);
        // The end point of A's axis.
        EXPECT_EQ(b->getStartContinuationPoint(), ZcGePoint3d(0, 0, 0));
    }
    // B left out of the candidates: recomputing drops the copy and B's link.
    eraseAllStreetIdAt(mainId);
    write(a, [&](TqDbStreet& s) {
        ASSERT_EQ(s.findIntersectionEnd(a, 1), 1);
        EXPECT_FALSE(s.getEndContinued());
        EXPECT_EQ(s.getVertexAt(2), nullptr);
        EXPECT_EQ(s.getEndJoin(), TqDbStreet::kJoinFree);
        EXPECT_TRUE(s.getEndId().isNull());
    });
    ZcDbObjectPointer<TqDbStreet> b(mainId, ZcDb::kForRead);
    ASSERT_EQ(b.openStatus(), Zcad::eOk);
    EXPECT_TRUE(b->getStartContinuationId().isNull());
}

TEST_F(Junctions, ARingContinuesIntoItselfAndItsStartStaysFree) {
    const ZcDbObjectId ring = enter(through({{0, 100}, {40, 100}, {40, 140}, {0, 140}, {0, 100}}));
    write(ring, [&](TqDbStreet& s) {
        ASSERT_EQ(s.findIntersectionStart(ring, 1), 1);
        EXPECT_EQ(s.getStartJoin(), TqDbStreet::kJoinFree);
        s.findIntersectionEnd(ring, 1);
        EXPECT_TRUE(s.getEndContinued());
        EXPECT_EQ(s.getStartContinuationId(), ring);
        const TqRsStreetVertex* copy = s.getVertexAt(5);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->getVertex(), ZcGePoint3d(40, 100, 0));
        EXPECT_EQ(s.getStartJoin(), TqDbStreet::kJoinFree);
        // Recomputed: one copy, not two.
        s.findIntersectionEnd(ring, 1);
        EXPECT_EQ(s.numVerts(), 5);
        EXPECT_EQ(s.getVertexAt(6), nullptr);
    });
    // Out of the candidates: the copy and the link to itself go.
    eraseAllStreetIdAt(ring);
    write(ring, [&](TqDbStreet& s) {
        s.findIntersectionEnd(ring, 1);
        EXPECT_FALSE(s.getEndContinued());
        EXPECT_EQ(s.getVertexAt(5), nullptr);
        EXPECT_TRUE(s.getStartContinuationId().isNull());
        EXPECT_EQ(s.getEndJoin(), TqDbStreet::kJoinFree);
    });
}

TEST_F(Junctions, AnOffsetNameTheMetStreetLacksIsReported) {
    Record r = ending();
    r.endJoin = 0;
    r.endId = ZcDbObjectId();
    r.couplings = {L"Ось", L"Проезжая часть", L"Газон"};
    const ZcDbObjectId id = enter(r);
    tqheadless::ScriptedInput in;
    write(id, [&](TqDbStreet& s) { ASSERT_EQ(s.findIntersectionEnd(id, 1), 1); });
    EXPECT_NE(in.transcript().find(L"\nСмещения \"Газон\" на примыкающем проезде нет"),
              std::wstring::npos);
}

}  // namespace junctiontest

namespace junctiontest {

// The drawn pieces of one offset line on one side, walked as the street
// draws itself; each as its two end points.
struct Drawn {
    std::vector<std::pair<ZcGePoint2d, ZcGePoint2d>> lines;
    int arcs = 0;
};

Drawn drawOffset(const TqDbStreet& street, int offset, int side) {
    TqGiWorldDraw draw;
    ZcGePoint3d running;
    for (int vertex = 0; vertex < static_cast<int>(street.numVerts()); ++vertex) {
        int index = vertex, s = side;
        EXPECT_EQ(street.localCalcStreet(index, running, offset, s, &draw, nullptr, nullptr), 1);
    }
    Drawn out;
    for (const auto& entity : taken(draw)) {
        if (const auto* line = ZcDbPolyline::cast(entity.get())) {
            ZcGePoint2d a, b;
            line->getPointAt(0, a);
            line->getPointAt(line->numVerts() - 1, b);
            out.lines.emplace_back(a, b);
        } else if (ZcDbArc::cast(entity.get())) {
            ++out.arcs;
        }
    }
    return out;
}

struct Openings : Junctions {
    // Every street's junctions computed, as a transformation computes them.
    void compute(const ZcDbObjectId& id) {
        write(id, [&](TqDbStreet& s) {
            for (int k = 1; k < s.getWidthNum(); ++k) {
                s.findIntersectionStart(id, k);
                s.findIntersectionEnd(id, k);
            }
        });
    }
    ZcDbObjectPointer<TqDbStreet> read(const ZcDbObjectId& id) {
        return ZcDbObjectPointer<TqDbStreet>(id, ZcDb::kForRead);
    }
};

TEST_F(Openings, TheMainStreetIsOpenedBetweenTheLandingPointsOfASideStreet) {
    Record r = ending();
    r.endJoin = 0;
    const ZcDbObjectId side = enter(r);
    compute(side);
    compute(mainId);
    auto main = read(mainId);
    ASSERT_EQ(main.openStatus(), Zcad::eOk);
    // Left side: the side street lands there, the line is drawn in two parts
    // that stop exactly at the ends of the side street's junction arcs.
    for (const auto& [offset, y] : {std::pair{1, 3.5}, std::pair{2, 5.5}}) {
        SCOPED_TRACE(offset);
        const Drawn left = drawOffset(*main, offset, 1);
        ASSERT_EQ(left.lines.size(), 2u);
        expectNear(left.lines[0].first, ZcGePoint2d(0, y));
        expectNear(left.lines[0].second, ZcGePoint2d(8.5, y));
        expectNear(left.lines[1].first, ZcGePoint2d(31.5, y));
        expectNear(left.lines[1].second, ZcGePoint2d(40, y));
        // The right side is whole.
        const Drawn right = drawOffset(*main, offset, -1);
        ASSERT_EQ(right.lines.size(), 1u);
        expectNear(right.lines[0].first, ZcGePoint2d(0, -y));
        expectNear(right.lines[0].second, ZcGePoint2d(40, -y));
    }
}

TEST_F(Openings, APieceBetweenTheTwoLandingSegmentsIsNotDrawnAndItsEndsAreNotFree) {
    // B with two straight interior vertices; the side street's right line
    // lands on segment 1, its left line on segment 3.
    const ZcDbObjectId bent = enter(through({{0, 50}, {20, 50}, {25, 50}, {40, 50}}));
    Record r = through({{20, 80}, {20, 50}});
    r.radii[2] = r.radii[3] = 6.0;
    const ZcDbObjectId side = enter(r);
    compute(side);
    compute(bent);
    {
        auto s = read(side);
        ASSERT_EQ(s.openStatus(), Zcad::eOk);
        ASSERT_EQ(s->getEndId(), bent);
        EXPECT_EQ(s->getLeftEndVertex(1), 3);
        EXPECT_EQ(s->getRightEndVertex(1), 1);
    }
    auto b = read(bent);
    ASSERT_EQ(b.openStatus(), Zcad::eOk);
    struct Case {
        int vertex;
        ZcGePoint2d from, to;
        int result, startFree, endFree;
    };
    for (const Case c :
         {Case{2, {20, 53.5}, {25, 53.5}, 1, 0, 0}, Case{1, {0, 53.5}, {20, 53.5}, 1, 1, 0},
          Case{3, {25, 53.5}, {40, 53.5}, 1, 0, 1}}) {
        SCOPED_TRACE(c.vertex);
        int startFree = 7, endFree = 7;
        EXPECT_EQ(b->findIntersectionPoints(c.vertex, 1, 1, startFree, endFree,
                                            ZcGePoint3d(c.from.x, c.from.y, 0),
                                            ZcGePoint3d(c.to.x, c.to.y, 0), nullptr),
                  c.result);
        EXPECT_EQ(startFree, c.startFree);
        EXPECT_EQ(endFree, c.endFree);
    }
    const Drawn left = drawOffset(*b, 1, 1);
    ASSERT_EQ(left.lines.size(), 2u);
    expectNear(left.lines[0].second, ZcGePoint2d(8.5, 53.5));
    expectNear(left.lines[1].first, ZcGePoint2d(31.5, 53.5));
}

TEST_F(Openings, AJoiningStreetWithoutADirectionDoesNotCut) {
    Record r = ending();
    r.endJoin = 0;
    const ZcDbObjectId side = enter(r);
    compute(side);
    compute(mainId);
    // The same landing points, but no side of B recorded.
    Record still = ending();
    still.endDirection = 0;
    {
        auto s = read(side);
        ASSERT_EQ(s.openStatus(), Zcad::eOk);
        still.leftEnd = {s->getLeftEnd(0), s->getLeftEnd(1), s->getLeftEnd(2)};
        still.rightEnd = {s->getRightEnd(0), s->getRightEnd(1), s->getRightEnd(2)};
        still.leftEndVertices = {1, 1, 1};
        still.rightEndVertices = {1, 1, 1};
    }
    const ZcDbObjectId undirected = add(still);
    write(mainId, [&](TqDbStreet& s) {
        s.removeSoftPtrIdStreets(side);
        s.appendSoftPtrIdStreets(undirected);
    });
    auto main = read(mainId);
    ASSERT_EQ(main.openStatus(), Zcad::eOk);
    EXPECT_EQ(drawOffset(*main, 1, 1).lines.size(), 1u);
}

TEST(StreetOpenings, ThePieceFromABorrowedStartVertexIsNeverDrawn) {
    Record r = through({{-10, 0}, {0, 0}, {10, 0}});
    r.startContinued = true;
    std::unique_ptr<TqDbStreet> s(streettest::read(r));
    int startFree = 7, endFree = 0;
    TqGiWorldDraw draw;
    EXPECT_EQ(s->findIntersectionPoints(1, 1, 1, startFree, endFree, ZcGePoint3d(-10, 3.5, 0),
                                        ZcGePoint3d(0, 3.5, 0), &draw),
              1);
    EXPECT_EQ(endFree, 1);
    EXPECT_EQ(draw.entityCount(), 0);
}

}  // namespace junctiontest

namespace junctiontest {

// A T junction, a cross (one street ending on the main street from the
// north, another starting on it to the south) and an L (a street whose end
// is the start of another) drawn for a person to look at.
}  // namespace junctiontest

namespace junctiontest {

TEST(StreetOutlineCorners, ACornerOfNoRadiusIsSharpOnTheInnerOutermostLine) {
    std::unique_ptr<TqDbStreet> s(streettest::read(through({{0, 0}, {20, 0}, {20, 20}})));
    // The left lines of a left turn at widths 5.5 and 3.5 meet at (14.5,
    // 5.5) and (16.5, 3.5); the inner radius there is 0 and 2.
    const Piece outer = piece(*s, 1, ZcGePoint3d(0, 5.5, 0), 2, 1);
    ASSERT_EQ(outer.result, 1);
    expectNear(outer.running, ZcGePoint2d(14.5, 5.5));
    expectNear(outer.line.endPoint(), ZcGePoint2d(14.5, 5.5));
    const Piece inner = piece(*s, 1, ZcGePoint3d(0, 3.5, 0), 1, 1);
    ASSERT_EQ(inner.result, 1);
    EXPECT_NEAR(inner.arc.radius(), 2.0, kEps);
}

}  // namespace junctiontest

namespace junctiontest {

// Every offset line of the streets drawn into a recording context.
void drawStreets(Openings& fixture, const std::vector<ZcDbObjectId>& ids,
                 tqheadless::RecordingWorldDraw& wd) {
    for (const ZcDbObjectId& id : ids) {
        auto s = fixture.read(id);
        ASSERT_EQ(s.openStatus(), Zcad::eOk);
        for (int offset = 1; offset < s->getWidthNum(); ++offset) {
            for (const int side : {1, -1}) {
                ZcGePoint3d running;
                // As the street draws itself: a borrowed end vertex is not walked.
                const int count = s->numVerts();
                for (int vertex = 0; vertex < count; ++vertex) {
                    int index = vertex, sd = side;
                    if (s->localCalcStreet(index, running, offset, sd, &wd, nullptr, nullptr) != 1)
                        break;
                }
            }
        }
    }
}

void writePicture(const tqheadless::RecordingWorldDraw& wd, const char* name) {
    std::filesystem::path dir = std::filesystem::current_path() / "pictures";
    std::filesystem::create_directories(dir);
    tqheadless::SvgOptions options;
    options.title = L"street junctions";
    EXPECT_TRUE(tqheadless::writeSvg(dir / (std::string(name) + ".svg"),
                                     tqheadless::renderSvg(wd.primitives(), options)));
    std::string error;
    const std::string png = tqheadless::renderPng(wd.primitives(), 1600, error);
    ASSERT_FALSE(png.empty()) << error;
    std::FILE* file = std::fopen((dir / (std::string(name) + ".png")).string().c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(png.data(), 1, png.size(), file);
    std::fclose(file);
}

TEST_F(Openings, APictureOfATACrossAndAnL) {
    auto coloured = [](Record r) {
        for (int i = 0; i < 3; ++i)
            r.colors[i].setColorIndex(static_cast<std::int16_t>(i == 0 ? 1 : i == 1 ? 7 : 3));
        return r;
    };
    // The L's corner is rounded (radius 4 on its inner outermost line).
    auto endingAt = [&](double x, double y0, const ZcDbObjectId&) {
        Record r = coloured(through({{x, y0 + 30}, {x, y0}}));
        r.radii[2] = r.radii[3] = 6.0;
        return r;
    };
    std::vector<ZcDbObjectId> ids = {mainId};
    write(mainId, [&](TqDbStreet& s) {
        for (int i = 0; i < 3; ++i) {
            ZcCmColor c;
            c.setColorIndex(static_cast<std::int16_t>(i == 0 ? 1 : i == 1 ? 7 : 3));
            s.setOffsetColorAt(i, c);
        }
    });
    ids.push_back(enter(endingAt(20, 0, mainId)));
    const ZcDbObjectId crossMain = enter(coloured(through({{60, 0}, {110, 0}})));
    ids.push_back(crossMain);
    ids.push_back(enter(endingAt(85, 0, crossMain)));
    Record south = coloured(through({{85, 0}, {85, -30}}));
    south.radii[0] = south.radii[1] = 6.0;
    ids.push_back(enter(south));
    ids.push_back(enter(coloured(through({{140, 30}, {140, 0}}, 4.0))));
    ids.push_back(enter(coloured(through({{140, 0}, {180, 0}}, 4.0))));
    for (const ZcDbObjectId& id : ids) compute(id);
    tqheadless::RecordingWorldDraw wd;
    wd.recordingContext().setDatabase(db());
    drawStreets(*this, ids, wd);
    writePicture(wd, "street-junctions");
}

TEST_F(Openings, APictureOfALoopAndARing) {
    Record loop = through({{0, 200}, {60, 200}, {60, 240}, {30, 240}, {30, 200}}, 4.0);
    loop.radii[2] = loop.radii[3] = 6.0;
    Record ring = through({{100, 200}, {140, 200}, {140, 240}, {100, 240}, {100, 200}}, 4.0);
    ring.radii[2] = ring.radii[3] = 6.0;
    const std::vector<ZcDbObjectId> ids = {enter(loop), enter(ring)};
    for (const ZcDbObjectId& id : ids) compute(id);
    tqheadless::RecordingWorldDraw wd;
    wd.recordingContext().setDatabase(db());
    drawStreets(*this, ids, wd);
    writePicture(wd, "street-loops");
}

}  // namespace junctiontest

namespace junctiontest {

TEST_F(Openings, ARingClosesThroughItsBorrowedVertexWithNoStrayArc) {
    Record r = through({{100, 200}, {140, 200}, {140, 240}, {100, 240}, {100, 200}}, 4.0);
    r.radii[2] = r.radii[3] = 6.0;
    const ZcDbObjectId ring = enter(r);
    compute(ring);
    {
        auto s = read(ring);
        ASSERT_EQ(s.openStatus(), Zcad::eOk);
        EXPECT_TRUE(s->getEndContinued());
        EXPECT_EQ(s->getStartJoin(), TqDbStreet::kJoinFree);
    }
    tqheadless::RecordingWorldDraw wd;
    wd.recordingContext().setDatabase(db());
    drawStreets(*this, {ring}, wd);
    // The ring turns left at each of its four corners: on the inside the
    // arcs of radius 4 + 2 (offset 1) and 4 (offset 2), about the corner's
    // centre 9.5 in from both axis lines; the outside is sharp.
    const auto arcs = wd.ofKind(tqheadless::RecordedPrimitive::Kind::kArc);
    ASSERT_EQ(arcs.size(), 8u);
    for (const auto& arc : arcs) {
        EXPECT_TRUE(std::fabs(arc.radius - 6.0) < kEps || std::fabs(arc.radius - 4.0) < kEps)
            << arc.radius;
        const ZcGePoint2d c = plan2(arc.center);
        EXPECT_TRUE((std::fabs(c.x - 109.5) < kEps || std::fabs(c.x - 130.5) < kEps) &&
                    (std::fabs(c.y - 209.5) < kEps || std::fabs(c.y - 230.5) < kEps))
            << c.x << " " << c.y;
    }
}

}  // namespace junctiontest

namespace junctiontest {

// A ring read with its end joined onto itself and no borrowed vertex: on
// the outer side the end meets its own start offset straight, without a
// junction arc.
TEST(StreetJunctionArcs, TheEndOfAClosedStreetMeetsItsStartOffsetWithoutAnArc) {
    Record r = through({{100, 200}, {140, 200}, {140, 240}, {100, 240}, {100, 200}});
    r.endJoin = 1;
    r.radii[2] = r.radii[3] = 6.0;
    std::unique_ptr<TqDbStreet> ring(streettest::read(r));
    TqGiWorldDraw draw;
    // Heading -y on the last segment: the right (outer) line is x = 96.5;
    // the first segment's right line is y = 196.5.
    const Piece p = piece(*ring, 4, ZcGePoint3d(96.5, 243.5, 0), 1, -1, &draw);
    ASSERT_EQ(p.result, 1);
    expectNear(p.running, ZcGePoint2d(96.5, 196.5));
    expectNear(p.line.endPoint(), ZcGePoint2d(96.5, 196.5));
    EXPECT_LE(p.arc.radius(), 1e-9);
    EXPECT_EQ(p.index, 1);
    EXPECT_EQ(p.side, -1);
    const auto drawn = taken(draw);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(ZcDbArc::cast(drawn[0].get()), nullptr);
    // The inner side turns into the first segment's inner line through a
    // junction arc of radius 6 + 2.
    const Piece inner = piece(*ring, 4, ZcGePoint3d(103.5, 236.5, 0), 1, 1);
    ASSERT_EQ(inner.result, 1);
    EXPECT_NEAR(inner.arc.radius(), 8.0, kEps);
    expectNear(inner.arc.center(), ZcGePoint2d(111.5, 211.5));
}

}  // namespace junctiontest

namespace junctiontest {

// A start said to lie on the street itself where no later segment passes:
// the search finds nothing and the start is drawn free, not as a junction
// on segment 1.
TEST(StreetJunctionArcs, ASelfJunctionAtTheStartThatFindsNothingLeavesTheStartFree) {
    Record r = through({{0, 0}, {20, 0}, {40, 0}});
    r.startJoin = 1;
    r.radii[0] = r.radii[1] = 6.0;
    std::unique_ptr<TqDbStreet> s(streettest::read(r));
    TqGiWorldDraw draw;
    const Piece p = piece(*s, 0, ZcGePoint3d(), 1, 1, &draw);
    ASSERT_EQ(p.result, 1);
    expectNear(p.running, ZcGePoint2d(0, 3.5));
    EXPECT_EQ(p.index, -1);
    EXPECT_EQ(p.side, 0);
    EXPECT_EQ(draw.entityCount(), 0);
}

}  // namespace junctiontest

namespace junctiontest {

// Landing points as a street starting on B at x = 20 might have left them,
// told apart from what its junction would compute, to see how the piece
// treats them.
TEST_F(Openings, ALandingPointBehindThePiecesStartIsRefused) {
    compute(mainId);
    Record r = starting();
    r.startDirection = 1;
    r.leftStart = {{0, 0}, {30, 3.5}};
    r.rightStart = {{0, 0}, {5, 3.5}};
    r.leftStartVertices = {1, 1};
    r.rightStartVertices = {1, 1};
    const ZcDbObjectId side = add(r);
    write(mainId, [&](TqDbStreet& s) { s.appendSoftPtrIdStreets(side); });
    auto main = read(mainId);
    ASSERT_EQ(main.openStatus(), Zcad::eOk);
    // The piece from x = 10: the point at x = 5 lies behind its start.
    int startFree = 7, endFree = 7;
    EXPECT_EQ(main->findIntersectionPoints(1, 1, 1, startFree, endFree, ZcGePoint3d(10, 3.5, 0),
                                           ZcGePoint3d(40, 3.5, 0), nullptr),
              1);
    EXPECT_EQ(startFree, 0);
    EXPECT_EQ(endFree, 1);
    // From x = 0 both points are on the piece and its ends stay free.
    EXPECT_EQ(main->findIntersectionPoints(1, 1, 1, startFree, endFree, ZcGePoint3d(0, 3.5, 0),
                                           ZcGePoint3d(40, 3.5, 0), nullptr),
              1);
    EXPECT_EQ(startFree, 1);
    EXPECT_EQ(endFree, 1);
}

// A listed street that does not join the street is passed over when the
// street is drawn, and the drawing leaves the list as it was.
TEST_F(Openings, AStreetThatDoesNotJoinIsPassedOverWhenDrawnAndStaysListed) {
    compute(mainId);
    const ZcDbObjectId away = add(through({{0, 80}, {40, 80}}));
    Record r = ending();
    r.endJoin = 0;
    const ZcDbObjectId side = enter(r);
    compute(side);
    Drawn alone;
    {
        auto main = read(mainId);
        ASSERT_EQ(main.openStatus(), Zcad::eOk);
        ASSERT_EQ(main->numSoftPtrIdStreets(), 1);
        alone = drawOffset(*main, 1, 1);
    }
    write(mainId, [&](TqDbStreet& s) { s.appendSoftPtrIdStreets(away); });
    auto main = read(mainId);
    ASSERT_EQ(main.openStatus(), Zcad::eOk);
    ASSERT_EQ(main->numSoftPtrIdStreets(), 2);
    const Drawn drawn = drawOffset(*main, 1, 1);
    ASSERT_EQ(main->numSoftPtrIdStreets(), 2);
    EXPECT_EQ(main->getSoftPtrIdStreetAt(0), side);
    EXPECT_EQ(main->getSoftPtrIdStreetAt(1), away);
    EXPECT_EQ(drawn.arcs, alone.arcs);
    ASSERT_EQ(drawn.lines.size(), alone.lines.size());
    EXPECT_EQ(drawn.lines.size(), 2u);
    for (std::size_t i = 0; i < drawn.lines.size(); ++i) {
        expectNear(drawn.lines[i].first, alone.lines[i].first);
        expectNear(drawn.lines[i].second, alone.lines[i].second);
    }
}

}  // namespace junctiontest

namespace junctiontest {

// A corner arc shortened at the landing point of a street ending on it:
// the part after the point, or the part before it.
TEST_F(Openings, ACornerArcIsShortenedAtALandingPointOnIt) {
    compute(mainId);
    const double c = std::sqrt(0.5);
    const ZcGePoint2d onArc(10 * c, 10 * c);
    Record r = through({{50, 50}, {60, 60}});
    r.endJoin = 2;
    r.endId = mainId;
    r.leftEnd = {{0, 0}, onArc};
    r.rightEnd = {{0, 0}, {100, 100}};  // not on the arc
    const ZcDbObjectId side = add(r);
    write(mainId, [&](TqDbStreet& s) { s.appendSoftPtrIdStreets(side); });
    auto main = read(mainId);
    ASSERT_EQ(main.openStatus(), Zcad::eOk);
    // A quarter of radius 10 about the origin, from (10, 0) to (0, 10).
    const ZcGeCircArc2d quarter(ZcGePoint2d(0, 0), 10.0, 0.0, std::numbers::pi / 2);
    for (const int keepEnd : {1, 0}) {
        SCOPED_TRACE(keepEnd);
        ZcGeCircArc2d arc = quarter;
        EXPECT_EQ(main->trimArcByFindingIntersectionPoints(1, arc, keepEnd), 1);
        EXPECT_NEAR(arc.radius(), 10.0, kEps);
        expectNear(arc.center(), ZcGePoint2d(0, 0));
        expectNear(arc.startPoint(), keepEnd ? onArc : ZcGePoint2d(10, 0));
        expectNear(arc.endPoint(), keepEnd ? ZcGePoint2d(0, 10) : onArc);
    }
    // A point at an end of the arc leaves it whole.
    ZcGeCircArc2d whole(ZcGePoint2d(0, 0), 10.0, std::numbers::pi / 4, std::numbers::pi / 2);
    main->trimArcByFindingIntersectionPoints(1, whole, 1);
    expectNear(whole.startPoint(), onArc);
    expectNear(whole.endPoint(), ZcGePoint2d(0, 10));
}

}  // namespace junctiontest

namespace junctiontest {

// A main street of three bands turning left through a rounded corner, and
// side streets of one to three bands ending on the corner's axis arc,
// square to it or at a slant, from outside the turn or from inside it.
// Each band's curb turns into the main street's curb of its name through
// a fillet of the junction radius that turns away from the side street's
// axis, tangent to the curb line and to the curb's circle, and lands on
// that circle.
struct CornerJunctions : cvtest::LoadedSitePlan {
    static constexpr double kMainWidths[] = {0, 3.5, 5.5, 7.0};
    static constexpr double kSideWidths[] = {0, 3.0, 5.0, 6.5};
    static constexpr double kJunctionRadius = 3.0;
    // The corner of radius 40 plus the outermost width: the axis arc about
    // (100 - 47, 47) from (53, 0) to (100, 47).
    static constexpr double kAxisRadius = 47.0;
    const ZcGePoint2d centre{100.0 - kAxisRadius, kAxisRadius};
    const std::vector<const wchar_t*> names = {L"Ось", L"Проезжая часть", L"Тротуар", L"Газон"};

    ZcDbObjectId enter(const Record& r) {
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), streettest::read(r));
        addAllStreetId(id);
        return id;
    }
    Record street(std::initializer_list<ZcGePoint2d> points, const double* widths, int bands,
                  double radius, TqJoinType join) const {
        std::vector<double> steps;
        for (int k = 0; k <= bands; ++k) steps.push_back(k ? widths[k] - widths[k - 1] : 0.0);
        Record r;
        for (const ZcGePoint2d& p : points)
            r.vertices.push_back(vertex(p.x, p.y, steps, steps, radius, join));
        r.colors.assign(bands + 1, ZcCmColor());
        r.names.assign(names.begin(), names.begin() + bands + 1);
        r.couplings = r.names;
        return r;
    }
};

TEST_F(CornerJunctions, EachBandsCurbLandsOnTheCornersCurbThroughATangentFillet) {
    constexpr double kSlant = 25.0 * std::numbers::pi / 180.0;
    struct Case {
        int bands;
        bool fromOutside;
        double slant;  // of the side street's axis against the corner's radius
    };
    std::vector<Case> cases;
    for (int bands = 1; bands <= 3; ++bands)
        for (const bool fromOutside : {true, false})
            for (const double slant : {0.0, kSlant, -kSlant})
                cases.push_back({bands, fromOutside, slant});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.bands << " bands, " << (c.fromOutside ? "outside" : "inside")
                     << ", slant " << c.slant);
        doc = openNewDrawing();
        enter(street({{0, 0}, {100, 0}, {100, 100}}, kMainWidths, 3, 40.0, kTqJoinRounded));
        // The side street ends on the middle of the axis arc.
        const double at = -std::numbers::pi / 4;
        const ZcGeVector2d radial(std::cos(at), std::sin(at));
        const ZcGePoint2d end = centre + radial * kAxisRadius;
        const ZcGeVector2d back =
            ZcGeVector2d(radial).rotateBy(c.slant) * (c.fromOutside ? 30.0 : -25.0);
        Record r = street({{end.x + back.x, end.y + back.y}, {end.x, end.y}}, kSideWidths, c.bands,
                          0.0, kTqJoinSharp);
        for (double& radius : r.radii) radius = kJunctionRadius;
        const ZcDbObjectId id = enter(r);
        ZcDbObjectPointer<TqDbStreet> side(id, ZcDb::kForWrite);
        ASSERT_EQ(side.openStatus(), Zcad::eOk);
        for (int k = 1; k <= c.bands; ++k) {
            ASSERT_EQ(side->findIntersectionStart(id, k), 1);
            ASSERT_EQ(side->findIntersectionEnd(id, k), 1);
        }
        EXPECT_EQ(side->getEndJoin(), TqDbStreet::kJoinOther);
        // The side street's frame: along its axis towards the end, and its
        // left normal.
        const ZcGeVector2d along = (-back).normal();
        const ZcGeVector2d left = along.perpVector();
        const ZcGePoint2d start = end + back;
        for (int k = 1; k <= c.bands; ++k)
            for (const int s : {1, -1}) {
                SCOPED_TRACE(testing::Message() << "band " << k << " side " << s);
                const double width = kSideWidths[k];
                const double fillet = kJunctionRadius + kSideWidths[c.bands] - width;
                const double curb =
                    kAxisRadius + (c.fromOutside ? kMainWidths[k] : -kMainWidths[k]);
                const ZcGePoint2d landing = s > 0 ? side->getLeftEnd(k) : side->getRightEnd(k);
                EXPECT_NEAR(landing.distanceTo(centre), curb, kEps);

                const ZcGePoint2d from = start + left * (s * width);
                const Piece p = piece(*side.object(), 1, ZcGePoint3d(from.x, from.y, 0), k, s);
                ASSERT_EQ(p.result, 1);
                expectNear(p.running, landing);
                const ZcGeCircArc2d& arc = p.arc;
                const ZcGePoint2d o = arc.center();
                EXPECT_NEAR(arc.radius(), fillet, kEps);
                // It leaves the curb line, turning away from the axis ...
                const auto offAxis = [&](const ZcGePoint2d& q) {
                    return (q - start).dotProduct(left) * s;
                };
                EXPECT_NEAR(offAxis(arc.startPoint()), width, kEps);
                const double reach = (arc.startPoint() - start).dotProduct(along);
                EXPECT_GE(reach, 0.0);
                EXPECT_LE(reach, back.length());
                EXPECT_NEAR(offAxis(o), width + fillet, kEps);
                // ... and ends touching the curb's circle at the landing point.
                expectNear(arc.endPoint(), landing);
                const double apart = o.distanceTo(centre);
                EXPECT_NEAR(std::min(std::fabs(apart - (curb + fillet)),
                                     std::fabs(apart - std::fabs(curb - fillet))),
                            0.0, kEps);
            }
    }
}

}  // namespace junctiontest
