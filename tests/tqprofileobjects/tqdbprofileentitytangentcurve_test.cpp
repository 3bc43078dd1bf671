/*
 * Checks the tangent as a drawing curve: parameters, closest points, snaps, offsets, splits,
 * extension, crossings, its edge, exploding and cloning. Three-dimensional points given or
 * answered are drawing points and pass through the owner view, while parameters, distances and
 * offsets are measured on the station-elevation line. The fixture makes its own database the
 * working one, so a view added there can be opened by its id. Without a view the calls that depend
 * on it answer an error status or a null pointer, except exploding, which succeeds with no pieces.
 * Curves made by the calls belong to the caller, who deletes them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "profiletesting.h"
#include "support/drawingtesting.h"
#include "tqprofileobjects/tqdbprofileentitytangent.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewstyle.h"
#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbidmapping.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using CvP2 = ZcGePoint2d;
using CvP3 = ZcGePoint3d;
using CvTangent = TqDbProfileEntityTangent;

// Only x and y are compared; z is left unchecked.
void expectNearCv(const ZcGePoint3d& p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

void expectNearCv2(const ZcGePoint2d& p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

// The default view maps station s to drawing x s / 2 and elevation e to y 5 e.
struct ProfileTangentCurve : proftest::ProfileTest {
    // The old working database is saved first, so that TearDown can restore it before the
    // fixture's own database is destroyed.
    void SetUp() override {
        proftest::ProfileTest::SetUp();
        previous = zcdbHostApplicationServices()->workingDatabase();
        zcdbHostApplicationServices()->setWorkingDatabase(&database);
    }
    void TearDown() override { zcdbHostApplicationServices()->setWorkingDatabase(previous); }
    ZcDbObjectId addView() { return tqtest::addToModelSpace(&database, new TqDbProfileView()); }
    // Stations 0 to 300 at scale 1 from elevation 10, broken at station
    // 100 (elevation 20 on the base line) and 200 (elevation 40).
    ZcDbObjectId addFaultView() {
        ZcDbObjectId styles[3];
        // The view refers to its styles by id, so they have to be in the database before the view
        // is set up.
        for (ZcDbObjectId& s : styles) s = tqtest::addObject(&database, new TqDbProfileViewStyle());
        auto* view = new TqDbProfileView();
        view->setStationElevation(0, 10, 300, 60);
        // A fatal assertion returns without a value and cannot be used in a function that returns
        // an id, so this check is a non-fatal one.
        EXPECT_TRUE(view->setScale(1, 1, 1));
        view->setStyleId(styles[0]);
        view->faultNew(100, 20, styles[1], styles[2]);
        view->faultNew(200, 40, styles[2], ZcDbObjectId());
        // Two faults cut the view into three pieces, 0 to 100, 100 to 200 and 200 to 300, and each
        // piece gets its own style by index.
        for (int i = 0; i < 3; ++i) view->setFaultStyleId(i, styles[i]);
        view->setUseFaults(true);
        return tqtest::addToModelSpace(&database, view);
    }
    // The array is emptied as well because the cases reuse it for the next call. A pointer left in
    // it would spoil the length checks and be deleted a second time.
    void deleteAll(ZcDbVoidPtrArray& made) {
        for (void* p : made) delete static_cast<ZcDbEntity*>(p);
        made.removeAll();
    }
    ZcDbDatabase database;
    ZcDbDatabase* previous = nullptr;
};

TEST_F(ProfileTangentCurve, ParametersRunAlongTheStationElevationLine) {
    CvTangent t(CvP2(100, 10), CvP2(400, 14));
    t.setOwnerView(addView());
    // The parameter is the distance from the start in station and elevation units, here sqrt(300 *
    // 300 + 4 * 4) or about 300.03. The line as drawn, from (50, 50) to (200, 70), is only about
    // 151.3 long, so the two measures cannot be confused.
    const double length = std::sqrt(300.0 * 300.0 + 16.0);
    double p = -1;
    ASSERT_EQ(t.getStartParam(p), Zcad::eOk);
    EXPECT_EQ(p, 0.0);
    ASSERT_EQ(t.getEndParam(p), Zcad::eOk);
    EXPECT_NEAR(p, length, 1e-9);
    double d = 0;
    ASSERT_EQ(t.getDistAtParam(length / 2, d), Zcad::eOk);
    EXPECT_NEAR(d, length / 2, 1e-9);
    ASSERT_EQ(t.getParamAtDist(length, p), Zcad::eOk);
    EXPECT_NEAR(p, length, 1e-9);
    // The middle (250, 12) in the drawing.
    CvP3 q;
    ASSERT_EQ(t.getPointAtParam(length / 2, q), Zcad::eOk);
    // The view gives x 250 / 2 = 125 and y 12 * 5 = 60.
    expectNearCv(q, 125, 60);
    ASSERT_EQ(t.getPointAtDist(0, q), Zcad::eOk);
    expectNearCv(q, 50, 50);
    // The reverse way takes the drawing point back to station and elevation before measuring. So
    // (200, 70) is the end (400, 14), at the full length.
    ASSERT_EQ(t.getParamAtPoint(CvP3(125, 60, 0), p), Zcad::eOk);
    EXPECT_NEAR(p, length / 2, 1e-9);
    ASSERT_EQ(t.getDistAtPoint(CvP3(200, 70, 0), d), Zcad::eOk);
    EXPECT_NEAR(d, length, 1e-9);
    // The unit direction (300, 4) / L shown at the view's scales.
    ZcGeVector3d v;
    ASSERT_EQ(t.getFirstDeriv(1.0, v), Zcad::eOk);
    // Halving 300 / L gives 150 / L, and five times 4 / L gives 20 / L. The result is no unit
    // vector, because the view scales the two axes differently.
    EXPECT_NEAR(v.x, 150 / length, 1e-9);
    EXPECT_NEAR(v.y, 20 / length, 1e-9);
    ASSERT_EQ(t.getFirstDeriv(CvP3(125, 60, 0), v), Zcad::eOk);
    EXPECT_NEAR(v.y / v.x, 20.0 / 150.0, 1e-9);
    ASSERT_EQ(t.getSecondDeriv(1.0, v), Zcad::eOk);
    // Along a straight the first derivative is constant, so the second is zero by parameter and by
    // point alike.
    EXPECT_TRUE(v.isZeroLength());
    ASSERT_EQ(t.getSecondDeriv(CvP3(125, 60, 0), v), Zcad::eOk);
    EXPECT_TRUE(v.isZeroLength());
}

TEST_F(ProfileTangentCurve, ClosestPointsAndSnapsGoThroughTheFaultSubViews) {
    // Elevation 30 lies 10 above the second piece's base line (20), 20
    // above the plain view's (10).
    CvTangent t(CvP2(110, 30), CvP2(190, 30));
    t.setOwnerView(addFaultView());
    CvP3 q;
    // At scale 1 the x stays at station 150. Elevation 30 drawn from the second piece's base line
    // gives y 30 - 20 = 10; through the plain view it would be 30 - 10 = 20. The y therefore tells
    // which mapping was used.
    ASSERT_EQ(t.getClosestPointTo(CvP3(150, 15, 0), q), Zcad::eOk);
    expectNearCv(q, 150, 10);
    ASSERT_EQ(t.getClosestPointTo(CvP3(150, 15, 0), ZcGeVector3d::kZAxis, q), Zcad::eOk);
    expectNearCv(q, 150, 10);
    // The middle snap, and a point already found elsewhere kept where it is.
    ZcGePoint3dArray snaps;
    snaps.append(CvP3(250, 10, 0));
    ZcDbIntArray ids;
    // The call adds to the array instead of refilling it. The caller's own entry keeps index 0 and
    // must not be mapped through a sub-view along with the new one. The new snap is at station
    // (110 + 190) / 2 = 150.
    ASSERT_EQ(t.getOsnapPoints(ZcDb::kOsModeMid, 0, CvP3(150, 12, 0), CvP3(0, 0, 0),
                               ZcGeMatrix3d::kIdentity, snaps, ids),
              Zcad::eOk);
    ASSERT_EQ(snaps.length(), 2);
    expectNearCv(snaps[0], 250, 10);
    expectNearCv(snaps[1], 150, 10);
    // Without an owner view: the open status, nothing found.
    CvTangent alone(CvP2(0, 0), CvP2(10, 0));
    EXPECT_NE(alone.getClosestPointTo(CvP3(5, 5, 0), q), Zcad::eOk);
    snaps.removeAll();
    EXPECT_NE(alone.getOsnapPoints(ZcDb::kOsModeEnd, 0, CvP3(0, 0, 0), CvP3(0, 0, 0),
                                   ZcGeMatrix3d::kIdentity, snaps, ids),
              Zcad::eOk);
    EXPECT_TRUE(snaps.isEmpty());
}

TEST_F(ProfileTangentCurve, OffsetsAndPiecesAreTangentsLikeTheSource) {
    CvTangent t(CvP2(0, 0), CvP2(100, 0));
    t.setOwnerView(proftest::idOf(42));
    t.setBlockType(CvTangent::kBlockEndPoint);
    t.setBlockGradeType(CvTangent::kBlockGrade);
    t.setArrowVisible(false);
    // The locks and the owner view carry over to each curve made. The arrow setting does not: the
    // source hides its arrow, yet the new tangent shows one.
    auto check = [&](void* p) {
        const CvTangent* made = CvTangent::cast(static_cast<ZcRxObject*>(p));
        EXPECT_NE(made, nullptr);
        // The cast answers null for an object of another class, so the remaining checks are left
        // out rather than reading through null.
        if (!made) return;
        EXPECT_EQ(made->blockType(), CvTangent::kBlockEndPoint);
        EXPECT_EQ(made->blockGradeType(), CvTangent::kBlockGrade);
        EXPECT_EQ(made->ownerView(), proftest::idOf(42));
        EXPECT_TRUE(made->isArrowVisible());
    };
    ZcDbVoidPtrArray made;
    // A positive distance lies to the right of the direction of travel.
    ASSERT_EQ(t.getOffsetCurves(2, made), Zcad::eOk);
    ASSERT_EQ(made.length(), 1);
    check(made[0]);
    auto* offset = static_cast<CvTangent*>(made[0]);
    expectNearCv2(offset->startStationElevation(), 0, -2);
    expectNearCv2(offset->endStationElevation(), 100, -2);
    deleteAll(made);
    // A negative distance goes to the left, which is up here: elevation 0 becomes 3.
    ASSERT_EQ(t.getOffsetCurvesGivenPlaneNormal(ZcGeVector3d::kZAxis, -3, made), Zcad::eOk);
    ASSERT_EQ(made.length(), 1);
    expectNearCv2(static_cast<CvTangent*>(made[0])->startStationElevation(), 0, 3);
    deleteAll(made);

    ZcGeDoubleArray params;
    // The tangent is level and starts at station 0, so these parameters are stations too. Two cuts
    // give three pieces: 0 to 30, 30 to 80 and 80 to 100.
    params.append(30);
    params.append(80);
    ASSERT_EQ(t.getSplitCurves(params, made), Zcad::eOk);
    ASSERT_EQ(made.length(), 3);
    for (void* p : made) check(p);
    expectNearCv2(static_cast<CvTangent*>(made[1])->startStationElevation(), 30, 0);
    expectNearCv2(static_cast<CvTangent*>(made[1])->endStationElevation(), 80, 0);
    deleteAll(made);

    // A tangent without length has no offset: 150, and nothing made.
    CvTangent point(CvP2(5, 5), CvP2(5, 5));
    EXPECT_EQ(point.getOffsetCurves(1, made), Zcad::eCannotOffset);
    EXPECT_EQ(static_cast<int>(Zcad::eCannotOffset), 150);
    EXPECT_TRUE(made.isEmpty());
}

TEST_F(ProfileTangentCurve, SplitsAtDrawingPointsOfItsView) {
    CvTangent t(CvP2(0, 10), CvP2(200, 10));
    t.setOwnerView(addView());
    ZcGePoint3dArray at;
    at.append(CvP3(25, 50, 0));  // station 50
    ZcDbVoidPtrArray made;
    // The drawing point goes back to station 25 * 2 = 50 and elevation 50 / 5 = 10. That lies on
    // the tangent and becomes the end of the first piece.
    ASSERT_EQ(t.getSplitCurves(at, made), Zcad::eOk);
    ASSERT_EQ(made.length(), 2);
    expectNearCv2(static_cast<CvTangent*>(made[0])->endStationElevation(), 50, 10);
    expectNearCv2(static_cast<CvTangent*>(made[1])->endStationElevation(), 200, 10);
    deleteAll(made);
}

TEST_F(ProfileTangentCurve, ExtendsAlongItsLine) {
    CvTangent t(CvP2(0, 0), CvP2(100, 10));
    t.setOwnerView(addView());
    const double length = std::sqrt(100.0 * 100.0 + 100.0);
    // A parameter past the end moves the end and leaves the start. Twice the length from (0, 0)
    // along the grade of 0.1 is (200, 20).
    ASSERT_EQ(t.extend(length * 2), Zcad::eOk);
    expectNearCv2(t.endStationElevation(), 200, 20);
    expectNearCv2(t.startStationElevation(), 0, 0);
    // Inside the tangent there is nothing to extend: unchanged.
    EXPECT_NE(t.extend(length / 2), Zcad::eOk);
    expectNearCv2(t.endStationElevation(), 200, 20);
    // To a drawing point on the line before the start: (-100, -10).
    ASSERT_EQ(t.extend(true, CvP3(-50, -50, 0)), Zcad::eOk);
    // True selects the start. The drawing point goes back to station -50 * 2 = -100 and elevation
    // -50 / 5 = -10, which fits the grade of 0.1.
    expectNearCv2(t.startStationElevation(), -100, -10);
    expectNearCv2(t.endStationElevation(), 200, 20);
    // A point off the line is refused.
    EXPECT_NE(t.extend(false, CvP3(300, 0, 0)), Zcad::eOk);
    // The refused point would be station 600 at elevation 0, while the line stands at 60 there.
    // The end must keep its old place.
    expectNearCv2(t.endStationElevation(), 200, 20);
}

TEST_F(ProfileTangentCurve, DrawingLineAnswersNeedTheView) {
    CvTangent t(CvP2(100, 10), CvP2(300, 20));
    ZcDbExtents box;
    ZcGePlane plane;
    // Starts at a value other than the one expected later, so that kLinear can come only from the
    // successful call.
    ZcDb::Planarity planarity = ZcDb::kNonPlanar;
    ZcDbCurve* projected = nullptr;
    EXPECT_NE(t.getGeomExtents(box), Zcad::eOk);
    EXPECT_NE(t.getPlane(plane, planarity), Zcad::eOk);
    EXPECT_NE(t.getOrthoProjectedCurve(ZcGePlane::kXYPlane, projected), Zcad::eOk);
    // After a failure the pointer must still be null, so the caller has nothing to delete.
    EXPECT_EQ(projected, nullptr);
    t.setOwnerView(addView());
    ASSERT_EQ(t.getGeomExtents(box), Zcad::eOk);
    expectNearCv(box.minPoint(), 50, 50);
    expectNearCv(box.maxPoint(), 150, 100);
    ASSERT_EQ(t.getPlane(plane, planarity), Zcad::eOk);
    EXPECT_EQ(planarity, ZcDb::kLinear);
    ASSERT_EQ(t.getOrthoProjectedCurve(ZcGePlane::kXYPlane, projected), Zcad::eOk);
    // Ownership is taken at once, so the curve is freed even if the assertion below leaves the
    // case early.
    std::unique_ptr<ZcDbCurve> owned(projected);
    const ZcDbLine* line = ZcDbLine::cast(projected);
    ASSERT_NE(line, nullptr);
    expectNearCv(line->startPoint(), 50, 50);
    expectNearCv(line->endPoint(), 150, 100);
    // Crossing a host line in the drawing: the vertical x = 100 meets the
    // tangent at station 200, elevation 15.
    ZcDbLine across(CvP3(100, 0, 0), CvP3(100, 200, 0));
    ZcGePoint3dArray hits;
    ASSERT_EQ(t.intersectWith(&across, ZcDb::kOnBothOperands, hits), Zcad::eOk);
    ASSERT_EQ(hits.length(), 1);
    // Station 200 is halfway from 100 to 300, so the elevation is halfway from 10 to 20; 15 * 5
    // gives y 75.
    expectNearCv(hits[0], 100, 75);
}

// Crossings go through the drawing line, with a host entity and with
// another element alike: without its view a tangent answers the failed
// open's status and finds nothing.
TEST_F(ProfileTangentCurve, CrossingsNeedTheViewWhateverTheyCross) {
    CvTangent t(CvP2(100, 10), CvP2(300, 20));
    const ZcDbObjectId view = addView();
    // This one falls from 20 to 10 over the same stations where the first rises from 10 to 20, so
    // the two cross midway.
    CvTangent other(CvP2(100, 20), CvP2(300, 10));
    other.setOwnerView(view);
    ZcDbLine across(CvP3(100, 0, 0), CvP3(100, 200, 0));
    const ZcDbEntity* crossed[] = {&across, &other};
    // There are two ways to have no view: a null id, and an id with no object behind it. The
    // expected status is read by opening a view through the same id, so the case does not assume
    // that both fail alike.
    for (const ZcDbObjectId& missing : {ZcDbObjectId(), proftest::idOf(525252)}) {
        t.setOwnerView(missing);
        const Zcad::ErrorStatus openStatus =
            ZcDbObjectPointer<TqDbProfileView>(missing, ZcDb::kForRead).openStatus();
        ASSERT_NE(openStatus, Zcad::eOk);
        for (const ZcDbEntity* entity : crossed) {
            ZcGePoint3dArray hits;
            EXPECT_EQ(t.intersectWith(entity, ZcDb::kOnBothOperands, hits), openStatus);
            EXPECT_EQ(t.intersectWith(entity, ZcDb::kOnBothOperands, ZcGePlane::kXYPlane, hits),
                      openStatus);
            EXPECT_TRUE(hits.isEmpty());
        }
    }
    // In its view both meet it at station 200, elevation 15.
    t.setOwnerView(view);
    for (const ZcDbEntity* entity : crossed) {
        ZcGePoint3dArray hits;
        ASSERT_EQ(t.intersectWith(entity, ZcDb::kOnBothOperands, hits), Zcad::eOk);
        ASSERT_EQ(hits.length(), 1);
        expectNearCv(hits[0], 100, 75);
    }
}

// Asked for a sub-entity, a tangent gives what its drawing line gives: a
// host line between its drawing points for the one edge, nothing for any
// other path; without its view, nothing at all.
TEST_F(ProfileTangentCurve, ItsOneEdgeIsItsDrawingLine) {
    CvTangent t(CvP2(100, 10), CvP2(300, 20));
    const ZcDbEntity& entity = t;
    const auto path = [](ZcDb::SubentType type, ZcGsMarker index) {
        return ZcDbFullSubentPath(ZcDbObjectId::kNull, type, index);
    };
    const ZcDbFullSubentPath edge = path(ZcDb::kEdgeSubentType, 1);
    for (const ZcDbObjectId& missing : {ZcDbObjectId(), proftest::idOf(515151)}) {
        t.setOwnerView(missing);
        // The result is wrapped even though null is expected, so an entity returned by mistake is
        // freed as well.
        EXPECT_EQ(std::unique_ptr<ZcDbEntity>(entity.subentPtr(edge)), nullptr);
    }
    t.setOwnerView(addView());
    // The line returned is a new object owned by the caller, and the smart pointer deletes it.
    std::unique_ptr<ZcDbEntity> made(entity.subentPtr(edge));
    const ZcDbLine* line = ZcDbLine::cast(made.get());
    ASSERT_NE(line, nullptr);
    // Stations halved, elevations five times: the view's drawing points.
    expectNearCv(line->startPoint(), 50, 50);
    expectNearCv(line->endPoint(), 150, 100);
    for (const ZcDbFullSubentPath& other :
         {path(ZcDb::kEdgeSubentType, 2), path(ZcDb::kVertexSubentType, 1), ZcDbFullSubentPath()})
        EXPECT_EQ(std::unique_ptr<ZcDbEntity>(entity.subentPtr(other)), nullptr);
}

TEST_F(ProfileTangentCurve, ExplodesIntoWhatItDraws) {
    CvTangent t(CvP2(0, 10), CvP2(1000, 10));
    t.setColorIndex(3);
    ZcDbVoidPtrArray pieces;
    // With no view nothing is drawn, so there is nothing to break up. The status is still success,
    // and only the empty array tells the caller.
    ASSERT_EQ(t.explode(pieces), Zcad::eOk);
    EXPECT_TRUE(pieces.isEmpty());
    t.setOwnerView(addView());
    ASSERT_EQ(t.explode(pieces), Zcad::eOk);
    // The segment and the arrow's three sides, in the tangent's colour.
    ASSERT_EQ(pieces.length(), 4);
    for (void* p : pieces) EXPECT_EQ(static_cast<ZcDbEntity*>(p)->colorIndex(), 3);
    deleteAll(pieces);
}

TEST_F(ProfileTangentCurve, CopiedInItsDrawingButNeverWrittenToAnother) {
    auto* t = new CvTangent(CvP2(10, 1), CvP2(20, 2));
    t->setOwnerView(addView());
    t->setBlockGradeType(CvTangent::kBlockLength);
    const ZcDbObjectId id = tqtest::addToModelSpace(&database, t);
    ZcDbIdMapping map;
    ZcDbObjectIdArray ids{id};
    ASSERT_EQ(database.deepCloneObjects(ids, database.modelSpaceId(), map), Zcad::eOk);
    // The pair goes in with just the source id as its key; compute looks it up and fills in the id
    // of the clone.
    ZcDbIdPair pair(id, {}, false);
    ASSERT_TRUE(map.compute(pair));
    ASSERT_FALSE(pair.value().isNull());
    ZcDbObjectPointer<CvTangent> copy(pair.value(), ZcDb::kForRead);
    ASSERT_EQ(copy.openStatus(), Zcad::eOk);
    expectNearCv2(copy->startStationElevation(), 10, 1);
    expectNearCv2(copy->endStationElevation(), 20, 2);
    EXPECT_EQ(copy->blockGradeType(), CvTangent::kBlockLength);
    // A block write leaves it behind.
    ZcDbDatabase other;
    ZcDbIdMapping wmap;
    // The call reports success although the tangent is not copied, so the empty model space of the
    // target database is what shows that it was left out.
    ASSERT_EQ(database.wblockCloneObjects(ids, other.modelSpaceId(), wmap, ZcDb::kDrcIgnore),
              Zcad::eOk);
    ZcDbObjectPointer<ZcDbBlockTableRecord> space(other.modelSpaceId(), ZcDb::kForRead);
    ASSERT_EQ(space.openStatus(), Zcad::eOk);
    EXPECT_TRUE(space->entityIds().empty());
}

}  // namespace
