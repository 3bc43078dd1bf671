// Clothoid services, tangent-circle clothoid variants and the clothoid in a
// triangle: answers checked against spirals evaluated by the spiral routines.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "service_support.h"

using namespace constrtest;

namespace {

constexpr double kInf = 1e20;

// The clothoid from a straight along x at the origin to radius r (turning
// left), as a spiral the spiral routines evaluate.
Spiral transition(double r, double len) {
    Spiral s;
    s.r0 = -kInf;
    s.r1 = r;
    s.len = len;
    return s;
}

}  // namespace

TEST(ServiceRoutines, ShiftOfATransitionFromAStraightIsTheCircleGapBeyondItsRadius) {
    for (double r : {60.0, 300.0, 1500.0})
        for (double len : {20.0, 80.0, 150.0}) {
            SCOPED_TRACE(r * 1000 + len);
            double a = kInf, b = r, l = len, shift = -1;
            ASSERT_EQ(TQ_JCL_FA1(&a, &b, &l, &shift), 0);
            const Frame end = frameAt(transition(r, len), len);
            // The circle's centre lies r + shift from the tangent (the x axis).
            EXPECT_NEAR(end.centre.y, r + shift, kFact);
            // The inverse gives the length back.
            double back = -1;
            ASSERT_EQ(TQ_JCL_FA2(&a, &b, &back, &shift), 0);
            EXPECT_NEAR(back, len, 1e-8 * len);
        }
}

TEST(ServiceRoutines, ShiftBetweenTwoCirclesIsTheirGap) {
    double a = 500, b = 200, len = 80, shift = -1;
    ASSERT_EQ(TQ_JCL_FA1(&a, &b, &len, &shift), 0);
    Spiral s;
    s.r0 = -500;
    s.r1 = 200;
    s.len = 80;
    const Frame f0 = frameAt(s, 0), f1 = frameAt(s, 80);
    const double d = std::hypot(f1.centre.x - f0.centre.x, f1.centre.y - f0.centre.y);
    EXPECT_NEAR(shift, 500 - 200 - d, kFact);
    EXPECT_GT(shift, 0);
    double back = -1;
    ASSERT_EQ(TQ_JCL_FA2(&a, &b, &back, &shift), 0);
    EXPECT_NEAR(back, 80, 1e-8 * 80);
}

TEST(ServiceRoutines, ShiftRoutinesRefuseEqualRadiiAndUnreachableShifts) {
    double a = 200, b = 200, len = 50, shift = 7;
    EXPECT_NE(TQ_JCL_FA1(&a, &b, &len, &shift), 0);
    EXPECT_EQ(shift, 7);
    a = kInf;
    b = 100;
    shift = 1e6;  // more than any transition turning less than half a revolution
    EXPECT_NE(TQ_JCL_FA2(&a, &b, &len, &shift), 0);
    EXPECT_EQ(len, 50);
}

TEST(ServiceRoutines, ElementsOfATransitionMatchTheSpiral) {
    const double r = 250, len = 90;
    double a = r, b = len, x = 0, y = 0, p = 0, xm = 0;
    ASSERT_EQ(TQ_JCL_FRA1(&a, &b, &x, &y, &p, &xm), 0);
    const Frame end = frameAt(transition(r, len), len);
    EXPECT_NEAR(x, end.p.x, kFact);
    EXPECT_NEAR(y, end.p.y, kFact);
    EXPECT_NEAR(xm, end.centre.x, kFact);
    EXPECT_NEAR(p, end.centre.y - r, kFact);
    // The same elements by the other services.
    double p2 = 0, xm2 = 0;
    ASSERT_EQ(TQ_JCL_F22(&a, &b, &p2, &xm2), 0);
    EXPECT_EQ(p2, p);
    EXPECT_EQ(xm2, xm);
    double l = 0, x3 = 0, y3 = 0, xm3 = 0;
    ASSERT_EQ(TQ_JCL_FRA2(&a, &l, &p, &x3, &y3, &xm3), 0);
    EXPECT_NEAR(l, len, 1e-8 * len);
    EXPECT_NEAR(x3, x, 1e-7);
    EXPECT_NEAR(y3, y, 1e-7);
    double l4 = 0, xm4 = 0;
    ASSERT_EQ(TQ_JCL_F40(&a, &p, &l4, &xm4), 0);
    EXPECT_NEAR(l4, len, 1e-8 * len);
    EXPECT_NEAR(xm4, xm, 1e-7);
}

TEST(ServiceRoutines, TotalLengthOfSpiralArcSpiralInACorner) {
    // A right-angle corner: the arc turns by the rest of the deflection.
    double p[6] = {0, 0, 100, 0, 100, 100};
    double r = 100, l1 = 50, l2 = 30, total = 0;
    ASSERT_EQ(TQ_JCL_F17(&p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &r, &l1, &l2, &total), 0);
    const double arcTurn = M_PI / 2 - l1 / (2 * r) - l2 / (2 * r);
    EXPECT_NEAR(total, l1 + l2 + r * arcTurn, 1e-12);
    // Clothoids that turn more than the corner leave no room for the arc.
    l1 = 200;
    l2 = 200;
    total = -3;
    EXPECT_NE(TQ_JCL_F17(&p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &r, &l1, &l2, &total), 0);
    EXPECT_EQ(total, -3);
}

