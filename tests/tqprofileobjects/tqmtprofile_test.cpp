/*
 * Exercises TqMtProfile, whose static functions work on up to three cached alignments: the view's,
 * the profile's and the band's. A test first caches what it needs through openView and openBand,
 * then asks for station texts, for lists of the band's elements, breaks and points of intersection
 * (PI), or for a single value chosen by a Russian key. The lists run in parallel, so one index
 * describes the same item in each of them. Lengths are the band's own unless a view alignment of
 * another number is cached, in which case they are projected onto that one. Since the caches
 * outlive a single call, the fixture empties them after each test.
 */
#include "tqprofileobjects/tqmtprofile.h"

#include <gtest/gtest.h>

#include <cmath>

#include "com/colevariant.h"
#include "profiletesting.h"
#include "support/drawingtesting.h"
#include "tqalignmentobjects/tqagstationtexts.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqstyles/tqrsplanentitybreak.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbopen.h"

namespace {

using MtP2 = ZcGePoint2d;

// A drawing with the view's alignment, a straight from (0, 0) to (100, 0)
// numbered 1, and a view of it; the caches are emptied after each test.
struct MtProfile : proftest::ProfileTest {
    void SetUp() override {
        proftest::ProfileTest::SetUp();
        // The working database is shared by the whole process, so the earlier one is remembered
        // here before it is replaced and put back in TearDown.
        previous = zcdbHostApplicationServices()->workingDatabase();
        zcdbHostApplicationServices()->setWorkingDatabase(&database);
        viewAlignmentId = addAlignment(1, {new TqRsPlanEntityTangent(0, 0, 100, 0)});
        auto* view = new TqDbProfileView();
        view->setAlignmentId(viewAlignmentId);
        view->setNumber(1);
        viewId = tqtest::addToModelSpace(&database, view);
    }
    void TearDown() override {
        // The caches are static, while the database is a member that goes away with the fixture.
        // Closing them here lets go of the alignments while their database still exists.
        TqMtProfile::closeAlignmentView();
        TqMtProfile::closeAlignmentProfile();
        TqMtProfile::closeAlignmentBandHG();
        zcdbHostApplicationServices()->setWorkingDatabase(previous);
    }

    // The number matters to the tests: a band numbered like the view's alignment keeps its own
    // lengths, while one with another number is projected onto the view's.
    ZcDbObjectId addAlignment(int number, std::initializer_list<TqRsPlanEntity*> elements) {
        auto* alignment = new TqDbAlignment();
        alignment->setNumber(number);
        for (TqRsPlanEntity* e : elements) EXPECT_EQ(alignment->plan().append(e), 1);
        return tqtest::addToModelSpace(&database, alignment);
    }

    // Caches the view's alignment and, as the band's, the alignment of the id.
    void openView() {
        TqDbProfileView* view = nullptr;
        ASSERT_EQ(zcdbOpenObject(view, viewId, ZcDb::kForRead), Zcad::eOk);
        EXPECT_EQ(TqMtProfile::openAlignmentView(view), 1);
        // Only the view is closed. The alignment found through it stays in the cache, as the next
        // line checks.
        view->close();
        ASSERT_NE(TqMtProfile::alignmentView(), nullptr);
    }
    void openBand(const ZcDbObjectId& id) {
        TqDbAlignment* band = nullptr;
        // The band is left open on purpose: the cache goes on using this object, and
        // closeAlignmentBandHG lets it go, in TearDown at the latest.
        ASSERT_EQ(zcdbOpenObject(band, id, ZcDb::kForRead), Zcad::eOk);
        EXPECT_EQ(TqMtProfile::openAlignmentBandHG(band), 1);
    }

