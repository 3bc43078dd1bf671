#pragma once
// The arithmetic of a polyline through fit points, shared by the 2D and 3D
// polylines: the parameter of fit point i is i and runs linearly along each
// segment. Templates over the point array; calls that evaluate go through the
// curve so that its own evalPoint is the one used.
#include <algorithm>
#include <cmath>
#include <limits>

#include "zrx/ge/zcgecurvecommon.h"

namespace zcge::fitpolyline {

// Segment index holding the parameter (clamped to the polyline).
template <class Points>
int segmentOf(const Points& pts, double param) {
    const int last = pts.length() - 2;
    if (last < 0) return 0;
    return std::clamp(static_cast<int>(std::floor(param)), 0, last);
}

template <class Points, class Point>
Point evalPoint(const Points& pts, double param, const Point& empty) {
    if (pts.isEmpty()) return empty;
    if (pts.length() == 1) return pts[0];
    const int i = segmentOf(pts, param);
    return pts[i] + (pts[i + 1] - pts[i]) * (param - i);
}

// The first derivative is the segment's vector, the higher ones the zero vector.
template <class Points, class Vectors, class Vector>
void derivatives(const Points& pts, double param, int numDeriv, Vectors& derivs,
                 const Vector& zero) {
    const int i = segmentOf(pts, param);
    zcge::curvecommon::straightDerivatives(numDeriv, pts.length() >= 2 ? pts[i + 1] - pts[i] : zero,
                                           zero, derivs);
}

template <class Points, class Point>
double paramOf(const Points& pts, const Point& point) {
    if (pts.length() < 2) return 0.0;
    double best = std::numeric_limits<double>::infinity(), bestParam = 0.0;
    for (int i = 0; i + 1 < pts.length(); ++i) {
        const auto seg = pts[i + 1] - pts[i];
        const double len2 = seg.lengthSqrd();
        const double t =
            len2 == 0.0 ? 0.0 : std::clamp((point - pts[i]).dotProduct(seg) / len2, 0.0, 1.0);
        const double d = point.distanceTo(pts[i] + seg * t);
        // The first of equally near points wins, so a shared vertex reads as the earlier parameter.
        if (d < best) {
            best = d;
            bestParam = i + t;
        }
    }
    return bestParam;
}

template <class Points>
double length(const Points& pts, double fromParam, double toParam) {
    if (pts.length() < 2) return 0.0;
    double a = std::min(fromParam, toParam), b = std::max(fromParam, toParam);
    double total = 0.0;
    while (a < b) {
        const int i = segmentOf(pts, a);
        const double segEnd = (i == pts.length() - 2) ? b : std::min<double>(b, i + 1);
        total += (pts[i + 1] - pts[i]).length() * (segEnd - a);
        if (segEnd <= a) break;
        a = segEnd;
    }
    return total;
}

template <class Points>
double paramAtLength(const Points& pts, double datumParam, double length, bool posParamDir) {
    if (pts.length() < 2) return datumParam;
    const bool forward = posParamDir == (length >= 0.0);
    double left = std::fabs(length), t = datumParam;
    const double last = pts.length() - 1;
    while (left > 0.0) {
        const int i = forward ? segmentOf(pts, t) : segmentOf(pts, std::ceil(t) - 1.0);
        const double segLen = (pts[i + 1] - pts[i]).length();
        const double bound = forward ? std::min<double>(i + 1, last) : std::max<double>(i, 0.0);
        const double avail = segLen * std::fabs(bound - t);
        if (avail >= left || (forward ? bound >= last : bound <= 0.0)) {
            // The last segment carries the rest, extending the parameter past the end if needed.
            return segLen == 0.0 ? bound : t + (forward ? left : -left) / segLen;
        }
        left -= avail;
        t = bound;
    }
    return t;
}

// The end points and every fit point between them.
template <class Curve, class PointArray, class Params>
void samplePoints(const Curve& curve, double fromParam, double toParam, PointArray& points,
                  Params& params) {
    const double a = std::min(fromParam, toParam), b = std::max(fromParam, toParam);
    points.append(curve.evalPoint(a));
    params.append(a);
    for (int i = static_cast<int>(std::floor(a)) + 1; i < b; ++i) {
        points.append(curve.evalPoint(i));
        params.append(i);
    }
    if (b > a) {
        points.append(curve.evalPoint(b));
        params.append(b);
    }
}

}  // namespace zcge::fitpolyline
