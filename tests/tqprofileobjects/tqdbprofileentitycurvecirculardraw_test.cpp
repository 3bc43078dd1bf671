#include <gtest/gtest.h>

#include <memory>

#include "profiletesting.h"
#include "support/drawingtesting.h"
#include "testing/recordingworlddraw.h"
#include "tqprofileobjects/tqdbprofileentitycurvecircular.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbpolyline.h"

namespace {

using CdP2 = ZcGePoint2d;
using CdCircular = TqDbProfileEntityCurveCircular;
using tqtesting::RecordingWorldDraw;

// A default view: station s at drawing x s / 2, elevation e at y 5 e, the
// bound from (0, 0) to (1000, 250).
struct ProfileCircularDraw : proftest::ProfileTest {
    void SetUp() override {
        proftest::ProfileTest::SetUp();
        previous = zcdbHostApplicationServices()->workingDatabase();
        zcdbHostApplicationServices()->setWorkingDatabase(&database);
    }
    void TearDown() override { zcdbHostApplicationServices()->setWorkingDatabase(previous); }
    ZcDbObjectId addView(bool faults = false) {
        auto* view = new TqDbProfileView();
        view->setUseFaults(faults);
        return tqtest::addToModelSpace(&database, view);
    }
    // A flat crest from station 200 to 600 at elevation 20, rising 2 % at
    // its start, in ten pieces.
    CdCircular crest() {
        CdCircular c;
        EXPECT_TRUE(c.set(CdP2(200, 20), CdP2(600, 20), 0.02, true));
        c.setSegmentCount(10);
        return c;
    }
    ZcDbDatabase database;
    ZcDbDatabase* previous = nullptr;
};

TEST_F(ProfileCircularDraw, DrawsItsPiecesAndArrowInTheView) {
    CdCircular c = crest();
    ASSERT_TRUE(c.isCrest());
    RecordingWorldDraw wd;
    EXPECT_TRUE(c.worldDraw(&wd));
    EXPECT_TRUE(wd.primitives().empty());
    c.setOwnerView(addView());
    EXPECT_TRUE(c.worldDraw(&wd));
    ASSERT_EQ(wd.primitives().size(), 13u);
    EXPECT_NEAR(wd.primitives()[0].points[0].x, 100, 1e-9);
    EXPECT_NEAR(wd.primitives()[0].points[0].y, 100, 1e-9);
    EXPECT_NEAR(wd.primitives()[9].points[1].x, 300, 1e-9);
    // The tip lies ahead of the middle (station 400, drawing x 200), the
    // base behind it, the base side across the curve.
    const auto& toSide = wd.primitives()[10].points;
    const auto& across = wd.primitives()[11].points;
    EXPECT_GT(toSide[0].x, 200);
    EXPECT_LT(across[0].x, 200);
    EXPECT_NEAR(across[0].x, across[1].x, 0.05);
    // Without the arrow only the pieces.
    c.setArrowVisible(false);
    wd.clear();
    EXPECT_TRUE(c.worldDraw(&wd));
    EXPECT_EQ(wd.primitives().size(), 10u);
    // Exploded: what it draws.
    ZcDbVoidPtrArray pieces;
    ASSERT_EQ(c.explode(pieces), Zcad::eOk);
    EXPECT_EQ(pieces.length(), 10);
    for (void* p : pieces) delete static_cast<ZcDbEntity*>(p);
}

TEST_F(ProfileCircularDraw, NothingInAViewWithFaultsAndTheBoundClips) {
    CdCircular c = crest();
    c.setOwnerView(addView(true));
    RecordingWorldDraw wd;
    EXPECT_TRUE(c.worldDraw(&wd));
    EXPECT_TRUE(wd.primitives().empty());
    // Past the bound's right edge (drawing x 1000, station 2000) the pieces
    // are cut or left out.
    CdCircular wide;
    ASSERT_TRUE(wide.set(CdP2(1600, 20), CdP2(2400, 20), 0.02, true));
    wide.setSegmentCount(8);
    wide.setOwnerView(addView());
    wd.clear();
    EXPECT_TRUE(wide.worldDraw(&wd));
    ASSERT_FALSE(wd.primitives().empty());
    for (const auto& p : wd.primitives())
        for (const ZcGePoint3d& q : p.points) EXPECT_LE(q.x, 1000 + 1e-9);
    EXPECT_LT(wd.primitives().size(), 8u + 3u);
}

TEST_F(ProfileCircularDraw, ADamagedSegmentCountIsKeptWithinReason) {
    CdCircular c = crest();
    c.setOwnerView(addView());
    c.setArrowVisible(false);
    c.setSegmentCount(-5);
    RecordingWorldDraw wd;
    EXPECT_TRUE(c.worldDraw(&wd));
    EXPECT_EQ(wd.primitives().size(), 1u);
    EXPECT_EQ(c.segmentCount(), -5);
    c.setSegmentCount(2000000000);
    ZcDbPolyline line;
    ASSERT_EQ(c.getDbPolyline(line), 1);
    EXPECT_EQ(line.numVerts(), 100000u);
}

TEST_F(ProfileCircularDraw, MovesByTheViewsScalesAndIgnoresTurns) {
    CdCircular c = crest();
    c.setOwnerView(addView());
    const CdP2 center = c.centerStationElevation();
    ASSERT_EQ(c.transformBy(ZcGeMatrix3d::translation(ZcGeVector3d(0.5, 5, 0))), Zcad::eOk);
    EXPECT_NEAR(c.startStation(), 201, 1e-9);
    EXPECT_NEAR(c.endElevation(), 21, 1e-9);
    EXPECT_NEAR(c.centerStationElevation().y, center.y + 1, 1e-9);
    ASSERT_EQ(
        c.transformBy(ZcGeMatrix3d::rotation(0.4, ZcGeVector3d::kZAxis, ZcGePoint3d(1, 2, 0))),
        Zcad::eOk);
    EXPECT_NEAR(c.startStation(), 201, 1e-9);
    ZcDbEntity* copy = nullptr;
    ASSERT_EQ(c.getTransformedCopy(ZcGeMatrix3d::translation(ZcGeVector3d(-0.5, 0, 0)), copy),
              Zcad::eOk);
    std::unique_ptr<ZcDbEntity> owned(copy);
    auto* moved = CdCircular::cast(copy);
    ASSERT_NE(moved, nullptr);
    EXPECT_NEAR(moved->startStation(), 200, 1e-9);
    EXPECT_EQ(moved->segmentCount(), 10);
}

TEST_F(ProfileCircularDraw, ModelsAndEndsInTheDrawing) {
    CdCircular c = crest();
    ZcDbVoidPtrArray made;
    EXPECT_FALSE(c.model2d(made));
    EXPECT_FALSE(c.model3d(made));
    ZcDbPolyline none;
    EXPECT_EQ(c.getDbPolyline(none), 0);
    c.setOwnerView(addView());
    ZcGePoint3d p;
    ASSERT_EQ(c.getEndPoint(p), Zcad::eOk);
    EXPECT_NEAR(p.x, 300, 1e-9);
    EXPECT_NEAR(p.y, 100, 1e-9);
    ZcGePoint3d a, b, m;
    ASSERT_EQ(c.getAcadPoints(a, b, m), Zcad::eOk);
    EXPECT_NEAR(a.x, 100, 1e-9);
    ASSERT_TRUE(c.model2d(made));
    ASSERT_EQ(made.length(), 1);
    auto* pl = ZcDbPolyline::cast(static_cast<ZcRxObject*>(made[0]));
    ASSERT_NE(pl, nullptr);
    EXPECT_EQ(pl->numVerts(), 10u);
    EXPECT_FALSE(pl->isClosed());
    delete pl;
    ASSERT_TRUE(c.model3d(made));
    ASSERT_EQ(made.length(), 1);
    EXPECT_NE(ZcDb3dPolyline::cast(static_cast<ZcRxObject*>(made[0])), nullptr);
    delete static_cast<ZcDbEntity*>(made[0]);
}

}  // namespace
