/*
 * Tests what a circular profile element puts into the drawing and into its listing: the pieces and
 * arrow it draws, the clipping at the view's bound, moves, conversion to polylines and the listed
 * text. Drawing output is caught by a recorder whose primitives are counted and measured, and the
 * listing is read back from the command line transcript. Most tests start from one flat crest and
 * attach a view when they need one, since without a view the element has no position in the
 * drawing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "profiletesting.h"
#include "viewdrawingtesting.h"
#include "tqalignmentobjects/tqagfunctions.h"
#include "tqalignmentobjects/tqagstationtexts.h"
#include "tqstyles/tqstvaluegrade.h"
#include "wincore/format.h"
#include "zrx/ed/zedcommandline.h"
#include "support/drawingtesting.h"
#include "headless/recordingworlddraw.h"
#include "tqprofileobjects/tqdbprofileentitycurvecircular.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbpolyline.h"

namespace {

using CdP2 = ZcGePoint2d;
using CdCircular = TqDbProfileEntityCurveCircular;
using tqheadless::RecordingWorldDraw;

// A default view: station s at drawing x s / 2, elevation e at y 5 e, the
// bound from (0, 0) to (1000, 250).
struct ProfileCircularDraw : proftest::ViewDrawingTest {
    // A flat crest from station 200 to 600 at elevation 20, rising 2 % at
    // its start, in ten pieces.
    CdCircular crest() {
        CdCircular c;
        // EXPECT_TRUE rather than ASSERT_TRUE, because a fatal assertion cannot stand in a
        // function that returns a value.
        EXPECT_TRUE(c.set(CdP2(200, 20), CdP2(600, 20), 0.02, true));
        c.setSegmentCount(10);
        return c;
    }
};

TEST_F(ProfileCircularDraw, DrawsItsPiecesAndArrowInTheView) {
    CdCircular c = crest();
    ASSERT_TRUE(c.isCrest());
    RecordingWorldDraw wd;
    EXPECT_TRUE(c.worldDraw(&wd));
    // A missing view is no error for worldDraw: it returns true and draws nothing.
    EXPECT_TRUE(wd.primitives().empty());
    c.setOwnerView(addView());
    EXPECT_TRUE(c.worldDraw(&wd));
    // Ten pieces followed by the three lines of the arrow; the indices used below rest on this
    // order.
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
    // Emptied so that the next count covers one call alone.
    wd.clear();
    EXPECT_TRUE(c.worldDraw(&wd));
    EXPECT_EQ(wd.primitives().size(), 10u);
    // Exploded: what it draws.
    ZcDbVoidPtrArray pieces;
    ASSERT_EQ(c.explode(pieces), Zcad::eOk);
    EXPECT_EQ(pieces.length(), 10);
    // The exploded entities belong to the caller.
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
    // The curve is drawn from x 800 to 1200, so the bound's edge at 1000 falls on its middle,
    // where the arrow sits.
    ASSERT_TRUE(wide.set(CdP2(1600, 20), CdP2(2400, 20), 0.02, true));
    wide.setSegmentCount(8);
    wide.setOwnerView(addView());
    wd.clear();
    EXPECT_TRUE(wide.worldDraw(&wd));
    // Without this check the loop below would also pass on an empty drawing.
    ASSERT_FALSE(wd.primitives().empty());
    for (const auto& p : wd.primitives())
        for (const ZcGePoint3d& q : p.points) EXPECT_LE(q.x, 1000 + 1e-9);
    // Uncut, there would be eight pieces and three arrow lines.
    EXPECT_LT(wd.primitives().size(), 8u + 3u);
}

// The count is limited where it is used, not where it is stored: -5 draws as one piece, yet
// segmentCount still returns -5. At the upper end the polyline stops at 100000 vertices.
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
    // The shift is turned back into profile units by the view's scales: 0.5 * 2 = 1 station and 5
    // / 5 = 1 of elevation. The centre must move along with the ends, or the arc would change
    // shape.
    ASSERT_EQ(c.transformBy(ZcGeMatrix3d::translation(ZcGeVector3d(0.5, 5, 0))), Zcad::eOk);
    EXPECT_NEAR(c.startStation(), 201, 1e-9);
    EXPECT_NEAR(c.endElevation(), 21, 1e-9);
    EXPECT_NEAR(c.centerStationElevation().y, center.y + 1, 1e-9);
    // A turn reports success but changes nothing, so the status alone does not tell whether the
    // element moved.
    ASSERT_EQ(
        c.transformBy(ZcGeMatrix3d::rotation(0.4, ZcGeVector3d::kZAxis, ZcGePoint3d(1, 2, 0))),
        Zcad::eOk);
    EXPECT_NEAR(c.startStation(), 201, 1e-9);
    ZcDbEntity* copy = nullptr;
    ASSERT_EQ(c.getTransformedCopy(ZcGeMatrix3d::translation(ZcGeVector3d(-0.5, 0, 0)), copy),
              Zcad::eOk);
    // Takes the copy over before the assertion below can leave the test.
    std::unique_ptr<ZcDbEntity> owned(copy);
    auto* moved = CdCircular::cast(copy);
    ASSERT_NE(moved, nullptr);
    // The copy goes back by one station, from 201 to 200, and keeps the segment count.
    EXPECT_NEAR(moved->startStation(), 200, 1e-9);
    EXPECT_EQ(moved->segmentCount(), 10);
}

TEST_F(ProfileCircularDraw, ModelsAndEndsInTheDrawing) {
    CdCircular c = crest();
    ZcDbVoidPtrArray made;
    // Without a view the conversions report failure, by false or by a count of 0.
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
    // Here the segment count is the number of vertices, so 10 gives nine chords in an open
    // polyline, while worldDraw makes ten pieces of the same count.
    EXPECT_EQ(pl->numVerts(), 10u);
    EXPECT_FALSE(pl->isClosed());
    delete pl;
    ASSERT_TRUE(c.model3d(made));
    // The array still held the deleted polyline's pointer before this call, so a length of 1 also
    // shows that model3d replaces the contents instead of appending.
    ASSERT_EQ(made.length(), 1);
    EXPECT_NE(ZcDb3dPolyline::cast(static_cast<ZcRxObject*>(made[0])), nullptr);
    delete static_cast<ZcDbEntity*>(made[0]);
}

// Returns the listing from the heading of the profile coordinates on, leaving out what is printed
// before it. If the heading is absent the whole transcript comes back, so that a failed comparison
// shows what was printed.
std::wstring circularListingOf(const CdCircular& c) {
    zcedCommandLine().clearTranscript();
    c.list();
    const std::wstring all = zcedCommandLine().transcript();
    const std::size_t at = all.find(L"\n\n        КООРДИНАТЫ В ОКНЕ ПРОФИЛЯ :");
    return at == std::wstring::npos ? all : all.substr(at);
}

std::wstring circularText(const CString& s) {
    return std::wstring(static_cast<const wchar_t*>(s));
}

TEST_F(ProfileCircularDraw, ListingLines) {
    CdCircular c = crest();
    // The centre lies 10,000 below the start's normal: radius and sweep
    // from the half chord of 200.
    const double r = std::hypot(200.0, 10000.0);
    const double length = r * 2.0 * std::atan(200.0 / 10000.0);
    auto stEl = [](const CdP2& p) {
        return circularText(tqdbStationToString(p.x, nullptr, 1)) + L",\t" +
               circularText(tqagElevationToString(p.y, 1));
    };
    // This block is built once for both precisions: the profile coordinates must not change with
    // the database's linear precision, while length and radius do.
    const std::wstring profileBlock =
        L"\n\n        КООРДИНАТЫ В ОКНЕ ПРОФИЛЯ :"
        L"\n\tНачальная точка:\t\t " +
        stEl(CdP2(200, 20)) + L"\n\tКонечная точка: \t\t " + stEl(CdP2(600, 20)) +
        L"\n\tЦентральная точка:    " + stEl(CdP2(400, -9980));
    const TqStValueGrade grade;
    for (int precision : {4, 2}) {
        database.setLuprec(precision);
        // The chord is level, so the grade at the end mirrors the one at the start: 0.02 and
        // -0.02.
        const std::wstring tail =
            L"\n" + wc::format(L"\n\tДлина:          \t\t %.*f", precision, length) +
            wc::format(L"\n\tРадиус:         \t\t %.*f", precision, r) +
            L"\n\tНачальный угол: \t\t " + circularText(grade.valueToPrompt(0.02)) +
            L"\n\tКонечный угол:  \t\t " + circularText(grade.valueToPrompt(-0.02));
        // Without a view: no drawing block.
        EXPECT_EQ(circularListingOf(c), profileBlock + tail) << precision;
    }
    // The loop left the precision at 2, while the literals below have four decimals.
    database.setLuprec(4);
    c.setOwnerView(addView());
    // With a view, a block of drawing coordinates comes between the two parts. The centre (400,
    // -9980) is listed there as (200, -49900), but length and radius stay in profile units.
    EXPECT_EQ(circularListingOf(c), profileBlock +
                                        L"\n\n        КООРДИНАТЫ В ЧЕРТЕЖЕ :"
                                        L"\n\tНачальная точка:\t\t 100.0000,\t100.0000"
                                        L"\n\tКонечная точка: \t\t 300.0000,\t100.0000"
                                        L"\n\tЦентральная точка:    200.0000,\t-49900.0000"
                                        L"\n\n\tДлина:          \t\t 400.0267"
                                        L"\n\tРадиус:         \t\t 10001.9998"
                                        L"\n\tНачальный угол: \t\t " +
                                        circularText(grade.valueToPrompt(0.02)) +
                                        L"\n\tКонечный угол:  \t\t " +
                                        circularText(grade.valueToPrompt(-0.02)));
}

}  // namespace
