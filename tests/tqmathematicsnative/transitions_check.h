#pragma once
// Independent checks for the transition routines: spiral answers are
// evaluated by quadrature of their heading (biclothoid_check.h), bulge arcs
// from their chord, and chains are checked for the facts that define them:
// every piece starts where the previous ends with the same direction and
// curvature, and the ends sit on their circles or tangent.
#include <gtest/gtest.h>

#include <cmath>

#include "biclothoid_check.h"

namespace trcheck {

using bicheck::P;

// Coordinates of the figures are of the order of 100 to 1000.
inline constexpr double kTol = 1e-8;

struct End {
    P point;
    P dir;
    double k = 0;  // left-positive
};

inline P dirOf(double heading) {
    return {std::cos(heading), std::sin(heading)};
}

inline End spiralStart(const double* s) {
    const bicheck::Spiral sp = bicheck::spiralOf(s);
    return {sp.base, bicheck::unit(sp.dir), bicheck::startCurvature(sp)};
}
inline End spiralEnd(const double* s) {
    const bicheck::Spiral sp = bicheck::spiralOf(s);
    const bicheck::Eval e = bicheck::evalEnd(sp);
    return {e.point, dirOf(e.heading), bicheck::endCurvature(sp)};
}

// Bulge arc answer: start x, y, end x, y, signed radius (positive
// clockwise), length.
inline End arcStart(const double* a) {
    const P s{a[0], a[1]}, e{a[2], a[3]};
    const double theta = -a[5] / a[4];  // included angle, counter-clockwise positive
    const P chord = e - s;
    const double len = bicheck::norm(chord);
    P d = len > 0 ? bicheck::unit(chord) : P{1, 0};
    const double c = std::cos(-theta / 2), sn = std::sin(-theta / 2);
    d = {c * d.x - sn * d.y, sn * d.x + c * d.y};
    return {s, d, -1.0 / a[4]};
}
inline End arcEnd(const double* a) {
    End st = arcStart(a);
    const double theta = -a[5] / a[4];
    const double c = std::cos(theta), sn = std::sin(theta);
    return {{a[2], a[3]}, {c * st.dir.x - sn * st.dir.y, sn * st.dir.x + c * st.dir.y}, st.k};
}

inline P centreOf(const End& e) {
    return e.point + (1.0 / e.k) * P{-e.dir.y, e.dir.x};
}

// Same point, direction and curvature.
inline void expectG2(const End& a, const End& b, const char* what) {
    EXPECT_NEAR(a.point.x, b.point.x, kTol) << what;
    EXPECT_NEAR(a.point.y, b.point.y, kTol) << what;
    EXPECT_NEAR(a.dir.x, b.dir.x, 1e-10) << what;
    EXPECT_NEAR(a.dir.y, b.dir.y, 1e-10) << what;
    EXPECT_NEAR(a.k, b.k, 1e-12) << what;
}

// The end runs along the circle (centre, radius) turning `sigma` (+1
// counter-clockwise) with the circle's curvature.
inline void expectOnCircleG2(const End& e, P centre, double r, int sigma, const char* what) {
    EXPECT_NEAR(e.k, sigma / r, 1e-12) << what;
    if (e.k == 0) return;
    const P c = centreOf(e);
    EXPECT_NEAR(c.x, centre.x, kTol) << what;
    EXPECT_NEAR(c.y, centre.y, kTol) << what;
}

// The end touches the circle (common point and direction), curvature free.
inline void expectTouches(const End& e, P centre, double r, const char* what) {
    EXPECT_NEAR(bicheck::norm(e.point - centre), r, kTol) << what;
    EXPECT_NEAR(bicheck::dot(e.dir, bicheck::unit(e.point - centre)), 0.0, 1e-10) << what;
}

// The end lies on the line a-b with its direction along d and no curvature.
inline void expectOnLine(const End& e, P a, P b, P d, const char* what) {
    EXPECT_NEAR(bicheck::cross(bicheck::unit(b - a), e.point - a), 0.0, kTol) << what;
    EXPECT_NEAR(e.dir.x, d.x, 1e-10) << what;
    EXPECT_NEAR(e.dir.y, d.y, 1e-10) << what;
    EXPECT_NEAR(e.k, 0.0, 1e-15) << what;
}

}  // namespace trcheck
