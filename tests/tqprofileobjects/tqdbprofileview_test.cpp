/*
 * Checks how a profile view turns stations and elevations into drawing points and back, and how it
 * keeps its ranges, scales, faults, wipeouts and elements. The expected points follow one mapping:
 * the distance from the start station times the horizontal scale, and the height above the start
 * elevation times the vertical scale, both added to the view's position. Faults change the base
 * elevation from their station onward, and a right-to-left style mirrors the stations. The dynamic
 * ranges are recomputed from alignments, profiles, elements and a geology callback, and the update
 * calls tell whether anything changed. Tests that open objects by id use a fixture with its own
 * working database.
 */
#include "tqprofileobjects/tqdbprofileview.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "profiletesting.h"
#include "support/drawingtesting.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofileentitytangent.h"
#include "tqprofileobjects/tqdbprofileviewbandset.h"
#include "tqprofileobjects/tqdbprofileviewstyle.h"
#include "tqprofileobjects/tqpffunctions.h"
#include "tqprofileobjects/tqrsprofileviewlabelset.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbopen.h"

namespace {

using PvP2 = ZcGePoint2d;

// X and Y may carry rounding error from the scaling, so they get a tolerance. Z is compared
// exactly because the mapping must give a plain zero and not a small remainder.
void expectPointPv(const ZcGePoint3d& actual, double x, double y) {
    EXPECT_NEAR(actual.x, x, 1e-9);
    EXPECT_NEAR(actual.y, y, 1e-9);
    EXPECT_EQ(actual.z, 0.0);
}

void expectPoint2Pv(const PvP2& actual, double x, double y) {
    EXPECT_NEAR(actual.x, x, 1e-9);
    EXPECT_NEAR(actual.y, y, 1e-9);
}

// A drawing for views whose styles, profiles and alignments are opened by id.
struct ProfileViewDb : proftest::ProfileTest {
    void SetUp() override {
        proftest::ProfileTest::SetUp();
        // The former working database is kept so that TearDown can put it back. Otherwise the host
        // would go on pointing at this fixture's database after it is destroyed.
        previous = zcdbHostApplicationServices()->workingDatabase();
        zcdbHostApplicationServices()->setWorkingDatabase(&database);
    }
    void TearDown() override { zcdbHostApplicationServices()->setWorkingDatabase(previous); }

    // Without the reversed flag the style keeps its default direction, which the fault tests rely
    // on for stations that grow with X. The returned id is what a view stores; the drawing holds
    // the object itself.
    ZcDbObjectId addStyle(bool reversed) {
        auto* style = new TqDbProfileViewStyle();
        if (reversed) style->setGraphDirection(TqPf::kGraphRightToLeft);
        return tqtest::addObject(&database, style);
    }
    ZcDbObjectId addProfile(std::initializer_list<PvP2> points) {
        auto profile = proftest::profileOf(points);
        // Ownership passes from the smart pointer to the drawing here, so the profile must not be
        // deleted by the test as well.
        return tqtest::addToModelSpace(&database, profile.release());
    }
    // A length of zero leaves the plan without any entity. That gives an alignment that opens but
    // has no extent, which is a different case from a null alignment id.
    ZcDbObjectId addAlignment(double length) {
        auto* alignment = new TqDbAlignment();
        if (length > 0) alignment->plan().append(new TqRsPlanEntityTangent(0, 0, length, 0));
        return tqtest::addToModelSpace(&database, alignment);
    }

