#pragma once
// Internal helpers of the routines declared in tqnativeservice.h: the catch
// at the C boundary, finite checks and the clothoid elements of a transition
// that leaves a straight or joins two circles.
#include <cmath>

#include "tqmathematicsnative/clothoidcore.h"
#include "tqmathematicsnative/tqnativeservice.h"

namespace tqconstr {

using tqclothoid::Clothoid;
using tqclothoid::Vec;

// No exception crosses the C boundary.
template <class Body>
int guarded(Body&& body) {
    try {
        return body();
    } catch (...) {
        return TQ_CONSTR_INTERNAL;
    }
}

inline bool finite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

inline Vec unit(Vec v) {
    const double n = tqclothoid::norm(v);
    return {v.x / n, v.y / n};
}
inline Vec leftOf(Vec u) {
    return {-u.y, u.x};
}

// The clothoid of length len leaving a straight at `start` in unit direction
// u and reaching radius r (magnitude), turning left when side > 0.
Clothoid fromStraight(Vec start, Vec u, double r, double len, int side);

// Elements of the clothoid of length len from a straight to radius r, in the
// tangent's frame (left turn): end point X, Y, shift p, centre abscissa Xm.
struct Elements {
    double x = 0, y = 0, p = 0, xm = 0;
};
Elements elements(double r, double len);

// The shift of the transition between radii a and b (magnitudes; >= 1e20 a
// straight) of length len: p for a straight, the gap of the circles
// otherwise. False for equal radii or a non-positive length.
bool shiftOf(double a, double b, double len, double& shift);
// The length whose shift is `shift` (the inverse, by bracket and bisection
// with Newton steps on the monotone branch). False when out of reach.
bool lengthOfShift(double a, double b, double shift, double& len);

// Writes the seven spiral numbers of a clothoid.
bool writeSpiral(const Clothoid& cl, double* o0, double* o1, double* o2, double* o3, double* o4,
                 double* o5, double* o6);

}  // namespace tqconstr
