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

// Short arcs at survey coordinates: the arc keeps the given centre and the
// radius to the start exactly, and its ends and sweep are those of the
// circle, for either turning (a circle through three nearly collinear points
// would drift by centimetres to metres here).
TEST(FilletArcBuilder, ShortArcsAtSurveyCoordinatesKeepTheirCircle) {
    const ZcGePoint2d centre(6000123.25, 5999922.5);
    for (double radius : {500.0, 5000.0, 50000.0}) {
        for (double chord : {1e-3, 0.1, 1.0}) {
            for (double startAngle : {0.0, 0.7, 2.9, 4.4}) {
                for (double r : {1.0, -1.0}) {
                    SCOPED_TRACE(::testing::Message() << "R " << radius << " chord " << chord
                                                      << " at " << startAngle << " r " << r);
                    const double included = 2 * std::asin(chord / (2 * radius));
                    // The end lies the included angle away counter-clockwise
                    // from the start for r < 0, clockwise for r > 0.
                    const double endAngle = startAngle + (r > 0 ? -included : included);
                    const ZcGePoint2d start =
                        centre + ZcGeVector2d(std::cos(startAngle), std::sin(startAngle)) * radius;
                    const ZcGePoint2d end =
                        centre + ZcGeVector2d(std::cos(endAngle), std::sin(endAngle)) * radius;
                    ZcGeCircArc2d arc;
                    TqGeFillet::setCurve(arc, start, end, centre, r);
                    EXPECT_EQ(arc.center().x, centre.x);
                    EXPECT_EQ(arc.center().y, centre.y);
                    EXPECT_EQ(arc.radius(), start.distanceTo(centre));
                    EXPECT_EQ(arc.isClockWise(), r > 0);
                    // Rounding of the points at 6e6 moves their angles by
                    // about 1e-9 / R; the sweep is a difference of angles.
                    const double angleTol = 4e-9 / radius + 4e-15;
                    EXPECT_NEAR(arc.sweep(), included, angleTol);
                    expectNear(arc.startPoint(), start, 1e-8);
                    expectNear(arc.endPoint(), end, 1e-8);
                    // The other turning runs the long way round.
                    ZcGeCircArc2d other;
                    TqGeFillet::setCurve(&other, start, end, centre, -r);
                    EXPECT_NEAR(other.sweep(), 2 * M_PI - included, angleTol);
                    expectNear(other.startPoint(), start, 1e-8);
                }
            }
        }
    }
}

TEST(FilletArcBuilder, CoincidingEndsOrAZeroRadiusLeaveTheArc) {
    const ZcGeCircArc2d before(ZcGePoint2d(1, 2), 3, 0.5, 1.5);
    struct Case {
        const char* name;
        ZcGePoint2d start, end, centre;
    };
    for (const Case& c : {Case{"same ends", onCircle(1.0), onCircle(1.0), kCentre},
                          Case{"start at the centre", kCentre, onCircle(1.0), kCentre}}) {
        SCOPED_TRACE(c.name);
        for (double r : {1.0, -1.0}) {
            ZcGeCircArc2d arc = before;
            TqGeFillet::setCurve(&arc, c.start, c.end, c.centre, r);
            expectNear(arc.center(), before.center(), 0.0);
            EXPECT_EQ(arc.radius(), before.radius());
            EXPECT_EQ(arc.startAng(), before.startAng());
            EXPECT_EQ(arc.endAng(), before.endAng());
        }
    }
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
