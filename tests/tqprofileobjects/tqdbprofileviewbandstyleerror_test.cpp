/*
 * Tests the error band, a band style that checks a profile against design limits and draws what it
 * finds. BandError lays a profile on an alignment and collects the output of validateProfile:
 * violations with code, station and message, and zones where the grade is below its minimum. The
 * zone finders are also called directly and compared with the profile's own grades, on worked
 * cases and on random profiles. BandErrorDraw puts the band into a view and reads back the
 * recorded primitives, markers and texts. The last test compares the alignment module's query with
 * the band's own check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "profiledrawtesting.h"
#include "headless/recordingworlddraw.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqdbalignmenterrorstyle.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandset.h"
#include "tqprofileobjects/tqdbprofileviewbandstyleerror.h"
#include "tqprofileobjects/tqpfprofilequeries.h"
#include "tqprofileobjects/tqrsprofileviewband.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using Style = TqDbProfileViewBandStyleError;
using Pvi = TqRsProfilePVI;
using tqheadless::RecordedPrimitive;
using tqheadless::RecordingWorldDraw;

// The protected zone finders, for the tests.
struct Checker : Style {
    using Style::getGradeMinimumRegion;
    using Style::getGradeMinimumRegionForVerticalCurve;
};

// Every rule off; each test switches on what it checks.
void allOff(Style& s) {
    // A new style has checks switched on, geometry and radius among them, and these would add
    // results to the counts a test expects.
    s.setCheckGeometry(false);
    s.setCheckGradeMinimum(false);
    s.setCheckGrade(false);
    s.setCheckGradeChange(false);
    s.setCheckRadius(false);
    s.setCheckLength(false);
}

// Output of one validation. Codes, stations and messages run side by side, one entry to a
// violation; regions and their messages form a second pair of parallel lists for the flat zones.
struct Results {
    ZcArray<std::int32_t> codes;
    ZcGeDoubleArray stations;
    ZcArray<CString> messages;
    ZcGePoint2dArray regions;
    ZcArray<CString> regionMessages;
    bool found = false;
};

struct BandError : proftest::ProfileDrawTest {
    // A straight plan of 1000 with a spiral from 100 to 150 when asked.
    ZcDbObjectId addAlignment(bool spiral) {
        auto* alignment = new TqDbAlignment();
        if (spiral) {
            alignment->plan().append(new TqRsPlanEntityTangent(0, 0, 100, 0));
            alignment->plan().append(
                new TqRsPlanEntitySpiral(ZcGePoint2d(100, 0), 1e20, 0, 2000, 50, 0));
        } else {
            alignment->plan().append(new TqRsPlanEntityTangent(0, 0, 1000, 0));
        }
        return tqtest::addToModelSpace(&database, alignment);
    }
    ZcDbObjectId profileOn(const ZcDbObjectId& alignment, std::initializer_list<ZcGePoint2d> pvis,
                           const std::function<void(TqDbProfile&)>& more = {},
                           std::initializer_list<ZcDbObjectId> views = {}) {
        return addProfile(pvis, addStyle({}), views, [&](TqDbProfile& p) {
            p.setAlignmentId(alignment);
            if (more) more(p);
        });
    }
    Results check(const Style& style, const ZcDbObjectId& id, bool combine) {
        ZcDbObjectPointer<TqDbProfile> p(id, ZcDb::kForRead);
        Results r;
        r.found = style.validateProfile(p.object(), r.codes, r.stations, r.messages, combine,
                                        r.regions, r.regionMessages);
        return r;
    }
};

TEST_F(BandError, TheDefaultsAndTheComponents) {
    Style s;
    EXPECT_DOUBLE_EQ(s.height(), 5.0);
    EXPECT_EQ(s.titleTextContent(), CString(L"Контроль нарушений"));
    EXPECT_TRUE(s.checkGeometry());
    EXPECT_DOUBLE_EQ(s.gradeMinimum(), 0.005);
    EXPECT_DOUBLE_EQ(s.gradeIn(), 0.008);
    EXPECT_DOUBLE_EQ(s.gradeOut(), 0.018);
    EXPECT_DOUBLE_EQ(s.gradeChangeCrest(), 0.012);
    EXPECT_DOUBLE_EQ(s.radiusSag(), 10000.0);
    EXPECT_DOUBLE_EQ(s.length(), 200.0);
    ASSERT_EQ(s.displayStyle2dCount(), 6);
    EXPECT_EQ(s.displaySign()->name(), CString(L"Значок ошибки"));
    EXPECT_EQ(s.displaySymbol()->name(), CString(L"Символ ошибки"));
    EXPECT_EQ(s.displayRegion()->name(), CString(L"Зона минимального уклона"));
    ASSERT_NE(s.displayHatchRegion(), nullptr);
    EXPECT_EQ(s.displaySign()->color().colorIndex(), 1);
    EXPECT_EQ(s.displaySymbol()->color().colorIndex(), 5);
    // Indexed by error code. Codes 2 and 3 share a letter, and 7, the first code past the table,
    // gives an empty text.
    const wchar_t* symbols[] = {L"+", L"Г", L"У", L"У", L"Р", L"Д", L"?"};
    for (int c = 0; c <= 6; ++c) EXPECT_EQ(Style::symbolText(c), CString(symbols[c]));
    EXPECT_TRUE(Style::symbolText(7).IsEmpty());
    EXPECT_STREQ(Style::desc()->dxfName(), L"TQDBPROFILEVIEWBANDSTYLEERROR");
}

TEST_F(BandError, FilingKeepsTheRulesAndReadsOlderAndNewerRecords) {
    Style a;
    a.setGradeIn(0.04);
    a.setCheckRadius(false);
    a.setLength(150.0);
    Style b;
    ASSERT_EQ(proftest::readBack(b, proftest::filedBytes(a)), Zcad::eOk);
    EXPECT_DOUBLE_EQ(b.gradeIn(), 0.04);
    EXPECT_FALSE(b.checkRadius());
    EXPECT_DOUBLE_EQ(b.length(), 150.0);
    // Version 0 keeps the constructor's rules; version 2 is refused.
    for (std::uint32_t version : {0u, 2u}) {
        ZcDbDwgFiler filer;
        // The qualified call writes the base style's part alone, and a bare version number
        // follows. With version 0 no rules are in the record, so gradeIn is the constructor's
        // 0.008 and not the 0.04 set above.
        a.TqDbProfileViewBandStyle::dwgOutFields(&filer);
        filer.writeUInt32(version);
        Style c;
        const Zcad::ErrorStatus es = proftest::readBack(c, filer.bytes());
        EXPECT_EQ(es, version == 0 ? Zcad::eOk : Zcad::eMakeMeProxy);
        EXPECT_EQ(static_cast<int>(es), version == 0 ? 0 : 301);
        EXPECT_DOUBLE_EQ(c.gradeIn(), 0.008);
        EXPECT_TRUE(c.checkRadius());
    }
}

TEST_F(BandError, LimitsReachedExactlyAreNoViolations) {
    const ZcDbObjectId a = addAlignment(false);
    // Grades 0.25 in and -0.125 out, a difference of 0.375 at a crest (all
    // exact in binary).
    const ZcDbObjectId id = profileOn(a, {{0, 0}, {8, 2}, {16, 1}});
    Style s;
    allOff(s);
    s.setCheckGrade(true);
    s.setCheckGradeChange(true);
    s.setGradeIn(0.25);
    // The grade leaving station 0 is +0.25, yet the limit -0.25 passes it, so the limit's size
    // counts and not its sign.
    s.setGradeOut(-0.25);
    s.setGradeChangeCrest(0.375);
    EXPECT_FALSE(check(s, id, false).found);
    // Now the incoming 0.25 exceeds 0.24 and the difference 0.375 exceeds 0.37, both at station 8.
    // Without combining, one PVI gives two results, the grade before the grade change.
    s.setGradeIn(0.24);
    s.setGradeChangeCrest(0.37);
    const Results r = check(s, id, false);
    ASSERT_EQ(r.codes.length(), 2);
    EXPECT_EQ(r.codes[0], Style::kErrorGrade);
    EXPECT_EQ(r.codes[1], Style::kErrorGradeChange);
    EXPECT_EQ(r.messages[0].Find(L"Уклон больше допустимого (входной: "), 0);
    EXPECT_EQ(r.messages[1].Find(L"Разность уклонов больше допустимой (горб: "), 0);
    for (double s2 : r.stations) EXPECT_DOUBLE_EQ(s2, 8);
    // An outgoing limit of 0.125 is reached exactly at 8 and passed at 0.
    s.setGradeIn(1.0);
    s.setGradeChangeCrest(1.0);
    s.setGradeOut(0.125);
    const Results out = check(s, id, false);
    ASSERT_EQ(out.codes.length(), 1);
    EXPECT_DOUBLE_EQ(out.stations[0], 0);
    EXPECT_EQ(out.messages[0].Find(L"Уклон больше допустимого (выходной: "), 0);
}

TEST_F(BandError, APVIOnASpiralsEndIsNotReported) {
    const ZcDbObjectId a = addAlignment(true);
    {
        ZcDbObjectPointer<TqDbAlignment> al(a, ZcDb::kForRead);
        // First makes sure the plan puts the spiral where the profiles below need it; with other
        // stations the PVIs at 100 and 150 would not be on its ends.
        ASSERT_NEAR(al->plan().at(1)->startStation(0), 100, 1e-6);
        ASSERT_NEAR(al->plan().at(1)->endStation(0), 150, 1e-6);
    }
    Style s;
    allOff(s);
    s.setCheckGeometry(true);
    // Both spiral ends count as outside. Moving the middle PVI to 120 puts it strictly inside,
    // while the one at 150 stays unreported.
    EXPECT_FALSE(check(s, profileOn(a, {{0, 10}, {100, 11}, {150, 10}}), false).found);
    const Results r = check(s, profileOn(a, {{0, 10}, {120, 11}, {150, 10}}), false);
    ASSERT_EQ(r.codes.length(), 1);
    EXPECT_EQ(r.codes[0], Style::kErrorSpiral);
    EXPECT_DOUBLE_EQ(r.stations[0], 120);
    EXPECT_EQ(r.messages[0], CString(L"Вершина профиля лежит на пререходной кривой в плане"));
}

TEST_F(BandError, CombiningMakesOneResultPerPVI) {
    const ZcDbObjectId a = addAlignment(true);
    // At 120: on the spiral, a steep grade in, and a small crest curve.
    const ZcDbObjectId id = profileOn(a, {{0, 10}, {120, 14}, {400, 12}}, [](TqDbProfile& p) {
        // The curve is 40 long over a grade change of about 0.0405, from 4/120 to -2/280, which
        // makes a radius of about 988.
        p.pviAt(1)->setCurve(Pvi::kCurveParabolic, Pvi::kConditionLengthProjection, 40, 0, 0);
    });
    Style s;
    allOff(s);
    s.setCheckGeometry(true);
    s.setCheckGrade(true);
    // The first PVI leaves at the same 4/120, about 0.033, that the second one receives. Raising
    // the outgoing limit to 0.05 silences station 0, so the incoming grade, over its default
    // 0.008, stays the one grade violation. At 400 the incoming grade is about 0.007 and passes.
    s.setGradeOut(0.05);
    s.setCheckRadius(true);
    const Results apart = check(s, id, false);
    ASSERT_EQ(apart.codes.length(), 3);
    EXPECT_EQ(apart.codes[0], Style::kErrorSpiral);
    EXPECT_EQ(apart.codes[1], Style::kErrorGrade);
    EXPECT_EQ(apart.codes[2], Style::kErrorRadius);
    EXPECT_EQ(apart.messages[2].Find(L"Радиус меньше допустимого (выпуклая: "), 0);
    const Results combined = check(s, id, true);
    // The three results at one PVI become one with a code of its own, and their messages are
    // joined by line breaks in the order they had apart.
    ASSERT_EQ(combined.codes.length(), 1);
    EXPECT_EQ(combined.codes[0], Style::kErrorSeveral);
    EXPECT_EQ(combined.messages[0],
              apart.messages[0] + L"\n" + apart.messages[1] + L"\n" + apart.messages[2]);
    // One violation keeps its own code.
    s.setCheckGeometry(false);
    s.setCheckGrade(false);
    const Results single = check(s, id, true);
    ASSERT_EQ(single.codes.length(), 1);
    EXPECT_EQ(single.codes[0], Style::kErrorRadius);
}

TEST_F(BandError, AShortTangentIsItsOwnResultAtItsMiddle) {
    const ZcDbObjectId a = addAlignment(false);
    const ZcDbObjectId id = profileOn(a, {{0, 10}, {300, 13}, {400, 12}, {900, 13}});
    Style s;
    allOff(s);
    // The default limit is 200 and the tangents are 300, 100 and 500 long, so just the middle one
    // fails, reported at (300 + 400) / 2. Combining does not change it, since it belongs to a
    // tangent and not to a PVI.
    s.setCheckLength(true);
    for (bool combine : {false, true}) {
        const Results r = check(s, id, combine);
        ASSERT_EQ(r.codes.length(), 1) << combine;
        EXPECT_EQ(r.codes[0], Style::kErrorLength);
        EXPECT_DOUBLE_EQ(r.stations[0], 350);
        EXPECT_EQ(r.messages[0].Find(L"Длина меньше допустимой (прямая: "), 0);
    }
}

TEST_F(BandError, FlatZonesMergeAndCurvesGiveTheirFlatParts) {
    const ZcDbObjectId a = addAlignment(false);
    // Two flat tangents meeting at 200: one zone from 0 to 400.
    const ZcDbObjectId id = profileOn(a, {{0, 10}, {200, 10.2}, {400, 10.3}, {600, 16}});
    Checker c;
    ZcGeDoubleArray starts, ends;
    {
        ZcDbObjectPointer<TqDbProfile> p(id, ZcDb::kForRead);
        ASSERT_TRUE(c.getGradeMinimumRegion(p.object(), 0.005, starts, ends));
    }
    // The grades are 0.001, 0.0005 and 0.0285 against a limit of 0.005, so the zones of the first
    // two tangents touch at 200 and must come out as one.
    ASSERT_EQ(starts.length(), 1);
    EXPECT_DOUBLE_EQ(starts[0], 0);
    EXPECT_DOUBLE_EQ(ends[0], 400);
    Style s;
    allOff(s);
    s.setCheckGradeMinimum(true);
    const Results r = check(s, id, true);
    ASSERT_EQ(r.regions.length(), 1);
    EXPECT_EQ(r.regionMessages[0].Find(L"Уклон меньше допустимого (пикет начала: "), 0);
    // Crest from +0.03 to -0.02: flat between the points of grade ±0.005.
    ZcGePoint2d zone;
    const TqGeParabola crest(ZcGePoint2d(0, 0), 0.03, -0.02, 100);
    // The grade falls by 0.05 over 100, or 0.0005 a unit: it reaches +0.005 after 50 and -0.005
    // after 70. The zone is a point with its start in x and its end in y.
    ASSERT_TRUE(c.getGradeMinimumRegionForVerticalCurve(crest, 0.005, zone));
    EXPECT_NEAR(zone.x, 50, 1e-9);
    EXPECT_NEAR(zone.y, 70, 1e-9);
    // From +0.03 to +0.002: from the point of +0.005 to the end.
    const TqGeParabola easing(ZcGePoint2d(0, 0), 0.03, 0.002, 100);
    // The fall is 0.028 over 100, so +0.005 is reached after 0.025 / 0.00028, about 89.3. The
    // grade never gets to -0.005, and so the end of the curve closes the zone.
    ASSERT_TRUE(c.getGradeMinimumRegionForVerticalCurve(easing, 0.005, zone));
    EXPECT_NEAR(zone.x, 25 / 0.28, 1e-9);
    EXPECT_NEAR(zone.y, 100, 1e-9);
    // Steep all along: none.
    EXPECT_FALSE(c.getGradeMinimumRegionForVerticalCurve(
        TqGeParabola(ZcGePoint2d(0, 0), 0.03, 0.01, 100), 0.005, zone));
}

// Zones in station order, each from its start to its end, apart from the
// next by a stretch that is not flat: where a zone ends the grade reaches
// the limit, so another zone can start only past some steeper station.
void expectZonesInOrder(const TqDbProfile& profile, double grade, const ZcGeDoubleArray& starts,
                        const ZcGeDoubleArray& ends) {
    ASSERT_EQ(starts.length(), ends.length());
    for (int i = 0; i < starts.length(); ++i) {
        EXPECT_LE(starts[i], ends[i]) << "zone " << i << " runs backward";
        if (i + 1 == starts.length()) break;
        EXPECT_LT(ends[i], starts[i + 1]) << "zones " << i << " and " << i + 1 << " overlap";
        // One sample, the middle of the gap, stands for the stretch between two zones; its grade
        // must be at the limit or steeper, uphill or downhill.
        const double between = 0.5 * (ends[i] + starts[i + 1]);
        EXPECT_GE(std::fabs(profile.gradeAt(between)), grade)
            << "zones " << i << " and " << i + 1 << " are one flat stretch at " << between;
    }
}

TEST_F(BandError, ACrestArcGivesItsFlatPartInStationOrder) {
    // Grades 0.01 and -0.02 with an arc of radius 2000 at the crest; the limit
    // 0.015 makes the first tangent and the arc down to the grade -0.015 one
    // flat zone.
    auto p = proftest::profileOf({{0, 100}, {100, 101}, {200, 99}});
    ASSERT_TRUE(p->pviAt(1)->setCurve(Pvi::kCurveCircular, Pvi::kConditionRadius, 2000, 0, 0));
    Checker c;
    ZcGeDoubleArray starts, ends;
    ASSERT_TRUE(c.getGradeMinimumRegion(p.get(), 0.015, starts, ends));
    expectZonesInOrder(*p, 0.015, starts, ends);
    ASSERT_EQ(starts.length(), 1);
    EXPECT_DOUBLE_EQ(starts[0], 0);
    EXPECT_NEAR(p->gradeAt(ends[0]), -0.015, 1e-9);
    // The arc alone, either way round, gives the same part.
    const ZcGeCircArc2d arc = p->pviAt(1)->curveCircular();
    // Built from three points taken in the opposite order. The point at the middle angle lies on
    // the arc itself, so both arcs cover the same curve.
    ZcGeCircArc2d reversed(arc.endPoint(), arc.evalPoint(0.5 * (arc.startAng() + arc.endAng())),
                           arc.startPoint());
    ZcGePoint2d zone, back;
    ASSERT_TRUE(c.getGradeMinimumRegionForVerticalCurve(arc, 0.015, zone));
    ASSERT_TRUE(c.getGradeMinimumRegionForVerticalCurve(reversed, 0.015, back));
    // The arc may be stored from right to left, so its lower station is taken with min. The arc is
    // flat from that end, which is why the zone starts there.
    EXPECT_NEAR(zone.x, std::min(arc.startPoint().x, arc.endPoint().x), 1e-9);
    EXPECT_NEAR(zone.y, ends[0], 1e-9);
    EXPECT_NEAR(back.x, zone.x, 1e-9);
    EXPECT_NEAR(back.y, zone.y, 1e-9);
}

TEST_F(BandError, FlatZonesOfRandomProfilesAreWhereTheProfileIsFlat) {
    // Profiles of tangents, arcs and parabolas; each zone holds only flat
    // stations, stations outside every zone are steep, and zones that meet
    // are one.
    std::mt19937 rng(19136);
    // With grades up to 0.03 either way and a limit of 0.01, about a third of the tangents come
    // out flat, so both outcomes occur.
    std::uniform_real_distribution<double> grade(-0.03, 0.03);
    std::uniform_real_distribution<double> share(0.3, 0.9);
    std::uniform_int_distribution<int> kind(0, 2);
    const double limit = 0.01;
    Checker c;
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE(i);
        double y = 100;
        auto p = proftest::profileOf({{0, y}});
        for (int k = 1; k <= 6; ++k) {
            y += 100 * grade(rng);
            ASSERT_NE(p->pviAppend(100 * k, y), nullptr);
        }
        for (const int k : {1, 3, 5}) {
            const int curve = kind(rng);
            if (curve == 0) continue;
            // PVIs stand 100 apart and curves are put on the first, third and fifth. Lengths run
            // from 60 to 180, so half a curve is at most 90 and stays clear of the next PVI and of
            // the next curve.
            p->pviAt(k)->setCurve(curve == 1 ? Pvi::kCurveParabolic : Pvi::kCurveCircular,
                                  Pvi::kConditionLengthProjection, 200 * share(rng), 0, 0);
        }
        ASSERT_TRUE(p->calculate());
        ZcGeDoubleArray starts, ends;
        // The return value is not asserted, as a random profile may have no flat zone at all.
        c.getGradeMinimumRegion(p.get(), limit, starts, ends);
        expectZonesInOrder(*p, limit, starts, ends);
        for (int s = 1; s < 600; ++s) {
            // The offset keeps the samples away from the PVIs at whole hundreds, where the grade
            // can jump.
            const double x = s + 0.37;
            bool inZone = false, nearEdge = false;
            for (int z = 0; z < starts.length(); ++z) {
                inZone = inZone || (starts[z] <= x && x <= ends[z]);
                nearEdge =
                    nearEdge || std::fabs(x - starts[z]) < 1e-6 || std::fabs(x - ends[z]) < 1e-6;
            }
            // Within 1e-6 of an edge, rounding could put the station on either side.
            if (nearEdge) continue;
            EXPECT_EQ(inZone, std::fabs(p->gradeAt(x)) < limit) << "at " << x;
        }
    }
}

struct BandErrorDraw : BandError {
    void SetUp() override {
        BandError::SetUp();
        viewId = addView();
        {
            // The block closes the view before the profile that refers to it is added; an object
            // open for writing cannot be opened a second time.
            ZcDbObjectPointer<TqDbProfileView> v(viewId, ZcDb::kForWrite);
            v->setStationElevation(100, 0, 600, 50);
        }
        auto* style = new Style();
        allOff(*style);
        style->setCheckGrade(true);
        style->setCheckGradeMinimum(true);
        styleId = tqtest::addObject(&database, style);
        // Flat from 0 to 150 (clipped to the view's 100), steep from 150
        // to 300 (a grade violation at 150 and 300), flat after 450 to 500.
        profileId =
            profileOn(addAlignment(false),
                      {{0, 10}, {150, 10.3}, {300, 20}, {450, 20.1}, {500, 20.2}}, {}, {viewId});
        ZcDbObjectPointer<TqDbProfileView> v(viewId, ZcDb::kForWrite);
        auto* band = new TqRsProfileViewBand(TqRsProfileViewBand::kBandTypeError);
        band->setStyle(styleId);
        v->bandSet()->bandBottomAppend(band);
    }
    bool drawBand(RecordingWorldDraw& wd, const std::function<void(Style&)>& change = {}) {
        if (change) {
            ZcDbObjectPointer<Style> style(styleId, ZcDb::kForWrite);
            change(*style);
        }
        ZcDbObjectPointer<Style> style(styleId, ZcDb::kForRead);
        ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForRead);
        ZcDbObjectPointer<TqDbProfile> profile(profileId, ZcDb::kForRead);
        TqRsProfileViewBand* band = view->bandSet()->bandBottomAt(0);
        // These point at the band's own lists, not copies, so a test can look at them after the
        // call and see what a later draw left.
        markers = &band->errorGsMarkerArray();
        texts = &band->errorStringArray();
        // The band's lower edge is at y -20; with the default height of 5 it reaches up to -15.
        return style->drawBand(&wd, -20.0, view.object(), profile.object(), band);
    }
    ZcDbObjectId viewId, styleId, profileId;
    ZcArray<std::int32_t>* markers = nullptr;
    ZcArray<CString>* texts = nullptr;
};

TEST_F(BandErrorDraw, SignsSymbolsAndZonesTakeMarkersDownFromTheLargest) {
    RecordingWorldDraw wd;
    ASSERT_TRUE(drawBand(wd));
    // Two zones (the first clipped to 100 to 150), then the violations at
    // 150 and 300.
    ASSERT_EQ(markers->length(), 4);
    // The grades are 0.002, about 0.065, about 0.0007 and 0.002. With the minimum at 0.005 the
    // flat zones are 0 to 150 and 300 to 500, the last two tangents merging. They take the first
    // two markers; markers count down from the largest signed 32-bit number, one for each result.
    EXPECT_EQ((*markers)[0], 2147483647);
    EXPECT_EQ((*markers)[1], 2147483646);
    EXPECT_EQ((*markers)[3], 2147483644);
    EXPECT_EQ((*texts)[0].Find(L"Уклон меньше допустимого"), 0);
    EXPECT_EQ((*texts)[2].Find(L"Уклон больше допустимого"), 0);
    // The first zone's hatch lies within x 0 to 25 (stations 100 to 150)
    // over the band's height.
    double left = 1e9, right = -1e9, low = 1e9, high = -1e9;
    for (const RecordedPrimitive& p : wd.withMarker(2147483647))
        for (const ZcGePoint3d& q : p.points) {
            left = std::min(left, q.x);
            right = std::max(right, q.x);
            low = std::min(low, q.y);
            high = std::max(high, q.y);
        }
    // Fails when nothing was recorded under the marker, since left and right then keep their
    // starting values.
    ASSERT_LT(left, right);
    EXPECT_GE(left, -1e-9);
    EXPECT_LE(right, 25 + 1e-9);
    EXPECT_GE(low, -20 - 1e-9);
    EXPECT_LE(high, -15 + 1e-9);
    // A sign (a filled circle) and the symbol "У" at each violation.
    const auto atFirst = wd.withMarker(2147483645);
    // This marker is the third result, the violation at station 150. Its circle stands at half the
    // band's height, y -17.5, with a radius of 5 * 0.5 * 0.7 = 1.75.
    std::size_t circles = 0;
    std::wstring shown;
    for (const RecordedPrimitive& p : atFirst) {
        if (p.kind == RecordedPrimitive::Kind::kCircle) {
            ++circles;
            EXPECT_NEAR(p.radius, 5 * 0.5 * 0.7, 1e-9);
            EXPECT_NEAR(p.center.x, 25, 1e-9);
            EXPECT_NEAR(p.center.y, -17.5, 1e-9);
        }
        shown += p.shown;
    }
    EXPECT_EQ(circles, 1u);
    EXPECT_EQ(shown, L"У");
}

TEST_F(BandErrorDraw, WithOnlyTheZoneComponentEveryResultStillTakesAMarker) {
    RecordingWorldDraw wd;
    ASSERT_TRUE(drawBand(wd, [](Style& s) {
        s.displaySign()->setVisible(false);
        s.displaySymbol()->setVisible(false);
    }));
    // The violations are counted even though nothing is drawn for them, so a result's place in the
    // list still tells its marker.
    EXPECT_EQ(markers->length(), 4);
    EXPECT_TRUE(wd.withMarker(2147483645).empty());
    EXPECT_FALSE(wd.withMarker(2147483647).empty());
}

TEST_F(BandErrorDraw, NothingDrawnLeavesTheListsAsTheyWere) {
    RecordingWorldDraw first;
    ASSERT_TRUE(drawBand(first));
    RecordingWorldDraw hidden;
    // With all three components hidden the style returns false without touching the band's lists,
    // which keep the four entries of the first drawing.
    EXPECT_FALSE(drawBand(hidden, [](Style& s) {
        s.displaySign()->setVisible(false);
        s.displaySymbol()->setVisible(false);
        s.displayRegion()->setVisible(false);
    }));
    EXPECT_TRUE(hidden.primitives().empty());
    EXPECT_EQ(markers->length(), 4);
    {
        ZcDbObjectPointer<TqDbProfile> p(profileId, ZcDb::kForWrite);
        p->setProfileType(TqPf::kProfileSuperimposed);
    }
    RecordingWorldDraw superimposed;
    // The zone component is shown again, so the superimposed type is the one reason left for
    // drawing nothing.
    EXPECT_FALSE(drawBand(superimposed, [](Style& s) { s.displayRegion()->setVisible(true); }));
    EXPECT_TRUE(superimposed.primitives().empty());
    EXPECT_EQ(texts->length(), 4);
}

TEST_F(BandErrorDraw, AValidatorOfAnAlignmentsRulesDrawsNothing) {
    TqDbAlignmentErrorStyle rules;
    // Made from an alignment's rules, a style takes over the limits and switches but no display
    // components. drawBand must cope with the null accessors and return false.
    Style validator(rules);
    EXPECT_EQ(validator.displaySign(), nullptr);
    EXPECT_EQ(validator.displayHatchRegion(), nullptr);
    ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForRead);
    ZcDbObjectPointer<TqDbProfile> profile(profileId, ZcDb::kForRead);
    RecordingWorldDraw wd;
    EXPECT_FALSE(validator.drawBand(&wd, 0.0, view.object(), profile.object(),
                                    view->bandSet()->bandBottomAt(0)));
    EXPECT_TRUE(wd.primitives().empty());
    EXPECT_EQ(validator.checkGrade(), rules.profileCheckGrade());
    EXPECT_DOUBLE_EQ(validator.gradeIn(), rules.profileGradeIn());
    EXPECT_DOUBLE_EQ(validator.length(), rules.profileLength());
}

TEST_F(BandError, WithoutAnAlignmentNothingIsFound) {
    const ZcDbObjectId id = profileOn(ZcDbObjectId(), {{0, 10}, {300, 30}});
    Style s;
    const Results r = check(s, id, true);
    EXPECT_FALSE(r.found);
    EXPECT_TRUE(r.codes.isEmpty());
    EXPECT_TRUE(r.regions.isEmpty());
}

// What the alignments module asks of a profile for its error report: the
// check by the alignment's own rules and every vertical curve's range.
TEST_F(BandError, TheAlignmentsErrorQueryListsCurvesAndViolations) {
    const ZcDbObjectId a = addAlignment(false);
    const ZcDbObjectId id = profileOn(a, {{0, 10}, {200, 12}, {400, 10}}, [](TqDbProfile& p) {
        p.pviAt(1)->setCurve(Pvi::kCurveParabolic, Pvi::kConditionLengthProjection, 40, 0, 0);
    });
    TqDbAlignmentErrorStyle rules;
    rules.setProfileCheckGeometry(false);
    rules.setProfileCheckGradeMinimum(false);
    rules.setProfileCheckGrade(false);
    rules.setProfileCheckGradeChange(false);
    rules.setProfileCheckRadius(false);
    rules.setProfileCheckLength(false);
    ZcArray<std::int32_t> codes;
    ZcArray<double> values;
    ZcArray<CString> texts, curveTexts, pointTexts;
    ZcArray<ZcGePoint2d> curves, points;
    // Leftovers in two of the arrays show that the query empties them before it fills them.
    codes.append(99);
    curveTexts.append(L"старое");
    ZcDbObjectPointer<TqDbProfile> p(id, ZcDb::kForRead);
    ASSERT_EQ(p.openStatus(), Zcad::eOk);
    // No violation, but one curve: still something to report.
    EXPECT_EQ(tqpfProfileErrorData(p.object(), &rules, codes, values, texts, curves, curveTexts,
                                   points, pointTexts),
              1);
    EXPECT_TRUE(codes.isEmpty());
    ASSERT_EQ(curves.length(), 1);
    ASSERT_EQ(curveTexts.length(), 1);
    // A curve of 40 centred on the PVI at 200 runs from 180 to 220, start in x and end in y.
    EXPECT_NEAR(curves[0].x, 180.0, 1e-9);
    EXPECT_NEAR(curves[0].y, 220.0, 1e-9);
    EXPECT_EQ(curveTexts[0].Find(L"Вертикальная кривая (пикет начала: "), 0);
    EXPECT_NE(curveTexts[0].Find(L", пикет конца: "), -1);
    EXPECT_EQ(curveTexts[0].Right(1), CString(L")"));
    // A steep rule finds the grades; it agrees with the band's own check.
    rules.setProfileCheckGrade(true);
    rules.setProfileGradeIn(0.001);
    rules.setProfileGradeOut(0.001);
    EXPECT_EQ(tqpfProfileErrorData(p.object(), &rules, codes, values, texts, curves, curveTexts,
                                   points, pointTexts),
              1);
    const Results band = check(Style(rules), id, true);
    ASSERT_FALSE(codes.isEmpty());
    ASSERT_EQ(codes.length(), band.codes.length());
    for (int i = 0; i < codes.length(); ++i) {
        EXPECT_EQ(codes[i], band.codes[i]);
        EXPECT_EQ(texts[i], band.messages[i]);
    }
    // Still one curve after a second query, so the lists were refilled and not added to.
    EXPECT_EQ(curves.length(), 1);
    p.close();
    // Without an alignment: nothing, and the arrays are emptied.
    const ZcDbObjectId loose = profileOn(ZcDbObjectId(), {{0, 10}, {300, 30}});
    ZcDbObjectPointer<TqDbProfile> q(loose, ZcDb::kForRead);
    EXPECT_EQ(tqpfProfileErrorData(q.object(), &rules, codes, values, texts, curves, curveTexts,
                                   points, pointTexts),
              0);
    EXPECT_TRUE(codes.isEmpty());
    EXPECT_TRUE(curves.isEmpty());
    EXPECT_TRUE(curveTexts.isEmpty());
}

}  // namespace
