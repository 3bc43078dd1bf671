/*
 * Tests how a profile given by its PVIs turns into geometry: the elements and simpler pieces it is
 * split into, its polyline, its crossings with another profile and its clip boundary. Most results
 * are compared with values worked out by hand from the grades. Crossings of random profiles have
 * no such values, so expectCrossingsOf() compares them with crossingsByWalk(), which relies on
 * nothing but elevations and station ranges. Elements and pieces arrive as untyped pointers that
 * the caller has to delete.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "profiletesting.h"
#include "tqprofileobjects/tqdbprofileentity.h"
#include "tqprofileobjects/tqdbprofilestyle.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "zrx/ge/zcgepolyline2d.h"

namespace {

using proftest::profileOf;
using Pvi = TqRsProfilePVI;

// Takes the elements and deletes them with the test.
struct Elements {
    // The list holds void pointers, and deleting one of those is undefined, so each is cast back
    // to the element type first.
    ~Elements() {
        for (int i = 0; i < list.length(); ++i) delete static_cast<TqDbProfileEntity*>(list[i]);
    }
    // The index is not checked against the length, so tests assert the length before they call
    // this.
    TqDbProfileEntity* at(int i) const { return static_cast<TqDbProfileEntity*>(list[i]); }
    ZcArray<void*> list;
};

using ProfileGeometry = proftest::ProfileTest;

TEST_F(ProfileGeometry, TwoPVIsMakeOneTangent) {
    auto p = profileOf({{0, 100}, {100, 102}});
    Elements e;
    p->getProfileDbEntities(e.list, ZcDbObjectId());
    ASSERT_EQ(e.list.length(), 1);
    EXPECT_EQ(e.at(0)->profileEntityType(), TqDbProfileEntity::kTangent);
    // Both indexes count from 0; the tangent carries the index of the PVI it starts from.
    EXPECT_EQ(e.at(0)->indexPVI(), 0);
    EXPECT_EQ(e.at(0)->indexSegment(), 0);
    EXPECT_EQ(e.at(0)->endStationElevation(), ZcGePoint2d(100, 102));
}

TEST_F(ProfileGeometry, CurvesThatMeetHaveNoTangentBetween) {
    auto p = profileOf({{0, 100}, {100, 101}, {200, 99}, {300, 100}});
    // A curve of projected length 100 reaches 50 to either side of its PVI, so this one covers 50
    // to 150 and the next 150 to 250. They meet at 150, which leaves a tangent of length 0 that
    // must not appear.
    ASSERT_TRUE(
        p->pviAt(1)->setCurve(Pvi::kCurveParabolic, Pvi::kConditionLengthProjection, 100, 0, 0));
    ASSERT_TRUE(
        p->pviAt(2)->setCurve(Pvi::kCurveParabolic, Pvi::kConditionLengthProjection, 100, 0, 0));
    Elements e;
    p->getProfileDbEntities(e.list, ZcDbObjectId());
    ASSERT_EQ(e.list.length(), 4);
    const int kinds[] = {TqDbProfileEntity::kTangent, TqDbProfileEntity::kCurveParabolic,
                         TqDbProfileEntity::kCurveParabolic, TqDbProfileEntity::kTangent};
    // A curve carries the index of its own PVI and a tangent that of the PVI before it, so the
    // last curve and the last tangent both have 2.
    const int pvis[] = {0, 1, 2, 2};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(e.at(i)->profileEntityType(), kinds[i]) << i;
        EXPECT_EQ(e.at(i)->indexSegment(), i);
        EXPECT_EQ(e.at(i)->indexPVI(), pvis[i]) << i;
    }
    // A range touching the middle of the first curve gives it whole.
    Elements part;
    // The list is a new one, so the single element in it comes from this range alone.
    p->getProfileDbEntities(part.list, ZcDbObjectId(), 95, 105);
    ASSERT_EQ(part.list.length(), 1);
    EXPECT_NEAR(part.at(0)->startStation(), 50.0, 1e-9);
    EXPECT_NEAR(part.at(0)->endStation(), 150.0, 1e-9);
}

TEST_F(ProfileGeometry, AnAsymmetricCurveIsOneElementAndTwoParabolas) {
    auto p = profileOf({{0, 100}, {100, 101}, {200, 99}});
    // 40 before the PVI and 80 after it make the curve run from 60 to 180.
    ASSERT_TRUE(
        p->pviAt(1)->setCurve(Pvi::kCurveAsymmetric, Pvi::kConditionLengthProjection, 40, 80, 0));
    Elements e;
    p->getProfileDbEntities(e.list, ZcDbObjectId());
    ASSERT_EQ(e.list.length(), 3);
    EXPECT_EQ(e.at(1)->profileEntityType(), TqDbProfileEntity::kCurveAsymmetric);
    EXPECT_NEAR(e.at(1)->endStation(), 180.0, 1e-9);
    ZcArray<void*> pieces;
    ZcArray<int> kinds;
    p->getProfileGeEntities(pieces, kinds, 0, 200);
    // The pieces are the tangent to 60, a parabola to the PVI at 100, a second one to 180, and the
    // tangent to 200. Kind 0 is the straight piece and 2 the parabola.
    ASSERT_EQ(kinds.length(), 4);
    EXPECT_EQ(kinds[0], 0);
    EXPECT_EQ(kinds[1], 2);
    EXPECT_EQ(kinds[2], 2);
    EXPECT_EQ(kinds[3], 0);
    // The pieces are untyped, so their kinds are handed over with them; the list is empty
    // afterwards.
    TqDbProfile::deleteGeEntities(pieces, kinds);
    EXPECT_EQ(pieces.length(), 0);
}

TEST_F(ProfileGeometry, APolylineRunsExactlyBetweenItsStations) {
    auto p = profileOf({{0, 100}, {100, 101}, {200, 99}});
    ASSERT_TRUE(
        p->pviAt(1)->setCurve(Pvi::kCurveParabolic, Pvi::kConditionLengthProjection, 60, 0, 0));
    TqDbProfileStyle style;
    ZcGePoint2dArray points;
    p->getPolyline(25, 180, &style, points);
    ASSERT_GE(points.length(), 3);
    EXPECT_DOUBLE_EQ(points.first().x, 25.0);
    // 25 stations at grade 0.01 from elevation 100; the start lies between PVIs, so it has to be
    // interpolated.
    EXPECT_DOUBLE_EQ(points.first().y, 100.25);
    EXPECT_DOUBLE_EQ(points.last().x, 180.0);
    EXPECT_NEAR(points.last().y, p->elevationAt(180), 1e-9);
    // Strictly rising stations rule out a doubled point where a tangent and the curve join.
    for (int i = 1; i < points.length(); ++i) EXPECT_GT(points[i].x, points[i - 1].x);
    // This range lies beyond the end at 200. The array still holds the points from before, so the
    // call has to empty it.
    p->getPolyline(300, 400, &style, points);
    EXPECT_EQ(points.length(), 0);
}

TEST_F(ProfileGeometry, CoincidingProfilesGiveEachPointOnce) {
    auto a = profileOf({{0, 100}, {100, 101}, {200, 99}});
    auto b = profileOf({{0, 100}, {100, 101}, {200, 99}});
    ZcGePoint2dArray points;
    // The result is not checked, because profiles that coincide have no definite number of
    // crossings; only repeated points are ruled out.
    a->intersectWithOtherProfile(b.get(), points);
    for (int i = 0; i < points.length(); ++i)
        for (int k = i + 1; k < points.length(); ++k)
            EXPECT_FALSE(points[i].isEqualTo(points[k])) << i << " " << k;
    // Two profiles crossing once.
    auto c = profileOf({{0, 99}, {200, 101}});
    // The first leg of a is parallel to c, both at 0.01. The second leg, 103 - 0.02 x, meets 99 +
    // 0.01 x at station 133.33, the one crossing.
    ASSERT_TRUE(c->intersectWithOtherProfile(a.get(), points));
    ASSERT_EQ(points.length(), 1);
    EXPECT_NEAR(c->elevationAt(points[0].x), points[0].y, 1e-9);
    EXPECT_NEAR(a->elevationAt(points[0].x), points[0].y, 1e-9);
    // A crossing on a parabolic curve.
    ASSERT_TRUE(
        a->pviAt(1)->setCurve(Pvi::kCurveParabolic, Pvi::kConditionLengthProjection, 100, 0, 0));
    // The level line meets the curve where it begins, at station 50, and again at 116.67. The
    // number of points is left open, but each one has to lie at 100.5.
    auto level = profileOf({{0, 100.5}, {200, 100.5}});
    ASSERT_TRUE(level->intersectWithOtherProfile(a.get(), points));
    for (int i = 0; i < points.length(); ++i) EXPECT_NEAR(a->elevationAt(points[i].x), 100.5, 1e-6);
}

// The stations where two profiles cross, found apart from the profile's
// own intersections: where the difference of their elevations changes sign
// over a fine walk of the common range, or comes within the tolerance of 0
// at a sample (a crossing on a sample, or a touch).
std::vector<double> crossingsByWalk(const TqDbProfile& a, const TqDbProfile& b) {
    std::vector<double> stations;
    const double from = std::max(a.startStation(), b.startStation());
    const double to = std::min(a.endStation(), b.endStation());
    // Ranges that are apart, or that share a single station, leave nothing to walk.
    if (!(from < to)) return stations;
    auto gap = [&](double x) { return a.elevationAt(x) - b.elevationAt(x); };
    // Over a common range of 400 stations a step is 0.02.
    const int n = 20000;
    double x0 = from;
    double g0 = gap(x0);
    if (std::fabs(g0) < 1e-9) stations.push_back(x0);
    for (int i = 1; i <= n; ++i) {
        // The last sample is set to the end itself, so rounding cannot place it beside the range.
        const double x1 = i == n ? to : from + (to - from) * i / n;
        const double g1 = gap(x1);
        if (std::fabs(g1) < 1e-9) {
            stations.push_back(x1);
        } else if (std::fabs(g0) >= 1e-9 && (g0 < 0) != (g1 < 0)) {
            // Here the sign changed between two samples that are both clear of 0; a crossing on a
            // sample is already listed and is not found a second time.
            double lo = x0, hi = x1;
            // 80 halvings shrink the step below what a double can tell apart at these stations.
            for (int k = 0; k < 80; ++k) {
                const double mid = 0.5 * (lo + hi);
                // lo stays on the side with the sign of g0, so the crossing remains between lo and
                // hi.
                if ((gap(mid) < 0) == (g0 < 0))
                    lo = mid;
                else
                    hi = mid;
            }
            stations.push_back(0.5 * (lo + hi));
        }
        x0 = x1;
        g0 = g1;
    }
    return stations;
}

// Every reported crossing lies on both profiles, within both station
// ranges, and every crossing the walk finds is reported.
void expectCrossingsOf(const TqDbProfile& a, const TqDbProfile& b) {
    ZcGePoint2dArray points;
    const bool found = a.intersectWithOtherProfile(&b, points);
    // The return value and the list have to agree, also when there is no crossing.
    EXPECT_EQ(found, !points.isEmpty());
    for (int i = 0; i < points.length(); ++i) {
        const ZcGePoint2d p = points[i];
        EXPECT_GE(p.x, std::max(a.startStation(), b.startStation()) - 1e-9) << i;
        EXPECT_LE(p.x, std::min(a.endStation(), b.endStation()) + 1e-9) << i;
        EXPECT_NEAR(a.elevationAt(p.x), p.y, 1e-6) << "off the first profile at " << p.x;
        EXPECT_NEAR(b.elevationAt(p.x), p.y, 1e-6) << "off the second profile at " << p.x;
    }
    // The walk is needed to notice missing points, as the loop before it can only judge those that
    // were reported. The match of 1e-5 in station is wide enough for small differences between the
    // two methods.
    for (const double x : crossingsByWalk(a, b)) {
        bool reported = false;
        for (int i = 0; i < points.length(); ++i)
            reported = reported || std::fabs(points[i].x - x) < 1e-5;
        EXPECT_TRUE(reported) << "a crossing at " << x << " is missing";
    }
}

TEST_F(ProfileGeometry, OnlyCrossingsOnBothProfilesAreReported) {
    // A crest curve from 50 to 150 (grades 0.01 and -0.02) and a level line
    // at 99: the line meets the profile only at its end (200, 99), while the
    // curve's parabola, extended, reaches 99 near 188.7 and -22.
    auto crest = profileOf({{0, 100}, {100, 101}, {200, 99}});
    ASSERT_TRUE(crest->pviAt(1)->setCurve(Pvi::kCurveParabolic, Pvi::kConditionLengthProjection,
                                          100, 0, 0));
    auto level = profileOf({{0, 99}, {200, 99}});
    ZcGePoint2dArray points;
    ASSERT_TRUE(crest->intersectWithOtherProfile(level.get(), points));
    ASSERT_EQ(points.length(), 1);
    EXPECT_NEAR(points[0].x, 200.0, 1e-9);
    EXPECT_NEAR(points[0].y, 99.0, 1e-9);
    // Either way round, and against a level line through the curve itself:
    // y = 100.5 + 0.01 t - 0.00015 t² = 100.64 at t = 20 and t = 46.67.
    ASSERT_TRUE(level->intersectWithOtherProfile(crest.get(), points));
    EXPECT_EQ(points.length(), 1);
    auto high = profileOf({{0, 100.64}, {200, 100.64}});
    ASSERT_TRUE(high->intersectWithOtherProfile(crest.get(), points));
    ASSERT_EQ(points.length(), 2);
    // Sorted here, so the test does not depend on the order in which the crossings are reported.
    const double xs[] = {std::min(points[0].x, points[1].x), std::max(points[0].x, points[1].x)};
    EXPECT_NEAR(xs[0], 70.0, 1e-6);
    EXPECT_NEAR(xs[1], 50.0 + 140.0 / 3.0, 1e-6);
    // Two curves whose parabolas meet only where neither profile is.
    auto sag = profileOf({{300, 90}, {400, 89}, {500, 91}});
    ASSERT_TRUE(
        sag->pviAt(1)->setCurve(Pvi::kCurveParabolic, Pvi::kConditionLengthProjection, 80, 0, 0));
    EXPECT_FALSE(crest->intersectWithOtherProfile(sag.get(), points));
    EXPECT_TRUE(points.isEmpty());
}

TEST_F(ProfileGeometry, CrossingsOfRandomProfilesLieOnBoth) {
    // A fixed seed repeats the same profiles on each run with the same standard library, so a
    // failing index can be looked at again.
    std::mt19937 rng(16111);
    std::uniform_real_distribution<double> rise(-4.0, 4.0);
    std::uniform_real_distribution<double> share(0.3, 0.9);
    std::uniform_int_distribution<int> kind(0, 2);
    auto randomProfile = [&](double from) {
        // Braced lists are evaluated from left to right, so the random elevations are drawn in a
        // definite order.
        auto p = profileOf({{from, 100 + rise(rng)},
                            {from + 100, 100 + rise(rng)},
                            {from + 200, 100 + rise(rng)},
                            {from + 300, 100 + rise(rng)},
                            {from + 400, 100 + rise(rng)}});
        // Curves at every other middle PVI, so that neighbours never overlap.
        for (const int i : {1, 3}) {
            // 0 leaves the PVI without a curve. Otherwise the projected length is 60 to 180, at
            // most 90 to either side, so the curve at 100 ends by 190 and the one at 300 begins no
            // earlier than 210.
            const int k = kind(rng);
            if (k == 0) continue;
            p->pviAt(i)->setCurve(k == 1 ? Pvi::kCurveParabolic : Pvi::kCurveCircular,
                                  Pvi::kConditionLengthProjection, 200 * share(rng), 0, 0);
        }
        return p;
    };
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        auto a = randomProfile(0);
        // The second profile starts at 0, 50 or 100, so its PVIs fall on the stations of the first
        // one's or halfway between them, and the common range changes too.
        auto b = randomProfile(50 * (i % 3));
        // Checked both ways round, since the caller and the argument could be treated differently.
        expectCrossingsOf(*a, *b);
        expectCrossingsOf(*b, *a);
    }
}

TEST_F(ProfileGeometry, TheClipBoundaryClosesDownToTheView) {
    auto p = profileOf({{0, 100}, {100, 102}});
    TqDbProfileView view;
    view.setStationElevation(0, 95, 100, 105);
    // Elevations are drawn ten times as large as stations, so above the view's bottom at 95 the
    // profile starts at (100 - 95) * 10 = 50 and ends at (102 - 95) * 10 = 70.
    EXPECT_TRUE(view.setScale(1, 10, 1));
    TqDbProfileStyle style;
    ZcGePolyline2d boundary;
    ASSERT_TRUE(p->getBoundaryForClip(boundary, &view, &style));
    ASSERT_EQ(boundary.numFitPoints(), 4);
    // The outline starts on the bottom of the view, climbs to the profile, follows it and comes
    // down again at its end.
    EXPECT_EQ(boundary.fitPointAt(0), ZcGePoint2d(0, 0));
    EXPECT_EQ(boundary.fitPointAt(1), ZcGePoint2d(0, 50));
    EXPECT_EQ(boundary.fitPointAt(2), ZcGePoint2d(100, 70));
    EXPECT_EQ(boundary.fitPointAt(3), ZcGePoint2d(100, 0));
    ZcGePolyline2d untouched;
    // A single PVI gives no line to clip along; the call has to fail without adding points to the
    // boundary.
    EXPECT_FALSE(profileOf({{0, 100}})->getBoundaryForClip(untouched, &view, &style));
    EXPECT_EQ(untouched.numFitPoints(), 0);
}

}  // namespace
