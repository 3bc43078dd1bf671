/*
 * Checks the PVI records of a profile: what they answer for a station, how edits and curves move
 * or refuse, and how they are filed. Profiles are built from lists of station and elevation
 * points, which links neighbouring PVIs. Queries and edits then go through those links, while a
 * PVI constructed on its own has none. The filing tests write a record to bytes, read it into a
 * fresh object and compare both the bytes and the answers along the profile. The undo tests do the
 * same through a database, where the edited profile must be closed before its undo group ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "profiletesting.h"
#include "support/recordtesting.h"
#include "tqprofileobjects/tqrsprofilepvi.h"
#include "zrx/ge/zcgedwgio.h"

namespace {

using proftest::filedBytes;
using proftest::profileOf;
using proftest::readBack;
using proftest::tolerance;

using PviRecord = proftest::ProfileTest;

// A PVI outside a profile has no neighbours, so both grades come out as 0 and do not fail. Its
// curves are in their reset state, which still has values of its own, such as a radius of 1 for
// the circular one.
TEST_F(PviRecord, ANewRecordHasItsDefaults) {
    TqRsProfilePVI pvi(12.5, 101.0);
    EXPECT_EQ(pvi.number(), 0xFFFFFFFFu);
    EXPECT_EQ(pvi.position(), ZcGePoint2d(12.5, 101.0));
    EXPECT_EQ(pvi.curveType(), TqRsProfilePVI::kCurveNone);
    EXPECT_EQ(pvi.curveCondition(), TqRsProfilePVI::kConditionLengthProjection);
    EXPECT_TRUE(pvi.visibility());
    EXPECT_TRUE(pvi.useInReport());
    EXPECT_EQ(pvi.coordinatePlan(), ZcGePoint2d(-1e20, -1e20));
    EXPECT_EQ(pvi.descriptionFormatString(), CString(L"%def%"));
    EXPECT_EQ(pvi.prevPVI(), nullptr);
    EXPECT_EQ(pvi.nextPVI(), nullptr);
    // A reset curve is no curve: both ends are the PVI.
    EXPECT_EQ(pvi.curveStartPoint(), pvi.position());
    EXPECT_EQ(pvi.curveEndPoint(), pvi.position());
    EXPECT_EQ(pvi.curveParabolic().lengthProj(), 0.0);
    EXPECT_EQ(pvi.curveCircular().radius(), 1.0);
    EXPECT_EQ(pvi.gradeIn(0), 0.0);
    EXPECT_EQ(pvi.gradeOut(0), 0.0);
}

// The PVI before a tangent answers for it, its far end included: at station 50 the first gives 100
// + 50 * 0.02 = 101 and the second gives nothing. On a straight tangent the radius is overwritten
// with -1e20, so a caller must not take it for a real radius.
TEST_F(PviRecord, TwoPVIsAnswerThroughTheFirst) {
    auto profile = profileOf({{0, 100}, {100, 102}});
    const TqRsProfilePVI* first = profile->pviAt(0);
    const TqRsProfilePVI* second = profile->pviAt(1);
    double elevation = 0, grade = 0, radius = 0;
    ASSERT_TRUE(first->getDataAt(50, elevation, grade, &radius));
    EXPECT_DOUBLE_EQ(elevation, 101.0);
    EXPECT_DOUBLE_EQ(grade, 0.02);
    EXPECT_EQ(radius, -1e20);
    EXPECT_FALSE(second->getDataAt(50, elevation, grade, nullptr));
    ASSERT_TRUE(first->getDataAt(100, elevation, grade, nullptr));
    EXPECT_DOUBLE_EQ(elevation, 102.0);
    // Half a tolerance past the tangent's end gets the end's value.
    ASSERT_TRUE(first->getDataAt(100 + 0.5 * tolerance(), elevation, grade, nullptr));
    EXPECT_DOUBLE_EQ(elevation, 102.0);
    // The tolerance widens the tangent at its ends without extending the slope. Within it the
    // end's value is returned, and two tolerances out, on either side, the station is refused.
    EXPECT_FALSE(first->getDataAt(100 + 2 * tolerance(), elevation, grade, nullptr));
    EXPECT_FALSE(first->getDataAt(-2 * tolerance(), elevation, grade, nullptr));
    EXPECT_EQ(first->index(), 0);
    EXPECT_EQ(second->index(), 1);
}

// A tangent needs two PVIs, so a single one does not even answer for its own station 10.
TEST_F(PviRecord, OnePVIAnswersNoStation) {
    auto profile = profileOf({{10, 100}});
    double elevation = 0, grade = 0;
    for (double station : {0.0, 10.0, 10.0 + tolerance() / 2, 20.0})
        EXPECT_FALSE(profile->pviAt(0)->getDataAt(station, elevation, grade, nullptr)) << station;
}

TEST_F(PviRecord, SetStationKeepsTheOrder) {
    auto profile = profileOf({{0, 100}, {100, 101}, {200, 99}});
    TqRsProfilePVI* middle = profile->pviAt(1);
    // The new station must lie strictly between those of the neighbours. Landing on either one is
    // refused and leaves the PVI where it was.
    EXPECT_FALSE(middle->setStation(0.0));
    EXPECT_FALSE(middle->setStation(200.0));
    EXPECT_EQ(middle->station(), 100.0);
    EXPECT_TRUE(middle->setStation(120.0));
    EXPECT_EQ(middle->station(), 120.0);
    // setPosition makes no ordering test of its own; the same station is fine.
    EXPECT_TRUE(middle->setPosition(ZcGePoint2d(120.0, 105.0)));
    EXPECT_EQ(middle->elevation(), 105.0);
}

TEST_F(PviRecord, GradeSettersNeedTheirNeighbour) {
    auto profile = profileOf({{0, 100}, {100, 101}, {200, 99}});
    // The incoming grade is set by moving the PVI against the one before it, and the outgoing
    // grade against the one after. Without that neighbour there is nothing to measure from, and
    // the call fails with the elevation unchanged.
    EXPECT_FALSE(profile->pviAt(0)->setGradeIn(0.05));
    EXPECT_FALSE(profile->pviAt(2)->setGradeOut(0.05));
    EXPECT_EQ(profile->pviAt(0)->elevation(), 100.0);
    ASSERT_TRUE(profile->pviAt(1)->setGradeIn(0.03));
    // From 100 at station 0, a grade of 0.03 over 100 gives 103.
    EXPECT_DOUBLE_EQ(profile->pviAt(1)->elevation(), 103.0);
    ASSERT_TRUE(profile->pviAt(1)->setGradeOut(0.01));
    // Now the next PVI is the fixed one: 99 at station 200 less 0.01 * 100 gives 98. This replaces
    // the 103 set before, so the incoming grade becomes (98 - 100) / 100 = -0.02, and the change,
    // outgoing less incoming, is 0.03.
    EXPECT_DOUBLE_EQ(profile->pviAt(1)->elevation(), 98.0);
    EXPECT_DOUBLE_EQ(profile->pviAt(1)->gradeChange(0), 0.01 - (-0.02));
}

TEST_F(PviRecord, AFailedRecalculationRestoresTheRecord) {
    auto profile = profileOf({{0, 100}, {100, 101}, {200, 99}});
    TqRsProfilePVI* middle = profile->pviAt(1);
    // A projected length of 150 centred on station 100 runs from 25 to 175 and fits between the
    // neighbours at 0 and 200. Moved to station 10 it would start at -65, before the first PVI.
    ASSERT_TRUE(middle->setCurve(TqRsProfilePVI::kCurveParabolic,
                                 TqRsProfilePVI::kConditionLengthProjection, 150, 0, 0));
    const ZcGePoint2d start = middle->curveStartPoint();
    // Next to its neighbour the curve no longer fits.
    EXPECT_FALSE(middle->setStation(10.0));
    EXPECT_FALSE(middle->setPosition(ZcGePoint2d(10.0, 101.0)));
    // Both refused edits must leave the position and the computed curve exactly as they were, so
    // the comparisons have no tolerance.
    EXPECT_EQ(middle->position(), ZcGePoint2d(100, 101));
    EXPECT_EQ(middle->curveStartPoint(), start);
    // Without recalculation nothing is checked.
    EXPECT_TRUE(middle->setElevation(120.0, false));
    EXPECT_EQ(middle->elevation(), 120.0);
}

TEST_F(PviRecord, CopiesLeaveTheLinks) {
    auto profile = profileOf({{0, 100}, {100, 101}, {200, 99}});
    TqRsProfilePVI* middle = profile->pviAt(1);
    middle->setVisibility(false);
    // A copy belongs to the same profile as its source but is not in the chain: its owner is kept
    // and its links are null.
    const TqRsProfilePVI copy(*middle);
    EXPECT_EQ(copy.prevPVI(), nullptr);
    EXPECT_EQ(copy.nextPVI(), nullptr);
    EXPECT_FALSE(copy.visibility());
    EXPECT_EQ(copy.ownerDbObject(), profile.get());
    // Assignment takes the other record's data and leaves the target's own links alone. The last
    // PVI therefore still follows the middle one, although it now stands at the same position.
    TqRsProfilePVI* last = profile->pviAt(2);
    *last = copy;
    EXPECT_EQ(last->prevPVI(), middle);
    EXPECT_EQ(last->position(), middle->position());
}

TEST_F(PviRecord, TangentsRunBetweenCurvesOrPVIs) {
    auto profile = profileOf({{0, 100}, {100, 101}, {200, 99}, {300, 100}});
    TqRsProfilePVI* second = profile->pviAt(1);
    TqRsProfilePVI* third = profile->pviAt(2);
    // The curve of length 60 at station 100 runs from 70 to 130. With true a tangent is measured
    // from PVI to PVI, with false from the end of the neighbour's curve, so here it starts at 100
    // or at 130.
    ASSERT_TRUE(second->setCurve(TqRsProfilePVI::kCurveParabolic,
                                 TqRsProfilePVI::kConditionLengthProjection, 60, 0, 0));
    EXPECT_EQ(third->tangentBefore(true).startPoint(), second->position());
    EXPECT_EQ(third->tangentBefore(false).startPoint(), second->curveEndPoint());
    EXPECT_NEAR(second->curveEndPoint().x, 130.0, 1e-9);
    // The dimension line is level. It spans the tangent's stations but stays at the elevation of
    // the earlier PVI, 101.
    const ZcGeLineSeg2d dim = third->tangentBeforeDimension(true);
    EXPECT_EQ(dim.startPoint(), ZcGePoint2d(100, 101));
    EXPECT_EQ(dim.endPoint(), ZcGePoint2d(200, 101));
    // The first PVI has no tangent before it and gives a default segment. The expected length is
    // taken from such a segment and not written as 0.
    EXPECT_EQ(profile->pviAt(0)->tangentBeforeDimension(true).length(), ZcGeLineSeg2d().length());
    EXPECT_EQ(profile->pviAt(3)->tangentAfter(false).length(), 0.0);
    EXPECT_NEAR(second->tangent().startPoint().x, 70.0, 1e-9);
}

TEST_F(PviRecord, ACurveStartingAtABreakingPVIIsAGradeBreak) {
    // The curve at 100 runs back to the PVI at 50, where the grades break.
    auto profile = profileOf({{0, 100}, {50, 100.5}, {100, 101.5}, {200, 99}});
    TqRsProfilePVI* third = profile->pviAt(2);
    ASSERT_TRUE(third->setCurve(TqRsProfilePVI::kCurveParabolic,
                                TqRsProfilePVI::kConditionLengthProjection, 100, 0, 0));
    EXPECT_TRUE(third->isGradeInBreak());
    EXPECT_FALSE(third->isGradeOutBreak());
    ASSERT_TRUE(third->setCurve(TqRsProfilePVI::kCurveParabolic,
                                TqRsProfilePVI::kConditionLengthProjection, 60, 0, 0));
    EXPECT_FALSE(third->isGradeInBreak());
}

TEST_F(PviRecord, DataGoesAndComesWhole) {
    auto profile = profileOf({{0, 100}, {100, 101}, {200, 99}});
    TqRsProfilePVI* middle = profile->pviAt(1);
    ASSERT_TRUE(middle->setCurve(TqRsProfilePVI::kCurveCircular, TqRsProfilePVI::kConditionRadius,
                                 2000, 0, 0));
    // These are left unset because getData fills them through references, in the order in which
    // setData takes them back.
    int visibility, report, type, condition;
    double station, elevation, length, l1, l2, radius, shift;
    ZcGePoint2d through, plan;
    ZcGeCircArc2d arc;
    TqGeParabola parabola, first, second;
    middle->getData(visibility, report, station, elevation, type, condition, length, l1, l2, radius,
                    through, shift, plan, arc, parabola, first, second);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(radius, 2000.0);
    TqRsProfilePVI other(0, 0);
    // The flags come as integers: 5 shows that a non-zero number counts as true. The target has no
    // neighbours, so its curve cannot be calculated from grades and must be taken over as given,
    // which the equal centre confirms.
    EXPECT_TRUE(other.setData(5, 0, station, elevation, type, condition, length, l1, l2, radius,
                              through, shift, plan, arc, parabola, first, second));
    EXPECT_TRUE(other.visibility());
    EXPECT_FALSE(other.useInReport());
    EXPECT_EQ(other.curveType(), TqRsProfilePVI::kCurveCircular);
    EXPECT_EQ(other.curveCircular().center(), arc.center());
    EXPECT_EQ(other.position(), middle->position());
}

// ---- Filing

TEST_F(PviRecord, AVersionSixRecordRoundTrips) {
    // The two inner PVIs carry different kinds of curve, so the circular and the parabolic parts
    // of the record are both filed with real data.
    auto profile = profileOf({{0, 100}, {100, 101}, {200, 99}, {300, 100}});
    TqRsProfilePVI* second = profile->pviAt(1);
    TqRsProfilePVI* third = profile->pviAt(2);
    ASSERT_TRUE(second->setCurve(TqRsProfilePVI::kCurveCircular, TqRsProfilePVI::kConditionRadius,
                                 2000, 0, 0));
    // The point lies 0.2 above the PVI at its own station. The grades there are -0.02 and 0.01,
    // and a symmetric parabola passes the PVI at change * length / 8, so the length is 0.2 * 8 /
    // 0.03, about 53.3. That keeps clear of the curve at station 100.
    ASSERT_TRUE(third->setCurve(TqRsProfilePVI::kCurveParabolic,
                                TqRsProfilePVI::kConditionThroughPoint, 200, 99.2, 0));
    third->setCoordinatePlan(ZcGePoint2d(10, 20));
    third->setUseInReport(false);
    third->setVisibility(false);
    third->setDescriptionFormatString(L"Точка");
    for (TqRsProfilePVI* pvi : {second, third}) {
        TqRsProfilePVI back(0, 0);
        ASSERT_EQ(readBack(back, filedBytes(*pvi)), Zcad::eOk);
        EXPECT_EQ(back.number(), pvi->number());
        EXPECT_EQ(back.position(), pvi->position());
        EXPECT_EQ(back.curveType(), pvi->curveType());
        EXPECT_EQ(back.curveCondition(), pvi->curveCondition());
        EXPECT_EQ(back.visibility(), pvi->visibility());
        EXPECT_EQ(back.useInReport(), pvi->useInReport());
        EXPECT_EQ(back.coordinatePlan(), pvi->coordinatePlan());
        EXPECT_EQ(back.curveConditionalRadius(), pvi->curveConditionalRadius());
        EXPECT_EQ(back.curveConditionalThroughPoint(), pvi->curveConditionalThroughPoint());
        EXPECT_EQ(back.descriptionFormatString(), pvi->descriptionFormatString());
        EXPECT_EQ(back.curveCircular().center(), pvi->curveCircular().center());
        EXPECT_EQ(back.curveCircular().radius(), pvi->curveCircular().radius());
        if (pvi->curveType() == TqRsProfilePVI::kCurveParabolic) {
            const TqGeParabola a = back.curveParabolic(), b = pvi->curveParabolic();
            // The parabola is filed as sample points and computed again from them on reading, so
            // its grades and length may differ in the last digits. The circle above is compared
            // exactly.
            EXPECT_NEAR(a.gradeIn(), b.gradeIn(), 1e-9);
            EXPECT_NEAR(a.gradeOut(), b.gradeOut(), 1e-9);
            EXPECT_NEAR(a.lengthProj(), b.lengthProj(), 1e-9);
            EXPECT_NEAR(a.basePoint().y, b.basePoint().y, 1e-9);
        }
        EXPECT_EQ(filedBytes(back).size(), filedBytes(*pvi).size());
    }
    // A reset parabola (three equal points) comes back reset.
    TqRsProfilePVI back(0, 0);
    ASSERT_EQ(readBack(back, filedBytes(*second)), Zcad::eOk);
    EXPECT_EQ(back.curveAsymmetric1().gradeOut(), 0.0);
    EXPECT_EQ(back.curveAsymmetric1().lengthProj(), 0.0);
    EXPECT_EQ(back.curveAsymmetric1().basePoint(), ZcGePoint2d::kOrigin);
}

// A parabola read through rounded samples writes them back as read while it
// is unchanged: the parabola through them samples a last digit apart, and a
// drawing opened and saved again and again filed other bytes each time. A
// changed parabola files its own samples; a reset one the default curve's.
TEST_F(PviRecord, AParabolaReadWritesTheSamplesItWasReadThrough) {
    const ZcGePoint2d samples[3] = {ZcGePoint2d(0, 0),
                                    ZcGePoint2d(0.500244140625, 0.12512198099275926),
                                    ZcGePoint2d(1.00048828125, 0.5)};
    // This PVI stands alone and receives the parabola through setData, so no calculation from
    // neighbouring grades replaces it.
    TqRsProfilePVI source(50, 100);
    const TqGeParabola through(samples[0], samples[1], samples[2]);
    ASSERT_TRUE(source.setData(1, 1, 50, 100, TqRsProfilePVI::kCurveParabolic,
                               TqRsProfilePVI::kConditionLengthProjection, 1, 0, 0, 0,
                               ZcGePoint2d(), 0, ZcGePoint2d(), ZcGeCircArc2d(), through,
                               TqGeParabola(), TqGeParabola()));
    // The record as a file holds it: those very samples.
    std::vector<std::uint8_t> filed = filedBytes(source);
    // These are the points the parabola computes for itself and the ones it has just filed. Each
    // is replaced in the bytes by the rounded sample it came from. A count below three means that
    // one was not found, and the test would then not cover what it is for.
    ZcGePoint2dArray own;
    through.getSamplePointsProj(3, own);
    int replaced = 0;
    for (int i = 0; i < 3; ++i)
        replaced += tqtest::replaceItems(filed, ZcDbDwgFiler::Tag::kPoint2d, {own[i].x, own[i].y},
                                         {samples[i].x, samples[i].y}, 1);
    ASSERT_EQ(replaced, 3);
    TqRsProfilePVI first(0, 0);
    ASSERT_EQ(readBack(first, filed), Zcad::eOk);
    EXPECT_SAME_RECORD(filedBytes(first), filed);
    // A second round catches a drift that the first might hide: the bytes must match those read at
    // the start, not merely those of the round before.
    TqRsProfilePVI second(0, 0);
    ASSERT_EQ(readBack(second, filedBytes(first)), Zcad::eOk);
    EXPECT_SAME_RECORD(filedBytes(second), filed);
    // A copy keeps them; a changed curve files its own.
    TqRsProfilePVI copy(first);
    EXPECT_SAME_RECORD(filedBytes(copy), filed);
    ASSERT_TRUE(copy.setData(1, 1, 50, 100, TqRsProfilePVI::kCurveParabolic,
                             TqRsProfilePVI::kConditionLengthProjection, 1, 0, 0, 0, ZcGePoint2d(),
                             0, ZcGePoint2d(), ZcGeCircArc2d(), TqGeParabola(), TqGeParabola(),
                             TqGeParabola()));
    // This record gets the same data but was not read from a file, so it has no remembered
    // samples. Equal bytes show that the changed copy has dropped its own.
    TqRsProfilePVI plain(0, 0);
    ASSERT_TRUE(plain.setData(1, 1, 50, 100, TqRsProfilePVI::kCurveParabolic,
                              TqRsProfilePVI::kConditionLengthProjection, 1, 0, 0, 0, ZcGePoint2d(),
                              0, ZcGePoint2d(), ZcGeCircArc2d(), TqGeParabola(), TqGeParabola(),
                              TqGeParabola()));
    EXPECT_SAME_RECORD(filedBytes(copy), filedBytes(plain));
}

// Parabolas in their reset state file three equal points, which make no
// parabola: read back they are reset again, and the record files the points
// it was read from again, as a drawing's undo, which puts a record back by
// reading what it filed, must leave it. The PVIs of a profile without
// curves, with a circular and with a parabolic one.
TEST_F(PviRecord, ARecordReadBackFilesTheBytesItWasReadFrom) {
    auto profile = profileOf({{0, 100}, {100, 104}, {200, 99}, {300, 101}, {400, 100}});
    ASSERT_TRUE(profile->pviAt(1)->setCurve(TqRsProfilePVI::kCurveCircular,
                                            TqRsProfilePVI::kConditionRadius, 500, 0, 0));
    ASSERT_TRUE(profile->pviAt(2)->setCurve(TqRsProfilePVI::kCurveParabolic,
                                            TqRsProfilePVI::kConditionLengthProjection, 40, 0, 0));
    // The outer PVIs and the one at station 300 have no curve, so the loop covers records in which
    // no parabola is set as well as those with one real curve.
    for (int i = 0; i < profile->pviCount(); ++i) {
        SCOPED_TRACE(i);
        const std::vector<std::uint8_t> filed = filedBytes(*profile->pviAt(i));
        TqRsProfilePVI once(0, 0), twice(0, 0);
        ASSERT_EQ(readBack(once, filed), Zcad::eOk);
        EXPECT_SAME_RECORD(filed, filedBytes(once));
        ASSERT_EQ(readBack(twice, filedBytes(once)), Zcad::eOk);
        EXPECT_SAME_RECORD(filed, filedBytes(twice));
        // The asymmetric parts are reset in every one of them.
        EXPECT_EQ(once.curveAsymmetric1().lengthProj(), 0.0);
        EXPECT_EQ(once.curveAsymmetric2().gradeOut(), 0.0);
    }
}

// What a profile answers along its length, station by station: whether a PVI
// answers, and the elevation and grade it gives.
struct StationAnswer {
    bool found;
    double elevation, grade;
    // The defaulted comparison compares the doubles exactly, so an elevation that differs in its
    // last digit counts as a different answer.
    bool operator==(const StationAnswer&) const = default;
};
std::vector<StationAnswer> stationAnswers(const TqDbProfile& profile) {
    std::vector<StationAnswer> answers;
    // The range starts before the first station and passes the end of the longest profile used
    // here, 500, so refused stations are compared too. The step of 1.25 is exact in binary, so no
    // rounding builds up: the loop gives 520 / 1.25 + 1 = 417 stations, the last at 510.
    for (double station = -10.0; station <= 510.0; station += 1.25) {
        // The zeros give a station without an answer definite values, which the comparison reads
        // along with the flag.
        StationAnswer a{false, 0.0, 0.0};
        a.found = profile.getProfileDataAtStation(station, a.elevation, a.grade, nullptr);
        answers.push_back(a);
    }
    return answers;
}

// The profile filed and read into a new one, which answers every station as
// the profile did and files the same bytes.
void expectFiledAsItWas(const TqDbProfile& profile) {
    const std::vector<std::uint8_t> filed = filedBytes(profile);
    TqDbProfile back;
    // A failed assertion here leaves this helper but not the test that called it.
    ASSERT_EQ(readBack(back, filed), Zcad::eOk);
    EXPECT_SAME_RECORD(filed, filedBytes(back));
    for (int i = 0; i < profile.pviCount(); ++i) {
        SCOPED_TRACE(testing::Message() << "PVI " << i);
        // The ends are compared exactly. A reset curve has both at its PVI, so one that came back
        // as some other curve would show here as well as in the station answers.
        EXPECT_EQ(back.pviAt(i)->curveStartPoint(), profile.pviAt(i)->curveStartPoint());
        EXPECT_EQ(back.pviAt(i)->curveEndPoint(), profile.pviAt(i)->curveEndPoint());
    }
    const std::vector<StationAnswer> before = stationAnswers(profile), after = stationAnswers(back);
    ASSERT_EQ(before.size(), after.size());
    // The differences are counted and reported once, which keeps a broken curve from filling the
    // log with a message for each station.
    int differ = 0;
    for (std::size_t i = 0; i < before.size(); ++i) differ += !(before[i] == after[i]);
    EXPECT_EQ(differ, 0) << "of " << before.size() << " stations";
}

// A PVI whose curve was reset keeps its kind, and its curve answers as none:
// filed and read back it is reset still, whatever its kind (a parabolic or
// asymmetric one came back as the default parabola from (0, 0) to (1, 0.5),
// and the profile answered its stations through that).
TEST_F(PviRecord, AResetCurveOfEveryKindReadsBackReset) {
    struct Case {
        TqRsProfilePVI::CurveType type;
        TqRsProfilePVI::CurveCondition condition;
        double value1, value2, value3;
    } cases[] = {
        {TqRsProfilePVI::kCurveNone, TqRsProfilePVI::kConditionLengthProjection, 0, 0, 0},
        {TqRsProfilePVI::kCurveCircular, TqRsProfilePVI::kConditionRadius, 1500, 0, 0},
        {TqRsProfilePVI::kCurveParabolic, TqRsProfilePVI::kConditionLengthProjection, 40, 0, 0},
        {TqRsProfilePVI::kCurveParabolic, TqRsProfilePVI::kConditionRadius, 2000, 0, 0},
        {TqRsProfilePVI::kCurveAsymmetric, TqRsProfilePVI::kConditionLengthProjection, 20, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << int(c.type) << ", condition " << int(c.condition));
        auto profile = profileOf({{0, 100}, {100, 104}, {200, 99}, {300, 101}, {400, 100}});
        TqRsProfilePVI* pvi = profile->pviAt(2);
        // The curve must be accepted first. Otherwise the reset would have nothing to clear and
        // the case would prove nothing.
        ASSERT_TRUE(pvi->setCurve(c.type, c.condition, c.value1, c.value2, c.value3));
        pvi->resetCurve();
        // The kind survives the reset while both ends fall back to the PVI. The kind alone
        // therefore does not tell whether a PVI has a curve.
        EXPECT_EQ(pvi->curveType(), c.type);
        EXPECT_EQ(pvi->curveStartPoint(), pvi->position());
        expectFiledAsItWas(*profile);
    }
}

// A profile's own calculation that fails at its second PVI leaves the curves
// after it reset (their kinds kept): saved and opened, it answers every
// station as before.
TEST_F(PviRecord, AProfileLeftResetByAFailedCalculationFilesAsItIs) {
    auto profile = profileOf({{0, 100}, {100, 104}, {200, 99}, {300, 101}, {400, 100}, {500, 103}});
    // The list starts at the second PVI, so PVI i has kinds[i - 1], here and in the checks below.
    const TqRsProfilePVI::CurveType kinds[] = {
        TqRsProfilePVI::kCurveCircular, TqRsProfilePVI::kCurveParabolic,
        TqRsProfilePVI::kCurveAsymmetric, TqRsProfilePVI::kCurveParabolic};
    for (int i = 1; i <= 4; ++i)
        ASSERT_TRUE(profile->pviAt(i)->setCurve(
            kinds[i - 1], TqRsProfilePVI::kConditionLengthProjection, 40,
            kinds[i - 1] == TqRsProfilePVI::kCurveAsymmetric ? 30 : 0, 0));
    // The first PVI moved into the second one's curve, without recalculating.
    ASSERT_TRUE(profile->pviAt(0)->setStation(90, false));
    // The curve at station 100 has a projected length of 40 and starts at 80. With the first PVI
    // at 90 it no longer fits, and the calculation gives up there.
    ASSERT_FALSE(profile->calculateSimple());
    // The curves at 2 to 4 would fit by themselves. They are reset because the calculation did not
    // get as far as setting them again.
    for (int i = 2; i <= 4; ++i) {
        SCOPED_TRACE(testing::Message() << "PVI " << i);
        EXPECT_EQ(profile->pviAt(i)->curveType(), kinds[i - 1]);
        EXPECT_EQ(profile->pviAt(i)->curveStartPoint(), profile->pviAt(i)->position());
        EXPECT_EQ(profile->pviAt(i)->curveEndPoint(), profile->pviAt(i)->position());
    }
    expectFiledAsItWas(*profile);
}

// A reset of a PVI's curve is a write of its profile: alone in an undo
// group it is recorded and undone.
TEST_F(PviRecord, AResetAloneInAnUndoGroupIsUndone) {
    ZcDbDatabase database;
    auto built = profileOf({{0, 100}, {100, 101}, {200, 99}, {300, 100}});
    ASSERT_TRUE(built->pviAt(1)->setCurve(TqRsProfilePVI::kCurveParabolic,
                                          TqRsProfilePVI::kConditionLengthProjection, 30, 0, 0));
    const ZcDbObjectId id = tqtest::addToModelSpace(&database, built.release());
    // The record is taken before the undo group opens, so adding the profile is not part of what
    // is undone.
    const tqtest::Record before = tqtest::recordOf(id);
    database.startUndoGroup(L"reset");
    {
        // The pointer closes the profile at the end of this block, before the group ends, so the
        // change belongs to the group.
        ZcDbObjectPointer<TqDbProfile> profile(id, ZcDb::kForWrite);
        ASSERT_EQ(profile.openStatus(), Zcad::eOk);
        profile->pviAt(1)->resetCurve();
    }
    database.endUndoGroup();
    // Without this check a reset that changed nothing would let the comparison after the undo
    // pass.
    ASSERT_NE(tqtest::recordOf(id), before);
    ASSERT_EQ(database.undoLastGroup(), Zcad::eOk);
    EXPECT_SAME_RECORD(before, tqtest::recordOf(id));
    ZcDbObjectPointer<TqDbProfile> profile(id, ZcDb::kForRead);
    ASSERT_EQ(profile.openStatus(), Zcad::eOk);
    // The curve of length 30 starts at 85 again, away from its PVI at 100, so the live object has
    // its curve back as well as its bytes.
    EXPECT_NE(profile->pviAt(1)->curveStartPoint(), profile->pviAt(1)->position());
}

// A profile changed and the change undone files what it filed before.
TEST_F(PviRecord, AnUndoneChangeLeavesTheProfileAsItWasFiled) {
    ZcDbDatabase database;
    auto built = profileOf({{0, 100}, {100, 101}, {200, 99}, {300, 100}});
    ASSERT_TRUE(built->pviAt(2)->setCurve(TqRsProfilePVI::kCurveParabolic,
                                          TqRsProfilePVI::kConditionLengthProjection, 30, 0, 0));
    const ZcDbObjectId id = tqtest::addToModelSpace(&database, built.release());
    const tqtest::Record before = tqtest::recordOf(id);
    database.startUndoGroup(L"raise");
    {
        ZcDbObjectPointer<TqDbProfile> profile(id, ZcDb::kForWrite);
        ASSERT_EQ(profile.openStatus(), Zcad::eOk);
        // Raising this PVI to 103 changes the grade into the next one from -0.02 to -0.04, and
        // that next one carries the curve. The whole profile's record is therefore compared, not
        // just the PVI that was edited.
        ASSERT_TRUE(profile->pviAt(1)->setElevation(103.0));
    }
    database.endUndoGroup();
    ASSERT_NE(tqtest::recordOf(id), before);
    ASSERT_EQ(database.undoLastGroup(), Zcad::eOk);
    EXPECT_SAME_RECORD(before, tqtest::recordOf(id));
}

TEST_F(PviRecord, OldVersionsReadTheirLayouts) {
    // Version 4: a circular curve, two dropped doubles and two dropped arcs,
    // then visibility, plan point and report flag.
    const ZcGeCircArc2d arc(ZcGePoint2d(100, -1899), 2000, 1.55, 1.59);
    ZcDbDwgFiler filer;
    // The calls must follow the order in which the reader takes the fields: version, number,
    // station, elevation, kind and condition, then the curve data. A field missing or out of place
    // would shift what is read after it.
    filer.writeUInt32(4);
    filer.writeUInt32(7);
    filer.writeDouble(100);
    filer.writeDouble(101);
    filer.writeUInt8(1);
    filer.writeUInt8(1);
    filer.writeDouble(2000);
    filer.writePoint2d(ZcGePoint2d(3, 4));
    ZcGeDwgIO::outFields(&filer, arc);
    filer.writeDouble(1);
    filer.writeDouble(2);
    ZcGeDwgIO::outFields(&filer, arc);
    ZcGeDwgIO::outFields(&filer, arc);
    filer.writeBool(false);
    filer.writePoint2d(ZcGePoint2d(5, 6));
    filer.writeBool(false);
    TqRsProfilePVI pvi(0, 0);
    ASSERT_EQ(readBack(pvi, filer.bytes()), Zcad::eOk);
    EXPECT_EQ(pvi.number(), 7u);
    EXPECT_EQ(pvi.curveType(), TqRsProfilePVI::kCurveCircular);
    EXPECT_EQ(pvi.curveConditionalRadius(), 2000.0);
    EXPECT_FALSE(pvi.visibility());
    EXPECT_FALSE(pvi.useInReport());
    EXPECT_EQ(pvi.coordinatePlan(), ZcGePoint2d(5, 6));
    // This version does not file the projected length. It is taken from the arc's ends on reading:
    // 2000 * (cos 1.55 - cos 1.59), just under 80.
    EXPECT_DOUBLE_EQ(pvi.curveConditionalLengthProjection(),
                     std::fabs(arc.endPoint().x - arc.startPoint().x));
    EXPECT_EQ(pvi.descriptionFormatString(), CString(L"%def%"));

    // Version 0 has no flags at all; they keep the constructor's values.
    ZcDbDwgFiler v0;
    v0.writeUInt32(0);
    v0.writeUInt32(2);
    v0.writeDouble(10);
    v0.writeDouble(11);
    v0.writeUInt8(0);
    v0.writeUInt8(0);
    v0.writeDouble(0);
    v0.writePoint2d(ZcGePoint2d());
    // The layout is the same as above up to the last arc: the two doubles follow the first arc,
    // and the other two arcs come straight after them.
    for (int i = 0; i < 3; ++i) {
        ZcGeDwgIO::outFields(&v0, arc);
        if (i == 0) {
            v0.writeDouble(0);
            v0.writeDouble(0);
        }
    }
    TqRsProfilePVI old(0, 0);
    ASSERT_EQ(readBack(old, v0.bytes()), Zcad::eOk);
    EXPECT_EQ(old.position(), ZcGePoint2d(10, 11));
    EXPECT_TRUE(old.visibility());
    // The arcs in the record are real ones, but the kind is none, so no length is taken from them.
    EXPECT_EQ(old.curveConditionalLengthProjection(), 0.0);
}

TEST_F(PviRecord, ANewerVersionIsRefused) {
    ZcDbDwgFiler filer;
    // The records above are written as version 6 at most, so 7 is one the reader does not know. It
    // must stop before it stores anything: the 3 that follows in the data does not become the
    // number, and the position stays as constructed.
    filer.writeUInt32(7);
    filer.writeUInt32(3);
    TqRsProfilePVI pvi(1, 2);
    EXPECT_EQ(readBack(pvi, filer.bytes()), Zcad::eMakeMeProxy);
    EXPECT_EQ(static_cast<int>(Zcad::eMakeMeProxy), 301);
    EXPECT_EQ(pvi.position(), ZcGePoint2d(1, 2));
    EXPECT_EQ(pvi.number(), 0xFFFFFFFFu);
}

}  // namespace
