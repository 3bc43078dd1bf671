#pragma once
// Plan (x, y) constructions shared by the element polyline and its records:
// circles and unbounded lines meet here with touching decided by distance
// under the global tolerance, so that a tangency computed in floating point
// counts as one point and not as two points a rounding error apart.
#include <cmath>
#include <vector>

#include "tqutilities/tqutpolyline.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector3d.h"

namespace tqplan {

inline double tol() {
    return ZcGeContext::gTol.equalPoint();
}

// The touching tolerance of two lengths of this size: the global one, or the
// rounding of the lengths themselves when they are large.
inline double touchTol(double scale) {
    return std::fmax(tol(), 1e-11 * std::fabs(scale));
}

inline ZcGePoint2d xy(const ZcGePoint3d& p) {
    return ZcGePoint2d(p.x, p.y);
}

inline ZcGePoint3d flat(const ZcGePoint3d& p) {
    return ZcGePoint3d(p.x, p.y, 0.0);
}

inline ZcGeVector3d flat(const ZcGeVector3d& v) {
    return ZcGeVector3d(v.x, v.y, 0.0);
}

inline double planDist(const ZcGePoint3d& a, const ZcGePoint3d& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// Turned by +90 degrees (counter-clockwise) in plan.
inline ZcGeVector3d left(const ZcGeVector3d& v) {
    return ZcGeVector3d(-v.y, v.x, 0.0);
}

inline ZcGeVector3d unit(const ZcGeVector3d& v) {
    const double l = std::hypot(v.x, v.y);
    return l > 0.0 ? ZcGeVector3d(v.x / l, v.y / l, 0.0) : ZcGeVector3d(0, 0, 0);
}

inline ZcGeVector3d rotated(const ZcGeVector3d& v, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return ZcGeVector3d(v.x * c - v.y * s, v.x * s + v.y * c, v.z);
}

// The bulge of three points as the utility library gives it.
inline double bulge(const ZcGePoint3d& a, const ZcGePoint3d& b, const ZcGePoint3d& c) {
    double value = 0.0;
    tqutGetBulgeFrom3Point(xy(a), xy(b), xy(c), &value);
    return value;
}

// The centre of the circle through three points; false when they lie on a line.
inline bool circleThrough(const ZcGePoint3d& a, const ZcGePoint3d& b, const ZcGePoint3d& c,
                          ZcGePoint3d& centre, double& radius) {
    const double bx = b.x - a.x, by = b.y - a.y, cx = c.x - a.x, cy = c.y - a.y;
    const double d = 2.0 * (bx * cy - by * cx);
    const double scale = std::fmax(bx * bx + by * by, cx * cx + cy * cy);
    if (std::fabs(d) <= 1e-14 * scale || scale == 0.0) return false;
    const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    const double ux = (cy * b2 - by * c2) / d, uy = (bx * c2 - cx * b2) / d;
    centre = ZcGePoint3d(a.x + ux, a.y + uy, 0.0);
    radius = std::hypot(ux, uy);
    return true;
}

// Crossings of two circles in plan, in a fixed order: left of the line of
// centres first. A touching pair gives one point; equal circles give none.
inline std::vector<ZcGePoint3d> circleCircle(const ZcGePoint3d& c1, double r1,
                                             const ZcGePoint3d& c2, double r2) {
    std::vector<ZcGePoint3d> out;
    const double d = planDist(c1, c2);
    const double t = touchTol(std::fmax(d, std::fmax(r1, r2)));
    if (d <= tol()) return out;
    if (d > r1 + r2 + t || d < std::fabs(r1 - r2) - t) return out;
    const ZcGeVector3d u((c2.x - c1.x) / d, (c2.y - c1.y) / d, 0.0);
    const double a = (d * d + r1 * r1 - r2 * r2) / (2.0 * d);
    const ZcGePoint3d base(c1.x + u.x * a, c1.y + u.y * a, 0.0);
    if (std::fabs(d - (r1 + r2)) <= t || std::fabs(d - std::fabs(r1 - r2)) <= t) {
        out.push_back(base);
        return out;
    }
    const double h2 = r1 * r1 - a * a;
    const double h = h2 > 0.0 ? std::sqrt(h2) : 0.0;
    const ZcGeVector3d n = left(u);
    out.push_back(base + n * h);
    out.push_back(base - n * h);
    return out;
}

// The point of the unbounded line through p along dir nearest to q.
inline ZcGePoint3d footOnLine(const ZcGePoint3d& p, const ZcGeVector3d& dir, const ZcGePoint3d& q) {
    const ZcGeVector3d u = unit(dir);
    const double s = (q.x - p.x) * u.x + (q.y - p.y) * u.y;
    return ZcGePoint3d(p.x + u.x * s, p.y + u.y * s, 0.0);
}

// Crossings of an unbounded line with a circle in plan, along the line's
// direction; a touching line gives one point.
inline std::vector<ZcGePoint3d> lineCircle(const ZcGePoint3d& p, const ZcGeVector3d& dir,
                                           const ZcGePoint3d& c, double r) {
    std::vector<ZcGePoint3d> out;
    const ZcGeVector3d u = unit(dir);
    if (u.x == 0.0 && u.y == 0.0) return out;
    const ZcGePoint3d f = footOnLine(p, u, c);
    const double d = planDist(f, c);
    const double t = touchTol(std::fmax(d, r));
    if (d > r + t) return out;
    if (std::fabs(d - r) <= t) {
        out.push_back(f);
        return out;
    }
    const double h = std::sqrt(std::fmax(r * r - d * d, 0.0));
    out.push_back(f - u * h);
    out.push_back(f + u * h);
    return out;
}

// The crossing of two unbounded lines; false when they are parallel.
inline bool lineLine(const ZcGePoint3d& p1, const ZcGeVector3d& d1, const ZcGePoint3d& p2,
                     const ZcGeVector3d& d2, ZcGePoint3d& x) {
    const ZcGeVector3d a = unit(d1), b = unit(d2);
    const double den = a.x * b.y - a.y * b.x;
    if (std::fabs(den) <= 1e-12) return false;
    const double s = ((p2.x - p1.x) * b.y - (p2.y - p1.y) * b.x) / den;
    x = ZcGePoint3d(p1.x + a.x * s, p1.y + a.y * s, 0.0);
    return true;
}

// Same direction in plan under the global tolerance.
inline bool codirectional(const ZcGeVector3d& a, const ZcGeVector3d& b) {
    const ZcGeVector3d ua = unit(a), ub = unit(b);
    if ((ua.x == 0.0 && ua.y == 0.0) || (ub.x == 0.0 && ub.y == 0.0)) return false;
    return std::hypot(ua.x - ub.x, ua.y - ub.y) <= std::fmax(1e-6, tol());
}

}  // namespace tqplan
