#pragma once
// Clothoid numeric core, shared by every clothoid routine of the numeric
// library (spirals, biclothoids, clothoid fillets). C++ only: the C routines
// wrap it and turn its answers into their codes.
//
// Conventions of the core (the spiral's seven numbers use other signs; see
// fromSpiral/toSpiral):
// - Angles are counter-clockwise, curvature is positive when the curve turns
//   left (counter-clockwise). Curvature is linear in the arc length s:
//   k(s) = k0 + dk * s; the heading turns by k0 * s + dk * s^2 / 2.
// - Everything is computed relative to the base point and added to it last,
//   so base points far from the origin (10^6 and more) lose no accuracy.
// - The lateral offset is positive to the RIGHT of the direction of travel
//   (the road-design convention); the offset curve is P(s) - offset * N(s),
//   N the unit left normal. Its arc length grows by (1 + offset * k(s)) ds.
//
// Methods and accuracy:
// - Fresnel integrals C(x), S(x) (normalised, integrand cos/sin(pi t^2 / 2)):
//   power series (Horner, in z^2) for |x| < 1.6, the Laplace continued fraction of erfc
//   (modified Lentz) beyond, with the phase pi x^2 / 2 reduced exactly
//   (x^2 split by fma, reduced mod 4). Relative error below 1e-14 over the
//   whole range (checked against 30-digit values).
// - Points of a piece from its base through the Fresnel integrals
//   (clothoidIntegral) where that form is well conditioned.
// - The position integral of a clothoid piece, the integral of
//   exp(i (a u + b u^2)) over [s0, s1], by Gauss-Legendre quadrature (5 or 10
//   nodes) on panels whose phase change is small enough that the rule is
//   exact to rounding (a few 1e-15 relative to the piece length). Unlike the
//   Fresnel difference formula it has no cancellation for nearly circular
//   pieces, arcs or straights.
// - Inverse problems (distance at a point, closest point, feet, tangent
//   points, intersections, fits) by sampling for sign changes and safeguarded
//   Newton inside a bracket (bisection whenever a Newton step leaves it).
#include <vector>

namespace tqclothoid {

// The spiral's marker for an infinite radius: a magnitude at or above it is a
// straight (curvature 0).
inline constexpr double kInfiniteRadius = 1e20;

struct Vec {
    double x = 0.0;
    double y = 0.0;
};

inline Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec operator*(double k, Vec a) {
    return {k * a.x, k * a.y};
}
inline double dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}
inline double cross(Vec a, Vec b) {
    return a.x * b.y - a.y * b.x;
}
double norm(Vec a);
// The vector turned counter-clockwise by the angle whose cosine and sine are c, s.
inline Vec rotate(Vec a, double c, double s) {
    return {c * a.x - s * a.y, s * a.x + c * a.y};
}

// Normalised Fresnel integrals: c = int_0^x cos(pi t^2/2) dt, s = int_0^x sin(pi t^2/2) dt.
void fresnel(double x, double& c, double& s);

// int_{s0}^{s1} (cos, sin)(a u + b u^2) du.
Vec phaseIntegral(double a, double b, double s0, double s1);
// int_0^t (cos, sin)(a u + b u^2) du at a cost independent of the turning:
// the arc formula for b = 0 and the Fresnel integrals where the point of
// zero curvature (u = -a / 2b) lies within four lengths |t| of the base;
// nearly circular pieces, where the Fresnel difference would cancel, by
// phaseIntegral. Accurate to a few units of rounding of |t|.
Vec clothoidIntegral(double a, double b, double t);
// The moments int_{s0}^{s1} u^k (cos, sin)(a u + b u^2) du for k = 0, 1, 2, for
// Newton Jacobians of fits.
void phaseMoments(double a, double b, double s0, double s1, Vec out[3]);

// Curvature (left-positive) of a radius given with the spiral's sign
// convention (positive turns right); 0 for the infinite-radius marker.
double curvatureOfRadius(double rightPositiveRadius);
// The right-positive signed radius of a curvature; +-kInfiniteRadius for 0,
// the sign then taken from `side` (+1 right, -1 left).
double radiusOfCurvature(double leftCurvature, int side);

// One clothoid piece (the base curve) and an optional parallel offset.
struct Clothoid {
    Vec base;                 // absolute base point
    double c = 1.0, s = 0.0;  // unit start direction (cos, sin)
    double k0 = 0.0;          // curvature at the base, left-positive
    double dk = 0.0;          // curvature rate along the curve
    double k1 = 0.0;          // curvature at the end, k0 + dk * length, kept
                              // exactly so that a straight end stays straight
    double length = 0.0;      // length of the base curve
    double offset = 0.0;      // lateral offset, positive to the right

    double curvature(double t) const { return k0 + dk * t; }
    double turn(double t) const { return (k0 + 0.5 * dk * t) * t; }
    double curvatureAtEnd() const { return k1; }
    // +1 when the piece turns right, -1 left (the sign the spiral's start
    // radius carries); +1 for a straight.
    int side() const;