    ZcDbDatabase database;
    ZcDbDatabase* previous = nullptr;
};

using ProfileView = proftest::ProfileTest;

// Pins the defaults that later tests build on. With scales 0.5 and 5, the far corner at station
// 2000 and elevation 50 lands at 1000, 250.
TEST_F(ProfileView, ANewViewMapsItsCornersAndBack) {
    TqDbProfileView view;
    EXPECT_EQ(view.startStation(), 0);
    EXPECT_EQ(view.endStation(), 2000);
    EXPECT_EQ(view.startElevation(), 0);
    EXPECT_EQ(view.endElevation(), 50);
    EXPECT_EQ(view.scaleHorizontal(), 0.5);
    EXPECT_EQ(view.scaleVertical(), 5);
    EXPECT_EQ(view.scaleGround(), 1);
    EXPECT_TRUE(view.showTooltip());
    EXPECT_TRUE(view.clipLabels());
    EXPECT_FALSE(view.useFaults());
    expectPointPv(view.transToAcad(0, 0, false), 0, 0);
    expectPointPv(view.transToAcad(2000, 50, true), 1000, 250);
    // The Z of 7 has no influence on the way back: 1000 / 0.5 gives station 2000 and 250 / 5 gives
    // elevation 50.
    expectPoint2Pv(view.transToStEl(ZcGePoint3d(1000, 250, 7), false), 2000, 50);
    expectPoint2Pv(view.transToStEl(ZcGePoint3d(0, 0, 0), true), 0, 0);
    // The drawing point lies in the XY plane whatever the position's Z.
    view.setPosition(ZcGePoint3d(10, 20, 30));
    // Station 100 gives 10 + 100 * 0.5 = 60, and elevation 10 gives 20 + 10 * 5 = 70.
    expectPointPv(view.transToAcad(100, 10, false), 60, 70);
    EXPECT_EQ(view.type(), TqSt::kViewProfile);
    EXPECT_TRUE(view.isPlanar());
    EXPECT_EQ(view.objectTypeName(), L"Окно профиля");
    CLSID id{};
    ASSERT_EQ(view.subGetClassID(&id), Zcad::eOk);
    EXPECT_EQ(id.Data1, 0x03E9FC06u);
    EXPECT_EQ(id.Data4[7], 0x21);
}

// The start elevation is 100 here, so heights count from there: the top edge is at 5 + (120 - 100)
// * 10 = 205, and the right edge at 5 + 200 * 1 = 205. The anchors are the corners and midpoints
// of that box.
TEST_F(ProfileView, TheFrameAndItsAnchors) {
    TqDbProfileView view;
    view.setStationElevation(0, 100, 200, 120);
    EXPECT_TRUE(view.setScale(1, 10, 1));
    view.setPosition(ZcGePoint3d(5, 5, 0));
    const ZcGeBoundBlock2d box = view.acadBound();
    expectPoint2Pv(box.minPoint(), 5, 5);
    expectPoint2Pv(box.maxPoint(), 205, 205);
    expectPoint2Pv(view.acadLocationPoint(TqSt::kAnchorStart), 5, 5);
    expectPoint2Pv(view.acadLocationPoint(TqSt::kAnchorCenter), 105, 105);
    expectPoint2Pv(view.acadLocationPoint(TqSt::kAnchorTopCenter), 105, 205);
    expectPoint2Pv(view.acadLocationPoint(TqSt::kAnchorMiddleRight), 205, 105);
    expectPoint2Pv(view.acadLocationPoint(TqSt::kAnchorBottomRight), 205, 5);
    // A value that names no anchor gives the origin, not the view's position at 5, 5.
    expectPoint2Pv(view.acadLocationPoint(static_cast<TqSt::AnchorLocationType>(12)), 0, 0);
    expectPoint2Pv(view.acadTopAxe().startPoint(), 5, 205);
    // The test is made in stations and elevations, not in drawing units: 110 lies between 100 and
    // 120, while 130 is above the top.
    EXPECT_TRUE(view.containsStEl(PvP2(100, 110)));
    EXPECT_FALSE(view.containsStEl(PvP2(100, 130)));
}

// A single setter compares its value with the opposite bound already stored and leaves the range
// alone when it refuses. Callers moving both bounds one by one must therefore mind the order.
TEST_F(ProfileView, RangeSettersRefuseAnInvertedRange) {
    TqDbProfileView view;
    EXPECT_FALSE(view.setStartStation(2500));
    EXPECT_EQ(view.startStation(), 0);
    EXPECT_FALSE(view.setEndElevation(-1));
    EXPECT_EQ(view.endElevation(), 50);
    EXPECT_TRUE(view.setEndStation(300));
    // Equal bounds are accepted: the start rises to the end elevation 50 and leaves a range of
    // zero height, in which 50 itself is still valid.
    EXPECT_TRUE(view.setStartElevation(50));
    EXPECT_TRUE(view.isStationValid(7));
    EXPECT_TRUE(view.isStationValid(300));
    EXPECT_FALSE(view.isStationValid(300.5));
    EXPECT_TRUE(view.isElevationValid(50));
    EXPECT_FALSE(view.isElevationValid(-5));
    // Setting all four values at once skips the order check of the single setters: stations 10 to
    // 5 and elevations 0 to -10 are taken as given.
    EXPECT_TRUE(view.setStationElevation(10, 0, 5, -10));
    EXPECT_EQ(view.endStation(), 5);
}

// A scale is a divisor on the way back from drawing to station, so zero, NaN and the infinities
// are refused. Negative values pass.
TEST_F(ProfileView, ScalesOfZeroOrNotFiniteAreRefused) {
    TqDbProfileView view;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double bad : {0.0, nan, inf, -inf}) {
        EXPECT_FALSE(view.setScaleHorizontal(bad));
        EXPECT_FALSE(view.setScaleVertical(bad));
        EXPECT_FALSE(view.setScaleGround(bad));
        // One bad value refuses the whole call. The good horizontal value 1 is not stored either,
        // as the check for 0.5 after the loop shows.
        EXPECT_FALSE(view.setScale(1, bad, 1));
    }
    EXPECT_EQ(view.scaleHorizontal(), 0.5);
    EXPECT_EQ(view.scaleVertical(), 5);
    EXPECT_EQ(view.scaleGround(), 1);
    EXPECT_TRUE(view.setScale(2, -3, 4));
    EXPECT_EQ(view.scaleVertical(), -3);
}

