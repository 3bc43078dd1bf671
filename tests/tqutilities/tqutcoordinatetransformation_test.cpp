/*
 * Checks the conversions between a user coordinate system and the world, the angle and grade
 * helpers, and the plan view test. The conversions take no coordinate system as an argument, so
 * those tests open a ScopedDocument first and then change the state the functions read: the
 * current UCS, or the VIEWDIR variable. In the tqutUcsAngle2Wcs and tqutWcsAngle2Ucs pair, UCS
 * angles are degrees and world angles are radians. The grade and degree-minute-second tests open
 * no document.
 */
#include "tqutilities/tqutcoordinatetransformation.h"

#include <cmath>
#include <numbers>

#include "headless/recordingworlddraw.h"
#include "headless/scriptedsession.h"
#include "tqbase/tqgsviewer.h"
#include "zrx/ed.h"

namespace {

constexpr double kPi = std::numbers::pi;

TEST(Coordinates, WithTheUcsEqualToTheWcsEveryConversionIsTheIdentity) {
    tqheadless::ScopedDocument doc;
    EXPECT_NEAR(tqutUcsAngle2Wcs(90), kPi / 2, 1e-12);
    EXPECT_NEAR(tqutWcsAngle2Ucs(kPi / 2), 90, 1e-12);
    EXPECT_TRUE(tqutGetUcsNormal().isEqualTo(ZcGeVector3d(0, 0, 1)));
    ZcGePoint3d p(3, 4, 5);
    EXPECT_EQ(tqutTransToWcs(p), RTNORM);
    EXPECT_TRUE(p.isEqualTo(ZcGePoint3d(3, 4, 5)));
    ZcGePoint3d q(3, 4, 5);
    tqutTransToPlane(q);
    EXPECT_NEAR(q.x, 3, 1e-9);
    EXPECT_NEAR(q.y, 4, 1e-9);
    EXPECT_TRUE(tqutIsPlanView());
}

// A UCS turned a quarter counterclockwise and moved: its X axis is the
// world's Y axis.
TEST(Coordinates, ATurnedUcsCarriesPointsVectorsAndAngles) {
    tqheadless::ScopedDocument doc;
    ZcGeMatrix3d m;
    // Origin, X axis, Y axis, Z axis. UCS point (1, 0) therefore lands at (100, 50) + (0, 1) =
    // (100, 51).
    m.setCoordSystem(ZcGePoint3d(100, 50, 0), ZcGeVector3d(0, 1, 0), ZcGeVector3d(-1, 0, 0),
                     ZcGeVector3d(0, 0, 1));
    ASSERT_EQ(zcedSetCurrentUCS(m), Zcad::eOk);
    EXPECT_TRUE(TqUtCoordinateTransformation::transUCStoWCS(ZcGePoint3d(1, 0, 0))
                    .isEqualTo(ZcGePoint3d(100, 51, 0)));
    EXPECT_TRUE(TqUtCoordinateTransformation::transWCStoUCS(ZcGePoint2d(100, 51))
                    .isEqualTo(ZcGePoint2d(1, 0)));
    // A vector has a direction but no place, so the origin (100, 50) must not be added.
    EXPECT_TRUE(TqUtCoordinateTransformation::transUCStoWCS(ZcGeVector2d(1, 0))
                    .isEqualTo(ZcGeVector2d(0, 1)));
    EXPECT_NEAR(TqUtCoordinateTransformation::transUCStoWCS(0.0), kPi / 2, 1e-12);
    EXPECT_NEAR(tqutUcsAngle2Wcs(0), kPi / 2, 1e-12);
    EXPECT_NEAR(tqutWcsAngle2Ucs(kPi / 2), 0, 1e-12);
    // World angle 0 lies at -90 degrees in this UCS and has to come back as 270.
    EXPECT_NEAR(tqutWcsAngle2Ucs(0), 270, 1e-12);
    ZcGeVector3d v(1, 0, 0);
    // The vector is read in UCS coordinates and replaced by its world direction, the UCS X axis
    // (0, 1, 0). The opposite conversion would give (0, -1, 0).
    tqutTransVector2Ucs(v);
    EXPECT_TRUE(v.isEqualTo(ZcGeVector3d(0, 1, 0)));
    EXPECT_TRUE(
        tqutWcsPoint2Ucs(tqutUcsPoint2Wcs(ZcGePoint3d(7, 8, 9))).isEqualTo(ZcGePoint3d(7, 8, 9)));
}

TEST(Angles, NoFullTurnIsHandedBack) {
    tqheadless::ScopedDocument doc;
    // 1e-17 is far below the spacing of doubles near 2 pi, so the fourth value equals the third.
    for (double a : {0.0, -1e-15, 2 * kPi, 2 * kPi - 1e-17, -2 * kPi}) {
        const double d = tqutWcsAngle2Ucs(a);
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 360.0) << a;
    }
    // The result is the counterclockwise turn from the second vector to the first; swapping them
    // gives 1.5 pi, not -pi / 2.
    EXPECT_NEAR(tqutAngleOf2d(ZcGeVector2d(0, 1), ZcGeVector2d(1, 0)), kPi / 2, 1e-12);
    EXPECT_NEAR(tqutAngleOf2d(ZcGeVector2d(1, 0), ZcGeVector2d(0, 1)), 1.5 * kPi, 1e-12);
    EXPECT_NEAR(tqutRadToDeg(kPi), 180, 1e-12);
    EXPECT_NEAR(tqutDegToRad(180), kPi, 1e-12);
}

