// Clothoid elements, the tangent-circle clothoid variants, the clothoid in a
// triangle and the number-in/number-out clothoid services.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "tqmathematicsnative/tqnativeservice_core.h"

namespace tqconstr {

namespace {
// Computes plane clothoids, curves whose curvature grows linearly with length, that leave a
// straight or join two circles, and serves them through C entry points. Two relations carry the
// work: elements turns a radius and a length into end point, shift and centre abscissa, while
// shiftOf gives the shift for a length and lengthOfShift inverts it numerically. The
// tangent-circle entry points go through fitAcross or fitFromPoint, which settle the length, let
// fitAt place the curve and hand the Fit to TangentCircleOut. No state is kept between calls, but
// some pointers are both input and output, so inputs are read before results are stored.
constexpr double kPi = std::numbers::pi;
// Samples that bracket the first crossing of a monotone shift before the
// bisection; the shift is monotone on the whole searched range, so a coarse
// grid only saves iterations.
constexpr int kBracketSamples = 64;
// Bisection steps: each halves the bracket; 200 exhaust double precision
// for any bracket the search starts from.
constexpr int kBisectionSteps = 200;
}  // namespace

// Curvature starts at 0 and reaches 1/r in magnitude after len, positive for a left turn (side >
// 0) and negative otherwise. The caller must pass a unit direction u and non-zero r and len, since
// both are divisors and u is stored directly as cosine and sine.
Clothoid fromStraight(Vec start, Vec u, double r, double len, int side) {
    Clothoid cl;
    cl.base = start;
    cl.c = u.x;
    cl.s = u.y;
    cl.k0 = 0.0;
    cl.k1 = (side > 0 ? 1.0 : -1.0) / r;
    cl.dk = cl.k1 / len;
    cl.length = len;
    return cl;
}

// Works in the frame of the tangent with a left turn. Radius 100 and length 50 give tau = 0.25, an
// end point near (49.69, 4.15), a shift near 1.04 and a centre abscissa near 24.95.
Elements elements(double r, double len) {
    const Clothoid cl = fromStraight({0, 0}, {1, 0}, r, len, 1);
    const Vec e = cl.localPoint(len);
    // The mean curvature is 1 / (2r), so the whole turning is len / (2r). The circle's centre sits
    // r along the left normal (-sin tau, cos tau) from the end point, which yields p and xm below.
    const double tau = len / (2.0 * r);
    Elements out;
    out.x = e.x;
    out.y = e.y;
    out.p = e.y + r * std::cos(tau) - r;
    out.xm = e.x - r * std::sin(tau);
    return out;
}

namespace {

bool isStraight(double r) {
    // The negated comparison also counts NaN as straight, and both signs of a huge radius qualify.
    return !(std::fabs(r) < tqclothoid::kInfiniteRadius);
}

// The length beyond which the shift stops growing: the transition turns by
// half a revolution (the shift's derivative is proportional to the sine of
// the turning).
double monotoneLength(double a, double b) {
    const double ka = isStraight(a) ? 0.0 : 1.0 / a;
    const double kb = isStraight(b) ? 0.0 : 1.0 / b;
    // Turning is len * (ka + kb) / 2, and setting it to pi gives this length: radii 100 and 50
    // give about 209.4, a straight and radius 100 about 628.3. Two straights divide by zero and
    // give infinity, which lengthOfShift rejects.
    return 2.0 * kPi / (ka + kb);
}

}  // namespace

// Signs of the radii are dropped and their order does not matter. On false, for a non-positive
// length, a zero radius, two straights or equal radii, shift is left unwritten.
bool shiftOf(double a, double b, double len, double& shift) {
    a = std::fabs(a);
    b = std::fabs(b);
    if (!(len > 0.0) || a == 0.0 || b == 0.0) return false;
    if (isStraight(a) && isStraight(b)) return false;
    if (isStraight(a) || isStraight(b)) {
        // With one end straight, the shift is the circle's distance from the tangent beyond its
        // radius, taken from the finite radius alone.
        shift = elements(isStraight(a) ? b : a, len).p;
        return true;
    }
    if (a == b) return false;
    // The curve always runs from the larger radius to the smaller, so curvature rises and the
    // smaller circle lies inside the larger one. That makes the gap below a difference r1 - r2
    // less the centre distance.
    const double r1 = std::max(a, b), r2 = std::min(a, b);
    Clothoid cl;
    cl.k0 = 1.0 / r1;
    cl.k1 = 1.0 / r2;
    cl.dk = (cl.k1 - cl.k0) / len;
    cl.length = len;
    // The first centre is r1 to the left of the start, which presumes that a default Clothoid
    // starts at the origin heading along x. A change to those defaults would break the gap.
    const Vec o1{0.0, r1};
    const Vec o2 = cl.point(len) + r2 * cl.leftNormal(len);
    shift = r1 - r2 - tqclothoid::norm(o2 - o1);
    return true;
}

// Inverts shiftOf by walking a grid up to the monotone limit and then bisecting. For a straight
// and radius 100, a shift of 1.04 is first reached at the sixth step, so the search starts between
// 49.1 and 58.9 and ends near 50.0. len is written only on success.
bool lengthOfShift(double a, double b, double shift, double& len) {
    a = std::fabs(a);
    b = std::fabs(b);
    if (!(shift > 0.0)) return false;
    const double top = monotoneLength(a, b);
    // A zero radius makes the limit 0 and two straights make it infinite; both end here.
    if (!std::isfinite(top) || !(top > 0.0)) return false;
    // hi stays 0 until a grid length reaches the shift, and as every tried length is positive, 0
    // can serve as the mark for not found.
    double lo = 0.0, hi = 0.0, value = 0.0;
    for (int i = 1; i <= kBracketSamples; ++i) {
        const double t = top * i / kBracketSamples;
        if (!shiftOf(a, b, t, value)) return false;
        if (value >= shift) {
            hi = t;
            break;
        }
        lo = t;
    }
    // The shift exceeds what a turning of half a revolution can produce, so no length fits.
    if (hi == 0.0) return false;
    // The shift at lo stays below the wanted value and the shift at hi at or above it, so the root
    // remains enclosed.
    for (int i = 0; i < kBisectionSteps && hi - lo > 0.0; ++i) {
        const double mid = 0.5 * (lo + hi);
        // Once lo and hi are neighbouring doubles the midpoint rounds onto one of them and further
        // halving would change nothing.
        if (mid <= lo || mid >= hi) break;
        if (!shiftOf(a, b, mid, value)) return false;
        (value < shift ? lo : hi) = mid;
    }
    len = 0.5 * (lo + hi);
    return true;
}

// Converts into a local array first, so a failed conversion leaves all seven outputs untouched.
bool writeSpiral(const Clothoid& cl, double* o0, double* o1, double* o2, double* o3, double* o4,
                 double* o5, double* o6) {
    double v[7];
    if (!tqclothoid::toSpiral(cl, v)) return false;
    *o0 = v[0];
    *o1 = v[1];
    *o2 = v[2];
    *o3 = v[3];
    *o4 = v[4];
    *o5 = v[5];
    *o6 = v[6];
    return true;
}

}  // namespace tqconstr