TEST_F(ProfileView, IndexOperationsRefuseBadIndexes) {
    TqDbProfileView view;
    // The lists are still empty, so 0 is as much out of range as -1 and 5.
    for (int bad : {-1, 0, 5}) {
        EXPECT_TRUE(view.entityIdAt(bad).isNull());
        EXPECT_FALSE(view.entityRemoveAt(bad));
        EXPECT_FALSE(view.wipeoutDelete(bad));
        // Point getters cannot report failure, so a bad index yields a point whose X is -1e20.
        // Callers have to test X before using the point.
        EXPECT_EQ(view.wipeoutAt(bad).x, -1e20);
        EXPECT_EQ(view.faultAt(bad).x, -1e20);
        EXPECT_TRUE(view.faultStyleIdAt(bad).isNull());
        // This setter answers with an index, hence -1 for failure where its neighbours answer
        // false.
        EXPECT_EQ(view.setFaultStation(bad, 10), -1);
        EXPECT_FALSE(view.setFaultElevation(bad, 10));
        EXPECT_FALSE(view.setFaultStyleId(bad, proftest::idOf(3)));
        EXPECT_FALSE(view.faultDelete(bad));
        EXPECT_TRUE(view.profileAt(bad).isNull());
    }
    EXPECT_EQ(view.wipeoutNew(1, 2), 0);
    EXPECT_EQ(view.wipeoutNew(3, 4), 1);
    // Deleting closes the gap: the wipeout at 3, 4 moves from index 1 to 0, so indexes held by a
    // caller go stale.
    EXPECT_TRUE(view.wipeoutDelete(0));
    expectPoint2Pv(view.wipeoutAt(0), 3, 4);
    EXPECT_TRUE(view.entityAppend(proftest::idOf(7)));
    // An id can be in the list once only; the second append is refused and the count stays at one,
    // which the removal below brings to zero.
    EXPECT_FALSE(view.entityAppend(proftest::idOf(7)));
    EXPECT_EQ(view.entityIdAt(0), proftest::idOf(7));
    EXPECT_FALSE(view.entityRemove(proftest::idOf(8)));
    EXPECT_TRUE(view.entityRemoveAt(0));
    EXPECT_EQ(view.entityCount(), 0);
}

