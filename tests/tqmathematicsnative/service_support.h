#pragma once
// Helpers of the tests of the tangent, spiral-arc and service routines:
// facts about spirals read through the spiral routines themselves.
#include <gtest/gtest.h>

#include <cmath>

#include "spiral_support.h"
#include "tqmathematicsnative/tqmathematicsnative.h"

namespace constrtest {

using spiraltest::P;
using spiraltest::Spiral;

// The facts of a construction hold to this distance or angle.
inline constexpr double kFact = 1e-8;

inline double cross(P a, P b) {
    return a.x * b.y - a.y * b.x;
}
inline double dot(P a, P b) {
    return a.x * b.x + a.y * b.y;
}
inline P sub(P a, P b) {
    return {a.x - b.x, a.y - b.y};
}
inline P unit(P a) {
    const double n = std::hypot(a.x, a.y);
    return {a.x / n, a.y / n};
}

// Point, unit tangent, signed radius (positive turns right) and centre of
// curvature of a spiral at a distance along it.
struct Frame {
    P p, t, centre;
    double radius = 0;
};
inline Frame frameAt(Spiral s, double d) {
    Frame f;
    double r = 0, a = 0;
    TQ_JCL_F6(SPIRAL_BLOCK8(s), &d, &f.p.x, &f.p.y, &r, &a, &f.t.x, &f.t.y);
    TQ_JCL_F5A(SPIRAL_BLOCK8(s), &d, &f.p.x, &f.p.y, &f.radius, &f.centre.x, &f.centre.y);
    return f;
}

// Where q lies on the spiral: its distance along it; q must be on it.
inline double onSpiral(Spiral s, P q) {
    EXPECT_LT(spiraltest::gap(s, q), kFact) << "point not on the spiral";
    return spiraltest::distAtPoint(s, q);
}

// A line through q along u touches the spiral at q.
inline void expectTouchesSpiral(Spiral s, P q, P u) {
    const double d = onSpiral(s, q);
    EXPECT_NEAR(cross(frameAt(s, d).t, unit(u)), 0.0, kFact);
}

inline Spiral spiral7(const double v[7]) {
    Spiral s;
    s.r0 = v[0];
    s.r1 = v[1];
    s.len = v[2];
    s.bx = v[3];
    s.by = v[4];
    s.dx = v[5];
    s.dy = v[6];
    return s;
}

}  // namespace constrtest
