// A street's lines as whole curves, against geometry worked out by hand: a
// straight street, a side street starting on a main street (a T: its
// offset line begins with the junction arc on the main street's offset,
// its band piece is the stretch of that offset between the landing
// points), corners through rounded vertices, the joining of pieces, and
// the 3D lines with the elevations of the cross slopes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#include "cvtesting.h"
#include "streettesting.h"
#include "support/drawingtesting.h"
#include "tqobjects/tqdb3dpolyline.h"
#include "tqsiteplanobjects/tqdbstreet.h"
#include "tqsiteplanobjects/tqdbstreet3d.h"
#include "tqsiteplanobjects/tqrsstreetdocdata.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"

namespace polylinetest {

using streettest::Record;
using streettest::vertex;

constexpr double kEps = 1e-7;

struct Vertex {
    double x, y, bulge;
};

void expectVertices(const ZcDbPolyline& line, const std::vector<Vertex>& expected) {
    ASSERT_EQ(line.numVerts(), expected.size());
    for (unsigned int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        ZcGePoint2d p;
        double bulge = 0.0;
        line.getPointAt(i, p);
        line.getBulgeAt(i, bulge);
        EXPECT_NEAR(p.x, expected[i].x, kEps);
        EXPECT_NEAR(p.y, expected[i].y, kEps);
        EXPECT_NEAR(bulge, expected[i].bulge, kEps);
    }
}

std::unique_ptr<ZcDbPolyline> own(ZcDbPolyline* p) {
    return std::unique_ptr<ZcDbPolyline>(p);
}

// The area of the vertices by the shoelace formula (straight segments).
double shoelace(const std::vector<ZcGePoint2d>& ring) {
    double twice = 0.0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const ZcGePoint2d& a = ring[i];
        const ZcGePoint2d& b = ring[(i + 1) % ring.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2.0;
}

// Offsets 1 and 2 at 3.5 and 5.5 on both sides, named alike.
Record named(std::initializer_list<ZcGePoint2d> points, double radius = 0.0,
             TqJoinType join = kTqJoinSharp) {
    Record r;
    for (const ZcGePoint2d& p : points)
        r.vertices.push_back(vertex(p.x, p.y, {0, 3.5, 2.0}, {0, 3.5, 2.0}, radius, join));
    r.colors = {ZcCmColor(), ZcCmColor(), ZcCmColor()};
    r.names = {L"Ось", L"Проезжая часть", L"Тротуар"};
    r.couplings = {L"Ось", L"Проезжая часть", L"Тротуар"};
    return r;
}

struct StreetPolylines : cvtest::LoadedSitePlan {};

TEST_F(StreetPolylines, AStraightStreetGivesTwoVertexLinesAndStraightBandPieces) {
    Record r = named({{0, 0}, {20, 0}});
    r.leftStart = {ZcGePoint2d(), ZcGePoint2d(0, 3.5), ZcGePoint2d(0, 5.5)};
    r.rightStart = {ZcGePoint2d(), ZcGePoint2d(0, -3.5), ZcGePoint2d(0, -5.5)};
    r.leftEnd = {ZcGePoint2d(), ZcGePoint2d(20, 3.5), ZcGePoint2d(20, 5.5)};
    r.rightEnd = {ZcGePoint2d(), ZcGePoint2d(20, -3.5), ZcGePoint2d(20, -5.5)};
    r.leftStartVertices = r.rightStartVertices = r.leftEndVertices = r.rightEndVertices = {0, 0, 0};
    std::unique_ptr<TqDbStreet> street(streettest::read(r));

    ZcDbPolyline* raw = nullptr;
    ASSERT_EQ(street->CreateAxesPoly(raw), 1);
    expectVertices(*own(raw), {{0, 0, 0}, {20, 0, 0}});
    for (const int side : {1, -1}) {
        for (const auto& [index, width] : {std::pair{1, 3.5}, std::pair{2, 5.5}}) {
            SCOPED_TRACE(testing::Message() << "offset " << index << " side " << side);
            ASSERT_EQ(street->CreateOffsetPoly(raw, index, side), 1);
            expectVertices(*own(raw), {{0, side * width, 0}, {20, side * width, 0}});
        }
    }
    ASSERT_EQ(street->CreateOffsetPolyStart(raw, 2), 1);
    expectVertices(*own(raw), {{0, 5.5, 0}, {0, -5.5, 0}});
    ASSERT_EQ(street->CreateOffsetPolyEnd(raw, 1), 1);
    expectVertices(*own(raw), {{20, 3.5, 0}, {20, -3.5, 0}});

    // The band ring: 20 long, 7 and 11 across.
    EXPECT_NEAR(street->area(1), 20.0 * 7.0, kEps);
    EXPECT_NEAR(street->area(2), shoelace({{0, 5.5}, {20, 5.5}, {20, -5.5}, {0, -5.5}}), kEps);
    // Nothing to close.
    EXPECT_EQ(street->area(0), 0.0);
    EXPECT_EQ(street->area(3), 0.0);
}

TEST_F(StreetPolylines, AStreetOfOneVertexMakesNoLines) {
    std::unique_ptr<TqDbStreet> street(streettest::read(named({{0, 0}})));
    ZcDbPolyline* raw = nullptr;
    EXPECT_EQ(street->CreateAxesPoly(raw), 0);
    EXPECT_EQ(street->CreateOffsetPoly(raw, 1, 1), 0);
    EXPECT_EQ(raw, nullptr);
    EXPECT_EQ(street->area(1), 0.0);
}

// The main street along x from 0 to 40; the side street starts on it at
// x = 20 and runs up to y = 30. The start radius 6 is that of the outermost
// offset, so offset 1 turns with radius 8: on the left (x = 16.5) about
// (8.5, 11.5), landing at (8.5, 3.5); on the right about (31.5, 11.5).
struct TStart : cvtest::LoadedSitePlan {
    ZcDbObjectId mainId;
    void SetUp() override {
        cvtest::LoadedSitePlan::SetUp();
        mainId = tqtest::addToModelSpace(db(), streettest::read(named({{0, 0}, {40, 0}})));
    }
    Record starting() const {
        Record r = named({{20, 0}, {20, 30}});
        r.startJoin = TqDbStreet::kJoinOther;
        r.startId = mainId;
        r.startDirection = 1;
        r.radii[0] = r.radii[1] = 6.0;
        r.leftStart = {ZcGePoint2d(), ZcGePoint2d(8.5, 3.5)};
        r.rightStart = {ZcGePoint2d(), ZcGePoint2d(31.5, 3.5)};
        r.leftStartVertices = r.rightStartVertices = {0, 1};
        return r;
    }
};

TEST_F(TStart, TheOffsetLineBeginsWithTheJunctionArcTakenBackwards) {
    std::unique_ptr<TqDbStreet> side(streettest::read(starting()));
    // A quarter circle: bulge tan(pi / 8), turning counterclockwise from the
    // main street's offset up the left line (x = 16.5, centre (8.5, 11.5)),
    // clockwise on the right.
    const double quarter = std::tan(std::numbers::pi / 8.0);
    for (const int s : {1, -1}) {
        SCOPED_TRACE(s);
        const double x = 20 - s * 3.5;
        ZcDbPolyline* raw = nullptr;
        ASSERT_EQ(side->CreateOffsetPoly(raw, 1, s), 1);
        const auto line = own(raw);
        expectVertices(*line, {{x - s * 8.0, 3.5, s * quarter}, {x, 11.5, 0}, {x, 30, 0}});
        // The middle of the first segment lies on the junction arc.
        ZcGePoint3d middle;
        ASSERT_EQ(line->getPointAtParam(0.5, middle), Zcad::eOk);
        EXPECT_NEAR(ZcGePoint2d(middle.x, middle.y).distanceTo(ZcGePoint2d(x - s * 8.0, 11.5)), 8.0,
                    kEps);
    }
}

TEST_F(TStart, TheBandPieceIsTheMainStreetsOffsetBetweenTheLandingPoints) {
    std::unique_ptr<TqDbStreet> side(streettest::read(starting()));
    ZcDbPolyline* raw = nullptr;
    ASSERT_EQ(side->CreateOffsetPolyStart(raw, 1), 1);
    expectVertices(*own(raw), {{8.5, 3.5, 0}, {31.5, 3.5, 0}});
    // A start street that does not open gives no piece.
    Record lost = starting();
    lost.startId = streettest::fakeId(999999);
    std::unique_ptr<TqDbStreet> orphan(streettest::read(lost));
    raw = nullptr;
    EXPECT_EQ(orphan->CreateOffsetPolyStart(raw, 1), 0);
    EXPECT_EQ(raw, nullptr);
    // The end is free: the straight line between its own end points.
    Record r = starting();
    r.leftEnd = {ZcGePoint2d(), ZcGePoint2d(16.5, 30)};
    r.rightEnd = {ZcGePoint2d(), ZcGePoint2d(23.5, 30)};
    std::unique_ptr<TqDbStreet> ended(streettest::read(r));
    ASSERT_EQ(ended->CreateOffsetPolyEnd(raw, 1), 1);
    expectVertices(*own(raw), {{16.5, 30, 0}, {23.5, 30, 0}});
    // The band between the arcs: the offset lines from the main street up,
    // closed along the main street's offset and across the end.
    ASSERT_EQ(ended->CreateOffsetPolyStart(raw, 1), 1);
    own(raw);
    const double band = ended->area(1);
    // Rectangle 7 x 18.5 above the arcs' tops, plus the two corner pieces
    // between y = 3.5 and 11.5: 8 x 8 squares less a quarter circle each,
    // plus the 7 x 8 strip between them.
    const double corner = 64.0 - std::numbers::pi * 64.0 / 4.0;
    EXPECT_NEAR(band, 7.0 * 18.5 + 7.0 * 8.0 + 2.0 * corner, 1e-6);
}

TEST_F(StreetPolylines, CornersThroughRoundedVerticesInThePlanAndIn3D) {
    // Back on itself at a rounded vertex: the 2D axis makes a zero arc
    // there (the corner point twice, no bulge).
    std::unique_ptr<TqDbStreet> back(
        streettest::read(named({{0, 0}, {20, 0}, {5, 0}}, 2.0, kTqJoinRounded)));
    ZcDbPolyline* raw = nullptr;
    ASSERT_EQ(back->CreateAxesPoly(raw), 1);
    expectVertices(*own(raw), {{0, 0, 0}, {20, 0, 0}, {20, 0, 0}, {5, 0, 0}});
    // A straight run through a rounded vertex has no corner to round
    // either: the same zero arc.
    std::unique_ptr<TqDbStreet> straight(
        streettest::read(named({{0, 0}, {10, 0}, {20, 0}}, 2.0, kTqJoinRounded)));
    raw = nullptr;
    ASSERT_EQ(straight->CreateAxesPoly(raw), 1);
    expectVertices(*own(raw), {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {20, 0, 0}});
}

TEST_F(StreetPolylines, JoiningPiecesTakesTheFirstRuleThatMatchesTheTargetsEndFirst) {
    struct Exposed : TqDbStreet {
        using TqDbStreet::joinPoly;
    };
    auto line = [](std::vector<Vertex> points) {
        auto* p = new ZcDbPolyline();
        for (unsigned int i = 0; i < points.size(); ++i)
            p->addVertexAt(i, ZcGePoint2d(points[i].x, points[i].y), points[i].bulge);
        return p;
    };
    struct Case {
        const char* rule;
        std::vector<Vertex> piece, expected;
    };
    // Target (0, 0) -> (10, 0); the piece's first segment bulges 0.3.
    const std::vector<Case> cases = {
        // The piece ends where the target ends: appended backwards, bulges
        // negated.
        {"end to end",
         {{0, 5, 0.3}, {10, 0, 0}},
         {{0, 0, 0}, {10, 0, 0}, {10, 0, -0.3}, {0, 5, 0}}},
        // It starts there too and ends at the target's start: still the
        // end first, appended in its own order.
        {"end to start",
         {{10, 0, 0.3}, {5, 5, 0}, {0, 0, 0}},
         {{0, 0, 0}, {10, 0, 0}, {10, 0, 0.3}, {5, 5, 0}, {0, 0, 0}}},
        // Ends at the target's start: put in front as it is.
        {"start to end", {{0, 5, 0.3}, {0, 0, 0}}, {{0, 5, 0.3}, {0, 0, 0}, {0, 0, 0}, {10, 0, 0}}},
        // Starts at the target's start: put in front backwards.
        {"start to start",
         {{0, 0, 0.3}, {0, 5, 0}},
         {{0, 5, -0.3}, {0, 0, 0}, {0, 0, 0}, {10, 0, 0}}},
        // No ends meet: nothing changes.
        {"apart", {{3, 3, 0}, {4, 4, 0}}, {{0, 0, 0}, {10, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        ZcDbPolyline* target = line({{0, 0, 0}, {10, 0, 0}});
        const auto piece = own(line(c.piece));
        EXPECT_EQ(Exposed::joinPoly(target, piece.get()), 1);
        expectVertices(*own(target), c.expected);
    }
}

// A main street turning left through a rounded corner, and a side street of
// one or two bands coming square to its axis and ending on it, the junction
// found as STREETS finds it. Where each of the side street's bands lands on
// the corner's curb of its name, its end piece is a stretch of that curb's
// circle.
struct CornerLanding : cvtest::LoadedSitePlan {
    ZcDbObjectId mainId, sideId;

    // The side street ends at the main street's axis point at the
    // parameter, coming from outside the turn or from inside it.
    void build(double axisParam, bool fromOutside, int bands) {
        mainId = enter(named({{0, 0}, {100, 0}, {100, 100}}, 10.0, kTqJoinRounded));
        ZcGePoint3d at;
        ZcGeVector3d along;
        {
            ZcDbObjectPointer<TqDbStreet> main(mainId, ZcDb::kForRead);
            ZcDbPolyline* raw = nullptr;
            ASSERT_EQ(main->CreateAxesPoly(raw), 1);
            const auto axis = own(raw);
            ASSERT_EQ(axis->getPointAtParam(axisParam, at), Zcad::eOk);
            ASSERT_EQ(axis->getFirstDeriv(axisParam, along), Zcad::eOk);
        }
        const ZcGePoint2d end(at.x, at.y);
        const ZcGeVector2d away =
            ZcGeVector2d(along.y, -along.x).normal() * (fromOutside ? 1.0 : -1.0);
        const std::vector<double> widths =
            bands == 1 ? std::vector<double>{0, 3.5} : std::vector<double>{0, 3.5, 2.0};
        Record side;
        for (const ZcGePoint2d& p : {end + away * (fromOutside ? 30.0 : 8.0), end})
            side.vertices.push_back(vertex(p.x, p.y, widths, widths));
        side.colors.assign(widths.size(), ZcCmColor());
        side.names = {L"Ось", L"Проезжая часть", L"Тротуар"};
        side.names.resize(widths.size());
        side.couplings = side.names;
        sideId = enter(side);
        for (const ZcDbObjectId& id : {mainId, sideId}) {
            ZcDbObjectPointer<TqDbStreet> s(id, ZcDb::kForWrite);
            for (int k = 1; k < s->getWidthNum(); ++k) {
                s->findIntersectionStart(id, k);
                s->findIntersectionEnd(id, k);
            }
        }
    }
    ZcDbObjectId enter(const Record& r) {
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), streettest::read(r));
        addAllStreetId(id);
        return id;
    }
};

// Points of the line from one parameter to the other, evenly by parameter.
std::vector<ZcGePoint2d> denseAlong(const ZcDbPolyline& line, double from, double to) {
    constexpr int kSteps = 4000;
    std::vector<ZcGePoint2d> points;
    for (int j = 0; j <= kSteps; ++j) {
        ZcGePoint3d p;
        EXPECT_EQ(line.getPointAtParam(from + (to - from) * j / kSteps, p), Zcad::eOk);
        points.emplace_back(p.x, p.y);
    }
    return points;
}

// The centre of the circle through three points.
ZcGePoint2d circleThrough(const ZcGePoint2d& a, const ZcGePoint2d& b, const ZcGePoint2d& c) {
    const double d = 2.0 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
    return ZcGePoint2d((a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
                       (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d);
}

ZcGePoint2d pointOf(const ZcDbPolyline& line, double param) {
    ZcGePoint3d p;
    EXPECT_EQ(line.getPointAtParam(param, p), Zcad::eOk);
    return ZcGePoint2d(p.x, p.y);
}

TEST_F(CornerLanding, APieceCutInsideTheCornerArcStaysOnItsCircle) {
    // The axis arc runs over parameters 1 to 2: the side street lands in
    // its middle (both landing points on the curb's arc) or near its ends
    // (one on the arc, one on the straight leg beside it), from outside
    // the turn (the curb arcs of radius 19 and 21) or inside it (12 and
    // 10). A side street of two bands turns its first band's curb through
    // a fillet of radius 2 (the width beyond it), its second's sharply.
    struct Case {
        double axisParam;
        bool fromOutside;
        int bands;
    };
    for (const Case c :
         {Case{1.5, true, 1}, Case{1.5, false, 1}, Case{1.06, true, 1}, Case{1.94, false, 1},
          Case{1.5, true, 2}, Case{1.5, false, 2}, Case{1.1, true, 2}, Case{1.9, false, 2}}) {
        SCOPED_TRACE(testing::Message()
                     << "at " << c.axisParam << (c.fromOutside ? " outside, " : " inside, ")
                     << c.bands << " bands");
        // Each case in a drawing of its own.
        doc = openNewDrawing();
        build(c.axisParam, c.fromOutside, c.bands);
        if (HasFatalFailure()) return;
        ZcDbObjectPointer<TqDbStreet> main(mainId, ZcDb::kForRead);
        ZcDbObjectPointer<TqDbStreet> side(sideId, ZcDb::kForRead);
        ASSERT_EQ(side->getEndId(), mainId);
        ASSERT_EQ(side->getEndJoin(), TqDbStreet::kJoinOther);
        for (int band = 1; band <= c.bands; ++band) {
            SCOPED_TRACE(testing::Message() << "band " << band);
            // The main street's curb of the band, whole, and the circle of
            // its corner arc.
            ZcDbPolyline* raw = nullptr;
            const int q = main->getIndexOffsetByName(side->getNameOffset(band));
            ASSERT_EQ(main->CreateOffsetPoly(raw, q, side->getEndDirection()), 1);
            const auto curb = own(raw);
            std::optional<unsigned int> arcAt;
            for (unsigned int j = 0; j + 1 < curb->numVerts(); ++j) {
                double bulge = 0.0;
                curb->getBulgeAt(j, bulge);
                if (std::fabs(bulge) > 0.1) arcAt = j;
            }
            ASSERT_TRUE(arcAt.has_value());
            const ZcGePoint2d center = circleThrough(
                pointOf(*curb, *arcAt), pointOf(*curb, *arcAt + 0.5), pointOf(*curb, *arcAt + 1.0));
            const double radius = center.distanceTo(pointOf(*curb, *arcAt));
            const double width = band == 1 ? 3.5 : 5.5;
            EXPECT_NEAR(radius, 15.5 + (c.fromOutside ? width : -width), kEps);
            const ZcGePoint2d left = side->getLeftEnd(band), right = side->getRightEnd(band);

            for (const bool plain : {false, true}) {
                SCOPED_TRACE(plain ? "walked plainly" : "cut from the kept line");
                if (plain) {
                    // The street met keeps nothing: the piece is trimmed
                    // from its whole line.
                    ASSERT_EQ(main->upgradeOpen(), Zcad::eOk);
                    streettest::keepNothing(*main.object());
                    ASSERT_EQ(main->downgradeOpen(), Zcad::eOk);
                }
                raw = nullptr;
                ASSERT_EQ(side->CreateOffsetPolyEnd(raw, band), 1);
                const auto piece = own(raw);
                ASSERT_GE(piece->numVerts(), 2u);
                // Its ends are the landing points.
                ZcGePoint2d first, last;
                piece->getPointAt(0, first);
                piece->getPointAt(piece->numVerts() - 1, last);
                EXPECT_NEAR(std::min(first.distanceTo(left) + last.distanceTo(right),
                                     first.distanceTo(right) + last.distanceTo(left)),
                            0.0, kEps);
                // Every point of it lies on the curb, those of its arcs on
                // the corner's circle.
                bool bent = false;
                double offCircle = 0.0, offCurb = 0.0;
                for (unsigned int j = 0; j + 1 < piece->numVerts(); ++j) {
                    double bulge = 0.0;
                    piece->getBulgeAt(j, bulge);
                    bent = bent || bulge != 0.0;
                    for (int t = 0; t <= 32; ++t) {
                        const ZcGePoint2d p = pointOf(*piece, j + t / 32.0);
                        if (bulge != 0.0)
                            offCircle =
                                std::max(offCircle, std::fabs(p.distanceTo(center) - radius));
                        ZcGePoint3d onCurb;
                        ASSERT_EQ(curb->getClosestPointTo(ZcGePoint3d(p.x, p.y, 0), onCurb),
                                  Zcad::eOk);
                        offCurb = std::max(offCurb, p.distanceTo(ZcGePoint2d(onCurb.x, onCurb.y)));
                    }
                }
                EXPECT_TRUE(bent);
                EXPECT_NEAR(offCircle, 0.0, kEps);
                EXPECT_NEAR(offCurb, 0.0, kEps);

                // The band's area: its own two lines, joined along the curb
                // between the landing points and straight across the free
                // start.
                std::vector<ZcGePoint2d> ring;
                for (const int s : {1, -1}) {
                    raw = nullptr;
                    ASSERT_EQ(side->CreateOffsetPoly(raw, band, s), 1);
                    const auto line = own(raw);
                    double endParam = 0.0;
                    ASSERT_EQ(line->getEndParam(endParam), Zcad::eOk);
                    EXPECT_NEAR(pointOf(*line, endParam).distanceTo(s > 0 ? left : right), 0.0,
                                kEps);
                    std::vector<ZcGePoint2d> points = denseAlong(*line, 0.0, endParam);
                    if (s < 0) std::reverse(points.begin(), points.end());
                    ring.insert(ring.end(), points.begin(), points.end());
                    if (s > 0) {
                        double from = 0.0, to = 0.0;
                        ASSERT_EQ(curb->getParamAtPoint(ZcGePoint3d(left.x, left.y, 0), from),
                                  Zcad::eOk);
                        ASSERT_EQ(curb->getParamAtPoint(ZcGePoint3d(right.x, right.y, 0), to),
                                  Zcad::eOk);
                        const std::vector<ZcGePoint2d> along = denseAlong(*curb, from, to);
                        ring.insert(ring.end(), along.begin(), along.end());
                    }
                }
                EXPECT_NEAR(side->area(band), shoelace(ring), 1e-4);
                if (plain) {
                    // Its own record again: the street keeps once more.
                    ASSERT_EQ(main->upgradeOpen(), Zcad::eOk);
                    main->getVertexAt(0)->setOwnerDbObject(main.object());
                    ASSERT_EQ(main->downgradeOpen(), Zcad::eOk);
                }
            }
        }
    }
}

// ---- 3D

TqRsStreetSection slopedSection(double left, double slope, double right) {
    TqRsStreetSection::TqBand l, r;
    l.width = left;
    l.slope = slope;
    r.width = right;
    TqRsStreetSection::COneSection one;
    one.name = L"section";
    one.leftBands = {l};
    one.rightBands = {r};
    TqRsStreetSection set;
    set.appendSection(one);
    return set;
}

std::unique_ptr<TqDbStreet3D> street3d(const std::vector<ZcGePoint2d>& points, double radius = 0.0,
                                       TqJoinType join = kTqJoinSharp) {
    auto street = std::make_unique<TqDbStreet3D>();
    street->setSection(slopedSection(2.0, 0.1, 3.0));
    for (const ZcGePoint2d& p : points) {
        auto v = std::make_unique<TqRsStreetVertex>();
        v->setVertex(ZcGePoint3d(p.x, p.y, 0));
        v->setRadius(radius);
        v->setJoinType(join);
        v->setSectionIndex(0);
        street->appendVertex(std::move(v));
    }
    return street;
}

void expect3d(const TqDb3dPolyline& line, const std::vector<ZcGePoint3d>& expected) {
    ASSERT_EQ(line.numVerts(), expected.size());
    for (unsigned int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const ZcGePoint3d p = line.positionAt(static_cast<int>(i));
        EXPECT_NEAR(p.x, expected[i].x, kEps);
        EXPECT_NEAR(p.y, expected[i].y, kEps);
        EXPECT_NEAR(p.z, expected[i].z, kEps);
    }
}

TEST_F(StreetPolylines, A3DStreetsLinesCarryTheElevationsOfItsCrossSlopes) {
    auto street = street3d({{0, 0}, {20, 0}});
    const double drop = -std::tan(0.1) * 2.0;
    TqDb3dPolyline* line = nullptr;
    ASSERT_EQ(street->CreateOffset3DPoly(line, 1, 1), 1);
    expect3d(*std::unique_ptr<TqDb3dPolyline>(line), {{0, 2, drop}, {20, 2, drop}});
    ASSERT_EQ(street->CreateOffset3DPoly(line, 1, -1), 1);
    expect3d(*std::unique_ptr<TqDb3dPolyline>(line), {{0, -3, 0}, {20, -3, 0}});
    ASSERT_EQ(street->CreateAxes3DPoly(line), 1);
    expect3d(*std::unique_ptr<TqDb3dPolyline>(line), {{0, 0, 0}, {20, 0, 0}});
    ZcDbPolyline* flat = nullptr;
    ASSERT_EQ(street->CreateOffsetPoly(flat, 1, -1), 1);
    expectVertices(*own(flat), {{0, -3, 0}, {20, -3, 0}});
    // The band areas between each offset line and the axis.
    EXPECT_NEAR(street->area(1, 1), 40.0, kEps);
    EXPECT_NEAR(street->area(1, -1), 60.0, kEps);

    auto lone = street3d({{0, 0}});
    line = nullptr;
    EXPECT_EQ(lone->CreateAxes3DPoly(line), 0);
    EXPECT_EQ(lone->CreateOffset3DPoly(line, 1, 1), 0);
    EXPECT_EQ(line, nullptr);
    EXPECT_EQ(lone->area(1, 1), 0.0);
}

TEST_F(StreetPolylines, A3DAxisMakesAZeroArcWhereItsLegsAreParallel) {
    // Straight on through a rounded vertex: the corner is the vertex twice.
    auto straight = street3d({{0, 0}, {10, 0}, {20, 0}}, 2.0, kTqJoinRounded);
    ZcDbPolyline* raw = nullptr;
    ASSERT_EQ(straight->CreateAxesPoly(raw), 1);
    expectVertices(*own(raw), {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    // A right-angled turn with radius 2 + the outermost left width 2: the
    // arc from (6, 0) to (10, 4), a quarter turn to the left.
    auto turn = street3d({{0, 0}, {10, 0}, {10, 20}}, 2.0, kTqJoinRounded);
    ASSERT_EQ(turn->CreateAxesPoly(raw), 1);
    expectVertices(*own(raw),
                   {{0, 0, 0}, {6, 0, std::tan(std::numbers::pi / 8.0)}, {10, 4, 0}, {10, 20, 0}});
}

TEST_F(StreetPolylines, A3DOffsetLineFollowsTheInnerCornerArc) {
    // Left turn at (10, 0): the left offset (2 wide) is inside the turn and
    // turns with radius 0 + (2 - 2) = 0... so give the vertex a radius 3:
    // the arc of radius 3 tangent to y = 2 and x = 8 about (5, 5).
    auto turn = street3d({{0, 0}, {10, 0}, {10, 20}}, 3.0, kTqJoinSharp);
    ZcDbPolyline* raw = nullptr;
    ASSERT_EQ(turn->CreateOffsetPoly(raw, 1, 1), 1);
    const auto line = own(raw);
    expectVertices(*line,
                   {{0, 2, 0}, {5, 2, std::tan(std::numbers::pi / 8.0)}, {8, 5, 0}, {8, 20, 0}});
    ZcGePoint3d middle;
    ASSERT_EQ(line->getPointAtParam(1.5, middle), Zcad::eOk);
    EXPECT_NEAR(ZcGePoint2d(middle.x, middle.y).distanceTo(ZcGePoint2d(5, 5)), 3.0, kEps);
}

}  // namespace polylinetest