// Index 0 is a placeholder at X -1e20 that holds the style of the segment before the first real
// fault. Real faults start at index 1 and stay sorted by station, so inserting or moving one can
// change the indexes of others.
TEST_F(ProfileView, FaultsAreKeptInStationOrder) {
    TqDbProfileView view;
    const ZcDbObjectId a = proftest::idOf(11), b = proftest::idOf(12), c = proftest::idOf(13);
    // The first fault makes the placeholder with its style and hands the
    // next style to the new last segment.
    EXPECT_EQ(view.faultNew(200, 40, a, b), 1);
    ASSERT_EQ(view.faultCount(), 2);
    EXPECT_EQ(view.faultAt(0).x, -1e20);
    EXPECT_EQ(view.faultStyleIdAt(0), a);
    EXPECT_EQ(view.faultStyleIdAt(1), b);
    // Before it: inserted in its place with its own style.
    EXPECT_EQ(view.faultNew(100, 20, c, ZcDbObjectId()), 1);
    expectPoint2Pv(view.faultAt(1), 100, 20);
    EXPECT_EQ(view.faultStyleIdAt(1), c);
    EXPECT_EQ(view.faultStyleIdAt(2), b);
    // Two faults cannot share a station: 100 is taken, so the call answers -1 and adds nothing,
    // whatever the elevation.
    EXPECT_EQ(view.faultNew(100, 99, a, b), -1);
    EXPECT_EQ(view.faultCount(), 3);
    // Moving a fault past another.
    EXPECT_EQ(view.setFaultStation(1, 250), 2);
    expectPoint2Pv(view.faultAt(2), 250, 20);
    // After the move, index 1 is the fault at station 200. Sending it to 250 would collide with
    // the fault just moved there.
    EXPECT_EQ(view.setFaultStation(1, 250), -1);
    // The placeholder cannot be deleted, since the first segment would lose its style.
    EXPECT_FALSE(view.faultDelete(0));
    EXPECT_EQ(view.faultCount(), 3);
    // With a placeholder already in the list the call answers its index and adds none: the count
    // is 3 before it and 2 after the one deletion that follows.
    EXPECT_EQ(view.defaultFaultNew(a), 0);
    // Deleting the last fault hands its style to the segment before it.
    EXPECT_TRUE(view.faultDelete(2));
    EXPECT_EQ(view.faultCount(), 2);
    EXPECT_EQ(view.faultStyleIdAt(1), b);
}

// Each piece runs from one fault to the next and keeps the parent's height of 50 above its own
// base elevation: 10 to 60, then 20 to 70, then 40 to 90.
TEST_F(ProfileViewDb, FaultsMakeSubViewsThatRestartTheGrid) {
    const ZcDbObjectId s0 = addStyle(false), s1 = addStyle(false), s2 = addStyle(false);
    TqDbProfileView view;
    view.setStationElevation(0, 10, 300, 60);
    EXPECT_TRUE(view.setScale(1, 1, 1));
    view.setStyleId(s0);
    ASSERT_EQ(view.faultNew(100, 20, s1, s2), 1);
    ASSERT_EQ(view.faultNew(200, 40, s2, ZcDbObjectId()), 2);
    // The styles are set again one by one so that each segment has a distinct known style,
    // whatever the two faultNew calls handed on.
    view.setFaultStyleId(0, s0);
    view.setFaultStyleId(1, s1);
    view.setFaultStyleId(2, s2);
    view.setUseFaults(true);
    ZcDbVoidPtrArray views;
    // The return value is not the number of pieces: it is 1 here with three pieces and also 1 in
    // the next test with a single piece. Use the array's length.
    ASSERT_EQ(view.getFaultViews(views), 1);
    ASSERT_EQ(views.length(), 3);
    const double expected[3][4] = {{0, 100, 10, 60}, {100, 200, 20, 70}, {200, 300, 40, 90}};
    const ZcDbObjectId styles[3] = {s0, s1, s2};
    for (int i = 0; i < 3; ++i) {
        // The array holds bare pointers to new views that belong to the caller, so each is wrapped
        // at once to be freed at the end of its turn.
        std::unique_ptr<TqDbProfileView> sub(static_cast<TqDbProfileView*>(views[i]));
        EXPECT_EQ(sub->startStation(), expected[i][0]) << i;
        EXPECT_EQ(sub->endStation(), expected[i][1]) << i;
        EXPECT_EQ(sub->startElevation(), expected[i][2]) << i;
        EXPECT_EQ(sub->endElevation(), expected[i][3]) << i;
        EXPECT_EQ(sub->styleId(), styles[i]) << i;
        EXPECT_FALSE(sub->useFaults());
        // Every piece sits on the parent's base line at its own stations.
        expectPointPv(sub->position(), expected[i][0], 0);
    }
    // 100 belongs to the second piece, where 20 is the base line.
    expectPointPv(view.transToAcad(100, 20, true), 100, 0);
    // The second piece has base elevation 20, so 30 is drawn at Y 10.
    expectPointPv(view.transToAcad(150, 30, true), 150, 10);
    // Beyond the graph the last piece maps.
    expectPointPv(view.transToAcad(350, 40, true), 350, 0);
    // Without faults the plain mapping.
    expectPointPv(view.transToAcad(150, 30, false), 150, 20);
    // The way back picks the piece by X first: Y 10 means 20 + 10 = 30 at station 150, but 40 + 10
    // = 50 at station 250.
    expectPoint2Pv(view.transToStEl(ZcGePoint3d(150, 10, 0), true), 150, 30);
    expectPoint2Pv(view.transToStEl(ZcGePoint3d(250, 10, 0), true), 250, 50);
    // Containment follows the pieces too. Elevation 85 fits the third piece, 40 to 90, but not the
    // first, 10 to 60.
    EXPECT_TRUE(view.containsStEl(PvP2(250, 85)));
    EXPECT_FALSE(view.containsStEl(PvP2(50, 85)));
}

