#include "zrx/ge/zcgecurve2d.h"

#include <cmath>
#include <limits>

void ZcGeCurve2d::getInterval(ZcGeInterval& interval, ZcGePoint2d& start, ZcGePoint2d& end) const {
    getInterval(interval);
    if (interval.isBoundedBelow()) start = evalPoint(interval.lowerBound());
    if (interval.isBoundedAbove()) end = evalPoint(interval.upperBound());
}

double ZcGeCurve2d::distanceTo(const ZcGePoint2d& point, const ZcGeTol& tol) const {
    return point.distanceTo(closestPointTo(point, tol));
}

bool ZcGeCurve2d::isOn(const ZcGePoint2d& point, const ZcGeTol& tol) const {
    return distanceTo(point, tol) <= tol.equalPoint();
}

bool ZcGeCurve2d::isOn(const ZcGePoint2d& point, double& param, const ZcGeTol& tol) const {
    if (!isOn(point, tol)) return false;
    param = paramOf(point, tol);
    return true;
}

bool ZcGeCurve2d::isOn(double param, const ZcGeTol&) const {
    ZcGeInterval interval;
    getInterval(interval);
    return interval.contains(param);
}

double ZcGeCurve2d::length() const {
    ZcGeInterval interval;
    getInterval(interval);
    if (!interval.isBounded()) return std::numeric_limits<double>::infinity();
    return length(interval.lowerBound(), interval.upperBound());
}

bool ZcGeCurve2d::hasStartPoint(ZcGePoint2d& point) const {
    ZcGeInterval interval;
    getInterval(interval);
    if (!interval.isBoundedBelow()) return false;
    point = evalPoint(interval.lowerBound());
    return true;
}

bool ZcGeCurve2d::hasEndPoint(ZcGePoint2d& point) const {
    ZcGeInterval interval;
    getInterval(interval);
    if (!interval.isBoundedAbove()) return false;
    point = evalPoint(interval.upperBound());
    return true;
}

bool ZcGeCurve2d::isClosed(const ZcGeTol& tol) const {
    ZcGePoint2d s, e;
    return hasStartPoint(s) && hasEndPoint(e) && s.isEqualTo(e, tol);
}

void ZcGeCurve2d::getSamplePoints(int numSample, ZcGePoint2dArray& points) const {
    ZcGeInterval interval;
    getInterval(interval);
    if (numSample <= 0 || !interval.isBounded()) return;
    if (numSample == 1) {
        points.append(evalPoint(interval.lowerBound()));
        return;
    }
    const double a = interval.lowerBound(), b = interval.upperBound();
    for (int i = 0; i < numSample; ++i) {
        // The last sample is taken at b exactly rather than a + (n-1) h.
        const double t = i + 1 == numSample ? b : a + (b - a) * i / (numSample - 1);
        points.append(evalPoint(t));
    }
}

void ZcGeCurve2d::getSamplePoints(double fromParam, double toParam, double approxEps,
                                  ZcGePoint2dArray& points, ZcGeDoubleArray& params) const {
    // Generic: halve the parameter step until every chord midpoint is within
    // approxEps of the curve's midpoint, with a bounded number of levels.
    constexpr int kMaxSegments = 1 << 14;
    int n = 1;
    const double eps = approxEps > 0.0 ? approxEps : ZcGeContext::gTol.equalPoint();
    for (; n < kMaxSegments; n *= 2) {
        bool ok = true;
        for (int i = 0; i < n && ok; ++i) {
            const double t0 = fromParam + (toParam - fromParam) * i / n;
            const double t1 = fromParam + (toParam - fromParam) * (i + 1) / n;
            const ZcGePoint2d p0 = evalPoint(t0), p1 = evalPoint(t1),
                              pm = evalPoint(0.5 * (t0 + t1));
            ok = pm.distanceTo(p0 + (p1 - p0) * 0.5) <= eps;
        }
        if (ok) break;
    }
    for (int i = 0; i <= n; ++i) {
        const double t = i == n ? toParam : fromParam + (toParam - fromParam) * i / n;
        points.append(evalPoint(t));
        params.append(t);
    }
}

void ZcGeCurve2d::getSplitCurves(double, ZcGeCurve2d*& piece1, ZcGeCurve2d*& piece2) const {
    piece1 = nullptr;
    piece2 = nullptr;
}

void ZcGeCurve2d::getTrimmedOffset(double, ZcGeVoidPointerArray&, ZcGe::OffsetCrvExtType,
                                   const ZcGeTol&) const {}