    ZcDbDatabase database;
    ZcDbDatabase* previous = nullptr;
    ZcDbObjectId viewAlignmentId;
    ZcDbObjectId viewId;
};

// A wrong type fails the test but does not stop it; the number returned is then meaningless.
double mtNumberOf(const COleVariant& value) {
    EXPECT_EQ(value.vt, VT_R8);
    return value.dblVal;
}

TEST_F(MtProfile, AProfileOfTheViewsNumberIsFormattedOnTheViewsAlignment) {
    openView();
    // The profile keeps the view's alignment id all through this test. Only its number and its
    // project flag change, so these two alone decide whether a separate alignment gets cached.
    auto profile = proftest::profileOf({MtP2(0, 100), MtP2(100, 101)});
    profile->setAlignmentId(viewAlignmentId);
    profile->setHasProject(true);
    profile->setNumber(1);
    TqDbProfileView* view = nullptr;
    ASSERT_EQ(zcdbOpenObject(view, viewId, ZcDb::kForRead), Zcad::eOk);
    EXPECT_EQ(TqMtProfile::openAlignmentProfile(profile.get(), view), 1);
    EXPECT_EQ(TqMtProfile::alignmentProfile(), nullptr);
    // Another number caches the profile's own alignment.
    profile->setNumber(2);
    EXPECT_EQ(TqMtProfile::openAlignmentProfile(profile.get(), view), 1);
    EXPECT_NE(TqMtProfile::alignmentProfile(), nullptr);
    // Outside a project nothing is cached.
    profile->setHasProject(false);
    EXPECT_EQ(TqMtProfile::openAlignmentProfile(profile.get(), view), 1);
    // The alignment cached for number 2 has to be dropped here, not merely left alone, since the
    // previous call had filled the cache.
    EXPECT_EQ(TqMtProfile::alignmentProfile(), nullptr);
    view->close();

    // The profile's cache is empty by now, so stationToStringProfile falls back on the view's
    // alignment and gives the same text as stationToStringView.
    const CString expected = tqdbStationToString(42.5, TqMtProfile::alignmentView(), 0);
    // Without this check the comparisons below would also pass if the station were unknown on both
    // sides.
    EXPECT_NE(expected, L"?????");
    EXPECT_EQ(TqMtProfile::stationToStringProfile(42.5), expected);
    EXPECT_EQ(TqMtProfile::stationToStringView(42.5), expected);
    // -1e20 is the value that means no number, as in the elevations further down, so it has no
    // station text.
    EXPECT_EQ(TqMtProfile::stationToStringView(-1e20), L"?????");
}

TEST_F(MtProfile, StationTextsWithAnEmptyCacheAreUnknown) {
    EXPECT_EQ(TqMtProfile::stationToStringView(10), L"?????");
    EXPECT_EQ(TqMtProfile::stationToStringProfile(10), L"?????");
    EXPECT_EQ(TqMtProfile::stationToStringBandHG(10), L"?????");
    ZcArray<double> lengths;
    EXPECT_EQ(TqMtProfile::getAlignmentViewHGP(lengths), 0);
    EXPECT_EQ(TqMtProfile::equationsAlignmentView(), nullptr);
}

TEST_F(MtProfile, CachingTheHeldBandAlignmentAgainKeepsItOpen) {
    openBand(viewAlignmentId);
    TqDbAlignment* held = TqMtProfile::alignmentBandHG();
    ASSERT_NE(held, nullptr);
    // The cache is handed the very object it already holds. If it closed the old alignment before
    // taking the new one, the pointer it kept would be to a closed object; isReadEnabled shows
    // that it is still open.
    EXPECT_EQ(TqMtProfile::openAlignmentBandHG(held), 1);
    EXPECT_EQ(TqMtProfile::alignmentBandHG(), held);
    EXPECT_TRUE(held->isReadEnabled());
    EXPECT_EQ(TqMtProfile::closeAlignmentBandHG(), 1);
    EXPECT_EQ(TqMtProfile::alignmentBandHG(), nullptr);
}

TEST_F(MtProfile, AViewWhoseAlignmentIsGoneCachesNothing) {
    // This view was never given an alignment id and is in no database, so there is nothing to
    // open: the answer is 0 and the cache stays empty.
    TqDbProfileView view;
    EXPECT_EQ(TqMtProfile::openAlignmentView(&view), 0);
    EXPECT_EQ(TqMtProfile::alignmentView(), nullptr);
}

// A band alignment above the view's: a straight from x = -50 to 20, a break,
// a straight to 150 and another break there, and a straight to 250.
ZcDbObjectId mtBandWithBreaks(MtProfile& test, int number) {
    return test.addAlignment(
        number,
        {new TqRsPlanEntityTangent(-50, 5, 20, 5), new TqRsPlanEntityBreak(MtP2(20, 5), 0, 0),
         new TqRsPlanEntityTangent(20, 5, 150, 5), new TqRsPlanEntityBreak(MtP2(150, 5), 0, 0),
         new TqRsPlanEntityTangent(150, 5, 250, 5)});
}

TEST_F(MtProfile, TheViewsOwnAlignmentGivesLengthsUnconverted) {
    openView();
    // The band is a different object from the view's alignment but carries the same number, 1, and
    // the number is what makes it count as the view's own.
    const ZcDbObjectId bandId = mtBandWithBreaks(*this, 1);
    openBand(bandId);
    ZcArray<double> lengths;
    ZcArray<int> turns, indexes;
    ASSERT_EQ(TqMtProfile::getAlignmentBandHG_Break(lengths, turns, indexes), 1);
    ASSERT_EQ(lengths.length(), 2);
    // Measured from the band's start at x = -50, the breaks at x = 20 and x = 150 lie at 70 and
    // 200. The second is kept although the view's alignment ends at 100. The indexes 1 and 3 are
    // the places of the breaks among the band's five elements.
    EXPECT_NEAR(lengths[0], 70, 1e-9);
    EXPECT_NEAR(lengths[1], 200, 1e-9);
    EXPECT_EQ(indexes[0], 1);
    EXPECT_EQ(indexes[1], 3);
    EXPECT_EQ(turns.length(), 2);
}

TEST_F(MtProfile, AnotherAlignmentDropsBreaksThatDoNotProject) {
    openView();
    // Numbered 2, the band is projected onto the view's alignment, which runs from x = 0 to 100.
    // The break at x = 20 lands on 20, not on the band's own 70, and the one at x = 150 falls
    // outside.
    openBand(mtBandWithBreaks(*this, 2));
    ZcArray<double> lengths;
    ZcArray<int> turns, indexes;
    // An entry left from before must be gone afterwards, or the count below would be 2.
    lengths.append(999);
    ASSERT_EQ(TqMtProfile::getAlignmentBandHG_Break(lengths, turns, indexes), 1);
    ASSERT_EQ(lengths.length(), 1);
    EXPECT_NEAR(lengths[0], 20, 1e-9);
    EXPECT_EQ(indexes[0], 1);
    // The dropped break leaves this list as well, so the three stay in step.
    EXPECT_EQ(turns.length(), 1);
}

TEST_F(MtProfile, ElementsAreClampedToTheViewAlignmentOrDropped) {
    openView();
    // A straight running past both ends of the view's alignment, then one
    // lying wholly beyond its end.
    openBand(addAlignment(
        2, {new TqRsPlanEntityTangent(-50, 5, 150, 5), new TqRsPlanEntityTangent(150, 5, 250, 5)}));
    ZcArray<int> kinds, indexes;
    ZcArray<double> starts, ends;
    ASSERT_EQ(TqMtProfile::getAlignmentBandHG_Elements(kinds, starts, ends, indexes), 1);
    // The first straight covers -50 to 150 and is cut to 0 to 100 at both ends. The second starts
    // at 150, past the end, and leaves no entry, not even one of no length.
    ASSERT_EQ(kinds.length(), 1);
    EXPECT_EQ(kinds[0], TqMtProfile::kElementTangent);
    EXPECT_NEAR(starts[0], 0, 1e-9);
    EXPECT_NEAR(ends[0], 100, 1e-9);
    EXPECT_EQ(indexes[0], 0);
}

TEST_F(MtProfile, WithoutABandAlignmentTheListsAreEmptied) {
    ZcArray<int> kinds, indexes, turns, sides, numbers, curves, in, out;
    ZcArray<double> starts, ends, lengths;
    ZcArray<CString> descriptions;
    ZcArray<TqRsAlignmentPlan::PIInfo> pis;
    // Some of the lists start filled, so a call that merely returned 0 without emptying them would
    // be caught.
    kinds.append(1);
    lengths.append(1);
    pis.append(TqRsAlignmentPlan::PIInfo());
    EXPECT_EQ(TqMtProfile::getAlignmentBandHG_Elements(kinds, starts, ends, indexes), 0);
    EXPECT_EQ(TqMtProfile::getAlignmentBandHG_Break(lengths, turns, indexes), 0);
    EXPECT_EQ(
        TqMtProfile::getAlignmentBandHG_PI_Data(pis, sides, numbers, descriptions, curves, in, out),
        0);
    EXPECT_EQ(kinds.length(), 0);
    EXPECT_EQ(lengths.length(), 0);
    EXPECT_EQ(pis.length(), 0);
    COleVariant value;
    EXPECT_EQ(
        TqMtProfile::getAlignmentBandHG_Value(0, L"Длина", pis, value, nullptr, nullptr, nullptr),
        0);
}

// Straight, a left curve of radius 10 turning by π/2, straight north.
ZcDbObjectId mtBandWithCurve(MtProfile& test) {
    return test.addAlignment(1, {new TqRsPlanEntityTangent(-10, 0, 0, 0),
                                 new TqRsPlanEntityCurve(MtP2(0, 0), MtP2(0, 10), MtP2(10, 10), 0),
                                 new TqRsPlanEntityTangent(10, 10, 10, 30)});
}

TEST_F(MtProfile, ElementsAndPointsOfIntersectionOfACurve) {
    // No view is cached here, so the starts and ends are plain lengths along the band.
    openBand(mtBandWithCurve(*this));
    ZcArray<int> kinds, indexes;
    ZcArray<double> starts, ends;
    ASSERT_EQ(TqMtProfile::getAlignmentBandHG_Elements(kinds, starts, ends, indexes), 1);
    ASSERT_EQ(kinds.length(), 3);
    EXPECT_EQ(kinds[1], TqMtProfile::kElementCurveLeft);
    EXPECT_NEAR(starts[1], 10, 1e-9);
    EXPECT_NEAR(ends[1], 10 + 5 * M_PI, 1e-9);
    EXPECT_NEAR(starts[2], ends[1], 1e-9);

    ZcArray<TqRsAlignmentPlan::PIInfo> pis;
    ZcArray<int> sides, numbers, curves, in, out;
    ZcArray<CString> descriptions;
    ASSERT_EQ(
        TqMtProfile::getAlignmentBandHG_PI_Data(pis, sides, numbers, descriptions, curves, in, out),
        1);
    ASSERT_EQ(pis.length(), 1);
    EXPECT_EQ(sides[0], 10);
    EXPECT_EQ(numbers[0], TqMtProfile::alignmentBandHG()->startNumberPI());
    EXPECT_EQ(curves[0], 1);
    // The corner is a bare curve; -1 in both lists says that it has neither an entry nor an exit
    // spiral.
    EXPECT_EQ(in[0], -1);
    EXPECT_EQ(out[0], -1);

    COleVariant value;
    EXPECT_EQ(TqMtProfile::getAlignmentBandHG_PI_Value(pis[0], L"ВУ - Радиус", value, nullptr), 1);
    const double radius = mtNumberOf(value);
    // Only the size of the radius is checked, so the test does not depend on its sign. The same
    // goes for the bisector below.
    EXPECT_NEAR(std::fabs(radius), 10, 1e-9);
    EXPECT_EQ(TqMtProfile::getAlignmentBandHG_PI_Value(pis[0], L"ВУ - Биссектриса", value, nullptr),
              1);
    // The bisector is R(1/cos(θ/2) - 1). With R = 10 and θ = π/2 that is 10(√2 - 1), about 4.142.
    EXPECT_NEAR(std::fabs(mtNumberOf(value)), (std::sqrt(2.0) - 1) * 10, 1e-9);
    EXPECT_EQ(TqMtProfile::getAlignmentBandHG_PI_Value(pis[0], L"ВУ - Домер", value, nullptr), 1);
    // Both tangents together less the arc: 2·10 - 5π, about 4.292.
    EXPECT_NEAR(mtNumberOf(value), 20 - 5 * M_PI, 1e-9);
    // An unknown key sets nothing and answers 1.
    COleVariant untouched;
    EXPECT_EQ(TqMtProfile::getAlignmentBandHG_PI_Value(pis[0], L"Нет такого", untouched, nullptr),
              1);
    EXPECT_EQ(untouched.vt, VT_EMPTY);
}

TEST_F(MtProfile, ACurveOfAPIOfTwoSpiralsHasNoPIRadiusOrCurvature) {
    openBand(mtBandWithCurve(*this));
    // A record of two spirals whose range holds the curve.
    ZcArray<TqRsAlignmentPlan::PIInfo> pis;
    // The record is made by hand, not taken from the band. Its range runs from element 0 to
    // element 2, so element 1, the curve, is found in it, while its type says that the corner
    // consists of spirals alone.
    TqRsAlignmentPlan::PIInfo spirals;
    spirals.type = TqSt::kPISpirals;
    spirals.startIndex = 0;
    spirals.endIndex = 2;
    pis.append(spirals);
    COleVariant value;
    // The two keys differ in how they say there is no value: the curvature answers 1 and leaves
    // the variant empty, the radius answers 0. A caller therefore has to look at the variant's
    // type as well as at the answer.
    EXPECT_EQ(TqMtProfile::getAlignmentBandHG_Value(1, L"ВУ - Кривизна", pis, value, nullptr,
                                                    nullptr, nullptr),
              1);
    EXPECT_EQ(value.vt, VT_EMPTY);
    EXPECT_EQ(TqMtProfile::getAlignmentBandHG_Value(1, L"ВУ - Радиус", pis, value, nullptr, nullptr,
                                                    nullptr),
              0);
    // The curve's own radius is there whatever its record.
    EXPECT_EQ(TqMtProfile::getAlignmentBandHG_Value(1, L"Кривая - Радиус", pis, value, nullptr,
                                                    nullptr, nullptr),
              1);
    EXPECT_NEAR(std::fabs(mtNumberOf(value)), 10, 1e-9);
    // Without a record holding it, the curve answers 0.
    ZcArray<TqRsAlignmentPlan::PIInfo> none;
    EXPECT_EQ(
        TqMtProfile::getAlignmentBandHG_Value(1, L"Радиус", none, value, nullptr, nullptr, nullptr),
        0);
}

// A clothoid's shift p of the circle and abscissa t of the shifted circle's
// centre, by hand from the clothoid's series, A^2 = R L.
void mtClothoidShift(double length, double radius, double& p, double& t) {
    const double a2 = radius * length;
    const double x = length - std::pow(length, 5) / (40 * a2 * a2) +
                     std::pow(length, 9) / (3456 * std::pow(a2, 4)) -
                     std::pow(length, 13) / (599040 * std::pow(a2, 6));
    const double y = std::pow(length, 3) / (6 * a2) -
                     std::pow(length, 7) / (336 * std::pow(a2, 3)) +
                     std::pow(length, 11) / (42240 * std::pow(a2, 5));
    const double tau = length / (2 * radius);
    p = y - radius * (1 - std::cos(tau));
    t = x - radius * std::sin(tau);
}

// A curve's "ВУ - Тангенс" is the tangent an engineer stakes out from its
// PI: back to the start of the corner's first clothoid, T1 = t1 + (R + p1)
// tan(θ/2) + (p2 - p1) / sin θ, longer than the arc's own "Тангенс"; the
// PI set's two tangents are not the curve's.
TEST_F(MtProfile, ACurveAnswersTheTangentFromItsPIToItsCornersStart) {
    struct Case {
        double in, out;
    };
    // The first two cases swap unequal clothoids, so (p2 - p1) / sin θ changes its sign; in the
    // third it is zero. For 30 and 60 the tangent comes to about 68.0, for 60 and 30 to about
    // 80.7, so a mix-up of the two sides shows.
    for (const Case& c : {Case{30, 60}, Case{60, 30}, Case{45, 45}}) {
        SCOPED_TRACE(testing::Message() << c.in << " and " << c.out);
        // Straight along X to the origin, a clothoid, a right curve of
        // radius 100 turning by 0.5, a clothoid, a straight.
        const double radius = 100.0;
        auto* first = new TqRsPlanEntityTangent(MtP2(-100, 0), MtP2(0, 0));
        auto* in = new TqRsPlanEntitySpiral(MtP2(0, 0), 1e20, 0, radius, c.in, 0);
        const MtP2 inEnd = in->endPoint();
        const double inDir = in->endDirection();
        // (sin, -cos) is the direction turned a quarter to the right, so the centre lies to the
        // right of the path. The end point is then found by turning the radius clockwise, by -0.5.
        const MtP2 centre = inEnd + radius * ZcGeVector2d(std::sin(inDir), -std::cos(inDir));
        auto* curve =
            new TqRsPlanEntityCurve(inEnd, centre, centre + (inEnd - centre).rotateBy(-0.5), 1);
        auto* out = new TqRsPlanEntitySpiral(TqGeSpiral(
            curve->endPoint(),
            ZcGeVector2d(std::cos(curve->endDirection()), std::sin(curve->endDirection())), radius,
            1e20, c.out, 0));
        const MtP2 outEnd = out->endPoint();
        const ZcGeVector2d outDir(std::cos(out->endDirection()), std::sin(out->endDirection()));
        auto* last = new TqRsPlanEntityTangent(outEnd, outEnd + 100 * outDir);
        // The alignment of the previous pass is let go before the next one takes its place in the
        // cache.
        TqMtProfile::closeAlignmentBandHG();
        openBand(addAlignment(1, {first, in, curve, out, last}));

        ZcArray<TqRsAlignmentPlan::PIInfo> pis;
        ZcArray<int> sides, numbers, curves, ins, outs;
        ZcArray<CString> descriptions;
        ASSERT_EQ(TqMtProfile::getAlignmentBandHG_PI_Data(pis, sides, numbers, descriptions, curves,
                                                          ins, outs),
                  1);
        // A clothoid between a straight and radius R turns by L/2R. For 30 and 60 the corner turns
        // by 0.15 + 0.5 + 0.3 = 0.95.
        const double turn = c.in / (2 * radius) + 0.5 + c.out / (2 * radius);
        double p1 = 0, t1 = 0, p2 = 0, t2 = 0;
        mtClothoidShift(c.in, radius, p1, t1);
        mtClothoidShift(c.out, radius, p2, t2);
        const double tangent = t1 + (radius + p1) * std::tan(turn / 2) + (p2 - p1) / std::sin(turn);
        // The same, where the straights meet: the first runs along X to the
        // origin.
        const double met = outEnd.x - outEnd.y / outDir.y * outDir.x;
        COleVariant value;
        ASSERT_EQ(TqMtProfile::getAlignmentBandHG_Value(2, L"ВУ - Тангенс", pis, value, nullptr,
                                                        nullptr, nullptr),
                  1);
        EXPECT_NEAR(mtNumberOf(value), tangent, 1e-3);
        EXPECT_NEAR(mtNumberOf(value), met, 1e-6);
        ASSERT_EQ(TqMtProfile::getAlignmentBandHG_Value(2, L"Тангенс", pis, value, nullptr, nullptr,
                                                        nullptr),
                  1);
        // The arc alone turns by 0.5, so its own tangent is 100·tan(0.25), about 25.5.
        EXPECT_NEAR(mtNumberOf(value), radius * std::tan(0.25), 1e-6);
        for (const wchar_t* key : {L"ВУ - Входной тангенс", L"ВУ - Выходной тангенс"}) {
            COleVariant none;
            EXPECT_EQ(
                TqMtProfile::getAlignmentBandHG_Value(2, key, pis, none, nullptr, nullptr, nullptr),
                1);
            // The seventh character tells the two keys apart: after the common start "ВУ - В" the
            // entry key goes on with х and the exit key with ы.
            EXPECT_EQ(none.vt, VT_EMPTY) << (key[6] == L'х' ? "in" : "out");
        }
    }
}

// The curve band turned right again by a second curve of radius 10, its PIs
// described: the start and end texts, the first PI generated from the
// format string, the second typed in.
ZcDbObjectId mtDescribedBand(MtProfile& test) {
    const ZcDbObjectId id =
        test.addAlignment(1, {new TqRsPlanEntityTangent(-10, 0, 0, 0),
                              new TqRsPlanEntityCurve(MtP2(0, 0), MtP2(0, 10), MtP2(10, 10), 0),
                              new TqRsPlanEntityTangent(10, 10, 10, 30),
                              new TqRsPlanEntityCurve(MtP2(10, 30), MtP2(20, 30), MtP2(20, 40), 1),
                              new TqRsPlanEntityTangent(20, 40, 40, 40)});
    TqDbAlignment* band = nullptr;
    EXPECT_EQ(zcdbOpenObject(band, id, ZcDb::kForWrite), Zcad::eOk);
    // EXPECT does not stop the function, so a band that failed to open is caught here before it is
    // used.
    if (!band) return id;
    // The descriptions can be set only once the list is there. It then holds four entries, the
    // start, the two corners and the end, so index 2 is the second corner.
    band->updateInfoPI(false);
    EXPECT_EQ(band->descriptionPI().length(), 4);
    band->setDescriptionPIStart(L"НТ");
    band->setDescriptionPIEnd(L"КТ");
    band->setDescriptionPI(2, L"Второй угол");
    band->close();
    return id;
}

TEST_F(MtProfile, PIDescriptionsAreTheBandAlignmentsForTheSamePI) {
    openBand(mtDescribedBand(*this));
    ZcArray<TqRsAlignmentPlan::PIInfo> pis;
    ZcArray<int> sides, numbers, curves, in, out;
    ZcArray<CString> descriptions;
    ASSERT_EQ(
        TqMtProfile::getAlignmentBandHG_PI_Data(pis, sides, numbers, descriptions, curves, in, out),
        1);
    // The plan's start and end are not in this list, so corner 1 of the plan is entry 0 here, and
    // the descriptions have to be shifted along with it.
    ASSERT_EQ(pis.length(), 2);
    ASSERT_EQ(descriptions.length(), 2);
    // Neither the plan's start nor its end text: the first PI's generated
    // default and the second's own text.
    EXPECT_EQ(descriptions[0], CString(L"ВУ 1"));
    EXPECT_EQ(descriptions[1], CString(L"Второй угол"));

    // The values of a curve name its own PI, whether the list it is given
    // holds the plan's ends or not.
    ZcArray<TqRsAlignmentPlan::PIInfo> withEnds;
    ZcArray<int> kinds, indexes;
    ZcArray<double> starts, ends, spiralInStarts, spiralInEnds, curveStarts, curveEnds,
        spiralOutStarts, spiralOutEnds;
    TqMtProfile::getAlignmentBandHG_PI_Array(withEnds, kinds, starts, ends, indexes, spiralInStarts,
                                             spiralInEnds, curveStarts, curveEnds, spiralOutStarts,
                                             spiralOutEnds);
    // This list does hold the ends: the same two corners are now entries 1 and 2.
    ASSERT_EQ(withEnds.length(), 4);
    struct Case {
        int element;
        const wchar_t* description;
        int number;
    };
    const int first = TqMtProfile::alignmentBandHG()->startNumberPI();
    for (const ZcArray<TqRsAlignmentPlan::PIInfo>* list : {&pis, &withEnds}) {
        // Elements 1 and 3 are the two curves. The second corner is entry 1 in one list and entry
        // 2 in the other, so a number or text taken from the bare position in the list would be
        // wrong for one of them.
        for (const Case& c : {Case{1, L"ВУ 1", first}, Case{3, L"Второй угол", first + 1}}) {
            SCOPED_TRACE(testing::Message()
                         << "element " << c.element << ", list of " << list->length());
            COleVariant value;
            EXPECT_EQ(TqMtProfile::getAlignmentBandHG_Value(c.element, L"ВУ - Описание", *list,
                                                            value, nullptr, nullptr, nullptr),
                      1);
            ASSERT_EQ(value.vt, VT_BSTR);
            EXPECT_EQ(CString(value.bstrVal), CString(c.description));
            EXPECT_EQ(TqMtProfile::getAlignmentBandHG_Value(c.element, L"ВУ - Номер", *list, value,
                                                            nullptr, nullptr, nullptr),
                      1);
            ASSERT_EQ(value.vt, VT_I4);
            EXPECT_EQ(value.lVal, c.number);
        }
    }
}

TEST_F(MtProfile, ElevationsOfProfilesAlongAnElement) {
    openBand(mtBandWithCurve(*this));
    // The profile climbs 4 over 40, a tenth per unit, so 5 along it lies at 100 + 0.5.
    auto profile = proftest::profileOf({MtP2(0, 100), MtP2(40, 104)});
    ZcArray<TqRsAlignmentPlan::PIInfo> pis;
    COleVariant value;
    // The first straight runs from 0 to 10: its middle is at 5.
    EXPECT_EQ(TqMtProfile::getAlignmentBandHG_Value(0, L"Середина - Отметка - Профиль 1", pis,
                                                    value, nullptr, profile.get(), nullptr),
              1);
    EXPECT_NEAR(mtNumberOf(value), 100.5, 1e-9);
    EXPECT_EQ(TqMtProfile::getAlignmentBandHG_Value(0, L"Конец - Отметка - Профиль 2", pis, value,
                                                    nullptr, profile.get(), nullptr),
              1);
    // Only one profile was passed. The elevation on the other one still answers 1 with a number,
    // the no-value -1e20, and does not leave the variant empty.
    EXPECT_EQ(mtNumberOf(value), -1e20);
    EXPECT_EQ(
        TqMtProfile::getAlignmentBandHG_Value(0, L"Длина", pis, value, nullptr, nullptr, nullptr),
        1);
    EXPECT_NEAR(mtNumberOf(value), 10, 1e-9);
    EXPECT_EQ(TqMtProfile::getAlignmentBandHG_Value(0, L"Начало - Пикет", pis, value, nullptr,
                                                    nullptr, nullptr),
              1);
    // A station comes as ready text, unlike the lengths and elevations, which come as numbers.
    EXPECT_EQ(value.vt, VT_BSTR);
}

TEST_F(MtProfile, GroupsOfSpiralsAndCurvesAreListedWithTheirParts) {
    // Straight, entry spiral, right curve of radius 100, exit spiral,
    // straight.
    TqRsPlanEntityTangent* first = new TqRsPlanEntityTangent(MtP2(-100, 0), MtP2(0, 0));
    auto* in = new TqRsPlanEntitySpiral(MtP2(0, 0), 1e20, 0, 100, 50, 0);
    const MtP2 inEnd = in->endPoint();
    const double inDir = in->endDirection();
    const ZcGeVector2d right(std::sin(inDir), -std::cos(inDir));
    const MtP2 centre = inEnd + 100 * right;
    auto* curve =
        new TqRsPlanEntityCurve(inEnd, centre, centre + (inEnd - centre).rotateBy(-0.5), 1);
    // The exit spiral runs from radius 100 to 1e20, the entry one the other way about. It starts
    // where the curve ends and in the curve's end direction, which keeps the path smooth.
    TqGeSpiral exit(curve->endPoint(),
                    ZcGeVector2d(std::cos(curve->endDirection()), std::sin(curve->endDirection())),
                    100, 1e20, 50, 0);
    auto* out = new TqRsPlanEntitySpiral(exit);
    const MtP2 outEnd = out->endPoint();
    const double outDir = out->endDirection();
    auto* last = new TqRsPlanEntityTangent(
        outEnd, outEnd + 100 * ZcGeVector2d(std::cos(outDir), std::sin(outDir)));
    openBand(addAlignment(1, {first, in, curve, out, last}));

    ZcArray<int> kinds, indexes;
    ZcArray<double> starts, ends;
    ASSERT_EQ(TqMtProfile::getAlignmentBandHG_Elements(kinds, starts, ends, indexes), 1);
    ASSERT_EQ(kinds.length(), 5);
    EXPECT_EQ(kinds[1], TqMtProfile::kElementSpiralInRight);
    EXPECT_EQ(kinds[2], TqMtProfile::kElementCurveRight);
    EXPECT_EQ(kinds[3], TqMtProfile::kElementSpiralOutRight);

    ZcArray<TqRsAlignmentPlan::PIInfo> pis;
    ZcArray<double> s1, s2, c1, c2, o1, o2;
    // The lists were filled by the call above; they are emptied so that the counts below speak for
    // the next call alone.
    kinds.removeAll();
    starts.removeAll();
    ends.removeAll();
    indexes.removeAll();
    ASSERT_EQ(TqMtProfile::getAlignmentBandHG_PI_Array(pis, kinds, starts, ends, indexes, s1, s2,
                                                       c1, c2, o1, o2),
              1);
    // Spiral, curve and spiral make one group, while pis also holds records for the plan's start
    // and end.
    ASSERT_EQ(kinds.length(), 1);
    EXPECT_EQ(kinds[0], TqMtProfile::kGroupSpiralCurveRight);
    EXPECT_EQ(indexes[0], 1);  // after the start record
    // The straight takes 0 to 100, the entry spiral 50 more, the curve 0.5·100 = 50 and the exit
    // spiral another 50. Each part starts where the one before it ends, and the group spans them
    // all, 100 to 250.
    EXPECT_NEAR(s1[0], 100, 1e-6);
    EXPECT_NEAR(s2[0], 150, 1e-6);
    EXPECT_NEAR(c1[0], 150, 1e-6);
    EXPECT_NEAR(c2[0], 200, 1e-6);
    EXPECT_NEAR(o1[0], 200, 1e-6);
    EXPECT_NEAR(o2[0], 250, 1e-6);
    EXPECT_NEAR(starts[0], 100, 1e-6);
    EXPECT_NEAR(ends[0], 250, 1e-6);

    COleVariant value;
    // The length of the PI is that of the whole group, 50 + 50 + 50, and its curvature that of the
    // curve, 1/100.
    EXPECT_EQ(TqMtProfile::getAlignmentBandHG_PI_Value(pis[1], L"ВУ - Длина", value, nullptr), 1);
    EXPECT_NEAR(mtNumberOf(value), 150, 1e-6);
    EXPECT_EQ(TqMtProfile::getAlignmentBandHG_PI_Value(pis[1], L"ВУ - Кривизна", value, nullptr),
              1);
    EXPECT_NEAR(std::fabs(mtNumberOf(value)), 0.01, 1e-9);
}

TEST_F(MtProfile, FilletsAtAPVIGoToThePlanFillets) {
    ZcGeCircArc2d arc;
    int code = -1;
    // The grades are +2 % and -2 %, so a radius of 2000 needs tangents of 2000·0.02 = 40, which
    // fit into the 100 on either side of the PVI.
    EXPECT_EQ(TqMtProfile::fillet_PVI_circular_radius(MtP2(0, 100), MtP2(100, 102), MtP2(200, 100),
                                                      2000, arc, &code),
              1);
    EXPECT_NEAR(arc.radius(), 2000, 1e-6);
    ZcGeCircArc2d second;
    EXPECT_EQ(TqMtProfile::fillet_PVI_asymmetrical(MtP2(0, 100), MtP2(100, 102), MtP2(200, 100), 20,
                                                   30, arc, second, &code),
              0);
}

}  // namespace