using namespace tqconstr;
using tqclothoid::cross;
using tqclothoid::dot;
using tqclothoid::norm;

// ---- tangent-circle variants ---------------------------------------------

namespace {

// A placed clothoid with its circle: end is the touch point on the circle, start lies on the
// tangent, and foot is the projection of the moved centre on the tangent. fitAt fills it and
// TangentCircleOut copies it out.
struct Fit {
    Clothoid cl;
    Vec centre, end, start, foot;
    double len = 0, shift = 0;
};

// The tangent through o with unit direction u; the circle's side from its
// centre c. False when the centre lies on the tangent.
bool sideOf(Vec o, Vec u, Vec c, int& side) {
    // With u of unit length this is the signed distance of the centre from the tangent, positive
    // on the left. The finite test also catches overflow in the product.
    const double d = cross(u, c - o);
    if (d == 0.0 || !std::isfinite(d)) return false;
    side = d > 0 ? 1 : -1;
    return true;
}

// The clothoid of length len from the tangent point at abscissa s0 to a
// circle of radius r on `side`.
bool fitAt(Vec o, Vec u, int side, double r, double s0, double len, Fit& f) {
    // A length of 2 * pi * r would turn the curve by pi, so the limit keeps it below half a
    // revolution. The negated forms also refuse NaN.
    if (!(r > 0.0) || !(len > 0.0) || !(len < 2.0 * kPi * r)) return false;
    // s0 is measured from o along u and may be negative, which places the start behind o. u must
    // be a unit vector.
    f.cl = fromStraight(o + s0 * u, u, r, len, side);
    f.start = f.cl.base;
    f.end = f.cl.point(len);
    // The left normal points to the centre for a left turn; side flips it for a right turn.
    f.centre = f.end + (side * r) * f.cl.leftNormal(len);
    f.foot = o + dot(f.centre - o, u) * u;
    f.len = len;
    // Taken from the placed figure rather than from elements, so the reported shift matches the
    // centre that is returned.
    f.shift = std::fabs(cross(u, f.centre - o)) - r;
    return true;
}

// Gathers the output pointers of one entry point. It is filled by brace lists, so the field order
// must match them: centre, touch point, d1, d2, the seven spiral numbers, then the four optional
// new points. Reordering the fields would silently misdirect results, since they are nearly all
// plain double pointers.
struct TangentCircleOut {
    double *cx, *cy, *tx, *ty, *d1, *d2;
    double *o0, *o1, *o2, *o3, *o4, *o5, *o6;
    double *n1x = nullptr, *n1y = nullptr, *n2x = nullptr, *n2y = nullptr;

