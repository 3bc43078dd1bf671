/*
 * Checks the questions a profile answers about itself: elevation, grade, radius, area, direction,
 * length, characteristic points and the element at a station. The first tests use small profiles
 * with results that can be worked out by hand. The later ones compare the profile's search with a
 * plain walk over its PVIs from the first, on random profiles, with overlapping curves, and after
 * edits, a change of tolerance and an undo. Both sides must give exactly the same numbers, because
 * the same PVI has to answer. Queries are repeated after each change so that an answer kept from
 * before it would show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "profiletesting.h"
#include "support/drawingtesting.h"
#include "tqprofileobjects/tqdbprofileentitycurveparabolic.h"
#include "tqprofileobjects/tqdbprofileentitytangent.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using proftest::profileOf;
using proftest::tolerance;
using Pvi = TqRsProfilePVI;

using ProfileQueries = proftest::ProfileTest;

TEST_F(ProfileQueries, CoverageRunsFromTheFirstToTheLastPVIWithinTheTolerance) {
    auto p = profileOf({{0, 100}, {100, 102}});
    EXPECT_DOUBLE_EQ(p->elevationAt(50), 101.0);
    EXPECT_DOUBLE_EQ(p->elevationAt(0), 100.0);
    EXPECT_DOUBLE_EQ(p->elevationAt(100), 102.0);
    // One tolerance past the end is covered, while the station is not valid
    // even 1e-12 past it.
    EXPECT_DOUBLE_EQ(p->elevationAt(100 + tolerance()), 102.0);
    EXPECT_FALSE(p->isStationValid(100 + 1e-12));
    EXPECT_TRUE(p->isStationValid(100));
    // A station outside the profile is answered with -1e20, not with an extrapolated value.
    EXPECT_EQ(p->elevationAt(101), -1e20);
    EXPECT_EQ(p->gradeAt(-1), -1e20);
    // A single PVI spans no stretch, so even its own station has no elevation.
    auto single = profileOf({{10, 100}});
    EXPECT_EQ(single->elevationAt(10), -1e20);
    TqDbProfile empty;
    EXPECT_EQ(empty.elevationAt(0), -1e20);
    EXPECT_FALSE(empty.isStationValid(0));
    EXPECT_EQ(empty.length(), 0.0);
    EXPECT_EQ(empty.getEntityOnStation(0), nullptr);
}

TEST_F(ProfileQueries, GradeIgnoresItsPrecision) {
    auto p = profileOf({{0, 100}, {100, 101}, {200, 99}});
    for (int precision : {0, -1, 3}) {
        // The grades are 1 / 100 = 0.01 and -2 / 100 = -0.02, and no precision, not even a
        // negative one, rounds them.
        EXPECT_DOUBLE_EQ(p->gradeAt(50, precision), 0.01) << precision;
        EXPECT_DOUBLE_EQ(p->gradeAt(150, precision), -0.02) << precision;
    }
}

TEST_F(ProfileQueries, TheEarlierPVIAnswersWhereACurveBegins) {
    auto p = profileOf({{0, 100}, {100, 101}, {200, 99}});
    // The grade changes by 0.03, so a radius of 2000 makes a curve 2000 * 0.03 = 60 long, from
    // station 70 to 130.
    ASSERT_TRUE(p->pviAt(1)->setCurve(Pvi::kCurveParabolic, Pvi::kConditionRadius, 2000, 0, 0));
    double elevation = 0, grade = 0, radius = 0;
    ASSERT_TRUE(p->getProfileDataAtStation(70, elevation, grade, &radius));
    EXPECT_DOUBLE_EQ(elevation, 100.7);
    // Station 70 belongs to both the first tangent and the curve. The first PVI answers with its
    // tangent, which has no radius, hence -1e20.
    EXPECT_EQ(radius, -1e20);
    ASSERT_TRUE(p->getProfileDataAtStation(90, elevation, grade, &radius));
    EXPECT_NEAR(radius, 2000.0, 1e-6);
    // Station 90 is 20 into the curve of 60, so the grade has fallen from 0.01 by 0.03 * 20 / 60 =
    // 0.01, to zero.
    EXPECT_NEAR(grade, 0.01 - 0.03 * 20 / 60, 1e-12);
    // The radius is optional, and a null pointer leaves it out.
    ASSERT_TRUE(p->getProfileDataAtStation(90, elevation, grade, nullptr));
    EXPECT_TRUE(p->isCurveExist());
}

TEST_F(ProfileQueries, AreaIsTheSameEitherWay) {
    auto p = profileOf({{0, 100}, {100, 102}});
    // The mean elevation is 101 over 100 stations, so the area down to zero is 10100.
    EXPECT_DOUBLE_EQ(p->areaAt(0, 100, 0), 10100.0);
    EXPECT_DOUBLE_EQ(p->areaAt(100, 0, 0), p->areaAt(0, 100, 0));
    EXPECT_DOUBLE_EQ(p->areaAt(25, 75, 0), 50 * 101.0);
    // An empty range gives the failure value, not an area of 0.
    EXPECT_EQ(p->areaAt(30, 30, 0), -1e20);
    // Raised by −101 the line crosses 0 at the middle: two triangles of 25.
    EXPECT_DOUBLE_EQ(p->areaAt(0, 100, -101), 50.0);
}

TEST_F(ProfileQueries, DirectionFollowsTheViewsScale) {
    auto p = profileOf({{0, 100}, {100, 102}});
    TqDbProfileView view;
    EXPECT_TRUE(view.setScale(1, 10, 1));
    const ZcGeVector2d atStart = p->directionAt(0, &view);
    EXPECT_NEAR(atStart.x, 0.001, 1e-12);
    // At an end the direction is the step of 0.001 that fits inside the profile: 0.001 along, and
    // 0.001 * 0.02 * 10 = 0.0002 up at the view's scale.
    EXPECT_NEAR(atStart.y, 0.001 * 0.02 * 10, 1e-12);
    const ZcGeVector2d atEnd = p->directionAt(100, &view);
    EXPECT_NEAR(atEnd.x, 0.001, 1e-12);
    const ZcGeVector2d inside = p->directionAt(50, &view);
    // Inside the profile the step is taken to both sides, which makes it 0.002 long.
    EXPECT_NEAR(inside.x, 0.002, 1e-12);
    EXPECT_EQ(p->directionAt(150, &view), ZcGeVector2d(1, 0));
    // From station 0.001 a step ahead reaches 0.002, past the end at 0.0015, so the answer is the
    // same (1, 0) as for a station outside the profile.
    auto shortProfile = profileOf({{0, 100}, {0.0015, 100}});
    EXPECT_EQ(shortProfile->directionAt(0.001, &view), ZcGeVector2d(1, 0));
}

TEST_F(ProfileQueries, LengthAddsCurvesAndTangents) {
    auto p = profileOf({{0, 0}, {3, 4}, {6, 0}});
    // Each tangent is the long side of a 3-4-5 triangle, so the length is 5 + 5, measured along
    // the slope and not along the stations.
    EXPECT_DOUBLE_EQ(p->length(), 10.0);
    EXPECT_FALSE(p->isCurveExist());
}

TEST_F(ProfileQueries, VerticalGeometryPoints) {
    auto p = profileOf({{0, 100}, {100, 101}, {200, 99}});
    ZcGePoint2dArray points;
    p->getVGPoints(points);
    EXPECT_EQ(points.length(), 3);
    ASSERT_TRUE(
        p->pviAt(1)->setCurve(Pvi::kCurveParabolic, Pvi::kConditionLengthProjection, 60, 0, 0));
    points.removeAll();
    p->getVGPoints(points);
    // The PVI at 100 gives way to the curve's two ends, which makes 0, 70, 130 and 200.
    ASSERT_EQ(points.length(), 4);
    EXPECT_NEAR(points[1].x, 70.0, 1e-9);
    EXPECT_NEAR(points[2].x, 130.0, 1e-9);
    // Appending leaves what the caller held, and a held equal point counts.
    ZcGePoint2dArray held;
    held.append(ZcGePoint2d(0, 100));
    p->getVGPoints(held);
    EXPECT_EQ(held.length(), 4);
    p->getPVIPoints(held);
    // The list of PVI points does not look for equal points: all three are added to the four held,
    // (0, 100) for the second time.
    EXPECT_EQ(held.length(), 7);
}

TEST_F(ProfileQueries, StationListsThinAndSkipHiddenPVIs) {
    auto p = profileOf({{0, 100}, {3, 101}, {7, 102}, {12, 101}});
    ZcGeDoubleArray stations;
    // Stations closer than 5 to the last one kept are dropped: 3 is too near to 0, 7 is far
    // enough, and 12 is exactly 5 from 7 and stays.
    p->getPVIStation(stations, 5, true);
    ASSERT_EQ(stations.length(), 3);
    EXPECT_EQ(stations[0], 0.0);
    EXPECT_EQ(stations[1], 7.0);
    EXPECT_EQ(stations[2], 12.0);
    p->getPVIStation(stations, 0, true);
    // The array is not cleared, so all four stations join the three already there.
    EXPECT_EQ(stations.length(), 7);
    p->pviAt(0)->setVisibility(false);
    p->pviAt(2)->setVisibility(false);
    ZcGeDoubleArray visible;
    // With false as the last argument hidden PVIs are left out, here those at 0 and 7.
    p->getPVIStation(visible, 0, false);
    ASSERT_EQ(visible.length(), 2);
    EXPECT_EQ(visible[0], 3.0);
    // The vertical-geometry list keeps its first and last station even when
    // the first PVI is hidden.
    ZcGeDoubleArray vg;
    p->getVGPStation(vg, 0, false);
    ASSERT_EQ(vg.length(), 3);
    EXPECT_EQ(vg[0], 0.0);
    EXPECT_EQ(vg[1], 3.0);
    EXPECT_EQ(vg[2], 12.0);
}

TEST_F(ProfileQueries, CrestsAndSagsNeedStrictSigns) {
    // +0.02 then 0: neither; then 0 and -0.02 at the next: neither.
    auto flat = profileOf({{0, 100}, {100, 102}, {200, 102}, {300, 100}});
    ASSERT_TRUE(
        flat->pviAt(1)->setCurve(Pvi::kCurveParabolic, Pvi::kConditionLengthProjection, 40, 0, 0));
    ZcGePoint2dArray points;
    // All three calls append to one array, so a single check for zero covers them.
    flat->getExtremumPoints(points);
    flat->getExtremumHighPoints(points);
    flat->getExtremumLowPoints(points);
    EXPECT_EQ(points.length(), 0);
    // A crest and a sag.
    auto p = profileOf({{0, 100}, {100, 101}, {200, 99}, {300, 101}});
    ASSERT_TRUE(
        p->pviAt(1)->setCurve(Pvi::kCurveParabolic, Pvi::kConditionLengthProjection, 60, 0, 0));
    ASSERT_TRUE(
        p->pviAt(2)->setCurve(Pvi::kCurveParabolic, Pvi::kConditionLengthProjection, 60, 0, 0));
    p->getExtremumPoints(points);
    ASSERT_EQ(points.length(), 2);
    // The first curve runs from 70 to 130 and its grade from 0.01 to -0.02, reaching zero a third
    // of the way along, at 70 + 60 / 3 = 90.
    EXPECT_NEAR(points[0].x, 90.0, 1e-9);
    // The second runs from 170 to 230 between -0.02 and 0.02, so its low point lies in the middle.
    EXPECT_NEAR(points[1].x, 200.0, 1e-9);
    ZcGePoint2dArray high, low;
    p->getExtremumHighPoints(high);
    p->getExtremumLowPoints(low);
    ASSERT_EQ(high.length(), 1);
    ASSERT_EQ(low.length(), 1);
    EXPECT_NEAR(high[0].y, p->pviAt(1)->curveExtremumPoint().y, 1e-12);
    EXPECT_NEAR(low[0].y, p->pviAt(2)->curveExtremumPoint().y, 1e-12);
}

TEST_F(ProfileQueries, TheElementOnAStationIsACopy) {
    auto p = profileOf({{0, 100}, {100, 101}, {200, 99}});
    ASSERT_TRUE(
        p->pviAt(1)->setCurve(Pvi::kCurveParabolic, Pvi::kConditionLengthProjection, 60, 0, 0));
    // The caller owns the element it gets, so each one goes into a unique_ptr.
    std::unique_ptr<TqDbProfileEntity> tangent(p->getEntityOnStation(30));
    ASSERT_NE(tangent, nullptr);
    EXPECT_EQ(tangent->profileEntityType(), TqDbProfileEntity::kTangent);
    EXPECT_NEAR(tangent->endStation(), 70.0, 1e-9);
    // The walk gives each PVI's curve, then its tangent: at 70 the first
    // PVI's tangent comes first, at 130 the curve before the tangent after it.
    std::unique_ptr<TqDbProfileEntity> atStart(p->getEntityOnStation(70));
    ASSERT_NE(atStart, nullptr);
    EXPECT_EQ(atStart->profileEntityType(), TqDbProfileEntity::kTangent);
    std::unique_ptr<TqDbProfileEntity> curve(p->getEntityOnStation(100));
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->profileEntityType(), TqDbProfileEntity::kCurveParabolic);
    std::unique_ptr<TqDbProfileEntity> shared(p->getEntityOnStation(130));
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->profileEntityType(), TqDbProfileEntity::kCurveParabolic);
    // A station past the last PVI has no element.
    EXPECT_EQ(p->getEntityOnStation(250), nullptr);
}

// What the first PVI whose reach holds the station answers, walked from the
// first: the answer the halving search must give, radius included.
struct WalkedAnswer {
    bool found = false;
    // The searched answer starts from the same -7, so an output that just one side writes shows up
    // as a difference, also where nothing is found.
    double elevation = -7.0, grade = -7.0, radius = -7.0;
};

WalkedAnswer walkedAnswer(const TqDbProfile& profile, double station) {
    WalkedAnswer answer;
    // Stops at the first PVI that answers, which settles who wins where curves overlap.
    for (int i = 0; i < profile.pviCount() && !answer.found; ++i)
        answer.found =
            profile.pviAt(i)->getDataAt(station, answer.elevation, answer.grade, &answer.radius);
    return answer;
}

void expectQueriesMatchTheWalk(const TqDbProfile& profile, std::mt19937& random,
                               const char* stage) {
    SCOPED_TRACE(stage);
    ASSERT_GT(profile.pviCount(), 0);
    const double first = profile.pviFirst()->station();
    const double last = profile.pviLast()->station();
    std::vector<double> stations = {
        first, last, first - 1.0, last + 1.0, first - tolerance(), last + tolerance()};
    // Every curve's ends and each PVI itself, where reaches meet.
    for (int i = 0; i < profile.pviCount(); ++i) {
        const TqRsProfilePVI* pvi = profile.pviAt(i);
        // Fifteen stations for each PVI: its own and its curve's two ends, each exactly, and one
        // and two tolerances to either side. One tolerance off is the edge of a reach and two lie
        // beyond it.
        for (double s : {pvi->station(), pvi->curveStartPoint().x, pvi->curveEndPoint().x})
            for (double d : {-tolerance(), 0.0, tolerance(), -2 * tolerance(), 2 * tolerance()})
                stations.push_back(s + d);
    }
    // Runs 5 past either end, so some of the random stations are not covered at all.
    std::uniform_real_distribution<double> along(first - 5.0, last + 5.0);
    for (int k = 0; k < 400; ++k) stations.push_back(along(random));
    for (double station : stations) {
        const WalkedAnswer walked = walkedAnswer(profile, station);
        WalkedAnswer searched;
        searched.found = profile.getProfileDataAtStation(station, searched.elevation,
                                                         searched.grade, &searched.radius);
        // Fatal, so one wrong station ends this helper and does not flood the log, while the
        // calling test goes on.
        ASSERT_EQ(searched.found, walked.found) << "station " << station;
        // The same PVI answers, so the very same numbers come back.
        EXPECT_EQ(searched.elevation, walked.elevation) << "station " << station;
        EXPECT_EQ(searched.grade, walked.grade) << "station " << station;
        EXPECT_EQ(searched.radius, walked.radius) << "station " << station;
    }
}

TEST_F(ProfileQueries, TheSearchAnswersAsTheWalkFromTheFirstPVIAlsoAfterEdits) {
    // A fixed seed repeats the same profiles on each run, so a failure can be reproduced.
    std::mt19937 random(205);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const Pvi::CurveType types[] = {Pvi::kCurveNone, Pvi::kCurveCircular, Pvi::kCurveParabolic,
                                    Pvi::kCurveAsymmetric};
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        auto profile = std::make_unique<TqDbProfile>();
        // Gives 2 to 61 PVIs. With just two there is no inner PVI, hence the checks of the count
        // before the edits below.
        const int n = 2 + static_cast<int>(unit(random) * 60);
        double station = -500.0 + 1000.0 * unit(random);
        for (int i = 0; i < n; ++i) {
            // Steps of at least 10 keep the stations rising, so each PVI lands at the end and
            // index i is the i-th one appended.
            station += 10.0 + 100.0 * unit(random);
            profile->pviAppend(station, 100.0 + 20.0 * (unit(random) - 0.5));
        }
        // Curves one after another, as the design check wants them: each
        // within half the run to either neighbour, some meeting exactly.
        auto room = [&profile](int i) {
            return std::min(profile->pviAt(i)->station() - profile->pviAt(i - 1)->station(),
                            profile->pviAt(i + 1)->station() - profile->pviAt(i)->station());
        };
        for (int i = 1; i + 1 < n; ++i) {
            // The remainder keeps the index inside the table should rounding ever make the
            // distribution return its upper bound.
            const Pvi::CurveType type = types[static_cast<int>(unit(random) * 4) % 4];
            if (type == Pvi::kCurveNone) continue;
            // About three curves in ten take all the room, so that neighbouring ones can meet in a
            // single station.
            const double length = room(i) * (unit(random) < 0.3 ? 1.0 : unit(random));
            if (type == Pvi::kCurveAsymmetric)
                profile->pviAt(i)->setCurve(type, Pvi::kConditionLengthProjection, length / 2,
                                            length / 2 * unit(random), 0.0);
            else
                profile->pviAt(i)->setCurve(type, Pvi::kConditionLengthProjection, length, 0.0,
                                            0.0);
        }
        expectQueriesMatchTheWalk(*profile, random, "built");
        // Edits the profile hears of and edits made on its PVIs directly.
        if (profile->pviCount() > 2) {
            // With three or more PVIs, the one after the middle exists too.
            const int at = profile->pviCount() / 2;
            if (profile->pviAt(at)->curveType() == Pvi::kCurveNone &&
                profile->pviAt(at + 1)->curveType() == Pvi::kCurveNone) {
                // Halfway between two PVIs without curves, so the new one falls on a plain
                // tangent. Its elevation of 150 is far from the 90 to 110 of the others, so an
                // answer from before the insertion would stand out.
                profile->pviInsert(
                    0.5 * (profile->pviAt(at)->station() + profile->pviAt(at + 1)->station()),
                    150.0);
                expectQueriesMatchTheWalk(*profile, random, "inserted");
            }
        }
        if (profile->pviCount() > 3) {
            // From four PVIs on, a third of the count is an inner index, so the profile keeps its
            // two ends.
            profile->pviAt(profile->pviCount() / 3)
                ->setCurve(Pvi::kCurveNone, Pvi::kConditionLengthProjection, 0.0, 0.0, 0.0);
            profile->pviRemoveAt(profile->pviCount() / 3);
            expectQueriesMatchTheWalk(*profile, random, "removed");
        }
        TqRsProfilePVI* moved = profile->pviAt(profile->pviCount() / 2);
        // The change is made on the PVI and not through the profile, and the next query still has
        // to see it.
        moved->setElevation(moved->elevation() + 7.0);
        expectQueriesMatchTheWalk(*profile, random, "raised");
        if (profile->pviCount() > 2) {
            profile->pviAt(1)->setCurve(Pvi::kCurveParabolic, Pvi::kConditionLengthProjection,
                                        room(1), 0.0, 0.0);
            expectQueriesMatchTheWalk(*profile, random, "curved");
        }
        // The profile grows by 30, so stations just past the old end, uncovered until now, must
        // get an answer.
        profile->pviAppend(profile->endStation() + 30.0, 90.0);
        expectQueriesMatchTheWalk(*profile, random, "appended");
    }
}

// A curve of any reach put on the PVI as it stands, without a refit: curves
// that run over their neighbours' PVIs and curves, backwards, or over the
// whole profile, which no fit makes but a drawing may hold.
void putParabola(TqRsProfilePVI* pvi, double start, double length, double gradeIn,
                 double gradeOut) {
    int visibility = 0, useInReport = 0, type = 0, condition = 0;
    double station = 0, elevation = 0, lengthProjection = 0, length1 = 0, length2 = 0, radius = 0,
           midShift = 0;
    ZcGePoint2d through, plan;
    ZcGeCircArc2d circular;
    TqGeParabola parabolic, first, second;
    // Reads all the fields first, so that setData can write them back unchanged apart from the
    // curve and its type.
    pvi->getData(visibility, useInReport, station, elevation, type, condition, lengthProjection,
                 length1, length2, radius, through, midShift, plan, circular, parabolic, first,
                 second);
    const TqGeParabola curve(ZcGePoint2d(start, elevation), gradeIn, gradeOut, length);
    // An asymmetric curve needs the PVI strictly inside it, which rules out backward curves. Of
    // the curves that qualify, those on odd PVIs are made asymmetric, so both kinds occur.
    const bool asymmetric =
        length > 0.0 && start < station && station < start + length && (pvi->index() % 2) == 1;
    if (asymmetric) {
        // Two halves meeting at the PVI's station.
        first.set(ZcGePoint2d(start, elevation), gradeIn, 0.0, station - start);
        second.set(ZcGePoint2d(station, elevation), 0.0, gradeOut, start + length - station);
    }
    // A refusal would leave the PVI as it was and the comparison without its odd curve, so it is
    // reported here.
    EXPECT_TRUE(pvi->setData(visibility, useInReport, station, elevation,
                             asymmetric ? Pvi::kCurveAsymmetric : Pvi::kCurveParabolic, condition,
                             lengthProjection, length1, length2, radius, through, midShift, plan,
                             circular, curve, first, second));
}

TEST_F(ProfileQueries, OverlappingCurvesAnswerAsTheWalkFromTheFirstPVI) {
    std::mt19937 random(20505);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        auto profile = std::make_unique<TqDbProfile>();
        const int n = 2 + static_cast<int>(unit(random) * 80);
        double station = 1000.0 * (unit(random) - 0.5);
        for (int i = 0; i < n; ++i) {
            station += 5.0 + 60.0 * unit(random);
            profile->pviAppend(station, 100.0 + 20.0 * (unit(random) - 0.5));
        }
        const double first = profile->startStation();
        const double span = profile->endStation() - first;
        // Short and long curves at random places, some backwards, one in a
        // few rounds over the whole profile and past it.
        for (int i = 0; i < n; ++i) {
            // About four PVIs in ten stay without a curve, so tangents and curves mix.
            if (unit(random) < 0.4) continue;
            TqRsProfilePVI* pvi = profile->pviAt(i);
            // Mostly 1 to 201 long, but about one in ten is one to two times as long as the whole
            // profile.
            const double reach =
                unit(random) < 0.1 ? span * (1.0 + unit(random)) : 200.0 * unit(random) + 1.0;
            // The start lies at most one reach before the PVI, which keeps the PVI within a
            // forward curve. In about one case of ten a further shift can carry the curve away
            // from its own PVI.
            const double start = pvi->station() - reach * unit(random) -
                                 (unit(random) < 0.1 ? span * unit(random) : 0.0);
            // A negative length makes the curve run backwards from its start.
            const double length = unit(random) < 0.15 ? -reach : reach;
            putParabola(pvi, start, length, 0.04 * (unit(random) - 0.5),
                        0.04 * (unit(random) - 0.5));
        }
        expectQueriesMatchTheWalk(*profile, random, "overlapping");
        // Sampling takes each station's elevation as elevationAt gives it.
        ZcGePoint2dArray samples;
        // The profile is cut into steps of a 97th of its span, and each sample must equal the
        // single query exactly, not just nearly.
        profile->getProfileSamplePoints(TqPf::kSampleByStationStep, span / 97.0, samples, -1e20,
                                        -1e20, nullptr);
        for (int k = 0; k < samples.length(); ++k)
            EXPECT_EQ(samples[k].y, profile->elevationAt(samples[k].x)) << samples[k].x;
        // Changes made on the PVIs themselves after a query are seen by the
        // next one.
        TqRsProfilePVI* moved = profile->pviAt(static_cast<int>(unit(random) * n) % n);
        // The new curve starts anywhere along the profile and may be as long as all of it, so it
        // can cover PVIs that other curves answered for before.
        putParabola(moved, first + span * unit(random), span * unit(random) + 1.0, 0.01, -0.01);
        expectQueriesMatchTheWalk(*profile, random, "curve put over others");
        // Hiding a PVI is no change to its geometry, and the search must still agree with the
        // walk.
        profile->pviAt(n - 1)->setVisibility(false);
        profile->pviAt(n / 2)->resetCurve();
        expectQueriesMatchTheWalk(*profile, random, "curve reset");
    }
}

TEST_F(ProfileQueries, TheSearchFollowsTheTolerance) {
    auto profile = profileOf({{0, 100}, {100, 101}, {200, 99}, {300, 100}});
    // The curve runs from 150 to 250, with tangents left on either side.
    putParabola(profile->pviAt(2), 150.0, 100.0, -0.02, 0.01);
    std::mt19937 random(7);
    expectQueriesMatchTheWalk(*profile, random, "host tolerance");
    // The tolerance is global and outlives the test, so it is kept and put back below. A fatal
    // failure inside the helper returns from the helper alone, so the restoring line is still
    // reached.
    const double kept = ZcGeContext::gTol.equalPoint();
    ZcGeContext::gTol.setEqualPoint(5.0);
    expectQueriesMatchTheWalk(*profile, random, "wide tolerance");
    // 4 past the end is covered now: the last tangent reaches one tolerance
    // past its end.
    EXPECT_NE(profile->elevationAt(304.0), -1e20);
    ZcGeContext::gTol.setEqualPoint(kept);
    // No PVI has changed since the last query, so the tolerance alone must make the search drop
    // what it found with the wider one.
    EXPECT_EQ(profile->elevationAt(304.0), -1e20);
    expectQueriesMatchTheWalk(*profile, random, "host tolerance again");
}

// Undo puts the PVIs back through the profile's reading; a query made
// between the change and the undo must not answer from the changed PVIs.
TEST_F(ProfileQueries, AnUndoneChangeIsNotAnsweredFrom) {
    // Declared before the guard, so it is destroyed after it, when the previous working database
    // is back in place.
    ZcDbDatabase database;
    // The drawing is the working one for the test only, whatever fails.
    struct Working {
        explicit Working(ZcDbDatabase* db)
            : previous(zcdbHostApplicationServices()->workingDatabase()) {
            zcdbHostApplicationServices()->setWorkingDatabase(db);
        }
        ~Working() { zcdbHostApplicationServices()->setWorkingDatabase(previous); }
        ZcDbDatabase* previous;
    } working(&database);
    auto built = profileOf({{0, 100}, {100, 101}, {200, 99}, {300, 100}});
    // The profile passes from the unique_ptr to the drawing, which owns it from here on.
    const ZcDbObjectId id = tqtest::addToModelSpace(&database, built.release());
    double before = 0.0;
    {
        ZcDbObjectPointer<TqDbProfile> profile(id, ZcDb::kForRead);
        ASSERT_EQ(profile.openStatus(), Zcad::eOk);
        before = profile->elevationAt(150.0);
    }
    // Station 150 is midway between elevations 101 and 99.
    EXPECT_DOUBLE_EQ(before, 100.0);
    database.startUndoGroup(L"raise");
    {
        ZcDbObjectPointer<TqDbProfile> profile(id, ZcDb::kForWrite);
        ASSERT_EQ(profile.openStatus(), Zcad::eOk);
        ASSERT_TRUE(profile->pviAt(2)->setElevation(109.0));
        // Now midway between 101 and 109. The query matters in itself: it makes the profile answer
        // from the raised PVI before the undo takes that away.
        EXPECT_DOUBLE_EQ(profile->elevationAt(150.0), 105.0);
    }
    database.endUndoGroup();
    // The profile was closed at the end of the block above, so the undo can write to it.
    ASSERT_EQ(database.undoLastGroup(), Zcad::eOk);
    {
        ZcDbObjectPointer<TqDbProfile> profile(id, ZcDb::kForRead);
        ASSERT_EQ(profile.openStatus(), Zcad::eOk);
        EXPECT_DOUBLE_EQ(profile->elevationAt(150.0), before);
        std::mt19937 random(3);
        // One station could agree by chance, so the whole profile is compared with the walk as
        // well.
        expectQueriesMatchTheWalk(*profile.object(), random, "undone");
    }
}

}  // namespace
