#include "zrx/ge/zcgepolyline2d.h"

#include <algorithm>
#include <cmath>
#include <limits>

ZcGePolyline2d& ZcGePolyline2d::setFitPointAt(int index, const ZcGePoint2d& point) {
    mPoints[index] = point;
    return *this;
}

ZcGePolyline2d& ZcGePolyline2d::appendFitPoint(const ZcGePoint2d& point) {
    mPoints.append(point);
    return *this;
}

ZcGePolyline2d& ZcGePolyline2d::set(const ZcGePoint2dArray& points) {
    mPoints = points;
    return *this;
}

void ZcGePolyline2d::getInterval(ZcGeInterval& interval) const {
    interval.set(0.0, std::max(0, mPoints.length() - 1));
}

int ZcGePolyline2d::segmentOf(double param) const {
    const int last = mPoints.length() - 2;
    if (last < 0) return 0;
    return std::clamp(static_cast<int>(std::floor(param)), 0, last);
}

ZcGePoint2d ZcGePolyline2d::evalPoint(double param) const {
    if (mPoints.isEmpty()) return ZcGePoint2d::kOrigin;
    if (mPoints.length() == 1) return mPoints[0];
    const int i = segmentOf(param);
    return mPoints[i] + (mPoints[i + 1] - mPoints[i]) * (param - i);
}

ZcGePoint2d ZcGePolyline2d::evalPoint(double param, int numDeriv,
                                      ZcGeVector2dArray& derivatives) const {
    derivatives.removeAll();
    if (numDeriv >= 1) {
        const int i = segmentOf(param);
        derivatives.append(mPoints.length() >= 2 ? mPoints[i + 1] - mPoints[i]
                                                 : ZcGeVector2d::kIdentity);
    }
    for (int k = 2; k <= numDeriv; ++k) derivatives.append(ZcGeVector2d::kIdentity);
    return evalPoint(param);
}

double ZcGePolyline2d::paramOf(const ZcGePoint2d& point, const ZcGeTol&) const {
    if (mPoints.length() < 2) return 0.0;
    double best = std::numeric_limits<double>::infinity(), bestParam = 0.0;
    for (int i = 0; i + 1 < mPoints.length(); ++i) {
        const ZcGeVector2d seg = mPoints[i + 1] - mPoints[i];
        const double len2 = seg.lengthSqrd();
        const double t =
            len2 == 0.0 ? 0.0 : std::clamp((point - mPoints[i]).dotProduct(seg) / len2, 0.0, 1.0);
        const double d = point.distanceTo(mPoints[i] + seg * t);
        // The first of equally near points wins, so a shared vertex reads as the earlier parameter.
        if (d < best) {
            best = d;
            bestParam = i + t;
        }
    }
    return bestParam;
}

ZcGePoint2d ZcGePolyline2d::closestPointTo(const ZcGePoint2d& point, const ZcGeTol& tol) const {
    return evalPoint(paramOf(point, tol));
}

double ZcGePolyline2d::length(double fromParam, double toParam, double) const {
    if (mPoints.length() < 2) return 0.0;
    double a = std::min(fromParam, toParam), b = std::max(fromParam, toParam);
    double total = 0.0;
    while (a < b) {
        const int i = segmentOf(a);
        const double segEnd = (i == mPoints.length() - 2) ? b : std::min<double>(b, i + 1);
        total += (mPoints[i + 1] - mPoints[i]).length() * (segEnd - a);
        if (segEnd <= a) break;
        a = segEnd;
    }
    return total;
}

double ZcGePolyline2d::paramAtLength(double datumParam, double length, bool posParamDir,
                                     double) const {
    if (mPoints.length() < 2) return datumParam;
    const bool forward = posParamDir == (length >= 0.0);
    double left = std::fabs(length), t = datumParam;
    const double last = mPoints.length() - 1;
    while (left > 0.0) {
        const int i = forward ? segmentOf(t) : segmentOf(std::ceil(t) - 1.0);
        const double segLen = (mPoints[i + 1] - mPoints[i]).length();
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

ZcGeCurve2d& ZcGePolyline2d::reverseParam() {
    mPoints.reverse();
    return *this;
}

ZcGeEntity2d& ZcGePolyline2d::transformBy(const ZcGeMatrix2d& m) {
    for (auto& p : mPoints) p = m * p;
    return *this;
}

void ZcGePolyline2d::getSamplePoints(double fromParam, double toParam, double,
                                     ZcGePoint2dArray& points, ZcGeDoubleArray& params) const {
    const double a = std::min(fromParam, toParam), b = std::max(fromParam, toParam);
    points.append(evalPoint(a));
    params.append(a);
    for (int i = static_cast<int>(std::floor(a)) + 1; i < b; ++i) {
        points.append(evalPoint(i));
        params.append(i);
    }
    if (b > a) {
        points.append(evalPoint(b));
        params.append(b);
    }
}
