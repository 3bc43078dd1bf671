/*
 * Checks how a profile computes its geometry from its PVIs: where a PVI goes in or comes out, the
 * lowest and highest elevation, sampling by station, and the profiles derived from a source. The
 * fixture makes its own drawing the working one and puts a straight alignment in it. All tests but
 * the erasing one keep their profiles in memory, shape them with setCurve and compare the answers
 * with figures worked out by hand or with elevationAt. The erasing test adds its profiles to the
 * drawing, as it follows ids from a source to its dependants.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "profiletesting.h"
#include "support/drawingtesting.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqpfreactorswitches.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbopen.h"

namespace {

using proftest::profileOf;
using Pvi = TqRsProfilePVI;

// A drawing with one straight alignment from 0 to 400.
struct ProfileCalculation : proftest::ProfileTest {
    void SetUp() override {
        proftest::ProfileTest::SetUp();
        previous = zcdbHostApplicationServices()->workingDatabase();
        zcdbHostApplicationServices()->setWorkingDatabase(&database);
        auto* alignment = new TqDbAlignment();
        alignment->plan().append(new TqRsPlanEntityTangent(0, 0, 400, 0));
        alignmentId = tqtest::addToModelSpace(&database, alignment);
    }
    // The drawing is a member and dies with the fixture, so the host must let go of it first;
    // otherwise its working database would be a pointer to a destroyed object.
    void TearDown() override { zcdbHostApplicationServices()->setWorkingDatabase(previous); }

    // A profile of the points on the alignment, in the drawing when asked.
    std::unique_ptr<TqDbProfile> onAlignment(std::initializer_list<ZcGePoint2d> points) {
        auto profile = profileOf(points);
        profile->setAlignmentId(alignmentId);
        return profile;
    }

    ZcDbDatabase database;
    ZcDbDatabase* previous = nullptr;
    ZcDbObjectId alignmentId;
};

// Compares the x of each point, its station, with the list. The length check comes first because
// the loop indexes the points by the list's size; a failure leaves this helper but not the calling
// test.
void expectStations(const ZcGePoint2dArray& points, std::initializer_list<double> stations) {
    ASSERT_EQ(points.length(), static_cast<int>(stations.size()));
    int i = 0;
    for (double s : stations) EXPECT_NEAR(points[i++].x, s, 1e-9);
}

// Order and number are separate things: 150 goes between 100 and 200, so the new PVI gets index 2,
// yet its number is 4 because the three before it took 1 to 3. The links have to follow, its own
// back to 100 and that of 200 back to it.
TEST_F(ProfileCalculation, InsertingFindsThePlaceInStationOrder) {
    auto p = profileOf({{0, 100}, {100, 101}, {200, 99}});
    TqRsProfilePVI* inserted = p->pviInsert(150, 100);
    ASSERT_NE(inserted, nullptr);
    EXPECT_EQ(p->pviAt(2), inserted);
    EXPECT_EQ(inserted->number(), 4u);
    EXPECT_EQ(inserted->prevPVI(), p->pviAt(1));
    EXPECT_EQ(p->pviAt(3)->prevPVI(), inserted);
    ASSERT_NE(p->pviInsert(-10, 100), nullptr);
    EXPECT_EQ(p->pviAt(0)->station(), -10.0);
    EXPECT_EQ(p->pviAt(1)->prevPVI(), p->pviAt(0));
    EXPECT_EQ(p->pviInsert(100, 5), nullptr);
    EXPECT_EQ(p->pviCount(), 5);
    EXPECT_EQ(p->pviFindClosest(149, 0), inserted);
}

// The parabola of 120 around 100 runs from 40 to 160, so the station tried lies on it. A refused
// insertion must put back everything it touched: the order, the curve, the numbers and the PVIs'
// owner.
TEST_F(ProfileCalculation, AFailedInsertionChangesNothing) {
    auto p = profileOf({{0, 100}, {100, 101}, {200, 99}});
    ASSERT_TRUE(
        p->pviAt(1)->setCurve(Pvi::kCurveParabolic, Pvi::kConditionLengthProjection, 120, 0, 0));
    const std::uint32_t next = p->nextPVINumber();
    // A PVI at 90 leaves the curve no room.
    EXPECT_EQ(p->pviInsert(90, 100.5), nullptr);
    ASSERT_EQ(p->pviCount(), 3);
    EXPECT_EQ(p->pviAt(1)->station(), 100.0);
    EXPECT_EQ(p->pviAt(1)->curveType(), Pvi::kCurveParabolic);
    EXPECT_NEAR(p->pviAt(1)->curveStartPoint().x, 40.0, 1e-9);
    EXPECT_EQ(p->pviAt(1)->number(), 2u);
    EXPECT_EQ(p->nextPVINumber(), next);
    EXPECT_EQ(p->pviAt(1)->ownerDbObject(), p.get());
    // Out of range: nothing.
    EXPECT_EQ(p->pviInsertAt(7, 500, 1), nullptr);
}

TEST_F(ProfileCalculation, RemovingLeavesTheEndsWithoutCurves) {
    auto p = profileOf({{0, 100}, {100, 101}, {200, 99}});
    ASSERT_TRUE(
        p->pviAt(1)->setCurve(Pvi::kCurveParabolic, Pvi::kConditionLengthProjection, 60, 0, 0));
    p->pviRemoveAt(1);
    ASSERT_EQ(p->pviCount(), 2);
    EXPECT_EQ(p->pviAt(0)->curveType(), Pvi::kCurveNone);
    EXPECT_EQ(p->pviAt(1)->curveType(), Pvi::kCurveNone);
    EXPECT_EQ(p->pviAt(1)->prevPVI(), p->pviAt(0));
    EXPECT_EQ(p->pviAt(0)->nextPVI(), p->pviAt(1));
    EXPECT_DOUBLE_EQ(p->elevationAt(100), 99.5);
    p->pviRemoveAt(5);
    p->pviRemoveAt(-1);
    EXPECT_EQ(p->pviCount(), 2);
    p->pviRemoveAt(0);
    EXPECT_EQ(p->pviAt(0)->prevPVI(), nullptr);
}

// The PVI at 101 is a peak that the curve rounds off. With grades 0.01 and -0.02 and a length of
// 60 from 70 to 130, the summit lies 0.01 / 0.03 * 60 = 20 past the start, at station 90 and
// elevation 100.8, so the highest elevation drops below 101.
TEST_F(ProfileCalculation, LowestAndHighestElevationsTakeTheCurves) {
    auto p = profileOf({{0, 100}, {100, 101}, {200, 99}, {300, 100}});
    EXPECT_EQ(p->minElevation(), 99.0);
    EXPECT_EQ(p->maxElevation(), 101.0);
    ASSERT_TRUE(
        p->pviAt(1)->setCurve(Pvi::kCurveParabolic, Pvi::kConditionLengthProjection, 60, 0, 0));
    EXPECT_NEAR(p->maxElevation(), p->pviAt(1)->curveExtremumPoint().y, 1e-12);
    EXPECT_LT(p->maxElevation(), 101.0);
    // One PVI makes no line, so the answer is -1e20, the value that stands for no elevation.
    EXPECT_EQ(profileOf({{0, 1}})->minElevation(), -1e20);
    EXPECT_EQ(p->viewAt(0, ZcDb::kForRead), nullptr);
    EXPECT_EQ(p->viewAt(-1, ZcDb::kForRead), nullptr);
}

// A curve between nearly equal grades has its parabola's vertex or its
// circle's top far beyond it (here some 25 km away and 550 m higher): the
// profile's range is that of its line, from PVI to PVI.
struct CurveBeyondCase {
    const char* name;
    Pvi::CurveType type;
    // The whole length for the symmetric kinds, the lengths before and after the PVI for the
    // asymmetric one; either way the curve is 400 long.
    double value1, value2;
};

TEST_F(ProfileCalculation, ACurveCountsInTheRangeOnlyWhereItRuns) {
    const CurveBeyondCase cases[] = {
        {"parabola", Pvi::kCurveParabolic, 400, 0},
        {"arc", Pvi::kCurveCircular, 400, 0},
        {"asymmetric parabola", Pvi::kCurveAsymmetric, 150, 250},
    };
    for (const CurveBeyondCase& c : cases) {
        // Grades -0.044175 and -0.04488, a crest; rising, a sag.
        for (const bool crest : {true, false}) {
            // The sag is the crest mirrored about elevation 150 (163.95 becomes 136.05), so the
            // same curves fit both. A symmetric curve of 400 covers stations 200 to 600, within
            // the spans of 400 and 412.
            auto p = crest ? profileOf({{0, 163.95}, {400, 146.28}, {812, 127.79}})
                           : profileOf({{0, 136.05}, {400, 153.72}, {812, 172.21}});
            ASSERT_TRUE(p->pviAt(1)->setCurve(c.type, Pvi::kConditionLengthProjection, c.value1,
                                              c.value2, 0))
                << c.name;
            ASSERT_FALSE(p->pviAt(1)->curveIsExtremumPointExist()) << c.name;
            EXPECT_EQ(p->maxElevation(), crest ? 163.95 : 172.21) << c.name;
            EXPECT_EQ(p->minElevation(), crest ? 127.79 : 136.05) << c.name;
        }
    }
}

// Random profiles whose curves of every kind meet grades nearly equal (the
// vertex beyond the curve) or of any sign (the vertex mostly on it): the
// range is that of the profile's elevations sampled densely, curve ends and
// PVIs included.
TEST_F(ProfileCalculation, TheRangeIsThatOfTheProfileSampledDensely) {
    std::mt19937 random(20261217);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto between = [&](double low, double high) { return low + (high - low) * unit(random); };
    int curves = 0, beyond = 0;
    for (int round = 0; round < 30; ++round) {
        auto p = profileOf({});
        const int count = 5 + round % 4;
        // grades holds the grade leaving each PVI, so grades.back() is the one leading to the next
        // PVI until a new one is pushed.
        std::vector<double> stations{0.0}, grades{between(-0.06, 0.06)};
        double elevation = between(50, 200);
        ASSERT_NE(p->pviAppend(0.0, elevation), nullptr);
        for (int i = 1; i < count; ++i) {
            const double span = between(150, 400);
            elevation += grades.back() * span;
            stations.push_back(stations.back() + span);
            ASSERT_NE(p->pviAppend(stations.back(), elevation), nullptr);
            const double nearly =
                grades.back() + (unit(random) < 0.5 ? -1 : 1) * between(3e-4, 3e-3);
            grades.push_back(unit(random) < 0.6 ? nearly : between(-0.06, 0.06));
        }
        ASSERT_TRUE(p->calculate());
        for (int i = 1; i + 1 < count; ++i) {
            // Each curve keeps to 0.45 of the spans beside it, clear of its
            // neighbours.
            const double before = stations[i] - stations[i - 1];
            const double after = stations[i + 1] - stations[i];
            // With spans of 200 and 300 the room is 90 on each side, so a parabola gets a length
            // of 54 to 180. Two neighbours take at most 0.9 of the span they share.
            const double room = 0.45 * std::min(before, after);
            const int kind = static_cast<int>(unit(random) * 3);
            Pvi* pvi = p->pviAt(i);
            bool set = false;
            if (kind == 0)
                set = pvi->setCurve(Pvi::kCurveParabolic, Pvi::kConditionLengthProjection,
                                    2 * between(0.3, 1.0) * room, 0, 0);
            else if (kind == 1)
                set = pvi->setCurve(Pvi::kCurveCircular, Pvi::kConditionLengthProjection,
                                    1.8 * between(0.3, 1.0) * room, 0, 0);
            else
                set = pvi->setCurve(Pvi::kCurveAsymmetric, Pvi::kConditionLengthProjection,
                                    between(0.3, 0.95) * 0.45 * before,
                                    between(0.3, 0.95) * 0.45 * after, 0);
            if (!set) continue;
            ++curves;
            if (!pvi->curveIsExtremumPointExist()) ++beyond;
        }
        ASSERT_TRUE(p->calculate());

        std::vector<double> at;
        // Repeated steps of 0.1 drift and miss the PVIs and curve ends, where kinks and extremes
        // can lie, so those stations are added exactly.
        for (double s = 0.0; s < stations.back(); s += 0.1) at.push_back(s);
        for (int i = 0; i < count; ++i)
            at.insert(at.end(), {p->pviAt(i)->curveStartStation(), stations[i],
                                 p->pviAt(i)->curveEndStation()});
        at.push_back(stations.back());
        double lowest = 1e300, highest = -1e300;
        for (double s : at) {
            const double y = p->elevationAt(s);
            // A station without an elevation would answer about -1e20 and pass as the lowest
            // point, so it stops the test instead.
            ASSERT_GT(y, -1e19) << "round " << round << " station " << s;
            lowest = std::min(lowest, y);
            highest = std::max(highest, y);
        }
        // A sample step of 0.1 misses a summit by at most 0.05² / 2R, R >= 300.
        EXPECT_NEAR(p->maxElevation(), highest, 1e-5) << "round " << round;
        EXPECT_NEAR(p->minElevation(), lowest, 1e-5) << "round " << round;
        // Each sample lies on the profile, so the range may not stop short of one. The wider
        // tolerance above allows only for what the samples can miss, 0.0025 / 600 or about 4e-6.
        EXPECT_GE(p->maxElevation(), highest - 1e-9) << "round " << round;
        EXPECT_LE(p->minElevation(), lowest + 1e-9) << "round " << round;
    }
    // Rounds of 5 to 8 PVIs have 3 to 6 inner ones, 133 over the 30 rounds, so more than 80 means
    // that most curves were accepted.
    EXPECT_GT(curves, 80);
    EXPECT_GT(beyond, 30);
}

// Limits of -1e20 mean none given: the whole profile is sampled. The step is counted from the
// start, and the end is added even though 45 is no multiple of 20.
TEST_F(ProfileCalculation, SamplingByStepEndsAtTheEnd) {
    auto p = onAlignment({{0, 100}, {45, 101}});
    ZcGePoint2dArray points;
    ASSERT_TRUE(
        p->getProfileSamplePoints(TqPf::kSampleByStationStep, 20, points, -1e20, -1e20, nullptr));
    expectStations(points, {0, 20, 40, 45});
    EXPECT_DOUBLE_EQ(points[1].y, 100 + 20.0 / 45);
    // A step that would never end gives nothing.
    EXPECT_FALSE(
        p->getProfileSamplePoints(TqPf::kSampleByStationStep, 0, points, -1e20, -1e20, nullptr));
    EXPECT_EQ(points.length(), 0);
    EXPECT_FALSE(
        p->getProfileSamplePoints(TqPf::kSampleAtCurves, -5, points, -1e20, -1e20, nullptr));
    // A given range limits the stations and adds its ends.
    ASSERT_TRUE(p->getProfileSamplePoints(TqPf::kSampleByStationStep, 20, points, 5, 30, nullptr));
    // Steps are counted from the given start, 5, not from the profile's own, so 25 follows; the
    // next would be 45, past the limit, and 30 closes the list.
    expectStations(points, {5, 25, 30});
}

// Tangents need only their ends, while the curve from 100 to 160 is stepped through by 25: 100,
// 125, 150, then its end. The PVI's own station 130 is absent because the line does not pass
// through the PVI there.
TEST_F(ProfileCalculation, SamplingAtCurvesStepsThroughEachCurve) {
    auto p = onAlignment({{0, 100}, {130, 101.3}, {300, 99}});
    ASSERT_TRUE(
        p->pviAt(1)->setCurve(Pvi::kCurveParabolic, Pvi::kConditionLengthProjection, 60, 0, 0));
    ZcGePoint2dArray points;
    ASSERT_TRUE(
        p->getProfileSamplePoints(TqPf::kSampleAtCurves, 25, points, -1e20, -1e20, nullptr));
    expectStations(points, {0, 100, 125, 150, 160, 300});
    EXPECT_TRUE(zrx::abortLog().empty());
}

TEST_F(ProfileCalculation, ASuperimposedProfileSamplesItsSource) {
    auto source = onAlignment({{0, 100}, {100, 101}, {200, 99}});
    TqDbProfile superimposed;
    superimposed.setAlignmentId(alignmentId);
    superimposed.setProfileType(TqPf::kProfileSuperimposed);
    superimposed.setSuperimposedSampleType(TqPf::kSampleByStationStep);
    superimposed.setSuperimposedStationStep(50);
    // Without a source that opens there is nothing to sample.
    EXPECT_FALSE(superimposed.calculate());
    // The source is passed in directly, so neither profile has to be in the drawing. Steps of 50
    // over 200 give five stations, each of which becomes a PVI on the source's line.
    ASSERT_TRUE(superimposed.calculateSuperimposed(source.get()));
    ASSERT_EQ(superimposed.pviCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(superimposed.pviAt(i)->station(), 50.0 * i, 1e-9);
        EXPECT_NEAR(superimposed.pviAt(i)->elevation(), source->elevationAt(50.0 * i), 1e-9);
    }
    // A source without points leaves the PVIs and still answers true.
    TqDbProfile empty;
    empty.setAlignmentId(alignmentId);
    EXPECT_TRUE(superimposed.calculateSuperimposed(&empty));
    // The old PVIs stay, unlike in an offset profile whose range misses its source, which ends up
    // empty.
    EXPECT_EQ(superimposed.pviCount(), 5);
    // Only a superimposed profile is superimposed.
    EXPECT_FALSE(source->calculateSuperimposed(&empty));
}

// The parabola runs from 70 to 130, and the arc of radius 3000 turns through about 0.03, so it is
// some 90 long, from 155 to 245. The range 50 to 250 holds both whole and cuts only tangents.
TEST_F(ProfileCalculation, AnOffsetProfileFollowsItsSourceRaised) {
    auto source = profileOf({{0, 100}, {100, 101}, {200, 99}, {300, 100}});
    ASSERT_TRUE(source->pviAt(1)->setCurve(Pvi::kCurveParabolic, Pvi::kConditionLengthProjection,
                                           60, 0, 0));
    ASSERT_TRUE(source->pviAt(2)->setCurve(Pvi::kCurveCircular, Pvi::kConditionRadius, 3000, 0, 0));
    TqDbProfile offset;
    offset.setProfileType(TqPf::kProfileOffset);
    offset.setOffset(2.0);
    offset.setOffsetStartStation(50);
    offset.setOffsetEndStation(250);
    ASSERT_TRUE(offset.calculateOffset(source.get()));
    ASSERT_GE(offset.pviCount(), 2);
    EXPECT_NEAR(offset.startStation(), 50.0, 1e-9);
    EXPECT_NEAR(offset.endStation(), 250.0, 1e-9);
    EXPECT_NEAR(offset.startElevation(), source->elevationAt(50) + 2, 1e-9);
    EXPECT_NEAR(offset.endElevation(), source->elevationAt(250) + 2, 1e-9);
    for (double s = 50; s <= 250; s += 5)
        EXPECT_NEAR(offset.elevationAt(s), source->elevationAt(s) + 2, 1e-6) << s;
    EXPECT_EQ(offset.pviAt(1)->curveType(), Pvi::kCurveParabolic);

    // Both ends inside one tangent: cut at both.
    offset.setOffsetStartStation(10);
    offset.setOffsetEndStation(30);
    ASSERT_TRUE(offset.calculateOffset(source.get()));
    ASSERT_EQ(offset.pviCount(), 2);
    EXPECT_NEAR(offset.startStation(), 10.0, 1e-9);
    EXPECT_NEAR(offset.endStation(), 30.0, 1e-9);

    // A range the source does not reach.
    offset.setOffsetStartStation(400);
    offset.setOffsetEndStation(500);
    EXPECT_FALSE(offset.calculateOffset(source.get()));
    EXPECT_EQ(offset.pviCount(), 0);
}

// The curve reaches from 60 to 180, 40 before its PVI and 80 after. The first range starts at 120,
// inside the second half; the second ends at 150 and keeps the whole first half with part of the
// second. No offset is set, so the elevations must equal the source's.
TEST_F(ProfileCalculation, AnAsymmetricCurveIsCutToTheHalfThatIsLeft) {
    auto source = profileOf({{0, 100}, {100, 101}, {200, 99}});
    ASSERT_TRUE(source->pviAt(1)->setCurve(Pvi::kCurveAsymmetric, Pvi::kConditionLengthProjection,
                                           40, 80, 0));
    TqDbProfile offset;
    offset.setProfileType(TqPf::kProfileOffset);
    offset.setOffsetStartStation(120);
    offset.setOffsetEndStation(190);
    ASSERT_TRUE(offset.calculateOffset(source.get()));
    for (double s = 120; s <= 190; s += 5)
        EXPECT_NEAR(offset.elevationAt(s), source->elevationAt(s), 1e-6) << s;
    offset.setOffsetStartStation(10);
    offset.setOffsetEndStation(150);
    ASSERT_TRUE(offset.calculateOffset(source.get()));
    for (double s = 10; s <= 150; s += 5)
        EXPECT_NEAR(offset.elevationAt(s), source->elevationAt(s), 1e-6) << s;
}

// The link is kept on both sides, and the test sets both: each dependant holds its source's id,
// and the source lists its dependants by kind.
TEST_F(ProfileCalculation, ErasingASourceErasesItsDependants) {
    auto* source = new TqDbProfile();
    source->pviAppend(0, 100);
    source->pviAppend(100, 101);
    const ZcDbObjectId sourceId = tqtest::addToModelSpace(&database, source);
    auto* superimposed = new TqDbProfile();
    superimposed->setProfileType(TqPf::kProfileSuperimposed);
    superimposed->setProfileSourceId(sourceId);
    const ZcDbObjectId superimposedId = tqtest::addToModelSpace(&database, superimposed);
    auto* offset = new TqDbProfile();
    offset->setProfileType(TqPf::kProfileOffset);
    offset->setProfileSourceId(sourceId);
    const ZcDbObjectId offsetId = tqtest::addToModelSpace(&database, offset);
    auto* offset2 = new TqDbProfile();
    offset2->setProfileType(TqPf::kProfileOffset);
    offset2->setProfileSourceId(sourceId);
    const ZcDbObjectId offset2Id = tqtest::addToModelSpace(&database, offset2);
    {
        TqDbProfile* open = nullptr;
        // The source is closed again before a dependant is erased, because that erase has to
        // change the source's list.
        ASSERT_EQ(zcdbOpenObject(open, sourceId, ZcDb::kForWrite), Zcad::eOk);
        open->profileSuperimposedAppend(superimposedId);
        open->profileOffsetAppend(offsetId);
        open->profileOffsetAppend(offset2Id);
        open->close();
    }
    // Erasing a dependant leaves only the source's list.
    {
        TqDbProfile* open = nullptr;
        ASSERT_EQ(zcdbOpenObject(open, offset2Id, ZcDb::kForWrite), Zcad::eOk);
        EXPECT_EQ(open->erase(), Zcad::eOk);
        open->close();
        ASSERT_EQ(zcdbOpenObject(open, sourceId, ZcDb::kForRead), Zcad::eOk);
        EXPECT_EQ(open->profileOffsetCount(), 1);
        EXPECT_EQ(open->profileOffsetAt(0), offsetId);
        EXPECT_EQ(open->profileSuperimposedCount(), 1);
        open->close();
    }
    // Erasing the source takes its dependants with it.
    {
        TqDbProfile* open = nullptr;
        ASSERT_EQ(zcdbOpenObject(open, sourceId, ZcDb::kForWrite), Zcad::eOk);
        EXPECT_EQ(open->erase(), Zcad::eOk);
        open->close();
    }
    // The second offset profile is left out, having been erased on its own above.
    for (const ZcDbObjectId& id : {superimposedId, offsetId}) {
        ZcDbObject* object = nullptr;
        EXPECT_EQ(zcdbOpenObject(object, id, ZcDb::kForRead), Zcad::eWasErased);
    }
    EXPECT_TRUE(tqpfProfileRactorActive());
    EXPECT_TRUE(tqpfViewRactorActive());
}

}  // namespace