// A fault exactly at the start station must not produce an empty piece from 0 to 0. One piece
// remains, based on the fault's elevation: 30 to 30 + 50 = 80.
TEST_F(ProfileViewDb, AFaultAtTheStartInsertsNoStartPoint) {
    const ZcDbObjectId s0 = addStyle(false), s1 = addStyle(false);
    TqDbProfileView view;
    view.setStationElevation(0, 10, 300, 60);
    ASSERT_EQ(view.faultNew(0, 30, s1, s1), 1);
    view.setFaultStyleId(0, s0);
    ZcDbVoidPtrArray views;
    // The pieces are built even though setUseFaults was not called; that flag does not gate this
    // method.
    ASSERT_EQ(view.getFaultViews(views), 1);
    ASSERT_EQ(views.length(), 1);
    std::unique_ptr<TqDbProfileView> sub(static_cast<TqDbProfileView*>(views[0]));
    EXPECT_EQ(sub->startElevation(), 30);
    EXPECT_EQ(sub->endElevation(), 80);
    // The style of the last fault point strictly before the start.
    EXPECT_EQ(sub->styleId(), s0);
}

// The position marks the start station, which is now the right edge. Station 200 goes left of it,
// 100 - 200 * 0.5 = 0, while elevations are mapped as usual.
TEST_F(ProfileViewDb, AReversedStyleMirrorsStationsAboutThePosition) {
    TqDbProfileView view;
    view.setStyleId(addStyle(true));
    view.setPosition(ZcGePoint3d(100, 0, 0));
    bool negate = false;
    EXPECT_TRUE(view.isGraphReversed(&negate));
    EXPECT_TRUE(negate);
    expectPointPv(view.transToAcad(0, 0, false), 100, 0);
    expectPointPv(view.transToAcad(200, 10, false), 0, 50);
    expectPoint2Pv(view.transToStEl(ZcGePoint3d(0, 50, 0), false), 200, 10);
    EXPECT_EQ(view.leftStation(), 2000);
    EXPECT_EQ(view.rightStation(), 0);
    // The left axis stands at the end station: 100 - 2000 * 0.5 = -900.
    expectPoint2Pv(view.acadLeftAxe().startPoint(), -900, 0);
    expectPoint2Pv(view.acadRightAxe().endPoint(), 100, 250);
    // A style that does not open: not reversed, the flag untouched.
    TqDbProfileView plain;
    plain.setStyleId(proftest::idOf(999999));
    negate = false;
    EXPECT_FALSE(plain.isGraphReversed(&negate));
    EXPECT_FALSE(negate);
}

// low and high are the elevations of a two-point profile; start and end are the range the view
// should take from them.
struct ElevationRounding {
    double low, high, start, end;
};

// Bounds move out to a ten and then by a further ten: 123.4 gives 120 - 10 = 110 and 130 + 10 =
// 140. An exact positive ten counts as lying below the next one at the top, so 120 also gives 140,
// whereas an upper value of -10 gives 0.
TEST_F(ProfileViewDb, TheElevationRangeIsWidenedToTens) {
    const ElevationRounding cases[] = {
        {123.4, 123.4, 110, 140}, {120, 120, 110, 140},     {-5, -5, -20, 10},
        {-10, -15, -30, 0},       {123.4, 156.7, 110, 170},
    };
    for (const ElevationRounding& c : cases) {
        auto* view = new TqDbProfileView();
        view->profileAppendId(addProfile({PvP2(0, c.low), PvP2(50, c.high)}));
        view->setElevationDynamic(true);
        const ZcDbObjectId viewId = tqtest::addToModelSpace(&database, view);
        TqDbProfileView* open = nullptr;
        ASSERT_EQ(zcdbOpenObject(open, viewId, ZcDb::kForRead), Zcad::eOk);
        EXPECT_TRUE(open->updateElevationDynamic());
        EXPECT_EQ(open->startElevation(), c.start) << c.low;
        EXPECT_EQ(open->endElevation(), c.end) << c.high;
        // The first call answers true because the stored range changed. The same data gives the
        // same range again, so the second answers false.
        EXPECT_FALSE(open->updateElevationDynamic());
        open->close();
    }
}

