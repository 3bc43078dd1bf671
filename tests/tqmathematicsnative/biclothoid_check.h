#pragma once
// Independent checks for the biclothoid and tangent-circle routines: a spiral
// answer is evaluated by Gauss-Legendre quadrature of its heading (not by the
// Fresnel formulas the library uses), and figures are checked for the facts
// that define them.
#include <cmath>
#include <numbers>
#include <vector>

namespace bicheck {

struct P {
    double x = 0.0, y = 0.0;
};
inline P operator+(P a, P b) {
    return {a.x + b.x, a.y + b.y};
}
inline P operator-(P a, P b) {
    return {a.x - b.x, a.y - b.y};
}
inline P operator*(double s, P a) {
    return {s * a.x, s * a.y};
}
inline double dot(P a, P b) {
    return a.x * b.x + a.y * b.y;
}
inline double cross(P a, P b) {
    return a.x * b.y - a.y * b.x;
}
inline double norm(P a) {
    return std::hypot(a.x, a.y);
}
inline P unit(P a) {
    return (1.0 / norm(a)) * a;
}
inline P polar(double a) {
    return {std::cos(a), std::sin(a)};
}

// The seven numbers of a spiral answer.
struct Spiral {
    double startRadius = 0, endRadius = 0, length = 0;
    P base, dir;
};

inline Spiral spiralOf(const double* s) {
    return {s[0], s[1], s[2], {s[3], s[4]}, {s[5], s[6]}};
}

// Left-positive curvature at both ends: the start radius is signed (positive
// turns right, 1e20 a straight), the end radius a magnitude turning the same way.
inline double turnSign(const Spiral& s) {
    return s.startRadius > 0 ? -1.0 : 1.0;
}
inline double curvature(double radiusMagnitude, double sign) {
    return std::fabs(radiusMagnitude) >= 1e20 ? 0.0 : sign / std::fabs(radiusMagnitude);
}
inline double startCurvature(const Spiral& s) {
    return curvature(s.startRadius, turnSign(s));
}
inline double endCurvature(const Spiral& s) {
    return curvature(s.endRadius, turnSign(s));
}

struct Eval {
    P point;
    double heading = 0.0;
};

// The point and heading at distance d, by 10-point Gauss-Legendre on panels.
inline Eval evalAt(const Spiral& s, double d) {
    static const double xs[5] = {0.1488743389816312, 0.4333953941292472, 0.6794095682990244,
                                 0.8650633666889845, 0.9739065285171717};
    static const double ws[5] = {0.2955242247147529, 0.2692667193099963, 0.2190863625159820,
                                 0.1494513491505806, 0.0666713443086881};
    const double h0 = std::atan2(s.dir.y, s.dir.x);
    const double k0 = startCurvature(s);
    const double dk = s.length > 0 ? (endCurvature(s) - k0) / s.length : 0.0;
    auto heading = [&](double u) { return h0 + k0 * u + 0.5 * dk * u * u; };
    const int panels = 400;
    P acc{0, 0};
    for (int i = 0; i < panels; ++i) {
        const double a = d * i / panels, b = d * (i + 1) / panels;
        const double m = 0.5 * (a + b), r = 0.5 * (b - a);
        for (int j = 0; j < 5; ++j)
            for (double sg : {-1.0, 1.0}) {
                const double h = heading(m + sg * r * xs[j]);
                acc = acc + (r * ws[j]) * P{std::cos(h), std::sin(h)};
            }
    }
    return {s.base + acc, heading(d)};
}

inline Eval evalEnd(const Spiral& s) {
    return evalAt(s, s.length);
}

// Distance of q from the line through a and b, and its parameter (0 at a, 1 at b).
inline double lineDistance(P a, P b, P q) {
    return std::fabs(cross(unit(b - a), q - a));
}
inline double lineParam(P a, P b, P q) {
    return dot(q - a, b - a) / dot(b - a, b - a);
}

// Angle between two directions, in [0, pi].
inline double angleBetween(P a, P b) {
    return std::fabs(std::atan2(cross(a, b), dot(a, b)));
}

}  // namespace bicheck
