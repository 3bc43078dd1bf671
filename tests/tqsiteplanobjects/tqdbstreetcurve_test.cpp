// The plan street as a host curve, against geometry worked out by hand: a
// straight street (0,0) (10,0) (30,0) and a street turning left at (10,0)
// through a corner arc; stations, splits, extensions, extents, snaps on the
// line under the cursor and the crossings of streets with lines and with
// each other.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "cvtesting.h"
#include "streettesting.h"
#include "tqsiteplanobjects/tqdbstreet.h"
#include "tqsiteplanobjects/tqrsstreetdocdata.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/ge/zcgeplane.h"

namespace streetcurvetest {

using streettest::Record;
using streettest::vertex;

// Absolute tolerance for coordinates and parameters. Lengths and areas, and points reached along
// the arc, are compared with a looser 1e-6 instead.
constexpr double kEps = 1e-7;
constexpr double kPi = std::numbers::pi;

// Offsets 1 and 2 at 3.5 and 5.5 on both sides, with names and colours.
Record street(std::initializer_list<ZcGePoint2d> points, double radius = 0.0,
              TqJoinType join = kTqJoinSharp) {
    // The widths are steps from one offset line to the next, not distances from the axis: 0, then
    // 3.5, then 3.5 + 2.0 = 5.5. The tests below rely on these sums.
    Record r;
    for (const ZcGePoint2d& p : points)
        r.vertices.push_back(vertex(p.x, p.y, {0, 3.5, 2.0}, {0, 3.5, 2.0}, radius, join));
    // The colour indexes 1, 2 and 3 differ for each offset, the axis included, so a colour copied
    // to the wrong offset shows up.
    for (int i = 0; i < 3; ++i) {
        ZcCmColor color;
        color.setColorIndex(static_cast<std::int16_t>(i + 1));
        r.colors.push_back(color);
    }
    r.names = {L"Ось", L"Проезжая часть", L"Тротуар"};
    r.couplings = {L"Ось", L"Проезжая часть", L"Тротуар"};
    // Four different radii, read back in the piece test as left start, right start, left end and
    // right end. Equal values would hide a swap of sides or ends.
    r.radii[0] = 1.0;
    r.radii[1] = 2.0;
    r.radii[2] = 3.0;
    r.radii[3] = 4.0;
    return r;
}

// Takes ownership of the raw pointer that the reader hands back, so each test frees its street
// when it leaves scope.
std::unique_ptr<TqDbStreet> made(const Record& r) {
    return std::unique_ptr<TqDbStreet>(streettest::read(r));
}

// The straight street of three vertices: axis parameters 0, 1, 2 at x = 0,
// 10, 30.
std::unique_ptr<TqDbStreet> straight() {
    // A parameter counts legs, not length, so the same step covers different distances: 0.5 is x =
    // 5 on the first leg, while 1.5 is x = 10 + 0.5 * 20 = 20 on the second.
    return made(street({{0, 0}, {10, 0}, {30, 0}}));
}

// Turning left at (10,0) with radius 2: the axis arc takes the outermost
// left width (5.5), radius 7.5 about (2.5, 7.5), from (2.5,0) to (10,7.5);
// axis parameters 0 (0,0), 1 (2.5,0), 2 (10,7.5), 3 (10,20).
std::unique_ptr<TqDbStreet> cornered() {
    Record r = street({{0, 0}, {10, 0}, {10, 20}});
    // Only the middle vertex is rounded. The two end vertices keep radius 0 and the sharp join
    // they got from street().
    r.vertices[1].setRadius(2.0);
    r.vertices[1].setJoinType(kTqJoinRounded);
    return made(r);
}

// Radius of the axis arc in cornered(): 2.0 + 5.5. At a right angle the arc begins and ends this
// same distance from the corner, hence 10 - 7.5 = 2.5 on the first leg and y = 7.5 on the last.
constexpr double kArc = 7.5;

// The elevation is compared with 0 as well, so a plan point that picks up a height fails.
void expectPoint(const ZcGePoint3d& p, double x, double y) {
    EXPECT_NEAR(p.x, x, kEps);
    EXPECT_NEAR(p.y, y, kEps);
    EXPECT_NEAR(p.z, 0.0, kEps);
}

// Reads the stored vertices, not the drawn axis: a rounded corner comes back as its uncut vertex,
// (10,0) for cornered(), and not as the two ends of its arc.
std::vector<ZcGePoint2d> pointsOf(const TqDbStreet& s) {
    std::vector<ZcGePoint2d> out;
    for (int i = 0; i < s.numVerts(); ++i) {
        const ZcGePoint3d p = s.getVertexAt(i)->getVertex();
        out.emplace_back(p.x, p.y);
    }
    return out;
}

void expectVertices(const TqDbStreet& s, const std::vector<ZcGePoint2d>& expected) {
    const auto got = pointsOf(s);
    // A failed ASSERT returns from this helper only. It keeps the loop from reading past the
    // shorter list, while the calling test goes on with its next line.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(got[i].x, expected[i].x, kEps);
        EXPECT_NEAR(got[i].y, expected[i].y, kEps);
    }
}