// A parabola between grades -0.044175 and -0.04488 has its vertex 25 km on
// and 550 m up: the view reaches the profile's line, 127.79 to 163.95, in
// tens and a ten to spare.
TEST_F(ProfileViewDb, ACurveWidensTheElevationRangeOnlyWhereItRuns) {
    auto profile = proftest::profileOf({PvP2(0, 163.95), PvP2(400, 146.28), PvP2(812, 127.79)});
    // The 400 long curve at the middle PVI covers stations 200 to 600. Its mathematical vertex
    // lies far outside that stretch and must not count as an extreme.
    ASSERT_TRUE(profile->pviAt(1)->setCurve(TqRsProfilePVI::kCurveParabolic,
                                            TqRsProfilePVI::kConditionLengthProjection, 400, 0, 0));
    auto* view = new TqDbProfileView();
    view->profileAppendId(tqtest::addToModelSpace(&database, profile.release()));
    view->setElevationDynamic(true);
    const ZcDbObjectId viewId = tqtest::addToModelSpace(&database, view);
    TqDbProfileView* open = nullptr;
    ASSERT_EQ(zcdbOpenObject(open, viewId, ZcDb::kForRead), Zcad::eOk);
    open->updateElevationDynamic();
    // 127.79 gives 120 - 10, and 163.95 gives 170 + 10.
    EXPECT_EQ(open->startElevation(), 110);
    EXPECT_EQ(open->endElevation(), 180);
    EXPECT_DOUBLE_EQ(open->maxElevation(), 163.95);
    open->close();
}

// An alignment alone supplies no elevations, so the range falls back to a fixed 0 to 30. The first
// call answers true since a new view ends at 50.
TEST_F(ProfileViewDb, WithoutDataTheElevationRangeIsZeroToThirty) {
    TqDbProfileView view;
    view.setAlignmentId(addAlignment(100));
    EXPECT_TRUE(view.updateElevationDynamic());
    EXPECT_EQ(view.startElevation(), 0);
    EXPECT_EQ(view.endElevation(), 30);
    EXPECT_FALSE(view.updateElevationDynamic());
}

// A geology section reaching from 55 to 75 along any alignment.
bool pvGeologyBorder(const ZcDbObjectId&, ZcGePoint2d& lower, ZcGePoint2d& upper) {
    lower = PvP2(0, 55);
    upper = PvP2(0, 75);
    return true;
}

// The section's bounds are merged with those of the profiles. 55 to 75 gives 40 to 90; adding a
// profile from 123.4 to 156.7 lifts only the top, to 170.
TEST_F(ProfileViewDb, AGeologySectionWidensTheElevationRange) {
    TqDbProfileView view;
    view.setAlignmentId(addAlignment(100));
    tqpfSetProfileGetGeologySectionBorderFunc(&pvGeologyBorder);
    EXPECT_TRUE(view.updateElevationDynamic());
    EXPECT_EQ(view.startElevation(), 40);
    EXPECT_EQ(view.endElevation(), 90);
    view.profileAppendId(addProfile({PvP2(0, 123.4), PvP2(50, 156.7)}));
    EXPECT_TRUE(view.updateElevationDynamic());
    EXPECT_EQ(view.startElevation(), 40);
    EXPECT_EQ(view.endElevation(), 170);
    // The callback is global, so it is cleared here for later tests as well. Without it the
    // profile alone counts, and the start rises from 40 to 110.
    tqpfSetProfileGetGeologySectionBorderFunc(nullptr);
    EXPECT_TRUE(view.updateElevationDynamic());
    EXPECT_EQ(view.startElevation(), 110);
}

// Elements listed in the view count like profiles: 205 gives 200 - 10 and 212 gives 220 + 10.
TEST_F(ProfileViewDb, ElementsWidenTheElevationRange) {
    auto* element = new TqDbProfileEntityTangent(PvP2(0, 205), PvP2(10, 212));
    TqDbProfileView view;
    view.entityAppend(tqtest::addToModelSpace(&database, element));
    EXPECT_TRUE(view.updateElevationDynamic());
    EXPECT_EQ(view.startElevation(), 190);
    EXPECT_EQ(view.endElevation(), 230);
}

