// TqGeSpiral as a value: construction, fields, fits in the constructors,
// reversal and the fitting operations.
#include <cmath>

#include "spiral_testing.h"

namespace {

using namespace spiraltest;

// kInf (1e20) is how a straight is written as a radius, so the curvature of a default spiral grows
// from about 0 to 1 over its length of 1. The fields are compared exactly because they are stored
// values, not results.
TEST(SpiralValue, DefaultsLeaveAStraightAlongXReachingRadiusOne) {
    const TqGeSpiral s;
    expectFields(s, {0, 0}, {1, 0}, kInf, 1.0, 1.0, 0.0);
    // Radius 1 after length 1 from a straight: A = 1.
    EXPECT_NEAR(s.radiusAtParam(1.0), 1.0, 1e-12);
    EXPECT_TRUE(s.isValid());
}

// The sign of the start radius carries the side of the turn, so -300 is kept as given, while the
// constructor turns an end radius of -150 into 150. setEndRadius() writes its argument unaltered,
// so -70 stays negative.
TEST(SpiralValue, MainConstructorStoresTheEndRadiusAsMagnitudeButTheSetterDoesNot) {
    TqGeSpiral s(ZcGePoint2d(1, 2), ZcGeVector2d(0, 1), -300.0, -150.0, 40.0, 2.5);
    expectFields(s, {1, 2}, {0, 1}, -300.0, 150.0, 40.0, 2.5);
    s.setEndRadius(-70.0);
    EXPECT_EQ(s.endRadius(), -70.0);
    s.setStartRadius(55.0);
    s.setBaseLength(3.0);
    s.setOffset(-1.0);
    s.setBasePoint(ZcGePoint2d(7, 8));
    s.setStartDirection(ZcGeVector2d(3, 4));
    expectFields(s, {7, 8}, {3, 4}, 55.0, -70.0, 3.0, -1.0);
    const double angle = std::acos(-1.0) / 6;
    // The overload taking an angle in radians writes the unit vector: pi / 6 gives (cos 30°, sin
    // 30°) = (0.866, 0.5). The vector overload stores what it gets, which is why (3, 4) was read
    // back above without being scaled to length 1.
    s.setStartDirection(angle);
    EXPECT_NEAR(s.startDirection().x, std::sqrt(3.0) / 2, 1e-15);
    EXPECT_NEAR(s.startDirection().y, 0.5, 1e-15);
    const TqGeSpiral copy(s);
    expectFields(copy, {7, 8}, s.startDirection(), 55.0, -70.0, 3.0, -1.0);
    TqGeSpiral assigned;
    assigned = s;
    expectFields(assigned, {7, 8}, s.startDirection(), 55.0, -70.0, 3.0, -1.0);
}

// With offset 0 the length is the stored field, returned with code 0 and without a validity check,
// so even -5 comes back. A nonzero offset needs a real computation, which can fail.
TEST(SpiralValue, LengthWithoutOffsetIsTheBaseLengthEvenWhenInvalid) {
    TqGeSpiral s(ZcGePoint2d(0, 0), ZcGeVector2d(0, 0), 0.0, 0.0, -5.0, 0.0);
    double l = 0;
    EXPECT_EQ(s.math_getLength(l), 0);
    EXPECT_EQ(l, -5.0);
    EXPECT_EQ(s.length(), -5.0);
    EXPECT_FALSE(s.isValid());
    s.setOffset(1.0);  // now the library is asked, and refuses
    // The marker value 123 shows that a failed call leaves its output argument alone. length() has
    // no code to return, so it reports the same failure as kNo.
    l = 123;
    EXPECT_LT(s.math_getLength(l), 0);
    EXPECT_EQ(l, 123);
    EXPECT_EQ(s.length(), kNo);
}

TEST(SpiralValue, PointDirectionPointConstructorReachesThePoint) {
    // The target lies 80 along the direction and 12 to its left. Near 7.1e6 adjacent doubles are
    // about 9.3e-10 apart, so 1e-8 is a tight tolerance for these coordinates.
    const ZcGePoint2d p1(652000.0, 7100000.0), p2(652080.0, 7100012.0);
    const ZcGeVector2d dir(1.0, 0.0);
    const TqGeSpiral s(p1, dir, p2);
    ASSERT_TRUE(s.isValid());
    EXPECT_EQ(s.offset(), 0.0);
    EXPECT_EQ(s.startRadius(), -kInf);  // p2 lies left: a left turn from the straight
    expectNear(s.startPoint(), p1, 1e-8);
    expectNear(s.endPoint(), p2, 1e-8);
    const ZcGeVector2d t = s.tangent(0.0);
    EXPECT_NEAR(t.x, 1.0, 1e-12);
    EXPECT_NEAR(t.y, 0.0, 1e-12);
    // On the straight line itself there is no spiral: all six fields 0.
    const TqGeSpiral none(p1, dir, ZcGePoint2d(652100.0, 7100000.0));
    // A constructor cannot return a code, so a failed fit shows in the fields being zero.
    expectFields(none, {0, 0}, {0, 0}, 0, 0, 0, 0);
}

TEST(SpiralValue, StartEndConstructorUsesMagnitudesAndTheFlagForTheSide) {
    // A true spiral gives the target: from radius 400 to 150 over 90.
    const TqGeSpiral truth(ZcGePoint2d(10, 20), ZcGeVector2d(1, 1), 400.0, 150.0, 90.0, 0.0);
    const ZcGePoint2d a = truth.startPoint(), b = truth.endPoint();
    // The 100 passed as length does not fix the result: the fit below ends with the true length of
    // 90. The last argument chooses the side, 1 here going with the positive start radius of the
    // true spiral.
    const TqGeSpiral fit(a, -400.0, b, -150.0, 100.0, 1);  // negative radii: magnitudes are used
    ASSERT_TRUE(fit.isValid());
    EXPECT_NEAR(fit.startRadius(), 400.0, 1e-8);
    EXPECT_NEAR(fit.endRadius(), 150.0, 1e-8);
    EXPECT_NEAR(fit.baseLength(), 90.0, 1e-8);
    expectNear(fit.endPoint(), b, 1e-8);
    // A spiral mirrored across the chord has the same end points and radius magnitudes, so the end
    // tangent is compared too, to prove that the fit bends to the same side.
    const ZcGeVector2d ta = fit.tangent(1.0), tb = truth.tangent(1.0);
    EXPECT_NEAR(ta.x, tb.x, 1e-9);
    EXPECT_NEAR(ta.y, tb.y, 1e-9);
    // Points too far apart for the radii: the six fields are 0.
    const TqGeSpiral none(ZcGePoint2d(0, 0), 10.0, ZcGePoint2d(1000, 0), 10.0, 50.0, 1);
    expectFields(none, {0, 0}, {0, 0}, 0, 0, 0, 0);
}

TEST(SpiralValue, FixTwinsGiveTheSameFits) {
    const TqGeSpiral truth(ZcGePoint2d(-5, 3), ZcGeVector2d(0, -1), -600.0, 200.0, 150.0, 0.0);
    const ZcGePoint2d a = truth.startPoint(), b = truth.endPoint();
    TqGeSpiral plain, fixed;
    // The flag is 0 here because the true spiral has a negative start radius; the radii themselves
    // are passed as magnitudes.
    ASSERT_EQ(plain.math_getSpiralByStartEndPoint(a, 600.0, b, 200.0, 150.0, 0), 0);
    ASSERT_EQ(fixed.math_fix_getSpiralByStartEndPoint(a, 600.0, b, 200.0, 150.0, 0), 0);
    expectNear(plain.endPoint(), b, 1e-8);
    expectNear(fixed.endPoint(), b, 1e-8);
    TqGeSpiral pr, fr;
    // This fit gets no end radius and no length. From the start radius, both points and the start
    // direction it has to find 200 by itself, and the side as well: 600 goes in and -600 is read
    // back.
    ASSERT_EQ(pr.math_getSpiralByPointRadius(a, 600.0, b, truth.startDirection()), 0);
    ASSERT_EQ(fr.math_fix_getSpiralByPointRadius(a, 600.0, b, truth.startDirection()), 0);
    for (const TqGeSpiral* s : {&pr, &fr}) {
        expectNear(s->endPoint(), b, 1e-8);
        EXPECT_NEAR(s->endRadius(), 200.0, 1e-8 * 200.0);
        EXPECT_NEAR(s->radiusAtParam(0.0), -600.0, 1e-8 * 600.0);
    }
}

// The spiral from radius 200 turning left into a straight, 40 m: both
// members find it and write a straight end.
TEST(SpiralValue, PointRadiusFitsFindASpiralIntoAStraight) {
    // The end point agrees with the series for a spiral that unwinds from radius R over length L:
    // y is about L * L / (3 * R) = 1600 / 600 = 2.67, and x falls about 0.107 short of 40.
    const ZcGePoint2d start(0, 0), end(39.893401039260013, 2.6636202787277234);
    TqGeSpiral plain, fixed;
    ASSERT_EQ(plain.math_getSpiralByPointRadius(start, 200.0, end, ZcGeVector2d(1, 0)), 0);
    ASSERT_EQ(fixed.math_fix_getSpiralByPointRadius(start, 200.0, end, ZcGeVector2d(1, 0)), 0);
    for (const TqGeSpiral* s : {&plain, &fixed}) {
        // Both radii are compared exactly: the given 200 must come back with only its sign set,
        // and the straight end must be the constant itself, not merely a very large radius.
        EXPECT_EQ(s->startRadius(), -200.0);
        EXPECT_EQ(s->endRadius(), TqGeSpiral::kInfinite);
        EXPECT_NEAR(s->baseLength(), 40.0, 1e-9);
        expectNear(s->endPoint(), end, 1e-9);
    }
}

TEST(SpiralValue, ReversalKeepsTheCurveAndTwiceGivesTheOriginal) {
    const TqGeSpiral s = transition(1.5);
    TqGeSpiral r = s;
    r.reverseParam();
    expectNear(r.startPoint(), s.endPoint(), 1e-8);
    expectNear(r.endPoint(), s.startPoint(), 1e-8);
    // Parameters run backwards after the reversal, so 0.25 on one curve is 0.75 on the other.
    // Travelled the other way a right bend becomes a left one, hence the negated radius in the
    // next check.
    expectNear(r.evalPoint(0.25), s.evalPoint(0.75), 1e-8);
    EXPECT_NEAR(r.radiusAtParam(0.25), -s.radiusAtParam(0.75), 1e-8);
    r.reverseParam();
    // Adjacent doubles at these coordinates are about 9.3e-10 apart, so 1e-9 allows the base point
    // to be off by a single step. Radii, length and offset must return exactly, the infinite start
    // radius included.
    EXPECT_NEAR(r.basePoint().x, s.basePoint().x, 1e-9);
    EXPECT_NEAR(r.basePoint().y, s.basePoint().y, 1e-9);
    EXPECT_NEAR(r.startDirection().x, s.startDirection().x, 1e-14);
    EXPECT_NEAR(r.startDirection().y, s.startDirection().y, 1e-14);
    EXPECT_EQ(r.startRadius(), s.startRadius());
    EXPECT_EQ(r.endRadius(), s.endRadius());
    EXPECT_EQ(r.baseLength(), s.baseLength());
    EXPECT_EQ(r.offset(), s.offset());
}

TEST(SpiralValue, ReverseWithAndWithoutFlagDifferOnlyInTheOffsetSign) {
    TqGeSpiral a = transition(2.0), b = transition(2.0);
    ASSERT_EQ(a.math_reverseParam(0), 0);
    ASSERT_EQ(b.math_reverseParam(1), 0);
    // The comparison is exact, so the flag may change nothing but the sign of the offset, not even
    // the last digit of another field.
    expectFields(a, b.basePoint(), b.startDirection(), b.startRadius(), b.endRadius(),
                 b.baseLength(), -b.offset());
}

TEST(SpiralValue, FailedReversalLeavesTheSpiralUnchanged) {
    TqGeSpiral s(ZcGePoint2d(1, 1), ZcGeVector2d(1, 0), 0.0, 10.0, 5.0, 0.0);  // zero start radius
    EXPECT_LT(s.math_reverseParam(1), 0);
    // The result of this form is seen only through the fields, so they must all keep their values
    // when the reversal fails.
    s.reverseParam();
    expectFields(s, {1, 1}, {1, 0}, 0.0, 10.0, 5.0, 0.0);
}

TEST(SpiralValue, FullSpiralAndRebuiltLengthWriteTheOtherSpiralButNotItsOffset) {
    const TqGeSpiral s(ZcGePoint2d(0, 0), ZcGeVector2d(1, 0), 400.0, 150.0, 90.0, 3.0);
    // The target starts with fields unlike any expected result, so a field left unwritten would
    // show. Its own offset of 7 must survive the call.
    TqGeSpiral full(ZcGePoint2d(9, 9), ZcGeVector2d(0, 1), 1, 1, 1, 7.0);
    ASSERT_EQ(s.math_getFullSpiral(full), 0);
    EXPECT_EQ(full.offset(), 7.0);
    EXPECT_EQ(full.startRadius(), kInf);
    EXPECT_NEAR(full.endRadius(), 150.0, 1e-9);
    // Both offsets are cleared so that the two base curves are compared. The curvature rises by
    // 1/150 - 1/400 over 90, so the full spiral needs 54 before the start of s and has a length of
    // 54 + 90 = 144.
    full.setOffset(0.0);
    TqGeSpiral base = s;
    base.setOffset(0.0);
    for (double p : {0.0, 0.5, 1.0}) EXPECT_NEAR(full.distanceTo(base.evalPoint(p)), 0.0, 1e-8);
    TqGeSpiral rebuilt(ZcGePoint2d(9, 9), ZcGeVector2d(0, 1), 1, 1, 1, -4.0);
    // The start is kept and the length cut from 90 to 60, so the end radius grows from 150 to
    // about 189.5.
    ASSERT_EQ(s.math_getSpiralByReconstructedLength(60.0, rebuilt), 0);
    EXPECT_EQ(rebuilt.offset(), -4.0);
    EXPECT_EQ(rebuilt.baseLength(), 60.0);
    EXPECT_EQ(rebuilt.startRadius(), 400.0);
    // The curvature keeps its rate: 1/R1 = 1/400 + (1/150 - 1/400) * 60 / 90.
    EXPECT_NEAR(1.0 / rebuilt.endRadius(), 1 / 400.0 + (1 / 150.0 - 1 / 400.0) * 60.0 / 90.0,
                1e-15);
    double a = 0, b = 0;
    ASSERT_EQ(s.math_getMaxLength(a, b), 0);
    EXPECT_NEAR(a, full.baseLength(), 1e-9);
    EXPECT_EQ(b, kInf);  // a tightening spiral can grow without its curvature passing 0
}

}  // namespace