TEST(Grades, PercentPerMilleAndDegrees) {
    // The arguments are value, source unit, target unit, with 0 for percent, 1 for per mille and 2
    // for degrees. A slope of 45 degrees has tangent 1, hence 100 percent or 1000 per mille.
    EXPECT_NEAR(tqutConvertAngle(5, 0, 1), 50, 1e-12);
    EXPECT_NEAR(tqutConvertAngle(45, 2, 0), 100, 1e-9);
    EXPECT_NEAR(tqutConvertAngle(100, 0, 2), 45, 1e-12);
    EXPECT_NEAR(tqutConvertAngle(50, 1, 0), 5, 1e-12);
    EXPECT_NEAR(tqutConvertAngle(1000, 1, 2), 45, 1e-12);
    EXPECT_NEAR(tqutConvertAngle(45, 2, 1), 1000, 1e-9);
    // An unknown unit on either side returns the value unchanged.
    EXPECT_EQ(tqutConvertAngle(7, 3, 0), 7);
    EXPECT_EQ(tqutConvertAngle(7, 0, 9), 7);
}

TEST(DegreesMinutesSeconds, ThroughTheHostsAngleTexts) {
    double d = 0;
    // The sign of the degrees covers the minutes too: -10 and 30 make -10.5, not -9.5.
    tqutDgrMntSndToDgr(-10, 30, 0, &d);
    EXPECT_NEAR(d, -10.5, 1e-10);
    tqutDgrMntSndToDgr(12, 30, 15, &d);
    EXPECT_NEAR(d, 12.5041666667, 1e-10);
    int deg = 0, min = 0;
    double sec = 0;
    tqutDgrToDgrMntSnd(12.5041666666667, &deg, &min, &sec);
    EXPECT_EQ(deg, 12);
    EXPECT_EQ(min, 30);
    EXPECT_NEAR(sec, 15, 1e-6);
    tqutDgrToDgrMntSnd(-10.5, &deg, &min, &sec);
    EXPECT_EQ(deg, -10);
    EXPECT_EQ(min, 30);
}

TEST(DegreesMinutesSeconds, TheLibrarysSplitNeverHandsBackAFullUnit) {
    for (double a : {0.0, 10.5, 59.999999999999, 359.99999999999, 123.4567, 1.0 / 3}) {
        int deg = -1, min = -1;
        double sec = -1;
        const int r = tqutDgrToDgrMntSnd2(a, &deg, &min, &sec);
        EXPECT_EQ(r, deg);
        EXPECT_LT(sec, 60.0 - 1e-10) << a;
        EXPECT_LT(min, 60) << a;
        EXPECT_LT(deg, 360) << a;
        double back = 0;
        tqutDgrMntSndToDgr2(deg, min, sec, &back);
        // Folds the difference into -180 to 180, so a value just under 360 that comes back as 0
        // still counts as equal.
        EXPECT_NEAR(std::fmod(back - a + 360, 360.0) < 180 ? std::fmod(back - a + 360, 360.0)
                                                           : std::fmod(back - a + 360, 360.0) - 360,
                    0, 1e-8)
            << a;
    }
    double r = 0;
    EXPECT_NEAR(tqutDgrToRdn(180, &r), kPi, 1e-12);
    // The result is both returned and stored; the pointer may be null.
    EXPECT_EQ(r, tqutDgrToRdn(180, nullptr));
    EXPECT_NEAR(tqutRdnToDgr(kPi, &r), 180, 1e-12);
}

TEST(PlanView, ALookFromTheSideIsNoPlanView) {
    tqheadless::ScopedDocument doc;
    EXPECT_TRUE(tqutIsPlanView());
    resbuf rb{};
    rb.restype = RT3DPOINT;
    rb.resval.rpoint[0] = 1;
    rb.resval.rpoint[1] = 0;
    rb.resval.rpoint[2] = 1;
    ASSERT_EQ(zcedSetVar(L"VIEWDIR", &rb), RTNORM);
    EXPECT_FALSE(tqutIsPlanView());
    rb.resval.rpoint[0] = 0;
    // Now (0, 0, 5): the direction decides, not its length.
    rb.resval.rpoint[2] = 5;
    ASSERT_EQ(zcedSetVar(L"VIEWDIR", &rb), RTNORM);
    EXPECT_TRUE(tqutIsPlanView());
}

TEST(PlanView, AHiddenOrShadedDrawingIsNoPlanViewUnlessAPreviewDrawsIt) {
    tqheadless::ScopedDocument doc;
    tqheadless::RecordingWorldDraw wd;
    EXPECT_TRUE(tqutIsPlanView(&wd));
    for (ZcGiRegenType type : {kZcGiHideOrShadeCommand, kZcGiRenderCommand}) {
        wd.setRegenType(type);
        EXPECT_FALSE(tqutIsPlanView(&wd)) << type;
        TqGsViewer::sm_nDrawPreviewCount = 1;
        EXPECT_TRUE(tqutIsPlanView(&wd)) << type;
        // The counter is static, so it must return to zero before the next regen type and the
        // following tests.
        TqGsViewer::sm_nDrawPreviewCount = 0;
    }
}

}  // namespace
