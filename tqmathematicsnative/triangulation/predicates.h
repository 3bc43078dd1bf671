#pragma once
// Exact geometric predicates for the triangulation and clipping routines.
// Each test first evaluates the determinant in plain floating point and
// accepts the sign when the value exceeds a proven forward error bound
// (Shewchuk's stage-A bounds); otherwise it re-evaluates the determinant
// exactly with floating-point expansions, so the sign is always correct for
// the doubles given.

namespace tqn {

// > 0 when a, b, c turn counter-clockwise, < 0 clockwise, 0 when collinear.
double orient2d(const double* a, const double* b, const double* c);
// > 0 when d lies inside the circle through a, b, c (counter-clockwise),
// < 0 outside, 0 on it.
double incircle(const double* a, const double* b, const double* c, const double* d);

inline int orientSign(const double* a, const double* b, const double* c) {
    double o = orient2d(a, b, c);
    return (o > 0) - (o < 0);
}

}  // namespace tqn
