// The evaluation and conversion members of TqGeSpiral: parameters, tangents,
// closest points, sampling, intersections with host curves, bulges and the
// numeric text members.
#include <cmath>

#include "spiral_testing.h"

namespace {

using namespace spiraltest;

const double kPi = std::acos(-1.0);

TEST(SpiralMembers, ParametersAreFractionsOfTheLength) {
    const TqGeSpiral s = transition(-2.0);
    const double L = s.length();
    EXPECT_NEAR(L, 120.0 + 2.0 * (120.0 / 500.0),
                1e-12);  // the outer side of a right turn is longer
    EXPECT_DOUBLE_EQ(s.length(0.25, 0.75, 0.0), 0.5 * L);
    EXPECT_DOUBLE_EQ(s.length(0.75, 0.25, 0.0), 0.5 * L);
    EXPECT_DOUBLE_EQ(s.length(0.4, 1e-3), 0.4 * L);
    EXPECT_EQ(s.lengthAtAzimuth(1.0), kNo);
    EXPECT_DOUBLE_EQ(s.paramOf(30.0), 30.0 / L);
    for (double p : {0.0, 0.3, 0.5, 1.0}) EXPECT_NEAR(s.paramOf(s.evalPoint(p)), p, 1e-10);
    // Radius: the offset curve's; the base reaches 250 at the end, so 252 here.
    EXPECT_NEAR(s.radiusAtParam(1.0), 252.0, 1e-8);
    EXPECT_NEAR(s.paramAtRadius(252.0), 1.0, 1e-12);
    int code = 99;
    EXPECT_EQ(s.radiusAtParam(0.0, &code), kInf);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(s.radiusAtParam(3.0, &code), kNo);  // beyond the end
    EXPECT_LT(code, 0);
    EXPECT_EQ(s.paramAtRadius(100.0), kNo);  // tighter than the spiral gets
}

TEST(SpiralMembers, FromAStraightRadiusRIsReachedAtASquaredOverR) {
    const double A = 180.0;
    const TqGeSpiral s(ZcGePoint2d(1e6, 2e6), ZcGeVector2d(-1, 0), -kInf, 90.0, A * A / 90.0, 0.0);
    for (double R : {900.0, 400.0, 150.0, 90.0}) {
        EXPECT_NEAR(s.paramAtRadius(R) * s.length(), A * A / R, 1e-9 * s.length());
        EXPECT_NEAR(std::fabs(s.radiusAtParam(A * A / R / s.length())), R, 1e-8 * R);
    }
}

TEST(SpiralMembers, EvaluationOfAnInvalidSpiralHasNoValue) {
    const TqGeSpiral s(ZcGePoint2d(0, 0), ZcGeVector2d(1, 0), 0.0, 5.0, 10.0, 0.0);
    EXPECT_TRUE(isNoValue(s.evalPoint(0.5)));
    EXPECT_TRUE(isNoValue(s.startPoint()));
    EXPECT_TRUE(isNoValue(s.tangent(0.5)));
    EXPECT_TRUE(isNoValue(s.closestPointTo(ZcGePoint2d(1, 1))));
    EXPECT_EQ(s.paramOf(ZcGePoint2d(1, 1)), kNo);
    EXPECT_EQ(s.length(), 10.0);  // offset 0: the base length, no library call
}

TEST(SpiralMembers, TangentsAreUnitAndFollowTheCurve) {
    const TqGeSpiral s = transition(0.75);
    for (double p : {0.0, 0.2, 0.6, 1.0}) {
        const ZcGeVector2d t = s.tangent(p);
        EXPECT_NEAR(t.length(), 1.0, 1e-14);
        // The chord over a short piece runs along the tangent at its middle.
        const double h = 1e-3;
        const double pa = std::max(0.0, p - h), pb = std::min(1.0, p + h);
        const ZcGeVector2d d = (s.evalPoint(pb) - s.evalPoint(pa)).normal();
        const ZcGeVector2d tm = s.tangent(0.5 * (pa + pb));
        EXPECT_NEAR(d.x, tm.x, 1e-7);
        EXPECT_NEAR(d.y, tm.y, 1e-7);
        // The tangent at a point of the curve is the tangent at its parameter.
        const ZcGeVector2d tp = s.tangent(s.evalPoint(p));
        EXPECT_NEAR(tp.x, t.x, 1e-9);
        EXPECT_NEAR(tp.y, t.y, 1e-9);
    }
}

TEST(SpiralMembers, TangentAtAPointWithoutAnswerIsTheNoValueVector) {
    // The normalised no-value vector would be (-0.707, -0.707), a plausible
    // direction; the member gives the no-value vector itself.
    const TqGeSpiral bad(ZcGePoint2d(0, 0), ZcGeVector2d(1, 0), 0.0, 5.0, 10.0, 0.0);
    EXPECT_TRUE(isNoValue(bad.tangent(ZcGePoint2d(3, 4), ZcGeContext::gTol)));
    ZcGeLine2d line(ZcGePoint2d(5, 5), ZcGeVector2d(0, 1));
    EXPECT_FALSE(bad.tangent(ZcGePoint2d(3, 4), line));
    EXPECT_EQ(line.pointOnLine().x, 5.0);  // untouched
    // With an answer: a line through the origin along the tangent.
    const TqGeSpiral s = transition();
    ASSERT_TRUE(s.tangent(s.evalPoint(0.5), line));
    EXPECT_EQ(line.pointOnLine().x, 0.0);
    EXPECT_EQ(line.pointOnLine().y, 0.0);
    const ZcGeVector2d t = s.tangent(0.5);
    EXPECT_NEAR(line.direction().x, t.x, 1e-9);
    EXPECT_NEAR(line.direction().y, t.y, 1e-9);
}

TEST(SpiralMembers, ClosestPointsDistancesAndIsOn) {
    const TqGeSpiral s = transition(-1.0);
    const ZcGePoint2d on = s.evalPoint(0.4);
    const ZcGeVector2d t = s.tangent(0.4);
    const ZcGePoint2d off = on + t.perpVector() * 3.0;  // 3 to the left, along the normal
    expectNear(s.closestPointTo(off), on, 1e-8);
    EXPECT_NEAR(s.distanceTo(off), 3.0, 1e-8);
    EXPECT_TRUE(s.isOn(on));
    EXPECT_FALSE(s.isOn(off));
    EXPECT_TRUE(s.isOn(off, ZcGeTol(3.5, 1e-9)));
    ZcArray<ZcGePoint2d> feet;
    feet.append(ZcGePoint2d(1, 2));  // kept: the member appends
    EXPECT_TRUE(s.getNormalPoints(off, feet));
    ASSERT_GE(feet.length(), 2);
    EXPECT_EQ(feet[0].x, 1.0);
    bool found = false;
    for (int i = 1; i < feet.length(); ++i) found = found || feet[i].distanceTo(on) < 1e-8;
    EXPECT_TRUE(found);
    // Far behind the start there is no foot.
    ZcArray<ZcGePoint2d> none;
    EXPECT_FALSE(s.getNormalPoints(s.startPoint() - s.tangent(0.0) * 50.0, none));
    EXPECT_EQ(none.length(), 0);
}

TEST(SpiralMembers, SamplingWorkedNumbers) {
    const TqGeSpiral s = transition();
    ZcArray<ZcGePoint2d> pts;
    s.getSamplePoints(2, pts);
    s.getSamplePoints(1, pts);
    s.getSamplePoints(-4, pts);
    EXPECT_EQ(pts.length(), 0);
    s.getSamplePoints(4, pts);  // steps of 0.25 sum to 1 exactly
    ASSERT_EQ(pts.length(), 5);
    for (int i = 0; i < 5; ++i) expectNear(pts[i], s.evalPoint(0.25 * i), 1e-9);
    // Descending parameters sample from the smaller; nothing is removed first.
    ZcArray<double> params;
    s.getSamplePoints(0.5, 0.0, 30.0, pts, params);  // 0.5 * 120 / 30 = 2 steps
    ASSERT_EQ(params.length(), 3);
    EXPECT_EQ(params[0], 0.0);
    EXPECT_EQ(params[1], 0.25);
    EXPECT_EQ(params[2], 0.5);
    EXPECT_EQ(pts.length(), 8);
    // A spacing of 0 or less gives three steps; so does a count of 1 or less.
    params.setLogicalLength(0);
    s.getSamplePoints(0.0, 0.75, 0.0, pts, params);
    EXPECT_EQ(params.length(), 4);
    params.setLogicalLength(0);
    s.getSamplePoints(0.0, 0.75, 1000.0, pts, params);  // 90 / 1000 rounds to 0
    EXPECT_EQ(params.length(), 4);
}

TEST(SpiralMembers, SamplingEqualParametersGivesTheSinglePoint) {
    const TqGeSpiral s = transition();
    ZcArray<ZcGePoint2d> pts;
    ZcArray<double> params;
    s.getSamplePoints(0.4, 0.4, 10.0, pts, params);
    ASSERT_EQ(pts.length(), 1);
    EXPECT_EQ(params[0], 0.4);
    expectNear(pts[0], s.evalPoint(0.4), 1e-12);
    // A range below the rounding of its start also ends.
    params.setLogicalLength(0);
    s.getSamplePoints(0.5, std::nextafter(0.5, 1.0), 0.0, pts, params);
    EXPECT_LE(params.length(), 2);
}

TEST(SpiralMembers, NumericTextMembers) {
    EXPECT_EQ(OpenSpiral::tqRound(2.5, 10), 3.0);
    EXPECT_EQ(OpenSpiral::tqRound(-2.5, 10), -3.0);
    EXPECT_EQ(OpenSpiral::tqRound(2.49, 10), 2.0);
    EXPECT_EQ(OpenSpiral::tqRound(-2.49, 10), -2.0);
    EXPECT_EQ(OpenSpiral::tqRound(0.0, 10), 0.0);
    // Trimming to the decimals first: 2.49999999999 shows as 2.5000000000 with 10 decimals.
    EXPECT_EQ(OpenSpiral::tqRound(2.49999999999, 10), 3.0);
    EXPECT_EQ(OpenSpiral::tqRound(2.49999999999, 11), 2.0);
    EXPECT_EQ(std::wstring(OpenSpiral::tqDoubleToStr(3.14159, 2).GetString()), L"3.14");
    EXPECT_EQ(std::wstring(OpenSpiral::tqDoubleToStr(-0.5, 0).GetString()), L"-0");
    EXPECT_EQ(std::wstring(OpenSpiral::tqDoubleToStr(1.0 / 3, 10).GetString()), L"0.3333333333");
    EXPECT_EQ(OpenSpiral::tqTrimDouble(1.23456, 3), 1.235);
}

TEST(SpiralMembers, BulgeWorkedNumbers) {
    const ZcGePoint2d a(100, 200), b(110, 200);
    // A chord longer than the diameter, or of zero length: 0.
    EXPECT_EQ(TqGeSpiral::bulgeFromRadius(a, b, 4.0), 0.0);
    EXPECT_EQ(TqGeSpiral::bulgeFromRadius(a, a, 4.0), 0.0);
    // A chord equal to the diameter: a half circle, bulge 1.
    EXPECT_NEAR(TqGeSpiral::bulgeFromRadius(a, b, 5.0), 1.0, 1e-9);
    EXPECT_NEAR(TqGeSpiral::bulgeFromRadius(a, b, -5.0), 1.0, 1e-9);
    // The short arc of radius R on chord c turns by 2 asin(c / 2R); the long
    // one by 2 pi less that.
    for (double R : {6.0, 20.0, 1000.0}) {
        const double theta = 2 * std::asin(10.0 / (2 * R));
        EXPECT_NEAR(TqGeSpiral::bulgeFromRadius(a, b, R), std::tan(theta / 4), 1e-9);
        EXPECT_NEAR(TqGeSpiral::bulgeFromRadius(a, b, -R), std::tan((2 * kPi - theta) / 4), 1e-7);
    }
}

// Short chords at survey coordinates: the bulge gives back an arc of the
// radius on the chord (the host's bulge arc) to rounding, for chords down to
// a millimetre on radii up to 50 km (an arc through the chord's middle would
// be off by parts in 1e5 here).
TEST(SpiralMembers, BulgeOfShortChordsAtSurveyCoordinates) {
    const ZcGePoint2d a(6000123.25, 5999922.5);
    for (double R : {500.0, 5000.0, 50000.0}) {
        for (double c : {1e-3, 0.1, 2.0}) {
            for (double dir : {0.3, 2.2}) {
                SCOPED_TRACE(::testing::Message() << "R " << R << " chord " << c << " dir " << dir);
                const ZcGePoint2d b = a + ZcGeVector2d(std::cos(dir), std::sin(dir)) * c;
                const double chord = a.distanceTo(b);
                const double bulge = TqGeSpiral::bulgeFromRadius(a, b, R);
                const ZcGeCircArc2d arc(a, b, bulge);
                EXPECT_NEAR(arc.radius(), R, 1e-12 * R);
                // The sweep is kept as a difference of angles up to 2 pi.
                EXPECT_NEAR(arc.sweep(), 2 * std::asin(chord / (2 * R)), 4e-15);
                // The long arc's bulge is the reciprocal (tan x tan(pi/2 - x) = 1).
                EXPECT_NEAR(TqGeSpiral::bulgeFromRadius(a, b, -R) * bulge, 1.0, 1e-14);
            }
        }
    }
}

TEST(SpiralMembers, IntersectionsWithLinearEntities) {
    const TqGeSpiral s = transition();
    const ZcGePoint2d c = s.evalPoint(0.5);
    const ZcGeVector2d n = s.tangent(0.5).perpVector();
    ZcArray<ZcGePoint2d> pts;
    pts.append(ZcGePoint2d(0, 0));  // emptied first
    // A segment across the curve.
    ASSERT_TRUE(s.intersectWith(ZcGeLineSeg2d(c - n * 5.0, c + n * 5.0), pts));
    ASSERT_EQ(pts.length(), 1);
    expectNear(pts[0], c, 1e-8);
    // A segment that stops short: no point, still a success.
    ASSERT_TRUE(s.intersectWith(ZcGeLineSeg2d(c + n * 1.0, c + n * 5.0), pts));
    EXPECT_EQ(pts.length(), 0);
    // A ray from there away from the curve is its whole line.
    ASSERT_TRUE(s.intersectWith(ZcGeRay2d(c + n * 1.0, n), pts));
    ASSERT_EQ(pts.length(), 1);
    expectNear(pts[0], c, 1e-8);
    ASSERT_TRUE(s.intersectWith(ZcGeLine2d(c + n * 7.0, n), pts));
    EXPECT_EQ(pts.length(), 1);
    // The segment operation: all = 0 keeps only points on the segment.
    const ZcGePoint2d p = s.evalPoint(0.2), q = s.evalPoint(0.9);
    const ZcGeLineSeg2d inner(p + (q - p) * 0.3, p + (q - p) * 0.6);
    EXPECT_EQ(s.math_getPointIntersection(inner, pts, 0), 3);
    EXPECT_EQ(pts.length(), 0);
    EXPECT_EQ(s.math_getPointIntersection(inner, pts, 1), 3);
    ASSERT_EQ(pts.length(), 2);
    expectNear(pts[0], p, 1e-6);
    expectNear(pts[1], q, 1e-6);
    for (int i = 0; i < 2; ++i) EXPECT_NEAR(s.distanceTo(pts[i]), 0.0, 1e-8);
}

TEST(SpiralMembers, IntersectionsWithArcsAndCircles) {
    const TqGeSpiral s = transition(0.5);
    const ZcGePoint2d m = s.evalPoint(0.5);
    const ZcGePoint2d centre = m + ZcGeVector2d(2.0, -1.0);
    const double r = 25.0;
    ZcArray<ZcGePoint2d> all;
    ASSERT_TRUE(s.intersectWith(ZcGeCircArc2d(centre, r), all));
    ASSERT_EQ(all.length(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(all[i].distanceTo(centre), r, 1e-9);
        EXPECT_NEAR(s.distanceTo(all[i]), 0.0, 1e-8);
    }
    // An arc that holds only the first crossing, counter-clockwise and the
    // same arc described clockwise: the same point either way.
    const double a0 = (all[0] - centre).angle();
    const ZcGeCircArc2d ccw(centre, r, a0 - 0.1, a0 + 0.1);
    ZcArray<ZcGePoint2d> one;
    ASSERT_TRUE(s.intersectWith(ccw, one));
    ASSERT_EQ(one.length(), 1);
    expectNear(one[0], all[0], 1e-9);
    const ZcGeCircArc2d cw(ccw.startPoint(), centre + (all[0] - centre).rotateBy(kPi),
                           ccw.endPoint());
    ZcGeCircArc2d cwArc(ccw.endPoint(), all[0],
                        ccw.startPoint());  // clockwise through the crossing
    ASSERT_TRUE(cwArc.isClockWise());
    ASSERT_TRUE(s.intersectWith(cwArc, one));
    ASSERT_EQ(one.length(), 1);
    expectNear(one[0], all[0], 1e-9);
    (void)cw;
}

TEST(SpiralMembers, IntersectionsWithSpirals) {
    const TqGeSpiral a = transition();
    const ZcGePoint2d m = a.evalPoint(0.5);
    const TqGeSpiral b(m + ZcGeVector2d(-40, 30), ZcGeVector2d(1, -0.6), -kInf, 80.0, 100.0, 0.3);
    ZcArray<ZcGePoint2d> pts;
    ASSERT_TRUE(a.intersectWith(b, pts));
    ASSERT_GE(pts.length(), 1);
    for (int i = 0; i < pts.length(); ++i) {
        EXPECT_NEAR(a.distanceTo(pts[i]), 0.0, 1e-8);
        EXPECT_NEAR(b.distanceTo(pts[i]), 0.0, 1e-8);
    }
    const TqGeSpiral bad(ZcGePoint2d(0, 0), ZcGeVector2d(1, 0), 0.0, 5.0, 10.0, 0.0);
    EXPECT_FALSE(a.intersectWith(bad, pts));
    EXPECT_EQ(pts.length(), 0);
}

TEST(SpiralMembers, PolylineOperationAppendsAndRefusesBadSteps) {
    const TqGeSpiral s = transition(1.0);
    ZcArray<ZcGePoint3d> pts;
    pts.append(ZcGePoint3d(1, 2, 3));
    ASSERT_EQ(s.math_getPolyline(s.length() / 10, pts), 0);
    ASSERT_EQ(pts.length(), 12);
    EXPECT_EQ(pts[0].z, 3.0);
    for (int i = 1; i < 12; ++i)
        EXPECT_NEAR(s.distanceTo(ZcGePoint2d(pts[i].x, pts[i].y)), 0.0, 1e-8);
    EXPECT_GT(pts[11].z, 0.0);  // a right turn: positive radii
    for (double step : {0.0, -5.0, std::nan(""), HUGE_VAL})
        EXPECT_EQ(s.math_getPolyline(step, pts), -10);
    // A step so small that the buffer would need more than ten million records.
    EXPECT_EQ(s.math_getPolyline(1e-7, pts), -10);
    // Unknown length (an offset on an invalid spiral).
    const TqGeSpiral bad(ZcGePoint2d(0, 0), ZcGeVector2d(1, 0), 0.0, 5.0, 10.0, 1.0);
    EXPECT_EQ(bad.math_getPolyline(1.0, pts), -10);
    EXPECT_EQ(pts.length(), 12);
}

TEST(SpiralMembers, TangentPointsAppend) {
    const TqGeSpiral s = transition();
    const ZcGePoint2d e = s.endPoint();
    const ZcGeVector2d t = s.tangent(1.0);
    const ZcGePoint2d q = e + t * 60.0 + t.perpVector() * 20.0;  // ahead, on the outer side
    ZcArray<ZcGePoint2d> pts;
    pts.append(q);
    const int n = s.math_getTangentPoints(q, pts);
    ASSERT_GE(n, 1);
    ASSERT_EQ(pts.length(), n + 1);
    for (int i = 1; i <= n; ++i) {
        const ZcGeVector2d ti = s.tangent(pts[i]);
        EXPECT_NEAR(ti.crossProduct(q - pts[i]), 0.0, 1e-7);
    }
}

TEST(SpiralMembers, OffsetCurvesStayAtTheirOffset) {
    for (double off : {-3.0, 2.0}) {
        const TqGeSpiral s = transition(off);
        TqGeSpiral base = s;
        base.setOffset(0.0);
        for (double p : {0.0, 0.33, 0.66, 1.0})
            EXPECT_NEAR(base.distanceTo(s.evalPoint(p)), std::fabs(off), 1e-8);
        // Beyond the centre of curvature no offset curve exists.
        TqGeSpiral past = transition(260.0);
        EXPECT_FALSE(past.isValid());
    }
}

}  // namespace
