#pragma once
// The angle arithmetic of a circular arc whose parameter is the angle from
// its reference vector, shared by the 2D and 3D arcs: angles are kept with
// startAng <= endAng and a sweep of at most a full turn.
#include <algorithm>
#include <cmath>
#include <numbers>

namespace zcge::arcangles {

inline constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Sweeps this close to a full turn are a full circle: well below any angle a
// drawing can resolve, well above rounding of 2pi sums.
inline constexpr double kFullTurnSlack = 1e-12;
// The most samples a sampling call produces, so that a tiny tolerance cannot run away.
inline constexpr int kMaxSamples = 100000;

// The angle in [0, 2pi).
inline double wrapAngle(double a) {
    a = std::fmod(a, kTwoPi);
    if (a < 0.0) a += kTwoPi;
    if (a >= kTwoPi) a = 0.0;
    return a;
}

inline void setAngles(double startAngle, double endAngle, double& startAng, double& endAng) {
    if (endAngle < startAngle) endAngle += kTwoPi * std::ceil((startAngle - endAngle) / kTwoPi);
    if (endAngle - startAngle > kTwoPi) endAngle = startAngle + kTwoPi;
    startAng = startAngle;
    endAng = endAngle;
}

// The rest of the circle: from the end round to the start.
inline void setToComplement(double& startAng, double& endAng) {
    const double s = startAng;
    startAng = endAng;
    endAng = s + kTwoPi;
}

// The angles after the sense turns: an angle t in one sense is -t in the
// other, shifted so that the start is not negative.
inline void reverse(double& startAng, double& endAng) {
    const double s = -endAng, e = -startAng;
    const double shift = kTwoPi * std::ceil(-s / kTwoPi);
    startAng = s + shift;
    endAng = e + shift;
}

inline bool isFullTurn(double startAng, double endAng) {
    return endAng - startAng >= kTwoPi - kFullTurnSlack;
}

inline double length(double radius, double fromParam, double toParam) {
    return radius * std::fabs(toParam - fromParam);
}

inline double paramAtLength(double radius, double datumParam, double length, bool posParamDir) {
    if (radius == 0.0) return datumParam;
    return datumParam + (posParamDir ? length : -length) / radius;
}

// The parameter of the nearest point of the arc, given the angle t of the
// point at or after the start: within the sweep t itself, outside it the
// nearer end, the start when both are as near.
template <class Arc, class Point>
double nearestInSweep(const Arc& arc, const Point& point, double t) {
    if (t <= arc.endAng()) return t;
    const double toEnd = point.distanceTo(arc.endPoint()),
                 toStart = point.distanceTo(arc.startPoint());
    return toEnd < toStart ? arc.endAng() : arc.startAng();
}

// Steps whose chord sagitta r (1 - cos(step / 2)) stays within approxEps.
inline int sampleSteps(double radius, double fromParam, double toParam, double approxEps) {
    int n = 1;
    if (approxEps > 0.0 && approxEps < radius) {
        const double step = 2.0 * std::acos(1.0 - approxEps / radius);
        n = static_cast<int>(std::ceil(std::fabs(toParam - fromParam) / step));
    } else if (approxEps <= 0.0) {
        n = kMaxSamples;
    }
    return std::clamp(n, 1, kMaxSamples);
}

}  // namespace zcge::arcangles
