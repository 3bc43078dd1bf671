/*
 * Checks the functions that answer questions about a profile for the alignments module, and the
 * converter between a placement and a point in a profile view. Most tests call them directly on
 * small profiles whose PVIs, given as station and elevation, make the results easy to work out by
 * hand. Queries write into the caller's arrays and variables, return 1 or 0, and put one marker
 * number where there is nothing to report. The last test looks at the other side: the function
 * pointers the loaded module hands over, takes back and hands over again.
 */
#include "tqprofileobjects/tqpfprofilequeries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "profiletesting.h"
#include "tqalignmentobjects/tqagobjectsapp.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqstyles/tqstplacement.h"

namespace {

using Pvi = TqRsProfilePVI;
// Stands in a result that does not apply, such as the radius of a tangent or the length before the
// first PVI. It is compared exactly, since the queries store it and do not compute it.
constexpr double kNone = -1e20;

struct ProfileQueriesForAlignments : proftest::ProfileTest {};
struct ProfileQueriesForAlignmentsLoaded : proftest::LoadedDrawingTest {};

// The eighteen arrays of the PVI query.
struct PviArrays {
    // As the tests below read them: 0 and 1 are station and elevation, 4 is array 3 less array 2,
    // 5 and 6 are the lengths to the previous and next PVI, 7 to 9 the curve's elevation, radius
    // and length, 10 to 15 its arc measures, and 16 and 17 the stations where it starts and ends.
    // Each array has one entry per PVI.
    ZcArray<double> a[18];
    // The last two arrays are optional: without withEnds their pointers are passed as null.
    int query(ZcDbObject* profile, bool withEnds) {
        return tqpfProfileDataPVI(profile, &a[0], &a[1], &a[2], &a[3], &a[4], &a[5], &a[6], &a[7],
                                  &a[8], &a[9], &a[10], &a[11], &a[12], &a[13], &a[14], &a[15],
                                  withEnds ? &a[16] : nullptr, withEnds ? &a[17] : nullptr);
    }
};

TEST_F(ProfileQueriesForAlignments, OnePVIGivesOneEntryPerArrayWithoutNeighbours) {
    auto profile = proftest::profileOf({{50, 100}});
    PviArrays arrays;
    // A leftover value shows that the query empties its arrays first: the length must come out as
    // 1, with 50 and not 7 at the front.
    arrays.a[0].append(7.0);
    EXPECT_EQ(arrays.query(profile.get(), true), 1);
    // The lengths are asserted, not just expected, because the lines below index entry 0 of these
    // arrays.
    for (int i = 0; i < 18; ++i) ASSERT_EQ(arrays.a[i].length(), 1) << i;
    EXPECT_EQ(arrays.a[0][0], 50.0);
    EXPECT_EQ(arrays.a[1][0], 100.0);
    for (int i = 5; i < 18; ++i) EXPECT_EQ(arrays.a[i][0], kNone) << i;
}

TEST_F(ProfileQueriesForAlignments, PVIDataFollowItsCurve) {
    // The grades are 0.04, -0.05 and 0.04. The circular curve at 100 reaches about 500 * 0.09 / 2
    // = 22.5 to each side and the parabola at 200 reaches 20, so the two do not meet.
    auto profile = proftest::profileOf({{0, 100}, {100, 104}, {200, 99}, {300, 103}});
    ASSERT_TRUE(profile->pviAt(1)->setCurve(Pvi::kCurveCircular, Pvi::kConditionRadius, 500, 0, 0));
    ASSERT_TRUE(profile->pviAt(2)->setCurve(Pvi::kCurveParabolic, Pvi::kConditionLengthProjection,
                                            40, 0, 0));
    ASSERT_TRUE(profile->calculate());
    PviArrays arrays;
    ASSERT_EQ(arrays.query(profile.get(), true), 1);
    ASSERT_EQ(arrays.a[0].length(), 4);
    // Lengths to the neighbours are the straights between the PVIs.
    EXPECT_NEAR(arrays.a[5][1], std::hypot(100.0, 4.0), 1e-9);
    EXPECT_NEAR(arrays.a[6][1], std::hypot(100.0, 5.0), 1e-9);
    EXPECT_EQ(arrays.a[5][0], kNone);
    EXPECT_EQ(arrays.a[6][3], kNone);
    EXPECT_NEAR(arrays.a[4][1], arrays.a[3][1] - arrays.a[2][1], 1e-12);
    // The circular curve: its elevation, radius, length and arc measures.
    EXPECT_NEAR(arrays.a[7][1], profile->elevationAt(100), 1e-9);
    EXPECT_NEAR(arrays.a[8][1], 500.0, 1e-6);
    EXPECT_NEAR(arrays.a[9][1], profile->pviAt(1)->lengthProjection(), 1e-9);
    for (int i = 10; i < 16; ++i) EXPECT_NE(arrays.a[i][1], kNone) << i;
    EXPECT_NEAR(arrays.a[16][1], profile->pviAt(1)->curveStartPoint().x, 1e-9);
    EXPECT_NEAR(arrays.a[17][1], profile->pviAt(1)->curveEndPoint().x, 1e-9);
    // The parabola: radius and length, no arc.
    EXPECT_NE(arrays.a[8][2], kNone);
    EXPECT_NEAR(arrays.a[9][2], 40.0, 1e-9);
    for (int i = 10; i < 16; ++i) EXPECT_EQ(arrays.a[i][2], kNone) << i;
    // No curve: nothing of a curve.
    for (int i = 7; i < 18; ++i) EXPECT_EQ(arrays.a[i][0], kNone) << i;
}

TEST_F(ProfileQueriesForAlignments, SegmentsGiveATangentsGradeOrACurvesRadius) {
    auto profile = proftest::profileOf({{0, 100}, {100, 104}, {200, 99}});
    ASSERT_TRUE(profile->pviAt(1)->setCurve(Pvi::kCurveCircular, Pvi::kConditionRadius, 500, 0, 0));
    ASSERT_TRUE(profile->calculate());
    double length = 0, grade = 0, radius = 0;
    EXPECT_EQ(tqpfProfileSegmentAtStation(profile.get(), 20, length, grade, radius), 1);
    EXPECT_NEAR(grade, 0.04, 1e-12);
    EXPECT_EQ(radius, kNone);
    // The tangent's length is its horizontal extent up to the curve, not to the PVI. It begins at
    // station 0, so it equals the station where the curve starts, about 77.5.
    EXPECT_NEAR(length, profile->pviAt(1)->curveStartPoint().x, 1e-9);
    EXPECT_EQ(tqpfProfileSegmentAtStation(profile.get(), 100, length, grade, radius), 1);
    EXPECT_NEAR(radius, 500.0, 1e-6);
    EXPECT_NEAR(length, profile->pviAt(1)->lengthProjection(), 1e-9);
    EXPECT_EQ(grade, kNone);
    // Station 500 lies past the profile's end at 200. The query still returns 1 and says so
    // through the three markers, unlike the query for values at a station, which returns 0 there.
    EXPECT_EQ(tqpfProfileSegmentAtStation(profile.get(), 500, length, grade, radius), 1);
    EXPECT_EQ(length, kNone);
    EXPECT_EQ(grade, kNone);
    EXPECT_EQ(radius, kNone);
}

TEST_F(ProfileQueriesForAlignments, StationsOfPointsAndValuesAtAStation) {
    auto profile = proftest::profileOf({{0, 100}, {100, 104}, {200, 99}});
    ASSERT_TRUE(profile->pviAt(1)->setCurve(Pvi::kCurveParabolic, Pvi::kConditionLengthProjection,
                                            40, 0, 0));
    ASSERT_TRUE(profile->calculate());
    ZcArray<double> stations;
    EXPECT_EQ(tqpfProfileDataVGP(profile.get(), stations), 1);
    ZcGePoint2dArray points;
    profile->getVGPoints(points);
    ASSERT_EQ(stations.length(), points.length());
    for (int i = 0; i < points.length(); ++i) EXPECT_EQ(stations[i], points[i].x);
    // The same array still holds the stations of the previous query, so a length of 1 also shows
    // that it was emptied. The parabola runs from 80 to 120 with grades from 0.04 to -0.05, so it
    // has one high point, near 80 + 40 * 0.04 / 0.09 = 97.8.
    EXPECT_EQ(tqpfProfileDataExtremum(profile.get(), stations), 1);
    ASSERT_EQ(stations.length(), 1);
    double elevation = 0, grade = 0;
    EXPECT_EQ(tqpfProfileDataAtStation(profile.get(), 50, elevation, grade), 1);
    EXPECT_NEAR(elevation, profile->elevationAt(50), 1e-12);
    EXPECT_EQ(tqpfProfileDataAtStation(profile.get(), 250, elevation, grade), 0);
    // A level profile has no high or low point: the query returns 0 and still empties the array,
    // which held one station until now.
    auto flat = proftest::profileOf({{0, 100}, {100, 100}});
    EXPECT_EQ(tqpfProfileDataExtremum(flat.get(), stations), 0);
    EXPECT_TRUE(stations.isEmpty());
}

TEST_F(ProfileQueriesForAlignments, PlacementsInAViewConvertBothWays) {
    TqDbProfileView view;
    view.setStationElevation(0, 90, 400, 110);
    EXPECT_TRUE(view.setScale(1, 10, 1));
    TqStPlacement placement;
    placement.initStationElevation(100, 100);
    ZcGePoint2d point;
    // The last argument picks the direction: 1 turns the placement into a point, 0 turns the point
    // into a placement. Feeding the result of the first call into the second must bring back
    // station and elevation 100.
    ASSERT_TRUE(tqpfProfileViewConvertLocation(&view, placement, point, 1));
    const ZcGePoint3d expected = view.transToAcad(100, 100, false);
    EXPECT_NEAR(point.x, expected.x, 1e-9);
    EXPECT_NEAR(point.y, expected.y, 1e-9);
    TqStPlacement back;
    back.initStationElevation(0, 0);
    ASSERT_TRUE(tqpfProfileViewConvertLocation(&view, back, point, 0));
    EXPECT_NEAR(back.station(), 100, 1e-9);
    EXPECT_NEAR(back.elevation(), 100, 1e-9);
    // Outside the view, another type, another entity: nothing changes.
    placement.initStationElevation(500, 100);
    // The view ends at station 400, so 500 is refused. A caller may rely on its point, or on its
    // placement in the other direction, being left as it was after a false return.
    const ZcGePoint2d kept = point;
    EXPECT_FALSE(tqpfProfileViewConvertLocation(&view, placement, point, 1));
    EXPECT_EQ(point, kept);
    ZcGePoint2d far(-1e6, -1e6);
    EXPECT_FALSE(tqpfProfileViewConvertLocation(&view, back, far, 0));
    EXPECT_NEAR(back.station(), 100, 1e-9);
    TqStPlacement other;
    other.initStationOffset(100, 2);
    EXPECT_FALSE(tqpfProfileViewConvertLocation(&view, other, point, 1));
    auto profile = proftest::profileOf({{0, 100}, {100, 100}});
    EXPECT_FALSE(tqpfProfileViewConvertLocation(profile.get(), placement, point, 1));
}

TEST_F(ProfileQueriesForAlignmentsLoaded, TheModuleLendsItsQueriesAndTakesThemBack) {
    TqAgObjectsApp* alignments = tqagApplication();
    ASSERT_NE(alignments, nullptr);
    EXPECT_EQ(alignments->getProfileDataAtStationFunc, &tqpfProfileDataAtStation);
    EXPECT_EQ(alignments->getProfileDataPVIFunc, &tqpfProfileDataPVI);
    EXPECT_EQ(alignments->getProfileErrorDataFunc, &tqpfProfileErrorData);
    EXPECT_EQ(TqStPlacement::placementConvertLocationFunc(TqSt::kPlacementStationElevation),
              &tqpfProfileViewConvertLocation);
    EXPECT_EQ(TqStPlacement::placementConvertLocationFunc(TqSt::kPlacementGradeSE),
              &tqpfProfileViewConvertLocation);
    // This takes back the queries alone; the converter registered for the two placement types is
    // not touched by it.
    tqpfRemoveProfileQueries();
    EXPECT_EQ(alignments->getProfileDataAtStationFunc, nullptr);
    EXPECT_EQ(alignments->getProfileErrorDataFunc, nullptr);
    // The converter is the application's to withdraw, at unload.
    EXPECT_EQ(TqStPlacement::placementConvertLocationFunc(TqSt::kPlacementGradeSE),
              &tqpfProfileViewConvertLocation);
    // Installing again after a removal works, and the module is back in its loaded state before
    // the fixture unloads it.
    tqpfInstallProfileQueries();
    EXPECT_EQ(alignments->getProfileDataVGPFunc, &tqpfProfileDataVGP);
}

}  // namespace