    // Base curve relative to the base point, in drawing axes.
    Vec localPoint(double t) const;
    Vec point(double t) const { return base + localPoint(t); }
    Vec tangent(double t) const;  // unit
    Vec leftNormal(double t) const {
        Vec u = tangent(t);
        return {-u.y, u.x};
    }
    // Offset curve at base arc length t.
    Vec localOffsetPoint(double t) const;
    Vec offsetPoint(double t) const { return base + localOffsetPoint(t); }
    double offsetFactor(double t) const { return 1.0 + offset * curvature(t); }
    // Right-positive signed radius of the offset curve (the base radius less
    // the offset); +-kInfiniteRadius where the curvature is 0.
    double offsetRadius(double t) const;

    // Arc length of the offset curve from the base to base arc length t.
    double offsetDistance(double t) const { return t + offset * turn(t); }
    double offsetLength() const { return offsetDistance(length); }
    // Base arc length at offset-curve distance d; false where no point of the
    // (extended) offset curve has that distance.
    bool baseAtOffsetDistance(double d, double& t) const;

    // True when the offset curve is regular over the whole piece: its
    // distance grows everywhere (the offset stays inside every radius).
    bool offsetRegular() const;

    // The same curve run from its other end (base curve reversed; the offset
    // keeps its number, which now means the other side).
    Clothoid reversed() const;
};

// The seven numbers of a spiral (start radius signed right-positive, end
// radius magnitude, base length, base x, y, direction x, y) and its offset.
// Returns false when they describe no piece the core can evaluate.
bool fromSpiral(const double spiral[7], double offset, Clothoid& out);
// Writes the seven numbers; false when the piece changes turning side
// (curvature crosses 0 inside), which the seven numbers cannot hold.
bool toSpiral(const Clothoid& cl, double spiral[7]);

// ---- inverse problems (all distances t are base arc lengths) ----

// The value and derivative of a scalar function of the base arc length.
struct FunctionValue {
    double f = 0.0;
    double df = 0.0;
};

// Every root of f on [t0, t1]: sign changes over `pieces` equal pieces refined
// by safeguarded Newton, plus touching roots (|f| <= touchTol where f' changes
// sign without f), plus ends where |f| <= touchTol. Sorted, duplicates merged.
using RootFunction = FunctionValue (*)(const void* context, double t);
void findRoots(RootFunction f, const void* context, double t0, double t1, int pieces,
               double touchTol, std::vector<double>& roots);

// Points of the offset curve (relative to the base point) at `pieces` equal
// steps of the base arc length, found by walking along the curve (each step
// integrates only its own piece).
void offsetNodes(const Clothoid& cl, int pieces, std::vector<double>& ts, std::vector<Vec>& points);

// A number of pieces fine enough to separate the roots of the geometric
// functions below on the clothoid (small turning per piece).
int samplingPieces(const Clothoid& cl);

// The base arc length of the point of the offset curve closest to q. The
// curve is split once into pieces of at most 0.1 rad of turning, each held
// by a circle; the split of the last curve asked about is kept (per thread),
// so that repeated questions on one curve only prune the pieces by the
// nearest node and run a bracketed Newton in the few that can hold a foot.
double closestParam(const Clothoid& cl, Vec q);
// Feet of the perpendiculars from q (roots of (P - q).T), sorted.
void normalParams(const Clothoid& cl, Vec q, std::vector<double>& out);
// Points whose tangent line passes through q, sorted.
void tangentParams(const Clothoid& cl, Vec q, std::vector<double>& out);
// Crossings with the whole line through a with direction d (not necessarily
// unit). `touching` (optional) gets 1 for a root where the line touches.
void lineParams(const Clothoid& cl, Vec a, Vec d, std::vector<double>& out,
                std::vector<int>* touching = nullptr);
// Crossings with the circle of the centre and radius.
void circleParams(const Clothoid& cl, Vec centre, double radius, std::vector<double>& out);
// Crossings of two offset curves: pairs (t on a, t on b). Stretches where the
// two run together (one curve) are no crossings.
void clothoidParams(const Clothoid& a, const Clothoid& b,
                    std::vector<std::pair<double, double>>& out);

// ---- fits (return false when there is no solution) ----

// From a straight at p1 in direction d to p2 (start radius infinite): the
// first branch of the Cornu spiral, on which the polar angle of the end seen
// from the start grows monotonically from 0 to maxStraightFitAngle() (about
// 1.0553 rad, reached after a turn of about 4.197 rad).
bool fitFromStraight(Vec p1, Vec d, Vec p2, Clothoid& out);
double maxStraightFitAngle();
// Leaving p1 in direction d with curvature k0 (left-positive, not 0) and
// reaching p2: the curvature rate and length by damped Newton. The curvature
// must keep its sign up to p2.
bool fitFromPointDirectionCurvature(Vec p1, Vec d, double k0, Vec p2, Clothoid& out);
// From p1 to p2 with the given radius magnitudes at the two ends (1e20 for a
// straight), turning right when side > 0: the length is solved (lengthGuess
// seeds it) and the start direction follows.
bool fitEndpointsRadii(Vec p1, Vec p2, double r0, double r1, int side, double lengthGuess,
                       Clothoid& out);

}  // namespace tqclothoid
