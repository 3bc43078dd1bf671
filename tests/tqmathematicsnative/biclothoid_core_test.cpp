// The clothoid integrals and the shift inversion under the biclothoid routines.
#include <gtest/gtest.h>

#include "biclothoid_check.h"
#include "tqmathematicsnative/tqnativebiclothoid_core.h"

namespace {

// integral_0^1 (cos, sin)(tau u^2) du by 10-point Gauss-Legendre on many panels.
void quadrature(double tau, double& f, double& g) {
    bicheck::Spiral s;
    s.startRadius = -1e20;  // leaves a straight turning left
    s.length = 1.0;
    s.endRadius = 1.0 / (2.0 * tau);  // heading tau u^2 at u: curvature 2 tau u
    s.dir = {1, 0};
    const bicheck::Eval e = bicheck::evalAt(s, 1.0);
    f = e.point.x;
    g = e.point.y;
}

TEST(BiclothoidCore, ClothoidIntegralsMatchQuadratureAcrossTheSeriesLimit) {
    for (double tau : {1e-6, 0.01, 0.5, 1.0, 2.0, 3.14, 3.99, 4.0, 4.01, 6.0, 9.5, 15.0}) {
        double f = 0, g = 0, qf = 0, qg = 0;
        tqbiclothoid::clothoidUnit(tau, f, g);
        quadrature(tau, qf, qg);
        EXPECT_NEAR(f, qf, 1e-14) << tau;
        EXPECT_NEAR(g, qg, 1e-14) << tau;
    }
}

TEST(BiclothoidCore, ShiftInversionRecoversTheTurning) {
    for (double tau : {0.0, 1e-7, 0.05, 0.7, 1.6, 2.9, 3.1}) {
        const double q = tqbiclothoid::shiftUnit(tau);
        double back = -1;
        ASSERT_TRUE(tqbiclothoid::solveShift(q, 3.1, back)) << tau;
        EXPECT_NEAR(back, tau, 1e-12 + 1e-9 * tau) << tau;
    }
    double t = 0;
    EXPECT_FALSE(tqbiclothoid::solveShift(tqbiclothoid::shiftUnit(2.0) * 1.01, 2.0, t));
    EXPECT_FALSE(tqbiclothoid::solveShift(-1e-3, 2.0, t));
}

}  // namespace
