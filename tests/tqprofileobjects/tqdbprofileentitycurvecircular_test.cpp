/*
 * Exercises the circular arc profile element, which is held as a start, a centre, an end and a
 * direction in stations and elevations. Many tests begin with two quarter arcs of radius 100 about
 * (100, 0), a crest run clockwise and a sag run counterclockwise, and several repeat on flipped
 * copies, because grades are signed along the run. Derived quantities are checked against worked
 * geometry, areas against a numeric integral, and filing by reading the bytes back. A change that
 * cannot be made has to report failure and leave the element as it was, which expectSameCc checks.
 */
#include "tqprofileobjects/tqdbprofileentitycurvecircular.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "profiletesting.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbdwgfiler.h"
#include "support/recordtesting.h"

namespace {

using CcP2 = ZcGePoint2d;
using Circular = TqDbProfileEntityCurveCircular;
constexpr double kCcPi = std::numbers::pi;
// Sine and cosine of 45 degrees: the quarter arcs below end at stations 100 - 70.71 = 29.29 and
// 100 + 70.71 = 170.71.
const double kCcRoot = std::sqrt(0.5);

// A tolerance of 0 asks for exactly the expected values, as the filing test does.
void expectNearCc(const ZcGePoint2d& p, double x, double y, double tol = 1e-9) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

using ProfileCircular = proftest::ProfileTest;

// A quarter circle of radius 100 about (100, 0): a crest running up the
// stations from 135 to 45 degrees, and the sag below it from 225 to 315.
Circular ccCrest() {
    // Clockwise from 135 to 45 degrees passes the top at (100, 100), with both ends at elevation
    // 70.71. The other direction would give the remaining three quarters of the circle.
    return Circular(CcP2(100, 0), 100, 3 * kCcPi / 4, kCcPi / 4, true);
}
Circular ccSag() {
    // On the lower half of a circle stations rise counterclockwise, hence false here; both ends
    // are at elevation -70.71.
    return Circular(CcP2(100, 0), 100, 5 * kCcPi / 4, 7 * kCcPi / 4, false);
}

// |elevation + shift| integrated numerically over the stations.
double ccNumericArea(const Circular& c, double s1, double s2, double shift) {
    // The limits may come in either order and are cut to the element's stations, as areaAt is
    // expected to do; a stretch wholly outside leaves nothing and gives 0.
    if (s1 > s2) std::swap(s1, s2);
    s1 = std::max(s1, c.minStation());
    s2 = std::min(s2, c.maxStation());
    if (!(s2 > s1)) return 0.0;
    constexpr int kSteps = 200000;
    const double h = (s2 - s1) / kSteps;
    auto f = [&](double x) {
        double y = 0.0;
        // The sum s1 + i * h can round to just past s2, where the element may have no elevation,
        // so the station is clamped back.
        EXPECT_TRUE(c.elevationByStation(std::clamp(x, s1, s2), y)) << x;
        // Taking the absolute value at each station makes parts below zero add to the area instead
        // of cancelling parts above.
        return std::fabs(y + shift);
    };
    // Trapezium rule, with the two end values at half weight. The widest stretch is 141.42, so a
    // step is at most about 0.0007.
    double sum = (f(s1) + f(s2)) / 2.0;
    for (int i = 1; i < kSteps; ++i) sum += f(s1 + i * h);
    return sum * h;
}

TEST_F(ProfileCircular, ConstructorsAndCopies) {
    Circular plain;
    EXPECT_EQ(plain.segmentCount(), 100);
    EXPECT_FALSE(plain.isClockWise());
    EXPECT_EQ(plain.profileEntityType(), TqDbProfileEntity::kCurveCircular);
    // The arc rises from (0, 10) through (50, 20) and falls to (100, 10); the element must take
    // over its ends and its direction.
    const ZcGeCircArc2d host(CcP2(0, 10), CcP2(50, 20), CcP2(100, 10));
    Circular fromHost(host);
    EXPECT_EQ(fromHost.segmentCount(), 100);
    expectNearCc(fromHost.startStationElevation(), 0, 10);
    expectNearCc(fromHost.endStationElevation(), 100, 10);
    EXPECT_EQ(fromHost.isClockWise(), host.isClockWise());
    EXPECT_TRUE(fromHost.isArrowVisible());
    Circular polar(CcP2(0, 0), 10, kCcPi / 4, 3 * kCcPi / 4, false);
    // An arc built from angles starts with 10 segments, while the default and host arc
    // constructors start with 100.
    EXPECT_EQ(polar.segmentCount(), 10);
    expectNearCc(polar.startStationElevation(), 10 * kCcRoot, 10 * kCcRoot);
    expectNearCc(polar.endStationElevation(), -10 * kCcRoot, 10 * kCcRoot);
    polar.setBlockByType(Circular::kBlockEndGrade, true);
    polar.setSegmentCount(7);
    polar.setOwnerView(proftest::idOf(5));
    Circular copy(polar);
    EXPECT_TRUE(copy.blockByType(Circular::kBlockEndGrade));
    EXPECT_FALSE(copy.blockByType(Circular::kBlockRadius));
    EXPECT_EQ(copy.segmentCount(), 7);
    EXPECT_EQ(copy.ownerView(), proftest::idOf(5));
    expectNearCc(copy.centerStationElevation(), 0, 0);
    CLSID id{};
    ASSERT_EQ(copy.subGetClassID(&id), Zcad::eOk);
    EXPECT_EQ(id.Data1, 0x7571B6B4u);
    EXPECT_EQ(id.Data4[7], 0x6B);
    EXPECT_STREQ(Circular::desc()->dxfName(), L"ACRX_T(\"TqDbProfileEntityCurveCircular\")");
}

TEST_F(ProfileCircular, CrestAndSagQuantities) {
    const Circular crest = ccCrest();
    EXPECT_TRUE(crest.isCrest());
    EXPECT_TRUE(crest.isCurveEnable());
    EXPECT_NEAR(crest.radius(), 100, 1e-9);
    EXPECT_NEAR(crest.startAngle(), 3 * kCcPi / 4, 1e-12);
    EXPECT_NEAR(crest.endAngle(), kCcPi / 4, 1e-12);
    // The angle is positive although the arc runs clockwise, from 135 down to 45 degrees.
    EXPECT_NEAR(crest.totalAngle(), kCcPi / 2, 1e-12);
    EXPECT_NEAR(crest.lengthFull(), 50 * kCcPi, 1e-9);
    EXPECT_NEAR(crest.lengthProj(), 200 * kCcRoot, 1e-9);
    expectNearCc(crest.middlePoint(), 100, 100);
    CcP2 top;
    EXPECT_TRUE(crest.extremum(top));
    expectNearCc(top, 100, 100);
    EXPECT_NEAR(crest.maxElevation(), 100, 1e-9);
    EXPECT_NEAR(crest.minElevation(), 100 * kCcRoot, 1e-9);
    EXPECT_NEAR(crest.startGrade(), 1, 1e-9);
    EXPECT_NEAR(crest.endGrade(), -1, 1e-9);
    // With a half angle of 45 degrees the straight distance between the ends is 141.42 and the arc
    // rises 29.29 above it. The end tangents meet 100 from each end, at a point 41.42 above the
    // top.
    EXPECT_NEAR(crest.horda(), 200 * kCcRoot, 1e-9);
    EXPECT_NEAR(crest.domer(), 100 - 100 * kCcRoot, 1e-9);
    EXPECT_NEAR(crest.tangent(), 100, 1e-9);
    EXPECT_NEAR(crest.bisector(), 100 * std::sqrt(2.0) - 100, 1e-9);

    const Circular sag = ccSag();
    EXPECT_FALSE(sag.isCrest());
    EXPECT_TRUE(sag.extremum(top));
    expectNearCc(top, 100, -100);
    EXPECT_NEAR(sag.minElevation(), -100, 1e-9);
    EXPECT_NEAR(sag.startGrade(), -1, 1e-9);
    EXPECT_NEAR(sag.endGrade(), 1, 1e-9);

    // A crest whose top lies beyond its end: written, not on the arc.
    const Circular side(CcP2(100, 0), 100, 0.9 * kCcPi, 0.6 * kCcPi, true);
    EXPECT_FALSE(side.extremum(top));
    expectNearCc(top, 100, 100);
    // The arc stops at 108 degrees, so its highest point is its end, at 100 * sin(108 degrees) =
    // 95.11, and not the circle's 100.
    EXPECT_NEAR(side.maxElevation(), std::max(side.startElevation(), side.endElevation()), 1e-12);
}

TEST_F(ProfileCircular, ClosedCircleAndComplement) {
    Circular full;
    // The centre is the middle argument, so the radius is 10. An equal start and end mean a whole
    // turn, not an empty arc.
    full.set(CcP2(10, 0), CcP2(0, 0), CcP2(10, 0), false);
    EXPECT_TRUE(full.isClosed());
    EXPECT_NEAR(full.totalAngle(), 2 * kCcPi, 1e-12);
    EXPECT_NEAR(full.lengthFull(), 20 * kCcPi, 1e-9);
    EXPECT_NEAR(full.curve().sweep(), 2 * kCcPi, 1e-12);

    Circular crest = ccCrest();
    const double length = crest.lengthFull();
    // Changes to the rest of the same circle, 628.32 - 157.08 = 471.24 long. The ends stay where
    // they are, so the run now goes round below the centre and passes over some stations twice.
    crest.negative();
    EXPECT_NEAR(crest.lengthFull(), 200 * kCcPi - length, 1e-9);
    expectNearCc(crest.startStationElevation(), 100 - 100 * kCcRoot, 100 * kCcRoot);
    expectNearCc(crest.endStationElevation(), 100 + 100 * kCcRoot, 100 * kCcRoot);
    EXPECT_FALSE(crest.isCurveEnable());
}

TEST_F(ProfileCircular, FlipAndDirectionRestore) {
    const Circular crest = ccCrest();
    Circular c = crest;
    c.flip();
    // Grades are signed along the run. Seen from the right-hand end the crest rises, so the
    // flipped start grade is 1 where the end grade was -1.
    EXPECT_NEAR(c.startGrade(), -crest.endGrade(), 1e-9);
    EXPECT_NEAR(c.endGrade(), -crest.startGrade(), 1e-9);
    expectNearCc(c.startStationElevation(), crest.endStation(), crest.endElevation());
    c.flip();
    expectNearCc(c.startStationElevation(), crest.startStation(), crest.startElevation());
    EXPECT_EQ(c.isClockWise(), crest.isClockWise());
    // The arc is clockwise already, so nothing changes.
    c.setClockWise(true);
    expectNearCc(c.startStationElevation(), crest.startStation(), crest.startElevation());
    // Turning the direction exchanges the ends and keeps the same quarter arc. Keeping the ends
    // instead would give the other three quarters, which is what negative() does.
    c.setClockWise(false);
    expectNearCc(c.startStationElevation(), crest.endStation(), crest.endElevation());
    EXPECT_NEAR(c.lengthFull(), crest.lengthFull(), 1e-9);
    c.setClockWise(true);
    expectNearCc(c.startStationElevation(), crest.startStation(), crest.startElevation());
    expectNearCc(c.middlePoint(), 100, 100);
}

TEST_F(ProfileCircular, PointsAndGradesAtStations) {
    const Circular crest = ccCrest();
    CcP2 p;
    ASSERT_EQ(crest.pointByStation(100, p), Zcad::eOk);
    expectNearCc(p, 100, 100);
    // Station 190 is within the circle but past the arc's end at 170.71, so no point is given.
    EXPECT_EQ(static_cast<int>(crest.pointByStation(190, p)), 3);
    double g = 1;
    ASSERT_TRUE(crest.gradeByStation(100, g));
    EXPECT_NEAR(g, 0, 1e-12);
    ASSERT_TRUE(crest.gradeByStation(100 + 100 * kCcRoot, g));
    EXPECT_NEAR(g, -1, 1e-9);
    double e = 0;
    ASSERT_TRUE(crest.elevationByStation(100 + 60, e));
    // At 60 stations from the centre the elevation is sqrt(100 * 100 - 60 * 60) = 80.
    EXPECT_NEAR(e, 80, 1e-9);
    ASSERT_EQ(crest.pointByGrade(0, p), Zcad::eOk);
    expectNearCc(p, 100, 100);
    // At (160, 80) the tangent is perpendicular to the radius (60, 80), so its grade is -60 / 80 =
    // -0.75.
    ASSERT_EQ(crest.pointByGrade(-0.75, p), Zcad::eOk);
    expectNearCc(p, 160, 80);
    // A half circle: its ends are vertical, no grade there.
    const Circular half(CcP2(0, 0), 50, kCcPi, 0, true);
    EXPECT_FALSE(half.gradeByStation(50, g));
    EXPECT_FALSE(half.gradeByStation(-50, g));
    ASSERT_TRUE(half.gradeByStation(0, g));
    EXPECT_NEAR(g, 0, 1e-12);
    ZcDbArc arc;
    EXPECT_EQ(crest.getDbArc(arc), 1);
    // The database arc runs counterclockwise, so the crest's clockwise run from 135 to 45 degrees
    // is handed over as 45 to 135.
    EXPECT_NEAR(arc.startAngle(), kCcPi / 4, 1e-12);
    EXPECT_NEAR(arc.endAngle(), 3 * kCcPi / 4, 1e-12);
    EXPECT_NEAR(arc.radius(), 100, 1e-9);
}

TEST_F(ProfileCircular, ACircleByGradeGivesBackTheElement) {
    for (bool reversed : {false, true}) {
        for (const Circular& source : {ccCrest(), ccSag()}) {
            Circular c = source;
            if (reversed) c.flip();
            for (bool atStart : {true, false}) {
                SCOPED_TRACE(testing::Message() << reversed << atStart);
                Circular made;
                // The centre lies where the normal to the grade at the given end meets the
                // perpendicular bisector of the chord. The direction follows from the same data,
                // which is why neither is passed in.
                ASSERT_TRUE(made.set(c.startStationElevation(), c.endStationElevation(),
                                     atStart ? c.startGrade() : c.endGrade(), atStart));
                expectNearCc(made.centerStationElevation(), 100, 0, 1e-7);
                EXPECT_EQ(made.isClockWise(), c.isClockWise());
            }
        }
    }
    // A level grade along a level chord: the radius and the chord's
    // bisector are parallel, no centre; refused, nothing changed.
    Circular c = ccCrest();
    // Two overloads differ only in the order of their last arguments: grade then end here,
    // direction then radius in the next test. Exchanging the arguments still compiles and picks
    // the other meaning.
    EXPECT_FALSE(c.set(CcP2(0, 0), CcP2(100, 0), 0.0, true));
    expectNearCc(c.centerStationElevation(), 100, 0);
}

TEST_F(ProfileCircular, ACircleByRadiusThroughTwoPoints) {
    Circular c;
    // Half the chord is 50, so no circle of radius 40 reaches both points.
    EXPECT_FALSE(c.set(CcP2(0, 0), CcP2(100, 0), false, 40.0));
    for (bool clockwise : {false, true}) {
        ASSERT_TRUE(c.set(CcP2(0, 0), CcP2(100, 0), clockwise, 80.0));
        EXPECT_EQ(c.isClockWise(), clockwise);
        EXPECT_NEAR(c.radius(), 80, 1e-9);
        EXPECT_NEAR(c.centerStationElevation().distanceTo(CcP2(100, 0)), 80, 1e-9);
        // The centre stands sqrt(6400 - 2500) = 62.45 off the chord. Its side is left open here,
        // since it depends on the direction.
        EXPECT_NEAR(std::fabs(c.centerStationElevation().y), std::sqrt(80.0 * 80.0 - 2500), 1e-9);
    }
    // A negative radius turns the direction.
    ASSERT_TRUE(c.set(CcP2(0, 0), CcP2(100, 0), false, -80.0));
    EXPECT_TRUE(c.isClockWise());
}

TEST_F(ProfileCircular, MovesAndRefits) {
    Circular c = ccCrest();
    // Moves the whole circle so that its top comes to (200, 50); with a radius of 100 the centre
    // goes to (200, -50).
    c.setExtremum(200, 50);
    expectNearCc(c.centerStationElevation(), 200, -50);
    c.setCenterStationElevation(100, 0);
    expectNearCc(c.startStationElevation(), 100 - 100 * kCcRoot, 100 * kCcRoot);
    // A new start on the same circle keeps the circle.
    const CcP2 onCircle(100 - 60, 80);
    // Here 1 reports a change made and 0 a refusal, the reverse of setRadius, where 0 is success.
    EXPECT_EQ(c.setStartStationElevation(onCircle.x, onCircle.y), 1);
    expectNearCc(c.startStationElevation(), 40, 80);
    expectNearCc(c.centerStationElevation(), 100, 0, 1e-7);
    EXPECT_TRUE(c.isClockWise());
    // The other end is refused.
    const CcP2 end = c.endStationElevation();
    EXPECT_EQ(c.setStartStationElevation(end.x, end.y), 0);
    expectNearCc(c.startStationElevation(), 40, 80);
    EXPECT_EQ(c.setEndStation(150), 1);
    EXPECT_NEAR(c.endStation(), 150, 1e-9);
}

TEST_F(ProfileCircular, OnTheArcOrItsHalfCircle) {
    const Circular crest = ccCrest();
    EXPECT_EQ(crest.isOn(CcP2(160, 80), 0), 1);
    // The point (195, 31.22) is on the circle but beyond the arc's end at 170.71. Mode 0 refuses
    // it, while mode 1 accepts it as part of the upper half circle.
    EXPECT_EQ(crest.isOn(CcP2(195, 100 * std::sqrt(1 - 0.95 * 0.95)), 0), 0);
    EXPECT_EQ(crest.isOn(CcP2(195, 100 * std::sqrt(1 - 0.95 * 0.95)), 1), 1);
    // This point is on the same circle but on its lower half, which belongs to the sag and not to
    // the crest.
    EXPECT_EQ(crest.isOn(CcP2(160, -80), 1), 0);
    const Circular sag = ccSag();
    EXPECT_EQ(sag.isOn(CcP2(160, -80), 1), 1);
}

// The shift is added to the elevation before the area to the zero line is taken. The values are
// written for the crest and change sign for the sag.
struct CcAreaCase {
    double s1, s2, shift;
};

TEST_F(ProfileCircular, AreasMatchTheIntegralOnEitherSideOfZero) {
    const CcAreaCase cases[] = {
        {0, 200, 0},                // wider than the element: clamped
        {50, 150, 0},               // inside, above zero
        {40, 160, -90},             // the raised crest crosses 0 twice
        {30, 100, -80},             // crossing once
        {20, 180, -100 * kCcRoot},  // touching 0 at the ends only
        {120, 60, 10},              // given high to low
    };
    for (bool reversed : {false, true}) {
        for (const Circular& source : {ccCrest(), ccSag()}) {
            Circular c = source;
            if (reversed) c.flip();
            for (const CcAreaCase& a : cases) {
                // The sag is the crest mirrored in elevation 0, so a mirrored shift gives the same
                // crossings. With -90 the crest runs from -10 at station 40 to 10 at the top,
                // crossing zero at 56.41 and 143.59; the sag takes +90.
                const double shift = source.isCrest() ? a.shift : -a.shift;
                SCOPED_TRACE(testing::Message()
                             << reversed << " " << a.s1 << " " << a.s2 << " " << shift);
                const double expected = ccNumericArea(c, a.s1, a.s2, shift);
                // A relative tolerance works because none of the listed cases has an area of 0;
                // the empty stretches are checked exactly below.
                EXPECT_NEAR(c.areaAt(a.s1, a.s2, shift), expected, 1e-7 * expected);
            }
        }
    }
    const Circular crest = ccCrest();
    // A stretch of no width, or one wholly outside stations 29.29 to 170.71, gives exactly 0.
    EXPECT_EQ(crest.areaAt(100, 100, 0), 0.0);
    EXPECT_EQ(crest.areaAt(300, 400, 0), 0.0);
    EXPECT_EQ(crest.areaAt(-50, 0, 0), 0.0);
}

TEST_F(ProfileCircular, FilingVersion1KeepsEveryField) {
    Circular source(CcP2(3, 4), 25, 0.3, 1.2, true);
    // The values set here differ from those of a new element, so a field that is not read back
    // shows up in the checks.
    source.setSegmentCount(33);
    source.setBlockByType(Circular::kBlockRadius, true);
    source.setBlockByType(Circular::kBlockStartGrade, true);
    source.setOwnerView(proftest::idOf(4242));
    source.setArrowVisible(false);
    const std::vector<std::uint8_t> bytes = proftest::filedBytes(source);
    Circular read;
    ASSERT_EQ(proftest::readBack(read, bytes), Zcad::eOk);
    // With a tolerance of 0 the points must come back unchanged, not recomputed from angles and
    // radius.
    expectNearCc(read.startStationElevation(), source.startStation(), source.startElevation(), 0);
    expectNearCc(read.endStationElevation(), source.endStation(), source.endElevation(), 0);
    expectNearCc(read.centerStationElevation(), 3, 4, 0);
    EXPECT_TRUE(read.isClockWise());
    EXPECT_EQ(read.segmentCount(), 33);
    for (int i = 0; i < Circular::kBlockCount; ++i)
        EXPECT_EQ(read.blockByType(Circular::BlockType(i)),
                  i == Circular::kBlockRadius || i == Circular::kBlockStartGrade)
            << i;
    EXPECT_EQ(read.ownerView(), proftest::idOf(4242));
    EXPECT_FALSE(read.isArrowVisible());
    EXPECT_SAME_RECORD(proftest::filedBytes(read), bytes);

    for (std::uint32_t version : {0u, 2u}) {
        ZcDbDwgFiler filer;
        // The record is put together by hand to carry another version number. The qualified call
        // bypasses any override in Circular, and the writes must keep the order in which the
        // reader takes them, so that the version alone is at odds.
        source.TqDbStyleCurve::dwgOutFields(&filer);
        source.dwgOutFieldsWithoutBaseClass(&filer);
        filer.writeUInt32(version);
        filer.writePoint2d(CcP2(1, 1));
        filer.writePoint2d(CcP2(2, 2));
        filer.writePoint2d(CcP2(3, 3));
        filer.writeBool(false);
        filer.writeInt32(5);
        for (int i = 0; i < Circular::kBlockCount; ++i) filer.writeBool(false);
        // Built from angles, this element has 10 segments and its centre at (0, 0), so the
        // record's 5 segments or its points would be noticed if they reached it.
        Circular refused(CcP2(0, 0), 1, 0, 1, false);
        EXPECT_EQ(static_cast<int>(proftest::readBack(refused, filer.bytes())), 301) << version;
        expectNearCc(refused.centerStationElevation(), 0, 0, 0);
        EXPECT_EQ(refused.segmentCount(), 10);
    }
}

// Every stored value of the element, for checks that nothing changed.
void expectSameCc(const Circular& a, const Circular& b) {
    // The three points and the direction fix the arc; radius, angles and grades follow from them
    // and need no check of their own.
    EXPECT_EQ(a.startStationElevation(), b.startStationElevation());
    EXPECT_EQ(a.endStationElevation(), b.endStationElevation());
    EXPECT_EQ(a.centerStationElevation(), b.centerStationElevation());
    EXPECT_EQ(a.isClockWise(), b.isClockWise());
}

Circular ccFlipped(Circular c) {
    // The parameter is a copy, so the caller's element keeps its direction.
    c.flip();
    return c;
}

Circular ccWhole() {
    Circular c;
    // Start and end coincide at (10, 0), which makes a closed circle of radius 10.
    c.set(CcP2(10, 0), CcP2(0, 0), CcP2(10, 0), false);
    return c;
}

TEST_F(ProfileCircular, ANewRadiusKeepsTheCentreAnglesAndGrades) {
    const Circular cases[] = {ccCrest(), ccSag(), ccFlipped(ccCrest()), ccWhole()};
    for (const Circular& before : cases) {
        for (double r : {250.0, 0.5}) {
            Circular c = before;
            // Success is 0, the value of Zcad::eOk. The ends move along their radii: the crest
            // scaled to 250 starts at (-76.78, 176.78), still at 135 degrees.
            EXPECT_EQ(c.setRadius(r), 0);
            EXPECT_NEAR(c.radius(), r, 1e-9 * r);
            expectNearCc(c.centerStationElevation(), before.centerStationElevation().x,
                         before.centerStationElevation().y);
            EXPECT_NEAR(c.startAngle(), before.startAngle(), 1e-9);
            EXPECT_NEAR(c.endAngle(), before.endAngle(), 1e-9);
            EXPECT_EQ(c.isClockWise(), before.isClockWise());
            EXPECT_EQ(c.isClosed(), before.isClosed());
            EXPECT_NEAR(c.startGrade(), before.startGrade(), 1e-9);
            EXPECT_NEAR(c.endGrade(), before.endGrade(), 1e-9);
            // Arc length grows with the radius, for the crest 157.08 / 100 * 250 = 392.70.
            EXPECT_NEAR(c.lengthFull(), before.lengthFull() / before.radius() * r, 1e-9 * r);
        }
    }
}

TEST_F(ProfileCircular, RadiiThatMakeNoArcAreRefused) {
    const Circular crest = ccCrest();
    // NaN fails ordinary comparisons, so a plain check for r <= 0 would let it through; infinity
    // passes such a check too.
    for (double r : {0.0, -5.0, std::nan(""), HUGE_VAL}) {
        Circular c = crest;
        EXPECT_EQ(c.setRadius(r), Zcad::eInvalidInput) << r;
        expectSameCc(c, crest);
    }
    // No circle to scale: all three points at one place.
    Circular point;
    EXPECT_EQ(point.setRadius(10), Zcad::eInvalidInput);
    expectSameCc(point, Circular());
}

struct CcGradeCase {
    // A plain function pointer, so each row builds a fresh element; the lambdas in the table
    // capture nothing and therefore convert to it.
    Circular (*make)();
    bool atStart;
    double grade;
};

TEST_F(ProfileCircular, AnEndGradeTurnsAboutThatEndKeepingTheOther) {
    const CcGradeCase cases[] = {
        {ccCrest, true, 0.5},
        {ccCrest, false, -2.0},
        {ccSag, true, -0.6},
        {ccSag, false, 0.5},
        {[] { return ccFlipped(ccCrest()); }, true, 2.0},
        {[] { return ccFlipped(ccCrest()); }, false, -0.6},
        {[] { return ccFlipped(ccSag()); }, true, -2.0},
    };
    for (const CcGradeCase& k : cases) {
        const Circular before = k.make();
        Circular c = before;
        // For the crest turned to 0.5 at its start, the centre must lie 44.72 stations on from the
        // start, at 74.01. Radius 100 then puts the end's station 25.48 above the centre, and
        // keeping the end at 70.71 lifts the start from 70.71 to about 134.68.
        const bool done = k.atStart ? c.setStartGrade(k.grade) : c.setEndGrade(k.grade);
        EXPECT_TRUE(done) << k.atStart << " " << k.grade;
        if (!done) continue;
        EXPECT_NEAR(k.atStart ? c.startGrade() : c.endGrade(), k.grade, 1e-9);
        EXPECT_NEAR(c.radius(), before.radius(), 1e-9);
        const CcP2 kept = k.atStart ? before.endStationElevation() : before.startStationElevation();
        const CcP2 other = k.atStart ? c.endStationElevation() : c.startStationElevation();
        expectNearCc(other, kept.x, kept.y);
        // The turned end keeps its station; its elevation moves.
        const CcP2 was = k.atStart ? before.startStationElevation() : before.endStationElevation();
        const CcP2 now = k.atStart ? c.startStationElevation() : c.endStationElevation();
        EXPECT_NEAR(now.x, was.x, 1e-9);
        EXPECT_NE(now.y, was.y);
        EXPECT_EQ(c.isCrest(), before.isCrest());
        EXPECT_TRUE(c.isCurveEnable());
        // The kept end must also lie on the moved circle, not merely keep its coordinates.
        EXPECT_NEAR(c.centerStationElevation().distanceTo(other), c.radius(), 1e-9);
    }
}

TEST_F(ProfileCircular, GradesThatCannotBeReachedChangeNothing) {
    const Circular crest = ccCrest();
    Circular c = crest;
    // Turned this far the circle no longer reaches the end's station; a
    // flatter end pulls the circle away from the start's station.
    EXPECT_FALSE(c.setStartGrade(-0.5));
    expectSameCc(c, crest);
    // An end grade of -0.3 would put the centre at station 141.98 and the circle's left edge at
    // 41.98, beyond the start at 29.29.
    EXPECT_FALSE(c.setEndGrade(-0.3));
    expectSameCc(c, crest);
    EXPECT_FALSE(c.setEndGrade(std::nan("")));
    expectSameCc(c, crest);
    EXPECT_FALSE(c.rotateByGrade(HUGE_VAL, true, false, false, true));
    expectSameCc(c, crest);
    // The start turned past an end that keeps its radius vector: no arc
    // within a half circle is left.
    const Circular shorter(CcP2(100, 0), 100, 3 * kCcPi / 4, kCcPi / 3, true);
    c = shorter;
    // A grade of -0.9 turns the start to about 48 degrees while the end stays at 60, so the
    // clockwise run would be some 348 degrees.
    EXPECT_FALSE(c.rotateByGrade(-0.9, true, false, false, true));
    expectSameCc(c, shorter);
    // A vertical tangent at the start has no grade to turn.
    const Circular steep(CcP2(100, 0), 100, kCcPi, kCcPi / 2, true);
    c = steep;
    EXPECT_FALSE(c.setStartGrade(0.1));
    expectSameCc(c, steep);
    Circular point;
    EXPECT_FALSE(point.setStartGrade(0.1));
    expectSameCc(point, Circular());
}

TEST_F(ProfileCircular, TurnsThatMoveTheOtherEndWithTheCircle) {
    const Circular crest = ccCrest();
    const ZcGeVector2d radiusVector = crest.endStationElevation() - crest.centerStationElevation();
    // The end keeps its radius vector.
    Circular c = crest;
    // With the last argument true the end moves along with the centre. The centre goes to (74.01,
    // -18.73) and the end, still (70.71, 70.71) away from it, to (144.72, 51.98).
    ASSERT_TRUE(c.rotateByGrade(0.5, true, false, false, true));
    EXPECT_NEAR(c.startGrade(), 0.5, 1e-9);
    expectNearCc(c.startStationElevation(), crest.startStation(), crest.startElevation());
    const ZcGeVector2d now = c.endStationElevation() - c.centerStationElevation();
    EXPECT_NEAR(now.x, radiusVector.x, 1e-9);
    EXPECT_NEAR(now.y, radiusVector.y, 1e-9);
    // Turned past the horizontal diameter the end stops on it.
    c = crest;
    // The start stays and the centre moves to station 9.68, so the circle reaches only to 109.68.
    // The end cannot keep station 170.71 and is put at that right-hand edge instead of the turn
    // being refused.
    ASSERT_TRUE(c.rotateByGrade(-0.2, true, false, false, false));
    EXPECT_NEAR(c.startGrade(), -0.2, 1e-9);
    expectNearCc(c.startStationElevation(), crest.startStation(), crest.startElevation());
    expectNearCc(c.endStationElevation(), c.centerStationElevation().x + 100,
                 c.centerStationElevation().y);
    EXPECT_TRUE(c.isCurveEnable());
    EXPECT_TRUE(c.isCrest());
    // Shifted back, the end returns to where it was.
    c = crest;
    // The fourth argument moves the whole arc until its end is back at (170.71, 70.71). The start
    // gives way instead and comes to about (90.32, 168.77).
    ASSERT_TRUE(c.rotateByGrade(-0.2, true, false, true, false));
    EXPECT_NEAR(c.startGrade(), -0.2, 1e-9);
    expectNearCc(c.endStationElevation(), crest.endStation(), crest.endElevation());
    EXPECT_NEAR(c.radius(), 100, 1e-9);
}

}  // namespace
