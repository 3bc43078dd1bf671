#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "support/drawingsatoneaddress.h"
#include "headless/scriptedsession.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/ed.h"

using std::numbers::pi;

TEST(ZcedUcs, ConvertsBetweenAUserSystemAndTheWorld) {
    tqheadless::ScopedDocument doc;
    ZcGeMatrix3d ucs;
    ASSERT_EQ(zcedGetCurrentUCS(ucs), Zcad::eOk);
    EXPECT_TRUE(ucs.isEqualTo(ZcGeMatrix3d()));
    // A user system at (100, 50) turned by 90 degrees.
    ZcGeMatrix3d m;
    m.setCoordSystem(ZcGePoint3d(100, 50, 0), ZcGeVector3d(0, 1, 0), ZcGeVector3d(-1, 0, 0),
                     ZcGeVector3d::kZAxis);
    ASSERT_EQ(zcedSetCurrentUCS(m), Zcad::eOk);
    ZcGeMatrix3d back;
    ASSERT_TRUE(zcdbUcsMatrix(back, doc.database()));
    EXPECT_TRUE(back.isEqualTo(m));
    ads_point u = {10, 0, 0}, w, u2;
    ASSERT_TRUE(zcdbUcs2Wcs(u, w, false));
    EXPECT_NEAR(w[0], 100, 1e-12);
    EXPECT_NEAR(w[1], 60, 1e-12);
    ASSERT_TRUE(zcdbWcs2Ucs(w, u2, false));
    EXPECT_NEAR(u2[0], 10, 1e-12);
    EXPECT_NEAR(u2[1], 0, 1e-12);
    // A displacement turns but does not move.
    ASSERT_TRUE(zcdbUcs2Wcs(u, w, true));
    EXPECT_NEAR(w[0], 0, 1e-12);
    EXPECT_NEAR(w[1], 10, 1e-12);
    // zcedTrans names the systems by result buffers.
    resbuf fromUcs{}, toWcs{};
    fromUcs.restype = toWcs.restype = RTSHORT;
    fromUcs.resval.rint = 1;
    toWcs.resval.rint = 0;
    ASSERT_EQ(zcedTrans(u, &fromUcs, &toWcs, 0, w), RTNORM);
    EXPECT_NEAR(w[1], 60, 1e-12);
    // A skewed frame is refused.
    ZcGeMatrix3d skew;
    skew.setCoordSystem(ZcGePoint3d(), ZcGeVector3d(1, 0, 0), ZcGeVector3d(1, 1, 0),
                        ZcGeVector3d::kZAxis);
    EXPECT_EQ(zcedSetCurrentUCS(skew), Zcad::eInvalidInput);
    zcedSetCurrentUCS(ZcGeMatrix3d());
}

TEST(ZcedTrans, EntityCoordinateSystemsFollowTheArbitraryAxisRule) {
    tqheadless::ScopedDocument doc;
    // For the extrusion (0, 0, -1) the arbitrary axis rule gives the X axis
    // (-1, 0, 0): a point (1, 2, 3) of that system is (-1, 2, -3) in the world.
    resbuf ecs{}, wcs{};
    ecs.restype = RT3DPOINT;
    ecs.resval.rpoint[2] = -1;
    wcs.restype = RTSHORT;
    wcs.resval.rint = 0;
    ads_point p = {1, 2, 3}, q;
    ASSERT_EQ(zcedTrans(p, &ecs, &wcs, 0, q), RTNORM);
    EXPECT_NEAR(q[0], -1, 1e-12);
    EXPECT_NEAR(q[1], 2, 1e-12);
    EXPECT_NEAR(q[2], -3, 1e-12);
    resbuf bad{};
    bad.restype = RTSHORT;
    bad.resval.rint = 9;
    EXPECT_EQ(zcedTrans(p, &bad, &wcs, 0, q), RTERROR);
}

// Each drawing has its own UCS, and a drawing made at the address of one
// deleted before it starts in the world system, not in that one's UCS.
TEST(ZcedUcs, EachDrawingHasItsOwnAndANewOneWhereADeletedOneWasStartsInTheWorld) {
    tqheadless::ScopedDocument doc;
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    ZcDbDatabase* const working = services->workingDatabase();
    tqtest::drawingsAtOneAddress(3, [&](ZcDbDatabase* db, int round) {
        SCOPED_TRACE(round);
        ZcGeMatrix3d ucs;
        ASSERT_TRUE(zcdbUcsMatrix(ucs, db));
        EXPECT_TRUE(ucs.isEqualTo(ZcGeMatrix3d())) << "the new drawing took a deleted one's UCS";
        ZcGeMatrix3d turned;
        turned.setCoordSystem(ZcGePoint3d(10.0 * (round + 1), 5, 0), ZcGeVector3d(0, 1, 0),
                              ZcGeVector3d(-1, 0, 0), ZcGeVector3d::kZAxis);
        services->setWorkingDatabase(db);
        ASSERT_EQ(zcedSetCurrentUCS(turned), Zcad::eOk);
        services->setWorkingDatabase(working);
        ASSERT_TRUE(zcdbUcsMatrix(ucs, db));
        EXPECT_TRUE(ucs.isEqualTo(turned));
        ASSERT_TRUE(zcdbUcsMatrix(ucs, working));
        EXPECT_TRUE(ucs.isEqualTo(ZcGeMatrix3d())) << "another drawing's UCS changed";
    });
}
