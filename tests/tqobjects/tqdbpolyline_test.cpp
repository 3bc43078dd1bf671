/*
 * Tests an entity that holds its geometry as a list of tangent, curve and spline records and
 * answers curve queries through a host polyline built from the chained records. The first tests
 * drive the records alone; later ones fill the entity from host polylines and splines or through
 * its add operations, then check identifiers, filing, cloning, transforms, sub-entities and arc
 * construction. Elements refer to their neighbours by identifier, not by array position, so many
 * checks hold the two apart. Filed bytes serve as the measure of whether two entities are equal or
 * one was left unchanged. The last test looks at class registration and needs the fixture that
 * loads the objects module.
 */
#include "tqobjects/tqdbpolyline.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "tqobjects/tqrspolyentitycurve.h"
#include "tqobjects/tqrspolyentityspline.h"
#include "tqobjects/tqrspolyentitytangent.h"
#include "tqobjectstesting.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "zrx/db/zdbspline.h"

namespace {

constexpr double kPi = std::numbers::pi;
using P = ZcGePoint3d;
using V = ZcGeVector3d;

// The equal-point tolerance the style module sets for the whole process.
struct PolylineTest : ::testing::Test {
    // Read when the fixture is constructed, which comes before SetUp, so it holds the tolerance
    // from before the test and TearDown can put it back for tests that share the process.
    ZcGeTol saved = ZcGeContext::gTol;
    void SetUp() override { ZcGeContext::gTol.setEqualPoint(1e-8); }
    void TearDown() override { ZcGeContext::gTol = saved; }
};

// Compares x and y and ignores z. The default tolerance suits expected values written to four
// decimals; callers with exact expectations pass 1e-9.
void expectNearPolyline(const P& a, const P& b, double tol = 1e-4) {
    EXPECT_NEAR(a.x, b.x, tol) << "x of (" << a.x << ", " << a.y << ")";
    EXPECT_NEAR(a.y, b.y, tol) << "y of (" << a.x << ", " << a.y << ")";
}

// The filed bytes act as a fingerprint of the whole entity. Tests compare two of them to show that
// a copy is equal or that a refused operation changed nothing.
std::vector<std::uint8_t> filed(const TqDbPolyline& pl) {
    ZcDbDwgFiler out;
    pl.dwgOutFields(&out);
    return out.bytes();
}

// Starts from null, so a lookup that writes nothing for an unknown identifier yields null. The
// pointer still belongs to the polyline.
TqRsPolyEntity* byId(const TqDbPolyline& pl, int id) {
    TqRsPolyEntity* e = nullptr;
    pl.getSegmentById(e, id);
    return e;
}

// The cast is unchecked: the identifier must name an existing curve element, such as 2 or 3 in the
// polyline from everyKind.
TqRsPolyEntityCurve* curveById(const TqDbPolyline& pl, int id) {
    return static_cast<TqRsPolyEntityCurve*>(byId(pl, id));
}

// The radius of the circle through three points, and its centre.
double radiusThrough(const P& a, const P& b, const P& c, P* centre = nullptr) {
    ZcGeCircArc3d arc(a, b, c);
    if (centre) *centre = arc.center();
    return arc.radius();
}

// ---- records --------------------------------------------------------------

TEST_F(PolylineTest, SplineRecordReadsItsEnds) {
    TqRsPolyEntitySpline s;
    ZcGePoint3dArray pts;
    pts.append(P(1, 2, 0));
    pts.append(P(5, 6, 0));
    s.setPointsOfSpline(pts);
    EXPECT_EQ(s.startEasting(), 1);
    EXPECT_EQ(s.startNorthing(), 2);
    EXPECT_EQ(s.endEasting(), 5);
    EXPECT_EQ(s.endNorthing(), 6);
    // With two points the valid indices are 0 and 1. Reading outside them gives the origin, and
    // writing at 2 is refused instead of growing the array, as the length check below confirms.
    EXPECT_EQ(s.getPointAt(-1), P(0, 0, 0));
    EXPECT_EQ(s.getPointAt(2), P(0, 0, 0));
    EXPECT_FALSE(s.setPointAt(2, P(9, 9, 9)));
    EXPECT_EQ(s.pointsOfSpline().length(), 2);
    EXPECT_EQ(s.indexByPoint(P(5, 6, 0)), 1);
    EXPECT_EQ(s.indexByPoint(P(5, 7, 0)), -1);
    EXPECT_EQ(s.type(), TqRsPolyEntity::kSpline);
}

TEST_F(PolylineTest, TangentRecordsBySubKind) {
    TqRsPolyEntityTangent free;
    free.setLineConstraint(TqRsPolyEntityTangent::kFreeBetween);
    free.editGeometrySet().pt[0] = P(0, 0, 0);
    free.editGeometrySet().pt[1] = P(3, 4, 0);
    // A free tangent measures from pt[0] to pt[1]: offsets 3 and 4 give 5.
    EXPECT_DOUBLE_EQ(free.length(), 5.0);

    // A floating tangent stores the attachment point in pt[3] and its run from there in vec. After
    // its neighbour it starts at pt[3] and ends at pt[3] + vec, (10, 5). Before its neighbour the
    // roles swap, so it ends at (10, 0) and starts at (10, 5).
    for (bool after : {true, false}) {
        TqRsPolyEntityTangent t;
        t.setLineConstraint(TqRsPolyEntityTangent::kFloatingLength);
        t.setAfterNeighbour(after);
        t.editGeometrySet().pt[3] = P(10, 0, 0);
        t.editGeometrySet().vec = V(0, 5, 0);
        EXPECT_EQ(t.startPoint(), after ? P(10, 0, 0) : P(10, 5, 0));
        EXPECT_EQ(t.endPoint(), after ? P(10, 5, 0) : P(10, 0, 0));
        EXPECT_DOUBLE_EQ(t.length(), 5.0);
        if (!after) {
            // The attached end stays at (10, 0), so moving the free start to (10, 8) is stored as
            // the difference, a vec of (0, 8, 0).
            EXPECT_TRUE(t.setStartPoint(P(10, 8, 0)));
            EXPECT_EQ(t.geometrySet().vec, V(0, 8, 0));
        }
    }
    // A sub-kind outside the enumeration must not reach the stored points: reading the start gives
    // the origin, and setting it reports success but leaves pt[0] as it was.
    TqRsPolyEntityTangent odd;
    odd.setLineConstraint(static_cast<TqRsPolyEntityTangent::LineConstraintType>(9));
    odd.editGeometrySet().pt[0] = P(1, 1, 1);
    EXPECT_EQ(odd.startPoint(), P(0, 0, 0));
    EXPECT_TRUE(odd.setStartPoint(P(2, 2, 2)));
    EXPECT_EQ(odd.geometrySet().pt[0], P(1, 1, 1));
}

TEST_F(PolylineTest, CurveRecordsLengthsAndBulges) {
    TqRsPolyEntityCurve circle;
    circle.setCurveConstraint(TqRsPolyEntityCurve::kCircleCentreRadius);
    circle.editPassThroughSet().pt[3] = P(1, 1, 0);
    circle.editPassThroughSet().num[0] = 2.0;
    // The circle keeps its centre in pt[3] and its radius in num[0], so the length is 2 * pi * 2.
    // Its first and third pass-through points are both derived as centre plus radius along x, (1 +
    // 2, 1), and cannot be set, which is why the setters below return false.
    EXPECT_NEAR(circle.length(), 4 * kPi, 1e-12);
    EXPECT_EQ(circle.passThroughPoint1(), P(3, 1, 0));
    EXPECT_EQ(circle.passThroughPoint3(), P(3, 1, 0));
    EXPECT_FALSE(circle.setPassThroughPoint1(P(5, 5, 0)));
    EXPECT_FALSE(circle.setPassThroughPoint2(P(5, 5, 0)));
    EXPECT_FALSE(circle.setPassThroughPoint3(P(5, 5, 0)));

    TqRsPolyEntityCurve arc;
    arc.setCurveConstraint(TqRsPolyEntityCurve::kFloatingRadiusLength);
    arc.editGeometrySet().num[0] = 10.0;
    arc.editGeometrySet().num[2] = 5.0;
    // num[0] is the radius and num[2] the arc length. The swept angle is 5 / 10 = 0.5, and a bulge
    // is the tangent of a quarter of that angle, tan(0.125).
    EXPECT_NEAR(arc.bulge(), std::tan(0.125), 1e-12);

    TqRsPolyEntityCurve odd;
    odd.setCurveConstraint(static_cast<TqRsPolyEntityCurve::CurveConstraitType>(12));
    // For an unknown sub-kind a radius of -1 marks that there is none, the bulge falls back to
    // straight, and setters refuse.
    EXPECT_EQ(odd.radius(), -1.0);
    EXPECT_EQ(odd.bulge(), 0.0);
    EXPECT_FALSE(odd.setStartPoint(P(1, 1, 0)));

    TqRsPolyEntityCurve a;
    a.setAfterNeighbour(true);
    a.editGeometrySet().pt[1] = P(4, 4, 0);
    a.setIsGreatePI(true);
    TqRsPolyEntityCurve b;
    // This assignment takes a pointer to the source record. Both flags and the geometry points
    // have to come across, not just the points.
    b = &a;
    EXPECT_TRUE(b.isAfterNeighbour());
    EXPECT_TRUE(b.isGreatPI());
    EXPECT_EQ(b.midPoint(), P(4, 4, 0));
}

// ---- data model -----------------------------------------------------------

TEST_F(PolylineTest, LightweightPolylineRunsBackwards) {
    ZcDbPolyline host;
    host.addVertexAt(0, ZcGePoint2d(0, 0), 0.0);
    host.addVertexAt(1, ZcGePoint2d(10, 0), 1.0);  // a half circle to P3
    host.addVertexAt(2, ZcGePoint2d(20, 0), 0.0);
    TqDbPolyline pl;
    pl.setPolyline(&host);
    ASSERT_EQ(pl.numSegments(), 2);
    // Elements run from the host's last vertex to its first, so element 1 is the half circle from
    // x = 20 to x = 10 and element 2 the straight piece from x = 10 to x = 0. Identifiers start at
    // 1, which leaves 0 free to mean no neighbour.
    auto* first = pl.segmentAt(0);
    auto* second = pl.segmentAt(1);
    EXPECT_EQ(first->type(), TqRsPolyEntity::kCurve);
    EXPECT_EQ(first->id(), 1u);
    EXPECT_EQ(first->entityBefore(), 0u);
    EXPECT_EQ(first->entityAfter(), 2u);
    EXPECT_EQ(first->startPoint(), P(20, 0, 0));
    EXPECT_EQ(first->endPoint(), P(10, 0, 0));
    EXPECT_EQ(second->type(), TqRsPolyEntity::kTangent);
    EXPECT_EQ(second->entityBefore(), 1u);
    EXPECT_EQ(second->entityAfter(), 0u);
    EXPECT_EQ(second->startPoint(), P(10, 0, 0));
    EXPECT_EQ(second->endPoint(), P(0, 0, 0));
    // Reversed, the half circle turns clockwise; its middle lies on it.
    auto* c = static_cast<TqRsPolyEntityCurve*>(first);
    EXPECT_TRUE(c->isClockWise());
    // The chord of a half circle is its diameter, so a chord of 10 gives a radius of 5 if the
    // stored middle point really lies on the arc.
    EXPECT_NEAR(radiusThrough(c->startPoint(), c->midPoint(), c->endPoint()), 5.0, 1e-9);
}

// The flag follows the turn of the element as it runs (from the host's last
// vertex to its first), which is the host bulge's turn reversed: a flag set
// from the bulge's own sign would draw the direction arrow and re-solve
// neighbours against the element's real sense.
TEST_F(PolylineTest, TheClockwiseFlagIsTheTurnOfTheReversedSegment) {
    for (double bulge : {0.4, -0.4, 1.0, -1.0, 2.5, -2.5}) {
        ZcDbPolyline host;
        host.addVertexAt(0, ZcGePoint2d(0, 0), bulge);
        host.addVertexAt(1, ZcGePoint2d(10, 0), 0.0);
        TqDbPolyline pl;
        pl.setPolyline(&host);
        ASSERT_EQ(pl.numSegments(), 1) << bulge;
        auto* c = static_cast<TqRsPolyEntityCurve*>(pl.segmentAt(0));
        const ZcGeVector3d a = c->midPoint() - c->startPoint();
        const ZcGeVector3d b = c->endPoint() - c->midPoint();
        // The z of the cross product of start-to-middle and middle-to-end gives the turn. For
        // bulge 1 the element runs (10, 0), (5, -5), (0, 0), so a = (-5, -5), b = (-5, 5) and the
        // result is -25 - 25 = -50, which is clockwise.
        const bool turnsClockwise = a.x * b.y - a.y * b.x < 0;
        EXPECT_EQ(c->isClockWise(), turnsClockwise) << bulge;
        EXPECT_EQ(c->isClockWise(), bulge > 0) << bulge;
        // A bulge of magnitude 1 is exactly a half circle and does not count as greater than pi;
        // 2.5 does.
        EXPECT_EQ(c->isGreatPI(), std::fabs(bulge) > 1.0) << bulge;
    }
}

TEST_F(PolylineTest, CoincidentVerticesEndTheChainAtTheGap) {
    ZcDbPolyline host;
    // Vertices 1 and 2 coincide, so the middle segment has no length. It yields no element but
    // still uses up identifier 2, which leaves identifiers 1 and 3 at array positions 0 and 1.
    for (auto [i, x] : {std::pair{0, 0.0}, {1, 10.0}, {2, 10.0}, {3, 20.0}})
        host.addVertexAt(i, ZcGePoint2d(x, 0));
    TqDbPolyline pl;
    pl.setPolyline(&host);
    ASSERT_EQ(pl.numSegments(), 2);
    EXPECT_EQ(pl.idByIndexInArray(0), 1);
    EXPECT_EQ(pl.idByIndexInArray(1), 3);
    EXPECT_EQ(pl.idByIndexInArray(-1), -1);
    EXPECT_EQ(pl.idByIndexInArray(2), -1);
    // Element 1 names 2, which no element has: the chain holds one element.
    ZcDbPolyline chain;
    pl.getAcPoly(chain);
    EXPECT_EQ(chain.numVerts(), 2u);
}

TEST_F(PolylineTest, SplineBecomesOneFloatingElement) {
    ZcGePoint3dArray pts;
    // The points lie on y = x * x / 10, whose slope is 0 at x = 0 and 2 at x = 10; the end
    // tangents (1, 0, 0) and (1, 2, 0) passed below match that curve.
    for (double x : {0.0, 5.0, 10.0}) pts.append(P(x, x * x / 10, 0));
    ZcDbSpline spline(pts, V(1, 0, 0), V(1, 2, 0), 4, 0.0);
    TqDbPolyline pl;
    pl.setPolyline(&spline);
    ASSERT_EQ(pl.numSegments(), 1);
    auto* s = static_cast<TqRsPolyEntitySpline*>(pl.segmentAt(0));
    EXPECT_EQ(s->constraint(), TqRsPolyEntity::kFloating);
    // The record's order reads 3 for a spline constructed with 4, so the two numbers are not
    // interchangeable.
    EXPECT_EQ(s->order(), 3);
    EXPECT_EQ(s->numPoints(), 3);
    EXPECT_EQ(s->vecDirAtEnd(), V(1, 2, 0));
    TqDbPolyline empty;
    // A spline without data adds no element at all, rather than an element with no points.
    ZcDbSpline none;
    empty.setPolyline(&none);
    EXPECT_EQ(empty.numSegments(), 0);
}

TEST_F(PolylineTest, IdentifiersSurviveDeletion) {
    TqDbPolyline pl;
    pl.addFixedLine1(P(0, 0, 0), P(10, 0, 0));
    pl.addFixedLine1(P(10, 0, 0), P(20, 0, 0));
    pl.addFixedLine1(P(20, 0, 0), P(30, 0, 0));
    // Deleting the middle element shifts the array but not the identifiers: element 3 moves to
    // position 1 and keeps its identifier, and 2 is no longer found.
    ASSERT_TRUE(pl.deleteSegment(2));
    EXPECT_EQ(pl.indexInArrayById(3), 1);
    EXPECT_EQ(pl.indexInArrayById(2), -1);
    TqRsPolyEntityTangent probe;
    probe.editGeometrySet().pt[0] = P(30, 0, 0);
    // The probe starts where element 3 ends. The answer is the identifier 3, not the array
    // position 1, and the two differ only because of the deletion.
    EXPECT_EQ(pl.checkEntityBefore(&probe, true), 3);
    ASSERT_TRUE(pl.addFixedLine1(P(30, 0, 0), P(40, 0, 0)));
    // The new element gets 4 instead of the freed 2, so an old reference to 2 cannot come to mean
    // another element. Its link to the element before it is made by identifier as well.
    EXPECT_EQ(pl.idByIndexInArray(2), 4);
    EXPECT_EQ(pl.segmentAt(2)->entityBefore(), 3u);
    // A point on the extension of a straight element is on it.
    ZcArray<int> ids;
    EXPECT_TRUE(pl.idOfSegments(ids, P(-5, 0, 0)));
    EXPECT_EQ(ids.length(), 3);
}

// ---- filing ---------------------------------------------------------------

TqDbPolyline* everyKind() {
    // Builds one element of each record kind, plus a full circle: a tangent (1), a curve floating
    // on it with radius 50 (2), a circle of radius 20 about (300, 0) (3) and a spline at array
    // position 3. Tests rely on these identifiers, positions and sizes, so append new kinds at the
    // end. The caller owns the result.
    auto* pl = new TqDbPolyline();
    pl->addFixedLine1(P(0, 0, 0), P(100, 0, 0));
    ZcGePoint3d end(150, 20, 0);
    pl->AddFloatingCurve1(1, end, 50, false, false, true);
    pl->addFixedCurve2(P(300, 0, 0), 20, true);
    ZcGePoint3dArray fit;
    fit.append(P(400, 0, 0));
    fit.append(P(420, 10, 0));
    fit.append(P(440, 0, 0));
    pl->addSpline(0, 0, fit, 4, V(1, 0, 0), V(1, 0, 0), 0.0, 0.0);
    return pl;
}

TEST_F(PolylineTest, FilingOrderAndExactRoundTrip) {
    std::unique_ptr<TqDbPolyline> pl(everyKind());
    ZcDbRecordingFiler rec;
    pl->dwgOutFields(&rec);
    ZcDbRecordingFiler base;
    TqDbPolyline empty;
    empty.ZcDbEntity::dwgOutFields(&base);
    const auto& items = rec.items();
    // The base class files its fields first. Counting what an empty polyline's base part writes
    // gives the position where the polyline's own header begins: version, element count and a
    // flag.
    const std::size_t h = base.items().size();
    ASSERT_GT(items.size(), h + 3);
    EXPECT_EQ(items[h].tag, ZcDbDwgFiler::Tag::kInt32);
    EXPECT_EQ(items[h + 1].tag, ZcDbDwgFiler::Tag::kInt32);
    EXPECT_EQ(items[h + 2].tag, ZcDbDwgFiler::Tag::kBool);
    // A tangent block: kind and head, two sets of four points and a vector, sub-kind and flags.
    std::wstring tangent = L"Int32 Int32 Int32 Int32 Int32";
    // One pass for each of the two sets a record holds, geometry and pass-through. The order of
    // the items is the file format, so a change here breaks drawings already saved.
    for (int s = 0; s < 2; ++s) tangent += L" Point3d Point3d Point3d Point3d Vector3d";
    tangent += L" Int32 Bool Bool";
    EXPECT_NE(rec.itemNames().find(tangent), std::wstring::npos) << rec.itemNames();

    ZcDbDwgFiler out;
    pl->dwgOutFields(&out);
    // The filer has one position for writing and reading, so it must go back to the start before
    // the bytes can be read.
    out.rewind();
    TqDbPolyline back;
    ASSERT_EQ(back.dwgInFields(&out), Zcad::eOk);
    EXPECT_EQ(filed(back), filed(*pl));
    EXPECT_EQ(back.numSegments(), 4);
}

TEST_F(PolylineTest, NewerVersionAndUnknownKindAreRefused) {
    std::unique_ptr<TqDbPolyline> pl(everyKind());
    const std::vector<std::uint8_t> good = filed(*pl);
    {
        ZcDbDwgFiler f;
        TqDbPolyline plain;
        plain.ZcDbEntity::dwgOutFields(&f);
        // Version 2 is one above the version 1 accepted as known below. With a count of 0 nothing
        // else can be wrong with the data, so the proxy status must come from the version.
        f.writeUInt32(2);
        f.writeInt32(0);
        f.writeBoolean(false);
        f.rewind();
        TqDbPolyline back;
        EXPECT_EQ(back.dwgInFields(&f), Zcad::eMakeMeProxy);
    }
    {
        ZcDbDwgFiler f;
        TqDbPolyline plain;
        plain.ZcDbEntity::dwgOutFields(&f);
        f.writeUInt32(1);
        f.writeInt32(1000000);  // a count far beyond what follows
        f.writeBoolean(false);
        f.writeInt32(7);  // no such kind
        f.writeInt32(1);
        f.rewind();
        // A failed read must leave no half-read elements behind, and the huge count must not be
        // taken as the number of records to keep.
        TqDbPolyline back;
        EXPECT_NE(back.dwgInFields(&f), Zcad::eOk);
        EXPECT_EQ(back.numSegments(), 0);
    }
}

TEST_F(PolylineTest, CloneSharesNoRecord) {
    std::unique_ptr<TqDbPolyline> pl(everyKind());
    std::unique_ptr<TqDbPolyline> copy(static_cast<TqDbPolyline*>(pl->clone()));
    ASSERT_EQ(copy->numSegments(), pl->numSegments());
    EXPECT_EQ(filed(*copy), filed(*pl));
    for (int i = 0; i < pl->numSegments(); ++i) EXPECT_NE(copy->segmentAt(i), pl->segmentAt(i));
    // Equal bytes and different pointers do not prove independence by themselves, so one copy is
    // edited and the original's start must stay at the origin.
    copy->segmentAt(0)->setStartPoint(P(-50, -50, 0));
    EXPECT_EQ(pl->segmentAt(0)->startPoint(), P(0, 0, 0));
}

// ---- curve protocol -------------------------------------------------------

TEST_F(PolylineTest, TangentThenQuarterArcGivesTheHostPolyline) {
    TqDbPolyline pl;
    // Stored out of chain order: the arc first.
    pl.addFixedLine1(P(100, 100, 0), P(101, 100, 0));  // placeholder to take identifier 1
    ASSERT_TRUE(pl.deleteSegment(1));
    // A quarter circle of radius 10 about (10, 10), from (10, 0) to (20, 10). The middle argument
    // is the point halfway along it, at 45 degrees.
    ASSERT_TRUE(pl.addFixedCurve1(0, P(10, 0, 0),
                                  P(10 + 10 * std::sin(kPi / 4), 10 - 10 * std::cos(kPi / 4), 0),
                                  P(20, 10, 0)));
    ASSERT_TRUE(pl.addFixedLine1(P(0, 0, 0), P(10, 0, 0)));
    ZcDbPolyline host;
    pl.getAcPoly(host);
    // The chain starts at the line, the element with nothing before it, although the arc is stored
    // first. Two joined elements share a vertex, which gives three.
    ASSERT_EQ(host.numVerts(), 3u);
    ZcGePoint3d v;
    double b = 0;
    const P expected[3] = {P(0, 0, 0), P(10, 0, 0), P(20, 10, 0)};
    // A quarter turn is pi / 2, and a quarter of that is pi / 8. The last vertex begins no
    // segment, so its bulge is 0.
    const double bulges[3] = {0.0, std::tan(kPi / 8), 0.0};
    for (unsigned i = 0; i < 3; ++i) {
        host.getPointAt(i, v);
        host.getBulgeAt(i, b);
        expectNearPolyline(v, expected[i], 1e-9);
        EXPECT_NEAR(b, bulges[i], 1e-9);
    }
    double endParam = 0, dist = 0;
    EXPECT_EQ(pl.getEndParam(endParam), Zcad::eOk);
    // The parameter advances by one per segment, so two elements end at 2. The distance there is
    // the line's 10 plus a quarter of 2 * pi * 10.
    EXPECT_NEAR(endParam, 2.0, 1e-12);
    EXPECT_EQ(pl.getDistAtParam(2.0, dist), Zcad::eOk);
    EXPECT_NEAR(dist, 10 + 5 * kPi, 1e-9);
    ZcGePoint3d s;
    EXPECT_EQ(pl.getStartPoint(s), Zcad::eOk);
    EXPECT_EQ(s, P(0, 0, 0));
    // Nearer the arc: the point on the arc, at z 0.
    ZcGePoint3d near;
    EXPECT_EQ(pl.getClosestPointTo(P(25, 5, 7), near), Zcad::eOk);
    EXPECT_NEAR(near.distanceTo(P(10, 10, 0)), 10.0, 1e-9);
    EXPECT_EQ(near.z, 0.0);
}

// The sub-entities and the coordinate system are those of the chain's host
// polyline, in the world's XY plane whatever the elements' elevation.
TEST_F(PolylineTest, SubEntitiesAndTheSystemAreThoseOfTheHostPolyline) {
    TqDbPolyline pl;
    ASSERT_TRUE(pl.addFixedCurve1(0, P(10, 0, 4),
                                  P(10 + 10 * std::sin(kPi / 4), 10 - 10 * std::cos(kPi / 4), 4),
                                  P(20, 10, 4)));
    ASSERT_TRUE(pl.addFixedLine1(P(0, 0, 4), P(10, 0, 4)));
    // Edge markers count from 1 along the chain, not in storage order: 1 is the line, although it
    // was added second, and 2 is the arc.
    const auto edge = [](ZcGsMarker index) {
        return ZcDbFullSubentPath(ZcDbObjectId::kNull, ZcDb::kEdgeSubentType, index);
    };
    pl.setColorIndex(3);
    std::unique_ptr<ZcDbEntity> first(pl.subentPtr(edge(1)));
    auto* line = ZcDbLine::cast(first.get());
    ASSERT_NE(line, nullptr);
    // The sub-entity is a new object owned by the caller, and it takes over the colour set on the
    // polyline.
    EXPECT_EQ(line->colorIndex(), 3);
    expectNearPolyline(line->startPoint(), P(0, 0, 0), 1e-9);
    expectNearPolyline(line->endPoint(), P(10, 0, 0), 1e-9);
    std::unique_ptr<ZcDbEntity> second(pl.subentPtr(edge(2)));
    auto* arc = ZcDbArc::cast(second.get());
    ASSERT_NE(arc, nullptr);
    expectNearPolyline(arc->center(), P(10, 10, 0), 1e-9);
    EXPECT_NEAR(arc->radius(), 10.0, 1e-9);
    // A marker past the last edge and a path that names no edge both give null instead of an
    // entity.
    for (const ZcDbFullSubentPath& none : {edge(3), ZcDbFullSubentPath()}) {
        std::unique_ptr<ZcDbEntity> nothing(pl.subentPtr(none));
        EXPECT_EQ(nothing, nullptr);
    }
    TqDbPolyline empty;
    std::unique_ptr<ZcDbEntity> nothing(empty.subentPtr(edge(1)));
    EXPECT_EQ(nothing, nullptr);

    ZcDbPolyline host;
    pl.getAcPoly(host);
    // Starts as a translation, so a call that reported success without writing the matrix would
    // fail the comparisons below.
    ZcGeMatrix3d ecs = ZcGeMatrix3d::translation(V(1, 2, 3)), hostEcs;
    ASSERT_EQ(pl.getEcs(ecs), Zcad::eOk);
    ASSERT_EQ(host.getEcs(hostEcs), Zcad::eOk);
    EXPECT_TRUE(ecs.isEqualTo(hostEcs));
    EXPECT_TRUE(ecs.isEqualTo(ZcGeMatrix3d::kIdentity));
}

TEST_F(PolylineTest, SplineChordGapAndFixedAnswers) {
    TqDbPolyline pl;
    pl.addFixedLine1(P(0, 0, 0), P(10, 0, 0));
    pl.addFixedLine1(P(10, 1, 0), P(20, 1, 0));
    // Not touching: link by hand through filing is not needed; the gap chain
    // has a second start, so join them as the add operations would not.
    ZcDbPolyline host;
    pl.getAcPoly(host);
    EXPECT_EQ(host.numVerts(), 2u);  // the second tangent starts a chain of its own

    TqDbPolyline spl;
    ZcGePoint3dArray fit;
    fit.append(P(0, 0, 0));
    fit.append(P(5, 5, 0));
    fit.append(P(10, 0, 0));
    spl.addSpline(0, 0, fit, 4, V(0, 0, 0), V(0, 0, 0), 0, 0);
    ZcDbPolyline chord;
    spl.getAcPoly(chord);
    // A spline contributes just its two ends to the host polyline. The fit point (5, 5) is dropped
    // and the piece is a straight chord without a bulge.
    ASSERT_EQ(chord.numVerts(), 2u);
    ZcGePoint3d end;
    chord.getPointAt(1, end);
    EXPECT_EQ(end, P(10, 0, 0));
    EXPECT_FALSE(chord.hasBulges());

    ZcDbVoidPtrArray curves;
    ZcGeDoubleArray params;
    params.append(0.5);
    // Splitting reports success but returns no curves, and extending reports success but changes
    // nothing. Callers cannot take eOk here as a sign that something was done.
    EXPECT_EQ(pl.getSplitCurves(params, curves), Zcad::eOk);
    EXPECT_TRUE(curves.isEmpty());
    const auto before = filed(pl);
    EXPECT_EQ(pl.extend(5.0), Zcad::eOk);
    EXPECT_EQ(filed(pl), before);
    TqDbPolyline empty;
    EXPECT_EQ(empty.getOffsetCurves(1.0, curves), Zcad::eCannotOffset);
    double sp = 1;
    EXPECT_EQ(empty.getStartParam(sp), Zcad::eOk);
    EXPECT_EQ(sp, 0.0);
    // The odd starting value shows which calls write their output. getStartPoint fails on an empty
    // polyline and leaves it alone, while getClosestPointTo succeeds and writes the origin.
    ZcGePoint3d none(7, 7, 7);
    EXPECT_EQ(empty.getStartPoint(none), Zcad::eNotApplicable);
    EXPECT_EQ(none, P(7, 7, 7));
    EXPECT_EQ(empty.getClosestPointTo(P(3, 3, 3), none), Zcad::eOk);
    EXPECT_EQ(none, P(0, 0, 0));
}

TEST_F(PolylineTest, TransformMovesBothSets) {
    std::unique_ptr<TqDbPolyline> pl(everyKind());
    ZcGeMatrix3d move = ZcGeMatrix3d::translation(V(5, -5, 0));
    ASSERT_EQ(pl->transformBy(move), Zcad::eOk);
    // The three checks read different storage: a tangent's pass-through point, a circle's centre
    // and a spline's inner fit point, (420, 10) moved to (425, 5).
    EXPECT_EQ(pl->segmentAt(0)->passThroughPoint1(), P(5, -5, 0));
    EXPECT_EQ(curveById(*pl, 3)->center(), P(305, -5, 0));
    EXPECT_EQ(static_cast<TqRsPolyEntitySpline*>(pl->segmentAt(3))->getPointAt(1), P(425, 5, 0));
}

TEST_F(PolylineTest, AUniformScaleScalesRadiiAndANonUniformOneIsRefused) {
    std::unique_ptr<TqDbPolyline> pl(everyKind());
    ASSERT_NEAR(curveById(*pl, 2)->radius(), 50, 1e-9);
    ASSERT_NEAR(curveById(*pl, 3)->radius(), 20, 1e-9);
    const auto before = filed(*pl);
    // Stretched along x only: arcs would become ellipses.
    ZcGeMatrix3d stretch;
    stretch.setToScaling(2.0);
    // Entry (1, 1) is the y factor. Putting it back to 1 while x stays at 2 makes the scaling
    // non-uniform, and the byte comparison shows that no element was touched before the refusal.
    stretch(1, 1) = 1.0;
    EXPECT_NE(pl->transformBy(stretch), Zcad::eOk);
    EXPECT_EQ(filed(*pl), before);

    ASSERT_EQ(pl->transformBy(ZcGeMatrix3d::scaling(3.0, P(0, 0, 0))), Zcad::eOk);
    // Radii are stored as numbers, so moving points alone would leave them stale. Scaling by 3
    // takes 20 to 60, the circumference to 2 * pi * 60 and the centre from x = 300 to 900.
    EXPECT_NEAR(curveById(*pl, 3)->radius(), 60, 1e-9);
    EXPECT_NEAR(curveById(*pl, 3)->length(), 120 * kPi, 1e-9);
    EXPECT_EQ(curveById(*pl, 3)->center(), P(900, 0, 0));
    EXPECT_NEAR(curveById(*pl, 2)->radius(), 150, 1e-9);
    ASSERT_EQ(pl->transformBy(ZcGeMatrix3d::scaling(0.5, P(0, 0, 0))), Zcad::eOk);
    EXPECT_NEAR(curveById(*pl, 2)->radius(), 75, 1e-9);

    // An arc of a given radius and length keeps its angle.
    TqRsPolyEntityCurve* floating = curveById(*pl, 2);
    floating->setCurveConstraint(TqRsPolyEntityCurve::kFloatingRadiusLength);
    floating->editGeometrySet().num[0] = 10.0;
    floating->editGeometrySet().num[2] = 5.0;
    ASSERT_EQ(pl->transformBy(ZcGeMatrix3d::scaling(4.0, P(0, 0, 0))), Zcad::eOk);
    // Length must scale along with radius: 10 and 5 become 40 and 20, and the angle stays 0.5.
    // Scaling the radius alone would give 5 / 40 and flatten the arc.
    EXPECT_NEAR(floating->geometrySet().num[2], 20.0, 1e-12);
    EXPECT_NEAR(floating->bulge(), std::tan(0.125), 1e-12);
}

// ---- host arcs ------------------------------------------------------------

TEST_F(PolylineTest, HostArcFromATangent) {
    TqDbPolyline pl;
    ZcDbArc arc(P(1, 2, 0), 3.0, 0.5, 1.5);
    // The tangent points straight along the chord, so no arc of finite radius fits. The arc passed
    // in then keeps the centre and radius it came with.
    pl.getDbArc(arc, P(0, 0, 0), P(10, 0, 0), V(1, 0, 0), true);
    EXPECT_EQ(arc.center(), P(1, 2, 0));
    EXPECT_EQ(arc.radius(), 3.0);
    pl.getDbArc(arc, P(10, 0, 0), P(20, 10, 0), V(1, 0, 0), true);
    // The centre lies at right angles to the tangent at (10, 0), so at (10, c). Equal distance to
    // (20, 10) needs c * c = 100 + (10 - c) * (10 - c), which gives c = 10 and radius 10.
    expectNearPolyline(arc.center(), P(10, 10, 0), 1e-9);
    EXPECT_NEAR(arc.radius(), 10.0, 1e-9);
    expectNearPolyline(TqDbPolyline::midPoint(arc), P(17.0711, 2.9289, 0));

    TqDbPolyline lines;
    lines.addFixedLine1(P(0, 0, 0), P(10, 0, 0));
    const auto before = filed(lines);
    TqRsPolyEntity* t = lines.segmentAt(0);
    // A straight element is not re-solved from a new tangent direction; the call leaves it as it
    // is, even though the direction given is at right angles to it.
    lines.updateSecondPoint(t, V(0, 1, 0), true);
    EXPECT_EQ(filed(lines), before);
}

}  // namespace

namespace {

using tqobjectstest::LoadedObjects;

// Registered by the objects module after its parent, with a pseudo-constructor
// that makes an empty polyline.
TEST_F(LoadedObjects, ElementPolylineIsRegisteredWithItsConstructor) {
    ZcRxClass* cls = TqDbPolyline::desc();
    ASSERT_NE(cls, nullptr);
    EXPECT_TRUE(cls->isDerivedFrom(TqDbCurve::desc()));
    EXPECT_STREQ(cls->dxfName(), L"TQDBPOLYLINE");
    // Checked before create, which needs a registered constructor to make an instance.
    ASSERT_NE(cls->constructor(), nullptr);
    std::unique_ptr<ZcRxObject> made(cls->create());
    TqDbPolyline* pl = TqDbPolyline::cast(made.get());
    ASSERT_NE(pl, nullptr);
    EXPECT_EQ(pl->numSegments(), 0);
    // The type string is the parent's name, unlike the DXF name above, so it cannot be used to
    // tell this class from its parent.
    EXPECT_EQ(pl->typeString(), CString(L"TqDbCurve"));
}

}  // namespace