    int write(const Fit& f) const {
        double v[7];
        // The trial conversion comes before any store, so a failure leaves the caller's values
        // intact; it also lets the result of writeSpiral be ignored.
        if (!tqclothoid::toSpiral(f.cl, v)) return TQ_CONSTR_NO_SOLUTION;
        writeSpiral(f.cl, o0, o1, o2, o3, o4, o5, o6);
        *cx = f.centre.x;
        *cy = f.centre.y;
        *tx = f.end.x;
        *ty = f.end.y;
        *d1 = f.len;
        *d2 = f.shift;
        // n1x alone decides for all four pointers, so they must be given together or not at all.
        if (n1x) {
            *n1x = f.start.x;
            *n1y = f.start.y;
            *n2x = f.foot.x;
            *n2y = f.foot.y;
        }
        return TQ_CONSTR_OK;
    }
};

// Tells fitAcross whether its value argument is the clothoid's length or the shift.
enum class Given { Length, Shift };

// The circle keeps its centre's abscissa and moves across the tangent.
int fitAcross(double p1x, double p1y, double p2x, double p2y, double rad, double cx, double cy,
              Given given, double value, const TangentCircleOut& out) {
    // The numbers arrive by value, so cx, cy and d1 may be overwritten at the end although they
    // were also inputs.
    if (!finite({p1x, p1y, p2x, p2y, rad, cx, cy, value})) return TQ_CONSTR_BAD_ARGUMENT;
    const Vec o{p1x, p1y}, d = Vec{p2x, p2y} - o, c{cx, cy};
    const double r = std::fabs(rad);
    if (norm(d) == 0.0 || r == 0.0) return TQ_CONSTR_BAD_ARGUMENT;
    const Vec u = unit(d);
    int side = 0;
    if (!sideOf(o, u, c, side)) return TQ_CONSTR_NO_SOLUTION;
    double len = value;
    // A shift is first turned into a length, after which both cases share one path. A shift that
    // is not positive or out of reach fails here.
    if (given == Given::Shift && !lengthOfShift(tqclothoid::kInfiniteRadius, r, value, len))
        return TQ_CONSTR_NO_SOLUTION;
    if (!(len > 0.0) || !(len < 2.0 * kPi * r)) return TQ_CONSTR_NO_SOLUTION;
    const Elements e = elements(r, len);
    Fit f;
    // Starting xm before the centre's projection makes the moved centre project onto the same
    // point. With the tangent along x from (0, 0), a centre at (200, 80), radius 100 and length
    // 50, the start is near x = 175.05 and the centre moves to about (200, 101.04).
    if (!fitAt(o, u, side, r, dot(c - o, u) - e.xm, len, f)) return TQ_CONSTR_NO_SOLUTION;
    return out.write(f);
}

}  // namespace