// An alignment with length sets the range. If it has none, the profiles do, and with neither the
// range falls back to 0 to 1000.
TEST_F(ProfileViewDb, TheStationRangeFollowsTheAlignmentOrItsProfiles) {
    TqDbProfileView view;
    view.setAlignmentId(addAlignment(400));
    EXPECT_TRUE(view.updateStationDynamic());
    EXPECT_EQ(view.startStation(), 0);
    EXPECT_EQ(view.endStation(), 400);
    EXPECT_FALSE(view.updateStationDynamic());

    TqDbProfileView empty;
    empty.setAlignmentId(addAlignment(0));
    // The range 5 to 6 differs from every expected result, so a true answer and the new bounds can
    // only come from the update.
    empty.setStationElevation(5, 0, 6, 1);
    EXPECT_TRUE(empty.updateStationDynamic());
    EXPECT_EQ(empty.startStation(), 0);
    EXPECT_EQ(empty.endStation(), 1000);
    empty.profileAppendId(addProfile({PvP2(50, 100), PvP2(250, 101)}));
    EXPECT_TRUE(empty.updateStationDynamic());
    EXPECT_EQ(empty.startStation(), 50);
    EXPECT_EQ(empty.endStation(), 250);

    TqDbProfileView none;
    none.setStationElevation(5, 0, 6, 1);
    EXPECT_TRUE(none.updateStationDynamic());
    EXPECT_EQ(none.endStation(), 1000);
}

// The running minimum begins at zero and not at the first value, so stations from 20 and
// elevations from 90 still report 0. The maxima come from the first profile, 250 and 130.
TEST_F(ProfileViewDb, StatisticsOfTheProfilesStartFromZero) {
    TqDbProfileView view;
    view.profileAppendId(addProfile({PvP2(50, 100), PvP2(250, 130)}));
    view.profileAppendId(addProfile({PvP2(20, 90), PvP2(150, 95)}));
    EXPECT_EQ(view.minStation(), 0);
    EXPECT_EQ(view.maxStation(), 250);
    EXPECT_EQ(view.minElevation(), 0);
    EXPECT_EQ(view.maxElevation(), 130);
}

// Ground is drawn from a top line with its own vertical scale, so without that line nothing can be
// placed. One direction then answers the origin, the other a point with X -1e20.
TEST_F(ProfileViewDb, GeologyWithoutATopLineMapsToTheOrigin) {
    TqDbProfileView view;
    expectPointPv(view.transToAcadForGeology(10, 5), 0, 0);
    EXPECT_EQ(view.transToViewForGeology(ZcGePoint3d(10, 5, 0)).x, -1e20);
    ZcArray<ZcGePoint2d> top;
    top.append(PvP2(0, 20));
    top.append(PvP2(2000, 20));
    view.setGeologyTopProfile(top);
    // The ground scale 2 differs from the vertical scale 5 so that the test can tell which one
    // applies below the top line.
    EXPECT_TRUE(view.setScale(0.5, 5, 2));
    view.setGroundOffset(1);
    // The top line at elevation 20 is drawn at Y 100; below it, 2 per metre.
    expectPointPv(view.transToAcadForGeology(100, 15), 50, 100 - 10 - 1);
    expectPoint2Pv(view.transToViewForGeology(ZcGePoint3d(50, 89, 0)), 100, 15);
}

// A copied view must have sets of its own with their owner pointing at the copy. Shared sets would
// let a change in one view reach the other.
TEST_F(ProfileView, ACopyOwnsItsSetsAndTheSetsTheirView) {
    TqDbProfileView view;
    view.labelSet()->append(proftest::idOf(5));
    view.bandSet()->setBlockName(L"Штамп");
    EXPECT_EQ(view.bandSet()->ownerDbObject(), &view);
    EXPECT_EQ(view.labelSet()->ownerDbObject(), &view);
    TqDbProfileView copy(view);
    EXPECT_NE(copy.bandSet(), view.bandSet());
    EXPECT_EQ(copy.bandSet()->ownerDbObject(), &copy);
    EXPECT_EQ(copy.labelSet()->ownerDbObject(), &copy);
    EXPECT_EQ(copy.labelSet()->count(), 1);
    EXPECT_EQ(copy.bandSet()->blockName(), L"Штамп");
}

}  // namespace
