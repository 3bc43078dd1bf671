// Label placement: locations and directions of every kind the style layer
// converts itself, the hand-over to registered converters, grips of
// two-point placements, equality, filing, the class-wide cache and the
// registry with its removal.
#include "tqstyles/tqstplacement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "tqstylestesting.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/db/zdbrecordingfiler.h"

namespace {

using PlacementP2 = ZcGePoint2d;
using PlacementP3 = ZcGePoint3d;
// Both coordinates of a plan location hold this value when the placement cannot be resolved. The
// tests compare it exactly, with no tolerance.
constexpr double kPlacementUnsetValue = -1e20;

// Reaches the class-wide cache as the label entity does.
struct PlacementCache : TqStPlacement {
    // What is written here is static state inherited from TqStPlacement, so it answers for every
    // placement in the process, whatever its kind, until clear() runs.
    static void set(const ZcGePoint2d& at, const ZcGeVector2d& dir) {
        location = at;
        direction = dir;
        isCaсhed = true;
    }
    // Dropping the flag is enough: the stored point and direction keep their last values but no
    // longer take part in an answer.
    static void clear() { isCaсhed = false; }
};

// A converter that records what it was handed.
TqStPlacement g_placementSeen;
// Counts the calls since SetUp. As a global it outlives the fixture, so the fixture has to reset
// it before each test.
int g_placementCalls = 0;
// Works both ways, as toLocation says: nonzero turns the placement's station and elevation into a
// view point, zero writes a point back into the placement. Scaling one axis by ten makes a swapped
// or unconverted coordinate visible. Station 125 with elevation 52.5 gives (125, 525); the point
// (150, 700) gives station 150 and elevation 70.
bool placementRecordingConverter(ZcDbEntity*, TqStPlacement& placement, ZcGePoint2d& point,
                                 int toLocation) {
    ++g_placementCalls;
    // Kept by value, because the placement handed over can be a scratch one: for a grade it
    // carries the interpolated station while the caller's placement still has station 0.
    g_placementSeen = placement;
    if (toLocation) {
        // The out point has to arrive holding the unset value, not zero or the leftovers of an
        // earlier call.
        EXPECT_EQ(point.x, kPlacementUnsetValue);
        // The point of a view where x is the station and y the elevation ×10.
        point.set(placement.station(), placement.elevation() * 10);
        return true;
    }
    // The inverse of the scaling above, so a point sent there and back gives the same station and
    // elevation.
    placement.setStation(point.x);
    placement.setElevation(point.y / 10);
    return true;
}
// Answers (1, 2) for any input and either direction, so that result alone shows which of two
// candidate converters was called.
bool placementOtherConverter(ZcDbEntity*, TqStPlacement&, ZcGePoint2d& point, int) {
    point.set(1, 2);
    return true;
}

// The registry, the cache and the recording globals are all static and outlive a test. The fixture
// therefore clears the recorder before a test and the registry and cache after it.
struct Placement : tqstylestest::Drawing {
    void SetUp() override {
        g_placementCalls = 0;
        g_placementSeen.reset();
    }
    // Tries all six pairs of three kinds and two test converters and ignores the results, so a
    // test need not clean up after itself, not even when an ASSERT ends it early. The curve
    // station-offset kind is left out on purpose of the loop: its converter belongs to the style
    // module and must stay registered.
    void TearDown() override {
        // A cache left switched on would answer for the placements of the tests that follow.
        PlacementCache::clear();
        for (TqSt::PlacementType kind : {TqSt::kPlacementStationOffset,
                                         TqSt::kPlacementStationElevation, TqSt::kPlacementGradeSE})
            for (auto* f : {&placementRecordingConverter, &placementOtherConverter})
                TqStPlacement::removePlacementConvertLocationFunc(kind, f);
    }
    // A straight polyline through x = 0, 10, 20, 30, 40 (parameter = vertex).
    ZcDbObjectId addPolyline() {
        auto* pl = new ZcDbPolyline();
        // With vertices ten units apart, distance along the curve equals x and parameter t lies at
        // x = 10t: parameter 1.5 is at x = 15.
        for (unsigned i = 0; i < 5; ++i) pl->addVertexAt(i, PlacementP2(10.0 * i, 0));
        return addEntity(pl);
    }
};

// Covers the plan result only; the z of a three-dimensional location has to be checked by the
// caller.
void expectUnset(const ZcGePoint2d& p) {
    EXPECT_EQ(p.x, kPlacementUnsetValue);
    EXPECT_EQ(p.y, kPlacementUnsetValue);
}

// With no kind set there are no fields to compare, so == answers false even for one and the same
// object. Code that looks for a changed placement by comparing must allow for that. Locations fall
// back to the unset value and directions to the X axis.
TEST_F(Placement, ANewPlacementIsUnsetAndUnequalToItself) {
    TqStPlacement p;
    EXPECT_EQ(p.placementType(), TqSt::kPlacementNone);
    ZcDbLine line(PlacementP3(0, 0, 0), PlacementP3(10, 0, 0));
    expectUnset(p.locationFromPlacement(&line));
    expectUnset(p.locationFromPlacement(ZcDbObjectId()));
    EXPECT_EQ(p.directionFromPlacement(&line), ZcGeVector2d::kXAxis);
    EXPECT_EQ(p.directionFromPlacement(ZcDbObjectId()), ZcGeVector2d::kXAxis);
    EXPECT_FALSE(p == p);
    EXPECT_TRUE(p != p);
    // Differs from the plan overload: for a placement without a kind and a null id the
    // three-dimensional answer is the origin, not the unset value.
    EXPECT_EQ(p.locationFromPlacement3d(ZcDbObjectId()), ZcGePoint3d::kOrigin);
}

// The parameter runs linearly from the first point to the second, in height as in plan. Halfway
// between (0, 0, 10) and (20, 10, 30) is (10, 5, 20).
TEST_F(Placement, TwoPointsNeedNoEntity) {
    std::unique_ptr<TqStPlacement> p(
        TqStPlacement::newTwoPoints(PlacementP3(0, 0, 10), PlacementP3(20, 10, 30), 0.5));
    // The cast picks the overload taking an entity pointer over the one taking an id. The null
    // shows that the entity is not consulted.
    EXPECT_EQ(p->locationFromPlacement(static_cast<ZcDbEntity*>(nullptr)), PlacementP2(10, 5));
    const ZcGePoint3d at = p->locationFromPlacement3d(ZcDbObjectId());
    EXPECT_NEAR(at.x, 10, 1e-12);
    EXPECT_NEAR(at.y, 5, 1e-12);
    EXPECT_NEAR(at.z, 20, 1e-12);
    p->setParam(0.25);
    // A quarter of the way up: 10 + 0.25 · 20 = 15.
    EXPECT_NEAR(p->locationFromPlacement3d(ZcDbObjectId()).z, 15, 1e-12);
    EXPECT_EQ(p->startLocationFromPlacement(ZcDbObjectId()), PlacementP2(0, 0));
    EXPECT_EQ(p->endLocationFromPlacement(ZcDbObjectId()), PlacementP2(20, 10));
    // The unit vector from start to end: (20, 10) divided by its length √500 is about (0.894,
    // 0.447).
    const ZcGeVector2d d = p->directionFromPlacement(static_cast<ZcDbEntity*>(nullptr));
    EXPECT_NEAR(d.x, 2 / std::sqrt(5.0), 1e-12);
    EXPECT_NEAR(d.y, 1 / std::sqrt(5.0), 1e-12);
}

// A coordinate carries no height, so its three-dimensional location has z = 0, while a point
// brings its own elevation along.
TEST_F(Placement, CoordinatesAnswerThemselves) {
    std::unique_ptr<TqStPlacement> c(TqStPlacement::newCoordinate(PlacementP2(3, 4)));
    std::unique_ptr<TqStPlacement> p(TqStPlacement::newPoint(PlacementP3(5, 6, 7)));
    EXPECT_EQ(c->locationFromPlacement(static_cast<ZcDbEntity*>(nullptr)), PlacementP2(3, 4));
    EXPECT_EQ(c->locationFromPlacement3d(ZcDbObjectId()), PlacementP3(3, 4, 0));
    EXPECT_EQ(p->locationFromPlacement3d(ZcDbObjectId()), PlacementP3(5, 6, 7));
    EXPECT_TRUE(p->isPlacementOnCoordinate());
    // A drag changes the plan position alone. The 100 in the picked point is dropped and the
    // stored elevation 7 survives.
    EXPECT_TRUE(p->updatePlacementFromLocation(PlacementP3(8, 9, 100), ZcDbObjectId(),
                                               TqStPlacement::kLocationPointLabel));
    EXPECT_EQ(p->coordinate(), PlacementP2(8, 9));
    EXPECT_EQ(p->elevation(), 7);
}

// The two points are pairs of station and elevation, not view points. The parameter is applied in
// those terms first: station 100 + 0.25 · 100 = 125, elevation 50 + 0.25 · 10 = 52.5. The
// converter then turns that pair into the view point (125, 525).
TEST_F(Placement, GradeBetweenStationElevationPointsHandsTheConverterTheInterpolatedPoint) {
    ASSERT_TRUE(TqStPlacement::appendPlacementConvertLocationFunc(TqSt::kPlacementGradeSE,
                                                                  &placementRecordingConverter));
    std::unique_ptr<TqStPlacement> p(
        TqStPlacement::newGradeSE(PlacementP2(100, 50), PlacementP2(200, 60), 0.25));
    ZcDbLine view(PlacementP3(0, 0, 0), PlacementP3(1, 0, 0));
    const ZcGePoint2d at = p->locationFromPlacement(&view);
    // One call means that the interpolated pair is converted, rather than both ends being
    // converted and the view points interpolated.
    EXPECT_EQ(g_placementCalls, 1);
    EXPECT_DOUBLE_EQ(g_placementSeen.station(), 125);
    EXPECT_DOUBLE_EQ(g_placementSeen.elevation(), 52.5);
    EXPECT_DOUBLE_EQ(at.x, 125);
    EXPECT_DOUBLE_EQ(at.y, 525);
    // The placement itself is not touched; the ends go through the converter.
    EXPECT_EQ(p->station(), 0);
    EXPECT_EQ(p->startLocationFromPlacement(&view), PlacementP2(100, 500));
    EXPECT_EQ(p->endLocationFromPlacement(&view), PlacementP2(200, 600));
    // Taken between the converted ends (100, 500) and (200, 600), so the slope is the one seen in
    // the view: x is about 0.707. Between the raw pairs, (100, 10) apart, it would be about 0.995.
    const ZcGeVector2d d = p->directionFromPlacement(&view);
    EXPECT_NEAR(d.x, 100 / std::hypot(100.0, 100.0), 1e-12);
}

// The picked view point goes through the same converter the other way round: (150, 700) becomes
// station 150 and elevation 70, which are stored as the end point. The start point keeps its
// values.
TEST_F(Placement, DraggingAGradeEndMovesItInViewTerms) {
    ASSERT_TRUE(TqStPlacement::appendPlacementConvertLocationFunc(TqSt::kPlacementGradeSE,
                                                                  &placementRecordingConverter));
    // The view is put into the drawing because updating takes an id, not an entity pointer.
    const ZcDbObjectId view = addEntity(new ZcDbLine(PlacementP3(0, 0, 0), PlacementP3(1, 0, 0)));
    std::unique_ptr<TqStPlacement> p(
        TqStPlacement::newGradeSE(PlacementP2(100, 50), PlacementP2(200, 60), 0.25));
    EXPECT_TRUE(p->updatePlacementFromLocation(PlacementP3(150, 700, 0), view,
                                               TqStPlacement::kLocationPointEnd));
    EXPECT_EQ(p->endPoint(), PlacementP2(150, 70));
    EXPECT_EQ(p->startPoint(), PlacementP2(100, 50));
    // The converter writes a station and an elevation, yet the kind must stay a grade: comparison
    // and filing choose their fields by the kind.
    EXPECT_EQ(p->placementType(), TqSt::kPlacementGradeSE);
}

// Without a registered converter the label and the start point are both unset, and a drag is
// refused before it changes anything: station 5 stays.
TEST_F(Placement, AKindWithoutAConverterHasNoLocation) {
    ZcDbLine line(PlacementP3(0, 0, 0), PlacementP3(10, 0, 0));
    std::unique_ptr<TqStPlacement> p(TqStPlacement::newStationOffset(5, 1));
    // A precondition of the checks below. A converter left registered by an earlier test would
    // give this kind a location.
    ASSERT_EQ(TqStPlacement::placementConvertLocationFunc(TqSt::kPlacementStationOffset), nullptr);
    expectUnset(p->locationFromPlacement(&line));
    expectUnset(p->startLocationFromPlacement(&line));
    const ZcDbObjectId id = addEntity(new ZcDbLine(PlacementP3(0, 0, 0), PlacementP3(10, 0, 0)));
    EXPECT_FALSE(p->updatePlacementFromLocation(PlacementP3(3, 3, 0), id,
                                                TqStPlacement::kLocationPointLabel));
    EXPECT_EQ(p->station(), 5);
}

// At parameter 0.5 the label stands at (5, 2). Dragging the middle grip to (10, 4) is a shift by
// (5, 2), which is added to both ends: (0, 0) becomes (5, 2) and (10, 4) becomes (15, 6).
// Elevations are not part of the shift.
TEST_F(Placement, TheMiddleGripMovesBothPoints) {
    std::unique_ptr<TqStPlacement> p(
        TqStPlacement::newTwoPoints(PlacementP3(0, 0, 1), PlacementP3(10, 4, 2), 0.5));
    const ZcGePoint2d m = p->locationFromPlacement(static_cast<ZcDbEntity*>(nullptr));
    EXPECT_TRUE(p->updatePlacementFromLocation(PlacementP3(m.x + 5, m.y + 2, 0), ZcDbObjectId(),
                                               TqStPlacement::kLocationPointMiddle));
    EXPECT_EQ(p->startPoint(), PlacementP2(5, 2));
    EXPECT_EQ(p->endPoint(), PlacementP2(15, 6));
    EXPECT_EQ(p->startElevation(), 1);
    // The label's own grip slides along the segment; the end grips move one end.
    EXPECT_TRUE(p->updatePlacementFromLocation(PlacementP3(7.5, 10, 0), ZcDbObjectId(),
                                               TqStPlacement::kLocationPointLabel));
    // The foot of the perpendicular: ((2.5, 8) · (10, 4)) / |(10, 4)|².
    EXPECT_NEAR(p->param(), 57.0 / 116.0, 1e-12);
    // The start point takes the picked position as it is, while the end keeps what the middle grip
    // gave it.
    EXPECT_TRUE(p->updatePlacementFromLocation(PlacementP3(-1, -1, 0), ZcDbObjectId(),
                                               TqStPlacement::kLocationPointStart));
    EXPECT_EQ(p->startPoint(), PlacementP2(-1, -1));
    EXPECT_EQ(p->endPoint(), PlacementP2(15, 6));
}

// These kinds are resolved on the curve itself, with no converter registered. Distance 12.5,
// vertex 3 and parameter 1.5 land at x = 12.5, 30 and 15.
TEST_F(Placement, PlainCurvesByDistanceParameterAndVertex) {
    const ZcDbObjectId id = addPolyline();
    std::unique_ptr<TqStPlacement> d(TqStPlacement::newDistance(12.5));
    std::unique_ptr<TqStPlacement> v(TqStPlacement::newVertexIndex(3));
    std::unique_ptr<TqStPlacement> q(TqStPlacement::newParam(1.5));
    EXPECT_EQ(d->locationFromPlacement(id), PlacementP2(12.5, 0));
    EXPECT_EQ(v->locationFromPlacement(id), PlacementP2(30, 0));
    EXPECT_EQ(q->locationFromPlacement(id), PlacementP2(15, 0));
    EXPECT_EQ(d->directionFromPlacement(id), ZcGeVector2d::kXAxis);
    EXPECT_EQ(d->locationFromPlacement3d(id), PlacementP3(12.5, 0, 0));
    EXPECT_EQ(v->locationFromPlacement3d(id), PlacementP3(30, 0, 0));

    // The pick is brought to the curve and then rounded to the nearest vertex. A pick at x = 26
    // has parameter 2.6 and gives vertex 3, the one already set; x = 24 has parameter 2.4 and
    // gives vertex 2.
    EXPECT_TRUE(v->updatePlacementFromLocation(PlacementP3(26, 5, 0), id,
                                               TqStPlacement::kLocationPointLabel));
    EXPECT_EQ(v->vertexIndex(), 3);
    EXPECT_TRUE(v->updatePlacementFromLocation(PlacementP3(24, 5, 0), id,
                                               TqStPlacement::kLocationPointLabel));
    EXPECT_EQ(v->vertexIndex(), 2);
    // The pick lies off the curve. Its nearest point is (33, 0), so the distance along the curve
    // becomes 33 and the sideways 4 is dropped.
    EXPECT_TRUE(d->updatePlacementFromLocation(PlacementP3(33, -4, 0), id,
                                               TqStPlacement::kLocationPointLabel));
    EXPECT_NEAR(d->distance(), 33, 1e-9);
    // A coordinate kind never looks at the entity.
    std::unique_ptr<TqStPlacement> other(TqStPlacement::newElement(2, 0.5));
    // An element placement is not resolved on a plain polyline: the id opens, yet the location
    // stays unset.
    expectUnset(other->locationFromPlacement(id));
}

// The tangent loses its height before it is normalised. (30, 40, 100) becomes (30, 40), of length
// 50, hence (0.6, 0.8). Normalising with the height kept would give a plan vector shorter than
// one.
TEST_F(Placement, DirectionFollowsTheCurveInPlan) {
    ZcDbLine line(PlacementP3(0, 0, 0), PlacementP3(30, 40, 100));
    std::unique_ptr<TqStPlacement> d(TqStPlacement::newDistance(10));
    const ZcGeVector2d dir = d->directionFromPlacement(&line);
    EXPECT_NEAR(dir.x, 0.6, 1e-9);
    EXPECT_NEAR(dir.y, 0.8, 1e-9);
    // A kind off the entity keeps the X axis.
    std::unique_ptr<TqStPlacement> c(TqStPlacement::newCoordinate(PlacementP2(1, 1)));
    EXPECT_EQ(c->directionFromPlacement(&line), ZcGeVector2d::kXAxis);
}

// A kind has room for one converter. A second append is refused rather than replacing the first,
// so whoever wants the place has to see the holder removed, and removal asks for the very function
// that was registered.
TEST_F(Placement, TheRegistryKeepsTheFirstConverterUntilItIsRemoved) {
    using K = TqSt::PlacementType;
    const K five = TqSt::kPlacementStationOffset;
    EXPECT_TRUE(TqStPlacement::appendPlacementConvertLocationFunc(five, &placementOtherConverter));
    EXPECT_FALSE(
        TqStPlacement::appendPlacementConvertLocationFunc(five, &placementRecordingConverter));
    EXPECT_EQ(TqStPlacement::placementConvertLocationFunc(five), &placementOtherConverter);
    ZcDbLine line(PlacementP3(0, 0, 0), PlacementP3(10, 0, 0));
    std::unique_ptr<TqStPlacement> p(TqStPlacement::newStationOffset(5, 1));
    EXPECT_EQ(p->locationFromPlacement(&line), PlacementP2(1, 2));
    // Only the function that was registered is taken back.
    EXPECT_FALSE(
        TqStPlacement::removePlacementConvertLocationFunc(five, &placementRecordingConverter));
    EXPECT_EQ(TqStPlacement::placementConvertLocationFunc(five), &placementOtherConverter);
    EXPECT_TRUE(TqStPlacement::removePlacementConvertLocationFunc(five, &placementOtherConverter));
    EXPECT_EQ(TqStPlacement::placementConvertLocationFunc(five), nullptr);
    // Once emptied, the kind accepts the function it refused before.
    EXPECT_TRUE(
        TqStPlacement::appendPlacementConvertLocationFunc(five, &placementRecordingConverter));
    EXPECT_EQ(TqStPlacement::placementConvertLocationFunc(five), &placementRecordingConverter);
    // A null function is refused, so appending null is no way to empty a kind; removal is.
    EXPECT_FALSE(
        TqStPlacement::appendPlacementConvertLocationFunc(TqSt::kPlacementGeologySE, nullptr));
}

// No test registers this converter: it has to be in place once the classes are set up. The line
// runs along +X, so its right side is negative y, and station 30 with offset 5 lies at (30, -5).
TEST_F(Placement, TheStyleModuleConvertsStationAndOffsetOnAnyCurve) {
    ASSERT_EQ(TqStPlacement::placementConvertLocationFunc(TqSt::kPlacementCurveSO),
              &tqstPlacementConvertCurveSO);
    const ZcDbObjectId id = addEntity(new ZcDbLine(PlacementP3(0, 0, 0), PlacementP3(100, 0, 0)));
    std::unique_ptr<TqStPlacement> p(TqStPlacement::newCurveSO(30, 5, PlacementP2(7, 7)));
    // Offsets are positive to the right of the direction of travel.
    const ZcGePoint2d at = p->locationFromPlacement(id);
    EXPECT_NEAR(at.x, 30, 1e-9);
    EXPECT_NEAR(at.y, -5, 1e-9);
    // The way back: (40, 2) is 40 along the line and 2 to its left, hence station 40 and offset
    // -2.
    EXPECT_TRUE(p->updatePlacementFromLocation(PlacementP3(40, 2, 0), id,
                                               TqStPlacement::kLocationPointLabel));
    EXPECT_NEAR(p->station(), 40, 1e-9);
    EXPECT_NEAR(p->offset(), -2, 1e-9);
    // The coordinate this kind carries besides takes no part in the conversion and must come
    // through the drag unchanged.
    EXPECT_EQ(p->coordinate(), PlacementP2(7, 7));
    // The converter refuses other kinds and entities that are no curves.
    TqStPlacement other(*p);
    other.initStationOffset(1, 1);
    ZcGePoint2d point;
    ZcDbLine line(PlacementP3(0, 0, 0), PlacementP3(1, 0, 0));
    // The two refusals are tested apart: first a proper curve with the wrong kind, then the right
    // kind without an entity.
    EXPECT_FALSE(tqstPlacementConvertCurveSO(&line, other, point, 1));
    EXPECT_FALSE(tqstPlacementConvertCurveSO(nullptr, *p, point, 1));
}

// The id stays non-null after the erase, so the failure shows when it is opened. Locations report
// it through the optional status, the direction falls back to the X axis, and a drag returns false
// and leaves the distance alone.
TEST_F(Placement, AnErasedEntityHasNoLocation) {
    const ZcDbObjectId id = addPolyline();
    std::unique_ptr<TqStPlacement> d(TqStPlacement::newDistance(12.5));
    ASSERT_EQ(d->locationFromPlacement(id), PlacementP2(12.5, 0));
    {
        ZcDbObjectPointer<ZcDbPolyline> open(id, ZcDb::kForWrite);
        ASSERT_EQ(open.openStatus(), Zcad::eOk);
        // The pointer closes the polyline at the end of this block. That has to happen before the
        // calls below open the same id themselves.
        open->erase();
    }
    Zcad::ErrorStatus status = Zcad::eOk;
    expectUnset(d->locationFromPlacement(id, &status));
    EXPECT_EQ(status, Zcad::eWasErased);
    // Set back to the good value, so the error expected next must come from the second call.
    status = Zcad::eOk;
    const ZcGePoint3d at = d->locationFromPlacement3d(id, &status);
    EXPECT_EQ(at.x, kPlacementUnsetValue);
    EXPECT_EQ(at.z, kPlacementUnsetValue);
    EXPECT_EQ(status, Zcad::eWasErased);
    EXPECT_EQ(d->directionFromPlacement(id), ZcGeVector2d::kXAxis);
    EXPECT_FALSE(d->updatePlacementFromLocation(PlacementP3(1, 0, 0), id,
                                                TqStPlacement::kLocationPointLabel));
    EXPECT_EQ(d->distance(), 12.5);
}

// Kinds are compared first, then the fields that count for the kind. Distance 1 differs from
// parameter 1, a difference of 1e-12 is within tolerance, and the coordinate of a curve
// station-offset placement is ignored.
TEST_F(Placement, EqualityComparesWhatTheKindKeeps) {
    // The rows hold bare pointers to new placements, which the loop takes over one pair at a time.
    struct EqualityCase {
        TqStPlacement* a;
        TqStPlacement* b;
        bool equal;
    };
    const EqualityCase cases[] = {
        {TqStPlacement::newDistance(1), TqStPlacement::newDistance(1 + 1e-12), true},
        {TqStPlacement::newDistance(1), TqStPlacement::newDistance(1.1), false},
        {TqStPlacement::newDistance(1), TqStPlacement::newParam(1), false},
        {TqStPlacement::newVertexIndex(2), TqStPlacement::newVertexIndex(2), true},
        {TqStPlacement::newVertexIndex(2), TqStPlacement::newPIIndex(2), false},
        {TqStPlacement::newElement(1, 0.5), TqStPlacement::newElement(2, 0.5), false},
        {TqStPlacement::newCurveSO(1, 2, PlacementP2(0, 0)),
         TqStPlacement::newCurveSO(1, 2, PlacementP2(9, 9)), true},
        {TqStPlacement::newStationElevation(1, 2), TqStPlacement::newStationElevation(1, 3), false},
        {TqStPlacement::newPoint(PlacementP3(1, 2, 3)),
         TqStPlacement::newPoint(PlacementP3(1, 2, 4)), false},
        {TqStPlacement::newTwoPoints(PlacementP3(0, 0, 1), PlacementP3(1, 1, 2), 0.5),
         TqStPlacement::newTwoPoints(PlacementP3(0, 0, 1), PlacementP3(1, 1, 2), 0.5), true},
        {TqStPlacement::newTwoPoints(PlacementP3(0, 0, 1), PlacementP3(1, 1, 2), 0.5),
         TqStPlacement::newTwoPoints(PlacementP3(0, 0, 1), PlacementP3(1, 1, 5), 0.5), false},
    };
    for (const EqualityCase& c : cases) {
        // Ownership passes to the smart pointers here, so a row can be used only once.
        std::unique_ptr<TqStPlacement> a(c.a), b(c.b);
        EXPECT_EQ(*a == *b, c.equal) << a->placementType() << " " << b->placementType();
        EXPECT_EQ(*a != *b, !c.equal);
    }
}

// An initialiser sets the kind and its own fields and leaves the rest, so distance 4 survives the
// change to station and offset. Zeroing everything is left to reset().
TEST_F(Placement, InitialisersKeepTheOtherKindsFields) {
    TqStPlacement p;
    p.initDistance(4);
    p.initStationOffset(10, 2);
    EXPECT_EQ(p.placementType(), TqSt::kPlacementStationOffset);
    EXPECT_EQ(p.distance(), 4);
    // A plain setter changes its field without touching the kind, unlike the initialisers.
    p.setElevation(9);
    EXPECT_EQ(p.placementType(), TqSt::kPlacementStationOffset);
    p.initPIIndex(6);
    // The index of a PI is kept in the field that vertexIndex() reads, so the kind alone tells the
    // two apart.
    EXPECT_EQ(p.vertexIndex(), 6);
    EXPECT_EQ(p.placementType(), TqSt::kPlacementPIIndex);
    p.reset();
    EXPECT_EQ(p.placementType(), TqSt::kPlacementNone);
    EXPECT_EQ(p.distance(), 0);
    EXPECT_EQ(p.elevation(), 0);
}

// A record opens with the version and the kind. For this kind station, offset and coordinate
// follow, in that order.
TEST_F(Placement, ACurveStationOffsetPlacementFilesItsThreeFields) {
    std::unique_ptr<TqStPlacement> p(TqStPlacement::newCurveSO(12.5, -3.25, PlacementP2(7, 8)));
    ZcDbRecordingFiler filer;
    ASSERT_EQ(p->dwgOutFields(&filer), Zcad::eOk);
    EXPECT_EQ(filer.itemNames(), L"Int32 Int16 Double Double Point2d");
    filer.rewind();
    TqStPlacement read;
    // Marks a field that this kind does not file. It still holds 99 afterwards, so reading does
    // not reset the placement first.
    read.setDistance(99);
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(read.placementType(), TqSt::kPlacementCurveSO);
    EXPECT_EQ(read.station(), 12.5);
    EXPECT_EQ(read.offset(), -3.25);
    EXPECT_EQ(read.coordinate(), PlacementP2(7, 8));
    EXPECT_EQ(read.distance(), 99);
}

// The kind decides what follows the version and kind fields: nothing for an unset placement, one
// double for a distance, two points and three doubles for a two-point placement. Reading has to
// take the same branch as writing, which the round trip checks.
TEST_F(Placement, EachKindFilesItsOwnLayout) {
    struct LayoutCase {
        TqStPlacement* p;
        const wchar_t* names;
    };
    const LayoutCase cases[] = {
        {new TqStPlacement(), L"Int32 Int16"},
        {TqStPlacement::newDistance(1), L"Int32 Int16 Double"},
        {TqStPlacement::newPIIndex(1), L"Int32 Int16 Int32"},
        {TqStPlacement::newNetworkCase(1, 0.5), L"Int32 Int16 Int32 Double"},
        {TqStPlacement::newGradeOE(PlacementP2(1, 2), PlacementP2(3, 4), 0.5),
         L"Int32 Int16 Point2d Point2d Double"},
        {TqStPlacement::newPoint(PlacementP3(1, 2, 3)), L"Int32 Int16 Point2d Double"},
        {TqStPlacement::newTwoPoints(PlacementP3(1, 2, 3), PlacementP3(4, 5, 6), 0.5),
         L"Int32 Int16 Point2d Point2d Double Double Double"},
    };
    for (const LayoutCase& c : cases) {
        std::unique_ptr<TqStPlacement> p(c.p);
        ZcDbRecordingFiler filer;
        ASSERT_EQ(p->dwgOutFields(&filer), Zcad::eOk);
        EXPECT_EQ(filer.itemNames(), c.names);
        filer.rewind();
        TqStPlacement read;
        ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
        EXPECT_EQ(read.placementType(), p->placementType());
        // An unset placement is left out, since it is not even equal to itself.
        if (p->placementType() != TqSt::kPlacementNone) EXPECT_TRUE(read == *p);
    }
}

// The version is judged before anything is stored: version 2 is refused and the kind stays unset.
TEST_F(Placement, ANewerFilingIsRefused) {
    ZcDbRecordingFiler filer;
    filer.writeUInt32(2);
    filer.writeInt16(0);
    filer.writeDouble(5);
    filer.rewind();
    TqStPlacement read;
    EXPECT_EQ(read.dwgInFields(&filer), Zcad::eMakeMeProxy);
    EXPECT_EQ(read.placementType(), TqSt::kPlacementNone);
    // The other extreme: a version 0 record ends after its version. It reads as good and leaves
    // the placement without a kind.
    ZcDbRecordingFiler old;
    old.writeUInt32(0);
    old.rewind();
    EXPECT_EQ(read.dwgInFields(&old), Zcad::eOk);
    EXPECT_EQ(read.placementType(), TqSt::kPlacementNone);
}

// The cached point (33, 1) lies off the curve, so it cannot be mistaken for the computed (12.5,
// 0). The flag takes precedence over everything else: even an unset placement with a null id gets
// the cached point.
TEST_F(Placement, TheCacheAnswersWhileALabelIsDrawn) {
    const ZcDbObjectId id = addPolyline();
    std::unique_ptr<TqStPlacement> d(TqStPlacement::newDistance(12.5));
    PlacementCache::set(PlacementP2(33, 1), ZcGeVector2d(0, 1));
    EXPECT_EQ(d->locationFromPlacement(id), PlacementP2(33, 1));
    EXPECT_EQ(TqStPlacement().locationFromPlacement(ZcDbObjectId()), PlacementP2(33, 1));
    EXPECT_EQ(d->directionFromPlacement(id), ZcGeVector2d(0, 1));
    {
        // The entity overload computes the direction anew at the cached point.
        ZcDbObjectPointer<ZcDbPolyline> open(id, ZcDb::kForRead);
        EXPECT_EQ(d->directionFromPlacement(open.object()), ZcGeVector2d::kXAxis);
    }
    // With the flag gone the same placement is computed from the curve again, so the cached point
    // was not stored in it.
    PlacementCache::clear();
    EXPECT_EQ(d->locationFromPlacement(id), PlacementP2(12.5, 0));
}

}  // namespace