namespace {

// The clothoid starts at the projection of `from` on the tangent. With
// length <= 0 the circle keeps its distance from the tangent (the shift
// fixes the length) and moves along it; otherwise the length is given and
// the circle moves to where that clothoid ends.
int fitFromPoint(Vec o, Vec dir, double rad, double cx, double cy, Vec from, double length,
                 const TangentCircleOut& out) {
    if (!finite({o.x, o.y, dir.x, dir.y, rad, cx, cy, from.x, from.y, length}))
        return TQ_CONSTR_BAD_ARGUMENT;
    const double r = std::fabs(rad);
    if (norm(dir) == 0.0 || r == 0.0) return TQ_CONSTR_BAD_ARGUMENT;
    const Vec u = unit(dir), c{cx, cy};
    int side = 0;
    if (!sideOf(o, u, c, side)) return TQ_CONSTR_NO_SOLUTION;
    double len = length;
    // A non-positive length is the request to solve for it, so callers with a length of their own
    // must refuse such values beforehand.
    if (!(length > 0.0)) {
        // A circle touching or crossing the tangent gives a shift of 0 or less, which
        // lengthOfShift refuses. A distance of 101.04 with radius 100 gives 1.04 and a length near
        // 50.
        const double shift = std::fabs(cross(u, c - o)) - r;
        if (!lengthOfShift(tqclothoid::kInfiniteRadius, r, shift, len))
            return TQ_CONSTR_NO_SOLUTION;
    }
    Fit f;
    // Only the projection of from counts, not its distance from the tangent. With a given length
    // the centre contributes only its side.
    if (!fitAt(o, u, side, r, dot(from - o, u), len, f)) return TQ_CONSTR_NO_SOLUTION;
    return out.write(f);
}

}  // namespace

// Must list the parameter names that TQ_C_OUT7 declares, in the order writeSpiral expects.
#define TQ_C_OUTS o0, o1, o2, o3, o4, o5, o6

