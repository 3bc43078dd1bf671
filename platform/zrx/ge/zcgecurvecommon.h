#pragma once
// The answers the 2D and 3D curve bases derive from a kind's own evaluation,
// interval and closest points, written once over the curve type. Every call
// goes through the curve's virtual members.
#include <algorithm>
#include <limits>

#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgeinterval.h"

namespace zcge::curvecommon {

template <class Curve, class Point>
void getInterval(const Curve& c, ZcGeInterval& interval, Point& start, Point& end) {
    c.getInterval(interval);
    if (interval.isBoundedBelow()) start = c.evalPoint(interval.lowerBound());
    if (interval.isBoundedAbove()) end = c.evalPoint(interval.upperBound());
}

template <class Curve, class Point>
bool isOn(const Curve& c, const Point& point, double& param, const ZcGeTol& tol) {
    if (!c.isOn(point, tol)) return false;
    param = c.paramOf(point, tol);
    return true;
}

template <class Curve>
bool isOn(const Curve& c, double param) {
    ZcGeInterval interval;
    c.getInterval(interval);
    return interval.contains(param);
}

template <class Curve>
double length(const Curve& c) {
    ZcGeInterval interval;
    c.getInterval(interval);
    if (!interval.isBounded()) return std::numeric_limits<double>::infinity();
    return c.length(interval.lowerBound(), interval.upperBound());
}

template <class Curve, class Point>
bool hasStartPoint(const Curve& c, Point& point) {
    ZcGeInterval interval;
    c.getInterval(interval);
    if (!interval.isBoundedBelow()) return false;
    point = c.evalPoint(interval.lowerBound());
    return true;
}

template <class Curve, class Point>
bool hasEndPoint(const Curve& c, Point& point) {
    ZcGeInterval interval;
    c.getInterval(interval);
    if (!interval.isBoundedAbove()) return false;
    point = c.evalPoint(interval.upperBound());
    return true;
}

template <class Curve, class PointArray>
void getSamplePoints(const Curve& c, int numSample, PointArray& points) {
    ZcGeInterval interval;
    c.getInterval(interval);
    if (numSample <= 0 || !interval.isBounded()) return;
    if (numSample == 1) {
        points.append(c.evalPoint(interval.lowerBound()));
        return;
    }
    const double a = interval.lowerBound(), b = interval.upperBound();
    for (int i = 0; i < numSample; ++i) {
        // The last sample is taken at b exactly rather than a + (n-1) h.
        const double t = i + 1 == numSample ? b : a + (b - a) * i / (numSample - 1);
        points.append(c.evalPoint(t));
    }
}

// The parameter clamped to the curve's interval, on the sides where it is bounded.
template <class Curve>
double clampToInterval(const Curve& c, double param) {
    ZcGeInterval interval;
    c.getInterval(interval);
    if (interval.isBoundedBelow()) param = std::max(param, interval.lowerBound());
    if (interval.isBoundedAbove()) param = std::min(param, interval.upperBound());
    return param;
}

// The derivatives of a straight piece: its vector, then zero vectors.
template <class Vectors, class Vector>
void straightDerivatives(int numDeriv, const Vector& first, const Vector& zero, Vectors& derivs) {
    derivs.removeAll();
    if (numDeriv >= 1) derivs.append(first);
    for (int k = 2; k <= numDeriv; ++k) derivs.append(zero);
}

// n equal parameter steps from fromParam to toParam, both ends included (the
// last exactly at toParam), with their parameters.
template <class Curve, class PointArray, class Params>
void appendEvenSamples(const Curve& c, double fromParam, double toParam, int n, PointArray& points,
                       Params& params) {
    for (int i = 0; i <= n; ++i) {
        const double t = i == n ? toParam : fromParam + (toParam - fromParam) * i / n;
        points.append(c.evalPoint(t));
        params.append(t);
    }
}

// Generic: halve the parameter step until every chord midpoint is within
// approxEps of the curve's midpoint, with a bounded number of levels.
template <class Curve, class PointArray, class Params>
void getSamplePoints(const Curve& c, double fromParam, double toParam, double approxEps,
                     PointArray& points, Params& params) {
    constexpr int kMaxSegments = 1 << 14;
    int n = 1;
    const double eps = approxEps > 0.0 ? approxEps : ZcGeContext::gTol.equalPoint();
    for (; n < kMaxSegments; n *= 2) {
        bool ok = true;
        for (int i = 0; i < n && ok; ++i) {
            const double t0 = fromParam + (toParam - fromParam) * i / n;
            const double t1 = fromParam + (toParam - fromParam) * (i + 1) / n;
            const auto p0 = c.evalPoint(t0), p1 = c.evalPoint(t1),
                       pm = c.evalPoint(0.5 * (t0 + t1));
            ok = pm.distanceTo(p0 + (p1 - p0) * 0.5) <= eps;
        }
        if (ok) break;
    }
    appendEvenSamples(c, fromParam, toParam, n, points, params);
}

}  // namespace zcge::curvecommon
