// Fresnel integrals and the clothoid position integral of the clothoid core.
#include <gtest/gtest.h>

#include <cmath>

#include "tqmathematicsnative/clothoidcore.h"

namespace {

using tqclothoid::fresnel;
using tqclothoid::phaseIntegral;

struct FresnelCase {
    double x, c, s;
};

// 22-digit values of the normalised integrals from an arbitrary-precision
// evaluation.
const FresnelCase kFresnel[] = {
    {1e-3, 0.00099999999999975325989, 5.235987755982065924917e-10},
    {0.1, 0.09999753262708506805047, 0.0005235895476122105994851},
    {0.5, 0.4923442258714463928788, 0.06473243285999927761148},
    {1, 0.7798934003768228294742, 0.4382591473903547660768},
    {1.5, 0.4452611760398215350646, 0.6975049600820930130807},
    {1.6, 0.365461683440487709575, 0.6388876835093809030575},
    {1.7, 0.3238268760039002537431, 0.549195940321568501048},
    {2, 0.4882534060753407545002, 0.3434156783636982421953},
    {2.5, 0.4574130096417770452457, 0.6191817558195929361136},
    {3, 0.6057207892976856295562, 0.4963129989673750360976},
    {5, 0.5636311887040122311021, 0.4991913819171168867519},
    {7.5, 0.5160182501523363463415, 0.4607012329468306108438},
    {10, 0.4998986942055157236142, 0.4681699785848822404034},
    {30, 0.4999962473706098869102, 0.4893896744421937967863},
    {100, 0.4999998986788178975595, 0.4968169011478375532715},
    {1000, 0.4999999998986788163578, 0.4996816901138163060831},
    {100000, 0.4999999999999998986788, 0.4999968169011381620933},
    {100000000, 0.5, 0.4999999968169011381621},
    {-2.5, -0.4574130096417770452457, -0.6191817558195929361136},
};

TEST(SpiralFresnel, MatchesHighPrecisionValues) {
    for (const auto& k : kFresnel) {
        double c, s;
        fresnel(k.x, c, s);
        // The tolerance is relative, so tiny values are tested as hard as large ones: S(0.001) is
        // about 5.2e-10, and an absolute 1e-12 would let it be wrong by 0.2 percent. fabs keeps
        // the bound positive for the row at x = -2.5, which also checks that both functions are
        // odd.
        EXPECT_NEAR(c, k.c, 1e-12 * std::fabs(k.c)) << "C(" << k.x << ")";
        EXPECT_NEAR(s, k.s, 1e-12 * std::fabs(k.s)) << "S(" << k.x << ")";
    }
}

TEST(SpiralFresnel, SeriesAndContinuedFractionMeetSmoothly) {
    // Across the switch between the two methods the functions stay smooth:
    // the derivative is cos / sin of pi x^2 / 2.
    const double pi = std::acos(-1.0);
    for (double x = 1.55; x < 1.65; x += 0.001) {
        const double h = 1e-6;
        double c0, s0, c1, s1;
        fresnel(x - h, c0, s0);
        fresnel(x + h, c1, s1);
        // The central difference magnifies a mismatch between the two calls: an error e in one
        // value enters as e / 2e-6, so a bound of 1e-8 tolerates a jump of about 2e-14.
        EXPECT_NEAR((c1 - c0) / (2 * h), std::cos(pi * x * x / 2), 1e-8);
        EXPECT_NEAR((s1 - s0) / (2 * h), std::sin(pi * x * x / 2), 1e-8);
    }
}

TEST(SpiralFresnel, LargeArgumentsApproachOneHalfLikeTheAsymptote) {
    // C(x) - 1/2 ~ sin(pi x^2 / 2) / (pi x), S(x) - 1/2 ~ -cos(pi x^2 / 2) / (pi x).
    const double pi = std::acos(-1.0);
    for (double x : {50.25, 333.0, 4096.5, 1e6 + 0.5}) {
        double c, s;
        fresnel(x, c, s);
        // sin and cos of pi x^2 / 2 repeat when x^2 grows by 4, and fmod is exact, so the
        // reduction keeps the phase accurate at large x. For 4096.5, x^2 is 16781312.25, the
        // remainder is 0.25 and ph is pi / 8.
        const double ph = pi * std::fmod(x * x, 4.0) / 2;
        // The allowance covers the next term of the expansion, of order 1 / (pi^2 x^3). Near x =
        // 1e6 that term is about 1e-19, below the spacing of doubles at 0.5, so 1e-16 is added for
        // rounding.
        EXPECT_NEAR(c - 0.5, std::sin(ph) / (pi * x), 1.0 / (pi * pi * x * x * x) + 1e-16);
        EXPECT_NEAR(s - 0.5, -std::cos(ph) / (pi * x), 1.0 / (pi * pi * x * x * x) + 1e-16);
    }
    double c, s;
    // The square of 1e300 overflows a double, while the remaining oscillation of about 3e-301
    // vanishes beside 0.5, so exact equality is required.
    fresnel(1e300, c, s);
    EXPECT_EQ(c, 0.5);
    EXPECT_EQ(s, 0.5);
    fresnel(0.0, c, s);
    EXPECT_EQ(c, 0.0);
    EXPECT_EQ(s, 0.0);
}

TEST(SpiralFresnel, PhaseIntegralAgreesWithTheFresnelForm) {
    // int_0^L exp(i u^2 / (2 A^2)) du = A sqrt(pi) (C + iS)(L / (A sqrt(pi))).
    const double rpi = std::sqrt(std::acos(-1.0));
    for (double A : {10.0, 150.0, 900.0}) {
        for (double L : {1.0, 40.0, 250.0, 2000.0}) {
            double c, s;
            fresnel(L / (A * rpi), c, s);
            const tqclothoid::Vec v = phaseIntegral(0.0, 0.5 / (A * A), 0.0, L);
            // The integrand has modulus 1, so the integral is at most L long and the error bound
            // grows with L.
            EXPECT_NEAR(v.x, A * rpi * c, 2e-13 * L) << A << " " << L;
            EXPECT_NEAR(v.y, A * rpi * s, 2e-13 * L) << A << " " << L;
        }
    }
}

TEST(SpiralFresnel, PhaseIntegralOfArcsAndStraights) {
    // Constant curvature k: the chord of a circular arc.
    for (double k : {1e-9, 1e-3, 0.1, 2.0}) {
        const double L = 3.0;
        const tqclothoid::Vec v = phaseIntegral(k, 0.0, 0.0, L);
        EXPECT_NEAR(v.x, std::sin(k * L) / k, 1e-14);
        // This equals (1 - cos(kL)) / k without the cancellation. For k = 1e-9 the cosine rounds
        // to 1 and the direct form would give 0 instead of 4.5e-9.
        EXPECT_NEAR(v.y, 2 * std::sin(k * L / 2) * std::sin(k * L / 2) / k, 1e-14);
    }
    // With no phase the integrand is 1, so the result is the interval length 7.5 - 2, which also
    // exercises a lower bound other than zero.
    const tqclothoid::Vec v = phaseIntegral(0.0, 0.0, 2.0, 7.5);
    EXPECT_DOUBLE_EQ(v.x, 5.5);
    EXPECT_EQ(v.y, 0.0);
}

TEST(SpiralFresnel, MomentsAreDerivativesOfThePhaseIntegral) {
    // d/db int exp(i(a u + b u^2)) = i int u^2 exp(...).
    const double a = 0.02, b = 3e-4, L = 80.0, h = 1e-9;
    tqclothoid::Vec m[3];
    tqclothoid::phaseMoments(a, b, 0.0, L, m);
    const tqclothoid::Vec p = phaseIntegral(a, b + h, 0.0, L), q = phaseIntegral(a, b - h, 0.0, L);
    // Multiplying by i turns (x, y) into (-y, x), so the x derivative pairs with -m[2].y and the y
    // derivative with m[2].x. The step h changes the phase at u = 80 by only 6.4e-6 rad.
    EXPECT_NEAR((p.x - q.x) / (2 * h), -m[2].y, 1e-3 * std::fabs(m[2].y));
    EXPECT_NEAR((p.y - q.y) / (2 * h), m[2].x, 1e-3 * std::fabs(m[2].x));
    EXPECT_NEAR(m[0].x, phaseIntegral(a, b, 0.0, L).x, 1e-13);
}

}  // namespace