// The pieces of a split, owned.
std::vector<std::unique_ptr<TqDbStreet>> pieces(ZcDbVoidPtrArray& curves) {
    std::vector<std::unique_ptr<TqDbStreet>> out;
    for (void* p : curves) {
        // The array holds untyped pointers to entities. The cast goes back to ZcDbEntity first and
        // up to ZcRxObject from there, because a void pointer may only be turned back into the
        // type it was made from.
        auto* s = TqDbStreet::cast(static_cast<ZcRxObject*>(static_cast<ZcDbEntity*>(p)));
        EXPECT_NE(s, nullptr);
        // From here the returned vector owns the piece, while the array still holds the bare
        // pointer. Call this once per array, or the same street would be deleted twice.
        out.emplace_back(s);
    }
    return out;
}

// Adds nothing to the loaded site plan fixture. It gives these tests their own suite name and
// StreetCrossings a base to derive from.
struct StreetCurve : cvtest::LoadedSitePlan {};

// One vertex makes no leg and so no axis to forward the queries to. The test pins down that
// callers get eOk all the same, so success alone does not tell them that the output was written.
TEST_F(StreetCurve, AStreetOfOneVertexAnswersEveryForwardedQueryWithSuccessAndLeavesItsOutput) {
    auto s = made(street({{5, 5}}));
    // Start values that none of the queries could plausibly produce for a street at (5,5), so that
    // a written output is noticed.
    const ZcGePoint3d marker(7, 8, 9);
    const ZcGeVector3d vmarker(1, 2, 3);
    struct Case {
        const char* name;
        // Every query receives all three outputs and uses the one it needs. That lets one loop
        // check that the other two were left alone too.
        std::function<Zcad::ErrorStatus(double&, ZcGePoint3d&, ZcGeVector3d&)> query;
    };
    const TqDbStreet& c = *s;
    const std::vector<Case> cases = {
        {"getStartParam",
         [&](double& d, ZcGePoint3d&, ZcGeVector3d&) { return c.getStartParam(d); }},
        {"getEndParam", [&](double& d, ZcGePoint3d&, ZcGeVector3d&) { return c.getEndParam(d); }},
        {"getPointAtParam",
         [&](double&, ZcGePoint3d& p, ZcGeVector3d&) { return c.getPointAtParam(0.5, p); }},
        {"getParamAtPoint",
         [&](double& d, ZcGePoint3d&, ZcGeVector3d&) {
             return c.getParamAtPoint({5, 5, 0}, d);
         }},
        {"getDistAtParam",
         [&](double& d, ZcGePoint3d&, ZcGeVector3d&) { return c.getDistAtParam(0.5, d); }},
        {"getParamAtDist",
         [&](double& d, ZcGePoint3d&, ZcGeVector3d&) { return c.getParamAtDist(0.5, d); }},
        {"getDistAtPoint",
         [&](double& d, ZcGePoint3d&, ZcGeVector3d&) {
             return c.getDistAtPoint({5, 5, 0}, d);
         }},
        {"getPointAtDist",
         [&](double&, ZcGePoint3d& p, ZcGeVector3d&) { return c.getPointAtDist(1.0, p); }},
        {"getFirstDeriv",
         [&](double&, ZcGePoint3d&, ZcGeVector3d& v) { return c.getFirstDeriv(0.5, v); }},
        {"getSecondDeriv",
         [&](double&, ZcGePoint3d&, ZcGeVector3d& v) { return c.getSecondDeriv(0.5, v); }},
        {"getClosestPointTo",
         [&](double&, ZcGePoint3d& p, ZcGeVector3d&) {
             // The last argument, false, asks for no extension of the curve beyond its ends.
             return c.getClosestPointTo({1, 1, 0}, p, false);
         }},
        {"getClosestPointTo along",
         [&](double&, ZcGePoint3d& p, ZcGeVector3d&) {
             return c.getClosestPointTo({1, 1, 0}, ZcGeVector3d::kZAxis, p, false);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The outputs are set afresh for each case, so a value written by one query cannot be
        // taken for the work of the next.
        double d = 42.0;
        ZcGePoint3d p = marker;
        ZcGeVector3d v = vmarker;
        EXPECT_EQ(k.query(d, p, v), Zcad::eOk);
        EXPECT_EQ(d, 42.0);
        EXPECT_EQ(p, marker);
        EXPECT_EQ(v, vmarker);
    }
    // The box starts out valid and away from the street. Had the vertex been added, the maximum
    // corner would have moved to (5,5,6).
    ZcDbExtents extents(ZcGePoint3d(1, 2, 3), ZcGePoint3d(4, 5, 6));
    EXPECT_EQ(s->getGeomExtents(extents), Zcad::eOk);
    EXPECT_EQ(extents.minPoint(), ZcGePoint3d(1, 2, 3));
    EXPECT_EQ(extents.maxPoint(), ZcGePoint3d(4, 5, 6));
    EXPECT_FALSE(s->isPlanar());
    EXPECT_EQ(s->subentPtr(ZcDbFullSubentPath()), nullptr);
    // A station of -1 means that there is no axis. It differs from 0, which is a real answer: the
    // start of a street.
    EXPECT_EQ(s->stationAtPoint(ZcGePoint2d(5, 5)), -1.0);
    EXPECT_EQ(s->pointAtStation(0.0), ZcGePoint2d());
    // Start and end are the one vertex.
    ZcGePoint3d start, end;
    EXPECT_EQ(s->getStartPoint(start), Zcad::eOk);
    EXPECT_EQ(s->getEndPoint(end), Zcad::eOk);
    expectPoint(start, 5, 5);
    expectPoint(end, 5, 5);
    ZcDbVoidPtrArray curves;
    // With no axis even an empty list of parameters gives no piece, whereas a street with an axis
    // gives one whole copy for the same list, as the case "none" of the splitting test shows.
    EXPECT_EQ(s->getSplitCurves(ZcGeDoubleArray(), curves), Zcad::eOk);
    EXPECT_EQ(curves.length(), 0);
}

TEST_F(StreetCurve, TheCurveQueriesFollowTheAxisWithItsCornerArc) {
    auto s = cornered();
    // Negative start values make a query that reports success without writing its output fail the
    // comparisons below.
    double start = -1, end = -1;
    ASSERT_EQ(s->getStartParam(start), Zcad::eOk);
    ASSERT_EQ(s->getEndParam(end), Zcad::eOk);
    EXPECT_NEAR(start, 0.0, kEps);
    // Two legs and the arc between them are three axis segments, each one parameter unit long.
    EXPECT_NEAR(end, 3.0, kEps);
    ZcGePoint3d p;
    ASSERT_EQ(s->getPointAtParam(1.0, p), Zcad::eOk);
    expectPoint(p, 10 - kArc, 0);
    ASSERT_EQ(s->getPointAtParam(2.0, p), Zcad::eOk);
    expectPoint(p, 10, kArc);
    // Along the axis: the first leg, a quarter circle, the last leg.
    double length = 0.0;
    ASSERT_EQ(s->getDistAtParam(end, length), Zcad::eOk);
    // 2.5 + 11.781 + 12.5 is about 26.781, shorter than the 30 of the uncut legs.
    EXPECT_NEAR(length, 2.5 + kPi / 2 * kArc + 12.5, 1e-6);
    ZcGeVector3d along;
    // Parameter 2.5 lies halfway along the last leg, which runs straight up. Only the sign of y is
    // checked, so the test does not depend on the length of the derivative.
    ASSERT_EQ(s->getFirstDeriv(2.5, along), Zcad::eOk);
    EXPECT_NEAR(along.x, 0.0, kEps);
    EXPECT_GT(along.y, 0.0);
    ASSERT_EQ(s->getClosestPointTo(ZcGePoint3d(14, 15, 0), p), Zcad::eOk);
    // The point (14,15) is level with the last leg, so its foot is at the same height on x = 10.
    expectPoint(p, 10, 15);
    // The arc is not extended beyond the street's ends.
    ASSERT_EQ(s->getClosestPointTo(ZcGePoint3d(-4, 1, 0), p), Zcad::eOk);
    expectPoint(p, 0, 0);
    EXPECT_TRUE(s->isPlanar());
    EXPECT_FALSE(s->isPeriodic());
    EXPECT_FALSE(s->isClosed());
    ZcGePoint3d first, last;
    s->getStartPoint(first);
    s->getEndPoint(last);
    expectPoint(first, 0, 0);
    expectPoint(last, 10, 20);
    // The transformed copy is not made; the ECS stays as given.
    ZcDbEntity* copy = nullptr;
    EXPECT_EQ(s->getTransformedCopy(ZcGeMatrix3d::translation({1, 0, 0}), copy),
              Zcad::eNotImplementedYet);
    EXPECT_EQ(copy, nullptr);
    // A matrix other than the identity, so that an answer overwritten with the identity would be
    // seen.
    const ZcGeMatrix3d given = ZcGeMatrix3d::translation({1, 2, 3});
    ZcGeMatrix3d ecs = given;
    EXPECT_EQ(s->getEcs(ecs), Zcad::eOk);
    EXPECT_EQ(ecs, given);
}

TEST_F(StreetCurve, CoincidingEndsCloseTheStreetOnlyWhenTheEndIsContinued) {
    Record ring = street({{0, 0}, {20, 0}, {20, 20}, {0, 0}});
    // The last vertex lies exactly on the first, yet without a continued end the street counts as
    // open.
    EXPECT_FALSE(made(ring)->isClosed());
    // Continued onto its own start: the borrowed last record is not drawn,
    // the drawn end coincides with the start.
    ring.vertices.push_back(vertex(20, 0, {0, 3.5, 2.0}, {0, 3.5, 2.0}));
    // With the flag set the fifth record (20,0) drops out of the drawing, so the drawn end is the
    // fourth vertex (0,0), the same as the start.
    ring.endContinued = true;
    EXPECT_TRUE(made(ring)->isClosed());
    // The counterpart: the flag is set here too, but once the borrowed (20,0) is left out the
    // drawn end is (5,5), away from (0,0).
    Record open = street({{0, 0}, {20, 0}, {20, 20}, {5, 5}, {20, 0}});
    open.endContinued = true;
    EXPECT_FALSE(made(open)->isClosed());
}

TEST_F(StreetCurve, StationsRunAlongTheAxisAndVertexIndexesAlongTheLegs) {
    auto s = straight();
    // The point is dropped onto the axis at (15,0), so its distance of 4 to the side does not
    // enter the station.
    EXPECT_NEAR(s->stationAtPoint(ZcGePoint2d(15, 4)), 15.0, kEps);
    // Off the ends the nearest end answers.
    EXPECT_NEAR(s->stationAtPoint(ZcGePoint2d(-5, 1)), 0.0, kEps);
    EXPECT_NEAR(s->stationAtPoint(ZcGePoint2d(40, 0)), 30.0, kEps);
    const ZcGePoint2d at = s->pointAtStation(22.0);
    EXPECT_NEAR(at.x, 22.0, kEps);
    EXPECT_NEAR(at.y, 0.0, kEps);
    struct Case {
        double station;
        int index;
    };
    // A station exactly on an inner vertex belongs to the leg that ends there: 10.0 gives 0 and
    // 10.5 gives 1. The street's end 30.0 still belongs to the last leg, but a station past it
    // falls back to 0, not to the last index.
    for (const Case c :
         {Case{0.0, 0}, Case{5.0, 0}, Case{10.0, 0}, Case{10.5, 1}, Case{30.0, 1}, Case{31.0, 0}}) {
        SCOPED_TRACE(c.station);
        EXPECT_EQ(s->vertexIndexAtAtStation(c.station), c.index);
    }

    // Around the corner the stations follow the arc, the vertex indexes the
    // uncut legs (10 and 20 long).
    auto c = cornered();
    // Station where the arc ends and the last leg begins: 2.5 + 11.781, about 14.281.
    const double arcEnd = 2.5 + kPi / 2 * kArc;
    // The foot of (13,15) is (10,15), which lies 15 - 7.5 = 7.5 beyond the arc's end.
    EXPECT_NEAR(c->stationAtPoint(ZcGePoint2d(13, 15)), arcEnd + 7.5, 1e-6);
    // An eighth of a full circle takes the point to the middle of the arc, 45 degrees round its
    // centre (2.5,7.5), at about (7.803,2.197).
    const ZcGePoint2d middle = c->pointAtStation(2.5 + kPi / 4 * kArc);
    EXPECT_NEAR(middle.x, 2.5 + kArc / std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(middle.y, kArc - kArc / std::sqrt(2.0), 1e-6);
    EXPECT_EQ(c->vertexIndexAtAtStation(10.0), 0);
    // Station 14.281 is past the 10 of the first uncut leg, so it falls on the second, although on
    // the axis it is only just the end of the arc.
    EXPECT_EQ(c->vertexIndexAtAtStation(arcEnd), 1);
    // The uncut legs add up to 30, so this station still has an index although the axis itself is
    // only about 26.781 long.
    EXPECT_EQ(c->vertexIndexAtAtStation(30.0), 1);
    EXPECT_EQ(c->vertexIndexAtAtStation(30.5), 0);
}

TEST_F(StreetCurve, AVertexAddedAtAStationLandsOnTheAxisAfterTheVertexOfItsLeg) {
    auto s = straight();
    // The position (0,0) given here is a placeholder: adding the vertex at a station moves it onto
    // the axis. The street keeps this very object, as the pointer comparison at the end shows, so
    // the test must not delete it.
    auto* added = new TqRsStreetVertex(vertex(0, 0, {0, 3.5, 2.0}, {0, 3.5, 2.0}));
    // Station 20 lies on the leg from 10 to 30, which starts at vertex 1. The answer is the index
    // of that vertex, and the new one goes in behind it at index 2.
    ASSERT_EQ(s->addVertexAtStation(added, 20.0), 1);
    expectVertices(*s, {{0, 0}, {10, 0}, {20, 0}, {30, 0}});
    EXPECT_EQ(s->getVertexAt(2), added);
}

TEST_F(StreetCurve, SplittingMakesPiecesSharingTheSplitPoints) {
    auto s = straight();
    struct Case {
        const char* name;
        std::vector<double> params;
        // The vertices of each expected piece in order along the street. Neighbouring pieces both
        // contain the point of the cut.
        std::vector<std::vector<ZcGePoint2d>> pieces;
    };
    // Parameter 0.5 cuts at x = 5 and 1.5 at x = 20. Values at or beyond the ends and repeated
    // ones make no cut, so no piece of zero length appears.
    const std::vector<Case> cases = {
        {"none", {}, {{{0, 0}, {10, 0}, {30, 0}}}},
        {"mid leg 1 to 2", {1.5}, {{{0, 0}, {10, 0}, {20, 0}}, {{20, 0}, {30, 0}}}},
        {"at vertex 1", {1.0}, {{{0, 0}, {10, 0}}, {{10, 0}, {30, 0}}}},
        // Beyond the end, unsorted: taken inside the street, in order.
        {"beyond the end, unsorted",
         {5.0, 1.5, 0.5},
         {{{0, 0}, {5, 0}}, {{5, 0}, {10, 0}, {20, 0}}, {{20, 0}, {30, 0}}}},
        {"twice and at the ends",
         {1.5, 0.0, 1.5, 2.0, -1.0},
         {{{0, 0}, {10, 0}, {20, 0}}, {{20, 0}, {30, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZcGeDoubleArray params;
        for (double t : c.params) params.append(t);
        // The parameters and the array are new for every case, but the street is the same one
        // throughout, so the test also shows that a split leaves its source as it was.
        ZcDbVoidPtrArray curves;
        ASSERT_EQ(s->getSplitCurves(params, curves), Zcad::eOk);
        // The pieces are taken into ownership before their number is checked, so they are freed
        // even if that check ends the test.
        const auto got = pieces(curves);
        ASSERT_EQ(got.size(), c.pieces.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            expectVertices(*got[i], c.pieces[i]);
        }
    }
}

TEST_F(StreetCurve, SplittingAContinuedStreetTakesItsDrawnVerticesOnly) {
    // Borrowed vertices at both ends, (-10,0) and (40,0), are not drawn:
    // the axis runs (0,0) (10,0) (30,0), parameters 0 to 2.
    Record r = street({{-10, 0}, {0, 0}, {10, 0}, {30, 0}, {40, 0}});
    // These flags alone mark the first and last vertex as borrowed. No neighbouring street is
    // needed for the split.
    r.startContinued = true;
    r.endContinued = true;
    auto s = made(r);
    ZcGePoint3d start, end;
    s->getStartPoint(start);
    s->getEndPoint(end);
    expectPoint(start, 0, 0);
    expectPoint(end, 30, 0);
    ZcGeDoubleArray params;
    // 7.0 lies beyond the end parameter 2 and is passed over. 1.5 counts from the first drawn
    // vertex and cuts at x = 20; counted from the borrowed vertex it would cut at x = 5.
    params.append(7.0);
    params.append(1.5);
    ZcDbVoidPtrArray curves;
    ASSERT_EQ(s->getSplitCurves(params, curves), Zcad::eOk);
    const auto got = pieces(curves);
    ASSERT_EQ(got.size(), 2u);
    expectVertices(*got[0], {{0, 0}, {10, 0}, {20, 0}});
    expectVertices(*got[1], {{20, 0}, {30, 0}});
}

TEST_F(StreetCurve, APieceTakesTheStreetsNamesRadiiColoursAndLayer) {
    auto s = straight();
    ZcGeDoubleArray params;
    params.append(1.5);
    ZcDbVoidPtrArray curves;
    ASSERT_EQ(s->getSplitCurves(params, curves), Zcad::eOk);
    const auto got = pieces(curves);
    ASSERT_EQ(got.size(), 2u);
    for (const auto& piece : got) {
        // Both pieces carry all four radii, including those for the end that the cut has just
        // made.
        EXPECT_EQ(piece->getLeftStartRadius(), 1.0);
        EXPECT_EQ(piece->getRightStartRadius(), 2.0);
        EXPECT_EQ(piece->getLeftEndRadius(), 3.0);
        EXPECT_EQ(piece->getRightEndRadius(), 4.0);
        EXPECT_EQ(piece->layerId(), s->layerId());
        ASSERT_EQ(piece->numNameOffsets(), 3);
        EXPECT_EQ(piece->getNameOffset(2), CString(L"Тротуар"));
        EXPECT_EQ(piece->getNameOffsetCoupling(1), CString(L"Проезжая часть"));
        ASSERT_EQ(piece->numOffsetColors(), 3);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(piece->getOffsetColorAt(k), s->getOffsetColorAt(k));
        // The vertex records are copies with the widths.
        EXPECT_EQ(piece->getWidthNum(), 3);
        // The total distance from the axis, 3.5 + 2.0, which shows that the copied vertex kept
        // each of its width steps.
        EXPECT_NEAR(piece->getVertexAt(0)->getWidth(2, 1), 5.5, kEps);
    }
}

TEST_F(StreetCurve, SplittingACorneredStreetInsideTheLastLegKeepsTheRoundedVertex) {
    auto s = cornered();
    ZcGeDoubleArray params;
    params.append(2.5);  // halfway from the arc's end (10,7.5) to (10,20)
    ZcDbVoidPtrArray curves;
    ASSERT_EQ(s->getSplitCurves(params, curves), Zcad::eOk);
    const auto got = pieces(curves);
    ASSERT_EQ(got.size(), 2u);
    // The cut lies at (7.5 + 20) / 2 = 13.75. The first piece gets the uncut corner vertex (10,0)
    // with its rounding, from which the same arc can be made again.
    expectVertices(*got[0], {{0, 0}, {10, 0}, {10, 13.75}});
    EXPECT_EQ(got[0]->getVertexAt(1)->getJoinType(), kTqJoinRounded);
    EXPECT_EQ(got[0]->getVertexAt(1)->getRadius(), 2.0);
    // The second piece starts beyond the arc, so it is a plain straight street of two vertices.
    expectVertices(*got[1], {{10, 13.75}, {10, 20}});
}

TEST_F(StreetCurve, SplittingAtPointsTurnsThemIntoParametersInTheOrderGiven) {
    auto s = straight();
    ZcGePoint3dArray points;
    // The point (20,0) lies on the axis and becomes parameter 1.5, giving the same two pieces as
    // the split by that parameter.
    points.append(ZcGePoint3d(20, 0, 0));
    ZcDbVoidPtrArray curves;
    ASSERT_EQ(s->getSplitCurves(points, curves), Zcad::eOk);
    auto got = pieces(curves);
    ASSERT_EQ(got.size(), 2u);
    expectVertices(*got[0], {{0, 0}, {10, 0}, {20, 0}});
    expectVertices(*got[1], {{20, 0}, {30, 0}});
    // A point off the axis stops the split with the axis's answer.
    points.append(ZcGePoint3d(25, 3, 0));
    ZcDbVoidPtrArray none;
    // The first point in the list is still good, but the second lies 3 off the axis and makes the
    // whole call fail, so no piece comes back for the good one either.
    EXPECT_EQ(s->getSplitCurves(points, none), Zcad::eInvalidInput);
    EXPECT_EQ(none.length(), 0);
}

TEST_F(StreetCurve, ExtendingMovesAnEndVertexAlongItsLegOnly) {
    struct Case {
        const char* name;
        bool atStart;
        ZcGePoint3d to;
        // The whole list of vertices is compared, so a case also fails when a vertex other than
        // the extended end has moved.
        std::vector<ZcGePoint2d> after;
    };
    const std::vector<Case> cases = {
        {"backward on the first leg", true, {-5, 0, 0}, {{-5, 0}, {10, 0}, {30, 0}}},
        {"off the first leg's line", true, {-5, 1, 0}, {{0, 0}, {10, 0}, {30, 0}}},
        {"on the axis", true, {5, 0, 0}, {{0, 0}, {10, 0}, {30, 0}}},
        {"forward on the last leg", false, {42, 0, 0}, {{0, 0}, {10, 0}, {42, 0}}},
        {"the end toward the start's line", false, {-5, 0, 0}, {{0, 0}, {10, 0}, {30, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new street for each case, because a successful extension changes it.
        auto s = straight();
        // A target that is refused also answers eOk. Whether the end has moved can be told from
        // the vertices only.
        EXPECT_EQ(s->extend(c.atStart, c.to), Zcad::eOk);
        expectVertices(*s, c.after);
    }
    // By parameter: the axis extended to -0.5 starts at (-5,0), to 2.25 ends
    // at (35,0).
    auto s = straight();
    // A negative parameter is scaled by the first leg: -0.5 * 10 = -5. One past the end is scaled
    // by the last leg: 2.25 is 0.25 * 20 = 5 beyond x = 30.
    EXPECT_EQ(s->extend(-0.5), Zcad::eOk);
    EXPECT_EQ(s->extend(2.25), Zcad::eOk);
    expectVertices(*s, {{-5, 0}, {10, 0}, {35, 0}});
}

TEST_F(StreetCurve, AWideStreetsExtentsAndAreaAreThoseOfItsAxisAndItsCarriageway) {
    Record r = street({{0, 0}, {10, 0}, {30, 0}});
    // Free ends: the offset lines end square across the street.
    r.leftStart = {ZcGePoint2d(), ZcGePoint2d(0, 3.5), ZcGePoint2d(0, 5.5)};
    // The entries follow the offset index. Entry 0 stands for the axis and is left at its default.
    r.rightStart = {ZcGePoint2d(), ZcGePoint2d(0, -3.5), ZcGePoint2d(0, -5.5)};
    r.leftEnd = {ZcGePoint2d(), ZcGePoint2d(30, 3.5), ZcGePoint2d(30, 5.5)};
    r.rightEnd = {ZcGePoint2d(), ZcGePoint2d(30, -3.5), ZcGePoint2d(30, -5.5)};
    auto s = made(r);
    ZcDbExtents extents;
    ASSERT_EQ(s->getGeomExtents(extents), Zcad::eOk);
    // Both corners have y = 0: the box covers the axis alone and leaves out the 5.5 to either
    // side.
    expectPoint(extents.minPoint(), 0, 0);
    expectPoint(extents.maxPoint(), 30, 0);
    double area = 0.0;
    EXPECT_EQ(s->getArea(area), Zcad::eOk);
    // The length 30 times the carriageway width 3.5 + 3.5. Taking the outer offsets as well would
    // give 30 * 11 = 330.
    EXPECT_NEAR(area, 30.0 * 7.0, 1e-6);
}

// ---- Snaps and crossings --------------------------------------------------------------

// Turning left at (20,0) with a sharp corner: left offset 2 runs (0,5.5)
// (14.5,5.5) (14.5,20); right offset 1 runs (0,-3.5) (23.5,-3.5) (23.5,20).
std::unique_ptr<TqDbStreet> elbow() {
    return made(street({{0, 0}, {20, 0}, {20, 20}}));
}

ZcGePoint3dArray snaps(const TqDbStreet& s, ZcDb::OsnapMode mode, ZcGsMarker marker,
                       const ZcGePoint3d& pick) {
    ZcGePoint3dArray points;
    ZcDbIntArray ids;
    // The pick point also serves as the last point, and the view matrix is the identity. A mode or
    // marker that finds nothing must still answer eOk, with an empty list.
    EXPECT_EQ(s.getOsnapPoints(mode, marker, pick, pick, ZcGeMatrix3d(), points, ids), Zcad::eOk);
    return points;
}

void expectPoints(const ZcGePoint3dArray& got, const std::vector<ZcGePoint2d>& expected) {
    // Stops the helper before the loop indexes beyond the points that were found.
    ASSERT_EQ(got.length(), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        expectPoint(got[static_cast<int>(i)], expected[i].x, expected[i].y);
    }
}

// The host's polyline answers end and middle points of every segment of the
// line; the street picks the line by its marker.
TEST_F(StreetCurve, SnapsComeFromTheLineOfTheMarker) {
    auto s = elbow();
    // Markers: 1 the axis, 2 and 3 left offsets 1 and 2, 4 and 5 right.
    struct Case {
        const char* name;
        ZcDb::OsnapMode mode;
        ZcGsMarker marker;
        ZcGePoint3d pick;
        std::vector<ZcGePoint2d> points;
    };
    // The marker alone picks the line, so the pick point need not lie on it. Middle points of
    // right offset 1 are (0 + 23.5) / 2 = 11.75 and (-3.5 + 20) / 2 = 8.25. With three offsets the
    // markers end at 5, so 6 and 0 pick nothing.
    const std::vector<Case> cases = {
        {"end, left 2", ZcDb::kOsModeEnd, 3, {7, 5.6, 0}, {{0, 5.5}, {14.5, 5.5}, {14.5, 20}}},
        {"mid, right 1", ZcDb::kOsModeMid, 4, {3, -3.5, 0}, {{11.75, -3.5}, {23.5, 8.25}}},
        {"end, axis", ZcDb::kOsModeEnd, 1, {20, 15, 0}, {{0, 0}, {20, 0}, {20, 20}}},
        {"nearest, right 2", ZcDb::kOsModeNear, 5, {24, 10, 0}, {{25.5, 10}}},
        {"marker past the lines", ZcDb::kOsModeEnd, 6, {7, 5.5, 0}, {}},
        {"no marker", ZcDb::kOsModeEnd, 0, {7, 5.5, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectPoints(snaps(*s, c.mode, c.marker, c.pick), c.points);
    }
    // A street of one vertex has no axis line, so even the valid marker 1 finds no snap.
    EXPECT_EQ(snaps(*made(street({{5, 5}})), ZcDb::kOsModeEnd, 1, {5, 5, 0}).length(), 0);
}

// The two streets and the line are made while the fixture is constructed, before SetUp runs, and
// anew for each test, so a test may replace one of them.
struct StreetCrossings : StreetCurve {
    // A along x from 0 to 40; B along y from -20 to 20 at x = 20.
    std::unique_ptr<TqDbStreet> a = made(street({{0, 0}, {40, 0}}));
    std::unique_ptr<TqDbStreet> b = made(street({{20, -20}, {20, 20}}));
    // Runs exactly where street b does, so the two tests differ only in the kind of the other
    // operand.
    ZcDbLine line{ZcGePoint3d(20, -20, 0), ZcGePoint3d(20, 20, 0)};

    ZcGePoint3dArray cross(const ZcDbEntity& other, bool withPlane, ZcGsMarker marker = 0,
                           Zcad::ErrorStatus* status = nullptr) {
        // Lowers the flag first, so that the 1 found afterwards can only come from the crossing.
        // The call answers the value it found, which is why passing 0 can still return 1.
        NeedStreetsToReload(0);
        ZcGePoint3dArray points;
        const Zcad::ErrorStatus es =
            withPlane ? a->intersectWith(&other, ZcDb::kOnBothOperands, ZcGePlane::kXYPlane, points,
                                         marker, 0)
                      : a->intersectWith(&other, ZcDb::kOnBothOperands, points, marker, 0);
        if (status) *status = es;
        EXPECT_EQ(NeedStreetsToReload(0), 1) << "the reload flag is raised";
        return points;
    }
};

TEST_F(StreetCrossings, TwoPlanStreetsWithoutMarkersCrossAtTheirAxesOnly) {
    // Both overloads, with and without a projection plane, must give the same points in this flat
    // drawing.
    for (const bool withPlane : {false, true}) {
        SCOPED_TRACE(withPlane);
        Zcad::ErrorStatus es = Zcad::eNotApplicable;
        // Were the offsets counted, five lines against five would give 25 points. Two plan streets
        // yield the single point of their axes.
        expectPoints(cross(*b, withPlane, 0, &es), {{20, 0}});
        EXPECT_EQ(es, Zcad::eOk);
    }
}

TEST_F(StreetCrossings, AStreetCrossesALineWithItsAxisThenEachOffsetLeftAndRight) {
    for (const bool withPlane : {false, true}) {
        SCOPED_TRACE(withPlane);
        Zcad::ErrorStatus es = Zcad::eNotApplicable;
        // The points are compared by position in the list, so the order counts: axis, left 1,
        // right 1, left 2, right 2. Street a runs toward +x, which puts its left side at positive
        // y.
        expectPoints(cross(line, withPlane, 0, &es),
                     {{20, 0}, {20, 3.5}, {20, -3.5}, {20, 5.5}, {20, -5.5}});
        EXPECT_EQ(es, Zcad::eOk);
        // A marker takes its line alone: left offset 1, right offset 2.
        expectPoints(cross(line, withPlane, 2), {{20, 3.5}});
        expectPoints(cross(line, withPlane, 5), {{20, -5.5}});
        // Marker 9 is beyond the last line, 5, and gives no point instead of falling back to all
        // lines.
        expectPoints(cross(line, withPlane, 9), {});
    }
    // A street too short for an axis crosses nothing, the flag raised all
    // the same.
    a = made(street({{20, 0}}));
    Zcad::ErrorStatus es = Zcad::eNotApplicable;
    EXPECT_EQ(cross(line, false, 0, &es).length(), 0);
    EXPECT_EQ(es, Zcad::eOk);
}

}  // namespace streetcurvetest
