/*
 * Checks the vertical parabola against worked numbers, against independent measures and against
 * properties that must hold on random curves. A curve is a start point, two grades and a signed
 * projected length, and its parameter is the x offset from the start, so it is negative on a curve
 * that runs toward smaller x. Most worked values come from one crest, y = 0.04x - 0.0004x² from
 * (0, 0) to (100, 0) with its top at (50, 1). The random tests use fixed seeds, so a failure
 * repeats, and several count their hits so that they cannot pass without having tested anything.
 * Many calls return 1 or 0 for success, with the results in an output argument.
 */
#include "tqprofileobjects/tqgeparabola.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "parabolatesting.h"

namespace {

using parabolatest::crest;
using parabolatest::expectCurve;
using parabolatest::expectDefaultCurve;
using parabolatest::expectPointNear;
using parabolatest::expectSameCurve;
using parabolatest::heightOver;
using parabolatest::randomCurve;

// For values that follow directly from the grades and the length. Results that go through a search
// or a root use looser limits at the place of the check.
constexpr double kCurveTol = 1e-9;

// Arc length by a fine polyline: an independent measure of the curve.
double polylineLength(const TqGeParabola& c, double to) {
    // Chords fall short of the arc by about k²L³/(24n²). For the crest, with k = 0.0008 and L =
    // 100, that is roughly 7e-11, far below the 1e-6 the callers allow.
    const int n = 20000;
    double sum = 0.0;
    ZcGePoint2d prev = c.basePoint();
    for (int i = 1; i <= n; ++i) {
        // Multiplying by the double first avoids an integer division i / n, which would be 0 for
        // all points but the last.
        const ZcGePoint2d p = c.pointAtLengthProj(to * i / n);
        sum += p.distanceTo(prev);
        prev = p;
    }
    return sum;
}

const double kParabolaTestPi = std::acos(-1.0);

// Zero means that the vectors are parallel, whichever way each points. For two unit vectors it is
// the sine of the angle between them.
double crossOf(const ZcGeVector2d& a, const ZcGeVector2d& b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

// Construction

TEST(TqGeParabola, DefaultCurveHasGradesZeroAndOneLengthOneAtOrigin) {
    expectDefaultCurve(TqGeParabola());
    TqGeParabolaArray list;
    // Raising the logical length must leave properly built curves in the new slots, and the last
    // of the three is the one looked at.
    list.setLogicalLength(3);
    expectDefaultCurve(list[2]);
}

TEST(TqGeParabola, ThreePointCrestHasTheWorkedValues) {
    // The slope is 0.04 - 0.0008x, which is zero at x = 50, where the height is 2 - 1 = 1. The
    // radius at the top is the length over the change of grade, 100 / 0.08 = 1250.
    const TqGeParabola c = crest();
    expectCurve(c, ZcGePoint2d(0.0, 0.0), 0.04, -0.04, 100.0, kCurveTol);
    expectPointNear(c.endPoint(), ZcGePoint2d(100.0, 0.0), kCurveTol);
    expectPointNear(c.topPoint(), ZcGePoint2d(50.0, 1.0), kCurveTol);
    EXPECT_NEAR(c.topRadius(), 1250.0, 1e-7);
    // About 66.67, which is also two thirds of the chord of 100 times the height of 1, the area
    // between a parabola and its chord.
    EXPECT_NEAR(c.area(), 100.0 * 100.0 * 0.08 / 12.0, kCurveTol);
    expectPointNear(c.pointAtLengthProj(50.0), ZcGePoint2d(50.0, 1.0), kCurveTol);
    EXPECT_NEAR(c.gradeAtParam(50.0), 0.0, kCurveTol);
}

TEST(TqGeParabola, PointsInDecreasingStationGiveNegativeLength) {
    // The start is at x = 100, so the parameter of the top is -50 and not 50. The grades are still
    // rise over x, so the first is -0.04 although the run climbs from this end.
    const TqGeParabola c(ZcGePoint2d(100.0, 0.0), ZcGePoint2d(50.0, 1.0), ZcGePoint2d(0.0, 0.0));
    expectCurve(c, ZcGePoint2d(100.0, 0.0), -0.04, 0.04, -100.0, kCurveTol);
    expectPointNear(c.endPoint(), ZcGePoint2d(0.0, 0.0), kCurveTol);
    expectPointNear(c.pointAtLengthProj(-50.0), ZcGePoint2d(50.0, 1.0), kCurveTol);
}

TEST(TqGeParabola, ConstructionsWithoutACurveGiveTheDefault) {
    const ZcGePoint2d a(0.0, 0.0);
    const ZcGePoint2d e(100.0, 0.0);
    struct Case {
        const char* what;
        TqGeParabola curve;
    };
    // The curves changed through set() begin with values unlike the default. If a refused set()
    // left them untouched, the comparison with the default would fail.
    TqGeParabola endDirVertical(ZcGePoint2d(5.0, 5.0), 0.3, 0.1, 7.0);
    endDirVertical.set(a, e, ZcGeVector2d(0.0, 1.0));
    TqGeParabola endAtStartStation(ZcGePoint2d(5.0, 5.0), 0.3, 0.1, 7.0);
    endAtStartStation.set(a, ZcGePoint2d(0.0, 3.0), ZcGeVector2d(1.0, 0.0));
    TqGeParabola setThree(ZcGePoint2d(5.0, 5.0), 0.3, 0.1, 7.0);
    setThree.set(a, ZcGePoint2d(120.0, 1.0), e);
    // A curve through three points needs the middle strictly between the ends in x. A direction
    // needs an x component to have a grade, and the two ends need different stations. Each case
    // breaks one of these.
    const Case cases[] = {
        {"middle at the start", TqGeParabola(a, ZcGePoint2d(0.0, 1.0), e)},
        {"middle at the end", TqGeParabola(a, ZcGePoint2d(100.0, 1.0), e)},
        {"middle before", TqGeParabola(a, ZcGePoint2d(-10.0, 1.0), e)},
        {"middle after", TqGeParabola(a, ZcGePoint2d(110.0, 1.0), e)},
        {"set with middle after", setThree},
        {"vertical start direction", TqGeParabola(a, ZcGeVector2d(0.0, 1.0), e)},
        {"start direction to its own station", TqGeParabola(a, ZcGeVector2d(1.0, 0.02), a)},
        {"vertical end direction", endDirVertical},
        {"end at the start's station", endAtStartStation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectDefaultCurve(c.curve);
    }
}

TEST(TqGeParabola, DirectionConstructorsTakeTheGradeAtTheirEnd) {
    // Only the ratio of the direction counts: 0.08 / 2 gives the grade 0.04. Both ends are at
    // height 0, so the mean grade is 0 and the other grade must be -0.04.
    const TqGeParabola fromStart(ZcGePoint2d(0.0, 0.0), ZcGeVector2d(2.0, 0.08),
                                 ZcGePoint2d(100.0, 0.0));
    expectCurve(fromStart, ZcGePoint2d(0.0, 0.0), 0.04, -0.04, 100.0, kCurveTol);
    TqGeParabola toEnd;
    toEnd.set(ZcGePoint2d(0.0, 0.0), ZcGePoint2d(100.0, 0.0), ZcGeVector2d(1.0, -0.04));
    expectCurve(toEnd, ZcGePoint2d(0.0, 0.0), 0.04, -0.04, 100.0, kCurveTol);
    const TqGeParabola copy = toEnd;
    expectSameCurve(copy, toEnd);
}

// Lengths and parameters

TEST(TqGeParabola, ArcLengthMatchesAFinePolyline) {
    // The fixed seed makes the same curves on each run. The half length is measured apart from the
    // whole, since an error that cancels over the full curve could still show at its middle.
    std::mt19937 rng(1201);
    for (int i = 0; i < 20; ++i) {
        const TqGeParabola c = randomCurve(rng);
        EXPECT_NEAR(c.length(), polylineLength(c, c.lengthProj()), 1e-6);
        double half = 0.0;
        EXPECT_EQ(c.getDistAtParam(c.lengthProj() * 0.5, half), 1);
        EXPECT_NEAR(half, polylineLength(c, c.lengthProj() * 0.5), 1e-6);
    }
}

TEST(TqGeParabola, ArcLengthInvertsOnRandomCurves) {
    std::mt19937 rng(1202);
    std::uniform_real_distribution<double> fraction(0.0, 1.0);
    for (int i = 0; i < 40; ++i) {
        const TqGeParabola c = randomCurve(rng);
        for (int k = 0; k < 5; ++k) {
            // The way from parameter to distance and back must return to the same place. The start
            // values 0 and -1 make sure that an answer nobody wrote would not look like a good
            // one.
            const double t = c.lengthProj() * fraction(rng);
            double dist = 0.0;
            ASSERT_EQ(c.getDistAtParam(t, dist), 1);
            double back = -1.0;
            ASSERT_EQ(c.getParamAtDist(dist, back), 1);
            EXPECT_NEAR(back, t, 1e-8);
            ZcGePoint2d p;
            EXPECT_EQ(c.getPointAtDist(dist, p), 1);
            expectPointNear(p, c.pointAtLengthProj(t), 1e-8);
        }
    }
}

TEST(TqGeParabola, DistanceBeforeTheStartIsRefusedUnlessExtended) {
    const TqGeParabola c = crest();
    double t = 7.0;
    // A refused distance must leave the output alone, which the 7.0 makes visible. With the
    // extension allowed the call succeeds, but it answers the start of the curve and not a station
    // before it.
    EXPECT_EQ(c.getParamAtDist(-1.0, t), 0);
    EXPECT_EQ(t, 7.0);
    EXPECT_EQ(c.getParamAtDist(-1.0, t, true), 1);
    // The bisection ends at the host's point tolerance.
    EXPECT_NEAR(t, 0.0, ZcGeContext::gTol.equalPoint());
    t = 7.0;
    EXPECT_EQ(c.getParamAtDist(c.length() + 1.0, t), 0);
    EXPECT_EQ(t, 7.0);
}

TEST(TqGeParabola, PointAtADistanceOffTheCurveIsTheStartAndFails) {
    const TqGeParabola c = crest();
    ZcGePoint2d p(9.0, 9.0);
    // Unlike the parameter query, which keeps its output on failure, this one overwrites p with
    // the start point. Callers have to look at the return value, as p alone looks like a valid
    // point.
    EXPECT_EQ(c.getPointAtDist(c.length() + 5.0, p), 0);
    expectPointNear(p, c.basePoint(), 0.0);
    // The extension does not help here: a point 5 before the start is still refused, although the
    // parameter query accepts a negative distance when extended.
    EXPECT_EQ(c.getPointAtDist(-5.0, p, true), 0);
    EXPECT_EQ(c.getPointAtDist(c.length(), p), 1);
    expectPointNear(p, c.endPoint(), 1e-8);
}

TEST(TqGeParabola, RangeTestsFollowTheSideOfTheCurve) {
    // The forward curve accepts 0 to 100 and the backward one -100 to 0. The same size of
    // parameter is therefore valid or not depending on its sign: 50 is good forward and refused
    // backward.
    const TqGeParabola forward = crest();
    TqGeParabola backward = crest();
    backward.switchDirection();
    ZcGePoint2d p;
    struct Case {
        const TqGeParabola* curve;
        double param;
        int expected;
    };
    const Case cases[] = {{&forward, 0.0, 1},    {&forward, 100.0, 1},  {&forward, -0.5, 0},
                          {&forward, 100.5, 0},  {&backward, -50.0, 1}, {&backward, 50.0, 0},
                          {&backward, -100.5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        EXPECT_EQ(c.curve->getPointAtParam(c.param, p), c.expected);
        // With the extension flag each of these parameters is accepted, including those on the
        // wrong side of the start.
        EXPECT_EQ(c.curve->getPointAtParam(c.param, p, true), 1);
        double d = 0.0;
        EXPECT_EQ(c.curve->getDistAtParam(c.param, d), c.expected);
    }
    double d = 0.0;
    // The point lies straight above the top of a symmetric curve, so its distance along the curve
    // is half the length, although it is 76 away from the curve.
    EXPECT_EQ(forward.getDistAtPoint(ZcGePoint2d(50.0, 77.0), d), 1);
    EXPECT_NEAR(d, forward.length() * 0.5, 1e-9);
}

TEST(TqGeParabola, ParamAtPointFindsTheStationOfAPointOnTheCurve) {
    const TqGeParabola c = crest();
    double t = 0.0;
    EXPECT_EQ(c.getParamAtPoint(c.pointAtLengthProj(30.0), t), 1);
    EXPECT_NEAR(t, 30.0, 1e-9);
    // A point off the curve answers the station of its nearest curve point.
    EXPECT_EQ(c.getParamAtPoint(ZcGePoint2d(130.0, -0.5), t), 1);
    EXPECT_NEAR(t, 100.0, 0.0);
}

// Grades, directions and curvature

TEST(TqGeParabola, GradesAndTangentsAlongTheCurve) {
    // With the slope 0.04 - 0.0008x the grade at 25 is 0.02 and at 75 it is -0.02. The inverse
    // query must lead from 0.02 back to 25.
    const TqGeParabola c = crest();
    EXPECT_NEAR(c.gradeAtParam(25.0), 0.02, kCurveTol);
    EXPECT_NEAR(c.paramAtGrade(0.02), 25.0, kCurveTol);
    expectPointNear(c.pointAtGrade(0.0), ZcGePoint2d(50.0, 1.0), kCurveTol);
    EXPECT_NEAR(c.gradeAtPoint(c.pointAtLengthProj(75.0)), -0.02, 1e-9);
    EXPECT_NEAR(c.gradeAtDist(c.length() * 0.5), 0.0, 1e-9);
    const ZcGeVector2d start = c.startDirection();
    EXPECT_NEAR(start.x, 1.0 / std::sqrt(1.0 + 0.04 * 0.04), kCurveTol);
    EXPECT_NEAR(start.y, 0.04 / std::sqrt(1.0 + 0.04 * 0.04), kCurveTol);
    TqGeParabola back = c;
    back.switchDirection();
    // x stays +1 on a curve toward smaller x; only y turns.
    const ZcGeVector2d atEnd = back.tangentAtParam(0.0);
    EXPECT_GT(atEnd.x, 0.0);
    EXPECT_NEAR(atEnd.y, 0.04 / std::sqrt(1.0 + 0.04 * 0.04), kCurveTol);
    // The line passes through the given point with the tangent at the
    // nearest curve point.
    ZcGeLine2d line;
    // The end of the curve is the nearest point to (150, -20), so the line must run along the end
    // direction while passing through the given point exactly.
    const ZcGePoint2d off(150.0, -20.0);
    EXPECT_TRUE(c.tangentAtPointOn(off, line));
    expectPointNear(line.pointOnLine(), off, 0.0);
    EXPECT_NEAR(crossOf(line.direction(), c.endDirection()), 0.0, 1e-12);
}

TEST(TqGeParabola, TangentsFromAnOutsidePointTouchTheCurve) {
    std::mt19937 rng(1203);
    std::uniform_real_distribution<double> fraction(0.1, 0.9);
    std::uniform_real_distribution<double> rise(0.01, 0.3);
    int touched = 0;
    for (int i = 0; i < 40; ++i) {
        const TqGeParabola c = randomCurve(rng);
        // A point on the convex side, off the curve: outside it.
        const double t = c.lengthProj() * fraction(rng);
        // On a crest the outside is above the curve and on a sag below it. Comparing the grades
        // tells which of the two a random curve is.
        const double side = c.gradeOut() < c.gradeIn() ? 1.0 : -1.0;
        const ZcGePoint2d p = c.pointAtLengthProj(t) + ZcGeVector2d(0.0, side * rise(rng));
        ZcGeVector2dArray vectors;
        const int n = c.tangentAtPoint(p, vectors);
        EXPECT_EQ(n, vectors.length());
        for (int k = 0; k < n; ++k) {
            // The vector reaches from the given point to the point of tangency, so adding it must
            // land on the curve. Its length therefore matters to callers, not just its direction.
            const ZcGePoint2d q = p + vectors[k];
            EXPECT_NEAR(heightOver(c, q), 0.0, 1e-8);
            const ZcGeVector2d along = c.tangentAtParam(q.x - c.basePoint().x);
            // Normalised first, so the limit applies to the angle and does not grow with the
            // distance to the point of tangency.
            EXPECT_NEAR(crossOf(vectors[k].normal(), along), 0.0, 1e-8);
            ++touched;
        }
    }
    // The inner loop accepts any number of tangents, even none. This total keeps the test from
    // passing when hardly any were found.
    EXPECT_GT(touched, 40);
}

TEST(TqGeParabola, NoTangentsFromInsideOneFromTheCurve) {
    const TqGeParabola c = crest();
    ZcGeVector2dArray vectors;
    // Half a unit below the top is inside the crest, where no line can touch the curve. On the
    // curve the two tangents become one, which at the top is level.
    EXPECT_EQ(c.tangentAtPoint(ZcGePoint2d(50.0, 0.5), vectors), 0);
    EXPECT_EQ(c.tangentAtPoint(ZcGePoint2d(50.0, 1.0), vectors), 1);
    EXPECT_NEAR(vectors[0].y, 0.0, kCurveTol);
}

TEST(TqGeParabola, RadiusAndCurvature) {
    const TqGeParabola c = crest();
    EXPECT_NEAR(c.radiusAtParam(50.0), 1250.0, 1e-7);
    EXPECT_GT(c.curvatureAtParam(10.0), 0.0);
    // Curvature is 0.0008 / (1 + g²)^1.5 in size and depends on the square of the grade g, so 20
    // and 80 share one value.
    const double k = c.curvatureAtParam(80.0);
    // Only the branch of positive grade is answered: the station with the
    // grade 0.024 mirrors 80 (grade -0.024) about the top.
    EXPECT_NEAR(c.paramAtCurvature(k), 20.0, 1e-6);
    EXPECT_NEAR(c.paramAtRadius(1.0 / k), c.paramAtCurvature(k), 1e-9);
    // The greatest curvature is 0.0008, at the top. A request for 0.001 has no station and answers
    // kInfinite, as does a radius of 0.
    EXPECT_EQ(c.paramAtCurvature(1.0 / 1000.0), TqGeParabola::kInfinite);
    EXPECT_EQ(c.paramAtRadius(0.0), TqGeParabola::kInfinite);
    const ZcGePoint2d centre = c.center();
    EXPECT_NEAR(centre.x, 50.0, 1e-9);
    EXPECT_NEAR(centre.distanceTo(c.basePoint()), centre.distanceTo(c.endPoint()), 1e-7);
    // The sign of the radius tells a crest from a sag: the same shape turned upside down gives
    // -1250.
    EXPECT_NEAR(TqGeParabola(ZcGePoint2d(0.0, 0.0), -0.04, 0.04, 100.0).topRadius(), -1250.0, 1e-7);
}

// The straight curve

TEST(TqGeParabola, EqualGradesAnswerForTheStraightLine) {
    // Equal grades make the change of grade zero, which formulas for a parabola divide by. Each
    // query must therefore answer for a straight line or return its marker for no value.
    const TqGeParabola line(ZcGePoint2d(10.0, 5.0), 0.02, 0.02, 100.0);
    EXPECT_NEAR(line.length(), 100.0 * std::sqrt(1.0 + 0.02 * 0.02), 1e-9);
    double t = 0.0;
    EXPECT_EQ(line.getParamAtDist(line.length() * 0.25, t), 1);
    EXPECT_NEAR(t, 25.0, 1e-8);
    expectPointNear(line.topPoint(), ZcGePoint2d(TqGeParabola::kNoValue, TqGeParabola::kNoValue),
                    0.0);
    EXPECT_EQ(line.topRadius(), TqGeParabola::kInfinite);
    EXPECT_EQ(line.radiusAtParam(40.0), TqGeParabola::kInfinite);
    EXPECT_EQ(line.paramAtGrade(0.03), TqGeParabola::kInfinite);
    // Each station of the line has the grade 0.02. The answer is the start, while 0.03 occurs
    // nowhere and gives kInfinite.
    EXPECT_EQ(line.paramAtGrade(0.02), 0.0);
    EXPECT_EQ(line.paramAtCurvature(0.001), TqGeParabola::kInfinite);
    EXPECT_EQ(line.area(), 0.0);
    expectPointNear(line.center(), ZcGePoint2d(TqGeParabola::kNoValue, TqGeParabola::kNoValue),
                    0.0);
    // The foot of the perpendicular.
    const ZcGePoint2d p = line.pointAtLengthProj(30.0) + ZcGeVector2d(-0.02, 1.0) * 4.0;
    ZcGePoint2dArray feet;
    ASSERT_EQ(line.getNormalPoints(p, feet), 1);
    expectPointNear(feet[0], line.pointAtLengthProj(30.0), 1e-9);
    expectPointNear(line.closestPointTo(p), line.pointAtLengthProj(30.0), 1e-9);
    ZcGeVector2dArray vectors;
    EXPECT_EQ(line.tangentAtPoint(p, vectors), 0);
    EXPECT_EQ(line.tangentAtPoint(line.pointAtLengthProj(30.0), vectors), 1);
    ZcGePoint2dArray crossing;
    // The line starts at x = 10, so the crossing at x = 50 has the parameter 40.
    EXPECT_EQ(line.intersectWith(ZcGeLineSeg2d(ZcGePoint2d(50.0, 0.0), ZcGePoint2d(50.0, 20.0)),
                                 crossing),
              1);
    ASSERT_EQ(crossing.length(), 1);
    expectPointNear(crossing[0], line.pointAtLengthProj(40.0), 1e-9);
    // The return value says that something was found and is not a count: it is 1 here with two
    // points. The earlier crossing is gone from the array, so this call replaces the contents.
    EXPECT_EQ(line.intersectWith(ZcGeCircArc2d(line.pointAtLengthProj(50.0), 10.0), crossing), 1);
    EXPECT_EQ(crossing.length(), 2);
}

TEST(TqGeParabola, CurveWithoutLengthIsItsStartPoint) {
    // The grades differ but the length is 0, so the change of grade per unit of length would be a
    // division by zero. The results have to stay finite and fall back to the start point.
    const TqGeParabola point(ZcGePoint2d(3.0, 4.0), 0.01, -0.03, 0.0);
    expectPointNear(point.endPoint(), ZcGePoint2d(3.0, 4.0), 0.0);
    EXPECT_EQ(point.length(), 0.0);
    EXPECT_TRUE(std::isfinite(point.topRadius()));
    expectPointNear(point.topPoint(), ZcGePoint2d(3.0, 4.0), 0.0);
    EXPECT_EQ(point.paramAtCurvature(0.01), TqGeParabola::kInfinite);
    ZcGePoint2dArray feet;
    point.getNormalPoints(ZcGePoint2d(10.0, 10.0), feet, true);
    EXPECT_EQ(feet.length(), 1);
    EXPECT_TRUE(std::isfinite(feet[0].x));
}

// Transformations

TEST(TqGeParabola, MirrorAboutTheTopOfASymmetricCurveChangesNothing) {
    // The crest is its own mirror image about x = 50, so the start, both grades and the direction
    // of the run must come back unchanged.
    TqGeParabola c = crest();
    c.mirrorVert(c.topPoint());
    expectCurve(c, ZcGePoint2d(0.0, 0.0), 0.04, -0.04, 100.0, kCurveTol);
}

TEST(TqGeParabola, MirrorAndSwitchKeepTheShape) {
    std::mt19937 rng(1204);
    for (int i = 0; i < 10; ++i) {
        const TqGeParabola c = randomCurve(rng);
        TqGeParabola mirrored = c;
        const ZcGePoint2d axis(c.basePoint().x + 17.0, 0.0);
        mirrored.mirrorVert(axis);
        TqGeParabola switched = c;
        switched.switchDirection();
        EXPECT_EQ(switched.lengthProj(), -c.lengthProj());
        for (const double f : {0.0, 0.3, 1.0}) {
            const ZcGePoint2d p = c.pointAtLengthProj(c.lengthProj() * f);
            // A vertical axis changes x alone, to twice the axis less x, and keeps the height. The
            // mirrored curve must pass through each such image, while the switched curve must pass
            // through the original points.
            const ZcGePoint2d image(2.0 * axis.x - p.x, p.y);
            EXPECT_NEAR(heightOver(mirrored, image), 0.0, 1e-9);
            EXPECT_NEAR(heightOver(switched, p), 0.0, 1e-9);
        }
        expectPointNear(switched.endPoint(), c.basePoint(), 1e-9);
    }
}

// Sampling

TEST(TqGeParabola, SamplesInStationStepsEndAtTheirTarget) {
    const TqGeParabola c = crest();
    ZcGePoint2dArray points;
    ZcGeDoubleArray params;
    c.getSamplePointsProj(0.0, 10.0, 3.0, points, params);
    // The last step is cut from 3 to 1 so that the target 10 is itself a sample and is not
    // overshot.
    const double expected[] = {0.0, 3.0, 6.0, 9.0, 10.0};
    ASSERT_EQ(params.length(), 5);
    ASSERT_EQ(points.length(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(params[i], expected[i]);
        expectPointNear(points[i], c.pointAtLengthProj(expected[i]), 0.0);
    }
    // Outside the curve nothing is sampled.
    c.getSamplePointsProj(90.0, 120.0, 5.0, points, params);
    EXPECT_EQ(params.length(), 3);
    c.getSamplePointsProj(0.0, 10.0, -1.0, points, params);
    EXPECT_EQ(params.length(), 0);
}

TEST(TqGeParabola, SamplingThatWouldNeverEndSamplesTheTargetOnly) {
    const TqGeParabola c = crest();
    ZcGePoint2dArray points;
    ZcGeDoubleArray params;
    // A step of 0 would never reach the target, so the target alone is returned. On the reversed
    // curve the range from -20 to -10 with a step of 2 is answered the same way.
    c.getSamplePointsProj(0.0, 10.0, 0.0, points, params);
    ASSERT_EQ(params.length(), 1);
    EXPECT_EQ(params[0], 10.0);
    TqGeParabola back = c;
    back.switchDirection();
    back.getSamplePointsProj(-20.0, -10.0, 2.0, points, params);
    ASSERT_EQ(params.length(), 1);
    EXPECT_EQ(params[0], -10.0);
    expectPointNear(points[0], back.pointAtLengthProj(-10.0), 0.0);
}

TEST(TqGeParabola, CountedSamplesIncludeBothEnds) {
    const TqGeParabola c = crest();
    ZcGePoint2dArray points;
    // Both ends are part of the samples, so fewer than two cannot be served and the array is left
    // empty.
    for (const int count : {0, 1}) {
        c.getSamplePointsProj(count, points);
        EXPECT_TRUE(points.isEmpty());
        c.getSamplePoints(count, points);
        EXPECT_TRUE(points.isEmpty());
    }
    std::mt19937 rng(1205);
    for (int i = 0; i < 10; ++i) {
        const TqGeParabola r = randomCurve(rng);
        r.getSamplePointsProj(7, points);
        ASSERT_EQ(points.length(), 7);
        expectPointNear(points[6], r.endPoint(), 0.0);
        // Seven samples make six equal steps in x.
        EXPECT_NEAR(points[3].x - points[2].x, r.lengthProj() / 6.0, 1e-9);
        // These samples are equal in arc length, not in x, so the middle one must lie at half the
        // length. The ends get a small tolerance because their stations are found by a search.
        r.getSamplePoints(3, points);
        ASSERT_EQ(points.length(), 3);
        expectPointNear(points[0], r.basePoint(), 2.0 * ZcGeContext::gTol.equalPoint());
        expectPointNear(points[2], r.endPoint(), 1e-8);
        double d = 0.0;
        r.getDistAtPoint(points[1], d);
        EXPECT_NEAR(d, r.length() * 0.5, 1e-8);
    }
}

TEST(TqGeParabola, ACurveRunTowardSmallerStationsIsMeasuredAlongItsRun) {
    // The same curve run from its end: a distance d along the reversed run
    // is the point at the length minus d along the forward one.
    std::mt19937 rng(1215);
    std::uniform_real_distribution<double> fraction(0.05, 0.95);
    for (int i = 0; i < 20; ++i) {
        // The worked crest goes first, and the other 19 curves are random.
        const TqGeParabola forward = i == 0 ? crest() : randomCurve(rng);
        TqGeParabola reversed = forward;
        reversed.switchDirection();
        ASSERT_LT(reversed.lengthProj(), 0.0);
        const double whole = forward.length();
        const double d = whole * fraction(rng);
        double t = 0.0;
        ASSERT_EQ(reversed.getParamAtDist(d, t), 1) << i;
        EXPECT_LT(t, 0.0);
        ZcGePoint2d expected;
        ASSERT_EQ(forward.getPointAtDist(whole - d, expected), 1);
        expectPointNear(reversed.pointAtLengthProj(t), expected, 1e-8);
        ZcGePoint2d at;
        EXPECT_EQ(reversed.getPointAtDist(d, at), 1);
        expectPointNear(at, expected, 1e-8);
        // The size of the distance is compared without its sign, so nothing is fixed here about
        // the sign used on a reversed curve.
        double back = 0.0;
        reversed.getDistAtParam(t, back);
        EXPECT_NEAR(std::fabs(back), d, 1e-8);
        // Off the run, before its start or past its end, as on a forward curve.
        t = 7.0;
        EXPECT_EQ(reversed.getParamAtDist(-1.0, t), 0);
        EXPECT_EQ(reversed.getParamAtDist(whole + 1.0, t), 0);
        EXPECT_EQ(t, 7.0);
        // Three samples at equal lengths: the reversed curve's start, the
        // middle of the curve, its end.
        ZcGePoint2dArray points;
        reversed.getSamplePoints(3, points);
        ASSERT_EQ(points.length(), 3);
        expectPointNear(points[0], forward.endPoint(), 1e-8);
        expectPointNear(points[2], forward.basePoint(), 1e-8);
        ZcGePoint2d middle;
        forward.getPointAtDist(whole * 0.5, middle);
        expectPointNear(points[1], middle, 1e-8);
    }
    // The worked crest from (100, 0) back to (0, 0): 50 along it falls just
    // short of the top at 50 back, the curve being a little longer than 100.
    TqGeParabola back = crest();
    back.switchDirection();
    ASSERT_EQ(back.lengthProj(), -100.0);
    double t = 0.0;
    // The crest is about 100.027 long, so its top lies 50.013 along the run. A distance of 50 ends
    // some 0.013 short of it, at a parameter near -49.987, between the two limits below.
    ASSERT_EQ(back.getParamAtDist(50.0, t), 1);
    EXPECT_GT(t, -50.0);
    EXPECT_LT(t, -49.9);
}

TEST(TqGeParabola, TangentsFromAPointAreTheSameWhicheverWayTheCurveRuns) {
    std::mt19937 rng(1216);
    std::uniform_real_distribution<double> fraction(0.1, 0.9);
    std::uniform_real_distribution<double> rise(0.01, 0.3);
    int touched = 0;
    for (int i = 0; i < 20; ++i) {
        const TqGeParabola forward = randomCurve(rng);
        TqGeParabola reversed = forward;
        reversed.switchDirection();
        const double t = forward.lengthProj() * fraction(rng);
        const double side = forward.gradeOut() < forward.gradeIn() ? 1.0 : -1.0;
        const ZcGePoint2d p = forward.pointAtLengthProj(t) + ZcGeVector2d(0.0, side * rise(rng));
        ZcGeVector2dArray ahead, behind;
        const int n = forward.tangentAtPoint(p, ahead);
        // Must stop the test on a mismatch, because the loops below read n vectors from both
        // arrays.
        ASSERT_EQ(reversed.tangentAtPoint(p, behind), n) << i;
        // The same points of tangency, found from either end.
        for (int k = 0; k < n; ++k) {
            // The two runs may list their tangents in a different order, so each point of tangency
            // is looked for among all those of the reversed curve.
            bool same = false;
            for (int m = 0; m < n; ++m)
                same = same || (p + ahead[k]).isEqualTo(p + behind[m], ZcGeTol(1e-8, 1e-8));
            EXPECT_TRUE(same) << i << " " << k;
            ++touched;
        }
    }
    EXPECT_GT(touched, 20);
}

TEST(TqGeParabola, ChordHeightSamplingKeepsItsHeight) {
    const TqGeParabola c = crest();
    ZcGePoint2dArray points;
    // The whole curve's chord stands 1 below its top: a greater height needs
    // no point between the ends.
    c.getPointsByChordHeight(1.1, points);
    ASSERT_EQ(points.length(), 2);
    expectPointNear(points[0], c.basePoint(), 0.0);
    expectPointNear(points[1], c.endPoint(), 0.0);
    // No number of points reaches a chord height of zero or less. The two ends are returned
    // instead of dividing without end.
    for (const double height : {0.0, -1.0}) {
        ZcGePoint2dArray few;
        c.getPointsByChordHeight(height, few);
        EXPECT_EQ(few.length(), 2);
    }
    // The array is appended to.
    ZcGePoint2dArray more;
    more.append(ZcGePoint2d(-7.0, -7.0));
    // On the crest a chord over a step s stands about 0.0001s² off the curve, so a height of 0.01
    // gives steps near 10 and well over four points.
    c.getPointsByChordHeight(0.01, more);
    ASSERT_GT(more.length(), 4);
    EXPECT_EQ(more[0].x, -7.0);
    // Starts at 1 to pass over the point that was already in the array. It stops before the last
    // chord, which takes what is left of the curve and may be flatter than the height asked for.
    for (int i = 1; i + 2 < more.length(); ++i) {
        const ZcGePoint2d mid((more[i].x + more[i + 1].x) * 0.5, (more[i].y + more[i + 1].y) * 0.5);
        EXPECT_NEAR(c.distanceTo(mid), 0.01, 1e-6);
    }
    expectPointNear(more.last(), c.endPoint(), 1e-9);
}

// Queries

TEST(TqGeParabola, ClosestPointsAndNormalFeet) {
    const TqGeParabola c = crest();
    // On the curve: the curve point at its station.
    const ZcGePoint2d on = c.pointAtLengthProj(37.0);
    // A tolerance of 0 means that a point already on the curve comes back unchanged, without
    // rounding from a search.
    expectPointNear(c.closestPointTo(on), on, 0.0);
    EXPECT_TRUE(c.isOn(on));
    EXPECT_FALSE(c.isOn(on + ZcGeVector2d(0.0, 0.01)));
    // Below the centre of curvature the ends are nearer than the top, and
    // equally near: the start wins.
    expectPointNear(c.closestPointTo(ZcGePoint2d(50.0, -2000.0)), c.basePoint(), 0.0);
    // Beyond the end, a foot on the extension.
    const ZcGePoint2d far(130.0, -0.5);
    const ZcGePoint2d extended = c.closestPointTo(far, true);
    EXPECT_GT(extended.x, 100.0);
    expectPointNear(c.closestPointTo(far), c.endPoint(), 0.0);
    EXPECT_NEAR(c.distanceTo(far), far.distanceTo(c.endPoint()), 0.0);
    std::mt19937 rng(1206);
    std::uniform_real_distribution<double> offset(-20.0, 20.0);
    for (int i = 0; i < 20; ++i) {
        const TqGeParabola r = randomCurve(rng);
        const ZcGePoint2d p =
            r.pointAtLengthProj(r.lengthProj() * 0.5) + ZcGeVector2d(offset(rng), offset(rng));
        ZcGePoint2dArray feet;
        // With the curve extended at least one perpendicular foot exists for any point, so fewer
        // than one is an error. Each foot is checked by its own property: the line to p is at
        // right angles to the tangent there.
        const int n = r.getNormalPoints(p, feet, true);
        ASSERT_GE(n, 1);
        for (int k = 0; k < n; ++k) {
            const ZcGeVector2d along = r.tangentAtParam(feet[k].x - r.basePoint().x);
            EXPECT_NEAR((p - feet[k]).dotProduct(along), 0.0, 1e-7);
        }
        // The closest point need not be a foot, as it may be an end of the curve. It is therefore
        // compared with five points along the curve, both ends included, none of which may be
        // nearer.
        const ZcGePoint2d q = r.closestPointTo(p);
        for (const double f : {0.0, 0.25, 0.5, 0.75, 1.0})
            EXPECT_LE(p.distanceTo(q),
                      p.distanceTo(r.pointAtLengthProj(r.lengthProj() * f)) + 1e-9);
    }
}

TEST(TqGeParabola, AreaIsATwelfthOfGradeChangeTimesLengthSquared) {
    std::mt19937 rng(1207);
    for (int i = 0; i < 20; ++i) {
        const TqGeParabola r = randomCurve(rng);
        const double expected =
            std::fabs(r.gradeOut() - r.gradeIn()) * r.lengthProj() * r.lengthProj() / 12.0;
        // The tolerance grows with the area, since rounding does too. The added 1 keeps it from
        // vanishing for very flat or short curves.
        EXPECT_NEAR(r.area(), expected, 1e-9 * (1.0 + expected));
    }
}

TEST(TqGeParabola, SplitGivesTwoPartsOfTheSameCurveOrNone) {
    const TqGeParabola c = crest();
    TqGeParabola* first = nullptr;
    TqGeParabola* second = nullptr;
    c.getSplitCurves(0.0, first, second);
    // The caller owns both parts, so they go into unique_ptr at once. Split at the start, the
    // first part is a default curve and the second the whole crest; neither pointer is null.
    std::unique_ptr<TqGeParabola> a(first);
    std::unique_ptr<TqGeParabola> b(second);
    ASSERT_TRUE(a && b);
    expectDefaultCurve(*a);
    expectCurve(*b, ZcGePoint2d(0.0, 0.0), 0.04, -0.04, 100.0, kCurveTol);
    for (const double t : {-0.1, 100.1}) {
        TqGeParabola stale;
        // The pointers begin at a live object, so the check shows that a refused split sets them
        // to null and does not leave the old value for a caller to delete.
        TqGeParabola* p1 = &stale;
        TqGeParabola* p2 = &stale;
        c.getSplitCurves(t, p1, p2);
        EXPECT_EQ(p1, nullptr);
        EXPECT_EQ(p2, nullptr);
    }
    // Both raw pointers still hold the earlier parts, which a and b own. The call overwrites them,
    // and reset() then frees the old parts and takes over the new ones.
    c.getSplitCurves(30.0, first, second);
    a.reset(first);
    b.reset(second);
    // The cut is at (30, 0.84), where the grade is 0.04 - 0.024 = 0.016. Both parts share this
    // point and grade, and their lengths 30 and 70 add up to 100.
    expectCurve(*a, ZcGePoint2d(0.0, 0.0), 0.04, c.gradeAtParam(30.0), 30.0, kCurveTol);
    expectCurve(*b, c.pointAtLengthProj(30.0), c.gradeAtParam(30.0), -0.04, 70.0, kCurveTol);
}

// Intersections

TEST(TqGeParabola, SegmentTangentAtTheTopMeetsOnce) {
    const TqGeParabola c = crest();
    ZcGePoint2dArray points;
    // The line y = 1 touches the top, where the two roots fall together. One point must be
    // reported, not the same point twice.
    EXPECT_EQ(
        c.intersectWith(ZcGeLineSeg2d(ZcGePoint2d(0.0, 1.0), ZcGePoint2d(100.0, 1.0)), points), 1);
    ASSERT_EQ(points.length(), 1);
    expectPointNear(points[0], ZcGePoint2d(50.0, 1.0), kCurveTol);
}

TEST(TqGeParabola, ASegmentTangentAnywhereMeetsTheCurveOnce) {
    // Segments along the tangent at a point of the curve, reaching past it
    // on both sides: one point, the point of tangency, in every mode.
    std::mt19937 rng(1217);
    std::uniform_real_distribution<double> fraction(0.05, 0.95);
    std::uniform_real_distribution<double> reach(5.0, 300.0);
    for (int i = 0; i < 200; ++i) {
        const TqGeParabola c = randomCurve(rng);
        const double t = c.lengthProj() * fraction(rng);
        const ZcGePoint2d p = c.pointAtLengthProj(t);
        const ZcGeVector2d dir(1.0, c.gradeAtParam(t));
        // A tangent gives a double root, and rounding can turn that into two close roots or none
        // at all. Many random curves and reaches are tried because the error depends on the
        // numbers. The limit of 1e-6 allows for the square root taken near zero.
        const ZcGeLineSeg2d tangent(p - dir * reach(rng), p + dir * reach(rng));
        for (const ZcDb::Intersect mode : {ZcDb::kOnBothOperands, ZcDb::kExtendBoth}) {
            ZcGePoint2dArray points;
            EXPECT_EQ(c.intersectWith(tangent, points, mode), 1) << i;
            ASSERT_EQ(points.length(), 1) << i;
            expectPointNear(points[0], p, 1e-6);
        }
    }
}

TEST(TqGeParabola, SegmentCrossingsFollowTheMode) {
    const TqGeParabola c = crest();
    ZcGePoint2dArray points;
    // y = 0.64 meets the curve at x = 20 and 80.
    const ZcGeLineSeg2d across(ZcGePoint2d(0.0, 0.64), ZcGePoint2d(100.0, 0.64));
    EXPECT_EQ(c.intersectWith(across, points), 1);
    EXPECT_EQ(points.length(), 2);
    // This segment ends at x = 50 and so misses the crossing at 80. Extending the argument brings
    // that one back.
    const ZcGeLineSeg2d half(ZcGePoint2d(0.0, 0.64), ZcGePoint2d(50.0, 0.64));
    EXPECT_EQ(c.intersectWith(half, points), 1);
    ASSERT_EQ(points.length(), 1);
    expectPointNear(points[0], ZcGePoint2d(20.0, 0.64), 1e-9);
    EXPECT_EQ(c.intersectWith(half, points, ZcDb::kExtendArg), 1);
    EXPECT_EQ(points.length(), 2);
    // At x = 120 the extended parabola is at 4.8 - 5.76 = -0.96, within the segment's reach from 0
    // to -5. Only the curve has to be extended for them to meet.
    const ZcGeLineSeg2d beyond(ZcGePoint2d(120.0, 0.0), ZcGePoint2d(120.0, -5.0));
    EXPECT_EQ(c.intersectWith(beyond, points), 0);
    EXPECT_EQ(c.intersectWith(beyond, points, ZcDb::kExtendThis), 1);
    expectPointNear(points[0], c.pointAtLengthProj(120.0), 1e-9);
    // The top is at 1, so a level line at 2 has no crossing even with both sides extended.
    const ZcGeLineSeg2d above(ZcGePoint2d(0.0, 2.0), ZcGePoint2d(100.0, 2.0));
    EXPECT_EQ(c.intersectWith(above, points, ZcDb::kExtendBoth), 0);
}

TEST(TqGeParabola, IntersectionPointsLieOnBothCurves) {
    std::mt19937 rng(1208);
    std::uniform_real_distribution<double> fraction(0.0, 1.0);
    std::uniform_real_distribution<double> radius(5.0, 60.0);
    int found = 0;
    for (int i = 0; i < 40; ++i) {
        const TqGeParabola c = randomCurve(rng);
        const ZcGePoint2d p = c.pointAtLengthProj(c.lengthProj() * fraction(rng));
        const ZcGePoint2d q = c.pointAtLengthProj(c.lengthProj() * fraction(rng));
        const ZcGeVector2d lift(3.0 * fraction(rng) - 1.5, 3.0 * fraction(rng) - 1.5);
        // Runs through the neighbourhood of two curve points and past each by about their
        // distance. The lift tilts and shifts it, so that crossings fall at general places.
        const ZcGeLineSeg2d seg(p + lift - (q - p), q - lift + (q - p));
        ZcGePoint2dArray points;
        c.intersectWith(seg, points, ZcDb::kExtendBoth);
        for (int k = 0; k < points.length(); ++k, ++found) {
            EXPECT_NEAR(heightOver(c, points[k]), 0.0, 1e-8);
            EXPECT_NEAR(ZcGeLine2d(seg.startPoint(), seg.endPoint()).distanceTo(points[k]), 0.0,
                        1e-8);
        }
        // A circle about a curve point meets the extended curve at least twice.
        const ZcGeCircArc2d circle(p, radius(rng));
        c.intersectWith(circle, points, ZcDb::kExtendThis);
        EXPECT_GE(points.length(), 2);
        for (int k = 0; k < points.length(); ++k, ++found) {
            EXPECT_NEAR(heightOver(c, points[k]), 0.0, 1e-8);
            EXPECT_NEAR(points[k].distanceTo(circle.center()), circle.radius(), 1e-6);
        }
        const TqGeParabola other = randomCurve(rng);
        const TqGeParabola moved(p + lift, other.gradeIn(), other.gradeOut(), other.lengthProj());
        // The overload for two parabolas adds to the array. Without clearing it, the circle's
        // points would be tested against the moved parabola.
        points.removeAll();
        c.intersectWith(moved, points, ZcDb::kExtendBoth);
        for (int k = 0; k < points.length(); ++k, ++found) {
            EXPECT_NEAR(heightOver(c, points[k]), 0.0, 1e-8);
            EXPECT_NEAR(heightOver(moved, points[k]), 0.0, 1e-7);
        }
    }
    EXPECT_GT(found, 60);
}

TEST(TqGeParabola, ParabolaIntersectionAppendsAndLimitsToBothRanges) {
    const TqGeParabola c = crest();
    // The sag through (0, 1), (50, 0), (100, 1) crosses the crest at 0.5.
    const TqGeParabola sag(ZcGePoint2d(0.0, 1.0), ZcGePoint2d(50.0, 0.0), ZcGePoint2d(100.0, 1.0));
    ZcGePoint2dArray points;
    points.append(ZcGePoint2d(-1.0, -1.0));
    EXPECT_EQ(c.intersectWith(sag, points), 1);
    ASSERT_EQ(points.length(), 3);
    EXPECT_EQ(points[0].x, -1.0);
    EXPECT_NEAR(points[1].y, 0.5, 1e-9);
    EXPECT_NEAR(points[2].y, 0.5, 1e-9);
    // The first half of the same sag, from x = 0 to 50. It holds the crossing near 14.64 and
    // reaches the one near 85.36 only when extended.
    const TqGeParabola shortSag(ZcGePoint2d(0.0, 1.0), -0.04, 0.0, 50.0);
    points.removeAll();
    EXPECT_EQ(c.intersectWith(shortSag, points), 1);
    EXPECT_EQ(points.length(), 1);
    points.removeAll();
    EXPECT_EQ(c.intersectWith(shortSag, points, ZcDb::kExtendArg), 1);
    EXPECT_EQ(points.length(), 2);
    points.removeAll();
    // A curve shares all of its points with itself, so there is no finite set to report and the
    // answer is 0.
    EXPECT_EQ(c.intersectWith(c, points, ZcDb::kExtendBoth), 0);
}

TEST(TqGeParabola, ArcIntersectionKeepsToTheArcUnlessExtended) {
    const TqGeParabola c = crest();
    ZcGePoint2dArray points;
    // A circle about the middle of the chord crosses the curve twice, both
    // times on its upper half.
    const ZcGeCircArc2d upper(ZcGePoint2d(50.0, 0.0), 30.0, 0.0, kParabolaTestPi);
    const ZcGeCircArc2d lower(ZcGePoint2d(50.0, 0.0), 30.0, kParabolaTestPi, 2.0 * kParabolaTestPi);
    EXPECT_EQ(c.intersectWith(upper, points), 1);
    EXPECT_EQ(points.length(), 2);
    for (int k = 0; k < points.length(); ++k) EXPECT_GT(points[k].y, 0.0);
    // A circle inside the crest touching its top meets it once.
    EXPECT_EQ(c.intersectWith(ZcGeCircArc2d(ZcGePoint2d(50.0, -29.0), 30.0), points), 1);
    ASSERT_EQ(points.length(), 1);
    expectPointNear(points[0], ZcGePoint2d(50.0, 1.0), 1e-6);
    EXPECT_EQ(c.intersectWith(lower, points), 0);
    // Extending an arc completes its circle, which brings back the two crossings of the upper
    // half.
    EXPECT_EQ(c.intersectWith(lower, points, ZcDb::kExtendArg), 1);
    EXPECT_EQ(points.length(), 2);
}
