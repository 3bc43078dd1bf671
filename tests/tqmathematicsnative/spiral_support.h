#pragma once
// Shared helpers of the spiral routine tests: a spiral's eight numbers and
// thin callers of the routines.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tqmathematicsnative/tqmathematicsnative.h"

namespace spiraltest {

inline constexpr double kInf = 1e20;

struct Spiral {
    double r0 = kInf, r1 = 1.0, len = 1.0, bx = 0.0, by = 0.0, dx = 1.0, dy = 0.0, off = 0.0;
};

struct P {
    double x = 0.0, y = 0.0;
};

inline double dist(P a, P b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

#define SPIRAL_BLOCK8(s) &(s).r0, &(s).r1, &(s).len, &(s).bx, &(s).by, &(s).dx, &(s).dy, &(s).off
#define SPIRAL_BLOCK7(s) &(s).r0, &(s).r1, &(s).len, &(s).bx, &(s).by, &(s).dx, &(s).dy

inline P pointAt(Spiral s, double d, int* code = nullptr) {
    P p{-1e20, -1e20};
    const int rc = TQ_JCL_F3(SPIRAL_BLOCK8(s), &d, &p.x, &p.y);
    if (code) *code = rc;
    return p;
}

inline double lengthOf(Spiral s) {
    double l = -1;
    TQ_JCL_F12(SPIRAL_BLOCK8(s), &l);
    return l;
}

inline double radiusAt(Spiral s, double d) {
    double px, py, r = 0;
    TQ_JCL_F5(SPIRAL_BLOCK8(s), &d, &px, &py, &r);
    return r;
}

inline P tangentAt(Spiral s, double d) {
    double px, py, r, a;
    P t;
    TQ_JCL_F6(SPIRAL_BLOCK8(s), &d, &px, &py, &r, &a, &t.x, &t.y);
    return t;
}

inline double distAtPoint(Spiral s, P q, int* code = nullptr) {
    double d = -1;
    const int rc = TQ_JCL_F4(SPIRAL_BLOCK8(s), &q.x, &q.y, &d);
    if (code) *code = rc;
    return d;
}

inline P closest(Spiral s, P q) {
    P c;
    TQ_JCL_F7(SPIRAL_BLOCK8(s), &q.x, &q.y, &c.x, &c.y);
    return c;
}

// Distance from q to the curve by the closest-point routine.
inline double gap(Spiral s, P q) {
    return dist(q, closest(s, q));
}

inline Spiral reversed(Spiral s, int* code = nullptr) {
    Spiral r;
    const int rc = TQ_JCL_F1A(SPIRAL_BLOCK8(s), SPIRAL_BLOCK8(r));
    if (code) *code = rc;
    r.off = -r.off;  // the same curve
    return r;
}

// The base curve's position integral over [t0, t1] of base arc length, by an
// integration of its own: composite 10-point Gauss-Legendre in long double
// on panels turning at most 0.02 rad each (exact far below double rounding),
// independent of the library's evaluation. Added to x, y.
inline void referenceStep(const Spiral& s, double t0, double t1, long double& x, long double& y) {
    static const long double xs[5] = {
        0.148874338981631210884826001129719985L, 0.433395394129247190799265943165784162L,
        0.679409568299024406234327365114873576L, 0.865063366688984510732096688423493049L,
        0.973906528517171720077964012084452053L};
    static const long double ws[5] = {
        0.295524224714752870173892994651338329L, 0.269266719309996355091226921569469353L,
        0.219086362515982043995534934228163192L, 0.149451349150580593145776339657697332L,
        0.066671344308688137593568809893331793L};
    const long double side = s.r0 > 0 ? 1.0L : -1.0L;
    const long double k0 = std::fabs(s.r0) >= kInf ? 0.0L : -side / std::fabs(s.r0);
    const long double k1 = std::fabs(s.r1) >= kInf ? 0.0L : -side / std::fabs(s.r1);
    const long double dk = (k1 - k0) / s.len;
    const long double th0 = std::atan2((long double)s.dy, (long double)s.dx);
    auto heading = [&](long double u) { return th0 + (k0 + 0.5L * dk * u) * u; };
    const long double kMax = std::max(std::fabs(k0 + dk * t0), std::fabs(k0 + dk * t1));
    const long double turning = kMax * std::fabs((long double)t1 - t0);
    const int panels = std::max(2, static_cast<int>(std::ceil(turning / 0.02L)));
    const long double w = (long double)t1 - t0;
    for (int i = 0; i < panels; ++i) {
        const long double a = t0 + w * i / panels, b = t0 + w * (i + 1) / panels;
        const long double m = 0.5L * (a + b), h = 0.5L * (b - a);
        for (int j = 0; j < 5; ++j)
            for (int sg : {-1, 1}) {
                const long double th = heading(m + sg * xs[j] * h);
                x += ws[j] * h * std::cos(th);
                y += ws[j] * h * std::sin(th);
            }
    }
}

// The point of the offset curve at base arc length t, from the base point
// and the position integral (x, y) from the base to t.
inline P referenceOffsetPoint(const Spiral& s, double t, long double x, long double y) {
    const long double side = s.r0 > 0 ? 1.0L : -1.0L;
    const long double k0 = std::fabs(s.r0) >= kInf ? 0.0L : -side / std::fabs(s.r0);
    const long double k1 = std::fabs(s.r1) >= kInf ? 0.0L : -side / std::fabs(s.r1);
    const long double dk = (k1 - k0) / s.len;
    const long double th =
        std::atan2((long double)s.dy, (long double)s.dx) + (k0 + 0.5L * dk * t) * t;
    // The offset lies to the right: minus the left normal.
    x += s.off * std::sin(th);
    y -= s.off * std::cos(th);
    return {static_cast<double>(s.bx + x), static_cast<double>(s.by + y)};
}

inline P referencePoint(const Spiral& s, double t) {
    long double x = 0, y = 0;
    referenceStep(s, 0.0, t, x, y);
    return referenceOffsetPoint(s, t, x, y);
}

}  // namespace spiraltest