extern "C" {

int TQ_JCL_R2(double* p1x, double* p1y, double* p2x, double* p2y, double* qx, double* qy,
              double* rad, double* cx, double* cy, double* tx, double* ty, double* d1, double* d2,
              TQ_C_OUT7) {
    return guarded([&] {
        // The 0.0 selects the branch that keeps the circle's distance and solves for the length.
        return fitFromPoint({*p1x, *p1y}, Vec{*p2x, *p2y} - Vec{*p1x, *p1y}, *rad, *cx, *cy,
                            {*qx, *qy}, 0.0, {cx, cy, tx, ty, d1, d2, TQ_C_OUTS});
    });
}

int TQ_JCL_R3(double* p1x, double* p1y, double* p2x, double* p2y, double* qx, double* qy, double* v,
              double* rad, double* cx, double* cy, double* tx, double* ty, double* d1, double* d2,
              TQ_C_OUT7) {
    return guarded([&] {
        // Without this test a v of 0 or less would be taken as the request to solve for the
        // length. The cast gives both returns of the lambda the same type.
        if (!(*v > 0.0)) return static_cast<int>(TQ_CONSTR_BAD_ARGUMENT);
        return fitFromPoint({*p1x, *p1y}, Vec{*p2x, *p2y} - Vec{*p1x, *p1y}, *rad, *cx, *cy,
                            {*qx, *qy}, *v, {cx, cy, tx, ty, d1, d2, TQ_C_OUTS});
    });
}

int TQ_JCL_R5(double* p1x, double* p1y, double* p2x, double* p2y, double* rad, double* cx,
              double* cy, double* tx, double* ty, double* d1, double* d2, TQ_C_OUT7, double* n1x,
              double* n1y, double* n2x, double* n2y) {
    return guarded([&] {
        // d1 is read here as the given length and later receives the length used.
        return fitAcross(*p1x, *p1y, *p2x, *p2y, *rad, *cx, *cy, Given::Length, *d1,
                         {cx, cy, tx, ty, d1, d2, TQ_C_OUTS, n1x, n1y, n2x, n2y});
    });
}

int TQ_JCL_R6(double* p1x, double* p1y, double* p2x, double* p2y, double* v, double* rad,
              double* cx, double* cy, double* tx, double* ty, double* d1, double* d2, TQ_C_OUT7,
              double* n1x, double* n1y, double* n2x, double* n2y) {
    return guarded([&] {
        // v is the wanted shift and stays unchanged; d1 is purely an output here.
        return fitAcross(*p1x, *p1y, *p2x, *p2y, *rad, *cx, *cy, Given::Shift, *v,
                         {cx, cy, tx, ty, d1, d2, TQ_C_OUTS, n1x, n1y, n2x, n2y});
    });
}

int TQ_JCL_R7(double* cx, double* cy, double* rad, double* qx, double* qy, double* p1x, double* p1y,
              double* p2x, double* p2y, double* tx, double* ty, double* d1, double* d2, TQ_C_OUT7,
              double* n1x, double* n1y, double* n2x, double* n2y) {
    return guarded([&] {
        // Same calculation as TQ_JCL_R2, but with the four extra pointers set so that the start
        // and the centre's projection are reported too.
        TangentCircleOut out{cx, cy, tx, ty, d1, d2, TQ_C_OUTS, n1x, n1y, n2x, n2y};
        return fitFromPoint({*p1x, *p1y}, Vec{*p2x, *p2y} - Vec{*p1x, *p1y}, *rad, *cx, *cy,
                            {*qx, *qy}, 0.0, out);
    });
}

int TQ_JCL_R8(double* cx, double* cy, double* rad, double* p1x, double* p1y, double* p2x,
              double* p2y, double* tx, double* ty, double* d1, double* d2, TQ_C_OUT7, double* n1x,
              double* n1y, double* n2x, double* n2y) {
    return guarded([&] {
        return fitAcross(*p1x, *p1y, *p2x, *p2y, *rad, *cx, *cy, Given::Length, *d1,
                         {cx, cy, tx, ty, d1, d2, TQ_C_OUTS, n1x, n1y, n2x, n2y});
    });
}

int TQ_JCL_R9(double* cx, double* cy, double* rad, double* p1x, double* p1y, double* p2x,
              double* p2y, double* v, double* tx, double* ty, double* d1, double* d2, TQ_C_OUT7,
              double* n1x, double* n1y, double* n2x, double* n2y) {
    return guarded([&] {
        return fitAcross(*p1x, *p1y, *p2x, *p2y, *rad, *cx, *cy, Given::Shift, *v,
                         {cx, cy, tx, ty, d1, d2, TQ_C_OUTS, n1x, n1y, n2x, n2y});
    });
}

int TQ_JCL_R10(double* cx, double* cy, double* d0, double* rad, double* p1x, double* p1y,
               double* p2x, double* p2y, double* tx, double* ty, double* d1, double* d2, TQ_C_OUT7,
               double* n1x, double* n1y, double* n2x, double* n2y) {
    return guarded([&] {
        // The length comes from d0, which is kept, while d1 only receives it.
        return fitAcross(*p1x, *p1y, *p2x, *p2y, *rad, *cx, *cy, Given::Length, *d0,
                         {cx, cy, tx, ty, d1, d2, TQ_C_OUTS, n1x, n1y, n2x, n2y});
    });
}

int TQ_JCL_R11(double* p1x, double* p1y, double* vx, double* vy, double* p2x, double* p2y,
               double* v, double* rad, double* cx, double* cy, double* tx, double* ty, double* d1,
               double* d2, TQ_C_OUT7) {
    (void)p2x;
    (void)p2y;
    return guarded([&] {
        if (!(*v > 0.0)) return static_cast<int>(TQ_CONSTR_BAD_ARGUMENT);
        // The direction is passed as given and normalised inside. As from equals the tangent's own
        // point, the clothoid starts exactly at P1.
        return fitFromPoint({*p1x, *p1y}, {*vx, *vy}, *rad, *cx, *cy, {*p1x, *p1y}, *v,
                            {cx, cy, tx, ty, d1, d2, TQ_C_OUTS});
    });
}

// ---- clothoid in a triangle ------------------------------------------------

static int clothoidInTriangle(double* a1x, double* a1y, double* a2x, double* a2y, double* a3x,
                              double* a3y, TQ_C_OUT7) {
    return guarded([&]() -> int {
        if (!finite({*a1x, *a1y, *a2x, *a2y, *a3x, *a3y})) return TQ_CONSTR_BAD_ARGUMENT;
        const Vec a1{*a1x, *a1y}, a2{*a2x, *a2y}, a3{*a3x, *a3y};
        const double t1 = norm(a2 - a1), t2 = norm(a3 - a2);
        if (t1 == 0.0 || t2 == 0.0) return TQ_CONSTR_BAD_ARGUMENT;
        const Vec u1 = unit(a2 - a1), u2 = unit(a3 - a2);
        // The signed angle from the first side to the second, positive for a left turn; its sign
        // later picks the side of the clothoid.
        const double deflection = std::atan2(cross(u1, u2), dot(u1, u2));
        const double tau = std::fabs(deflection);
        // An angle of 0 leaves nothing to turn, and at pi the second side runs straight back along
        // the first.
        if (!(tau > 0.0) || !(tau < kPi)) return TQ_CONSTR_NO_SOLUTION;
        // The clothoid of unit length with this deflection; its long tangent
        // (start to the tangents' intersection) scales with the length.
        const Elements e = elements(1.0 / (2.0 * tau), 1.0);
        // The end tangent, followed back by y / tan(tau), meets the first tangent here. At a right
        // angle this is about 0.78, so a first side of 100 gives a length near 128.2 and an end
        // radius near 40.8.
        const double longTangent = e.x - e.y / std::tan(tau);
        if (!(longTangent > 0.0)) return TQ_CONSTR_NO_SOLUTION;
        const double len = t1 / longTangent;
        // Clothoids of equal turning are similar, so scaling the length scales the radius with it.
        // Of the second side only the direction is used, so the end may lie beyond A3.
        const Clothoid cl = fromStraight(a1, u1, len / (2.0 * tau), len, deflection > 0 ? 1 : -1);
        return writeSpiral(cl, TQ_C_OUTS) ? TQ_CONSTR_OK : TQ_CONSTR_NO_SOLUTION;
    });
}

int TQ_JCL_A10(double* a1x, double* a1y, double* a2x, double* a2y, double* a3x, double* a3y,
               TQ_C_OUT7) {
    return clothoidInTriangle(a1x, a1y, a2x, a2y, a3x, a3y, TQ_C_OUTS);
}
int TQ_JCS_A10(double* a1x, double* a1y, double* a2x, double* a2y, double* a3x, double* a3y,
               TQ_C_OUT7) {
    return clothoidInTriangle(a1x, a1y, a2x, a2y, a3x, a3y, TQ_C_OUTS);
}

// ---- services --------------------------------------------------------------

int TQ_JCL_FA1(double* a, double* b, double* length, double* shift) {
    return guarded([&]() -> int {
        if (!finite({*a, *b, *length})) return TQ_CONSTR_BAD_ARGUMENT;
        // The local result keeps the caller's shift untouched when shiftOf fails.
        double s = 0;
        if (!shiftOf(*a, *b, *length, s)) return TQ_CONSTR_NO_SOLUTION;
        *shift = s;
        return TQ_CONSTR_OK;
    });
}

int TQ_JCL_FA2(double* a, double* b, double* length, double* shift) {
    return guarded([&]() -> int {
        // length is not checked because it is only an output here.
        if (!finite({*a, *b, *shift})) return TQ_CONSTR_BAD_ARGUMENT;
        double len = 0;
        if (!lengthOfShift(*a, *b, *shift, len)) return TQ_CONSTR_NO_SOLUTION;
        *length = len;
        return TQ_CONSTR_OK;
    });
}

int TQ_JCL_F40(double* radius, double* v, double* s1, double* s2) {
    return guarded([&]() -> int {
        if (!finite({*radius, *v}) || *radius == 0.0) return TQ_CONSTR_BAD_ARGUMENT;
        const double r = std::fabs(*radius);
        double len = 0;
        // The infinite radius stands for the tangent. A radius so large that it counts as straight
        // gives two straights and so no solution.
        if (!lengthOfShift(tqclothoid::kInfiniteRadius, r, *v, len)) return TQ_CONSTR_NO_SOLUTION;
        *s1 = len;
        *s2 = elements(r, len).xm;
        return TQ_CONSTR_OK;
    });
}

// The elements of a clothoid of length len to radius r, refused beyond
// half a revolution of turning (no transition is that long).
static bool elementsFor(double r, double len, Elements& e) {
    if (!finite({r, len}) || r == 0.0 || !(len > 0.0)) return false;
    r = std::fabs(r);
    // The same turning limit as in fitAt; e stays unchanged on refusal.
    if (!(len < 2.0 * kPi * r)) return false;
    e = elements(r, len);
    return true;
}

int TQ_JCL_F22(double* a, double* b, double* x, double* y) {
    return guarded([&]() -> int {
        Elements e;
        if (!elementsFor(*a, *b, e)) return TQ_CONSTR_BAD_ARGUMENT;
        *x = e.p;
        *y = e.xm;
        return TQ_CONSTR_OK;
    });
}

int TQ_JCL_F21(double* a, double* b, double* x, double* y) {
    return guarded([&]() -> int {
        if (!finite({*a, *b}) || *a == 0.0 || *b == 0.0) return TQ_CONSTR_BAD_ARGUMENT;
        const double ra = std::fabs(*a), rb = std::fabs(*b);
        // Equal radii have no gap to bridge, and a straight has no centre to measure a distance
        // from.
        if (ra == rb || isStraight(ra) || isStraight(rb)) return TQ_CONSTR_NO_SOLUTION;
        // The widest gap: the transition turning by (almost) half a revolution.
        double widest = 0;
        if (!shiftOf(ra, rb, monotoneLength(ra, rb), widest)) return TQ_CONSTR_NO_SOLUTION;
        // The gap is this difference less the centre distance, so the difference less the widest
        // gap is the smallest distance. The clamp to 0 below absorbs rounding.
        const double outer = std::fabs(ra - rb);
        *x = std::max(0.0, outer - widest);
        *y = outer;
        return TQ_CONSTR_OK;
    });
}

int TQ_JCL_FRA1(double* a, double* b, double* s1, double* s2, double* s3, double* s4) {
    return guarded([&]() -> int {
        Elements e;
        if (!elementsFor(*a, *b, e)) return TQ_CONSTR_BAD_ARGUMENT;
        *s1 = e.x;
        *s2 = e.y;
        *s3 = e.p;
        *s4 = e.xm;
        return TQ_CONSTR_OK;
    });
}

int TQ_JCL_FRA2(double* a, double* s1, double* b, double* s2, double* s3, double* s4) {
    return guarded([&]() -> int {
        if (!finite({*a, *b}) || *a == 0.0) return TQ_CONSTR_BAD_ARGUMENT;
        const double r = std::fabs(*a);
        double len = 0;
        // b is the shift here and the length is solved for, so the answers hold the length in
        // place of the shift.
        if (!lengthOfShift(tqclothoid::kInfiniteRadius, r, *b, len)) return TQ_CONSTR_NO_SOLUTION;
        const Elements e = elements(r, len);
        *s1 = len;
        *s2 = e.x;
        *s3 = e.y;
        *s4 = e.xm;
        return TQ_CONSTR_OK;
    });
}

int TQ_JCL_F17(double* p1x, double* p1y, double* p2x, double* p2y, double* p3x, double* p3y,
               double* a, double* b, double* c, double* length) {
    return guarded([&]() -> int {
        if (!finite({*p1x, *p1y, *p2x, *p2y, *p3x, *p3y, *a, *b, *c}))
            return TQ_CONSTR_BAD_ARGUMENT;
        const Vec d1 = Vec{*p2x, *p2y} - Vec{*p1x, *p1y}, d2 = Vec{*p3x, *p3y} - Vec{*p2x, *p2y};
        if (norm(d1) == 0.0 || norm(d2) == 0.0 || !(*a > 0.0) || *b < 0.0 || *c < 0.0)
            return TQ_CONSTR_BAD_ARGUMENT;
        // The corner's turning angle without its sign; atan2 needs only the ratio, so the sides
        // are not normalised and their lengths do not matter.
        const double deflection = std::fabs(std::atan2(cross(d1, d2), dot(d1, d2)));
        // The clothoids turn by b / (2a) and c / (2a) and the arc takes the rest. A right angle
        // with a = 100 and b = c = 50 leaves about 1.071, for a total length near 207.1. A rest of
        // exactly 0 is accepted and means no arc.
        const double arcAngle = deflection - (*b + *c) / (2.0 * *a);
        if (!(deflection > 0.0) || arcAngle < 0.0) return TQ_CONSTR_NO_SOLUTION;
        *length = *b + *c + *a * arcAngle;
        return TQ_CONSTR_OK;
    });
}

// The distance of the centres of two circles joined through a straight of
// length e by clothoids of lengths c (at a) and d (at b); `opposite` when the
// circles lie on the two sides of the straight.
static int centreDistance(double a, double b, double c, double d, double e, bool opposite,
                          double* x) {
    return guarded([&]() -> int {
        if (!finite({a, b, c, d, e}) || a == 0.0 || b == 0.0 || c < 0.0 || d < 0.0 || e < 0.0)
            return TQ_CONSTR_BAD_ARGUMENT;
        // A zero length skips its call below, so default Elements must be zeros; the circle then
        // touches the straight directly.
        Elements first, second;
        if (c > 0.0 && !elementsFor(a, c, first)) return TQ_CONSTR_NO_SOLUTION;
        if (d > 0.0 && !elementsFor(b, d, second)) return TQ_CONSTR_NO_SOLUTION;
        const double h1 = std::fabs(a) + first.p, h2 = std::fabs(b) + second.p;
        // Each centre projects xm beyond its end of the straight, and h1 and h2 are the heights
        // above it. With both radii 100, both lengths 50 and e = 20, along is about 69.9; the
        // distance is about 213.8 for opposite sides and 69.9 for the same side.
        const double along = first.xm + e + second.xm;
        const double across = opposite ? h1 + h2 : h1 - h2;
        *x = std::hypot(along, across);
        return TQ_CONSTR_OK;
    });
}

int TQ_JCL_SF1(double* a, double* b, double* c, double* d, double* e, double* x) {
    return centreDistance(*a, *b, *c, *d, *e, true, x);
}
int TQ_JCL_UF1(double* a, double* b, double* c, double* d, double* e, double* x) {
    return centreDistance(*a, *b, *c, *d, *e, false, x);
}

}  // extern "C"
