#pragma once
// Internal helpers of the biclothoid and tangent-circle routines: plane
// vectors, the clothoid integrals, the corner frame and the transition solver.
// Not part of the library's interface.
#include <cmath>

#include "tqmathematicsnative/tqnativebiclothoid.h"
#include "tqmathematicsnative/tqnativevec2.h"

namespace tqbiclothoid {

// Radius magnitude that stands for "infinite" in spiral answers.
inline constexpr double kInfiniteRadius = 1e20;
// A corner turning less than this (or within it of a half turn) has no usable
// transition: the tangent offsets grow as 1/sin of the deflection.
inline constexpr double kMinDeflection = 1e-9;
// Relative slack when a computed end point is compared with a segment end, so
// that a figure given to start exactly at P1 is not refused for rounding.
inline constexpr double kSegmentSlack = 1e-9;
// Relative distance within which a given point counts as lying on its line.
inline constexpr double kOnLineRelative = 1e-9;
// Turning below zero by at most this (radians) is rounding and taken as zero.
inline constexpr double kAngleSlack = 1e-12;

using tqnative::cross;
using tqnative::dot;
using tqnative::leftNormal;
using tqnative::norm;
using tqnative::Vec2;
using tqnative::operator+;
using tqnative::operator-;
using tqnative::operator*;

// Runs a routine's body so that no exception crosses the C boundary.
template <class Body>
int guarded(Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return TQ_BICLOTHOID_INTERNAL;
    }
}

inline Vec2 polar(double angle) {
    return {std::cos(angle), std::sin(angle)};
}

inline bool isFinite(double v) {
    return std::isfinite(v);
}

// f(tau) = integral_0^1 cos(tau u^2) du and g(tau) = integral_0^1 sin(tau u^2) du
// for tau >= 0: a clothoid of length L that leaves a straight and turns by tau
// ends at (L f, L g) in the frame of its start. Full double accuracy.
void clothoidUnit(double tau, double& f, double& g);

// A corner P1, P2 (vertex), P3 as a frame in which the path turns left: x along
// the first tangent towards the vertex, y to the inside of the turn.
struct Corner {
    Vec2 vertex;
    Vec2 d1;      // unit, P1 -> P2
    Vec2 d2;      // unit, P2 -> P3
    Vec2 inside;  // unit normal of d1 towards the inside of the turn
    double len1 = 0.0;
    double len2 = 0.0;
    double phi = 0.0;  // deflection, in (0, pi)
    int sigma = 0;     // +1 the path turns left (counter-clockwise), -1 right

    Vec2 toWorld(Vec2 local) const { return vertex + local.x * d1 + local.y * inside; }
    Vec2 dirToWorld(double heading) const {
        return std::cos(heading) * d1 + std::sin(heading) * inside;
    }
    Vec2 toLocal(Vec2 world) const {
        Vec2 w = world - vertex;
        return {dot(w, d1), dot(w, inside)};
    }
    // Signed radius by the library's rule: positive when turning clockwise.
    double signedRadius(double r) const { return -sigma * r; }
};

// 0 or TQ_BICLOTHOID_BAD_INPUT.
int makeCorner(Vec2 p1, Vec2 p2, Vec2 p3, Corner& c);

// A clothoid-arc-clothoid (arc angle 0: a biclothoid) in the corner frame.
struct Transition {
    double t1 = 0.0;     // distance of the start from the vertex along the first tangent
    double t2 = 0.0;     // distance of the end from the vertex along the second tangent
    double l1 = 0.0;     // first clothoid's length
    double l2 = 0.0;     // second clothoid's length
    double r = 0.0;      // arc (junction) radius, a magnitude
    double alpha = 0.0;  // arc angle
};

// The transition with clothoid lengths lambda1 R, lambda2 R; the arc takes the
// rest of the deflection. NO_SOLUTION when the clothoids turn more than the corner.
int transitionByRatios(const Corner& c, double lambda1, double lambda2, double r, Transition& t);

// Tangent offsets of the figure at radius 1 (the figure scales with R).
void unitOffsets(double phi, double lambda1, double lambda2, double& t1, double& t2);

// 0, or TANGENT_TOO_SHORT when the figure leaves one of the segments.
int checkFits(const Corner& c, const Transition& t);

// The points of a transition.
struct TransitionPoints {
    Vec2 start, t1, t2, end, centre;
    double heading1 = 0.0;  // local heading at T1
    double heading2 = 0.0;  // local heading at T2
};
TransitionPoints transitionPoints(const Corner& c, const Transition& t);

// Writes the two spiral answers (seven doubles each, by pointer).
void writeSpirals(const Corner& c, const Transition& t, const TransitionPoints& pts,
                  double* const* s1, double* const* s2);

// Distance of a point along a tangent and from its line: for the first tangent
// "along" is measured back from the vertex, for the second forward from it.
struct OnTangent {
    double along = 0.0;
    double off = 0.0;
};
OnTangent onFirstTangent(const Corner& c, Vec2 p);
OnTangent onSecondTangent(const Corner& c, Vec2 p);
double cornerScale(const Corner& c);

// The shift of the arc from the tangent, divided by R, for a clothoid that
// turns by tau: P(tau) = 2 tau g(tau) - (1 - cos tau); P' = g > 0 on (0, pi].
double shiftUnit(double tau);
// Inverse of shiftUnit on [0, tauMax] by Newton with a bracket; false when q
// is out of range or the iteration fails.
bool solveShift(double q, double tauMax, double& tau);

// A transition of the reversed corner seen from the original one.
Transition unreverse(const Transition& t);

}  // namespace tqbiclothoid
