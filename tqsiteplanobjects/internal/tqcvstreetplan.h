#pragma once
// Plan helpers the street's sources share: points between the plan and the
// drawing, the left normal of a segment, where two lines meet, and the
// tolerances of the street's geometry.
#include <cmath>
#include <numbers>

#include "zrx/ge/zcgecircarc2d.h"
#include "tqmathematics/tqgefillet.h"
#include "tqutilities/tqutpolyline.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgeline2d.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector2d.h"

namespace tqcvstreet {

inline constexpr double kPi = std::numbers::pi;
// Two directions closer than this are one.
inline constexpr double kSameDirection = 1e-7;

inline ZcGePoint2d plan(const ZcGePoint3d& p) {
    return ZcGePoint2d(p.x, p.y);
}

inline ZcGePoint3d lifted(const ZcGePoint2d& p) {
    return ZcGePoint3d(p.x, p.y, 0.0);
}

// The angle between two directions, 0 to pi.
inline double angleBetween(const ZcGeVector2d& a, const ZcGeVector2d& b) {
    return std::fabs(a.angleTo(b));
}

// The segment's direction turned a quarter to the left.
inline ZcGeVector2d leftNormal(const ZcGePoint2d& from, const ZcGePoint2d& to) {
    const ZcGeVector2d d = to - from;
    return ZcGeVector2d(-d.y, d.x);
}

// The lines through both pairs of points, extended: false when they do not
// meet in one point (parallel, or a pair that is one point).
inline bool meet(const ZcGePoint2d& a1, const ZcGePoint2d& a2, const ZcGePoint2d& b1,
                 const ZcGePoint2d& b2, ZcGePoint2d& at) {
    const ZcGeVector2d u = a2 - a1, v = b2 - b1;
    if (u.isZeroLength() || v.isZeroLength()) return false;
    const double cross = u.x * v.y - u.y * v.x;
    if (std::fabs(cross) <= 1e-12 * u.length() * v.length()) return false;
    const ZcGeVector2d w = b1 - a1;
    at = a1 + u * ((w.x * v.y - w.y * v.x) / cross);
    return true;
}

// The arc of no radius at a point: what a piece without a corner arc hands
// back.
inline ZcGeCircArc2d pointArc(const ZcGePoint2d& at) {
    return ZcGeCircArc2d(at, 0.0);
}

inline bool isPointArc(const ZcGeCircArc2d& arc) {
    return arc.radius() <= ZcGeContext::gTol.equalPoint();
}

// The equal-point tolerance every on-curve and same-point test uses.
inline double tolerance() {
    return ZcGeContext::gTol.equalPoint();
}

inline bool coincide(const ZcGePoint2d& a, const ZcGePoint2d& b) {
    return a.distanceTo(b) < tolerance();
}

// The corner arc of the radius between the legs first -> corner -> third,
// running from its tangent point on the first leg to the one on the
// second whichever way the corner turns (the library's arc runs
// counterclockwise); 1 on success, else the arc is unchanged.
inline int filletTT(const ZcGePoint2d& first, const ZcGePoint2d& corner, const ZcGePoint2d& third,
                    double radius, ZcGeCircArc2d& arc) {
    ZcGeCircArc2d fitted;
    if (TqGeFillet::math_fillet_TT_arc_radius(first, corner, third, radius, fitted) != 1) return 0;
    const ZcGeLine2d leg(first, corner);
    if (leg.distanceTo(fitted.startPoint()) <= leg.distanceTo(fitted.endPoint())) {
        arc = fitted;
        return 1;
    }
    ZcGePoint2dArray points;
    fitted.getSamplePoints(3, points);
    arc.set(points[2], points[1], points[0]);
    return 1;
}

// The bulge of the arc through three points; 0 for points that make no
// arc (the library answers a half circle when two of them coincide).
inline double bulgeThrough(const ZcGePoint2d& start, const ZcGePoint2d& middle,
                           const ZcGePoint2d& end) {
    constexpr double kDegenerate = 1e-4;
    if (start.distanceTo(middle) <= kDegenerate || start.distanceTo(end) <= kDegenerate ||
        middle.distanceTo(end) <= kDegenerate)
        return 0.0;
    double bulge = 0.0;
    tqutGetBulgeFrom3Point(start, middle, end, &bulge);
    return bulge;
}

}  // namespace tqcvstreet
