// Fitting routines of the spiral family: each fit must meet its end
// conditions (points, directions, radii) within 1e-8.
#include <gtest/gtest.h>

#include <cmath>

#include "spiral_support.h"

namespace {

using namespace spiraltest;

const double kPiFit = std::acos(-1.0);

// A family of true spirals whose end points serve as fitting targets.
struct Truth {
    double r0, r1, len, dirAngle;
};

const Truth kFromStraight[] = {
    {kInf, 300.0, 80.0, 0.3},   {-kInf, 300.0, 80.0, 2.0}, {kInf, 50.0, 150.0, -1.0},
    {-kInf, 1000.0, 20.0, 4.0}, {kInf, 25.0, 180.0, 0.0},  // turns 3.6 rad
};

Spiral make(const Truth& t, double bx, double by) {
    Spiral s;
    s.r0 = t.r0;
    s.r1 = t.r1;
    s.len = t.len;
    s.bx = bx;
    s.by = by;
    s.dx = std::cos(t.dirAngle);
    s.dy = std::sin(t.dirAngle);
    return s;
}

void expectSameSpiral(Spiral got, Spiral want) {
    EXPECT_NEAR(got.len, want.len, 1e-8 * want.len);
    const double L = want.len;
    for (double f : {0.0, 0.5, 1.0})
        EXPECT_NEAR(dist(pointAt(got, f * L), pointAt(want, f * L)), 0.0, 1e-8);
    EXPECT_NEAR(radiusAt(got, L), radiusAt(want, L), 1e-8 * std::fabs(radiusAt(want, L)));
    const P a = tangentAt(got, L), b = tangentAt(want, L);
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
}

TEST(SpiralFit, PointDirectionPointRecoversTheSpiralFromAStraight) {
    for (const Truth& t : kFromStraight) {
        const Spiral truth = make(t, 431000.25, 6200000.5);
        const P end = pointAt(truth, t.len);
        double p1x = truth.bx, p1y = truth.by, dx = truth.dx * 3, dy = truth.dy * 3, p2x = end.x,
               p2y = end.y;
        Spiral fit;
        ASSERT_EQ(TQ_JCL_R12(&p1x, &p1y, &dx, &dy, &p2x, &p2y, SPIRAL_BLOCK7(fit)), 0) << t.r1;
        EXPECT_EQ(std::fabs(fit.r0), kInf);
        EXPECT_EQ(fit.r0 > 0, t.r0 > 0);
        expectSameSpiral(fit, truth);
    }
}

TEST(SpiralFit, PointDirectionPointRefusesStraightsAndTheFarSide) {
    double p1x = 0, p1y = 0, dx = 1, dy = 0, p2x = 10, p2y = 0;
    Spiral fit;
    EXPECT_EQ(TQ_JCL_R12(&p1x, &p1y, &dx, &dy, &p2x, &p2y, SPIRAL_BLOCK7(fit)),
              TQ_SPIRAL_NO_SOLUTION);
    p2x = -10;
    p2y = 1;  // behind the start: beyond the first branch
    EXPECT_EQ(TQ_JCL_R12(&p1x, &p1y, &dx, &dy, &p2x, &p2y, SPIRAL_BLOCK7(fit)),
              TQ_SPIRAL_NO_SOLUTION);
    dx = dy = 0;
    p2x = 10;
    EXPECT_EQ(TQ_JCL_R12(&p1x, &p1y, &dx, &dy, &p2x, &p2y, SPIRAL_BLOCK7(fit)),
              TQ_SPIRAL_NO_SOLUTION);
}

const Truth kGeneral[] = {
    {400.0, 150.0, 90.0, 0.7},    {-150.0, 400.0, 90.0, -2.0}, {kInf, 250.0, 120.0, 1.0},
    {-2000.0, 300.0, 250.0, 3.0}, {60.0, 40.0, 30.0, 0.0},     {-500.0, 80.0, 200.0, 5.5},
};

TEST(SpiralFit, StartEndRadiiAndLengthRecoverTheSpiral) {
    for (const Truth& t : kGeneral) {
        const Spiral truth = make(t, -2500000.0, 1200000.0);
        const P end = pointAt(truth, t.len);
        for (int twin = 0; twin < 2; ++twin) {
            double r0 = std::fabs(t.r0), sx = truth.bx, sy = truth.by, r1 = t.r1, ex = end.x,
                   ey = end.y;
            int kind = t.r0 > 0 ? 1 : 2;
            double len = t.len * 1.3;  // only a seed: the length follows from the chord
            double e[5];
            Spiral fit;
            auto routine = twin ? TQ_JCS_A9 : TQ_JCL_A9;
            ASSERT_EQ(routine(&r0, &sx, &sy, &r1, &ex, &ey, &kind, &len, &e[0], &e[1], &e[2], &e[3],
                              &e[4], SPIRAL_BLOCK7(fit)),
                      0)
                << t.r0;
            expectSameSpiral(fit, truth);
            EXPECT_LT(e[0], 1e-8);
            EXPECT_NEAR(dist(pointAt(fit, fit.len), end), 0.0, 1e-8);
            EXPECT_NEAR(std::fabs(radiusAt(fit, 0.0)), std::fabs(t.r0), 1e-8 * std::fabs(t.r0));
        }
    }
}

TEST(SpiralFit, StartEndKindChoosesTheSide) {
    double r0 = kInf, sx = 0, sy = 0, r1 = 200, ex = 100, ey = 0, len = 100, e[5];
    for (int kind : {1, 2}) {
        Spiral fit;
        ASSERT_EQ(TQ_JCL_A9(&r0, &sx, &sy, &r1, &ex, &ey, &kind, &len, &e[0], &e[1], &e[2], &e[3],
                            &e[4], SPIRAL_BLOCK7(fit)),
                  0);
        EXPECT_EQ(fit.r0 > 0, kind == 1);
        EXPECT_NEAR(dist(pointAt(fit, fit.len), {ex, ey}), 0.0, 1e-8);
        // A right turn (kind 1) bulges to the left of its chord.
        const P m = pointAt(fit, 0.5 * fit.len);
        EXPECT_EQ(m.y > 0, kind == 1);
    }
    int bad = 3;
    Spiral fit;
    EXPECT_EQ(TQ_JCL_A9(&r0, &sx, &sy, &r1, &ex, &ey, &bad, &len, &e[0], &e[1], &e[2], &e[3], &e[4],
                        SPIRAL_BLOCK7(fit)),
              TQ_SPIRAL_BAD_ARGUMENT);
    // Points farther apart than a half turn of the spiral can reach.
    r0 = 10;
    r1 = 10;
    ex = 1000;
    int k1 = 1;
    EXPECT_EQ(TQ_JCL_A9(&r0, &sx, &sy, &r1, &ex, &ey, &k1, &len, &e[0], &e[1], &e[2], &e[3], &e[4],
                        SPIRAL_BLOCK7(fit)),
              TQ_SPIRAL_NO_SOLUTION);
}

TEST(SpiralFit, PointsDirectionAndRadiusRecoverTheSpiral) {
    for (const Truth& t : kGeneral) {
        const Spiral truth = make(t, 700000.0, -300000.0);
        const P end = pointAt(truth, t.len);
        for (int twin = 0; twin < 2; ++twin) {
            double p1x = truth.bx, p1y = truth.by, p2x = end.x, p2y = end.y, dx = truth.dx,
                   dy = truth.dy;
            double radius = std::fabs(t.r0);  // the magnitude: the side follows from p2
            Spiral fit;
            auto routine = twin ? TQ_JCS_A11 : TQ_JCL_A11;
            ASSERT_EQ(routine(&p1x, &p1y, &p2x, &p2y, &dx, &dy, &radius, SPIRAL_BLOCK7(fit)), 0)
                << t.r0;
            EXPECT_EQ(fit.r0, t.r0);
            expectSameSpiral(fit, truth);
        }
    }
}

TEST(SpiralFit, PointsDirectionAndRadiusRefusesAnInflection) {
    // Starting with a tight left turn, a target far to the right would need
    // the curvature to change sign: no spiral of this kind reaches it.
    double p1x = 0, p1y = 0, p2x = 50, p2y = -0.5, dx = 1, dy = 0, radius = 20;
    Spiral fit;
    EXPECT_EQ(TQ_JCL_A11(&p1x, &p1y, &p2x, &p2y, &dx, &dy, &radius, SPIRAL_BLOCK7(fit)),
              TQ_SPIRAL_NO_SOLUTION);
    p2y = 0;  // on the direction line
    EXPECT_EQ(TQ_JCL_A11(&p1x, &p1y, &p2x, &p2y, &dx, &dy, &radius, SPIRAL_BLOCK7(fit)),
              TQ_SPIRAL_NO_SOLUTION);
}

// A worked spiral from a radius into a straight: from (0, 0) along x at
// radius 200 turning left, 40 m long, ending at (39.8934, 2.6636).
TEST(SpiralFit, PointsDirectionAndRadiusFindTheWorkedSpiralIntoAStraight) {
    for (int twin = 0; twin < 2; ++twin) {
        double p1x = 0, p1y = 0, p2x = 39.893401039260013, p2y = 2.6636202787277234, dx = 1, dy = 0,
               radius = 200;
        Spiral fit;
        auto routine = twin ? TQ_JCS_A11 : TQ_JCL_A11;
        ASSERT_EQ(routine(&p1x, &p1y, &p2x, &p2y, &dx, &dy, &radius, SPIRAL_BLOCK7(fit)), 0);
        EXPECT_EQ(fit.r0, -200.0);
        EXPECT_EQ(fit.r1, kInf);
        EXPECT_NEAR(fit.len, 40.0, 1e-9);
        EXPECT_LT(dist(referencePoint(fit, fit.len), {p2x, p2y}), 1e-9);
    }
}

// Spirals from a radius into a straight, both sides, several directions,
// near the origin and at survey coordinates, turning up to 2.5 rad. Every
// fit that can describe them finds them: from the radius to the end point
// (point, direction and radius), from point to point with both radii, and
// from the straight end back to the start (from a straight, by the point
// and direction alone or with the infinite radius).
TEST(SpiralFit, SpiralsIntoAStraightAreFoundByEveryFit) {
    int cases = 0;
    for (double r0 : {30.0, 100.0, 200.0, 1000.0, 5000.0})
        for (double len : {5.0, 20.0, 40.0, 100.0, 150.0})
            for (double side : {1.0, -1.0})
                for (double dir : {0.0, 1.1, -2.5})
                    for (P base : {P{0, 0}, P{431000.25, 6200000.5}}) {
                        if (len / (2 * r0) > 2.5) continue;
                        ++cases;
                        Spiral truth;
                        truth.r0 = side * r0;
                        truth.r1 = kInf;
                        truth.len = len;
                        truth.bx = base.x;
                        truth.by = base.y;
                        truth.dx = std::cos(dir);
                        truth.dy = std::sin(dir);
                        SCOPED_TRACE(::testing::Message() << "R " << truth.r0 << " L " << len
                                                          << " dir " << dir << " at " << base.x);
                        const P end = referencePoint(truth, len);
                        const double tol = 1e-9 * (1 + len);
                        // Survey coordinates carry ~5e-10 of rounding in the
                        // end point; the radius at the far end of a short,
                        // gently turning piece is known only to about
                        // 12 R^2 / L^2 times that, relatively.
                        const double rounding =
                            4 * 2.2e-16 * std::max(std::fabs(base.x), std::fabs(base.y));
                        const double radiusTol = (1e-9 + 12 * r0 * rounding / (len * len)) * r0;
                        for (int twin = 0; twin < 2; ++twin) {
                            double p1x = base.x, p1y = base.y, p2x = end.x, p2y = end.y,
                                   dx = truth.dx, dy = truth.dy, radius = r0;
                            Spiral fit;
                            auto routine = twin ? TQ_JCS_A11 : TQ_JCL_A11;
                            ASSERT_EQ(routine(&p1x, &p1y, &p2x, &p2y, &dx, &dy, &radius,
                                              SPIRAL_BLOCK7(fit)),
                                      0);
                            EXPECT_EQ(fit.r0, truth.r0);
                            EXPECT_EQ(fit.r1, kInf);
                            EXPECT_NEAR(fit.len, len, 1e-9 * len);
                            EXPECT_LT(dist(referencePoint(fit, fit.len), end), tol);
                        }
                        for (int twin = 0; twin < 2; ++twin) {
                            double r0in = r0, sx = base.x, sy = base.y, r1in = kInf, ex = end.x,
                                   ey = end.y, lenin = len, e[5];
                            int kind = side > 0 ? 1 : 2;
                            Spiral fit;
                            auto routine = twin ? TQ_JCS_A9 : TQ_JCL_A9;
                            ASSERT_EQ(
                                routine(&r0in, &sx, &sy, &r1in, &ex, &ey, &kind, &lenin, &e[0],
                                        &e[1], &e[2], &e[3], &e[4], SPIRAL_BLOCK7(fit)),
                                0);
                            EXPECT_NEAR(fit.len, len, 1e-9 * len);
                            EXPECT_LT(dist(referencePoint(fit, fit.len), end), tol);
                            EXPECT_NEAR(fit.dx, truth.dx, 1e-9);
                            EXPECT_NEAR(fit.dy, truth.dy, 1e-9);
                        }
                        // Backwards: from the straight end to the start.
                        const double endHeading = dir - side * len / (2 * r0);
                        double p1x = end.x, p1y = end.y, dx = -std::cos(endHeading),
                               dy = -std::sin(endHeading), p2x = base.x, p2y = base.y;
                        Spiral back;
                        ASSERT_EQ(TQ_JCL_R12(&p1x, &p1y, &dx, &dy, &p2x, &p2y, SPIRAL_BLOCK7(back)),
                                  0);
                        EXPECT_NEAR(back.len, len, 1e-9 * len);
                        EXPECT_NEAR(back.r1, r0, radiusTol);
                        EXPECT_EQ(back.r0 > 0, side < 0);  // the reversed turn
                        double inf = kInf;
                        Spiral back2;
                        ASSERT_EQ(TQ_JCL_A11(&p1x, &p1y, &p2x, &p2y, &dx, &dy, &inf,
                                             SPIRAL_BLOCK7(back2)),
                                  0);
                        EXPECT_NEAR(back2.len, len, 1e-9 * len);
                        EXPECT_NEAR(back2.r1, r0, radiusTol);
                    }
    EXPECT_GT(cases, 200);
}

// Beyond a total turning of pi several spirals meet the same conditions.
// Point to point with both radii returns the one that turns at most pi;
// point, direction and radius returns a spiral that meets every condition,
// turning towards the side where the end point lies (or none). Targets from spirals of radius 30
// turning 1.7 to 7.5 rad.
TEST(SpiralFit, SeveralSolutionsBeyondAHalfTurn) {
    for (double r1 : {kInf, 60.0, 15.0}) {
        for (double len : {100.0, 150.0, 200.0, 250.0, 300.0}) {
            SCOPED_TRACE(::testing::Message() << "r1 " << r1 << " L " << len);
            Spiral truth;
            truth.r0 = 30;
            truth.r1 = r1;
            truth.len = len;
            const double k1 = r1 >= kInf ? 0.0 : 1 / r1;
            const double turning = len * (1 / 30.0 + k1) / 2;
            if (turning > 8) continue;
            const P end = referencePoint(truth, len);
            double r0in = 30, sx = 0, sy = 0, r1in = r1, ex = end.x, ey = end.y, lenin = len, e[5];
            int kind = 1;
            Spiral fit;
            ASSERT_EQ(TQ_JCL_A9(&r0in, &sx, &sy, &r1in, &ex, &ey, &kind, &lenin, &e[0], &e[1],
                                &e[2], &e[3], &e[4], SPIRAL_BLOCK7(fit)),
                      0);
            const double fitTurning = fit.len * (1 / 30.0 + k1) / 2;
            EXPECT_LE(fitTurning, kPiFit + 1e-12);
            if (turning <= kPiFit) {
                EXPECT_NEAR(fit.len, len, 1e-9 * len);
            }
            EXPECT_LT(dist(referencePoint(fit, fit.len), end), 1e-9);
            EXPECT_EQ(fit.r0, 30.0);
            EXPECT_EQ(fit.r1, r1);

            double p1x = 0, p1y = 0, p2x = end.x, p2y = end.y, dx = 1, dy = 0, radius = 30;
            Spiral byRadius;
            const int rc =
                TQ_JCL_A11(&p1x, &p1y, &p2x, &p2y, &dx, &dy, &radius, SPIRAL_BLOCK7(byRadius));
            if (turning <= kPiFit) {
                ASSERT_EQ(rc, 0);
                EXPECT_NEAR(byRadius.len, len, 1e-9 * len);
            }
            if (rc == 0) {
                // It turns towards the side of the direction line where p2
                // lies (beyond a half turn that may be the other side).
                EXPECT_EQ(byRadius.r0, end.y < 0 ? 30.0 : -30.0);
                EXPECT_EQ(byRadius.dx, 1.0);
                EXPECT_EQ(byRadius.dy, 0.0);
                EXPECT_LT(dist(referencePoint(byRadius, byRadius.len), end), 1e-9);
            } else {
                EXPECT_EQ(rc, TQ_SPIRAL_NO_SOLUTION);
            }
        }
    }
}

TEST(SpiralFit, FullSpiralStartsOnTheStraightAndContainsThePiece) {
    const Truth cases[] = {{400.0, 150.0, 90.0, 0.7}, {-150.0, 400.0, 90.0, -2.0}};
    for (const Truth& t : cases) {
        Spiral s = make(t, 100.0, 200.0);
        Spiral full;
        ASSERT_EQ(TQ_JCL_F50(SPIRAL_BLOCK7(s), SPIRAL_BLOCK7(full)), 0);
        EXPECT_EQ(std::fabs(full.r0), kInf);
        const double rmin = std::min(std::fabs(t.r0), t.r1);
        EXPECT_NEAR(full.r1, rmin, 1e-9 * rmin);
        // Same parameter A: A^2 = R * l on both.
        const double A2 = t.len / std::fabs(1 / std::fabs(t.r0) - 1 / t.r1);
        EXPECT_NEAR(full.len, A2 / rmin, 1e-9 * full.len);
        // Every point of the piece lies on the full spiral.
        for (double f : {0.0, 0.5, 1.0}) EXPECT_NEAR(gap(full, pointAt(s, f * t.len)), 0.0, 1e-8);
        double a, b;
        ASSERT_EQ(TQ_JCL_F49(SPIRAL_BLOCK7(s), &a, &b), 0);
        EXPECT_NEAR(a, full.len, 1e-9 * full.len);
    }
    Spiral arc;
    arc.r0 = 50;
    arc.r1 = 50;
    arc.len = 10;
    Spiral full;
    EXPECT_EQ(TQ_JCL_F50(SPIRAL_BLOCK7(arc), SPIRAL_BLOCK7(full)), TQ_SPIRAL_NO_SOLUTION);
}

TEST(SpiralFit, RebuiltForANewLengthKeepsTheClothoid) {
    Spiral s;
    s.r0 = -kInf;
    s.r1 = 200.0;
    s.len = 80.0;  // A^2 = 16000
    s.bx = 5e5;
    s.by = 5e5;
    double nl = 120.0, A = 0;
    Spiral r;
    ASSERT_EQ(TQ_JCL_F48(SPIRAL_BLOCK7(s), &nl, SPIRAL_BLOCK7(r), &A), 0);
    EXPECT_NEAR(A, std::sqrt(16000.0), 1e-9);
    EXPECT_EQ(r.len, 120.0);
    EXPECT_NEAR(r.r1, 16000.0 / 120.0, 1e-9);  // a clothoid from a straight: R = A^2 / L
    EXPECT_EQ(r.r0, -kInf);
    // The old piece is the start of the new one.
    EXPECT_NEAR(dist(pointAt(r, 80.0), pointAt(s, 80.0)), 0.0, 1e-9);
    // A widening piece cannot be rebuilt past its straight end.
    Spiral w;
    w.r0 = 100;
    w.r1 = 300;
    w.len = 50;  // curvature reaches 0 after 75
    double a, b;
    ASSERT_EQ(TQ_JCL_F49(SPIRAL_BLOCK7(w), &a, &b), 0);
    EXPECT_NEAR(b, 75.0, 1e-9);
    nl = 70;
    EXPECT_EQ(TQ_JCL_F48(SPIRAL_BLOCK7(w), &nl, SPIRAL_BLOCK7(r), &A), 0);
    nl = 80;
    EXPECT_EQ(TQ_JCL_F48(SPIRAL_BLOCK7(w), &nl, SPIRAL_BLOCK7(r), &A), TQ_SPIRAL_NO_SOLUTION);
    nl = -1;
    EXPECT_EQ(TQ_JCL_F48(SPIRAL_BLOCK7(w), &nl, SPIRAL_BLOCK7(r), &A), TQ_SPIRAL_BAD_ARGUMENT);
}

}  // namespace
