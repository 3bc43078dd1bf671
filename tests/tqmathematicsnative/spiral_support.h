#pragma once
// Shared helpers of the spiral routine tests: a spiral's eight numbers and
// thin callers of the routines.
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

}  // namespace spiraltest