TEST(ServiceRoutines, CentreDistanceOfCirclesJoinedThroughAStraight) {
    // Without clothoids the circles touch the straight e apart.
    double a = 100, b = 60, c = 0, d = 0, e = 40, x = 0;
    ASSERT_EQ(TQ_JCL_SF1(&a, &b, &c, &d, &e, &x), 0);
    EXPECT_NEAR(x, std::hypot(40, 160), 1e-12);
    ASSERT_EQ(TQ_JCL_UF1(&a, &b, &c, &d, &e, &x), 0);
    EXPECT_NEAR(x, std::hypot(40, 40), 1e-12);
    // With clothoids: each circle's centre lies r + p off the straight, Xm
    // before its end.
    c = 50;
    d = 30;
    ASSERT_EQ(TQ_JCL_SF1(&a, &b, &c, &d, &e, &x), 0);
    const Frame f1 = frameAt(transition(100, 50), 50), f2 = frameAt(transition(60, 30), 30);
    EXPECT_NEAR(x, std::hypot(f1.centre.x + 40 + f2.centre.x, f1.centre.y + f2.centre.y), 1e-8);
}

TEST(ServiceRoutines, PermissibleRingOfAnEggTransition) {
    double a = 300, b = 120, x = -1, y = -1;
    ASSERT_EQ(TQ_JCL_F21(&a, &b, &x, &y), 0);
    EXPECT_EQ(y, 180);
    ASSERT_GE(x, 0);
    ASSERT_LT(x, y);
    // A centre distance inside the ring is the end of some transition (the
    // gap is the shift), one outside it is not.
    for (double d : {x + 0.01 * (y - x), 0.5 * (x + y), y - 0.01 * (y - x)}) {
        double shift = y - d, len = 0;
        ASSERT_EQ(TQ_JCL_FA2(&a, &b, &len, &shift), 0) << d;
        double back = 0;
        ASSERT_EQ(TQ_JCL_FA1(&a, &b, &len, &back), 0);
        EXPECT_NEAR(back, shift, 1e-8);
    }
    if (x > 1e-6) {
        double shift = y - 0.5 * x, len = 0;
        EXPECT_NE(TQ_JCL_FA2(&a, &b, &len, &shift), 0);
    }
    b = 300;
    EXPECT_NE(TQ_JCL_F21(&a, &b, &x, &y), 0);
}

// ---- tangent-circle variants ---------------------------------------------------

namespace {

struct VariantOut {
    double cx, cy, rad;
    P t{};
    double d1 = 0, d2 = 0;
    double s[7] = {};
    double n[4] = {};
};

// The answer clothoid leaves the tangent (P1 -> P2) with infinite radius and
// ends at T on the moved circle with its radius and direction.
void expectClothoidToCircle(const VariantOut& o, P p1, P p2) {
    const Spiral s = spiral7(o.s);
    const Frame start = frameAt(s, 0), end = frameAt(s, s.len);
    const P u = unit(sub(p2, p1));
    EXPECT_NEAR(cross(u, sub(start.p, p1)), 0.0, kFact);
    EXPECT_NEAR(cross(u, start.t), 0.0, kFact);
    EXPECT_GT(dot(u, start.t), 0.0);
    EXPECT_GE(std::fabs(start.radius), 1e19);
    EXPECT_NEAR(end.p.x, o.t.x, kFact);
    EXPECT_NEAR(end.p.y, o.t.y, kFact);
    EXPECT_NEAR(std::fabs(end.radius), o.rad, 1e-7);
    EXPECT_NEAR(end.centre.x, o.cx, 1e-7);
    EXPECT_NEAR(end.centre.y, o.cy, 1e-7);
    EXPECT_NEAR(s.len, o.d1, kFact);
    EXPECT_NEAR(std::fabs(cross(u, sub({o.cx, o.cy}, p1))) - o.rad, o.d2, 1e-7);
}

}  // namespace

TEST(ServiceRoutines, VariantWithALengthMovesTheCircleAcrossTheTangent) {
    P p1{10, 5}, p2{110, 25};
    VariantOut o{200, 150, 100};
    o.d1 = 60;
    const double along = dot(unit(sub(p2, p1)), sub({o.cx, o.cy}, p1));
    ASSERT_EQ(TQ_JCL_R5(&p1.x, &p1.y, &p2.x, &p2.y, &o.rad, &o.cx, &o.cy, &o.t.x, &o.t.y, &o.d1,
                        &o.d2, &o.s[0], &o.s[1], &o.s[2], &o.s[3], &o.s[4], &o.s[5], &o.s[6],
                        &o.n[0], &o.n[1], &o.n[2], &o.n[3]),
              0);
    expectClothoidToCircle(o, p1, p2);
    EXPECT_NEAR(dot(unit(sub(p2, p1)), sub({o.cx, o.cy}, p1)), along, 1e-7);
    // New P1: the clothoid's start; new P2: the moved centre's foot.
    EXPECT_NEAR(o.n[0], o.s[3], kFact);
    EXPECT_NEAR(o.n[1], o.s[4], kFact);
    EXPECT_NEAR(dot(unit(sub(p2, p1)), sub({o.n[2], o.n[3]}, p1)), along, 1e-7);
}

