// The arc builders of TqGeFillet: the three-point builder's turning and the
// bulge builder.
#include <cmath>

#include "fillet_testing.h"
#include "tqmathematics/tqgefilletframe.h"

namespace {

using namespace fillettest;

const ZcGePoint2d kCentre(3, -2);
constexpr double kRadius = 5;
ZcGePoint2d onCircle(double angle) {
    return kCentre + ZcGeVector2d(std::cos(angle), std::sin(angle)) * kRadius;
}

TEST(FilletArcBuilder, SignOfRadiusSetsTheTurningAndMagnitudeIsIgnored) {
    const ZcGePoint2d start = onCircle(0.3), end = onCircle(2.0);
    struct Case {
        double r;
        bool clockwise;
    };
    for (const Case c : {Case{-7, false}, Case{0, false}, Case{5, true}, Case{0.001, true},
                         Case{std::nan(""), false}}) {
        SCOPED_TRACE(c.r);
        ZcGeCircArc2d arc;
        TqGeFillet::setCurve(arc, start, end, kCentre, c.r);
        EXPECT_EQ(arc.isClockWise(), c.clockwise);
        expectNear(arc.center(), kCentre);
        EXPECT_NEAR(arc.radius(), kRadius, kTol);
        expectNear(arc.startPoint(), start);
        expectNear(arc.endPoint(), end);
    }
}

TEST(FilletArcBuilder, BothTurningsTogetherCoverTheCircle) {
    for (double a2 : {1.0, 2.5, 4.0, 6.0}) {
        SCOPED_TRACE(a2);
        const ZcGePoint2d start = onCircle(0.5), end = onCircle(0.5 + a2);
        ZcGeCircArc2d cw, ccw;
        TqGeFillet::setCurve(cw, start, end, kCentre, 1);
        TqGeFillet::setCurve(ccw, start, end, kCentre, -1);
        EXPECT_NEAR(cw.sweep() + ccw.sweep(), 2 * M_PI, kTol);
        EXPECT_NEAR(ccw.sweep(), a2, kTol);  // counter-clockwise from start reaches end after a2
        // Their middles are opposite points of the circle.
        expectNear(midOf(cw) + (midOf(ccw) - kCentre), kCentre);
    }
}

TEST(FilletArcBuilder, EndsOnADiameterStillTurnAsAsked) {
    const ZcGePoint2d start = onCircle(0), end = onCircle(M_PI);
    ZcGeCircArc2d cw, ccw;
    TqGeFillet::setCurve(cw, start, end, kCentre, 2);
    TqGeFillet::setCurve(ccw, start, end, kCentre, -2);
    EXPECT_TRUE(cw.isClockWise());
    EXPECT_FALSE(ccw.isClockWise());
    expectNear(midOf(cw), onCircle(-M_PI / 2));
    expectNear(midOf(ccw), onCircle(M_PI / 2));
}

TEST(FilletArcBuilder, PointerFormShapesTheSameArc) {
    const ZcGePoint2d start = onCircle(1), end = onCircle(-1);
    ZcGeCircArc2d byRef, byPtr;
    TqGeFillet::setCurve(byRef, start, end, kCentre, 3);
    TqGeFillet::setCurve(&byPtr, start, end, kCentre, 3);
    EXPECT_EQ(byRef.isClockWise(), byPtr.isClockWise());
    EXPECT_NEAR(byRef.sweep(), byPtr.sweep(), kTol);
    expectNear(midOf(byRef), midOf(byPtr));
}

TEST(FilletArcBuilder, BulgeArcHasTheLengthAndTurnsClockwiseForPositiveRadius) {
    // A quarter circle of radius 10 from (0, 0) to (10, 10): length 5π.
    const ZcGePoint2d start(0, 0), end(10, 10);
    ZcGeCircArc2d cw, ccw;
    TqGeFillet::setCurve(cw, start, end, 5 * M_PI, 10.0);
    TqGeFillet::setCurve(&ccw, start, end, 5 * M_PI, -10.0);
    EXPECT_NEAR(cw.radius(), 10, kTol);
    EXPECT_NEAR(cw.length(cw.startAng(), cw.endAng()), 5 * M_PI, 1e-9);
    for (const ZcGeCircArc2d* arc : {&cw, &ccw}) {
        const bool forward = arc->startPoint().isEqualTo(start) && arc->endPoint().isEqualTo(end);
        const bool backward = arc->startPoint().isEqualTo(end) && arc->endPoint().isEqualTo(start);
        EXPECT_TRUE(forward || backward);
    }
    expectNear(cw.center(), ZcGePoint2d(10, 0));   // clockwise from start: centre to the right
    expectNear(ccw.center(), ZcGePoint2d(0, 10));  // counter-clockwise: to the left
}

TEST(FilletArcBuilder, BulgeWithZeroRadiusLeavesTheArc) {
    ZcGeCircArc2d arc(ZcGePoint2d(1, 2), 3, 0.5, 1.5);
    TqGeFillet::setCurve(arc, ZcGePoint2d(0, 0), ZcGePoint2d(10, 0), 4.0, 0.0);
    expectNear(arc.center(), ZcGePoint2d(1, 2));
    EXPECT_EQ(arc.radius(), 3);
    EXPECT_EQ(arc.startAng(), 0.5);
    EXPECT_EQ(arc.endAng(), 1.5);
}

TEST(FilletArcBuilder, AnswerRuleComplementsOnlyForAPositiveRadius) {
    // Tangent points a quarter turn apart on a circle of radius 5 about (3, -2).
    tqmath::fillet::ArcAnswer answer;
    answer.ox = kCentre.x;
    answer.oy = kCentre.y;
    answer.t1x = onCircle(0.0).x;
    answer.t1y = onCircle(0.0).y;
    answer.t2x = onCircle(M_PI / 2).x;
    answer.t2y = onCircle(M_PI / 2).y;
    struct Case {
        double r;
        double sweep;
        ZcGePoint2d start;
    };
    for (const Case c : {Case{-5, M_PI / 2, onCircle(0.0)}, Case{0, M_PI / 2, onCircle(0.0)},
                         Case{5, 1.5 * M_PI, onCircle(M_PI / 2)}}) {
        SCOPED_TRACE(c.r);
        answer.r = c.r;
        ZcGeCircArc2d arc;
        answer.build(arc);
        EXPECT_FALSE(arc.isClockWise());
        EXPECT_NEAR(arc.radius(), std::abs(c.r), kTol);
        EXPECT_NEAR(arc.sweep(), c.sweep, kTol);
        if (c.r != 0) expectNear(arc.startPoint(), c.start);
    }
}

}  // namespace