TEST(ServiceRoutines, VariantWithAShiftAndTheCircleFirst) {
    P p1{0, 0}, p2{100, 0};
    VariantOut o{150, -120, 100};
    double shift = 2.5;
    ASSERT_EQ(TQ_JCL_R9(&o.cx, &o.cy, &o.rad, &p1.x, &p1.y, &p2.x, &p2.y, &shift, &o.t.x, &o.t.y,
                        &o.d1, &o.d2, &o.s[0], &o.s[1], &o.s[2], &o.s[3], &o.s[4], &o.s[5], &o.s[6],
                        &o.n[0], &o.n[1], &o.n[2], &o.n[3]),
              0);
    expectClothoidToCircle(o, p1, p2);
    EXPECT_NEAR(o.d2, 2.5, 1e-8);
    EXPECT_GT(o.s[0], 0);  // the circle below: the clothoid turns right
}

TEST(ServiceRoutines, VariantFromAPointKeepsTheCircleDistance) {
    P p1{0, 0}, p2{100, 0}, q{20, 7};
    VariantOut o{300, 110, 100};
    ASSERT_EQ(
        TQ_JCL_R2(&p1.x, &p1.y, &p2.x, &p2.y, &q.x, &q.y, &o.rad, &o.cx, &o.cy, &o.t.x, &o.t.y,
                  &o.d1, &o.d2, &o.s[0], &o.s[1], &o.s[2], &o.s[3], &o.s[4], &o.s[5], &o.s[6]),
        0);
    expectClothoidToCircle(o, p1, p2);
    EXPECT_NEAR(o.cy, 110, 1e-7);
    EXPECT_NEAR(o.s[3], 20, kFact);
    EXPECT_NEAR(o.s[4], 0, kFact);
}

TEST(ServiceRoutines, VariantRefusesACircleCentredOnTheTangent) {
    P p1{0, 0}, p2{100, 0};
    VariantOut o{50, 0, 10};
    o.d1 = 20;
    EXPECT_NE(TQ_JCL_R8(&o.cx, &o.cy, &o.rad, &p1.x, &p1.y, &p2.x, &p2.y, &o.t.x, &o.t.y, &o.d1,
                        &o.d2, &o.s[0], &o.s[1], &o.s[2], &o.s[3], &o.s[4], &o.s[5], &o.s[6],
                        &o.n[0], &o.n[1], &o.n[2], &o.n[3]),
              0);
    EXPECT_EQ(o.cx, 50);
    EXPECT_EQ(o.s[2], 0);
}

TEST(ServiceRoutines, ClothoidInATriangleEndsOnTheSecondSide) {
    const P corners[][3] = {{{0, 0}, {100, 0}, {150, 60}},
                            {{500, 500}, {400, 520}, {300, 300}},
                            {{0, 0}, {80, 0}, {80, 100}}};
    for (const auto& c : corners) {
        P a1 = c[0], a2 = c[1], a3 = c[2];
        double s[7] = {};
        ASSERT_EQ(TQ_JCS_A10(&a1.x, &a1.y, &a2.x, &a2.y, &a3.x, &a3.y, &s[0], &s[1], &s[2], &s[3],
                             &s[4], &s[5], &s[6]),
                  0);
        const Spiral sp = spiral7(s);
        const Frame start = frameAt(sp, 0), end = frameAt(sp, sp.len);
        EXPECT_NEAR(start.p.x, a1.x, kFact);
        EXPECT_NEAR(start.p.y, a1.y, kFact);
        EXPECT_NEAR(cross(start.t, unit(sub(a2, a1))), 0.0, kFact);
        EXPECT_GE(std::fabs(start.radius), 1e19);
        const P u2 = unit(sub(a3, a2));
        EXPECT_NEAR(cross(u2, sub(end.p, a2)), 0.0, 1e-7);
        EXPECT_NEAR(cross(u2, end.t), 0.0, kFact);
        EXPECT_GT(dot(u2, end.t), 0.0);
    }
    // Collinear corners: no clothoid.
    P a1{0, 0}, a2{1, 0}, a3{2, 0};
    double s[7] = {};
    EXPECT_NE(TQ_JCL_A10(&a1.x, &a1.y, &a2.x, &a2.y, &a3.x, &a3.y, &s[0], &s[1], &s[2], &s[3],
                         &s[4], &s[5], &s[6]),
              0);
}
